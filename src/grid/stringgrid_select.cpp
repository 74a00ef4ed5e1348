// Selections and row states of the string grid: disjunct row and column
// selection, the selected-rows list, modified and disabled rows, range
// selection and the selection colours.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

void TLoomStringGrid::RepaintRow(int ARow)
{
    if (ARow >= 0 && ARow < RowCount())
        InvalidateRow(ARow);
}

void TLoomStringGrid::RepaintColumn(int ACol)
{
    if (ACol >= 0 && ACol < ColCount())
        InvalidateCol(ACol);
}

// The list index of a row: its real row while selections are persistent.
int TLoomStringGrid::RowSelectIndex(int ARow) const
{
    return FMouseActions->RowSelectPersistent ? RealRowIndex(ARow) : ARow;
}

// ===========================================================================
// Rows

bool TLoomStringGrid::RowSelect(int ARow)
{
    if ((ARow < 0 || ARow >= TotalRowCount()) && !FMouseActions->RowSelectPersistent)
        throw ELoomGridError(QStringLiteral("Invalid row %1 accessed").arg(ARow));
    if (FMouseActions->DisjunctRowSelect()) {
        // Rows beyond the list read as unselected; the list only grows when
        // one is written, so a persistent read far away costs nothing.
        return ARow >= 0 && ARow < int(FSelState->FRowSelect.size()) && FSelState->FRowSelect[size_t(ARow)] != 0;
    }
    const TGridRect s = Selection();
    return ARow >= s.Top && ARow <= s.Bottom;
}

void TLoomStringGrid::SetRowSelect(int ARow, bool Value)
{
    if (ARow < 0 || (ARow >= TotalRowCount() && FixedRows() < RowCount()))
        throw ELoomGridError(QStringLiteral("Invalid row accessed"));
    const bool known = ARow < int(FSelState->FRowSelect.size());
    bool allow = true;
    if (!known || (FSelState->FRowSelect[size_t(ARow)] != 0) != Value)
        Fire(OnRowDisjunctSelect, this, ARow, Value, allow);
    if (!allow)
        return;
    GrowTo(FSelState->FRowSelect, ARow);
    char &entry = FSelState->FRowSelect[size_t(ARow)];
    if (Value) {
        if (entry != 1)
            RepaintRow(ARow);
        entry = 1;
        if (!FSelState->FSelectedRows->HasValue(ARow) && ARow >= FixedRows())
            FSelState->FSelectedRows->Add(ARow);
    } else {
        if (entry != 0)
            RepaintRow(ARow);
        entry = 0;
        FSelState->FSelectedRows->DeleteValue(ARow);
    }
    Fire(OnRowDisjunctSelected, this, ARow);
}

void TLoomStringGrid::SelectRows(int RowIndex, int RCount)
{
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0)
        return;
    if (!FMouseActions->DisjunctRowSelect()) {
        SetSelection(TGridRect(FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1));
    } else {
        for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
            SetRowSelect(RowSelectIndex(r), true);
    }
    if (!FRowIndicator->Empty())
        InvalidateCol(0);
    FSelState->FSelectionChangedFlag = false;
}

void TLoomStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (FMouseActions->DisjunctRowSelect())
        for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
            SetRowSelect(RowSelectIndex(r), false);
    FSelState->FSelectionChangedFlag = false;
}

void TLoomStringGrid::ClearRowSelect()
{
    for (size_t r = 0; r < FSelState->FRowSelect.size(); ++r)
        if (FSelState->FRowSelect[r]) {
            RepaintRow(int(r));
            FSelState->FRowSelect[r] = 0;
        }
    FSelState->FSelectedRows->Clear();
}

void TLoomStringGrid::SelectionToRowSelect(bool All)
{
    const TGridRect s = Selection();
    const int bottom = std::min(s.Bottom, RowCount() - FFixedFooters - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        if (!All && (r < s.Top || r > s.Bottom))
            continue;
        SetRowSelect(RowSelectIndex(r), r >= s.Top && r <= bottom);
    }
    if (NumHiddenRows() > 0)
        Invalidate();
}

