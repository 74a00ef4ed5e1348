#include "shell/window_table.h"

#include "fieldbus/can_frames_form.h"
#include "fieldbus/can_info_form.h"
#include "fieldbus/canopen_forms.h"
#include "fieldbus/def_offset_form.h"
#include "fieldbus/dmx_def_val_form.h"
#include "fieldbus/dnet_form.h"
#include "fieldbus/j1939_frames_form.h"
#include "fieldbus/knx_access_form.h"
#include "fieldbus/nmea_frames_form.h"
#include "fieldbus/snmp_manager_form.h"
#include "fieldbus/snmp_trap_form.h"
#include "mbus/forms/conf_bac_mbus_form.h"
#include "mbus/forms/mbus_custom_form.h"
#include "mbus/forms/meter_bus_form.h"
#include "mbus/forms/new_id_node_form.h"
#include "mbus/forms/scan_decode_form.h"
#include "mbus/forms/scan_dialogs.h"
#include "mbus/forms/template_creation_form.h"
#include "platform/ui/application.h"
#include "shell/about_form.h"
#include "shell/boot_forms.h"
#include "shell/form_registry.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/profinet_file_name_form.h"
#include "shell/project_forms.h"
#include "shell/register_forms.h"
#include "tables/bacnet_access_form.h"
#include "tables/bdt_form.h"
#include "tables/eng_unit_form.h"
#include "tables/modbus_access_form.h"
#include "tables/pargen_form.h"

#include <cstring>
#include <type_traits>

namespace {

using enum TWindow_Start;

template <class T> T *Make_For(TComponent *Owner, int Type)
{
    if constexpr (std::is_constructible_v<T, TComponent *, int>)
        return new T(Owner, Type);
    else
        return new T(Owner);
}

// A window held in Global, made by the application as a form description
// would be.
template <class T, T *&Global> void Created(const char *Name) { Register_Window<T>(Name, Global); }

// A window held in Global, made for the model the main window shows.
template <class T, T *&Global> void Made(const char *Name)
{
    Register_Window<T>(Name, Global, [] { return Make_For<T>(Application, Shown_Model()); });
}

// A table form: made as Made, and fresh for any model through Make_Table.
template <class T, T *&Global> TWindow_Row Table(const char *Name)
{
    return {Name, Made<T, Global>, At_Start, true,
            [](TComponent *Owner, int Type) -> TAccess_Form * { return Make_For<T>(Owner, Type); }};
}

void Configurator(const char *Name)
{
    Register_Window<TFConf_BAC_MBus_Fenwicke>(Name, FConf_BAC_MBus_Fenwicke, [] {
        auto *F = new TFConf_BAC_MBus_Fenwicke(Application, Shown_Model());
        F->Open_Template_Editor = [] {
            if (const TFormHooks *H = Find_Form(QStringLiteral("TFTemplate_Creation")))
                H->Show_Modal();
        };
        return F;
    });
}

// The template editor names a new template with the new-project dialog.
void Template_Editor(const char *Name)
{
    Register_Window<TFTemplate_Creation>(Name, FTemplate_Creation, [] {
        auto *F = new TFTemplate_Creation(Application);
        F->Ask_Template_Name = Ask_New_Template_Name;
        return F;
    });
}

// The scan window takes its device code, file and mode before it is shown;
// it is made first when start-up did not make it.
void Scan_Window(const char *Name)
{
    Register_Window<TFScanDecode>(Name, FScanDecode);
    TFormHooks Hooks = *Find_Form(QString::fromLatin1(Name));
    Hooks.Prepare_Scan = [Create = Hooks.Create](int Code, const QString &File, int Type) {
        if (!FScanDecode)
            Create();
        FScanDecode->XML_Code_Dev = uint32_t(Code);
        FScanDecode->FileName_MBus = File;
        FScanDecode->Form_Type = uint32_t(Type);
    };
    Register_Form(QString::fromLatin1(Name), Hooks);
}

} // namespace

