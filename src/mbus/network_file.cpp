#include "mbus/network_file.h"

#include "core/int_reading.h"
#include "core/project_schema.h"
#include "platform/os/xmldoc.h"
#include "mbus/schema_xml_p.h"
#include "platform/rtl/fileutils.h"

#include <QFileInfo>
#include <cstring>

namespace {

namespace MN = Schema::MBus_Node;
namespace MV = Schema::MBus_Var;

// A plain decimal text of at most nine digits (what every writer of the file
// writes) read without a detour through QString; anything else is left to
// the full reading.
bool Plain_Decimal(const char *T, int32_t &V)
{
    const bool Negative = *T == '-';
    const char *P = T + Negative;
    int32_t R = 0;
    int Digits = 0;
    for (; *P >= '0' && *P <= '9'; ++P, ++Digits) {
        if (Digits == 9)
            return false;
        R = R * 10 + (*P - '0');
    }
    if (*P || Digits == 0)
        return false;
    V = Negative ? -R : R;
    return true;
}

// Attribute reads of one element. Where() names it in messages
// ("M_Bus.xml, node 3, variable 2"); it is built only for a message.
struct TReader
{
    const pugi::xml_node N;
    const QString &File_Name;
    int Node_No;
    int Var_No = 0;

    QString Where() const
    {
        const QString Node = QStringLiteral("%1, node %2").arg(File_Name).arg(Node_No);
        return Var_No ? QStringLiteral("%1, variable %2").arg(Node).arg(Var_No) : Node;
    }

    // Where the next look-up starts: the fields are read in the order the
    // writers write them, so most names are found at the first try.
    mutable pugi::xml_attribute Cursor = N.first_attribute();

    // The attribute's text as the file holds it (UTF-8); null when missing.
    // Names are compared here, not through the library: a file of thousands
    // of variables means a hundred thousand look-ups.
    const char *Raw(const TSchema_Attr &A) const
    {
        // A null cursor's name is empty, which no field has.
        if (Same_Name(Cursor.name(), A.Name))
            return Found(Cursor);
        for (pugi::xml_attribute At = N.first_attribute(); At; At = At.next_attribute())
            if (Same_Name(At.name(), A.Name))
                return Found(At);
        return nullptr;
    }
    const char *Found(pugi::xml_attribute At) const
    {
        Cursor = At.next_attribute();
        return At.value();
    }

    static bool Same_Name(const char *A, const char *B)
    {
        while (*A && *A == *B) {
            ++A;
            ++B;
        }
        return *A == *B;
    }

    std::optional<QString> Text(const TSchema_Attr &A) const
    {
        const char *T = Raw(A);
        return T ? std::optional<QString>(QString::fromUtf8(T)) : std::nullopt;
    }

    QString Text_Or(const TSchema_Attr &Name, const QString &Default = QString()) const
    {
        const char *T = Raw(Name);
        return T ? QString::fromUtf8(T) : Default;
    }

    bool Is(const TSchema_Attr &Name, const char *Value) const
    {
        const char *T = Raw(Name);
        return T && std::strcmp(T, Value) == 0;
    }

    static bool Number(const char *T, int32_t &V)
    {
        return Plain_Decimal(T, V) || Read_Int(QString::fromUtf8(T), TInt_Reading::Val, V);
    }

    int32_t Int(const TSchema_Attr &Name, int32_t Default) const
    {
        const char *T = Raw(Name);
        int32_t V = Default;
        return T && Number(T, V) ? V : Default;
    }
    // An integer outside the field's range keeps its low bits.
    uint8_t Byte(const TSchema_Attr &Name, uint8_t Default) const { return uint8_t(Int(Name, Default)); }

