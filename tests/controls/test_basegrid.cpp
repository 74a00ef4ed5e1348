// The base grid's cell model: properties in the cell slot, merged blocks,
// the Cells accessors with their display hooks, and the cell rectangles.

#include "controls/basegrid.h"
#include "controls/celltext.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>

namespace {

// Records the hooks the base grid calls.
class TProbeBaseGrid : public TBaseGrid
{
public:
    using TBaseGrid::TBaseGrid;
    QStringList Calls;
    void CellValueChanged(int ACol, int ARow) override
    {
        Calls << QStringLiteral("changed %1,%2").arg(ACol).arg(ARow);
    }
    void HiddenLastRowChanged() override { Calls << QStringLiteral("hidden last row"); }
    void GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo,
                               TColor &MirrorColor, TColor &MirrorColorTo, TAlignment &HAlign, TVAlignment &VAlign,
                               bool &WordWrap, TCellGradientDirection &GD) override
    {
        TBaseGrid::GetCellDrawProperties(ACol, ARow, AFont, ABrush, ColorTo, MirrorColor, MirrorColorTo, HAlign,
                                         VAlign, WordWrap, GD);
        if (ACol == 3) {
            HAlign = taRightJustify;
            ColorTo = clRed;
        }
    }
};

// A 6 x 6 grid with every cell named after its place.
void Fill(TBaseGrid &g)
{
    g.SetColCount(6);
    g.SetRowCount(6);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r)
            g.SetGridCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

} // namespace

TEST(BaseGrid, MergeGivesSpansOffsetsExtentsAndTheFullCell)
{
    TProbeBaseGrid g;
    Fill(g);
    g.MergeCells(1, 1, 2, 3); // columns 1..2, rows 1..3
    EXPECT_EQ(g.MergeCount(), 1);
    struct Case
    {
        int c, r;
        int spanX, spanY; // the cell's own stored values
        bool base;
        TPoint ext;
    } cases[] = {
        {1, 1, 1, 2, true, TPoint(1, 2)},
        {2, 1, 1, 0, false, TPoint(0, 2)},
        {1, 3, 0, 2, false, TPoint(1, 0)},
        {2, 2, 1, 1, false, TPoint(0, 1)},
        {2, 3, 1, 2, false, TPoint(0, 0)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(k.c).arg(k.r).toStdString());
        TCellProperties *p = g.CellProperties(k.c, k.r);
        EXPECT_EQ(p->CellSpanX(), k.spanX);
        EXPECT_EQ(p->CellSpanY(), k.spanY);
        EXPECT_EQ(p->IsBaseCell(), k.base);
        EXPECT_EQ(g.IsBaseCell(k.c, k.r), k.base);
        EXPECT_TRUE(g.IsMergedCell(k.c, k.r));
        EXPECT_EQ(g.IsMergedNonBaseCell(k.c, k.r), !k.base);
        EXPECT_EQ(g.BaseCell(k.c, k.r), TPoint(1, 1));
        EXPECT_EQ(g.CellSpan(k.c, k.r), TPoint(1, 2));
        EXPECT_EQ(g.CellExt(k.c, k.r), k.ext);
        EXPECT_EQ(g.FullCell(k.c, k.r), TRect(1, 1, 2, 3));
        EXPECT_TRUE(g.IsXMergedCell(k.c, k.r));
        EXPECT_TRUE(g.IsYMergedCell(k.c, k.r));
        int bc = -1, br = -1;
        EXPECT_EQ(g.ResolveBaseCell(k.c, k.r, bc, br), k.base);
        EXPECT_EQ(TPoint(bc, br), TPoint(1, 1));
    }
    // Outside the block everything is plain, and no properties were made.
    EXPECT_FALSE(g.HasCellProperties(3, 1));
    EXPECT_EQ(g.CellSpan(3, 1), TPoint(0, 0));
    EXPECT_EQ(g.FullCell(3, 1), TRect(3, 1, 3, 1));
    EXPECT_FALSE(g.HasCellProperties(3, 1));
    EXPECT_EQ(g.MaxRowSpan(2), 2);
    EXPECT_EQ(g.MinRowSpan(2), 2);
    EXPECT_EQ(g.MinRowSpan(5), 6); // nothing merged: the row count
    EXPECT_TRUE(g.RowSpanIdentical(1, 3));
    EXPECT_TRUE(g.ColSpanIdentical(1, 2));
    EXPECT_FALSE(g.ColSpanIdentical(4, 5)); // no horizontal merge anywhere

    // A 1 by 1 block is no merge, yet its cell belongs to a block.
    g.MergeCells(4, 4, 1, 1);
    EXPECT_FALSE(g.IsMergedCell(4, 4));
    EXPECT_EQ(g.CellSpan(4, 4), TPoint(0, 0));
}

