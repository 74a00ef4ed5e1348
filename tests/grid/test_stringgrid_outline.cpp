// Outline nodes, expand cells, balloons and radio groups of the string grid,
// and grouping with its calculations.

#include "grid/columngrid.h"
#include "grid/stringgrid.h"

#include <gtest/gtest.h>

namespace {

// A grid of Rows rows (one fixed) and 3 columns; column 1 of row r holds "r".
void Rows(TLoomStringGrid &g, int Count)
{
    g.SetColCount(3);
    g.SetRowCount(Count);
    for (int r = 0; r < Count; ++r)
        g.SetCells(1, r, QString::number(r));
}

// Column 1 of every displayed row.
QStringList Shown(TLoomStringGrid &g)
{
    QStringList out;
    for (int r = 0; r < g.RowCount(); ++r)
        out << g.Cells(1, r);
    return out;
}

QStringList L(std::initializer_list<const char *> Items)
{
    QStringList out;
    for (const char *s : Items)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

TEST(StringGridNodes, AddContractExpand)
{
    TLoomStringGrid g;
    Rows(g, 10);
    g.SetCol(0);
    g.AddNode(1, 4);
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_EQ(g.NodeCount(), 1);
    EXPECT_EQ(g.Col(), 1); // column 0 holds the node buttons
    EXPECT_EQ(g.GetNodeLevel(1), 1);
    EXPECT_EQ(g.GetNodeSpan(1), 4);
    // A normal row answers -1, -1 and 0.
    EXPECT_EQ(g.GetNodeLevel(5), -1);
    EXPECT_EQ(g.GetNodeSpan(5), -1);
    EXPECT_EQ(g.GetSubNodeCount(5), 0);
    EXPECT_EQ(g.GetParentRow(3), 1);
    EXPECT_EQ(g.GetParentRow(6), -1);
    EXPECT_EQ(g.GetNodeSpanType(1), 0);
    EXPECT_EQ(g.GetNodeSpanType(3), 2);
    EXPECT_EQ(g.GetNodeSpanType(4), 1);

    g.ContractNode(1);
    EXPECT_TRUE(g.GetNodeState(1));
    EXPECT_EQ(Shown(g), L({"0", "1", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(g.NumHiddenRows(), 3);
    g.ExpandNode(1);
    EXPECT_FALSE(g.GetNodeState(1));
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // SetNodeState takes a displayed row; RemoveNode expands first.
    g.SetNodeState(1, true);
    EXPECT_EQ(g.RowCount(), 7);
    g.RemoveNode(1);
    EXPECT_FALSE(g.IsNode(1));
    EXPECT_EQ(g.NodeCount(), 0);
    EXPECT_EQ(g.RowCount(), 10);
}

TEST(StringGridNodes, SpanZeroReachesToTheNextNodeAndContractAllEnds)
{
    TLoomStringGrid g;
    Rows(g, 10);
    g.AddNode(1, 0);
    g.AddNode(5, 0);
    g.AddNode(8, 2);
    g.ContractNode(1);
    EXPECT_EQ(Shown(g), L({"0", "1", "5", "6", "7", "8", "9"}));
    g.ExpandNode(1);
    EXPECT_EQ(g.RowCount(), 10);

    // Every node contracts, the span-0 ones up to the next node row, and the
    // walk passes each of them.
    g.ContractAll();
    EXPECT_EQ(Shown(g), L({"0", "1", "5", "8"}));
    EXPECT_TRUE(g.GetNodeState(1) && g.GetNodeState(2) && g.GetNodeState(3));
    g.ExpandAll();
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(StringGridNodes, NestedNodesAndExpandOne)
{
    TLoomStringGrid g;
    Rows(g, 12);
    g.AddNode(1, 6); // rows 1..6
    g.AddNode(2, 3); // rows 2..4, level 2
    EXPECT_EQ(g.GetNodeLevel(2), 2);
    EXPECT_EQ(g.GetParentRow(2), 1);
    EXPECT_EQ(g.GetParentRow(3), 2);
    g.ContractNode(2);
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "5", "6", "7", "8", "9", "10", "11"}));
    // Contracting the outer node takes the inner one's rows with it and marks
    // the inner expanded: expanding the outer shows them all.
    g.ContractNode(1);
    EXPECT_EQ(Shown(g), L({"0", "1", "7", "8", "9", "10", "11"}));
    g.ExpandNode(1);
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_FALSE(g.GetNodeState(2));

    g.AddNode(8, 2);
    g.CellNode()->ExpandOne = true;
    g.ContractNode(8);
    g.ExpandNode(8);
    EXPECT_TRUE(g.GetNodeState(1)); // the other expanded node contracted
    EXPECT_FALSE(g.GetNodeState(g.DisplRowIndex(8)));
}

TEST(StringGridNodes, ChildRowsGrowEveryAncestor)
{
    TLoomStringGrid g;
    Rows(g, 10);
    g.AddNode(1, 6); // level 1 over rows 1..6
    g.AddNode(2, 3); // level 2 over rows 2..4
    g.InsertChildRow(3, 1);
    EXPECT_EQ(g.RowCount(), 11);
    EXPECT_EQ(g.GetNodeSpan(1), 7);
    EXPECT_EQ(g.GetSubNodeCount(1), 1);
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    EXPECT_EQ(g.GetSubNodeCount(2), 1);
    EXPECT_EQ(g.Cells(1, 4), "");
    EXPECT_EQ(g.Cells(1, 5), "4");
    EXPECT_EQ(g.GetParentRow(4), 2);
    g.RemoveChildRow(4);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.GetNodeSpan(1), 6);
    EXPECT_EQ(g.GetNodeSpan(2), 3);
    EXPECT_EQ(g.GetSubNodeCount(1), 0);
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    // A child row into a node row itself takes the node row's texts.
    g.InsertChildRow(1, 0);
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(g.Cells(1, 2), "1");
    EXPECT_TRUE(g.IsNode(1));

    // An outline the application made inconsistent still ends the walks.
    g.SetNodeSpan(2, 50);
    g.InsertChildRow(4, 1);
    g.RemoveChildRow(5);
    SUCCEED();
}

TEST(StringGridNodes, ChildRowsOfACollapsedNodeActOnTheirOwnRow)
{
    TLoomStringGrid g;
    Rows(g, 8);
    g.AddNode(2, 4); // rows 3..5 under it
    g.ContractNode(2);
    g.RemoveChildRow(4); // hidden: the node opens and row 4 goes
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "5", "6", "7"}));
    EXPECT_EQ(g.GetNodeSpan(2), 3);
    g.ContractNode(2);
    g.InsertChildRow(3, 1);
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "", "5", "6", "7"}));
    EXPECT_EQ(g.GetNodeSpan(2), 4);
    // A row hidden by HideRow, not by a node, is left alone.
    g.HideRow(6);
    g.RemoveChildRow(6);
    g.UnHideRowsAll();
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "", "5", "6", "7"}));
}

