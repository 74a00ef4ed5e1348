#include "shell/boot_tcp.h"

#include "platform/os/process.h"
#include "platform/rtl/sysutils.h"
#include "platform/os/xmldoc.h"
#include "core/language.h"
#include "core/models.h"
#include "shell/update_device.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

// ---- Address ---------------------------------------------------------------------------

// One part of an address: its value when it is digits only (at most 1000), else 1000.
static int Octet_Value(const QString &Part)
{
    // Digits only: no sign, no blank inside, no hexadecimal.
    if (Part.isEmpty())
        return 1000;
    int v = 0;
    for (const QChar c : Part) {
        if (c < u'0' || c > u'9')
            return 1000;
        v = std::min(v * 10 + int(c.unicode() - u'0'), 1000);
    }
    return v;
}

bool Valid_IP(const QString &IP, int &ip1, int &ip2, int &ip3, int &ip4)
{
    int *Out[4] = {&ip1, &ip2, &ip3, &ip4};
    for (int *o : Out)
        *o = 1000;
    QString s = Trim(IP);
    QString Parts[4];
    for (int i = 0; i < 3; ++i) {
        const int Dot = s.indexOf(QLatin1Char('.'));
        if (Dot < 0)
            return false;
        Parts[i] = Trim(s.left(Dot));
        s = Trim(s.mid(Dot + 1));
    }
    Parts[3] = s;
    bool Ok = true;
    for (int i = 0; i < 4; ++i) {
        *Out[i] = Octet_Value(Parts[i]);
        Ok = Ok && *Out[i] >= 0 && *Out[i] <= 255;
    }
    return Ok;
}

QString Boot_TCP_Model_Code(int Type)
{
    return Is_Valid_Converter_Type(Type) ? QString::fromLatin1(Model_Info(Type).Boot_Code) : QString();
}

QString Boot_TCP_IP_Label(int Type) { return Lang(58) + QLatin1Char(' ') + Boot_TCP_Model_Code(Type); }

QString Boot_TCP_Address(const TBootTCP_State &S)
{
    const QString Typed =
        S.E_IP[0] + QLatin1Char('.') + S.E_IP[1] + QLatin1Char('.') + S.E_IP[2] + QLatin1Char('.') + S.E_IP[3];
    // The numbers as read, so that the address the check pings is the one
    // the updater gets: blanks go, and "010" is ten, not an octal eight.
    int a, b, c, d;
    if (Valid_IP(Typed, a, b, c, d))
        return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
    return Typed;
}

void Boot_TCP_Form_Show(TBootTCP_State &S)
{
    S.Page = 1;
    S.LPing_Text = -1;
    int a, b, c, d;
    if (!Last_IP_Address.isEmpty() && Valid_IP(Last_IP_Address, a, b, c, d)) {
        S.E_IP[0] = QString::number(a);
        S.E_IP[1] = QString::number(b);
        S.E_IP[2] = QString::number(c);
        S.E_IP[3] = QString::number(d);
    }
    S.Esegui_Ping = false;
    S.Checked_Address.clear();
}

// ---- Device check ----------------------------------------------------------------------

TEchoReply TIcmpEchoClient::Echo(const QString &Host, int TimeoutMs, int PacketSize,
                                 const std::function<void()> &Idle)
{
    return Icmp_Echo(Host, TimeoutMs, PacketSize, Idle);
}