TEST(BaseGrid, CellsGoToTheBaseCellAndASplitRestoresTheOldTexts)
{
    TProbeBaseGrid g;
    Fill(g);
    g.MergeCells(1, 2, 2, 2); // columns 1..2, rows 2..3
    // Every cell of the block answers the base cell's text.
    EXPECT_EQ(g.Cells(2, 3), "1,2");
    // A write to a covered cell lands in the base cell, with the change hook.
    g.Calls.clear();
    g.SetCells(2, 3, QStringLiteral("x"));
    EXPECT_EQ(g.GridCells(1, 2), "x");
    EXPECT_EQ(g.GridCells(2, 3), "2,3");
    for (int c = 1; c <= 2; ++c)
        for (int r = 2; r <= 3; ++r)
            EXPECT_EQ(g.Cells(c, r), "x");
    EXPECT_EQ(g.Calls, QStringList({"changed 1,2"}));

    g.SplitCells(2, 3);
    EXPECT_EQ(g.MergeCount(), 0);
    EXPECT_EQ(g.Cells(1, 2), "x");
    EXPECT_EQ(g.Cells(2, 2), "2,2");
    EXPECT_EQ(g.Cells(1, 3), "1,3");
    EXPECT_EQ(g.Cells(2, 3), "2,3");
    EXPECT_FALSE(g.IsMergedCell(2, 3));

    // A split of an unmerged cell still lowers the count and makes properties.
    EXPECT_FALSE(g.HasCellProperties(5, 5));
    g.SplitCells(5, 5);
    EXPECT_EQ(g.MergeCount(), -1);
    EXPECT_TRUE(g.HasCellProperties(5, 5));

    // A cell without properties is read and written without any hook.
    g.Calls.clear();
    g.SetCells(0, 0, QStringLiteral("plain"));
    EXPECT_EQ(g.Cells(0, 0), "plain");
    EXPECT_FALSE(g.HasCellProperties(0, 0));
    EXPECT_TRUE(g.Calls.isEmpty());
    // Outside the grid the text goes straight to storage.
    g.SetCells(9, 40, QStringLiteral("far"));
    EXPECT_EQ(g.Cells(9, 40), "far");
    EXPECT_TRUE(g.Calls.isEmpty());
}

TEST(BaseGrid, DisplayHooksRunOnlyForNormalRows)
{
    TProbeBaseGrid g;
    Fill(g);
    int calls = 0;
    g.OnGetDisplText = [&](TObject *, int, int, QString &v) {
        ++calls;
        v += QStringLiteral("!");
    };
    // No normal rows set: no hook runs.
    EXPECT_EQ(g.Cells(1, 1), "1,1");
    EXPECT_EQ(calls, 0);
    g.SetNormalRowCount(3);
    EXPECT_EQ(g.Cells(1, 1), "1,1!");
    EXPECT_EQ(g.Cells(1, 4), "1,4");
    EXPECT_EQ(calls, 1);

    // With the wide hook the answer is always in the wide form.
    g.OnGetDisplText = nullptr;
    g.SetGridCells(2, 1, QStringLiteral("ab"));
    QString seen;
    g.OnGetDisplWideText = [&](TObject *, int, int, QString &v) { seen = v; };
    EXPECT_EQ(g.Cells(2, 1), EncodeWideCellText(QStringLiteral("ab")));
    EXPECT_EQ(seen, "ab");
    const QString wide = QString::fromUtf16(u"\u0416x");
    g.SetGridCells(2, 2, EncodeWideCellText(wide));
    EXPECT_EQ(g.Cells(2, 2), EncodeWideCellText(wide));
    EXPECT_EQ(seen, wide);
    // Writing stores the text unchanged.
    g.SetCells(2, 2, QStringLiteral("plain"));
    EXPECT_EQ(g.GridCells(2, 2), "plain");
}