TEST(StringGridNodes, RowsHiddenBelowMoveWithInsertedAndRemovedRows)
{
    TLoomStringGrid g;
    Rows(g, 8);
    g.AddNode(5, 3);
    g.ContractNode(5); // rows 6, 7 hidden
    g.InsertNormalRow(2);
    g.SetCells(1, 2, QStringLiteral("new"));
    g.ExpandNode(6);
    EXPECT_EQ(Shown(g), L({"0", "1", "new", "2", "3", "4", "5", "6", "7"}));
    g.ContractNode(6);
    g.RemoveNormalRow(2);
    g.ExpandNode(5);
    EXPECT_EQ(Shown(g), L({"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST(StringGridOutline, ExpandCellsBalloonsAndRadioGroups)
{
    TLoomStringGrid g;
    Rows(g, 5);
    g.SetRowHeights(2, 20);
    EXPECT_EQ(g.GetExpandHeight(1, 2, true), g.DefaultRowHeight());
    g.AddExpand(1, 2, 60);
    EXPECT_TRUE(g.HasExpand(1, 2));
    EXPECT_FALSE(g.GetExpandState(1, 2));
    EXPECT_EQ(g.GetExpandHeight(1, 2, true), 60);
    EXPECT_EQ(g.GetExpandHeight(1, 2, false), 20);
    EXPECT_TRUE(g.ToggleExpand(1, 2));
    EXPECT_TRUE(g.GetExpandState(1, 2));
    EXPECT_FALSE(g.ToggleExpand(1, 2));
    g.RemoveExpand(1, 2);
    EXPECT_FALSE(g.HasExpand(1, 2));
    EXPECT_FALSE(g.ToggleExpand(1, 2));

    QString title, text;
    TBalloonIcon icon = biNone;
    g.AddBalloon(2, 1, QStringLiteral("T"), QStringLiteral("Body"), biWarning);
    EXPECT_TRUE(g.HasBalloon(2, 1));
    ASSERT_TRUE(g.IsBalloon(2, 1, title, text, icon));
    EXPECT_EQ(title, "T");
    EXPECT_EQ(text, "Body");
    EXPECT_EQ(icon, biWarning);
    g.RemoveBalloon(2, 1);
    EXPECT_FALSE(g.HasBalloon(2, 1));
    // A progress bar takes none; a check box carries one but is no balloon cell.
    g.AddProgress(2, 2, clRed, clWhite);
    g.AddBalloon(2, 2, QStringLiteral("x"), QStringLiteral("y"), biInfo);
    EXPECT_FALSE(g.IsBalloon(2, 2, title, text, icon));
    EXPECT_TRUE(g.HasProgress(2, 2));
    g.AddCheckBox(2, 3, true, false);
    g.AddBalloon(2, 3, QStringLiteral("C"), QStringLiteral("D"), biError);
    EXPECT_FALSE(g.HasBalloon(2, 3));
    ASSERT_TRUE(g.IsBalloon(2, 3, title, text, icon));
    EXPECT_EQ(text, "D");
    EXPECT_TRUE(g.HasCheckBox(2, 3));
    g.RemoveBalloon(2, 3);
    EXPECT_FALSE(g.IsBalloon(2, 3, title, text, icon));
    EXPECT_TRUE(g.HasCheckBox(2, 3));

    TStringList items;
    items.Add(QStringLiteral("a"));
    items.Add(QStringLiteral("b"));
    g.AddRadio(1, 4, 1, 0, &items);
    EXPECT_TRUE(g.IsRadio(1, 4));
    EXPECT_EQ(g.GetRadioStrings(1, 4), &items);
    int idx = -5;
    EXPECT_TRUE(g.GetRadioIdx(1, 4, idx));
    EXPECT_EQ(idx, 0);
    g.SetCells(1, 4, QStringLiteral("b"));
    EXPECT_TRUE(g.SetRadioIdx(1, 4, -1));
    EXPECT_EQ(g.Cells(1, 4), ""); // -1 clears the text
    g.RemoveRadio(1, 4);
    EXPECT_FALSE(g.IsRadio(1, 4));
    EXPECT_EQ(items.Count(), 2); // the caller's list stays the caller's
    TStrings *own = g.CreateRadio(1, 4, 0, 1);
    own->Add(QStringLiteral("x"));
    EXPECT_EQ(g.GetRadioStrings(1, 4), own);
}

// ---- grouping ------------------------------------------------------------------------------

namespace {

// One fixed row; column 1 a name, column 2 the grouping value, column 3 a number.
void GroupFixture(TLoomStringGrid &g)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    const char *rows[][4] = {{"", "Name", "Kind", "Qty"}, {"", "n1", "A", "1"}, {"", "n2", "B", "5"},
                             {"", "n3", "A", "2"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QString::fromUtf8(rows[r][c]));
    g.SetColWidths(2, 77);
}

} // namespace

TEST(StringGridGrouping, GroupAndUnGroup)
{
    TLoomStringGrid g;
    GroupFixture(g);
    g.Group(2);
    EXPECT_EQ(g.GroupColumn(), 2);
    EXPECT_EQ(g.ColCount(), 3); // the grouping column is gone
    ASSERT_EQ(g.RowCount(), 6);
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_EQ(g.GetNodeSpan(1), 3);
    EXPECT_EQ(g.Cells(1, 1), "A");
    EXPECT_EQ(g.Cells(1, 2), "n1");
    EXPECT_EQ(g.Cells(1, 3), "n3");
    EXPECT_TRUE(g.IsNode(4));
    EXPECT_EQ(g.GetNodeSpan(4), 2);
    EXPECT_EQ(g.Cells(1, 4), "B");
    EXPECT_EQ(g.Cells(2, 5), "5"); // Qty moved left
    EXPECT_EQ(g.Cells(2, 0), "Qty");

    // Averages and sums per group, into the header rows.
    g.GroupAvg(2);
    EXPECT_EQ(g.Cells(2, 1), "1.50");
    EXPECT_EQ(g.Cells(2, 4), "5.00");
    g.GroupCount(2);
    EXPECT_EQ(g.Cells(2, 1), "2");
    // A collapsed group is passed over.
    g.ContractNode(1);
    g.GroupSum(2);
    EXPECT_EQ(g.Cells(2, 1), "2");
    EXPECT_EQ(g.Cells(2, 2), "5.00");

    g.UnGroup();
    EXPECT_EQ(g.GroupColumn(), -1);
    EXPECT_EQ(g.NodeCount(), 0);
    ASSERT_EQ(g.RowCount(), 4);
    ASSERT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.ColWidths(2), 77);
    EXPECT_EQ(g.Cells(2, 0), "Kind");
    // The rows come back sorted by the grouping column.
    const char *expect[][3] = {{"n1", "A", "1"}, {"n3", "A", "2"}, {"n2", "B", "5"}};
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(g.Cells(c, r), QString::fromUtf8(expect[r - 1][c - 1])) << c << "," << r;

    // GroupColumn writes: 0 nothing, -1 on an ungrouped grid nothing.
    g.SetGroupColumn(0);
    g.SetGroupColumn(-1);
    EXPECT_EQ(g.RowCount(), 4);
    g.SetGroupColumn(2);
    EXPECT_EQ(g.GroupColumn(), 2);
    g.SetGroupColumn(-1);
    EXPECT_EQ(g.ColCount(), 4);
}

TEST(StringGridGrouping, SummaryRowsAndAverageOfEmptyCells)
{
    TLoomStringGrid g;
    GroupFixture(g);
    g.SetRowCount(5);
    g.SetCells(2, 4, QStringLiteral("A"));
    g.SetCells(3, 4, QString()); // an empty quantity in group A
    g.Grouping()->Summary = true;
    g.Group(2);
    // header A, 3 rows, summary, header B, 1 row, summary
    ASSERT_EQ(g.RowCount(), 9);
    EXPECT_TRUE(g.IsNode(1));
    EXPECT_TRUE(g.IsSummary(5));
    EXPECT_TRUE(g.IsNode(6));
    EXPECT_TRUE(g.IsSummary(8));
    g.GroupAvg(2);
    EXPECT_EQ(g.Cells(2, 5), "1.00"); // (1 + 2) / 3: the empty cell counts
    g.UnGroup();
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.NumHiddenRows(), 0);
}

TEST(StringGridGrouping, ColumnGridKeepsTheGroupedDefinition)
{
    ZAzoRadoroDero g;
    GroupFixture(g);
    g.Columns()->Items(2)->SetHeader(QStringLiteral("Kind"));
    g.Columns()->Items(2)->ReadOnly = true;
    g.Group(2);
    EXPECT_EQ(g.Columns()->Count(), 3);
    g.UnGroup();
    ASSERT_EQ(g.Columns()->Count(), 4);
    EXPECT_TRUE(g.Columns()->Items(2)->ReadOnly);
    EXPECT_EQ(g.Columns()->Items(2)->Header(), "Kind");
}

TEST(StringGridGrouping, SubGroupingUndoneGivesTheGroupedGridBack)
{
    // Group, sub-group, sub-ungroup, ungroup ends where group, ungroup does.
    const auto fill = [](TLoomStringGrid &g, bool summary) {
        g.SetColCount(5);
        g.SetRowCount(6);
        const char *rows[][5] = {{"", "Name", "Kind", "Sub", "Qty"}, {"", "n1", "A", "x", "1"},
                                 {"", "n2", "B", "y", "5"},          {"", "n3", "A", "y", "2"},
                                 {"", "n4", "A", "x", "3"},          {"", "n5", "B", "y", "4"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                g.SetCells(c, r, QString::fromUtf8(rows[r][c]));
        g.Grouping()->Summary = summary;
    };
    const auto cells = [](TLoomStringGrid &g) {
        QStringList out;
        for (int r = 0; r < g.RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g.ColCount(); ++c)
                row << g.Cells(c, r);
            out << row.join(u'|');
        }
        return out;
    };
    for (bool summary : {false, true}) {
        SCOPED_TRACE(summary);
        TLoomStringGrid plain, sub;
        fill(plain, summary);
        fill(sub, summary);
        plain.Group(2);
        plain.UnGroup();
        sub.Group(2);
        sub.SubGroup(2); // "Sub", now the second column
        EXPECT_EQ(sub.GroupColumn(), 2);
        sub.SubUnGroup(2);
        sub.UnGroup();
        EXPECT_EQ(cells(sub), cells(plain));
        EXPECT_EQ(sub.Cells(2, 0), "Kind");
    }
}
