#include "tables/pargen_layout.h"

namespace {

const QStringList Groups{
    "GB_BACnet", "GB_BACnet_Serial", "GB_BACnet_Type", "GB_Eth2", "GB_MBus", "GB_wMBus", "GB_Sel_Dev_Wire_Present",
    "GB_Modbus_Master", "GB_Modbus_Slave", "GB_Modbus_TCP_Master", "GB_Modbus_TCP_Slave", "GB_PROFIBUS_Slave",
    "GB_CAN", "GB_CANopen", "GB_PROFINET", "GB_DNET_Master", "GB_DNET_Slave", "GB_EtherNetIP", "GB_J1939",
    "GB_NMEA2000", "GB_Ethernet", "GB_KNX", "GB_DMX", "GB_SNMP", "GB_SNMP_Manager"};

constexpr int Left = 8;
constexpr int First_Top = 70;
constexpr int Gap = 6;
constexpr int Buttons_Gap = 13;
constexpr int Buttons_Room = 41;

class Builder
{
public:
    Builder(const TParGen_Collapse_State &S) : m_s(S) {}
    TParGen_Layout L;

    // Shows the group at Top with its expanded height (or the height it keeps
    // while collapsed); returns its bottom.
    int Place(const QString &Group, int Top, int Expanded_Height)
    {
        const bool Sized = m_s.Expanded(Group) && Expanded_Height > 0;
        const int H = Sized ? Expanded_Height : m_s.Kept_Height(Group);
        L.Shown.push_back({Group, Top, H, Sized});
        return Top + H;
    }
    void Hide_Group(const QString &Group) { L.Hidden << Group; }
    void Show(std::initializer_list<const char *> Controls, bool Visible = true)
    {
        for (const char *C : Controls)
            L.Ops.push_back({QLatin1String(C), Visible ? 1 : 0, -1, -1});
    }
    void Hide(std::initializer_list<const char *> Controls) { Show(Controls, false); }
    void Move(const char *Control, int Top, int Left_ = -1, bool Show_ = true)
    {
        L.Ops.push_back({QLatin1String(Control), Show_ ? 1 : -1, Top, Left_});
    }

private:
    const TParGen_Collapse_State &m_s;
};

void BACnet_Rows(Builder &B, bool Visible)
{
    B.Show({"L_BACnet_Port", "E_PORT", "L_BACnet_Dev_Name", "E_BACnet_Name_Station", "L_BACnet_Dev_Ident",
            "E_BACnet_Dev_Ide"},
           Visible);
}

// The M-Bus group as the template-based models arrange it: no node-state
// row, the Wait Answer and Idle Time rows in its place.
int MBus_Template(Builder &B, int Top)
{
    B.Hide({"L_MBus_NodeState_1", "L_MBus_NodeState_2", "E_NSE_MBus"});
    B.Move("CB_MBus_WaitAnswer", 126);
    B.Move("E_MBus_WaitAnswer", 124);
    B.Move("CB_MBus_IdleTime", 160);
    B.Move("E_MBus_IdleTime", 158);
    return B.Place("GB_MBus", Top, 194);
}

void Fix_C_Field_Rows(Builder &B)
{
    B.Move("CB_MBus_Fix_CField", 179, 16);
    B.Move("CB_MBus_Fix_CField_Val", 177, 148);
}

int SNMP_Height(Builder &B, const TParGen_Layout_Input &In)
{
    if (!In.SNMP_V3) {
        B.Hide({"L_PROFI_SNMP_User", "E_PROFI_SNMP_User", "L_PROFI_SNMP_Secure_Lev", "CB_PROFI_SNMP_Secure_Lev",
                "L_PROFI_SNMP_Auth_Pass", "E_PROFI_SNMP_Auth_Pass", "L_PROFI_SNMP_Auth_Mode", "CB_PROFI_SNMP_Auth_Mode",
                "L_PROFI_SNMP_Priv_Pass", "E_PROFI_SNMP_Priv_Pass", "L_PROFI_SNMP_Priv_Mode", "CB_PROFI_SNMP_Priv_Mode"});
        return 179;
    }
    B.Show({"L_PROFI_SNMP_User", "E_PROFI_SNMP_User", "L_PROFI_SNMP_Secure_Lev", "CB_PROFI_SNMP_Secure_Lev"});
    const bool Auth = In.Secure_Level != 0;
    const bool Priv = In.Secure_Level != 0 && In.Secure_Level != 1;
    B.Show({"L_PROFI_SNMP_Auth_Pass", "E_PROFI_SNMP_Auth_Pass", "L_PROFI_SNMP_Auth_Mode", "CB_PROFI_SNMP_Auth_Mode"},
           Auth);
    B.Show({"L_PROFI_SNMP_Priv_Pass", "E_PROFI_SNMP_Priv_Pass", "L_PROFI_SNMP_Priv_Mode", "CB_PROFI_SNMP_Priv_Mode"},
           Priv);
    return Priv ? 386 : Auth ? 318 : 250;
}

void Finish(Builder &B, int Buttons_Top)
{
    B.L.Buttons_Top = Buttons_Top;
    B.L.Client_Height = Buttons_Top + Buttons_Room;
}

void Variant_Template(Builder &B, int Type)
{
    int Bottom = 0;
    if (Type == 1002) {
        B.Hide({"L_PROFINET_NByteIn", "E_B_IN_PROFINET"});
        B.Move("CB_PROFINET_Auto_Calc_Bytes", 279, 16);
        Bottom = B.Place("GB_PROFINET", First_Top, 346);
    } else {
        B.Show({"L_Modbus_TCP_Slave_IP", "E_Modbus_TCP_Slave_IP1", "E_Modbus_TCP_Slave_IP2", "E_Modbus_TCP_Slave_IP3",
                "E_Modbus_TCP_Slave_IP4", "L_Modbus_TCP_Slave_SM", "E_Modbus_TCP_Slave_SM1", "E_Modbus_TCP_Slave_SM2",
                "E_Modbus_TCP_Slave_SM3", "E_Modbus_TCP_Slave_SM4", "L_Modbus_TCP_Slave_GAT", "E_Modbus_TCP_Slave_GAT1",
                "E_Modbus_TCP_Slave_GAT2", "E_Modbus_TCP_Slave_GAT3", "E_Modbus_TCP_Slave_GAT4",
                "CB_Modbus_TCP_Slave_GAT_En"});
        B.Move("L_Modbus_TCP_Slave_Port", 191);
        B.Move("E_Port_Modbus_TCP_Slave", 188);
        Bottom = B.Place("GB_Modbus_TCP_Slave", First_Top, 224);
    }
    const int MBus_Bottom = MBus_Template(B, Bottom + Gap);
    Finish(B, MBus_Bottom + Buttons_Gap);
}

} // namespace

