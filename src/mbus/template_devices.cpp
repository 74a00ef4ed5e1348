#include "mbus/template_devices.h"

#include "core/int_reading.h"
#include "core/template_files.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"

#include <map>
#include <optional>

namespace T = Schema::Template;
namespace D = Schema::Device_List;

namespace {

QString Child_Text(const IXMLNode &N, const char *Name)
{
    const IXMLNode C = N ? N.ChildNodes().FindNode(QLatin1String(Name)) : IXMLNode();
    return C ? C.Text() : QString();
}

int32_t Child_Int(const IXMLNode &N, const char *Name, int32_t Default)
{
    return Int_Or(Child_Text(N, Name), TInt_Reading::Decimal, Default);
}

IXMLNode Child(const IXMLNode &N, const char *Name)
{
    return N ? N.ChildNodes().FindNode(QLatin1String(Name)) : IXMLNode();
}

// The elements of N, without comments and text.
std::vector<IXMLNode> Elements(const IXMLNode &N)
{
    std::vector<IXMLNode> Out;
    if (N)
        for (const IXMLNode C : N.ChildNodes())
            if (C.NodeType() == ntElement)
                Out.push_back(C);
    return Out;
}

QString Frame_Text(const IXMLNode &Var)
{
    QString S;
    for (const IXMLNode &B : Elements(Child(Var, T::Frame)))
        S += QStringLiteral("%1 ").arg(Int_Or(B.Text(), TInt_Reading::Decimal, 0) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return S;
}

// What a template gives every device that names it, read once.
struct TTemplate_Vars
{
    int32_t Device_Type = 0;
    struct TEntry
    {
        TVar_Dev Var; // without its object name
        QString Split[4];
    };
    std::vector<TEntry> Vars;        // the variables whose "FrameNumber" is not "0"
    std::vector<TLayout_Var> Layout; // every variable
};

std::optional<TTemplate_Vars> Read_Template_Vars(const QString &Path)
{
    if (Path.isEmpty())
        return std::nullopt;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &) {
        return std::nullopt; // a template that is not XML counts as missing
    }
    const IXMLNode Root = Doc.DocumentElement();
    TTemplate_Vars T_;
    T_.Device_Type = Child_Int(Child(Root, T::Device_Type), T::Type, 0);
    for (const IXMLNode &E : Elements(Child(Root, T::List_Variables))) {
        TLayout_Var L;
        L.Frame_Number = Child_Text(E, T::FrameNumber);
        L.Object_Type = Layout_Object_Type(Child_Text(E, T::ObjectType));
        T_.Layout.push_back(L);
        if (L.Frame_Number == QLatin1String("0"))
            continue;
        TTemplate_Vars::TEntry En;
        TVar_Dev &V = En.Var;
        V.Frame_Num = Child_Int(E, T::FrameNumber, 1);
        V.Position = Child_Int(E, T::PositionInFrame, 1);
        V.Object_Type = Child_Int(E, T::ObjectType, 0);
        V.Post_Ope = Child_Int(E, T::PostOperation, 0);
        V.Frame = Frame_Text(E);
        V.Units = Child_Int(E, T::Units, 0);
        V.Description = Child_Text(E, T::Description);
        En.Split[0] = Child_Text(E, T::ON_Split1);
        En.Split[1] = Child_Text(E, T::ON_Split2);
        En.Split[2] = Child_Text(E, T::ON_Split3);
        En.Split[3] = Child_Text(E, T::ON_Split4);
        T_.Vars.push_back(std::move(En));
    }
    return T_;
}

void Apply_Template(TDevice_SL &Dev, const TTemplate_Vars &Tpl, const QString &MSB, const QString &SST,
                    const QString &Third, bool Keep_Enables)
{
    Dev.Device_Type = Tpl.Device_Type;
    if (!Keep_Enables)
        Dev.Vars_List.clear();
    const QString M = AddZeroStr(MSB, 2), S = AddZeroStr(SST, 2), Th = AddZeroStr(Third, 3);
    Dev.Vars_List.resize(Tpl.Vars.size()); // new ones enabled, the surplus dropped from the end
    for (size_t k = 0; k < Tpl.Vars.size(); ++k) {
        TVar_Dev &V = Dev.Vars_List[k];
        const bool Enable = V.Enable;
        const TTemplate_Vars::TEntry &E = Tpl.Vars[k];
        V = E.Var;
        V.Enable = Enable;
        V.ObjectName = E.Split[0] + M + E.Split[1] + S + E.Split[2] + Th + E.Split[3];
    }
    Dev.Layout_Vars = Tpl.Layout;
    Dev.Template_Missing = false;
}

void Put_Text(IXMLNode &Parent, const char *Name, const QString &Text) { Parent.AddChild(QLatin1String(Name)).SetText(Text); }

} // namespace

