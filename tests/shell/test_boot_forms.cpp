#include "shell/boot_forms.h"

#include "controls/lbbutton.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/ui/application.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edits.h"
#include "platform/ui/stdbuttons.h"
#include "platform/os/xmldoc.h"
#include "shell/form_registry.h"
#include "platform/ui/labels.h"
#include "shell/register_forms.h"
#include "core/language.h"
#include "shell/test_update_util.h"

#include <deque>

namespace {

// An echo client that answers from a script and counts the requests.
class TScriptedEcho : public TEchoClient
{
public:
    std::deque<TEchoStatus> Script; // the last one repeats
    bool Raise = false;
    int Requests = 0;
    TEchoReply Echo(const QString &, int, int, const std::function<void()> &Idle) override
    {
        ++Requests;
        if (Idle)
            Idle();
        if (Raise)
            throw EIcmpError(QStringLiteral("cannot resolve"));
        TEchoReply R;
        R.Status = Script.front();
        if (Script.size() > 1)
            Script.pop_front();
        R.BytesReceived = R.Status == TEchoStatus::Replied ? 1024 : 0;
        return R;
    }
};

// A clock that moves only when the check sleeps, so a ten-second check runs at once.
void Use_Fake_Clock(TFBootTCP *F, uint32_t &Now)
{
    F->Check_Env.Tick = [&Now] { return Now; };
    F->Check_Env.Sleep = [&Now](uint32_t Ms) { Now += Ms; };
}

} // namespace

TEST(BootTCPForm, DeviceCheckAgainstTheLoopbackAddressFindsTheDevice)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    Last_IP_Address = QStringLiteral("127.0.0.1");
    F->Show();
    EXPECT_EQ(F->E_IP1->Text(), QStringLiteral("127"));
    EXPECT_EQ(F->E_IP4->Text(), QStringLiteral("1"));
    lwtest::Click(F->Btn_Ping);
    EXPECT_TRUE(F->State.Esegui_Ping);
    EXPECT_EQ(F->LPing->Caption(), QStringLiteral("Device Found!"));
    EXPECT_EQ(F->LPing->Font()->Color(), Ping_Found_Color);
    lwtest::Click(F->Btn_Next);
    EXPECT_TRUE(Env.Errors().isEmpty());
    EXPECT_TRUE(F->Btn_Update->Visible());
    EXPECT_FALSE(F->Btn_Next->Visible());
    EXPECT_EQ(Last_IP_Address, QStringLiteral("127.0.0.1"));
    F->Hide();
}

TEST(BootTCPForm, SilentOrFailingDeviceGivesItsTextAndNextIsRefused)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    auto Echo = std::make_unique<TScriptedEcho>();
    TScriptedEcho *E = Echo.get();
    F->Ping = std::move(Echo);
    uint32_t Now = 1000;
    Use_Fake_Clock(F, Now);
    F->Show();

    struct Case {
        std::deque<TEchoStatus> Script;
        bool Raise;
        int Text;
        bool Found;
    };
    const Case Cases[] = {
        {{TEchoStatus::Timeout}, false, Text_Device_Not_Found, false},
        // The last reply decides: one success then a time-out is "not found".
        {{TEchoStatus::Replied, TEchoStatus::Timeout}, false, Text_Device_Not_Found, false},
        {{TEchoStatus::Error}, false, Text_Device_Not_Found, false},
        {{TEchoStatus::Timeout}, true, Text_Check_Address, false},
        {{TEchoStatus::Replied}, false, Text_Device_Found, true},
    };
    for (const Case &C : Cases) {
        E->Script = C.Script;
        E->Raise = C.Raise;
        E->Requests = 0;
        const uint32_t Start = Now;
        lwtest::Click(F->Btn_Ping);
        EXPECT_EQ(F->LPing->Caption(), Lang(C.Text)) << C.Text;
        EXPECT_EQ(F->LPing->Font()->Color(), C.Found ? Ping_Found_Color : Ping_Failed_Color);
        EXPECT_EQ(F->State.Esegui_Ping, C.Found);
        if (!C.Found && !C.Raise) { // kept trying until the ten seconds were over
            EXPECT_GT(Now - Start, Device_Check_Limit_Ms);
        }
        if (C.Found) {
            EXPECT_EQ(E->Requests, 2);
            break;
        }
        lwtest::Click(F->Btn_Next);
        EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Device not found in network")});
        Env.Clear_Errors();
        EXPECT_TRUE(F->Btn_Next->Visible()) << "stays on the first page";
    }
    EXPECT_EQ(Lang(Text_Device_Not_Found), QStringLiteral("Device Not Found!"));
    EXPECT_EQ(Lang(Text_Check_Address), QStringLiteral("Error!!! Check the Ip Address"));
    F->Ping = std::make_unique<TIcmpEchoClient>();
    F->Check_Env.Tick = nullptr;
    F->Check_Env.Sleep = nullptr;
    F->Hide();
}

