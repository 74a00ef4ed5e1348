#include "image_builder/snmp_agent.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_c.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "core/codes.h"
#include "platform/rtl/sysutils.h"

std::array<TSNMP_Trap_Rec, SNMP_Trap_Records> SNMP_Trap_Read;
std::array<TSNMP_Trap_Rec, SNMP_Trap_Records> SNMP_Trap_Write;

uint8_t SNMP_Trap_Conversion(const QString &Text)
{
    static const char *const names[] = {"FLOAT", "FLOAT * 10", "FLOAT * 100", "FLOAT / 10", "FLOAT / 100"};
    const QString t = UpperCase(Trim(Text));
    for (int i = 0; i < 5; ++i)
        if (t == QLatin1String(names[i]))
            return uint8_t(i + 1);
    return 0;
}

void Clear_SNMP_Traps()
{
    SNMP_Trap_Read.fill(TSNMP_Trap_Rec());
    SNMP_Trap_Write.fill(TSNMP_Trap_Rec());
}

void Read_Gen_Par_SNMP_Agent()
{
    TGen_Par_C &c = Gen_Par_C;
    c.Model_Code = 38;
    c.Field_58 = 0;
    c.Obj_Area_Addr = 0x57800;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t ip[4] = {192, 168, 0, 5};
    const int32_t type = p.Int(QStringLiteral("BACnet_Type"), 0);
    Desc_Chars_32 = p.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    Read_Address_Group(p, QStringLiteral("BACnet_"), ip, c.IP, c.SM, c.GAT);
    const QString dev_name = QStringLiteral("devicename1");
    if (type == 0) {
        c.BACnet_Port = uint16_t(p.Must_Int_In(QStringLiteral("BACnet_PORT"), 47808, 0, 65535));
        c.Name_Sta = p.Text(QStringLiteral("BACnet_NAME_STA"), dev_name);
        c.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_DEV_IDE"), 1));
    } else if (type == 1 || type == 2) {
        const uint32_t baud = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        const uint16_t parity = MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        if (type == 1)
            c.Baud_Ser = baud, c.Parity = parity;
        else
            c.Baud_Ser_2 = baud, c.Parity_2 = parity;
        c.MSTP_MAC = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        c.MSTP_Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
        c.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), dev_name);
    }
    c.Exch_In = c.Exch_Out = 1024;
    c.Field_300 = 0;
    c.Field_356 = 0;

    c.Agent_Name = p.Text(QStringLiteral("SNMP_Name_of_Station"), QStringLiteral("SNMPdevice1")).left(15);
    c.Contact = p.Text(QStringLiteral("SNMP_Contact"), QString()).left(16);
    c.Location = p.Text(QStringLiteral("SNMP_Location"), QString()).left(16);
    uint32_t flags = 0;
    if (p.Is_One(QStringLiteral("SNMP_VERSION1")))
        flags |= 0x001;
    if (p.Is_One(QStringLiteral("SNMP_VERSION2")))
        flags |= 0x002;
    if (p.Is_One(QStringLiteral("SNMP_VERSION3")))
        flags |= 0x004;
    if (flags & 0x004) {
        c.V3_User = p.Text(QStringLiteral("SNMP_VER3_USER"), QString());
        const int level = SNMPv3_Level_Index(p.Text(QStringLiteral("SNMP_VER3_SECURITY_LEVEL"), QString()));
        if (level >= 1)
            flags |= 0x010;
        if (level == 2)
            flags |= 0x020;
    }
    if (flags & 0x010) {
        c.V3_Auth_Pass = p.Text(QStringLiteral("SNMP_VER3_AUTHORITY"), QString());
        flags |= SNMPv3_Auth_Index(p.Text(QStringLiteral("SNMP_VER3_AUTHORITY_MODE"), QString())) == 1 ? 0x080 : 0x040;
    }
    if (flags & 0x020) {
        c.V3_Priv_Pass = p.Text(QStringLiteral("SNMP_VER3_PRIVACY"), QString());
        flags |= SNMPv3_Priv_Index(p.Text(QStringLiteral("SNMP_VER3_PRIVACY_MODE"), QString())) == 1 ? 0x200 : 0x100;
    }
    c.SNMP_Flags = flags;
}

