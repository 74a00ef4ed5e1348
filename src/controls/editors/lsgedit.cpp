#include "controls/editors/lsgedit.h"

#include "controls/theme.h"
#include "platform/ui/images.h"
#include "platform/ui/menus.h"

#include <algorithm>

namespace {

// The edit-change notification code a unit menu command is told apart from.
constexpr int EditChangeCode = 768;

bool AltKeyDown()
{
    return (GetKeyState(VK_MENU) | GetKeyState(VK_LMENU) | GetKeyState(VK_RMENU)) & 0x8000;
}

} // namespace

// ---------------------------------------------------------------------------
// TLoomSpeedButton

TLoomSpeedButton::TLoomSpeedButton(TComponent *AOwner) : TSpeedButton(AOwner) {}

TLsgEditButton *TLoomSpeedButton::Part() const
{
    return dynamic_cast<TLsgEditButton *>(Parent());
}

void TLoomSpeedButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        FHot = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        FHot = false;
        Invalidate();
        break;
    default:
        break;
    }
    TSpeedButton::Dispatch(Message);
}

void TLoomSpeedButton::Paint()
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    TRect r(0, 0, Width(), Height());
    // Down is the face of a pressed or a latched button; pressed moves the content.
    const bool down = State() == bsDown || State() == bsExclusive;
    const bool pressed = State() == bsDown;
    TLsgEditButton *part = Part();
    if (part && part->ButtonColor != clNone) {
        FFlat = true;
        const TColor face = down ? part->ButtonColorDown : (FHot ? part->ButtonColorHot : part->ButtonColor);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(face);
        c->Pen()->SetColor(face);
        c->Rectangle(ClientRect());
    } else if (FIsWinXP && IsThemeActive()) {
        if (HTHEME theme = OpenThemeData(Parent() ? Parent()->Handle() : nullptr, QStringLiteral("button"))) {
            DrawThemeBackground(theme, c->Handle(), BP_PUSHBUTTON, down ? PBS_PRESSED : (FHot ? PBS_HOT : PBS_NORMAL),
                                &r, nullptr);
            CloseThemeData(theme);
        }
    } else if (!FFlat) {
        DrawFrameControl(c->Handle(), &r, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? UINT(DFCS_PUSHED) : 0u));
    } else {
        DrawEdge(c->Handle(), &r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        InflateRect(r, -1, -1);
    }
    TBitmap *glyph = Glyph();
    if (glyph && !glyph->Empty()) {
        glyph->SetTransparent(true);
        int x = glyph->Width() < Width() ? (Width() - glyph->Width()) / 2 : 0;
        int y = glyph->Height() < Height() ? (Height() - glyph->Height()) / 2 : 0;
        if (pressed) {
            ++x;
            ++y;
        }
        c->Draw(x, y, glyph);
    }
    if (!Caption().isEmpty()) {
        c->Font()->SetColor(clBlack);
        c->Brush()->SetStyle(bsClear);
        TRect tr = r;
        if (pressed)
            OffsetRect(tr, 1, 1);
        c->DrawText(Caption(), tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---------------------------------------------------------------------------
// TLsgEditButton

TLsgEditButton::TLsgEditButton(TComponent *AOwner) : TEmbeddedButtons(AOwner)
{
    FButton = new TLoomSpeedButton(this);
    FButton->SetVisible(true);
    FButton->SetEnabled(true);
    FButton->SetCaption(QString());
    FButton->OnClick = [](TObject *) {};
    FButton->OnMouseUp = [this](TObject *, TMouseButton Button, TShiftState, int, int) { BtnMouseUp(Button); };
    FButton->SetParent(this);
    SetBounds(0, 0, 20, 25);
}

void TLsgEditButton::BtnMouseUp(TMouseButton Button)
{
    if (Button != mbLeft)
        return;
    // The pressed button holds the capture: the release counts wherever it is.
    if (OnClick)
        OnClick(this);
    FocusAfterClick();
}

void TLsgEditButton::SetFlat(bool Value)
{
    FFlat = Value;
    FButton->SetOwnFlat(Value);
}

void TLsgEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TEmbeddedButtons::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FButton && !HasState(csLoading))
        FButton->SetBounds(0, 0, Width(), Height());
}

void TLsgEditButton::Loaded()
{
    TEmbeddedButtons::Loaded();
    FButton->SetBounds(0, 0, Width(), Height());
}

// ---------------------------------------------------------------------------
// TLsgEditBtn

TLsgEditBtn::TLsgEditBtn(TComponent *AOwner) : TCustomMaskEdit(AOwner)
{
    SetText(QStringLiteral("0"));
    ControlStyle &= ~unsigned(csSetCaption);
    FButton = new TLsgEditButton(this);
    FButton->SetWidth(18);
    FButton->SetHeight(18);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnClick = [this](TObject *Sender) { ClickButton(Sender); };
}

TLsgEditBtn::~TLsgEditBtn()
{
    FButton = nullptr;
}

void TLsgEditBtn::ClickButton(TObject *Sender)
{
    if (OnClickBtn)
        OnClickBtn(Sender);
}

void TLsgEditBtn::SetRightAlign(bool Value)
{
    if (Value == FRightAlign)
        return;
    FRightAlign = Value;
    RecreateWnd();
}

void TLsgEditBtn::SetButtonWidth(int Value)
{
    FButtonWidth = Value;
    FButton->SetWidth(Value);
}

void TLsgEditBtn::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FButton->Button()->SetIsWinXP(Value);
}

