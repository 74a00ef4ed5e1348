#include "mbus/network_file.h"

#include "mbus/table_int.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/fileutils.h"

#include <QFileInfo>

namespace {

// Attribute reads of one element; Where names it in messages
// ("M_Bus.xml, node 3, variable 2").
struct TReader
{
    const IXMLNode &N;
    const QString &Where;

    std::optional<QString> Text(const char *Name) const { return N.Attribute(QLatin1String(Name)); }

    QString Text_Or(const char *Name, const QString &Default = QString()) const
    {
        return Text(Name).value_or(Default);
    }

    int32_t Int(const char *Name, int32_t Default) const
    {
        const std::optional<QString> t = Text(Name);
        int32_t v = Default;
        return t && Read_Table_Int(*t, v) ? v : Default;
    }
    // An integer outside the field's range keeps its low bits.
    uint8_t Byte(const char *Name, uint8_t Default) const { return uint8_t(Int(Name, Default)); }

    QString Must_Text(const char *Name) const
    {
        const std::optional<QString> t = Text(Name);
        if (!t)
            throw EConvertError(QStringLiteral("%1: the attribute \"%2\" is missing").arg(Where, QLatin1String(Name)));
        return *t;
    }
    int32_t Must_Int(const char *Name) const
    {
        const QString t = Must_Text(Name);
        int32_t v = 0;
        if (!Read_Table_Int(t, v))
            throw EConvertError(QStringLiteral("%1: '%2' is not a valid integer value (attribute \"%3\")")
                                    .arg(Where, t, QLatin1String(Name)));
        return v;
    }
};

QString Key_Attribute(int Byte) { return QStringLiteral("wMBus_Key_%1").arg(Byte + 1); }

void Read_Node_Fields(const TReader &A, int Type, TNodo &Node)
{
    Node.Enable = A.Text_Or("Enable_Node") != QLatin1String("0");
    Node.Node_ID_Type = A.Byte("Node_ID_Type", 0);
    // An "ID" that holds a number stands for the address the node is polled by.
    int32_t Id = 0;
    const std::optional<QString> Id_Text = A.Text("ID");
    if (Id_Text && Read_Table_Int(*Id_Text, Id)) {
        Node.Node_ID_Primary = Node.Node_ID_Type == 0 ? Id : 1;
        Node.Node_ID_Secondary = Node.Node_ID_Type == 0 ? 1 : Id;
    } else {
        Node.Node_ID_Primary = A.Int("ID_Primary", 1);
        Node.Node_ID_Secondary = A.Int("ID_Secondary", 1);
    }
    Node.Description = A.Must_Text("Descrizione");
    Node.Send_SNK = A.Byte("Send_SND_NKE", 0);
    Node.Reset_App = A.Byte("Reset_App", 0);
    Node.Node_State = A.Byte("Node_State", 0);
    Node.Ident_Num = A.Byte("Ident_Num", 0);
    Node.BCDtoINT_IN = A.Byte("BCDtoINT_IN", 0);
    Node.Swap_Ident = A.Int("Swap_IN", 0);
    Node.Var_List_Type = A.Byte("Var_List_Type", 0);
    Node.Cut_After = A.Byte("Cut_After", 0);
    Node.NS_VarType = A.Int("NS_VarType", 0);
    Node.IN_VarType = 0;
    if (Type == 21) {
        Node.MBus_Type = A.Byte("MBus_Type", 1);
        Node.wMBus_ManID = A.Text_Or("wMBus_ManID");
        Node.wMBus_Add = A.Text_Or("wMBus_Add");
        Node.wMBus_Ver = A.Text_Or("wMBus_Ver");
        Node.wMBus_DevType = A.Text_Or("wMBus_DevType");
        Node.wMBus_En_Key = A.Byte("wMBus_En_Key", 0);
        for (int k = 0; k < 16; ++k)
            Node.wMBus_Key[size_t(k)] = A.N.AttributeDef(Key_Attribute(k), QString());
    } else {
        Node.MBus_Type = 1;
        Node.wMBus_ManID.clear();
        Node.wMBus_Add.clear();
        Node.wMBus_Ver.clear();
        Node.wMBus_DevType.clear();
        Node.wMBus_En_Key = 0;
        Node.wMBus_Key.fill(QString());
    }
}

void Read_Variable(const TReader &A, TVariabile &V)
{
    V.Enable = A.Text_Or("Enable") == QLatin1String("1");
    V.Description = A.Must_Text("Desc");
    V.Type_Of_Data = A.Must_Int("Type");
    V.Function_Field = A.Must_Int("Fun_Field");
    V.Dimension = A.Must_Int("Dim");
    V.Unita = A.Int("Unit", 0);
    int64_t Storage = 0;
    const std::optional<QString> St = A.Text("StoNumber");
    V.Storage_Number = St && Read_Table_Int64(*St, Storage) && Storage >= 0 && Storage <= 0xFFFFFFFFLL
                           ? uint32_t(Storage) : 0;
    V.Tariff = A.Int("Tariff", 0);
    V.VIFE = A.Byte("VIFE", 0);
    V.BCDtoINT = A.Text_Or("BCDtoINT") == QLatin1String("1");
    V.VIF_ASCII = A.Text_Or("VIF_ASCII");
    V.Length = A.Int("Length", 0);
    V.Position = A.Byte("Position", 1);
    V.BACnet_EngUnit = uint16_t(A.Int("BACnet_EngUnits", Found_BACnet_EngUnits(V.Type_Of_Data, V.VIFE)));
    V.BACnet_DataType = A.Byte("BACnet_DataType", 0);
    V.Post_Operation = A.Byte("Post_Operation", 0);
}

QString Flag(bool B) { return B ? QStringLiteral("1") : QStringLiteral("0"); }

void PutAttribute(IXMLNode &E, const char *Name, const QString &Value) { E.SetAttribute(QLatin1String(Name), Value); }

} // namespace

