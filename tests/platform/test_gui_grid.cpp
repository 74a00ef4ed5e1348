// The platform string grid: sparse cell storage, layout and scrolling,
// keyboard and mouse navigation, sizing and moving, and the in-place editor.

#include "gui_test_controls.h"
#include "platform/ui/grids.h"
#include "platform/qt/native_widget.h"

#include <functional>
#include <memory>
#include <vector>

using namespace lwtest;

namespace {

// A grid that exposes its protected operations and records the virtual calls.
class TProbeGrid : public TStringGrid
{
public:
    using TStringGrid::TStringGrid;
    QStringList Calls;
    using TCustomGrid::CellRect;

    // Runs inside every move's SelectCell (a grid that edits some cells only
    // switches its options there).
    std::function<void(int, int)> OnSelecting;

protected:
    bool SelectCell(int ACol, int ARow) override
    {
        if (OnSelecting)
            OnSelecting(ACol, ARow);
        return TStringGrid::SelectCell(ACol, ARow);
    }
    void SizeChanged(int OldColCount, int OldRowCount) override
    {
        Calls << QStringLiteral("SizeChanged %1 %2").arg(OldColCount).arg(OldRowCount);
        TStringGrid::SizeChanged(OldColCount, OldRowCount);
    }
    void ColWidthsChanged() override
    {
        Calls << QStringLiteral("ColWidthsChanged");
        TStringGrid::ColWidthsChanged();
    }
};

} // namespace

class GuiGrid : public GuiTest
{
protected:
    // A shown form with a focused 5 x 10 grid (one fixed row and column).
    TProbeGrid *NewGrid(TForm **formOut = nullptr, int w = 300, int h = 200)
    {
        TForm *f = NewForm(w + 20, h + 60);
        auto *g = new TProbeGrid(f);
        g->SetParent(f);
        g->SetBounds(10, 10, w, h);
        g->SetColCount(5);
        g->SetRowCount(10);
        f->Show();
        g->SetFocus();
        if (formOut)
            *formOut = f;
        return g;
    }
};

TEST(Grid, StorageKeepsCellsOutsideTheCountsAndShowsThemWhenTheGridGrows)
{
    TStringGrid g;
    TObject tag;
    g.SetColCount(3);
    g.SetRowCount(4);
    // Written far beyond the counts: kept, readable, not shown yet.
    g.SetCells(7, 3, QStringLiteral("far"));
    g.SetCells(1, 2000, QStringLiteral("row 2000"));
    g.SetObjects(2, 2000, &tag);
    EXPECT_EQ(g.Cells(7, 3), "far");
    EXPECT_EQ(g.Cols(1)->Count(), 4);
    // Negative places are no place: reads give nothing, writes are dropped.
    g.SetCells(-1, 0, QStringLiteral("x"));
    g.SetObjects(0, -5, &tag);
    EXPECT_EQ(g.Cells(-1, 0), "");
    EXPECT_EQ(g.Objects(0, -5), nullptr);
    EXPECT_EQ(g.Cells(4, 4), "");

    // Shrinking keeps what was inside; growing shows it again.
    g.SetCells(2, 3, QStringLiteral("inside"));
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetColCount(10);
    g.SetRowCount(2001);
    EXPECT_EQ(g.Cells(2, 3), "inside");
    EXPECT_EQ(g.Cells(7, 3), "far");
    EXPECT_EQ(g.Cells(1, 2000), "row 2000");
    EXPECT_EQ(g.Objects(2, 2000), &tag);
    EXPECT_EQ(g.Cols(1)->Strings(2000), "row 2000");
    EXPECT_EQ(g.Rows(3)->Strings(7), "far");

    // An empty text with no object frees the place; an object alone keeps it.
    const size_t before = g.StoredCellCount();
    g.SetCells(7, 3, QString());
    EXPECT_EQ(g.StoredCellCount(), before - 1);
    g.SetCells(2, 2000, QString());
    EXPECT_EQ(g.Objects(2, 2000), &tag);
}

