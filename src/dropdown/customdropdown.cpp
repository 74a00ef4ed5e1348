// The drop-down edit: construction, copying, the drop-down protocol, the
// keys and mouse of the edit, the pop-up's key forwarding and the layout of
// the button and the text.

#include "dropdown/customdropdown.h"

#include "controls/editors/editcommon.h"
#include "dropdown/buttonappearance.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "platform/os/process.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/rtl/component_reference.h"

#include <algorithm>

namespace {

// A click that closed the pop-up by activating another window must not
// open it again: the button waits this long after a deactivation.
constexpr uint32_t kReopenDelayMs = 250;

} // namespace

bool TLoomCustomDropDown::KeyIsDown(int VirtualKey)
{
    return (GetKeyState(VirtualKey) & 0x8000) != 0;
}

// ===========================================================================
// Construction

TLoomCustomDropDown::TLoomCustomDropDown(TComponent *AOwner) : TCustomMaskEdit(AOwner)
{
    FBorderColor = clNone;
    FFocusBorderColor = clNone;
    FDisabledBorder = true;
    FDropDownBorderColor = clBlack;
    FDropDownGradient = gdHorizontal;
    FDropDownColor = clWhite;
    FDropDownColorTo = clNone;
    FDropDownHeight = 0;
    FDropDownWidth = 0;
    FDropDownBorderWidth = 1;
    FDropDownSizeable = true;
    FDropDownShadow = true;
    FEditorEnabled = true;
    FEditType = etString;
    FParentFnt = false;
    SetBounds(Left(), Top(), 200, 21);
    FButtonWidth = 17;
    // A descendant's own BuildPopup (its content) runs from its constructor:
    // a base constructor only reaches the base's virtual operations.
    if (!HasState(csDesigning))
        TLoomCustomDropDown::BuildPopup();
    TLoomCustomDropDown::BuildDropButton();
    ControlStyle &= ~unsigned(csSetCaption);
    SetReadOnly(false);
    FDropPosition = dpAuto;
    TLoomCustomDropDown::SetTextValue(QString());
    FOldText.clear();
    FUserDropDownWidth = -1;
    FUserDropDownHeight = -1;
    FDropDownEnabled = false;
    FDropDownHeader = std::make_unique<THeaderAppearance>(this);
    FDropDownHeader->OnChange = [this](TObject *s) { HeaderChanged(s); };
    FDropDownHeader->OnButtonsChanged = [this](TObject *s) { HeaderChanged(s); };
    FDropDownFooter = std::make_unique<TFooterAppearance>(this);
    FDropDownFooter->OnChange = [this](TObject *s) { FooterChanged(s); };
    FDropDownFooter->OnButtonsChanged = [this](TObject *s) { FooterChanged(s); };
    FButtonAppearance = std::make_unique<TLoomButtonAppearance>();
    FDefaultHandling = true;
    FIsWinXP = IsWinXPOrLater();
    FIsThemed = IsComCtlVersion6();
    FCanUndo = true;
    FAutoThousandSeparator = true;
    TLoomCustomDropDown::SetSelectionColorStyle(scOffice2007);
    FFocusDraw = true;
    TLoomCustomDropDown::SetComponentStyle(tsOffice2007Luna);
    FLabelFont = std::make_unique<TFont>();
    FLabelFont->OnChange = [this](TObject *s) { LabelFontChanged(s); };
    FLabelMargin = 4;
}

TLoomCustomDropDown::~TLoomCustomDropDown()
{
    Include(csDestroying);
    // The owned windows go while this is still a whole drop-down: the pop-up
    // calls back into it while it is destroyed.
    delete FLabel;
    FLabel = nullptr;
    delete FButton;
    FButton = nullptr;
    if (FDropDownForm) {
        TDropDownForm *form = FDropDownForm;
        FDropDownForm = nullptr;
        form->SetLoomDropDown(nullptr);
        delete form;
    }
    FControl = nullptr;
    FFocusControl = nullptr;
}

