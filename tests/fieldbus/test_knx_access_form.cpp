// The KNX telegram table: telegrams typed by the user, the file with its
// always-empty read list, the image the builder makes of it, the priority
// read from a file, and the thirteen checks in their order.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "core/codes.h"
#include "core/shared_state.h"
#include "fieldbus/knx_access_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "support/table_input.h"

#include <QFile>

using namespace lwtest;

namespace {

// A row of the file: a valid telegram unless a field says otherwise.
struct TKNX_Row
{
    QString Enable = "Y", Source = "1.1.5", Dest = "1/2/3", APCI = "Write", Priority = "Normal", Format = "None",
            Factor = "", Extended = "N", On_Timer = "N", Poll = "", Position = "0", Bit_Mode = "No", Length = "1",
            TimeOut = "0";
    QString Xml() const
    {
        return Table_Row(TProjectFileRole::KNX, 1,
                         {Enable, Source, Dest, APCI, Priority, Format, Factor, Extended, "N", "N", "N", On_Timer, Poll,
                          Position, Bit_Mode, Length, TimeOut, "m"});
    }
};

QByteArray Bytes_Of(const QString &Path)
{
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

class KNXAccess : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(16, TProjectFileRole::KNX);
        SW_Code = QStringLiteral("TK52332");
    }
    void TearDown() override
    {
        ResetFormatSettings();
        TableFormTest::TearDown();
    }
    QByteArray KNX_File(const QStringList &Rows) const { return Table_File({{}, Rows}, "1.012"); }

    // bank1.bin of type 16 built from the project's files.
    QByteArray Build_Bank()
    {
        const QString Bin = Dir.path() + "/bin";
        EXPECT_TRUE(ForceDirectories(Bin));
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        Build_Bin_Config(16);
        Save_Bin_Files(16);
        return Bytes_Of(Bin + "/bank1.bin");
    }
};

} // namespace

