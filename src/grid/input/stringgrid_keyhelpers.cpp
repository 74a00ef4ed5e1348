// Small steps of the key handling: the first visible column kept after Home
// and End in row-select mode, the cells of a selection joining the disjunct
// cell selection after Space, and the search panel's button accelerators.

#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/ui/accel.h"
#include "grid/panels/panels_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::Private::KeepHorizScrollAfterKey(int KeepLeft)
{
    if (!(q->Options() & goRowSelect) || !FNavigation->KeepHorizScroll || q->LeftCol() == KeepLeft)
        return;
    q->StartUpdate();
    q->SetLeftCol(KeepLeft);
    q->ResetUpdate();
}

void TLoomStringGrid::Private::AddSpanToSelectedCells(const TPoint &Base)
{
    const TGridRect s = q->Selection();
    const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    if (left == right && top == bottom)
        return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (c != Base.X || r != Base.Y) {
                q->SetCellSelected(c, r, true);
                q->RepaintCell(c, r);
            }
}

bool TLoomStringGrid::Private::SearchPanelAccelerator(TKeyChar Key)
{
    if (!FSearchFooter->Visible() || !FPanels->SearchPanel())
        return false;
    auto fires = [&](TLoomGridButton *b) {
        return b && b->Visible() && b->Enabled() && IsAccel(Key, b->Caption());
    };
    if (fires(FPanels->SearchPanel()->ForwardButton))
        q->SearchFooterFindNext();
    else if (fires(FPanels->SearchPanel()->BackwardButton))
        q->SearchFooterFindPrevious();
    else if (fires(FPanels->SearchPanel()->HiliteButton))
        q->SearchFooterHighlight();
    else
        return false;
    return true;
}
