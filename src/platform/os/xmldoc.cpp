#include "platform/os/xmldoc.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/fileutils.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Nodes made by CreateNode and nodes taken out of a list live under this
// top-level element until the document is cleared. An XML name cannot start
// with '#', so no file read can hold it; lists, the root lookup and saving pass
// it over.
const char kDetachedName[] = "#detached";

bool IsDetachedHolder(pugi::xml_node n)
{
    return n.type() == pugi::node_element && n.parent().type() == pugi::node_document
           && std::strcmp(n.name(), kDetachedName) == 0;
}

pugi::xml_node FirstVisible(pugi::xml_node n)
{
    while (n && IsDetachedHolder(n))
        n = n.next_sibling();
    return n;
}

pugi::xml_node NextVisible(pugi::xml_node n)
{
    return FirstVisible(n.next_sibling());
}

// A name the writer can put out as it is: a letter, '_' or ':' first, then
// letters, digits, '.', '-', '_' or ':' (every non-ASCII letter counts).
bool IsXmlName(const std::string &name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        const bool more = (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!(start || (i > 0 && more)))
            return false;
    }
    return true;
}

void CheckName(const std::string &name)
{
    if (!IsXmlName(name))
        throw EXMLDocError(QStringLiteral("\"%1\" is not a valid XML name").arg(QString::fromStdString(name)));
}

std::string Utf8(const QString &s)
{
    return s.toStdString();
}

// QString::fromUtf8 drops a leading byte-order mark; in a value it is data.
// Only a text that starts with one needs the slower decoder that keeps it.
QString FromUtf8(QByteArrayView s)
{
    if (!s.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(s);
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return dec(s);
}

const char *NodeTypeName(pugi::xml_node_type t)
{
    switch (t) {
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    case pugi::node_document:
        return "#document";
    case pugi::node_declaration:
        return "xml";
    default:
        return "";
    }
}

bool IsTextNode(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Characters that XML 1.0 has no place for, not even as a reference: the
// control characters other than tab and line breaks, and U+FFFE and U+FFFF.
// Length of the one at s in bytes, or 0 for a character that may stay.
int UnwritableLength(const char *s)
{
    const auto c = uchar(s[0]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        return 1;
    if (c == 0xEF && uchar(s[1]) == 0xBF && (uchar(s[2]) == 0xBE || uchar(s[2]) == 0xBF))
        return 3;
    return 0;
}

// U+FFFD, the replacement character, in UTF-8.
constexpr char Replacement[] = "\xEF\xBF\xBD";

// Copies s with U+FFFD in place of what XML 1.0 cannot hold.
QByteArray Writable(const char *s)
{
    QByteArray v;
    for (; *s; ++s) {
        if (const int n = UnwritableLength(s)) {
            s += n - 1;
            v += Replacement;
            continue;
        }
        v += *s;
    }
    return v;
}

// The writer. Text escapes & < > and CR (which a reader would turn into LF);
// attribute values also escape the quote, tab and line breaks (which a
// reader would turn into blanks). DEL and the C1 controls are written as
// references, so that no tool reads them as raw control bytes, and what XML
// 1.0 cannot hold at all becomes U+FFFD, which shows where it was: every
// file written is well-formed, and writing what was read back settles.
// Comments, CDATA sections and processing instructions are kept readable
// whatever they hold.
void AppendEscaped(QByteArray &out, const char *s, bool attribute)
{
    for (; *s; ++s) {
        if (const int n = UnwritableLength(s)) {
            s += n - 1;
            out += Replacement;
            continue;
        }
        if (*s == '\x7F') {
            out += "&#x7F;";
            continue;
        }
        if (uchar(s[0]) == 0xC2 && uchar(s[1]) >= 0x80 && uchar(s[1]) <= 0x9F) {
            out += "&#x" + QByteArray::number(uchar(s[1]), 16).toUpper() + ';';
            ++s;
            continue;
        }
        switch (*s) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += *s;
        }
    }
}

void AppendComment(QByteArray &out, const char *text)
{
    out += "<!--";
    char last = 0;
    const QByteArray v = Writable(text);
    for (const char *s = v.constData(); *s; ++s) {
        if (*s == '-' && last == '-')
            out += ' ';
        out += *s;
        last = *s;
    }
    if (last == '-')
        out += ' ';
    out += "-->";
}

void AppendCData(QByteArray &out, const char *s)
{
    QByteArray v = Writable(s);
    v.replace("]]>", "]]]]><![CDATA[>");
    out += "<![CDATA[" + v + "]]>";
}

void AppendStart(QByteArray &out, pugi::xml_node n)
{
    switch (n.type()) {
    case pugi::node_element:
        out += '<';
        out += n.name();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            AppendEscaped(out, a.value(), true);
            out += '"';
        }
        out += n.first_child() ? ">" : "/>";
        break;
    case pugi::node_pcdata:
        AppendEscaped(out, n.value(), false);
        break;
    case pugi::node_cdata:
        AppendCData(out, n.value());
        break;
    case pugi::node_comment:
        AppendComment(out, n.value());
        break;
    case pugi::node_pi: {
        QByteArray v = Writable(n.value());
        v.replace("?>", "? >");
        out += "<?" + QByteArray(n.name()) + (v.isEmpty() ? "" : " ") + v + "?>";
        break;
    }
    case pugi::node_doctype:
        out += "<!DOCTYPE " + QByteArray(n.value()) + ">";
        break;
    default:
        break; // the declaration: files are UTF-8 without one
    }
}

// Writes Top and everything under it, without recursion: nesting may be deep.
void AppendTree(QByteArray &out, pugi::xml_node top)
{
    pugi::xml_node n = top;
    for (;;) {
        AppendStart(out, n);
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling()) {
            n = n.parent();
            out += "</" + QByteArray(n.name()) + ">";
        }
        if (n == top)
            return;
        n = n.next_sibling();
    }
}

