#pragma once

// The font settings a cell's properties give, for the painter, the colour
// hook and the printer alike.

#include "controls/basegrid.h"
#include "platform/ui/graphics.h"

// Sets on AFont what p sets (the rest of AFont stays).
inline void ApplyCellFont(const TCellProperties *p, TFont *AFont)
{
    if (p->FontColor() != clNone)
        AFont->SetColor(p->FontColor());
    if (p->FontStyle() != 0)
        AFont->SetStyle(p->FontStyle());
    if (p->FontSize() != 0)
        AFont->SetSize(p->FontSize());
    if (!p->FontName().isEmpty())
        AFont->SetName(p->FontName());
}