void Read_MBus_Network(const IXMLNode &Root, int Type, std::vector<TNodo> &Nodes, const QString &File_Name)
{
    int Node_No = 0;
    // Element names are not checked; comments and text between them are no nodes.
    for (const IXMLNode N : Root.ChildNodes()) {
        if (N.NodeType() != ntElement)
            continue;
        ++Node_No;
        const QString Where = QStringLiteral("%1, node %2").arg(File_Name).arg(Node_No);
        TNodo Node;
        Read_Node_Fields(TReader{N, Where}, Type, Node);
        // The node stays when one of its variables cannot be read.
        Nodes.push_back(std::move(Node));
        TNodo &Kept = Nodes.back();
        int Var_No = 0;
        for (const IXMLNode VN : N.ChildNodes()) {
            if (VN.NodeType() != ntElement)
                continue;
            ++Var_No;
            const QString Var_Where = QStringLiteral("%1, variable %2").arg(Where).arg(Var_No);
            TVariabile V;
            Read_Variable(TReader{VN, Var_Where}, V);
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
    IXMLNode Root = Doc.AddChild(QStringLiteral("M-Bus_Network"));
    Doc.ChildNodes().Add(Doc.CreateNode(MBus_Version_Comment(Type), ntComment));
    auto Num = [](int64_t V) { return QString::number(V); };
    for (const TNodo &N : Nodes) {
        IXMLNode E = Root.AddChild(QStringLiteral("Nodo"));
        PutAttribute(E, "Enable_Node", Flag(N.Enable));
        PutAttribute(E, "ID_Primary", Num(N.Node_ID_Primary));
        PutAttribute(E, "ID_Secondary", Num(N.Node_ID_Secondary));
        PutAttribute(E, "Descrizione", N.Description);
        // The one-byte switches hold 0 or 1 once edited; a value a scan wrote
        // into them (a register number) is kept as it is.
        PutAttribute(E, "Send_SND_NKE", Num(N.Send_SNK));
        PutAttribute(E, "Reset_App", Num(N.Reset_App));
        PutAttribute(E, "Node_State", Num(N.Node_State));
        PutAttribute(E, "Ident_Num", Num(N.Ident_Num));
        PutAttribute(E, "BCDtoINT_IN", Num(N.BCDtoINT_IN));
        PutAttribute(E, "Swap_IN", Num(N.Swap_Ident));
        PutAttribute(E, "Node_ID_Type", Num(N.Node_ID_Type));
        PutAttribute(E, "Var_List_Type", Num(N.Var_List_Type));
        PutAttribute(E, "Cut_After", Num(N.Cut_After));
        PutAttribute(E, "NS_VarType", Num(N.NS_VarType));
        PutAttribute(E, "IN_VarType", QStringLiteral("0"));
        if (Type == 21) {
            PutAttribute(E, "MBus_Type", Num(N.MBus_Type));
            PutAttribute(E, "wMBus_ManID", N.wMBus_ManID);
            PutAttribute(E, "wMBus_Add", N.wMBus_Add);
            PutAttribute(E, "wMBus_Ver", N.wMBus_Ver);
            PutAttribute(E, "wMBus_DevType", N.wMBus_DevType);
            PutAttribute(E, "wMBus_En_Key", Num(N.wMBus_En_Key));
            for (int k = 0; k < 16; ++k)
                E.SetAttribute(Key_Attribute(k), N.wMBus_Key[size_t(k)]);
        }
        for (const TVariabile &V : N.Var_List) {
            IXMLNode X = E.AddChild(QStringLiteral("Variabile"));
            PutAttribute(X, "Enable", Flag(V.Enable));
            PutAttribute(X, "Desc", V.Description);
            PutAttribute(X, "Type", Num(V.Type_Of_Data));
            PutAttribute(X, "Fun_Field", Num(V.Function_Field));
            PutAttribute(X, "Dim", Num(V.Dimension));
            PutAttribute(X, "Unit", Num(V.Unita));
            PutAttribute(X, "StoNumber", Num(V.Storage_Number));
            PutAttribute(X, "Tariff", Num(V.Tariff));
            PutAttribute(X, "VIFE", Num(V.VIFE));
            PutAttribute(X, "BCDtoINT", Flag(V.BCDtoINT));
            PutAttribute(X, "VIF_ASCII", V.VIF_ASCII);
            PutAttribute(X, "Length", Num(V.Length));
            PutAttribute(X, "Position", Num(V.Position));
            PutAttribute(X, "BACnet_EngUnits", Num(V.BACnet_EngUnit));
            PutAttribute(X, "BACnet_DataType", Num(V.BACnet_DataType));
            PutAttribute(X, "Post_Operation", Num(V.Post_Operation));
        }
    }
}

void Save_MBus_Network(const QString &Path, const std::vector<TNodo> &Nodes, int Type)
{
    TXMLDocument Doc;
    Write_MBus_Network(Doc, Nodes, Type);
    Doc.SaveToFile(Path);
}
