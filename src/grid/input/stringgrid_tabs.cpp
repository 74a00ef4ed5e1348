// The Tab walk: one move of the current cell for Tab (forward) or Shift+Tab
// (backward), from the grid or from an editor. It passes over cells the user
// may not enter, lands on the base cell of a merged block, wraps from row to
// row and from the end of the grid to its start, may append a row or hand the
// focus on to the next control, and opens the editor on the cell it reached
// by a simulated click. The column queries here also serve Home, End and
// select-all.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "grid/input/pointer_p.h"

using namespace lwgrid;

// ===========================================================================
// Column queries

bool TLoomStringGrid::CanTabToCell(int ACol, int ARow)
{
    bool can = (Options() & goEditing) ? IsEditable(RealColIndex(ACol), ARow) : !IsFixed(RealColIndex(ACol), ARow);
    Fire(OnSelectCell, this, ACol, ARow, can);
    return can;
}

int TLoomStringGrid::FirstTabColumn(int ARow)
{
    for (int c = 0; c < ColCount(); ++c)
        if (!IsUnmappedDisplayCol(c, d->FNumHidden) && CanTabToCell(c, ARow))
            return c;
    return -1;
}

int TLoomStringGrid::LastTabColumn(int ARow)
{
    for (int c = ColCount() - 1; c >= 0; --c)
        if (!IsUnmappedDisplayCol(c, d->FNumHidden) && CanTabToCell(c, ARow))
            return c;
    return -1;
}

int TLoomStringGrid::FirstNavigableColumn() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

int TLoomStringGrid::VisibleFixedRightCols()
{
    if (d->FNumHidden == 0)
        return d->FFixedRightCols;
    const int total = ColCount() + d->FNumHidden;
    int n = 0;
    for (int c = total - d->FFixedRightCols; c < total; ++c)
        if (c >= 0 && !IsHiddenColumn(c))
            ++n;
    return n;
}

void TLoomStringGrid::GotoFirstRow() { SetRow(FixedRows()); }

// ===========================================================================
// The walk

