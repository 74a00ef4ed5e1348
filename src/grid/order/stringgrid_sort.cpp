// Sorting of the string grid: the comparison of two cells by sort style, the
// partition sort by one column or by the sort index list, sorting inside
// outline nodes, and undoing the sorts.
//
// The partition sort runs on a list of row numbers, not on the rows: every
// comparison reads the rows where they stand, each row's text and number are
// read once, and the rows move once at the end (with their properties,
// heights, marks and cross-reference entry) in the order the exchanges gave.
// The result is the order exchanging rows pair by pair would give; Swaps
// counts those exchanges.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "platform/os/process.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"
#include "grid/panels/panels_p.h"
#include "grid/order/order_p.h"
#include "grid/input/selection_p.h"
#include "grid/stringgrid_private_p.h"

#include <climits>
#include <map>

using namespace lwgrid;

namespace {

// What one cell of a column gives every comparison; read on first use.
struct TSortKey
{
    bool Read = false;
    QString Text;
    signed char Number = -1; // the text is a number (NumberTextKind 0, 1 or 5)
    signed char NumOk = -1;  // the numeric conversion of the text succeeded
    double Num = 0;
    bool HasUpper = false;
    QString Upper;           // A-Z upper-cased
    // What the automatic style sees in this text as the first of a pair.
    enum : signed char { Unknown = -1, CheckBox, NumberText, Plain, DateLike, TimeLike };
    signed char Auto = Unknown;
    bool HasDateSep = false, HasTimeSep = false;
};

int Sign(double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }
int Sign(int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }

bool IsNumberKind(const QString &Text)
{
    const int k = NumberTextKind(Text);
    return k == ntkInteger || k == ntkDecimal || k == ntkExponent;
}

// Removes Part at its first occurrence.
void RemoveOnce(QString &Text, const QString &Part)
{
    if (Part.isEmpty())
        return;
    const int at = int(Text.indexOf(Part));
    if (at >= 0)
        Text.remove(at, Part.size());
}

// The numeric comparison's conversion: prefix and suffix once, thousand
// separators for the financial style, the decimal separator to ".".
bool NumericValue(QString Text, const QString &Prefix, const QString &Suffix, bool Financial, double &Value)
{
    RemoveOnce(Text, Prefix);
    RemoveOnce(Text, Suffix);
    if (Financial)
        Text.remove(FormatSettings.ThousandSeparator);
    if (FormatSettings.DecimalSeparator != u'.') {
        const int at = int(Text.indexOf(FormatSettings.DecimalSeparator));
        if (at >= 0)
            Text[at] = u'.';
    }
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    Value = 0;
    return TryStrToFloat(Text, Value, fs);
}

double DateValue(const QString &Text, TSortStyle Style)
{
    if (Text.isEmpty())
        return 0;
    try {
        switch (Style) {
        case ssShortDateEU:
            return ParseDateDMY(Text);
        case ssShortDateUS:
            return ParseDateMDY(Text);
        case ssTime: {
            TDateTime v = 0;
            return TryStrToTime(Text, v) ? double(v) : 0.0;
        }
        default: {
            TDateTime v = 0;
            return TryStrToDateTime(Text, v) ? double(v) : 0.0;
        }
        }
    } catch (const Exception &) {
        return 0;
    }
}

bool IsCheckGraphic(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}

// The comparison state of one sort: the style, prefix and suffix of each
// column (asked of the format hook once), and the keys of the cells read.
class TGridSorter
{
public:
    explicit TGridSorter(TLoomStringGrid *Grid) : g(Grid), s(Grid->SortSettings()) {}

