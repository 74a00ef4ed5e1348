// Merging runs of equal cell texts into merged blocks, down a column or along
// a row, and splitting the blocks again by column, by row or everywhere. The
// merged-cell model itself is the base grid's; this only decides the blocks.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::MergeColumnCells(int ColIndex, bool MainMerge)
{
    const int last = RowCount() - d->FFixedFooters - 1;
    int start = FixedRows(), length = 1;
    for (int r = FixedRows() + 1; r <= last; ++r) {
        // Texts compare exactly; a sub-column merges only inside the blocks
        // the columns merged before it made.
        if (Cells(ColIndex, r) == Cells(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) {
            ++length;
            continue;
        }
        if (length > 1)
            MergeCells(ColIndex, start, 1, length);
        start = r;
        length = 1;
    }
    if (length > 1)
        MergeCells(ColIndex, start, 1, length);
}

void TLoomStringGrid::MergeRowCells(int RowIndex, bool MainMerge)
{
    const int last = ColCount() - d->FFixedRightCols - 1;
    int start = FixedCols(), length = 1;
    for (int c = FixedCols() + 1; c <= last; ++c) {
        if (Cells(c, RowIndex) == Cells(c - 1, RowIndex) && (MainMerge || ColSpanIdentical(c, c - 1))) {
            ++length;
            continue;
        }
        if (length > 1)
            MergeCells(start, RowIndex, length, 1);
        start = c;
        length = 1;
    }
    if (length > 1)
        MergeCells(start, RowIndex, length, 1);
}

void TLoomStringGrid::SplitColumnCells(int ColIndex)
{
    int r = 0;
    while (r < RowCount() - d->FFixedFooters - 1) {
        if (IsYMergedCell(ColIndex, r)) {
            const int span = CellSpan(ColIndex, r).Y;
            SplitCells(ColIndex, r);
            r += span + 1;
        } else {
            ++r;
        }
    }
}

void TLoomStringGrid::SplitRowCells(int RowIndex)
{
    int c = 0;
    while (c < ColCount() - d->FFixedRightCols - 1) {
        const int span = CellSpan(c, RowIndex).X;
        if (IsMergedCell(c, RowIndex) && span >= 0) {
            SplitCells(c, RowIndex);
            c += span + 1;
        } else {
            ++c;
        }
    }
}

void TLoomStringGrid::SplitAllCells()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (IsMergedCell(c, r))
                SplitCells(c, r);
}
