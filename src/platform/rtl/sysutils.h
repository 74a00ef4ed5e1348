#pragma once

// Run-time library: number and text conversions with the platform's semantics
// (not C's). Strings are QString (UTF-16); positions and indexes are 1-based
// where the platform's are.

#include "platform/rtl/exceptions.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

LW_EXCEPTION_CLASS(EMathError, Exception);
LW_EXCEPTION_CLASS(EInvalidOp, EMathError);

// ---------------------------------------------------------------------------
// Format settings

struct TFormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat;   // platform pattern letters: "m/d/yyyy"
    QString LongDateFormat;
    QString ShortTimeFormat;   // "h:nn AMPM"
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QString CurrencyString;
    int CurrencyFormat = 0;    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;     // 0..15, the platform's negative currency layouts
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;
    QString ShortMonthNames[12];
    QString LongMonthNames[12];
    QString ShortDayNames[7];  // [0] is Sunday
    QString LongDayNames[7];

    // The settings of the system locale (QLocale::system()); a C/POSIX locale
    // gives the fixed US set.
    static TFormatSettings Create();
    // The settings of a given locale, its patterns turned into the platform's
    // letters (Qt "dd.MM.yy HH:mm" -> "dd/mm/yy", "hh:nn" with "." and ":").
    static TFormatSettings FromLocale(const QLocale &locale);
    // A fixed US set, independent of the machine: "." and ",", "m/d/yyyy",
    // "h:nn:ss AMPM", "$".
    static TFormatSettings USDefaults();
};

// Process-wide settings, read at each call. Tests may assign fields freely.
extern TFormatSettings FormatSettings;

// Puts the fixed US set into FormatSettings (for tests).
void SetUSFormatSettings();
// Puts the system locale's set back into FormatSettings.
void ResetFormatSettings();
// The decimal separator of the system locale, whatever FormatSettings holds.
QChar SystemDecimalSeparator();

// ---------------------------------------------------------------------------
// Integers

QString IntToStr(int64_t value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString IntToStr(T value)
{
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8)
        return QString::number(static_cast<unsigned long long>(value));
    else
        return IntToStr(static_cast<int64_t>(value));
}

// Upper-case hexadecimal with at least `digits` digits. A negative value gives
// its two's complement in the width of its type (32 or 64 bits).
QString IntToHex64(uint64_t bits, int digits);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString IntToHex(T value, int digits)
{
    if constexpr (sizeof(T) <= 4)
        return IntToHex64(static_cast<uint32_t>(static_cast<std::make_unsigned_t<T>>(value)), digits);
    else
        return IntToHex64(static_cast<uint64_t>(value), digits);
}

// Strict decimal: an optional sign and digits only; no blanks, no hexadecimal.
// Raises EConvertError "'<s>' is not a valid integer value".
int StrToInt(const QString &s);
int64_t StrToInt64(const QString &s);
int StrToIntDef(const QString &s, int def);
int64_t StrToInt64Def(const QString &s, int64_t def);
bool TryStrToInt(const QString &s, int &value);
bool TryStrToInt64(const QString &s, int64_t &value);

// The platform's Val: leading blanks, one sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow.
// code is 0 on success, else the 1-based position of the offending character
// (one past the end when the text stops too early). On error, value holds the
// number read up to that point (0 when the text does not start with one).
// Hexadecimal covers the whole unsigned range of the type ("$FFFFFFFF" is -1).
void Val(const QString &s, int &value, int &code);
void Val(const QString &s, int64_t &value, int &code);
// Floating point: leading blanks, sign, digits, ".", digits, exponent; the
// decimal point is always ".", whatever FormatSettings says.
void Val(const QString &s, double &value, int &code);

// ---------------------------------------------------------------------------
// Floating point

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Uses FormatSettings.DecimalSeparator; leading and trailing blanks allowed,
// no thousand separators. Raises EConvertError
// "'<s>' is not a valid floating point value".
double StrToFloat(const QString &s);
double StrToFloat(const QString &s, const TFormatSettings &fs);
double StrToFloatDef(const QString &s, double def);
bool TryStrToFloat(const QString &s, double &value);
bool TryStrToFloat(const QString &s, double &value, const TFormatSettings &fs);
bool TryStrToFloat(const QString &s, float &value);

// General format, 15 significant digits: 1234567.5 -> "1234567.5", 0.1 -> "0.1",
// 1e20 -> "1E20", 0.00001 -> "1E-5".
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings &fs);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs);
// The pattern language "0", "#", ".", ",", "E+00", quoted literals and up to
// three sections "positive;negative;zero".
QString FormatFloat(const QString &format, double value);
QString FormatFloat(const QString &format, double value, const TFormatSettings &fs);

// Banker's rounding (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Raises EInvalidOp when
// the result does not fit 64 bits.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);

