#include "platform/rtl/dateutils.h"

#include "platform/rtl/rtl_helpers_p.h"

#include <cmath>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kUnixEpoch = 25569; // 1970-01-01 as a TDateTime
// First and last day the platform's dates cover: 0001-01-01 and 9999-12-31.
constexpr double kMinDate = -693593.0;
constexpr double kMaxDate = 2958466.0;

int64_t dayOf(TDateTime v) { return static_cast<int64_t>(std::trunc(v)); }

int64_t msecOfDay(TDateTime v)
{
    double f = std::fabs(v - std::trunc(v));
    int64_t ms = static_cast<int64_t>(std::llround(f * MSecsPerDay));
    // A fraction a hair below one day must not read as 24:00.
    return ms >= MSecsPerDay ? MSecsPerDay - 1 : ms;
}

int currentYear() { return QDate::currentDate().year(); }

} // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    date = static_cast<double>(daysFromCivil(year, month, day) + kUnixEpoch);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return d;
}

void DecodeDate(TDateTime date, int &year, int &month, int &day)
{
    if (!(std::trunc(date) >= kMinDate && std::trunc(date) <= kMaxDate)) {
        year = month = day = 0;
        return;
    }
    civilFromDays(dayOf(date) - kUnixEpoch, year, month, day);
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &time)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    time = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return t;
}

void DecodeTime(TDateTime time, int &hour, int &min, int &sec, int &msec)
{
    if (!std::isfinite(time)) {
        hour = min = sec = msec = 0;
        return;
    }
    int64_t ms = msecOfDay(time);
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &min, int &sec,
                    int &msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

TDateTime IncMonth(TDateTime date, int months)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    if (y == 0)
        return date;
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    if (ny < 1 || ny > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    d = qMin(d, DaysInAMonth(ny, nm));
    const TDateTime nd = EncodeDate(ny, nm, d);
    // Keep the time of day, with the platform's sign convention.
    const double frac = std::fabs(date - std::trunc(date));
    return nd >= 0 ? nd + frac : nd - frac;
}

int DayOfWeek(TDateTime date)
{
    const int64_t r = ((dayOf(date) + 6) % 7 + 7) % 7;
    return static_cast<int>(r) + 1;
}

TDateTime DateTimeFromQt(const QDateTime &dt)
{
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    const double days = static_cast<double>(dt.date().toJulianDay() - base);
    const double frac = static_cast<double>(dt.time().msecsSinceStartOfDay()) / MSecsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

QDateTime DateTimeToQt(TDateTime value)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TDateTime Now() { return DateTimeFromQt(QDateTime::currentDateTime()); }

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time()
{
    const TDateTime n = Now();
    return n - std::trunc(n);
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

QString pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

bool startsWithNoCase(const QString &s, int at, const char *what)
{
    const QString w = QString::fromLatin1(what);
    return s.mid(at, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

// Whether the pattern (outside quotes) holds an am/pm specifier, which turns
// h and hh to the 12-hour clock.
bool usesTwelveHours(const QString &f)
{
    QChar quote;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (In_Format_Quote(c, quote))
            continue;
        if (c == u'a' || c == u'A') {
            if (startsWithNoCase(f, i, "am/pm") || startsWithNoCase(f, i, "a/p") ||
                startsWithNoCase(f, i, "ampm"))
                return true;
        }
    }
    return false;
}

void formatInto(QString &out, const QString &f, TDateTime value, const TFormatSettings &fs, int depth)
{
    if (depth > 2)
        return; // nested formats that name each other
    int year, month, day, hour, minute, sec, msec;
    DecodeDateTime(value, year, month, day, hour, minute, sec, msec);
    const bool twelve = usesTwelveHours(f);
    bool afterHour = false;
    const int n = f.size();
    for (int i = 0; i < n;) {
        const QChar c = f[i];
        const char16_t up = c.toUpper().unicode();
        int run = 1;
        while (i + run < n && f[i + run].toUpper() == c.toUpper())
            ++run;
        switch (up) {
        case u'"':
        case u'\'': {
            int j = i + 1;
            while (j < n && f[j] != c)
                out += f[j++];
            i = j + 1;
            continue;
        }
        case u'C':
            formatInto(out, fs.ShortDateFormat, value, fs, depth + 1);
            if (msecOfDay(value) != 0) {
                out += u' ';
                formatInto(out, fs.LongTimeFormat, value, fs, depth + 1);
            }
            i += 1;
            continue;
        case u'D': {
            run = qMin(run, 6);
            const int dow = DayOfWeek(value) - 1;
            switch (run) {
            case 1: out += QString::number(day); break;
            case 2: out += pad2(day); break;
            case 3: out += fs.ShortDayNames[dow]; break;
            case 4: out += fs.LongDayNames[dow]; break;
            case 5: formatInto(out, fs.ShortDateFormat, value, fs, depth + 1); break;
            default: formatInto(out, fs.LongDateFormat, value, fs, depth + 1); break;
            }
            afterHour = false;
            i += run;
            continue;
        }
        case u'M':
            if (afterHour) {
                run = qMin(run, 2);
                out += run == 1 ? QString::number(minute) : pad2(minute);
            } else {
                run = qMin(run, 4);
                switch (run) {
                case 1: out += QString::number(month); break;
                case 2: out += pad2(month); break;
                case 3: out += fs.ShortMonthNames[qBound(1, month, 12) - 1]; break;
                default: out += fs.LongMonthNames[qBound(1, month, 12) - 1]; break;
                }
            }
            afterHour = false;
            i += run;
            continue;
        case u'Y':
            if (run <= 2)
                out += pad2(year % 100);
            else
                out += QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
            afterHour = false;
            i += run;
            continue;
        case u'H': {
            run = qMin(run, 2);
            int h = hour;
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : pad2(h);
            afterHour = true;
            i += run;
            continue;
        }
        case u'N':
            run = qMin(run, 2);
            out += run == 1 ? QString::number(minute) : pad2(minute);
            afterHour = false;
            i += run;
            continue;
        case u'S':
            run = qMin(run, 2);
            out += run == 1 ? QString::number(sec) : pad2(sec);
            afterHour = false;
            i += run;
            continue;
        case u'Z':
            if (run >= 3) {
                run = 3;
                out += QStringLiteral("%1").arg(msec, 3, 10, QLatin1Char('0'));
            } else {
                out += QString::number(msec);
            }
            afterHour = false;
            i += run;
            continue;
        case u'T':
            run = qMin(run, 2);
            formatInto(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, depth + 1);
            afterHour = false;
            i += run;
            continue;
        case u'A':
            if (startsWithNoCase(f, i, "am/pm")) {
                out += hour < 12 ? f.mid(i, 2) : f.mid(i + 3, 2);
                i += 5;
            } else if (startsWithNoCase(f, i, "a/p")) {
                out += hour < 12 ? f.mid(i, 1) : f.mid(i + 2, 1);
                i += 3;
            } else if (startsWithNoCase(f, i, "ampm")) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                i += 1;
            }
            continue;
        case u'/':
            out += fs.DateSeparator;
            i += 1;
            continue;
        case u':':
            out += fs.TimeSeparator;
            i += 1;
            continue;
        default:
            out += c;
            i += 1;
            continue;
        }
    }
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs)
{
    QString out;
    formatInto(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings);
}

QString DateToStr(TDateTime value) { return FormatDateTime(QStringLiteral("ddddd"), value); }

QString TimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("tt"), value); }

QString DateTimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("c"), value); }

