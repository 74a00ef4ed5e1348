#include "controls/gridbutton.h"

#include <memory>
#include <unordered_map>

#include "controls/buttonface.h"
#include "controls/drawing.h"
#include "controls/pushpress.h"
#include "controls/theme.h"
#include "platform/ui/accel.h"
#include "platform/ui/menus.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/uxtheme.h"

namespace {

struct TGridButtonLook
{
    TColor Color, ColorTo, ColorHot, ColorHotTo, ColorDown, ColorDownTo, ColorChecked, ColorCheckedTo;
    TColor BorderDownColor, BorderHotColor;
    bool Rounded;
};

// Looks 0..6; 3 and 4 share the hot, down and checked colours of 2.
const TGridButtonLook Looks[] = {
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE, true},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31, false},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone, false},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080, false},
};

void ButtonPen(TCanvas *c, TColor color)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(color);
}

void DrawThemed(TCanvas *c, int part, int state, const TRect &r)
{
    HTHEME theme = OpenThemeData(nullptr, QStringLiteral("button"));
    if (!theme)
        return;
    DrawThemeBackground(theme, c->Handle(), part, state, &r, nullptr);
    CloseThemeData(theme);
}

void CopyOrEmpty(TBitmap *Target, TBitmap *Value)
{
    if (Value)
        Target->Assign(Value);
    else
        Target->SetSize(0, 0);
}

// Every grid's search buttons show the same few pictures: what a button
// derives from its picture (the grey, the shade) is made once per picture
// and copied after. A picture changed in place gets a new cache key.
using TDerived = std::unordered_map<qint64, std::unique_ptr<TBitmap>>;
template <class Make> void Derive_Once(TDerived &Made, const TBitmap &Picture, TBitmap &Target, Make M)
{
    const qint64 Key = Picture.Image().cacheKey();
    if (const auto It = Made.find(Key); It != Made.end()) {
        Target.Assign(It->second.get());
        return;
    }
    M();
    if (Made.size() >= 64)
        Made.clear();
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(&Target);
    Made.emplace(Key, std::move(Copy));
}

} // namespace

bool IsThemedComCtl6()
{
    return IsWinXPOrLater() && LoadUxThemeEntries() && IsThemeActive() && IsComCtlVersion6();
}

int GridButtonColorScheme()
{
    if (!IsWinXPOrLater() || !UxThemeLoaded() || !IsThemeActive())
        return 0;
    QString file, scheme, size;
    if (!GetCurrentThemeName(&file, &scheme, &size))
        return 0;
    if (scheme == QLatin1String("NormalColor"))
        return 1;
    if (scheme == QLatin1String("HomeStead"))
        return 2;
    if (scheme == QLatin1String("Metallic"))
        return 3;
    return 0;
}

void DrawButtonGradient(TCanvas *Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect &R, int Steps,
                        TColor BorderColor)
{
    DrawTabGradient(Canvas, FromColor, ToColor, Horizontal, R, Steps);
    if (BorderColor == clNone)
        return;
    Canvas->Brush()->SetStyle(bsClear);
    ButtonPen(Canvas, BorderColor);
    Canvas->Rectangle(R);
}

// ---------------------------------------------------------------------------
// TLoomGridButton

TLoomGridButton::TLoomGridButton(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // Made while its form is being built: shade and theme follow in Loaded.
    if (AOwner && AOwner->HasState(csLoading))
        Include(csLoading);
    SetBounds(Left(), Top(), 22, 23);
    ControlStyle = csCaptureMouse | csDoubleClicks;
    FIsComCtl6 = IsComCtlVersion6();
    FGlyph = std::make_unique<TBitmap>();
    FGlyphDisabled = std::make_unique<TBitmap>();
    FGlyphHot = std::make_unique<TBitmap>();
    FGlyphDown = std::make_unique<TBitmap>();
    FGlyphShade = std::make_unique<TBitmap>();
    for (TBitmap *b : {FGlyph.get(), FGlyphDisabled.get(), FGlyphHot.get(), FGlyphDown.get()}) {
        b->SetSize(0, 0);
        b->OnChange = [this](TObject *) { Invalidate(); };
    }
    FGlyphShade->SetSize(0, 0);
}

