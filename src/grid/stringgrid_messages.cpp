// The window side of the input front end: the routing of the key, mouse and
// command messages to the grid's handlers, the editors' notifications (combo
// selection and edit changes, drop-down and close-up, the text editor's live
// changes), the paint lock, and focus and click.

#include "grid/editlink.h"
#include "grid/grideditors.h"
#include "grid/loominplaceedit.h"
#include "grid/loomrichedit.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "platform/ui/combobox.h"
#include "platform/ui/forms.h"
#include "grid/panels/panels_p.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

bool TLoomStringGrid::HandleInputMessage(TMessage &Message)
{
    if (ComponentState() & csDestroying)
        return false;
    auto inClient = [&] {
        const int x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
        return x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
    };
    switch (Message.Msg) {
    case WM_KEYDOWN:
        HandleKeyDownMessage(Message);
        return true;
    case WM_CHAR:
        HandleCharMessage(Message);
        return true;
    case CM_DIALOGCHAR:
        HandleDialogChar(Message);
        return true;
    case WM_MOUSEWHEEL:
        return d->HandleWheelMessage(Message);
    case WM_LBUTTONDOWN:
        // Presses on the scroll bars stay the standard grid's.
        if (!inClient() || GridState() != gsNormal)
            return false;
        HandleLeftButtonDownMessage(Message);
        return true;
    case WM_LBUTTONUP:
        HandleLeftButtonUpMessage(Message);
        // While designing, a release on the quick configuration panel is its click.
        if ((ComponentState() & csDesigning) && ShowDesignHelper)
            DesignHelperClick(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
        return true;
    case WM_LBUTTONDBLCLK:
        if (!inClient())
            return false;
        HandleDoubleClickMessage(Message);
        return true;
    case WM_RBUTTONDOWN:
        HandleRightButtonDownMessage(Message);
        return true;
    case WM_RBUTTONUP:
        HandleRightButtonUpMessage(Message);
        return true;
    case WM_COMMAND:
        HandleCommandMessage(Message);
        return true;
    case WM_CANCELMODE:
        // A cancelled move drag gives the screen its cursor back; the
        // standard grid ends the drag.
        if ((Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop) &&
            (GridState() == gsColMoving || GridState() == gsRowMoving) && EnhRowColMove) {
            Screen->SetCursor(crDefault);
            d->FDragState->HideArrows();
            EndMoveFeedback();
        }
        return false;
    case WM_KILLFOCUS:
        // An editor moving the focus keeps the grid's focus handling out.
        if (d->EditHoldsFocusStep(WM_KILLFOCUS)) {
            Message.Result = 1;
            return true;
        }
        TBaseGrid::WndProc(Message);
        d->ReleasePaintStates();
        if (IsMergedCell(RealCol(), Row()))
            RepaintCell(Col(), Row());
        return true;
    case WM_SETFOCUS:
        if (d->EditHoldsFocusStep(WM_SETFOCUS))
            return true;
        TBaseGrid::WndProc(Message);
        if (HasCheckBox(RealCol(), Row()))
            return true;
        d->EditForFocusArrival();
        d->FocusArrived(Message);
        return true;
    case CM_MOUSELEAVE:
        d->LeavePaintStates();
        d->LeaveSelectMouse();
        d->HoverLeaveStep();
        return false;
    case CM_HINTSHOW:
        d->HandleHintShow(Message);
        return true;
    case CM_CURSORCHANGED:
        // The application set a cursor: the mouse selection look ends.
        TBaseGrid::WndProc(Message);
        d->FPointer->SetMouseSelectMode(msNormal);
        return true;
    case CM_ENABLEDCHANGED:
        TBaseGrid::WndProc(Message);
        Invalidate();
        return true;
    case CM_COLORCHANGED:
        TBaseGrid::WndProc(Message);
        if (d->FFloatingFooter && d->FFloatingFooter->Visible() && d->FPanels->FooterPanel())
            d->FPanels->FooterPanel()->Invalidate();
        return true;
    case WM_SIZE:
        // Proportional columns keep the share of the grid's width they had
        // when the grid was loaded; stretching and the standard handling
        // follow.
        if (d->FOldSize > 0 && d->FColumnSize && d->FColumnSize->SynchWithGrid) {
            HideInplaceEdit();
            const int w = GetXLParam(Message.LParam);
            const double ratio = double(BorderStyle() == bsSingle ? w + 2 : w) / d->FOldSize;
            const bool normal = d->FColumnSize->SynchNormalCellsOnly;
            const int last = normal ? ColCount() - FixedRightCols() - 1 : ColCount() - 1;
            for (int c = normal ? FixedCols() : 0; c <= last && c < d->FOrigColSizes->Count(); ++c)
                SetColWidths(c, int(d->FOrigColSizes->Items(c) * ratio));
        }
        return false;
    case WM_SETCURSOR:
        // The standard cursor, then the application's for the cell under the
        // mouse (not over a sizing border).
        if (d->ShowSelectModeCursor()) {
            Message.Result = 1;
            return true;
        }
        TBaseGrid::WndProc(Message);
        if (OnGetCellCursor && GridState() == gsNormal && LoWord(WPARAM(Message.LParam)) == HTCLIENT) {
            const TPoint p = ScreenToClient(GetCursorPos());
            TGridState sizing = gsNormal;
            int index = 0, pos = 0, ofs = 0;
            TGridDrawInfo di;
            CalcSizingState(p.X, p.Y, sizing, index, pos, ofs, di);
            int c = -1, r = -1;
            MouseToCell(p.X, p.Y, c, r);
            if (sizing == gsNormal && c >= 0 && r >= 0)
                GetCellCursor(c, r, p.X, p.Y);
        }
        return true;
    case WM_TIMER:
        if (Message.WParam != WPARAM(d->FGridTimerID) || d->FGridTimerID == 0)
            return false;
        d->GridTimerTick();
        return true;
    case WM_PAINT:
        if (d->FUpdateCount >= 1) {
            d->FPaintSkipped = true;
            Message.Result = 0;
            return true;
        }
        // The floating footer shows cells of the grid: it follows every
        // paint, of all or of a part.
        if (d->FFloatingFooter && d->FFloatingFooter->Visible() && d->FPanels->FooterPanel())
            d->FPanels->FooterPanel()->Invalidate();
        return false;
    default:
        return false;
    }
}

// ===========================================================================
// The editors' notifications

void TLoomStringGrid::HandleCommandMessage(TMessage &Message)
{
    const WORD code = HiWord(Message.WParam);
    TWinControl *from = Message.LParam ? FindControl(reinterpret_cast<HWND>(Message.LParam)) : nullptr;
    // A child's notification goes back to it first (the text editor's
    // changes reach the cell through the edit-text exchange as it writes
    // them; the combo editor's selection and text changes are reported by
    // ComboNotification first).
    if (from && from != this)
        TBaseGrid::WndProc(Message);
    auto *combo = dynamic_cast<TCustomComboBox *>(from);
    const bool gridCombo = d->IsEditCombo(combo);
    if (gridCombo)
        ComboNotification(code);

    if (code == CBN_CLOSEUP && gridCombo) {
        if (d->FMouseActions->DirectComboClose) {
            const int i = combo->ItemIndex();
            const bool item = i >= 0 && i < combo->Items()->Count();
            if (item)
                combo->SetText(combo->Items()->Strings(i));
            Fire(OnComboChange, this, RealCol(), Row(), i, combo->Text());
            Fire(OnComboObjectChange, this, RealCol(), Row(), i, combo->Text(),
                 item ? combo->Items()->Objects(i) : nullptr);
            d->EditForComboClosed();
            if (CanFocus())
                SetFocus();
        }
        ComboCloseUp(Row(), RealCol());
    }
    if (code == CBN_DROPDOWN && gridCombo)
        ComboDropDown(Row(), RealCol());
    // The combo box of a custom editor link reports its choice as well, with
    // the displayed column and the chosen item's text.
    if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && OnComboChange && combo && !gridCombo) {
        auto *link = dynamic_cast<TEditLink *>(EditLink());
        if (link && link->GetEditControl() == combo) {
            const int i = combo->ItemIndex();
            const QString text = i >= 0 && i < combo->Items()->Count() ? combo->Items()->Strings(i) : QString();
            OnComboChange(this, Col(), Row(), i, text);
        }
    }
    // Any combo's edit change reaches OnComboChange once more, with the
    // displayed column and no item.
    if (code == CBN_EDITCHANGE && OnComboChange && combo)
        OnComboChange(this, Col(), Row(), -1, combo->Text());
}