void TLoomCustomDropDown::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TLoomCustomDropDown *>(Source);
    if (!s)
        return;
    FFocusDraw = s->FFocusDraw;
    FForceShadow = s->FForceShadow;
    FDropDownEnabled = s->FDropDownEnabled;
    FDropDownColor = s->FDropDownColor;
    FDropDownColorTo = s->FDropDownColorTo;
    FDropDownGradient = s->FDropDownGradient;
    FDropDownBorderColor = s->FDropDownBorderColor;
    FDropDownBorderWidth = s->FDropDownBorderWidth;
    FDropDownShadow = s->FDropDownShadow;
    FDropDownWidth = s->FDropDownWidth;
    FDropDownHeight = s->FDropDownHeight;
    FDropDownSizeable = s->FDropDownSizeable;
    FEditType = s->FEditType;
    FReturnIsTab = s->FReturnIsTab;
    FLengthLimit = s->FLengthLimit;
    FPrecision = s->FPrecision;
    FPrefix = s->FPrefix;
    FSuffix = s->FSuffix;
    FDefaultHandling = s->FDefaultHandling;
    FCanUndo = s->FCanUndo;
    FExcelStyleDecimalSeparator = s->FExcelStyleDecimalSeparator;
    FValidChars = s->FValidChars;
    FSigned = s->FSigned;
    FAutoThousandSeparator = s->FAutoThousandSeparator;
    FButtonAppearance->Assign(s->FButtonAppearance.get());
    FDropDownHeader->Assign(s->FDropDownHeader.get());
    FDropDownFooter->Assign(s->FDropDownFooter.get());
    FDropPosition = s->FDropPosition;
    FFlat = s->FFlat;
    SetDropDownButtonWidth(s->FButtonWidth);
    SetDropDownButtonHint(s->FButtonHint);
    FEditorEnabled = s->FEditorEnabled;
    if (FButton && s->FButton)
        FButton->Glyph()->Assign(s->FButton->Glyph());
    SetDropButtonCaption(s->DropButtonCaption());
    SetImages(s->FImages);
    FSelectionColorStyle = s->FSelectionColorStyle;
    FSelectionColor = s->FSelectionColor;
    FSelectionColorTo = s->FSelectionColorTo;
}

void TLoomCustomDropDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FLabel && FLabel->Parent())
        PlaceLabel();
}

QString TLoomCustomDropDown::Version() const
{
    const uint32_t v = VersionNumber();
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

// ===========================================================================
// Properties with effects

void TLoomCustomDropDown::SetDropDownWidth(int Value)
{
    if (Value == FDropDownWidth)
        return;
    FDropDownWidth = Value;
    FUserDropDownWidth = -1;
}

void TLoomCustomDropDown::SetDropDownHeight(int Value)
{
    if (Value == FDropDownHeight)
        return;
    FDropDownHeight = Value;
    FUserDropDownHeight = -1;
}

void TLoomCustomDropDown::SetDropDownButtonWidth(int Value)
{
    if (!FButton || Value == FButtonWidth)
        return;
    FButtonWidth = Value;
    // The holder keeps its width at its button width: both follow.
    FButton->SetButtonWidth(Value);
    FButton->SetWidth(Value);
    if (FButton->HandleAllocated())
        ArrangeButton();
}

void TLoomCustomDropDown::SetDropDownButtonHint(const QString &Value)
{
    if (Value == FButtonHint)
        return;
    FButtonHint = Value;
    if (FButton) {
        FButton->SetHint(Value);
        FButton->SetShowHint(!Value.isEmpty());
    }
}

TBitmap *TLoomCustomDropDown::DropDownButtonGlyph() const
{
    return FButton ? FButton->Glyph() : nullptr;
}

void TLoomCustomDropDown::SetDropDownButtonGlyph(TBitmap *Value)
{
    if (FButton)
        FButton->SetGlyph(Value);
}

QString TLoomCustomDropDown::DropButtonCaption() const
{
    return FButton ? FButton->ButtonCaption() : QString();
}

void TLoomCustomDropDown::SetDropButtonCaption(const QString &Value)
{
    if (FButton)
        FButton->SetButtonCaption(Value);
}

void TLoomCustomDropDown::SetButtonAppearance(TLoomButtonAppearance *Value)
{
    FButtonAppearance->Assign(Value);
}

void TLoomCustomDropDown::SetImages(TImageList *Value)
{
    SetComponentReference(this, FImages, Value);
}

void TLoomCustomDropDown::SetEditorEnabled(bool Value)
{
    FEditorEnabled = Value;
    if (Value)
        ControlStyle |= csDoubleClicks;
    else
        ControlStyle &= ~unsigned(csDoubleClicks);
}

void TLoomCustomDropDown::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    Invalidate();
    if (FButton)
        FButton->SpeedButton()->Invalidate();
}

