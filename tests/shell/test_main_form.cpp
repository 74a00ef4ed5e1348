// The main window: first start, the steps without a project, the remembered
// project, the BDT rule of type 8, the language change, the layout of every
// model, the exports, the scan step and the settings written on close.

#include "shell_windows_fixture.h"
#include "support/table_input.h"
#include "test_update_util.h"

#include "image_builder/image_builder.h"
#include "core/codes.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "platform/ui/combobox.h"
#include "shell/about_form.h"
#include "bacnet_objects_by_hand.h"
#include "shell/boot_forms.h"
#include "shell/options_form.h"
#include "shell/register_forms.h"
#include "shell/version_check.h"
#include "platform/ui/images.h"
#include "platform/rtl/strings.h"
#include "shell/main_layout.h"
#include "core/models.h"
#include "core/settings.h"
#include "shell/update_device.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <cstring>
#include "support/python.h"

using namespace lwtest;

namespace {

QString Settings_Xml(const QString &Project)
{
    return "<Conf_Settings><lastproj><projectname>" + Project +
           "</projectname></lastproj><lastipadd><ipaddress>10.1.1.1</ipaddress></lastipadd></Conf_Settings>";
}

} // namespace

TEST_F(ShellWindows, FirstStartInAnEmptyFolder)
{
    TFLoomwrightFirmWare *M = Start();
    for (const char *F : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(DirectoryExists(P(F))) << F;
    EXPECT_FALSE(DirectoryExists(P("TEMPLATE")));
    EXPECT_FALSE(FileExists(P("Loomwright.xml"))) << "written only on close";
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(enable_internet || enable_update || enable_jump_field_tables || Double_Click_Auto_Size);
    EXPECT_FALSE(M->Timer_Update->Enabled());
    EXPECT_EQ(M->Timer_Update->Interval(), 60000);
    EXPECT_FALSE(M->LL_Update->Visible());
    EXPECT_EQ(Caption("L_Name_Conf"), "None Configuration Opened ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Use Step1 to open or create new configuration");
    EXPECT_EQ(WindowCaption(M), "MorvikCorp - Loomwright TK52307 - BACnet / SNMP Manager ");
    EXPECT_EQ(Caption("L_SW_Code"), "TK52307");
    EXPECT_EQ(Caption("L_SW_Desc"), "BACnet / SNMP Manager - Converter");
    EXPECT_EQ(Project_Files.File_ParGen, "ParGen.xml") << "no project: the paths hold no folder";
    // The dialogs were created after the main window and copied the code.
    ASSERT_TRUE(FNew_Project && FOpenConf);
    EXPECT_EQ(FNew_Project->L_SW_Code->Caption(), "TK52307");
    EXPECT_EQ(FOpenConf->L_SW_Code->Caption(), "TK52307");
    EXPECT_EQ(Application->MainForm(), M);
    EXPECT_EQ(Boxes->Count(), 0);
}

TEST_F(ShellWindows, EveryProjectStepAnswersText18WithoutAProject)
{
    TFLoomwrightFirmWare *M = Start();
    int Clicked = 0;
    for (const char *Name : Main_Step_Button_Names()) {
        if (!std::strcmp(Name, "Btn_New") || !std::strcmp(Name, "Btn_Open"))
            continue;
        const int Before = Boxes->Count();
        TLbButton *B = M->Button(Name);
        ASSERT_TRUE(B) << Name;
        if (B->Visible()) {
            Click(B);
            ++Clicked;
        } else {
            M->Btn_Click(B); // the buttons of other models share the handler
        }
        ASSERT_EQ(Boxes->Count(), Before + 1) << Name;
        EXPECT_EQ(Boxes->Last().Text, "Error! Project not Valid") << Name;
        EXPECT_EQ(Boxes->Last().Type, mtError);
        EXPECT_EQ(Boxes->Last().Buttons, mbOKOnly);
    }
    EXPECT_EQ(Clicked, 5);
    EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));

    // Information and options work without a project.
    const int Seen = Boxes->Count();
    WhenModal(About_Dialog(), [] { Click(About_Dialog()->LbButton1); });
    Click(M->Btn_Info);
    WhenModal(Options_Dialog(), [] { Click(Options_Dialog()->Btn_Cancel); });
    Click(M->Btn_Opz);
    EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));
    EXPECT_EQ(Boxes->Count(), Seen);
    EXPECT_FALSE(FileExists(P("Loomwright.xml"))) << "Cancel writes no settings";
}

TEST_F(ShellWindows, RemembersADeletedProjectWithoutOpeningIt)
{
    Write("Loomwright.xml", Settings_Xml("Gone").toUtf8());
    TFLoomwrightFirmWare *M = Start();
    EXPECT_EQ(Project_Name, "Gone");
    EXPECT_TRUE(Project_Dir.isEmpty());
    EXPECT_EQ(Caption("L_Name_Conf"), "None Configuration Opened ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Use Step1 to open or create new configuration");
    EXPECT_EQ(Last_IP_Address, "10.1.1.1");
    M->Close();
    ProcessMessages();
    TXMLDocument Doc;
    Doc.LoadFromFile(P("Loomwright.xml"));
    EXPECT_EQ(Doc.DocumentElement().ChildNodes().FindNode("lastproj").ChildNodes().FindNode("projectname").Text(),
              "Gone");
}