TEST_F(KNXAccess, TelegramsTypedByTheUserWriteTheGoldenFileAndBuildTheImageOfTheHandWrittenProject)
{
    const QString Fixture = QStringLiteral(LW_TEST_DATA_DIR "/image_builder/knx/");
    ASSERT_TRUE(QFile::copy(Fixture + "ParGen.xml", Project_Files.File_ParGen));
    ASSERT_TRUE(QFile::copy(Fixture + "Objects.xml", Project_Files.File_BACnet_1));
    ASSERT_TRUE(QFile::copy(Fixture + "KNX_SetAccess.xml", Path()));
    const QByteArray Hand_Bank = Build_Bank();
    ASSERT_FALSE(Hand_Bank.isEmpty());
    ASSERT_TRUE(QFile::remove(Path()));

    FormatSettings.DecimalSeparator = Get_Decimal_Separator();
    TFKNXAccess F(nullptr, 16);
    using K = TFKNXAccess;
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.ClientWidth(), 1250);
                           EXPECT_EQ(F.ACG_KNX_in_Write->RowCount(), 513);
                           EXPECT_EQ(Row_Text(F.ACG_KNX_in_Write, 512), "Y|||||||||||||||||");
                           EXPECT_EQ(F.Btn_CopyRow->Caption(), "Copy Row");
                           ZAzoRadoroDero *G = F.ACG_KNX_in_Write;
                           Click_Cell(G, K::Col_Enable, 2);
                           EXPECT_EQ(G->Cells(K::Col_Enable, 2), "N");
                           const struct
                           {
                               const char *Dest, *APCI, *Factor, *Poll, *Length, *TimeOut, *Mnemonic;
                               int Priority, Format, Position, Bit_Mode;
                           } Rows[] = {{"1/2/3", "Write", "1", "1000", "1", "0", "Light hall", 3, 0, 0, 1},
                                       {"1/2/4", "Read", "1", "1000", "1", "0", "off", 2, 0, 1, 0},
                                       {"2/0/10", "Read", "0,5", "60000", "2", "5000", "Temp", 2, 6, 2, 0}};
                           for (int i = 0; i < 3; ++i) {
                               const int r = i + 1;
                               Type_Cell(G, K::Col_Source, r, "1.1.5");
                               Type_Cell(G, K::Col_Dest, r, Rows[i].Dest);
                               Type_Cell(G, K::Col_APCI, r, Rows[i].APCI);
                               Pick_Cell(G, K::Col_Priority, r, Rows[i].Priority);
                               Pick_Cell(G, K::Col_Format, r, Rows[i].Format);
                               Type_Cell(G, K::Col_Factor, r, Rows[i].Factor);
                               Type_Cell(G, K::Col_Poll_Time, r, Rows[i].Poll);
                               Pick_Cell(G, K::Col_Position, r, Rows[i].Position);
                               Pick_Cell(G, K::Col_Bit_Mode, r, Rows[i].Bit_Mode);
                               Type_Cell(G, K::Col_Length, r, Rows[i].Length);
                               Type_Cell(G, K::Col_TimeOut, r, Rows[i].TimeOut);
                               Type_Cell(G, K::Col_Mnemonic, r, Rows[i].Mnemonic);
                           }
                           Click_Cell(G, K::Col_On_Change, 1);
                           Click_Cell(G, K::Col_ReTest, 3);
                           Click_Cell(G, K::Col_On_Timer, 3);
                           EXPECT_EQ(Row_Text(G, 1), "Y|1.1.5|1/2/3|Write|Low|None|1||||Y||1000|0|0|1|0|Light hall");
                           EXPECT_EQ(Row_Text(G, 2), "N|1.1.5|1/2/4|Read|Normal|None|1||||||1000|1|No|1|0|off");
                           EXPECT_EQ(Row_Text(G, 3), "Y|1.1.5|2/0/10|Read|Normal|Float16 to Float32|0,5||Y|||Y|60000|2|No|2|5000|Temp");
                           // A click on the number selects the whole row.
                           Click_Cell(G, 0, 2);
                           EXPECT_EQ(G->Selection().Left, 1);
                           EXPECT_EQ(G->Selection().Right, G->ColCount() - 1);
                           EXPECT_EQ(G->Selection().Top, 2);
                           Click(F.Btn_OK);
                           if (F.ModalResult() == mrNone) // refused: the box says why
                               F.SetModalResult(mrCancel);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Boxes.front().Text : QString());
    Expect_Golden(Path(), "KNX_SetAccess.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_TRUE(Saved.startsWith("<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write><row Enable=\"Y\""));

    // The image of the table made through the form is the image of the
    // hand-written project.
    const QByteArray Bank = Build_Bank();
    EXPECT_EQ(Bank.mid(69632, 48).toHex(' '),
              QByteArray::fromHex("00000000 00000000 03 01 6100 8000 0511 030A 0000 0000803F"
                                  "60EA0000 88130000 01 02 2260 0000 0511 0A10 0200 0000003F")
                  .toHex(' '));
    EXPECT_TRUE(Bank == Hand_Bank);

    RunModal(&F, [&] { Click(F.Btn_OK); });
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(KNXAccess, LoadDefaultsAndThePriorityTheListDoesNotHold)
{
    // A priority in another letter case is that priority.
    Write_File(Path(), KNX_File({TKNX_Row{.Priority = "urgent"}.Xml(), TKNX_Row{.Priority = "lOW"}.Xml(),
                                 "<row Source_Address=\"1.1.1\" Priority=\"x\"/>"}));
    TFKNXAccess F(nullptr, 2016);
    RunModal(&F, [&] {
        EXPECT_EQ(F.ACG_KNX_in_Write->Cells(TFKNXAccess::Col_Priority, 1), "Urgent");
        EXPECT_EQ(F.ACG_KNX_in_Write->Cells(TFKNXAccess::Col_Priority, 2), "Low");
        EXPECT_EQ(Row_Text(F.ACG_KNX_in_Write, 3), "Y|1.1.1|||Normal|None||||N||N|||||0|");
        EXPECT_EQ(F.ACG_KNX_in_Write->Cells(TFKNXAccess::Col_Priority, 4), "");
        Click(F.Btn_Cancel);
    });
}

