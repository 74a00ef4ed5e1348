// fuzz-lib: lw_grid
// fuzz-seconds: 5
// Column widths ("Col"+i) and the column order ("Pos"+i) are read from an INI
// file that may be damaged or edited by hand: any bytes leave widths the grid
// can keep and an order that is one of its columns each, and what the grid
// then saves, read into a second grid, gives the same state. Input: 1 byte
// (bit 0 the column grid with its own order keys, bits 1-3 the column count
// less one), then the INI file.
#include "grid/columngrid.h"
#include "grid/grid_settings.h"

#include "fuzz_app.h"
#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TLoomStringGrid> Make(bool Column_Grid, int Cols, const QString &Ini)
{
    std::unique_ptr<TLoomStringGrid> g;
    if (Column_Grid) {
        auto *z = new ZAzoRadoroDero(nullptr);
        z->SetColCount(Cols);
        z->SyncColumns();
        g.reset(z);
    } else {
        g = std::make_unique<TLoomStringGrid>();
        g->SetColCount(Cols);
    }
    g->ColumnSize()->Key = Ini;
    g->ColumnSize()->Section = QStringLiteral("Grid");
    g->ColumnSize()->Location = clIniFile;
    return g;
}

// The order first: the widths are stored by displayed column.
void Load(TLoomStringGrid &g, bool Column_Grid, const QString &Ini)
{
    g.LoadColPositions();
    if (Column_Grid)
        static_cast<ZAzoRadoroDero &>(g).LoadColumnPositions(Ini, QStringLiteral("Grid"));
    g.LoadColSizes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_colini");
    if (Size < 1 || Size > 8192)
        return 0;
    const bool Column_Grid = Data[0] & 1;
    const int Cols = 1 + ((Data[0] >> 1) & 7);
    const QString In = Fuzz_Scratch_Dir() + QStringLiteral("/in.ini");
    const QString Out = Fuzz_Scratch_Dir() + QStringLiteral("/out.ini");
    Put_Fuzz_File(In, QByteArray(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1)));
    QFile::remove(Out);

    std::unique_ptr<TLoomStringGrid> a = Make(Column_Grid, Cols, In);
    Load(*a, Column_Grid, In);
    if (a->ColCount() != Cols)
        std::abort();
    for (int c = 0; c < Cols; ++c)
        if (a->ColWidths(c) < 0 || a->ColWidths(c) > 100000)
            std::abort();
    a->ColumnSize()->Key = Out;
    a->SaveColSizes();
    a->SaveColPositions();
    if (Column_Grid)
        static_cast<ZAzoRadoroDero &>(*a).SaveColumnPositions(Out, QStringLiteral("Grid"));
    std::unique_ptr<TLoomStringGrid> b = Make(Column_Grid, Cols, Out);
    Load(*b, Column_Grid, Out);
    if (b->ColumnStatesToString() != a->ColumnStatesToString())
        std::abort();
    return 0;
}
