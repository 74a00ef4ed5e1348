// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// Fixed-width files come from other programs: any bytes and field positions
// read with LoadFromFixed give a grid with one column per field and at least
// as many rows as lines read, or a clear error. Never a crash or a hang.
// Input: 1 byte of flags (trim, at most 3 rows), 4 bytes of field
// positions, then the file's bytes.
#include "grid_io/grid_fixed.h"
#include "controls/intlist.h"
#include "grid/stringgrid.h"

#include "fuzz_app.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_grid_fixed");
    if (Size < 5 || Size > 16384)
        return 0;
    const QString in = Fuzz_Scratch_Dir() + QStringLiteral("/in.txt");
    Put_Fuzz_File(in, QByteArray(reinterpret_cast<const char *>(Data + 5), int(Size - 5)));
    TIntList pos;
    for (int i = 1; i < 5; ++i)
        if (Data[i] != 0xFF)
            pos.Add(int(int8_t(Data[i])));
    TLoomStringGrid g;
    try {
        LoadFromFixed(&g, in, &pos, Data[0] & 1, (Data[0] & 2) ? 3 : -1);
    } catch (const ELoomGridError &) {
        return 0;
    }
    if (g.ColCount() != g.FixedCols() + pos.Count() - 1)
        std::abort();
    return 0;
}