int TLoomStringGrid::RowSelectCount()
{
    if (FMouseActions->DisjunctRowSelect()) {
        const int n = std::min(TotalRowCount(), int(FSelState->FRowSelect.size()));
        return int(std::count(FSelState->FRowSelect.begin(), FSelState->FRowSelect.begin() + n, 1));
    }
    const TGridRect s = Selection();
    return std::abs(s.Bottom - s.Top) + 1;
}

// ===========================================================================
// Columns

bool TLoomStringGrid::ColSelect(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ELoomGridError(QStringLiteral("Invalid column accessed"));
    GrowTo(FSelState->FColSelect, ACol);
    return FSelState->FColSelect[size_t(ACol)] != 0;
}

void TLoomStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ELoomGridError(QStringLiteral("Invalid column accessed"));
    GrowTo(FSelState->FColSelect, ACol);
    if ((FSelState->FColSelect[size_t(ACol)] != 0) != Value)
        RepaintColumn(ACol);
    FSelState->FColSelect[size_t(ACol)] = Value ? 1 : 0;
}

void TLoomStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (!FMouseActions->DisjunctColSelect()) {
        SetSelection(TGridRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1));
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        SetColSelect(c, true);
}

void TLoomStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (FMouseActions->DisjunctColSelect())
        for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
            SetColSelect(c, false);
}

void TLoomStringGrid::ClearColSelect()
{
    for (size_t c = 0; c < FSelState->FColSelect.size(); ++c)
        if (FSelState->FColSelect[c]) {
            RepaintColumn(int(c));
            FSelState->FColSelect[c] = 0;
        }
}

void TLoomStringGrid::SelectionToColSelect(bool All)
{
    const TGridRect s = Selection();
    for (int c = FixedCols(); c < ColCount(); ++c) {
        if (!All && (c < s.Left || c > s.Right))
            continue;
        SetColSelect(c, c >= s.Left && c <= s.Right);
    }
}

int TLoomStringGrid::ColSelectCount()
{
    if (FMouseActions->DisjunctColSelect())
        return int(std::count(FSelState->FColSelect.begin(), FSelState->FColSelect.end(), 1));
    const TGridRect s = Selection();
    return std::abs(s.Right - s.Left) + 1;
}

// ===========================================================================
// Ranges

void TLoomStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection(TGridRect(FromCol, FromRow, ToCol, ToRow));
}

void TLoomStringGrid::FocusCell(int ACol, int ARow) { SetSelection(TGridRect(ACol, ARow, ACol, ARow)); }

void TLoomStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007)
        Invalidate();
    FSelState->FSelectionChangedFlag = true;
    Fire(OnSelectionChanged, this, ALeft, ATop, ARight, ABottom);
    if (FSelState->FISelect)
        FSelState->FISelect->SelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

// ===========================================================================
// Modified and disabled rows

int TLoomStringGrid::ModifiedRowCount() const
{
    int n = 0;
    for (int i = 0; i < FSelState->FModifiedRows->Count(); ++i)
        n += FSelState->FModifiedRows->Items(i) == 1;
    return n;
}

bool TLoomStringGrid::RowModified(int ARow) const
{
    return ARow >= 0 && ARow < FSelState->FModifiedRows->Count() && FSelState->FModifiedRows->Items(ARow) == 1;
}

void TLoomStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    GrowIntList(*FSelState->FModifiedRows, ARow);
    FSelState->FModifiedRows->SetItems(ARow, Value ? 1 : 0);
    RepaintCell(0, ARow);
}

bool TLoomStringGrid::RowEnabled(int ARow) const
{
    return ARow < 0 || ARow >= FSelState->FEnabledRows->Count() || FSelState->FEnabledRows->Items(ARow) == 0;
}

void TLoomStringGrid::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    if (ARow == Row()) {
        // The current row first moves to the first other enabled row.
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && RowEnabled(r)) {
                SetRow(r);
                break;
            }
    }
    FSelState->FEnabledRowTracking = true;
    GrowIntList(*FSelState->FEnabledRows, ARow);
    FSelState->FEnabledRows->SetItems(ARow, Value ? 0 : 1);
    RepaintRow(ARow);
}

