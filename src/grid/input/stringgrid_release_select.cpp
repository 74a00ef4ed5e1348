// The disjunct row, column and cell selections by mouse: the release adds the
// rows and columns the selection covers; a Ctrl press (or any press without
// the Ctrl rule) on a row or column already selected takes it out on the
// release. A click makes its cell the selected cell, Shift adds it, Ctrl adds
// or takes it out, and the rest of a wider selection joins it.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::Private::NoteDisjunctDeselect(int ACol, int ARow, TShiftState Shift)
{
    FSelState->SetDeselectPending(false);
    if (ACol < 0 || ARow < 0 || (Shift & ssShift))
        return;
    const bool hotmailCol = ACol == 0 && FMouseActions->HotmailRowSelect();
    if (FMouseActions->DisjunctRowSelect() && ARow >= q->FixedRows() && !hotmailCol &&
        ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl))
        FSelState->SetDeselectPending(q->RowSelect(RowSelectIndex(ARow)));
    if (FMouseActions->DisjunctColSelect() && ACol >= q->FixedCols() && (Shift & ssCtrl) && q->ColSelect(ACol))
        FSelState->SetDeselectPending(true);
}

void TLoomStringGrid::Private::ReleaseDisjunctSelection(int ACol, int ARow)
{
    const TGridRect s = q->Selection();
    bool deselected = false;
    if (FMouseActions->DisjunctRowSelect() && ACol >= 0 && !(ACol == 0 && ARow >= 0 && q->IsNode(ARow))) {
        if (!(ACol == 0 && FMouseActions->HotmailRowSelect())) {
            const int bottom = std::min(std::max(s.Top, s.Bottom), q->RowCount() - FFixedFooters - 1);
            for (int r = std::max(q->FixedRows(), std::min(s.Top, s.Bottom)); r <= bottom; ++r)
                q->SetRowSelect(RowSelectIndex(r), true);
            if (FSelState->DeselectPending() && ARow >= q->FixedRows() && ARow < q->RowCount() - FFixedFooters) {
                q->SetRowSelect(RowSelectIndex(ARow), false);
                deselected = true;
            }
        }
        if (FMouseActions->HotmailRowSelect())
            q->RepaintCell(0, 0);
    }
    // A click on the header row of a collapsed group selects the group: its
    // hidden rows too when the disjunct selection keeps real rows.
    if (FGrouping->AutoSelectGroup && ACol > 0 && ARow >= q->FixedRows() && ARow < q->RowCount() && q->IsNode(ARow) &&
        q->GetNodeState(ARow)) {
        if (FMouseActions->DisjunctRowSelect()) {
            const int first = q->RealRowIndex(ARow);
            const int last = ARow + 1 < q->RowCount() ? q->RealRowIndex(ARow + 1) - 1 : q->AllRowCount() - 1;
            for (int r = FMouseActions->RowSelectPersistent ? first : ARow;
                 r <= (FMouseActions->RowSelectPersistent ? last : ARow); ++r)
                q->SetRowSelect(r, true);
        } else {
            q->SetSelection(TGridRect(q->FixedCols(), ARow, q->ColCount() - 1, ARow));
        }
    }
    if (FMouseActions->DisjunctColSelect()) {
        for (int c = std::max(q->FixedCols(), std::min(s.Left, s.Right)); c <= std::max(s.Left, s.Right) && c < q->ColCount();
             ++c)
            q->SetColSelect(c, true);
        if (FSelState->DeselectPending() && ACol >= q->FixedCols() && ACol < q->ColCount() - FFixedRightCols) {
            q->SetColSelect(ACol, false);
            deselected = true;
        }
    }
    FSelState->SetDeselectPending(false);
    // A row taken out stays out when the focus leaves.
    if (deselected)
        FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::Private::ReleaseDisjunctCells(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!FMouseActions->DisjunctCellSelect() || Button != mbLeft)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return;
    const TPoint b = q->BaseCell(q->RealColIndex(c), r);
    const int bc = q->DisplColIndex(b.X), br = b.Y;
    const bool fixed = bc < q->FixedCols() || br < q->FixedRows() || q->IsFixed(b.X, br);
    if (!fixed) {
        bool can = true;
        Fire(q->OnSelectCell, q, bc, br, can);
        // A refused cell leaves the list as it was; the standard release
        // still ends the press.
        if (!can)
            return;
        if (Shift & ssShift) {
            q->SetCellSelected(bc, br, true);
        } else if (Shift & ssCtrl) {
            q->SetCellSelected(bc, br, !q->CellSelected(bc, br));
        } else {
            for (int i = 0; i < FSelState->CellCount(); ++i) {
                const TGridCoord old = q->SelectedCell(i);
                q->RepaintCell(old.X, old.Y);
            }
            FSelState->ClearCells();
            q->SetCellSelected(bc, br, true);
        }
    } else if (!(Shift & (ssShift | ssCtrl))) {
        FSelState->ClearCells();
        q->Invalidate();
    }
    // The rest of a selection spanning more cells joins the list.
    AddSpanToSelectedCells(TPoint(bc, br));
}
