#include "controls/editors/lsgcombo.h"

#include "controls/theme.h"
#include "platform/forms.h"

#include <algorithm>

namespace {

void FrameIn(HDC dc, const TRect &r, TColor color)
{
    dc->Brush()->SetStyle(bsSolid);
    dc->Brush()->SetColor(color);
    dc->FrameRect(r);
}

} // namespace

// ---------------------------------------------------------------------------
// Shared painting and placement

void PlaceAttachedLabel(TControl *L, TControl *C, TLabelPosition Position, int m, int w)
{
    const int centredTop = C->Top() + (C->Height() - L->Height()) / 2;
    const int centredLeft = C->Left() + (C->Width() - L->Width()) / 2;
    int top = C->Top(), left = C->Left();
    switch (Position) {
    case lpLeftTop: top = C->Top(); left = C->Left() - w - m; break;
    case lpLeftCenter: top = centredTop; left = C->Left() - w - m; break;
    case lpLeftBottom: top = C->Top() + C->Height() - L->Height(); left = C->Left() - w - m; break;
    case lpTopLeft: top = C->Top() - L->Height() - m; left = C->Left(); break;
    case lpBottomLeft: top = C->Top() + C->Height() + m; left = C->Left(); break;
    case lpLeftTopLeft: top = C->Top(); left = C->Left() - m; break;
    case lpLeftCenterLeft: top = centredTop; left = C->Left() - m; break;
    case lpLeftBottomLeft: top = C->Top() + C->Height() - L->Height(); left = C->Left() - m; break;
    case lpTopCenter: top = C->Top() - L->Height() - m; left = centredLeft; break;
    case lpBottomCenter: top = C->Top() + C->Height() + m; left = centredLeft; break;
    case lpRightTop: top = C->Top(); left = C->Left() + C->Width() + m; break;
    case lpRightCenter: top = centredTop; left = C->Left() + C->Width() + m; break;
    case lpRighBottom: top = C->Top() + C->Height() - L->Height(); left = C->Left() + C->Width() + m; break;
    }
    L->SetBounds(left, top, L->Width(), L->Height());
}

bool EditorMouseButtonDown()
{
    return ((GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON)) & 0x8000) != 0;
}

void DrawEditBorder(HDC dc, const TEditFrame &F)
{
    TRect r(0, 0, F.Width, F.Height);
    if (!F.Enabled && F.Themed && !F.DisabledBorder) {
        FrameIn(dc, r, DisabledFrameColor);
        return;
    }
    if (F.BorderColor != clNone && !(F.HasFocus && F.FocusBorderColor != clNone)) {
        FrameIn(dc, r, F.BorderColor);
        return;
    }
    if (F.FocusBorderColor != clNone) {
        if (F.HasFocus)
            FrameIn(dc, r, F.FocusBorderColor);
        return;
    }
    const TColor outer = F.FocusLook ? clBtnFace : F.ParentColor;
    if (F.FocusLook) {
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        FrameIn(dc, r, outer);
        InflateRect(r, -1, -1);
        FrameIn(dc, r, F.Color);
    } else {
        FrameIn(dc, r, outer);
        InflateRect(r, -1, -1);
        r.Right -= F.ButtonWidth;
        FrameIn(dc, r, outer);
        InflateRect(r, -1, -1);
        FrameIn(dc, r, F.Color);
        r.Right += F.ButtonWidth;
    }
    if (F.Flat && F.FlatLineColor != clNone) {
        dc->Pen()->SetStyle(psSolid);
        dc->Pen()->SetWidth(1);
        dc->Pen()->SetColor(F.FlatLineColor);
        dc->MoveTo(r.Left - 2, F.Height - 1);
        dc->LineTo(r.Right - F.ButtonWidth - 1, F.Height - 1);
    }
}

void DrawEditButtonArea(HDC dc, const TEditFrame &F, bool Hot, bool RaiseWhenHot, bool Dropped)
{
    dc->ExcludeClipRect(F.ClientWidth - F.ButtonWidth + 4, 4, F.ClientWidth - 4, F.ClientHeight - 4);
    TRect r(F.ClientWidth - F.ButtonWidth - 2, 0, F.Width, F.Height);
    InflateRect(r, -2, -2);
    if (Hot) {
        if (RaiseWhenHot)
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | (Dropped ? UINT(BF_FLAT) : 0u));
    } else {
        r.Top += 1;
        r.Bottom -= 1;
        r.Right -= 1;
        dc->Brush()->SetStyle(bsSolid);
        dc->Brush()->SetColor(clBtnFace);
        dc->FillRect(r);
    }
    dc->ExcludeClipRect(r.Left, r.Top, r.Right, r.Bottom);
}

