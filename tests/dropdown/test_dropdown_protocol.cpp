// The drop-down protocol as a user meets it: opening by the button, Alt+Down
// and F4; closing by Enter, Escape (the last text written comes back), a
// click outside and another window taking the activation; a refused
// opening; where the pop-up goes (below, above near the screen's bottom,
// inside the work area); the size the user gave it with the grip. The same
// tests run headless and, through the X11 suite, on a real X server.

#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/user_input.h"
#include "platform/os/process.h"
#include "platform/qt/native_widget.h"
#include "support/gui_kit.h"

using namespace ddtest;

namespace {

TRect ScreenRect(TControl *c)
{
    return lwtest::ScreenBounds(c);
}

class DropDownProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 250 ms rule after a deactivation runs on a clock of the test's.
        SetTickCountSource([this] { return m_now; });
    }
    void TearDown() override
    {
        Hands().Forget();
        SetTickCountSource({});
    }

    // A drop-down on a shown, active form; the events it fires are noted.
    DropDownOnForm &Make(int formLeft = 100, int formTop = 100)
    {
        m_form = std::make_unique<DropDownOnForm>(formLeft, formTop);
        TTestDropDown *dd = m_form->DropDown;
        dd->OnBeforeDropDown = [this](TObject *) { Events << QStringLiteral("before"); };
        dd->OnDropDown = [this](TObject *, bool &accept) {
            Events << QStringLiteral("drop");
            accept = Accept;
        };
        dd->OnDropUp = [this](TObject *, bool cancelled) {
            Events << (cancelled ? QStringLiteral("up-cancel") : QStringLiteral("up"));
        };
        Hands().WaitForActive(m_form->Form.get());
        dd->SetFocus();
        Hands().Settle();
        return *m_form;
    }

    TTestDropDown *DD() { return m_form->DropDown; }
    TCustomForm *Form() { return m_form->Form.get(); }
    TDropDownForm *Popup() { return m_form->DropDown->DropDownForm(); }
    TControl *ButtonFace() { return DD()->Button()->SpeedButton(); }
    bool Open() { return DD()->DroppedDown() && Popup()->Visible(); }
    void Later(int ms) { m_now += uint32_t(ms); }

    QStringList Events;
    bool Accept = true;

private:
    std::unique_ptr<DropDownOnForm> m_form;
    uint32_t m_now = 100000;
};

} // namespace

TEST_F(DropDownProtocol, ButtonOpensBelowEnterCloses)
{
    Make();
    DD()->SetText(QStringLiteral("kept"));
    Hands().Click(ButtonFace());
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    // Below the edit, one pixel over it; as wide as the content, as high as
    // the border, both bars and the content.
    const TRect edit = ScreenRect(DD());
    EXPECT_EQ(Popup()->Left(), edit.Left);
    EXPECT_EQ(Popup()->Top(), edit.Bottom - 1);
    EXPECT_EQ(Popup()->Width(), 150);
    EXPECT_EQ(Popup()->Height(), 2 + 22 + 22 + 90);
    EXPECT_TRUE(DD()->Content->Focused()) << "the content has the focus";
    EXPECT_EQ(Events, QStringList({QStringLiteral("before"), QStringLiteral("drop")}));

    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Popup()->Visible(); }));
    EXPECT_FALSE(DD()->DroppedDown());
    EXPECT_TRUE(Hands().WaitFor([this] { return DD()->Focused(); })) << "the focus is back in the edit";
    EXPECT_EQ(DD()->Text(), QStringLiteral("kept"));
    EXPECT_EQ(Events.last(), QStringLiteral("up"));
}

TEST_F(DropDownProtocol, AltDownAndF4Toggle)
{
    Make();
    Hands().Key(VK_DOWN, ssAlt);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    // From inside the pop-up the keys reach the edit's handling.
    Hands().Key(VK_UP, ssAlt);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    Hands().WaitFor([this] { return DD()->Focused(); });
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    EXPECT_EQ(Events.count(QStringLiteral("up")), 2);
}

TEST_F(DropDownProtocol, EscapeRestoresTheLastTextWritten)
{
    Make();
    DD()->SetText(QStringLiteral("first"));
    DD()->SelectAll();
    Hands().Key('N');
    Hands().Key('E');
    Hands().Key('W');
    ASSERT_TRUE(Hands().WaitFor([this] { return DD()->Text() == QLatin1String("new"); }));
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Hands().Key(VK_ESCAPE);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    EXPECT_EQ(DD()->Text(), QStringLiteral("first"));
    EXPECT_EQ(Events.last(), QStringLiteral("up-cancel"));
}

TEST_F(DropDownProtocol, ClickOutsideCloses)
{
    Make();
    DD()->SetText(QStringLiteral("old"));
    Hands().Click(ButtonFace());
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    DD()->AssignEditText(QStringLiteral("changed"));
    // A click on the form beside the edit: the pop-up loses the activation.
    Hands().Click(DD()->Parent(), 300, 250);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    EXPECT_EQ(DD()->Text(), QStringLiteral("old")) << "a close on deactivation restores the text";
    EXPECT_EQ(Events.last(), QStringLiteral("up-cancel"));

    // The click on the button that closes the pop-up does not open it again.
    Later(1000);
    Hands().Click(ButtonFace());
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Hands().Click(ButtonFace());
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    Hands().Settle();
    EXPECT_FALSE(Open());
    Later(300);
    Hands().Click(ButtonFace());
    EXPECT_TRUE(Hands().WaitFor([this] { return Open(); }));
}

