#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CodePage, AnsiTableKnownPointsAndRoundTrip)
{
    EXPECT_EQ(AnsiToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(AnsiToUnicode(0x9F), u'\u0178');
    EXPECT_EQ(AnsiToUnicode(0x8A), u'\u0160');
    EXPECT_EQ(AnsiToUnicode(0x96), u'\u2013');
    EXPECT_EQ(AnsiToUnicode(0xA0), u'\u00A0');
    EXPECT_EQ(AnsiToUnicode(0xE9), u'\u00E9');
    EXPECT_EQ(AnsiToUnicode(0x41), u'A');
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(AnsiByteDefined(b)) << int(b);
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const char16_t u = AnsiToUnicode((unsigned char)b);
        EXPECT_EQ(UnicodeToAnsi(u), b) << "byte " << b;
        defined += AnsiByteDefined((unsigned char)b);
    }
    EXPECT_EQ(defined, 251);
    // Byte strings survive decode and encode unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(StringToAnsi(AnsiToString(all)), all);
}

TEST(CodePage, OemTableKnownPointsAndRoundTrip)
{
    EXPECT_EQ(OemToUnicode(0x80), u'\u00C7');
    EXPECT_EQ(OemToUnicode(0xDB), u'\u2588');
    EXPECT_EQ(OemToUnicode(0xFF), u'\u00A0');
    EXPECT_EQ(OemToUnicode(0x81), u'\u00FC');
    EXPECT_EQ(OemToUnicode(0xD5), u'\u0131');
    EXPECT_EQ(OemToUnicode(0x9F), u'\u0192');
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(UnicodeToOem(OemToUnicode((unsigned char)b)), b) << "byte " << b;
        all.append(char(b));
    }
    EXPECT_EQ(StringToOem(OemToString(all)), all);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    // U+20AC exists in 1252 but not in 850; U+4E2D and the emoji in neither.
    const QString s = QStringLiteral("a\u20AC\u4E2D") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("z");
    EXPECT_EQ(StringToAnsi(s), QByteArray("a\x80??z"));
    EXPECT_EQ(StringToOem(s), QByteArray("a???z"));
    EXPECT_EQ(EncodeText(QStringLiteral("\u00E9x"), TEncoding::ASCII), QByteArray("?x"));
}

TEST(CodePage, BomSniffingAndDecoding)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        TBomKind bom;
        int bomLen;
        TEncoding enc;
        QString text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), TBomKind::None, 0, TEncoding::ANSI, QString()},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9"), TBomKind::UTF8, 3, TEncoding::UTF8, QStringLiteral("\u00E9t\u00E9")},
        {"utf8 bom only", QByteArray("\xEF\xBB\xBF"), TBomKind::UTF8, 3, TEncoding::UTF8, QString()},
        {"truncated utf8 bom is 1252", QByteArray("\xEF\xBB"), TBomKind::None, 0, TEncoding::ANSI, QStringLiteral("\u00EF\u00BB")},
        {"utf16le", QByteArray("\xFF\xFE" "A\0\xAC\x20", 6), TBomKind::UTF16LE, 2, TEncoding::Unicode, QStringLiteral("A\u20AC")},
        {"utf16be", QByteArray("\xFE\xFF\0A\x20\xAC", 6), TBomKind::UTF16BE, 2, TEncoding::BigEndianUnicode, QStringLiteral("A\u20AC")},
        {"utf16be pair kept", QByteArray("\xFE\xFF\xD8\x3D\xDE\x00", 6), TBomKind::UTF16BE, 2, TEncoding::BigEndianUnicode, QString::fromUtf16(u"\U0001F600")},
        {"utf16be lone surrogates replaced", QByteArray("\xFE\xFF\xD8\x3D" "\0a" "\xDE\x00" "\xD8\x00", 10), TBomKind::UTF16BE, 2, TEncoding::BigEndianUnicode, QStringLiteral("\uFFFDa\uFFFD\uFFFD")},
        {"utf16le odd length", QByteArray("\xFF\xFE" "A\0B", 5), TBomKind::UTF16LE, 2, TEncoding::Unicode, QStringLiteral("A\uFFFD")},
        {"no bom is 1252", QByteArray("caf\xE9 \x80"), TBomKind::None, 0, TEncoding::ANSI, QStringLiteral("caf\u00E9 \u20AC")},
        {"utf8 without bom is still 1252", QByteArray("\xC3\xA9"), TBomKind::None, 0, TEncoding::ANSI, QStringLiteral("\u00C3\u00A9")},
        {"utf8 mark after the bom is text", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), TBomKind::UTF8, 3, TEncoding::UTF8, QStringLiteral("\uFEFFa")},
        {"broken utf8 after bom", QByteArray("\xEF\xBB\xBF" "a\xFF" "b"), TBomKind::UTF8, 3, TEncoding::UTF8, QStringLiteral("a\uFFFDb")},
    };
    for (const Case &c : cases) {
        int len = -1;
        EXPECT_EQ(DetectBOM(c.bytes, &len), c.bom) << c.name;
        EXPECT_EQ(len, c.bomLen) << c.name;
        TEncoding enc = TEncoding::OEM;
        EXPECT_EQ(DecodeText(c.bytes, &enc), c.text) << c.name;
        EXPECT_EQ(enc, c.enc) << c.name;
    }
}

TEST(CodePage, EncodeWithBomDecodesBack)
{
    const QString s = QStringLiteral("Zo\u00EB \u20AC \u4E2D");
    for (TEncoding e : {TEncoding::UTF8, TEncoding::Unicode, TEncoding::BigEndianUnicode}) {
        TEncoding got;
        EXPECT_EQ(DecodeText(EncodeText(s, e, true), &got), s);
        EXPECT_EQ(got, e);
    }
    EXPECT_EQ(EncodeText(QStringLiteral("A"), TEncoding::Unicode, true), QByteArray("\xFF\xFE" "A\0", 4));
    EXPECT_EQ(EncodeText(QStringLiteral("A"), TEncoding::BigEndianUnicode, false), QByteArray("\0A", 2));
    EXPECT_EQ(EncodeText(QStringLiteral("A"), TEncoding::ANSI, true), QByteArray("A"));  // no BOM for 1252
}

TEST(CodePage, SplitLinesHandlesEveryLineEnd)
{
    struct Case {
        QString in;
        QStringList out;
    };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\nc\rd"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n\r"), {QString(), QString()}},  // LF then a lone CR: two ends
        {QStringLiteral("a\r\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\n"), {QString()}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLines(c.in), c.out) << c.in.toStdString();
}

TEST(CodePage, ReadTextFileLines)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("English.lng"));
    {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("1=Caf\xE9\r\n2=\x80uro\n3=end");
    }
    TEncoding enc;
    EXPECT_EQ(ReadTextFileLines(f, &enc),
              (QStringList{QStringLiteral("1=Caf\u00E9"), QStringLiteral("2=\u20ACuro"), QStringLiteral("3=end")}));
    EXPECT_EQ(enc, TEncoding::ANSI);
    try {
        ReadTextFileLines(dir.filePath(QStringLiteral("missing.lng")));
        FAIL() << "no exception";
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Cannot open file \"") + dir.filePath(QStringLiteral("missing.lng")) + QStringLiteral("\". ")))
            << e.what();
    }
    EXPECT_THROW(ReadTextFileLines(dir.path()), EFOpenError);  // a folder is not a text file
}
