// The clipboard over the system clipboard: text, HTML, RTF and private
// formats, the batch of formats put between Open and Close, and the raw calls.

#include "gui_test_controls.h"

#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TEST(Clipboard, RegisteredFormatsAreStableAndCaseBlind)
{
    const UINT a = RegisterClipboardFormat(QStringLiteral("TLoomStringGrid Cells"));
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(QStringLiteral("tloomstringgrid cells")), a);
    EXPECT_NE(RegisterClipboardFormat(QStringLiteral("Grid Column")), a);
    EXPECT_EQ(GetClipboardFormatName(a), QStringLiteral("TLoomStringGrid Cells"));
    EXPECT_EQ(RegisterClipboardFormat(QString()), 0u);
}

TEST(Clipboard, APrivateFormatSurvivesCopyAndPaste)
{
    const UINT cells = RegisterClipboardFormat(QStringLiteral("TLoomStringGrid Cells"));
    QByteArray data("\x00\x01\x02\xFFgrid\x00", 9);
    TClipboard *c = Clipboard();
    c->Open();
    c->SetAsText(QStringLiteral("a\tb"));
    c->SetAsHandle(cells, data);
    c->Close();
    EXPECT_TRUE(c->HasFormat(cells));
    EXPECT_TRUE(c->HasFormat(CF_TEXT));
    EXPECT_EQ(c->GetAsHandle(cells), data);
    EXPECT_EQ(c->AsText(), QStringLiteral("a\tb"));
    const std::vector<UINT> f = c->Formats();
    EXPECT_NE(std::find(f.begin(), f.end(), cells), f.end());
    // The raw calls see the same.
    EXPECT_TRUE(IsClipboardFormatAvailable(cells));
    EXPECT_EQ(GetClipboardData(cells), data);

    // A single Set outside Open/Close replaces everything.
    c->SetAsText(QStringLiteral("plain"));
    EXPECT_FALSE(c->HasFormat(cells));
    EXPECT_EQ(c->GetAsHandle(cells), QByteArray());
}

// Another program's text ends lines with LF alone; it reads with CR LF line
// ends, except inside a quoted field. The program's own text reads unchanged.
TEST(Clipboard, ForeignTextReadsWithWindowsLineEnds)
{
    struct Case { const char *put, *read; };
    for (const Case &c : {Case{"a\tb\nc\n", "a\tb\r\nc\r\n"},
                          Case{"a\r\nb\n", "a\r\nb\r\n"},
                          Case{"\"x\ny\"\tz\nw", "\"x\ny\"\tz\r\nw"},
                          Case{"\"say \"\"hi\"\"\nnow\"\nnext", "\"say \"\"hi\"\"\nnow\"\r\nnext"},
                          Case{"5\" wide\nnext", "5\" wide\r\nnext"}}) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.put));
        EXPECT_EQ(Clipboard()->AsText(), QString::fromUtf8(c.read)) << c.put;
    }
    Clipboard()->SetAsText(QStringLiteral("own\ntext"));
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("own\ntext"));
}

TEST(Clipboard, TextFormatsConvert)
{
    TClipboard *c = Clipboard();
    c->SetAsText(QStringLiteral("Gr\u00FC\u00DFe \u20AC"));
    // CF_TEXT: the ANSI code page and a closing zero; CF_UNICODETEXT: UTF-16 and a zero character.
    EXPECT_EQ(c->GetAsHandle(CF_TEXT), QByteArray("Gr\xFC\xDF" "e \x80\0", 8));
    const QByteArray u = c->GetAsHandle(CF_UNICODETEXT);
    ASSERT_EQ(u.size(), 2 * 7 + 2);
    EXPECT_EQ(uchar(u[2 * 6]), 0xACu);
    EXPECT_EQ(uchar(u[2 * 6 + 1]), 0x20u);
    // Raw calls work only while the clipboard is open.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, QByteArray("x\0", 2)));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(CF_TEXT, QByteArray("ansi \xE9\0", 7)));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(c->AsText(), QStringLiteral("ansi \u00E9"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ansi \u00E9")) << "other programs read it";
}

