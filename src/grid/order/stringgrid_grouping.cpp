// Grouping: the rows sorted by one column, a header row (an outline node)
// over every run of equal values and, on request, a summary row after each
// group; the grouping column leaves the grid and its values live on in the
// headers. A second level groups inside the groups. Group calculations write
// a sum, average, minimum ... of a column into each group's header or
// summary row. Ungrouping brings the column and the flat rows back.

#include "grid/stringgrid_p.h"
#include "grid/order/order_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>
#include <set>

using namespace lwgrid;

namespace {

// A key no cell value is taken to hold, so the first row always starts a group.
const QString Sentinel = QStringLiteral("\u00FF\u00FE");

// The column that shows a first-level group's value once the grouping column
// is gone.
int CaptionColumn(int GroupCol) { return GroupCol == 1 ? 2 : 1; }

// Ends the grouping state and the update whatever happens in between.
struct GroupingScope
{
    TLoomStringGrid *Grid;
    TGridOrderState &Order;
    GroupingScope(TLoomStringGrid *G, TGridOrderState &O) : Grid(G), Order(O)
    {
        Grid->BeginUpdate();
        Order.SetGrouping(true);
    }
    ~GroupingScope()
    {
        Order.SetGrouping(false);
        Grid->EndUpdate();
    }
};

} // namespace

void TLoomStringGrid::Private::ColourGroupRow(int ARow, bool Header, bool Rgb)
{
    const TColor color = Header ? FGrouping->HeaderColor : FGrouping->SummaryColor;
    const TColor colorTo = Header ? FGrouping->HeaderColorTo : FGrouping->SummaryColorTo;
    const TColor text = Header ? FGrouping->HeaderTextColor : FGrouping->SummaryTextColor;
    auto conv = [Rgb](TColor c) { return Rgb ? ColorToRGB(c) : c; };
    if (color != clNone)
        q->SetRowColor(ARow, conv(color));
    if (colorTo != clNone)
        q->SetRowColorTo(ARow, conv(colorTo));
    if (text != clNone)
        q->SetRowFontColor(ARow, conv(text));
}

void TLoomStringGrid::Private::ColourGroupCell(int ACol, int ARow, bool Header, bool Rgb)
{
    const TColor color = Header ? FGrouping->HeaderColor : FGrouping->SummaryColor;
    const TColor colorTo = Header ? FGrouping->HeaderColorTo : FGrouping->SummaryColorTo;
    const TColor text = Header ? FGrouping->HeaderTextColor : FGrouping->SummaryTextColor;
    auto conv = [Rgb](TColor c) { return Rgb ? ColorToRGB(c) : c; };
    if (color != clNone)
        q->SetColors(ACol, ARow, conv(color));
    if (colorTo != clNone)
        q->SetColorsTo(ACol, ARow, conv(colorTo));
    if (text != clNone)
        q->SetFontColors(ACol, ARow, conv(text));
}

