#pragma once

// The panels of a string grid: the search footer and floating footer windows, the
// find state, the hint windows and balloons and what they last showed.

#include "grid/stringgrid.h"
#include "controls/htmlengine.h"
#include "grid/input/selection_p.h"

struct TGridPanelsState
{
    // What the footer panel paints with: the selection's text colour (set
    // aside while it paints) and the sources of HTML cells.
    static TGridSelectionState *Selection(TLoomStringGrid *Grid) { return Grid->FSelState.get(); }
    static THtmlCellParams HtmlCellSources(TLoomStringGrid *Grid) { return Grid->HtmlCellSources(); }

    // The footer and search panel windows and the scroll hint window.
    TFooterPanel *FFooterPanel = nullptr;
    TSearchPanel *FSearchPanel = nullptr;
    THTMLHintWindow *FScrollHintWnd = nullptr;
    int FLastDesignChoice = -1;
    TPoint FLastHintPos = TPoint(-1, -1);
    bool FShowColNrs = true;
    bool FUseHTMLHints = false;
    TFindParams FFindParams = 0;
    bool FFindBusy = false;
    HWND FHToolTip = nullptr;
    bool FScrollHintShow = false;
    TBalloonTip FBalloonTip;
    TPoint FLastBalloonCell = TPoint(-1, -1);
    int FDesignHelperItem = -1;
    bool FCalculatingFooter = false;
    // Grid-timer ticks since the last key of the incremental lookup.
    int FSearchTics = 0;
    QString FLastAnchorHint;
};
