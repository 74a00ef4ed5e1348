// The SNMP manager request form as a user meets it: its layout and texts,
// rules typed into the grid and written by OK, a refused rule with its
// message, a file loaded and saved again, and the row buttons.

#include "support/table_form.h"
#include "support/table_input.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "fieldbus/snmp_manager_form.h"
#include "grid/columngrid.h"
#include "platform/rtl/strings.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"

#include <QFile>


using namespace lwtest;

namespace {

class SNMPManagerForm : public TableFormTest
{
protected:
    void SetUp() override
    {
        TableFormTest::SetUp();
        Use_Model(19, TProjectFileRole::SNMP_Manager);
        Row_Clipboard.clear();
        F = new TFSNMPManagerAccess(nullptr);
        G = F->ACG_SNMP;
    }
    void TearDown() override
    {
        delete F;
        ProcessMessages();
        TableFormTest::TearDown();
    }

    void Type_Cell(int C, int R, const QString &Text) { Enter_Cell(G, C, R, Text); }
    void Type_Row(int R, const TRowCells &Cells) { Enter_Row(G, R, Cells); }

    TFSNMPManagerAccess *F = nullptr;
    ZAzoRadoroDero *G = nullptr;
};

const char *const Two_Rules =
    "<SNMP_Agent_Access>"
    "<row Enable=\"Y\" IP_Address=\"192.168.0.10\" Version=\"2\" Community_String=\"Tulpen\" "
    "OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" Time=\"\" "
    "Position=\"10\" Number_Bytes=\"4\" ConvertFrom=\"None\" Cancel=\"\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" "
    "Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"Uptime\"/>"
    "<row Enable=\"Y\" IP_Address=\"10.0.0.7\" Version=\"3\" Community_String=\"\" OID=\"1.3.6.1.4.1.9.2\" "
    "Type=\"String\" Mode=\"Set\" On_Change=\"\" On_Command=\"\" On_Timer=\"Y\" Time=\"5000\" Position=\"20\" "
    "Number_Bytes=\"16\" ConvertFrom=\"Float * 10\" Cancel=\"Y\" User=\"operator\" Auth_Pass=\"authsecret\" "
    "Priv_Pass=\"privsecret\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\"\"/>"
    "</SNMP_Agent_Access><!--SW_VERSION = 1.207-->";

} // namespace