    // Two cells of a column compared: 1 (the first after the second ascending), -1 or 0.
    int CompareCells(int c, int r1, int r2, TSortDirection d)
    {
        ++g->Compares;
        const Column &col = ColumnOf(c);
        TSortStyle style = col.Style;
        Key(c, std::max(r1, r2)); // any growth of the keys first: the references below stay valid
        TSortKey &k1 = Key(c, r1), &k2 = Key(c, r2);
        const QString &t1 = k1.Text, &t2 = k2.Text;
        // A blank never decides the automatic style: the filled text of the
        // pair does, so one column sorts with one style whatever the pair.
        if (style == ssAutomatic)
            style = t1.isEmpty() && !t2.isEmpty() ? AutomaticStyle(c, r2, k2, k1) : AutomaticStyle(c, r1, k1, k2);
        if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
            const bool both = IsNumber(k1) && IsNumber(k2);
            style = both ? ssNumeric : style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
        }
        // A blank against a number goes by BlankPos in both directions, as
        // with IgnoreBlanks: counted as 0 it would land among the negatives.
        const bool numeric = style == ssNumeric || style == ssFinancial;
        int res = 1;
        switch (style) {
        case ssAlphabetic:
        case ssAlphaCase:
            res = Sign(QString::compare(t1, t2, Qt::CaseSensitive));
            break;
        case ssAlphaNoCase:
            res = Sign(QString::compare(Upper(k1), Upper(k2), Qt::CaseSensitive));
            break;
        case ssNumeric:
            res = CompareNumbers(c, r1, r2, k1, k2, col, false);
            break;
        case ssFinancial:
            res = CompareNumbers(c, r1, r2, k1, k2, col, true);
            break;
        case ssDate:
        case ssDateTime:
        case ssShortDateEU:
        case ssShortDateUS:
        case ssTime:
            res = Sign(DateValue(t1, style) - DateValue(t2, style));
            break;
        case ssCustom:
            res = 0;
            if (g->OnCustomCompare)
                g->OnCustomCompare(g, t1, t2, res);
            break;
        case ssRaw:
            res = 0;
            if (g->OnRawCompare)
                g->OnRawCompare(g, c, r1, r2, res);
            break;
        case ssAnsiAlphaCase:
            res = Sign(AnsiCompareStr(t1, t2));
            break;
        case ssAnsiAlphaNoCase:
            res = Sign(AnsiCompareText(t1, t2));
            break;
        case ssHTML:
            res = Sign(QString::compare(g->StrippedCells(c, r1), g->StrippedCells(c, r2), Qt::CaseSensitive));
            break;
        case ssImages:
            res = Sign(ImageValue(c, r1) - ImageValue(c, r2));
            break;
        case ssCheckBox:
            res = int(Checked(c, r1)) - int(Checked(c, r2));
            break;
        default:
            break;
        }
        if ((s->IgnoreBlanks || numeric) && t1.isEmpty() != t2.isEmpty()) {
            const int first = s->BlankPos == blFirst ? -1 : 1;
            res = t1.isEmpty() ? first : -first;
            if (d == sdDescending)
                res = -res;
        }
        return res;
    }

    // By column: an ignored column is equal; with Full the next columns decide.
    int CompareRows(int c, int r1, int r2)
    {
        if (r1 == r2)
            return 0; // a row (the pivot) against itself: equal in every column
        const int last = LastColumn();
        for (;;) {
            const int res = g->IsIgnoredColumn(c) ? 0 : CompareCells(c, r1, r2, s->Direction);
            if (res != 0 || !s->Full || c > last - 1)
                return res;
            ++c;
        }
    }

    // By the sort index list: each entry in its own direction.
    int CompareIndexed(int r1, int r2)
    {
        if (r1 == r2)
            return 0;
        TSortIndexList *idx = g->SortIndexes();
        for (int i = 0; i < idx->Count(); ++i) {
            const int c = idx->SortColumns(i);
            const bool desc = !idx->SortDirections(i);
            const int res = g->IsIgnoredColumn(c) ? 0 : CompareCells(c, r1, r2, desc ? sdDescending : sdAscending);
            if (res != 0 || !s->Full)
                return desc ? -res : res;
        }
        return 0;
    }

