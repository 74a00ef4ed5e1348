#include "shell/register_forms.h"

#include <functional>

#include "core/codes.h"
#include "dropdown/gridcelleditors.h"
#include "exports/canopen_eds.h"
#include "exports/ede_export.h"
#include "exports/objects_map.h"
#include "exports/register_map.h"
#include "fieldbus/can_frames_form.h"
#include "fieldbus/can_info_form.h"
#include "fieldbus/canopen_forms.h"
#include "fieldbus/def_offset_form.h"
#include "fieldbus/dnet_form.h"
#include "fieldbus/dmx_def_val_form.h"
#include "fieldbus/j1939_frames_form.h"
#include "fieldbus/knx_access_form.h"
#include "fieldbus/nmea_frames_form.h"
#include "fieldbus/snmp_manager_form.h"
#include "fieldbus/snmp_trap_form.h"
#include "grid_io/gridio_hooks.h"
#include "mbus/forms/conf_bac_mbus_form.h"
#include "mbus/forms/mbus_custom_form.h"
#include "mbus/forms/meter_bus_form.h"
#include "mbus/forms/template_creation_form.h"
#include "mbus/forms/new_id_node_form.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "mbus/network_model.h"
#include "platform/ui/application.h"
#include "platform/os/xmldoc.h"
#include "shell/form_registry.h"
#include "shell/about_form.h"
#include "shell/boot_forms.h"
#include "shell/main_form.h"
#include "shell/device_exports.h"
#include "shell/options_form.h"
#include "shell/profinet_file_name_form.h"
#include "shell/project_forms.h"
#include "shell/snmp_mib_export.h"
#include "core/settings.h"
#include "core/models.h"
#include "tables/bacnet_access_form.h"
#include "tables/bdt_form.h"
#include "tables/modbus_access_form.h"
#include "tables/eng_unit_form.h"
#include "tables/pargen_form.h"

namespace {

TFSoftOptions *Options_Form = nullptr;
TFAbout *About_Form = nullptr;

int Model() { return TFLoomwrightFirmWare::Config.Type; }

// A table form. Start-up makes every window of the program once, whichever
// model it shows, as the program always has.
template <class T> void Register_Table(const char *Name, T *&Global, std::function<T *()> Make)
{
    Register_Window<T>(Name, Global, Make);
}

} // namespace

TFSoftOptions *Options_Dialog()
{
    if (!Options_Form) {
        Application->CreateForm(Options_Form);
        Options_Form->Change_Language = Change_Language_Registered;
        // The main window writes the settings file and sets the update
        // timer when the dialog ends with OK.
    }
    return Options_Form;
}

TFAbout *About_Dialog()
{
    if (!About_Form)
        Application->CreateForm(About_Form);
    return About_Form;
}

