#pragma once

namespace lwgridio {

// Grid sizes a reader accepts from a file: the column limit keeps a column in
// the 16 bits the grid's selection lists pack it in.
constexpr int MaxFileCols = 65536;
constexpr int MaxFileRows = 10000000;

} // namespace lwgridio
