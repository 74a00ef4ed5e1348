// The HTML table export: the table's rows, spans, classes and cell texts,
// the XHTML document that xmllint and Python's XML parser take, the files in
// both encodings, and the JPEG pictures beside the page.

#include "grid/grid_settings.h"
#include "grid_io/grid_html.h"
#include "grid_io_test.h"
#include "platform/ui/images.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>

using namespace gridio_test;

namespace {

class GridHtml : public FilesTest
{
protected:
    static int Count(const QString &Text, const QString &What) { return int(Text.count(What)); }
    static QString U(const char *Utf8) { return QString::fromUtf8(Utf8); }
};

// Which rows and columns a table holds, by the fixed-cell switches.
TEST_F(GridHtml, FixedCellSwitchesDecideTheHeaderRowAndTheColumns)
{
    struct Case
    {
        bool cells, rows, cols;
        int trs, ths;
        QStringList present, absent;
    } cases[] = {
        {true, false, false, 2, 1, {"h0", "h1", "f1", "b1"}, {}},
        {false, false, false, 1, 0, {"b1"}, {"h0", "h1", "f1"}},
        {false, true, false, 2, 1, {"h1", "b1"}, {"h0", "f1"}},
        {false, false, true, 1, 0, {"f1", "b1"}, {"h0", "h1"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.cells << k.rows << k.cols);
        TLoomStringGrid g;
        Fill(g, {{"h0", "h1"}, {"f1", "b1"}});
        g.SaveFixedCells = k.cells;
        g.SaveFixedRows = k.rows;
        g.SaveFixedCols = k.cols;
        const QString html = SaveToHTMLString(&g, Dir.path() + u'/');
        EXPECT_EQ(Count(html, "<TR>"), k.trs);
        // The header row's cells carry the widths of ColWidths; none here.
        for (const QString &t : k.present)
            EXPECT_TRUE(html.contains(u'>' + t + QLatin1String("</td>"))) << t.toStdString();
        for (const QString &t : k.absent)
            EXPECT_FALSE(html.contains(t)) << t.toStdString();
    }
}

// Cell texts: blanks, line breaks, links with and without the scheme, a
// merged block, and one class per look.
TEST_F(GridHtml, CellsSpansLinksAndClasses)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(6);
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.SetCells(0, 0, "");
    g.SetCells(1, 0, "   ");
    g.SetCells(2, 0, "a\r\nb");
    g.SetCells(3, 0, "http://example.org/p?a=1");
    g.SetCells(0, 1, "mailto:ann@example.org");
    g.SetCells(1, 1, "red");
    g.SetCells(2, 1, "red too");
    g.SetColors(1, 1, clRed);
    g.SetColors(2, 1, clRed);
    g.MergeCells(1, 2, 2, 3);
    g.SetCells(1, 2, "merged");
    g.URLShow = true;
    const QString html = SaveToHTMLString(&g, Dir.path() + u'/');

    EXPECT_EQ(Count(html, "&nbsp;</td>"), 13);
    EXPECT_TRUE(html.contains("a<br>\nb</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<a href=\"http://example.org/p?a=1\">example.org/p?a=1</a>"));
    EXPECT_TRUE(html.contains("<a href=\"mailto:ann@example.org\">ann@example.org</a>"));
    EXPECT_TRUE(html.contains(QRegularExpression(" COLSPAN=\"2\" ROWSPAN=\"3\"[^>]*>merged</td>")));
    // The five cells the block covers get no element.
    EXPECT_EQ(Count(html, "<TD "), 4 * 6 - 5);
    // The two red cells share a class; the style block lists each look once.
    const QRegularExpression red("<TD class=\"(c\\d+)\"[^>]*>red</td><TD class=\"(c\\d+)\"");
    const QRegularExpressionMatch m = red.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    EXPECT_EQ(m.captured(1), m.captured(2));
    EXPECT_EQ(Count(html, "background-color: #FF0000"), 1);
    const QRegularExpression style("^\\.c\\d+ \\{(.*)\\}\\r$", QRegularExpression::MultilineOption);
    QStringList looks;
    for (auto it = style.globalMatch(html); it.hasNext();)
        looks << it.next().captured(1).toLower();
    looks.removeDuplicates();
    EXPECT_EQ(looks.size(), Count(html, "\n.c"));
}

// The XHTML document is well-formed, lower-case and declares the encoding
// of its bytes; a link's address is quoted and escaped, so a cell holding
// quotes and markup stays text.
TEST_F(GridHtml, XhtmlFilesAreWellFormedInBothEncodings)
{
    TLoomStringGrid g;
    Fill(g, {{"Name", "Link"},
             {U("<b>&amp; \xce\xa9 \xe2\x82\xac"), "http://example.org/?q=\"x\"&y=<1>"},
             {"two\r\nlines", ""}});
    g.URLShow = true;
    g.URLFull = true;
    g.HTMLSettings()->XHTML = true;
    g.HTMLSettings()->NonBreakingText = true;
    g.HTMLSettings()->Summary = "a \"summary\"";
    for (bool unicode : {false, true}) {
        SCOPED_TRACE(unicode);
        const QString file = Path(unicode ? "u.html" : "a.html");
        SaveToHTML(&g, file, unicode);
        const QByteArray bytes = FileBytes(file);
        if (unicode)
            EXPECT_TRUE(bytes.startsWith("\xff\xfe<\0?\0x\0m\0l\0"));
        else
            EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
        const QString text = unicode ? QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                          (bytes.size() - 2) / 2)
                                     : QString::fromLatin1(bytes);
        EXPECT_FALSE(text.contains(QRegularExpression("<[A-Z]"))) << "upper-case markup";
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        // An independent parser reads the cell texts and the link back.
        const QByteArray out = Python(QStringLiteral(R"(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.w3.org/1999/xhtml}'
root = ET.parse(sys.argv[1]).getroot()
for td in root.iter(ns + 'td'):
    a = td.find(ns + 'a')
    print(ascii(a.get('href') if a is not None else ''.join(td.itertext())))
)"),
                                      {file});
        const QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 6) << out.toStdString();
        EXPECT_EQ(lines[2].toStdString(), "'<b>&amp;\\xa0\\u03a9\\xa0\\u20ac'");
        EXPECT_EQ(lines[3].toStdString(), "'http://example.org/?q=\"x\"&y=<1>'");
        EXPECT_EQ(lines[4].toStdString(), "'two\\nlines'");
    }
}

