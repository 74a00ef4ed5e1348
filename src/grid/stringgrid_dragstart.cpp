// A drag of the selection started by the mouse: a press on a selected cell
// of a grid that is a drag source waits; a move of more than 3 pixels with
// the button down drags the selection (or, from a header with column
// dragging, the column) out of the grid; a release before that is a click
// that selects the pressed cell alone.

#include "grid/stringgrid_p.h"

#include "platform/ui/forms.h"
#include "grid/input/pointer_p.h"

using namespace lwgrid;

namespace {

// The pointer must leave the press by more than this many pixels.
constexpr int DragThreshold = 3;

} // namespace

bool TLoomStringGrid::PressOnSelectedCell(int X, int Y, int ACol, int ARow, TShiftState Shift)
{
    FPointer->SetSelectionClick(false);
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    const bool fixedRow = ARow < FixedRows();
    const bool selected = IsSelected(ACol, ARow) || (fixedRow && !EnhRowColMove);
    if (!selected || (Options() & goEditing) || HasButton(b.X, b.Y) || HasCheckBox(b.X, b.Y) ||
        !FDragDropSettings->OleDropSource || (fixedRow && (FMouseActions->ColSelect || FMouseActions->AllSelect)))
        return false;
    if (ACol >= FixedCols()) {
        const TRect cr = CellRect(ACol, ARow);
        if ((X > cr.Left + DragThreshold && X < cr.Right - DragThreshold) || !(Options() & goColSizing)) {
            if (CanFocus() && !Focused())
                SetFocus();
            if (OnMouseDown)
                OnMouseDown(this, mbLeft, Shift, X, Y);
            FPointer->SetSelectionClick(true);
            Fire(OnClickCell, this, ARow, ACol);
        }
    }
    return true;
}

bool TLoomStringGrid::StartDragFromMouse(TShiftState Shift, int X, int Y)
{
    if (!FPointer->SelectionClick())
        return false;
    if (!(Shift & ssLeft)) {
        // The release went elsewhere: nothing waits any longer.
        FPointer->SetSelectionClick(false);
        return false;
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const bool onHandle = OnResizeHandle(X, Y);
    if (c < 0 || r < 0 || !FDragDropSettings->OleDropSource || GridState() == gsColSizing || onHandle) {
        // No drag from here: the press selects as any other would.
        if (GridState() == gsNormal)
            m_gridState = gsSelecting;
        return false;
    }
    // Within the threshold the press still waits, so that a pixel's jitter
    // before the drag leaves the selection as it is.
    if (std::abs(X - FPointer->ClickPosX()) <= DragThreshold && std::abs(Y - FPointer->ClickPosY()) <= DragThreshold)
        return false;
    FPointer->SetSelectionClick(false);
    // The drag is of what the press picked.
    int pc = -1, pr = -1;
    MouseToCell(FPointer->ClickPosX(), FPointer->ClickPosY(), pc, pr);
    OleDragStart(pc, pr);
    // The drag took the release: the press is over.
    FPointer->EndDownMove();
    SetMouseCapture(false);
    return true;
}

bool TLoomStringGrid::ReleaseSelectionClick()
{
    if (!FPointer->TakeSelectionClick())
        return false;
    int c = -1, r = -1;
    MouseToCell(FPointer->ClickPosX(), FPointer->ClickPosY(), c, r);
    if (c < FixedCols() || r < FixedRows())
        return false;
    const bool disjunct = FMouseActions->DisjunctRowSelect() && FDragDropSettings->OleDropSource;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (disjunct && !ctrl)
        ClearRowSelect();
    if (disjunct && (ctrl || FMouseActions->DisjunctRowSelectNoCtrl)) {
        SetRowSelect(r, !RowSelect(r));
        // The cell takes the place of the pointer's coordinates.
        if (OnMouseUp)
            OnMouseUp(this, mbLeft, ssCtrl, c, r);
        return true;
    }
    const bool indicator = FixedCols() > 0 && RowIndicator() && !RowIndicator()->Empty();
    if (indicator)
        RepaintCell(0, Row());
    TBaseGrid::FocusCell(c, r, true);
    if (indicator)
        RepaintCell(0, Row());
    return false;
}
