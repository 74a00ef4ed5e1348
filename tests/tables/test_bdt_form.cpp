// The broadcast distribution table: its file, its checks, copy and paste of
// rows, Enter to the next cell, column sizing and the header hints.

#include "support/strict_xml.h"
#include "bacnet_access_fixture.h"

#include "support/table_input.h"
#include "tables/bdt_form.h"

using namespace lwtest;
using namespace bacnet_test;

namespace {

const QString BDT_Golden_Path = QStringLiteral(LW_TEST_DATA_DIR "/golden/BACnet_BDT.xml");

QString Peer(const char *Enable, const char *IP, const char *Mask, const char *Port, const char *Mnemonic)
{
    return QStringLiteral("<row Enable=\"%1\" IP_Address=\"%2\" SubNet_Mask=\"%3\" Port=\"%4\" Mnemonic=\"%5\"/>")
        .arg(Enable, IP, Mask, Port, Mnemonic);
}

QByteArray BDT_File(const QStringList &Rows, const char *Version = "1.801")
{
    return ((Rows.isEmpty() ? QStringLiteral("<BACnet_BDT/>") : "<BACnet_BDT>" + Rows.join(QString()) + "</BACnet_BDT>") +
            "<!--SW_VERSION = " + Version + "-->")
        .toUtf8();
}

class BDTAccess : public BACnetAccess
{
protected:
    void SetUp() override
    {
        BACnetAccess::SetUp();
        Project_Files.File_BDT = Dir.path() + "/BACnet_BDT.xml";
    }
    void TearDown() override
    {
        enable_jump_field_tables = false;
        Double_Click_Auto_Size = false;
        Row_Clipboard.clear();
        BACnetAccess::TearDown();
    }
    QString Path() const { return Project_Files.File_BDT; }
};

} // namespace

TEST_F(BDTAccess, FreshTableThenTypedPeersWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    TFBACnet_BDT F(nullptr, 0);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           for (int r = 1; r <= 10; ++r)
                               EXPECT_EQ(Row_Text(F.ACG, r), "Y||||") << r;
                           EXPECT_EQ(F.ACG->RowCount(), 11);
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Read_File(Path()), "<BACnet_BDT/><!--SW_VERSION = 1.801-->");

    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *G = F.ACG;
                           Type_Cell(G, 2, 1, "192.168.1.10");
                           Type_Cell(G, 3, 1, "255.255.255.0");
                           Type_Cell(G, 4, 1, "47808");
                           Type_Cell(G, 5, 1, QStringLiteral("Site A – hall"));
                           // A disabled peer is kept as typed, unchecked.
                           Click_Cell(G, 1, 2);
                           EXPECT_EQ(G->Cells(1, 2), "N");
                           Type_Cell(G, 2, 2, "300.1.1.1");
                           Type_Cell(G, 4, 2, "x");
                           Type_Cell(G, 5, 2, " Old BBMD ");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    const QByteArray Saved = Read_File(Path());
    if (qEnvironmentVariableIntValue("LW_UPDATE_GOLDEN"))
        Write_File(BDT_Golden_Path, Saved);
    EXPECT_EQ(QString::fromUtf8(Saved), QString::fromUtf8(Read_File(BDT_Golden_Path)));
    EXPECT_TRUE(lwtest::Strict_Xml(Saved, Path()));
    EXPECT_TRUE(Saved.startsWith("<BACnet_BDT><row Enable=\"Y\" IP_Address=\"192.168.1.10\" "
                                 "SubNet_Mask=\"255.255.255.0\" Port=\"47808\" Mnemonic=\"Site A"));

    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(BDTAccess, LoadDefaultsVersionsAndRowsBeyondTheTable)
{
    // Every attribute is optional; "Enable" defaults to "Y".
    QStringList Rows{"<row IP_Address=\"10.0.0.1\"/>", "<row Enable=\"N\" Port=\"1\"/>"};
    for (int i = 3; i <= 12; ++i)
        Rows << Peer("Y", qPrintable(QStringLiteral("10.0.0.%1").arg(i)), "255.0.0.0", "47808", "p");
    Write_File(Path(), BDT_File(Rows));
    TFBACnet_BDT F(nullptr, 16);
    RunModal(&F, [&] {
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, "The file holds more rows than the table. Rows left out: 2");
        EXPECT_EQ(Row_Text(F.ACG, 1), "Y|10.0.0.1|||");
        EXPECT_EQ(Row_Text(F.ACG, 2), "N|||1|");
        EXPECT_EQ(F.ACG->Cells(2, 10), "10.0.0.10");
        Click(F.Btn_Cancel);
    });

    const struct
    {
        int Type;
        const char *Version;
    } Versions[] = {{0, "1.801"}, {2, "1.301"}, {7, "1.201"}, {8, "1.002"},
                    {9, "1.304"}, {16, "1.012"}, {2016, "1.012"}, {1001, "1.102"}};
    for (const auto &V : Versions)
        EXPECT_EQ(TFBACnet_BDT::Version_Of(V.Type), V.Version) << V.Type;
}

