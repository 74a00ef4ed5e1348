// The CANopen tables of converter type 8: the three files as typed, the row
// checks of each form (index ranges, only the first NByte or Dimension
// addresses, a pair given twice), lists longer than a table, deletion on the
// page shown, and a project made through the forms built into the bank file.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/shared_state.h"
#include "fieldbus/canopen_forms.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>
#include <QProcess>
#include <memory>
#include "support/python.h"

using namespace lwtest;

namespace {

using R = TProjectFileRole;

class CANopenForms : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(8, R::SDO_Server);
    }
    static std::unique_ptr<TCANopen_Form> Make(R Role)
    {
        if (Role == R::SDO_Server)
            return std::make_unique<TFSet_SDO_Server_Access>(nullptr);
        if (Role == R::SDO_Client)
            return std::make_unique<TFSet_SDO_Client_Access>(nullptr);
        return std::make_unique<TFSet_PDO_Access>(nullptr);
    }
    // Texts typed into row Row of G from column 1 on; a null text is skipped.
    static void Type_Row(ZAzoRadoroDero *G, int Row, const QStringList &Texts)
    {
        for (int c = 0; c < Texts.size(); ++c)
            if (!Texts[c].isNull())
                Type_Cell(G, c + 1, Row, Texts[c]);
    }
};

// A row of list List of Role's file, its attributes in file order.
QString Srv(int List, const QStringList &V) { return Table_Row(R::SDO_Server, List, V); }
QString Cli(int List, const QStringList &V) { return Table_Row(R::SDO_Client, List, V); }
QString Pdo(int List, const QStringList &V) { return Table_Row(R::PDO, List, V); }
// A server object with one address, an SDO read request, a PDO of one byte.
QString Obj(int List, const char *Index, const char *Sub, const char *NByte = "1", const char *B1 = "0")
{
    return Srv(List, {Index, Sub, NByte, B1, "", "", "", "m"});
}
QString Req(const char *Id, const char *Index, const char *NByte = "1", const char *Poll = "100", const char *B1 = "0")
{
    return Cli(0, {Id, Index, "0", NByte, Poll, B1, "", "", "", "m"});
}
QString Rx(const char *Cob, const char *Dim = "1", const char *Time = "0")
{
    return Pdo(0, {Cob, Dim, "0", "", "", "", "", "", "", "", Time, "m"});
}
QString Tx(const char *Cob, const char *Dim = "1", const char *Time = "1")
{
    return Pdo(1, {Cob, Dim, "0", "", "", "", "", "", "", "", Time, "", "m"});
}

} // namespace

