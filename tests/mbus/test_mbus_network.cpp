// The M-Bus network of the editor: the file "M_Bus.xml" as it writes and reads
// it, the defaults of a hand-made or scanned file, the default units, and
// files written here built into images by the image builder.
#include "support/strict_xml.h"
#include "image_builder/builder_test_util.h"

#include "image_builder/mbus_nodes.h"
#include "mbus/network_file.h"
#include "mbus/network_model.h"
#include "platform/os/xmldoc.h"
#include "core/eng_units.h"

#include <gtest/gtest.h>

namespace {

TNodo Wired_Node()
{
    TNodo N;
    N.Enable = true;
    N.Description = QStringLiteral("Heat <1> & \"co\"");
    N.Node_ID_Primary = 5;
    N.Node_ID_Secondary = 1;
    N.Send_SNK = 1;
    N.Node_State = 1;
    N.NS_VarType = 1;
    N.Cut_After = 0;
    TVariabile V;
    V.Enable = true;
    V.Description = QStringLiteral("Flow");
    V.Type_Of_Data = 8;
    V.Dimension = 2;
    V.BACnet_EngUnit = 135;
    N.Var_List.push_back(V);
    return N;
}

TNodo Wireless_Node()
{
    TNodo N;
    N.Enable = false;
    N.Description = QStringLiteral("Water");
    N.Node_ID_Primary = 1;
    N.Node_ID_Secondary = 12345678;
    N.Node_ID_Type = 1;
    N.Ident_Num = 1;
    N.Var_List_Type = 1;
    N.Cut_After = 3;
    N.MBus_Type = 0;
    N.wMBus_ManID = QStringLiteral("11309");
    N.wMBus_Add = QStringLiteral("-1");
    N.wMBus_Ver = QStringLiteral("2");
    N.wMBus_DevType = QStringLiteral("7");
    N.wMBus_En_Key = 1;
    for (int k = 0; k < 16; ++k)
        N.wMBus_Key[size_t(k)] = QString::number(k == 15 ? 255 : k + 1);
    TVariabile V;
    V.Enable = false;
    V.Description = QStringLiteral("Volume");
    V.Type_Of_Data = 19;
    V.Function_Field = 3;
    V.Dimension = 7;
    V.Unita = 10;
    V.Storage_Number = 4294967295u;
    V.Tariff = 0xFFFFF;
    V.VIFE = 125;
    V.BCDtoINT = true;
    V.Length = 191;
    V.VIF_ASCII = QStringLiteral("m3");
    V.Position = 100;
    V.BACnet_EngUnit = 65535;
    V.BACnet_DataType = 3;
    V.Post_Operation = 18;
    N.Var_List.push_back(V);
    return N;
}

std::vector<TNodo> Two_Nodes() { return {Wired_Node(), Wireless_Node()}; }

QByteArray Written(const std::vector<TNodo> &Nodes, int Type)
{
    TXMLDocument Doc;
    Write_MBus_Network(Doc, Nodes, Type);
    return Doc.SaveToBytes();
}

std::vector<TNodo> Read(const QByteArray &Xml, int Type)
{
    TXMLDocument Doc;
    Doc.LoadFromXML(Xml);
    std::vector<TNodo> Nodes;
    Read_MBus_Network(Doc.DocumentElement(), Type, Nodes, QStringLiteral("M_Bus.xml"));
    return Nodes;
}

const char *const Node_1 =
    "<Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"1\" Descrizione=\"Heat &lt;1&gt; &amp; &quot;co&quot;\" "
    "Send_SND_NKE=\"1\" Reset_App=\"0\" Node_State=\"1\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" "
    "Node_ID_Type=\"0\" Var_List_Type=\"0\" Cut_After=\"0\" NS_VarType=\"1\" IN_VarType=\"0\"";
const char *const Var_1 =
    "<Variabile Enable=\"1\" Desc=\"Flow\" Type=\"8\" Fun_Field=\"0\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" "
    "Tariff=\"0\" VIFE=\"0\" BCDtoINT=\"0\" VIF_ASCII=\"\" Length=\"0\" Position=\"1\" BACnet_EngUnits=\"135\" "
    "BACnet_DataType=\"0\" Post_Operation=\"0\"/></Nodo>";
const char *const Node_2 =
    "<Nodo Enable_Node=\"0\" ID_Primary=\"1\" ID_Secondary=\"12345678\" Descrizione=\"Water\" Send_SND_NKE=\"0\" "
    "Reset_App=\"0\" Node_State=\"0\" Ident_Num=\"1\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" Node_ID_Type=\"1\" "
    "Var_List_Type=\"1\" Cut_After=\"3\" NS_VarType=\"0\" IN_VarType=\"0\"";
const char *const Wireless_2 =
    " MBus_Type=\"0\" wMBus_ManID=\"11309\" wMBus_Add=\"-1\" wMBus_Ver=\"2\" wMBus_DevType=\"7\" wMBus_En_Key=\"1\" "
    "wMBus_Key_1=\"1\" wMBus_Key_2=\"2\" wMBus_Key_3=\"3\" wMBus_Key_4=\"4\" wMBus_Key_5=\"5\" wMBus_Key_6=\"6\" "
    "wMBus_Key_7=\"7\" wMBus_Key_8=\"8\" wMBus_Key_9=\"9\" wMBus_Key_10=\"10\" wMBus_Key_11=\"11\" "
    "wMBus_Key_12=\"12\" wMBus_Key_13=\"13\" wMBus_Key_14=\"14\" wMBus_Key_15=\"15\" wMBus_Key_16=\"255\"";
const char *const Var_2 =
    "<Variabile Enable=\"0\" Desc=\"Volume\" Type=\"19\" Fun_Field=\"3\" Dim=\"7\" Unit=\"10\" "
    "StoNumber=\"4294967295\" Tariff=\"1048575\" VIFE=\"125\" BCDtoINT=\"1\" VIF_ASCII=\"m3\" Length=\"191\" "
    "Position=\"100\" BACnet_EngUnits=\"65535\" BACnet_DataType=\"3\" Post_Operation=\"18\"/></Nodo>";
const char *const Wired_Type_21 = " MBus_Type=\"1\" wMBus_ManID=\"\" wMBus_Add=\"\" wMBus_Ver=\"\" wMBus_DevType=\"\" "
                                  "wMBus_En_Key=\"0\" wMBus_Key_1=\"\" wMBus_Key_2=\"\" wMBus_Key_3=\"\" wMBus_Key_4=\"\" "
                                  "wMBus_Key_5=\"\" wMBus_Key_6=\"\" wMBus_Key_7=\"\" wMBus_Key_8=\"\" wMBus_Key_9=\"\" "
                                  "wMBus_Key_10=\"\" wMBus_Key_11=\"\" wMBus_Key_12=\"\" wMBus_Key_13=\"\" "
                                  "wMBus_Key_14=\"\" wMBus_Key_15=\"\" wMBus_Key_16=\"\"";

} // namespace

