// The edit session's part in the grid's other concerns: what construction,
// the run-time controls, notifications, the advance, the keys, the mouse and
// the focus messages ask of an open edit. The grid's files outside the edit
// concern call these, never the session itself.

#include "grid/edit/editsession_p.h"
#include "grid/grideditors.h"
#include "grid/loomrichedit.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

// ---- construction and the grid's life

void TLoomStringGrid::Private::EditForConstruction()
{
    FSession = std::make_unique<TGridEditSession>(q);
    TLoomStringGrid *g = q;
    FSession->SetHost({
        [g](WORD &Key, TShiftState Shift) { g->KeyDown(Key, Shift); },
        [g](TKeyChar &Key) { g->KeyPress(Key); },
        [g] { return g->GetEditLimit(); },
        [g](int ACol, int ARow) { return g->CanSelectCell(ACol, ARow); },
        [this](int ACol, int ARow) { return CanvasToCellLook(ACol, ARow, true); },
        [g](bool Active) { g->FormulaEditing(Active); },
        [this](TWinControl *Control, TMessage &Message) { EditLinkControlWndProc(Control, Message); },
        [this] { return FRichEdit; },
        [g] { return g->EditCtrl; },
        [this] { return SpecialEditorText(); },
    });
}

void TLoomStringGrid::Private::EditForRunTimeObjects(bool Make)
{
    if (Make) {
        FSession->LeaveEditMode();
        FSession->MakeFixedEditors();
    } else {
        FSession->DropFixedEditors();
    }
}

void TLoomStringGrid::Private::EditForNotification(TComponent *AComponent) { FSession->Forget(AComponent); }

bool TLoomStringGrid::Private::EditForInvalidate() { return FSession->TakeOptionsSwitch(); }

void TLoomStringGrid::Private::EditForDoubleClickOnlyDone()
{
    q->HideInplaceEdit();
    FSession->LeaveEditMode();
    q->SetOptions(q->Options() & ~TGridOptions(goEditing));
}

bool TLoomStringGrid::Private::EditingSwitchedOff() const { return FSession->EditingSwitchedOff(); }

// ---- the advance and the keys

void TLoomStringGrid::Private::EditForAdvance() { FSession->ForgetStartChar(); }

void TLoomStringGrid::Private::MoveCellQuietly(const std::function<void()> &Move) { FSession->MovingCell(Move); }

void TLoomStringGrid::Private::EditForTypedKey(QChar Ch, bool OpensOnCell)
{
    FSession->SetStartChar(Ch);
    if (OpensOnCell)
        FSession->NoteEditText(q->CurrentCell());
}

// ---- the mouse

bool TLoomStringGrid::Private::EditForPressElsewhere() { return FSession->PressRefused(); }

void TLoomStringGrid::Private::EditForDropDownPress() { FSession->Deactivate(); }

void TLoomStringGrid::Private::EditForPress(const std::function<void()> &Press) { FSession->Pressing(Press); }

// ---- focus and the editors' notifications

bool TLoomStringGrid::Private::EditHoldsFocusStep(UINT Msg) const
{
    switch (Msg) {
    case WM_KILLFOCUS: return FSession->ClosingBlocked();
    case WM_SETFOCUS: return FSession->FocusChangeInvoked();
    case CM_ENTER: return FSession->FocusBlocked();
    case CM_EXIT: return FSession->ClosingBlocked();
    default: return false;
    }
}

void TLoomStringGrid::Private::EditForFocusArrival()
{
    if (TLoomRichEdit *rich = FSession->InplaceRichEdit(); rich && rich->Visible())
        rich->SetVisible(false);
}

bool TLoomStringGrid::Private::IsEditCombo(const TWinControl *Control) const
{
    return Control && Control == FSession->Combo();
}

void TLoomStringGrid::Private::EditForComboClosed()
{
    q->EditControl = edComboEdit;
    FSession->EnterEditMode();
    const bool direct = FMouseActions->DirectEdit;
    FMouseActions->DirectEdit = false;
    q->HideInplaceEdit();
    FMouseActions->DirectEdit = direct;
}
