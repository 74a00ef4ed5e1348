#include "bacnet_rows.h"

#include "grid/grideditors.h"
#include "platform/ui/edits.h"
#include "platform/ui/labels.h"
#include "tables/eng_unit_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace lwtest;
using namespace bacnet_test;

TEST_F(BACnetAccess, TypedEditsWriteTheGoldenFileAndAReloadSavesItUnchanged)
{
    Write_File(Path(),
               Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp"),
                             Obj("Binary Input", "95", "4", "3", "1", nullptr, " Door open ")},
                            {Obj("Analog Out", "98", "10", "0", "4", "Y", "Set point")}, "1.100"));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
                           EXPECT_EQ(Row_Text(R, 2), "Binary Input|95|4|3|1|N| Door open ");
                           Type_Cell(R, 2, 1, "5");            // Eng. Unit
                           Type_Cell(R, 5, 1, "2");            // Length
                           Type_Cell(R, 7, 1, QStringLiteral("Température")); // Mnemonic
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0);
    const QByteArray Saved = Read_File(Path());
    Expect_Golden(Path(), "SNMP_BACnet_SetAccess.xml");
    // Attribute order, the comment after the root, no declaration.
    EXPECT_TRUE(Saved.startsWith("<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"5\" "
                                 "Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" Mnemonic=\"Temp"));
    EXPECT_TRUE(Saved.endsWith("</BACnet_to_Modbus><!--SW_VERSION = 1.207-->"));

    // Load and save again: the same bytes.
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_EQ(Read_File(Path()), Saved);
}

TEST_F(BACnetAccess, CancelLeavesTheFileAndTheNextShowRereadsIt)
{
    const QByteArray File = Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {});
    Write_File(Path(), File);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           Type_Cell(F.ACG_BACnet_in_Read, 7, 1, "Changed");
                           EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(7, 1), "Changed");
                           Boxes->Answer(mrYes);
                           Click(F.Btn_Cancel);
                       }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, Lang(267));
    EXPECT_EQ(Read_File(Path()), File);
    RunModal(&F, [&] {
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(7, 1), "Temp");
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(0, 2000), "2000");
        Click(F.Btn_Cancel);
    });
}

// A number typed into a Position cell is that number: the typed digits pick
// the item that starts with them, a repeated first digit does not step on.
TEST_F(BACnetAccess, TypedPositionsAreTheNumbersTyped)
{
    Write_File(Path(), Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {}));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
                           for (const char *Typed : {"11", "22", "110", "1100", "12", "1"}) {
                               Type_Cell(R, 3, 1, QString::fromLatin1(Typed));
                               EXPECT_EQ(R->Cells(3, 1), QString::fromLatin1(Typed)) << Typed;
                           }
                           Boxes->Answer(mrYes);
                           Click(F.Btn_Cancel);
                       }),
              mrCancel);
}

// The form opens with the first grid focused: Enter edits the cell and does
// not save. Escape is Cancel; an Escape in an open editor only puts the cell
// back. After a change it closes only when the user confirms.
TEST_F(BACnetAccess, OpensOnTheGridAndEscapeIsCancelWithItsQuestion)
{
    const QByteArray File = Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {});
    Write_File(Path(), File);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    ZAzoRadoroDero *G = F.ACG_BACnet_in_Read;
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_TRUE(G->Focused());
                           // Enter opens the cell's editor; its Escape closes
                           // only the editor, the next one the form.
                           PressKey(VK_RETURN);
                           EXPECT_TRUE(F.Visible()) << "Enter pressed OK";
                           EXPECT_TRUE(G->EditorMode());
                           PressKey(VK_ESCAPE);
                           EXPECT_FALSE(G->EditorMode());
                           EXPECT_TRUE(F.Visible());
                           PressKey(VK_ESCAPE);
                       }),
              mrCancel);
    EXPECT_EQ(Boxes->Count(), 0);

    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ASSERT_TRUE(G->Focused());
                           Click_Cell(G, 7, 1);
                           PressKey(VK_F2);
                           TypeText(QStringLiteral("xyz"));
                           PressKey(VK_ESCAPE);
                           EXPECT_EQ(G->Cells(7, 1), "Temp");
                           EXPECT_TRUE(F.Visible()) << "the editor's Escape closed the form";
                           EXPECT_EQ(Boxes->Count(), 0);
                           Type_Cell(G, 7, 1, "Changed");
                           if (G->EditorMode()) // Enter went on into the next cell
                               PressKey(VK_ESCAPE);
                           PressKey(VK_ESCAPE);
                       }),
              mrCancel);
    // The question comes as the form closes.
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, Lang(267));
    EXPECT_EQ(Read_File(Path()), File);
}

