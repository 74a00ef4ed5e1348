// The CAN frame tables: the two files, the row checks per identifier format,
// deletion, reports of files the tables cannot hold, and identifiers in every
// spelling the forms take built into the bank file.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "core/shared_state.h"
#include "fieldbus/can_frames_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>

using namespace lwtest;

namespace {

class CANFrames : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(7, TProjectFileRole::CAN_Rec_Frames);
    }
    void Use_Send() { Use_Model(7, TProjectFileRole::CAN_Send_Frames); }
    QByteArray Frames_File(const QStringList &Rows) const { return Table_File({Rows}, "1.201"); }
};

// A received frame: Cob_Id, Type, Dimension, TimeOut, Mnemonic.
QString Rec(const char *Id, const char *Type, const char *Dim, const char *Time, const char *Mnemonic = "m")
{
    return Table_Row(TProjectFileRole::CAN_Rec_Frames, 0, {Id, Type, Dim, Time, Mnemonic});
}
// A sent frame: Cob_Id, Type, Dimension, Send_Type, Timer_Send, Mnemonic.
QString Sen(const char *Id, const char *Type, const char *Dim, const char *Send_Type, const char *Time)
{
    return Table_Row(TProjectFileRole::CAN_Send_Frames, 0, {Id, Type, Dim, Send_Type, Time, "m"});
}

constexpr const char *A11 = "2.0A (11 bits)";
constexpr const char *B29 = "2.0B (29 bits)";

} // namespace

