#include "image_builder/knx.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_b.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "core/codes.h"
#include "platform/rtl/sysutils.h"

#include <bit>

std::array<TKNX_Req, KNX_Table_Entries> KNX_Table;

// The parts of the KNX addresses and the bit of Bit_Mode: decimal, as the
// attributes of the file.
static int32_t Int_Or(const QString &S, int32_t Default) { return Int_Or(S, TInt_Reading::Decimal, Default); }

int32_t KNX_Device_Address(const QString &Text)
{
    const qsizetype dot = Text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return Int_Or(Text, 4372);
    const QString a = Trim(Text.left(dot));
    const QString rest = Trim(Text.mid(dot + 1));
    const qsizetype dot2 = rest.indexOf(QLatin1Char('.'));
    const QString b = dot2 < 0 ? QString() : Trim(rest.left(dot2));
    const QString c = dot2 < 0 ? rest : Trim(rest.mid(dot2 + 1));
    return Int_Or(a, 1) * 4096 + Int_Or(b, 1) * 256 + Int_Or(c, 20);
}

uint16_t KNX_Table_Address(const QString &Text, bool Group)
{
    const QString t = Trim(Text);
    const QStringList p = t.split(Group ? QLatin1Char('/') : QLatin1Char('.'));
    auto part = [&](int I) { return uint32_t(Int_Or(Trim(p[I]), 0)); };
    if (p.size() == 1)
        return uint16_t(Int_Or(t, 0));
    if (Group) {
        if (p.size() == 2)
            return uint16_t((part(0) & 31) * 2048 + (part(1) & 2047));
        return uint16_t((part(0) & 31) * 2048 + (part(1) & 7) * 256 + (Int_Or(Trim(p.mid(2).join(QLatin1Char('/'))), 0) & 255));
    }
    if (p.size() == 2)
        return uint16_t((part(0) & 15) * 4096 + (part(1) & 255));
    return uint16_t((part(0) & 15) * 4096 + (part(1) & 15) * 256 + (Int_Or(Trim(p.mid(2).join(QLatin1Char('.'))), 0) & 255));
}

void Clear_KNX_Table()
{
    KNX_Table.fill(TKNX_Req());
}

