// Row and column operations of the string grid: insert, remove, swap, clear,
// trim and colour rows, columns and rectangles, remove rows by check box,
// duplicate value or selection, hide rows by selection, join two columns and
// find a cell by its text. Every row operation keeps the row side lists in
// step: properties and heights (moved with the cells), the modified and
// enabled marks, the disjunct row selection, the hidden rows' real indexes
// and the rows of in-cell controls.

#include "grid/stringgrid_p.h"

#include "platform/rtl/sysutils.h"
#include "grid/panels/panels_p.h"
#include "grid/input/selection_p.h"
#include "grid/stringgrid_private_p.h"

#include <QSet>

using namespace lwgrid;

namespace {

// In-cell controls at row (column) A go to B and those at B to A.
void ExchangeControlPlaces(TControlList *List, int TControlItem::*Place, int A, int B)
{
    for (int i = 0; i < List->Count(); ++i) {
        int &at = List->Control(i)->*Place;
        if (at == A)
            at = B;
        else if (at == B)
            at = A;
    }
}

} // namespace

// ===========================================================================
// Inserting and removing rows

void TLoomStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (RCount <= 0 || RowIndex < 0)
        return;
    d->EndEditFirst();
    RowIndex = std::min(RowIndex, RowCount());
    const int lastWidth = ColWidths(ColCount() - 1);
    // Hidden rows at or after the insertion move down with the rows after it.
    const int realIndex = RowIndex < RowCount() ? RealRowIndex(RowIndex) : TotalRowCount();
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (d->FGridItems->Items(i)->Idx() >= realIndex)
            d->FGridItems->Items(i)->SetIdx(d->FGridItems->Items(i)->Idx() + RCount);
    InsertRowRange(RowIndex, RCount, false);
    d->FSelState->InsertRows(RowIndex, RCount, d->FShowModified->Enabled());
    SetColWidths(ColCount() - 1, lastWidth);
    if (UpdateCellControls && d->FControlList->Count() > 0) {
        for (int i = 0; i < d->FControlList->Count(); ++i)
            if (d->FControlList->Control(i)->FY >= realIndex)
                d->FControlList->Control(i)->FY += RCount;
        CellControlsUpdate(false);
    }
    if (!(ComponentState() & csDestroying))
        CellsChanged(TRect(0, RowIndex, ColCount() - 1, RowIndex + RCount));
}

void TLoomStringGrid::RemoveRows(int RowIndex, int RCount)
{
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
        return;
    d->EndEditFirst();
    RCount = std::min(RCount, RowCount() - RowIndex);
    const int realIndex = RealRowIndex(RowIndex);
    const int realEnd = RealRowIndex(RowIndex + RCount - 1) + 1;
    // In-cell controls: those of the removed rows go, those below move up.
    for (int i = d->FControlList->Count() - 1; i >= 0; --i) {
        TControlItem *item = d->FControlList->Control(i);
        if (item->FY >= realEnd)
            item->FY -= RCount;
        else if (item->FY >= realIndex)
            d->FControlList->RemoveControl(i);
    }
    const int lastWidth = ColWidths(ColCount() - 1);
    const bool entered = d->FEntered;
    d->FEntered = false;
    const int top = TopRow();
    const int oldRow = Row();
    for (int i = 0; i < d->FGridItems->Count(); ++i)
        if (d->FGridItems->Items(i)->Idx() > realIndex)
            d->FGridItems->Items(i)->SetIdx(std::max(realIndex, d->FGridItems->Items(i)->Idx() - RCount));
    d->FSelState->RemoveRows(RowIndex, RCount, d->FShowModified->Enabled());
    RemoveRowRange(RowIndex, RCount, true);
    d->FMaxRowCount = std::max(RowCount(), d->FMaxRowCount - RCount);
    if (oldRow < RowCount() - d->FFixedFooters) {
        if (!d->FMouseActions->DisjunctRowSelect() && oldRow >= FixedRows())
            SetRow(oldRow);
        SetTopRow(top);
    } else if (RowCount() - d->FFixedFooters - 1 >= FixedRows()) {
        SetRow(RowCount() - d->FFixedFooters - 1);
    }
    SetColWidths(ColCount() - 1, lastWidth);
    d->FEntered = entered;
    CellsChanged(TRect(0, RowIndex, ColCount() - 1, RowIndex + RCount));
    const int visible = VisibleRowCount();
    if (TopRow() >= RowCount() + FixedRows() - visible - 2 && RowCount() - visible - 1 > 0)
        SetTopRow(RowCount() + FixedRows() - visible - 2);
    if (d->FControlList->Count() > 0)
        CellControlsUpdate(false);
    if (d->FSearchFooter->Visible() && d->FPanels->SearchPanel())
        d->FPanels->SearchPanel()->Invalidate();
}

