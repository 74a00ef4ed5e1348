#include "image_builder/modbus_master.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/k64_esp32.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

std::array<TModbus_Req, Modbus_Requests_Max> Modbus_Requests;
std::array<TModbus_Req, Modbus_Requests_Max> Modbus_Requests_2;

int Modbus_Function_Code(const QString &Type, bool Write, int NPoint)
{
    const QString t = UpperCase(Type);
    if (!Write) {
        if (t == QStringLiteral("COIL STATUS")) return 1;
        if (t == QStringLiteral("INPUT STATUS")) return 2;
        if (t == QStringLiteral("HOLDING REGISTER")) return 3;
        if (t == QStringLiteral("INPUT REGISTER")) return 4;
        return 0;
    }
    if (t == QStringLiteral("COIL STATUS"))
        return NPoint == 1 ? 5 : 15;
    if (t == QStringLiteral("HOLDING REGISTER"))
        return NPoint == 1 ? 6 : 16;
    return 0;
}

int Modbus_Operation_Code(const QString &Text)
{
    static const char *const names[] = {"NONE", ": 10", ": 100", ": 1000", ": 10000", "X 10", "X 100",
                                        "X 1000", "X 10000", ": 256", "X 256", ": 0.08", "X 0.08",
                                        ": 0.008", "X 0.008", ": 0.02", "X 0.02"};
    const QString t = UpperCase(Text);
    for (int i = 0; i < int(std::size(names)); ++i)
        if (t == QLatin1String(names[i]))
            return i;
    return 0;
}

void Clear_Modbus_Requests() { Modbus_Requests.fill(TModbus_Req()); }
void Clear_Modbus_Requests_2() { Modbus_Requests_2.fill(TModbus_Req()); }

// The slave address of a TCP row: four dotted numbers, the first one most
// significant. Anything else stops the build.
static uint32_t Modbus_TCP_Address(const TRow_Reader &R)
{
    const QString ip = R.Must_Text(QStringLiteral("IP_Address"));
    const QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() != 4)
        throw Build_Error(R.File(), R.Row_No(), QStringLiteral("\"IP_Address\" is not an address of four numbers: \"%1\"").arg(ip));
    uint32_t v = 0;
    for (const QString &p : parts) {
        int32_t n;
        if (!Build_Str_To_Int(Trim(p), n))
            throw Build_Error(R.File(), R.Row_No(), QStringLiteral("\"IP_Address\" is not an address of four numbers: \"%1\"").arg(ip));
        v = v << 8 | uint8_t(n);
    }
    return v;
}

static bool Is_Y(const TRow_Reader &R, const char *Name)
{
    const QString *t = R.Find(QLatin1String(Name));
    return t && UpperCase(*t) == QStringLiteral("Y");
}

