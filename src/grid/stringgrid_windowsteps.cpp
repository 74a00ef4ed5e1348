// What the grid does when the focus arrives, after the standard handling:
// with AlwaysEdit the editor opens on the current cell (a combo cell opens
// its list editor even before the text editor was ever made), and a merged
// current cell repaints as a whole block so its focus look follows.

#include "grid/gridobjects.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

void TLoomStringGrid::FocusArrived(TMessage &Message)
{
    const int rc = RealCol();
    const bool shown = !CellRect(Col(), Row()).IsEmpty();
    if (FNavigation->AlwaysEdit) {
        if (NormalEdit()) {
            // Not when the focus comes back from the editor itself or a row
            // or column is being moved.
            if (HWND(Message.WParam) != NormalEdit()->Handle() && GridState() == gsNormal &&
                FSession->CurrentEditor() == edNormal && IsEditable(rc, Row()) && shown) {
                ShowInplaceEdit();
                Message.Result = 0;
                return;
            }
        } else if (shown && IsEditable(rc, Row()) && !FMouseActions->DirectEdit &&
                   !FControlLook->DropDownAlwaysVisible && HasComboBox(rc, Row())) {
            ShowInplaceEdit();
        }
    }
    if (IsMergedCell(rc, Row()))
        RepaintCell(Col(), Row());
}

void TLoomStringGrid::ProportionalBarsBefore(const TMessage &Message)
{
    if (!ScrollProportional || (ComponentState() & csDesigning))
        return;
    // The thumbs are set again on the first paint, a size, the focus
    // arriving and a release of the left button: the standard grid's own
    // thumb positions stand in between.
    const bool firstPaint = Message.Msg == WM_PAINT && FPaintCount == 0;
    if (firstPaint || Message.Msg == WM_SIZE || Message.Msg == CM_ENTER || Message.Msg == WM_LBUTTONUP) {
        UpdateVertProportional();
        UpdateHorzProportional();
    }
    if (firstPaint)
        FPaintCount = 1;
}

void TLoomStringGrid::ProportionalBarsAfter(const TMessage &Message)
{
    // The size handling has laid the grid out anew: the thumbs show what
    // fits now.
    if (Message.Msg == WM_SIZE && ScrollProportional && !(ComponentState() & csDesigning)) {
        UpdateHorzProportional();
        UpdateVertProportional();
    }
}

void TLoomStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged(); // fires OnTopLeftChanged
    // A special editor stays where its cell was: it goes when the grid
    // scrolls (the text editor follows its cell by itself).
    if (FSession->InEditMode() && FSession->CurrentEditor() != edNormal)
        HideInplaceEdit();
    UpdateFooter();
    CellControlsUpdate(false);
    if (ComponentState() & csDesigning)
        Invalidate();
    // The followed grid scrolls with this one.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid())) {
        if (FSyncGrid->ScrollVertical && sync->TopRow() != TopRow())
            sync->SetTopRow(TopRow());
        if (FSyncGrid->ScrollHorizontal && sync->LeftCol() != LeftCol())
            sync->SetLeftCol(LeftCol());
    }
}
