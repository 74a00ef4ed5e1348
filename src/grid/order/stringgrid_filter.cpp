// Filtering: the rows that fail the grid's Filter items leave the grid for
// the hidden-row store as one filter level, all at once, row by row, while
// the user types (NarrowDown), or from a header cell's filter drop-down. The
// condition language is the control foundation's (filter_match.h).

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/filter_match.h"
#include "grid/order/order_p.h"

using namespace lwgrid;

namespace {

// The filter hides and shows many rows: one repaint at the end, and the paint
// lock released even when a filter fails.
void ApplyFilterPainted(TLoomStringGrid &Grid)
{
    Grid.BeginUpdate();
    try {
        Grid.ApplyFilter();
    } catch (...) {
        Grid.EndUpdate();
        throw;
    }
    Grid.EndUpdate();
}

// A drop-down entry: "friendly name=condition", or a plain condition.
void SplitFilterEntry(const QString &Line, QString &Name, QString &Condition)
{
    const qsizetype i = Line.indexOf(u'=');
    Name = i < 0 ? Line : Line.left(i);
    Condition = i < 0 ? Line : Line.mid(i + 1);
}

} // namespace

// ===========================================================================
// Matching rows

bool TLoomStringGrid::MatchFilter(int ARow)
{
    bool result = true;
    for (int i = 0; i < d->FFilter->Count(); ++i) {
        const TFilterData *f = d->FFilter->Items(i);
        QString text;
        switch (f->Data) {
        case fcVirtual:
            text = Cells(f->Column, ARow);
            break;
        case fcNormal:
            text = GridCells(f->Column, ARow);
            break;
        case fcStripHTML:
            text = GetStrippedCell(f->Column, ARow);
            break;
        case fcCalculated:
            text = GetCellTextForFilter(f->Column, ARow);
            break;
        case fcRow:
            for (int d = 0; d < ColCount(); ++d)
                if (!IsUnmappedDisplayCol(d, this->d->FNumHidden))
                    text += Cells(RealColIndex(d), ARow) + u'\n';
            break;
        }
        text = text.trimmed();
        if (EnableHTML && text.contains(QStringLiteral("|\\")))
            text = DecodeWideCellText(text);
        bool match;
        if (f->Data == fcRow) {
            match = text.toUpper().contains(f->Condition.toUpper());
        } else {
            if (!f->Prefix.isEmpty() && text.startsWith(f->Prefix))
                text.remove(0, f->Prefix.size());
            if (!f->Suffix.isEmpty()) {
                const qsizetype at = text.indexOf(f->Suffix);
                if (at >= 0 && at + f->Suffix.size() == text.size())
                    text.chop(f->Suffix.size());
            }
            if (f->Condition.isEmpty()) {
                match = true;
            } else {
                try {
                    match = f->Method == fmLiteral ? text == f->Condition
                                                   : MatchFilterExpression(f->Condition, text, f->CaseSensitive);
                } catch (const std::exception &) {
                    match = false;
                }
            }
        }
        bool stop = false;
        switch (f->Operation) {
        case foSHORT:
            result = match;
            stop = !match;
            break;
        case foNONE:
            result = match;
            break;
        case foAND:
            result = result && match;
            break;
        case foXOR:
            result = result != match;
            break;
        case foOR:
            result = result || match;
            break;
        }
        if (stop)
            break;
    }
    Fire(OnCustomFilter, this, ARow, result);
    return result;
}

void TLoomStringGrid::FilterRow(int ARow)
{
    if (!MatchFilter(ARow))
        HideRow(RealRowIndex(ARow));
}

void TLoomStringGrid::ApplyFilter()
{
    d->EndEditFirst();
    d->FOrder->NoteFilterFixedRows(FixedRows());
    const int first = FixedRows();
    const int last = RowCount() - d->FFixedFooters - 1;
    int candidates = 0;
    for (int r = first; r <= last; ++r)
        if (!FilterNormalCellsOnly || (!IsNode(r) && !IsSummary(r)))
            ++candidates;
    auto progress = [&](int Considered) {
        if (candidates > 0 && OnFilterProgress)
            OnFilterProgress(this, short(std::lround(double(Considered) / candidates * 100)));
    };
    TIntList failing;
    int considered = 0;
    for (int r = first; r <= last; ++r) {
        if (FilterNormalCellsOnly && (IsNode(r) || IsSummary(r)))
            continue;
        if (!MatchFilter(r))
            failing.Add(r);
        progress(++considered);
    }
    progress(considered);
    HideRowList(&failing);
}

// ===========================================================================
// Levels

