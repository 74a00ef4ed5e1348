#include "controls/celltext.h"

#include "platform/rtl/dateutils.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

namespace {
QString L(const char *s) { return QString::fromLatin1(s); }
QString W(const char16_t *s) { return QString::fromUtf16(s); }

// Fixes the separators for one test and puts the old ones back.
class Separators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = FormatSettings;
        SetUSFormatSettings();
    }
    void TearDown() override { FormatSettings = saved; }
    void German()
    {
        FormatSettings.DecimalSeparator = u',';
        FormatSettings.ThousandSeparator = u'.';
        FormatSettings.DateSeparator = u'.';
    }
    TFormatSettings saved;
};
} // namespace

TEST(CellText, ClassifyTable)
{
    const QString wideFormula = EncodeWideCellText(QStringLiteral("=A1"));
    struct Case {
        QString text;
        bool html;
        int kind;
    } cases[] = {
        {QString(), true, ctkPlain},
        {L("="), true, ctkFormula},
        {L("=SUM(A1)"), false, ctkFormula},
        {L("{\\rtf1 x}"), true, ctkRichText},
        {L("a</b>"), true, ctkHtml},
        {L("a</b>"), false, ctkPlain},
        {L("</B>"), true, ctkHtml},        // "</" catches closing tags in either case
        {L("<b>x"), true, ctkPlain},       // "<B", "<I", "<C" are case-sensitive
        {L("<B>x"), true, ctkHtml},
        {L("<I>x"), true, ctkHtml},
        {L("<CONTROL>"), true, ctkHtml},
        {L("a < b"), true, ctkPlain},
        {EncodeWideCellText(W(u"\u0416")), true, ctkWide},
        {wideFormula, true, ctkFormula},
        {L("|\\"), true, ctkWide},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyCellText(c.text, c.html), c.kind) << c.text.toStdString();
}

TEST(CellText, WideEncodingRoundTrip)
{
    const QString wide = W(u"A\u00E9\u0416\u20AC\u00FF\u0100z");
    const QString enc = EncodeWideCellText(wide);
    ASSERT_EQ(enc.size(), 2 + 2 * wide.size());
    EXPECT_TRUE(enc.startsWith(L("|\\")));
    EXPECT_EQ(enc[2].unicode(), 0);
    EXPECT_EQ(enc[3], QChar(u'A'));
    EXPECT_EQ(enc[6].unicode(), 0x04); // high byte of U+0416
    EXPECT_EQ(enc[7].unicode(), 0x16);
    for (QChar c : enc.mid(2))
        EXPECT_LE(c.unicode(), 0xFF); // fits a narrow cell
    EXPECT_EQ(DecodeWideCellText(enc), wide);
    EXPECT_EQ(DecodeWideCellText(L("plain")), L("plain"));
    EXPECT_EQ(DecodeWideCellText(enc + QChar(u'x')), wide); // odd last character ignored
    EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(QString())), QString());
    EXPECT_EQ(PosWide(W(u"\u0416"), wide), 3);
    EXPECT_EQ(PosWide(QString(), wide), 0);
}

TEST_F(Separators, NumberTextKindTable)
{
    struct Case {
        const char *text;
        int kind;
    } cases[] = {
        {"123", ntkInteger},      {"-123", ntkInteger},     {"1,234.5", ntkDecimal},  {"1.5", ntkDecimal},
        {"1,23,4", ntkNotNumber}, {"1,234,567", ntkDecimal}, {"1.5e-3", ntkExponent}, {"-1.5E+3", ntkExponent},
        {"-1.5e-3", ntkExponent}, {"e5", ntkNotNumber},     {"1e", ntkNotNumber},     {"1e5e", ntkNotNumber},
        {"--1", ntkNotNumber},    {"", ntkNotNumber},       {"1.2.3", ntkNotNumber},  {"12a", ntkNotNumber},
        {"1-2", ntkNotNumber},    {"1,5e3", ntkNotNumber},  {"abc", ntkNotNumber},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberTextKind(L(c.text)), c.kind) << c.text;

    // The same texts read with "," as decimal and "." as thousand separator.
    German();
    const Case german[] = {
        {"1.234,5", ntkDecimal}, {"1,5", ntkDecimal},       {"1.234.567", ntkDecimal}, {"1.23.4", ntkNotNumber},
        {"1,2,3", ntkNotNumber}, {"1,5e-3", ntkExponent},   {"1.5e3", ntkNotNumber},   {"123", ntkInteger},
        {"1.5", ntkDecimal}, // a thousand separator anywhere still reads as a decimal number
    };
    for (const Case &c : german)
        EXPECT_EQ(NumberTextKind(L(c.text)), c.kind) << "german " << c.text;
}

