// The device-description steps of the main window, from projects filled in
// through the forms as a user does: the EDE file and the GSDML file of the
// PROFINET converter, the GSD file of the PROFIBUS slave and the register
// map of the template-based masters, with their dialogs and questions.

#include "shell_windows_fixture.h"

#include "bacnet_objects_by_hand.h"
#include "exports/export_reader.h"
#include "exports/gsdml_export.h"
#include "shell/profinet_file_name_form.h"
#include "support/test_files.h"
#include "tables/pargen_form.h"

using namespace lwtest;

namespace {

class DeviceExportSteps : public ShellWindows
{
protected:
    // "Set Communication": the edits retyped, then OK.
    void Set_Parameters(TFLoomwrightFirmWare *M, std::vector<std::pair<const char *, QString>> Edits)
    {
        WhenModal(FParGen, [this, Edits] {
            for (const auto &[Name, Text] : Edits) {
                TEdit *E = FParGen->Edit(Name);
                ASSERT_NE(E, nullptr) << Name;
                Click(E);
                E->SelectAll();
                PressKey(VK_DELETE);
                TypeText(Text);
            }
            Click(FParGen->Btn_OK);
            EXPECT_EQ(FParGen->ModalResult(), mrOk) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        });
        Click(M->Button("Btn_Prm_Gen"));
    }
    // The dialog answers Answer, then the step's button is clicked.
    void Export(TFLoomwrightFirmWare *M, const char *Button, const QString &Answer)
    {
        ScopedFileDialogs Dialogs;
        Dialogs->Accept(Answer);
        Click(M->Button(Button));
        Requests = Dialogs->Requests;
    }
    std::vector<TFileDialogRequest> Requests;
};

// Header line 3 holds the time of the export.
QByteArray Without_Time(QByteArray EDE)
{
    const int From = EDE.indexOf("TIMESTAMP_OF_LAST_CHANGE;");
    const int To = EDE.indexOf(";;;;;;", From);
    return From < 0 || To < 0 ? EDE : EDE.replace(From, To - From, "TIMESTAMP_OF_LAST_CHANGE;hh:mm:ss dd/mm/yyyy");
}

} // namespace

TEST_F(DeviceExportSteps, ProfinetConverterEdeAndGsdml)
{
    TFLoomwrightFirmWare *M = Open(9);
    Set_Parameters(M, {{"E_BACnet_Dev_Ide", "4096"}, {"E_B_IN_PROFINET", "100"}, {"E_B_OUT_PROFINET", "20"},
                       {"E_PROFINET_Name", "plant4"}});
    ASSERT_NE(FBACnetSetAccess_ModSlave, nullptr);
    WhenModal(FBACnetSetAccess_ModSlave, [] {
        Enter_Three_Objects(FBACnetSetAccess_ModSlave);
        Click(FBACnetSetAccess_ModSlave->Btn_OK);
    });
    Click(M->Button("Btn_PROFINET_BACnet_SetAccess"));

    // The EDE file of the three objects, read back by Python's csv.
    Export(M, "Btn_BACnet_EDE_File", P("PROJECTS/Plant/objects"));
    const QString EDE = P("PROJECTS/Plant/objects.csv");
    Expect_Golden_Bytes(Without_Time(Read_File(EDE)), QStringLiteral("EDE_Access_9.csv"));
    const std::vector<QStringList> Rows = Csv_Rows(EDE);
    ASSERT_EQ(Rows.size(), 10u);
    EXPECT_EQ(Rows[9], QStringList({"4096_Set point_0", "4096", "Set point", "1", "0", "Set point", "98", ""}));
    EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());

    // The GSDML file: the typed part between the fixed ones; the dialog gives
    // the folder only.
    ASSERT_NE(FProfinetFileName, nullptr);
    const QString Name = "GSDML-V2.31-Morvik-QR52320_hall" + GSDML_Fixed_Part_2(Date());
    auto Name_Dialog = [this](const char *User) {
        WhenModal(FProfinetFileName, [User] {
            Click(FProfinetFileName->E_XML_User);
            FProfinetFileName->E_XML_User->SelectAll();
            PressKey(VK_DELETE);
            TypeText(QString::fromLatin1(User));
            Click(FProfinetFileName->Btn_OK);
        });
    };
    Name_Dialog("hall");
    Export(M, "Btn_PROFINET_XML", P("PROJECTS/Plant/another name.xml"));
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].InitialDir, P("PROJECTS/Plant"));
    EXPECT_EQ(Requests[0].FileName, Name);
    EXPECT_EQ(Requests[0].FilterMasks, QStringList({Name}));
    const QString GSDML = P("PROJECTS/Plant/" + Name);
    EXPECT_FALSE(FileExists(P("PROJECTS/Plant/another name.xml")));
    Expect_Golden_Bytes(Read_File(GSDML), QStringLiteral("GSDML_9_plant.xml"));
    EXPECT_EQ(Xmllint_Errors(GSDML), "");
    EXPECT_EQ(Boxes->Count(), 0);

    // Replacing it asks text 790; No keeps the file, Yes writes it again.
    Write_File(GSDML, "old");
    for (const int Answer : {mrNo, mrYes}) {
        Name_Dialog("hall");
        Boxes->Answer(Answer);
        Export(M, "Btn_PROFINET_XML", P("PROJECTS/Plant/x.xml"));
        EXPECT_EQ(Boxes->Last().Text, "File already exists! Do you want to overwrite the file?");
        EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
        EXPECT_EQ(Read_File(GSDML) == "old", Answer == mrNo);
    }

    // A station name outside the PROFINET rules (the settings form refuses
    // it, a file edited elsewhere may hold it): an error box, no file.
    QByteArray ParGen = Read_File(P("PROJECTS/Plant/ParGen.xml"));
    ParGen.replace("<PROFINET_NAME_STA>plant4</PROFINET_NAME_STA>", "<PROFINET_NAME_STA>Hall 4</PROFINET_NAME_STA>");
    ASSERT_TRUE(ParGen.contains("Hall 4"));
    Write("PROJECTS/Plant/ParGen.xml", ParGen);
    Name_Dialog("");
    const int Before = Boxes->Count();
    Export(M, "Btn_PROFINET_XML", P("PROJECTS/Plant/x.xml"));
    ASSERT_EQ(Boxes->Count(), Before + 1);
    EXPECT_TRUE(Boxes->Last().Text.startsWith("Error! The PROFINET Name of Station")) << qPrintable(Boxes->Last().Text);
    EXPECT_TRUE(Boxes->Last().Text.endsWith(": \"Hall 4\""));
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_FALSE(FileExists(P("PROJECTS/Plant/GSDML-V2.31-Morvik-QR52320" + GSDML_Fixed_Part_2(Date()))));
}

