#pragma once

// The grid binary stream: a rectangle of cells with their texts, properties
// and graphics as a sequence of component records (TGridPropIO once, then per
// cell TGridCellIO, and when the cell has them TGridCellPropIO, TGridGraphicIO
// and the graphic's picture or list record). It carries the grid's own
// clipboard format, cell drags between grids and the binary grid file.
//
// A stream is outside input. The reader reads and checks all of it before
// the grid changes: a broken stream raises EReadError "Invalid stream format
// at offset N: ..." (the file's name in front for a file) and leaves the grid
// as it was.

#include "grid/gridstreamio.h"
#include "platform/ui/grids.h"

#include <QString>
#include <cstdint>

class TLoomStringGrid;
class TStream;

// Writes the cells of Rect (columns Left..Right, rows Top..Bottom) at the
// stream's position. A rectangle outside 0..65535 (the 16 bits a cell record
// keeps) raises ELoomGridError and writes nothing.
void SaveRectToBinStream(TLoomStringGrid *Grid, const TGridRect &Rect, TStream *Stream);
// The save range.
void SaveToBinStream(TLoomStringGrid *Grid, TStream *Stream);
// The save range into a file, replacing it (EFCreateError when it cannot).
void SaveToBinFile(TLoomStringGrid *Grid, const QString &FileName);

// Reads a stream from its position and puts its first cell at Point (real
// column, row). Cells that would land outside the grid are left out; the
// grid is never cleared or resized, also by a stream of a whole grid.
void LoadAtPointFromBinStream(TLoomStringGrid *Grid, const TPoint &Point, TStream *Stream);
// The user's paste or drop at Point (shown column, row): each cell goes to
// the real column shown there, and only into a cell the user may paste
// into (editable, or AllowClipboardAlways) and OnClipboardBeforePasteCell
// allows. Answers the cells carried and those written.
TCellStreamPaste PasteAtPointFromBinStream(TLoomStringGrid *Grid, const TPoint &Point, TStream *Stream);
// The grid's file: a stream of a whole grid replaces the grid, sizes
// included (saved without its fixed cells, it keeps them and grows by their
// number), any other stream lands at (0, 0); then the outline nodes
// are recounted.
// Reads and checks the whole stream from its position, which it keeps: the
// size of its block and the grid ID of its header. A broken stream raises
// EReadError, and so does a block whose header claims more columns or rows
// than its cells fill (a header is never trusted to grow a grid).
void CheckBinStream(TStream *Stream, int &Cols, int &Rows, int32_t &ID);
void LoadFromBinStream(TLoomStringGrid *Grid, TStream *Stream);
// A missing file raises EFOpenError before the grid is touched.
void LoadFromBinFile(TLoomStringGrid *Grid, const QString &FileName);

// GridStreamID, the number in the header that tells a grid its own cells,
// comes with the stream's records (grid/gridstreamio.h).