TEST_F(ShellWindows, RemembersAnExistingProjectAndOpensIt)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Write("Loomwright.xml", Settings_Xml("Plant").toUtf8());
    Start();
    EXPECT_EQ(Project_Dir, P("PROJECTS/Plant"));
    EXPECT_EQ(Caption("L_Name_Conf"), "Opened Configuration of the Converter : ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Plant");
    EXPECT_EQ(Project_Files.File_SNMP_Manager, P("PROJECTS/Plant/SNMP_Manager.xml"));
}

TEST_F(ShellWindows, SettingsFileThatIsNotXmlIsReportedAndReplacedOnClose)
{
    Write("Loomwright.xml", "<Conf_Settings><lastproj>");
    TFLoomwrightFirmWare *M = Start();
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Type, mtWarning);
    EXPECT_TRUE(Boxes->Last().Text.contains("Loomwright.xml"));
    EXPECT_EQ(Language_Name, "English");
    M->Close();
    ProcessMessages();
    TXMLDocument Doc;
    EXPECT_NO_THROW(Doc.LoadFromFile(P("Loomwright.xml")));
}

TEST_F(ShellWindows, Type8BdtButtonFollowsBACnetType)
{
    struct Case
    {
        const char *ParGen; // nullptr: no file
        bool Enabled;
    };
    const Case Cases[] = {
        {"<ParGen><BACnet_Type>1</BACnet_Type></ParGen>", false},
        {"<ParGen><BACnet_Type>0</BACnet_Type></ParGen>", true},
        {"<ParGen><BACnet_Type>2</BACnet_Type></ParGen>", false},
        {"<ParGen><Other>1</Other></ParGen>", true},
        {nullptr, true},
        {"<ParGen><BACnet_Type>1</BACnet", true}, // cannot be read: as missing
    };
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Can")));
    Write("PROJECTS/Can/ParGen.xml", Cases[0].ParGen);
    Write("Loomwright.xml", Settings_Xml("Can").toUtf8());
    TFLoomwrightFirmWare *M = Start(8);
    TLbButton *Bdt = M->Button("Btn_BACnet_BDT_Access");
    ASSERT_TRUE(Bdt->Visible());
    EXPECT_FALSE(Bdt->Enabled()) << "after start-up";
    EXPECT_EQ(M->Get_Type_BACnet(), 1);
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.ParGen ? C.ParGen : "no file");
        if (C.ParGen)
            Write("PROJECTS/Can/ParGen.xml", C.ParGen);
        else
            QFile::remove(P("PROJECTS/Can/ParGen.xml"));
        Bdt->SetEnabled(!C.Enabled);
        // The general parameters open; the rule runs after them, however they end.
        WhenModal(FParGen, [] { Click(FParGen->Btn_Cancel); });
        Click(M->Button("Btn_Prm_Gen"));
        EXPECT_EQ(Bdt->Enabled(), C.Enabled);
    }
    EXPECT_EQ(M->Get_Type_BACnet(), 0) << "a file that cannot be read gives 0";
    ASSERT_EQ(Boxes->Count(), 1) << "only the dialog reports the file it cannot read";
    EXPECT_TRUE(Boxes->Last().Text.startsWith("Error! The file cannot be read: ")) << qPrintable(Boxes->Last().Text);
}

TEST_F(ShellWindows, LanguageChangeRenamesTheStepsAndTheConfigurationBox)
{
    ASSERT_TRUE(ForceDirectories(P("LANGUAGE")));
    Write("LANGUAGE/Italiano.lng", "STR15 = Nuova Configurazione\nSTR17 = Aggiorna\nSTR1 = Passo 1\n"
                                   "STR9 = Nessuna\nSTR12 = Informazioni\nSTR25 = Crea\n");
    TFLoomwrightFirmWare *M = Start();
    QStringList Order;
    for (const char *N : {"TFTemplate_Creation", "TFSoftOptions", "TFBootSer", "TFParGen", "TFAbout"}) {
        TFormHooks H;
        H.Set_Lang = [&Order, N] { Order << N; };
        Register_Form(N, H);
    }
    Language_Name = "Italiano";
    ASSERT_TRUE(Load_Language());
    M->Change_Language();
    EXPECT_EQ(Caption("Btn_New"), "Nuova Configurazione");
    EXPECT_EQ(Caption("Btn_CreateBin"), "Aggiorna");
    EXPECT_EQ(Caption("L_Step_1"), "Passo 1");
    EXPECT_EQ(M->Btn_Info->Hint(), "Informazioni");
    EXPECT_EQ(Caption("L_Name_Conf"), "Nessuna") << "the box takes the new language at once";
    EXPECT_EQ(Caption("L_Name_Conf_L2"), Lang(10));
    EXPECT_EQ(FNew_Project->Caption(), "Crea");
    // The other windows in the fixed order; TFAbout takes its texts itself.
    EXPECT_EQ(Order, QStringList({"TFSoftOptions", "TFBootSer", "TFParGen", "TFTemplate_Creation"}));

    // Opening a project then shows the box in the new language.
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/A")));
    WhenModal(FOpenConf, [] { Click(FOpenConf->Btn_OK); });
    Click(M->Button("Btn_Open"));
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "A");
    // Back to English with the project open: the box's first line follows.
    Write("LANGUAGE/Italiano.lng", "STR11 = Configurazione aperta : \n");
    ASSERT_TRUE(Load_Language());
    M->Change_Language();
    EXPECT_EQ(Caption("L_Name_Conf"), "Configurazione aperta :");
    Language_Name = "English";
    ASSERT_TRUE(Load_Language());
    M->Change_Language();
    EXPECT_EQ(Caption("L_Name_Conf"), "Opened Configuration of the Converter : ");
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "A");
}