void TLoomCustomDropDown::SetDisabledBorder(bool Value)
{
    if (Value == FDisabledBorder)
        return;
    FDisabledBorder = Value;
    Invalidate();
}

void TLoomCustomDropDown::HeaderChanged(TObject *)
{
    if (FDropDownForm && FDroppedDown)
        FDropDownForm->InitializeAndUpdate();
}

void TLoomCustomDropDown::FooterChanged(TObject *)
{
    if (FDropDownForm && FDroppedDown)
        FDropDownForm->InitializeAndUpdate();
}

void TLoomCustomDropDown::SetDropDownControl(TWinControl *Control)
{
    if (!SetComponentReference(this, FControl, Control))
        return;
    if (!HasState(csDesigning))
        PlaceDropDownControl();
}

void TLoomCustomDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation != opRemove || HasState(csDestroying))
        return;
    if (AComponent == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    if (AComponent == FControl)
        SetDropDownControl(nullptr);
    if (AComponent == FFocusControl)
        FFocusControl = nullptr;
    if (AComponent == FDropDownForm)
        FDropDownForm = nullptr;
    if (AComponent == FButton)
        FButton = nullptr;
    if (AComponent == FLabel)
        FLabel = nullptr;
}

// ===========================================================================
// The virtual operations

void TLoomCustomDropDown::LabelClick(TObject *)
{
    if (OnLabelClick)
        OnLabelClick(this);
}

void TLoomCustomDropDown::LabelDblClick(TObject *)
{
    if (OnLabelDblClick)
        OnLabelDblClick(this);
}

void TLoomCustomDropDown::BuildPopup()
{
    if (FDropDownForm)
        return;
    FDropDownForm = new TDropDownForm(this);
    FDropDownForm->SetLoomDropDown(this);
    FDropDownForm->SetBorderStyle(bsNone);
    FDropDownForm->SetVisible(false);
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), FDropDownWidth, FDropDownHeight);
    FDropDownForm->OnClose = [](TObject *, TCloseAction &) {};
    FDropDownForm->OnHide = [this](TObject *s) { PopupHidden(s); };
    FDropDownForm->OnKeyPress = [this](TObject *s, TKeyChar &k) { PopupKeyPress(s, k); };
    FDropDownForm->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { PopupKeyDown(s, k, sh); };
    FDropDownForm->OnKeyUp = [this](TObject *s, WORD &k, TShiftState sh) { PopupKeyUp(s, k, sh); };
    FDropDownForm->OnMouseWheelDown = [this](TObject *s, TShiftState sh, TPoint p, bool &h) { PopupWheelDown(s, sh, p, h); };
    FDropDownForm->OnMouseWheelUp = [this](TObject *s, TShiftState sh, TPoint p, bool &h) { PopupWheelUp(s, sh, p, h); };
    FDropDownForm->OnDestroy = [this](TObject *s) { PopupDestroyed(s); };
    FDropDownForm->OnSizing = [this](TObject *s) { PopupSizing(s); };
    FDropDownForm->DoubleBuffered = true;
}

