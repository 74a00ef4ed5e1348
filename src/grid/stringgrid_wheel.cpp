// The mouse wheel: Ctrl zooms the grid's fonts, otherwise a notch scrolls
// the rows or moves the current row by the wheel step, within the data
// rows; the standard wheel steps that an open editor passes on.

#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/sysutils.h"
#include "grid/edit/editsession_p.h"
#include "grid/dnd/dragdrop_p.h"

using namespace lwgrid;

void TLoomStringGrid::WheelMoved(int, bool &) {}

bool TLoomStringGrid::HandleWheelMessage(TMessage &Message)
{
    if (Message.Msg != FWheelMessage || FWheelMessage == 0 || FDragState->WheelPanning())
        return false;
    // A parent that takes the notch leaves the grid the standard handling.
    if (Parent() && Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) != 0)
        return false;
    const TGridRect before = Selection();
    const bool down = GetWheelDelta(Message.WParam) < 0; // towards the user
    if (GetKeyState(VK_CONTROL) < 0 && IntelliZoom) {
        Zoom(down ? FWheelScrollLines : -FWheelScrollLines);
        AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!EnableWheel || (FixedRowAlways && RowCount() == 1))
        return true;

    const bool scroll = FMouseActions->WheelAction() == waScroll;
    int g = FMouseActions->WheelIncrement > 0 ? FMouseActions->WheelIncrement : FWheelScrollLines;
    int target = Row();
    if (scroll) {
        if (down) {
            const int lastTop = std::max(FixedRows(), RowCount() - VisibleRowCount());
            if (TopRow() < lastTop && TopRow() + g >= FixedRows())
                SetTopRow(std::min(TopRow() + g, lastTop));
        } else {
            if (TopRow() - g < FixedRows())
                g = TopRow() - FixedRows();
            if (TopRow() > FixedRows())
                SetTopRow(TopRow() - g);
        }
    } else {
        target = down ? Row() + g : Row() - g;
    }
    target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - FFixedFooters - 1));
    if ((Col() < 0 || Col() >= ColCount()) && (Row() < 0 || Row() >= RowCount()))
        TBaseGrid::FocusCell(ColCount() - 1, RowCount() - 1, true);
    if (Col() < FixedCols() && FixedCols() < ColCount())
        SetCol(FixedCols());

    int delta = 0;
    if (target >= 0 && target < RowCount()) {
        const int keepLeft = LeftCol();
        StartUpdate();
        if (FMouseActions->DisjunctRowSelect() && !scroll)
            ClearRowSelect();
        delta = target - Row();
        if (!scroll && target != Row()) {
            SetRow(target);
            // A refused cell on the way: half the way, one row back up.
            if (Row() != target) {
                SetRow(Row() + int(Round((target - Row()) / 2.0)));
                if (TopRow() > FixedRows())
                    SetTopRow(TopRow() - 1);
            }
        }
        if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll)
            SetLeftCol(keepLeft);
        ResetUpdate();
    }

    bool handled = true;
    WheelMoved(delta, handled);
    if (handled && (FMouseActions->WheelIncrement != 0 || FMouseActions->DisjunctRowSelect())) {
        Message.Result = 1;
        bool h = false;
        const TPoint pos(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
        const TShiftState shift = KeyboardStateToShiftState();
        if (down)
            Fire(OnMouseWheelDown, this, shift, pos, h);
        else
            Fire(OnMouseWheelUp, this, shift, pos, h);
    }
    const TGridRect s = Selection();
    if (!(s == before))
        SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    // The synchronised grid follows the row.
    if (auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid()))
        if (FSyncGrid->SelectionRow && sync->Row() != Row() && Row() < sync->RowCount())
            sync->SetRow(Row());
    if (FSearchFooter->Visible() && TopRow() == RowCount() - VisibleRowCount())
        ScrollAboveSearchPanel();
    return true;
}

// ===========================================================================
// The standard wheel steps

bool TLoomStringGrid::WheelStandardStep(bool Down, TShiftState Shift, TPoint MousePos)
{
    if (FMouseActions->WheelAction() == waScroll || !EnableWheel) {
        bool handled = false;
        if (Down)
            Fire(OnMouseWheelDown, this, Shift, MousePos, handled);
        else
            Fire(OnMouseWheelUp, this, Shift, MousePos, handled);
        return handled;
    }
    const bool direct = FMouseActions->DirectEdit;
    FMouseActions->DirectEdit = false;
    bool result = true;
    try {
        if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll) {
            const int keepLeft = LeftCol();
            StartUpdate();
            result = Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
            SetLeftCol(keepLeft);
            ResetUpdate();
        } else {
            const bool editorOpen = FSession->InEditMode() || EditorMode();
            if (Down)
                result = TBaseGrid::DoMouseWheelDown(Shift, MousePos);
            else if (Col() >= 0 && Col() < ColCount() && Row() >= 0 && Row() < RowCount())
                result = TBaseGrid::DoMouseWheelUp(Shift, MousePos);
            // The editor closes: the grid takes the focus back.
            if (editorOpen && CanFocus())
                SetFocus();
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
    return WheelStandardStep(true, Shift, MousePos);
}

bool TLoomStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    return WheelStandardStep(false, Shift, MousePos);
}
