// Message delivery: synchronous sends, posted messages queued behind the
// current handler, registered messages and window timers.

#include "gui_test_controls.h"

using namespace lwtest;

class GuiMessages : public GuiTest
{
};

TEST_F(GuiMessages, PostedMessagesArriveAfterThePostingHandlerInOrder)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    f->Show();
    const HWND h = box->Handle();
    QStringList order;
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_USER + 1) {
            PostMessage(h, WM_USER + 2, 1, 0);
            PostMessage(h, WM_USER + 2, 2, 0);
            // A message sent now runs at once, ahead of the posted ones.
            SendMessage(h, WM_USER + 3, 0, 0);
            order << QStringLiteral("handler end");
        } else if (m.Msg == WM_USER + 2) {
            order << QStringLiteral("posted %1").arg(m.WParam);
        } else if (m.Msg == WM_USER + 3) {
            order << QStringLiteral("sent");
        }
    };
    EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(order, QStringList({"sent", "handler end"}));
    ProcessMessages();
    EXPECT_EQ(order, QStringList({"sent", "handler end", "posted 1", "posted 2"}));
}

TEST_F(GuiMessages, PostFromAKeyHandlerRunsAfterTheKeyIsHandled)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    f->SetActiveControl(box);
    f->Show();
    const HWND h = box->Handle();
    const UINT done = RegisterWindowMessage(QStringLiteral("GridEditDone"));
    QStringList order;
    box->OnKeyDown = [&](TObject *, WORD &key, TShiftState) {
        if (key == VK_F2) {
            PostMessage(h, done, 7, 3);
            order << QStringLiteral("keydown");
        }
    };
    box->OnKeyUp = [&](TObject *, WORD &key, TShiftState) {
        if (key == VK_F2)
            order << QStringLiteral("keyup");
    };
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg == done)
            order << QStringLiteral("done %1,%2").arg(m.WParam).arg(m.LParam);
    };
    KeyDown(VK_F2);
    EXPECT_EQ(order, QStringList({"keydown"}));
    ProcessMessages();
    EXPECT_EQ(order, QStringList({"keydown", "done 7,3"}));
}

TEST_F(GuiMessages, PostToADestroyedWindowIsDropped)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    const HWND h = box->Handle();
    EXPECT_TRUE(PostMessage(h, WM_USER + 5, 0, 0));
    delete box;
    EXPECT_EQ(FindControl(h), nullptr);
    ProcessMessages(); // must not reach freed memory
    EXPECT_FALSE(PostMessage(h, WM_USER + 5, 0, 0));
    EXPECT_EQ(SendMessage(h, WM_USER + 5, 0, 0), 0);
}

TEST_F(GuiMessages, RegisteredMessagesAreStablePerName)
{
    const UINT a = RegisterWindowMessage(QStringLiteral("DTPShiftFocus"));
    const UINT b = RegisterWindowMessage(QStringLiteral("GridEditDone"));
    EXPECT_GE(a, 0xC000u);
    EXPECT_GE(b, 0xC000u);
    EXPECT_NE(a, b);
    // Registered twice (two units register the same name): one number.
    EXPECT_EQ(RegisterWindowMessage(QStringLiteral("DTPShiftFocus")), a);
    EXPECT_EQ(RegisterWindowMessage(QStringLiteral("dtpshiftfocus")), a);
}

TEST_F(GuiMessages, WindowTimerDeliversItsIdUntilKilled)
{
    TForm *f = NewForm();
    MessageLog log;
    auto *box = new TLogBox(f, &log);
    box->SetParent(f);
    ASSERT_TRUE(box->SetTimer(111, 5));
    ASSERT_TRUE(box->SetTimer(999, 5));
    ASSERT_TRUE(WaitUntil([&] {
        bool a = false, b = false;
        for (const TMessage &m : log.Messages)
            if (m.Msg == WM_TIMER) {
                a |= m.WParam == 111;
                b |= m.WParam == 999;
            }
        return a && b;
    }));
    EXPECT_TRUE(box->KillTimer(111));
    EXPECT_TRUE(box->KillTimer(999));
    EXPECT_FALSE(box->KillTimer(999));
    const int n = log.Count(WM_TIMER);
    WaitUntil([] { return false; }, 40);
    EXPECT_EQ(log.Count(WM_TIMER), n);
}

TEST_F(GuiMessages, ManualTimerClockFiresTimersInTimeOrder)
{
    TForm *f = NewForm();
    MessageLog log;
    auto *box = new TLogBox(f, &log);
    box->SetParent(f);
    SetManualTimerClock(true);
    std::vector<int> fired; // ms on the clock, negative for the window timer
    int now = 0;
    TTimer t(nullptr);
    t.SetInterval(30);
    t.SetOnTimer([&](TObject *) {
        fired.push_back(now);
        t.SetInterval(40); // a new interval counts from this tick
    });
    ASSERT_TRUE(box->SetTimer(7, 50));
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_TIMER)
            fired.push_back(-now);
    };
    for (int step : {29, 1, 20, 40, 10}) {
        now += step; // where this advance ends
        AdvanceTimerClock(step);
        ProcessMessages();
    }
    EXPECT_EQ(fired, (std::vector<int>{30, -50, 90, -100}));
    WaitUntil([] { return false; }, 60);
    EXPECT_EQ(fired.size(), 4u) << "real time moves nothing";
    box->KillTimer(7);
    SetManualTimerClock(false);
}

TEST_F(GuiMessages, ExceptionInAPostedHandlerIsReportedAndTheQueueGoesOn)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    const HWND h = box->Handle();
    int second = 0;
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_USER + 1)
            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
        if (m.Msg == WM_USER + 2)
            ++second;
    };
    PostMessage(h, WM_USER + 1, 0, 0);
    PostMessage(h, WM_USER + 2, 0, 0);
    ProcessMessages();
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_EQ(Boxes->Last().Text, QStringLiteral("'x' is not a valid integer value."));
    EXPECT_EQ(second, 1);
}