void Read_SNMP_Traps()
{
    TGen_Par_C &c = Gen_Par_C;
    c.Trap_Tables = {0, 0, 0x68800, 0x6B800};
    namespace T = Schema::SNMP_Trap;
    const QString &path = Build_Files.File_SNMP_Trap;
    const TFile_Schema &schema = *File_Schema(TProjectFileRole::SNMP_Trap);
    const std::optional<TXml_Node> root = Load_Project_Xml(path);
    if (!root)
        return;
    const QString file = Build_File_Name(path);
    for (const bool write : {false, true}) {
        const TSchema_Rows &rows = schema.Lists[write];
        const QString list_name = QLatin1String(rows.List);
        const TXml_Node *list = &Schema_List(*root, rows, file);
        auto &table = write ? SNMP_Trap_Write : SNMP_Trap_Read;
        uint32_t &count = c.Trap_Tables[write ? 1 : 0];
        int row_no = 0;
        for (const TXml_Node &row : list->Children) {
            ++row_no;
            const TRow_Reader r(row, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), row_no);
            if (!r.Is_Y(T::Enable))
                continue;
            if (count >= uint32_t(SNMP_Trap_Records))
                throw Build_Error(r.File(), row_no, QStringLiteral("more than %1 enabled rows (limit %1 records)").arg(SNMP_Trap_Records));
            TSNMP_Trap_Rec &t = table[count];
            t = TSNMP_Trap_Rec();
            t.Community = r.Text(T::Community_Name);
            if (UpperCase(r.Text(T::Type)) == QStringLiteral("INT"))
                t.Flags |= 0x08;
            if (!write) {
                if (r.Is_Y(T::On_Change))
                    t.Flags |= 0x01;
                if (r.Is_Y(T::On_Command))
                    t.Flags |= 0x02;
                if (r.Is_Y(T::On_Timer))
                    t.Flags |= 0x04;
                t.Time = uint32_t(r.Int(T::Time));
            }
            t.Position = r.Int_As<uint16_t>(T::Position);
            t.Bit = r.Int_As<uint16_t>(T::Bit);
            t.Size_Bits = r.Int_As<uint16_t>(T::NumBits);
            if (!(t.Flags & 0x08))
                t.Size_Bits = uint16_t(t.Size_Bits * 8);
            t.Description = r.Text(T::Description);
            if (!write) {
                // An empty or broken address gives 0.0.0.0 (or the parts that are valid).
                uint8_t b[4];
                Build_IP_To_Bytes(r.Text(T::IP_Address), b);
                t.IP_Address = IP_Bytes_To_U32(b);
            }
            t.Conversion = SNMP_Trap_Conversion(r.Text(T::Conversion));
            ++count;
        }
    }
}

int32_t Write_SNMP_Traps(int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("SNMP trap tables"));
    w.Reserve(2 * SNMP_Trap_Records * SNMP_Trap_Rec_Size);
    for (const auto *table : {&SNMP_Trap_Read, &SNMP_Trap_Write})
        for (const TSNMP_Trap_Rec &t : *table) {
            w.U16(t.Position);
            w.U16(t.Bit);
            w.U16(t.Size_Bits);
            w.U8(t.Conversion);
            w.U8(t.Flags);
            w.U32(t.Time);
            w.Text_Field(t.Community, 16);
            w.Text_Field(t.Description, 16);
            w.U32(t.IP_Address);
        }
    return w.Pos();
}

void Build_Bin_SNMP_Agent()
{
    Default_Gen_Par_C();
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_SNMP_Traps();
    Read_Gen_Par_SNMP_Agent();
    Read_BACnet_Objects();
    Set_Object_Counts_C();
    Read_SNMP_Traps();
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    Bank_Buf.Len = Write_Gen_Par_C(Bank_Buf.Len);
    Bank_Buf.Len = Write_SNMP_Traps(Bank_Buf.Len, Bank_Buf);
}