void TLoomCustomDropDown::BuildDropButton()
{
    if (!FButton) {
        FButton = new TDropDownEditButton(this);
        FButton->SetParent(this);
        FButton->OnClick = [this](TObject *s) { DropDownClick(s); };
        if (HasState(csDesigning))
            FButton->SetColor(clBtnFace);
    }
    SizeDropButton();
}

void TLoomCustomDropDown::SizeDropButton()
{
    if (!FButton)
        return;
    FButton->SetButtonWidth(FButtonWidth);
    FButton->SetBounds(FButton->Left(), FButton->Top(), FButtonWidth, 17);
    FButton->SetVisible(true);
    FButton->SetFocusControl(this);
}

void TLoomCustomDropDown::DropDownClick(TObject *)
{
    if (HasState(csDesigning) || (FDropDownForm && FDropDownForm->Visible()))
        return;
    if (!FDropDownForm || TicksSince(FDropDownForm->DeActivateTime()) > kReopenDelayMs)
        OpenPopup();
}

void TLoomCustomDropDown::PrepareDropDown()
{
    if (OnBeforeDropDown)
        OnBeforeDropDown(this);
}

void TLoomCustomDropDown::AdjustDropDownHeight(int &) {}

void TLoomCustomDropDown::FocusPopupControl()
{
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
}

void TLoomCustomDropDown::OpenPopup()
{
    if (HasState(csDesigning) || !FDropDownForm || FDropDownForm->Visible() || !Enabled() || ReadOnly())
        return;
    TDropDownForm *form = FDropDownForm;
    PrepareDropDown();
    form->Shadow = FDropDownShadow;
    form->InitializeAndUpdate();
    // The drop shadow is the window manager's; this platform draws none.
    form->FollowOwnerForm();
    form->SetBounds(Left(), Top(), form->Width(), form->Height());
    SizePopup();
    form->Constraints.MinWidth = DropDownMinWidth;
    form->Constraints.MinHeight = DropDownMinHeight;
    if (FControl) {
        FControl->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { ControlKeyDown(s, k, sh); };
        FControl->OnKeyUp = [this](TObject *s, WORD &k, TShiftState sh) { ControlKeyUp(s, k, sh); };
        FControl->OnKeyPress = [this](TObject *s, TKeyChar &k) { ControlKeyPress(s, k); };
    }
    TPoint p = Parent() ? Parent()->ClientToScreen(TPoint(Left(), Top())) : ClientToScreen(TPoint(0, 0));
    // The test looks at the edit's top, not its bottom.
    const bool below = FDropPosition == dpDown ||
                       (FDropPosition == dpAuto && GetSystemMetrics(SM_CYSCREEN) > p.Y + form->Height());
    if (below)
        form->SetBounds(p.X, p.Y + Height() - 1, form->Width(), form->Height());
    else
        form->SetBounds(p.X, p.Y - form->Height(), form->Width(), form->Height());
    bool accept = true;
    if (OnDropDown)
        OnDropDown(this, accept);
    if (!accept)
        return;
    // The size comes first: the size the user gave with the grip, then the
    // descendant's whole rows. The pop-up is shown once, at its final place
    // and size: a window shown small and sized afterwards reaches a window
    // manager as several requests, whose late answers are not the user's.
    int w = FUserDropDownWidth != -1 ? FUserDropDownWidth : form->Width();
    int h = FUserDropDownHeight != -1 ? FUserDropDownHeight : form->Height();
    AdjustDropDownHeight(h);
    w = std::max(w, form->Constraints.MinWidth);
    h = std::max(h, form->Constraints.MinHeight);
    p = TPoint(form->Left(), form->Top());
    // Wholly inside the work area: on the other side of the edit where this
    // one has no room, else moved in.
    if (Screen) {
        const TRect work = Screen->MonitorFromPoint(p).WorkareaRect;
        if (work.Right > work.Left && work.Bottom > work.Top) {
            const TPoint e = Parent() ? Parent()->ClientToScreen(TPoint(Left(), Top())) : ClientToScreen(TPoint(0, 0));
            const int belowTop = e.Y + Height() - 1, aboveTop = e.Y - h;
            const bool above = p.Y < belowTop;
            if (above)
                p.Y = aboveTop;
            if (!above && belowTop + h > work.Bottom && aboveTop >= work.Top)
                p.Y = aboveTop;
            else if (above && aboveTop < work.Top && belowTop + h <= work.Bottom)
                p.Y = belowTop;
            h = std::min(h, work.Height());
            w = std::min(w, work.Width());
            p.Y = std::clamp(p.Y, work.Top, work.Bottom - h);
            p.X = std::clamp(p.X, work.Left, work.Right - w);
        }
    }
    form->SetBounds(p.X, p.Y, w, h);
    // No shadow cycle (hide and show again for the system's shadow): this
    // platform draws no shadow, and a hide while opening would close it.
    form->Show();
    FDroppedDown = true;
    form->SetWindowPos(HWND_TOPMOST, p.X, p.Y, w, h, 0);
    FocusPopupControl();
}

