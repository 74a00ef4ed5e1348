// Rows and cells sized to their contents within the grid's height limits,
// the normal columns stretched to fill the control's width, and where a
// rotated text starts in its cell.

#include "controls/celltext.h"
#include "grid/grid_settings.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>

using namespace lwgrid;

void TLoomStringGrid::AutoSizeRow(int ARow, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    const bool allShown = VisibleRowCount() + FixedRows() >= RowCount();
    int tallest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        if (IsUnmappedDisplayCol(c, d->FNumHidden))
            continue;
        const int rc = RealColIndex(c);
        // Cells merged across rows are sized with their block.
        if (HasCellProperties(rc, ARow) && CellSpan(rc, ARow).Y > 0)
            continue;
        if (IgnoreColumns()->IndexOf(rc) >= 0)
            continue;
        const TCellGraphic *g = GetCellGraphic(rc, ARow);
        const bool hasText = !Cells(c, ARow).isEmpty();
        int t = hasText ? GetCellTextSize(rc, ARow, false, WordWraps(rc, ARow)).cy : 0;
        int gh = g ? GetCellGraphicSize(rc, ARow).Y : 0;
        if (g && g->CellVAlign == vaFull)
            gh = hasText ? 0 : DefaultRowHeight();
        const TCellType ct = g ? g->CellType : ctNone;
        if ((ct == ctDataCheckBox || ct == ctVirtCheckBox) && gh > 0)
            t = 0;
        int h = t + gh;
        if (IsMergedNonBaseCell(rc, ARow))
            h = 0;
        if (ct == ctCheckBox || ct == ctDataCheckBox || ct == ctVirtCheckBox || ct == ctRadioButton)
            h = DefaultRowHeight();
        tallest = std::max(tallest, h);
    }
    int height = tallest + XYOffsetTotalY() + 2 * GridLineWidth();
    if (XYOffsetTopLeftOnly)
        height += 2;
    if (!SizeGrowOnly || RowHeights(ARow) < height)
        SetRowHeights(ARow, ClampToLimits(height, MinRowHeight, MaxRowHeight));
    if (Padding != 0)
        SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, MinRowHeight, MaxRowHeight));
    // A row grown while typing keeps the editor where the caret was.
    if (allShown && EditMode() && d->FSizeWhileTyping && d->FSizeWhileTyping->Height &&
        VisibleRowCount() + FixedRows() < RowCount() && NormalEdit() && NormalEdit()->Visible()) {
        ShowInplaceEdit();
        NormalEdit()->SetSelStart(int(NormalEdit()->Text().size()));
    }
}

void TLoomStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    ExportNotification(esExportStart, -1);
    for (int r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
        if (WordWrap()) {
            AutoSizeRow(r, 0);
            if (Padding != 0)
                SetRowHeights(r, ClampToLimits(RowHeights(r) + Padding, MinRowHeight, MaxRowHeight));
        } else {
            TCanvas *C = Canvas();
            C->Font()->Assign(r < FixedRows() ? FixedFont() : Font());
            TBrush brush;
            TGridDrawState state = 0;
            const int c = std::min(FixedCols(), ColCount() - 1);
            GetFontProperties(c, RealColIndex(c), r, state, C->Font(), &brush, true);
            const int h = C->TextHeight(QStringLiteral("gh"));
            SetRowHeights(r, ClampToLimits(Padding + MaxLinesInRow(r) * (h + h / 8), MinRowHeight, MaxRowHeight));
        }
        ExportNotification(esExportNewRow, r);
    }
    ExportNotification(esExportDone, -1);
    if (ScrollBarAlways != saNone)
        UpdateScrollBarsAlways(true);
}

void TLoomStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    BeginUpdate();
    const int firstCol = DoFixedCells ? 0 : FixedCols();
    const int firstRow = DoFixedCells ? 0 : FixedRows();
    for (int c = firstCol; c < ColCount(); ++c) {
        if (IsUnmappedDisplayCol(c, d->FNumHidden))
            continue;
        const int rc = RealColIndex(c);
        int running = SizeGrowOnly ? ColWidths(c) : 0;
        for (int r = firstRow; r < RowCount(); ++r) {
            const TSize t = GetCellTextSize(rc, r, false, false);
            const TPoint g = GetCellGraphicSize(rc, r);
            const int w = t.cx + g.X + PaddingX + XYOffset.X;
            const int h = t.cy + g.Y + PaddingY + XYOffset.Y;
            const TPoint span = HasCellProperties(rc, r) ? CellSpan(rc, r) : TPoint(0, 0);
            if (span.X == 0 && w > running) {
                const int clamped = ClampToLimits(w, MinColWidth, MaxColWidth);
                if (clamped > running) {
                    running = clamped;
                    SetColWidths(c, clamped);
                }
            }
            if (span.Y == 0 && h > RowHeights(r)) {
                const int clamped = ClampToLimits(h, MinRowHeight, MaxRowHeight);
                if (clamped > RowHeights(r))
                    SetRowHeights(r, clamped);
            }
        }
    }
    EndUpdate();
}

void TLoomStringGrid::AutoFitColumns(bool DoFixedCells)
{
    if (ColCount() == 0)
        return;
    const bool bars = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    const int s = ScrollBarAlways == saVert || (bars && VisibleRowCount() + FixedRows() < RowCount())
                      ? GetSystemMetrics(SM_CXVSCROLL)
                      : 0;
    const int b = BorderStyle() == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
    int first = 0, last = ColCount() - 1, space = Width();
    if (!DoFixedCells) {
        first = FixedCols();
        last = ColCount() - d->FFixedRightCols - 1;
        for (int c = 0; c < ColCount(); ++c)
            if (c < first || c > last)
                space -= ColWidths(c);
    }
    if (ColCount() == 1) {
        SetColWidths(0, Width() - s - 5);
        return;
    }
    if (last < first)
        return;
    const int normal = ColCount() - FixedCols() - d->FFixedRightCols;
    int lines = 0;
    if (Options() & goVertLine)
        lines = GridLineWidth() * normal;
    if ((Options() & goFixedVertLine) && DoFixedCells)
        lines += FixedCols() + d->FFixedRightCols;
    int sum = 0;
    for (int c = first; c <= last; ++c)
        sum += ColWidths(c);
    const int room = space - s - b;
    if (sum == room || sum <= 0)
        return;
    const double e = double(room - lines) / sum;
    double total = 0;
    for (int c = first; c <= last; ++c)
        total += std::nearbyint(ColWidths(c) * e);
    int newSum = 0;
    for (int c = first; c <= last; ++c) {
        SetColWidths(c, int(std::nearbyint(double(ColWidths(c)) * total / sum)));
        newSum += ColWidths(c);
    }
    int rest = room - newSum;
    const int count = last - first + 1;
    if (rest > count && count > 1) {
        for (int c = first; c <= last; ++c)
            SetColWidths(c, ColWidths(c) + rest / count);
        rest %= count;
    }
    int widest = first;
    for (int c = first; c <= last; ++c)
        if (ColWidths(c) > ColWidths(widest))
            widest = c;
    SetColWidths(widest, ColWidths(widest) + rest);
}

void TLoomStringGrid::CalcRotatedTextRect(TRect &R, int Angle, int VAlign, int HAlign, const QString &Text)
{
    TCanvas *C = Canvas();
    const int cx = C->TextWidth(Text), cy = C->TextHeight(Text);
    InflateRect(R, -2, -2);
    const double rad = Angle * M_PI / 180.0;
    const int a = std::abs(int(std::trunc(std::cos(rad) * cy)));
    const int b = std::abs(int(std::trunc(std::sin(rad) * cx)));
    const int c = std::abs(int(std::trunc(std::sin(rad) * cy)));
    const int d = std::abs(int(std::trunc(std::cos(rad) * cx)));
    RotatedTextBounds(R, HAlign, VAlign, a, b, c, d, Angle);
}
