#pragma once

// TLoomButton: the small push button of a drop-down's header and footer
// bars. A gradient or solid face with a one-pixel border in the colours of
// its state (normal, hot, pressed, checked, disabled), an image and a
// caption, over its parent's own background so that it looks transparent.
// The colours come from the drop-down's button appearance, which every
// button of a pop-up shares. A footer button with a modal result closes the
// drop-down's pop-up, accepted or cancelled.

#include "dropdown/buttonappearance.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <memory>

class TImageList;
class TLoomCustomDropDown;
class TTimer;

class TLoomButton : public TCustomControl
{
public:
    // State values as painted: up, disabled, pressed, checked.
    enum : int { StateUp = 0, StateDisabled = 1, StatePressed = 2, StateChecked = 4 };

    explicit TLoomButton(TComponent *AOwner = nullptr);
    ~TLoomButton() override;
    LW_CLASSNAME(TLoomButton)

    // Shared, not owned: the drop-down's.
    TLoomButtonAppearance *Appearance() const { return FAppearance; }
    void SetAppearance(TLoomButtonAppearance *Value);
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TModalResult ModalResult = mrNone;
    // The drop-down whose pop-up a click with a closing modal result closes.
    TLoomCustomDropDown *LoomDropDown() const { return FLoomDropDown; }
    void SetLoomDropDown(TLoomCustomDropDown *Value);
    // 0 push button, 1 toggle button.
    int Style() const { return FStyle; }
    void SetStyle(int Value);
    // Buttons of one parent with the same non-zero group are exclusive.
    int GroupIndex = 0;
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool AllowAllUp = false;
    int State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    bool MouseDownInControl() const { return FMouseDownInControl; }

    // Height = the content's height + 4, Width = its width + 8.
    void SizeToContent();
    void Click() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    virtual void DrawButton(TCanvas *Canvas);
    void Paint() override;
    void Loaded() override;
    void Dispatch(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;

private:
    void MouseEntered();
    void MouseLeft();
    // Enters or leaves by where the cursor is now.
    void UpdateHover();
    bool Inside(int X, int Y) const { return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight(); }
    void RunClick(bool FromKeyboard);

    TLoomButtonAppearance *FAppearance = nullptr;
    TImageList *FImages = nullptr;
    int FImageIndex = -1;
    TLoomCustomDropDown *FLoomDropDown = nullptr;
    int FStyle = 0;
    bool FDown = false;
    bool FDownAfterLoading = false;
    int FState = StateUp;
    bool FMouseInControl = false;
    bool FMouseDownInControl = false;
    bool FDragging = false;
    TTimer *FUnHotTimer = nullptr;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