void TLoomCustomDropDown::PlaceDropDownControl()
{
    if (!FControl || !FDropDownHeader || !FDropDownForm)
        return;
    FControl->SetParent(FDropDownForm);
    FControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height + 2 : FDropDownBorderWidth);
    FControl->SetAlign(alClient);
}

void TLoomCustomDropDown::SizePopup()
{
    if (!FDropDownForm)
        return;
    const bool content = FControl && FControl->Visible();
    int w = FDropDownWidth > 0 ? FDropDownWidth : content ? FControl->Width() : Width();
    int h = FDropDownHeight;
    if (h <= 0) {
        h = 2 * FDropDownBorderWidth;
        if (FDropDownHeader->Visible())
            h += FDropDownHeader->Height;
        if (FDropDownFooter->Visible())
            h += FDropDownFooter->Height;
        if (content)
            h += FControl->Height();
    }
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), w, h);
    PlaceDropDownControl();
}

void TLoomCustomDropDown::ClosePopup(bool Cancel)
{
    if (HasState(csDesigning) || !FDropDownForm || !FDropDownForm->Visible() || FClosing)
        return;
    FClosing = true;
    if (OnBeforeDropUp)
        OnBeforeDropUp(this);
    if (FDropDownForm) {
        // Only a size the user gave with the grip is kept for the next opening.
        if (FDropDownForm->TakeUserSized()) {
            FUserDropDownWidth = FDropDownForm->Width();
            FUserDropDownHeight = FDropDownForm->Height();
        }
        FDropDownForm->Hide();
    }
    FClosing = false;
    if (Application)
        Application->CancelHint();
    if (Cancel)
        SetText(FOldText);
    if (OnDropUp)
        OnDropUp(this, Cancel);
}

void TLoomCustomDropDown::PopupHidden(TObject *)
{
    FDroppedDown = false;
    if (HasState(csDestroying))
        return;
    if (TabStop() && CanFocus() && !Focused())
        SetFocus();
}

void TLoomCustomDropDown::PopupDestroyed(TObject *) {}

void TLoomCustomDropDown::PopupWheelDown(TObject *, TShiftState, TPoint, bool &)
{
    WheelDown();
}

void TLoomCustomDropDown::PopupWheelUp(TObject *, TShiftState, TPoint, bool &)
{
    WheelUp();
}

// Keys typed in the pop-up or its content reach the edit's own handling, so
// Enter, Escape and F4 close the pop-up from anywhere in it.
void TLoomCustomDropDown::PopupKeyPress(TObject *, TKeyChar &Key)
{
    SendMessage(Handle(), WM_CHAR, WPARAM(Key), 0);
}

void TLoomCustomDropDown::PopupKeyDown(TObject *, WORD &Key, TShiftState)
{
    SendMessage(Handle(), WM_KEYDOWN, Key, 0);
}

void TLoomCustomDropDown::PopupKeyUp(TObject *, WORD &Key, TShiftState)
{
    SendMessage(Handle(), WM_KEYUP, Key, 0);
}

