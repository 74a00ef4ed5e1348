// Device templates and the template device list: the editor's row checks,
// hexadecimal frames and the object-name split, the template file, the CSV
// import, the variables a device derives from its template, the list file
// (devices without their template kept, templates found whatever their
// letter case), the model limits and the PROFINET byte count.
#include "support/test_files.h"

#include "core/shared_state.h"
#include "core/template_files.h"
#include "core/export_fields.h"
#include "mbus/template_devices.h"
#include "mbus/template_file.h"
#include "mbus/template_import.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lwtest;

namespace {

// An object row: frame, position, dimension, more vars, type, post op,
// length, write frame, unit, options, name, description.
QStringList Obj(const char *Frame, const char *Pos, const char *Write = "", const char *Length = "0",
                const char *Unit = "95", const char *Name = "E xx'yy'zzz'T", const char *Type = "0",
                const char *Options = "0")
{
    return {"n", Frame, Pos, "4", "0", Type, "0", Length, Write, Unit, Options, Name, " Energy "};
}

QStringList Req(const char *Frame, const char *Reply = "229", const char *Next = "0", const char *Num = "1")
{
    return {"n", Num, "5", Frame, "2", Reply, Next, "1"};
}

// The reason of the last row of Rows (0: all pass), and the last row read.
int Check_Rows(const std::vector<QStringList> &Rows, TStruct_BACnet *Last = nullptr)
{
    TBACnet_Row_Check C;
    TStruct_BACnet S;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (const int Reason = C.Check(int(i) + 1, Rows[i], S))
            return Reason;
    if (Last)
        *Last = S;
    return 0;
}

QString Frame_Hex(const std::vector<uint8_t> &B)
{
    QString S;
    for (uint8_t b : B)
        S += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
    return S.trimmed();
}

} // namespace

TEST(TemplateRows, ObjectChecksInOrder)
{
    const QStringList NS = Obj("0", "0"), IN = Obj("0", "0");
    const struct
    {
        std::vector<QStringList> Rows;
        int Reason;
    } Cases[] = {
        {{NS, IN, Obj("0", "0")}, 0},                    // a third frame-0 row is taken
        {{Obj("1", "0")}, 1463},                          // rows 1 and 2 are frame 0
        {{NS, Obj("1", "0")}, 1463},
        {{NS, IN, Obj("-1", "0")}, 1462},
        {{NS, IN, Obj("x", "0")}, 1462},
        {{NS, IN, Obj("2", "5"), Obj("1", "5")}, 1464},
        {{NS, IN, Obj("1", "5"), Obj("1", "5")}, 1466},   // same frame, same position: the same bytes
        {{NS, IN, Obj("1", "5"), Obj("1", "6"), Obj("2", "6")}, 0},
        {{NS, IN, Obj("1", "5"), Obj("1", "4")}, 1466},
        {{NS, IN, Obj("1", "5"), Obj("2", "4")}, 0},      // a smaller position in a higher frame
        {{NS, IN, Obj("1", "101")}, 1465},
        {{NS, IN, Obj("1", "1", "", "1")}, 1472},
        {{NS, IN, Obj("1", "1", "0G", "1")}, 1473},
        {{NS, IN, Obj("1", "1", "01 02", "2")}, 1473},
        {{NS, IN, Obj("1", "1", "", "11")}, 1471},
        {{NS, IN, Obj("1", "1", "", "0", "65536")}, 1474},
        {{NS, IN, Obj("1", "1", "", "0", "95", "E xx'yy'T")}, 1476},
        {{NS, IN, Obj("1", "1", "", "0", "95", "E xx'T")}, 1477},
        {{NS, IN, Obj("1", "1", "", "0", "95", "E T")}, 1478},
        {{NS, IN, Obj("1", "1", "", "0", "95", "E xx'yy'zzz'T", "1025")}, 1469},
        {{NS, IN, Obj("1", "1", "", "0", "95", "E xx'yy'zzz'T", "0", "2")}, 1475},
        // What the converter's image cannot hold is refused here, not by the build.
        {{NS, IN, Obj("1", "1", "", "0", "95", "E xx'yy'zzz'T", "256")}, Text_Object_Type_Byte},
        {{NS, IN, Obj("1", "1", "0102030405060708090A0B", "10")}, Text_Write_Frame_Room},
        {{NS, IN, Obj("256", "1")}, Text_Frame_Byte},
        // Names and descriptions are fields of the ";"-separated exports.
        {{NS, IN, Obj("1", "1", "", "0", "95", "E;xx'yy'zzz'T")}, Text_Export_Field_Row},
        {{NS, IN, [] { QStringList R = Obj("1", "1"); R[12] = "Energy;kWh"; return R; }()}, Text_Export_Field_Row},
        // A quote-aware reader would merge fields; the exports are Windows-1252.
        {{NS, IN, Obj("1", "1", "", "0", "95", "\"E\" xx'yy'zzz'T")}, Text_Export_Field_Row},
        {{NS, IN, [] { QStringList R = Obj("1", "1"); R[12] = "\"Hot\" water"; return R; }()}, Text_Export_Field_Row},
        {{NS, IN, [] { QStringList R = Obj("1", "1"); R[12] = "\u0394p"; return R; }()}, Text_Export_Field_Row_Not_Ansi},
        {{NS, IN, Obj("1", "1", "", "0", "95", "\u0394 xx'yy'zzz'T")}, Text_Export_Field_Row_Not_Ansi},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Check_Rows(C.Rows), C.Reason) << C.Rows.back().join('|').toStdString();

    TStruct_BACnet S;
    ASSERT_EQ(Check_Rows({NS, IN, Obj("1", "1", "ABC", "2", "")}, &S), 0);
    EXPECT_EQ(Frame_Hex(S.WriteFrame), "0a bc");
    EXPECT_EQ(S.Units, 95); // an empty unit
    EXPECT_EQ(S.Description, "Energy");
    ASSERT_EQ(Check_Rows({NS, IN, Obj("1", "1", "01", "2")}, &S), 0);
    EXPECT_EQ(Frame_Hex(S.WriteFrame), "01"); // the length need not match
}