    // The partition sort over Order[Left .. Right] (entries are rows).
    void Partition(std::vector<int> &Order, int Left, int Right, bool Indexed, int c)
    {
        const int outOfOrder = Indexed ? 1 : g->SortDir;
        auto cmp = [&](int a, int b) { return Indexed ? CompareIndexed(a, b) : CompareRows(c, a, b); };
        // The smaller part recurses, the larger one loops: depth stays log n.
        while (Left < Right) {
            const int pivot = Order[size_t((Left + Right) / 2)];
            int i = Left, j = Right;
            do {
                while (i < Right && cmp(pivot, Order[size_t(i)]) == outOfOrder)
                    ++i;
                while (j > Left && cmp(Order[size_t(j)], pivot) == outOfOrder)
                    --j;
                if (i <= j) {
                    // Tied rows stay where they are, so sorting again changes nothing.
                    if (i != j && cmp(Order[size_t(i)], Order[size_t(j)]) != 0) {
                        std::swap(Order[size_t(i)], Order[size_t(j)]);
                        ++g->Swaps;
                    }
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - Left < Right - i) {
                if (Left < j)
                    Partition(Order, Left, j, Indexed, c);
                Left = i;
            } else {
                if (i < Right)
                    Partition(Order, i, Right, Indexed, c);
                Right = j;
            }
        }
    }

    // The last real column (hidden columns take part in a sort).
    int LastColumn() const { return g->TotalColCount() - 1; }

private:
    struct Column
    {
        TSortStyle Style = ssAlphabetic;
        QString Prefix, Suffix;
        std::vector<TSortKey> Keys; // by row
    };

    Column &ColumnOf(int c)
    {
        if (c == FLastCol && FLast)
            return *FLast;
        auto it = FColumns.find(c);
        if (it == FColumns.end()) {
            Column col;
            col.Style = s->AutoFormat ? ssAutomatic : s->IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
            g->GetColFormat(c, col.Style, col.Prefix, col.Suffix);
            col.Keys.resize(size_t(g->RowCount()));
            it = FColumns.emplace(c, std::move(col)).first;
        }
        FLastCol = c;
        FLast = &it->second;
        return it->second;
    }

    TSortKey &Key(int c, int r)
    {
        std::vector<TSortKey> &keys = ColumnOf(c).Keys;
        if (r >= int(keys.size()))
            keys.resize(size_t(r) + 1); // only for rows outside the grid
        TSortKey &k = keys[size_t(r)];
        if (!k.Read) {
            k.Read = true;
            k.Text = s->SortOnVirtualCells ? g->Cells(c, r) : g->GridCells(c, r);
        }
        return k;
    }

    bool IsNumber(TSortKey &k)
    {
        if (k.Number < 0)
            k.Number = IsNumberKind(k.Text) ? 1 : 0;
        return k.Number == 1;
    }

    const QString &Upper(TSortKey &k)
    {
        if (!k.HasUpper) {
            k.Upper = UpperCase(k.Text);
            k.HasUpper = true;
        }
        return k.Upper;
    }

    // The automatic style: decided by the first text alone; the second only
    // takes part in the separator tests.
    TSortStyle AutomaticStyle(int c, int r1, TSortKey &k1, TSortKey &k2)
    {
        Classify(c, r1, k1);
        Classify(c, -1, k2);
        const TSortStyle plain = s->IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
        switch (k1.Auto) {
        case TSortKey::CheckBox:
            return ssCheckBox;
        case TSortKey::NumberText:
            return ssNumeric;
        case TSortKey::DateLike:
            if (k2.HasDateSep)
                return k1.HasTimeSep ? ssDateTime : ssDate;
            return plain;
        case TSortKey::TimeLike:
            return k2.HasTimeSep ? ssTime : plain;
        default:
            return plain;
        }
    }

    // Reads what the automatic style needs of a text once (the cell's
    // graphic only when it comes first of a pair: Row >= 0).
    void Classify(int c, int Row, TSortKey &k)
    {
        if (k.Auto != TSortKey::Unknown)
            return;
        const QString &t = k.Text;
        const QChar ds = FormatSettings.DateSeparator, ts = FormatSettings.TimeSeparator;
        k.HasDateSep = t.contains(ds);
        k.HasTimeSep = t.contains(ts);
        if (Row < 0)
            return; // classified again as a first text when it is one
        if (IsCheckGraphic(g->GetCellType(c, Row))) {
            k.Auto = TSortKey::CheckBox;
            return;
        }
        if (IsNumber(k)) {
            k.Auto = TSortKey::NumberText;
            return;
        }
        // Separator at 1-based position p, 1 < p < 4, with text after it.
        auto placed = [&](QChar sep, int &p) {
            p = int(t.indexOf(sep)) + 1;
            return p > 1 && p < 4 && p < t.size();
        };
        auto digitsAround = [&](int p) { return t[p - 2].isDigit() && t[p].isDigit(); };
        int p = 0;
        if (placed(ds, p))
            k.Auto = digitsAround(p) ? TSortKey::DateLike : TSortKey::Plain;
        else if (placed(ts, p) && digitsAround(p))
            k.Auto = TSortKey::TimeLike;
        else
            k.Auto = TSortKey::Plain;
    }

    int CompareNumbers(int c, int r1, int r2, TSortKey &k1, TSortKey &k2, const Column &col, bool Financial)
    {
        auto value = [&](int r, TSortKey &k, double &v) {
            if (!Financial) {
                if (k.NumOk < 0)
                    k.NumOk = NumericValue(k.Text, col.Prefix, col.Suffix, false, k.Num) ? 1 : 0;
                v = k.Num;
                if (k.NumOk)
                    return true;
            } else if (NumericValue(k.Text, col.Prefix, col.Suffix, true, v)) {
                return true;
            }
            // A failed conversion of an empty cell counts as 0.
            v = 0;
            return (k.Text.isEmpty() && s->SortOnVirtualCells) || g->Cells(c, r).isEmpty();
        };
        double v1 = 0, v2 = 0;
        const bool ok1 = value(r1, k1, v1), ok2 = value(r2, k2, v2);
        if (!ok1 && !ok2)
            return 0;
        return Sign(v1 - v2);
    }

    int ImageValue(int c, int r) { return int(std::clamp<intptr_t>(g->CellGraphicHandle(c, r), INT_MIN, INT_MAX)); }

    bool Checked(int c, int r)
    {
        bool state = false;
        g->GetCheckBoxState(c, g->RealRowIndex(r), state);
        return state;
    }

    TLoomStringGrid *g;
    TSortSettings *s;
    std::map<int, Column> FColumns;
    int FLastCol = -1;
    Column *FLast = nullptr;
};

} // namespace

