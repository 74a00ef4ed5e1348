// The byte maps of the CAN frames: the frames listed from the frame file, the
// fields of the frame selected, the entries each form takes and when, the
// receive form's duplicate test, and map files the form cannot hold.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "fieldbus/can_info_form.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"

using namespace lwtest;

namespace {

QString Frame(const char *Id, const char *Dim)
{
    return Table_Row(TProjectFileRole::CAN_Rec_Frames, 0, {Id, "2.0A (11 bits)", Dim, "0", "m"});
}

// A map row of B1 .. B8.
QString Map_Row(const QStringList &B) { return Table_Row(TProjectFileRole::CAN_Rec_Info, 0, B); }

class CANInfo : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(7, TProjectFileRole::CAN_Rec_Info);
    }
    void Frames(const QStringList &Rows, TProjectFileRole Role = TProjectFileRole::CAN_Rec_Frames) const
    {
        Write_File(Path_Of(Role), lwtest::Table_File(Role, {Rows}, "1.201"));
    }
    QByteArray Map_File(const QStringList &Rows) const { return Table_File({Rows}, "1.201"); }

    static void Pick_Frame(TCAN_Info_Form &F, int Index)
    {
        const TRect R = F.ListBox1->ItemRect(Index);
        Click(F.ListBox1, R.Left + 4, (R.Top + R.Bottom) / 2);
    }
    // Types Text over field K; the receive form takes it when Tab leaves the field.
    static void Enter(TCAN_Info_Form &F, int K, const QString &Text)
    {
        TEdit *E = F.Edit[size_t(K - 1)];
        Click(E);
        E->SelectAll();
        if (Text.isEmpty())
            PressKey(VK_DELETE);
        else
            TypeText(Text);
        PressKey(VK_TAB);
    }
    static QString Fields(TCAN_Info_Form &F)
    {
        QStringList L;
        for (int k = 0; k < 8; ++k)
            L << (F.Panel[size_t(k)]->Enabled() ? "" : "-") + F.Edit[size_t(k)]->Text();
        return L.join(u'|');
    }
    QString Ok_Message(TCAN_Info_Form &F) { return TableFormTest::Ok_Message(F, F.Btn_OK); }
};

} // namespace

TEST_F(CANInfo, EnteredBytesWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    Frames({Frame("0x100", "3"), Frame("257", "8"), Frame("$102", "1")});
    TF_Rec_Info F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ASSERT_EQ(F.ListBox1->Count(), 3);
                           EXPECT_EQ(F.ListBox1->Items()->Strings(0), "0x100");
                           EXPECT_EQ(F.ListBox1->ItemIndex(), 0);
                           // Dimension 3: three fields in use, five not.
                           EXPECT_EQ(Fields(F), "none|none|none|-none|-none|-none|-none|-none");
                           EXPECT_FALSE(F.Not_In_Use[2]->Visible());
                           EXPECT_TRUE(F.Not_In_Use[3]->Visible());
                           Enter(F, 1, "0");
                           Enter(F, 3, "0x10");
                           Pick_Frame(F, 1);
                           EXPECT_EQ(Fields(F), "none|none|none|none|none|none|none|none");
                           Enter(F, 8, "5999");
                           Enter(F, 2, " 17 ");
                           Pick_Frame(F, 0);
                           EXPECT_EQ(Fields(F), "0|none|16|-none|-none|-none|-none|-none");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "CAN_Rec_Info.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(CANInfo, EntriesTheFieldsTakeAndRefuse)
{
    Frames({Frame("1", "8")});
    const struct
    {
        const char *Typed;
        const char *Stored; // nullptr: refused, the byte keeps "1"
    } Cases[] = {{"none", "65535"}, {"None", "65535"}, {" NONE ", "65535"}, {"", "65535"},
                 {"5999", "5999"},  {"$10", "16"},     {"6000", nullptr},   {"-1", nullptr},
                 {"n", nullptr},    {"12a", nullptr}};
    TF_Rec_Info F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Typed);
        Write_File(Path(), Map_File({Map_Row({"1", "2", "3", "4", "5", "6", "7", "8"})}));
        const int Before = Boxes->Count();
        RunModal(&F, [&] {
            Enter(F, 1, C.Typed);
            if (!C.Stored) {
                ASSERT_EQ(Boxes->Count(), Before + 1);
                EXPECT_EQ(Boxes->Last().Text, "Error Byte 1!! Value have to be between 0 to 5999 or none");
                EXPECT_EQ(Boxes->Last().Type, mtError);
                // The text stays for mending; OK does not save without it.
                EXPECT_EQ(F.Edit[0]->Text(), C.Typed);
                EXPECT_TRUE(F.Edit[0]->Focused());
                // Pressing OK takes the focus from the field: its check refuses
                // again, and OK adds no box of its own.
                Click(F.Btn_OK);
                EXPECT_EQ(F.ModalResult(), mrNone);
                EXPECT_EQ(Boxes->Count(), Before + 2);
                EXPECT_EQ(Boxes->Last().Text, "Error Byte 1!! Value have to be between 0 to 5999 or none");
                Boxes->Answer(mrOk);
                Click(F.Btn_Cancel);
            } else {
                Click(F.Btn_OK);
            }
        });
        EXPECT_EQ(Read_File(Path()).mid(Read_File(Path()).indexOf("B1=\"") + 4).split('"').front(),
                  C.Stored ? C.Stored : "1");
    }
}