TEST(TemplateRows, RequestChecksAndTheConverterLimits)
{
    const struct
    {
        int Step;
        QStringList Cells;
        int Reason;
    } Cases[] = {
        {1, Req("105BFE5916"), 0},
        {1, Req("105BFE5916", "230"), 1485},
        {1, Req("105BFE5916", "255", "0"), 0},
        {1, Req(""), 1482},
        {1, Req("10 5B"), 1483},
        {1, Req("105BFE5916", "229", "-1"), 1486},
        {1, Req("105BFE5916", "229", "256"), Text_Next_Step_Byte},
        {1, Req("105BFE5916", "229", "0", "256"), Text_Frame_Num_Byte},
        {1, Req("0102030405060708090A0B0C0D0E0F101112131415161718191A1B"), Text_Request_Frame_Room},
        {255, Req("105BFE5916"), 0},
        {256, Req("105BFE5916"), Text_Too_Many_Requests},
    };
    for (const auto &C : Cases) {
        TStruct_MBus S;
        EXPECT_EQ(Check_Request_Row(C.Step, C.Cells, S), C.Reason) << C.Cells.join('|').toStdString();
    }
    TStruct_MBus S;
    ASSERT_EQ(Check_Request_Row(3, Req("$"), S), 1483);
    ASSERT_EQ(Check_Request_Row(3, {"", "1", "5", "105BFE5916", "2", "229", "2", "2"}, S), 0);
    EXPECT_EQ(S.Step, 3);
    EXPECT_EQ(Frame_Hex(S.Frame), "10 5b fe 59 16");
}

TEST(TemplateRows, ObjectNameSplit)
{
    TStruct_BACnet S;
    ASSERT_EQ(Split_Object_Name(" Energy xx'yy'zzz'Total ", S), 0);
    EXPECT_EQ(S.ObjectName, "Energy xx'yy'zzz'Total");
    EXPECT_EQ(QStringList({S.ON_Split1, S.ON_Split2, S.ON_Split3, S.ON_Split4}).join('|'), "Energy|'|'|'Total");
    ASSERT_EQ(Split_Object_Name("AHU-xx' - yy'zzz'", S), 0);
    EXPECT_EQ(QStringList({S.ON_Split1, S.ON_Split2, S.ON_Split3, S.ON_Split4}).join('|'), "AHU-|' -|'|'");
}