TEST_F(DropDownProtocol, AnotherWindowTakingTheActivationCloses)
{
    Make();
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Hands().ActivateAnotherWindow();
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    EXPECT_EQ(Events.last(), QStringLiteral("up-cancel"));

    // A descendant's own dialog (BlockActivate) leaves it open.
    DD()->SetFocus();
    Hands().WaitForActive(Form());
    Later(1000);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Popup()->BlockActivate = true;
    Hands().ActivateAnotherWindow();
    Hands().Settle();
    EXPECT_TRUE(Open());
    Popup()->BlockActivate = false;
    DD()->HideDropDown(false);
    EXPECT_FALSE(Open());
}

// On a busy machine Qt can report that no window is active while the X
// focus never left the pop-up (the focus's arrival read too late): the
// pop-up stays open, and another program taking the focus afterwards still
// closes it.
TEST_F(DropDownProtocol, ANoWindowActiveReportWhileTheFocusStaysKeepsItOpen)
{
    if (!OnX11())
        GTEST_SKIP() << "the window system's focus is asked on X only";
    Make();
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    QWidget *popup = lw::NativeWidget(Popup());
    ASSERT_TRUE(Hands().WaitFor([popup] { return popup->isActiveWindow(); }));
    lwtest::ReportNoWindowActive();
    Hands().Settle();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Events.last(), QStringLiteral("drop"));

    Hands().ActivateAnotherWindow();
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    EXPECT_EQ(Events.last(), QStringLiteral("up-cancel"));
}

TEST_F(DropDownProtocol, RefusedOpening)
{
    Make();
    Accept = false;
    Hands().Click(ButtonFace());
    Hands().Settle();
    EXPECT_FALSE(DD()->DroppedDown());
    EXPECT_FALSE(Popup()->Visible());
    EXPECT_EQ(Events, QStringList({QStringLiteral("before"), QStringLiteral("drop")})) << "no close follows";

    // Read-only and disabled drop-downs never open.
    Accept = true;
    Events.clear();
    DD()->SetReadOnly(true);
    Hands().Click(ButtonFace());
    Hands().Key(VK_F4);
    Hands().Key(VK_DOWN, ssAlt);
    DD()->ShowDropDown();
    Hands().Settle();
    EXPECT_FALSE(Open());
    DD()->SetReadOnly(false);
    DD()->SetEnabled(false);
    DD()->ShowDropDown();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(DropDownProtocol, PlacementAboveAndInsideTheWorkArea)
{
    // An edit whose top plus the pop-up's height reaches the screen's
    // bottom opens the pop-up above, though the room below would do.
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    Make(100, screenH - 136 - 40);
    const TRect edit = ScreenRect(DD());
    ASSERT_EQ(edit.Top + 136, screenH);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    EXPECT_EQ(Popup()->Top(), edit.Top - 136);
    EXPECT_EQ(Popup()->Left(), edit.Left);
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));

    // Past the work area's right edge it is moved left to end there.
    const TRect work = Screen->MonitorFromPoint(TPoint(edit.Left, edit.Top)).WorkareaRect;
    Make(work.Right - 60, 100);
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    EXPECT_EQ(Popup()->Left() + Popup()->Width(), work.Right);
    EXPECT_EQ(Popup()->Top(), ScreenRect(DD()).Bottom - 1);
}

TEST_F(DropDownProtocol, TheSizeTheUserGaveIsKept)
{
    Make();
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    TLoomFooter *footer = Popup()->Footer();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->SizeGripShown());
    // The grip in the footer's bottom-right corner.
    Hands().Drag(footer, footer->Width() - 4, footer->Height() - 4, 40, 30);
    ASSERT_TRUE(Hands().WaitFor([this] { return Popup()->Width() == 190 && Popup()->Height() == 166; }))
        << Popup()->Width() << "x" << Popup()->Height();
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    Hands().WaitFor([this] { return DD()->Focused(); });
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    EXPECT_EQ(Popup()->Width(), 190);
    EXPECT_EQ(Popup()->Height(), 166);
    Hands().Key(VK_RETURN);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));

    // A new DropDownWidth is used again; the height the user gave stays.
    DD()->SetDropDownWidth(170);
    Hands().WaitFor([this] { return DD()->Focused(); });
    Hands().Key(VK_F4);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    EXPECT_EQ(Popup()->Width(), 170);
    EXPECT_EQ(Popup()->Height(), 166);
    // Never smaller than 80 x 50.
    Hands().Drag(footer, footer->Width() - 4, footer->Height() - 4, -200, -200);
    EXPECT_TRUE(Hands().WaitFor([this] { return Popup()->Width() == 80 && Popup()->Height() == 50; }))
        << Popup()->Width() << "x" << Popup()->Height();
}

TEST_F(DropDownProtocol, WithTypingOffAClickAnywhereOpens)
{
    Make();
    DD()->SetEditorEnabled(false);
    Hands().Click(DD(), 20, 10);
    ASSERT_TRUE(Hands().WaitFor([this] { return Open(); }));
    Hands().Key(VK_ESCAPE);
    ASSERT_TRUE(Hands().WaitFor([this] { return !Open(); }));
    Hands().WaitFor([this] { return DD()->Focused(); });
    Hands().Key(VK_F4);
    EXPECT_TRUE(Hands().WaitFor([this] { return Open(); }));
}