TLoomGridButton::~TLoomGridButton()
{
    *FAlive = false;
}

void TLoomGridButton::SetGlyph(TBitmap *Value)
{
    CopyOrEmpty(FGlyph.get(), Value);
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
        static TDerived Greyed;
        Derive_Once(Greyed, *FGlyph, *FGlyphDisabled, [this] {
            // Grey, lightened: half the average plus 96 in every channel.
            TBitmap grey;
            grey.Assign(FGlyph.get());
            grey.SetTransparent(false);
            TCanvas *g = grey.Canvas();
            for (int y = 0; y < grey.Height(); ++y)
                for (int x = 0; x < grey.Width(); ++x) {
                    const TColor c = g->Pixels(x, y);
                    const int v = int(Round((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3.0)) / 2 + 96;
                    g->SetPixels(x, y, RGB(v, v, v));
                }
            FGlyphDisabled->Assign(&grey);
        });
    }
    if (FShaded && !HasState(csLoading))
        MakeShade();
    Invalidate();
}

void TLoomGridButton::MakeShade()
{
    if (FGlyph->Empty()) {
        FGlyphShade->SetSize(0, 0);
        return;
    }
    static TDerived Shaded;
    Derive_Once(Shaded, *FGlyph, *FGlyphShade, [this] {
        // The glyph's pixels become grey; the transparent ones stay transparent.
        FGlyphShade->Assign(FGlyph.get());
        FGlyphShade->SetTransparent(false);
        TCanvas *s = FGlyphShade->Canvas();
        const TColor key = s->Pixels(0, FGlyphShade->Height() - 1);
        for (int y = 0; y < FGlyphShade->Height(); ++y)
            for (int x = 0; x < FGlyphShade->Width(); ++x)
                if (s->Pixels(x, y) != key)
                    s->SetPixels(x, y, clGray);
    });
}

void TLoomGridButton::SetGlyphDisabled(TBitmap *Value)
{
    CopyOrEmpty(FGlyphDisabled.get(), Value);
    Invalidate();
}

void TLoomGridButton::SetGlyphHot(TBitmap *Value)
{
    CopyOrEmpty(FGlyphHot.get(), Value);
    Invalidate();
}

void TLoomGridButton::SetGlyphDown(TBitmap *Value)
{
    CopyOrEmpty(FGlyphDown.get(), Value);
    Invalidate();
}

void TLoomGridButton::SetShaded(bool Value)
{
    if (FShaded == Value)
        return;
    FShaded = Value;
    if (Value && !HasState(csLoading))
        MakeShade();
    Invalidate();
}

#define LW_GRIDBUTTON_SETTER(Name, Member, Type) \
    void TLoomGridButton::Set##Name(Type Value)  \
    {                                            \
        if (Member == Value)                     \
            return;                              \
        Member = Value;                          \
        Invalidate();                            \
    }
LW_GRIDBUTTON_SETTER(Layout, FLayout, TButtonLayout)
LW_GRIDBUTTON_SETTER(Spacing, FSpacing, int)
LW_GRIDBUTTON_SETTER(Margin, FMargin, int)
LW_GRIDBUTTON_SETTER(Flat, FFlat, bool)
LW_GRIDBUTTON_SETTER(Rounded, FRounded, bool)
LW_GRIDBUTTON_SETTER(ShowCaption, FShowCaption, bool)
LW_GRIDBUTTON_SETTER(DropDownButton, FDropDownButton, bool)
LW_GRIDBUTTON_SETTER(AutoXPStyle, FAutoXPStyle, bool)
LW_GRIDBUTTON_SETTER(Style, FStyle, TLoomGridButtonStyle)
LW_GRIDBUTTON_SETTER(ColorTo, FColorTo, TColor)
LW_GRIDBUTTON_SETTER(ColorHot, FColorHot, TColor)
LW_GRIDBUTTON_SETTER(ColorHotTo, FColorHotTo, TColor)
LW_GRIDBUTTON_SETTER(ColorDown, FColorDown, TColor)
LW_GRIDBUTTON_SETTER(ColorDownTo, FColorDownTo, TColor)
LW_GRIDBUTTON_SETTER(ColorChecked, FColorChecked, TColor)
LW_GRIDBUTTON_SETTER(ColorCheckedTo, FColorCheckedTo, TColor)
LW_GRIDBUTTON_SETTER(BorderColor, FBorderColor, TColor)
LW_GRIDBUTTON_SETTER(BorderDownColor, FBorderDownColor, TColor)
LW_GRIDBUTTON_SETTER(BorderHotColor, FBorderHotColor, TColor)
#undef LW_GRIDBUTTON_SETTER

