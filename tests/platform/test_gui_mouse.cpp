// Mouse input: windowless controls hit-tested by their parent, capture,
// enter/leave, double clicks and the wheel.

#include "gui_test_controls.h"
#include "platform/qt/native_widget.h"

#include <QWidget>

using namespace lwtest;

class GuiMouse : public GuiTest
{
};

TEST_F(GuiMouse, TheParentRoutesClicksToWindowlessControls)
{
    TForm *f = NewForm();
    auto *label = new TTestLabel(f);
    label->SetParent(f);
    label->SetBounds(20, 30, 80, 16);
    int x = -1, y = -1, clicks = 0, formClicks = 0;
    label->OnMouseDown = [&](TObject *, TMouseButton b, TShiftState s, int px, int py) {
        EXPECT_EQ(b, mbLeft);
        EXPECT_TRUE(s & ssLeft);
        x = px;
        y = py;
    };
    label->OnClick = [&](TObject *) { ++clicks; };
    f->OnClick = [&](TObject *) { ++formClicks; };
    f->Show();
    Click(label, 5, 3);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(formClicks, 0);

    // A disabled windowless control lets the click through to its parent.
    label->SetEnabled(false);
    Click(label, 5, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(formClicks, 1);
}

TEST_F(GuiMouse, CaptureKeepsTheMouseAndAReleaseOutsideIsNoClick)
{
    TForm *f = NewForm();
    MessageLog la;
    auto *a = new TLogBox(f, &la);
    a->SetParent(f);
    auto *b = new TLogBox(f);
    b->SetParent(f);
    b->SetLeft(150);
    int clicks = 0;
    a->OnClick = [&](TObject *) { ++clicks; };
    f->Show();
    MouseDown(a, 10, 10);
    EXPECT_TRUE(a->MouseCapture());
    EXPECT_EQ(GetCapture(), a->Handle());
    MouseMove(b, 5, 5, Qt::LeftButton);
    ASSERT_NE(la.Last(WM_MOUSEMOVE), nullptr);
    // b's point in a's coordinates: 150 + 5 - 0.
    EXPECT_EQ(GetXLParam(la.Last(WM_MOUSEMOVE)->LParam), 155);
    MouseUp(b, 5, 5);
    ASSERT_NE(la.Last(WM_LBUTTONUP), nullptr);
    EXPECT_FALSE(a->MouseCapture());
    EXPECT_EQ(clicks, 0);

    Click(a);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiMouse, EnterAndLeaveFollowTheMouse)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    auto *g = new TTestFrame(f);
    g->SetParent(f);
    g->SetBounds(150, 10, 50, 50);
    QStringList order;
    a->OnMouseEnter = [&](TObject *) { order << QStringLiteral("a enter"); };
    a->OnMouseLeave = [&](TObject *) { order << QStringLiteral("a leave"); };
    g->OnMouseEnter = [&](TObject *) { order << QStringLiteral("g enter"); };
    g->OnMouseLeave = [&](TObject *) { order << QStringLiteral("g leave"); };
    f->Show();
    MouseMove(a);
    MouseMove(a, 3, 3);
    MouseMove(g);
    MouseMove(f, 5, 190);
    EXPECT_EQ(order, QStringList({"a enter", "a leave", "g enter", "g leave"}));
}

