#pragma once

// The string grid as a simple XML document: one element per saved row (named
// RecordDescr) in a list element (ListDescr), one child element per cell
// (named FieldDescr[k], else "FIELD" and k), and the reading of such
// documents (records from the children of the document element, cells from
// their attributes and child elements in document order).

#include <QString>

class TLoomStringGrid;
class TStrings;

// Writes the save range, replacing the file. The declaration names the
// grid's XMLEncoding ("ISO-8859-1" unless changed) and the bytes follow it:
// a character the encoding lacks is written as a character reference, as is
// a carriage return (which XML readers would otherwise fold into the line
// feed). An empty cell is written only with ExportEmptyCells, as two quotes
// with QuoteEmptyCells. A name or encoding that XML does not take, or a file
// that cannot be written, raises ELoomGridError.
void SaveToXML(TLoomStringGrid *Grid, const QString &FileName, const QString &ListDescr, const QString &RecordDescr,
               TStrings *FieldDescr = nullptr, bool ExportEmptyCells = true);

// Reads a document; LevelToRow starts a new row for each nesting level that
// has attributes or several children, LoadFieldDescr puts the element names
// of the first record into the empty cells of row 0 (with SaveFixedCells or
// SaveFixedRows). A missing file raises Exception "XML file not found", a
// malformed one "XMLDOM Parsing error <code> on line <line> of <file>"; the
// grid is unchanged then.
void LoadFromXML(TLoomStringGrid *Grid, const QString &FileName, bool LevelToRow = false, bool LoadFieldDescr = false);
