#include "exports/ede_export.h"

#include "core/export_fields.h"
#include "core/language.h"
#include "core/template_files.h"
#include "image_builder/build_error.h"
#include "exports/export_file_p.h"
#include "exports/mbus_objects_p.h"
#include "exports/template_list_p.h"
#include "image_builder/mbus_nodes.h"
#include "image_builder/project_xml.h"
#include "image_builder/template_sl.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace ede {

struct TBACnet_EDE_Obj
{
    QString Keyname, DevObjInstance, ObjectName, ObjectType, ObjectInstance, Description, UnitCode;
};

QString EDE_Line(const TBACnet_EDE_Obj &O)
{
    const QChar S = QLatin1Char(';');
    return O.Keyname + S + O.DevObjInstance + S + O.ObjectName + S + O.ObjectType + S + O.ObjectInstance + S +
           O.Description + S + O.UnitCode + S;
}

// The device instance, the name limit and the device number of one export.
struct TEDE_Options
{
    QString Dev_Instance;
    int Dev_Number = 1;
    bool Names_32 = false;
    int Limit() const { return Names_32 ? 32 : 16; }
};

int Number_Or(const QString &Text, int Default)
{
    int32_t V;
    return Build_Str_To_Int(Text, V) ? V : Default;
}

// The serial device instance is taken for the "BACnet_Type" values that
// Serial_Types accepts: MS/TP on the M-Bus path is 1 or 2, elsewhere 1 only.
TEDE_Options Read_Options(const TProject_Files &Files, bool Serial_Too_On_2)
{
    TEDE_Options O;
    TParGen_Reader ParGen;
    if (!ParGen.Load(Files.File_ParGen))
        return O;
    const int32_t Type = ParGen.Int(QStringLiteral("BACnet_Type"), 0);
    const bool Serial = Type == 1 || (Serial_Too_On_2 && Type == 2);
    O.Dev_Instance = ParGen.Text(Serial ? QStringLiteral("BACnet_Ser_DEV_IDE") : QStringLiteral("BACnet_DEV_IDE"),
                                 QString());
    O.Dev_Number = Number_Or(O.Dev_Instance, 1);
    O.Names_32 = ParGen.Is_One(QStringLiteral("BACnet_Desc_Chars_Limit"));
    return O;
}

// ---- M-Bus path -------------------------------------------------------------

struct TEDE_Node
{
    TMBus_Nodo Node;
    int MBus_Type = 1;
    uint32_t wMBus_Add = 0;
};

std::vector<TEDE_Node> Read_EDE_MBus_Nodes(const QString &File)
{
    std::vector<TEDE_Node> Out;
    const std::optional<TXml_Node> Root = Load_Project_Xml(File);
    if (!Root)
        return Out;
    // The first generation's reading, as the objects map takes it (every
    // node read as wired), plus the two attributes that tell wireless meters.
    std::vector<TMBus_Nodo> Nodes, Unused;
    Read_MBus_Root(*Root, TMBus_Gen::First, true, Nodes, Unused);
    namespace MN = Schema::MBus_Node;
    for (TMBus_Nodo &N : Nodes) {
        TEDE_Node E;
        const TRow_Reader R(Root->Children[size_t(N.Row - 1)], File, N.Row);
        E.MBus_Type = R.Int(MN::MBus_Type);
        E.wMBus_Add = uint32_t(uint64_t(R.Int64(MN::wMBus_Add)));
        E.Node = std::move(N);
        Out.push_back(std::move(E));
    }
    return Out;
}

QString EDE_Node_Prefix(const TEDE_Node &N)
{
    if (N.MBus_Type != 1)
        return QStringLiteral("W-") + QStringLiteral("%1").arg(N.wMBus_Add, 8, 16, QLatin1Char('0')).toUpper();
    return (N.Node.ID_Type == 0 ? QStringLiteral("P-") : QStringLiteral("S-")) + QString::number(N.Node.ID);
}

enum TMBus_Counter { Analog_Input, Positive_Integer, Character_String, Date_Time, Command };

struct TEDE_Kind
{
    const char *Type;
    TMBus_Counter Counter;
};

constexpr TEDE_Kind AI{"0", Analog_Input}, PIV{"48", Positive_Integer}, DTV{"44", Date_Time},
    CSV{"40", Character_String};

// The VIF extensions of type 19 reach further here than in the objects map.
std::optional<TMBus_Kind> EDE_VIFE_Kind(int VIFE)
{
    if (VIFE == 0 || VIFE >= 147)
        return std::nullopt;
    if (VIFE == 50)
        return TMBus_Kind::Date_Time;
    if (VIFE == 38 || VIFE == 39 || (VIFE >= 51 && VIFE <= 69) || VIFE == 131 || VIFE >= 137)
        return TMBus_Kind::Analog_Input;
    return TMBus_Kind::Positive_Integer;
}

