// The savers: scan results as "M_Bus.xml", and the end-of-scan report.

#include "scanner_harness.h"

#include "mbus/network_file.h"
#include "mbus/scan_savers.h"
#include "platform/os/xmldoc.h"
#include "platform/ui/stringtree.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace scanner_test;

class TScanSavers : public TMBusTest
{
protected:
    static TVariable_MBus *Record(int Dimension, int NByte = 0, bool Enable = true)
    {
        auto *V = new TVariable_MBus;
        V->dimension = uint8_t(Dimension);
        V->nbyte = NByte;
        V->Desc_Type_Data = QStringLiteral("Volume m3");
        V->type_data = 3;
        V->device = 1;
        V->storage_number = 2;
        V->tarif = 3;
        V->function_fild = 1;
        V->Type_Data_Vife = 0;
        V->Enable = Enable;
        V->Real_Wireless_Var = true;
        return V;
    }
    static TSlave_MBus *Wired(int Primary, const char *Secondary)
    {
        auto *S = new TSlave_MBus;
        S->Primary_Addresss = uint16_t(Primary);
        S->Secondary_Addresss = QString::fromLatin1(Secondary);
        S->descManufacture = QStringLiteral("ABC");
        Wired_Slave_List.Add(S);
        return S;
    }
    static TSlave_wMBus *Wireless()
    {
        auto *M = new TSlave_wMBus;
        M->ALA_Manufacturer = 0x0443;
        M->ALA_Manu_str = QStringLiteral("ABC");
        M->ALA_Address = 0x12345678;
        M->ALA_Version = 1;
        M->ALA_DeviceType = 7;
        M->Enable_Key = true;
        for (int K = 0; K < 16; ++K)
            M->Key[size_t(K)] = uint8_t(K);
        Wireless_Slave_List.Add(M);
        return M;
    }
    TSaveConfXML Conf(int Code)
    {
        TSaveConfXML C;
        C.XML_Code_Dev = Code;
        C.Mod_Start = 1;
        C.Cut_After = 3;
        C.SND_NKE = 1;
        C.File_Name = Dir.filePath(QStringLiteral("M_Bus.xml"));
        return C;
    }
    QString Saved()
    {
        QFile F(Dir.filePath(QStringLiteral("M_Bus.xml")));
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
    }
    // The values of one attribute of every element that has it, in order.
    QStringList Values(const QString &Attribute)
    {
        QStringList L;
        const QString X = Saved();
        const QString Key = QStringLiteral(" %1=\"").arg(Attribute);
        for (qsizetype I = X.indexOf(Key); I >= 0; I = X.indexOf(Key, I + 1)) {
            const qsizetype From = I + Key.size();
            L << X.mid(From, X.indexOf(QLatin1Char('"'), From) - From);
        }
        return L;
    }

    QTemporaryDir Dir;
    TLockstepClock Clock;
    TMBusScanDecode Scanner{&Clock};
};

TEST_F(TScanSavers, EmptyListsWriteNothing)
{
    EXPECT_FALSE(Save_XML_Conf_Wired(Conf(6), false));
    EXPECT_FALSE(Save_XML_Conf_Wireless(Conf(6), false));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("M_Bus.xml"))));
}

