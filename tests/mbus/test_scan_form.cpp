// The scan window driven as a commissioning engineer drives it, against the
// fake converter on loopback UDP: a wired scan to its result tree and into
// "M_Bus.xml" (then opened in the network editor), a wireless session with an
// encrypted meter keyed through the key dialog, closing during a scan, a
// converter that never answers; the save questions, the dialogs' checks and
// the layout by device code.
#include "scanner_harness.h"
#include "support/gui_kit.h"
#include "support/test_files.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "grid/stringgrid.h"
#include "mbus/forms/meter_bus_form.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "platform/ui/colors.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/stringtree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

using namespace lwtest;
using namespace scanner_test;

namespace {

// ---- the user's hand -------------------------------------------------------------------

void Type_Over(TEdit *E, const QString &Text)
{
    Click(E);
    E->SelectAll();
    PressKey(VK_DELETE);
    TypeText(Text);
}

void Choose(TComboBox *C, int Index)
{
    Click(C);
    PressKey(VK_HOME);
    for (int i = 0; i < Index; ++i)
        PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_EQ(C->ItemIndex(), Index) << C->Name().toStdString();
}

// The middle of a grid cell, in the grid's client coordinates.
TPoint Cell_Centre(TLoomStringGrid *G, int Col, int Row)
{
    const TRect R = G->CellRect(Col, Row);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}


QStringList Node_Texts(TVirtualStringTree *T, PVirtualNode Parent)
{
    QStringList L;
    for (PVirtualNode N = T->GetFirstChild(Parent); N; N = T->GetNextSibling(N))
        L << T->Text(N, 0);
    return L;
}

// Runs Actions once Dialog shows modally, from inside its loop (whatever
// opens it next); a dialog left open is closed with Cancel.
class TWhen_Shown
{
public:
    TWhen_Shown(TCustomForm *Dialog, std::function<void()> Actions) : m_timer(nullptr)
    {
        m_timer.SetInterval(10);
        m_timer.OnTimer = [this, Dialog, Actions](TObject *) {
            if (!Dialog->Modal())
                return;
            m_timer.SetEnabled(false);
            Ran = true;
            Actions();
            ProcessMessages();
            if (Dialog->Modal() && Dialog->ModalResult() == mrNone) {
                ADD_FAILURE() << qPrintable(Dialog->ClassName()) << " left open";
                Dialog->SetModalResult(mrCancel);
            }
        };
        m_timer.SetEnabled(true);
    }
    bool Ran = false;

private:
    TTimer m_timer;
};


// ---- the fixture ---------------------------------------------------------------------------

class ScanForm : public TMBusTest
{
protected:
    void SetUp() override
    {
        TMBusTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Saved_Files = Project_Files;
        Project_Files.File_ParGen = Dir.filePath("ParGen.xml");
        Project_Files.File_MBus = Dir.filePath("M_Bus.xml");
        for (auto *Made : {(TForm **)&FInsertKeyWireless, (TForm **)&FScanModbusStart, (TForm **)&FModbusStartAdd_SD})
            ASSERT_EQ(*Made, nullptr);
        Application->CreateForm(FInsertKeyWireless);
        Application->CreateForm(FScanModbusStart);
        Application->CreateForm(FModbusStartAdd_SD);
    }
    void TearDown() override
    {
        delete Form;
        Form = nullptr;
        Fake.reset();
        delete FInsertKeyWireless;
        delete FScanModbusStart;
        delete FModbusStartAdd_SD;
        Project_Files = Saved_Files;
        TMBusTest::TearDown();
    }

    // "ParGen.xml" naming the converter's address under the keys of Code.
    void ParGen(const QString &Stem, const QStringList &IP)
    {
        QString X = "<?xml version=\"1.0\"?>\n<Par_Gen>\n";
        for (int I = 0; I < 4; ++I)
            X += QStringLiteral("  <%1%2>%3</%1%2>\n").arg(Stem).arg(I + 1).arg(IP[I]);
        X += "</Par_Gen>\n";
        QFile F(Project_Files.File_ParGen);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(X.toUtf8());
    }

    // The window of a model: its device code and wired or wired and wireless.
    void Make(uint32_t Code, uint32_t Type, TScanClock *With = nullptr)
    {
        Form = new TFScanDecode(nullptr, With ? With : &Clock);
        Form->XML_Code_Dev = Code;
        Form->FileName_MBus = Project_Files.File_MBus;
        Form->Form_Type = Type;
    }

    // The fake on Bind; the window's scanner sends to it.
    void Converter(const QString &Bind, const QStringList &Args, TLockstepClock *Ctl = nullptr)
    {
        Fake = std::make_unique<TFakeConverter>(Bind, (Ctl ? Ctl : &Clock)->Control_Port, Args);
        ASSERT_NE(Fake->Port, 0) << Fake->Process.readAllStandardError().toStdString();
        Form->TR_ScanDecode->Converter_Port = Fake->Port;
        Form->TR_ScanDecode->UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
    }

    // A model with both scans (code 0) whose converter, a Telit module, is
    // the fake at 127.0.0.2 on the port returned.
    uint16_t Telit_Window()
    {
        const uint16_t P = Free_Port();
        ParGen("IP_", {"127", "0", "0", "2"});
        Make(0, 1);
        Converter(QStringLiteral("127.0.0.2:%1").arg(P), {"--mode", "telit"});
        return P;
    }

    bool Mode_Is(int Mode, int Ms = 20000)
    {
        return WaitUntil([&] { return Form->Mode() == Mode; }, Ms);
    }

    // A wired primary scan of meters 1 and 5 to its result (mode 3).
    void Wired_Scan()
    {
        ClickOnScreen(Form->Btn_StartScan);
        ASSERT_EQ(Form->Mode(), 2);
        ASSERT_TRUE(Mode_Is(3)) << Form->Mode();
    }

    QStringList Sent() const
    {
        QStringList L;
        for (const TReceived &R : Fake->Received())
            L << (R.Bytes.startsWith("Morvik") || R.Bytes.startsWith("AT") || R.Bytes.startsWith("+++")
                      ? QString::fromLatin1(R.Bytes).replace('\r', "\\r")
                      : QString::fromLatin1(R.Bytes.toHex(' ').toUpper()));
        return L;
    }

