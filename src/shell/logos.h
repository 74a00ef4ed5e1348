#pragma once

#include "platform/ui/images.h"

#include <memory>

// The pictures the program draws itself: the maker's logo of the About box
// and the partner's logo that the partner-branded model (type 2016) shows in
// the About box and on the main window. Drawn at the size they are shown, on
// the windows' background colour.

// Square maker's logo: a woven "M" over the maker's name.
std::unique_ptr<TBitmap> Maker_Logo(int Size = 81);
// The partner's name in a band; a wide band for the main window, a square
// one for the About box.
std::unique_ptr<TBitmap> Partner_Logo(int Width, int Height);
