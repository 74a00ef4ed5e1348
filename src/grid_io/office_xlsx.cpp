// The spreadsheet back-end: workbooks held in memory, read from XLSX files
// (the package's XML through libzip and pugixml). A new workbook is written
// with libxlsxwriter; a workbook that was opened keeps its package, and a
// save changes only the cells written and the sheets added, so formulas,
// formats, widths and merged cells of the rest stay as they were. Every
// package is read back and compared before it replaces the file.
#include "grid_io/grid_io_p.h"
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetCols = 16384;
constexpr qint64 MaxWorkbookBytes = 512ll * 1024 * 1024;
// More sheets than this are no workbook a grid is exchanged with.
constexpr int MaxSheets = 1024;
const char *const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const SheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const WorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char *const WorksheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

QString Utf8(const char *s) { return QString::fromUtf8(s ? s : ""); }

// "B3" into row 3, column 2; false when it is no cell reference.
bool ParseCellRef(const QString &Ref, int &Row, int &Col)
{
    qsizetype i = 0;
    while (i < Ref.size() && Ref[i].isLetter())
        ++i;
    if (i == 0 || i > 3 || i == Ref.size())
        return false;
    Col = ColumnFromLetters(Ref.left(i));
    bool ok = false;
    const qlonglong r = Ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1 || r > MaxSheetRows || Col < 1 || Col > MaxSheetCols)
        return false;
    Row = int(r);
    return true;
}

// "B3:D7" (or "B3") into its corners.
bool ParseRange(const QString &Address, int &Top, int &Left, int &Bottom, int &Right)
{
    QString a = Address;
    a.remove(u'$');
    const qsizetype colon = a.indexOf(u':');
    if (colon < 0) {
        if (!ParseCellRef(a, Top, Left))
            return false;
        Bottom = Top;
        Right = Left;
        return true;
    }
    if (!ParseCellRef(a.left(colon), Top, Left) || !ParseCellRef(a.mid(colon + 1), Bottom, Right))
        return false;
    if (Bottom < Top)
        std::swap(Top, Bottom);
    if (Right < Left)
        std::swap(Left, Right);
    return true;
}

