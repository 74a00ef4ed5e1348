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

// A filled 6 x 6 grid on a 500 x 300 form (not shown yet); the form owns it.
TProbeBaseGrid *GridOnForm(TForm *&Form)
{
    Form = new TForm(nullptr);
    Form->SetClientSize(500, 300);
    auto *g = new TProbeBaseGrid(Form);
    g->SetParent(Form);
    g->SetBounds(0, 0, 480, 280);
    Fill(*g);
    return g;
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
    // Every change of the row count makes all rows normal rows.
    EXPECT_EQ(g.NormalRowCount(), 6);
    g.SetNormalRowCount(0);
    // No normal rows: no hook runs.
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
    TForm *f = nullptr;
    TProbeBaseGrid *g = GridOnForm(f);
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

TEST(BaseGrid, NormalRowsFollowEveryChangeOfTheRowCount)
{
    TBaseGrid g;
    EXPECT_EQ(g.NormalRowCount(), 0); // never set: no display hooks
    int calls = 0;
    g.OnGetDisplText = [&](TObject *, int, int, QString &) { ++calls; };
    g.SetRowCount(8);
    EXPECT_EQ(g.NormalRowCount(), 8);
    g.Cells(1, 7);
    EXPECT_EQ(calls, 1);
    g.DeleteRow(2);
    EXPECT_EQ(g.NormalRowCount(), 7);
    g.SetColCount(9); // not a change of the row count
    g.SetNormalRowCount(4);
    g.SetColCount(3);
    EXPECT_EQ(g.NormalRowCount(), 4);
    g.SetRowCount(12);
    EXPECT_EQ(g.NormalRowCount(), 12);
}

namespace {

// A cell graphic that counts its own destruction.
class TCountedGraphic : public TCellGraphicObject
{
public:
    TCountedGraphic(int *Freed, bool Shared = false) : TCellGraphicObject(Shared), m_freed(Freed) {}
    ~TCountedGraphic() override { ++*m_freed; }

private:
    int *m_freed;
};

// Names the properties of row r in columns 0..n-1 by their font size.
void Tag(TBaseGrid &g, int r, int n)
{
    for (int c = 0; c < n; ++c)
        g.CellProperties(c, r)->SetFontSize(100 + 10 * r + c);
}

} // namespace

TEST(BaseGrid, CarriedCellsLeaveNothingBehindThatAClearCouldFree)
{
    // One owner per properties object: copies move them, so a clear after a
    // copy frees nothing the copy took (the sanitizers watch every case).
    TBaseGrid g;
    g.SetColCount(4);
    g.SetRowCount(8);
    int freed = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) // columns 4 and 5 lie beyond ColCount
            g.SetGridCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    Tag(g, 2, 6);
    g.SetGraphicObjects(1, 2, new TCountedGraphic(&freed));
    TCellProperties *p12 = g.CellProperties(1, 2);
    TCellProperties *p52 = g.CellProperties(5, 2);

    // A row copy over 6 columns, then the source row cleared.
    g.CellProperties(3, 6); // the target's own properties are replaced
    g.MoveRowCells(2, 6, 6);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GridObjects(1, 6), p12);
    EXPECT_EQ(g.GridObjects(5, 6), p52);
    EXPECT_EQ(p12->OwnerRow(), 6);
    EXPECT_EQ(g.GridCells(5, 6), "5,2");
    EXPECT_EQ(g.GridObjects(1, 2), nullptr);
    g.ClearRowCells(2);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(g.CellProperties(1, 6)->FontSize(), 111 + 10);
    EXPECT_EQ(g.CellProperties(5, 6)->FontSize(), 125);

    // Rows shifted up over a deleted row, then the old last row cleared, as
    // the row removal of the string grid does it.
    Tag(g, 3, 4);
    for (int r = 3; r < 7; ++r)
        g.MoveRowCells(r + 1, r, 6);
    g.ClearRowCells(7);
    EXPECT_EQ(g.GridObjects(1, 5), p12);
    EXPECT_EQ(freed, 0);

    // Swaps keep one owner each; columns likewise.
    g.SwapRowCells(5, 1, 6);
    EXPECT_EQ(g.GridObjects(1, 1), p12);
    EXPECT_EQ(g.GridObjects(1, 5), nullptr);
    g.SwapColCells(1, 2, 8);
    EXPECT_EQ(g.GridObjects(2, 1), p12);
    EXPECT_EQ(p12->OwnerCol(), 2);
    g.MoveColCells(2, 0, 8);
    EXPECT_EQ(g.GridObjects(0, 1), p12);
    g.ClearColumnCells(2);
    EXPECT_EQ(freed, 0);

    // A row taken out of the grid (the hidden-row store) and put back.
    {
        TStringList store(true);
        g.TakeRowCells(1, 6, &store);
        EXPECT_EQ(store.Objects(0), p12);
        EXPECT_EQ(g.GridObjects(0, 1), nullptr);
        g.ClearRowCells(1);
        g.PutRowCells(3, &store);
        EXPECT_EQ(store.Objects(0), nullptr);
    }
    EXPECT_EQ(g.GridObjects(0, 3), p12);
    EXPECT_EQ(p12->OwnerRow(), 3);
    EXPECT_EQ(freed, 0);
    // A stored row the grid never takes back goes with its store.
    {
        TStringList store(true);
        g.TakeRowCells(3, 6, &store);
    }
    EXPECT_EQ(freed, 1);

    // A deleted row frees its properties (the leak checker watches).
    Tag(g, 4, 6);
    g.DeleteRow(4);
    EXPECT_EQ(g.RowCount(), 7);
}

