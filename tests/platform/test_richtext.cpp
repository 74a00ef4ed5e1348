// RTF in and out: plain text of RTF inputs (escapes, Unicode, groups,
// skipped destinations, broken input), the formats read, and the round trip
// of formatted text through the writer and the reader.

#include "platform/ui/richtext.h"

#include <gtest/gtest.h>

namespace {

QString Plain(const char *rtf) { return RtfToPlainText(QByteArray(rtf)); }

} // namespace

TEST(RichText, PlainTextOfRtfInputs)
{
    struct Case
    {
        const char *Rtf;
        QString Plain;
    };
    const Case cases[] = {
        {"{\\rtf1 Hello}", "Hello"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0 a\\par b}",
         "a\r\nb"},
        {"{\\rtf1 x\\\\y\\{z\\}}", "x\\y{z}"},
        {"{\\rtf1 caf\\'e9 \\'80}", QString::fromUtf8("café €")},
        {"{\\rtf1 \\u8364?x}", QString::fromUtf8("€x")},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80y}", QString::fromUtf8("€y")},
        {"{\\rtf1\\uc0 \\u8364 y}", QString::fromUtf8("€y")},
        {"{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7))},
        // The replacement of \uN ends with its group.
        {"{\\rtf1\\uc3 {\\u8364}ab}", QString::fromUtf8("€ab")},
        {"{\\rtf1 a{\\*\\generator Foo 1.0;}b}", "ab"},
        {"{\\rtf1 a{\\*\\unknown {b}{\\c c}}d}", "ad"},
        {"{\\rtf1 {\\info{\\title T}{\\author A}}x{\\pict 0a0b}y}", "xy"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}", "shown"},
        {"{\\rtf1 a\\tab b\\line c\\cell d\\row e}", "a\tb\r\nc\td\r\ne"},
        {"{\\rtf1 a\\~b\\-c\\_d}", QString("a") + QChar(0xA0) + "bc" + QChar(0x2011) + "d"},
        {"{\\rtf1 \\lquote q\\rquote  \\emdash}", QString(QChar(0x2018)) + "q" + QChar(0x2019) + " " + QChar(0x2014)},
        {"{\\rtf1 line1\r\nline2}", "line1line2"},
        {"{\\rtf1 a\\\r\nb}", "a\r\nb"},
        {"{\\rtf1 a\\bin2 {}b}", "ab"},
        // Broken input: what could be read.
        {"{\\rtf1 a}b", "a"},
        {"{\\rtf1 a{\\b b", "ab"},
        {"{\\rtf1 a\\'zz b\\'4", "azz b4"},
        // A number out of range gives no character; its replacement is skipped.
        {"{\\rtf1 a\\u99999999999999999999 bc}", "ac"},
        {"{\\rtf1 a\\", "a"},
        {"", ""},
        // Not RTF: plain Windows-1252 text with its line breaks.
        {"abc\ndef\r\ng\rh", "abc\r\ndef\r\ng\r\nh"},
        {"  {\\rtf1 lead}", "lead"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Plain(c.Rtf), c.Plain) << c.Rtf;
}

TEST(RichText, FormatsRead)
{
    const QByteArray rtf =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fmodern Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;"
        "\\red0\\green0\\blue255;}\\f1\\fs20 N\\b B\\b0\\i I\\i0\\ul U\\ulnone\\strike S\\strike0\\cf1 R\\cf0"
        "\\up4 P\\up0\\dn4 Q\\dn0\\super X\\nosupersub\\sub Y\\nosupersub\\highlight2 H\\plain Z}";
    TRichDocument d;
    RtfToRich(rtf, d);
    ASSERT_EQ(d.Text, "NBIUSRPQXYHZ");
    ASSERT_EQ(d.Formats.size(), size_t(12));
    const TRichCharFormat &n = d.Formats[0];
    EXPECT_EQ(n.FontName, "Courier New");
    EXPECT_EQ(n.Size, 20);
    EXPECT_FALSE(n.Bold || n.Italic || n.Underline || n.StrikeOut);
    EXPECT_TRUE(d.Formats[1].Bold);
    EXPECT_TRUE(d.Formats[2].Italic && !d.Formats[2].Bold);
    EXPECT_TRUE(d.Formats[3].Underline);
    EXPECT_TRUE(d.Formats[4].StrikeOut && !d.Formats[4].Underline);
    EXPECT_EQ(d.Formats[5].Color, RGB(255, 0, 0));
    EXPECT_EQ(d.Formats[6].Offset, 40);
    EXPECT_EQ(d.Formats[6].Color, clNone);
    EXPECT_EQ(d.Formats[7].Offset, -40);
    EXPECT_EQ(d.Formats[8].Script, rsSuperscript);
    EXPECT_EQ(d.Formats[9].Script, rsSubscript);
    EXPECT_EQ(d.Formats[10].BackColor, RGB(0, 0, 255));
    // \plain: the default font, no size, no effects.
    EXPECT_EQ(d.Formats[11].FontName, "Arial");
    EXPECT_EQ(d.Formats[11].Size, 0);
    EXPECT_EQ(d.Formats[11].BackColor, clNone);

    // Font names take escapes as text does; an escaped ';' ends no name.
    RtfToRich("{\\rtf1{\\fonttbl{\\f0 Caf\\u233?\\'3b\\'e9 X;}}\\f0 x}", d);
    ASSERT_EQ(d.Formats.size(), size_t(1));
    EXPECT_EQ(d.Formats[0].FontName, QString::fromUtf8("Café;é X"));
}

