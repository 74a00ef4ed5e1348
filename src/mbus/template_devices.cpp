#include "mbus/template_devices.h"

#include "core/int_reading.h"
#include "core/template_files.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"

#include <functional>
#include <map>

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

std::shared_ptr<const TTemplate_Vars> Read_Template_Vars(const QString &Path)
{
    if (Path.isEmpty())
        return nullptr;
    TXMLDocument Doc;
    try {
        Doc.LoadFromFile(Path);
    } catch (const Exception &) {
        return nullptr; // a template that is not XML counts as missing
    }
    const IXMLNode Root = Doc.DocumentElement();
    auto Read = std::make_shared<TTemplate_Vars>();
    TTemplate_Vars &T_ = *Read;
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
    return Read;
}

void Apply_Template(TDevice_SL &Dev, std::shared_ptr<const TTemplate_Vars> Tpl, const QString &MSB, const QString &SST,
                    const QString &Third, bool Keep_Enables)
{
    Dev.Device_Type = Tpl->Device_Type;
    Dev.Vars_List.Follow(std::move(Tpl), AddZeroStr(MSB, 2), AddZeroStr(SST, 2), AddZeroStr(Third, 3), Keep_Enables);
    Dev.Template_Missing = false;
}

// The image builder takes a variable only when its mark is exactly "1".
bool Mark_On(const IXMLNode &Var) { return Child_Text(Var, D::Enable) == QLatin1String("1"); }

void Put_Text(IXMLNode &Parent, const char *Name, const QString &Text) { Parent.AddChild(QLatin1String(Name)).SetText(Text); }

} // namespace

void TDevice_Vars::clear()
{
    m_template.reset();
    m_enable.clear();
}

TVar_Dev TDevice_Vars::operator[](size_t k) const
{
    const TTemplate_Vars::TEntry &E = m_template->Vars[k];
    TVar_Dev V = E.Var;
    V.Enable = m_enable[k];
    V.ObjectName = E.Split[0] + m_msb + E.Split[1] + m_sst + E.Split[2] + m_third + E.Split[3];
    return V;
}

void TDevice_Vars::Follow(std::shared_ptr<const TTemplate_Vars> Template, const QString &MSB, const QString &SST,
                          const QString &Third, bool Keep_Enables)
{
    if (!Keep_Enables)
        m_enable.clear();
    m_enable.resize(Template->Vars.size(), true);
    m_template = std::move(Template);
    m_msb = MSB;
    m_sst = SST;
    m_third = Third;
}

const std::vector<TLayout_Var> &TDevice_Vars::Layout() const
{
    static const std::vector<TLayout_Var> None;
    return m_template ? m_template->Layout : None;
}

QString AddZeroStr(const QString &Text, int Min_Length)
{
    return Text.size() < Min_Length ? QString(Min_Length - Text.size(), QLatin1Char('0')) + Text : Text;
}

QString IntToDecStr(int Value, int Min_Length) { return AddZeroStr(QString::number(Value), Min_Length); }

bool Derive_Vars(TDevice_SL &Dev, const QString &Template_Dir, const QString &MSB, const QString &SST,
                 const QString &Third_Field, bool Keep_Enables)
{
    std::shared_ptr<const TTemplate_Vars> Tpl = Read_Template_Vars(Find_Template_File(Template_Dir, Dev.Template_File));
    if (!Tpl)
        return false;
    Apply_Template(Dev, std::move(Tpl), MSB, SST, Third_Field, Keep_Enables);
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
    std::map<QString, std::shared_ptr<const TTemplate_Vars>> Templates;
    for (const IXMLNode &E : Elements(Child(Root, D::List_Devices))) {
        TDevice_SL Dev;
        Dev.Template_File = Child_Text(E, D::Template);
        Dev.Description = Child_Text(E, D::Description);
        Dev.ID_Type = Child_Int(E, D::ID_Type, 0);
        Dev.ID_MBus = Child_Text(E, D::ID_MBus);
        Dev.Node_State = Layout_Switch_On(Child_Text(E, D::Node_State));
        Dev.Ide_Number = Layout_Switch_On(Child_Text(E, D::Identification_Number));
        Dev.MSB = Child_Text(E, D::MSB);
        Dev.SST = Child_Text(E, D::SST);
        Dev.Third_Field = Child_Text(E, D::Third_Field);
        const QString Path = Find_Template_File(Template_Dir, Dev.Template_File);
        auto Tpl = Templates.find(Path);
        if (Tpl == Templates.end())
            Tpl = Templates.emplace(Path, Read_Template_Vars(Path)).first;
        const std::vector<IXMLNode> Marks = Elements(Child(E, D::List_Vars));
        if (Tpl->second) {
            Apply_Template(Dev, Tpl->second, Dev.MSB, Dev.SST, Dev.Third_Field, false);
            for (size_t k = 0; k < Marks.size() && k < Dev.Vars_List.size(); ++k)
                Dev.Vars_List.Set_Enable(k, Mark_On(Marks[k]));
        } else {
            Dev.Template_Missing = true;
            Dev.Kept_Num_Variables = Child_Text(E, D::Num_Variables);
            for (const IXMLNode &V : Marks)
                Dev.Kept_Enables << Child_Text(V, D::Enable);
        }
        L.Devices.push_back(std::move(Dev));
    }
    return L;
}