void TLoomCustomDropDown::ControlKeyDown(TObject *, WORD &Key, TShiftState)
{
    SendMessage(Handle(), WM_KEYDOWN, Key, 0);
}

void TLoomCustomDropDown::ControlKeyUp(TObject *, WORD &Key, TShiftState)
{
    SendMessage(Handle(), WM_KEYUP, Key, 0);
}

void TLoomCustomDropDown::ControlKeyPress(TObject *, TKeyChar &Key)
{
    SendMessage(Handle(), WM_CHAR, WPARAM(Key), 0);
}

void TLoomCustomDropDown::PopupSizing(TObject *) {}
void TLoomCustomDropDown::WheelDown() {}
void TLoomCustomDropDown::WheelUp() {}

// ===========================================================================
// Window, keys and mouse

void TLoomCustomDropDown::CreateParams(TCreateParams &Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Multi-line, so that the formatting rectangle can leave the button free.
    Params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
}

void TLoomCustomDropDown::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    UpdateEditRect();
}

void TLoomCustomDropDown::Loaded()
{
    TCustomMaskEdit::Loaded();
    FParentFnt = ParentFont();
    UpdateEditRect();
    ArrangeButton();
    if (FButton)
        FButton->SetEnabled(Enabled());
    if (FLabel) {
        if (!FLabelAlwaysEnabled)
            FLabel->SetEnabled(Enabled());
        PlaceLabel();
        if (ParentFont())
            FLabel->Font()->Assign(Font());
    }
}

void TLoomCustomDropDown::FontChanged()
{
    TCustomMaskEdit::FontChanged();
    if (HandleAllocated())
        UpdateEditRect();
}

void TLoomCustomDropDown::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        WMKeyDown(m);
        return;
    case WM_SYSKEYDOWN:
        FKeyData = m.LParam;
        TCustomMaskEdit::WndProc(m);
        return;
    case WM_CHAR:
        WMChar(m);
        return;
    case CM_WANTSPECIALKEY:
        CMWantSpecialKey(m);
        return;
    case WM_LBUTTONDOWN:
        WMLButtonDown(m);
        return;
    case WM_LBUTTONUP:
        WMLButtonUp(m);
        return;
    case WM_CUT:
        WMCut(m);
        return;
    case WM_COPY:
        WMCopy(m);
        return;
    case WM_PASTE:
        WMPaste(m);
        return;
    case WM_PAINT:
    case WM_NCPAINT:
        TCustomMaskEdit::WndProc(m);
        BorderOnPaint(m);
        return;
    case WM_SIZE:
        TCustomMaskEdit::WndProc(m);
        ArrangeButton();
        return;
    case EM_SETREADONLY:
        TCustomMaskEdit::WndProc(m);
        if (FButton)
            FButton->SpeedButton()->Invalidate();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TCustomMaskEdit::WndProc(m);
        if (Enabled()) {
            FMouseInControl = m.Msg == CM_MOUSEENTER;
            RedrawBorder();
        }
        return;
    case CM_ENABLEDCHANGED:
        TCustomMaskEdit::WndProc(m);
        if (FButton)
            FButton->SetEnabled(Enabled());
        if (FLabel && !FLabelAlwaysEnabled)
            FLabel->SetEnabled(Enabled());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomMaskEdit::WndProc(m);
        if (FLabel && ParentFont()) {
            FLabel->Font()->Assign(Font());
            PlaceLabel();
        }
        return;
    case CM_VISIBLECHANGED:
        TCustomMaskEdit::WndProc(m);
        if (FLabel && !FLabel->Caption().isEmpty())
            FLabel->SetVisible(Visible());
        return;
    default:
        TCustomMaskEdit::WndProc(m);
        return;
    }
}

