// The SNMP manager request table without its window: the checks of OK, the
// file "SNMP_Manager.xml", the row commands, and a file written here built
// into the type-19 image and read back by an independent reader.
#include "support/strict_xml.h"
#include "image_builder/builder_test_util.h"
#include "support/test_files.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "fieldbus/snmp_manager_table.h"
#include "image_builder/bacnet_objects.h"
#include "image_builder/snmp_manager.h"
#include "platform/os/xmldoc.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include "support/python.h"

namespace {

using TCells = std::map<int, QString>;

// A rule that passes every check; Over replaces cells by column.
void Put_Rule(TSNMP_Manager_Table &T, int Row, const TCells &Over = {})
{
    const TCells Base = {{1, "Y"},  {2, "192.168.0.10"}, {3, "1"},  {4, "Tulpen"}, {5, "1.3.6.1.2.1.1.3.0"},
                         {6, "Int"}, {7, "Get"},          {8, "N"},  {9, "N"},      {10, "N"},
                         {12, "10"}, {13, "4"},           {14, "None"}, {15, "N"}};
    for (const auto &[C, V] : Base)
        T.Set_Cell(C, Row, V);
    for (const auto &[C, V] : Over)
        T.Set_Cell(C, Row, V);
}

class SNMPManagerTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fill_Default_Language();
        Fill_Default_Language_2();
        Row_Clipboard.clear();
    }
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    void Put(const char *Name, const QByteArray &Bytes) const { lwtest::Write_File(Path(Name), Bytes); }
    QByteArray Read_File(const char *Name) const { return lwtest::Read_File(Path(Name)); }
    static QByteArray Saved(const TSNMP_Manager_Table &T)
    {
        TXMLDocument Doc;
        T.Write(Doc);
        return Doc.SaveToBytes();
    }

    QTemporaryDir Dir;
};

const QString OID_129 = QStringLiteral("1.") + QString(127, u'2');

} // namespace