// A character ASCII lacks is written as its reference, never as "?".
TEST_F(GridHtml, AnAsciiFileKeepsEveryLetter)
{
    TLoomStringGrid g;
    Fill(g, {{"h", "h"}, {U("\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80"), "x"}});
    SaveToHTML(&g, Path("p.html"));
    const QByteArray bytes = FileBytes(Path("p.html"));
    EXPECT_TRUE(bytes.contains("&#233;t&#233; &#128512;")) << bytes.toStdString();
    for (char c : bytes)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Header and footer files around the table, and an append that keeps the
// page and numbers its pictures on after those the folder holds.
TEST_F(GridHtml, PicturesAreJpegFilesAndAnAppendNumbersOn)
{
    PutFile(Path("head.txt"), "<html><body>\r\n");
    PutFile(Path("foot.txt"), "</body></html>\r\n");
    auto gridWithPicture = [](TColor Colour) {
        auto g = std::make_unique<TLoomStringGrid>();
        Fill(*g, {{"h", "pic"}, {"row", "cell"}});
        TBitmap *bmp = g->CreateBitmap(1, 1, false, haLeft, vaTop);
        bmp->SetSize(24, 16);
        bmp->Canvas()->Brush()->SetColor(Colour);
        bmp->Canvas()->FillRect(TRect(0, 0, 24, 16));
        return g;
    };
    auto a = gridWithPicture(clRed);
    a->HTMLSettings()->HeaderFile = Path("head.txt");
    a->HTMLSettings()->FooterFile = Path("foot.txt");
    SaveToHTML(a.get(), Path("page.html"));
    const QString first = QString::fromLatin1(FileBytes(Path("page.html")));
    EXPECT_TRUE(first.startsWith("<html><body>\r\n<style>\r\n")) << first.toStdString();
    EXPECT_TRUE(first.endsWith("</TABLE>\r\n</body></html>\r\n"));
    const QString img1 = Path("images/img1.jpg");
    EXPECT_TRUE(first.contains("cell<img src= \"file://" + img1 + "\"></td>")) << first.toStdString();

    auto b = gridWithPicture(clBlue);
    AppendToHTML(b.get(), Path("page.html"));
    const QString both = QString::fromLatin1(FileBytes(Path("page.html")));
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_TRUE(both.contains("file://" + Path("images/img2.jpg")));
    EXPECT_EQ(QDir(Path("images")).entryList(QDir::Files).size(), 2);
    // Each picture is a JPEG Qt's reader opens, and the first is still red.
    for (const auto &[file, red] : {std::pair{img1, true}, std::pair{Path("images/img2.jpg"), false}}) {
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(24, 16));
        const QColor c = image.pixelColor(12, 8);
        EXPECT_EQ(c.red() > 200, red);
        EXPECT_EQ(c.blue() > 200, !red);
    }
}

