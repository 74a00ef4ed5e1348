// Column and row sizing of the string grid: every column sized to its
// contents (one column: stringgrid_autosize.cpp).

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int first = DoFixedCols ? 0 : FixedCols();
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    for (int c = first; c <= last; ++c) {
        if (IsUnmappedDisplayCol(c, FNumHidden))
            continue;
        // A column without any text keeps its width.
        const int rc = RealColIndex(c);
        bool text = false;
        for (int r = 0; r < RowCount() && !text; ++r)
            text = !Cells(rc, r).isEmpty();
        if (!text)
            continue;
        AutoSizeCol(c, 0);
        if (Padding != 0)
            SetColWidths(c, ClampToLimits(ColWidths(c) + Padding, MinColWidth, MaxColWidth));
    }
}