TEST_F(KNXAccess, ChecksRunInTheirOrder)
{
    FormatSettings.DecimalSeparator = Get_Decimal_Separator();
    const QString Row1 = QStringLiteral("Error row 1");
    const QString Source = "!! [KNX in Write] Source Address must be a valid KNX Individual Address (Ex. 15.15.255)";
    const QString Group =
        "!! [KNX in Write] Destination Address must be a valid KNX Group Address (Ex. 31/2047 or 31/7/255)";
    const QString Single =
        "!! [KNX in Write] Destination Address must be a valid KNX Individual Address (Ex. 15.15.255)";
    const QString APCI = "!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write";
    const QString Length = "!! [KNX in Write] Length must be between 1 and ";
    const QString Beyond = "!! [KNX in Write] Position plus Length must be minor or equal to 1439";
    const QString TimeOut = "!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds";
    const struct
    {
        TKNX_Row Row;
        QString Expected; // after "Error row 1"; empty: saved
    } Cases[] = {
        {{.Source = "0.0.0"}, ""},
        {{.Source = "15.15.255"}, ""},
        {{.Source = "1.2"}, Source},
        {{.Source = "16.1.1"}, Source},
        {{.Source = " 1.1.1 "}, ""},
        {{.Dest = "0/0/0"}, Group},
        {{.Dest = "0/0"}, Group},
        {{.Dest = "31/7/255"}, ""},
        {{.Dest = "31/2047"}, ""},
        {{.Dest = "31/8/1"}, Group},
        {{.Dest = "1.1.1"}, ""},
        {{.Dest = "1.1"}, Single},
        {{.Dest = "4096"}, ""},
        {{.Source = "4096"}, ""},
        {{.Dest = "0"}, Group},
        {{.APCI = "write"}, ""},
        {{.APCI = "READ"}, ""},
        {{.APCI = "1023"}, ""},
        {{.APCI = "1024"}, APCI},
        {{.APCI = ""}, APCI},
        {{.Format = " "}, "!! [KNX in Write] Format is not correct"},
        {{.Factor = "0.5"}, ""},
        {{.Factor = "0,5"}, ""},
        {{.Factor = "abc"}, "!! [KNX in Write] Mul. Factor must be a valid Float"},
        {{.On_Timer = "N", .Poll = ""}, ""},
        {{.On_Timer = "Y", .Poll = "0"}, "!! [KNX in Write] Poll Time must be between 1 and 100000000"},
        {{.On_Timer = "y", .Poll = "100000000"}, ""},
        {{.Position = "1439"}, "!! [KNX in Write] Position must be between 0 and 1438"},
        {{.Bit_Mode = "8"}, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
        {{.Bit_Mode = "no"}, ""},
        // The largest Length by bit mode and frame: 14, 255, 112, 2040.
        {{.Position = "1425", .Length = "14"}, ""},
        {{.Position = "1426", .Length = "14"}, Beyond},
        {{.Length = "15"}, Length + "14"},
        {{.Extended = "Y", .Length = "255"}, ""},
        {{.Extended = "Y", .Length = "256"}, Length + "255"},
        {{.Bit_Mode = "0", .Length = "112"}, ""},
        {{.Bit_Mode = "0", .Length = "113"}, Length + "112"},
        {{.Position = "1424", .Bit_Mode = "3", .Length = "112"}, ""},
        {{.Position = "1425", .Bit_Mode = "3", .Length = "112"}, Beyond},
        // An extended frame in bit mode: the image keeps the Length in one byte.
        {{.Extended = "Y", .Position = "1406", .Bit_Mode = "7", .Length = "255"}, ""},
        {{.Extended = "Y", .Position = "1407", .Bit_Mode = "7", .Length = "255"}, Beyond},
        {{.Extended = "Y", .Bit_Mode = "7", .Length = "256"}, Length + "255"},
        {{.Extended = "Y", .Bit_Mode = "0", .Length = "2040"}, Length + "255"},
        {{.Length = "0"}, Length + "14"},
        {{.TimeOut = ""}, TimeOut},
        {{.TimeOut = "100000001"}, TimeOut},
        {{.TimeOut = "100000000"}, ""},
        // A disabled row is saved as typed.
        {{.Enable = "N", .Source = "x", .APCI = "", .Priority = "Low", .Length = ""}, ""},
        {{.Enable = " Y ", .Source = "x"}, Source},
        // The builder takes "y" as ticked: the row is checked as it would be built.
        {{.Enable = "y", .Source = "x"}, Source},
        {{.Enable = "n", .Source = "x"}, ""},
        // A row whose Enable was never set would be saved and left out of the image.
        {{.Enable = ""}, "!! The row holds data but its Enable box was never set, so the row would be left out of the "
                         "image: tick Enable, or untick it to leave the row out"},
    };
    TFKNXAccess F(nullptr, 16);
    for (const auto &C : Cases) {
        Write_File(Path(), KNX_File({C.Row.Xml()}));
        EXPECT_EQ(Ok_Message(F), C.Expected.isEmpty() ? QString() : Row1 + C.Expected) << qPrintable(C.Row.Xml());
        // Saved as typed, but for a check box the image takes as ticked,
        // which the table shows (and so saves) as "Y".
        TKNX_Row Shown = C.Row;
        for (QString *Flag : {&Shown.Enable, &Shown.Extended, &Shown.On_Timer})
            if (Flag_Ticked(*Flag))
                *Flag = "Y";
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), KNX_File({Shown.Xml()})) << qPrintable(C.Row.Xml());
    }

    // Rows are checked from the first; a row ending the table with other cells filled is refused.
    Write_File(Path(), KNX_File({TKNX_Row{}.Xml(), TKNX_Row{.Length = "99"}.Xml()}));
    EXPECT_EQ(Ok_Message(F), "Error row 2" + Length + "14");
    Write_File(Path(), KNX_File({TKNX_Row{}.Xml(), TKNX_Row{.Source = " "}.Xml(), TKNX_Row{}.Xml()}));
    EXPECT_EQ(Ok_Message(F), "Error row 2!! The row has no Source Add: fill it in or clear the row");
    // An empty table: the root, the comment and two empty lists.
    Write_File(Path(), KNX_File({}));
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()), "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.012-->");
}

