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

struct TGridSelectionState
{
    std::vector<char> FRowSelect;
    std::vector<char> FColSelect;
    std::unique_ptr<TSelectedCellList> FSelectedCells;
    std::unique_ptr<TIntList> FSelectedRows;
    std::unique_ptr<TIntList> FModifiedRows;
    std::unique_ptr<TIntList> FEnabledRows;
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

    // The painters' question: never raises, a place outside the list is not selected.
    bool ColSelected(int ADisplCol) const
    {
        return ADisplCol >= 0 && size_t(ADisplCol) < FColSelect.size() && FColSelect[size_t(ADisplCol)] != 0;
    }

    // Fires OnRowChanged once for a current row that differs from the one
    // last reported (keys, mouse, Row writes and program moves all end here).
    void ReportRow(TLoomStringGrid *Grid, int NewRow)
    {
        if (NewRow == FOldRowSel || !Grid->OnRowChanged || (Grid->ComponentState() & csLoading))
            return;
        const int old = FOldRowSel;
        FOldRowSel = NewRow;
        Grid->OnRowChanged(Grid, old, NewRow);
    }
};
