#pragma once

#include "controls/gridtypes.h"
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"
#include "platform/rtl/strings.h"

#include <functional>
#include <memory>

// Settings objects every grid owns and publishes as sub-properties. Settings
// whose writer has an effect (an event, a copy, a side setting) are read with
// X() and written with SetX(v); the others are plain public members. The owner
// binds OnChange to its refresh. Assign copies only from an object of the same
// class, without firing any event; any other source is ignored.

// ---- Search footer ----------------------------------------------------------------

enum TSearchDirection : unsigned char { sdTopBottom, sdLeftRight };

class TSearchFooter : public TPersistent
{
public:
    // With DesignTimeInit the captions and hints get their English texts (a
    // grid newly placed on a form); otherwise they start empty.
    explicit TSearchFooter(TComponent *AOwner = nullptr, bool DesignTimeInit = false);
    ~TSearchFooter() override;
    LW_CLASSNAME(TSearchFooter)

    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }

    // Fire OnChange on every write.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    const QString &FindNextCaption() const { return FFindNextCaption; }
    void SetFindNextCaption(const QString &Value);
    const QString &FindPrevCaption() const { return FFindPrevCaption; }
    void SetFindPrevCaption(const QString &Value);
    const QString &HighLightCaption() const { return FHighLightCaption; }
    void SetHighLightCaption(const QString &Value);
    const QString &MatchCaseCaption() const { return FMatchCaseCaption; }
    void SetMatchCaseCaption(const QString &Value);
    const QString &HintClose() const { return FHintClose; }
    void SetHintClose(const QString &Value);
    const QString &HintFindNext() const { return FHintFindNext; }
    void SetHintFindNext(const QString &Value);
    const QString &HintFindPrev() const { return FHintFindPrev; }
    void SetHintFindPrev(const QString &Value);
    const QString &HintHighlight() const { return FHintHighLight; }
    void SetHintHighlight(const QString &Value);
    bool ShowClose() const { return FShowClose; }
    void SetShowClose(bool Value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    // Copies the given font's contents into the owned font.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);

    // Fire OnChange only when the value changes.
    bool ShowFindNext() const { return FShowFindNext; }
    void SetShowFindNext(bool Value);
    bool ShowFindPrev() const { return FShowFindPrev; }
    void SetShowFindPrev(bool Value);
    bool ShowHighLight() const { return FShowHighLight; }
    void SetShowHighLight(bool Value);
    bool ShowMatchCase() const { return FShowMatchCase; }
    void SetShowMatchCase(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // Plain settings.
    bool AlwaysHighLight = false;
    bool AutoSearch = true;
    int SearchColumn = -1;
    bool SearchActiveColumnOnly = false;
    bool SearchMatchStart = false;
    bool SearchFixedCells = false;
    bool SearchHiddenRows = false;
    TSearchDirection SearchDirection = sdTopBottom;
    QString LastSearch;

    TNotifyEvent OnChange;

private:
    void Changed();

    TComponent *FOwner;
    bool FShowFindPrev = true;
    bool FShowFindNext = true;
    QString FFindNextCaption;
    QString FFindPrevCaption;
    TColor FColorTo = clBtnFace;
    TColor FColor = 0xFFFFFF;
    bool FVisible = false;
    bool FAutoThemeAdapt = false;
    bool FShowClose = true;
    bool FShowHighLight = true;
    bool FShowMatchCase = true;
    QString FMatchCaseCaption;
    QString FHintClose;
    QString FHintFindPrev;
    QString FHintHighLight;
    QString FHintFindNext;
    QString FHighLightCaption;
    std::unique_ptr<TFont> FFont;
};

// ---- Navigation -----------------------------------------------------------------------

enum TInsertPosition : unsigned char { pInsertBefore, pInsertAfter };
enum TClipboardPasteAction : unsigned char { paReplace, paInsert };
enum TCursorAdvance : unsigned char { caDefault, caSnake, caLoop };
enum TAdvanceDirection : unsigned char { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum THomeEndAction : unsigned char { heFirstLastColumn, heFirstLastRow, heFirstLastCell };

class TNavigation : public TPersistent
{
public:
    TNavigation() = default;
    LW_CLASSNAME(TNavigation)

    // Copies every setting but KeepScrollOnSort.
    void Assign(TPersistent *Source) override;

    // Fire OnChange when the value changes.
    TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
    void SetAdvanceDirection(TAdvanceDirection Value);
    bool AdvanceInsert() const { return FAdvanceInsert; }
    void SetAdvanceInsert(bool Value);
    // Turning it on also turns on AdvanceOnEnter (no event).
    bool AdvanceAuto() const { return FAdvanceAuto; }
    void SetAdvanceAuto(bool Value);
    bool AutoGotoWhenSorted() const { return FAutoGotoWhenSorted; }
    void SetAutoGotoWhenSorted(bool Value) { FAutoGotoWhenSorted = Value; }

    bool AllowInsertRow = false;
    bool AllowDeleteRow = false;
    bool AdvanceOnEnter = false;
    bool AutoGotoIncremental = false;
    bool AutoComboDropSize = false;
    bool AllowClipboardShortCuts = false;
    bool AllowRTFClipboard = false;
    bool AllowSmartClipboard = false;
    bool AllowClipboardAlways = false;
    bool AllowClipboardColGrow = true;
    bool AllowClipboardRowGrow = true;
    TClipboardPasteAction ClipboardPasteAction = paReplace;
    bool CopyHTMLTagsToClipboard = true;
    bool AdvanceAutoEdit = true;
    bool CursorWalkEditor = false;
    bool CursorWalkAlwaysEdit = true;
    bool MoveRowOnSort = false;
    bool KeepScrollOnSort = false;
    bool ImproveMaskSel = false;
    bool AlwaysEdit = false;
    TInsertPosition InsertPosition = pInsertBefore;
    bool LineFeedOnEnter = false;
    THomeEndAction HomeEndKey = heFirstLastColumn;
    bool KeepHorizScroll = false;
    bool AllowFmtClipboard = false;
    bool TabToNextAtEnd = false;
    bool EditSelectAll = true;
    TAdvanceDirection TabAdvanceDirection = adLeftRight;
    bool SkipFixedCells = true;
    bool SkipDisabledRows = true;
    bool AllowCtrlEnter = true;
    bool AppendOnArrowDown = false;
    bool LeftRightRowSelect = true;
    bool MoveScrollOnly = false;
    bool ComboGetUpDown = true;
    bool AdvanceOnEnterLoop = true;
    TCursorAdvance CursorAdvance = caDefault;
    bool AdvanceSkipReadOnlyCells = true;
    bool CursorMoveRows = false;

    TNotifyEvent OnChange;

private:
    bool FAdvanceInsert = false;
    bool FAutoGotoWhenSorted = false;
    TAdvanceDirection FAdvanceDirection = adLeftRight;
    bool FAdvanceAuto = false;
};

// ---- Mouse actions ---------------------------------------------------------------------

enum TGridFixedCellEdit : unsigned char { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TGridFixedCellEditor : unsigned char { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction : unsigned char { waMoveSelection, waScroll };

using TIsDesigningEvent = std::function<void(TObject *Sender, bool &IsDesigning)>;

class TMouseActions : public TPersistent
{
public:
    explicit TMouseActions(TComponent *AOwner = nullptr);
    ~TMouseActions() override;
    LW_CLASSNAME(TMouseActions)

    // Copies every setting but SizeFixedRow, HotmailRowSelect,
    // EditOnDblClickOnly and FixedComboValues.
    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }

    // Fires OnChange when the value changes.
    TWheelAction WheelAction() const { return FWheelAction; }
    void SetWheelAction(TWheelAction Value);
    // True also turns on DisjunctRowSelect and CheckAllCheck; then OnInvalidate.
    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    void SetHotmailRowSelect(bool Value);
    // True fires OnDisableEdit.
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    void SetEditOnDblClickOnly(bool Value);
    // At design time (OnIsDesigning answers true) turning one disjunct mode on
    // turns the other two off; at run time they may be combined.
    bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelect(bool Value);
    bool DisjunctColSelect() const { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool Value);
    bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool Value);
    // DisjunctRowSelect without the setter's side effects.
    bool DisjunctRowSelectDirect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelectDirect(bool Value) { FDisjunctRowSelect = Value; }
    // Copies the given strings into the owned list.
    TStringList *FixedComboValues() const { return FFixedComboValues.get(); }
    void SetFixedComboValues(TStrings *Value);

    bool ColSelect = false;
    bool RowSelect = false;
    bool AllSelect = false;
    bool DirectEdit = false;
    bool DirectComboDrop = false;
    bool DirectComboClose = false;
    bool DirectDateClose = false;
    bool DirectDateDrop = false;
    bool AllColumnSize = false;
    bool AllRowSize = false;
    bool CaretPositioning = false;
    bool SizeFixedCol = false;
    bool SizeFixedRow = false;
    TGridFixedCellEdit FixedRowsEdit = fceNone;
    TGridFixedCellEdit FixedColsEdit = fceNone;
    TGridFixedCellEditor FixedRowsEditor = fceEdit;
    TGridFixedCellEditor FixedColsEditor = fceEdit;
    bool RangeSelectAndEdit = false;
    bool NoAutoRangeScroll = false;
    bool PreciseCheckBoxCheck = false;
    bool PreciseNodeClick = true;
    bool CheckAllCheck = false;
    bool NodeAllExpandContract = false;
    bool MoveRowOnNodeClick = false;
    bool RowSelectPersistent = false;
    bool SelectOnRightClick = false;
    bool NoScrollOnPartialRow = false;
    int WheelIncrement = 0;
    bool AutoSizeColOnDblClick = true;
    bool DisjunctRowSelectNoCtrl = false;

    TNotifyEvent OnChange;
    TNotifyEvent OnInvalidate;
    TIsDesigningEvent OnIsDesigning;
    TNotifyEvent OnDisableEdit;

private:
    bool IsDesigning();

    TComponent *FOwner;
    bool FDisjunctRowSelect = false;
    bool FDisjunctColSelect = false;
    bool FDisjunctCellSelect = false;
    bool FHotmailRowSelect = false;
    bool FEditOnDblClickOnly = false;
    TWheelAction FWheelAction = waMoveSelection;
    std::unique_ptr<TStringList> FFixedComboValues;
};

// ---- Synchronised grid ---------------------------------------------------------------------

// Keeps another grid in step with the owner. The grids are held as components
// (not owned); the grid code casts them to its own class.
class TSyncGrid : public TPersistent
{
public:
    explicit TSyncGrid(TComponent *AOwner = nullptr) : FOwner(AOwner) {}
    LW_CLASSNAME(TSyncGrid)

    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }
    // A grid is never kept in step with itself: the owner is ignored.
    TComponent *Grid() const { return FGrid; }
    void SetGrid(TComponent *Value);

    bool ScrollHorizontal = false;
    bool ScrollVertical = false;
    bool SelectionRow = false;
    bool SelectionColumn = false;
    bool MoveRow = false;
    bool MoveColumn = false;

private:
    TComponent *FOwner;
    TComponent *FGrid = nullptr;
};

// ---- Bands ------------------------------------------------------------------------------------

// Non-fixed rows in repeating bands: PrimaryLength rows in PrimaryColor, then
// SecondaryLength rows in SecondaryColor.
class TBands : public TPersistent
{
public:
    TBands() = default;
    LW_CLASSNAME(TBands)

    void Assign(TPersistent *Source) override;

    // Fires OnChange when it changes.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // Fire OnChange when the value changes while the bands are active.
    TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(TColor Value);
    TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(TColor Value);
    int PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(int Value);
    int SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(int Value);
    // PrimaryLength + SecondaryLength.
    int TotalLength() const { return FTotalLength; }

    bool Print = false;

    TNotifyEvent OnChange;

private:
    void Changed();

    bool FActive = false;
    int FTotalLength = 2;
    int FSecondaryLength = 1;
    int FPrimaryLength = 1;
    TColor FSecondaryColor = clWindow;
    TColor FPrimaryColor = clInfoBk;
};

// ---- Focus helper ----------------------------------------------------------------------------

class TFocusHelper : public TPersistent
{
public:
    explicit TFocusHelper(TComponent *AOwner = nullptr) : FOwner(AOwner) {}
    LW_CLASSNAME(TFocusHelper)

    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }

    bool Enabled = false;

private:
    TComponent *FOwner;
};
