#pragma once

#include "platform/ui/colors.h"

#include <QString>

// Text routines over the HTML subset of grid cells, hints and balloons:
// character references, colour names, conversion to plain text, highlight
// tags and the embedded form controls (<CONTROL ...>) whose values the grid
// edits in place. All are plain functions of their arguments; none raises.
//
// Positions are 1-based, 0 meaning "not found", as in the rest of the grid code.

// ---- Character references ------------------------------------------------

// Decodes "&lt;", "&gt;", "&amp;", "&quot;" (any letter case) and, with Full,
// the named references of the accented-letter table (exact case, so "&Eacute;"
// and "&eacute;" stay apart). One left-to-right pass: the text a reference
// produces is never decoded again, so decoding undoes EncodeHtmlEntities.
QString DecodeHtmlEntities(const QString &Text, bool Full);
// "&" -> "&amp;", '"' -> "&quot;", "<" -> "&lt;", ">" -> "&gt;"; with Full the
// table's characters become their references.
QString EncodeHtmlEntities(const QString &Text, bool Full);
// Every blank becomes "&nbsp;".
QString SpacesToNbsp(const QString &Text);

// The 51 (character, reference) pairs of the table, in table order.
struct THtmlEntity {
    char16_t Ch;
    const char *Ref;
};
extern const THtmlEntity HtmlEntityTable[51];

// ---- Colours ------------------------------------------------------------------

// The colour of an exact lower-case name ("clred", "clbtnface" ...); system
// colours come back as system-colour values. Any other name gives black.
TColor HtmlColorByName(const QString &Name);
// "#RRGGBB" (upper-case hexadecimal digits) to a 0x00BBGGRR colour.
TColor HtmlHexToColor(const QString &Text);
// Two upper-case hexadecimal digits (0-9, A-F); any other character counts 0.
int HexPairValue(QChar High, QChar Low);

// ---- Plain text and highlighting -----------------------------------------

// "<BR>" and "<HR>" (any case) become CR LF, every other tag is removed; a "<"
// without a ">" after it is kept with the rest of the text.
QString HtmlToPlainText(const QString &Text);
// Drops tags from the front while the next "<" comes before the next ">"; the
// rest (after a stray ">" or an unclosed "<") is kept as it stands.
QString VisibleHtmlText(const QString &Text);
// 1-based position in Text where the N-th visible character (or a tag in front
// of it) begins; visible length + 1 gives Text.length() + 1; anything beyond,
// or N < 1, gives 0. Counts visible characters exactly as VisibleHtmlText does.
int RawIndexOfVisible(const QString &Text, int N);
// Position of SubText in Text after its first Offset characters (Offset + the
// position found), 0 when absent; also stored in Pos.
int FindTextFrom(const QString &SubText, const QString &Text, int Offset, bool CaseSensitive, int &Pos);
// Wraps every visible occurrence of SubText in <TagName> ... </TagName>.
void HighlightHtmlMatches(const QString &Text, const QString &SubText, const QString &TagName,
                          bool CaseSensitive, QString &Result);
// Removes the highlight tags again and turns "&lt;"/"&gt;" back into "<"/">".
QString RemoveHtmlHighlights(const QString &Text, const QString &TagName);

// ---- Embedded controls -----------------------------------------------------

// Reads the attributes of one CONTROL tag; every output is cleared first.
// TYPE comes back upper-cased, VALUE and PROP decoded (full table).
void ParseControlTag(const QString &TagText, QString &Type, QString &ID, QString &Value, QString &Width,
                     QString &Height, QString &Prop, QString &MaxLen);
bool HasHtmlControlTag(const QString &Text);
bool GetHtmlControlValue(const QString &Text, const QString &ID, QString &Value);
QString GetHtmlControlProp(const QString &Text, const QString &ID);
int GetHtmlControlMaxLen(const QString &Text, const QString &ID);
// Sets the VALUE of the first control with that ID (encoded, full table). Every
// other attribute of the tag is kept as it was. False, Text untouched, when
// there is no such control.
bool SetHtmlControlValue(QString &Text, const QString &ID, const QString &NewValue);
// ID of the first editable control (not BUTTON, CHECK or RADIO) after the
// control AfterID (from the start when AfterID is empty); empty when none.
QString NextHtmlEditControlID(const QString &Text, const QString &AfterID);
// Sets the VALUE of every RADIO control to "FALSE".
QString ClearHtmlRadioControls(const QString &Text);
// One "*" per character.
QString MaskText(const QString &Text);

// ---- Small routines ---------------------------------------------------------

// Position of SubText in Text, both upper-cased A-Z.
int PosIgnoreCase(const QString &SubText, const QString &Text);
// Position of SubText (as given) in Text upper-cased A-Z; also stored in Pos.
int PosUpperStore(const QString &SubText, const QString &Text, int &Pos);
// Replaces the first occurrence of Find (A-Z case ignored); false when none.
bool ReplaceFirstIgnoreCase(const QString &Find, const QString &Replacement, QString &Text);
// Integer of the leading digits after optional blanks and a sign; 0 when none.
// Saturates at the 32-bit limits.
int LeadingInt(const QString &Text);
// Each "<#name>" becomes "#name".
QString UnwrapHashTags(const QString &Text);
// Line feeds are dropped; carriage returns become "<BR>" when Convert, else
// are dropped.
QString LineBreaksToBrTags(const QString &Text, bool Convert);
// The path exists and is a folder.
bool IsFolderPath(const QString &Path);