TEST_F(CANFrames, TypedFramesWriteTheGoldenFilesAndAReloadSavesThemUnchanged)
{
    {
        TFCAN_Rec_Frames F(nullptr);
        EXPECT_EQ(F.sga->RowCount(), 501);
        // An empty table: the root, the comment and an empty list.
        EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
        EXPECT_EQ(Read_File(Path()), "<PROFINET_to_Receive_CAN><Receive_Frames/></PROFINET_to_Receive_CAN>"
                                     "<!--SW_VERSION = 1.201-->");
        EXPECT_EQ(RunModal(&F,
                           [&] {
                               ZAzoRadoroDero *G = F.sga;
                               EXPECT_EQ(G->Cells(0, 500), "500");
                               Type_Cell(G, 1, 1, "0x7FF");
                               Pick_Cell(G, 2, 1, 0);
                               Type_Cell(G, 3, 1, "8");
                               Type_Cell(G, 4, 1, "10000000");
                               Type_Cell(G, 5, 1, QStringLiteral("Température & <débit>"));
                               // Identifier 0 is a frame like any other.
                               Type_Cell(G, 1, 2, "0");
                               Pick_Cell(G, 2, 2, 1);
                               Type_Cell(G, 3, 2, "1");
                               Type_Cell(G, 4, 2, "0");
                               Type_Cell(G, 1, 3, "$1FFFFFFF");
                               Pick_Cell(G, 2, 3, 1);
                               Type_Cell(G, 3, 3, "x8");
                               Type_Cell(G, 4, 3, "250");
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        Expect_Golden(Path(), "CAN_Rec_Frames.xml");
        const QByteArray Saved = Read_File(Path());
        EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
        EXPECT_EQ(Read_File(Path()), Saved);
    }
    Use_Send();
    TFCAN_Send_Frame F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.sga;
                           EXPECT_EQ(G->ColCount(), 7);
                           Type_Cell(G, 1, 1, "100");
                           Pick_Cell(G, 2, 1, 0);
                           Type_Cell(G, 3, 1, "2");
                           Pick_Cell(G, 4, 1, 0);
                           Type_Cell(G, 5, 1, "0");
                           Type_Cell(G, 6, 1, "speed");
                           // A send type never chosen is written empty.
                           Type_Cell(G, 1, 2, "0X101");
                           Pick_Cell(G, 2, 2, 1);
                           Type_Cell(G, 3, 2, "4");
                           Type_Cell(G, 5, 2, "1000");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "CAN_Send_Frames.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(CANFrames, RowChecksOfBothForms)
{
    const QString Gap = "!! Rows below an empty row are not saved: fill in the empty row or clear this one";
    const struct
    {
        bool Send;
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        // The identifier's limit follows its format, in any spelling the reading takes.
        {false, {Rec("2047", A11, "1", "0"), Rec("$7FF", A11, "1", "0"), Rec("0x7ff", A11, "1", "0")}, ""},
        {false, {Rec("2047", A11, "1", "0"), Rec("2048", A11, "1", "0")},
         "Error row 2!! CAN Cob-Id must be between 0x000 and 0x7FF"},
        {false, {Rec("0x1FFFFFFF", B29, "1", "0"), Rec("0x20000000", B29, "1", "0")},
         "Error row 2!! CAN Cob-Id must be between 0x000 and 0x1FFFFFFF"},
        {false, {Rec("-1", A11, "1", "0")}, "Error row 1!! CAN Cob-Id must be between 0x000 and 0x7FF"},
        {false, {Rec("abc", B29, "1", "0")}, "Error row 1!! CAN Cob-Id must be between 0x000 and 0x1FFFFFFF"},
        {false, {Rec("7 ", A11, "1", "0")}, "Error row 1!! CAN Cob-Id must be between 0x000 and 0x7FF"},
        // The format first, even with a valid identifier; only the two of the list build.
        {false, {Rec("1", "", "1", "0")}, "Error row 1!! Cob-Id Type must be 2.0A (11 bits) or 2.0B (29 bits)"},
        {false, {Rec("1", "2.0b (29 bits)", "1", "0")},
         "Error row 1!! Cob-Id Type must be 2.0A (11 bits) or 2.0B (29 bits)"},
        {false, {Rec("1", A11, "0", "0")}, "Error row 1!! CAN Dimension must be between 1 and 8"},
        {false, {Rec("1", A11, "9", "0")}, "Error row 1!! CAN Dimension must be between 1 and 8"},
        {false, {Rec("1", A11, "8", "10000001")}, "Error row 1!! TimeOut must be between 0 and 10000000 ms"},
        {false, {Rec("1", A11, "8", "-5")}, "Error row 1!! TimeOut must be between 0 and 10000000 ms"},
        // The table ends at the first empty identifier; a row ending it with other cells filled is refused.
        {false, {Rec("1", A11, "1", "0"), Rec("2", A11, "1", "0"), Rec("", A11, "9", "0"), Rec("4", A11, "9", "0")},
         "Error row 3!! The row has no Cob-ID: fill it in or clear the row"},
        {false, {Rec("1", A11, "1", "0"), Rec("", "", "", "", ""), Rec("4", A11, "9", "0")}, "Error row 3" + Gap},
        {true, {Sen("2047", A11, "8", "On Timer", "10000000"), Sen("2048", A11, "1", "", "0")},
         "Error row 2!! CAN Cob-Id must be between 0x000 and 0x7FF"},
        {true, {Sen("0x20000000", B29, "1", "On Timer", "0")},
         "Error row 1!! CAN Cob-Id must be between 0x000 and 0x1FFFFFFF"},
        {true, {Sen("1", "", "1", "", "0")}, "Error row 1!! Cob-Id Type must be 2.0A (11 bits) or 2.0B (29 bits)"},
        {true, {Sen("1", B29, "9", "", "0")}, "Error row 1!! CAN Dimension must be between 1 and 8"},
        // The send timer is checked even when the frame goes on change; the send type never.
        {true, {Sen("1", B29, "1", "On Data Change", "10000001")},
         "Error row 1!! TimeOut must be between 0 and 10000000 ms"},
        {true, {Sen("1", B29, "1", "sometimes", "5")}, ""},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').toStdString());
        if (C.Send)
            Use_Send();
        else
            Use_Model(7, TProjectFileRole::CAN_Rec_Frames);
        Write_File(Path(), Frames_File(C.Rows));
        std::unique_ptr<TCAN_Frames_Form> F;
        if (C.Send)
            F = std::make_unique<TFCAN_Send_Frame>(nullptr);
        else
            F = std::make_unique<TFCAN_Rec_Frames>(nullptr);
        EXPECT_EQ(Ok_Message(*F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Frames_File(C.Rows));
    }
}

TEST_F(CANFrames, AFullTableChecksItsLastRowAndDeletionMovesTheRowsUp)
{
    QStringList Rows;
    for (int i = 1; i <= 500; ++i)
        Rows << Rec(qPrintable(QString::number(i)), A11, "1", "0");
    Rows.last() = Rec("500", A11, "9", "0");
    Write_File(Path(), Frames_File(Rows));
    TFCAN_Rec_Frames F(nullptr);
    EXPECT_EQ(Ok_Message(F), "Error row 500!! CAN Dimension must be between 1 and 8");
    RunModal(&F, [&] {
        // The last row would fall off: an insert is refused.
        Click_Cell(F.sga, 1, 1);
        Click(F.Btn_InsRow);
        EXPECT_EQ(Boxes->Last().Text, "Error! The table is full: delete the last row before inserting one");
        Boxes->Answer(mrYes);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 1");
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        EXPECT_EQ(Row_Text(F.sga, 1), "2|2.0A (11 bits)|1|0|m");
        EXPECT_EQ(Row_Text(F.sga, 499), "500|2.0A (11 bits)|9|0|m");
        EXPECT_EQ(Row_Text(F.sga, 500), "||||");
        EXPECT_EQ(F.sga->Cells(0, 500), "500");
        EXPECT_EQ(F.sga->RowCount(), 501);
        Boxes->Answer(mrYes); // leave without saving
        Click(F.Btn_Cancel);
    });
    Use_Send();
    TFCAN_Send_Frame S(nullptr);
    RunModal(&S, [&] {
        Boxes->Answer(mrNo);
        Click(S.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 1");
        Click(S.Btn_Cancel);
    });
}

// Nothing a table cannot hold is replaced without a question: a row that
// cannot be read, or more frames than the table's 500.
TEST_F(CANFrames, FilesTheTableCannotHoldAreReportedAndKeptUnlessTheUserSaysYes)
{
    const QByteArray Missing =
        Frames_File({Rec("1", A11, "1", "0"), Table_Row({{&Schema::CAN_Frames::Cob_Id, "2"}}), Rec("3", A11, "1", "0")});
    Write_File(Path(), Missing);
    TFCAN_Rec_Frames F(nullptr);
    // The row read in part is refused by the checks before anything is replaced.
    EXPECT_EQ(Ok_Message(F), "Error row 2!! Cob-Id Type must be 2.0A (11 bits) or 2.0B (29 bits)");
    EXPECT_EQ(Boxes->Boxes[size_t(Boxes->Count()) - 2].Text,
              "Error! The file cannot be read: " + Path() +
                  "\nReceive_Frames, row 2: the attribute \"Dimension\" is missing");
    EXPECT_EQ(Read_File(Path()), Missing);

    QStringList Rows;
    for (int i = 0; i < 502; ++i)
        Rows << Rec(qPrintable(QString::number(i)), A11, "1", "0");
    const QByteArray Long = Frames_File(Rows);
    Write_File(Path(), Long);
    EXPECT_EQ(Ok_Message(F), "Some rows of the file are not in the table and would be lost. "
                             "Replace the file with the table?");
    EXPECT_EQ(Boxes->Boxes[size_t(Boxes->Count()) - 2].Text,
              "The file holds more rows than the table. Rows left out: 2\nFirst row left out: " + Path() +
                  ", Receive_Frames, row 501");
    EXPECT_EQ(Read_File(Path()), Long);
    Boxes->Answer(mrOk);
    Boxes->Answer(mrYes);
    Ok_Message(F);
    EXPECT_EQ(Read_File(Path()), Frames_File(Rows.mid(0, 500)));
}

// What the form takes, the builder reads as the same identifier: each
// spelling typed, saved and built, and the identifier's bytes in the bank.
TEST_F(CANFrames, EverySpellingTheFormTakesBuildsToItsIdentifier)
{
    const struct
    {
        const char *Typed;
        int Type; // item of the list
        const char *Bytes;
    } Cases[] = {{"2047", 0, "FF070000"},      {"0x7FF", 0, "FF070000"},       {"0X7ff", 0, "FF070000"},
                 {"$7FF", 0, "FF070000"},      {"x7FF", 0, "FF070000"},        {" +2047", 0, "FF070000"},
                 {"0x1FFFFFFF", 1, "FFFFFF9F"}, {"$00000100", 1, "00010080"}, {"X100", 1, "00010080"}};
    QDir(Dir.path()).mkdir(QStringLiteral("bin"));
    TFCAN_Rec_Frames F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        QFile::remove(Path());
        ASSERT_EQ(RunModal(&F,
                           [&] {
                               Type_Cell(F.sga, 1, 1, C.Typed);
                               Pick_Cell(F.sga, 2, 1, C.Type);
                               Type_Cell(F.sga, 3, 1, "1");
                               Type_Cell(F.sga, 4, 1, "0");
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_TRUE(Read_File(Path()).contains(QByteArray("Cob_Id=\"") + C.Typed + "\""));
        Reset_Build_File_Source();
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        Build_Bin_Config(7);
        Save_Bin_Files(7);
        EXPECT_EQ(Read_File(Dir.filePath("bin/bank1.bin")).mid(0x10800, 4), QByteArray::fromHex(C.Bytes));
    }
    Build_Files = TProject_Files();
}