TEST(MBusNetworkFile, GoldenFilesOfTheWiredAndTheWirelessConverter)
{
    // Type 1: no wireless attributes; the version comment is the last node.
    EXPECT_EQ(Written(Two_Nodes(), 1), QByteArray("<M-Bus_Network>") + Node_1 + ">" + Var_1 + Node_2 + ">" + Var_2 +
                                           "</M-Bus_Network><!--SW_VERSION = 1.600-->");
    // Type 21: the wireless block after "IN_VarType", for wired nodes too.
    EXPECT_EQ(Written(Two_Nodes(), 21), QByteArray("<M-Bus_Network>") + Node_1 + Wired_Type_21 + ">" + Var_1 + Node_2 +
                                            Wireless_2 + ">" + Var_2 + "</M-Bus_Network><!--SW_VERSION = 1.005-->");
    EXPECT_EQ(Written({}, 20), QByteArray("<M-Bus_Network/><!--SW_VERSION = 1.600-->"));
    EXPECT_TRUE(lwtest::Strict_Xml(Written(Two_Nodes(), 21), QStringLiteral("M-Bus network")));

    // What the editor writes it reads back unchanged, in order.
    EXPECT_EQ(Read(Written(Two_Nodes(), 21), 21), Two_Nodes());
    TXMLDocument Doc;
    Doc.LoadFromXML(Written(Two_Nodes(), 21));
    EXPECT_EQ(Doc.ChildNodes().Count(), 2);
    EXPECT_EQ(Doc.ChildNodes()[1].NodeType(), ntComment);

    // Type 1 reads every node as wired and drops the wireless texts, so
    // saving again writes none of them.
    const std::vector<TNodo> As_1 = Read(Written(Two_Nodes(), 21), 1);
    ASSERT_EQ(As_1.size(), 2u);
    EXPECT_EQ(As_1[1].MBus_Type, 1);
    EXPECT_TRUE(As_1[1].wMBus_ManID.isEmpty() && As_1[1].wMBus_Add.isEmpty() && As_1[1].wMBus_Key[15].isEmpty());
    EXPECT_EQ(As_1[1].wMBus_En_Key, 0);
    EXPECT_EQ(Written(As_1, 1), Written(Two_Nodes(), 1));
}

