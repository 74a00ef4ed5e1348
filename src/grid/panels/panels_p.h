#pragma once

// The panels of a string grid: the search footer and floating footer windows, the
// find state, the hint windows and balloons and what they last showed.

#include "grid/stringgrid.h"
#include "controls/htmlengine.h"

#include <functional>
#include <utility>

// What the footer panel paints with that only its grid knows, handed in when
// the grid builds the panel: the sources of HTML cells, and a painting run
// with the selection's text colour set aside (the preview shows the cell's
// own text colour).
struct TFooterPaintSources
{
    std::function<THtmlCellParams()> HtmlCellSources;
    std::function<void(const std::function<void()> &)> WithoutSelectionText;
};

// The panels' state with its operations; its fields are written here and in
// panels/stringgrid_cellhints.cpp (the scroll hint) only.
struct TGridPanelsState
{
public:
    // ---- The footer and search panel windows and the scroll hint window,
    // made by the grid (a child window each; the grid frees the hint window).
    TFooterPanel *FooterPanel() const { return FFooterPanel; }
    TSearchPanel *SearchPanel() const { return FSearchPanel; }
    THTMLHintWindow *ScrollHintWnd() const { return FScrollHintWnd; }
    void SetPanels(TFooterPanel *Footer, TSearchPanel *Search)
    {
        FFooterPanel = Footer;
        FSearchPanel = Search;
    }
    // Frees the footer, then the search panel.
    void ReleasePanels()
    {
        delete std::exchange(FFooterPanel, nullptr);
        delete std::exchange(FSearchPanel, nullptr);
    }
    void SetScrollHintWnd(THTMLHintWindow *Value) { FScrollHintWnd = Value; }
    THTMLHintWindow *TakeScrollHintWnd() { return std::exchange(FScrollHintWnd, nullptr); }
    // What the footer panel paints with (the panel keeps a pointer to it).
    const TFooterPaintSources *FooterSources() const { return &FFooterSources; }
    void SetFooterSources(TFooterPaintSources Value) { FFooterSources = std::move(Value); }

    // ---- The scroll hint: shown at R with Text, taken away (its window
    // kept); stringgrid_cellhints.cpp
    bool ScrollHintShow() const { return FScrollHintShow; }
    void ShowScrollHint(const TRect &R, const QString &Text);
    void HideScrollHint();

    // ---- The cell hint: the cell it last showed for, the link it names
    TPoint LastHintPos() const { return FLastHintPos; }
    void NoteHintPos(TPoint Value) { FLastHintPos = Value; }
    const QString &LastAnchorHint() const { return FLastAnchorHint; }
    void NoteAnchorHint(const QString &Value) { FLastAnchorHint = Value; }
    bool UseHTMLHints() const { return FUseHTMLHints; }
    void SetUseHTMLHints(bool Value) { FUseHTMLHints = Value; }

    // ---- The balloon: its tool tip window, the cell it last showed for and what it shows
    HWND ToolTip() const { return FHToolTip; }
    void SetToolTip(HWND Value) { FHToolTip = Value; }
    HWND TakeToolTip() { return std::exchange(FHToolTip, nullptr); }
    TPoint LastBalloonCell() const { return FLastBalloonCell; }
    const TBalloonTip &BalloonTip() const { return FBalloonTip; }
    void NoteBalloon(TPoint Cell, const TBalloonTip &Tip)
    {
        FLastBalloonCell = Cell;
        FBalloonTip = Tip;
    }

    // ---- The design helper: the item under the pointer, the column numbers shown
    int DesignHelperItem() const { return FDesignHelperItem; }
    void SetDesignHelperItem(int Value) { FDesignHelperItem = Value; }
    bool ShowColNrs() const { return FShowColNrs; }
    void ToggleColNrs() { FShowColNrs = !FShowColNrs; }

    // ---- Find: the last parameters and the find running
    TFindParams FindParams() const { return FFindParams; }
    void SetFindParams(TFindParams Value) { FFindParams = Value; }
    bool FindBusy() const { return FFindBusy; }
    void BeginFind(TFindParams Value)
    {
        FFindParams = Value;
        FFindBusy = true;
    }
    void EndFind() { FFindBusy = false; }

    // ---- The footer's cells being calculated (no calculation starts inside one)
    bool CalculatingFooter() const { return FCalculatingFooter; }
    // The footer is being calculated while the object given lives.
    struct TFooterCalculation
    {
        bool &Flag;
        ~TFooterCalculation() { Flag = false; }
    };
    [[nodiscard]] TFooterCalculation BeginFooterCalculation()
    {
        FCalculatingFooter = true;
        return TFooterCalculation{FCalculatingFooter};
    }

    // ---- The incremental lookup's expiry: grid-timer ticks since its last key
    void ResetSearchTics() { FSearchTics = 0; }
    // One tick; true (and the count starts over) when the lookup expires.
    bool SearchTick()
    {
        if (FSearchTics == 3) {
            FSearchTics = 0;
            return true;
        }
        ++FSearchTics;
        return false;
    }

private:
    TFooterPaintSources FFooterSources;
    TFooterPanel *FFooterPanel = nullptr;
    TSearchPanel *FSearchPanel = nullptr;
    THTMLHintWindow *FScrollHintWnd = nullptr;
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
    int FSearchTics = 0;
    QString FLastAnchorHint;
};