    QTemporaryDir Dir;
    TProject_Files Saved_Files;
    TLockstepClock Clock;
    std::unique_ptr<TFakeConverter> Fake;
    TFScanDecode *Form = nullptr;
    ScopedMessageBoxes Boxes;
};

const QStringList Loopback{"127", "0", "0", "1"};
const QStringList Wired_Meters{"--mode", "wired", "--meter", "1:12345678", "--meter", "5:87654321:2"};

// ---- wired ---------------------------------------------------------------------------------

// Type 1 (code 6): the address from the BACnet keys of "ParGen.xml", a primary
// scan finding meters 1 and 5, the tree with their records and details, then
// "Save Conf." into a new "M_Bus.xml", which the network editor opens.
TEST_F(ScanForm, WiredScanShowsTheMetersAndSavesTheNetwork)
{
    ParGen("BACnet_IP", Loopback);
    Make(6, 0);
    Converter("127.0.0.1:0", Wired_Meters);
    RunModal(Form, [&] {
        EXPECT_EQ(Form->E_IP1->Text() + "." + Form->E_IP4->Text(), "127.1");
        EXPECT_FALSE(Form->CB_ScanMethod->Visible()) << "a wired-only model";
        EXPECT_TRUE(Form->Btn_StartScan->Visible());
        EXPECT_FALSE(Form->Btn_StopScan->Visible());
        // A frame limit outside 1-250 is refused before anything is sent.
        for (const char *Bad : {"300", "0", "-1", "3x"}) {
            Type_Over(Form->E_Opt_Cut_After, QString::fromLatin1(Bad));
            ClickOnScreen(Form->Btn_StartScan);
            ASSERT_GE(Boxes->Count(), 1) << Bad;
            EXPECT_EQ(Boxes->Last().Text, Lang(1353)) << Bad;
            EXPECT_EQ(Form->Mode(), 1) << Bad;
        }
        EXPECT_TRUE(Fake->Received().empty());
        Type_Over(Form->E_Opt_Cut_After, "3");
        const int Refused = Boxes->Count();
        Wired_Scan();

        // Every polled address is listed, the answered ones without the mark.
        TStrings *Lines = Form->LB_AvailableDevice->Items();
        ASSERT_EQ(Lines->Count(), 251);
        EXPECT_EQ(Lines->Strings(0), "ID = 0\t[NOT FOUND]");
        EXPECT_EQ(Lines->Strings(1), "ID = 1\t");
        EXPECT_EQ(Lines->Strings(5), "ID = 5\t");

        EXPECT_EQ(Form->L_ScanProgress->Caption(), Lang(1319));
        EXPECT_EQ(Form->L_Num_Slave->Caption(), "2");
        TVirtualStringTree *T = Form->VST;
        ASSERT_TRUE(T->Visible());
        const QStringList Meters = Node_Texts(T, nullptr);
        ASSERT_EQ(Meters.size(), 2);
        EXPECT_EQ(Meters[0], "Primary Address = 1 - Secondary Address = 12345678 - Manufacturer = " +
                                 Wired_Slave_List[0]->descManufacture + "(1091) - Version = 1 - Type = 7");
        EXPECT_TRUE(Meters[1].startsWith("Primary Address = 5 - Secondary Address = 87654321"));
        PVirtualNode Five = T->GetNextSibling(T->GetFirst());
        // Meter 5 answered two frames of two records each.
        ASSERT_EQ(T->ChildCount(Five), 4u);
        PVirtualNode Volume = T->GetFirstChild(Five);
        EXPECT_EQ(T->CheckState(Volume), csCheckedNormal);
        const TVariable_MBus *V = Wired_Slave_List[1]->List_Var[0];
        EXPECT_EQ(T->Text(Volume, 0), "Value = " + V->ValueStr + " - Type = " + V->Desc_Type_Data + " (U0S0T0)");
        const QStringList Details = Node_Texts(T, Volume);
        ASSERT_EQ(Details.size(), 12);
        EXPECT_EQ(Details[0], "Storage Number = 0");
        EXPECT_EQ(Details[7], "DIF = $04");
        EXPECT_EQ(Details[8], "VIF = $13");
        EXPECT_EQ(Details[11], "DATA = $" + V->totdati);

        // Unticking one record of meter 1 leaves the meter mixed.
        PVirtualNode One = T->GetFirst();
        const TRect Row = T->GetDisplayRect(One);
        DoubleClick(T, Row.Left + 120, (Row.Top + Row.Bottom) / 2);
        ASSERT_TRUE(T->Expanded(One));
        PVirtualNode Flow = T->GetLastChild(One);
        T->ScrollIntoView(Flow);
        const TRect Box = T->GetCheckBoxRect(Flow);
        Click(T, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
        EXPECT_EQ(T->CheckState(Flow), csUncheckedNormal);
        EXPECT_EQ(T->CheckState(One), csMixedNormal);

        Click(Form->Btn_SaveConf); // a new file: no question, start register 1
        ASSERT_EQ(Boxes->Count(), Refused + 1);
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        EXPECT_EQ(Boxes->Last().Type, mtInformation);
        EXPECT_FALSE(Form->Btn_SaveConfManual->Visible()) << "code 6 has no per-node save";
        CloseBox(Form);
    });
    EXPECT_EQ(Form->TR_ScanDecode->Event_Run.WaitFor(0), wrTimeout) << "closing parks the scanner";

    // A mixed meter stays enabled: only the record left unticked is off, so
    // the volume the user kept still reaches the converter.
    const QString File = Project_Files.File_MBus;
    EXPECT_EQ(XPath(File, "/*/*[1]/@Enable_Node"), "1");
    EXPECT_EQ(XPath(File, "/*/*[1]/*[1]/@Enable"), "1");
    EXPECT_EQ(XPath(File, "/*/*[1]/*[2]/@Enable"), "0");
    EXPECT_EQ(XPath(File, "/*/*[2]/@Enable_Node"), "1");
    EXPECT_EQ(XPath(File, "count(/*/*[1]/@Node_Enable)"), "0") << "one attribute for the node's state";
    EXPECT_EQ(XPath(File, "/*/*[1]/@Cut_After"), "2");
    const QByteArray Scanned = Read_File(File);

    // The network editor of type 1 opens what was saved, and saving it
    // again gives the same bytes: the scan wrote what the editor writes.
    TFMeter_Bus Editor(nullptr, 1);
    RunModal(&Editor, [&] {
        ASSERT_EQ(Editor.Nodi_List.size(), 2u) << Editor.Load_Error().toStdString();
        EXPECT_EQ(Editor.Nodi_List[0].Node_ID_Primary, 1);
        EXPECT_EQ(Editor.Nodi_List[1].Node_ID_Primary, 5);
        EXPECT_TRUE(Editor.Nodi_List[0].Enable) << "the meter keeps the record the user kept";
        EXPECT_TRUE(Editor.Nodi_List[1].Enable);
        ASSERT_EQ(Editor.Nodi_List[0].Var_List.size(), 2u);
        EXPECT_TRUE(Editor.Nodi_List[0].Var_List[0].Enable);
        EXPECT_FALSE(Editor.Nodi_List[0].Var_List[1].Enable) << "the unticked record";
        EXPECT_EQ(Editor.Nodi_List[1].Var_List.size(), 4u);
        // The scan's "Cut After 3" is the editor's "Cut after 3 frames".
        EXPECT_EQ(Editor.Nodi_List[0].Cut_After, 2);
        Click(Editor.LbButton2);
    });
    EXPECT_EQ(Read_File(File), Scanned);
}

// A secondary search lists its start, each meter found by its
// identification number, and its end.
TEST_F(ScanForm, SecondaryScanListsTheMeters)
{
    ParGen("IP_", Loopback);
    Make(0, 0);
    Converter("127.0.0.1:0", Wired_Meters);
    RunModal(Form, [&] {
        Choose(Form->CB_ScanBy, 1);
        Wired_Scan();
        QStringList Lines;
        for (int I = 0; I < Form->LB_AvailableDevice->Items()->Count(); ++I)
            Lines << Form->LB_AvailableDevice->Items()->Strings(I);
        EXPECT_EQ(Lines, QStringList({Lang(1327), "ID = 12345678", "ID = 87654321", Lang(1328)}));
        EXPECT_EQ(Node_Texts(Form->VST, nullptr).size(), 2);
        EXPECT_EQ(Form->Save_Record(false, 0, 1, 0).Node_ID_Type, 1);
        CloseBox(Form);
    });
}

// The converter never answers its analyzer-mode command: three closing
// tries, then message 1329 and the idle mode; the next start is refused
// while a scan runs (1326).
TEST_F(ScanForm, ConverterThatNeverAnswers)
{
    ParGen("IP_", Loopback);
    Make(0, 0);
    Converter("127.0.0.1:0", {"--mode", "silent"});
    RunModal(Form, [&] {
        Form->TR_ScanDecode->Event_Run.ResetEvent(); // held at the first step
        Click(Form->Btn_StartScan);
        ASSERT_EQ(Form->Mode(), 2);
        Form->Form_Style(1); // the start button back while the scan still runs
        Click(Form->Btn_StartScan);
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, Lang(1326));
        EXPECT_EQ(Boxes->Last().Type, mtError);
        Form->Form_Style(2);
        Form->TR_ScanDecode->Event_Run.SetEvent();
        ASSERT_TRUE(WaitUntil([&] { return Boxes->Count() == 2; }, 20000));
        EXPECT_EQ(Boxes->Last().Text, Lang(1329));
        EXPECT_EQ(Boxes->Last().Type, mtError);
        EXPECT_EQ(Form->Mode(), 1);
        EXPECT_TRUE(Form->Btn_StartScan->Visible());
        CloseBox(Form);
    });
    EXPECT_EQ(Sent().count("Morvik_Disable_Analyzer_Mode"), 3);
}

// Closing the window while a scan runs: the scanner releases the converter
// before the window is gone (the window keeps working meanwhile, under the
// busy cursor), the run gate is closed only then, and the next scan starts
// normally.
TEST_F(ScanForm, ClosingDuringAScanReleasesTheConverter)
{
    ParGen("IP_", Loopback);
    TScaledClock Real(1);
    TLockstepClock Control; // the fake's notices go here, unread
    Make(0, 0, &Real);
    Converter("127.0.0.1:0", Wired_Meters, &Control);
    bool Busy_Seen = false;
    TTimer Watch(nullptr);
    Watch.SetInterval(5);
    Watch.OnTimer = [&](TObject *) {
        if (Screen->Cursor() == crHourGlass && Form->TR_ScanDecode->InScan())
            Busy_Seen = true;
    };
    Watch.SetEnabled(true);
    RunModal(Form, [&] {
        Choose(Form->CB_MBus_Baud, 7);
        Click(Form->Btn_StartScan);
        // Each new line becomes the top line: address 0 did not answer (red,
        // its mark from x = 70), address 1 did (blue).
        TListBox *List = Form->LB_AvailableDevice;
        auto Pixels = [&](int Line, int From, int To, auto Is) {
            ProcessMessages();
            const QImage Shot = Screenshot(List);
            const TRect R = List->ItemRect(Line);
            int N = 0;
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left + From; X < std::min<int>(R.Left + To, R.Right); ++X)
                    N += Is(QColor(Shot.pixel(X, Y)));
            return N;
        };
        auto Red = [](const QColor &C) { return C.red() > 150 && C.green() < 90 && C.blue() < 90; };
        auto Blue = [](const QColor &C) { return C.blue() > 150 && C.red() < 90 && C.green() < 90; };
        ASSERT_TRUE(WaitUntil([&] { return List->Items()->Count() >= 1; }, 20000));
        if (List->Items()->Count() == 1) {
            EXPECT_GT(Pixels(0, 0, 70, Red), 5) << "\"ID = 0\" in red";
            EXPECT_GT(Pixels(0, 70, 200, Red), 5) << "\"[NOT FOUND]\" in red";
            EXPECT_EQ(Pixels(0, 0, 200, Blue), 0);
        }
        ASSERT_TRUE(WaitUntil([&] { return List->Items()->Count() >= 2; }, 20000));
        if (List->Items()->Count() == 2) {
            EXPECT_GT(Pixels(1, 0, 70, Blue), 5) << "\"ID = 1\" in blue";
            EXPECT_EQ(Pixels(1, 0, 200, Red), 0);
        }
        CloseBox(Form);
    });
    EXPECT_FALSE(Form->TR_ScanDecode->InScan());
    EXPECT_EQ(Form->TR_ScanDecode->Event_Run.WaitFor(0), wrTimeout);
    EXPECT_TRUE(Busy_Seen) << "the window went on working while the converter was released";
    EXPECT_EQ(Sent().last(), "Morvik_Disable_Analyzer_Mode");
    EXPECT_EQ(Screen->Cursor(), crDefault);
    const qsizetype Before = Sent().size();

