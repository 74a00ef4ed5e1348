#include "fieldbus/dnet_offsets.h"

#include "core/language.h"
#include "core/project_schema.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "tables/access_form.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace {


// The element children of a node, in order.
std::vector<IXMLNode> Elements(const IXMLNode &Parent)
{
    std::vector<IXMLNode> L;
    for (const IXMLNode N : Parent.ChildNodes())
        if (N.NodeType() == ntElement)
            L.push_back(N);
    return L;
}

IXMLNode Root_Of(TXMLDocument &XML, const QString &Path)
{
    XML.LoadFromFile(Path);
    const IXMLNode Root = XML.DocumentElement();
    if (!Root)
        throw EConvertError(QStringLiteral("the file holds no element"));
    return Root;
}

} // namespace

TXMLDocument *Make_XML_Document(TComponent *Owner) { return new TXMLDocument(Owner); }

namespace {

// Every byte of the area as a text, made once: entries share them.
const QString &Byte_Text(int Byte)
{
    static const std::vector<QString> Texts = [] {
        std::vector<QString> T(DNet_Area);
        for (int v = 0; v < DNet_Area; ++v)
            T[size_t(v)] = QString::number(v);
        return T;
    }();
    return Texts[size_t(Byte)];
}

// The byte of a text written as the drop-down writes a byte ("0" .. "5999",
// no sign, blank or leading zero), or -1.
int Plain_Byte(const QString &Text)
{
    const qsizetype n = Text.size();
    if (n < 1 || n > 4 || (n > 1 && Text[0] == u'0'))
        return -1;
    int v = 0;
    for (const QChar C : Text) {
        if (C < u'0' || C > u'9')
            return -1;
        v = v * 10 + (C.unicode() - u'0');
    }
    return v < DNet_Area ? v : -1;
}

} // namespace

TDNet_Texts::TDNet_Texts(qsizetype Count, const QString &Filler) : m_size(Count), m_filler(Filler) {}

TDNet_Texts::TDNet_Texts(std::initializer_list<QString> Texts) : m_size(qsizetype(Texts.size()))
{
    qsizetype i = 0;
    for (const QString &T : Texts)
        Set(i++, T);
}

const QString &TDNet_Texts::operator[](qsizetype Index) const
{
    Q_ASSERT(Index >= 0 && Index < m_size);
    if (m_codes.empty())
        return m_filler;
    const uint32_t Code = m_codes[size_t(Index)];
    if (Code == 0)
        return m_filler;
    if (Code <= uint32_t(DNet_Area))
        return Byte_Text(int(Code) - 1);
    return m_others[Code - uint32_t(DNet_Area) - 1];
}

void TDNet_Texts::Make_Codes()
{
    if (m_codes.empty())
        m_codes.assign(size_t(m_size), 0);
}

void TDNet_Texts::Set(qsizetype Index, const QString &Text)
{
    Q_ASSERT(Index >= 0 && Index < m_size);
    const bool Filler = Text == m_filler;
    if (Filler && m_codes.empty())
        return;
    if (const int Byte = Filler ? -1 : Plain_Byte(Text); Byte >= 0) {
        Set_Byte(Index, Byte);
        return;
    }
    Make_Codes();
    uint32_t &Code = m_codes[size_t(Index)];
    if (Filler) {
        Drop_Other(Code);
        Code = 0;
    } else if (Code > uint32_t(DNet_Area)) {
        m_others[Code - uint32_t(DNet_Area) - 1] = Text; // replaced where the entry keeps its text
    } else {
        m_others.push_back(Text);
        Code = uint32_t(DNet_Area) + uint32_t(m_others.size());
    }
}

void TDNet_Texts::Set_Byte(qsizetype Index, int Byte)
{
    Q_ASSERT(Index >= 0 && Index < m_size && Byte >= 0 && Byte < DNet_Area);
    Make_Codes();
    uint32_t &Code = m_codes[size_t(Index)];
    Drop_Other(Code);
    Code = uint32_t(Byte) + 1;
}

void TDNet_Texts::Drop_Other(uint32_t Code)
{
    // The text goes; its place stays unused.
    if (Code > uint32_t(DNet_Area))
        m_others[Code - uint32_t(DNet_Area) - 1] = QString();
}

