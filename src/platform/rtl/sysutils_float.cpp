// Floating-point conversions: text to number, number to text (general,
// exponent, fixed, number, currency), the FormatFloat pattern language and
// Format.

#include "platform/rtl/sysutils.h"
#include "platform/rtl/rtl_helpers_p.h"
#include "platform/rtl/sysutils_decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Decimal digits of a double

namespace lw_decimal {

namespace {

// Rounds the digit string half away from zero so that it keeps `keep` digits.
// A carry out of the first digit raises the exponent.
void roundTo(TDecimal &d, int keep)
{
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            d.exponent += 1;
            if (keep == 0) { // everything was below the kept position
                d.digits = "1";
            }
        } else {
            d.digits[i] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

} // namespace

TDecimal toDecimal(double value, int precision)
{
    TDecimal d;
    d.negative = std::signbit(value);
    if (std::isnan(value)) {
        d.special = TDecimal::NaN;
        return d;
    }
    if (std::isinf(value)) {
        d.special = TDecimal::Inf;
        return d;
    }
    if (value == 0.0) {
        d.exponent = 0;
        return d;
    }
    const double mag = std::fabs(value);
    if (precision <= 15) {
        // The shortest text that reads back as the value is the value rounded
        // to any precision from its length up to 15 digits: the double lies
        // closer to it than half a unit of the 15th digit.
        char sbuf[40];
        const auto r = std::to_chars(sbuf, sbuf + sizeof sbuf, mag, std::chars_format::scientific);
        const std::string text(sbuf, r.ptr);
        const auto e = text.find('e');
        std::string digits;
        for (size_t k = 0; k < e; ++k)
            if (text[k] != '.')
                digits += text[k];
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (static_cast<int>(digits.size()) <= precision) {
            d.digits = digits;
            d.exponent = std::stoi(text.substr(e + 1)) + 1;
            return d;
        }
    }
    // The exact binary value, every digit of it; rounded here half away from
    // zero, as the platform rounds, rather than to even.
    char buf[900];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 780);
    std::string text(buf, res.ptr);
    const auto e = text.find('e');
    std::string mant = text.substr(0, e);
    const int exp10 = std::stoi(text.substr(e + 1));
    for (char c : mant)
        if (c != '.')
            d.digits += c;
    d.exponent = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    roundTo(d, precision);
    return d;
}

void roundDecimals(TDecimal &d, int decimals)
{
    if (d.special != TDecimal::Finite || d.digits.empty())
        return;
    const int keep = d.exponent + decimals;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep == 0) {
        // Only the first digit decides whether the value rounds up to one
        // unit of the last kept decimal.
        if (d.digits[0] >= '5') {
            d.digits = "1";
            d.exponent += 1;
        } else {
            d.digits.clear();
        }
        return;
    }
    roundTo(d, keep);
}

} // namespace lw_decimal

using lw_decimal::TDecimal;

namespace {

constexpr int kMaxPrecision = 18;

QString specialText(const TDecimal &d)
{
    if (d.special == TDecimal::NaN)
        return QStringLiteral("NAN");
    return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString exponentText(int exp, bool alwaysSign, int minDigits)
{
    QString s = QString::number(std::abs(exp));
    if (s.size() < minDigits)
        s.prepend(QString(minDigits - s.size(), u'0'));
    if (exp < 0)
        s.prepend(u'-');
    else if (alwaysSign)
        s.prepend(u'+');
    return s;
}

// Digits "d.ddd" of a decimal in scientific layout, padded to `minDigits`
// significant digits.
QString scientific(const TDecimal &d, int minDigits, QChar decSep, bool alwaysSign, int expDigits)
{
    std::string digits = d.digits.empty() ? std::string("0") : d.digits;
    if (static_cast<int>(digits.size()) < minDigits)
        digits.append(minDigits - digits.size(), '0');
    QString s;
    if (d.negative && !d.digits.empty())
        s += u'-';
    s += QLatin1Char(digits[0]);
    if (digits.size() > 1) {
        s += decSep;
        s += QString::fromLatin1(digits.data() + 1, static_cast<qsizetype>(digits.size() - 1));
    }
    const int exp = d.digits.empty() ? 0 : d.exponent - 1;
    s += u'E';
    s += exponentText(exp, alwaysSign, expDigits);
    return s;
}

// Integer and fraction digits of a decimal already rounded to `decimals`.
void splitFixed(const TDecimal &d, int decimals, QString &intPart, QString &fracPart)
{
    intPart.clear();
    fracPart.clear();
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i)
            intPart += QLatin1Char(i < n ? d.digits[i] : '0');
    }
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    for (int k = 0; k < decimals; ++k) {
        const int i = d.exponent + k; // digit index of decimal k
        fracPart += QLatin1Char(i >= 0 && i < n ? d.digits[i] : '0');
    }
}

