// Moving columns and rows with their cell controls, scrolling a cell into
// view, hiding the selection, the URL display text, the combo editor's
// items and the footer row's calculation.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/stdbuttons.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using MoveTest = StringGridOnForm;

void MoveName(TLoomStringGrid *g)
{
    for (int c = 0; c < g->ColCount(); ++c)
        for (int r = 0; r < g->RowCount(); ++r)
            g->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

} // namespace

TEST_F(MoveTest, MovingAColumnRenumbersTheCellControls)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    MoveName(g);
    auto *a = new TButton(g->Owner());
    auto *b = new TButton(g->Owner());
    g->SetCellControls(1, 2, a);
    g->SetCellControls(3, 2, b);
    g->MoveColumn(3, 1);
    EXPECT_EQ(g->Cells(1, 0), "3,0");
    EXPECT_EQ(g->Cells(2, 0), "1,0");
    EXPECT_EQ(g->CellControls(1, 2), b);
    EXPECT_EQ(g->CellControls(2, 2), a);
    ASSERT_EQ(g->ControlList()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TControlItem *it = g->ControlList()->Control(i);
        EXPECT_EQ(it->FX, it->FObject == b ? 1 : 2);
    }
    // The controls sit on their new cells.
    EXPECT_EQ(b->Left(), g->CellRect(1, 2).Left - 1);
    EXPECT_EQ(a->Left(), g->CellRect(2, 2).Left - 1);
    EXPECT_EQ(g->ColumnPosition(3), 1) << "the first move records the column order";

    // Forward the other way round: between them one column back.
    g->MoveColumn(1, 3);
    EXPECT_EQ(g->CellControls(3, 2), b);
    EXPECT_EQ(g->CellControls(1, 2), a);

    g->MoveRow(2, 4);
    EXPECT_EQ(g->Cells(0, 4), "0,2");
    EXPECT_EQ(g->CellControls(3, 4), b);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(g->ControlList()->Control(i)->FY, 4);
}

TEST_F(MoveTest, MovingABlockOfRowsAcrossItself)
{
    TLoomStringGrid *g = NewGrid(3, 10);
    MoveName(g);
    g->SetColors(1, 1, clRed);
    g->MoveRows(1, 5, 2);
    EXPECT_EQ(g->RowCount(), 10);
    // The block lands at 3 and 4: ToIndex drops by the rows taken out above it.
    EXPECT_EQ(g->Cells(1, 3), "1,1");
    EXPECT_EQ(g->Cells(1, 4), "1,2");
    EXPECT_EQ(g->Cells(1, 1), "1,3");
    EXPECT_EQ(g->Cells(1, 5), "1,5");
    EXPECT_EQ(g->Colors(1, 3), clRed) << "cell properties travel with their row";
    EXPECT_EQ(g->Colors(1, 1), clNone);
    // Upwards nothing is reduced; no move and no rows do nothing.
    g->MoveRows(8, 2, 1);
    EXPECT_EQ(g->Cells(2, 2), "2,8");
    EXPECT_EQ(g->Cells(1, 5), "1,2") << "the rows between moved down one";
    g->MoveRows(4, 4, 3);
    g->MoveRows(1, 6, 0);
    EXPECT_EQ(g->Cells(1, 5), "1,2");
}

TEST_F(MoveTest, ScrollingACellIntoViewAtBothEnds)
{
    TLoomStringGrid *g = NewGrid(30, 60);
    const int col = g->Col(), row = g->Row();
    g->ScrollInView(2, 3);
    EXPECT_EQ(g->Col(), col) << "a visible cell changes nothing";
    EXPECT_EQ(g->Row(), row);

    g->ScrollInView(29, 59);
    EXPECT_EQ(g->Col(), 29);
    EXPECT_EQ(g->Row(), 59);
    // The last column and row end in view and the grid never scrolls past
    // the last left column that still fills it.
    EXPECT_EQ(g->LeftCol() + g->VisibleColCount(), 30);
    EXPECT_EQ(g->TopRow() + g->VisibleRowCount(), 60);

    g->ScrollInView(1, 1);
    EXPECT_EQ(g->LeftCol(), 1);
    EXPECT_EQ(g->TopRow(), 1);

    // A far cell in the middle is centred.
    g->ScrollInView(15, 30);
    EXPECT_EQ(g->TopRow(), 30 - g->VisibleRowCount() / 2);
    EXPECT_EQ(g->LeftCol(), 15 - g->VisibleColCount() / 2);
    g->ScrollInView(30, 5); // outside the grid: nothing
    EXPECT_EQ(g->Col(), 15);
}

