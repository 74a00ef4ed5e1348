// Column and row calculations: sum, average, minimum, maximum, standard
// deviation and distinct values of a column's range, sum, average, minimum
// and maximum of a row's range, and the custom calculation an event answers.
// The footer row and the group calculations use the column functions.

#include "grid/stringgrid_p.h"

#include "platform/rtl/sysutils.h"

#include <cmath>
#include <functional>
#include <set>

using namespace lwgrid;

namespace {

// The rows of one column calculation. A ToRow past the last shown row names
// real rows: a range that reaches that far can only mean the hidden ones too.
struct TCalcRange
{
    int From = 0;
    int To = -1;
    bool Real = false;
    int Count() const { return To - From + 1; }
};

TCalcRange CalcRange(TLoomStringGrid *G, int FromRow, int ToRow)
{
    TCalcRange r;
    r.From = FromRow == -1 || ToRow == -1 ? G->FixedRows() : FromRow;
    r.To = FromRow == -1 || ToRow == -1 ? G->RowCount() - G->FixedFooters() - 1 : ToRow;
    r.Real = r.To > G->RowCount() - 1;
    return r;
}

} // namespace

// ===========================================================================
// Reading a range

namespace {

// Walks the used rows of a column range: node and summary rows leave out
// while a group column is set (hidden rows always count), covered cells of a
// merged block and cells that are no number are passed over. Each used value
// goes to Use; the progress hook hears of every used row.
template <class F>
void WalkColumn(TLoomStringGrid *G, int ACol, const TCalcRange &R, F Use,
                const std::function<void(TGridExportState, int)> &Notify)
{
    Notify(esExportStart, R.From);
    std::unique_ptr<TIntList> hidden;
    for (int r = R.From; r <= R.To; ++r) {
        const bool isHidden = R.Real && G->IsHiddenRow(r, hidden);
        const int d = R.Real ? G->DisplRowIndex(r) : r;
        if (!isHidden) {
            if (G->GroupColumn() != -1 && (G->IsNode(d) || G->IsSummary(d)))
                continue;
            if (!G->IsBaseCell(ACol, d))
                continue;
        }
        double v = 0;
        try {
            v = R.Real ? G->AllFloats(ACol, r) : G->Floats(ACol, d);
        } catch (const Exception &) {
            continue;
        }
        Notify(esExportNewRow, r);
        Use(v);
    }
    Notify(esExportDone, -1);
}

// The value a range's own reading gives for a row (real or displayed).
double RangeFloat(TLoomStringGrid *G, int ACol, int ARow, bool Real)
{
    return Real ? G->AllFloats(ACol, ARow) : G->Floats(ACol, ARow);
}

// The smallest or largest used value of a range, starting from its first
// cell, which is read without a guard: no number there raises.
template <class Better>
double ColumnBest(TLoomStringGrid *G, int ACol, const TCalcRange &R, Better Wins,
                  const std::function<void(TGridExportState, int)> &Notify)
{
    double best = RangeFloat(G, ACol, R.From, R.Real);
    WalkColumn(G, ACol, R, [&](double v) {
        if (Wins(v, best))
            best = v;
    }, Notify);
    return best;
}

} // namespace

// ===========================================================================
// Column functions

double TLoomStringGrid::ColumnSum(int ACol, int FromRow, int ToRow)
{
    const TCalcRange R = CalcRange(this, FromRow, ToRow);
    double sum = 0;
    WalkColumn(this, ACol, R, [&](double v) { sum += v; },
               [this](TGridExportState s, int r) { ExportNotification(s, r); });
    return sum;
}

double TLoomStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    const TCalcRange R = CalcRange(this, FromRow, ToRow);
    // Every row of the range counts, also the ones passed over or read as 0.
    if (R.Count() <= 0)
        return 0;
    return ColumnSum(ACol, R.From, R.To) / R.Count();
}

double TLoomStringGrid::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return ColumnBest(this, ACol, CalcRange(this, FromRow, ToRow), std::less<double>(),
                      [this](TGridExportState s, int r) { ExportNotification(s, r); });
}

double TLoomStringGrid::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return ColumnBest(this, ACol, CalcRange(this, FromRow, ToRow), std::greater<double>(),
                      [this](TGridExportState s, int r) { ExportNotification(s, r); });
}

double TLoomStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    const TCalcRange R = CalcRange(this, FromRow, ToRow);
    const int n = R.Count();
    if (n <= 0)
        return 0;
    // The population deviation over every row; a cell without a number raises.
    const double avg = ColumnAvg(ACol, R.From, R.To);
    double squares = 0;
    for (int r = R.From; r <= R.To; ++r) {
        const double d = RangeFloat(this, ACol, r, R.Real) - avg;
        squares += d * d;
    }
    return std::sqrt(squares / n);
}

double TLoomStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    const TCalcRange R = CalcRange(this, FromRow, ToRow);
    auto less = [](const QString &a, const QString &b) { return AnsiCompareText(a, b) < 0; };
    std::set<QString, decltype(less)> seen(less);
    for (int r = R.From; r <= R.To; ++r)
        seen.insert(R.Real ? AllCells(ACol, r) : Cells(ACol, r));
    return double(seen.size());
}

double TLoomStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    const TCalcRange R = CalcRange(this, FromRow, ToRow);
    double res = 0;
    Fire(OnColumnCalc, this, ACol, R.From, R.To, res);
    return res;
}

// ===========================================================================
// Row functions

namespace {

// Calls Use with every readable base cell of the row's range.
template <class F> void WalkRow(TLoomStringGrid *G, int ARow, int FromCol, int ToCol, F Use)
{
    for (int c = FromCol; c <= ToCol; ++c) {
        if (!G->IsBaseCell(c, ARow))
            continue;
        try {
            Use(G->Floats(c, ARow));
        } catch (const Exception &) {
        }
    }
}

} // namespace

double TLoomStringGrid::RowSum(int ARow, int FromCol, int ToCol)
{
    double sum = 0;
    WalkRow(this, ARow, FromCol, ToCol, [&](double v) { sum += v; });
    return sum;
}

double TLoomStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    const int n = ToCol - FromCol + 1;
    return n > 0 ? RowSum(ARow, FromCol, ToCol) / n : 0;
}

double TLoomStringGrid::RowMin(int ARow, int FromCol, int ToCol)
{
    double best = Floats(FromCol, ARow);
    WalkRow(this, ARow, FromCol, ToCol, [&](double v) { best = std::min(best, v); });
    return best;
}

double TLoomStringGrid::RowMax(int ARow, int FromCol, int ToCol)
{
    double best = Floats(FromCol, ARow);
    WalkRow(this, ARow, FromCol, ToCol, [&](double v) { best = std::max(best, v); });
    return best;
}