void TLoomGridButton::SetLook(int Value)
{
    if (Value < 0 || Value > 6)
        return;
    const TGridButtonLook &l = Looks[Value];
    SetColor(l.Color);
    FColorTo = l.ColorTo;
    FColorHot = l.ColorHot;
    FColorHotTo = l.ColorHotTo;
    FColorDown = l.ColorDown;
    FColorDownTo = l.ColorDownTo;
    FColorChecked = l.ColorChecked;
    FColorCheckedTo = l.ColorCheckedTo;
    FBorderDownColor = l.BorderDownColor;
    FBorderHotColor = l.BorderHotColor;
    FRounded = l.Rounded;
    FBorderColor = clNone;
    FFlat = true;
    Invalidate();
}

void TLoomGridButton::ThemeAdapt()
{
    switch (GridButtonColorScheme()) {
    case 1: SetLook(2); break;
    case 2: SetLook(3); break;
    case 3: SetLook(4); break;
    default: SetLook(1); break;
    }
}

void TLoomGridButton::SetAutoThemeAdapt(bool Value)
{
    FAutoThemeAdapt = Value;
    if (Value && !HasState(csLoading))
        ThemeAdapt();
}

void TLoomGridButton::Loaded()
{
    TGraphicControl::Loaded();
    if (FShaded)
        MakeShade();
    if (FAutoThemeAdapt)
        ThemeAdapt();
}

// ---- groups and state ---------------------------------------------------------------

void TLoomGridButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !Parent())
        return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(static_cast<TObject *>(this)), 0};
    Parent()->Broadcast(m);
}

void TLoomGridButton::SetDown(bool Value)
{
    if (FGroupIndex == 0 && FStyle == tasButton)
        Value = false;
    if (FStyle == tasCheck) {
        FDown = Value;
        Invalidate();
        return;
    }
    if (Value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = Value;
    if (Value) {
        if (FState == bsUp)
            Invalidate();
        FState = bsExclusive;
    } else {
        FState = bsUp;
    }
    Invalidate();
    if (Value)
        UpdateExclusive();
}

void TLoomGridButton::SetGroupIndex(int Value)
{
    if (FGroupIndex == Value)
        return;
    FGroupIndex = Value;
    UpdateExclusive();
}

void TLoomGridButton::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value)
        return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TLoomGridButton::UpdateTracking()
{
    if (!Enabled() || !Parent())
        return;
    const bool inside = ClientRect().Contains(ScreenToClient(GetCursorPos()));
    if (inside != FMouseInControl) {
        FMouseInControl = inside;
        Invalidate();
    }
}

void TLoomGridButton::Click()
{
    TGraphicControl::Click();
}

void TLoomGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft || !Enabled())
        return;
    if (FDropDownButton && X > ClientWidth() - 12) {
        // The drop-down part only opens its menu: no press, no click.
        FState = bsUp;
        Invalidate();
        if (OnDropDown)
            OnDropDown(this);
        if (*alive && DropDownMenu) {
            const TPoint p = ClientToScreen(TPoint(0, Height()));
            DropDownMenu->Popup(p.X, p.Y);
        }
        return;
    }
    if (!FDown || FStyle == tasCheck) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TLoomGridButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) {
        UpdateTracking();
        return;
    }
    TButtonState state = FDown ? bsExclusive : bsUp;
    if (ClientRect().Contains(TPoint(X, Y)))
        state = FDown ? bsExclusive : bsDown;
    if (FStyle == tasCheck && FDown)
        state = bsDown;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TLoomGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!*alive || !FDragging || Button != mbLeft)
        return;
    FDragging = false;
    const bool inside = ClientRect().Contains(TPoint(X, Y));
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (inside && FStyle == tasCheck)
            FDown = !FDown;
    } else if (inside) {
        SetDown(!FDown);
        if (!FDown)
            FState = bsUp;
    } else {
        FState = FDown ? bsExclusive : bsUp;
    }
    Invalidate();
    if (inside)
        Click();
    if (*alive)
        UpdateTracking();
}

void TLoomGridButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: {
        auto *sender = dynamic_cast<TLoomGridButton *>(reinterpret_cast<TObject *>(m.LParam));
        if (int(m.WParam) == FGroupIndex && sender && sender != this) {
            if (sender->FDown && FDown) {
                FDown = false;
                FState = bsUp;
                Invalidate();
            }
            FAllowAllUp = sender->FAllowAllUp;
        }
        return;
    }
    case WM_LBUTTONDBLCLK:
        TGraphicControl::Dispatch(m);
        if (FDown)
            DblClick();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(unsigned(m.WParam), Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
        if (m.LParam != 0)
            break;
        if (Enabled() && !GetCapture()) {
            FMouseInControl = true;
            Invalidate();
            if (OnMouseEnter)
                OnMouseEnter(this);
        }
        return;
    case CM_MOUSELEAVE:
        if (m.LParam != 0)
            break;
        if (!FDragging) {
            FMouseInControl = false;
            Invalidate();
        }
        if (OnMouseLeave)
            OnMouseLeave(this);
        return;
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
        if (FAutoThemeAdapt)
            ThemeAdapt();
        break;
    default:
        break;
    }
    TGraphicControl::Dispatch(m);
}

// ---- painting ----------------------------------------------------------------------

