// Column and row sizing of the string grid, in the smallest form the grid
// relies on until its sizing code is built: columns sized to their widest
// text.

#include "grid/stringgrid_p.h"

#include "platform/ui/images.h"

#include <QRegularExpression>

using namespace lwgrid;

void TLoomStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    for (int c = DoFixedCols ? 0 : FixedCols(); c < ColCount(); ++c)
        AutoSizeCol(c, Padding);
}

void TLoomStringGrid::AutoSizeCol(int ACol, int Padding)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    if (ACol < 0 || ACol >= ColCount() || IsUnmappedDisplayCol(ACol, FNumHidden))
        return;
    // Measured off screen, so that a grid without a window sizes too; fixed
    // rows are measured in the fixed font they are painted in.
    TBitmap measure(1, 1);
    TCanvas *cv = measure.Canvas();
    const int rc = RealColIndex(ACol);
    int widest = -1;
    for (int r = 0; r < RowCount(); ++r) {
        const QString text = Cells(rc, r);
        if (text.isEmpty())
            continue;
        cv->Font()->Assign(r < FixedRows() || ACol < FixedCols() ? FFixedFont.get() : Font());
        for (const QString &line : text.split(lineBreak))
            widest = std::max(widest, cv->TextWidth(line));
    }
    // A column without text keeps its width.
    if (widest >= 0)
        SetColWidths(ACol, widest + Padding);
}
