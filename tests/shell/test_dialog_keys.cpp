// The shell's windows from the keyboard: Enter runs a dialog's action once,
// Escape leaves every dialog as Cancel, Tab follows the screen, and the open
// dialog takes Enter and a double click on its list.

#include "shell_windows_fixture.h"

#include "platform/ui/combobox.h"
#include "shell/about_form.h"
#include "shell/boot_forms.h"
#include "shell/options_form.h"
#include "shell/register_forms.h"
#include "shell/test_update_util.h"

using namespace lwtest;

namespace {

// Closes Form with Cancel, as a failure, should it open by the time the
// message loop runs next: a key that was meant to do nothing opened it again.
void Fail_If_Opened(TCustomForm *Form)
{
    Application->QueueCall([Form] {
        if (Form->Modal()) {
            ADD_FAILURE() << qPrintable(Form->ClassName()) << " opened again";
            Form->SetModalResult(mrCancel);
        }
    });
}

// The focused control's name after each Tab, starting from First.
QStringList Tab_Walk(TWinControl *First, int Steps)
{
    First->SetFocus();
    QStringList Names{First->Name()};
    for (int K = 0; K < Steps; ++K) {
        PressKey(VK_TAB);
        TWinControl *F = FindControl(GetFocus());
        Names << (F ? F->Name() : QStringLiteral("?"));
    }
    return Names;
}

} // namespace

// The release of the Enter that closed a dialog or a message box reaches the
// main window's focused button: it must not run that button's step again.
TEST_F(ShellWindows, EnterRunsTheStepOnceWhateverKeyUpFollows)
{
    TFLoomwrightFirmWare *M = Start();

    // Text 18 closed with Enter: the box does not come back.
    Btn("Btn_Prm_Gen")->SetFocus();
    PressKey(VK_RETURN);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, Lang(Text_No_Project));
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(Boxes->Count(), 1);

    // "Create New Configuration" confirmed with Enter creates the project and
    // does not open again.
    int Opened = 0;
    WhenModal(FNew_Project, [&] {
        ++Opened;
        TypeText("Plant");
        KeyDown(VK_RETURN);
    });
    Btn("Btn_New")->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Project_Name, "Plant");
    Fail_If_Opened(FNew_Project);
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(Boxes->Count(), 1);

    // A validation error in "Set Communication" shown once, and Cancel's
    // question answered Yes leaves the dialog.
    Boxes->Answer(mrOk);
    Boxes->Answer(mrYes);
    WhenModal(FParGen, [&] {
        Click(FParGen->Edit("E_IP3"));
        FParGen->Edit("E_IP3")->SelectAll();
        PressKey(VK_DELETE);
        FParGen->Btn_OK->SetFocus();
        PressKey(VK_RETURN);
        EXPECT_EQ(Boxes->Count(), 2);
        KeyUp(VK_RETURN);
        ProcessMessages();
        EXPECT_EQ(Boxes->Count(), 2) << "the error came back";
        Click(FParGen->Btn_Cancel);
    });
    Click(Btn("Btn_Prm_Gen"));
    ASSERT_EQ(Boxes->Count(), 3);
    EXPECT_EQ(Boxes->Boxes[1].Text, Lang(208));
    EXPECT_EQ(Boxes->Last().Text, Lang(267));
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_FALSE(FParGen->Visible());
    EXPECT_FALSE(QFile::exists(Project_Files.File_ParGen));
    (void)M;
}

TEST(UpdateFormKeys, EnterShowsEachErrorOnce)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    F->Show();
    F->Btn_Next->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(Env.Errors(), QStringList{Lang(Text_Device_Not_In_Network)});
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(Env.Errors().size(), 1);

    // Page 2 without an updater program: its start error, once.
    Env.Clear_Errors();
    F->State.Esegui_Ping = true;
    F->State.Checked_Address = Boot_TCP_Address(F->State);
    Click(F->Btn_Next);
    ASSERT_TRUE(F->Btn_Update->Visible());
    F->Btn_Update->SetFocus();
    PressKey(VK_RETURN);
    ASSERT_EQ(Env.Errors().size(), 1);
    EXPECT_TRUE(Env.Errors()[0].startsWith(Lang(Updater_Start_Error_Text))) << Env.Errors()[0].toStdString();
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(Env.Errors().size(), 1);
    F->Hide();
}

