#include "controls/htmltext.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString S(const char16_t *s) { return QString::fromUtf16(s); }
} // namespace

TEST(HtmlEntities, DecodeTable)
{
    struct Case {
        const char16_t *in;
        bool full;
        const char16_t *out;
    } cases[] = {
        {u"&eacute;", true, u"\u00E9"},
        {u"&eacute;", false, u"&eacute;"},
        {u"&Eacute;&eacute;", true, u"\u00C9\u00E9"}, // case tells capital from small
        {u"&euro; &copy; &laquo;x&raquo;", true, u"\u20AC \u00A9 \u00ABx\u00BB"},
        {u"a &lt;b&gt; &amp; &quot;c&quot;", false, u"a <b> & \"c\""},
        {u"&LT;&Gt;&AMP;", false, u"<>&"},
        // What a reference produces is never decoded again, so decoding undoes
        // encoding: "&amp;lt;" is the text "&lt;", "&amp;amp;" the text "&amp;".
        {u"&amp;lt;", false, u"&lt;"},
        {u"&amp;quot;", false, u"&quot;"},
        {u"&amp;amp;", false, u"&amp;"},
        {u"&amp;eacute;", true, u"&eacute;"},
        {u"& &; &unknown; &", true, u"& &; &unknown; &"},
        {u"", true, u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeHtmlEntities(S(c.in), c.full), S(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(HtmlEntities, EncodeTableAndRoundTrip)
{
    EXPECT_EQ(EncodeHtmlEntities(QStringLiteral("a&b\"c<d>e"), false), QStringLiteral("a&amp;b&quot;c&lt;d&gt;e"));
    EXPECT_EQ(EncodeHtmlEntities(S(u"\u00E9\u20AC"), true), QStringLiteral("&eacute;&euro;"));
    EXPECT_EQ(EncodeHtmlEntities(S(u"\u00E9"), false), S(u"\u00E9"));
    // A literal "*amp;" is ordinary text and stays so.
    EXPECT_EQ(EncodeHtmlEntities(QStringLiteral("*amp;"), false), QStringLiteral("*amp;"));

    // Every table character encodes to its reference and back.
    QString all;
    for (const THtmlEntity &e : HtmlEntityTable)
        all += QChar(e.Ch);
    EXPECT_EQ(all.size(), 51);
    const QString enc = EncodeHtmlEntities(all, true);
    EXPECT_FALSE(enc.contains(QChar(0x20AC)));
    EXPECT_EQ(DecodeHtmlEntities(enc, true), all);

    for (const QString &s : {QStringLiteral("&amp;"), QStringLiteral("&lt;x&gt; *amp; \"&quot;\""),
                             S(u"Caf\u00E9 &eacute; <b>")})
        EXPECT_EQ(DecodeHtmlEntities(EncodeHtmlEntities(s, true), true), s) << s.toStdString();

    EXPECT_EQ(SpacesToNbsp(QStringLiteral("a b  c")), QStringLiteral("a&nbsp;b&nbsp;&nbsp;c"));
}

TEST(HtmlPlainText, TagsAndBreaks)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"a<BR>b", "a\r\nb"},
        {"a<br>b<Hr>c", "a\r\nb\r\nc"},
        {"<b>bold</b> and <font color=\"red\">red</font>", "bold and red"},
        {"<b><i>nested</i></b>", "nested"},
        {"x < y", "x < y"},      // unclosed "<" kept with the rest
        {"a<b>c<", "ac<"},       // trailing "<" kept once
        {"a > b", "a > b"},
        {"<<b>>", ">"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlToPlainText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(HtmlPlainText, VisibleTextAndRawIndex)
{
    struct Case {
        const char *in, *visible;
    } cases[] = {
        {"<b>abc</b>", "abc"},
        {"a<i>b</i>c", "abc"},
        {"a>b<i>c", "a>b<i>c"}, // a stray ">" ends the stripping
        {"<b>a<c", "a<c"},      // so does an unclosed "<"
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VisibleHtmlText(QString::fromLatin1(c.in)), QString::fromLatin1(c.visible)) << c.in;

    const QString t = QStringLiteral("<b>ab</b>c");
    // N -> position where the N-th visible character, or a tag in front of it, begins.
    EXPECT_EQ(RawIndexOfVisible(t, 1), 1);
    EXPECT_EQ(RawIndexOfVisible(t, 2), 5);
    EXPECT_EQ(RawIndexOfVisible(t, 3), 6);  // in front of "</b>"
    EXPECT_EQ(RawIndexOfVisible(t, 4), 11); // visible length + 1: the end
    EXPECT_EQ(RawIndexOfVisible(t, 5), 0);
    EXPECT_EQ(RawIndexOfVisible(t, 0), 0);
    EXPECT_EQ(RawIndexOfVisible(QString(), 1), 1);
}

TEST(HtmlHighlight, WrapAndRemove)
{
    struct Case {
        const char *text, *sub;
        bool cs;
        const char *out;
    } cases[] = {
        {"abcabc", "b", true, "a<hi>b</hi>ca<hi>b</hi>c"},
        {"ABC", "b", false, "A<hi>B</hi>C"},
        {"ABC", "b", true, "ABC"},
        {"<b>abc</b>", "b", true, "<b>a<hi>b</hi>c</b>"},
        {"a<b>bc</b>d", "ab", true, "<hi>a<b>b</hi>c</b>d"}, // tags inside the match included
        {"aaa", "aa", true, "<hi>aa</hi>a"},
        {"x", "", true, "x"},
        // Markup that is not markup gets escaped and then highlighted.
        {"a > b 2", "2", true, "a &gt; b <hi>2</hi>"},
    };
    for (const Case &c : cases) {
        QString r;
        HighlightHtmlMatches(QString::fromLatin1(c.text), QString::fromLatin1(c.sub), QStringLiteral("hi"), c.cs, r);
        EXPECT_EQ(r, QString::fromLatin1(c.out)) << c.text << " / " << c.sub;
    }
    EXPECT_EQ(RemoveHtmlHighlights(QStringLiteral("1 &lt; <HI>2</hi> &gt; 0"), QStringLiteral("hi")),
              QStringLiteral("1 < 2 > 0"));
    EXPECT_EQ(RemoveHtmlHighlights(QStringLiteral("<b>a<hi>b</hi>c</b>"), QStringLiteral("hi")),
              QStringLiteral("<b>abc</b>"));

    int pos = -1;
    EXPECT_EQ(FindTextFrom(QStringLiteral("b"), QStringLiteral("abab"), 2, true, pos), 4);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(FindTextFrom(QStringLiteral("c"), QStringLiteral("abab"), 0, true, pos), 0);
    EXPECT_EQ(FindTextFrom(S(u"\u00C9"), S(u"x\u00E9"), 0, false, pos), 2);
}

namespace {
const QString kForm = QStringLiteral(
    "Name: <CONTROL TYPE=\"edit\" ID=\"name\" VALUE=\"Jo &amp; Al\" WIDTH=\"80\" HEIGHT=\"20\" MAXLEN=\"12\">"
    " <control type=\"CHECK\" id=\"chk\" value=\"TRUE\">"
    " <CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"10\">"
    " <CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\" WIDTH=\"10\">"
    " <CONTROL TYPE=\"COMBO\" ID=\"cb\" VALUE=\"\" WIDTH=\"50\" PROP=\"a&quot;b\">"
    " <CONTROL TYPE=\"BUTTON\" ID=\"ok\" VALUE=\"OK\">");
}

TEST(HtmlControls, ParseAndLookUp)
{
    QString type, id, value, width, height, prop, maxlen = QStringLiteral("stale");
    ParseControlTag(QStringLiteral("<CONTROL type=\"edit\" ID=\"e1\" VALUE=\"&lt;&eacute;&gt;\" WIDTH=\"40\" "
                                   "HEIGHT=\"18\" PROP=\"p\">"),
                    type, id, value, width, height, prop, maxlen);
    EXPECT_EQ(type, QStringLiteral("EDIT"));
    EXPECT_EQ(id, QStringLiteral("e1"));
    EXPECT_EQ(value, S(u"<\u00E9>"));
    EXPECT_EQ(width, QStringLiteral("40"));
    EXPECT_EQ(height, QStringLiteral("18"));
    EXPECT_EQ(prop, QStringLiteral("p"));
    EXPECT_EQ(maxlen, QString()); // cleared although absent

    EXPECT_TRUE(HasHtmlControlTag(kForm));
    EXPECT_FALSE(HasHtmlControlTag(QStringLiteral("<b>x</b>")));
    QString v;
    EXPECT_TRUE(GetHtmlControlValue(kForm, QStringLiteral("name"), v));
    EXPECT_EQ(v, QStringLiteral("Jo & Al"));
    EXPECT_TRUE(GetHtmlControlValue(kForm, QStringLiteral("chk"), v)); // lower-case tag found too
    EXPECT_EQ(v, QStringLiteral("TRUE"));
    EXPECT_FALSE(GetHtmlControlValue(kForm, QStringLiteral("NAME"), v)); // IDs compare exactly
    EXPECT_EQ(GetHtmlControlProp(kForm, QStringLiteral("cb")), QStringLiteral("a\"b"));
    EXPECT_EQ(GetHtmlControlProp(kForm, QStringLiteral("none")), QString());
    EXPECT_EQ(GetHtmlControlMaxLen(kForm, QStringLiteral("name")), 12);
    EXPECT_EQ(GetHtmlControlMaxLen(kForm, QStringLiteral("cb")), 0);
}

TEST(HtmlControls, SetValueKeepsEveryAttributeAndRoundTrips)
{
    QString t = kForm;
    EXPECT_FALSE(SetHtmlControlValue(t, QStringLiteral("missing"), QStringLiteral("x")));
    EXPECT_EQ(t, kForm);

    const QString newValue = S(u"<\"Caf\u00E9\" & &amp;>");
    ASSERT_TRUE(SetHtmlControlValue(t, QStringLiteral("name"), newValue));
    QString v;
    ASSERT_TRUE(GetHtmlControlValue(t, QStringLiteral("name"), v));
    EXPECT_EQ(v, newValue);
    QString type, id, value, width, height, prop, maxlen;
    const int start = int(t.indexOf(QLatin1String("<CONTROL")));
    ParseControlTag(t.mid(start, t.indexOf(u'>', start) - start + 1), type, id, value, width, height, prop, maxlen);
    EXPECT_EQ(type, QStringLiteral("EDIT"));
    EXPECT_EQ(width, QStringLiteral("80"));
    EXPECT_EQ(height, QStringLiteral("20"));
    EXPECT_EQ(maxlen, QStringLiteral("12"));
    EXPECT_TRUE(t.startsWith(QLatin1String("Name: <CONTROL")));
    EXPECT_TRUE(t.endsWith(QLatin1String("VALUE=\"OK\">")));
    // The other controls are untouched.
    EXPECT_EQ(t.mid(t.indexOf(QLatin1String(" <control"))), kForm.mid(kForm.indexOf(QLatin1String(" <control"))));

    // A control without a VALUE gets one.
    QString bare = QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"x\">tail");
    ASSERT_TRUE(SetHtmlControlValue(bare, QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(GetHtmlControlValue(bare, QStringLiteral("x"), v));
    EXPECT_EQ(v, QStringLiteral("1"));
    EXPECT_TRUE(bare.endsWith(QLatin1String(">tail")));
}

TEST(HtmlControls, NextEditableAndRadios)
{
    EXPECT_EQ(NextHtmlEditControlID(kForm, QString()), QStringLiteral("name"));
    EXPECT_EQ(NextHtmlEditControlID(kForm, QStringLiteral("name")), QStringLiteral("cb"));
    EXPECT_EQ(NextHtmlEditControlID(kForm, QStringLiteral("cb")), QString());
    EXPECT_EQ(NextHtmlEditControlID(kForm, QStringLiteral("missing")), QString());

    const QString cleared = ClearHtmlRadioControls(kForm);
    QString v;
    for (const char *id : {"r1", "r2"}) {
        ASSERT_TRUE(GetHtmlControlValue(cleared, QString::fromLatin1(id), v));
        EXPECT_EQ(v, QStringLiteral("FALSE"));
    }
    ASSERT_TRUE(GetHtmlControlValue(cleared, QStringLiteral("chk"), v));
    EXPECT_EQ(v, QStringLiteral("TRUE"));
    EXPECT_EQ(MaskText(QStringLiteral("abc")), QStringLiteral("***"));
}

TEST(HtmlSmallRoutines, Table)
{
    int pos = -1;
    EXPECT_EQ(PosIgnoreCase(QStringLiteral("bC"), QStringLiteral("aBc")), 2);
    EXPECT_EQ(PosIgnoreCase(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(PosUpperStore(QStringLiteral("BC"), QStringLiteral("abc"), pos), 2);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(PosUpperStore(QStringLiteral("bc"), QStringLiteral("abc"), pos), 0);

    QString t = QStringLiteral("one ONE one");
    EXPECT_TRUE(ReplaceFirstIgnoreCase(QStringLiteral("one"), QStringLiteral("1"), t));
    EXPECT_EQ(t, QStringLiteral("1 ONE one"));
    EXPECT_FALSE(ReplaceFirstIgnoreCase(QStringLiteral("two"), QStringLiteral("2"), t));

    struct IntCase {
        const char *in;
        int out;
    } ints[] = {{"  42px", 42}, {"-7", -7}, {"+3", 3}, {"x1", 0}, {"", 0}, {"99999999999", 2147483647},
                {"-99999999999", -2147483647 - 1}};
    for (const IntCase &c : ints)
        EXPECT_EQ(LeadingInt(QString::fromLatin1(c.in)), c.out) << c.in;

    EXPECT_EQ(UnwrapHashTags(QStringLiteral("a <#tag> b <#open")), QStringLiteral("a #tag b <#open"));
    EXPECT_EQ(LineBreaksToBrTags(QStringLiteral("a\r\nb"), true), QStringLiteral("a<BR>b"));
    EXPECT_EQ(LineBreaksToBrTags(QStringLiteral("a\r\nb"), false), QStringLiteral("ab"));

    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderPath(dir.path()));
    EXPECT_FALSE(IsFolderPath(dir.path() + QStringLiteral("/missing")));
    EXPECT_FALSE(IsFolderPath(QString()));
}

TEST(HtmlColours, NamesAndHex)
{
    struct Case {
        const char *name;
        TColor colour;
    } cases[] = {
        {"clred", 0x0000FF},         {"clsilver", 0xC0C0C0},       {"clnavy", 0x800000},
        {"clbtnface", clBtnFace},    {"clinfobk", clInfoBk},       {"clwindowtext", clWindowText},
        {"clbackground", 0xFF000001}, {"cl3dlight", 0xFF000016},
        {"clRed", clBlack},          {"red", clBlack},             {"", clBlack}, // exact lower-case names only
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlColorByName(QString::fromLatin1(c.name)), c.colour) << c.name;

    EXPECT_EQ(HtmlHexToColor(QStringLiteral("#FF0000")), TColor(0x0000FF));
    EXPECT_EQ(HtmlHexToColor(QStringLiteral("#123456")), TColor(0x563412));
    EXPECT_EQ(HtmlHexToColor(QStringLiteral("#00FF")), TColor(0x00FF00)); // short: missing digits read 0
    EXPECT_EQ(HtmlHexToColor(QStringLiteral("#zz0000")), TColor(0));
    EXPECT_EQ(HexPairValue(u'A', u'f'), 160); // lower case is no digit here
}