// The parser reports the place of an error as an offset into its own UTF-8
// copy of the input; the line and column are counted in that text.
QByteArray AsParsedText(const QByteArray &data, pugi::xml_encoding enc)
{
    switch (enc) {
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
        auto dec = QStringDecoder(enc == pugi::encoding_utf16_le ? QStringDecoder::Utf16LE
                                                                 : QStringDecoder::Utf16BE,
                                  QStringDecoder::Flag::ConvertInitialBom);
        QString s = dec(data);
        return s.toUtf8();
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be: {
        auto dec = QStringDecoder(enc == pugi::encoding_utf32_le ? QStringDecoder::Utf32LE
                                                                 : QStringDecoder::Utf32BE,
                                  QStringDecoder::Flag::ConvertInitialBom);
        QString s = dec(data);
        return s.toUtf8();
    }
    case pugi::encoding_latin1:
        return QString::fromLatin1(data).toUtf8();
    default:
        return data;
    }
}

// Whether the text holds "&#" anywhere: only a character reference can put
// into a parsed text what the bytes of the file do not hold.
bool HasCharReference(const QByteArray &data)
{
    const char *p = data.constData();
    const char *end = p + data.size();
    while ((p = static_cast<const char *>(std::memchr(p, '&', size_t(end - p))))) {
        if (++p < end && *p == '#')
            return true;
    }
    return false;
}

// The offset of the first NUL the parser would take as the end of a text: a
// raw NUL byte anywhere, or a reference "&#0;" or "&#x0;" (any number of
// zeros) outside comments, CDATA sections and processing instructions; -1
// when there is none. Such a text would be cut short without a word.
// References tells whether the text holds "&#" at all.
qsizetype FirstNul(const QByteArray &data, bool references)
{
    const char *p = data.constData();
    const void *nul = std::memchr(p, '\0', size_t(data.size()));
    const qsizetype raw = nul ? static_cast<const char *>(nul) - p : -1;
    const qsizetype n = raw >= 0 ? raw : data.size();
    // Without a character reference only a raw NUL can stand.
    if (!references)
        return raw;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '<') {
            const char *end = nullptr;
            const auto Starts = [&](const char *Open, qsizetype Len) {
                return data.size() - i >= Len && std::memcmp(p + i, Open, size_t(Len)) == 0;
            };
            if (Starts("<!--", 4))
                end = "-->";
            else if (Starts("<![CDATA[", 9))
                end = "]]>";
            else if (Starts("<?", 2))
                end = "?>";
            if (end) {
                const qsizetype e = data.indexOf(end, i + 2);
                if (e < 0 || e >= n)
                    break;
                i = e;
            }
            continue;
        }
        if (p[i] != '&' || i + 2 >= n || p[i + 1] != '#')
            continue;
        qsizetype k = i + 2;
        if (p[k] == 'x')
            ++k;
        const qsizetype digits = k;
        while (k < n && p[k] == '0')
            ++k;
        if (k > digits && k < n && p[k] == ';')
            return i;
    }
    return raw;
}

