// Hidden columns and rows: columns stay in the cell store and only leave the
// displayed columns; rows leave the grid for the hidden-row store with their
// cells, properties and heights. The real/displayed index mappings and the
// current and top row accessors.

#include "grid/stringgrid_p.h"
#include "grid/panels/panels_p.h"
#include "grid/order/order_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/input/selection_p.h"
#include "grid/stringgrid_private_p.h"

#include <algorithm>
#include <set>

using namespace lwgrid;

// ===========================================================================
// Columns

void TLoomStringGrid::HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }

void TLoomStringGrid::HideColumns(int FromCol, int ToCol)
{
    d->EndEditFirst();
    const int fixedCols = FixedCols();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MappedCols; ++c) {
        if (!d->FVisibleCol[size_t(c)] || c >= ColCount() + d->FNumHidden)
            continue;
        if (ColCount() <= 1)
            break; // the last displayed column is never hidden
        const int d = DisplColIndex(c);
        this->d->FAllColWidths[size_t(c)] = ColWidths(d);
        for (int k = d; k <= ColCount() - 2; ++k)
            SetColWidths(k, ColWidths(k + 1));
        // Marked before the count changes: ColCount + NumHiddenColumns stays.
        ++this->d->FNumHidden;
        this->d->FVisibleCol[size_t(c)] = false;
        if (Col() == ColCount() - 1)
            SetCol(Col() - 1);
        SetColCount(ColCount() - 1);
    }
    if (FixedCols() < fixedCols && d->FFixedColsHidden < 0)
        d->FFixedColsHidden = fixedCols;
    Invalidate();
    CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }

void TLoomStringGrid::UnHideColumns(int FromCol, int ToCol)
{
    d->EndEditFirst();
    for (int c = std::max(0, FromCol); c <= ToCol && c < MappedCols; ++c) {
        if (d->FVisibleCol[size_t(c)])
            continue;
        --d->FNumHidden;
        d->FVisibleCol[size_t(c)] = true;
        SetColCount(ColCount() + 1);
        for (int d = ColCount() - 1; d >= DisplColIndex(c + 1) && d > 0; --d)
            SetColWidths(d, ColWidths(d - 1));
        SetColWidths(DisplColIndex(c), d->FAllColWidths[size_t(c)]);
    }
    if (d->FFixedColsHidden > FixedCols() && ColCount() > d->FFixedColsHidden) {
        SetFixedCols(d->FFixedColsHidden);
        d->FFixedColsHidden = -1;
    }
    Invalidate();
    CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }

bool TLoomStringGrid::IsHiddenColumn(int ColIndex) const
{
    if (ColIndex < 0 || ColIndex >= MappedCols)
        return false;
    return !d->FVisibleCol[size_t(ColIndex)];
}

bool TLoomStringGrid::IsIgnoredColumn(int ACol) const { return d->FIgnoreColumns->HasValue(ACol); }

int TLoomStringGrid::AllColWidths(int ACol) const
{
    if (IsHiddenColumn(ACol))
        return d->FAllColWidths[size_t(ACol)];
    return ColWidths(MapRealColToDisplay(ACol));
}

// ===========================================================================
// Rows: the mappings

bool TLoomStringGrid::IsHiddenRow(int RowIndex) const
{
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (d->FGridItems->Items(i)->Idx() == RowIndex)
            return true;
    return false;
}

bool TLoomStringGrid::IsHiddenRow(int RowIndex, std::unique_ptr<TIntList> &ListHidden) const
{
    if (!ListHidden) {
        ListHidden = std::make_unique<TIntList>();
        for (int i = 0; i < d->FGridItems->Count(); ++i)
            ListHidden->Add(d->FGridItems->Items(i)->Idx());
    }
    return ListHidden->HasValue(RowIndex);
}

int TLoomStringGrid::DisplRowIndex(int ARow) const
{
    int before = 0;
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (d->FGridItems->Items(i)->Idx() < ARow)
            ++before;
    return ARow - before;
}

