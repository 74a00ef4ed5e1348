#include "shell/about_form.h"
#include "shell/options_form.h"

#include "controls/lbbutton.h"
#include "platform/ui/application.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/tabs.h"
#include "platform/ui/labels.h"
#include "core/language.h"
#include "shell/language_dir_fixture.h"
#include "core/shared_state.h"
#include "support/gui_kit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A LANGUAGE folder set as Language_Dir, and the options dialog.
class OptionsDialog : public LanguageDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LanguageDirTest::SetUp());
        F = new TFSoftOptions(Application);
    }
    void TearDown() override
    {
        delete F;
        LanguageDirTest::TearDown();
    }
    void Languages(int Count)
    {
        for (int I = 0; I < Count; ++I)
            Put_File(Dir.filePath(QStringLiteral("L%1.lng").arg(I)));
    }
    QStringList Shown() const
    {
        QStringList Names;
        for (int J = 0; J < Language_Slot_Count; ++J)
            if (F->L_L[J]->Visible())
                Names << F->L_L[J]->Caption();
        return Names;
    }

    TFSoftOptions *F = nullptr;
    lwtest::ScopedMessageBoxes Boxes;
};

} // namespace

TEST_F(OptionsDialog, PagesOfSixLanguages)
{
    struct Case {
        int Files;
        QStringList Page1;
        bool Next1;
        QString Caption1;
        QStringList Page2; // empty: one page only
    };
    const Case Cases[] = {
        {6, {"L0", "L1", "L2", "L3", "L4", "L5"}, false, "Page 1 / 1", {}},
        {7, {"L0", "L1", "L2", "L3", "L4", "L5"}, true, "Page 1 / 2", {"L6"}},
    };
    for (const Case &C : Cases) {
        for (const QString &E : QDir(Dir.path()).entryList(QDir::Files))
            QFile::remove(Dir.filePath(E));
        Languages(C.Files);
        F->Show();
        EXPECT_EQ(Shown(), C.Page1) << C.Files;
        EXPECT_FALSE(F->Btn_Prev->Visible());
        EXPECT_EQ(F->Btn_Next->Visible(), C.Next1);
        EXPECT_TRUE(F->L_Page_Lang->Caption().contains(QStringLiteral("1 / ")));
        if (!C.Page2.isEmpty()) {
            lwtest::Click(F->Btn_Next);
            EXPECT_EQ(Shown(), C.Page2);
            EXPECT_TRUE(F->Btn_Prev->Visible());
            EXPECT_FALSE(F->Btn_Next->Visible());
            EXPECT_EQ(F->Model.Show_Page, 2);
            lwtest::Click(F->Btn_Prev);
            EXPECT_EQ(Shown(), C.Page1);
        }
        F->Hide();
    }
}

TEST_F(OptionsDialog, NoLanguageFileLeavesTheSlotsAndPagingHiddenAndClicksIgnored)
{
    F->Show();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(F->I_L[0]->Visible());
    EXPECT_FALSE(F->Btn_Next->Visible());
    EXPECT_FALSE(F->Btn_Prev->Visible());
    F->LangClick(1);
    EXPECT_EQ(Boxes->Count(), 0);
    F->Hide();
}