// The offset of the first byte that is not part of a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or -1.
qsizetype FirstBadUtf8(const QByteArray &data)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n;) {
        // ASCII thirty-two bytes at a time.
        if (n - i >= 32) {
            uint64_t w[4];
            std::memcpy(w, p + i, 32);
            if (!((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL)) {
                i += 32;
                continue;
            }
        }
        if (n - i >= 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (!(w & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else
            return i;
        if (i + len > n)
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += len;
    }
    return -1;
}

bool IsUtf8(const char *s)
{
    // Most texts are ASCII: nothing to decode.
    for (const char *c = s; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return FirstBadUtf8(QByteArray::fromRawData(s, qsizetype(std::strlen(s)))) < 0;
    return true;
}

// A number below 1024 made of a name's first two bytes.
unsigned NameKey(const char *name)
{
    const auto first = uchar(name[0]);
    const unsigned second = first ? uchar(name[1]) : 0;
    return (first * 31u + second) % 1024u;
}

// Scratch memory of the attribute checks and lists, kept for the thread
// between loads: made anew for each wide element, its pages would be
// faulted in again every time, which costs more than the work done in them.
// What grew past a bound (some 2 MB a vector, an element of over 100,000
// attributes) is given back after use.
struct TAttr_Scratch
{
    std::vector<uint64_t> Slots;
    std::vector<const char *> Names, Values;
    std::vector<qsizetype> Lengths;

    void Trim()
    {
        constexpr size_t Kept = size_t(1) << 18;
        if (Slots.capacity() > Kept)
            std::vector<uint64_t>().swap(Slots);
        if (Names.capacity() > Kept)
            std::vector<const char *>().swap(Names);
        if (Values.capacity() > Kept)
            std::vector<const char *>().swap(Values);
        if (Lengths.capacity() > Kept)
            std::vector<qsizetype>().swap(Lengths);
    }
};

TAttr_Scratch &Scratch()
{
    thread_local TAttr_Scratch S;
    return S;
}

uint64_t NameHash(const char *name)
{
    uint64_t h = 14695981039346656037ull;
    for (const char *c = name; *c; ++c)
        h = (h ^ uchar(*c)) * 1099511628211ull;
    return h;
}

// The index of the first name in Names that an earlier one repeats, or -1;
// the first Known names are distinct. An open-addressing table sized for all
// of them holds in each slot the upper half of a name's hash and its index
// (plus one), so that only names whose hashes agree are compared whole, and
// each slot is fetched some names ahead so that the misses of a table larger
// than the cache overlap.
qsizetype FirstRepeat(const std::vector<const char *> &Names, qsizetype Known, std::vector<uint64_t> &Slots)
{
    const qsizetype n = qsizetype(Names.size());
    size_t size = 64;
    while (size < 2 * size_t(n))
        size *= 2;
    const size_t mask = size - 1;
    Slots.assign(size, 0);
    constexpr qsizetype Ahead = 32;
    uint64_t hashes[Ahead];
    for (qsizetype i = 0; i < std::min(n, Ahead); ++i) {
        hashes[i] = NameHash(Names[size_t(i)]);
        __builtin_prefetch(&Slots[hashes[i] & mask], 1);
    }
    for (qsizetype i = 0; i < n; ++i) {
        const uint64_t h = hashes[i % Ahead];
        if (i + Ahead < n) {
            const uint64_t next = NameHash(Names[size_t(i + Ahead)]);
            hashes[i % Ahead] = next;
            __builtin_prefetch(&Slots[next & mask], 1);
        }
        const uint64_t tag = h >> 32;
        for (size_t k = h & mask;; k = (k + 1) & mask) {
            const uint64_t slot = Slots[k];
            if (!slot) {
                Slots[k] = (tag << 32) | uint64_t(i + 1);
                break;
            }
            if (i >= Known && slot >> 32 == tag
                && std::strcmp(Names[size_t((slot & 0xFFFFFFFFu) - 1)], Names[size_t(i)]) == 0)
                return i;
        }
    }
    return -1;
}

// Why Node may not stand in a document although the parser let it pass: an
// element that names an attribute twice, or a character reference to
// something that is not a character (which would leave bad UTF-8 behind).
// Empty when it may stand. References tells whether the text holds "&#".
QString NodeFault(pugi::xml_node c, bool references)
{
    if (references && !IsUtf8(c.value()))
        return QStringLiteral("Character reference to an invalid character");
    const auto BadValue = [](const char *name) {
        return QStringLiteral("Character reference to an invalid character in attribute \"%1\"")
            .arg(QString::fromUtf8(name));
    };
    const auto Repeated = [&c](const char *name) {
        return QStringLiteral("Attribute \"%1\" repeated in element \"%2\"")
            .arg(QString::fromUtf8(name), QString::fromUtf8(c.name()));
    };
    // The first sixteen names are told apart by their first two bytes (a bit
    // each in a small set); only names that share them are compared whole.
    // An element with more goes through FirstRepeat, in linear time.
    constexpr int Few = 16;
    const char *few[Few];
    unsigned fewKeys[Few];
    uint64_t keys[16] = {};
    int count = 0;
    // A parsed attribute's name is never empty; past the last attribute the
    // name is the empty text (one library call less for each attribute).
    pugi::xml_attribute a = c.first_attribute();
    for (;; a = a.next_attribute(), ++count) {
        const char *name = a.name();
        if (!*name)
            return QString();
        if (count == Few)
            break;
        if (references && !IsUtf8(a.value()))
            return BadValue(name);
        const unsigned key = NameKey(name);
        few[count] = name;
        fewKeys[count] = key;
        uint64_t &word = keys[key / 64];
        const uint64_t bit = uint64_t(1) << (key % 64);
        if (word & bit)
            for (int k = 0; k < count; ++k)
                if (fewKeys[k] == key && std::strcmp(few[k], name) == 0)
                    return Repeated(name);
        word |= bit;
    }
    TAttr_Scratch &S = Scratch();
    S.Names.assign(few, few + Few);
    S.Values.clear();
    for (; *a.name(); a = a.next_attribute()) {
        S.Names.push_back(a.name());
        if (references)
            S.Values.push_back(a.value());
    }
    const qsizetype repeat = FirstRepeat(S.Names, Few, S.Slots);
    const qsizetype checked = repeat < 0 ? qsizetype(S.Names.size()) : repeat + 1;
    QString fault;
    for (qsizetype i = Few; references && fault.isEmpty() && i < checked; ++i)
        if (!IsUtf8(S.Values[size_t(i - Few)]))
            fault = BadValue(S.Names[size_t(i)]);
    if (fault.isEmpty() && repeat >= 0)
        fault = Repeated(S.Names[size_t(repeat)]);
    S.Trim();
    return fault;
}

// The first node in document order with a fault (see NodeFault), its reason
// in Reason. Walks without recursion: nesting may be deep.
pugi::xml_node FirstUnsoundNode(pugi::xml_node doc, QString &reason, bool references)
{
    pugi::xml_node c = doc.first_child();
    while (c) {
        reason = NodeFault(c, references);
        if (!reason.isEmpty())
            return c;
        if (c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c && c != doc && !c.next_sibling())
            c = c.parent();
        if (!c || c == doc)
            break;
        c = c.next_sibling();
    }
    return pugi::xml_node();
}

} // namespace

// ---------------------------------------------------------------- IXMLNode

pugi::xml_node IXMLNode::Checked() const
{
    if (!m_node)
        throw EXMLDocError(QStringLiteral("Operation on an empty XML node"));
    return m_node;
}

QString IXMLNode::NodeName() const
{
    pugi::xml_node n = Checked();
    if (n.type() == pugi::node_element || n.type() == pugi::node_pi)
        return FromUtf8(n.name());
    return QString::fromLatin1(NodeTypeName(n.type()));
}

Xml::TNodeType IXMLNode::NodeType() const
{
    switch (Checked().type()) {
    case pugi::node_element:
        return ntElement;
    case pugi::node_pcdata:
        return ntText;
    case pugi::node_cdata:
        return ntCData;
    case pugi::node_comment:
        return ntComment;
    case pugi::node_pi:
    case pugi::node_declaration:
        return ntProcessingInstr;
    case pugi::node_doctype:
        return ntDocType;
    case pugi::node_document:
        return ntDocument;
    default:
        return ntReserved;
    }
}

QString IXMLNode::Text() const
{
    pugi::xml_node n = Checked();
    if (n.type() != pugi::node_element && n.type() != pugi::node_document)
        return FromUtf8(n.value());
    QByteArray text;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (IsTextNode(c))
            text += c.value();
    return FromUtf8(text);
}

void IXMLNode::SetText(const QString &Value)
{
    pugi::xml_node n = Checked();
    if (n.type() != pugi::node_element) {
        SetNodeValue(Value);
        return;
    }
    pugi::xml_node firstText;
    for (pugi::xml_node c = n.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (IsTextNode(c)) {
            if (!firstText && c.type() == pugi::node_pcdata)
                firstText = c;
            else
                n.remove_child(c);
        }
        c = next;
    }
    if (Value.isEmpty()) {
        if (firstText)
            n.remove_child(firstText);
        return;
    }
    if (!firstText)
        firstText = n.prepend_child(pugi::node_pcdata);
    firstText.set_value(Utf8(Value).c_str());
}

QString IXMLNode::NodeValue() const
{
    pugi::xml_node n = Checked();
    if (n.type() == pugi::node_element || n.type() == pugi::node_document)
        return QString();
    return FromUtf8(n.value());
}

void IXMLNode::SetNodeValue(const QString &Value)
{
    pugi::xml_node n = Checked();
    if (!n.set_value(Utf8(Value).c_str()))
        throw EXMLDocError(QStringLiteral("Node \"%1\" has no value to set").arg(NodeName()));
}

bool IXMLNode::IsTextElement() const
{
    pugi::xml_node n = Checked();
    if (n.type() != pugi::node_element)
        return false;
    pugi::xml_node c = n.first_child();
    return c && IsTextNode(c) && !c.next_sibling();
}

bool IXMLNode::HasAttribute(const QString &Name) const
{
    return bool(Checked().attribute(Utf8(Name).c_str()));
}

std::optional<QString> IXMLNode::Attribute(const QString &Name) const
{
    pugi::xml_attribute a = Checked().attribute(Utf8(Name).c_str());
    if (!a)
        return std::nullopt;
    return FromUtf8(a.value());
}

QString IXMLNode::Attributes(const QString &Name) const
{
    std::optional<QString> v = Attribute(Name);
    if (!v)
        throw EConvertError(QStringLiteral("Attribute \"%1\" of element \"%2\" is missing")
                                .arg(Name, NodeName()));
    return *v;
}

QString IXMLNode::AttributeDef(const QString &Name, const QString &Default) const
{
    return Attribute(Name).value_or(Default);
}

void IXMLNode::SetAttribute(const QString &Name, const QString &Value)
{
    pugi::xml_node n = Checked();
    if (n.type() != pugi::node_element)
        throw EXMLDocError(QStringLiteral("Only an element has attributes (\"%1\")").arg(Name));
    const std::string name = Utf8(Name);
    CheckName(name);
    pugi::xml_attribute a = n.attribute(name.c_str());
    if (!a)
        a = n.append_attribute(name.c_str());
    a.set_value(Utf8(Value).c_str());
}

bool IXMLNode::RemoveAttribute(const QString &Name)
{
    return Checked().remove_attribute(Utf8(Name).c_str());
}

int IXMLNode::AttributeCount() const
{
    int count = 0;
    for (pugi::xml_attribute a = Checked().first_attribute(); a; a = a.next_attribute())
        ++count;
    return count;
}

static pugi::xml_attribute AttributeAt(pugi::xml_node n, int Index)
{
    pugi::xml_attribute a = n.first_attribute();
    for (int i = 0; a && i < Index; ++i)
        a = a.next_attribute();
    if (Index < 0 || !a)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return a;
}

QString IXMLNode::AttributeName(int Index) const
{
    return FromUtf8(AttributeAt(Checked(), Index).name());
}

QString IXMLNode::AttributeValue(int Index) const
{
    return FromUtf8(AttributeAt(Checked(), Index).value());
}

namespace {

// The texts of an attribute list, decoded into one shared block of UTF-16
// text: a list of n attributes costs one allocation, not 2n. Each text is a
// QString over its own slice of the block, ended by a NUL as every QString
// is, and holds one reference to the block; the block goes with the last of
// them. A QString that changes copies its slice first (the block is shared,
// or, for the last holder, the rest of it is unused), so the texts behave as
// separately made strings; only their memory is one.
class TSharedTexts
{
public:
    // Room for Units UTF-16 units, for Texts texts; every one of them must
    // be taken, as the block starts with their references.
    TSharedTexts(qsizetype Units, int Texts)
    {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(Units);
        if (!header)
            throw std::bad_alloc();
        header->ref_.storeRelaxed(Texts);
        m_header = header;
        m_next = data;
        m_end = data + Units;
    }
    TSharedTexts(const TSharedTexts &) = delete;
    TSharedTexts &operator=(const TSharedTexts &) = delete;

    // The non-empty UTF-8 text S of Length bytes, decoded as FromUtf8
    // decodes it (a byte-order mark is data wherever it stands).
    QString Take(const char *S, qsizetype Length) noexcept
    {
        char16_t *const start = m_next;
        const auto *p = reinterpret_cast<const unsigned char *>(S);
        const auto *const end = p + Length;
        while (p != end && *p < 0x80)
            *m_next++ = char16_t(*p++);
        if (p != end) {
            // UTF-8 of k bytes takes at most k units, so the room counted
            // for the bytes holds the decoded text.
            QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            m_next = reinterpret_cast<char16_t *>(dec.appendToBuffer(
                reinterpret_cast<QChar *>(m_next), QByteArrayView(reinterpret_cast<const char *>(p), end - p)));
        }
        const qsizetype size = m_next - start;
        *m_next++ = u'\0';
        Q_ASSERT(m_next <= m_end);
        return QString(QString::DataPointer(m_header, start, size));
    }

private:
    QTypedArrayData<char16_t> *m_header = nullptr;
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
};

} // namespace

std::vector<std::pair<QString, QString>> IXMLNode::AttributeList() const
{
    std::vector<std::pair<QString, QString>> list;
    const pugi::xml_node n = Checked();
    // One walk of the library's list takes every text; the block is then
    // filled from the scratch, without another call for each attribute.
    TAttr_Scratch &S = Scratch();
    S.Names.clear();
    S.Values.clear();
    S.Lengths.clear();
    int texts = 0;
    qsizetype units = 0;
    // Past the last attribute the name is the empty text; only an empty
    // name asks whether the list has ended (one library call less for each).
    for (pugi::xml_attribute a = n.first_attribute();; a = a.next_attribute()) {
        const char *name = a.name();
        if (!*name && !a)
            break;
        const char *value = a.value();
        S.Names.push_back(name);
        S.Values.push_back(value);
        for (const char *t : {name, value}) {
            const qsizetype length = qsizetype(std::strlen(t));
            S.Lengths.push_back(length);
            if (length) {
                ++texts;
                units += length + 1;
            }
        }
    }
    list.reserve(S.Names.size());
    if (!texts) {
        list.resize(S.Names.size());
        S.Trim();
        return list;
    }
    // From here on nothing throws: every text is taken, as the block counts.
    TSharedTexts shared(units, texts);
    const auto Take = [&shared](const char *t, qsizetype length) { return length ? shared.Take(t, length) : QString(); };
    for (size_t i = 0; i < S.Names.size(); ++i) {
        QString name = Take(S.Names[i], S.Lengths[2 * i]);
        list.emplace_back(std::move(name), Take(S.Values[i], S.Lengths[2 * i + 1]));
    }
    S.Trim();
    return list;
}

IXMLNodeList IXMLNode::ChildNodes() const
{
    return IXMLNodeList(Checked());
}

bool IXMLNode::HasChildNodes() const
{
    return bool(FirstVisible(Checked().first_child()));
}

IXMLNode IXMLNode::AddChild(const QString &TagName, int Index)
{
    pugi::xml_node n = Checked();
    if (n.type() != pugi::node_element && n.type() != pugi::node_document)
        throw EXMLDocError(QStringLiteral("Cannot add \"%1\" to a %2 node").arg(TagName, NodeName()));
    const std::string name = Utf8(TagName);
    CheckName(name);
    pugi::xml_node child;
    IXMLNodeList list(n);
    if (Index < 0 || Index >= list.Count())
        child = n.append_child(name.c_str());
    else
        child = n.insert_child_before(name.c_str(), list.Get(Index).m_node);
    return IXMLNode(child);
}

IXMLNode IXMLNode::ParentNode() const
{
    pugi::xml_node p = Checked().parent();
    if (IsDetachedHolder(p))
        return IXMLNode();
    return IXMLNode(p);
}

IXMLNode IXMLNode::NextSibling() const
{
    pugi::xml_node n = Checked();
    if (IsDetachedHolder(n.parent()))
        return IXMLNode();
    return IXMLNode(NextVisible(n));
}

IXMLNode IXMLNode::PreviousSibling() const
{
    pugi::xml_node n = Checked();
    if (IsDetachedHolder(n.parent()))
        return IXMLNode();
    n = n.previous_sibling();
    while (n && IsDetachedHolder(n))
        n = n.previous_sibling();
    return IXMLNode(n);
}

// ---------------------------------------------------------------- IXMLNodeList

pugi::xml_node IXMLNodeList::Parent() const
{
    if (!m_parent)
        throw EXMLDocError(QStringLiteral("Operation on an empty XML node list"));
    return m_parent;
}

IXMLNodeList::iterator &IXMLNodeList::iterator::operator++()
{
    m_n = NextVisible(m_n);
    return *this;
}

IXMLNodeList::iterator IXMLNodeList::begin() const
{
    return iterator(FirstVisible(Parent().first_child()));
}

int IXMLNodeList::Count() const
{
    int count = 0;
    for (pugi::xml_node c = FirstVisible(Parent().first_child()); c; c = NextVisible(c))
        ++count;
    return count;
}

IXMLNode IXMLNodeList::Get(int Index) const
{
    pugi::xml_node c = FirstVisible(Parent().first_child());
    for (int i = 0; c && i < Index; ++i)
        c = NextVisible(c);
    if (Index < 0 || !c)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return IXMLNode(c);
}

IXMLNode IXMLNodeList::First() const
{
    return IXMLNode(FirstVisible(Parent().first_child()));
}

IXMLNode IXMLNodeList::Last() const
{
    pugi::xml_node c = Parent().last_child();
    while (c && IsDetachedHolder(c))
        c = c.previous_sibling();
    return IXMLNode(c);
}

IXMLNode IXMLNodeList::FindNode(const QString &Name) const
{
    for (IXMLNode n : *this)
        if (n.NodeName() == Name)
            return n;
    return IXMLNode();
}

int IXMLNodeList::IndexOf(const IXMLNode &Node) const
{
    int i = 0;
    for (IXMLNode n : *this) {
        if (n == Node)
            return i;
        ++i;
    }
    return -1;
}

int IXMLNodeList::IndexOf(const QString &Name) const
{
    int i = 0;
    for (IXMLNode n : *this) {
        if (n.NodeName() == Name)
            return i;
        ++i;
    }
    return -1;
}

pugi::xml_node IXMLNodeList::Attach(const IXMLNode &Node) const
{
    pugi::xml_node parent = Parent();
    pugi::xml_node n = Node.Checked();
    if (n.type() == pugi::node_document || IsDetachedHolder(n))
        throw EXMLDocError(QStringLiteral("This node cannot be added to a list"));
    if (parent.type() != pugi::node_element && parent.type() != pugi::node_document)
        throw EXMLDocError(QStringLiteral("A %1 node has no child nodes").arg(IXMLNode(parent).NodeName()));
    for (pugi::xml_node p = parent; p; p = p.parent())
        if (p == n)
            throw EXMLDocError(QStringLiteral("A node cannot be added below itself"));
    if (n.root() != parent.root())
        throw EXMLDocError(QStringLiteral("The node belongs to another document"));
    return n;
}

int IXMLNodeList::Add(const IXMLNode &Node)
{
    pugi::xml_node n = Attach(Node);
    if (!Parent().append_move(n))
        throw EXMLDocError(QStringLiteral("The node cannot be added here"));
    return Count() - 1;
}

void IXMLNodeList::Insert(int Index, const IXMLNode &Node)
{
    pugi::xml_node n = Attach(Node);
    if (Index < 0 || Index >= Count()) {
        Add(Node);
        return;
    }
    pugi::xml_node before = Get(Index).m_node;
    if (before == n)
        return;
    if (!Parent().insert_move_before(n, before))
        throw EXMLDocError(QStringLiteral("The node cannot be inserted here"));
}

static void Detach(pugi::xml_node n)
{
    pugi::xml_node doc = n.root();
    pugi::xml_node holder;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling())
        if (IsDetachedHolder(c)) {
            holder = c;
            break;
        }
    if (!holder)
        holder = doc.append_child(kDetachedName);
    holder.append_move(n);
}

void IXMLNodeList::Delete(int Index)
{
    Detach(Get(Index).m_node);
}

int IXMLNodeList::Delete(const QString &Name)
{
    int i = IndexOf(Name);
    if (i >= 0)
        Delete(i);
    return i;
}

int IXMLNodeList::Remove(const IXMLNode &Node)
{
    int i = IndexOf(Node);
    if (i >= 0)
        Delete(i);
    return i;
}

void IXMLNodeList::Clear()
{
    pugi::xml_node parent = Parent();
    for (pugi::xml_node c = FirstVisible(parent.first_child()); c; c = FirstVisible(parent.first_child()))
        Detach(c);
}

// ---------------------------------------------------------------- TXMLDocument

TXMLDocument::TXMLDocument(TComponent *AOwner)
    : TComponent(AOwner), m_doc(std::make_unique<pugi::xml_document>())
{
}

TXMLDocument::~TXMLDocument() = default;

void TXMLDocument::SetActive(bool Value)
{
    if (m_active == Value)
        return;
    if (!Value)
        Reset();
    m_active = Value;
}

void TXMLDocument::Reset()
{
    m_doc->reset();
    m_text = QByteArray();
}

void TXMLDocument::Clear()
{
    Reset();
    m_active = true;
}

bool TXMLDocument::TryParse(QByteArray &Data, bool InPlace, QString &Reason, ptrdiff_t &Offset,
                            pugi::xml_encoding &Encoding)
{
    Reset();
    m_active = true;
    // The checks of the raw bytes come first: parsing in place writes over them.
    const bool references = HasCharReference(Data);
    const qsizetype nul = FirstNul(Data, references);
    const bool rawNul = nul >= 0 && Data[nul] == '\0';
    const qsizetype highBeforeNul =
        nul > 0 ? std::count_if(Data.cbegin(), Data.cbegin() + nul, [](char c) { return uchar(c) >= 0x80; }) : 0;
    const qsizetype badUtf8 = nul < 0 ? FirstBadUtf8(Data) : -1;
    const uchar badByte = badUtf8 >= 0 ? uchar(Data[badUtf8]) : 0;
    // Blank text between elements is layout, not data; the text of an element
    // that holds only blanks is data (a setting typed as spaces).
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration
                             | pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result r;
    if (InPlace) {
        // The document's names and texts point into these bytes from now on.
        m_text = std::move(Data);
        r = m_doc->load_buffer_inplace(m_text.data(), size_t(m_text.size()), options);
    } else {
        r = m_doc->load_buffer(Data.constData(), size_t(Data.size()), options);
    }
    Encoding = r.encoding;
    m_errorLine = 0;
    if (!r) {
        Reason = QString::fromLatin1(r.description());
        Offset = r.offset;
        m_errorCode = int(r.status);
        Reset();
        return false;
    }
    // The checks below have codes after the parser's own.
    m_errorCode = int(pugi::status_no_document_element) + 1;
    // The parser is lenient where a document must not be: it takes
    // fragments, repeated attributes and bytes that are not UTF-8.
    int roots = 0;
    for (pugi::xml_node c = m_doc->first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && ++roots == 2) {
            Reason = QStringLiteral("More than one root element");
            Offset = c.offset_debug();
            break;
        }
    // A NUL ends a text where it stands; in a Latin-1 file as in a UTF-8 one
    // its byte is the character. The offset is counted in the text as
    // parsed: each Latin-1 byte above 0x7F before it took two bytes there.
    const bool singleBytes = r.encoding == pugi::encoding_utf8 || r.encoding == pugi::encoding_latin1;
    if (Reason.isEmpty() && singleBytes && nul >= 0) {
        Reason = rawNul ? QStringLiteral("NUL character") : QStringLiteral("Character reference to an invalid character");
        Offset = nul + (r.encoding == pugi::encoding_latin1 ? highBeforeNul : 0);
    }
    if (Reason.isEmpty() && r.encoding == pugi::encoding_utf8 && badUtf8 >= 0) {
        Reason = QStringLiteral("Invalid UTF-8 byte 0x%1")
                     .arg(QString::number(badByte, 16).toUpper().rightJustified(2, QChar('0')));
        Offset = badUtf8;
    }
    if (Reason.isEmpty())
        if (pugi::xml_node bad = FirstUnsoundNode(*m_doc, Reason, references))
            Offset = bad.offset_debug();
    if (Reason.isEmpty()) {
        m_errorCode = 0;
        return true;
    }
    Reset();
    return false;
}

void TXMLDocument::Raise(const QByteArray &Data, pugi::xml_encoding Encoding, const QString &Source,
                         const QString &Reason, ptrdiff_t Offset)
{
    const QByteArray text = AsParsedText(Data, Encoding);
    const qsizetype offset = qBound<qsizetype>(0, qsizetype(Offset), text.size());
    int line = 1;
    qsizetype lineStart = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const int column = int(QString::fromUtf8(text.mid(lineStart, qMax<qsizetype>(0, offset - lineStart))).size()) + 1;
    m_errorLine = line;
    throw EXMLDocError(QStringLiteral("%1: %2 at line %3, column %4").arg(Source, Reason).arg(line).arg(column));
}

void TXMLDocument::Parse(const QByteArray &Data, const QString &Source)
{
    QByteArray data = Data;
    QString reason;
    ptrdiff_t offset = 0;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (!TryParse(data, false, reason, offset, encoding))
        Raise(Data, encoding, Source, reason, offset);
}

namespace {

QByteArray ReadXmlFile(const QString &FileName)
{
    try {
        return ReadFileBytes(FileName);
    } catch (const EFOpenError &E) {
        throw EXMLDocError(E.Message);
    }
}

} // namespace

void TXMLDocument::LoadFromFile(const QString &FileName)
{
    QByteArray data;
    try {
        data = ReadXmlFile(FileName);
    } catch (const EXMLDocError &) {
        Reset();
        m_active = true;
        throw;
    }
    m_fileName = FileName;
    const QString source = QStringLiteral("XML file \"%1\"").arg(FileName);
    // A large file is parsed where it was read, without a copy.
    QString reason;
    ptrdiff_t offset = 0;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (TryParse(data, true, reason, offset, encoding))
        return;
    // The parser has written over the bytes it read: the message's line and
    // column are counted in the file as read again, parsed as a copy.
    try {
        data = ReadXmlFile(FileName);
    } catch (const EXMLDocError &) {
        Reset();
        throw;
    }
    Parse(data, source);
}

void TXMLDocument::LoadFromXML(const QString &XML)
{
    LoadFromXML(XML.toUtf8());
}

void TXMLDocument::LoadFromXML(const QByteArray &XML)
{
    Parse(XML, QStringLiteral("XML text"));
}

QByteArray TXMLDocument::SaveToBytes() const
{
    QByteArray out;
    for (pugi::xml_node c = FirstVisible(m_doc->first_child()); c; c = NextVisible(c))
        AppendTree(out, c);
    return out;
}

void TXMLDocument::SaveToFile(const QString &FileName, TWriteAccess Access) const
{
    AtomicWriteFile(FileName, SaveToBytes(), Access);
}

void TXMLDocument::SaveToXML(QString &XML) const
{
    XML = QString::fromUtf8(SaveToBytes());
}

QString TXMLDocument::SaveToXML() const
{
    return QString::fromUtf8(SaveToBytes());
}

IXMLNode TXMLDocument::DocumentElement() const
{
    for (pugi::xml_node c = FirstVisible(m_doc->first_child()); c; c = NextVisible(c))
        if (c.type() == pugi::node_element)
            return IXMLNode(c);
    return IXMLNode();
}

IXMLNodeList TXMLDocument::ChildNodes() const
{
    return IXMLNodeList(*m_doc);
}

IXMLNode TXMLDocument::Node() const
{
    return IXMLNode(*m_doc);
}

IXMLNode TXMLDocument::AddChild(const QString &TagName)
{
    if (DocumentElement())
        throw EXMLDocError(QStringLiteral("The document already has a root element (\"%1\")")
                               .arg(DocumentElement().NodeName()));
    m_active = true;
    return IXMLNode(*m_doc).AddChild(TagName);
}

IXMLNode TXMLDocument::CreateNode(const QString &NameOrData, Xml::TNodeType NodeType)
{
    m_active = true;
    pugi::xml_node holder;
    for (pugi::xml_node c = m_doc->first_child(); c; c = c.next_sibling())
        if (IsDetachedHolder(c)) {
            holder = c;
            break;
        }
    if (!holder)
        holder = m_doc->append_child(kDetachedName);
    const std::string data = Utf8(NameOrData);
    pugi::xml_node n;
    switch (NodeType) {
    case ntElement:
        CheckName(data);
        n = holder.append_child(data.c_str());
        break;
    case ntComment:
        n = holder.append_child(pugi::node_comment);
        n.set_value(data.c_str());
        break;
    case ntText:
        n = holder.append_child(pugi::node_pcdata);
        n.set_value(data.c_str());
        break;
    case ntCData:
        n = holder.append_child(pugi::node_cdata);
        n.set_value(data.c_str());
        break;
    default:
        throw EXMLDocError(QStringLiteral("Cannot create a node of type %1").arg(int(NodeType)));
    }
    return IXMLNode(n);
}
