// CalcColumn and row calculations, merging runs of equal texts and splitting the
// blocks again.

#include "grid/gridobjects.h"
#include "grid/stringgrid.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid with one header row whose column 1 holds Texts from row 1 on.
void CalcColumn(TLoomStringGrid &g, const std::vector<const char *> &Texts)
{
    g.SetColCount(4);
    g.SetRowCount(int(Texts.size()) + 1);
    for (size_t i = 0; i < Texts.size(); ++i)
        g.SetCells(1, int(i) + 1, QString::fromUtf8(Texts[i]));
}

// Hears the progress hook of the calculations.
class CalcProgressGrid : public TLoomStringGrid
{
public:
    std::vector<std::pair<TGridExportState, int>> Calls;

protected:
    void ExportNotification(TGridExportState AState, int ARow) override { Calls.emplace_back(AState, ARow); }
};

struct SeparatorScope
{
    QChar dec = FormatSettings.DecimalSeparator, thou = FormatSettings.ThousandSeparator;
    ~SeparatorScope()
    {
        FormatSettings.DecimalSeparator = dec;
        FormatSettings.ThousandSeparator = thou;
    }
};

} // namespace

TEST(StringGridCalc, ColumnFunctionsOverTheDataRows)
{
    TLoomStringGrid g;
    CalcColumn(g, {"2", "4", "4", "4", "5", "5", "7", "9"});
    EXPECT_DOUBLE_EQ(g.ColumnStdDev(1, -1, -1), 2.0);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 40.0);
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, -1, -1), 5.0);
    EXPECT_DOUBLE_EQ(g.ColumnMin(1, -1, -1), 2.0);
    EXPECT_DOUBLE_EQ(g.ColumnMax(1, -1, -1), 9.0);
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(1, -1, -1), 5.0);
    // An explicit range, and one of no rows.
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 2, 4), 12.0);
    EXPECT_DOUBLE_EQ(g.ColumnMax(1, 1, 3), 4.0);
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, 5, 4), 0.0);
    EXPECT_DOUBLE_EQ(g.ColumnStdDev(1, 5, 4), 0.0);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 5, 4), 0.0);
    // Footer rows are no data rows.
    g.SetFixedFooters(2);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 24.0);
}

TEST(StringGridCalc, TextsWithoutANumberAndTheRangeCount)
{
    SeparatorScope keep;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    TLoomStringGrid g;
    CalcColumn(g, {"1", "abc", "2,5", "12 kg"});
    // No digits read 0, the decimal separator is the locale's, units drop.
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 1, 3), 3.5);
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 15.5);
    EXPECT_DOUBLE_EQ(g.ColumnMin(1, -1, -1), 0.0);

    // Every row of the range counts in the average, an empty one too.
    CalcColumn(g, {"4", "", "6", "2"});
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, -1, -1), 3.0);

    // A cell that holds no readable number: passed over by the sum, raised
    // by the first cell of a minimum and by any cell of the deviation.
    CalcColumn(g, {"1,2,3", "5", "7"});
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, -1, -1), 12.0);
    EXPECT_DOUBLE_EQ(g.ColumnMax(1, 2, 3), 7.0);
    EXPECT_THROW(g.ColumnMin(1, -1, -1), ELoomGridError);
    EXPECT_THROW(g.ColumnMax(1, -1, -1), ELoomGridError);
    EXPECT_THROW(g.ColumnStdDev(1, -1, -1), ELoomGridError);
    g.SetCells(1, 1, QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(g.ColumnMin(1, -1, -1), 5.0);
}

TEST(StringGridCalc, DistinctAndCustom)
{
    TLoomStringGrid g;
    CalcColumn(g, {"a", "A", "", "b", "\xc3\xa9", "\xc3\x89"});
    // Case is ignored (beyond ASCII too) and the empty text is a value.
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(1, 1, 4), 3.0);
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(1, -1, -1), 4.0);

    EXPECT_DOUBLE_EQ(g.ColumnCustomCalc(1, -1, -1), 0.0);
    int from = 0, to = 0;
    g.OnColumnCalc = [&](TObject *, int ACol, int FromRow, int ToRow, double &Res) {
        from = FromRow;
        to = ToRow;
        Res = ACol * 100.0;
    };
    EXPECT_DOUBLE_EQ(g.ColumnCustomCalc(1, -1, -1), 100.0);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 6);
}

