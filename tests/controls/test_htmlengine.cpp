#include "controls/htmlengine.h"

#include "support/gui_kit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U16(const char16_t *s) { return QString::fromUtf16(s); }

// A white bitmap with the engine's usual font (Tahoma 8 pt, black).
struct Cell
{
    TBitmap Bmp;
    Cell(int w = 200, int h = 60) : Bmp(w, h)
    {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect(0, 0, w, h));
        Canvas()->Font()->SetName(QStringLiteral("Tahoma"));
        Canvas()->Font()->SetSize(8);
        Canvas()->Font()->SetColor(clBlack);
    }
    TCanvas *Canvas() { return Bmp.Canvas(); }
    TRect All() { return TRect(0, 0, Bmp.Width(), Bmp.Height()); }
    int Gh() { return Canvas()->TextHeight(QStringLiteral("gh")); }
    int W(const QString &s) { return Canvas()->TextWidth(s); }
    bool Draw(const QString &text, THtmlCellResult &r, THtmlCellParams p = {})
    {
        return DrawHtmlCell(Canvas(), text, All(), p, r);
    }
    THtmlCellResult Measure(const QString &text, bool wordWrap = false, int width = -1)
    {
        THtmlCellParams p;
        p.MeasureOnly = true;
        p.WordWrap = wordWrap;
        THtmlCellResult r;
        TRect rc = All();
        if (width >= 0)
            rc.Right = rc.Left + width;
        DrawHtmlCell(Canvas(), text, rc, p, r);
        return r;
    }
    QImage Image() { return Bmp.ToImage(); }
    // Pixels that are not white inside a rectangle.
    int Ink(const TRect &r)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Canvas()->Pixels(x, y) != clWhite)
                    ++n;
        return n;
    }
    // Pixels of text drawn in c over white: the channels c has full stay
    // full, the others fall (edges of glyphs blend with the white).
    int Shades(const TRect &r, TColor c)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TColor px = Canvas()->Pixels(x, y);
                bool shade = px != clWhite;
                for (int shift : {0, 8, 16})
                    shade = shade && (((c >> shift) & 0xFF) == 0xFF) == (((px >> shift) & 0xFF) == 0xFF);
                n += shade;
            }
        return n;
    }
    int CountColour(TColor c)
    {
        int n = 0;
        for (int y = 0; y < Bmp.Height(); ++y)
            for (int x = 0; x < Bmp.Width(); ++x)
                if (Canvas()->Pixels(x, y) == c)
                    ++n;
        return n;
    }
    // Leftmost column with ink between rows top and bottom; -1 when none.
    int FirstInkColumn(int top, int bottom)
    {
        for (int x = 0; x < Bmp.Width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (Canvas()->Pixels(x, y) != clWhite)
                    return x;
        return -1;
    }
};

} // namespace