void TLoomStringGrid::SetFilterActive(bool Value)
{
    d->EndEditFirst();
    if (Value != d->FOrder->FilterActive()) {
        if (Value) {
            if (Row() >= RowCount() || Col() >= ColCount())
                TBaseGrid::FocusCell(FixedCols(), FixedRows(), true);
            ApplyFilterPainted(*this);
        } else if (d->FOrder->FilterLevel() > 0) {
            UnHideRowList();
            d->FOrder->LowerFilterLevel();
            SetFixedRows(d->FOrder->FilterFixedRows());
        }
        d->FOrder->SetFilterActive(Value);
        SetTopRow(FixedRows());
    }
    RowsChanged();
}

bool TLoomStringGrid::RemoveLastFilter()
{
    if (d->FOrder->FilterLevel() <= 0)
        return false;
    UnHideRowList();
    SetFixedRows(d->FOrder->FilterFixedRows());
    RowsChanged();
    d->FOrder->LowerFilterLevel();
    return d->FOrder->FilterLevel() >= 2;
}

void TLoomStringGrid::RemoveAllFilters()
{
    if (d->FOrder->FilterLevel() <= 0) {
        d->FFilter->Clear();
        return;
    }
    // Every level goes, whatever the answer of each removal says.
    while (d->FOrder->FilterLevel() > 0)
        RemoveLastFilter();
}

void TLoomStringGrid::NarrowDown(const QString &ACondition, int AColumn)
{
    FixedRowAlways = true;
    auto replaceItems = [&](bool QuoteBlanks) {
        d->FFilter->Clear();
        TFilterData *f = d->FFilter->Add();
        if (AColumn == -1) {
            f->Data = fcRow;
            f->Condition = ACondition;
        } else {
            f->Data = fcNormal;
            f->Condition = u'*' + ACondition + u'*';
            if (QuoteBlanks && ACondition.contains(u' '))
                f->Condition = u'"' + f->Condition + u'"';
        }
        f->CaseSensitive = false;
        f->Column = short(AColumn);
    };
    const QString last = d->FOrder->NarrowDownText();
    if (d->FOrder->NarrowDownStarted() && ACondition.size() == last.size() + 1 && ACondition.startsWith(last)) {
        replaceItems(true);
        ApplyFilter();
        d->FOrder->SetFilterActive(true);
    } else if (d->FOrder->NarrowDownStarted() && !ACondition.isEmpty() && ACondition.size() + 1 == last.size() &&
               last.startsWith(ACondition)) {
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!ACondition.isEmpty()) {
            replaceItems(false);
            ApplyFilterPainted(*this);
            d->FOrder->SetFilterActive(true);
        }
    }
    d->FOrder->NoteNarrowDown(ACondition);
}

// ===========================================================================
// The filter drop-down

void TLoomStringGrid::SetFilterDropDownRow(int Value)
{
    if (Value < FixedRows()) {
        d->FOrder->SetFilterDropDownRow(Value);
        Invalidate();
    }
}

void TLoomStringGrid::FilterListSelect(int ItemIndex) { FilterSelect(ItemIndex); }

void TLoomStringGrid::FilterSelect(int ItemIndex)
{
    if (CanFocus())
        SetFocus();
    const int c = d->FOrder->FilterCol();
    if (c >= 0 && c < TotalColCount() && ItemIndex >= 0) {
        GetColumnFilter(c);
        if (ItemIndex < d->FFilterList->Count()) {
            QString name, condition;
            SplitFilterEntry(d->FFilterList->Get(ItemIndex), name, condition);
            if (AutoFilterUpdate)
                SetFilterActive(false);
            if (condition == FilterDropDownClear)
                condition.clear();
            Fire(OnFilterSelect, this, c, ItemIndex, name, condition);
            if (!condition.isEmpty())
                d->FFilter->GetColFilter(c)->Condition = condition;
            else
                d->FFilter->RemoveColumnFilter(c);
            if (AutoFilterUpdate) {
                FixedRowAlways = true;
                SetFilterActive(true);
                if (RowCount() > FixedRows())
                    SetRow(FixedRows());
                FilterDone();
            }
        }
    }
    d->FOrder->SetFilterCol(-1);
}

void TLoomStringGrid::FilterCheck()
{
    const int c = d->FOrder->FilterCol();
    if (c < 0 || c >= TotalColCount())
        return;
    GetColumnFilter(c);
    if (AutoFilterUpdate)
        SetFilterActive(false);
    d->FFilter->Clear();
    const int n = std::min(d->FOrder->DropCheckList()->Count(), d->FFilterList->Count());
    for (int i = 0; i < n; ++i) {
        if (!d->FOrder->DropCheckList()->Checked(i))
            continue;
        QString name, condition;
        SplitFilterEntry(d->FFilterList->Get(i), name, condition);
        if (condition == FilterDropDownClear)
            condition.clear();
        Fire(OnFilterCheck, this, c, i, name, condition, static_cast<TStrings *>(d->FOrder->DropCheckList()->Items()));
        const bool first = d->FFilter->Count() == 0;
        TFilterData *f = d->FFilter->Add();
        f->Condition = condition;
        f->Column = c;
        f->Operation = first ? foNONE : foOR;
    }
    SetFilterActive(true);
    d->FOrder->DropCheckList()->Invalidate();
}