void TLoomGridButton::FillFace(TCanvas *C, const TRect &R, TColor From, TColor To, TColor Border)
{
    if (To != clNone) {
        DrawButtonGradient(C, From, To, false, R, 16, Border);
        return;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(From);
    ButtonPen(C, Border != clNone ? Border : From);
    C->Rectangle(R);
}

void TLoomGridButton::Paint()
{
    TCanvas *C = Canvas();
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    const TButtonState state = FStyle == tasCheck && FDown ? bsDown : FState;
    const bool pressed = state == bsDown || state == bsExclusive;
    const bool hot = FMouseInControl && Enabled() && !HasState(csDesigning);
    TRect R = ClientRect();

    if (FFlat) {
        if (FBorderDownColor == clNone || FRounded)
            InflateRect(R, -1, -1);
        if (!hot) {
            if (FStyle == tasCheck && FDown) {
                FillFace(C, R, FColorChecked, FColorCheckedTo, FColorCheckedTo != clNone ? FBorderDownColor : clNone);
            } else {
                if (FColorTo != clNone)
                    FillFace(C, R, Color(), FColorTo, FRounded ? clNone : (FDown ? FBorderDownColor : FBorderColor));
                else
                    FillFace(C, R, Color(), clNone, clNone);
                if (FBorderColor != clNone) {
                    C->Brush()->SetStyle(bsClear);
                    ButtonPen(C, FBorderColor);
                    if (FRounded) {
                        TRect rr = R;
                        InflateRect(rr, 1, 1);
                        C->RoundRect(rr, 8, 8);
                    } else {
                        C->Rectangle(R);
                    }
                }
            }
        } else {
            TColor from = FColorHot, to = FColorHotTo, border = FBorderHotColor;
            if (FStyle == tasCheck && FDown && !FDragging) {
                from = FColorChecked;
                to = FColorCheckedTo;
                border = FBorderDownColor;
            } else if (state == bsDown) {
                from = FColorDown;
                to = FColorDownTo;
                border = FBorderDownColor;
            }
            FillFace(C, R, from, to, FRounded ? clNone : border);
            if (FRounded && border != clNone) {
                C->Brush()->SetStyle(bsClear);
                ButtonPen(C, border);
                C->RoundRect(R, 8, 8);
            }
            if (FDropDownButton) {
                ButtonPen(C, border != clNone ? border : clBtnShadow);
                C->MoveTo(R.Right - 12, R.Top);
                C->LineTo(R.Right - 12, R.Bottom);
            }
        }
        InflateRect(R, -1, -1);
    } else {
        if (IsWinXPOrLater() && FAutoXPStyle && FIsComCtl6 && IsThemeActive()) {
            DrawThemed(C, BP_PUSHBUTTON, pressed ? PBS_PRESSED : hot ? PBS_HOT : PBS_NORMAL, R);
        } else {
            TRect f = R;
            DrawFrameControl(C->Handle(), &f, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? UINT(DFCS_PUSHED) : 0u));
        }
        InflateRect(R, -2, -2);
    }

    // A down member of a group shows the checked colours.
    if (state == bsExclusive && (!hot || !FFlat))
        FillFace(C, R, FColorChecked, FColorCheckedTo, clNone);
    int dx = 0, dy = 0;
    if (pressed && !FFlat)
        dx = dy = 1;
    else if (FFlat && hot && FShaded && !pressed)
        dx = dy = -1;

    if (FDropDownButton) {
        DrawSmallTriangle(C, R.Right - 6, (R.Top + R.Bottom) / 2 - 1, Font()->Color());
        R.Right -= 12;
    }

    // Glyph and caption.
    C->Font()->Assign(Font());
    const UINT bidi = DrawTextBiDiModeFlagsReadingOnly();
    const QString caption = FShowCaption ? Caption() : QString();
    const int gw = FGlyph->Empty() ? 0 : FGlyph->Width(), gh = FGlyph->Empty() ? 0 : FGlyph->Height();
    int tw = 0, th = 0;
    if (!caption.isEmpty()) {
        TRect tb(0, 0, R.Width(), 0);
        C->DrawText(caption, tb, DT_CALCRECT | bidi);
        tw = tb.Width();
        th = tb.Height();
    }
    TButtonLayout layout = FLayout;
    if (BiDiMode() == bdRightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    const int size = across ? R.Width() : R.Height();
    const int other = across ? R.Height() : R.Width();
    const int glyphLen = across ? gw : gh, captionLen = across ? tw : th;
    int margin = FMargin, spacing = FSpacing;
    if (gw == 0 || tw == 0)
        spacing = 0;
    if (margin == -1 && spacing == -1) {
        margin = spacing = (size - glyphLen - captionLen) / 3;
    } else if (margin == -1) {
        margin = (size - glyphLen - spacing - captionLen + 1) / 2;
    } else if (spacing == -1) {
        spacing = (size - margin - glyphLen - captionLen) / 2;
    }
    int glyphAt, captionAt;
    if (layout == blGlyphLeft || layout == blGlyphTop) {
        glyphAt = margin;
        captionAt = margin + glyphLen + spacing;
    } else {
        glyphAt = size - margin - glyphLen;
        captionAt = glyphAt - spacing - captionLen;
    }
    const int glyphCross = (other - (across ? gh : gw) + 1) / 2;
    const int captionCross = (other - (across ? th : tw) + 1) / 2;
    const int gx = R.Left + dx + (across ? glyphAt : glyphCross);
    const int gy = R.Top + dy + (across ? glyphCross : glyphAt);
    const int cx = R.Left + dx + (across ? captionAt : captionCross);
    const int cy = R.Top + dy + (across ? captionCross : captionAt);

    TBitmap *glyph = FGlyph.get();
    if (pressed && !FGlyphDown->Empty())
        glyph = FGlyphDown.get();
    else if (hot && !FGlyphHot->Empty())
        glyph = FGlyphHot.get();
    else if (!Enabled() && !FGlyphDisabled->Empty())
        glyph = FGlyphDisabled.get();
    if (!glyph->Empty()) {
        if (hot && FShaded && !pressed && !FGlyphShade->Empty())
            DrawGlyphTransparent(C, FGlyphShade.get(), gx + 2, gy + 2, 0, FGlyphShade->Height(), FGlyphShade->Width(),
                                 0);
        DrawGlyphTransparent(C, glyph, gx, gy, 0, glyph->Height(), glyph->Width(), 0);
    }
    if (!caption.isEmpty()) {
        C->Brush()->SetStyle(bsClear);
        TRect tr(cx, cy, cx + tw, cy + th);
        if (!Enabled()) {
            TRect lit = tr;
            OffsetRect(lit, 1, 1);
            C->Font()->SetColor(clBtnHighlight);
            C->DrawText(caption, lit, DT_CENTER | DT_VCENTER | bidi);
            C->Font()->SetColor(clBtnShadow);
        }
        C->DrawText(caption, tr, DT_CENTER | DT_VCENTER | bidi);
    }
}

// ---------------------------------------------------------------------------
// TLoomCheckBox

TLoomCheckBox::TLoomCheckBox(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 98, 20);
    ControlStyle = ControlStyle & ~unsigned(csClickEvents);
    FBkgBmp = std::make_unique<TBitmap>();
    SetCaption(ClassName());
    SetTabStop(false);
}