const QStringList &ParGen_Group_Names() { return Groups; }

const QStringList &ParGen_Hinted_Groups()
{
    static const QStringList Hinted{
        "GB_BACnet", "GB_BACnet_Serial", "GB_BACnet_Type", "GB_Modbus_Master", "GB_Modbus_Slave",
        "GB_Modbus_TCP_Master", "GB_Modbus_TCP_Slave", "GB_DNET_Master", "GB_PROFIBUS_Slave", "GB_CAN",
        "GB_CANopen", "GB_PROFINET", "GB_DNET_Slave", "GB_EtherNetIP", "GB_J1939", "GB_NMEA2000", "GB_Ethernet",
        "GB_MBus", "GB_KNX", "GB_Eth2"};
    return Hinted;
}

QStringList ParGen_First_Row(const QString &Group)
{
    static const std::map<QString, QStringList> Rows{
        {"GB_BACnet", {"L_BACnet_IP"}},
        {"GB_BACnet_Serial", {"L_BACnet_Serial_Baud", "CB_BACnet_Ser_Baud"}},
        {"GB_BACnet_Type", {"L_BACnet_Type_Type", "CB_BACnet_Type"}},
        {"GB_Modbus_Master", {"L_Modbus_Master_Serial", "CB_Serial_Modbus_Master"}},
        {"GB_Modbus_Slave", {"L_Modbus_Slave_Serial", "CB_Serial_Modbus_Slave"}},
        {"GB_Modbus_TCP_Master", {"L_Modbus_TCP_Master_IP", "L_Modbus_TCP_Master_TimeOut", "E_TO_Modbus_TCP_Master"}},
        {"GB_Modbus_TCP_Slave", {"L_Modbus_TCP_Slave_Port", "E_Port_Modbus_TCP_Slave"}},
        {"GB_PROFIBUS_Slave", {"L_PROFIBUS_Slave_ID_Dev", "E_ID_DEV_PROFI_Slave"}},
        {"GB_CAN", {"L_CAN_Baud", "CAN_Baud"}},
        {"GB_CANopen", {"L_CANopen_ID_Dev", "E_ID_CANopen"}},
        {"GB_PROFINET", {"L_PROFINET_Port", "E_PORT_PROFINET"}},
        {"GB_DNET_Master", {"L_DNET_Master_ID_Dev", "E_ID_DNET_Master"}},
        {"GB_DNET_Slave", {"L_DNET_Slave_ID_Dev", "E_ID_DNET_Slave"}},
        {"GB_EtherNetIP", {"L_EtherNetIP_IP"}},
        {"GB_J1939", {"L_J1939_Baud", "CB_Baud_J1939"}},
        {"GB_NMEA2000", {"L_NMEA2000_Baud", "CB_Baud_NMEA2000"}},
        {"GB_Ethernet", {"L_Ethernet_Port", "E_Port_Ethernet"}},
        {"GB_MBus", {"L_MBus_Baud", "CB_Baud_Mbus"}},
        {"GB_KNX", {"L_KNX_Type", "CB_KNX_Type"}},
        {"GB_DMX", {"L_DMX_DMX", "CB_DMX_DMX"}},
        {"GB_SNMP_Manager", {"L_SNMP_Manager_IP_Add"}},
        {"GB_wMBus", {"L_wMBus_Mode", "CB_wMBus_Mode"}},
        {"GB_Sel_Dev_Wire_Present", {"L_SD_Wire_Present_MBus", "CB_SD_Wire_Present_MBus"}},
        {"GB_SNMP", {"L_SNMP_Name_of_Station"}},
        {"GB_Eth2", {"L_Eth2_IP"}},
    };
    const auto It = Rows.find(Group);
    return It == Rows.end() ? QStringList() : It->second;
}