int TLoomStringGrid::MapDisplayRowToReal(int ARow) const
{
    if (d->FGridItems->Count() == 0)
        return ARow;
    // Count real rows from 0 upward, skipping the hidden ones: every hidden
    // index at or below the running answer pushes it one further.
    std::set<int> hidden;
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        hidden.insert(d->FGridItems->Items(i)->Idx());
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
    d->EndEditFirst();
    std::vector<int> hidden;
    hidden.reserve(size_t(d->FGridItems->Count()));
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        hidden.push_back(d->FGridItems->Items(i)->Idx());
    std::sort(hidden.begin(), hidden.end());
    std::vector<int> rows;
    for (int r = FromRow; r <= ToRow; ++r)
        if (!std::binary_search(hidden.begin(), hidden.end(), r))
            rows.push_back(r);
    if (rows.empty())
        return;
    // The shown rows of the range stand together on screen.
    const int first = DisplRowIndex(rows.front());
    const int n = std::min(int(rows.size()), RowCount() - first);
    if (n <= 0)
        return;
    std::vector<int> shown(static_cast<size_t>(n));
    std::vector<TStrings *> into(static_cast<size_t>(n));
    int at = 0;
    for (int k = 0; k < n; ++k) {
        const int r = rows[size_t(k)], d = first + k;
        while (at < this->d->FGridItems->Count() && this->d->FGridItems->Items(at)->Idx() < r)
            ++at;
        TGridItem *item = this->d->FGridItems->Insert(at++);
        item->SetIdx(r);
        item->SetHeight(RowHeights(d));
        shown[size_t(k)] = d;
        into[size_t(k)] = item->Items();
    }
    TakeRowList(shown, TotalColCount(), into);
    // The cells moved up already: the heights follow them.
    for (int r = first; r + n < RowCount(); ++r)
        SetRowHeights(r, RowHeights(r + n));
    d->NoteRowsLeaving(n);
    SetRowCount(std::max(1, RowCount() - n));
    CellControlsUpdate(false);
}

void TLoomStringGrid::HideRowsEx(int FromRow, int ToRow)
{
    d->EndEditFirst();
    if (IsHiddenRow(FromRow))
        return;
    const int first = DisplRowIndex(FromRow);
    int n = 0;
    for (int r = FromRow; r <= ToRow && first + n < RowCount(); ++r, ++n) {
        TGridItem *item = d->FGridItems->Add();
        item->SetIdx(r);
        TakeRowCells(first + n, TotalColCount(), item->Items());
    }
    d->NoteRowsLeaving(n);
    RemoveRowsEx(first, n);
}

void TLoomStringGrid::Private::NoteRowsLeaving(int Count)
{
    if (q->RowCount() - Count <= 0)
        FStandInRow = true;
    if (q->RowCount() - Count <= q->FixedRows() && FFixedRowsHidden < 0)
        FFixedRowsHidden = q->FixedRows();
}

void TLoomStringGrid::Private::RowsReturned(int OldCount)
{
    // The stand-in row was the only row shown (no row was added meanwhile)
    // and, as no real row stayed shown, the rows that came back all stand
    // before it.
    if (FStandInRow && OldCount == 1 && q->RowCount() > 1) {
        bool empty = true;
        for (int c = 0; c < q->TotalColCount() && empty; ++c)
            empty = q->Cells(c, q->RowCount() - 1).isEmpty();
        if (empty)
            q->RemoveRowRange(q->RowCount() - 1, 1, false);
    }
    FStandInRow = false;
    if (FFixedRowsHidden > q->FixedRows() && q->RowCount() > FFixedRowsHidden) {
        q->SetFixedRows(FFixedRowsHidden);
        FFixedRowsHidden = -1;
    }
}