TEST(Grid, RowAndColumnListsAndMovesCarryTextsAndObjects)
{
    TStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(5);
    TObject a, b;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    g.SetObjects(1, 1, &a);
    g.SetObjects(3, 4, &b);
    QStringList moved;
    g.OnRowMoved = [&](TObject *, int f, int t) { moved << QStringLiteral("row %1>%2").arg(f).arg(t); };
    g.OnColumnMoved = [&](TObject *, int f, int t) { moved << QStringLiteral("col %1>%2").arg(f).arg(t); };

    g.MoveRow(1, 3);
    EXPECT_EQ(g.Cells(0, 1), "0,2");
    EXPECT_EQ(g.Cells(0, 3), "0,1");
    EXPECT_EQ(g.Objects(1, 3), &a);
    EXPECT_EQ(g.Objects(1, 1), nullptr);
    g.MoveColumn(3, 0);
    EXPECT_EQ(g.Cells(0, 0), "3,0");
    EXPECT_EQ(g.Cells(1, 0), "0,0");
    EXPECT_EQ(g.Objects(0, 4), &b);
    EXPECT_EQ(moved, QStringList({"row 1>3", "col 3>0"}));

    // A deleted row's texts do not come back when the grid grows again.
    g.DeleteRow(0);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(1, 0), "0,2");
    g.SetRowCount(5);
    EXPECT_EQ(g.Cells(1, 4), "");

    // Cols[] and Rows[] read and write the cells; Add fills the first gap.
    TStringList list;
    list.Add(QStringLiteral("p"));
    list.Add(QStringLiteral("q"));
    g.SetRows(2, &list);
    EXPECT_EQ(g.Cells(0, 2), "p");
    EXPECT_EQ(g.Cells(1, 2), "q");
    EXPECT_EQ(g.Cells(2, 2), "");
    EXPECT_EQ(g.Rows(2)->Add(QStringLiteral("r")), 2);
    EXPECT_THROW(g.Rows(2)->Insert(0, QStringLiteral("s")), EInvalidOperation);
}

TEST_F(GuiGrid, LayoutCellRectsMouseToCellAndScrollRange)
{
    TProbeGrid *g = NewGrid();
    g->SetRowCount(100);
    g->SetColWidths(2, 100);
    // Fixed column 0 is 64 wide plus its line; column 1 follows.
    EXPECT_EQ(g->CellRect(1, 1), TRect(65, 25, 129, 49));
    EXPECT_EQ(g->CellRect(2, 1), TRect(130, 25, 230, 49));
    int c = 0, r = 0;
    g->MouseToCell(140, 30, c, r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 1);
    g->MouseToCell(5, 5, c, r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    g->MouseToCell(-3, 30, c, r);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT));

    // The thumb's 0..127 scale: the end of the thumb is the last top row.
    const int visible = g->VisibleRowCount();
    g->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, 127), 0);
    EXPECT_EQ(g->TopRow(), 100 - visible);
    EXPECT_EQ(g->GetScrollPos(SB_VERT), 127);
    g->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, 64), 0);
    EXPECT_EQ(g->TopRow(), MulDiv(64, 100 - visible - 1, 127) + 1);
    // A row scrolled away has no rectangle; a fixed row keeps its place.
    EXPECT_TRUE(g->CellRect(1, 1).IsEmpty());
    EXPECT_EQ(g->CellRect(1, 0), TRect(65, 0, 129, 24));
    g->Perform(WM_VSCROLL, MakeWParam(SB_TOP, 0), 0);
    EXPECT_EQ(g->TopRow(), 1);
    // The painted bar: its down arrow scrolls one row, its thumb dragged to
    // the end scrolls to the last top row when released.
    const int barX = g->ClientWidth() + 5;
    Click(g, barX, g->ClientHeight() - 5);
    EXPECT_EQ(g->TopRow(), 2);
    MouseDown(g, barX, 17 + 5); // the thumb sits right below the up arrow
    MouseMove(g, barX, g->ClientHeight() + 40, Qt::LeftButton);
    EXPECT_EQ(g->TopRow(), 2);
    MouseUp(g, barX, g->ClientHeight() + 40);
    EXPECT_EQ(g->TopRow(), 100 - visible);
    g->Perform(WM_VSCROLL, MakeWParam(SB_TOP, 0), 0);
    // Without goThumbTracking a dragged thumb moves no rows until released.
    g->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 100), 0);
    EXPECT_EQ(g->TopRow(), 1);
    g->SetOptions(g->Options() | goThumbTracking);
    g->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 127), 0);
    EXPECT_EQ(g->TopRow(), 100 - visible);

    // A count change runs SizeChanged with the old counts.
    g->Calls.clear();
    g->SetColCount(7);
    EXPECT_EQ(g->Calls, QStringList({"SizeChanged 5 100"}));
}

