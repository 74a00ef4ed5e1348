#pragma once

// The filter condition language of the grids: whether a cell text satisfies
// a condition such as ">5", "A*|B*", "(A*|B*)&*Z", "!*x*" or "<31/12/2024".
// Pure routines of their arguments and the locale's format settings (read at
// each call); they keep no state and raise nothing: a condition that cannot
// be read simply does not match.
//
// Expression level: "&", "|", ";" and "^" join terms with one precedence,
// strictly from left to right (";" and "^" mean or); parentheses group; an
// operator inside double quotes is literal; blanks outside quotes are
// ignored and a leading "=" is dropped. A "(" without its ")" reaches to the
// end of the text.
//
// Condition level: ">x", ">=x", "<x", "<=x" compare as numbers when both
// sides are numbers, else as dates when both are dates, else as texts (by
// character code, at most 255 characters); otherwise the condition is a
// wildcard pattern ("*", "?", "!" negates, double quotes are dropped).

#include "platform/rtl/dateutils.h"

#include <QString>
#include <vector>

using TCharSet = std::vector<QChar>;

bool MatchFilterExpression(const QString &Condition, const QString &Value, bool CaseSensitive);
// One term without operators; without CaseSensitive both sides are
// upper-cased by the locale's rules first.
bool MatchFilterTerm(const QString &Term, const QString &Value, bool CaseSensitive);
// One condition, already in the case wanted.
bool MatchFilterCondition(const QString &Condition, const QString &Value);

// The first character of Text in Set that stands outside double quotes, with
// its 1-based position; QChar() and -1 when none.
QChar FindFilterOperator(const TCharSet &Set, const QString &Text, int &Position);
// The 1-based position of the ")" that closes the first "(" (quotes are not
// considered); 0 when none.
int FindClosingParen(const QString &Text);
QString RemoveBlanksOutsideQuotes(const QString &Text);
// Thousand separators dropped, the decimal separator made ".".
QString NormalizeNumberText(const QString &Text);
// A date (with an optional time "h:n" or "h:n:s") in the order and with the
// separator of the locale's short date format; the year as written.
bool ParseLocaleDateTime(const QString &Text, TDateTime &Value);
