// Hidden columns and rows: columns stay in the cell store and only leave the
// displayed columns; rows leave the grid for the hidden-row store with their
// cells, properties and heights. The real/displayed index mappings and the
// current and top row accessors.

#include "grid/stringgrid_p.h"

#include <set>

using namespace lwgrid;

// ===========================================================================
// Columns

void TLoomStringGrid::HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }

void TLoomStringGrid::HideColumns(int FromCol, int ToCol)
{
    HideInplaceEdit();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MappedCols; ++c) {
        if (!FVisibleCol[size_t(c)] || c >= ColCount() + FNumHidden)
            continue;
        if (ColCount() <= 1)
            break; // the last displayed column is never hidden
        const int d = DisplColIndex(c);
        FAllColWidths[size_t(c)] = ColWidths(d);
        for (int k = d; k <= ColCount() - 2; ++k)
            SetColWidths(k, ColWidths(k + 1));
        // Marked before the count changes: ColCount + NumHiddenColumns stays.
        ++FNumHidden;
        FVisibleCol[size_t(c)] = false;
        if (Col() == ColCount() - 1)
            SetCol(Col() - 1);
        SetColCount(ColCount() - 1);
    }
    Invalidate();
}

void TLoomStringGrid::UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }

void TLoomStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    HideInplaceEdit();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MappedCols; ++c) {
        if (FVisibleCol[size_t(c)])
            continue;
        --FNumHidden;
        FVisibleCol[size_t(c)] = true;
        SetColCount(ColCount() + 1);
        for (int d = ColCount() - 1; d >= DisplColIndex(c + 1) && d > 0; --d)
            SetColWidths(d, ColWidths(d - 1));
        SetColWidths(DisplColIndex(c), FAllColWidths[size_t(c)]);
    }
    Invalidate();
}

void TLoomStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }

bool TLoomStringGrid::IsHiddenColumn(int ColIndex) const
{
    if (ColIndex < 0 || ColIndex >= MappedCols)
        return false;
    return !FVisibleCol[size_t(ColIndex)];
}

bool TLoomStringGrid::IsIgnoredColumn(int ACol) const { return FIgnoreColumns->HasValue(ACol); }

int TLoomStringGrid::AllColWidths(int ACol) const
{
    if (IsHiddenColumn(ACol))
        return FAllColWidths[size_t(ACol)];
    return ColWidths(MapRealColToDisplay(ACol));
}

// ===========================================================================
// Rows: the mappings

bool TLoomStringGrid::IsHiddenRow(int RowIndex) const
{
    for (int i = 0; i < FGridItems->Count(); ++i)
        if (FGridItems->Items(i)->Idx() == RowIndex)
            return true;
    return false;
}

bool TLoomStringGrid::IsHiddenRow(int RowIndex, std::unique_ptr<TIntList> &ListHidden) const
{
    if (!ListHidden) {
        ListHidden = std::make_unique<TIntList>();
        for (int i = 0; i < FGridItems->Count(); ++i)
            ListHidden->Add(FGridItems->Items(i)->Idx());
    }
    return ListHidden->HasValue(RowIndex);
}

int TLoomStringGrid::DisplRowIndex(int ARow) const
{
    int before = 0;
    for (int i = 0; i < FGridItems->Count(); ++i)
        if (FGridItems->Items(i)->Idx() < ARow)
            ++before;
    return ARow - before;
}

int TLoomStringGrid::MapDisplayRowToReal(int ARow) const
{
    if (FGridItems->Count() == 0)
        return ARow;
    // Count real rows from 0 upward, skipping the hidden ones: every hidden
    // index at or below the running answer pushes it one further.
    std::set<int> hidden;
    for (int i = 0; i < FGridItems->Count(); ++i)
        hidden.insert(FGridItems->Items(i)->Idx());
    int real = ARow;
    for (int h : hidden) {
        if (h <= real)
            ++real;
        else
            break;
    }
    return real;
}

// ===========================================================================
// Rows: hiding and showing

void TLoomStringGrid::HideRow(int RowIndex) { HideRows(RowIndex, RowIndex); }

void TLoomStringGrid::HideRows(int FromRow, int ToRow)
{
    std::vector<int> rows;
    for (int r = FromRow; r <= ToRow; ++r)
        if (!IsHiddenRow(r))
            rows.push_back(r);
    if (rows.empty())
        return;
    // The shown rows of the range stand together on screen.
    const int first = DisplRowIndex(rows.front());
    int n = 0;
    for (int r : rows) {
        const int d = first + n;
        if (d >= RowCount())
            break;
        int at = 0;
        while (at < FGridItems->Count() && FGridItems->Items(at)->Idx() < r)
            ++at;
        TGridItem *item = FGridItems->Insert(at);
        item->SetIdx(r);
        item->SetHeight(RowHeights(d));
        TakeRowCells(d, TotalColCount(), item->Items());
        ++n;
    }
    RemoveRowRange(first, n, false);
    CellControlsUpdate(false);
}

void TLoomStringGrid::HideRowsEx(int FromRow, int ToRow)
{
    if (IsHiddenRow(FromRow))
        return;
    const int first = DisplRowIndex(FromRow);
    int n = 0;
    for (int r = FromRow; r <= ToRow && first + n < RowCount(); ++r, ++n) {
        TGridItem *item = FGridItems->Add();
        item->SetIdx(r);
        TakeRowCells(first + n, TotalColCount(), item->Items());
    }
    RemoveRowsEx(first, n);
}

