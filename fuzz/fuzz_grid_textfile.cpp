// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// Grid text files come from anywhere: any bytes read with LoadFromFile end in
// a clear error that leaves the grid as it was, or in a grid whose file,
// saved and read again into a second grid, saves the same. Never a crash, a
// hang or a huge allocation.
// Input: 1 byte of flags (save fixed cells, multi-line cells, no fixed row,
// save hidden cells), then the file's bytes.
#include "grid_io/grid_textfile.h"
#include "grid/stringgrid.h"
#include "platform/rtl/atomic_file.h"

#include "fuzz_app.h"
#include "fuzz_grid_cells.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Prepare(TLoomStringGrid &g, uint8_t flags)
{
    g.SaveFixedCells = flags & 1;
    g.MultilineCells = flags & 2;
    if (flags & 4)
        g.SetFixedRows(0);
    g.SaveHiddenCells = flags & 8;
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_grid_textfile");
    if (Size < 1 || Size > 8192)
        return 0;
    const QString in = Fuzz_Scratch_Dir() + QStringLiteral("/in.txt");
    Put_Fuzz_File(in, QByteArray(reinterpret_cast<const char *>(Data + 1), int(Size - 1)));
    TLoomStringGrid a;
    Prepare(a, Data[0]);
    a.SetCells(0, 0, QStringLiteral("before"));
    if (!Fuzz_Grid_Read(a, [&] { LoadFromFile(&a, in); }))
        return 0;
    // Saving walks every cell of the grid: only small grids go round.
    if (int64_t(a.ColCount()) * a.RowCount() > 100000)
        return 0;
    const QString out = Fuzz_Scratch_Dir() + QStringLiteral("/out.txt");
    SaveToFile(&a, out, true);
    TLoomStringGrid b;
    Prepare(b, Data[0]);
    b.SetFixedCols(a.FixedCols());
    b.SetFixedRows(a.FixedRows());
    LoadFromFile(&b, out);
    const QString again = Fuzz_Scratch_Dir() + QStringLiteral("/again.txt");
    SaveToFile(&b, again, true);
    QFile f1(out), f2(again);
    if (!f1.open(QIODevice::ReadOnly) || !f2.open(QIODevice::ReadOnly) || f1.readAll() != f2.readAll())
        std::abort();
    return 0;
}