TEST(BootTCPForm, DotMovesToTheNextAddressField)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    Last_IP_Address.clear();
    F->Show();
    for (TEdit *E : {F->E_IP1, F->E_IP2, F->E_IP3, F->E_IP4})
        E->SetText(QString());
    F->E_IP1->SetFocus();
    // Digits only: letters and blanks are swallowed, in the last field too.
    lwtest::TypeText(QStringLiteral("1a0. 0.1x.2.3 "));
    EXPECT_EQ(F->E_IP1->Text(), QStringLiteral("10"));
    EXPECT_EQ(F->E_IP2->Text(), QStringLiteral("0"));
    EXPECT_EQ(F->E_IP3->Text(), QStringLiteral("1"));
    EXPECT_EQ(F->E_IP4->Text(), QStringLiteral("23"));
    F->Hide();
}

// A check passed for one address does not let Next go on after the address
// was edited: the address now shown needs its own check.
TEST(BootTCPForm, EditedAddressNeedsANewCheck)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    auto Echo = std::make_unique<TScriptedEcho>();
    Echo->Script = {TEchoStatus::Replied};
    F->Ping = std::move(Echo);
    uint32_t Now = 1000;
    Use_Fake_Clock(F, Now);
    Last_IP_Address = QStringLiteral("10.0.0.1");
    F->Show();
    lwtest::Click(F->Btn_Ping);
    ASSERT_EQ(F->LPing->Caption(), QStringLiteral("Device Found!"));
    F->E_IP4->SetFocus();
    lwtest::TypeText(QStringLiteral("7"));
    ASSERT_NE(F->E_IP4->Text(), QStringLiteral("1"));
    lwtest::Click(F->Btn_Next);
    EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Device not found in network")});
    EXPECT_TRUE(F->Btn_Next->Visible());
    Env.Clear_Errors();
    lwtest::Click(F->Btn_Ping);
    lwtest::Click(F->Btn_Next);
    EXPECT_TRUE(Env.Errors().isEmpty());
    EXPECT_TRUE(F->Btn_Update->Visible());
    EXPECT_EQ(Last_IP_Address, QStringLiteral("10.0.0.") + F->E_IP4->Text());
    F->Ping = std::make_unique<TIcmpEchoClient>();
    F->Check_Env.Tick = nullptr;
    F->Check_Env.Sleep = nullptr;
    F->Hide();
}

TEST(BootTCPForm, TextsFollowTheLanguage)
{
    TUpdate_Env Env;
    TFBootTCP *F = Update_Forms().Boot_TCP();
    F->Set_Lang();
    EXPECT_EQ(F->Caption(), QStringLiteral("Update Firmware from Etherner (UDP)"));
    EXPECT_EQ(F->L_IP_Address->Caption(), QStringLiteral("Insert the IP Address of  QR52307"));
    EXPECT_EQ(F->Btn_Update->Caption(), QStringLiteral("Execute update firmware"));
    EXPECT_EQ(F->ClientWidth(), Boot_Client_Width);
    EXPECT_EQ(F->ClientHeight(), Boot_Client_Height);
}