TEST_F(GridHtml, MissingHeaderFileAndUnwritablePictureFolderRaise)
{
    TLoomStringGrid g;
    Fill(g, {{"h", "h"}, {"a", "b"}});
    g.HTMLSettings()->HeaderFile = Path("missing.txt");
    EXPECT_THROW(SaveToHTML(&g, Path("x.html")), EFOpenError);
    EXPECT_FALSE(QFile::exists(Path("x.html")));

    g.HTMLSettings()->HeaderFile.clear();
    g.CreateBitmap(1, 1, false, haLeft, vaTop)->SetSize(4, 4);
    PutFile(Path("images"), "a file where the folder should be");
    try {
        SaveToHTMLString(&g, Dir.path() + u'/');
        ADD_FAILURE() << "no error";
    } catch (const ELoomGridError &E) {
        EXPECT_EQ(E.Message, "Cannot create " + Path("images"));
    }
}

} // namespace

// What the grid draws as text is text on the page: an HTML5 parser finds
// each cell's text, whatever markup it holds, and no script; a cell the
// grid draws as HTML keeps the markup it draws. A control character leaves
// the XHTML page well-formed.
TEST_F(GridHtml, CellTextIsTextOnThePage)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, {{"a<b & c", "<script>alert(1)</script>"},
             {"x</table><tr><td>y", "<B>bold</B><img src=x onerror=alert(1)>"}});
    g.SetRowCount(2);
    g.SaveFixedCells = true;
    SaveToHTML(&g, Path("t.html"));
    const QByteArray out = Python(QStringLiteral(R"(
import sys, html5lib
doc = html5lib.parse(open(sys.argv[1], 'rb').read(), namespaceHTMLElements=False)
print(len(doc.findall('.//script')), len(doc.findall('.//table')), len(doc.findall('.//b')),
      sum(1 for e in doc.iter() if any(k.startswith('on') for k in e.attrib)))
for td in doc.iter('td'):
    print(ascii(''.join(td.itertext())))
)"),
                                  {Path("t.html")});
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 5) << out.toStdString();
    EXPECT_EQ(lines[0].toStdString(), "0 1 1 0") << "scripts, tables, bold elements, event handlers";
    EXPECT_EQ(lines[1].toStdString(), "'a<b & c'");
    EXPECT_EQ(lines[2].toStdString(), "'<script>alert(1)</script>'");
    EXPECT_EQ(lines[3].toStdString(), "'x</table><tr><td>y'");
    EXPECT_EQ(lines[4].toStdString(), "'bold'") << "the picture stays, without its handler";

    g.SetCells(0, 0, QStringLiteral("bell\u0001 and \u001f"));
    g.HTMLSettings()->XHTML = true;
    SaveToHTML(&g, Path("x.html"));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("x.html")});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