void Boot_TCP_Device_Check(TBootTCP_State &S, TEchoClient &Echo, const TDeviceCheckEnv &Env)
{
    const auto Tick = [&] { return Env.Tick ? Env.Tick() : GetTickCount(); };
    const auto Pause = [&](uint32_t Ms) {
        if (Env.Sleep)
            Env.Sleep(Ms);
        else
            Sleep(Ms);
    };
    const QString Address = Boot_TCP_Address(S);
    S.Esegui_Ping = false;
    S.Checked_Address.clear();
    int a, b, c, d;
    if (!Valid_IP(Address, a, b, c, d)) {
        // Letters or blanks inside a field would reach the name resolver.
        S.LPing_Text = Text_Check_Address;
        S.LPing_Color = Ping_Failed_Color;
        return;
    }
    try {
        const uint32_t t0 = Tick();
        S.ping_ = 0;
        int Good = 0;
        do {
            const uint32_t t1 = Tick();
            const TEchoReply R = Echo.Echo(Address, int(Device_Check_Reply_Ms), Icmp_Default_Packet_Size,
                                           Env.Process_Messages);
            S.ping_ = (R.Status == TEchoStatus::Replied && R.BytesReceived > 0) ? 1 : 2;
            // Keep the form painting between requests.
            do {
                Pause(Device_Check_Poll_Ms);
                if (Env.Process_Messages)
                    Env.Process_Messages();
            } while (S.ping_ == 0 && uint32_t(Tick() - t1) <= Device_Check_Reply_Ms);
            if (S.ping_ == 1)
                ++Good;
        } while (Good < 2 && uint32_t(Tick() - t0) <= Device_Check_Limit_Ms);
        // The last reply decides, as ping_ is not cleared between requests.
        S.Esegui_Ping = S.ping_ == 1;
        if (S.Esegui_Ping)
            S.Checked_Address = Address;
        S.LPing_Text = S.Esegui_Ping ? Text_Device_Found : Text_Device_Not_Found;
        S.LPing_Color = S.Esegui_Ping ? Ping_Found_Color : Ping_Failed_Color;
    } catch (const Exception &) {
        S.Esegui_Ping = false;
        S.LPing_Text = Text_Check_Address;
        S.LPing_Color = Ping_Failed_Color;
    }
}

bool Boot_TCP_Next(TBootTCP_State &S)
{
    // A check passed for an address that has been edited since does not count.
    if (!S.Esegui_Ping || S.Checked_Address != Boot_TCP_Address(S)) {
        Show_Update_Error(Lang(Text_Device_Not_In_Network));
        return false;
    }
    S.Page = 2;
    Last_IP_Address = Boot_TCP_Address(S);
    return true;
}

// ---- Command lines ---------------------------------------------------------------------

static QString Option_Words(const TBootOptions &O)
{
    return QLatin1String(O.Firmware ? "FW " : "NO ") + QLatin1String(O.Read_Firm ? "FR " : "NO ") +
           QLatin1String(O.Conf ? "PW " : "NO ") + QLatin1String(O.Read_Conf ? "PR " : "NO ");
}

QString Boot_TCP_Base_Command_Line(const TBootTCP_State &S)
{
    return Boot_TCP_Address(S) + QStringLiteral(" 2007 ") + Option_Words(S.Options);
}

static QString Bin_Dir() { return Join_Path(Project_Dir, QStringLiteral("bin")); }
static QString Bin_File(const char *Name) { return Join_Path(Bin_Dir(), QLatin1String(Name)); }
static QString Master_File(const char *Name) { return Join_Path(Master_Dir, QLatin1String(Name)); }

QString Boot_TCP_Command_Line(const TBootTCP_State &S, int Type)
{
    const TUpdatePath &P = Model_Info(Type).Update;
    if (P.Input != TUpdateInput::Cmd_Bank_File && P.Input != TUpdateInput::Cmd_Bin_Folder)
        return {};
    const QChar Q = QLatin1Char('"');
    QString Line = Boot_TCP_Base_Command_Line(S) + Q + Master_File(P.Firmware) + Q + QLatin1Char(' ') + Q;
    if (P.Input == TUpdateInput::Cmd_Bank_File)
        Line += Bin_File("bank1.bin") + Q + QLatin1Char(' ') + QString::number(S.BACnetType);
    else
        Line += Bin_Dir() + Q;
    return Line;
}

// ---- Job file -------------------------------------------------------------------------

