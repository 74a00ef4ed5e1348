// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// CSV files come from other programs: any bytes read with LoadFromCSVStream
// end in an error with the grid as it was, or in cells that, written again
// (UTF-8) and read into a second grid, come back the same. Never a crash, a
// hang or a huge allocation.
// Input: 1 byte of flags (delimiter: detected, ",", ";" or tab; JavaCSV;
// OemConvert; LoadFirstRow off), then the file's bytes.
#include "grid_io/grid_csv.h"
#include "grid/stringgrid.h"
#include "platform/rtl/streams.h"

#include "fuzz_app.h"
#include "fuzz_grid_cells.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Prepare(TLoomStringGrid &g, uint8_t flags)
{
    static const char16_t delimiters[] = {0, u',', u';', u'\t'};
    g.Delimiter = QChar(delimiters[flags & 3]);
    g.JavaCSV = flags & 4;
    g.OemConvert = flags & 8;
    g.LoadFirstRow = !(flags & 16);
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_grid_csv");
    if (Size < 1 || Size > 16384)
        return 0;
    TLoomStringGrid a;
    Prepare(a, Data[0]);
    a.SetCells(0, 0, QStringLiteral("before"));
    TMemoryStream s;
    s.WriteBuffer(Data + 1, int(Size - 1));
    s.SetPosition(0);
    if (!Fuzz_Grid_Read(a, [&] { LoadFromCSVStream(&a, &s); }))
        return 0;
    if (int64_t(a.ColCount()) * a.RowCount() > 100000)
        return 0;
    // The delimiter is named for the second read: the one found first need
    // not be found again in what was written.
    if (a.Delimiter.isNull())
        a.Delimiter = u',';
    a.LoadFirstRow = true;
    const QString out = Fuzz_Scratch_Dir() + QStringLiteral("/out.csv");
    SaveToCSV(&a, out, true);
    TLoomStringGrid b;
    b.Delimiter = a.Delimiter;
    b.JavaCSV = a.JavaCSV;
    b.SetColCount(a.ColCount());
    LoadFromCSV(&b, out);
    if (Fuzz_Grid_Cells(b) != Fuzz_Grid_Cells(a))
        std::abort();
    return 0;
}
