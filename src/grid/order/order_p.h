#pragma once

// The row order of a string grid: the sort's cross references, the filter with its
// drop-down lists and narrowing, grouping and the outline's node count.

#include "grid/stringgrid.h"

#include <utility>

// The order's state with its operations; its fields are written here only.
struct TGridOrderState
{
public:
    // ---- The sort's cross reference: the row each sorted place came from
    int SortXRefCount() const { return FSortRowXRef.Count(); }
    int SortXRef(int Place) const { return FSortRowXRef.Items(Place); }
    void PutSortXRef(int Place, int Row) { FSortRowXRef.SetItems(Place, Row); }
    // Every row in its own place.
    void ResetSortXRef(int Rows)
    {
        FSortRowXRef.Clear();
        for (int r = 0; r < Rows; ++r)
            FSortRowXRef.Add(r);
    }
    void SwapSortXRef(int Place1, int Place2)
    {
        if (Place1 < 0 || Place2 < 0 || Place1 >= FSortRowXRef.Count() || Place2 >= FSortRowXRef.Count())
            return;
        const int t = FSortRowXRef.Items(Place1);
        FSortRowXRef.SetItems(Place1, FSortRowXRef.Items(Place2));
        FSortRowXRef.SetItems(Place2, t);
    }
    // The place of a row in the sorted order; past the end when it has none,
    // the row itself without a reference.
    int PlaceOfRow(int ARow) const
    {
        const int n = FSortRowXRef.Count();
        if (n == 0)
            return ARow;
        for (int p = 0; p < n; ++p)
            if (FSortRowXRef.Items(p) == ARow)
                return p;
        return n;
    }
    // The reference as it stood before the sort is undone.
    void KeepUnsortReference()
    {
        FUnSortRowXRef.Clear();
        for (int p = 0; p < FSortRowXRef.Count(); ++p)
            FUnSortRowXRef.Add(FSortRowXRef.Items(p));
    }

    // ---- Filter levels: rows hidden by a filter are one level each
    int FilterLevel() const { return FFilterLevel; }
    void SetFilterLevel(int Value) { FFilterLevel = Value; }
    void RaiseFilterLevel() { ++FFilterLevel; }
    // One level less; the filter ends with the last.
    void LowerFilterLevel()
    {
        --FFilterLevel;
        if (FFilterLevel == 0)
            FFilterActive = false;
    }
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool Value) { FFilterActive = Value; }
    // The fixed rows when the filter was applied, put back when it goes.
    int FilterFixedRows() const { return FFilterFixedRows; }
    void NoteFilterFixedRows(int Value) { FFilterFixedRows = Value; }

    // ---- Narrowing down by typed text
    const QString &NarrowDownText() const { return FNarrowDownText; }
    bool NarrowDownStarted() const { return FNarrowDownStarted; }
    void NoteNarrowDown(const QString &Condition)
    {
        FNarrowDownText = Condition;
        FNarrowDownStarted = true;
    }

    // ---- The filter drop-down: its row, its lists and the column it is open on (-1 none)
    int FilterDropDownRow() const { return FFilterDropDownRow; }
    void SetFilterDropDownRow(int Value) { FFilterDropDownRow = Value; }
    int FilterCol() const { return FFilterCol; }
    void SetFilterCol(int Value) { FFilterCol = Value; }
    TDropList *DropList() const { return FDropList; }
    TDropCheckList *DropCheckList() const { return FDropCheckList; }
    // The lists are the grid's children; the grid frees them (ReleaseDropLists).
    void SetDropLists(TDropList *List, TDropCheckList *CheckList)
    {
        FDropList = List;
        FDropCheckList = CheckList;
    }
    // The drop-down closes: no column open, both lists hidden.
    void CloseDropDown()
    {
        FFilterCol = -1;
        FDropList->SetVisible(false);
        FDropCheckList->SetVisible(false);
    }
    void ReleaseDropLists()
    {
        delete std::exchange(FDropList, nullptr);
        delete std::exchange(FDropCheckList, nullptr);
    }

    // ---- Grouping: the grouping column's width, caption and footer, kept
    // for the ungrouping; the flag while the rows are regrouped.
    bool IsGrouping() const { return FIsGrouping; }
    void SetGrouping(bool Value) { FIsGrouping = Value; }
    int GroupWidth() const { return FGroupWidth; }
    const QString &GroupCaption() const { return FGroupCaption; }
    const QString &GroupFooter() const { return FGroupFooter; }
    void KeepGroupColumn(int Width, const QString &Caption, const QString &Footer)
    {
        FGroupWidth = Width;
        FGroupCaption = Caption;
        FGroupFooter = Footer;
    }

    // ---- The outline's node count
    int NodeCount() const { return FNumNodes; }
    void SetNodeCount(int Value) { FNumNodes = Value; }
    void NodeAdded() { ++FNumNodes; }
    void NodeRemoved()
    {
        if (FNumNodes > 0)
            --FNumNodes;
    }

private:
    QString FGroupCaption;
    QString FGroupFooter;
    int FGroupWidth = 0;
    bool FIsGrouping = false;
    int FFilterFixedRows = 0;
    QString FNarrowDownText;
    bool FNarrowDownStarted = false;
    int FFilterDropDownRow = 0;
    TIntList FSortRowXRef{0, 0};
    TIntList FUnSortRowXRef{0, 0};
    TDropList *FDropList = nullptr;
    TDropCheckList *FDropCheckList = nullptr;
    int FFilterLevel = 0;
    int FFilterCol = -1;
    bool FFilterActive = false;
    int FNumNodes = 0;
};