// ---------------------------------------------------------------------------
// Parsing

namespace {

struct Scanner
{
    const QString &s;
    int i = 0;

    void blanks()
    {
        while (i < s.size() && s[i] == u' ')
            ++i;
    }
    bool atEnd() const { return i >= s.size(); }
    // Up to `maxDigits` decimal digits; the digit count goes to `len`.
    bool number(int &value, int &len, int maxDigits = 4)
    {
        len = 0;
        value = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && len < maxDigits) {
            value = value * 10 + (s[i].unicode() - u'0');
            ++i;
            ++len;
        }
        return len > 0 && !(i < s.size() && s[i] >= u'0' && s[i] <= u'9');
    }
    bool ch(QChar c)
    {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool word(const QString &w)
    {
        if (!w.isEmpty() && s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
            i += w.size();
            return true;
        }
        return false;
    }
};

enum class DateOrder { MDY, DMY, YMD };

DateOrder orderOf(const QString &shortDate)
{
    QChar quote;
    for (QChar c : shortDate) {
        if (In_Format_Quote(c, quote))
            continue;
        const QChar u = c.toUpper();
        if (u == u'Y')
            return DateOrder::YMD;
        if (u == u'M')
            return DateOrder::MDY;
        if (u == u'D')
            return DateOrder::DMY;
    }
    return DateOrder::MDY;
}

int expandYear(int y, int digits, const TFormatSettings &fs)
{
    if (digits > 2)
        return y;
    const int now = currentYear();
    int full = now / 100 * 100 + y;
    const int window = fs.TwoDigitYearCenturyWindow;
    if (window > 0) {
        const int pivot = now - window;
        if (full < pivot)
            full += 100;
        else if (full > pivot + 99)
            full -= 100;
    }
    return full;
}

bool scanDate(Scanner &sc, TDateTime &value, const TFormatSettings &fs)
{
    sc.blanks();
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!sc.number(n1, l1) || !sc.ch(fs.DateSeparator) || !sc.number(n2, l2))
        return false;
    bool three = false;
    const int save = sc.i;
    if (sc.ch(fs.DateSeparator)) {
        if (sc.number(n3, l3))
            three = true;
        else
            sc.i = save;
    }
    int y, m, d;
    const DateOrder order = orderOf(fs.ShortDateFormat);
    if (!three) {
        y = currentYear();
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    } else {
        switch (order) {
        case DateOrder::YMD:
            y = expandYear(n1, l1, fs);
            m = n2;
            d = n3;
            break;
        case DateOrder::DMY:
            d = n1;
            m = n2;
            y = expandYear(n3, l3, fs);
            break;
        default:
            m = n1;
            d = n2;
            y = expandYear(n3, l3, fs);
            break;
        }
    }
    return TryEncodeDate(y, m, d, value);
}