TEST(MBusNetworkFile, SaveAndLoadThroughTheDisk)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("M_Bus.xml"));
    std::vector<TNodo> Nodes{TNodo()};
    TMBus_Load L = Load_MBus_Network(Path, 21, Nodes);
    EXPECT_FALSE(L.Exists);
    EXPECT_TRUE(L.Complete());
    EXPECT_TRUE(Nodes.empty()) << "no file is an empty network";

    Save_MBus_Network(Path, Two_Nodes(), 21);
    L = Load_MBus_Network(Path, 21, Nodes);
    EXPECT_TRUE(L.Exists && L.Complete());
    EXPECT_EQ(Nodes, Two_Nodes());
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), Written(Two_Nodes(), 21));

    // A file that is not XML: nothing is read and the reason names the line.
    F.close();
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write("<M-Bus_Network>\n<Nodo Descrizione=\"a\">\n</M-Bus_Network>");
    F.close();
    L = Load_MBus_Network(Path, 1, Nodes);
    EXPECT_TRUE(Nodes.empty());
    EXPECT_FALSE(L.Complete());
    EXPECT_TRUE(L.Error.contains(QStringLiteral("M_Bus.xml"))) << qPrintable(L.Error);
    EXPECT_TRUE(L.Error.contains(QStringLiteral("line 3"))) << qPrintable(L.Error);

    // A write that fails leaves the old file whole.
    EXPECT_THROW(Save_MBus_Network(Dir.filePath(QStringLiteral("M_Bus.xml/x")), Two_Nodes(), 1), EFCreateError);
}

