// The filter condition language: one table of condition, value and answer,
// under fixed separators, and the helpers the table does not reach.

#include "controls/filter_match.h"

#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

namespace {

enum Locale { US, DayMonthYear, Comma };

class FilterMatch : public ::testing::Test
{
protected:
    void SetUp() override { saved = FormatSettings; }
    void TearDown() override { FormatSettings = saved; }
    static void Use(Locale L)
    {
        SetUSFormatSettings();
        FormatSettings.ShortDateFormat = QStringLiteral("m/d/yyyy");
        if (L == DayMonthYear)
            FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        if (L == Comma) {
            FormatSettings.DecimalSeparator = u',';
            FormatSettings.ThousandSeparator = u'.';
            FormatSettings.DateSeparator = u'-';
        }
    }
    TFormatSettings saved;
};

} // namespace

TEST_F(FilterMatch, ConditionTable)
{
    struct Case
    {
        const char16_t *condition;
        const char16_t *value;
        bool match;
        bool caseSensitive = true;
        Locale locale = US;
    } cases[] = {
        // The empty condition, "*" and "?".
        {u"", u"", true},
        {u"", u"x", false},
        {u"*", u"", true},
        {u"*", u"anything", true},
        {u"?", u"", false},
        {u"?", u"a", true},
        {u"a?c", u"abc", true},
        {u"a?c", u"ac", false},
        // Wildcards.
        {u"ab*", u"abc", true},
        {u"ab*", u"xabc", false},
        {u"*bc", u"abc", true},
        {u"a*c", u"abbbc", true},
        {u"a*c", u"abcd", false},
        {u"*5*", u"R15 C2", true},
        {u"*5*", u"R1 C2", false},
        {u"**a", u"ba", true},
        {u"abc", u"ABC", false},
        {u"abc", u"ABC", true, false},
        // A leading "=" and blanks; quotes keep them.
        {u"=abc", u"abc", true},
        {u"=abc", u"=abc", false},
        {u"a b", u"ab", true},
        {u"a b", u"a b", false},
        {u"\"a b\"", u"a b", true},
        {u"\"a b\"", u"ab", false},
        {u"  a  ", u"a", true},
        // Comparisons of numbers, texts and dates.
        {u">5", u"7", true},
        {u">5", u"5", false},
        {u">=5", u"5", true},
        {u"<=5", u"5", true},
        {u"<5", u"4.5", true},
        {u"<5", u"10", false},
        {u">5", u"10", true},   // as numbers, not as texts
        {u">5", u"abc", true},  // "abc" above "5" by character code
        {u"<5", u"abc", false},
        {u">-1", u"0", true},
        {u">1e3", u"1001", true},
        {u">1000", u"1.234,5", true, true, Comma},
        {u"<1000", u"1.234,5", false, true, Comma},
        {u"<31/12/2024", u"01/01/2024", true, true, DayMonthYear},
        {u">31/12/2024", u"01/01/2024", false, true, DayMonthYear},
        {u"<31/12/2024", u"01/01/2025", false, true, DayMonthYear},
        {u">\"01/01/2024 10:00\"", u"01/01/2024 10:30", true, true, DayMonthYear},
        {u">01/01/2024 10:00", u"01/01/2024 10:30", false, true, DayMonthYear}, // the blank is dropped
        {u">=5&<=7", u"6", true},
        {u">=5&<=7", u"8", false},
        {u">=5&<=7", u"4", false},
        // "&", "|", ";", "^" from left to right, with parentheses.
        {u"A*&*Z", u"ABZ", true},
        {u"A*&*Z", u"ABC", false},
        {u"A*&*Z", u"BZ", false},
        {u"A*|B*", u"Bx", true},
        {u"A*|B*", u"Cx", false},
        {u"A*;B*", u"Bx", true},
        {u"A*^B*", u"Ax", true},
        {u"(A*|B*)&*Z", u"BZ", true},
        {u"(A*|B*)&*Z", u"CZ", false},
        {u"(A*|B*)&*Z", u"AY", false},
        {u"a|b&c", u"a", false}, // (a or b) and c
        {u"a|b&c", u"c", false},
        {u"c&x|c", u"c", true},  // (c and x) or c
        {u"x&(a|c)", u"c", false},
        {u"c&(a|c)", u"c", true},
        {u"\"a|b\"", u"a|b", true},
        {u"\"a&b\"", u"a&b", true},
        // Negation.
        {u"!*x*", u"abc", true},
        {u"!*x*", u"axc", false},
        {u"!", u"a", true},
        {u"!", u"", false},
        {u"!a", u"a", false},
        {u"!a", u"b", true},
        // A trailing operator tests an empty last term.
        {u"a&", u"a", false},
        {u"a&", u"", false},
        {u"a|", u"a", true},
        {u"a|", u"", true},
        {u"a|", u"b", false},
        // Unbalanced parentheses end: an open group reaches to the end.
        {u"(a", u"a", true},
        {u"(a|b", u"b", true},
        {u"((a", u"a", true},
        {u"(", u"", true},
        {u"(((", u"x", false},
        {u"a)", u"a)", true},
        // Upper-casing by the locale's rules.
        {u"\u00e9*", u"\u00c9cole", true, false},
        {u"\u00e9*", u"\u00c9cole", false, true},
    };
    for (const Case &c : cases) {
        Use(c.locale);
        const QString condition = QString::fromUtf16(c.condition);
        const QString value = QString::fromUtf16(c.value);
        EXPECT_EQ(MatchFilterExpression(condition, value, c.caseSensitive), c.match)
            << "condition [" << condition.toStdString() << "] value [" << value.toStdString() << "]";
    }
}