namespace {

// One "Operation" of the job file. Elements that an operation leaves out are nullopt.
struct TJobOperation
{
    QString Protection;
    QString GoToApp_Before = QStringLiteral("0");
    QString IP_Address;
    QString Port = QStringLiteral("2008");
    std::optional<QString> Port_Sec = QStringLiteral("2007");
    QString FileName;
    QString Start_Address;
    QString Memory_Type = QStringLiteral("0");
    bool Firmware = false; // bank type 1 and the firmware read-back box; else 2 and the configuration's
    QString Write_CSS, Address_CSS, Command_CSS;
    bool Has_WID = true;
    QString Write_Internal_Data, WID_Address, WID_Command, WID_Data;
    QString GoToApp_After;
};

struct TJob
{
    QString Title;
    QString Boot_Port = QStringLiteral("2008");
    bool Boot_Port_Sec = true;
    QString Address_Protection = QStringLiteral("0x78000");
    bool Address_Protection_Sec = false;
    QStringList Protections;
    std::vector<TJobOperation> Operations;
    bool Has_ESP32 = false;
    std::vector<TJobOperation> ESP32_Operations;
};

const QString Conf_Data = QStringLiteral("0x00, 0x00, 0x00, 0x01");

QString By_Conf(const TBootOptions &O) { return O.Conf ? QStringLiteral("0") : QStringLiteral("1"); }

TJobOperation Firmware_Op(const QString &Prot, const QString &File, const QString &Start, const QString &Addr_CSS,
                       const QString &Cmd_CSS, const QString &WID_Address, const TBootOptions &O)
{
    TJobOperation Op;
    Op.Protection = Prot;
    Op.FileName = File;
    Op.Start_Address = Start;
    Op.Firmware = true;
    Op.Write_CSS = QStringLiteral("1");
    Op.Address_CSS = Addr_CSS;
    Op.Command_CSS = Cmd_CSS;
    Op.Write_Internal_Data = QStringLiteral("0");
    Op.WID_Address = WID_Address;
    Op.WID_Command = QStringLiteral("0x0B");
    Op.GoToApp_After = By_Conf(O);
    return Op;
}

TJobOperation Conf_Op(const QString &Prot, const QString &File, const QString &Start, const QString &Write_Internal,
                   const QString &WID_Address, const QString &WID_Data, const QString &After)
{
    TJobOperation Op;
    Op.Protection = Prot;
    Op.FileName = File;
    Op.Start_Address = Start;
    Op.Write_CSS = QStringLiteral("0");
    Op.Address_CSS = QStringLiteral("0x50100");
    Op.Command_CSS = QStringLiteral("0x0B");
    Op.Write_Internal_Data = Write_Internal;
    Op.WID_Address = WID_Address;
    Op.WID_Command = QStringLiteral("0x0B");
    Op.WID_Data = WID_Data;
    Op.GoToApp_After = After;
    return Op;
}

// The "ESP32" element's operations of types 0, 1 and 3.
void Add_ESP32(TJob &J, const char *Image, const TBootOptions &O)
{
    J.Has_ESP32 = true;
    if (O.Firmware) {
        TJobOperation Fw;
        Fw.FileName = Master_File(Image);
        Fw.Start_Address = QStringLiteral("0x110000");
        Fw.Firmware = true;
        Fw.Write_CSS = QStringLiteral("0");
        Fw.Address_CSS = QStringLiteral("0x78100");
        Fw.Command_CSS = QStringLiteral("0x0B");
        Fw.Has_WID = false;
        Fw.GoToApp_After = By_Conf(O);
        J.ESP32_Operations.push_back(Fw);
    }
    if (O.Conf) {
        J.ESP32_Operations.push_back(Conf_Op({}, Bin_File("bank1_ESP32.bin"), QStringLiteral("0x09000"),
                                             QStringLiteral("0"), QStringLiteral("0x07810"),
                                             Conf_Data, QStringLiteral("0")));
        J.ESP32_Operations.back().WID_Command = QStringLiteral("0x02");
        J.ESP32_Operations.push_back(Conf_Op({}, Bin_File("bank2_ESP32.bin"), QStringLiteral("0x310000"),
                                             QStringLiteral("0"), QStringLiteral("0x07810"),
                                             Conf_Data, QStringLiteral("1")));
        J.ESP32_Operations.back().WID_Command = QStringLiteral("0x02");
    }
}

// Protection words: the first when BACnetType is 1, the second otherwise.
struct TProtPair
{
    int Type;
    const char *MSTP;
    const char *Other;
};
const TProtPair Prot_Pairs[] = {
    {0, "0xE5", "0x84"},    {2, "0xEF", "0x86"},   {3, "0xFE", "0x87"},    {4, "0x15C", "0x88"},
    {6, "0x178", "0x89"},   {7, "0xE9", "0x8A"},   {8, "0x10F", "0x8B"},   {11, "0x2C1", "0x8E"},
    {12, "0xED", "0x8F"},   {15, "0x4A9", "0x92"}, {16, "0x102", "0x101"}, {2016, "0x102", "0x101"},
    {17, "0x11C", "0x11B"}, {19, "0x13F", "0x13E"},
};

const char *Root_Firmware_Image(int Type)
{
    switch (Type) {
    case 0: return "sim52313.sim";
    case 2: return "sim52314.sim";
    case 3: return "sim52315.sim";
    case 4: return "sim52316.sim";
    case 6: return "sim52317.sim";
    case 7: return "sim52318.sim";
    case 8: return "sim52319.sim";
    case 11: return "sim52322.sim";
    case 12: return "sim52323.sim";
    case 15: return "sim52326.sim";
    case 16: case 2016: return "sim52332.sim";
    case 17: return "sim52327.sim";
    case 19: return "sim52307.sim";
    case 21: return "sim52304.sim";
    case 20: return "sim52302.sim";
    case 1001: return "sim52328.sim";
    case 1002: return "sim52330.sim";
    case 1003: return "sim52329.sim";
    default: return nullptr;
    }
}

QString Job_Title(int Type)
{
    if (Type == 2016)
        return QStringLiteral("RX-TV-QP7-LM Ethernet Update");
    const char *Code = nullptr;
    switch (Type) {
    case 0: Code = "TK52313"; break;
    case 1: Code = "TK52302"; break;
    case 2: Code = "TK52314"; break;
    case 3: Code = "TK52315"; break;
    case 4: Code = "TK52316"; break;
    case 6: Code = "TK52317"; break;
    case 7: Code = "TK52318"; break;
    case 8: Code = "TK52319"; break;
    case 11: Code = "TK52322"; break;
    case 12: Code = "TK52323"; break;
    case 15: Code = "TK52326"; break;
    case 16: Code = "TK52332"; break;
    case 17: Code = "TK52327"; break;
    case 19: Code = "TK52307"; break;
    case 20: Code = "TKZQR001"; break;
    case 21: Code = "TK52304"; break;
    case 1001: Code = "TK52328"; break;
    case 1002: Code = "TK52330"; break;
    case 1003: Code = "TK52329"; break;
    default: return QStringLiteral("MorvikCorp - Ethernet Update");
    }
    return QStringLiteral("MorvikCorp - %1 Ethernet Update").arg(QLatin1String(Code));
}

// The root element of a project file, or a null node when the file does not
// exist. A file that exists but is not XML raises.
IXMLNode Load_Root(TXMLDocument &Doc, const QString &File)
{
    if (File.isEmpty() || !QFileInfo(File).isFile())
        return {};
    Doc.LoadFromFile(File);
    return Doc.DocumentElement();
}

int Child_Int(const IXMLNode &Parent, const char *Name, int Default)
{
    if (!Parent)
        return Default;
    const IXMLNode N = Parent.ChildNodes().FindNode(QLatin1String(Name));
    int v = 0;
    return N && TryStrToInt(N.Text(), v) ? v : Default;
}

// Device address of the names transfer of type 1001.
QString Names_Address(const TBootTCP_State &S)
{
    if (Project_Files.File_ParGen.isEmpty() || !QFileInfo(Project_Files.File_ParGen).isFile())
        return Boot_TCP_Address(S);
    TXMLDocument Doc;
    const IXMLNode Root = Load_Root(Doc, Project_Files.File_ParGen);
    // A hand-edited part beyond an address byte never reaches the updater.
    const auto Part = [&](const char *Name, int Default) {
        const int V = Child_Int(Root, Name, Default);
        if (V < 0 || V > 255)
            throw EConvertError(QStringLiteral("%1: \"%2\" is %3 (limit 0 to 255)")
                                    .arg(QFileInfo(Project_Files.File_ParGen).fileName(), QLatin1String(Name))
                                    .arg(V));
        return V;
    };
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Part("BACnet_IP1", 192))
        .arg(Part("BACnet_IP2", 168))
        .arg(Part("BACnet_IP3", 0))
        .arg(Part("BACnet_IP4", 5));
}

