#include "grid_io/grid_html.h"

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "controls/intlist.h"
#include "grid/cellgraphics.h"
#include "grid/grid_settings.h"
#include "grid/stringgrid.h"
#include "grid_io/grid_io_p.h"
#include "platform/os/process.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/images.h"

#include <QDir>
#include <QRegularExpression>

using namespace lwgridio;

namespace {

const QLatin1String CrLf("\r\n");

// Writes the pictures of one export as JPEG files img<n>.jpg in Folder,
// numbered on from the highest number the folder already holds.
class TPictureWriter
{
public:
    explicit TPictureWriter(const QString &Dir) : m_folder(Dir + QLatin1String("images")) {}

    // The path of the written picture.
    QString Write(TGraphic *Graphic)
    {
        if (!m_ready)
            Prepare();
        const QString path = m_folder + QStringLiteral("/img%1.jpg").arg(++m_last);
        if (auto *jpeg = dynamic_cast<TJPEGImage *>(Graphic)) {
            jpeg->SaveToFile(path);
        } else {
            TJPEGImage out;
            out.SetSize(std::max(1, Graphic->Width()), std::max(1, Graphic->Height()));
            Graphic->Draw(out.Canvas(), TRect(0, 0, Graphic->Width(), Graphic->Height()));
            out.SaveToFile(path);
        }
        return path;
    }

private:
    void Prepare()
    {
        m_ready = true;
        if (!QDir().mkpath(m_folder))
            throw ELoomGridError(QStringLiteral("Cannot create ") + m_folder);
        static const QRegularExpression numbered(QStringLiteral("^img(\\d{1,9})\\.jpg$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (const QString &f : QDir(m_folder).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = numbered.match(f);
            if (m.hasMatch())
                m_last = std::max(m_last, m.captured(1).toInt());
        }
    }

    QString m_folder;
    bool m_ready = false;
    int m_last = 0;
};

class THtmlWriter
{
public:
    THtmlWriter(TLoomStringGrid *Grid, const QString &PictureDir, const QString &Encoding)
        : G(Grid), S(Grid->HTMLSettings()), X(S->XHTML), m_encoding(Encoding), m_pictures(PictureDir)
    {
    }
    QString Document();

private:
    // Markup in the case the mode wants: upper-case tags for HTML as the
    // pages always had them, lower-case for XHTML.
    QString Tag(const char *Html) const
    {
        const QString t = QLatin1String(Html);
        return X ? t.toLower() : t;
    }
    QString Attr(const char *Name, const QString &Value) const
    {
        return QLatin1Char(' ') + Tag(Name) + QLatin1String("=\"") + EncodeHtmlEntities(Value, false) +
               QLatin1Char('"');
    }
    QString Style(TFont *Font, TColor Background, TColor FontColor, TAlignment HA, TVAlignment VA) const;
    int ClassOf(const QString &Style);
    QString Cell(int Col, int Row, bool Header, int FirstCol, bool HeaderWritten);
    QString CellText(int RealCol, int Row, bool Header) const;
    QString Links(const QString &T, bool Escaped) const;
    QString Picture(TGraphic *Graphic);
    QString ImageOfList(int Index);

