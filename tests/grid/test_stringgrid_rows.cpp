// Hidden columns and rows with their index mappings, the current and top
// row, and the selections and row states of the string grid.

#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"

#include <gtest/gtest.h>
#include <memory>

using namespace lwtest;

namespace {

// A grid of Cols x Rows whose cells are named "c,r" after their real place.
void Fill(TLoomStringGrid &g, int Cols, int Rows)
{
    g.SetColCount(Cols);
    g.SetRowCount(Rows);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r)
            g.SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

} // namespace

TEST(StringGridHidden, HidingColumnTwoOfFive)
{
    TLoomStringGrid g;
    Fill(g, 5, 4);
    for (int c = 0; c < 5; ++c)
        g.SetColWidths(c, 50 + 10 * c);
    g.HideColumn(2);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    EXPECT_EQ(g.TotalColCount(), 5);
    EXPECT_TRUE(g.IsHiddenColumn(2));
    // Real columns keep their numbers: the hidden one is still there ...
    EXPECT_EQ(g.Cells(2, 1), "2,1");
    g.SetCells(2, 1, QStringLiteral("written while hidden"));
    EXPECT_EQ(g.Cells(2, 1), "written while hidden");
    // ... and the last one, shown at 3, still reads as column 4.
    EXPECT_EQ(g.Cells(4, 3), "4,3");
    struct Map
    {
        int real, displayed;
    } maps[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}};
    for (const Map &m : maps) {
        EXPECT_EQ(g.DisplColIndex(m.real), m.displayed) << m.real;
        EXPECT_EQ(g.RealColIndex(m.displayed), m.real) << m.displayed;
    }
    // The displayed widths close up; the hidden width is kept.
    EXPECT_EQ(g.ColWidths(2), 80);
    EXPECT_EQ(g.ColWidths(3), 90);
    EXPECT_EQ(g.AllColWidths(2), 70);
    // Hiding it again, or a column of a one-column grid, changes nothing.
    g.HideColumn(2);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    g.UnHideColumn(2);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_FALSE(g.IsHiddenColumn(2));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.ColWidths(c), 50 + 10 * c) << c;
    EXPECT_EQ(g.Cells(2, 1), "written while hidden");
    EXPECT_FALSE(g.IsHiddenColumn(600));
    EXPECT_EQ(g.RealColIndex(600), 600);

    TLoomStringGrid one;
    one.SetColCount(1);
    one.HideColumn(0);
    EXPECT_EQ(one.ColCount(), 1);
    EXPECT_EQ(one.NumHiddenColumns(), 0);

    // Hiding the current last column moves the current cell left.
    g.SetCol(4);
    g.HideColumn(4);
    EXPECT_EQ(g.Col(), 3);
    g.UnHideColumnsAll();
    EXPECT_EQ(g.ColCount(), 5);
}

// Past the mapped columns real and displayed indexes are equal, so a hidden
// column leaves one displayed place without a column: it paints and saves
// as empty instead of raising.
class StringGridWide : public GuiTest
{
};

TEST_F(StringGridWide, AHiddenColumnInAGridWiderThanTheMappedColumns)
{
    TForm *f = NewForm(420, 200);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 400, 180);
    g->SetColCount(600);
    g->SetCells(2, 1, QStringLiteral("two"));
    g->SetCells(520, 1, QStringLiteral("far"));
    g->HideColumn(1);
    EXPECT_THROW(g->RealColIndex(511), ELoomGridError);
    f->Show();
    g->SetLeftCol(505);
    g->Repaint();
    ProcessMessages();
    TMemoryStream s;
    g->SaveToStream(&s);
    TLoomStringGrid copy;
    copy.HideColumn(1);
    s.SetPosition(0);
    copy.LoadFromStream(&s);
    EXPECT_EQ(copy.Cells(2, 1), "two");
    EXPECT_EQ(copy.Cells(520, 1), "far");
}