TEST(BaseGrid, PropertiesObjectsAndTheHiddenLastRow)
{
    TProbeBaseGrid g;
    Fill(g);
    // New properties are seeded from the draw-property hook.
    TCellProperties *p = g.CellProperties(3, 2);
    EXPECT_EQ(p->Alignment(), taRightJustify);
    EXPECT_EQ(p->BrushColorTo(), clRed);
    EXPECT_EQ(p->BrushColor(), g.Color());
    EXPECT_EQ(p->FontName(), g.Font()->Name());
    EXPECT_EQ(p->VAlignment(), vtaTop);
    EXPECT_TRUE(p->WordWrap());
    EXPECT_EQ(p->OwnerCol(), 3);
    EXPECT_EQ(p->OwnerRow(), 2);
    EXPECT_TRUE(g.HasCellProps());
    EXPECT_EQ(g.GridObjects(3, 2), p);

    // An object on an empty cell leaves the text empty.
    TObject user;
    g.SetGridCells(4, 4, QString());
    g.SetObjects(4, 4, &user);
    EXPECT_EQ(g.Cells(4, 4), "");
    EXPECT_EQ(g.GridCells(4, 4), "");
    EXPECT_EQ(g.Objects(4, 4), &user);
    // An object on a covered cell goes into that cell's properties, while its
    // blank went to, and was taken back from, the base cell.
    g.MergeCells(0, 5, 2, 1);
    g.SetGridCells(0, 5, QString());
    g.SetObjects(1, 5, &user);
    EXPECT_EQ(g.GridCells(0, 5), "");
    EXPECT_EQ(g.Objects(1, 5), &user);

    // The last row of a grid with a hidden last row calls its hook even for a
    // cell without properties.
    g.SetHideLastRow(true);
    g.Calls.clear();
    g.SetCells(2, 5, QStringLiteral("footer"));
    EXPECT_EQ(g.Calls, QStringList({"hidden last row"}));

    // Clearing a cell and its object empties the base of a block and frees
    // the properties.
    g.ClearCellAndObject(3, 2);
    EXPECT_FALSE(g.HasCellProperties(3, 2));
    EXPECT_EQ(g.Cells(3, 2), "");
    // Clearing a column frees its properties (the leak checker watches).
    g.CellProperties(1, 0);
    g.CellProperties(1, 4);
    g.ClearColumnCells(1);
    EXPECT_EQ(g.GridObjects(1, 0), nullptr);
    EXPECT_EQ(g.GridObjects(1, 4), nullptr);
    EXPECT_EQ(g.Cells(1, 0), "");
    // Properties of cells left outside the counts go with the grid too.
    g.CellProperties(5, 5)->SetFontSize(12);
    g.SetRowCount(3);
    g.SetColCount(3);
    EXPECT_NE(g.GridObjects(5, 5), nullptr);
}

TEST(BaseGrid, CellRectCoversTheWholeBlock)
{
    TForm *f = new TForm(nullptr);
    f->SetClientSize(500, 300);
    auto *g = new TProbeBaseGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 480, 280);
    Fill(*g);
    g->SetColWidths(2, 100);
    f->Show();
    // Fixed column 0 is 64 wide: no base lines take room.
    EXPECT_EQ(g->CalcCellRect(1, 1), TRect(64, 24, 128, 48));
    EXPECT_EQ(g->CellRect(1, 1), TRect(64, 24, 128, 48));
    g->MergeCells(1, 1, 2, 3);
    EXPECT_EQ(g->CellRect(2, 3), TRect(64, 24, 228, 96));
    EXPECT_EQ(g->CellSize(1, 2), TPoint(164, 72));
    // Scrolled: the block moves with the scrolled cells.
    g->SetColCount(20);
    g->SetLeftCol(2);
    EXPECT_EQ(g->CalcCellRect(2, 1), TRect(64, 24, 164, 48));
    EXPECT_EQ(g->CalcCellRect(1, 1), TRect(0, 24, 64, 48));
    EXPECT_EQ(g->CellRect(1, 1), TRect(0, 24, 164, 96));
    delete f;
}
