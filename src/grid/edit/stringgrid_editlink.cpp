// The custom editor link's side of editing (key hand-back, focus and the
// borrowed message handling, placing, leaving), and the fixed-cell text box
// and combo with the grid's opening of them.

#include "grid/editlink.h"

#include "grid/gridwindows.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

// ===========================================================================
// TEditLink

TEditLink::~TEditLink()
{
    // A control still carrying the grid's handling gets its own back.
    if (FSubClassed)
        if (TWinControl *c = GetEditControl())
            c->WindowProc = nullptr;
}

void TEditLink::SetPopupForm(TForm *Value)
{
    if (Value == FPopupForm)
        return;
    if (FPopupForm)
        RemoveFreeNotification(FPopupForm);
    FPopupForm = Value;
    if (FPopupForm)
        FreeNotification(FPopupForm);
}

void TEditLink::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupForm)
        FPopupForm = nullptr;
}

TWinControl *TEditLink::GetParent()
{
    if (EditStyle == esPopup)
        return FPopupForm;
    return FGrid;
}

void TEditLink::FocusGridForced()
{
    FForcedExit = true;
    if (FGrid && FGrid->CanFocus())
        FGrid->SetFocus();
    FForcedExit = false;
}

void TEditLink::EditKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    TLoomStringGrid *g = FGrid;
    if (!g)
        return;
    bool leave = false;
    switch (Key) {
    case VK_UP: case VK_DOWN: leave = !WantKeyUpDown; break;
    case VK_LEFT: case VK_RIGHT: leave = !WantKeyLeftRight; break;
    case VK_END: case VK_HOME: leave = !WantKeyHomeEnd; break;
    case VK_PRIOR: case VK_NEXT: leave = !WantKeyPriorNext; break;
    case VK_RETURN: leave = !WantKeyReturn; break;
    case VK_ESCAPE: leave = !WantKeyEscape; break;
    case VK_TAB: leave = !WantTabs; break;
    default: leave = (Shift & ssAlt) != 0; break;
    }
    if (!leave)
        return;

    if (Key == VK_TAB && g->Navigation()->TabToNextAtEnd) {
        FocusGridForced();
        g->HideInplaceEdit();
        if (g->EditSession()->LastValidationPassed() && g->HandleTabKey((Shift & ssShift) != 0)) {
            if (!g->HasControlGraphic(g->RealCol(), g->Row()) && g->HandleAllocated())
                PostMessage(g->Handle(), WM_KEYDOWN, VK_F2, 0);
            Key = 0;
            return;
        }
        Key = 0;
    }
    if (Key == VK_ESCAPE)
        SetEditorValue(g->EditSession()->CellCache());

    FocusGridForced();
    g->HideInplaceEdit(); // writes the value, leaves edit mode, re-checks the cell
    if (EditStyle == esPopup)
        EditExit(this);
    g->EditSession()->LeaveEditMode();

    if (Key == VK_RETURN && g->EditSession()->LastValidationPassed()) {
        g->AdvanceToNextCell(g->Col(), g->Row(), true, false, (Shift & ssShift) == 0);
        Key = 0;
        return;
    }
    if (!g->EditSession()->LastValidationPassed()) {
        g->EditSession()->ForgetRefusal();
        g->ShowInplaceEdit();
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        return;
    }
    const WORD key = Key;
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))
        g->Perform(WM_KEYDOWN, key, 0);
    if (TWinControl *c = GetEditControl())
        c->SetEnabled(false);
    FocusGridForced();
    if ((g->Options() & goTabs) && key == VK_TAB && !g->HasControlGraphic(g->RealCol(), g->Row()) &&
        g->HandleAllocated())
        PostMessage(g->Handle(), WM_KEYDOWN, VK_F2, 0);
}

void TEditLink::SetFocus(bool Value)
{
    TWinControl *c = GetEditControl();
    if (Value && c) {
        if (!c->Visible())
            c->SetVisible(true);
        if (!c->Enabled())
            c->SetEnabled(true);
    }
    if (c && EditStyle == esInplace && !FSubClassed && FGrid) {
        TLoomStringGrid *g = FGrid;
        g->EditSession()->SubclassLinkControl(c);
        FSubClassed = true;
    }
    if (Value) {
        if (c && c->CanFocus())
            c->SetFocus();
    } else if (FGrid && FGrid->CanFocus()) {
        FGrid->SetFocus();
    }
}

void TEditLink::RestoreWinProc()
{
    TWinControl *c = GetEditControl();
    if (!c || EditStyle != esInplace)
        return;
    if (FSubClassed && FGrid)
        FGrid->EditSession()->RestoreLinkControl(c);
    FSubClassed = false;
    if (c->HandleAllocated())
        c->SetVisible(false);
}

void TEditLink::SetRect(const TRect &R)
{
    TWinControl *c = GetEditControl();
    if (!c)
        return;
    const int lw = FGrid ? FGrid->GridLineWidth() : 0;
    c->SetBounds(R.Left, R.Top, R.Width() - lw, R.Height() - lw);
}

void TEditLink::SetVisible(bool Value)
{
    if (TWinControl *c = GetEditControl())
        c->SetVisible(Value);
}