// Rows typed at the limits of each column build field by field; one step
// beyond a limit is refused at OK with the row and the limit.
TEST_F(KNXAccess, TypedAtTheLimitsBuildsFieldByField)
{
    FormatSettings.DecimalSeparator = Get_Decimal_Separator();
    using K = TFKNXAccess;
    TFKNXAccess F(nullptr, 16);
    QStringList Refusals;
    auto Ok = [&] {
        Boxes->Boxes.clear();
        Click(F.Btn_OK);
        Refusals << (Boxes->Count() ? Boxes->Boxes.back().Text : QString());
    };
    RunModal(&F, [&] {
        ZAzoRadoroDero *G = F.ACG_KNX_in_Write;
        Enter_Row(G, 1, {{K::Col_Source, "15.15.255"}, {K::Col_Dest, "31/7/255"}, {K::Col_APCI, "1023"},
                         {K::Col_Priority, "System"}, {K::Col_Format, "Swap All"}, {K::Col_Factor, "0.5"},
                         {K::Col_Extended, "Y"}, {K::Col_On_Timer, "Y"}, {K::Col_Poll_Time, "100000000"},
                         {K::Col_Position, "1406"}, {K::Col_Bit_Mode, "7"}, {K::Col_Length, "256"},
                         {K::Col_TimeOut, "100000000"}, {K::Col_Mnemonic, "max"}});
        Enter_Row(G, 2, {{K::Col_Source, "0.0.0"}, {K::Col_Dest, "1.1.1"}, {K::Col_APCI, "Read"}, {K::Col_Priority, "Low"},
                         {K::Col_Format, "None"}, {K::Col_Position, "1425"}, {K::Col_Bit_Mode, "No"},
                         {K::Col_Length, "15"}, {K::Col_TimeOut, "0"}, {K::Col_Mnemonic, "min"}});
        Ok();
        Type_Cell(G, K::Col_Length, 1, "255");
        Ok();
        Type_Cell(G, K::Col_Length, 2, "14");
        Ok();
        if (F.ModalResult() == mrNone)
            F.SetModalResult(mrCancel);
    });
    ASSERT_EQ(Refusals.size(), 3);
    EXPECT_EQ(Refusals[0], "Error row 1!! [KNX in Write] Length must be between 1 and 255");
    EXPECT_EQ(Refusals[1], "Error row 2!! [KNX in Write] Length must be between 1 and 14");
    EXPECT_EQ(Refusals[2], "");

    const QByteArray Bank = Build_Bank();
    ASSERT_FALSE(Bank.isEmpty());
    const QByteArray E1 = Bank.mid(69632, 24), E2 = Bank.mid(69632 + 24, 24);
    auto U16 = [](const QByteArray &B, int At) { return uint16_t(uint8_t(B[At]) | uint8_t(B[At + 1]) << 8); };
    auto U32 = [&](const QByteArray &B, int At) { return uint32_t(U16(B, At)) | uint32_t(U16(B, At + 2)) << 16; };
    // Poll time, time-out, priority, Length (255 bits), flags (extended,
    // group, bit mode, format), APCI, source, destination, bit position,
    // factor.
    EXPECT_EQ(U32(E1, 0), 100000000u);
    EXPECT_EQ(U32(E1, 4), 100000000u);
    EXPECT_EQ(uint8_t(E1[8]), 0u);
    EXPECT_EQ(uint8_t(E1[9]), 255u);
    EXPECT_EQ(U16(E1, 10), 0x70 | Post_Operation_Code("Swap All"));
    EXPECT_EQ(U16(E1, 12), 1023u);
    EXPECT_EQ(U16(E1, 14), 0xFFFFu);
    EXPECT_EQ(U16(E1, 16), 0xFFFFu);
    EXPECT_EQ(U16(E1, 18), 1406u * 8 + 7);
    EXPECT_EQ(U32(E1, 20), 0x3F000000u);
    EXPECT_EQ(U32(E2, 0), 0u);
    EXPECT_EQ(U32(E2, 4), 0u);
    EXPECT_EQ(uint8_t(E2[8]), 3u);
    EXPECT_EQ(uint8_t(E2[9]), 14u);
    EXPECT_EQ(U16(E2, 10), 0u);
    EXPECT_EQ(U16(E2, 12), 0u);
    EXPECT_EQ(U16(E2, 14), 0u);
    EXPECT_EQ(U16(E2, 16), 0x1101u);
    EXPECT_EQ(U16(E2, 18), 1425u);
    EXPECT_EQ(U32(E2, 20), 0x3F800000u);
    EXPECT_EQ(Bank.mid(69632 + 48, 24), QByteArray(24, '\0'));
}

