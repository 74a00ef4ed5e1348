// A CAN project made through the frame tables and the byte maps builds to the
// bank file the builder makes of the same project written by hand.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "fieldbus/can_frames_form.h"
#include "fieldbus/can_info_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/ui/edits.h"
#include "platform/ui/listbox.h"

#include <QDir>
#include <QProcess>
#include "support/python.h"

using namespace lwtest;

namespace {

class CANProject : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(7, TProjectFileRole::CAN_Rec_Frames);
    }
    static void Enter(TCAN_Info_Form &F, int K, const QString &Text)
    {
        Click(F.Edit[size_t(K - 1)]);
        F.Edit[size_t(K - 1)]->SelectAll();
        TypeText(Text);
        PressKey(VK_TAB);
    }
};

} // namespace

TEST_F(CANProject, FramesAndMapsMadeThroughTheFormsBuildTheGoldenBank)
{
    Write_ParGen("<CAN_BAUDRATE>10</CAN_BAUDRATE>");
    TFCAN_Rec_Frames R(nullptr);
    ASSERT_EQ(RunModal(&R,
                       [&] {
                           const char *Rows[][3] = {{"256", "3", "100"}, {"0x100", "8", "0"}};
                           for (int r = 1; r <= 2; ++r) {
                               Type_Cell(R.sga, 1, r, Rows[r - 1][0]);
                               Pick_Cell(R.sga, 2, r, r == 1 ? 1 : 0);
                               Type_Cell(R.sga, 3, r, Rows[r - 1][1]);
                               Type_Cell(R.sga, 4, r, Rows[r - 1][2]);
                           }
                           Click(R.Btn_OK);
                       }),
              mrOk);
    TFCAN_Send_Frame S(nullptr);
    ASSERT_EQ(RunModal(&S,
                       [&] {
                           Type_Cell(S.sga, 1, 1, "5");
                           Pick_Cell(S.sga, 2, 1, 0);
                           Type_Cell(S.sga, 3, 1, "1");
                           Pick_Cell(S.sga, 4, 1, 0); // on data change
                           Type_Cell(S.sga, 5, 1, "500");
                           Type_Cell(S.sga, 1, 2, "$6");
                           Pick_Cell(S.sga, 2, 2, 0);
                           Type_Cell(S.sga, 3, 2, "2");
                           Pick_Cell(S.sga, 4, 2, 1); // on timer
                           Type_Cell(S.sga, 5, 2, "0x1F4");
                           Click(S.Btn_OK);
                       }),
              mrOk);
    TF_Rec_Info RI(nullptr);
    ASSERT_EQ(RunModal(&RI,
                       [&] {
                           Enter(RI, 1, "10");
                           Enter(RI, 2, "11");
                           Click(RI.Btn_OK);
                       }),
              mrOk);
    TF_Sen_Info SI(nullptr);
    ASSERT_EQ(RunModal(&SI,
                       [&] {
                           Enter(SI, 1, "20");
                           const TRect Second = SI.ListBox1->ItemRect(1);
                           Click(SI.ListBox1, Second.Left + 4, (Second.Top + Second.Bottom) / 2);
                           Enter(SI, 1, "21");
                           Enter(SI, 2, "22");
                           Click(SI.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    const QByteArray Bank = Build_Project_Bank(Dir.path(), Project_Files, 7);

    // The builder's golden frame entries of this project.
    ASSERT_EQ(Bank.size(), 0x19078);
    const auto Frame = [&](int I) { return Bank.mid(0x10800 + 32 * I, 32); };
    const auto Hex = [](const char *H) { return QByteArray::fromHex(QByteArray(H).replace(' ', "")); };
    EXPECT_EQ(Frame(0), Hex("00010080 00000000 64000000 00 00 03 00 0A00 0B00 FFFF FFFF FFFF FFFF FFFF FFFF"));
    EXPECT_EQ(Frame(1).left(16), Hex("00010000 00000000 00000000 00 00 08 00"));
    EXPECT_EQ(Frame(1).mid(16), QByteArray(16, char(0xFF)));
    EXPECT_EQ(Frame(2), Hex("05000000 00000000 00000000 00 01 01 00 1400 FFFF FFFF FFFF FFFF FFFF FFFF FFFF"));
    EXPECT_EQ(Frame(3).left(20), Hex("06000000 F4010000 00000000 00 01 02 00 1500 1600"));

    // The same project written by hand builds to the same bytes, every one.
    QTemporaryDir Hand;
    TProject_Files Files;
    Fill_Project_Files(Files, Hand.path(), 7);
    Write_File(Files.File_ParGen, "<Par_Gen><CAN_BAUDRATE>10</CAN_BAUDRATE></Par_Gen>");
    Write_File(Files.File_CAN_Rec_Frames,
               "<PROFINET_to_Receive_CAN><Receive_Frames>"
               "<row Cob_Id=\"256\" Type=\"2.0B (29 bits)\" Dimension=\"3\" TimeOut=\"100\"/>"
               "<row Cob_Id=\"256\" Type=\"2.0A (11 bits)\" Dimension=\"8\" TimeOut=\"0\"/>"
               "</Receive_Frames></PROFINET_to_Receive_CAN>");
    Write_File(Files.File_CAN_Rec_Info, "<Receive_Frames_Info><row B1=\"10\" B2=\"11\" B3=\"65535\"/></Receive_Frames_Info>");
    Write_File(Files.File_CAN_Send_Frames,
               "<PROFINET_to_Send_CAN><Send_Frames>"
               "<row Cob_Id=\"5\" Dimension=\"1\" Timer_Send=\"500\" Send_Type=\"On Data Change\"/>"
               "<row Cob_Id=\"6\" Dimension=\"2\" Timer_Send=\"500\" Send_Type=\"On Timer\"/>"
               "</Send_Frames></PROFINET_to_Send_CAN>");
    Write_File(Files.File_CAN_Send_Info, "<Send_Frames_Info><row B1=\"20\"/><row B1=\"21\" B2=\"22\"/></Send_Frames_Info>");
    EXPECT_EQ(Build_Project_Bank(Hand.path(), Files, 7), Bank);

    // And an independent reader finds the bank sound.
    QProcess Py;
    Py.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../image_builder/check_bank.py"),
                                         QStringLiteral("7"), Dir.filePath(QStringLiteral("bin"))});
    ASSERT_TRUE(Py.waitForFinished(60000));
    EXPECT_EQ(Py.exitCode(), 0) << Py.readAllStandardOutput().toStdString();
}