// ===========================================================================
// The paint lock

void TLoomStringGrid::BeginUpdate()
{
    if (!Visible())
        return;
    ++d->FUpdateCount;
    if (HandleAllocated())
        SendMessage(Handle(), WM_SETREDRAW, 0, 0);
}

void TLoomStringGrid::EndUpdate()
{
    if (!Visible())
        return;
    if (d->FUpdateCount > 0)
        --d->FUpdateCount;
    if (d->FUpdateCount == 0 && !(ComponentState() & csDestroying)) {
        d->FSelState->SetChangedFlag(false);
        d->FPaintSkipped = false;
        if (HandleAllocated())
            SendMessage(Handle(), WM_SETREDRAW, 1, 0);
        Invalidate();
    }
}

// ===========================================================================
// Focus and click

void TLoomStringGrid::DoEnter()
{
    if (d->EditHoldsFocusStep(CM_ENTER))
        return;
    TBaseGrid::DoEnter();
    // The focus coming back from the grid's own editor while it closes is no
    // arrival: the edit's state stays as the closing leaves it.
    if (EditMode() || (NormalEdit() && NormalEdit()->Visible()))
        return;
    try {
        if ((Options() & goEditing) || d->FMouseActions->RangeSelectAndEdit)
            CanSelectCell(Col(), Row());
    } catch (...) {
        SaveEditStartCell(Col(), Row());
        throw;
    }
    SaveEditStartCell(Col(), Row());
}

void TLoomStringGrid::DoExit()
{
    if (d->EditHoldsFocusStep(CM_EXIT))
        return;
    if (d->FSelState->ChangedFlag() && d->FMouseActions->DisjunctRowSelect())
        for (int r = Selection().Top; r <= Selection().Bottom; ++r)
            SetRowSelect(r, true);
    d->FSelState->SetChangedFlag(false);
    TBaseGrid::DoExit();
}

void TLoomStringGrid::Click()
{
    TBaseGrid::Click();
    d->FEntered = false;
    SaveEditStartCell(Col(), Row());
}
