// The string grid's cell painter: what a cell shows over the background the
// base grid laid down (fixed-cell looks, row indicator, modified mark,
// always-visible editor buttons, the text as plain, HTML, rich or rotated
// text, borders, tree lines, the graphic and the focus rectangle), the
// grid's background picture or gradient, the sizing lines and the border.
//
// Cell text is user data: it is laid out by the HTML engine only when the
// grid's EnableHTML is on and the text classifies as HTML; plain text is
// drawn as it stands (no "&" mnemonic).

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/drawing.h"
#include "controls/htmlengine.h"
#include "controls/theme.h"
#include "platform/ui/uxtheme.h"
#include "grid/order/order_p.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/edit/editsession_p.h"
#include "platform/ui/scrollbar.h"

#include <algorithm>

using namespace lwgrid;

namespace {

bool IsMirrorLook(TGridLook l) { return l == glRAZ || l == glXP || l == glVista || l == glWin7 || l == glOffice2007; }

} // namespace

void TLoomStringGrid::SetFlat(bool Value)
{
    if (d->FFlat == Value)
        return;
    d->FFlat = Value;
    // Flat fixed cells get no 3D frame from the platform either.
    SetCtl3D(!Value);
    if (!(ComponentState() & csLoading))
        Invalidate();
}

bool TLoomStringGrid::IsSortHeaderCell(int ACol, int RCol, int ARow)
{
    if (!IsSortIndicatorRow(RCol, ARow) || FixedRows() == 0)
        return false;
    if (RCol != d->FSortSettings->Column && d->FSortIndexes->FindIndex(RCol) < 0)
        return false;
    return ACol >= FixedCols() || d->FSortSettings->FixedCols;
}

void TLoomStringGrid::Paint()
{
    TCanvas *c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsSolid);
    TBaseGrid::Paint();
    if (EditorMode() && InplaceEditor() && InplaceEditor()->Visible()) {
        // A frame around the cell being edited.
        const bool lines = Options() & (goVertLine | goHorzLine);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(GridLineWidth() < 1 || !lines ? Color() : GridLineColor());
        TRect r = CellRect(Col(), Row());
        if (!r.IsEmpty()) {
            InflateRect(r, 1, 1);
            c->FrameRect(r);
        }
    }
    c->Pen()->SetColor(clBlack);
    if (!d->FBackGround->Bitmap()->Empty() || d->FBackGround->ColorTo() != clNone)
        DrawGridBackgroundArea();
    PaintDesignHelper();
    // An editor closed by any path takes its focus frame along.
    if (FocusWindowShown() && !EditMode() && !EditorMode())
        HideFocusWindow();
    InvalidateScrollControls();
    Fire(OnPainted, this);
}

