// Selection queries of the string grid: which cells, rows and columns are
// selected in each selection mode, how many, the selected text as a block of
// TAB-separated cells and CR LF-separated rows, and clearing the disjunct
// cells and the modified-row marks.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

void TLoomStringGrid::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    SetSelection(TGridRect(FromCol, FromRow, ToCol, ToRow));
}

bool TLoomStringGrid::IsSelected(int ACol, int ARow)
{
    if (ARow < FixedRows() || ACol < FixedCols())
        return false;
    if (d->FMouseActions->DisjunctCellSelect())
        return CellSelected(ACol, ARow);
    if (d->FMouseActions->DisjunctRowSelect())
        return RowSelect(d->RowSelectIndex(ARow));
    if (d->FMouseActions->DisjunctColSelect())
        return ACol < ColCount() && ColSelect(ACol);
    const TGridRect s = Selection();
    return ACol >= s.Left && ACol <= s.Right && ARow >= s.Top && ARow <= s.Bottom;
}

bool TLoomStringGrid::SelectedCells(int ACol, int ARow)
{
    if (d->FMouseActions->DisjunctCellSelect())
        return CellSelected(ACol, ARow);
    const TGridRect s = Selection();
    return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right) &&
           ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

TGridCoord TLoomStringGrid::SelectedCell(int i) const
{
    return d->FSelState->CellAt(i);
}

int TLoomStringGrid::SelectedCellsCount()
{
    if (d->FMouseActions->DisjunctCellSelect())
        return d->FSelState->CellCount();
    d->FSelState->ClearCells();
    const TGridRect s = Selection();
    if (s.Left == s.Right && s.Top == s.Bottom) {
        d->FSelState->AddCell(Col(), Row());
        return 1;
    }
    for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
        for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
            d->FSelState->AddCell(c, r);
    return d->FSelState->CellCount();
}

int TLoomStringGrid::SelectedRowCount()
{
    if (d->FMouseActions->DisjunctRowSelect())
        return d->FSelState->SelectedRowCount();
    const TGridRect s = Selection();
    const int top = s.Top;
    const int bottom = std::min(s.Bottom, RowCount() - d->FFixedFooters - 1);
    const int distance = bottom - top;
    const TPoint first = CellSpan(RealColIndex(s.Left), top);
    if (first.Y > 0)
        return bottom > top + first.Y ? first.Y + 1 : distance + 1;
    const TPoint last = CellSpan(RealColIndex(s.Left), bottom);
    if (last.Y > 0)
        return distance + 1 + last.Y;
    return distance + 1;
}

int TLoomStringGrid::SelectedColCount()
{
    if (d->FMouseActions->DisjunctColSelect())
        return ColSelectCount();
    const TGridRect s = Selection();
    const int distance = s.Right - s.Left;
    const TPoint first = CellSpan(RealColIndex(s.Left), s.Top);
    if (first.X > 0)
        return s.Left + first.X > s.Right ? first.X + 1 : distance + 1;
    const TPoint last = CellSpan(RealColIndex(s.Right), s.Top);
    if (last.X > 0)
        return distance + 1 + last.X;
    return distance + 1;
}

int TLoomStringGrid::SelectedRow(int i)
{
    if (d->FMouseActions->DisjunctRowSelect())
        return i >= 0 && i < d->FSelState->SelectedRowCount() ? d->FSelState->SelectedRowAt(i) : -1;
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    return i >= 0 && top + i <= bottom ? top + i : -1;
}

QString TLoomStringGrid::SelectedText()
{
    TGridRect s = Selection();
    if ((Options() & goRowSelect) && d->FDragDropSettings->OleEntireRows) {
        s.Left = 0;
        s.Right = ColCount() - 1;
    }
    std::vector<int> rows;
    if (d->FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelect(d->RowSelectIndex(r)))
                rows.push_back(r);
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r)
            rows.push_back(r);
    }
    QString out;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            out += QLatin1String("\r\n");
        for (int c = s.Left; c <= s.Right; ++c) {
            if (c > s.Left)
                out += u'\t';
            if (IsUnmappedDisplayCol(c, d->FNumHidden))
                continue;
            QString text = Cells(RealColIndex(c), rows[i]);
            if (text.contains(QLatin1String("{\\")))
                text = RichCellPlainText(text);
            if (ExcelClipboardFormat && MultilineCells && CountTextLines(text, true) > 1)
                text = QuoteMultilineText(text);
            out += text;
        }
    }
    return out;
}

void TLoomStringGrid::ClearSelectedCells()
{
    SetSelection(TGridRect(FixedCols(), FixedRows(), FixedCols(), FixedRows()));
    d->FSelState->ClearCells();
    Invalidate();
}

void TLoomStringGrid::ClearModifiedRows()
{
    d->FSelState->ClearModified();
    Invalidate();
}
