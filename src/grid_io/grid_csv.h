#pragma once

// Delimiter-separated text of the string grid: one line per row, the fields
// separated by the grid's Delimiter ("," when it is character 0), in
// Windows-1252 (code page 850 with OemConvert) or UTF-8 with its BOM.
//
// Writing a cell: quotes doubled; the cell quoted with AlwaysQuotes, or when
// it holds a double quote or starts with a blank and holds no delimiter; an
// empty cell as "" (QuoteEmptyCells) or ^ (JavaCSV); a cell holding the
// delimiter or a line break quoted, its line breaks written as character 11
// (in JavaCSV as "~").
//
// Reading: the delimiter found from the first two lines when Delimiter is
// character 0 (",", ";", "#", tab, "|", "@", "*", "-", "+", "&", three
// passes); blanks before a field dropped; a quoted field runs to its closing
// quote, over line ends too; character 11 (JavaCSV: "~") read as a line break.

#include <QChar>
#include <QString>

class TLoomStringGrid;
class TStream;

// Writes the save range (hidden columns in their places with SaveHiddenCells),
// replacing the file. Raises EFCreateError when it cannot be written.
void SaveToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);
// The file's lines first, then the grid's; a file that does not exist raises
// EFOpenError and nothing is written.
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

// The delimiter found in the first two lines of a file; character 0 when
// none of the candidates fits.
QChar DetectCSVDelimiter(const QString &Line1, const QString &Line2);
