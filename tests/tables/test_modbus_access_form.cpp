// The request tables of the Modbus RTU and TCP masters: the files they write,
// what they load, and every check of OK with its message.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "support/table_input.h"
#include "tables/modbus_access_form.h"

#include <map>

using namespace lwtest;

namespace {

// A row of a request file: every attribute of its table, in file order, with
// a good value unless Over names another ("-" leaves the attribute out).
QString Request(bool TCP, bool Write, const std::map<QString, QString> &Over = {})
{
    std::vector<std::pair<QString, QString>> A;
    if (TCP)
        A = {{"IP_Address", "192.168.1.125"}, {"Port", "502"}};
    A.insert(A.end(), {{"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "0"}, {"NPoint", "1"},
                       {"PollTime", "1000"}});
    if (Write)
        A.push_back({"OnChange", "N"});
    A.insert(A.end(), {{"MaxError", "0"}, {"Position", "0"}, {"Bit", ""}, {"Float_Conv", "N"}, {"Endian", "Little"},
                       {"Operation", "None"}, {"Signed", "N"}, {"Swap_W", "N"}});
    if (Write)
        A.push_back({"Force_F16", "N"});
    A.push_back({"Mnemonic", "m"});
    QString S = QStringLiteral("<row");
    for (auto &[Name, Value] : A) {
        const auto It = Over.find(Name);
        const QString V = It == Over.end() ? Value : It->second;
        if (V != u"-")
            S += QStringLiteral(" %1=\"%2\"").arg(Name, V);
    }
    return S + QStringLiteral("/>");
}

QByteArray Requests_File(const QStringList &Read, const QStringList &Write, const char *Version)
{
    return Table_File(TProjectFileRole::ModbusM, {Read, Write}, QString::fromLatin1(Version));
}

int Attribute_Count(const QString &Row) { return int(Row.count(QStringLiteral("=\""))); }

using ModbusAccess = TableFormTest;

} // namespace

// ---- the files ------------------------------------------------------------------------

TEST_F(ModbusAccess, RtuEditsWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    // The read row lacks every optional attribute; the write row holds all 16.
    Write_File(Project_Files.File_ModbusM,
               Requests_File({Request(false, false,
                                      {{"Float_Conv", "-"}, {"Endian", "-"}, {"Operation", "-"}, {"Signed", "-"},
                                       {"Swap_W", "-"}, {"NPoint", "2"}, {"Mnemonic", "Flow"}})},
                             {Request(false, true,
                                      {{"Slave_ID", "2"}, {"Type", "Coil Status"}, {"NPoint", "8"}, {"PollTime", "0"},
                                       {"OnChange", "Y"}, {"Bit", "0"}, {"Float_Conv", "Y"}, {"Endian", "Big"}, {"Operation", "x 10"},
                                       {"Force_F16", "Y"}, {"Mnemonic", " Pumps "}})},
                             "1.000"));
    TFSetAccess F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *R = F.ACG_Modbus_Read;
                           EXPECT_EQ(Row_Text(R, 1), "1|Holding Register|0|2|1000|0|0||N|Little|None|N|N|Flow");
                           // A coil request typed in row 2.
                           Click_Cell(R, 1, 2);
                           Enter_Row(R, 2, {{1, "7"}, {2, "Coil Status"}, {3, "16"}, {4, "12"}, {5, "500"},
                                            {6, "3"}, {7, "4"}, {8, "3"}, {9, "Y"}, {10, "Big"}, {11, ": 100"}, {13, "Y"},
                                            {14, "Alarms"}});
                           Show_Page(F, true);
                           Click_Cell(F.ACG_Modbus_Write, 13, 1); // ticks Signed
                           EXPECT_EQ(F.ACG_Modbus_Write->Cells(13, 1), "Y");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    const QByteArray Saved = Read_File(Project_Files.File_ModbusM);
    Expect_Golden(Project_Files.File_ModbusM, "ModbusM_SetAccess.xml");
    // 14 attributes a read row, 16 a write row; the version of the form.
    const QString Text = QString::fromUtf8(Saved);
    const QStringList Rows = Text.split(QStringLiteral("<row"));
    ASSERT_EQ(Rows.size(), 4);
    EXPECT_EQ(Attribute_Count(Rows[1]), 14);
    EXPECT_EQ(Attribute_Count(Rows[3]), 16);
    EXPECT_TRUE(Saved.endsWith("</Modbus_Write></BACnet_to_Modbus><!--SW_VERSION = 1.801-->"));

    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Project_Files.File_ModbusM), Saved);
}