// "Update Device" for type 19 from hand-written project files to the updater,
// driven through the dialog as the user would.
TEST(BootTCPForm, UpdateDeviceType19EndToEnd)
{
    TUpdate_Env Env;
    ASSERT_NO_FATAL_FAILURE(Env.Use_Type19_Project());
    TFBootTCP *F = Update_Forms().Boot_TCP();
    F->CB_Read_Firm->SetChecked(false);
    bool Ran_Actions = false;
    Application->QueueCall([&] {
        Ran_Actions = true;
        EXPECT_TRUE(F->Modal());
        lwtest::Click(F->Btn_Ping);
        lwtest::Click(F->Btn_Next);
        lwtest::Click(F->Btn_Update);
        EXPECT_TRUE(F->Btn_Update->Visible()) << "stays on the second page";
        lwtest::CloseBox(F);
    });
    Update_Device_Gui(19);
    F->CB_Read_Firm->SetChecked(true);
    EXPECT_TRUE(Ran_Actions);
    ASSERT_TRUE(Env.Errors().isEmpty()) << Env.Errors().join('\n').toStdString();
    Env.Expect_Type19_Updated();
}

// The models without an image builder hand their updater the "bin" folder as
// it is, and every per-model updater a firmware image of the master folder:
// an empty folder or a missing image is told before the updater starts, and
// the updater does not start for nothing.
TEST(BootTCPForm, AMissingConfigurationOrFirmwareIsToldAndNothingStarts)
{
    struct Case
    {
        const char *What;
        bool Firmware, Conf, Image_There, Bin_Holds_A_File;
        QString Error; // empty: the updater runs
    };
    TUpdate_Env Env;
    const QString Bin = Join_Path(Project_Dir, QStringLiteral("bin"));
    const QString Image = Join_Path(Master_Dir, QStringLiteral("sim52321.sim"));
    const QString No_Conf = Lang(2186) + Bin, No_Image = Lang(2187) + Image;
    const Case Cases[] = {
        {"configuration only, empty bin folder", false, true, true, false, No_Conf},
        {"firmware only, no image", true, false, false, true, No_Image},
        {"both, no image and an empty folder", true, true, false, false, No_Image},
        {"firmware only, the image there", true, false, true, false, {}},
        {"both, the image and a file in the folder", true, true, true, true, {}},
    };
    ASSERT_EQ(Lang(2186), QStringLiteral("Error! The update is not started: the configuration to send is missing: "));
    ASSERT_EQ(Lang(2187), QStringLiteral("Error! The update is not started: the firmware image is missing: "));
    Env.Use_Project_Files(10);
    // The build of a type-10 program, which writes no bank file.
    Update_Build_Images = [] {
        Build_Project_Dir = Project_Dir;
        Fill_Project_Files(Build_Files, Project_Dir, 10);
        Build_Bin_Config(10);
        Save_Bin_Files(10);
    };
    Last_IP_Address = QStringLiteral("127.0.0.1");
    const QString Updater = QStringLiteral("TCP_52321_Update.exe");
    TFBootTCP *F = Update_Forms().Boot_TCP();
    const int Was_Type = F->Type;
    F->Type = 10;
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        QFile::remove(Image);
        QFile::remove(Join_Path(Bin, QStringLiteral("bank.txt")));
        QFile::remove(Join_Path(Program_Dir, Updater + QStringLiteral(".args")));
        for (auto [Want, Path] : {std::pair{C.Image_There, Image}, {C.Bin_Holds_A_File, Join_Path(Bin, QStringLiteral("bank.txt"))}}) {
            QFile File(Path);
            ASSERT_TRUE(!Want || (File.open(QIODevice::WriteOnly) && File.write("x") == 1));
        }
        Env.Put_Updater(Updater);
        Env.Clear_Errors();
        Application->QueueCall([&] {
            lwtest::Click(F->Btn_Ping);
            lwtest::Click(F->Btn_Next);
            // The boxes as the user leaves them: a click on each one that differs.
            for (auto [Box, Want] : {std::pair{F->CB_Firmware, C.Firmware}, {F->CB_Conf, C.Conf}})
                if (Box->Checked() != Want)
                    lwtest::Click(Box);
            EXPECT_EQ(F->CB_Firmware->Checked(), C.Firmware);
            EXPECT_EQ(F->CB_Conf->Checked(), C.Conf);
            lwtest::Click(F->Btn_Update);
            lwtest::CloseBox(F);
        });
        Update_Device_Gui(10);
        bool Ran = false;
        const QStringList Args = Env.Updater_Args(Updater, &Ran);
        if (C.Error.isEmpty()) {
            EXPECT_TRUE(Env.Errors().isEmpty()) << Env.Errors().join('\n').toStdString();
            EXPECT_TRUE(Ran);
            EXPECT_EQ(Args.value(6).toStdString(), Image.toStdString());
            EXPECT_EQ(Args.value(7).toStdString(), Bin.toStdString());
        } else {
            EXPECT_EQ(Env.Errors().join(u'\n').toStdString(), C.Error.toStdString());
            EXPECT_FALSE(Ran) << "the updater was started";
        }
    }
    F->CB_Firmware->SetChecked(true);
    F->CB_Conf->SetChecked(true);
    F->Type = Was_Type;
}

