// The balloon tool tip of a grid with Balloon enabled: it shows after the
// pointer rests on a cell (on the test clock), with the cell's text, or the
// title, text and icon of the cell's own balloon, near the pointer; it goes
// when the pointer moves to another cell, leaves the grid, presses, or when
// its time is up. The design-time quick configuration panel is painted.

#include "controls/balloontip.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/ui/commctrl.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using BalloonTipTest = StringGridOnForm;

} // namespace

TEST_F(BalloonTipTest, ShownForTheCellUnderThePointer)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->Balloon()->SetEnable(true);
    g->Balloon()->BackgroundColor = 0xE0FFFF;
    g->SetCells(1, 1, QStringLiteral("Pump\tstart"));
    g->SetCells(2, 2, QStringLiteral("plain"));
    g->AddBalloon(2, 2, QStringLiteral("Alarm"), QStringLiteral("Pressure too high"), biWarning);
    const TRect a = g->CellRect(1, 1), b = g->CellRect(2, 2);

    MouseMove(g, a.Left + 10, a.Top + 8);
    TBalloonToolTip *tip = g->BalloonWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->Showing()) << "not before the initial delay";
    EXPECT_EQ(tip->ShowTimer()->Interval(), 500);
    tip->ShowTimer()->Tick();
    ASSERT_TRUE(tip->Showing());
    EXPECT_EQ(tip->Text(), QStringLiteral("Pump start"));
    // The stem points at the pointer.
    const TPoint pointer = g->ClientToScreen(TPoint(a.Left + 10, a.Top + 8));
    EXPECT_EQ(TPoint(tip->Left() + tip->StemTip().X, tip->Top() + tip->StemTip().Y), pointer);
    // The body in the balloon colour, the text on it.
    ProcessMessages();
    const QImage img = Screenshot(tip);
    const QRgb bg = img.pixel(img.width() / 2, TBalloonToolTip::StemHeight + 3);
    EXPECT_EQ(RGB(qRed(bg), qGreen(bg), qBlue(bg)), 0xE0FFFF);
    int ink = 0;
    for (int y = TBalloonToolTip::StemHeight; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(ink, 20);

    // Moving inside the cell keeps it; another cell pops it and starts over
    // with that cell's own balloon.
    MouseMove(g, a.Left + 20, a.Top + 10);
    EXPECT_TRUE(tip->Showing());
    MouseMove(g, b.Left + 10, b.Top + 8);
    EXPECT_FALSE(tip->Showing());
    tip->ShowTimer()->Tick();
    ASSERT_TRUE(tip->Showing());
    EXPECT_EQ(tip->Title(), QStringLiteral("Alarm"));
    EXPECT_EQ(tip->Text(), QStringLiteral("Pressure too high"));
    EXPECT_EQ(tip->Icon(), TTI_WARNING);

    // Its time runs out; leaving the grid or pressing pops it too.
    tip->HideTimer()->Tick();
    EXPECT_FALSE(tip->Showing());
    MouseMove(g, a.Left + 10, a.Top + 8);
    tip->ShowTimer()->Tick();
    ASSERT_TRUE(tip->Showing());
    g->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(tip->Showing());
    MouseMove(g, b.Left + 10, b.Top + 8);
    tip->ShowTimer()->Tick();
    ASSERT_TRUE(tip->Showing());
    MouseDown(g, b.Left + 10, b.Top + 8);
    MouseUp(g, b.Left + 10, b.Top + 8);
    EXPECT_FALSE(tip->Showing());

    // Switched off, the window goes with the next move.
    g->Balloon()->SetEnable(false);
    MouseMove(g, a.Left + 10, a.Top + 8);
    EXPECT_EQ(g->BalloonWindow(), nullptr);
}

TEST_F(BalloonTipTest, DesignTimePanelIsPainted)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    auto panelPixel = [&] {
        g->Invalidate();
        ProcessMessages();
        const QImage img = Screenshot(g);
        const QRgb p = img.pixel(g->ClientWidth() - 100, g->ClientHeight() - 10);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    EXPECT_NE(panelPixel(), ColorToRGB(clInfoBk));
    g->SetDesigning(true);
    EXPECT_EQ(panelPixel(), ColorToRGB(clInfoBk));
    g->ShowDesignHelper = false;
    EXPECT_NE(panelPixel(), ColorToRGB(clInfoBk));
    g->SetDesigning(false);
}