TLoomCheckBox::~TLoomCheckBox()
{
    *FAlive = false;
}

TRect TLoomCheckBox::BoxRect() const
{
    const int W = ClientWidth(), H = ClientHeight();
    return FAlignment == taLeftJustify ? TRect(W - 20, 0, W, H) : TRect(0, 0, 20, H);
}

void TLoomCheckBox::InvalidateBox()
{
    const TRect r = BoxRect();
    InvalidateRect(&r);
}

void TLoomCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value)
        return;
    FState = Value;
    InvalidateBox();
    if (FClicksDisabled == 0)
        Click();
}

void TLoomCheckBox::SetChecked(bool Value)
{
    SetState(Value ? cbChecked : cbUnchecked);
    Invalidate();
}

void TLoomCheckBox::Toggle()
{
    if (!FReadOnly)
        SetChecked(!Checked());
}

void TLoomCheckBox::UserToggle()
{
    const std::shared_ptr<bool> alive = FAlive;
    ++FClicksDisabled;
    try {
        Toggle();
    } catch (...) {
        if (*alive)
            --FClicksDisabled;
        throw;
    }
    if (!*alive)
        return;
    --FClicksDisabled;
    Click();
}

void TLoomCheckBox::SetButtonVertAlign(TTextLayout Value)
{
    if (FBtnVAlign == Value)
        return;
    FBtnVAlign = Value;
    Invalidate();
}

void TLoomCheckBox::SetAlignment(TLeftRight Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TLoomCheckBox::SetEllipsis(bool Value)
{
    if (FEllipsis == Value)
        return;
    FEllipsis = Value;
    Invalidate();
}

void TLoomCheckBox::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    FBkgCache = false;
    Repaint();
}

void TLoomCheckBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FBkgCache = false;
    if (FTransparent)
        Invalidate();
}

