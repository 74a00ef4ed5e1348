// Row and column operations of the string grid with their side lists, and
// the selection queries.

#include "grid/stringgrid.h"

#include <gtest/gtest.h>

namespace {

// One header row, then a row per text in column 1; column 0 numbers the rows.
void OpsLoad(TLoomStringGrid &g, const QStringList &Texts, int Cols = 3)
{
    g.SetColCount(Cols);
    g.SetRowCount(int(Texts.size()) + 1);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    for (int i = 0; i < Texts.size(); ++i) {
        g.SetCells(0, i + 1, QString::number(i + 1));
        g.SetCells(1, i + 1, Texts[i]);
    }
}

QStringList OpsColumn(TLoomStringGrid &g, int c, int From = 1)
{
    QStringList out;
    for (int r = From; r < g.RowCount(); ++r)
        out << g.Cells(c, r);
    return out;
}

QString Marks(TLoomStringGrid &g)
{
    QString out;
    for (int r = 0; r < g.RowCount(); ++r)
        out += g.RowModified(r) ? u'M' : u'.';
    return out;
}

} // namespace

// Inserted rows are empty, of default height and unmarked; the rows below
// move down with their marks, heights, properties and selection.
TEST(StringGridRowOps, InsertRowsMovesTheSideLists)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "b", "c", "d"});
    g.ShowModified()->SetEnabled(true);
    g.SetRowModified(2, true);
    g.SetRowModified(4, true);
    g.SetRowHeights(2, 33);
    TCellProperties *props = g.CellProperties(1, 3);
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetRowSelect(3, true);
    TRect changed;
    g.OnCellsChanged = [&](TObject *, const TRect &R) { changed = R; };
    g.InsertRows(2, 3);
    EXPECT_EQ(OpsColumn(g, 1), QStringList({"a", "", "", "", "b", "c", "d"}));
    EXPECT_EQ(Marks(g), ".....M.M");
    EXPECT_EQ(g.RowHeights(2), g.DefaultRowHeight());
    EXPECT_EQ(g.RowHeights(5), 33);
    EXPECT_EQ(g.CellProperties(1, 6), props);
    EXPECT_TRUE(g.RowSelect(6));
    EXPECT_FALSE(g.RowSelect(3));
    EXPECT_EQ(g.SelectedRows()->Items(0), 6);
    EXPECT_EQ(changed, TRect(0, 2, g.ColCount() - 1, 5));
}

TEST(StringGridRowOps, RemoveRowsClampsAndMovesTheSideLists)
{
    struct Case
    {
        int From, Count;
        const char *Left; // column 1 afterwards
        const char *Marks;
    } cases[] = {
        {2, 1, "a,c,d,e", "..M.M"},
        {2, 2, "a,d,e", "...M"},
        {5, 5, "a,b,c,d", "...M."}, // the last row only
        {9, 1, "a,b,c,d,e", "...M.M"}, // beyond the end: nothing
        {2, 0, "a,b,c,d,e", "...M.M"},
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        OpsLoad(g, {"a", "b", "c", "d", "e"});
        g.ShowModified()->SetEnabled(true);
        g.SetRowModified(3, true);
        g.SetRowModified(5, true);
        g.RemoveRows(c.From, c.Count);
        EXPECT_EQ(OpsColumn(g, 1).join(u','), QString::fromUtf8(c.Left)) << c.From << "," << c.Count;
        EXPECT_EQ(Marks(g), QString::fromUtf8(c.Marks)) << c.From << "," << c.Count;
    }
}

TEST(StringGridRowOps, RemovingRowsAboveAHiddenRowLowersItsIndex)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "b", "c", "d", "e"});
    g.HideRow(4); // "d"
    g.RemoveRows(1, 2); // "a", "b"
    EXPECT_TRUE(g.IsHiddenRow(2));
    g.UnHideRowsAll();
    EXPECT_EQ(OpsColumn(g, 1), QStringList({"c", "d", "e"}));
    // Inserting above it raises it again.
    g.HideRow(2);
    g.InsertRows(1, 2);
    EXPECT_TRUE(g.IsHiddenRow(4));
    g.UnHideRowsAll();
    EXPECT_EQ(OpsColumn(g, 1), QStringList({"", "", "c", "d", "e"}));
}