std::optional<TEDE_Kind> EDE_Variable_Kind(const TMBus_Nodo &Node, const TMBus_Variabile &V)
{
    const std::optional<TMBus_Kind> K = MBus_Variable_Kind(Node, V, EDE_VIFE_Kind);
    if (!K)
        return std::nullopt;
    switch (*K) {
    case TMBus_Kind::Analog_Input: return AI;
    case TMBus_Kind::Positive_Integer: return PIV;
    case TMBus_Kind::Date_Time: return DTV;
    case TMBus_Kind::Character_String: return CSV;
    }
    return std::nullopt;
}

std::vector<TBACnet_EDE_Obj> Make_EDE_MBus_Objects(const TEDE_Options &O, const std::vector<TEDE_Node> &Nodes)
{
    std::array<int, 5> Counter{};
    std::vector<TBACnet_EDE_Obj> Out;
    const QString Unit_None = QStringLiteral("95");
    for (const int Pass_Type : {1, 0}) // wired meters first, then wireless
        for (const TEDE_Node &E : Nodes) {
            if (E.MBus_Type != Pass_Type)
                continue;
            const QString Prefix = EDE_Node_Prefix(E);
            auto Add = [&](const QString &Name, const TEDE_Kind &K, const QString &Unit) {
                const QString Name_Cut = Name.left(O.Limit());
                const QString Inst = QString::number(Counter[K.Counter]++);
                Out.push_back({O.Dev_Instance + QLatin1Char('_') + Prefix + QLatin1Char('_') + Name_Cut +
                                   QLatin1Char('_') + Inst,
                               O.Dev_Instance, Name_Cut, QLatin1String(K.Type), Inst, Name_Cut, Unit});
            };
            const TMBus_Nodo &N = E.Node;
            if (N.Node_State != 0)
                Add(QStringLiteral("NS_") + N.Desc, (N.Node_State & 0x80) ? AI : PIV, Unit_None);
            if (N.Ident_Num == 1)
                Add(QStringLiteral("IN_") + N.Desc, PIV, Unit_None);
            for (const TMBus_Variabile &V : N.Vars)
                if (const std::optional<TEDE_Kind> K = EDE_Variable_Kind(N, V))
                    Add(V.Desc, *K, QString::number(V.BACnet_EngUnit));
        }
    // The converter's four commands follow every network; their names are
    // never cut.
    const QString N = QString::number(O.Dev_Number);
    const QStringList Names =
        O.Names_32 ? QStringList{QStringLiteral("Device") + N + QStringLiteral("_AppReset_SUBCODE"),
                                 QStringLiteral("Device") + N + QStringLiteral("_Address"),
                                 QStringLiteral("Device") + N + QStringLiteral("_Execute_Command"),
                                 QStringLiteral("Device") + N + QStringLiteral("_Reset_Converter")}
                   : QStringList{QStringLiteral("Dev") + N + QStringLiteral("_ApReS"),
                                 QStringLiteral("Dev") + N + QStringLiteral("_Addr"),
                                 QStringLiteral("Dev") + N + QStringLiteral("_ExCom"),
                                 QStringLiteral("Dev") + N + QStringLiteral("_ResCo")};
    for (const QString &Name : Names) {
        const QString Inst = QString::number(Counter[Command]++);
        Out.push_back({O.Dev_Instance + QLatin1Char('_') + Name + QLatin1Char('_') + Inst, O.Dev_Instance, Name,
                       QStringLiteral("14"), Inst, Name, Unit_None});
    }
    return Out;
}

// ---- Template path ----------------------------------------------------------

// The instance counters of the template-based image: only its object types
// are counted, every other type stays at instance 0.
class TSL_Counters
{
public:
    int Next(int Type)
    {
        if (std::find(SL_Obj_Types.begin(), SL_Obj_Types.end(), Type) == SL_Obj_Types.end())
            return 0;
        return m_count[Type]++;
    }

private:
    std::map<int, int> m_count;
};