TEST_F(OptionsDialog, ChosenLanguageThenCancelKeepsTheTextsAndTheStoredName)
{
    Put_File(Dir.filePath(QStringLiteral("English.lng")), "STR51 = \xB6\x43\x61ncel\xB6\r\n");
    Put_File(Dir.filePath(QStringLiteral("Italiano.lng")), "STR51 = \xB6\x41nnulla\xB6\r\n");
    Language_Name = QStringLiteral("English");
    ASSERT_TRUE(Load_Language());
    int Changes = 0;
    F->Change_Language = [&] {
        ++Changes;
        F->Set_Lang();
    };

    Boxes->Answer(mrYes);
    const int R = lwtest::RunModal(F, [&] {
        lwtest::Click(F->L_L[1]);
        lwtest::Click(F->Btn_Cancel);
    });
    EXPECT_EQ(R, mrCancel);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, QStringLiteral("Do you want to change the Language from English to Italiano?"));
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(F->Btn_Cancel->Caption(), QStringLiteral("Annulla")) << "the new texts are in use at once";
    EXPECT_EQ(Lang(51), QStringLiteral("Annulla"));
    EXPECT_EQ(Language_Name, QStringLiteral("English"));

    // With OK the choice becomes the stored one, and the settings are written after it.
    int Saved = 0;
    F->After_OK = [&] {
        ++Saved;
        EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));
    };
    Boxes->Answer(mrYes);
    EXPECT_EQ(lwtest::RunModal(F, [&] {
                  lwtest::Click(F->L_L[1]);
                  lwtest::ClickOnScreen(F->Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));
}

// The program folder's English file keeps English in the list beside a
// language the user adds: Options goes to it and back to English.
TEST_F(OptionsDialog, ASecondLanguageAndBackToEnglish)
{
    Ensure_English_Language_File();
    Put_File(Dir.filePath(QStringLiteral("Deutsch.lng")), "STR51 = \xB6" "Abbrechen\xB6\r\n");
    Language_Name = QStringLiteral("English");
    ASSERT_TRUE(Load_Language());
    F->Change_Language = [&] { F->Set_Lang(); };
    const auto Choose = [&](const QString &Name) {
        Boxes->Answer(mrYes);
        return lwtest::RunModal(F, [&] {
            EXPECT_EQ(Shown(), QStringList({"Deutsch", "English"}));
            for (int J = 0; J < Language_Slot_Count; ++J)
                if (F->L_L[J]->Visible() && F->L_L[J]->Caption() == Name)
                    lwtest::Click(F->L_L[J]);
            lwtest::Click(F->Btn_OK);
        });
    };
    EXPECT_EQ(Choose(QStringLiteral("Deutsch")), mrOk);
    EXPECT_EQ(Language_Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(Lang(51), QStringLiteral("Abbrechen"));
    EXPECT_EQ(Choose(QStringLiteral("English")), mrOk);
    EXPECT_EQ(Boxes->Last().Text, QStringLiteral("Do you want to change the Language from Deutsch to English?"));
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
    EXPECT_EQ(Lang(51), QStringLiteral("Cancel"));
    EXPECT_EQ(F->Btn_Cancel->Caption(), QStringLiteral("Cancel"));
    // And so at the next start.
    ASSERT_TRUE(Load_Language());
    EXPECT_EQ(Lang(51), QStringLiteral("Cancel"));
}

// The first opening after a start shows the four flags as they are, and OK
// keeps them; a box the user changes changes its flag alone.
TEST_F(OptionsDialog, FirstOpeningShowsAndKeepsTheFlags)
{
    enable_internet = enable_update = enable_jump_field_tables = Double_Click_Auto_Size = true;
    EXPECT_EQ(lwtest::RunModal(F, [&] {
                  for (TCheckBox *B : {F->CB_En_Con, F->CB_Update, F->CB_Soft_Set_Jump_Table, F->CB_DoubleClick_Auto_Size})
                      EXPECT_TRUE(B->Checked()) << B->Caption().toStdString();
                  lwtest::Click(F->Btn_OK);
              }),
              mrOk);
    EXPECT_TRUE(enable_internet && enable_update && enable_jump_field_tables && Double_Click_Auto_Size);

    EXPECT_EQ(lwtest::RunModal(F, [&] {
                  F->PageControl1->SetActivePage(F->TS_Soft_Settings);
                  lwtest::Click(F->CB_Soft_Set_Jump_Table);
                  lwtest::Click(F->Btn_OK);
              }),
              mrOk);
    EXPECT_FALSE(enable_jump_field_tables);
    EXPECT_TRUE(enable_internet && enable_update && Double_Click_Auto_Size);
}

// A file listed as "Italiano.LNG" is the one loaded, now and at the next start.
TEST_F(OptionsDialog, UpperCaseExtensionLoadsTheListedFile)
{
    Put_File(Dir.filePath(QStringLiteral("Italiano.LNG")), "STR51 = \xB6\x41nnulla\xB6\r\n");
    Boxes->Answer(mrYes);
    EXPECT_EQ(lwtest::RunModal(F, [&] {
                  ASSERT_EQ(Shown(), QStringList{QStringLiteral("Italiano")});
                  lwtest::Click(F->L_L[0]);
                  EXPECT_EQ(F->Btn_Cancel->Caption(), QStringLiteral("Annulla"));
                  lwtest::Click(F->Btn_OK);
              }),
              mrOk);
    EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));
    Fill_Default_Language();
    Fill_Default_Language_2();
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(Lang(51), QStringLiteral("Annulla"));
}

