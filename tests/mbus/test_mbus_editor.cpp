// The M-Bus network editor driven as a user drives it: the tree, the node
// page with the wireless panel, the variable page, the tree's menu, the
// new-node dialog, import, OK and Cancel; the file it writes read back by an
// independent parser and built into bank files.
#include "support/layout_check.h"
#include "support/table_form.h"
#include "form_hand.h"
#include "support/test_files.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "platform/ui/extctrls.h"
#include "core/export_fields.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "exports/ede_export.h"
#include "exports/export_reader.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "mbus/forms/meter_bus_form.h"
#include "mbus/forms/new_id_node_form.h"
#include "mbus/network_file.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/treeview.h"
#include "tables/eng_unit_form.h"

#include <QDir>
#include <sys/stat.h>
#include <QFile>
#include <memory>
#include <span>

using namespace lwtest;

namespace {

// ---- the user's hand -------------------------------------------------------------------

void Click_Line(TFMeter_Bus &F, TTreeNode *Line)
{
    ASSERT_NE(Line, nullptr);
    F.TW->ScrollIntoView(Line->VirtualNode());
    const TRect R = F.TW->GetDisplayRect(Line->VirtualNode());
    Click(F.TW, R.Left + 40, R.Top + R.Height() / 2);
    ASSERT_EQ(F.TW->Selected(), Line);
}

TTreeNode *Node_Line(TFMeter_Bus &F, int Node) { return F.NODE_ORIG->Item(Node); }
TTreeNode *Var_Line(TFMeter_Bus &F, int Node, int Var) { return F.NODE_ORIG->Item(Node)->Item(Var); }

enum TMenu_Item { Copy_Variable = 0, Paste_Variable = 1, Copy_Node = 3, Paste_Node = 4, Delete_Items = 6 };

// A right click on Line and item Item of the tree's menu; Inside runs in the
// modal window the command opens (the new-node dialog), if any.
void Menu(TFMeter_Bus &F, TTreeNode *Line, TMenu_Item Item)
{
    bool Ran = false;
    Application->QueueCall([&] {
        Ran = true;
        TPopupMenuWindow *W = TPopupMenu::ActivePopupWindow();
        ASSERT_NE(W, nullptr) << "the tree's menu is not open";
        const TRect R = W->ItemRect(Item);
        MouseMove(W, R.Left + 10, R.Top + 3);
        Click(W, R.Left + 10, R.Top + 3);
    });
    F.TW->ScrollIntoView(Line->VirtualNode());
    const TRect R = F.TW->GetDisplayRect(Line->VirtualNode());
    Click(F.TW, R.Left + 40, R.Top + R.Height() / 2, Qt::RightButton);
    ProcessMessages();
    EXPECT_TRUE(Ran);
}

class MBusEditor : public TableFormTest
{
protected:
    void TearDown() override
    {
        Form.reset();
        delete FNewIDNode;
        delete FBACnet_Eng_Unit;
        TableFormTest::TearDown();
    }
    TFMeter_Bus &Editor(int Type)
    {
        Use_Model(Type, TProjectFileRole::MBus);
        Form = std::make_unique<TFMeter_Bus>(nullptr, Type);
        return *Form;
    }
    std::string Last_Box() const
    {
        return Boxes.Recorder.Boxes.empty() ? std::string() : Boxes.Recorder.Last().Text.toStdString();
    }
    // One node of the editor's clipboard-free default, addressed by Primary.
    static QByteArray Node_Xml(int Primary, const QByteArray &Vars = {}, const QByteArray &Extra = {})
    {
        return "<Nodo Enable_Node=\"1\" ID_Primary=\"" + QByteArray::number(Primary) +
               "\" ID_Secondary=\"1\" Descrizione=\"N" + QByteArray::number(Primary) + "\"" + Extra + ">" + Vars +
               "</Nodo>";
    }
    static QByteArray Var_Xml(const QByteArray &Attrs = "Type=\"0\" Fun_Field=\"0\" Dim=\"2\"")
    {
        return "<Variabile Enable=\"1\" Desc=\"V\" " + Attrs + "/>";
    }
    static QByteArray Network_Xml(const QByteArray &Nodes)
    {
        return "<M-Bus_Network>" + Nodes + "</M-Bus_Network><!--SW_VERSION = 1.600-->";
    }
    std::unique_ptr<TFMeter_Bus> Form;
};

} // namespace

