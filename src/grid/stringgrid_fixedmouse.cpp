// The mouse on fixed cells: fixed columns and rows sized by dragging their
// borders anywhere along the grid (MouseActions.SizeFixedCol and
// SizeFixedRow), with a dotted line following the pointer, and fixed cells
// that look pushed while the mouse holds them and click like buttons
// (FixedAsButtons).

#include "grid/stringgrid_p.h"

using namespace lwgrid;

namespace {

// A press or hover this close to a fixed border (in pixels) sizes.
constexpr int FixedSizingTolerance = 3;

} // namespace

// ===========================================================================
// The borders

int TLoomStringGrid::FixedColBorder(int Index)
{
    // The grid line right of the column: the widths and lines before it.
    int x = 0;
    for (int i = 0; i < Index; ++i)
        x += ColWidths(i) + GridLineWidth();
    return x + ColWidths(Index);
}

int TLoomStringGrid::FixedRowBorder(int Index)
{
    int y = 0;
    for (int i = 0; i < Index; ++i)
        y += RowHeights(i) + GridLineWidth();
    return y + RowHeights(Index);
}

void TLoomStringGrid::DrawFixedColSizingLine(int X)
{
    TCanvas *c = OverlayCanvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    // Dotted: every other pixel, down to the last row or the grid's bottom.
    const int bottom = std::min(GridHeight(), ClientHeight());
    for (int y = 0; y < bottom; y += 2)
        PenLine(c, X, y, X, y + 1);
    c->Pen()->SetMode(pmCopy);
}

void TLoomStringGrid::DrawFixedRowSizingLine(int Y)
{
    TCanvas *c = OverlayCanvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    const int right = std::min(GridWidth(), ClientWidth());
    for (int x = 0; x < right; x += 2)
        PenLine(c, x, Y, x + 1, Y);
    c->Pen()->SetMode(pmCopy);
}

// ===========================================================================
// The press

bool TLoomStringGrid::PressFixedSizing(int X, int Y)
{
    if (FSizeFixed) {
        FSizingFixed = true;
        FSizeFixedX = X;
        DrawFixedColSizingLine(X);
        FSizingFixedCol = -1;
        if (!(ComponentState() & csDesigning))
            for (int i = 0; i < FixedCols(); ++i)
                if (std::abs(FixedColBorder(i) - X) < FixedSizingTolerance)
                    FSizingFixedCol = i;
        return true;
    }
    if (FSizeFixedR) {
        FSizingFixedR = true;
        FSizeFixedY = Y;
        DrawFixedRowSizingLine(Y);
        FSizingFixedRow = -1;
        if (!(ComponentState() & csDesigning))
            for (int i = 0; i < FixedRows(); ++i)
                if (std::abs(FixedRowBorder(i) - Y) < FixedSizingTolerance)
                    FSizingFixedRow = i;
        return true;
    }
    return false;
}

void TLoomStringGrid::PressFixedAsButton(int ACol, int ARow, int X)
{
    if (!FixedAsButtons || ACol < 0 || ARow < 0)
        return;
    const bool fixed = ACol < FixedCols() || ARow < FixedRows() || IsFixed(RealColIndex(ACol), ARow);
    const TGridOptions lines = goFixedVertLine | goFixedHorzLine;
    if (!fixed || (Options() & lines) != lines || !Ctl3D())
        return;
    // The node glyph of an outline row stays the node's.
    if (ACol == 0 && HasNodes() && IsNode(ARow) && IsNodeButtonHit(ARow, X))
        return;
    FPushedFixedCell = CellRect(ACol, ARow);
    FPushedCellButton = TPoint(ACol, ARow);
    FFixedCellPushed = true;
    RepaintCell(ACol, ARow);
}

void TLoomStringGrid::PaintPushedFixedCell(TCanvas *C, int ACol, int ARow, const TRect &R)
{
    if (!FFixedCellPushed || FPushedCellButton != TPoint(ACol, ARow))
        return;
    // R holds the cell and the lines around it.
    TRect e = R;
    InflateRect(e, -1, -1);
    DrawEdge(C->Handle(), &e, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    DrawEdge(C->Handle(), &e, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
}

// ===========================================================================
// The release

void TLoomStringGrid::ReleaseFixedMouse(int X, int Y)
{
    ColSizeFlg = false;
    FMouseSelectMode = msNormal;
    FMouseSelectStart = -1;
    FSelectScrolledUp = false;

    if (FSizingFixed) {
        FSizingFixed = false;
        DrawFixedColSizingLine(FSizeFixedX);
        ColSizeFlg = true;
        FDoOnClick = false;
        const int col = FSizingFixedCol;
        FSizingFixedCol = -1;
        if (col >= 0 && col < FixedCols()) {
            // A border dragged over the column's left edge leaves it as it was.
            const int width = X - (FixedColBorder(col) - ColWidths(col));
            if (width > 1) {
                SetColWidths(col, width);
                Fire(OnEndColumnSize, this, col);
                int w = width;
                Fire(OnUpdateColumnSize, this, col, w);
                if (w != width)
                    SetColWidths(col, w);
            }
        }
    }
    if (FSizingFixedR) {
        FSizingFixedR = false;
        DrawFixedRowSizingLine(FSizeFixedY);
        ColSizeFlg = true;
        FDoOnClick = false;
        const int row = FSizingFixedRow;
        FSizingFixedRow = -1;
        if (row >= 0 && row < FixedRows()) {
            const int height = Y - (FixedRowBorder(row) - RowHeights(row));
            if (height > 1) {
                SetRowHeights(row, height);
                Fire(OnEndRowSize, this, row);
            }
        }
    }

    // A fixed cell pushed as a button: raised again, and clicked when the
    // release is on it. A button drawn in the cell is released by the
    // release of held buttons.
    if (FFixedCellPushed) {
        FFixedCellPushed = false;
        const TPoint pushed = FPushedCellButton;
        RepaintCell(pushed.X, pushed.Y);
        const int prc = RealColIndex(pushed.X);
        if (!HasButton(prc, pushed.Y) && !HasExpand(prc, pushed.Y)) {
            FPushedCellButton = TPoint(-1, -1);
            if (FPushedFixedCell.Contains(TPoint(X, Y)))
                ButtonClick(prc, pushed.Y);
        }
    }
}
