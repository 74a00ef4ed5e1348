// The mouse wheel over a focused grid: a notch moves the current row or
// scrolls the rows by the wheel step, within the data rows; Ctrl zooms.

#include "grid/stringgrid_test.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

class GridWheel : public StringGridOnForm
{
protected:
    // 40 rows, one fixed row and one footer row, focused on data row 5.
    TLoomStringGrid *Grid()
    {
        TLoomStringGrid *g = NewGrid(4, 40, 300, 200);
        g->SetFixedFooters(1);
        g->SetFocus();
        g->SetRow(5);
        g->SetCol(1);
        ProcessMessages();
        return g;
    }
    static void Notch(TLoomStringGrid *g, int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i)
            Wheel(g, notches > 0 ? -120 : 120, 30, 30); // positive: towards the user
    }
};

} // namespace

TEST_F(GridWheel, ANotchMovesOrScrollsByTheWheelStepWithinTheDataRows)
{
    struct Case
    {
        const char *Name;
        TWheelAction Action;
        int Increment;
        int StartRow, Notches;
        int Row;      // expected current row, -1: unchanged
        int TopDelta; // expected change of TopRow, -99: not checked
    };
    const Case cases[] = {
        {"move by the lines per notch", waMoveSelection, 0, 5, 1, -2, -99},
        {"move back by the lines per notch", waMoveSelection, 0, 12, -1, -3, -99},
        {"move by the wheel increment", waMoveSelection, 2, 5, 2, 9, -99},
        {"never past the last data row", waMoveSelection, 4, 36, 1, 38, -99},
        {"never above the first data row", waMoveSelection, 4, 2, -1, 1, -99},
        {"scroll without moving", waScroll, 2, 5, 2, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TLoomStringGrid *g = Grid();
        g->MouseActions()->SetWheelAction(c.Action);
        g->MouseActions()->WheelIncrement = c.Increment;
        g->SetRow(c.StartRow);
        const int top = g->TopRow();
        Notch(g, c.Notches);
        const int step = c.Increment > 0 ? c.Increment : g->WheelScrollLines();
        const int expected = c.Row == -2 ? c.StartRow + step : c.Row == -3 ? c.StartRow - step : c.Row;
        EXPECT_EQ(g->Row(), expected);
        if (c.TopDelta != -99)
            EXPECT_EQ(g->TopRow() - top, c.TopDelta);
    }
}

TEST_F(GridWheel, TheEventsAndTheSwitches)
{
    TLoomStringGrid *g = Grid();
    QStringList events;
    g->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &) { events << "down"; };
    g->OnMouseWheelUp = [&](TObject *, TShiftState, TPoint, bool &) { events << "up"; };
    // With the default step the grid handles the notch quietly.
    Notch(g, 1);
    EXPECT_TRUE(events.isEmpty());
    // With an increment of its own each notch is reported after the move.
    g->MouseActions()->WheelIncrement = 1;
    Notch(g, 1);
    Notch(g, -1);
    EXPECT_EQ(events, (QStringList{"down", "up"}));

    // The wheel switched off moves nothing.
    const int row = g->Row(), top = g->TopRow();
    g->EnableWheel = false;
    Notch(g, 2);
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(g->TopRow(), top);

    // Ctrl and the wheel zoom the fonts and do not move.
    g->EnableWheel = true;
    KeyDown(VK_CONTROL);
    Notch(g, -1);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(g->ZoomFactor, -g->WheelScrollLines()) << "a notch away from the user zooms out";
}

TEST_F(GridWheel, ASynchronisedGridFollowsTheRow)
{
    TLoomStringGrid *other = NewGrid(4, 40, 300, 200);
    TLoomStringGrid *g = Grid();
    g->SyncGrid()->SetGrid(other);
    g->SyncGrid()->SelectionRow = true;
    Notch(g, 1);
    EXPECT_EQ(g->Row(), 5 + g->WheelScrollLines());
    EXPECT_EQ(other->Row(), g->Row());
    g->SyncGrid()->SetGrid(nullptr);
}