TEST_F(ModbusAccess, TcpEditsWriteTheGoldenFileWithPortDefaultAndAReloadSavesItUnchanged)
{
    Write_File(Project_Files.File_ModbusTCPM,
               Requests_File({Request(true, false, {{"Port", "-"}, {"Slave_ID", "0"}, {"Mnemonic", "Meter"}})}, {},
                             "1.700"));
    TFSetAccessTCP F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *R = F.ACG_Modbus_Read;
                           EXPECT_EQ(R->Cells(2, 1), "502");
                           Show_Page(F, true);
                           Click_Cell(F.ACG_Modbus_Write, 1, 1);
                           Enter_Row(F.ACG_Modbus_Write, 1,
                                     {{1, "10.0.0.9"}, {2, "1502"}, {3, "255"}, {4, "Holding Register"}, {5, "40"},
                                      {6, "2"}, {7, "0"}, {8, "Y"}, {9, "1"}, {10, "6"}, {12, "Y"}, {14, ": 10"}, {18, "Valve"}});
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    const QByteArray Saved = Read_File(Project_Files.File_ModbusTCPM);
    Expect_Golden(Project_Files.File_ModbusTCPM, "ModbusTCPM_SetAccess.xml");
    EXPECT_TRUE(Saved.startsWith("<BACnet_to_Modbus><Modbus_Read><row IP_Address=\"192.168.1.125\" Port=\"502\" "
                                 "Slave_ID=\"0\""));
    const QStringList Rows = QString::fromUtf8(Saved).split(QStringLiteral("<row"));
    ASSERT_EQ(Rows.size(), 3);
    EXPECT_EQ(Attribute_Count(Rows[1]), 16);
    EXPECT_EQ(Attribute_Count(Rows[2]), 18);
    EXPECT_TRUE(Saved.endsWith("<!--SW_VERSION = 1.700-->"));

    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Project_Files.File_ModbusTCPM), Saved);
}

TEST_F(ModbusAccess, NoFileGivesEmptyGridsAndARowWithoutOnChangeStopsTheWriteTable)
{
    TFSetAccess F(nullptr);
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Project_Files.File_ModbusM),
              "<BACnet_to_Modbus><Modbus_Read/><Modbus_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.801-->");

    // OnChange is required: the rows before it stay, the report names the row.
    const QString W = Request(false, true, {{"Mnemonic", "w"}});
    const QByteArray File =
        Requests_File({Request(false, false)}, {W, Request(false, true, {{"OnChange", "-"}}), W}, "1.801");
    Write_File(Project_Files.File_ModbusM, File);
    RunModal(&F, [&] {
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_TRUE(Boxes->Last().Text.contains("Modbus_Write, row 2")) << qPrintable(Boxes->Last().Text);
        EXPECT_EQ(F.ACG_Modbus_Read->Cells(14, 1), "m");
        EXPECT_EQ(F.ACG_Modbus_Write->Cells(16, 1), "w");
        EXPECT_EQ(F.ACG_Modbus_Write->Cells(5, 2), "1000"); // read up to the missing attribute
        EXPECT_EQ(F.ACG_Modbus_Write->Cells(1, 3), "");
        Click(F.Btn_Cancel);
    });
    EXPECT_EQ(Read_File(Project_Files.File_ModbusM), File);
}