TEST_F(FilterMatch, PathologicalConditionsEndQuickly)
{
    Use(US);
    // Many stars against a long value that almost matches: each pair of
    // positions is tried once.
    const QString stars = QString(QStringLiteral("*a")).repeated(20) + QStringLiteral("b");
    EXPECT_FALSE(MatchFilterExpression(stars, QString(1000, u'a'), true));
    EXPECT_TRUE(MatchFilterExpression(stars, QString(1000, u'a') + u'b', true));
    // Deep parentheses neither loop nor exhaust the stack.
    EXPECT_FALSE(MatchFilterExpression(QString(20000, u'('), QStringLiteral("x"), true));
    EXPECT_TRUE(MatchFilterExpression(QString(50, u'(') + u'x' + QString(50, u')'), QStringLiteral("x"), true));
}

TEST_F(FilterMatch, Helpers)
{
    Use(US);
    int p = 0;
    const TCharSet ops{u'&', u'|'};
    EXPECT_EQ(FindFilterOperator(ops, QStringLiteral("a\"&\"b|c"), p), QChar(u'|'));
    EXPECT_EQ(p, 6);
    EXPECT_TRUE(FindFilterOperator(ops, QStringLiteral("abc"), p).isNull());
    EXPECT_EQ(p, -1);
    EXPECT_EQ(FindClosingParen(QStringLiteral("(a(b)c)d")), 7);
    EXPECT_EQ(FindClosingParen(QStringLiteral("(a(b)")), 0);
    EXPECT_EQ(RemoveBlanksOutsideQuotes(QStringLiteral(" a \" b \" c")), QStringLiteral("a\" b \"c"));
    Use(Comma);
    EXPECT_EQ(NormalizeNumberText(QStringLiteral("1.234.567,89")), QStringLiteral("1234567.89"));

    struct DateCase
    {
        const char *text;
        bool ok;
        int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
    } dates[] = {
        {"31/12/2024", true, 2024, 12, 31, 0, 0, 0},
        {"1/2/24", true, 24, 2, 1, 0, 0, 0}, // the year as written
        {"31/12/2024 23:59", true, 2024, 12, 31, 23, 59, 0},
        {"31/12/2024 7:05:09", true, 2024, 12, 31, 7, 5, 9},
        {"31/02/2024", false},
        {"32/01/2024", false},
        {"01/13/2024", false},
        {"31/12", false},
        {"31/12/2024 24:00", false},
        {"31/12/2024 10", false},
        {"31/12/2024 10:60", false},
        {"a/12/2024", false},
        {"1.5", false},
    };
    Use(DayMonthYear);
    for (const DateCase &c : dates) {
        TDateTime v = 0;
        ASSERT_EQ(ParseLocaleDateTime(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (!c.ok)
            continue;
        int y, m, d, h, n, s, ms;
        DecodeDateTime(v, y, m, d, h, n, s, ms);
        EXPECT_EQ(std::vector<int>({y, m, d, h, n, s}), std::vector<int>({c.y, c.m, c.d, c.h, c.n, c.s})) << c.text;
    }
}