// ===========================================================================
// Public entry points

void TLoomStringGrid::Sort(int Column, TSortDirection Direction)
{
    d->FSortSettings->Column = Column;
    d->FSortSettings->Direction = Direction;
    QSort();
}

void TLoomStringGrid::SortByColumn(int ACol)
{
    if (RowCount() <= 1)
        return;
    d->FSortSettings->Column = ACol;
    QSort();
}

void TLoomStringGrid::ClickSort(int ACol, TShiftState Shift)
{
    const int rc = RealColIndex(ACol);
    bool doSort = !IsIgnoredColumn(rc);
    Fire(OnCanSort, this, rc, doSort);
    if (!doSort) {
        RepaintCell(ACol, d->FSortSettings->Row);
        return;
    }
    HideInplaceEdit();
    // Sorting a row-select grid keeps its first visible column.
    const bool keepLeft = d->FNavigation->KeepHorizScroll && (Options() & goRowSelect);
    const int leftCol = LeftCol();
    if (keepLeft)
        BeginUpdate();
    const uint32_t started = GetTickCount();
    if (d->FOrder->SortXRefCount() != RowCount())
        InitSortXRef();
    TSortSettings *s = d->FSortSettings.get();
    // Merged blocks would travel as blocks: sort the single cells and merge
    // the recorded columns again by their new contents.
    if (s->AutoColumnMerge)
        for (int c = 0; c < ColCount(); ++c)
            SplitColumnCells(c);
    const bool initAscending = s->InitSortDirection == sdAscending;
    if (s->IndexShow) {
        const bool key = s->IndexSortKey == ikShift ? (Shift & ssShift) != 0 : (Shift & ssCtrl) != 0;
        const int at = d->FSortIndexes->FindIndex(rc);
        if (key) {
            if (at < 0)
                d->FSortIndexes->AddIndex(rc, initAscending);
            else
                d->FSortIndexes->ToggleIndex(rc);
        } else if (d->FSortIndexes->Count() == 1 && at == 0) {
            d->FSortIndexes->ToggleIndex(rc);
        } else {
            d->FSortIndexes->Clear();
            d->FSortIndexes->AddIndex(rc, initAscending);
        }
        HasNodes() ? QSortGroupIndexed() : QSortIndexed();
        // The column (without its direction bit) that the marks start from.
        s->Column = d->FSortIndexes->Count() > 0 ? d->FSortIndexes->SortColumns(0) : -1;
    } else if (s->Column == rc) {
        const TSortDirection old = s->Direction;
        s->ToggleDirection();
        if (old != s->InitSortDirection && s->UndoSort) {
            QUnSort();
            s->Column = -1;
        } else {
            HasNodes() ? QSortGroup() : QSort();
        }
    } else {
        s->Direction = s->InitSortDirection;
        s->Column = rc;
        HasNodes() ? QSortGroup() : QSort();
    }
    if (s->AutoColumnMerge)
        for (int i = 0; i < d->FMergedColumns->Count(); ++i)
            MergeColumnCells(d->FMergedColumns->Items(i), i == 0);
    SortTime = int(TicksSince(started));
    if (keepLeft) {
        SetLeftCol(leftCol);
        EndUpdate();
    }
    if (d->FControlList->Count() > 0)
        CellControlsUpdate(false);
    Fire(OnClickSort, this, s->Column);
}

int TLoomStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction)
{
    TGridSorter sorter(this);
    return sorter.CompareCells(ACol, ARow1, ARow2, Direction);
}

void TLoomStringGrid::InitSortXRef()
{
    d->FOrder->ResetSortXRef(RowCount());
}

void TLoomStringGrid::QSort()
{
    if (d->FSortSettings->Column < 0)
        return;
    d->RunSort(false, false);
}

void TLoomStringGrid::QSortIndexed()
{
    if (d->FOrder->SortXRefCount() != RowCount())
        InitSortXRef();
    if (d->FSortIndexes->Count() == 0)
        throw ELoomGridError(QStringLiteral("No indexes specified for indexed sort"));
    d->RunSort(true, false);
}

void TLoomStringGrid::QSortGroup()
{
    if (d->FSortSettings->Column < 0)
        return;
    d->RunSort(false, true);
}

void TLoomStringGrid::QSortGroupIndexed()
{
    if (d->FSortIndexes->Count() == 0)
        throw ELoomGridError(QStringLiteral("No indexes specified for indexed sort"));
    d->RunSort(true, true);
}

void TLoomStringGrid::QuickSort(int ACol, int Left, int Right)
{
    if (Left >= Right || Left < 0 || Right >= RowCount())
        return;
    SortDir = d->FSortSettings->Direction == sdAscending ? 1 : -1;
    TGridSorter sorter(this);
    std::vector<int> order;
    for (int r = Left; r <= Right; ++r)
        order.push_back(r);
    sorter.Partition(order, 0, int(order.size()) - 1, false, ACol);
    for (int &r : order)
        r -= Left;
    d->ApplyRowOrder(Left, order, ACol);
}

void TLoomStringGrid::QuickSortIndexed(int Left, int Right)
{
    if (Left >= Right || Left < 0 || Right >= RowCount())
        return;
    TGridSorter sorter(this);
    std::vector<int> order;
    for (int r = Left; r <= Right; ++r)
        order.push_back(r);
    sorter.Partition(order, 0, int(order.size()) - 1, true, 0);
    for (int &r : order)
        r -= Left;
    d->ApplyRowOrder(Left, order, -1);
}