void TLoomStringGrid::FilterDone() { Fire(OnFilterDone, this); }

bool TLoomStringGrid::ShowFilterDropDown(int ACol, int ARow)
{
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
        return false;
    const int real = RealColIndex(ACol);
    if (!GetColumnFilter(real))
        return false;
    d->FOrder->SetFilterCol(real);
    TCustomListBox *list = FilterDropDownCheck ? static_cast<TCustomListBox *>(d->FOrder->DropCheckList())
                                               : static_cast<TCustomListBox *>(d->FOrder->DropList());
    list->Items()->Clear();
    for (int i = 0; i < d->FFilterList->Count(); ++i) {
        QString name, condition;
        SplitFilterEntry(d->FFilterList->Get(i), name, condition);
        list->Items()->Add(name);
    }
    list->SetColor(d->FFilterDropDown->Color);
    list->Font()->Assign(d->FFilterDropDown->Font());
    if (FilterDropDownCheck) {
        for (int i = 0; i < d->FOrder->DropCheckList()->Count(); ++i) {
            bool checked = false;
            for (int k = 0; k < d->FFilter->Count() && !checked; ++k)
                checked = d->FFilter->Items(k)->Column == real &&
                          d->FFilter->Items(k)->Condition == d->FOrder->DropCheckList()->Items()->Get(i);
            d->FOrder->DropCheckList()->SetChecked(i, checked);
        }
    }

    const TRect cell = CellRect(ACol, ARow);
    int width = d->FFilterDropDown->Width;
    int height = d->FFilterDropDown->Height;
    if (d->FFilterDropDown->AutoSize) {
        Canvas()->Font()->Assign(d->FFilterDropDown->Font());
        int widest = 0;
        for (int i = 0; i < list->Count(); ++i)
            widest = std::max(widest, Canvas()->TextWidth(list->Items()->Get(i)));
        width = 2 * GetSystemMetrics(SM_CXVSCROLL) + widest + 8;
    }
    int left = cell.Right - 16;
    if (d->FFilterDropDown->ColumnWidth) {
        left = cell.Left;
        width = cell.Width();
    }
    if (left + width > ClientWidth())
        left = std::max(0, cell.Right - width);
    list->SetBounds(left, cell.Top + 16, width, height);
    if (!FilterDropDownCheck)
        d->FOrder->DropList()->SetItemIndex(0);
    list->SetVisible(true);
    list->BringToFront();
    if (list->CanFocus())
        list->SetFocus();
    return true;
}

bool TLoomStringGrid::IsOnFilterButton(int ACol, int ARow, int X, int Y)
{
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow != FilterDropDownRow())
        return false;
    const TRect cell = CellRect(ACol, ARow);
    return X > cell.Right - 16 && X < cell.Right - 3 && Y < cell.Top + 19 && GetColumnFilter(RealColIndex(ACol));
}

void TLoomStringGrid::FilterButtonMouseUp(int X, int Y)
{
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (IsOnFilterButton(c, r, X, Y) && RealColIndex(c) != d->FOrder->FilterCol() && ShowFilterDropDown(c, r))
        return;
    if (d->FOrder->FilterCol() < 0)
        return;
    d->FOrder->CloseDropDown();
}

// ===========================================================================
// One-line forwarders to sorting, filtering, grouping and the outline

int TLoomStringGrid::FilterLevel() const { return d->FOrder->FilterLevel(); }
void TLoomStringGrid::SetFilterLevel(int Value) { d->FOrder->SetFilterLevel(Value); }
TDropList *TLoomStringGrid::DropList() const { return d->FOrder->DropList(); }
TDropCheckList *TLoomStringGrid::DropCheckList() const { return d->FOrder->DropCheckList(); }
int TLoomStringGrid::FilterColumn() const { return d->FOrder->FilterCol(); }
void TLoomStringGrid::SetFilterColumn(int Value) { d->FOrder->SetFilterCol(Value); }
bool TLoomStringGrid::FilterActive() const { return d->FOrder->FilterActive(); }
int TLoomStringGrid::NodeCount() const { return d->FOrder->NodeCount(); }
void TLoomStringGrid::SetNodeCount(int Value) { d->FOrder->SetNodeCount(Value); }
bool TLoomStringGrid::IsGrouping() const { return d->FOrder->IsGrouping(); }
int TLoomStringGrid::FilterDropDownRow() const { return d->FOrder->FilterDropDownRow(); }
