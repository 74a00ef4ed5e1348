// The disjunct row, column and cell selections by mouse: the release adds the
// rows and columns the selection covers; a Ctrl press (or any press without
// the Ctrl rule) on a row or column already selected takes it out on the
// release. A click makes its cell the selected cell, Shift adds it, Ctrl adds
// or takes it out, and the rest of a wider selection joins it.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

void TLoomStringGrid::NoteDisjunctDeselect(int ACol, int ARow, TShiftState Shift)
{
    FSelState->SetDeselectPending(false);
    if (ACol < 0 || ARow < 0 || (Shift & ssShift))
        return;
    const bool hotmailCol = ACol == 0 && FMouseActions->HotmailRowSelect();
    if (FMouseActions->DisjunctRowSelect() && ARow >= FixedRows() && !hotmailCol &&
        ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl))
        FSelState->SetDeselectPending(RowSelect(RowSelectIndex(ARow)));
    if (FMouseActions->DisjunctColSelect() && ACol >= FixedCols() && (Shift & ssCtrl) && ColSelect(ACol))
        FSelState->SetDeselectPending(true);
}

void TLoomStringGrid::ReleaseDisjunctSelection(int ACol, int ARow)
{
    const TGridRect s = Selection();
    bool deselected = false;
    if (FMouseActions->DisjunctRowSelect() && ACol >= 0 && !(ACol == 0 && ARow >= 0 && IsNode(ARow))) {
        if (!(ACol == 0 && FMouseActions->HotmailRowSelect())) {
            const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - FFixedFooters - 1);
            for (int r = std::max(FixedRows(), std::min(s.Top, s.Bottom)); r <= bottom; ++r)
                SetRowSelect(RowSelectIndex(r), true);
            if (FSelState->DeselectPending() && ARow >= FixedRows() && ARow < RowCount() - FFixedFooters) {
                SetRowSelect(RowSelectIndex(ARow), false);
                deselected = true;
            }
        }
        if (FMouseActions->HotmailRowSelect())
            RepaintCell(0, 0);
    }
    // A click on the header row of a collapsed group selects the group: its
    // hidden rows too when the disjunct selection keeps real rows.
    if (FGrouping->AutoSelectGroup && ACol > 0 && ARow >= FixedRows() && ARow < RowCount() && IsNode(ARow) &&
        GetNodeState(ARow)) {
        if (FMouseActions->DisjunctRowSelect()) {
            const int first = RealRowIndex(ARow);
            const int last = ARow + 1 < RowCount() ? RealRowIndex(ARow + 1) - 1 : AllRowCount() - 1;
            for (int r = FMouseActions->RowSelectPersistent ? first : ARow;
                 r <= (FMouseActions->RowSelectPersistent ? last : ARow); ++r)
                SetRowSelect(r, true);
        } else {
            SetSelection(TGridRect(FixedCols(), ARow, ColCount() - 1, ARow));
        }
    }
    if (FMouseActions->DisjunctColSelect()) {
        for (int c = std::max(FixedCols(), std::min(s.Left, s.Right)); c <= std::max(s.Left, s.Right) && c < ColCount();
             ++c)
            SetColSelect(c, true);
        if (FSelState->DeselectPending() && ACol >= FixedCols() && ACol < ColCount() - FFixedRightCols) {
            SetColSelect(ACol, false);
            deselected = true;
        }
    }
    FSelState->SetDeselectPending(false);
    // A row taken out stays out when the focus leaves.
    if (deselected)
        FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::ReleaseDisjunctCells(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!FMouseActions->DisjunctCellSelect() || Button != mbLeft)
        return;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return;
    const TPoint b = BaseCell(RealColIndex(c), r);
    const int bc = DisplColIndex(b.X), br = b.Y;
    const bool fixed = bc < FixedCols() || br < FixedRows() || IsFixed(b.X, br);
    if (!fixed) {
        bool can = true;
        Fire(OnSelectCell, this, bc, br, can);
        // A refused cell leaves the list as it was; the standard release
        // still ends the press.
        if (!can)
            return;
        if (Shift & ssShift) {
            SetCellSelected(bc, br, true);
        } else if (Shift & ssCtrl) {
            SetCellSelected(bc, br, !CellSelected(bc, br));
        } else {
            for (int i = 0; i < FSelState->CellCount(); ++i) {
                const TGridCoord old = SelectedCell(i);
                RepaintCell(old.X, old.Y);
            }
            FSelState->ClearCells();
            SetCellSelected(bc, br, true);
        }
    } else if (!(Shift & (ssShift | ssCtrl))) {
        FSelState->ClearCells();
        Invalidate();
    }
    // The rest of a selection spanning more cells joins the list.
    AddSpanToSelectedCells(TPoint(bc, br));
}
