// The keys at the foot of a grid that shows its search footer: painting is
// locked while the standard handling moves the cursor or scrolls, the grid is
// put back where it was for keys that are not meant to scroll, and the last
// row is kept clear of the search panel; the lock ends after that. The rows
// scroll no further than to show the last one above the panel.

#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "grid/panels/panels_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// Keys that may push the last row under the search panel.
bool MovesAtLastRow(WORD Key)
{
    return Key == VK_NEXT || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DOWN;
}

// Keys whose scroll the grid keeps: Shift, Alt and the paging and arrow keys.
bool ScrollsFreely(WORD Key) { return Key == VK_SHIFT || Key == VK_MENU || (Key >= VK_PRIOR && Key <= VK_DOWN); }

} // namespace

bool TLoomStringGrid::Private::LockPaintForFooterKey(WORD Key)
{
    if (!FSearchFooter->Visible() || q->TopRow() < q->RowCount() - q->VisibleRowCount())
        return false;
    const bool lastRow = q->Row() >= q->RowCount() - 1;
    if (!(lastRow && MovesAtLastRow(Key)) && ScrollsFreely(Key))
        return false;
    // An invisible grid takes no lock, and then none may be given back.
    const int before = FUpdateCount;
    q->BeginUpdate();
    return FUpdateCount > before;
}

void TLoomStringGrid::Private::FooterKeyDone(WORD Key, int TopBefore, bool Locked)
{
    if (FSearchFooter->Visible()) {
        if (q->TopRow() >= q->RowCount() - q->VisibleRowCount() && !ScrollsFreely(Key))
            q->SetTopRow(TopBefore);
        if (q->Row() >= q->RowCount() - 1 && MovesAtLastRow(Key))
            q->ScrollAboveSearchPanel();
    }
    // Given back once, however the grid moved: a lock left held would keep
    // the grid from painting at all.
    if (Locked)
        q->EndUpdate();
}

TGridCoord TLoomStringGrid::CalcMaxTopLeft(const TGridCoord &Coord, const TGridDrawInfo &DrawInfo)
{
    // The panel lies over the bottom of the client area: the rows below it
    // count as not shown, so no scroll leaves a row hidden under it.
    if (!d->FSearchFooter->Visible() || !d->FPanels->SearchPanel() || ClientHeight() <= d->FPanels->SearchPanel()->Height() + DefaultRowHeight())
        return TBaseGrid::CalcMaxTopLeft(Coord, DrawInfo);
    TGridDrawInfo di = DrawInfo;
    di.Vert.GridExtent = std::max(di.Vert.FixedBoundary, di.Vert.GridExtent - d->FPanels->SearchPanel()->Height());
    return TBaseGrid::CalcMaxTopLeft(Coord, di);
}