void TLoomStringGrid::SetGroupColumn(int Value)
{
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

void TLoomStringGrid::Group(int Colindex)
{
    if (Colindex < FixedCols())
        return;
    if (d->FGroupColumn != -1)
        UnGroup();
    if (RowCount() - FixedRows() < 1)
        return;
    {
        GroupingScope scope(this, *d->FOrder);
        d->FGroupColumn = Colindex;
        // A caption or footer the grid has no row for keeps the one kept before.
        d->FOrder->KeepGroupColumn(AllColWidths(Colindex),
                                   FixedRows() > 0 ? GridCells(Colindex, 0) : d->FOrder->GroupCaption(),
                                   d->FFixedFooters > 0 ? GridCells(Colindex, RowCount() - 1) : d->FOrder->GroupFooter());
        if (d->FSortSettings->AutoSortForGrouping) {
            d->FSortSettings->Column = Colindex;
            QSort();
        }
        const bool summary = d->FGrouping->Summary;
        const int caption = CaptionColumn(Colindex);
        auto addSummary = [&](int At, bool Rgb) {
            InsertRowRange(At, 1, false);
            MarkSummaryRow(RealRowIndex(At));
            if (!(d->FGrouping->MergeSummary && summary))
                d->ColourGroupRow(At, false, Rgb);
        };
        QString key = Sentinel;
        int h = -1;
        int a = FixedRows();
        while (a <= RowCount() - d->FFixedFooters - 1) {
            const QString v = GridCells(Colindex, a);
            if (v != key) {
                if (h != -1) {
                    // The summary of the group before h goes just above h.
                    if (h > FixedRows() && summary) {
                        addSummary(h, true);
                        ++h;
                        ++a;
                    }
                    AddNode(RealRowIndex(h), a - h);
                }
                InsertRowRange(a, 1, false);
                SetCells(caption, a, v);
                if (!d->FGrouping->MergeHeader)
                    d->ColourGroupRow(a, true, true);
                h = a;
                ++a;
            }
            if (a < RowCount() - 1)
                key = GridCells(Colindex, a);
            ++a;
        }
        if (h == -1) {
            AddNode(RealRowIndex(FixedRows()), a - 1);
        } else {
            if (h > FixedRows() && summary) {
                addSummary(h, false);
                ++h;
                ++a;
            }
            AddNode(RealRowIndex(h), a - h);
            if (!d->FGrouping->MergeHeader)
                d->ColourGroupRow(h, true, false);
        }
        if (summary)
            addSummary(std::min(a, RowCount()), false);
        RemoveCols(Colindex, 1);
        if (d->FGrouping->MergeHeader || (d->FGrouping->MergeSummary && summary)) {
            for (int b = FixedRows(); b < RowCount(); ++b) {
                if (IsNode(b) && d->FGrouping->MergeHeader) {
                    MergeCells(1, b, ColCount() - 1, 1);
                    d->ColourGroupCell(1, b, true, true);
                } else if (d->FGrouping->MergeSummary && summary && (b == RowCount() - 1 || IsNode(b + 1)) &&
                           !IsNode(b)) {
                    MergeCells(1, b, ColCount() - 1, 1);
                    d->ColourGroupCell(1, b, false, false);
                }
            }
        }
        if (d->FCellNode->ExpandOne)
            for (int b = FixedRows(); b < RowCount(); ++b)
                if (IsNode(b)) {
                    ExpandNode(RealRowIndex(b));
                    break;
                }
        if (Col() >= ColCount() || Row() >= RowCount())
            TBaseGrid::FocusCell(FixedCols(), FixedRows(), true);
        if (FixedRows() < RowCount())
            SetRow(FixedRows());
    }
    Invalidate();
}

void TLoomStringGrid::UnGroup()
{
    if (d->FGroupColumn <= 0)
        return;
    const bool expandOne = d->FCellNode->ExpandOne;
    d->FCellNode->ExpandOne = false;
    ExpandAll();
    InsertCols(d->FGroupColumn, 1);
    SetAllColWidths(d->FGroupColumn, d->FOrder->GroupWidth());
    if (FixedRows() > 0)
        SetGridCells(d->FGroupColumn, 0, d->FOrder->GroupCaption());
    if (d->FFixedFooters > 0)
        SetGridCells(d->FGroupColumn, RowCount() - 1, d->FOrder->GroupFooter());
    {
        GroupingScope scope(this, *d->FOrder);
        const int caption = CaptionColumn(d->FGroupColumn);
        QString value;
        int r = FixedRows();
        while (r <= RowCount() - d->FFixedFooters - 1) {
            if (!IsNode(r)) {
                SetCells(d->FGroupColumn, r, value);
                ++r;
                continue;
            }
            const int span = GetNodeSpan(r);
            if (d->FGrouping->Summary && span > 0 && r + span < RowCount() && IsSummary(r + span)) {
                ClearRowCells(r + span);
                RemoveRowRange(r + span, 1, true);
            }
            value = GridCells(caption, r);
            RemoveNode(RealRowIndex(r));
            FreeCellProperties(0, r);
            ClearRowCells(r);
            RemoveRowRange(r, 1, true);
        }
    }
    d->FGroupColumn = -1;
    d->FCellNode->ExpandOne = expandOne;
    Invalidate();
}

void TLoomStringGrid::SubGroup(int Colindex)
{
    if (Colindex < FixedCols())
        return;
    // The outer group's column, width, caption and footer stay recorded:
    // UnGroup gives that column back.
    const int caption = Colindex + 1;
    auto boundary = [this](int r) { return IsNode(r) || IsSummary(r); };
    // A sub-group header is a child row of its group: the group's span and
    // sub-node count grow together, so its count shown stays the same.
    auto header = [&](int At, const QString &v) {
        InsertChildRow(RealRowIndex(At), 0);
        SetCells(caption, At, v);
        if (d->FGrouping->MergeHeader) {
            MergeCells(caption, At, ColCount() - caption, 1);
            d->ColourGroupCell(caption, At, true, true);
        } else {
            d->ColourGroupRow(At, true, true);
        }
    };
    auto makeNode = [&](int h, int span) {
        AddNode(RealRowIndex(h), span);
        GetCellGraphic(0, h)->CellVar = Colindex;
    };
    QString key = Sentinel;
    int h = -1;
    int a = FixedRows() + 1;
    while (a < RowCount() - d->FFixedFooters) {
        const QString v = Cells(Colindex, a);
        if (v != key || boundary(a)) {
            if (h != -1 && !boundary(h))
                makeNode(h, a - h);
            if (!boundary(a))
                header(a, v);
            h = a;
            ++a;
        }
        if (a >= RowCount() || boundary(a - 1)) {
            key = Sentinel;
        } else {
            key = Cells(Colindex, a);
            SetCells(Colindex, a, QString());
            ++a;
        }
    }
    if (!(h >= 0 && IsSummary(h))) {
        if (h == -1) {
            InsertChildRow(RealRowIndex(std::min(a, RowCount() - 1)), a < RowCount() ? 0 : 1);
            makeNode(a, 2);
            if (a + 1 < RowCount()) {
                SetCells(caption, a, Cells(Colindex, a + 1));
                SetCells(Colindex, a + 1, QString());
            }
            ++a;
        } else {
            makeNode(h, a - h);
            if (d->FGrouping->MergeHeader)
                d->ColourGroupCell(caption, h, true, false);
            else
                d->ColourGroupRow(h, true, false);
        }
        if (a <= RowCount() - 1 && !boundary(a - 1)) {
            SetCells(Colindex, a, QString());
            ++a;
        }
        if (d->FGrouping->Summary) {
            InsertRowRange(std::min(a, RowCount()), 1, false);
            MarkSummaryRow(RealRowIndex(std::min(a, RowCount() - 1)));
            if (d->FGrouping->MergeSummary) {
                MergeCells(caption, a, ColCount() - caption, 1);
                d->ColourGroupCell(caption, a, false, false);
            } else {
                d->ColourGroupRow(a, false, false);
            }
        }
    }
    if (FixedRows() < RowCount())
        SetRow(FixedRows());
    Invalidate();
}

void TLoomStringGrid::SubUnGroup(int Colindex)
{
    ExpandAll();
    QString value;
    int r = FixedRows();
    while (r <= RowCount() - d->FFixedFooters - 1) {
        if (IsNode(r)) {
            TCellGraphic *g = GetCellGraphic(0, r);
            if (g->CellVar.toInt() == Colindex) {
                value = GridCells(Colindex + 1, r);
                const int real = RealRowIndex(r);
                RemoveNode(real);
                FreeCellProperties(0, r);
                ClearRowCells(r);
                // A child row of its group: the group's span shrinks with it.
                RemoveChildRow(real);
                continue;
            }
            ++r;
            continue;
        }
        SetCells(Colindex, r, value);
        ++r;
    }
    Invalidate();
}

// ===========================================================================
// Group calculations

double TLoomStringGrid::CustomGroupCalc(int ACol, int FromRow, int ToRow)
{
    double res = 0;
    Fire(OnGroupCalc, this, ACol, FromRow, ToRow, res);
    return res;
}

void TLoomStringGrid::GroupCalc(int Colindex, int Method)
{
    int r = FixedRows();
    while (r < RowCount()) {
        if (!IsNode(r) || GetNodeState(r)) {
            ++r;
            continue;
        }
        const int span = std::max(1, GetNodeSpan(r));
        const int from = r + 1, to = std::min(r + span - 1, RowCount() - 1);
        const int target = d->FGrouping->Summary ? r + span : r;
        const int count = span - 1;
        auto number = [&](int k, double &v) {
            if (d->FGroupColumn != -1 && (IsNode(k) || IsSummary(k)))
                return false;
            try {
                v = Floats(Colindex, k);
                return true;
            } catch (const Exception &) {
                return false;
            }
        };
        double sum = 0;
        for (int k = from; k <= to; ++k) {
            double v = 0;
            if (number(k, v))
                sum += v;
        }
        const bool inside = target < RowCount();
        switch (Method) {
        case 1:
            if (inside)
                SetFloats(Colindex, target, sum);
            break;
        case 2:
            if (inside)
                SetFloats(Colindex, target, count > 0 ? sum / count : 0);
            break;
        case 3:
        case 4: {
            // Read without a guard: a cell that is not a number raises.
            double best = from <= to ? Floats(Colindex, from) : 0;
            for (int k = from + 1; k <= to; ++k) {
                double v = 0;
                if (number(k, v))
                    best = Method == 3 ? std::min(best, v) : std::max(best, v);
            }
            if (inside)
                SetFloats(Colindex, target, best);
            break;
        }
        case 5:
            if (inside)
                SetInts(Colindex, target, count);
            break;
        case 6:
            if (inside)
                SetFloats(Colindex, target, CustomGroupCalc(Colindex, from, to));
            break;
        case 7: {
            std::set<QString> seen;
            for (int k = from; k <= to; ++k)
                seen.insert(Cells(Colindex, k).toUpper());
            if (inside)
                SetFloats(Colindex, target, double(seen.size()));
            break;
        }
        case 8: {
            const double mean = count > 0 ? sum / count : 0;
            double squares = 0;
            for (int k = from; k <= to; ++k) {
                const double d = Floats(Colindex, k) - mean;
                squares += d * d;
            }
            if (inside)
                SetFloats(Colindex, target, count > 0 ? std::sqrt(squares / count) : 0);
            break;
        }
        default:
            break;
        }
        r += span;
    }
}

#define LW_GROUP_CALC(Name, Method, Footer)                      \
    void TLoomStringGrid::Name(int Colindex)                     \
    {                                                            \
        GroupCalc(Colindex, Method);                             \
        if (d->FFloatingFooter->Visible())                          \
            d->FFloatingFooter->SetColumnCalc(Colindex, Footer);    \
    }

LW_GROUP_CALC(GroupSum, 1, acSUM)
LW_GROUP_CALC(GroupAvg, 2, acAVG)
LW_GROUP_CALC(GroupMin, 3, acMIN)
LW_GROUP_CALC(GroupMax, 4, acMAX)
LW_GROUP_CALC(GroupCount, 5, acCOUNT)