TEST_F(SNMPManagerTable, EveryCheckAndItsMessage)
{
    struct Case
    {
        const char *What;
        TCells Cells;   // over the passing rule in row 2 (row 1 passes too)
        int Text;       // 0: the table passes
    } const Cases[] = {
        {"passing rule", {}, 0},
        {"three parts", {{2, "192.168.1"}}, 1133},
        {"part above 255", {{2, "192.168.1.256"}}, 1133},
        {"five parts", {{2, "1.2.3.4.5"}}, 1133},
        {"OID of 129 characters", {{5, OID_129}}, 1134},
        {"OID with a letter", {{5, "1.3.a"}}, 1135},
        {"OID with a blank", {{5, "1.3 .6"}}, 1135},
        {"empty OID", {{5, ""}}, 1135},
        {"OID starting with a dot", {{5, ".1.3"}}, 1136},
        {"OID ending with a dot", {{5, "1.3."}}, 1137},
        {"two dots", {{5, "1..3"}}, 1138},
        {"number beyond 32 bits", {{5, "1.4294967296"}}, 1139},
        {"largest number", {{5, "1.4294967295"}}, 0},
        {"timer without a number", {{10, "Y"}, {11, "abc"}}, 1140},
        {"timer too long", {{10, " Y "}, {11, "100000001"}}, 1140},
        {"longest timer", {{10, "Y"}, {11, "100000000"}}, 0},
        // The image holds the Time with or without the timer: a typed one
        // keeps to the range, an empty one is the usual second.
        {"typed time held to the range without the timer", {{10, "N"}, {11, "abc"}}, 1140},
        {"negative time without the timer", {{10, "N"}, {11, "-1"}}, 1140},
        {"empty time without the timer", {{10, "N"}, {11, ""}}, 0},
        {"no byte count", {{13, ""}}, 1141},
        {"byte count above 1024", {{13, "1025"}}, 1141},
        {"negative byte count", {{13, "-1"}}, 1141},
        {"byte count of 1024 does not fit the image", {{13, "1024"}}, 2593},
        {"byte count of 256", {{13, "256"}}, 2593},
        {"largest byte count", {{13, "255"}}, 0},
        {"no conversion", {{14, " "}}, 1151},
        // What the converter would otherwise take as values nobody chose.
        {"no version", {{3, " "}}, 2548},
        {"v1 without a community", {{4, ""}}, 2549},
        {"v3 needs no community", {{3, "3"}, {4, ""}, {19, "NoAuth NoPriv"}}, 0},
        {"no type", {{6, ""}}, 2550},
        {"no mode", {{7, " "}}, 2551},
        {"no position", {{12, ""}}, 2552},
        {"position not a number", {{12, "x"}}, 2553},
        {"last bytes of the area", {{12, "1435"}, {13, "5"}}, 0},
        {"past the end of the area", {{12, "1436"}, {13, "5"}}, 2553},
        {"v3 without a security level", {{3, "3"}}, 1965},
        {"v3 auth without its mode", {{3, "3"}, {19, "Auth NoPriv"}, {20, " "}}, 1966},
        {"v3 priv without its mode", {{3, "3"}, {19, " auth priv "}, {20, "MD5"}}, 1967},
        {"v3 auth and priv", {{3, "3"}, {19, "Auth Priv"}, {20, "SHA"}, {21, "AES"}}, 0},
        {"v3 without authentication needs no modes", {{3, "3"}, {19, "NoAuth NoPriv"}, {16, "admin"}}, 0},
        {"v2 credentials unchecked", {{3, "2"}, {16, "u"}, {19, ""}, {20, ""}}, 0},
        {"disabled rule unchecked", {{1, "N"}, {2, "1.2.3"}, {5, ".."}}, 0},
        // Ticked as the image builder takes it, so no rule is built unchecked.
        {"lower-case y is ticked", {{1, "y"}, {2, "x"}}, 1133},
        {"blanks around Y", {{1, " Y "}, {2, "x"}}, 1133},
    };
    for (const Case &C : Cases) {
        TSNMP_Manager_Table T;
        Put_Rule(T, 1);
        Put_Rule(T, 2, C.Cells);
        const auto E = T.Validate();
        if (C.Text == 0) {
            EXPECT_FALSE(E) << C.What << ": " << qPrintable(E ? E->Message : QString());
            continue;
        }
        ASSERT_TRUE(E) << C.What;
        EXPECT_EQ(E->Row, 2) << C.What;
        EXPECT_EQ(E->Text, C.Text) << C.What;
        EXPECT_EQ(E->Message, Lang(1132) + QStringLiteral("2") + Lang(C.Text)) << C.What;
    }

    TSNMP_Manager_Table T;
    Put_Rule(T, 1, {{2, "10.0.0"}});
    EXPECT_EQ(T.Validate()->Message,
              QStringLiteral("Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"));
    Put_Rule(T, 1, {{13, "300"}});
    EXPECT_EQ(T.Validate()->Message, QStringLiteral("Error row 1!! Number bytes must be between 0 and 255"));
}