void TLoomStringGrid::HideRowList(TIntList *RowList)
{
    d->EndEditFirst();
    // An empty list is a level too, so that removing the last level always
    // undoes the last filter.
    if (!RowList)
        return;
    std::vector<int> rows;
    rows.reserve(size_t(RowList->Count()));
    for (int i = 0; i < RowList->Count(); ++i)
        if (const int d = RowList->Items(i); d >= 0 && d < RowCount())
            rows.push_back(d);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TStrings *> into;
    into.reserve(rows.size());
    for (int d : rows) {
        TGridItem *item = this->d->FGridItems->Add();
        item->SetIdx(d);
        item->SetHeight(RowHeights(d));
        item->SetLevel(this->d->FOrder->FilterLevel());
        into.push_back(item->Items());
    }
    d->FOrder->RaiseFilterLevel();
    if (rows.empty())
        return;
    TakeRowList(rows, TotalColCount(), into);
    // The heights follow the rows that moved up.
    size_t k = 0;
    int to = rows.front();
    for (int from = rows.front(); from < RowCount(); ++from) {
        if (k < rows.size() && rows[k] == from) {
            ++k;
            continue;
        }
        SetRowHeights(to++, RowHeights(from));
    }
    d->NoteRowsLeaving(int(rows.size()));
    SetRowCount(RowCount() - int(rows.size()));
    CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideRow(int RowIndex) { UnHideRows(RowIndex, RowIndex); }

void TLoomStringGrid::UnHideRows(int FromRow, int ToRow)
{
    if (!IsHiddenRow(FromRow))
        return;
    std::vector<int> picked;
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (const int idx = d->FGridItems->Items(i)->Idx(); idx >= FromRow && idx <= ToRow)
            picked.push_back(i);
    d->ShowStoredRows(picked);
}

void TLoomStringGrid::UnHideRowsAll()
{
    std::vector<int> all(static_cast<size_t>(d->FGridItems->Count()));
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        all[size_t(i)] = i;
    d->ShowStoredRows(all);
}

void TLoomStringGrid::Private::ShowStoredRows(std::vector<int> ItemIndexes)
{
    if (ItemIndexes.empty())
        return;
    EndEditFirst();
    // Each record comes back where its real index puts it among the rows
    // that stay hidden, in ascending real order.
    std::vector<int> stay;
    {
        std::vector<bool> going(static_cast<size_t>(FGridItems->Count()), false);
        for (int i : ItemIndexes)
            going[size_t(i)] = true;
        for (int i = 0; i < FGridItems->Count(); ++i)
            if (!going[size_t(i)])
                stay.push_back(FGridItems->Items(i)->Idx());
        std::sort(stay.begin(), stay.end());
    }
    std::stable_sort(ItemIndexes.begin(), ItemIndexes.end(),
                     [&](int a, int b) { return FGridItems->Items(a)->Idx() < FGridItems->Items(b)->Idx(); });
    const int n = int(ItemIndexes.size()), oldCount = q->RowCount();
    std::vector<int> at(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int idx = FGridItems->Items(ItemIndexes[size_t(k)])->Idx();
        const int before = int(std::lower_bound(stay.begin(), stay.end(), idx) - stay.begin());
        at[size_t(k)] = std::min(idx - before, oldCount + k);
    }
    PlaceReturningRows(at, oldCount + n);
    const bool marking = FShowModified->Enabled();
    FShowModified->SetEnabled(false);
    std::vector<int> heights(static_cast<size_t>(n));
    std::vector<TStrings *> from(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        TGridItem *item = FGridItems->Items(ItemIndexes[size_t(k)]);
        heights[size_t(k)] = item->Height() > 0 ? item->Height() : q->DefaultRowHeight();
        from[size_t(k)] = item->Items();
    }
    OpenRowsFor(at, heights);
    q->PutRowList(at, q->TotalColCount(), from);
    RowsReturned(oldCount);
    std::sort(ItemIndexes.begin(), ItemIndexes.end());
    for (int k = n - 1; k >= 0; --k)
        FGridItems->Delete(ItemIndexes[size_t(k)]);
    FShowModified->SetEnabled(marking);
    q->CellControlsUpdate(false);
}

void TLoomStringGrid::UnHideRowList()
{
    if (d->FOrder->FilterLevel() <= 0)
        return;
    d->EndEditFirst();
    const int level = d->FOrder->FilterLevel() - 1;
    std::vector<int> picked;
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (d->FGridItems->Items(i)->Level() == level)
            picked.push_back(i);
    std::stable_sort(picked.begin(), picked.end(),
                     [&](int a, int b) { return d->FGridItems->Items(a)->Idx() < d->FGridItems->Items(b)->Idx(); });
    const int n = int(picked.size());
    if (Row() >= RowCount() + n)
        TBaseGrid::FocusCell(FixedCols(), FixedRows(), true);
    // A level's records hold the displayed indexes the rows had when it
    // began: each goes back there.
    std::vector<int> at(static_cast<size_t>(n));
    std::vector<int> heights(static_cast<size_t>(n));
    std::vector<TStrings *> from(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        TGridItem *item = d->FGridItems->Items(picked[size_t(k)]);
        at[size_t(k)] = item->Idx();
        heights[size_t(k)] = item->Height();
        from[size_t(k)] = item->Items();
    }
    const int oldCount = RowCount();
    d->PlaceReturningRows(at, RowCount() + n);
    d->OpenRowsFor(at, heights);
    PutRowList(at, TotalColCount(), from);
    d->RowsReturned(oldCount);
    // Only this level's records go: rows hidden otherwise (contracted nodes,
    // HideRow) stay hidden.
    for (int i = d->FGridItems->Count() - 1; i >= 0; --i)
        if (d->FGridItems->Items(i)->Level() == level)
            d->FGridItems->Delete(i);
    CellControlsUpdate(false);
}

void TLoomStringGrid::Private::PlaceReturningRows(std::vector<int> &At, int NewCount)
{
    // Distinct, ascending and inside the grown grid, whatever the records
    // say (rows removed while others were away): no record is lost.
    const int n = int(At.size());
    for (int k = 0; k < n; ++k)
        At[size_t(k)] = std::max(At[size_t(k)], k == 0 ? 0 : At[size_t(k - 1)] + 1);
    for (int k = n - 1; k >= 0; --k)
        At[size_t(k)] = std::min(At[size_t(k)], k == n - 1 ? NewCount - 1 : At[size_t(k + 1)] - 1);
}

void TLoomStringGrid::Private::OpenRowsFor(const std::vector<int> &At, const std::vector<int> &Heights)
{
    // Grows the grid by At.size() rows; the heights of the rows that move
    // down follow them and each returning row takes its own height.
    const int n = int(At.size()), oldCount = q->RowCount();
    std::vector<int> old(static_cast<size_t>(oldCount));
    for (int r = 0; r < oldCount; ++r)
        old[size_t(r)] = q->RowHeights(r);
    q->SetRowCount(oldCount + n);
    int src = oldCount - 1, k = n - 1;
    for (int dst = q->RowCount() - 1; dst >= 0 && k >= 0; --dst) {
        if (At[size_t(k)] == dst)
            q->SetRowHeights(dst, Heights[size_t(k--)]);
        else
            q->SetRowHeights(dst, old[size_t(src--)]);
    }
}

// ===========================================================================
// The current and top row

void TLoomStringGrid::SetRow(int Value)
{
    if (Col() < 0 || Col() > ColCount() - 1)
        TBaseGrid::FocusCell(FixedCols(), Value, true);
    TBaseGrid::SetRow(Value);
    d->FSelState->ReportRow(this, Row());
    if (d->FMouseActions->DisjunctRowSelect()) {
        const TGridRect s = Selection();
        for (int r = s.Top; r <= s.Bottom; ++r)
            SetRowSelect(r, true);
    }
    // Two grids may follow each other: the one already on the row ends it.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid());
        sync && d->FSyncGrid->SelectionRow && sync->Row() != Value)
        sync->SetRow(Value);
}

