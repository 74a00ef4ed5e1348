#pragma once

// The selection of a string grid: the row and column selection, the selected-rows
// and disjunct-cells lists, the row states (modified, enabled) and the selection's look.

#include "grid/stringgrid.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The cells of the disjunct cell selection, each as its row above 16 bits of
// column: 64 bits, so that rows far apart never share a key.
class TSelectedCellList
{
public:
    static int64_t Key(int ACol, int ARow) { return (int64_t(ARow) << 16) | int64_t(ACol & 0xFFFF); }
    static TGridCoord Coord(int64_t Key) { return TGridCoord{int(Key & 0xFFFF), int(Key >> 16)}; }
    int Count() const { return int(FItems.size()); }
    int64_t Items(int Index) const { return FItems.at(size_t(Index)); }
    void Clear() { FItems.clear(); }
    void Add(int64_t Key) { FItems.push_back(Key); }
    bool HasValue(int64_t Key) const { return std::find(FItems.begin(), FItems.end(), Key) != FItems.end(); }
    void DeleteValue(int64_t Key) { FItems.erase(std::remove(FItems.begin(), FItems.end(), Key), FItems.end()); }

private:
    std::vector<int64_t> FItems;
};

// The selection's own state and operations: the grid decides what a change
// means for its events and repaints, this object keeps the marks and lists
// consistent. Its fields are written here and in selection.cpp only.
class TGridSelectionState
{
public:
    // ---- Disjunct row marks, by the row's select index (its real row while
    // selections are persistent). A place beyond the marks is not selected.
    bool RowMarked(int ARow) const
    {
        return ARow >= 0 && size_t(ARow) < FRowSelect.size() && FRowSelect[size_t(ARow)] != 0;
    }
    bool RowMarkKnown(int ARow) const { return ARow >= 0 && size_t(ARow) < FRowSelect.size(); }
    // Marks or unmarks a row and keeps the selected-rows list (rows before
    // FirstListed never join it); true when the mark changed.
    bool MarkRow(int ARow, bool Value, int FirstListed);
    // Unmarks every row; gives the rows that were marked.
    std::vector<int> ClearRowMarks();
    // Unmarks Count rows from From, leaving the selected-rows list.
    void UnmarkRows(int From, int Count);
    // The marked rows among the first Limit.
    int RowMarkCount(int Limit) const;
    // The raw mark of a row, moved as is when rows are sorted or swapped.
    char RowMark(int ARow) const { return RowMarked(ARow) ? FRowSelect[size_t(ARow)] : char(0); }
    void PutRowMark(int ARow, char Value);
    void SwapRowMarks(int ARow1, int ARow2);
    // Unmarked rows make room at At (when At is inside or just after the marks).
    void InsertRowMarks(int At, int Count);

    // ---- Rows inserted and removed: marks, the selected-rows list and the
    // row states (modified when WithModified, enabled while tracked) follow.
    void InsertRows(int At, int Count, bool WithModified);
    void RemoveRows(int At, int Count, bool WithModified);

    // ---- Disjunct column marks.
    // The painters' question: never raises, a place outside the list is not selected.
    bool ColSelected(int ADisplCol) const
    {
        return ADisplCol >= 0 && size_t(ADisplCol) < FColSelect.size() && FColSelect[size_t(ADisplCol)] != 0;
    }
    // Marks or unmarks a column; true when the mark changed.
    bool MarkCol(int ACol, bool Value);
    // Unmarks every column; gives the columns that were marked.
    std::vector<int> ClearColMarks();
    int ColMarkCount() const { return int(std::count(FColSelect.begin(), FColSelect.end(), 1)); }
    // A removed column takes its mark along.
    void RemoveColMark(int ACol);

    // ---- The selected-rows list (the public SelectedRows)
    TIntList *SelectedRows() { return &FSelectedRows; }
    int SelectedRowCount() const { return FSelectedRows.Count(); }
    int SelectedRowAt(int Index) const { return FSelectedRows.Items(Index); }

    // ---- The disjunct cell selection
    bool CellSelected(int ACol, int ARow) const { return FSelectedCells.HasValue(TSelectedCellList::Key(ACol, ARow)); }
    void SetCellSelected(int ACol, int ARow, bool Value);
    void AddCell(int ACol, int ARow) { FSelectedCells.Add(TSelectedCellList::Key(ACol, ARow)); }
    int CellCount() const { return FSelectedCells.Count(); }
    TGridCoord CellAt(int Index) const { return TSelectedCellList::Coord(FSelectedCells.Items(Index)); }
    void ClearCells() { FSelectedCells.Clear(); }

    // ---- Modified rows (1 marks a modified row)
    int ModifiedRowCount() const;
    bool RowModified(int ARow) const
    {
        return ARow >= 0 && ARow < FModifiedRows.Count() && FModifiedRows.Items(ARow) == 1;
    }
    void SetRowModified(int ARow, bool Value);
    void ClearModified() { FModifiedRows.Clear(); }
    // The raw entries, moved as they are when rows are sorted or swapped.
    int ModifiedEntryCount() const { return FModifiedRows.Count(); }
    int ModifiedEntry(int ARow) const { return FModifiedRows.Items(ARow); }
    void PutModifiedEntry(int ARow, int Value) { FModifiedRows.SetItems(ARow, Value); }
    void GrowModifiedTo(int ARow);
    void SwapModifiedEntries(int ARow1, int ARow2);

