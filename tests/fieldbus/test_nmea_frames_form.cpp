// The NMEA 2000 frame tables: both files typed through the grids (one root
// for both, the comment only for the model that uses them), the row checks
// of the three frame kinds and the byte totals, and the build of a project
// made through them.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "core/shared_state.h"
#include "fieldbus/nmea_frames_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>

using namespace lwtest;

namespace {

class NMEAFrames : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(13, TProjectFileRole::NMEA_Rec);
    }
    void Use_Send() { Use_Model(13, TProjectFileRole::NMEA_Send); }
    QByteArray Frames_File(const QStringList &Rows) const { return Table_File({Rows}, "1.000"); }
};

// A received group: PGN, SA, TP, FP, TP_Start, TP_NByte, Delete, Mnemonic.
QString N_Rec(const char *PGN, const char *SA, const char *TP = "N", const char *FP = "N", const char *Start = "",
            const char *NByte = "")
{
    return Table_Row(TProjectFileRole::NMEA_Rec, 0, {PGN, SA, TP, FP, Start, NByte, "N", "m"});
}
// A sent group: Priority, PGN, SA, TP, FP, TP_NByte, T_Type, SendTimer, Mnemonic.
QString N_Sen(const char *Priority, const char *PGN, const char *SA, const char *TP = "N", const char *FP = "N",
            const char *NByte = "", const char *T_Type = "On Data Change", const char *Timer = "")
{
    return Table_Row(TProjectFileRole::NMEA_Send, 0, {Priority, PGN, SA, TP, FP, NByte, T_Type, Timer, "m"});
}

} // namespace

