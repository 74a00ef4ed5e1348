#pragma once

// The user's hands for the drop-down protocol tests. Headless (offscreen)
// they are the test kit's Qt events; on a real X server (Xvfb, where the
// X11 suite runs the same tests) they are real pointer and key events from
// xdotool, so the window system's own activation and focus take part.

#include "platform/ui/controls.h"

#include <QString>

class TCustomForm;

namespace ddtest {

class UserInput
{
public:
    virtual ~UserInput() = default;
    // A left click at a client point of the control (-1: its centre).
    virtual void Click(TControl *Control, int X = -1, int Y = -1) = 0;
    virtual void Key(WORD Vk, TShiftState Shift = 0) = 0;
    // Presses the left button at a client point, moves by (DX, DY), releases.
    virtual void Drag(TControl *Control, int X, int Y, int DX, int DY) = 0;
    // Another application takes the activation (headless: another form).
    virtual void ActivateAnotherWindow() = 0;
    // The form's window is the one the window system has active.
    virtual void WaitForActive(TCustomForm *Form) = 0;
    // Lets pending input arrive; negative checks come after this.
    virtual void Settle() = 0;
    // Drops the windows the hands made (at the end of every test).
    virtual void Forget() {}
    // Processes events until Pred holds (or a generous time passed).
    bool WaitFor(const std::function<bool()> &Pred);
};

// The hands of the platform the tests run on.
UserInput &Hands();
// True when the tests run on a real X server.
bool OnX11();

} // namespace ddtest
