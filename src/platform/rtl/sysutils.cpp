#include "platform/rtl/sysutils.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <random>

// ---------------------------------------------------------------------------
// Format settings

namespace {

const char *const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
const char *const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

// Qt date/time pattern -> the platform's pattern letters (m is month, n is
// minute, "ampm" the day half).
QString fromQtPattern(const QString &qt)
{
    QString out;
    const int n = qt.size();
    for (int i = 0; i < n;) {
        const QChar c = qt[i];
        if (c == u'\'') {
            // Quoted literal; '' inside is one quote.
            int j = i + 1;
            QString lit;
            while (j < n) {
                if (qt[j] == u'\'') {
                    if (j + 1 < n && qt[j + 1] == u'\'') {
                        lit += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                lit += qt[j++];
            }
            if (!lit.isEmpty())
                out += u'"' + lit + u'"';
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < n && qt[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case u'd': out += QString(qMin(run, 4), u'd'); break;
        case u'M': out += QString(qMin(run, 4), u'm'); break;
        case u'y': out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); break;
        case u'h':
        case u'H': out += run >= 2 ? QStringLiteral("hh") : QStringLiteral("h"); break;
        case u'm': out += run >= 2 ? QStringLiteral("nn") : QStringLiteral("n"); break;
        case u's': out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s"); break;
        case u'z': out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
        case u'A':
        case u'a':
            out += QStringLiteral("AMPM");
            if (i + run < n && (qt[i + run] == u'P' || qt[i + run] == u'p'))
                ++run;
            break;
        case u't': break; // time zone: not shown
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out.trimmed();
}

QChar firstSeparator(const QString &pattern, QChar fallback)
{
    bool inQuote = false;
    for (QChar c : pattern) {
        if (c == u'"')
            inQuote = !inQuote;
        else if (!inQuote && !c.isLetter() && c != u' ')
            return c;
    }
    return fallback;
}

} // namespace

TFormatSettings TFormatSettings::USDefaults()
{
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    fs.ShortDateFormat = QStringLiteral("m/d/yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    fs.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    fs.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    fs.TimeAMString = QStringLiteral("AM");
    fs.TimePMString = QStringLiteral("PM");
    fs.CurrencyString = QStringLiteral("$");
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    fs.CurrencyDecimals = 2;
    fs.TwoDigitYearCenturyWindow = 50;
    for (int i = 0; i < 12; ++i) {
        fs.ShortMonthNames[i] = QString::fromLatin1(kShortMonths[i]);
        fs.LongMonthNames[i] = QString::fromLatin1(kLongMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        fs.ShortDayNames[i] = QString::fromLatin1(kShortDays[i]);
        fs.LongDayNames[i] = QString::fromLatin1(kLongDays[i]);
    }
    return fs;
}

TFormatSettings TFormatSettings::Create()
{
    const QLocale loc = QLocale::system();
    if (loc.language() == QLocale::C)
        return USDefaults();
    return FromLocale(loc);
}

TFormatSettings TFormatSettings::FromLocale(const QLocale &loc)
{
    TFormatSettings fs = USDefaults();
    const QString dec = loc.decimalPoint();
    if (dec.size() == 1)
        fs.DecimalSeparator = dec[0];
    const QString grp = loc.groupSeparator();
    if (grp.size() == 1)
        fs.ThousandSeparator = grp[0];
    fs.ShortDateFormat = fromQtPattern(loc.dateFormat(QLocale::ShortFormat));
    fs.LongDateFormat = fromQtPattern(loc.dateFormat(QLocale::LongFormat));
    fs.ShortTimeFormat = fromQtPattern(loc.timeFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = fromQtPattern(loc.timeFormat(QLocale::LongFormat));
    fs.DateSeparator = firstSeparator(fs.ShortDateFormat, u'/');
    fs.TimeSeparator = firstSeparator(fs.LongTimeFormat, u':');
    // The platform's "/" and ":" stand for the separators.
    fs.ShortDateFormat.replace(fs.DateSeparator, u'/');
    fs.LongTimeFormat.replace(fs.TimeSeparator, u':');
    fs.ShortTimeFormat.replace(fs.TimeSeparator, u':');
    if (!loc.amText().isEmpty())
        fs.TimeAMString = loc.amText();
    if (!loc.pmText().isEmpty())
        fs.TimePMString = loc.pmText();
    if (!loc.currencySymbol().isEmpty())
        fs.CurrencyString = loc.currencySymbol();
    for (int i = 0; i < 12; ++i) {
        fs.ShortMonthNames[i] = loc.monthName(i + 1, QLocale::ShortFormat);
        fs.LongMonthNames[i] = loc.monthName(i + 1, QLocale::LongFormat);
    }
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday = 1 .. Sunday = 7
        fs.ShortDayNames[i] = loc.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames[i] = loc.dayName(qtDay, QLocale::LongFormat);
    }
    return fs;
}

TFormatSettings FormatSettings = TFormatSettings::Create();

void SetUSFormatSettings() { FormatSettings = TFormatSettings::USDefaults(); }

void ResetFormatSettings() { FormatSettings = TFormatSettings::Create(); }

QChar SystemDecimalSeparator()
{
    const QLocale loc = QLocale::system();
    const QString dec = loc.decimalPoint();
    return dec.isEmpty() ? QChar(u'.') : dec[0];
}

// ---------------------------------------------------------------------------
// Integers

QString IntToStr(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

QString IntToHex64(uint64_t bits, int digits)
{
    QString s = QString::number(static_cast<qulonglong>(bits), 16).toUpper();
    if (s.size() < digits)
        s.prepend(QString(digits - s.size(), u'0'));
    return s;
}

namespace {

[[noreturn]] void invalidInteger(const QString &s)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

bool strictDecimal(const QString &s, int64_t lo, uint64_t hiMagnitude, int64_t &out)
{
    const int n = s.size();
    int i = 0;
    bool neg = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        neg = s[i] == u'-';
        ++i;
    }
    if (i >= n)
        return false;
    uint64_t mag = 0;
    const uint64_t limit = neg ? static_cast<uint64_t>(-(lo + 1)) + 1 : hiMagnitude;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const uint64_t d = c - u'0';
        if (mag > (limit - d) / 10)
            return false;
        mag = mag * 10 + d;
    }
    out = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
    return true;
}

template <typename T>
void valInteger(const QString &s, T &value, int &code)
{
    using U = std::make_unsigned_t<T>;
    const int n = s.size();
    int i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    bool neg = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        neg = s[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    U mag = 0;
    auto finish = [&] { value = static_cast<T>(neg ? static_cast<U>(U(0) - mag) : mag); };
    const int firstDigit = i;
    const U maxPositive = static_cast<U>(std::numeric_limits<T>::max());
    for (; i < n; ++i) {
        const QChar c = s[i];
        unsigned d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else
            break;
        if (hex) {
            if (mag > (std::numeric_limits<U>::max() >> 4))
                break;
            mag = static_cast<U>((mag << 4) | d);
        } else {
            const U limit = neg ? static_cast<U>(maxPositive + 1) : maxPositive;
            if (mag > (limit - d) / 10)
                break;
            mag = static_cast<U>(mag * 10 + d);
        }
    }
    finish();
    if (i < n || i == firstDigit)
        code = i + 1;
    else
        code = 0;
}

} // namespace

int StrToInt(const QString &s)
{
    int64_t v;
    if (!strictDecimal(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        invalidInteger(s);
    return static_cast<int>(v);
}

int64_t StrToInt64(const QString &s)
{
    int64_t v;
    if (!strictDecimal(s, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v))
        invalidInteger(s);
    return v;
}

bool TryStrToInt(const QString &s, int &value)
{
    int64_t v;
    if (!strictDecimal(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(const QString &s, int64_t &value)
{
    return strictDecimal(s, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value);
}

int StrToIntDef(const QString &s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(const QString &s, int64_t def)
{
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

void Val(const QString &s, int &value, int &code) { valInteger<int>(s, value, code); }

void Val(const QString &s, int64_t &value, int &code) { valInteger<int64_t>(s, value, code); }

// ---------------------------------------------------------------------------
// Rounding

int64_t Round(double value)
{
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    // Ties go to the even neighbour.
    double fl = std::floor(value);
    const double diff = value - fl;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0.0))
        fl += 1.0;
    if (fl >= 9223372036854775808.0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<int64_t>(fl);
}

int64_t Trunc(double value)
{
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value <= -9223372036854777856.0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<int64_t>(value);
}

double Frac(double value) { return value - std::trunc(value); }

double Int(double value) { return std::trunc(value); }

// ---------------------------------------------------------------------------
// Text

QString Trim(const QString &s)
{
    int b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString &s)
{
    int b = 0;
    while (b < s.size() && s[b].unicode() <= u' ')
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString &s)
{
    int e = s.size();
    while (e > 0 && s[e - 1].unicode() <= u' ')
        --e;
    return s.left(e);
}

QString UpperCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

QString AnsiUpperCase(const QString &s) { return s.toUpper(); }

QString AnsiLowerCase(const QString &s) { return s.toLower(); }

int CompareStr(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

int CompareText(const QString &a, const QString &b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return int(x) - int(y);
    }
    return int(a.size()) - int(b.size());
}

bool SameStr(const QString &a, const QString &b) { return a == b; }

bool SameText(const QString &a, const QString &b) { return CompareText(a, b) == 0; }

int AnsiCompareStr(const QString &a, const QString &b)
{
    const int r = QString::localeAwareCompare(a, b);
    return r != 0 ? r : QString::compare(a, b);
}

int AnsiCompareText(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
}

bool AnsiSameStr(const QString &a, const QString &b) { return a == b; }

bool AnsiSameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int Pos(const QString &sub, const QString &s, int offset)
{
    if (sub.isEmpty() || offset < 1 || offset > s.size())
        return 0;
    return int(s.indexOf(sub, offset - 1)) + 1;
}

QString Copy(const QString &s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    return s.mid(index - 1, qMin<qsizetype>(count, s.size() - (index - 1)));
}

QString Copy(const QString &s, int index) { return Copy(s, index, std::numeric_limits<int>::max()); }

void Delete(QString &s, int index, int count)
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, qMin<qsizetype>(count, s.size() - (index - 1)));
}

void Insert(const QString &sub, QString &s, int index)
{
    if (index < 1)
        index = 1;
    if (index > s.size())
        s += sub;
    else
        s.insert(index - 1, sub);
}

QString StringOfChar(QChar ch, int count) { return count > 0 ? QString(count, ch) : QString(); }

QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      TReplaceFlags flags)
{
    if (oldPattern.isEmpty())
        return s;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (flags & rfReplaceAll) {
        QString r = s;
        return r.replace(oldPattern, newPattern, cs);
    }
    const qsizetype at = s.indexOf(oldPattern, 0, cs);
    if (at < 0)
        return s;
    QString r = s;
    return r.replace(at, oldPattern.size(), newPattern);
}

QString AnsiQuotedStr(const QString &s, QChar quote)
{
    QString r;
    r.reserve(s.size() + 2);
    r += quote;
    for (QChar c : s) {
        r += c;
        if (c == quote)
            r += quote;
    }
    r += quote;
    return r;
}

QString QuotedStr(const QString &s) { return AnsiQuotedStr(s, u'\''); }

QString AnsiDequotedStr(const QString &s, QChar quote)
{
    if (s.isEmpty() || s[0] != quote)
        return s;
    QString r;
    for (int i = 1; i < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                r += quote;
                ++i;
                continue;
            }
            return r;
        }
        r += s[i];
    }
    return s; // no closing quote
}

// ---------------------------------------------------------------------------
// Pseudo-random numbers

namespace {

std::mt19937 &generator()
{
    static std::mt19937 gen(0);
    return gen;
}

} // namespace

int Random(int range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}

double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator()); }

void Randomize() { generator().seed(std::random_device{}()); }

void RandSeed(uint32_t seed) { generator().seed(seed); }