std::vector<TBACnet_EDE_Obj> Make_EDE_Template_Objects(const TEDE_Project &P)
{
    std::vector<TBACnet_EDE_Obj> Out;
    QString Dev;
    TParGen_Reader ParGen;
    if (ParGen.Load(P.Files.File_ParGen))
        Dev = ParGen.Text(QStringLiteral("BACnet_DEV_IDE"), QString());
    TSL_Counters Counters;
    const QString Reset = QString::number(Counters.Next(5));
    Out.push_back({Dev + QStringLiteral("_MVK_Reset_Converter_") + Reset, Dev,
                   QStringLiteral("Device_") + QString::number(Number_Or(Dev, 1)) +
                       QStringLiteral("_MVK_Reset_Converter"),
                   QStringLiteral("5"), Reset, QStringLiteral("MVK_Reset_Converter"), QStringLiteral("95")});

    for (const TTemplate_Device &D : Read_Template_Devices(P.Files.File_MBus_Custom_SL, P.Template_Dir)) {
        namespace T = Schema::Template;
        const QString Prefix = (D.ID_Type == QLatin1String("1") ? QStringLiteral("S-") : QStringLiteral("P-")) + D.ID_MBus;
        const bool NS_On = Number_Or(D.Node_State, 0) == 1;
        const bool IN_On = Number_Or(D.Identification_Number, 0) == 1;
        auto Pad_To = [](const QString &S, int Width) {
            return S.size() >= 1 && S.size() < Width ? QString(Width - S.size(), QLatin1Char('0')) + S : S;
        };
        const QString MSB = Pad_To(D.MSB, 2), SST = Pad_To(D.SST, 2), Third = Pad_To(D.Third_Field, 3);
        bool First_Header = true;
        for (const TXml_Node &Var : D.Variables()) {
            if (Element_Text(Var, T::FrameNumber) == QLatin1String("0")) {
                const bool Listed = First_Header ? NS_On : IN_On;
                First_Header = false;
                if (!Listed)
                    continue;
            }
            const int Type = Number_Or(Element_Text(Var, T::ObjectType), 0);
            const QString Inst = QString::number(Counters.Next(Type));
            const QString Name = Object_Name_Of(Var, MSB, SST, Third);
            Out.push_back({Dev + QLatin1Char('_') + Prefix + QLatin1Char('_') + Name + QLatin1Char('_') + Inst, Dev,
                           Name, QString::number(Type), Inst, Element_Text(Var, T::Description),
                           Element_Text(Var, T::Units)});
        }
    }
    return Out;
}

// ---- Access-table path ------------------------------------------------------

struct TEDE_Type_Name
{
    const char *Name;
    int Code;
};

constexpr TEDE_Type_Name EDE_Type_Names[] = {
    {"ANALOG INPUT", 0},           {"ANALOG OUT", 1},         {"ANALOG VALUE", 2},
    {"BINARY INPUT", 3},           {"BINARY OUT", 4},         {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},     {"MULTI STATE OUTPUT", 14}, {"MULTI STATE VALUE", 19},
    {"LIFE SAFETY POINT", 21},     {"LIFE SAFETY ZONE", 22},  {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},           {"CHARACTERSTRING VALUE", 40}, {"DATETIME VALUE", 44},
    {"INTEGER VALUE", 45},         {"LARGE ANALOG VALUE", 46}, {"OCTET STRING", 47},
    {"POSITIVE INTEGER VALUE", 48}};

int EDE_Object_Type_Code(const QString &Name)
{
    const QString Key = UpperCase(Name.trimmed());
    for (const TEDE_Type_Name &T : EDE_Type_Names)
        if (Key == QLatin1String(T.Name))
            return T.Code;
    return 0;
}

std::vector<TBACnet_EDE_Obj> Make_EDE_Access_Objects(const TEDE_Project &P)
{
    std::vector<TBACnet_EDE_Obj> Out;
    const TEDE_Options O = Read_Options(P.Files, false);
    // The models whose projects hold no BACnet object table.
    if (P.Type == 20 || P.Type == 1002 || P.Type == 1003 || P.Files.File_BACnet_1.isEmpty())
        return Out;
    const std::optional<TXml_Node> Root = Load_Project_Xml(P.Files.File_BACnet_1);
    if (!Root)
        return Out;
    std::map<int, int> Counter; // one per object type, all from 0
    namespace Obj = Schema::BACnet_Objects;
    const TFile_Schema &Schema_Of = *File_Schema(TProjectFileRole::BACnet_1);
    for (const TSchema_Rows &List : {Schema_Of.Lists[0], Schema_Of.Lists[1]}) {
        const TXml_Node *L = Root->Child(QLatin1String(List.List));
        if (!L)
            continue;
        int Row_No = 0;
        for (const TXml_Node &Row : L->Children) {
            const TRow_Reader R(Row, P.Files.File_BACnet_1, ++Row_No);
            const int Type = EDE_Object_Type_Code(R.Text(Obj::Data_Type));
            const QString Inst = QString::number(Counter[Type]++);
            const QString Mnemonic = R.Text(Obj::Mnemonic);
            // The form refuses what would break the file's fields; a
            // hand-edited file is held to the same.
            if (Breaks_Export_Field(Mnemonic) || Outside_Windows_1252(Mnemonic))
                throw Build_Error(P.Files.File_BACnet_1, Row_No,
                                  Lang(Breaks_Export_Field(Mnemonic) ? Text_Export_Field_Separator
                                                                     : Text_Export_Field_Not_Ansi) +
                                      QStringLiteral(": \"%1\"").arg(Mnemonic));
            const QString Name = Mnemonic.left(O.Limit());
            Out.push_back({O.Dev_Instance + QLatin1Char('_') + Mnemonic + QLatin1Char('_') + Inst, O.Dev_Instance,
                           Name, QString::number(Type), Inst, Name, R.Text(Obj::Eng_Unit)});
        }
    }
    return Out;
}

} // namespace ede