TEST(RichText, GroupsRestoreTheFormat)
{
    TRichDocument d;
    RtfToRich("{\\rtf1 a{\\b b{\\i c}d}e}", d);
    ASSERT_EQ(d.Text, "abcde");
    EXPECT_FALSE(d.Formats[0].Bold);
    EXPECT_TRUE(d.Formats[1].Bold && !d.Formats[1].Italic);
    EXPECT_TRUE(d.Formats[2].Bold && d.Formats[2].Italic);
    EXPECT_TRUE(d.Formats[3].Bold && !d.Formats[3].Italic);
    EXPECT_FALSE(d.Formats[4].Bold);
}

TEST(RichText, WrittenAndReadBackIsTheSame)
{
    TRichDocument d;
    TRichCharFormat f;
    d.Append("plain {braces} \\ back", f);
    f.Bold = true;
    f.Size = 28;
    f.FontName = "Courier;New";
    d.Append(QString::fromUtf8(" bold é€ ") + QString::fromUcs4(U"\U0001F600"), f);
    d.Append("\r\n", f);
    f = TRichCharFormat();
    f.Italic = f.Underline = f.StrikeOut = true;
    f.Color = RGB(10, 20, 30);
    f.BackColor = RGB(200, 100, 0);
    d.Append("\tdigits 123 -5", f);
    f = TRichCharFormat();
    f.Offset = 40;
    d.Append("up", f);
    f.Offset = -40;
    d.Append("down", f);
    f.Offset = 0;
    f.Script = rsSuperscript;
    d.Append("2", f);
    f.Script = rsSubscript;
    d.Append("x", f);
    d.Append(QString(QChar(0x0B)) + "end", TRichCharFormat());

    const QByteArray rtf = RichToRtf(d, "Tahoma", 16);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (char c : rtf)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "7-bit output";
    TRichDocument back;
    RtfToRich(rtf, back);
    // Characters without a font or size come back in the defaults written.
    TRichDocument expected = d;
    for (TRichCharFormat &e : expected.Formats) {
        if (e.FontName.isEmpty())
            e.FontName = "Tahoma";
        if (e.Size == 0)
            e.Size = 16;
    }
    EXPECT_EQ(back.Text, expected.Text);
    EXPECT_TRUE(back == expected);
    // Written again, the text is the same.
    EXPECT_EQ(RichToRtf(back, "Tahoma", 16), rtf);
}

TEST(RichText, DeepNestingAndLongInputStayLinear)
{
    QByteArray deep = "{\\rtf1 ";
    deep += QByteArray(100000, '{');
    deep += "\\b x";
    deep += QByteArray(100000, '}');
    deep += "tail}";
    TRichDocument d;
    RtfToRich(deep, d);
    // Groups past the depth kept still pair up: the text after them is read.
    EXPECT_EQ(d.Text, "xtail");
    // A run of unicode escapes each asking to skip many characters: a \\u
    // word is never taken for a replacement.
    QByteArray skips = "{\\rtf1\\uc10 ";
    for (int i = 0; i < 20000; ++i)
        skips += "\\u65";
    skips += "}";
    RtfToRich(skips, d);
    EXPECT_EQ(d.Text.size(), 20000);
}