void TLoomStringGrid::SetTopRow(int Value)
{
    if (Value >= FixedRows() && Value <= RowCount() - 1)
        TBaseGrid::SetTopRow(Value);
}

// ===========================================================================
// Dimensions

void TLoomStringGrid::SetRowCount(int Value)
{
    const int oldCount = RowCount();
    TBaseGrid::SetRowCount(Value);
    if (FixedRowAlways && d->FMinFixedRows > TBaseGrid::FixedRows() && d->FMinFixedRows < RowCount())
        TBaseGrid::SetFixedRows(d->FMinFixedRows);
    d->FMaxRowCount = std::max(d->FMaxRowCount, RowCount());
    d->FLastRowCount = Value;
    if (d->FPanels->FooterPanel())
        d->FPanels->FooterPanel()->Invalidate();
    // The floating footer's row stays the last row.
    if (d->FFloatingFooter->Visible() && oldCount != RowCount() && oldCount > 0 && RowCount() > 0) {
        const int cols = TotalColCount();
        for (int c = 0; c < cols; ++c)
            SetCells(c, RowCount() - 1, Cells(c, oldCount - 1));
        for (int c = 0; c < cols; ++c)
            if (oldCount - 1 != RowCount() - 1)
                SetGridCell(c, oldCount - 1, QString());
    }
}