TEST_F(ModbusAccess, LayoutAndTextsOfBothForms)
{
    TFSetAccess F(nullptr);
    RunModal(&F, [&] {
        EXPECT_EQ(WindowCaption(&F), "Set Modbus Access");
        EXPECT_EQ(F.ClientWidth(), 1165);
        EXPECT_EQ(F.TS_Modbus_Write->Caption(), "Modbus Write");
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_Modbus_Read);
        EXPECT_EQ(Row_Text(F.ACG_Modbus_Read, 0),
                  "Slave ID|Type|Address|NPoint|Poll Time|Max Error|Position|Start Bit|Float Conv|Endian|Operation|"
                  "Signed|Swap W|Mnemonic");
        EXPECT_EQ(Row_Text(F.ACG_Modbus_Write, 0),
                  "Slave ID|Type|Address|NPoint|Poll Time|On Change|Max Error|Position|Start Bit|Float Conv|Endian|"
                  "Operation|Signed|Swap W|Force F16|Mnemonic");
        EXPECT_EQ(F.ACG_Modbus_Read->RowCount(), 2001);
        EXPECT_EQ(F.ACG_Modbus_Write->Cells(0, 2000), "2000");
        EXPECT_EQ(F.ACG_Modbus_Read->ColWidths(14), 209);
        EXPECT_EQ(F.ACG_Modbus_Write->ColWidths(16), 64);
        TStringList *Pos = F.ACG_Modbus_Write->Columns()->Items(8)->ComboItems();
        ASSERT_EQ(Pos->Count(), 1439);
        EXPECT_EQ(Pos->Strings(1438), "1438");
        EXPECT_EQ(F.ACG_Modbus_Read->Columns()->Items(11)->ComboItems()->Count(), 17);
        Click(F.Btn_Cancel);
    });
    TFSetAccessTCP T(nullptr);
    RunModal(&T, [&] {
        EXPECT_EQ(WindowCaption(&T), "Set Modbus TCP Access");
        EXPECT_EQ(T.ClientWidth(), 1240);
        EXPECT_TRUE(Row_Text(T.ACG_Modbus_Read, 0).startsWith("Slave IP Address|Port|Slave ID|Type|"));
        EXPECT_TRUE(Row_Text(T.ACG_Modbus_Write, 0).endsWith("|Signed|Swap W|Force F16|Mnemonic"));
        EXPECT_EQ(T.ACG_Modbus_Write->ColCount(), 19);
        EXPECT_EQ(T.ACG_Modbus_Write->ColWidths(1), 101);
        EXPECT_EQ(T.ACG_Modbus_Write->Columns()->Items(10)->ComboItems()->Count(), 1439);
        Click(T.Btn_Cancel);
    });
}

// ---- the checks of OK -------------------------------------------------------------

namespace {

struct Modbus_Check_Case
{
    bool Write;
    std::map<QString, QString> Over;
    const char *Expected; // the error box, or "" when OK saves
};

} // namespace

