// Column and row sizing of the string grid, in the smallest form the grid
// relies on until its sizing code is built: columns sized to their widest
// text.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "platform/ui/images.h"

#include <QRegularExpression>

using namespace lwgrid;

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= AllColCount() || IsHiddenColumn(ACol))
        return;
    const int dc = DisplColIndex(ACol);
    int widest = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (IsXMergedCell(ACol, r))
            continue;
        int w = Cells(ACol, r).isEmpty() ? 0 : GetCellTextSize(ACol, r, false, false).cx;
        w += GetCellGraphicSize(ACol, r).X;
        widest = std::max(widest, w);
    }
    const int offsets = XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X;
    int width = widest + offsets + 2 * GridLineWidth() + 2;
    if (SizeGrowOnly && width <= ColWidths(dc))
        return;
    DoUpdateColumnSize(ACol, width);
    width = ClampToLimits(width, MinColWidth, MaxColWidth);
    if (Padding != 0)
        width = ClampToLimits(width + Padding, MinColWidth, MaxColWidth);
    SetColWidths(dc, width);
}