void TLoomStringGrid::SetColCount(int Value)
{
    TBaseGrid::SetColCount(Value);
    if (FixedColAlways && d->FMinFixedCols > TBaseGrid::FixedCols() && d->FMinFixedCols < ColCount())
        TBaseGrid::SetFixedCols(d->FMinFixedCols);
    d->FMaxColCount = std::max(d->FMaxColCount, ColCount());
    if (d->FPanels->FooterPanel())
        d->FPanels->FooterPanel()->Invalidate();
}

int TLoomStringGrid::FixedRows() const
{
    const int v = TBaseGrid::FixedRows();
    return v == 0 && FixedRowAlways ? 1 : v;
}

void TLoomStringGrid::SetFixedRows(int Value)
{
    if (FixedRowAlways && Value >= RowCount())
        Value = RowCount() - 1;
    TBaseGrid::SetFixedRows(std::max(0, Value));
    if (!(ComponentState() & csLoading))
        d->FMinFixedRows = Value;
}

int TLoomStringGrid::FixedCols() const
{
    const int v = TBaseGrid::FixedCols();
    return v == 0 && FixedColAlways ? 1 : v;
}

void TLoomStringGrid::SetFixedCols(int Value)
{
    if (FixedColAlways && Value >= ColCount())
        Value = ColCount() - 1;
    TBaseGrid::SetFixedCols(std::max(0, Value));
    if (!(ComponentState() & csLoading))
        d->FMinFixedCols = Value;
}

void TLoomStringGrid::SetCol(int Value)
{
    TBaseGrid::SetCol(Value);
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid());
        sync && d->FSyncGrid->SelectionColumn && sync->Col() != Value)
        sync->SetCol(Value);
}

void TLoomStringGrid::SetFixedColWidth(int Value)
{
    if ((ComponentState() & csLoading) || Value == DefaultColWidth())
        return;
    for (int c = 0; c < FixedCols(); ++c)
        SetColWidths(c, Value);
}

void TLoomStringGrid::SetDefaultRowHeight(int Value)
{
    TBaseGrid::SetDefaultRowHeight(Value);
    if (ComponentState() & csDesigning)
        d->FFixedRowHeight = Value;
    if (d->FPanels->FooterPanel() && d->FFloatingFooter->Visible())
        d->FPanels->FooterPanel()->SetHeight(Value);
}

int TLoomStringGrid::FirstNormalCol() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

int TLoomStringGrid::LastNormalCol()
{
    int visibleRight = 0;
    for (int c = ColCount() - d->FFixedRightCols; c < ColCount(); ++c)
        if (c >= 0 && ColWidths(c) > 0)
            ++visibleRight;
    return ColCount() - 1 - visibleRight;
}

void TLoomStringGrid::AddRow()
{
    SetRowCount(RowCount() + 1);
}

bool TLoomStringGrid::CanAddRow()
{
    bool can = true;
    Fire(OnCanAddRow, this, can);
    return can;
}

// ===========================================================================
// Moves of the current cell

void TLoomStringGrid::GotoCell(int ACol, int ARow)
{
    SetRow(ARow);
    SetCol(ACol);
}

