#pragma once

// The row commands every table form shares: insert, delete, copy and paste a
// row, size a column on a header double click, and Enter to the next cell.
//
// They work on rows 1 .. RowCount-1 and on every real data column 1 .. n-1,
// hidden columns included, so that a row keeps all its cells together; the
// row count and column 0 (the row numbers) never change. A copied row is kept
// in Row_Clipboard (core/shared_state.h) and can be pasted in any table whose
// rows have as many columns.
//
// Two ways in:
//   - Grid_* take the column grid of a form, as the form's buttons call them;
//   - Rows_* take any TRow_Cells, for a table kept outside a grid (a cell
//     model a form binds its grid to) or for an adapter of one's own.

#include <QString>

class ZAzoRadoroDero;
class TLoomStringGrid;

// The cells a row command reads and writes.
class TRow_Cells
{
public:
    virtual ~TRow_Cells() = default;
    // Rows, the header row 0 included; data rows are 1 .. Row_Count()-1.
    virtual int Row_Count() const = 0;
    // Real columns, column 0 included; data columns are 1 .. Col_Count()-1.
    virtual int Col_Count() const = 0;
    virtual QString Cell(int Col, int Row) const = 0;
    virtual void Set_Cell(int Col, int Row, const QString &Text) = 0;
    // A check-box column: its "Y"/"N" does not make a row count as used.
    virtual bool Is_Check_Column(int /*Col*/) const { return false; }
};

// A column grid as TRow_Cells: every real column (ColCount + the hidden
// ones); a column whose editor is edDataCheckBox is a check-box column.
class TGrid_Row_Cells : public TRow_Cells
{
public:
    explicit TGrid_Row_Cells(ZAzoRadoroDero *Grid) : m_grid(Grid) {}
    int Row_Count() const override;
    int Col_Count() const override;
    QString Cell(int Col, int Row) const override;
    void Set_Cell(int Col, int Row, const QString &Text) override;
    bool Is_Check_Column(int Col) const override;

private:
    ZAzoRadoroDero *m_grid;
};

enum class TPaste_Result
{
    Not_Copied, // error box 1043: nothing copied since the form was shown
    Bad_Copy,   // error box 1042: the copied row has another number of columns
    Declined,   // the target row was in use and confirmation 1041 got No
    Pasted,
};

// Rows from Row to the second-last move one row down (the last row's cells
// are overwritten), then Row is emptied. Row outside the data rows: nothing.
void Rows_Insert(TRow_Cells &T, int Row);
// Rows after Row move one row up, then the last row is emptied.
void Rows_Delete(TRow_Cells &T, int Row);
// Row_Clipboard := the texts of columns 1 .. n-1 of Row.
void Rows_Copy(const TRow_Cells &T, int Row);
// Pastes Row_Clipboard into Row, with the boxes of the paste command: 1043
// when Copied is false, 1042 when the clipboard does not fit the columns,
// and confirmation 1041 (Yes pastes) when a column other than a check box
// of Row holds non-blank text.
TPaste_Result Rows_Paste(TRow_Cells &T, int Row, bool Copied);
// True when no column other than a check box of Row holds non-blank text.
bool Rows_Is_Free(const TRow_Cells &T, int Row);

// The same over a form's column grid (argument order as the forms call them).
void Grid_Insert_Row(int Num_Row, ZAzoRadoroDero *SGA);
void Grid_Delete_Row(int Num_Row, ZAzoRadoroDero *SGA);
void Grid_Copy_Row(ZAzoRadoroDero *SGA, int Num_Row);
TPaste_Result Grid_Paste_Row(ZAzoRadoroDero *SGA, int Num_Row, bool Do_Copy);

// A double click on cell (ACol, ARow): with the option Double_Click_Auto_Size
// on and ARow the header row, column ACol is sized to its contents.
void Grid_Auto_Size_Col(TLoomStringGrid *SGA, int ARow, int ACol);

// A key press: with the option enable_jump_field_tables on, Enter (13) on a
// data cell moves to the next column, after the last to column 1 of the next
// row, after the last row to row 1, and Key becomes 0 (used up).
void Grid_Enter_Next_Cell(TLoomStringGrid *SGA, char16_t &Key);
