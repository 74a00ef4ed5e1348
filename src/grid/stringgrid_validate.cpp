// Validation of an edited value around the form's validation event: the cell
// checker's correction before it; after it the grid's modified flags, the
// column's footer, the checker's error marks and the undo record.

#include "controls/gridundo.h"
#include "grid/stringgrid_p.h"

using namespace lwgrid;

QString TLoomStringGrid::ValidationCorrect(int ACol, int ARow, const QString &Value)
{
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    return checker && checker->AutoCorrect() ? checker->Correct(ACol, ARow, Value) : Value;
}

void TLoomStringGrid::ValidationNoteChange(int ACol, int ARow, QString &Value, bool Valid)
{
    if (Value != FOldCellText) {
        // A refused value leaves the grid's flag as it was before the edit.
        if (Valid)
            Modified = true;
        // The row mark lives in the fixed column.
        if (FixedCols() > 0 && ARow >= 0 && ARow < RowCount()) {
            SetRowModified(ARow, true);
            if (FShowModified->Enabled())
                RepaintCell(0, ARow);
        }
    }
    if (Valid)
        CellChanged(ACol, ARow);
    auto *checker = dynamic_cast<TLoomStringGridCheck *>(CellChecker);
    if (checker && checker->AutoMarkError())
        Value = checker->MarkError(ACol, ARow, Value);
    if (Valid && Value != FOldCellText)
        if (auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo()))
            undo->RegisterChange(ACol, ARow, FOldCellText, Value);
}
