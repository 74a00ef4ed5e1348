// The smallest screen the program supports (1024x768) on a real X server
// under its window manager: a window taller than the screen scrolls inside
// it, and its buttons are reached by the mouse where the user sees them.

#include "support/gui_kit.h"
#include "support/xserver.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/combobox.h"
#include "platform/ui/forms.h"
#include "platform/ui/scrollbox.h"
#include "tables/pargen_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

using namespace lwtest;

namespace {

class XSmallScreen : public XServerTest
{
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped())
            return;
        if (Screen->Width() != 1024 || Screen->Height() != 768)
            GTEST_SKIP() << "needs the 1024x768 server (CTest's test_xserver_1024x768)";
        Fill_Default_Language();
        Fill_Default_Language_2();
        Project_Files.File_ParGen = Dir.filePath("ParGen.xml");
        Project_Files.File_MBus_Custom_SL = Dir.filePath("M_Bus_Custom_SL.xml");
        Template_Dir = Dir.path();
    }
    void TearDown() override
    {
        ProcessMessages();
        Reset_Shared_State();
    }
    QTemporaryDir Dir;
};

bool Inside(const TRect &Inner, const TRect &Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

// Type 21 with the M-Bus wire present grows past the screen's height: the
// window stays on the screen, and OK, scrolled into sight with the mouse,
// takes a click and saves.
TEST_F(XSmallScreen, CommunicationParametersWithTheWireOkTakesAClickOnTheScreen)
{
    TFParGen F(nullptr, 21);
    const int Result = RunModal(&F, [&] {
        ASSERT_TRUE(WaitUntil([&] { return lw::NativeWidget(&F)->isActiveWindow(); }))
            << "the form never became the active window";
        TComboBox *Wire = F.Combo("CB_SD_Wire_Present_MBus");
        ASSERT_NE(Wire, nullptr);
        Wire->SetFocus();
        // "Present" is the next item after the first.
        PressKey(VK_DOWN);
        ProcessMessages();
        ASSERT_EQ(Wire->ItemIndex(), 1);
        const TRect Area = Screen->WorkAreaRect();
        ASSERT_TRUE(WaitUntil([&] { return Inside(ScreenBounds(&F), Area); }))
            << "the window " << ScreenBounds(&F).Width() << "x" << ScreenBounds(&F).Height()
            << " leaves the screen";
        TScrollingWinControl *Scrolled = F.ScrolledArea();
        ASSERT_NE(Scrolled, nullptr) << "the window does not scroll";
        ASSERT_TRUE(Scrolled->VertScrollBar().IsScrollBarVisible());
        // The bar's lower arrow, clicked until OK shows whole.
        const TRect Client = ScreenBounds(Scrolled);
        for (int I = 0; I < 200 && !Inside(ScreenBounds(F.Btn_OK), Client); ++I)
            ClickOnScreen(Scrolled, Scrolled->ClientWidth() + 8, Scrolled->ClientHeight() - 8);
        ASSERT_TRUE(Inside(ScreenBounds(F.Btn_OK), Client)) << "OK never came into sight";
        ClickOnScreen(F.Btn_OK);
        WaitUntil([&] { return F.ModalResult() != mrNone; }, 5000);
        if (F.ModalResult() == mrNone)
            F.SetModalResult(mrCancel);
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_TRUE(QFile::exists(Project_Files.File_ParGen));
}

} // namespace