QString AddZeroStr(const QString &Text, int Min_Length)
{
    return Text.size() < Min_Length ? QString(Min_Length - Text.size(), QLatin1Char('0')) + Text : Text;
}

QString IntToDecStr(int Value, int Min_Length) { return AddZeroStr(QString::number(Value), Min_Length); }

bool Derive_Vars(TDevice_SL &Dev, const QString &Template_Dir, const QString &MSB, const QString &SST,
                 const QString &Third_Field, bool Keep_Enables)
{
    const std::optional<TTemplate_Vars> Tpl = Read_Template_Vars(Find_Template_File(Template_Dir, Dev.Template_File));
    if (!Tpl)
        return false;
    Apply_Template(Dev, *Tpl, MSB, SST, Third_Field, Keep_Enables);
    return true;
}

int GetNumVarDevice(const QString &Template_Dir, const QString &Template_File)
{
    const QString Path = Find_Template_File(Template_Dir, Template_File);
    if (Path.isEmpty())
        return 0;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &) {
        return 0;
    }
    return int(Elements(Child(Doc.DocumentElement(), T::List_Variables)).size());
}

TDevice_List Load_Device_List(const QString &Path, const QString &Template_Dir)
{
    TDevice_List L;
    if (!FileExists(Path))
        return L;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &E) {
        L.Error = E.Message;
        return L;
    }
    L = Read_Device_List(Doc.DocumentElement(), Template_Dir);
    if (!L.Error.isEmpty())
        L.Error = Path + QStringLiteral(": ") + L.Error;
    return L;
}

TDevice_List Read_Device_List(const IXMLNode &Root, const QString &Template_Dir)
{
    TDevice_List L;
    if (!Root || Root.NodeName() != QLatin1String(D::Root)) {
        L.Error = QStringLiteral("the root element is not \"%1\"").arg(QLatin1String(D::Root));
        return L;
    }
    L.Index = Child_Int(Child(Root, D::Type_Converter), D::Index, 0);
    if (L.Index < 0 || L.Index > 4)
        L.Index = 0;
    std::map<QString, std::optional<TTemplate_Vars>> Templates;
    for (const IXMLNode &E : Elements(Child(Root, D::List_Devices))) {
        TDevice_SL Dev;
        Dev.Template_File = Child_Text(E, D::Template);
        Dev.Description = Child_Text(E, D::Description);
        Dev.ID_Type = Child_Int(E, D::ID_Type, 0);
        Dev.ID_MBus = Child_Text(E, D::ID_MBus);
        Dev.Node_State = Child_Text(E, D::Node_State) == QLatin1String("1");
        Dev.Ide_Number = Child_Text(E, D::Identification_Number) == QLatin1String("1");
        Dev.MSB = Child_Text(E, D::MSB);
        Dev.SST = Child_Text(E, D::SST);
        Dev.Third_Field = Child_Text(E, D::Third_Field);
        const QString Path = Find_Template_File(Template_Dir, Dev.Template_File);
        auto Tpl = Templates.find(Path);
        if (Tpl == Templates.end())
            Tpl = Templates.emplace(Path, Read_Template_Vars(Path)).first;
        if (Tpl->second) {
            Apply_Template(Dev, *Tpl->second, Dev.MSB, Dev.SST, Dev.Third_Field, false);
        } else {
            Dev.Template_Missing = true;
            Dev.Kept_Num_Variables = Child_Text(E, D::Num_Variables);
            for (const IXMLNode &V : Elements(Child(E, D::List_Vars)))
                Dev.Kept_Enables << Child_Text(V, D::Enable);
        }
        L.Devices.push_back(std::move(Dev));
    }
    return L;
}

