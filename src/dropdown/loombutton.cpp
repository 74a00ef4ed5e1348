#include "dropdown/loombutton.h"

#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "platform/rtl/component_reference.h"
#include "platform/ui/accel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/images.h"

TLoomButton::TLoomButton(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 23, 22);
    SetParentFont(true);
    DoubleBuffered = true;
    SetShowHint(false);
    FUnHotTimer = new TTimer(this);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    // The leave message can be missed when the pointer jumps away quickly.
    FUnHotTimer->SetOnTimer([this](TObject *) {
        if (ClientRect().Contains(ScreenToClient(GetCursorPos())))
            return;
        FUnHotTimer->SetEnabled(false);
        FMouseInControl = false;
        if (Enabled())
            Invalidate();
    });
}

TLoomButton::~TLoomButton()
{
    *FAlive = false;
}

void TLoomButton::SetAppearance(TLoomButtonAppearance *Value)
{
    FAppearance = Value;
    Invalidate();
}

void TLoomButton::SetImages(TImageList *Value)
{
    if (SetComponentReference(this, FImages, Value))
        Invalidate();
}

void TLoomButton::SetImageIndex(int Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Invalidate();
}

void TLoomButton::SetLoomDropDown(TLoomCustomDropDown *Value)
{
    SetComponentReference(this, FLoomDropDown, Value);
}

void TLoomButton::SetStyle(int Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Invalidate();
}

void TLoomButton::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FImages)
        FImages = nullptr;
    if (AComponent == FLoomDropDown)
        FLoomDropDown = nullptr;
}

// ---- state -------------------------------------------------------------------------

void TLoomButton::SetDown(bool Value)
{
    if (ComponentState() & csLoading) {
        FDownAfterLoading = Value;
        return;
    }
    if (GroupIndex == 0 && FStyle == 0)
        Value = false;
    if (FStyle == 1) {
        FDown = Value;
        FState = FDown ? StatePressed : StateUp;
        Repaint();
        return;
    }
    if (Value == FDown || (FDown && !AllowAllUp))
        return;
    FDown = Value;
    if (Value) {
        if (FState == StateUp)
            Invalidate();
        FState = StateChecked;
        if (Parent()) {
            TMessage m{CM_BUTTONPRESSED, WPARAM(GroupIndex), LPARAM(static_cast<TObject *>(this)), 0};
            Parent()->Broadcast(m);
        }
    } else {
        FState = StateUp;
        Invalidate();
    }
}

void TLoomButton::Loaded()
{
    TCustomControl::Loaded();
    if (FDownAfterLoading != FDown)
        SetDown(FDownAfterLoading);
}

void TLoomButton::SizeToContent()
{
    if (!FAppearance)
        return;
    TCanvas *c = Canvas();
    c->Font()->Assign(FAppearance->Font());
    TSize s = GetTextSize(c, Caption());
    if (FImages && FImageIndex >= 0) {
        s.cx = std::max(s.cx, FImages->Width());
        s.cy = std::max(s.cy, FImages->Height());
    }
    SetBounds(Left(), Top(), s.cx + 8, s.cy + 4);
}

// ---- clicks ------------------------------------------------------------------------

void TLoomButton::Click()
{
    RunClick(false);
}

void TLoomButton::RunClick(bool FromKeyboard)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (TCustomForm *f = GetParentForm(this))
        f->SetModalResult(ModalResult);
    if (FLoomDropDown) {
        switch (ModalResult) {
        case mrOk: case mrYes: case mrAll: case mrYesToAll:
            FLoomDropDown->HideDropDown(false);
            break;
        case mrCancel: case mrAbort: case mrIgnore: case mrNo: case mrNoToAll:
            FLoomDropDown->HideDropDown(true);
            break;
        default:
            break;
        }
    }
    if (*alive && !FromKeyboard)
        TCustomControl::Click();
}

void TLoomButton::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_RETURN || Key == VK_SPACE) {
        const std::shared_ptr<bool> alive = FAlive;
        if (!FDown) {
            FState = StatePressed;
            Invalidate();
        }
        if (FStyle == 1) {
            FState = StatePressed;
            Repaint();
        }
        RunClick(true);
        if (!*alive)
            return;
    }
    TCustomControl::KeyDown(Key, Shift);
}

// ---- mouse -------------------------------------------------------------------------

