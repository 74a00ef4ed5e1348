#include "tables/pargen_file.h"

#include "core/exchange_layout.h"
#include "core/template_files.h"

#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/os/xmldoc.h"
#include "core/codes.h"

#include <QHash>
#include <map>
#include <algorithm>

namespace {

using G = TParGen_Group;
using F = TParGen_Form;

bool Has(const std::vector<int> &List, int Type)
{
    return std::find(List.begin(), List.end(), Type) != List.end();
}

void Add(std::vector<TParGen_Element> &T, G Group, const QString &Name, const QString &Control, F Form,
         const QString &Default, std::vector<int> Only = {}, std::vector<int> Not = {})
{
    T.push_back({Name, Control, Form, Default, Group, std::move(Only), std::move(Not)});
}

// The twelve octets of one network interface (IP, mask, gateway) and its
// gateway box. Element names are Prefix + "IP1" ..., controls as Ctl(kind, n).
template <class CtlName>
void Add_Address(std::vector<TParGen_Element> &T, G Group, const QString &Prefix, CtlName Ctl,
                 const QStringList &Ip, const QString &Gat_Element, const QString &Gat_Control,
                 std::vector<int> Only = {})
{
    static const QStringList Mask{"255", "255", "255", "0"};
    static const QStringList Gat{"192", "168", "0", "1"};
    const QStringList *Defaults[3] = {&Ip, &Mask, &Gat};
    const char *Kinds[3] = {"IP", "SM", "GAT"};
    for (int k = 0; k < 3; ++k)
        for (int n = 1; n <= 4; ++n)
            Add(T, Group, Prefix + QLatin1String(Kinds[k]) + QString::number(n), Ctl(QLatin1String(Kinds[k]), n),
                F::Text, (*Defaults[k])[n - 1], Only);
    Add(T, Group, Gat_Element, Gat_Control, F::Check, "0", Only);
}

std::vector<TParGen_Element> Build_Table()
{
    std::vector<TParGen_Element> T;
    // BACnet/IP
    Add_Address(T, G::BACnet, "BACnet_", [](QLatin1String k, int n) { return "E_" + k + QString::number(n); },
                {"192", "168", "0", "5"}, "BACnet_EN_GAT", "CB_EN_GAT");
    Add(T, G::BACnet, "BACnet_PORT", "E_PORT", F::Text, "47808");
    Add(T, G::BACnet, "BACnet_NAME_STA", "E_BACnet_Name_Station", F::Text, "devicename1");
    Add(T, G::BACnet, "BACnet_DEV_IDE", "E_BACnet_Dev_Ide", F::Text, "1");
    Add(T, G::BACnet, "BACnet_Desc_Chars_Limit", "CB_BACnet_IP_Desc_Limit", F::Check, "0", {}, {1001});
    Add(T, G::BACnet, "BACnet_EN_BBMD", "CB_BACnet_IP_EN_BBMD", F::Check, "0");
    Add(T, G::BACnet, "BACnet_EN_FDR", "CB_BACnet_IP_EN_FDR", F::Check, "0");
    // BACnet type and MS/TP
    Add(T, G::BACnet_Type, "BACnet_Type", "CB_BACnet_Type", F::Index, "0");
    Add(T, G::BACnet_Type, "BACnet_Ser_Baudrate", "CB_BACnet_Ser_Baud", F::Index, "3");
    Add(T, G::BACnet_Type, "BACnet_Ser_Parity", "CB_BACnet_Ser_Parity", F::Index, "0");
    Add(T, G::BACnet_Type, "BACnet_Ser_ID", "E_BACnet_Ser_ID", F::Text, "0");
    Add(T, G::BACnet_Type, "BACnet_Ser_NAME_STA", "E_BACnet_Ser_Name_Station", F::Text, "devicename1");
    Add(T, G::BACnet_Type, "BACnet_Ser_Max_Master", "E_BACnet_Ser_MaxMaster", F::Text, "1");
    Add(T, G::BACnet_Type, "BACnet_Ser_Max_Info_Frames", "E_BACnet_Ser_MaxInfoFrames", F::Text, "1");
    Add(T, G::BACnet_Type, "BACnet_Ser_DEV_IDE", "E_BACnet_Ser_Dev_Ide", F::Text, "1");
    Add(T, G::BACnet_Type, "BACnet_Ser_Network", "E_BACnet_Ser_Network", F::Text, "1");
    Add(T, G::BACnet_Type, "BACnet_Desc_Chars_Limit", "CB_BACnet_MSTP_Desc_Limit", F::Check, "0");
    // Second Ethernet interface
    Add_Address(T, G::Eth2, "Eth2_", [](QLatin1String k, int n) { return "E_Eth2_" + k + QString::number(n); },
                {"192", "168", "0", "10"}, "Eth2_EN_GAT", "CB_Eth2_GAT");
    // Modbus master
    Add(T, G::Modbus_Master, "ModbusM_SERIAL", "CB_Serial_Modbus_Master", F::Index, "0");
    Add(T, G::Modbus_Master, "ModbusM_BAUDRATE", "CB_Baud_Modbus_Master", F::Index, "7");
    Add(T, G::Modbus_Master, "ModbusM_PARITY", "CB_Par_Modbus_Master", F::Index, "0");
    Add(T, G::Modbus_Master, "ModbusM_STOPBITS", "CB_StopBits_Modbus_Master", F::Index, "0");
    Add(T, G::Modbus_Master, "ModbusM_TIMEOUT", "E_TO_Modbus_Master", F::Text, "1000");
    Add(T, G::Modbus_Master, "ModbusM_CYCLIC", "E_CD_Modbus_Master", F::Text, "100");
    Add(T, G::Modbus_Master, "ModbusM_Slaves_Present", "CB_Modbus_Master_Slaves_Present", F::Check, "0");
    Add(T, G::Modbus_Master, "ModbusM_Slaves_Present_Array_Position", "E_Modbus_Master_Array_Pos", F::Text, "200");
    // M-Bus and wireless M-Bus
    const std::vector<int> Templ{1001, 1002, 1003};
    Add(T, G::MBus, "Meter_Baud", "CB_Baud_Mbus", F::Index, "0");
    Add(T, G::MBus, "Meter_Par", "CB_Parity_Mbus", F::Index, "2");
    Add(T, G::MBus, "Meter_Req_Delay", "E_CD_Mbus", F::Text, "100");
    Add(T, G::MBus, "Meter_NS_Error_Code", "E_NSE_MBus", F::Text, "0", {}, {1001});
    Add(T, G::MBus, "Enable_Use_Fix_C_Field", "CB_MBus_Fix_CField", F::Check, "0");
    Add(T, G::MBus, "Use_Fix_C_Field_Value", "CB_MBus_Fix_CField_Val", F::Index, "0");
    Add(T, G::MBus, "Meter_Extention_TimeOut", "E_MBus_Ext_TimeOut", F::Text, "0");
    Add(T, G::MBus, "Sel_Dev_MBus_Present", "CB_SD_Wire_Present_MBus", F::Index, "0", {21});
    Add(T, G::MBus, "wMBus_Mode", "CB_wMBus_Mode", F::Index, "0", {21});
    Add(T, G::MBus, "wMBus_Radio_Channel", "CB_wMBus_Radio_Channel", F::Index, "0", {21});
    Add(T, G::MBus, "Enable_Wait_Answer", "CB_MBus_WaitAnswer", F::Check, "0", Templ);
    Add(T, G::MBus, "Wait_Answer", "E_MBus_WaitAnswer", F::Text, "100", Templ);
    Add(T, G::MBus, "Enable_Idle_Time", "CB_MBus_IdleTime", F::Check, "0", Templ);
    Add(T, G::MBus, "Idle_Time", "E_MBus_IdleTime", F::Text, "100", Templ);
    // Modbus slave
    Add(T, G::Modbus_Slave, "MODBUS_SLAVE_SERIAL", "CB_Serial_Modbus_Slave", F::Index, "0");
    Add(T, G::Modbus_Slave, "MODBUS_SLAVE_BAUDRATE", "CB_Baud_Modbus_Slave", F::Index, "7");
    Add(T, G::Modbus_Slave, "MODBUS_SLAVE_PARITY", "CB_Par_Modbus_Slave", F::Index, "0");
    Add(T, G::Modbus_Slave, "MODBUS_SLAVE_IDDEVICE", "E_ID_Modbus_Slave", F::Text, "10");
    // Modbus TCP master
    Add_Address(T, G::Modbus_TCP_Master, "Modbus_TCP_Master_",
                [](QLatin1String k, int n) { return "E_Modbus_TCP_Master_" + k + QString::number(n); },
                {"192", "168", "0", "6"}, "Modbus_TCP_Master_EN_GAT", "CB_Modbus_TCP_Master_GAT_En");
    Add(T, G::Modbus_TCP_Master, "ModbusTCPM_PORT", "E_Port_Modbus_TCP_Master", F::Text, "502");
    Add(T, G::Modbus_TCP_Master, "ModbusTCPM_TIMEOUT", "E_TO_Modbus_TCP_Master", F::Text, "1000");
    Add(T, G::Modbus_TCP_Master, "ModbusTCPM_CYCLIC", "E_CD_Modbus_TCP_Master", F::Text, "100");
    // Modbus TCP slave
    Add_Address(T, G::Modbus_TCP_Slave, "Modbus_TCP_Slave_",
                [](QLatin1String k, int n) { return "E_Modbus_TCP_Slave_" + k + QString::number(n); },
                {"192", "168", "0", "5"}, "Modbus_TCP_Slave_EN_GAT", "CB_Modbus_TCP_Slave_GAT_En");
    Add(T, G::Modbus_TCP_Slave, "ModbusTCPS_PORT", "E_Port_Modbus_TCP_Slave", F::Text, "502");
    // PROFIBUS slave
    Add(T, G::PROFIBUS_Slave, "PROFIBUS_SLAVE_ID_DEV", "E_ID_DEV_PROFI_Slave", F::Text, "10");
    Add(T, G::PROFIBUS_Slave, "PROFIBUS_SLAVE_BAUDRATE", "CB_Baud_PROFI_Slave", F::Fixed, "0");
    Add(T, G::PROFIBUS_Slave, "PROFIBUS_SLAVE_NB_IN", "E_B_IN_PROFI_Slave", F::Text, "244");
    Add(T, G::PROFIBUS_Slave, "PROFIBUS_SLAVE_NB_OUT", "E_B_OUT_PROFI_Slave", F::Text, "244");
    // CAN, CANopen
    Add(T, G::CAN, "CAN_BAUDRATE", "CAN_Baud", F::Index, "9");
    Add(T, G::CANopen, "CANopen_IDDev", "E_ID_CANopen", F::Text, "1");
    Add(T, G::CANopen, "CANopen_BAUDRATE", "CB_Baud_CANopen", F::Index, "5");
    Add(T, G::CANopen, "CANopen_Set_Operational", "CB_Set_Ope_CANopen", F::Check, "0");
    Add(T, G::CANopen, "CANopen_Network_Start", "CB_Net_Ope_CANopen", F::Check, "0");
    Add(T, G::CANopen, "CANopen_Delay", "E_NO_Delay_CANopen", F::Text, "0");
    Add(T, G::CANopen, "CANopen_SDO_TimeOut", "E_SDO_TO_CANopen", F::Text, "10000");
    // PROFINET
    Add(T, G::PROFINET, "PROFINET_PORT", "E_PORT_PROFINET", F::Fixed, "34964");
    Add(T, G::PROFINET, "PROFINET_NB_IN", "E_B_IN_PROFINET", F::Text, "1439", {9});
    Add(T, G::PROFINET, "PROFINET_NB_OUT", "E_B_OUT_PROFINET", F::Text, "1439");
    Add_Address(T, G::PROFINET, "PROFINET_",
                [](QLatin1String k, int n) { return "E_PROFINET_" + k + QString::number(n); },
                {"192", "168", "0", "10"}, "PROFINET_EN_GAT", "CB_PROFINET_En_Gat");
    Add(T, G::PROFINET, "PROFINET_NAME_STA", "E_PROFINET_Name", F::Text, "devicename2");
    Add(T, G::PROFINET, "PROFINET_AUTO_CALC_BYTE_USED", "CB_PROFINET_Auto_Calc_Bytes", F::Check, "0", {1002});
    // DeviceNet
    Add(T, G::DNET_Master, "DNETM_ID_DEV", "E_ID_DNET_Master", F::Text, "0");
    Add(T, G::DNET_Master, "DNETM_BAUDRATE", "CB_Baud_DNET_Master", F::Index, "2");
    Add(T, G::DNET_Slave, "DNETS_ID_DEV", "E_ID_DNET_Slave", F::Text, "10");
    Add(T, G::DNET_Slave, "DNETS_BAUDRATE", "CB_Baud_DNET_Slave", F::Index, "2");
    Add(T, G::DNET_Slave, "DNETS_NB_IN", "E_NB_IN_DNET_Slave", F::Text, "455");
    Add(T, G::DNET_Slave, "DNETS_NB_OUT", "E_NB_OUT_DNET_Slave", F::Text, "455");
    // EtherNet/IP
    Add_Address(T, G::EtherNetIP, "EtherNetIP_",
                [](QLatin1String k, int n) { return "E_EtherNetIP_" + k + QString::number(n); },
                {"192", "168", "0", "11"}, "EtherNetIP_EN_GAT", "CB_EtherNetIP_GAT_En");
    Add(T, G::EtherNetIP, "EtherNetIP_PORT", "E_Port_EtherNetIP", F::Fixed, "44818");
    Add(T, G::EtherNetIP, "EtherNetIP_NB_IN", "E_B_IN_EtherNetIP", F::Text, "496");
    Add(T, G::EtherNetIP, "EtherNetIP_NB_OUT", "E_B_OUT_EtherNetIP", F::Text, "500");
    // NMEA 2000, Ethernet, J1939
    Add(T, G::NMEA2000, "NMEA2000_BAUDRATE", "CB_Baud_NMEA2000", F::Index, "5");
    Add(T, G::NMEA2000, "NMEA2000_TIMEOUT", "E_TO_NMEA2000", F::Text, "0");
    Add(T, G::NMEA2000, "NMEA2000_PEER_TO_PEER", "CB_En_Peer_NMEA2000", F::Check, "0");
    Add(T, G::Ethernet, "Ethernet_PORT", "E_Port_Ethernet", F::Text, "10001");
    Add(T, G::J1939, "J1939_BAUDRATE", "CB_Baud_J1939", F::Index, "5");
    Add(T, G::J1939, "J1939_TIMEOUT", "E_TO_J1939", F::Text, "0");
    Add(T, G::J1939, "J1939_PEER_TO_PEER", "CB_En_Peer_J1939", F::Check, "0");
    // KNX
    Add(T, G::KNX, "KNX_TYPE", "CB_KNX_Type", F::Index, "0");
    Add(T, G::KNX, "KNX_ID_DEV", "E_ID_DEV_KNX", F::Text, "1.1.200");
    // SNMP agent
    Add(T, G::SNMP, "SNMP_Name_of_Station", "E_SNMP_Name_of_Station", F::Text, "SNMPdevice1");
    Add(T, G::SNMP, "SNMP_Contact", "E_SNMP_Contact", F::Text, "");
    Add(T, G::SNMP, "SNMP_Location", "E_SNMP_Location", F::Text, "");
    Add(T, G::SNMP, "SNMP_VERSION1", "CB_PROFI_SNMP_Ver1", F::Check, "0");
    Add(T, G::SNMP, "SNMP_VERSION2", "CB_PROFI_SNMP_Ver2", F::Check, "0");
    Add(T, G::SNMP, "SNMP_VERSION3", "CB_PROFI_SNMP_Ver3", F::Check, "0");
    Add(T, G::SNMP, "SNMP_VER3_USER", "E_PROFI_SNMP_User", F::Text, "");
    Add(T, G::SNMP, "SNMP_VER3_SECURITY_LEVEL", "CB_PROFI_SNMP_Secure_Lev", F::ItemText, "0");
    Add(T, G::SNMP, "SNMP_VER3_AUTHORITY", "E_PROFI_SNMP_Auth_Pass", F::Text, "");
    Add(T, G::SNMP, "SNMP_VER3_AUTHORITY_MODE", "CB_PROFI_SNMP_Auth_Mode", F::ItemText, "0");
    Add(T, G::SNMP, "SNMP_VER3_PRIVACY", "E_PROFI_SNMP_Priv_Pass", F::Text, "");
    Add(T, G::SNMP, "SNMP_VER3_PRIVACY_MODE", "CB_PROFI_SNMP_Priv_Mode", F::ItemText, "0");
    // DMX
    Add(T, G::DMX, "DMX_DMX", "CB_DMX_DMX", F::Index, "1");
    Add(T, G::DMX, "DMX_Num_Channels", "E_DMX_Num_Channel", F::Text, "512");
    // SNMP manager
    Add_Address(T, G::SNMP_Manager, "SNMP_Agent_",
                [](QLatin1String k, int n) { return "E_" + k + QString::number(n) + "_SNMP_Manager"; },
                {"192", "168", "0", "10"}, "SNMP_Agent_EN_GAT", "CB_SNMP_Manager_En_GAT");
    return T;
}

bool Applies(const TParGen_Element &E, int Type)
{
    if (!E.Only.empty() && !Has(E.Only, Type))
        return false;
    return !Has(E.Not, Type);
}

const QStringList Parity{"NONE", "ODD", "EVEN"};
const QStringList Serial{"RS232", "RS485"};
const QStringList Modbus_Baud{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const QStringList Can_Baud{"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"};
const QStringList DNet_Baud{"125K", "250K", "500K"};

// The item text form: the stored text mapped to a position.
int Item_Text_Index(const QString &Control, const QString &Text)
{
    if (Control == u"CB_PROFI_SNMP_Secure_Lev")
        return SNMPv3_Level_Index(Text);
    if (Control == u"CB_PROFI_SNMP_Auth_Mode")
        return SNMPv3_Auth_Index(Text);
    return SNMPv3_Priv_Index(Text);
}

bool Is_Eth2_Type(int Type) { return Type == 1 || Type == 20; }

// Selected BACnet type as the writer sees it; type 20 always runs BACnet/IP.
int BACnet_Type_Index(int Type, const TParGen_Controls &C)
{
    return Type == 20 ? 0 : C.Item_Index("CB_BACnet_Type");
}

void Apply_Default(const TParGen_Element &E, TParGen_Controls &C)
{
    switch (E.Form) {
    case F::Text:
    case F::Fixed:
        if (E.Control.startsWith(u"CB_"))
            C.Set_Item_Index(E.Control, E.Default.toInt());
        else
            C.Set_Text(E.Control, E.Default);
        break;
    case F::Check:
        C.Set_Checked(E.Control, E.Default == u"1");
        break;
    case F::Index:
    case F::ItemText:
        C.Set_Item_Index(E.Control, E.Default.toInt());
        break;
    }
}

void Read_Element(const IXMLNode &Root, const TParGen_Element &E, int Type, TParGen_Controls &C)
{
    const IXMLNode N = Root ? Root.ChildNodes().FindNode(E.Name) : IXMLNode();
    if (!N || N.NodeType() != ntElement || E.Form == F::Fixed) {
        Apply_Default(E, C);
        return;
    }
    const QString Text = N.Text();
    switch (E.Form) {
    case F::Text:
        C.Set_Text(E.Control, Text);
        break;
    case F::Check:
        C.Set_Checked(E.Control, Text == u"1");
        break;
    case F::Index: {
        int V = 0;
        // A position outside the list counts like a text that is no number:
        // a list left without a selection would be saved as "-1", which no
        // reader of the file understands.
        if (TryStrToInt(Text, V) && V >= 0 && V < ParGen_Items(E.Control, Type).size())
            C.Set_Item_Index(E.Control, V);
        else
            Apply_Default(E, C);
        break;
    }
    case F::ItemText:
        C.Set_Item_Index(E.Control, Item_Text_Index(E.Control, Text));
        break;
    case F::Fixed:
        break;
    }
}

QString Element_Value(const TParGen_Element &E, int Type, const TParGen_Controls &C)
{
    switch (E.Form) {
    case F::Text:
        return C.Text(E.Control);
    case F::Check:
        return C.Checked(E.Control) ? QStringLiteral("1") : QStringLiteral("0");
    case F::Index:
        if (E.Control == u"CB_BACnet_Type" && Type == 20)
            return QStringLiteral("0");
        return QString::number(C.Item_Index(E.Control));
    case F::ItemText: {
        const QStringList Items = ParGen_Items(E.Control, Type);
        const int I = C.Item_Index(E.Control);
        return I >= 0 && I < Items.size() ? Items[I] : QString();
    }
    case F::Fixed:
        return E.Default;
    }
    return {};
}

} // namespace

const std::vector<TParGen_Element> &ParGen_Elements()
{
    static const std::vector<TParGen_Element> Table = Build_Table();
    return Table;
}

const TParGen_Element *ParGen_Element_Of(const QString &Control)
{
    for (const TParGen_Element &E : ParGen_Elements())
        if (E.Control == Control)
            return &E;
    return nullptr;
}

QStringList ParGen_Items(const QString &Control, int Type)
{
    static const QHash<QString, QStringList> Lists{
        {"CB_BACnet_Ser_Parity", Parity},
        {"CB_Serial_Modbus_Master", Serial},
        {"CB_Baud_Modbus_Master", Modbus_Baud},
        {"CB_Par_Modbus_Master", Parity},
        {"CB_StopBits_Modbus_Master", {"1 Stop Bits", "2 Stop Bits"}},
        {"CB_Baud_Mbus", {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}},
        {"CB_Parity_Mbus", Parity},
        {"CB_MBus_Fix_CField_Val", {"0x5X", "0x7X"}},
        {"CB_SD_Wire_Present_MBus", {"Not Present", "Present"}},
        {"CB_wMBus_Mode", {"S", "T", "N1", "N2", "C"}},
        {"CB_wMBus_Radio_Channel",
         {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
          "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"}},
        {"CB_Serial_Modbus_Slave", Serial},
        {"CB_Baud_Modbus_Slave", Modbus_Baud},
        {"CB_Par_Modbus_Slave", Parity},
        {"CB_Baud_PROFI_Slave", {"Auto Baudrate"}},
        {"CAN_Baud", {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K", "90909"}},
        {"CB_Baud_CANopen", Can_Baud},
        {"CB_Baud_DNET_Master", DNet_Baud},
        {"CB_Baud_DNET_Slave", DNet_Baud},
        {"CB_Baud_NMEA2000", Can_Baud},
        {"CB_Baud_J1939", Can_Baud},
        {"CB_KNX_Type", {"KNX TP", "KNXnet/IP"}},
        {"CB_PROFI_SNMP_Secure_Lev", {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"}},
        {"CB_PROFI_SNMP_Auth_Mode", {"MD5", "SHA"}},
        {"CB_PROFI_SNMP_Priv_Mode", {"DES", "AES"}},
        {"CB_DMX_DMX", {"IN", "OUT"}},
    };
    if (Control == u"CB_BACnet_Type") {
        QStringList L{"BACnet/IP", "BACnet MS/TP"};
        if (Type == 1)
            L << "BACnet MS/TP (NEW B244)";
        return L;
    }
    if (Control == u"CB_BACnet_Ser_Baud") {
        if (Type == 1)
            return {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200", "76800"};
        return {"9600", "19200", "38400", "57600", "76800", "115200"};
    }
    return Lists.value(Control);
}

QString ParGen_Version_Comment(int Type)
{
    const char *V = nullptr;
    switch (Type) {
    case 0: V = "1.801"; break;
    case 1: V = "1.600"; break;
    case 2: V = "1.301"; break;
    case 3: V = "1.700"; break;
    case 4: V = "1.104"; break;
    case 6: V = "1.203"; break;
    case 7: V = "1.201"; break;
    case 8: V = "1.002"; break;
    case 9: V = "1.304"; break;
    case 10: case 13: case 14: case 15: V = "1.000"; break;
    case 11: V = "1.001"; break;
    case 12: V = "1.004"; break;
    case 16: case 2016: V = "1.012"; break;
    case 17: V = "1.303"; break;
    case 18: V = "1.004"; break;
    case 19: V = "1.207"; break;
    case 20: V = "2.001"; break;
    case 21: V = "1.005"; break;
    case 1001: V = "1.102"; break;
    case 1002: case 1003: V = "1.001"; break;
    default: return {};
    }
    return QStringLiteral("SW_VERSION = ") + QLatin1String(V);
}

bool ParGen_Has_BACnet_Type(int Type)
{
    return Type != 10 && Type != 1001 && Type != 1002 && Type != 1003;
}

std::vector<TParGen_Group> ParGen_Groups(int Type)
{
    switch (Type) {
    case 0: return {G::Modbus_Master};
    case 1: return {G::Eth2, G::MBus};
    case 20: case 21: case 1001: return {G::MBus};
    case 2: return {G::Modbus_Slave};
    case 3: return {G::Modbus_TCP_Master};
    case 4: return {G::Modbus_TCP_Slave};
    case 6: return {G::PROFIBUS_Slave};
    case 7: return {G::CAN};
    case 8: return {G::CANopen};
    case 9: return {G::PROFINET};
    case 10: return {G::DNET_Master};
    case 11: return {G::DNET_Slave};
    case 12: return {G::EtherNetIP};
    case 13: return {G::NMEA2000};
    case 14: return {G::Ethernet};
    case 15: return {G::J1939};
    case 16: case 2016: return {G::KNX};
    case 17: return {G::SNMP};
    case 18: return {G::DMX};
    case 19: return {G::SNMP_Manager};
    case 1002: return {G::MBus, G::PROFINET};
    case 1003: return {G::MBus, G::Modbus_TCP_Slave};
    default: return {};
    }
}

std::vector<const TParGen_Element *> ParGen_Written_Elements(int Type, const TParGen_Controls &C)
{
    std::vector<const TParGen_Element *> Out;
    const auto &T = ParGen_Elements();
    const bool Has_Type = ParGen_Has_BACnet_Type(Type);
    const int Sel = Has_Type ? BACnet_Type_Index(Type, C) : 0;
    auto Group = [&](G Which) {
        for (const TParGen_Element &E : T) {
            if (E.Group != Which || !Applies(E, Type))
                continue;
            if (E.Control == u"CB_BACnet_IP_Desc_Limit" && Has_Type && Sel != 0)
                continue;
            if (E.Control == u"CB_BACnet_MSTP_Desc_Limit" && Sel != 1 && Sel != 2)
                continue;
            Out.push_back(&E);
        }
    };
    Group(G::BACnet);
    if (Has_Type)
        Group(G::BACnet_Type);
    for (G Which : ParGen_Groups(Type)) {
        if (Which == G::Eth2 && Sel != 2)
            continue;
        Group(Which);
    }
    return Out;
}

void Default_ParGen(int Type, TParGen_Controls &C)
{
    std::vector<G> Groups{G::BACnet};
    if (ParGen_Has_BACnet_Type(Type))
        Groups.push_back(G::BACnet_Type);
    for (G Which : ParGen_Groups(Type))
        if (Which != G::Eth2)
            Groups.push_back(Which);
    if (Is_Eth2_Type(Type))
        Groups.push_back(G::Eth2);
    for (const TParGen_Element &E : ParGen_Elements())
        if (std::find(Groups.begin(), Groups.end(), E.Group) != Groups.end() && Applies(E, Type))
            Apply_Default(E, C);
    C.Set_Item_Index("CB_BACnet_Type", 0);
    C.Set_Checked("CB_BACnet_IP_Desc_Limit", false);
    C.Set_Checked("CB_BACnet_MSTP_Desc_Limit", false);
}

void Read_ParGen(const IXMLNode &Root, int Type, TParGen_Controls &C)
{
    const auto &T = ParGen_Elements();
    auto Read_Group = [&](G Which) {
        for (const TParGen_Element &E : T)
            if (E.Group == Which && Applies(E, Type))
                Read_Element(Root, E, Type, C);
    };
    Read_Group(G::BACnet);
    if (ParGen_Has_BACnet_Type(Type)) {
        for (const TParGen_Element &E : T) {
            if (E.Group != G::BACnet_Type)
                continue;
            if (E.Control == u"CB_BACnet_Type" && Type == 20)
                C.Set_Item_Index(E.Control, 0); // the list is fixed on BACnet/IP
            else
                Read_Element(Root, E, Type, C);
        }
    }
    for (G Which : ParGen_Groups(Type))
        if (Which != G::Eth2)
            Read_Group(Which);
    // The second interface is written only with the third BACnet type, but
    // its addresses are checked under every MS/TP type: a file without them
    // gives them their defaults, never what another opening left on screen.
    if (Is_Eth2_Type(Type))
        Read_Group(G::Eth2);
}

void Write_ParGen(TXMLDocument &Doc, int Type, const TParGen_Controls &C)
{
    Doc.Clear();
    IXMLNode Root = Doc.AddChild("Par_Gen");
    const QString Comment = ParGen_Version_Comment(Type);
    if (!Comment.isEmpty())
        Doc.ChildNodes().Add(Doc.CreateNode(Comment, ntComment));
    for (const TParGen_Element *E : ParGen_Written_Elements(Type, C))
        Root.AddChild(E->Name).SetText(Element_Value(*E, Type, C));
}

// ---- TParGen_Values ----------------------------------------------------------

const TParGen_Values::Value *TParGen_Values::Find(const QString &Control) const
{
    for (const Value &V : m_values)
        if (V.Control == Control)
            return &V;
    return nullptr;
}

TParGen_Values::Value &TParGen_Values::Get(const QString &Control)
{
    for (Value &V : m_values)
        if (V.Control == Control)
            return V;
    m_values.push_back({Control, {}, false, -1});
    return m_values.back();
}

QString TParGen_Values::Text(const QString &Control) const
{
    const Value *V = Find(Control);
    return V ? V->Text : QString();
}

void TParGen_Values::Set_Text(const QString &Control, const QString &Value) { Get(Control).Text = Value; }

bool TParGen_Values::Checked(const QString &Control) const
{
    const Value *V = Find(Control);
    return V && V->Checked;
}

void TParGen_Values::Set_Checked(const QString &Control, bool Value) { Get(Control).Checked = Value; }

int TParGen_Values::Item_Index(const QString &Control) const
{
    const Value *V = Find(Control);
    return V ? V->Index : -1;
}

void TParGen_Values::Set_Item_Index(const QString &Control, int Index) { Get(Control).Index = Index; }

// ---- byte count of the template-based configuration ------------------------------

int Used_Bytes_Configuration(const QString &Conf_File, const QString &Template_Dir, int Type)
{
    if (!FileExists(Conf_File))
        return 0;
    TXMLDocument Conf;
    Conf.LoadFromFile(Conf_File);
    const IXMLNode Devices = Conf.DocumentElement() ? Conf.DocumentElement().ChildNodes().FindNode("List_Devices")
                                                    : IXMLNode();
    if (!Devices)
        return 0;
    auto Child_Text = [](const IXMLNode &N, const char *Name) {
        const IXMLNode C = N.ChildNodes().FindNode(QLatin1String(Name));
        return C ? C.Text() : QString();
    };
    // Each template read once, however many devices name it.
    std::map<QString, std::vector<TLayout_Var>> Templates;
    uint32_t End = 0;
    for (const IXMLNode Device : Devices.ChildNodes()) {
        if (Device.NodeType() != ntElement)
            continue;
        const QString Path = Find_Template_File(Template_Dir, Child_Text(Device, "Template"));
        if (Path.isEmpty())
            continue;
        auto Tpl = Templates.find(Path);
        if (Tpl == Templates.end()) {
            std::vector<TLayout_Var> Vars;
            TXMLDocument Doc;
            Doc.LoadFromFile(Path);
            const IXMLNode List = Doc.DocumentElement()
                                      ? Doc.DocumentElement().ChildNodes().FindNode("List_Variables")
                                      : IXMLNode();
            if (List)
                for (const IXMLNode Var : List.ChildNodes())
                    if (Var.NodeType() == ntElement)
                        Vars.push_back({Child_Text(Var, "FrameNumber"), Layout_Object_Type(Child_Text(Var, "ObjectType"))});
            Tpl = Templates.emplace(Path, std::move(Vars)).first;
        }
        std::vector<TLayout_Var> Vars = Tpl->second;
        const IXMLNode Marks = Device.ChildNodes().FindNode("List_Vars");
        std::vector<IXMLNode> Enables;
        if (Marks)
            for (const IXMLNode V : Marks.ChildNodes())
                if (V.NodeType() == ntElement)
                    Enables.push_back(V);
        size_t k = 0;
        for (TLayout_Var &V : Vars)
            if (V.Frame_Number != u"0") {
                V.Enabled = k >= Enables.size() || Child_Text(Enables[k], "Enable") == u"1";
                ++k;
            }
        Exchange_Layout(Type, Layout_Switch_On(Child_Text(Device, "Node_State")),
                        Layout_Switch_On(Child_Text(Device, "Identification_Number")), Vars, End);
    }
    return int(End);
}
