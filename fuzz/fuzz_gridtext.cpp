// fuzz-lib: lw_grid
// Grid text streams come from files and other programs: any bytes read into a
// string grid end in a clear error (a number that is none, a count, width or
// cell place out of range) or in a grid whose text saved and read again into
// a second grid saves the same. Never a crash, a hang or a huge allocation.
// Input: 1 byte of flags (save fixed cells, multi-line cells, hide column 1,
// no fixed row), then the stream's bytes.
#include "grid/stringgrid.h"
#include "platform/rtl/streams.h"

#include "fuzz_app.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Prepare(TLoomStringGrid &g, uint8_t flags)
{
    g.SaveFixedCells = flags & 1;
    g.MultilineCells = flags & 2;
    if (flags & 4)
        g.HideColumn(1);
    if (flags & 8)
        g.SetFixedRows(0);
}

QByteArray Saved(TLoomStringGrid &g)
{
    TMemoryStream s;
    g.SaveToStream(&s);
    return QByteArray(static_cast<const char *>(s.Memory()), qsizetype(s.Size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_gridtext");
    if (Size < 1 || Size > 8192)
        return 0;
    const uint8_t flags = Data[0];
    TLoomStringGrid a;
    Prepare(a, flags);
    TMemoryStream in;
    in.WriteBuffer(Data + 1, int(Size - 1));
    in.SetPosition(0);
    try {
        a.LoadFromStream(&in);
    } catch (const EConvertError &) {
        return 0;
    } catch (const ELoomGridError &) {
        return 0;
    }
    if (in.Position() > in.Size() || a.ColCount() > 65536 || a.RowCount() > 10000000)
        std::abort();
    // Saving walks every cell of the save range: only small grids go round.
    if (int64_t(a.ColCount()) * a.RowCount() > 100000)
        return 0;
    const QByteArray first = Saved(a);
    TLoomStringGrid b;
    Prepare(b, flags);
    // Counts too small for the fixed rows and columns took some away.
    b.SetFixedCols(a.FixedCols());
    b.SetFixedRows(a.FixedRows());
    TMemoryStream again;
    again.WriteBuffer(first);
    again.SetPosition(0);
    b.LoadFromStream(&again);
    if (again.Position() != again.Size() || Saved(b) != first)
        std::abort();
    return 0;
}
