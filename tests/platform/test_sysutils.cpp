#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Every test starts from the fixed US settings and leaves them so.
class SysUtils : public ::testing::Test
{
protected:
    void SetUp() override { SetUSFormatSettings(); }
    void TearDown() override { SetUSFormatSettings(); }
};

struct IntCase
{
    const char *text;
    bool ok;
    int value;
};

TEST_F(SysUtils, StrToIntIsStrictDecimal)
{
    const IntCase cases[] = {
        {"12", true, 12},
        {"+5", true, 5},
        {"-0", true, 0},
        {"-17", true, -17},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"0012", true, 12},
        {" 12", false, 0},
        {"12 ", false, 0},
        {"0x10", false, 0},
        {"$10", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1.0", false, 0},
        {"\xd9\xa3", false, 0}, // Arabic-Indic digit three: not an ASCII digit
    };
    for (const auto &c : cases) {
        const QString s = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        int v = 4711;
        EXPECT_EQ(TryStrToInt(s, v), c.ok);
        EXPECT_EQ(StrToIntDef(s, -1), c.ok ? c.value : -1);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(StrToInt(s), c.value);
        } else {
            EXPECT_EQ(v, 4711) << "failed parse must not touch the output";
            try {
                StrToInt(s);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError &e) {
                EXPECT_EQ(e.Message, QStringLiteral("'%1' is not a valid integer value").arg(s));
            }
        }
    }
}

