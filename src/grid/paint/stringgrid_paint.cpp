// Painting services beside the cell painter (stringgrid_paint_cells.cpp):
// the footer repaint.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "grid/panels/panels_p.h"

using namespace lwgrid;

void TLoomStringGrid::HiddenLastRowChanged()
{
    if (d->FPanels->FooterPanel())
        d->FPanels->FooterPanel()->Invalidate();
}