void TLoomStringGrid::DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    // The platform paints displayed columns; the cell lives under the real one.
    if (IsUnmappedDisplayCol(ACol, d->FNumHidden) || !ACanvas)
        return;
    TGridCellPaint P;
    TCanvas *C = ACanvas;
    P.Canvas = C;
    P.Col = ACol;
    P.Row = ARow;
    P.R = ARect;
    P.State = AState;
    P.RCol = ACol < ColCount() ? RealColIndex(ACol) : ACol;
    const int rc = P.RCol;
    P.SelRow = d->FMouseActions->DisjunctRowSelect() && d->FMouseActions->RowSelectPersistent ? RealRowIndex(ARow) : ARow;
    P.FilterGlyph = ARow == FilterDropDownRow() && GetColumnFilter(rc);
    const bool designing = ComponentState() & csDesigning;
    const TRect cellR = ARect;

    // In-cell scroll bar at the right edge.
    if (HasScrollBar(rc, ARow)) {
        const TScrollProp sp = GetScrollProp(rc, ARow);
        if (sp.PageSize < sp.Range) {
            const int w = GetSystemMetrics(SM_CXVSCROLL);
            const int pos = GetScrollPosition(rc, ARow);
            TRect bar(P.R.Right - w, P.R.Top, P.R.Right, P.R.Bottom);
            PaintScrollTrack(C, bar);
            TRect up(bar.Left, bar.Top, bar.Right, bar.Top + w), down(bar.Left, bar.Bottom - w, bar.Right, bar.Bottom);
            DrawFrameControl(C->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP);
            DrawFrameControl(C->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN);
            const int track = std::max(0, bar.Height() - 2 * w);
            const int thumb = sp.Range > 0 ? std::max(8, track * sp.PageSize / sp.Range) : track;
            const int span = std::max(1, sp.Range - sp.PageSize);
            TRect t(bar.Left, bar.Top + w + (track - thumb) * std::clamp(pos, 0, span) / span, bar.Right, 0);
            t.Bottom = t.Top + thumb;
            DrawEdge(C->Handle(), &t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            P.R.Right -= w;
            P.ScrollPos = pos;
        }
    }

    // The cell's look (unselected: the text step applies the selection).
    GetVisualProperties(ACol, ARow, P.State, false, false, true, C->Brush(), P.ColorTo, P.MirrorColor,
                        P.MirrorColorTo, C->Font(), P.HA, P.VA, P.WW, P.GD);
    P.Graphic = GetCellGraphicLayout(rc, ARow, P.GW, P.GH, P.TextShown, P.GHA, P.GVA);
    if (rc == 0 && HasNodes() && IsNode(ARow))
        P.GW = GetNodeLevel(ARow) * 12 + 4;

    if ((P.State & gdSelected) && !(P.State & gdFocused) && d->FSelState->Color() == clNone) {
        // Without a selection colour the frame had nothing to fill with.
        C->Brush()->SetColor(clHighlight);
        C->Brush()->SetStyle(bsSolid);
        C->FillRect(ARect);
    }
    if (ZoomFactor != 0)
        C->Font()->SetSize(C->Font()->Size() + ZoomFactor);
    P.CellBrush = C->Brush()->Color();
    P.CellFont = C->Font()->Color();
    P.LinkColor = URLColor;

    P.Fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (P.Fixed && HoverRow() && ARow == HoverRowIdx() && (HoverRowCells() & hcFixed))
        P.Fixed = false;
    TRect &R = P.R;

    // Fixed-cell backgrounds by look.
    if (P.Fixed && IsMirrorLook(d->FLook)) {
        const bool inFixedRows = ARow < FixedRows();
        const bool inFixedCols = ACol < FixedCols();
        const bool hoverAllowed = (HoverFixedCells == hfAll && (inFixedRows || inFixedCols)) ||
                                  (HoverFixedCells == hfFixedRows && inFixedRows) ||
                                  (HoverFixedCells == hfFixedColumns && inFixedCols);
        const bool hovered = hoverAllowed && !designing && ACol == d->FPointer->HoverFixedX() && ARow == d->FPointer->HoverFixedY();
        auto gradient = [&](TFixedGradientState s, const TRect &r, bool frame) {
            DrawGradientBackground(C, r, FixedGradientColor(s, fgFrom), FixedGradientColor(s, fgTo),
                                   FixedGradientColor(s, fgMirrorFrom), FixedGradientColor(s, fgMirrorTo), true,
                                   frame ? FixedGradientColor(s, fgBorder) : clNone, false, true);
        };
        if (hovered) {
            ++R.Bottom;
            bool button = d->FControlLook->FixedDropDownButton;
            if (button)
                Fire(OnCanShowFixedDropDown, this, rc, button);
            if (!d->FPointer->MouseDown()) {
                gradient(fgHover, R, true);
            } else if (button) {
                // The drop-down open: its button pressed, the rest hovered.
                TRect rest = R, btn = R;
                rest.Right = btn.Left = R.Right - 16;
                gradient(d->FPointer->DropDownDown() ? fgHover : fgDown, rest, true);
                gradient(d->FPointer->DropDownDown() ? fgDown : fgHover, btn, true);
            } else {
                gradient(fgDown, R, true);
            }
            if (button) {
                C->Pen()->SetColor(FixedGradientColor(d->FPointer->MouseDown() ? fgDown : fgHover, fgBorder));
                PenLine(C, R.Right - 16, R.Top, R.Right - 16, R.Bottom);
                DrawSmallTriangle(C, R.Right - 8, R.Top + 8, clBlack);
                R.Right -= 16;
            }
        } else if (ActiveCellShow && ((FixedCols() > 0 && ACol == FixedCols() - 1 && ARow == Row()) ||
                                      (FixedRows() > 0 && ARow == FixedRows() - 1 && ACol == Col()))) {
            DrawGradientBackground(C, R, ActiveCellColor, ActiveCellColorTo, clNone, clNone, true, clNone, false,
                                   true);
        } else if (d->FSortSettings->Column != -1 && d->FSortSettings->HeaderColor() != clNone &&
                   rc == d->FSortSettings->Column && ARow == FixedRows() - 1 &&
                   (ACol >= FixedCols() || d->FSortSettings->FixedCols)) {
            DrawGradientBackground(C, R, d->FSortSettings->HeaderColor(), d->FSortSettings->HeaderColorTo(),
                                   d->FSortSettings->HeaderMirrorColor(), d->FSortSettings->HeaderMirrorColorTo(), true,
                                   clNone, false, true);
        } else if (!d->FFlat) {
            DrawGradientBackground(C, R, P.CellBrush, P.ColorTo, P.MirrorColor, P.MirrorColorTo, true,
                                   d->FLook == glVista ? clWhite : clNone, true, true);
        }
    }

    // Row indicator in the current row.
    const bool indicator = rc == 0 && ARow == Row() && FixedCols() > 0 && !d->FRowIndicator->Empty() &&
                           !(RowCount() == FixedRows() && FixedRowAlways);
    if (indicator) {
        const int bh = d->FRowIndicator->Height();
        int y = R.Top;
        if (VAlignment == vtaCenter)
            y = R.Top + (R.Height() - bh) / 2;
        else if (VAlignment == vtaBottom)
            y = R.Bottom - bh;
        DrawTransparentBitmap(C, d->FRowIndicator.get(), C->Brush()->Color(),
                              TRect(R.Left + 2, y, R.Left + 2 + d->FRowIndicator->Width(), y + bh));
        R.Left += d->FRowIndicator->Width() + 2;
    }

    // List-view header look.
    if (P.Fixed && d->FLook == glListView && !d->FFlat) {
        if (IsThemeActive()) {
            const bool inside = (ACol == d->FPointer->HoverFixedX() && ARow == d->FPointer->HoverFixedY()) || TPoint(ACol, ARow) == d->FPointer->HotFixedCell();
            int part = 3, state = 1;
            if (inside && d->FPointer->MouseDown()) {
                part = 1;
                state = 3;
            } else if (inside) {
                part = 1;
                state = 2;
            }
            if (HTHEME th = OpenThemeData(Handle(), QStringLiteral("header"))) {
                TRect hr = R;
                DrawThemeBackground(th, C->Handle(), part, state, &hr, nullptr);
                CloseThemeData(th);
            }
            C->Pen()->SetColor(clWhite);
            PenLine(C, R.Left, R.Top, R.Right, R.Top);
        } else {
            C->Brush()->SetColor(clBtnFace);
            C->Pen()->SetColor(clWhite);
            C->Rectangle(R);
        }
    }

    // Modified-row mark.
    if (ACol == 0 && d->FShowModified->Enabled() && RowModified(RealRowIndex(ARow))) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(d->FShowModified->Color());
        C->Pen()->SetColor(d->FShowModified->Color());
        C->Rectangle(cellR.Right - 4, cellR.Top, cellR.Right, cellR.Bottom);
    }

    Fire(OnCustomCellBkgDraw, this, C, rc, ARow, P.State, R, false);

    // Always-visible editor buttons.
    if (!P.Fixed && (d->FControlLook->DropDownAlwaysVisible || d->FControlLook->SpinButtonsAlwaysVisible)) {
        int look = d->FControlLook->FlatButton() ? blFlat : IsThemeActive() ? blThemed : blClassic;
        if (d->FFlat && d->FTones.Background.BrushColor != clNone)
            look = blTones;
        bool canEdit = true;
        CanEditCellEx(rc, ARow, canEdit);
        const int state = canEdit ? bstNormal : bstDisabled;
        if (d->FControlLook->DropDownAlwaysVisible && HasComboBox(rc, ARow)) {
            DrawComboButtonGlyph(C, Handle(), TRect(R.Right - 16, R.Top, R.Right, R.Bottom), look, state, d->FTones);
            R.Right -= 16;
        } else if (d->FControlLook->SpinButtonsAlwaysVisible && HasSpinEdit(rc, ARow)) {
            DrawSpinButtonGlyphs(C, Handle(), TRect(R.Right - 16, R.Top, R.Right, R.Bottom), look, state, d->FTones);
            R.Right -= 16;
        }
    }

    // A graphic that paints before the text, then the text.
    if (P.Graphic && P.Graphic->CellType == ctInterface) {
        if (auto *intf = dynamic_cast<IGridCellInterface *>(P.Graphic->CellBitmap()); intf && intf->IsBackground()) {
            TRect ir = R;
            InflateRect(ir, 1, 1);
            intf->Draw(C, ir, this, P.State & gdSelected, ARow, rc);
            P.GraphicDone = true;
        }
    }
    const bool customDraws = (OnDrawCell || OnCustomCellDraw) && NoDefaultDraw;
    if (P.TextShown && !customDraws && !(P.Graphic && NoImageAndText))
        DrawCellText(P);

    // Back to the cell's rectangle and colours for the borders.
    R.Right = cellR.Right;
    C->Brush()->SetColor(P.CellBrush);
    C->Font()->SetColor(P.CellFont);
    InflateRect(R, 1, 1);
    DrawCellBorders(P, R);
    if (indicator)
        R.Left -= d->FRowIndicator->Width() + 2;

    // The look's lines on fixed cells.
    if (P.Fixed && !d->FFlat) {
        const TGridOptions opts = Options();
        const TColor dark = DarkenColorByHalf(FixedColor());
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        if (d->FLook == glClassic) {
            TRect e = R;
            ++e.Top;
            --e.Bottom;
            ++e.Left;
            DrawEdge(C->Handle(), &e, BDR_RAISEDINNER, BF_LEFT);
            DrawEdge(C->Handle(), &e, BDR_RAISEDINNER, BF_TOP);
            DrawEdge(C->Handle(), &e, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
            C->Pen()->SetColor(clBlack);
            C->MoveTo(e.Right - 1, e.Top);
            C->LineTo(e.Right - 1, e.Bottom - 1);
            C->LineTo(e.Left - 1, e.Bottom - 1);
        } else if (d->FLook == glRAZ || d->FLook == glXP) {
            TRect e = R;
            ++e.Bottom;
            if (opts & goFixedHorzLine) {
                C->Pen()->SetColor(dark);
                PenLine(C, e.Left, e.Bottom - 1, e.Right, e.Bottom - 1);
                C->Pen()->SetColor(clWhite);
                C->MoveTo(e.Right - 2, e.Top + 1);
                C->LineTo(e.Left + 1, e.Top + 1);
                C->LineTo(e.Left + 1, e.Bottom - 1);
            }
        } else if (d->FLook == glSoft) {
            TRect e = R;
            ++e.Right;
            ++e.Bottom;
            if (opts & goFixedHorzLine) {
                C->Pen()->SetColor(dark);
                PenLine(C, e.Left, e.Bottom - 1, e.Right, e.Bottom - 1);
                C->Pen()->SetColor(clWhite);
                C->MoveTo(e.Right, e.Top + 1);
                C->LineTo(e.Left + 1, e.Top + 1);
                C->LineTo(e.Left + 1, e.Bottom - 1);
            }
            if (opts & goFixedVertLine) {
                C->Pen()->SetColor(dark);
                PenLine(C, e.Right - 2, e.Top, e.Right - 2, e.Bottom - 1);
                C->Pen()->SetColor(clWhite);
                PenLine(C, e.Right - 1, e.Top, e.Right - 1, e.Bottom - 1);
            }
        }
    }

    if (P.Fixed)
        d->PaintPushedFixedCell(C, ACol, ARow, R);

    // Fixed right columns of a flat grid.
    if (d->FFlat && d->FLook != glClassic && d->FFixedRightCols > 0 && rc >= AllColCount() - d->FFixedRightCols) {
        C->Pen()->SetColor(0x808080);
        C->Pen()->SetWidth(1);
        if (Options() & goFixedHorzLine) {
            PenLine(C, R.Left - 1, R.Top - 1, R.Right, R.Top - 1);
            PenLine(C, R.Left - 1, R.Bottom, R.Right, R.Bottom);
        }
        if (Options() & goFixedVertLine) {
            PenLine(C, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom);
            PenLine(C, R.Right, R.Top - 1, R.Right, R.Bottom);
        }
    }

    if (rc == 0 && ARow >= FixedRows() && HasNodes() && d->FCellNode->ShowTree())
        DrawTreeLines(P, R);

    // The graphic after the text.
    if (P.Graphic && !P.GraphicDone) {
        TRect gr = R;
        if (P.Fixed)
            ++gr.Top;
        DrawCellGraphic(P, gr, P.Graphic, P.VA);
    }

    if (OnDrawCell) {
        const TRect dr(R.Left + 1, R.Top + 1, R.Right - GridLineWidth(), R.Bottom - GridLineWidth());
        OnDrawCell(this, rc, ARow, dr, P.State);
    }
    Fire(OnCustomCellDraw, this, C, rc, ARow, P.State, R, false);

    // Focus rectangle on the current cell.
    if (!HideFocusRect && !(Options() & goRowSelect) && Focused()) {
        const TPoint base = BaseCell(rc, ARow);
        if (DisplColIndex(base.X) == Col() && base.Y == Row() && !IsFixed(Col(), Row())) {
            TRect f = R;
            InflateRect(f, GridLineWidth() - 1, GridLineWidth() - 1);
            --f.Right;
            --f.Bottom;
            C->Brush()->SetStyle(bsSolid);
            C->DrawFocusRect(f);
        }
    }

    // While designing, the header tells which real column each display
    // column shows (columns may be moved or hidden).
    if (designing && ARow == 0 && ShowColumnNumbers()) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetName(QString());
        C->Font()->SetSize(8);
        C->Font()->SetStyle(TFontStyles(0));
        C->Font()->SetColor(0x808080);
        TRect nr = R;
        nr.Right -= 2;
        C->DrawText(QString::number(rc), nr, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_NOPREFIX);
    }

    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(P.CellBrush);
    C->Font()->SetColor(P.CellFont);
}

