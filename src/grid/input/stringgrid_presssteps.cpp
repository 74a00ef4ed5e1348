// The press's own steps beside the cell clicks: what every press starts
// from, the header node that expands or collapses every node, the standard
// press on a cell with the mouse actions' scroll limits, and the resize
// handle's drag, which keeps the selection and its current cell while the
// pointer stays on the handle.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

// ===========================================================================
// What every press starts from

void TLoomStringGrid::Private::NotePressStart()
{
    FPointer->StartPress(q->LeftCol());
    FOldTopRow = q->TopRow();
}

void TLoomStringGrid::Private::NoteClickBorderOffsets()
{
    TRect r;
    if (FPointer->ColClicked() >= 0 && FPointer->RowClicked() >= 0)
        r = q->CellRect(FPointer->ColClicked(), FPointer->RowClicked());
    FPointer->SetSizingOffset(FPointer->ClickPosX() - r.Right, FPointer->ClickPosY() - r.Bottom);
}

// ===========================================================================
// The header node

void TLoomStringGrid::Private::PressHeaderNode(int ACol, int ARow, int X)
{
    if (ACol != 0 || ARow < 0 || ARow >= q->FixedRows() || !FMouseActions->NodeAllExpandContract || !q->IsNode(ARow) ||
        !q->IsNodeButtonHit(ARow, X))
        return;
    TCellGraphic *g = q->GetCellGraphic(0, ARow);
    if (!g)
        return;
    // The header's own state is only its glyph: it has no rows of its own.
    if (g->CellBoolean)
        q->ExpandAll();
    else
        q->ContractAll();
    g->CellBoolean = !g->CellBoolean;
    q->RepaintCell(0, ARow);
}

// ===========================================================================
// The standard press on a cell

void TLoomStringGrid::Private::PressStandardCell(TMessage &Message, int ACol, int ARow)
{
    if (FSelState->Hidden())
        return;
    // The places the view would scroll from, taken before the press scrolls.
    const int lastFullRow = q->TopRow() + q->VisibleRowCount() - 1;
    const int lastFullCol = q->LeftCol() + q->VisibleColCount() - 1;
    const bool scrolledCols = q->LeftCol() > q->FixedCols();
    const int leftCol = q->LeftCol();

    const bool alwaysEdit = FNavigation->AlwaysEdit;
    FNavigation->AlwaysEdit = false;
    try {
        q->TBaseGrid::WndProc(Message);
    } catch (...) {
        FNavigation->AlwaysEdit = alwaysEdit;
        throw;
    }
    FNavigation->AlwaysEdit = alwaysEdit;

    if (FMouseActions->NoAutoRangeScroll &&
        (ARow == lastFullRow + 1 || ACol == lastFullCol + 1 || (scrolledCols && ACol == leftCol)))
        q->StopSelecting();
    if (FMouseActions->NoScrollOnPartialRow && q->TopRow() != FOldTopRow) {
        // The press ends here: its release neither widens the selection nor
        // scrolls the row into view again.
        q->StopSelecting();
        q->SetTopRow(FOldTopRow);
        q->Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    }
    if ((q->Options() & goRowSelect) && FNavigation->KeepHorizScroll && q->LeftCol() != FPointer->OldKeepLeftCol())
        q->SetLeftCol(FPointer->OldKeepLeftCol());
}

// ===========================================================================
// The resize handle's drag

void TLoomStringGrid::Private::SetSelectionWithCell(const TGridRect &Value, int ACol, int ARow)
{
    q->SetSelectionAt(Value, ACol, ARow);
    RepaintSelectionLooks(Value);
}

bool TLoomStringGrid::Private::HoldResizeSelection(int X, int Y)
{
    if (!FPointer->MouseResize() || q->GridState() != gsSelecting)
        return false;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const TGridRect d = FDragState->DragSource();
    if (c == d.Right && r == d.Bottom) {
        SetSelectionWithCell(d, FPointer->ResizeCell().X, FPointer->ResizeCell().Y);
        return true;
    }
    // The grid's drag widens from the current cell, which must be the
    // top-left one for the handle at the bottom-right to pull the corner.
    const TGridRect s = q->Selection();
    const int pivotCol = (q->Options() & goRowSelect) ? q->Col() : s.Left;
    if (q->Col() != pivotCol || q->Row() != s.Top)
        SetSelectionWithCell(s, pivotCol, s.Top);
    return false;
}

void TLoomStringGrid::Private::SelectingMouseMove(TShiftState Shift, int X, int Y)
{
    if (!HoldResizeSelection(X, Y)) {
        // Whole rows widen without scrolling the columns under KeepHorizScroll,
        // the release's last move too.
        const int keepLeft = q->LeftCol();
        q->TBaseGrid::MouseMove(Shift, X, Y);
        if ((q->Options() & goRowSelect) && FNavigation->KeepHorizScroll && q->GridState() != gsColMoving &&
            q->LeftCol() != keepLeft)
            q->SetLeftCol(keepLeft);
        return;
    }
    // The selection stays as it is: only the control's own move runs.
    q->m_gridState = gsNormal;
    try {
        q->TBaseGrid::MouseMove(Shift, X, Y);
    } catch (...) {
        q->m_gridState = gsSelecting;
        throw;
    }
    q->m_gridState = gsSelecting;
}