TEST(StringGridCalc, NodeSummaryMergedAndHiddenRows)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    const char *rows[][4] = {{"", "Name", "Kind", "Qty"}, {"", "n1", "A", "1"}, {"", "n2", "B", "5"},
                             {"", "n3", "A", "2"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QString::fromUtf8(rows[r][c]));
    g.Grouping()->Summary = true;
    g.Group(2);
    g.GroupSum(2); // node rows now hold the group sums
    ASSERT_TRUE(g.IsNode(1));
    ASSERT_TRUE(g.IsSummary(4));
    EXPECT_DOUBLE_EQ(g.ColumnSum(2, -1, -1), 8.0) << "node and summary rows are left out while grouped";
    g.UnGroup();

    // Without grouping a node row counts.
    TLoomStringGrid h;
    CalcColumn(h, {"1", "2", "4", "8"});
    h.AddNode(1, 2);
    EXPECT_DOUBLE_EQ(h.ColumnSum(1, -1, -1), 15.0);

    // The covered cells of a merged block are passed over.
    h.MergeCells(1, 2, 1, 2);
    EXPECT_DOUBLE_EQ(h.ColumnSum(1, -1, -1), 11.0);
    EXPECT_DOUBLE_EQ(h.ColumnMax(1, 1, 3), 2.0);

    // A range past the shown rows is of real rows: hidden ones count.
    TLoomStringGrid k;
    CalcColumn(k, {"1", "2", "4", "8"});
    k.HideRow(2);
    EXPECT_DOUBLE_EQ(k.ColumnSum(1, -1, -1), 13.0);
    EXPECT_DOUBLE_EQ(k.ColumnSum(1, 1, k.TotalRowCount() - 1), 15.0);
    EXPECT_DOUBLE_EQ(k.ColumnDistinct(1, 1, k.TotalRowCount() - 1), 4.0);
    EXPECT_DOUBLE_EQ(k.ColumnMax(1, 1, k.TotalRowCount() - 1), 8.0);
}

TEST(StringGridCalc, ProgressHookHearsEachUsedRow)
{
    CalcProgressGrid g;
    CalcColumn(g, {"1", "1.2.3", "3"});
    g.ColumnSum(1, -1, -1);
    const std::vector<std::pair<TGridExportState, int>> expected = {
        {esExportStart, 1}, {esExportNewRow, 1}, {esExportNewRow, 3}, {esExportDone, -1}};
    EXPECT_EQ(g.Calls, expected);
    g.Calls.clear();
    g.ColumnCustomCalc(1, -1, -1);
    EXPECT_TRUE(g.Calls.empty());
}

TEST(StringGridCalc, RowFunctions)
{
    TLoomStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(2);
    const char *texts[] = {"", "3", "x", "1", "8", "1.2.3"};
    for (int c = 0; c < 6; ++c)
        g.SetCells(c, 1, QString::fromLatin1(texts[c]));
    EXPECT_DOUBLE_EQ(g.RowSum(1, 1, 5), 12.0);
    EXPECT_DOUBLE_EQ(g.RowAvg(1, 1, 4), 3.0);
    EXPECT_DOUBLE_EQ(g.RowMin(1, 1, 5), 0.0);
    EXPECT_DOUBLE_EQ(g.RowMax(1, 1, 5), 8.0);
    EXPECT_DOUBLE_EQ(g.RowAvg(1, 4, 3), 0.0);
    EXPECT_DOUBLE_EQ(g.RowSum(1, 4, 3), 0.0);
    EXPECT_DOUBLE_EQ(g.RowMax(1, 4, 3), 8.0) << "an empty range gives the start value";
    EXPECT_THROW(g.RowMin(1, 5, 5), ELoomGridError);
    g.MergeCells(3, 1, 2, 1);
    EXPECT_DOUBLE_EQ(g.RowSum(1, 1, 4), 4.0);
}