// A formula as it reads in a cell Rows down and Cols right of its own:
// relative references move, absolute ones ($A$1), texts, quoted sheet names
// and structured references stay. A reference moved off the sheet is #REF!.
QString ShiftFormula(const QString &F, int Rows, int Cols)
{
    const auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; };
    const auto isColumn = [](const QString &T) {
        const QString t = T.startsWith(u'$') ? T.mid(1) : T;
        return !t.isEmpty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        });
    };
    const auto isRow = [](const QString &T) {
        const QString t = T.startsWith(u'$') ? T.mid(1) : T;
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const auto moveCol = [&](const QString &T, bool &Ok) {
        if (T.startsWith(u'$'))
            return T;
        const int c = ColumnFromLetters(T) + Cols;
        Ok = Ok && c >= 1 && c <= MaxSheetCols;
        return ColumnLetters(c);
    };
    const auto moveRow = [&](const QString &T, bool &Ok) {
        if (T.startsWith(u'$'))
            return T;
        const long long r = T.toLongLong() + Rows;
        Ok = Ok && r >= 1 && r <= MaxSheetRows;
        return QString::number(r);
    };
    // A cell reference: its column part and its row part.
    const auto splitCell = [&](const QString &T, QString &C, QString &R) {
        qsizetype i = T.startsWith(u'$') ? 1 : 0;
        while (i < T.size() && T[i].isLetter())
            ++i;
        C = T.left(i);
        R = T.mid(i);
        return isColumn(C) && isRow(R);
    };
    QString out;
    qsizetype i = 0;
    const qsizetype n = F.size();
    while (i < n) {
        const QChar c = F[i];
        if (c == u'"' || c == u'\'' || c == u'[') {
            // A text, a quoted sheet name or a structured reference, whole.
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            int depth = 1;
            while (j < n && depth > 0) {
                if (c == u'[' && F[j] == u'[')
                    ++depth;
                else if (F[j] == close) {
                    if (c != u'[' && j + 1 < n && F[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    --depth;
                }
                ++j;
            }
            out += F.mid(i, j - i);
            i = j;
            continue;
        }
        if (!identChar(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && identChar(F[j]))
            ++j;
        const QString tok = F.mid(i, j - i);
        const bool prevColon = !out.isEmpty() && out.back() == u':';
        const bool nextColon = j < n && F[j] == u':';
        const bool call = j < n && (F[j] == u'(' || F[j] == u'!');
        QString col, row;
        bool ok = true;
        QString moved = tok;
        if (call) {
            // A function's or a sheet's name.
        } else if (splitCell(tok, col, row)) {
            moved = moveCol(col, ok) + moveRow(row, ok);
        } else if ((nextColon || prevColon) && isColumn(tok)) {
            moved = moveCol(tok, ok);
        } else if ((nextColon || prevColon) && isRow(tok)) {
            moved = moveRow(tok, ok);
        }
        out += ok ? moved : QStringLiteral("#REF!");
        i = j;
    }
    return out;
}

// Whitespace-only texts are kept: a cell of blanks is a value.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

pugi::xml_document ParseXml(const QByteArray &Bytes, const QString &Where)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(Bytes.constData(), size_t(Bytes.size()), ParseOptions);
    if (!r)
        throw Exception(QStringLiteral("Incorrect XLS file: ") + Where + QStringLiteral(" (") + Utf8(r.description()) +
                        u')');
    return doc;
}

// Package paths of relationships: relative to xl/, or absolute.
QString PartPath(const QString &Target)
{
    if (Target.startsWith(u'/'))
        return Target.mid(1);
    QString t = Target;
    QString base = QStringLiteral("xl");
    while (t.startsWith(QStringLiteral("../"))) {
        t = t.mid(3);
        base = QString();
    }
    return base.isEmpty() ? t : base + u'/' + t;
}

// Number formats that show a date or a time: the built-in ones, and custom
// codes with date or time letters outside quoted text, escapes and
// bracketed parts (a colour or condition, but [h] [m] [s] are elapsed time).
bool IsDateFormatId(int Id) { return (Id >= 14 && Id <= 22) || (Id >= 27 && Id <= 36) || (Id >= 45 && Id <= 47) || (Id >= 50 && Id <= 58); }

bool IsDateFormatCode(const QString &Code)
{
    bool quoted = false;
    for (qsizetype i = 0; i < Code.size(); ++i) {
        const QChar c = Code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype e = Code.indexOf(u']', i);
            const QString in = Code.mid(i + 1, e < 0 ? -1 : e - i - 1).toLower();
            if (!in.isEmpty() && (in[0] == u'h' || in[0] == u'm' || in[0] == u's') &&
                in.count(in[0]) == in.size())
                return true;
            if (e < 0)
                return false;
            i = e;
        } else if (c == u';') {
            return false; // the first section decides
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

// The cell styles (cellXfs) that format their numbers as dates or times.
std::vector<bool> DateStyles(const pugi::xml_document &Styles)
{
    std::map<int, bool> custom;
    const pugi::xml_node root = Styles.document_element();
    for (pugi::xml_node f : root.child("numFmts").children("numFmt"))
        custom[f.attribute("numFmtId").as_int(-1)] = IsDateFormatCode(Utf8(f.attribute("formatCode").value()));
    std::vector<bool> out;
    for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int(0);
        const auto it = custom.find(id);
        out.push_back(it != custom.end() ? it->second : IsDateFormatId(id));
    }
    return out;
}


} // namespace

// ---------------------------------------------------------------------------

QString SheetValueText(const TSheetValue &V)
{
    switch (V.Kind) {
    case TSheetValue::Number: return FloatToStr(V.Num);
    case TSheetValue::Boolean: return V.Num != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TSheetValue::Date:
        if (V.Num >= 0 && V.Num < 1)
            return TimeToStr(V.Num);
        if (V.Num == std::floor(V.Num))
            return DateToStr(V.Num);
        return DateTimeToStr(V.Num);
    default: return V.Str;
    }
}

QString ColumnLetters(int Column)
{
    QString s;
    for (int n = Column; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

int ColumnFromLetters(const QString &Letters)
{
    long long n = 0;
    for (QChar c : Letters) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u.unicode() - u'A' + 1);
        if (n > INT_MAX / 32)
            return 0;
    }
    return int(n);
}

namespace {

const char *const PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// The elements of a small part (workbook, relationships, styles) by their
// local names, whatever prefix the part binds the format's namespaces to;
// attributes in the relationships' namespace become "r:...".
void LocalNames(pugi::xml_node Node, std::map<std::string, std::string> Prefixes)
{
    for (pugi::xml_attribute a : Node.attributes()) {
        const std::string_view n = a.name();
        if (n.starts_with("xmlns:"))
            Prefixes[std::string(n.substr(6))] = a.value();
    }
    const auto local = [&](std::string_view Name, std::string &Uri) {
        const size_t colon = Name.find(':');
        if (colon == std::string_view::npos)
            return std::string_view();
        const auto it = Prefixes.find(std::string(Name.substr(0, colon)));
        Uri = it == Prefixes.end() ? std::string() : it->second;
        return Name.substr(colon + 1);
    };
    std::string uri;
    const std::string_view l = local(Node.name(), uri);
    if (!l.empty() && (uri == SheetNs || uri == PackageRelNs))
        Node.set_name(std::string(l).c_str());
    for (pugi::xml_attribute a : Node.attributes()) {
        const std::string_view la = local(a.name(), uri);
        if (!la.empty() && uri == RelNs && !std::string_view(a.name()).starts_with("xmlns:"))
            a.set_name(("r:" + std::string(la)).c_str());
    }
    for (pugi::xml_node c : Node.children())
        if (c.type() == pugi::node_element)
            LocalNames(c, Prefixes);
}

pugi::xml_document ParsePart(TXmlBudget &Budget, const TZipReader &Zip, const QString &Name, const QString &Where)
{
    pugi::xml_document doc = ParseXml(Budget.Part(Zip, Name), Where);
    LocalNames(doc.document_element(), {});
    return doc;
}

// What the sheets and shared strings of one workbook may hold together.
struct TReadBudget
{
    QString File;
    long long Cells = 0, Strings = 0;
    qint64 Bytes = 0;
    // A shared string stands for at least one cell.
    void String() { Count(Strings); }
    void Cell() { Count(Cells); }
    void Count(long long &N)
    {
        if (++N > lwgridio::MaxWorkbookCells)
            throw Exception(QStringLiteral("Package too large: %1 holds more than %2 cells")
                                .arg(File)
                                .arg(lwgridio::MaxWorkbookCells));
    }
    // A streamed part's declared size, counted before it is read.
    void Part(const TZipReader &Zip, const QString &Name)
    {
        const qint64 size = Zip.Size(Name);
        if (size < 0 || size > lwgridio::MaxWorkbookXmlBytes - Bytes)
            throw Exception(QStringLiteral("Package too large: %1 expands to more than %2 MB of XML")
                                .arg(File)
                                .arg(lwgridio::MaxWorkbookXmlBytes / (1024 * 1024)));
        Bytes += size;
    }
};

// A part read as a stream of XML: its elements in the format's namespace,
// by the prefix its root binds to it (or none), and a message naming the
// part when it breaks. Namespaces are matched here rather than by the XML
// reader, which would cost an allocation or more for every element.
class TPartStream
{
public:
    TPartStream(const TZipReader &Zip, const QString &Name, const QString &Where)
        : m_device(Zip.Stream(Name)), m_where(Where)
    {
        m_xml.setNamespaceProcessing(false);
    }
    // The next start of an element in the format's namespace inside the
    // element open at depth Within (the root is at depth 1, 0 is the whole
    // part), and its depth; false once that element ends.
    bool Next(int Within, int &Depth)
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = m_xml.readNext();
            if (t == QXmlStreamReader::Invalid && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
                Feed())
                continue;
            if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
                break;
            if (t == QXmlStreamReader::StartElement) {
                if (++m_depth == 1)
                    FindPrefix();
                if (!m_inFormat)
                    continue;
                const QStringView q = m_xml.qualifiedName();
                if (q.startsWith(m_prefix) && !q.mid(m_prefix.size()).contains(u':')) {
                    m_name = q.mid(m_prefix.size());
                    Depth = m_depth;
                    return true;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (--m_depth < Within)
                    return false;
            }
        }
        Check();
        return false;
    }
    bool Is(const char16_t *Name) const { return m_name == QStringView(Name); }
    QString Attribute(const char *Name) const { return m_xml.attributes().value(QLatin1String(Name)).toString(); }
    bool HasAttribute(const char *Name) const { return m_xml.attributes().hasAttribute(QLatin1String(Name)); }
    // The text of the element just started, which is then over.
    QString Text()
    {
        QString t;
        for (int d = 1; d > 0;) {
            const QXmlStreamReader::TokenType k = m_xml.readNext();
            if (k == QXmlStreamReader::Invalid) {
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && Feed())
                    continue;
                break;
            }
            if (k == QXmlStreamReader::Characters)
                t += m_xml.text();
            else if (k == QXmlStreamReader::StartElement)
                ++d;
            else if (k == QXmlStreamReader::EndElement)
                --d;
        }
        --m_depth;
        Check();
        return t;
    }
    // Passes over the rest of the element just started at Depth.
    void Skip(int Depth)
    {
        int d = 0;
        while (Next(Depth, d)) {
        }
    }

private:
    // The next piece of the part into the reader, in large pieces: the reader
    // keeps what it has not parsed yet, never the part whole.
    bool Feed()
    {
        QByteArray piece(256 * 1024, Qt::Uninitialized);
        const qint64 n = m_device->read(piece.data(), piece.size());
        if (n <= 0)
            return false;
        piece.truncate(qsizetype(n));
        m_xml.addData(piece);
        return true;
    }
    // The prefix ("x:", or none) the root binds to the format's namespace.
    void FindPrefix()
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        for (const QXmlStreamAttribute &a : attributes) {
            if (a.value() != QLatin1String(SheetNs))
                continue;
            const QStringView q = a.qualifiedName();
            if (q == u"xmlns" || q.startsWith(u"xmlns:")) {
                m_prefix = q == u"xmlns" ? QString() : q.mid(6).toString() + u':';
                m_inFormat = true;
                return;
            }
        }
    }
    void Check()
    {
        if (m_xml.hasError())
            throw Exception(QStringLiteral("Incorrect XLS file: ") + m_where + QStringLiteral(" (") + m_xml.errorString() +
                            u')');
    }
    std::unique_ptr<QIODevice> m_device;
    QXmlStreamReader m_xml;
    QString m_where;
    QString m_prefix;
    QStringView m_name;
    bool m_inFormat = false;
    int m_depth = 0;
};

