#include "controls/editors/lsgcombo.h"

#include "controls/theme.h"
#include "platform/ui/forms.h"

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
    case lpTopRight: top = C->Top() - L->Height() - m; left = C->Left() + C->Width() - L->Width(); break;
    case lpBottomRight: top = C->Top() + C->Height() + m; left = C->Left() + C->Width() - L->Width(); break;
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

TEditFrame EditFrameOf(TWinControl *Control, int ButtonWidth)
{
    TEditFrame f;
    f.Width = Control->Width();
    f.Height = Control->Height();
    f.ClientWidth = Control->ClientWidth();
    f.ClientHeight = Control->ClientHeight();
    f.ButtonWidth = ButtonWidth;
    f.Enabled = Control->Enabled();
    f.ParentColor = Control->Parent() ? Control->Parent()->Color() : clBtnFace;
    f.Color = Control->Color();
    return f;
}

void PaintEditFrame(TWinControl *Control, const TEditFrame &F, bool ButtonArea, bool Hot, bool RaiseWhenHot,
                    bool Dropped)
{
    if (!Control->HandleAllocated())
        return;
    TCanvas *dc = Control->WindowDC();
    const int save = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    DrawEditBorder(dc, F);
    if (ButtonArea)
        DrawEditButtonArea(dc, F, Hot, RaiseWhenHot, Dropped);
    dc->RestoreDC(save);
}

void DrawThemedDropDownButton(TWinControl *Control, HDC DC, const TRect &R, bool Hover, bool Dropped)
{
    HTHEME theme = OpenThemeData(Control->Handle(), QStringLiteral("combobox"));
    if (!theme)
        return;
    const bool mouseDown = EditorMouseButtonDown();
    int state = CBXS_NORMAL;
    if (!Control->Enabled())
        state = CBXS_DISABLED;
    else if (mouseDown && Dropped)
        state = CBXS_PRESSED;
    else if (!mouseDown && Hover && !Dropped)
        state = CBXS_HOT;
    DrawThemeBackground(theme, DC, CP_DROPDOWNBUTTON, state, &R, nullptr);
    CloseThemeData(theme);
}

void DrawColouredDropDownButton(HDC DC, const TRect &R, int FaceLeft, int ArrowX, const TEditButtonColors &C,
                                bool Hover)
{
    const bool mouseDown = EditorMouseButtonDown();
    TColor face = C.ButtonColor;
    if (Hover)
        face = mouseDown ? C.ButtonColorDown : C.ButtonColorHot;
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(face);
    DC->Pen()->SetStyle(psSolid);
    DC->Pen()->SetColor(face);
    DC->FillRect(TRect(FaceLeft, R.Top, R.Right, R.Bottom));
    DC->Pen()->SetColor(C.ButtonBorderColor);
    DC->MoveTo(R.Left, R.Top);
    DC->LineTo(R.Left, R.Bottom);
    const TColor arrow = mouseDown ? C.ButtonTextColorDown : C.ButtonTextColor;
    DC->Brush()->SetColor(arrow);
    DC->Pen()->SetColor(arrow);
    const int x = R.Left + ArrowX, y = R.Top + 7;
    DC->Polygon({TPoint(x, y), TPoint(x + 6, y), TPoint(x + 3, y + 3)});
}

TLabel *NewAttachedLabel(TWinControl *Editor, TFont *Font)
{
    auto *l = new TLabel(Editor);
    l->FreeNotification(Editor);
    l->SetParent(Editor->Parent());
    l->SetFocusControl(Editor);
    l->Font()->Assign(Font);
    l->SetParentFont(Editor->ParentFont());
    return l;
}

void SetLabelBold(TLabel *Label, bool Bold)
{
    if (!Label)
        return;
    const TFontStyles s = Label->Font()->Style();
    Label->Font()->SetStyle(Bold ? (s | fsBold) : (s & ~TFontStyles(fsBold)));
}

// ---------------------------------------------------------------------------
// TLsgCustomCombo

