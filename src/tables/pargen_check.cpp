#include "tables/pargen_check.h"

#include "platform/rtl/sysutils.h"
#include "core/codes.h"
#include "core/language.h"

#include <cmath>

namespace {

using Result = std::optional<TParGen_Error>;

// An edit's number: a text that is no integer counts as the fallback (-1
// fails every range, all of which exclude negative numbers).
int Num(const TParGen_Controls &C, const char *Control, int Fallback = -1)
{
    int V = 0;
    return TryStrToInt(C.Text(QLatin1String(Control)), V) ? V : Fallback;
}

TParGen_Error Fail(int Text_No, const QString &Suffix = {}) { return {Text_No, Lang(Text_No) + Suffix}; }

Result Range(const TParGen_Controls &C, const char *Control, int Lo, int Hi, int Text_No)
{
    const int V = Num(C, Control);
    if (V < Lo || V > Hi)
        return Fail(Text_No);
    return std::nullopt;
}

// A port: 0..65535, not 10000 and not the reference port; the message ends
// with the reference port.
Result Port(const TParGen_Controls &C, const char *Control, int Ref, int Text_No)
{
    const int V = Num(C, Control);
    if (V < 0 || V > 65535 || V == 10000 || V == Ref)
        return Fail(Text_No, QString::number(Ref));
    return std::nullopt;
}

// The twelve octets of one interface: IP and mask always, the gateway only
// while its box is ticked. The message is the block's first number plus the
// octet's place.
Result Block(const TParGen_Controls &C, const QString (&Ctl)[12], const QString &Gat_Box, int First)
{
    const int Count = C.Checked(Gat_Box) ? 12 : 8;
    for (int i = 0; i < Count; ++i) {
        int V = 0;
        if (!TryStrToInt(C.Text(Ctl[i]), V) || V < 0 || V > 255)
            return Fail(First + i);
    }
    return std::nullopt;
}

void Chain(QString (&Out)[12], const std::function<QString(const char *, int)> &Name)
{
    const char *Kinds[3] = {"IP", "SM", "GAT"};
    for (int k = 0; k < 3; ++k)
        for (int n = 1; n <= 4; ++n)
            Out[k * 4 + n - 1] = Name(Kinds[k], n);
}

struct Blocks
{
    QString BACnet[12], Eth2[12], TCP_Master[12], TCP_Slave[12], PROFINET[12], EtherNetIP[12], SNMP_Manager[12];
    Blocks()
    {
        auto Pre = [](const char *P) {
            return [P](const char *k, int n) { return QLatin1String(P) + QLatin1String(k) + QString::number(n); };
        };
        Chain(BACnet, Pre("E_"));
        Chain(Eth2, Pre("E_Eth2_"));
        Chain(TCP_Master, Pre("E_Modbus_TCP_Master_"));
        Chain(TCP_Slave, Pre("E_Modbus_TCP_Slave_"));
        Chain(PROFINET, Pre("E_PROFINET_"));
        Chain(EtherNetIP, Pre("E_EtherNetIP_"));
        Chain(SNMP_Manager, [](const char *k, int n) {
            return "E_" + QLatin1String(k) + QString::number(n) + "_SNMP_Manager";
        });
    }
};

const Blocks &B()
{
    static const Blocks b;
    return b;
}

bool BACnet_Type_Branch(int Type)
{
    switch (Type) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 11: case 12: case 13:
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 2016:
        return true;
    default:
        return false;
    }
}

// Under MS/TP these types still show the BACnet/IP group, as the Ethernet
// update address of the device.
bool Shows_Update_Address(int Type) { return Type != 1 && Type != 20 && Type != 4 && Type != 12 && Type != 19; }

// The least value shown in a timing message: the exact minimum rounded up,
// so that the number shown always passes.
QString Shown_Minimum(double Exact) { return QString::number(int64_t(std::ceil(Exact - 1e-9))); }

Result MBus_Rows(int Type, const TParGen_Controls &C)
{
    Result R;
    if ((R = Range(C, "E_CD_Mbus", 0, 864000, 241)))
        return R;
    if (Type != 1001 && (R = Range(C, "E_NSE_MBus", 0, 255, 242)))
        return R;
    if ((R = Range(C, "E_MBus_Ext_TimeOut", 0, 5000, 2337)))
        return R;
    if (Type != 1001 && Type != 1002)
        return std::nullopt;
    const int Baud = C.Item_Index("CB_Baud_Mbus");
    if (C.Checked("CB_MBus_WaitAnswer")) {
        const double Min = MBus_Min_Wait_Answer(Baud);
        const int V = Num(C, "E_MBus_WaitAnswer", 1000);
        if (V < Min || V > 2000)
            return TParGen_Error{1282, Lang(1282) + Shown_Minimum(Min) + Lang(1283)};
    }
    if (C.Checked("CB_MBus_IdleTime")) {
        const double Min = MBus_Min_Idle_Time(Baud);
        const int V = Num(C, "E_MBus_IdleTime", 1000);
        if (V < Min || V > 2000)
            return TParGen_Error{1284, Lang(1284) + Shown_Minimum(Min) + Lang(1285)};
    }
    return std::nullopt;
}