TEST_F(SNMPManagerForm, LayoutColumnsAndTexts)
{
    EXPECT_EQ(F->ClientWidth(), 1230);
    EXPECT_EQ(F->ClientHeight(), 337);
    EXPECT_EQ(F->Color(), TColor(0x00EDF7F8));
    EXPECT_EQ(F->Caption(), "Set SNMP Manager Access");
    EXPECT_EQ(F->L_SW_Code->Caption(), "TK52307");
    EXPECT_EQ(F->L_SW_Desc->Caption(), "Set SNMP Manager Access");
    EXPECT_EQ(F->P_Title->Height(), 69);
    EXPECT_EQ(F->P_Button->Height(), 40);
    RunModal(F, [&] {
        EXPECT_EQ(G->Top(), 69);
        EXPECT_EQ(G->Height(), 337 - 69 - 40);
        EXPECT_EQ(G->Width(), 1230);
        EXPECT_EQ(F->P_Button->Top(), 337 - 40);
        Click(F->Btn_Cancel);
    });

    struct Btn
    {
        TLbButton *B;
        int Left;
        const char *Caption, *Hint;
    } Buttons[] = {
        {F->Btn_OK, 18, "OK", "Confirm and Save the current configuration of SNMP Manager Request"},
        {F->Btn_Cancel, 134, "Cancel", "Exit and Discard the current configuration"},
        {F->Btn_DelRow, 252, "Delete Row", "Cancel the selected row"},
        {F->Btn_InsRow, 370, "Insert Row", "Insert a new row"},
        {F->Btn_CopyRow, 488, "Copy Row", "Copy all the fields of the selected row"},
        {F->Btn_PasteRow, 606, "Paste Row", "Paste the fields in the selected row"},
    };
    for (const Btn &B : Buttons) {
        EXPECT_EQ(B.B->Parent(), F->P_Button);
        EXPECT_EQ(B.B->Left(), B.Left) << B.Caption;
        EXPECT_EQ(B.B->Width(), 110);
        EXPECT_EQ(B.B->Height(), 28);
        EXPECT_EQ(B.B->Caption(), B.Caption);
        EXPECT_EQ(B.B->Hint(), B.Hint);
    }
    EXPECT_EQ(F->Btn_Cancel->ModalResult(), mrCancel);

    EXPECT_EQ(G->ColCount(), 23);
    EXPECT_EQ(G->RowCount(), 497);
    EXPECT_EQ(G->FixedCols(), 1);
    EXPECT_EQ(G->FixedRows(), 1);
    EXPECT_EQ(G->RowHeights(0), 22);
    EXPECT_TRUE(G->Options() & goEditing);
    EXPECT_TRUE(G->Options() & goColSizing);
    struct Column
    {
        int Col;
        const char *Header;
        TEditorType Editor;
        int Width;
        TColor Tint;
        QStringList Items;
    } Columns[] = {
        {0, "N", edNormal, 40, clWindow, {}},
        {1, "Enable", edDataCheckBox, 50, 0x00B0D8FF, {}},
        {2, "IP Address", edNormal, 90, 0x00FEFAE0, {}},
        {3, "Version", edComboList, 60, 0x00FEFAE0, {"1", "2", "3"}},
        {4, "Community Name", edComboEdit, 106, 0x00FEFAE0, {"Tulpen", "Vendrak"}},
        {6, "Type", edComboList, 65, 0x00A8FFFF, {"String", "Int"}},
        {7, "Mode", edComboList, 65, 0x00A8FFFF, {"Get", "Set", "Trap"}},
        {10, "OnTimer", edDataCheckBox, 65, 0x00A8FFA8, {}},
        {13, "Num Bytes", edNormal, 75, 0x00F4D6FC, {}},
        {14, "Convertion", edComboList, 95, 0x00B0D8FF,
         {"None", "Float", "Float * 10", "Float * 100", "Float * 1000", "Float / 10", "Float / 100", "Float / 1000"}},
        {15, "Cancel", edDataCheckBox, 50, 0x00FFD5D5, {}},
        {19, "Security Level", edComboList, 100, 0x00FFDE91, {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}},
        {21, "Priv Mode", edComboList, 75, 0x00FFDE91, {"DES", "AES"}},
        {22, "Mnemonic", edNormal, 80, clWindow, {}},
    };
    for (const Column &C : Columns) {
        TGridColumnItem *Item = G->Columns()->Items(C.Col);
        EXPECT_EQ(G->Cells(C.Col, 0), C.Header) << C.Col;
        EXPECT_EQ(Item->Editor(), C.Editor) << C.Col;
        EXPECT_EQ(G->ColWidths(C.Col), C.Width) << C.Col;
        EXPECT_EQ(Item->Color(), C.Tint) << C.Col;
        QStringList Items;
        for (int i = 0; i < Item->ComboItems()->Count(); ++i)
            Items << Item->ComboItems()->Get(i);
        EXPECT_EQ(Items, C.Items) << C.Col;
        EXPECT_FALSE(Item->ReadOnly) << C.Col;
    }

    // The header hints, and no hint of the form's own for the other cells.
    QString H, W;
    G->GetCellHint(20, 0, H, W);
    EXPECT_EQ(H, "Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" or \"Auth Priv\"");
    H = "own";
    G->GetCellHint(20, 3, H, W);
    EXPECT_EQ(H, "own");
    G->GetCellHint(1, 0, H, W);
    EXPECT_EQ(H, "Enable or Disable the Rule for the SNMP Manager");
    EXPECT_EQ(F->Hint_SNMP->Count(), 22);

    // A language change re-labels the form.
    Language_List[1105] = "Indirizzo IP";
    Language_List[1097] = "Conferma";
    Language_List[1119] = "Indirizzo del dispositivo";
    F->Set_Lang();
    EXPECT_EQ(G->Cells(2, 0), "Indirizzo IP");
    EXPECT_EQ(F->Btn_OK->Caption(), "Conferma");
    G->GetCellHint(2, 0, H, W);
    EXPECT_EQ(H, "Indirizzo del dispositivo");
    EXPECT_EQ(F->Hint_SNMP->Count(), 22);
}