const std::vector<TWindow_Row> &Window_Table()
{
    static const std::vector<TWindow_Row> Rows{
        // The main window and the project dialogs.
        {"TFLoomwrightFirmWare", Created<TFLoomwrightFirmWare, FLoomwrightFirmWare>},
        {"TFNew_Project", Created<TFNew_Project, FNew_Project>},
        {"TFOpenConf", Created<TFOpenConf, FOpenConf>},
        {"TFAbout", [](const char *N) { Register_Window<TFAbout>(N, About_Dialog); }, At_Start, false},
        {"TFSoftOptions", [](const char *N) { Register_Window<TFSoftOptions>(N, Options_Dialog); }},
        {"TFProfinetFileName", Created<TFProfinetFileName, FProfinetFileName>},
        // The update dialogs.
        {"TFBootTCP", [](const char *N) { Register_Window<TFBootTCP>(N, [] { return Update_Forms().Boot_TCP(); }); }},
        {"TFBootSer", [](const char *N) { Register_Window<TFBootSer>(N, [] { return Update_Forms().Boot_Ser(); }); }},
        // The general parameters, the engineering-unit picker and the object tables.
        {"TFParGen", Made<TFParGen, FParGen>},
        {"TFBACnet_Eng_Unit", Created<TFBACnet_Eng_Unit, FBACnet_Eng_Unit>},
        Table<TFBACnetSetAccess, FBACnetSetAccess>("TFBACnetSetAccess"),
        Table<TFBACnetSetAccess_ModSlave, FBACnetSetAccess_ModSlave>("TFBACnetSetAccess_ModSlave"),
        Table<TFSetAccess, FSetAccess>("TFSetAccess"),
        Table<TFSetAccessTCP, FSetAccessTCP>("TFSetAccessTCP"),
        {"TFBACnet_BDT", Made<TFBACnet_BDT, FBACnet_BDT>, At_Start, true,
         [](TComponent *Owner, int Type) -> TAccess_Form * { return new TFBACnet_BDT(Owner, Type); }},
        // The fieldbus tables.
        {"TFSNMPManagerAccess", Created<TFSNMPManagerAccess, FSNMPManagerAccess>, At_Start, true,
         [](TComponent *Owner, int) -> TAccess_Form * { return new TFSNMPManagerAccess(Owner); }},
        {"TFSNMP_Trap_Access", Made<TFSNMP_Trap_Access, FSNMP_Trap_Access>, At_Start, false,
         [](TComponent *Owner, int) -> TAccess_Form * { return new TFSNMP_Trap_Access(Owner); }},
        Table<TFCAN_Rec_Frames, FCAN_Rec_Frames>("TFCAN_Rec_Frames"),
        Table<TFCAN_Send_Frame, FCAN_Send_Frame>("TFCAN_Send_Frame"),
        {"TF_Rec_Info", Made<TF_Rec_Info, F_Rec_Info>},
        {"TF_Sen_Info", Made<TF_Sen_Info, F_Sen_Info>},
        Table<TFSet_SDO_Server_Access, FSet_SDO_Server_Access>("TFSet_SDO_Server_Access"),
        Table<TFSet_SDO_Client_Access, FSet_SDO_Client_Access>("TFSet_SDO_Client_Access"),
        Table<TFSet_PDO_Access, FSet_PDO_Access>("TFSet_PDO_Access"),
        Table<TFDNet, FDNet>("TFDNet"),
        {"TFDefOffset", Made<TFDefOffset, FDefOffset>},
        Table<TFKNXAccess, FKNXAccess>("TFKNXAccess"),
        {"TFDMXDefVal", Made<TFDMXDefVal, FDMXDefVal>, At_Start, false,
         [](TComponent *Owner, int) -> TAccess_Form * { return new TFDMXDefVal(Owner); }},
        Table<TFReceiveJ1939, FReceiveJ1939>("TFReceiveJ1939"),
        Table<TFTransmitJ1939, FTransmitJ1939>("TFTransmitJ1939"),
        Table<TFReceiveNMEA, FReceiveNMEA>("TFReceiveNMEA"),
        Table<TFTransmitNMEA, FTransmitNMEA>("TFTransmitNMEA"),
        // The M-Bus windows: the network editor and the dialog of its Paste
        // Node, the configurator of the template models with its template
        // editor, the import window nothing opens, the scan window and its dialogs.
        {"TFMeter_Bus", Made<TFMeter_Bus, FMeter_Bus>},
        {"TFNewIDNode", Created<TFNewIDNode, FNewIDNode>},
        {"TFConf_BAC_MBus_Fenwicke", Configurator},
        {"TFTemplate_Creation", Template_Editor},
        {"TFMBus_Custom", Made<TFMBus_Custom, FMBus_Custom>, At_Start, false},
        {"TFScanDecode", Scan_Window, At_Start, false},
        {"TFInsertKeyWireless", Created<TFInsertKeyWireless, FInsertKeyWireless>, At_Start, false},
        {"TFScanModbusStart", Created<TFScanModbusStart, FScanModbusStart>, At_Start, false},
        {"TFModbusStartAdd_SD", Created<TFModbusStartAdd_SD, FModbusStartAdd_SD>, At_Start, false},
    };
    return Rows;
}

