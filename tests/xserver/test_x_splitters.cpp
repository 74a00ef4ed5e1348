// The splitters dragged through a real X server under its window manager:
// the template configurator's two, the scan window's between the wireless
// meters and their records, and the DeviceNet offset window's. Each drag
// sizes the pane it follows and stops at the minimums of both sides.

#include "support/gui_kit.h"
#include "support/xserver.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "fieldbus/def_offset_form.h"
#include "mbus/forms/conf_bac_mbus_form.h"
#include "mbus/forms/scan_decode_form.h"
#include "platform/ui/application.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/splitter.h"
#include "platform/ui/stringtree.h"
#include "platform/qt/native_widget.h"

#include <QTemporaryDir>
#include <QWidget>

using namespace lwtest;

namespace {

class XSplitters : public XServerTest
{
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped())
            return;
        Fill_Default_Language();
        Fill_Default_Language_2();
        SW_Code = "TK52319";
        Project_Files.File_ParGen = Dir.filePath("ParGen.xml");
        Project_Files.File_MBus_Custom_SL = Dir.filePath("M_Bus_Custom_SL.xml");
        Project_Files.File_DNETM_Net = Dir.filePath("DNETM_Net.xml");
        Project_Files.File_DNETM_DefOff = Dir.filePath("DNETM_DefOff.xml");
        Project_Files.File_MBus = Dir.filePath("M_Bus.xml");
        Template_Dir = Dir.path();
    }
    void TearDown() override
    {
        ProcessMessages();
        Reset_Shared_State();
    }
    // Shows F modally, as the main window does, runs Actions once the window
    // manager made it the active window, and closes it.
    void InForm(TCustomForm *F, const std::function<void()> &Actions)
    {
        RunModal(F, [&] {
            ASSERT_TRUE(WaitUntil([F] { return lw::NativeWidget(F)->isActiveWindow(); }))
                << "the form never became the active window";
            Actions();
            F->SetModalResult(mrCancel);
        });
    }
    // Drags the bar by D pixels across it (right or down).
    static void Drag(TSplitter *S, int D)
    {
        const bool Across_X = S->Align() == alLeft || S->Align() == alRight;
        const TPoint From(Across_X ? 1 : S->Width() / 2, Across_X ? S->Height() / 2 : 1);
        DragOnScreen(S, From, Across_X ? TPoint(From.X + D, From.Y) : TPoint(From.X, From.Y + D));
    }

    QTemporaryDir Dir;
    ScopedMessageBoxes Boxes;
};

} // namespace

TEST_F(XSplitters, TheConfiguratorsPanelsKeepTheirMinimums)
{
    TFConf_BAC_MBus_Fenwicke F(nullptr, 1001);
    InForm(&F, [&] {
        const int Body = F.PAddModifyNode->Height();
        Drag(F.Splitter1, -150);
        EXPECT_EQ(F.PAddModifyNode->Width(), 290);
        Drag(F.Splitter1, 100);
        EXPECT_EQ(F.PAddModifyNode->Width(), 390);
        Drag(F.Splitter1, 2000);
        EXPECT_EQ(F.P_Right->Width(), 290);
        EXPECT_EQ(F.PAddModifyNode->Width() + 3 + 290, F.ClientWidth());
        Drag(F.Splitter2, -80);
        EXPECT_EQ(F.Panel2->Height(), 120);
        Drag(F.Splitter2, 40);
        EXPECT_EQ(F.Panel2->Height(), 160);
        Drag(F.Splitter2, 2000);
        EXPECT_EQ(F.Panel4->Height(), 120);
        EXPECT_EQ(F.Panel2->Height(), Body - 3 - 120);
    });
}

TEST_F(XSplitters, TheScanWindowsWirelessPanes)
{
    auto *F = new TFScanDecode(nullptr);
    F->XML_Code_Dev = 12;
    F->Form_Type = 1;
    InForm(F, [&] {
        F->Form_Style(4);
        ProcessMessages();
        ASSERT_TRUE(F->P_View_Wireless->Visible());
        const int Grid = F->P_Wireless_Grid->Height();
        Drag(F->Splitter1, 50);
        EXPECT_EQ(F->P_Wireless_Grid->Height(), Grid + 50);
        Drag(F->Splitter1, -2000);
        EXPECT_EQ(F->P_Wireless_Grid->Height(), 60);
        Drag(F->Splitter1, 2000);
        EXPECT_EQ(F->VST_Wireless->Height(), 60);
        F->Form_Style(1);
    });
    delete F;
}

TEST_F(XSplitters, TheDeviceNetOffsetTables)
{
    TFDefOffset F(nullptr);
    InForm(&F, [&] {
        Drag(F.Splitter1, -60);
        EXPECT_EQ(F.Panel1->Height(), 140);
        Drag(F.Splitter1, -2000);
        EXPECT_EQ(F.Panel1->Height(), 124);
        Drag(F.Splitter1, 2000);
        EXPECT_EQ(F.Panel3->Height(), 124);
        // The tables follow their panels.
        EXPECT_EQ(F.ACG_DN_Slaves->Top() + F.ACG_DN_Slaves->Height(), F.Panel1->Height() - 4);
        EXPECT_EQ(F.PageControl1->Top() + F.PageControl1->Height(), F.Panel3->Height() - 4);
    });
}
