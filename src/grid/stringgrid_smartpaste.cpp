// The smart clipboard (Navigation.AllowSmartClipboard): a paste over a
// larger selection fills it. One pasted value fills every cell; two values
// in a one-column or one-row selection continue as a series of numbers
// (or repeat as a pattern when they are not numbers); a pasted row or
// column repeats over every further selected row or column. The selection's
// resize handle fills through it.

#include "grid/stringgrid_p.h"

#include "platform/rtl/sysutils.h"

using namespace lwgrid;

namespace {

// A date or time text: the date separator twice from the second character
// on, or the time separator.
bool IsDateTimeText(const QString &S)
{
    const QString tail = S.mid(1);
    return tail.count(FormatSettings.DateSeparator) >= 2 || S.contains(FormatSettings.TimeSeparator);
}

} // namespace

void TLoomStringGrid::FillSelectionFromPaste(const TGridRect &S, const std::vector<QStringList> &Block)
{
    if (!FNavigation->AllowSmartClipboard || Block.empty())
        return;
    int pasted = 0;
    for (const QStringList &line : Block)
        pasted += int(line.size());
    const int width = S.Right - S.Left + 1, height = S.Bottom - S.Top + 1;
    if (pasted == 0 || width * height <= 1)
        return;
    const bool always = FNavigation->AllowClipboardAlways;
    // One target cell as the paste writes it; the top-left cell already has
    // its text and fires no events.
    auto put = [&](int c, int r, QString v) {
        if (c >= ColCount() || r >= RowCount() || (!always && !IsEditable(RealColIndex(c), r)))
            return;
        if (c == S.Left && r == S.Top) {
            SetCells(c, r, v);
            return;
        }
        bool allow = true;
        Fire(OnClipboardBeforePasteCell, this, c, r, v, allow);
        if (!allow)
            return;
        SetCells(c, r, v);
        Fire(OnClipboardAfterPasteCell, this, c, r, v);
    };

    if (pasted == 1) {
        const QString v = Cells(S.Left, S.Top);
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r)
                put(c, r, v);
    } else if (width == 1 || height == 1) {
        // The cells of the line, in order, and the two values that start it.
        std::vector<TPoint> line;
        for (int r = S.Top; r <= S.Bottom; ++r)
            for (int c = S.Left; c <= S.Right; ++c)
                line.push_back(TPoint(c, r));
        const QString a = Cells(line[0].X, line[0].Y), b = Cells(line[1].X, line[1].Y);
        int ia = 0, ib = 0;
        double fa = 0, fb = 0;
        const QChar dec = FormatSettings.DecimalSeparator;
        if (IsDateTimeText(a) && IsDateTimeText(b)) {
            // Dates and times do not continue here: the pasted cells stay.
        } else if ((a.contains(dec) || b.contains(dec))) {
            if (TryStrToFloat(a, fa) && TryStrToFloat(b, fb))
                for (size_t k = 0; k < line.size(); ++k)
                    put(line[k].X, line[k].Y, Format(FloatFormat, {fa + double(k) * (fb - fa)}));
        } else if (TryStrToInt(a, ia) && TryStrToInt(b, ib)) {
            for (size_t k = 0; k < line.size(); ++k)
                put(line[k].X, line[k].Y, QString::number(qint64(ia) + qint64(k) * (qint64(ib) - ia)));
        } else {
            // The pasted cells repeat as a pattern.
            const size_t period = size_t(width == 1 ? Block.size() : Block[0].size());
            for (size_t k = period; period > 0 && k < line.size(); ++k)
                put(line[k].X, line[k].Y, Cells(line[k - period].X, line[k - period].Y));
        }
    } else if (Block.size() == 1) {
        // A pasted row again on every further selected row.
        for (int r = S.Top + 1; r <= S.Bottom; ++r)
            for (int j = 0; j < Block[0].size(); ++j)
                put(S.Left + j, r, Block[0].at(j));
    } else if (std::all_of(Block.begin(), Block.end(), [](const QStringList &l) { return l.size() == 1; })) {
        // A pasted column again on every further selected column.
        for (int c = S.Left + 1; c <= S.Right; ++c)
            for (size_t i = 0; i < Block.size(); ++i)
                put(c, S.Top + int(i), Block[i].at(0));
    } else {
        return;
    }
    CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
}
