#pragma once

// The window handles of windowed controls, kept by the Qt bridge: a new
// number for each window created, forgotten when the window goes.

#include "platform/ui/controls.h"

HWND LwHandleOf(const TWinControl *c);
TWinControl *LwLookupWindow(HWND h);
void LwUnregisterControl(const TWinControl *c);
