#pragma once

// Pop-up windows: top-level windows owned by a form (drop-down pop-ups, drop
// lists), and what the window manager does for them on the platform.
//
// - An owned window (TCreateParams.WndParent) stays above its owner, goes
//   with it and takes input while the owner is modal. It grabs neither the
//   mouse nor the keyboard: another window that becomes active tells it so
//   with WM_ACTIVATE (WA_INACTIVE, LParam the window activated, or nullptr
//   when the application itself lost the activation to another one).
// - The mouse asks the window under it WM_NCHITTEST (LParam the screen
//   point). HTCLIENT (the default) gives the client mouse messages;
//   HTNOWHERE swallows presses, moves and releases; a sizing code
//   (HTBOTTOMRIGHT) shows the sizing cursor and a press there sends
//   WM_NCLBUTTONDOWN (WParam the code, LParam the screen point).
// - WM_NCLBUTTONDOWN with a sizing code, sent by the window itself or by a
//   grip inside it, lets the user size the top-level window: the window
//   manager's resize where there is one, else the window follows the mouse
//   until the button is released, with WM_SIZING (WParam WMSZ_*, LParam a
//   TRect* in screen coordinates that the window may change) before each
//   new size.
// - The screen's work area is TScreen::MonitorFromPoint(...).WorkareaRect.

#include "platform/ui/controls.h"

enum : int { WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4, WMSZ_TOPRIGHT = 5, WMSZ_BOTTOM = 6,
             WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8 };

// The window a window hangs on: the parent of a child window, the owner of
// an owned top-level window; nullptr for an unowned top-level window and for
// a handle that names no window.
HWND GetParent(HWND Wnd);
// Whether a sizing that WM_NCLBUTTONDOWN started is running.
bool WindowSizingActive();
