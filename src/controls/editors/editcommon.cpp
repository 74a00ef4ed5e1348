#include "controls/editors/editcommon.h"
#include "platform/rtl/component_reference.h"

#include <algorithm>

TEmbeddedButtons::TEmbeddedButtons(TComponent *AOwner) : TWinControl(AOwner)
{
    ControlStyle = (ControlStyle & ~(csAcceptsControls | csSetCaption)) | csOpaque;
}

void TEmbeddedButtons::SetFocusControl(TWinControl *Value)
{
    SetComponentReference(this, FFocusControl, Value);
}

void TEmbeddedButtons::Notification(TComponent *AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

void TEmbeddedButtons::FocusAfterClick()
{
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (TabStop() && !Focused() && CanFocus())
        SetFocus();
}

int EmbeddedEditMinHeight(TFont *Font)
{
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(Font);
    const int m = c->TextMetrics().tmHeight;
    TFont system;
    c->Font()->Assign(&system);
    const int s = c->TextMetrics().tmHeight;
    return m + std::min(m, s) / 4;
}

void PlaceEmbeddedButton(TCustomEdit *Edit, TWinControl *Button)
{
    const int bw = Button->Width();
    if (Edit->Ctl3D()) {
        const int k = Edit->BorderStyle() == bsNone ? 1 : 5;
        Button->SetBounds(Edit->Width() - bw - k, 0, bw, Edit->Height() - k);
    } else {
        Button->SetBounds(Edit->Width() - bw, 1, bw, Edit->Height() - 3);
    }
}

bool FitEmbeddedButton(TCustomEdit *Edit, TWinControl *Button, int MinHeight)
{
    if (Edit->Height() < MinHeight) {
        Edit->SetHeight(MinHeight);
        return false;
    }
    if (Button)
        PlaceEmbeddedButton(Edit, Button);
    return true;
}

void SetButtonEditRect(TCustomEdit *Edit, TWinControl *Button, int Inset, int Gap)
{
    if (!Edit->HandleAllocated() || !Button)
        return;
    TRect r(Inset, Inset, Edit->ClientWidth() - Button->Width() - Gap, Edit->ClientHeight() + 1);
    Edit->Perform(EM_SETRECTNP, 0, LPARAM(&r));
}

bool RefusedTextChange(const TMessage &Message, bool EditorEnabled, bool ReadOnly)
{
    return (Message.Msg == WM_PASTE || Message.Msg == WM_CUT) && (!EditorEnabled || ReadOnly);
}

bool LeftMouseButtonDown()
{
    return (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
}
