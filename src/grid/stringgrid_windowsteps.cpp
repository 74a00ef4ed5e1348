// What the grid does when the focus arrives, after the standard handling:
// with AlwaysEdit the editor opens on the current cell (a combo cell opens
// its list editor even before the text editor was ever made), and a merged
// current cell repaints as a whole block so its focus look follows.

#include "grid/gridobjects.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::Private::FocusArrived(TMessage &Message)
{
    const int rc = q->RealCol();
    const bool shown = !q->CellRect(q->Col(), q->Row()).IsEmpty();
    if (FNavigation->AlwaysEdit) {
        if (q->NormalEdit()) {
            // Not when the focus comes back from the editor itself or a row
            // or column is being moved.
            if (HWND(Message.WParam) != q->NormalEdit()->Handle() && q->GridState() == gsNormal &&
                q->CurrentEditor() == edNormal && q->IsEditable(rc, q->Row()) && shown) {
                q->ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (shown && q->IsEditable(rc, q->Row()) && !FMouseActions->DirectEdit &&
                   !FControlLook->DropDownAlwaysVisible && q->HasComboBox(rc, q->Row())) {
            q->ShowInplaceEdit();
        }
    }
    if (q->IsMergedCell(rc, q->Row()))
        q->RepaintCell(q->Col(), q->Row());
}

void TLoomStringGrid::Private::ProportionalBarsBefore(const TMessage &Message)
{
    if (!q->ScrollProportional || (q->ComponentState() & csDesigning))
        return;
    // The thumbs are set again on the first paint, a size, the focus
    // arriving and a release of the left button: the standard grid's own
    // thumb positions stand in between.
    const bool firstPaint = Message.Msg == WM_PAINT && FPaintCount == 0;
    if (firstPaint || Message.Msg == WM_SIZE || Message.Msg == CM_ENTER || Message.Msg == WM_LBUTTONUP) {
        q->UpdateVertProportional();
        q->UpdateHorzProportional();
    }
    if (firstPaint)
        FPaintCount = 1;
}

void TLoomStringGrid::Private::ProportionalBarsAfter(const TMessage &Message)
{
    // The size handling has laid the grid out anew: the thumbs show what
    // fits now.
    if (Message.Msg == WM_SIZE && q->ScrollProportional && !(q->ComponentState() & csDesigning)) {
        q->UpdateHorzProportional();
        q->UpdateVertProportional();
    }
}

void TLoomStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged(); // fires OnTopLeftChanged
    // A special editor stays where its cell was: it goes when the grid
    // scrolls (the text editor follows its cell by itself).
    if (EditMode() && CurrentEditor() != edNormal)
        HideInplaceEdit();
    UpdateFooter();
    CellControlsUpdate(false);
    if (ComponentState() & csDesigning)
        Invalidate();
    // The followed grid scrolls with this one.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid())) {
        if (d->FSyncGrid->ScrollVertical && sync->TopRow() != TopRow())
            sync->SetTopRow(TopRow());
        if (d->FSyncGrid->ScrollHorizontal && sync->LeftCol() != LeftCol())
            sync->SetLeftCol(LeftCol());
    }
}