void TLoomStringGrid::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    for (int r = RowCount() - 1; r >= FixedRows(); --r) {
        bool state = false;
        if (GetCheckBoxState(CheckBoxColumn, RealRowIndex(r), state) && state == RemoveChecked)
            RemoveRows(r, 1);
    }
}

void TLoomStringGrid::RemoveDuplicates(int ACol, bool DoCase)
{
    // DoCase compares case-sensitively; without it "abc" and "ABC" are one
    // value and the first of them stays.
    const int col = RealColIndex(ACol);
    QSet<QString> seen;
    int r = FixedRows();
    while (r < RowCount() - d->FFixedFooters) {
        const QString text = Cells(col, r);
        const QString key = DoCase ? text : text.toCaseFolded();
        if (seen.contains(key)) {
            RemoveRows(r, 1);
            continue;
        }
        seen.insert(key);
        ++r;
    }
}

void TLoomStringGrid::RemoveSelectedRows()
{
    if (d->FMouseActions->DisjunctRowSelect()) {
        std::vector<int> rows;
        for (int r = RowCount() - d->FFixedFooters - 1; r >= FixedRows(); --r)
            if (RowSelect(d->RowSelectIndex(r)))
                rows.push_back(r);
        for (int r : rows)
            RemoveRows(r, 1);
        ClearRowSelect();
        return;
    }
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    for (int r = bottom; r >= top; --r)
        RemoveRows(r, 1);
}

void TLoomStringGrid::RemoveUnSelectedRows()
{
    std::vector<int> rows;
    for (int r = RowCount() - d->FFixedFooters - 1; r >= FixedRows(); --r)
        if (!RowSelect(d->RowSelectIndex(r)))
            rows.push_back(r);
    for (int r : rows)
        RemoveRows(r, 1);
    if (d->FMouseActions->RowSelectPersistent)
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
}

void TLoomStringGrid::HideSelectedRows()
{
    for (int r = RowCount() - 1; r >= FixedRows(); --r)
        if (RowSelect(d->RowSelectIndex(r))) {
            const int real = RealRowIndex(r);
            HideRows(real, real);
        }
}

void TLoomStringGrid::HideUnSelectedRows()
{
    int r = FixedRows();
    while (r < RowCount()) {
        if (RowSelect(d->RowSelectIndex(r))) {
            ++r;
            continue;
        }
        const int before = RowCount();
        const int real = RealRowIndex(r);
        HideRows(real, real);
        if (RowCount() == before)
            ++r; // a row that cannot be hidden ends the walk's loop
    }
}

void TLoomStringGrid::SwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount())
        return;
    d->EndEditFirst();
    SwapRowCells(ARow1, ARow2, TotalColCount());
    const int h1 = RowHeights(ARow1), h2 = RowHeights(ARow2);
    SetRowHeights(ARow1, h2);
    SetRowHeights(ARow2, h1);
    const bool m1 = RowModified(ARow1), m2 = RowModified(ARow2);
    if (m1 != m2) {
        SetRowModified(ARow1, m2);
        SetRowModified(ARow2, m1);
    }
    ExchangeControlPlaces(d->FControlList.get(), &TControlItem::FY, RealRowIndex(ARow1), RealRowIndex(ARow2));
    CellControlsUpdate(false);
    InvalidateRow(ARow1);
    InvalidateRow(ARow2);
}

// ===========================================================================
// Columns

void TLoomStringGrid::SwapColumns(int ACol1, int ACol2)
{
    if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0)
        return;
    d->EndEditFirst();
    SwapColCells(ACol1, ACol2, RowCount());
    const int w1 = AllColWidths(ACol1), w2 = AllColWidths(ACol2);
    SetAllColWidths(ACol1, w2);
    SetAllColWidths(ACol2, w1);
    if (d->FSortSettings->Column == ACol1)
        d->FSortSettings->Column = ACol2;
    else if (d->FSortSettings->Column == ACol2)
        d->FSortSettings->Column = ACol1;
    ExchangeControlPlaces(d->FControlList.get(), &TControlItem::FX, ACol1, ACol2);
    CellControlsUpdate(false);
    Invalidate();
}

void TLoomStringGrid::RemoveSelectedCols()
{
    if (d->FMouseActions->DisjunctColSelect()) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (d->FSelState->ColSelected(c)) {
                RemoveCols(c, 1);
                d->FSelState->RemoveColMark(c);
            }
        return;
    }
    const TGridRect s = Selection();
    const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
    RemoveCols(left, right - left + 1);
}

