// Column auto-sizing: a column as wide as its widest content (text, cell
// graphic, the drop-down button and the sort indicator it shows), within the
// grid's width limits; the measures the exports and the painter take (the
// longest text line of a column, the lines of a row, rotated text); running
// numbers; the control sized to its cells.

#include "controls/celltext.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int last = DoFixedCols ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1;
    for (int c = DoFixedCols ? 0 : FixedCols(); c <= last; ++c) {
        AutoSizeCol(c, 0);
        if (Padding != 0)
            SetColWidths(c, ClampToLimits(ColWidths(c) + Padding, MinColWidth, MaxColWidth));
    }
}

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount() || IsUnmappedDisplayCol(ACol, d->FNumHidden))
        return;
    const int rc = RealColIndex(ACol);
    int first = 0, last = RowCount() - 1;
    switch (d->FColumnSize->Rows) {
    case arNormal:
        first = FixedRows();
        last = RowCount() - d->FFixedFooters - 1;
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
        if (d->FControlLook->DropDownAlwaysVisible && HasComboBox(rc, r))
            w += 16;
        if (FilterDropDownAuto && r == 0 && GetColumnFilter(rc))
            w += 12;
        if (IsSortIndicatorRow(ACol, r) && ACol == d->FSortSettings->Column)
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
        // Without multi-line cells only the first line is shown and saved.
        do {
            const QString line = SplitFirstLine(s, MultilineCells);
            longest = std::max(longest, int(line.size()));
        } while (!s.isEmpty());
    }
    return longest;
}

int TLoomStringGrid::MaxLinesInRow(int ARow)
{
    if (ColCount() == 0 || !MultilineCells)
        return 1;
    int most = 1;
    for (int c = 0; c < ColCount(); ++c)
        if (!IsUnmappedDisplayCol(c, d->FNumHidden))
            most = std::max(most, CountTextLines(Cells(RealColIndex(c), ARow), true));
    return most;
}

void TLoomStringGrid::AutoNumberCol(int ACol)
{
    const int last = RowCount() - d->FFixedFooters - 1;
    for (int a = FixedRows() + AutoNumberStart; a <= last; ++a) {
        const int row = AutoNumberDirection == sdDescending ? FixedRows() + RowCount() - d->FFixedFooters - a - 1 : a;
        SetInts(ACol, row, a - FixedRows() + 1 + AutoNumberOffset);
    }
}

void TLoomStringGrid::AutoNumberRow(int ARow)
{
    const int last = ColCount() - d->FFixedRightCols - 1;
    for (int a = FixedCols() + AutoNumberStart; a <= last; ++a) {
        const int col = AutoNumberDirection == sdDescending ? FixedCols() + ColCount() - d->FFixedRightCols - a - 1 : a;
        SetInts(RealColIndex(col), ARow, a - FixedCols() + 1 + AutoNumberOffset);
    }
}

void TLoomStringGrid::SizeToCols()
{
    int w = 0;
    for (int c = 0; c < ColCount(); ++c)
        w += ColWidths(c) + GridLineWidth();
    SetClientWidth(w);
}

void TLoomStringGrid::SizeToRows()
{
    int h = 0;
    for (int r = 0; r < RowCount(); ++r)
        h += RowHeights(r) + GridLineWidth();
    SetClientHeight(h);
}

void TLoomStringGrid::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}

void TLoomStringGrid::RotatedTextBounds(TRect &R, int HAlign, int VAlign, int a, int b, int c, int d, int Angle)
{
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    const int quadrant = Angle <= 90 ? 1 : Angle <= 180 ? 2 : Angle <= 270 ? 3 : 4;
    int left = L, top = T;
    switch (quadrant) {
    case 1:
        left = HAlign == 0 ? L : HAlign == 1 ? Rt - d - c : L + (Rt - L - c - d) / 2;
        top = VAlign == 0 ? T + b : VAlign == 1 ? T + b - (b + T + a - B) / 2 : B - a;
        break;
    case 2:
        left = HAlign == 0 ? L + d : HAlign == 1 ? Rt - c : Rt - (c + Rt - L - d) / 2;
        top = VAlign == 0 ? T + a + b : VAlign == 1 ? T + a + b - (b + T + a - B) / 2 : B;
        break;
    case 3:
        left = HAlign == 0 ? L + c + d : HAlign == 1 ? Rt : Rt - (Rt - L - c - d) / 2;
        top = VAlign == 0 ? T + a : VAlign == 1 ? T + a - (b + T + a - B) / 2 : B - b;
        break;
    default:
        left = HAlign == 0 ? L + c : HAlign == 1 ? Rt - d : L + (c + Rt - L - d) / 2;
        top = VAlign == 0 ? T : VAlign == 1 ? T - (b + T + a - B) / 2 : B - a - b;
        break;
    }
    R.Left = left;
    R.Top = top;
}
