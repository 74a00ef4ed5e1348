// The DeviceNet network table: its file, the row checks, deletion and a file
// the table cannot hold.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "fieldbus/dnet_form.h"
#include "grid/columngrid.h"

using namespace lwtest;

namespace {

class DNetNetwork : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(10, TProjectFileRole::DNETM_Net);
    }
    QByteArray Net_File(const QStringList &Rows) const { return Table_File({Rows}, "1.000"); }
};

QString Slave(const char *ID, const char *In, const char *Out, const char *Mnemonic = "s")
{
    return Table_Row(TProjectFileRole::DNETM_Net, 0, {ID, In, Out, Mnemonic});
}

} // namespace

TEST_F(DNetNetwork, TypedSlavesWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    TFDNet F(nullptr);
    EXPECT_EQ(F.LSG->RowCount(), 65);
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), "<DNET_Net/><!--SW_VERSION = 1.000-->");
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.LSG;
                           EXPECT_EQ(G->Cells(0, 64), "64");
                           Type_Cell(G, 1, 1, "63");
                           Type_Cell(G, 2, 1, "65535");
                           Type_Cell(G, 3, 1, "0");
                           Type_Cell(G, 4, 1, "Drive \"A\"");
                           // The same address twice, one typed in hexadecimal.
                           Type_Cell(G, 1, 2, "$3F");
                           Type_Cell(G, 2, 2, "4");
                           Type_Cell(G, 3, 2, "0x10");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    Expect_Golden(Path(), "DNETM_Net.xml");
    const QByteArray Saved = Read_File(Path());
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(DNetNetwork, RowChecks)
{
    const QString Gap = "!! Rows below an empty row are not saved: fill in the empty row or clear this one";
    const struct
    {
        QStringList Rows;
        QString Expected;
    } Cases[] = {
        {{Slave("0", "0", "65535"), Slave("63", "65535", "0"), Slave("63", "1", "1")}, ""},
        {{Slave("1", "1", "1"), Slave("64", "1", "1")}, "Error in row 2!! ID must be 0 or 63"},
        {{Slave("-1", "1", "1")}, "Error in row 1!! ID must be 0 or 63"},
        {{Slave("x", "1", "1")}, "Error in row 1!! ID must be 0 or 63"},
        {{Slave("1", "65536", "1")}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
        {{Slave("1", "", "1")}, "Error in row 1!! Number Byte IN must be 0 or 65535"},
        {{Slave("1", "1", "-1")}, "Error in row 1!! Number Byte OUT must be 0 or 65535"},
        // The row that ends the table is named first when it holds anything.
        {{Slave("1", "1", "1"), Slave("", "1", "1"), Slave("64", "1", "1")},
         "Error in row 2!! The row has no ID: fill it in or clear the row"},
        {{Slave("1", "1", "1"), Slave("", "", "", ""), Slave("64", "1", "1")}, "Error in row 3" + Gap},
    };
    TFDNet F(nullptr);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Rows.join(' ').toStdString());
        Write_File(Path(), Net_File(C.Rows));
        EXPECT_EQ(Ok_Message(F), C.Expected);
        if (C.Expected.isEmpty())
            EXPECT_EQ(Read_File(Path()), Net_File(C.Rows));
    }

    // All 64 rows: the last is checked too.
    QStringList Rows;
    for (int i = 0; i < 64; ++i)
        Rows << Slave("1", "1", "1");
    Rows.last() = Slave("64", "1", "1");
    Write_File(Path(), Net_File(Rows));
    EXPECT_EQ(Ok_Message(F), "Error in row 64!! ID must be 0 or 63");
}

TEST_F(DNetNetwork, DeletionAndAFileTheTableCannotHold)
{
    // A slave without its byte counts cannot be read: reported, and the file kept.
    const QByteArray Bad = Net_File({Slave("1", "2", "3"), Table_Row({{&Schema::DNET_Net::ID, "2"}})});
    Write_File(Path(), Bad);
    TFDNet F(nullptr);
    RunModal(&F, [&] {
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, "Error! The file cannot be read: " + Path() +
                                          "\nDNET_Net, row 2: the attribute \"NB_IN\" is missing");
        Click(F.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text, "Error in row 2!! Number Byte IN must be 0 or 65535");
        // Without the row read in part, OK would shorten the file: it asks, No by default.
        Click_Cell(F.LSG, 1, 2);
        Boxes->Answer(mrYes);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 2");
        EXPECT_EQ(Row_Text(F.LSG, 2), "|||");
        Click(F.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text, "The file could be read only in part, so the table does not show all of it. "
                                      "Replace the file with the table?");
        EXPECT_EQ(Boxes->Last().Answer, mrNo);
        Boxes->Answer(mrYes); // leave without saving
        Click(F.Btn_Cancel);
    });
    EXPECT_EQ(Read_File(Path()), Bad);
}