// Two nodes (one wired, one wireless) and variables of three kinds, typed
// and clicked in; OK writes the golden file, which the image builder builds.
TEST_F(MBusEditor, TwoNodeNetworkByKeysAndClicksIsTheGoldenFileAndBuilds)
{
    // The usual umask: the key-holding files must not rely on a strict one.
    const mode_t Umask = umask(022);
    struct TRestore { mode_t M; ~TRestore() { umask(M); } } Restore{Umask};
    TFMeter_Bus &F = Editor(21);
    EXPECT_EQ(RunModal(&F, [&] {
                  // Type 21 starts on a wireless node: the wired identifiers give way to the panel.
                  EXPECT_TRUE(F.P_wMBus_Node->Visible());
                  EXPECT_FALSE(F.RB_ID_Primary->Visible());
                  Pick(F.CB_MBus_Type, 1);
                  EXPECT_FALSE(F.P_wMBus_Node->Visible());
                  EXPECT_TRUE(F.RB_ID_Primary->Visible());
                  Retype(F.E_New_Node_Desc, "Boiler");
                  Retype(F.E_New_Node_ID_Pri, "5");
                  Press(F.CB_Node_State);
                  Press(F.btn_Add_Node);
                  ASSERT_EQ(F.Nodi_List.size(), 1u);
                  EXPECT_EQ(Node_Line(F, 0)->Text(), "ID 5 - Boiler");

                  Click_Line(F, Node_Line(F, 0));
                  EXPECT_EQ(F.btn_Add_Node->Caption(), "MODIFY NODE");
                  EXPECT_EQ(F.btn_Add_Var->Caption(), "ADD VARIABLE");
                  // An energy counter by type, storage number typed in hexadecimal.
                  Retype(F.E_New_Var_Desc, "Heat energy");
                  Pick(F.CB_Var_ToD, 1);
                  Pick(F.CB_Var_ToD, 0);
                  EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "18");
                  Retype(F.E_Sto_Num, "0x10");
                  Pick(F.CB_Var_Dim, 2);
                  Press(F.btn_Add_Var);
                  // The new variable is shown selected under its opened node;
                  // the node's line starts the next one.
                  EXPECT_TRUE(Node_Line(F, 0)->Expanded());
                  EXPECT_EQ(F.TW->Selected(), Var_Line(F, 0, 0));
                  Click_Line(F, Node_Line(F, 0));
                  // A value whose type is in its VIFE, divided by ten.
                  Retype(F.E_New_Var_Desc, "Energy MWh");
                  Pick(F.CB_Var_Dim, 2);
                  Pick(F.CB_Var_ToD, 19);
                  Pick(F.CB_VIFE, 51);
                  EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "146");
                  Pick(F.CB_PostOpe, 1);
                  Retype(F.E_Sto_Num, "0");
                  Press(F.btn_Add_Var);
                  Click_Line(F, Node_Line(F, 0));
                  // A value with its unit as text, of variable length.
                  Retype(F.E_New_Var_Desc, "Unit text");
                  Pick(F.CB_PostOpe, 0);
                  Pick(F.CB_VIFE, 0);
                  Pick(F.CB_Var_ToD, 21);
                  EXPECT_TRUE(F.E_VIF_ASCII->Enabled());
                  Retype(F.E_VIF_ASCII, "kWh");
                  Pick(F.CB_Var_Dim, 7);
                  EXPECT_TRUE(F.E_Length->Enabled());
                  Retype(F.E_Length, "12");
                  Press(F.btn_Add_Var);
                  ASSERT_EQ(Node_Line(F, 0)->Count(), 3);
                  EXPECT_EQ(Var_Line(F, 0, 2)->Text(), "VAR - Unit text");

                  // The root line: nothing selected, so the node button adds.
                  Click_Line(F, F.NODE_ORIG);
                  EXPECT_EQ(F.btn_Add_Node->Caption(), "ADD NODE");
                  Pick(F.CB_MBus_Type, 0);
                  EXPECT_TRUE(F.P_wMBus_Node->Visible());
                  EXPECT_GT(F.btn_Add_Node->Top(), F.P_wMBus_Node->Top() + F.P_wMBus_Node->Height() - 1);
                  Retype(F.E_New_Node_Desc, "Water meter");
                  Retype(F.E_wMBus_ManID, "11564");
                  Retype(F.E_wMBus_Add, "12345678");
                  Retype(F.E_wMBus_Ver, "2");
                  Retype(F.E_wMBus_DevType, "7");
                  Press(F.CB_wMBus_EnKey);
                  for (int k = 0; k < 16; ++k)
                      Retype(F.E_wMBus_K[size_t(k)], QString::number(k + 1, 16));
                  Press(F.CB_wMBus_Node_State);
                  Press(F.btn_Add_Node);
                  ASSERT_EQ(F.Nodi_List.size(), 2u);
                  EXPECT_EQ(Node_Line(F, 1)->Text(), "wM-Bus Node - Address 12345678 - Water meter");
                  Click_Line(F, Node_Line(F, 1));
                  Retype(F.E_New_Var_Desc, "Volume");
                  Pick(F.CB_Var_ToD, 2);
                  EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "80");
                  Press(F.btn_Add_Var);
                  EXPECT_EQ(Boxes->Count(), 0) << Last_Box();
                  Press(F.LbButton2);
              }),
              mrOk);
    Expect_Golden(Path(), "M_Bus_21.xml");
    // The file holds the meters' keys: its owner's alone.
    struct stat Network {};
    ASSERT_EQ(stat(QFile::encodeName(Path()).constData(), &Network), 0);
    EXPECT_EQ(Network.st_mode & 0777, 0600u);

    // The image builder takes the file as it is.
    Write_File(Project_Files.File_ParGen,
               "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
               "<Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present><wMBus_Mode>3</wMBus_Mode>"
               "<wMBus_Radio_Channel>6</wMBus_Radio_Channel><Meter_Baud>3</Meter_Baud><Meter_Par>2</Meter_Par>"
               "<Meter_Req_Delay>10</Meter_Req_Delay></Par_Gen>");
    Reset_Build_File_Source();
    Build_Project_Dir = Dir.path();
    Build_Files = Project_Files;
    ASSERT_TRUE(QDir(Dir.path()).mkpath("bin"));
    Build_Bin_Config(21);
    Save_Bin_Files(21);
    const QByteArray B = Read_File(Dir.path() + "/bin/bank1.bin");
    ASSERT_GE(B.size(), 99328 + 64);
    struct stat Bank {};
    ASSERT_EQ(stat(QFile::encodeName(Dir.path() + "/bin/bank1.bin").constData(), &Bank), 0);
    EXPECT_EQ(Bank.st_mode & 0777, 0600u) << "the bank holds the 16 key bytes";
    // The meter table: manufacturer, address, version, device type, the key and its flag.
    EXPECT_EQ(B.mid(99328, 32).toHex(), QByteArray("2c2d785634120207"
                                                   "0102030405060708090a0b0c0d0e0f10"
                                                   "0100000000000000"));
    EXPECT_EQ(B.mid(99328 + 32, 32), QByteArray(32, 0));

    // The BACnet EDE file of the network: the wired meter before the
    // wireless one, which is named by its radio address.
    TEDE_Project EDE;
    EDE.Type = 21;
    EDE.Files = Project_Files;
    EDE.Name = QStringLiteral("Site");
    EDE.Stamp = DateTimeFromQt(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    const QString EDE_File = Dir.path() + "/site.csv";
    Create_BACnet_EDE_File(EDE_File, EDE);
    Expect_Golden_Bytes(Read_File(EDE_File), QStringLiteral("EDE_MBus_21.csv"));
    const std::vector<QStringList> Rows = Csv_Rows(EDE_File);
    ASSERT_EQ(Rows.size(), 7u + 6u + 4u);
    EXPECT_EQ(Rows[11], QStringList({"77_W-12345678_NS_Water meter_1", "77", "NS_Water meter", "48", "1",
                                     "NS_Water meter", "95", ""}));
}