// A string item's text inside the element started at Depth: its t and the t
// of its runs, not those of its phonetic runs.
QString ItemText(TPartStream &In, int Depth)
{
    QString text;
    int d = 0;
    while (In.Next(Depth, d)) {
        if (In.Is(u"t") && (d == Depth + 1 || d == Depth + 2))
            text += In.Text();
        else if (In.Is(u"rPh"))
            In.Skip(d);
    }
    return text;
}

QStringList ReadSharedStrings(const TZipReader &Zip, const QString &Name, TReadBudget &Budget)
{
    Budget.Part(Zip, Name);
    TPartStream in(Zip, Name, QStringLiteral("shared strings"));
    QStringList out;
    int depth = 0;
    while (in.Next(0, depth)) {
        if (depth == 2 && in.Is(u"si")) {
            Budget.String();
            out << ItemText(in, depth);
        }
    }
    return out;
}

// A sheet's cells, read as a stream: memory follows the cells, never the
// size of the XML. Rows come in ascending order, as the format has them.
// A formula without a stored result reads as its text ("=A1*2"), a cell
// sharing another's formula as that formula moved to it.
void ReadSheet(const TZipReader &Zip, const QString &Path, TXlsxSheetData &Sheet, const QStringList &Shared,
               const std::vector<bool> &DateStyles, double DateBase, TReadBudget &Budget)
{
    Budget.Part(Zip, Path);
    TPartStream in(Zip, Path, Sheet.Name);
    const auto bad = [&](const QString &What) {
        return Exception(QStringLiteral("Incorrect XLS file: ") + Sheet.Name + What);
    };
    struct TShared
    {
        int Row, Col;
        QString Formula;
    };
    std::map<QString, TShared> sharedFormulas;
    int depth = 0, row = 0, col = 0;
    bool inData = false;
    while (in.Next(0, depth)) {
        if (depth <= 2) {
            inData = depth == 2 && in.Is(u"sheetData");
            continue;
        }
        if (!inData)
            continue;
        if (depth == 3 && in.Is(u"row")) {
            bool ok = true;
            const int r = in.HasAttribute("r") ? in.Attribute("r").toInt(&ok) : row + 1;
            if (!ok || r < 1 || r > MaxSheetRows)
                throw bad(QStringLiteral(" row ") + in.Attribute("r"));
            if (r <= row)
                throw bad(QStringLiteral(" row %1 out of order").arg(r));
            row = r;
            col = 0;
            continue;
        }
        if (depth != 4 || !in.Is(u"c") || row == 0)
            continue;
        int cr = row, cc = col + 1;
        if (in.HasAttribute("r") && !ParseCellRef(in.Attribute("r"), cr, cc))
            throw bad(QStringLiteral(" cell ") + in.Attribute("r"));
        col = cc;
        const QString t = in.Attribute("t");
        const int style = in.HasAttribute("s") ? in.Attribute("s").toInt() : 0;
        QString v, formula, fType, fIndex, inlineText;
        bool hasFormula = false;
        int d = 0;
        while (in.Next(4, d)) {
            if (d != 5)
                continue;
            if (in.Is(u"v")) {
                v = in.Text();
            } else if (in.Is(u"f")) {
                hasFormula = true;
                fType = in.Attribute("t");
                fIndex = in.Attribute("si");
                formula = in.Text();
            } else if (in.Is(u"is")) {
                inlineText = ItemText(in, d);
            }
        }
        if (hasFormula && fType == u"shared") {
            if (!formula.isEmpty())
                sharedFormulas[fIndex] = {cr, cc, formula};
            else if (const auto it = sharedFormulas.find(fIndex); it != sharedFormulas.end())
                formula = ShiftFormula(it->second.Formula, cr - it->second.Row, cc - it->second.Col);
        }
        TSheetValue value;
        if (t == u"s") {
            bool ok = false;
            const int i = v.toInt(&ok);
            if (!ok || i < 0 || i >= Shared.size())
                throw bad(QStringLiteral(" shared string ") + v);
            value = TSheetValue::OfText(Shared[i]);
        } else if (t == u"inlineStr") {
            value = TSheetValue::OfText(inlineText);
        } else if (t == u"str") {
            value = TSheetValue::OfText(v);
        } else if (t == u"b") {
            value.Kind = TSheetValue::Boolean;
            value.Num = v.trimmed() == QStringLiteral("1") ? 1 : 0;
        } else if (t == u"e") {
            value.Kind = TSheetValue::Error;
            value.Str = v;
        } else if (!v.isEmpty()) {
            bool ok = false;
            const double n = v.toDouble(&ok);
            value = ok ? TSheetValue::OfNumber(n) : TSheetValue::OfText(v);
            if (ok && style >= 0 && size_t(style) < DateStyles.size() && DateStyles[size_t(style)] &&
                n + DateBase >= 0 && n + DateBase < 2958466) {
                value.Kind = TSheetValue::Date;
                value.Num = n + DateBase;
            }
        }
        // A formula nobody has worked out yet shows what it says.
        if (hasFormula && !formula.isEmpty() && v.isEmpty() && t != u"inlineStr")
            value = TSheetValue::OfText(u'=' + formula);
        if (value.Kind != TSheetValue::Empty) {
            Budget.Cell();
            Sheet.Cells[{cr, cc}] = value;
        }
    }
}

} // namespace

