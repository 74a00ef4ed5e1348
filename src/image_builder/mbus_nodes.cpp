#include "image_builder/mbus_nodes.h"

#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "core/int_reading.h"
#include "platform/rtl/sysutils.h"

#include <limits>

std::vector<TMBus_Nodo> Wired_Nodes;
std::vector<TMBus_Nodo> Wireless_Nodes;
std::vector<TMBus_Add_Nodo> Wired_Node_Adds;
std::vector<TMBus_Add_Nodo> Wireless_Node_Adds;

// The wireless meter table of the image has this many entries.
static constexpr size_t Max_Wireless_Meters = 32;

QString MBus_File_Name()
{
    return Build_File_Name(Build_Files.File_MBus);
}

void Check_Node_Count(const std::vector<TMBus_Nodo> &Nodes)
{
    if (Nodes.size() > 255)
        throw Build_Error(MBus_File_Name(), Nodes[255].Row,
                          QStringLiteral("%1 M-Bus nodes with enabled variables (limit 255 nodes)").arg(Nodes.size()));
}

namespace MN = Schema::MBus_Node;
namespace MV = Schema::MBus_Var;

// A missing attribute or a text that is not a number takes its default;
// numbers that may exceed 32 bits keep their low 32 bits.
static TMBus_Variabile Read_Variable(const TRow_Reader &A)
{
    TMBus_Variabile v;
    v.Type_Of_Data = A.Int_As<uint8_t>(MV::Type);
    const int32_t ff = A.Int(MV::Fun_Field);
    // Editor order (instantaneous, minimum, maximum, error) to EN 13757-3 order.
    v.Function_Field = uint8_t(ff == 1 ? 2 : ff == 2 ? 1 : ff);
    v.Dimension = A.Int_As<uint8_t>(MV::Dim);
    v.Unita = A.Int_As<uint8_t>(MV::Unit);
    v.Storage_Num = uint32_t(uint64_t(A.Int64(MV::StoNumber)));
    v.Tarif = uint32_t(uint64_t(A.Int64(MV::Tariff)));
    v.VIFE = A.Int_As<uint8_t>(MV::VIFE);
    v.BCDtoINT = A.Int_As<uint8_t>(MV::BCDtoINT);
    if (v.Type_Of_Data == 21) {
        // The length field is one byte: a longer text is cut there.
        v.VIF_ASCII = A.Text(MV::VIF_ASCII).left(255);
        v.Len_VIF_ASCII = uint8_t(v.VIF_ASCII.size());
    }
    v.Length = v.Dimension == 7 ? A.Int_As<uint8_t>(MV::Length) : 0;
    v.Position = A.Int_As<uint8_t>(MV::Position);
    v.BACnet_EngUnit = A.Int_As<uint16_t>(MV::BACnet_EngUnits);
    v.BACnet_DataType = A.Int_As<uint16_t>(MV::BACnet_DataType);
    v.Post_Ope = A.Int_As<uint8_t>(MV::Post_Operation);
    v.Desc = A.Text(MV::Desc);
    return v;
}

