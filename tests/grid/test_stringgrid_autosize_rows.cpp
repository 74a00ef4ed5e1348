// Rows sized to their contents, cells sized as a whole, columns stretched to
// the control's width and where rotated text starts.

#include "grid/grid_settings.h"
#include "grid/stringgrid_test.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

class GridAutoSize : public StringGridOnForm
{
protected:
    int TextHeight(TLoomStringGrid *g, const QString &s)
    {
        g->Canvas()->Font()->Assign(g->Font());
        return g->Canvas()->TextHeight(s);
    }
};

} // namespace

TEST_F(GridAutoSize, ARowTakesItsTallestCellWithinTheLimits)
{
    TLoomStringGrid *g = NewGrid(3, 4);
    g->SetWordWrap(true);
    g->SetCells(1, 1, QStringLiteral("one\ntwo\nthree"));
    g->SetCells(2, 1, QStringLiteral("x"));
    const int lines3 = g->GetCellTextSize(1, 1, false, true).cy;
    g->AutoSizeRow(1, 0);
    EXPECT_EQ(g->RowHeights(1), lines3 + g->XYOffsetTotalY() + 2 * g->GridLineWidth());
    // Padding is added afterwards; the limits hold.
    g->AutoSizeRow(1, 10);
    EXPECT_EQ(g->RowHeights(1), lines3 + g->XYOffsetTotalY() + 2 * g->GridLineWidth() + 10);
    g->MaxRowHeight = 30;
    g->AutoSizeRow(1, 0);
    EXPECT_EQ(g->RowHeights(1), 30);
    // Grow-only leaves a taller row alone.
    g->MaxRowHeight = 0;
    g->SizeGrowOnly = true;
    g->SetRowHeights(2, 90);
    g->SetCells(1, 2, QStringLiteral("short"));
    g->AutoSizeRow(2, 0);
    EXPECT_EQ(g->RowHeights(2), 90);
    // An ignored column does not count.
    g->SizeGrowOnly = false;
    g->IgnoreColumns()->Add(1);
    g->AutoSizeRow(1, 0);
    EXPECT_EQ(g->RowHeights(1), g->GetCellTextSize(2, 1, false, true).cy + g->XYOffsetTotalY() + 2 * g->GridLineWidth());
}

// Word wrap is on by default: switched off, a row is as tall as its line
// count in the font's line pitch (an empty row counts one line).
TEST_F(GridAutoSize, RowsWithoutWordWrapTakeTheirLineCount)
{
    TLoomStringGrid *g = NewGrid(3, 4);
    g->SetWordWrap(false);
    g->MultilineCells = true;
    g->SetCells(1, 2, QStringLiteral("a\rb\rc"));
    g->AutoSizeRows(false, 2);
    const int h = TextHeight(g, QStringLiteral("gh"));
    EXPECT_EQ(g->RowHeights(1), 2 + (h + h / 8));
    EXPECT_EQ(g->RowHeights(2), 2 + 3 * (h + h / 8));
    EXPECT_EQ(g->RowHeights(0), g->DefaultRowHeight()) << "fixed rows only when asked";
}

TEST_F(GridAutoSize, AutoSizeCellsOnlyGrowsAndRespectsTheLimits)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    g->SetCells(1, 1, QStringLiteral("a rather long text for the cell"));
    g->MaxColWidth = 120;
    const int before = g->RowHeights(1);
    g->AutoSizeCells(false, 4, 0);
    EXPECT_EQ(g->ColWidths(1), 120);
    EXPECT_GE(g->RowHeights(1), before);
    EXPECT_EQ(g->ColWidths(0), g->DefaultColWidth()) << "fixed columns only when asked";
}

