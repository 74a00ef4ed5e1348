// Panning with the wheel button, through the mouse and keys of the headless
// kit and the test clock: the steps towards the pointer in each panning mode,
// the direction cursors, the origin mark on the screen, and what ends it.

#include "grid/stringgrid_test.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"
#include "platform/qt/native_widget.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace lwtest;

namespace {

class WheelPanTest : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        SetManualTimerClock(true);
    }
    void TearDown() override
    {
        SetManualTimerClock(false);
        StringGridOnForm::TearDown();
    }
    TLoomStringGrid *Grid()
    {
        TLoomStringGrid *g = NewGrid(8, 40);
        g->SetBorderStyle(bsNone);
        ProcessMessages();
        return g;
    }
    // The grid's cursor is the registered panning cursor Id.
    static bool ShowsCursor(TLoomStringGrid *g, TCursor Id)
    {
        const QCursor shown = lw::NativeWidget(g)->cursor();
        return shown.shape() == Qt::BitmapCursor &&
               shown.pixmap().toImage() == CursorToQCursor(Id).pixmap().toImage();
    }
};

TColor PanPx(const QImage &img, const TPoint &p)
{
    const QRgb c = img.pixel(p.X, p.Y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

} // namespace

TEST_F(WheelPanTest, ThePointerAwayFromTheOriginStepsTheGridEveryTenMilliseconds)
{
    struct Case
    {
        TIntelliPan Pan;
        TWheelAction Action;
        int DX, DY;       // the pointer from the origin
        int Ms;           // the time it rests there
        int Col, Row;     // the current cell after it
        int Left, Top;    // the top-left cell after it
        TCursor Cursor;
    };
    // Every grid starts at cell (3, 20) with the top-left cell (1, 15).
    const Case cases[] = {
        {ipVertical, waMoveSelection, 40, 30, 50, 3, 25, 1, 17, 8001}, // horizontal offset ignored
        {ipVertical, waScroll, 0, 30, 50, 3, 20, 1, 20, 8001},
        {ipVertical, waScroll, 0, -30, 30, 3, 20, 1, 12, 8004},
        {ipBoth, waMoveSelection, 30, -30, 10, 4, 19, 1, 15, 8005},
        {ipBoth, waMoveSelection, -30, 30, 50, 1, 25, 1, 17, 8008}, // not left of the fixed column
        {ipHorizontal, waMoveSelection, -30, 30, 20, 1, 20, 1, 15, 8002},
        {ipBoth, waMoveSelection, 5, -5, 50, 3, 20, 1, 15, 8000}, // inside the dead zone
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << int(k.Pan) << " action " << int(k.Action) << " by " << k.DX
                                        << "," << k.DY);
        TLoomStringGrid *g = Grid();
        g->IntelliPan = k.Pan;
        g->MouseActions()->SetWheelAction(k.Action);
        g->SetTopRow(15);
        g->FocusCell(3, 20);
        const TRect cell = g->CellRect(4, 18);
        const TPoint origin(cell.Left + 5, cell.Top + 5);
        MouseDown(g, origin.X, origin.Y, Qt::MiddleButton);
        MouseUp(g, origin.X, origin.Y, Qt::MiddleButton);
        ASSERT_TRUE(g->WheelPanning());
        EXPECT_TRUE(ShowsCursor(g, 8000));
        MouseMove(g, origin.X + k.DX, origin.Y + k.DY);
        AdvanceTimerClock(k.Ms);
        EXPECT_EQ(g->Col(), k.Col);
        EXPECT_EQ(g->Row(), k.Row);
        EXPECT_EQ(g->LeftCol(), k.Left);
        EXPECT_EQ(g->TopRow(), k.Top);
        EXPECT_EQ(g->WheelPanCursor(), k.Cursor);
        EXPECT_TRUE(ShowsCursor(g, k.Cursor));
        EXPECT_EQ(GetCaptureControl(), g) << "the grid hears the pointer wherever it goes";
        PressKey(VK_ESCAPE);
    }
}

TEST_F(WheelPanTest, TheOriginMarkShowsWhilePanningAndAnyButtonOrKeyEndsIt)
{
    TLoomStringGrid *g = Grid();
    g->SetShowHint(true);
    const TRect cell = g->CellRect(3, 4);
    const TPoint origin(cell.Left + 2, cell.Top + 2);
    const TPoint dot(origin.X + 13, origin.Y + 13); // the mark's centre
    ASSERT_EQ(PanPx(Screenshot(g), dot), clWhite);

    enum Ender { Middle, Left, Right, Key };
    for (Ender e : {Middle, Left, Right, Key}) {
        SCOPED_TRACE(int(e));
        MouseDown(g, origin.X, origin.Y, Qt::MiddleButton);
        MouseUp(g, origin.X, origin.Y, Qt::MiddleButton);
        ASSERT_TRUE(g->WheelPanning());
        EXPECT_EQ(g->WheelPanPos(), origin);
        EXPECT_FALSE(g->ShowHint()) << "no hints while panning";
        const QImage shown = Screenshot(g);
        EXPECT_LT(qGray(shown.pixel(dot.X, dot.Y)), 80) << "the mark's dot";
        EXPECT_EQ(PanPx(shown, TPoint(origin.X + 1, origin.Y + 1)), clWhite) << "its background shows white";
        const TPoint far(origin.X + 200, origin.Y + 100);
        switch (e) {
        case Middle: MouseDown(g, far.X, far.Y, Qt::MiddleButton); break;
        case Left: MouseDown(g, far.X, far.Y, Qt::LeftButton); break;
        case Right: MouseDown(g, far.X, far.Y, Qt::RightButton); break;
        case Key: PressKey(VK_ESCAPE); break;
        }
        if (e != Key)
            MouseUp(g, far.X, far.Y, e == Middle ? Qt::MiddleButton : e == Left ? Qt::LeftButton : Qt::RightButton);
        EXPECT_FALSE(g->WheelPanning());
        EXPECT_FALSE(ShowsCursor(g, 8000));
        EXPECT_TRUE(g->ShowHint());
        EXPECT_EQ(GetCaptureControl(), nullptr);
        EXPECT_EQ(PanPx(Screenshot(g), dot), clWhite) << "the mark is gone";
        const int row = g->Row();
        AdvanceTimerClock(100);
        EXPECT_EQ(g->Row(), row) << "no steps after the end";
    }
}

TEST_F(WheelPanTest, WithPanningOffTheWheelButtonDoesNotPan)
{
    TLoomStringGrid *g = Grid();
    g->IntelliPan = ipNone;
    MouseDown(g, 50, 50, Qt::MiddleButton);
    EXPECT_FALSE(g->WheelPanning());
    MouseMove(g, 50, 200);
    AdvanceTimerClock(100);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TopRow(), 1);
}