TEST_F(CANopenForms, TypedTablesWriteTheGoldenFilesAndAReloadSavesThemUnchanged)
{
    const QString None; // a cell left as it is
    {
        TFSet_SDO_Server_Access F(nullptr);
        EXPECT_EQ(F.sga->RowCount(), 501);
        // An empty form: the root and its two empty lists, no version comment.
        EXPECT_EQ(Ok_Message(F), "");
        EXPECT_EQ(Read_File(Path()), "<EtherNetIP_to_SDO_CANopen><SDO_Read/><SDO_Write/></EtherNetIP_to_SDO_CANopen>");
        ASSERT_EQ(RunModal(&F,
                           [&] {
                               EXPECT_EQ(F.ClientWidth(), 749);
                               EXPECT_EQ(F.Caption(), "Set SDO Server Access");
                               EXPECT_EQ(F.TS_SDO_Write->Caption(), "SDO in Write");
                               // Only the first NByte addresses count: "abc" stays as typed.
                               Type_Row(F.sga, 1, {"0x2000", "1", "2", "10", "11", "abc", None, "Temp"});
                               Type_Row(F.sga, 2, {"$5FFF", "0", "4", "0", "1", "2", "5999", QStringLiteral("Débit & <m³>")});
                               Show_Page(F, 1);
                               Type_Row(F.sgb, 1, {"8192", "2", "1", "20"});
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        Expect_Golden(Path(), "SDO_Server_CANopen.xml");
        const QByteArray Saved = Read_File(Path());
        EXPECT_EQ(Ok_Message(F), "");
        EXPECT_EQ(Read_File(Path()), Saved);
    }
    {
        Use_Model(8, R::SDO_Client);
        TFSet_SDO_Client_Access F(nullptr);
        EXPECT_EQ(F.sga->RowCount(), 257);
        ASSERT_EQ(RunModal(&F,
                           [&] {
                               EXPECT_EQ(F.ClientWidth(), 798);
                               EXPECT_EQ(F.TS_SDO_Read->Caption(), "SDO Read");
                               EXPECT_EQ(F.TS_SDO_Write->Caption(), "SDO Write");
                               Type_Row(F.sga, 1, {"1", "0x1000", "0", "1", "100", "10"});
                               Show_Page(F, 1);
                               Type_Row(F.sgb, 1, {"127", "0xFFFF", "255", "4", "100000000", None, "1", "2", "3", "4", "Set"});
                               Click_Cell(F.sgb, TFSet_SDO_Client_Access::Col_On_Change, 1);
                               // A box never clicked is written empty.
                               Type_Row(F.sgb, 2, {"5", "x6000", "1", "2", "1000", None, "7", "8"});
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        Expect_Golden(Path(), "SDO_Client_CANopen.xml");
        const QByteArray Saved = Read_File(Path());
        EXPECT_EQ(Ok_Message(F), "");
        EXPECT_EQ(Read_File(Path()), Saved);
    }
    Use_Model(8, R::PDO);
    TFSet_PDO_Access F(nullptr);
    EXPECT_EQ(F.sga->RowCount(), 31);
    EXPECT_EQ(F.sgb->ColCount(), 14);
    ASSERT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.TS_Transmit_PDO->Caption(), "Transmit PDO");
                           Type_Row(F.sga, 1, {"0x201", "2", "0", "1", None, None, None, None, None, None, "0"});
                           Type_Row(F.sga, 2, {"0X7FF", "8", "10", "11", "12", "13", "14", "15", "16", "5999", "65535", "in"});
                           Show_Page(F, 1);
                           Type_Row(F.sgb, 1, {"0", "3", "5", "6", "7", "9999", None, None, None, None, "1"});
                           // Ticked and unticked: "N".
                           Click_Cell(F.sgb, TFSet_PDO_Access::Col_On_Change, 1);
                           Click_Cell(F.sgb, TFSet_PDO_Access::Col_On_Change, 1);
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "PDO_CANopen.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(CANopenForms, RowChecksOfTheThreeForms)
{
    // The row that ends a table is named first when it holds anything.
    auto No_Key = [](const char *Key) { return QStringLiteral("!! The row has no %1: fill it in or clear the row").arg(Key); };
    const QString Area = "must be between 0 and 5999";
    const struct
    {
        R Role;
        QStringList First, Second;
        QString Expected;
    } Cases[] = {
        // The server's manufacturer range, in every spelling the reading takes.
        {R::SDO_Server, {Obj(0, "0x2000", "1"), Obj(0, "$5FFF", "1"), Obj(0, "24575", "2"), Obj(0, " x2001", "255")}, {}, ""},
        {R::SDO_Server, {Obj(0, "0x1FFF", "1")}, {}, "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        {R::SDO_Server, {}, {Obj(1, "0x6000", "1")}, "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
        {R::SDO_Server, {Obj(0, "0x2000 ", "1")}, {}, "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        {R::SDO_Server, {Obj(0, "0x2000", "256")}, {}, "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
        {R::SDO_Server, {}, {Obj(1, "0x2000", "1", "3")}, "Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4"},
        {R::SDO_Server, {Obj(0, "0x2000", "1", "1", "6000")}, {}, "Error row 1!! [SDO in Read] Address Byte1 " + Area},
        {R::SDO_Server, {Srv(0, {"0x2000", "1", "4", "1", "2", "3", "6000", ""})}, {},
         "Error row 1!! [SDO in Read] Address Byte4 " + Area},
        {R::SDO_Server, {Srv(0, {"0x2000", "1", "2", "1", "2", "abc", "", ""})}, {}, ""},
        // The read list first, whichever page is shown.
        {R::SDO_Server, {Obj(0, "0x2000", "1"), Obj(0, "0x2000", "2", "2")}, {Obj(1, "1", "1")},
         "Error row 2!! [SDO in Read] Address Byte2 " + Area},
        // A pair given twice, in one list or in both, whatever its spelling.
        {R::SDO_Server, {Obj(0, "0x2000", "1"), Obj(0, "0x2000", "1")}, {},
         "Error row 2!! [SDO in Read] Index and SubIndex already used in SDO in Read, row 1"},
        {R::SDO_Server, {Obj(0, "0x2001", "0"), Obj(0, "0x2000", "1")}, {Obj(1, "8192", "0x1")},
         "Error row 1!! [SDO in Write] Index and SubIndex already used in SDO in Read, row 2"},
        {R::SDO_Server, {Obj(0, "0x2000", "1")}, {Obj(1, "0x2000", "2"), Obj(1, "$2000", "2")},
         "Error row 2!! [SDO in Write] Index and SubIndex already used in SDO in Write, row 1"},
        {R::SDO_Server, {Obj(0, "0x2000", "1"), Obj(0, "", "1"), Obj(0, "0x2001", "1")}, {}, "Error row 2" + No_Key("Index")},
        // Sub-index 0 of a record counts its entries: a value there stands
        // alone in its index, as the EDS describes it.
        {R::SDO_Server, {Obj(0, "0x2000", "0"), Obj(0, "0x2000", "1")}, {},
         "Error row 2!! [SDO in Read] Sub-index 0 of an index is a value of its own: it cannot share the index with the other "
         "sub-indexes of SDO in Read, row 1"},
        {R::SDO_Server, {Obj(0, "0x2000", "3"), Obj(0, "0x2000", "4")}, {Obj(1, "8192", "0")},
         "Error row 1!! [SDO in Write] Sub-index 0 of an index is a value of its own: it cannot share the index with the other "
         "sub-indexes of SDO in Read, row 1"},
        {R::SDO_Server, {Obj(0, "0x2000", "0")}, {Obj(1, "0x2001", "1"), Obj(1, "0x2002", "0")}, ""},

        // The client reaches the whole dictionary of nodes 1 .. 127.
        {R::SDO_Client, {Req("1", "0x1000"), Req("127", "0xFFFF", "1", "100000000")}, {}, ""},
        {R::SDO_Client, {Req("0", "0x1000")}, {}, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
        {R::SDO_Client, {Req("128", "0x1000")}, {}, "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
        {R::SDO_Client, {Req("1", "0x0FFF")}, {}, "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
        {R::SDO_Client, {}, {Cli(1, {"1", "0x10000", "0", "1", "1", "", "0", "", "", "", ""})},
         "Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
        {R::SDO_Client, {Req("1", "0x1000", "3")}, {}, "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
        {R::SDO_Client, {Req("1", "0x1000", "1", "0")}, {}, "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
        // Sent on change, the request still needs its period.
        {R::SDO_Client, {}, {Cli(1, {"1", "0x1000", "0", "1", "0", "Y", "0", "", "", "", ""})},
         "Error row 1!! [SDO Write] Poll Time must be between 1 and 100000000"},
        {R::SDO_Client, {}, {Cli(1, {"1", "0x1000", "0", "2", "1", "", "0", "6000", "", "", ""})},
         "Error row 1!! [SDO Write] Address Byte2 " + Area},
        {R::SDO_Client, {Req("1", "0x1000"), Req("", "0x1000"), Req("2", "0x1000")}, {}, "Error row 2" + No_Key("ID Device")},

        {R::PDO, {Rx("0"), Rx("0x7FF")}, {Tx("$7FF", "1", "100000000")}, ""},
        {R::PDO, {Rx("0x800")}, {}, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
        {R::PDO, {}, {Tx("2048")}, "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
        {R::PDO, {Rx("1", "0")}, {}, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
        {R::PDO, {}, {Tx("1", "9")}, "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
        {R::PDO, {Pdo(0, {"1", "3", "0", "1", "2", "9999", "", "", "", "", "0", ""})}, {}, ""},
        {R::PDO, {Pdo(0, {"1", "8", "0", "1", "2", "3", "6000", "5", "6", "7", "0", ""})}, {},
         "Error row 1!! [Receive PDO] Address Byte5 " + Area},
        {R::PDO, {}, {Pdo(1, {"1", "8", "0", "1", "2", "3", "6000", "5", "6", "7", "1", "", ""})},
         "Error row 1!! [Transmit PDO] Address Byte5 " + Area},
        {R::PDO, {Rx("1", "1", "65536")}, {}, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
        {R::PDO, {}, {Tx("1", "1", "0")}, "Error row 1!! [Transmit PDO] Send Time must be between 1 and 100000000"},
        {R::PDO, {}, {Tx("1", "1", "100000001")}, "Error row 1!! [Transmit PDO] Send Time must be between 1 and 100000000"},
        {R::PDO, {}, {Tx("1"), Tx(""), Tx("3")}, "Error row 2" + No_Key("COB-ID")},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE((C.First + C.Second).join(' ').toStdString());
        Use_Model(8, C.Role);
        const QByteArray File = Table_File({C.First, C.Second});
        Write_File(Path(), File);
        const std::unique_ptr<TCANopen_Form> F = Make(C.Role);
        EXPECT_EQ(Ok_Message(*F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), File);
    }
}

// A list longer than its table (500 objects, 256 requests, 30 PDOs) shows
// its first rows and is replaced only when the user says so.
TEST_F(CANopenForms, ListsLongerThanTheTableAreCutOnlyWhenTheUserSaysYes)
{
    const struct
    {
        R Role;
        int Max;
        QString (*Row)(int);
        const char *List;
    } Cases[] = {
        {R::SDO_Server, 500,
         [](int i) {
             return Obj(0, qPrintable(QString::number(0x2000 + i / 255)), qPrintable(QString::number(i % 255 + 1)));
         },
         "SDO_Read"},
        {R::SDO_Client, 256, [](int) { return Req("1", "0x1000"); }, "SDO_Read"},
        {R::PDO, 30, [](int i) { return Rx(qPrintable(QString::number(i))); }, "Receive_PDO"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.List);
        Use_Model(8, C.Role);
        QStringList Rows;
        for (int i = 0; i <= C.Max; ++i)
            Rows << C.Row(i);
        const QByteArray Long = Table_File({Rows, {}});
        Write_File(Path(), Long);
        const std::unique_ptr<TCANopen_Form> F = Make(C.Role);
        EXPECT_EQ(F->sga->RowCount(), C.Max + 1);
        EXPECT_EQ(Ok_Message(*F), "Some rows of the file are not in the table and would be lost. "
                                  "Replace the file with the table?");
        EXPECT_EQ(Boxes->Boxes[size_t(Boxes->Count()) - 2].Text,
                  QStringLiteral("The file holds more rows than the table. Rows left out: 1\nFirst row left out: ") +
                      Path() + ", " + C.List + ", row " + QString::number(C.Max + 1));
        EXPECT_EQ(Read_File(Path()), Long);
        Boxes->Answer(mrOk);
        Boxes->Answer(mrYes);
        Ok_Message(*F);
        EXPECT_EQ(Read_File(Path()), Table_File({Rows.mid(0, C.Max), {}}));
    }
}

// Delete and Insert act on the grid of the page shown; a PDO's row is its number.
TEST_F(CANopenForms, RowButtonsActOnThePageShown)
{
    const struct
    {
        R Role;
        QStringList Second;
        const char *Question;
    } Cases[] = {
        {R::SDO_Server, {Obj(1, "0x2000", "1"), Obj(1, "0x2000", "2")}, "Are you sure to delete the Row number 1"},
        {R::SDO_Client, {Cli(1, {"1", "0x1000", "0", "1", "1", "Y", "0", "", "", "", ""}),
                         Cli(1, {"2", "0x1000", "0", "1", "1", "N", "0", "", "", "", ""})},
         "Are you sure to delete the Row number 1"},
        {R::PDO, {Tx("1"), Tx("2")}, "Are you sure to delete the Row number 1"},
    };
    for (const auto &C : Cases) {
        Use_Model(8, C.Role);
        Write_File(Path(), Table_File({{}, C.Second}));
        const std::unique_ptr<TCANopen_Form> F = Make(C.Role);
        RunModal(F.get(), [&] {
            Show_Page(*F, 1);
            const QString Second = Row_Text(F->sgb, 2);
            Click_Cell(F->sgb, 1, 1);
            Boxes->Answer(mrYes);
            Click(F->Btn_DelRow);
            EXPECT_EQ(Boxes->Last().Text, C.Question);
            EXPECT_EQ(Row_Text(F->sgb, 1), Second);
            EXPECT_EQ(F->sgb->Cells(0, 1), "1");
            Click(F->Btn_InsRow);
            EXPECT_EQ(Row_Text(F->sgb, 2), Second);
            EXPECT_TRUE(Row_Text(F->sgb, 1).remove('|').isEmpty());
            // The first page is untouched.
            EXPECT_TRUE(Row_Text(F->sga, 1).remove('|').isEmpty());
            Boxes->Answer(mrYes); // leave without saving
            Click(F->Btn_Cancel);
        });
    }
}

// What the forms take builds: the objects, requests and PDOs typed in the
// spellings the forms accept give the bank the builder makes of the same
// project written in decimal by hand.
TEST_F(CANopenForms, AProjectMadeThroughTheFormsBuildsTheGoldenBank)
{
    const QString None;
    Write_ParGen(QString());
    TFSet_SDO_Server_Access S(nullptr);
    ASSERT_EQ(RunModal(&S,
                       [&] {
                           Type_Row(S.sga, 1, {"$2000", "1", "1", "10"});
                           Type_Row(S.sga, 2, {"x2001", "0X0a", "2", "1", "2"});
                           Show_Page(S, 1);
                           Type_Row(S.sgb, 1, {"0x2000", "2", "4", "1", "2", "3", "4"});
                           Click(S.Btn_OK);
                       }),
              mrOk);
    TFSet_SDO_Client_Access C(nullptr);
    ASSERT_EQ(RunModal(&C,
                       [&] {
                           Show_Page(C, 1);
                           Type_Row(C.sgb, 1, {"5", "0X6000", "0", "2", "0x3E8", None, "7", "8"});
                           Click_Cell(C.sgb, TFSet_SDO_Client_Access::Col_On_Change, 1);
                           Click(C.Btn_OK);
                       }),
              mrOk);
    TFSet_PDO_Access P(nullptr);
    ASSERT_EQ(RunModal(&P,
                       [&] {
                           Type_Row(P.sga, 1, {"x181", "3", "1", "2", "3", "4", None, None, None, None, "100"});
                           Show_Page(P, 1);
                           Type_Row(P.sgb, 1, {"$201", "1", "9", None, None, None, None, None, None, None, "50"});
                           Type_Row(P.sgb, 2, {"0x202", "1", "9", None, None, None, None, None, None, None, "50"});
                           Click(P.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    const QByteArray Bank = Build_Project_Bank(Dir.path(), Project_Files, 8);

    // The builder's golden records of these rows.
    ASSERT_EQ(Bank.size(), 127096);
    const auto Co = [&](int At, int I) { return Bank.mid(At + 32 * I, 32); };
    const auto Hex = [](const char *H) { return QByteArray::fromHex(QByteArray(H).replace(' ', "")); };
    EXPECT_EQ(Co(0x10800, 0), Hex("00000000 0020 01 00 00000000 0000 0000 0000 0000 0A00 0000 0000 0000 01 00 0000"));
    EXPECT_EQ(Co(0x10800, 1).mid(4, 3), Hex("0120 0A"));
    EXPECT_EQ(Co(0x14800, 0).mid(20, 10), Hex("0100 0200 0300 0400 04 01"));
    EXPECT_EQ(Co(0x1B000, 0), Hex("00000000 0060 00 05 E8030000 0000 0000 0000 0000 0700 0800 0000 0000 02 03 0000"));
    EXPECT_EQ(Co(0x1D000, 0), Hex("81010000 0000 00 00 64000000 0100 0200 0300 0000 0000 0000 0000 0000 03 00 0000"));
    EXPECT_EQ(Co(0x1E000, 1).left(4), Hex("02020000"));

    // The same project written by hand, every number decimal.
    QTemporaryDir Hand;
    TProject_Files Files;
    Fill_Project_Files(Files, Hand.path(), 8);
    Write_File(Files.File_ParGen, "<Par_Gen/>");
    Write_File(Files.File_SDO_Server,
               lwtest::Table_File(R::SDO_Server, {{Srv(0, {"8192", "1", "1", "10", "", "", "", ""}),
                                           Srv(0, {"8193", "10", "2", "1", "2", "", "", ""})},
                                          {Srv(1, {"8192", "2", "4", "1", "2", "3", "4", ""})}}));
    Write_File(Files.File_SDO_Client,
               lwtest::Table_File(R::SDO_Client, {{}, {Cli(1, {"5", "24576", "0", "2", "1000", "Y", "7", "8", "", "", ""})}}));
    Write_File(Files.File_PDO,
               lwtest::Table_File(R::PDO, {{Pdo(0, {"385", "3", "1", "2", "3", "4", "", "", "", "", "100", ""})},
                                   {Pdo(1, {"513", "1", "9", "", "", "", "", "", "", "", "50", "", ""}),
                                    Pdo(1, {"514", "1", "9", "", "", "", "", "", "", "", "50", "", ""})}}));
    EXPECT_EQ(Build_Project_Bank(Hand.path(), Files, 8), Bank);

    QProcess Py;
    Py.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../image_builder/check_bank.py"),
                                         QStringLiteral("8"), Dir.filePath(QStringLiteral("bin"))});
    ASSERT_TRUE(Py.waitForFinished(60000));
    EXPECT_EQ(Py.exitCode(), 0) << Py.readAllStandardOutput().toStdString();
}