TEST_F(SNMPManagerTable, TotalOfTheTextsInTheStringArea)
{
    TSNMP_Manager_Table T;
    EXPECT_EQ(T.Text_Total(), 1);
    Put_Rule(T, 1, {{5, "1.3.6.1.2.1.1.3.0"}, {16, "not counted"}});
    EXPECT_EQ(T.Text_Total(), 1 + 18 + 7) << "the leading zero byte, the OID and the community with their zeros";

    // A v3 rule counts its user and both pass phrases, whatever its level.
    Put_Rule(T, 2, {{3, "3"}, {5, "1.3"}, {16, "usr"}, {17, "ap"}, {18, "privpass"}, {19, "Auth NoPriv"}, {20, "MD5"}});
    EXPECT_EQ(T.Text_Total(), 26 + 4 + 4 + 3 + 9);
    // A text already pooled takes no more room.
    Put_Rule(T, 3, {{5, "1.3"}, {4, "usr"}});
    EXPECT_EQ(T.Text_Total(), 26 + 4 + 4 + 3 + 9);
    T.Set_Cell(1, 2, QStringLiteral("N"));
    EXPECT_EQ(T.Text_Total(), 26 + 4 + 4) << "a disabled rule counts nothing";

    // 45056 bytes pass, 45057 fail with the message alone, once every rule passed.
    TSNMP_Manager_Table Big;
    // Both empty pass phrases are one text of the pool.
    Put_Rule(Big, 1, {{3, "3"}, {5, "1.3"}, {19, "NoAuth NoPriv"}, {16, QString(45049, u'u')}});
    EXPECT_EQ(Big.Text_Total(), 45056);
    EXPECT_FALSE(Big.Validate());
    Big.Set_Cell(16, 1, QString(45050, u'u'));
    EXPECT_EQ(Big.Text_Total(), 45057);
    const auto E = Big.Validate();
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Row, 0);
    EXPECT_EQ(E->Text, 2332);
    // The message names the table and its limit.
    EXPECT_EQ(E->Message, QStringLiteral("Error!! Too many charaters used for User, AuthPass and PrivPass: the texts of "
                                         "the SNMP request table (OID, Community, User, AuthPass and PrivPass) take "
                                         "more than the table's text area, whose limit in characters is 45056"));
    Put_Rule(Big, 2, {{13, "x"}});
    EXPECT_EQ(Big.Validate()->Text, 1141) << "a rule's own error comes first";
}

TEST_F(SNMPManagerTable, TheTableEndsAtTheFirstEmptyIPAddress)
{
    TSNMP_Manager_Table T;
    Put_Rule(T, 1);
    T.Set_Cell(2, 2, QStringLiteral("  "));
    Put_Rule(T, 3, {{2, "bad"}, {22, "lost"}});
    EXPECT_EQ(T.Rule_Count(), 1);
    // Below the end nothing is checked, but a rule typed there would be lost
    // on saving: it is refused with its row number.
    auto E = T.Validate();
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Row, 3);
    EXPECT_EQ(E->Text, 2592);
    EXPECT_EQ(E->Message, QStringLiteral("Error row 3!! Rows below an empty row are not saved: fill in the empty "
                                         "row or clear this one"));
    // Only check boxes below the end hold nothing worth keeping.
    for (int c = 2; c < SNMP_Manager_Cols; ++c)
        if (SNMP_Manager_Columns()[size_t(c)].Editor != edDataCheckBox)
            T.Set_Cell(c, 3, QString());
    T.Set_Cell(9, 3, QStringLiteral("Y"));
    T.Set_Cell(22, 496, QStringLiteral(" "));
    EXPECT_FALSE(T.Validate());
    T.Set_Cell(22, 496, QStringLiteral("x"));
    EXPECT_EQ(T.Validate()->Row, 496);
    // A rule above the end with an error of its own is reported first.
    T.Set_Cell(5, 1, QStringLiteral("1."));
    EXPECT_EQ(T.Validate()->Text, 1137);

    // Saving writes the rules above the end only.
    Put_Rule(T, 1);
    const QByteArray File = Saved(T);
    EXPECT_EQ(File.count("<row "), 1);
    EXPECT_FALSE(File.contains("Mnemonic=\"x\""));
}

TEST_F(SNMPManagerTable, ARuleWithoutItsIPAddressIsRefusedWithItsRow)
{
    TSNMP_Manager_Table T;
    Put_Rule(T, 1);
    Put_Rule(T, 2, {{2, " "}});
    auto E = T.Validate();
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Row, 2);
    EXPECT_EQ(E->Message, QStringLiteral("Error row 2!! The row has no IP Address: fill it in or clear the row"));
    // A ticked box alone holds nothing to lose.
    for (int c = 2; c < SNMP_Manager_Cols; ++c)
        if (SNMP_Manager_Columns()[size_t(c)].Editor != edDataCheckBox)
            T.Set_Cell(c, 2, QString());
    EXPECT_FALSE(T.Validate());
}

