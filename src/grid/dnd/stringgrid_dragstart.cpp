// A drag of the selection started by the mouse: a press on a selected cell
// of a grid that is a drag source waits; a move of more than 3 pixels with
// the button down drags the selection (or, from a header with column
// dragging, the column) out of the grid; a release before that is a click
// that selects the pressed cell alone.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "platform/ui/forms.h"
#include "grid/input/pointer_p.h"

using namespace lwgrid;

namespace {

// The pointer must leave the press by more than this many pixels.
constexpr int DragThreshold = 3;

} // namespace

bool TLoomStringGrid::PressOnSelectedCell(int X, int Y, int ACol, int ARow, TShiftState Shift)
{
    d->FPointer->SetSelectionClick(false);
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    const bool fixedRow = ARow < FixedRows();
    const bool selected = IsSelected(ACol, ARow) || (fixedRow && !EnhRowColMove);
    if (!selected || (Options() & goEditing) || HasButton(b.X, b.Y) || HasCheckBox(b.X, b.Y) ||
        !d->FDragDropSettings->OleDropSource || (fixedRow && (d->FMouseActions->ColSelect || d->FMouseActions->AllSelect)))
        return false;
    if (ACol >= FixedCols()) {
        const TRect cr = CellRect(ACol, ARow);
        if ((X > cr.Left + DragThreshold && X < cr.Right - DragThreshold) || !(Options() & goColSizing)) {
            if (CanFocus() && !Focused())
                SetFocus();
            if (OnMouseDown)
                OnMouseDown(this, mbLeft, Shift, X, Y);
            d->FPointer->SetSelectionClick(true);
            Fire(OnClickCell, this, ARow, ACol);
        }
    }
    return true;
}

bool TLoomStringGrid::StartDragFromMouse(TShiftState Shift, int X, int Y)
{
    if (!d->FPointer->SelectionClick())
        return false;
    if (!(Shift & ssLeft)) {
        // The release went elsewhere: nothing waits any longer.
        d->FPointer->SetSelectionClick(false);
        return false;
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const bool onHandle = d->OnResizeHandle(X, Y);
    if (c < 0 || r < 0 || !d->FDragDropSettings->OleDropSource || GridState() == gsColSizing || onHandle) {
        // No drag from here: the press selects as any other would.
        if (GridState() == gsNormal)
            m_gridState = gsSelecting;
        return false;
    }
    // Within the threshold the press still waits, so that a pixel's jitter
    // before the drag leaves the selection as it is.
    if (std::abs(X - d->FPointer->ClickPosX()) <= DragThreshold && std::abs(Y - d->FPointer->ClickPosY()) <= DragThreshold)
        return false;
    d->FPointer->SetSelectionClick(false);
    // The drag is of what the press picked.
    int pc = -1, pr = -1;
    MouseToCell(d->FPointer->ClickPosX(), d->FPointer->ClickPosY(), pc, pr);
    OleDragStart(pc, pr);
    // The drag took the release: the press is over.
    d->FPointer->EndDownMove();
    SetMouseCapture(false);
    return true;
}

bool TLoomStringGrid::ReleaseSelectionClick()
{
    if (!d->FPointer->TakeSelectionClick())
        return false;
    int c = -1, r = -1;
    MouseToCell(d->FPointer->ClickPosX(), d->FPointer->ClickPosY(), c, r);
    if (c < FixedCols() || r < FixedRows())
        return false;
    const bool disjunct = d->FMouseActions->DisjunctRowSelect() && d->FDragDropSettings->OleDropSource;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (disjunct && !ctrl)
        ClearRowSelect();
    if (disjunct && (ctrl || d->FMouseActions->DisjunctRowSelectNoCtrl)) {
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
