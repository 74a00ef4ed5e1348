// The DMX channels' default levels: one row per channel of the count in the
// general parameters, every channel saved, the one check, and the image the
// builder makes of a table typed by the user.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "core/shared_state.h"
#include "fieldbus/dmx_def_val_form.h"
#include "grid/columngrid.h"
#include "image_builder/image_builder.h"
#include "platform/rtl/fileutils.h"
#include "support/table_input.h"

#include <QFile>

using namespace lwtest;

namespace {

QString Channel(const char *Value, const char *Mnemonic = "")
{
    return Table_Row(TProjectFileRole::DMX, 0, {Value, Mnemonic});
}

class DMXDefVal : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(18, TProjectFileRole::DMX);
        SW_Code = QStringLiteral("TK52312");
    }
    QByteArray DMX_File(const QStringList &Rows) const { return Table_File({Rows}, "1.004"); }
    static QStringList Channels(int n, const char *Value = "0")
    {
        QStringList L;
        for (int i = 0; i < n; ++i)
            L << Channel(Value);
        return L;
    }
};

} // namespace

TEST_F(DMXDefVal, LevelsTypedByTheUserWriteTheGoldenFileAndBuildTheChannelBytes)
{
    Write_ParGen("<DMX_DMX>1</DMX_DMX><DMX_Num_Channels>24</DMX_Num_Channels>");
    TFDMXDefVal F(nullptr);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.ClientWidth(), 475);
                           EXPECT_EQ(F.Btn_InsRow, nullptr);
                           ZAzoRadoroDero *G = F.ACG_DMX_Def_Val;
                           EXPECT_EQ(G->RowCount(), 25);
                           EXPECT_EQ(G->Cells(0, 0), "Channel");
                           EXPECT_EQ(G->Cells(0, 24), "24");
                           EXPECT_EQ(Row_Text(G, 24), "0|");
                           Type_Cell(G, 1, 1, "255");
                           Type_Cell(G, 2, 1, "Stage left");
                           Type_Cell(G, 1, 2, "7");
                           Type_Cell(G, 1, 8, "128");
                           Type_Cell(G, 2, 8, "Haze");
                           EXPECT_EQ(Row_Text(G, 1) + "/" + Row_Text(G, 2) + "/" + Row_Text(G, 8), "255|Stage left/7|/128|Haze");
                           Click(F.Btn_OK);
                           if (F.ModalResult() == mrNone) // refused: the box says why
                               F.SetModalResult(mrCancel);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Boxes.front().Text : QString());
    Expect_Golden(Path(), "DMX_Default_Values.xml");
    EXPECT_EQ(Read_File(Path()).count("<Row "), 24);

    // The builder takes one byte per channel, in channel order.
    ASSERT_TRUE(ForceDirectories(Dir.path() + "/bin"));
    Build_Project_Dir = Dir.path();
    Build_Files = Project_Files;
    Build_Bin_Config(18);
    Save_Bin_Files(18);
    QFile Bank(Dir.path() + "/bin/bank1.bin");
    ASSERT_TRUE(Bank.open(QIODevice::ReadOnly));
    const QByteArray B = Bank.readAll();
    ASSERT_EQ(B.size(), 70144);
    EXPECT_EQ(B.mid(69632, 24).toHex(), "ff0700000000008000000000000000000000000000000000");
    EXPECT_EQ(B.mid(69632 + 24, 512 - 24), QByteArray(512 - 24, '\0'));
    EXPECT_EQ(uint8_t(B[67584 + 478]) | uint8_t(B[67584 + 479]) << 8, 24); // the OUT channel count
}

TEST_F(DMXDefVal, TheChannelCountSetsTheRows)
{
    QStringList File512 = Channels(512, "9");
    File512[0] = "<Row Mnemonic=\"first\"/>"; // no level: "0"
    const struct
    {
        const char *ParGen; // nullptr: no "ParGen.xml"
        QStringList File;
        int Rows;
        const char *Row_1, *Last;
    } Cases[] = {
        {"<DMX_Num_Channels>24</DMX_Num_Channels>", File512, 24, "0|first", "9|"},
        {"<DMX_Num_Channels>512</DMX_Num_Channels>", Channels(10, "3"), 512, "3|", "0|"},
        {nullptr, {}, 512, "0|", "0|"},
        {"<DMX_Num_Channels>x</DMX_Num_Channels>", {}, 512, "0|", "0|"},
        // Counts the general parameters refuse, from a hand-edited file.
        {"<DMX_Num_Channels>0</DMX_Num_Channels>", {}, 512, "0|", "0|"},
        {"<DMX_Num_Channels>600</DMX_Num_Channels>", {}, 512, "0|", "0|"},
    };
    TFDMXDefVal F(nullptr);
    for (const auto &C : Cases) {
        QFile::remove(Project_Files.File_ParGen);
        if (C.ParGen)
            Write_ParGen(C.ParGen);
        QFile::remove(Path());
        if (!C.File.isEmpty())
            Write_File(Path(), DMX_File(C.File));
        RunModal(&F, [&] {
            ZAzoRadoroDero *G = F.ACG_DMX_Def_Val;
            EXPECT_EQ(G->RowCount(), C.Rows + 1) << C.Rows;
            EXPECT_EQ(Row_Text(G, 1), C.Row_1) << C.Rows;
            EXPECT_EQ(Row_Text(G, C.Rows), C.Last) << C.Rows;
            Click(F.Btn_OK);
        });
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Boxes.front().Text : QString());
        EXPECT_EQ(Read_File(Path()).count("<Row "), C.Rows);
    }
    // An untouched table without a file: every channel "0" with an empty mnemonic.
    EXPECT_EQ(Read_File(Path()), DMX_File(Channels(512)));
}

TEST_F(DMXDefVal, EveryLevelIsCheckedFromTheFirstChannel)
{
    Write_ParGen("<DMX_Num_Channels>24</DMX_Num_Channels>");
    const struct
    {
        int Row;
        const char *Value;
        const char *Expected;
    } Cases[] = {
        {1, "0", ""},
        {24, "255", ""},
        {3, "256", "Error row 3!! Default Value must be between 0 and 255"},
        {1, "-1", "Error row 1!! Default Value must be between 0 and 255"},
        {24, "", "Error row 24!! Default Value must be between 0 and 255"},
        {5, "1x", "Error row 5!! Default Value must be between 0 and 255"},
        {5, " 7", "Error row 5!! Default Value must be between 0 and 255"},
    };
    TFDMXDefVal F(nullptr);
    for (const auto &C : Cases) {
        QStringList Rows = Channels(24);
        Rows[C.Row - 1] = Channel(C.Value, "m");
        if (*C.Expected && C.Row < 24)
            Rows[23] = Channel("999"); // a later error never shows first
        Write_File(Path(), DMX_File(Rows));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << C.Value;
        if (!*C.Expected)
            EXPECT_EQ(Read_File(Path()), DMX_File(Rows)) << C.Value;
    }
}