QString SL_Protection(int Type)
{
    TXMLDocument Doc;
    const IXMLNode Root = Load_Root(Doc, Project_Files.File_MBus_Custom_SL);
    IXMLNode Conv;
    if (Root)
        Conv = Root.ChildNodes().FindNode(QStringLiteral("Type_Converter"));
    int Index = Child_Int(Conv, "Index", 0);
    if (Index < 1 || Index > 4)
        Index = 0;
    static const char *const Words[3][5] = {
        {"0x14D", "0x183", "0x184", "0x185", "0x186"},
        {"0x1A4", "0x1A5", "0x1A6", "0x1A7", "0x1A8"},
        {"0x1CA", "0x1CB", "0x1CC", "0x1CD", "0x1CE"},
    };
    return QLatin1String(Words[Type - 1001][Index]);
}

TJob Build_Job(const TBootTCP_State &S, int Type)
{
    const TBootOptions &O = S.Options;
    TJob J;
    J.Title = Job_Title(Type);
    const bool K64 = Type == 0 || Type == 3;
    const bool SL = Type == 1001 || Type == 1002 || Type == 1003;
    if (Type == 20 || SL)
        J.Address_Protection = QStringLiteral("0x50000");
    J.Address_Protection_Sec = K64;

    for (const TProtPair &P : Prot_Pairs)
        if (P.Type == Type)
            J.Protections << QLatin1String(S.BACnetType == 1 ? P.MSTP : P.Other);
    if (Type == 0)
        J.Protections << QLatin1String(S.BACnetType == 1 ? "0x497" : "0x496");
    if (Type == 3)
        J.Protections << QLatin1String(S.BACnetType == 1 ? "0x4B0" : "0x4AF");
    if (Type == 20)
        J.Protections << QString();
    if (Type == 21)
        J.Protections << QStringLiteral("0x17E") << QStringLiteral("0x17F") << QStringLiteral("0x180")
                      << QStringLiteral("0x181");
    if (SL)
        J.Protections << SL_Protection(Type);

    const char *Image = Root_Firmware_Image(Type);
    if (Type == 20 || SL) {
        if (O.Firmware && Image)
            J.Operations.push_back(Firmware_Op({}, Master_File(Image), QStringLiteral("0x8000"),
                                               QStringLiteral("0x50100"), QStringLiteral("0x0B"),
                                               QStringLiteral("0x78200"), O));
        if (O.Conf) {
            J.Operations.push_back(Conf_Op({}, Bin_File("bank3.bin"), QStringLiteral("0x50800"), QStringLiteral("0"),
                                           QStringLiteral("0x78200"), {},
                                           QLatin1String(Type == 1001 ? "0" : "1")));
            if (Type == 1001) {
                TJobOperation Names = Conf_Op({}, Bin_File("bank4.bin"), QStringLiteral("0x400"), QStringLiteral("0"),
                                           QStringLiteral("0x78200"), {}, QStringLiteral("0"));
                Names.GoToApp_Before = QStringLiteral("1");
                Names.IP_Address = Names_Address(S);
                Names.Port = QStringLiteral("10000");
                Names.Port_Sec.reset();
                Names.Memory_Type = QStringLiteral("2");
                J.Operations.push_back(Names);
            }
        }
        return J;
    }

    const QString Prot_Fw = Type == 0 ? QStringLiteral("0x84, 0xE5") : Type == 3 ? QStringLiteral("0x87, 0xFE") : QString();
    const QString Prot_Conf = Type == 0 ? QStringLiteral("0xE5, 0x84") : Type == 3 ? QStringLiteral("0xFE, 0x87") : QString();
    const QString Prot_Sec = Type == 0 ? QStringLiteral("0x496, 0x497") : QStringLiteral("0x4AF, 0x4B0");
    if (O.Firmware && Image) {
        J.Operations.push_back(Firmware_Op(Prot_Fw, Master_File(Image), QStringLiteral("0x8000"),
                                           QStringLiteral("0x78100"), QStringLiteral("0x0B"),
                                           QStringLiteral("0x78200"), O));
        if (K64)
            J.Operations.push_back(Firmware_Op(Prot_Sec, Master_File(Type == 3 ? "sim52315_K64.sim" : "sim52313_K64.sim"),
                                               QStringLiteral("0x8000"), QStringLiteral("0x7A00"),
                                               QStringLiteral("0x02"), QStringLiteral("0x78200"), O));
    }
    if (O.Conf) {
        const bool High = Type == 16 || Type == 2016 || Type == 17 || Type == 19;
        J.Operations.push_back(Conf_Op(Prot_Conf, Bin_File("bank1.bin"),
                                       QLatin1String(High ? "0x57800" : "0x4F800"),
                                       QLatin1String(Type == 21 ? "1" : "0"), QStringLiteral("0x78200"), Conf_Data,
                                       QStringLiteral("1")));
        if (K64) {
            J.Operations.push_back(Conf_Op(Prot_Sec, Bin_File("bank1_K64.bin"), QStringLiteral("0x7000"),
                                           QStringLiteral("0"), QStringLiteral("0x78200"), Conf_Data,
                                           QStringLiteral("0")));
            J.Operations.push_back(Conf_Op(Prot_Sec, Bin_File("bank2_K64.bin"), QStringLiteral("0x80000"),
                                           QStringLiteral("0"), QStringLiteral("0x78200"), Conf_Data,
                                           QStringLiteral("1")));
        }
    }
    if (K64)
        Add_ESP32(J, Type == 0 ? "Sim52313_ESP32.sim" : "Sim52315_ESP32.sim", O);
    return J;
}