TEST_F(ModbusAccess, RtuChecksInOrderWithTheirTexts)
{
    const Modbus_Check_Case Cases[] = {
        {false, {{"Slave_ID", "0"}}, "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
        {false, {{"Slave_ID", "248"}}, "Error row 1!! [Modbus Read] Slave ID must be between 1 and 247"},
        {false, {{"Type", ""}}, "Error row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
        // Only the column's choices, as they are spelt.
        {false, {{"Type", "holding register"}}, "Error row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {false, {{"Address", "65536"}}, "Error row 1!! [Modbus Read] Address must be between 0 and 65535"},
        {false, {{"NPoint", "126"}}, "Error row 1!! [Modbus Read] NPoint must be between 1 and 125"},
        {false, {{"Type", "Input Status"}, {"Bit", "0"}, {"NPoint", "2001"}}, "Error row 1!! [Modbus Read] NPoint must be between 1 and 2000"},
        {false, {{"PollTime", "0"}}, "Error row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
        {false, {{"PollTime", "100000000"}, {"MaxError", "100000001"}}, "Error row 1!! [Modbus Read] Max Error must be between 0 and 100000000"},
        {false, {{"Position", "1439"}}, "Error row 1!! [Modbus Read] Position must be between 0 and 1438"},
        {false, {{"Type", "Coil Status"}, {"Bit", ""}}, "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
        {false, {{"Type", "Coil Status"}, {"Bit", "8"}}, "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
        {false, {{"Bit", "x"}}, "Error row 1!! [Modbus Read] Bit must be between 0 and 7"},
        {false, {{"Float_Conv", "N"}, {"Endian", " "}}, "Error row 1!! [Modbus Read] Endian must be Little or Big"},
        // The Operation reaches the image only with Float Conv: checked there,
        // refused elsewhere unless none.
        {false, {{"Operation", ""}}, ""},
        {false, {{"Operation", ": 10"}}, "Error row 1!! [Modbus Read] Operation takes effect only with Float Conv: choose None or tick Float Conv"},
        {false, {{"Float_Conv", " y"}, {"Endian", ""}, {"Operation", ""}}, "Error row 1!! [Modbus Read] Operation must be selected"},
        {false, {{"Float_Conv", "Y"}, {"Endian", ""}, {"Operation", "x 0.02"}}, ""},
        {false, {{"Float_Conv", "Y"}, {"Operation", "x 3"}}, "Error row 1!! [Modbus Read] Operation must be selected"},
        {true, {{"Slave_ID", "x"}}, "Error row 1!! [Modbus Write] Slave ID must be between 1 and 247"},
        {true, {{"Type", "Input Register"}}, "Error row 1!! [Modbus Write] Type must be Coil Status or Holding Register"},
        {true, {{"Address", "-1"}}, "Error row 1!! [Modbus Write] Address must be between 0 and 65535"},
        {true, {{"NPoint", "124"}}, "Error row 1!! [Modbus Write] NPoint must be between 1 and 123"},
        {true, {{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "1969"}}, "Error row 1!! [Modbus Write] NPoint must be between 1 and 1968"},
        {true, {{"PollTime", "0"}, {"OnChange", ""}}, ""},
        {true, {{"PollTime", "-1"}}, "Error row 1!! [Modbus Write] Poll Time must be between 0 and 100000000"},
        {true, {{"MaxError", ""}}, "Error row 1!! [Modbus Write] Max Error must be between 0 and 100000000"},
        {true, {{"Position", "x"}}, "Error row 1!! [Modbus Write] Position must be between 0 and 1438"},
        {true, {{"Type", "Coil Status"}, {"Bit", ""}}, "Error row 1!! [Modbus Write] Bit must be between 0 and 7"},
        {true, {{"Endian", ""}}, "Error row 1!! [Modbus Write] Endian must be Little or Big"},
        {true, {{"Operation", "x 10"}}, "Error row 1!! [Modbus Write] Operation takes effect only with Float Conv: choose None or tick Float Conv"},
        {true, {{"Float_Conv", "Y"}, {"Operation", ""}}, "Error row 1!! [Modbus Write] Operation must be selected"},
    };
    TFSetAccess F(nullptr);
    for (const Modbus_Check_Case &C : Cases) {
        const QString Row = Request(false, C.Write, C.Over);
        Write_File(Project_Files.File_ModbusM,
                   Requests_File(C.Write ? QStringList() : QStringList{Row}, C.Write ? QStringList{Row} : QStringList(),
                                 "1.801"));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(Row);
        if (*C.Expected)
            EXPECT_EQ(Boxes->Last().Type, mtError);
    }
}

TEST_F(ModbusAccess, TcpChecksInOrderWithTheirTextsAndTheRtuPrefixForTheConversion)
{
    // The conversion checks take the RTU form's prefix text, the others the
    // form's own: told apart here by a translation.
    Language_List[418] = QStringLiteral("Zeile ");
    Language_List[510] = QStringLiteral("Row ");
    const Modbus_Check_Case Cases[] = {
        {false, {{"IP_Address", "192.168.1"}}, "Row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {false, {{"IP_Address", "192.168.1.300"}}, "Row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {false, {{"Port", "65536"}}, "Row 1!! [Modbus Read] Port must be between 0 and 65535"},
        {false, {{"Port", ""}}, "Row 1!! [Modbus Read] Port must be between 0 and 65535"},
        {false, {{"Slave_ID", "256"}}, "Row 1!! [Modbus Read] Slave ID must be between 0 and 255"},
        {false, {{"Slave_ID", "0"}, {"Port", "0"}}, ""},
        {false, {{"Type", "Coils"}}, "Row 1!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {false, {{"Address", "1e3"}}, "Row 1!! [Modbus Read] Address must be between 0 and 65535"},
        {false, {{"NPoint", "0"}}, "Row 1!! [Modbus Read] NPoint must be between 1 and 125"},
        {false, {{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "2000"}}, ""},
        {false, {{"PollTime", "100000001"}}, "Row 1!! [Modbus Read] Poll Time must be between 1 and 100000000"},
        {false, {{"MaxError", "-1"}}, "Row 1!! [Modbus Read] Max Error must be between 0 and 100000000"},
        {false, {{"Position", "-1"}}, "Row 1!! [Modbus Read] Position must be between 0 and 1438"},
        {false, {{"Type", "Input Status"}, {"Bit", ""}}, "Row 1!! [Modbus Read] Bit must be between 0 and 7"},
        {false, {{"Position", "1438"}, {"NPoint", "1"}}, "Row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
        {false, {{"Endian", ""}}, "Zeile 1!! [Modbus Read] Endian must be Little or Big"},
        {false, {{"Float_Conv", "Y"}, {"Operation", ""}}, "Zeile 1!! [Modbus Read] Operation must be selected"},
        {false, {{"Operation", "x 10"}}, "Zeile 1!! [Modbus Read] Operation takes effect only with Float Conv: choose None or tick Float Conv"},
        {true, {{"IP_Address", "1.2.3.4.5"}}, "Row 1!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {true, {{"Port", "-1"}}, "Row 1!! [Modbus Write] Port must be between 0 and 65535"},
        {true, {{"Slave_ID", "256"}}, "Row 1!! [Modbus Write] Slave ID must be between 0 and 255"},
        {true, {{"Type", "Input Status"}}, "Row 1!! [Modbus Write] Type must be Coil Status or Holding Register"},
        {true, {{"Address", ""}}, "Row 1!! [Modbus Write] Address must be between 0 and 65535"},
        {true, {{"Type", "Coil Status"}, {"Bit", "0"}, {"NPoint", "1969"}}, "Row 1!! [Modbus Write] NPoint must be between 1 and 1968"},
        {true, {{"NPoint", "124"}}, "Row 1!! [Modbus Write] NPoint must be between 1 and 123"},
        {true, {{"PollTime", "-1"}}, "Row 1!! [Modbus Write] Poll Time must be between 0 and 100000000"},
        {true, {{"MaxError", "100000001"}}, "Row 1!! [Modbus Write] Max Error must be between 0 and 100000000"},
        {true, {{"Position", "1439"}}, "Row 1!! [Modbus Write] Position must be between 0 and 1438"},
        {true, {{"Type", "Coil Status"}, {"Bit", "-1"}}, "Row 1!! [Modbus Write] Bit must be between 0 and 7"},
        {true, {{"Position", "1437"}, {"NPoint", "2"}}, "Row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
        {true, {{"Endian", ""}}, "Zeile 1!! [Modbus Write] Endian must be Little or Big"},
        {true, {{"Float_Conv", "Y"}, {"Operation", ""}}, "Zeile 1!! [Modbus Write] Operation must be selected"},
    };
    TFSetAccessTCP F(nullptr);
    for (const Modbus_Check_Case &C : Cases) {
        const QString Row = Request(true, C.Write, C.Over);
        Write_File(Project_Files.File_ModbusTCPM,
                   Requests_File(C.Write ? QStringList() : QStringList{Row}, C.Write ? QStringList{Row} : QStringList(),
                                 "1.700"));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(Row);
    }
}

// The last byte of a request: two bytes a register from Position, or the
// bits from Start Bit of byte Position.
TEST_F(ModbusAccess, RegisterAndBitSpansInTheExchangeArea)
{
    const struct
    {
        bool Write;
        const char *Type, *Position, *NPoint, *Bit;
        bool Passes;
    } Cases[] = {
        {false, "Holding Register", "1189", "125", "", true},  // ends at 1438
        {false, "Holding Register", "1190", "125", "", false},
        {false, "Input Register", "1437", "1", "0", true},     // a Start Bit of a register request does not count
        {false, "Input Register", "1438", "1", "0", false},
        {false, "Coil Status", "1188", "2000", "0", true},     // 1188 + 1999 / 8 = 1437
        {false, "Coil Status", "1189", "2000", "7", false},    // 1189 + 2006 / 8 = 1439
        {false, "Input Status", "1438", "8", "0", true},
        {false, "Input Status", "1438", "2", "7", false},      // bits 7 and 8
        {true, "Coil Status", "1437", "16", "7", false},       // 1437 + 22 / 8 = 1439
        {true, "Coil Status", "1437", "16", "0", true},        // ends at 1438
        {true, "Holding Register", "1193", "123", "", true},   // 1193 + 246 - 1 = 1438
        {true, "Holding Register", "1194", "123", "", false},
    };
    TFSetAccess F(nullptr);
    for (const auto &C : Cases) {
        const QString Row = Request(false, C.Write,
                                    {{"Type", C.Type}, {"Position", C.Position}, {"NPoint", C.NPoint}, {"Bit", C.Bit}});
        Write_File(Project_Files.File_ModbusM,
                   Requests_File(C.Write ? QStringList() : QStringList{Row}, C.Write ? QStringList{Row} : QStringList(),
                                 "1.801"));
        const QString Span = C.Write ? "Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"
                                     : "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate";
        EXPECT_EQ(Ok_Message(F), C.Passes ? QString() : Span) << qPrintable(Row);
    }
}

TEST(ModbusCheckIPAddress, FourDottedNumbersUpTo255)
{
    const struct
    {
        const char *Text;
        bool Bad;
    } Cases[] = {
        {"192.168.1.125", false}, {"0.0.0.0", false},  {"255.255.255.255", false}, {"", true},
        {"192.168.1", true},      {"1.2.3.4.5", true}, {"1..2.3", true},           {"256.0.0.1", true},
        {"1.2.3.", true},         {"a.b.c.d", true},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Check_IP_Address(QLatin1String(C.Text)), C.Bad) << C.Text;
}

TEST_F(ModbusAccess, RowsBelowAGapAreRefusedAndTheButtonsWorkOnTheActivePage)
{
    const QString A = Request(false, false, {{"Mnemonic", "a"}});
    const QString B = Request(false, false, {{"Mnemonic", "b"}});
    Write_File(Project_Files.File_ModbusM,
               Requests_File({A, Request(false, false, {{"Slave_ID", " "}}), B}, {}, "1.801"));
    TFSetAccess F(nullptr);
    // The row without its key would be dropped by saving: it is named first.
    EXPECT_EQ(Ok_Message(F), "Error row 2!! The row has no Slave ID: fill it in or clear the row");

    Write_File(Project_Files.File_ModbusM, Requests_File({A, B}, {Request(false, true)}, "1.801"));
    RunModal(&F, [&] {
        ZAzoRadoroDero *R = F.ACG_Modbus_Read;
        Click_Cell(R, 14, 1);
        Click(F.Btn_InsRow);
        EXPECT_EQ(R->Cells(14, 1), "");
        EXPECT_EQ(R->Cells(14, 3), "b");
        Boxes->Answer(mrYes);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 1");
        EXPECT_EQ(R->Cells(14, 1), "a");
        EXPECT_EQ(F.ACG_Modbus_Write->Cells(16, 1), "m");
        Click(F.Btn_Cancel);
    });
}