// A wireless address is the eight hexadecimal digits printed on the meter:
// typed in the node page, taken as such and stored as the file's decimal;
// anything else is refused where it is typed, and a hand-edited file with
// such an address stops the build instead of keying meter 0.
TEST_F(MBusEditor, WirelessAddressIsTheMetersHexadecimal)
{
    struct TCase
    {
        const char *Typed;
        const char *Stored; // nullptr: refused
    };
    const TCase Cases[] = {{"12345678", "305419896"}, {"FFFFFFFF", "-1"}, {"00bc614e", "12345678"},
                           {"0x1234", nullptr},       {"abc", nullptr},   {"", nullptr},
                           {"123456789", nullptr},    {" 1234567", nullptr}};
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Typed);
        TFMeter_Bus &F = Editor(21);
        Write_File(Path(), Network_Xml({}));
        Boxes->Boxes.clear();
        Boxes->Answers.clear();
        RunModal(&F, [&] {
            Pick(F.CB_MBus_Type, 0);
            Retype(F.E_New_Node_Desc, "Water");
            Retype(F.E_wMBus_ManID, "1");
            Retype(F.E_wMBus_Add, QString::fromLatin1(C.Typed));
            Retype(F.E_wMBus_Ver, "1");
            Retype(F.E_wMBus_DevType, "7");
            Press(F.btn_Add_Node);
            if (!C.Stored) {
                EXPECT_EQ(Last_Box(), Lang(Text_Wireless_Address).toStdString());
                EXPECT_TRUE(F.Nodi_List.empty());
                Boxes->Answer(mrYes);
                Press(F.LbButton4);
                return;
            }
            EXPECT_EQ(Boxes->Count(), 0) << Last_Box();
            ASSERT_EQ(F.Nodi_List.size(), 1u);
            EXPECT_EQ(F.Nodi_List[0].wMBus_Add, C.Stored);
            EXPECT_EQ(Node_Line(F, 0)->Text(), "wM-Bus Node - Address " + QString::fromLatin1(C.Typed).toUpper() + " - Water");
            Press(F.LbButton2);
        });
    }

    // Files edited by hand: the builder refuses what the editor refuses.
    for (const char *Stored : {"abc", "", "4294967296", "305419896"}) {
        SCOPED_TRACE(Stored);
        Use_Model(21, TProjectFileRole::MBus);
        Write_File(Project_Files.File_ParGen, "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
                                              "<wMBus_Mode>3</wMBus_Mode><wMBus_Radio_Channel>6</wMBus_Radio_Channel>"
                                              "</Par_Gen>");
        Write_File(Path(), Network_Xml(Node_Xml(1, Var_Xml(), " MBus_Type=\"0\" wMBus_Add=\"" + QByteArray(Stored) +
                                                                 "\" wMBus_ManID=\"1\" wMBus_Ver=\"1\" wMBus_DevType=\"7\"")));
        Reset_Build_File_Source();
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        ASSERT_TRUE(QDir(Dir.path()).mkpath("bin"));
        if (QByteArray(Stored) != "305419896") {
            try {
                Build_Bin_Config(21);
                ADD_FAILURE() << "built";
            } catch (const Exception &E) {
                EXPECT_TRUE(E.Message.contains("wMBus_Add")) << E.Message.toStdString();
                EXPECT_TRUE(E.Message.contains("M_Bus.xml")) << E.Message.toStdString();
            }
            continue;
        }
        Build_Bin_Config(21);
        Save_Bin_Files(21);
        EXPECT_EQ(Read_File(Dir.path() + "/bin/bank1.bin").mid(99328, 8).toHex(), QByteArray("0100785634120107"));
    }
}

// Key bytes are hexadecimal as typed ("11" is 0x11), shown and saved with
// "0x"; a file that holds a byte without a prefix keeps its meaning ("11"
// is eleven), in the editor and in the built key table.
TEST_F(MBusEditor, WirelessKeyBytesAreHexadecimal)
{
    auto Build_Key = [&] {
        Write_File(Project_Files.File_ParGen, "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
                                              "<wMBus_Mode>3</wMBus_Mode><wMBus_Radio_Channel>6</wMBus_Radio_Channel>"
                                              "</Par_Gen>");
        Reset_Build_File_Source();
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        QDir(Dir.path()).mkpath("bin");
        Build_Bin_Config(21);
        Save_Bin_Files(21);
        return Read_File(Dir.path() + "/bin/bank1.bin").mid(99328 + 8, 17).toHex();
    };
    {
        TFMeter_Bus &F = Editor(21);
        Write_File(Path(), Network_Xml({}));
        RunModal(&F, [&] {
            Pick(F.CB_MBus_Type, 0);
            Retype(F.E_New_Node_Desc, "Water");
            Retype(F.E_wMBus_ManID, "1");
            Retype(F.E_wMBus_Add, "12345678");
            Retype(F.E_wMBus_Ver, "1");
            Retype(F.E_wMBus_DevType, "7");
            Press(F.CB_wMBus_EnKey);
            ASSERT_TRUE(F.CB_wMBus_EnKey->Checked());
            const char *Typed[16] = {"11", "0x22", "$33", "ff", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "B"};
            for (int K = 0; K < 16; ++K)
                Retype(F.E_wMBus_K[size_t(K)], QString::fromLatin1(Typed[K]));
            // Not a byte: refused, naming the byte.
            Retype(F.E_wMBus_K[4], "100");
            Press(F.btn_Add_Node);
            EXPECT_EQ(Last_Box(), Lang(1265).toStdString());
            Retype(F.E_wMBus_K[4], "0");
            Press(F.btn_Add_Node);
            ASSERT_EQ(F.Nodi_List.size(), 1u) << Last_Box();
            // A node without variables is not built.
            Click_Line(F, Node_Line(F, 0));
            Retype(F.E_New_Var_Desc, "Volume");
            Press(F.btn_Add_Var);
            Press(F.LbButton2);
        });
        const QByteArray Saved = Read_File(Path());
        EXPECT_TRUE(Saved.contains("wMBus_Key_1=\"0x11\" wMBus_Key_2=\"0x22\" wMBus_Key_3=\"0x33\" wMBus_Key_4=\"0xFF\""))
            << Saved.toStdString();
        EXPECT_EQ(Build_Key(), QByteArray("112233ff000102030405060708090a0b01"));
    }
    // A file written before: "11" is eleven, shown as 0x0B and built as such,
    // and saved again it still is.
    Form.reset();
    TFMeter_Bus &F = Editor(21);
    QByteArray Keys = " wMBus_En_Key=\"1\"";
    for (int K = 1; K <= 16; ++K)
        Keys += " wMBus_Key_" + QByteArray::number(K) + "=\"" + (K == 1 ? "11" : K == 2 ? "0x11" : "0") + "\"";
    Write_File(Path(), Network_Xml(Node_Xml(1, Var_Xml(), " MBus_Type=\"0\" wMBus_Add=\"305419896\" wMBus_ManID=\"1\""
                                                           " wMBus_Ver=\"1\" wMBus_DevType=\"7\"" + Keys)));
    EXPECT_EQ(Build_Key(), QByteArray("0b11") + QByteArray(28, '0') + "01");
    Boxes->Boxes.clear();
    RunModal(&F, [&] {
        Click_Line(F, Node_Line(F, 0));
        EXPECT_EQ(F.E_wMBus_K[0]->Text(), "0x0B");
        EXPECT_EQ(F.E_wMBus_K[1]->Text(), "0x11");
        Press(F.btn_Add_Node); // MODIFY NODE, nothing changed
        EXPECT_EQ(Boxes->Count(), 0) << Last_Box();
        Press(F.LbButton2);
    });
    EXPECT_TRUE(Read_File(Path()).contains("wMBus_Key_1=\"0x0B\" wMBus_Key_2=\"0x11\""));
    EXPECT_EQ(Build_Key(), QByteArray("0b11") + QByteArray(28, '0') + "01");
}