TEST_F(Separators, ExtractNumericTable)
{
    struct Case {
        const char *text, *number;
    } cases[] = {
        {"(1,234.50)", "-1234.50"},
        {"  (5)  ", "-5"},
        {"-5", "-5"},
        {"(5)", "-5"},
        {"USD 12.50", "12.50"},
        {"CHF 12.50", "12.50"},
        // "e" and "E" start a number only before a digit: a currency code
        // beginning with one is skipped as any other.
        {"EUR 12.50", "12.50"},
        {"e5", "e5"},
        {"$1,000", "1000"},
        {"12.5 kg", "12.5"},
        {"1.5e3", "1.5e3"},
        {"abc", ""},
        {"(x)", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractNumericText(L(c.text)), L(c.number)) << c.text;

    German();
    const Case german[] = {
        {"(1.234,50)", "-1234.50"},
        {"1.234,5 EUR", "1234.5"},
        {",5", ".5"},
    };
    for (const Case &c : german)
        EXPECT_EQ(ExtractNumericText(L(c.text)), L(c.number)) << "german " << c.text;
}

TEST(CellText, ClampAndCompare)
{
    EXPECT_EQ(ClampToLimits(50, 5, 5), 50); // equal bounds: unchanged
    EXPECT_EQ(ClampToLimits(1, 5, 10), 5);
    EXPECT_EQ(ClampToLimits(11, 5, 10), 10);
    EXPECT_EQ(ClampToLimits(-7, 0, 10), -7); // a bound of 0 does not apply
    EXPECT_EQ(ClampToLimits(99, -3, 0), 99);
    EXPECT_EQ(GreaterOf(3, -4), 3);
    EXPECT_EQ(LesserOf(3, -4), -4);
}

TEST(CellText, LineBreakEncodings)
{
    struct Case {
        QString (*fn)(const QString &);
        const char *in, *out;
    } cases[] = {
        {EscapeNewlines, "a\r\nb\rc", "a\\nb\\nc"},
        {UnescapeNewlines, "a\\nb", "a\rb"},
        {QuoteMultilineText, "a\r\nb", "\"a\x0b" "b\""},
        {QuoteMultilineText, "", "\"\""},
        {VerticalTabsToLineBreaks, "a\x0b" "b", "a\r\nb"},
        {CrLfToLf, "a\r\nb\rc", "a\nb\rc"},
        {LineBreaksToTilde, "a\r\nb", "a~b"},
        {TildeToLineBreaks, "a~b", "a\r\nb"},
        {TildeToLineBreaks, "^", ""},
        {RemoveCarriageReturns, "a\r\nb\r", "a\nb"},
        {CrToLf, "a\r\nb", "a\n\nb"},
        {LineBreaksToHtml, "a\r\nb", "a<br>\nb"},
        {LineBreaksToHtml, "a\nb", "a\nb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.fn(L(c.in)), L(c.out)) << c.in;

    EXPECT_EQ(TildeToLineBreaks(LineBreaksToTilde(L("a\r\nb\rc"))), L("a\r\nb\r\nc"));

    const QString raw = QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c");
    const QString enc = EncodeLineBreakChars(raw);
    EXPECT_EQ(enc, QStringLiteral("a\x09\x08" "b\x01" "c"));
    EXPECT_EQ(DecodeLineBreakChars(enc, true), raw);
    EXPECT_EQ(DecodeLineBreakChars(enc, false), L("a"));
    EXPECT_EQ(EncodeLineBreakChars(L("no break\x09")), L("no break\x09"));
    EXPECT_EQ(EncodeLineBreakChars(L("unix\nlines")), L("unix\nlines"));
    EXPECT_EQ(DecodeLineBreakChars(EncodeLineBreakChars(L("unix\nlines"), true), true), L("unix\nlines"));
    // Without a code 8 nothing is decoded, even codes 9.
    EXPECT_EQ(DecodeLineBreakChars(L("a\x09" "b"), true), L("a\x09" "b"));
}

TEST(CellText, SplitAndCountLines)
{
    QString t = L("one\r\ntwo\rthree");
    EXPECT_EQ(SplitFirstLine(t, true), L("one"));
    EXPECT_EQ(t, L("two\rthree"));
    EXPECT_EQ(SplitFirstLine(t, true), L("two"));
    EXPECT_EQ(t, L("three"));
    EXPECT_EQ(SplitFirstLine(t, true), L("three"));
    EXPECT_EQ(t, QString());
    t = L("a\r\nb");
    EXPECT_EQ(SplitFirstLine(t, false), L("a"));
    EXPECT_EQ(t, QString());
    EXPECT_EQ(CountTextLines(L("a\r\nb\r\nc"), true), 3);
    EXPECT_EQ(CountTextLines(L("a\r\nb\r\nc"), false), 1);
}

TEST(CellText, HtmlClipboardEnvelopeOffsets)
{
    for (const QString &frag : {QString(), L("<b>x</b>"), W(u"\u00E9t\u00E9")}) {
        QString s = frag;
        BuildHtmlClipboardText(s);
        auto field = [&](const char *label) {
            const int p = int(s.indexOf(L(label)));
            EXPECT_GE(p, 0) << label;
            return s.mid(p + int(strlen(label)), 8).toInt();
        };
        const int startHtml = field("StartHTML:"), endHtml = field("EndHTML:");
        const int startFrag = field("StartFragment:"), endFrag = field("EndFragment:");
        EXPECT_EQ(startHtml, 97);
        EXPECT_EQ(startFrag, 274);
        EXPECT_EQ(endFrag, 274 + frag.size());
        EXPECT_EQ(endHtml, 306 + frag.size());
        EXPECT_EQ(endHtml, s.size());
        EXPECT_TRUE(s.mid(startHtml).startsWith(L("<!DOCTYPE HTML PUBLIC")));
        EXPECT_EQ(s.mid(startFrag, endFrag - startFrag), frag);
        EXPECT_TRUE(s.mid(startFrag - 20).startsWith(L("<!--StartFragment-->")));
        EXPECT_TRUE(s.endsWith(L("</body></html>")));
    }
}

TEST(CellText, ColorsAndLinks)
{
    EXPECT_EQ(ColorToHtmlHex(0x0000FF), L("FF0000"));
    EXPECT_EQ(ColorToHtmlHex(0x123456), L("563412"));
    EXPECT_EQ(ColorToHtmlHex(0xFFFFFF), L("FFFFFF"));

    QString dest = L("untouched");
    EXPECT_FALSE(LinkifyText(L("no link"), L("HTTP://"), dest));
    EXPECT_EQ(dest, L("untouched"));
    ASSERT_TRUE(LinkifyText(L("see http://x.org/a_b?q=1 <now>"), L("HTTP://"), dest));
    EXPECT_EQ(dest, L("see <a href=\"http://x.org/a_b\">http://x.org/a_b</a>?q=1 &lt;now&gt;"));
    ASSERT_TRUE(LinkifyText(L("Mail: MAILTO:a@b.c, WWW.x.y"), L("MAILTO:"), dest));
    EXPECT_EQ(dest, L("Mail: <a href=\"MAILTO:a@b.c\">MAILTO:a@b.c</a>, WWW.x.y")); // only the first link

    EXPECT_TRUE(IsUrlText(L("ftp://host")));
    EXPECT_TRUE(IsUrlText(L("mailto:a@b")));
    EXPECT_FALSE(IsUrlText(L("www.host")));
    QString u = L("https://host/x");
    StripUrlScheme(u);
    EXPECT_EQ(u, L("host/x"));
    u = L("mailto:a@b");
    StripUrlScheme(u);
    EXPECT_EQ(u, L("a@b"));
    u = L("plain");
    StripUrlScheme(u);
    EXPECT_EQ(u, L("plain"));
}

TEST(CellText, SearchAndEditRoutines)
{
    int pos = -1;
    EXPECT_EQ(PosUpperCase(L("BC"), L("abc")), 2);
    EXPECT_EQ(CharPos(u'c', L("abc")), 3);
    EXPECT_EQ(CharPos(u'z', L("abc")), 0);
    EXPECT_EQ(CharPosVar(u'b', L("abc"), pos), 2);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(PosStore(L("x"), L("abc"), pos), 0);
    EXPECT_EQ(pos, 0);

    QString text = L("key=value"), part = L("stale");
    CutBeforeDelimiter(text, L("="), part);
    EXPECT_EQ(part, L("key"));
    EXPECT_EQ(text, L("value"));
    CutBeforeDelimiter(text, L(";"), part);
    EXPECT_EQ(part, QString());
    EXPECT_EQ(text, L("value"));

    EXPECT_EQ(EscapeDoubleQuotes(L("a\"b")), L("a\"\"b"));
    EXPECT_EQ(UndoubleChar(u'"', L("a\"\"b\"\"\"c")), L("a\"b\"\"c"));
    EXPECT_EQ(CountCharOccurrences(u'a', L("banana")), 3);
    QString f = L("abc");
    FillWithChar(f, u'*');
    EXPECT_EQ(f, L("***"));

    struct Case {
        const char *text;
        int pos;
    } quotes[] = {
        {"ab\"\"cd\"ef", 7}, // the doubled quotes are passed over
        {"abc\"", 4},
        {"\"\"\"", 3},       // a run of three ends in a real quote
        {"ab\"\"", 4},       // the last position always counts
        {"abc", 0},
        {"", 0},
    };
    for (const Case &c : quotes)
        EXPECT_EQ(FindUndoubledChar(u'"', L(c.text), pos), c.pos) << c.text;
    EXPECT_EQ(CountUndoubledChars(u'"', L("\"a\"\"b\" \"c\"")), 4);

    struct Rect {
        int Left, Top, Right, Bottom;
    } r{1, 2, 3, 4};
    EXPECT_TRUE(CellInGridRect(r, 1, 4));
    EXPECT_FALSE(CellInGridRect(r, 4, 2));

    int col = -1, row = -1;
    EXPECT_TRUE(ParseR1C1Reference(L("r12c3"), col, row));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 12);
    for (const char *bad : {"R1C", "RxC1", "C1R1", "R1", "R12X3", ""}) {
        col = row = -1;
        EXPECT_FALSE(ParseR1C1Reference(L(bad), col, row)) << bad;
        EXPECT_EQ(col, -1);
    }
}

TEST(CellText, ProperCaseTable)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"o'neil-smith", "O'Neil-Smith"},
        {"mcdonald", "McDonald"},
        {"JOHN MCDONALD", "John McDonald"},
        {"henry iii", "Henry III"},
        {"henry iv", "Henry IV"},
        {"louis ii", "Louis II"},
        {"iii", "Iii"},
        {"HELLO wORLD.again", "Hello World.Again"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToProperCase(L(c.in)), L(c.out)) << c.in;
}