TXlsxWorkbookData ReadXlsxWorkbook(const QByteArray &Bytes, const QString &FileName)
{
    if (Bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName +
                        QStringLiteral(": an Excel 97-2003 workbook (.xls); only XLSX workbooks can be read"));
    TZipReader zip(Bytes, FileName);
    if (!zip.Has(QStringLiteral("xl/workbook.xml")))
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": no XLSX workbook"));
    TXmlBudget budget(FileName);
    TReadBudget cells{FileName};
    const pugi::xml_document wb = ParsePart(budget, zip, QStringLiteral("xl/workbook.xml"), QStringLiteral("workbook"));
    std::map<QString, QString> targets;
    if (zip.Has(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        const pugi::xml_document rels =
            ParsePart(budget, zip, QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("relationships"));
        for (pugi::xml_node r : rels.document_element().children("Relationship"))
            targets[Utf8(r.attribute("Id").value())] = PartPath(Utf8(r.attribute("Target").value()));
    }
    QStringList shared;
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml")))
        shared = ReadSharedStrings(zip, QStringLiteral("xl/sharedStrings.xml"), cells);
    std::vector<bool> dateStyles;
    if (zip.Has(QStringLiteral("xl/styles.xml")))
        dateStyles = DateStyles(ParsePart(budget, zip, QStringLiteral("xl/styles.xml"), QStringLiteral("styles")));

    TXlsxWorkbookData data;
    const pugi::xml_node root = wb.document_element();
    // Dates count from 1904-01-01 in a workbook that says so.
    const pugi::xml_attribute d1904 = root.child("workbookPr").attribute("date1904");
    const double dateBase = d1904 && (d1904.as_bool() || std::string_view(d1904.value()) == "on") ? 1462 : 0;
    data.ActiveSheet = root.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
    int index = 0;
    std::set<QString> parts;
    for (pugi::xml_node s : root.child("sheets").children("sheet")) {
        ++index;
        if (index > MaxSheets)
            throw Exception(QStringLiteral("Incorrect XLS file: %1 holds more than %2 sheets").arg(FileName).arg(MaxSheets));
        TXlsxSheetData sheet;
        sheet.Name = Utf8(s.attribute("name").value());
        QString path = targets[Utf8(s.attribute("r:id").value())];
        if (path.isEmpty())
            path = QStringLiteral("xl/worksheets/sheet%1.xml").arg(index);
        sheet.Part = path;
        if (zip.Has(path)) {
            // Each sheet its own part: sheets sharing one would multiply it.
            if (!parts.insert(path.toLower()).second)
                throw Exception(QStringLiteral("Incorrect XLS file: ") + sheet.Name +
                                QStringLiteral(" names the part of another sheet"));
            ReadSheet(zip, path, sheet, shared, dateStyles, dateBase, cells);
        }
        data.Sheets.push_back(std::move(sheet));
    }
    if (data.Sheets.empty())
        throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": no sheets"));
    data.ActiveSheet = std::clamp(data.ActiveSheet, 0, int(data.Sheets.size()) - 1);
    return data;
}

// ---------------------------------------------------------------------------
// The application

namespace {

class TXlsxApplication;

class TXlsxSheet : public TSpreadsheetSheet
{
public:
    QString FName;
    std::map<std::pair<int, int>, TSheetValue> FCells;
    // The sheet's part in the package it was read from (empty for a sheet
    // added since), and the cells written since, an emptied one as Empty.
    QString FPart;
    std::map<std::pair<int, int>, TSheetValue> FWritten;

    QString Name() override { return FName; }
    void SetName(const QString &Value) override
    {
        // The names a spreadsheet accepts, refused before anything is written.
        static const QString forbidden = QStringLiteral("[]:*?/\\");
        if (Value.isEmpty() || Value.size() > 31 ||
            std::any_of(Value.begin(), Value.end(), [](QChar c) { return forbidden.contains(c); }) ||
            Value.startsWith(u'\'') || Value.endsWith(u'\''))
            throw Exception(QStringLiteral("Invalid worksheet name ") + Value +
                            QStringLiteral(": a sheet name has 1 to 31 characters, none of [ ] : * ? / \\, "
                                           "and does not start or end with '"));
        FName = Value;
    }

    QString UsedRangeAddress() override
    {
        if (FCells.empty())
            return QStringLiteral("$A$1");
        int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
        for (const auto &[at, v] : FCells) {
            top = std::min(top, at.first);
            bottom = std::max(bottom, at.first);
            left = std::min(left, at.second);
            right = std::max(right, at.second);
        }
        const QString a = u'$' + ColumnLetters(left) + u'$' + QString::number(top);
        if (top == bottom && left == right)
            return a;
        return a + QStringLiteral(":$") + ColumnLetters(right) + u'$' + QString::number(bottom);
    }

    TSheetArray RangeValue(const QString &Address) override
    {
        int top, left, bottom, right;
        if (!ParseRange(Address, top, left, bottom, right))
            throw Exception(QStringLiteral("Invalid range ") + Address);
        TSheetArray out(size_t(bottom - top + 1), std::vector<TSheetValue>(size_t(right - left + 1)));
        for (auto it = FCells.lower_bound({top, 0}); it != FCells.end() && it->first.first <= bottom; ++it) {
            const int c = it->first.second;
            if (c >= left && c <= right)
                out[size_t(it->first.first - top)][size_t(c - left)] = it->second;
        }
        return out;
    }

