// Painting of the string grid in the smallest form the grid relies on until
// its painter is built: the base grid's cell frame with the text of the
// cell's real column, the footer repaint and the focus frame's move.

#include "grid/stringgrid_p.h"

using namespace lwgrid;

void TLoomStringGrid::DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    // The platform paints displayed columns; the text lives under the real one.
    if (IsUnmappedDisplayCol(ACol, FNumHidden))
        return;
    TBaseGrid::DrawCellContents(ACanvas, ACol < ColCount() ? RealColIndex(ACol) : ACol, ARow, ARect, AState);
}

void TLoomStringGrid::HiddenLastRowChanged()
{
    if (FFooterPanel)
        FFooterPanel->Invalidate();
}

void TLoomStringGrid::MoveFocusWindow() {}