TEST(StringGridHidden, HidingRowsThreeToFiveOfTen)
{
    TLoomStringGrid g;
    Fill(g, 3, 10);
    g.SetRowHeights(4, 40);
    g.CellProperties(1, 4)->SetFontSize(17);
    TCellProperties *props = g.CellProperties(1, 4);
    g.HideRows(3, 5);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(g.NumHiddenRows(), 3);
    EXPECT_EQ(g.TotalRowCount(), 10);
    EXPECT_TRUE(g.IsHiddenRow(4));
    EXPECT_FALSE(g.IsHiddenRow(6));
    std::unique_ptr<TIntList> cached;
    EXPECT_TRUE(g.IsHiddenRow(5, cached));
    EXPECT_FALSE(g.IsHiddenRow(2, cached));
    EXPECT_EQ(g.RealRowIndex(3), 6);
    EXPECT_EQ(g.RealRowIndex(2), 2);
    EXPECT_EQ(g.DisplRowIndex(6), 3);
    EXPECT_EQ(g.DisplRowIndex(9), 6);
    EXPECT_EQ(g.Cells(1, 3), "1,6");
    // Cells of hidden rows are read and written by real row.
    EXPECT_EQ(g.AllCells(1, 4), "1,4");
    EXPECT_EQ(g.AllCells(1, 7), "1,7");
    EXPECT_EQ(g.RealRowCellObject(1, 4), props);
    g.SetAllCells(2, 5, QStringLiteral("edited hidden"));
    // Hiding rows that are all hidden already changes nothing; unhiding a
    // range whose first row is shown changes nothing.
    g.HideRows(3, 5);
    EXPECT_EQ(g.NumHiddenRows(), 3);
    g.UnHideRows(2, 5);
    EXPECT_EQ(g.NumHiddenRows(), 3);

    g.UnHideRows(3, 5);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.NumHiddenRows(), 0);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(g.Cells(0, r), QStringLiteral("0,%1").arg(r));
    EXPECT_EQ(g.Cells(2, 5), "edited hidden");
    EXPECT_EQ(g.RowHeights(4), 40);
    EXPECT_EQ(g.GridObjects(1, 4), props);
    EXPECT_EQ(props->FontSize(), 17);

    // Every hidden run comes back; a grid destroyed with hidden rows frees
    // their properties (the leak checker watches).
    g.HideRows(1, 2);
    g.HideRow(6);
    g.HideRow(8);
    EXPECT_EQ(g.RealRowIndex(3), 5);
    g.UnHideRowsAll();
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.Cells(0, 8), "0,8");
    g.HideRows(4, 4);
}

TEST(StringGridHidden, FilterLevelsHideAndShowRowLists)
{
    TLoomStringGrid g;
    Fill(g, 2, 8);
    TIntList first;
    first.Add(2);
    first.Add(5);
    g.HideRowList(&first);
    EXPECT_EQ(g.FilterLevel(), 1);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.Cells(0, 2), "0,3");
    EXPECT_EQ(g.Cells(0, 4), "0,6");
    TIntList second;
    second.Add(1);
    g.HideRowList(&second);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cells(0, 1), "0,3");
    g.UnHideRowList();
    g.SetFilterLevel(g.FilterLevel() - 1);
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.Cells(0, 1), "0,1");
    g.UnHideRowList();
    g.SetFilterLevel(g.FilterLevel() - 1);
    EXPECT_EQ(g.RowCount(), 8);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(g.Cells(0, r), QStringLiteral("0,%1").arg(r));
    EXPECT_EQ(g.NumHiddenRows(), 0);
}

TEST(StringGridHidden, RowsComingBackFindAPlaceAndTheirPropertiesTheirCell)
{
    TLoomStringGrid g;
    Fill(g, 2, 8);
    TCellProperties *props = g.CellProperties(1, 6);
    props->SetFontSize(15);
    TIntList list;
    list.Add(1);
    list.Add(7);
    g.HideRowList(&list);
    // Row 6 moved up to 5 and its properties know their new cell.
    EXPECT_EQ(g.GridObjects(1, 5), props);
    EXPECT_EQ(props->OwnerRow(), 5);
    // Rows removed while others were away: the level's rows still come
    // back, at the end when their places are gone.
    g.RemoveRows(2, 4);
    EXPECT_EQ(g.RowCount(), 2);
    g.UnHideRowList();
    g.SetFilterLevel(g.FilterLevel() - 1);
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 1), "0,1");
    EXPECT_EQ(g.Cells(0, 3), "0,7");
    EXPECT_EQ(g.NumHiddenRows(), 0);
}