bool TLoomStringGrid::HandleTabKey(bool Backward)
{
    bool done = true;
    if (OnKeyDown) {
        WORD key = VK_TAB;
        OnKeyDown(this, key, Backward ? TShiftState(ssShift) : TShiftState(0));
        if (key != VK_TAB)
            return done;
    }
    if (Col() == d->FLastTabCol && Row() == d->FLastTabRow)
        return done; // a move from this cell is running
    d->FLastTabCol = Col();
    d->FLastTabRow = Row();
    const int startCol = Col(), startRow = Row();

    const int F = FirstNavigableColumn();
    const int V = VisibleFixedRightCols();
    const int L = ColCount() - V - 1;
    auto D = [&] { return RowCount() - d->FFixedFooters - 1; };
    auto select = [&](int c, int r) { TBaseGrid::FocusCell(c, r, true); };
    auto toBase = [&] {
        if (!IsBaseCell(RealCol(), Row())) {
            const TPoint b = BaseCell(RealCol(), Row());
            select(DisplColIndex(b.X), b.Y);
        }
    };
    auto handOver = [&] {
        if (Parent() && Parent()->HandleAllocated() && d->FNavigation->TabToNextAtEnd) {
            PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
            done = false;
        }
    };
    auto forceCol = [&](int c) {
        d->FForceSel = true;
        SetCol(c);
        d->FForceSel = false;
    };

    // Whether any cell of the grid may be entered at all (asked once, only
    // when a step finds none where it looked).
    int enterable = -1;
    bool abort = false;
    auto anyEnterable = [&] {
        if (enterable < 0) {
            enterable = 0;
            for (int r = FixedRows(); r < RowCount() && !enterable; ++r)
                enterable = FirstTabColumn(r) >= 0;
        }
        return enterable == 1;
    };

    // One step; true when the step asks for another one in the same
    // direction (a covered cell of a merged block reached).
    auto step = [&]() -> bool {
        const TPoint span = CellSpan(RealCol(), Row());
        const int sx = std::max(0, span.X), sy = std::max(0, span.Y);
        const bool alongRow = d->FNavigation->TabAdvanceDirection == adLeftRight;
        if (Backward) {
            if (!alongRow) {
                if (Row() > FixedRows()) {
                    SetRow(Row() - 1);
                } else {
                    SetRow(D());
                    SetCol(Col() > F ? Col() - 1 : L);
                }
            } else if (Col() > F) {
                int b = 1;
                while (Col() - b >= F && !(CanTabToCell(Col() - b, Row()) && IsBaseCell(RealColIndex(Col() - b), Row())))
                    ++b;
                if (Col() - b >= F) {
                    SetCol(Col() - b);
                } else if (Row() > FixedRows()) {
                    if (const int c = LastTabColumn(Row() - 1); c >= 0)
                        select(c, Row() - 1);
                } else if (const int c = LastTabColumn(D()); c >= 0) {
                    select(c, D()); // the move scrolls it into view
                }
                toBase();
            } else {
                int b = 1;
                while (ColCount() - V - b >= FixedCols() && !CanTabToCell(ColCount() - V - b, Row()))
                    ++b;
                SetCol(std::max(F, ColCount() - V - b));
                SetRow(Row() > FixedRows() ? Row() - 1 : D());
            }
            return false;
        }
        if (!alongRow) {
            if (Row() + sy + 1 < RowCount() - d->FFixedFooters) {
                SetRow(Row() + sy + 1);
            } else {
                GotoFirstRow();
                if (Col() < L) {
                    SetCol(Col() + 1);
                } else {
                    SetCol(F);
                    handOver();
                }
            }
            return false;
        }
        if (Col() + sx + 1 < ColCount() - V) {
            int c = 1;
            while (Col() + sx + c < ColCount() - V && !CanTabToCell(Col() + sx + c, Row()))
                ++c;
            if (Col() + sx + c == ColCount() - V) {
                // Nothing enterable left in the row: to the next row.
                if (!anyEnterable()) {
                    abort = true;
                    return false;
                }
                d->FForceSel = true;
                if (Row() < D()) {
                    const int n = FirstTabColumn(Row() + 1);
                    bool allow = true;
                    Fire(OnRowChanging, this, Row(), Row() + 1, allow);
                    Fire(OnCellChanging, this, Row(), Col(), Row() + 1, n, allow);
                    Fire(OnColChanging, this, Col(), n, allow);
                    if (allow) {
                        SetCol(n < 0 ? FixedCols() : n);
                        SetRow(Row() + 1);
                    }
                } else {
                    if (const int n = FirstTabColumn(FixedRows()); n >= 0)
                        select(n, FixedRows());
                    handOver();
                }
                d->FForceSel = false;
                return false;
            }
            SetCol(Col() + sx + c);
            return !IsBaseCell(RealCol(), Row());
        }
        // At or past the last navigable column.
        if (Row() < D()) {
            int found = -1;
            for (int c = F; c < ColCount() && found < 0; ++c)
                if (IsBaseCell(RealColIndex(c), Row() + 1) && CanTabToCell(c, Row() + 1))
                    found = c;
            if (found >= 0) {
                forceCol(found);
                SetRow(Row() + 1);
                return false;
            }
            for (int r = Row() + 2; r < RowCount(); ++r)
                if (const int c = FirstTabColumn(r); c >= 0) {
                    SetRow(r);
                    SetCol(c);
                    return false;
                }
            if (!anyEnterable()) {
                abort = true;
                return false;
            }
            select(ColCount() - 1, RowCount() - 1);
            return true;
        }
        if (!anyEnterable()) {
            abort = true;
            return false;
        }
        if (d->FNavigation->TabToNextAtEnd || !d->FNavigation->AdvanceInsert() || !CanAddRow()) {
            GotoFirstRow();
        } else {
            if (d->FFloatingFooter->Visible()) {
                InsertRowRange(RowCount() - 1, 1, false);
                SetRow(RowCount() - 2);
            } else {
                SetRowCount(RowCount() + 1);
                SetRow(RowCount() - 1);
            }
            Fire(OnAutoAddRow, this, RowCount() - d->FFixedFooters - 1);
        }
        // A row without an enterable column keeps the column it has.
        if (const int c = FirstTabColumn(Row()); c >= 0)
            SetCol(c);
        handOver();
        return false;
    };

    // Cells the walk may not stop on are passed over, for one pass over the
    // grid at most: a grid with no cell to enter leaves the cursor where it
    // was.
    const long cells = long(ColCount()) * long(RowCount()) + 1;
    bool again = true, found = true;
    for (long n = 0; again && done; ++n) {
        if (n >= cells) {
            select(startCol, startRow);
            found = false;
            break;
        }
        again = step();
        if (abort) {
            found = false;
            break;
        }
        if (!again && (Options() & goEditing) && !IsEditable(RealCol(), Row()))
            again = true;
    }
    if (found && d->FNavigation->AdvanceAutoEdit && !HasControlGraphic(RealCol(), Row()))
        SimulateCellClick(Col(), Row());

    d->FLastTabCol = -1;
    d->FLastTabRow = -1;
    if (d->FNavigation->AlwaysEdit && CanFocus())
        SetFocus();
    return done;
}

// ===========================================================================
// The simulated click

void TLoomStringGrid::SimulateCellClick(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    if (r.IsEmpty())
        return;
    const TPoint p(r.Left + 2, r.Top + 2);
    d->FForceSel = true;
    TMouseEvent down = OnMouseDown, up = OnMouseUp;
    OnMouseDown = nullptr;
    OnMouseUp = nullptr;
    try {
        d->FPointer->WithStandardMouse([&] {
            TBaseGrid::MouseDown(mbLeft, 0, p.X, p.Y);
            TBaseGrid::MouseUp(mbLeft, 0, p.X, p.Y);
        });
    } catch (...) {
        OnMouseDown = std::move(down);
        OnMouseUp = std::move(up);
        d->FForceSel = false;
        throw;
    }
    OnMouseDown = std::move(down);
    OnMouseUp = std::move(up);
    d->FForceSel = false;
}