TEST(BaseGrid, SharedGraphicsNeverGetIntoACell)
{
    int freed = 0;
    TCountedGraphic shared(&freed, true);
    TBaseGrid g;
    g.SetColCount(4);
    g.SetRowCount(4);
    EXPECT_THROW(g.SetGraphicObjects(1, 1, &shared), EInvalidOperation);
    EXPECT_EQ(g.GraphicObjects(1, 1), nullptr);
    EXPECT_THROW(g.CellProperties(2, 2)->SetGraphicObject(&shared), EInvalidOperation);
    g.FreeAllCellProperties();
    EXPECT_EQ(freed, 0);

    // An owned graphic is freed with its cell, and when another replaces it;
    // a taken one belongs to the taker.
    g.SetGraphicObjects(1, 1, new TCountedGraphic(&freed));
    g.SetGraphicObjects(1, 1, new TCountedGraphic(&freed));
    EXPECT_EQ(freed, 1);
    std::unique_ptr<TObject> taken(g.CellProperties(1, 1)->TakeGraphicObject());
    g.ClearCellAndObject(1, 1);
    EXPECT_EQ(freed, 1);
    taken.reset();
    EXPECT_EQ(freed, 2);
    g.SetGraphicObjects(3, 3, new TCountedGraphic(&freed));
    g.ClearRowCells(3);
    EXPECT_EQ(freed, 3);
}

namespace {

// Reports whether its own destructor body saw the grid being destroyed.
class TDestroyProbeGrid : public TBaseGrid
{
public:
    TDestroyProbeGrid(TComponent *AOwner, bool *Seen) : TBaseGrid(AOwner), m_seen(Seen) {}
    ~TDestroyProbeGrid() override { *m_seen = HasState(csDestroying); }

private:
    bool *m_seen;
};

} // namespace

TEST(BaseGrid, ADerivedGridIsMarkedDestroyingBeforeItsDestructorRuns)
{
    bool seen = false;
    TForm *f = new TForm(nullptr);
    new TDestroyProbeGrid(f, &seen);
    delete f;
    EXPECT_TRUE(seen);
}

TEST(BaseGrid, TheEditorOnAMergedCellCoversTheBlock)
{
    TForm *f = nullptr;
    TProbeBaseGrid *g = GridOnForm(f);
    g->SetOptions(g->Options() | goEditing);
    g->MergeCells(1, 1, 2, 3);
    f->Show();
    g->SetFocus();
    g->FocusCell(1, 1, true);
    lwtest::PressKey(VK_F2);
    ASSERT_TRUE(g->EditorMode());
    ASSERT_NE(g->InplaceEditor(), nullptr);
    EXPECT_EQ(g->InplaceEditor()->BoundsRect(), g->CellRect(1, 1));
    EXPECT_EQ(g->CellRect(1, 1).Width(), g->ColWidths(1) + g->ColWidths(2));
    // Scrolled out of view, the editor hides.
    g->SetRowCount(60);
    g->SetTopRow(30);
    EXPECT_FALSE(g->InplaceEditor()->Visible());
    delete f;
}