TEST_F(TScanSavers, WiredNodeWithRegisters)
{
    TSlave_MBus *S = Wired(5, "12345678");
    S->List_Var.Add(Record(4));
    S->List_Var.Add(Record(2));
    S->List_Var[1]->Is_BCD = true;
    ASSERT_TRUE(Save_XML_Conf_Wired(Conf(6), true));
    // The editor's own layout, the scan's registers after each variable.
    EXPECT_EQ(Saved(),
              "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Descrizione=\"ABC\" "
              "Send_SND_NKE=\"1\" Reset_App=\"0\" Node_State=\"0\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" "
              "Node_ID_Type=\"0\" Var_List_Type=\"0\" Cut_After=\"2\" NS_VarType=\"0\" IN_VarType=\"0\">"
              "<Variabile Enable=\"1\" Desc=\"Volume m3 (U1S2T3)\" Type=\"3\" Fun_Field=\"2\" Dim=\"2\" Unit=\"1\" "
              "StoNumber=\"2\" Tariff=\"3\" VIFE=\"0\" BCDtoINT=\"0\" VIF_ASCII=\"\" Length=\"0\" Position=\"1\" "
              "BACnet_EngUnits=\"39\" BACnet_DataType=\"0\" Post_Operation=\"0\" ModReg=\"1\"/>"
              "<Variabile Enable=\"1\" Desc=\"Volume m3 (U1S2T3)\" Type=\"3\" Fun_Field=\"2\" Dim=\"1\" Unit=\"1\" "
              "StoNumber=\"2\" Tariff=\"3\" VIFE=\"0\" BCDtoINT=\"1\" VIF_ASCII=\"\" Length=\"0\" Position=\"2\" "
              "BACnet_EngUnits=\"39\" BACnet_DataType=\"0\" Post_Operation=\"0\" ModReg=\"3\"/>"
              "</Nodo></M-Bus_Network><!--SW_VERSION = 1.600-->");
    // The network editor reads it back.
    std::vector<TNodo> Nodes;
    EXPECT_TRUE(Load_MBus_Network(Dir.filePath(QStringLiteral("M_Bus.xml")), 1, Nodes).Complete());
    EXPECT_EQ(Nodes.size(), 1u);
}

// Every data-field code: its "Dim" and the registers it takes; variable
// length takes half its bytes, rounded up.
TEST_F(TScanSavers, DimensionsAndRegisters)
{
    TSlave_MBus *S = Wired(1, "1");
    const int Codes[] = {1, 9, 2, 10, 3, 11, 4, 12, 5, 6, 14, 7, 13, 13, 13, 13, 0, 15};
    const int NBytes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 5, 6, 0, 0};
    for (size_t I = 0; I < std::size(Codes); ++I)
        S->List_Var.Add(Record(Codes[I], NBytes[I]));
    ASSERT_TRUE(Save_XML_Conf_Wired(Conf(6), false));
    EXPECT_EQ(Values("Dim"), QStringList({"0", "0", "1", "1", "4", "4", "2", "2", "6", "5", "5", "3", "7", "7", "7",
                                          "7", "255", "255"}));
    EXPECT_EQ(Values("ModReg"), QStringList({"1", "2", "3", "4", "5", "7", "9", "11", "13", "15", "18", "21", "25",
                                             "26", "28", "31", "34", "34"}));
    EXPECT_EQ(Values("Length").mid(12, 4), QStringList({"2", "4", "5", "6"}));
}

// Own start registers per node with node-state and identification
// registers: the wired saver steps 1 then 2, the wireless one 2 then 1; an
// unchecked record keeps its "Dim" but takes no register.
TEST_F(TScanSavers, NodeStartRegisters)
{
    TSaveConfXML C = Conf(0);
    C.StartModnode = 1;
    C.SMN_Array = {100, 200};
    C.En_NodeState = true;
    C.En_IdeNum = true;
    TSlave_MBus *S = Wired(1, "1");
    S->List_Var.Add(Record(4));
    TVirtualNode Unchecked;
    Unchecked.CheckState = csUncheckedNormal;
    S->List_Var[0]->Node = &Unchecked;
    // The scan form reads its tree's check marks.
    C.Line_Checked = [](const TVirtualNode *Line) {
        return Line->CheckState == csCheckedNormal || Line->CheckState == csCheckedPressed;
    };
    S->List_Var.Add(Record(4));
    Wired(2, "2")->List_Var.Add(Record(2));
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    EXPECT_EQ(Values("Node_State"), QStringList({"100", "200"}));
    EXPECT_EQ(Values("Ident_Num"), QStringList({"101", "201"}));
    EXPECT_EQ(Values("ModReg"), QStringList({"103", "103", "203"}));
    EXPECT_EQ(Values("Enable"), QStringList({"0", "1", "1"}));
    EXPECT_EQ(Values("Dim"), QStringList({"2", "2", "1"}));

    Wireless()->List_Var.Add(Record(4));
    C.SMN_Array = {100}; // a node without its own entry starts at 1
    Wireless()->List_Var.Add(Record(4));
    ASSERT_TRUE(Save_XML_Conf_Wireless(C, false));
    EXPECT_EQ(Values("Node_State"), QStringList({"100", "1"}));
    EXPECT_EQ(Values("Ident_Num"), QStringList({"102", "3"}));
    EXPECT_EQ(Values("ModReg"), QStringList({"103", "4"}));
}