// The node checks, each through the node page: identifiers unique among the
// wired nodes, the ranges, a disabled node unchecked, the wireless ranges and
// key bytes only when the key is on.
// A wireless node of type 21 added as a user on a desktop adds it: clicks at
// the controls' screen points and typed keys alone. The add button lies on
// the page below the wireless panel, where the click reaches it.
TEST_F(MBusEditor, WirelessNodeAddedByScreenClicks)
{
    TFMeter_Bus &F = Editor(21);
    auto Type_Into = [](TEdit *E, const QString &Text) {
        ClickOnScreen(E);
        PressKey(VK_END);
        for (int I = 0; I < 10; ++I)
            PressKey(VK_BACK);
        TypeText(Text);
    };
    EXPECT_EQ(RunModal(&F, [&] {
                  ASSERT_TRUE(F.P_wMBus_Node->Visible());
                  EXPECT_EQ(LayoutFaults(&F, "wireless").join(u'\n'), "");
                  Type_Into(F.E_New_Node_Desc, "Water meter");
                  Type_Into(F.E_wMBus_ManID, "11564");
                  Type_Into(F.E_wMBus_Add, "12345678");
                  Type_Into(F.E_wMBus_Ver, "2");
                  Type_Into(F.E_wMBus_DevType, "7");
                  ClickOnScreen(F.btn_Add_Node);
                  ASSERT_EQ(F.Nodi_List.size(), 1u);
                  EXPECT_EQ(Node_Line(F, 0)->Text(), "wM-Bus Node - Address 12345678 - Water meter");
                  EXPECT_EQ(Boxes->Count(), 0) << Last_Box();
                  ClickOnScreen(F.LbButton2);
              }),
              mrOk);
    EXPECT_TRUE(Read_File(Path()).contains("Descrizione=\"Water meter\"")) << Read_File(Path()).toStdString();
}

TEST_F(MBusEditor, NodeChecks)
{
    struct TCase
    {
        const char *What;
        std::function<void(TFMeter_Bus &)> Type_In;
        const char *Message; // "" when the node is accepted
    };
    const TCase Cases[] = {
        {"a free primary address", [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "7"); }, ""},
        {"the primary of node 3", [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "3"); }, "Error!! ID Node is already used "},
        {"a secondary equal to node 3's primary",
         [](TFMeter_Bus &F) { Press(F.RB_ID_Secondary); Retype(F.E_New_Node_ID_Sec, "3"); }, "Error!! ID Node is already used "},
        {"the primary of the wireless node (wireless nodes do not count)",
         [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "9"); }, ""},
        {"primary 256", [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "256"); },
         "Error!! Primary ID Node M-Bus must be between 0 and 255 "},
        {"primary abc", [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "abc"); },
         "Error!! Primary ID Node M-Bus must be between 0 and 255 "},
        {"primary 0x10", [](TFMeter_Bus &F) { Retype(F.E_New_Node_ID_Pri, "0x10"); }, ""},
        {"secondary 100000000",
         [](TFMeter_Bus &F) { Press(F.RB_ID_Secondary); Retype(F.E_New_Node_ID_Sec, "100000000"); },
         "Error!! Secondary ID Node M-Bus must be between 0 and 99999999 "},
        {"a disabled node out of range",
         [](TFMeter_Bus &F) { Press(F.CB_Enable_Node); Retype(F.E_New_Node_ID_Pri, "999"); }, ""},
        {"wireless, key byte 7 256 with the key on",
         [](TFMeter_Bus &F) {
             Pick(F.CB_MBus_Type, 0);
             Press(F.CB_wMBus_EnKey);
             for (int k = 0; k < 16; ++k)
                 Retype(F.E_wMBus_K[size_t(k)], k == 6 ? "256" : "0");
         },
         "Error!! Key (Byte 7) must be between 0x00 and 0xFF"},
        {"wireless, key byte 7 256 with the key off",
         [](TFMeter_Bus &F) {
             Pick(F.CB_MBus_Type, 0);
             Retype(F.E_wMBus_K[6], "256");
         },
         ""},
        {"wireless, manufacturer 0x10000", [](TFMeter_Bus &F) { Pick(F.CB_MBus_Type, 0); Retype(F.E_wMBus_ManID, "0x10000"); },
         "Error!! Manufacturer Id must be between 0x0000 and 0xFFFF"},
        {"wireless, version 256", [](TFMeter_Bus &F) { Pick(F.CB_MBus_Type, 0); Retype(F.E_wMBus_Ver, "256"); },
         "Error!! Version must be between 0x00 and 0xFF"},
        // The description names the node's objects in the ";"-separated exports.
        {"a description with \";\"", [](TFMeter_Bus &F) { Retype(F.E_New_Node_Desc, "Boiler; hall"); },
         "Error! A \";\" or a double quote is not allowed here: the exported files use \";\" to separate their columns"},
        // A quote-aware reader (a spreadsheet, Python's csv) would merge fields.
        {"a description with a double quote", [](TFMeter_Bus &F) { Retype(F.E_New_Node_Desc, "\"Hot\" water"); },
         "Error! A \";\" or a double quote is not allowed here: the exported files use \";\" to separate their columns"},
        // The EDE file is Windows-1252: the character would be written as "?".
        {"a description outside Windows-1252", [](TFMeter_Bus &F) { Retype(F.E_New_Node_Desc, "\u0394p boiler"); },
         "Error! The device cannot store a character of this text (it takes Windows-1252 only)"},
        {"a description in Windows-1252", [](TFMeter_Bus &F) { Retype(F.E_New_Node_Desc, "Caf\u00e9 \u20ac 'A'"); }, ""},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.What);
        TFMeter_Bus &F = Editor(21);
        // Node 3 wired, node 9 wireless.
        Write_File(Path(), Network_Xml(Node_Xml(3, {}, " MBus_Type=\"1\"") + Node_Xml(9, {}, " MBus_Type=\"0\"")));
        Boxes->Boxes.clear();
        Boxes->Answers.clear();
        RunModal(&F, [&] {
            // The panel's fields while it shows, then a wired node.
            Retype(F.E_wMBus_ManID, "1");
            Retype(F.E_wMBus_Add, "00000001");
            Retype(F.E_wMBus_Ver, "1");
            Retype(F.E_wMBus_DevType, "1");
            Pick(F.CB_MBus_Type, 1);
            C.Type_In(F);
            Press(F.btn_Add_Node);
            EXPECT_EQ(Last_Box(), C.Message);
            EXPECT_EQ(F.Nodi_List.size(), *C.Message ? 2u : 3u);
            EXPECT_EQ(F.Is_Change, !*C.Message);
            if (F.Is_Change)
                Boxes->Answer(mrYes);
            Press(F.LbButton4);
        });
    }
    // Modifying a node keeps its own identifier; adding one with it from a
    // variable of that node is refused.
    TFMeter_Bus &F = Editor(1);
    Write_File(Path(), Network_Xml(Node_Xml(3, Var_Xml())));
    Boxes->Boxes.clear();
    RunModal(&F, [&] {
        Click_Line(F, Node_Line(F, 0));
        Retype(F.E_New_Node_Desc, "Renamed");
        Press(F.btn_Add_Node);
        EXPECT_EQ(Boxes->Count(), 0);
        EXPECT_EQ(Node_Line(F, 0)->Text(), "ID 3 - Renamed");
        Click_Line(F, Var_Line(F, 0, 0));
        EXPECT_EQ(F.btn_Add_Node->Caption(), "ADD NODE");
        Press(F.btn_Add_Node);
        EXPECT_EQ(Last_Box(), Lang(339).toStdString());
        EXPECT_EQ(F.Nodi_List.size(), 1u);
        Press(F.LbButton2);
    });
    EXPECT_TRUE(Read_File(Path()).contains("Descrizione=\"Renamed\""));
}