TEST_F(ShellWindows, LayoutOfEveryModel)
{
    TFLoomwrightFirmWare *M = Start(19, false);
    for (const TModelInfo &Model : Model_Table()) {
        SCOPED_TRACE(Model.Type);
        M->Apply_Layout(Model.Type);
        const TMainLayout L = Main_Window_Layout(Model.Type);
        EXPECT_EQ(M->ClientWidth(), 694);
        EXPECT_EQ(M->ClientHeight(), L.Update_Top + 152);
        EXPECT_EQ(M->Button("Btn_CreateBin")->Top(), Update_Button_Top(Model.Type));
        EXPECT_EQ(M->Shape1->Top(), L.Update_Top + 51);
        int Steps = 0;
        for (TLabel *S : M->L_Step)
            Steps += S->Visible();
        EXPECT_EQ(Steps, Model.Row_Count());
        for (const TMainControl &C : L.Controls) {
            TControl *W = M->Control(C.Name);
            ASSERT_TRUE(W) << C.Name;
            EXPECT_EQ(W->Visible(), C.Visible) << C.Name;
            if (C.Visible) {
                EXPECT_EQ(W->BoundsRect().TopLeft(), TPoint(C.Left, C.Top)) << C.Name;
            }
        }
    }
}

TEST_F(ShellWindows, TheSnmpManagerWindowLooksAsDesigned)
{
    TFLoomwrightFirmWare *M = Start();
    struct Want
    {
        const char *Name;
        int Left, Top, Width, Height; // 0 x 0: a label, only its place is fixed
    };
    const Want Shown[] = {
        {"L_SW_Code", 16, 8, 0, 0},
        {"L_SW_Desc", 16, 42, 0, 0},
        {"L_Begin", 16, 84, 0, 0},
        {"L_Name_Conf", 87, 75, 0, 0},
        {"L_Name_Conf_L2", 87, 88, 0, 0},
        {"Btn_Info", 516, 8, 50, 50},
        {"Btn_Opz", 574, 8, 50, 50},
        {"Btn_Close", 632, 8, 50, 50},
        {"Btn_New", 80, 112, 170, 36},
        {"Btn_Open", 258, 112, 170, 36},
        {"Btn_Prm_Gen", 80, 156, 170, 36},
        {"Btn_SNMP_Manager_BACnet_SetAccess", 80, 200, 170, 36},
        {"Btn_SNMP_Manager_Access", 80, 244, 170, 36},
        {"Btn_BACnet_Objects_Map", 80, 288, 170, 36},
        {"Btn_CreateBin", 80, 332, 170, 36},
        {"L_Step_1", 16, 128, 0, 0},
        {"L_Step_2", 16, 172, 0, 0},
        {"L_Step_3", 16, 216, 0, 0},
        {"L_Step_4", 16, 260, 0, 0},
        {"L_Step_5", 16, 304, 0, 0},
        {"L_Step_6", 16, 348, 0, 0},
        {"L_Morvik", 565, 348, 0, 0},
        {"Shape2", 80, 70, 348, 36},
        {"Shape1", 10, 383, 674, 1},
    };
    for (const Want &W : Shown) {
        TControl *C = M->Control(W.Name);
        ASSERT_TRUE(C) << W.Name;
        EXPECT_TRUE(C->Visible()) << W.Name;
        const TRect R = C->BoundsRect();
        EXPECT_EQ(R.TopLeft(), TPoint(W.Left, W.Top)) << W.Name;
        if (W.Width) {
            EXPECT_EQ(R.Width(), W.Width) << W.Name;
            EXPECT_EQ(R.Height(), W.Height) << W.Name;
        } else {
            EXPECT_GT(R.Width(), 0) << W.Name;
        }
    }
    for (const char *Hidden : {"L_Step_7", "L_Step_8", "L_Step_9", "I_Tarvel", "LL_Update", "Btn_ScanDecode", "Btn_MBus"})
        EXPECT_FALSE(M->Control(Hidden)->Visible()) << Hidden;
    EXPECT_EQ(Caption("Btn_SNMP_Manager_BACnet_SetAccess"), Lang(1093));
    EXPECT_EQ(Caption("Btn_SNMP_Manager_Access"), Lang(1094));
    EXPECT_EQ(Caption("Btn_BACnet_Objects_Map"), Lang(120));
    EXPECT_EQ(Caption("L_Step_6"), "Step 6");
    EXPECT_EQ(M->ClientWidth(), 694);
    EXPECT_EQ(M->ClientHeight(), 484);
    EXPECT_EQ(M->BorderStyle(), bsSingle);
    EXPECT_EQ(M->Color(), TColor(0x00EDF7F8));
    EXPECT_TRUE(MatchesGolden(Screenshot(M), "main_window_19"));
}