// Escape closes every dialog as its Cancel (or close box) would.
TEST_F(ShellWindows, EscapeLeavesEveryDialogAsCancel)
{
    Start();
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Boot_Ser_Port_Source = [] { return QStringList{QStringLiteral("/dev/ttyS0")}; };
    std::vector<std::pair<const char *, TCustomForm *>> Dialogs{
        {"new", FNew_Project},
        {"open", FOpenConf},
        {"options", Options_Dialog()},
        {"about", About_Dialog()},
        {"update", Update_Forms().Boot_TCP()},
        {"serial", Update_Forms().Boot_Ser()},
        {"unit", FBACnet_Eng_Unit},
    };
    for (const auto &[Name, D] : Dialogs) {
        ASSERT_NE(D, nullptr) << Name;
        EXPECT_EQ(RunModal(D, [] { PressKey(VK_ESCAPE); }), mrCancel) << Name;
        EXPECT_FALSE(D->Visible()) << Name;
    }
    EXPECT_EQ(Project_Name, "") << "Escape in the open dialog opened nothing";

    // Page 2 of the Ethernet update hides Cancel: Escape still leaves it.
    TFBootTCP *Tcp = Update_Forms().Boot_TCP();
    EXPECT_EQ(RunModal(Tcp,
                       [Tcp] {
                           Tcp->State.Esegui_Ping = true;
                           Tcp->State.Checked_Address = Boot_TCP_Address(Tcp->State);
                           Click(Tcp->Btn_Next);
                           ASSERT_FALSE(Tcp->Btn_Cancel->Visible());
                           PressKey(VK_ESCAPE);
                       }),
              mrCancel);
    // With Shift, Escape is no Cancel.
    TCustomForm *About = About_Dialog();
    EXPECT_EQ(RunModal(About,
                       [About] {
                           PressKey(VK_ESCAPE, ssShift);
                           EXPECT_TRUE(About->Visible());
                           PressKey(VK_ESCAPE);
                       }),
              mrCancel);
    EXPECT_TRUE(Boxes->Boxes.empty());
    Boot_Ser_Port_Source = nullptr;
}

TEST_F(ShellWindows, OpenDialogTakesEnterAndADoubleClickOnItsList)
{
    Start();
    for (const char *Name : {"Alpha", "Beta", "Gamma"})
        ASSERT_TRUE(ForceDirectories(P(QStringLiteral("PROJECTS/%1").arg(Name))));
    TFOpenConf *D = FOpenConf;
    // Opened with Enter and confirmed with Enter: the release of the second
    // Enter reaches the main window's button once the dialog has closed.
    int Opened = 0;
    WhenModal(D, [&] {
        ++Opened;
        EXPECT_TRUE(D->ListBox1->Focused());
        PressKey(VK_DOWN);
        KeyDown(VK_RETURN);
    });
    Btn("Btn_Open")->SetFocus();
    PressKey(VK_RETURN);
    Fail_If_Opened(D);
    KeyUp(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Project_Name, "Beta");
    EXPECT_EQ(Project_Dir, P("PROJECTS/Beta"));

    WhenModal(D, [&] {
        const TRect R = D->ListBox1->ItemRect(2);
        DoubleClick(D->ListBox1, R.Left + 5, (R.Top + R.Bottom) / 2);
    });
    Click(Btn("Btn_Open"));
    EXPECT_EQ(Project_Name, "Gamma");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Gamma");
}

TEST_F(ShellWindows, TabFollowsTheMainWindowsButtonsAsTheyStand)
{
    Start();
    EXPECT_EQ(Tab_Walk(Btn("Btn_Info"), 9),
              (QStringList{"Btn_Info", "Btn_Opz", "Btn_Close", "Btn_New", "Btn_Open", "Btn_Prm_Gen",
                           "Btn_SNMP_Manager_BACnet_SetAccess", "Btn_SNMP_Manager_Access", "Btn_BACnet_Objects_Map",
                           "Btn_CreateBin"}));
    // Shift+Tab walks back.
    PressKey(VK_TAB, ssShift);
    EXPECT_EQ(FindControl(GetFocus())->Name(), "Btn_BACnet_Objects_Map");
}
