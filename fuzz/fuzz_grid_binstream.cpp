// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// Grid cell streams come from the clipboard, drags and files: any bytes read
// with LoadAtPointFromBinStream end in EReadError with the grid untouched, or
// in cells that, saved again and read into a second grid, give the same
// texts. Never a crash, a hang or a huge allocation.
// Input: 1 byte: the column and row to load at (4 bits each), then the stream.
#include "grid_io/grid_binstream.h"
#include "grid/stringgrid.h"
#include "platform/rtl/streams.h"

#include "fuzz_app.h"
#include "fuzz_grid_cells.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_grid_binstream");
    if (Size < 1 || Size > 16384)
        return 0;
    TLoomStringGrid a;
    a.SetColCount(8);
    a.SetRowCount(8);
    a.SetCells(1, 1, QStringLiteral("before"));
    const QStringList before = Fuzz_Grid_Cells(a);
    TMemoryStream s;
    s.WriteBuffer(Data + 1, int(Size - 1));
    s.SetPosition(0);
    try {
        LoadAtPointFromBinStream(&a, TPoint(Data[0] & 15, Data[0] >> 4), &s);
    } catch (const EReadError &) {
        if (Fuzz_Grid_Cells(a) != before || a.ColCount() != 8 || a.RowCount() != 8)
            std::abort(); // a refused stream changed the grid
        return 0;
    }
    if (int64_t(a.ColCount()) * a.RowCount() > 100000)
        return 0;
    TMemoryStream out;
    SaveToBinStream(&a, &out);
    out.SetPosition(0);
    TLoomStringGrid b;
    LoadFromBinStream(&b, &out);
    if (Fuzz_Grid_Cells(b) != Fuzz_Grid_Cells(a))
        std::abort();
    return 0;
}
