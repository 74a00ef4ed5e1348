#pragma once

// What the string grid's own files share and nothing else uses.

#include "grid/stringgrid.h"

#include <algorithm>

namespace lwgrid {

// Real columns 0 .. MappedCols-1 take part in hiding and index mapping.
constexpr int MappedCols = 512;

// In a grid wider than the mapped columns, the displayed places that hidden
// columns left just before the unmapped ones show no column at all: nothing
// is painted or saved there.
inline bool IsUnmappedDisplayCol(int ACol, int NumHidden)
{
    return NumHidden > 0 && ACol < MappedCols && ACol >= MappedCols - NumHidden;
}

// Runs an event when it is assigned.
template <class E, class... A> void Fire(const E &Event, A &&...Args)
{
    if (Event)
        Event(std::forward<A>(Args)...);
}

// Grows a flag list with zeros so that Index is inside it.
template <class V> void GrowTo(V &List, int Index)
{
    if (Index >= 0 && int(List.size()) <= Index)
        List.resize(size_t(Index) + 1, 0);
}

// Grows an integer list with zeros so that Index is inside it.
void GrowIntList(TIntList &List, int Index);

} // namespace lwgrid