TEST_F(GuiMouse, DoubleClicksNeedTheControlStyle)
{
    TForm *f = NewForm();
    MessageLog log;
    auto *a = new TLogBox(f, &log);
    a->SetParent(f);
    int dbl = 0;
    a->OnDblClick = [&](TObject *) { ++dbl; };
    f->Show();
    DoubleClick(a);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(log.Count(WM_LBUTTONDBLCLK), 1);
    a->ControlStyle &= ~unsigned(csDoubleClicks);
    log.Messages.clear();
    DoubleClick(a);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(log.Count(WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(log.Count(WM_LBUTTONDOWN), 2);
}

TEST_F(GuiMouse, APressElsewhereIsToldToTheFocusedControlFirst)
{
    // The focused control hears of a press on another control (a drop-down
    // closes on it) before that control gets the press.
    TForm *f = NewForm();
    MessageLog log;
    auto *a = new TLogBox(f, &log);
    a->SetParent(f);
    auto *b = new TLogBox(f, &log);
    b->SetParent(f);
    b->SetLeft(100);
    auto *label = new TTestLabel(f);
    label->SetParent(f);
    label->SetBounds(20, 100, 80, 16);
    f->Show();
    struct Case
    {
        TControl *pressed;
        Qt::MouseButton button;
        UINT press;
    };
    for (const Case &k : {Case{b, Qt::LeftButton, WM_LBUTTONDOWN}, Case{b, Qt::RightButton, WM_RBUTTONDOWN},
                          Case{label, Qt::LeftButton, 0}}) {
        a->SetFocus();
        log.Messages.clear();
        MouseDown(k.pressed, 5, 5, k.button);
        MouseUp(k.pressed, 5, 5, k.button);
        const TMessage *cancel = log.Last(CM_CANCELMODE);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->LParam, LPARAM(k.pressed));
        EXPECT_EQ(log.Count(CM_CANCELMODE), 1);
        if (k.press) {
            ASSERT_NE(log.Last(k.press), nullptr);
            EXPECT_LT(cancel, log.Last(k.press)) << "the notice comes before the press";
        }
    }
    // A press on the focused control itself is its own business.
    a->SetFocus();
    log.Messages.clear();
    Click(a, 5, 5);
    EXPECT_EQ(log.Count(CM_CANCELMODE), 0);
    EXPECT_EQ(log.Count(WM_LBUTTONDOWN), 1);

    // A focused control that takes the pressed one away on the notice: the
    // press is dropped.
    a->SetFocus();
    int labelPresses = 0;
    label->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++labelPresses; };
    a->OnMessage = [&](TMessage &m) {
        if (m.Msg == CM_CANCELMODE && label) {
            delete label;
            label = nullptr;
        }
    };
    MouseDown(f, 25, 105);
    EXPECT_EQ(label, nullptr);
    EXPECT_EQ(labelPresses, 0);
    MouseUp(f, 25, 105);
}

TEST_F(GuiMouse, TheWheelGoesToTheFocusedControlThenUpToItsParents)
{
    TForm *f = NewForm();
    auto *panel = new TLogBox(f);
    panel->SetParent(f);
    panel->SetBounds(0, 0, 200, 150);
    panel->SetTabStop(false);
    MessageLog log;
    auto *a = new TLogBox(f, &log);
    a->SetParent(panel);
    int formDelta = 0;
    bool aHandles = false;
    a->OnMouseWheel = [&](TObject *, TShiftState, int, TPoint, bool &handled) { handled = aHandles; };
    f->OnMouseWheel = [&](TObject *, TShiftState, int delta, TPoint, bool &handled) {
        formDelta = delta;
        handled = true;
    };
    f->Show();
    ASSERT_TRUE(a->Focused());
    Wheel(panel, -120);
    ASSERT_NE(log.Last(WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(GetWheelDelta(log.Last(WM_MOUSEWHEEL)->WParam), -120);
    EXPECT_EQ(formDelta, -120);
    formDelta = 0;
    aHandles = true;
    Wheel(panel, 120);
    EXPECT_EQ(formDelta, 0);
}

TEST_F(GuiMouse, CursorOfTheControlUnderTheMouseAndTheScreenOverride)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    a->SetCursor(crHandPoint);
    auto *g = new TTestFrame(f);
    g->SetParent(f);
    g->SetBounds(150, 10, 50, 50);
    g->SetCursor(crHSplit);
    f->Show();
    MouseMove(a);
    EXPECT_EQ(lw::NativeWidget(a)->cursor().shape(), Qt::PointingHandCursor);
    MouseMove(g);
    EXPECT_EQ(lw::NativeWidget(f)->cursor().shape(), Qt::SplitHCursor);
    Screen->SetCursor(crHourGlass);
    MouseMove(a);
    EXPECT_EQ(lw::NativeWidget(a)->cursor().shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
}