void TLoomCustomDropDown::WMKeyDown(TMessage &m)
{
    if (HasState(csDesigning)) {
        TCustomMaskEdit::WndProc(m);
        return;
    }
    WORD key = WORD(m.WParam);
    FKeyData = m.LParam;
    if (KeyIsDown(VK_MENU) && (key == VK_UP || key == VK_DOWN)) {
        if (FDroppedDown)
            ClosePopup(false);
        else
            OpenPopup();
    }
    auto toggle = [this] {
        if (FDropDownForm && FDropDownForm->Visible())
            ClosePopup(false);
        else
            OpenPopup();
    };
    // Enter keeps, Escape restores, F4 toggles.
    auto closingKey = [this, &toggle](WORD k) {
        if (k == VK_RETURN)
            ClosePopup(false);
        else if (k == VK_ESCAPE)
            ClosePopup(true);
        else if (k == VK_F4)
            toggle();
    };
    if (!FEditorEnabled && Enabled()) {
        if (!ReadOnly())
            closingKey(key);
        if (key == VK_RETURN || key == VK_ESCAPE)
            TCustomMaskEdit::WndProc(m);
        return;
    }
    const TShiftState shift = KeyboardStateToShiftState();
    if ((shift & ssCtrl) && (key == VK_TAB || key == VK_RETURN)) {
        TCustomMaskEdit::WndProc(m);
        return;
    }
    if (key == VK_RETURN && FReturnIsTab) {
        key = VK_TAB;
        if (Showing())
            PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (!CaretKey(key, shift))
        return;
    m.WParam = key;
    // The key the key-down events leave (set to 0 when one takes it).
    FKeyAfterHandlers = 0;
    FInKeyDownMessage = true;
    TCustomMaskEdit::WndProc(m);
    FInKeyDownMessage = false;
    key = WORD(FKeyAfterHandlers);
    if (key == VK_DELETE && FEditType == etMoney)
        FormatMoneyText();
    if (!FPrefix.isEmpty() && SelStart() < FPrefix.size())
        SetSelStart(FPrefix.size());
    closingKey(key);
}

void TLoomCustomDropDown::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyDown(Key, Shift);
    FKeyAfterHandlers = Key;
    // Alt+Up and Alt+Down come as system keys; a forwarded WM_KEYDOWN was
    // toggled by the message handler already.
    const bool systemKey = !FInKeyDownMessage || (FKeyData & KF_ALTDOWN_BIT29);
    if (systemKey && (Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
        if (FDroppedDown)
            ClosePopup(false);
        else
            OpenPopup();
    }
}

void TLoomCustomDropDown::KeyPress(TKeyChar &Key)
{
    TCustomMaskEdit::KeyPress(Key);
    if (Key == 13)
        Key = 0; // no beep
}

void TLoomCustomDropDown::PostKeyToParent(WORD Key, bool Down, bool Up)
{
    if (!Parent())
        return;
    if (Down)
        PostMessage(Parent()->Handle(), WM_KEYDOWN, Key, 0);
    if (Up)
        PostMessage(Parent()->Handle(), WM_KEYUP, Key, 0);
}

void TLoomCustomDropDown::InheritedChar(TMessage &m)
{
    TCustomMaskEdit::WndProc(m);
}

void TLoomCustomDropDown::WMChar(TMessage &m)
{
    if (!FEditorEnabled)
        return;
    const QString value = Text();
    if (!value.isEmpty() && SelLength() == value.size())
        FBlockChange = true;
    const char16_t ch = char16_t(m.WParam);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    if (ch == 13 && ctrl) {
        m.Result = 1;
        return;
    }
    TCustomForm *form = GetParentForm(this);
    const bool preview = form && form->KeyPreview;
    if (ch == 13) {
        if (OnKeyPress) {
            TKeyChar k = 13;
            OnKeyPress(this, k);
        }
        if (!FDefaultHandling && Parent()) {
            PostKeyToParent(VK_RETURN, true, false);
            if (preview)
                InheritedChar(m);
            else
                PostKeyToParent(VK_RETURN, false, true);
        }
        return;
    }
    if (ch == 27) {
        if (!FDefaultHandling && Parent()) {
            if (preview) {
                InheritedChar(m);
                return;
            }
            PostKeyToParent(VK_ESCAPE, true, true);
        }
        if (!FCanUndo) {
            InheritedChar(m);
            return;
        }
    }
    if (ctrl && (ch == 3 || ch == 22 || ch == 24)) {
        InheritedChar(m);
        return;
    }
    FilterChar(m);
}

void TLoomCustomDropDown::CMWantSpecialKey(TMessage &m)
{
    TCustomForm *form = GetParentForm(this);
    if (!form) {
        TCustomMaskEdit::WndProc(m);
        return;
    }
    WORD key = WORD(m.WParam);
    if (key == VK_ESCAPE && FCanUndo && !form->KeyPreview) {
        SelectAll();
        SetModifiedState(false);
        key = 0;
        if (FDefaultHandling && Parent())
            PostKeyToParent(VK_ESCAPE, true, true);
    }
    if (key == VK_RETURN && FDefaultHandling && !form->KeyPreview && Parent() && GetFocus() == Parent()->Handle())
        PostKeyToParent(VK_RETURN, true, true);
    m.WParam = key;
    TCustomMaskEdit::WndProc(m);
    // The form's Cancel button does not take an Escape meant for the pop-up.
    if (key == VK_ESCAPE && FDroppedDown)
        m.Result = 1;
}

int TLoomCustomDropDown::CharIndexAt(int X, int Y) const
{
    return CharFromPos(TPoint(X, Y)) & 0xFFFF;
}

void TLoomCustomDropDown::WMLButtonDown(TMessage &m)
{
    if (!FEditorEnabled) {
        TCustomMaskEdit::WndProc(m);
        DropDownClick(this);
        return;
    }
    const int i = CharIndexAt(short(LoWord(m.LParam)), short(HiWord(m.LParam)));
    if (Focused() && SelLength() > 0 && SelStart() <= i && i <= SelStart() + SelLength()) {
        // The selection survives the press (it may be dragged).
        FButtonDown = true;
        return;
    }
    TCustomMaskEdit::WndProc(m);
}

void TLoomCustomDropDown::WMLButtonUp(TMessage &m)
{
    if (!FEditorEnabled || ReadOnly())
        DrawFocusedValue();
    if (FButtonDown) {
        SetSelStart(CharIndexAt(short(LoWord(m.LParam)), short(HiWord(m.LParam))));
        SetSelLength(0);
    }
    FButtonDown = false;
    TCustomMaskEdit::WndProc(m);
    ClampSelectionToValue();
}

bool TLoomCustomDropDown::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    const bool r = TCustomMaskEdit::DoMouseWheelDown(Shift, MousePos);
    WheelDown();
    return r;
}

