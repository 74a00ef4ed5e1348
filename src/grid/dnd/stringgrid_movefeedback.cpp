// The floating feedback of a column or row move drag: with ShowCells a
// picture of the dragged column's (row's) visible cells, else the header
// drag button with the header's text; either keeps the pointer's offset in
// the pressed cell while it follows the pointer, and both go at the drop.

#include "grid/stringgrid_p.h"

#include "controls/gridauxwindows.h"
#include "grid/griddragdrop.h"
#include "grid/gridwindows.h"
#include "platform/ui/forms.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

THeaderDragButton *TLoomStringGrid::Private::NeededMoveButton()
{
    if (!q->MoveButton) {
        q->MoveButton = new THeaderDragButton(q);
        q->MoveButton->SetVisible(false);
        q->MoveButton->Grid = q;
    }
    return q->MoveButton;
}

void TLoomStringGrid::ShowMoveFeedback(int X, int Y, int ACol, int ARow)
{
    const bool columns = GridState() == gsColMoving;
    const bool showCells = d->FDragDropSettings->ShowCells;
    THeaderDragButton *button = d->NeededMoveButton();
    if (columns && Movecell >= FixedCols() && Movecell < ColCount() && ARow >= 0) {
        if (!MoveForm && showCells) {
            const int last = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - FixedRows());
            MoveForm = SelectionToForm(TRect(Movecell, 0, Movecell, last));
        }
        button->SetCaption(Cells(RealColIndex(Movecell), 0));
        button->SetBounds(button->Left(), button->Top(), ColWidths(Movecell), RowHeights(ARow));
    } else if (!columns && Movecell >= FixedRows() && Movecell < RowCount() && ACol >= 0) {
        if (!MoveForm && showCells) {
            const int last = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - FixedCols());
            MoveForm = SelectionToForm(TRect(0, Movecell, last, Movecell));
        }
        button->SetCaption(Cells(RealColIndex(0), Movecell));
        button->SetBounds(button->Left(), button->Top(), ColWidths(ACol), RowHeights(Movecell));
    }
    const TPoint at = ClientToScreen(TPoint(X - MoveOfsX, Y - MoveOfsY));
    if (showCells && MoveForm) {
        // Right to left, the picture hangs to the left of the pointer, as the
        // mirrored cells it shows lie.
        const int left = BiDiMode() == bdRightToLeft
                             ? ClientToScreen(TPoint(X, Y)).X + ColWidths(0) - MoveForm->Width()
                             : at.X;
        MoveForm->SetBounds(left, at.Y, MoveForm->Width(), MoveForm->Height());
        if (!MoveForm->Visible())
            MoveForm->Show();
    } else if (!showCells) {
        button->SetBounds(at.X, at.Y, button->Width(), button->Height());
    }
    if (!button->Visible() && !showCells)
        button->SetVisible(true);
    button->SetEnabled(true);
}

void TLoomStringGrid::EndMoveFeedback()
{
    if (MoveButton) {
        MoveButton->SetEnabled(false);
        MoveButton->SetVisible(false);
    }
    delete std::exchange(MoveForm, nullptr);
}
