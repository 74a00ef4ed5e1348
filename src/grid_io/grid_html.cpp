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

// The markup of a cell the grid draws as HTML, with only the tags its HTML
// engine draws: any other "<" (a script, a style, a table's end) and a tag
// carrying an event handler or a script address are written as text, so a
// cell's text cannot act in the browser or break the page's table.
QString DrawnMarkupOnly(const QString &Text)
{
    static const QRegularExpression tag(QStringLiteral("</?([A-Za-z]+)[^<>]*>"));
    static const QRegularExpression active(QStringLiteral("\\bon[a-z]+\\s*=|script\\s*:"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QStringList drawn{QStringLiteral("A"),    QStringLiteral("B"),    QStringLiteral("BLINK"),
                                   QStringLiteral("BODY"), QStringLiteral("BR"),   QStringLiteral("CONTROL"),
                                   QStringLiteral("FONT"), QStringLiteral("HI"),   QStringLiteral("HR"),
                                   QStringLiteral("I"),    QStringLiteral("IMG"),  QStringLiteral("IND"),
                                   QStringLiteral("LI"),   QStringLiteral("OL"),   QStringLiteral("P"),
                                   QStringLiteral("S"),    QStringLiteral("SHAD"), QStringLiteral("STRIKE"),
                                   QStringLiteral("SUB"),  QStringLiteral("SUP"),  QStringLiteral("U"),
                                   QStringLiteral("UL"),   QStringLiteral("Z")};
    QString out;
    out.reserve(Text.size() + 16);
    qsizetype i = 0;
    while (i < Text.size()) {
        const QChar c = Text[i];
        if (c == u'<') {
            const QRegularExpressionMatch m =
                tag.match(Text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch() && drawn.contains(m.captured(1).toUpper()) && !active.match(m.captured(0)).hasMatch()) {
                out += m.captured(0);
                i += m.capturedLength(0);
                continue;
            }
            out += QLatin1String("&lt;");
        } else if (c == u'>') {
            out += QLatin1String("&gt;");
        } else {
            out += c;
        }
        ++i;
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
    QStringList lines;
    if (Append) {
        try {
            lines = ReadTextFileLines(FileName);
        } catch (const EFOpenError &) {
        }
    }
    if (!s->HeaderFile.isEmpty())
        lines << ReadTextFileLines(s->HeaderFile);
    QString dir = QFileInfo(FileName).absolutePath();
    dir.replace(u'\\', u'/');
    if (!dir.endsWith(u'/'))
        dir += u'/';
    THtmlWriter writer(Grid, dir, Unicode ? QStringLiteral("UTF-16") : QStringLiteral("utf-8"));
    QString text = writer.Document();
    text.chop(2); // the last line's end comes with the join below
    lines << text;
    if (!s->FooterFile.isEmpty())
        lines << ReadTextFileLines(s->FooterFile);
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
