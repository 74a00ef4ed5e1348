// Scroll bars and column sizing of the string grid: the stretch column, all
// columns scaled with the one the mouse sized, the scroll hints while the
// thumb is dragged, synchronous scrolling, scrolling while something is
// dragged over the grid (on the test clock), the bar styles and the
// proportional thumb.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using ScrollTest = StringGridOnForm;

} // namespace

TEST_F(ScrollTest, TheStretchColumnFillsTheClientWidth)
{
    TLoomStringGrid *g = NewGrid(3, 5);
    ASSERT_EQ(g->ClientWidth(), 396);
    g->ColumnSize()->StretchColumn = -1;
    g->ColumnSize()->SetStretch(true);
    EXPECT_EQ(g->ColWidths(2), 396 - 128 - 1);
    // Another column's change stretches it again.
    g->SetColWidths(0, 100);
    EXPECT_EQ(g->ColWidths(2), 396 - 164 - 1);
    // Wider than the client: the stretch column goes back to the default.
    g->SetColWidths(1, 400);
    EXPECT_EQ(g->ColWidths(2), g->DefaultColWidth());
    EXPECT_EQ(g->ColWidths(1), 400);

    // One column takes the client width whole.
    TLoomStringGrid *one = NewGrid(1, 5);
    one->SetFixedCols(0);
    one->ColumnSize()->SetStretch(true);
    EXPECT_EQ(one->ColWidths(0), one->ClientWidth());
}

TEST_F(ScrollTest, AStretchColumnOutsideTheGridIsAnError)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->ColumnSize()->SetStretch(true);
    try {
        g->StretchColumn(5);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "Stretch column index out of range");
    }
    // A ColumnSize naming such a column stretches nothing and raises nothing.
    g->ColumnSize()->StretchColumn = 7;
    const int last = g->ColWidths(4);
    EXPECT_NO_THROW(g->SetColWidths(1, 80));
    EXPECT_EQ(g->ColWidths(4), last);
}

TEST_F(ScrollTest, SizingOneColumnScalesTheOthersWithAllColumnSize)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->MouseActions()->AllColumnSize = true;
    std::vector<int> ended;
    g->OnEndColumnSize = [&](TObject *, int c) { ended.push_back(c); };
    // What the mouse handler records when the user starts sizing column 2.
    g->SetSizingCol(2);
    g->Colclickedsize = 64;
    g->ColSized = true;
    g->SetColWidths(2, 128);
    EXPECT_EQ(g->ColWidths(0), 64) << "fixed columns keep their width";
    EXPECT_EQ(g->ColWidths(1), 128);
    EXPECT_EQ(g->ColWidths(3), 128);
    EXPECT_EQ(g->ColWidths(4), 128);
    EXPECT_EQ(ended, std::vector<int>{2});
    EXPECT_EQ(g->SizingCol(), -1);

    // Halves round to even; OnUpdateColumnSize may change the sized width,
    // and the sizing state then stays until the next sizing.
    g->SetColWidths(1, 5);
    g->SetColWidths(3, 7);
    g->OnUpdateColumnSize = [](TObject *, int, int &w) { w = 100; };
    g->SetSizingCol(4);
    g->Colclickedsize = 128;
    g->ColSized = true;
    g->SetColWidths(4, 64);
    EXPECT_EQ(g->ColWidths(1), 2); // 2.5
    EXPECT_EQ(g->ColWidths(3), 4); // 3.5
    EXPECT_EQ(g->ColWidths(4), 100);
    EXPECT_EQ(g->SizingCol(), 4);
    EXPECT_FALSE(g->ColSized);
}