// The variable checks in their order, through the page.
TEST_F(MBusEditor, VariableChecks)
{
    struct TCase
    {
        const char *What;
        std::function<void(TFMeter_Bus &)> Type_In;
        int Message; // 0 when the variable is accepted
    };
    const TCase Cases[] = {
        {"storage 4294967295", [](TFMeter_Bus &F) { Retype(F.E_Sto_Num, "4294967295"); }, 0},
        {"storage 4294967296", [](TFMeter_Bus &F) { Retype(F.E_Sto_Num, "4294967296"); }, 327},
        {"storage -1", [](TFMeter_Bus &F) { Retype(F.E_Sto_Num, "-1"); }, 327},
        {"tariff 1048575", [](TFMeter_Bus &F) { Retype(F.E_Tariff, "1048575"); }, 0},
        {"tariff 1048576", [](TFMeter_Bus &F) { Retype(F.E_Tariff, "1048576"); }, 328},
        {"length 192 of a variable length", [](TFMeter_Bus &F) { Pick(F.CB_Var_Dim, 7); Retype(F.E_Length, "192"); }, 329},
        {"length 192 of 32 bits (not checked)",
         [](TFMeter_Bus &F) { Pick(F.CB_Var_Dim, 7); Retype(F.E_Length, "192"); Pick(F.CB_Var_Dim, 2); }, 0},
        {"unit 65536", [](TFMeter_Bus &F) { Retype(F.E_BACnet_EngUnit, "65536"); }, 331},
        {"type 19, VIFE 51, : 10", [](TFMeter_Bus &F) { Pick(F.CB_Var_ToD, 19); Pick(F.CB_VIFE, 51); Pick(F.CB_PostOpe, 1); }, 0},
        {"type 19, VIFE 40, : 10", [](TFMeter_Bus &F) { Pick(F.CB_Var_ToD, 19); Pick(F.CB_VIFE, 40); Pick(F.CB_PostOpe, 1); }, 335},
        {"type 21, * 10", [](TFMeter_Bus &F) { Pick(F.CB_Var_ToD, 21); Pick(F.CB_PostOpe, 7); }, 334},
        {"a description with \";\"", [](TFMeter_Bus &F) { Retype(F.E_New_Var_Desc, "Flow;return"); }, 2463},
        {"a description with a double quote", [](TFMeter_Bus &F) { Retype(F.E_New_Var_Desc, "\"Hot\" water"); }, 2463},
        {"a description outside Windows-1252", [](TFMeter_Bus &F) { Retype(F.E_New_Var_Desc, "\u0394p"); }, 2382},
    };
    const TCase By_Position[] = {
        {"string of 32 bits", [](TFMeter_Bus &F) { Pick(F.CB_Var_Dim, 2); Pick(F.CB_BACnet_DataType, 3); }, 332},
        {"string of variable length", [](TFMeter_Bus &F) { Pick(F.CB_Var_Dim, 7); Pick(F.CB_BACnet_DataType, 3); }, 0},
        {"positive integer, * 10", [](TFMeter_Bus &F) { Pick(F.CB_BACnet_DataType, 2); Pick(F.CB_PostOpe, 7); }, 333},
        {"analog input, * 10", [](TFMeter_Bus &F) { Pick(F.CB_PostOpe, 7); }, 0},
        {"position 101", [](TFMeter_Bus &F) { Retype(F.E_Position, "101"); }, 330},
    };
    for (const bool Position : {false, true})
        for (const TCase &C : Position ? std::span<const TCase>(By_Position) : std::span<const TCase>(Cases)) {
            SCOPED_TRACE(C.What);
            TFMeter_Bus &F = Editor(1);
            Write_File(Path(), Network_Xml(Node_Xml(1, {}, Position ? " Var_List_Type=\"1\"" : "")));
            Boxes->Boxes.clear();
            RunModal(&F, [&] {
                Click_Line(F, Node_Line(F, 0));
                EXPECT_EQ(F.CB_Var_ToD->Visible(), !Position);
                EXPECT_EQ(F.CB_BACnet_DataType->Visible(), Position);
                C.Type_In(F);
                Press(F.btn_Add_Var);
                EXPECT_EQ(Last_Box(), C.Message ? Lang(C.Message).toStdString() : std::string());
                EXPECT_EQ(F.Nodi_List[0].Var_List.size(), C.Message ? 0u : 1u);
                Press(F.LbButton2);
            });
            if (!C.Message && QByteArray(C.What) == "storage 4294967295")
                EXPECT_TRUE(Read_File(Path()).contains("StoNumber=\"4294967295\""));
        }
}