TEST_F(CANInfo, TheSendFormTakesEveryChangeAndAllowsABytePerTwoFrames)
{
    Frames({Frame("5", "2"), Frame("6", "2")}, TProjectFileRole::CAN_Send_Frames);
    Use_Model(7, TProjectFileRole::CAN_Send_Info);
    TF_Sen_Info F(nullptr);
    EXPECT_EQ(F.Caption(), "Send CAN Frames Info");
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.Byte_Label[0]->Caption(), "Byte 1 of frame CAN is the byte");
                           // Digits typed one by one pass until the value reaches 6000.
                           Click(F.Edit[0]);
                           F.Edit[0]->SelectAll();
                           TypeText("600");
                           EXPECT_EQ(Boxes->Count(), 0);
                           TypeText("0");
                           ASSERT_EQ(Boxes->Count(), 1);
                           EXPECT_EQ(Boxes->Last().Text, "Error Byte 1!! Value have to be between 0 to 5999 or none");
                           PressKey(VK_BACK);
                           EXPECT_EQ(Boxes->Count(), 1);
                           // A letter is no number: "none" is entered by clearing the field.
                           Click(F.Edit[1]);
                           F.Edit[1]->SelectAll();
                           TypeText("n");
                           EXPECT_EQ(Boxes->Count(), 2);
                           F.Edit[1]->SelectAll();
                           PressKey(VK_DELETE);
                           // The second frame sends the same exchange byte 600.
                           Pick_Frame(F, 1);
                           Click(F.Edit[1]);
                           F.Edit[1]->SelectAll();
                           TypeText("600");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Read_File(Path()),
              "<Send_Frames_Info>"
              "<row B1=\"600\" B2=\"65535\" B3=\"65535\" B4=\"65535\" B5=\"65535\" B6=\"65535\" B7=\"65535\" B8=\"65535\"/>"
              "<row B1=\"65535\" B2=\"600\" B3=\"65535\" B4=\"65535\" B5=\"65535\" B6=\"65535\" B7=\"65535\" B8=\"65535\"/>"
              "</Send_Frames_Info><!--SW_VERSION = 1.201-->");
}

TEST_F(CANInfo, TheReceiveFormRefusesAByteTakenTwice)
{
    const struct
    {
        QStringList Map;
        const char *Expected;
    } Cases[] = {
        {{Map_Row({"100", "65535"}), Map_Row({"1", "100"})},
         "Error!! The Byte 100 is used in COB ID $0B in Byte 2 and in COB ID 0x0A in Byte 1"},
        {{Map_Row({"5999", "5999"})}, "Error!! The Byte 5999 is used in COB ID 0x0A in Byte 2 and in COB ID 0x0A in Byte 1"},
        {{Map_Row({"0", "65535"}), Map_Row({"65535", "0"})},
         "Error!! The Byte 0 is used in COB ID $0B in Byte 2 and in COB ID 0x0A in Byte 1"},
        // None never clashes.
        {{Map_Row({"65535", "-1"}), Map_Row({"65535", "65535"})}, ""},
    };
    Frames({Frame("0x0A", "2"), Frame("$0B", "2")});
    TF_Rec_Info F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Expected);
        Write_File(Path(), Map_File(C.Map));
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (*C.Expected)
            EXPECT_EQ(Read_File(Path()), Map_File(C.Map));
    }
}