// ---------------------------------------------------------------------------
// Format

// One argument of Format, like the platform's "array of const" element.
struct TVarRec
{
    enum Kind { vtInteger, vtInt64, vtExtended, vtString, vtChar, vtPointer };

    Kind VType = vtInteger;
    int64_t VInteger = 0;   // vtInteger and vtInt64
    double VExtended = 0.0;
    QString VString;        // vtString and vtChar
    const void *VPointer = nullptr;

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t>)
    TVarRec(T v)
    {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            VType = vtInteger;
            VInteger = v;
        } else if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 4) {
            // Values beyond the signed 32-bit range travel as 64-bit ones.
            VType = v > 0x7FFFFFFFu ? vtInt64 : vtInteger;
            VInteger = static_cast<int64_t>(v);
        } else {
            VType = vtInt64;
            VInteger = static_cast<int64_t>(v);
        }
    }
    TVarRec(bool) = delete;
    TVarRec(double v) : VType(vtExtended), VExtended(v) {}
    TVarRec(float v) : VType(vtExtended), VExtended(v) {}
    TVarRec(long double v) : VType(vtExtended), VExtended(static_cast<double>(v)) {}
    TVarRec(const QString &v) : VType(vtString), VString(v) {}
    TVarRec(const char *v) : VType(vtString), VString(QString::fromUtf8(v)) {}
    TVarRec(const char16_t *v) : VType(vtString), VString(QString::fromUtf16(v)) {}
    TVarRec(QChar v) : VType(vtChar), VString(v) {}
    TVarRec(char v) : VType(vtChar), VString(QChar::fromLatin1(v)) {}
    TVarRec(char16_t v) : VType(vtChar), VString(QChar(v)) {}
    TVarRec(const void *v) : VType(vtPointer), VPointer(v) {}
};

// "%" [index ":"] ["-"] [width] ["." prec] type, with "*" for index, width or
// precision taken from the arguments; types d u x e f g n m p s and "%%".
// A mismatching argument raises EConvertError
// "Format '<fmt>' invalid or incompatible with argument"; a missing one
// "No argument for format '<fmt>'".
QString Format(const QString &fmt, std::initializer_list<TVarRec> args);
QString Format(const QString &fmt, const std::vector<TVarRec> &args);
QString Format(const QString &fmt, const std::vector<TVarRec> &args, const TFormatSettings &fs);

// ---------------------------------------------------------------------------
// Text

// Trim removes blanks and control characters (<= ' ') at both ends.
QString Trim(const QString &s);
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);

// A-Z / a-z only; every other character is left as it is.
QString UpperCase(const QString &s);
QString LowerCase(const QString &s);
// Unicode case rules (small e acute -> capital E acute).
QString AnsiUpperCase(const QString &s);
QString AnsiLowerCase(const QString &s);

// Ordinal comparisons; CompareText folds A-Z only. Results <0, 0, >0.
int CompareStr(const QString &a, const QString &b);
int CompareText(const QString &a, const QString &b);
bool SameStr(const QString &a, const QString &b);
bool SameText(const QString &a, const QString &b);
// Locale-aware comparisons (the user's collation), case-sensitive or not.
int AnsiCompareStr(const QString &a, const QString &b);
int AnsiCompareText(const QString &a, const QString &b);
bool AnsiSameStr(const QString &a, const QString &b);
bool AnsiSameText(const QString &a, const QString &b);

// 1-based position of sub in s, 0 when absent (or sub empty).
int Pos(const QString &sub, const QString &s, int offset = 1);
inline int AnsiPos(const QString &sub, const QString &s) { return Pos(sub, s); }
// Index below 1 counts as 1; the count is clamped to the text.
QString Copy(const QString &s, int index, int count);
QString Copy(const QString &s, int index);
// Nothing happens when index is outside 1..Length(s).
void Delete(QString &s, int index, int count);
// Index below 1 inserts at the start, past the end appends.
void Insert(const QString &sub, QString &s, int index);
QString StringOfChar(QChar ch, int count);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = unsigned;
QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      TReplaceFlags flags);

// 'text' with inner quotes doubled.
QString QuotedStr(const QString &s);
QString AnsiQuotedStr(const QString &s, QChar quote);
// The text between the quotes with doubled quotes made single; s unchanged when
// it does not start with the quote or the closing quote is missing.
QString AnsiDequotedStr(const QString &s, QChar quote);

// ---------------------------------------------------------------------------
// Pseudo-random numbers (one generator per process, seeded with a fixed value
// until Randomize is called, so runs repeat).

// 0 <= result < range; 0 when range <= 0.
int Random(int range);
// 0 <= result < 1.
double Random();
void Randomize();
void RandSeed(uint32_t seed);
