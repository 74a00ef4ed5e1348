#include "dropdown/dropdownbutton.h"

#include "controls/drawing.h"
#include "controls/theme.h"
#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "platform/ui/images.h"
#include "platform/ui/uxtheme.h"

namespace {

// The arrow keeps these coordinates whatever the button's size.
const std::vector<TPoint> kArrow = {TPoint(5, 7), TPoint(11, 7), TPoint(8, 10)};

void SetPenAndBrush(TCanvas *c, TColor color)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(color);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
}

bool HasGlyph(TBitmap *g)
{
    return g && g->Width() > 0 && g->Height() > 0;
}

} // namespace

// ===========================================================================
// TLoomDropDownSpeedButton

TLoomDropDownSpeedButton::TLoomDropDownSpeedButton(TComponent *AOwner) : TSpeedButton(AOwner)
{
    FIsWinXP = IsComCtlVersion6();
}

TDropDownEditButton *TLoomDropDownSpeedButton::Holder() const
{
    return dynamic_cast<TDropDownEditButton *>(Parent());
}

TLoomCustomDropDown *TLoomDropDownSpeedButton::Edit() const
{
    TDropDownEditButton *h = Holder();
    return h ? dynamic_cast<TLoomCustomDropDown *>(h->FocusControl()) : nullptr;
}

void TLoomDropDownSpeedButton::SetButtonStyle(TButtonStyle Value)
{
    FButtonStyle = Value;
    Invalidate();
}

void TLoomDropDownSpeedButton::SetEtched(bool Value)
{
    if (FEtched == Value)
        return;
    FEtched = Value;
    Invalidate();
}

void TLoomDropDownSpeedButton::SetFocused(bool Value)
{
    if (FFocused == Value)
        return;
    FFocused = Value;
    Invalidate();
}

bool TLoomDropDownSpeedButton::PressedLook() const
{
    return (State() == bsDown || State() == bsExclusive) && !FUp;
}

int TLoomDropDownSpeedButton::ThemeState() const
{
    if (!Enabled())
        return CBXS_DISABLED;
    if (PressedLook())
        return CBXS_PRESSED;
    if (FHot)
        return CBXS_HOT;
    return CBXS_NORMAL;
}

void TLoomDropDownSpeedButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        FHot = m.Msg == CM_MOUSEENTER;
        Invalidate();
        break;
    default:
        break;
    }
    TSpeedButton::Dispatch(m);
}

void TLoomDropDownSpeedButton::Paint()
{
    if (FButtonStyle == bsDropDown)
        PaintDropDown();
    else
        PaintButton();
}

void TLoomDropDownSpeedButton::PaintDropDown()
{
    TCanvas *c = Canvas();
    TDropDownEditButton *h = Holder();
    const TRect client(0, 0, Width(), Height());
    if (h && h->ButtonColor != clNone) {
        TColor fill = h->ButtonColor, text = h->ButtonTextColor;
        if (FHot) {
            fill = h->ButtonColorHot;
            text = h->ButtonTextColorHot;
        }
        if (PressedLook()) {
            fill = h->ButtonColorDown;
            text = h->ButtonTextColorDown;
        }
        SetPenAndBrush(c, fill);
        c->FillRect(client);
        TLoomCustomDropDown *e = Edit();
        c->Pen()->SetColor(e ? e->BorderColor() : clNone);
        c->MoveTo(0, 0);
        c->LineTo(0, Height());
        SetPenAndBrush(c, text);
        c->Polygon(kArrow);
        return;
    }
    if (HasGlyph(Glyph())) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->Pen()->SetColor(0x808080);
        c->Rectangle(client);
        DrawTransparentBitmap(c, Glyph(), clBtnFace, client);
        return;
    }
    // A read-only edit shows a disabled button.
    if (TLoomCustomDropDown *e = Edit())
        SetEnabled(e->Enabled() && !e->ReadOnly());
    if (FIsWinXP && IsThemeActive()) {
        HTHEME theme = OpenThemeData(Parent() ? Parent()->Handle() : nullptr, QStringLiteral("combobox"));
        TRect r = client;
        r.Left += 1;
        DrawThemeBackground(theme, c, CP_DROPDOWNBUTTON, ThemeState(), &r, nullptr);
        CloseThemeData(theme);
        return;
    }
    TSpeedButton::Paint();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clBtnFace);
    c->MoveTo(Width() - 2, 0);
    c->LineTo(0, 0);
    c->LineTo(0, Height() - 1);
    c->Pen()->SetColor(clWhite);
    c->MoveTo(Width() - 3, 1);
    c->LineTo(1, 1);
    c->LineTo(1, Height() - 2);
    SetPenAndBrush(c, clBlack);
    c->Polygon(kArrow);
}

