#include "image_builder/snmp_manager.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_c.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "core/codes.h"
#include "platform/rtl/sysutils.h"

#include <QHash>

std::array<TSNMP_Manager_Req, SNMP_Manager_Requests> SNMP_Manager_Reqs;
QStringList SNMP_Strings;

// Index of each pool text and the pool's length, kept beside SNMP_Strings.
static QHash<QString, int> String_Index;
static int64_t Pool_Len = 0;

// File offset of the string pool in bank1: object area, block C, the table and
// its 0 byte.
static constexpr int32_t Pool_Offset = BACnet_Obj_Area_Size + 2048 + SNMP_Manager_Requests * SNMP_Manager_Req_Size + 1;

// The manager's exchange area, each way.
static constexpr int SNMP_Manager_Area = 1440;

static void Reset_Strings()
{
    SNMP_Strings.clear();
    String_Index.clear();
    Pool_Len = 0;
}

int Add_SNMP_String(const QString &S)
{
    const auto it = String_Index.constFind(S);
    if (it != String_Index.constEnd())
        return it.value();
    SNMP_Strings.append(S);
    const int idx = int(SNMP_Strings.size());
    String_Index.insert(S, idx);
    Pool_Len += S.size() + 1;
    return idx;
}

int SNMP_Manager_Conversion(const QString &S)
{
    static const char *const names[] = {"FLOAT", "FLOAT * 10", "FLOAT * 100", "FLOAT / 10", "FLOAT / 100",
                                        "FLOAT * 1000", "FLOAT / 1000", "INT * 1000", "INT * 100", "INT * 10"};
    const QString t = UpperCase(Trim(S));
    for (int i = 0; i < 10; ++i)
        if (t == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

void Clear_SNMP_Manager()
{
    SNMP_Manager_Reqs.fill(TSNMP_Manager_Req());
}

void Read_Gen_Par_SNMP_Manager()
{
    TGen_Par_C &c = Gen_Par_C;
    c.Model_Code = 0x26;
    c.Field_58 = 0;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t bip[4] = {192, 168, 0, 5}, aip[4] = {192, 168, 0, 10};
    const int32_t type = p.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = p.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    const QString dev_name = QStringLiteral("devicename1");
    if (type == 0) {
        Read_Address_Group(p, QStringLiteral("BACnet_"), bip, c.BACnet_IP, c.BACnet_SM, c.BACnet_GAT);
        c.BACnet_Port = uint16_t(p.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        c.Name_Sta = p.Text(QStringLiteral("BACnet_NAME_STA"), dev_name);
        c.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    } else if (type == 1) {
        Read_MSTP_Settings(p, c);
    } else if (type == 2) {
        c.Baud_Ser_2 = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        c.Parity_2 = MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        c.MSTP_MAC = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        c.MSTP_Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
        c.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), dev_name);
    }
    c.Exch_In = SNMP_Manager_Area;
    c.Exch_Out = SNMP_Manager_Area;
    c.Field_300 = 0;
    Read_Address_Group(p, QStringLiteral("SNMP_Agent_"), aip, c.IP, c.SM, c.GAT);
    c.Field_356 = 0;
}

void Read_SNMP_Manager()
{
    int count = 0;
    Gen_Par_C.N_Requests = 0;
    Gen_Par_C.Req_Table_Addr = SNMP_Manager_Table_Addr;
    namespace S = Schema::SNMP_Manager;
    const QString &path = Build_Files.File_SNMP_Manager;
    const std::optional<TXml_Node> root = Load_Project_Xml(path);
    if (!root)
        return;
    const QString file = Build_File_Name(path);
    const int64_t room = int64_t(Bank_Buf.Limit) - Pool_Offset;
    const QString Y = QStringLiteral("Y");
    int row_no = 0;
    for (const TXml_Node &row : root->Children) {
        ++row_no;
        const TRow_Reader r(row, file, row_no);
        if (UpperCase(Trim(r.Text(S::Enable))) != Y)
            continue;
        if (count >= SNMP_Manager_Requests)
            throw Build_Error(file, row_no, QStringLiteral("more than %1 enabled requests (limit %1 requests)")
                                                .arg(SNMP_Manager_Requests));
        TSNMP_Manager_Req &q = SNMP_Manager_Reqs[size_t(count)];
        q = TSNMP_Manager_Req();
        uint8_t ip[4];
        Build_IP_To_Bytes(r.Text(S::IP_Address), ip);
        q.IP_Address = IP_Bytes_To_U32(ip);
        const int32_t version = r.Int(S::Version);
        q.Req_Flags |= version == 1 ? 0x10 : version == 2 ? 0x20 : 0x40;
        const QString community = r.Text(S::Community_String);
        if (const QString *oid = r.Find(S::OID))
            q.OID_Idx = Add_SNMP_String(*oid);
        auto upper = [&](const TSchema_Attr &A) { return UpperCase(r.Text(A)); };
        if (upper(S::Type) == QStringLiteral("INT"))
            q.Req_Flags |= 0x08;
        const QString mode = upper(S::Mode);
        q.Mode = mode == QStringLiteral("GET") ? 0 : mode == QStringLiteral("SET") ? 1 : 2;
        if (upper(S::On_Change) == Y)
            q.Req_Flags |= 0x01;
        if (upper(S::On_Command) == Y)
            q.Req_Flags |= 0x02;
        if (upper(S::On_Timer) == Y)
            q.Req_Flags |= 0x04;
        // An empty Time (the form leaves it so while On Timer is off) is the
        // usual second; a text the form would refuse is refused.
        q.Time = uint32_t(r.Int_In(S::Time, 0, S::Time_Max, true));
        q.Number_Bytes = uint8_t(r.Int_In(S::Number_Bytes, 0, 255, false));
        // The request's bytes lie in the exchange area, as the form requires:
        // past its end the converter would write into what follows it.
        q.Position = uint16_t(r.Int_In(S::Position, 0, SNMP_Manager_Area - q.Number_Bytes, false));
        q.ConvertFrom = uint8_t(SNMP_Manager_Conversion(r.Text(S::ConvertFrom)));
        if (upper(S::Cancel) == Y)
            q.Req_Flags |= 0x80;
        if (q.Req_Flags & 0x40) {
            q.Community_Idx = Add_SNMP_String(r.Text(S::User));
            q.Auth_Pass_Idx = Add_SNMP_String(r.Text(S::Auth_Pass));
            q.Priv_Pass_Idx = Add_SNMP_String(r.Text(S::Priv_Pass));
            if (const QString *lv = r.Find(S::Security_Level)) {
                const int level = SNMPv3_Level_Code(*lv);
                if (level > 0) {
                    if (level & 1)
                        q.Req_Flags |= 0x1000;
                    if (level & 2)
                        q.Req_Flags |= 0x2000;
                }
            }
            if (q.Req_Flags & 0x1000) {
                const QString *am = r.Find(S::Auth_Mode);
                q.Req_Flags |= (am && SNMPv3_Auth_Code(*am) == 1) ? 0x4000 : 0x8000;
            }
            if (q.Req_Flags & 0x2000) {
                const QString *pm = r.Find(S::Priv_Mode);
                q.Req_Flags |= (pm && SNMPv3_Priv_Code(*pm) == 1) ? 0x10000 : 0x20000;
            }
        } else {
            q.Community_Idx = Add_SNMP_String(community);
        }
        if (Pool_Len > room)
            throw Build_Error(file, row_no, QStringLiteral("the string pool is full (limit %1 bytes)").arg(room));
        ++count;
    }
    Gen_Par_C.N_Requests = uint32_t(count);
}

int32_t Write_SNMP_Manager(uint32_t Table_Addr, int32_t Pos, TBankBuffer &Buf)
{
    const uint32_t empty = Table_Addr + SNMP_Manager_Requests * SNMP_Manager_Req_Size;
    std::vector<uint32_t> addr(size_t(SNMP_Strings.size()) + 1);
    addr[0] = empty;
    uint32_t s = 0;
    for (qsizetype i = 0; i < SNMP_Strings.size(); ++i) {
        addr[size_t(i) + 1] = empty + 1 + s;
        s += uint32_t(SNMP_Strings[i].size()) + 1;
    }
    TBinWriter w(Buf, Pos, QStringLiteral("SNMP manager request table"));
    for (const TSNMP_Manager_Req &q : SNMP_Manager_Reqs) {
        if (q.Req_Flags & 0x40) // SNMPv3: user and pass phrases
            Buf.Holds_Credentials = true;
        w.U32(q.Time);
        w.U32(q.IP_Address);
        w.U32(q.Req_Flags);
        w.U32(addr[size_t(q.Community_Idx)]);
        w.U32(addr[size_t(q.Auth_Pass_Idx)]);
        w.U32(addr[size_t(q.Priv_Pass_Idx)]);
        w.U16(q.Position);
        w.U16(0);
        w.U8(q.ConvertFrom);
        w.U8(q.Mode);
        w.U8(q.Number_Bytes);
        w.U8(0);
        w.U32(addr[size_t(q.OID_Idx)]);
    }
    w.U8(0);
    w.SetArea(QStringLiteral("SNMP manager string pool"));
    for (const QString &t : SNMP_Strings)
        w.Text_Z(t);
    return w.Pos();
}

void Build_Bin_SNMP_Manager()
{
    Reset_Strings();
    Default_Gen_Par_C();
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_SNMP_Manager();
    Read_Gen_Par_SNMP_Manager();
    Read_BACnet_Objects();
    Set_Object_Counts_C();
    Read_SNMP_Manager();
    Gen_Par_C.Obj_Area_Addr = 0x57800;
    Bank_Buf.Len = 0;
    int32_t pos = Write_BACnet_Objects(0);
    pos = Write_Gen_Par_C(pos);
    Bank_Buf.Len = Write_SNMP_Manager(Gen_Par_C.Req_Table_Addr, pos, Bank_Buf);
    Reset_Strings();
}
