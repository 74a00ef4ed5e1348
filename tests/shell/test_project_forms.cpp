// The new-project and open-project dialogs as the main window opens them.

#include "shell_windows_fixture.h"

#include "platform/ui/clipboard.h"

#include <QDir>

using namespace lwtest;

TEST_F(ShellWindows, NewProjectDialogRefusesBadNamesAndCreatesTheProject)
{
    TFLoomwrightFirmWare *M = Start();
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Taken")));
    TFNew_Project *D = FNew_Project;
    struct Case
    {
        QString Typed;
        QString Text;
    };
    const Case Refused[] = {
        {"", "Error! Name Project is not valid"},
        {"Taken", "Error! Name project is not valid because directory already exists"},
        {"../Outside", "Error! Name project is not valid"},
        {"..", "Error! Name project is not valid"},
        {"a:b", "Error! Name project is not valid"},
    };
    int Boxes_Seen = 0;
    WhenModal(D, [&] {
        EXPECT_EQ(WindowCaption(D), "Create New Configuration");
        EXPECT_EQ(D->Label1->Caption(), "Name of the new Configuration");
        EXPECT_EQ(D->ClientWidth(), 331);
        EXPECT_EQ(D->ClientHeight(), 162);
        EXPECT_TRUE(D->E_New_Proj->Focused());
        for (const Case &C : Refused) {
            D->E_New_Proj->SetText(QString());
            Click(D->E_New_Proj); // the OK button took the focus
            TypeText(C.Typed);
            PressKey(VK_RETURN);
            ++Boxes_Seen;
            ASSERT_EQ(Boxes->Count(), Boxes_Seen) << C.Typed.toStdString();
            EXPECT_EQ(Boxes->Last().Text, C.Text) << C.Typed.toStdString();
            EXPECT_EQ(Boxes->Last().Type, mtError);
            EXPECT_TRUE(D->Modal()) << "the dialog stays open";
            EXPECT_EQ(D->E_New_Proj->Text(), C.Typed) << "with the text as typed";
        }
        D->E_New_Proj->SetText(QString());
        TypeText(" Plant");
        ClickOnScreen(D->Btn_OK);
    });
    Click(M->Button("Btn_New"));
    EXPECT_FALSE(D->Visible());
    EXPECT_FALSE(DirectoryExists(P("Outside")));
    EXPECT_TRUE(DirectoryExists(P("PROJECTS/ Plant/bin")));
    EXPECT_EQ(Project_Name, " Plant");
    EXPECT_EQ(Project_Dir, P("PROJECTS/ Plant"));
    EXPECT_EQ(Project_Files.File_ParGen, P("PROJECTS/ Plant/ParGen.xml"));
    EXPECT_EQ(Project_Files.File_SNMP_Manager, P("PROJECTS/ Plant/SNMP_Manager.xml"));
    EXPECT_EQ(Caption("L_Name_Conf"), "Opened Configuration of the Converter : ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), " Plant");

    // Cancel changes nothing, and the field starts empty at the next showing.
    WhenModal(D, [&] {
        EXPECT_EQ(D->E_New_Proj->Text(), "");
        TypeText("Other");
        Click(D->Btn_Cancel);
    });
    Click(M->Button("Btn_New"));
    EXPECT_FALSE(DirectoryExists(P("PROJECTS/Other")));
    EXPECT_EQ(Project_Name, " Plant");
}

TEST_F(ShellWindows, NewTemplateMode)
{
    Start(1001);
    TFNew_Project *D = FNew_Project;
    Write("TEMPLATE/old.xml", "<a/>");
    D->Type_Form = 1;
    struct Case
    {
        const char *Typed;
        int Text; // 0: accepted
    };
    const Case Cases[] = {{"plant.txt", 1606}, {"old", 1605}, {"../x", 1607}, {"  ", 1607}, {"plant.XML", 0}};
    const int R = RunModal(D, [&] {
        EXPECT_EQ(WindowCaption(D), "Insert Name of Template");
        EXPECT_EQ(D->Label1->Caption(), "Name of the new Template");
        for (const Case &C : Cases) {
            D->E_New_Proj->SetText(QString());
            Click(D->E_New_Proj); // the OK button took the focus
            TypeText(C.Typed);
            Click(D->Btn_OK);
            if (C.Text) {
                EXPECT_EQ(Boxes->Last().Text, Lang(C.Text)) << C.Typed;
            }
        }
    });
    D->Type_Form = 0;
    EXPECT_EQ(R, mrOk);
    EXPECT_EQ(Boxes->Count(), 4);
    EXPECT_EQ(D->Template_Name, P("TEMPLATE/plant.XML"));
    EXPECT_TRUE(Project_Dir.isEmpty()) << "a template makes no project";
}

TEST_F(ShellWindows, OpenProjectDialogSelectsAndOpens)
{
    for (const char *N : {"beta", "Alpha", "Gamma"})
        ASSERT_TRUE(ForceDirectories(P(QStringLiteral("PROJECTS/") + N)));
    Write("PROJECTS/notes.txt", "x");
    TFLoomwrightFirmWare *M = Start();
    TFOpenConf *D = FOpenConf;

    // No project open: the first folder is selected; a click chooses another.
    WhenModal(D, [&] {
        EXPECT_EQ(WindowCaption(D), "Open Configuration");
        EXPECT_EQ(D->Label1->Caption(), "List of Avaliable Configurations");
        EXPECT_EQ(D->ListBox1->Items()->ToStringList(), QStringList({"Alpha", "beta", "Gamma"}));
        EXPECT_EQ(D->ListBox1->ItemIndex(), 0);
        EXPECT_EQ(D->Name_Conf, "Alpha");
        Click(D->ListBox1, 20, D->ListBox1->ItemHeight() * 2 + 4);
        EXPECT_EQ(D->Name_Conf, "Gamma");
        Click(D->Btn_OK);
    });
    Click(M->Button("Btn_Open"));
    EXPECT_EQ(Project_Name, "Gamma");
    EXPECT_EQ(Project_Dir, P("PROJECTS/Gamma"));
    EXPECT_EQ(Project_Files.File_ParGen, P("PROJECTS/Gamma/ParGen.xml"));
    EXPECT_EQ(Caption("L_Name_Conf"), "Opened Configuration of the Converter : ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Gamma");

    // The open project is selected again; Cancel changes nothing.
    WhenModal(D, [&] {
        EXPECT_EQ(D->ListBox1->ItemIndex(), 2);
        PressKey(VK_UP);
        EXPECT_EQ(D->Name_Conf, "beta");
        PressKey(VK_ESCAPE);
    });
    Click(M->Button("Btn_Open"));
    EXPECT_EQ(Project_Dir, P("PROJECTS/Gamma"));

    // The folder chosen was deleted before OK: no project is open.
    WhenModal(D, [&] {
        ASSERT_TRUE(QDir(P("PROJECTS/Gamma")).removeRecursively());
        Click(D->Btn_OK);
    });
    Click(M->Button("Btn_Open"));
    EXPECT_TRUE(Project_Dir.isEmpty());
    EXPECT_EQ(Caption("L_Name_Conf"), "None Configuration Opened ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Use Step1 to open or create new configuration");
    EXPECT_EQ(Project_Files.File_ParGen, "ParGen.xml");
}

TEST_F(ShellWindows, OpenDialogOnAnEmptyProjectsFolder)
{
    TFLoomwrightFirmWare *M = Start();
    TFOpenConf *D = FOpenConf;
    WhenModal(D, [&] {
        EXPECT_EQ(D->ListBox1->Count(), 0);
        EXPECT_EQ(D->ListBox1->ItemIndex(), -1);
        Click(D->Btn_OK);
    });
    Click(M->Button("Btn_Open"));
    EXPECT_TRUE(Project_Dir.isEmpty()) << "no name was ever chosen";
    EXPECT_EQ(Caption("L_Name_Conf"), "None Configuration Opened ");
}

// A name with a control character is refused with text 30, whether it is
// pasted into the new-project dialog or is the name of a folder made outside
// the program and chosen in the open dialog.
TEST_F(ShellWindows, NameWithAControlCharacterIsRefusedWithItsMessage)
{
    TFLoomwrightFirmWare *M = Start();
    TFNew_Project *D = FNew_Project;
    Clipboard()->SetAsText(QStringLiteral("Plant\tNorth"));
    WhenModal(D, [&] {
        PressKey('V', ssCtrl);
        EXPECT_EQ(D->E_New_Proj->Text(), "Plant\tNorth");
        PressKey(VK_RETURN);
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Text, Lang(30));
        EXPECT_TRUE(D->Modal());
        Click(D->Btn_Cancel);
    });
    Click(M->Button("Btn_New"));
    EXPECT_EQ(QDir(P("PROJECTS")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Good")));
    ASSERT_TRUE(ForceDirectories(P(QStringLiteral("PROJECTS/Bad\x01Name"))));
    TFOpenConf *O = FOpenConf;
    WhenModal(O, [&] {
        EXPECT_EQ(O->ListBox1->Items()->ToStringList(), (QStringList{QStringLiteral("Bad\x01Name"), "Good"}));
        PressKey(VK_DOWN);
        ClickOnScreen(O->Btn_OK);
    });
    Click(M->Button("Btn_Open"));
    ASSERT_EQ(Project_Name, "Good");
    WhenModal(O, [&] {
        PressKey(VK_UP);
        Click(O->Btn_OK);
    });
    Click(M->Button("Btn_Open"));
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Boxes->Last().Text, Lang(30));
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_EQ(Project_Name, "Good") << "the open project stays";
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Good");
}
