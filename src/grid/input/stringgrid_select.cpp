// Selections and row states of the string grid: disjunct row and column
// selection, the selected-rows list, modified and disabled rows, range
// selection and the selection colours.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// A changed look setting repaints (not while loading).
void RepaintIfChanged(TLoomStringGrid *Grid, bool Changed)
{
    if (Changed && !(Grid->ComponentState() & csLoading))
        Grid->Invalidate();
}

} // namespace

void TLoomStringGrid::Private::RepaintRow(int ARow)
{
    if (ARow >= 0 && ARow < q->RowCount())
        q->InvalidateRow(ARow);
}

void TLoomStringGrid::Private::RepaintColumn(int ACol)
{
    if (ACol >= 0 && ACol < q->ColCount())
        q->InvalidateCol(ACol);
}

// The list index of a row: its real row while selections are persistent.
int TLoomStringGrid::Private::RowSelectIndex(int ARow) const
{
    return FMouseActions->RowSelectPersistent ? q->RealRowIndex(ARow) : ARow;
}

// ===========================================================================
// Rows

bool TLoomStringGrid::RowSelect(int ARow)
{
    if ((ARow < 0 || ARow >= TotalRowCount()) && !d->FMouseActions->RowSelectPersistent)
        throw ELoomGridError(QStringLiteral("Invalid row %1 accessed").arg(ARow));
    if (d->FMouseActions->DisjunctRowSelect()) {
        // Rows beyond the list read as unselected; the list only grows when
        // one is written, so a persistent read far away costs nothing.
        return d->FSelState->RowMarked(ARow);
    }
    const TGridRect s = Selection();
    return ARow >= s.Top && ARow <= s.Bottom;
}

void TLoomStringGrid::SetRowSelect(int ARow, bool Value)
{
    if (ARow < 0 || (ARow >= TotalRowCount() && FixedRows() < RowCount()))
        throw ELoomGridError(QStringLiteral("Invalid row accessed"));
    bool allow = true;
    if (!d->FSelState->RowMarkKnown(ARow) || d->FSelState->RowMarked(ARow) != Value)
        Fire(OnRowDisjunctSelect, this, ARow, Value, allow);
    if (!allow)
        return;
    if (d->FSelState->MarkRow(ARow, Value, FixedRows()))
        d->RepaintRow(ARow);
    Fire(OnRowDisjunctSelected, this, ARow);
}

void TLoomStringGrid::SelectRows(int RowIndex, int RCount)
{
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0)
        return;
    if (!d->FMouseActions->DisjunctRowSelect()) {
        SetSelection(TGridRect(FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1));
    } else {
        for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
            SetRowSelect(d->RowSelectIndex(r), true);
    }
    if (!d->FRowIndicator->Empty())
        InvalidateCol(0);
    d->FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::UnSelectRows(int RowIndex, int RCount)
{
    if (d->FMouseActions->DisjunctRowSelect())
        for (int r = RowIndex; r < RowIndex + RCount && r < RowCount(); ++r)
            SetRowSelect(d->RowSelectIndex(r), false);
    d->FSelState->SetChangedFlag(false);
}

void TLoomStringGrid::ClearRowSelect()
{
    for (const int r : d->FSelState->ClearRowMarks())
        d->RepaintRow(r);
}

void TLoomStringGrid::SelectionToRowSelect(bool All)
{
    const TGridRect s = Selection();
    const int bottom = std::min(s.Bottom, RowCount() - d->FFixedFooters - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        if (!All && (r < s.Top || r > s.Bottom))
            continue;
        SetRowSelect(d->RowSelectIndex(r), r >= s.Top && r <= bottom);
    }
    if (NumHiddenRows() > 0)
        Invalidate();
}

int TLoomStringGrid::RowSelectCount()
{
    if (d->FMouseActions->DisjunctRowSelect()) {
        return d->FSelState->RowMarkCount(TotalRowCount());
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
    return d->FSelState->ColSelected(ACol);
}

void TLoomStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw ELoomGridError(QStringLiteral("Invalid column accessed"));
    if (d->FSelState->MarkCol(ACol, Value))
        d->RepaintColumn(ACol);
}

void TLoomStringGrid::SelectCols(int ColIndex, int CCount)
{
    if (!d->FMouseActions->DisjunctColSelect()) {
        SetSelection(TGridRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1));
        return;
    }
    for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
        SetColSelect(c, true);
}

void TLoomStringGrid::UnSelectCols(int ColIndex, int CCount)
{
    if (d->FMouseActions->DisjunctColSelect())
        for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c)
            SetColSelect(c, false);
}

void TLoomStringGrid::ClearColSelect()
{
    for (const int c : d->FSelState->ClearColMarks())
        d->RepaintColumn(c);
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
    if (d->FMouseActions->DisjunctColSelect())
        return d->FSelState->ColMarkCount();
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
    if (d->FLook == glVista || d->FLook == glWin7 || d->FLook == glOffice2007)
        Invalidate();
    d->FSelState->SetChangedFlag(true);
    Fire(OnSelectionChanged, this, ALeft, ATop, ARight, ABottom);
    d->FSelState->NotifyListener(this, ALeft, ATop, ARight, ABottom);
}