void TLoomStringGrid::RemoveUnSelectedCols()
{
    if (d->FMouseActions->DisjunctColSelect()) {
        for (int c = ColCount() - 1; c >= FixedCols(); --c)
            if (!d->FSelState->ColSelected(c)) {
                RemoveCols(c, 1);
                d->FSelState->RemoveColMark(c);
            }
    } else {
        const TGridRect s = Selection();
        const int left = std::min(s.Left, s.Right), right = std::max(s.Left, s.Right);
        RemoveCols(right + 1, ColCount() - right);
        RemoveCols(FixedCols(), left - FixedCols());
    }
    ClearColSelect();
}

void TLoomStringGrid::MergeCols(int ColIndex1, int ColIndex2, const QString &Separator)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCells(ColIndex1, r, Trim(Cells(ColIndex1, r) + Separator + Cells(ColIndex2, r)));
    RemoveCols(ColIndex2, 1);
}

// ===========================================================================
// Clearing, trimming and colouring rectangles

void TLoomStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    const bool destroying = (ComponentState() & csDestroying) != 0;
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            const int rc = SaveHiddenCells && c < ColCount() ? RealColIndex(c) : c;
            if (!ClearTextOnly && HasCellProperties(rc, r))
                FreeCellProperties(rc, r);
            if (!destroying && !GridCells(rc, r).isEmpty()) {
                SetGridCell(rc, r, QString());
                if (rc != c)
                    RepaintCell(c, r);
            }
        }
    if (!destroying)
        CellsChanged(TRect(ACol1, ARow1, ACol2, ARow2));
}

void TLoomStringGrid::ClearRows(int RowIndex, int RCount)
{
    if (RowCount() == 0 || ColCount() == 0 || RCount <= 0)
        return;
    ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TLoomStringGrid::ClearCols(int ColIndex, int CCount)
{
    if (RowCount() == 0 || ColCount() == 0 || CCount <= 0)
        return;
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TLoomStringGrid::ClearNormalRows(int RowIndex, int RCount)
{
    if (RowCount() == 0 || ColCount() == 0 || RCount <= 0)
        return;
    ClearRect(FixedCols(), RowIndex, TotalColCount() - d->FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TLoomStringGrid::ClearNormalCols(int ColIndex, int CCount)
{
    if (RowCount() == 0 || ColCount() == 0 || CCount <= 0)
        return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - d->FFixedFooters - 1);
}

void TLoomStringGrid::ClearNormalCells()
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    // Without a fixed column the node glyphs stand in cleared cells.
    if (FixedCols() == 0 && HasNodes())
        RemoveAllNodes();
    ClearRect(FixedCols(), FixedRows(), TotalColCount() - d->FFixedRightCols - 1, RowCount() - d->FFixedFooters - 1);
}

void TLoomStringGrid::Clear()
{
    if (RowCount() == 0 || ColCount() == 0)
        return;
    if (!(ComponentState() & csDestroying) && HasNodes())
        RemoveAllNodes();
    ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    d->FLookupKey.clear();
    if (d->FNumHidden > 0)
        Invalidate();
}

void TLoomStringGrid::ClearAll()
{
    Clear();
    for (int i = 0; i < d->FGridItems->Count(); ++i) {
        TStringList *cells = d->FGridItems->Items(i)->Items();
        for (int c = 0; c < cells->Count(); ++c)
            cells->Put(c, QString());
    }
}

void TLoomStringGrid::ClearSelection()
{
    if (d->FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelect(d->RowSelectIndex(r)))
                ClearRows(r, 1);
        return;
    }
    if (d->FMouseActions->DisjunctColSelect()) {
        for (int c = 0; c < ColCount(); ++c)
            if (d->FSelState->ColSelected(c))
                ClearCols(c, 1);
        return;
    }
    const TGridRect s = Selection();
    ClearRect(std::min(s.Left, s.Right), std::min(s.Top, s.Bottom), std::max(s.Left, s.Right),
              std::max(s.Top, s.Bottom));
}

void TLoomStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            const int rc = SaveHiddenCells && c < ColCount() ? RealColIndex(c) : c;
            const QString text = Cells(rc, r);
            const QString trimmed = Trim(text);
            if (trimmed != text)
                SetCells(rc, r, trimmed);
        }
}

void TLoomStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c)
            SetColors(c, r, AColor);
}

// ===========================================================================
// Finding a cell by its text

bool TLoomStringGrid::IsCell(const QString &SubStr, int &ACol, int &ARow)
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (GridCells(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TLoomStringGrid::IsWideCell(int ACol, int ARow) { return Cells(ACol, ARow).startsWith(QLatin1String("|\\")); }