TEST(TemplateFile, EmptyTemplateAndCsvImport)
{
    EXPECT_EQ(Template_Xml({}, {}),
              "<Template><List_Variables/><List_Requests/><Device_Type><Type>0</Type></Device_Type></Template>");

    const struct
    {
        QByteArray Text;
        int Rows;
        QString Expected; // row: fields ... / left out
    } Cases[] = {
        {"Frame;Position\r\n", 2000, "/0"},
        {"h\n1;2;3\n", 2000, "1:1,2,3/0"},
        {"h\r\n 1 ; 2 ;\r\n\r\n;;x\r\n", 2000, "1:1,2 3:,,x/0"},
        {"h\na\nb\nc\n\nd\n", 2, "1:a 2:b/2"},
        {"\xEF\xBB\xBFh\n\xC3\xA9\n", 5, QStringLiteral("1:\u00e9/0")},
        {"h\n\xE9\n", 5, QStringLiteral("1:\u00e9/0")}, // ANSI
    };
    for (const auto &C : Cases) {
        const TCsv_Import I = Read_Template_Csv(C.Text, C.Rows);
        QStringList Rows;
        for (const TCsv_Row &R : I.Rows)
            Rows << QString::number(R.Row) + ":" + R.Fields.join(',');
        EXPECT_EQ(Rows.join(' ') + "/" + QString::number(I.Rows_Left_Out), C.Expected) << C.Text.toStdString();
    }
}

namespace {

class DeviceList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkdir("TEMPLATE");
        Templates = Dir.filePath("TEMPLATE");
        List = Dir.filePath("M_Bus_Custom_SL.xml");
    }
    // A template with the two frame-0 objects and the variables given as
    // "frame:type" pairs, the first with a two-byte write frame.
    void Put_Template(const QString &Name, const QStringList &Vars, int Device_Type = 0)
    {
        QByteArray X = "<Template><List_Variables>";
        auto Var = [&](const QString &Frame, const QString &Type, const QByteArray &Frame_Bytes) {
            X += "<Var><FrameNumber>" + Frame.toUtf8() + "</FrameNumber><PositionInFrame>4</PositionInFrame>"
                 "<ObjectType>" + Type.toUtf8() + "</ObjectType><PostOperation>2</PostOperation><Frame>" + Frame_Bytes +
                 "</Frame><Units>18</Units><ON_Split1>AHU-</ON_Split1><ON_Split2>'</ON_Split2><ON_Split3>'</ON_Split3>"
                 "<ON_Split4>'Temp</ON_Split4><Description>d" + Frame.toUtf8() + "</Description></Var>";
        };
        Var("0", "48", "");
        Var("0", "48", "");
        bool First = true;
        for (const QString &V : Vars) {
            Var(V.section(':', 0, 0), V.section(':', 1, 1),
                First ? "<Byte_Frame>1</Byte_Frame><Byte_Frame>160</Byte_Frame>" : "");
            First = false;
        }
        X += "</List_Variables><List_Requests/><Device_Type><Type>" + QByteArray::number(Device_Type) +
             "</Type></Device_Type></Template>";
        Write_File(Templates + "/" + Name, X);
    }
    TDevice_SL Device(const QString &Template, bool NS = false, bool IN = false)
    {
        TDevice_SL D;
        D.Template_File = Template;
        D.Node_State = NS;
        D.Ide_Number = IN;
        D.MSB = "7";
        D.SST = "12";
        D.Third_Field = "5";
        Derive_Vars(D, Templates, D.MSB, D.SST, D.Third_Field);
        return D;
    }
    QTemporaryDir Dir;
    QString Templates, List;
};

} // namespace

