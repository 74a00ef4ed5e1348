#pragma once

// A cell read as a number, with the place where its text stops being one.

class TLoomStringGrid;

// The number in the cell's text: 0 for an empty cell; otherwise the numeric
// part of the text (a text in parentheses or with a leading "-" negative,
// leading characters that cannot start a number skipped, the locale's
// decimal separator read as ".") read as a floating number. A text that
// stops being a number raises ELoomGridError "Error at position: <p> in Cell
// [<col>, <row>]." (p counts from 1 in the numeric part); the cell is not
// changed.
long double CellToReal(TLoomStringGrid *Grid, int ACol, int ARow);