TEST(MBusNetworkFile, FilesOfOtherWritersAndHandMadeFiles)
{
    // The wired scan's node: no "Enable_Node", its own "Node_Enable" "0";
    // a declaration and a comment before the root do not hide the network.
    const auto Scanned = Read("<?xml version=\"1.0\"?><!--scan--><M-Bus_Network><!--SW_VERSION = 1.600-->"
                              "<Nodo ID_Primary=\"3\" ID_Secondary=\"44\" Descrizione=\"LUG\" Node_Enable=\"0\" "
                              "Cut_After=\"9\" ModReg=\"1\"><Variabile Enable=\"1\" Desc=\"E\" Type=\"0\" "
                              "Fun_Field=\"0\" Dim=\"2\" ModReg=\"1\" SWAP=\"0\"/><!--x--><Variabile Desc=\"V\" "
                              "Type=\"19\" VIFE=\"38\" Fun_Field=\"0\" Dim=\"2\"/></Nodo><!--between-->"
                              "<Nodo Enable_Node=\"0\" ID=\"7\" Node_ID_Type=\"1\" ID_Primary=\"9\" Descrizione=\"B\"/>"
                              "<Nodo ID=\"x\" ID_Primary=\"9\" ID_Secondary=\"8\" Descrizione=\"C\"/>"
                              "<Nodo ID=\"$10\" Descrizione=\"D\" Enable_Node=\"yes\" Node_State=\"257\" "
                              "Cut_After=\"0x20\" NS_VarType=\" -2\" Swap_IN=\"1 \"/></M-Bus_Network>",
                              1);
    ASSERT_EQ(Scanned.size(), 4u) << "comments are neither nodes nor variables";
    EXPECT_TRUE(Scanned[0].Enable);
    EXPECT_EQ(Scanned[0].Node_ID_Primary, 3);
    EXPECT_EQ(Scanned[0].Node_ID_Secondary, 44);
    EXPECT_EQ(Scanned[0].Cut_After, 9);
    ASSERT_EQ(Scanned[0].Var_List.size(), 2u);
    EXPECT_TRUE(Scanned[0].Var_List[0].Enable);
    EXPECT_EQ(Scanned[0].Var_List[0].BACnet_EngUnit, 18) << "watt-hours for energy in Wh";
    EXPECT_EQ(Scanned[0].Var_List[0].Position, 1);
    EXPECT_FALSE(Scanned[0].Var_List[1].Enable) << "no \"Enable\": disabled";
    EXPECT_EQ(Scanned[0].Var_List[1].BACnet_EngUnit, 5) << "volts for VIFE 38";

    // "ID" stands for the address the node is polled by ...
    EXPECT_FALSE(Scanned[1].Enable);
    EXPECT_EQ(Scanned[1].Node_ID_Secondary, 7);
    EXPECT_EQ(Scanned[1].Node_ID_Primary, 1);
    // ... unless it is not a number.
    EXPECT_EQ(Scanned[2].Node_ID_Primary, 9);
    EXPECT_EQ(Scanned[2].Node_ID_Secondary, 8);
    // Numbers as the tables read them: hexadecimal, leading blanks, low byte
    // of a byte field; a trailing blank is not a number.
    EXPECT_EQ(Scanned[3].Node_ID_Primary, 16);
    EXPECT_TRUE(Scanned[3].Enable) << "only exactly \"0\" disables";
    EXPECT_EQ(Scanned[3].Node_State, 257) << "a scan's register number is kept whole";
    EXPECT_EQ(Scanned[3].Cut_After, 32);
    EXPECT_EQ(Scanned[3].NS_VarType, -2);
    EXPECT_EQ(Scanned[3].Swap_Ident, 0);
    EXPECT_EQ(MBus_Node_Tree_Text(Scanned[1], 1), QStringLiteral("ID 7 - B"));
    EXPECT_EQ(MBus_Node_Tree_Text(Scanned[2], 1), QStringLiteral("ID 9 - C"));
    EXPECT_EQ(MBus_Var_Tree_Text(Scanned[0].Var_List[1]), QStringLiteral("VAR - V"));

    // A wireless meter of type 21 shows its radio address as printed on it.
    const auto Wireless = Read(Written(Two_Nodes(), 21), 21);
    EXPECT_EQ(MBus_Node_Tree_Text(Wireless[1], 21), QStringLiteral("wM-Bus Node - Address FFFFFFFF - Water"));
    EXPECT_EQ(MBus_Node_Tree_Text(Wireless[1], 1), QStringLiteral("ID 12345678 - Water"));

    // Storage numbers cover the unsigned 32-bit range; beyond it they read as 0.
    struct
    {
        const char *Text;
        uint32_t Value;
    } const Storage[] = {{"4294967295", 4294967295u}, {"$FFFFFFFF", 4294967295u}, {"4294967296", 0},
                         {"-1", 0}, {"7", 7}, {"", 0}};
    for (const auto &S : Storage) {
        const auto N = Read(QByteArray("<M-Bus_Network><Nodo Descrizione=\"n\"><Variabile Desc=\"d\" Type=\"0\" "
                                       "Fun_Field=\"0\" Dim=\"2\" StoNumber=\"") +
                                S.Text + "\"/></Nodo></M-Bus_Network>",
                            1);
        EXPECT_EQ(N[0].Var_List[0].Storage_Number, S.Value) << S.Text;
    }
}