TEST_F(ShellWindows, ObjectsMapExportNamesAndOverwriteQuestion)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Write("Loomwright.xml", Settings_Xml("Plant").toUtf8());
    TFLoomwrightFirmWare *M = Start();
    QStringList Written;
    Register_Export("Build_BACnet_Objects_Map", [&Written](const QString &F) { Written << F; });
    ScopedFileDialogs Dialogs;
    TLbButton *Map = M->Button("Btn_BACnet_Objects_Map");

    Dialogs->Accept(P("PROJECTS/Plant/map"));
    Click(Map);
    ASSERT_EQ(Dialogs->Requests.size(), 1u);
    EXPECT_TRUE(Dialogs->Requests[0].Save);
    EXPECT_EQ(Dialogs->Requests[0].InitialDir, P("PROJECTS/Plant"));
    EXPECT_EQ(Dialogs->Requests[0].FilterMasks, QStringList({"*.csv"}));
    EXPECT_FALSE(Dialogs->Requests[0].Options & ofOverwritePrompt) << "the window asks itself";
    Dialogs->Accept(P("PROJECTS/Plant/map.CsV"));
    Click(Map);
    EXPECT_EQ(Written, QStringList({P("PROJECTS/Plant/map.csv"), P("PROJECTS/Plant/map.CsV")}));
    EXPECT_EQ(Boxes->Count(), 0);

    // An existing file: text 21 with Yes, No and Cancel; only Yes goes on.
    Write("PROJECTS/Plant/map.csv", "old");
    for (int Answer : {mrNo, mrCancel, mrYes}) {
        Dialogs->Accept(P("PROJECTS/Plant/map"));
        Boxes->Answer(Answer);
        Click(Map);
        EXPECT_EQ(Boxes->Last().Text, "The File already exists! Do you want to overwrite the file?");
        EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
        EXPECT_EQ(Boxes->Last().Buttons, mbYesNoCancel);
    }
    EXPECT_EQ(Written.size(), 3);
    Dialogs->Cancel();
    Click(Map);
    EXPECT_EQ(Written.size(), 3);

    // An export not part of this build is logged.
    Clear_Export_Registry();
    Dialogs->Accept(P("PROJECTS/Plant/other"));
    Click(Map);
    EXPECT_EQ(Unbuilt_Log(), QStringList({"Build_BACnet_Objects_Map"}));
    EXPECT_EQ(Boxes->Last().Text, "This step is not part of this build (Build_BACnet_Objects_Map).");
    EXPECT_EQ(Boxes->Last().Type, mtInformation);
}

TEST_F(ShellWindows, ObjectsMapStepWritesTheMapOfTheOpenProject)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Write("Loomwright.xml", Settings_Xml("Plant").toUtf8());
    Write("PROJECTS/Plant/SNMP_BACnet_SetAccess.xml",
          "<BACnet_to_SNMP><BACnet_in_Read><row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"62\" Mnemonic=\"Room temp\"/>"
          "</BACnet_in_Read><BACnet_in_Write><row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"98\" Mnemonic=\"Set\"/>"
          "</BACnet_in_Write></BACnet_to_SNMP>");
    TFLoomwrightFirmWare *M = Start();
    ScopedFileDialogs Dialogs;
    TLbButton *Map = M->Button("Btn_BACnet_Objects_Map");
    auto Map_File = [this] {
        QFile F(P("PROJECTS/Plant/objects.csv"));
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    };

    Dialogs->Accept(P("PROJECTS/Plant/objects"));
    Click(Map);
    EXPECT_EQ(Map_File(), QByteArray("Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write\r\n"
                                     "Room temp; 0; ANALOG INPUT; degrees-Celsius;Read;\r\n"
                                     "Set; 1; ANALOG INPUT; percent;Write;\r\n"));
    EXPECT_EQ(Boxes->Count(), 0);
    EXPECT_TRUE(Unbuilt_Log().isEmpty());

    // A table file that cannot be read: an error box names it, and the map
    // written before stays as it was.
    const QByteArray Before = Map_File();
    Write("PROJECTS/Plant/SNMP_BACnet_SetAccess.xml", "<BACnet_to_SNMP>");
    Dialogs->Accept(P("PROJECTS/Plant/objects.csv"));
    Boxes->Answer(mrYes);
    Click(Map);
    ASSERT_EQ(Boxes->Count(), 2);
    EXPECT_EQ(Boxes->Boxes[0].Text, "The File already exists! Do you want to overwrite the file?");
    EXPECT_TRUE(Boxes->Last().Text.contains("SNMP_BACnet_SetAccess.xml")) << qPrintable(Boxes->Last().Text);
    EXPECT_EQ(Map_File(), Before);
}

