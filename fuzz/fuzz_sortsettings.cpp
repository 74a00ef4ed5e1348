// fuzz-lib: lw_grid
// A sort settings text comes from stored grid state: any text loaded into a
// grid's sort settings ends in "Invalid sort settings specifier" or in a
// sorted grid whose rows are the ones it had (the same texts, each once),
// whatever columns the text names. Never a crash or a hang.
// Input: the text's bytes (UTF-8).
#include "grid/stringgrid.h"

#include "fuzz_app.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList Rows(TLoomStringGrid &g)
{
    QStringList rows;
    for (int r = 0; r < g.RowCount(); ++r) {
        QString row;
        for (int c = 0; c < g.ColCount(); ++c)
            row += g.Cells(c, r) + u'|';
        rows << row;
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_sortsettings");
    if (Size > 4096)
        return 0;
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(9);
    const char *texts[] = {"10", "b", "", "1/2/2020", "a", "-3.5", "9:30", "B"};
    for (int r = 1; r < 9; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QString::fromUtf8(texts[(r * 3 + c * 5) % 8]));
    QStringList before = Rows(g);
    try {
        g.SortSettings()->LoadFromString(QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    } catch (const Exception &e) {
        if (e.Message != QLatin1String("Invalid sort settings specifier") &&
            e.Message != QLatin1String("No indexes specified for indexed sort"))
            std::abort();
        return 0;
    }
    QStringList after = Rows(g);
    if (after.first() != before.first())
        std::abort(); // the fixed row never moves
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after)
        std::abort();
    const QString saved = g.SortSettings()->SaveToString();
    if (saved.size() < 2)
        std::abort();
    return 0;
}