// No to the question keeps the form open with the edit; the next way out
// (Escape) asks again, and Yes leaves the file as it was.
TEST_F(BACnetAccess, NoToTheQuestionKeepsTheFormWithItsEdit)
{
    const QByteArray File = Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {});
    Write_File(Path(), File);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    ZAzoRadoroDero *G = F.ACG_BACnet_in_Read;
    Boxes->Answer(mrNo);
    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F, {[&] {
                                Type_Cell(G, 7, 1, "Changed");
                                if (G->EditorMode())
                                    PressKey(VK_ESCAPE);
                                Click(F.Btn_Cancel);
                            },
                            [&] {
                                ASSERT_EQ(Boxes->Count(), 1);
                                EXPECT_EQ(Boxes->Last().Text, Lang(267));
                                EXPECT_TRUE(F.Visible());
                                EXPECT_EQ(G->Cells(7, 1), "Changed");
                                PressKey(VK_ESCAPE);
                            }}),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Boxes->Last().Text, Lang(267));
    EXPECT_EQ(Read_File(Path()), File);
}

// The panels show the form's colour; the grey of a plain panel shows nowhere
// along the form's edges.
TEST_F(BACnetAccess, TheFormsColourShowsBehindTitleButtonsAndTabs)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        const QImage Shot = Screenshot(&F);
        const QColor Form = ColorToQColor(0x00EDF7F8);
        const int W = F.ClientWidth(), H = F.ClientHeight();
        const TPoint Spots[] = {{W - 4, 4}, {W - 4, 66}, {W - 4, H - 4}, {W / 2, H - 3}, {W - 4, 72}};
        for (const TPoint &P : Spots)
            EXPECT_EQ(QColor(Shot.pixel(P.X, P.Y)), Form) << P.X << "," << P.Y;
        Click(F.Btn_Cancel);
    });
}

TEST_F(BACnetAccess, NoFileGivesEmptyNumberedGridsAndOkWritesEmptyLists)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           EXPECT_EQ(F.ACG_BACnet_in_Write->Cells(0, 1), "1");
                           EXPECT_EQ(F.ACG_BACnet_in_Write->Cells(1, 1), "");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_EQ(Read_File(Path()),
              "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.207-->");
}

TEST_F(BACnetAccess, LayoutTextsAndColumnsOfType19)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        EXPECT_EQ(WindowCaption(&F), "Set BACnet Access");
        EXPECT_EQ(F.ClientWidth(), 804);
        EXPECT_EQ(F.ClientHeight(), 337);
        EXPECT_EQ(F.L_SW_Code->Caption(), "TK52307");
        EXPECT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_in_Read);
        EXPECT_EQ(F.TS_BACnet_in_Write->Caption(), "BACnet in Write");
        ZAzoRadoroDero *G = F.ACG_BACnet_in_Read;
        QStringList Headers;
        for (int c = 0; c < G->ColCount(); ++c)
            Headers << G->Cells(G->RealColIndex(c), 0);
        EXPECT_EQ(Headers.join(u'|'), "N|Data Type|Eng. Unit|Position|Start Bit|Length|Swap|Mnemonic");
        EXPECT_EQ(G->RowCount(), 2001);
        EXPECT_EQ(G->DefaultRowHeight(), 22);
        TStringList *Pos = F.ACG_BACnet_in_Write->Columns()->Items(3)->ComboItems();
        ASSERT_EQ(Pos->Count(), 1440);
        EXPECT_EQ(Pos->Strings(1439), "1439");
        EXPECT_FALSE(F.ACG_BACnet_in_Write->Columns()->Items(5)->ReadOnly);
        EXPECT_EQ(F.Btn_DelRow->Caption(), "Delete Row");
        EXPECT_EQ(F.Btn_InsRow->Left() - F.Btn_DelRow->Left(), 118);
        Click(F.Btn_Cancel);
    });
}

// ---- the checks of OK -------------------------------------------------------------

namespace {

struct Check_Case
{
    QStringList Read, Write;
    const char *Expected; // the error box, or "" when OK saves
};

} // namespace

