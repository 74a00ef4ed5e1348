#pragma once

#include "platform/rtl/dateutils.h"

#include <QString>
#include <cstdint>

// Text and number routines shared by the grids, their in-cell editors and the
// grid import and export code. Pure functions of their arguments and of the
// locale's format settings (read at each call); none keeps state. Only the
// date composers let the platform's conversion error through.
//
// Positions are 1-based, 0 meaning "not found".

class TStrings;

// ---- Cell text kinds --------------------------------------------------------

enum : int {
    ctkPlain = 0,
    ctkHtml = 1,
    ctkRichText = 2,
    ctkFormula = 3,
    ctkWide = 5,
};

// 0 plain, 1 HTML subset (holds "</", "<B", "<I" or "<C"), 2 rich text
// ("{\"), 3 formula ("=", or a wide-encoded formula), 5 wide text ("|\").
// Without AllowHtml (grids whose texts are user data) only "=" makes a
// formula, and every other text is plain.
int ClassifyCellText(const QString &Text, bool AllowHtml);

// Wide text in a narrow cell: "|\" and, per UTF-16 code unit, the character of
// its high byte followed by the character of its low byte.
QString EncodeWideCellText(const QString &Wide);
// A text without the "|\" marker comes back unchanged; an odd last character
// is ignored.
QString DecodeWideCellText(const QString &Text);
int PosWide(const QString &SubText, const QString &Text);

// ---- Character classes -------------------------------------------------------

bool IsNumericChar(QChar c);
bool IsDigitOrMinus(QChar c);
bool IsNumberStartChar(QChar c);  // digit, thousand or decimal separator, e, E
bool IsNumberTextChar(QChar c);   // digit, "-", ".", "e", "E", "+"
bool IsExponentTextChar(QChar c); // number start, "+", "-"
bool IsWordSeparator(QChar c);    // blank, apostrophe, comma, "-", "."

// ---- Numbers ----------------------------------------------------------------

enum : int {
    ntkInteger = 0,
    ntkDecimal = 1,
    ntkNotNumber = 2,
    ntkExponent = 5,
};

// 0 integer, 1 decimal number, 5 exponent form, 2 not a number (also "").
int NumberTextKind(const QString &Text);
// The number in a decorated text ("(1,234.50)" -> "-1234.50", "EUR 12.50" ->
// "12.50"), with "." as decimal point; "" when the text holds no number.
QString ExtractNumericText(const QString &Text);
// Min = Max returns Value; otherwise a positive Min raises a smaller value and
// a positive Max lowers a larger one (bounds of 0 or below do not apply).
int ClampToLimits(int Value, int Min, int Max);
int GreaterOf(int A, int B);
int LesserOf(int A, int B);

// ---- Short dates --------------------------------------------------------------

// Reads month/day/year (MDY) or day/month/year (DMY); the separator is the
// first of "/", "." and "-" found. 0 when a field is not an integer or the
// second separator is missing. The year is always a short year: 0-25 get 2000
// added, all others 1900 (so four-digit years keep their order; meant for
// sorting, not validation). A date that does not exist raises EConvertError.
TDateTime ParseDateMDY(const QString &Text);
TDateTime ParseDateDMY(const QString &Text);
// The date separator occurs at position 2 or later, and again at position 2 or
// later of the rest.
bool HasTwoSeparators(const QString &Text);
// Steps a date as the grid's series fill does: only a day step adds days, only
// a year step moves the year, only a month step moves the month by at most 12
// either way (keeping the day); any other combination adds Delta. A day that
// the target month lacks, or a month step beyond the wrap, raises EConvertError.
// The time of day is kept.
TDateTime IncrementDate(int16_t YearStep, int16_t MonthStep, int16_t DayStep, TDateTime Date, double Delta);

// ---- Line breaks and single-line encodings -----------------------------------

QString EscapeNewlines(const QString &Text);          // CR -> "\n" (two characters), LF dropped
QString UnescapeNewlines(const QString &Text);        // "\n" -> CR
// With a CR (or, LoneLineFeeds, a LF: for lines that a LF alone ends too):
// CR -> #9, LF -> #8, #0 -> #1.
QString EncodeLineBreakChars(const QString &Text, bool LoneLineFeeds = false);
QString DecodeLineBreakChars(const QString &Text, bool AllLines); // with a #8: the reverse
QString QuoteMultilineText(const QString &Text);      // CR LF -> #11, then in double quotes
QString VerticalTabsToLineBreaks(const QString &Text); // #11 -> CR LF
QString CrLfToLf(const QString &Text);
QString LineBreaksToTilde(const QString &Text);       // CR -> "~", LF dropped
QString TildeToLineBreaks(const QString &Text);       // "~" -> CR LF; "^" alone -> ""
QString RemoveCarriageReturns(const QString &Text);
QString CrToLf(const QString &Text);
QString LineBreaksToHtml(const QString &Text);        // CR -> "<br>"

// The text before the first CR (all of it when there is none); a LF right after
// that CR is skipped. Text becomes the rest when KeepRest and a CR was found,
// else empty.
QString SplitFirstLine(QString &Text, bool KeepRest);
int CountTextLines(const QString &Text, bool MultiLine);

// ---- HTML and links -----------------------------------------------------------

// Six upper-case hex digits, red green blue, of a 0x00BBGGRR colour.
QString ColorToHtmlHex(int Color);
// Wraps an HTML fragment in the clipboard's "HTML Format" envelope. Offsets
// count characters of the result.
void BuildHtmlClipboardText(QString &Html);
// Wraps the first link starting with Prefix (given in upper case) in an anchor,
// after escaping "<" and ">"; false, Dest untouched, when Prefix is absent.
bool LinkifyText(const QString &Text, const QString &Prefix, QString &Dest);
bool IsUrlText(const QString &Text);
void StripUrlScheme(QString &Text);

// ---- Search, count and edit routines ----------------------------------------------

int PosUpperCase(const QString &SubText, const QString &Text);
int CharPos(QChar Ch, const QString &Text);
int CharPosVar(QChar Ch, const QString &Text, int &Pos);
int PosStore(const QString &SubText, const QString &Text, int &Pos);
void CutBeforeDelimiter(QString &Text, const QString &Delim, QString &Part);
QString EscapeDoubleQuotes(const QString &Text);
QString UndoubleChar(QChar Ch, const QString &Text);
// Position of the first Ch that is not part of a doubled pair (the closing
// quote of a quoted field); a Ch in the last position always counts.
int FindUndoubledChar(QChar Ch, const QString &Text, int &Pos);
int CountUndoubledChars(QChar Ch, const QString &Text);
int CountCharOccurrences(QChar Ch, const QString &Text);
void FillWithChar(QString &Text, QChar Ch);
// The text in the OEM code page (850), in place: each character becomes the
// character whose code is its OEM byte (0..255; '?' where the page has none).
// OemToString reads such a text back (the low byte of each character).
void StringToOem(QString &Text);
void OemToString(QString &Text);
// All strings of the list joined without separators.
QString ConcatListStrings(const TStrings *List);
QString ToProperCase(const QString &Text);

// Left <= Col <= Right and Top <= Row <= Bottom, for any rectangle type with
// those members (grid rectangles of cells).
template <class R> bool CellInGridRect(const R &Rect, int Col, int Row)
{
    return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

// "R<row>C<col>" (any case, longer than 3 characters); Col and Row set on
// success only.
bool ParseR1C1Reference(const QString &Text, int &Col, int &Row);