// ADD VARIABLE shows the new variable where it went: its node opened, the
// variable selected. A second variable of the node with the same description
// is refused (the two would share their BACnet object name), in another
// node it is taken.
TEST_F(MBusEditor, AddedVariableIsShownAndItsDescriptionIsTheNodesOwn)
{
    TFMeter_Bus &F = Editor(1);
    Write_File(Path(), Network_Xml(Node_Xml(1) + Node_Xml(2)));
    RunModal(&F, [&] {
        Click_Line(F, Node_Line(F, 0));
        ASSERT_FALSE(Node_Line(F, 0)->Expanded());
        Retype(F.E_New_Var_Desc, "Flow");
        Press(F.btn_Add_Var);
        ASSERT_EQ(F.Nodi_List[0].Var_List.size(), 1u) << Last_Box();
        EXPECT_TRUE(Node_Line(F, 0)->Expanded());
        EXPECT_EQ(F.TW->Selected(), Var_Line(F, 0, 0));
        EXPECT_EQ(F.IND_VAR, 0);
        EXPECT_EQ(F.btn_Add_Var->Caption(), Lang(324));
        // Modified under its own description: taken.
        Press(F.btn_Add_Var);
        EXPECT_EQ(Boxes->Count(), 0) << Last_Box();

        Click_Line(F, Node_Line(F, 0));
        Retype(F.E_New_Var_Desc, "Flow");
        Press(F.btn_Add_Var);
        EXPECT_EQ(Last_Box(), Lang(1356).toStdString());
        EXPECT_EQ(F.Nodi_List[0].Var_List.size(), 1u);
        Click_Line(F, Node_Line(F, 1));
        Retype(F.E_New_Var_Desc, "Flow");
        Press(F.btn_Add_Var);
        EXPECT_EQ(F.Nodi_List[1].Var_List.size(), 1u);
        Press(F.LbButton2);
    });
}

// The unit field follows the type of data and, for type 19, the VIFE.
TEST_F(MBusEditor, DefaultUnitFollowsTheTypeOfDataAndTheVife)
{
    TFMeter_Bus &F = Editor(1);
    Write_File(Path(), Network_Xml(Node_Xml(2, Var_Xml() + Var_Xml())));
    RunModal(&F, [&] {
        Click_Line(F, Node_Line(F, 0));
        Pick(F.CB_Var_ToD, 4);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "95");
        Pick(F.CB_VIFE, 38);
        Pick(F.CB_Var_ToD, 19);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "5");
        Retype(F.E_BACnet_EngUnit, "62");
        Pick(F.CB_PostOpe, 7);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "5");
        Pick(F.CB_VIFE, 39);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "3");
        // A variable of node 2 selected: the variable button modifies it.
        Click_Line(F, Var_Line(F, 0, 1));
        EXPECT_EQ(F.btn_Add_Var->Caption(), "MODIFY VARIABLE");
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_Variables);
        Retype(F.E_New_Var_Desc, "Changed");
        Press(F.btn_Add_Var);
        EXPECT_EQ(F.Nodi_List[0].Var_List.size(), 2u);
        EXPECT_EQ(F.Nodi_List[0].Var_List[1].Description, "Changed");
        EXPECT_EQ(Var_Line(F, 0, 1)->Text(), "VAR - Changed");
        Press(F.LbButton2);
    });
}

// Copy Node copies the variables too; Paste Node asks for a new identity.
TEST_F(MBusEditor, CopyAndPasteNodesAndVariables)
{
    TFMeter_Bus &F = Editor(1);
    Write_File(Path(), Network_Xml(Node_Xml(1) + Node_Xml(2) + Node_Xml(3, Var_Xml() + Var_Xml() + Var_Xml())));
    RunModal(&F, [&] {
        // Nothing to paste yet, and nothing selected to paste into.
        EXPECT_FALSE(F.PasteNode1->Enabled);
        Menu(F, F.NODE_ORIG, Copy_Variable);
        EXPECT_EQ(Last_Box(), Lang(345).toStdString());
        Menu(F, Var_Line(F, 2, 0), Copy_Variable);
        Menu(F, F.NODE_ORIG, Paste_Variable);
        EXPECT_EQ(Last_Box(), "Error! Select a Node where copy the Variable");
        Menu(F, Node_Line(F, 0), Paste_Variable);
        EXPECT_EQ(F.Nodi_List[0].Var_List.size(), 1u);
        EXPECT_EQ(Node_Line(F, 0)->Count(), 1);

        Menu(F, Var_Line(F, 2, 1), Copy_Node); // a variable copies its node
        EXPECT_TRUE(F.PasteNode1->Enabled);
        // Keeping the copy's identifier is refused and the dialog stays; a new one passes.
        int Boxes_Before = Boxes->Count();
        if (!FNewIDNode)
            Application->CreateForm(FNewIDNode);
        When_Shown(FNewIDNode, [&] {
            EXPECT_TRUE(FNewIDNode->E_New_Node_ID_Pri->Visible());
            EXPECT_FALSE(FNewIDNode->E_wMBus_Add->Visible());
            EXPECT_EQ(FNewIDNode->E_New_Node_ID_Pri->Text(), "3");
            Press(FNewIDNode->LbButton2);
            EXPECT_EQ(Last_Box(), "Error!! ID Node is already used ");
            Retype(FNewIDNode->E_New_Node_ID_Pri, "256");
            Press(FNewIDNode->LbButton2);
            EXPECT_EQ(Last_Box(), Lang(284).toStdString());
            // A secondary address equal to another node's primary: the kinds differ.
            Press(FNewIDNode->RB_ID_Secondary);
            Retype(FNewIDNode->E_New_Node_ID_Sec, "2");
            Press(FNewIDNode->LbButton2);
        });
        Menu(F, Node_Line(F, 1), Paste_Node);
        EXPECT_EQ(Boxes->Count(), Boxes_Before + 2);
        ASSERT_EQ(F.Nodi_List.size(), 4u);
        EXPECT_EQ(Node_Line(F, 3)->Text(), "ID 2 - N3");
        EXPECT_EQ(Node_Line(F, 3)->Count(), 3);
        EXPECT_EQ(F.Nodi_List[3].Node_ID_Type, 1);
        EXPECT_EQ(F.Nodi_List[3].Node_ID_Secondary, 2);
        // The pasted variables are the copy's own.
        Click_Line(F, Var_Line(F, 3, 0));
        Retype(F.E_New_Var_Desc, "Pasted");
        Press(F.btn_Add_Var);
        EXPECT_EQ(F.Nodi_List[3].Var_List[0].Description, "Pasted");
        EXPECT_EQ(F.Nodi_List[2].Var_List[0].Description, "V");
        Press(F.LbButton2);
    });
    // The clipboard outlives the window: Paste Node is on at the next opening.
    RunModal(&F, [&] {
        EXPECT_TRUE(F.PasteNode1->Enabled);
        EXPECT_EQ(F.Copy_Node->Var_List.size(), 3u);
        Press(F.LbButton4);
    });
}