void TLsgEditBtn::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyDown(Key, Shift);
    if (Key == VK_F4 && !(GetKeyState(VK_CONTROL) & 0x8000) && !AltKeyDown())
        ClickButton(this);
}

void TLsgEditBtn::WndProc(TMessage &Message)
{
    // Typing is off: the character goes nowhere, silently.
    if ((Message.Msg == WM_CHAR && !FEditorEnabled) || RefusedTextChange(Message, FEditorEnabled, ReadOnly()))
        return;
    TCustomMaskEdit::WndProc(Message);
}

void TLsgEditBtn::DoEnter()
{
    if (AutoSelect && !LeftMouseButtonDown())
        SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TLsgEditBtn::CreateParams(TCreateParams &Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Multi-line so that the formatting rectangle can leave room for the button.
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FRightAlign)
        Params.Style |= ES_RIGHT;
}

void TLsgEditBtn::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

void TLsgEditBtn::SetEditRect()
{
    // A unit beside the button takes its width and a little more.
    SetButtonEditRect(this, FButton, BorderStyle() == bsNone ? 3 : 1, FUnitSize + 5 + (FUnitSize > 0 ? 3 : 0));
}

void TLsgEditBtn::Resize()
{
    if (!FitEmbeddedButton(this, FButton, EmbeddedEditMinHeight(Font())))
        return;
    SetEditRect();
    TCustomMaskEdit::Resize();
}

// ---------------------------------------------------------------------------
// TLsgUnitEditBtn

TLsgUnitEditBtn::TLsgUnitEditBtn(TComponent *AOwner)
    : TLsgEditBtn(AOwner), FUnits(std::make_unique<TStringList>())
{
    SetUnitSpace(20);
    SetRightAlign(true);
}

TLsgUnitEditBtn::~TLsgUnitEditBtn() = default;

void TLsgUnitEditBtn::SetUnitID(const QString &Value)
{
    FUnitID = Value;
    Invalidate();
}

void TLsgUnitEditBtn::SetUnits(TStrings *Value)
{
    if (Value)
        FUnits->Assign(Value);
}

void TLsgUnitEditBtn::SetUnitSpace(int Value)
{
    FUnitSize = Value;
    SetEditRect();
    Invalidate();
}

QString TLsgUnitEditBtn::TextAndUnit() const
{
    return Text() + FUnitID;
}

void TLsgUnitEditBtn::SetTextAndUnit(const QString &Value)
{
    for (int i = 0; i < FUnits->Count(); ++i) {
        const QString u = FUnits->Strings(i);
        if (u.isEmpty())
            continue;
        // The unit's first occurrence must end the value.
        const int p = Value.indexOf(u);
        if (p >= 0 && p == Value.size() - u.size()) {
            SetText(Value.left(p));
            SetUnitID(Value.mid(p));
            return;
        }
    }
    // No unit ends it: the whole value is kept as the text, so opening and
    // closing the editor never loses it.
    SetText(Value);
    SetUnitID(QString());
}

void TLsgUnitEditBtn::ClickButton(TObject *)
{
    if (OnClickBtn)
        OnClickBtn(this);
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < FUnits->Count(); ++i)
        AppendMenu(menu, MF_STRING, UINT_PTR(i + 1), FUnits->Strings(i));
    const TPoint p = ClientToScreen(TPoint(ClientWidth() - 15, ClientHeight()));
    TrackPopupMenu(menu, TPM_LEFTBUTTON, p.X, p.Y, 0, Handle(), nullptr);
    DestroyMenu(menu);
}

void TLsgUnitEditBtn::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_COMMAND && HiWord(Message.WParam) != EditChangeCode) {
        const int id = LoWord(Message.WParam);
        if (id >= 1 && id <= FUnits->Count()) {
            const QString u = FUnits->Strings(id - 1);
            const bool changed = u != FUnitID;
            SetUnitID(u);
            if (changed && OnUnitChanged)
                OnUnitChanged(this, u);
        }
        return;
    }
    TLsgEditBtn::WndProc(Message);
}

void TLsgUnitEditBtn::Paint()
{
    TLsgEditBtn::Paint();
    TCanvas *c = Canvas();
    const int bw = Button()->Width();
    TRect r(ClientWidth() - (bw + 3) - FUnitSize, 2, ClientWidth() - (bw + 3), ClientHeight());
    c->Font()->Assign(Font());
    if (!IsEnabledInTree())
        c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    c->DrawText(FUnitID, r, DT_EDITCONTROL | DT_LEFT | DT_TOP);
}