TEST_F(SNMPManagerTable, FileGoldenRoundTripAndDefaults)
{
    TSNMP_Manager_Table T;
    EXPECT_EQ(Saved(T), QByteArray("<SNMP_Agent_Access/><!--SW_VERSION = 1.207-->"));

    Put_Rule(T, 1, {{10, "Y"}, {11, "5000"}, {12, "10"}, {4, "Tulpen"}, {3, "2"}});
    EXPECT_EQ(Saved(T),
              QByteArray("<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"192.168.0.10\" Version=\"2\" "
                         "Community_String=\"Tulpen\" OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" "
                         "On_Command=\"N\" On_Timer=\"Y\" Time=\"5000\" Position=\"10\" Number_Bytes=\"4\" "
                         "ConvertFrom=\"None\" Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" "
                         "Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/></SNMP_Agent_Access><!--SW_VERSION = 1.207-->"));
    EXPECT_TRUE(lwtest::Strict_Xml(Saved(T), QStringLiteral("SNMP_Manager.xml")));

    // Cells go to the file as typed: blanks, markup characters, a disabled
    // rule with a bad address; and come back the same.
    Put_Rule(T, 2, {{1, "N"}, {2, " 10.0.0 "}, {3, "3"}, {16, "us&er"}, {17, "<pa\"ss>"}, {19, " Auth Priv"},
                    {22, QString::fromUtf8("Küche → 2")}});
    for (int c = 1; c < SNMP_Manager_Cols; ++c)
        T.Set_Cell(c, 3, QStringLiteral("r3c%1").arg(c));
    const QString File = Path("SNMP_Manager.xml");
    T.Save(File);
    const QByteArray First = Read_File("SNMP_Manager.xml");
    TSNMP_Manager_Table U;
    U.Set_Cell(5, 4, QStringLiteral("stale"));
    const TSNMP_Manager_Load L = U.Load(File);
    EXPECT_TRUE(L.Exists);
    EXPECT_TRUE(L.Message.isEmpty());
    EXPECT_FALSE(L.Ask_Before_Replace());
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        for (int c = 0; c < SNMP_Manager_Cols; ++c)
            ASSERT_EQ(U.Cell(c, r), T.Cell(c, r)) << r << "," << c;
    U.Save(File);
    EXPECT_EQ(Read_File("SNMP_Manager.xml"), First);

    // Missing attributes take the defaults of the file's schema: the texts
    // the image builder takes for them (a number it takes alike for an
    // empty text stays empty).
    Put("SNMP_Manager.xml", "<?xml version=\"1.0\"?><!--hand made--><Requests><!--SW_VERSION = 1.207-->"
                            "<item IP_Address=\"1.2.3.4\"/><!--between--><row Enable=\"N\" Mnemonic=\"m\"/>"
                            "</Requests>");
    U.Load(File);
    const char *const Row_1[SNMP_Manager_Cols] = {
        "1", "Y", "1.2.3.4", "", "tulpen", "", "", "", "N", "N", "N", "", "", "", "None", "N", "admin",
        "Kelvorintash", "Drumelfaxton", "", "", "", ""};
    for (int c = 0; c < SNMP_Manager_Cols; ++c)
        EXPECT_EQ(U.Cell(c, 1), QString::fromLatin1(Row_1[c])) << c;
    EXPECT_EQ(U.Cell(1, 2), QStringLiteral("N"));
    EXPECT_EQ(U.Cell(22, 2), QStringLiteral("m"));
    EXPECT_EQ(U.Cell(14, 2), QStringLiteral("None"));
    EXPECT_EQ(U.Cell(1, 3), QStringLiteral("Y")) << "rows without a rule as reset";
    EXPECT_EQ(U.Cell(0, 496), QStringLiteral("496"));
    EXPECT_TRUE(U.Cell(14, 3).isEmpty());
}