    // The next showing scans as the first: the converter answers its enable.
    RunModal(Form, [&] {
        Click(Form->Btn_StartScan);
        ASSERT_TRUE(WaitUntil([&] { return Form->LB_AvailableDevice->Items()->Count() >= 1; }, 20000));
        Click(Form->Btn_AbortScan);
        ASSERT_TRUE(Mode_Is(3));
        EXPECT_EQ(Boxes->Count(), 0) << "no 1329";
        CloseBox(Form);
    });
    ASSERT_GT(Sent().size(), Before);
    EXPECT_EQ(Sent()[Before], "Morvik_Enable_Analyzer_Mode");
    EXPECT_EQ(Sent().last(), "Morvik_Disable_Analyzer_Mode");
}

// The save questions on an existing file, for a code that asks for the
// start register (0): Yes asks for it, No writes a new file, Cancel writes
// nothing; "Save Node Add. Conf." goes through the per-node dialog.
TEST_F(ScanForm, SavingIntoAnExistingFile)
{
    ParGen("IP_", Loopback);
    Make(0, 0);
    Converter("127.0.0.1:0", Wired_Meters);
    const QString File = Project_Files.File_MBus;
    auto Text = [&] {
        QFile F(File);
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
    };
    RunModal(Form, [&] {
        Wired_Scan();
        Click(Form->Btn_SaveConf);
        ASSERT_TRUE(QFile::exists(File));
        const QString First = Text();

        Boxes->Answer(mrCancel);
        Click(Form->Btn_SaveConf);
        EXPECT_EQ(Boxes->Last().Text, Lang(1337));
        EXPECT_EQ(Boxes->Last().Buttons, mbYesNoCancel);
        EXPECT_EQ(Text(), First) << "Cancel writes nothing";

        // Yes: the start register, refused out of range, then taken; the
        // meters the file holds already are added again when asked.
        Boxes->Answer(mrYes);
        Boxes->Answer(mrOk);
        Boxes->Answer(mrYes);
        TWhen_Shown Start_Register(FScanModbusStart, [&] {
            Type_Over(FScanModbusStart->E_StartModAdd, "65536");
            ClickOnScreen(FScanModbusStart->Btn_OK);
            EXPECT_EQ(Boxes->Last().Text, Lang(1806));
            Type_Over(FScanModbusStart->E_StartModAdd, "100");
            Click(FScanModbusStart->Btn_OK);
        });
        const int Saved_Before = Boxes->Count();
        Click(Form->Btn_SaveConf);
        EXPECT_TRUE(Start_Register.Ran);
        EXPECT_EQ(FScanModbusStart->StartModAdd, 100);
        EXPECT_EQ(Boxes->Count(), Saved_Before + 4);
        EXPECT_TRUE(Boxes->Boxes[size_t(Boxes->Count() - 2)].Text.startsWith(Lang(1343)));
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        EXPECT_EQ(Text().count("<Nodo "), 2 * First.count("<Nodo ")) << "appended";

        // No: a new file again.
        Boxes->Answer(mrNo);
        Click(Form->Btn_SaveConf);
        EXPECT_EQ(Text().count("<Nodo "), First.count("<Nodo "));

        // The per-node save: one row per meter, checked before it closes.
        ASSERT_TRUE(Form->Btn_SaveConfManual->Visible());
        Boxes->Answer(mrNo);
        TWhen_Shown Per_Node(FModbusStartAdd_SD, [&] {
            ZAzoRadoroDero *G = FModbusStartAdd_SD->sga;
            EXPECT_EQ(G->Cells(0, 1), "1 - 12345678");
            EXPECT_EQ(G->Cells(0, 2), "5 - 87654321");
            EXPECT_EQ(G->Cells(1, 2), "1");
            G->SetCells(1, 2, "60000");
            Click(FModbusStartAdd_SD->Btn_OK);
            EXPECT_EQ(Boxes->Last().Text, Lang(2208) + "2" + Lang(2210));
            G->SetCells(1, 2, "300");
            Click(FModbusStartAdd_SD->CB_En_NodeState);
            Click(FModbusStartAdd_SD->Btn_OK);
        });
        Click(Form->Btn_SaveConfManual);
        EXPECT_TRUE(Per_Node.Ran);
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        const TSaveConfXML R = Form->Save_Record(false, 0, 1, 1);
        EXPECT_EQ(R.SMN_Array, (std::vector<int32_t>{1, 300}));
        EXPECT_TRUE(R.En_NodeState);
        EXPECT_EQ(R.Index_Baud, 3);
        EXPECT_EQ(R.Index_Par, 1);
        EXPECT_EQ(R.Cut_After, 3);
        CloseBox(Form);
    });
}