TEST(StringGridRowOps, RemoveDuplicatesKeepsTheFirstOfEachValue)
{
    TLoomStringGrid g;
    OpsLoad(g, {"abc", "ABC", "x", "abc", "X"});
    g.RemoveDuplicates(1, false);
    EXPECT_EQ(OpsColumn(g, 1), QStringList({"abc", "x"}));
    EXPECT_EQ(OpsColumn(g, 0), QStringList({"1", "3"}));
    TLoomStringGrid h;
    OpsLoad(h, {"abc", "ABC", "abc"});
    h.RemoveDuplicates(1, true); // with case: only the exact repeat goes
    EXPECT_EQ(OpsColumn(h, 1), QStringList({"abc", "ABC"}));
}

TEST(StringGridRowOps, RemoveCheckedRowsAndSelections)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "b", "c"});
    g.AddCheckBox(2, 1, true, false);
    g.AddCheckBox(2, 2, false, false);
    g.AddCheckBox(2, 3, true, false);
    g.RemoveCheckedRows(2, true);
    EXPECT_EQ(OpsColumn(g, 1), QStringList({"b"}));

    TLoomStringGrid s;
    OpsLoad(s, {"a", "b", "c", "d", "e"});
    s.SetSelection(TGridRect(1, 2, 2, 3));
    s.RemoveSelectedRows();
    EXPECT_EQ(OpsColumn(s, 1), QStringList({"a", "d", "e"}));
    s.MouseActions()->SetDisjunctRowSelect(true);
    s.SetRowSelect(1, true);
    s.SetRowSelect(3, true);
    s.RemoveUnSelectedRows();
    EXPECT_EQ(OpsColumn(s, 1), QStringList({"a", "e"}));
}

TEST(StringGridRowOps, SwapsAndColumnOperations)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "b"}, 4);
    g.SetCells(2, 1, QStringLiteral("x"));
    g.SetColWidths(1, 41);
    g.SetColWidths(2, 52);
    g.SortSettings()->Column = 1;
    g.SwapColumns(1, 2);
    EXPECT_EQ(g.Cells(1, 1), "x");
    EXPECT_EQ(g.Cells(2, 1), "a");
    EXPECT_EQ(g.ColWidths(1), 52);
    EXPECT_EQ(g.SortSettings()->Column, 2); // the sort mark follows its column
    g.SetRowHeights(1, 30);
    g.SwapRows(1, 2);
    EXPECT_EQ(OpsColumn(g, 2), QStringList({"b", "a"}));
    EXPECT_EQ(g.RowHeights(2), 30);

    // MergeCols joins, trims, and removes the second column.
    g.SetCells(3, 1, QString());
    g.MergeCols(2, 3, QStringLiteral(" "));
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.Cells(2, 2), "a");
}

// Hidden columns keep their cells, their hidden state and their width when
// columns before them come and go.
TEST(StringGridRowOps, ColumnsInsertedAndRemovedBesideAHiddenColumn)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a"}, 5);
    for (int c = 0; c < 5; ++c)
        g.SetCells(c, 1, QStringLiteral("c%1").arg(c));
    g.SetColWidths(3, 77);
    g.HideColumn(3);
    g.RemoveCols(1, 1);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_TRUE(g.IsHiddenColumn(2));
    EXPECT_EQ(g.Cells(2, 1), "c3");
    EXPECT_EQ(g.Cells(3, 1), "c4");
    g.InsertCols(0, 2);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_TRUE(g.IsHiddenColumn(4));
    EXPECT_EQ(g.Cells(4, 1), "c3");
    EXPECT_EQ(g.Cells(5, 1), "c4");
    EXPECT_EQ(g.Cells(0, 1), "");
    g.UnHideColumnsAll();
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.ColWidths(4), 77);
}

