#include "controls/celltext.h"

#include "platform/rtl/codepage.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <climits>

namespace {

// The locale's separators, read at each call.
QChar thousandSep() { return FormatSettings.ThousandSeparator; }
QChar decimalSep() { return FormatSettings.DecimalSeparator; }

QString CellUpperAZ(const QString &s) { return UpperCase(s); }

int posOf(const QString &sub, const QString &text)
{
    if (sub.isEmpty())
        return 0;
    return int(text.indexOf(sub)) + 1;
}

} // namespace

// ---- Cell text kinds --------------------------------------------------------

int ClassifyCellText(const QString &Text, bool AllowHtml)
{
    // Called for every cell an export writes: no copy, the first character
    // decides most texts, and the tag searches only for a text holding a "<".
    if (Text.isEmpty())
        return ctkPlain;
    const QChar first = Text[0];
    if (first == u'=')
        return ctkFormula;
    // Without markup a text is the text it is, whatever it begins with.
    if (!AllowHtml)
        return ctkPlain;
    const bool escaped = Text.size() >= 2 && Text[1] == u'\\';
    if (first == u'|' && escaped) {
        if (Text.size() >= 5 && Text[3] == u'=' && Text[4].unicode() == 0)
            return ctkFormula;
        return ctkWide;
    }
    if (first == u'{' && escaped)
        return ctkRichText;
    if (!Text.contains(u'<'))
        return ctkPlain;
    if (Text.contains(QLatin1String("</")) || Text.contains(QLatin1String("<B")) ||
        Text.contains(QLatin1String("<I")) || Text.contains(QLatin1String("<C")))
        return ctkHtml;
    return ctkPlain;
}

QString EncodeWideCellText(const QString &Wide)
{
    QString s;
    s.reserve(2 + 2 * Wide.size());
    s += QLatin1String("|\\");
    for (QChar c : Wide) {
        s += QChar(c.unicode() >> 8);
        s += QChar(c.unicode() & 0xFF);
    }
    return s;
}

QString DecodeWideCellText(const QString &Text)
{
    if (!Text.startsWith(QLatin1String("|\\")))
        return Text;
    QString w;
    w.reserve((Text.size() - 2) / 2);
    for (qsizetype i = 2; i + 1 < Text.size(); i += 2)
        w += QChar(char16_t(((Text[i].unicode() & 0xFF) << 8) | (Text[i + 1].unicode() & 0xFF)));
    return w;
}

int PosWide(const QString &SubText, const QString &Text)
{
    return posOf(SubText, Text);
}

// ---- Character classes -------------------------------------------------------

bool IsNumericChar(QChar c) { return c.isNumber(); }
bool IsDigitOrMinus(QChar c) { return IsNumericChar(c) || c == u'-'; }
bool IsNumberStartChar(QChar c)
{
    return IsNumericChar(c) || c == thousandSep() || c == decimalSep() || c == u'e' || c == u'E';
}
bool IsNumberTextChar(QChar c)
{
    return IsNumericChar(c) || c == u'-' || c == u'.' || c == u'e' || c == u'E' || c == u'+';
}
bool IsExponentTextChar(QChar c) { return IsNumberStartChar(c) || c == u'+' || c == u'-'; }
bool IsWordSeparator(QChar c) { return c == u' ' || c == u'\'' || c == u',' || c == u'-' || c == u'.'; }

// ---- Numbers ----------------------------------------------------------------

