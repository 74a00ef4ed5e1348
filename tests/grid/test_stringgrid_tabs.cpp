// The Tab walk through the keyboard: the end of the grid (a row appended,
// refused, or the focus handed to the next control), the walk down the
// columns, a key handler or a row-changing handler that stops the move, and
// the simulated click that opens the editor on the cell reached.

#include "editors/editor_test.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lwtest;

namespace {

class GridTabs : public EditorTest
{
protected:
    // A shown grid of 4 columns and 4 rows (one fixed of each) with
    // goEditing and goTabs, an edit box after it in the Tab order.
    TLoomStringGrid *NewGrid()
    {
        TForm *f = NewForm(420, 200);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(5, 5, 300, 150);
        g->SetColCount(4);
        g->SetRowCount(4);
        g->SetOptions(g->Options() | goEditing | goTabs);
        Other = new TEdit(f);
        Other->SetParent(f);
        Other->SetBounds(320, 5, 80, 21);
        f->Show();
        g->SetFocus();
        ProcessMessages();
        return g;
    }
    TEdit *Other = nullptr;
};

struct TabCase
{
    const char *Name;
    std::function<void(TLoomStringGrid *)> Setup;
    TPoint From;
    TShiftState Shift;
    TPoint To;
    int Rows; // RowCount after the move
};

} // namespace

TEST_F(GridTabs, MovesAtTheEndOfRowsAndOfTheGrid)
{
    int added = -1;
    const TabCase cases[] = {
        {"row appended",
         [&](TLoomStringGrid *g) {
             g->Navigation()->SetAdvanceInsert(true);
             g->OnAutoAddRow = [&](TObject *, int r) { added = r; };
         },
         {3, 3}, 0, {1, 4}, 5},
        {"append refused",
         [&](TLoomStringGrid *g) {
             g->Navigation()->SetAdvanceInsert(true);
             g->OnCanAddRow = [](TObject *, bool &can) { can = false; };
         },
         {3, 3}, 0, {1, 1}, 4},
        {"down the column", [](TLoomStringGrid *g) { g->Navigation()->TabAdvanceDirection = adTopBottom; }, {1, 1},
         0, {1, 2}, 4},
        {"down to the next column", [](TLoomStringGrid *g) { g->Navigation()->TabAdvanceDirection = adTopBottom; },
         {1, 3}, 0, {2, 1}, 4},
        {"up the column", [](TLoomStringGrid *g) { g->Navigation()->TabAdvanceDirection = adTopBottomInCol; },
         {2, 1}, ssShift, {1, 3}, 4},
        {"key handler takes the Tab",
         [](TLoomStringGrid *g) {
             g->OnKeyDown = [](TObject *, WORD &k, TShiftState) {
                 if (k == VK_TAB)
                     k = 0;
             };
         },
         {1, 1}, 0, {1, 1}, 4},
        // Nothing enterable right of (2, 1): the move to the next row asks.
        {"row change refused",
         [](TLoomStringGrid *g) {
             g->OnCanEditCell = [](TObject *, int, int c, bool &can) { can = c != 3; };
             g->OnRowChanging = [](TObject *, int, int, bool &allow) { allow = false; };
         },
         {2, 1}, 0, {2, 1}, 4},
        {"row change allowed",
         [](TLoomStringGrid *g) { g->OnCanEditCell = [](TObject *, int, int c, bool &can) { can = c != 3; }; },
         {2, 1}, 0, {1, 2}, 4},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(c.Name);
        added = -1;
        TLoomStringGrid *g = NewGrid();
        c.Setup(g);
        g->FocusCell(c.From.X, c.From.Y);
        ProcessMessages();
        PressKey(VK_TAB, c.Shift);
        EXPECT_EQ(TPoint(g->Col(), g->Row()), c.To);
        EXPECT_EQ(g->RowCount(), c.Rows);
        EXPECT_EQ(added, c.Rows == 5 ? 4 : -1) << "OnAutoAddRow names the new row";
    }
}

// With TabToNextAtEnd the last cell's Tab goes back to the first data row
// and hands the focus to the next control of the form.
TEST_F(GridTabs, TheEndOfTheGridHandsTheFocusOn)
{
    TLoomStringGrid *g = NewGrid();
    g->Navigation()->TabToNextAtEnd = true;
    g->FocusCell(3, 3);
    ProcessMessages();
    PressKey(VK_TAB);
    ProcessMessages();
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(1, 1));
    EXPECT_TRUE(Other->Focused());
}

// The cell reached is entered by a simulated click: the editor opens there,
// the click adds one OnClick to the move's own and the form's mouse
// handlers hear nothing.
TEST_F(GridTabs, TheCellReachedOpensItsEditorByASimulatedClick)
{
    TLoomStringGrid *g = NewGrid();
    int clicks = 0, downs = 0, ups = 0;
    g->OnClick = [&](TObject *) { ++clicks; };
    g->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++downs; };
    g->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int, int) { ++ups; };
    // Without the option the walk only moves.
    g->Navigation()->AdvanceAutoEdit = false;
    g->FocusCell(1, 1);
    ProcessMessages();
    clicks = 0;
    PressKey(VK_TAB);
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(2, 1));
    EXPECT_FALSE(g->NormalEdit() && g->NormalEdit()->Visible());
    const int moveClicks = clicks;

    g->Navigation()->AdvanceAutoEdit = true;
    clicks = 0;
    PressKey(VK_TAB);
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(3, 1));
    ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->Visible());
    EXPECT_EQ(clicks, moveClicks + 1);
    EXPECT_EQ(downs + ups, 0);
}