// ---- Serial dialog ------------------------------------------------------------------------

TEST(BootSerForm, PortListNextAndTheSerialUpdater)
{
    TUpdate_Env Env;
    Env.Put_Updater(QStringLiteral("Ser_52302_Update.exe"));
    TFBootSer *F = Update_Forms().Boot_Ser();
    F->Type = 1;

    Boot_Ser_Port_Source = [] { return QStringList(); };
    F->Show();
    EXPECT_EQ(F->CB_Com->Items()->Count(), 0);
    lwtest::Click(F->Btn_Next);
    EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Error! Select the COM port to use for the Update")});
    Env.Clear_Errors();
    EXPECT_TRUE(F->CB_Com->Visible());

    Boot_Ser_Port_Source = [] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB1")}; };
    lwtest::Click(F->Btn_COM_List);
    ASSERT_EQ(F->CB_Com->Items()->Count(), 2);
    EXPECT_EQ(F->CB_Com->ItemIndex(), 0);
    EXPECT_EQ(F->Btn_COM_List->Hint(), QStringLiteral("Update COM Ports List"));
    F->CB_Com->SetItemIndex(1);
    lwtest::Click(F->Btn_Next);
    EXPECT_TRUE(Env.Errors().isEmpty());
    EXPECT_FALSE(F->CB_Com->Visible());
    EXPECT_TRUE(F->Btn_Update->Visible());
    F->CB_Conf->SetChecked(false);
    lwtest::Click(F->Btn_Update);
    F->CB_Conf->SetChecked(true);
    const QStringList A = Env.Updater_Args(QStringLiteral("Ser_52302_Update.exe"));
    ASSERT_FALSE(A.isEmpty());
    EXPECT_EQ(A[0], QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(A.mid(1, 4), (QStringList{"FW", "FR", "NO", "PR"}));
    Boot_Ser_Port_Source = nullptr;
    F->Hide();
}

// ---- Registry -----------------------------------------------------------------------------

TEST(ShellForms, TheDialogsAreReachableThroughTheRegistry)
{
    Clear_Form_Registry();
    Register_Shell_Forms();
    for (const char *Name : {"TFBootTCP", "TFBootSer", "TFSoftOptions", "TFAbout"})
        EXPECT_NE(Find_Form(QString::fromLatin1(Name)), nullptr) << Name;
    Update_Forms().Set_BACnetType(2);
    EXPECT_EQ(Update_Forms().Boot_TCP()->BACnetType(), 2);

    // A language change reaches the update dialogs.
    TFBootSer *Ser = Update_Forms().Boot_Ser();
    Ser->L_Steps[0]->SetCaption(QString());
    Change_Language_Registered();
    EXPECT_EQ(Ser->L_Steps[0]->Caption(), Lang(75));
    Clear_Form_Registry();
}
