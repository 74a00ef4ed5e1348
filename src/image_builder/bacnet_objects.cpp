#include "image_builder/bacnet_objects.h"

#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/sysutils.h"

#include <vector>

const std::array<const char *, BACnet_Obj_Type_Count> BACnet_Obj_Types = {
    "ANALOG INPUT", "ANALOG OUT", "BINARY INPUT", "BINARY OUT", "LARGE ANALOG VALUE",
    "DATETIME VALUE", "POSITIVE INTEGER VALUE", "CHARACTERSTRING VALUE", "INTEGER VALUE",
    "MULTI STATE INPUT", "MULTI STATE OUTPUT", "MULTI STATE VALUE", "ANALOG VALUE",
    "BINARY VALUE", "LIFE SAFETY POINT", "LIFE SAFETY ZONE", "ACCESS DOOR", "ACCUMULATOR",
    "OCTET STRING", "BIT STRING VALUE"};

TBACnet_Obj_Table BACnet_Objects;
TBACnet_Obj_Table BACnet_Objects_2;
TObj_Lists BACnet_Obj_Lists = olBoth;

void BACnet_Obj_Lists_Reset()
{
    BACnet_Obj_Lists = olBoth;
}

int BACnet_Obj_Emitted()
{
    return Desc_Chars_32 ? 1023 : 2047;
}

static void Clear_Table(TBACnet_Obj_Table &T)
{
    T.Recs.fill(TBACnet_Obj_Rec());
    T.Pool.fill(0);
    T.Count = 0;
    T.Pool_Len = 1;
}

void Clear_BACnet_Objects() { Clear_Table(BACnet_Objects); }
void Clear_BACnet_Objects_2() { Clear_Table(BACnet_Objects_2); }

static bool Swap_Allowed(int Type)
{
    return Type == 6 || Type == 9 || Type == 16 || Type == 18 || Type == 19;
}

namespace {
struct TObj_Row
{
    const TXml_Node *Node;
    int Row_No;       // 1-based place in its list, for messages
    int Type;         // index in BACnet_Obj_Types, -1 for none
    bool Write;
    uint16_t Instance;
};
}