TEST_F(SNMPManagerForm, RulesTypedIntoTheGridAreWrittenByOk)
{
    EXPECT_EQ(RunModal(F, [&] {
                  // Without a file: 496 numbered rules, enabled, the rest empty.
                  EXPECT_EQ(G->Cells(0, 1), "1");
                  EXPECT_EQ(G->Cells(0, 496), "496");
                  EXPECT_EQ(G->Cells(1, 496), "Y");
                  EXPECT_EQ(G->Cells(14, 1), "");
                  EXPECT_EQ(G->Columns()->Items(12)->ComboItems()->Count(), 1440);
                  EXPECT_EQ(G->Columns()->Items(12)->ComboItems()->Get(1439), "1439");
                  ASSERT_TRUE(G->Focused());
                  EXPECT_EQ(G->Col(), 1);
                  EXPECT_EQ(G->Row(), 1);

                  Type_Row(1, {{2, "192.168.0.10"}, {3, "2"}, {4, "Tulpen"}, {5, "1.3.6.1.2.1.1.3.0"}, {6, "Int"},
                               {7, "Get"}, {12, "10"}, {13, "4"}, {14, "None"}, {22, "Uptime"}});
                  Type_Row(2, {{2, "10.0.0.7"}, {3, "3"}, {5, "1.3.6.1.4.1.9.2"}, {6, "String"}, {7, "Set"},
                               {10, "Y"}, {11, "5000"}, {12, "20"}, {13, "16"}, {14, "Float * 10"}, {15, "Y"},
                               {16, "operator"},
                               {17, "authsecret"}, {18, "privsecret"}, {19, "Auth Priv"}, {20, "SHA"},
                               {21, "AES"}});
                  Click(F->Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_EQ(Read_File(Project_Files.File_SNMP_Manager), QByteArray(Two_Rules));
    // Pass phrases: the file is its owner's alone.
    EXPECT_EQ(QFile::permissions(Project_Files.File_SNMP_Manager) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                                      QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(Project_Files.File_SNMP_Manager) & QFileDevice::ReadOwner);
}

TEST_F(SNMPManagerForm, ARefusedRuleShowsItsMessageAndWritesNothing)
{
    struct Case
    {
        TRowCells Cells;
        const char *Message;
    } Cases[] = {
        {{{2, "192.168.0.300"}}, "Error row 2!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {{{13, "1025"}}, "Error row 2!! Number bytes must be between 0 and 1024"},
        {{{3, "3"}}, "Error row 1!! Security Level must be selected"},
    };
    Write_File(Project_Files.File_SNMP_Manager, Two_Rules);
    for (const Case &K : Cases) {
        Boxes->Boxes.clear();
        const int Row = K.Cells.front().first == 3 ? 1 : 2; // rule 1 becomes version 3 without a level
        EXPECT_EQ(RunModal(F, [&] {
                      Type_Row(Row, K.Cells);
                      Click(F->Btn_OK);
                      EXPECT_TRUE(F->Visible());
                      EXPECT_EQ(G->Row(), Row) << "the selection stays";
                      Click(F->Btn_Cancel);
                  }),
                  mrCancel)
            << K.Message;
        // The refusal, then Cancel's question about the typed rule.
        ASSERT_EQ(Boxes->Count(), 2) << K.Message;
        EXPECT_EQ(Boxes->Boxes[0].Text, K.Message);
        EXPECT_EQ(Boxes->Boxes[0].Type, mtError);
        EXPECT_EQ(Boxes->Boxes[0].Buttons, mbOKOnly);
        EXPECT_EQ(Boxes->Last().Text, Lang(267));
        EXPECT_EQ(Read_File(Project_Files.File_SNMP_Manager), QByteArray(Two_Rules)) << K.Message;
    }
}

TEST_F(SNMPManagerForm, ALoadedFileIsSavedAgainByteForByte)
{
    // Every column different from its default, a disabled rule that would
    // not pass, and a rule without the attributes that have defaults.
    const QByteArray File =
        "<SNMP_Agent_Access>"
        "<row Enable=\"Y\" IP_Address=\"192.168.1.2\" Version=\"1\" Community_String=\" Vendrak \" OID=\"1.3.6\" "
        "Type=\"Int\" Mode=\"Trap\" On_Change=\"Y\" On_Command=\"Y\" On_Timer=\"Y\" Time=\"100000000\" "
        "Position=\"1439\" Number_Bytes=\"0\" ConvertFrom=\"Float / 1000\" Cancel=\"Y\" User=\"u\" Auth_Pass=\"a\" "
        "Priv_Pass=\"p\" Security_Level=\"NoAuth NoPriv\" Auth_Mode=\"MD5\" Priv_Mode=\"DES\" "
        "Mnemonic=\"&lt;x&gt; &amp; &quot;y&quot;\"/>"
        "<row Enable=\"N\" IP_Address=\"bad\" Version=\"\" Community_String=\"\" OID=\"..\" Type=\"\" Mode=\"\" "
        "On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"\" Number_Bytes=\"\" ConvertFrom=\"\" "
        "Cancel=\"N\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" "
        "Mnemonic=\"\"/>"
        "</SNMP_Agent_Access><!--SW_VERSION = 1.207-->";
    Write_File(Project_Files.File_SNMP_Manager, File);
    EXPECT_EQ(RunModal(F, [&] { Click(F->Btn_OK); }), mrOk);
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    EXPECT_EQ(Read_File(Project_Files.File_SNMP_Manager), File);

    // Attributes left out take their defaults on screen.
    Write_File(Project_Files.File_SNMP_Manager,
          "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\" OID=\"1\" Number_Bytes=\"2\"/></SNMP_Agent_Access>");
    EXPECT_EQ(RunModal(F, [&] {
                  EXPECT_EQ(G->Cells(1, 1), "Y");
                  EXPECT_EQ(G->Cells(10, 1), "N");
                  EXPECT_EQ(G->Cells(14, 1), "None");
                  EXPECT_EQ(G->Cells(3, 1), "");
                  EXPECT_EQ(G->Cells(4, 1), "tulpen") << "the community the image builder takes";
                  EXPECT_EQ(G->Cells(2, 2), "") << "the rows of an earlier showing are gone";
                  // An enabled rule must pick its Version: OK names the row.
                  Click(F->Btn_OK);
                  EXPECT_EQ(Boxes->Last().Text, "Error row 1!! Pick one of the list in column Version");
                  EXPECT_EQ(F->ModalResult(), mrNone);
                  Boxes->Answer(mrYes);
                  Click(F->Btn_Cancel);
              }),
              mrCancel);
}

TEST_F(SNMPManagerForm, CancelAndAnUnreadableFile)
{
    Write_File(Project_Files.File_SNMP_Manager, Two_Rules);
    EXPECT_EQ(RunModal(F, [&] {
                  Type_Cell(22, 1, "changed");
                  Boxes->Answer(mrYes);
                  Click(F->Btn_Cancel);
              }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, Lang(267)) << "Cancel asks before it drops the change";
    EXPECT_EQ(Read_File(Project_Files.File_SNMP_Manager), QByteArray(Two_Rules));
    Boxes->Boxes.clear();

    // A broken file: said when the form shows, the table reset, and OK asks
    // before it replaces the file.
    const QByteArray Broken = "<SNMP_Agent_Access><row IP_Address=\"1.2.3.4\"";
    Write_File(Project_Files.File_SNMP_Manager, Broken);
    Boxes->Answer(mrOk);
    Boxes->Answer(mrNo);
    EXPECT_EQ(RunModal(F, [&] {
                  EXPECT_EQ(G->Cells(2, 1), "");
                  EXPECT_EQ(G->Cells(22, 1), "") << "what the earlier showing left is gone";
                  Click(F->Btn_OK);
                  EXPECT_TRUE(F->Visible());
                  Click(F->Btn_Cancel);
              }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_TRUE(Boxes->Boxes[0].Text.startsWith("Error! The file cannot be read: " + Project_Files.File_SNMP_Manager));
    EXPECT_EQ(Boxes->Boxes[0].Type, mtError);
    EXPECT_EQ(Boxes->Boxes[1].Text, Lang(2587));
    EXPECT_EQ(Boxes->Boxes[1].Buttons, mbYesNo);
    EXPECT_EQ(Read_File(Project_Files.File_SNMP_Manager), Broken);
}

TEST_F(SNMPManagerForm, RowButtons)
{
    Write_File(Project_Files.File_SNMP_Manager, Two_Rules);
    auto Click_Cell = [this](int C, int R) {
        const TRect Rc = G->CellRect(C, R);
        Click(G, (Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2);
        EXPECT_EQ(G->Row(), R);
    };
    auto Row_Text = [this](int R) {
        QStringList L;
        for (int C = 0; C < SNMP_Manager_Cols; ++C)
            L << G->Cells(C, R);
        return L.join('|').toStdString();
    };
    EXPECT_EQ(RunModal(F, [&] {
                  const std::string Rule1 = Row_Text(1), Rule2 = Row_Text(2);
                  // A paste needs a copy made in this showing.
                  Row_Clipboard = QStringList(22, "x");
                  Click_Cell(2, 3);
                  Click(F->Btn_PasteRow);
                  ASSERT_EQ(Boxes->Count(), 1);
                  EXPECT_EQ(Boxes->Last().Text, "Error!!! Copy a valid row before Paste it");
                  EXPECT_EQ(Boxes->Last().Type, mtError);
                  EXPECT_EQ(G->Cells(2, 3), "");

                  // Copy rule 1 into the empty row 3: no question (its Enable
                  // tick does not count as used).
                  Click_Cell(2, 1);
                  Click(F->Btn_CopyRow);
                  EXPECT_EQ(Row_Clipboard.size(), 22);
                  Click_Cell(2, 3);
                  Click(F->Btn_PasteRow);
                  EXPECT_EQ(Boxes->Count(), 1);
                  EXPECT_EQ(Row_Text(3).substr(1), Rule1.substr(1)) << "all but the row number";
                  // Over a used row it asks, and No keeps the row.
                  Boxes->Answer(mrNo);
                  Click_Cell(2, 2);
                  Click(F->Btn_PasteRow);
                  ASSERT_EQ(Boxes->Count(), 2);
                  EXPECT_EQ(Boxes->Last().Text, "Row Already used. Do you want to overwrite the values?");
                  EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
                  EXPECT_EQ(Row_Text(2), Rule2);

                  // Insert: an empty row, Enable included; the rows move down
                  // and keep their numbers.
                  Click_Cell(2, 1);
                  Click(F->Btn_InsRow);
                  EXPECT_EQ(Row_Text(1), "1||||||||||||||||||||||");
                  EXPECT_EQ(Row_Text(2).substr(1), Rule1.substr(1));
                  EXPECT_EQ(G->Cells(0, 2), "2");
                  // Delete asks with the row number; No keeps, Yes deletes.
                  Boxes->Answer(mrNo);
                  Boxes->Answer(mrYes);
                  Click(F->Btn_DelRow);
                  EXPECT_EQ(Boxes->Last().Text, "Are you sure to delete the Row number 1");
                  EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
                  EXPECT_EQ(G->Cells(2, 2), "192.168.0.10");
                  Click(F->Btn_DelRow);
                  EXPECT_EQ(Boxes->Count(), 4);
                  EXPECT_EQ(Row_Text(1), Rule1);
                  EXPECT_EQ(Row_Text(2), Rule2);
                  Click(F->Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 4);
    TSNMP_Manager_Table Saved;
    Saved.Load(Project_Files.File_SNMP_Manager);
    EXPECT_EQ(Saved.Rule_Count(), 3);
    EXPECT_EQ(Saved.Cell(2, 3), "192.168.0.10");
    EXPECT_EQ(Saved.Cell(22, 3), "Uptime");
}