    void SetRangeValue(const QString &Address, const TSheetArray &Value) override
    {
        int top, left, bottom, right;
        if (!ParseRange(Address, top, left, bottom, right))
            throw Exception(QStringLiteral("Invalid range ") + Address);
        for (size_t r = 0; r < Value.size() && top + int(r) <= bottom; ++r) {
            for (size_t c = 0; c < Value[r].size() && left + int(c) <= right; ++c) {
                const std::pair<int, int> at{top + int(r), left + int(c)};
                TSheetValue v = Value[r][c];
                // A cell holds at most 32767 characters, and only those XML can.
                if (v.Kind == TSheetValue::Text || v.Kind == TSheetValue::Error)
                    v.Str = lwgridio::XmlCharsOnly(v.Str.left(32767));
                // A text the spreadsheet reads as a number is stored as one,
                // when the number gives the same text back.
                if (v.Kind == TSheetValue::Text) {
                    double d = 0;
                    if (!v.Str.isEmpty() && TryStrToFloat(v.Str, d) && FloatToStr(d) == v.Str)
                        v = TSheetValue::OfNumber(d);
                }
                // A text unchanged since the load leaves its cell as it is:
                // a date, a time, a boolean or a formula keeps its type.
                const auto old = FCells.find(at);
                const bool empty = v.Kind == TSheetValue::Empty || (v.Kind == TSheetValue::Text && v.Str.isEmpty());
                if (old == FCells.end() ? empty
                                        : (v.Kind == TSheetValue::Text && SheetValueText(old->second) == v.Str) ||
                                              (empty && (old->second.Kind == TSheetValue::Error ||
                                                         old->second.Kind == TSheetValue::Object)))
                    continue;
                if (empty) {
                    FCells.erase(at);
                    FWritten[at] = TSheetValue();
                } else {
                    FCells[at] = v;
                    FWritten[at] = v;
                }
            }
        }
    }

    QString RowsCellsText(int Row, int Col) override
    {
        auto it = FCells.find({Row, Col});
        return it == FCells.end() ? QString() : SheetValueText(it->second);
    }
};

class TXlsxWorkbook : public TSpreadsheetWorkbook
{
public:
    explicit TXlsxWorkbook(TXlsxApplication *App) : FApp(App) {}
    QString FFileName;
    QByteArray FPackage; // the package it was opened from
    std::vector<std::unique_ptr<TXlsxSheet>> FSheets;
    int FActive = 0;
    bool FSaved = true;

    int SheetsCount() override { return int(FSheets.size()); }
    TSpreadsheetSheet *Sheets(int Index) override { return Item(Index); }
    int WorkSheetsCount() override { return int(FSheets.size()); }
    TSpreadsheetSheet *WorkSheets(int Index) override { return Item(Index); }
    TSpreadsheetSheet *AddWorkSheet() override
    {
        auto s = std::make_unique<TXlsxSheet>();
        int n = int(FSheets.size()) + 1;
        const auto taken = [&](const QString &name) {
            return std::any_of(FSheets.begin(), FSheets.end(),
                               [&](const auto &x) { return x->FName.compare(name, Qt::CaseInsensitive) == 0; });
        };
        while (taken(QStringLiteral("Sheet%1").arg(n)))
            ++n;
        s->FName = QStringLiteral("Sheet%1").arg(n);
        FSheets.push_back(std::move(s));
        FActive = int(FSheets.size()) - 1;
        return FSheets.back().get();
    }
    void SetSaved(bool Value) override { FSaved = Value; }
    void Save() override { Write(FFileName); }
    void SaveAs(const QString &FileName) override
    {
        Write(FileName);
        FFileName = FileName;
    }
    void Close(bool SaveChanges) override;

    TXlsxSheet *Item(int Index)
    {
        if (Index < 1 || Index > int(FSheets.size()))
            throw Exception(QStringLiteral("Invalid sheet index %1").arg(Index));
        return FSheets[size_t(Index - 1)].get();
    }
    void Write(const QString &FileName);

private:
    QByteArray NewPackage(const QString &FileName);
    QByteArray EditedPackage(const QString &FileName);
    TXlsxWorkbookData Verify(const QByteArray &Package, const QString &FileName);
    TXlsxApplication *FApp;
};

class TXlsxApplication : public TSpreadsheetApplication
{
public:
    std::vector<std::unique_ptr<TXlsxWorkbook>> FBooks;
    TXlsxWorkbook *FActive = nullptr;