void Read_MBus_Root(const TXml_Node &Root, TMBus_Gen Gen, bool Take_Wired,
                    std::vector<TMBus_Nodo> &Wired, std::vector<TMBus_Nodo> &Wireless)
{
    Wired.clear();
    Wireless.clear();
    int row = 0;
    for (const TXml_Node &n : Root.Children) {
        ++row;
        const TRow_Reader A(n, MBus_File_Name(), row);
        if (A.Int(MN::Enable_Node) != 1)
            continue;
        const bool wired = Gen != TMBus_Gen::New || A.Int(MN::MBus_Type) == 1;
        if (wired && !Take_Wired)
            continue;
        TMBus_Nodo node;
        node.Row = row;
        if (wired) {
            node.ID_Type = A.Int_As<uint8_t>(MN::Node_ID_Type);
            node.ID = uint32_t(uint64_t(A.Int64(node.ID_Type != 0 ? MN::ID_Secondary : MN::ID_Primary)));
            node.SND_NKE = A.Int_As<uint8_t>(MN::Send_SND_NKE);
            node.Reset_App = A.Int_As<uint8_t>(MN::Reset_App);
        } else {
            node.WM_ManID = A.Int_As<uint16_t>(MN::wMBus_ManID);
            // The meter's identity: an address typed wrong ("abc", empty)
            // would build a key-table entry for meter 0. A node without the
            // attribute keeps the schema's fallback.
            const QString *add = A.Find(MN::wMBus_Add);
            int64_t id = MN::wMBus_Add.Fallback;
            if (add && (!Read_Int64(*add, MN::wMBus_Add.Reading, id) || id < std::numeric_limits<int32_t>::min() ||
                        id > int64_t(std::numeric_limits<uint32_t>::max())))
                throw Build_Error(MBus_File_Name(), row,
                                  QStringLiteral("\"wMBus_Add\" is \"%1\", not a wireless meter address").arg(*add));
            node.ID = uint32_t(id);
            node.WM_Ver = A.Int_As<uint8_t>(MN::wMBus_Ver);
            node.WM_DevType = A.Int_As<uint8_t>(MN::wMBus_DevType);
            node.WM_En_Key = A.Int_As<uint8_t>(MN::wMBus_En_Key);
            if (node.WM_En_Key == 1)
                for (int k = 0; k < 16; ++k)
                    node.WM_Key[k] = A.Int_As<uint8_t>(*MN::wMBus_Key[k]);
        }
        node.Node_State = A.Int_As<uint8_t>(MN::Node_State);
        node.Ident_Num = A.Int_As<uint8_t>(MN::Ident_Num);
        node.BCDtoINT_IN = A.Int_As<uint8_t>(MN::BCDtoINT_IN);
        node.Swap_IN = A.Int_As<uint8_t>(MN::Swap_IN);
        node.Var_Type = A.Int_As<uint8_t>(MN::Var_List_Type);
        if (wired) {
            // The number of frames minus one, stored plus one in a byte; 250
            // frames without one.
            const int32_t v = A.Int(MN::Cut_After);
            if (v < 0 || v > 254)
                throw Build_Error(MBus_File_Name(), row, QStringLiteral("\"Cut_After\" is %1 (limit 0 to 254)").arg(v));
            node.Cut_After = uint8_t(v + 1);
        }
        if (Gen != TMBus_Gen::MSTP && node.Node_State == 1 && A.Int(MN::NS_VarType) == 1)
            node.Node_State = 129;
        node.Desc = A.Text(MN::Descrizione);

        for (const TXml_Node &vn : n.Children) {
            const TRow_Reader V(vn, MBus_File_Name(), row);
            if (V.Text(MV::Enable) == QStringLiteral("1"))
                node.Vars.push_back(Read_Variable(V));
        }
        if (node.Vars.empty())
            continue; // a node without enabled variables leaves no trace
        if (wired) {
            Wired.push_back(std::move(node));
        } else {
            if (Wireless.size() >= Max_Wireless_Meters)
                throw Build_Error(MBus_File_Name(), row,
                                  QStringLiteral("more than %1 wireless meters with enabled variables (limit %1 meters)")
                                      .arg(Max_Wireless_Meters));
            Wireless.push_back(std::move(node));
        }
    }
}

void Read_MBus_File(TMBus_Gen Gen, bool Take_Wired)
{
    Wired_Nodes.clear();
    Wireless_Nodes.clear();
    if (const std::optional<TXml_Node> root = Load_Project_Xml(Build_Files.File_MBus))
        Read_MBus_Root(*root, Gen, Take_Wired, Wired_Nodes, Wireless_Nodes);
}

uint32_t MBus_Var_Size(TMBus_Gen Gen, const TMBus_Nodo &Node, const TMBus_Variabile &Var)
{
    if (Var.Dimension == 7)
        return Var.Length;
    if (Node.Var_Type != 0) {
        switch (Var.BACnet_DataType) {
        case 0: case 2: return 4;
        case 1: return 8;
        default: return 0;
        }
    }
    const int t = Var.Type_Of_Data;
    if (t == 19) {
        const int x = Var.VIFE;
        if (x == 0x32)
            return 8;
        if (x == 0)
            return 0;
        // The first generation knows the VIF extensions up to 125 only.
        const int last = Gen == TMBus_Gen::New ? 0x92 : 125;
        return x <= last ? 4 : 0;
    }
    if (t == 20)
        return 8;
    return t <= 25 ? 4 : 0;
}

uint32_t Assign_Exchange_Offsets(TMBus_Gen Gen, const std::vector<TMBus_Nodo> &Nodes,
                                 std::vector<TMBus_Add_Nodo> &Adds, uint32_t Start)
{
    // The MS/TP image reserves the two node values only for the plain flag 1.
    auto reserves = [Gen](uint8_t Flag) { return Gen == TMBus_Gen::MSTP ? Flag == 1 : Flag != 0; };
    Adds.clear();
    uint32_t off = Start;
    for (const TMBus_Nodo &n : Nodes) {
        TMBus_Add_Nodo a;
        a.Add_NS = off;
        if (reserves(n.Node_State))
            off += 4;
        a.Add_IN = off;
        if (reserves(n.Ident_Num))
            off += 4;
        a.Add_Start_Var = off;
        for (const TMBus_Variabile &v : n.Vars)
            off += MBus_Var_Size(Gen, n, v);
        Adds.push_back(a);
    }
    return off;
}

// Bytes one node takes in the node area.
static int64_t Node_Size(const TMBus_Nodo &N)
{
    int64_t size = 23 + 24 * int64_t(N.Vars.size());
    for (const TMBus_Variabile &v : N.Vars)
        size += v.Len_VIF_ASCII;
    return size;
}

int64_t MBus_Node_Area_Size(const std::vector<TMBus_Nodo> &Nodes)
{
    int64_t size = 0;
    for (const TMBus_Nodo &n : Nodes)
        size += Node_Size(n);
    return size;
}