TEST_F(DeviceList, VariablesComeFromTheTemplate)
{
    Put_Template("AHU.xml", {"1:0", "1:2", "2:13"}, 6);
    TDevice_SL D = Device("AHU.xml", true, true);
    ASSERT_EQ(D.Vars_List.size(), 3u);
    EXPECT_EQ(D.Device_Type, 6);
    EXPECT_TRUE(D.Heating_Controller());
    const TVar_Dev &V = D.Vars_List[0];
    EXPECT_TRUE(V.Enable);
    EXPECT_EQ(V.Frame_Num, 1);
    EXPECT_EQ(V.Position, 4);
    EXPECT_EQ(V.Post_Ope, 2);
    EXPECT_EQ(V.Units, 18);
    EXPECT_EQ(V.Frame, "01 A0 ");
    EXPECT_EQ(V.ObjectName, "AHU-07'12'005'Temp");
    EXPECT_EQ(D.Vars_List[1].Frame, "");
    // Every item the image places: the two switches' objects and the three
    // variables, four bytes each.
    EXPECT_EQ(Used_Bytes({D}, 1002), 4 + 4 + 4 + 4 + 4);
    EXPECT_EQ(Used_Bytes({D}, 1003), 4 + 4 + 4 + 4 + 4);
    // A binary object takes a byte, on Modbus a register.
    Put_Template("Fan.xml", {"1:4", "1:2"});
    EXPECT_EQ(Used_Bytes({Device("Fan.xml", true, false), Device("Fan.xml")}, 1002), 4 + 1 + 4 + 1 + 4);
    EXPECT_EQ(Used_Bytes({Device("Fan.xml", true, false), Device("Fan.xml")}, 1003), 4 + 2 + 4 + 2 + 4);

    D.MSB = "123";
    Derive_Vars(D, Templates, D.MSB, "1", "1234");
    EXPECT_EQ(D.Vars_List[0].ObjectName, "AHU-123'01'1234'Temp");

    // Only the two frame-0 objects: no variables, but the switches count.
    Put_Template("Bare.xml", {});
    EXPECT_TRUE(Device("Bare.xml", true, true).Vars_List.empty());
    EXPECT_EQ(Used_Bytes({Device("Bare.xml", true, true)}, 1002), 8);
    EXPECT_EQ(Used_Bytes({Device("Bare.xml")}, 1002), 0);
    EXPECT_EQ(GetNumVarDevice(Templates, "Bare.xml"), 2);
    EXPECT_EQ(GetNumVarDevice(Templates, "None.xml"), 0);
    EXPECT_EQ(AddZeroStr("7", 3), "007");
    EXPECT_EQ(IntToDecStr(1234, 3), "1234");
}

TEST_F(DeviceList, ModifyFollowsTheTemplateKeepingEnableMarksByPlace)
{
    Put_Template("M.xml", {"1:0", "1:0", "2:0"});
    TDevice_SL D = Device("M.xml");
    D.Vars_List.Set_Enable(1, false);
    Put_Template("M.xml", {"1:0", "1:0", "2:0", "3:0"});
    ASSERT_TRUE(Derive_Vars(D, Templates, "1", "2", "3", true));
    ASSERT_EQ(D.Vars_List.size(), 4u);
    EXPECT_FALSE(D.Vars_List[1].Enable);
    EXPECT_TRUE(D.Vars_List[3].Enable);
    EXPECT_EQ(D.Vars_List[3].Frame_Num, 3);
    EXPECT_EQ(D.Vars_List[0].ObjectName, "AHU-01'02'003'Temp");
    Put_Template("M.xml", {"1:0", "1:0"});
    ASSERT_TRUE(Derive_Vars(D, Templates, "1", "2", "3", true));
    EXPECT_EQ(D.Vars_List.size(), 2u);
    EXPECT_FALSE(D.Vars_List[1].Enable);
    // A template gone: the variables stay.
    D.Template_File = "Gone.xml";
    EXPECT_FALSE(Derive_Vars(D, Templates, "1", "2", "3", true));
    EXPECT_EQ(D.Vars_List.size(), 2u);
}

