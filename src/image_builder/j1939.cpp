#include "image_builder/j1939.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

std::array<TJ1939_Frame_Rec, J1939_Table_Entries> J1939_Rx_Table;
std::array<TJ1939_Frame_Rec, J1939_Table_Entries> J1939_Tx_Table;
uint32_t J1939_Delete_Time = 0;

uint32_t J1939_Rx_Identifier(uint32_t DP, uint32_t PGN, uint32_t SA)
{
    return (DP * 65536 + PGN) * 256 + SA;
}

uint32_t J1939_Tx_Identifier(uint32_t Priority, uint32_t DP, uint32_t PGN, uint32_t SA)
{
    return ((Priority * 4 + DP) * 65536 + PGN) * 256 + SA;
}

void Clear_J1939_Frames()
{
    J1939_Rx_Table.fill(TJ1939_Frame_Rec());
    J1939_Tx_Table.fill(TJ1939_Frame_Rec());
}

static uint32_t J1939_Baud_Rate(int32_t Code)
{
    static const uint32_t rates[9] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
    return Code >= 0 && Code < 9 ? rates[Code] : 250000;
}

void Read_Gen_Par_J1939()
{
    Gen_Par.Model_Code = 38;
    Gen_Par.Field_58 = 0;
    Gen_Par.Port_Prot_2 = 34963;
    TParGen_Reader p;
    if (!p.Load(Build_Files.File_ParGen))
        return;
    Read_Gen_Par_BACnet(p);
    Gen_Par.Baud_Fieldbus = J1939_Baud_Rate(p.Int(QStringLiteral("J1939_BAUDRATE"), 6));
    J1939_Delete_Time = uint32_t(p.Int(QStringLiteral("J1939_TIMEOUT"), 0)) * 1000;
    Gen_Par.J1939_Flags = p.Is_One(QStringLiteral("J1939_PEER_TO_PEER")) ? 1 : 0;
    Gen_Par.J1939_Address = uint32_t(p.Int(QStringLiteral("J1939_Device_ID"), 0));
}

// Rows are every child element of the root, in document order.
static int Read_Frames(const QString &Path, bool Send, uint32_t &Total)
{
    namespace JR = Schema::J1939_Rec;
    namespace JS = Schema::J1939_Send;
    Total = 0;
    const std::optional<TXml_Node> root = Load_Project_Xml(Path);
    if (!root)
        return 0;
    const QString file = Build_File_Name(Path);
    auto &table = Send ? J1939_Tx_Table : J1939_Rx_Table;
    const QString Y = QStringLiteral("Y");
    uint32_t offset = 0;
    int n = 0;
    for (const TXml_Node &row : root->Children) {
        const TRow_Reader r(row, file, n + 1);
        if (n >= J1939_Table_Entries)
            throw Build_Error(file, n + 1, QStringLiteral("more than %1 rows (limit %1 entries)").arg(J1939_Table_Entries));
        auto num = [&](const TSchema_Attr &A) { return uint32_t(r.Int(A)); };
        TJ1939_Frame_Rec &e = table[size_t(n)];
        e = TJ1939_Frame_Rec();
        uint32_t nbyte;
        // The parts of the identifier each keep to their bits: a data page
        // or a PGN beyond them would change another part.
        auto part = [&](const TSchema_Attr &A, int64_t Max) { return uint32_t(r.Int_In(A, 0, Max, false)); };
        if (!Send) {
            e.Identifier = J1939_Rx_Identifier(part(JR::DP, 1), part(JR::PGN, 0xFFFF), part(JR::SA, 255));
            e.Delete_Time = r.Text(JR::Delete) == Y ? J1939_Delete_Time : 0;
            e.TP = r.Text(JR::TP) == Y ? 1 : 0;
            e.Exch_Offset = uint16_t(offset);
            e.TP_Start = uint16_t(num(JR::TP_Start));
            nbyte = num(JR::TP_NByte);
            e.TP_NByte = uint16_t(nbyte);
            if (r.Is_Y(JR::OnRequest))
                e.Flags |= 0x80;
            e.OnReq_Time = num(JR::OnReq_Time);
        } else {
            e.Identifier = J1939_Tx_Identifier(part(JS::Priority, 7), part(JS::DP, 1), part(JS::PGN, 0xFFFF),
                                               part(JS::SA, 255));
            e.Flags = 1;
            bool request = r.Is_Y(JS::On_Request), data_change = r.Is_Y(JS::On_Data_Change),
                 on_timer = r.Is_Y(JS::On_Timer);
            // An older row names its one trigger in place of the three flags.
            if (const QString *t_type = r.Find(JS::T_Type)) {
                const int trigger = J1939_T_Type_Trigger(*t_type);
                request = false;
                data_change = trigger == 1;
                on_timer = trigger == 2;
            }
            if (request)
                e.Flags |= 0x40;
            if (data_change)
                e.Flags |= 0x20;
            if (on_timer) {
                e.Flags |= 0x10;
                e.Send_Timer = num(JS::SendTimer);
            }
            nbyte = num(JS::TP_NByte);
            e.TP = int32_t(nbyte) >= 9 ? 1 : 0;
            e.Exch_Offset = uint16_t(offset);
            e.TP_NByte = uint16_t(nbyte);
        }
        offset += nbyte;
        ++n;
    }
    Total = offset;
    return n;
}

void Read_J1939_Frames()
{
    uint32_t total;
    Gen_Par.J1939_N_Rec = uint32_t(Read_Frames(Build_Files.File_J1939_Rec, false, total));
    Gen_Par.NB_In = total;
    Gen_Par.J1939_N_Send = uint32_t(Read_Frames(Build_Files.File_J1939_Send, true, total));
    Gen_Par.NB_Out = total;
}

int32_t Write_J1939_Frames(int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("J1939 tables"));
    w.Reserve(2 * J1939_Table_Entries * 32);
    for (const auto *table : {&J1939_Rx_Table, &J1939_Tx_Table})
        for (const TJ1939_Frame_Rec &e : *table) {
            w.U32(e.Identifier);
            w.U32(e.Send_Timer);
            w.U32(e.Delete_Time);
            w.U16(e.Exch_Offset);
            w.U16(e.TP_Start);
            w.U16(e.TP_NByte);
            w.U16(0);
            w.U32(e.OnReq_Time);
            w.U32(0);
            w.U16(e.TP);
            w.U8(e.Flags);
            w.U8(0);
        }
    return w.Pos();
}

void Build_Bin_J1939()
{
    Default_Gen_Par(Build_Converter_Type);
    Clear_BACnet_Objects();
    Clear_J1939_Frames();
    Clear_BDT();
    J1939_Delete_Time = 0;
    Read_Gen_Par_J1939();
    Gen_Par.J1939_Rec_Addr = 0x60000;
    Gen_Par.J1939_Send_Addr = 0x64000;
    Read_BACnet_Objects();
    Read_J1939_Frames();
    if (Gen_Par.BDT_Flags & 1)
        Read_BDT();
    Gen_Par.BDT_Addr = 0x68800;
    int32_t pos = Write_BACnet_Objects(0);
    pos = Write_J1939_Frames(pos, Bank_Buf);
    Write_Gen_Par(Bank_Buf, pos);
    Bank_Buf.Len = Write_BDT(pos + 2048, Bank_Buf);
}
