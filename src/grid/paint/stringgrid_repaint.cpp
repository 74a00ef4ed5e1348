// Repainting only what changed: which scrolls may move the painted cells as
// pixels.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

bool TLoomStringGrid::ScrollsByCopy()
{
    // Looks laid over the client area as a whole do not move with the cells:
    // the background picture or gradient, the rectangle around the selection
    // and whatever the form paints afterwards.
    const TBackGroundDisplay disp = d->FBackGround->Display();
    if (!d->FBackGround->Bitmap()->Empty() || disp == bdGradientHorz || disp == bdGradientVert)
        return false;
    if (d->FSelState->Rectangle() || OnPainted)
        return false;
    return true;
}
