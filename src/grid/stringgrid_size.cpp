// Column and row sizing of the string grid, in the smallest form the grid
// relies on until its sizing code is built: columns sized to their widest
// text as the painter measures it.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    for (int c = DoFixedCols ? 0 : FixedCols(); c < ColCount(); ++c)
        AutoSizeCol(c, Padding);
}

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount() || IsUnmappedDisplayCol(ACol, FNumHidden))
        return;
    const int dc = ACol;
    const int rc = RealColIndex(ACol);
    int widest = -1;
    for (int r = 0; r < RowCount(); ++r) {
        if (IsXMergedCell(rc, r))
            continue;
        const bool text = !Cells(rc, r).isEmpty();
        const int g = GetCellGraphicSize(rc, r).X;
        if (text || g > 0)
            widest = std::max(widest, (text ? CalcCellTextSize(rc, dc, false, false, r).cx : 0) + g);
    }
    // A column with nothing in it keeps its width.
    if (widest < 0)
        return;
    const int offsets = XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X;
    int width = widest + offsets + 2 * GridLineWidth() + 2;
    if (SizeGrowOnly && width <= ColWidths(dc))
        return;
    DoUpdateColumnSize(rc, width);
    width = ClampToLimits(width, MinColWidth, MaxColWidth);
    if (Padding != 0)
        width = ClampToLimits(width + Padding, MinColWidth, MaxColWidth);
    SetColWidths(dc, width);
}