TEST_F(SNMPManagerTable, FilesThatCannotBeTakenWhole)
{
    const QString File = Path("SNMP_Manager.xml");
    TSNMP_Manager_Table T;
    TSNMP_Manager_Load L = T.Load(File);
    EXPECT_FALSE(L.Exists);
    EXPECT_FALSE(L.Ask_Before_Replace());

    // Not XML: the table as reset, a message naming the file and the line,
    // and a question before OK replaces it.
    Put("SNMP_Manager.xml", "<SNMP_Agent_Access>\n<row IP_Address=\"1.2.3.4\">\n</SNMP_Agent_Access>");
    T.Set_Cell(2, 1, QStringLiteral("9.9.9.9"));
    L = T.Load(File);
    EXPECT_TRUE(L.Exists);
    EXPECT_TRUE(T.Cell(2, 1).isEmpty());
    EXPECT_TRUE(L.Message.startsWith(Lang(2590) + File + QLatin1Char('\n'))) << qPrintable(L.Message);
    EXPECT_TRUE(L.Message.contains(QStringLiteral("line 3"))) << qPrintable(L.Message);
    EXPECT_EQ(L.Replace_Question, Lang(2591));

    // More rules than rows: the first 496 are loaded, the rest named.
    QByteArray Many = "<SNMP_Agent_Access>";
    for (int i = 1; i <= 498; ++i)
        Many += "<row IP_Address=\"10.0.0.1\" Mnemonic=\"" + QByteArray::number(i) + "\"/>";
    Put("SNMP_Manager.xml", Many + "</SNMP_Agent_Access>");
    L = T.Load(File);
    EXPECT_EQ(L.Rows_Dropped, 2);
    EXPECT_EQ(L.Message, QStringLiteral("The file holds more rows than the table. Rows left out: 2"));
    EXPECT_EQ(L.Replace_Question, Lang(2595));
    EXPECT_EQ(T.Cell(22, 496), QStringLiteral("496"));
    EXPECT_EQ(T.Rule_Count(), 496);
}

TEST_F(SNMPManagerTable, RowCommands)
{
    TSNMP_Manager_Table T;
    for (int r = 1; r <= 3; ++r)
        Put_Rule(T, r, {{22, QStringLiteral("m%1").arg(r)}});
    T.Set_Cell(22, 496, QStringLiteral("last"));

    // Insert: the rows move down, the new row is empty, Enable included, and
    // the last row's contents are lost; the numbers stay.
    T.Insert_Row(2);
    EXPECT_EQ(T.Cell(22, 1), QStringLiteral("m1"));
    for (int c = 1; c < SNMP_Manager_Cols; ++c)
        EXPECT_TRUE(T.Cell(c, 2).isEmpty()) << c;
    EXPECT_EQ(T.Cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(T.Cell(22, 3), QStringLiteral("m2"));
    EXPECT_EQ(T.Cell(22, 4), QStringLiteral("m3"));
    EXPECT_TRUE(T.Cell(22, 496).isEmpty());
    EXPECT_EQ(T.Cell(1, 496), QStringLiteral("Y")) << "row 495 moved down";

    // Delete: the rows below move up and the last row is emptied.
    T.Delete_Row(2);
    EXPECT_EQ(T.Cell(22, 2), QStringLiteral("m2"));
    EXPECT_EQ(T.Cell(22, 3), QStringLiteral("m3"));
    EXPECT_TRUE(T.Cell(1, 496).isEmpty());
    EXPECT_EQ(T.Cell(0, 496), QStringLiteral("496"));

    // Paste needs a copy made in this table since it was loaded.
    bool Asked = false;
    auto Yes = [&Asked] { return Asked = true; };
    auto No = [&Asked] {
        Asked = true;
        return false;
    };
    EXPECT_EQ(T.Paste_Row(5, Yes), TSNMP_Paste::Not_Copied);
    EXPECT_EQ(SNMP_Manager_Paste_Message(TSNMP_Paste::Not_Copied), QStringLiteral("Error!!! Copy a valid row before Paste it"));
    T.Copy_Row(2);
    EXPECT_EQ(Row_Clipboard.size(), 22);
    EXPECT_EQ(Row_Clipboard.first(), QStringLiteral("Y"));
    EXPECT_EQ(T.Paste_Row(5, No), TSNMP_Paste::Pasted);
    EXPECT_FALSE(Asked) << "row 5 holds only its check box";
    EXPECT_EQ(T.Cell(22, 5), QStringLiteral("m2"));
    EXPECT_EQ(T.Paste_Row(1, No), TSNMP_Paste::Declined);
    EXPECT_TRUE(Asked);
    EXPECT_EQ(T.Cell(22, 1), QStringLiteral("m1"));
    EXPECT_EQ(T.Paste_Row(1, Yes), TSNMP_Paste::Pasted);
    EXPECT_EQ(T.Cell(22, 1), QStringLiteral("m2"));
    Row_Clipboard.removeLast();
    EXPECT_EQ(T.Paste_Row(6, Yes), TSNMP_Paste::Bad_Copy);
    EXPECT_EQ(SNMP_Manager_Paste_Message(TSNMP_Paste::Bad_Copy),
              QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));
    T.Load(Path("none.xml"));
    EXPECT_FALSE(T.Copied());
    EXPECT_EQ(T.Paste_Row(1, Yes), TSNMP_Paste::Not_Copied);
    EXPECT_EQ(SNMP_Manager_Delete_Question(7), QStringLiteral("Are you sure to delete the Row number 7"));
}

