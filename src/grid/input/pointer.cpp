// The pointer's operations beyond its header: the places of painted HTML
// cells, the control editors forgotten when freed.

#include "grid/stringgrid_p.h"
#include "grid/grideditors.h"
#include "grid/input/pointer_p.h"

void TGridPointerState::ForgetControlEditor(TComponent *Freed)
{
    if (Freed == static_cast<TComponent *>(FControlEdit))
        FControlEdit = nullptr;
    if (Freed == static_cast<TComponent *>(FControlCombo))
        FControlCombo = nullptr;
}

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