// The list's text handed on a megabyte or so at a time, so that a list of
// millions of marks is written without standing in memory whole.
class TList_Text
{
public:
    explicit TList_Text(const std::function<void(const QByteArray &)> &Put) : m_put(Put) {}
    TList_Text &operator+=(const QByteArray &Bytes)
    {
        m_buf += Bytes;
        if (m_buf.size() >= (1 << 20))
            Flush();
        return *this;
    }
    void Flush()
    {
        if (!m_buf.isEmpty())
            m_put(m_buf);
        m_buf.resize(0);
    }

private:
    const std::function<void(const QByteArray &)> &m_put;
    QByteArray m_buf;
};

// One device's element. Its marks are written as text, not as elements of
// a document: a list of 200 devices on a template of 150,000 variables
// would otherwise hold 90 million nodes.
static void Append_Device(TList_Text &Out, const TDevice_SL &Dev)
{
    TXMLDocument Doc;
    IXMLNode E = Doc.AddChild(QLatin1String(D::Device));
    Put_Text(E, D::Template, Dev.Template_File);
    Put_Text(E, D::Description, Dev.Description);
    Put_Text(E, D::ID_Type, QString::number(Dev.ID_Type));
    Put_Text(E, D::ID_MBus, Dev.ID_MBus);
    Put_Text(E, D::Node_State, Dev.Node_State ? QStringLiteral("1") : QStringLiteral("0"));
    Put_Text(E, D::Identification_Number, Dev.Ide_Number ? QStringLiteral("1") : QStringLiteral("0"));
    Put_Text(E, D::MSB, Dev.MSB);
    Put_Text(E, D::SST, Dev.SST);
    Put_Text(E, D::Third_Field, Dev.Third_Field);
    if (Dev.Template_Missing) {
        // Written back as read: the texts are the file's own.
        Put_Text(E, D::Num_Variables, Dev.Kept_Num_Variables);
        IXMLNode Vars = E.AddChild(QLatin1String(D::List_Vars));
        for (const QString &En : Dev.Kept_Enables) {
            IXMLNode V = Vars.AddChild(QLatin1String(D::Var));
            Put_Text(V, D::Enable, En);
        }
        Out += Doc.SaveToBytes();
        return;
    }
    Put_Text(E, D::Num_Variables, QString::number(Dev.Vars_List.size()));
    QByteArray Head = Doc.SaveToBytes();
    const QByteArray End = QByteArray("</") + D::Device + '>';
    Head.chop(End.size());
    Out += Head;
    if (Dev.Vars_List.empty()) {
        Out += QByteArray("<") + D::List_Vars + "/>";
    } else {
        const QByteArray On = QByteArray("<") + D::Var + "><" + D::Enable + ">1</" + D::Enable + "></" + D::Var + '>';
        QByteArray Off = On;
        Off.replace(">1<", ">0<");
        Out += QByteArray("<") + D::List_Vars + '>';
        for (size_t i = 0; i < Dev.Vars_List.size(); ++i)
            Out += Dev.Vars_List.Enabled(i) ? On : Off;
        Out += QByteArray("</") + D::List_Vars + '>';
    }
    Out += End;
}

static void Write_Device_List(int Index, const std::vector<TDevice_SL> &Devices,
                              const std::function<void(const QByteArray &)> &Put)
{
    TList_Text Out(Put);
    const QByteArray Root = D::Root;
    Out += '<' + Root + "><" + D::Type_Converter + "><" + D::Index + '>' + QByteArray::number(Index) + "</" + D::Index +
           "></" + D::Type_Converter + '>';
    if (Devices.empty()) {
        Out += QByteArray("<") + D::List_Devices + "/>";
    } else {
        Out += QByteArray("<") + D::List_Devices + '>';
        for (const TDevice_SL &Dev : Devices)
            Append_Device(Out, Dev);
        Out += QByteArray("</") + D::List_Devices + '>';
    }
    Out += "</" + Root + "><!--SW_VERSION = " + D::Version + "-->";
    Out.Flush();
}

QByteArray Device_List_Xml(int Index, const std::vector<TDevice_SL> &Devices)
{
    QByteArray All;
    Write_Device_List(Index, Devices, [&All](const QByteArray &Piece) { All += Piece; });
    return All;
}

void Save_Device_List(const QString &Path, int Index, const std::vector<TDevice_SL> &Devices)
{
    TAtomicFileWriter File(Path);
    Write_Device_List(Index, Devices, [&File](const QByteArray &Piece) { File.Write(Piece); });
    File.Commit();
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
    std::vector<TLayout_Var> Vars; // the layout of the template last met, marked per device
    const std::vector<TLayout_Var> *Of = nullptr;
    for (const TDevice_SL &Dev : Devices) {
        if (Dev.Template_Missing)
            continue;
        const std::vector<TLayout_Var> &Layout = Dev.Vars_List.Layout();
        if (Of != &Layout) {
            Vars = Layout;
            Of = &Layout;
        }
        size_t k = 0;
        for (TLayout_Var &V : Vars)
            if (V.Frame_Number != QLatin1String("0")) {
                V.Enabled = k < Dev.Vars_List.size() && Dev.Vars_List.Enabled(k);
                ++k;
            }
        Exchange_Layout(Type, Dev.Node_State, Dev.Ide_Number, Vars, End);
    }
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