bool scanAmPm(Scanner &sc, const TFormatSettings &fs, int &half)
{
    // half: 0 none, 1 am, 2 pm
    if (sc.word(fs.TimeAMString) || sc.word(QStringLiteral("AM")) || sc.word(QStringLiteral("A"))) {
        half = 1;
        return true;
    }
    if (sc.word(fs.TimePMString) || sc.word(QStringLiteral("PM")) || sc.word(QStringLiteral("P"))) {
        half = 2;
        return true;
    }
    return false;
}

bool scanTime(Scanner &sc, TDateTime &value, const TFormatSettings &fs)
{
    sc.blanks();
    int half = 0;
    if (scanAmPm(sc, fs, half))
        sc.blanks();
    int h, mi = 0, s = 0, ms = 0, len;
    if (!sc.number(h, len, 2))
        return false;
    bool hasMinutes = false;
    if (sc.ch(fs.TimeSeparator)) {
        if (!sc.number(mi, len, 2))
            return false;
        hasMinutes = true;
        if (sc.ch(fs.TimeSeparator)) {
            if (!sc.number(s, len, 2))
                return false;
            if (sc.ch(fs.DecimalSeparator)) {
                if (!sc.number(ms, len, 3))
                    return false;
                if (len == 1)
                    ms *= 100;
                else if (len == 2)
                    ms *= 10;
            }
        }
    }
    sc.blanks();
    if (half == 0)
        scanAmPm(sc, fs, half);
    if (!hasMinutes && half == 0)
        return false;
    if (half != 0) {
        if (h < 1 || h > 12)
            return false;
        if (half == 1 && h == 12)
            h = 0;
        else if (half == 2 && h < 12)
            h += 12;
    }
    return TryEncodeTime(h, mi, s, ms, value);
}

// The whole text must be one date (or time), trailing blanks allowed; the
// value is only written on success.
bool scanWhole(bool (*scan)(Scanner &, TDateTime &, const TFormatSettings &), const QString &s,
               TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime v;
    if (!scan(sc, v, fs))
        return false;
    sc.blanks();
    if (!sc.atEnd())
        return false;
    value = v;
    return true;
}

} // namespace

bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    return scanWhole(scanDate, s, value, fs);
}

bool TryStrToTime(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    return scanWhole(scanTime, s, value, fs);
}

bool TryStrToDateTime(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime d;
    if (scanDate(sc, d, fs)) {
        sc.blanks();
        if (sc.atEnd()) {
            value = d;
            return true;
        }
        TDateTime t;
        if (!scanTime(sc, t, fs))
            return false;
        sc.blanks();
        if (!sc.atEnd())
            return false;
        value = d >= 0 ? d + t : d - t;
        return true;
    }
    // A time alone is a time on day 0.
    return TryStrToTime(s, value, fs);
}

bool TryStrToDate(const QString &s, TDateTime &value) { return TryStrToDate(s, value, FormatSettings); }
bool TryStrToTime(const QString &s, TDateTime &value) { return TryStrToTime(s, value, FormatSettings); }
bool TryStrToDateTime(const QString &s, TDateTime &value)
{
    return TryStrToDateTime(s, value, FormatSettings);
}

TDateTime StrToDate(const QString &s)
{
    TDateTime v;
    if (!TryStrToDate(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return v;
}

TDateTime StrToTime(const QString &s)
{
    TDateTime v;
    if (!TryStrToTime(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
    return v;
}

TDateTime StrToDateTime(const QString &s)
{
    TDateTime v;
    if (!TryStrToDateTime(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return v;
}

TDateTime StrToDateDef(const QString &s, TDateTime def)
{
    TDateTime v;
    return TryStrToDate(s, v) ? v : def;
}

TDateTime StrToTimeDef(const QString &s, TDateTime def)
{
    TDateTime v;
    return TryStrToTime(s, v) ? v : def;
}

TDateTime StrToDateTimeDef(const QString &s, TDateTime def)
{
    TDateTime v;
    return TryStrToDateTime(s, v) ? v : def;
}