TEST_F(SNMPManagerTable, ColumnsHintsAndButtons)
{
    const auto &C = SNMP_Manager_Columns();
    QStringList Headers, Attributes;
    for (const TAccess_Column &Col : C) {
        Headers << Lang(Col.Header_Text);
        Attributes << Col.Attribute();
    }
    EXPECT_EQ(Headers.join(u'|'), QStringLiteral("N|Enable|IP Address|Version|Community Name|OID|Type|Mode|OnChange|"
                                                  "OnCMD|OnTimer|Time|Position|Num Bytes|Convertion|Cancel|User|"
                                                  "Auth Pass|Priv Pass|Security Level|Auth Mode|Priv Mode|Mnemonic"));
    EXPECT_EQ(Attributes.mid(1).join(u' '),
              QStringLiteral("Enable IP_Address Version Community_String OID Type Mode On_Change On_Command On_Timer "
                             "Time Position Number_Bytes ConvertFrom Cancel User Auth_Pass Priv_Pass Security_Level "
                             "Auth_Mode Priv_Mode Mnemonic"));
    EXPECT_EQ(C[14].Items.size(), 8);
    EXPECT_EQ(C[14].Color, TColor(0x00B0D8FF));
    EXPECT_EQ(C[22].Color, clWindow);
    EXPECT_EQ(SNMP_Manager_Position_Items().size(), 1440);
    EXPECT_EQ(SNMP_Manager_Position_Items().last(), QStringLiteral("1439"));

    const QStringList Hints = SNMP_Manager_Hints();
    ASSERT_EQ(Hints.size(), 22);
    EXPECT_EQ(Hints[0], QStringLiteral("Enable or Disable the Rule for the SNMP Manager"));
    EXPECT_EQ(Hints[19], QStringLiteral("Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" "
                                        "or \"Auth Priv\""));
    EXPECT_EQ(Hints[21], QStringLiteral("Description of the SNMP Request"));

    int Left = 0;
    for (const TSNMP_Manager_Button &B : SNMP_Manager_Buttons()) {
        EXPECT_GT(B.Left, Left);
        Left = B.Left;
    }
    EXPECT_EQ(Lang(SNMP_Manager_Buttons()[5].Caption_Text), QStringLiteral("Paste Row"));
    EXPECT_EQ(Lang(SNMP_Manager_Buttons()[0].Hint_Text),
              QStringLiteral("Confirm and Save the current configuration of SNMP Manager Request"));
}

// The form counts what the image builder pools: 496 rules with long
// community names were once passed by the form and stopped the build.
TEST_F(SNMPManagerTable, TheTotalIsThePoolTheImageBuilds)
{
    TTest_Project P;
    TSNMP_Manager_Table T;
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        Put_Rule(T, r, {{4, QString(90, QChar(u'a' + r % 26)) + QString::number(r)}, {5, "1.3.6." + QString::number(r % 7)}});
    Put_Rule(T, 5, {{3, "3"}, {16, "usr"}, {17, "Tulpen"}, {19, "NoAuth NoPriv"}});
    Put_Rule(T, 6, {{1, "N"}, {4, "never pooled"}});
    const int Total = T.Text_Total();
    EXPECT_GT(Total, 45056);
    ASSERT_TRUE(T.Validate());
    EXPECT_EQ(T.Validate()->Text, 2332);
    T.Save(Build_Files.File_SNMP_Manager);
    Update(19);
    // The pool follows the objects, block C, the request table and its zero
    // byte (counted in the total), and ends with the last text's zero.
    const QByteArray B = P.Bank();
    const int Zero = BACnet_Obj_Area_Size + 2048 + SNMP_Manager_Requests * SNMP_Manager_Req_Size;
    qsizetype Last = B.size() - 1;
    while (Last > Zero && B[Last] == 0)
        --Last;
    EXPECT_EQ(Total, Last + 2 - Zero);
}