// ---------------------------------------------------------------------------
// TLsgCustomCombo

TLsgCustomCombo::TLsgCustomCombo(TComponent *AOwner)
    : TCustomComboBox(AOwner), FLabelFont(std::make_unique<TFont>())
{
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    FLabelFont->OnChange = [this](TObject *) { LabelFontChanged(); };
    FIsThemed = IsComCtlVersion6();
}

TLsgCustomCombo::~TLsgCustomCombo()
{
    FLabelFont->OnChange = nullptr;
    delete FLabel; // Notification forgets it
}

void TLsgCustomCombo::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomComboBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLabel)
        FLabel = nullptr;
}

void TLsgCustomCombo::Init()
{
    FNormalColor = Color();
}

void TLsgCustomCombo::SelectItem(const QString &Text)
{
    const int i = Items()->IndexOf(Text);
    if (i >= 0)
        SetItemIndex(i);
}

bool TLsgCustomCombo::ThemedActive() const
{
    return FIsThemed && IsThemeActive();
}

bool TLsgCustomCombo::Hot() const
{
    if (HasState(csDesigning))
        return Enabled();
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

// ---- properties

void TLsgCustomCombo::SetColor(TColor Value)
{
    if (HasState(csLoading))
        FLoadedColor = Value;
    TCustomComboBox::SetColor(Value);
}

void TLsgCustomCombo::SetColorQuietly(TColor Value)
{
    TCustomComboBox::SetColor(Value);
}

void TLsgCustomCombo::SetButtonWidth(int Value)
{
    if (Value < 14 || Value > 32)
        return;
    FButtonWidth = Value;
    Invalidate();
}

void TLsgCustomCombo::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    SetCtl3D(!Value);
    if (FFlatParentColor && Value) {
        if (Parent())
            SetColorQuietly(Parent()->Color());
    } else {
        SetColorQuietly(FLoadedColor);
    }
    Invalidate();
}

void TLsgCustomCombo::SetEtched(bool Value)
{
    if (Value == FEtched)
        return;
    FEtched = Value;
    Invalidate();
}

void TLsgCustomCombo::SetFlatLineColor(TColor Value)
{
    FFlatLineColor = Value;
    Invalidate();
}

void TLsgCustomCombo::SetFlatParentColor(bool Value)
{
    FFlatParentColor = Value;
    Invalidate();
}

void TLsgCustomCombo::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    if (HandleAllocated())
        Invalidate(); // the non-client border is painted again
}

void TLsgCustomCombo::SetDropWidth(int Value)
{
    FDropWidth = Value;
    if (Value > 0)
        SetDroppedWidth(Value);
}

void TLsgCustomCombo::SetEnabled(bool Value)
{
    const bool changed = Value != Enabled();
    TCustomComboBox::SetEnabled(Value);
    if (changed && !HasState(csLoading) && !HasState(csDesigning) && FLabel && !FLabelAlwaysEnabled) {
        FLabel->SetEnabled(Value);
        PlaceLabel();
    }
}

void TLsgCustomCombo::SetVisible(bool Value)
{
    TCustomComboBox::SetVisible(Value);
    if (FLabel)
        FLabel->SetVisible(Value);
}

void TLsgCustomCombo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!HasState(csDestroying))
        PlaceLabel();
}

// ---- the label

QString TLsgCustomCombo::LabelCaption() const
{
    return FLabel ? FLabel->Caption() : QString();
}

void TLsgCustomCombo::SetLabelCaption(const QString &Value)
{
    if (!FLabel) {
        FLabel = new TLabel(this);
        FLabel->FreeNotification(this);
        FLabel->SetParent(Parent());
        FLabel->SetFocusControl(this);
        FLabel->Font()->Assign(FLabelFont.get());
        FLabel->SetParentFont(ParentFont());
    }
    FLabel->SetCaption(Value);
    PlaceLabel();
}

void TLsgCustomCombo::SetLabelAlwaysEnabled(bool Value)
{
    FLabelAlwaysEnabled = Value;
    PlaceLabel();
}

void TLsgCustomCombo::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    PlaceLabel();
}

void TLsgCustomCombo::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    PlaceLabel();
}

void TLsgCustomCombo::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    PlaceLabel();
}

void TLsgCustomCombo::SetLabelFont(TFont *Value)
{
    if (!ParentFont())
        FLabelFont->Assign(Value);
    PlaceLabel();
}