int DNet_Offset(const QString &Text)
{
    if (Text == DNet_None)
        return -1;
    int32_t V = -1;
    if (!Read_Int(Text, Schema::DNET_DefOff::Offset.Reading, V) || V < 0 || V >= DNet_Area)
        return -2;
    return V;
}

std::vector<TSlave_DN> Load_Slave_DN(TXMLDocument &XML, const QString &Path, TLoad_Report &Report)
{
    namespace N = Schema::DNET_Net;
    std::vector<TSlave_DN> Slaves;
    QString Bad, Left_Out;
    try {
        const IXMLNode Root = Root_Of(XML, Path);
        const std::vector<IXMLNode> Rows = Elements(Root);
        // Each slave holds four lists as long as its byte counts: rows past
        // the table's are left out, as the table forms leave them.
        if (Rows.size() > size_t(DNet_Slaves_Max))
            Left_Out = QStringLiteral("%1%2\n%3%4, %5, row %6")
                           .arg(Lang(2594))
                           .arg(Rows.size() - size_t(DNet_Slaves_Max))
                           .arg(Lang(2576), Path, QLatin1String(File_Schema(TProjectFileRole::DNETM_Net)->Root))
                           .arg(DNet_Slaves_Max + 1);
        for (const IXMLNode &Row : Rows) {
            if (Slaves.size() == size_t(DNet_Slaves_Max))
                break;
            TSlave_DN S;
            for (const TSchema_Attr *A : {&N::ID, &N::NB_IN, &N::NB_OUT, &N::Mnemonic})
                S.Net_Texts << Row.AttributeDef(A->Key(), QString());
            // A count that is not one would drop or invent the slave's bytes.
            auto Count = [&](const TSchema_Attr &A, int Max) {
                int32_t V = 0;
                if (Read_Int(Row.AttributeDef(A.Key(), QString()), A.Reading, V) && V >= 0 && V <= Max)
                    return V;
                if (Bad.isEmpty())
                    Bad = QStringLiteral("%1, row %2: \"%3\" is not a number from 0 to %4")
                              .arg(QLatin1String(File_Schema(TProjectFileRole::DNETM_Net)->Root))
                              .arg(Slaves.size() + 1)
                              .arg(A.Key())
                              .arg(Max);
                return 0;
            };
            S.ID = uint8_t(Count(N::ID, 255));
            S.ByteIN = uint16_t(Count(N::NB_IN, 65535));
            S.ByteOUT = uint16_t(Count(N::NB_OUT, 65535));
            S.SL_ByteIN = TDNet_Texts(S.ByteIN, DNet_None);
            S.SL_ByteIN_M = TDNet_Texts(S.ByteIN, QString());
            S.SL_ByteOUT = TDNet_Texts(S.ByteOUT, DNet_None);
            S.SL_ByteOUT_M = TDNet_Texts(S.ByteOUT, QString());
            Slaves.push_back(std::move(S));
        }
    } catch (const Exception &E) {
        Bad = E.Message;
    } catch (const std::bad_alloc &) {
        Slaves.clear();
        Bad = QStringLiteral("there is not enough memory to read the file");
    }
    if (!Left_Out.isEmpty()) {
        if (Report.Message.isEmpty())
            Report.Message = Left_Out;
        MessageDlg(Left_Out, mtError, mbOKOnly);
    }
    if (!Bad.isEmpty())
        Report.Fault(Path, Bad);
    return Slaves;
}

namespace {

// ---- the offsets file, read a piece at a time -------------------------------------------

// The offsets file at the limits of the network table (64 slaves of 65535
// input and 65535 output bytes) is some 270 MB, beyond what a whole document
// may take: it is read as it was written, a piece at a time, tag by tag, and
// only the slaves' lists grow with it.
class TDNet_Tag_Reader
{
public:
    enum TKind { Start, End, Eof };
    struct TAttr
    {
        QByteArrayView Name, Value; // the value as written, references not yet read
    };

    explicit TDNet_Tag_Reader(const QString &Path) : m_file(Path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw EConvertError(m_file.errorString());
    }