// An enabled rule whose Version, Type or Mode is not one of its list would be
// built as the first choice: refused with its row and column.
TEST_F(SNMPManagerTable, AnUnpickedVersionTypeOrModeIsRefused)
{
    // An empty cell has the column's own message.
    const std::tuple<int, const char *, int> Cases[] = {
        {3, "Version", 2548}, {6, "Type", 2550}, {7, "Mode", 2551}};
    for (const auto &[Col, Name, Empty_Text] : Cases) {
        for (const char *Text : {"", "4", "Strings", " Get"}) {
            TSNMP_Manager_Table T;
            Put_Rule(T, 1);
            Put_Rule(T, 2, {{Col, Text}});
            const auto E = T.Validate();
            ASSERT_TRUE(E) << Name << Text;
            EXPECT_EQ(E->Row, 2);
            EXPECT_EQ(E->Message, *Text ? QStringLiteral("Error row 2!! Pick one of the list in column ") + QLatin1String(Name)
                                        : QStringLiteral("Error row 2") + Lang(Empty_Text));
            T.Set_Cell(1, 2, QStringLiteral("N"));
            EXPECT_FALSE(T.Validate()) << "a disabled rule is saved as typed";
        }
    }
    TSNMP_Manager_Table T;
    Put_Rule(T, 1, {{6, "int"}, {7, "TRAP"}});
    EXPECT_FALSE(T.Validate()) << "spelt in any case, as the builder reads it";
}

TEST_F(SNMPManagerTable, SavedTableBuildsIntoTheImage)
{
    TTest_Project P;
    TSNMP_Manager_Table T;
    Put_Rule(T, 1, {{2, "10.1.2.3"}, {4, "Vendrak"}, {7, "Set"}, {12, "100"}, {13, "255"}});
    Put_Rule(T, 2, {{3, "3"}, {5, "1.3.6.1.4.1.9.9"}, {16, "admin"}, {17, "authpass1"}, {18, "privpass1"},
                    {19, "Auth Priv"}, {20, "SHA"}, {21, "AES"}, {6, "String"}, {7, "Trap"}});
    Put_Rule(T, 3, {{1, "N"}});
    ASSERT_FALSE(T.Validate());
    T.Save(Build_Files.File_SNMP_Manager);
    Update(19);
    ASSERT_TRUE(P.Has_Bank());

    QProcess Py;
    Py.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../image_builder/check_bank19.py"),
                                         P.Path(QStringLiteral("bin/bank1.bin")), QStringLiteral("--requests")});
    ASSERT_TRUE(Py.waitForFinished(60000));
    EXPECT_EQ(Py.exitCode(), 0) << Py.readAllStandardError().toStdString();
    const QStringList Out = QString::fromLatin1(Py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Out.size(), 3) << qPrintable(Out.join(u'\n'));
    EXPECT_TRUE(Out[0].endsWith(QStringLiteral(" 2 requests, 0 objects: sound"))) << qPrintable(Out[0]);
    EXPECT_EQ(Out[1], QStringLiteral("request 0: 10.1.2.3 v1 Set oid=1.3.6.1.2.1.1.3.0 name=Vendrak pos=100 bytes=255"));
    EXPECT_EQ(Out[2], QStringLiteral("request 1: 192.168.0.10 v3 Trap oid=1.3.6.1.4.1.9.9 name=admin pos=10 bytes=4"));
}
