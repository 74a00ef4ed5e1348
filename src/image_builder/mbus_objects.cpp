#include "image_builder/mbus_objects.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_d.h"
#include "image_builder/image_builder.h"

// Indexes of BACnet_Obj_Types the M-Bus objects use.
enum { otAnalog_Input = 0, otDateTime = 5, otPositive_Integer = 6, otCharString = 7, otMulti_State_Value = 11 };

namespace {
struct TObj_Kind
{
    int Type = -1; // index of BACnet_Obj_Types, -1 for no object
    uint8_t Length = 0;
};

struct TNode_List
{
    std::vector<TMBus_Nodo> *Nodes;
    const std::vector<TMBus_Add_Nodo> *Adds;
};

// The object a variable becomes, if any.
TObj_Kind Var_Kind(TMBus_Gen Gen, const TMBus_Nodo &N, const TMBus_Variabile &V)
{
    if (V.Dimension == 7)
        return {otCharString, V.Length}; // even of length 0
    if (MBus_Var_Size(Gen, N, V) == 0)
        return {};
    if (N.Var_Type != 0) {
        switch (V.BACnet_DataType) {
        case 0: return {otAnalog_Input, 4};
        case 1: return {otDateTime, 8};
        default: return {otPositive_Integer, 4};
        }
    }
    const int t = V.Type_Of_Data, x = V.VIFE;
    if (t < 19)
        return {otAnalog_Input, 4};
    if (t == 19) {
        if (x == 0x32)
            return {otDateTime, 8};
        // Voltage, current, energy, volume, mass, flow, power and temperature
        // extensions are analog values; the new generation adds a few above 125.
        if (x == 0x26 || x == 0x27 || (x >= 0x33 && x <= 0x45) || x == 0x83 || (x >= 0x89 && x <= 0x92))
            return {otAnalog_Input, 4};
        return {otPositive_Integer, 4};
    }
    if (t == 20)
        return {otDateTime, 8};
    return {otPositive_Integer, 4};
}

int Node_Value_Kind(uint8_t Flag)
{
    return Flag == 129 ? otAnalog_Input : Flag == 1 ? otPositive_Integer : -1;
}

class TObj_Adder
{
public:
    TObj_Adder(uint32_t Pool_Base) : m_pool_base(Pool_Base)
    {
        m_limit = Desc_Chars_32 ? 1024 : 2048;
        m_cut = Desc_Chars_32 ? 32 : 16;
    }

    // Row 0: an object of the converter itself, which the messages place at
    // the row whose object came last.
    void Add(int Row, uint32_t Position, uint16_t Unit, uint8_t Length, uint8_t Flags, const QString &Name)
    {
        if (Row > 0)
            m_last_row = Row;
        Row = m_last_row;
        TBACnet_Obj_Table &T = BACnet_Objects;
        if (T.Count >= m_limit)
            throw Build_Error(MBus_File_Name(), Row,
                              QStringLiteral("more BACnet objects than the object area holds (limit %1 objects)").arg(m_limit));
        TBACnet_Obj_Rec &r = T.Recs[size_t(T.Count)];
        r = TBACnet_Obj_Rec();
        r.Position = Position;
        r.Eng_Unit = Unit;
        r.Length = Length;
        r.Flags = Flags;
        const QString m = Name.left(m_cut);
        if (m.isEmpty()) {
            r.Mnemonic_Addr = m_pool_base;
        } else {
            if (T.Pool_Len + m.size() + 1 > BACnet_Pool_Size)
                throw Build_Error(MBus_File_Name(), Row,
                                  QStringLiteral("the mnemonic pool is full (limit %1 bytes)").arg(BACnet_Pool_Size));
            r.Mnemonic_Addr = m_pool_base + uint32_t(T.Pool_Len);
            for (QChar c : m)
                T.Pool[size_t(T.Pool_Len++)] = uint8_t(c.unicode());
            T.Pool[size_t(T.Pool_Len++)] = 0;
        }
        ++T.Count;
    }