    TSpreadsheetWorkbook *OpenWorkBook(const QString &FileName) override
    {
        const QByteArray bytes = ReadWholeFile(FileName, MaxWorkbookBytes);
        if (bytes.isEmpty())
            throw Exception(QStringLiteral("Cannot open workbook ") + FileName + QStringLiteral(": the file is empty"));
        TXlsxWorkbookData data = ReadXlsxWorkbook(bytes, FileName);
        auto book = std::make_unique<TXlsxWorkbook>(this);
        book->FFileName = FileName;
        book->FPackage = bytes;
        for (TXlsxSheetData &s : data.Sheets) {
            auto sheet = std::make_unique<TXlsxSheet>();
            sheet->FName = s.Name;
            sheet->FPart = s.Part;
            sheet->FCells = std::move(s.Cells);
            book->FSheets.push_back(std::move(sheet));
        }
        book->FActive = data.ActiveSheet;
        FBooks.push_back(std::move(book));
        FActive = FBooks.back().get();
        return FActive;
    }
    TSpreadsheetWorkbook *AddWorkBook() override
    {
        FBooks.push_back(std::make_unique<TXlsxWorkbook>(this));
        FActive = FBooks.back().get();
        FActive->AddWorkSheet();
        FActive->FActive = 0;
        FActive->FSaved = false;
        return FActive;
    }
    int WorkBooksCount() override { return int(FBooks.size()); }
    TSpreadsheetWorkbook *ActiveWorkBook() override { return FActive; }
    TSpreadsheetSheet *ActiveSheet() override
    {
        return FActive && !FActive->FSheets.empty() ? FActive->FSheets[size_t(FActive->FActive)].get() : nullptr;
    }
    int ActiveCellRow() override { return 1; }
    void Quit() override
    {
        FActive = nullptr;
        FBooks.clear();
    }
    void Remove(TXlsxWorkbook *Book)
    {
        if (FActive == Book)
            FActive = nullptr;
        std::erase_if(FBooks, [&](const auto &b) { return b.get() == Book; });
        if (!FActive && !FBooks.empty())
            FActive = FBooks.back().get();
    }
};

void TXlsxWorkbook::Close(bool SaveChanges)
{
    if (SaveChanges)
        Save();
    FApp->Remove(this); // deletes this
}

// A number as the shortest text that reads back as the same number.
QString NumberText(double V) { return QString::number(V, 'g', QLocale::FloatingPointShortest); }

// The namespace prefix ("x:" or "") the element's name carries.
std::string PrefixOf(pugi::xml_node Node)
{
    const std::string_view n = Node.name();
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

QByteArray SaveXml(const pugi::xml_document &Doc)
{
    std::ostringstream out;
    Doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string x = out.str();
    return QByteArray(x.data(), qsizetype(x.size()));
}

// The value into a cell element: its style stays, its formula and old
// value go. Texts are inline strings, so the shared strings stay as they are.
void SetCellValue(pugi::xml_node C, const std::string &P, const TSheetValue &V)
{
    while (!C.first_child().empty())
        C.remove_child(C.first_child());
    C.remove_attribute("t");
    switch (V.Kind) {
    case TSheetValue::Number:
    case TSheetValue::Date:
        C.append_child((P + "v").c_str()).text().set(NumberText(V.Num).toUtf8().constData());
        break;
    case TSheetValue::Boolean:
        C.append_attribute("t") = "b";
        C.append_child((P + "v").c_str()).text().set(V.Num != 0 ? "1" : "0");
        break;
    case TSheetValue::Text:
    case TSheetValue::Error: {
        C.append_attribute("t") = "inlineStr";
        pugi::xml_node t = C.append_child((P + "is").c_str()).append_child((P + "t").c_str());
        t.append_attribute("xml:space") = "preserve";
        t.text().set(V.Str.toUtf8().constData());
        break;
    }
    default: break;
    }
}

// A new child named Name of Parent, in its place among the children the map
// numbers (rows by number, cells by column): before the first one numbered
// above At, else last. The map gets it under At.
std::map<int, pugi::xml_node>::iterator InsertInOrder(pugi::xml_node Parent, const std::string &Name,
                                                      std::map<int, pugi::xml_node> &Numbered, int At)
{
    const auto next = Numbered.upper_bound(At);
    pugi::xml_node n = next == Numbered.end() ? Parent.append_child(Name.c_str())
                                              : Parent.insert_child_before(Name.c_str(), next->second);
    return Numbered.emplace(At, n).first;
}

// A shared formula is written once, in its first cell; the other cells of
// the group name it by its index. Before that first cell is written over,
// each other cell of its group gets the formula as its own, moved to it.
void ExpandSharedFormulas(const std::map<int, std::map<int, pugi::xml_node>> &Cells,
                          const std::map<std::pair<int, int>, TSheetValue> &Written, const std::string &P)
{
    const std::string fName = P + "f";
    struct TAnchor
    {
        int Row, Col;
        QString Formula;
    };
    std::map<std::string, TAnchor> anchors;
    for (const auto &[at, v] : Written) {
        const auto r = Cells.find(at.first);
        if (r == Cells.end())
            continue;
        const auto c = r->second.find(at.second);
        if (c == r->second.end())
            continue;
        const pugi::xml_node f = c->second.child(fName.c_str());
        if (std::string_view(f.attribute("t").value()) == "shared" && *f.text().get())
            anchors[f.attribute("si").value()] = {at.first, at.second, Utf8(f.text().get())};
    }
    if (anchors.empty())
        return;
    for (const auto &[r, row] : Cells) {
        for (const auto &[c, cell] : row) {
            pugi::xml_node f = cell.child(fName.c_str());
            if (f.empty() || std::string_view(f.attribute("t").value()) != "shared" || Written.count({r, c}))
                continue;
            const auto a = anchors.find(f.attribute("si").value());
            if (a == anchors.end() || (a->second.Row == r && a->second.Col == c))
                continue;
            const QString moved = ShiftFormula(a->second.Formula, r - a->second.Row, c - a->second.Col);
            f.remove_attribute("t");
            f.remove_attribute("si");
            f.remove_attribute("ref");
            f.text().set(moved.toUtf8().constData());
        }
    }
}

// The written cells into a sheet's part; other cells, the rows' and cells'
// styles and everything around the cells stay.
void EditSheet(pugi::xml_document &Doc, const std::map<std::pair<int, int>, TSheetValue> &Written)
{
    pugi::xml_node root = Doc.document_element();
    const std::string p = PrefixOf(root);
    pugi::xml_node data = root.child((p + "sheetData").c_str());
    if (data.empty()) {
        pugi::xml_node after;
        for (const char *n : {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"})
            if (!root.child((p + n).c_str()).empty())
                after = root.child((p + n).c_str());
        data = after.empty() ? root.prepend_child((p + "sheetData").c_str())
                             : root.insert_child_after((p + "sheetData").c_str(), after);
    }
    // The size noted in the part may no longer hold; it is optional.
    root.remove_child((p + "dimension").c_str());

    // The rows and cells by number, every one given its reference.
    std::map<int, pugi::xml_node> rows;
    std::map<int, std::map<int, pugi::xml_node>> cells;
    int row = 0;
    // The iterators keep the names' pointers: the names live through the loops.
    const std::string rowName = p + "row", cellName = p + "c";
    for (pugi::xml_node r : data.children(rowName.c_str())) {
        row = r.attribute("r") ? r.attribute("r").as_int(row + 1) : row + 1;
        if (!r.attribute("r"))
            r.append_attribute("r") = row;
        rows[row] = r;
        int col = 0;
        for (pugi::xml_node c : r.children(cellName.c_str())) {
            int cr = row, cc = col + 1;
            if (c.attribute("r"))
                ParseCellRef(Utf8(c.attribute("r").value()), cr, cc);
            else
                c.append_attribute("r") = (ColumnLetters(cc) + QString::number(row)).toUtf8().constData();
            col = cc;
            cells[row][cc] = c;
        }
    }
    ExpandSharedFormulas(cells, Written, p);
    for (const auto &[at, v] : Written) {
        auto rit = rows.find(at.first);
        if (rit == rows.end()) {
            if (v.Kind == TSheetValue::Empty)
                continue;
            rit = InsertInOrder(data, rowName, rows, at.first);
            rit->second.append_attribute("r") = at.first;
        }
        pugi::xml_node r = rit->second;
        r.remove_attribute("spans");
        std::map<int, pugi::xml_node> &inRow = cells[at.first];
        auto cit = inRow.find(at.second);
        if (cit == inRow.end()) {
            if (v.Kind == TSheetValue::Empty)
                continue;
            cit = InsertInOrder(r, cellName, inRow, at.second);
            cit->second.append_attribute("r") =
                (ColumnLetters(at.second) + QString::number(at.first)).toUtf8().constData();
        }
        if (v.Kind == TSheetValue::Empty && !cit->second.attribute("s")) {
            r.remove_child(cit->second);
            inRow.erase(cit);
            continue;
        }
        SetCellValue(cit->second, p, v);
    }
}

// A worksheet part holding the cells.
QByteArray NewSheetPart(const std::map<std::pair<int, int>, TSheetValue> &Cells)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node ws = doc.append_child("worksheet");
    ws.append_attribute("xmlns") = SheetNs;
    ws.append_attribute("xmlns:r") = RelNs;
    pugi::xml_node data = ws.append_child("sheetData");
    pugi::xml_node r;
    int row = 0;
    for (const auto &[at, v] : Cells) {
        if (at.first != row) {
            row = at.first;
            r = data.append_child("row");
            r.append_attribute("r") = row;
        }
        pugi::xml_node c = r.append_child("c");
        c.append_attribute("r") = (ColumnLetters(at.second) + QString::number(at.first)).toUtf8().constData();
        SetCellValue(c, std::string(), v);
    }
    return SaveXml(doc);
}

// Two readings of a cell agree: a number and a date are one value, and a
// text's line ends are compared without their carriage returns.
bool SameValue(const TSheetValue &A, const TSheetValue &B)
{
    const auto numeric = [](const TSheetValue &V) {
        return V.Kind == TSheetValue::Number || V.Kind == TSheetValue::Date;
    };
    if (numeric(A) || numeric(B))
        return numeric(A) && numeric(B) && A.Num == B.Num;
    if (A.Kind != B.Kind)
        return false;
    if (A.Kind == TSheetValue::Boolean)
        return (A.Num != 0) == (B.Num != 0);
    QString a = A.Str, b = B.Str;
    a.remove(u'\r');
    b.remove(u'\r');
    return a == b;
}

QByteArray TXlsxWorkbook::NewPackage(const QString &FileName)
{
    // libxlsxwriter writes a file and its own temporary files: all of them go
    // to a private folder of this save, never into the target's folder, which
    // only the checked atomic write of the finished package touches (a
    // linked folder is refused there before anything is written).
    QTemporaryDir dir;
    if (!dir.isValid())
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") + dir.errorString());
    const QByteArray dirName = QFile::encodeName(dir.path());
    const QString tmpName = dir.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tmp = QFile::encodeName(tmpName);
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(dirName.constData());
    lxw_workbook *wb = workbook_new_opt(tmp.constData(), &options);
    if (!wb)
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName);
    QString failure;
    for (size_t i = 0; i < FSheets.size() && failure.isEmpty(); ++i) {
        const TXlsxSheet *s = FSheets[i].get();
        const QByteArray name = s->FName.toUtf8();
        if (workbook_validate_sheet_name(wb, name.constData()) != LXW_NO_ERROR) {
            failure = QStringLiteral("Invalid worksheet name ") + s->FName;
            break;
        }
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            failure = QStringLiteral("Invalid worksheet name ") + s->FName;
            break;
        }
        if (int(i) == FActive)
            worksheet_activate(ws);
        for (const auto &[at, v] : s->FCells) {
            const lxw_row_t r = lxw_row_t(at.first - 1);
            const lxw_col_t c = lxw_col_t(at.second - 1);
            switch (v.Kind) {
            case TSheetValue::Number:
            case TSheetValue::Date: worksheet_write_number(ws, r, c, v.Num, nullptr); break;
            case TSheetValue::Boolean: worksheet_write_boolean(ws, r, c, v.Num != 0, nullptr); break;
            case TSheetValue::Text:
            case TSheetValue::Error: {
                const QByteArray t = lwgridio::XmlCharsOnly(v.Str.left(32767)).toUtf8();
                worksheet_write_string(ws, r, c, t.constData(), nullptr);
                break;
            }
            default: break;
            }
        }
    }
    const lxw_error err = workbook_close(wb);
    if (failure.isEmpty() && err != LXW_NO_ERROR)
        failure = Utf8(lxw_strerror(err));
    if (!failure.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") + failure);
    return ReadFileBytes(tmpName, MaxWorkbookBytes);
}

QByteArray TXlsxWorkbook::EditedPackage(const QString &FileName)
{
    TZipReader zip(FPackage, FFileName);
    const auto fail = [&](const QString &Why) {
        return EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": ") + Why);
    };
    // Only the parts that change are expanded, their declared sizes summed
    // and bounded first; every other part is copied as it is stored.
    const QString wbName = QStringLiteral("xl/workbook.xml"), relsName = QStringLiteral("xl/_rels/workbook.xml.rels"),
                  typesName = QStringLiteral("[Content_Types].xml");
    QStringList expanded{wbName, relsName, typesName};
    for (const auto &s : FSheets)
        if (!s->FPart.isEmpty() && !s->FWritten.empty())
            expanded << s->FPart;
    qint64 total = 0;
    for (const QString &name : expanded) {
        const qint64 size = zip.Size(name);
        if (size > lwgridio::MaxWorkbookXmlBytes - total)
            throw fail(QStringLiteral("Package too large: %1 expands to more than %2 MB of XML")
                           .arg(FFileName)
                           .arg(lwgridio::MaxWorkbookXmlBytes / (1024 * 1024)));
        total += std::max<qint64>(size, 0);
    }
    TZipEntries parts;
    for (const QString &name : zip.Names()) {
        if (!name.endsWith(u'/'))
            parts.emplace_back(name, QByteArray());
    }
    const auto part = [&](const QString &Name) -> QByteArray * {
        for (auto &[n, data] : parts) {
            if (n.compare(Name, Qt::CaseInsensitive) == 0) {
                if (data.isNull())
                    data = zip.Entry(n);
                return &data;
            }
        }
        return nullptr;
    };
    const auto mustPart = [&](const QString &Name) -> QByteArray & {
        QByteArray *p = part(Name);
        if (!p)
            throw fail(QStringLiteral("part missing: ") + Name);
        return *p;
    };