    // The next start or end tag; for a start tag Name, Attrs and Empty (an
    // element without content: no End follows). The views last until the next call.
    TKind Next()
    {
        for (;;) {
            const char *b = m_buf.constData();
            const char *e = b + m_buf.size();
            const char *p = b + m_pos;
            const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(e - p)));
            if (!lt) {
                Check_Text(p, e);
                m_pos = m_buf.size();
                if (m_end) {
                    if (!m_ends.empty())
                        Fail(e, QStringLiteral("the file ends inside the element \"%1\"").arg(Open_Name()));
                    return Eof;
                }
                Fill();
                continue;
            }
            Check_Text(p, lt);
            m_pos = lt - b;
            const char *q = nullptr;
            const TScan S = Tag(lt, e, q);
            if (S == More) {
                if (m_end)
                    Fail(lt, QStringLiteral("the file ends inside a tag"));
                Fill();
                continue;
            }
            m_pos = q - b;
            if (S == Got_Start)
                return Start;
            if (S == Got_End)
                return End;
        }
    }

    // The attribute Key of the last start tag.
    const TAttr *Find(QByteArrayView Key) const
    {
        for (const TAttr &A : Attrs)
            if (A.Name == Key)
                return &A;
        return nullptr;
    }
    QString Text_Of(QByteArrayView Raw) const;

    // The element names open around the reader, outermost first.
    int Depth() const { return int(m_ends.size()); }

    QByteArrayView Name;
    std::vector<TAttr> Attrs;
    bool Empty = false;

