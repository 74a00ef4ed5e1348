// The base grid's cell-painting frame, its grid lines and the key, wheel and
// scroll rules that keep the current cell on the base cell of a merged block.

#include "controls/basegrid.h"
#include "controls/celltext.h"
#include "controls/drawing.h"

#include <algorithm>

namespace {

// The selection-style colours: fill from/to, lower half from/to, outer
// border, inner top line, inner bottom line, pixels beside the corners.
struct SelectionColours
{
    TColor from, to, mirrorFrom, mirrorTo, border, topLine, bottomLine, edge;
};

constexpr SelectionColours kVistaFocused{0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDDE99, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB};
constexpr SelectionColours kWin7Focused{0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE};
constexpr SelectionColours kOffice2007Focused{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC,
                                              0x8DD7D3, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF};
constexpr SelectionColours kUnfocused{0xF8F8F8, 0xE5E5E5, clNone, clNone, 0xD9D9D9, 0xFBFAFA, 0xF0F0F0, 0xEFEFEF};

const SelectionColours &ColoursOf(TGridSelectionStyle style, bool focused)
{
    if (!focused)
        return kUnfocused;
    switch (style) {
    case ssWin7: return kWin7Focused;
    case ssOffice2007: return kOffice2007Focused;
    default: return kVistaFocused;
    }
}

} // namespace

int TBaseGrid::FixedColsWidth()
{
    int w = 0;
    for (int c = 0; c < FixedCols(); ++c)
        w += ColWidths(c);
    return w;
}

int TBaseGrid::FixedRowsHeight()
{
    int h = 0;
    for (int r = 0; r < FixedRows(); ++r)
        h += RowHeights(r);
    return h;
}