void TLsgCustomCombo::LabelFontChanged()
{
    if (!FLabel)
        return;
    PlaceLabel();
    if (HasState(csDesigning) && !HasState(csLoading))
        SetParentFont(false);
}

void TLsgCustomCombo::PlaceLabel()
{
    if (!FLabel)
        return;
    FLabel->SetTransparent(FLabelTransparent);
    if (!ParentFont())
        FLabel->Font()->Assign(FLabelFont.get());
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(FLabel->Font());
    TRect r(0, 0, 1000, 255);
    c->DrawText(FLabel->Caption(), r, DT_CALCRECT | DT_SINGLELINE | DT_HIDEPREFIX);
    PlaceAttachedLabel(FLabel, this, FLabelPosition, FLabelMargin, r.Width());
    FLabel->SetVisible(Visible());
}

void TLsgCustomCombo::SetLabelBold(bool Bold)
{
    if (!FLabel)
        return;
    TFontStyles s = FLabel->Font()->Style();
    FLabel->Font()->SetStyle(Bold ? (s | fsBold) : (s & ~TFontStyles(fsBold)));
}

// ---- life cycle

void TLsgCustomCombo::Loaded()
{
    TCustomComboBox::Loaded();
    if (FDropWidth > 0)
        SetDroppedWidth(FDropWidth);
    FOldColor = FLoadedColor;
    if (!(FFlatParentColor && !FFlat))
        SetColor(FLoadedColor);
    if (FLabel) {
        if (!FLabelAlwaysEnabled)
            FLabel->SetEnabled(Enabled());
        if (ParentFont())
            FLabel->Font()->Assign(Font());
        PlaceLabel();
    }
    Init();
}

// ---- focus and mouse

void TLsgCustomCombo::DoEnter()
{
    TCustomComboBox::DoEnter();
    if (HasState(csDesigning))
        return;
    FHasFocus = true;
    DrawFrame();
    if (FFocusColor != clNone)
        SetColor(FFocusColor);
    if (FFocusLabel)
        SetLabelBold(true);
}

void TLsgCustomCombo::DoExit()
{
    TCustomComboBox::DoExit();
    if (HasState(csDesigning))
        return;
    FHasFocus = false;
    DrawFrame();
    if (FFocusColor != clNone && FNormalColor != clNone)
        SetColor(FNormalColor);
    if (FFocusLabel)
        SetLabelBold(false);
}

void TLsgCustomCombo::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomComboBox::MouseMove(Shift, X, Y);
    const bool over = Width() - FButtonWidth < X && X < Width();
    if (over != FButtonHover) {
        FButtonHover = over;
        Invalidate();
    }
}

void TLsgCustomCombo::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT: {
        auto *dc = reinterpret_cast<TCanvas *>(Message.WParam);
        if (dc && CustomPaint()) {
            PaintCombo(dc);
            return;
        }
        break;
    }
    case WM_NCPAINT:
        TCustomComboBox::WndProc(Message);
        if (FFlat || (!Enabled() && ThemedActive() && !FDisabledBorder))
            DrawFrame();
        if ((FFocusBorderColor != clNone && Focused()) || FBorderColor != clNone)
            DrawFrame();
        return;
    case WM_SETFOCUS:
        TCustomComboBox::WndProc(Message);
        if (FFocusBorderColor != clNone)
            Invalidate();
        if (FFocusColor != clNone)
            SetColorQuietly(FFocusColor);
        if (FFocusLabel)
            SetLabelBold(true);
        return;
    case WM_KILLFOCUS:
        TCustomComboBox::WndProc(Message);
        if (FFocusColor != clNone && FNormalColor != clNone)
            SetColorQuietly(FNormalColor);
        if (FFocusLabel)
            SetLabelBold(false);
        Invalidate();
        return;
    case CM_MOUSEENTER:
        TCustomComboBox::WndProc(Message);
        if (!FMouseInControl && Enabled()) {
            FMouseInControl = true;
            DrawFrame();
        }
        if (FAutoFocus && !HasState(csDesigning) && CanFocus()) {
            TCustomForm *form = GetParentForm(this);
            if (!form || form->Active())
                SetFocus();
        }
        if (FIsWinXP)
            Invalidate();
        return;
    case CM_MOUSELEAVE:
        TCustomComboBox::WndProc(Message);
        if (FMouseInControl && Enabled()) {
            FMouseInControl = false;
            DrawFrame();
        }
        FButtonHover = false;
        if (FIsWinXP)
            Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        if (FFlat && !HasState(csLoading)) {
            if (Enabled()) {
                SetParentColor(FOldParentColor);
                if (!FOldParentColor)
                    SetColorQuietly(FOldColor);
            } else {
                FOldParentColor = ParentColor();
                FOldColor = Color();
                if (Parent())
                    SetColorQuietly(Parent()->Color());
            }
        }
        break;
    case CN_COMMAND: {
        TCustomComboBox::WndProc(Message);
        const int code = HiWord(Message.WParam);
        if (code == CBN_DROPDOWN || code == CBN_CLOSEUP)
            Invalidate();
        if (code == CBN_CLOSEUP && OnDropUp)
            OnDropUp(this);
        return;
    }
    case CM_FONTCHANGED:
        if ((HasState(csDesigning) || HasState(csLoading)) && FLabel && ParentFont())
            FLabel->Font()->Assign(Font());
        break;
    case CM_PARENTFONTCHANGED:
        TCustomComboBox::WndProc(Message);
        if (FLabel && ParentFont()) {
            FLabel->Font()->Assign(Font());
            PlaceLabel();
        }
        return;
    default:
        break;
    }
    TCustomComboBox::WndProc(Message);
}

