#pragma once

#include "platform/ui/colors.h"

// The colour tones a control can be given for its looks: a brush, border and
// text colour for each of its states.
struct TColorTone
{
    TColor BrushColor = clNone;
    TColor BorderColor = clNone;
    TColor TextColor = clNone;
};

struct TColorTones
{
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;
};
