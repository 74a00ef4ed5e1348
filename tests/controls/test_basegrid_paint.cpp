// The base grid's painting frame (merged blocks, clipping, hover and active
// rows, selection styles, grid lines) and its merged-block navigation.

#include "controls/basegrid.h"
#include "platform/gui_test_controls.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>
#include <map>

using namespace lwtest;

namespace {

constexpr TColor kGridColor = 0xF0FFF0;
constexpr TColor kFixedColor = 0xC8D0D4;
constexpr TColor kSelColor = 0xE0A060;

// Colours cells as a string grid would (fixed, selected, per-cell brush) and
// records what the frame hands to DrawCellContents.
class TPaintGrid : public TBaseGrid
{
public:
    using TBaseGrid::TBaseGrid;
    using TBaseGrid::DoMouseWheelDown;
    using TBaseGrid::DoMouseWheelUp;
    using TBaseGrid::KeyDown;
    std::map<std::pair<int, int>, int> Contents;
    std::map<std::pair<int, int>, TRect> ContentRects;

    void GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool, bool, bool, TBrush *ABrush,
                             TColor &, TColor &, TColor &, TFont *, TAlignment &, TVAlignment &, bool &,
                             TCellGradientDirection &) override
    {
        if (AState & gdFixed)
            ABrush->SetColor(kFixedColor);
        else if (AState & gdSelected)
            ABrush->SetColor(kSelColor);
        else if (HasCellProperties(ACol, ARow) && CellProperties(ACol, ARow)->BrushColor() != clNone)
            ABrush->SetColor(CellProperties(ACol, ARow)->BrushColor());
        else
            ABrush->SetColor(Color());
    }
    bool IsFixed(int ACol, int ARow) override { return ACol < FixedCols() || ARow < FixedRows(); }
    void DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override
    {
        ++Contents[{ACol, ARow}];
        ContentRects[{ACol, ARow}] = ARect;
        TBaseGrid::DrawCellContents(ACanvas, ACol, ARow, ARect, AState);
    }
};

class BaseGridPaint : public GuiTest
{
protected:
    // A shown form with a borderless 6 x 8 grid, one fixed row and column,
    // 50 x 20 pixel cells.
    TPaintGrid *NewGrid(int w = 302, int h = 162)
    {
        TForm *f = NewForm(w + 20, h + 20);
        auto *g = new TPaintGrid(f);
        g->SetParent(f);
        g->SetBorderStyle(bsNone);
        g->SetBounds(10, 10, w, h);
        g->SetColor(kGridColor);
        g->SetDefaultColWidth(50);
        g->SetDefaultRowHeight(20);
        g->SetColCount(6);
        g->SetRowCount(8);
        g->SetOptions(g->Options() | goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
        f->Show();
        ProcessMessages();
        return g;
    }
    static TColor At(const QImage &img, int x, int y) { return QColorToColor(QColor(img.pixel(x, y))); }
    static TColor Centre(const QImage &img, const TRect &r)
    {
        return At(img, r.Left + 3, r.Top + r.Height() / 2);
    }
};

} // namespace

TEST_F(BaseGridPaint, HiddenLastRowIsAPlainRectangle)
{
    TPaintGrid *g = NewGrid();
    g->SetCells(2, 7, QStringLiteral("WWWW"));
    g->SetHideLastRow(true);
    g->Contents.clear();
    g->Repaint();
    const QImage shot = Screenshot(g);
    const TRect r = g->CellRect(2, 7);
    ASSERT_FALSE(r.IsEmpty());
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            ASSERT_EQ(At(shot, x, y), kGridColor) << x << "," << y;
    EXPECT_EQ(g->Contents.count({2, 7}), 0u);
    EXPECT_EQ(g->Contents.count({2, 6}), 1u);
}

TEST_F(BaseGridPaint, MergedBlockIsPaintedOncePerPaintThroughItsCoveredCells)
{
    TPaintGrid *g = NewGrid();
    g->MergeCells(2, 2, 2, 2);
    g->CellProperties(2, 2)->SetBrushColor(clYellow);
    g->SetCells(3, 3, QStringLiteral("block"));
    for (int i = 0; i < 2; ++i) {
        const int before = g->PaintID();
        g->Contents.clear();
        g->Repaint();
        EXPECT_EQ(g->PaintID(), before + 1);
        // The base cell's own visit and the first covered cell visited; the
        // other covered cells paint nothing.
        EXPECT_EQ(g->Contents[std::pair(2, 2)], 2);
        EXPECT_EQ(g->Contents.count({3, 2}) + g->Contents.count({2, 3}) + g->Contents.count({3, 3}), 0u);
    }
    const QImage shot = Screenshot(g);
    const TRect block = g->CellRect(2, 2);
    EXPECT_EQ(block, TRect(g->CellRect(2, 2).Left, g->CellRect(2, 2).Top, g->CellRect(2, 2).Left + 100,
                           g->CellRect(2, 2).Top + 40));
    // One fill over the whole block: no grid line between its cells.
    EXPECT_EQ(At(shot, block.Left + 50, block.Top + 5), clYellow);
    EXPECT_EQ(At(shot, block.Left + 5, block.Top + 20), clYellow);
    EXPECT_EQ(At(shot, block.Right - 1, block.Top + 5), g->GridLineColor());
}