QString EDE_Model_Code(int Type)
{
    switch (Type) {
    case 0: return QStringLiteral("QR52313");
    case 1: return QStringLiteral("QR52302");
    case 2: return QStringLiteral("QR52314");
    case 3: return QStringLiteral("QR52315");
    case 4: return QStringLiteral("QR52316");
    case 6: return QStringLiteral("QR52317");
    case 7: return QStringLiteral("QR52318");
    case 8: return QStringLiteral("QR52319");
    case 9: return QStringLiteral("QR52320");
    case 10: return QStringLiteral("QR52321");
    case 11: return QStringLiteral("QR52322");
    case 12: return QStringLiteral("QR52323");
    case 13: return QStringLiteral("QR52324");
    case 14: return QStringLiteral("QR52325");
    case 15: return QStringLiteral("QR52326");
    case 16: return QStringLiteral("QR52332");
    case 17: return QStringLiteral("QR52327");
    case 18: return QStringLiteral("QR52312");
    case 19: return QStringLiteral("QR52307");
    case 20: return QStringLiteral("ZQR001");
    case 21: return QStringLiteral("QR52304");
    default: return QString();
    }
}

QString EDE_Time_Stamp(TDateTime Stamp)
{
    int Y, Mo, D, H, Mi, S, Ms;
    DecodeDateTime(Stamp, Y, Mo, D, H, Mi, S, Ms);
    auto Two = [](int V) { return QStringLiteral("%1").arg(V, 2, 10, QLatin1Char('0')); };
    return Two(H) + QLatin1Char(':') + Two(Mi) + QLatin1Char(':') + Two(S) + QLatin1Char(' ') + Two(D) +
           QLatin1Char('/') + Two(Mo) + QLatin1Char('/') + QStringLiteral("%1").arg(Y, 4, 10, QLatin1Char('0'));
}

QStringList BACnet_EDE_Lines(const TEDE_Project &P)
{
    std::vector<ede::TBACnet_EDE_Obj> Objects;
    switch (P.Type) {
    case 1: case 21:
        Objects = ede::Make_EDE_MBus_Objects(ede::Read_Options(P.Files, true), ede::Read_EDE_MBus_Nodes(P.Files.File_MBus));
        break;
    case 1001:
        Objects = ede::Make_EDE_Template_Objects(P);
        break;
    default:
        Objects = ede::Make_EDE_Access_Objects(P);
        break;
    }
    // The device and the file take Windows-1252 only: a name outside it
    // would be written as "?".
    if (Outside_Windows_1252(P.Name))
        throw Exception(Lang(Text_Export_Field_Not_Ansi) + QStringLiteral(": the project name \"%1\"").arg(P.Name));
    QStringList Lines = {
        // A ";" in the project name would split the header's first line.
        QStringLiteral("PROJECT_NAME; MorvikCorp-") + EDE_Model_Code(P.Type) + QLatin1Char('-') +
            QString(P.Name).replace(QLatin1Char(';'), QLatin1Char('_')) +
            QStringLiteral(";;;;;;"),
        QStringLiteral("VERSION_OF_REFERENCEFILE;1.0;;;;;;"),
        QStringLiteral("TIMESTAMP_OF_LAST_CHANGE;") + EDE_Time_Stamp(P.Stamp) + QStringLiteral(";;;;;;"),
        QStringLiteral("AUTHOR_OF_LAST_CHANGE;MorvikCorp;;;;;;"),
        QStringLiteral("VERSION_OF_LAYOUT;2;;;;;;"),
        QStringLiteral("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;"),
        QStringLiteral("# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;")};
    for (const ede::TBACnet_EDE_Obj &O : Objects)
        Lines << ede::EDE_Line(O);
    return Lines;
}

void Create_BACnet_EDE_File(const QString &Path, const TEDE_Project &P)
{
    Write_Export_Lines(Path, BACnet_EDE_Lines(P));
}