// ===========================================================================
// Modified and disabled rows

int TLoomStringGrid::ModifiedRowCount() const
{
    return d->FSelState->ModifiedRowCount();
}

bool TLoomStringGrid::RowModified(int ARow) const
{
    return d->FSelState->RowModified(ARow);
}

void TLoomStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    d->FSelState->SetRowModified(ARow, Value);
    RepaintCell(0, ARow);
}

bool TLoomStringGrid::RowEnabled(int ARow) const
{
    return d->FSelState->RowEnabled(ARow);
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
    d->FSelState->SetRowEnabled(ARow, Value);
    d->RepaintRow(ARow);
}

// ===========================================================================
// Selection colours

void TLoomStringGrid::SetSelectionColor(TColor Value) { RepaintIfChanged(this, d->FSelState->SetColor(Value)); }
void TLoomStringGrid::SetSelectionColorTo(TColor Value) { RepaintIfChanged(this, d->FSelState->SetColorTo(Value)); }
void TLoomStringGrid::SetSelectionMirrorColor(TColor Value) { RepaintIfChanged(this, d->FSelState->SetMirrorColor(Value)); }
void TLoomStringGrid::SetSelectionMirrorColorTo(TColor Value) { RepaintIfChanged(this, d->FSelState->SetMirrorColorTo(Value)); }
void TLoomStringGrid::SetSelectionTextColor(TColor Value) { RepaintIfChanged(this, d->FSelState->SetTextColor(Value)); }
void TLoomStringGrid::SetSelectionColorMixer(bool Value) { RepaintIfChanged(this, d->FSelState->SetColorMixer(Value)); }
void TLoomStringGrid::SetSelectionRectangle(bool Value) { RepaintIfChanged(this, d->FSelState->SetRectangle(Value)); }
void TLoomStringGrid::SetSelectionResizer(bool Value) { RepaintIfChanged(this, d->FSelState->SetResizer(Value)); }

void TLoomStringGrid::SetSelectionColorMixerFactor(int Value)
{
    RepaintIfChanged(this, d->FSelState->SetColorMixerFactor(std::clamp(Value, 0, 100)));
}

void TLoomStringGrid::SetShowSelection(bool Value)
{
    SetShowSel(Value);
    RepaintIfChanged(this, d->FSelState->SetShowSelection(Value));
}

void TLoomStringGrid::SetSpreadSheet(bool Value)
{
    d->FSelState->SetSpreadSheet(Value);
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    d->FNavigation->AllowSmartClipboard = true;
    SetOptions(Options() | goEditing | goRangeSelect);
    d->FMouseActions->RangeSelectAndEdit = true;
}

// ===========================================================================
// One-line forwarders to the selection

bool TLoomStringGrid::EnabledRowTracking() const { return d->FSelState->EnabledRowTracking(); }
TIntList *TLoomStringGrid::SelectedRows() const { return d->FSelState->SelectedRows(); }
bool TLoomStringGrid::SelectionChangedFlag() const { return d->FSelState->ChangedFlag(); }
TColor TLoomStringGrid::SelectionColor() const { return d->FSelState->Color(); }
TColor TLoomStringGrid::SelectionColorTo() const { return d->FSelState->ColorTo(); }
TColor TLoomStringGrid::SelectionMirrorColor() const { return d->FSelState->MirrorColor(); }
TColor TLoomStringGrid::SelectionMirrorColorTo() const { return d->FSelState->MirrorColorTo(); }
TColor TLoomStringGrid::SelectionTextColor() const { return d->FSelState->TextColor(); }
bool TLoomStringGrid::SelectionColorMixer() const { return d->FSelState->ColorMixer(); }
int TLoomStringGrid::SelectionColorMixerFactor() const { return d->FSelState->ColorMixerFactor(); }
bool TLoomStringGrid::SelectionRectangle() const { return d->FSelState->Rectangle(); }
bool TLoomStringGrid::SelectionResizer() const { return d->FSelState->Resizer(); }
bool TLoomStringGrid::ShowSelection() const { return d->FSelState->ShowSelection(); }
bool TLoomStringGrid::SpreadSheet() const { return d->FSelState->SpreadSheet(); }
void TLoomStringGrid::RegisterSelListener(ITLoomStringGridSelect *AListener) { d->FSelState->SetListener(AListener); }
void TLoomStringGrid::UnRegisterSelListener(ITLoomStringGridSelect *) { d->FSelState->SetListener(nullptr); }
ITLoomStringGridSelect *TLoomStringGrid::SelListener() const { return d->FSelState->Listener(); }
bool TLoomStringGrid::SelectionHidden() const { return d->FSelState->Hidden(); }