void TLoomStringGrid::DrawCellText(TGridCellPaint &P)
{
    TCanvas *C = P.Canvas;
    const int rc = P.RCol, ARow = P.Row, ACol = P.Col;
    const TRect R = P.R;
    const bool fixedByHook = IsFixed(ACol, ARow);

    // Selection colours.
    const bool disjunctRowSel = d->FMouseActions->DisjunctRowSelect() && (Options() & goRowSelect) &&
                                RowSelect(P.SelRow) && ACol >= FixedCols() &&
                                ACol <= ColCount() - d->FFixedRightCols - 1;
    if (((P.State & gdSelected) || disjunctRowSel) && !P.Fixed) {
        if (d->FSelState->ShowSelection()) {
            if (d->FSelState->Color() != clNone)
                C->Brush()->SetColor(d->FSelState->Color());
            if (d->FSelState->TextColor() != clNone && Enabled()) {
                C->Font()->SetColor(d->FSelState->TextColor());
                P.LinkColor = d->FSelState->TextColor();
            }
        } else if (!Focused() || HasCheckBox(rc, ARow)) {
            C->Brush()->SetColor(P.CellBrush);
            C->Font()->SetColor(P.CellFont);
            P.LinkColor = URLColor;
        }
    }

    // The text and its kind.
    QString text = GetFormattedCell(rc, ARow);
    int kind = ClassifyCellText(text, EnableHTML);
    if (kind == ctkFormula) {
        text = GetCellTextForFilter(rc, ARow);
        kind = ClassifyCellText(text, EnableHTML);
    }
    if (kind == ctkWide) {
        text = DecodeWideCellText(text);
        kind = ctkPlain;
    }
    int errPos = 0, errLen = 0;
    GetMarker(rc, ARow, errPos, errLen);
    if (CellIsPassword(rc, ARow))
        text.fill(PasswordChar);

    TRect T = R;
    if (!fixedByHook) {
        T.Left += GridLineWidth();
        T.Top += GridLineWidth();
    }
    const bool hadClip = C->HasClip();
    const QRegion oldClip = C->ClipRegion();
    if (P.ScrollPos > 0) {
        C->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
        OffsetRect(T, 0, -P.ScrollPos);
    }

    // Filter glyph at the right.
    if (P.FilterGlyph) {
        const bool active = d->FOrder->FilterActive() && d->FFilter->HasFilter(rc);
        TBitmap *g = active ? d->FFilterDropDown->GlyphActive() : d->FFilterDropDown->Glyph();
        if (g && !g->Empty())
            DrawTransparentBitmap(C, g, C->Brush()->Color(),
                                  TRect(R.Right - 16, R.Top, R.Right - 16 + g->Width(), R.Top + g->Height()));
        else
            DrawResourceBitmap(C, FixedColor(), TRect(R.Right - 16, R.Top, R.Right, R.Top + 16),
                               QStringLiteral("LSGFILT"));
    }

    // Disjunct selections: a cell outside them looks unselected.
    if (!P.Fixed && !d->FPointer->MouseDown() &&
        ((d->FMouseActions->DisjunctRowSelect() && !RowSelect(P.SelRow)) ||
         (d->FMouseActions->DisjunctColSelect() && !d->FSelState->ColSelected(ACol)))) {
        C->Brush()->SetColor(Color());
        C->Font()->SetColor(Font()->Color());
        P.LinkColor = URLColor;
        GetCellColor(rc, ARow, P.State, C->Brush(), C->Font());
        if (ZoomFactor != 0)
            C->Font()->SetSize(C->Font()->Size() + ZoomFactor);
    }

    const bool ownColor = HasCellProperties(rc, ARow) && CellProperties(rc, ARow)->BrushColor() != clNone;
    const TBackGroundCells bgCells = d->FBackGround->Cells();
    const bool bgHere = bgCells == bcAll || (bgCells == bcNormal && !P.Fixed) || (bgCells == bcFixed && P.Fixed);
    const bool selected = P.State & gdSelected;
    if (!d->FBackGround->Bitmap()->Empty() && !ownColor && bgHere && !(d->FSelState->ShowSelection() && selected)) {
        TRect br = T;
        br.Left -= GridLineWidth() - 1;
        br.Top -= GridLineWidth() - 1;
        if (d->FBackGround->Display() == bdTile)
            DrawCellBackgroundTile(C, ACol, ARow, br);
        else
            DrawCellBackgroundBitmap(C, br);
    }
    const TBackGroundDisplay disp = d->FBackGround->Display();
    if ((disp == bdGradientHorz || disp == bdGradientVert) && bgHere) {
        const TCellType ct = P.Graphic ? P.Graphic->CellType : ctNone;
        const bool boxKind = ct == ctCheckBox || ct == ctDataCheckBox || ct == ctRadio || ct == ctButton ||
                             ct == ctRadioButton;
        const bool skipSel = d->FSelState->ShowSelection() && ((selected && !(P.State & gdFocused)) ||
                                                ((P.State & gdFocused) && (Options() & goDrawFocusSelected)));
        if ((!ownColor || boxKind) && !skipSel) {
            TRect gr = T;
            gr.Left -= 1;
            gr.Top -= GridLineWidth();
            gr.Bottom += GridLineWidth() - 1;
            DrawCellBackgroundGradient(C, gr);
        }
    }

    // Selection rectangle and its resize handle.
    const TGridRect sel = Selection();
    if (d->FSelState->Rectangle() && !P.Fixed && ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top &&
        ARow <= sel.Bottom) {
        TPoint tl(sel.Left, sel.Top);
        if (IsMergedCell(RealColIndex(sel.Left), sel.Top)) {
            const TPoint b = BaseCell(RealColIndex(sel.Left), sel.Top);
            tl = TPoint(DisplColIndex(b.X), b.Y);
        }
        C->Pen()->SetColor(SelectionRectangleColor);
        C->Pen()->SetWidth(2);
        const int l = T.Left - GridLineWidth() + 1, r = T.Right - 1, t = T.Top - GridLineWidth() + 1, b = T.Bottom;
        if (ACol == tl.X)
            PenLine(C, l, t, l, b);
        if (ACol == sel.Right)
            PenLine(C, r, t, r, b);
        if (ARow == tl.Y)
            PenLine(C, l, t, r, t);
        if (ARow == sel.Bottom)
            PenLine(C, l, b - 1, r, b - 1);
        if (d->FSelState->Resizer() && ACol == sel.Right && ARow == sel.Bottom) {
            C->Brush()->SetColor(SelectionRectangleColor);
            C->FillRect(TRect(r - 3, b - 4, r + 1, b));
        }
        C->Pen()->SetWidth(1);
        if (selected)
            C->Brush()->SetColor(d->FSelState->Color() != clNone ? d->FSelState->Color() : clHighlight);
    }

    // Room the graphic takes beside the text.
    if (P.TextShown) {
        T.Left += XYOffset.X;
        T.Top += XYOffset.Y;
        if (!XYOffsetTopLeftOnly)
            T.Right -= XYOffset.X;
        switch (P.GHA) {
        case haBeforeText:
            T.Left += P.GW;
            if (P.HA == taLeftJustify)
                P.SortGlyphOffset = P.GW;
            break;
        case haAfterText:
            T.Right -= P.GW;
            break;
        case haLeft:
            P.SortGlyphOffset = P.GW;
            break;
        default:
            break;
        }
        if (P.GVA == vaAboveText)
            T.Top += P.GH;
        else if (P.GVA == vaUnderText)
            T.Bottom -= P.GH;
        if (rc == 0 && HasNodes() && !IsNode(ARow))
            T.Left += GetNodeIndent(ARow);
    }

    const bool sortHeader = IsSortHeaderCell(ACol, rc, ARow);
    const int sortIdx = d->FSortIndexes->FindIndex(rc);
    const bool glyphShown = !(sortIdx > 0) || d->FSortSettings->IndexShow;
    auto glyphY = [&](const TRect &r) {
        switch (P.VA) {
        case vtaCenter: return r.Top + r.Height() / 2;
        case vtaBottom: return r.Bottom - 8;
        default: return r.Top + 8;
        }
    };

    C->SetBkMode(TRANSPARENT);
    if (kind == ctkHtml) {
        if (P.FilterGlyph)
            T.Right -= 18;
        T.Left -= 1;
        if (sortHeader)
            T.Right -= 10;
        THtmlCellParams hp = d->HtmlCellSources();
        hp.URLColor = P.LinkColor;
        hp.BlinkOn = !EnableBlink || BlinkPhase;
        hp.HoverOnly = URLUnderlineOnHover;
        hp.WordWrap = P.WW;
        hp.Selected = selected && d->FSelState->TextColor() != clNone && d->FSelState->ShowSelection() && !P.Fixed;
        hp.Window = Handle();
        d->HtmlPaintParams(ACol, ARow, hp);
        d->RecordHtmlCell(ACol, ARow, T, C->Font(), P.WW);
        THtmlCellResult res;
        C->Brush()->SetStyle(bsClear);
        DrawHtmlCell(C, text, T, hp, res);
        C->Brush()->SetStyle(bsSolid);
        P.TextWidth = res.XSize + 2;
        if (sortHeader && glyphShown)
            DrawSortGlyph(C, rc, glyphY(T), T.Right + 2);
    } else if (kind == ctkRichText) {
        C->Pen()->SetColor(C->Brush()->Color());
        if (!(selected && !(P.State & gdFocused) && d->FSelState->Color() == clNone))
            C->FillRect(T);
        C->Brush()->SetStyle(bsClear);
        DrawRichTextCell(rc, ARow, T, C);
        C->Brush()->SetStyle(bsSolid);
        C->Font()->SetColor(clBlack);
    } else {
        if (sortHeader && P.HA == taCenter && ARow == d->FSortSettings->Row && rc == d->FSortSettings->Column)
            T.Left += 10;
        bool link = false;
        if (URLShow && IsUrlText(text)) {
            link = true;
            if (!URLFull)
                StripUrlScheme(text);
            C->Font()->SetStyle(C->Font()->Style() | fsUnderline);
            C->Font()->SetColor(P.LinkColor);
        }
        UINT fmt = DT_EDITCONTROL;
        const bool oneLine = CountTextLines(text, MultilineCells) <= 1;
        if (oneLine && !P.WW) {
            QString rest = text;
            text = SplitFirstLine(rest, false);
            fmt = DT_SINGLELINE;
            if (EnhTextSize)
                fmt |= DT_END_ELLIPSIS;
        }
        if (P.WW && !MultilineCells && EnhTextSize)
            fmt |= DT_END_ELLIPSIS;
        fmt |= DT_EXPANDTABS | DT_NOPREFIX;
        if (P.HA == taRightJustify)
            fmt |= DT_RIGHT;
        else if (P.HA == taCenter)
            fmt |= DT_CENTER;
        if (P.VA == vtaCenter)
            fmt |= DT_VCENTER;
        else if (P.VA == vtaBottom)
            fmt |= DT_BOTTOM;
        if (P.WW || MultilineCells)
            fmt |= DT_WORDBREAK | DT_EDITCONTROL;
        else
            fmt |= DT_SINGLELINE;
        if (BiDiMode() == bdRightToLeft)
            fmt = ApplyBiDiFlags(fmt, 1);
        if (P.FilterGlyph)
            T.Right -= 16;
        C->Brush()->SetStyle(bsClear);
        if (P.Graphic && !text.isEmpty()) {
            TRect m = T;
            QString t = text;
            C->DrawTextEx(t, m, fmt | DT_CALCRECT);
            P.TextWidth = m.Width() + 2;
        }
        QString t = text;
        TRect tr = T;
        C->DrawTextEx(t, tr, fmt);
        if (errLen > 0 && (!P.Graphic || P.Graphic->CellType == ctEmpty || P.Graphic->CellType == ctValue))
            DrawErrorZigzag(this, C, text, T, 0, errPos, errLen);
        C->Brush()->SetStyle(bsSolid);
        if (sortHeader && glyphShown) {
            TRect sr = R;
            if (P.FilterGlyph)
                sr.Right -= 16;
            const int tw = C->TextWidth(text);
            const int w = std::max(0, std::min(tw, sr.Width() - 16));
            int x = sr.Left + w + P.SortGlyphOffset + 10;
            if (P.HA == taRightJustify)
                x = sr.Right - w - 10;
            else if (P.HA == taCenter)
                x = sr.Left + 8;
            DrawSortGlyph(C, rc, glyphY(sr), x);
        }
        if (link)
            C->Font()->SetStyle(C->Font()->Style() & ~TFontStyles(fsUnderline));
    }
    if (P.ScrollPos > 0)
        C->SelectClipRgn(hadClip ? &oldClip : nullptr);
}