static int Read_Modbus_Access(const QString &Path, bool TCP)
{
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return 0;
    const QString file = Build_File_Name(Path);
    int n = 0;
    for (const bool write : {false, true}) {
        const QString list_name = write ? QStringLiteral("Modbus_Write") : QStringLiteral("Modbus_Read");
        const TXml_Node *list = root->Child(list_name);
        if (!list)
            throw Build_Error(file, 0, QStringLiteral("the element \"%1\" is missing").arg(list_name));
        int row_no = 0;
        for (const TXml_Node &row : list->Children) {
            ++row_no;
            const TRow_Reader r(row, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), row_no);
            if (n >= Modbus_Requests_Max)
                throw Build_Error(r.File(), row_no, QStringLiteral("more than %1 Modbus requests in all (limit %1 requests)")
                                                        .arg(Modbus_Requests_Max));
            TModbus_Req q;
            if (TCP) {
                q.IP_Address = Modbus_TCP_Address(r);
                q.Port = r.Int_As<uint16_t>(QStringLiteral("Port"), 502);
            }
            q.Slave_ID = r.Must_Int_As<uint8_t>(QStringLiteral("Slave_ID"));
            if (!write) {
                const QString type = r.Must_Text(QStringLiteral("Type"));
                q.NPoint = r.Must_Int_As<uint16_t>(QStringLiteral("NPoint"));
                q.Function = uint8_t(Modbus_Function_Code(type, false, q.NPoint));
                q.Resp_Bytes = uint8_t(q.Function == 1 || q.Function == 2 ? (q.NPoint + 7) / 8 : 2 * q.NPoint);
            } else {
                const int32_t npoint = r.Must_Int(QStringLiteral("NPoint"));
                q.NPoint = uint16_t(npoint);
                q.Function = uint8_t(Modbus_Function_Code(r.Must_Text(QStringLiteral("Type")), true, q.NPoint));
            }
            q.Address = r.Must_Int_As<uint16_t>(QStringLiteral("Address"));
            q.Poll_Time = uint32_t(r.Must_Int(QStringLiteral("PollTime")));
            q.Max_Error = uint32_t(r.Must_Int(QStringLiteral("MaxError")));
            if (write)
                q.Options = UpperCase(r.Must_Text(QStringLiteral("OnChange"))) == QStringLiteral("Y") ? 1 : 0;
            q.Position = r.Must_Int_As<uint16_t>(QStringLiteral("Position"));
            // The table forms leave the Start Bit of a register request empty:
            // it reads as 0, as an object's does. Any other text must be a number.
            q.Bit = r.Must_Text(QStringLiteral("Bit")).isEmpty() ? 0 : r.Must_Int_As<uint16_t>(QStringLiteral("Bit"));
            // Float conversion: a missing "Float_Conv" or "Endian" leaves the
            // flags 0, while an operation code already taken stays.
            q.Conv_Flags = 0;
            if (const QString *fc = r.Find(QStringLiteral("Float_Conv"))) {
                uint8_t flags = 0;
                if (UpperCase(*fc) == QStringLiteral("Y")) {
                    flags = 2;
                    q.Operation = uint8_t(Modbus_Operation_Code(r.Text(QStringLiteral("Operation"), QStringLiteral("NONE"))));
                }
                if (const QString *en = r.Find(QStringLiteral("Endian"))) {
                    if (UpperCase(*en) == QStringLiteral("LITTLE"))
                        flags |= 1;
                    q.Conv_Flags = flags;
                }
            }
            if (Is_Y(r, "Signed"))
                q.Conv_Flags |= 4;
            if (Is_Y(r, "Swap_W"))
                q.Options |= 8;
            if (write && Is_Y(r, "Force_F16")) {
                if (q.Function == 5)
                    q.Function = 15;
                else if (q.Function == 6)
                    q.Function = 16;
            }
            Modbus_Requests[size_t(n)] = q;
            TModbus_Req q2 = q;
            q2.Operation = q.Conv_Flags;
            q2.Conv_Flags = q.Operation;
            Modbus_Requests_2[size_t(n)] = q2;
            ++n;
        }
    }
    return n;
}

int Read_Modbus_Master_Access() { return Read_Modbus_Access(Build_Files.File_ModbusM, false); }
int Read_Modbus_TCP_Master_Access() { return Read_Modbus_Access(Build_Files.File_ModbusTCPM, true); }

// ---- Settings ----

static uint32_t Modbus_Baud_Rate(int32_t Code)
{
    static const uint32_t rates[8] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    return Code >= 0 && Code < 8 ? rates[Code] : 9600;
}

// What the type-0 and type-3 readers pass on to the K64 block.
namespace {
struct TRead_Info
{
    bool Loaded = false;
    int32_t BACnet_Type = 0;
    bool Serial_RS232 = false;
};
}

// The common BACnet settings; the types without a broadcast distribution
// table do not take its flags.
static int32_t Read_BACnet_Common(const TParGen_Reader &P, bool With_BBMD)
{
    const int32_t type = Read_Gen_Par_BACnet(P);
    if (!With_BBMD)
        Gen_Par.BDT_Flags = 0;
    return type;
}

