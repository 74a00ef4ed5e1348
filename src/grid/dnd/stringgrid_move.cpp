// Operations on the string grid as a whole: moving columns and rows with the
// controls that sit in their cells, bringing a cell into view, hiding and
// restoring the selection, re-checking the current cell's edit mode, the URL
// display and the display-text hook that turns addresses into links and
// appends group counts, the edit mask, and the form that holds a control.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"
#include "grid/panels/panels_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

namespace {

// Renumbers the controls of one axis after a move From -> To.
void RenumberControls(TControlList *List, bool Columns, int From, int To)
{
    for (int i = 0; i < List->Count(); ++i) {
        int &v = Columns ? List->Control(i)->FX : List->Control(i)->FY;
        if (v == From)
            v = To;
        else if (To < From && v >= To && v < From)
            ++v;
        else if (To > From && v > From && v <= To)
            --v;
    }
}

} // namespace

// ===========================================================================
// Moving columns and rows

void TLoomStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    d->EndEditFirst();
    if (d->FColumnOrder->Count() == 0)
        SetColumnOrder();
    TBaseGrid::MoveColumn(FromIndex, ToIndex);
    RenumberControls(d->FControlList.get(), true, FromIndex, ToIndex);
    CellControlsUpdate(false);
}

void TLoomStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    d->EndEditFirst();
    // The footer row is no move target (stringgrid_colmove.cpp).
    if (d->FooterTakesLastRow() && ToIndex == RowCount() - 1)
        return;
    TBaseGrid::MoveRow(FromIndex, ToIndex);
    RenumberControls(d->FControlList.get(), false, FromIndex, ToIndex);
    CellControlsUpdate(false);
}

void TLoomStringGrid::MoveRows(int FromIndex, int ToIndex, int Count)
{
    if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || ToIndex < 0 || FromIndex + Count > RowCount())
        return;
    d->EndEditFirst();
    const int cols = TotalColCount();
    // The rows travel in lists that own their cell properties meanwhile.
    std::vector<std::unique_ptr<TStringList>> rows;
    for (int i = 0; i < Count; ++i) {
        auto list = std::make_unique<TStringList>(true);
        TakeRowCells(FromIndex + i, cols, list.get());
        rows.push_back(std::move(list));
    }
    if (FromIndex + Count < ToIndex)
        ToIndex -= Count;
    RemoveRowsEx(FromIndex, Count);
    ToIndex = std::min(ToIndex, RowCount());
    InsertRowRange(ToIndex, Count, false);
    for (int i = 0; i < Count; ++i)
        PutRowCells(ToIndex + i, rows[size_t(i)].get());
}

// ===========================================================================
// Scrolling a cell into view

void TLoomStringGrid::ScrollInView(int ColIndex, int RowIndex)
{
    if (ColIndex >= ColCount() || RowIndex >= RowCount() || ColIndex < 0 || RowIndex < 0)
        return;
    int L = LeftCol(), T = TopRow();
    if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
        SetCol(ColIndex);
        L = std::max(FixedCols(), ColIndex - VisibleColCount() / 2);
    }
    if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
        SetRow(RowIndex);
        T = std::max(FixedRows(), RowIndex - VisibleRowCount() / 2);
    }
    // Never past the last left column and top row that still fill the grid.
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{ColCount() - 1, RowCount() - 1}, di);
    L = std::min(L, std::max(FixedCols(), maxTL.X));
    if (FixedCols() + VisibleColCount() < ColCount())
        SetLeftCol(L);
    T = std::min(T, std::max(FixedRows(), maxTL.Y));
    if (FixedRows() + VisibleRowCount() >= RowCount())
        return;
    if (T >= FixedRows() && T < RowCount())
        SetTopRow(T);
    if (!d->FSearchFooter->Visible())
        return;
    int avail = Height() - d->FPanels->SearchPanel()->Height();
    if (FixedCols() + VisibleColCount() < ColCount())
        avail -= GetSystemMetrics(SM_CYHSCROLL);
    while (CellRect(0, RowIndex).Bottom > avail) {
        const int before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == before)
            break;
    }
}

// ===========================================================================
// Hiding the selection, the edit mode

void TLoomStringGrid::HideSelection()
{
    if (!d->FSelState->Hide(Selection()))
        return;
    SetShowSel(false);
    Invalidate();
}

void TLoomStringGrid::UnHideSelection()
{
    const TGridRect old = d->FSelState->Unhide();
    SetShowSel(true);
    if (old.Top < RowCount() && old.Left < ColCount()) {
        SetSelection(old);
    } else {
        const int top = FixedRowAlways && FixedRows() == RowCount() ? 0 : FixedRows();
        const int left = FixedColAlways && FixedCols() == ColCount() ? 0 : FixedCols();
        SetSelection(TGridRect(left, top, left, top));
    }
    Invalidate();
}

void TLoomStringGrid::UpdateEditMode() { SelectCell(Col(), Row()); }

// ===========================================================================
// URLs, the display text, the edit mask

void TLoomStringGrid::SetURLShow(bool Value)
{
    if (URLShow == Value)
        return;
    URLShow = Value;
    Invalidate();
}

void TLoomStringGrid::SetURLShowInText(bool Value)
{
    if (URLShowInText == Value)
        return;
    URLShowInText = Value;
    Invalidate();
}

void TLoomStringGrid::SetURLColor(TColor Value)
{
    if (URLColor == Value)
        return;
    URLColor = Value;
    if (URLShow)
        Invalidate();
}

void TLoomStringGrid::SetURLFull(bool Value)
{
    URLFull = Value;
    if (URLShow)
        Invalidate();
}

void TLoomStringGrid::DoGetDisplText(int ACol, int ARow, QString &Value)
{
    TBaseGrid::DoGetDisplText(ACol, ARow, Value);
    if (URLShowInText) {
        static const char *const prefixes[] = {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"};
        for (const char *p : prefixes) {
            QString linked;
            if (LinkifyText(Value, QString::fromLatin1(p), linked)) {
                Value = linked;
                break;
            }
        }
    }
    if (d->FGrouping->ShowGroupCount && ACol == 1 && ARow < RowCount() && IsNode(ARow)) {
        // The group's data rows: its span less its own and its sub-node rows.
        const int span = GetNodeSpan(ARow);
        int subNodes = 0;
        for (int r = ARow + 1; r < ARow + span && r < RowCount(); ++r)
            if (IsNode(r))
                ++subNodes;
        const int n = span - subNodes - 1;
        Value += d->FGrouping->GroupCountFormat.isEmpty() ? QStringLiteral(" (%1)").arg(n)
                                                       : Format(d->FGrouping->GroupCountFormat, {n});
    }
}

QString TLoomStringGrid::GetEditMask(int ACol, int ARow)
{
    QString mask = EditMask;
    Fire(OnGetEditMask, this, ACol, ARow, mask);
    return mask;
}

TCustomForm *TLoomStringGrid::FindParentForm(TControl *Control)
{
    for (TControl *c = Control; c; c = c->Parent())
        if (auto *f = dynamic_cast<TCustomForm *>(c))
            return f;
    return nullptr;
}

void TLoomStringGrid::CanInsertRow(int ARow, bool &CanInsert) { Fire(OnCanInsertRow, this, ARow, CanInsert); }