void TLoomButton::MouseEntered()
{
    FMouseInControl = true;
    if (Enabled())
        Invalidate();
    FUnHotTimer->SetEnabled(true);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TLoomButton::MouseLeft()
{
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    if (Enabled())
        Invalidate();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TLoomButton::UpdateHover()
{
    if (!Parent())
        return;
    const bool inside = ClientRect().Contains(ScreenToClient(GetCursorPos()));
    if (inside && !FMouseInControl)
        MouseEntered();
    else if (!inside && FMouseInControl)
        MouseLeft();
}

void TLoomButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft || !Enabled())
        return;
    FMouseDownInControl = true;
    if (!FDown) {
        FState = StatePressed;
        Invalidate();
    }
    if (FStyle == 1) {
        FState = StatePressed;
        Repaint();
    }
    FDragging = true;
}

void TLoomButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        int state = FDown ? StateChecked : StateUp;
        if (Inside(X, Y))
            state = FDown ? StateChecked : StatePressed;
        if (FStyle == 1 && FDown)
            state = StatePressed;
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateHover();
    }
}

void TLoomButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!*alive)
        return;
    FMouseDownInControl = false;
    Invalidate();
    if (FDragging) {
        FDragging = false;
        const bool inside = Inside(X, Y);
        if (GroupIndex != 0) {
            if (inside) {
                const bool was = FDown;
                SetDown(!FDown);
                if (FDown && !was)
                    Invalidate();
            } else {
                if (FDown)
                    FState = StateChecked;
                Invalidate();
            }
        } else {
            FState = StateUp;
            FMouseInControl = false;
            if (FStyle == 1) {
                FDown = !FDown;
                FState = StateUp;
            }
            if (inside && FState != StatePressed && FState != StateChecked)
                Invalidate();
        }
    }
    UpdateHover();
}

// ---- messages ----------------------------------------------------------------------

void TLoomButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: {
        auto *sender = dynamic_cast<TLoomButton *>(reinterpret_cast<TObject *>(m.LParam));
        if (int(m.WParam) == GroupIndex && sender && sender != this) {
            if (sender->FDown && FDown) {
                FDown = false;
                FState = StateUp;
                Invalidate();
            }
            AllowAllUp = sender->AllowAllUp;
        }
        return;
    }
    case CM_DIALOGCHAR:
        if (Enabled() && IsAccel(unsigned(m.WParam), Caption())) {
            Click();
            m.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
        if (m.LParam == 0 && !(ComponentState() & csDesigning)) {
            MouseEntered();
            return;
        }
        break;
    case CM_MOUSELEAVE:
        if (m.LParam == 0 && !(ComponentState() & csDesigning)) {
            MouseLeft();
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
    case CM_FOCUSCHANGED:
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}

// ---- painting ----------------------------------------------------------------------

void TLoomButton::Paint()
{
    if (!Enabled()) {
        FState = StateDisabled;
        FDragging = false;
    } else if (FState == StateDisabled) {
        FState = FDown && GroupIndex != 0 ? StateChecked : StateUp;
    }
    if (FStyle == 1 && FDown)
        FState = StatePressed;
    TCanvas *c = Canvas();
    // What the parent shows here: the button has no background of its own.
    PaintParentBackground(this, c);
    DrawButton(c);
}

void TLoomButton::DrawButton(TCanvas *c)
{
    if (!FAppearance)
        return;
    const TLoomButtonAppearance *a = FAppearance;
    TColor from = a->Color(), to = a->ColorTo(), border = a->BorderColor();
    if (!Enabled()) {
        from = a->ColorDisabled();
        to = a->ColorDisabledTo();
        border = a->BorderColorDisabled();
    } else if (FMouseDownInControl && FMouseInControl) {
        from = to = a->ColorDown();
        border = a->BorderColorDown();
    } else if (FDown) {
        from = to = a->ColorChecked();
        border = a->BorderColorChecked();
    } else if (FMouseInControl || Focused()) {
        from = to = a->ColorHot();
        border = a->BorderColorHot();
    }
    DrawRectangle(c, ClientRect(), from, a->Gradient() == gdVertical, 1, border, to);
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(a->Font());
    DrawImageAndText(c, ClientRect(), Caption(), FImageIndex, FImages);
}