TEST_F(DeviceList, FileRoundTripKeepsDevicesWithoutTheirTemplate)
{
    Put_Template("Meter.xml", {"1:0", "1:0", "2:0"});
    const QByteArray Missing = "<Device><Template>Moved.xml</Template><Description>Hall</Description><ID_Type>1</ID_Type>"
                               "<ID_MBus>12345678</ID_MBus><Node_State>1</Node_State><Identification_Number>0</Identification_Number>"
                               "<MSB>1</MSB><SST>2</SST><Third_Field>3</Third_Field><Num_Variables>2</Num_Variables>"
                               "<List_Vars><Var><Enable>1</Enable></Var><Var><Enable>0</Enable></Var></List_Vars></Device>";
    Write_File(List, "<Configuration_MBus_BACnet><Type_Converter><Index>3</Index></Type_Converter><List_Devices>"
                     "<Device><Template>Meter.xml</Template><Description>A</Description><ID_Type>0</ID_Type><ID_MBus>5</ID_MBus>"
                     "<Node_State>yes</Node_State><Identification_Number>1</Identification_Number><MSB>7</MSB><SST>12</SST>"
                     "<Third_Field>5</Third_Field><Num_Variables>1</Num_Variables></Device>" +
                         Missing + "</List_Devices></Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->");
    TDevice_List L = Load_Device_List(List, Templates);
    ASSERT_TRUE(L.Error.isEmpty()) << L.Error.toStdString();
    EXPECT_EQ(L.Index, 3);
    ASSERT_EQ(L.Devices.size(), 2u);
    EXPECT_FALSE(L.Devices[0].Node_State); // only "1" is on
    EXPECT_TRUE(L.Devices[0].Ide_Number);
    EXPECT_EQ(L.Devices[0].Vars_List.size(), 3u);
    EXPECT_TRUE(L.Devices[1].Template_Missing);

    Save_Device_List(List, L.Index, L.Devices);
    const QByteArray Saved = Read_File(List);
    EXPECT_TRUE(Saved.startsWith("<Configuration_MBus_BACnet><Type_Converter><Index>3</Index></Type_Converter><List_Devices>"
                                 "<Device><Template>Meter.xml</Template><Description>A</Description><ID_Type>0</ID_Type>"
                                 "<ID_MBus>5</ID_MBus><Node_State>0</Node_State><Identification_Number>1</Identification_Number>"
                                 "<MSB>7</MSB><SST>12</SST><Third_Field>5</Third_Field><Num_Variables>3</Num_Variables><List_Vars>"
                                 "<Var><Enable>1</Enable></Var><Var><Enable>1</Enable></Var><Var><Enable>1</Enable></Var>"
                                 "</List_Vars></Device>"))
        << Saved.toStdString();
    // Written back as it was read.
    EXPECT_TRUE(Saved.contains(Missing)) << Saved.toStdString();
    EXPECT_TRUE(Saved.endsWith("</List_Devices></Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->"));

    // Moved back in another letter case, the template is found again.
    Put_Template("MOVED.XML", {"1:0"});
    L = Load_Device_List(List, Templates);
    ASSERT_EQ(L.Devices.size(), 2u);
    EXPECT_FALSE(L.Devices[1].Template_Missing);
    EXPECT_EQ(L.Devices[1].Template_File, "Moved.xml");
    EXPECT_EQ(L.Devices[1].Vars_List.size(), 1u);
    EXPECT_EQ(Find_Template_File(Templates, "moved.Xml"), Templates + "/MOVED.XML");
    EXPECT_EQ(Find_Template_File(Templates, "../M_Bus_Custom_SL.xml"), "");

    // Unreadable lists are reported, never taken as empty.
    Write_File(List, "<Configuration_MBus_BACnet><List_Devices>");
    EXPECT_FALSE(Load_Device_List(List, Templates).Error.isEmpty());
    Write_File(List, "<Par_Gen/>");
    EXPECT_FALSE(Load_Device_List(List, Templates).Error.isEmpty());
    // An index outside the model list is model 0.
    Write_File(List, "<Configuration_MBus_BACnet><Type_Converter><Index>7</Index></Type_Converter></Configuration_MBus_BACnet>");
    EXPECT_EQ(Load_Device_List(List, Templates).Index, 0);
}