// ---- wireless ------------------------------------------------------------------------------

// A model with both scans and an editable port: an encrypted meter appears in
// red, its key goes in through the key dialog at the mouse, and its next
// telegram decodes (green); the grid is checked on the screen.
TEST_F(ScanForm, WirelessMeterKeyedThroughTheKeyDialog)
{
    const auto T = Telegrams();
    const uint16_t P = Telit_Window();
    RunModal(Form, [&] {
        ASSERT_TRUE(Form->CB_ScanMethod->Visible());
        Choose(Form->CB_ScanMethod, 1);
        ASSERT_TRUE(Form->E_Port->Visible());
        ASSERT_TRUE(Form->E_Port->Enabled());
        Type_Over(Form->E_Port, QString::number(P));
        Click(Form->Btn_StartScan);
        ASSERT_EQ(Form->Mode(), 4);
        ASSERT_TRUE(WaitUntil([&] { return Form->TR_ScanDecode->Step() == mbus_scan::Step_Telit_Listening; }));

        TLoomStringGrid *G = Form->LSG_Wireless;
        // A readable meter (row 1), then an encrypted one (row 2).
        Fake->Command(Clock.Control, "telegram " + T.at("plain_long_tpl telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 1) == "87654321"; }));
        Fake->Command(Clock.Control, "telegram " + T.at("mode5_ell telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 2) == "12345678"; }));
        EXPECT_EQ(G->RowCount(), 3);
        EXPECT_EQ(G->Cells(0, 2), "2");
        EXPECT_EQ(G->Cells(7, 2), "ABC(0443)");
        EXPECT_EQ(G->Cells(9, 2), "1 (01)");
        EXPECT_EQ(G->Cells(10, 2), "7 (07)");
        EXPECT_EQ(G->Cells(12, 2), "");

        // On the screen, each row away from the selection: the colour behind
        // the text, the text on it, the image of the last column.
        auto Row_Looks = [&](int Row, QRgb Colour, QRgb Image) {
            G->SetLeftCol(8); // the address up to the last column in view
            ProcessMessages();
            const QImage Shot = Screenshot(G);
            const TRect Cell = G->CellRect(8, Row);
            EXPECT_EQ(Shot.pixel(Cell.Right - 3, Cell.Top + 3), Colour) << Row;
            int Dark = 0;
            for (int X = Cell.Left; X < Cell.Right; ++X)
                Dark += qGray(Shot.pixel(X, (Cell.Top + Cell.Bottom) / 2)) < 100;
            EXPECT_GT(Dark, 3) << "the address is drawn on the colour";
            const TPoint Mark = Cell_Centre(G, 12, Row);
            EXPECT_EQ(Shot.pixel(Mark.X, Mark.Y), Image) << Row;
        };
        const QRgb Red = qRgb(255, 187, 185), Green = qRgb(168, 255, 168);
        const QRgb Lock = qRgb(200, 30, 30), Open = qRgb(20, 160, 20);
        Row_Looks(2, Red, Lock);

        // A click shows the meter's tree.
        const TPoint Encrypted = Cell_Centre(G, 8, 2);
        Click(G, Encrypted.X, Encrypted.Y);
        const QStringList Root = Node_Texts(Form->VST_Wireless, nullptr);
        ASSERT_EQ(Root.size(), 1);
        EXPECT_EQ(Root[0], "Manufacturer = ABC - Address = 12345678 - Version = 1 - Device Type = 7 - CRIPTED!!");
        Row_Looks(1, Green, Open);

        // A double click on the readable meter does nothing.
        const TPoint Readable = Cell_Centre(G, 8, 1);
        DoubleClick(G, Readable.X, Readable.Y);
        EXPECT_EQ(Screen->ActiveForm(), Form);

        // The key dialog opens at the mouse, kept inside the window.
        TWhen_Shown Key(FInsertKeyWireless, [&] {
            const TRect D = FInsertKeyWireless->BoundsRect();
            const TPoint Client = Form->ClientToScreen({Form->ClientWidth(), Form->ClientHeight()});
            EXPECT_LE(D.Right, Client.X);
            EXPECT_LE(D.Bottom, Client.Y);
            Click(FInsertKeyWireless->E_Key);
            TypeText("000102030405060708090a0b0c0d0e0");
            ClickOnScreen(FInsertKeyWireless->Btn_OK);
            EXPECT_EQ(Boxes->Last().Text, Lang(1704));
            Click(FInsertKeyWireless->E_Key);
            PressKey(VK_END);
            TypeText("g");
            Click(FInsertKeyWireless->Btn_OK);
            EXPECT_EQ(Boxes->Last().Text, Lang(1703));
            Click(FInsertKeyWireless->E_Key);
            PressKey(VK_END);
            PressKey(VK_BACK);
            TypeText("f");
            EXPECT_EQ(FInsertKeyWireless->E_Key->Text(), "000102030405060708090A0B0C0D0E0F");
            Click(FInsertKeyWireless->Btn_OK);
        });
        const TPoint Near_Edge = Cell_Centre(G, 11, 2);
        DoubleClick(G, Near_Edge.X, Near_Edge.Y);
        ASSERT_TRUE(WaitUntil([&] { return Key.Ran; }));
        ASSERT_TRUE(WaitUntil([&] {
            return Sent().contains("ATS485=15\\r") && Form->TR_ScanDecode->Listening_Without_Key();
        }));

        // Its next telegram decodes.
        Fake->Command(Clock.Control, "telegram " + T.at("mode5_ell telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->CellProperties(1, 2)->BrushColor() == RGB(168, 255, 168); }));
        EXPECT_EQ(G->RowCount(), 3) << "a meter heard again keeps its row";
        Click(G, Readable.X, Readable.Y);
        Row_Looks(2, Green, Open);
        Click(G, Encrypted.X, Encrypted.Y);
        PVirtualNode Meter = Form->VST_Wireless->GetFirst();
        EXPECT_TRUE(Form->VST_Wireless->Text(Meter, 0).endsWith("Device Type = 7 - "));
        EXPECT_GE(Form->VST_Wireless->ChildCount(Meter), 1u);

        // Unticking the meter keeps it out of the saved network.
        const TRect Box = Form->VST_Wireless->GetCheckBoxRect(Meter);
        Click(Form->VST_Wireless, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
        {
            std::lock_guard L(Wireless_Slave_List.Lock);
            EXPECT_FALSE(Wireless_Slave_List[1]->Enable);
            EXPECT_TRUE(Wireless_Slave_List[0]->Enable);
        }
        Click(Form->Btn_StopScan);
        ASSERT_TRUE(Mode_Is(5));
        EXPECT_EQ(Sent().last(), "Morvik_Disable_Configuration_Mode");
        CloseBox(Form);
    });
}

// The listener's report travels as a copy: the meter changed or freed
// after the report does not change what the grid shows, and nothing of the
// window is touched until the user-interface thread takes the report.
TEST_F(ScanForm, ListenerReportsReachTheGridAsCopies)
{
    Make(0, 1);
    RunModal(Form, [&] {
        auto *M = new TSlave_wMBus;
        M->ALA_Address = 0x11223344;
        M->ALA_Manu_str = "ABC";
        M->Cripted = true;
        {
            std::lock_guard L(Wireless_Slave_List.Lock);
            Wireless_Slave_List.Add(M);
        }
        std::thread Listener([M] {
            TFScanDecode::Show_Wireless_Slave_Row(0, M);
            std::lock_guard L(Wireless_Slave_List.Lock);
            M->ALA_Address = 0x55667788;
            M->Cripted = false;
        });
        Listener.join();
        EXPECT_EQ(Form->LSG_Wireless->Cells(8, 1), "") << "nothing before the user-interface thread takes it";
        ASSERT_TRUE(WaitUntil([&] { return !Form->LSG_Wireless->Cells(8, 1).isEmpty(); }));
        EXPECT_EQ(Form->LSG_Wireless->Cells(8, 1), "11223344");
        EXPECT_EQ(Form->LSG_Wireless->CellProperties(1, 1)->BrushColor(), RGB(255, 187, 185));
        CloseBox(Form);
    });
}

// A control used outside the user-interface thread stops the program at
// once, with the control's name.
TEST_F(ScanForm, ControlsBelongToTheUserInterfaceThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Make(0, 1);
    EXPECT_DEATH(std::thread([&] { Form->LSG_Wireless->Invalidate(); }).join(),
                 "LSG_Wireless used outside the user-interface thread");
}

// Device code 12 (type 21) listens on the converter's port 10001, which the
// engineer cannot change; the option rows follow the chosen scan.
TEST_F(ScanForm, LayoutByDeviceCodeAndScanKind)
{
    Make(12, 1);
    RunModal(Form, [&] {
        EXPECT_EQ(Form->ClientHeight(), 571);
        EXPECT_EQ(Form->ClientWidth(), 922);
        EXPECT_EQ(Form->L_ScanMethod->Left(), 32);
        EXPECT_EQ(Form->CB_ScanMethod->Left(), 176);
        EXPECT_EQ(Form->CB_ScanMethod->Top(), Form->L_ScanMethod->Top() - 3);
        EXPECT_EQ(Form->L_ScanBy->Top(), Form->L_ScanMethod->Top() + 24);
        EXPECT_EQ(Form->L_MBus_ParGen->Left(), 16);
        EXPECT_EQ(Form->L_MBus_ParGen->Top(), Form->L_IP->Top() + 32);
        EXPECT_EQ(Form->E_IP2->Left() - Form->E_IP1->Left(), 66);
        EXPECT_TRUE(Form->CB_Opt_App_Reset->Visible());
        EXPECT_FALSE(Form->CB_wMBus_Mode->Visible());

        Choose(Form->CB_ScanMethod, 1);
        EXPECT_FALSE(Form->CB_ScanBy->Visible());
        EXPECT_EQ(Form->E_Port->Text(), "10001");
        EXPECT_FALSE(Form->E_Port->Enabled());
        EXPECT_TRUE(Form->CB_wMBus_Mode->Visible());
        EXPECT_FALSE(Form->CB_MBus_Baud->Visible());
        EXPECT_FALSE(Form->CB_Opt_App_Reset->Visible());
        EXPECT_TRUE(Form->CB_Opt_Enable_Remote_Scan->Visible());

        // A dot moves on to the next part of the address and is not typed;
        // in the last part it stays there.
        Type_Over(Form->E_IP1, "10.");
        EXPECT_EQ(Form->E_IP1->Text(), "10");
        EXPECT_TRUE(Form->E_IP2->Focused());
        Type_Over(Form->E_IP4, "7.");
        EXPECT_EQ(Form->E_IP4->Text(), "7");
        EXPECT_TRUE(Form->E_IP4->Focused());
        CloseBox(Form);
    });
    delete Form;
    Make(6, 0);
    RunModal(Form, [&] {
        EXPECT_EQ(Form->ClientHeight(), 523);
        EXPECT_FALSE(Form->L_ScanMethod->Visible());
        EXPECT_EQ(Form->L_ScanBy->Left(), 32);
        CloseBox(Form);
    });
}

// Appending a scan to a file that already holds its meters asks first: No
// leaves the meters the file holds out, Yes adds them a second time.
TEST_F(ScanForm, AppendOntoMetersTheFileHoldsAsks)
{
    ParGen("BACnet_IP", Loopback);
    Make(6, 0);
    Converter("127.0.0.1:0", Wired_Meters);
    const QString File = Project_Files.File_MBus;
    auto Nodes = [&] { return XPath(File, "count(/*/Nodo)"); };
    RunModal(Form, [&] {
        Wired_Scan();
        Click(Form->Btn_SaveConf);
        ASSERT_EQ(Nodes(), "2");
        for (const int Answer : {int(mrNo), int(mrYes)}) {
            Boxes->Answer(mrYes); // add to the file
            Boxes->Answer(Answer);
            Click(Form->Btn_SaveConf);
            ASSERT_GE(Boxes->Count(), 3);
            const auto &Asked = Boxes->Boxes[size_t(Boxes->Count() - 2)];
            EXPECT_EQ(Asked.Text, Lang(1343) + "\n\nID 1 - " + Wired_Slave_List[0]->descManufacture + "\nID 5 - " +
                                      Wired_Slave_List[1]->descManufacture);
            EXPECT_EQ(Asked.Buttons, mbYesNoCancel);
            EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        }
        EXPECT_EQ(Nodes(), "4") << "No added none, Yes both";
        Boxes->Answer(mrYes);
        Boxes->Answer(mrCancel);
        Click(Form->Btn_SaveConf);
        EXPECT_EQ(Nodes(), "4") << "Cancel saves nothing";
        CloseBox(Form);
    });
}

// The wireless session as the engineer runs it: a record unticked stays
// unticked when its meter sends again (in the tree and in the file), the
// received and lost telegrams are shown, a telegram the module forwards while
// a key is programmed does not end the session, a key the module refuses is
// named and the session listens on, and a key after Stop says why it was not
// taken.
TEST_F(ScanForm, WirelessSessionKeepsWhatTheUserChose)
{
    const auto T = Telegrams();
    const uint16_t P = Telit_Window();
    // A receive buffer small enough for a burst to overflow.
    Form->TR_ScanDecode->UDP().SetSocketBufferSize(4096);
    TVirtualStringTree *Tree = Form->VST_Wireless;
    auto Click_Box = [&](PVirtualNode N) {
        Tree->ScrollIntoView(N);
        const TRect Box = Tree->GetCheckBoxRect(N);
        Click(Tree, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
    };
    auto Heard_Again = [&] {
        const uint64_t Heard = Form->TR_ScanDecode->Received_Datagrams();
        return [this, Heard] {
            if (!WaitUntil([&] { return Form->TR_ScanDecode->Received_Datagrams() > Heard; }))
                return false;
            WaitUntil([] { return false; }, 300); // the view takes the row
            return true;
        };
    };
    RunModal(Form, [&] {
        Choose(Form->CB_ScanMethod, 1);
        Type_Over(Form->E_Port, QString::number(P));
        Click(Form->Btn_StartScan);
        ASSERT_TRUE(WaitUntil([&] { return Form->TR_ScanDecode->Step() == mbus_scan::Step_Telit_Listening; }));
        TLoomStringGrid *G = Form->LSG_Wireless;
        Fake->Command(Clock.Control, "telegram " + T.at("plain_long_tpl telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 1) == "87654321"; }));
        Fake->Command(Clock.Control, "telegram " + T.at("mode5_ell telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 2) == "12345678"; }));

        // The readable meter's tree, its first record unticked.
        const TPoint Readable = Cell_Centre(G, 8, 1);
        Click(G, Readable.X, Readable.Y);
        PVirtualNode Meter = Tree->GetFirst();
        ASSERT_NE(Meter, nullptr);
        ASSERT_GE(Tree->ChildCount(Meter), 2u);
        const TRect Row = Tree->GetDisplayRect(Meter);
        DoubleClick(Tree, Row.Left + 120, (Row.Top + Row.Bottom) / 2);
        ASSERT_TRUE(Tree->Expanded(Meter));
        Click_Box(Tree->GetFirstChild(Meter));
        EXPECT_EQ(Tree->CheckState(Meter), csMixedNormal);

        // The meter sends again: the tree shows the choice.
        auto Again = Heard_Again();
        Fake->Command(Clock.Control, "telegram " + T.at("plain_long_tpl telit"));
        ASSERT_TRUE(Again());
        Meter = Tree->GetFirst();
        ASSERT_NE(Meter, nullptr);
        EXPECT_EQ(Tree->CheckState(Tree->GetFirstChild(Meter)), csUncheckedNormal);
        EXPECT_EQ(Tree->CheckState(Meter), csMixedNormal);

        // A telegram forwarded just before the module's "OK": the key still
        // goes in and the session goes on.
        Fake->Command(Clock.Control, "precede " + T.at("plain_short_tpl telit"));
        const TPoint Encrypted = Cell_Centre(G, 8, 2);
        auto Enter_Key = [&] {
            TWhen_Shown Key(FInsertKeyWireless, [&] {
                Click(FInsertKeyWireless->E_Key);
                TypeText("000102030405060708090A0B0C0D0E0F");
                Click(FInsertKeyWireless->Btn_OK);
            });
            DoubleClick(G, Encrypted.X, Encrypted.Y);
            ASSERT_TRUE(WaitUntil([&] { return Key.Ran; }));
        };
        const int Boxes_Before = Boxes->Count();
        Enter_Key();
        ASSERT_TRUE(WaitUntil([&] {
            return Sent().contains("ATS485=15\\r") && Form->TR_ScanDecode->Listening_Without_Key();
        }));
        WaitUntil([] { return false; }, 1200); // a full turn of the window's timer
        EXPECT_EQ(Boxes->Count(), Boxes_Before);
        EXPECT_EQ(Form->Mode(), 4);

        // A module that refuses a key: the failure is named, the session listens on.
        Fake->Command(Clock.Control, "err");
        Enter_Key();
        ASSERT_TRUE(WaitUntil([&] { return Boxes->Count() == Boxes_Before + 1; }));
        EXPECT_EQ(Boxes->Last().Text, Lang(1347) + "12345678" + Lang(1348));
        EXPECT_EQ(Boxes->Last().Type, mtError);
        EXPECT_EQ(Form->Mode(), 4);
        ASSERT_TRUE(WaitUntil([&] { return Form->TR_ScanDecode->Listening_Without_Key(); }));

        // A burst the receive buffer cannot hold: the loss is shown (and the
        // meter sending it keeps its record unticked throughout).
        const uint64_t Before_Burst = Form->TR_ScanDecode->Received_Datagrams();
        Fake->Command(Clock.Control, "burst 3000 " + T.at("plain_long_tpl telit"));
        auto Accounted = [&] {
            return Form->TR_ScanDecode->Received_Datagrams() - Before_Burst + Form->TR_ScanDecode->Lost_Datagrams();
        };
        ASSERT_TRUE(WaitUntil([&] { return Accounted() >= 3000; }, 90000)) << Accounted();
        EXPECT_GT(Form->TR_ScanDecode->Lost_Datagrams(), 0u);
        ASSERT_TRUE(WaitUntil([&] { return Form->L_Telegrams->Caption().endsWith(Lang(1350) +
                                           QString::number(Form->TR_ScanDecode->Lost_Datagrams())); }, 5000));
        EXPECT_TRUE(Form->L_Telegrams->Visible());

        Click(Form->Btn_StopScan);
        ASSERT_TRUE(Mode_Is(5, 60000));
        const TMBusScanDecode &S = *Form->TR_ScanDecode;
        EXPECT_EQ(Form->L_Telegrams->Caption(), Lang(1349) + QString::number(S.Received_Telegrams()) + Lang(1350) +
                                                     QString::number(S.Lost_Datagrams()));
        EXPECT_LT(S.Received_Telegrams(), S.Received_Datagrams()) << "the module's replies are no telegrams";
        EXPECT_GT(S.Lost_Datagrams(), 0u);
        EXPECT_TRUE(Form->L_Telegrams->Visible()) << "the finished scan shows them too";

        // After Stop a key is not taken, and the window says why.
        Enter_Key();
        EXPECT_EQ(Boxes->Last().Text, Lang(1344));

        // The session's meters are saved, the unticked record off.
        Click(Form->Btn_SaveConf);
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        CloseBox(Form);
    });
    const QString File = Project_Files.File_MBus;
    EXPECT_EQ(XPath(File, "count(/*/Nodo)"), "2");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/@wMBus_Add"), QString::number(0x87654321 - 0x100000000LL));
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/@Enable_Node"), "1");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/Variabile[1]/@Enable"), "0");
    EXPECT_EQ(XPath(File, "/*/Nodo[1]/Variabile[2]/@Enable"), "1");
    EXPECT_EQ(XPath(File, "/*/Nodo[2]/@wMBus_En_Key"), "1");
    EXPECT_EQ(XPath(File, "/*/Nodo[2]/@wMBus_Key_16"), "15");
    // The file holds the meters' keys: its owner's alone.
    EXPECT_EQ(QFile::permissions(File) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

// An error after listening began (the converter can no longer be reached
// when a key is to be programmed): the window says so, naming the step and
// the error, and keeps the meters heard, which can be saved.
TEST_F(ScanForm, ErrorAfterListeningIsShownAndTheMetersStay)
{
    const auto T = Telegrams();
    const uint16_t P = Telit_Window();
    RunModal(Form, [&] {
        Choose(Form->CB_ScanMethod, 1);
        Type_Over(Form->E_Port, QString::number(P));
        Click(Form->Btn_StartScan);
        ASSERT_TRUE(WaitUntil([&] { return Form->TR_ScanDecode->Step() == mbus_scan::Step_Telit_Listening; }));
        TLoomStringGrid *G = Form->LSG_Wireless;
        Fake->Command(Clock.Control, "telegram " + T.at("mode5_ell telit"));
        ASSERT_TRUE(WaitUntil([&] { return G->Cells(8, 1) == "12345678"; }));
        Clock.Fail_At = Clock.Sends + 1;
        const int Boxes_Before = Boxes->Count();
        TWhen_Shown Key(FInsertKeyWireless, [&] {
            Click(FInsertKeyWireless->E_Key);
            TypeText("000102030405060708090A0B0C0D0E0F");
            Click(FInsertKeyWireless->Btn_OK);
        });
        const TPoint Encrypted = Cell_Centre(G, 8, 1);
        DoubleClick(G, Encrypted.X, Encrypted.Y);
        ASSERT_TRUE(WaitUntil([&] { return Key.Ran; }));
        ASSERT_TRUE(Mode_Is(5, 30000)) << Form->Mode();
        ASSERT_TRUE(WaitUntil([&] { return Boxes->Count() > Boxes_Before; }));
        EXPECT_EQ(Boxes->Last().Text,
                  Lang(1351) + "200 (Cannot send: Network is unreachable)" + Lang(1352));
        EXPECT_EQ(Boxes->Last().Type, mtError);
        EXPECT_EQ(G->Cells(8, 1), "12345678");
        Click(Form->Btn_SaveConf);
        EXPECT_EQ(Boxes->Last().Text, Lang(1330));
        CloseBox(Form);
    });
    EXPECT_EQ(XPath(Project_Files.File_MBus, "count(/*/Nodo)"), "1");
}

// ---- the dialogs ---------------------------------------------------------------------------

TEST_F(ScanForm, DialogChecks)
{
    // The key: exactly 32 characters, each a hexadecimal digit.
    EXPECT_TRUE(TFInsertKeyWireless::Check_Data("0123456789ABCDEF"));
    EXPECT_FALSE(TFInsertKeyWireless::Check_Data("0123G"));
    EXPECT_FALSE(TFInsertKeyWireless::Check_Data("abc"));

    // The start register: 1-65535.
    struct Case { const char *Text; bool Ok; };
    for (const Case &C : {Case{"0", false}, Case{"65536", false}, Case{"abc", false}, Case{"1", true},
                          Case{"65535", true}}) {
        const int Before = Boxes->Count();
        const int R = RunModal(FScanModbusStart, [&] {
            Type_Over(FScanModbusStart->E_StartModAdd, C.Text);
            Click(FScanModbusStart->Btn_OK);
            if (!C.Ok) {
                EXPECT_EQ(Boxes->Count(), Before + 1) << C.Text;
                EXPECT_EQ(Boxes->Last().Text, Lang(1806));
                Click(FScanModbusStart->Btn_Cancel);
            }
        });
        EXPECT_EQ(R, C.Ok ? mrOk : mrCancel) << C.Text;
    }
    EXPECT_EQ(FScanModbusStart->StartModAdd, 65535);

    // The per-node table: the first bad row only; an empty table passes.
    FModbusStartAdd_SD->Fill({"1 - 1", "2 - 2", "3 - 3", "4 - 4"});
    ZAzoRadoroDero *G = FModbusStartAdd_SD->sga;
    G->SetCells(1, 2, "");
    G->SetCells(1, 4, "60000");
    EXPECT_FALSE(FModbusStartAdd_SD->Check_Data());
    EXPECT_EQ(Boxes->Last().Text, Lang(2208) + "2" + Lang(2209));
    G->SetCells(1, 2, "59999");
    EXPECT_FALSE(FModbusStartAdd_SD->Check_Data());
    EXPECT_EQ(Boxes->Last().Text, Lang(2208) + "4" + Lang(2210));
    G->SetCells(1, 4, "x");
    EXPECT_FALSE(FModbusStartAdd_SD->Check_Data());
    EXPECT_EQ(FModbusStartAdd_SD->Start_Addresses(), (std::vector<int32_t>{1, 59999, 1, 1}));
    FModbusStartAdd_SD->Fill({});
    const int Before = Boxes->Count();
    EXPECT_TRUE(FModbusStartAdd_SD->Check_Data());
    EXPECT_EQ(Boxes->Count(), Before);
    EXPECT_TRUE(FModbusStartAdd_SD->Start_Addresses().empty());
}

} // namespace
