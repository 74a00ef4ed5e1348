// The pointer's operations beyond its header: the places of painted HTML cells.

#include "grid/stringgrid_p.h"
#include "grid/input/pointer_p.h"

void TGridPointerState::RecordHtmlPlace(quint64 Key, const TRect &T, TFont *Font, bool WordWrap)
{
    // The places of cells long gone from the screen are dropped now and then.
    if (FHtmlPlaces.size() > 4096)
        FHtmlPlaces.clear();
    THtmlPlace &p = FHtmlPlaces[Key];
    if (!p.Font)
        p.Font = std::make_shared<TFont>();
    p.Font->Assign(Font);
    p.T = T;
    p.WordWrap = WordWrap;
}
