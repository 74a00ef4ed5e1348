// The in-cell scroll bar: one real scroll bar, laid over the painted bar of
// the cell under the pointer when that cell's text is taller than its page,
// scrolls the cell's text and reports it through OnScrollCell.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// The bar's width, and how far a line or a page of the bar scrolls the text.
constexpr int CellScrollBarWidth = 17;
constexpr int CellScrollLine = 10;
constexpr int CellScrollPage = 100;

} // namespace

void TLoomStringGrid::Private::CellScrollBarMoveStep(int ACol, int ARow)
{
    if (!FScrollBar || !q->HandleAllocated())
        return;
    const int sc = ACol >= 0 && ARow >= 0 && ACol < q->ColCount() && ARow < q->RowCount() ? q->StoredColIndex(ACol) : -1;
    const TPoint b = sc >= 0 ? q->BaseCell(sc, ARow) : TPoint(-1, -1);
    if (sc < 0 || !q->HasScrollBar(b.X, b.Y)) {
        if (FScrollBar->Visible())
            FScrollBar->SetVisible(false);
        return;
    }
    const int bc = q->DisplColIndex(b.X);
    const bool placed = FScrollBar->Visible() && FScrollCol == bc && FScrollRow == b.Y;
    FScrollCol = bc;
    FScrollRow = b.Y;
    const int pos = q->GetScrollPosition(b.X, b.Y);
    if (FScrollBar->Position() != pos)
        FScrollBar->SetPosition(pos);
    const TScrollProp sp = q->GetScrollProp(b.X, b.Y);
    if (placed || sp.PageSize >= sp.Range)
        return;
    if (!FScrollBar->OnScroll) {
        FScrollBar->SetKind(sbVertical);
        FScrollBar->SmallChange = CellScrollLine;
        FScrollBar->LargeChange = CellScrollPage;
        FScrollBar->OnScroll = [this](TObject *, TScrollCode, int &Pos) { CellScrollBarScrolled(Pos); };
    }
    FScrollBar->SetPageSize(0);
    FScrollBar->SetParams(pos, 0, std::max(0, sp.Range));
    FScrollBar->SetPageSize(sp.PageSize);
    const TRect cr = q->CellRect(bc, b.Y);
    const int lw = q->GridLineWidth();
    FScrollBar->SetBounds(cr.Right - CellScrollBarWidth - lw, cr.Top + lw, CellScrollBarWidth,
                          cr.Height() - 2 * lw);
    FScrollBar->SetVisible(true);
}

void TLoomStringGrid::Private::CellScrollBarScrolled(int Pos)
{
    if (FScrollCol < 0 || FScrollRow < 0 || FScrollCol >= q->ColCount() || FScrollRow >= q->RowCount() ||
        Pos == FScrollBar->Position())
        return;
    const int sc = q->StoredColIndex(FScrollCol);
    if (sc < 0 || !q->HasScrollBar(sc, FScrollRow))
        return;
    q->SetScrollPosition(sc, FScrollRow, Pos);
    Fire(q->OnScrollCell, q, FScrollCol, FScrollRow, Pos, FScrollBar->Min(), FScrollBar->Max());
}
