#include "core/language.h"
#include "shell/language_dir_fixture.h"
#include "shell/options_model.h"
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A LANGUAGE folder with the given language files, set as Language_Dir.
class LanguagePages : public LanguageDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LanguageDirTest::SetUp());
        Model.Confirm = [this](const QString &Question) {
            Questions << Question;
            return Answer_Yes;
        };
        Model.Change_Language = [this] { ++Changes; };
    }
    void Languages(const QStringList &Names)
    {
        for (const QString &N : Names)
            Put_File(Dir.filePath(N + QStringLiteral(".lng")));
    }
    QStringList Shown() const
    {
        QStringList Names;
        for (const TLanguageSlot &S : Model.Slots)
            if (S.Visible)
                Names << S.Name;
        return Names;
    }

    TSoftOptionsModel Model;
    QStringList Questions;
    bool Answer_Yes = true;
    int Changes = 0;
};

} // namespace

TEST_F(LanguagePages, SevenFilesMakeTwoPages)
{
    Languages({"g", "F", "e", "D", "c", "B", "a"});
    Model.Show();
    EXPECT_EQ(Model.Page_Count(), 2);
    EXPECT_EQ(Shown(), QStringList({"a", "B", "c", "D", "e", "F"}));
    EXPECT_FALSE(Model.Prev_Visible);
    EXPECT_TRUE(Model.Next_Visible);
    EXPECT_EQ(Model.Page_Caption, "Page 1 / 2");

    Model.Next_Page();
    EXPECT_EQ(Model.Show_Page, 2);
    EXPECT_EQ(Shown(), QStringList({"g"}));
    EXPECT_TRUE(Model.Prev_Visible);
    EXPECT_FALSE(Model.Next_Visible);
    EXPECT_EQ(Model.Page_Caption, "Page 2 / 2");

    // Beyond the last or the first page nothing moves.
    Model.Next_Page();
    EXPECT_EQ(Model.Show_Page, 2);
    // An empty slot of the last page is not a language.
    EXPECT_FALSE(Model.Lang_Click(2));
    EXPECT_TRUE(Questions.isEmpty());

    Model.Previous_Page();
    Model.Previous_Page();
    EXPECT_EQ(Model.Show_Page, 1);
    EXPECT_EQ(Shown().size(), 6);
}

TEST_F(LanguagePages, SixFilesFitOnePage)
{
    Languages({"a", "b", "c", "d", "e", "f"});
    Model.Show();
    EXPECT_EQ(Model.Page_Count(), 1);
    EXPECT_EQ(Shown().size(), 6);
    EXPECT_FALSE(Model.Prev_Visible);
    EXPECT_FALSE(Model.Next_Visible);
    EXPECT_EQ(Model.Page_Caption, "Page 1 / 1");
    Model.Next_Page();
    EXPECT_EQ(Model.Show_Page, 1);
}