    // One pass: the objects of one type, node after node.
    uint32_t Pass(TMBus_Gen Gen, int Type, const std::vector<TNode_List> &Lists)
    {
        uint32_t count = 0;
        for (const TNode_List &l : Lists)
            for (size_t i = 0; i < l.Nodes->size(); ++i) {
                const TMBus_Nodo &n = (*l.Nodes)[i];
                const TMBus_Add_Nodo &a = (*l.Adds)[i];
                if (Node_Value_Kind(n.Node_State) == Type) {
                    Add(n.Row, a.Add_NS, 95, 4, 0, QStringLiteral("NS_") + n.Desc);
                    ++count;
                }
                if (Node_Value_Kind(n.Ident_Num) == Type) {
                    Add(n.Row, a.Add_IN, 95, 4, 0, QStringLiteral("IN_") + n.Desc);
                    ++count;
                }
                uint32_t off = a.Add_Start_Var;
                for (const TMBus_Variabile &v : n.Vars) {
                    const TObj_Kind k = Var_Kind(Gen, n, v);
                    if (k.Type == Type) {
                        Add(n.Row, off, v.BACnet_EngUnit, k.Length, 0, v.Desc);
                        ++count;
                    }
                    off += MBus_Var_Size(Gen, n, v);
                }
            }
        return count;
    }

private:
    uint32_t m_pool_base;
    int m_limit;
    int m_cut;
    int m_last_row = 0;
};
} // namespace

static const int Value_Passes[4] = {otAnalog_Input, otDateTime, otPositive_Integer, otCharString};

int Add_MBus_Objects_NG(uint32_t Base)
{
    TObj_Adder adder(Base + (Desc_Chars_32 ? 0x4000 : 0x8000));
    const std::vector<TNode_List> lists = {{&Wired_Nodes, &Wired_Node_Adds}, {&Wireless_Nodes, &Wireless_Node_Adds}};
    for (int t : Value_Passes)
        Gen_Par_D.Obj_Count[size_t(t)] = adder.Pass(TMBus_Gen::New, t, lists);
    const QString n = QString::number(Device_Instance);
    const QStringList names = Desc_Chars_32
        ? QStringList{QStringLiteral("Device%1_AppReset_SUBCODE"), QStringLiteral("Device%1_Address"),
                      QStringLiteral("Device%1_Execute_Command"), QStringLiteral("Device%1_Reset_Converter")}
        : QStringList{QStringLiteral("Dev%1_ApReS"), QStringLiteral("Dev%1_Addr"),
                      QStringLiteral("Dev%1_ExCom"), QStringLiteral("Dev%1_ResCo")};
    for (const QString &name : names)
        adder.Add(0, 0, 95, 4, 1, name.arg(n));
    Gen_Par_D.Obj_Count[otMulti_State_Value] = 4;
    return BACnet_Objects.Count;
}

void Write_MBus_Object_Records(TBinWriter &W, int Count)
{
    for (int i = 0; i < Count; ++i)
        Write_BACnet_Obj_Rec(W, BACnet_Objects.Recs[size_t(i)]);
}

int32_t Write_BACnet_Objects_NG(int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("BACnet object area"));
    w.Reserve(BACnet_Obj_Area_Size);
    Write_MBus_Object_Records(w, Desc_Chars_32 ? 1024 : 2048);
    w.Bytes(BACnet_Objects.Pool.data(), BACnet_Pool_Size);
    w.Zeros(Pos + BACnet_Obj_Area_Size - w.Pos());
    return w.Pos();
}

int Count_MBus_Objects(bool Flag)
{
    int count = 0;
    for (const TMBus_Nodo &n : Wired_Nodes) {
        count += (Node_Value_Kind(n.Node_State) >= 0) + (Node_Value_Kind(n.Ident_Num) >= 0);
        for (const TMBus_Variabile &v : n.Vars)
            count += Var_Kind(TMBus_Gen::First, n, v).Type >= 0;
    }
    return std::min(count, Flag ? 1024 : 2048);
}

void Add_MBus_Special_Objects(uint32_t Records_Offset)
{
    // The MS/TP image places the pool right after its records.
    const uint32_t pool = Records_Offset == 0
        ? (Desc_Chars_32 ? 0x64000u : 0x68000u)
        : Records_Offset + 0x124000u + 16u * uint32_t(Count_MBus_Objects(Desc_Chars_32));
    TObj_Adder adder(pool);
    const std::vector<TNode_List> lists = {{&Wired_Nodes, &Wired_Node_Adds}};
    for (int t : Value_Passes)
        Gen_Par.Obj_Count[size_t(t)] = adder.Pass(TMBus_Gen::First, t, lists);
    for (const char *name : {"AppReset_SUBCODE", "Address", "Execute_Command", "Reset_Converter"})
        adder.Add(0, 0, 95, 4, 1, QLatin1String(name));
    Gen_Par.Obj_Count[otMulti_State_Value] = 4;
}
