#include "image_builder/project_xml.h"

#include "image_builder/build_error.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/os/xmldoc.h"

#include <QFileInfo>

const QString *TXml_Node::Attr(const QString &AName) const
{
    for (const auto &a : Attrs)
        if (a.first == AName)
            return &a.second;
    return nullptr;
}

const TXml_Node *TXml_Node::Child(const QString &AName) const
{
    for (const auto &c : Children)
        if (c.Name == AName)
            return &c;
    return nullptr;
}

static TBuild_File_Source Disk_Source()
{
    return TBuild_File_Source{
        // Anything but a folder counts as there, so a FIFO or a device under
        // a project file's name is refused by the read rather than passed over.
        [](const QString &p) { return FileExists(p); },
        [](const QString &p) {
            try {
                return ReadFileBytes(p);
            } catch (const EFOpenError &e) {
                throw EBuildError(QStringLiteral("%1: the file cannot be read (%2)").arg(Build_File_Name(p), e.Message));
            }
        }};
}

static TBuild_File_Source &Source()
{
    static TBuild_File_Source s = Disk_Source();
    return s;
}

void Set_Build_File_Source(const TBuild_File_Source &S) { Source() = S; }
void Reset_Build_File_Source() { Source() = Disk_Source(); }

bool Build_File_Exists(const QString &Path)
{
    return !Path.isEmpty() && Source().Exists(Path);
}

QString Build_File_Name(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

// The project files are at most a few levels deep (root, list, row); deeper
// elements are of no use to the builder and are not copied, so a hostile file
// cannot exhaust the stack.
static constexpr int Max_Copy_Depth = 16;

static void Copy_Node(const IXMLNode &Src, TXml_Node &Dst, int Depth = 0)
{
    Dst.Name = Src.NodeName();
    Dst.Text = Src.Text();
    Dst.Attrs = Src.AttributeList();
    if (Depth >= Max_Copy_Depth)
        return;
    for (const IXMLNode c : Src.ChildNodes())
        if (c.NodeType() == ntElement) {
            Dst.Children.emplace_back();
            Copy_Node(c, Dst.Children.back(), Depth + 1);
        }
}

TXml_Node Parse_Project_Xml(const QByteArray &Data, const QString &Name)
{
    TXMLDocument doc;
    try {
        doc.LoadFromXML(Data);
    } catch (const EXMLDocError &e) {
        QString reason = e.Message;
        if (reason.startsWith(QStringLiteral("XML text: ")))
            reason = reason.mid(10);
        throw EBuildError(QStringLiteral("%1: the file is not valid XML: %2").arg(Name, reason));
    }
    // The root is the first element, whatever comes before it.
    const IXMLNode root = doc.DocumentElement();
    if (root.IsNull())
        throw EBuildError(QStringLiteral("%1: the file holds no element").arg(Name));
    TXml_Node out;
    Copy_Node(root, out);
    return out;
}

std::optional<TXml_Node> Load_Project_Xml(const QString &Path)
{
    if (!Build_File_Exists(Path))
        return std::nullopt;
    return Parse_Project_Xml(Source().Read(Path), Build_File_Name(Path));
}

bool Build_Str_To_Int(const QString &S, int32_t &Value)
{
    int v;
    if (!TryStrToInt(S, v))
        return false;
    Value = v;
    return true;
}

namespace {
QString Limit_Reason(const QString &Name, int32_t Value, int64_t Min, int64_t Max)
{
    return QStringLiteral("\"%1\" is %2 (limit %3 to %4)").arg(Name).arg(Value).arg(Min).arg(Max);
}
} // namespace

bool TParGen_Reader::Load(const QString &Path)
{
    m_file = Build_File_Name(Path);
    m_root = Load_Project_Xml(Path);
    return m_root.has_value();
}

const QString *TParGen_Reader::Find(const QString &Key) const
{
    if (!m_root)
        return nullptr;
    const TXml_Node *n = m_root->Child(Key);
    return n ? &n->Text : nullptr;
}

QString TParGen_Reader::Text(const QString &Key, const QString &Default) const
{
    const QString *t = Find(Key);
    return t ? *t : Default;
}

int32_t TParGen_Reader::Int(const QString &Key, int32_t Default) const
{
    const QString *t = Find(Key);
    int32_t v;
    return t && Build_Str_To_Int(*t, v) ? v : Default;
}

int32_t TParGen_Reader::Int_In(const QString &Key, int32_t Default, int64_t Min, int64_t Max) const
{
    const QString *t = Find(Key);
    int32_t v;
    if (!t || !Build_Str_To_Int(*t, v))
        return Default;
    if (v < Min || v > Max)
        throw Build_Error(m_file, 0, Limit_Reason(Key, v, Min, Max));
    return v;
}

bool TParGen_Reader::Is_One(const QString &Key) const
{
    const QString *t = Find(Key);
    return t && *t == QStringLiteral("1");
}

QString TRow_Reader::Must_Text(const QString &Name) const
{
    const QString *t = Find(Name);
    if (!t)
        throw Build_Error(m_file, m_row_no, QStringLiteral("the attribute \"%1\" is missing").arg(Name));
    return *t;
}

int32_t TRow_Reader::Must_Int(const QString &Name) const
{
    const QString t = Must_Text(Name);
    int32_t v;
    if (!Build_Str_To_Int(t, v))
        throw Build_Error(m_file, m_row_no,
                          QStringLiteral("the attribute \"%1\" is not a number: \"%2\"").arg(Name, t));
    return v;
}

QString TRow_Reader::Text(const QString &Name, const QString &Default) const
{
    const QString *t = Find(Name);
    return t ? *t : Default;
}

int32_t TRow_Reader::Int(const QString &Name, int32_t Default) const
{
    const QString *t = Find(Name);
    int32_t v;
    return t && Build_Str_To_Int(*t, v) ? v : Default;
}

int32_t TRow_Reader::Checked(const QString &Name, int32_t Value, bool Given, int64_t Min, int64_t Max) const
{
    if (Given && (Value < Min || Value > Max))
        throw Build_Error(m_file, m_row_no, Limit_Reason(Name, Value, Min, Max));
    return Value;
}