// ===========================================================================
// Merging by content

namespace {

struct CalcBlock
{
    int row, span; // base row and rows less one; span 0 is a cell of its own
};

void ExpectColumnBlocks(TLoomStringGrid &g, int Col, const std::vector<CalcBlock> &Blocks)
{
    for (const CalcBlock &b : Blocks) {
        EXPECT_TRUE(g.IsBaseCell(Col, b.row)) << "row " << b.row;
        EXPECT_EQ(g.CellSpan(Col, b.row).Y, b.span) << "row " << b.row;
        EXPECT_EQ(g.IsMergedCell(Col, b.row), b.span > 0) << "row " << b.row;
    }
}

} // namespace

TEST(StringGridMergeContent, ColumnRunsMergeAndSplit)
{
    TLoomStringGrid g;
    CalcColumn(g, {"a", "a", "b", "b", "b", "c", "x", "X"});
    g.MergeColumnCells(1, true);
    const std::vector<CalcBlock> blocks = {{1, 1}, {3, 2}, {6, 0}, {7, 0}, {8, 0}};
    ExpectColumnBlocks(g, 1, blocks);
    EXPECT_FALSE(g.IsBaseCell(1, 2));
    EXPECT_EQ(g.BaseCell(1, 5), TPoint(1, 3));

    g.SplitColumnCells(1);
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_FALSE(g.IsMergedCell(1, r)) << r;
    g.MergeColumnCells(1, true);
    ExpectColumnBlocks(g, 1, blocks);

    g.SplitAllCells();
    for (int r = 0; r < g.RowCount(); ++r)
        EXPECT_FALSE(g.IsMergedCell(1, r)) << r;
    g.SplitAllCells(); // nothing merged: nothing changes
    EXPECT_EQ(g.Cells(1, 4), "b");
}

TEST(StringGridMergeContent, SubColumnsNestInsideTheMainBlocks)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(6);
    const char *main[] = {"g1", "g1", "g1", "g2", "g2"};
    const char *sub[] = {"s", "s", "s", "s", "t"};
    for (int r = 1; r < 6; ++r) {
        g.SetCells(1, r, QString::fromLatin1(main[r - 1]));
        g.SetCells(2, r, QString::fromLatin1(sub[r - 1]));
    }
    // Alone, the sub-column's equal texts would span both groups.
    g.MergeColumnCells(2, true);
    ExpectColumnBlocks(g, 2, {{1, 3}});
    g.SplitColumnCells(2);
    // Merged after its main column without MainMerge it stays inside.
    g.MergeColumnCells(1, true);
    g.MergeColumnCells(2, false);
    ExpectColumnBlocks(g, 1, {{1, 2}, {4, 1}});
    ExpectColumnBlocks(g, 2, {{1, 2}, {4, 0}, {5, 0}});

    // The merged-columns list does the same from scratch.
    g.SplitAllCells();
    g.MergedColumns()->Add(1);
    g.MergedColumns()->Add(2);
    ExpectColumnBlocks(g, 1, {{1, 2}, {4, 1}});
    ExpectColumnBlocks(g, 2, {{1, 2}, {4, 0}, {5, 0}});
}

TEST(StringGridMergeContent, RowRunsMergeAndSplit)
{
    TLoomStringGrid g;
    g.SetColCount(7);
    g.SetRowCount(3);
    const char *texts[] = {"h", "p", "p", "q", "q", "q", "Q"};
    for (int c = 0; c < 7; ++c)
        g.SetCells(c, 1, QString::fromLatin1(texts[c]));
    g.MergeRowCells(1, true);
    EXPECT_EQ(g.CellSpan(1, 1).X, 1);
    EXPECT_EQ(g.CellSpan(3, 1).X, 2);
    EXPECT_FALSE(g.IsMergedCell(6, 1));
    EXPECT_FALSE(g.IsMergedCell(0, 1)) << "the fixed column takes no part";
    g.SplitRowCells(1);
    for (int c = 0; c < 7; ++c)
        EXPECT_FALSE(g.IsMergedCell(c, 1)) << c;
}