TEST(Clipboard, HtmlAndRtf)
{
    TClipboard *c = Clipboard();
    const UINT html = RegisterClipboardFormat(QStringLiteral("HTML Format"));
    const UINT rtf = RegisterClipboardFormat(QStringLiteral("Rich Text Format"));
    c->Open();
    c->SetAsHtml(QStringLiteral("<table><tr><td>\u00E4</td></tr></table>"));
    c->SetAsRtf(QByteArray("{\\rtf1 x}\0", 10));
    c->SetAsText(QStringLiteral("\u00E4"));
    c->Close();
    EXPECT_TRUE(c->HasFormat(html));
    EXPECT_TRUE(c->HasFormat(rtf));
    EXPECT_EQ(c->AsRtf(), QByteArray("{\\rtf1 x}\0", 10));
    EXPECT_TRUE(c->AsHtml().contains(QStringLiteral("<td>\u00E4</td>")));
    // The CF_HTML header's offsets point at the document and the fragment.
    const QByteArray cf = c->GetAsHandle(html);
    ASSERT_TRUE(cf.startsWith("Version:"));
    auto num = [&cf](const char *label) {
        const int at = cf.indexOf(label) + int(qstrlen(label));
        return cf.mid(at, 10).toInt();
    };
    EXPECT_EQ(cf.mid(num("StartFragment:"), num("EndFragment:") - num("StartFragment:")),
              QStringLiteral("<table><tr><td>\u00E4</td></tr></table>").toUtf8());
    EXPECT_EQ(num("EndHTML:"), cf.size());
    // Other programs get text/html and text/rtf.
    const QMimeData *md = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(md, nullptr);
    EXPECT_TRUE(md->hasHtml());
    EXPECT_TRUE(md->html().contains(QStringLiteral("<td>\u00E4</td>")));
    EXPECT_EQ(md->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 x}"));

    // CF_HTML bytes put by the program, in the ANSI code page with its own header.
    const QByteArray frag = "<b>caf\xE9</b>";
    QByteArray header = "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:%1\r\nStartFragment:00000097\r\nEndFragment:%1\r\n";
    header.replace("%1", QByteArray::number(97 + frag.size()).rightJustified(8, '0'));
    ASSERT_EQ(header.size(), 97);
    c->SetAsHandle(html, header + frag);
    EXPECT_EQ(c->AsHtml(), QStringLiteral("<b>caf\u00E9</b>"));
    EXPECT_EQ(c->GetAsHandle(html), header + frag) << "the program's bytes come back unchanged";

    // HTML that another program put (text/html only) reads as CF_HTML.
    auto *other = new QMimeData;
    other->setHtml(QStringLiteral("<p>x</p>"));
    QGuiApplication::clipboard()->setMimeData(other);
    EXPECT_TRUE(c->HasFormat(html));
    EXPECT_EQ(c->AsHtml(), QStringLiteral("<p>x</p>"));
    EXPECT_EQ(HtmlFromCfHtml(c->GetAsHandle(html)).contains(QStringLiteral("<p>x</p>")), true);
    EXPECT_FALSE(c->HasFormat(rtf));
}

TEST(Clipboard, MalformedHtmlHeadersDoNotReadOutsideTheData)
{
    // Offsets past the end or reversed fall back to what exists.
    EXPECT_EQ(HtmlFromCfHtml("Version:1.0\r\nStartHTML:99999999\r\nEndHTML:00000001\r\n<p>"),
              QStringLiteral("Version:1.0\r\nStartHTML:99999999\r\nEndHTML:00000001\r\n<p>"));
    const QByteArray shortEnd = "Version:1.0\r\nStartHTML:00000010\r\nEndHTML:99999999\r\n";
    EXPECT_EQ(HtmlFromCfHtml(shortEnd), QString::fromLatin1(shortEnd.mid(10)));
    EXPECT_EQ(HtmlFromCfHtml("<p>no header</p>"), QStringLiteral("<p>no header</p>"));
}