    QString Must_Text(const TSchema_Attr &Name) const
    {
        const char *T = Raw(Name);
        if (!T)
            throw EConvertError(QStringLiteral("%1: the attribute \"%2\" is missing").arg(Where(), QLatin1String(Name.Name)));
        return QString::fromUtf8(T);
    }
    int32_t Must_Int(const TSchema_Attr &Name) const
    {
        const char *T = Raw(Name);
        if (!T)
            Must_Text(Name);
        int32_t V = 0;
        if (!Number(T, V))
            throw EConvertError(QStringLiteral("%1: '%2' is not a valid integer value (attribute \"%3\")")
                                    .arg(Where(), QString::fromUtf8(T), QLatin1String(Name.Name)));
        return V;
    }
};

void Read_Node_Fields(const TReader &A, int Type, TNodo &Node)
{
    Node.Enable = !A.Is(MN::Enable_Node, "0");
    Node.Node_ID_Type = A.Byte(MN::Node_ID_Type, 0);
    // An "ID" that holds a number stands for the address the node is polled by.
    int32_t Id = 0;
    const std::optional<QString> Id_Text = A.Text(MN::ID);
    if (Id_Text && Read_Int(*Id_Text, TInt_Reading::Val, Id)) {
        Node.Node_ID_Primary = Node.Node_ID_Type == 0 ? Id : 1;
        Node.Node_ID_Secondary = Node.Node_ID_Type == 0 ? 1 : Id;
    } else {
        Node.Node_ID_Primary = A.Int(MN::ID_Primary, 1);
        Node.Node_ID_Secondary = A.Int(MN::ID_Secondary, 1);
    }
    Node.Description = A.Must_Text(MN::Descrizione);
    Node.Send_SNK = A.Byte(MN::Send_SND_NKE, 0);
    Node.Reset_App = A.Byte(MN::Reset_App, 0);
    Node.Node_State = A.Int(MN::Node_State, 0);
    Node.Ident_Num = A.Int(MN::Ident_Num, 0);
    Node.BCDtoINT_IN = A.Byte(MN::BCDtoINT_IN, 0);
    Node.Swap_Ident = A.Int(MN::Swap_IN, 0);
    Node.Var_List_Type = A.Byte(MN::Var_List_Type, 0);
    Node.Cut_After = A.Byte(MN::Cut_After, 0);
    Node.NS_VarType = A.Int(MN::NS_VarType, 0);
    Node.IN_VarType = 0;
    if (Type == 21) {
        Node.MBus_Type = A.Byte(MN::MBus_Type, 1);
        Node.wMBus_ManID = A.Text_Or(MN::wMBus_ManID);
        Node.wMBus_Add = A.Text_Or(MN::wMBus_Add);
        Node.wMBus_Ver = A.Text_Or(MN::wMBus_Ver);
        Node.wMBus_DevType = A.Text_Or(MN::wMBus_DevType);
        Node.wMBus_En_Key = A.Byte(MN::wMBus_En_Key, 0);
        for (int k = 0; k < 16; ++k)
            Node.wMBus_Key[size_t(k)] = A.Text_Or(*MN::wMBus_Key[k]);
    } else {
        MBus_Clear_Wireless(Node);
    }
}

void Read_Variable(const TReader &A, TVariabile &V)
{
    V.Enable = A.Is(MV::Enable, "1");
    V.Description = A.Must_Text(MV::Desc);
    V.Type_Of_Data = A.Must_Int(MV::Type);
    V.Function_Field = A.Must_Int(MV::Fun_Field);
    V.Dimension = A.Must_Int(MV::Dim);
    V.Unita = A.Int(MV::Unit, 0);
    int64_t Storage = 0;
    int32_t Short = 0;
    const char *St = A.Raw(MV::StoNumber);
    if (St && Plain_Decimal(St, Short))
        Storage = Short;
    else if (!St || !Read_Int64(QString::fromUtf8(St), TInt_Reading::Val, Storage))
        Storage = -1;
    V.Storage_Number = Storage >= 0 && Storage <= 0xFFFFFFFFLL ? uint32_t(Storage) : 0;
    V.Tariff = A.Int(MV::Tariff, 0);
    V.VIFE = A.Byte(MV::VIFE, 0);
    V.BCDtoINT = A.Is(MV::BCDtoINT, "1");
    V.VIF_ASCII = A.Text_Or(MV::VIF_ASCII);
    V.Length = A.Int(MV::Length, 0);
    V.Position = A.Byte(MV::Position, 1);
    V.BACnet_EngUnit = uint16_t(A.Int(MV::BACnet_EngUnits, Found_BACnet_EngUnits(V.Type_Of_Data, V.VIFE)));
    V.BACnet_DataType = A.Byte(MV::BACnet_DataType, 0);
    V.Post_Operation = A.Byte(MV::Post_Operation, 0);
    int32_t Register = 0;
    if (const char *T = A.Raw(MV::ModReg); T && TReader::Number(T, Register))
        V.ModReg = Register;
}

QString Flag(bool B) { return B ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

void Read_MBus_Network(const IXMLNode &Root, int Type, std::vector<TNodo> &Nodes, const QString &File_Name)
{
    // Element names are not checked; comments and text between them are no nodes.
    const auto Elements = [](pugi::xml_node Parent) {
        size_t Count = 0;
        for (pugi::xml_node C = Parent.first_child(); C; C = C.next_sibling())
            Count += C.type() == pugi::node_element;
        return Count;
    };
    const pugi::xml_node R = Root.Raw();
    Nodes.reserve(Nodes.size() + Elements(R));
    int Node_No = 0;
    for (pugi::xml_node N = R.first_child(); N; N = N.next_sibling()) {
        if (N.type() != pugi::node_element)
            continue;
        ++Node_No;
        TNodo Node;
        Read_Node_Fields(TReader{N, File_Name, Node_No}, Type, Node);
        // The node stays when one of its variables cannot be read.
        Nodes.push_back(std::move(Node));
        TNodo &Kept = Nodes.back();
        Kept.Var_List.reserve(Elements(N));
        int Var_No = 0;
        for (pugi::xml_node VN = N.first_child(); VN; VN = VN.next_sibling()) {
            if (VN.type() != pugi::node_element)
                continue;
            ++Var_No;
            TVariabile V;
            Read_Variable(TReader{VN, File_Name, Node_No, Var_No}, V);
            Kept.Var_List.push_back(std::move(V));
        }
    }
}

TMBus_Load Load_MBus_Network(const QString &Path, int Type, std::vector<TNodo> &Nodes)
{
    Nodes.clear();
    TMBus_Load Result;
    if (Path.isEmpty() || !FileExists(Path))
        return Result;
    Result.Exists = true;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
        const IXMLNode Root = Doc.DocumentElement();
        if (Root)
            Read_MBus_Network(Root, Type, Nodes, QFileInfo(Path).fileName());
    } catch (const Exception &E) {
        Result.Error = E.Message;
    }
    return Result;
}

void Write_MBus_Network(TXMLDocument &Doc, const std::vector<TNodo> &Nodes, int Type)
{
    Doc.Clear();
    const TFile_Schema &File = *File_Schema(TProjectFileRole::MBus);
    const TSchema_Rows &Node_Rows = File.Only_Rows();
    IXMLNode Root = Doc.AddChild(QLatin1String(File.Root));
    Doc.ChildNodes().Add(Doc.CreateNode(MBus_Version_Comment(Type), ntComment));
    auto Num = [](int64_t V) { return QString::number(V); };
    for (const TNodo &N : Nodes) {
        IXMLNode E = Root.AddChild(QLatin1String(Node_Rows.Row));
        Put(E, MN::Enable_Node, Flag(N.Enable));
        Put(E, MN::ID_Primary, Num(N.Node_ID_Primary));
        Put(E, MN::ID_Secondary, Num(N.Node_ID_Secondary));
        Put(E, MN::Descrizione, N.Description);
        // The one-byte switches hold 0 or 1 once edited; a value a scan wrote
        // into them (a register number) is kept as it is.
        Put(E, MN::Send_SND_NKE, Num(N.Send_SNK));
        Put(E, MN::Reset_App, Num(N.Reset_App));
        Put(E, MN::Node_State, Num(N.Node_State));
        Put(E, MN::Ident_Num, Num(N.Ident_Num));
        Put(E, MN::BCDtoINT_IN, Num(N.BCDtoINT_IN));
        Put(E, MN::Swap_IN, Num(N.Swap_Ident));
        Put(E, MN::Node_ID_Type, Num(N.Node_ID_Type));
        Put(E, MN::Var_List_Type, Num(N.Var_List_Type));
        Put(E, MN::Cut_After, Num(N.Cut_After));
        Put(E, MN::NS_VarType, Num(N.NS_VarType));
        Put(E, MN::IN_VarType, QStringLiteral("0"));
        if (Type == 21) {
            Put(E, MN::MBus_Type, Num(N.MBus_Type));
            Put(E, MN::wMBus_ManID, N.wMBus_ManID);
            Put(E, MN::wMBus_Add, N.wMBus_Add);
            Put(E, MN::wMBus_Ver, N.wMBus_Ver);
            Put(E, MN::wMBus_DevType, N.wMBus_DevType);
            Put(E, MN::wMBus_En_Key, Num(N.wMBus_En_Key));
            for (int k = 0; k < 16; ++k)
                Put(E, *MN::wMBus_Key[k], N.wMBus_Key[size_t(k)]);
        }
        for (const TVariabile &V : N.Var_List) {
            IXMLNode X = E.AddChild(QLatin1String(Node_Rows.Children.front().Row));
            Put(X, MV::Enable, Flag(V.Enable));
            Put(X, MV::Desc, V.Description);
            Put(X, MV::Type, Num(V.Type_Of_Data));
            Put(X, MV::Fun_Field, Num(V.Function_Field));
            Put(X, MV::Dim, Num(V.Dimension));
            Put(X, MV::Unit, Num(V.Unita));
            Put(X, MV::StoNumber, Num(V.Storage_Number));
            Put(X, MV::Tariff, Num(V.Tariff));
            Put(X, MV::VIFE, Num(V.VIFE));
            Put(X, MV::BCDtoINT, Flag(V.BCDtoINT));
            Put(X, MV::VIF_ASCII, V.VIF_ASCII);
            Put(X, MV::Length, Num(V.Length));
            Put(X, MV::Position, Num(V.Position));
            Put(X, MV::BACnet_EngUnits, Num(V.BACnet_EngUnit));
            Put(X, MV::BACnet_DataType, Num(V.BACnet_DataType));
            Put(X, MV::Post_Operation, Num(V.Post_Operation));
            if (V.ModReg)
                Put(X, MV::ModReg, Num(*V.ModReg));
        }
    }
}

void Save_MBus_Network(const QString &Path, const std::vector<TNodo> &Nodes, int Type)
{
    TXMLDocument Doc;
    Write_MBus_Network(Doc, Nodes, Type);
    // The wireless converter's file holds the meters' keys.
    Doc.SaveToFile(Path, Type == 21 ? waOwnerOnly : waKeep);
}
