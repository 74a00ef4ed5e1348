// The mouse wheel: Ctrl zooms the grid's fonts, otherwise a notch scrolls
// the rows or moves the current row by the wheel step, within the data
// rows; the standard wheel steps that an open editor passes on.

#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/sysutils.h"
#include "grid/edit/editsession_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::WheelMoved(int, bool &) {}

bool TLoomStringGrid::Private::HandleWheelMessage(TMessage &Message)
{
    if (Message.Msg != FWheelMessage || FWheelMessage == 0 || FDragState->WheelPanning())
        return false;
    // A parent that takes the notch leaves the grid the standard handling.
    if (q->Parent() && q->Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) != 0)
        return false;
    const TGridRect before = q->Selection();
    const bool down = GetWheelDelta(Message.WParam) < 0; // towards the user
    if (GetKeyState(VK_CONTROL) < 0 && q->IntelliZoom) {
        q->Zoom(down ? FWheelScrollLines : -FWheelScrollLines);
        q->AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!q->EnableWheel || (q->FixedRowAlways && q->RowCount() == 1))
        return true;

    const bool scroll = FMouseActions->WheelAction() == waScroll;
    int g = FMouseActions->WheelIncrement > 0 ? FMouseActions->WheelIncrement : FWheelScrollLines;
    int target = q->Row();
    if (scroll) {
        if (down) {
            const int lastTop = std::max(q->FixedRows(), q->RowCount() - q->VisibleRowCount());
            if (q->TopRow() < lastTop && q->TopRow() + g >= q->FixedRows())
                q->SetTopRow(std::min(q->TopRow() + g, lastTop));
        } else {
            if (q->TopRow() - g < q->FixedRows())
                g = q->TopRow() - q->FixedRows();
            if (q->TopRow() > q->FixedRows())
                q->SetTopRow(q->TopRow() - g);
        }
    } else {
        target = down ? q->Row() + g : q->Row() - g;
    }
    target = std::clamp(target, q->FixedRows(), std::max(q->FixedRows(), q->RowCount() - FFixedFooters - 1));
    if ((q->Col() < 0 || q->Col() >= q->ColCount()) && (q->Row() < 0 || q->Row() >= q->RowCount()))
        q->TBaseGrid::FocusCell(q->ColCount() - 1, q->RowCount() - 1, true);
    if (q->Col() < q->FixedCols() && q->FixedCols() < q->ColCount())
        q->SetCol(q->FixedCols());

    int delta = 0;
    if (target >= 0 && target < q->RowCount()) {
        const int keepLeft = q->LeftCol();
        q->StartUpdate();
        if (FMouseActions->DisjunctRowSelect() && !scroll)
            q->ClearRowSelect();
        delta = target - q->Row();
        if (!scroll && target != q->Row()) {
            q->SetRow(target);
            // A refused cell on the way: half the way, one row back up.
            if (q->Row() != target) {
                q->SetRow(q->Row() + int(Round((target - q->Row()) / 2.0)));
                if (q->TopRow() > q->FixedRows())
                    q->SetTopRow(q->TopRow() - 1);
            }
        }
        if ((q->Options() & goRowSelect) && FNavigation->KeepHorizScroll)
            q->SetLeftCol(keepLeft);
        q->ResetUpdate();
    }

    bool handled = true;
    q->WheelMoved(delta, handled);
    if (handled && (FMouseActions->WheelIncrement != 0 || FMouseActions->DisjunctRowSelect())) {
        Message.Result = 1;
        bool h = false;
        const TPoint pos(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
        const TShiftState shift = KeyboardStateToShiftState();
        if (down)
            Fire(q->OnMouseWheelDown, q, shift, pos, h);
        else
            Fire(q->OnMouseWheelUp, q, shift, pos, h);
    }
    const TGridRect s = q->Selection();
    if (!(s == before))
        q->SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    // The synchronised grid follows the row.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid()))
        if (FSyncGrid->SelectionRow && sync->Row() != q->Row() && q->Row() < sync->RowCount())
            sync->SetRow(q->Row());
    if (FSearchFooter->Visible() && q->TopRow() == q->RowCount() - q->VisibleRowCount())
        q->ScrollAboveSearchPanel();
    return true;
}

// ===========================================================================
// The standard wheel steps

bool TLoomStringGrid::Private::WheelStandardStep(bool Down, TShiftState Shift, TPoint MousePos)
{
    if (FMouseActions->WheelAction() == waScroll || !q->EnableWheel) {
        bool handled = false;
        if (Down)
            Fire(q->OnMouseWheelDown, q, Shift, MousePos, handled);
        else
            Fire(q->OnMouseWheelUp, q, Shift, MousePos, handled);
        return handled;
    }
    const bool direct = FMouseActions->DirectEdit;
    FMouseActions->DirectEdit = false;
    bool result = true;
    try {
        if ((q->Options() & goRowSelect) && FNavigation->KeepHorizScroll) {
            const int keepLeft = q->LeftCol();
            q->StartUpdate();
            result = Down ? q->TBaseGrid::DoMouseWheelDown(Shift, MousePos) : q->TBaseGrid::DoMouseWheelUp(Shift, MousePos);
            q->SetLeftCol(keepLeft);
            q->ResetUpdate();
        } else {
            const bool editorOpen = q->EditMode() || q->EditorMode();
            if (Down)
                result = q->TBaseGrid::DoMouseWheelDown(Shift, MousePos);
            else if (q->Col() >= 0 && q->Col() < q->ColCount() && q->Row() >= 0 && q->Row() < q->RowCount())
                result = q->TBaseGrid::DoMouseWheelUp(Shift, MousePos);
            // The editor closes: the grid takes the focus back.
            if (editorOpen && q->CanFocus())
                q->SetFocus();
        }
    } catch (...) {
        FMouseActions->DirectEdit = direct;
        throw;
    }
    FMouseActions->DirectEdit = direct;
    return result;
}

bool TLoomStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    return d->WheelStandardStep(true, Shift, MousePos);
}

bool TLoomStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return d->WheelStandardStep(false, Shift, MousePos);
}