private:
    enum TScan { More, Got_Start, Got_End, Skipped };
    static constexpr qsizetype Piece = 1 << 20;
    // No tag of a file the form writes comes near it; a longer one is refused
    // rather than held.
    static constexpr qsizetype Max_Tag = 16 << 20;
    static constexpr size_t Max_Depth = 256;

    QFile m_file;
    QByteArray m_buf;
    qsizetype m_pos = 0;    // what is read of m_buf
    qsizetype m_base = 0;   // the offset in the file of m_buf's first byte
    qsizetype m_lines = 1;  // the line of m_buf's first byte
    bool m_end = false;     // the whole file is in m_buf
    QByteArray m_names;     // the open elements' names, one after the other
    std::vector<qsizetype> m_ends;

    QString Open_Name() const
    {
        const qsizetype From = m_ends.size() > 1 ? m_ends[m_ends.size() - 2] : 0;
        return QString::fromUtf8(m_names.mid(From, m_ends.back() - From));
    }

    // Drops what is read and adds the next piece of the file.
    void Fill()
    {
        m_lines += std::count(m_buf.constBegin(), m_buf.constBegin() + m_pos, '\n');
        m_base += m_pos;
        m_buf.remove(0, m_pos);
        m_pos = 0;
        if (m_buf.size() > Max_Tag)
            Fail(m_buf.constData(), QStringLiteral("a tag longer than %1 bytes").arg(Max_Tag));
        const qsizetype Had = m_buf.size();
        m_buf.resize(Had + Piece);
        const qint64 Got = m_file.read(m_buf.data() + Had, Piece);
        if (Got < 0)
            throw EConvertError(m_file.errorString());
        m_buf.resize(Had + qsizetype(Got));
        m_end = Got == 0;
    }

    [[noreturn]] void Fail(const char *At, const QString &Why) const
    {
        const qsizetype Off = At - m_buf.constData();
        const qsizetype Line = m_lines + std::count(m_buf.constBegin(), m_buf.constBegin() + Off, '\n');
        throw EConvertError(QStringLiteral("%1 at line %2 (byte %3)").arg(Why).arg(Line).arg(m_base + Off + 1));
    }

    // Text between tags is not read; a NUL there is no XML.
    void Check_Text(const char *p, const char *e) const
    {
        if (p == e)
            return; // tags one after the other, as the form writes them
        if (const void *Nul = std::memchr(p, '\0', size_t(e - p)))
            Fail(static_cast<const char *>(Nul), QStringLiteral("a NUL byte"));
        if (m_had_root && m_names.isEmpty())
            for (const char *c = p; c < e; ++c)
                if (!Is_Blank(*c))
                    Fail(c, QStringLiteral("text after the root element"));
    }

    static bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool Ends_Name(char c)
    {
        return Is_Blank(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' || c == '\0';
    }

    bool m_had_root = false;

    // Finds End from p; its end in q.
    static bool Find_End(const char *p, const char *e, const char *End, const char *&q)
    {
        const qsizetype n = qsizetype(std::strlen(End));
        const QByteArrayView Hay(p, e - p);
        const qsizetype i = Hay.indexOf(QByteArrayView(End, n));
        if (i < 0)
            return false;
        q = p + i + n;
        return true;
    }

    TScan Tag(const char *lt, const char *e, const char *&q)
    {
        const char *p = lt + 1;
        if (p >= e)
            return More;
        if (*p == '?') {
            if (!Find_End(p + 1, e, "?>", q))
                return More;
            return Skipped;
        }
        if (*p == '!') {
            if (e - p < 8)
                return More;
            if (p[1] == '-' && p[2] == '-')
                return Find_End(p + 3, e, "-->", q) ? Skipped : More;
            if (QByteArrayView(p, 8) == "![CDATA[") {
                if (m_names.isEmpty())
                    Fail(lt, QStringLiteral("text outside the root element"));
                return Find_End(p + 8, e, "]]>", q) ? Skipped : More;
            }
            Fail(lt, QStringLiteral("a document type declaration or other markup that is not read"));
        }
        const bool Closing = *p == '/';
        if (Closing)
            ++p;
        const char *n = p;
        while (p < e && !Ends_Name(*p))
            ++p;
        if (p >= e)
            return More;
        if (p == n)
            Fail(lt, QStringLiteral("a tag without a name"));
        const QByteArrayView Tag_Name(n, p - n);
        if (Closing) {
            while (p < e && Is_Blank(*p))
                ++p;
            if (p >= e)
                return More;
            if (*p != '>')
                Fail(p, QStringLiteral("an end tag that does not end with \">\""));
            if (m_ends.empty())
                Fail(lt, QStringLiteral("an end tag without its start tag"));
            const qsizetype From = m_ends.size() > 1 ? m_ends[m_ends.size() - 2] : 0;
            if (QByteArrayView(m_names).sliced(From) != Tag_Name)
                Fail(lt, QStringLiteral("the end tag \"%1\" of the element \"%2\"")
                             .arg(QString::fromUtf8(Tag_Name), Open_Name()));
            m_names.truncate(From);
            m_ends.pop_back();
            Name = Tag_Name;
            q = p + 1;
            return Got_End;
        }
        Attrs.clear();
        for (;;) {
            const char *Before = p;
            while (p < e && Is_Blank(*p))
                ++p;
            if (p >= e)
                return More;
            if (*p == '>' || *p == '/') {
                Empty = *p == '/';
                if (Empty) {
                    if (p + 1 >= e)
                        return More;
                    if (p[1] != '>')
                        Fail(p, QStringLiteral("a \"/\" not followed by \">\""));
                    ++p;
                }
                q = p + 1;
                break;
            }
            if (p == Before)
                Fail(p, QStringLiteral("an attribute not set apart by a blank"));
            const char *a = p;
            while (p < e && !Ends_Name(*p))
                ++p;
            if (p >= e)
                return More;
            if (p == a)
                Fail(p, QStringLiteral("an attribute without a name"));
            const QByteArrayView Attr_Name(a, p - a);
            while (p < e && Is_Blank(*p))
                ++p;
            if (p >= e)
                return More;
            if (*p != '=')
                Fail(p, QStringLiteral("the attribute \"%1\" without a value").arg(QString::fromUtf8(Attr_Name)));
            ++p;
            while (p < e && Is_Blank(*p))
                ++p;
            if (p >= e)
                return More;
            const char Quote = *p;
            if (Quote != '"' && Quote != '\'')
                Fail(p, QStringLiteral("the value of the attribute \"%1\" not in quotes").arg(QString::fromUtf8(Attr_Name)));
            const char *v = ++p;
            // Values are short: one pass finds the closing quote and the
            // first byte that may not stand before it.
            const char *Close = v, *Lt = nullptr, *Nul = nullptr;
            for (; Close < e && *Close != Quote; ++Close) {
                if (*Close == '<' && !Lt)
                    Lt = Close;
                else if (*Close == '\0' && !Nul)
                    Nul = Close;
            }
            if (Close >= e)
                return More;
            const QByteArrayView Value(v, Close - v);
            if (Lt)
                Fail(Lt, QStringLiteral("a \"<\" in the value of the attribute \"%1\"").arg(QString::fromUtf8(Attr_Name)));
            if (Nul)
                Fail(Nul, QStringLiteral("a NUL byte"));
            for (const TAttr &Seen : Attrs)
                if (Seen.Name == Attr_Name)
                    Fail(a, QStringLiteral("the attribute \"%1\" repeated").arg(QString::fromUtf8(Attr_Name)));
            Attrs.push_back({Attr_Name, Value});
            p = Close + 1;
        }
        if (m_had_root && m_names.isEmpty())
            Fail(lt, QStringLiteral("more than one root element"));
        m_had_root = true;
        Name = Tag_Name;
        if (!Empty) {
            if (m_ends.size() >= Max_Depth)
                Fail(lt, QStringLiteral("elements nested deeper than %1").arg(Max_Depth));
            m_names += QByteArray(Tag_Name.data(), Tag_Name.size());
            m_ends.push_back(m_names.size());
        }
        return Got_Start;
    }
};

