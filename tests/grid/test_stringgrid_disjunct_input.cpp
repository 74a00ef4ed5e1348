// Disjunct selections built with the mouse and the keyboard: clicks select
// rows and columns, a Ctrl click on a selected one takes it out, and Space
// over a range makes every cell of it a selected cell.

#include "editors/editor_test.h"
#include "grid/stringgrid.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lwtest;

namespace {

class GridDisjunct : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        TForm *f = NewForm(420, 220);
        G = new TLoomStringGrid(f);
        G->SetParent(f);
        G->SetBounds(5, 5, 400, 200);
        G->SetColCount(5);
        G->SetRowCount(6);
        f->Show();
        G->SetFocus();
        ProcessMessages();
    }
    void ClickCell(int c, int r, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const TRect rc = G->CellRect(c, r);
        Click(G, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2, Qt::LeftButton, mods);
    }
    // The rows (columns) marked in the disjunct selection.
    std::vector<int> Rows() { return Marked(G->RowCount(), [&](int r) { return G->RowSelect(r); }); }
    std::vector<int> Cols() { return Marked(G->ColCount(), [&](int c) { return G->ColSelect(c); }); }
    static std::vector<int> Marked(int count, const std::function<bool(int)> &selected)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            if (selected(i))
                v.push_back(i);
        return v;
    }
    TLoomStringGrid *G = nullptr;
};

} // namespace

TEST_F(GridDisjunct, ClicksSelectRowsAndACtrlClickTakesOneOut)
{
    G->MouseActions()->SetDisjunctRowSelect(true);
    ClickCell(2, 2);
    EXPECT_EQ(Rows(), (std::vector<int>{2}));
    ClickCell(2, 3);
    EXPECT_EQ(Rows(), (std::vector<int>{3})) << "a plain click starts a new selection";
    ClickCell(2, 1, Qt::ControlModifier);
    ClickCell(2, 5, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{1, 3, 5}));
    ClickCell(2, 3, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (std::vector<int>{1, 5})) << "a Ctrl click on a selected row";
    // The row taken out stays out when the focus leaves the grid.
    G->Parent()->SetFocus();
    ProcessMessages();
    EXPECT_EQ(Rows(), (std::vector<int>{1, 5}));
}

TEST_F(GridDisjunct, ClicksSelectColumnsAndACtrlClickTakesOneOut)
{
    G->MouseActions()->SetDisjunctColSelect(true);
    ClickCell(2, 2);
    ClickCell(4, 2, Qt::ControlModifier);
    EXPECT_EQ(Cols(), (std::vector<int>{2, 4}));
    ClickCell(2, 3, Qt::ControlModifier);
    EXPECT_EQ(Cols(), (std::vector<int>{4}));
    ClickCell(3, 3);
    EXPECT_EQ(Cols(), (std::vector<int>{3}));
}

TEST_F(GridDisjunct, SpaceOverARangeSelectsEveryCellOfIt)
{
    G->SetOptions(G->Options() | goRangeSelect);
    G->MouseActions()->SetDisjunctCellSelect(true);
    ClickCell(1, 1);
    PressKey(VK_RIGHT, ssShift);
    PressKey(VK_DOWN, ssShift);
    PressKey(VK_SPACE);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_TRUE(G->CellSelected(c, r)) << c << "," << r;
    EXPECT_FALSE(G->CellSelected(3, 1));
    // Space on a single cell selects that cell alone.
    ClickCell(3, 4);
    PressKey(VK_SPACE);
    EXPECT_TRUE(G->CellSelected(3, 4));
    EXPECT_FALSE(G->CellSelected(1, 1));
}

TEST_F(GridDisjunct, ClicksBuildADisjunctCellSelection)
{
    G->SetOptions(G->Options() | goRangeSelect);
    G->MouseActions()->SetDisjunctCellSelect(true);
    auto cells = [&] {
        std::vector<std::pair<int, int>> v;
        for (int r = 0; r < G->RowCount(); ++r)
            for (int c = 0; c < G->ColCount(); ++c)
                if (G->CellSelected(c, r))
                    v.push_back({c, r});
        return v;
    };
    using Cells = std::vector<std::pair<int, int>>;
    ClickCell(1, 1);
    EXPECT_EQ(cells(), (Cells{{1, 1}}));
    ClickCell(3, 2, Qt::ControlModifier);
    ClickCell(2, 4, Qt::ControlModifier);
    EXPECT_EQ(cells(), (Cells{{1, 1}, {3, 2}, {2, 4}}));
    ClickCell(3, 2, Qt::ControlModifier);
    EXPECT_EQ(cells(), (Cells{{1, 1}, {2, 4}})) << "a Ctrl click on a listed cell takes it out";
    // Shift selects the range from the current cell (3, 2), cell by cell.
    ClickCell(2, 3, Qt::ShiftModifier);
    EXPECT_EQ(cells(), (Cells{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
    // A plain click starts over; a plain click on a fixed cell empties the list.
    ClickCell(4, 1);
    EXPECT_EQ(cells(), (Cells{{4, 1}}));
    ClickCell(2, 0);
    EXPECT_EQ(cells(), Cells{});

    // A cell OnSelectCell refuses stays out, and the press is over all the
    // same: moving the pointer afterwards changes nothing.
    ClickCell(4, 1);
    G->OnSelectCell = [](TObject *, int ACol, int, bool &CanSelect) { CanSelect = ACol != 2; };
    ClickCell(2, 3, Qt::ControlModifier);
    EXPECT_EQ(cells(), (Cells{{4, 1}}));
    const TGridRect before = G->Selection();
    const TRect far = G->CellRect(4, 5);
    MouseMove(G, far.Left + 5, far.Top + 5);
    EXPECT_EQ(G->Selection(), before);
    EXPECT_EQ(G->GridState(), gsNormal);
}