TEST_F(BDTAccess, ChecksOfEnabledRowsAndRowsBelowAGap)
{
    const struct
    {
        QStringList Rows;
        const char *Expected;
    } Cases[] = {
        {{Peer("Y", "192.168.1", "255.255.255.0", "47808", "a")}, "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{Peer("Y", "1.2.3.4", "255.255.255.0", "47808", "a"), Peer(" y", "1.2.3.256", "255.255.255.0", "1", "b")},
         "Error row 2!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{Peer("Y", "1.2.3.4", "255.255.255", "47808", "a")}, "Error row 1!! SubNet Mask must be a valid Mask (Ex. 255.255.255.0)"},
        // Any four numbers pass as a mask.
        {{Peer("Y", "1.2.3.4", "255.0.255.1", "0", "a")}, ""},
        {{Peer("Y", "1.2.3.4", "255.255.255.0", "65536", "a")}, "Error row 1!! Port must be between 0 and 65535"},
        {{Peer("Y", "1.2.3.4", "255.255.255.0", "", "a")}, "Error row 1!! Port must be between 0 and 65535"},
        // A disabled row is saved as typed, unchecked.
        {{Peer("N", "300.1.1.1", "", "x", "a")}, ""},
        // A row below an empty address would be dropped: refused with its number.
        {{Peer("Y", "", "", "", ""), Peer("Y", "1.2.3.4", "x", "47808", "a")},
         "Error row 2!! Rows below an empty row are not saved: fill in the empty row or clear this one"},
        {{Peer("Y", "1.2.3.4", "255.0.0.0", "1", "a"), Peer("N", "  ", "", "", ""), Peer("N", "", "", "", "c")},
         "Error row 3!! Rows below an empty row are not saved: fill in the empty row or clear this one"},
    };
    TFBACnet_BDT F(nullptr, 0);
    for (const auto &C : Cases) {
        Write_File(Path(), BDT_File(C.Rows));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(C.Rows.join(' '));
        if (!*C.Expected)
            EXPECT_EQ(Read_File(Path()), BDT_File(C.Rows.mid(0, 1))) << qPrintable(C.Rows.join(' '));
    }
}

TEST_F(BDTAccess, CopyAndPasteRows)
{
    Write_File(Path(), BDT_File({Peer("N", "10.0.0.1", "255.0.0.0", "47808", "first"),
                                 Peer("Y", "10.0.0.2", "255.0.0.0", "47809", "second")}));
    TFBACnet_BDT F(nullptr, 0);
    RunModal(&F, [&] {
        // Nothing copied since the form opened.
        Click_Cell(F.ACG, 5, 3);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
        EXPECT_EQ(Boxes->Last().Type, mtError);
        Click_Cell(F.ACG, 5, 1);
        Click(F.Btn_CopyRow);
        // Onto an empty row: no question (its Enable "Y" does not count).
        const int Before = Boxes->Count();
        Click_Cell(F.ACG, 5, 3);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Count(), Before);
        EXPECT_EQ(Row_Text(F.ACG, 3), "N|10.0.0.1|255.0.0.0|47808|first");
        // Onto a row in use: asked first; No leaves it.
        Click_Cell(F.ACG, 5, 2);
        Boxes->Answer(mrNo);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Row Already used. Do you want to overwrite the values?");
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        EXPECT_EQ(Row_Text(F.ACG, 2), "Y|10.0.0.2|255.0.0.0|47809|second");
        Boxes->Answer(mrYes);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Row_Text(F.ACG, 2), "N|10.0.0.1|255.0.0.0|47808|first");
        // A row copied from a table with other columns does not fit.
        Row_Clipboard = QStringList{"a", "b"};
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error in the Copy values!!! Copy a valid row before Paste it");
        Click(F.Btn_Cancel);
    });
    // A new showing forgets the copy.
    RunModal(&F, [&] {
        Click_Cell(F.ACG, 5, 4);
        Click(F.Btn_PasteRow);
        EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
        Click(F.Btn_Cancel);
    });
}