TEST_F(ShellWindows, SnmpManagerStepEditsTheRequestTableOfTheProject)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Write("Loomwright.xml", Settings_Xml("Plant").toUtf8());
    Write("PROJECTS/Plant/SNMP_Manager.xml",
          "<SNMP_Agent_Access><row IP_Address=\"10.1.1.9\" Version=\"1\" OID=\"1.3.6.1\" Type=\"Int\" Mode=\"Get\" "
          "Position=\"0\" Number_Bytes=\"2\"/>"
          "</SNMP_Agent_Access>");
    TFLoomwrightFirmWare *M = Start();
    ASSERT_TRUE(FSNMPManagerAccess) << "created at start";
    EXPECT_EQ(FSNMPManagerAccess->L_SW_Code->Caption(), "TK52307");

    WhenModal(FSNMPManagerAccess, [] {
        EXPECT_EQ(FSNMPManagerAccess->Table().Cell(2, 1), "10.1.1.9");
        Enter_Cell(FSNMPManagerAccess->ACG_SNMP, 22, 1, "Meter");
        Click(FSNMPManagerAccess->Btn_OK);
    });
    Click(M->Button("Btn_SNMP_Manager_Access"));
    EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    TXMLDocument Doc;
    Doc.LoadFromFile(P("PROJECTS/Plant/SNMP_Manager.xml"));
    const IXMLNode Row = Doc.DocumentElement().ChildNodes().FindNode("row");
    EXPECT_EQ(Row.Attribute("Mnemonic").value_or("?"), "Meter");
    EXPECT_EQ(Row.Attribute("ConvertFrom").value_or("?"), "None");

    // The language change reaches the form.
    Language_List[1119] = "Indirizzo del dispositivo";
    M->Change_Language();
    EXPECT_EQ(FSNMPManagerAccess->Hint_SNMP->Get(1), "Indirizzo del dispositivo");
}

TEST_F(ShellWindows, ScanStepWarnsBeforeReplacingTheNetwork)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Meters")));
    Write("Loomwright.xml", Settings_Xml("Meters").toUtf8());
    TFLoomwrightFirmWare *M = Start(21);
    TLbButton *Scan = M->Button("Btn_ScanDecode");
    ASSERT_TRUE(Scan->Visible());
    EXPECT_EQ(Scan->BoundsRect(), TRect(516, 70, 516 + 166, 70 + 36));
    QStringList Calls;
    TFormHooks H;
    H.Prepare_Scan = [&Calls](int Code, const QString &File, int Form) {
        Calls << QStringLiteral("prepare %1 %2 %3").arg(Code).arg(File).arg(Form);
    };
    H.Show_Modal = [&Calls] {
        Calls << "shown";
        return int(mrOk);
    };
    Register_Form("TFScanDecode", H);

    Click(Scan); // no M-Bus file yet: no question
    EXPECT_EQ(Boxes->Count(), 0);
    const QString Expected = QStringLiteral("prepare %1 %2 %3")
                                 .arg(Get_XML_Code_Dev(21))
                                 .arg(P("PROJECTS/Meters/M_Bus.xml"))
                                 .arg(Is_Wireless_Form(21));
    EXPECT_EQ(Calls, QStringList({Expected, "shown"}));

    Write("PROJECTS/Meters/M_Bus.xml", "<M_Bus/>");
    Boxes->Answer(mrNo);
    Click(Scan);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, Lang(1278));
    EXPECT_EQ(Boxes->Last().Type, mtWarning);
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_EQ(Calls.size(), 2) << "No ends the step";
    Boxes->Answer(mrYes);
    Click(Scan);
    EXPECT_EQ(Calls.size(), 4);
}

// The scan step of the wireless model opens the scan window made at start,
// with its device code (12), the project's "M_Bus.xml" and both scan kinds.
TEST_F(ShellWindows, ScanStepOpensTheScanWindow)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Meters")));
    Write("Loomwright.xml", Settings_Xml("Meters").toUtf8());
    TFLoomwrightFirmWare *M = Start(21);
    ASSERT_NE(FScanDecode, nullptr);
    ASSERT_NE(FInsertKeyWireless, nullptr);
    bool Shown = false;
    Application->QueueCall([&] {
        Shown = Screen->ActiveForm() == FScanDecode;
        EXPECT_EQ(FScanDecode->XML_Code_Dev, 12u);
        EXPECT_EQ(FScanDecode->FileName_MBus, P("PROJECTS/Meters/M_Bus.xml"));
        EXPECT_EQ(FScanDecode->Form_Type, 1u);
        EXPECT_TRUE(FScanDecode->CB_ScanMethod->Visible());
        EXPECT_EQ(WindowCaption(FScanDecode), "Scan & Decode");
        CloseBox(FScanDecode);
    });
    Click(M->Button("Btn_ScanDecode"));
    EXPECT_TRUE(Shown);
}