TEST(StringGridRowOps, ClearsTrimColourAndIsCell)
{
    TLoomStringGrid g;
    OpsLoad(g, {"  a\t", "B"});
    g.TrimColumn(1);
    EXPECT_EQ(g.Cells(1, 1), "a");
    g.ColorRect(1, 1, 2, 2, clRed);
    EXPECT_EQ(g.Colors(2, 2), clRed);
    int c = -1, r = -1;
    EXPECT_FALSE(g.IsCell(QStringLiteral("b"), c, r)); // case counts
    EXPECT_EQ(c, -1);
    EXPECT_TRUE(g.IsCell(QStringLiteral("2"), c, r)); // fixed cells too
    EXPECT_EQ(TPoint(c, r), TPoint(0, 2));
    g.SetCells(2, 2, QStringLiteral("|\\\x00\x41"));
    EXPECT_TRUE(g.IsWideCell(2, 2));
    g.ClearNormalCells();
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(g.Cells(0, 1), "1"); // fixed column kept
    g.Clear();
    EXPECT_EQ(g.Cells(0, 1), "");
    for (int col = 0; col < g.ColCount(); ++col)
        for (int row = 0; row < g.RowCount(); ++row)
            EXPECT_FALSE(g.HasCellProperties(col, row));
}

// ---- selection queries

TEST(StringGridSelection, SelectedTextTabsAndLineBreaks)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "c", "e"});
    g.SetCells(2, 1, QStringLiteral("b"));
    g.SetCells(2, 2, QStringLiteral("d"));
    g.SetCells(2, 3, QStringLiteral("f"));
    g.SelectCells(1, 1, 2, 2);
    EXPECT_EQ(g.SelectedText(), "a\tb\r\nc\td");
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetRowSelect(3, true);
    g.SetRowSelect(1, true);
    EXPECT_EQ(g.SelectedText(), "a\tb\r\ne\tf"); // in grid order
    EXPECT_EQ(g.SelectedRow(0), 3);               // in the order selected
    EXPECT_EQ(g.SelectedRow(1), 1);
    EXPECT_EQ(g.SelectedRow(2), -1);
    EXPECT_EQ(g.SelectedRowCount(), 2);
    g.MouseActions()->SetDisjunctRowSelect(false);
    g.SetCells(1, 1, QStringLiteral("x\r\ny"));
    g.MultilineCells = true;
    g.ExcelClipboardFormat = true;
    g.SelectCells(1, 1, 1, 1);
    EXPECT_EQ(g.SelectedText(), QStringLiteral("\"x\x0By\""));
}

TEST(StringGridSelection, CountsAndQueries)
{
    TLoomStringGrid g;
    OpsLoad(g, {"a", "b", "c", "d", "e"}, 5);
    g.SelectCells(2, 2, 3, 4);
    EXPECT_EQ(g.SelectedCellsCount(), 6);
    EXPECT_EQ(g.SelectedCell(0).X, 2);
    EXPECT_EQ(g.SelectedCell(0).Y, 2);
    EXPECT_EQ(g.SelectedCell(5).X, 3);
    EXPECT_EQ(g.SelectedCell(5).Y, 4);
    EXPECT_EQ(g.SelectedColCount(), 2);
    EXPECT_EQ(g.SelectedRowCount(), 3);
    EXPECT_TRUE(g.SelectedCells(3, 3));
    EXPECT_TRUE(g.IsSelected(2, 4));
    EXPECT_FALSE(g.IsSelected(1, 4));
    EXPECT_FALSE(g.IsSelected(0, 2)); // fixed

    g.SetFixedFooters(1);
    g.SelectCells(1, 3, 1, 5); // into the footer row
    EXPECT_EQ(g.SelectedRowCount(), 2);

    g.ClearSelectedCells(); // the count above left the rectangle's cells in the list
    g.MouseActions()->SetDisjunctCellSelect(true);
    g.SetSelectedCells(2, 3, true);
    g.SetSelectedCells(4, 1, true);
    EXPECT_EQ(g.SelectedCellsCount(), 2);
    EXPECT_TRUE(g.SelectedCells(4, 1));
    EXPECT_TRUE(g.IsSelected(2, 3));
    EXPECT_FALSE(g.IsSelected(1, 4));
    EXPECT_EQ(g.SelectedCell(1).X, 4);
    g.ClearSelectedCells();
    EXPECT_EQ(g.SelectedCellsCount(), 0);
    EXPECT_EQ(g.Selection().Left, g.FixedCols());

    g.ShowModified()->SetEnabled(true);
    g.SetRowModified(2, true);
    g.ClearModifiedRows();
    EXPECT_EQ(g.ModifiedRowCount(), 0);
}
