#include "support/test_files.h"
#include "support/gui_kit.h"

#include "controls/lbbutton.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/labels.h"
#include "platform/ui/stdbuttons.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "tables/eng_unit_form.h"
#include "tables/pargen_form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lwtest;

namespace {

class ParGenForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fill_Default_Language();
        Fill_Default_Language_2();
        Project_Files.File_ParGen = Dir.path() + "/ParGen.xml";
        Project_Files.File_MBus_Custom_SL = Dir.path() + "/M_Bus_Custom_SL.xml";
    }
    // Types over an edit as a user does: focus, select all, type.
    void Retype(TFParGen &F, const char *Edit, const QString &Text)
    {
        TEdit *E = F.Edit(Edit);
        ASSERT_NE(E, nullptr);
        Click(E);
        E->SelectAll();
        PressKey(VK_DELETE);
        TypeText(Text);
    }
    QTemporaryDir Dir;
};

// Top, height and visibility of every group shown, as "name@top+height".
QString Stack(TFParGen &F)
{
    QStringList Out;
    std::vector<std::pair<int, QString>> Shown;
    for (const QString &G : ParGen_Group_Names())
        if (F.Group(G)->Visible())
            Shown.push_back({F.Group(G)->Top(), QString("%1@%2+%3").arg(G.mid(3)).arg(F.Group(G)->Top()).arg(F.Group(G)->Height())});
    std::sort(Shown.begin(), Shown.end());
    for (const auto &S : Shown)
        Out << S.second;
    Out << QString("buttons@%1 client %2x%3").arg(F.Btn_OK->Top()).arg(F.ClientWidth()).arg(F.ClientHeight());
    return Out.join(' ');
}

} // namespace

TEST_F(ParGenForm, DefaultsThenOkWriteTheFileAndReopenShowsTheChange)
{
    TFParGen F(nullptr, 19);
    EXPECT_EQ(RunModal(&F, [&] {
                  EXPECT_EQ(F.Text("E_IP4"), "5");
                  EXPECT_EQ(F.Item_Index("CB_BACnet_Type"), 0);
                  EXPECT_EQ(Stack(F).toStdString(),
                            "BACnet_Type@70+58 BACnet@134+413 SNMP_Manager@553+190 buttons@756 client 312x797");
                  Retype(F, "E_IP4", "77");
                  Click(F.Btn_OK);
              }),
              mrOk);
    const QByteArray Saved = Read_File(Project_Files.File_ParGen);
    EXPECT_TRUE(Saved.startsWith("<Par_Gen><BACnet_IP1>192</BACnet_IP1>"));
    EXPECT_TRUE(Saved.contains("<BACnet_IP4>77</BACnet_IP4>"));
    EXPECT_TRUE(Saved.endsWith("</Par_Gen><!--SW_VERSION = 1.207-->"));

    F.Set_Text("E_IP4", "1");
    EXPECT_EQ(RunModal(&F, [&] {
                  EXPECT_EQ(F.Text("E_IP4"), "77");
                  EXPECT_FALSE(F.Is_Change);
                  Click(F.Btn_Cancel); // nothing changed: no question
              }),
              mrCancel);
}

TEST_F(ParGenForm, CancelAfterAChangeAsksAndNoKeepsTheEdit)
{
    ScopedMessageBoxes Boxes;
    TFParGen F(nullptr, 19);
    Boxes->Answer(mrNo);
    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F, [&] {
                  Retype(F, "E_PORT", "47809");
                  Click(F.Btn_Cancel);
                  EXPECT_TRUE(F.Visible());
                  EXPECT_EQ(F.Text("E_PORT"), "47809");
                  Click(F.Btn_Cancel);
              }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Boxes->Boxes[0].Text, Lang(267));
    EXPECT_FALSE(QFile::exists(Project_Files.File_ParGen));
}

TEST_F(ParGenForm, AFailingValueShowsItsMessageAndWritesNothing)
{
    ScopedMessageBoxes Boxes;
    TFParGen F(nullptr, 19);
    RunModal(&F, [&] {
        Retype(F, "E_IP3", "");
        Click(F.Btn_OK);
        EXPECT_TRUE(F.Visible());
        F.SetModalResult(mrCancel);
    });
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, "Error BACnet!! IP Address 3 must be between 0 and 255");
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_FALSE(QFile::exists(Project_Files.File_ParGen));
}

