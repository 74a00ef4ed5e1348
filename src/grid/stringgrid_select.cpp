// Selections and row states of the string grid: disjunct row and column
// selection, the selected-rows list, modified and disabled rows, range
// selection and the selection colours.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

namespace {

// A changed look setting repaints (not while loading).
void RepaintIfChanged(TLoomStringGrid *Grid, bool Changed)
{
    if (Changed && !(Grid->ComponentState() & csLoading))
        Grid->Invalidate();
}

} // namespace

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
        return FSelState->RowMarked(ARow);
    }
    const TGridRect s = Selection();
    return ARow >= s.Top && ARow <= s.Bottom;
}

void TLoomStringGrid::SetRowSelect(int ARow, bool Value)
{
    if (ARow < 0 || (ARow >= TotalRowCount() && FixedRows() < RowCount()))
        throw ELoomGridError(QStringLiteral("Invalid row accessed"));
    bool allow = true;
    if (!FSelState->RowMarkKnown(ARow) || FSelState->RowMarked(ARow) != Value)
        Fire(OnRowDisjunctSelect, this, ARow, Value, allow);
    if (!allow)
        return;
    if (FSelState->MarkRow(ARow, Value, FixedRows()))
        RepaintRow(ARow);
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
    FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (FMouseActions->DisjunctRowSelect())
        for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
            SetRowSelect(RowSelectIndex(r), false);
    FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::ClearRowSelect()
{
    for (const int r : FSelState->ClearRowMarks())
        RepaintRow(r);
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
        return FSelState->RowMarkCount(TotalRowCount());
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
    return FSelState->ColSelected(ACol);
}

void TLoomStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ELoomGridError(QStringLiteral("Invalid column accessed"));
    if (FSelState->MarkCol(ACol, Value))
        RepaintColumn(ACol);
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
    for (const int c : FSelState->ClearColMarks())
        RepaintColumn(c);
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
        return FSelState->ColMarkCount();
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
    FSelState->SetChangedFlag(true);
    Fire(OnSelectionChanged, this, ALeft, ATop, ARight, ABottom);
    FSelState->NotifyListener(this, ALeft, ATop, ARight, ABottom);
}

// ===========================================================================
// Modified and disabled rows

int TLoomStringGrid::ModifiedRowCount() const
{
    return FSelState->ModifiedRowCount();
}

bool TLoomStringGrid::RowModified(int ARow) const
{
    return FSelState->RowModified(ARow);
}

void TLoomStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    FSelState->SetRowModified(ARow, Value);
    RepaintCell(0, ARow);
}

bool TLoomStringGrid::RowEnabled(int ARow) const
{
    return FSelState->RowEnabled(ARow);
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
    FSelState->SetRowEnabled(ARow, Value);
    RepaintRow(ARow);
}

// ===========================================================================
// Selection colours

void TLoomStringGrid::SetSelectionColor(TColor Value) { RepaintIfChanged(this, FSelState->SetColor(Value)); }
void TLoomStringGrid::SetSelectionColorTo(TColor Value) { RepaintIfChanged(this, FSelState->SetColorTo(Value)); }
void TLoomStringGrid::SetSelectionMirrorColor(TColor Value) { RepaintIfChanged(this, FSelState->SetMirrorColor(Value)); }
void TLoomStringGrid::SetSelectionMirrorColorTo(TColor Value) { RepaintIfChanged(this, FSelState->SetMirrorColorTo(Value)); }
void TLoomStringGrid::SetSelectionTextColor(TColor Value) { RepaintIfChanged(this, FSelState->SetTextColor(Value)); }
void TLoomStringGrid::SetSelectionColorMixer(bool Value) { RepaintIfChanged(this, FSelState->SetColorMixer(Value)); }
void TLoomStringGrid::SetSelectionRectangle(bool Value) { RepaintIfChanged(this, FSelState->SetRectangle(Value)); }
void TLoomStringGrid::SetSelectionResizer(bool Value) { RepaintIfChanged(this, FSelState->SetResizer(Value)); }

void TLoomStringGrid::SetSelectionColorMixerFactor(int Value)
{
    RepaintIfChanged(this, FSelState->SetColorMixerFactor(std::clamp(Value, 0, 100)));
}

void TLoomStringGrid::SetShowSelection(bool Value)
{
    SetShowSel(Value);
    RepaintIfChanged(this, FSelState->SetShowSelection(Value));
}

void TLoomStringGrid::SetSpreadSheet(bool Value)
{
    FSelState->SetSpreadSheet(Value);
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    FNavigation->AllowSmartClipboard = true;
    SetOptions(Options() | goEditing | goRangeSelect);
    FMouseActions->RangeSelectAndEdit = true;
}

// ===========================================================================
// One-line forwarders to the selection

bool TLoomStringGrid::EnabledRowTracking() const { return FSelState->EnabledRowTracking(); }
TIntList *TLoomStringGrid::SelectedRows() const { return FSelState->SelectedRows(); }
bool TLoomStringGrid::SelectionChangedFlag() const { return FSelState->ChangedFlag(); }
TColor TLoomStringGrid::SelectionColor() const { return FSelState->Color(); }
TColor TLoomStringGrid::SelectionColorTo() const { return FSelState->ColorTo(); }
TColor TLoomStringGrid::SelectionMirrorColor() const { return FSelState->MirrorColor(); }
TColor TLoomStringGrid::SelectionMirrorColorTo() const { return FSelState->MirrorColorTo(); }
TColor TLoomStringGrid::SelectionTextColor() const { return FSelState->TextColor(); }
bool TLoomStringGrid::SelectionColorMixer() const { return FSelState->ColorMixer(); }
int TLoomStringGrid::SelectionColorMixerFactor() const { return FSelState->ColorMixerFactor(); }
bool TLoomStringGrid::SelectionRectangle() const { return FSelState->Rectangle(); }
bool TLoomStringGrid::SelectionResizer() const { return FSelState->Resizer(); }
bool TLoomStringGrid::ShowSelection() const { return FSelState->ShowSelection(); }
bool TLoomStringGrid::SpreadSheet() const { return FSelState->SpreadSheet(); }
void TLoomStringGrid::RegisterSelListener(ITLoomStringGridSelect *AListener) { FSelState->SetListener(AListener); }
void TLoomStringGrid::UnRegisterSelListener(ITLoomStringGridSelect *) { FSelState->SetListener(nullptr); }
ITLoomStringGridSelect *TLoomStringGrid::SelListener() const { return FSelState->Listener(); }
bool TLoomStringGrid::SelectionHidden() const { return FSelState->Hidden(); }
