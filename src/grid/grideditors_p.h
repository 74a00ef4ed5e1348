#pragma once

// What the grid's special editor controls share (grideditors.cpp).

#include "grid/griddropdowneditors.h"
#include "grid/stringgrid.h"

#include <functional>

namespace lwgrid {

// The key tests the text editor and the special editors share.
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Typed control keys every kind lets through.
inline bool IsEditKey(char16_t c) { return c == 8 || c == 9 || c == 13 || c == 27; }
inline bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

} // namespace lwgrid