TEST_F(BACnetAccess, ReadChecksOfType19)
{
    const QString AI_OK = Obj("Analog Input", "62", "0", "0", "4", "N", "a");
    const Check_Case Cases[] = {
        {{Obj("Analog input", "62", "0", "0", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Data Type must be one of the list"},
        {{Obj("Analog Input", "65536", "0", "0", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {{AI_OK, Obj("Analog Input", "x", "0", "0", "4", "N", "a")}, {}, "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {{Obj("Analog Input", "0x10", "0", "0", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {{Obj("Analog Input", "1", "1440", "0", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Position must be between 0 and 1439"},
        {{Obj("Binary Input", "1", "0", "", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
        {{Obj("Binary Value", "1", "0", "8", "1", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
        {{Obj("Binary Input", "1", "1439", "7", "99", "N", "a")}, {}, ""},
        {{Obj("Analog Input", "1", "0", "", "4", "N", "a")}, {}, ""},
        {{Obj("Analog Input", "1", "0", "9", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Bit must be between 0 and 7"},
        {{Obj("Analog Input", "1", "0", "0", "5", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        {{Obj("Positive Integer Value", "1", "0", "0", "0", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Positive Integer Value\" must be between 1 and 4"},
        {{Obj("Large Analog Value", "1", "0", "0", "9", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Large Analog Value\" must be between 1 and 8"},
        {{Obj("Analog Value", "1", "0", "0", "5", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Analog Value\" must be between 1 and 4"},
        {{Obj("Multi State Input", "1", "0", "0", "5", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Multi State Input\" must be between 1 and 4"},
        {{Obj("Multi State Value", "1", "0", "0", "x", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Multi State Value\" must be between 1 and 4"},
        {{Obj("Life Safety Point", "1", "0", "0", "3", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Life Safety Point\" must be 1 or 2"},
        {{Obj("Life Safety Zone", "1", "0", "0", "3", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Life Safety Zone\" must be 1 or 2"},
        {{Obj("Access Door", "1", "0", "0", "2", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
        {{Obj("Accumulator", "1", "0", "0", "5", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Accumulator\" must be between 1 and 4"},
        {{Obj("Bit String Value", "1", "0", "0", "121", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Bit String Value\" must be between 1 and 120"},
        {{Obj("Integer Value", "1", "0", "0", "0", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Integer Value\" must be between 1 and 4"},
        {{Obj("Octet String", "1", "0", "0", "51", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Length with variable \"Octet String\" must be between 1 and 50"},
        // 120 bits take 15 bytes: the last ones fit, one byte further does not.
        {{Obj("Bit String Value", "1", "1425", "0", "120", "N", "a")}, {}, ""},
        {{Obj("Bit String Value", "1", "1426", "0", "120", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {{Obj("Analog Input", "1", "1437", "0", "4", "N", "a")}, {}, "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
    };
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (const Check_Case &C : Cases) {
        Write_File(Path(), Objects_File(C.Read, C.Write));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(C.Read.join(' '));
        if (*C.Expected)
            EXPECT_EQ(Boxes->Last().Type, mtError);
    }
}

TEST_F(BACnetAccess, WriteChecksOfType19)
{
    const Check_Case Cases[] = {
        {{}, {Obj("Analog Input", "1", "0", "0", "4", "N", "a")}, "Error row 1!! [BACnet in Write] Data Type must be one of the list"},
        {{}, {Obj("Analog Out", "-1", "0", "0", "4", "N", "a")}, "Error row 1!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
        {{}, {Obj("Analog Out", "1", "-1", "0", "4", "N", "a")}, "Error row 1!! [BACnet in Write] Position must be between 0 and 1439"},
        {{}, {Obj("Binary Out", "1", "0", "x", "1", "N", "a")}, "Error row 1!! [BACnet in Write] Bit must be between 0 and 7"},
        {{}, {Obj("Analog Out", "1", "0", " 1", "4", "N", "a")}, "Error row 1!! [BACnet in Write] Bit must be between 0 and 7"},
        {{}, {Obj("Analog Out", "1", "0", "0", "6", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Analog Out\" must be between 1 and 4"},
        {{}, {Obj("Analog Value", "1", "0", "0", "0", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Analog Value\" must be between 1 and 4"},
        {{}, {Obj("Positive Integer Value", "1", "0", "0", "5", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Positive Integer Value\" must be between 1 and 4"},
        {{}, {Obj("Large Analog Value", "1", "0", "0", "9", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Large Analog Value\" must be between 1 and 8"},
        {{}, {Obj("Integer Value", "1", "0", "0", "5", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 and 4"},
        {{}, {Obj("Multi State Output", "1", "0", "0", "5", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Multi State Output\" must be between 1 and 4"},
        {{}, {Obj("Multi State Value", "1", "0", "0", "5", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Multi State Value\" must be between 1 and 4"},
        {{}, {Obj("Access Door", "1", "0", "0", "4", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
        {{}, {Obj("Bit String Value", "1", "0", "0", "0", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Bit String Value\" must be between 1 and 120"},
        {{}, {Obj("Octet String", "1", "0", "0", "51", "N", "a")}, "Error row 1!! [BACnet in Write] Length with variable \"Octet String\" must be between 1 and 50"},
        {{}, {Obj("Octet String", "1", "1390", "0", "50", "N", "a")}, ""},
        {{}, {Obj("Octet String", "1", "1391", "0", "50", "N", "a")}, "Error row 1!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
        {{}, {Obj("Binary Value", "1", "1439", "7", "9", "N", "a")}, ""},
    };
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (const Check_Case &C : Cases) {
        Write_File(Path(), Objects_File(C.Read, C.Write));
        EXPECT_EQ(Ok_Message(F), QString::fromUtf8(C.Expected)) << qPrintable(C.Write.join(' '));
    }
}

TEST_F(BACnetAccess, RowsBelowAGapAreRefusedNotDropped)
{
    const QString A = Obj("Analog Input", "62", "0", "0", "4", "N", "a");
    const QString Gap = Obj("", "", "", "", "", "N", "");
    Write_File(Path(), Objects_File({A, Gap, A}, {}));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(Ok_Message(F), "Error row 3!! Rows below an empty row are not saved: fill in the empty row or clear this one");
    // A key of blanks is empty too; a row holding only a Swap "N" below it is no loss.
    Write_File(Path(), Objects_File({A, Obj("  ", "", "", "", "", "N", "")}, {}));
    EXPECT_EQ(Ok_Message(F), "");
    EXPECT_EQ(Read_File(Path()), Objects_File({A}, {}));
}

// BACnet names an object once per device, and the EDE file keys it by name:
// a Mnemonic equal to another's in either list (compared as cut to the
// device's name length) is refused with both rows named.
TEST_F(BACnetAccess, ObjectNamesAreUniqueAfterTheCut)
{
    const auto In = [](const char *M) { return Obj("Analog Input", "62", "0", "0", "4", "N", M); };
    const auto Out = [](const char *M) { return Obj("Analog Out", "62", "4", "0", "4", "N", M); };
    const struct
    {
        const char *Limit; // "BACnet_Desc_Chars_Limit": 1 gives 32 characters, else 16
        QStringList Read, Write;
        const char *Expected;
    } Cases[] = {
        {"0", {In("Flow"), In("Return")}, {Out("Flow")},
         "Error row 1!! Object names must be unique in the device: the Mnemonic, cut to the object name length, "
         "is the same as in BACnet in Read, row 1"},
        {"0", {In("Flow"), In("Return"), In("Flow")}, {},
         "Error row 3!! Object names must be unique in the device: the Mnemonic, cut to the object name length, "
         "is the same as in BACnet in Read, row 1"},
        {"0", {In("Flow"), In("Return")}, {Out("Supply")}, ""},
    };
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Read.join(' ').toStdString());
        Write_ParGen(QStringLiteral("<BACnet_Desc_Chars_Limit>%1</BACnet_Desc_Chars_Limit>").arg(C.Limit));
        const QByteArray File = Objects_File(C.Read, C.Write);
        Write_File(Path(), File);
        const QString Message = Ok_Message(F);
        EXPECT_EQ(Message.isEmpty(), !*C.Expected) << qPrintable(Message);
        if (*C.Expected) {
            EXPECT_TRUE(Message.startsWith(QString::fromUtf8(C.Expected))) << qPrintable(Message);
            EXPECT_EQ(Read_File(Path()), File);
        }
    }
}

// ---- what a load could not do ------------------------------------------------------

TEST_F(BACnetAccess, AnUnreadableParGenKeepsTheObjectTable)
{
    const QByteArray File = Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {});
    Write_File(Path(), File);
    Write_File(Project_Files.File_ParGen, "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_");
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ASSERT_EQ(Boxes->Count(), 1);
                           EXPECT_TRUE(Boxes->Last().Text.startsWith("Error! The file cannot be read: " +
                                                                     Project_Files.File_ParGen + "\n"));
                           EXPECT_TRUE(Boxes->Last().Text.contains("line 1")) << qPrintable(Boxes->Last().Text);
                           EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(7, 1), "Temp");
                           EXPECT_EQ(F.ACG_BACnet_in_Read->RowCount(), 2001);
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Read_File(Path()), File);
}

TEST_F(BACnetAccess, AFileReadInPartIsNotReplacedWithoutAsking)
{
    const QString A = Obj("Analog Input", "62", "0", "0", "4", "N", "a");
    // The third row has no Mnemonic: the rows before it, and its other cells, are read.
    const QByteArray File = Objects_File(
        {A, Obj("Analog Input", "62", "0", "0", "4", "N", "b"),
         "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"8\" Bit=\"0\" Length=\"4\"/>", A}, {});
    Write_File(Path(), File);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        ASSERT_EQ(Boxes->Count(), 1);
        const QString Text = Boxes->Last().Text;
        EXPECT_TRUE(Text.startsWith("Error! The file cannot be read: " + Path() + "\n")) << qPrintable(Text);
        EXPECT_TRUE(Text.contains("BACnet_in_Read, row 3")) << qPrintable(Text);
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(1, 2), "Analog Input");
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(5, 3), "4"); // read up to the missing attribute
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(1, 4), "");
        Boxes->Answer(mrNo);
        Click(F.Btn_OK);
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        EXPECT_EQ(Boxes->Last().Text, Lang(2587));
        EXPECT_EQ(F.ModalResult(), mrNone);
        Click(F.Btn_Cancel);
    });
    EXPECT_EQ(Read_File(Path()), File);

    // A file that is not XML at all: named with its line, and the same question.
    Write_File(Path(), "<BACnet_to_Modbus>\n<BACnet_in_Read>\n<row Data_Type=\"Analog Input\"\n");
    RunModal(&F, [&] {
        EXPECT_TRUE(Boxes->Last().Text.contains("line")) << qPrintable(Boxes->Last().Text);
        Boxes->Answer(mrYes);
        Click(F.Btn_OK);
    });
    EXPECT_EQ(Read_File(Path()),
              "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.207-->");
}

TEST_F(BACnetAccess, ShortDescriptionsHoldAThousandRowsAndAFileWithMoreIsReportedBeforeOk)
{
    Write_ParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    QStringList Read;
    for (int i = 0; i < 1500; ++i)
        Read << Obj("Analog Input", "62", QByteArray::number(i).constData(), "0", "1", "N", ("m" + QByteArray::number(i)).constData());
    const QByteArray File = Objects_File(Read, {});
    Write_File(Path(), File);
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, "The file holds more rows than the table. Rows left out: 500\n"
                                      "First row left out: " + Path() + ", BACnet_in_Read, row 1001");
        EXPECT_EQ(F.ACG_BACnet_in_Read->RowCount(), 1001);
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(3, 1000), "999");
        // Enter on the question keeps the file: No is its default.
        Click(F.Btn_OK);
        EXPECT_EQ(Boxes->Last().Text, Lang(2595));
        EXPECT_EQ(Boxes->Last().Answer, mrNo);
        EXPECT_EQ(F.ModalResult(), mrNone);
        Click(F.Btn_Cancel);
    });
    EXPECT_EQ(Read_File(Path()), File);

    // 600 read and 500 write objects pass each grid but not the limit.
    Read = Read.mid(0, 600);
    QStringList Write;
    for (int i = 0; i < 500; ++i)
        Write << Obj("Analog Out", "62", QByteArray::number(i).constData(), "0", "1", "N", ("w" + QByteArray::number(i)).constData());
    Write_File(Path(), Objects_File(Read, Write));
    EXPECT_EQ(Ok_Message(F), "Error!! Too many Requests. Max requests 1000");

    // Back to 2000 rows: the rows beyond 1000 are empty and numbered again.
    Write_ParGen("<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>");
    EXPECT_EQ(Ok_Message(F), "");
    RunModal(&F, [&] {
        EXPECT_EQ(F.ACG_BACnet_in_Read->RowCount(), 2001);
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(0, 1500), "1500");
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(1, 1500), "");
        Click(F.Btn_Cancel);
    });
}

// Folders and FIFOs under a file's name are unreadable files: reported at
// once, never waited on, and OK does not replace them unless told to.
TEST_F(BACnetAccess, AFolderOrFifoUnderAFilesNameIsReportedNotWaitedOn)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (const bool Fifo : {false, true}) {
        SCOPED_TRACE(Fifo ? "FIFO" : "folder");
        ASSERT_TRUE(Fifo ? mkfifo(qPrintable(Path()), 0600) == 0 : QDir().mkdir(Path()));
        const int Before = Boxes->Count();
        RunModal(&F, [&] {
            ASSERT_EQ(Boxes->Count(), Before + 1);
            const QString Text = Boxes->Last().Text;
            EXPECT_TRUE(Text.startsWith("Error! The file cannot be read: " + Path() + "\n")) << qPrintable(Text);
            EXPECT_TRUE(Text.contains("not a regular file")) << qPrintable(Text);
            Click(F.Btn_OK);
            EXPECT_EQ(Boxes->Last().Text, Lang(2587));
            EXPECT_EQ(Boxes->Last().Answer, mrNo);
            Click(F.Btn_Cancel);
        });
        EXPECT_EQ(QFileInfo(Path()).isDir(), !Fifo);
        ASSERT_TRUE(QFile::remove(Path()) || QDir().rmdir(Path()));
    }

    // A FIFO as "ParGen.xml": the settings are reported, the table loads.
    const QByteArray File = Objects_File({Obj("Analog Input", "62", "0", "0", "4", "N", "Temp")}, {});
    Write_File(Path(), File);
    ASSERT_EQ(mkfifo(qPrintable(Project_Files.File_ParGen), 0600), 0);
    const int Before = Boxes->Count();
    EXPECT_EQ(RunModal(&F,
                       [&] {
                           ASSERT_EQ(Boxes->Count(), Before + 1);
                           EXPECT_TRUE(Boxes->Last().Text.startsWith("Error! The file cannot be read: " +
                                                                     Project_Files.File_ParGen + "\n"));
                           EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(7, 1), "Temp");
                           Click(F.Btn_OK);
                       }),
              mrOk);
    EXPECT_EQ(Read_File(Path()), File);
}

// A cell takes no control character and at most its column's characters (a
// mnemonic no ";" either):
// the editor stops at the limit, and a hand-edited file's text is shown as
// read, named with file, list, row and column, and refused by OK until mended.
TEST_F(BACnetAccess, ControlCharactersAndOverlongTextsAreReportedAndRefusedUntilMended)
{
    const QString A = Obj("Analog Input", "62", "0", "0", "4", "N", "a");
    const QString W = Obj("Analog Out", "62", "0", "0", "4", "N", "w");
    const QString Long(256, u'x');
    const struct
    {
        QString Markup, Cell, Report, Refusal;
    } Cases[] = {
        {"a&#x1;b", QStringLiteral("a\x01" "b"), ": a control character",
         "!! A control character is not allowed in column Mnemonic"},
        {"&#x7F;", QString(QChar(0x7F)), ": a control character",
         "!! A control character is not allowed in column Mnemonic"},
        {"&#x85;", QString(QChar(0x85)), ": a control character",
         "!! A control character is not allowed in column Mnemonic"},
        {Long, Long, ": more characters than the maximum of 255",
         "!! Too many characters in column Mnemonic, the maximum is 255"},
        // The device stores Windows-1252: anything else would reach the image
        // and the objects map differently.
        {"&#x394;p", QStringLiteral("\u0394p"), ": a character outside Windows-1252",
         "!! The device cannot store a character (it takes Windows-1252 only) in column Mnemonic"},
        {"&#x1F600;", QString::fromUtf8("\xF0\x9F\x98\x80"), ": a character outside Windows-1252",
         "!! The device cannot store a character (it takes Windows-1252 only) in column Mnemonic"},
        // The mnemonic is a field of the ";"-separated exports.
        {"a;b", "a;b", ": a \";\" or a double quote, which would shift the columns of the exported files",
         "!! A \";\" or a double quote is not allowed in column Mnemonic"},
        // A quote-aware reader of the exports would merge fields.
        {"&quot;Hot&quot; water", "\"Hot\" water",
         ": a \";\" or a double quote, which would shift the columns of the exported files",
         "!! A \";\" or a double quote is not allowed in column Mnemonic"},
    };
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Markup.left(10).toStdString());
        Write_File(Path(), Objects_File({A}, {W, Obj("Analog Out", "62", "4", "0", "4", "N",
                                                     qPrintable(C.Markup))}));
        const int Before = Boxes->Count();
        EXPECT_EQ(RunModal(&F,
                           [&] {
                               ASSERT_EQ(Boxes->Count(), Before + 1);
                               EXPECT_EQ(Boxes->Last().Text,
                                         Lang(2573) + Path() + "\nBACnet_in_Write, row 2, Mnemonic" + C.Report);
                               EXPECT_EQ(F.ACG_BACnet_in_Write->Cells(7, 2), C.Cell);
                               Click(F.Btn_OK);
                               EXPECT_EQ(Boxes->Last().Text, "Error row 2" + C.Refusal);
                               EXPECT_EQ(F.ModalResult(), mrNone);
                               Type_Cell(F.ACG_BACnet_in_Write, 7, 2, "b");
                               Click(F.Btn_OK);
                           }),
                  mrOk);
        EXPECT_EQ(Read_File(Path()),
                  Objects_File({A}, {W, Obj("Analog Out", "62", "4", "0", "4", "N", "b")}));
    }

    // Windows-1252 beyond Latin-1 passes.
    Write_File(Path(), Objects_File({A}, {W, Obj("Analog Out", "62", "4", "0", "4", "N", "&#x20AC;&#x2030;&#xE4;")}));
    EXPECT_EQ(Ok_Message(F), "");

    // Typing stops at the limit.
    RunModal(&F, [&] {
        const TRect Tab = F.PageControl1->PageTabRect(F.TS_BACnet_in_Read->PageIndex());
        Click(F.PageControl1, (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
        ASSERT_EQ(F.PageControl1->ActivePage(), F.TS_BACnet_in_Read);
        Type_Cell(F.ACG_BACnet_in_Read, 7, 1, QString(260, u'm'));
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(7, 1), QString(255, u'm'));
        Boxes->Answer(mrYes); // leave without saving
        Click(F.Btn_Cancel);
    });
}

// ---- texts from the file stay plain --------------------------------------------------

// Markup and addresses in a project file are plain texts in the grid: a click
// on them creates no form control, changes nothing and opens nothing.
TEST_F(BACnetAccess, MarkupAndLinksInTheFileAreInertTexts)
{
    const char *Mnemonics[] = {
        "&lt;CONTROL TYPE=&quot;CHECK&quot; ID=&quot;c&quot; VALUE=&quot;FALSE&quot; WIDTH=&quot;16&quot;&gt;",
        "&lt;CONTROL TYPE=&quot;EDIT&quot; ID=&quot;e&quot; VALUE=&quot;v&quot; WIDTH=&quot;60&quot;&gt;",
        "&lt;A href=&quot;http://example.com/a&quot;&gt;go&lt;/A&gt;", "http://example.com/b"};
    QStringList Rows;
    for (const char *M : Mnemonics)
        Rows << Obj("Analog Input", "62", "0", "0", "4", "N", M);
    Write_File(Path(), Objects_File(Rows, {}));
    std::vector<QString> Opened;
    const auto Desktop = TLoomStringGrid::CellLinkOpener;
    TLoomStringGrid::CellLinkOpener = [&](const QString &A) {
        Opened.push_back(A);
        return true;
    };
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
        EXPECT_FALSE(R->EnableHTML);
        EXPECT_FALSE(R->URLShow);
        QStringList Before;
        for (int Row = 1; Row <= 4; ++Row)
            Before << R->Cells(7, Row);
        ASSERT_TRUE(Before[0].startsWith(QStringLiteral("<CONTROL TYPE=\"CHECK\"")));
        for (int Row = 1; Row <= 4; ++Row) {
            const TRect C = R->CellRect(R->MapRealColToDisplay(7), Row);
            lwtest::Click(R, C.Left + 6, C.Top + 8);
        }
        for (int Row = 1; Row <= 4; ++Row)
            EXPECT_EQ(R->Cells(7, Row), Before[Row - 1]);
        for (int i = 0; i < R->ControlCount(); ++i) {
            EXPECT_EQ(dynamic_cast<TControlEdit *>(R->Controls(i)), nullptr);
            EXPECT_EQ(dynamic_cast<TControlCombo *>(R->Controls(i)), nullptr);
        }
        Click(F.Btn_Cancel);
    });
    TLoomStringGrid::CellLinkOpener = Desktop;
    EXPECT_TRUE(Opened.empty());
}

// ---- row buttons ----------------------------------------------------------------------

TEST_F(BACnetAccess, RowButtonsWorkOnTheActivePageAndTheDeleteAsksFirst)
{
    Write_File(Path(), Objects_File({Obj("Analog Input", "1", "0", "0", "4", "N", "r1"),
                                             Obj("Analog Input", "2", "4", "0", "4", "Y", "r2")},
                                            {Obj("Analog Out", "3", "0", "0", "4", "N", "w1")}));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
        Click_Cell(R, 7, 2);
        Click(F.Btn_InsRow);
        EXPECT_EQ(Row_Text(R, 2), "||||||");
        EXPECT_EQ(Row_Text(R, 3), "Analog Input|2|4|0|4|Y|r2");
        EXPECT_EQ(R->Cells(0, 3), "3");
        Boxes->Answer(mrNo);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 2");
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        EXPECT_EQ(Row_Text(R, 3), "Analog Input|2|4|0|4|Y|r2");
        Boxes->Answer(mrYes);
        Click(F.Btn_DelRow);
        EXPECT_EQ(Row_Text(R, 2), "Analog Input|2|4|0|4|Y|r2");
        EXPECT_EQ(Row_Text(F.ACG_BACnet_in_Write, 1), "Analog Out|3|0|0|4|N|w1");
        Click(F.Btn_Cancel);
    });
}

TEST_F(BACnetAccess, InsertIntoAFullTableIsRefused)
{
    Write_ParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    QStringList Read;
    for (int i = 0; i < 1000; ++i)
        Read << Obj("Analog Input", "62", QByteArray::number(i).constData(), "0", "1", "N", ("m" + QByteArray::number(i)).constData());
    Write_File(Path(), Objects_File(Read, {}));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        Click_Cell(F.ACG_BACnet_in_Read, 7, 1);
        Click(F.Btn_InsRow);
        EXPECT_EQ(Boxes->Last().Text, "Error! The table is full: delete the last row before inserting one");
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(3, 1), "0");
        EXPECT_EQ(F.ACG_BACnet_in_Read->Cells(3, 1000), "999");
        Click(F.Btn_Cancel);
    });
}

TEST_F(BACnetAccess, DoubleClickOnEngUnitOpensThePickerWithTheCodesName)
{
    Write_File(Path(), Objects_File({Obj("Analog Input", "95", "0", "0", "4", "N", "a")}, {}));
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    std::unique_ptr<TFBACnet_Eng_Unit> Picker(new TFBACnet_Eng_Unit(nullptr));
    FBACnet_Eng_Unit = Picker.get();
    RunModal(&F, [&] {
        ZAzoRadoroDero *R = F.ACG_BACnet_in_Read;
        Click_Cell(R, 2, 1);
        PressKey(VK_F2);
        ASSERT_TRUE(R->NormalEdit() && R->NormalEdit()->Visible());
        // Cancel in the picker leaves the cell.
        Application->QueueCall([&] {
            EXPECT_TRUE(Picker->Modal());
            EXPECT_EQ(Picker->Label5->Caption(), "-> no-units");
            Click(Picker->Btn_Cancel);
        });
        DoubleClick(R->NormalEdit());
        ProcessMessages();
        EXPECT_EQ(R->Cells(2, 1), "95");
        // OK takes the code the picker shows.
        PressKey(VK_ESCAPE);
        Click_Cell(R, 2, 1);
        PressKey(VK_F2);
        Application->QueueCall([&] {
            Picker->E_Selected_EU->SetText("62");
            Click(Picker->Btn_OK);
        });
        DoubleClick(R->NormalEdit());
        ProcessMessages();
        EXPECT_EQ(R->Cells(2, 1), "62");
        // The editor the double click came from shows the picked code, so
        // that closing it keeps it.
        PressKey(VK_RETURN);
        EXPECT_EQ(R->Cells(2, 1), "62");
        Click(F.Btn_Cancel);
    });
}

// The two pages' tabs as the form shows them: the active tab stands two
// pixels above the other, and a click on the other tab at its place on the
// screen swaps the two.
TEST_F(BACnetAccess, TheActiveTabStandsAboveTheOther)
{
    TFBACnetSetAccess_ModSlave F(nullptr, 19);
    RunModal(&F, [&] {
        TLoomPageControl *P = F.PageControl1;
        // The first row, from the top of the strip down, that is not the
        // form's colour in the middle of a page's tab.
        auto Top_Edge = [&](TLoomTabSheet *Sheet) {
            const QImage Shot = Screenshot(&F);
            const TRect R = P->PageTabRect(Sheet->PageIndex());
            const int X = P->Left() + (R.Left + R.Right) / 2;
            for (int Y = P->Top(); Y < P->Top() + R.Bottom; ++Y)
                if (QColor(Shot.pixel(X, Y)) != ColorToQColor(0x00EDF7F8))
                    return Y - P->Top();
            return -1;
        };
        ASSERT_EQ(P->ActivePage(), F.TS_BACnet_in_Read);
        const int Read_Active = Top_Edge(F.TS_BACnet_in_Read), Write_Back = Top_Edge(F.TS_BACnet_in_Write);
        EXPECT_GE(Read_Active, 0);
        EXPECT_EQ(Write_Back, Read_Active + 2);
        const TRect Write = P->PageTabRect(F.TS_BACnet_in_Write->PageIndex());
        ClickOnScreen(P, (Write.Left + Write.Right) / 2, (Write.Top + Write.Bottom) / 2);
        ASSERT_EQ(P->ActivePage(), F.TS_BACnet_in_Write);
        EXPECT_EQ(Top_Edge(F.TS_BACnet_in_Write), Read_Active);
        EXPECT_EQ(Top_Edge(F.TS_BACnet_in_Read), Write_Back);
        Click(F.Btn_Cancel);
    });
}
