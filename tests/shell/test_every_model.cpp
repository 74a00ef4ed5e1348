// Every model's program: the main window of each converter model, started as
// the program starts it, with every step button clicked as a user does. Each
// step opens its window (confirmed with its OK, clicked at its screen point,
// or closed with Escape, or Cancel where neither closes it) or runs its export
// to the file the user names.

#include "shell_windows_fixture.h"

#include "core/models.h"
#include "shell/main_layout.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <cstring>
#include <map>

using namespace lwtest;

namespace {

// What the program does not build yet: steps that open one of these windows or
// run one of these exports say "not part of this build". The list only shrinks;
// once it is empty every step of every model works.
const QStringList Not_Built = {
};

// The caption each window shows when a step opens it; "class@type" where a
// model's differs.
const std::map<QString, QString> Window_Captions = {
    {"TFParGen", "Communication Parameters"},
    {"TFBACnetSetAccess", "Set BACnet Access"},
    {"TFBACnetSetAccess_ModSlave", "Set BACnet Access"},
    {"TFBACnet_BDT", "Broadcast Distribution Table Access"},
    {"TFSetAccess", "Set Modbus Access"},
    {"TFSetAccessTCP", "Set Modbus TCP Access"},
    {"TFCAN_Rec_Frames", "Receive CAN Frames"},
    {"TFCAN_Send_Frame", "Send CAN Frames"},
    {"TF_Rec_Info", "Receive CAN Frames Info"},
    {"TF_Sen_Info", "Send CAN Frames Info"},
    {"TFSet_SDO_Server_Access", "Set SDO Server Access"},
    {"TFSet_SDO_Client_Access", "Set SDO Client Access"},
    {"TFSet_PDO_Access", "Set PDO Access"},
    {"TFDNet", "DeviceNet Network"},
    {"TFDefOffset", "Define Offset"},
    {"TFReceiveJ1939", "Receive J1939 Frames"},
    {"TFTransmitJ1939", "Transmit J1939 Frames"},
    {"TFReceiveNMEA", "Receive NMEA 2000 Frames"},
    {"TFTransmitNMEA", "Transmit NMEA 2000 Frames"},
    {"TFKNXAccess", "KNX Set Access"},
    {"TFDMXDefVal", "DMX Default Value"},
    {"TFSNMPManagerAccess", "Set SNMP Manager Access"},
    {"TFSNMP_Trap_Access", "Set SNMP Access"},
    {"TFMeter_Bus", "M-Bus Network"},
    {"TFScanDecode", "Scan & Decode"},
    {"TFConf_BAC_MBus_Fenwicke", "BACnet / M-Bus Configuration (SL)"},
    {"TFConf_BAC_MBus_Fenwicke@1002", "PROFINET / M-Bus Configuration "},
};

// The modal window on the screen, other than the main window; null when none.
TCustomForm *Modal_Window()
{
    for (int I = Screen->FormCount() - 1; I >= 0; --I)
        if (TCustomForm *F = Screen->Forms(I); F->Modal() && F != FLoomwrightFirmWare)
            return F;
    return nullptr;
}

// Closes a modal window as a user gives up on it: Escape, else its Cancel button.
bool Close_As_User(TCustomForm *F)
{
    PressKey(VK_ESCAPE);
    ProcessMessages();
    for (const char *Name : {"Btn_Cancel", "LbButton4"}) {
        if (F->ModalResult() != mrNone)
            break;
        if (auto *C = dynamic_cast<TControl *>(F->FindComponent(QString::fromLatin1(Name))); C && C->Visible()) {
            ClickOnScreen(C);
            ProcessMessages();
        }
    }
    // A window without Cancel (the scan window) closes by its close box.
    if (F->ModalResult() == mrNone) {
        CloseBox(F);
        ProcessMessages();
    }
    return F->ModalResult() != mrNone;
}

class EveryModel : public ShellWindows
{
protected:
    // Clicks Button; returns the class and caption of the window it opened
    // ("TFDNet|DeviceNet Network"), having closed it, or "" when none opened.
    // With Ok, the window is closed with its OK button instead.
    QString Click_Step(TFLoomwrightFirmWare *M, const char *Button, bool Ok = false)
    {
        QString Opened;
        Application->QueueCall([&Opened, Ok] {
            if (TCustomForm *F = Modal_Window()) {
                Opened = F->ClassName() + u'|' + WindowCaption(F);
                if (Ok) {
                    // The window's main action, clicked where the user sees it.
                    for (const char *Name : {"Btn_OK", "LbButton2"})
                        if (auto *B = dynamic_cast<TControl *>(F->FindComponent(QString::fromLatin1(Name)));
                            B && B->Visible()) {
                            ClickOnScreen(B);
                            break;
                        }
                    ProcessMessages();
                }
                if (F->ModalResult() == mrNone && !Close_As_User(F)) {
                    ADD_FAILURE() << qPrintable(F->ClassName()) << " does not close with Escape or Cancel";
                    F->SetModalResult(mrCancel);
                }
            }
        });
        Click(M->Button(Button));
        ProcessMessages();
        return Opened;
    }

    // The files of the project folder whose names begin with Prefix.
    QStringList Written(const QString &Prefix) const
    {
        return QDir(P("PROJECTS/Plant")).entryList({Prefix + u'*'}, QDir::Files);
    }
};

} // namespace

