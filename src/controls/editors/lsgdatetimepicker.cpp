#include "controls/editors/lsgdatetimepicker.h"

#include "controls/theme.h"
#include "platform/ui/forms.h"

#include <cmath>

// ---------------------------------------------------------------------------
// TFlatDateTimePicker

TFlatDateTimePicker::TFlatDateTimePicker(TComponent *AOwner) : TFramedEdit<TDateTimePicker>(AOwner)
{
    FIsWinXP = IsWinXPOrLater();
}

void TFlatDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    Invalidate();
}

void TFlatDateTimePicker::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    Invalidate();
}

void TFlatDateTimePicker::SetMetroStyle(bool Value)
{
    if (Value == FMetroStyle)
        return;
    FMetroStyle = Value;
    Invalidate();
}

// ---- painting

TColor TFlatDateTimePicker::FlatPenColor() const
{
    if (FBorderStyle == bsNone && Parent())
        return Parent()->Color();
    return FIsThemed ? DisabledFrameColor : FBorderColor;
}

void TFlatDateTimePicker::DrawFlatBorder()
{
    TCanvas *dc = WindowDC();
    const int save = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    const int w = Width(), h = Height();
    dc->Pen()->SetStyle(psSolid);
    dc->Pen()->SetWidth(1);
    dc->Pen()->SetColor(FlatPenColor());
    dc->Polyline({TPoint(0, h), TPoint(0, 0), TPoint(w - 1, 0), TPoint(w - 1, h - 1), TPoint(0, h - 1)});
    if (FBorderStyle == bsSingle && Parent())
        dc->Pen()->SetColor(Parent()->Color());
    if ((FBorderStyle == bsNone || FBorderStyle == bsSingle) && Parent())
        dc->Polyline({TPoint(1, h - 2), TPoint(1, 1), TPoint(w - 1, 1)});
    dc->RestoreDC(save);
}

void TFlatDateTimePicker::DrawFrame()
{
    if (!MetroActive() || (Enabled() && FBorderColor == clNone))
        return;
    TEditFrame f = EditFrameOf(this, FButtonWidth);
    f.Themed = FIsThemed;
    f.DisabledBorder = FDisabledBorder;
    f.HasFocus = FHasFocus;
    f.FocusBorderColor = FFocusBorderColor;
    f.BorderColor = FBorderColor;
    PaintEditFrame(this, f, !(FIsWinXP && ThemedActive()), Hot(), true, DroppedDown());
}

void TFlatDateTimePicker::PaintDropDownButton(TCanvas *DC)
{
    TRect r(ClientWidth() - FButtonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    if (ButtonColor != clNone)
        DrawColouredDropDownButton(DC, r, r.Left + 2, 5, *this, FButtonHover);
    else if (ThemedActive())
        DrawThemedDropDownButton(this, DC, r, FButtonHover, DroppedDown());
    else
        DrawFrameControl(DC, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? UINT(DFCS_FLAT) : UINT(DFCS_INACTIVE)));
    DC->ExcludeClipRect(ClientWidth() - FButtonWidth - 4, 0, ClientWidth() + 2, ClientHeight());
}

void TFlatDateTimePicker::PaintOver()
{
    if ((Ctl3D() && !MetroActive()) || !IsGetLocaleInfoExAvailable() || !HandleAllocated())
        return;
    TCanvas *dc = WindowDC();
    const int save = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    if (MetroActive() && Kind() != dtkTime && IsComCtlVersion6()) {
        // The platform's own button gives way to the metro one.
        const int right = ClientRect().Right;
        dc->Brush()->SetStyle(bsSolid);
        dc->Brush()->SetColor(Color());
        if (IsThemeActive())
            dc->FillRect(TRect(right - FButtonWidth - BlankOffset(), 1, right, Height()));
        else
            dc->FillRect(TRect(right - FButtonWidth - 2, 4, right - 2, Height() - 4));
        PaintDropDownButton(dc);
    }
    PaintOutline(dc);
    dc->RestoreDC(save);
    DrawFrame();
}

void TFlatDateTimePicker::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT:
        TFramedEdit::WndProc(Message);
        if (Message.WParam)
            PaintOver();
        return;
    case WM_NCPAINT:
        TFramedEdit::WndProc(Message);
        if (FlatBorderWanted())
            DrawFlatBorder();
        if (!Enabled() && ThemedActive())
            DrawFrame();
        if (FBorderColor != clNone)
            DrawFrame();
        // The window's border is painted after its client area here: what the
        // look draws over the client follows again.
        PaintOver();
        Message.Result = 0;
        return;
    case CM_CTL3DCHANGED:
        TFramedEdit::WndProc(Message);
        Invalidate();
        return;
    default:
        break;
    }
    TFramedEdit::WndProc(Message);
}

// ---------------------------------------------------------------------------
// TLsgDateTimePicker

TLsgDateTimePicker::TLsgDateTimePicker(TComponent *AOwner) : TFlatDateTimePicker(AOwner)
{
    DoubleBuffered = true;
    ParentCtl3D = false;
    SetCtl3D(true);
}

QString TLsgDateTimePicker::Version() const
{
    const unsigned v = (1u << 24);
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

bool TLsgDateTimePicker::MetroActive() const
{
    return FMetroStyle && !HasState(csDesigning);
}

bool TLsgDateTimePicker::FlatBorderWanted() const
{
    return !Ctl3D() && FBorderColor != clNone;
}

TDateTime TLsgDateTimePicker::LimitDate(TDateTime Value) const
{
    const TDateTime day = std::trunc(Value);
    if (MinDate() != 0 && day < std::trunc(MinDate()))
        return MinDate();
    if (MaxDate() != 0 && day > std::trunc(MaxDate()))
        return MaxDate();
    return Value;
}