static void Fill_Device_List(TXMLDocument &Doc, int Index, const std::vector<TDevice_SL> &Devices)
{
    Doc.Clear();
    IXMLNode Root = Doc.AddChild(QLatin1String(D::Root));
    Doc.ChildNodes().Add(Doc.CreateNode(QStringLiteral("SW_VERSION = ") + QLatin1String(D::Version), ntComment));
    IXMLNode Type = Root.AddChild(QLatin1String(D::Type_Converter));
    Put_Text(Type, D::Index, QString::number(Index));
    IXMLNode List = Root.AddChild(QLatin1String(D::List_Devices));
    for (const TDevice_SL &Dev : Devices) {
        IXMLNode E = List.AddChild(QLatin1String(D::Device));
        Put_Text(E, D::Template, Dev.Template_File);
        Put_Text(E, D::Description, Dev.Description);
        Put_Text(E, D::ID_Type, QString::number(Dev.ID_Type));
        Put_Text(E, D::ID_MBus, Dev.ID_MBus);
        Put_Text(E, D::Node_State, Dev.Node_State ? QStringLiteral("1") : QStringLiteral("0"));
        Put_Text(E, D::Identification_Number, Dev.Ide_Number ? QStringLiteral("1") : QStringLiteral("0"));
        Put_Text(E, D::MSB, Dev.MSB);
        Put_Text(E, D::SST, Dev.SST);
        Put_Text(E, D::Third_Field, Dev.Third_Field);
        QStringList Enables;
        QString Count;
        if (Dev.Template_Missing) {
            Enables = Dev.Kept_Enables;
            Count = Dev.Kept_Num_Variables;
        } else {
            for (size_t i = 0; i < Dev.Vars_List.size(); ++i)
                Enables << QStringLiteral("1"); // the marks on screen are not stored
            Count = QString::number(Dev.Vars_List.size());
        }
        Put_Text(E, D::Num_Variables, Count);
        IXMLNode Vars = E.AddChild(QLatin1String(D::List_Vars));
        for (const QString &En : Enables) {
            IXMLNode V = Vars.AddChild(QLatin1String(D::Var));
            Put_Text(V, D::Enable, En);
        }
    }
}

QByteArray Device_List_Xml(int Index, const std::vector<TDevice_SL> &Devices)
{
    TXMLDocument Doc;
    Fill_Device_List(Doc, Index, Devices);
    return Doc.SaveToBytes();
}

void Save_Device_List(const QString &Path, int Index, const std::vector<TDevice_SL> &Devices)
{
    TXMLDocument Doc;
    Fill_Device_List(Doc, Index, Devices);
    Doc.SaveToFile(Path);
}

QStringList Converter_Models(int Type)
{
    const QString Code = Type == 1002 ? QStringLiteral("QR52330") : Type == 1003 ? QStringLiteral("QR52329")
                                                                                  : QStringLiteral("QR52328");
    QStringList L;
    for (const char *Size : {"1-10", "3-25", "15-50", "30-75", "50-100"})
        L << Code + QStringLiteral("-IP-B2-") + QLatin1String(Size);
    return L;
}

TModel_Limits Model_Limits(int Index)
{
    static const TModel_Limits Limits[5] = {{1, 10}, {3, 25}, {15, 50}, {30, 75}, {50, 100}};
    return Limits[Index >= 0 && Index < 5 ? Index : 0];
}

int Used_Bytes(const std::vector<TDevice_SL> &Devices, int Type)
{
    uint32_t End = 0;
    for (const TDevice_SL &Dev : Devices)
        if (!Dev.Template_Missing)
            Exchange_Layout(Type, Dev.Node_State, Dev.Ide_Number, Dev.Layout_Vars, End);
    return int(End);
}

int Check_Configuration(const std::vector<TDevice_SL> &Devices, int Index, int Type, int Num_Byte_Max)
{
    const TModel_Limits Limit = Model_Limits(Index);
    int Heating = 0;
    for (const TDevice_SL &Dev : Devices)
        Heating += Dev.Heating_Controller();
    if (Heating > Limit.Heating_Controllers)
        return 1280;
    if (int(Devices.size()) > Limit.Devices)
        return 1281;
    if (Type == 1002 && Used_Bytes(Devices, Type) >= Num_Byte_Max)
        return 1927;
    return 0;
}

static constexpr char NB_Out[] = "PROFINET_NB_OUT";

void Load_Num_Byte_ParGen(const QString &Path, int &Num_Byte_Max, bool &Auto_Calc_Byte)
{
    Num_Byte_Max = 1439;
    Auto_Calc_Byte = false;
    if (FileExists(Path)) {
        TXMLDocument Doc;
        try {
            Doc.LoadFromFile(Path);
            const IXMLNode Root = Doc.DocumentElement();
            Num_Byte_Max = Child_Int(Root, NB_Out, 1439);
            Auto_Calc_Byte = Child_Text(Root, "PROFINET_AUTO_CALC_BYTE_USED") == QLatin1String("1");
        } catch (const Exception &) {
            // an unreadable file: the defaults
        }
    }
    if (Auto_Calc_Byte)
        Num_Byte_Max = 1439;
}

void Save_Num_Byte_ParGen(const QString &Path, int Used)
{
    if (!FileExists(Path))
        return;
    TXMLDocument Doc;
    Doc.LoadFromFile(Path);
    IXMLNode Root = Doc.DocumentElement();
    if (!Root)
        return;
    IXMLNode E = Child(Root, NB_Out);
    if (!E)
        E = Root.AddChild(QLatin1String(NB_Out));
    E.SetText(QString::number(Used));
    Doc.SaveToFile(Path);
}
