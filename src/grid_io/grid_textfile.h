#pragma once

// The grid text file: the string grid's own line format of cell texts and
// column widths ("cols,rows", then "cw col,width" lines, then "col,row,text"
// lines for the non-empty cells), in Windows-1252 or in UTF-16 with a BOM.
// The same lines in a stream are the grid's SaveToStream / LoadFromStream.

#include <QString>

class TLoomStringGrid;

// Writes the save range (the hidden columns too with SaveHiddenCells),
// replacing the file; Unicode writes UTF-16 little-endian with its BOM.
// Raises EFCreateError when the file cannot be written.
void SaveToFile(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false);

// Reads a file in either encoding (a BOM decides; else UTF-8 that is not
// plain ASCII, else Windows-1252). The
// whole file is checked before the grid changes: a count line that gives no
// columns or rows raises ELoomGridError "File contains no data or corrupt
// file " and the name, a width that is no number raises EConvertError naming
// the file and the line; cell lines outside the grid are passed over.
void LoadFromFile(TLoomStringGrid *Grid, const QString &FileName);
