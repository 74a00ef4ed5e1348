#pragma once

// The selection of a string grid: the row and column selection, the selected-rows
// and disjunct-cells lists, the row states (modified, enabled) and the selection's look.

#include "grid/stringgrid.h"

struct TGridSelectionState
{
    std::vector<char> FRowSelect;
    std::vector<char> FColSelect;
    std::unique_ptr<TIntList> FSelectedCells;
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