QString TDNet_Tag_Reader::Text_Of(QByteArrayView Raw) const
{
    // Most values are plain ASCII: a byte number, "None", a name.
    bool Plain = true;
    for (const char c : Raw)
        if (c == '&' || c == '\t' || c == '\n' || c == '\r' || uchar(c) >= 0x80) {
            Plain = false;
            break;
        }
    if (Plain)
        return QString::fromLatin1(Raw);
    QByteArray Out;
    Out.reserve(Raw.size());
    for (qsizetype i = 0; i < Raw.size(); ++i) {
        const char c = Raw[i];
        // Line breaks and tabs as written read as blanks; a CR LF as one.
        if (c == '\r' || c == '\t' || c == '\n') {
            Out += ' ';
            if (c == '\r' && i + 1 < Raw.size() && Raw[i + 1] == '\n')
                ++i;
            continue;
        }
        if (c != '&') {
            Out += c;
            continue;
        }
        const qsizetype Semi = Raw.indexOf(';', i);
        const QByteArrayView Ref = Semi < 0 ? QByteArrayView() : Raw.sliced(i + 1, Semi - i - 1);
        static constexpr std::pair<const char *, char> Named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool Known = false;
        for (const auto &[Key, Char] : Named)
            if (Ref == Key) {
                Out += Char;
                Known = true;
            }
        if (!Known && Ref.size() >= 2 && Ref[0] == '#') {
            const bool Hex = Ref[1] == 'x';
            const QByteArrayView Digits = Ref.sliced(Hex ? 2 : 1);
            bool Ok = !Digits.isEmpty() && Digits.size() <= 8;
            char32_t Code = 0;
            for (const char d : Digits) {
                const int v = d >= '0' && d <= '9' ? d - '0'
                              : Hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : Hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                            : -1;
                Ok = Ok && v >= 0;
                Code = Code * (Hex ? 16 : 10) + char32_t(qMax(v, 0));
            }
            // What is no character (NUL, a surrogate, past the last) would cut or break the text.
            if (!Ok || Code == 0 || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF)
                Fail(Raw.data() + i, QStringLiteral("a reference to an invalid character"));
            Out += QString::fromUcs4(&Code, 1).toUtf8();
            Known = true;
        }
        if (!Known)
            Fail(Raw.data() + i, QStringLiteral("an unknown reference"));
        i = Semi;
    }
    QStringDecoder Decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Decode(Out);
    if (Decode.hasError())
        Fail(Raw.data(), QStringLiteral("bytes that are not UTF-8"));
    return Text;
}

} // namespace