TEST_F(ParGenForm, MstpChoiceAndCollapseMoveTheGroups)
{
    TFParGen F(nullptr, 19);
    RunModal(&F, [&] {
        F.Combo("CB_BACnet_Type")->SetItemIndex(1);
        F.On_Change(F.Combo("CB_BACnet_Type"));
        EXPECT_EQ(Stack(F).toStdString(),
                  "BACnet_Type@70+58 BACnet_Serial@134+350 SNMP_Manager@490+190 buttons@693 client 312x734");
        F.Combo("CB_BACnet_Type")->SetItemIndex(0);
        F.On_Change(F.Combo("CB_BACnet_Type"));
        Click(F.Control("Btn_BACnet_Collapse"));
        EXPECT_EQ(F.Group("GB_BACnet")->Height(), 26);
        EXPECT_EQ(F.Group("GB_SNMP_Manager")->Top(), 553 - 387);
        EXPECT_FALSE(F.Control("Btn_BACnet_Collapse")->Visible());
        EXPECT_FALSE(F.Control("L_BACnet_IP")->Visible());
        F.SetModalResult(mrCancel);
    });
    // Still collapsed at the next opening.
    RunModal(&F, [&] {
        EXPECT_EQ(F.Group("GB_BACnet")->Height(), 26);
        Click(F.Control("Btn_BACnet_Expande"));
        EXPECT_EQ(F.Group("GB_SNMP_Manager")->Top(), 553);
        F.SetModalResult(mrCancel);
    });
}

TEST_F(ParGenForm, DotMovesAlongTheAddressChain)
{
    TFParGen F(nullptr, 19);
    RunModal(&F, [&] {
        Retype(F, "E_IP1", "10.");
        EXPECT_EQ(F.Text("E_IP1"), "10");
        EXPECT_TRUE(F.Edit("E_IP2")->Focused());
        Retype(F, "E_GAT4", "1.");
        EXPECT_EQ(F.Text("E_GAT4"), "1");
        EXPECT_TRUE(F.Edit("E_GAT4")->Focused());
        F.SetModalResult(mrCancel);
    });
}

TEST_F(ParGenForm, UnreadableFileShowsDefaultsAndIsReplacedOnlyWhenConfirmed)
{
    ScopedMessageBoxes Boxes;
    Write_File(Project_Files.File_ParGen, "<Par_Gen><BACnet_IP4>9</BACnet_IP4>");
    TFParGen F(nullptr, 19);
    F.Set_Text("E_IP4", "123"); // what another project left on screen
    Boxes->Answer(mrOK);
    Boxes->Answer(mrNo);
    RunModal(&F, [&] {
        EXPECT_EQ(F.Text("E_IP4"), "5");
        Click(F.Btn_OK);
        EXPECT_TRUE(F.Visible());
        F.SetModalResult(mrCancel);
    });
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_TRUE(Boxes->Boxes[0].Text.contains("ParGen.xml"));
    EXPECT_EQ(Boxes->Boxes[1].Type, mtConfirmation);
    EXPECT_EQ(Boxes->Boxes[1].Buttons, mbYesNo);
    EXPECT_EQ(Read_File(Project_Files.File_ParGen), QByteArray("<Par_Gen><BACnet_IP4>9</BACnet_IP4>"));

    // Yes replaces the file with what the dialog shows.
    Boxes->Answer(mrOK);
    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F, [&] { Click(F.Btn_OK); }), mrOk);
    EXPECT_TRUE(Read_File(Project_Files.File_ParGen).contains("<BACnet_IP4>5</BACnet_IP4>"));
}