TEST_F(GuiGrid, KeyboardNavigationStaysOutOfTheFixedCells)
{
    TProbeGrid *g = NewGrid();
    g->SetRowCount(40);
    ASSERT_TRUE(g->Focused());
    ASSERT_EQ(g->Col(), 1);
    ASSERT_EQ(g->Row(), 1);
    const int page = g->VisibleRowCount() - 1;
    struct Step
    {
        WORD Key;
        TShiftState Shift;
        int Col, Row;
    } steps[] = {
        {VK_LEFT, 0, 1, 1},          // the fixed column is no place to go
        {VK_UP, 0, 1, 1},            // nor the fixed row
        {VK_RIGHT, 0, 2, 1},
        {VK_END, 0, 4, 1},
        {VK_RIGHT, 0, 4, 1},         // the last column stops
        {VK_HOME, 0, 1, 1},
        {VK_DOWN, 0, 1, 2},
        {VK_NEXT, 0, 1, 2 + page},
        {VK_PRIOR, 0, 1, 2},
        {VK_END, ssCtrl, 4, 39},
        {VK_DOWN, 0, 4, 39},
        {VK_HOME, ssCtrl, 1, 1},
    };
    for (const Step &s : steps) {
        PressKey(s.Key, s.Shift);
        EXPECT_EQ(g->Col(), s.Col) << "key " << s.Key;
        EXPECT_EQ(g->Row(), s.Row) << "key " << s.Key;
    }
    // Ctrl+End scrolled the last row into view and Ctrl+Home back.
    EXPECT_EQ(g->TopRow(), 1);

    // Shift+arrows stretch the selection from the anchor.
    PressKey(VK_RIGHT, ssShift);
    PressKey(VK_DOWN, ssShift);
    EXPECT_EQ(g->Selection(), TGridRect(1, 1, 2, 2));
    // OnSelectCell can refuse a cell.
    g->OnSelectCell = [](TObject *, int c, int, bool &ok) { ok = c != 3; };
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(g->Col(), 2);
}

TEST_F(GuiGrid, TabMovesBetweenCellsOnlyWithGoTabs)
{
    TForm *f = nullptr;
    TProbeGrid *g = NewGrid(&f);
    auto *other = new TTestButton(f);
    other->SetParent(f);
    other->SetTop(230);
    g->SetFocus();
    ASSERT_TRUE(g->Focused());

    // Without goTabs Tab leaves the grid for the next control.
    PressKey(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(g->Col(), 1);

    g->SetFocus();
    g->SetOptions(g->Options() | goTabs);
    PressKey(VK_TAB);
    EXPECT_TRUE(g->Focused());
    EXPECT_EQ(g->Col(), 2);
    // From the last column Tab wraps to the first column of the next row,
    // Shift+Tab goes back, and the last cell wraps to the first.
    g->SetCol(4);
    PressKey(VK_TAB);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 2);
    PressKey(VK_TAB, ssShift);
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(g->Row(), 1);
    g->SetRow(9);
    PressKey(VK_TAB);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);
}

TEST_F(GuiGrid, TheEditorShowsTheCellAndWritesItsTextBack)
{
    TProbeGrid *g = NewGrid();
    g->SetOptions(g->Options() | goEditing);
    g->SetCells(2, 3, QStringLiteral("old"));
    QStringList written;
    g->OnSetEditText = [&](TObject *, int c, int r, const QString &v) {
        written << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v);
    };
    g->FocusCell(2, 3, true);

    // F2 opens the editor over the cell with its text.
    PressKey(VK_F2);
    ASSERT_TRUE(g->EditorMode());
    TInplaceEdit *ed = g->InplaceEditor();
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->Visible());
    EXPECT_TRUE(ed->Focused());
    EXPECT_EQ(ed->Text(), "old");
    EXPECT_EQ(ed->BoundsRect(), g->CellRect(2, 3));

    // Typing replaces the selected text; Enter closes the editor and the
    // cell keeps what was typed.
    ed->SelectAll();
    TypeText(QStringLiteral("new"));
    PressKey(VK_RETURN);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_FALSE(ed->Visible());
    EXPECT_TRUE(g->Focused());
    EXPECT_EQ(g->Cells(2, 3), "new");
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.last(), "2,3=new");

    // Escape gives the edit up: the cell gets its text back.
    PressKey(VK_RETURN);
    ASSERT_TRUE(ed->Visible());
    ed->SelectAll();
    TypeText(QStringLiteral("discard"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(2, 3), "new");

    // A typed character opens the editor with it; moving away writes back.
    TypeText(QStringLiteral("z"));
    ProcessMessages();
    ASSERT_TRUE(g->EditorMode());
    EXPECT_EQ(ed->Text(), "z");
    PressKey(VK_DOWN);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Cells(2, 3), "z");
}