TEST(HtmlEngine, PlainTextExtentsAndDrawing)
{
    struct Case {
        const char *text;
    } cases[] = {{"Hello"}, {"a b c"}, {"Tab\tstop"}, {"x"}};
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        Cell cell;
        THtmlCellResult r;
        EXPECT_FALSE(cell.Draw(text, r));
        TRect calc(0, 0, 1000, 0);
        cell.Canvas()->DrawText(text, calc, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        EXPECT_EQ(r.XSize, calc.Width()) << c.text;
        EXPECT_EQ(r.YSize, cell.Gh()) << c.text;
        EXPECT_EQ(r.AnchorCount, 0);
        EXPECT_EQ(r.MouseLink, -1);

        // The same pixels as the platform's single-line text output, one
        // pixel in from the left edge and bottom-aligned on the line.
        Cell plain;
        TRect line(1, 0, 200, plain.Gh());
        plain.Canvas()->Brush()->SetStyle(bsClear);
        plain.Canvas()->DrawText(text, line, DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        EXPECT_EQ(lwtest::CompareImages(cell.Image(), plain.Image(), 0).DifferentPixels, 0) << c.text;
    }

    Cell empty;
    THtmlCellResult r;
    empty.Draw(QString(), r);
    EXPECT_EQ(r.XSize, 0);
    EXPECT_EQ(r.YSize, empty.Gh());
    EXPECT_EQ(empty.Ink(empty.All()), 0);
}

TEST(HtmlEngine, CharacterReferencesShowTheirCharacters)
{
    struct Case {
        const char16_t *markup;
        const char16_t *shown;
    } cases[] = {
        {u"a&amp;b", u"a&b"},
        {u"R&D", u"R&D"}, // a lone ampersand is a character, not a mnemonic mark
        {u"&AMP;&Quot;", u"&\""},
        {u"&lt;B&gt;not bold", u"<B>not bold"},
        {u"&amp;lt;", u"&lt;"}, // what a reference gives is not read again
        {u"x&nbsp;y", u"x y"},
        {u"&euro;5 &copy; &reg; &trade; &sect; &para; &permil;", u"\u20AC5 \u00A9 \u00AE \u2122 \u00A7 \u00B6 \u2030"},
        {u"<#tag>", u"#tag"},
        {u"&bogus; &", u"&bogus; &"},
    };
    for (const Case &c : cases) {
        Cell cell;
        THtmlCellResult r;
        cell.Draw(U16(c.markup), r);
        EXPECT_EQ(r.XSize, cell.W(U16(c.shown))) << QString::fromUtf16(c.markup).toStdString();
        // Drawn exactly as the plain text would be.
        Cell plain;
        THtmlCellResult pr;
        plain.Draw(U16(c.shown).replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")), pr);
        EXPECT_EQ(lwtest::CompareImages(cell.Image(), plain.Image(), 0).DifferentPixels, 0)
            << QString::fromUtf16(c.markup).toStdString();
    }
}

TEST(HtmlEngine, LinksNumberHoverAndHitTest)
{
    const QString text = QStringLiteral(
        "<A HREF=\"one\" TITLE=\"First link\">first</A> and <A href=\"two&amp;more\">second</A>");
    Cell probe;
    const int gh = probe.Gh();
    const int secondX = 1 + probe.W(QStringLiteral("first and ")) + 3;
    const int firstX = 1 + 3;

    // The point on the second link.
    {
        Cell cell;
        THtmlCellParams p;
        p.XPos = secondX;
        p.YPos = gh / 2;
        p.HitTestOnly = true;
        p.FocusLink = 0;
        THtmlCellResult r;
        EXPECT_TRUE(cell.Draw(text, r, p));
        EXPECT_EQ(r.AnchorCount, 2);
        EXPECT_EQ(r.MouseLink, 2);
        EXPECT_EQ(r.AnchorValue, QStringLiteral("two&more"));
        EXPECT_EQ(r.FocusAnchor, QStringLiteral("one"));
        EXPECT_EQ(r.AnchorRect.Left, 1 + probe.W(QStringLiteral("first and ")));
        EXPECT_EQ(r.AnchorRect.Right, 1 + probe.W(QStringLiteral("first and second")));
        EXPECT_EQ(cell.Ink(cell.All()), 0); // hit-testing draws nothing
    }
    // The first link, with its title; plain text between the links hits nothing.
    {
        Cell cell;
        THtmlCellParams p;
        p.XPos = firstX;
        p.YPos = gh / 2;
        p.HitTestOnly = true;
        THtmlCellResult r;
        EXPECT_TRUE(cell.Draw(text, r, p));
        EXPECT_EQ(r.MouseLink, 1);
        EXPECT_EQ(r.AnchorValue, QStringLiteral("one"));
        EXPECT_EQ(r.AnchorTitle, QStringLiteral("First link"));
        p.XPos = 1 + probe.W(QStringLiteral("first a"));
        EXPECT_FALSE(cell.Draw(text, r, p));
        EXPECT_EQ(r.MouseLink, -1);
        EXPECT_TRUE(r.AnchorValue.isEmpty());
        // Below the text: no link, although x lies on one.
        p.XPos = firstX;
        p.YPos = gh + 5;
        EXPECT_FALSE(cell.Draw(text, r, p));
    }
    // A link on the first line is not the link under a point on the second.
    {
        Cell cell;
        THtmlCellParams p;
        p.XPos = firstX;
        p.YPos = gh + gh / 2;
        p.HitTestOnly = true;
        THtmlCellResult r;
        EXPECT_FALSE(cell.Draw(QStringLiteral("<A HREF=\"one\">first</A><BR>plain text"), r, p));
        EXPECT_TRUE(r.AnchorValue.isEmpty());
        EXPECT_EQ(r.MouseLink, -1);
    }
    // HoverOnly with HoverLink 2: only the second link takes the hover colour.
    {
        Cell cell;
        THtmlCellParams p;
        p.HoverOnly = true;
        p.HoverLink = 2;
        p.HoverColor = clYellow;
        THtmlCellResult r;
        cell.Draw(text, r, p);
        const int firstEnd = 1 + probe.W(QStringLiteral("first"));
        EXPECT_EQ(cell.Canvas()->Pixels(secondX, 1), clYellow);
        int yellowOnFirst = 0;
        for (int x = 1; x < firstEnd; ++x)
            for (int y = 0; y < gh; ++y)
                yellowOnFirst += cell.Canvas()->Pixels(x, y) == clYellow;
        EXPECT_EQ(yellowOnFirst, 0);
        // Links are drawn in the link colour.
        EXPECT_GT(cell.CountColour(clBlue), 0);
    }
    // Without HoverOnly every link takes the hover colours, and the URL colour
    // wins over the hover font colour; with HoverOnly only the hovered link
    // does, in its hover font colour.
    {
        Cell cell;
        THtmlCellParams p;
        p.HoverColor = clYellow;
        p.HoverFontColor = clRed;
        THtmlCellResult r;
        cell.Draw(text, r, p);
        EXPECT_EQ(cell.Canvas()->Pixels(firstX, 1), clYellow);
        EXPECT_EQ(cell.Canvas()->Pixels(secondX, 1), clYellow);
        EXPECT_EQ(cell.CountColour(clRed), 0);
        EXPECT_GT(cell.CountColour(clBlue), 0);
        Cell only;
        p.HoverOnly = true;
        p.HoverLink = 2;
        only.Draw(text, r, p);
        EXPECT_EQ(only.Canvas()->Pixels(firstX, 1), clWhite);
        EXPECT_GT(only.Shades(TRect(1, 0, 1 + probe.W(QStringLiteral("first")), gh), clBlue), 0);
        EXPECT_GT(only.Shades(TRect(secondX, 0, 1 + probe.W(QStringLiteral("first and second")), gh), clRed), 0);
    }
    // Selected: link and FONT colours give way to the selection's text colour.
    {
        Cell cell;
        THtmlCellParams p;
        p.Selected = true;
        THtmlCellResult r;
        cell.Draw(QStringLiteral("<A HREF=\"x\">link</A> <FONT COLOR=\"clRed\" BGCOLOR=\"#00FF00\">red</FONT>"), r, p);
        EXPECT_EQ(cell.CountColour(clBlue), 0);
        EXPECT_EQ(cell.CountColour(clRed), 0);
        EXPECT_EQ(cell.CountColour(clLime), 0);
        EXPECT_GT(cell.Ink(cell.All()), 0);
    }
}

TEST(HtmlEngine, WordWrapNeverSplitsAWord)
{
    Cell c(300, 200);
    const int gh = c.Gh();
    const QString text = QStringLiteral("alpha beta gamma");
    struct Case {
        int width;
        int lines;
        int xsize;
    } cases[] = {
        {c.W(QStringLiteral("alpha beta gamma")) + 8, 1, c.W(QStringLiteral("alpha beta gamma"))},
        {c.W(QStringLiteral("alpha beta")) + 8, 2, c.W(QStringLiteral("alpha beta"))},
        {c.W(QStringLiteral("gamma")) + 3, 3, c.W(QStringLiteral("gamma"))},
        // Every word is wider than the cell: each stays where it stands, so
        // the line never breaks.
        {5, 1, c.W(QStringLiteral("alpha beta gamma"))},
    };
    for (const Case &k : cases) {
        const THtmlCellResult r = c.Measure(text, true, k.width);
        EXPECT_EQ(r.YSize, k.lines * gh) << k.width;
        EXPECT_EQ(r.XSize, k.xsize) << k.width;
    }
    // A word wider than the cell stays on its line after other text rather
    // than taking a line of its own.
    const THtmlCellResult wide = c.Measure(QStringLiteral("ab verylongword next"), true,
                                           c.W(QStringLiteral("verylongword")) - 2);
    EXPECT_EQ(wide.YSize, 2 * gh);
    EXPECT_EQ(wide.XSize, c.W(QStringLiteral("ab verylongword")));
    // A word in pieces of markup stays whole.
    const int boldWidth = c.Measure(QStringLiteral("al<B>ph</B>a beta"), false).XSize;
    const THtmlCellResult split = c.Measure(QStringLiteral("al<B>ph</B>a beta"), true, boldWidth - 4);
    EXPECT_EQ(split.YSize, 2 * gh);
    EXPECT_EQ(split.XSize, c.Measure(QStringLiteral("al<B>ph</B>a"), false).XSize);

    // Without word wrap: lines broken by BR show while they fit ...
    EXPECT_EQ(c.Measure(QStringLiteral("one<BR>two<BR>three")).YSize, 3 * gh);
    Cell low(200, 2 * gh);
    THtmlCellResult r;
    low.Draw(QStringLiteral("one<BR>two<BR>three"), r);
    EXPECT_EQ(r.YSize, 2 * gh);
    // ... and a run that overflows the line after other text ends the text
    // with an ellipsis ...
    THtmlCellResult bold = c.Measure(QStringLiteral("<B>abcdef</B>"));
    const int narrowW = bold.XSize + c.W(QStringLiteral(" ghijkl")) / 2;
    Cell narrow(narrowW, 60);
    narrow.Draw(QStringLiteral("<B>abcdef</B> ghijkl<BR>second line"), r);
    EXPECT_EQ(r.YSize, narrow.Gh());
    EXPECT_EQ(narrow.Ink(TRect(0, narrow.Gh(), narrowW, 60)), 0);
    // ... while a run as wide as the cell or wider stays where it stands
    // (it fits no line better), so the lines after it still show.
    Cell wideRun(60, 60);
    wideRun.Draw(QStringLiteral("<B>ab</B> overflowing text here<BR>second line"), r);
    EXPECT_EQ(r.YSize, 2 * wideRun.Gh());
}

TEST(HtmlEngine, SubAndSuperscriptEndWithTheirLine)
{
    // The raised or lowered text of one line makes room on that line only:
    // the next line starts plain even without the closing tag.
    Cell c;
    const int closed = c.Measure(QStringLiteral("x<SUP>2</SUP><BR>y<BR>z")).YSize;
    EXPECT_EQ(c.Measure(QStringLiteral("x<SUP>2<BR>y<BR>z")).YSize, closed);
    EXPECT_EQ(c.Measure(QStringLiteral("H<SUB>2<BR>O<BR>z")).YSize,
              c.Measure(QStringLiteral("H<SUB>2</SUB><BR>O<BR>z")).YSize);
    EXPECT_GT(closed, 3 * c.Gh());
}

TEST(HtmlEngine, ListsIndentTwelvePixelsPerLevel)
{
    Cell c(200, 120);
    const int w = c.W(QStringLiteral("x"));
    EXPECT_EQ(c.Measure(QStringLiteral("<UL><LI>x</UL>")).XSize, 12 + w);
    EXPECT_EQ(c.Measure(QStringLiteral("<UL><UL><LI>x</UL></UL>")).XSize, 24 + w);
    EXPECT_EQ(c.Measure(QStringLiteral("<UL><UL><UL><LI>x</UL></UL></UL>")).XSize, 36 + w);

    // Three nested levels: each UL ends a line; bullets of levels 1 and 3
    // are the same character, 24 pixels apart; level 2 has the other one.
    THtmlCellResult r;
    c.Draw(QStringLiteral("<UL><LI>one<UL><LI>two<UL><LI>three</UL></UL></UL>"), r);
    const int gh = c.Gh();
    EXPECT_EQ(r.YSize, 4 * gh);
    const int b1 = c.FirstInkColumn(gh, 2 * gh);
    const int b2 = c.FirstInkColumn(2 * gh, 3 * gh);
    const int b3 = c.FirstInkColumn(3 * gh, 4 * gh);
    ASSERT_GE(b1, 0);
    EXPECT_EQ(b3 - b1, 24);
    EXPECT_GT(b2, b1);
    EXPECT_LT(b2, b3);
    QImage img = c.Image();
    const QImage bullet1 = img.copy(b1, gh, 8, gh);
    const QImage bullet2 = img.copy(b2, 2 * gh, 8, gh);
    const QImage bullet3 = img.copy(b3, 3 * gh, 8, gh);
    EXPECT_EQ(bullet1, bullet3);
    EXPECT_NE(bullet1, bullet2);
}

TEST(HtmlEngine, FontSizesAndStyles)
{
    struct Case {
        const char *size;
        int points;
    } cases[] = {{"1", 8}, {"2", 10}, {"3", 12}, {"4", 14}, {"5", 16}, {"7", 7}, {"20", 20}};
    for (const Case &k : cases) {
        Cell c;
        const QString text = QStringLiteral("<FONT SIZE=\"%1\">Wide text</FONT>").arg(QLatin1String(k.size));
        const int xsize = c.Measure(text).XSize;
        c.Canvas()->Font()->SetSize(k.points);
        EXPECT_EQ(xsize, c.W(QStringLiteral("Wide text"))) << k.size;
    }
    Cell c;
    const int plain = c.W(QStringLiteral("Bold"));
    c.Canvas()->Font()->SetStyle(fsBold);
    const int bold = c.W(QStringLiteral("Bold"));
    c.Canvas()->Font()->SetStyle(0);
    EXPECT_EQ(c.Measure(QStringLiteral("<b>Bold</b>")).XSize, bold);
    EXPECT_EQ(c.Measure(QStringLiteral("<b>Bold</b><Z>hidden</Z>")).XSize, bold);
    EXPECT_EQ(c.Measure(QStringLiteral("<b>Bo</b>ld")).XSize, c.Measure(QStringLiteral("<B>Bo</B>ld")).XSize);
    EXPECT_EQ(c.Measure(QStringLiteral("<UNKNOWN>Bold</UNKNOWN>")).XSize, plain);
    // The canvas comes back as it was given.
    EXPECT_EQ(c.Canvas()->Font()->Size(), 8);
    EXPECT_EQ(c.Canvas()->Font()->Style(), 0u);
    EXPECT_EQ(c.Canvas()->Brush()->Color(), clWhite);
}

TEST(HtmlEngine, ImagesFromListContainerAndCache)
{
    Cell c;
    TImageList images;
    images.SetSize(16, 16);
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect(0, 0, 16, 16));
    images.Add(&red, nullptr);
    images.Add(&red, nullptr);
    const int ab = c.W(QStringLiteral("ab"));

    THtmlCellParams p;
    p.Images = &images;
    THtmlCellResult r;
    c.Draw(QStringLiteral("a<IMG SRC=\"IDX:2\">b"), r, p);
    EXPECT_EQ(r.XSize, ab); // outside the list: nothing, no room
    EXPECT_EQ(c.CountColour(clRed), 0);
    c.Draw(QStringLiteral("a<IMG SRC=\"idx:1\">b"), r, p);
    EXPECT_EQ(r.XSize, ab + 16);
    EXPECT_EQ(c.CountColour(clRed), 256);
    EXPECT_EQ(r.YSize, std::max(16, c.Gh()));

    // Named pictures from the container, addresses through the cache.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pic.bmp"));
    TBitmap green(10, 8);
    green.Canvas()->Brush()->SetColor(clLime);
    green.Canvas()->FillRect(TRect(0, 0, 10, 8));
    green.SaveToFile(path);
    TPictureContainer container;
    TPictureItem *item = container.Items()->Add();
    item->SetName(QStringLiteral("Green"));
    item->Picture()->LoadFromFile(path);
    THTMLPictureCache cache;
    THtmlCellParams q;
    q.PictureContainer = &container;
    q.PictureCache = &cache;
    Cell d;
    d.Draw(QStringLiteral("<IMG SRC=\"green\">"), r, q);
    EXPECT_EQ(r.XSize, 10);
    EXPECT_EQ(d.CountColour(clLime), 80);
    const QString url = QStringLiteral("file://") + path;
    d.Draw(QStringLiteral("<IMG SRC=\"%1\" WIDTH=\"20\">").arg(url), r, q);
    EXPECT_EQ(r.XSize, 20); // height follows the proportions: 16
    ASSERT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.GetPicture(0)->ID(), url);
    EXPECT_EQ(d.Canvas()->Pixels(19, 15), clLime);
    d.Draw(QStringLiteral("<IMG SRC=\"%1\">").arg(url), r, q);
    EXPECT_EQ(cache.Count(), 1); // found again
    d.Draw(QStringLiteral("<IMG SRC=\"http://example.invalid/x.png\">x"), r, q);
    EXPECT_EQ(r.XSize, d.W(QStringLiteral("x"))); // nothing fetched, no room
}

