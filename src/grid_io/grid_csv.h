#pragma once

// Delimiter-separated text of the string grid: one line per row, the fields
// separated by the grid's Delimiter ("," when it is character 0), in
// Windows-1252 (code page 850 with OemConvert) or UTF-8 with its BOM.
//
// Writing a cell: quotes doubled; the cell quoted with AlwaysQuotes, or when
// it holds a double quote, starts with a blank or holds one of the other
// delimiters a reader looks for, and holds no delimiter; an empty cell as ""
// (QuoteEmptyCells) or ^ (JavaCSV); a cell holding the delimiter or a line
// break quoted, its line breaks written as character 11 (in JavaCSV as "~").
// An 8-bit save refuses a cell the page cannot hold (ELoomGridError naming
// the cell) and leaves the old file.
//
// Reading: a BOM decides the encoding; without one, UTF-8 that is not plain
// ASCII is read as UTF-8, other bytes in the 8-bit page. The delimiter, when
// Delimiter is character 0, is the one of ",", ";", tab and "|" that the
// first records hold outside quotes the same number of times (see
// DetectCSVDelimiter); blanks before a field dropped; a quoted field runs
// to its closing quote, over line ends too, and a quote never closed is
// text, its field ending at its line; character 11 (JavaCSV: "~") read as a
// line break.

#include <QChar>
#include <QString>

class TLoomStringGrid;
class TStream;

// Writes the save range (hidden columns in their places with SaveHiddenCells),
// replacing the file. Raises EFCreateError when it cannot be written.
void SaveToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);
// The file's lines first, then the grid's, in the file's encoding (a UTF-8
// or UTF-16 file stays one, with or without its mark); a file that does not
// exist raises EFOpenError and nothing is written.
void AppendToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);

// Read from the first saved row on; MaxRows 0 or less reads all lines. An
// empty file leaves the grid as it is; a file that cannot be read raises
// EFOpenError.
void LoadFromCSV(TLoomStringGrid *Grid, const QString &FileName, int MaxRows = -1);
// The same, the lines added after the grid's last row (before a visible
// floating footer, which stays last).
void InsertFromCSV(TLoomStringGrid *Grid, const QString &FileName, int MaxRows = -1);
// From the stream's position to its end; a stream without a line raises
// Exception "File is empty".
void LoadFromCSVStream(TLoomStringGrid *Grid, TStream *Stream, int MaxRows = -1);

// The delimiter found in the first two lines of a file: of ",", ";", tab
// and "|" outside quoted text, the one both lines hold equally often (the
// most often; the earlier on a tie), else the one a line holds most often;
// character 0 when none is there.
QChar DetectCSVDelimiter(const QString &Line1, const QString &Line2);
