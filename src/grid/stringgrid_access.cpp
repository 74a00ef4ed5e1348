// Cell access of the string grid across its views: cells and objects by real
// row (hidden rows from their store), by recorded column position and by
// unsorted row position, the current cell, tag-stripped texts and line
// counts, remembered column widths, controls shown in cells, the recorded
// column order and the notifiers of changed cells.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "grid/order/order_p.h"

using namespace lwgrid;

// ===========================================================================
// Cells and objects by real row

QString TLoomStringGrid::AllGridCells(int ACol, int ARow)
{
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow))
        return item->Items()->Get(ACol); // a column past the stored ones raises
    return GridCells(ACol, DisplRowIndex(ARow));
}

void TLoomStringGrid::SetAllGridCells(int ACol, int ARow, const QString &Value)
{
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow)) {
        item->Items()->Put(ACol, Value);
        return;
    }
    SetGridCells(ACol, DisplRowIndex(ARow), Value);
}

TObject *TLoomStringGrid::AllObjects(int ACol, int ARow)
{
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow)) {
        if (ACol < 0 || ACol >= item->Items()->Count())
            return nullptr;
        TObject *o = item->Items()->GetObject(ACol);
        if (auto *props = dynamic_cast<TCellProperties *>(o))
            return props->CellObject();
        return o;
    }
    return GetObjectEx(ACol, DisplRowIndex(ARow));
}