bool TLoomCustomDropDown::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool r = TCustomMaskEdit::DoMouseWheelUp(Shift, MousePos);
    WheelUp();
    return r;
}

// ===========================================================================
// Layout

void TLoomCustomDropDown::UpdateEditRect()
{
    if (!HandleAllocated())
        return;
    TRect r;
    Perform(EM_GETRECT, 0, LPARAM(&r));
    r.Bottom = ClientHeight() + 1;
    r.Right = ClientWidth() - FButtonWidth - 3;
    if (BorderStyle() == bsSingle) {
        r.Left = 1;
        r.Top = 1;
    } else {
        r.Left = 2;
        r.Top = 3;
    }
    FEditRect = r;
    if (!Ctl3D())
        r.Left += 1;
    Perform(EM_SETRECTNP, 0, LPARAM(&r));
}

void TLoomCustomDropDown::ArrangeButton()
{
    const int h = EmbeddedEditMinHeight(Font());
    if (Height() < h) {
        SetHeight(h);
    } else if (FButton) {
        const int bw = FButton->Width();
        if (Ctl3D() && BorderStyle() == bsSingle) {
            const int a = FFlat ? 3 : 4;
            FButton->SetBounds(Width() - bw - a, FFlat ? 2 : 0, bw, Height() - a);
        } else {
            FButton->SetBounds(Width() - bw - (Ctl3D() ? 0 : 2), 1, bw, Height() - 2);
        }
        UpdateEditRect();
    }
    Invalidate();
}
