#include "image_builder/project_xml.h"

#include "image_builder/build_error.h"

#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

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
        [](const QString &p) { return QFileInfo(p).isFile(); },
        [](const QString &p) {
            QFile f(p);
            if (!f.open(QIODevice::ReadOnly))
                throw EBuildError(QStringLiteral("%1: the file cannot be read (%2)")
                                      .arg(Build_File_Name(p), f.errorString()));
            return f.readAll();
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

static void Copy_Node(const pugi::xml_node &src, TXml_Node &dst)
{
    dst.Name = QString::fromUtf8(src.name());
    for (auto a = src.first_attribute(); a; a = a.next_attribute())
        dst.Attrs.emplace_back(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    for (auto c = src.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            dst.Children.emplace_back();
            Copy_Node(c, dst.Children.back());
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            dst.Text += QString::fromUtf8(c.value());
        }
    }
}

TXml_Node Parse_Project_Xml(const QByteArray &Data, const QString &Name)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(Data.constData(), size_t(Data.size()), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        const qsizetype off = std::min<qsizetype>(qsizetype(r.offset), Data.size());
        const int line = int(Data.left(off).count('\n')) + 1;
        throw EBuildError(QStringLiteral("%1, line %2: the file is not valid XML (%3)")
                              .arg(Name).arg(line).arg(QString::fromUtf8(r.description())));
    }
    // The root is the first element, whatever comes before it.
    const pugi::xml_node root = doc.document_element();
    if (!root)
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
    const qsizetype n = S.size();
    qsizetype i = 0;
    bool neg = false;
    if (i < n && (S[i] == u'-' || S[i] == u'+')) {
        neg = S[i] == u'-';
        ++i;
    }
    if (i == n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = S[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (neg)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    Value = int32_t(v);
    return true;
}

QString Upper_Ascii(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString Trim_Blanks(const QString &S)
{
    qsizetype b = 0, e = S.size();
    while (b < e && S[b].unicode() <= 32)
        ++b;
    while (e > b && S[e - 1].unicode() <= 32)
        --e;
    return S.mid(b, e - b);
}

bool TParGen_Reader::Load(const QString &Path)
{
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