QString groupThousands(const QString &intPart, QChar sep)
{
    if (sep.isNull())
        return intPart;
    QString r;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        r += intPart[i];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            r += sep;
    }
    return r;
}

QString currencyLayout(const QString &number, bool negative, const TFormatSettings &fs)
{
    const QString &c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return number + c;
        case 2: return c + u' ' + number;
        case 3: return number + u' ' + c;
        default: return c + number;
        }
    }
    switch (fs.NegCurrFormat) {
    case 1: return u'-' + c + number;
    case 2: return c + u'-' + number;
    case 3: return c + number + u'-';
    case 4: return u'(' + number + c + u')';
    case 5: return u'-' + number + c;
    case 6: return number + u'-' + c;
    case 7: return number + c + u'-';
    case 8: return u'-' + number + u' ' + c;
    case 9: return u'-' + c + u' ' + number;
    case 10: return number + u' ' + c + u'-';
    case 11: return c + u' ' + number + u'-';
    case 12: return c + u' ' + u'-' + number;
    case 13: return number + u'-' + u' ' + c;
    case 14: return u'(' + c + u' ' + number + u')';
    case 15: return u'(' + number + u' ' + c + u')';
    default: return u'(' + c + number + u')';
    }
}

} // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs)
{
    if (precision < 1)
        precision = 1;
    if (precision > kMaxPrecision)
        precision = kMaxPrecision;
    // For a fixed number of decimals, digits beyond 15 of a double are noise:
    // rounding to 15 first keeps 1.005 at "1.01" with two decimals, as a
    // reader expects. General and exponent formats give what they are asked.
    const bool fixedLayout = format == ffFixed || format == ffNumber || format == ffCurrency;
    TDecimal d = lw_decimal::toDecimal(value, fixedLayout ? qMin(precision, 15) : precision);
    if (d.special != TDecimal::Finite)
        return specialText(d);
    switch (format) {
    case ffExponent:
        return scientific(d, precision, fs.DecimalSeparator, true, qBound(0, digits, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        if (d.exponent > precision && !d.digits.empty())
            return scientific(d, 0, fs.DecimalSeparator, false, 0);
        if (format == ffCurrency && digits < 0)
            digits = fs.CurrencyDecimals;
        digits = qBound(0, digits, kMaxPrecision);
        lw_decimal::roundDecimals(d, digits);
        QString ip, fp;
        splitFixed(d, digits, ip, fp);
        if (format != ffFixed)
            ip = groupThousands(ip, fs.ThousandSeparator);
        QString num = fp.isEmpty() ? ip : ip + fs.DecimalSeparator + fp;
        const bool neg = d.negative && !d.digits.empty();
        if (format == ffCurrency)
            return currencyLayout(num, neg, fs);
        return neg ? u'-' + num : num;
    }
    case ffGeneral:
    default: {
        if (d.digits.empty())
            return QStringLiteral("0");
        if (d.exponent > precision || d.exponent < -3)
            return scientific(d, 0, fs.DecimalSeparator, false, qBound(0, digits, 4));
        QString ip, fp;
        const int decimals = qMax(0, static_cast<int>(d.digits.size()) - d.exponent);
        splitFixed(d, decimals, ip, fp);
        QString s = d.negative ? QStringLiteral("-") : QString();
        s += ip;
        if (!fp.isEmpty())
            s += fs.DecimalSeparator + fp;
        return s;
    }
    }
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings);
}

QString FloatToStr(double value, const TFormatSettings &fs)
{
    return FloatToStrF(value, ffGeneral, 15, 0, fs);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings); }

// ---------------------------------------------------------------------------
// Text to number

namespace {

// Parses [sign] digits [sep digits] [(e|E) [sign] digits] from s[i..]; returns
// the index after the number, or -1 when no digit was found. `ok` tells
// whether the exponent part, if started, was complete.
int scanFloat(const QString &s, int i, QChar sep, std::string &ascii, bool &ok)
{
    const int n = s.size();
    ok = true;
    ascii.clear();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            ascii += '-';
        ++i;
    }
    int mantDigits = 0;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
        ascii += char(s[i].unicode());
        ++i;
        ++mantDigits;
    }
    if (i < n && s[i] == sep) {
        ascii += '.';
        ++i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            ascii += char(s[i].unicode());
            ++i;
            ++mantDigits;
        }
    }
    if (mantDigits == 0)
        return -1;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        std::string ex = "e";
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            ex += char(s[j].unicode());
            ++j;
        }
        int expDigits = 0;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            ex += char(s[j].unicode());
            ++j;
            ++expDigits;
        }
        if (expDigits == 0) {
            ok = false;
            return j;
        }
        ascii += ex;
        i = j;
    }
    return i;
}