TEST_F(GuiGrid, ACellWrittenBeyondRowCountShowsOnceTheGridGrows)
{
    TForm *f = nullptr;
    TProbeGrid *g = NewGrid(&f, 340, 260);
    g->SetRowCount(3);
    g->SetCells(1, 5, QStringLiteral("later"));
    std::vector<int> drawn;
    g->OnDrawCell = [&](TObject *, int c, int r, const TRect &, TGridDrawState) {
        if (c == 1)
            drawn.push_back(r);
    };
    g->Repaint();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 5), 0);
    g->SetRowCount(8);
    drawn.clear();
    g->Repaint();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 5), 1);
    // The text is painted in the cell: dark pixels inside row 5 of column 1.
    const QImage shot = Screenshot(g);
    const TRect r = g->CellRect(1, 5);
    const TRect nc = g->NonClientInsets();
    int dark = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (qGray(shot.pixel(x + nc.Left, y + nc.Top)) < 100)
                ++dark;
    EXPECT_GT(dark, 10);
}

TEST_F(GuiGrid, DraggingAColumnDividerSizesTheColumn)
{
    TProbeGrid *g = NewGrid();
    g->SetOptions(g->Options() | goColSizing);
    const TRect c2 = g->CellRect(2, 0);
    const int divider = c2.Right; // the line after column 2
    // In the fixed row the divider sizes; the overlay shows an XOR line.
    MouseDown(g, divider, 10);
    EXPECT_EQ(g->GridState(), gsColSizing);
    MouseMove(g, divider + 30, 10, Qt::LeftButton);
    ASSERT_TRUE(lw::OverlayImage(g) != nullptr);
    const TRect nc = g->NonClientInsets();
    EXPECT_EQ(lw::OverlayImage(g)->pixel(divider + 30 + nc.Left, 40 + nc.Top) & 0xFFFFFF, 0xFFFFFFu);
    g->Calls.clear();
    MouseUp(g, divider + 30, 10);
    EXPECT_EQ(g->GridState(), gsNormal);
    EXPECT_EQ(g->ColWidths(2), 64 + 30);
    EXPECT_TRUE(g->Calls.contains("ColWidthsChanged"));
    // The line is gone from the overlay once the drag ends.
    EXPECT_EQ(lw::OverlayImage(g)->pixel(divider + 30 + nc.Left, 40 + nc.Top) & 0xFFFFFF, 0u);

    // The release gives the size, also when the moves before it did not
    // come through.
    MouseDown(g, g->CellRect(2, 0).Right, 10);
    MouseMove(g, g->CellRect(2, 0).Right + 5, 10, Qt::LeftButton);
    MouseUp(g, g->CellRect(2, 0).Right + 20, 10);
    EXPECT_EQ(g->ColWidths(2), 64 + 30 + 20);
    EXPECT_EQ(lw::OverlayImage(g)->pixel(g->CellRect(2, 0).Right - 15 + nc.Left, 40 + nc.Top) & 0xFFFFFF, 0u);

    // Below the fixed row the same place selects a cell instead.
    MouseDown(g, g->CellRect(3, 2).Left - 1, g->CellRect(3, 2).Top + 5);
    EXPECT_EQ(g->GridState(), gsSelecting);
    MouseUp(g, g->CellRect(3, 2).Left - 1, g->CellRect(3, 2).Top + 5);
    EXPECT_EQ(g->ColWidths(3), 64);
}