// A list edited by hand: the marks the image builder reads ("1" on, any
// other text off) and the switches read as numbers, kept through a save.
TEST_F(DeviceList, HandEditedMarksAndSwitchesAreReadAsTheBuilderReadsThemAndKept)
{
    Put_Template("Meter.xml", {"1:2", "1:2", "2:4"});
    Put_Template("Bare.xml", {});
    auto Device = [](const QByteArray &Description, const QByteArray &Template, const QByteArray &NS,
                     const QByteArray &Marks) {
        QByteArray Vars;
        for (const char M : Marks)
            Vars += QByteArray("<Var><Enable>") + M + "</Enable></Var>";
        return "<Device><Template>" + Template + "</Template><Description>" + Description +
               "</Description><ID_Type>0</ID_Type><ID_MBus>5</ID_MBus><Node_State>" + NS +
               "</Node_State><Identification_Number>1</Identification_Number><MSB>7</MSB><SST>12</SST>"
               "<Third_Field>5</Third_Field><Num_Variables>" + QByteArray::number(Marks.size()) + "</Num_Variables>" +
               (Vars.isEmpty() ? QByteArray("<List_Vars/>") : "<List_Vars>" + Vars + "</List_Vars>") + "</Device>";
    };
    const QByteArray Head = "<Configuration_MBus_BACnet><Type_Converter><Index>1</Index></Type_Converter><List_Devices>";
    const QByteArray Tail = "</List_Devices></Configuration_MBus_BACnet><!--SW_VERSION = 2.001-->";
    Write_File(List, Head + Device("a &amp; b &lt;c&gt;", "Meter.xml", "01", "102") + Device("x", "Bare.xml", "+1", "") +
                         Device("short", "Meter.xml", "1", "0") + Tail);
    const TDevice_List L = Load_Device_List(List, Templates);
    ASSERT_TRUE(L.Error.isEmpty()) << L.Error.toStdString();
    ASSERT_EQ(L.Devices.size(), 3u);
    EXPECT_TRUE(L.Devices[0].Node_State);
    EXPECT_TRUE(L.Devices[1].Node_State);
    EXPECT_EQ(L.Devices[0].Description, "a & b <c>");
    ASSERT_EQ(L.Devices[0].Vars_List.size(), 3u);
    EXPECT_TRUE(L.Devices[0].Vars_List[0].Enable);
    EXPECT_FALSE(L.Devices[0].Vars_List[1].Enable);
    EXPECT_FALSE(L.Devices[0].Vars_List[2].Enable) << "only \"1\" is on";
    // A device listing fewer marks than its template gets the rest enabled,
    // as the image builder asks the list to be saved again.
    EXPECT_FALSE(L.Devices[2].Vars_List[0].Enable);
    EXPECT_TRUE(L.Devices[2].Vars_List[1].Enable);
    EXPECT_TRUE(L.Devices[2].Vars_List[2].Enable);
    // 4 + 4 for the switches, 4 for the one variable on; the bare meter's
    // switches; the short one's switches and its two four-byte variables on.
    EXPECT_EQ(Used_Bytes(L.Devices, 1002), 12 + 8 + 8 + 4 + 1);

    Save_Device_List(List, L.Index, L.Devices);
    EXPECT_EQ(Read_File(List), Head + Device("a &amp; b &lt;c&gt;", "Meter.xml", "1", "100") +
                                   Device("x", "Bare.xml", "1", "") + Device("short", "Meter.xml", "1", "011") + Tail);
}