void TLoomStringGrid::SetAllObjects(int ACol, int ARow, TObject *Value)
{
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow)) {
        while (item->Items()->Count() <= ACol)
            item->Items()->Add(QString());
        if (auto *props = dynamic_cast<TCellProperties *>(item->Items()->GetObject(ACol)))
            props->SetCellObject(Value);
        else
            item->Items()->PutObject(ACol, Value);
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

// ===========================================================================
// Cells by recorded column and unsorted row

QString TLoomStringGrid::OriginalCells(int ACol, int ARow)
{
    const int c = ColumnPosition(ACol);
    return Cells(c == -1 ? ACol : c, ARow);
}

void TLoomStringGrid::SetOriginalCells(int ACol, int ARow, const QString &Value)
{
    const int c = ColumnPosition(ACol);
    SetCells(c == -1 ? ACol : c, ARow, Value);
}

int TLoomStringGrid::UnSortedRowIndex(int ARow) const
{
    return d->FOrder->PlaceOfRow(ARow);
}

int TLoomStringGrid::SortedRowIndex(int ARow) const
{
    const int r = ARow < d->FOrder->SortXRefCount() && ARow >= 0 ? d->FOrder->SortXRef(ARow) : ARow;
    return RealRowIndex(r);
}

QString TLoomStringGrid::UnSortedCells(int ACol, int ARow)
{
    const int r = ARow <= d->FOrder->SortXRefCount() && d->FOrder->SortXRefCount() > 0 ? UnSortedRowIndex(ARow) : ARow;
    return Cells(ACol, r);
}

void TLoomStringGrid::SetUnSortedCells(int ACol, int ARow, const QString &Value)
{
    const int r = ARow <= d->FOrder->SortXRefCount() && d->FOrder->SortXRefCount() > 0 ? UnSortedRowIndex(ARow) : ARow;
    SetCells(ACol, r, Value);
}

// ===========================================================================
// The current cell

QString TLoomStringGrid::CurrentCell()
{
    const TPoint b = BaseCell(RealColIndex(Col()), Row());
    return GridCells(b.X, b.Y);
}

void TLoomStringGrid::SetCurrentCell(const QString &Value)
{
    const TPoint b = BaseCell(RealColIndex(Col()), Row());
    SetCells(b.X, b.Y, Value);
}

QString TLoomStringGrid::GetCurrentCellText()
{
    const TPoint b = BaseCell(RealColIndex(Col()), Row());
    return Cells(b.X, b.Y);
}

void TLoomStringGrid::SetCurrentCellText(const QString &Value)
{
    // Through the edit-text write, by displayed column.
    SetEditText(Col(), Row(), Value);
}

// ===========================================================================
// Other per-cell texts

int TLoomStringGrid::LinesInCell(int ACol, int ARow) { return CountTextLines(Cells(ACol, ARow), true); }

// ===========================================================================
// Remembered widths

void TLoomStringGrid::SetAllColWidths(int ACol, int Value)
{
    // Kept whole: a width never wraps to a negative number.
    if (ACol >= 0 && ACol <= MappedCols)
        d->FAllColWidths[size_t(ACol)] = Value;
    if (!IsHiddenColumn(ACol))
        SetColWidths(MapRealColToDisplay(ACol), Value);
}

// ===========================================================================
// Controls shown in cells

TControl *TLoomStringGrid::CellControls(int ACol, int ARow)
{
    if (!HasCellProperties(ACol, ARow))
        return nullptr;
    return CellProperties(ACol, ARow)->Control();
}

void TLoomStringGrid::SetCellControls(int ACol, int ARow, TControl *Value)
{
    const int realRow = RealRowIndex(ARow);
    auto removeEntry = [&] {
        const int i = d->FControlList->ControlIndex(ACol, realRow);
        if (i >= 0)
            d->FControlList->RemoveControl(i);
    };
    if (!Value) {
        if (!HasCellProperties(ACol, ARow) || !CellProperties(ACol, ARow)->Control())
            return;
        removeEntry();
        d->FNumCellControls = std::max(0, d->FNumCellControls - 1);
        CellProperties(ACol, ARow)->SetControl(nullptr);
        return;
    }
    TCellProperties *props = CellProperties(ACol, ARow);
    removeEntry();
    if (!props->Control())
        ++d->FNumCellControls;
    d->FControlList->AddControl(ACol, realRow, Value);
    props->SetControl(Value);
    Value->FreeNotification(this); // a control freed elsewhere leaves the cell
    Value->SetParent(this);
    const TRect r = CellRect(MapRealColToDisplay(ACol), ARow);
    Value->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
}

// ===========================================================================
// The recorded column order

void TLoomStringGrid::SetColumnOrder()
{
    // Every real column, the hidden ones too: a move to or from a place a
    // hidden column holds is recorded as well.
    d->FColumnOrder->Clear();
    for (int c = 0; c < ColCount() + d->FNumHidden; ++c)
        d->FColumnOrder->Add(c);
}

int TLoomStringGrid::ColumnPosition(int ACol) const
{
    if (d->FColumnOrder->Count() == 0)
        return ACol;
    int result = ACol;
    // Columns added after the order was recorded have no entry.
    const int n = std::min(ColCount() + d->FNumHidden, d->FColumnOrder->Count());
    for (int p = 0; p < n; ++p)
        if (d->FColumnOrder->Items(p) == ACol) {
            result = p;
            break;
        }
    if (d->FGroupColumn != -1 && ACol >= d->FGroupColumn)
        --result;
    return result;
}

int TLoomStringGrid::ColumnAtPosition(int APosition)
{
    if (d->FColumnOrder->Count() == 0)
        SetColumnOrder();
    if (APosition < 0 || APosition >= d->FColumnOrder->Count())
        return APosition;
    const int v = d->FColumnOrder->Items(APosition);
    return d->FGroupColumn != -1 && v >= d->FGroupColumn ? v + 1 : v;
}

void TLoomStringGrid::ResetColumnOrder()
{
    UnHideColumnsAll();
    if (d->FColumnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    bool moved = true;
    while (moved) {
        moved = false;
        for (int i = 0; i < ColCount() && i < d->FColumnOrder->Count(); ++i) {
            const int to = d->FColumnOrder->Items(i);
            if (to < i) {
                MoveColumn(i, to);
                moved = true;
            }
        }
    }
}

int TLoomStringGrid::ColumnByHeader(const QString &Value)
{
    for (int c = 0; c < ColCount() + d->FNumHidden; ++c)
        if (GetCellsEx(c, 0) == Value)
            return c;
    return -1;
}

// ===========================================================================
// Notifiers of changed cells

void TLoomStringGrid::RegisterNotifier(TGridChangeNotifier *Notifier)
{
    TComponent *c = Notifier;
    if (!c || d->FNotifierList->IndexOf(c) >= 0)
        return;
    d->FNotifierList->Add(c);
    c->FreeNotification(this);
}

void TLoomStringGrid::UnRegisterNotifier(TGridChangeNotifier *Notifier)
{
    TComponent *c = Notifier;
    if (d->FNotifierList->Remove(c) >= 0)
        c->RemoveFreeNotification(this);
}
