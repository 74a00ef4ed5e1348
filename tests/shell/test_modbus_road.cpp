// The main road of the Modbus master models (types 0 and 3), through the main
// window as a user takes it: a new project, its general parameters, the
// BACnet objects, the Modbus requests (a register request with no Start Bit,
// a coil request), the broadcast distribution table where the model has one,
// then "Update Device"; the bank files are read back by a reader of their own.

#include "support/test_files.h"
#include "modbus_tables_by_hand.h"
#include "shell_windows_fixture.h"
#include "test_update_util.h"

#include "image_builder/image_builder.h"
#include "shell/boot_forms.h"
#include "shell/update_device.h"

#include <QProcess>
#include "support/python.h"

using namespace lwtest;

namespace {

class ModbusRoad : public ShellWindows
{
protected:
    void Road(int Type)
    {
        const bool TCP = Type == 3;
        TFLoomwrightFirmWare *M = Start(Type);
        Write_Fake_Updater(P("Ethernet_Update.exe"), P("Ethernet_Update.xml"));
        // The program builds the type it was made for; this test, the type it shows.
        auto Build = [Type] {
            Build_Project_Dir = Project_Dir;
            Build_Files = Project_Files;
            Build_Bin_Config(Type);
            Save_Bin_Files(Type);
        };
        Update_Build_Images = Build;
        WhenModal(FNew_Project, [] {
            Click(FNew_Project->E_New_Proj);
            TypeText("Plant");
            Click(FNew_Project->Btn_OK);
        });
        Click(M->Button("Btn_New"));
        ASSERT_TRUE(DirectoryExists(P("PROJECTS/Plant/bin")));
        WhenModal(FParGen, [] { Click(FParGen->Btn_OK); });
        Click(M->Button("Btn_Prm_Gen"));

        // One BACnet object on each side.
        ASSERT_NE(FBACnetSetAccess, nullptr);
        WhenModal(FBACnetSetAccess, [] {
            Enter_Master_Objects(FBACnetSetAccess);
            Click(FBACnetSetAccess->Btn_OK);
        });
        Click(M->Button(TCP ? "Btn_ModTCPM_BACnet_SetAccess" : "Btn_ModM_BACnet_SetAccess"));
        ASSERT_TRUE(FileExists(Project_Files.File_BACnet_1));

        // Two read requests and one write request; register requests leave
        // their Start Bit empty.
        TModbus_Access_Base *Q = TCP ? static_cast<TModbus_Access_Base *>(FSetAccessTCP) : FSetAccess;
        ASSERT_NE(Q, nullptr);
        WhenModal(Q, [Q] {
            Enter_Three_Requests(Q);
            Click(Q->Btn_OK);
            EXPECT_EQ(Q->ModalResult(), mrOk);
        });
        Click(M->Button(TCP ? "Btn_ModTCPM_SetAccess" : "Btn_ModM_SetAccess"));
        const QString Requests = TCP ? Project_Files.File_ModbusTCPM : Project_Files.File_ModbusM;
        const QByteArray Written = Read_File(Requests);
        ASSERT_EQ(Written.count("Bit=\"\""), 2) << Written.toStdString();

        if (!TCP) {
            ASSERT_NE(FBACnet_BDT, nullptr);
            WhenModal(FBACnet_BDT, [] {
                Enter_BDT_Peer(FBACnet_BDT);
                Click(FBACnet_BDT->Btn_OK);
            });
            Click(M->Button("Btn_BACnet_BDT_Access"));
            EXPECT_TRUE(Read_File(Project_Files.File_BDT).startsWith("<BACnet_BDT><row Enable=\"Y\""));
        } else {
            EXPECT_FALSE(M->Button("Btn_BACnet_BDT_Access")->Visible()) << "the TCP master has no broadcast distribution table";
        }

        Update_Device_By_Ethernet(M);
        EXPECT_EQ(Boxes->Count(), 0) << qPrintable(Boxes->Count() ? Boxes->Last().Text : QString());

        const QString Bin = P("PROJECTS/Plant/bin");
        QProcess Py;
        Py.start(lwtest::Python3(), {LW_TEST_DATA_DIR "/../image_builder/check_bank.py", QString::number(Type), Bin});
        ASSERT_TRUE(Py.waitForFinished(60000));
        EXPECT_EQ(Py.exitCode(), 0) << Py.readAllStandardOutput().toStdString()
                                    << Py.readAllStandardError().toStdString();
        // Three requests in the image.
        const QByteArray Bank = Read_File(Bin + "/bank1.bin");
        ASSERT_GE(Bank.size(), 0x18800 + 76);
        EXPECT_EQ(uint8_t(Bank[0x18800 + 72]), 3);

        // The empty Start Bits build as "0" does.
        QByteArray Zero = Written;
        Zero.replace("Bit=\"\"", "Bit=\"0\"");
        QFile Out(Requests);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Out.write(Zero);
        Out.close();
        Build();
        EXPECT_EQ(Read_File(Bin + "/bank1.bin"), Bank);
    }
};

} // namespace

TEST_F(ModbusRoad, RtuMasterFromANewProjectToTheBankFiles) { Road(0); }

TEST_F(ModbusRoad, TcpMasterFromANewProjectToTheBankFiles) { Road(3); }

// The broadcast distribution table takes the texts of a new language like
// every other table form.
TEST_F(ShellWindows, BdtFormFollowsALanguageChange)
{
    Start(0);
    ASSERT_NE(FBACnet_BDT, nullptr);
    ASSERT_NE(FSetAccess, nullptr);
    Language_List[2100] = QStringLiteral("Broadcast-Verteilungstabelle");
    Language_List[2115] = QStringLiteral("Aktiv");
    Language_List[383] = QStringLiteral("Modbus-Zugriff");
    Change_Language_Registered();
    EXPECT_EQ(FBACnet_BDT->Caption(), "Broadcast-Verteilungstabelle");
    EXPECT_EQ(BDT_Header(FBACnet_BDT, 1), "Aktiv");
    EXPECT_EQ(FSetAccess->Caption(), "Modbus-Zugriff");
}
