#include "core/models.h"

#include "platform/rtl/exceptions.h"

namespace {

using K = TStepKind;

constexpr const char *Access_Form = "TFBACnetSetAccess_ModSlave";

TStepButton Form(const char *Name, int Text, const char *Opens)
{
    return TStepButton{Name, Text, nullptr, K::Form, Opens};
}
TStepButton Export(const char *Name, int Text, const char *Opens)
{
    return TStepButton{Name, Text, nullptr, K::Export, Opens};
}
TWizardRow Row(TStepButton Left, TStepButton Right = {}) { return TWizardRow{Left, Right}; }

// Buttons that several models share.
TStepButton BDT() { return Form("Btn_BACnet_BDT_Access", 1919, "TFBACnet_BDT"); }
TStepButton EDE() { return Export("Btn_BACnet_EDE_File", 1277, "BACnet_EDE_File"); }
TStepButton Objects_Map() { return Export("Btn_BACnet_Objects_Map", 120, "BACnet_Objects_Map"); }
TStepButton MBus(const char *Opens) { return Form("Btn_MBus", 106, Opens); }
TStepButton Access(const char *Name, int Text) { return Form(Name, Text, Access_Form); }
TStepButton PROFINET_XML() { return Export("Btn_PROFINET_XML", 122, "PROFINET_XML"); }
TStepButton PROFINET_Map(int Text) { return Export("Btn_PROFINET_Map", Text, "PROFINET_Map_330"); }

constexpr const char *Eth = "Ethernet_Update.exe";
constexpr TUpdatePath Job{TUpdateForm::Ethernet, true, TUpdateInput::Job_File, Eth, nullptr, nullptr};
constexpr TUpdatePath Job_No_Type{TUpdateForm::Ethernet, false, TUpdateInput::Job_File, Eth, nullptr, nullptr};
constexpr TUpdatePath Serial_Or_Eth_1{TUpdateForm::By_BACnet_Type, false, TUpdateInput::Job_File_Type1, Eth,
                                      nullptr, "Ser_52302_Update.exe"};
constexpr TUpdatePath Serial_Or_Eth_20{TUpdateForm::By_BACnet_Type, false, TUpdateInput::Job_File, Eth, nullptr,
                                       "Ser_52302_Update.exe"};
constexpr TUpdatePath Per_Model_Bank(const char *Updater, const char *Firmware)
{
    return TUpdatePath{TUpdateForm::Ethernet, true, TUpdateInput::Cmd_Bank_File, Updater, Firmware, nullptr};
}
constexpr TUpdatePath Per_Model_Folder(const char *Updater, const char *Firmware)
{
    return TUpdatePath{TUpdateForm::Ethernet, false, TUpdateInput::Cmd_Bin_Folder, Updater, Firmware, nullptr};
}

std::vector<TModelInfo> Build_Table()
{
    std::vector<TModelInfo> T;
    T.push_back({0, "BACnet / Modbus RTU master", "MorvikCorp - Loomwright TK52313 - BACnet / Modbus m ", "TK52313",
                 "BACnet / Modbus Master - Converter", "1.801", "TK52313", "1.801",
                 {Row(Form("Btn_ModM_SetAccess", 90, "TFSetAccess"),
                      Form("Btn_ModM_BACnet_SetAccess", 91, "TFBACnetSetAccess")),
                  Row(BDT()), Row(EDE())},
                 Job, "QR52313"});
    T.push_back({1, "M-Bus / BACnet", "MorvikCorp - Loomwright TK52302 - M-Bus / BACnet ", "TK52302",
                 "M-Bus / BACnet - Converter", "1.600", "TK52302", "1.600",
                 {Row(MBus("TFMeter_Bus")), Row(EDE())}, Serial_Or_Eth_1, "QR52302"});
    T.push_back({2, "BACnet / Modbus RTU slave", "MorvikCorp - Loomwright TK52314 - BACnet / Modbus s ", "TK52314",
                 "BACnet / Modbus Slave - Converter", "1.301", "TK52314", "1.301",
                 {Row(Access("Btn_ModS_BACnet_SetAccess", 92)), Row(BDT()), Row(EDE())}, Job, "QR52314"});
    T.push_back({3, "BACnet / Modbus TCP master", "MorvikCorp - Loomwright TK52315 - BACnet / Modbus TCP m ",
                 "TK52315", "BACnet / Modbus TCP Master - Converter", "1.700", "TK52315", "1.700",
                 {Row(Form("Btn_ModTCPM_SetAccess", 93, "TFSetAccessTCP"),
                      Form("Btn_ModTCPM_BACnet_SetAccess", 94, "TFBACnetSetAccess")),
                  Row(EDE())},
                 Job, "QR52315"});
    T.push_back({4, "BACnet / Modbus TCP slave", "MorvikCorp - Loomwright TK52316 - BACnet / Modbus TCP s ",
                 "TK52316", "BACnet / Modbus TCP Slave - Converter", "1.104", "TK52316", "1.104",
                 {Row(Access("Btn_ModTCPS_BACnet_SetAccess", 95)), Row(Objects_Map())}, Job, "QR52316"});
    T.push_back({6, "BACnet / PROFIBUS slave", "MorvikCorp - Loomwright TK52317 - BACnet / PROFIBUS s ", "TK52317",
                 "BACnet / PROFIBUS Slave - Converter", "1.203", "TK52317", "1.203",
                 {Row(Access("Btn_PROFIBUSs_BACnet_SetAccess", 96)), Row(Objects_Map()),
                  Row(Export("Btn_PROFIBUS_GSD", 121, "Build_GSD_File"))},
                 Job, "QR52317"});
    T.push_back({7, "BACnet / CAN", "MorvikCorp - Loomwright TK52318 - BACnet / CAN ", "TK52318",
                 "BACnet / CAN - Converter", "1.201", "TK52318", "1.201",
                 {Row(Form("Btn_CAN_Rec_Frame", 98, "TFCAN_Rec_Frames"), Form("Btn_CAN_Rec_Info", 99, "TF_Rec_Info")),
                  Row(Form("Btn_CAN_Send_Frame", 100, "TFCAN_Send_Frame"),
                      Form("Btn_CAN_Send_Info", 101, "TF_Sen_Info")),
                  Row(Access("Btn_CAN_BACnet_SetAccess", 97)), Row(BDT()), Row(EDE())},
                 Job, "QR52318"});
    T.push_back({8, "BACnet / CANopen", "MorvikCorp - Loomwright TK52319 - BACnet / CANopen ", "TK52319",
                 "BACnet / CANopen - Converter", "1.002", "TK52319", "1.002",
                 {Row(Form("Btn_SDO_Server_CANopen", 103, "TFSet_SDO_Server_Access")),
                  Row(Form("Btn_SDO_Client_CANopen", 104, "TFSet_SDO_Client_Access")),
                  Row(Form("Btn_PDO_CANopen", 105, "TFSet_PDO_Access")),
                  Row(Access("Btn_CAN_BACnet_SetAccess", 97)), Row(BDT()),
                  Row(Objects_Map(), TStepButton{"Btn_CANopen_EDS", -1, "EDS File", K::Export, "Build_EDS_File"})},
                 Job, "QR52319"});
    T.push_back({9, "BACnet / PROFINET", "MorvikCorp - Loomwright TK52320 - BACnet / PROFINET ", "TK52320",
                 "BACnet / PROFINET - Converter", "1.304", "TK52320", "1.304",
                 {Row(Access("Btn_PROFINET_BACnet_SetAccess", 107)), Row(BDT()), Row(EDE()), Row(PROFINET_XML())},
                 Per_Model_Bank("TCP_52320_Update.exe", "sim52320.sim"), "QR52320"});
    T.push_back({10, "BACnet / DeviceNet master", "MorvikCorp - Loomwright TK52321 - BACnet / DeviceNet m ",
                 "TK52321", "BACnet / DeviceNet Master - Converter", "1.000", "TK52321", "1.000",
                 {Row(Form("Btn_DNet_Net", 110, "TFDNet"), Form("Btn_DNet_Offset", 111, "TFDefOffset")),
                  Row(Access("Btn_DeviceNetM_BACnet_SetAccess", 109)), Row(Objects_Map())},
                 Per_Model_Folder("TCP_52321_Update.exe", "sim52321.sim"), "QR52321"});
    T.push_back({11, "BACnet / DeviceNet slave", "MorvikCorp - Loomwright TK52322 - BACnet / DeviceNet s ",
                 "TK52322", "BACnet / DeviceNet Slave - Converter", "1.001", "TK52322", "1.001",
                 {Row(Access("Btn_DeviceNetS_BACnet_SetAccess", 112)), Row(EDE())}, Job, "QR52322"});
    T.push_back({12, "BACnet / EtherNet/IP", "MorvikCorp - Loomwright TK52323 - BACnet / EtherNet/IP ", "TK52323",
                 "BACnet / EtherNet/IP - Converter", "1.004", "TK52323", "1.004",
                 {Row(Access("Btn_EtherNetIP_BACnet_SetAccess", 113)), Row(Objects_Map())}, Job, "QR52323"});
    T.push_back({13, "BACnet / NMEA 2000", "MorvikCorp - Loomwright TK52324 - BACnet / NMEA 2000 ", "TK52324",
                 "BACnet / NMEA 2000 - Converter", "1.000", "TK52324", "1.000",
                 {Row(Form("Btn_NMEA_Rec_Frame", 118, "TFReceiveNMEA")),
                  Row(Form("Btn_NMEA_Send_Frame", 119, "TFTransmitNMEA")),
                  Row(Access("Btn_NMEA_BACnet_SetAccess", 117)), Row(Objects_Map())},
                 Per_Model_Folder("TCP_52324_Update.exe", "sim52324.sim"), "QR52324"});
    T.push_back({14, "BACnet / Ethernet", "MorvikCorp - Loomwright TK52325 - BACnet / Ethernet ", "TK52325",
                 "BACnet / Ethernet - Converter", "1.000", "TK52325", "1.000",
                 {Row(Access("Btn_Ethernet_BACnet_SetAccess", 108)), Row(Objects_Map())},
                 Per_Model_Folder("TCP_52325_Update.exe", "sim52325.sim"), "QR52325"});
    T.push_back({15, "BACnet / J1939", "MorvikCorp - Loomwright TK52326 - BACnet / J1939 ", "TK52326",
                 "BACnet / J1939 - Converter", "1.000", "TK52326", "1.000",
                 {Row(Form("Btn_J1939_Rec_Frame", 115, "TFReceiveJ1939")),
                  Row(Form("Btn_J1939_Send_Frame", 116, "TFTransmitJ1939")),
                  Row(Access("Btn_J1939_BACnet_SetAccess", 114)), Row(Objects_Map())},
                 Job, "QR52326"});
    const std::vector<TWizardRow> KNX_Steps{
        Row(Form("Btn_KNX_Access", 941, "TFKNXAccess")),
        Row(Access("Btn_KNX_BACnet_SetAccess", 940), BDT()),
        Row(Objects_Map())};
    T.push_back({16, "BACnet / KNX", "MorvikCorp - Loomwright TK52332 - BACnet / KNX ", "TK52332",
                 "BACnet / KNX - Converter", "1.012", "TK52332", "1.012", KNX_Steps, Job, "QR52332"});
    T.push_back({2016, "BACnet / KNX, partner-branded", "Tarvel - Loomwright RX-TV-QP7-LM - BACnet / KNX ",
                 "RX-TV-QP7-LM", "Gateway BACnet IP/MS TP server - KNX TP", nullptr, nullptr, "1.012", KNX_Steps,
                 TUpdatePath{TUpdateForm::Ethernet, true, TUpdateInput::Job_File, "Ethernet_Update_Tarvel.exe",
                             nullptr, nullptr}, "RX-TV-QP7-LM"});
    T.push_back({17, "BACnet / SNMP agent", "MorvikCorp - Loomwright TK52327 - BACnet / SNMP ", "TK52327",
                 "BACnet / SNMP - Converter", "1.303", "TK52327", "1.303",
                 {Row(Access("Btn_PROFINET_BACnet_SetAccess", 107)),
                  Row(Form("Btn_SNMP_Trap", 1917, "TFSNMP_Trap_Access")), Row(EDE()),
                  Row(Export("Btn_SNMP_MIB", 1918, "Build_SNMP_MIB_File"))},
                 Job, "QR52327"});
    T.push_back({18, "BACnet / DMX", "MorvikCorp - Loomwright TK52312 - BACnet / DMX ", "TK52312",
                 "BACnet / DMX - Converter", "1.004", "TK52312", "1.004",
                 {Row(Access("Btn_DMX_BACnet_SetAccess", 1057)), Row(Form("Btn_DMX_Default", 1058, "TFDMXDefVal")),
                  Row(Objects_Map())},
                 Per_Model_Bank("TCP_52312_Update.exe", "sim52312.sim"), "QR52312"});
    T.push_back({19, "BACnet / SNMP manager", "MorvikCorp - Loomwright TK52307 - BACnet / SNMP Manager ", "TK52307",
                 "BACnet / SNMP Manager - Converter", "1.207", "TK52307", "1.207",
                 {Row(Access("Btn_SNMP_Manager_BACnet_SetAccess", 1093)),
                  Row(Form("Btn_SNMP_Manager_Access", 1094, "TFSNMPManagerAccess")), Row(Objects_Map())},
                 Job, "QR52307"});
    T.push_back({20, "M-Bus / BACnet, customer variant", "MorvikCorp - Loomwright TKZQR001 - M-Bus / BACnet ",
                 "TKZQR001", "M-Bus / BACnet - Converter", "1.102", "TKZQR001", "2.001",
                 {Row(MBus("TFMeter_Bus")), Row(Objects_Map())}, Serial_Or_Eth_20, "ZQR001"});
    T.push_back({21, "wireless M-Bus / BACnet slave",
                 "MorvikCorp - Loomwright TK52304 - M-Bus Wireless / BACnet slave ", "TK52304",
                 "M-Bus Wireless / BACnet slave - Converter", "1.005", "TK52304", "1.005",
                 {Row(MBus("TFMeter_Bus")), Row(EDE())}, Job, "QR52304"});
    T.push_back({1001, "BACnet/IP slave / M-Bus master, template-based",
                 "MorvikCorp - Loomwright QR52328 BACnet IP Slave / M-Bus Master ", "TK52328",
                 "BACnet IP Slave / M-Bus Master - Converter", "1.102", "TK52328", "1.102",
                 {Row(MBus("TFConf_BAC_MBus_Fenwicke")), Row(BDT()), Row(EDE())}, Job_No_Type, "QR52328"});
    T.push_back({1002, "PROFINET / M-Bus master, template-based",
                 "MorvikCorp - Loomwright QR52330 PROFINET / M-Bus Master ", "TK52330",
                 "PROFINET / M-Bus Master - Converter", "1.001", "TK52330", "1.001",
                 {Row(MBus("TFConf_BAC_MBus_Fenwicke")), Row(PROFINET_XML()), Row(PROFINET_Map(1928))},
                 Job_No_Type, "QR52330"});
    T.push_back({1003, "Modbus TCP slave / M-Bus master, template-based",
                 "MorvikCorp - Loomwright QR52329 Modbus TCP Slave / M-Bus Master ", "TK52329",
                 "Modbus TCP Slave / M-Bus Master - Converter", "1.001", "TK52329", "1.001",
                 {Row(MBus("TFConf_BAC_MBus_Fenwicke")), Row(PROFINET_Map(1980))}, Job_No_Type, "QR52329"});
    return T;
}

} // namespace