void TLoomStringGrid::DrawCellBorders(TGridCellPaint &P, TRect R)
{
    TCanvas *C = P.Canvas;
    TPen saved;
    saved.Assign(C->Pen());
    TCellBorders borders = 0;
    GetCellBorder(P.RCol, P.Row, C->Pen(), borders);
    if (borders == 0 && !OnGetCellBorderProp) {
        C->Pen()->Assign(&saved);
        return;
    }
    TPen lp, tp, rp, bp;
    lp.Assign(C->Pen());
    tp.Assign(C->Pen());
    rp.Assign(C->Pen());
    bp.Assign(C->Pen());
    Fire(OnGetCellBorderProp, this, P.Row, P.RCol, &lp, &tp, &rp, &bp);
    const int half = (C->Pen()->Width() + 1) / 2;
    if (Options() & goVertLine) {
        R.Left += half;
        R.Right -= half;
    }
    if (Options() & goHorzLine)
        R.Bottom -= half;
    if (borders & CellBorderBit(cbLeft)) {
        C->Pen()->Assign(&lp);
        PenLine(C, std::max(0, R.Left), R.Top, std::max(0, R.Left), R.Bottom);
    }
    if (borders & CellBorderBit(cbRight)) {
        C->Pen()->Assign(&rp);
        PenLine(C, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    }
    if (borders & CellBorderBit(cbTop)) {
        C->Pen()->Assign(&tp);
        R.Top += half;
        const int y = GridLineWidth() == 0 ? R.Top + 1 : std::max(0, R.Top - GridLineWidth());
        PenLine(C, R.Left, y, R.Right, y);
    }
    if (borders & CellBorderBit(cbBottom)) {
        C->Pen()->Assign(&bp);
        PenLine(C, R.Left - GridLineWidth() - 1, R.Bottom - 1, R.Right, R.Bottom - 1);
    }
    C->Pen()->Assign(&saved);
}

void TLoomStringGrid::DrawTreeLines(TGridCellPaint &P, TRect R)
{
    TCanvas *C = P.Canvas;
    const int ARow = P.Row;
    const int indent = d->FCellNode->NodeIndent();
    C->Pen()->SetColor(d->FCellNode->TreeColor());
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    R.Left = GetNodeIndent(ARow);
    const int x = GetNodeIndent(ARow) + indent / 2 - indent + 2;
    const int mid = R.Top + R.Height() / 2;
    const int level = RowNodeLevel(this, ARow);
    if (level > 0)
        PenLine(C, x, mid, d->FCellNode->ShowTreeFull() ? R.Right : R.Left + 4, mid);
    // A child row joins the line of its node: down to its middle when it
    // ends a branch, through to the next row when that row goes on.
    const int spanType = GetNodeSpanType(ARow);
    if (spanType == 1)
        PenLine(C, x, R.Top, x, mid);
    else if (spanType == 2)
        PenLine(C, x, R.Top, x, R.Bottom + 4);
    const bool nextInOutline = ARow < RowCount() - 1 && RowNodeLevel(this, ARow + 1) > 0;
    for (int i = 1; i <= level; ++i) {
        const int xi = x - indent * i;
        PenLine(C, xi, R.Top, xi, mid);
        if (nextInOutline)
            PenLine(C, xi, mid, xi, R.Bottom + 4);
        else if (i < level)
            PenLine(C, xi, mid, x - indent * (i - 1), mid);
    }
}

// ===========================================================================
// Backgrounds

void TLoomStringGrid::DrawBackgroundBitmapAt(TCanvas *ACanvas, const TRect &R)
{
    TBitmap *bmp = d->FBackGround->Bitmap();
    if (bmp->Empty())
        return;
    const TRect at(d->FBackGround->Left(), d->FBackGround->Top(), d->FBackGround->Left() + bmp->Width(),
                   d->FBackGround->Top() + bmp->Height());
    TRect part;
    if (!IntersectRect(part, at, R))
        return;
    ACanvas->SetBkMode(TRANSPARENT);
    ACanvas->CopyRect(part, bmp->Canvas(), TRect(part.Left - at.Left, part.Top - at.Top, part.Right - at.Left,
                                                 part.Bottom - at.Top));
}

void TLoomStringGrid::DrawCellBackgroundBitmap(TCanvas *ACanvas, const TRect &R) { DrawBackgroundBitmapAt(ACanvas, R); }

void TLoomStringGrid::DrawBackgroundTiled(TCanvas *ACanvas, const TRect &R)
{
    TBitmap *bmp = d->FBackGround->Bitmap();
    const int bw = bmp->Width(), bh = bmp->Height();
    if (bw <= 0 || bh <= 0)
        return;
    for (int y = R.Top - 1; y < R.Bottom; y += bh)
        for (int x = R.Left - 1; x < R.Right; x += bw) {
            const int w = std::min(bw, R.Right - x), h = std::min(bh, R.Bottom - y);
            ACanvas->CopyRect(TRect(x, y, x + w, y + h), bmp->Canvas(), TRect(0, 0, w, h));
        }
}

void TLoomStringGrid::DrawCellBackgroundTile(TCanvas *ACanvas, int ACol, int ARow, const TRect &R)
{
    TBitmap *bmp = d->FBackGround->Bitmap();
    const int bw = bmp->Width(), bh = bmp->Height();
    if (bw <= 0 || bh <= 0)
        return;
    const bool normalOnly = d->FBackGround->Cells() == bcNormal;
    int px = 0, py = 0;
    for (int c = normalOnly ? FixedCols() : 0; c < ACol; ++c)
        px += ColWidths(c);
    for (int r = normalOnly ? FixedRows() : 0; r < ARow; ++r)
        py += RowHeights(r);
    px %= bw;
    py %= bh;
    const bool hadClip = ACanvas->HasClip();
    const QRegion old = ACanvas->ClipRegion();
    ACanvas->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
    for (int y = R.Top - 1 - py; y < R.Bottom; y += bh)
        for (int x = R.Left - 1 - px; x < R.Right; x += bw)
            ACanvas->CopyRect(TRect(x, y, x + bw, y + bh), bmp->Canvas(), TRect(0, 0, bw, bh));
    ACanvas->SelectClipRgn(hadClip ? &old : nullptr);
}

void TLoomStringGrid::DrawCellBackgroundGradient(TCanvas *ACanvas, const TRect &R)
{
    const bool horz = d->FBackGround->Display() == bdGradientHorz;
    const int extent = horz ? Width() : Height();
    const int a = horz ? R.Left : R.Top, b = horz ? R.Right : R.Bottom;
    // An empty control (zero extent) keeps the start colour throughout.
    const TColor from = BlendColorInRange(d->FBackGround->Color(), d->FBackGround->ColorTo(), 0, extent, a);
    const TColor to = BlendColorInRange(d->FBackGround->Color(), d->FBackGround->ColorTo(), 0, extent, b);
    DrawGradientSteps(ACanvas, from, to, 128, R, horz);
}

void TLoomStringGrid::DrawGridBackgroundArea()
{
    const TBackGroundDisplay disp = d->FBackGround->Display();
    const bool gradient = disp == bdGradientHorz || disp == bdGradientVert;
    if (gradient && d->FBackGround->ColorTo() == clNone)
        return;
    if (ColCount() == 0 || RowCount() == 0)
        return;
    TCanvas *C = Canvas();
    const int lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    const bool colShown = LeftCol() + VisibleColCount() >= lastCol;
    const bool rowShown = TopRow() + VisibleRowCount() >= lastRow;
    if (!colShown && !rowShown)
        return;
    const TRect client = ClientRect();
    int right = client.Right, bottom = client.Bottom;
    if (colShown) {
        TRect r = CellRect(lastCol, 0);
        InflateRect(r, GridLineWidth(), GridLineWidth());
        right = r.Right;
    }
    if (rowShown) {
        TRect r = CellRect(0, lastRow);
        InflateRect(r, GridLineWidth(), GridLineWidth());
        bottom = r.Bottom;
    }
    if (right >= client.Right && bottom >= client.Bottom)
        return;
    TRect area = client;
    if (d->FSearchFooter && d->FSearchFooter->Visible())
        area.Bottom -= 32;
    if (d->FFloatingFooter->Visible())
        area.Bottom -= DefaultRowHeight();
    // Only the room right of the last column and below the last row.
    const int saved = C->SaveDC();
    C->IntersectClipRect(client.Left, client.Top, client.Right, client.Bottom);
    if (colShown && rowShown)
        C->ExcludeClipRect(client.Left, client.Top, right, bottom);
    else if (colShown)
        C->IntersectClipRect(right, client.Top, client.Right, client.Bottom);
    else
        C->IntersectClipRect(client.Left, bottom, client.Right, client.Bottom);
    if (d->FBackGround->Bitmap()->Empty()) {
        if (gradient)
            DrawGradientSteps(C, d->FBackGround->Color(), d->FBackGround->ColorTo(), 128, area, disp == bdGradientHorz);
    } else if (disp == bdTile) {
        if (d->FBackGround->Cells() != bcFixed) {
            TRect from = area;
            if (d->FBackGround->Cells() == bcNormal) {
                const TRect first = CellRect(LeftCol(), TopRow());
                from.Left = first.Left + XYOffset.X;
                from.Top = first.Top + XYOffset.Y;
            }
            DrawBackgroundTiled(C, from);
        }
    } else {
        DrawBackgroundBitmapAt(C, area);
    }
    C->RestoreDC(saved);
}

// ===========================================================================
// Sizing lines and the border

void TLoomStringGrid::DrawSizingLineVert(int X)
{
    TCanvas *c = OverlayCanvas();
    int bottom = Height();
    if (RowCount() > 0) {
        const TRect last = CellRect(0, RowCount() - 1);
        if (!last.IsEmpty())
            bottom = std::min(bottom, last.Bottom);
    }
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    PenLine(c, X, 0, X, bottom);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetStyle(psSolid);
}

void TLoomStringGrid::DrawSizingLineHorz(int Y)
{
    TCanvas *c = OverlayCanvas();
    int right = Width();
    if (ColCount() > 0) {
        const TRect last = CellRect(ColCount() - 1, 0);
        if (!last.IsEmpty())
            right = std::min(right, last.Right);
    }
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    PenLine(c, 0, Y, right, Y);
    c->Pen()->SetMode(pmCopy);
    c->Pen()->SetStyle(psSolid);
}

void TLoomStringGrid::PaintNonClient(TCanvas *ACanvas)
{
    TBaseGrid::PaintNonClient(ACanvas);
    if (!ACanvas)
        return;
    const bool look = d->FLook == glSoft || (d->FLook >= glRAZ && d->FLook <= glOffice2007);
    if (!look || BorderStyle() != bsSingle || d->FBorderColor == clNone || d->FFlat)
        return;
    ACanvas->Brush()->SetStyle(bsSolid);
    if (FitCellsInGrid) {
        ACanvas->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
        ACanvas->FrameRect(TRect(0, 0, Width(), Height()));
        ACanvas->Brush()->SetColor(d->FBorderColor);
        ACanvas->FrameRect(TRect(1, 1, Width() - 1, Height() - 1));
    } else if (IsComCtlVersion6()) {
        ACanvas->Brush()->SetColor(d->FBorderColor);
        ACanvas->FrameRect(TRect(0, 0, Width(), Height()));
    }
}