// Delete asks first; Cancel asks only after a change.
TEST_F(MBusEditor, DeleteAndCancel)
{
    TFMeter_Bus &F = Editor(1);
    const QByteArray File = Network_Xml(Node_Xml(1, Var_Xml() + Var_Xml()) + Node_Xml(2));
    Write_File(Path(), File);
    // Cancel without a change closes at once.
    EXPECT_EQ(RunModal(&F, [&] { Press(F.LbButton4); }), mrCancel);
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_EQ(RunModal(&F, [&] {
                  Boxes->Answer(mrNo);
                  Menu(F, Var_Line(F, 0, 1), Delete_Items);
                  EXPECT_EQ(Last_Box(), Lang(343).toStdString());
                  EXPECT_EQ(F.Nodi_List[0].Var_List.size(), 2u);
                  Boxes->Answer(mrYes);
                  Menu(F, Var_Line(F, 0, 1), Delete_Items);
                  EXPECT_EQ(F.Nodi_List[0].Var_List.size(), 1u);
                  EXPECT_EQ(Node_Line(F, 0)->Count(), 1);
                  Boxes->Answer(mrYes);
                  Menu(F, Node_Line(F, 0), Delete_Items);
                  EXPECT_EQ(Last_Box(), Lang(342).toStdString());
                  ASSERT_EQ(F.Nodi_List.size(), 1u);
                  EXPECT_EQ(Node_Line(F, 0)->Text(), "ID 2 - N2");
                  Boxes->Answer(mrYes);
                  Menu(F, F.NODE_ORIG, Delete_Items);
                  EXPECT_EQ(Last_Box(), Lang(341).toStdString());
                  EXPECT_TRUE(F.Nodi_List.empty());
                  EXPECT_EQ(F.TW->Items()->Count(), 1);
                  EXPECT_EQ(F.TW->Items()->GetFirstNode()->Text(), "M-Bus Network");
                  // Cancel after a change: No keeps the window with the edit, Yes closes.
                  Boxes->Answer(mrNo);
                  Press(F.LbButton4);
                  EXPECT_EQ(Last_Box(), Lang(350).toStdString());
                  EXPECT_TRUE(F.Visible());
                  Boxes->Answer(mrYes);
                  Press(F.LbButton4);
              }),
              mrCancel);
    EXPECT_EQ(Read_File(Path()), File);
}

