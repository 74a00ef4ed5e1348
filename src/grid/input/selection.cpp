// The selection's operations: row and column marks, the selected-rows and
// disjunct-cells lists, the row states, the hidden selection and the reports
// of the current row and of selection changes.

#include "grid/stringgrid_p.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

namespace {

// Inserts Count entries of Value at Index of a row state list that reaches that far.
void InsertRowStates(TIntList &List, int Index, int Count, int Value)
{
    if (Index < 0 || Index >= List.Count())
        return;
    for (int i = 0; i < Count; ++i)
        List.Insert(Index, Value);
}

void DeleteRowStates(TIntList &List, int Index, int Count)
{
    for (int i = 0; i < Count && Index >= 0 && Index < List.Count(); ++i)
        List.Delete(Index);
}

// The places whose mark is set; each mark is cleared.
std::vector<int> TakeMarks(std::vector<char> &Marks)
{
    std::vector<int> was;
    for (size_t i = 0; i < Marks.size(); ++i)
        if (Marks[i]) {
            was.push_back(int(i));
            Marks[i] = 0;
        }
    return was;
}

} // namespace

// ===========================================================================
// Rows

bool TGridSelectionState::MarkRow(int ARow, bool Value, int FirstListed)
{
    GrowTo(FRowSelect, ARow);
    char &entry = FRowSelect[size_t(ARow)];
    const char want = Value ? 1 : 0;
    const bool changed = entry != want;
    entry = want;
    if (Value) {
        if (!FSelectedRows.HasValue(ARow) && ARow >= FirstListed)
            FSelectedRows.Add(ARow);
    } else {
        FSelectedRows.DeleteValue(ARow);
    }
    return changed;
}

std::vector<int> TGridSelectionState::ClearRowMarks()
{
    std::vector<int> was = TakeMarks(FRowSelect);
    FSelectedRows.Clear();
    return was;
}

void TGridSelectionState::UnmarkRows(int From, int Count)
{
    for (int r = std::max(From, 0); r < From + Count && r < int(FRowSelect.size()); ++r)
        FRowSelect[size_t(r)] = 0;
}

int TGridSelectionState::RowMarkCount(int Limit) const
{
    const int n = std::clamp(Limit, 0, int(FRowSelect.size()));
    return int(std::count(FRowSelect.begin(), FRowSelect.begin() + n, 1));
}

void TGridSelectionState::PutRowMark(int ARow, char Value)
{
    GrowTo(FRowSelect, ARow);
    FRowSelect[size_t(ARow)] = Value;
}

void TGridSelectionState::SwapRowMarks(int ARow1, int ARow2)
{
    GrowTo(FRowSelect, std::max(ARow1, ARow2));
    std::swap(FRowSelect[size_t(ARow1)], FRowSelect[size_t(ARow2)]);
}

void TGridSelectionState::InsertRowMarks(int At, int Count)
{
    if (At >= 0 && size_t(At) <= FRowSelect.size())
        FRowSelect.insert(FRowSelect.begin() + At, size_t(Count), char(0));
}

void TGridSelectionState::InsertRows(int At, int Count, bool WithModified)
{
    if (WithModified)
        InsertRowStates(FModifiedRows, At, Count, 0);
    if (FEnabledRowTracking)
        InsertRowStates(FEnabledRows, At, Count, 0);
    if (At < int(FRowSelect.size()))
        FRowSelect.insert(FRowSelect.begin() + At, size_t(Count), char(0));
    for (int i = 0; i < FSelectedRows.Count(); ++i)
        if (FSelectedRows.Items(i) >= At)
            FSelectedRows.SetItems(i, FSelectedRows.Items(i) + Count);
}

void TGridSelectionState::RemoveRows(int At, int Count, bool WithModified)
{
    if (WithModified)
        DeleteRowStates(FModifiedRows, At, Count);
    if (FEnabledRowTracking)
        DeleteRowStates(FEnabledRows, At, Count);
    if (At < int(FRowSelect.size()))
        FRowSelect.erase(FRowSelect.begin() + At, FRowSelect.begin() + std::min(int(FRowSelect.size()), At + Count));
    for (int i = FSelectedRows.Count() - 1; i >= 0; --i) {
        const int r = FSelectedRows.Items(i);
        if (r >= At + Count)
            FSelectedRows.SetItems(i, r - Count);
        else if (r >= At)
            FSelectedRows.Delete(i);
    }
}

// ===========================================================================
// Columns

bool TGridSelectionState::MarkCol(int ACol, bool Value)
{
    GrowTo(FColSelect, ACol);
    const char want = Value ? 1 : 0;
    const bool changed = FColSelect[size_t(ACol)] != want;
    FColSelect[size_t(ACol)] = want;
    return changed;
}

std::vector<int> TGridSelectionState::ClearColMarks() { return TakeMarks(FColSelect); }

void TGridSelectionState::RemoveColMark(int ACol)
{
    if (ACol >= 0 && ACol < int(FColSelect.size()))
        FColSelect.erase(FColSelect.begin() + ACol);
}

// ===========================================================================
// Cells

void TGridSelectionState::SetCellSelected(int ACol, int ARow, bool Value)
{
    const int64_t key = TSelectedCellList::Key(ACol, ARow);
    if (Value && !FSelectedCells.HasValue(key))
        FSelectedCells.Add(key);
    else if (!Value)
        FSelectedCells.DeleteValue(key);
}

// ===========================================================================
// Row states

int TGridSelectionState::ModifiedRowCount() const
{
    int n = 0;
    for (int i = 0; i < FModifiedRows.Count(); ++i)
        n += FModifiedRows.Items(i) == 1;
    return n;
}

void TGridSelectionState::SetRowModified(int ARow, bool Value)
{
    GrowIntList(FModifiedRows, ARow);
    FModifiedRows.SetItems(ARow, Value ? 1 : 0);
}

void TGridSelectionState::GrowModifiedTo(int ARow) { GrowIntList(FModifiedRows, ARow); }

void TGridSelectionState::SwapModifiedEntries(int ARow1, int ARow2)
{
    GrowIntList(FModifiedRows, std::max(ARow1, ARow2));
    const int m = FModifiedRows.Items(ARow1);
    FModifiedRows.SetItems(ARow1, FModifiedRows.Items(ARow2));
    FModifiedRows.SetItems(ARow2, m);
}

void TGridSelectionState::SetRowEnabled(int ARow, bool Value)
{
    FEnabledRowTracking = true;
    GrowIntList(FEnabledRows, ARow);
    FEnabledRows.SetItems(ARow, Value ? 0 : 1);
}

// ===========================================================================
// Hiding, the listener and the row report

bool TGridSelectionState::Hide(const TGridRect &Current)
{
    if (FSelHidden)
        return false;
    FOldSelection = Current;
    FSelHidden = true;
    return true;
}

void TGridSelectionState::NotifyListener(TLoomStringGrid *Grid, int ALeft, int ATop, int ARight, int ABottom)
{
    if (FISelect)
        FISelect->SelectionChanged(Grid, ALeft, ATop, ARight, ABottom);
}

void TGridSelectionState::ReportRow(TLoomStringGrid *Grid, int NewRow)
{
    if (NewRow == FOldRowSel || !Grid->OnRowChanged || (Grid->ComponentState() & csLoading))
        return;
    const int old = FOldRowSel;
    FOldRowSel = NewRow;
    Grid->OnRowChanged(Grid, old, NewRow);
}