void TLoomCheckBox::Paint()
{
    TCanvas *C = Canvas();
    C->Font()->Assign(Font());
    if (FTransparent) {
        if (FTransparentCaching) {
            if (!FBkgCache) {
                FBkgBmp->SetSize(Width(), Height());
                PaintParentBackground(this, FBkgBmp->Canvas());
                FBkgCache = true;
            }
            C->Draw(0, 0, FBkgBmp.get());
        } else {
            PaintParentBackground(this, C);
        }
    }
    const int W = ClientWidth(), H = ClientHeight();
    const bool boxRight = FAlignment == taLeftJustify;
    if (IsThemedComCtl6()) {
        const int top = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlCenter ? H / 2 - 6 : H - 14;
        const int left = boxRight ? W - 15 : 0;
        const int base = FState == cbChecked ? 4 : FState == cbGrayed ? 8 : 0;
        const int look = !Enabled() ? 4 : FDown ? 3 : FHot ? 2 : 1;
        DrawThemed(C, BP_CHECKBOX, base + look, TRect(left, top, left + 14, top + 14));
    } else {
        const int top = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlCenter ? H / 2 - 6 : H - 17;
        const int left = boxRight ? W - 13 : 0;
        TRect r(left, top, left + 13, top + 13);
        UINT f = DFCS_BUTTONCHECK;
        if (FState == cbChecked)
            f |= DFCS_CHECKED;
        if (!Enabled() || FState == cbGrayed)
            f |= DFCS_INACTIVE;
        DrawFrameControl(C->Handle(), &r, DFC_BUTTON, f);
    }
    const QString caption = Caption();
    TRect tr = boxRight ? TRect(6, 4, W - 9, H) : TRect(15, 4, W, H);
    const UINT fmt = DT_LEFT | DT_SINGLELINE | (FEllipsis ? UINT(DT_END_ELLIPSIS) : 0u) |
                     DrawTextBiDiModeFlagsReadingOnly();
    C->Brush()->SetStyle(bsClear);
    if (!Enabled()) {
        TRect lit = tr;
        OffsetRect(lit, 1, 1);
        C->Font()->SetColor(clWhite);
        C->DrawText(caption, lit, fmt);
        C->Font()->SetColor(clGray);
    }
    C->DrawText(caption, tr, fmt);
    if (FFocused && !caption.isEmpty()) {
        TRect m = tr;
        C->DrawText(caption, m, fmt | DT_CALCRECT);
        m.Right = std::min(m.Right, tr.Right);
        InflateRect(m, 1, 0);
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(m);
    }
}

void TLoomCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (!LeftButtonOutlives(alive, Button, [&] { TCustomControl::MouseDown(Button, Shift, X, Y); }) || !Enabled())
        return;
    FMouseDown = true;
    if (!Focused() && CanFocus())
        SetFocus();
    if (!*alive)
        return;
    SetMouseCapture(true);
    FDown = true;
    InvalidateBox();
}

void TLoomCheckBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!MouseCapture())
        return;
    if (FollowPress(FDown, X >= 0 && X <= Width() && Y >= 0 && Y <= Height()))
        InvalidateBox();
}

void TLoomCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (!LeftButtonOutlives(alive, Button, [&] { TCustomControl::MouseUp(Button, Shift, X, Y); }))
        return;
    SetMouseCapture(false);
    FDown = false;
    const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (inside && Focused() && FMouseDown)
        UserToggle();
    if (!*alive)
        return;
    FMouseDown = false;
    InvalidateBox();
}

void TLoomCheckBox::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_SPACE) {
        FDown = true;
        InvalidateBox();
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TLoomCheckBox::KeyUp(WORD &Key, TShiftState Shift)
{
    if (Key == VK_SPACE && FDown) {
        FDown = false;
        InvalidateBox();
        UserToggle();
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TLoomCheckBox::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // A see-through box leaves the background to the parent.
        if (FTransparent) {
            m.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(unsigned(m.WParam), Caption()) && CanFocus()) {
            if (TabStop())
                SetFocus();
            Toggle();
            m.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (m.LParam == 0) {
            FHot = m.Msg == CM_MOUSEENTER;
            const TRect r = FAlignment == taLeftJustify ? Bounds(ClientWidth() - 16, 0, 16, 16) : Bounds(0, 0, 16, 16);
            InvalidateRect(&r);
        }
        break;
    case CM_ENTER:
    case CM_EXIT:
        FFocused = m.Msg == CM_ENTER;
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}
