// Painting of cell graphics and measuring of cell texts, in the smallest form
// the check boxes need until the cell painter is built: a cell's text
// measured with the grid's font.

#include "grid/stringgrid_p.h"

using namespace lwgrid;

TPoint TLoomStringGrid::GetCellTextSize(int ACol, int ARow)
{
    TCanvas *cv = Canvas();
    cv->Font()->Assign(Font());
    const QString s = GetFormattedCell(ACol, ARow);
    return TPoint(cv->TextWidth(s), cv->TextHeight(s));
}
