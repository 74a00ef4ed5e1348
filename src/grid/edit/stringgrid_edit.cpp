// Editing: when a cell can be edited, how an edit opens and which editor
// takes it, validation of the edited value and the end of an edit; the
// current cell's selection with goEditing kept in step with the cell's
// permission; the editor's text by real column.

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "grid/gridunit.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "platform/ui/edits.h"
#include "grid/panels/panels_p.h"
#include "grid/input/selection_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

namespace {

// The kinds the text editor edits; every other kind has an editor control.
// The drop-down kinds have theirs once the drop-down family registered its
// factory; until then their cells are edited as text.
bool IsTextKind(TEditorType e)
{
    if (IsDropDownEditorKind(e))
        return !GridDropDownEditorFactory();
    switch (e) {
    case edNormal: case edNumeric: case edPositiveNumeric: case edFloat: case edCapital: case edMixedCase:
    case edPassword: case edLowerCase: case edUpperCase: case edValidChars: case edPositiveFloat:
        return true;
    default:
        return false;
    }
}

} // namespace

// ===========================================================================
// Fixed and editable cells

bool TLoomStringGrid::IsFixed(int ACol, int ARow)
{
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    const int x = DisplColIndex(b.X);
    if (b.Y >= RowCount() - d->FFixedFooters)
        return true;
    if (x >= ColCount() - d->FFixedRightCols && x < ColCount())
        return true;
    bool fixed = false;
    IsFixedCell(x, b.Y, fixed);
    return fixed;
}

bool TLoomStringGrid::IsEditable(int ACol, int ARow)
{
    if (!(Options() & goEditing) && !d->FMouseActions->RangeSelectAndEdit && !d->FSession->EditingSwitchedOff())
        return false;
    return IsEditableCell(ACol, ARow);
}

bool TLoomStringGrid::IsEditableCell(int ACol, int ARow)
{
    const TPoint b = IsMergedNonBaseCell(ACol, ARow) ? BaseCell(ACol, ARow) : TPoint(ACol, ARow);
    bool canEdit = true;
    CanEditCellEx(b.X, b.Y, canEdit);
    bool fixed = false;
    IsFixedCell(RealColIndex(b.X), b.Y, fixed);
    return canEdit && !fixed;
}

bool TLoomStringGrid::EditorWantsTab()
{
    return (Options() & goTabs) || OnCellValidate || OnCellValidateWide;
}

bool TLoomStringGrid::CellIsPassword(int ACol, int ARow)
{
    bool password = false;
    IsPasswordCell(ACol, ARow, password);
    return password;
}

void TLoomStringGrid::RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol)
{
    if (FixedRows() > 0) {
        RepaintCell(OldCol, FixedRows() - 1);
        RepaintCell(NewCol, FixedRows() - 1);
    }
    if (FixedCols() > 0) {
        RepaintCell(FixedCols() - 1, OldRow);
        RepaintCell(FixedCols() - 1, NewRow);
    }
}

// ===========================================================================
// Slot operations of editing

void TLoomStringGrid::StoreEditorText(int ACol, int ARow, const QString &Value)
{
    TBaseGrid::SetEditText(BaseCell(ACol, ARow).X, BaseCell(ACol, ARow).Y, Value);
    SetCells(ACol, ARow, Value);
}

void TLoomStringGrid::RestoreCellText()
{
    SetCells(RealCol(), Row(), d->FSession->CellCache());
    RepaintCell(Col(), Row());
}

void TLoomStringGrid::GetEditorProp(int ACol, int ARow, TObject *AEditLink)
{
    Fire(OnGetEditorProp, this, ACol, ARow, AEditLink);
    Fire(OnGetEditorPropInt, this, ACol, ARow);
}

void TLoomStringGrid::CanChangeCell(int ACol, int ARow, bool &Allow)
{
    if (ARow != Row())
        Fire(OnRowChanging, this, Row(), ARow, Allow);
    if (ACol != Col())
        Fire(OnColChanging, this, Col(), ACol, Allow);
    if ((ARow != Row() || ACol != Col()) && !d->FSession->MovingCurrentCell())
        Fire(OnCellChanging, this, Row(), Col(), ARow, ACol, Allow);
}

void TLoomStringGrid::SaveEditStartCell(int ACol, int ARow)
{
    const TPoint b = BaseCell(RealColIndex(std::clamp(ACol, 0, std::max(0, ColCount() - 1))), ARow);
    d->FSession->RememberStart(ACol, ARow, Cells(b.X, b.Y), Modified);
}

void TLoomStringGrid::SetCurrentCellEditText(const QString &Value) { SetEditText(Col(), Row(), Value); }