int NumberTextKind(const QString &Text)
{
    if (Text.isEmpty())
        return ntkNotNumber;
    const QChar ts = thousandSep();
    const QChar ds = decimalSep();
    bool allDigits = true, isDecimal = true, isExp = true, hasE = false;
    int lastThousand = 0; // 1-based position of the previous thousand separator
    int decimals = 0, minuses = 0;
    const int n = int(Text.size());
    for (int i = 1; i <= n; ++i) {
        const QChar c = Text[i - 1];
        const bool isE = c == u'e' || c == u'E';
        if (!IsDigitOrMinus(c))
            allDigits = false;
        if (c == u'-' && i >= 2) {
            allDigits = false;
            isDecimal = false;
        }
        if (isE) {
            if (hasE)
                isExp = false;
            hasE = true;
            if (i == 1)
                isExp = false;
        }
        if (i == n && (isE || c == u'+' || c == u'-'))
            isExp = false;
        if (!(IsNumericChar(c) || c == u'-' || c == ts || c == ds))
            isDecimal = false;
        if (c == ts) {
            if (lastThousand > 0 && i - lastThousand < 4)
                isDecimal = false;
            lastThousand = i;
        }
        if (!IsExponentTextChar(c) || c == ts)
            isExp = false;
        if (c == ds)
            ++decimals;
        if (c == u'-')
            ++minuses;
    }
    int kind;
    if (allDigits)
        kind = ntkInteger;
    else if (isDecimal && !hasE)
        kind = ntkDecimal;
    else if (isExp && hasE) {
        kind = ntkExponent;
        if (minuses == 2) // mantissa and exponent sign
            minuses = 1;
    } else
        kind = ntkNotNumber;
    if (minuses > 1 || decimals > 1)
        return ntkNotNumber;
    return kind;
}

QString ExtractNumericText(const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    QString s = Trim(Text);
    bool negative = s.startsWith(u'(') && s.endsWith(u')');
    // An "e" or "E" starts a number only before a digit, so a currency code
    // or unit in front ("EUR 12.50") is skipped like any other prefix.
    auto starts = [](const QString &t) {
        return IsNumberStartChar(t[0]) && (t[0].toLower() != u'e' || t[1].isDigit());
    };
    while (s.size() >= 2 && !starts(s)) {
        if (s[0] == u'-')
            negative = true;
        s.remove(0, 1);
    }
    const QChar ts = thousandSep();
    const QChar ds = decimalSep();
    QString r;
    for (QChar c : s) {
        if (c == ts)
            continue;
        if (c == ds)
            r += QLatin1Char('.');
        else if (IsNumberTextChar(c))
            r += c;
        else
            break;
    }
    if (r.isEmpty())
        return r;
    return negative ? QLatin1Char('-') + r : r;
}

int ClampToLimits(int Value, int Min, int Max)
{
    if (Min == Max)
        return Value;
    if (Min > 0 && Value < Min)
        Value = Min;
    if (Max > 0 && Value > Max)
        Value = Max;
    return Value;
}

int GreaterOf(int A, int B) { return A > B ? A : B; }
int LesserOf(int A, int B) { return A < B ? A : B; }

// ---- Short dates --------------------------------------------------------------