TEST_F(GuiGrid, MouseDragSelectsARangeAndFixedCellsMoveColumns)
{
    TProbeGrid *g = NewGrid();
    const TRect a = g->CellRect(1, 1), b = g->CellRect(3, 4);
    MouseDown(g, a.Left + 5, a.Top + 5);
    MouseMove(g, b.Left + 5, b.Top + 5, Qt::LeftButton);
    MouseUp(g, b.Left + 5, b.Top + 5);
    EXPECT_EQ(g->Selection(), TGridRect(1, 1, 3, 4));
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);

    g->SetOptions(g->Options() | goColMoving);
    g->SetCells(1, 0, QStringLiteral("A"));
    g->SetCells(3, 0, QStringLiteral("C"));
    const TRect h1 = g->CellRect(1, 0), h3 = g->CellRect(3, 0);
    MouseDown(g, h1.Left + 10, h1.Top + 5);
    EXPECT_EQ(g->GridState(), gsColMoving);
    MouseMove(g, h3.Left + 10, h3.Top + 5, Qt::LeftButton);
    MouseUp(g, h3.Left + 10, h3.Top + 5);
    EXPECT_EQ(g->Cells(3, 0), "A");
    EXPECT_EQ(g->Cells(2, 0), "C");
}

TEST(Grid, RowAndColumnTransfersReachBeyondTheCountsAndMoveObjects)
{
    // Columns 3..5 lie beyond ColCount (a descendant's hidden columns): a
    // transfer over 6 columns carries them without touching ColCount, and
    // objects move, so no object is ever in two cells.
    TStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(6);
    TObject a, b;
    for (int c = 0; c < 6; ++c) {
        g.SetCells(c, 1, QStringLiteral("r1c%1").arg(c));
        g.SetCells(c, 2, QStringLiteral("r2c%1").arg(c));
    }
    g.SetObjects(4, 1, &a);
    g.SetObjects(0, 2, &b);
    g.TransferRow(1, 4, 6);
    EXPECT_EQ(g.ColCount(), 3);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g.Cells(c, 4), QStringLiteral("r1c%1").arg(c));
        EXPECT_EQ(g.Cells(c, 1), QStringLiteral("r1c%1").arg(c)); // texts are copied
    }
    EXPECT_EQ(g.Objects(4, 4), &a);
    EXPECT_EQ(g.Objects(4, 1), nullptr);

    g.ExchangeRows(2, 4, 6);
    EXPECT_EQ(g.Cells(5, 2), "r1c5");
    EXPECT_EQ(g.Cells(5, 4), "r2c5");
    EXPECT_EQ(g.Objects(4, 2), &a);
    EXPECT_EQ(g.Objects(0, 4), &b);
    EXPECT_EQ(g.Objects(0, 2), nullptr);

    g.TransferCol(4, 5, 6);
    EXPECT_EQ(g.Objects(5, 2), &a);
    EXPECT_EQ(g.Objects(4, 2), nullptr);
    EXPECT_EQ(g.Cells(5, 4), "r2c4");
    g.ExchangeCols(0, 5, 6);
    EXPECT_EQ(g.Objects(0, 2), &a);
    EXPECT_EQ(g.Objects(5, 4), &b);
    EXPECT_EQ(g.ColCount(), 3);
}