    TLoomStringGrid *G;
    THTMLSettings *S;
    bool X;
    QString m_encoding;
    TPictureWriter m_pictures;
    QStringList m_styles;
};

QString THtmlWriter::Style(TFont *Font, TColor Background, TColor FontColor, TAlignment HA, TVAlignment VA) const
{
    QStringList d;
    if (Background != clNone && S->SaveColor)
        d << QStringLiteral("background-color: #") + ColorToHtmlHex(ColorToRGB(Background));
    if (FontColor != clNone && S->SaveColor)
        d << QStringLiteral("color: #") + ColorToHtmlHex(ColorToRGB(FontColor));
    d << QStringLiteral("font-size:%1pt").arg(Font->Size());
    if (Font->Style() & fsItalic)
        d << QStringLiteral("font-style: italic");
    if (Font->Style() & fsBold)
        d << QStringLiteral("font-weight: bold");
    d << QStringLiteral("font-family: ") + Font->Name();
    if (HA == taRightJustify)
        d << QStringLiteral("text-align: right");
    else if (HA == taCenter)
        d << QStringLiteral("text-align: center");
    switch (VA) {
    case vtaTop: d << QStringLiteral("vertical-align: top"); break;
    case vtaCenter: d << QStringLiteral("vertical-align: middle"); break;
    case vtaBottom: d << QStringLiteral("vertical-align: bottom"); break;
    }
    return d.join(u';');
}

int THtmlWriter::ClassOf(const QString &Style)
{
    for (int i = 0; i < m_styles.size(); ++i)
        if (m_styles[i].compare(Style, Qt::CaseInsensitive) == 0)
            return i;
    m_styles << Style;
    return int(m_styles.size()) - 1;
}

QString THtmlWriter::Links(const QString &T, bool Escaped) const
{
    // The link text drops the scheme unless URLFull; a mail address is
    // judged on the text as it came, and wins over a web address. The
    // address is always quoted and escaped, so no cell text ends the tag.
    auto link = [&](const QString &Marker) {
        const int at = int(T.indexOf(Marker));
        const QString shown = G->URLFull ? T : T.mid(at + Marker.size()).left(255);
        const QString href = Escaped ? T : EncodeHtmlEntities(T, false);
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, shown);
    };
    if (!G->URLShow || T.contains(QLatin1String("</")))
        return T;
    if (T.contains(QLatin1String("mailto:")))
        return link(QStringLiteral("mailto:"));
    if (T.contains(QLatin1String("://")))
        return link(QStringLiteral("://"));
    return T;
}

// A cell's markup as tokens: the tags the grid draws are written again from
// their parts, with only the attributes the grid reads for that tag, each
// value decoded, checked and written escaped in quotes. Anything else that
// starts with "<" is text. The browser therefore sees no attribute and no
// address but the ones checked here.
struct TDrawnTag
{
    const char *Name;
    std::initializer_list<const char *> Attributes;
};

const TDrawnTag DrawnTags[] = {
    {"A", {"href", "title"}},
    {"B", {}},
    {"BLINK", {}},
    {"BODY", {"bgcolor"}},
    {"BR", {}},
    {"CONTROL", {"type", "id", "value", "width"}},
    {"FONT", {"face", "color", "bgcolor", "size"}},
    {"HI", {}},
    {"HR", {}},
    {"I", {}},
    {"IMG", {"src", "alt", "width", "height", "align"}},
    {"IND", {"x"}},
    {"LI", {}},
    {"OL", {}},
    {"P", {"align", "indent", "bgcolor"}},
    {"S", {}},
    {"SHAD", {}},
    {"STRIKE", {}},
    {"SUB", {}},
    {"SUP", {}},
    {"U", {}},
    {"UL", {}},
    {"Z", {}},
};

const TDrawnTag *DrawnTag(QStringView Name)
{
    for (const TDrawnTag &t : DrawnTags)
        if (Name.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool IsHtmlSpace(QChar C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f'; }

int DigitOf(QChar C, int Base)
{
    const char16_t c = C.unicode();
    const int d = c >= u'0' && c <= u'9'   ? c - u'0'
                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                           : -1;
    return d < Base ? d : -1;
}

// An attribute value with its character references decoded: numeric ones
// (with or without the closing ";", as browsers take them), the grid's
// named ones and the few names that spell parts of an address.
QString DecodeAttribute(const QString &Value)
{
    if (!Value.contains(u'&'))
        return Value;
    QString named;
    named.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size();) {
        if (Value[i] == u'&' && i + 1 < Value.size() && Value[i + 1] == u'#') {
            qsizetype k = i + 2;
            const bool hex = k < Value.size() && (Value[k] == u'x' || Value[k] == u'X');
            if (hex)
                ++k;
            char32_t code = 0;
            const qsizetype digits = k;
            while (k < Value.size()) {
                const int d = DigitOf(Value[k], hex ? 16 : 10);
                if (d < 0)
                    break;
                code = std::min<char32_t>(0x110000, code * (hex ? 16 : 10) + char32_t(d));
                ++k;
            }
            if (k > digits) {
                if (k < Value.size() && Value[k] == u';')
                    ++k;
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    code = 0xFFFD;
                named += QString::fromUcs4(&code, 1);
                i = k;
                continue;
            }
        }
        named += Value[i++];
    }
    static const struct {
        const char *Ref;
        const char *Text;
    } extra[] = {{"&colon;", ":"}, {"&Tab;", "\t"}, {"&NewLine;", "\n"}, {"&sol;", "/"}, {"&period;", "."}};
    QString out = DecodeHtmlEntities(named, true);
    for (const auto &e : extra)
        out.replace(QLatin1String(e.Ref), QLatin1String(e.Text));
    return out;
}

// Whether an address may stand in the page: one with a scheme only when it
// is one of Allowed, read as a browser reads it (tabs and line ends inside
// dropped, blanks and control characters in front ignored).
bool AddressAllowed(const QString &Value, std::initializer_list<const char *> Allowed, bool Relative)
{
    QString v;
    for (const QChar c : Value)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            v += c;
    qsizetype s = 0;
    while (s < v.size() && v[s].unicode() <= 0x20)
        ++s;
    v = v.mid(s);
    qsizetype colon = -1;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u':') {
            colon = i;
            break;
        }
        const bool schemeChar = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'+' || c == u'-' || c == u'.';
        if (!schemeChar || (i == 0 && !c.isLetter()))
            break;
    }
    if (colon <= 0)
        return Relative;
    const QString scheme = v.left(colon).toLower();
    for (const char *a : Allowed)
        if (scheme == QLatin1String(a))
            return true;
    return false;
}

// Longer than any tag a cell draws: past it "<" is text, and a cell of
// unclosed tags is read in linear time.
constexpr qsizetype MaxTagChars = 4096;

// The tag at Text[I] ("<"): End tells a closing tag, Tag the drawn tag of
// that name (nullptr for another); its attributes the grid reads (decoded
// values, the first of a name only) are filled and the index past ">"
// returned, or -1 when it is no tag.
qsizetype ReadTag(const QString &Text, qsizetype I, bool &End, const TDrawnTag *&Tag,
                  std::vector<std::pair<QString, QString>> &Attributes)
{
    const qsizetype n = std::min(Text.size(), I + MaxTagChars);
    qsizetype k = I + 1;
    End = k < n && Text[k] == u'/';
    if (End)
        ++k;
    const qsizetype nameStart = k;
    while (k < n && Text[k].unicode() < 0x80 && (Text[k].isLetterOrNumber()) && (k > nameStart || Text[k].isLetter()))
        ++k;
    if (k == nameStart)
        return -1;
    Tag = DrawnTag(QStringView(Text).mid(nameStart, k - nameStart));
    Attributes.clear();
    for (;;) {
        while (k < n && (IsHtmlSpace(Text[k]) || Text[k] == u'/'))
            ++k;
        if (k >= n)
            return -1;
        if (Text[k] == u'>')
            return k + 1;
        const qsizetype an = k;
        ++k; // a name may begin with "=" or a quote; it ends at a blank, "/", ">" or "="
        while (k < n && !IsHtmlSpace(Text[k]) && Text[k] != u'/' && Text[k] != u'>' && Text[k] != u'=')
            ++k;
        const QString attr = Text.mid(an, k - an).toLower();
        QString value;
        qsizetype e = k;
        while (e < n && IsHtmlSpace(Text[e]))
            ++e;
        if (e < n && Text[e] == u'=') {
            k = e + 1;
            while (k < n && IsHtmlSpace(Text[k]))
                ++k;
            if (k >= n)
                return -1;
            if (Text[k] == u'"' || Text[k] == u'\'') {
                const qsizetype close = Text.indexOf(Text[k], k + 1);
                if (close < 0 || close >= n)
                    return -1;
                value = Text.mid(k + 1, close - k - 1);
                k = close + 1;
            } else {
                const qsizetype vs = k;
                while (k < n && !IsHtmlSpace(Text[k]) && Text[k] != u'>')
                    ++k;
                value = Text.mid(vs, k - vs);
            }
        }
        if (!Tag)
            continue;
        const bool read = std::any_of(Tag->Attributes.begin(), Tag->Attributes.end(),
                                      [&](const char *a) { return attr == QLatin1String(a); });
        const bool seen = std::any_of(Attributes.begin(), Attributes.end(),
                                      [&](const auto &a) { return a.first == attr; });
        if (read && !seen)
            Attributes.emplace_back(attr, DecodeAttribute(value));
    }
}

// Text as text on the page: "<" and ">" as references; references the cell
// writes stay, as the grid draws them.
void AppendAsText(QString &Out, QStringView Text)
{
    for (const QChar c : Text) {
        if (c == u'<')
            Out += QLatin1String("&lt;");
        else if (c == u'>')
            Out += QLatin1String("&gt;");
        else
            Out += c;
    }
}

// The markup of a cell the grid draws as HTML, with only the tags its HTML
// engine draws: any other "<" (a script, a style, a table's end) is text, so
// a cell's text cannot act in the browser or break the page's table.
QString DrawnMarkupOnly(const QString &Text)
{
    QString out;
    out.reserve(Text.size() + 16);
    std::vector<std::pair<QString, QString>> attributes;
    qsizetype i = 0;
    while (i < Text.size()) {
        const qsizetype next = Text.indexOf(u'<', i);
        if (next < 0) {
            AppendAsText(out, QStringView(Text).mid(i));
            break;
        }
        AppendAsText(out, QStringView(Text).mid(i, next - i));
        i = next;
        bool end = false;
        const TDrawnTag *drawn = nullptr;
        const qsizetype past = ReadTag(Text, i, end, drawn, attributes);
        if (past < 0)
            drawn = nullptr;
        if (!drawn) {
            // No tag, or one the grid does not draw: all of it is text.
            AppendAsText(out, QStringView(Text).mid(i, past < 0 ? 1 : past - i));
            i = past < 0 ? i + 1 : past;
            continue;
        }
        out += QLatin1Char('<');
        if (end)
            out += QLatin1Char('/');
        out += QLatin1String(drawn->Name);
        if (!end) {
            for (const auto &[attr, value] : attributes) {
                if (attr == QLatin1String("href") && !AddressAllowed(value, {"http", "https", "mailto"}, false))
                    continue;
                if (attr == QLatin1String("src") && !AddressAllowed(value, {"http", "https", "file"}, true))
                    continue;
                out += QLatin1Char(' ') + attr + QLatin1String("=\"") + EncodeHtmlEntities(value, false) +
                       QLatin1Char('"');
            }
        }
        out += QLatin1Char('>');
        i = past;
    }
    return out;
}

QString THtmlWriter::CellText(int RealCol, int Row, bool Header) const
{
    QString t = G->GetCellTextForSave(RealCol, Row);
    if (X) {
        // Well-formed: every text is text; a blank kept with a numeric
        // reference, which XML knows without a DTD.
        t = EncodeHtmlEntities(XmlCharsOnly(t), false);
        if (!Header && S->NonBreakingText)
            t.replace(u' ', QLatin1String("&#160;"));
        t.remove(u'\n');
        t.replace(u'\r', QLatin1String("<br />\n"));
    } else {
        // What the grid draws as text is text on the page too.
        if (ClassifyCellText(t, G->EnableHTML) == ctkHtml)
            t = DrawnMarkupOnly(t);
        else
            t = EncodeHtmlEntities(t, !Header && S->ConvertSpecialChars);
        if (!Header && S->NonBreakingText)
            t = SpacesToNbsp(t);
        t = LineBreaksToHtml(t);
    }
    return t;
}

QString THtmlWriter::Picture(TGraphic *Graphic)
{
    if (!Graphic || Graphic->Width() <= 0 || Graphic->Height() <= 0)
        return QString();
    const QString path = m_pictures.Write(Graphic);
    if (X)
        return QStringLiteral("<img src=\"file://%1\" alt=\"\" />").arg(EncodeHtmlEntities(path, false));
    return QStringLiteral("<img src= \"file://%1\">").arg(path);
}

QString THtmlWriter::ImageOfList(int Index)
{
    if (!G->GridImages || Index < 0 || Index >= G->GridImages->Count())
        return QString();
    TBitmap bmp;
    if (!G->GridImages->GetBitmap(Index, &bmp))
        return QString();
    return Picture(&bmp);
}

QString THtmlWriter::Cell(int Col, int Row, bool Header, int FirstCol, bool HeaderWritten)
{
    const int x = G->MapDisplayColToReal(Col);
    int bc = 0, br = 0;
    if (!G->ResolveBaseCell(x, Row, bc, br))
        return QString();
    QString span;
    const TPoint n = G->CellSpan(x, Row);
    if (n.X > 0)
        span += Attr("COLSPAN", QString::number(n.X + 1));
    if (n.Y > 0)
        span += Attr("ROWSPAN", QString::number(n.Y + 1));

    QString t = Links(CellText(x, Row, Header), true);
    const bool blank = Header ? t.isEmpty() : t.trimmed().isEmpty();
    if (blank)
        t = X ? QStringLiteral("&#160;") : QStringLiteral("&nbsp;");

    // The look: a colour the cell does not set is left to the page.
    TFont font;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TGridDrawState state = 0;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = G->WordWrap();
    TCellGradientDirection gd = GradientVertical;
    G->GetVisualProperties(Col, Row, state, false, false, true, &brush, colorTo, mirror, mirrorTo, &font, ha, va, ww,
                           gd);
    const bool fixed = Header || G->IsFixed(Col, Row);
    const TColor background = fixed ? G->FixedColor() : (brush.Color() == G->Color() ? clNone : brush.Color());
    const TColor defaultFont = fixed ? G->FixedFont()->Color() : G->Font()->Color();
    const TColor fontColor = font.Color() == defaultFont ? clNone : font.Color();
    const int cls = ClassOf(Style(&font, background, fontColor, ha, va));

    QString width;
    TIntList *widths = S->ColWidths();
    if (Header && Col < widths->Count())
        width = Attr("WIDTH", QString::number(widths->Items(Col)));
    else if (!Header && !HeaderWritten && Col - FirstCol < widths->Count())
        width = QLatin1Char(' ') + (X ? QStringLiteral("width=\"%1\"") : QStringLiteral("width=%1"))
                                       .arg(widths->Items(Col - FirstCol));
    const QString nowrap = ww ? QString() : X ? QStringLiteral(" nowrap=\"nowrap\"") : QStringLiteral(" nowrap");

    QString content = t;
    if (S->ExportImages) {
        if (TCellGraphic *g = G->GetCellGraphic(x, Row)) {
            switch (g->CellType) {
            case ctBitmap: content = t + Picture(dynamic_cast<TGraphic *>(g->CellBitmap())); break;
            case ctImageList: content = ImageOfList(g->CellIndex) + t; break;
            case ctDataImage: {
                bool ok = false;
                const int index = G->GetCellTextForSave(x, Row).toInt(&ok);
                content = ok ? ImageOfList(index) : QString();
                break;
            }
            case ctNode: content = QLatin1Char('+') + t; break;
            case ctImages:
                if (G->GridImages) {
                    content.clear();
                    if (auto *list = dynamic_cast<TIntList *>(g->CellBitmap()))
                        for (int i = 0; i < list->Count(); ++i)
                            content += ImageOfList(list->Items(i));
                    content += t;
                }
                break;
            case ctPicture:
            case ctInterface:
                if (auto *pic = dynamic_cast<TPicture *>(g->CellBitmap()))
                    content = t + Picture(pic->Graphic());
                break;
            default: break;
            }
        }
    }
    return QLatin1Char('<') + Tag("TD") + QStringLiteral(" class=\"c%1\"").arg(cls) + span + nowrap + width +
           QLatin1Char('>') + content + QLatin1String("</td>");
}

QString THtmlWriter::Document()
{
    const bool saveCols = G->SaveFixedCells || G->SaveFixedCols;
    const bool saveRows = G->SaveFixedCells || G->SaveFixedRows;
    const int fc = saveCols ? 0 : G->FixedCols();
    int first = saveRows ? 0 : G->FixedRows();

    QString head;
    if (X) {
        head += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(m_encoding) + CrLf;
        head += QLatin1String("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + CrLf;
        head += QLatin1String("  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + CrLf;
        head += QLatin1String("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + CrLf;
    }
    head += S->PrefixTag;

    QStringList lines;
    QString table = QLatin1Char('<') + Tag("TABLE") + Attr("BORDER", QString::number(S->BorderSize)) +
                    Attr("CELLSPACING", QString::number(S->CellSpacing)) +
                    Attr("CELLPADDING", QString::number(S->CellPadding)) + QLatin1Char(' ');
    if (!S->Summary.isEmpty())
        table += Attr("SUMMARY", S->Summary).mid(1) + QLatin1Char(' ');
    if (!S->TableStyle.isEmpty())
        table += QLatin1Char(' ') + S->TableStyle + QLatin1Char(' ');
    table += Attr("WIDTH", QString::number(S->Width) + QLatin1Char('%')) + QLatin1Char('>');
    lines << table;

    const bool headerRow = G->FixedRows() > 0 && saveRows;
    const QString tr = QLatin1Char('<') + Tag("TR") + QLatin1Char('>');
    const QString trEnd = QLatin1String("</") + Tag("TR") + QLatin1Char('>');
    if (headerRow) {
        QString row = tr;
        for (int c = fc; c < G->ColCount(); ++c)
            row += Cell(c, 0, true, fc, false);
        lines << row + trEnd;
        first = 1;
    }
    G->ExportNotification(esExportStart, first);
    for (int r = first; r < G->RowCount(); ++r) {
        G->ExportNotification(esExportNextRow, r);
        QString row = tr;
        for (int c = fc; c < G->ColCount(); ++c)
            row += Cell(c, r, false, fc, headerRow);
        lines << row + trEnd;
    }
    G->ExportNotification(esExportDone, -1);
    lines << QLatin1String("</") + Tag("TABLE") + QLatin1Char('>');
    if (!S->SuffixTag.isEmpty())
        lines << S->SuffixTag;
    if (X)
        lines << QStringLiteral("</html>");

    QString styles = (X ? QStringLiteral("<style type=\"text/css\">") : QStringLiteral("<style>")) + CrLf;
    for (int i = 0; i < m_styles.size(); ++i)
        styles += QStringLiteral(".c%1 {%2}").arg(i).arg(m_styles[i]) + CrLf;
    styles += QLatin1String("</style>") + CrLf;
    return head + styles + lines.join(CrLf) + CrLf;
}

// What ASCII cannot hold, as a character reference: the page keeps every
// letter and stays valid in any ASCII-compatible reading.
QByteArray AsciiWithReferences(const QString &Text)
{
    QByteArray out;
    out.reserve(Text.size());
    for (const char32_t c : Text.toUcs4()) {
        if (c < 0x80)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

void WriteHtml(TLoomStringGrid *Grid, const QString &FileName, bool Unicode, bool OpenAfter, bool Append)
{
    THTMLSettings *s = Grid->HTMLSettings();
    // Text files as the grid's readers take them: UTF-8 without a mark is
    // UTF-8, not Windows-1252.
    auto read = [](const QString &Name) { return SplitLines(DecodeGridText(ReadFileBytes(Name), TEncoding::ANSI)); };
    QStringList lines;
    if (Append) {
        try {
            lines = read(FileName);
        } catch (const EFOpenError &) {
        }
    }
    if (!s->HeaderFile.isEmpty())
        lines << read(s->HeaderFile);
    QString dir = QFileInfo(FileName).absolutePath();
    dir.replace(u'\\', u'/');
    if (!dir.endsWith(u'/'))
        dir += u'/';
    THtmlWriter writer(Grid, dir, Unicode ? QStringLiteral("UTF-16") : QStringLiteral("utf-8"));
    QString text = writer.Document();
    text.chop(2); // the last line's end comes with the join below
    lines << text;
    if (!s->FooterFile.isEmpty())
        lines << read(s->FooterFile);
    const QString all = lines.join(CrLf) + CrLf;
    WriteGridFile(FileName, Unicode ? EncodeText(all, TEncoding::Unicode, true) : AsciiWithReferences(all));
    if (OpenAfter || s->AutoPreview)
        ShellOpen(QFileInfo(FileName).absoluteFilePath());
}

} // namespace

QString SaveToHTMLString(TLoomStringGrid *Grid, const QString &PictureDir)
{
    THtmlWriter writer(Grid, PictureDir, QStringLiteral("utf-8"));
    return writer.Document();
}

void SaveToHTML(TLoomStringGrid *Grid, const QString &FileName, bool Unicode, bool OpenAfter)
{
    WriteHtml(Grid, FileName, Unicode, OpenAfter, false);
}

void AppendToHTML(TLoomStringGrid *Grid, const QString &FileName, bool Unicode, bool OpenAfter)
{
    WriteHtml(Grid, FileName, Unicode, OpenAfter, true);
}

void CopyToClipBoardAsHTML(TLoomStringGrid *Grid)
{
    const QString html = SaveToHTMLString(Grid);
    QString wrapped = html;
    BuildHtmlClipboardText(wrapped);
    TClipboard *cb = Clipboard();
    cb->Open();
    cb->SetAsHtml(html);
    // Programs that read only text get the same text, header included.
    cb->SetAsText(wrapped);
    cb->Close();
}
