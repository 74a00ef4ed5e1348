// The scan window's wireless records under a meter that keeps sending, on a
// real X server with its window manager, against the fake converter: the
// tree the user opened stays open, and a record unticked between two
// telegrams stays unticked into the saved network.

#include "support/gui_kit.h"
#include "support/xserver.h"

#include "mbus/scanner_harness.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/stringgrid.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/stringtree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <thread>

using namespace lwtest;
using namespace scanner_test;

namespace {

class XScanTree : public XServerTest
{
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped())
            return;
        SetUSFormatSettings();
        Wireless_Slave_List.Clear();
        Fill_Default_Language();
        Fill_Default_Language_2();
        Project_Files.File_ParGen = Dir.filePath("ParGen.xml");
        Project_Files.File_MBus = Dir.filePath("M_Bus.xml");
        QFile F(Project_Files.File_ParGen);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("<?xml version=\"1.0\"?>\n<Par_Gen>\n<IP_1>127</IP_1>\n<IP_2>0</IP_2>\n<IP_3>0</IP_3>\n"
                "<IP_4>2</IP_4>\n</Par_Gen>\n");
    }
    void TearDown() override
    {
        Sending = false;
        if (Sender.joinable())
            Sender.join();
        delete Form;
        Fake.reset();
        delete FInsertKeyWireless;
        delete FScanModbusStart;
        delete FModbusStartAdd_SD;
        Wireless_Slave_List.Clear();
        ProcessMessages();
        Reset_Shared_State();
        ResetFormatSettings();
    }

    QTemporaryDir Dir;
    TLockstepClock Clock;
    std::unique_ptr<TFakeConverter> Fake;
    TFScanDecode *Form = nullptr;
    std::atomic<bool> Sending{false};
    std::thread Sender;
    ScopedMessageBoxes Boxes;
};

} // namespace

// A meter sending every 2 s: the records opened stay open (the same lines,
// scrolled and selected as the user left them), and a record unticked 3 s
// after opening stays unticked through the next telegrams and in the file.
TEST_F(XScanTree, AMeterSendingEveryTwoSecondsKeepsTheTreeAsTheUserLeftIt)
{
    const auto T = Telegrams();
    const uint16_t P = Free_Port();
    Application->CreateForm(FInsertKeyWireless);
    Application->CreateForm(FScanModbusStart);
    Application->CreateForm(FModbusStartAdd_SD);
    Form = new TFScanDecode(nullptr, &Clock);
    Form->XML_Code_Dev = 0;
    Form->FileName_MBus = Project_Files.File_MBus;
    Form->Form_Type = 1;
    Fake = std::make_unique<TFakeConverter>(QStringLiteral("127.0.0.2:%1").arg(P), Clock.Control_Port,
                                            QStringList{"--mode", "telit"});
    ASSERT_EQ(Fake->Port, P);
    Form->TR_ScanDecode->UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
    const QByteArray Telegram = "telegram " + T.at("plain_long_tpl telit");

    RunModal(Form, [&] {
        ASSERT_TRUE(WaitUntil([&] { return lw::NativeWidget(Form)->isActiveWindow(); }));
        Click(Form->CB_ScanMethod);
        PressKey(VK_HOME);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
        ASSERT_EQ(Form->CB_ScanMethod->ItemIndex(), 1);
        Click(Form->E_Port);
        Form->E_Port->SelectAll();
        PressKey(VK_DELETE);
        TypeText(QString::number(P));
        ClickOnScreen(Form->Btn_StartScan);
        ASSERT_TRUE(WaitUntil([&] { return Form->TR_ScanDecode->Step() == mbus_scan::Step_Telit_Listening; }));
        Sending = true;
        Sender = std::thread([&] {
            while (Sending) {
                Fake->Command(Clock.Control, Telegram);
                for (int I = 0; I < 200 && Sending; ++I)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        TLoomStringGrid *G = Form->LSG_Wireless;
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 1) == "87654321"; }));
        const TRect Cell = G->CellRect(8, 1);
        ClickOnScreen(G, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);

        TVirtualStringTree *Tree = Form->VST_Wireless;
        PVirtualNode Meter = Tree->GetFirst();
        ASSERT_NE(Meter, nullptr);
        ASSERT_GE(Tree->ChildCount(Meter), 2u);
        const TRect Row = Tree->GetDisplayRect(Meter);
        ClickOnScreen(Tree, Row.Left + 120, (Row.Top + Row.Bottom) / 2);
        PressKey(VK_RIGHT);
        ASSERT_TRUE(Tree->Expanded(Meter));
        PVirtualNode Record = Tree->GetFirstChild(Meter);
        const QString Shown = Tree->Text(Record, 0);

        // Two telegrams later: the same lines, still open.
        WaitUntil([] { return false; }, 3000);
        ASSERT_EQ(Tree->GetFirst(), Meter);
        EXPECT_TRUE(Tree->Expanded(Meter));
        const TRect Box = Tree->GetCheckBoxRect(Record);
        ClickOnScreen(Tree, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
        EXPECT_EQ(Tree->CheckState(Record), csUncheckedNormal);
        EXPECT_EQ(Tree->CheckState(Meter), csMixedNormal);
        WaitUntil([] { return false; }, 2000);
        ASSERT_EQ(Tree->GetFirst(), Meter);
        EXPECT_TRUE(Tree->Expanded(Meter)) << "5 s after opening";
        EXPECT_EQ(Tree->Text(Record, 0), Shown);
        EXPECT_EQ(Tree->CheckState(Record), csUncheckedNormal);
        EXPECT_EQ(Tree->CheckState(Meter), csMixedNormal);

        Sending = false;
        Sender.join();
        ClickOnScreen(Form->Btn_StopScan);
        ASSERT_TRUE(WaitUntil([&] { return Form->Mode() == 5; }, 30000));
        ClickOnScreen(Form->Btn_SaveConf);
        ASSERT_GE(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        CloseBox(Form);
    });
    const QString File = Project_Files.File_MBus;
    EXPECT_EQ(XPath(File, "count(/*/Nodo)"), "1");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/@Enable_Node"), "1");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/Variabile[1]/@Enable"), "0");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/Variabile[2]/@Enable"), "1");
}
