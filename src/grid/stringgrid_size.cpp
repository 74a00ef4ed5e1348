// Column and row sizing of the string grid, in the smallest form the grid
// relies on until its sizing code is built: columns sized to their widest
// text.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "platform/ui/images.h"

#include <QRegularExpression>

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Measured off screen, so that a grid without a window sizes too; fixed
    // rows are measured in the fixed font they are painted in.
    TBitmap measure(1, 1);
    TCanvas *cv = measure.Canvas();
    for (int c = DoFixedCols ? 0 : FixedCols(); c < ColCount(); ++c) {
        if (IsUnmappedDisplayCol(c, FNumHidden))
            continue;
        const int rc = RealColIndex(c);
        int widest = -1;
        for (int r = 0; r < RowCount(); ++r) {
            const QString text = Cells(rc, r);
            if (text.isEmpty())
                continue;
            cv->Font()->Assign(r < FixedRows() || c < FixedCols() ? FFixedFont.get() : Font());
            for (const QString &line : text.split(lineBreak))
                widest = std::max(widest, cv->TextWidth(line));
        }
        // A column without text keeps its width.
        if (widest >= 0)
            SetColWidths(c, widest + Padding);
    }
}

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= AllColCount() || IsHiddenColumn(ACol))
        return;
    const int dc = DisplColIndex(ACol);
    int widest = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (IsXMergedCell(ACol, r))
            continue;
        int w = Cells(ACol, r).isEmpty() ? 0 : GetCellTextSize(ACol, r, false, false).cx;
        w += GetCellGraphicSize(ACol, r).X;
        widest = std::max(widest, w);
    }
    const int offsets = XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X;
    int width = widest + offsets + 2 * GridLineWidth() + 2;
    if (SizeGrowOnly && width <= ColWidths(dc))
        return;
    DoUpdateColumnSize(ACol, width);
    width = ClampToLimits(width, MinColWidth, MaxColWidth);
    if (Padding != 0)
        width = ClampToLimits(width + Padding, MinColWidth, MaxColWidth);
    SetColWidths(dc, width);
}