TEST_F(GridAutoSize, AutoFitColumnsFillsTheWidthAndLeavesAFitAlone)
{
    TLoomStringGrid *g = NewGrid(4, 3, 400, 120);
    g->SetColWidths(1, 50);
    g->SetColWidths(2, 100);
    g->SetColWidths(3, 50);
    g->AutoFitColumns(true);
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += g->ColWidths(c);
    const int b = g->Ctl3D() ? 4 : 2;
    EXPECT_EQ(sum, g->Width() - b);
    EXPECT_GT(g->ColWidths(2), g->ColWidths(1)) << "proportions kept";
    // Columns that already fit are not touched.
    std::vector<int> widths;
    for (int c = 0; c < 4; ++c)
        widths.push_back(g->ColWidths(c));
    g->AutoFitColumns(true);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g->ColWidths(c), widths[size_t(c)]);
    // A single column takes the width less 5.
    TLoomStringGrid *one = NewGrid(1, 3, 300, 100);
    one->AutoFitColumns(false);
    EXPECT_EQ(one->ColWidths(0), 300 - 5);
}

TEST_F(GridAutoSize, RotatedTextStartsWhereItsAlignmentPutsIt)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    g->Canvas()->Font()->Assign(g->Font());
    const QString t = QStringLiteral("Rotated");
    const int cx = g->Canvas()->TextWidth(t), cy = g->Canvas()->TextHeight(t);
    TRect r(10, 20, 210, 120);
    g->CalcRotatedTextRect(r, 0, 2, 1, t); // bottom right, not turned
    EXPECT_EQ(r.Left, 208 - cx);
    EXPECT_EQ(r.Top, 118 - cy);
    r = TRect(10, 20, 210, 120);
    g->CalcRotatedTextRect(r, 90, 0, 0, t); // turned up, top left: the text starts at its foot
    EXPECT_EQ(r.Left, 12);
    EXPECT_EQ(r.Top, 22 + cx);
}

// Columns sized to their contents as a whole: the normal columns only unless
// the fixed ones are asked for, each within the limits with the padding
// added; the rows measured follow ColumnSize.Rows; the application may
// change each width; the longest text line of a column in characters.
TEST_F(GridAutoSize, ColumnsSizedToTheirContentsAndTheLongestLine)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->SetCells(0, 1, QStringLiteral("a fixed cell's long text"));
    g->SetCells(1, 0, QStringLiteral("a long header text"));
    g->SetCells(1, 1, QStringLiteral("x"));
    g->SetCells(2, 2, QStringLiteral("one\rthe longest line\rtwo"));
    g->SetCells(3, 3, QStringLiteral("mid"));
    const int fixedWidth = g->ColWidths(0);
    auto content = [&](int c, int r) { return g->GetCellTextSize(c, r).X + g->XYOffsetTotalX() + 2 * g->GridLineWidth() + 2; };
    g->AutoSizeColumns(false, 6);
    EXPECT_EQ(g->ColWidths(0), fixedWidth);
    EXPECT_EQ(g->ColWidths(1), content(1, 0) + 6);
    EXPECT_EQ(g->ColWidths(3), std::max(g->MinColWidth, content(3, 3) + 6));
    // Only the data rows: the header no longer counts.
    g->ColumnSize()->Rows = arNormal;
    g->AutoSizeCol(1, 0);
    EXPECT_EQ(g->ColWidths(1), std::max(g->MinColWidth, content(1, 1)));
    g->ColumnSize()->Rows = arFixed;
    g->AutoSizeCol(1, 0);
    EXPECT_EQ(g->ColWidths(1), content(1, 0));
    g->ColumnSize()->Rows = arAll;
    g->AutoSizeColumns(true, 0);
    EXPECT_EQ(g->ColWidths(0), content(0, 1));
    // The application's say comes before the limits.
    g->MaxColWidth = 50;
    std::vector<int> asked;
    g->OnUpdateColumnSize = [&](TObject *, int c, int &w) {
        asked.push_back(c);
        w = c == 3 ? 200 : w;
    };
    g->AutoSizeCol(3, 0);
    EXPECT_EQ(asked, std::vector<int>({3}));
    EXPECT_EQ(g->ColWidths(3), 50);
    EXPECT_EQ(g->MaxColumnTextLength(2), 3) << "without multi-line cells only the first line counts";
    g->MultilineCells = true;
    EXPECT_EQ(g->MaxColumnTextLength(2), int(QStringLiteral("the longest line").size()));
    EXPECT_EQ(g->MaxColumnTextLength(0), int(QStringLiteral("a fixed cell's long text").size()));
}