TEST_F(EveryModel, EveryStepOpensItsWindowOrWritesItsExport)
{
    // Update Device is the last step of every model; its road is tested on its own.
    Update_Build_Images = [] {};
    for (const TModelInfo &Model : Model_Table()) {
        SCOPED_TRACE(Model.Type);
        TFLoomwrightFirmWare *M = Open(Model.Type);
        for (const TMainControl &C : Main_Window_Layout(Model.Type).Controls) {
            if (C.Kind != TMainControlKind::Step_Button || !C.Visible)
                continue;
            SCOPED_TRACE(C.Name);
            const TMainClick What = Main_Click(QString::fromLatin1(C.Name), true, Model.Type);
            const QString Target = QString::fromLatin1(What.Target ? What.Target : "");
            if (Not_Built.contains(Target))
                continue;
            Clear_Unbuilt_Log();
            const int Boxes_Before = Boxes->Count();
            switch (What.Action) {
            case TMainAction::Export_Csv:
            case TMainAction::Export_EDS:
            case TMainAction::Export_Call: {
                // The export asks for its file: the user names one in the project.
                const QString Name = QStringLiteral("export_%1_%2").arg(Model.Type).arg(QString::fromLatin1(C.Name));
                ScopedFileDialogs Dialogs;
                Dialogs->Accept(P("PROJECTS/Plant/" + Name));
                EXPECT_EQ(Click_Step(M, C.Name), "");
                // The DeviceNet master, NMEA 2000, Ethernet and J1939 models show the
                // objects map step, but their map has no lines: the step says so and
                // asks for no file, and none is written, not even an empty one.
                const bool No_Map = std::strcmp(C.Name, "Btn_BACnet_Objects_Map") == 0 &&
                                    QList<int>{10, 13, 14, 15}.contains(Model.Type);
                EXPECT_EQ(Dialogs->Requests.size(), No_Map ? 0u : 1u);
                if (No_Map && Boxes->Count() == Boxes_Before + 1) {
                    EXPECT_EQ(Boxes->Last().Text, "This converter model has no objects map export");
                    Boxes->Boxes.pop_back();
                } else if (No_Map) {
                    ADD_FAILURE() << "no box says the model has no objects to map";
                }
                EXPECT_EQ(Written(Name).size(), No_Map ? 0 : 1) << "the export wrote its file";
                break;
            }
            case TMainAction::Export_PROFINET_XML: {
                // The file-name dialog, then the folder; the name is the dialog's.
                ScopedFileDialogs Dialogs;
                Dialogs->Accept(P("PROJECTS/Plant/x.xml"));
                EXPECT_EQ(Click_Step(M, C.Name, true).section(u'|', 0, 0), "TFProfinetFileName");
                const QStringList Files = Written("GSDML-");
                EXPECT_EQ(Files.size(), 1) << "the export wrote its file";
                for (const QString &F : Files)
                    QFile::remove(P("PROJECTS/Plant/" + F));
                break;
            }
            case TMainAction::Update_Device: {
                const QString Opened = Click_Step(M, C.Name);
                EXPECT_TRUE(Opened.startsWith("TFBootTCP|") || Opened.startsWith("TFBootSer|")) << qPrintable(Opened);
                break;
            }
            case TMainAction::New_Project:
            case TMainAction::Open_Project: {
                const QString Opened = Click_Step(M, C.Name);
                EXPECT_TRUE(Opened.startsWith(What.Action == TMainAction::New_Project ? "TFNew_Project|" : "TFOpenConf|"))
                    << qPrintable(Opened);
                break;
            }
            default: {
                // Each window is confirmed with its OK ("Set Communication" first:
                // the exports read its file).
                const QString Opened = Click_Step(M, C.Name, true);
                const QString Class = Opened.section(u'|', 0, 0);
                EXPECT_EQ(Class, Target);
                auto Caption = Window_Captions.find(Class + u'@' + QString::number(Model.Type));
                if (Caption == Window_Captions.end())
                    Caption = Window_Captions.find(Class);
                if (Caption != Window_Captions.end())
                    EXPECT_EQ(Opened.section(u'|', 1), Caption->second);
                else
                    ADD_FAILURE() << qPrintable(Class) << " opened with the caption \""
                                  << qPrintable(Opened.section(u'|', 1)) << "\", which Window_Captions lacks";
                break;
            }
            }
            EXPECT_EQ(Unbuilt_Log(), QStringList());
            for (int I = Boxes_Before; I < Boxes->Count(); ++I) {
                const QString &Text = Boxes->Boxes[size_t(I)].Text;
                // The network the M-Bus step saved with OK: the scan asks before it goes on.
                if (std::strcmp(C.Name, "Btn_ScanDecode") == 0 && Text.startsWith("M_Bus network configuration already exists"))
                    continue;
                ADD_FAILURE() << "box: " << qPrintable(Text);
            }
        }
        TearDown();
        SetUp();
    }
}

// The list of what is not built names only steps some model has, and none
// that the program registers: it shrinks as they are built.
TEST_F(EveryModel, TheListOfWhatIsNotBuiltHoldsOnlyThat)
{
    Start(19, false);
    for (const QString &N : Not_Built)
        EXPECT_TRUE(Find_Form(N) == nullptr && Find_Export(N) == nullptr) << qPrintable(N) << " is built now";

    QStringList Targets;
    for (const TModelInfo &Model : Model_Table())
        for (const TMainControl &C : Main_Window_Layout(Model.Type).Controls)
            if (C.Kind == TMainControlKind::Step_Button && C.Visible)
                if (const char *T = Main_Click(QString::fromLatin1(C.Name), true, Model.Type).Target)
                    Targets << QString::fromLatin1(T);
    for (const QString &N : Not_Built)
        EXPECT_TRUE(Targets.contains(N)) << qPrintable(N);
}