TEST_F(LanguagePages, NoLanguageFileShowsNothingToClick)
{
    Put_File(Dir.filePath(QStringLiteral("readme.txt")));
    Model.Show();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(Model.Prev_Visible);
    EXPECT_FALSE(Model.Next_Visible);
    EXPECT_FALSE(Model.Lang_Click(1));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(Changes, 0);
    Model.Next_Page();
    EXPECT_EQ(Model.Show_Page, 1);

    // A missing folder is the same as an empty one.
    Language_Dir = Dir.filePath(QStringLiteral("missing"));
    Model.Show();
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(LanguagePages, OnlyPlainWritableLngFilesAreListedWithTheirFlags)
{
    Languages({"Italiano", "deutsch", "English"});
    Put_File(Dir.filePath(QStringLiteral("Zulu.LNG")));
    Put_File(Dir.filePath(QStringLiteral("Locked.lng")));
    QFile::setPermissions(Dir.filePath(QStringLiteral("Locked.lng")), QFile::ReadOwner);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Folder.lng")));
    ASSERT_TRUE(QFile::link(Dir.filePath(QStringLiteral("English.lng")), Dir.filePath(QStringLiteral("Link.lng"))));
    Put_File(Dir.filePath(QStringLiteral("Italiano.bmp")), "BM");

    Model.Show();
    EXPECT_EQ(Model.SL_Languages, QStringList({"deutsch.lng", "English.lng", "Italiano.lng", "Zulu.LNG"}));
    // Without DefaultFlag.bmp only Italiano has a picture.
    EXPECT_TRUE(Model.Slots[0].Picture.isEmpty());
    EXPECT_EQ(Model.Slots[2].Picture, Dir.filePath(QStringLiteral("Italiano.bmp")));

    Put_File(Dir.filePath(QStringLiteral("DefaultFlag.bmp")), "BM");
    Model.Create_Lang_List();
    EXPECT_EQ(Model.Slots[0].Picture, Dir.filePath(QStringLiteral("DefaultFlag.bmp")));
    EXPECT_EQ(Model.Slots[2].Picture, Dir.filePath(QStringLiteral("Italiano.bmp")));
}

TEST_F(LanguagePages, ChosenLanguageIsUsedAtOnceButStoredOnlyByOK)
{
    Put_File(Dir.filePath(QStringLiteral("English.lng")), "STR53 = \xB6No Update Available\xB6\r\n");
    Put_File(Dir.filePath(QStringLiteral("Italiano.lng")),
          "STR42 = \xB6Lingua selezionata : \xB6\r\nSTR53 = \xB6Nessun aggiornamento\xB6\r\n");
    Language_Name = QStringLiteral("English");
    ASSERT_TRUE(Load_Language());

    Model.Show();
    ASSERT_EQ(Shown(), QStringList({"English", "Italiano"}));

    // "No" changes nothing.
    Answer_Yes = false;
    EXPECT_FALSE(Model.Lang_Click(2));
    EXPECT_EQ(Model.Language_In_Use, "English");
    EXPECT_EQ(Changes, 0);

    Answer_Yes = true;
    EXPECT_TRUE(Model.Lang_Click(2));
    EXPECT_EQ(Questions.last(), "Do you want to change the Language from English to Italiano?");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Lang(53), "Nessun aggiornamento");
    EXPECT_EQ(Model.Language_In_Use, "Italiano");
    EXPECT_EQ(Model.Sel_Lang_Caption, "Lingua selezionata : Italiano");
    EXPECT_EQ(Language_Name, "English");

    // Cancel: Apply_OK is not called. The texts stay, the next start keeps English.
    EXPECT_EQ(Lang(53), "Nessun aggiornamento");
    EXPECT_EQ(Language_Name, "English");

    // Opened again and confirmed with OK, the choice is stored.
    Model.Show();
    EXPECT_EQ(Model.Language_In_Use, "English");
    EXPECT_TRUE(Model.Lang_Click(2));
    Model.Apply_OK();
    EXPECT_EQ(Language_Name, "Italiano");
}

TEST_F(LanguagePages, ClickOnASecondPageSlotPicksFromThatPage)
{
    Languages({"a", "b", "c", "d", "e", "f", "g"});
    Model.Show();
    Model.Next_Page();
    EXPECT_TRUE(Model.Lang_Click(1));
    EXPECT_EQ(Model.Language_In_Use, "g");
    // The page shown and its caption stay right after the forms took the new texts.
    EXPECT_EQ(Model.Page_Caption, "Page 2 / 2");
    EXPECT_EQ(Language_Name, "English");
}

TEST(SoftOptions, UpdateCheckBoxEnablesByTheInternetOption)
{
    const struct {
        bool En_Con, Update, Update_Enabled, Check_Enabled;
    } Cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const auto &C : Cases) {
        const TConnectionEnabling E = Update_CheckBox(C.En_Con, C.Update);
        EXPECT_EQ(E.Update_Enabled, C.Update_Enabled) << C.En_Con << C.Update;
        EXPECT_EQ(E.Check_Update_Enabled, C.Check_Enabled) << C.En_Con << C.Update;
    }
    EXPECT_TRUE(Shows_Connection_Options(19));
    EXPECT_FALSE(Shows_Connection_Options(2016));
}

TEST(SoftOptions, ShowLoadsTheFlagsAndOKStoresThem)
{
    Reset_Shared_State();
    enable_internet = true;
    enable_update = false;
    enable_jump_field_tables = true;
    Double_Click_Auto_Size = false;
    TSoftOptionsModel Model;
    Model.Show();
    EXPECT_TRUE(Model.En_Con_Checked);
    EXPECT_FALSE(Model.Update_Checked);
    EXPECT_TRUE(Model.Jump_Table_Checked);
    EXPECT_FALSE(Model.DoubleClick_Auto_Size_Checked);

    Model.En_Con_Checked = false;
    Model.Update_Checked = true;
    Model.Jump_Table_Checked = false;
    Model.DoubleClick_Auto_Size_Checked = true;
    Model.Apply_OK();
    EXPECT_FALSE(enable_internet);
    EXPECT_TRUE(enable_update);
    EXPECT_FALSE(enable_jump_field_tables);
    EXPECT_TRUE(Double_Click_Auto_Size);
    Reset_Shared_State();
}