void TBaseGrid::Paint()
{
    TObjStringGrid::Paint();
    ++FPaintID;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    DoPaintCell(Canvas(), ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCell(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    DoPaintCell(ACanvas, ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCellExt(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    DoPaintCell(ACanvas, ACol, ARow, ARect, AState, false);
}

void TBaseGrid::DoPaintCell(TCanvas *ACanvas, int ACol, int ARow, TRect R, TGridDrawState S, bool OnGrid)
{
    if (!ACanvas)
        return;
    // A row the floating footer covers is a plain rectangle in the grid's colour.
    if (FHideLastRow && ARow == RowCount() - 1) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(Color());
        ACanvas->Pen()->SetStyle(psSolid);
        ACanvas->Pen()->SetColor(Color());
        ACanvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        return;
    }

    // A covered cell paints its whole block once per paint, through the base
    // cell. Blocks are stored under the real columns; ACol is displayed.
    const int sc = StoredColIndex(ACol);
    int bc = sc, br = ARow;
    if (sc >= 0 && !ResolveBaseCell(sc, ARow, bc, br)) {
        const int dbc = DisplColIndex(bc);
        // A block whose base column is hidden is painted by each shown cell.
        if (StoredColIndex(dbc) == bc) {
            TCellProperties *base = PropsOf(bc, br);
            if (base && base->FPaintID != FPaintID) {
                base->FPaintID = FPaintID;
                PaintCell(ACanvas, dbc, br, R, S);
            }
            return;
        }
    }

    if (OnGrid && IsFixed(ACol, ARow))
        S = (S | gdFixed) & ~TGridDrawState(gdSelected);
    if (OnGrid)
        R = CellRect(ACol, ARow);

    // A block scrolled partly under the fixed cells must not paint over them;
    // a rectangle given off the grid is clipped the same way.
    const int fw = ACol >= FixedCols() ? FixedColsWidth() : 0;
    const int fh = ARow >= FixedRows() ? FixedRowsHeight() : 0;
    const bool clip = (FixedCols() > 0 && ACol >= FixedCols() && R.Left < fw) ||
                      (FixedRows() > 0 && ARow >= FixedRows() && R.Top < fh);
    const bool hadClip = ACanvas->HasClip();
    const QRegion oldClip = ACanvas->ClipRegion();
    if (clip)
        ACanvas->IntersectClipRect(fw, fh, Width(), Height());

    ACanvas->Pen()->SetWidth(1);
    ACanvas->Font()->Assign(Font());
    // What a bare base grid paints with; the string grid's visual properties
    // replace it.
    ACanvas->Brush()->SetStyle(bsSolid);
    if (S & gdFixed) {
        ACanvas->Brush()->SetColor(FixedColor());
    } else if ((S & gdSelected) && FShowSel && !(S & gdFocused)) {
        ACanvas->Brush()->SetColor(clHighlight);
        // The light selection styles keep the dark text.
        if (FSelectionStyle == ssDefault)
            ACanvas->Font()->SetColor(clHighlightText);
    } else {
        const TCellProperties *p = sc >= 0 ? PropsOf(sc, ARow) : nullptr;
        ACanvas->Brush()->SetColor(p && p->BrushColor() != clNone ? p->BrushColor() : Color());
    }

    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = GradientVertical;
    GetVisualProperties(ACol, ARow, S, false, true, true, ACanvas->Brush(), colorTo, mirror, mirrorTo,
                        ACanvas->Font(), ha, va, ww, gd);
    ACanvas->Pen()->SetColor(ACanvas->Brush()->Color());

    const bool fixed = (S & gdFixed) != 0;
    const bool skipSel = (S & gdSelected) && !(FHoverRowCells & hcSelected);
    const bool skipFix = fixed && !(FHoverRowCells & hcFixed);
    if (FHoverRow && ARow == FHoverRowIdx && !skipSel && !skipFix) {
        ACanvas->Brush()->SetColor(FHoverRowColor);
        colorTo = FHoverRowColorTo;
        mirror = clNone;
        mirrorTo = clNone;
        gd = GradientVertical;
    }
    if ((FActiveRowShow && ARow == Row() && (ACol != Col() || !FShowSel) && ACol >= FixedCols()) ||
        (!OnGrid && (S & gdSelected))) {
        ACanvas->Brush()->SetColor(FActiveRowColor);
        colorTo = FActiveRowColorTo;
        mirror = FActiveRowMirrorColor;
        mirrorTo = FActiveRowMirrorColorTo;
    }
    const TColor brush = ACanvas->Brush()->Color();
    ACanvas->Pen()->SetColor(brush);

    const TGridOptions opts = Options();
    const bool rtl = BiDiMode() == bdRightToLeft;
    if ((S & gdSelected) && FSelectionStyle != ssDefault && FShowSel) {
        const TGridRect sel = Selection();
        const int left = std::min(sel.Left, sel.Right);
        const int right = std::max(sel.Left, sel.Right);
        int kind = 0;
        if (left < right) {
            if (ACol == left)
                kind = 1;
            else if (ACol == right)
                kind = 2;
            else if (ACol > left && ACol < right)
                kind = 3;
        }
        TRect fr = R;
        if (!(opts & goHorzLine))
            ++fr.Bottom;
        if (!(opts & goVertLine))
            ++fr.Right;
        if (rtl) {
            ++fr.Right;
            ++fr.Bottom;
        }
        const bool focused = Focused() || (opts & goDrawFocusSelected);
        const SelectionColours &k = ColoursOf(FSelectionStyle, focused);
        DrawRoundedFrame(ACanvas, k.from, k.to, k.mirrorFrom, k.mirrorTo, k.topLine, k.bottomLine, k.border, k.edge,
                         Color(), fr, kind);
    } else if (UseAppStyles() && (S & (gdFixed | gdSelected))) {
        // The application style paints these cells.
    } else if (mirrorTo != clNone) {
        DrawGradientBackground(ACanvas, R, brush, colorTo, mirror, mirrorTo, true, clNone, false, true);
    } else {
        DrawGradientSteps(ACanvas, brush, colorTo, 64, R, gd == GradientHorizontal);
    }

    // The grid's own lines, inside the cell's right and bottom edges.
    int h = 1;
    if (fixed) {
        ACanvas->Pen()->SetColor(FGridFixedLineColor);
        ACanvas->Pen()->SetWidth(1);
    } else {
        // Without lines the pen keeps the cell's colour, so they vanish.
        ACanvas->Pen()->SetColor(FGridLineWidth > 0 ? FGridLineColor : brush);
        ACanvas->Pen()->SetWidth(FGridLineWidth);
        h = (FGridLineWidth + 1) / 2;
    }
    ACanvas->Pen()->SetStyle(psSolid);
    if (!(ACol == 0 && HasNodes())) {
        if (((opts & goHorzLine) && !fixed) || ((opts & goFixedHorzLine) && fixed)) {
            ACanvas->MoveTo(R.Left - h + 1, R.Bottom - h);
            ACanvas->LineTo(R.Right - h + 1, R.Bottom - h);
        }
    }
    if (((opts & goVertLine) && !fixed) || ((opts & goFixedVertLine) && fixed)) {
        if (rtl) {
            ACanvas->MoveTo(R.Right - h + 1, R.Bottom - h);
            ACanvas->LineTo(R.Right - h + 1, R.Top - h);
        } else {
            ACanvas->MoveTo(R.Right - h, R.Bottom - h);
            ACanvas->LineTo(R.Right - h, R.Top - h);
        }
    }

    TRect content = R;
    if (fixed) {
        content.Right = R.Right - 1;
        content.Bottom = R.Bottom - 2;
    } else {
        InflateRect(content, -FGridLineWidth, -FGridLineWidth);
    }
    if (OnGrid)
        DrawCellContents(ACanvas, ACol, ARow, content, S);

    if (clip)
        ACanvas->SelectClipRgn(hadClip ? &oldClip : nullptr);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Pen()->SetStyle(psSolid);
}

void TBaseGrid::DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState)
{
    TRect r = ARect;
    // The text over the background just painted (a gradient shows through).
    ACanvas->SetBkMode(TRANSPARENT);
    ACanvas->Brush()->SetStyle(bsClear);
    ::DrawText(ACanvas->Handle(), DecodeWideCellText(GetCellEx(ACol, ARow)), -1, &r,
               DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ACanvas->Brush()->SetStyle(bsSolid);
}

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    if (BiDiMode() == bdRightToLeft) {
        const bool result = TObjStringGrid::SelectCell(ACol, ARow);
        Invalidate();
        return result;
    }
    RepaintCell(Col(), Row());
    const bool result = TObjStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return result;
}

void TBaseGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_NEXT && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 && FHideLastRow &&
        RowCount() > 1)
        SetRow(RowCount() - 2);
    if (HasCellProperties(Col(), Row())) {
        int bc = Col(), br = Row();
        ResolveBaseCell(Col(), Row(), bc, br);
        const TCellProperties *base = PropsOf(bc, br);
        const int spanX = base ? std::max(0, base->FCellSpanX) : 0;
        const int spanY = base ? std::max(0, base->FCellSpanY) : 0;
        switch (Key) {
        case VK_LEFT:
            // From a covered cell the key leaves the block from its base
            // column, one column to its left.
            if (bc < Col() && FixedCols() < Col() && bc > 0)
                SetCol(bc);
            break;
        case VK_UP:
            if (br < Row() && FixedRows() < Row() && br > 0)
                SetRow(br);
            break;
        case VK_RIGHT:
            if (bc + spanX >= Col() && Col() < ColCount() - 1 && bc < ColCount() - 1 && bc + spanX < ColCount())
                SetCol(bc + spanX);
            break;
        case VK_DOWN:
            if (br + spanY >= Row() && Row() < RowCount() - 1 && br < RowCount() - 1)
                SetRow(std::min(br + spanY, RowCount() - 1));
            break;
        default:
            break;
        }
    }
    TObjStringGrid::KeyDown(Key, Shift);
    GotoBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    const bool result = TObjStringGrid::DoMouseWheelDown(Shift, MousePos);
    if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FHideLastRow)
        SetTopRow(TopRow() + 1);
    GotoBaseCell();
    return result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool result = TObjStringGrid::DoMouseWheelUp(Shift, MousePos);
    GotoBaseCell();
    return result;
}

void TBaseGrid::TopLeftChanged()
{
    TObjStringGrid::TopLeftChanged();
    RepaintMergedFixedCols();
    RepaintMergedFixedRows();
}

void TBaseGrid::RepaintMergedIn(int FirstCol, int LastCol, int FirstRow, int LastRow)
{
    for (int c = FirstCol; c <= LastCol; ++c) {
        const int sc = StoredColIndex(c);
        for (int r = FirstRow; r <= LastRow && sc >= 0; ++r)
            if (IsMergedCell(sc, r))
                RepaintCell(c, r);
    }
}

void TBaseGrid::RepaintMergedFixedRows()
{
    if (FixedRows() > 0)
        RepaintMergedIn(LeftCol(), std::min(LeftCol() + VisibleColCount(), ColCount() - 1), 0, FixedRows() - 1);
}

void TBaseGrid::RepaintMergedFixedCols()
{
    if (FixedCols() > 0)
        RepaintMergedIn(0, FixedCols() - 1, TopRow(), std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
}