TEST(HtmlEngine, EmbeddedControlsHitAndDraw)
{
    const QString check = QStringLiteral("<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\" WIDTH=\"16\">");
    Cell on;
    THtmlCellParams p;
    p.XPos = 1 + 8;
    p.YPos = 8;
    THtmlCellResult r;
    EXPECT_TRUE(on.Draw(QStringLiteral("Opt ") + check, r, p) == false); // the point is on the text
    const int cx = 1 + on.W(QStringLiteral("Opt ")) + 8;

    Cell ticked;
    p.XPos = cx;
    EXPECT_TRUE(ticked.Draw(QStringLiteral("Opt ") + check, r, p));
    EXPECT_EQ(r.AnchorValue, QStringLiteral("ctrl"));
    EXPECT_EQ(r.ControlID, QStringLiteral("c1"));
    EXPECT_EQ(r.ControlValue, QStringLiteral("TRUE"));
    EXPECT_EQ(r.ControlType, QStringLiteral("CHECK"));
    EXPECT_EQ(r.ControlRect.Width(), 16);
    EXPECT_EQ(r.ControlRect.Height(), 16);
    EXPECT_EQ(r.XSize, on.W(QStringLiteral("Opt ")) + 16);

    // Ticked and clear boxes differ inside the box.
    Cell clear;
    QString unchecked = check;
    unchecked.replace(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
    clear.Draw(QStringLiteral("Opt ") + unchecked, r, p);
    EXPECT_EQ(r.ControlValue, QStringLiteral("FALSE"));
    const TRect box = r.ControlRect;
    EXPECT_GT(ticked.Ink(box), clear.Ink(box));

    // In hit-test mode a control with the ID asked for counts as hit anywhere.
    THtmlCellParams byId;
    byId.HitTestOnly = true;
    byId.ControlID = QStringLiteral("e2");
    Cell ids;
    EXPECT_TRUE(ids.Draw(check + QStringLiteral("<CONTROL TYPE=\"edit\" ID=\"e2\" VALUE=\"a&amp;b\" WIDTH=\"50\">"), r,
                         byId));
    EXPECT_EQ(r.ControlType, QStringLiteral("EDIT"));
    EXPECT_EQ(r.ControlValue, QStringLiteral("a&b"));
    // Without WIDTH a control is ignored.
    EXPECT_EQ(ids.Measure(QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"x\">")).XSize, 0);
}