TEST_F(ShellWindows, OptionsOkSavesTheSettingsAndSetsTheTimer)
{
    TFLoomwrightFirmWare *M = Start();
    TFormHooks H;
    int Result = mrCancel;
    H.Show_Modal = [&Result] {
        enable_internet = enable_update = true;
        Language_Name = "Deutsch";
        return Result;
    };
    Register_Form("TFSoftOptions", H);
    Click(M->Btn_Opz);
    EXPECT_FALSE(FileExists(P("Loomwright.xml"))) << "Cancel writes nothing";
    EXPECT_FALSE(M->Timer_Update->Enabled());
    Result = mrOk;
    Click(M->Btn_Opz);
    EXPECT_TRUE(FileExists(P("Loomwright.xml")));
    EXPECT_TRUE(M->Timer_Update->Enabled());
    EXPECT_EQ(M->Timer_Update->Interval(), 60000);
    enable_update = false;
    Click(M->Btn_Opz);
    EXPECT_TRUE(M->Timer_Update->Enabled()) << "the handler set both flags again";
}

TEST_F(ShellWindows, SettingsWrittenOnCloseElementByElement)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
    Write("Loomwright.xml", Settings_Xml("Plant").toUtf8());
    TFLoomwrightFirmWare *M = Start();
    Last_IP_Address = "192.168.5.7";
    enable_jump_field_tables = true;
    Double_Click_Auto_Size = true;
    Click(M->Btn_Close);
    ProcessMessages();
    EXPECT_FALSE(M->Visible());

    TXMLDocument Doc;
    Doc.LoadFromFile(P("Loomwright.xml"));
    const IXMLNode Root = Doc.DocumentElement();
    EXPECT_EQ(Root.NodeName(), "Conf_Settings");
    const std::pair<const char *, std::vector<std::pair<const char *, const char *>>> Want[] = {
        {"lastproj", {{"projectname", "Plant"}}},
        {"lastipadd", {{"ipaddress", "192.168.5.7"}}},
        {"lastlang", {{"language", "English"}}},
        {"lastinternet",
         {{"enable_internet", "0"}, {"enable_update", "0"}, {"enable_jump_field_tables", "1"},
          {"Double_Click_Auto_Size", "1"}}},
    };
    ASSERT_EQ(Root.ChildNodes().Count(), 4);
    for (int G = 0; G < 4; ++G) {
        const IXMLNode Group = Root.ChildNodes()[G];
        EXPECT_EQ(Group.NodeName(), Want[G].first);
        EXPECT_EQ(Group.AttributeCount(), 0);
        ASSERT_EQ(Group.ChildNodes().Count(), int(Want[G].second.size())) << Want[G].first;
        for (int K = 0; K < Group.ChildNodes().Count(); ++K) {
            EXPECT_EQ(Group.ChildNodes()[K].NodeName(), Want[G].second[size_t(K)].first);
            EXPECT_EQ(Group.ChildNodes()[K].Text(), Want[G].second[size_t(K)].second);
        }
    }
}