const std::vector<TModelInfo> &Model_Table()
{
    static const std::vector<TModelInfo> Table = Build_Table();
    return Table;
}

bool Is_Valid_Converter_Type(int Type)
{
    for (const TModelInfo &M : Model_Table())
        if (M.Type == Type)
            return true;
    return false;
}

const TModelInfo &Model_Info(int Type)
{
    for (const TModelInfo &M : Model_Table())
        if (M.Type == Type)
            return M;
    throw Exception(QStringLiteral("Unknown converter type %1").arg(Type));
}

void Set_Model_Strings(int Type)
{
    const TModelInfo &M = Model_Info(Type);
    SW_Title = QString::fromUtf8(M.Title);
    SW_Code = QString::fromUtf8(M.Code);
    SW_Desc = QString::fromUtf8(M.Desc);
}

std::vector<TWizardRow> Wizard_Rows(int Type)
{
    const TModelInfo &M = Model_Info(Type);
    std::vector<TWizardRow> Rows;
    Rows.push_back(Row(TStepButton{"Btn_New", 15, nullptr, K::Project, "TFNew_Project"},
                       TStepButton{"Btn_Open", 16, nullptr, K::Project, "TFOpenConf"}));
    Rows.push_back(Row(Form("Btn_Prm_Gen", 20, "TFParGen")));
    Rows.insert(Rows.end(), M.Steps.begin(), M.Steps.end());
    Rows.push_back(Row(TStepButton{"Btn_CreateBin", 17, nullptr, K::Update, "Update_Device"}));
    return Rows;
}

