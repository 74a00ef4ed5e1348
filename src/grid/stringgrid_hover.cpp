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

using namespace lwgrid;

void TLoomStringGrid::HoverMoveStep(int X, int Y)
{
    if (ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const bool inside = c >= 0 && r >= 0 && c < ColCount() && r < RowCount();
    auto fixed = [this](const TPoint &p) { return p.X >= 0 && p.Y >= 0 && (p.X < FixedCols() || p.Y < FixedRows()); };

    // The hover row.
    if (HoverRow() && inside && r != HoverRowIdx()) {
        const int old = HoverRowIdx();
        SetHoverRowIdx(r);
        RepaintRow(r);
        if (old >= 0 && old < RowCount())
            RepaintRow(old);
    }
    CellScrollBarMoveStep(inside ? c : -1, inside ? r : -1);

    // The hot fixed cell of the list-view look.
    if (FLook == glListView) {
        const TPoint hot = inside ? TPoint(c, r) : TPoint(-1, -1);
        if (hot != FPointer->HotFixedCell()) {
            const TPoint old = FPointer->HotFixedCell();
            FPointer->SetHotFixedCell(hot);
            if (fixed(old))
                RepaintCell(old.X, old.Y);
            if (fixed(hot))
                RepaintCell(hot.X, hot.Y);
        }
    }

    // The cell or expand button under the pointer.
    TPoint button(-1, -1);
    const int sc = inside ? StoredColIndex(c) : -1;
    if (sc >= 0) {
        const TPoint b = BaseCell(sc, r);
        const int bc = DisplColIndex(b.X);
        const TPoint p(X, Y);
        if ((HasButton(b.X, b.Y) && CellButtonRect(bc, b.Y).Contains(p)) ||
            (HasExpand(b.X, b.Y) && ExpandButtonRect(bc, b.Y).Contains(p)))
            button = TPoint(bc, b.Y);
    }
    if (button != FPointer->HoverButton()) {
        const TPoint old = FPointer->HoverButton();
        FPointer->SetHoverButton(button);
        if (old.X >= 0)
            RepaintCell(old.X, old.Y);
        if (button.X >= 0)
            RepaintCell(button.X, button.Y);
    }
}

void TLoomStringGrid::LinkHoverStep(int X, int Y)
{
    if (ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const int sc = c >= 0 && r >= 0 && c < ColCount() && r < RowCount() ? StoredColIndex(c) : -1;
    bool onLink = false;
    QString anchor, title;
    if (sc >= 0) {
        const QString text = Cells(sc, r);
        if (ClassifyCellText(text, EnableHTML) == ctkHtml) {
            THtmlCellResult res;
            if (HtmlLinkAt(c, r, X, Y, res)) {
                onLink = true;
                anchor = res.AnchorValue;
                title = res.AnchorTitle;
            }
        } else if (URLShow && IsUrlText(text)) {
            ShowCursorShape(GridLinkCursor());
        }
    }
    if (onLink) {
        QString hint = title;
        if (hint.isEmpty()) {
            hint = anchor;
            Fire(OnAnchorHint, this, r, c, hint);
        }
        // Another link with another hint: the shown hint makes way for it.
        if (anchor != FPointer->Anchor() && hint != FPanels->LastAnchorHint() && !FPanels->LastAnchorHint().isEmpty()) {
            FPanels->NoteAnchorHint(hint);
            if (Application)
                Application->CancelHint();
        }
        ShowCursorShape(GridLinkCursor());
        if (anchor != FPointer->Anchor()) {
            Fire(OnAnchorEnter, this, r, c, anchor);
            FPointer->SetAnchor(anchor);
        }
    } else if (!FPointer->Anchor().isEmpty()) {
        FPointer->SetAnchor(QString());
        Fire(OnAnchorExit, this, r, c, QString());
    }
}

void TLoomStringGrid::HoverLeaveStep()
{
    if (FLook == glListView && FPointer->HotFixedCell().X >= 0) {
        const TPoint old = FPointer->HotFixedCell();
        FPointer->SetHotFixedCell(TPoint(-1, -1));
        if (old.X < ColCount() && old.Y < RowCount())
            RepaintCell(old.X, old.Y);
    }
    if (HoverRow() && HoverRowIdx() >= 0) {
        const int old = HoverRowIdx();
        SetHoverRowIdx(-1);
        if (old < RowCount())
            RepaintRow(old);
    }
    if (FPointer->HoverButton().X >= 0) {
        const TPoint old = FPointer->HoverButton();
        FPointer->SetHoverButton(TPoint(-1, -1));
        RepaintCell(old.X, old.Y);
    }
}