TEST_F(BaseGridPaint, BlockUnderTheFixedColumnsIsClipped)
{
    TPaintGrid *g = NewGrid(202, 162);
    g->SetColCount(12);
    g->MergeCells(2, 3, 3, 1); // columns 2..4 of row 3
    g->CellProperties(2, 3)->SetBrushColor(clYellow);
    g->SetLeftCol(3); // the block now starts left of the scrolled area
    g->Repaint();
    const QImage shot = Screenshot(g);
    const TRect fixedCell = g->CellRect(0, 3);
    const TRect block = g->CellRect(3, 3);
    EXPECT_LT(block.Left, g->FixedColsWidth());
    // The fixed cell of that row keeps its colour; the block shows right of it.
    EXPECT_EQ(Centre(shot, fixedCell), kFixedColor);
    EXPECT_EQ(At(shot, g->FixedColsWidth() + 2, fixedCell.Top + 10), clYellow);
}

TEST_F(BaseGridPaint, HoverAndActiveRowColours)
{
    TPaintGrid *g = NewGrid();
    g->SetHoverRow(true);
    g->SetHoverRowColor(clAqua);
    g->SetHoverRowCells(hcNormal | hcSelected);
    g->SetHoverRowIdx(2);
    g->SetActiveRowShow(true);
    g->SetActiveRowColor(clLime);
    g->SetCol(2);
    g->SetRow(4);
    g->Repaint();
    QImage shot = Screenshot(g);
    struct Case { int c, r; TColor colour; } cases[] = {
        {0, 2, kFixedColor}, // a fixed cell keeps its own colour without hcFixed
        {1, 2, clAqua},
        {3, 2, clAqua},
        {1, 4, clLime},      // the active row...
        {3, 4, clLime},
        {2, 4, kSelColor},   // ...except the current cell while the selection shows
        {0, 4, kFixedColor}, // and its fixed cells
        {1, 5, kGridColor},
    };
    for (const Case &k : cases)
        EXPECT_EQ(Centre(shot, g->CellRect(k.c, k.r)), k.colour) << k.c << "," << k.r;

    // With hcFixed the fixed cell is coloured too; the active row wins over
    // the hover row; without the selection shown the current cell is active.
    g->SetHoverRowCells(hcNormal | hcFixed);
    g->SetHoverRowIdx(4);
    g->SetShowSel(false);
    g->Repaint();
    shot = Screenshot(g);
    EXPECT_EQ(Centre(shot, g->CellRect(0, 4)), clAqua);
    EXPECT_EQ(Centre(shot, g->CellRect(1, 4)), clLime);
    EXPECT_EQ(Centre(shot, g->CellRect(2, 4)), clLime);
    // Without hcSelected the selected current cell keeps its selection colour.
    g->SetActiveRowShow(false);
    g->SetShowSel(true);
    g->SetHoverRowCells(hcNormal);
    g->Repaint();
    shot = Screenshot(g);
    EXPECT_EQ(Centre(shot, g->CellRect(2, 4)), kSelColor);
    EXPECT_EQ(Centre(shot, g->CellRect(1, 4)), clAqua);
    EXPECT_EQ(Centre(shot, g->CellRect(0, 4)), kFixedColor);
}

TEST_F(BaseGridPaint, GridLineWidthThreeShrinksTheContentAndDrawsInside)
{
    TPaintGrid *g = NewGrid();
    g->SetGridLineWidth(3);
    g->SetGridLineColor(clBlue);
    g->ContentRects.clear();
    g->Repaint();
    const QImage shot = Screenshot(g);
    const TRect r = g->CellRect(2, 3);
    TRect expected = r;
    InflateRect(expected, -3, -3);
    EXPECT_EQ(g->ContentRects[std::pair(2, 3)], expected);
    const int midY = r.Top + r.Height() / 2;
    const int midX = r.Left + r.Width() / 2;
    // Three pixels of line inside the right and the bottom edge.
    EXPECT_EQ(At(shot, r.Right - 1, midY), clBlue);
    EXPECT_EQ(At(shot, r.Right - 3, midY), clBlue);
    EXPECT_EQ(At(shot, r.Right - 4, midY), kGridColor);
    EXPECT_EQ(At(shot, midX, r.Bottom - 3), clBlue);
    EXPECT_EQ(At(shot, midX, r.Bottom - 4), kGridColor);
    // A fixed cell: one-pixel line, content to Right - 1 and Bottom - 2.
    const TRect f = g->CellRect(0, 3);
    EXPECT_EQ(g->ContentRects[std::pair(0, 3)], TRect(f.Left, f.Top, f.Right - 1, f.Bottom - 2));
    EXPECT_EQ(At(shot, f.Right - 1, f.Top + 10), g->GridFixedLineColor());
    EXPECT_EQ(At(shot, f.Right - 2, f.Top + 10), kFixedColor);
}