TEST_F(MoveTest, HiddenSelectionComesBackOrFallsToTheFirstCell)
{
    TLoomStringGrid *g = NewGrid(5, 10);
    g->SetSelection(TGridRect(2, 7, 3, 8));
    g->HideSelection();
    EXPECT_TRUE(g->SelectionHidden());
    g->UnHideSelection();
    EXPECT_EQ(g->Selection(), TGridRect(2, 7, 3, 8));
    g->HideSelection();
    g->SetRowCount(5);
    g->UnHideSelection();
    EXPECT_FALSE(g->SelectionHidden());
    EXPECT_EQ(g->Selection(), TGridRect(1, 1, 1, 1));
}

TEST_F(MoveTest, AddressesInTextBecomeLinks)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    g->SetCells(1, 1, QStringLiteral("see www.morvik.example now"));
    g->SetCells(2, 1, QStringLiteral("plain <text>"));
    const QString before = g->Cells(2, 1);
    g->SetURLShowInText(true);
    const QString linked = g->Cells(1, 1);
    EXPECT_TRUE(linked.contains(QStringLiteral("<A href=\"")) || linked.contains(QStringLiteral("<a href=\"")))
        << linked.toStdString();
    EXPECT_TRUE(linked.contains(QStringLiteral("www.morvik.example</")));
    EXPECT_EQ(g->Cells(2, 1), before);
}

TEST_F(MoveTest, ComboItemsAndTheirSelection)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    g->OnGetEditorPropInt = [](TObject *Sender, int, int) {
        auto *grid = static_cast<TLoomStringGrid *>(Sender);
        grid->ClearComboString();
        grid->AddComboString(QStringLiteral("READ"));
        grid->AddComboString(QStringLiteral("WRITE"));
    };
    g->SetComboIndex(1, 1, 1);
    EXPECT_EQ(g->Cells(1, 1), "WRITE");
    EXPECT_EQ(g->GetComboIndex(1, 1), 1);
    g->SetCells(1, 2, QStringLiteral("OTHER"));
    EXPECT_EQ(g->GetComboIndex(1, 2), -1);
    g->SetComboSelection(0);
    EXPECT_FALSE(g->SetComboSelectionString(QStringLiteral("NONE")));
    EXPECT_EQ(g->ComboSelection(), 0);
    EXPECT_TRUE(g->SetComboSelectionString(QStringLiteral("WRITE")));
    EXPECT_EQ(g->ComboSelection(), 1);
    EXPECT_TRUE(g->RemoveComboString(QStringLiteral("READ")));
    EXPECT_FALSE(g->RemoveComboString(QStringLiteral("READ")));
    EXPECT_EQ(g->GetComboCount(), 1);
}

namespace {

// 1 fixed row, four data rows of 1..4 in column 1 and a footer row.
TLoomStringGrid *FooterGrid(TLoomStringGrid *g)
{
    g->SetRowCount(6);
    for (int r = 1; r <= 4; ++r) {
        g->SetCells(1, r, QString::number(r));
        g->SetCells(2, r, QString::number(r * 10));
    }
    g->FloatingFooter()->SetColumnCalc(1, acSUM);
    g->FloatingFooter()->SetColumnCalc(2, acCOUNT);
    g->FloatingFooter()->SetColumnCalc(3, acMAX);
    return g;
}

} // namespace

TEST_F(MoveTest, TheFooterSumsTheDataRowsAndNeverItself)
{
    TLoomStringGrid *g = FooterGrid(NewGrid(5, 6));
    g->CalcFooter(-1);
    EXPECT_EQ(g->Cells(1, 5), "") << "no calculation while the footer is hidden";
    g->FloatingFooter()->SetVisible(true);
    g->FloatingFooter()->EnableCalculation = false;
    g->CalcFooter(-1);
    EXPECT_EQ(g->Cells(1, 5), "");
    g->FloatingFooter()->EnableCalculation = true;
    g->SetCells(3, 2, QStringLiteral("n/a")); // passed over, no error
    g->SetCells(3, 3, QStringLiteral("7"));
    g->CalcFooter(-1);
    EXPECT_EQ(g->Cells(1, 5), "10.00");
    EXPECT_EQ(g->Cells(2, 5), "4");
    EXPECT_EQ(g->Cells(3, 5), "7.00");
    // A second calculation does not add the footer's own value.
    g->CalcFooter(1);
    EXPECT_EQ(g->Cells(1, 5), "10.00");
}

TEST_F(MoveTest, HiddenRowsCountInTheFooterOnlyWhenAsked)
{
    TLoomStringGrid *g = FooterGrid(NewGrid(5, 6));
    g->FloatingFooter()->SetVisible(true);
    g->HideRows(2, 3);
    ASSERT_EQ(g->RowCount(), 4);
    g->CalcFooter(-1);
    EXPECT_EQ(g->Cells(1, 3), "10.00") << "the hidden rows 2 and 3 are summed";
    EXPECT_EQ(g->Cells(2, 3), "4");
    g->FloatingFooter()->CalculateHiddenRows = false;
    g->CalcFooter(-1);
    EXPECT_EQ(g->Cells(1, 3), "5.00");
    EXPECT_EQ(g->Cells(2, 3), "2");
}
