// Hover effects: the hover row, the in-cell scroll bar of the cell under the
// pointer, the hot fixed cell of the list-view look, the hovered cell or
// expand button, the link under the pointer (its cursor, its enter and exit
// events and the hint it brings), and what the pointer leaving the grid
// takes away.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "controls/htmlengine.h"
#include "grid/gridunit.h"
#include "platform/ui/application.h"
#include "grid/panels/panels_p.h"
#include "grid/input/pointer_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

void TLoomStringGrid::Private::HoverMoveStep(int X, int Y)
{
    if (q->ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const bool inside = c >= 0 && r >= 0 && c < q->ColCount() && r < q->RowCount();
    auto fixed = [this](const TPoint &p) { return p.X >= 0 && p.Y >= 0 && (p.X < q->FixedCols() || p.Y < q->FixedRows()); };

    // The hover row.
    if (q->HoverRow() && inside && r != q->HoverRowIdx()) {
        const int old = q->HoverRowIdx();
        q->SetHoverRowIdx(r);
        RepaintRow(r);
        if (old >= 0 && old < q->RowCount())
            RepaintRow(old);
    }
    CellScrollBarMoveStep(inside ? c : -1, inside ? r : -1);

    // The hot fixed cell of the list-view look.
    if (FLook == glListView) {
        const TPoint hot = inside ? TPoint(c, r) : TPoint(-1, -1);
        if (hot != FPointer->HotFixedCell()) {
            const TPoint old = FPointer->ChangeHotFixedCell(hot);
            if (fixed(old))
                q->RepaintCell(old.X, old.Y);
            if (fixed(hot))
                q->RepaintCell(hot.X, hot.Y);
        }
    }

    // The cell or expand button under the pointer.
    TPoint button(-1, -1);
    const int sc = inside ? q->StoredColIndex(c) : -1;
    if (sc >= 0) {
        const TPoint b = q->BaseCell(sc, r);
        const int bc = q->DisplColIndex(b.X);
        const TPoint p(X, Y);
        if ((q->HasButton(b.X, b.Y) && q->CellButtonRect(bc, b.Y).Contains(p)) ||
            (q->HasExpand(b.X, b.Y) && q->ExpandButtonRect(bc, b.Y).Contains(p)))
            button = TPoint(bc, b.Y);
    }
    if (button != FPointer->HoverButton()) {
        const TPoint old = FPointer->ChangeHoverButton(button);
        if (old.X >= 0)
            q->RepaintCell(old.X, old.Y);
        if (button.X >= 0)
            q->RepaintCell(button.X, button.Y);
    }
}

void TLoomStringGrid::Private::LinkHoverStep(int X, int Y)
{
    if (q->ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const int sc = c >= 0 && r >= 0 && c < q->ColCount() && r < q->RowCount() ? q->StoredColIndex(c) : -1;
    bool onLink = false;
    QString anchor, title;
    if (sc >= 0) {
        const QString text = q->Cells(sc, r);
        if (ClassifyCellText(text, q->EnableHTML) == ctkHtml) {
            THtmlCellResult res;
            if (HtmlLinkAt(c, r, X, Y, res)) {
                onLink = true;
                anchor = res.AnchorValue;
                title = res.AnchorTitle;
            }
        } else if (q->URLShow && IsUrlText(text)) {
            q->ShowCursorShape(GridLinkCursor());
        }
    }
    if (onLink) {
        QString hint = title;
        if (hint.isEmpty()) {
            hint = anchor;
            Fire(q->OnAnchorHint, q, r, c, hint);
        }
        // Another link with another hint: the shown hint makes way for it.
        if (anchor != FPointer->Anchor() && hint != FPanels->LastAnchorHint() && !FPanels->LastAnchorHint().isEmpty()) {
            FPanels->NoteAnchorHint(hint);
            if (Application)
                Application->CancelHint();
        }
        q->ShowCursorShape(GridLinkCursor());
        if (anchor != FPointer->Anchor()) {
            Fire(q->OnAnchorEnter, q, r, c, anchor);
            FPointer->SetAnchor(anchor);
        }
    } else if (!FPointer->Anchor().isEmpty()) {
        FPointer->SetAnchor(QString());
        Fire(q->OnAnchorExit, q, r, c, QString());
    }
}

void TLoomStringGrid::Private::HoverLeaveStep()
{
    if (FLook == glListView && FPointer->HotFixedCell().X >= 0) {
        const TPoint old = FPointer->ChangeHotFixedCell(TPoint(-1, -1));
        if (old.X < q->ColCount() && old.Y < q->RowCount())
            q->RepaintCell(old.X, old.Y);
    }
    if (q->HoverRow() && q->HoverRowIdx() >= 0) {
        const int old = q->HoverRowIdx();
        q->SetHoverRowIdx(-1);
        if (old < q->RowCount())
            RepaintRow(old);
    }
    if (FPointer->HoverButton().X >= 0) {
        const TPoint old = FPointer->ChangeHoverButton(TPoint(-1, -1));
        q->RepaintCell(old.X, old.Y);
    }
}
