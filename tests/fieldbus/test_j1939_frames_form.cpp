// The J1939 frame tables: the files typed through the grids, the defaults
// and older triggers a file may hold, the row checks of both forms and their
// byte totals, and the identifiers typed in every spelling the receive table
// takes built into the bank file.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "core/shared_state.h"
#include "fieldbus/j1939_frames_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>

using namespace lwtest;

namespace {

class J1939Frames : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(15, TProjectFileRole::J1939_Rec);
    }
    void Use_Send() { Use_Model(15, TProjectFileRole::J1939_Send); }
    QByteArray Frames_File(const QStringList &Rows) const { return Table_File({Rows}, "1.000"); }
    static QString Hint(ZAzoRadoroDero *G, int Col, int Row)
    {
        QString H, W;
        G->GetCellHint(Col, Row, H, W);
        return H;
    }
};

// A received group: DP, PGN, SA, TP, TP_Start, TP_NByte, Delete, OnRequest, OnReq_Time, Mnemonic.
QString J_Rec(const char *DP, const char *PGN, const char *SA, const char *TP = "N", const char *Start = "",
            const char *NByte = "", const char *OnRequest = "N", const char *Time = "1000")
{
    return Table_Row(TProjectFileRole::J1939_Rec, 0, {DP, PGN, SA, TP, Start, NByte, "N", OnRequest, Time, "m"});
}
// A whole single frame: 8 bytes.
QString Frame8(int PGN) { return J_Rec("0", qPrintable(QString::number(PGN)), "0"); }

// A sent group: Priority, DP, PGN, SA, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic.
QString J_Sen(const char *Priority, const char *DP, const char *PGN, const char *SA, const char *NByte = "8",
            const char *On_Timer = "N", const char *Timer = "")
{
    return Table_Row(TProjectFileRole::J1939_Send, 0, {Priority, DP, PGN, SA, NByte, "N", "N", On_Timer, Timer, "m"});
}

} // namespace