static void Read_Objects(TBACnet_Obj_Table &T, uint32_t Base, int Type_Count,
                         std::array<uint32_t, BACnet_Obj_Type_Count> &Counters)
{
    const uint32_t pool_addr = Base + (Desc_Chars_32 ? 0x3FF0 : 0x7FF0);
    const int cut = Desc_Chars_32 ? 32 : 16;
    const int emitted = BACnet_Obj_Emitted();
    const bool read_list = BACnet_Obj_Lists != olWrite_Only;
    const bool write_list = BACnet_Obj_Lists != olRead_Only;

    const QString &path = Build_Files.File_BACnet_1;
    const std::optional<TXml_Node> root = Load_Project_Xml(path);
    if (!root)
        return;
    const QString file = Build_File_Name(path);
    const TXml_Node *rl = root->Child(QStringLiteral("BACnet_in_Read"));
    const TXml_Node *wl = root->Child(QStringLiteral("BACnet_in_Write"));
    if (!rl || !wl)
        throw Build_Error(file, 0, QStringLiteral("the element \"%1\" is missing")
                                       .arg(rl ? QStringLiteral("BACnet_in_Write") : QStringLiteral("BACnet_in_Read")));

    // Classify every row once; the records then follow type by type, the
    // read rows before the write rows, each in file order. Instances follow
    // the rows' places: read rows 1..R, write rows R+1 onwards.
    std::vector<TObj_Row> rows;
    auto classify = [&](const TXml_Node &list, bool write, int first_instance, const QString &list_name) {
        int i = 0;
        for (const TXml_Node &n : list.Children) {
            const TRow_Reader r(n, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), i + 1);
            const QString dt = UpperCase(r.Must_Text(QStringLiteral("Data_Type")));
            int t = -1;
            for (int k = 0; k < Type_Count; ++k)
                if (dt == QLatin1String(BACnet_Obj_Types[size_t(k)])) {
                    t = k;
                    break;
                }
            rows.push_back({&n, i + 1, t, write, uint16_t(first_instance + i + 1)});
            ++i;
        }
    };
    const int R = read_list ? int(rl->Children.size()) : 0;
    if (read_list)
        classify(*rl, false, 0, QStringLiteral("BACnet_in_Read"));
    if (write_list)
        classify(*wl, true, R, QStringLiteral("BACnet_in_Write"));

    for (int t = 0; t < Type_Count; ++t) {
        for (const TObj_Row &row : rows) {
            if (row.Type != t)
                continue;
            const QString list_name = row.Write ? QStringLiteral("BACnet_in_Write") : QStringLiteral("BACnet_in_Read");
            const TRow_Reader r(*row.Node, file + QStringLiteral(" (") + list_name + QLatin1Char(')'), row.Row_No);
            if (T.Count >= emitted)
                throw Build_Error(r.File(), row.Row_No,
                                  QStringLiteral("more BACnet objects than the object area holds (limit %1 objects)").arg(emitted));
            TBACnet_Obj_Rec &rec = T.Recs[size_t(T.Count)];
            rec.Eng_Unit = r.Must_Int_As<uint16_t>(QStringLiteral("Eng_Unit"));
            rec.Position = uint32_t(r.Must_Int(QStringLiteral("Position")));
            rec.Bit = r.Int_As<uint8_t>(QStringLiteral("Bit"), 0);
            (void)r.Must_Text(QStringLiteral("Bit"));
            rec.Length = r.Must_Int_As<uint8_t>(QStringLiteral("Length"));
            rec.Flags = row.Write ? 1 : 0;
            rec.Instance = row.Instance;
            const QString m = r.Must_Text(QStringLiteral("Mnemonic")).left(cut);
            if (m.isEmpty()) {
                rec.Mnemonic_Addr = pool_addr;
            } else {
                if (T.Pool_Len + m.size() + 1 > BACnet_Pool_Size)
                    throw Build_Error(r.File(), row.Row_No,
                                      QStringLiteral("the mnemonic pool is full (limit %1 bytes)").arg(BACnet_Pool_Size));
                rec.Mnemonic_Addr = pool_addr + uint32_t(T.Pool_Len);
                for (QChar c : m)
                    T.Pool[size_t(T.Pool_Len++)] = uint8_t(c.unicode());
                T.Pool[size_t(T.Pool_Len++)] = 0;
            }
            if (Swap_Allowed(Build_Converter_Type)) {
                const QString *s = r.Find(QStringLiteral("Swap"));
                if (s && *s == QStringLiteral("Y"))
                    rec.Flags |= 2;
            }
            ++Counters[size_t(t)];
            ++T.Count;
        }
    }
}

void Read_BACnet_Objects()
{
    Obj_Area_Base = Obj_Area_Base_Of(Build_Converter_Type);
    Read_Objects(BACnet_Objects, Obj_Area_Base, BACnet_Obj_Type_Count, Gen_Par.Obj_Count);
}

void Read_BACnet_Objects_2(uint32_t Base, std::array<uint32_t, BACnet_Obj_Type_Count> &Counters)
{
    Read_Objects(BACnet_Objects_2, Base, BACnet_Obj_Type_Count - 1, Counters);
}

void Write_BACnet_Obj_Rec(TBinWriter &W, const TBACnet_Obj_Rec &R)
{
    W.U32(R.Position);
    W.U16(R.Eng_Unit);
    W.U8(R.Length);
    W.U8(R.Flags);
    W.U32(R.Mnemonic_Addr);
    W.U16(R.Instance);
    W.U8(R.Bit);
    W.U8(0);
}

int32_t Write_BACnet_Object_Area(const TBACnet_Obj_Table &T, int32_t Pos, TBankBuffer &Buf)
{
    TBinWriter w(Buf, Pos, QStringLiteral("BACnet object area"));
    w.Reserve(BACnet_Obj_Area_Size);
    const int n = BACnet_Obj_Emitted();
    for (int i = 0; i < n; ++i)
        Write_BACnet_Obj_Rec(w, T.Recs[size_t(i)]);
    w.Bytes(T.Pool.data(), BACnet_Pool_Size);
    w.Zeros(Pos + BACnet_Obj_Area_Size - w.Pos());
    return w.Pos();
}

int32_t Write_BACnet_Objects(int32_t Pos)
{
    return Write_BACnet_Object_Area(BACnet_Objects, Pos, Bank_Buf);
}

int32_t Write_BACnet_Objects_2(int32_t Pos, TBankBuffer &Buf)
{
    return Write_BACnet_Object_Area(BACnet_Objects_2, Pos, Buf);
}