    bool changed = false;
    for (const auto &s : FSheets) {
        if (s->FPart.isEmpty() || s->FWritten.empty())
            continue;
        QByteArray *bytes = part(s->FPart);
        pugi::xml_document doc;
        if (!bytes || !doc.load_buffer(bytes->constData(), size_t(bytes->size()), ParseOptions) ||
            doc.document_element().empty())
            throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": sheet ") + s->FName);
        EditSheet(doc, s->FWritten);
        *bytes = SaveXml(doc);
        changed = true;
    }

    pugi::xml_document wb, rels, types;
    QByteArray &wbBytes = mustPart(wbName);
    QByteArray &relsBytes = mustPart(relsName);
    QByteArray &typesBytes = mustPart(typesName);
    if (!wb.load_buffer(wbBytes.constData(), size_t(wbBytes.size()), ParseOptions) ||
        !rels.load_buffer(relsBytes.constData(), size_t(relsBytes.size()), ParseOptions) ||
        !types.load_buffer(typesBytes.constData(), size_t(typesBytes.size()), ParseOptions))
        throw EFCreateError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(": broken workbook parts"));
    pugi::xml_node wbRoot = wb.document_element();
    const std::string wp = PrefixOf(wbRoot);
    pugi::xml_node relsRoot = rels.document_element();
    const std::string rp = PrefixOf(relsRoot);
    pugi::xml_node typesRoot = types.document_element();
    const std::string tp = PrefixOf(typesRoot);

    // The prefix the workbook binds to the relationships' namespace.
    std::string relPrefix;
    for (pugi::xml_attribute a : wbRoot.attributes()) {
        const std::string_view n = a.name();
        if (std::string_view(a.value()) == RelNs && n.starts_with("xmlns:")) {
            relPrefix = std::string(n.substr(6));
            break;
        }
    }
    if (relPrefix.empty()) {
        relPrefix = "lwr";
        wbRoot.append_attribute("xmlns:lwr") = RelNs;
    }

    // Sheets added since the workbook was opened.
    pugi::xml_node sheets = wbRoot.child((wp + "sheets").c_str());
    unsigned maxId = 0;
    const std::string sheetName = wp + "sheet";
    for (pugi::xml_node s : sheets.children(sheetName.c_str()))
        maxId = std::max(maxId, s.attribute("sheetId").as_uint(0));
    int next = 1;
    for (const auto &s : FSheets) {
        if (!s->FPart.isEmpty())
            continue;
        while (std::any_of(parts.begin(), parts.end(), [&](const auto &e) {
            return e.first.compare(QStringLiteral("xl/worksheets/sheet%1.xml").arg(next), Qt::CaseInsensitive) == 0;
        }))
            ++next;
        const QString path = QStringLiteral("xl/worksheets/sheet%1.xml").arg(next);
        QString id = QStringLiteral("rIdLw%1").arg(next);
        for (int k = 0;; ++k) {
            const QByteArray idBytes = id.toUtf8();
            if (relsRoot.find_child_by_attribute((rp + "Relationship").c_str(), "Id", idBytes.constData()).empty())
                break;
            id = QStringLiteral("rIdLw%1_%2").arg(next).arg(k);
        }
        parts.emplace_back(path, NewSheetPart(s->FCells));
        pugi::xml_node rel = relsRoot.append_child((rp + "Relationship").c_str());
        rel.append_attribute("Id") = id.toUtf8().constData();
        rel.append_attribute("Type") = WorksheetType;
        rel.append_attribute("Target") = QStringLiteral("worksheets/sheet%1.xml").arg(next).toUtf8().constData();
        pugi::xml_node ov = typesRoot.append_child((tp + "Override").c_str());
        ov.append_attribute("PartName") = ('/' + path).toUtf8().constData();
        ov.append_attribute("ContentType") = WorksheetContent;
        pugi::xml_node sh = sheets.append_child((wp + "sheet").c_str());
        sh.append_attribute("name") = s->FName.toUtf8().constData();
        sh.append_attribute("sheetId") = ++maxId;
        sh.append_attribute((relPrefix + ":id").c_str()) = id.toUtf8().constData();
        s->FPart = path;
        changed = true;
    }

    if (changed) {
        // The formulas' chain names cells that may hold values now, and the
        // formulas are worked out again when the workbook next opens.
        for (pugi::xml_node r = relsRoot.first_child(); !r.empty();) {
            pugi::xml_node following = r.next_sibling();
            if (std::string_view(r.attribute("Type").value()).ends_with("/calcChain")) {
                const QString target = PartPath(Utf8(r.attribute("Target").value()));
                std::erase_if(parts, [&](const auto &e) { return e.first.compare(target, Qt::CaseInsensitive) == 0; });
                const QByteArray partName = ('/' + target).toUtf8();
                for (pugi::xml_node o = typesRoot.first_child(); !o.empty();) {
                    pugi::xml_node on = o.next_sibling();
                    if (QString::fromUtf8(o.attribute("PartName").value()).compare(QString::fromUtf8(partName),
                                                                                    Qt::CaseInsensitive) == 0)
                        typesRoot.remove_child(o);
                    o = on;
                }
                relsRoot.remove_child(r);
            }
            r = following;
        }
        pugi::xml_node calc = wbRoot.child((wp + "calcPr").c_str());
        if (calc.empty()) {
            pugi::xml_node after = sheets;
            for (const char *n : {"functionGroups", "externalReferences", "definedNames"})
                if (!wbRoot.child((wp + n).c_str()).empty())
                    after = wbRoot.child((wp + n).c_str());
            calc = wbRoot.insert_child_after((wp + "calcPr").c_str(), after);
        }
        if (!calc.attribute("fullCalcOnLoad"))
            calc.append_attribute("fullCalcOnLoad");
        calc.attribute("fullCalcOnLoad") = "1";
    }
    mustPart(wbName) = SaveXml(wb);
    mustPart(relsName) = SaveXml(rels);
    mustPart(typesName) = SaveXml(types);
    return WriteZip(parts, zip);
}

