#pragma once

// The main window and the project dialogs as the program creates them, in a
// program folder of the test's own.

#include "mbus/forms/meter_bus_form.h"
#include "mbus/forms/new_id_node_form.h"
#include "mbus/forms/conf_bac_mbus_form.h"
#include "mbus/forms/mbus_custom_form.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "mbus/forms/template_creation_form.h"
#include "platform/ui/treeview.h"
#include "controls/lbbutton.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"
#include "platform/os/xmldoc.h"
#include "shell/boot_forms.h"
#include "shell/boot_tcp.h"
#include "shell/form_registry.h"
#include "shell/update_device.h"
#include "platform/ui/stdbuttons.h"
#include "core/language.h"
#include "fieldbus/can_frames_form.h"
#include "fieldbus/can_info_form.h"
#include "fieldbus/def_offset_form.h"
#include "fieldbus/dnet_form.h"
#include "fieldbus/dmx_def_val_form.h"
#include "fieldbus/j1939_frames_form.h"
#include "fieldbus/knx_access_form.h"
#include "fieldbus/nmea_frames_form.h"
#include "fieldbus/snmp_manager_form.h"
#include "fieldbus/snmp_trap_form.h"
#include "core/projects.h"
#include "shell/main_form.h"
#include "shell/profinet_file_name_form.h"
#include "shell/project_forms.h"
#include "shell/register_forms.h"
#include "tables/bacnet_access_form.h"
#include "tables/bdt_form.h"
#include "tables/modbus_access_form.h"
#include "tables/eng_unit_form.h"
#include "tables/pargen_form.h"
#include "support/gui_kit.h"

#include <QFile>
#include <QTemporaryDir>

class ShellWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Windows of other tests in this program may have become the main window.
        Application->SetMainForm(nullptr);
        Application->ResetTerminated();
        Reset_Shared_State();
        Clear_Form_Registry();
        Clear_Export_Registry();
        Clear_Unbuilt_Log();
    }
    void TearDown() override
    {
        // Start-up makes every window of the program, whatever the model.
        Drop(FConf_BAC_MBus_Fenwicke);
        Drop(FTemplate_Creation);
        Drop(FMBus_Custom);
        Drop(FScanDecode);
        Drop(FInsertKeyWireless);
        Drop(FScanModbusStart);
        Drop(FModbusStartAdd_SD);
        Drop(FProfinetFileName);
        Drop(FReceiveJ1939);
        Drop(FTransmitJ1939);
        Drop(FReceiveNMEA);
        Drop(FTransmitNMEA);
        delete FSNMPManagerAccess;
        delete FCAN_Rec_Frames;
        delete FCAN_Send_Frame;
        delete F_Rec_Info;
        delete F_Sen_Info;
        delete FDNet;
        delete FDefOffset;
        delete FSNMP_Trap_Access;
        delete FKNXAccess;
        delete FDMXDefVal;
        delete FMeter_Bus;
        delete FNewIDNode;
        delete FParGen;
        delete FBACnetSetAccess_ModSlave;
        delete FBACnetSetAccess;
        delete FSetAccess;
        delete FSetAccessTCP;
        delete FBACnet_BDT;
        delete FBACnet_Eng_Unit;
        delete FOpenConf;
        delete FNew_Project;
        delete FLoomwrightFirmWare;
        lwtest::ProcessMessages();
        Application->SetMainForm(nullptr);
        Application->ResetTerminated();
        Clear_Form_Registry();
        Clear_Export_Registry();
        Clear_Unbuilt_Log();
        Reset_Shared_State();
        TFLoomwrightFirmWare::Config = {};
    }

    template <class T> static void Drop(T *&Form)
    {
        delete Form;
        Form = nullptr;
    }

    // Start-up as the program does it: the windows of this library registered,
    // then created in their order.
    TFLoomwrightFirmWare *Start(int Type = 19, bool Show = true)
    {
        TFLoomwrightFirmWare::Config = {Dir.path(), Type};
        Register_Shell_Forms();
        Create_Registered_Forms();
        if (Show) {
            FLoomwrightFirmWare->Show();
            lwtest::ProcessMessages();
        }
        return FLoomwrightFirmWare;
    }

    // Start-up with the project "Plant" remembered in the settings: it opens.
    TFLoomwrightFirmWare *Open(int Type)
    {
        EXPECT_TRUE(ForceDirectories(P("PROJECTS/Plant")));
        Write("Loomwright.xml", "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        return Start(Type);
    }

    QString P(const QString &Name) const { return Dir.path() + QLatin1Char('/') + Name; }
    void Write(const QString &Name, const QByteArray &Bytes)
    {
        QFile F(P(Name));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Bytes);
    }
    QString Caption(const char *Name) const { return FLoomwrightFirmWare->Control(Name)->Caption(); }
    TLbButton *Btn(const char *Name) const { return FLoomwrightFirmWare->Button(Name); }

    // "Update Device" on the main window through the Ethernet update dialog,
    // to a device on loopback, without reading the firmware back first.
    void Update_Device_By_Ethernet(TFLoomwrightFirmWare *M)
    {
        Last_IP_Address = "127.0.0.1";
        TFBootTCP *F = Update_Forms().Boot_TCP();
        F->CB_Read_Firm->SetChecked(false);
        WhenModal(F, [F] {
            lwtest::Click(F->Btn_Ping);
            lwtest::Click(F->Btn_Next);
            lwtest::Click(F->Btn_Update);
            lwtest::CloseBox(F);
        });
        lwtest::Click(M->Button("Btn_CreateBin"));
        F->CB_Read_Firm->SetChecked(true);
        Update_Build_Images = nullptr;
    }

    // Runs Actions once Form is shown modally by whatever the test does next
    // (a click on the main window); closes it with Cancel if they leave it open.
    void WhenModal(TCustomForm *Form, std::function<void()> Actions)
    {
        Application->QueueCall([Form, Actions] {
            EXPECT_TRUE(Form->Modal()) << qPrintable(Form->ClassName()) << " did not open";
            Actions();
            lwtest::ProcessMessages();
            if (Form->Modal() && Form->ModalResult() == mrNone) {
                ADD_FAILURE() << qPrintable(Form->ClassName()) << " left open";
                Form->SetModalResult(mrCancel);
            }
        });
    }

    QTemporaryDir Dir;
    lwtest::ScopedMessageBoxes Boxes;
};