TEST_F(J1939Frames, TypedGroupsWriteTheGoldenFilesAndAReloadSavesThemUnchanged)
{
    using R = TFReceiveJ1939;
    {
        TFReceiveJ1939 F(nullptr);
        EXPECT_EQ(F.sga->RowCount(), 513);
        EXPECT_EQ(F.ClientWidth(), 876);
        EXPECT_EQ(F.Caption(), "Receive J1939 Frames");
        EXPECT_EQ(F.Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
        // The header cells explain their columns.
        EXPECT_EQ(Hint(F.sga, R::Col_PGN, 0), "Insert the PGN of J1939 Frame");
        EXPECT_EQ(Hint(F.sga, R::Col_Mnemonic, 0), "Insert a description of the CAN Frame");
        // An empty table: the root and the comment.
        EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
        EXPECT_EQ(Read_File(Path()), "<Receive_J1939/><!--SW_VERSION = 1.000-->");
        EXPECT_EQ(RunModal(&F,
                           [&] {
                               ZAzoRadoroDero *G = F.sga;
                               EXPECT_EQ(G->Cells(0, 512), "512");
                               // A single frame taken whole, requested every 250 ms.
                               Pick_Cell(G, R::Col_DP, 1, 0);
                               Type_Cell(G, R::Col_PGN, 1, "0xFEF1");
                               Type_Cell(G, R::Col_SA, 1, "3");
                               Click_Cell(G, R::Col_Delete, 1);
                               Click_Cell(G, R::Col_OnRequest, 1);
                               Type_Cell(G, R::Col_Time, 1, "250");
                               Type_Cell(G, R::Col_Mnemonic, 1, QStringLiteral("Température & <huile>"));
                               // A multi-packet group: 20 bytes from byte 2.
                               Pick_Cell(G, R::Col_DP, 2, 1);
                               Type_Cell(G, R::Col_PGN, 2, "65226");
                               Type_Cell(G, R::Col_SA, 2, "239");
                               Click_Cell(G, R::Col_TP, 2);
                               Type_Cell(G, R::Col_Start, 2, "2");
                               Type_Cell(G, R::Col_NByte, 2, "20");
                               // Three bytes of a single frame.
                               Pick_Cell(G, R::Col_DP, 3, 0);
                               Type_Cell(G, R::Col_PGN, 3, "$FEEE");
                               Type_Cell(G, R::Col_SA, 3, "0");
                               Type_Cell(G, R::Col_Start, 3, "1");
                               Type_Cell(G, R::Col_NByte, 3, "3");
                               // A click on the number selects the whole row.
                               Click_Cell(G, 0, 2);
                               EXPECT_EQ(G->Selection().Top, 2);
                               EXPECT_EQ(G->Selection().Right, G->ColCount() - 1);
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        Expect_Golden(Path(), "J1939_Rec_Frames.xml");
        const QByteArray Saved = Read_File(Path());
        EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
        EXPECT_EQ(Read_File(Path()), Saved);
    }
    Use_Send();
    using S = TFTransmitJ1939;
    TFTransmitJ1939 F(nullptr);
    EXPECT_EQ(F.ClientWidth(), 800);
    EXPECT_EQ(F.Caption(), "Transmit J1939 Frames");
    EXPECT_EQ(Hint(F.sga, S::Col_Send_Timer, 0), "Insert the Time between two J1939 Frame, expressed in milliseconds");
    EXPECT_EQ(Hint(F.sga, S::Col_PGN, 1), "");
    EXPECT_TRUE(F.Btn_CopyRow->ShowHint());
    EXPECT_FALSE(F.Btn_OK->ShowHint());
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.sga;
                           Type_Cell(G, S::Col_Priority, 1, "6");
                           Pick_Cell(G, S::Col_DP, 1, 0);
                           Type_Cell(G, S::Col_PGN, 1, "65265");
                           Type_Cell(G, S::Col_SA, 1, "128");
                           Type_Cell(G, S::Col_NByte, 1, "8");
                           Click_Cell(G, S::Col_On_Timer, 1);
                           Type_Cell(G, S::Col_Send_Timer, 1, "100");
                           Type_Cell(G, S::Col_Mnemonic, 1, "speed");
                           Type_Cell(G, S::Col_Priority, 2, "3");
                           Pick_Cell(G, S::Col_DP, 2, 1);
                           Type_Cell(G, S::Col_PGN, 2, "0xFFFF");
                           Type_Cell(G, S::Col_SA, 2, "255");
                           Type_Cell(G, S::Col_NByte, 2, "20");
                           Click_Cell(G, S::Col_Request, 2);
                           Click_Cell(G, S::Col_Data_Change, 2);
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "J1939_Send_Frames.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

// What a file may leave out, and the single trigger older files name.
TEST_F(J1939Frames, MissingAttributesAndOlderTriggersLoadAsTheirDefaults)
{
    namespace JR = Schema::J1939_Rec;
    // A declaration and a comment before the root, a comment between rows.
    Write_File(Path(), "<?xml version=\"1.0\"?><!--saved by hand--><Receive_J1939>" +
                           Table_Row({{&JR::DP, "0"}, {&JR::PGN, "1"}, {&JR::SA, "2"}}).toUtf8() + "<!--x-->" +
                           Table_Row({{&JR::DP, "1"}, {&JR::PGN, "3"}, {&JR::OnReq_Time, ""}}).toUtf8() +
                           "</Receive_J1939>");
    {
        TFReceiveJ1939 F(nullptr);
        RunModal(&F, [&] {
            EXPECT_EQ(Row_Text(F.sga, 1), "0|1|2|N|||N|N|1000|");
            EXPECT_EQ(Row_Text(F.sga, 2), "1|3||N|||N|N||");
            EXPECT_EQ(Row_Text(F.sga, 3), "|||||||||");
            Click(F.Btn_Cancel);
        });
    }
    namespace JS = Schema::J1939_Send;
    Use_Send();
    Write_File(Path(), "<Transmit_J1939>" +
                           Table_Row({{&JS::Priority, "1"}, {&JS::T_Type, "on timer"}, {&JS::On_Request, "Y"}}).toUtf8() +
                           Table_Row({{&JS::Priority, "2"}, {&JS::T_Type, "On Data Change"}, {&JS::TP_NByte, ""}}).toUtf8() +
                           Table_Row({{&JS::Priority, "3"}, {&JS::T_Type, "sometimes"}, {&JS::On_Timer, "Y"}}).toUtf8() +
                           Table_Row({{&JS::Priority, "4"}, {&JS::On_Request, "Y"}, {&JS::TP_NByte, "0"}}).toUtf8() +
                           "</Transmit_J1939>");
    TFTransmitJ1939 F(nullptr);
    RunModal(&F, [&] {
        EXPECT_EQ(Row_Text(F.sga, 1), "1||||8|N|N|Y||");
        EXPECT_EQ(Row_Text(F.sga, 2), "2||||8|N|Y|N||");
        EXPECT_EQ(Row_Text(F.sga, 3), "3||||8|N|N|N||");
        EXPECT_EQ(Row_Text(F.sga, 4), "4||||0|Y|N|N||");
        EXPECT_EQ(Row_Text(F.sga, 5), "|||||||||");
        Click(F.Btn_Cancel);
    });
}

TEST_F(J1939Frames, ReceiveRowChecks)
{
    const QString Empty = Table_Row(TProjectFileRole::J1939_Rec, 0, QStringList(10, QString("")));
    const QString Gap = "!! Rows below an empty row are not saved: fill in the empty row or clear this one";
    const struct
    {
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        // The limits of the group's address, in any spelling the reading takes.
        {{J_Rec("0", "65535", "239"), J_Rec("1", "0xFFFF", "$EF"), J_Rec("0", " +0", "x0")}, ""},
        {{J_Rec("0", "65535", "239"), J_Rec("0", "65536", "0")}, "Error in row 2!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Rec("0", "0x10000", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Rec("0", "-1", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Rec("0", "1", "240")}, "Error in row 1!! Source Address must be between 0 and 239"},
        {{J_Rec("0", "1", "")}, "Error in row 1!! Source Address must be between 0 and 239"},
        {{J_Rec("", "1", "0")}, "Error in row 1!! Data Page must be 0 or 1"},
        {{J_Rec("2", "1", "0")}, "Error in row 1!! Data Page must be 0 or 1"},
        // The transport protocol: up to 1785 bytes, N Byte 0 counts nothing;
        // the exchange area takes 1440.
        {{J_Rec("0", "1", "0", "Y", "345", "1440"), J_Rec("0", "2", "0", "Y", "1785", "0")}, ""},
        {{J_Rec("0", "1", "0", "Y", "0", "1785")}, "Error!! Too many bytes of data, the max number is 1440"},
        {{J_Rec("0", "1", "0", "Y", "1786", "0")}, "Error in row 1!! Start Byte must be between 0 and 1785"},
        {{J_Rec("0", "1", "0", "Y", "", "5")}, "Error in row 1!! Start Byte must be between 0 and 1785"},
        {{J_Rec("0", "1", "0", "Y", "1000", "786")},
         "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
        {{J_Rec("0", "1", "0", "Y", "0", "")}, "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
        // A single frame: whole, or both of Start Byte and N Byte within its 8 bytes.
        {{J_Rec("0", "1", "0", "N", " ", ""), J_Rec("0", "2", "0", "N", "3", "5"), J_Rec("0", "3", "0", "", "8", "0x0")},
         "Error in row 3!! The Number Bytes must be between 1 and 8"},
        {{J_Rec("0", "1", "0", "N", "2", "")}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
        {{J_Rec("0", "1", "0", "N", "", "2")}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
        {{J_Rec("0", "1", "0", "N", "0", "1")}, "Error in row 1!! The Start Byte must be between 1 and 8"},
        {{J_Rec("0", "1", "0", "N", "1", "9")}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
        {{J_Rec("0", "1", "0", "N", "3", "6")}, "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
        // "Y" exactly ticks: a hand-written "y" is a single frame.
        {{J_Rec("0", "1", "0", "y", "3", "20")}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
        // The request period, only when requested.
        {{J_Rec("0", "1", "0", "N", "", "", "Y", "2"), J_Rec("0", "2", "0", "N", "", "", "Y", "10000000"),
          J_Rec("0", "3", "0", "N", "", "", "N", "0")},
         ""},
        {{J_Rec("0", "1", "0", "N", "", "", "Y", "1")}, "Error in row 1!! Time(ms) must be between 0 and 10000000"},
        {{J_Rec("0", "1", "0", "N", "", "", "Y", "0")}, "Error in row 1!! Time(ms) must be between 0 and 10000000"},
        {{J_Rec("0", "1", "0", "N", "", "", "Y", "10000001")},
         "Error in row 1!! Time(ms) must be between 0 and 10000000"},
        // The table ends at the first empty PGN; what is typed on that row or
        // below it is refused, never dropped.
        {{J_Rec("0", "1", "0"), J_Rec("0", "", "0")}, "Error in row 2!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Rec("0", "1", "0"), Empty, J_Rec("0", "3", "0")}, "Error in row 3" + Gap},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').toStdString());
        Write_File(Path(), Frames_File(C.Rows));
        TFReceiveJ1939 F(nullptr);
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Frames_File(C.Rows));
    }
}

TEST_F(J1939Frames, TransmitRowChecks)
{
    const struct
    {
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        {{J_Sen("0", "0", "65535", "255", "0"), J_Sen("7", "1", "0", "0", "512")}, ""},
        {{J_Sen("8", "0", "1", "0")}, "Error in row 1!! Priority must be between 0 and 7"},
        {{J_Sen("0", "", "1", "0")}, "Error in row 1!! Data Page must be 0 or 1"},
        // The Data Page has its own column: the PGN keeps to 16 bits.
        {{J_Sen("0", "0", "65536", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Sen("0", "0", "131071", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        // The hexadecimal spellings its message suggests, read as the builder reads them.
        {{J_Sen("0", "0", "0xFFFF", "0"), J_Sen("0", "0", "$100", "0")}, ""},
        {{J_Sen("0", "0", "0x10000", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Sen("0", "0", "0x", "0")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
        {{J_Sen("0", "0", "1", "256")}, "Error in row 1!! Source Address must be between 0 and 255"},
        {{J_Sen("0", "0", "1", "0xFF"), J_Sen("0", "0", "1", "$80")}, ""},
        {{J_Sen("0", "0", "1", "0x100")}, "Error in row 1!! Source Address must be between 0 and 255"},
        {{J_Sen("0", "0", "1", "0", "513")}, "Error in row 1!! Num Byte must be between 0 and 512"},
        {{J_Sen("0", "0", "1", "0", "abc")}, "Error in row 1!! Num Byte must be between 0 and 512"},
        {{J_Sen("0", "0", "1", "0", "8", "N", "")}, ""},
        {{J_Sen("0", "0", "1", "0", "8", "Y", "65535"), J_Sen("0", "0", "1", "0", "8", "Y", "65536")},
         "Error in row 2!! Send Timer must be between 1 and 65535 ms"},
        {{J_Sen("0", "0", "1", "0", "8", "Y", "0")}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
        // The checks and the file end at the same row, the first without a
        // priority: a group typed without its priority is refused, and so is
        // a priority without its group.
        {{J_Sen("0", "0", "1", "0"), J_Sen("", "0", "2", "0")}, "Error in row 2!! Priority must be between 0 and 7"},
        {{J_Sen("0", "0", "1", "0"), J_Sen("1", "0", "", "0")}, "Error in row 2!! PGN must be between 0x0000 and 0xFFFF"},
    };
    Use_Send();
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').toStdString());
        Write_File(Path(), Frames_File(C.Rows));
        TFTransmitJ1939 F(nullptr);
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Frames_File(C.Rows));
    }
}

// The bytes of all groups share the exchange area: 1440 received, 512 sent.
TEST_F(J1939Frames, ByteTotalsStopAtTheExchangeArea)
{
    QStringList Rows;
    for (int i = 0; i < 180; ++i)
        Rows << Frame8(i);
    Write_File(Path(), Frames_File(Rows));
    TFReceiveJ1939 F(nullptr);
    EXPECT_EQ(Ok_Message(F), "");
    Rows << Frame8(180);
    Write_File(Path(), Frames_File(Rows));
    EXPECT_EQ(Ok_Message(F), "Error!! Too many bytes of data, the max number is 1440");

    Use_Send();
    Rows.clear();
    for (int i = 0; i < 64; ++i)
        Rows << J_Sen("1", "0", qPrintable(QString::number(i)), "0", "8");
    Rows << J_Sen("1", "0", "64", "0", "0");
    Write_File(Path(), Frames_File(Rows));
    TFTransmitJ1939 S(nullptr);
    EXPECT_EQ(Ok_Message(S), "");
    Rows << J_Sen("1", "0", "65", "0", "1");
    Write_File(Path(), Frames_File(Rows));
    EXPECT_EQ(Ok_Message(S), "Error!! Too many bytes of data, the max number is 512");
}

TEST_F(J1939Frames, RowButtons)
{
    Write_File(Path(), Frames_File({J_Rec("0", "1", "0"), J_Rec("1", "2", "3")}));
    TFReceiveJ1939 F(nullptr);
    RunModal(&F, [&] {
        // Nothing copied since the form showed.
        Click_Cell(F.sga, 2, 1);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
        Click(F.Btn_CopyRow);
        Click_Cell(F.sga, 2, 3);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Row_Text(F.sga, 3), "0|1|0|N|||N|N|1000|m");
        Boxes->Answer(mrYes);
        Click_Cell(F.sga, 2, 1);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 1");
        EXPECT_EQ(Row_Text(F.sga, 1), "1|2|3|N|||N|N|1000|m");
        EXPECT_EQ(Row_Text(F.sga, 2), "0|1|0|N|||N|N|1000|m");
        EXPECT_EQ(F.sga->RowCount(), 513);
        Boxes->Answer(mrYes); // leave without saving
        Click(F.Btn_Cancel);
    });
    // A copy does not outlive the showing.
    RunModal(&F, [&] {
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
        Click(F.Btn_Cancel);
    });
}

// A J1939 project made through the tables builds: every spelling the receive
// table takes is the identifier typed, and the send table's groups follow.
TEST_F(J1939Frames, TypedGroupsBuildIntoTheBankAsTyped)
{
    using R = TFReceiveJ1939;
    using S = TFTransmitJ1939;
    QDir(Dir.path()).mkdir(QStringLiteral("bin"));
    Use_Send();
    TFTransmitJ1939 Send(nullptr);
    ASSERT_EQ(RunModal(&Send,
                       [&] {
                           Type_Cell(Send.sga, S::Col_Priority, 1, "6");
                           Pick_Cell(Send.sga, S::Col_DP, 1, 0);
                           Type_Cell(Send.sga, S::Col_PGN, 1, "65265");
                           // The source address in hexadecimal, as the receive table takes it.
                           Type_Cell(Send.sga, S::Col_SA, 1, "0x80");
                           Type_Cell(Send.sga, S::Col_NByte, 1, "12");
                           Click(Send.Btn_OK);
                       }),
              mrOk);
    Use_Model(15, TProjectFileRole::J1939_Rec);
    const struct
    {
        const char *DP, *PGN, *SA;
        const char *Identifier; // little-endian
    } Cases[] = {{"0", "65265", "3", "03F1FE00"},  {"0", "0xFEF1", "x3", "03F1FE00"}, {"0", "$FEF1", "$03", "03F1FE00"},
                 {"1", "0XFEF1", " 3", "03F1FE01"}, {"0", "+65535", "239", "EFFFFF00"}, {"1", "0x0", "0", "00000001"}};
    TFReceiveJ1939 F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.PGN);
        QFile::remove(Path());
        ASSERT_EQ(RunModal(&F,
                           [&] {
                               Pick_Cell(F.sga, R::Col_DP, 1, QString(C.DP).toInt());
                               Type_Cell(F.sga, R::Col_PGN, 1, C.PGN);
                               Type_Cell(F.sga, R::Col_SA, 1, C.SA);
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_TRUE(Read_File(Path()).contains(QByteArray("PGN=\"") + C.PGN + "\""));
        Reset_Build_File_Source();
        Build_Project_Dir = Dir.path();
        Build_Files = Project_Files;
        Build_Bin_Config(15);
        Save_Bin_Files(15);
        const QByteArray Bank = Read_File(Dir.filePath("bin/bank1.bin"));
        EXPECT_EQ(Bank.mid(0x10800, 4).toHex(), QByteArray(C.Identifier).toLower());
        // The first sent group, priority 6 above the data page, 12 bytes.
        EXPECT_EQ(Bank.mid(0x14800, 4).toHex(), "80f1fe18");
        EXPECT_EQ(Bank.mid(0x14800 + 16, 2).toHex(), "0c00");
    }
    Build_Files = TProject_Files();
}