    // ---- Enabled rows: tracked from the first row disabled on
    bool EnabledRowTracking() const { return FEnabledRowTracking; }
    bool RowEnabled(int ARow) const
    {
        return ARow < 0 || ARow >= FEnabledRows.Count() || FEnabledRows.Items(ARow) == 0;
    }
    void SetRowEnabled(int ARow, bool Value);

    // ---- The look. The setters give whether the value changed.
    TColor Color() const { return FSelectionColor; }
    TColor ColorTo() const { return FSelectionColorTo; }
    TColor MirrorColor() const { return FSelectionMirrorColor; }
    TColor MirrorColorTo() const { return FSelectionMirrorColorTo; }
    TColor TextColor() const { return FSelectionTextColor; }
    bool ColorMixer() const { return FSelectionColorMixer; }
    int ColorMixerFactor() const { return FSelectionColorMixerFactor; }
    bool Rectangle() const { return FSelectionRectangle; }
    bool Resizer() const { return FSelectionResizer; }
    bool ShowSelection() const { return FShowSelection; }
    bool SpreadSheet() const { return FSpreadSheet; }
    bool SetColor(TColor Value) { return Put(FSelectionColor, Value); }
    bool SetColorTo(TColor Value) { return Put(FSelectionColorTo, Value); }
    bool SetMirrorColor(TColor Value) { return Put(FSelectionMirrorColor, Value); }
    bool SetMirrorColorTo(TColor Value) { return Put(FSelectionMirrorColorTo, Value); }
    bool SetTextColor(TColor Value) { return Put(FSelectionTextColor, Value); }
    bool SetColorMixer(bool Value) { return Put(FSelectionColorMixer, Value); }
    bool SetColorMixerFactor(int Value) { return Put(FSelectionColorMixerFactor, Value); }
    bool SetRectangle(bool Value) { return Put(FSelectionRectangle, Value); }
    bool SetResizer(bool Value) { return Put(FSelectionResizer, Value); }
    bool SetShowSelection(bool Value) { return Put(FShowSelection, Value); }
    void SetSpreadSheet(bool Value) { FSpreadSheet = Value; }

    // ---- The selection changed since the last press or program selection
    bool ChangedFlag() const { return FSelectionChangedFlag; }
    void SetChangedFlag(bool Value) { FSelectionChangedFlag = Value; }

    // ---- A press on a selected row or column deselects it on release
    bool DeselectPending() const { return FDeselectState; }
    void SetDeselectPending(bool Value) { FDeselectState = Value; }

    // ---- The selection set aside while the grid shows none
    bool Hidden() const { return FSelHidden; }
    // Keeps Current aside; false when a selection is hidden already.
    bool Hide(const TGridRect &Current);
    // Ends the hiding; gives the selection kept aside.
    TGridRect Unhide()
    {
        FSelHidden = false;
        return FOldSelection;
    }
    // The selection shows again without the one kept aside coming back.
    void Reveal() { FSelHidden = false; }

    // ---- The selection listener
    ITLoomStringGridSelect *Listener() const { return FISelect; }
    void SetListener(ITLoomStringGridSelect *Value) { FISelect = Value; }
    void NotifyListener(TLoomStringGrid *Grid, int ALeft, int ATop, int ARight, int ABottom);

    // ---- The row report
    // Fires OnRowChanged once for a current row that differs from the one
    // last reported (keys, mouse, Row writes and program moves all end here).
    void ReportRow(TLoomStringGrid *Grid, int NewRow);
    // The next report fires for any row.
    void ForgetReportedRow() { FOldRowSel = -1; }

private:
    template <class T> static bool Put(T &Field, T Value)
    {
        if (Field == Value)
            return false;
        Field = Value;
        return true;
    }

    std::vector<char> FRowSelect;
    std::vector<char> FColSelect;
    TSelectedCellList FSelectedCells;
    TIntList FSelectedRows{0, 0};
    TIntList FModifiedRows{0, 0};
    TIntList FEnabledRows{0, 0};
    TColor FSelectionColor = 0xEACAB6;
    TColor FSelectionColorTo = clNone;
    TColor FSelectionMirrorColor = clNone;
    TColor FSelectionMirrorColorTo = clNone;
    TColor FSelectionTextColor = clBlack;
    bool FSelectionColorMixer = false;
    int FSelectionColorMixerFactor = 50;
    bool FSelectionRectangle = false;
    bool FSelectionResizer = false;
    bool FShowSelection = true;
    bool FSpreadSheet = false;
    bool FSelectionChangedFlag = false;
    bool FEnabledRowTracking = false;
    // The row last reported by OnRowChanged (OnRowUpdate); kept while no
    // handler is assigned, so the first event then reports the row before.
    int FOldRowSel = -1;
    ITLoomStringGridSelect *FISelect = nullptr;
    TGridRect FOldSelection;
    bool FSelHidden = false;
    bool FDeselectState = false;
};