TEST(HtmlEngine, MeasureOnlyDrawsNothing)
{
    const QString text = QStringLiteral(
        "<BODY BGCOLOR=\"clRed\"><B>bold</B> <A HREF=\"x\">link</A> <HR><CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"16\">");
    Cell drawn;
    THtmlCellResult full;
    drawn.Draw(text, full);
    EXPECT_GT(drawn.CountColour(clRed), 0);

    Cell c;
    THtmlCellParams p;
    p.MeasureOnly = true;
    p.XPos = 1 + c.W(QStringLiteral("bold ")) + 2;
    p.YPos = 3;
    THtmlCellResult r;
    EXPECT_FALSE(c.Draw(text, r, p));
    EXPECT_EQ(c.Ink(c.All()), 0);
    EXPECT_TRUE(r.AnchorValue.isEmpty());
    EXPECT_EQ(r.MouseLink, -1);
    EXPECT_EQ(r.XSize, full.XSize);
    EXPECT_EQ(r.YSize, full.YSize);
    EXPECT_EQ(r.AnchorCount, 1);
}

TEST(HtmlEngine, GoldenCells)
{
    TImageList images;
    images.SetSize(16, 16);
    TBitmap icon(16, 16);
    icon.Canvas()->Brush()->SetColor(clNavy);
    icon.Canvas()->FillRect(TRect(0, 0, 16, 16));
    icon.Canvas()->Brush()->SetColor(clYellow);
    icon.Canvas()->FillRect(TRect(4, 4, 12, 12));
    images.Add(&icon, nullptr);
    SetHtmlHighlightColors(clYellow, clBlack);

    struct Case {
        const char *name;
        const char *markup;
        bool wordWrap;
    } cases[] = {
        {"html_cell_styles",
         "<B>Bold</B> <I>italic</I> <U>under</U> <S>strike</S> <FONT COLOR=\"clRed\">red</FONT> "
         "<FONT FACE=\"Symbol\" SIZE=\"4\">big</FONT><BR>"
         "<A HREF=\"x\">a link</A> H<SUB>2</SUB>O x<SUP>2</SUP> <SHAD>shadow</SHAD> <HI>marked</HI>",
         false},
        {"html_cell_layout",
         "<P ALIGN=\"CENTER\"><FONT SIZE=\"3\">Centred title</FONT></P><HR><UL><LI>first item<UL><LI>nested"
         "</UL><LI>second</UL><BR><P ALIGN=\"RIGHT\" BGCOLOR=\"#E0E0FF\">right aligned</P>",
         false},
        {"html_cell_controls",
         "<IMG SRC=\"IDX:0\" ALIGN=\"MIDDLE\"> Name <CONTROL TYPE=\"EDIT\" WIDTH=\"60\" ID=\"e\" VALUE=\"abc\"> "
         "<CONTROL TYPE=\"CHECK\" WIDTH=\"16\" ID=\"c\" VALUE=\"TRUE\"> <CONTROL TYPE=\"BUTTON\" WIDTH=\"44\" "
         "ID=\"b\" VALUE=\"OK\"><BR><E>speling</E> wraps at blanks, never inside a word",
         true},
    };
    for (const Case &k : cases) {
        Cell c(220, 110);
        THtmlCellParams p;
        p.Images = &images;
        p.WordWrap = k.wordWrap;
        p.ShadowOffset = 1;
        THtmlCellResult r;
        c.Draw(QString::fromLatin1(k.markup), r, p);
        EXPECT_TRUE(lwtest::MatchesGolden(c.Image(), QString::fromLatin1(k.name))) << k.name;
    }
    SetHtmlHighlightColors(clHighlight, clHighlightText);
}

