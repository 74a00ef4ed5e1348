#include "controls/filter_match.h"

#include "platform/rtl/sysutils.h"

#include <QStringView>
#include <algorithm>
#include <unordered_map>

namespace {

// Texts are compared over at most this many characters, and an operand
// longer than it is cut there.
constexpr qsizetype MaxOperand = 255;
// Parentheses nested deeper than this make the condition unreadable (no
// match) rather than exhausting the stack.
constexpr int MaxNesting = 200;

// What a "*" needs of one top-level match: for the condition suffix after a
// run of "*" (known by its start in the condition), whether it matches some
// tail of the value from a given start on. Each answer is worked out once,
// from the end of the value downwards, so a pattern with several "*" stays
// polynomial in the lengths. A pattern nested deeper than MaxStars runs of
// "*" is unreadable (no match) rather than exhausting the stack.
constexpr int MaxStars = 1000;

class TMatchMemo
{
public:
    TMatchMemo(qsizetype CLen, qsizetype VLen) : FCLen(CLen), FVLen(VLen) {}
    qsizetype CLen() const { return FCLen; }
    qsizetype VLen() const { return FVLen; }
    struct Tails
    {
        qsizetype Low; // answers are known for starts Low .. VLen
        std::vector<signed char> Any;
    };
    Tails &TailsAt(qsizetype ci)
    {
        auto it = FTails.find(ci);
        if (it == FTails.end())
            it = FTails.emplace(ci, Tails{FVLen + 1, std::vector<signed char>(size_t(FVLen + 1), 0)}).first;
        return it->second;
    }
    int Depth = 0;

private:
    qsizetype FCLen, FVLen;
    std::unordered_map<qsizetype, Tails> FTails;
};

// A plain decimal number: optional leading blanks, sign, digits, ".",
// exponent; nothing else, and not empty.
bool PlainNumber(const QString &Text, double &Value)
{
    if (Text.trimmed().isEmpty())
        return false;
    int code = 0;
    Val(Text, Value, code);
    return code == 0;
}

bool AsNumber(const QString &Text, double &Value)
{
    TDateTime d;
    if (ParseLocaleDateTime(Text, d))
        return false;
    return PlainNumber(NormalizeNumberText(Text), Value);
}

// Compares the value with an operand in the sense asked (greater or less,
// with or without equality): as numbers, else as dates, else as texts.
bool Compare(const QString &Value, const QString &Operand, bool Greater, bool OrEqual)
{
    auto sense = [&](int c) { return Greater ? (OrEqual ? c >= 0 : c > 0) : (OrEqual ? c <= 0 : c < 0); };
    auto order = [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); };
    double a = 0, b = 0;
    if (AsNumber(Value, a) && AsNumber(Operand, b))
        return sense(order(a, b));
    TDateTime da = 0, db = 0;
    if (ParseLocaleDateTime(Value, da) && ParseLocaleDateTime(Operand, db))
        return sense(order(da, db));
    const QStringView va = QStringView(Value).left(MaxOperand);
    const QStringView vb = QStringView(Operand).left(MaxOperand);
    return sense(va.compare(vb, Qt::CaseSensitive));
}

// The operand after a comparison sign at From: blanks skipped, then up to a
// blank outside quotes, the end, or "&" / "|" outside quotes; a double quote
// at its start or end is not part of it.
QString ReadOperand(QStringView C, qsizetype From)
{
    qsizetype i = From;
    while (i < C.size() && C[i] == u' ')
        ++i;
    const qsizetype start = i;
    bool quoted = false;
    for (; i < C.size(); ++i) {
        const QChar c = C[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u' ' || c == u'&' || c == u'|'))
            break;
    }
    QStringView op = C.mid(start, i - start);
    if (!op.isEmpty() && op.front() == u'"')
        op = op.mid(1);
    if (!op.isEmpty() && op.back() == u'"')
        op.chop(1);
    return op.left(MaxOperand).toString();
}

bool MatchCondition(QStringView C, QStringView V, TMatchMemo &Memo);

// Whether Rest (a suffix of the condition) matches a tail of V (a suffix of
// the value) that starts at From or later: the shortest tail first.
bool AnyTail(QStringView Rest, QStringView V, qsizetype From, TMatchMemo &Memo)
{
    if (Memo.Depth >= MaxStars)
        return false;
    const qsizetype ci = Memo.CLen() - Rest.size();
    const qsizetype off = Memo.VLen() - V.size(); // V's start in the value
    // Later stars start further right, so the walk below never reaches this
    // table again (and the map keeps its entries in place).
    TMatchMemo::Tails &t = Memo.TailsAt(ci);
    const qsizetype from = off + From;
    if (from >= t.Low)
        return t.Any[size_t(from)] == 1;
    bool any = t.Low <= Memo.VLen() && t.Any[size_t(t.Low)] == 1;
    ++Memo.Depth;
    for (qsizetype k = t.Low - 1; k >= from; --k) {
        if (!any)
            any = MatchCondition(Rest, V.mid(k - off), Memo);
        t.Any[size_t(k)] = any ? 1 : 0;
        t.Low = k;
    }
    --Memo.Depth;
    return any;
}

