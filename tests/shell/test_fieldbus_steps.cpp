// The steps of the SNMP agent, KNX, DMX and CANopen models on the main
// window: each opens its table, "Save MIB" writes the agent's MIB where the
// user says, asking before it replaces a file, and "EDS File" writes the
// CANopen converter's data sheet.

#include "shell_windows_fixture.h"

#include "exports/snmp_mib.h"
#include "fieldbus/canopen_forms.h"
#include "support/test_files.h"

using namespace lwtest;

namespace {

class FieldbusSteps : public ShellWindows
{
};

} // namespace

TEST_F(FieldbusSteps, EachModelsStepOpensItsTable)
{
    const struct
    {
        int Type;
        const char *Button;
        TAccess_Form *(*Form)();
        const char *Written;
    } Steps[] = {
        {17, "Btn_SNMP_Trap", []() -> TAccess_Form * { return FSNMP_Trap_Access; },
         "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.303-->"},
        {16, "Btn_KNX_Access", []() -> TAccess_Form * { return FKNXAccess; },
         "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.012-->"},
        {2016, "Btn_KNX_Access", []() -> TAccess_Form * { return FKNXAccess; },
         "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.012-->"},
        {8, "Btn_SDO_Server_CANopen", []() -> TAccess_Form * { return FSet_SDO_Server_Access; },
         "<EtherNetIP_to_SDO_CANopen><SDO_Read/><SDO_Write/></EtherNetIP_to_SDO_CANopen>"},
        {8, "Btn_SDO_Client_CANopen", []() -> TAccess_Form * { return FSet_SDO_Client_Access; },
         "<EtherNetIP_to_SDO_CANopen><SDO_Read/><SDO_Write/></EtherNetIP_to_SDO_CANopen>"},
        {8, "Btn_PDO_CANopen", []() -> TAccess_Form * { return FSet_PDO_Access; },
         "<EtherNetIP_to_SDO_CANopen><Receive_PDO/><Transmit_PDO/></EtherNetIP_to_SDO_CANopen>"},
    };
    for (const auto &S : Steps) {
        TFLoomwrightFirmWare *M = Open(S.Type);
        TAccess_Form *F = S.Form();
        ASSERT_NE(F, nullptr) << S.Type;
        WhenModal(F, [F] { Click(F->Btn_OK); });
        Click(M->Button(S.Button));
        EXPECT_EQ(Read_File(F->File_Path()), S.Written) << S.Type;
        EXPECT_EQ(Boxes->Count(), 0) << S.Type;
        TearDown();
        SetUp();
    }

    TFLoomwrightFirmWare *M = Open(18);
    ASSERT_NE(FDMXDefVal, nullptr);
    WhenModal(FDMXDefVal, [] { Click(FDMXDefVal->Btn_OK); });
    Click(M->Button("Btn_DMX_Default"));
    EXPECT_EQ(Read_File(FDMXDefVal->File_Path()).count("<Row Default_Value=\"0\" Mnemonic=\"\"/>"), 512);
}

TEST_F(FieldbusSteps, SaveMibAsksForTheFileAndBeforeReplacingOne)
{
    TFLoomwrightFirmWare *M = Open(17);
    Write("PROJECTS/Plant/SNMP_Trap.xml",
          "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" Description=\"temp1\"/></SNMP_Trap_Read>"
          "<SNMP_Trap_Write/></SNMP_Trap>");
    ScopedFileDialogs Dialogs;
    TLbButton *Mib = M->Button("Btn_SNMP_MIB");
    const QString File = P("PROJECTS/Plant/GATEWAY.mib");

    Dialogs->Cancel();
    Click(Mib);
    ASSERT_EQ(Dialogs->Requests.size(), 1u);
    EXPECT_TRUE(Dialogs->Requests[0].Save);
    EXPECT_EQ(Dialogs->Requests[0].InitialDir, P("PROJECTS/Plant"));
    EXPECT_EQ(Dialogs->Requests[0].DefaultExt, "mib");
    EXPECT_FALSE(FileExists(File));

    Dialogs->Accept(File);
    Click(Mib);
    EXPECT_EQ(Boxes->Count(), 0);
    const QByteArray Written = Read_File(File);
    EXPECT_TRUE(Written.contains("\r\ntemp1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                 "DESCRIPTION \"temp1\" ::= { bufferinval 1 }\r\n"));

    // An existing file: text 1916 with Yes and No; No keeps the file.
    Write("PROJECTS/Plant/GATEWAY.mib", "old");
    Dialogs->Accept(File);
    Boxes->Answer(mrNo);
    Click(Mib);
    EXPECT_EQ(Boxes->Last().Text, "File already exists. Do you want to overwrite?");
    EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_EQ(Read_File(File), "old");
    Dialogs->Accept(File);
    Boxes->Answer(mrYes);
    Click(Mib);
    EXPECT_EQ(Read_File(File), Written);
}

TEST_F(FieldbusSteps, EdsFileWritesTheDataSheetWhereTheUserSays)
{
    TFLoomwrightFirmWare *M = Open(8);
    Write("PROJECTS/Plant/PDO_CANopen.xml",
          "<EtherNetIP_to_SDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"2\"/></Receive_PDO>"
          "<Transmit_PDO/></EtherNetIP_to_SDO_CANopen>");
    ScopedFileDialogs Dialogs;
    TLbButton *Eds = M->Button("Btn_CANopen_EDS");
    ASSERT_TRUE(Eds->Visible());
    EXPECT_EQ(Eds->Caption(), "EDS File");
    const QString File = P("PROJECTS/Plant/node.eds");

    Dialogs->Cancel();
    Click(Eds);
    ASSERT_EQ(Dialogs->Requests.size(), 1u);
    EXPECT_TRUE(Dialogs->Requests[0].Save);
    EXPECT_EQ(Dialogs->Requests[0].InitialDir, P("PROJECTS/Plant"));
    EXPECT_EQ(Dialogs->Requests[0].FilterMasks, QStringList({"*.eds"}));
    EXPECT_FALSE(FileExists(File));

    Dialogs->Accept(File);
    Click(Eds);
    EXPECT_EQ(Boxes->Count(), 0);
    const QByteArray Written = Read_File(File);
    EXPECT_TRUE(Written.startsWith("[FileInfo]\r\nFileName=BACnet_CANopen.eds\r\n"));
    EXPECT_TRUE(Written.contains("\r\nNrOfRXPDO=1\r\nNrOfTXPDO=0\r\n"));

    // A server table the sheet cannot describe: the box names the file, and
    // the sheet written before stays.
    Write("PROJECTS/Plant/SDO_Server_CANopen.xml", "<EtherNetIP_to_SDO_CANopen><SDO_Read/></EtherNetIP_to_SDO_CANopen>");
    Dialogs->Accept(File);
    Click(Eds);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_TRUE(Boxes->Last().Text.contains("SDO_Server_CANopen.xml")) << qPrintable(Boxes->Last().Text);
    EXPECT_EQ(Read_File(File), Written);
}