// The same by mouse: a drag of a header border sizes that column, and the
// other data columns follow it in proportion.
TEST_F(ScrollTest, DraggingAHeaderBorderScalesEveryColumn)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->SetOptions(g->Options() | goColSizing);
    g->MouseActions()->AllColumnSize = true;
    for (int c = 0; c < 5; ++c)
        g->SetColWidths(c, 40);
    std::vector<int> ended;
    g->OnEndColumnSize = [&](TObject *, int c) { ended.push_back(c); };
    const TRect h = g->CellRect(2, 0);
    const int border = h.Right;
    MouseDown(g, border - 1, h.Top + 8);
    ASSERT_EQ(g->GridState(), gsColSizing);
    MouseMove(g, border + 10, h.Top + 8, Qt::LeftButton);
    MouseMove(g, border + 19, h.Top + 8, Qt::LeftButton);
    MouseUp(g, border + 19, h.Top + 8);
    EXPECT_EQ(g->ColWidths(2), 60);
    EXPECT_EQ(g->ColWidths(1), 60);
    EXPECT_EQ(g->ColWidths(3), 60);
    EXPECT_EQ(g->ColWidths(4), 60);
    EXPECT_EQ(g->ColWidths(0), 40) << "the fixed column keeps its width";
    EXPECT_EQ(ended, std::vector<int>{2});

    // Without AllColumnSize only the dragged column changes, and a later
    // width set by the program scales nothing.
    g->MouseActions()->AllColumnSize = false;
    const TRect h3 = g->CellRect(3, 0);
    MouseDown(g, h3.Right - 1, h3.Top + 8);
    MouseMove(g, h3.Right - 20, h3.Top + 8, Qt::LeftButton);
    MouseUp(g, h3.Right - 20, h3.Top + 8);
    EXPECT_EQ(g->ColWidths(3), 41);
    EXPECT_EQ(g->ColWidths(4), 60);
    g->MouseActions()->AllColumnSize = true;
    g->SetColWidths(1, 30);
    EXPECT_EQ(g->ColWidths(4), 60);
}