namespace {

TDateTime parseShortDate(const QString &Text, bool monthFirst)
{
    QChar sep;
    for (QChar c : {QChar(u'/'), QChar(u'.'), QChar(u'-')}) {
        if (Text.contains(c)) {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return 0;
    const qsizetype p1 = Text.indexOf(sep);
    const qsizetype p2 = Text.indexOf(sep, p1 + 1);
    if (p2 < 0)
        return 0;
    int a = 0, b = 0, y = 0;
    if (!TryStrToInt(Text.left(p1), a) || !TryStrToInt(Text.mid(p1 + 1, p2 - p1 - 1), b) ||
        !TryStrToInt(Text.mid(p2 + 1), y))
        return 0;
    const long long year = (y >= 0 && y <= 25) ? y + 2000LL : y + 1900LL;
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return monthFirst ? EncodeDate(int(year), a, b) : EncodeDate(int(year), b, a);
}

} // namespace

TDateTime ParseDateMDY(const QString &Text) { return parseShortDate(Text, true); }
TDateTime ParseDateDMY(const QString &Text) { return parseShortDate(Text, false); }

bool HasTwoSeparators(const QString &Text)
{
    const QChar ds = FormatSettings.DateSeparator;
    const qsizetype p = Text.indexOf(ds);
    if (p < 1)
        return false;
    return Text.indexOf(ds, p + 1) >= p + 2;
}

TDateTime IncrementDate(int16_t YearStep, int16_t MonthStep, int16_t DayStep, TDateTime Date, double Delta)
{
    const bool y = YearStep != 0, m = MonthStep != 0, d = DayStep != 0;
    if (d && !y && !m)
        return Date + DayStep;
    if (!(y != m && !d))
        return Date + Delta;
    int year = 0, month = 0, day = 0;
    DecodeDate(Date, year, month, day);
    const double time = Date >= 0 ? Frac(Date) : 0.0;
    if (y) {
        year += YearStep;
    } else {
        month += MonthStep;
        if (month == 0) {
            month = 12;
            --year;
        } else if (month >= 13 && month <= 24) {
            month -= 12;
            ++year;
        }
        // Anything else outside 1..12 is no month: EncodeDate refuses it.
    }
    return EncodeDate(year, month, day) + time;
}

// ---- Line breaks ---------------------------------------------------------------

// Each CR becomes Mark and every LF is dropped (a CR LF pair gives one mark).
static QString MarkLineBreaks(const QString &Text, QLatin1String Mark)
{
    QString r;
    r.reserve(Text.size());
    for (QChar c : Text) {
        if (c == u'\r')
            r += Mark;
        else if (c != u'\n')
            r += c;
    }
    return r;
}

QString EscapeNewlines(const QString &Text) { return MarkLineBreaks(Text, QLatin1String("\\n")); }

QString UnescapeNewlines(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1String("\\n"), QLatin1String("\r"));
    return r;
}

QString EncodeLineBreakChars(const QString &Text, bool LoneLineFeeds)
{
    if (!Text.contains(u'\r') && !(LoneLineFeeds && Text.contains(u'\n')))
        return Text;
    QString r = Text;
    for (QChar &c : r) {
        if (c == u'\r')
            c = QChar(9);
        else if (c == u'\n')
            c = QChar(8);
        else if (c.unicode() == 0)
            c = QChar(1);
    }
    return r;
}

QString DecodeLineBreakChars(const QString &Text, bool AllLines)
{
    if (!Text.contains(QChar(8)))
        return Text;
    QString r = Text;
    for (QChar &c : r) {
        if (c.unicode() == 9)
            c = QLatin1Char('\r');
        else if (c.unicode() == 8)
            c = QLatin1Char('\n');
        else if (c.unicode() == 1)
            c = QChar(0);
    }
    if (!AllLines)
        return SplitFirstLine(r, false);
    return r;
}

QString QuoteMultilineText(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1String("\r\n"), QString(QChar(11)));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString VerticalTabsToLineBreaks(const QString &Text)
{
    if (!Text.contains(QChar(11)))
        return Text;
    QString r = Text;
    r.replace(QChar(11), QLatin1String("\r\n"));
    return r;
}

QString CrLfToLf(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r;
}

QString LineBreaksToTilde(const QString &Text) { return MarkLineBreaks(Text, QLatin1String("~")); }

QString TildeToLineBreaks(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1Char('~'), QLatin1String("\r\n"));
    if (r == QLatin1String("^"))
        r.clear();
    return r;
}

QString RemoveCarriageReturns(const QString &Text)
{
    QString r = Text;
    r.remove(QLatin1Char('\r'));
    return r;
}