static TRead_Info Read_ModbusM(void)
{
    TRead_Info info;
    Gen_Par.Model_Code = 0x24;
    Gen_Par.Modbus_Line = 0x10;
    Gen_Par.Field_58 = 0;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return info;
    info.Loaded = true;
    info.BACnet_Type = Read_BACnet_Common(p, true);
    const QString *serial = p.Find(QStringLiteral("ModbusM_SERIAL"));
    info.Serial_RS232 = serial && *serial == QStringLiteral("0");
    Gen_Par.Modbus_Line = info.Serial_RS232 ? 0x11 : 0x10;
    Gen_Par.Baud_Ser_2 = Modbus_Baud_Rate(p.Int(QStringLiteral("ModbusM_BAUDRATE"), 7));
    if (info.BACnet_Type == 0)
        Gen_Par.Baud_Ser = Gen_Par.Baud_Ser_2;
    Gen_Par.Parity_2 = p.Int_As<uint16_t>(QStringLiteral("ModbusM_PARITY"), 0);
    if (info.BACnet_Type == 0)
        Gen_Par.Parity = Gen_Par.Parity_2;
    const int32_t stop = p.Int(QStringLiteral("ModbusM_STOPBITS"), 0);
    Gen_Par.Stop_Bits_2 = stop == 1 ? 2 : uint32_t(stop);
    if (info.BACnet_Type == 0)
        Gen_Par.Stop_Bits = Gen_Par.Stop_Bits_2;
    Gen_Par.ModbusM_TimeOut = uint32_t(p.Int(QStringLiteral("ModbusM_TIMEOUT"), 1000));
    Gen_Par.ModbusM_Cycle = uint32_t(p.Int(QStringLiteral("ModbusM_CYCLIC"), 100));
    if (p.Is_One(QStringLiteral("ModbusM_Slaves_Present")))
        Gen_Par.Slaves_Present_Pos = uint32_t(p.Int(QStringLiteral("ModbusM_Slaves_Present_Array_Position"), -1));
    else
        Gen_Par.Slaves_Present_Pos = 0xFFFFFFFF;
    return info;
}

static TRead_Info Read_ModbusTCPM()
{
    TRead_Info info;
    Gen_Par.Model_Code = 0x25;
    Gen_Par.Field_58 = 0;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return info;
    info.Loaded = true;
    info.BACnet_Type = Read_BACnet_Common(p, false);
    static const uint8_t ip[4] = {192, 168, 0, 6};
    Read_Address_Group(p, QStringLiteral("Modbus_TCP_Master_"), ip, Gen_Par.IP_2, Gen_Par.SM_2, Gen_Par.GAT_2);
    Gen_Par.Port_Prot_1 = Gen_Par.Port_Prot_2 = p.Int_As<uint16_t>(QStringLiteral("ModbusTCPM_PORT"), 502);
    Gen_Par.ModbusM_TimeOut = uint32_t(p.Int(QStringLiteral("ModbusTCPM_TIMEOUT"), 1000));
    Gen_Par.ModbusM_Cycle = uint32_t(p.Int(QStringLiteral("ModbusTCPM_CYCLIC"), 100));
    return info;
}

// The K64 block takes the values the reader stored into block A.
static void Copy_K64_Settings(int Type, const TRead_Info &Info)
{
    TGen_Par_K64 &k = Gen_Par_K64;
    const TGen_Par &a = Gen_Par;
    k.Set_U8(96, Type == 0 ? 0x24 : 0x25);
    if (Type == 0)
        k.Set_U8(97, 0x10);
    if (!Info.Loaded)
        return;
    k.Set_U32(32, a.ModbusM_TimeOut);
    k.Set_U32(36, a.ModbusM_Cycle);
    k.Set_IP(40, a.IP);
    k.Set_IP(44, a.SM);
    k.Set_IP(48, a.GAT);
    if (Info.BACnet_Type == 0) {
        k.Set_U16(58, a.BACnet_Port);
        k.Set_U32(308, a.Dev_Instance);
    } else if (Info.BACnet_Type == 1) {
        k.Set_U8(256, a.MSTP_MAC);
        k.Set_U8(257, a.MSTP_Max_Master);
        k.Set_U8(258, a.MSTP_Max_Info_Frames);
        k.Set_U16(270, a.MSTP_Network);
        k.Set_U32(300, a.MSTP_Dev_Instance);
        k.Set_U32(408, a.Baud_Ser);
        k.Set_U8(426, a.Parity);
    }
    if (Info.BACnet_Type == 0 || Info.BACnet_Type == 1) {
        for (int i = 0; i < 16; ++i)
            k.Set_U8(1604 + i, i < a.Name_Sta.size() ? uint8_t(a.Name_Sta.at(i).unicode()) : 0);
    }
    if (Type == 0) {
        k.Set_U32(412, a.Baud_Ser);
        k.Set_U32(416, a.Baud_Ser);
        k.Set_U8(427, a.Parity_2);
        k.Set_U8(428, a.Parity_2);
        k.Set_U8(433, a.Stop_Bits_2);
        k.Set_U8(434, a.Stop_Bits_2);
        if (Info.BACnet_Type == 0)
            k.Set_U32(1380, a.BDT_Flags);
        k.Set_U32(1392, a.Slaves_Present_Pos);
        k.Set_U32(1520, Info.Serial_RS232 ? 1 : 0);
    } else {
        k.Set_U16(54, a.Port_Prot_1);
        k.Set_U16(56, a.Port_Prot_2);
        k.Set_IP(388, a.IP_2);
        k.Set_IP(392, a.SM_2);
        k.Set_IP(396, a.GAT_2);
    }
}

