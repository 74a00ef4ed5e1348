// The left press through real mouse input: the resize handle that keeps the
// selection and its current cell, the header node that expands or collapses
// every node, and the scroll limits of a press on a partly shown row or
// column.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lwtest;

namespace {

class StringGridPress : public StringGridLettered
{
protected:
    TPoint Current() const { return TPoint(G->Col(), G->Row()); }
};

// The press on the resize handle leaves the selection and the current cell
// as they were, whichever corner the current cell is; the drag then pulls
// the bottom-right corner from the top-left one.
TEST_F(StringGridPress, TheResizeHandleKeepsTheSelectionAndItsCurrentCell)
{
    G->SetSelectionRectangle(true);
    G->SetSelectionResizer(true);
    struct Case
    {
        const char *name;
        bool rowSelect;
        TPoint start; // the cell clicked first
        int shiftUps, shiftDowns;
        TGridRect selection;
        int dragToRow;
        TGridRect grown;
    };
    const Case cases[] = {
        // Selected downwards: the current cell is the top-left one.
        {"down", false, {2, 2}, 0, 2, TGridRect(2, 2, 2, 4), 5, TGridRect(2, 2, 2, 5)},
        // Selected upwards: the current cell is the bottom one.
        {"up", false, {3, 4}, 2, 0, TGridRect(3, 2, 3, 4), 5, TGridRect(3, 2, 3, 5)},
        // Whole rows: the current column is where the user clicked.
        {"rows", true, {3, 2}, 0, 1, TGridRect(1, 2, 4, 3), 5, TGridRect(1, 2, 4, 5)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        G->SetOptions(k.rowSelect ? G->Options() | goRowSelect : G->Options() & ~TGridOptions(goRowSelect));
        ClickAt(Mid(k.start.X, k.start.Y));
        for (int i = 0; i < k.shiftUps; ++i)
            PressKey(VK_UP, ssShift);
        for (int i = 0; i < k.shiftDowns; ++i)
            PressKey(VK_DOWN, ssShift);
        ASSERT_EQ(G->Selection(), k.selection);
        ASSERT_EQ(Current(), k.start);

        const TRect cr = G->CellRect(k.selection.Right, k.selection.Bottom);
        const TPoint handle(cr.Right - 2, cr.Bottom - 2);
        MouseMove(G, handle.X, handle.Y);
        MouseMove(G, handle.X, handle.Y);
        MouseDown(G, handle.X, handle.Y);
        ASSERT_TRUE(G->MouseResize());
        EXPECT_EQ(G->Selection(), k.selection);
        EXPECT_EQ(Current(), k.start);
        // A jitter on the handle's cell changes nothing.
        MouseMove(G, handle.X - 1, handle.Y - 1, Qt::LeftButton);
        EXPECT_EQ(G->Selection(), k.selection);
        EXPECT_EQ(Current(), k.start);

        const TPoint to = Mid(k.selection.Right, k.dragToRow);
        MouseMove(G, to.X, to.Y, Qt::LeftButton);
        EXPECT_EQ(G->Selection(), k.grown);
        // Back on the handle's cell: the selection the press found.
        MouseMove(G, handle.X, handle.Y, Qt::LeftButton);
        EXPECT_EQ(G->Selection(), k.selection);
        EXPECT_EQ(Current(), k.start);
        MouseUp(G, handle.X, handle.Y);
        EXPECT_FALSE(G->MouseResize());
        EXPECT_EQ(G->Selection(), k.selection);
        EXPECT_EQ(Current(), k.start);
    }
}

// A header node in the fixed rows expands or collapses every node with
// MouseActions.NodeAllExpandContract and shows its own state; without the
// option its glyph does nothing.
TEST_F(StringGridPress, TheHeaderNodeExpandsAndCollapsesEveryNode)
{
    G->SetRowCount(9);
    G->AddNode(0, 1);
    G->AddNode(1, 3);
    G->AddNode(5, 3);
    ProcessMessages();
    const TPoint glyph(10, Mid(0, 0).Y);

    ClickAt(glyph);
    EXPECT_EQ(G->RowCount(), 9) << "without the option the header's glyph is no button";
    EXPECT_FALSE(G->GetNodeState(0));

    G->MouseActions()->NodeAllExpandContract = true;
    ClickAt(glyph);
    EXPECT_EQ(G->RowCount(), 5) << "both nodes collapsed";
    EXPECT_TRUE(G->GetNodeState(0));
    EXPECT_TRUE(G->GetNodeState(1));
    EXPECT_TRUE(G->GetNodeState(3));
    ClickAt(glyph);
    EXPECT_EQ(G->RowCount(), 9);
    EXPECT_FALSE(G->GetNodeState(0));
    EXPECT_FALSE(G->GetNodeState(1));
    // Beside the glyph the header is an ordinary fixed cell.
    ClickAt(TPoint(G->CellRect(0, 0).Right - 3, glyph.Y));
    EXPECT_EQ(G->RowCount(), 9);
}

// A press on the row below the last whole row scrolls it into view; the
// rows that moved under the pointer widen the selection on the release
// unless NoAutoRangeScroll ends the selecting; NoScrollOnPartialRow keeps
// the view. In row-select mode KeepHorizScroll keeps the columns.
TEST_F(StringGridPress, APressOnAPartlyShownRowOrColumnScrollsWithinTheMouseActions)
{
    G->SetRowCount(20);
    G->SetColCount(12);
    G->SetDefaultRowHeight(24);
    G->SetHeight(G->Height() - G->ClientHeight() + 24 * 5 + 12);
    ProcessMessages();
    const int partRow = G->TopRow() + G->VisibleRowCount();
    ASSERT_LT(partRow, G->RowCount());

    struct Case
    {
        const char *name;
        bool noAutoRange, noScroll;
        int topRow;
        int selectedRows;
    };
    const Case cases[] = {
        {"standard", false, false, 3, 2},
        {"NoAutoRangeScroll", true, false, 2, 1},
        {"NoScrollOnPartialRow", false, true, 1, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        G->SetTopRow(1);
        ClickAt(Mid(1, 1));
        G->MouseActions()->NoAutoRangeScroll = k.noAutoRange;
        G->MouseActions()->NoScrollOnPartialRow = k.noScroll;
        const TRect cr = G->CellRect(1, partRow);
        ClickAt(TPoint(cr.Left + 5, G->ClientHeight() - 3));
        EXPECT_EQ(G->TopRow(), k.topRow);
        EXPECT_EQ(G->Row(), partRow);
        EXPECT_EQ(G->Selection().Bottom - G->Selection().Top + 1, k.selectedRows);
    }
    G->MouseActions()->NoAutoRangeScroll = false;
    G->MouseActions()->NoScrollOnPartialRow = false;

    // Whole rows: a press on the partly shown column keeps the columns where
    // they were with KeepHorizScroll.
    G->SetOptions(G->Options() | goRowSelect);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        G->SetLeftCol(1);
        G->SetTopRow(1);
        G->Navigation()->KeepHorizScroll = keep;
        const int partCol = G->LeftCol() + G->VisibleColCount();
        const TRect cr = G->CellRect(partCol, 2);
        ASSERT_GT(cr.Right, G->ClientWidth());
        ASSERT_LT(cr.Left, G->ClientWidth() - 3);
        ClickAt(TPoint(G->ClientWidth() - 3, cr.Top + 5));
        EXPECT_EQ(G->Row(), 2);
        EXPECT_EQ(G->LeftCol() == 1, keep);
    }
}

// While the selection is hidden a press on a cell moves nothing.
TEST_F(StringGridPress, APressLeavesAHiddenSelectionWhereItIs)
{
    ClickAt(Mid(2, 2));
    G->HideSelection();
    ClickAt(Mid(3, 4));
    EXPECT_EQ(Current(), TPoint(2, 2));
    G->UnHideSelection();
    ClickAt(Mid(3, 4));
    EXPECT_EQ(Current(), TPoint(3, 4));
}

// A click on a radio button's glyph switches it on and reports it as
// OnRadioButtonClick, then as OnCheckBoxClick with its state, as a check box
// reports its click.
TEST_F(StringGridPress, ARadioButtonClickIsReportedAsACheckBoxClickToo)
{
    G->SetOptions(G->Options() | goEditing);
    G->AddRadioButton(2, 3);
    G->AddRadioButton(2, 4, true);
    std::vector<std::string> events;
    G->OnRadioButtonClick = [&](TObject *, int c, int r) {
        events.push_back("radio " + std::to_string(c) + "," + std::to_string(r));
    };
    G->OnCheckBoxClick = [&](TObject *, int c, int r, bool s) {
        events.push_back("check " + std::to_string(c) + "," + std::to_string(r) + (s ? " on" : " off"));
    };
    ClickAt(Mid(2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"radio 2,3", "check 2,3 on"}));
    EXPECT_EQ(Current(), TPoint(2, 3));
}

// An expand cell's button toggles its row between the expanded height and
// the height the row had when the cell was added, after OnExpandClick.
TEST_F(StringGridPress, AnExpandButtonSetsTheRowHeight)
{
    G->SetOptions(G->Options() | goEditing);
    G->SetRowHeights(3, 22);
    G->AddExpand(2, 3, 60);
    std::vector<std::string> events;
    G->OnExpandClick = [&](TObject *, int c, int r, bool expanded) {
        events.push_back(std::to_string(c) + "," + std::to_string(r) + (expanded ? " open" : " shut") + " at " +
                         std::to_string(G->RowHeights(3)));
    };
    auto press = [&] {
        const TRect b = G->ExpandButtonRect(2, 3);
        ClickAt(TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        ProcessMessages();
    };
    press();
    EXPECT_EQ(G->RowHeights(3), 60);
    press();
    EXPECT_EQ(G->RowHeights(3), 22);
    EXPECT_EQ(events, (std::vector<std::string>{"2,3 open at 22", "2,3 shut at 60"}));
    EXPECT_EQ(G->RowHeights(2), G->DefaultRowHeight());
}

// A cell that OnIsFixedCell makes fixed reports its press as OnClickCell,
// except in the last row while the floating footer takes that row.
TEST_F(StringGridPress, ACellMadeFixedReportsItsClickUnlessTheFooterTakesIt)
{
    G->OnIsFixedCell = [](TObject *, int r, int c, bool &fixed) { fixed = c == 2 && r >= 4; };
    std::vector<TPoint> clicks;
    G->OnClickCell = [&](TObject *, int r, int c) { clicks.push_back(TPoint(c, r)); };
    const int last = G->RowCount() - 1;
    for (TFooterStyle style : {fsColumnPreview, fsFixedLastRow}) {
        SCOPED_TRACE(int(style));
        G->FloatingFooter()->SetFooterStyle(style);
        G->FloatingFooter()->SetVisible(true);
        ProcessMessages();
        clicks.clear();
        ClickAt(Mid(2, 4));
        ClickAt(Mid(2, last));
        std::vector<TPoint> expected{TPoint(2, 4)};
        if (style != fsFixedLastRow)
            expected.push_back(TPoint(2, last));
        EXPECT_EQ(clicks, expected);
    }
}

} // namespace