void TEditLink::HideEditor()
{
    SetCellValue(GetEditorValue());
    if (FGrid)
        FGrid->HideInplaceEdit();
    RestoreWinProc();
}

void TEditLink::EditExit(TObject *)
{
    HideEditor();
    if (EditStyle == esPopup && FPopupForm) {
        DestroyEditor();
        FPopupForm->Hide();
    }
}

void TEditLink::FormExit(TObject *)
{
    if (!FGrid)
        return;
    if (TLoomInplaceEdit *e = FGrid->NormalEdit())
        e->SetText(GetEditorValue());
    if (FForcedExit) {
        SetCellValue(GetEditorValue());
        return;
    }
    EditExit(this);
    FGrid->EditSession()->LinkFocusChanged();
}

QString TEditLink::GetCellValue()
{
    if (!FGrid)
        return QString();
    return FGrid->Cells(FGrid->RealColIndex(FGrid->Col()), FGrid->Row());
}

void TEditLink::SetCellValue(const QString &Value)
{
    if (FGrid)
        FGrid->StoreEditorText(FGrid->RealColIndex(FGrid->Col()), FGrid->Row(), Value);
}

// The control of a custom editor, while it is focused in the grid: with
// goTabs the grid answers its dialog code, claiming Tab, the arrows and the
// characters for it; everything else goes to the control's own handling.
void TLoomStringGrid::Private::EditLinkControlWndProc(TWinControl *Control, TMessage &Message)
{
    if (Message.Msg == WM_GETDLGCODE && (q->Options() & goTabs)) {
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
        return;
    }
    if (!FSession->PassToLinkControl(Message))
        Control->WndProc(Message);
}

// ===========================================================================
// Fixed-cell editors

namespace {

// Validates the text of a fixed-cell editor and writes it into its cell.
bool StopFixedEdit(TLoomStringGrid *Grid, TWinControl *Editor, int ACol, int ARow, const QString &Text)
{
    if (!Grid) {
        Editor->SetVisible(false);
        return true;
    }
    QString value = Text;
    bool valid = true;
    Fire(Grid->OnCellValidate, Grid, ACol, ARow, value, valid);
    if (!valid) {
        if (Editor->CanFocus() && !Editor->Focused())
            Editor->SetFocus();
        return false;
    }
    Fire(Grid->OnEditingDone, Grid);
    Grid->SetCells(ACol, ARow, value);
    Editor->SetVisible(false);
    return true;
}

} // namespace

template <class Box>
TFixedCellBox<Box>::TFixedCellBox(TComponent *AOwner)
    : Box(AOwner), FGrid(dynamic_cast<TLoomStringGrid *>(AOwner))
{
}

template <class Box>
void TFixedCellBox<Box>::KeyPress(TKeyChar &Key)
{
    if (Key == 13)
        Key = 0;
    Box::KeyPress(Key);
}

template <class Box>
bool TFixedCellBox<Box>::StopEdit()
{
    return StopFixedEdit(FGrid, this, Col, FRow, this->Text());
}

template <class Box>
void TFixedCellBox<Box>::DoExit()
{
    Box::DoExit();
    if (this->Visible())
        StopEdit();
}

template class TFixedCellBox<TEdit>;
template class TFixedCellBox<TComboBox>;

void TLoomStringGrid::StartFixedCellEdit(int ACol, int ARow)
{
    TGridTransEdit *edit = d->FSession->FixedEdit();
    TGridTransCombo *combo = d->FSession->FixedCombo();
    if (edit->Visible() && !edit->StopEdit())
        return;
    if (combo->Visible() && !combo->StopEdit())
        return;
    bool canEdit = true;
    Fire(OnCanEditCell, this, ARow, ACol, canEdit);
    if (!canEdit)
        return;
    d->FSession->NoteFixedEditCell(ACol, ARow);
    TGridFixedCellEditor kind = ACol == 0 ? d->FMouseActions->FixedColsEditor : d->FMouseActions->FixedRowsEditor;
    TStringList values;
    values.Assign(d->FMouseActions->FixedComboValues());
    FixedEdit(ACol, ARow, kind, &values);

    TRect r = CellRect(ACol, ARow);
    InflateRect(r, -1, -1);
    const int rc = RealColIndex(ACol);
    const QString text = Cells(rc, ARow);
    if (kind == fceEdit) {
        edit->Col = rc;
        edit->SetRow(ARow);
        edit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        edit->SetText(text);
        edit->OnChange = [this, edit, rc, ARow](TObject *) { Fire(OnEditChange, this, rc, ARow, edit->Text()); };
        edit->SetVisible(true);
        if (edit->CanFocus())
            edit->SetFocus();
        return;
    }
    combo->Col = rc;
    combo->SetRow(ARow);
    combo->SetStyle(kind == fceComboEdit ? csDropDown : csDropDownList);
    combo->Items()->Assign(&values);
    combo->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height());
    combo->SetText(text);
    combo->OnChange = [this, combo, rc, ARow](TObject *) { Fire(OnEditChange, this, rc, ARow, combo->Text()); };
    combo->SetVisible(true);
    if (combo->CanFocus())
        combo->SetFocus();
}