static TRead_Info Last_Info;

void Read_Gen_Par_ModbusM() { Last_Info = Read_ModbusM(); }
void Read_Gen_Par_ModbusTCPM() { Last_Info = Read_ModbusTCPM(); }

void Read_Gen_Par_ModbusS()
{
    Gen_Par.Model_Code = 0x24;
    Gen_Par.Modbus_Line = 0x40;
    Gen_Par.Field_58 = 0;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    const int32_t type = Read_BACnet_Common(p, true);
    const QString *serial = p.Find(QStringLiteral("MODBUS_SLAVE_SERIAL"));
    Gen_Par.Modbus_Line = serial && *serial == QStringLiteral("0") ? 0x41 : 0x40;
    Gen_Par.Baud_Ser_2 = Modbus_Baud_Rate(p.Int(QStringLiteral("MODBUS_SLAVE_BAUDRATE"), 7));
    if (type == 0)
        Gen_Par.Baud_Ser = Gen_Par.Baud_Ser_2;
    Gen_Par.Parity_2 = p.Int_As<uint16_t>(QStringLiteral("MODBUS_SLAVE_PARITY"), 0);
    if (type == 0)
        Gen_Par.Parity = Gen_Par.Parity_2;
    Gen_Par.Dev_Address = uint32_t(p.Int(QStringLiteral("MODBUS_SLAVE_IDDEVICE"), 10));
}

void Read_Gen_Par_ModbusTCPS()
{
    Gen_Par.Model_Code = 0x64;
    Gen_Par.Modbus_Line = 0;
    Gen_Par.Field_58 = 0;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    const int32_t type = Read_BACnet_Common(p, false);
    static const uint8_t ip[4] = {192, 168, 0, 5};
    if (type == 1)
        Read_Address_Group(p, QStringLiteral("Modbus_TCP_Slave_"), ip, Gen_Par.IP, Gen_Par.SM, Gen_Par.GAT);
    else
        Read_Address_Group(p, QStringLiteral("Modbus_TCP_Slave_"), ip, Gen_Par.IP_2, Gen_Par.SM_2, Gen_Par.GAT_2);
    Gen_Par.Port_Prot_1 = Gen_Par.Port_Prot_2 = p.Int_As<uint16_t>(QStringLiteral("ModbusTCPS_PORT"), 502);
}

// ---- Emitters ----

int32_t Write_Modbus_Table(const std::array<TModbus_Req, Modbus_Requests_Max> &Table, int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("Modbus request table"));
    w.Reserve(Modbus_Requests_Max * Modbus_Req_Size);
    for (const TModbus_Req &q : Table) {
        w.U16(q.Position);
        w.U16(q.Bit);
        w.U32(q.Poll_Time);
        w.U8(q.Slave_ID);
        w.U8(q.Function);
        w.U16(q.Address);
        w.U16(q.NPoint);
        w.U16(q.Port);
        w.U32(q.IP_Address);
        w.Zeros(4);
        w.U32(q.Max_Error);
        w.U8(q.Operation);
        w.U8(q.Conv_Flags);
        w.U8(q.Resp_Bytes);
        w.U8(q.Options);
    }
    return w.Pos();
}

int32_t Write_Modbus_Requests_2(int32_t Pos, TBankBuffer &Buf)
{
    return Write_Modbus_Table(Modbus_Requests_2, Pos, Buf);
}

void Write_Modbus_Requests()
{
    Bank_Buf.Len = 0;
    int32_t pos = Write_BACnet_Objects(0);
    pos = Write_Modbus_Table(Modbus_Requests, pos, Bank_Buf);
    Write_Gen_Par(Bank_Buf, pos);
    Bank_Buf.Len = pos + 2048;
}

// ---- Builders ----

void Build_Bin_ModbusS()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_Modbus_Requests();
    Clear_BDT();
    Read_Gen_Par_ModbusS();
    Read_BACnet_Objects();
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x68800;
    Write_Modbus_Requests();
    Bank_Buf.Len = Write_BDT(Bank_Buf.Len, Bank_Buf);
}

void Build_Bin_ModbusTCPS()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_Modbus_Requests();
    Read_Gen_Par_ModbusTCPS();
    Read_BACnet_Objects();
    Write_Modbus_Requests();
}