TEST(MBusNetworkFile, RequiredAttributesStopTheReadingAndSayWhere)
{
    struct Case
    {
        const char *Xml;
        const char *Error;
        size_t Nodes;
        size_t Vars_Of_Last;
    } const Cases[] = {
        {"<Nodo Descrizione=\"a\"/><Nodo ID_Primary=\"2\"/><Nodo Descrizione=\"c\"/>",
         "M_Bus.xml, node 2: the attribute \"Descrizione\" is missing", 1, 0},
        {"<Nodo Descrizione=\"a\"><Variabile Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"1\"/>"
         "<Variabile Type=\"0\" Fun_Field=\"0\" Dim=\"1\"/></Nodo>",
         "M_Bus.xml, node 1, variable 2: the attribute \"Desc\" is missing", 1, 1},
        {"<Nodo Descrizione=\"a\"><Variabile Desc=\"v\" Type=\"x\" Fun_Field=\"0\" Dim=\"1\"/></Nodo>",
         "M_Bus.xml, node 1, variable 1: 'x' is not a valid integer value (attribute \"Type\")", 1, 0},
        {"<Nodo Descrizione=\"a\"><Variabile Desc=\"v\" Type=\"0\" Dim=\"1\"/></Nodo>",
         "M_Bus.xml, node 1, variable 1: the attribute \"Fun_Field\" is missing", 1, 0},
        {"<Nodo Descrizione=\"a\"><Variabile Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"\"/></Nodo>",
         "M_Bus.xml, node 1, variable 1: '' is not a valid integer value (attribute \"Dim\")", 1, 0},
    };
    for (const Case &C : Cases) {
        TXMLDocument Doc;
        Doc.LoadFromXML(QByteArray("<M-Bus_Network>") + C.Xml + "</M-Bus_Network>");
        std::vector<TNodo> Nodes;
        try {
            Read_MBus_Network(Doc.DocumentElement(), 1, Nodes, QStringLiteral("M_Bus.xml"));
            ADD_FAILURE() << C.Xml;
        } catch (const EConvertError &E) {
            EXPECT_EQ(E.Message, QString::fromUtf8(C.Error));
        }
        ASSERT_EQ(Nodes.size(), C.Nodes) << C.Xml;
        EXPECT_EQ(Nodes.back().Var_List.size(), C.Vars_Of_Last) << C.Xml;
    }
}

TEST(MBusNetworkModel, DefaultUnitsAndLists)
{
    // Every type of data against VIFE 0 and a VIFE with a unit of its own.
    const int By_Type[26] = {18, 16, 80, 39, 95, 95, 47, 95, 135, 165, 85, 44, 62,
                             62, 63, 62, 55, 95, 95, 95, 95, 95, 95, 95, 95, 95};
    for (int T = 0; T < 26; ++T)
        for (int X : {0, 38, 200})
            EXPECT_EQ(Found_BACnet_EngUnits(T, X), T == 19 && X == 38 ? 5 : By_Type[T]) << T << " " << X;
    EXPECT_EQ(Found_BACnet_EngUnits(26, 38), 95);
    EXPECT_EQ(Found_BACnet_EngUnits(-1, 0), 95);
    std::map<int, int> Vife;
    for (int X = 0; X < 256; ++X)
        Vife[X] = Found_BACnet_EngUnits(19, X);
    const std::map<int, int> Own = {{38, 5},  {39, 3},  {51, 146}, {57, 83}, {59, 89}, {60, 192}, {61, 49}, {63, 64},
                                    {64, 64}, {65, 64}, {66, 64},  {67, 64}, {68, 62}, {69, 47},  {70, 101}, {71, 100}};
    for (const auto &[X, U] : Vife) {
        const auto It = Own.find(X);
        EXPECT_EQ(U, It == Own.end() ? 95 : It->second) << X;
    }
    // The defaults are units the picker knows by name.
    EXPECT_EQ(Desc_Unit(Found_BACnet_EngUnits(9, 0)), QStringLiteral("cubic-meters-per-minute"));
    EXPECT_EQ(Desc_Unit(Found_BACnet_EngUnits(19, 60)), QStringLiteral("us-gallons-per-hour"));

    EXPECT_EQ(MBus_Type_Of_Data_Names().size(), 26);
    EXPECT_EQ(MBus_Type_Of_Data_Names()[19], QStringLiteral("Type of  Data in VIFE"));
    EXPECT_EQ(MBus_Type_Of_Data_Names()[2], QString::fromUtf8("Volume (m³)"));
    EXPECT_EQ(MBus_Post_Operation_Names().size(), 19);
    EXPECT_EQ(MBus_Post_Operation_Names()[16], QStringLiteral(" : 10000000"));
    EXPECT_EQ(MBus_VIFE_Names().size(), 126);
    EXPECT_EQ(MBus_VIFE_Names()[38], QStringLiteral("Volts "));
    EXPECT_EQ(MBus_VIFE_Names()[68], QString::fromUtf8("Cold/Worm Temperature Limit °C"));
    EXPECT_EQ(MBus_VIFE_Names()[108], QStringLiteral("None"));
    EXPECT_EQ(MBus_VIFE_Names()[125], QStringLiteral("Premature end of record "));
    EXPECT_EQ(MBus_Function_Field_Names().size(), 4);
    EXPECT_EQ(MBus_Dimension_Names()[7], QStringLiteral("Variable Length"));
}

