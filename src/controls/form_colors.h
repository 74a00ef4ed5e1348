#pragma once

// The colours the program's windows share.

#include "platform/ui/colors.h"

// The background of every window and dialog: red 248, green 247, blue 237.
inline constexpr TColor Form_Color = 0x00EDF7F8;
// The text of a link to a web page.
inline constexpr TColor Link_Color = 0x00FF0000; // blue
