#pragma once

// Shared by the fuzz targets of the grid files: every cell text of a grid, to
// tell whether a refused file left the grid as it was and whether a second
// read gives the same cells.
#include "grid/stringgrid.h"

#include <QStringList>
#include <cstdlib>

inline QStringList Fuzz_Grid_Cells(TLoomStringGrid &g)
{
    QStringList all;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            all << g.Cells(c, r);
    return all;
}

// Runs a read of outside input; a read that is refused must leave the grid as
// it was (the fuzzer hears of it by an abort). True when the read was taken.
template <class F> bool Fuzz_Grid_Read(TLoomStringGrid &g, F Read)
{
    const QStringList before = Fuzz_Grid_Cells(g);
    try {
        Read();
    } catch (const Exception &) {
        if (Fuzz_Grid_Cells(g) != before)
            std::abort(); // a refused file changed the grid
        return false;
    }
    return true;
}
