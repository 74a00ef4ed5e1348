#pragma once

// The row order of a string grid: the sort's cross references, the filter with its
// drop-down lists and narrowing, grouping and the outline's node count.

#include "grid/stringgrid.h"

struct TGridOrderState
{
    QString FGroupCaption;
    QString FGroupFooter;
    int FGroupWidth = 0;
    bool FIsGrouping = false;
    int FFilterFixedRows = 0;
    QString FNarrowDownText;
    bool FNarrowDownStarted = false;
    int FFilterDropDownRow = 0;
    std::unique_ptr<TStringList> Sortlist;
    std::unique_ptr<TIntList> FSortRowXRef;
    std::unique_ptr<TIntList> FUnSortRowXRef;
    TDropList *FDropList = nullptr;
    TDropCheckList *FDropCheckList = nullptr;
    int FFilterLevel = 0;
    int FFilterCol = -1;
    bool FFilterActive = false;
    int FNumNodes = 0;
};