// A wireless meter: its identity and key, and only its real values, with
// their positions counted over all records.
TEST_F(TScanSavers, WirelessMeter)
{
    TSlave_wMBus *M = Wireless();
    for (int I = 0; I < 5; ++I)
        M->List_Var.Add(Record(2));
    M->List_Var[1]->Real_Wireless_Var = false;
    M->List_Var[2]->Enable = false;
    ASSERT_TRUE(Save_XML_Conf_Wireless(Conf(12), false));
    EXPECT_EQ(Values("Position"), QStringList({"1", "3", "4", "5"}));
    EXPECT_EQ(Values("Enable"), QStringList({"1", "0", "1", "1"}));
    EXPECT_EQ(Values("wMBus_Add"), QStringList({"305419896"}));
    EXPECT_EQ(Values("wMBus_ManID"), QStringList({"1091"}));
    EXPECT_EQ(Values("wMBus_Key_16"), QStringList({"15"}));
    EXPECT_EQ(Values("MBus_Type"), QStringList({"0"}));
    EXPECT_EQ(Values("Cut_After"), QStringList({"3"}));
    EXPECT_TRUE(Values("ModReg").isEmpty());
    EXPECT_EQ(Values("BACnet_EngUnits").size(), 4);
    EXPECT_TRUE(Saved().contains("Node_State=\"0\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" Node_ID_Type=\"0\" "
                                 "Var_List_Type=\"0\" Cut_After=\"3\" NS_VarType=\"0\" IN_VarType=\"0\" MBus_Type=\"0\" wMBus_ManID"));
    EXPECT_TRUE(Saved().endsWith("<!--SW_VERSION = 1.005-->"));
}

// One writer: a scan saved, read by the network editor's reader and saved
// again gives the same bytes, with the scan's registers (above a byte too),
// the wireless identity and key, and the records the user unticked.
TEST_F(TScanSavers, ScanSavedAndSavedAgainIsTheSameFile)
{
    const QString File = Dir.filePath(QStringLiteral("M_Bus.xml"));
    auto Again = [&](int Type) {
        const QString Scanned = Saved();
        std::vector<TNodo> Nodes;
        EXPECT_TRUE(Load_MBus_Network(File, Type, Nodes).Complete());
        Save_MBus_Network(File, Nodes, Type);
        EXPECT_EQ(Saved(), Scanned);
    };
    TSaveConfXML C = Conf(0);
    C.StartModnode = 1;
    C.SMN_Array = {300, 1000};
    C.En_NodeState = true;
    C.En_IdeNum = true;
    TSlave_MBus *S = Wired(1, "1");
    S->List_Var.Add(Record(4));
    S->List_Var.Add(Record(13, 5));
    S->List_Var[1]->type_data = 21;
    S->List_Var[1]->VIF_ASCII = QStringLiteral("kWh");
    Wired(2, "2")->List_Var.Add(Record(2));
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    EXPECT_EQ(Values("Node_State"), QStringList({"300", "1000"}));
    EXPECT_EQ(Values("ModReg"), QStringList({"303", "305", "1003"}));
    Again(1);

    TSlave_wMBus *M = Wireless();
    M->List_Var.Add(Record(4));
    M->List_Var.Add(Record(2, 0, false));
    ASSERT_TRUE(Save_XML_Conf_Wireless(Conf(12), true));
    EXPECT_EQ(Values("Enable"), QStringList({"1", "0"}));
    Again(21);
}