// ---- painting

bool TLsgCustomCombo::CustomPaint() const
{
    if (FIsVista && ButtonColor == clNone)
        return false;
    return FFlat || ButtonColor != clNone || FBorderColor != clNone || (FFocusBorderColor != clNone && FHasFocus) ||
           (!Enabled() && ThemedActive() && !FDisabledBorder);
}

void TLsgCustomCombo::PaintCombo(TCanvas *DC)
{
    const int save = DC->SaveDC();
    if (Style() != csSimple) {
        DC->Brush()->SetStyle(bsSolid);
        DC->Brush()->SetColor(Color());
        DC->FillRect(ClientRect());
        if (!UseRightToLeftReading())
            PaintButton(DC);
    }
    TMessage m{WM_PAINT, WPARAM(DC), 0, 0};
    TCustomComboBox::WndProc(m);
    DC->RestoreDC(save);
    if (!UseRightToLeftReading())
        DrawFrame();
}

void TLsgCustomCombo::PaintButton(TCanvas *DC)
{
    TRect r(ClientWidth() - FButtonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    const bool mouseDown = EditorMouseButtonDown();
    if (ButtonColor == clNone && ThemedActive()) {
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
    } else if (ButtonColor == clNone) {
        r.Left -= 4;
        r.Top += 1;
        r.Bottom -= 1;
        DrawFrameControl(DC, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? UINT(DFCS_FLAT) : UINT(DFCS_INACTIVE)));
    } else {
        TColor face = ButtonColor;
        if (FButtonHover)
            face = mouseDown ? ButtonColorDown : ButtonColorHot;
        DC->Brush()->SetStyle(bsSolid);
        DC->Brush()->SetColor(face);
        DC->Pen()->SetStyle(psSolid);
        DC->Pen()->SetColor(face);
        InflateRect(r, -1, -1);
        DC->FillRect(r);
        DC->Pen()->SetColor(ButtonBorderColor);
        DC->MoveTo(r.Left, r.Top);
        DC->LineTo(r.Left, r.Bottom);
        const TColor arrow = mouseDown ? ButtonTextColorDown : ButtonTextColor;
        DC->Brush()->SetColor(arrow);
        DC->Pen()->SetColor(arrow);
        DC->Polygon({TPoint(r.Left + 4, r.Top + 7), TPoint(r.Left + 10, r.Top + 7), TPoint(r.Left + 7, r.Top + 10)});
    }
    DC->ExcludeClipRect(ClientWidth() - FButtonWidth - 4, 0, ClientWidth() + 2, ClientHeight());
}

void TLsgCustomCombo::DrawFrame()
{
    if ((Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) ||
        (FIsVista && FBorderColor == clNone))
        return;
    if (!HandleAllocated())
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
    f.FocusLook = FFocusBorder && Hot() && !HasState(csDesigning);
    f.Flat = FFlat;
    f.BorderColor = FBorderColor;
    f.FocusBorderColor = FFocusBorderColor;
    f.FlatLineColor = FFlatLineColor;
    f.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
    f.Color = Color();
    TCanvas *dc = WindowDC();
    const int save = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    DrawEditBorder(dc, f);
    if (Style() != csSimple && !(FIsWinXP && ThemedActive()))
        DrawEditButtonArea(dc, f, Hot(), false, false);
    dc->RestoreDC(save);
}
