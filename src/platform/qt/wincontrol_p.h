#pragma once

// What the toolkit-free part of windowed controls (platform/ui/wincontrol.cpp)
// asks of the native part: no toolkit type crosses this line.

#include "platform/ui/controls.h"

#include <functional>

namespace lw {
// The window's widget painted again as a whole (after a size change).
void UpdateNativeWindow(TWinControl *Control);
// The canvas draws on the window's backing image (on nothing for a native
// window).
void DrawOnBacking(TCanvas *Canvas, TWinControl *Control);
// The user sizes Control's top-level window from the part HitCode names
// (a sizing corner or edge), the mouse at Screen.
void StartNativeWindowSizing(TWinControl *Control, int HitCode, const TPoint &Screen);
// The event loop's timers: Fn every Ms milliseconds until stopped; the id
// to stop it with (0 when none started).
int StartLoopTimer(int Ms, std::function<void()> Fn);
void StopLoopTimer(int Id);
// The window that has the focus, as the bridge keeps it.
TWinControl *FocusedWindow();
void SetFocusedWindow(TWinControl *c);
// A control that goes is forgotten by the bridge (focus, mouse, capture).
void ForgetControl(TControl *c);
// The window brought to the front of its siblings (Front) or sent behind them.
void RaiseNativeWindow(TWinControl *Control, bool Front);
// The desktop's settings and signals.
int DesktopWheelScrollLines();
void DesktopBeep();
} // namespace lw