TEST(Grid, RowBlocksLeaveAndComeBackInOnePass)
{
    // A sparse grid over several storage pages, checked against a plain
    // table: rows taken out close up, the lists hold them, and putting them
    // back restores every cell and object; column 4 lies past the carried
    // columns and never moves.
    constexpr int Rows = 700, Cols = 5, Carried = 4;
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        TStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(Rows);
        std::vector<TObject> objects(8);
        std::vector<std::vector<QString>> model(Rows, std::vector<QString>(Cols));
        std::vector<std::vector<TObject *>> modelObj(Rows, std::vector<TObject *>(Cols, nullptr));
        unsigned x = seed;
        auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7fff; };
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                if (next() % 3 == 0) {
                    model[size_t(r)][size_t(c)] = QStringLiteral("%1:%2").arg(c).arg(r);
                    g.SetCells(c, r, model[size_t(r)][size_t(c)]);
                }
        for (size_t i = 0; i < objects.size(); ++i) {
            const int r = int(next() % Rows), c = int(next() % Carried);
            if (!modelObj[size_t(r)][size_t(c)]) {
                modelObj[size_t(r)][size_t(c)] = &objects[i];
                g.SetObjects(c, r, &objects[i]);
            }
        }
        const std::size_t stored = g.StoredCellCount();
        std::vector<int> rows;
        for (int r = 0; r < Rows; ++r)
            if (next() % 4 == 0 || r == 255 || r == 256 || r == Rows - 1)
                rows.push_back(r);
        std::vector<std::unique_ptr<TStringList>> lists;
        std::vector<TStrings *> into;
        for (size_t k = 0; k < rows.size(); ++k) {
            lists.push_back(std::make_unique<TStringList>());
            into.push_back(lists.back().get());
        }

        const std::vector<TGridCoord> moved = g.ExtractRows(rows, Carried, into);
        std::vector<int> kept;
        for (int r = 0, k = 0; r < Rows; ++r)
            if (k < int(rows.size()) && rows[size_t(k)] == r)
                ++k;
            else
                kept.push_back(r);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Carried; ++c) {
                const int from = r < int(kept.size()) ? kept[size_t(r)] : -1;
                ASSERT_EQ(g.Cells(c, r), from < 0 ? QString() : model[size_t(from)][size_t(c)]) << c << "," << r;
                ASSERT_EQ(g.Objects(c, r), from < 0 ? nullptr : modelObj[size_t(from)][size_t(c)]);
            }
        for (int r = 0; r < Rows; ++r)
            ASSERT_EQ(g.Cells(Carried, r), model[size_t(r)][Carried]);
        for (size_t k = 0; k < rows.size(); ++k) {
            ASSERT_EQ(lists[k]->Count(), Carried);
            for (int c = 0; c < Carried; ++c) {
                EXPECT_EQ(lists[k]->Get(c), model[size_t(rows[k])][size_t(c)]);
                EXPECT_EQ(lists[k]->GetObject(c), modelObj[size_t(rows[k])][size_t(c)]);
            }
        }
        for (const TGridCoord &m : moved)
            EXPECT_NE(g.Objects(m.X, m.Y), nullptr);

        // A stale cell where the grid grows is dropped; its object comes back to the caller.
        TObject stale;
        g.SetCells(0, Rows - 1, QStringLiteral("stale"));
        g.SetObjects(1, Rows - 1, &stale);
        std::vector<TObject *> dropped;
        g.InsertRows(rows, Carried, into, dropped);
        EXPECT_EQ(dropped, std::vector<TObject *>{&stale});
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                ASSERT_EQ(g.Cells(c, r), model[size_t(r)][size_t(c)]) << c << "," << r;
                ASSERT_EQ(g.Objects(c, r), modelObj[size_t(r)][size_t(c)]);
            }
        EXPECT_EQ(g.StoredCellCount(), stored);
        for (auto &list : lists)
            for (int c = 0; c < Carried; ++c)
                EXPECT_EQ(list->GetObject(c), nullptr); // the objects moved back
    }

    // Rows out of order, repeated or outside the grid are refused before anything moves.
    TStringGrid g;
    g.SetRowCount(5);
    g.SetCells(0, 1, QStringLiteral("kept"));
    TStringList a, b;
    std::vector<TObject *> dropped;
    for (const std::vector<int> &bad : {std::vector<int>{2, 1}, {1, 1}, {-1, 2}, {1, 5}})
        EXPECT_THROW(g.ExtractRows(bad, 1, {&a, &b}), EInvalidOperation);
    EXPECT_THROW(g.InsertRows({1, 2}, 1, {&a}, dropped), EInvalidOperation); // a list short
    EXPECT_EQ(g.Cells(0, 1), "kept");
    EXPECT_EQ(a.Count(), 0);
}

TEST_F(GuiGrid, RowSelectKeepsTheClickedColumn)
{
    // The whole row is selected, but Col is where the user clicked, so code
    // that reads the clicked column learns it.
    TProbeGrid *g = NewGrid();
    g->SetCol(3);
    g->SetOptions(g->Options() | goRowSelect);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Selection(), TGridRect(1, 1, 4, 1));
    const TRect cell = g->CellRect(2, 4);
    Click(g, cell.Left + 5, cell.Top + 5);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Selection(), TGridRect(1, 4, 4, 4));
    PressKey(VK_DOWN);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->Selection(), TGridRect(1, 5, 4, 5));
    g->SetCol(4);
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(g->Selection(), TGridRect(1, 5, 4, 5));
}