const TWindow_Row *Find_Window_Row(const char *Name)
{
    for (const TWindow_Row &Row : Window_Table())
        if (std::strcmp(Row.Name, Name) == 0)
            return &Row;
    return nullptr;
}

// The order start-up makes the windows in, the main window first.
const std::vector<const char *> &Startup_Form_Order()
{
    static const std::vector<const char *> Order{
        "TFLoomwrightFirmWare", "TFNew_Project", "TFOpenConf", "TFAbout", "TFBootTCP", "TFParGen",
        "TFMeter_Bus", "TFNewIDNode", "TFBACnet_Eng_Unit", "TFSetAccess", "TFBACnetSetAccess",
        "TFBACnetSetAccess_ModSlave", "TFSetAccessTCP", "TF_Rec_Info", "TF_Sen_Info", "TFCAN_Rec_Frames",
        "TFCAN_Send_Frame", "TFSet_PDO_Access", "TFSet_SDO_Client_Access", "TFSet_SDO_Server_Access",
        "TFDefOffset", "TFDNet", "TFBootSer", "TFProfinetFileName", "TFSoftOptions", "TFKNXAccess",
        "TFMBus_Custom", "TFDMXDefVal", "TFSNMPManagerAccess", "TFConf_BAC_MBus_Fenwicke", "TFScanDecode",
        "TFTemplate_Creation", "TFInsertKeyWireless", "TFScanModbusStart", "TFSNMP_Trap_Access",
        "TFBACnet_BDT", "TFModbusStartAdd_SD", "TFReceiveJ1939", "TFTransmitJ1939", "TFReceiveNMEA",
        "TFTransmitNMEA"};
    return Order;
}

// The order a language change re-texts the windows in, the main window first.
const std::vector<const char *> &Change_Language_Order()
{
    static const std::vector<const char *> Order{
        "TFLoomwrightFirmWare", "TFNew_Project", "TFOpenConf", "TFSoftOptions", "TFBootTCP", "TFBootSer",
        "TFParGen", "TFNewIDNode", "TFBACnet_Eng_Unit", "TFMeter_Bus", "TFBACnetSetAccess", "TFSetAccess",
        "TFBACnetSetAccess_ModSlave", "TFSetAccessTCP", "TFCAN_Rec_Frames", "TFCAN_Send_Frame",
        "TF_Rec_Info", "TF_Sen_Info", "TFSet_PDO_Access", "TFSet_SDO_Client_Access",
        "TFSet_SDO_Server_Access", "TFProfinetFileName", "TFDefOffset", "TFDNet", "TFReceiveJ1939",
        "TFTransmitJ1939", "TFReceiveNMEA", "TFTransmitNMEA", "TFKNXAccess", "TFSNMPManagerAccess",
        "TFConf_BAC_MBus_Fenwicke", "TFTemplate_Creation",
        // The broadcast distribution table follows a language change like
        // the other table forms.
        "TFBACnet_BDT"};
    return Order;
}