bool asciiToDouble(const std::string &ascii, double &out)
{
    const char *b = ascii.data();
    const char *e = b + ascii.size();
    const char *start = (b != e && *b == '-') ? b + 1 : b;
    if (start != e && *start == '.') {
        // from_chars wants a digit before the point.
        std::string fixed = (b != start ? "-0" : "0") + std::string(start, e);
        return asciiToDouble(fixed, out);
    }
    double v = 0;
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is an error.
        if (std::string(b, e).find("e-") != std::string::npos) {
            out = 0.0;
            return true;
        }
        return false;
    }
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    out = v;
    return std::isfinite(v);
}

} // namespace

bool TryStrToFloat(const QString &s, double &value, const TFormatSettings &fs)
{
    const int n = s.size();
    int i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    std::string ascii;
    bool ok;
    int end = scanFloat(s, i, fs.DecimalSeparator, ascii, ok);
    if (end < 0 || !ok)
        return false;
    while (end < n && s[end] == u' ')
        ++end;
    if (end != n)
        return false;
    double v;
    if (!asciiToDouble(ascii, v))
        return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString &s, double &value) { return TryStrToFloat(s, value, FormatSettings); }

bool TryStrToFloat(const QString &s, float &value)
{
    double d;
    if (!TryStrToFloat(s, d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

double StrToFloat(const QString &s, const TFormatSettings &fs)
{
    double v;
    if (!TryStrToFloat(s, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

double StrToFloat(const QString &s) { return StrToFloat(s, FormatSettings); }

double StrToFloatDef(const QString &s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

void Val(const QString &s, double &value, int &code)
{
    const int n = s.size();
    int i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    std::string ascii;
    bool ok;
    const int end = scanFloat(s, i, u'.', ascii, ok);
    if (end < 0) {
        // No digit: position of the first character that is not part of a
        // sign, a point or blanks.
        int j = i;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < n && s[j] == u'.')
            ++j;
        value = 0.0;
        code = j + 1;
        return;
    }
    double v = 0.0;
    if (!asciiToDouble(ascii, v)) {
        value = 0.0;
        code = end; // the number overflows at its last digit
        return;
    }
    value = v;
    code = (!ok || end < n) ? end + 1 : 0;
}

// ---------------------------------------------------------------------------
// FormatFloat's pattern language

namespace {

// Splits on ';' outside quotes.
QStringList splitSections(const QString &fmt)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : fmt) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct PatternInfo
{
    int intPlaceholders = 0;  // '0' and '#' before the point
    int intZeros = 0;         // placeholders from the first '0' to the point
    int fracZeros = 0;        // '0' after the point (minimum decimals)
    int fracPlaceholders = 0; // '0' and '#' after the point
    bool hasPoint = false;
    bool thousands = false;
    bool scientific = false;
    bool expAlwaysSign = false;
    int expDigits = 0;
};

PatternInfo analyse(const QString &p)
{
    PatternInfo info;
    bool afterPoint = false;
    bool seenZero = false;
    QChar quote;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (In_Format_Quote(c, quote))
            continue;
        if (info.scientific)
            continue;
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++info.fracPlaceholders;
                if (c == u'0')
                    info.fracZeros = info.fracPlaceholders;
            } else {
                ++info.intPlaceholders;
                if (c == u'0')
                    seenZero = true;
                if (seenZero)
                    ++info.intZeros;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            info.hasPoint = true;
        } else if (c == u',' && !afterPoint) {
            info.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < p.size() && (p[i + 1] == u'+' || p[i + 1] == u'-')) {
            info.scientific = true;
            info.expAlwaysSign = p[i + 1] == u'+';
            int j = i + 2;
            while (j < p.size() && p[j] == u'0') {
                ++info.expDigits;
                ++j;
            }
        }
    }
    return info;
}

QString formatSection(const QString &p, double value, bool showMinus, const TFormatSettings &fs)
{
    const PatternInfo info = analyse(p);
    QString intDigits, fracDigits, expText;
    bool zeroResult = false;
    if (info.scientific) {
        const int intCount = qMax(1, info.intPlaceholders);
        const int sig = qMin(kMaxPrecision, intCount + info.fracPlaceholders);
        TDecimal d = lw_decimal::toDecimal(value, qMin(15, sig));
        zeroResult = d.digits.empty();
        const int exp = zeroResult ? 0 : d.exponent - intCount;
        std::string digits = d.digits;
        if (static_cast<int>(digits.size()) < intCount + info.fracPlaceholders)
            digits.append(intCount + info.fracPlaceholders - digits.size(), '0');
        intDigits = QString::fromLatin1(digits.data(), intCount);
        fracDigits = QString::fromLatin1(digits.data() + intCount, info.fracPlaceholders);
        while (fracDigits.size() > info.fracZeros && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
        // Leading zeros of the integer digits beyond the '0' placeholders go.
        while (intDigits.size() > qMax(1, info.intZeros) && intDigits.startsWith(u'0'))
            intDigits.remove(0, 1);
        expText = exponentText(exp, info.expAlwaysSign, info.expDigits);
    } else {
        TDecimal d = lw_decimal::toDecimal(value, 15);
        lw_decimal::roundDecimals(d, info.fracPlaceholders);
        zeroResult = d.digits.empty();
        QString ip;
        splitFixed(d, info.fracPlaceholders, ip, fracDigits);
        if (ip == u"0")
            ip.clear();
        if (ip.size() < info.intZeros)
            ip.prepend(QString(info.intZeros - ip.size(), u'0'));
        intDigits = ip;
        while (fracDigits.size() > info.fracZeros && fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }

    QString out;
    if (showMinus && !zeroResult)
        out += u'-';
    const int intLen = intDigits.size();
    int placeholder = 0; // integer placeholders passed so far
    int fracIndex = 0;
    bool afterPoint = false;
    bool expDone = false;
    QChar quote;
    auto emitIntDigit = [&](int idx) {
        out += intDigits[idx];
        const int left = intLen - 1 - idx;
        if (info.thousands && left > 0 && left % 3 == 0 && !fs.ThousandSeparator.isNull())
            out += fs.ThousandSeparator;
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (expDone) {
            out += c;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                // Placeholder k of P takes digit intLen - P + k; the first one
                // also takes every digit to its left.
                const int idx = intLen - info.intPlaceholders + placeholder;
                if (placeholder == 0)
                    for (int k = 0; k < idx; ++k)
                        emitIntDigit(k);
                if (idx >= 0)
                    emitIntDigit(idx);
                ++placeholder;
            } else {
                if (fracIndex < fracDigits.size())
                    out += fracDigits[fracIndex];
                ++fracIndex;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            if (info.intPlaceholders == 0)
                for (int k = 0; k < intLen; ++k)
                    emitIntDigit(k);
            if (!fracDigits.isEmpty())
                out += fs.DecimalSeparator;
        } else if (c == u',') {
            // Thousand separators come from the digit walk.
        } else if ((c == u'E' || c == u'e') && info.scientific && i + 1 < p.size()
                   && (p[i + 1] == u'+' || p[i + 1] == u'-')) {
            out += c;
            out += expText;
            i += 1;
            while (i + 1 < p.size() && p[i + 1] == u'0')
                ++i;
            expDone = true;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString &format, double value, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(lw_decimal::toDecimal(value, 15));
    if (format.isEmpty())
        return FloatToStr(value, fs);
    const QStringList sections = splitSections(format);
    QString section = sections[0];
    bool showMinus = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        showMinus = false;
    }
    if (sections.size() > 2 && !sections[2].isEmpty()) {
        // The zero section applies to a value that shows as zero in the first.
        const PatternInfo info = analyse(sections[0]);
        TDecimal d = lw_decimal::toDecimal(value, 15);
        if (!info.scientific)
            lw_decimal::roundDecimals(d, info.fracPlaceholders);
        if (d.digits.empty())
            return formatSection(sections[2], 0.0, false, fs);
    }
    return formatSection(section, std::fabs(value), showMinus, fs);
}

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, FormatSettings);
}

// ---------------------------------------------------------------------------
// Format

namespace {

[[noreturn]] void formatError(const QString &fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

} // namespace

QString Format(const QString &fmt, const std::vector<TVarRec> &args, const TFormatSettings &fs)
{
    QString out;
    const int n = fmt.size();
    size_t argIndex = 0;
    auto nextArg = [&]() -> const TVarRec & {
        if (argIndex >= args.size())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(fmt));
        return args[argIndex++];
    };
    auto readNumber = [&](int &i, int &value) -> bool {
        // A number or '*' (taken from the arguments).
        if (i < n && fmt[i] == u'*') {
            const TVarRec &a = nextArg();
            if (a.VType != TVarRec::vtInteger)
                formatError(fmt);
            value = static_cast<int>(a.VInteger);
            ++i;
            return true;
        }
        if (i < n && fmt[i].isDigit() && fmt[i].unicode() < 128) {
            int64_t v = 0;
            while (i < n && fmt[i] >= u'0' && fmt[i] <= u'9') {
                v = v * 10 + (fmt[i].unicode() - u'0');
                if (v > 1000000)
                    formatError(fmt);
                ++i;
            }
            value = static_cast<int>(v);
            return true;
        }
        return false;
    };

    for (int i = 0; i < n;) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            formatError(fmt);
        if (fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // [index ":"] ["-"] [width]; a number or '*' before ':' is the index,
        // otherwise it is the width.
        int width = -1;
        bool left = false;
        if (readNumber(i, width)) {
            if (i < n && fmt[i] == u':') {
                if (width < 0)
                    formatError(fmt);
                argIndex = static_cast<size_t>(width);
                width = -1;
                ++i;
            }
        }
        if (width < 0) {
            if (i < n && fmt[i] == u'-') {
                left = true;
                ++i;
            }
            readNumber(i, width);
        }
        if (width < -1) {
            left = true; // a negative '*' width justifies left
            width = -width;
        }
        int prec = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            if (!readNumber(i, prec))
                prec = 0;
        }
        if (i >= n)
            formatError(fmt);
        const QChar type = fmt[i].toLower();
        ++i;
        QString text;
        switch (type.unicode()) {
        case u'd':
        case u'u':
        case u'x': {
            const TVarRec &a = nextArg();
            if (a.VType != TVarRec::vtInteger && a.VType != TVarRec::vtInt64)
                formatError(fmt);
            bool neg = false;
            if (type == u'x') {
                const uint64_t bits = a.VType == TVarRec::vtInteger
                                          ? static_cast<uint32_t>(a.VInteger)
                                          : static_cast<uint64_t>(a.VInteger);
                text = QString::number(static_cast<qulonglong>(bits), 16).toUpper();
            } else if (type == u'u') {
                const uint64_t bits = a.VType == TVarRec::vtInteger
                                          ? static_cast<uint32_t>(a.VInteger)
                                          : static_cast<uint64_t>(a.VInteger);
                text = QString::number(static_cast<qulonglong>(bits));
            } else {
                neg = a.VInteger < 0;
                text = QString::number(static_cast<qulonglong>(neg ? 0 - static_cast<uint64_t>(a.VInteger)
                                                                   : static_cast<uint64_t>(a.VInteger)));
            }
            if (prec > 0 && text.size() < prec)
                text.prepend(QString(prec - text.size(), u'0'));
            if (neg)
                text.prepend(u'-');
            break;
        }
        case u'e':
        case u'f':
        case u'g':
        case u'n':
        case u'm': {
            const TVarRec &a = nextArg();
            if (a.VType != TVarRec::vtExtended)
                formatError(fmt);
            const double v = a.VExtended;
            switch (type.unicode()) {
            case u'e':
                text = FloatToStrF(v, ffExponent, prec < 0 ? 15 : qMax(1, prec), 3, fs);
                break;
            case u'f':
                text = FloatToStrF(v, ffFixed, kMaxPrecision, prec < 0 ? 2 : prec, fs);
                break;
            case u'g':
                text = FloatToStrF(v, ffGeneral, prec < 0 ? 15 : qMax(1, prec), 0, fs);
                break;
            case u'n':
                text = FloatToStrF(v, ffNumber, kMaxPrecision, prec < 0 ? 2 : prec, fs);
                break;
            default:
                text = FloatToStrF(v, ffCurrency, kMaxPrecision, prec < 0 ? fs.CurrencyDecimals : prec, fs);
                break;
            }
            break;
        }
        case u's': {
            const TVarRec &a = nextArg();
            if (a.VType != TVarRec::vtString && a.VType != TVarRec::vtChar)
                formatError(fmt);
            text = a.VString;
            if (prec >= 0 && text.size() > prec)
                text.truncate(prec);
            break;
        }
        case u'p': {
            const TVarRec &a = nextArg();
            if (a.VType != TVarRec::vtPointer)
                formatError(fmt);
            text = IntToHex64(reinterpret_cast<uintptr_t>(a.VPointer), int(sizeof(void *) * 2));
            break;
        }
        default:
            formatError(fmt);
        }
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

QString Format(const QString &fmt, const std::vector<TVarRec> &args)
{
    return Format(fmt, args, FormatSettings);
}

QString Format(const QString &fmt, std::initializer_list<TVarRec> args)
{
    return Format(fmt, std::vector<TVarRec>(args), FormatSettings);
}