TXlsxWorkbookData TXlsxWorkbook::Verify(const QByteArray &Package, const QString &FileName)
{
    // The package is read back as a reader will: a write the library lost
    // (a full disk under its temporary files) shows as a difference here.
    const auto broken = [&](const QString &Why) {
        return EFCreateError(QStringLiteral("Cannot Create file ") + FileName +
                             QStringLiteral(": the workbook written does not read back (") + Why + u')');
    };
    TXlsxWorkbookData back;
    try {
        back = ReadXlsxWorkbook(Package, FileName);
    } catch (const std::exception &E) {
        throw broken(QString::fromUtf8(E.what()));
    }
    if (back.Sheets.size() != FSheets.size())
        throw broken(QStringLiteral("sheets"));
    for (size_t i = 0; i < FSheets.size(); ++i) {
        const auto &want = FSheets[i]->FCells;
        const auto &got = back.Sheets[i].Cells;
        if (back.Sheets[i].Name != FSheets[i]->FName || want.size() != got.size())
            throw broken(FSheets[i]->FName);
        for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
            if (a->first != b->first || !SameValue(a->second, b->second))
                throw broken(FSheets[i]->FName + QStringLiteral(" ") + ColumnLetters(a->first.second) +
                             QString::number(a->first.first));
        }
    }
    return back;
}

void TXlsxWorkbook::Write(const QString &FileName)
{
    if (FileName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot Create file "));
    const QByteArray package = FPackage.isEmpty() ? NewPackage(FileName) : EditedPackage(FileName);
    const TXlsxWorkbookData back = Verify(package, FileName);
    AtomicWriteFile(FileName, package);
    // Saved again, the workbook is the package just written.
    FPackage = package;
    for (size_t i = 0; i < FSheets.size(); ++i) {
        FSheets[i]->FPart = back.Sheets[i].Part;
        FSheets[i]->FWritten.clear();
    }
    FSaved = true;
}

} // namespace

std::unique_ptr<TSpreadsheetApplication> NewXlsxApplication() { return std::make_unique<TXlsxApplication>(); }