TEST_F(SysUtils, StrToInt64CoversTheFullRange)
{
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToInt64(" 1"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", -1), -1);
}

TEST_F(SysUtils, IntToStrAndIntToHex)
{
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToStr(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0x1234, 2), "1234"); // digits is a minimum
    EXPECT_EQ(IntToHex(0, 0), "0");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");          // 32-bit two's complement
    EXPECT_EQ(IntToHex(int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(uint8_t(0xAB), 1), "AB");
}

struct ValCase
{
    const char *text;
    int value;
    int code;
};

TEST_F(SysUtils, ValIntegerReportsTheErrorPosition)
{
    const ValCase cases[] = {
        {"123", 123, 0},
        {"  -42", -42, 0},
        {"+7", 7, 0},
        {"$1F", 31, 0},
        {"x1f", 31, 0},
        {"X10", 16, 0},
        {"0x10", 16, 0},
        {"-$10", -16, 0},
        {"$FFFFFFFF", -1, 0},
        {"-2147483648", std::numeric_limits<int>::min(), 0},
        {"12a", 12, 3},   // partial value kept
        {"12 ", 12, 3},   // trailing blank is an error
        {"abc", 0, 1},
        {"", 0, 1},
        {"-", 0, 2},
        {"   ", 0, 4},
        {"$", 0, 2},
        {"2147483648", 214748364, 10},
        {"$100000000", 0x10000000, 10},
        {"1.5", 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int v = 99, code = 99;
        Val(QString::fromLatin1(c.text), v, code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(v, c.value);
    }
    int64_t v64 = 0;
    int code = 0;
    Val("$FFFFFFFF", v64, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(v64, 0xFFFFFFFFLL);
    Val(" 9223372036854775807", v64, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(v64, std::numeric_limits<int64_t>::max());
}

TEST_F(SysUtils, ValFloatUsesAPointAndReportsPosition)
{
    FormatSettings.DecimalSeparator = u',';
    struct C
    {
        const char *text;
        double value;
        int code;
    } cases[] = {
        {"1.5", 1.5, 0},     {" -2.25e1", -22.5, 0}, {".5", 0.5, 0}, {"3.", 3.0, 0},
        {"1,5", 1.0, 2},     {"abc", 0.0, 1},        {"", 0.0, 1},   {"1e", 1.0, 3},
        {"7.5x", 7.5, 4},    {"-", 0.0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        double v = 99;
        int code = 99;
        Val(QString::fromLatin1(c.text), v, code);
        EXPECT_EQ(code, c.code);
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST_F(SysUtils, StrToFloatFollowsTheDecimalSeparator)
{
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -1.5e3 "), -1500.0);
    EXPECT_DOUBLE_EQ(StrToFloat(".25"), 0.25);
    EXPECT_DOUBLE_EQ(StrToFloat("1e-400"), 0.0);
    for (const char *bad : {"", "1,5", "abc", "1.5.", "1e", "1e400", "1 5", "0x10", "1,000.5"}) {
        SCOPED_TRACE(bad);
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(bad), v));
        EXPECT_EQ(v, 7);
        EXPECT_EQ(StrToFloatDef(QString::fromLatin1(bad), -1.0), -1.0);
    }
    try {
        StrToFloat("1,5");
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'1,5' is not a valid floating point value");
    }

    FormatSettings.DecimalSeparator = u',';
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    float f = 0;
    EXPECT_TRUE(TryStrToFloat("0,125", f));
    EXPECT_FLOAT_EQ(f, 0.125f);
}

struct FloatCase
{
    double value;
    const char *text;
};

TEST_F(SysUtils, FloatToStrGivesFifteenSignificantDigits)
{
    const FloatCase cases[] = {
        {1234567.5, "1234567.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.25e-10, "-1.25E-10"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.text));
    }
}

// Digits and exponent of "d.dddE+x" / "d.ddde+xx" texts.
void splitScientific(const std::string &text, std::string &digits, int &exp)
{
    const auto e = text.find_first_of("eE");
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    exp = std::stoi(text.substr(e + 1));
}

TEST_F(SysUtils, SignificantDigitsMatchTheExactValue)
{
    // printf's exact expansion is the reference; it rounds ties to even where
    // the platform rounds them away from zero, so exact ties are left out.
    std::mt19937_64 rng(20240612);
    static char exact[1000];
    int compared = 0;
    for (int i = 0; i < 6000; ++i) {
        double v;
        switch (i % 3) {
        case 0: {
            uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v) || v == 0)
                continue;
            break;
        }
        case 1: v = static_cast<double>(rng() % 100000000) / std::pow(10.0, double(rng() % 9)); break;
        default: v = static_cast<double>(rng() % 1000000000000ULL); break;
        }
        if (v == 0)
            continue;
        std::snprintf(exact, sizeof exact, "%.780e", std::fabs(v));
        std::string all;
        int exactExp;
        splitScientific(exact, all, exactExp);
        for (int p : {1, 2, 3, 7, 12, 15, 17}) {
            const std::string rest = all.substr(p);
            if (rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos)
                continue; // exact tie
            char ref[64];
            std::snprintf(ref, sizeof ref, "%.*e", p - 1, std::fabs(v));
            std::string refDigits, ourDigits;
            int refExp, ourExp;
            splitScientific(ref, refDigits, refExp);
            splitScientific(FloatToStrF(v, ffExponent, p, 0).toStdString(), ourDigits, ourExp);
            ASSERT_EQ(ourDigits, refDigits) << exact << " p=" << p;
            ASSERT_EQ(ourExp, refExp) << exact << " p=" << p;
            ++compared;
        }
        // Seventeen digits always read back as the same double.
        ASSERT_EQ(StrToFloat(FloatToStrF(v, ffGeneral, 17, 0)), v);
    }
    EXPECT_GT(compared, 20000);
}

TEST_F(SysUtils, FloatToStrFFormats)
{
    struct C
    {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char *text;
    } cases[] = {
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {2.5, ffFixed, 15, 0, "3"},           // text rounding is half away from zero
        {-2.5, ffFixed, 15, 0, "-3"},
        {1.005, ffFixed, 15, 2, "1.01"},
        {0.125, ffFixed, 15, 2, "0.13"},
        {-0.001, ffFixed, 15, 2, "0.00"},     // no "-0.00"
        {0.5, ffFixed, 15, 0, "1"},
        {0.05, ffFixed, 15, 1, "0.1"},
        {0.04, ffFixed, 15, 1, "0.0"},
        {12.0, ffFixed, 15, 3, "12.000"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234.5, ffNumber, 15, 0, "-1,235"},
        {999.5, ffNumber, 15, 0, "1,000"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {0.00012, ffExponent, 3, 0, "1.20E-4"},
        {-1.0, ffExponent, 15, 3, "-1.00000000000000E+000"},
        {1234567.0, ffGeneral, 3, 0, "1.23E6"},
        {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
        {1e20, ffFixed, 15, 2, "1E20"}, // too many digits for the precision
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), QString::fromLatin1(c.text));
    }
}

TEST_F(SysUtils, SeparatorsApplyToNumberText)
{
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2), "1.234.567,89");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(Format("%.2f|%n|%g", {3.14159, 1234.5, 0.5}), "3,14|1.234,50|0,5");
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(-12.375)), -12.375);

    // No thousand separator at all (a locale may have none).
    FormatSettings.ThousandSeparator = QChar();
    EXPECT_EQ(FormatFloat("#,##0", 1234567), "1234567");
    EXPECT_EQ(Format("%.0n", {1234567.0}), "1234567");
}

TEST_F(SysUtils, FormatFloatPatterns)
{
    const struct
    {
        const char *pattern;
        double value;
        const char *text;
    } cases[] = {
        {"0.00", 3.14159, "3.14"},
        {"0.00", -3.146, "-3.15"},
        {"0.00", 0.005, "0.01"},
        {"#,##0.0", 1234567.25, "1,234,567.3"},
        {"#,##0", 999.6, "1,000"},
        {"#.##", 0.5, ".5"},
        {"0.##", 2.0, "2"},
        {"0.##", 2.1, "2.1"},
        {"000", 7, "007"},
        {"#", 1234, "1234"},
        {"0.###E+00", 12345, "1.235E+04"},
        {"0.###E-00", 12345, "1.235E04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"00.0E+0", 1234.5, "12.3E+2"},
        {"0.0;(0.0)", -2.25, "(2.3)"},
        {"0.0;(0.0);zero", 0.0, "zero"},
        {"0.0;(0.0);zero", 0.01, "zero"},  // shows as zero in the first section
        {"0.0;;zero", -3.0, "-3.0"},       // empty negative section: the first one
        {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
        {"'Total: '0", 42, "Total: 42"},
        {"0 kg", 12.4, "12 kg"},
        {"0.00", -0.001, "0.00"},
        {"", 1.5, "1.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.pattern), c.value), QString::fromLatin1(c.text));
    }
}

TEST_F(SysUtils, FormatConversions)
{
    const struct
    {
        const char *fmt;
        std::vector<TVarRec> args;
        const char *text;
    } cases[] = {
        {"%d-%s", {12, QStringLiteral("x")}, "12-x"},
        {"%5d|%-5d|%.3d", {42, 42, -7}, "   42|42   |-007"},
        {"%05d", {5}, "    5"},                 // no zero flag: 0 is part of the width
        {"%u", {-1}, "4294967295"},
        {"%u", {int64_t(-1)}, "18446744073709551615"},
        {"%x|%.4x|%X", {255, 10, int64_t(-1)}, "FF|000A|FFFFFFFFFFFFFFFF"},
        {"%g", {1234567.5}, "1234567.5"},
        {"%g", {0.1}, "0.1"},
        {"%g", {1e20}, "1E20"},
        {"%.3g", {3.14159}, "3.14"},
        {"%f", {2.0}, "2.00"},
        {"%.1f", {0.25}, "0.3"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {1.005}, "1.01"},           // binary noise below the 15th digit ignored
        {"%.17g", {0.1}, "0.10000000000000001"},
        {"%.2f", {1e17}, "100000000000000000.00"},
        {"%8.2f|", {-3.14159}, "   -3.14|"},
        {"%e", {1.0}, "1.00000000000000E+000"},
        {"%.3e", {-12345.678}, "-1.23E+004"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234.5}, "1,235"},
        {"%m", {-5.5}, "($5.50)"},
        {"%s%.8d", {QStringLiteral("Ver"), 1234}, "Ver00001234"},
        {"%.2s|%6s|%-6s|", {"abcdef", "ab", "ab"}, "ab|    ab|ab    |"},
        {"%s", {QChar(u'c')}, "c"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*d|%.*f", {4, 7, 3, 8, 1, 2.25}, "   7|8  |2.3"},
        {"100%%", {}, "100%"},
        {"Red: %d,  Green: %d,  Blue: %d", {1, 2, 3}, "Red: 1,  Green: 2,  Blue: 3"},
        {"%d", {4000000000u}, "4000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(Format(QString::fromLatin1(c.fmt), c.args), QString::fromLatin1(c.text));
    }
}

TEST_F(SysUtils, FormatRaisesOnMismatchAndMissingArguments)
{
    const struct
    {
        const char *fmt;
        std::vector<TVarRec> args;
    } mismatches[] = {
        {"%d", {1.5}},
        {"%d", {"12"}},
        {"%f", {12}},            // an integer is not a float argument
        {"%g", {"1.5"}},
        {"%s", {12}},
        {"%x", {2.0}},
        {"%p", {1}},
        {"%q", {1}},             // unknown conversion
        {"%", {}},
        {"abc %", {1}},
        {"%5", {1}},
        {"%*d", {1.5, 2}},
    };
    for (const auto &c : mismatches) {
        SCOPED_TRACE(c.fmt);
        try {
            Format(QString::fromLatin1(c.fmt), c.args);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Format '%1' invalid or incompatible with argument")
                                     .arg(QString::fromLatin1(c.fmt)));
        }
    }
    try {
        Format("%d %d", {1});
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "No argument for format '%d %d'");
    }
    EXPECT_THROW(Format("%3:d", {1}), EConvertError);
}

TEST_F(SysUtils, RoundingIsBankers)
{
    const struct
    {
        double value;
        int64_t round, trunc;
    } cases[] = {
        {2.5, 2, 2},   {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0},
        {1.5, 2, 1},   {2.4999, 2, 2}, {2.5001, 3, 2}, {-0.4, 0, 0},   {-7.6, -8, -7},
        {1e15 + 0.5, 1000000000000000, 1000000000000000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.round);
        EXPECT_EQ(Trunc(c.value), c.trunc);
    }
    EXPECT_THROW(Round(1e19), EInvalidOp);
    EXPECT_THROW(Round(std::nan("")), EInvalidOp);
    EXPECT_THROW(Trunc(-1e19), EInvalidOp);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2.0);
}

TEST_F(SysUtils, TrimAndCase)
{
    EXPECT_EQ(Trim(QString::fromLatin1("\t\r\n  a b \x01\x1f ")), "a b");
    EXPECT_EQ(Trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0")); // only <= ' '
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");

    const QString mixed = QStringLiteral("abc\u00e9XYZ\u00c9");
    EXPECT_EQ(UpperCase(mixed), QStringLiteral("ABC\u00e9XYZ\u00c9"));
    EXPECT_EQ(LowerCase(mixed), QStringLiteral("abc\u00e9xyz\u00c9"));
    EXPECT_EQ(AnsiUpperCase(mixed), QStringLiteral("ABC\u00c9XYZ\u00c9"));
    EXPECT_EQ(AnsiLowerCase(mixed), QStringLiteral("abc\u00e9xyz\u00e9"));
}

TEST_F(SysUtils, Comparisons)
{
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_LT(CompareText("", "a"), 0);
    // Only A-Z fold: '_' (0x5F) sits between upper and lower case letters.
    EXPECT_GT(CompareText("_", "a"), 0);
    EXPECT_NE(CompareText(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")), 0);
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_FALSE(SameText(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
    EXPECT_LT(CompareStr("ABC", "abc"), 0);
    EXPECT_EQ(CompareStr("x", "x"), 0);

    EXPECT_EQ(AnsiCompareText(QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9T\u00c9")), 0);
    EXPECT_TRUE(AnsiSameText(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
    EXPECT_LT(AnsiCompareText("apple", "Banana"), 0);
    EXPECT_NE(AnsiCompareStr("a", "A"), 0);
    EXPECT_EQ(AnsiCompareStr("same", "same"), 0);
}

TEST_F(SysUtils, OneBasedStringRoutines)
{
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("b", "abcb", 3), 4);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);

    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");
    EXPECT_EQ(Copy("abcdef", 3), "cdef");

    QString s = "abcdef";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    Delete(s, 0, 2);
    Delete(s, 5, 1);
    EXPECT_EQ(s, "adef");
    Delete(s, 3, 100);
    EXPECT_EQ(s, "ad");
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYd");
    Insert("<", s, 0);
    Insert(">", s, 99);
    EXPECT_EQ(s, "<aXYd>");

    EXPECT_EQ(StringOfChar(u'-', 3), "---");
    EXPECT_EQ(StringOfChar(u'-', -3), "");
}

TEST_F(SysUtils, StringReplaceAndQuoting)
{
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", 0), "a,b.c");
    EXPECT_EQ(StringReplace("a.b.c", ".", ",", rfReplaceAll), "a,b,c");
    EXPECT_EQ(StringReplace("Abc abc", "ABC", "x", rfReplaceAll | rfIgnoreCase), "x x");
    EXPECT_EQ(StringReplace("Abc abc", "ABC", "x", rfReplaceAll), "Abc abc");
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa"); // no re-scan of the output
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");

    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", u'"'), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(AnsiDequotedStr("\"say \"\"hi\"\"\"", u'"'), "say \"hi\"");
    EXPECT_EQ(AnsiDequotedStr("'ab'cd", u'\''), "ab");
    EXPECT_EQ(AnsiDequotedStr("plain", u'\''), "plain");
    EXPECT_EQ(AnsiDequotedStr("'open", u'\''), "'open");
}

TEST_F(SysUtils, LocaleSettingsUseThePlatformLetters)
{
    const struct
    {
        const char *locale;
        char16_t dec, date, time;
        const char *shortDate, *longTime, *dateText;
    } cases[] = {
        {"de_DE", u',', u'.', u':', "dd/mm/yy", "hh:nn:ss", "05.03.24"},
        {"en_US", u'.', u'/', u':', "m/d/yy", "h:nn:ss AMPM", "3/5/24"},
        {"en_GB", u'.', u'/', u':', "dd/mm/yyyy", "hh:nn:ss", "05/03/2024"},
        {"fr_FR", u',', u'/', u':', "dd/mm/yyyy", "hh:nn:ss", "05/03/2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const TFormatSettings fs = TFormatSettings::FromLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(fs.DecimalSeparator, QChar(c.dec));
        EXPECT_EQ(fs.DateSeparator, QChar(c.date));
        EXPECT_EQ(fs.TimeSeparator, QChar(c.time));
        EXPECT_EQ(fs.ShortDateFormat, QString::fromLatin1(c.shortDate));
        EXPECT_EQ(fs.LongTimeFormat, QString::fromLatin1(c.longTime));
        EXPECT_EQ(FloatToStr(2.5, fs), QStringLiteral("2") + QChar(c.dec) + u'5');
        const TDateTime day = EncodeDate(2024, 3, 5);
        EXPECT_EQ(FormatDateTime("ddddd", day, fs), QString::fromLatin1(c.dateText));
        TDateTime back = 0;
        EXPECT_TRUE(TryStrToDate(QString::fromLatin1(c.dateText), back, fs));
        EXPECT_EQ(back, day);
    }
}

TEST_F(SysUtils, SystemSettingsAreUsable)
{
    const TFormatSettings sys = TFormatSettings::Create();
    EXPECT_FALSE(sys.DecimalSeparator.isNull());
    EXPECT_FALSE(sys.ShortDateFormat.isEmpty());
    EXPECT_FALSE(sys.LongTimeFormat.isEmpty());
    EXPECT_FALSE(SystemDecimalSeparator().isNull());
    // A number written with the system settings reads back with them.
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(1234.25, sys), sys), 1234.25);
}

} // namespace

namespace {

TEST(SysUtilsRandom, StaysInRangeAndRepeatsForASeed)
{
    RandSeed(7);
    std::vector<int> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int r = Random(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        sawLow |= r == 0;
        sawHigh |= r == 9;
        if (i < 20)
            first.push_back(r);
        const double f = Random();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    RandSeed(7);
    for (int expected : first) {
        EXPECT_EQ(Random(10), expected);
        Random(); // the same sequence of calls as above
    }
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

} // namespace