TLsgCustomCombo::TLsgCustomCombo(TComponent *AOwner)
    : TFramedEdit<TCustomComboBox>(AOwner), FLabelFont(std::make_unique<TFont>())
{
    FLabelFont->OnChange = [this](TObject *) { LabelFontChanged(); };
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
    if (!FLabel)
        FLabel = NewAttachedLabel(this, FLabelFont.get());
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
    TFramedEdit::DoEnter();
    if (HasState(csDesigning))
        return;
    if (FFocusColor != clNone)
        SetColor(FFocusColor);
    if (FFocusLabel)
        SetLabelBold(FLabel, true);
}

void TLsgCustomCombo::DoExit()
{
    TFramedEdit::DoExit();
    if (HasState(csDesigning))
        return;
    if (FFocusColor != clNone && FNormalColor != clNone)
        SetColor(FNormalColor);
    if (FFocusLabel)
        SetLabelBold(FLabel, false);
}

void TLsgCustomCombo::MouseEntered()
{
    if (FAutoFocus && !HasState(csDesigning) && CanFocus()) {
        TCustomForm *form = GetParentForm(this);
        if (!form || form->Active())
            SetFocus();
    }
}

void TLsgCustomCombo::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT: {
        // The combo has no non-client area: each case that wants the frame
        // painted paints the combo itself and ends with the frame.
        auto *dc = reinterpret_cast<TCanvas *>(Message.WParam);
        if (dc && CustomPaint()) {
            PaintCombo(dc);
            return;
        }
        break;
    }
    case WM_SETFOCUS:
        TFramedEdit::WndProc(Message);
        if (FFocusBorderColor != clNone)
            Invalidate();
        if (FFocusColor != clNone)
            SetColorQuietly(FFocusColor);
        if (FFocusLabel)
            SetLabelBold(FLabel, true);
        return;
    case WM_KILLFOCUS:
        TFramedEdit::WndProc(Message);
        if (FFocusColor != clNone && FNormalColor != clNone)
            SetColorQuietly(FNormalColor);
        if (FFocusLabel)
            SetLabelBold(FLabel, false);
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
        TFramedEdit::WndProc(Message);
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
        TFramedEdit::WndProc(Message);
        if (FLabel && ParentFont()) {
            FLabel->Font()->Assign(Font());
            PlaceLabel();
        }
        return;
    default:
        break;
    }
    TFramedEdit::WndProc(Message);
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
    TFramedEdit::WndProc(m);
    DC->RestoreDC(save);
    if (!UseRightToLeftReading())
        DrawFrame();
}

void TLsgCustomCombo::PaintButton(TCanvas *DC)
{
    TRect r(ClientWidth() - FButtonWidth + 2, 0, Width(), Height());
    InflateRect(r, -1, -1);
    if (ButtonColor == clNone && ThemedActive()) {
        DrawThemedDropDownButton(this, DC, r, FButtonHover, DroppedDown());
    } else if (ButtonColor == clNone) {
        r.Left -= 4;
        r.Top += 1;
        r.Bottom -= 1;
        DrawFrameControl(DC, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? UINT(DFCS_FLAT) : UINT(DFCS_INACTIVE)));
    } else {
        InflateRect(r, -1, -1);
        DrawColouredDropDownButton(DC, r, r.Left, 4, *this, FButtonHover);
    }
    DC->ExcludeClipRect(ClientWidth() - FButtonWidth - 4, 0, ClientWidth() + 2, ClientHeight());
}

void TLsgCustomCombo::DrawFrame()
{
    if ((Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) ||
        (FIsVista && FBorderColor == clNone))
        return;
    TEditFrame f = EditFrameOf(this, FButtonWidth);
    f.Themed = FIsThemed;
    f.DisabledBorder = FDisabledBorder;
    f.HasFocus = FHasFocus;
    f.FocusLook = FFocusBorder && Hot() && !HasState(csDesigning);
    f.Flat = FFlat;
    f.BorderColor = FBorderColor;
    f.FocusBorderColor = FFocusBorderColor;
    f.FlatLineColor = FFlatLineColor;
    PaintEditFrame(this, f, Style() != csSimple && !(FIsWinXP && ThemedActive()), Hot(), false, false);
}
