// Column auto-sizing: a column as wide as its widest content (text, cell
// graphic, the drop-down button and the sort indicator it shows), within the
// grid's width limits, and the longest text line of a column for the
// exports.

#include "controls/celltext.h"
#include "grid/stringgrid_p.h"

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    for (int c = DoFixedCols ? 0 : FixedCols(); c <= last; ++c) {
        AutoSizeCol(c, 0);
        if (Padding != 0)
            SetColWidths(c, ClampToLimits(ColWidths(c) + Padding, MinColWidth, MaxColWidth));
    }
}

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount() || IsUnmappedDisplayCol(ACol, FNumHidden))
        return;
    const int rc = RealColIndex(ACol);
    int first = 0, last = RowCount() - 1;
    switch (FColumnSize->Rows) {
    case arNormal:
        first = FixedRows();
        last = RowCount() - FFixedFooters - 1;
        break;
    case arFixed:
        last = FixedRows() - 1;
        break;
    default:
        break;
    }
    int widest = 0;
    for (int r = first; r <= last; ++r) {
        // Cells merged across columns are sized with their block.
        if (HasCellProperties(rc, r) && CellSpan(rc, r).X > 0)
            continue;
        if (IsMergedNonBaseCell(rc, r) && BaseCell(rc, r).X != rc)
            continue;
        const TPoint graphic = GetCellGraphicSize(rc, r);
        int w = graphic.X + GetCellTextSize(rc, r).X;
        if (const TCellGraphic *g = GetCellGraphic(rc, r); g && g->CellHAlign == haFull)
            w = graphic.X - 2 * GridLineWidth() - XYOffset.X - 2;
        if (FControlLook->DropDownAlwaysVisible && HasComboBox(rc, r))
            w += 16;
        if (FilterDropDownAuto && r == 0 && GetColumnFilter(rc))
            w += 12;
        if (IsSortIndicatorRow(ACol, r) && ACol == FSortSettings->Column)
            w += 10;
        widest = std::max(widest, w);
    }
    int width = widest + XYOffsetTotalX() + 2 * GridLineWidth() + 2;
    if (!SizeGrowOnly || ColWidths(ACol) < width) {
        DoUpdateAutoColumnSize(rc, width);
        SetColWidths(ACol, ClampToLimits(width, MinColWidth, MaxColWidth));
    }
    if (Padding != 0)
        SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, MinColWidth, MaxColWidth));
}

int TLoomStringGrid::MaxColumnTextLength(int ACol)
{
    int longest = 0;
    for (int r = 0; r < RowCount(); ++r) {
        QString s = GetCellTextForSave(ACol, r);
        while (!s.isEmpty()) {
            const QString line = SplitFirstLine(s, true);
            longest = std::max(longest, int(line.size()));
        }
    }
    return longest;
}