bool TLoomStringGrid::SortLine(int ACol, int ARow1, int ARow2)
{
    TGridSorter sorter(this);
    const int last = sorter.LastColumn();
    const int outOfOrder = d->FSortSettings->Direction == sdAscending ? 1 : -1;
    for (int c = std::max(0, ACol); c <= last; ++c) {
        const int res = sorter.CompareCells(c, ARow1, ARow2, d->FSortSettings->Direction);
        if (res == 0)
            continue;
        if (res != outOfOrder)
            return false;
        SortSwapRows(ARow1, ARow2);
        return true;
    }
    return false;
}

// ===========================================================================
// The sort run: preparation, the partition sorts, restoring

void TLoomStringGrid::Private::RunSort(bool Indexed, bool Group)
{
    EndEditFirst();
    if (FOrder->SortXRefCount() != q->RowCount())
        q->InitSortXRef();
    if (!Indexed && !Group)
        FSortIndexes->Clear();
    const int top = q->TopRow();
    const int oldRow = q->Row();
    q->SortRow = q->Row();
    const int first = q->FixedRows();
    const int last = q->RowCount() - FFixedFooters - 1;
    TGridSorter sorter(q);
    const int column = FSortSettings->Column;
    q->SortDir = FSortSettings->Direction == sdAscending ? 1 : -1;

    auto sortRange = [&](int From, int To) {
        if (From >= To)
            return;
        std::vector<int> order;
        order.reserve(size_t(To - From + 1));
        for (int r = From; r <= To; ++r)
            order.push_back(r);
        sorter.Partition(order, 0, int(order.size()) - 1, Indexed, column);
        for (int &r : order)
            r -= From;
        ApplyRowOrder(From, order, column);
    };

    if (!Group) {
        sortRange(first, last);
    } else {
        // Inside each expanded node of the deepest level that holds at least
        // two child rows; node rows and rows outside them stay.
        int deepest = -1;
        for (int r = first; r <= last; ++r)
            if (q->IsNode(r))
                deepest = std::max(deepest, q->GetNodeLevel(r));
        for (int r = first; r <= last; ++r) {
            if (!q->IsNode(r) || q->GetNodeLevel(r) != deepest || !q->GetNodeState(r))
                continue;
            const int span = q->GetNodeSpan(r);
            if (span >= 3)
                sortRange(r + 1, std::min(last, r + span - 1));
        }
    }

    const bool moveRow = FNavigation->MoveRowOnSort;
    if (!FMouseActions->DisjunctRowSelect() || Indexed) {
        const bool entered = FEntered;
        FEntered = false;
        if (moveRow && !Indexed && !Group) {
            q->SetRow(q->SortRow);
            FSelState->ForgetReportedRow();
        } else if (moveRow) {
            q->SetRow(q->SortRow);
        } else if (oldRow < q->RowCount()) {
            q->SetRow(oldRow);
        }
        FEntered = entered;
    }
    if (!Indexed && !Group && q->OnRowUpdate && !moveRow)
        q->OnRowUpdate(q, oldRow, q->Row());
    if (FNavigation->KeepScrollOnSort)
        q->SetTopRow(top);
    q->Invalidate();
    if (!Indexed && !Group && FSearchFooter->Visible() && FPanels->SearchPanel())
        FPanels->SearchPanel()->Invalidate();
}