// Codes 4 and 7 (which no model of this program uses) put their nodes under
// the root like every other code: a group element there was read by the
// editor as a node without a description, and the file no longer opened.
TEST_F(TScanSavers, GroupedCodesStayReadable)
{
    Wired(1, "11111111");
    Wired(2, "22222222");
    TSaveConfXML C = Conf(4);
    C.Index_Baud = 3;
    C.Index_Par = 1;
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    EXPECT_EQ(Saved().count("<Group"), 0);
    EXPECT_EQ(Saved().count("<Nodo"), 2);
    std::vector<TNodo> Nodes;
    EXPECT_TRUE(Load_MBus_Network(Dir.filePath(QStringLiteral("M_Bus.xml")), 1, Nodes).Complete());
    ASSERT_EQ(Nodes.size(), 2u);
    EXPECT_EQ(Nodes[1].Node_ID_Secondary, 22222222);
}

// Appending to a file of the network editor keeps its nodes: the result is
// what the editor writes for the old nodes followed by the scanned ones. A
// file that cannot be read in full is left as it was.
TEST_F(TScanSavers, AppendKeepsTheEditorsFile)
{
    const QString File = Dir.filePath(QStringLiteral("M_Bus.xml"));
    TNodo Old;
    Old.Description = QStringLiteral("Old");
    Old.Node_ID_Primary = 9;
    Save_MBus_Network(File, {Old}, 1);
    Wired(3, "33333333")->List_Var.Add(Record(4));
    TSaveConfXML C = Conf(6);
    C.Append = 1;
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    std::vector<TNodo> Expected{Old};
    const std::vector<TNodo> Scanned = Scan_Network(C, false, false);
    Expected.insert(Expected.end(), Scanned.begin(), Scanned.end());
    TXMLDocument Doc;
    Write_MBus_Network(Doc, Expected, 1);
    EXPECT_EQ(Saved(), Doc.SaveToXML());
    EXPECT_TRUE(Saved().endsWith("</M-Bus_Network><!--SW_VERSION = 1.600-->"));

    const QByteArray Broken = "<M-Bus_Network><Nodo ID_Primary=\"9\"/></M-Bus_Network>";
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Broken);
    F.close();
    EXPECT_THROW(Save_XML_Conf_Wired(C, false), Exception);
    EXPECT_EQ(Saved().toUtf8(), Broken);
}

// An append onto meters the file holds: wired ones polled by the same
// address, wireless ones of the same identity are named; left out when the
// user says so, added when not.
TEST_F(TScanSavers, AppendFindsTheMetersTheFileHolds)
{
    const QString File = Dir.filePath(QStringLiteral("M_Bus.xml"));
    TNodo Held;
    Held.Description = QStringLiteral("Held");
    Held.Node_ID_Primary = 5;
    TNodo Radio;
    Radio.Description = QStringLiteral("Radio");
    Radio.MBus_Type = 0;
    Radio.wMBus_ManID = QStringLiteral("1091");
    Radio.wMBus_Add = QStringLiteral("305419896");
    Radio.wMBus_Ver = QStringLiteral("1");
    Radio.wMBus_DevType = QStringLiteral("7");
    Save_MBus_Network(File, {Held, Radio}, 21);
    Wired(5, "55555555")->List_Var.Add(Record(4));
    Wired(6, "66666666")->List_Var.Add(Record(4));
    Wireless()->List_Var.Add(Record(4));
    TSaveConfXML C = Conf(12);
    C.Append = 1;
    EXPECT_EQ(Scan_Duplicates(C, false), QStringList({"ID 5 - ABC"}));
    EXPECT_EQ(Scan_Duplicates(C, true), QStringList({"wM-Bus Node - Address 12345678 - ABC"}));
    C.Skip_Duplicates = true;
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    ASSERT_TRUE(Save_XML_Conf_Wireless(C, false));
    EXPECT_EQ(Values("ID_Primary"), QStringList({"5", "1", "6"}));
    C.Skip_Duplicates = false;
    ASSERT_TRUE(Save_XML_Conf_Wired(C, false));
    EXPECT_EQ(Values("ID_Primary"), QStringList({"5", "1", "6", "5", "6"}));
}

} // namespace
