#pragma once

// TDropDownForm: the pop-up window of a drop-down edit. A borderless,
// top-most form owned by the drop-down's form, holding the header bar, the
// content control and the footer bar; it closes its drop-down when another
// window becomes active. It does not grab the mouse or the keyboard, so a
// dialog a descendant opens from it (with BlockActivate) works normally.

#include "dropdown/dropdownbars.h"
#include "platform/ui/forms.h"

#include <cstdint>

class TLoomCustomDropDown;

class TDropDownForm : public TForm
{
public:
    // The form is made without a form description (CreateNew).
    explicit TDropDownForm(TComponent *AOwner);
    ~TDropDownForm() override;
    LW_CLASSNAME(TDropDownForm)

    TLoomCustomDropDown *LoomDropDown() const { return FLoomDropDown; }
    void SetLoomDropDown(TLoomCustomDropDown *Value) { FLoomDropDown = Value; }
    // Drop shadow wanted (this platform draws none).
    bool Shadow = true;
    // A close on deactivation restores the old text.
    bool CancelOnDeActivate = true;
    // While set, activation changes are ignored (around a descendant's own dialogs).
    bool BlockActivate = false;
    // The tick count of the last deactivation.
    uint32_t DeActivateTime() const { return FDeActivate; }
    // A 10-pixel bottom-right corner sizes the window.
    bool Sizeable = false;
    TLoomHeader *Header() const { return FHeader; }
    TLoomFooter *Footer() const { return FFooter; }
    // The pop-up never makes a scroll box of its own.
    TWinControl *ScrollBox() const { return nullptr; }
    // Fired while the user sizes the window.
    TNotifyEvent OnSizing;
    // Whether the user sized the window with the grip since the last call.
    bool TakeUserSized()
    {
        const bool sized = FUserSized;
        FUserSized = false;
        return sized;
    }

    // Builds and refreshes the header and footer bars from the drop-down's looks.
    void InitializeAndUpdate();
    void UpdateSize() {}
    // Makes the window again when the drop-down now sits on another form.
    void FollowOwnerForm();

protected:
    void CreateParams(TCreateParams &Params) override;
    void AdjustClientRect(TRect &Rect) override;
    void Paint() override;
    void WndProc(TMessage &Message) override;
    LRESULT DialogCode() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void PopupBorderPaint(TCanvas *Canvas);
    void WMActivate(TMessage &Message);

    TLoomCustomDropDown *FLoomDropDown = nullptr;
    uint32_t FDeActivate = 0;
    TLoomHeader *FHeader = nullptr;
    TLoomFooter *FFooter = nullptr;
    TWinControl *FOwnerForm = nullptr; // the form whose window owns ours
    bool FUserSized = false;
};