TEST(StringGridHidden, RowAndTopRowAccessors)
{
    TLoomStringGrid g;
    Fill(g, 3, 40);
    QStringList changes;
    g.OnRowUpdate = [&](TObject *, int OldRow, int NewRow) { changes << QStringLiteral("%1>%2").arg(OldRow).arg(NewRow); };
    g.SetRow(5);
    g.SetRow(5); // the row it already has: no event
    g.SetRow(7);
    EXPECT_EQ(changes, (QStringList{"-1>5", "5>7"})); // nothing was reported before the handler came
    EXPECT_EQ(g.Row(), 7);
    g.SetTopRow(12);
    EXPECT_EQ(g.TopRow(), 12);
    g.SetTopRow(0); // a fixed row: ignored
    g.SetTopRow(40); // beyond the last row: ignored
    EXPECT_EQ(g.TopRow(), 12);

    // Two grids that follow each other's row move together once.
    auto other = std::make_unique<TLoomStringGrid>();
    Fill(*other, 3, 40);
    g.SyncGrid()->SetGrid(other.get());
    g.SyncGrid()->SelectionRow = true;
    other->SyncGrid()->SetGrid(&g);
    other->SyncGrid()->SelectionRow = true;
    int moves = 0;
    other->OnRowUpdate = [&](TObject *, int, int) { ++moves; };
    g.SetRow(9);
    EXPECT_EQ(other->Row(), 9);
    other->SetRow(3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(moves, 2);
    // A followed grid that goes first is forgotten.
    other.reset();
    EXPECT_EQ(g.SyncGrid()->Grid(), nullptr);
    g.SetRow(4);
}

TEST(StringGridSelect, SelectRowsBeyondTheRowCount)
{
    TLoomStringGrid g;
    g.SetRowCount(8);
    g.SelectRows(5, 10);
    EXPECT_EQ(g.Selection(), TGridRect(1, 5, 4, 7));
    EXPECT_EQ(g.RowSelectCount(), 3);
    EXPECT_TRUE(g.RowSelect(6));
    EXPECT_FALSE(g.RowSelect(4));
    EXPECT_FALSE(g.SelectionChangedFlag());
    // Rows counted the other way round.
    g.SetSelection(TGridRect(1, 7, 1, 4));
    EXPECT_EQ(g.RowSelectCount(), 4);

    // Disjunct: each row is marked, only the rows of the grid.
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SelectRows(5, 10);
    EXPECT_EQ(g.RowSelectCount(), 3);
    EXPECT_EQ(g.SelectedRows()->StrValue(), "5,6,7");
    g.UnSelectRows(6, 1);
    EXPECT_EQ(g.SelectedRows()->StrValue(), "5,7");
    g.ClearRowSelect();
    EXPECT_EQ(g.RowSelectCount(), 0);
    EXPECT_EQ(g.SelectedRows()->Count(), 0);
}

TEST(StringGridSelect, RowSelectEventsAndErrors)
{
    TLoomStringGrid g;
    g.SetRowCount(10);
    g.MouseActions()->SetDisjunctRowSelect(true);
    QStringList log;
    bool allow = true;
    g.OnRowDisjunctSelect = [&](TObject *, int ARow, bool AState, bool &Allow) {
        log << QStringLiteral("select %1 %2").arg(ARow).arg(AState);
        Allow = allow;
    };
    g.OnRowDisjunctSelected = [&](TObject *, int ARow) { log << QStringLiteral("selected %1").arg(ARow); };
    g.SetRowSelect(3, true);
    g.SetRowSelect(3, true); // the same value: asked once, told twice
    EXPECT_EQ(log, (QStringList{"select 3 1", "selected 3", "selected 3"}));
    log.clear();
    allow = false;
    g.SetRowSelect(4, true);
    EXPECT_EQ(log, QStringList{"select 4 1"});
    EXPECT_FALSE(g.RowSelect(4));

    try {
        g.RowSelect(1000);
        ADD_FAILURE() << "no error";
    } catch (const ELoomGridError &e) {
        EXPECT_EQ(e.Message, "Invalid row 1000 accessed");
    }
    try {
        g.SetRowSelect(-1, true);
        ADD_FAILURE() << "no error";
    } catch (const ELoomGridError &e) {
        EXPECT_EQ(e.Message, "Invalid row accessed");
    }
    // Persistent selections grow their list and answer false.
    g.MouseActions()->RowSelectPersistent = true;
    EXPECT_FALSE(g.RowSelect(1000));
    EXPECT_THROW(g.ColSelect(5), ELoomGridError);
    g.SetColSelect(2, true);
    EXPECT_TRUE(g.ColSelect(2));
}

TEST(StringGridSelect, SelectionChangedAndColours)
{
    TLoomStringGrid g;
    QStringList log;
    g.OnSelectionChanged = [&](TObject *, int l, int t, int r, int b) {
        log << QStringLiteral("%1,%2,%3,%4").arg(l).arg(t).arg(r).arg(b);
    };
    g.SelectionChanged(1, 2, 3, 4);
    EXPECT_EQ(log, QStringList{"1,2,3,4"});
    EXPECT_TRUE(g.SelectionChangedFlag());
    g.SelectRows(2, 1);
    EXPECT_FALSE(g.SelectionChangedFlag());

    g.SetSelectionColorMixerFactor(150);
    EXPECT_EQ(g.SelectionColorMixerFactor(), 100);
    g.SetSelectionColorMixerFactor(-5);
    EXPECT_EQ(g.SelectionColorMixerFactor(), 0);
    g.SetShowSelection(false);
    EXPECT_FALSE(g.ShowSel());
    g.SelectRange(1, 3, 2, 5);
    EXPECT_EQ(g.Selection(), TGridRect(1, 2, 3, 5));
    g.SetSpreadSheet(true);
    EXPECT_TRUE(g.Options() & goEditing);
    EXPECT_TRUE(g.MouseActions()->RangeSelectAndEdit);
}

TEST(StringGridSelect, ModifiedAndDisabledRows)
{
    TLoomStringGrid g;
    g.SetRowCount(8);
    EXPECT_FALSE(g.RowModified(20));
    g.SetRowModified(3, true);
    g.SetRowModified(5, true);
    g.SetRowModified(3, false);
    EXPECT_EQ(g.ModifiedRowCount(), 1);
    EXPECT_TRUE(g.RowModified(5));

    // Disabling the current row moves the current row to the first other
    // enabled normal row.
    EXPECT_TRUE(g.RowEnabled(100));
    g.SetRowEnabled(1, false);
    g.SetRow(2);
    g.SetRowEnabled(2, false);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_FALSE(g.RowEnabled(2));
    EXPECT_TRUE(g.EnabledRowTracking());
    g.SetRowEnabled(2, true);
    EXPECT_TRUE(g.RowEnabled(2));
}