// The wildcard match of C against V.
bool MatchWildcard(QStringView C, QStringView V, TMatchMemo &Memo)
{
    bool negate = false;
    bool match = true;
    qsizetype ci = 0, vi = 0;
    while (match && !(ci == C.size() && vi == V.size())) {
        if (ci == C.size()) {
            match = false; // the value goes on past the pattern
            break;
        }
        const QChar c = C[ci];
        if (c == u'!') {
            negate = true;
            ++ci;
        } else if (c == u'"') {
            ++ci;
        } else if (c == u'*') {
            while (ci < C.size() && C[ci] == u'*')
                ++ci;
            match = AnyTail(C.mid(ci), V, vi, Memo);
            break;
        } else if (c == u'?') {
            if (vi >= V.size()) {
                match = false;
            } else {
                ++ci;
                ++vi;
            }
        } else if (vi < V.size() && V[vi] == c) {
            ++ci;
            ++vi;
        } else {
            match = false;
        }
    }
    return negate ? !match : match;
}

bool EvaluateCondition(QStringView C, QStringView V, TMatchMemo &Memo)
{
    const qsizetype gt = C.indexOf(u'>');
    const qsizetype lt = C.indexOf(u'<');
    bool hasGreater = false, hasLess = false;
    bool greaterResult = true, lessResult = true;
    auto comparison = [&](qsizetype At, bool Greater) {
        qsizetype i = At + 1;
        const bool orEqual = i < C.size() && C[i] == u'=';
        if (orEqual)
            ++i;
        return Compare(V.toString(), ReadOperand(C, i), Greater, orEqual);
    };
    if (gt >= 0) {
        greaterResult = comparison(gt, true);
        hasGreater = true;
    }
    if (lt >= 0) {
        lessResult = comparison(lt, false);
        hasLess = true;
    }
    if (C.contains(u'!')) {
        if (gt < 0)
            hasGreater = true;
        if (lt < 0)
            hasLess = true;
    }
    if (C.contains(u'^') && (hasGreater || hasLess))
        return greaterResult || lessResult;
    if (C.contains(u'&') && hasGreater && hasLess)
        return greaterResult && lessResult;
    if (gt >= 0 && greaterResult)
        return true;
    if (lt >= 0 && lessResult)
        return true;
    return MatchWildcard(C, V, Memo);
}

// C and V are suffixes of the texts the memo was made for.
bool MatchCondition(QStringView C, QStringView V, TMatchMemo &Memo) { return EvaluateCondition(C, V, Memo); }

const TCharSet &ExpressionOperators()
{
    static const TCharSet set{u'(', u';', u'^', u'&', u'|'};
    return set;
}

bool Combine(QChar Pending, bool Result, bool Item)
{
    switch (Pending.unicode()) {
    case 0:
        return Item;
    case u'&':
        return Result && Item;
    case u';':
    case u'^':
    case u'|':
        return Result || Item;
    default: // "(": the item after a parenthesised group is dropped
        return Result;
    }
}

bool MatchExpression(const QString &Condition, const QString &Value, bool CaseSensitive, int Depth)
{
    if (Depth > MaxNesting)
        return false;
    QString rest = RemoveBlanksOutsideQuotes(Trim(Condition));
    if (rest.startsWith(u'='))
        rest.remove(0, 1);
    bool result = true;
    QChar pending;
    int p = -1;
    for (QChar op = FindFilterOperator(ExpressionOperators(), rest, p); p != -1;
         op = FindFilterOperator(ExpressionOperators(), rest, p)) {
        bool item;
        if (rest.startsWith(u'(')) {
            int e = FindClosingParen(rest);
            if (e == 0)
                e = int(rest.size()) + 1; // an unclosed group reaches to the end
            item = MatchExpression(rest.mid(1, e - 2), Value, CaseSensitive, Depth + 1);
            rest.remove(0, e);
            op = u'(';
        } else {
            item = MatchFilterTerm(rest.left(p - 1), Value, CaseSensitive);
            rest.remove(0, p);
        }
        result = Combine(pending, result, item);
        pending = op;
    }
    if (pending == u'(')
        return result;
    return Combine(pending, result, MatchFilterTerm(rest, Value, CaseSensitive));
}

int ComponentPart(QStringView Text, bool &Ok)
{
    int v = 0;
    Ok = TryStrToInt(Text.toString(), v);
    return v;
}

} // namespace

bool MatchFilterExpression(const QString &Condition, const QString &Value, bool CaseSensitive)
{
    return MatchExpression(Condition, Value, CaseSensitive, 0);
}

bool MatchFilterTerm(const QString &Term, const QString &Value, bool CaseSensitive)
{
    if (CaseSensitive)
        return MatchFilterCondition(Term, Value);
    return MatchFilterCondition(AnsiUpperCase(Term), AnsiUpperCase(Value));
}