TParGen_Collapse_State::TParGen_Collapse_State()
{
    for (const QString &G : Groups)
        m_expanded[G] = true;
}

bool TParGen_Collapse_State::Expanded(const QString &Group) const
{
    const auto It = m_expanded.find(Group);
    return It == m_expanded.end() || It->second;
}

int TParGen_Collapse_State::Kept_Height(const QString &Group) const
{
    if (!Expanded(Group))
        return ParGen_Collapsed_Height;
    return Group == u"GB_BACnet_Type" ? m_type_height : 0;
}

void TParGen_Collapse_State::Collapse(const QString &Group)
{
    if (m_expanded.count(Group))
        m_expanded[Group] = false;
}

void TParGen_Collapse_State::Expand(const QString &Group)
{
    if (!m_expanded.count(Group))
        return;
    m_expanded[Group] = true;
    // Expanding gives the type group 57, a pixel less than its design height;
    // the dialog has always done so.
    if (Group == u"GB_BACnet_Type")
        m_type_height = 57;
}

const TParGen_Group_Place *TParGen_Layout::Place(const QString &Group) const
{
    for (const TParGen_Group_Place &P : Shown)
        if (P.Group == Group)
            return &P;
    return nullptr;
}

TParGen_Layout Layout_ParGen(const TParGen_Layout_Input &In, const TParGen_Collapse_State &State)
{
    Builder B(State);
    const int Type = In.Type;
    if (Type == 1002 || Type == 1003) {
        Variant_Template(B, Type);
        return B.L;
    }

    // Step 1: rows every type starts from.
    B.Show({"L_PROFINET_NByteIn", "E_B_IN_PROFINET"});
    B.Hide({"CB_PROFINET_Auto_Calc_Bytes", "CB_MBus_WaitAnswer", "E_MBus_WaitAnswer", "CB_MBus_IdleTime",
            "E_MBus_IdleTime", "CB_MBus_Fix_CField", "CB_MBus_Fix_CField_Val"});
    B.Show({"L_MBus_NodeState_1", "L_MBus_NodeState_2", "E_NSE_MBus"});

    // Step 2: the BACnet side.
    const bool IP = In.BACnet_Type == 0;
    int T = 0;
    auto Type_Group = [&]() { return B.Place("GB_BACnet_Type", First_Top, 0); };
    if (Type == 1 || Type == 20) {
        const int Type_Bottom = Type_Group();
        if (IP) {
            B.L.BACnet_Caption = 128;
            BACnet_Rows(B, true);
            // The serial group of an earlier MS/TP choice must not stay
            // under the BACnet/IP group.
            B.Hide_Group("GB_BACnet_Serial");
            T = B.Place("GB_BACnet", Type_Bottom + Gap, 345) + Gap;
        } else {
            B.Show({"L_BACnet_Ser_Dev_Ide", "E_BACnet_Ser_Dev_Ide"});
            B.Hide_Group("GB_BACnet");
            T = B.Place("GB_BACnet_Serial", Type_Bottom + Gap, 350) + Gap;
        }
    } else if (Type == 0 || (Type >= 2 && Type <= 4) || (Type >= 6 && Type <= 19 && Type != 10) || Type == 21 ||
               Type == 2016) {
        const int Type_Bottom = Type_Group();
        if (IP) {
            B.L.BACnet_Caption = 128;
            BACnet_Rows(B, true);
            B.Hide_Group("GB_BACnet_Serial");
            int H = 413;
            if (Type == 11) {
                B.Hide({"CB_BACnet_IP_EN_BBMD", "CB_BACnet_IP_EN_FDR"});
                H = 345;
            } else {
                B.Show({"CB_BACnet_IP_EN_BBMD", "CB_BACnet_IP_EN_FDR"});
            }
            T = B.Place("GB_BACnet", Type_Bottom + Gap, H) + Gap;
        } else {
            const int Serial_Bottom = B.Place("GB_BACnet_Serial", Type_Bottom + Gap, 350);
            if (Type == 4 || Type == 12 || Type == 19) {
                B.Hide_Group("GB_BACnet");
                T = Serial_Bottom + Gap;
            } else {
                B.L.BACnet_Caption = 127;
                BACnet_Rows(B, false);
                T = B.Place("GB_BACnet", Serial_Bottom + Gap, 190) + Gap;
            }
        }
    } else if (Type == 1001) {
        B.Hide_Group("GB_BACnet_Type");
        B.Hide_Group("GB_BACnet_Serial");
        B.Hide({"CB_BACnet_IP_Desc_Limit"});
        B.Move("CB_BACnet_IP_EN_BBMD", 313);
        B.Move("CB_BACnet_IP_EN_FDR", 347);
        T = B.Place("GB_BACnet", First_Top, 379) + Gap;
    } else {
        B.Hide_Group("GB_BACnet_Type");
        B.Hide_Group("GB_BACnet_Serial");
        BACnet_Rows(B, true);
        T = B.Place("GB_BACnet", First_Top, 345) + Gap;
    }

    // Step 3: the protocol side, from T down.
    int Bottom = -1;
    auto Single = [&](const char *Group, int H) { Bottom = B.Place(QLatin1String(Group), T, H); };
    switch (Type) {
    case 0: Single("GB_Modbus_Master", 295); break;
    case 1:
    case 20:
        Fix_C_Field_Rows(B);
        B.Move("L_MBus_Ext_TimeOut", 213, 16);
        B.Move("E_MBus_Ext_TimeOut", 210, 148);
        Bottom = B.Place("GB_MBus", T, 246);
        if (In.BACnet_Type == 2)
            Bottom = B.Place("GB_Eth2", Bottom + Gap, 190);
        else
            B.Hide_Group("GB_Eth2");
        break;
    case 2: Single("GB_Modbus_Slave", 159); break;
    case 3: Single("GB_Modbus_TCP_Master", 258); break;
    case 4: Single("GB_Modbus_TCP_Slave", 224); break;
    case 6: Single("GB_PROFIBUS_Slave", 159); break;
    case 7: Single("GB_CAN", 58); break;
    case 8: Single("GB_CANopen", 193); break;
    case 9: Single("GB_PROFINET", 346); break;
    case 10: Single("GB_DNET_Master", 92); break;
    case 11: Single("GB_DNET_Slave", 159); break;
    case 12: Single("GB_EtherNetIP", 292); break;
    case 13: Single("GB_NMEA2000", 124); break;
    case 14: Single("GB_Ethernet", 57); break;
    case 15: Single("GB_J1939", 124); break;
    case 16:
    case 2016: Single("GB_KNX", 91); break;
    case 17: {
        const int H = SNMP_Height(B, In);
        Single("GB_SNMP", H);
        break;
    }
    case 18: Single("GB_DMX", 91); break;
    case 19: Single("GB_SNMP_Manager", 190); break;
    case 21: {
        Bottom = B.Place("GB_Sel_Dev_Wire_Present", T, 58);
        Bottom = B.Place("GB_wMBus", Bottom + Gap, 92);
        if (In.Wire_Present == 1) {
            Fix_C_Field_Rows(B);
            Bottom = B.Place("GB_MBus", Bottom + Gap, 214);
        } else {
            B.Hide_Group("GB_MBus");
        }
        break;
    }
    case 1001: Bottom = MBus_Template(B, T); break;
    default: break;
    }

    // Step 4: the buttons and the dialog's size.
    Finish(B, Bottom >= 0 ? Bottom + Buttons_Gap : T);
    return B.L;
}