TEST_F(NMEAFrames, TypedGroupsWriteTheGoldenFilesAndAReloadSavesThemUnchanged)
{
    using R = TFReceiveNMEA;
    {
        TFReceiveNMEA F(nullptr, 13);
        EXPECT_EQ(F.sga->RowCount(), 63);
        EXPECT_EQ(F.ClientWidth(), 810);
        EXPECT_EQ(F.Caption(), "Receive NMEA 2000 Frames");
        EXPECT_EQ(F.Btn_CopyRow, nullptr);
        EXPECT_EQ(RunModal(&F,
                           [&] {
                               ZAzoRadoroDero *G = F.sga;
                               EXPECT_EQ(G->Cells(0, 62), "62");
                               Type_Cell(G, R::Col_PGN, 1, "127250");
                               Type_Cell(G, R::Col_SA, 1, "1");
                               Type_Cell(G, R::Col_PGN, 2, "129029");
                               Type_Cell(G, R::Col_SA, 2, "239");
                               Click_Cell(G, R::Col_FP, 2);
                               Type_Cell(G, R::Col_Start, 2, "0");
                               Type_Cell(G, R::Col_NByte, 2, "43");
                               Click_Cell(G, R::Col_Delete, 2);
                               Type_Cell(G, R::Col_Mnemonic, 2, QStringLiteral("Position & heure"));
                               Type_Cell(G, R::Col_PGN, 3, "126464");
                               Type_Cell(G, R::Col_SA, 3, "0");
                               Click_Cell(G, R::Col_TP, 3);
                               Type_Cell(G, R::Col_Start, 3, "1000");
                               Type_Cell(G, R::Col_NByte, 3, "200");
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        Expect_Golden(Path(), "NMEA_Rec_Frames.xml");
        const QByteArray Saved = Read_File(Path());
        EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
        EXPECT_EQ(Read_File(Path()), Saved);
    }
    Use_Send();
    using S = TFTransmitNMEA;
    TFTransmitNMEA F(nullptr, 13);
    EXPECT_EQ(F.Caption(), "Transmit NMEA 2000 Frames");
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.sga;
                           Type_Cell(G, S::Col_Priority, 1, "2");
                           Type_Cell(G, S::Col_PGN, 1, "127250");
                           Type_Cell(G, S::Col_SA, 1, "10");
                           Pick_Cell(G, S::Col_T_Type, 1, 1);
                           Type_Cell(G, S::Col_Send_Timer, 1, "100");
                           Type_Cell(G, S::Col_Priority, 2, "6");
                           Type_Cell(G, S::Col_PGN, 2, "129029");
                           Type_Cell(G, S::Col_SA, 2, "10");
                           Click_Cell(G, S::Col_FP, 2);
                           Type_Cell(G, S::Col_NByte, 2, "43");
                           Pick_Cell(G, S::Col_T_Type, 2, 0);
                           Type_Cell(G, S::Col_Mnemonic, 2, "gnss");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    // The transmit file has the receive file's root.
    Expect_Golden(Path(), "NMEA_Send_Frames.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
    RunModal(&F, [&] {
        Boxes->Answer(mrNo);
        Click_Cell(F.sga, 1, 2);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 2");
        EXPECT_EQ(F.sga->Cells(S::Col_PGN, 2), "129029");
        Click(F.Btn_Cancel);
    });
}

// Only the model that uses the files writes the comment after the root.
TEST_F(NMEAFrames, AnEmptyTableSavesTheRootAndTheCommentOfTypeThirteenOnly)
{
    for (const int Type : {13, 19}) {
        SCOPED_TRACE(Type);
        TFReceiveNMEA R(nullptr, Type);
        EXPECT_EQ(Ok_Message(R), "");
        Use_Send();
        TFTransmitNMEA S(nullptr, Type);
        EXPECT_EQ(Ok_Message(S), "");
        const QByteArray Expected = Type == 13 ? "<Receive_NMEA_2000/><!--SW_VERSION = 1.000-->" : "<Receive_NMEA_2000/>";
        EXPECT_EQ(Read_File(Path_Of(TProjectFileRole::NMEA_Rec)), Expected);
        EXPECT_EQ(Read_File(Path_Of(TProjectFileRole::NMEA_Send)), Expected);
        Use_Model(13, TProjectFileRole::NMEA_Rec);
    }
}

TEST_F(NMEAFrames, ReceiveRowChecks)
{
    const QString Gap = "!! Rows below an empty row are not saved: fill in the empty row or clear this one";
    const QString Empty = Table_Row(TProjectFileRole::NMEA_Rec, 0, QStringList(8, QString("")));
    QStringList Full;
    for (int i = 0; i < 62; ++i)
        Full << N_Rec(qPrintable(QString::number(i)), "0");
    const struct
    {
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        // 62 single frames: 496 bytes.
        {Full, ""},
        {{N_Rec("131071", "239"), N_Rec("131072", "0")}, "Error in row 2!! PGN must be between 0x00000 and 0x1FFFF"},
        // The hexadecimal spellings the message suggests.
        {{N_Rec("0x1FFFF", "0"), N_Rec("$100", "0")}, ""},
        {{N_Rec("0x20000", "0")}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
        {{N_Rec("1", "240")}, "Error in row 1!! Source Address must be between 0 and 239"},
        // The transport protocol, up to 1785 bytes; it rules over a fast packet.
        {{N_Rec("1", "0", "Y", "N", "1785", "0"), N_Rec("2", "0", "Y", "Y", "300", "200")}, ""},
        {{N_Rec("1", "0", "Y", "N", "1786", "0")}, "Error in row 1!! Start Byte must be between 0 and 1785"},
        {{N_Rec("1", "0", "Y", "N", "1700", "86")},
         "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
        {{N_Rec("1", "0", "Y", "N", "0", "")}, "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
        // A fast packet, up to 223 bytes.
        {{N_Rec("1", "0", "N", "Y", "0", "223")}, ""},
        {{N_Rec("1", "0", "N", "Y", "224", "0")}, "Error in row 1!! Start Byte must be between 0 and 223"},
        {{N_Rec("1", "0", "N", "Y", "200", "24")}, "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
        // A single frame: its byte cells are not read.
        {{N_Rec("1", "0", "N", "N", "x", "9999")}, ""},
        // 512 bytes received at most.
        {{N_Rec("1", "0", "Y", "N", "0", "300"), N_Rec("2", "0", "Y", "N", "0", "250")},
         "Error!! Too many bytes of data, the max number is 512"},
        // The table ends at the first empty PGN; what is typed on that row or below it is refused.
        {{N_Rec("1", "0"), N_Rec("", "5")}, "Error in row 2!! PGN must be between 0x00000 and 0x1FFFF"},
        {{N_Rec("1", "0"), Empty, N_Rec("3", "0")}, "Error in row 3" + Gap},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').left(300).toStdString());
        Write_File(Path(), Frames_File(C.Rows));
        TFReceiveNMEA F(nullptr, 13);
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Frames_File(C.Rows));
    }
}

TEST_F(NMEAFrames, TransmitRowChecks)
{
    const struct
    {
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        {{N_Sen("0", "131071", "239"), N_Sen("7", "0", "0", "Y", "N", "496")}, ""},
        {{N_Sen("8", "1", "0")}, "Error in row 1!! Priority must be between 0 and 7"},
        {{N_Sen("0", "131072", "0")}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
        {{N_Sen("0", "0x1FFFF", "0")}, ""},
        {{N_Sen("0", "0x20000", "0")}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
        {{N_Sen("0", "1", "240")}, "Error in row 1!! Source Address must be between 0 and 239"},
        // A single frame: Num Byte is not read, 8 bytes count.
        {{N_Sen("0", "1", "0", "N", "N", "abc")}, ""},
        {{N_Sen("0", "1", "0", "Y", "N", "513")}, "Error in row 1!! Num Byte must be between 0 and 512"},
        {{N_Sen("0", "1", "0", "Y", "Y", "300")}, ""},
        {{N_Sen("0", "1", "0", "N", "Y", "224")}, "Error in row 1!! Num Byte must be between 0 and 223"},
        {{N_Sen("0", "1", "0", "Y", "N", "505"), N_Sen("0", "2", "0")},
         "Error!! Too many bytes of data, the max number is 512"},
        // The trigger, trimmed and in any case; a timer needs its period.
        {{N_Sen("0", "1", "0", "N", "N", "", "")},
         "Error in row 1!! Transmition Type must be \"On Data Change\" or \"On Timer\""},
        {{N_Sen("0", "1", "0", "N", "N", "", " on timer ", "65535")}, ""},
        {{N_Sen("0", "1", "0", "N", "N", "", " on timer ", "")},
         "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
        {{N_Sen("0", "1", "0", "N", "N", "", "ON TIMER", "65536")},
         "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
        // The checks and the file end at the first row without a priority.
        {{N_Sen("0", "1", "0"), N_Sen("1", "", "0")}, "Error in row 2!! PGN must be between 0x00000 and 0x1FFFF"},
        {{N_Sen("0", "1", "0"), N_Sen("", "2", "0")}, "Error in row 2!! Priority must be between 0 and 7"},
    };
    Use_Send();
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').toStdString());
        Write_File(Path(), Frames_File(C.Rows));
        TFTransmitNMEA F(nullptr, 13);
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Frames_File(C.Rows));
    }
}

// The converter takes its tables with the "bin" folder: the build writes no
// bank file of its own and leaves the folder as it is.
TEST_F(NMEAFrames, AProjectMadeThroughTheTablesBuilds)
{
    TFReceiveNMEA F(nullptr, 13);
    ASSERT_EQ(RunModal(&F,
                       [&] {
                           Type_Cell(F.sga, TFReceiveNMEA::Col_PGN, 1, "127250");
                           Type_Cell(F.sga, TFReceiveNMEA::Col_SA, 1, "1");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    QDir(Dir.path()).mkdir(QStringLiteral("bin"));
    Write_File(Dir.filePath("bin/keep.bin"), "x");
    Reset_Build_File_Source();
    Build_Project_Dir = Dir.path();
    Build_Files = Project_Files;
    EXPECT_NO_THROW(Build_Bin_Config(13));
    EXPECT_NO_THROW(Save_Bin_Files(13));
    EXPECT_EQ(QDir(Dir.filePath("bin")).entryList(QDir::Files), QStringList{"keep.bin"});
    Build_Files = TProject_Files();
}
