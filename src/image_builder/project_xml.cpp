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

bool Build_Str_To_Int(const QString &S, int32_t &Value) { return Read_Int(S, TInt_Reading::Decimal, Value); }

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

int32_t TParGen_Reader::Must_Int_In(const QString &Key, int32_t Default, int64_t Min, int64_t Max) const
{
    const QString *t = Find(Key);
    if (!t)
        return Default;
    int64_t v;
    if (!Read_Int64(*t, TInt_Reading::Decimal, v))
        throw Build_Error(m_file, 0, QStringLiteral("\"%1\" is not a number: \"%2\" (limit %3 to %4)")
                                         .arg(Key, *t).arg(Min).arg(Max));
    if (v < Min || v > Max)
        throw Build_Error(m_file, 0, QStringLiteral("\"%1\" is %2 (limit %3 to %4)").arg(Key).arg(v).arg(Min).arg(Max));
    return int32_t(v);
}

bool TParGen_Reader::Is_One(const QString &Key) const
{
    const QString *t = Find(Key);
    return t && *t == QStringLiteral("1");
}

// ---- table rows ---------------------------------------------------------------------

static std::function<void(const TSchema_Attr &)> &Read_Observer()
{
    static std::function<void(const TSchema_Attr &)> O;
    return O;
}

void Set_Attr_Read_Observer(std::function<void(const TSchema_Attr &)> Observer) { Read_Observer() = std::move(Observer); }

const TXml_Node &Schema_List(const TXml_Node &Root, const TSchema_Rows &Rows, const QString &File)
{
    const QString Name = QString::fromLatin1(Rows.List);
    const TXml_Node *L = Root.Child(Name);
    if (!L)
        throw Build_Error(File, 0, QStringLiteral("the element \"%1\" is missing").arg(Name));
    return *L;
}

const QString *TRow_Reader::Find(const TSchema_Attr &A) const
{
    if (Read_Observer())
        Read_Observer()(A);
    return m_row.Attr(A.Key());
}

QString TRow_Reader::Must_Text(const TSchema_Attr &A) const
{
    const QString *t = Find(A);
    if (!t)
        throw Build_Error(m_file, m_row_no, QStringLiteral("the attribute \"%1\" is missing").arg(A.Key()));
    return *t;
}

int32_t TRow_Reader::Must_Int(const TSchema_Attr &A) const
{
    const QString t = Must_Text(A);
    int32_t v;
    if (!Read_Int(t, A.Reading, v))
        throw Build_Error(m_file, m_row_no,
                          QStringLiteral("the attribute \"%1\" is not a number: \"%2\"").arg(A.Key(), t));
    return v;
}

QString TRow_Reader::Text(const TSchema_Attr &A) const
{
    const QString *t = Find(A);
    return t ? *t : QString::fromLatin1(A.Default);
}

int32_t TRow_Reader::Int(const TSchema_Attr &A) const { return Int_Or(Text(A), A.Reading, A.Fallback); }

int64_t TRow_Reader::Int64(const TSchema_Attr &A) const
{
    int64_t v = A.Fallback;
    return Read_Int64(Text(A), A.Reading, v) ? v : A.Fallback;
}

int64_t TRow_Reader::Int_In(const TSchema_Attr &A, int64_t Min, int64_t Max, bool Blank_Is_Fallback) const
{
    const QString *t = Find(A);
    if (!t || (Blank_Is_Fallback && Trim(*t).isEmpty()))
        return A.Fallback;
    int64_t v;
    if (!Read_Int64(*t, A.Reading, v))
        throw Build_Error(m_file, m_row_no, QStringLiteral("the attribute \"%1\" is not a number: \"%2\" (limit %3 to %4)")
                                                .arg(A.Key(), *t).arg(Min).arg(Max));
    if (v < Min || v > Max)
        throw Build_Error(m_file, m_row_no,
                          QStringLiteral("\"%1\" is %2 (limit %3 to %4)").arg(A.Key()).arg(v).arg(Min).arg(Max));
    return v;
}

bool TRow_Reader::Is_Y(const TSchema_Attr &A) const { return UpperCase(Text(A)) == QStringLiteral("Y"); }

int32_t TRow_Reader::Checked(const TSchema_Attr &A, int32_t Value, bool Given, int64_t Min, int64_t Max) const
{
    if (Given && (Value < Min || Value > Max))
        throw Build_Error(m_file, m_row_no, Limit_Reason(A.Key(), Value, Min, Max));
    return Value;
}