TEST_F(OptionsDialog, ConnectionOptionsAndTheCheckLink)
{
    enable_internet = 0;
    enable_update = 1;
    F->Show();
    EXPECT_FALSE(F->CB_Update->Enabled());
    EXPECT_TRUE(F->CB_Update->Checked()) << "enabling only";
    EXPECT_FALSE(F->Btn_Check_Update->Enabled());
    EXPECT_FALSE(F->LL_Check_Update->Visible());
    F->CB_En_Con->SetChecked(true);
    F->Update_CheckBox();
    EXPECT_TRUE(F->CB_Update->Enabled());
    EXPECT_TRUE(F->Btn_Check_Update->Enabled());

    // Without a version service the check asks nothing and says so.
    Version_Service.clear();
    int Asked = 0;
    F->Check = [&Asked] { return ++Asked > 0; };
    lwtest::Click(F->Btn_Check_Update);
    EXPECT_EQ(Asked, 0);
    EXPECT_TRUE(F->LL_Check_Update->Visible());
    EXPECT_EQ(F->LL_Check_Update->Caption(), QStringLiteral("No version service is configured"));
    EXPECT_TRUE(F->Check_Link.Url.isEmpty());

    Version_Service = QStringLiteral("versions.test");
    for (bool Newer : {true, false}) {
        F->Check = [Newer] { return Newer; };
        lwtest::Click(F->Btn_Check_Update);
        EXPECT_TRUE(F->LL_Check_Update->Visible());
        EXPECT_EQ(F->LL_Check_Update->Caption(), Lang(Newer ? 52 : 53));
        EXPECT_EQ(F->Check_Link.Url.isEmpty(), !Newer);
    }
    EXPECT_EQ(Lang(53), QStringLiteral("No Update Available"));
    Version_Service.clear();
    F->Hide();
}

// ---- About ----------------------------------------------------------------------------------

TEST(AboutDialog, TextsLogosByType)
{
    Reset_Shared_State();
    auto *F = new TFAbout(Application);
    F->Type = 19;
    F->Show();
    EXPECT_EQ(F->Label2->Caption(), QStringLiteral("BACnet / SNMP Manager - Converter"));
    EXPECT_EQ(F->Label9->Caption(), QStringLiteral("TK52307"));
    EXPECT_EQ(F->Label10->Caption(), QStringLiteral("1.207"));
    EXPECT_EQ(F->Label12->Caption(), QStringLiteral("DC52307"));
    EXPECT_TRUE(F->Image2->Visible());
    EXPECT_TRUE(F->Label4->Visible());
    EXPECT_FALSE(F->I_Tarvel->Visible());
    EXPECT_EQ(F->ClientWidth(), About_Client_Width);
    // The maker's logo is drawn in its square; the title is bold.
    EXPECT_EQ(F->Image2->Picture()->Width(), 81);
    EXPECT_TRUE(lwtest::MatchesGolden(lwtest::Screenshot(F), QStringLiteral("about_19")));
    F->Hide();

    F->Type = 2016;
    F->Show();
    EXPECT_EQ(F->Label9->Caption(), QStringLiteral("RX-TV-QP7-LM"));
    EXPECT_TRUE(F->I_Tarvel->Visible());
    EXPECT_FALSE(F->Image2->Visible());
    EXPECT_FALSE(F->Label4->Visible());
    EXPECT_EQ(F->I_Tarvel->Picture()->Width(), 81);
    EXPECT_TRUE(lwtest::MatchesGolden(lwtest::Screenshot(F), QStringLiteral("about_2016")));
    F->Hide();

    // A type without a row keeps what was shown.
    F->Type = 5;
    F->Show();
    EXPECT_EQ(F->Label9->Caption(), QStringLiteral("RX-TV-QP7-LM"));
    F->Hide();
    EXPECT_EQ(lwtest::RunModal(F, [&] { lwtest::Click(F->LbButton1); }), mrOk);
    delete F;
    Reset_Shared_State();
}
