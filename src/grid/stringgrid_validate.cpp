// Validation of an edited value: the form's validation event with the cell
// checker's correction before it; after it the grid's modified flags, the
// column's footer, the checker's error marks, the undo record and the cell
// written; a refused value keeps the editor open with the invalid-entry
// balloon on the editor's window.
//
// A refused value never reaches the cell: the cell keeps the text it had
// before the edit while the editor shows what was refused, so a form that
// reads its cells never saves a value its validation turned down, and the
// refused text is validated again however often it is entered.

#include "controls/gridundo.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "grid/edit/editsession_p.h"

#include <functional>

using namespace lwgrid;

namespace {

// Switches a Boolean off for a scope and back on every way out.
class TSwitchedOff
{
public:
    explicit TSwitchedOff(bool &Flag) : FFlag(Flag), FOld(Flag) { Flag = false; }
    ~TSwitchedOff() { FFlag = FOld; }
    TSwitchedOff(const TSwitchedOff &) = delete;
    TSwitchedOff &operator=(const TSwitchedOff &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

} // namespace

QString TLoomStringGrid::ValidationCorrect(int ACol, int ARow, const QString &Value)
{
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    return checker && checker->AutoCorrect() ? checker->Correct(ACol, ARow, Value) : Value;
}

void TLoomStringGrid::ValidationNoteChange(int ACol, int ARow, QString &Value, bool Valid)
{
    // A refused value changes nothing, so neither the grid nor the row is
    // marked for it.
    if (Valid && Value != FSession->OldCellText()) {
        Modified = true;
        // The row mark lives in the fixed column.
        if (FixedCols() > 0 && ARow >= 0 && ARow < RowCount()) {
            SetRowModified(RealRowIndex(ARow), true);
            if (FShowModified->Enabled())
                RepaintCell(0, ARow);
        }
    }
    if (Valid)
        CellChanged(ACol, ARow);
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    if (checker && checker->AutoMarkError())
        Value = checker->MarkError(ACol, ARow, Value);
    if (Valid && Value != FSession->OldCellText())
        if (auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo()))
            undo->RegisterChange(ACol, ARow, FSession->OldCellText(), Value);
}

bool TLoomStringGrid::RunValidation(const QString &NewValue, const std::function<bool(int, int)> &Body)
{
    if (!FSession->BeginValidation(NewValue))
        return true;
    const TPoint at = EditStartCell();
    const QString before = FSession->OldCellText();
    bool valid = true;
    try {
        valid = Body(at.X, at.Y);
    } catch (...) {
        // A handler that raises leaves no validation running.
        EndValidation(true, before);
        throw;
    }
    EndValidation(valid, before);
    return valid;
}

TPoint TLoomStringGrid::EditStartCell()
{
    const int col = FSession->StartCol() >= 0 ? FSession->StartCol() : Col();
    return TPoint(RealColIndex(std::clamp(col, 0, std::max(0, ColCount() - 1))),
                  FSession->StartRow() >= 0 ? FSession->StartRow() : Row());
}

void TLoomStringGrid::RefuseEditedValue(int ACol, int ARow)
{
    SetCells(ACol, ARow, FSession->OldCellText());
    Modified = FSession->ModifiedAtStart();
    if (ARow >= 0 && ARow < RowCount())
        RepaintCell(DisplColIndex(ACol), ARow);
}

void TLoomStringGrid::EndValidation(bool Valid, const QString &TextBefore)
{
    SaveEditStartCell(Col(), Row());
    FSession->EndValidation(Valid, TextBefore);
}

HWND TLoomStringGrid::InvalidEntryWindow()
{
    TLoomInplaceEdit *e = NormalEdit();
    if (!FSession->SpecialEditorOpen() && FSession->InEditMode() && e && e->HandleAllocated())
        return e->Handle();
    if (!EditCtrl || !EditCtrl->HandleAllocated())
        return nullptr;
    // A combo with an edit field shows the balloon on the field.
    if (auto *combo = dynamic_cast<TCustomComboBox *>(EditCtrl); combo && combo->HasEdit()) {
        TComboBoxInfo info;
        return GetComboBoxInfo(combo->Handle(), &info) ? info.hwndItem : nullptr;
    }
    return EditCtrl->Handle();
}

void TLoomStringGrid::ShowInvalidEntryBalloon()
{
    if (InvalidEntryTitle.isEmpty() && InvalidEntryText.isEmpty())
        return;
    if (HWND w = InvalidEntryWindow()) {
        TEditBalloonTip tip{InvalidEntryTitle, InvalidEntryText, int(InvalidEntryIcon)};
        SendMessage(w, EM_SHOWBALLOONTIP, 0, LPARAM(&tip));
    }
}

bool TLoomStringGrid::ValidateCell(const QString &NewValue)
{
    const bool valid = RunValidation(NewValue, [&](int ACol, int ARow) {
        QString value = NewValue;
        bool valid = true;
        // The text as loaded into the editor counts as unchanged: a cell
        // shown in a plain form is not rewritten with that form.
        const bool untouched = FSession->AsLoaded(NewValue);
        const bool changed = !untouched && NewValue != FSession->OldCellText();
        if (!changed && !AlwaysValidate)
            return true;
        {
            TSwitchedOff noAdvance(FNavigation->AdvanceOnEnter);
            value = ValidationCorrect(ACol, ARow, value);
            Fire(OnCellValidate, this, ACol, ARow, value, valid);
            const bool asLoaded = untouched && value == NewValue;
            if (!asLoaded)
                ValidationNoteChange(ACol, ARow, value, valid);
            if (valid && !asLoaded) {
                SetCells(ACol, ARow, value);
                if (changed)
                    CellsChanged(TRect(ACol, ARow, ACol, ARow));
            }
        }
        FSession->SettleValue(value);
        if (!valid) {
            FSession->MarkRefused();
            RefuseEditedValue(ACol, ARow);
            ShowInvalidEntryBalloon();
        }
        return valid;
    });
    if (valid)
        HideFocusWindow();
    return valid;
}

bool TLoomStringGrid::ValidateCellWide(const QString &NewValue)
{
    return RunValidation(NewValue, [&](int ACol, int ARow) {
        QString value = NewValue;
        bool valid = true;
        if (NewValue == FSession->OldCellText() && !AlwaysValidate)
            return true;
        CellChanged(ACol, ARow);
        Fire(OnCellValidateWide, this, ACol, ARow, value, valid);
        if (valid && value != FSession->OldCellText()) {
            Modified = true;
            if (FShowModified->Enabled() && FixedCols() > 0 && ARow >= 0 && ARow < RowCount()) {
                SetRowModified(RealRowIndex(ARow), true);
                RepaintCell(0, ARow);
            }
        }
        FSession->SettleValue(value);
        if (valid)
            SetWideCells(ACol, ARow, value);
        else
            RefuseEditedValue(ACol, ARow);
        return valid;
    });
}