// Takes the object rows again with the ESP32 base, for the second pair.
static void Reread_Objects_ESP32()
{
    Clear_BACnet_Objects_2();
    Gen_Par_K64.Obj_Count.fill(0);
    Read_BACnet_Objects_2(0x310000, Gen_Par_K64.Obj_Count);
    Gen_Par_K64.Set_U32(248, 0x310000);
    Store_K64_Counts();
}

void Build_Bin_ModbusM()
{
    Default_Gen_Par(Build_Converter_Type);
    Default_Gen_Par_K64();
    Clear_BACnet_Objects();
    Clear_BACnet_Objects_2();
    Clear_Modbus_Requests();
    Clear_Modbus_Requests_2();
    Clear_BDT();
    Read_Gen_Par_ModbusM();
    Read_BACnet_Objects();
    Read_BACnet_Objects_2(0x80000, Gen_Par_K64.Obj_Count);
    Gen_Par_K64.Set_U32(248, 0x80000);
    Store_K64_Counts();
    const int n = Read_Modbus_Master_Access();
    Gen_Par.N_Modbus_Req = uint32_t(n);
    Gen_Par_K64.Set_U32(72, uint32_t(n));
    Gen_Par_K64.Set_U32(196, 0x90800);
    Copy_K64_Settings(0, Last_Info);
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x68800;
    Gen_Par_K64.Set_U32(1384, 0x98800);
    Bank_Buf.Len = Bank_Buf_2.Len = Bank_Buf_3.Len = 0;
    Write_Modbus_Requests();
    Bank_Buf.Len = Write_BDT(Bank_Buf.Len, Bank_Buf);

    Bank_Buf_2.Len = Write_Gen_Par_K64(0, Bank_Buf_2);
    int32_t pos = Write_BACnet_Objects_2(0, Bank_Buf_3);
    pos = Write_Modbus_Requests_2(pos, Bank_Buf_3);
    Bank_Buf_3.Len = Write_BDT(pos, Bank_Buf_3);

    Reread_Objects_ESP32();
    Gen_Par_K64.Set_U32(196, 0x320800);
    Gen_Par_K64.Set_U32(1384, 0x328800);
    Bank_Buf_ESP32_1.Len = Write_Gen_Par_K64(0, Bank_Buf_ESP32_1);
    pos = Write_BACnet_Objects_2(0, Bank_Buf_ESP32_2);
    pos = Write_Modbus_Requests_2(pos, Bank_Buf_ESP32_2);
    Bank_Buf_ESP32_2.Len = Write_BDT(pos, Bank_Buf_ESP32_2);
}

void Build_Bin_ModbusTCPM()
{
    Default_Gen_Par(Build_Converter_Type);
    Default_Gen_Par_K64();
    Clear_BACnet_Objects();
    Clear_BACnet_Objects_2();
    Clear_Modbus_Requests();
    Clear_Modbus_Requests_2();
    Read_Gen_Par_ModbusTCPM();
    Read_BACnet_Objects();
    Read_BACnet_Objects_2(0x88000, Gen_Par_K64.Obj_Count);
    Gen_Par_K64.Set_U32(248, 0x88000);
    Store_K64_Counts();
    const int n = Read_Modbus_TCP_Master_Access();
    Gen_Par.N_Modbus_Req = uint32_t(n);
    Gen_Par_K64.Set_U32(196, 0x80000);
    Gen_Par_K64.Set_U32(72, uint32_t(n));
    Copy_K64_Settings(3, Last_Info);
    Bank_Buf.Len = Bank_Buf_2.Len = Bank_Buf_3.Len = 0;
    Write_Modbus_Requests();

    Bank_Buf_2.Len = Write_Gen_Par_K64(0, Bank_Buf_2);
    int32_t pos = Write_Modbus_Requests_2(0, Bank_Buf_3);
    Bank_Buf_3.Len = Write_BACnet_Objects_2(pos, Bank_Buf_3);

    Reread_Objects_ESP32();
    Gen_Par_K64.Set_U32(196, 0x320800);
    Bank_Buf_ESP32_1.Len = Write_Gen_Par_K64(0, Bank_Buf_ESP32_1);
    pos = Write_BACnet_Objects_2(0, Bank_Buf_ESP32_2);
    Bank_Buf_ESP32_2.Len = Write_Modbus_Requests_2(pos, Bank_Buf_ESP32_2);
}
