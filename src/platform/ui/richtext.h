#pragma once

#include "platform/ui/colors.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Formatted text as the rich edit holds it, and its exchange as RTF.
//
// The text keeps paragraphs apart with CR LF; every character has its own
// format. RTF is read and written as a byte stream of 7-bit text: characters
// outside ASCII are written as \'hh (Windows-1252) or \uN. The reader takes a
// practical subset (see RtfToRich) and skips every destination it does not
// know; it never fails: broken input gives what could be read.

// Vertical position by script (\super, \sub), apart from a raised or lowered
// baseline (\up, \dn).
enum TRichScript { rsNone, rsSuperscript, rsSubscript };

struct TRichCharFormat
{
    QString FontName;    // empty: the control's font
    int Size = 0;        // half-points; 0: the control's size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clNone;     // clNone: the control's text colour
    TColor BackColor = clNone; // clNone: no highlight
    int Offset = 0;            // baseline offset in twips, raised when above 0
    TRichScript Script = rsNone;

    bool operator==(const TRichCharFormat &o) const = default;
};

struct TRichDocument
{
    QString Text;                         // paragraphs end in CR LF (not the last)
    std::vector<TRichCharFormat> Formats; // one per character of Text

    void Clear()
    {
        Text.clear();
        Formats.clear();
    }
    // Appends S in format F.
    void Append(const QString &S, const TRichCharFormat &F);
    bool operator==(const TRichDocument &o) const = default;
};

// Nesting deeper than this is read as text of the deepest group kept.
constexpr int RtfMaxDepth = 200;

// Reads RTF bytes into Doc. Bytes that do not start with "{\rtf" (blanks
// before allowed) are plain Windows-1252 text, with CR, LF and CR LF as line
// breaks. Understood: groups and braces, the font and colour tables, \f, \fs,
// \b, \i, \ul/\ulnone, \strike, \cf, \highlight/\cb, \super/\sub/\nosupersub,
// \up/\dn, \plain, \par/\line/\sect/\page/\row (line breaks), \tab/\cell
// (tabs), \uN with \ucN, \'hh, \~ \_ \- and the named punctuation; ignorable
// destinations (\*) and the known non-text destinations are skipped. Reading
// stops where the outermost group closes.
void RtfToRich(const QByteArray &Rtf, TRichDocument &Doc);

// The RTF text of Doc. Characters without a font name or size are written in
// DefaultFont at DefaultSize (half-points).
QByteArray RichToRtf(const TRichDocument &Doc, const QString &DefaultFont, int DefaultSize);

// The plain text of RTF bytes (paragraphs end in CR LF).
QString RtfToPlainText(const QByteArray &Rtf);