// A row made by Insert Row has no Enable: typed into, OK names it rather than
// saving a row the image would leave out; the row stays as the user left it.
TEST_F(KNXAccess, InsertedRowWithDataIsNamedAtOK)
{
    Write_File(Path(), KNX_File({TKNX_Row{}.Xml()}));
    using K = TFKNXAccess;
    TFKNXAccess F(nullptr, 16);
    QString First;
    RunModal(&F, [&] {
        ZAzoRadoroDero *G = F.ACG_KNX_in_Write;
        Click_Cell(G, K::Col_Source, 1);
        Click(F.Btn_InsRow);
        EXPECT_EQ(Row_Text(G, 1), "|||||||||||||||||");
        Click_Cell(G, K::Col_Source, 1);
        Enter_Row(G, 1, {{K::Col_Source, "1.1.9"}, {K::Col_Dest, "1/2/9"}, {K::Col_APCI, "Read"}, {K::Col_Priority, "Low"},
                         {K::Col_Format, "None"}, {K::Col_Position, "4"}, {K::Col_Bit_Mode, "No"}, {K::Col_Length, "1"},
                         {K::Col_TimeOut, "0"}});
        Click(F.Btn_OK);
        First = Boxes->Count() ? Boxes->Boxes.back().Text : QString();
        EXPECT_EQ(F.ModalResult(), mrNone);
        EXPECT_EQ(G->Cells(K::Col_Enable, 1), "");
        Click_Cell(G, K::Col_Source, 1);
        Enter_Cell(G, K::Col_Enable, 1, "Y");
        Click(F.Btn_OK);
        if (F.ModalResult() == mrNone)
            F.SetModalResult(mrCancel);
    });
    EXPECT_EQ(First, "Error row 1!! The row holds data but its Enable box was never set, so the row would be left out of "
                     "the image: tick Enable, or untick it to leave the row out");
    EXPECT_EQ(Boxes->Count(), 1);
    EXPECT_TRUE(Read_File(Path()).contains("<row Enable=\"Y\" Source_Address=\"1.1.9\""));
    EXPECT_EQ(Build_Bank().mid(69632 + 12, 4), QByteArray::fromHex("0000 0911"));
}