Result PROFINET_Rows(int Type, const TParGen_Controls &C)
{
    Result R;
    if (Num(C, "E_PORT_PROFINET") != 34964)
        return Fail(254);
    if (Type == 9 && (R = Range(C, "E_B_IN_PROFINET", 1, 1439, 255)))
        return R;
    // The automatic count of the template-based model is 0 without an M-Bus
    // configuration; it is the configuration's size, not a typed value.
    const bool Auto_Count = Type == 1002 && C.Checked("CB_PROFINET_Auto_Calc_Bytes");
    if ((R = Range(C, "E_B_OUT_PROFINET", Auto_Count ? 0 : 1, 1439, 256)))
        return R;
    if ((R = Block(C, B().PROFINET, "CB_PROFINET_En_Gat", 1904)))
        return R;
    // The rule of the GSDML export, which writes the name for engineering tools.
    const QString Station = C.Text("E_PROFINET_Name");
    if (Station.isEmpty())
        return Fail(2589);
    if (!Is_PROFINET_Station_Name(Station))
        return Fail(2460, QLatin1Char('"') + Station + QLatin1Char('"'));
    return std::nullopt;
}

Result TCP_Slave_Rows(const TParGen_Controls &C, int Ref)
{
    if (Result R = Block(C, B().TCP_Slave, "CB_Modbus_TCP_Slave_GAT_En", 1968))
        return R;
    return Port(C, "E_Port_Modbus_TCP_Slave", Ref, 247);
}

Result Stage_2(int Type, const TParGen_Controls &C, int Ref)
{
    Result R;
    switch (Type) {
    case 0:
        if (C.Item_Index("CB_StopBits_Modbus_Master") > 0 && C.Item_Index("CB_Par_Modbus_Master") > 0)
            return Fail(238);
        if ((R = Range(C, "E_TO_Modbus_Master", 0, 100000, 239)) || (R = Range(C, "E_CD_Modbus_Master", 0, 10000, 240)))
            return R;
        if (C.Checked("CB_Modbus_Master_Slaves_Present")) {
            const int V = Num(C, "E_Modbus_Master_Array_Pos");
            if (V < 0 || V > 1422)
                return Fail(2315, QStringLiteral("1422"));
        }
        return std::nullopt;
    case 1: case 20: case 1001:
        return MBus_Rows(Type, C);
    case 1002:
        // The PROFINET settings reach the image as they do for type 9, so
        // they are checked alike (the input count is computed, not typed).
        if ((R = MBus_Rows(Type, C)))
            return R;
        return PROFINET_Rows(Type, C);
    case 2:
        return Range(C, "E_ID_Modbus_Slave", 1, 247, 243);
    case 3:
        if ((R = Block(C, B().TCP_Master, "CB_Modbus_TCP_Master_GAT_En", 2300)) ||
            (R = Port(C, "E_Port_Modbus_TCP_Master", Ref, 244)) ||
            (R = Range(C, "E_TO_Modbus_TCP_Master", 0, 100000, 245)))
            return R;
        return Range(C, "E_CD_Modbus_TCP_Master", 0, 10000, 246);
    case 4:
        return TCP_Slave_Rows(C, Ref);
    case 1003:
        // The M-Bus settings of this model reach the image too.
        if ((R = TCP_Slave_Rows(C, Ref)))
            return R;
        return MBus_Rows(Type, C);
    case 6:
        if ((R = Range(C, "E_ID_DEV_PROFI_Slave", 1, 125, 248)) || (R = Range(C, "E_B_IN_PROFI_Slave", 0, 244, 249)))
            return R;
        return Range(C, "E_B_OUT_PROFI_Slave", 0, 244, 250);
    case 8:
        if ((R = Range(C, "E_ID_CANopen", 1, 127, 251)))
            return R;
        if (C.Checked("CB_Net_Ope_CANopen") && (R = Range(C, "E_NO_Delay_CANopen", 0, 255, 252)))
            return R;
        return Range(C, "E_SDO_TO_CANopen", 0, 100000, 253);
    case 9:
        return PROFINET_Rows(Type, C);
    case 10:
        return Range(C, "E_ID_DNET_Master", 0, 63, 257);
    case 11:
        if ((R = Range(C, "E_ID_DNET_Slave", 0, 63, 258)) || (R = Range(C, "E_NB_IN_DNET_Slave", 0, 455, 259)))
            return R;
        return Range(C, "E_NB_OUT_DNET_Slave", 0, 455, 260);
    case 12:
        if ((R = Block(C, B().EtherNetIP, "CB_EtherNetIP_GAT_En", 2320)))
            return R;
        if (Num(C, "E_Port_EtherNetIP") != 44818)
            return Fail(261);
        if ((R = Range(C, "E_B_IN_EtherNetIP", 0, 496, 262)))
            return R;
        return Range(C, "E_B_OUT_EtherNetIP", 0, 500, 263);
    case 13:
        return Range(C, "E_TO_NMEA2000", 0, 100000, 265);
    case 14:
        return Port(C, "E_Port_Ethernet", Ref, 266);
    case 15:
        return Range(C, "E_TO_J1939", 0, 100000, 264);
    case 16: case 2016:
        if (Check_KNX_Address(C.Text("E_ID_DEV_KNX").trimmed(), false, false) != 0)
            return Fail(1017);
        return std::nullopt;
    case 18:
        return Range(C, "E_DMX_Num_Channel", 24, 512, 1061);
    case 19:
        return Block(C, B().SNMP_Manager, "CB_SNMP_Manager_En_GAT", 1081);
    default:
        return std::nullopt;
    }
}

} // namespace

