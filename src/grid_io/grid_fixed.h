#pragma once

// Plain-text layouts of the string grid whose columns are recognised by
// character positions: the fixed-width export and import, and the aligned
// text export (every column as wide as its longest text, cells aligned as
// shown, cells of several lines continued on the following lines).

#include <QString>

class TLoomStringGrid;
class TIntList;

// One line per saved row, every column cut or padded to its width in
// Positions (one entry per saved column; missing entries are added as the
// column's longest text + 1 and stay in the list). Windows-1252, CR LF; a
// line break inside a cell is written as a blank, so a row stays one line.
// A file that cannot be written raises ELoomGridError "Cannot Create file ".
void SaveToFixed(TLoomStringGrid *Grid, const QString &FileName, TIntList *Positions);

// Fields cut out at the 1-based character positions in Positions (sorted in
// place; n entries give n - 1 fields, the last entry being the position
// after the last field), from the first saved row on; DoTrim drops the blanks
// around each field; MaxRows -1 reads all lines. A file that cannot be read
// raises ELoomGridError "File <name> not found"; fewer than two positions
// raise ELoomGridError.
void LoadFromFixed(TLoomStringGrid *Grid, const QString &FileName, TIntList *Positions, bool DoTrim = true,
                   int MaxRows = -1);

// The aligned text of the grid from the first saved column and row to its
// last ones, in Windows-1252 or (Unicode) UTF-16 with its BOM. Append keeps
// the lines the file already has.
void SaveToASCII(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);
void AppendToASCII(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);