TJob Build_Job_056(const TBootTCP_State &S)
{
    const TBootOptions &O = S.Options;
    TJob J;
    J.Title = Job_Title(1);
    J.Boot_Port = QStringLiteral("2007");
    J.Boot_Port_Sec = false;
    J.Protections << QStringLiteral("0x85") << QStringLiteral("0x198") << QStringLiteral("0x199");
    const QString P85 = QStringLiteral("0x85");
    const QString P198 = QStringLiteral("0x198, 0x199");
    if (O.Firmware) {
        J.Operations.push_back(Firmware_Op(P85, Master_File("sim52302.sim"), QStringLiteral("0x8000"),
                                           QStringLiteral("0x78100"), QStringLiteral("0x0B"),
                                           QStringLiteral("0x78200"), O));
        J.Operations.push_back(Firmware_Op(P198, Master_File("Sim52302_B244.sim"), QStringLiteral("0x8000"),
                                           QStringLiteral("0x78100"), QStringLiteral("0x0B"),
                                           QStringLiteral("0x78300"), O));
    }
    if (O.Conf) {
        J.Operations.push_back(Conf_Op(P85, Bin_File("bank1.bin"), QStringLiteral("0x50000"), QStringLiteral("0"),
                                       QStringLiteral("0x78300"), {}, QStringLiteral("0")));
        // The builder writes bank2.bin only for BACnet/IP; a file left from an
        // earlier build must not reach the device.
        if (Get_Type_BACnet() == 0)
            J.Operations.push_back(Conf_Op(P85, Bin_File("bank2.bin"), QStringLiteral("0x60000"), QStringLiteral("0"),
                                           QStringLiteral("0x78300"), {}, QStringLiteral("1")));
        J.Operations.push_back(Conf_Op(P198, Bin_File("bank3.bin"), QStringLiteral("0x4F800"), QStringLiteral("0"),
                                       QStringLiteral("0x78300"), {}, QStringLiteral("1")));
    }
    Add_ESP32(J, "Sim52302_ESP32.sim", O);
    return J;
}