// Import reads the chosen file first: one without a network is refused by
// name and nothing is replaced; a declaration or a comment before the root
// does not stop it.
TEST_F(MBusEditor, ImportNetwork)
{
    TFMeter_Bus &F = Editor(1);
    const QByteArray Own = Network_Xml(Node_Xml(1));
    Write_File(Path(), Own);
    const QString Other = Dir.path() + "/other.xml";
    const QString Settings = Dir.path() + "/settings.xml";
    const QString Broken = Dir.path() + "/broken.xml";
    Write_File(Other, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- exported -->" + Network_Xml(Node_Xml(7) + Node_Xml(8)));
    Write_File(Settings, "<Par_Gen><BACnet_Type>0</BACnet_Type></Par_Gen>");
    Write_File(Broken, "<M-Bus_Network><Nodo");
    ScopedFileDialogs Dialogs;
    RunModal(&F, [&] {
        for (const QString &Bad : {Settings, Broken}) {
            Dialogs->Accept(Bad);
            Press(F.Btn_ImportNet);
            EXPECT_EQ(Last_Box().rfind((Lang(2560) + Bad).toStdString(), 0), 0u) << Last_Box();
            EXPECT_EQ(Read_File(Path()), Own);
            EXPECT_EQ(F.Nodi_List.size(), 1u);
        }
        // What the editor refuses where it is typed it refuses from a file,
        // naming the node and the variable; nothing is copied.
        const QByteArray Flow = "<Nodo Enable_Node=\"1\" ID_Primary=\"8\" Descrizione=\"N8\">"
                                "<Variabile Enable=\"1\" Desc=\"Flow;Rate\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/></Nodo>";
        const struct
        {
            QByteArray Nodes;
            QString Message;
        } Refused[] = {
            {Node_Xml(7) + Flow, Lang(1354) + "2 \"N8\"" + Lang(1355) + "1 \"Flow;Rate\"\n" + Lang(Text_Export_Field_Separator)},
            {"<Nodo Enable_Node=\"1\" ID_Primary=\"7\" Descrizione=\"\u03A9 meter\"/>",
             Lang(1354) + "1 \"\u03A9 meter\"\n" + Lang(Text_Export_Field_Not_Ansi)},
            {Node_Xml(7, Var_Xml() + Var_Xml()), Lang(1354) + "1 \"N7\"" + Lang(1355) + "2 \"V\"\n" + Lang(1356)},
        };
        for (const auto &R : Refused) {
            const QString File = Dir.path() + "/refused.xml";
            Write_File(File, Network_Xml(R.Nodes));
            Dialogs->Accept(File);
            Press(F.Btn_ImportNet);
            EXPECT_EQ(Last_Box(), R.Message.toStdString());
            EXPECT_EQ(Read_File(Path()), Own);
            EXPECT_EQ(F.Nodi_List.size(), 1u);
        }
        // Answered No: neither the file nor the editor changes.
        Boxes->Answer(mrNo);
        Dialogs->Accept(Other);
        Press(F.Btn_ImportNet);
        EXPECT_EQ(Last_Box(), Lang(326).toStdString());
        EXPECT_EQ(Read_File(Path()), Own);
        EXPECT_EQ(F.Nodi_List.size(), 1u);
        Boxes->Answer(mrYes);
        Dialogs->Accept(Other);
        Press(F.Btn_ImportNet);
        ASSERT_EQ(F.Nodi_List.size(), 2u);
        EXPECT_EQ(Node_Line(F, 1)->Text(), "ID 8 - N8");
        EXPECT_FALSE(F.Is_Change);
        Press(F.LbButton4);
    });
    EXPECT_EQ(Read_File(Path()), Read_File(Other));
    EXPECT_EQ(Dialogs->Requests.back().FilterNames, QStringList{"XML File (*.xml)"});
    EXPECT_EQ(Dialogs->Requests.back().FilterMasks, QStringList{"*.xml"});
}

// A network read in part is reported with the file and the element, and OK
// asks before it writes the shorter network over the file.
TEST_F(MBusEditor, PartlyReadNetworkIsNotShortenedUnasked)
{
    TFMeter_Bus &F = Editor(1);
    const QByteArray File =
        Network_Xml(Node_Xml(1, Var_Xml()) + Node_Xml(2, Var_Xml() + "<Variabile Desc=\"X\" Type=\"z\"/>") + Node_Xml(3));
    Write_File(Path(), File);
    RunModal(&F, [&] {
        EXPECT_EQ(F.Nodi_List.size(), 2u);
        EXPECT_NE(Last_Box().find("M_Bus.xml, node 2, variable 2"), std::string::npos) << Last_Box();
        Boxes->Answer(mrNo);
        Press(F.LbButton2);
        EXPECT_EQ(Last_Box(), Lang(2561).toStdString());
        EXPECT_TRUE(F.Visible());
        Press(F.LbButton4); // nothing changed: no question
    });
    EXPECT_EQ(Read_File(Path()), File);
    // Confirmed, the network shown is written.
    RunModal(&F, [&] {
        Boxes->Answer(mrYes);
        Press(F.LbButton2);
    });
    EXPECT_FALSE(Read_File(Path()).contains("N3"));
}

// Codes a scan writes that the lists do not hold show as "unknown (n)" and
// are written back unchanged; picking another value replaces them.
TEST_F(MBusEditor, UnknownCodesAreKept)
{
    TFMeter_Bus &F = Editor(1);
    Write_File(Path(), Network_Xml(Node_Xml(1, Var_Xml("Type=\"65535\" Fun_Field=\"0\" Dim=\"255\" VIFE=\"140\""))));
    RunModal(&F, [&] {
        Click_Line(F, Var_Line(F, 0, 0));
        EXPECT_EQ(F.CB_Var_ToD->Items()->Strings(F.CB_Var_ToD->ItemIndex()), "unknown (65535)");
        EXPECT_EQ(F.CB_Var_Dim->Items()->Strings(F.CB_Var_Dim->ItemIndex()), "unknown (255)");
        EXPECT_EQ(F.CB_VIFE->Items()->Strings(F.CB_VIFE->ItemIndex()), "unknown (140)");
        Retype(F.E_New_Var_Desc, "Kept");
        Press(F.btn_Add_Var);
        Press(F.LbButton2);
    });
    const QByteArray Kept = Read_File(Path());
    EXPECT_TRUE(Kept.contains("Desc=\"Kept\" Type=\"65535\" Fun_Field=\"0\" Dim=\"255\"")) << Kept.toStdString();
    EXPECT_TRUE(Kept.contains("VIFE=\"140\""));
    RunModal(&F, [&] {
        Click_Line(F, Var_Line(F, 0, 0));
        Pick(F.CB_Var_Dim, 2);
        Press(F.btn_Add_Var);
        Press(F.LbButton2);
    });
    EXPECT_TRUE(Read_File(Path()).contains("Dim=\"2\""));
}

// A large network opens, scrolls to its end by keys and saves unchanged.
TEST_F(MBusEditor, LargeNetworkOpensScrollsAndSaves)
{
    TFMeter_Bus &F = Editor(1);
    std::vector<TNodo> Nodes(250);
    for (int n = 0; n < 250; ++n) {
        Nodes[size_t(n)].Node_ID_Primary = n;
        Nodes[size_t(n)].Description = QStringLiteral("Meter %1").arg(n);
        Nodes[size_t(n)].Var_List.resize(20);
        for (int v = 0; v < 20; ++v)
            Nodes[size_t(n)].Var_List[size_t(v)].Description = QStringLiteral("Value %1").arg(v);
    }
    Save_MBus_Network(Path(), Nodes, 1);
    const QByteArray File = Read_File(Path());
    RunModal(&F, [&] {
        EXPECT_EQ(F.TW->Items()->Count(), 1 + 250 * 21);
        Click_Line(F, F.NODE_ORIG);
        PressKey(VK_END);
        EXPECT_EQ(F.TW->Selected(), Node_Line(F, 249));
        EXPECT_EQ(F.IND_NODO, 249);
        EXPECT_EQ(F.E_New_Node_Desc->Text(), "Meter 249");
        EXPECT_GT(F.TW->OffsetY(), 0);
        Press(F.LbButton2);
    });
    EXPECT_EQ(Read_File(Path()), File);
}

// Type 20's device list names the node; the unit picker opens on the unit
// field's code and hands its choice back; the wide lists open to the left.
TEST_F(MBusEditor, DeviceListUnitPickerAndWideLists)
{
    TFMeter_Bus &F = Editor(20);
    Write_File(Path(), Network_Xml(Node_Xml(1)));
    if (!FBACnet_Eng_Unit)
        Application->CreateForm(FBACnet_Eng_Unit);
    RunModal(&F, [&] {
        ASSERT_TRUE(F.CB_SelDev->Visible());
        EXPECT_FALSE(F.CB_MBus_Type->Visible());
        Pick(F.CB_SelDev, 6);
        EXPECT_EQ(F.E_New_Node_Desc->Text(), "UH50 FULL MWh");
        Pick(F.CB_SelDev, 0);
        EXPECT_EQ(F.E_New_Node_Desc->Text(), "");

        Click_Line(F, Node_Line(F, 0));
        Retype(F.E_BACnet_EngUnit, "62");
        When_Shown(FBACnet_Eng_Unit, [&] {
            EXPECT_EQ(FBACnet_Eng_Unit->E_Selected_EU->Text(), "62");
            EXPECT_EQ(FBACnet_Eng_Unit->Label5->Caption(), "-> degrees-Celsius");
            FBACnet_Eng_Unit->E_Selected_EU->SetText("63");
            ClickOnScreen(FBACnet_Eng_Unit->Btn_OK);
        });
        DoubleClick(F.E_BACnet_EngUnit);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "63");
        // Cancelled, the field stays.
        When_Shown(FBACnet_Eng_Unit, [&] { Click(FBACnet_Eng_Unit->Btn_Cancel); });
        Press(F.Btn_EngUnit);
        EXPECT_EQ(F.E_BACnet_EngUnit->Text(), "63");

        // The VIFE list is wider than its combo and ends at the combo's right edge.
        EXPECT_GT(F.CB_VIFE->DroppedWidth(), F.CB_VIFE->Width());
        Press(F.CB_VIFE);
        ASSERT_TRUE(F.CB_VIFE->DroppedDown());
        const TRect List = F.CB_VIFE->DropList()->BoundsRect();
        const TPoint Right = F.CB_VIFE->ClientToScreen(TPoint(F.CB_VIFE->Width(), 0));
        EXPECT_EQ(List.Right, Right.X);
        EXPECT_EQ(List.Width(), F.CB_VIFE->DroppedWidth());
        PressKey(VK_ESCAPE);
        Press(F.LbButton4);
    });
}