// The wildcard match of a condition without comparisons or negation: "*"
// and "?" with the last "*" as the only point to back up to, double quotes
// dropped. It answers as the general matcher does, without its tables.
static bool MatchPlainWildcard(QStringView C, QStringView V)
{
    qsizetype ci = 0, vi = 0, starC = -1, starV = 0;
    while (vi < V.size()) {
        while (ci < C.size() && C[ci] == u'"')
            ++ci;
        if (ci < C.size() && C[ci] == u'*') {
            while (ci < C.size() && (C[ci] == u'*' || C[ci] == u'"'))
                ++ci;
            starC = ci;
            starV = vi;
            continue;
        }
        if (ci < C.size() && (C[ci] == u'?' || C[ci] == V[vi])) {
            ++ci;
            ++vi;
            continue;
        }
        if (starC < 0)
            return false;
        ci = starC;
        vi = ++starV;
    }
    while (ci < C.size() && (C[ci] == u'*' || C[ci] == u'"'))
        ++ci;
    return ci == C.size();
}

bool MatchFilterCondition(const QString &Condition, const QString &Value)
{
    const QStringView c(Condition);
    if (!c.contains(u'>') && !c.contains(u'<') && !c.contains(u'!'))
        return MatchPlainWildcard(c, Value);
    TMatchMemo memo(Condition.size(), Value.size());
    return MatchCondition(Condition, Value, memo);
}

QChar FindFilterOperator(const TCharSet &Set, const QString &Text, int &Position)
{
    bool quoted = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        for (QChar s : Set)
            if (s == c) {
                Position = int(i) + 1;
                return c;
            }
    }
    Position = -1;
    return QChar();
}

int FindClosingParen(const QString &Text)
{
    int open = 0, close = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'(')
            ++open;
        else if (Text[i] == u')' && ++close == open)
            return int(i) + 1;
    }
    return 0;
}

QString RemoveBlanksOutsideQuotes(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    bool quoted = false;
    for (QChar c : Text) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u' ' && !quoted)
            continue;
        out += c;
    }
    return out;
}

QString NormalizeNumberText(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    const QChar thousand = FormatSettings.ThousandSeparator;
    const QChar decimal = FormatSettings.DecimalSeparator;
    for (QChar c : Text) {
        if (c == thousand)
            continue;
        out += c == decimal ? QChar(u'.') : c;
    }
    return out;
}

bool ParseLocaleDateTime(const QString &Text, TDateTime &Value)
{
    // The order of day, month and year in the short date format.
    const QString fmt = FormatSettings.ShortDateFormat.toUpper();
    struct Slot
    {
        qsizetype at;
        int which; // 0 day, 1 month, 2 year
    } order[3] = {{fmt.indexOf(u'D'), 0}, {fmt.indexOf(u'M'), 1}, {fmt.indexOf(u'Y'), 2}};
    for (Slot &s : order)
        if (s.at < 0)
            s.at = fmt.size() + s.which; // a missing letter comes last
    std::sort(std::begin(order), std::end(order), [](const Slot &a, const Slot &b) { return a.at < b.at; });

    const QChar sep = FormatSettings.DateSeparator;
    const QStringView text(Text);
    const qsizetype s1 = text.indexOf(sep);
    if (s1 < 0)
        return false;
    const qsizetype s2 = text.indexOf(sep, s1 + 1);
    if (s2 < 0)
        return false;
    int parts[3] = {0, 0, 0};
    bool ok = false;
    parts[order[0].which] = ComponentPart(text.left(s1), ok);
    if (!ok)
        return false;
    parts[order[1].which] = ComponentPart(text.mid(s1 + 1, s2 - s1 - 1), ok);
    if (!ok)
        return false;
    const QString remainder = Trim(text.mid(s2 + 1).toString());
    const qsizetype blank = remainder.indexOf(u' ');
    const QString third = blank < 0 ? remainder : remainder.left(blank);
    const QString timePart = blank < 0 ? QString() : Trim(remainder.mid(blank));
    parts[order[2].which] = ComponentPart(third, ok);
    if (!ok)
        return false;
    const int day = parts[0], month = parts[1], year = parts[2];
    if (day > 31 || month > 12)
        return false;
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        return false;
    if (blank < 0) {
        Value = date;
        return true;
    }
    const QChar tsep = FormatSettings.TimeSeparator;
    const qsizetype t1 = timePart.indexOf(tsep);
    if (t1 < 0)
        return false;
    const int hour = ComponentPart(QStringView(timePart).left(t1), ok);
    if (!ok || hour < 0 || hour > 23)
        return false;
    const QStringView after = QStringView(timePart).mid(t1 + 1);
    const qsizetype t2 = after.indexOf(tsep);
    int minute = 0, second = 0;
    if (t2 >= 0) {
        minute = ComponentPart(after.left(t2), ok);
        if (!ok)
            return false;
        second = ComponentPart(after.mid(t2 + 1), ok);
        if (!ok)
            return false;
    } else {
        minute = ComponentPart(after, ok);
        if (!ok)
            return false;
    }
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, 0, time))
        return false;
    Value = date + time;
    return true;
}