QString Load_Offset_Slave_DN(const QString &Path, std::vector<TSlave_DN> &Slaves, TLoad_Report &Report)
{
    namespace D = Schema::DNET_DefOff;
    using R_ = TDNet_Tag_Reader;
    const TSchema_Rows &Node = File_Schema(TProjectFileRole::DNETM_DefOff)->Only_Rows();
    const QByteArray Offset_Key = D::Offset.Key().toLatin1(), Mnemonic_Key = D::Mnemonic.Key().toLatin1();
    const QByteArrayView Lists[2] = {QByteArrayView(Node.Children[0].List), QByteArrayView(Node.Children[1].List)};
    QString Bad;
    bool Dropped = false;
    bool Read = true;
    try {
        R_ R(Path);
        size_t n = 0;                // the "Nodo_DNET" open, counted from 1
        bool Found[2] = {false, false};
        int Side = -1;               // the byte list open, if one of the slave's
        qsizetype Row = 0;
        bool Root = false;
        const auto Where = [&](int S) {
            return QStringLiteral("%1 %2, %3").arg(QLatin1String(Node.Row)).arg(n).arg(QLatin1String(Lists[S]));
        };
        const auto Holds_Data = [&] {
            const R_::TAttr *O = R.Find(Offset_Key), *M = R.Find(Mnemonic_Key);
            return (O && O->Value != "None") || (M && !M->Value.isEmpty());
        };
        const auto End_Node = [&] {
            for (int S = 0; S < 2; ++S)
                if (n <= Slaves.size() && !Found[S] && Bad.isEmpty())
                    Bad = Where(S) + QStringLiteral(": the element is missing");
        };
        for (R_::TKind K; (K = R.Next()) != R_::Eof;) {
            const int Level = R.Depth() - (K == R_::Start && !R.Empty ? 1 : 0);
            if (K == R_::End) {
                if (Level == 2)
                    Side = -1;
                else if (Level == 1)
                    End_Node();
                continue;
            }
            Root = true;
            if (Level == 1) {
                ++n;
                Found[0] = Found[1] = false;
                Side = -1;
                if (R.Empty)
                    End_Node();
            } else if (Level == 2) {
                Side = -1;
                for (int S = 0; S < 2; ++S)
                    if (R.Name == Lists[S] && !Found[S]) {
                        Found[S] = true;
                        Side = R.Empty ? -1 : S;
                        Row = 0;
                    }
            } else if (Level == 3 && Side >= 0) {
                const qsizetype i = Row++;
                if (n > Slaves.size()) {
                    // A slave no longer in the network: its offsets go at the next OK.
                    Dropped = Dropped || Holds_Data();
                    continue;
                }
                TSlave_DN &S = Slaves[n - 1];
                TDNet_Texts &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
                TDNet_Texts &Mnemonics = Side == 0 ? S.SL_ByteIN_M : S.SL_ByteOUT_M;
                if (i >= Offsets.size()) {
                    // Bytes beyond the slave's count, now lower than when they were set.
                    Dropped = Dropped || Holds_Data();
                    continue;
                }
                const R_::TAttr *O = R.Find(Offset_Key), *M = R.Find(Mnemonic_Key);
                if (M && !M->Value.isEmpty())
                    Mnemonics.Set(i, R.Text_Of(M->Value));
                if (!O) {
                    if (Bad.isEmpty())
                        Bad = Where(Side) + QStringLiteral(", row %1: the attribute \"%2\" is missing").arg(i + 1).arg(D::Offset.Key());
                    continue;
                }
                if (O->Value == "None")
                    continue; // as the entry stands
                // A byte number as the drop-down writes it, read without a text of its own.
                int v = 0;
                bool Digits = !O->Value.isEmpty() && O->Value.size() <= 4 && (O->Value[0] != '0' || O->Value.size() == 1);
                for (qsizetype d = 0; Digits && d < O->Value.size(); ++d) {
                    const char c = O->Value[d];
                    Digits = c >= '0' && c <= '9';
                    v = v * 10 + (c - '0');
                }
                if (Digits && v < DNet_Area) {
                    Offsets.Set_Byte(i, v);
                    continue;
                }
                const QString Offset = R.Text_Of(O->Value);
                // Never an index outside the area: such a byte stays "None".
                if (DNet_Offset(Offset) != -2)
                    Offsets.Set(i, Offset);
                else if (Bad.isEmpty())
                    Bad = Where(Side) + QStringLiteral(", row %1: the offset \"%2\" is neither None nor a byte from 0 to %3")
                                            .arg(i + 1)
                                            .arg(Offset)
                                            .arg(DNet_Area - 1);
            }
        }
        if (!Root)
            throw EConvertError(QStringLiteral("the file holds no element"));
    } catch (const Exception &E) {
        Bad = E.Message;
        Read = false;
    } catch (const std::bad_alloc &) {
        Bad = QStringLiteral("there is not enough memory to read the file");
        Read = false;
    }
    if (!Read) {
        // Nothing of a file that is not XML is trusted: every byte as if there were no file.
        for (TSlave_DN &S : Slaves) {
            S.SL_ByteIN = TDNet_Texts(S.ByteIN, DNet_None);
            S.SL_ByteIN_M = TDNet_Texts(S.ByteIN, QString());
            S.SL_ByteOUT = TDNet_Texts(S.ByteOUT, DNet_None);
            S.SL_ByteOUT_M = TDNet_Texts(S.ByteOUT, QString());
        }
        const QString Before = Report.Message;
        Report.Message.clear();
        Report.Fault(Path, Bad, 0);
        const QString Fault = Report.Message;
        if (!Before.isEmpty())
            Report.Message = Before;
        return Fault;
    }
    if (!Bad.isEmpty()) {
        Report.Fault(Path, Bad);
    } else if (Dropped) {
        Report.Ask(TLoad_Report::Rows_Dropped);
    }
    return QString();
}

