// The mouse on fixed cells: fixed columns and rows sized by dragging their
// borders anywhere along the grid (MouseActions.SizeFixedCol and
// SizeFixedRow), with a dotted line following the pointer, and fixed cells
// that look pushed while the mouse holds them and click like buttons
// (FixedAsButtons).

#include "grid/stringgrid_p.h"
#include "grid/input/pointer_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// A press or hover this close to a fixed border (in pixels) sizes.
constexpr int FixedSizingTolerance = 3;

} // namespace

// ===========================================================================
// The borders, once for both axes

namespace lwgrid {

int FixedBorder(TLoomStringGrid *Grid, TGridAxis Axis, int Index)
{
    auto size = [Grid, Axis](int i) { return Axis == gaCols ? Grid->ColWidths(i) : Grid->RowHeights(i); };
    int at = 0;
    for (int i = 0; i < Index; ++i)
        at += size(i) + Grid->GridLineWidth();
    return at + size(Index);
}

void DrawFixedSizingLine(TLoomStringGrid *Grid, TGridAxis Axis, int At)
{
    TCanvas *c = Grid->OverlayCanvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    // Dotted: every other pixel, to the last cell or the client's edge.
    if (Axis == gaCols) {
        const int bottom = std::min(Grid->GridHeight(), Grid->ClientHeight());
        for (int y = 0; y < bottom; y += 2)
            PenLine(c, At, y, At, y + 1);
    } else {
        const int right = std::min(Grid->GridWidth(), Grid->ClientWidth());
        for (int x = 0; x < right; x += 2)
            PenLine(c, x, At, x + 1, At);
    }
    c->Pen()->SetMode(pmCopy);
}

void HoverFixedSizing(TLoomStringGrid *Grid, TGridPointerState &State, int X, int Y, bool OnCell)
{
    for (TGridAxis axis : {gaCols, gaRows}) {
        const TFixedSizing &s = State.FixedSizing(axis);
        const int at = axis == gaCols ? X : Y;
        const int count = axis == gaCols ? Grid->FixedCols() : Grid->FixedRows();
        const bool allowed = axis == gaCols ? Grid->MouseActions()->SizeFixedCol : Grid->MouseActions()->SizeFixedRow;
        bool armed = false;
        for (int i = 0; OnCell && i < count; ++i)
            if (std::abs(FixedBorder(Grid, axis, i) - at) < FixedSizingTolerance)
                armed = allowed;
        State.ArmFixedSizing(axis, armed);
        if (s.Active) {
            DrawFixedSizingLine(Grid, axis, s.Pos);
            DrawFixedSizingLine(Grid, axis, at);
            State.MoveFixedSizing(axis, at);
        }
    }
}

} // namespace lwgrid

void TLoomStringGrid::DrawFixedColSizingLine(int X) { DrawFixedSizingLine(this, gaCols, X); }

void TLoomStringGrid::DrawFixedRowSizingLine(int Y) { DrawFixedSizingLine(this, gaRows, Y); }

// ===========================================================================
// The press

bool TLoomStringGrid::Private::PressFixedSizing(int X, int Y)
{
    for (TGridAxis axis : {gaCols, gaRows}) {
        if (!FPointer->FixedSizing(axis).Armed)
            continue;
        const int at = axis == gaCols ? X : Y;
        const int count = axis == gaCols ? q->FixedCols() : q->FixedRows();
        FPointer->StartFixedSizing(axis, at);
        DrawFixedSizingLine(q, axis, at);
        if (!(q->ComponentState() & csDesigning))
            for (int i = 0; i < count; ++i)
                if (std::abs(FixedBorder(q, axis, i) - at) < FixedSizingTolerance)
                    FPointer->SetFixedSizingIndex(axis, i);
        return true;
    }
    return false;
}

void TLoomStringGrid::Private::PressFixedAsButton(int ACol, int ARow, int X)
{
    if (!q->FixedAsButtons || ACol < 0 || ARow < 0)
        return;
    const bool fixed = ACol < q->FixedCols() || ARow < q->FixedRows() || q->IsFixed(q->RealColIndex(ACol), ARow);
    const TGridOptions lines = goFixedVertLine | goFixedHorzLine;
    if (!fixed || (q->Options() & lines) != lines || !q->Ctl3D())
        return;
    // The node glyph of an outline row stays the node's.
    if (ACol == 0 && q->HasNodes() && q->IsNode(ARow) && q->IsNodeButtonHit(ARow, X))
        return;
    FPointer->PushFixedCell(q->CellRect(ACol, ARow), TPoint(ACol, ARow));
    q->RepaintCell(ACol, ARow);
}

void TLoomStringGrid::Private::PaintPushedFixedCell(TCanvas *C, int ACol, int ARow, const TRect &R)
{
    if (!FPointer->FixedCellPushed() || FPointer->PushedCellButton() != TPoint(ACol, ARow))
        return;
    // R holds the cell and the lines around it.
    TRect e = R;
    InflateRect(e, -1, -1);
    DrawEdge(C->Handle(), &e, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    DrawEdge(C->Handle(), &e, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
}

// ===========================================================================
// The release

void TLoomStringGrid::Private::ReleaseFixedMouse(int X, int Y)
{
    FPointer->EndSelectionPress();

    for (TGridAxis axis : {gaCols, gaRows}) {
        const TFixedSizing &s = FPointer->FixedSizing(axis);
        if (!s.Active)
            continue;
        const int index = FPointer->EndFixedSizing(axis);
        DrawFixedSizingLine(q, axis, s.Pos);
        FPointer->NoteSized();
        FPointer->CancelClick();
        if (index < 0 || index >= (axis == gaCols ? q->FixedCols() : q->FixedRows()))
            continue;
        // A border dragged over the cell's left (top) edge leaves it as it was.
        if (axis == gaCols) {
            const int width = X - (FixedBorder(q, gaCols, index) - q->ColWidths(index));
            if (width > 1) {
                q->SetColWidths(index, width);
                Fire(q->OnEndColumnSize, q, index);
                int w = width;
                Fire(q->OnUpdateColumnSize, q, index, w);
                if (w != width)
                    q->SetColWidths(index, w);
            }
        } else {
            const int height = Y - (FixedBorder(q, gaRows, index) - q->RowHeights(index));
            if (height > 1) {
                q->SetRowHeights(index, height);
                Fire(q->OnEndRowSize, q, index);
            }
        }
    }

    // A fixed cell pushed as a button: raised again, and clicked when the
    // release is on it. A button drawn in the cell is released by the
    // release of held buttons.
    if (FPointer->FixedCellPushed()) {
        FPointer->ReleaseFixedCell();
        const TPoint pushed = FPointer->PushedCellButton();
        q->RepaintCell(pushed.X, pushed.Y);
        const int prc = q->RealColIndex(pushed.X);
        if (!q->HasButton(prc, pushed.Y) && !q->HasExpand(prc, pushed.Y)) {
            FPointer->ClearPushedCellButton();
            if (FPointer->PushedFixedCell().Contains(TPoint(X, Y)))
                q->ButtonClick(prc, pushed.Y);
        }
    }
}