TEST_F(DeviceList, ModelLimitsAndTheProfinetByteCount)
{
    Put_Template("Heat.xml", {}, 6);
    Put_Template("Meter.xml", {}, 5);
    std::vector<TDevice_SL> Ten(10, Device("Meter.xml"));
    EXPECT_EQ(Check_Configuration(Ten, 0, 1001, 1439), 0);
    std::vector<TDevice_SL> Eleven = Ten;
    Eleven.push_back(Device("Meter.xml"));
    EXPECT_EQ(Check_Configuration(Eleven, 0, 1001, 1439), 1281);
    EXPECT_EQ(Check_Configuration(Eleven, 1, 1001, 1439), 0);
    EXPECT_EQ(Check_Configuration(Eleven, 9, 1001, 1439), 1281); // another index: model 0
    Ten[0] = Ten[1] = Device("Heat.xml");
    EXPECT_EQ(Check_Configuration(Ten, 0, 1001, 1439), 1280);
    EXPECT_EQ(Check_Configuration({Device("Meter.xml", true, true)}, 0, 1002, 8), 1927);
    EXPECT_EQ(Check_Configuration({Device("Meter.xml", true, false)}, 0, 1002, 8), 0);
    EXPECT_EQ(Check_Configuration({Device("Meter.xml", true, true)}, 0, 1001, 8), 0);
    EXPECT_EQ(Converter_Models(1002)[4], "QR52330-IP-B2-50-100");
    EXPECT_EQ(Converter_Models(1003)[0], "QR52329-IP-B2-1-10");
    EXPECT_EQ(Converter_Models(1001)[2], "QR52328-IP-B2-15-50");

    const QString ParGen = Dir.filePath("ParGen.xml");
    int Max = 0;
    bool Auto = true;
    Load_Num_Byte_ParGen(ParGen, Max, Auto);
    EXPECT_EQ(Max, 1439);
    EXPECT_FALSE(Auto);
    Save_Num_Byte_ParGen(ParGen, 12); // no file: nothing written
    EXPECT_FALSE(QFile::exists(ParGen));
    Write_File(ParGen, "<Par_Gen><PROFINET_NB_OUT>200</PROFINET_NB_OUT><X>a  b</X></Par_Gen><!--SW_VERSION = 1.301-->");
    Load_Num_Byte_ParGen(ParGen, Max, Auto);
    EXPECT_EQ(Max, 200);
    Write_File(ParGen, "<Par_Gen><PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED><PROFINET_NB_OUT>200"
                       "</PROFINET_NB_OUT><X>a  b</X></Par_Gen><!--SW_VERSION = 1.301-->");
    Load_Num_Byte_ParGen(ParGen, Max, Auto);
    EXPECT_EQ(Max, 1439);
    EXPECT_TRUE(Auto);
    Save_Num_Byte_ParGen(ParGen, 12);
    EXPECT_EQ(Read_File(ParGen), "<Par_Gen><PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED><PROFINET_NB_OUT>12"
                                 "</PROFINET_NB_OUT><X>a  b</X></Par_Gen><!--SW_VERSION = 1.301-->");
    Write_File(ParGen, "<Par_Gen><X>a</X></Par_Gen>");
    Save_Num_Byte_ParGen(ParGen, 8);
    EXPECT_EQ(Read_File(ParGen), "<Par_Gen><X>a</X><PROFINET_NB_OUT>8</PROFINET_NB_OUT></Par_Gen>");
}

TEST(TemplateImport, DevicesOfTheText)
{
    const QStringList Lines = {
        "header line",
        "NOME TEMPLATE = Meter A ; note",
        "x1;10;4;0;0;0",
        "xHEADER;5;2;7;1;1;0102;2;1;0;3;Name;Desc;18;4",
        ";;;",
        "nome template = Empty",
        "NOME TEMPLATE = B",
        "x2",
    };
    const std::vector<TDevice_MBus> D = Parse_Devices_Template(Lines);
    ASSERT_EQ(D.size(), 2u);
    EXPECT_EQ(D[0].Description, "Meter A");
    ASSERT_EQ(D[0].MBusVars.size(), 2u);
    EXPECT_EQ(D[0].MBusVars[0].Frame, 1);
    EXPECT_EQ(D[0].MBusVars[0].Position, 10);
    EXPECT_FALSE(D[0].MBusVars[0].ReadWrite);
    const TMBusVariable &H = D[0].MBusVars[1];
    EXPECT_TRUE(H.Header_Frame);
    EXPECT_EQ(H.Position, 0);
    EXPECT_EQ(H.Dimension, 2u);
    EXPECT_EQ(H.Position_Data, 7);
    EXPECT_TRUE(H.Customer_Spec);
    EXPECT_EQ(H.Frame_Write, "0102");
    EXPECT_EQ(H.FrameW_Len, 2);
    EXPECT_EQ(H.Object_Inst, 3u);
    EXPECT_EQ(H.Object_Name, "Name");
    EXPECT_EQ(H.Units, 18u);
    EXPECT_EQ(H.Post_Ope, 4u);
    EXPECT_EQ(D[1].Description, "B");
    EXPECT_EQ(D[1].MBusVars[0].Frame, 2);
    EXPECT_EQ(D[1].MBusVars[0].Dimension, 1u); // the line ran out of fields
}