// The main road of the SNMP manager model, through the main window as a user
// takes it: a new project, its general parameters, then "Update Device" through
// the Ethernet dialog to the updater.
TEST_F(ShellWindows, Type19FromANewProjectToTheUpdater)
{
    TFLoomwrightFirmWare *M = Start();
    Write_Fake_Updater(P("Ethernet_Update.exe"), P("Ethernet_Update.xml"));
    Update_Build_Images = [] {
        Build_Bin_Config();
        Save_Bin_Files();
    };

    WhenModal(FNew_Project, [] {
        Click(FNew_Project->E_New_Proj);
        TypeText("Site");
        Click(FNew_Project->Btn_OK);
    });
    Click(M->Button("Btn_New"));
    ASSERT_TRUE(DirectoryExists(P("PROJECTS/Site/bin")));
    EXPECT_EQ(Caption("L_Name_Conf_L2"), "Site");

    WhenModal(FParGen, [] { Click(FParGen->Btn_OK); });
    Click(M->Button("Btn_Prm_Gen"));
    ASSERT_TRUE(FileExists(P("PROJECTS/Site/ParGen.xml")));
    TXMLDocument ParGen;
    ParGen.LoadFromFile(P("PROJECTS/Site/ParGen.xml"));
    EXPECT_EQ(ParGen.DocumentElement().ChildNodes().FindNode("BACnet_Type").Text(), "0");

    // "Set BACnet Access": three objects, typed where the cells take typing.
    ASSERT_NE(FBACnetSetAccess_ModSlave, nullptr);
    WhenModal(FBACnetSetAccess_ModSlave, [] {
        Enter_Three_Objects(FBACnetSetAccess_ModSlave);
        Click(FBACnetSetAccess_ModSlave->Btn_OK);
        EXPECT_EQ(FBACnetSetAccess_ModSlave->ModalResult(), mrOk);
    });
    Click(M->Button("Btn_SNMP_Manager_BACnet_SetAccess"));
    TXMLDocument Objects;
    Objects.LoadFromFile(P("PROJECTS/Site/SNMP_BACnet_SetAccess.xml"));
    EXPECT_EQ(Objects.SaveToXML(),
              "<BACnet_to_Modbus><BACnet_in_Read>"
              "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"\" Mnemonic=\"Temp\"/>"
              "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"4\" Bit=\"3\" Length=\"1\" Swap=\"\" Mnemonic=\"Door\"/>"
              "</BACnet_in_Read><BACnet_in_Write>"
              "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"10\" Bit=\"0\" Length=\"4\" Swap=\"\" Mnemonic=\"Set point\"/>"
              "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.207-->");

    // Two requests, one of them SNMPv3.
    WhenModal(FSNMPManagerAccess, [] {
        ZAzoRadoroDero *G = FSNMPManagerAccess->ACG_SNMP;
        Enter_Row(G, 1, {{2, "192.168.2.50"}, {3, "2"}, {4, "Vendrak"}, {5, "1.3.6.1.2.1.1.5.0"}, {6, "String"},
                         {7, "Get"}, {12, "0"}, {13, "32"}, {14, "None"}});
        Enter_Row(G, 2, {{2, "192.168.2.51"}, {3, "3"}, {5, "1.3.6.1.4.1.2021.10.1.3.1"}, {6, "Int"}, {7, "Get"},
                         {12, "32"}, {13, "4"}, {14, "Float * 100"}, {16, "monitor"}, {17, "authpass1"},
                         {19, "Auth NoPriv"}, {20, "MD5"}});
        Click(FSNMPManagerAccess->Btn_OK);
    });
    Click(M->Button("Btn_SNMP_Manager_Access"));
    ASSERT_TRUE(FileExists(P("PROJECTS/Site/SNMP_Manager.xml")));

    // The objects map of the three objects.
    {
        ScopedFileDialogs Dialogs;
        Dialogs->Accept(P("PROJECTS/Site/objects"));
        Click(M->Button("Btn_BACnet_Objects_Map"));
    }
    QFile Map(P("PROJECTS/Site/objects.csv"));
    ASSERT_TRUE(Map.open(QIODevice::ReadOnly)) << "the map was written";
    EXPECT_EQ(Map.readAll().toStdString(), "Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write\r\n"
                                           "Temp; 0; Analog Input; degrees-Celsius;Read;\r\n"
                                           "Door; 0; Binary Input; no-units;Read;\r\n"
                                           "Set point; 0; Analog Out; percent;Write;\r\n");

    Update_Device_By_Ethernet(M);

    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
    EXPECT_TRUE(FileExists(P("PROJECTS/Site/bin/bank1.bin")));
    TXMLDocument Job;
    Job.LoadFromFile(P("Ethernet_Update.xml"));
    EXPECT_EQ(Job.DocumentElement().ChildNodes().FindNode("IP_Address_Dev").Text(), "127.0.0.1");
    QFile Ran(P("Ethernet_Update.exe.args"));
    ASSERT_TRUE(Ran.open(QIODevice::ReadOnly)) << "the updater was started";
    EXPECT_EQ(Ran.readAll(), "") << "no arguments";
    EXPECT_TRUE(FileExists(P("Ethernet_Update.exe.args.job"))) << "the job file was there when it started";

    // The image holds the three objects and the two requests, read back by a
    // reader of its own.
    QProcess Py;
    Py.start(lwtest::Python3(), {LW_TEST_DATA_DIR "/../image_builder/check_bank19.py", P("PROJECTS/Site/bin/bank1.bin"),
                         "--requests"});
    ASSERT_TRUE(Py.waitForFinished(60000));
    EXPECT_EQ(Py.exitCode(), 0) << Py.readAllStandardError().toStdString();
    const QStringList Out = QString::fromLatin1(Py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Out.size(), 3) << qPrintable(Out.join(u'\n'));
    EXPECT_TRUE(Out[0].endsWith(" 2 requests, 3 objects: sound")) << qPrintable(Out[0]);
    EXPECT_EQ(Out[1], "request 0: 192.168.2.50 v2 Get oid=1.3.6.1.2.1.1.5.0 name=Vendrak pos=0 bytes=32");
    EXPECT_EQ(Out[2], "request 1: 192.168.2.51 v3 Get oid=1.3.6.1.4.1.2021.10.1.3.1 name=monitor pos=32 bytes=4");
}