TEST_F(DeviceExportSteps, ProfibusSlaveGsd)
{
    TFLoomwrightFirmWare *M = Open(6);
    // Without the general parameters: text 535 and no dialog.
    Export(M, "Btn_PROFIBUS_GSD", P("PROJECTS/Plant/device"));
    EXPECT_TRUE(Requests.empty());
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, "Error! Please set the Set Communication Parameter before to create the GSD file");

    Set_Parameters(M, {{"E_B_IN_PROFI_Slave", "64"}, {"E_B_OUT_PROFI_Slave", "130"}});
    Export(M, "Btn_PROFIBUS_GSD", P("PROJECTS/Plant/Device.GSD"));
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].InitialDir, P("PROJECTS/Plant"));
    EXPECT_EQ(Requests[0].FilterMasks, QStringList({"*.gsd"}));
    const QByteArray Gsd = Read_File(P("PROJECTS/Plant/Device.GSD"));
    Expect_Golden_Bytes(Gsd, QStringLiteral("PROFIBUS_130_64.gsd"));
    const TReader_Run R = Read_Export("gsd", P("PROJECTS/Plant/Device.GSD"));
    EXPECT_EQ(R.Exit, 0) << R.Err.toStdString();
    EXPECT_EQ(R.Out.trimmed(), "frames=18 modules=4 slots=4");

    // ".gsd" is added unless the name ends in it, in any case.
    for (const char *Typed : {"device", "a.gsd.txt"})
        Export(M, "Btn_PROFIBUS_GSD", P(QStringLiteral("PROJECTS/Plant/") + Typed));
    EXPECT_TRUE(FileExists(P("PROJECTS/Plant/device.gsd")));
    EXPECT_TRUE(FileExists(P("PROJECTS/Plant/a.gsd.txt.gsd")));

    // Replacing asks text 534; No writes nothing.
    Write("PROJECTS/Plant/device.gsd", "old");
    Boxes->Answer(mrNo);
    Export(M, "Btn_PROFIBUS_GSD", P("PROJECTS/Plant/device"));
    EXPECT_EQ(Boxes->Last().Text, "File already exists! Do you want to overwrite the file?");
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_EQ(Read_File(P("PROJECTS/Plant/device.gsd")), "old");
}

TEST_F(DeviceExportSteps, RegisterMapStepOfTheTemplateMasters)
{
    for (const int Type : {1002, 1003}) {
        TFLoomwrightFirmWare *M = Open(Type);
        EXPECT_EQ(Caption("Btn_PROFINET_Map"), Type == 1002 ? "PROFINET Map" : "Modbus Map");
        // No device list yet: the header alone.
        const QString Map = P(QStringLiteral("PROJECTS/Plant/map%1").arg(Type));
        Export(M, "Btn_PROFINET_Map", Map);
        EXPECT_EQ(Read_File(Map + ".csv"), "Registers; ID Type; ID; Description;ReadWrite;\r\n");
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());
        TearDown();
        SetUp();
    }
}