void Register_Shell_Forms()
{
    InstallGridIOHooks();
    InstallGridDropDownEditors();
    Register_Project_Forms();

    // The general parameters and the objects follow the model the main window shows.
    Register_Window<TFParGen>("TFParGen", FParGen, [] { return new TFParGen(Application, Model()); });
    Register_Window<TFBACnet_Eng_Unit>("TFBACnet_Eng_Unit", FBACnet_Eng_Unit);
    // The two object forms: the Modbus masters' and every other model's.
    Register_Window<TFBACnetSetAccess>("TFBACnetSetAccess", FBACnetSetAccess,
                                       [] { return new TFBACnetSetAccess(Application, Model()); });
    Register_Window<TFBACnetSetAccess_ModSlave>("TFBACnetSetAccess_ModSlave", FBACnetSetAccess_ModSlave,
                                                [] { return new TFBACnetSetAccess_ModSlave(Application, Model()); });
    Register_Table<TFSetAccess>("TFSetAccess", FSetAccess, [] { return new TFSetAccess(Application); });
    Register_Table<TFSetAccessTCP>("TFSetAccessTCP", FSetAccessTCP, [] { return new TFSetAccessTCP(Application); });
    Register_Table<TFBACnet_BDT>("TFBACnet_BDT", FBACnet_BDT, [] { return new TFBACnet_BDT(Application, Model()); });
    Register_Window<TFSNMPManagerAccess>("TFSNMPManagerAccess", FSNMPManagerAccess);
    // The CAN frame tables and their byte maps; the DeviceNet network and its offsets.
    Register_Table<TFCAN_Rec_Frames>("TFCAN_Rec_Frames", FCAN_Rec_Frames, [] { return new TFCAN_Rec_Frames(Application); });
    Register_Table<TFCAN_Send_Frame>("TFCAN_Send_Frame", FCAN_Send_Frame, [] { return new TFCAN_Send_Frame(Application); });
    Register_Table<TF_Rec_Info>("TF_Rec_Info", F_Rec_Info, [] { return new TF_Rec_Info(Application); });
    Register_Table<TF_Sen_Info>("TF_Sen_Info", F_Sen_Info, [] { return new TF_Sen_Info(Application); });
    // The CANopen tables: the SDO server and client objects and the PDOs.
    Register_Table<TFSet_SDO_Server_Access>("TFSet_SDO_Server_Access", FSet_SDO_Server_Access,
                                            [] { return new TFSet_SDO_Server_Access(Application); });
    Register_Table<TFSet_SDO_Client_Access>("TFSet_SDO_Client_Access", FSet_SDO_Client_Access,
                                            [] { return new TFSet_SDO_Client_Access(Application); });
    Register_Table<TFSet_PDO_Access>("TFSet_PDO_Access", FSet_PDO_Access, [] { return new TFSet_PDO_Access(Application); });
    Register_Table<TFDNet>("TFDNet", FDNet, [] { return new TFDNet(Application); });
    Register_Table<TFDefOffset>("TFDefOffset", FDefOffset, [] { return new TFDefOffset(Application); });
    Register_Table<TFSNMP_Trap_Access>("TFSNMP_Trap_Access", FSNMP_Trap_Access,
                                       [] { return new TFSNMP_Trap_Access(Application); });
    Register_Table<TFKNXAccess>("TFKNXAccess", FKNXAccess, [] { return new TFKNXAccess(Application, Model()); });
    Register_Table<TFDMXDefVal>("TFDMXDefVal", FDMXDefVal, [] { return new TFDMXDefVal(Application); });
    // The J1939 and NMEA 2000 frame tables.
    Register_Table<TFReceiveJ1939>("TFReceiveJ1939", FReceiveJ1939, [] { return new TFReceiveJ1939(Application); });
    Register_Table<TFTransmitJ1939>("TFTransmitJ1939", FTransmitJ1939, [] { return new TFTransmitJ1939(Application); });
    Register_Table<TFReceiveNMEA>("TFReceiveNMEA", FReceiveNMEA, [] { return new TFReceiveNMEA(Application, Model()); });
    Register_Table<TFTransmitNMEA>("TFTransmitNMEA", FTransmitNMEA, [] { return new TFTransmitNMEA(Application, Model()); });
    // The M-Bus network editor of the M-Bus models, and the dialog of its Paste Node.
    Register_Table<TFMeter_Bus>("TFMeter_Bus", FMeter_Bus, [] { return new TFMeter_Bus(Application, Model()); });
    Register_Window<TFNewIDNode>("TFNewIDNode", FNewIDNode);
    // The template-based models: the configurator, its template editor (which
    // names a new template with the new-project dialog) and the import window
    // nothing opens.
    Register_Table<TFConf_BAC_MBus_Fenwicke>("TFConf_BAC_MBus_Fenwicke", FConf_BAC_MBus_Fenwicke, [] {
        auto *F = new TFConf_BAC_MBus_Fenwicke(Application, Model());
        F->Open_Template_Editor = [] {
            if (const TFormHooks *H = Find_Form(QStringLiteral("TFTemplate_Creation")))
                H->Show_Modal();
        };
        return F;
    });
    Register_Window<TFTemplate_Creation>("TFTemplate_Creation", FTemplate_Creation, [] {
        auto *F = new TFTemplate_Creation(Application);
        F->Ask_Template_Name = Ask_New_Template_Name;
        return F;
    });
    Register_Window<TFMBus_Custom>("TFMBus_Custom", FMBus_Custom, [] { return new TFMBus_Custom(Application); });
    // The scan window and its dialogs.
    Register_Window<TFScanDecode>("TFScanDecode", FScanDecode);
    Register_Window<TFInsertKeyWireless>("TFInsertKeyWireless", FInsertKeyWireless);
    Register_Window<TFScanModbusStart>("TFScanModbusStart", FScanModbusStart);
    Register_Window<TFModbusStartAdd_SD>("TFModbusStartAdd_SD", FModbusStartAdd_SD);
    if (const TFormHooks *H = Find_Form(QStringLiteral("TFScanDecode"))) {
        TFormHooks Hooks = *H;
        Hooks.Prepare_Scan = [Create = H->Create](int Code, const QString &File, int Type) {
            if (!FScanDecode)
                Create();
            if (!FScanDecode)
                Application->CreateForm(FScanDecode);
            FScanDecode->XML_Code_Dev = uint32_t(Code);
            FScanDecode->FileName_MBus = File;
            FScanDecode->Form_Type = uint32_t(Type);
        };
        Register_Form(QStringLiteral("TFScanDecode"), Hooks);
    }

    Register_Window<TFBootTCP>("TFBootTCP", [] { return Update_Forms().Boot_TCP(); });
    Register_Window<TFBootSer>("TFBootSer", [] { return Update_Forms().Boot_Ser(); });
    Register_Window<TFSoftOptions>("TFSoftOptions", Options_Dialog);
    Register_Window<TFAbout>("TFAbout", About_Dialog);
    Register_Window<TFProfinetFileName>("TFProfinetFileName", FProfinetFileName);

    // The exports of the main window's steps, for the model it shows.
    Register_Export(QStringLiteral("Build_BACnet_Objects_Map"), [](const QString &File_Name) {
        Build_BACnet_Objects_Map(File_Name, Model(), Project_Files);
    });
    Register_Export(QStringLiteral("Build_SNMP_MIB_File"), [](const QString &) { Build_SNMP_MIB_File(); });
    Register_Export(QStringLiteral("Write_EDS_File"), [](const QString &File_Name) { Write_EDS_File(File_Name); });
    Register_Export(QStringLiteral("Create_BACnet_EDE_File"), [](const QString &File_Name) {
        TEDE_Project P;
        P.Type = Model();
        Create_BACnet_EDE_File(File_Name, P);
    });
    Register_Export(QStringLiteral("Create_PROFINET_Map_File"),
                    [](const QString &File_Name) { Create_PROFINET_Map_File(File_Name, Model()); });
    Register_Export(QStringLiteral("Build_GSD_File"), [](const QString &) { Build_GSD_File(); });
    Register_Export(QStringLiteral("Build_PROFINET_XML"),
                    [](const QString &File_Name) { Build_PROFINET_XML(File_Name, Model()); });
    // The scan savers take the network editor's default units.
    BACnet_EngUnit_Provider = Found_BACnet_EngUnits;
}
