#pragma once

namespace lwgridio {

// Grid sizes a reader accepts from a file: the column limit keeps a column in
// the 16 bits the grid's selection lists pack it in.
constexpr int MaxFileCols = 65536;
constexpr int MaxFileRows = 10000000;

// The cells a workbook exchanged with a grid may hold, its sheets together:
// the export refuses a grid above it before writing, and the load reads up
// to it, so a workbook the program writes, it reads. An empty grid cell
// costs some 40 bytes and a read one a few times that.
constexpr long long MaxWorkbookCells = 4'000'000;
// What a workbook's XML may expand to follows from that: the bytes of a cell
// with a text of some 100 characters in its XML, for every cell.
constexpr long long MaxWorkbookXmlBytes = MaxWorkbookCells * 160;

} // namespace lwgridio