// The rows First .. First + Order.size() - 1 take the rows Order names
// (relative to First), with everything that travels with a row.
void TLoomStringGrid::Private::ApplyRowOrder(int First, const std::vector<int> &Order, int SortColumn)
{
    const int n = int(Order.size());
    bool moved = false;
    for (int k = 0; k < n && !moved; ++k)
        moved = Order[size_t(k)] != k;
    if (!moved)
        return;
    auto permute = [&](auto Get, auto Set, int Limit) {
        if (First >= Limit)
            return;
        using V = decltype(Get(0));
        std::vector<V> old;
        const int m = std::min(n, Limit - First);
        old.reserve(size_t(m));
        for (int k = 0; k < m; ++k)
            old.push_back(Get(First + k));
        for (int k = 0; k < m; ++k)
            if (Order[size_t(k)] < m)
                Set(First + k, old[size_t(Order[size_t(k)])]);
    };
    permute([&](int r) { return FOrder->SortXRef(r); }, [&](int r, int v) { FOrder->PutSortXRef(r, v); },
            FOrder->SortXRefCount());
    if (FSortSettings->SingleColumn) {
        if (SortColumn >= 0)
            q->PermuteRowCells(First, Order, SortColumn, SortColumn + 1);
        return;
    }
    const int firstCol = FSortSettings->NormalCellsOnly && q->FixedCols() > 0 ? 1 : 0;
    q->PermuteRowCells(First, Order, firstCol, q->TotalColCount());
    bool heights = false;
    for (int k = 0; k < n && !heights; ++k)
        heights = q->RowHeights(First + k) != q->DefaultRowHeight();
    if (heights)
        permute([&](int r) { return q->RowHeights(r); }, [&](int r, int v) { q->SetRowHeights(r, v); }, q->RowCount());
    if (FMouseActions->DisjunctRowSelect() && FNavigation->MoveRowOnSort) {
        // Marks are kept by real row while rows are hidden.
        const bool real = q->NumHiddenRows() > 0;
        permute(
            [&](int r) {
                const int i = real ? q->RealRowIndex(r) : r;
                return FSelState->RowMark(i);
            },
            [&](int r, char v) {
                    const int i = real ? q->RealRowIndex(r) : r;
                    FSelState->PutRowMark(i, v);
                },
                q->RowCount());
    }
    if (FShowModified->Enabled() && FSelState->ModifiedEntryCount() > 0) {
        FSelState->GrowModifiedTo(First + n - 1);
        permute([&](int r) { return FSelState->ModifiedEntry(r); }, [&](int r, int v) { FSelState->PutModifiedEntry(r, v); },
                FSelState->ModifiedEntryCount());
    }
    if (q->SortRow >= First && q->SortRow < First + n)
        for (int k = 0; k < n; ++k)
            if (First + Order[size_t(k)] == q->SortRow) {
                q->SortRow = First + k;
                break;
            }
}

void TLoomStringGrid::SortSwapRows(int ARow1, int ARow2)
{
    ++Swaps;
    d->FOrder->SwapSortXRef(ARow1, ARow2);
    if (d->FSortSettings->SingleColumn) {
        const int c = d->FSortSettings->Column;
        if (c >= 0)
            SwapCells(TPoint(c, ARow1), TPoint(c, ARow2));
        return;
    }
    SwapRowCells(ARow1, ARow2, TotalColCount());
    const int h1 = RowHeights(ARow1), h2 = RowHeights(ARow2);
    if (h1 != h2) {
        SetRowHeights(ARow1, h2);
        SetRowHeights(ARow2, h1);
    }
    if (d->FMouseActions->DisjunctRowSelect() && d->FNavigation->MoveRowOnSort) {
        const int i1 = RealRowIndex(ARow1), i2 = RealRowIndex(ARow2);
        d->FSelState->SwapRowMarks(i1, i2);
    }
    if (d->FShowModified->Enabled()) {
        d->FSelState->SwapModifiedEntries(ARow1, ARow2);
    }
    if (SortRow == ARow1)
        SortRow = ARow2;
    else if (SortRow == ARow2)
        SortRow = ARow1;
}

void TLoomStringGrid::QUnSort()
{
    d->EndEditFirst();
    // The reference covers the rows it was made for; rows added since stay
    // at the end. A reference that no longer names each of its rows once
    // (rows were removed) starts over without moving anything.
    const int n = std::min(d->FOrder->SortXRefCount(), RowCount());
    std::vector<int> order(size_t(n), -1);
    for (int p = 0; p < n; ++p) {
        const int was = d->FOrder->SortXRef(p);
        if (was < 0 || was >= n || order[size_t(was)] >= 0) {
            InitSortXRef();
            return;
        }
        order[size_t(was)] = p;
    }
    d->FOrder->KeepUnsortReference();
    const int sortRow = SortRow;
    d->ApplyRowOrder(0, order, d->FSortSettings->Column);
    SortRow = sortRow;
    Invalidate();
}