void TLoomStringGrid::EditCell(int ACol, int ARow)
{
    if (CanFocus())
        SetFocus();
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

void TLoomStringGrid::MoveToCell(int ACol, int ARow) { TBaseGrid::FocusCell(ACol, ARow, true); }

void TLoomStringGrid::AdvanceToNextCell(int ACol, int ARow, bool ShowEditor, bool Repeat, bool Forward, bool AutoEdit,
                                        bool Force)
{
    (void)Repeat;
    if (!d->FNavigation->AdvanceOnEnter && !Force)
        return;
    if (d->FMouseActions->RangeSelectAndEdit)
        SetOptions(Options() | goEditing);
    const int startCol = ACol, startRow = ARow;
    d->EditForAdvance();
    const TAdvanceDirection dir = d->FNavigation->AdvanceDirection();
    const int first = FirstNormalCol(), last = LastNormalCol();
    const int top = FirstNormalRow(), bottom = LastNormalRow();
    if (last < first || bottom < top)
        return;
    // An open editor ends before the move: the next cell opens its own.
    if (EditMode())
        HideInplaceEdit();

    // One step from (c, r); false when the advance ends without a target.
    auto step = [&](int &c, int &r) -> bool {
        const int span = std::max(0, CellSpan(RealColIndex(std::clamp(c, 0, ColCount() - 1)), r).X);
        if (!Forward) {
            if (dir == adLeftRight) {
                if (c > first) {
                    --c;
                } else {
                    c = last;
                    r = r > top ? r - 1 : bottom;
                }
            } else if (dir == adTopBottom) {
                if (r > top) {
                    --r;
                } else {
                    r = bottom;
                    c = c > first ? c - 1 : last;
                }
            }
            return true;
        }
        switch (dir) {
        case adLeftRight:
        case adLeftRightInRow:
            if (c + span < last) {
                c += span + 1;
            } else if (dir == adLeftRightInRow) {
                if (d->FNavigation->AdvanceOnEnterLoop)
                    c = first;
            } else if (r < bottom) {
                ++r;
                c = first;
            } else if (d->FNavigation->AdvanceInsert()) {
                c = first;
                if (CanAddRow()) {
                    AddRow();
                    ++r;
                    Fire(OnAutoAddRow, this, LastNormalRow());
                    bool any = false;
                    for (int k = first; k <= LastNormalCol() && !any; ++k)
                        any = IsEditable(RealColIndex(k), r);
                    if (!any) {
                        SetRow(r);
                        return false;
                    }
                }
            } else if (d->FNavigation->AdvanceOnEnterLoop) {
                r = top;
                c = first;
            }
            break;
        case adTopBottom:
        case adTopBottomInCol:
            if (r < bottom) {
                ++r;
            } else if (dir == adTopBottomInCol) {
                r = top;
            } else if (c < ColCount() - d->FFixedRightCols - 1) {
                r = top;
                c += span + 1;
                if (c >= ColCount())
                    c = first;
            } else if (d->FNavigation->AdvanceInsert()) {
                SetColCount(ColCount() + 1);
                c += span + 1;
                r = top;
                Fire(OnAutoInsertCol, this, ColCount() - d->FFixedRightCols - 1);
            } else {
                r = top;
                c = first;
                Invalidate();
            }
            break;
        }
        return true;
    };

    // Read-only cells are stepped over, for at most one pass over the normal
    // cells: a grid without an editable cell ends the walk where it began.
    const long cells = long(last - first + 1) * long(bottom - top + 1);
    int c = ACol, r = ARow;
    bool moved = false;
    for (long n = 0; n <= cells; ++n) {
        const int pc = c, pr = r;
        if (!step(c, r))
            return;
        if (c == pc && r == pr)
            break; // nowhere further to go
        bool canEdit = true;
        CanEditCellEx(RealColIndex(c), r, canEdit);
        if (!canEdit && d->FNavigation->AdvanceSkipReadOnlyCells)
            continue;
        int newCol = c, newRow = r;
        bool allow = true;
        if (canEdit) {
            Fire(OnAutoAdvance, this, startRow, startCol, newRow, newCol, allow);
            if (allow)
                Fire(OnCellChanging, this, startRow, startCol, newRow, newCol, allow);
        }
        d->MoveCellQuietly([&] {
            if (allow) {
                SetCol(newCol);
                SetRow(newRow);
            } else {
                TBaseGrid::FocusCell(startCol, startRow, true);
            }
        });
        moved = allow;
        break;
    }
    if (!moved)
        return;

    if (ShowEditor && ((AutoEdit && d->FNavigation->AdvanceAutoEdit) || HasControlGraphic(RealCol(), Row()))) {
        if (!IsEditable(RealCol(), Row()))
            return;
        ShowInplaceEdit();
    }
    if (d->FMouseActions->DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(Row(), true);
    }
}

void TLoomStringGrid::KeyPress(TKeyChar &Key)
{
    if (Key == 27) {
        if ((Options() & goEditing) && EditMode())
            RestoreCellText();
        if (OnKeyPress)
            OnKeyPress(this, Key);
        return;
    }
    if (Key == u'\r' && !d->FNavigation->AdvanceOnEnter && !IsEditable(RealCol(), Row())) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    if (Key == u'\r' && (!Focused() || HasControlGraphic(RealCol(), Row()))) {
        const int fromCol = Col(), fromRow = Row();
        AdvanceToNextCell(Col(), Row(), EditMode(), false, true);
        // The editor the advance opened on the next cell stays open.
        if (!d->FNavigation->AdvanceAutoEdit || Col() != fromCol || Row() != fromRow) {
            if (OnKeyPress)
                OnKeyPress(this, Key);
            Key = 0;
            return;
        }
        if (HasControlGraphic(RealCol(), Row())) {
            if (OnKeyPress)
                OnKeyPress(this, Key);
            if (d->FNavigation->AdvanceOnEnter)
                ShowInplaceEdit();
            Key = 0;
            return;
        }
    }
    // Incremental lookup in the search column.
    if (!(Options() & goEditing) && d->FNavigation->AutoGotoWhenSorted() && Key != u'\r' && Key != 0) {
        if (d->FNavigation->AutoGotoIncremental) {
            d->FPanels->ResetSearchTics();
            if (Key == 8)
                d->FLookupKey.chop(1);
            else
                d->FLookupKey += QChar(char16_t(Key));
        } else {
            d->FLookupKey = QChar(char16_t(Key));
        }
        const QString key = d->FLookupKey.toUpper();
        int found = -1;
        if (RowCount() >= 2 && !key.isEmpty())
            for (int r = FixedRows(); r < RowCount() && found < 0; ++r)
                if (Cells(FixedCols(), r).left(key.size()).toUpper() == key)
                    found = r;
        if (found >= 0)
            SetRow(found);
        else
            d->FLookupKey.clear();
    }
    TBaseGrid::KeyPress(Key);
}

// ===========================================================================
// Repainting and cell exchange

void TLoomStringGrid::RepaintRect(const TRect &R)
{
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0)
        return;
    const TRect a = CellRect(R.Left, R.Top);
    const TRect b = CellRect(std::min(VisibleColCount() + FixedCols(), R.Right), R.Bottom);
    if (a.IsEmpty() || b.IsEmpty()) {
        Invalidate();
        return;
    }
    const TRect u(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                  std::max(a.Bottom, b.Bottom));
    TWinControl::InvalidateRect(&u);
}

