// Measuring and printing the cells of a row on a page.
#include "grid_io/gridprint_p.h"

#include "controls/celltext.h"
#include "controls/drawing.h"
#include "controls/filepicture.h"
#include "controls/htmlengine.h"
#include "controls/intlist.h"

#include <cmath>
#include <numbers>

namespace {

bool IsGraphicKind(TCellType k)
{
    switch (k) {
    case ctBitmap: case ctIcon: case ctImageList: case ctCheckBox: case ctDataCheckBox: case ctDataImage:
    case ctNode: case ctRadio: case ctImages: case ctPicture: case ctFilePicture: case ctProgress:
    case ctVirtCheckBox: case ctRowCheckBox: case ctProgressPie: case ctInterface:
        return true;
    default:
        return false;
    }
}

bool IsCheckKind(TCellType k)
{
    return k == ctCheckBox || k == ctDataCheckBox || k == ctVirtCheckBox || k == ctRowCheckBox;
}

// Lines of a cell by the print borders: top 1, left 2, right 4, bottom 8.
TCellBorders BorderFlags(TPrintBorders B)
{
    const TCellBorders all = CellBorderBit(cbTop) | CellBorderBit(cbLeft) | CellBorderBit(cbRight) |
                             CellBorderBit(cbBottom);
    switch (B) {
    case pbSingle:
    case pbDouble: return all;
    case pbHorizontal:
    case pbAroundHorizontal: return CellBorderBit(cbTop) | CellBorderBit(cbBottom);
    case pbVertical:
    case pbAroundVertical: return CellBorderBit(cbLeft) | CellBorderBit(cbRight);
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Cell look and text

void TGridPageJob::CellFont(int ACol, int ARow, TFont *Font, TBrush *Brush, TColor &ColorTo, TAlignment &HA,
                            TVAlignment &VA, bool &WW, TGridDrawState &State)
{
    TColor mirror = clNone, mirrorTo = clNone;
    TCellGradientDirection gd = GradientVertical;
    State = 0;
    HA = taLeftJustify;
    VA = vtaTop;
    WW = FGrid->WordWrap();
    ColorTo = clNone;
    FGrid->GetVisualProperties(ACol, ARow, State, true, false, true, Brush, ColorTo, mirror, mirrorTo, Font, HA, VA,
                               WW, gd);
    Font->SetHeight(FGrid->MapFontHeight(Font->Size()));
}

QString TGridPageJob::CellText(int ARow, int RealCol, int &Kind)
{
    QString s = FGrid->GetFormattedCell(RealCol, ARow);
    Kind = ClassifyCellText(s, FGrid->EnableHTML);
    switch (Kind) {
    case ctkRichText:
        s = FGrid->RichCellPlainText(s);
        break;
    case ctkFormula:
        s = FGrid->GetCellTextForFilter(RealCol, ARow);
        break;
    case ctkWide:
        s = DecodeWideCellText(s);
        break;
    default:
        break;
    }
    return s;
}

THtmlCellParams TGridPageJob::HtmlParams() const
{
    THtmlCellParams params;
    params.ForPrinter = true;
    params.ResFactor = FResRatio;
    params.Images = FGrid->GridImages;
    params.URLColor = FGrid->URLColor;
    return params;
}

// ---------------------------------------------------------------------------
// Measures

TPoint TGridPageJob::CellMeasure(int ACol, int ARow)
{
    const int rc = FGrid->RealColIndex(ACol);
    FGrid->Fontscalefactor = FScale;
    TColor colorTo;
    TAlignment ha;
    TVAlignment va;
    bool ww;
    TGridDrawState state;
    CellFont(ACol, ARow, FWorkFont.get(), FWorkBrush.get(), colorTo, ha, va, ww, state);
    int angle = 0;
    const bool rotated = FGrid->IsRotated(rc, ARow, angle);
    FWorkFont->SetOrientation(rotated ? angle * 10 : 0);
    FCanvas->Font()->Assign(FWorkFont.get());

    int kind = ctkPlain;
    QString text = CellText(ARow, rc, kind);
    TPoint graphic(0, 0);
    if (FSettings->PrintGraphics && FGrid->GetCellGraphic(rc, ARow)) {
        const TPoint p = FGrid->CalcPrintGraphicSize(rc, ARow, 0, 0, 1.0);
        graphic = TPoint(int(std::lround(p.X * FScreenFactor)), int(std::lround(p.Y * FScreenFactor)));
    }
    int w = 0, h = 0;
    if (kind == ctkHtml) {
        // The engine measures in device pixels.
        const int size = FWorkFont->Size();
        int xs = 0, ys = 0;
        InDeviceUnits(TRect(0, 0, 100000, -100000), [&](const TRect &d) {
            FCanvas->Font()->SetSize(std::max(1, int(std::lround(size * FScale))));
            THtmlCellParams params = HtmlParams();
            params.MeasureOnly = true;
            THtmlCellResult res;
            DrawHtmlCell(FCanvas, text, d, params, res);
            xs = res.XSize;
            ys = res.YSize;
        });
        const int dpx = std::max(FCanvas->LogPixelsX(), 1), dpy = std::max(FCanvas->LogPixelsY(), 1);
        w = int(std::lround(xs * 254.0 / dpx)) + graphic.X;
        h = int(std::lround(ys * 254.0 / dpy));
    } else {
        if (text.isEmpty())
            text = QStringLiteral("gh");
        const bool wrap = ww && FSettings->NoAutoSize && !rotated;
        if (!wrap) {
            int widest = 0, lines = 0;
            QString rest = text;
            do {
                QString line = SplitFirstLine(rest, FGrid->MultilineCells);
                if (FGrid->URLShow && !FGrid->URLFull && IsUrlText(line))
                    StripUrlScheme(line);
                widest = std::max(widest, FCanvas->TextWidth(line));
                ++lines;
            } while (FGrid->MultilineCells && !rest.isEmpty());
            w = widest + graphic.X;
            h = FCanvas->TextHeight(QStringLiteral("gh")) * lines;
        } else {
            const bool merged = FGrid->IsXMergedCell(rc, ARow);
            const int width = merged || ACol >= int(FWidths.size()) ? 100000 : std::max(FWidths[size_t(ACol)], 1);
            TRect r(0, 0, width, 0);
            FCanvas->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            w = r.Right - r.Left;
            h = std::abs(r.Top - r.Bottom);
        }
    }
    if (rotated) {
        const double a = angle * std::numbers::pi / 180.0;
        const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        const int rw = int(std::lround(w * c + h * s));
        const int rh = int(std::lround(std::max(w, h) * s + h * c));
        w = rw;
        h = rh;
    }
    TPoint size(std::max(w, graphic.X), std::max(h, graphic.Y));
    if (FGrid->OnCustomCellSize)
        FGrid->OnCustomCellSize(FGrid, FCanvas, rc, ARow, size, false);
    return size;
}

TPoint TGridPageJob::KeptMeasure(int ACol, int ARow)
{
    const long long cols = FRange.Right - FRange.Left + 1, rows = FRange.Bottom - FRange.Top + 1;
    constexpr long long MaxKept = 4'000'000;
    if (FScale != 1.0 || ARow < FRange.Top || ARow > FRange.Bottom || ACol < FRange.Left || ACol > FRange.Right ||
        cols * rows > MaxKept)
        return CellMeasure(ACol, ARow);
    if (FMeasures.empty())
        FMeasures.assign(size_t(cols * rows), TPoint(-1, -1));
    TPoint &kept = FMeasures[size_t((ARow - FRange.Top) * cols + (ACol - FRange.Left))];
    if (kept.X < 0)
        kept = CellMeasure(ACol, ARow);
    return kept;
}

int TGridPageJob::RowHeight(int ARow)
{
    if (ARow == FLastRow)
        return FLastRowHeight;
    int h = 0;
    if (FSettings->NoAutoSizeRow) {
        h = int(std::lround(FGrid->RowHeights(ARow) * FScreenFactor)) - 4;
    } else if (FSettings->UseFixedHeight) {
        h = FSettings->FixedHeight;
    } else {
        for (int c = std::max(FRange.Left, 0); c <= FRange.Right; ++c) {
            if (!ColPasses(c) || FGrid->IsYMergedCell(FGrid->RealColIndex(c), ARow))
                continue;
            h = std::max(h, KeptMeasure(c, ARow).Y);
        }
        if (h == 0) {
            h = FLastRowHeight;
        } else {
            h += h / 8;
            if (FGrid->OnPrintSetRowHeight)
                FGrid->OnPrintSetRowHeight(FGrid, ARow, h);
        }
    }
    FLastRow = ARow;
    FLastRowHeight = h;
    return h;
}

// ---------------------------------------------------------------------------
// Printing a row

int TGridPageJob::ColumnRight(int ACol, int Span) const
{
    int x = FIndents[size_t(ACol)];
    const int last = std::min(ACol + Span, int(FWidths.size()) - 1);
    for (int c = ACol; c <= last; ++c)
        x += FWidths[size_t(c)] + FGap;
    if (x > FW && FStripLast < int(FWidths.size()))
        x = FIndents[size_t(FStripLast)] + FWidths[size_t(FStripLast)] + FGap;
    return x;
}

int TGridPageJob::PrintRow(int Y, int AFirst, int ALast, int ARow)
{
    const int rh = PrintedRowHeight(ARow);
    if (!Drawing() || !PageDrawn())
        return rh;
    FGrid->Fontscalefactor = FScale;
    for (int c = AFirst; c <= ALast; ++c) {
        if (!ColPasses(c))
            continue;
        const int rc = FGrid->RealColIndex(c);
        int bc = rc, br = ARow;
        if (!FGrid->ResolveBaseCell(rc, ARow, bc, br))
            continue; // a covered cell: its block's base cell printed it
        const TPoint span = FGrid->CellSpan(rc, ARow);
        const int spanX = std::max(span.X, 0), spanY = std::max(span.Y, 0);
        int height = rh;
        for (int k = 1; k <= spanY && ARow + k < FGrid->RowCount(); ++k)
            height += PrintedRowHeight(ARow + k);
        bool cut = false;
        if (Y - height < FB + FSettings->FooterSize) {
            height = rh;
            cut = spanY > 0;
        }
        const TRect cell(FIndents[size_t(c)], Y, ColumnRight(c, spanX), Y - height);
        PrintCell(c, ARow, cell, cut, AFirst);
    }
    FGrid->Fontscalefactor = 1.0;
    return rh;
}

void TGridPageJob::PrintCell(int ACol, int ARow, const TRect &Cell, bool CutAtFooter, int AFirst)
{
    const int rc = FGrid->RealColIndex(ACol);
    // Lines, which the grid may change.
    TCellBorders flags = BorderFlags(FSettings->Borders);
    TPen pen;
    pen.SetWidth(1);
    pen.SetColor(FSettings->BorderColor);
    FGrid->GetCellPrintBorder(rc, ARow, &pen, flags);

    TFont font;
    TBrush brush;
    TColor colorTo = clNone;
    TAlignment ha;
    TVAlignment va;
    bool ww;
    TGridDrawState state;
    CellFont(ACol, ARow, &font, &brush, colorTo, ha, va, ww, state);

    // Background.
    if (brush.Color() != clNone) {
        if (colorTo != clNone) {
            const TColor from = brush.Color();
            InDeviceUnits(Cell, [&](const TRect &d) { DrawGradientSteps(FCanvas, from, colorTo, 64, d, true); });
        } else {
            FCanvas->Brush()->SetStyle(bsSolid);
            FCanvas->Brush()->SetColor(brush.Color());
            FCanvas->FillRect(Cell);
        }
    }

    int kind = ctkPlain;
    const QString text = CellText(ARow, rc, kind);
    TCellGraphic *g = FGrid->GetCellGraphic(rc, ARow);
    TRect textArea = Cell;
    if (FSettings->PrintGraphics && g && IsGraphicKind(g->CellType))
        textArea = PrintCellGraphic(ACol, ARow, g, Cell, ha, !text.isEmpty(), brush.Color());
    const bool radio = g && g->CellType == ctRadio;
    int angle = 0;
    const bool rotated = FGrid->IsRotated(rc, ARow, angle);
    if (!radio && !text.isEmpty())
        PrintCellText(text, kind, textArea, ha, va, ww, rotated ? angle : 0, FGrid->IsMergedCell(rc, ARow), &font);

    if (FGrid->OnCustomCellDraw) {
        const TPoint a = FCanvas->LPtoDP(TPoint(Cell.Left, Cell.Top));
        const TPoint b = FCanvas->LPtoDP(TPoint(Cell.Right, Cell.Bottom));
        FGrid->OnCustomCellDraw(FGrid, FCanvas, rc, ARow, state,
                                TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)),
                                true);
    }

    // Lines, the pen scaled to the page except on the preview.
    if (flags == 0 || pen.Style() == psClear)
        return;
    TPen old;
    old.Assign(FCanvas->Pen());
    FCanvas->Pen()->Assign(&pen);
    const int pw = FPass == pnDrawPreview ? pen.Width() : std::max(1, int(std::lround(pen.Width() * FScreenFactor)));
    FCanvas->Pen()->SetWidth(pw);
    if (flags & CellBorderBit(cbTop)) {
        FCanvas->MoveTo(Cell.Left, Cell.Top);
        FCanvas->LineTo(Cell.Right, Cell.Top);
    }
    if (flags & CellBorderBit(cbLeft)) {
        const int x = ACol != AFirst ? Cell.Left - pw : Cell.Left;
        FCanvas->MoveTo(x, Cell.Top);
        FCanvas->LineTo(x, Cell.Bottom);
    }
    if (flags & CellBorderBit(cbRight)) {
        FCanvas->MoveTo(Cell.Right, Cell.Top);
        FCanvas->LineTo(Cell.Right, Cell.Bottom);
    }
    if ((flags & CellBorderBit(cbBottom)) && !CutAtFooter) {
        FCanvas->MoveTo(Cell.Left, Cell.Bottom);
        FCanvas->LineTo(Cell.Right, Cell.Bottom);
    }
    FCanvas->Pen()->Assign(&old);
}

void TGridPageJob::PrintCellText(const QString &Text, int Kind, TRect R, TAlignment HA, TVAlignment VA, bool WW,
                                 int Angle, bool Merged, TFont *Font)
{
    FCanvas->Font()->Assign(Font);
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->SetBkMode(TRANSPARENT);
    FCanvas->SetTextColor(Font->Color());

    if (Kind == ctkHtml) {
        const int size = Font->Size();
        InDeviceUnits(R, [&](const TRect &d) {
            FCanvas->Font()->SetSize(std::max(1, int(std::lround(size * FScale))));
            THtmlCellParams params = HtmlParams();
            params.WordWrap = WW;
            THtmlCellResult res;
            DrawHtmlCell(FCanvas, Text, d, params, res);
        });
        return;
    }

    QString text = Text;
    if (FGrid->URLShow && IsUrlText(text)) {
        if (!FGrid->URLFull)
            StripUrlScheme(text);
        FCanvas->Font()->SetStyle(FCanvas->Font()->Style() | fsUnderline);
        FCanvas->Font()->SetColor(FGrid->URLColor);
        FCanvas->SetTextColor(FGrid->URLColor);
    }
    const int f = int(std::lround(FScreenFactor));
    const UINT hflag = HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;

    if (Angle != 0) {
        // Turned text starts at the lower left corner when it rises, else at the top.
        FCanvas->Font()->SetOrientation(Angle * 10);
        const int saved = FCanvas->SaveDC();
        FCanvas->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
        const bool rising = (Angle % 360 + 360) % 360 > 0 && (Angle % 360 + 360) % 360 < 180;
        FCanvas->TextOut(R.Left + FGw, rising ? R.Bottom + FGw : R.Top, text);
        FCanvas->RestoreDC(saved);
        FCanvas->Font()->SetOrientation(0);
        return;
    }
    if (WW && FSettings->NoAutoSize) {
        TRect r(R.Left + 2 * f + (HA == taLeftJustify ? FGw : 0), R.Top, R.Right - FGw, R.Bottom);
        FCanvas->DrawText(text, r, DT_WORDBREAK | DT_NOPREFIX | hflag);
        return;
    }
    const int lines = CountTextLines(text, FGrid->MultilineCells);
    const UINT vflag = VA == vtaBottom ? DT_BOTTOM : VA == vtaCenter ? DT_VCENTER : DT_TOP;
    if (lines <= 1) {
        QString rest = text;
        const QString line = SplitFirstLine(rest, false);
        TRect r(R.Left + FGw, R.Top, R.Right - FGw, R.Bottom);
        UINT fmt = DT_SINGLELINE | DT_NOPREFIX | hflag | vflag;
        if (FGrid->EnhTextSize && FSettings->NoAutoSize) {
            fmt |= DT_END_ELLIPSIS;
            r.Left = R.Left + int(std::lround(FGrid->XYOffset.X * FScreenFactor));
        }
        FCanvas->DrawText(line, r, fmt);
        return;
    }
    const int pitch = (FCanvas->TextHeight(QStringLiteral("gh")) + FSettings->RowSpacing) * 9 / 8;
    const int step = pitch - FSettings->RowSpacing;
    const int rowHeight = R.Top - R.Bottom;
    int y = R.Top;
    if (!Merged) {
        if (VA == vtaCenter)
            y -= (rowHeight - step * lines) / 2;
        else if (VA == vtaBottom)
            y -= rowHeight - step * lines;
    }
    QString rest = text;
    const int saved = FCanvas->SaveDC();
    FCanvas->IntersectClipRect(R.Left, R.Top, R.Right, R.Bottom);
    for (int i = 0; i < lines && !rest.isNull(); ++i) {
        const QString line = SplitFirstLine(rest, true);
        TRect r(R.Left + FGw, y, R.Right - FGw, y - step);
        FCanvas->DrawText(line, r, DT_SINGLELINE | DT_NOPREFIX | hflag | DT_TOP);
        y -= step;
    }
    FCanvas->RestoreDC(saved);
}

// ---------------------------------------------------------------------------
// Cell graphics

TRect TGridPageJob::PrintCellGraphic(int ACol, int ARow, TCellGraphic *G, TRect Cell, TAlignment HA, bool HasText,
                                     TColor BrushColor)
{
    const int rc = FGrid->RealColIndex(ACol);
    const TPoint p = FGrid->CalcPrintGraphicSize(rc, ARow, 0, 0, 1.0);
    int gw = int(std::lround(p.X * FScreenFactor)), gh = int(std::lround(p.Y * FScreenFactor));
    const int f = int(std::lround(FScreenFactor));
    const int cellW = Cell.Right - Cell.Left, cellH = Cell.Top - Cell.Bottom;
    TRect text = Cell;
    TCellHAlign h = G->CellHAlign;
    const bool control = IsCheckKind(G->CellType) || G->CellType == ctRadio;
    if (control && !HasText)
        h = HA == taRightJustify ? haRight : HA == taCenter ? haCenter : h;
    int x = Cell.Left;
    switch (h) {
    case haLeft:
    case haBeforeText:
        x = Cell.Left + f;
        text.Left = x + gw;
        break;
    case haRight:
    case haAfterText:
        x = Cell.Right - gw - f;
        text.Right = x;
        break;
    case haCenter:
        x = Cell.Left + (cellW - gw) / 2;
        break;
    case haFull:
        x = Cell.Left;
        gw = cellW;
        break;
    }
    int y = Cell.Top;
    switch (G->CellVAlign) {
    case vaTop:
        break;
    case vaBottom:
        y = Cell.Bottom + gh;
        break;
    case vaCenter:
        y = Cell.Top - (cellH - gh) / 2;
        break;
    case vaUnderText:
        y = Cell.Bottom + gh;
        text.Bottom = y;
        break;
    case vaAboveText:
        text.Top = Cell.Top - gh;
        break;
    case vaFull:
        gh = cellH;
        break;
    }
    const TRect box(x, y, x + gw, y - gh);
    TCanvas *C = FCanvas;
    TLoomStringGrid *Grid = FGrid;
    const TGridControlStyle style = Grid->ControlLook()->ControlStyle() == csFlat ? csFlat : csClassic;

    // A picture drawn on a bitmap of its own size, filled with the cell's colour.
    const auto stretchImage = [&](TImageList *il, int index, const TRect &d) {
        if (!il || index < 0)
            return;
        TBitmap bmp;
        bmp.SetSize(il->Width(), il->Height());
        bmp.Canvas()->Brush()->SetColor(BrushColor == clNone ? clWhite : BrushColor);
        bmp.Canvas()->FillRect(TRect(0, 0, il->Width(), il->Height()));
        il->Draw(bmp.Canvas(), 0, 0, index);
        C->StretchDraw(d, &bmp);
    };

    switch (G->CellType) {
    case ctBitmap:
    case ctIcon:
        if (auto *graphic = dynamic_cast<TGraphic *>(G->CellType == ctBitmap ? G->CellBitmap() : G->CellIcon()))
            InDeviceUnits(box, [&](const TRect &d) { C->StretchDraw(d, graphic); });
        break;
    case ctImageList:
    case ctDataImage:
        InDeviceUnits(box, [&](const TRect &d) {
            const int index = G->CellType == ctDataImage ? Grid->Ints(rc, ARow) : G->CellIndex;
            stretchImage(Grid->GetCellImageList(rc, ARow), index, d);
        });
        break;
    case ctImages:
        if (TImageList *il = Grid->GetCellImageList(rc, ARow)) {
            if (TIntList *list = Grid->GetCellImages(rc, ARow)) {
                const int iw = int(std::lround(il->Width() * FScreenFactor));
                const int ih = int(std::lround(il->Height() * FScreenFactor));
                int px = x, py = y;
                for (int i = 0; i < list->Count(); ++i) {
                    InDeviceUnits(TRect(px, py, px + iw, py - ih),
                                  [&](const TRect &d) { stretchImage(il, list->Items(i), d); });
                    if (G->CellBoolean)
                        px += iw;
                    else
                        py -= ih;
                }
            }
        }
        break;
    case ctPicture:
        if (auto *pic = dynamic_cast<TPicture *>(G->CellBitmap()); pic && pic->Graphic())
            InDeviceUnits(box, [&](const TRect &d) { C->StretchDraw(d, pic->Graphic()); });
        break;
    case ctFilePicture:
        if (auto *fp = dynamic_cast<TFilePicture *>(G->CellBitmap()))
            InDeviceUnits(box, [&](const TRect &d) { fp->DrawPicture(C, d); });
        break;
    case ctCheckBox:
    case ctRowCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        bool checked = G->CellBoolean;
        if (G->CellType == ctDataCheckBox || G->CellType == ctVirtCheckBox) {
            QString t = Grid->CheckTrue;
            Grid->GetCheckTrue(rc, ARow, t);
            checked = Grid->Cells(rc, ARow) == t;
        }
        InDeviceUnits(box, [&](const TRect &d) { Grid->DrawCheckBox(C, d, checked, 0, false, style, false, true); });
        break;
    }
    case ctRadio: {
        auto *items = dynamic_cast<TStrings *>(G->CellBitmap());
        InDeviceUnits(Cell, [&](const TRect &d) {
            Grid->DrawRadioGroup(C, d, G->CellBoolean, FResRatio, style, ARow, rc, false, items, false, G->CellIndex,
                                 items ? items->Count() : 0);
        });
        break;
    }
    case ctNode: {
        const int cx = x + gw / 2, cy = y - gh / 2;
        const TRect node(cx - 10, cy + 10, cx + 10, cy - 10);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Grid->CellNode()->Color);
        C->Pen()->SetColor(Grid->CellNode()->NodeColor);
        C->Pen()->SetWidth(1);
        C->Rectangle(node.Left, node.Top, node.Right, node.Bottom);
        C->MoveTo(cx - 6, cy);
        C->LineTo(cx + 7, cy);
        if (G->CellBoolean) {
            C->MoveTo(cx, cy + 6);
            C->LineTo(cx, cy - 7);
        }
        break;
    }
    case ctProgress: {
        const TRect bar(x, y + 2 * f, Cell.Right, y - gh - 4 * f);
        const TColor fg = G->CellBitmapColor, bk = G->CellIconColor;
        const TColor fgText = G->CellBoolean ? TColor(G->CellIndex) : TColor(ColorToRGB(fg) ^ 0xFFFFFF);
        const TColor bkText = G->CellBoolean ? TColor(G->CellAngle) : TColor(ColorToRGB(bk) ^ 0xFFFFFF);
        TControlLook *look = Grid->ControlLook();
        InDeviceUnits(bar, [&](const TRect &d) {
            DrawProgressBar(C, d, fg, fgText, bk, bkText, Grid->Ints(rc, ARow), look->ProgressMarginX,
                            look->ProgressMarginY, G->CellErrFrom, G->CellErrLen, G->CellText,
                            look->ProgressBorderColor, true);
        });
        break;
    }
    case ctProgressPie:
        InDeviceUnits(box, [&](const TRect &d) { DrawProgressPie(C, d, G->CellBitmapColor, G->CellAngle, true); });
        break;
    case ctInterface:
        if (auto *i = dynamic_cast<IGridCellInterface *>(G->CellBitmap())) {
            InDeviceUnits(box, [&](const TRect &d) {
                const int w = i->GetExtentX() > 0 ? i->GetExtentX() : std::max(d.Width(), 1);
                const int h2 = i->GetExtentY() > 0 ? i->GetExtentY() : std::max(d.Height(), 1);
                TBitmap bmp;
                bmp.SetSize(w, h2);
                bmp.Canvas()->Brush()->SetColor(BrushColor == clNone ? clWhite : BrushColor);
                bmp.Canvas()->FillRect(TRect(0, 0, w, h2));
                i->Draw(bmp.Canvas(), TRect(0, 0, w, h2), Grid, false, ARow, rc);
                C->StretchDraw(d, &bmp);
            });
        }
        break;
    default:
        break;
    }
    return text;
}