namespace {

// A cell drawn as HTML keeps only the tags and attributes the grid draws,
// whatever a quoted ">" or a character reference hides: an HTML5 parser
// finds no handler and no script address, each cell's text in its own td,
// and a checked web address still a link.
const char *const HostileHtmlScript = R"(
import sys, html5lib
doc = html5lib.parse(sys.stdin.buffer.read(), namespaceHTMLElements=False)
bad = 0
for e in doc.iter():
    for k, v in e.attrib.items():
        if k.lower().startswith('on'): bad += 1
        if ''.join(c for c in v if c > ' ').lower().startswith(('javascript:', 'vbscript:', 'data:')): bad += 1
print(bad)
for td in doc.iter('td'):
    print(ascii(''.join(td.itertext())), [a.get('href') for a in td.iter('a')])
)";

const std::vector<QStringList> HostileHtmlCells{
    {"<a title=\"x>\" onmouseover=\"alert(1)\" y=\">hover me</a>", "<a href=\"java&#x73;cript:alert(2)\">two</a>"},
    {"<a href=\"javascript&colon;alert(3)\">three</a>", "<A HREF='http&#58;//example.com/?a=1&amp;b=2'>ok</A>"},
    {"<a title=\"x>\" onmouseover=\"alert(1)\">hover</a>", "<img src=\"x\" onerror=\"alert(4)\"><b>picture</b>"}};

void ExpectHostileCellsHarmless(const QByteArray &Page)
{
    const QList<QByteArray> lines = Python(QString::fromLatin1(HostileHtmlScript), {}, Page).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7) << Page.toStdString();
    EXPECT_EQ(lines[0].toStdString(), "0") << "handlers and script addresses\n" << Page.toStdString();
    // Its last quote is never closed: no tag, all of it text up to the end
    // tag (harmless without its start).
    EXPECT_EQ(lines[1].toStdString(), "'<a title=\"x>\" onmouseover=\"alert(1)\" y=\">hover me' []");
    EXPECT_EQ(lines[2].toStdString(), "'two' [None]");
    EXPECT_EQ(lines[3].toStdString(), "'three' [None]");
    EXPECT_EQ(lines[4].toStdString(), "'ok' ['http://example.com/?a=1&b=2']");
    EXPECT_EQ(lines[5].toStdString(), "'hover' [None]");
    EXPECT_EQ(lines[6].toStdString(), "'picture' []");
}

} // namespace

TEST_F(GridHtml, HostileMarkupIsRebuiltFromTokens)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, HostileHtmlCells);
    g.SaveFixedCells = true;
    SaveToHTML(&g, Path("t.html"));
    ExpectHostileCellsHarmless(FileBytes(Path("t.html")));
    ExpectHostileCellsHarmless(SaveToHTMLString(&g).toUtf8());
}

// Header, footer and an appended page in UTF-8 without a mark keep their
// letters, as the grid's other files read such text.
TEST_F(GridHtml, Utf8HeaderFooterAndAppendKeepTheirText)
{
    TLoomStringGrid g;
    Fill(g, {{"h", "h"}, {"a", "b"}});
    PutFile(Path("head.html"), "<p>Caf\xc3\xa9 \xe2\x89\xa4 5 \xc2\xb0" "C</p>\n");
    PutFile(Path("foot.html"), "<p>Bericht f\xc3\xbcr M\xc3\xbcnchen \xe2\x80\x94 Stra\xc3\x9f" "e</p>\n");
    PutFile(Path("t.html"), "<p>\xc3\x84rger</p>\n");
    g.HTMLSettings()->HeaderFile = Path("head.html");
    g.HTMLSettings()->FooterFile = Path("foot.html");
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode);
        PutFile(Path("t.html"), "<p>\xc3\x84rger</p>\n");
        AppendToHTML(&g, Path("t.html"), unicode);
        const QByteArray out = Python(QStringLiteral(R"(
import sys, html5lib
doc = html5lib.parse(open(sys.argv[1], 'rb').read(), namespaceHTMLElements=False)
for p in doc.iter('p'):
    print(ascii(''.join(p.itertext())))
)"),
                                      {Path("t.html")});
        EXPECT_EQ(out, "'\\xc4rger'\n'Caf\\xe9 \\u2264 5 \\xb0C'\n'Bericht f\\xfcr M\\xfcnchen \\u2014 Stra\\xdfe'\n");
    }
}