TEST_F(GuiGrid, AnEditingGridsPressNeitherDragsNorExtendsTheSelection)
{
    TProbeGrid *g = NewGrid();
    g->SetOptions(g->Options() | goEditing | goRangeSelect);
    const TRect a = g->CellRect(2, 2), b = g->CellRect(4, 5), c = g->CellRect(3, 3);
    // A press moves the current cell; dragging on selects nothing more.
    MouseDown(g, a.Left + 5, a.Top + 5);
    MouseMove(g, b.Left + 5, b.Top + 5, Qt::LeftButton);
    MouseUp(g, b.Left + 5, b.Top + 5);
    EXPECT_EQ(g->Selection(), TGridRect(2, 2, 2, 2));
    EXPECT_EQ(g->GridState(), gsNormal);
    // Shift with the press moves the current cell too, without a range.
    Click(g, c.Left + 5, c.Top + 5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->Selection(), TGridRect(3, 3, 3, 3));
    EXPECT_FALSE(g->EditorMode());
    // A press on the current cell opens the editor.
    Click(g, c.Left + 5, c.Top + 5);
    EXPECT_TRUE(g->EditorMode());

    // Without goEditing the same Shift press selects a range.
    g->SetOptions(g->Options() & ~TGridOptions(goEditing));
    Click(g, a.Left + 5, a.Top + 5);
    Click(g, b.Left + 5, b.Top + 5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->Selection(), TGridRect(2, 2, 4, 5));
}

TEST_F(GuiGrid, OptionsSwitchedInsideSelectCellKeepEditorSelectionAndScrollInStep)
{
    // Even columns edit with the editor always shown, odd ones do not edit:
    // the options change inside every move's SelectCell.
    TProbeGrid *g = NewGrid(nullptr, 300, 150);
    g->SetRowCount(40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 5; ++c)
            g->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    g->OnSelecting = [g](int c, int) {
        if (c % 2 == 0)
            g->SetOptions(g->Options() | goEditing | goAlwaysShowEditor);
        else
            g->SetOptions(g->Options() & ~TGridOptions(goEditing | goAlwaysShowEditor));
    };
    QStringList writes;
    g->OnSetEditText = [&](TObject *, int c, int r, const QString &) { writes << QStringLiteral("%1,%2").arg(c).arg(r); };
    auto check = [&](int col, int row) {
        SCOPED_TRACE(QStringLiteral("at %1,%2").arg(col).arg(row).toStdString());
        EXPECT_EQ(g->Col(), col);
        EXPECT_EQ(g->Row(), row);
        EXPECT_EQ(g->Selection(), TGridRect(col, row, col, row));
        // The current cell is in view and the thumb stands for the top row.
        EXPECT_GE(g->Row(), g->TopRow());
        EXPECT_LT(g->Row(), g->TopRow() + g->VisibleRowCount() + 1);
        TScrollInfo si;
        g->GetScrollInfo(SB_VERT, si);
        const int maxTop = 40 - g->VisibleRowCount();
        EXPECT_EQ(si.nPos, MulDiv(g->TopRow() - 1, 127, maxTop - 1));
        TInplaceEdit *ed = g->InplaceEditor();
        if (col % 2 == 0) {
            ASSERT_TRUE(g->EditorMode());
            ASSERT_NE(ed, nullptr);
            EXPECT_TRUE(ed->Visible());
            EXPECT_EQ(ed->BoundsRect(), g->CellRect(col, row));
            EXPECT_EQ(ed->Text(), QStringLiteral("%1,%2").arg(col).arg(row));
        } else {
            EXPECT_FALSE(g->EditorMode());
            EXPECT_TRUE(!ed || !ed->Visible());
        }
    };
    g->FocusCell(2, 1, true);
    check(2, 1);
    PressKey(VK_RIGHT);
    check(3, 1);
    PressKey(VK_RIGHT);
    check(4, 1);
    // Column 4 scrolled the grid: columns 2..4 are in view.
    const TRect cell = g->CellRect(3, 3);
    ASSERT_FALSE(cell.IsEmpty());
    Click(g, cell.Left + 5, cell.Top + 5);
    check(3, 3);
    const TRect even = g->CellRect(2, 4);
    ASSERT_FALSE(even.IsEmpty());
    Click(g, even.Left + 5, even.Top + 5);
    check(2, 4);
    PressKey(VK_END, ssCtrl);
    check(4, 39);
    PressKey(VK_LEFT);
    check(3, 39);
    PressKey(VK_HOME, ssCtrl);
    check(1, 1);
    // Only cells the editor stood on were written back, each with its own text.
    for (const QString &w : writes)
        EXPECT_TRUE(w == "2,1" || w == "4,1" || w == "2,4" || w == "4,39") << w.toStdString();
    EXPECT_FALSE(writes.isEmpty());
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(g->Cells(c, r), QStringLiteral("%1,%2").arg(c).arg(r));
}

