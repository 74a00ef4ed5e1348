#include "image_builder/canopen.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

std::array<std::vector<TCANopen_Rec>, coTable_Count> CANopen_Tables;

int CANopen_Table_Size(int T)
{
    static const int sizes[coTable_Count] = {512, 512, 256, 256, 128, 128};
    return sizes[T];
}

uint32_t CANopen_Table_Addr(int T)
{
    static const uint32_t addrs[coTable_Count] = {0x60000, 0x64000, 0x68800, 0x6A800, 0x6C800, 0x6D800};
    return addrs[T];
}

void Clear_CANopen_Tables()
{
    for (int t = 0; t < coTable_Count; ++t)
        CANopen_Tables[size_t(t)].assign(size_t(CANopen_Table_Size(t)), TCANopen_Rec());
}

static uint32_t CANopen_Baud_Rate(int32_t Code)
{
    static const uint32_t rates[9] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
    return Code >= 0 && Code < 9 ? rates[Code] : 1000000;
}

void Read_Gen_Par_CANopen()
{
    TGen_Par &a = Gen_Par;
    a.Model_Code = 0x24;
    a.CAN_Kind = 2;
    a.Modbus_Line = 0;
    a.Field_58 = 0;
    for (int t = 0; t < coTable_Count; ++t)
        a.CANopen_Addr[size_t(t)] = CANopen_Table_Addr(t);
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    Read_Gen_Par_BACnet(p);
    a.CANopen_Node = uint32_t(p.Int(QStringLiteral("CANopen_IDDev"), 1));
    a.Baud_Fieldbus = CANopen_Baud_Rate(p.Int(QStringLiteral("CANopen_BAUDRATE"), 8));
    a.CANopen_Flags = 0;
    if (p.Is_One(QStringLiteral("CANopen_Set_Operational")))
        a.CANopen_Flags |= 1;
    if (p.Is_One(QStringLiteral("CANopen_Network_Start")))
        a.CANopen_Flags |= 2;
    a.CANopen_Delay = uint32_t(p.Int(QStringLiteral("CANopen_Delay"), 10)) * 1000;
    a.SDO_TimeOut = uint32_t(p.Int(QStringLiteral("CANopen_SDO_TimeOut"), 10000));
}

// Reads the two lists of one file into two tables.
static void Read_Pair(const QString &Path, TProjectFileRole Role, int Table_1, bool PDO)
{
    namespace CO = Schema::CANopen;
    const TFile_Schema &schema = *File_Schema(Role);
    uint32_t *counts = Gen_Par.CANopen_Counts.data();
    counts[Table_1] = counts[Table_1 + 1] = 0;
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return;
    const QString file = Build_File_Name(Path);
    for (int k = 0; k < 2; ++k) {
        const TSchema_Rows &rows = schema.Lists[size_t(k)];
        const QString list_name = QLatin1String(rows.List);
        const TXml_Node *list = &Schema_List(*root, rows, file);
        const int t = Table_1 + k;
        const bool write = k == 1;
        int row_no = 0;
        for (const TXml_Node &row : list->Children) {
            ++row_no;
            const TRow_Reader r(row, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), row_no);
            // Every number is mandatory; the values are unsigned 32-bit.
            auto Num = [&](const TSchema_Attr &A) { return uint32_t(r.Must_Int(A)); };
            auto On_Change = [&] {
                const QString *t = r.Find(CO::On_Change);
                return t && *t == QStringLiteral("Y");
            };
            if (counts[t] >= uint32_t(CANopen_Table_Size(t)))
                throw Build_Error(r.File(), row_no, QStringLiteral("more than %1 rows (limit %1 entries)").arg(CANopen_Table_Size(t)));
            TCANopen_Rec e;
            if (!PDO) {
                e.Index = uint16_t(Num(CO::Index));
                e.Sub_Index = uint8_t(Num(CO::SubIndex));
                if (t == coSDO_Client_Read || t == coSDO_Client_Write) {
                    e.Device_ID = uint8_t(Num(CO::Device_ID));
                    e.Time = Num(CO::Poll_Time);
                }
                e.NByte = uint8_t(Num(CO::NByte));
                for (int i = 0; i < 4; ++i)
                    e.Addr[size_t(i)] = 0;
                e.Addr[4] = uint16_t(Num(CO::Address_B1));
                e.Addr[5] = e.NByte >= 2 ? uint16_t(Num(CO::Address_B2)) : 0;
                e.Addr[6] = e.NByte >= 4 ? uint16_t(Num(CO::Address_B3)) : 0;
                e.Addr[7] = e.NByte >= 4 ? uint16_t(Num(CO::Address_B4)) : 0;
                if (t == coSDO_Server_Write)
                    e.Mode = 1;
                else if (t == coSDO_Client_Write)
                    e.Mode = On_Change() ? 3 : 1;
            } else {
                e.COB_ID = Num(CO::COB_ID);
                e.Time = Num(write ? CO::Send_Time : CO::TimeOut);
                e.NByte = uint8_t(Num(CO::Dimension));
                e.Addr[0] = uint16_t(Num(CO::Address_B1));
                for (int i = 2; i <= 8; ++i)
                    e.Addr[size_t(i - 1)] = e.NByte >= i ? uint16_t(Num(*CO::Address[i - 1])) : 0;
                if (write)
                    e.Mode = On_Change() ? 3 : 1;
            }
            CANopen_Tables[size_t(t)][counts[t]] = e;
            ++counts[t];
        }
    }
}

void Read_CANopen_Access()
{
    Read_Pair(Build_Files.File_SDO_Server, TProjectFileRole::SDO_Server, coSDO_Server_Read, false);
    Read_Pair(Build_Files.File_SDO_Client, TProjectFileRole::SDO_Client, coSDO_Client_Read, false);
    Read_Pair(Build_Files.File_PDO, TProjectFileRole::PDO, coReceive_PDO, true);
}

int32_t Write_CANopen_Table(int T, int32_t Pos)
{
    TBinWriter w(Bank_Buf, Pos, QStringLiteral("CANopen table"));
    w.Reserve(CANopen_Table_Size(T) * 32);
    for (const TCANopen_Rec &e : CANopen_Tables[size_t(T)]) {
        w.U32(e.COB_ID);
        w.U16(e.Index);
        w.U8(e.Sub_Index);
        w.U8(e.Device_ID);
        w.U32(e.Time);
        for (uint16_t a : e.Addr)
            w.U16(a);
        w.U8(e.NByte);
        w.U8(e.Mode);
        w.U16(0);
    }
    return w.Pos();
}

void Write_Bank_CANopen()
{
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    Bank_Buf.Len = Write_CANopen_Table(coSDO_Server_Read, Bank_Buf.Len);
    Bank_Buf.Len = Write_CANopen_Table(coSDO_Server_Write, Bank_Buf.Len);
    Write_Gen_Par(Bank_Buf, Bank_Buf.Len);
    Bank_Buf.Len += 2048;
    for (int t : {coSDO_Client_Read, coSDO_Client_Write, coReceive_PDO, coTransmit_PDO})
        Bank_Buf.Len = Write_CANopen_Table(t, Bank_Buf.Len);
    Bank_Buf.Len = Write_BDT(Bank_Buf.Len, Bank_Buf);
}

void Build_Bin_CANopen()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_CANopen_Tables();
    Clear_BDT();
    Read_Gen_Par_CANopen();
    Read_BACnet_Objects();
    Read_CANopen_Access();
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x6E800;
    Write_Bank_CANopen();
}
