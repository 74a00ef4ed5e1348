#pragma once

// Shared by the fuzz targets of the grid files: every cell text of a grid, to
// tell whether a refused file left the grid as it was and whether a second
// read gives the same cells.
#include "grid/stringgrid.h"

#include <QStringList>

inline QStringList Fuzz_Grid_Cells(TLoomStringGrid &g)
{
    QStringList all;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            all << g.Cells(c, r);
    return all;
}