bool Check_Device_Name(const QString &Text)
{
    for (QChar Ch : Text) {
        const char16_t c = Ch.unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return true;
    }
    return false;
}

static double MBus_Baud(int Baud_Index)
{
    static const int Rates[8] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    return Baud_Index >= 0 && Baud_Index < 8 ? Rates[Baud_Index] : 2400;
}

double MBus_Min_Wait_Answer(int Baud_Index) { return 330.0 * 1000.0 / MBus_Baud(Baud_Index) + 50.0; }

double MBus_Min_Idle_Time(int Baud_Index) { return 33.0 * 1000.0 / MBus_Baud(Baud_Index); }

std::optional<TParGen_Error> Check_ParGen(int Type, const TParGen_Controls &C)
{
    Result R;
    int Ref = 0; // the accepted BACnet port, under the fixed BACnet/IP branch only
    if (BACnet_Type_Branch(Type)) {
        const int Sel = Type == 20 ? 0 : C.Item_Index("CB_BACnet_Type");
        if (Sel == 0) {
            if ((R = Block(C, B().BACnet, "CB_EN_GAT", 206)))
                return R;
            const int P = Num(C, "E_PORT");
            if (P < 0 || P > 65535 || P == 10000 || P == 10001)
                return Fail(218);
            if (Type == 9 && Check_Device_Name(C.Text("E_BACnet_Name_Station")))
                return Fail(219);
            if ((R = Range(C, "E_BACnet_Dev_Ide", 0, 4194303, 220)))
                return R;
        } else {
            if (Type == 1 || Type == 20) {
                const int Baud = C.Item_Index("CB_BACnet_Ser_Baud");
                if (Baud >= 0 && Baud <= 2)
                    return Fail(221);
                if ((R = Block(C, B().Eth2, "CB_Eth2_GAT", 1985)))
                    return R;
            }
            if ((R = Range(C, "E_BACnet_Ser_ID", 0, 127, 222)) || (R = Range(C, "E_BACnet_Ser_MaxMaster", 1, 127, 1053)) ||
                (R = Range(C, "E_BACnet_Ser_MaxInfoFrames", 1, 100, 1054)) ||
                (R = Range(C, "E_BACnet_Ser_Dev_Ide", 0, 4194303, 1050)) ||
                (R = Range(C, "E_BACnet_Ser_Network", 1, 65534, 1056)))
                return R;
            // The Ethernet update address shown under MS/TP is saved and used
            // to reach the device, so it is held to the same rule.
            if (Shows_Update_Address(Type) && (R = Block(C, B().BACnet, "CB_EN_GAT", 206)))
                return R;
        }
    } else {
        if ((R = Block(C, B().BACnet, "CB_EN_GAT", 223)))
            return R;
        const int P = Num(C, "E_PORT");
        if (P < 0 || P > 65535 || P == 10000)
            return Fail(235);
        Ref = P;
        if ((R = Range(C, "E_BACnet_Dev_Ide", 0, 65536, 237)))
            return R;
    }
    return Stage_2(Type, C, Ref);
}

std::vector<TParGen_Address_Chain> ParGen_Address_Chains(int Type)
{
    std::vector<TParGen_Address_Chain> Out;
    auto Add = [&](const QString (&Ctl)[12], bool Active) {
        TParGen_Address_Chain Ch;
        for (int i = 0; i < 12; ++i)
            Ch.Controls[i] = Ctl[i];
        Ch.Active = Active;
        Out.push_back(Ch);
    };
    Add(B().BACnet, true);
    Add(B().TCP_Master, Type == 3);
    Add(B().PROFINET, Type == 9);
    Add(B().EtherNetIP, Type == 12);
    Add(B().SNMP_Manager, Type == 19);
    Add(B().TCP_Slave, Type == 4 || Type == 1003);
    Add(B().Eth2, false);
    return Out;
}