// Type 1 with "BACnet MS/TP" stored: the second interface, which is not in
// the file, takes its defaults, so the check of its addresses passes.
TEST_F(ParGenForm, Type1MstpProjectSavesAfterARestart)
{
    ScopedMessageBoxes Boxes;
    Write_File(Project_Files.File_ParGen, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>");
    TFParGen F(nullptr, 1);
    EXPECT_EQ(RunModal(&F, [&] {
                  EXPECT_EQ(F.Item_Index("CB_BACnet_Type"), 1);
                  EXPECT_FALSE(F.Group("GB_Eth2")->Visible());
                  Click(F.Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_TRUE(Read_File(Project_Files.File_ParGen).contains("<BACnet_Type>1</BACnet_Type>"));
}

// Type 1002 with the automatic byte count and no M-Bus configuration stores 0.
TEST_F(ParGenForm, Type1002AutomaticByteCountOfNoConfigurationSaves)
{
    ScopedMessageBoxes Boxes;
    TFParGen F(nullptr, 1002);
    EXPECT_EQ(RunModal(&F, [&] {
                  Click(F.Check("CB_PROFINET_Auto_Calc_Bytes"));
                  EXPECT_EQ(F.Text("E_B_OUT_PROFINET"), "0");
                  EXPECT_FALSE(F.Edit("E_B_OUT_PROFINET")->Enabled());
                  Click(F.Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Boxes->Count(), 0);
    const QByteArray Saved = Read_File(Project_Files.File_ParGen);
    EXPECT_TRUE(Saved.contains("<PROFINET_NB_OUT>0</PROFINET_NB_OUT>"));
    EXPECT_TRUE(Saved.contains("<PROFINET_AUTO_CALC_BYTE_USED>1</PROFINET_AUTO_CALC_BYTE_USED>"));
}

TEST_F(ParGenForm, EscapeIsCancelWithItsQuestion)
{
    ScopedMessageBoxes Boxes;
    TFParGen F(nullptr, 19);
    EXPECT_EQ(RunModal(&F, [] { PressKey(VK_ESCAPE); }), mrCancel);
    EXPECT_EQ(Boxes->Count(), 0);
    Boxes->Answer(mrNo);
    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F, [&] {
                  Retype(F, "E_PORT", "47809");
                  PressKey(VK_ESCAPE);
                  EXPECT_TRUE(F.Visible()) << "No keeps the edit";
                  PressKey(VK_ESCAPE);
              }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Boxes->Last().Text, Lang(267));
    EXPECT_FALSE(QFile::exists(Project_Files.File_ParGen));

    // With OK or Cancel focused (after a click on either) Escape is still
    // Cancel with its question: also right after No was the answer.
    Boxes->Answers.clear();
    const int Before = Boxes->Count();
    Boxes->Answer(mrNo);
    Boxes->Answer(mrNo);
    Boxes->Answer(mrYes);
    EXPECT_EQ(RunModal(&F, [&] {
                  Retype(F, "E_PORT", "47810");
                  Click(F.Btn_Cancel);
                  ASSERT_TRUE(F.Btn_Cancel->Focused());
                  PressKey(VK_ESCAPE);
                  EXPECT_TRUE(F.Visible()) << "No keeps the edit";
                  PressKey(VK_TAB, ssShift);
                  ASSERT_TRUE(F.Btn_OK->Focused());
                  PressKey(VK_ESCAPE);
              }),
              mrCancel);
    ASSERT_EQ(Boxes->Count(), Before + 3);
    for (int I = Before; I < Boxes->Count(); ++I)
        EXPECT_EQ(Boxes->Boxes[size_t(I)].Text, Lang(267));
    EXPECT_FALSE(QFile::exists(Project_Files.File_ParGen));
}

// The groups show the form's colour, not the grey of a plain panel.
TEST_F(ParGenForm, TheGroupsShowTheFormsColour)
{
    TFParGen F(nullptr, 19);
    RunModal(&F, [&] {
        const QImage Shot = Screenshot(&F);
        const QColor Form = ColorToQColor(0x00EDF7F8);
        int Checked = 0;
        for (const QString &Name : ParGen_Group_Names()) {
            const TControl *G = F.Group(Name);
            if (!G->Visible())
                continue;
            ++Checked;
            // Just inside the frame's bottom right corner, where no control sits.
            const int X = G->Left() + G->Width() - 6, Y = G->Top() + G->Height() - 5;
            EXPECT_EQ(QColor(Shot.pixel(X, Y)), Form) << Name.toStdString();
        }
        EXPECT_GT(Checked, 0);
        F.SetModalResult(mrCancel);
    });
}

// Tab walks the groups as the layout stacks them, each row left to right.
TEST_F(ParGenForm, TabFollowsTheScreen)
{
    TFParGen F(nullptr, 19);
    RunModal(&F, [&] {
        F.Combo("CB_BACnet_Type")->SetFocus();
        QStringList Walk;
        for (int K = 0; K < 24; ++K) {
            PressKey(VK_TAB);
            Walk << FindControl(GetFocus())->Name();
        }
        EXPECT_EQ(Walk.join(' ').toStdString(),
                  "Btn_BACnet_Collapse E_IP1 E_IP2 E_IP3 E_IP4 E_SM1 E_SM2 E_SM3 E_SM4 CB_EN_GAT E_GAT1 E_GAT2 "
                  "E_GAT3 E_GAT4 E_PORT E_BACnet_Name_Station E_BACnet_Dev_Ide CB_BACnet_IP_Desc_Limit "
                  "CB_BACnet_IP_EN_BBMD CB_BACnet_IP_EN_FDR Btn_SNMP_Manager_Collapse E_IP1_SNMP_Manager "
                  "E_IP2_SNMP_Manager E_IP3_SNMP_Manager");
        // After the last group: OK, then Cancel.
        F.Edit("E_GAT4_SNMP_Manager")->SetFocus();
        PressKey(VK_TAB);
        EXPECT_EQ(FindControl(GetFocus()), F.Btn_OK);
        PressKey(VK_TAB);
        EXPECT_EQ(FindControl(GetFocus()), F.Btn_Cancel);
        F.SetModalResult(mrCancel);
    });
}

// Text 124 fits the title panel in any language: one line at its place,
// wrapped below the model's code, or in a smaller type; a text too long for
// all that shows what fits and the rest in its hint.
TEST_F(ParGenForm, HeaderTextFitsTheTitleInEveryLanguage)
{
    TFParGen F(nullptr, 19);
    auto *Desc = dynamic_cast<TLabel *>(F.Control("L_SW_Desc"));
    const TControl *Code = F.Control("L_SW_Code");
    const TControl *Title = F.Control("P_Title");
    ASSERT_TRUE(Desc && Code && Title);
    const QString English = Lang(124);
    const QString Texts[] = {QStringLiteral("Parametri"), English,
                             QStringLiteral("Stellen Sie die Kommunikationsparameter des Umsetzers ein"),
                             QString(English + " " + English + " " + English)};
    for (const QString &T : Texts) {
        Language_List[124] = T;
        F.Set_Lang();
        EXPECT_EQ(Desc->Caption(), T);
        EXPECT_LE(Desc->Left() + Desc->Width(), Title->Width() - 8) << T.toStdString();
        EXPECT_GE(Desc->Top(), Code->Top() + Code->Height()) << T.toStdString();
        EXPECT_LE(Desc->Top() + Desc->Height(), Title->Height()) << T.toStdString();
        if (!Desc->Hint().isEmpty()) {
            EXPECT_EQ(T.size(), English.size() * 3 + 2) << "only the overlong text is cut";
            EXPECT_EQ(Desc->Hint(), T);
            continue;
        }
        // All of the text shows: measured at the label's width, it needs no more than the label's height.
        TRect R(0, 0, Desc->Width(), 0);
        TBitmap Probe(1, 1);
        Probe.Canvas()->Font()->Assign(Desc->Font());
        Probe.Canvas()->DrawText(T, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        EXPECT_LE(R.Bottom, Desc->Height()) << T.toStdString();
        EXPECT_LE(R.Right, Desc->Width()) << T.toStdString();
    }
    Language_List[124] = English;
    F.Set_Lang();
    EXPECT_EQ(Desc->Font()->Height(), -11);
}

TEST_F(ParGenForm, LanguageTextsAndHints)
{
    TFParGen F(nullptr, 19);
    EXPECT_EQ(F.Caption(), Lang(123));
    EXPECT_EQ(F.Control("GB_SNMP_Manager")->Caption(), Lang(1077));
    EXPECT_EQ(F.Control("Btn_EtherNetIP_Collapse")->Hint(), "Collapse");
    EXPECT_EQ(F.Control("Btn_EtherNetIP_Expande")->Hint(), "Expand");
    EXPECT_EQ(F.Control("Btn_SNMP_Collapse")->Hint(), QString());
}

TEST_F(ParGenForm, EngineeringUnitPicker)
{
    TFBACnet_Eng_Unit U(nullptr);
    const std::pair<const char *, const char *> Shown[] = {
        {"62", "-> degrees-Celsius"}, {"", "-> unknown"}, {"abc", "-> unknown"}, {"237", "-> unknown"}};
    for (const auto &[Code, Label] : Shown) {
        U.Prepare(Code);
        EXPECT_EQ(U.Label5->Caption(), Label) << Code;
    }
    // Choosing "Other", "per-mille" fills the code; OK hands it back.
    U.Prepare("62");
    EXPECT_EQ(RunModal(&U, [&] {
                  U.CB_Select_Type->SetItemIndex(22);
                  U.CB_Select_TypeSelect(U.CB_Select_Type);
                  U.CB_Select_Unit->SetItemIndex(U.CB_Select_Unit->Items()->IndexOf("per-mille"));
                  Click(U.Btn_Select_Eng_Unit);
                  EXPECT_EQ(U.Label5->Caption(), "-> per-mille");
                  Click(U.Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(U.E_Selected_EU->Text(), "207");
    // The category stays for the next opening, with its first unit selected.
    RunModal(&U, [&] {
        EXPECT_EQ(U.CB_Select_Type->ItemIndex(), 22);
        EXPECT_EQ(U.CB_Select_Unit->ItemIndex(), 0);
        Click(U.Btn_Cancel);
    });
}