TEST(HtmlEngine, PositionalFormMatchesParameterBlock)
{
    Cell c;
    QString av, fa, at, cid = QStringLiteral("keep"), cv, ct;
    int xs = 0, ys = 0, count = 0, link = 0;
    TRect ar(1, 2, 3, 4), cr(5, 6, 7, 8);
    const bool hit = DrawHtmlCellText(c.Canvas(), QStringLiteral("<A HREF=\"t\">go</A>"), c.All(), nullptr, 4,
                                      c.Gh() / 2, -1, 0, 1, true, false, false, false, true, false, false, false,
                                      1.0, clBlue, clNone, clNone, clGray, av, fa, at, xs, ys, count, link, ar, cr,
                                      cid, cv, ct, nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(hit);
    EXPECT_EQ(av, QStringLiteral("t"));
    EXPECT_EQ(link, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(xs, c.W(QStringLiteral("go")));
    EXPECT_EQ(cid, QStringLiteral("keep")); // kept in hit-test mode
    EXPECT_TRUE(cr.IsEmpty());
    EXPECT_EQ(ar.Right, 1 + c.W(QStringLiteral("go")));

    // Not hit: AnchorRect stays as given.
    TRect untouched(1, 2, 3, 4);
    DrawHtmlCellText(c.Canvas(), QStringLiteral("plain"), c.All(), nullptr, 4, 4, -1, 0, 1, false, false, false, false,
                     true, false, false, false, 1.0, clBlue, clNone, clNone, clGray, av, fa, at, xs, ys, count, link,
                     untouched, cr, cid, cv, ct, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(untouched, TRect(1, 2, 3, 4));
    EXPECT_TRUE(cid.isEmpty()); // cleared when drawing
}

TEST(HtmlEngine, ParagraphsAlignIndentAndFill)
{
    Cell c(200, 100);
    const int gh = c.Gh();
    THtmlCellResult r;
    c.Draw(QStringLiteral("<P ALIGN=\"RIGHT\">ab</P>kept<BR><P ALIGN=\"LEFT\" INDENT=\"30\">in</P>"
                          "kept too<BR><P align=\"center\">mid"),
           r);
    EXPECT_GT(c.FirstInkColumn(0, gh), 200 - c.W(QStringLiteral("ab")) - 3);
    // /P ends the line, not the alignment and indent: they hold until a P
    // tag changes them.
    EXPECT_GT(c.FirstInkColumn(gh, 2 * gh), 200 - c.W(QStringLiteral("kept")) - 3);
    for (int line : {2, 3}) {
        const int in = c.FirstInkColumn(line * gh, (line + 1) * gh);
        EXPECT_GE(in, 31) << line;
        EXPECT_LT(in, 35) << line;
    }
    const int mid = c.FirstInkColumn(4 * gh, 5 * gh);
    EXPECT_EQ(r.YSize, 5 * gh);
    EXPECT_NEAR(mid, 1 + (199 - c.W(QStringLiteral("mid"))) / 2 + 30, 3);

    // A paragraph background opened after text on the line goes under that text.
    Cell f;
    f.Draw(QStringLiteral("xy<P BGCOLOR=\"clYellow\">z</P>next"), r);
    int ink = 0;
    for (int x = 1; x < 1 + f.W(QStringLiteral("xy")); ++x)
        for (int y = 0; y < gh; ++y) {
            const TColor px = f.Canvas()->Pixels(x, y);
            ink += px != clYellow && px != clWhite;
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(f.Canvas()->Pixels(150, 1), clYellow);
    EXPECT_EQ(f.Canvas()->Pixels(150, gh + 1), clWhite); // ended by /P
}
