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

bool CANopen_Str_To_Int(const QString &S, int64_t &Value)
{
    if (S.size() > 2 && S[0] == QLatin1Char('0') && (S[1] == QLatin1Char('x') || S[1] == QLatin1Char('X'))) {
        if (S.size() > 10)
            return false;
        uint64_t v = 0;
        for (qsizetype i = 2; i < S.size(); ++i) {
            const char16_t c = S[i].unicode();
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            else
                return false;
            v = v * 16 + uint64_t(d);
        }
        Value = int64_t(v);
        return true;
    }
    int32_t v;
    if (!Build_Str_To_Int(S, v))
        return false;
    Value = v;
    return true;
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

namespace {
// A mandatory CANopen attribute: decimal or 0x-hexadecimal.
struct TCANopen_Row
{
    const TRow_Reader &R;
    uint32_t Num(const QString &Name) const
    {
        const QString t = R.Must_Text(Name);
        int64_t v;
        if (!CANopen_Str_To_Int(t, v))
            throw Build_Error(R.File(), R.Row_No(), QStringLiteral("the attribute \"%1\" is not a number: \"%2\"").arg(Name, t));
        return uint32_t(v);
    }
    uint32_t Num(const char *Name) const { return Num(QLatin1String(Name)); }
    bool On_Change() const
    {
        const QString *t = R.Find(QStringLiteral("On_Change"));
        return t && *t == QStringLiteral("Y");
    }
};
}

// Reads the two lists of one file into two tables.
static void Read_Pair(const QString &Path, const char *List_1, const char *List_2, int Table_1, bool PDO)
{
    uint32_t *counts = Gen_Par.CANopen_Counts.data();
    counts[Table_1] = counts[Table_1 + 1] = 0;
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return;
    const QString file = Build_File_Name(Path);
    for (int k = 0; k < 2; ++k) {
        const QString list_name = QLatin1String(k == 0 ? List_1 : List_2);
        const TXml_Node *list = root->Child(list_name);
        if (!list)
            throw Build_Error(file, 0, QStringLiteral("the element \"%1\" is missing").arg(list_name));
        const int t = Table_1 + k;
        const bool write = k == 1;
        int row_no = 0;
        for (const TXml_Node &row : list->Children) {
            ++row_no;
            const TRow_Reader rr(row, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), row_no);
            const TCANopen_Row r{rr};
            if (counts[t] >= uint32_t(CANopen_Table_Size(t)))
                throw Build_Error(rr.File(), row_no, QStringLiteral("more than %1 rows (limit %1 entries)").arg(CANopen_Table_Size(t)));
            TCANopen_Rec e;
            if (!PDO) {
                e.Index = uint16_t(r.Num("Index"));
                e.Sub_Index = uint8_t(r.Num("SubIndex"));
                if (t == coSDO_Client_Read || t == coSDO_Client_Write) {
                    e.Device_ID = uint8_t(r.Num("Device_ID"));
                    e.Time = r.Num("Poll_Time");
                }
                e.NByte = uint8_t(r.Num("NByte"));
                for (int i = 0; i < 4; ++i)
                    e.Addr[size_t(i)] = 0;
                e.Addr[4] = uint16_t(r.Num("Address_B1"));
                e.Addr[5] = e.NByte >= 2 ? uint16_t(r.Num("Address_B2")) : 0;
                e.Addr[6] = e.NByte >= 4 ? uint16_t(r.Num("Address_B3")) : 0;
                e.Addr[7] = e.NByte >= 4 ? uint16_t(r.Num("Address_B4")) : 0;
                if (t == coSDO_Server_Write)
                    e.Mode = 1;
                else if (t == coSDO_Client_Write)
                    e.Mode = r.On_Change() ? 3 : 1;
            } else {
                e.COB_ID = r.Num("COB-ID");
                e.Time = r.Num(write ? "Send_Time" : "TimeOut");
                e.NByte = uint8_t(r.Num("Dimension"));
                e.Addr[0] = uint16_t(r.Num("Address_B1"));
                for (int i = 2; i <= 8; ++i)
                    e.Addr[size_t(i - 1)] = e.NByte >= i ? uint16_t(r.Num(QStringLiteral("Address_B") + QString::number(i))) : 0;
                if (write)
                    e.Mode = r.On_Change() ? 3 : 1;
            }
            CANopen_Tables[size_t(t)][counts[t]] = e;
            ++counts[t];
        }
    }
}

void Read_CANopen_Access()
{
    Read_Pair(Build_Files.File_SDO_Server, "SDO_Read", "SDO_Write", coSDO_Server_Read, false);
    Read_Pair(Build_Files.File_SDO_Client, "SDO_Read", "SDO_Write", coSDO_Client_Read, false);
    Read_Pair(Build_Files.File_PDO, "Receive_PDO", "Transmit_PDO", coReceive_PDO, true);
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
