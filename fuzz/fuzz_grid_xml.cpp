// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// Grid XML files come from other programs: any bytes read with LoadFromXML
// end in an error with the grid as it was, or in a grid within the sizes a
// file may give. Never a crash, a hang or a huge allocation.
// Input: 1 byte of flags (LevelToRow, LoadFieldDescr, save fixed cells,
// quote empty cells), then the file's bytes.
#include "grid_io/grid_xml.h"
#include "grid/stringgrid.h"

#include "fuzz_app.h"
#include "fuzz_grid_cells.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_grid_xml");
    if (Size < 1 || Size > 16384)
        return 0;
    const QString in = Fuzz_Scratch_Dir() + QStringLiteral("/in.xml");
    Put_Fuzz_File(in, QByteArray(reinterpret_cast<const char *>(Data + 1), int(Size - 1)));
    TLoomStringGrid g;
    g.SaveFixedCells = Data[0] & 4;
    g.QuoteEmptyCells = Data[0] & 8;
    g.SetCells(0, 0, QStringLiteral("before"));
    if (!Fuzz_Grid_Read(g, [&] { LoadFromXML(&g, in, Data[0] & 1, Data[0] & 2); }))
        return 0;
    if (g.ColCount() > 65536 || g.RowCount() > 10000000)
        std::abort();
    return 0;
}