TEST_F(BDTAccess, EnterMovesToTheNextCellOnlyWithTheOption)
{
    TFBACnet_BDT F(nullptr, 0);
    RunModal(&F, [&] {
        ZAzoRadoroDero *G = F.ACG;
        // Off: Enter ends the edit where it is. An address takes 15 characters.
        Click_Cell(G, 2, 1);
        TypeText("192.168.100.1000");
        PressKey(VK_RETURN);
        EXPECT_EQ(G->Cells(2, 1), "192.168.100.100");
        EXPECT_EQ(G->Col(), 2);
        EXPECT_EQ(G->Row(), 1);
        // On: Enter in an open editor stores the text and moves one cell.
        enable_jump_field_tables = true;
        Click_Cell(G, 3, 1);
        TypeText("255.0.0.0");
        PressKey(VK_RETURN);
        EXPECT_EQ(G->Cells(3, 1), "255.0.0.0");
        EXPECT_EQ(G->Col(), 4);
        EXPECT_EQ(G->Row(), 1);
        // After the last column to column 1 of the next row; after the last row to row 1.
        Click_Cell(G, 5, 1);
        PressKey(VK_RETURN);
        EXPECT_EQ(G->Col(), 1);
        EXPECT_EQ(G->Row(), 2);
        Go_To_Cell(G, 5, 10);
        PressKey(VK_RETURN);
        EXPECT_EQ(G->Col(), 1);
        EXPECT_EQ(G->Row(), 1);
        Click(F.Btn_Cancel);
    });
}

TEST_F(BDTAccess, HeaderDoubleClickSizesAColumnOnlyWithTheOption)
{
    Write_File(Path(), BDT_File({Peer("Y", "10.0.0.1", "255.0.0.0", "47808", "x")}));
    TFBACnet_BDT F(nullptr, 0);
    RunModal(&F, [&] {
        ZAzoRadoroDero *G = F.ACG;
        auto Double_Click_Header = [&](int Col) {
            const TRect R = G->CellRect(Col, 0);
            DoubleClick(G, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
            ProcessMessages();
        };
        Double_Click_Header(5);
        EXPECT_EQ(G->ColWidths(5), 350);
        Double_Click_Auto_Size = true;
        Double_Click_Header(5);
        EXPECT_LT(G->ColWidths(5), 350); // "Mnemonic" and "x" need far less
        EXPECT_GT(G->ColWidths(5), 20);
        Click(F.Btn_Cancel);
    });
}

TEST_F(BDTAccess, HeaderHintsCaptionsAndTheLanguage)
{
    TFBACnet_BDT F(nullptr, 0);
    const char *Hints[] = {"Enable/Disable the Row with the Broadcast Distribution Rule",
                           "Insert the IP Address of BBMD ", "Insert the SubNet Mask of BBMD",
                           "Insert the Port of BBMD", "Insert a Description of Broadcast Distribution Rule"};
    QString Hint, Wide;
    for (int c = 1; c <= 5; ++c) {
        F.ACG->GetCellHint(c, 0, Hint, Wide);
        EXPECT_EQ(Hint, Hints[c - 1]) << c;
    }
    F.ACG->GetCellHint(0, 0, Hint, Wide);
    EXPECT_EQ(Hint, "");
    F.ACG->GetCellHint(2, 1, Hint, Wide);
    EXPECT_EQ(Hint, "");
    EXPECT_EQ(F.Caption(), "Broadcast Distribution Table Access");
    EXPECT_EQ(F.Btn_PasteRow->Caption(), "Paste Row");
    EXPECT_EQ(F.Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(F.Btn_PasteRow->Left() - F.Btn_CopyRow->Left(), 118);
    EXPECT_EQ(F.ClientWidth(), 824);
    EXPECT_EQ(F.ACG->Cells(1, 0), "Enable");
    EXPECT_EQ(F.ACG->Columns()->Items(1)->Alignment(), taCenter);

    // Texts follow a language change.
    Language_List[2116] = QStringLiteral("IP-Adresse");
    Language_List[2121] = QStringLiteral("IP-Adresse des BBMD");
    F.Set_Lang();
    EXPECT_EQ(F.ACG->Cells(2, 0), "IP-Adresse");
    F.ACG->GetCellHint(2, 0, Hint, Wide);
    EXPECT_EQ(Hint, "IP-Adresse des BBMD");
}
