// fuzz-lib: lw_controls
// Feeds arbitrary conditions and values to the filter condition language:
// every input must end (unbalanced parentheses, many "*", deep nesting) and
// the helpers must keep their stated bounds. Input: the bytes as UTF-8; a NUL
// byte splits the condition from the value; the first byte picks the case
// flag and the locale's separators.
#include "controls/filter_match.h"

#include "platform/rtl/sysutils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

static void check(bool ok)
{
    if (!ok)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 512)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray raw(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype nul = raw.indexOf('\0');
    const QString condition = QString::fromUtf8(nul < 0 ? raw : raw.left(nul));
    const QString value = nul < 0 ? QString() : QString::fromUtf8(raw.mid(nul + 1));

    SetUSFormatSettings();
    FormatSettings.ShortDateFormat = (flags & 2) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("m/d/yyyy");
    if (flags & 4) {
        FormatSettings.DecimalSeparator = u',';
        FormatSettings.ThousandSeparator = u'.';
        FormatSettings.DateSeparator = u'.';
    }

    MatchFilterExpression(condition, value, flags & 1);
    MatchFilterCondition(condition, value);

    // A condition always matches the same value the same way.
    check(MatchFilterExpression(condition, value, true) == MatchFilterExpression(condition, value, true));
    // A quoted literal without quotes, operators or wildcards inside matches itself.
    if (!value.contains(u'"') && !value.contains(u'*') && !value.contains(u'?') && !value.contains(u'!') &&
        !value.contains(u'>') && !value.contains(u'<') && !value.contains(u'(') && Trim(value) == value &&
        !value.startsWith(u'='))
        check(MatchFilterExpression(u'"' + value + u'"', value, true));

    int p = 0;
    const QChar op = FindFilterOperator({u'(', u';', u'^', u'&', u'|'}, condition, p);
    check(op.isNull() ? p == -1 : (p >= 1 && p <= condition.size() && condition[p - 1] == op));
    const int e = FindClosingParen(condition);
    check(e == 0 || (e <= condition.size() && condition[e - 1] == u')'));
    check(RemoveBlanksOutsideQuotes(condition).size() <= condition.size());
    TDateTime d;
    ParseLocaleDateTime(value, d);
    return 0;
}