QString CrToLf(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QString LineBreaksToHtml(const QString &Text)
{
    if (!Text.contains(u'\r'))
        return Text;
    QString r = Text;
    r.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return r;
}

QString SplitFirstLine(QString &Text, bool KeepRest)
{
    const qsizetype p = Text.indexOf(u'\r');
    if (p < 0) {
        QString first = Text;
        Text.clear();
        return first;
    }
    QString first = Text.left(p);
    qsizetype rest = p + 1;
    if (rest < Text.size() && Text[rest] == u'\n')
        ++rest;
    if (KeepRest)
        Text = Text.mid(rest);
    else
        Text.clear();
    return first;
}

int CountTextLines(const QString &Text, bool MultiLine)
{
    if (!MultiLine)
        return 1;
    return 1 + int(Text.count(u'\r'));
}

// ---- HTML and links -----------------------------------------------------------

QString ColorToHtmlHex(int Color)
{
    static const char digits[] = "0123456789ABCDEF";
    const unsigned c = unsigned(Color);
    const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    QString s;
    for (unsigned v : {r, g, b}) {
        s += QLatin1Char(digits[v >> 4]);
        s += QLatin1Char(digits[v & 15]);
    }
    return s;
}

void BuildHtmlClipboardText(QString &Html)
{
    const int len = int(Html.size());
    auto num = [](const char *label, int v) {
        return QLatin1String(label) + QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')) + QLatin1String("\r\n");
    };
    QString s;
    s.reserve(Html.size() + 310);
    s += QLatin1String("Version:1.0\r\n");
    s += num("StartHTML:", 97);
    s += num("EndHTML:", len + 306);
    s += num("StartFragment:", 274);
    s += num("EndFragment:", len + 274);
    s += QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    s += QLatin1String("<html><head><META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">"
                       "</head><body><!--StartFragment-->");
    s += Html;
    s += QLatin1String("<!--EndFragment--></body></html>");
    Html = s;
}

namespace {
bool isLinkChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    switch (u) {
    case u'@': case u'%': case u'(': case u')': case u'-': case u'.': case u'/':
    case u':': case u'\\': case u'_': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}
} // namespace

bool LinkifyText(const QString &Text, const QString &Prefix, QString &Dest)
{
    if (Prefix.isEmpty() || !CellUpperAZ(Text).contains(Prefix))
        return false;
    QString d = Text;
    d.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    d.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    const qsizetype p = CellUpperAZ(d).indexOf(Prefix);
    if (p < 0) { // the prefix held "<" or ">" itself
        Dest = d;
        return true;
    }
    qsizetype e = p;
    while (e < d.size() && isLinkChar(d[e]))
        ++e;
    const QString link = d.mid(p, e - p);
    d.insert(e, QLatin1String("</a>"));
    d.insert(p, QLatin1String("<a href=\"") + link + QLatin1String("\">"));
    Dest = d;
    return true;
}

bool IsUrlText(const QString &Text)
{
    return Text.contains(QLatin1String("://")) || Text.contains(QLatin1String("mailto:"));
}

void StripUrlScheme(QString &Text)
{
    qsizetype p = Text.indexOf(QLatin1String("://"));
    if (p >= 0) {
        Text.remove(0, p + 3);
        return;
    }
    p = Text.indexOf(QLatin1String("mailto:"));
    if (p >= 0)
        Text.remove(0, p + 7);
}

// ---- Search, count and edit routines ----------------------------------------------

int PosUpperCase(const QString &SubText, const QString &Text)
{
    return posOf(SubText, CellUpperAZ(Text));
}

int CharPos(QChar Ch, const QString &Text)
{
    return int(Text.indexOf(Ch)) + 1;
}

int CharPosVar(QChar Ch, const QString &Text, int &Pos)
{
    Pos = CharPos(Ch, Text);
    return Pos;
}

int PosStore(const QString &SubText, const QString &Text, int &Pos)
{
    Pos = posOf(SubText, Text);
    return Pos;
}

void CutBeforeDelimiter(QString &Text, const QString &Delim, QString &Part)
{
    const int p = posOf(Delim, Text);
    if (p == 0) {
        Part.clear();
        return;
    }
    Part = Text.left(p - 1);
    Text.remove(0, p);
}

QString EscapeDoubleQuotes(const QString &Text)
{
    QString r = Text;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return r;
}

QString UndoubleChar(QChar Ch, const QString &Text)
{
    // One pass: replacing the pairs in place moves the rest of the text
    // again for every batch of them, which long runs make quadratic.
    const qsizetype n = Text.size();
    const QChar *p = Text.constData();
    qsizetype i = 0;
    while (i + 1 < n && !(p[i] == Ch && p[i + 1] == Ch))
        ++i;
    if (i + 1 >= n)
        return Text;
    QString r(n, Qt::Uninitialized);
    QChar *o = r.data();
    std::copy(p, p + i, o);
    qsizetype w = i;
    while (i < n) {
        o[w++] = p[i];
        i += (p[i] == Ch && i + 1 < n && p[i + 1] == Ch) ? 2 : 1;
    }
    r.truncate(w);
    return r;
}

namespace {

// The 1-based position of the next Ch from From (0-based) on that is not part
// of a doubled pair: the last of a run of odd length, or the last character
// of the text; 0 when there is none.
int NextUndoubled(QChar Ch, const QString &Text, int From)
{
    const int n = int(Text.size());
    int run = 0;
    for (int i = From; i < n; ++i) {
        if (Text[i] != Ch) {
            run = 0;
            continue;
        }
        ++run;
        if ((i == n - 1 || Text[i + 1] != Ch) && (run % 2 == 1 || i == n - 1))
            return i + 1;
    }
    return 0;
}

} // namespace

int FindUndoubledChar(QChar Ch, const QString &Text, int &Pos)
{
    Pos = NextUndoubled(Ch, Text, 0);
    return Pos;
}

int CountUndoubledChars(QChar Ch, const QString &Text)
{
    // Found one after the other, each search going on behind the last.
    int count = 0;
    for (int p = NextUndoubled(Ch, Text, 0); p > 0; p = NextUndoubled(Ch, Text, p))
        ++count;
    return count;
}

int CountCharOccurrences(QChar Ch, const QString &Text)
{
    return int(Text.count(Ch));
}

void FillWithChar(QString &Text, QChar Ch)
{
    Text.fill(Ch);
}

void StringToOem(QString &Text)
{
    const QByteArray oem = ::StringToOem(std::as_const(Text));
    QString r(oem.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < oem.size(); ++i)
        r[i] = QChar(char16_t(static_cast<unsigned char>(oem[i])));
    Text = r;
}

void OemToString(QString &Text)
{
    QByteArray oem(Text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i)
        oem[i] = char(Text[i].unicode() & 0xFF);
    Text = ::OemToString(oem);
}

QString ConcatListStrings(const TStrings *List)
{
    QString r;
    if (!List)
        return r;
    for (int i = 0; i < List->Count(); ++i)
        r += List->Get(i);
    return r;
}

QString ToProperCase(const QString &Text)
{
    const int n = int(Text.size());
    QString r;
    r.reserve(n);
    bool capNext = true;
    for (int i = 1; i <= n; ++i) {
        const QChar c = Text[i - 1];
        if (IsWordSeparator(c)) {
            capNext = true;
            r += c;
        } else if (capNext) {
            r += c.toUpper();
            capNext = false;
        } else {
            r += c.toLower();
        }
        if (r == QLatin1String("Mc"))
            capNext = true;
        const qsizetype mc = r.indexOf(QLatin1String(" Mc"));
        if (mc >= 0 && mc + 3 == i && i > 2)
            capNext = true;
        if (i > n - 3 && (r.endsWith(QLatin1String(" I")) || r.endsWith(QLatin1String(" II"))))
            capNext = true;
    }
    return r;
}

bool ParseR1C1Reference(const QString &Text, int &Col, int &Row)
{
    const QString s = CellUpperAZ(Text);
    if (s.size() <= 3 || s[0] != u'R')
        return false;
    const qsizetype c = s.indexOf(u'C');
    if (c < 0)
        return false;
    int row = 0, col = 0;
    if (!TryStrToInt(s.mid(1, c - 1), row) || !TryStrToInt(s.mid(c + 1), col))
        return false;
    Col = col;
    Row = row;
    return true;
}