// ===========================================================================
// Selection colours

void TLoomStringGrid::SetSelectionColor(TColor Value) { SetAndRepaint(FSelState->FSelectionColor, Value); }
void TLoomStringGrid::SetSelectionColorTo(TColor Value) { SetAndRepaint(FSelState->FSelectionColorTo, Value); }
void TLoomStringGrid::SetSelectionMirrorColor(TColor Value) { SetAndRepaint(FSelState->FSelectionMirrorColor, Value); }
void TLoomStringGrid::SetSelectionMirrorColorTo(TColor Value) { SetAndRepaint(FSelState->FSelectionMirrorColorTo, Value); }
void TLoomStringGrid::SetSelectionTextColor(TColor Value) { SetAndRepaint(FSelState->FSelectionTextColor, Value); }
void TLoomStringGrid::SetSelectionColorMixer(bool Value) { SetAndRepaint(FSelState->FSelectionColorMixer, Value); }
void TLoomStringGrid::SetSelectionRectangle(bool Value) { SetAndRepaint(FSelState->FSelectionRectangle, Value); }
void TLoomStringGrid::SetSelectionResizer(bool Value) { SetAndRepaint(FSelState->FSelectionResizer, Value); }

void TLoomStringGrid::SetSelectionColorMixerFactor(int Value)
{
    SetAndRepaint(FSelState->FSelectionColorMixerFactor, std::clamp(Value, 0, 100));
}

void TLoomStringGrid::SetShowSelection(bool Value)
{
    SetShowSel(Value);
    SetAndRepaint(FSelState->FShowSelection, Value);
}

void TLoomStringGrid::SetSpreadSheet(bool Value)
{
    FSelState->FSpreadSheet = Value;
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    FNavigation->AllowSmartClipboard = true;
    SetOptions(Options() | goEditing | goRangeSelect);
    FMouseActions->RangeSelectAndEdit = true;
}

// ===========================================================================
// One-line forwarders to the selection

bool TLoomStringGrid::EnabledRowTracking() const { return FSelState->FEnabledRowTracking; }
TIntList *TLoomStringGrid::SelectedRows() const { return FSelState->FSelectedRows.get(); }
bool TLoomStringGrid::SelectionChangedFlag() const { return FSelState->FSelectionChangedFlag; }
TColor TLoomStringGrid::SelectionColor() const { return FSelState->FSelectionColor; }
TColor TLoomStringGrid::SelectionColorTo() const { return FSelState->FSelectionColorTo; }
TColor TLoomStringGrid::SelectionMirrorColor() const { return FSelState->FSelectionMirrorColor; }
TColor TLoomStringGrid::SelectionMirrorColorTo() const { return FSelState->FSelectionMirrorColorTo; }
TColor TLoomStringGrid::SelectionTextColor() const { return FSelState->FSelectionTextColor; }
bool TLoomStringGrid::SelectionColorMixer() const { return FSelState->FSelectionColorMixer; }
int TLoomStringGrid::SelectionColorMixerFactor() const { return FSelState->FSelectionColorMixerFactor; }
bool TLoomStringGrid::SelectionRectangle() const { return FSelState->FSelectionRectangle; }
bool TLoomStringGrid::SelectionResizer() const { return FSelState->FSelectionResizer; }
bool TLoomStringGrid::ShowSelection() const { return FSelState->FShowSelection; }
bool TLoomStringGrid::SpreadSheet() const { return FSelState->FSpreadSheet; }
void TLoomStringGrid::RegisterSelListener(ITLoomStringGridSelect *AListener) { FSelState->FISelect = AListener; }
void TLoomStringGrid::UnRegisterSelListener(ITLoomStringGridSelect *) { FSelState->FISelect = nullptr; }
ITLoomStringGridSelect *TLoomStringGrid::SelListener() const { return FSelState->FISelect; }
bool TLoomStringGrid::SelectionHidden() const { return FSelState->FSelHidden; }
