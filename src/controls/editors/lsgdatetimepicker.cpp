#include "controls/editors/lsgdatetimepicker.h"

#include "controls/theme.h"
#include "platform/forms.h"

#include <cmath>

// ---------------------------------------------------------------------------
// TFlatDateTimePicker

TFlatDateTimePicker::TFlatDateTimePicker(TComponent *AOwner) : TDateTimePicker(AOwner)
{
    FIsThemed = IsComCtlVersion6();
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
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

bool TFlatDateTimePicker::ThemedActive() const
{
    return FIsThemed && IsThemeActive();
}

bool TFlatDateTimePicker::Hot() const
{
    if (HasState(csDesigning))
        return Enabled();
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

// ---- mouse and focus

void TFlatDateTimePicker::DoEnter()
{
    TDateTimePicker::DoEnter();
    if (HasState(csDesigning))
        return;
    FHasFocus = true;
    DrawFrame();
}

void TFlatDateTimePicker::DoExit()
{
    TDateTimePicker::DoExit();
    if (HasState(csDesigning))
        return;
    FHasFocus = false;
    DrawFrame();
}

void TFlatDateTimePicker::MouseMove(TShiftState Shift, int X, int Y)
{
    TDateTimePicker::MouseMove(Shift, X, Y);
    if (MouseIgnored())
        return;
    const bool over = Width() - FButtonWidth < X && X < Width();
    if (over != FButtonHover) {
        FButtonHover = over;
        Invalidate();
    }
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
    if (!MetroActive() || (Enabled() && FBorderColor == clNone) || !HandleAllocated())
        return;
    TEditFrame f;
    f.Width = Width();
    f.Height = Height();
    f.ClientWidth = ClientWidth();
    f.ClientHeight = ClientHeight();
    f.ButtonWidth = FButtonWidth;
    f.Enabled = Enabled();
    f.Themed = FIsThemed;
    f.DisabledBorder = FDisabledBorder;
    f.HasFocus = FHasFocus;
    f.FocusBorderColor = FFocusBorderColor;
    f.BorderColor = FBorderColor;
    f.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
    f.Color = Color();
    TCanvas *dc = WindowDC();
    const int save = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    DrawEditBorder(dc, f);
    if (!(FIsWinXP && ThemedActive()))
        DrawEditButtonArea(dc, f, Hot(), true, DroppedDown());
    dc->RestoreDC(save);
}

void TFlatDateTimePicker::PaintDropDownButton(TCanvas *DC)
{
    TRect r(ClientWidth() - FButtonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    const bool mouseDown = EditorMouseButtonDown();
    if (ButtonColor != clNone) {
        TColor face = ButtonColor;
        if (FButtonHover)
            face = mouseDown ? ButtonColorDown : ButtonColorHot;
        DC->Brush()->SetStyle(bsSolid);
        DC->Brush()->SetColor(face);
        DC->Pen()->SetStyle(psSolid);
        DC->Pen()->SetColor(face);
        DC->FillRect(TRect(r.Left + 2, r.Top, r.Right, r.Bottom));
        DC->Pen()->SetColor(ButtonBorderColor);
        DC->MoveTo(r.Left, r.Top);
        DC->LineTo(r.Left, r.Bottom);
        const TColor arrow = mouseDown ? ButtonTextColorDown : ButtonTextColor;
        DC->Brush()->SetColor(arrow);
        DC->Pen()->SetColor(arrow);
        DC->Polygon({TPoint(r.Left + 5, r.Top + 7), TPoint(r.Left + 11, r.Top + 7), TPoint(r.Left + 8, r.Top + 10)});
    } else if (ThemedActive()) {
        if (HTHEME theme = OpenThemeData(Handle(), QStringLiteral("combobox"))) {
            int state = CBXS_NORMAL;
            if (!Enabled())
                state = CBXS_DISABLED;
            else if (mouseDown && DroppedDown())
                state = CBXS_PRESSED;
            else if (!mouseDown && FButtonHover && !DroppedDown())
                state = CBXS_HOT;
            DrawThemeBackground(theme, DC, CP_DROPDOWNBUTTON, state, &r, nullptr);
            CloseThemeData(theme);
        }
    } else {
        DrawFrameControl(DC, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? UINT(DFCS_FLAT) : UINT(DFCS_INACTIVE)));
    }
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
        TDateTimePicker::WndProc(Message);
        if (Message.WParam)
            PaintOver();
        return;
    case WM_NCPAINT:
        TDateTimePicker::WndProc(Message);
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
    case CM_MOUSEENTER:
        TDateTimePicker::WndProc(Message);
        if (MouseIgnored())
            return;
        if (!FMouseInControl && Enabled()) {
            FMouseInControl = true;
            DrawFrame();
        }
        if (FIsWinXP)
            Invalidate();
        return;
    case CM_MOUSELEAVE:
        TDateTimePicker::WndProc(Message);
        if (MouseIgnored())
            return;
        if (FMouseInControl && Enabled()) {
            FMouseInControl = false;
            DrawFrame();
        }
        FButtonHover = false;
        if (FIsWinXP)
            Invalidate();
        return;
    case CM_CTL3DCHANGED:
        TDateTimePicker::WndProc(Message);
        Invalidate();
        return;
    default:
        break;
    }
    TDateTimePicker::WndProc(Message);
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