int Update_Button_Top(int Type) { return Wizard_Row_Top(Model_Info(Type).Row_Count()); }

int Main_Window_Client_Height(int Type) { return Update_Button_Top(Type) + Main_Window_Height_Below_Update; }

bool Shows_Partner_Picture(int Type) { return Type == 2016; }

bool Shows_Scan_Button(int Type) { return Type == 1 || Type == 21; }

bool BDT_Enabled_By_BACnet_Type(int Type) { return Type == 8; }

int PROFINET_Map_Text(int Type) { return Type == 1003 ? 1980 : 1928; }

const char *MBus_Form(int Type)
{
    return (Type == 1 || Type == 20 || Type == 21) ? "TFMeter_Bus" : "TFConf_BAC_MBus_Fenwicke";
}

std::vector<TProjectFileName> Project_File_Names(int Type)
{
    using R = TProjectFileRole;
    std::vector<TProjectFileName> N{{R::ParGen, "ParGen.xml"}, {R::BDT, "BACnet_BDT.xml"}};
    auto Objects = [&N](const char *Name) {
        N.push_back({R::BACnet_1, Name});
        N.push_back({R::BACnet_2, Name});
    };
    switch (Type) {
    case 0:
        N.push_back({R::ModbusM, "ModbusM_SetAccess.xml"});
        Objects("ModbusM_BACnet_SetAccess.xml");
        break;
    case 1:
    case 20:
    case 21:
        N.push_back({R::MBus, "M_Bus.xml"});
        break;
    case 2:
        Objects("ModbusS_BACnet_SetAccess.xml");
        break;
    case 3:
        N.push_back({R::ModbusTCPM, "ModbusTCPM_SetAccess.xml"});
        Objects("ModbusTCPM_BACnet_SetAccess.xml");
        break;
    case 4:
        Objects("ModbusTCPS_BACnet_SetAccess.xml");
        break;
    case 6:
        Objects("PROFIBUSs_BACnet_SetAccess.xml");
        break;
    case 7:
        Objects("CAN_BACnet_SetAccess.xml");
        N.push_back({R::CAN_Rec_Frames, "CAN_Rec_Frames.xml"});
        N.push_back({R::CAN_Send_Frames, "CAN_Send_Frames.xml"});
        N.push_back({R::CAN_Rec_Info, "CAN_Rec_Info.xml"});
        N.push_back({R::CAN_Send_Info, "CAN_Send_Info.xml"});
        break;
    case 8:
        Objects("CANopen_BACnet_SetAccess.xml");
        N.push_back({R::SDO_Server, "SDO_Server_CANopen.xml"});
        N.push_back({R::SDO_Client, "SDO_Client_CANopen.xml"});
        N.push_back({R::PDO, "PDO_CANopen.xml"});
        break;
    case 9:
        Objects("PROFINET_BACnet_SetAccess.xml");
        break;
    case 10:
        N.push_back({R::DNETM_Net, "DNETM_Net.xml"});
        N.push_back({R::DNETM_DefOff, "DNETM_DefOff.xml"});
        Objects("DeviceNetM_BACnet_SetAccess.xml");
        break;
    case 11:
        Objects("DeviceNetS_BACnet_SetAccess.xml");
        break;
    case 12:
        Objects("EtherNetIP_BACnet_SetAccess.xml");
        break;
    case 13:
        Objects("NMEA_BACnet_SetAccess.xml");
        N.push_back({R::NMEA_Rec, "NMEA_Rec_Frames.xml"});
        N.push_back({R::NMEA_Send, "NMEA_Send_Frames.xml"});
        break;
    case 14:
        Objects("Ethernet_BACnet_SetAccess.xml");
        break;
    case 15:
        Objects("J1939_BACnet_SetAccess.xml");
        N.push_back({R::J1939_Rec, "J1939_Rec_Frames.xml"});
        N.push_back({R::J1939_Send, "J1939_Send_Frames.xml"});
        break;
    case 16:
    case 2016:
        N.push_back({R::KNX, "KNX_SetAccess.xml"});
        Objects("KNX_BACnet_SetAccess.xml");
        break;
    case 17:
        N.push_back({R::SNMP_Trap, "SNMP_Trap.xml"});
        Objects("SNMP_BACnet_SetAccess.xml");
        break;
    case 18:
        // The DMX model keeps its object table under the SNMP models' name.
        N.push_back({R::DMX, "DMX_Default_Values.xml"});
        Objects("SNMP_BACnet_SetAccess.xml");
        break;
    case 19:
        N.push_back({R::SNMP_Manager, "SNMP_Manager.xml"});
        Objects("SNMP_BACnet_SetAccess.xml");
        break;
    case 1001:
    case 1002:
    case 1003:
        N.push_back({R::MBus_Custom_SL, "M_Bus_Custom_SL.xml"});
        break;
    default:
        break;
    }
    return N;
}