TEST_F(GuiGrid, AThumbPositionSetByADescendantStandsUntilTheGridScrolls)
{
    TProbeGrid *g = NewGrid(nullptr, 300, 150);
    g->SetRowCount(100);
    TScrollInfo si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 200; // a proportional thumb: 127 positions and a large page
    si.nPage = 74;
    si.nPos = 50;
    g->SetScrollInfo(SB_VERT, si);
    auto pos = [g] {
        TScrollInfo r;
        g->GetScrollInfo(SB_VERT, r);
        return r.nPos;
    };
    EXPECT_EQ(pos(), 50);
    // Layout changes that do not scroll leave it alone.
    g->SetColWidths(2, 90);
    g->SetBounds(g->Left(), g->Top(), 310, 150);
    g->SetRowHeights(50, 30);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_EQ(pos(), 50);
    // A scroll puts the grid's own position back.
    PressKey(VK_NEXT);
    ASSERT_GT(g->TopRow(), 1);
    EXPECT_NE(pos(), 50);
    TScrollInfo r;
    g->GetScrollInfo(SB_VERT, r);
    EXPECT_EQ(r.nMax, 200); // the range the descendant set stays
}

TEST_F(GuiGrid, GoldenPlainGrid)
{
    TForm *f = nullptr;
    TProbeGrid *g = NewGrid(&f, 330, 254);
    for (int c = 0; c < 5; ++c)
        g->SetCells(c, 0, QStringLiteral("Col %1").arg(c));
    for (int r = 1; r < 10; ++r) {
        g->SetCells(0, r, QString::number(r));
        for (int c = 1; c < 5; ++c)
            g->SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }
    g->SetSelection(TGridRect(2, 2, 3, 3));
    EXPECT_FALSE(g->ScrollBarVisible(SB_VERT));
    EXPECT_TRUE(MatchesGolden(Screenshot(g), QStringLiteral("grid_plain_5x10")));
}

// The scroll bar's track is a checker of the face and highlight colours, so
// the thumb (face colour, raised edge) stands out from it.
TEST_F(GuiGrid, TheScrollBarsTrackAndThumbDiffer)
{
    TProbeGrid *g = NewGrid();
    g->SetRowCount(60);
    ASSERT_TRUE(g->ScrollBarVisible(SB_VERT));
    const QImage Shot = Screenshot(g);
    // The bars lie inside the grid's border (the insets on the left and top).
    const TRect nc = g->NonClientInsets();
    const int Bar = GetSystemMetrics(SM_CXVSCROLL);
    const int X = Shot.width() - nc.Left - Bar / 2;
    const int Arrow = nc.Top + Bar;
    // The thumb stands at the top of the track, the track runs below it to
    // the lower arrow.
    EXPECT_EQ(QColor(Shot.pixel(X, Arrow + 5)), ColorToQColor(clBtnFace));
    const int Below = g->ScrollBarVisible(SB_HORZ) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const int TrackY = Shot.height() - nc.Top - Below - Bar - 6;
    const QColor Track[] = {QColor(Shot.pixel(X, TrackY)), QColor(Shot.pixel(X + 1, TrackY))};
    EXPECT_NE(Track[0], Track[1]);
    EXPECT_TRUE(Track[0] == ColorToQColor(clBtnHighlight) || Track[1] == ColorToQColor(clBtnHighlight));
}
