// The drop-down edit's own look: the border it draws over the edit's frame
// (custom, focus, disabled, flat), the value highlighted while focused with
// typing off, and the attached label.

#include "dropdown/customdropdown.h"
#include "dropdown/dropdownbutton.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

namespace {

void Frame(TCanvas *c, const TRect &r, TColor color)
{
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->FrameRect(r);
}

} // namespace

// ===========================================================================
// The border

bool TLoomCustomDropDown::IsHot() const
{
    if (HasState(csDesigning))
        return false;
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

bool TLoomCustomDropDown::ButtonFocusState() const
{
    return HasState(csDesigning) ? Enabled() : IsHot();
}

void TLoomCustomDropDown::BorderOnPaint(TMessage &m)
{
    if (m.Msg == WM_PAINT)
        DrawFocusedValue();
    // The frame is painted after the client area here (on the platform it
    // comes first), so both paints draw the border the client paint would.
    const bool custom = FBorderColor != clNone || FFocusBorderColor != clNone;
    if (custom || (!Enabled() && FDisabledBorder) || FFlat)
        RedrawBorder();
}

void TLoomCustomDropDown::RedrawBorder()
{
    if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone)
        return;
    if (!HandleAllocated())
        return;
    DrawBorder();
    if (FButton)
        FButton->SpeedButton()->SetFocused(ButtonFocusState());
}

void TLoomCustomDropDown::DrawBorder()
{
    if (HasState(csDesigning))
        return;
    TCanvas *dc = WindowDC();
    TRect r(0, 0, Width(), Height());
    const bool focused = Focused();
    if (!Enabled() && FIsThemed && FDisabledBorder) {
        Frame(dc, r, clSilver);
        return;
    }
    if (FBorderColor != clNone) {
        if (!focused || FFocusBorderColor == clNone)
            Frame(dc, r, FBorderColor);
        return;
    }
    if (FFocusBorderColor != clNone) {
        if (focused)
            Frame(dc, r, FFocusBorderColor);
        return;
    }
    // The flat look: sunken while the mouse is over it or it is active.
    const bool hot = IsHot();
    const TColor b = hot ? clBtnFace : (Parent() ? Parent()->Color() : clBtnFace);
    if (hot) {
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        Frame(dc, r, b);
        InflateRect(r, -1, -1);
    } else {
        Frame(dc, r, b);
        InflateRect(r, -1, -1);
        Frame(dc, r, b);
        InflateRect(r, -1, -1);
    }
}

void TLoomCustomDropDown::DrawFocusedValue()
{
    if (FEditorEnabled || !Focused() || HasState(csDesigning) || !FFocusDraw || !HandleAllocated())
        return;
    TCanvas *dc = WindowDC();
    const TRect r(2, 2, Width() - FButtonWidth - 1, Height() - 2);
    dc->Pen()->SetStyle(psSolid);
    dc->Pen()->SetWidth(1);
    dc->Pen()->SetColor(clBlack);
    dc->Brush()->SetStyle(bsSolid);
    dc->Brush()->SetColor(clHighlight);
    dc->Rectangle(r);
    dc->Font()->Assign(Font());
    dc->Font()->SetColor(clHighlightText);
    dc->Brush()->SetStyle(bsClear);
    TRect tr(r.Left + 2, r.Top, r.Right - 3, r.Bottom);
    dc->DrawText(GetText(), tr, DT_SINGLELINE | DT_VCENTER);
}

// ===========================================================================
// The label

QString TLoomCustomDropDown::LabelCaption() const
{
    return FLabel ? FLabel->Caption() : QString();
}

void TLoomCustomDropDown::SetLabelCaption(const QString &Value)
{
    if (!FLabel)
        MakeLabel();
    FLabel->SetCaption(Value);
    PlaceLabel();
}

void TLoomCustomDropDown::MakeLabel()
{
    FLabel = new TLabel(this);
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->Font()->Assign(FLabelFont.get());
    FLabel->OnClick = [this](TObject *s) { LabelClick(s); };
    FLabel->OnDblClick = [this](TObject *s) { LabelDblClick(s); };
    FLabel->SetParentFont(ParentFont());
}

void TLoomCustomDropDown::SetLabelFont(TFont *Value)
{
    if (!ParentFont())
        FLabelFont->Assign(Value);
    PlaceLabel();
}

void TLoomCustomDropDown::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    PlaceLabel();
}

void TLoomCustomDropDown::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    PlaceLabel();
}

void TLoomCustomDropDown::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    PlaceLabel();
}

void TLoomCustomDropDown::LabelFontChanged(TObject *)
{
    PlaceLabel();
    if (HasState(csDesigning) && !HasState(csLoading))
        SetParentFont(false);
}

void TLoomCustomDropDown::PlaceLabel()
{
    if (!FLabel)
        return;
    if (FLabel->Parent() != Parent())
        FLabel->SetParent(Parent());
    FLabel->SetTransparent(FLabelTransparent);
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    // The caption's width as the platform's DrawText measures it.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(FLabel->Font());
    TRect r(0, 0, 1000, 255);
    probe.Canvas()->DrawText(FLabel->Caption(), r, DT_CALCRECT | DT_HIDEPREFIX);
    PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin, r.Width());
    FLabel->SetVisible(Visible());
}