int MBus_Row_Beyond(const std::vector<TMBus_Nodo> &Nodes, int64_t Room)
{
    int64_t size = 0;
    for (const TMBus_Nodo &n : Nodes) {
        size += Node_Size(n);
        if (size > Room)
            return n.Row;
    }
    return Nodes.empty() ? 0 : Nodes.back().Row;
}

void Check_MBus_Area(const std::vector<TMBus_Nodo> &Nodes, int64_t Fixed, int64_t Room, const QString &Reason)
{
    if (Fixed + MBus_Node_Area_Size(Nodes) > Room)
        throw Build_Error(MBus_File_Name(), MBus_Row_Beyond(Nodes, Room - Fixed), Reason);
}

// Data-field code of EN 13757-3 for the editor's size index.
static uint8_t Dimension_Code(uint8_t Dim)
{
    static const uint8_t codes[8] = {1, 2, 4, 7, 3, 6, 5, 13};
    return Dim < 8 ? codes[Dim] : 2;
}

static uint16_t Offset_16(uint32_t Value, const TMBus_Nodo &Node, const QString &What)
{
    if (Value > 0xFFFF)
        throw Build_Error(MBus_File_Name(), Node.Row,
                          QStringLiteral("the exchange offset %1 of %2 does not fit 16 bits (limit 65535)").arg(Value).arg(What));
    return uint16_t(Value);
}

void Write_MBus_Node_Area(TBinWriter &W, TMBus_Gen Gen, std::vector<TMBus_Nodo> &Nodes,
                          const std::vector<TMBus_Add_Nodo> &Adds, uint32_t Base)
{
    size_t total_vars = 0;
    for (const TMBus_Nodo &n : Nodes)
        total_vars += n.Vars.size();
    Check_MBus_Area(Nodes, 0, W.Buffer().Limit - W.Pos(),
                    QStringLiteral("the M-Bus node area would exceed %1 (limit %2 bytes)")
                        .arg(QLatin1String(W.Buffer().Name)).arg(W.Buffer().Limit));

    const uint32_t start = uint32_t(W.Pos());
    uint32_t var_addr = Base + start + 23 * uint32_t(Nodes.size());
    uint32_t vif_addr = var_addr + 24 * uint32_t(total_vars);
    for (TMBus_Nodo &n : Nodes) {
        n.Add = var_addr;
        var_addr += 24 * uint32_t(n.Vars.size());
        for (TMBus_Variabile &v : n.Vars) {
            v.Address_VIF_ASCII = vif_addr;
            vif_addr += v.Len_VIF_ASCII;
        }
    }

    for (size_t i = 0; i < Nodes.size(); ++i) {
        const TMBus_Nodo &n = Nodes[i];
        if (n.Vars.size() > 0xFFFF)
            throw Build_Error(MBus_File_Name(), n.Row, QStringLiteral("more than 65535 enabled variables in one node"));
        W.U8(n.ID_Type);
        W.U8(n.ID >> 24); // the one big-endian field of the image
        W.U8(n.ID >> 16);
        W.U8(n.ID >> 8);
        W.U8(n.ID);
        W.U16(uint32_t(n.Vars.size()));
        W.U32(n.Add);
        W.U8(n.SND_NKE);
        W.U8(n.Reset_App);
        W.U8(n.Node_State);
        W.U16(Offset_16(Adds[i].Add_NS, n, QStringLiteral("the node state")));
        W.U8(n.Ident_Num);
        W.U16(Offset_16(Adds[i].Add_IN, n, QStringLiteral("the identification number")));
        W.U8(n.BCDtoINT_IN);
        W.U8(n.Swap_IN);
        W.U8(n.Var_Type);
        W.U8(n.Cut_After);
    }
    for (size_t i = 0; i < Nodes.size(); ++i) {
        const TMBus_Nodo &n = Nodes[i];
        uint32_t off = Adds[i].Add_Start_Var;
        int k = 0;
        for (const TMBus_Variabile &v : n.Vars) {
            ++k;
            W.U8(v.Type_Of_Data);
            W.U8(v.Function_Field);
            W.U8(Dimension_Code(v.Dimension));
            W.U16(Offset_16(off, n, QStringLiteral("variable %1").arg(k)));
            W.U8(v.Unita);
            W.U32(v.Storage_Num);
            W.U32(v.Tarif);
            W.U8(v.VIFE);
            W.U8(v.BCDtoINT);
            W.U8(v.Length);
            W.U8(v.Len_VIF_ASCII);
            W.U32(v.Address_VIF_ASCII);
            W.U8(v.Position);
            W.U8(v.Post_Ope);
            off += MBus_Var_Size(Gen, n, v);
        }
    }
    for (const TMBus_Nodo &n : Nodes)
        for (const TMBus_Variabile &v : n.Vars)
            for (qsizetype c = v.VIF_ASCII.size() - 1; c >= 0; --c)
                W.U8(v.VIF_ASCII.at(c).unicode());
}