namespace {

// A text that the document writer would write as it stands: no character it
// escapes or replaces.
bool Plain_Value(const QString &Text)
{
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (U < 0x20 || U == 0x7F || (U >= 0x80 && U <= 0x9F) || U == u'&' || U == u'<' || U == u'>' || U == u'"' ||
            U >= 0xFFFE || C.isSurrogate())
            return false;
    }
    return true;
}

// Appends Value as an attribute value, escaped as the document writer
// escapes it. The rare text that needs escaping goes through a one-element
// document, so the file stays byte for byte what the document would write.
void Append_Value(QByteArray &Out, const QString &Value)
{
    // Most texts are short and plain ASCII ("None", a byte number, a name):
    // copied a character at a time, without a conversion of their own.
    const qsizetype Start = Out.size();
    bool Ascii = true;
    for (const QChar C : Value) {
        const char16_t U = C.unicode();
        if (U < 0x20 || U > 0x7E || U == u'&' || U == u'<' || U == u'>' || U == u'"') {
            Ascii = false;
            break;
        }
        Out.append(char(U));
    }
    if (Ascii)
        return;
    Out.truncate(Start);
    if (Plain_Value(Value)) {
        Out += Value.toUtf8();
        return;
    }
    TXMLDocument Doc;
    Doc.AddChild(QStringLiteral("r")).SetAttribute(QStringLiteral("a"), Value);
    const QByteArray Bytes = Doc.SaveToBytes(); // <r a="..."/>
    Out += Bytes.mid(6, Bytes.size() - 6 - 3);
}

} // namespace

void Save_Offset_Slave_DN(const QString &Path, const std::vector<TSlave_DN> &Slaves)
{
    // 64 slaves of 65535 bytes each make a file of some hundred megabytes:
    // it is written as it is made, a piece at a time, never held whole.
    namespace D = Schema::DNET_DefOff;
    const TFile_Schema &F = *File_Schema(TProjectFileRole::DNETM_DefOff);
    const TSchema_Rows &Node = F.Only_Rows();
    const QByteArray Root = QByteArray(F.Root), Nodo = QByteArray(Node.Row);
    const QByteArray Offset_Key = " " + D::Offset.Key().toLatin1() + "=\"";
    const QByteArray Mnemonic_Key = "\" " + D::Mnemonic.Key().toLatin1() + "=\"";
    constexpr qsizetype Piece = 1 << 20;
    TAtomicFileWriter File(Path);
    QByteArray Out;
    Out.reserve(Piece + 4096);
    auto Flush = [&](bool Always) {
        if (Always || Out.size() >= Piece) {
            File.Write(Out);
            Out.resize(0); // keeps its room for the next piece
        }
    };
    Out += '<' + Root + (Slaves.empty() ? "/>" : ">");
    for (const TSlave_DN &S : Slaves) {
        Out += '<' + Nodo + '>';
        for (size_t Side = 0; Side < 2; ++Side) {
            const QByteArray List = QByteArray(Node.Children[Side].List);
            const QByteArray Row = '<' + QByteArray(Node.Children[Side].Row) + Offset_Key;
            const TDNet_Texts &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
            const TDNet_Texts &Mnemonics = Side == 0 ? S.SL_ByteIN_M : S.SL_ByteOUT_M;
            if (Offsets.isEmpty()) {
                Out += '<' + List + "/>";
                continue;
            }
            Out += '<' + List + '>';
            for (qsizetype i = 0; i < Offsets.size(); ++i) {
                Out += Row;
                Append_Value(Out, Offsets[i]);
                Out += Mnemonic_Key;
                Append_Value(Out, i < Mnemonics.size() ? Mnemonics[i] : QString());
                Out += "\"/>";
                Flush(false);
            }
            Out += "</" + List + '>';
        }
        Out += "</" + Nodo + '>';
    }
    if (!Slaves.empty())
        Out += "</" + Root + '>';
    Out += "<!--SW_VERSION = " + Schema_Version(F, DNet_Converter_Type).toUtf8() + "-->";
    Flush(true);
    File.Commit();
}
