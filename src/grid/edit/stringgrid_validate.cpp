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
#include "grid/stringgrid_private_p.h"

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

QString TLoomStringGrid::Private::ValidationCorrect(int ACol, int ARow, const QString &Value)
{
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(q->CellChecker);
    return checker && checker->AutoCorrect() ? checker->Correct(ACol, ARow, Value) : Value;
}

void TLoomStringGrid::Private::ValidationNoteChange(int ACol, int ARow, QString &Value, bool Valid)
{
    // A refused value changes nothing, so neither the grid nor the row is
    // marked for it.
    if (Valid && Value != FSession->OldCellText()) {
        q->Modified = true;
        // The row mark lives in the fixed column.
        if (q->FixedCols() > 0 && ARow >= 0 && ARow < q->RowCount()) {
            q->SetRowModified(q->RealRowIndex(ARow), true);
            if (FShowModified->Enabled())
                q->RepaintCell(0, ARow);
        }
    }
    if (Valid)
        q->CellChanged(ACol, ARow);
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(q->CellChecker);
    if (checker && checker->AutoMarkError())
        Value = checker->MarkError(ACol, ARow, Value);
    if (Valid && Value != FSession->OldCellText())
        if (auto *undo = dynamic_cast<TLoomGridUndoRedo *>(q->UndoRedo()))
            undo->RegisterChange(ACol, ARow, FSession->OldCellText(), Value);
}

bool TLoomStringGrid::Private::RunValidation(const QString &NewValue, const std::function<bool(int, int)> &Body)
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

TPoint TLoomStringGrid::Private::EditStartCell()
{
    const int col = FSession->StartCol() >= 0 ? FSession->StartCol() : q->Col();
    return TPoint(q->RealColIndex(std::clamp(col, 0, std::max(0, q->ColCount() - 1))),
                  FSession->StartRow() >= 0 ? FSession->StartRow() : q->Row());
}

void TLoomStringGrid::Private::RefuseEditedValue(int ACol, int ARow)
{
    q->SetCells(ACol, ARow, FSession->OldCellText());
    q->Modified = FSession->ModifiedAtStart();
    if (ARow >= 0 && ARow < q->RowCount())
        q->RepaintCell(q->DisplColIndex(ACol), ARow);
}

void TLoomStringGrid::Private::EndValidation(bool Valid, const QString &TextBefore)
{
    q->SaveEditStartCell(q->Col(), q->Row());
    FSession->EndValidation(Valid, TextBefore);
}

HWND TLoomStringGrid::Private::InvalidEntryWindow()
{
    TLoomInplaceEdit *e = q->NormalEdit();
    if (!FSession->SpecialEditorOpen() && FSession->InEditMode() && e && e->HandleAllocated())
        return e->Handle();
    if (!q->EditCtrl || !q->EditCtrl->HandleAllocated())
        return nullptr;
    // A combo with an edit field shows the balloon on the field.
    if (auto *combo = dynamic_cast<TCustomComboBox *>(q->EditCtrl); combo && combo->HasEdit()) {
        TComboBoxInfo info;
        return GetComboBoxInfo(combo->Handle(), &info) ? info.hwndItem : nullptr;
    }
    return q->EditCtrl->Handle();
}

void TLoomStringGrid::Private::ShowInvalidEntryBalloon()
{
    if (q->InvalidEntryTitle.isEmpty() && q->InvalidEntryText.isEmpty())
        return;
    if (HWND w = InvalidEntryWindow()) {
        TEditBalloonTip tip{q->InvalidEntryTitle, q->InvalidEntryText, int(q->InvalidEntryIcon)};
        SendMessage(w, EM_SHOWBALLOONTIP, 0, LPARAM(&tip));
    }
}

bool TLoomStringGrid::ValidateCell(const QString &NewValue)
{
    const bool valid = d->RunValidation(NewValue, [&](int ACol, int ARow) {
        QString value = NewValue;
        bool valid = true;
        // The text as loaded into the editor counts as unchanged: a cell
        // shown in a plain form is not rewritten with that form.
        const bool untouched = d->FSession->AsLoaded(NewValue);
        const bool changed = !untouched && NewValue != d->FSession->OldCellText();
        if (!changed && !AlwaysValidate)
            return true;
        {
            TSwitchedOff noAdvance(d->FNavigation->AdvanceOnEnter);
            value = d->ValidationCorrect(ACol, ARow, value);
            Fire(OnCellValidate, this, ACol, ARow, value, valid);
            const bool asLoaded = untouched && value == NewValue;
            if (!asLoaded)
                d->ValidationNoteChange(ACol, ARow, value, valid);
            if (valid && !asLoaded) {
                SetCells(ACol, ARow, value);
                if (changed)
                    CellsChanged(TRect(ACol, ARow, ACol, ARow));
            }
        }
        d->FSession->SettleValue(value);
        if (!valid) {
            d->FSession->MarkRefused();
            d->RefuseEditedValue(ACol, ARow);
            d->ShowInvalidEntryBalloon();
        }
        return valid;
    });
    if (valid)
        HideFocusWindow();
    return valid;
}

bool TLoomStringGrid::ValidateCellWide(const QString &NewValue)
{
    return d->RunValidation(NewValue, [&](int ACol, int ARow) {
        QString value = NewValue;
        bool valid = true;
        if (NewValue == d->FSession->OldCellText() && !AlwaysValidate)
            return true;
        CellChanged(ACol, ARow);
        Fire(OnCellValidateWide, this, ACol, ARow, value, valid);
        if (valid && value != d->FSession->OldCellText()) {
            Modified = true;
            if (d->FShowModified->Enabled() && FixedCols() > 0 && ARow >= 0 && ARow < RowCount()) {
                SetRowModified(RealRowIndex(ARow), true);
                RepaintCell(0, ARow);
            }
        }
        d->FSession->SettleValue(value);
        if (valid)
            SetWideCells(ACol, ARow, value);
        else
            d->RefuseEditedValue(ACol, ARow);
        return valid;
    });
}