void TLoomDropDownSpeedButton::PaintButton()
{
    TCanvas *c = Canvas();
    if (TLoomCustomDropDown *e = Edit())
        c->Font()->Assign(e->Font());
    const bool down = PressedLook();
    const int shift = down ? 1 : 0;
    TRect client(0, 0, Width(), Height());
    if (FIsWinXP && IsThemeActive()) {
        c->FillRect(client);
        TRect r(0, 0, Width() + 1, Height() + 1);
        HTHEME theme = OpenThemeData(Parent() ? Parent()->Handle() : nullptr, QStringLiteral("button"));
        DrawThemeBackground(theme, c, BP_PUSHBUTTON, ThemeState(), &r, nullptr);
        CloseThemeData(theme);
        TRect inner = client;
        InflateRect(inner, -2, -2);
        const QString caption = Caption();
        TBitmap *g = Glyph();
        int glyphRight = inner.Left;
        if (HasGlyph(g)) {
            int x = inner.Left + 2;
            if (caption.isEmpty() && g->Width() <= inner.Width())
                x = inner.Left + (inner.Width() - g->Width()) / 2;
            int y = inner.Top;
            if (g->Height() <= inner.Height())
                y = inner.Top + (inner.Height() - g->Height()) / 2;
            DrawTransparentBitmap(c, g, clBtnFace, Bounds(x + shift, y + shift, g->Width(), g->Height()));
            glyphRight = x + g->Width();
        }
        if (!caption.isEmpty()) {
            c->Brush()->SetStyle(bsClear);
            if (HasGlyph(g)) {
                TRect tr(glyphRight + 2, client.Top - 1, client.Right, client.Bottom);
                c->DrawText(caption, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            } else {
                TRect tr = client;
                InflateRect(tr, -3, -1);
                OffsetRect(tr, shift, shift);
                c->DrawText(caption, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
        return;
    }
    if (Flat()) {
        c->FillRect(client);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(client);
        TRect r(0, 0, Width() + 1, Height() + 1);
        DrawEdge(c, &r, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (down ? UINT(BF_FLAT) : 0u));
        if (HasGlyph(Glyph())) {
            TRect gr = client;
            InflateRect(gr, -3, -3);
            OffsetRect(gr, shift, shift);
            DrawTransparentGlyph(c, Glyph(), clBtnFace, gr);
        }
        if (!Caption().isEmpty()) {
            TRect tr = client;
            InflateRect(tr, -3, -1);
            OffsetRect(tr, shift, shift);
            c->Brush()->SetStyle(bsClear);
            c->DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        return;
    }
    TSpeedButton::Paint();
}

// ===========================================================================
// TDropDownEditButton

TDropDownEditButton::TDropDownEditButton(TComponent *AOwner) : TEmbeddedButtons(AOwner)
{
    FButton = new TLoomDropDownSpeedButton(this);
    FButton->SetParent(this);
    FButton->OnClick = [](TObject *) {};
    FButton->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { ButtonMouseUp(s, b, sh, x, y); };
    FButton->SetVisible(true);
    FButton->SetEnabled(Enabled());
    FButton->SetCaption(QString());
    FButton->SetButtonStyle(bsDropDown);
    SetBounds(0, 0, 16, 25);
    FBWidth = 16;
}

void TDropDownEditButton::ButtonMouseUp(TObject *, TMouseButton Button, TShiftState, int, int)
{
    if (Button == mbLeft && OnClick)
        OnClick(this);
}

void TDropDownEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (HasState(csLoading) && !HasState(csDesigning)) {
        TEmbeddedButtons::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    TEmbeddedButtons::SetBounds(ALeft, ATop, FBWidth, AHeight);
    ApplySize();
}

void TDropDownEditButton::ApplySize()
{
    if (FButton && (FButton->Width() != FBWidth || FButton->Height() != Height() || FButton->Left() || FButton->Top()))
        FButton->SetBounds(0, 0, FBWidth, Height());
}

void TDropDownEditButton::WndProc(TMessage &m)
{
    TEmbeddedButtons::WndProc(m);
    if (m.Msg == WM_SIZE) {
        if (Width() != FBWidth)
            SetBounds(Left(), Top(), FBWidth, Height());
        ApplySize();
        m.Result = 0;
    }
}

void TDropDownEditButton::Loaded()
{
    TEmbeddedButtons::Loaded();
    if (Width() != FBWidth)
        SetBounds(Left(), Top(), FBWidth, Height());
    ApplySize();
}

void TDropDownEditButton::SetEnabled(bool Value)
{
    TEmbeddedButtons::SetEnabled(Value);
    if (!HasState(csDesigning) && FButton)
        FButton->SetEnabled(Value);
}