TEST_F(ScrollTest, DraggingTheThumbShowsTheRowHintAndScrollsInStep)
{
    TLoomStringGrid *g = NewGrid(5, 60);
    g->ScrollHints = shVertical;
    g->ScrollSynch = true;
    QStringList hints;
    g->OnScrollHint = [&](TObject *, int, QString &h) { hints << h; };
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int x = g->ClientWidth() + cx / 2;
    MouseDown(g, x, cx + 3);
    MouseMove(g, x, cx + 80, Qt::LeftButton);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_TRUE(g->ScrollHintShowing());
    const QString hint = hints.last();
    ASSERT_TRUE(hint.startsWith("Row : ")) << hint.toStdString();
    const int shown = hint.mid(6).toInt();
    EXPECT_GT(shown, 1);
    EXPECT_EQ(g->TopRow(), shown) << "the grid follows the thumb while it is dragged";
    EXPECT_EQ(g->ScrollHintWindow()->Caption(), hint);
    MouseUp(g, x, cx + 80);
    EXPECT_FALSE(g->ScrollHintShowing());
    EXPECT_FALSE(g->ScrollHintWindow()->Visible());

    // The handler may change the text; horizontal hints stay off.
    g->OnScrollHint = [](TObject *, int ARow, QString &h) { h = QStringLiteral("Item %1").arg(ARow); };
    g->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 127), 0);
    EXPECT_EQ(g->ScrollHintWindow()->Caption(), QStringLiteral("Item %1").arg(60 - g->VisibleRowCount()));
    g->Perform(WM_VSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
    g->SetColCount(30);
    g->Perform(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 64), 0);
    EXPECT_FALSE(g->ScrollHintShowing());
    g->ScrollHints = shBoth;
    g->OnScrollHint = nullptr;
    g->Perform(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(g->ScrollHintWindow()->Caption(), "Col : 1");
    g->Perform(WM_HSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
}

TEST_F(ScrollTest, DragScrollingFollowsTheDelaysOfTheTestClock)
{
    TLoomStringGrid *g = NewGrid(5, 30);
    SetManualTimerClock(true);
    g->SetTopRow(4);
    TDragScrollOptions *o = g->DragScrollOptions();
    o->Active = true;
    o->Margins.TopMargin = 10;
    bool accept = false;
    g->DragOver(nullptr, 200, 5, dsDragEnter, accept);
    ASSERT_NE(g->DragScrollTimer(), nullptr);
    EXPECT_EQ(g->DragScrollDirection(), unsigned(dsdUp));
    AdvanceTimerClock(999);
    EXPECT_EQ(g->TopRow(), 4) << "nothing before the initial delay";
    AdvanceTimerClock(1);
    EXPECT_EQ(g->TopRow(), 3);
    AdvanceTimerClock(250);
    EXPECT_EQ(g->TopRow(), 2) << "then one row per repeat delay";
    // A further movement inside the margin starts the initial delay again.
    g->DragOver(nullptr, 210, 6, dsDragMove, accept);
    AdvanceTimerClock(250);
    EXPECT_EQ(g->TopRow(), 2);
    AdvanceTimerClock(750);
    EXPECT_EQ(g->TopRow(), 1);
    AdvanceTimerClock(2000);
    EXPECT_EQ(g->TopRow(), 1) << "never above the first data row";
    // Out of the margins the timer goes.
    g->DragOver(nullptr, 200, 120, dsDragMove, accept);
    EXPECT_EQ(g->DragScrollTimer(), nullptr);
    // OnDragScroll may turn or refuse the scroll.
    g->OnDragScroll = [](TObject *, int, int, TDragScrollDirections &d, bool &) { d = dsdDown; };
    g->DragOver(nullptr, 200, 5, dsDragMove, accept);
    AdvanceTimerClock(1000);
    EXPECT_EQ(g->TopRow(), 2);
    g->DragOver(nullptr, 200, 5, dsDragLeave, accept);
    EXPECT_EQ(g->DragScrollTimer(), nullptr);
    SetManualTimerClock(false);
}

TEST_F(ScrollTest, ScrollTypesAndBarsThatStayVisible)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    // No flat bars on this platform: ssFlat keeps the window's own bars.
    g->SetScrollType(ssFlat);
    EXPECT_FALSE(g->IsFlatScrollBars());
    EXPECT_EQ(g->ScrollBars(), ssBoth);
    g->SetScrollType(ssMetro);
    ASSERT_NE(g->VertScrollControl(), nullptr);
    EXPECT_EQ(g->VertScrollControl()->Width(), 6);
    EXPECT_EQ(g->HorzScrollControl()->Height(), 6);
    EXPECT_EQ(g->ScrollBars(), ssNone);
    g->SetScrollType(ssNormal);
    EXPECT_EQ(g->VertScrollControl(), nullptr);
    EXPECT_EQ(g->ScrollBars(), ssBoth);

    ASSERT_FALSE(g->ScrollBarVisible(SB_VERT)) << "five rows fit";
    g->SetScrollBarAlways(saVert);
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT));
    EXPECT_FALSE(g->ScrollBarVisible(SB_HORZ));
    g->SetScrollBarAlways(saNone);
    EXPECT_FALSE(g->ScrollBarVisible(SB_VERT));
    g->SetRowCount(40);
    EXPECT_TRUE(g->ScrollBarVisible(SB_VERT)) << "the bar follows its content again";
}

TEST_F(ScrollTest, TheProportionalThumbShowsTheVisibleShare)
{
    TLoomStringGrid *g = NewGrid(5, 40);
    g->SetScrollProportional(true);
    TScrollInfo si;
    si.fMask = SIF_ALL;
    g->GetScrollInfo(SB_VERT, si);
    EXPECT_EQ(si.nMax - int(si.nPage), 126) << "the thumb moves over 127 positions";
    // 18 lines of 23 pixels out of 39 data rows shown, less the header.
    const double share = double(g->Height() - 24) / (1 + 39 * 23);
    EXPECT_NEAR(double(si.nPage) / (si.nMax + 1), share, 0.01);
}

TEST_F(ScrollTest, SizingBordersAndTheDialogCode)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->SetOptions(g->Options() | goColSizing);
    const TRect header = g->CellRect(2, 0);
    EXPECT_TRUE(g->IsSizingBorder(header.Right - 2, header.Top + 5));
    EXPECT_FALSE(g->IsSizingBorder(header.Left + 20, header.Top + 5));
    const TRect below = g->CellRect(2, 3);
    EXPECT_FALSE(g->IsSizingBorder(below.Right - 2, below.Top + 5)) << "only the header row and the one after it";
    EXPECT_FALSE(g->IsSizingBorder(-5, -5));

    // A grid that does not edit still takes typed characters.
    EXPECT_TRUE(g->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
}
