#include "exports/objects_map.h"

#include "exports/mbus_objects_p.h"
#include "image_builder/bacnet_objects.h"
#include "image_builder/mbus_nodes.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "core/eng_units.h"

#include <array>
#include <vector>

namespace {

// One line of the M-Bus map.
struct TBACnet_Obj_302
{
    QString ID_Node;
    QString Name_Var_BACnet;
    QString Instance;
    QString Type_Var;
    QString Unit_Var;
    QString Read_Write;
};

// One line of an access-table map.
struct TBACnet_Obj_315
{
    QString Name_Var_BACnet;
    QString Instance;
    QString Type_Var;
    QString Unit_Var;
    QString Read_Write;
};

const QString Header_MBus =
    QStringLiteral("M-Bus ID Node; Var Description; Istance; BACnet Data Type; BACnet Eng. Unit;; Read/Write;");
const QString Header_Access = QStringLiteral("Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write");
const QString CRLF = QStringLiteral("\r\n");

// The object types with instance numbers of their own in an access-table map:
// the first 18 of the file's names (octet and bit strings get none).
constexpr int Numbered_Access_Types = 18;

QString Unit_Text(int Code)
{
    const QString Name = Desc_Unit(Code);
    if (Name == QLatin1String("unknown"))
        return Name + QStringLiteral(" (") + QString::number(Code) + QLatin1Char(')');
    return Name;
}

enum class TMap_Branch { None, MBus, Slave, Access };

TMap_Branch Branch_Of(int Type)
{
    switch (Type) {
    case 1: case 20: case 21:
        return TMap_Branch::MBus;
    case 2: case 4:
        return TMap_Branch::Slave;
    case 0: case 3: case 6: case 7: case 8: case 9: case 12: case 16: case 2016: case 17: case 18: case 19:
        return TMap_Branch::Access;
    default:
        return TMap_Branch::None;
    }
}

// ---- M-Bus map --------------------------------------------------------------

std::vector<TMBus_Nodo> Read_Map_MBus_Nodes(const TProject_Files &Files)
{
    // The image builder's reader of the first generation reads exactly what the
    // map needs: the enabled nodes with at least one enabled variable, every
    // node as wired (addressed by "ID_Primary" or "ID_Secondary"), the node
    // state as 1 or 129, and each variable's type, size, VIFE, unit and
    // BACnet data type with their defaults.
    std::vector<TMBus_Nodo> Nodes, Wireless;
    if (const std::optional<TXml_Node> Root = Load_Project_Xml(Files.File_MBus))
        Read_MBus_Root(*Root, TMBus_Gen::First, true, Nodes, Wireless);
    return Nodes;
}

enum TMBus_Obj { Positive_Integer, Analog_Input, Date_Time, Character_String, Multi_State };

const char *const MBus_Obj_Names[] = {"Positive Integer Value Object", "Analog Input Object",
                                      "DateTime Value Object", "CharacterString Value Object",
                                      "Multi State Value Object"};

// The objects map knows the VIF extensions up to 125.
std::optional<TMBus_Kind> Map_VIFE_Kind(int VIFE)
{
    if (VIFE == 0 || VIFE >= 126)
        return std::nullopt;
    if (VIFE == 50)
        return TMBus_Kind::Date_Time;
    if (VIFE == 38 || VIFE == 39 || (VIFE >= 51 && VIFE <= 69))
        return TMBus_Kind::Analog_Input;
    return TMBus_Kind::Positive_Integer;
}

std::optional<TMBus_Obj> Variable_Object(const TMBus_Nodo &Node, const TMBus_Variabile &Var)
{
    const std::optional<TMBus_Kind> K = MBus_Variable_Kind(Node, Var, Map_VIFE_Kind);
    if (!K)
        return std::nullopt;
    switch (*K) {
    case TMBus_Kind::Analog_Input: return Analog_Input;
    case TMBus_Kind::Positive_Integer: return Positive_Integer;
    case TMBus_Kind::Date_Time: return Date_Time;
    case TMBus_Kind::Character_String: return Character_String;
    }
    return std::nullopt;
}

std::vector<TBACnet_Obj_302> Make_Map_MBus_Objects(const std::vector<TMBus_Nodo> &Nodes)
{
    std::array<int, 5> Counter{};
    std::vector<TBACnet_Obj_302> Lines;
    auto Add = [&](const QString &Node_Text, const QString &Name, TMBus_Obj Kind, const QString &Unit,
                   const char *Direction) {
        Lines.push_back({Node_Text, Name, QString::number(Counter[Kind]++), QLatin1String(MBus_Obj_Names[Kind]),
                         Unit, QLatin1String(Direction)});
    };
    const QString No_Units = QStringLiteral("no-units");
    for (const TMBus_Nodo &N : Nodes) {
        const QString Node_Text = (N.ID_Type == 0 ? QStringLiteral("Primary ID Node - ")
                                                  : QStringLiteral("Secondary ID Node - ")) +
                                  QString::number(N.ID);
        auto Node_Object = [&](uint8_t Flag, const char *Prefix) {
            const QString Name = (QLatin1String(Prefix) + N.Desc).left(16);
            if (Flag == 1)
                Add(Node_Text, Name, Positive_Integer, No_Units, "Read");
            else if (Flag == 129)
                Add(Node_Text, Name, Analog_Input, No_Units, "Read");
        };
        Node_Object(N.Node_State, "NS_");
        Node_Object(N.Ident_Num, "IN_");
        for (const TMBus_Variabile &V : N.Vars)
            if (const std::optional<TMBus_Obj> Kind = Variable_Object(N, V))
                Add(Node_Text, V.Desc.left(16), *Kind, Unit_Text(V.BACnet_EngUnit), "Read");
    }
    // The converter's own commands follow every network.
    for (const char *Name : {"AppReset_SUBCODE", "Address", "Execute_Command", "Reset_Converter"})
        Add(QString(), QLatin1String(Name), Multi_State, No_Units, "Write");
    return Lines;
}

QString Map_MBus_Text(const std::vector<TBACnet_Obj_302> &Lines)
{
    const QString Sep = QStringLiteral("; ");
    QString Out = Header_MBus + CRLF;
    for (const TBACnet_Obj_302 &L : Lines)
        Out += L.ID_Node + Sep + L.Name_Var_BACnet + Sep + L.Instance + Sep + L.Type_Var + Sep + L.Unit_Var + Sep +
               L.Read_Write + QLatin1Char(';') + CRLF;
    return Out;
}

// ---- Access-table maps ------------------------------------------------------

struct TAccess_Options
{
    bool Read_Table = true;
    bool Write_Table = true;
    int Name_Limit = 16;
};

TAccess_Options Access_Options(int Type, const TProject_Files &Files)
{
    TAccess_Options O;
    TParGen_Reader ParGen;
    const bool Has_ParGen = ParGen.Load(Files.File_ParGen);
    if (Type == 18) {
        // The DMX converter publishes one direction only.
        const int32_t Direction = Has_ParGen ? ParGen.Int(QStringLiteral("DMX_DMX"), 1) : 1;
        if (!Has_ParGen || Direction != 0)
            O.Read_Table = false;
        else
            O.Write_Table = false;
    }
    if (Has_ParGen && ParGen.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit")))
        O.Name_Limit = 32;
    return O;
}

std::vector<TBACnet_Obj_315> Read_Access_Lines(const QString &File, const TAccess_Options &O)
{
    std::vector<TBACnet_Obj_315> Lines;
    const std::optional<TXml_Node> Root = Load_Project_Xml(File);
    if (!Root)
        return Lines;
    std::array<int, Numbered_Access_Types> Counter{};
    namespace Obj = Schema::BACnet_Objects;
    const TFile_Schema &Schema_Of = *File_Schema(TProjectFileRole::BACnet_1);
    auto Table = [&](const TSchema_Rows &List, const char *Direction) {
        // A file without the list has no rows in it.
        const TXml_Node *L = Root->Child(QLatin1String(List.List));
        if (!L)
            return;
        for (const TXml_Node &Row : L->Children) {
            const TRow_Reader R(Row, File, 0);
            TBACnet_Obj_315 Line;
            Line.Type_Var = R.Text(Obj::Data_Type);
            // A unit that is not a number is an unknown code.
            int32_t Unit = -1;
            if (!Read_Int(R.Text(Obj::Eng_Unit), Obj::Eng_Unit.Reading, Unit))
                Unit = -1;
            Line.Unit_Var = Unit_Text(Unit);
            Line.Read_Write = QLatin1String(Direction);
            Line.Name_Var_BACnet = R.Text(Obj::Mnemonic).left(O.Name_Limit);
            const QString Upper = UpperCase(Line.Type_Var);
            for (int k = 0; k < Numbered_Access_Types; ++k)
                if (Upper == QLatin1String(BACnet_Obj_Types[size_t(k)])) {
                    Line.Instance = QString::number(Counter[size_t(k)]++);
                    break;
                }
            Lines.push_back(std::move(Line));
        }
    };
    if (O.Read_Table)
        Table(Schema_Of.Lists[0], "Read");
    if (O.Write_Table)
        Table(Schema_Of.Lists[1], "Write");
    return Lines;
}

QString Map_Access_Text(const std::vector<TBACnet_Obj_315> &Lines)
{
    const QString Sep = QStringLiteral("; ");
    QString Out = Header_Access + CRLF;
    for (const TBACnet_Obj_315 &L : Lines)
        Out += L.Name_Var_BACnet + Sep + L.Instance + Sep + L.Type_Var + Sep + L.Unit_Var + QLatin1Char(';') +
               L.Read_Write + QLatin1Char(';') + CRLF;
    return Out;
}

} // namespace

bool Has_BACnet_Objects_Map(int Type)
{
    return Branch_Of(Type) != TMap_Branch::None;
}

std::optional<QString> BACnet_Objects_Map_Text(int Type, const TProject_Files &Files)
{
    switch (Branch_Of(Type)) {
    case TMap_Branch::MBus:
        return Map_MBus_Text(Make_Map_MBus_Objects(Read_Map_MBus_Nodes(Files)));
    case TMap_Branch::Slave:
        return Map_Access_Text(Read_Access_Lines(Files.File_BACnet_1, TAccess_Options()));
    case TMap_Branch::Access:
        return Map_Access_Text(Read_Access_Lines(Files.File_BACnet_2, Access_Options(Type, Files)));
    case TMap_Branch::None:
        break;
    }
    return std::nullopt;
}

void Build_BACnet_Objects_Map(const QString &Path, int Type, const TProject_Files &Files)
{
    // The whole text is made before the file is touched, so a project file
    // that cannot be read leaves no partial map behind.
    if (const std::optional<QString> Text = BACnet_Objects_Map_Text(Type, Files))
        AtomicWriteFile(Path, EncodeText(*Text, TEncoding::ANSI));
}