void TLoomStringGrid::RepaintCol(int ACol)
{
    for (int r = TopRow(); r <= TopRow() + VisibleRowCount() && r < RowCount(); ++r)
        InvalidateCell(ACol, r);
}

void TLoomStringGrid::SwapCells(const TPoint &FromCell, const TPoint &ToCell)
{
    const QString t = GridCells(FromCell.X, FromCell.Y);
    TObject *o = GridObjects(FromCell.X, FromCell.Y);
    SetGridCells(FromCell.X, FromCell.Y, GridCells(ToCell.X, ToCell.Y));
    SetGridObjects(FromCell.X, FromCell.Y, GridObjects(ToCell.X, ToCell.Y));
    SetGridCells(ToCell.X, ToCell.Y, t);
    SetGridObjects(ToCell.X, ToCell.Y, o);
}

// ARow is a real row: rows hidden above it (HideRows, a collapsed node) keep
// their places, and the row operations keep the hidden-row store in step.
void TLoomStringGrid::InsertRowAt(int ARow) { InsertRows(DisplRowIndex(ARow), 1); }

void TLoomStringGrid::DeleteRowAt(int ARow)
{
    const int shown = DisplRowIndex(ARow);
    if (RowCount() - FixedRows() - d->FFixedFooters <= 1 && !FixedRowAlways) {
        for (int c = 0; c < TotalColCount(); ++c)
            ClearCellAndObject(c, shown);
    } else {
        RemoveRows(shown, 1);
    }
    Fire(OnAutoDeleteRow, this, ARow);
}

void TLoomStringGrid::FixedEdit(int ACol, int ARow, TGridFixedCellEditor &AEditor, TStrings *Values)
{
    Fire(OnFixedEdit, this, ACol, ARow, AEditor, Values);
}

bool TLoomStringGrid::LastRowAboveSearchPanel()
{
    if (!d->FSearchFooter->Visible())
        return false;
    return TopRow() + VisibleRowCount() >= RowCount() - 1 &&
           CellRect(LeftCol(), RowCount() - 1).Bottom < ClientRect().Bottom - d->FPanels->SearchPanel()->Height() + 2;
}

void TLoomStringGrid::ScrollAboveSearchPanel()
{
    if (!d->FSearchFooter->Visible() || ClientRect().Height() <= d->FPanels->SearchPanel()->Height() + DefaultRowHeight())
        return;
    while (!LastRowAboveSearchPanel() && Row() <= RowCount() - 1 && TopRow() < RowCount() - 1) {
        const int before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == before)
            break;
    }
}