TEST_F(CANInfo, MapRowsFollowTheFramesByPosition)
{
    // Bytes beyond a frame's size are written as none whatever the file held;
    // a frame without a map row maps nothing.
    Frames({Frame("1", "3"), Frame("2", "2"), Frame("3", "1")});
    Write_File(Path(), Map_File({Map_Row({"1", "2", "3", "4", "5", "6", "7", "8"}), Map_Row({"9", "10"})}));
    TF_Rec_Info F(nullptr);
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()),
              Map_File({Map_Row({"1", "2", "3", "65535", "65535", "65535", "65535", "65535"}),
                        Map_Row({"9", "10", "65535", "65535", "65535", "65535", "65535", "65535"}),
                        Map_Row({"65535", "65535", "65535", "65535", "65535", "65535", "65535", "65535"})}));

    // No frame file: every field out of use, and a map with no rows.
    QFile::remove(Path_Of(TProjectFileRole::CAN_Rec_Frames));
    QFile::remove(Path());
    RunModal(&F, [&] {
        EXPECT_EQ(F.ListBox1->Count(), 0);
        EXPECT_EQ(Fields(F), "-none|-none|-none|-none|-none|-none|-none|-none");
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()), "<Receive_Frames_Info/><!--SW_VERSION = 1.201-->");

    // 500 frames of eight mapped bytes: 500 rows.
    QStringList Many, Map;
    for (int i = 0; i < 500; ++i) {
        Many << Frame(qPrintable(QString::number(i)), "8");
        QStringList B;
        for (int k = 0; k < 8; ++k)
            B << QString::number(i * 8 + k);
        Map << Map_Row(B);
    }
    Frames(Many);
    Write_File(Path(), Map_File(Map));
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()), Map_File(Map));
}

// A map the form cannot hold whole is reported with its file and row and
// replaced only on a deliberate Yes.
TEST_F(CANInfo, MapsTheFormCannotHoldAreReportedAndKept)
{
    Frames({Frame("1", "2"), Frame("2", "1")});
    const struct
    {
        QStringList Map;
        QString Report; // after the path; empty: no report, only the question
        QString Question;
    } Cases[] = {
        {{Map_Row({"7000", "1"})}, "Receive_Frames_Info, row 1: \"B1\" is 7000, not a byte from 0 to 5999 or 65535",
         "The file could be read only in part, so the table does not show all of it. Replace the file with the table?"},
        {{Map_Row({"1", "2"}), Map_Row({"x"})}, "Receive_Frames_Info, row 2: \"B1\" is not a number",
         "The file could be read only in part, so the table does not show all of it. Replace the file with the table?"},
        {{Map_Row({"1"})}, "Receive_Frames_Info, row 1: \"B2\" is missing",
         "The file could be read only in part, so the table does not show all of it. Replace the file with the table?"},
        // A row of no frame that maps a byte: dropped only on Yes.
        {{Map_Row({"1", "2"}), Map_Row({"3"}), Map_Row({"4"})}, "",
         "Some rows of the file are not in the table and would be lost. Replace the file with the table?"},
    };
    TF_Rec_Info F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Question.toStdString());
        const QByteArray Map = Map_File(C.Map);
        Write_File(Path(), Map);
        const int Before = Boxes->Count();
        EXPECT_EQ(Ok_Message(F), C.Question);
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        if (!C.Report.isEmpty())
            EXPECT_EQ(Boxes->Boxes[size_t(Before)].Text, "Error! The file cannot be read: " + Path() + "\n" + C.Report);
        EXPECT_EQ(Read_File(Path()), Map);
    }
    // A frame whose size is no number is reported too.
    Frames({Table_Row(TProjectFileRole::CAN_Rec_Frames, 0, {"1", "2.0A (11 bits)", "many", "0", ""})});
    Write_File(Path(), Map_File({Map_Row({"1", "2"})}));
    RunModal(&F, [&] {
        EXPECT_EQ(Boxes->Last().Text, "Error! The file cannot be read: " + Path_Of(TProjectFileRole::CAN_Rec_Frames) +
                                          "\nReceive_Frames, row 1: \"Dimension\" is not a number of data bytes from 0 to 8");
        Boxes->Answer(mrYes);
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()), Map_File({Map_Row({"65535", "65535", "65535", "65535", "65535", "65535", "65535", "65535"})}));
}