TEST(MBusNetworkFile, WrittenNetworksBuildIntoImages)
{
    TTest_Project P;
    Build_Files.File_MBus = P.Path(QStringLiteral("M_Bus.xml"));
    std::vector<TNodo> Nodes = Two_Nodes();
    Nodes[1].Enable = true;
    Nodes[1].Var_List[0].Enable = true;
    Nodes[1].Var_List[0].Dimension = 2;
    Nodes[1].Var_List[0].VIFE = 60;

    // The wired converter: both nodes on the wire; "Cut_After" 0 is one frame.
    Save_MBus_Network(Build_Files.File_MBus, Nodes, 1);
    Update(1);
    EXPECT_TRUE(P.Has_Bank(QStringLiteral("bank1.bin")));
    EXPECT_TRUE(P.Has_Bank(QStringLiteral("bank3.bin")));
    ASSERT_EQ(Wired_Nodes.size(), 2u);
    EXPECT_EQ(Wired_Nodes[0].ID, 5u);
    EXPECT_EQ(Wired_Nodes[0].Cut_After, 1);
    EXPECT_EQ(Wired_Nodes[0].SND_NKE, 1);
    EXPECT_EQ(Wired_Nodes[0].Node_State, 129) << "node state as analog input";
    EXPECT_EQ(Wired_Nodes[0].Desc, QStringLiteral("Heat <1> & \"co\""));
    EXPECT_EQ(Wired_Nodes[0].Vars[0].BACnet_EngUnit, 135);
    EXPECT_EQ(Wired_Nodes[1].ID, 12345678u);
    EXPECT_EQ(Wired_Nodes[1].ID_Type, 1);
    EXPECT_EQ(Wired_Nodes[1].Cut_After, 4);
    EXPECT_EQ(Wired_Nodes[1].Vars[0].Storage_Num, 4294967295u);
    EXPECT_EQ(Wired_Nodes[1].Vars[0].VIFE, 60);
    EXPECT_EQ(Wired_Nodes[1].Vars[0].Post_Ope, 18);

    // The wireless converter with its wired line: the meter with its key.
    P.Put(QStringLiteral("ParGen.xml"), "<Par_Gen><Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present></Par_Gen>");
    Save_MBus_Network(Build_Files.File_MBus, Nodes, 21);
    Update(21);
    EXPECT_TRUE(P.Has_Bank(QStringLiteral("bank1.bin")));
    ASSERT_EQ(Wired_Nodes.size(), 1u);
    ASSERT_EQ(Wireless_Nodes.size(), 1u);
    const TMBus_Nodo &W = Wireless_Nodes[0];
    EXPECT_EQ(W.ID, 0xFFFFFFFFu);
    EXPECT_EQ(W.WM_ManID, 11309);
    EXPECT_EQ(W.WM_Ver, 2);
    EXPECT_EQ(W.WM_DevType, 7);
    EXPECT_EQ(W.WM_En_Key, 1);
    EXPECT_EQ(W.WM_Key[0], 1);
    EXPECT_EQ(W.WM_Key[15], 255);
    Reset_Build_File_Source();
}