void Add_Text(IXMLNode Parent, const char *Name, const QString &Text)
{
    Parent.AddChild(QLatin1String(Name)).SetText(Text);
}

void Write_Operations(IXMLNode Parent, const std::vector<TJobOperation> &Ops, const TBootOptions &O)
{
    for (const TJobOperation &Op : Ops) {
        IXMLNode N = Parent.AddChild(QStringLiteral("Operation"));
        Add_Text(N, "Ope_Protection_Enabled", Op.Protection);
        Add_Text(N, "Ope_GoToBoot_Before", QStringLiteral("0"));
        Add_Text(N, "Ope_GoToApp_Before", Op.GoToApp_Before);
        Add_Text(N, "Ope_IP_Address", Op.IP_Address);
        Add_Text(N, "Ope_Port", Op.Port);
        if (Op.Port_Sec)
            Add_Text(N, "Ope_Port_Sec", *Op.Port_Sec);
        Add_Text(N, "Ope_Erase_Memory", QStringLiteral("0"));
        Add_Text(N, "Ope_FileName", Op.FileName);
        Add_Text(N, "Ope_Start_Address", Op.Start_Address);
        Add_Text(N, "Ope_Memory_Type", Op.Memory_Type);
        Add_Text(N, "Ope_Bank_Type", QLatin1String(Op.Firmware ? "1" : "2"));
        const bool Read_Back = Op.Firmware ? O.Read_Firm : O.Read_Conf;
        Add_Text(N, "Ope_Read_Back", QLatin1String(Read_Back ? "1" : "0"));
        Add_Text(N, "Ope_Write_CSS", Op.Write_CSS);
        Add_Text(N, "Ope_Address_CSS", Op.Address_CSS);
        Add_Text(N, "Ope_Command_CSS", Op.Command_CSS);
        if (Op.Has_WID) {
            Add_Text(N, "Ope_Write_Internal_Data", Op.Write_Internal_Data);
            Add_Text(N, "Ope_WID_Address", Op.WID_Address);
            Add_Text(N, "Ope_WID_Command", Op.WID_Command);
            Add_Text(N, "Ope_WID_Data", Op.WID_Data);
        }
        Add_Text(N, "Ope_GoToApp_After", Op.GoToApp_After);
    }
}