void Read_Gen_Par_KNX()
{
    TGen_Par_B &b = Gen_Par_B;
    b.Obj_Area_Addr = 0x57800;
    b.KNX_Table_Addr = b.KNX_Table_Addr_2 = 0x68800;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    static const uint8_t ip[4] = {192, 168, 0, 5}, gat[4] = {192, 168, 0, 1};
    const int32_t type = Read_Gen_Par_B_BACnet(p, ip, gat);
    if (type == 0) {
        if (p.Is_One(QStringLiteral("BACnet_EN_BBMD")))
            b.BDT_Flags |= 1;
        if (p.Is_One(QStringLiteral("BACnet_EN_FDR")))
            b.BDT_Flags |= 2;
    } else if (type == 1) {
        b.Baud_Ser = b.MSTP_Baud = MSTP_Baud_Rate(p.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
        b.Parity = MSTP_Parity(p.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
        b.MSTP_Parity = uint8_t(b.Parity);
        b.MSTP_MAC = p.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
        b.Name_Sta = p.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
        b.Dev_Instance = uint32_t(p.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
    }
    const QString *dev = p.Find(QStringLiteral("KNX_ID_DEV"));
    b.KNX_Address = uint16_t(dev ? KNX_Device_Address(*dev) : 4552);
}

void Read_KNX_Access()
{
    TGen_Par_B &b = Gen_Par_B;
    b.Field_452 = 0;
    b.KNX_Entries = 0;
    const QChar sep = Get_Decimal_Separator();
    const QString &path = Build_Files.File_KNX;
    const std::optional<TXml_Node> root = Load_Project_Xml(path);
    if (!root)
        return;
    const QString file = Build_File_Name(path);
    namespace K = Schema::KNX;
    const TXml_Node *list = &Schema_List(*root, *File_Schema(TProjectFileRole::KNX)->Rows("KNX_in_Write"), file);
    int row_no = 0;
    for (const TXml_Node &row : list->Children) {
        ++row_no;
        // A missing attribute reads as an empty text and takes its default.
        const TRow_Reader r(row, file, row_no);
        if (!Flag_Ticked(r.Text(K::Enable)))
            continue;
        if (b.KNX_Entries >= uint32_t(KNX_Table_Entries))
            throw Build_Error(file, row_no, QStringLiteral("more than %1 enabled rows (limit %1 entries)").arg(KNX_Table_Entries));
        TKNX_Req &e = KNX_Table[b.KNX_Entries];
        e = TKNX_Req();
        e.APCI = uint16_t(Read_Write_Code(r.Text(K::APCI)));
        // The priority the table shows: "Normal" for a text it does not hold.
        e.Priority = uint8_t(KNX_Priority_Code(KNX_Priority_Text(r.Text(K::Priority))));
        uint16_t flags = 0;
        auto ticked = [&r](const TSchema_Attr &A) { return Flag_Ticked(r.Text(A)); };
        if (ticked(K::Extended))
            flags |= 0x0010;
        const QString dest = r.Text(K::Destination_Address);
        const bool group = Is_Group_Address(dest);
        if (group)
            flags |= 0x0020;
        if (ticked(K::ReTest))
            flags |= 0x0002;
        e.Source = KNX_Table_Address(r.Text(K::Source_Address), false);
        e.Destination = KNX_Table_Address(dest, group);
        if (ticked(K::On_Command))
            flags |= 0x0008;
        if (ticked(K::On_Change))
            flags |= 0x0001;
        e.Poll_Time = ticked(K::On_Timer) ? uint32_t(r.Int(K::Poll_Time)) : 0;
        flags |= uint16_t(Post_Operation_Code(r.Text(K::Format)));
        e.Factor = 1.0f;
        const QString factor = Trim(r.Text(K::MultiplicationFactor));
        if (!factor.isEmpty()) {
            float f;
            e.Factor = Str_To_Float_Dec(factor, sep, f) ? f : 1.0f;
        }
        const QString bit_mode = r.Text(K::Bit_Mode);
        if (UpperCase(bit_mode) == QStringLiteral("NO")) {
            e.Position = uint16_t(r.Int(K::Position));
        } else {
            flags |= 0x0040;
            e.Position = uint16_t(r.Int(K::Position) * 8 + Int_Or(bit_mode, 0));
        }
        // One byte: a longer Length (bits of an extended frame) is refused, never cut.
        e.Length = r.Int_As<uint8_t>(K::Length);
        e.Time_Out = uint32_t(r.Int(K::TimeOut));
        e.Flags = flags;
        ++b.KNX_Entries;
    }
}

int32_t Write_KNX_Table(int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("KNX table"));
    w.Reserve(KNX_Table_Entries * KNX_Req_Size);
    for (const TKNX_Req &e : KNX_Table) {
        w.U32(e.Poll_Time);
        w.U32(e.Time_Out);
        w.U8(e.Priority);
        w.U8(e.Length);
        w.U16(e.Flags);
        w.U16(e.APCI);
        w.U16(e.Source);
        w.U16(e.Destination);
        w.U16(e.Position);
        w.U32(std::bit_cast<uint32_t>(e.Factor));
    }
    return w.Pos();
}

void Build_Bin_KNX()
{
    Gen_Par.Obj_Count.fill(0);
    Default_Gen_Par_B();
    Clear_BACnet_Objects();
    Clear_KNX_Table();
    Clear_BDT();
    Read_Gen_Par_KNX();
    Read_BACnet_Objects();
    Set_Object_Counts_B(true);
    Read_KNX_Access();
    if (Gen_Par_B.BDT_Flags & 1)
        Read_BDT();
    Gen_Par_B.BDT_Addr = 0x6B800;
    Bank_Buf.Len = 0;
    Bank_Buf.Len = Write_BACnet_Objects(0);
    Write_Gen_Par_B(Bank_Buf.Len);
    Bank_Buf.Len += 2048;
    const int32_t pos = Write_KNX_Table(Bank_Buf.Len, Bank_Buf);
    Bank_Buf.Len = Write_BDT(pos, Bank_Buf);
}
