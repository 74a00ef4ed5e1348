// The press's own steps beside the cell clicks: what every press starts
// from, the header node that expands or collapses every node, the standard
// press on a cell with the mouse actions' scroll limits, and the resize
// handle's drag, which keeps the selection and its current cell while the
// pointer stays on the handle.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"

using namespace lwgrid;

// ===========================================================================
// What every press starts from

void TLoomStringGrid::NotePressStart()
{
    FPointer->ClearSpinClicks();
    // A selected-cell press and a held button belong to an earlier press.
    FPointer->SetSelectionClick(false);
    FPointer->ClearPushedCellButton();
    FPointer->NoteKeepLeftCol(LeftCol());
    FOldTopRow = TopRow();
}

void TLoomStringGrid::NoteClickBorderOffsets()
{
    TRect r;
    if (FPointer->ColClicked() >= 0 && FPointer->RowClicked() >= 0)
        r = CellRect(FPointer->ColClicked(), FPointer->RowClicked());
    FPointer->SetSizingOffset(FPointer->ClickPosX() - r.Right, FPointer->ClickPosY() - r.Bottom);
}

// ===========================================================================
// The header node

void TLoomStringGrid::PressHeaderNode(int ACol, int ARow, int X)
{
    if (ACol != 0 || ARow < 0 || ARow >= FixedRows() || !FMouseActions->NodeAllExpandContract || !IsNode(ARow) ||
        !IsNodeButtonHit(ARow, X))
        return;
    TCellGraphic *g = GetCellGraphic(0, ARow);
    if (!g)
        return;
    // The header's own state is only its glyph: it has no rows of its own.
    if (g->CellBoolean)
        ExpandAll();
    else
        ContractAll();
    g->CellBoolean = !g->CellBoolean;
    RepaintCell(0, ARow);
}

// ===========================================================================
// The standard press on a cell

void TLoomStringGrid::PressStandardCell(TMessage &Message, int ACol, int ARow)
{
    if (FSelState->Hidden())
        return;
    // The places the view would scroll from, taken before the press scrolls.
    const int lastFullRow = TopRow() + VisibleRowCount() - 1;
    const int lastFullCol = LeftCol() + VisibleColCount() - 1;
    const bool scrolledCols = LeftCol() > FixedCols();
    const int leftCol = LeftCol();

    const bool alwaysEdit = FNavigation->AlwaysEdit;
    FNavigation->AlwaysEdit = false;
    try {
        TBaseGrid::WndProc(Message);
    } catch (...) {
        FNavigation->AlwaysEdit = alwaysEdit;
        throw;
    }
    FNavigation->AlwaysEdit = alwaysEdit;

    if (FMouseActions->NoAutoRangeScroll &&
        (ARow == lastFullRow + 1 || ACol == lastFullCol + 1 || (scrolledCols && ACol == leftCol)))
        StopSelecting();
    if (FMouseActions->NoScrollOnPartialRow && TopRow() != FOldTopRow) {
        // The press ends here: its release neither widens the selection nor
        // scrolls the row into view again.
        StopSelecting();
        SetTopRow(FOldTopRow);
        Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    }
    if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll && LeftCol() != FPointer->OldKeepLeftCol())
        SetLeftCol(FPointer->OldKeepLeftCol());
}

// ===========================================================================
// The resize handle's drag

void TLoomStringGrid::SetSelectionWithCell(const TGridRect &Value, int ACol, int ARow)
{
    SetSelectionAt(Value, ACol, ARow);
    RepaintSelectionLooks(Value);
}

bool TLoomStringGrid::HoldResizeSelection(int X, int Y)
{
    if (!FPointer->MouseResize() || GridState() != gsSelecting)
        return false;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const TGridRect d = FDragState->DragSource();
    if (c == d.Right && r == d.Bottom) {
        SetSelectionWithCell(d, FPointer->ResizeCell().X, FPointer->ResizeCell().Y);
        return true;
    }
    // The grid's drag widens from the current cell, which must be the
    // top-left one for the handle at the bottom-right to pull the corner.
    const TGridRect s = Selection();
    const int pivotCol = (Options() & goRowSelect) ? Col() : s.Left;
    if (Col() != pivotCol || Row() != s.Top)
        SetSelectionWithCell(s, pivotCol, s.Top);
    return false;
}

void TLoomStringGrid::SelectingMouseMove(TShiftState Shift, int X, int Y)
{
    if (!HoldResizeSelection(X, Y)) {
        // Whole rows widen without scrolling the columns under KeepHorizScroll,
        // the release's last move too.
        const int keepLeft = LeftCol();
        TBaseGrid::MouseMove(Shift, X, Y);
        if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll && GridState() != gsColMoving &&
            LeftCol() != keepLeft)
            SetLeftCol(keepLeft);
        return;
    }
    // The selection stays as it is: only the control's own move runs.
    m_gridState = gsNormal;
    try {
        TBaseGrid::MouseMove(Shift, X, Y);
    } catch (...) {
        m_gridState = gsSelecting;
        throw;
    }
    m_gridState = gsSelecting;
}