TEST_F(Separators, ShortDates)
{
    struct Case {
        const char *text;
        int y, m, d; // 0 0 0: no date
    } mdy[] = {
        {"12/31/99", 1999, 12, 31},
        {"1-2-5", 2005, 1, 2},
        {"2.29.24", 2024, 2, 29},
        {"1/2/25", 2025, 1, 2},
        {"1/2/26", 1926, 1, 2},
        {"1/2/2024", 3924, 1, 2}, // four-digit years land 1900 years later
        {"1/2", 0, 0, 0},         // no second separator
        {"a/2/3", 0, 0, 0},
        {"1/ 2/3", 0, 0, 0},
        {"no date", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case &c : mdy) {
        const TDateTime want = c.y ? EncodeDate(c.y, c.m, c.d) : 0;
        EXPECT_EQ(ParseDateMDY(L(c.text)), want) << c.text;
    }
    EXPECT_EQ(ParseDateDMY(L("31/12/99")), EncodeDate(1999, 12, 31));
    EXPECT_EQ(ParseDateDMY(L("5.1.10")), EncodeDate(2010, 1, 5));
    // The separator is the first of "/", "." and "-" present, used for both fields.
    EXPECT_EQ(ParseDateDMY(L("5-1/10")), 0);
    EXPECT_THROW(ParseDateMDY(L("2/30/20")), EConvertError);
    EXPECT_THROW(ParseDateDMY(L("31/13/20")), EConvertError);
    EXPECT_THROW(ParseDateDMY(L("1/1/9000")), EConvertError);

    EXPECT_TRUE(HasTwoSeparators(L("1/2/3")));
    EXPECT_FALSE(HasTwoSeparators(L("/1/2")));
    EXPECT_FALSE(HasTwoSeparators(L("1//2")));
    EXPECT_FALSE(HasTwoSeparators(L("1/2")));
    German();
    EXPECT_TRUE(HasTwoSeparators(L("1.2.3")));
    EXPECT_FALSE(HasTwoSeparators(L("1/2/3")));
}

TEST(CellText, IncrementDateSteps)
{
    const TDateTime dec15 = EncodeDate(2023, 12, 15);
    struct Case {
        int16_t y, m, d;
        TDateTime from;
        double delta;
        TDateTime want;
    } cases[] = {
        {0, 1, 0, dec15, 99, EncodeDate(2024, 1, 15)},
        {0, 3, 0, EncodeDate(2023, 11, 15), 99, EncodeDate(2024, 2, 15)},
        {0, -1, 0, EncodeDate(2024, 1, 15), 99, EncodeDate(2023, 12, 15)}, // month 0 wraps to December
        {0, 12, 0, EncodeDate(2024, 12, 15), 99, EncodeDate(2025, 12, 15)},
        {0, 0, -1, EncodeDate(2024, 3, 1), 99, EncodeDate(2024, 2, 29)},
        {1, 0, 0, EncodeDate(2023, 3, 1), 99, EncodeDate(2024, 3, 1)},
        {0, 0, 0, dec15, 2.5, dec15 + 2.5},
        {1, 1, 0, dec15, 7, dec15 + 7}, // several steps: Delta
        {0, 0, 1, dec15 + 0.25, 7, dec15 + 1.25},
        {0, 1, 0, dec15 + 0.5, 7, EncodeDate(2024, 1, 15) + 0.5}, // time of day kept
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(IncrementDate(c.y, c.m, c.d, c.from, c.delta), c.want)
            << c.y << "/" << c.m << "/" << c.d;

    EXPECT_THROW(IncrementDate(0, -2, 0, EncodeDate(2024, 1, 15), 0), EConvertError);
    EXPECT_THROW(IncrementDate(0, 25, 0, EncodeDate(2024, 1, 15), 0), EConvertError);
    EXPECT_THROW(IncrementDate(0, 1, 0, EncodeDate(2024, 1, 31), 0), EConvertError);  // no 31 February
    EXPECT_THROW(IncrementDate(1, 0, 0, EncodeDate(2024, 2, 29), 0), EConvertError);  // no 29 February 2025
}

TEST(CellText, ConcatListStrings)
{
    TStringList l;
    l.Add(L("a"));
    l.Add(L(""));
    l.Add(L("b c"));
    EXPECT_EQ(ConcatListStrings(&l), L("ab c"));
    EXPECT_EQ(ConcatListStrings(nullptr), QString());
}

TEST(CellText, OemConversionInPlace)
{
    // Code page 850: each character becomes its OEM byte; one the page lacks
    // becomes '?', and the way back restores the rest.
    QString s = QString::fromUtf16(u"Gr\u00F6\u00DFe \u00E9\u20AC");
    StringToOem(s);
    EXPECT_EQ(s, QString::fromUtf16(u"Gr\u0094\u00E1e \u0082?"));
    OemToString(s);
    EXPECT_EQ(s, QString::fromUtf16(u"Gr\u00F6\u00DFe \u00E9?"));
    QString empty;
    StringToOem(empty);
    EXPECT_TRUE(empty.isEmpty());
}
