#include "tables/row_routines.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"

namespace {

constexpr int Text_Row_Used = 1041;
constexpr int Text_Bad_Copy = 1042;
constexpr int Text_Not_Copied = 1043;

bool Data_Row(const TRow_Cells &T, int Row) { return Row >= 1 && Row < T.Row_Count(); }

void Copy_Cells(TRow_Cells &T, int From, int To)
{
    for (int c = 1; c < T.Col_Count(); ++c)
        T.Set_Cell(c, To, T.Cell(c, From));
}

void Empty_Cells(TRow_Cells &T, int Row)
{
    for (int c = 1; c < T.Col_Count(); ++c)
        T.Set_Cell(c, Row, QString());
}

} // namespace

// ---- the column grid as rows ------------------------------------------------------

int TGrid_Row_Cells::Row_Count() const { return m_grid->RowCount(); }
int TGrid_Row_Cells::Col_Count() const { return m_grid->AllColCount(); }
QString TGrid_Row_Cells::Cell(int Col, int Row) const { return m_grid->Cells(Col, Row); }
void TGrid_Row_Cells::Set_Cell(int Col, int Row, const QString &Text) { m_grid->SetCells(Col, Row, Text); }

bool TGrid_Row_Cells::Is_Check_Column(int Col) const
{
    const TGridColumnCollection *Items = m_grid->Columns();
    return Col >= 0 && Col < Items->Count() && Items->Items(Col)->Editor() == edDataCheckBox;
}

// ---- the commands -----------------------------------------------------------------

void Rows_Insert(TRow_Cells &T, int Row)
{
    if (!Data_Row(T, Row))
        return;
    for (int r = T.Row_Count() - 2; r >= Row; --r)
        Copy_Cells(T, r, r + 1);
    Empty_Cells(T, Row);
}

void Rows_Delete(TRow_Cells &T, int Row)
{
    if (!Data_Row(T, Row))
        return;
    for (int r = Row; r < T.Row_Count() - 1; ++r)
        Copy_Cells(T, r + 1, r);
    Empty_Cells(T, T.Row_Count() - 1);
}

void Rows_Copy(const TRow_Cells &T, int Row)
{
    Row_Clipboard.clear();
    for (int c = 1; c < T.Col_Count(); ++c)
        Row_Clipboard << T.Cell(c, Row);
}

bool Rows_Is_Free(const TRow_Cells &T, int Row)
{
    for (int c = 1; c < T.Col_Count(); ++c)
        if (!T.Is_Check_Column(c) && !Trim(T.Cell(c, Row)).isEmpty())
            return false;
    return true;
}

TPaste_Result Rows_Paste(TRow_Cells &T, int Row, bool Copied)
{
    if (!Copied) {
        MessageDlg(Lang(Text_Not_Copied), mtError, mbOKOnly);
        return TPaste_Result::Not_Copied;
    }
    if (Row_Clipboard.size() + 1 != T.Col_Count()) {
        MessageDlg(Lang(Text_Bad_Copy), mtError, mbOKOnly);
        return TPaste_Result::Bad_Copy;
    }
    if (!Data_Row(T, Row))
        return TPaste_Result::Declined;
    if (!Rows_Is_Free(T, Row) && MessageDlg(Lang(Text_Row_Used), mtConfirmation, mbYesNo) != mrYes)
        return TPaste_Result::Declined;
    for (int c = 1; c < T.Col_Count(); ++c)
        T.Set_Cell(c, Row, Row_Clipboard[c - 1]);
    return TPaste_Result::Pasted;
}

void Grid_Insert_Row(int Num_Row, ZAzoRadoroDero *SGA)
{
    TGrid_Row_Cells T(SGA);
    Rows_Insert(T, Num_Row);
}

void Grid_Delete_Row(int Num_Row, ZAzoRadoroDero *SGA)
{
    TGrid_Row_Cells T(SGA);
    Rows_Delete(T, Num_Row);
}

void Grid_Copy_Row(ZAzoRadoroDero *SGA, int Num_Row) { Rows_Copy(TGrid_Row_Cells(SGA), Num_Row); }

TPaste_Result Grid_Paste_Row(ZAzoRadoroDero *SGA, int Num_Row, bool Do_Copy)
{
    TGrid_Row_Cells T(SGA);
    return Rows_Paste(T, Num_Row, Do_Copy);
}

void Grid_Auto_Size_Col(TLoomStringGrid *SGA, int ARow, int ACol)
{
    if (Double_Click_Auto_Size && ARow == 0)
        SGA->AutoSizeCol(ACol);
}

void Grid_Enter_Next_Cell(TLoomStringGrid *SGA, char16_t &Key)
{
    if (!enable_jump_field_tables || Key != 13)
        return;
    int C = SGA->Col();
    int R = SGA->Row();
    if (C <= 0 || R <= 0)
        return;
    if (++C >= SGA->ColCount()) {
        C = 1;
        if (++R >= SGA->RowCount())
            R = 1;
    }
    SGA->GotoCell(C, R);
    Key = 0;
}