TEST_F(BaseGridPaint, PaintCellExtPaintsTheActiveColourWithoutContents)
{
    TPaintGrid *g = NewGrid();
    g->SetActiveRowColor(clLime);
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas c(&img);
    g->Contents.clear();
    g->SetCells(3, 3, QStringLiteral("text"));
    g->PaintCellExt(&c, 3, 3, TRect(100, 40, 150, 60), gdSelected);
    EXPECT_EQ(QColorToColor(QColor(img.pixel(110, 50))), clLime);
    EXPECT_TRUE(g->Contents.empty());

    // The given rectangle is clipped under the fixed cells (one fixed column
    // and row of 50 x 20) as on the grid: its part left of x 50 stays unpainted.
    img.fill(Qt::white);
    g->PaintCellExt(&c, 3, 3, TRect(30, 40, 80, 60), gdSelected);
    EXPECT_EQ(QColorToColor(QColor(img.pixel(40, 50))), clWhite);
    EXPECT_EQ(QColorToColor(QColor(img.pixel(60, 50))), clLime);
}

TEST_F(BaseGridPaint, ArrowKeysLeaveMergedBlocks)
{
    TPaintGrid *g = NewGrid(302, 202);
    g->SetColCount(8);
    g->SetRowCount(9);
    g->MergeCells(2, 1, 3, 1); // columns 2..4
    g->MergeCells(1, 3, 1, 3); // rows 3..5
    WORD key = VK_RIGHT;
    g->SetCol(2);
    g->SetRow(1);
    g->KeyDown(key, 0);
    EXPECT_EQ(g->Col(), 5);
    EXPECT_EQ(g->Row(), 1);
    g->SetCol(1);
    g->SetRow(3);
    key = VK_DOWN;
    g->KeyDown(key, 0);
    EXPECT_EQ(g->Row(), 6);
    // Left from the cell right of a block lands on the block's base cell;
    // Left from a covered cell leaves the block by one column.
    g->SetCol(5);
    g->SetRow(1);
    key = VK_LEFT;
    g->KeyDown(key, 0);
    EXPECT_EQ(g->Col(), 2);
    g->SetCol(4);
    key = VK_LEFT;
    g->KeyDown(key, 0);
    EXPECT_EQ(g->Col(), 1);
    // Up from a covered cell: one row above the block.
    g->SetCol(1);
    g->SetRow(5);
    key = VK_UP;
    g->KeyDown(key, 0);
    EXPECT_EQ(g->Row(), 2);
}

TEST_F(BaseGridPaint, WheelKeepsTheCurrentCellOnBaseCells)
{
    TPaintGrid *g = NewGrid();
    g->MergeCells(1, 3, 1, 3); // rows 3..5 of column 1
    g->SetCol(1);
    g->SetRow(6);
    EXPECT_TRUE(g->DoMouseWheelUp(0, TPoint()));
    EXPECT_EQ(g->Row(), 3); // row 5 is covered: its base cell becomes current
    g->SetRow(2);
    EXPECT_TRUE(g->DoMouseWheelDown(0, TPoint()));
    EXPECT_EQ(g->Row(), 3);
}

TEST_F(BaseGridPaint, GoldenMergedHoveredAndSelected)
{
    TPaintGrid *g = NewGrid();
    for (int c = 0; c < 6; ++c)
        g->SetCells(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < 8; ++r) {
        g->SetCells(0, r, QString::number(r));
        for (int c = 1; c < 6; ++c)
            g->SetCells(c, r, QStringLiteral("%1%2").arg(QChar('A' + c - 1)).arg(r));
    }
    g->MergeCells(2, 2, 2, 2);
    g->SetCells(2, 2, QStringLiteral("merged"));
    g->CellProperties(2, 2)->SetBrushColor(0xD0F0FF);
    g->SetHoverRow(true);
    g->SetHoverRowColor(0xFFE8D0);
    g->SetHoverRowIdx(5);
    g->SetSelectionStyle(ssVista);
    g->SetOptions(g->Options() | goRangeSelect | goDrawFocusSelected);
    g->SetSelection(TGridRect(1, 6, 4, 6));
    g->Repaint();
    EXPECT_TRUE(MatchesGolden(Screenshot(g), QStringLiteral("basegrid_merged_hover_selected")));
}