// A long project name stays inside its frame, cut with "...", and a name is
// shown as typed.
TEST_F(ShellWindows, LongProjectNameIsCutInsideItsFrame)
{
    const QString Long = QStringLiteral("Plant R&D building 7 north wing heating and ventilation of every floor");
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/" + Long)));
    Write("Loomwright.xml", Settings_Xml(Long).toUtf8());
    TFLoomwrightFirmWare *M = Start();
    auto *L = dynamic_cast<TLabel *>(M->Control("L_Name_Conf_L2"));
    ASSERT_TRUE(L);
    EXPECT_EQ(L->Caption(), Long);
    EXPECT_EQ(L->DisplayCaption(), Long) << "\"&\" is no accelerator in a name";
    const TControl *Frame = M->Control("Shape2");
    EXPECT_LE(L->Left() + L->Width(), Frame->Left() + Frame->Width());
    // Nothing of the name is drawn right of the frame.
    const QImage Shot = Screenshot(M);
    const QRgb Back = Shot.pixel(Frame->Left() + Frame->Width() + 40, L->Top() + L->Height() / 2);
    for (int Y = L->Top(); Y < L->Top() + L->Height(); ++Y)
        for (int X = Frame->Left() + Frame->Width() + 1; X < 500; ++X)
            ASSERT_EQ(Shot.pixel(X, Y), Back) << X << "," << Y;
    // The shown text ends in "..." inside the frame.
    bool Drawn_Near_End = false;
    for (int Y = L->Top(); Y < L->Top() + L->Height(); ++Y)
        for (int X = Frame->Left() + Frame->Width() - 40; X < Frame->Left() + Frame->Width() - 1; ++X)
            Drawn_Near_End = Drawn_Near_End || qGray(Shot.pixel(X, Y)) < 128;
    EXPECT_TRUE(Drawn_Near_End);
}

// A language file that exists but cannot be read is reported at start; the
// built-in texts are used.
TEST_F(ShellWindows, UnreadableLanguageFileIsReportedAtStart)
{
    ASSERT_TRUE(ForceDirectories(P("LANGUAGE")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), P("LANGUAGE/Broken.lng")));
    Write("Loomwright.xml", "<Conf_Settings><lastlang><language>Broken</language></lastlang></Conf_Settings>");
    Start();
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_TRUE(Boxes->Last().Text.startsWith("Error! The language file cannot be read: " + P("LANGUAGE/Broken.lng")))
        << Boxes->Last().Text.toStdString();
    EXPECT_EQ(Caption("Btn_New"), "New Configuration");
}

// The web labels name the site whose page their click opens.
TEST_F(ShellWindows, WebLabelsShowTheSiteTheyOpen)
{
    TFLoomwrightFirmWare *M = Start();
    const QUrl Page(Product_Page_Link(19));
    EXPECT_EQ(Caption("L_Morvik"), Page.host());
    EXPECT_EQ(M->Control("L_Morvik")->Hint(), Page.toString());
    TFAbout *About = About_Dialog();
    About->Type = 19;
    About->Show();
    EXPECT_EQ(About->Label4->Caption(), Page.host());
    EXPECT_EQ(About->Label4->Hint(), Page.toString());
    About->Hide();
}

// The partner-branded model shows the partner's logo in place of the web label.
TEST_F(ShellWindows, Type2016ShowsThePartnersLogo)
{
    TFLoomwrightFirmWare *M = Start(2016);
    auto *Logo = dynamic_cast<TImage *>(M->Control("I_Tarvel"));
    ASSERT_TRUE(Logo && Logo->Visible());
    EXPECT_EQ(Logo->Picture()->Width(), 238);
    EXPECT_EQ(Logo->Picture()->Height(), 51);
    EXPECT_FALSE(M->Control("L_Morvik")->Visible());
    // Drawn, not blank: the band's colour and the name's white both show.
    const QImage Shot = Screenshot(M);
    QSet<QRgb> Colours;
    for (int X = Logo->Left(); X < Logo->Left() + Logo->Width(); X += 3)
        Colours.insert(Shot.pixel(X, Logo->Top() + Logo->Height() / 2));
    EXPECT_GE(Colours.size(), 3);
}

TEST_F(ShellWindows, MBusStepOpensTheNetworkEditorOfTheProject)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Meters")));
    Write("Loomwright.xml", Settings_Xml("Meters").toUtf8());
    Write("PROJECTS/Meters/M_Bus.xml", "<M-Bus_Network><Nodo Descrizione=\"Boiler\" ID_Primary=\"4\"/></M-Bus_Network>");
    for (const int Type : {1, 20, 21}) {
        SCOPED_TRACE(Type);
        TFLoomwrightFirmWare *M = Start(Type);
        ASSERT_TRUE(FMeter_Bus) << "created at start";
        EXPECT_EQ(FMeter_Bus->Type(), Type);
        WhenModal(FMeter_Bus, [] {
            ASSERT_EQ(FMeter_Bus->Nodi_List.size(), 1u);
            EXPECT_EQ(FMeter_Bus->NODE_ORIG->Item(0)->Text(), "ID 4 - Boiler");
            Click(FMeter_Bus->LbButton4);
        });
        Click(M->Button("Btn_MBus"));
        EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));
        EXPECT_EQ(Boxes->Count(), 0);
        TearDown();
    }
}
