#pragma once

// Filling the column grid of a table form as a user does: the arrow keys to
// the cell, then typing (Enter ends the edit) or picking an item of a list
// column. Usable where the grid's own headers cannot be included.

#include <QString>
#include <utility>
#include <vector>

class ZAzoRadoroDero;

namespace lwtest {

using TRowCells = std::vector<std::pair<int, QString>>;

// Moves the current cell with the arrow keys.
void Go_To_Cell(ZAzoRadoroDero *G, int C, int R);
// Types over a text cell, or picks the item of a list cell.
void Enter_Cell(ZAzoRadoroDero *G, int C, int R, const QString &Text);
// Enter_Cell for each (column, text) of a row, in the order given.
void Enter_Row(ZAzoRadoroDero *G, int R, const TRowCells &Cells);

} // namespace lwtest