// ===========================================================================
// The text editor

TInplaceEdit *TLoomStringGrid::CreateEditor() { return new TLoomInplaceEdit(this); }

TLoomInplaceEdit *TLoomStringGrid::NormalEdit() const { return dynamic_cast<TLoomInplaceEdit *>(InplaceEditor()); }

int TLoomStringGrid::GetEditLimit() { return MaxEditLength; }

void TLoomStringGrid::SetMaxEditLength(int Value)
{
    MaxEditLength = Value;
    if (TLoomInplaceEdit *e = NormalEdit())
        e->SetLengthLimit(Value);
}

QString TLoomStringGrid::GetEditText(int ACol, int ARow)
{
    d->FSession->BeginLoading();
    const int rc = RealColIndex(ACol);
    if (TLoomInplaceEdit *e = NormalEdit()) {
        TAlignment ha = DefaultAlignment;
        TVAlignment va = VAlignment;
        GetCellAlign(rc, ARow, ha, va);
        e->SetVAlign(ha == taRightJustify);
    }
    const TPoint b = BaseCell(rc, ARow);
    QString s = TBaseGrid::GetEditText(b.X, b.Y);
    // Cell texts are user data: only a text that is HTML loses its tags.
    if (!EditWithTags && EnableHTML && ClassifyCellText(s, true) == 1)
        s = HtmlToPlainText(s);
    return s;
}

void TLoomStringGrid::SetEditText(int ACol, int ARow, const QString &Value)
{
    // An edit that left the text as it was loaded never rewrites the cell:
    // the loaded text may be a plain form of what the cell holds.
    if (TLoomInplaceEdit *e = NormalEdit();
        e && e->EditCol() == ACol && e->EditRow() == ARow && d->FSession->AsLoaded(Value))
        return;
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    TBaseGrid::SetEditText(b.X, b.Y, Value);
}

void TLoomStringGrid::EditingDone(int ACol, int ARow)
{
    Fire(OnEditingDone, this);
    d->FSession->LeaveEditMode();
    if (HandleAllocated())
        PostMessage(Handle(), GridEditDoneMessage(), WPARAM(ACol), LPARAM(ARow));
}

// ===========================================================================
// Opening and closing

bool TLoomStringGrid::CanEditShow()
{
    if (d->FSession->IsValidating())
        return false;
    bool ret = TBaseGrid::CanEditShow();
    if (ComponentState() & csDesigning)
        return ret;
    const TPoint base = BaseCell(RealColIndex(Col()), Row());
    if (ret && !d->FSession->InEditMode() && HasControlGraphic(base.X, base.Y))
        return false;
    if (ret && !d->FSession->InEditMode()) {
        d->FSession->BeginOpening(CurrentCell());
        EditControl = DefaultEditor;
        GetCellEditorEx(base.X, base.Y, EditControl);
        if (EditControl == edNone) {
            d->FSession->OpeningRefused();
            return false;
        }
        d->FSession->Opened(IsTextKind(EditControl));
        SaveEditStartCell(Col(), Row());
        if (!IsTextKind(EditControl)) {
            ActivateCellEditor(DisplColIndex(base.X), base.Y);
            d->FEntered = true;
            ShowFocusWindow();
            ret = false;
        }
    }
    if (ret) {
        d->FEntered = true;
        d->FSession->StartTyping();
        ShowFocusWindow();
    }
    return ret;
}

void TLoomStringGrid::HideInplaceEdit()
{
    // A grid going away closes its editor without validating or events.
    if (ComponentState() & csDestroying) {
        d->FSession->Abandon();
        if (EditorMode())
            HideEditor();
        return;
    }
    if (!d->FSession->InEditMode()) {
        if (EditorMode())
            HideEditor();
        return;
    }
    HideEditor();
    HideFocusWindow();
    if (d->FSession->SpecialEditorOpen())
        CloseSpecialEditor(Col(), Row());
    d->FSession->LeaveEditMode();
    // The current cell is selected again: an edit still open (FEditing) is
    // validated there with the text the hide wrote back.
    CanSelectCell(Col(), Row());
}

void TLoomStringGrid::Private::EndEditFirst() { FSession->EndBeforeLayoutChange(); }

void TLoomStringGrid::ShowInplaceEdit()
{
    if (HasControlGraphic(RealCol(), Row()))
        return;
    if (Row() < TopRow())
        SetTopRow(Row());
    if (Col() < LeftCol())
        SetLeftCol(Col());
    d->FSession->NoteEditText(CurrentCell());
    ShowEditor();
}

