#include "support/gui_kit.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/forms.h"
#include "tables/row_routines.h"

using namespace lwtest;

namespace {

// A column grid of 4 data rows and columns N, A, B (hidden), C, Check.
class RowRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fill_Default_Language();
        Fill_Default_Language_2();
        Row_Clipboard.clear();
        Form = new TForm(nullptr);
        Form->SetClientSize(400, 200);
        G = new ZAzoRadoroDero(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 400, 200);
        G->SetColCount(5);
        G->SetRowCount(5);
        G->SyncColumns();
        G->Columns()->Items(4)->SetEditor(edDataCheckBox);
        for (int r = 1; r < 5; ++r) {
            G->SetCells(0, r, QString::number(r));
            for (int c = 1; c < 4; ++c)
                G->SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r));
            G->SetCells(4, r, QStringLiteral("N"));
        }
        G->HideColumn(2);
    }
    void TearDown() override
    {
        delete Form;
        enable_jump_field_tables = false;
        Double_Click_Auto_Size = false;
    }
    // Row r as "a|b|c|check", every real column.
    QString Row(int r) const
    {
        QStringList L;
        for (int c = 1; c < 5; ++c)
            L << G->Cells(c, r);
        return L.join(u'|');
    }
    QStringList Rows() const { return {Row(1), Row(2), Row(3), Row(4)}; }

    TForm *Form = nullptr;
    ZAzoRadoroDero *G = nullptr;
    ScopedMessageBoxes Boxes;
};

} // namespace

TEST_F(RowRoutines, InsertAndDeleteMoveEveryRealColumnAndKeepTheRowCount)
{
    ASSERT_EQ(G->ColCount(), 4); // one column hidden
    Grid_Insert_Row(2, G);
    EXPECT_EQ(Rows(), QStringList({"a1|b1|c1|N", "|||", "a2|b2|c2|N", "a3|b3|c3|N"}));
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(G->Cells(0, 3), "3"); // the numbers stay
    Grid_Delete_Row(2, G);
    EXPECT_EQ(Rows(), QStringList({"a1|b1|c1|N", "a2|b2|c2|N", "a3|b3|c3|N", "|||"}));
    // The last row: insert and delete only empty it.
    Grid_Insert_Row(3, G);
    Grid_Delete_Row(4, G);
    EXPECT_EQ(Rows(), QStringList({"a1|b1|c1|N", "a2|b2|c2|N", "|||", "|||"}));
    // Outside the data rows nothing happens.
    Grid_Insert_Row(0, G);
    Grid_Delete_Row(9, G);
    EXPECT_EQ(G->Cells(1, 0), QString());
    EXPECT_EQ(Boxes->Count(), 0);
}

TEST_F(RowRoutines, CopyAndPasteCarryTheHiddenColumnAndAskBeforeOverwriting)
{
    // Nothing copied yet.
    EXPECT_EQ(Grid_Paste_Row(G, 4, false), TPaste_Result::Not_Copied);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(Boxes->Last().Type, mtError);

    Grid_Copy_Row(G, 1);
    EXPECT_EQ(Row_Clipboard, QStringList({"a1", "b1", "c1", "N"}));
    // A used row asks first; No leaves it.
    Boxes->Answer(mrNo);
    EXPECT_EQ(Grid_Paste_Row(G, 3, true), TPaste_Result::Declined);
    EXPECT_EQ(Boxes->Last().Text, "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
    EXPECT_EQ(Row(3), "a3|b3|c3|N");
    Boxes->Answer(mrYes);
    EXPECT_EQ(Grid_Paste_Row(G, 3, true), TPaste_Result::Pasted);
    EXPECT_EQ(Row(3), "a1|b1|c1|N");
    // A row holding only blanks and a check box is free: pasted at once.
    for (int c = 1; c < 4; ++c)
        G->SetCells(c, 4, QStringLiteral("  "));
    const int Before = Boxes->Count();
    EXPECT_EQ(Grid_Paste_Row(G, 4, true), TPaste_Result::Pasted);
    EXPECT_EQ(Boxes->Count(), Before);
    EXPECT_EQ(Row(4), "a1|b1|c1|N");
    // A row copied from a table with other columns does not fit.
    Row_Clipboard = QStringList({"x", "y"});
    EXPECT_EQ(Grid_Paste_Row(G, 4, true), TPaste_Result::Bad_Copy);
    EXPECT_EQ(Boxes->Last().Text, "Error in the Copy values!!! Copy a valid row before Paste it");
    EXPECT_EQ(Row(4), "a1|b1|c1|N");
}

TEST_F(RowRoutines, EnterMovesToTheNextCellOnlyWithTheOption)
{
    G->OnKeyPress = [this](TObject *, TKeyChar &Key) { Grid_Enter_Next_Cell(G, Key); };
    Form->Show();
    G->SetFocus();
    G->GotoCell(1, 1);
    ProcessMessages();
    // Option off: Enter is the grid's own.
    PressKey(VK_RETURN);
    EXPECT_EQ(G->Col(), 1);
    EXPECT_EQ(G->Row(), 1);

    enable_jump_field_tables = true;
    struct Step
    {
        int From_Col, From_Row, To_Col, To_Row;
    } Steps[] = {
        {1, 1, 2, 1}, // next column
        {3, 2, 1, 3}, // after the last column: column 1 of the next row
        {3, 4, 1, 1}, // after the last row: row 1
    };
    for (const Step &S : Steps) {
        G->GotoCell(S.From_Col, S.From_Row);
        PressKey(VK_RETURN);
        EXPECT_EQ(G->Col(), S.To_Col) << S.From_Col << "," << S.From_Row;
        EXPECT_EQ(G->Row(), S.To_Row) << S.From_Col << "," << S.From_Row;
    }
    // A key other than Enter is left alone.
    char16_t Key = u'x';
    Grid_Enter_Next_Cell(G, Key);
    EXPECT_EQ(Key, u'x');
    Key = 13;
    Grid_Enter_Next_Cell(G, Key);
    EXPECT_EQ(Key, 0);
}

TEST_F(RowRoutines, HeaderDoubleClickSizesTheColumnOnlyWithTheOption)
{
    G->SetCells(1, 2, QStringLiteral("a much longer text than the column shows"));
    const int Narrow = G->ColWidths(1);
    Grid_Auto_Size_Col(G, 0, 1);
    EXPECT_EQ(G->ColWidths(1), Narrow);
    Double_Click_Auto_Size = true;
    Grid_Auto_Size_Col(G, 2, 1); // not the header row
    EXPECT_EQ(G->ColWidths(1), Narrow);
    Grid_Auto_Size_Col(G, 0, 1);
    EXPECT_GT(G->ColWidths(1), Narrow + 100);
}