void TLoomStringGrid::HideRowList(TIntList *RowList)
{
    if (!RowList || RowList->Count() == 0)
        return;
    std::vector<int> heights(static_cast<size_t>(RowCount()));
    for (int r = 0; r < RowCount(); ++r)
        heights[size_t(r)] = RowHeights(r);
    std::set<int> listed;
    for (int i = 0; i < RowList->Count(); ++i) {
        const int d = RowList->Items(i);
        if (d < 0 || d >= RowCount() || !listed.insert(d).second)
            continue;
        TGridItem *item = FGridItems->Add();
        item->SetIdx(d);
        item->SetHeight(heights[size_t(d)]);
        item->SetLevel(FFilterLevel);
        TakeRowCells(d, TotalColCount(), item->Items());
    }
    ++FFilterLevel;
    // Compact: every unlisted row moves up over the listed ones, in order.
    int to = 0;
    for (int from = 0; from < RowCount(); ++from) {
        if (listed.count(from))
            continue;
        if (to != from) {
            MoveRowCells(from, to, TotalColCount());
            SetRowHeights(to, heights[size_t(from)]);
        }
        ++to;
    }
    for (int r = to; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            ClearCellAndObject(c, r);
    SetRowCount(RowCount() - int(listed.size()));
    CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideRow(int RowIndex) { UnHideRows(RowIndex, RowIndex); }

void TLoomStringGrid::UnHideRows(int FromRow, int ToRow)
{
    if (!IsHiddenRow(FromRow))
        return;
    const bool marking = FShowModified->Enabled();
    FShowModified->SetEnabled(false);
    // The range's records in ascending real order, each back at the displayed
    // place its real index gives.
    for (;;) {
        int best = -1;
        for (int i = 0; i < FGridItems->Count(); ++i) {
            const int idx = FGridItems->Items(i)->Idx();
            if (idx >= FromRow && idx <= ToRow && (best < 0 || idx < FGridItems->Items(best)->Idx()))
                best = i;
        }
        if (best < 0)
            break;
        TGridItem *item = FGridItems->Items(best);
        const int d = std::min(DisplRowIndex(item->Idx()), RowCount());
        InsertRowRange(d, 1, false);
        PutRowCells(d, item->Items());
        if (item->Height() > 0)
            SetRowHeights(d, item->Height());
        FGridItems->Delete(best);
    }
    FShowModified->SetEnabled(marking);
    CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideRowsAll()
{
    while (FGridItems->Count() > 0) {
        // The run of records whose indexes follow each other from the first.
        const int from = FGridItems->Items(0)->Idx();
        int to = from;
        for (int i = 1; i < FGridItems->Count() && FGridItems->Items(i)->Idx() == to + 1; ++i)
            ++to;
        const int before = FGridItems->Count();
        UnHideRows(from, to);
        if (FGridItems->Count() == before)
            FGridItems->Delete(0); // a record that cannot come back ends the walk's loop
    }
}

void TLoomStringGrid::UnHideRowList()
{
    if (FFilterLevel <= 0)
        return;
    const int level = FFilterLevel - 1;
    std::vector<TGridItem *> records;
    for (int i = 0; i < FGridItems->Count(); ++i)
        if (FGridItems->Items(i)->Level() == level)
            records.push_back(FGridItems->Items(i));
    const int n = int(records.size());
    if (Row() >= RowCount() + n)
        TBaseGrid::FocusCell(FixedCols(), FixedRows(), true);
    const int oldCount = RowCount();
    std::vector<int> heights(static_cast<size_t>(oldCount));
    for (int r = 0; r < oldCount; ++r)
        heights[size_t(r)] = RowHeights(r);
    SetRowCount(oldCount + n);
    // Merge from the bottom: a destination row equal to the next record's
    // index takes that record, any other the next shown row.
    int src = oldCount - 1;
    int rec = n - 1;
    for (int dst = RowCount() - 1; dst >= 0; --dst) {
        if (rec >= 0 && records[size_t(rec)]->Idx() == dst) {
            PutRowCells(dst, records[size_t(rec)]->Items());
            SetRowHeights(dst, records[size_t(rec)]->Height());
            --rec;
        } else if (src >= 0) {
            if (src != dst) {
                MoveRowCells(src, dst, TotalColCount());
                SetRowHeights(dst, heights[size_t(src)]);
            }
            --src;
        }
    }
    if (FFilterLevel < 2) {
        FGridItems->Clear();
    } else {
        for (int i = FGridItems->Count() - 1; i >= 0; --i)
            if (FGridItems->Items(i)->Level() == level)
                FGridItems->Delete(i);
    }
    CellControlsUpdate(false);
}

// ===========================================================================
// The current and top row

void TLoomStringGrid::SetRow(int Value)
{
    if (Col() < 0 || Col() > ColCount() - 1)
        TBaseGrid::FocusCell(FixedCols(), Value, true);
    TBaseGrid::SetRow(Value);
    if (Row() != FLastReportedRow && OnRowUpdate) {
        OnRowUpdate(this, FLastReportedRow, Row());
        FLastReportedRow = Row();
    }
    if (FMouseActions->DisjunctRowSelect()) {
        const TGridRect s = Selection();
        for (int r = s.Top; r <= s.Bottom; ++r)
            SetRowSelect(r, true);
    }
    // Two grids may follow each other: the one already on the row ends it.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid());
        sync && FSyncGrid->SelectionRow && sync->Row() != Value)
        sync->SetRow(Value);
}

void TLoomStringGrid::SetTopRow(int Value)
{
    if (Value >= FixedRows() && Value <= RowCount() - 1)
        TBaseGrid::SetTopRow(Value);
}