void TLoomStringGrid::HideCellEdit() { CloseSpecialEditor(Col(), Row()); }

void TLoomStringGrid::ShowCellEdit() { Perform(WM_KEYDOWN, VK_F2, 0); }

void TLoomStringGrid::DoneInplaceEdit(WORD Key, TShiftState Shift)
{
    d->FSession->ClosingByKey([&] {
        HideInplaceEdit();
        if (d->FNavigation->AppendOnArrowDown && Key == VK_DOWN && IsLastDataRow())
            AutoAppendRow();
        const bool alwaysEdit = d->FNavigation->AlwaysEdit;
        d->FNavigation->AlwaysEdit = false;
        if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN))
            KeyDown(Key, Shift);
        if (CanFocus())
            SetFocus();
        // This advance opens no editor.
        if (Key == VK_RETURN)
            AdvanceToNextCell(Col(), Row(), false);
        d->FNavigation->AlwaysEdit = alwaysEdit;
    });
}

// ===========================================================================
// The current cell: goEditing follows the cell's permission

bool TLoomStringGrid::SelectCell(int ACol, int ARow) { return CanSelectCell(ACol, ARow); }

bool TLoomStringGrid::CanSelectCell(int ACol, int ARow)
{
    const TGridRect oldSel = Selection();
    const bool indicator = d->FRowIndicator && !d->FRowIndicator->Empty() && FixedCols() > 0;
    if (d->FForceSel) {
        if (indicator) {
            RepaintCell(0, Row());
            RepaintCell(0, ARow);
        }
        return true;
    }
    if (!Parent())
        return true;
    bool result = false;
    if (ACol < 0 || ARow < 0)
        return false;
    d->FSession->NoteEditText(Cells(RealColIndex(std::min(ACol, ColCount() - 1)), ARow));

    // Footer scrolling.
    const int b = d->FSearchFooter->Visible() ? d->FPanels->SearchPanel()->Height() + 2 : 0;
    if (d->FFloatingFooter->Visible()) {
        if (d->FFloatingFooter->FooterStyle() == fsFixedLastRow) {
            if (ARow >= TopRow() + VisibleRowCount())
                SetTopRow(ARow + FixedRows() - VisibleRowCount());
            if (ClientRect().Bottom - d->FFloatingFooter->Height() - b + 2 < CellRect(ACol, ARow).Bottom &&
                ARow < RowCount() - 1)
                SetTopRow(TopRow() + 1);
            if (ARow == RowCount() - 1)
                return false;
        } else {
            if (d->FPanels->FooterPanel())
                d->FPanels->FooterPanel()->Invalidate();
            if (ClientRect().Bottom - d->FFloatingFooter->Height() - b + 2 < CellRect(ACol, ARow).Bottom &&
                ARow < RowCount())
                SetTopRow(TopRow() + 1);
        }
    }
    if (d->FSearchFooter->Visible()) {
        for (int guard = RowCount(); guard > 0 && ClientRect().Bottom - d->FPanels->SearchPanel()->Height() + 2 <
                                                      CellRect(ACol, ARow).Bottom &&
                                     ARow <= RowCount() - 1 && TopRow() < RowCount() - 1;
             --guard) {
            const int before = TopRow();
            SetTopRow(TopRow() + 1);
            if (TopRow() == before)
                break;
        }
    }

    // A covered cell of a merged block: its base cell becomes current.
    if (IsMergedNonBaseCell(RealColIndex(std::min(ACol, ColCount() - 1)), ARow) && !(Options() & goRangeSelect)) {
        const TPoint base = BaseCell(ACol, ARow);
        FocusCell(base.X, base.Y, true);
        RepaintCell(base.X, base.Y);
        if (d->FMouseActions->DirectEdit || (d->FControlLook->DropDownAlwaysVisible && HasComboBox(ACol, ARow)))
            ShowEditor();
        return false;
    }
    if (ACol == 0 && HasNodes() && !(Options() & goRowSelect))
        return false;
    if (d->FSelState->EnabledRowTracking() && d->FNavigation->SkipDisabledRows && !RowEnabled(ARow))
        return false;

    const int rc = RealColIndex(std::min(ACol, ColCount() - 1));
    QString newText = Cells(rc, ARow);
    const int oldCol = Col(), oldRow = Row();
    TLoomInplaceEdit *editor = NormalEdit();
    const bool textFocus = editor && editor->Visible() && editor->Focused();

    if (HasControlGraphic(rc, ARow)) {
        bool canEdit = true;
        CanEditCellEx(rc, ARow, canEdit);
        d->FSession->NoteEditingRefused(!canEdit && ((Options() & goEditing) || d->FMouseActions->RangeSelectAndEdit));
        if (!(Options() & (goEditing | goRowSelect)) && canEdit) {
            d->FSession->NoteOptionsSwitch();
            SetOptions(Options() | goEditing);
        }
    } else {
        bool canEdit = (Options() & goEditing) || d->FSession->EditingSwitchedOff();
        CanEditCellEx(rc, ARow, canEdit);
        if (canEdit && d->FMouseActions->DirectEdit) {
            EditControl = DefaultEditor;
            if (IsNoEditorCell(rc, ARow))
                canEdit = false;
        }
        if (d->FMouseActions->EditOnDblClickOnly())
            canEdit = false;
        if (canEdit) {
            d->FSession->EditingSwitchedOn();
            if (!(Options() & goEditing)) {
                d->FSession->NoteOptionsSwitch();
                if (!d->FSession->Typing())
                    SaveEditStartCell(ACol, ARow);
                TGridOptions o = Options();
                if ((o & goRowSelect) && d->FMouseActions->RangeSelectAndEdit)
                    o &= ~TGridOptions(goRowSelect);
                SetOptions(o | goEditing);
            }
            if (d->FSession->Typing()) {
                HideInplaceEdit();
                newText = Cells(rc, ARow);
            }
        } else {
            if (d->FSession->Typing()) {
                HideInplaceEdit();
                newText = Cells(rc, ARow);
            }
            if (Options() & goEditing) {
                d->FSession->SwitchEditingOff();
                SetOptions(Options() & ~TGridOptions(goEditing));
                SetEditorMode(false);
            }
        }
    }

    if (!d->FSession->Typing() || textFocus) {
        bool allow = true;
        CanChangeCell(ACol, ARow, allow);
        if (IsFixed(ACol, ARow) || !allow)
            result = (allow && (Options() & goRowSelect)) || (FixedRowAlways && RowCount() == FixedRows());
        else
            result = TBaseGrid::SelectCell(ACol, ARow);
    } else {
        const QString saved = d->FSession->CellCache();
        result = ValidateCell(CurrentCell());
        bool allow = true;
        CanChangeCell(ACol, ARow, allow);
        if (!allow)
            result = false;
        if (result)
            result = TBaseGrid::SelectCell(ACol, ARow);
        else
            newText = saved;
    }

    if (indicator) {
        RepaintCell(0, oldRow);
        RepaintCell(0, ARow);
    }
    d->FSelState->NotifyListener(this, Col(), ARow, Col(), ARow);
    if (ActiveCellShow) {
        RepaintActiveHeaders(oldCol, oldRow, ARow, ACol);
        if (oldSel.Left != oldCol && oldSel.Top != oldRow)
            RepaintActiveHeaders(oldSel.Left, oldSel.Top, ARow, ACol);
    }
    if (ActiveRowShow()) {
        d->RepaintRow(ARow);
        d->RepaintRow(oldSel.Top);
    }
    if (d->FSelState->Rectangle())
        RepaintRect(TRect(Selection().Left, Selection().Top, Selection().Right, Selection().Bottom));
    // Only a move that goes ahead changes the row.
    if (result)
        d->FSelState->ReportRow(this, ARow);
    if (HasCellBorderEvent())
        for (int r = oldSel.Top; r <= oldSel.Bottom; ++r)
            RepaintRect(TRect(FixedCols(), r, FixedCols() + VisibleColCount(), r));
    d->FSession->KeepCellText(newText);
    return result;
}

// ===========================================================================
// One-line forwarders to the edit session

bool TLoomStringGrid::EditMode() const { return d->FSession->InEditMode(); }
TComponent *TLoomStringGrid::EditLink() const { return d->FSession->EditLink(); }
TDateTime TLoomStringGrid::OriginalDateTime() const { return d->FSession->OriginalDateTime(); }
TGridTransEdit *TLoomStringGrid::EditTrans() const { return d->FSession->FixedEdit(); }
TGridTransCombo *TLoomStringGrid::ComboTrans() const { return d->FSession->FixedCombo(); }
TEditorType TLoomStringGrid::CurrentEditor() const { return d->FSession->CurrentEditor(); }
bool TLoomStringGrid::NoEditChange() const { return d->FSession->Loading(); }
int TLoomStringGrid::ComboSelection() const { return d->FSession->ComboSelection(); }
int TLoomStringGrid::FixedEditCol() const { return d->FSession->FixedEditCol(); }
int TLoomStringGrid::FixedEditRow() const { return d->FSession->FixedEditRow(); }
bool TLoomStringGrid::InvokedFocusChange() const { return d->FSession->FocusChangeInvoked(); }