void Save_Job(const TJob &J, const TBootTCP_State &S)
{
    TXMLDocument Doc;
    Doc.SetActive(true);
    Doc.Clear();
    IXMLNode Root = Doc.AddChild(QStringLiteral("Ethernet_Update"));
    Add_Text(Root, "Version", QStringLiteral("1000"));
    Add_Text(Root, "Title", J.Title);
    Add_Text(Root, "IP_Address_Dev", Boot_TCP_Address(S));
    Add_Text(Root, "Application_Port", QStringLiteral("10000"));
    Add_Text(Root, "Boot_Port", J.Boot_Port);
    if (J.Boot_Port_Sec)
        Add_Text(Root, "Boot_Port_Sec", QStringLiteral("2007"));
    Add_Text(Root, "Address_Protection", J.Address_Protection);
    if (J.Address_Protection_Sec)
        Add_Text(Root, "Address_Protection_Sec", QStringLiteral("0x07800"));
    IXMLNode Prots = Root.AddChild(QStringLiteral("Protections"));
    for (const QString &P : J.Protections)
        Add_Text(Prots, "Protection", P);
    Write_Operations(Root.AddChild(QStringLiteral("Operations")), J.Operations, S.Options);
    if (J.Has_ESP32) {
        IXMLNode E = Root.AddChild(QStringLiteral("ESP32"));
        Add_Text(E, "Address_Protection", QStringLiteral("0x7800"));
        Write_Operations(E.AddChild(QStringLiteral("Operations")), J.ESP32_Operations, S.Options);
    }
    Doc.SaveToFile(Job_File_Path());
}

} // namespace

QString Job_File_Path() { return Join_Path(Program_Dir, QStringLiteral("Ethernet_Update.xml")); }

void Compile_XML_Parameter(const TBootTCP_State &S, int Type) { Save_Job(Build_Job(S, Type), S); }

void Compile_XML_Parameter_056(const TBootTCP_State &S) { Save_Job(Build_Job_056(S), S); }

// A per-model updater is handed paths, not checked files: a firmware image
// missing from the master folder, or a "bin" folder the builder left empty
// (the models without an image builder), would have it run for nothing.
static void Check_Command_Line_Inputs(const TBootTCP_State &S, const TUpdatePath &P)
{
    if (S.Options.Firmware) {
        const QString Image = Master_File(P.Firmware);
        if (!QFileInfo(Image).isFile())
            throw EUpdaterInputMissing(Lang(Text_No_Firmware_Image) + Image);
    }
    if (S.Options.Conf) {
        const bool Folder = P.Input == TUpdateInput::Cmd_Bin_Folder;
        const QString Conf = Folder ? Bin_Dir() : Bin_File("bank1.bin");
        const bool There = Folder ? !QDir(Conf).entryList(QDir::Files).isEmpty() : QFileInfo(Conf).isFile();
        if (!There)
            throw EUpdaterInputMissing(Lang(Text_No_Configuration_To_Send) + Conf);
    }
}

void Boot_TCP_Update(const TBootTCP_State &S, int Type)
{
    if (!Is_Valid_Converter_Type(Type))
        return;
    const TUpdatePath &P = Model_Info(Type).Update;
    const QString Updater = Join_Path(Program_Dir, QLatin1String(P.Updater));
    switch (P.Input) {
    case TUpdateInput::Job_File:
        Compile_XML_Parameter(S, Type);
        Start_Program(Updater, QString(), false);
        break;
    case TUpdateInput::Job_File_Type1:
        Compile_XML_Parameter_056(S);
        Start_Program(Updater, QString(), false);
        break;
    case TUpdateInput::Cmd_Bank_File:
    case TUpdateInput::Cmd_Bin_Folder:
        Check_Command_Line_Inputs(S, P);
        Start_Program(Updater, Boot_TCP_Command_Line(S, Type), false);
        break;
    }
}
