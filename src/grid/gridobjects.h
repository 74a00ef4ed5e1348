#pragma once

// Settings objects and helper windows every string grid owns beside those of
// gridoptions.h and grid_settings.h: the in-cell control look, sorting,
// filters, the floating footer and search panels, grouping, balloons, drag
// settings, the background, modified-row marking, the progress look, and the
// hidden-row store's record. Each holds its settings with their values after
// creation and copies another object of its class with Assign (any other
// source is ignored). Settings whose write has an effect are read with X()
// and written with SetX(v); the others are plain public members.

#include "controls/dropdown_appearance.h"
#include "grid/gridsearchpanel.h"
#include "grid/gridwindows.h"
#include "platform/ui/application.h"
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/images.h"
#include "platform/ui/listbox.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/strings.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class TBaseGrid;

// ---- In-cell control look ------------------------------------------------------------

// The drawing style of check boxes, radio buttons, buttons and progress bars in
// cells (named apart from the platform's control-style flags).
enum TGridControlStyle : unsigned char { csClassic, csFlat, csWinXP, csBorland, csRAZ, csGlyph, csTheme };

// The fixed cells' gradient colours a look writes into its grid: the normal,
// hover and pressed states, each with from, to, mirror from, mirror to and a
// border (the normal state has none).
enum TFixedGradientState : unsigned char { fgNormal, fgHover, fgDown };
enum TFixedGradientPart : unsigned char { fgFrom, fgTo, fgMirrorFrom, fgMirrorTo, fgBorder };
using TFixedGradientEvent = std::function<void(TFixedGradientState State, TFixedGradientPart Part, TColor Value)>;

class TControlLook : public TPersistent
{
public:
    explicit TControlLook(TComponent *AGrid = nullptr);
    ~TControlLook() override;
    LW_CLASSNAME(TControlLook)

    void Assign(TPersistent *Source) override;
    // Puts the colours back to their values after creation.
    void Init();
    TComponent *Grid() const { return FGrid; }

    // A gradient colour other than clNone reaches the grid (OnFixedGradient);
    // a mirror colour always does.
    TColor FixedGradient(TFixedGradientState State, TFixedGradientPart Part) const;
    void SetFixedGradient(TFixedGradientState State, TFixedGradientPart Part, TColor Value);

    TGridControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TGridControlStyle Value);
    bool FlatButton() const { return FFlatButton; }
    void SetFlatButton(bool Value);
    TBitmap *CheckedGlyph() const { return FCheckedGlyph.get(); }
    TBitmap *UnCheckedGlyph() const { return FUnCheckedGlyph.get(); }
    TBitmap *RadioOnGlyph() const { return FRadioOnGlyph.get(); }
    TBitmap *RadioOffGlyph() const { return FRadioOffGlyph.get(); }

    TColor Color = clBlack;
    TColor CommentColor = clRed;
    TColor ProgressBorderColor = clGray;
    int ProgressMarginX = 2;
    int ProgressMarginY = 2;
    bool ProgressXP = false;
    int CheckSize = 15;
    int RadioSize = 10;
    int DropDownCount = 8;
    int HintMaxWidth = 0;
    bool FixedDropDownButton = false;
    bool DropDownAlwaysVisible = false;
    bool SpinButtonsAlwaysVisible = false;
    bool NoDisabledCheckRadioLook = false;
    bool NoDisabledButtonLook = false;
    bool CheckAlwaysActive = false;
    bool RadioAlwaysActive = false;

    TFixedGradientEvent OnFixedGradient;
    TNotifyEvent OnChange; // the look changed: the grid repaints

    // ---- drop-down header and footer looks (owned; a write copies the
    // settings and repaints nothing)
    THeaderAppearance *DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(THeaderAppearance *Value) { FDropDownHeader->Assign(Value); }
    TFooterAppearance *DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(TFooterAppearance *Value) { FDropDownFooter->Assign(Value); }

private:
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    // ---- end of the drop-down looks

    void Changed();
    TComponent *FGrid;
    TGridControlStyle FControlStyle = csTheme;
    bool FFlatButton = false;
    TColor FGradient[3][5];
    std::unique_ptr<TBitmap> FCheckedGlyph, FUnCheckedGlyph, FRadioOnGlyph, FRadioOffGlyph;
};

// ---- Sorting ---------------------------------------------------------------------------

enum TSortDirection : unsigned char { sdAscending, sdDescending };
enum TSortBlankPosition : unsigned char { blFirst, blLast };
enum TIndexSortKey : unsigned char { ikShift, ikCtrl };

class TSortSettings : public TPersistent
{
public:
    explicit TSortSettings(TComponent *AGrid = nullptr);
    ~TSortSettings() override;
    LW_CLASSNAME(TSortSettings)
    void Assign(TPersistent *Source) override;

    // Header colours: a write repaints the last fixed row (OnHeaderChange).
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor Value);
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor Value);
    TColor HeaderMirrorColor() const { return FHeaderMirrorColor; }
    void SetHeaderMirrorColor(TColor Value);
    TColor HeaderMirrorColorTo() const { return FHeaderMirrorColorTo; }
    void SetHeaderMirrorColorTo(TColor Value);
    TBitmap *UpGlyph() const { return FUpGlyph.get(); }
    TBitmap *DownGlyph() const { return FDownGlyph.get(); }
    TBitmap *IndexUpGlyph() const { return FIndexUpGlyph.get(); }
    TBitmap *IndexDownGlyph() const { return FIndexDownGlyph.get(); }

    bool AutoSortForGrouping = true;
    bool Show = false;
    int Row = 0;
    int Column = -1;
    bool FixedCols = false;
    bool IndexShow = false;
    TColor IndexColor = clYellow;
    TSortDirection Direction = sdAscending;

    // ---- sort state, switches and the sort as text (sortsettings.cpp)
    // Column and the sort index list name real columns, as Cells takes them.
    // Show with its effect: a change repaints the grid.
    void SetShow(bool Value);
    // The row of the marks; above the grid's fixed rows it raises
    // "Sort row should be smaller than number of fixed rows".
    void SetRow(int Value);
    // "u3" / "d3" (the column and its direction), or "i;" and the grid's
    // sort index list while IndexShow is on.
    QString SaveToString() const;
    // Restores such a text and sorts the grid by it; an empty text does
    // nothing, a one-character text raises "Invalid sort settings specifier".
    void LoadFromString(const QString &Value);
    // Not sorted any more: no column, no sort index.
    void Remove();
    void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }

    TSortDirection InitSortDirection = sdAscending;
    bool UndoSort = false;
    bool Full = true;
    bool SingleColumn = false;
    bool IgnoreCase = false;
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = blFirst;
    bool AutoFormat = true;
    bool SortOnVirtualCells = true;
    bool NormalCellsOnly = false;
    bool AutoColumnMerge = false;
    TIndexSortKey IndexSortKey = ikShift;

    TNotifyEvent OnHeaderChange;

private:
    void HeaderChanged();
    TComponent *FGrid;
    TColor FHeaderColor = clNone, FHeaderColorTo = clNone, FHeaderMirrorColor = clNone, FHeaderMirrorColorTo = clNone;
    std::unique_ptr<TBitmap> FUpGlyph, FDownGlyph, FIndexUpGlyph, FIndexDownGlyph;
};

// ---- Filters ---------------------------------------------------------------------------

enum TFilterOperation : unsigned char { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterMethod : unsigned char { fmExpression, fmLiteral };
// Which text of a cell a filter item tests: the displayed text, the stored
// text, the text without HTML tags, the grid's calculated text, the whole row.
enum TFilterCells : unsigned char { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };

// One condition of a grid's filter: the real column tested, how its text is
// read, and how the item's result joins the result of the items before it.
class TFilterData : public TCollectionItem
{
public:
    explicit TFilterData(TCollection *ACollection = nullptr) : TCollectionItem(ACollection) {}
    LW_CLASSNAME(TFilterData)
    // Copies every field but Method.
    void Assign(TPersistent *Source) override;

    int Column = 0;
    QString Condition; // empty: every row matches
    bool CaseSensitive = true;
    TFilterCells Data = fcVirtual;
    QString Prefix;    // cut from the start of the text that starts with it
    QString Suffix;    // cut from the end when its first occurrence ends the text
    TFilterOperation Operation = foSHORT;
    TFilterMethod Method = fmExpression;
};

class TFilter : public TOwnedCollection
{
public:
    explicit TFilter(TPersistent *AGrid = nullptr);
    LW_CLASSNAME(TFilter)

    // A new item at the end: foNONE when it is the only one, else foAND.
    TFilterData *Add();
    // A new item at the end as created (foSHORT); the index is not used.
    TFilterData *Insert(int Index);
    TFilterData *Items(int Index) const;
    void SetItems(int Index, TFilterData *Value) { Items(Index)->Assign(Value); }
    // The first item of the column; a new item for the column when none.
    TFilterData *GetColFilter(int Col);
    // Deletes every item of the column (OnColumnRemoved repaints its header).
    void RemoveColumnFilter(int Col);
    bool HasFilter(int Col) const;

    std::function<void(int Col)> OnColumnRemoved;
};

// The look and size of the list a filter button opens.
class TFilterDropDown : public TPersistent
{
public:
    TFilterDropDown();
    ~TFilterDropDown() override;
    LW_CLASSNAME(TFilterDropDown)
    // Copies everything but AutoSize.
    void Assign(TPersistent *Source) override;

    // A change of either glyph fires OnChange.
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    TBitmap *GlyphActive() const { return FGlyphActive.get(); }
    void SetGlyphActive(TBitmap *Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }

    bool AutoSize = false;   // the width follows the widest item
    TColor Color = clWindow;
    bool ColumnWidth = false; // the list spans the header cell
    int Height = 150;
    int Width = 150;
    TNotifyEvent OnChange;

private:
    std::unique_ptr<TBitmap> FGlyph, FGlyphActive;
    std::unique_ptr<TFont> FFont;
};

// The filter drop-down's item list and check list (parented to the grid,
// hidden until the drop-down shows them). OnSelect gets the picked item (the
// item list, on Enter or a mouse release, which also hide it) or -1 (a click
// on a box of the check list, which stays open). A press on another control
// outside the list closes it without a choice (OnCancel).
using TDropSelectEvent = std::function<void(TObject *Sender, int ItemIndex)>;

class TDropList : public TListBox
{
public:
    explicit TDropList(TComponent *AOwner = nullptr) : TListBox(AOwner) {}
    LW_CLASSNAME(TDropList)
    TDropSelectEvent OnSelect;
    TNotifyEvent OnCancel;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;
};

class TDropCheckList : public TCheckListBox
{
public:
    explicit TDropCheckList(TComponent *AOwner = nullptr) : TCheckListBox(AOwner) {}
    LW_CLASSNAME(TDropCheckList)
    TDropSelectEvent OnSelect;
    TNotifyEvent OnCancel;

protected:
    void ClickCheck() override;
    void Dispatch(TMessage &Message) override;
};

// ---- Footer row and search panel ------------------------------------------------------

enum TFooterStyle : unsigned char { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

class TLoomStringGrid;

// The settings of the strip docked under a string grid's cells
// (stringgrid_footer.cpp). FGrid is the owning string grid; a footer made
// without one only stores its settings.
class TFloatingFooter : public TPersistent
{
public:
    explicit TFloatingFooter(TComponent *AGrid = nullptr);
    LW_CLASSNAME(TFloatingFooter)
    // Copies CalculateHiddenRows, Color, Column, CustomTemplate, FooterStyle,
    // then Visible through its writer, then ShowHint; the rest stays.
    void Assign(TPersistent *Source) override;
    // Repaints the footer panel.
    void Invalidate();

    // Visible shows or hides the panel and sets the grid's FixedFooters and
    // hidden last row; FooterStyle sets the hidden last row only.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    void SetFooterStyle(TFooterStyle Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    const QString &CustomTemplate() const { return FCustomTemplate; }
    void SetCustomTemplate(const QString &Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // The panel is one pixel lower; a value of 0 or less never resizes it.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // The preview column of fsColumnPreview (and of OnFooterPaint there).
    int Column() const { return FColumn; }
    void SetColumn(int Value);
    // The calculation of a column is the CalcType of its last-row cell's
    // properties: reading creates none, writing creates them and recalculates.
    int GetColumnCalc(int ACol) const;
    void SetColumnCalc(int ACol, int CalcType);

    bool EnableCalculation = true;
    bool CalculateHiddenRows = true;
    std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)> OnCalcFooter;

private:
    TLoomStringGrid *Grid() const;
    TComponent *FGrid;
    bool FVisible = false;
    TFooterStyle FFooterStyle = fsFixedLastRow;
    TColor FColor = clBtnFace;
    TColor FBorderColor = clNone;
    QString FCustomTemplate;
    bool FShowHint = false;
    int FHeight = 0;
    int FColumn = 0;
};

// The panel that paints the footer under the grid, shows the grid's hints for
// the last row and reports clicks on it as clicks on that row.
struct TFooterPaintSources;

class TFooterPanel : public TCustomPanel
{
public:
    // Sources: what only the owning grid knows of painting (none: the
    // preview and template paint with the defaults).
    explicit TFooterPanel(TComponent *AOwner = nullptr, const TFooterPaintSources *Sources = nullptr);
    LW_CLASSNAME(TFooterPanel)
    // The column whose hint is showing, -1 when none.
    int LastHintX() const { return FLastHintX; }
    // The grid column under client X: fixed columns, then from LeftCol on;
    // -1 past the last column.
    int ColumnAt(int X);

protected:
    void CreateWnd() override;
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TLoomStringGrid *Grid() const;
    int FLastHintX = -1;
    const TFooterPaintSources *FSources = nullptr;
};

// Fills a footer template: each "<#" n ">" becomes Column(n) (nothing when n
// is no decimal column number); a "<#" without a closing ">" and all it
// is followed by stay as plain text (with Html, encoded so that the HTML
// painter shows them as written).
QString ExpandFooterTemplate(const QString &Template, const std::function<QString(int)> &Column,
                             bool Html = false);

// The search footer's panel (TSearchPanel) is in gridsearchpanel.h.

// ---- Grouping, balloons, modified rows, progress, background ------------------------------

class TGrouping : public TPersistent
{
public:
    TGrouping() = default;
    LW_CLASSNAME(TGrouping)
    void Assign(TPersistent *Source) override;

    bool MergeHeader = false;
    bool MergeSummary = false;
    TColor HeaderColor = clNone;
    TColor HeaderColorTo = clNone;
    TColor HeaderTextColor = clNone;
    bool HeaderUnderline = false;
    int HeaderLineWidth = 2;
    TColor HeaderLineColor = 0xFF0000;
    bool Summary = false;
    TColor SummaryColor = clNone;
    TColor SummaryColorTo = clNone;
    TColor SummaryTextColor = clNone;
    bool SummaryLine = false;
    int SummaryLineWidth = 2;
    TColor SummaryLineColor = 0xFF0000;
    bool ShowGroupCount = false;
    QString GroupCountFormat;
    bool AutoSelectGroup = false;
    bool AutoCheckGroup = false;
};

class TBalloonSettings : public TPersistent
{
public:
    TBalloonSettings() = default;
    LW_CLASSNAME(TBalloonSettings)
    void Assign(TPersistent *Source) override;

    // A write of a new value fires OnEnableChange.
    bool Enable() const { return FEnable; }
    void SetEnable(bool Value);

    TColor BackgroundColor = clNone;
    TColor TextColor = clNone;
    unsigned char Transparency = 0;
    int InitialDelay = -1; // milliseconds; -1: the system's
    int ReshowDelay = -1;
    int AutoHideDelay = -1;
    bool Initialized = false; // the tool tip of this grid exists

    TNotifyEvent OnEnableChange;

private:
    bool FEnable = false;
};

class TShowModified : public TPersistent
{
public:
    TShowModified() = default;
    LW_CLASSNAME(TShowModified)
    void Assign(TPersistent *Source) override;

    // Enabled is a plain setting; a Color write fires OnChange.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TNotifyEvent OnChange;

private:
    bool FEnabled = false;
    TColor FColor = clYellow;
};

enum TProgressStyle : unsigned char { psXP, psClassic };

// The look of progress-bar cells. Every write of a new value fires OnChange
// (the grid repaints); a write of the current value does nothing.
class TGridProgressAppearance : public TPersistent
{
public:
    TGridProgressAppearance() = default;
    LW_CLASSNAME(TGridProgressAppearance)
    // Copies every setting, then fires OnChange once.
    void Assign(TPersistent *Source) override;

#define LW_PROGRESS_SETTING(Type, Name, Default)                                                                       \
public:                                                                                                                \
    Type Name() const { return F##Name; }                                                                              \
    void Set##Name(Type Value) { SetAndNotify(F##Name, Value); }                                                       \
                                                                                                                       \
private:                                                                                                               \
    Type F##Name = Default;

    LW_PROGRESS_SETTING(TColor, CompleteColor, clRed)
    LW_PROGRESS_SETTING(TColor, CompleteFontColor, clBlue)
    LW_PROGRESS_SETTING(TColor, UnCompleteColor, clNone)
    LW_PROGRESS_SETTING(TColor, UnCompleteFontColor, clWindowText)
    LW_PROGRESS_SETTING(TColor, Level0Color, 0x00FF00)
    LW_PROGRESS_SETTING(TColor, Level0ColorTo, 0xE1FFE1)
    LW_PROGRESS_SETTING(TColor, Level1Color, 0x00FFFF)
    LW_PROGRESS_SETTING(TColor, Level1ColorTo, 0xCAFFFF)
    LW_PROGRESS_SETTING(TColor, Level2Color, 0x53A9FF)
    LW_PROGRESS_SETTING(TColor, Level2ColorTo, 0xA8D3FF)
    LW_PROGRESS_SETTING(TColor, Level3Color, 0x0000FF)
    LW_PROGRESS_SETTING(TColor, Level3ColorTo, 0xCACAFF)
    LW_PROGRESS_SETTING(int, Level1Perc, 70)
    LW_PROGRESS_SETTING(int, Level2Perc, 90)
    LW_PROGRESS_SETTING(TColor, BorderColor, clBlack)
    LW_PROGRESS_SETTING(bool, ShowBorder, false)
    LW_PROGRESS_SETTING(bool, Stacked, false)
    LW_PROGRESS_SETTING(bool, ShowPercentage, true)
    LW_PROGRESS_SETTING(bool, CompletionSmooth, true)
    LW_PROGRESS_SETTING(bool, ShowGradient, true)
    LW_PROGRESS_SETTING(int, Steps, 11)
    LW_PROGRESS_SETTING(TProgressStyle, Style, psXP)
#undef LW_PROGRESS_SETTING

public:
    TNotifyEvent OnChange;

private:
    template <class T> void SetAndNotify(T &Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    void Changed();
};

enum TBackGroundDisplay : unsigned char { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells : unsigned char { bcNormal, bcFixed, bcAll };

// The grid's background picture or gradient. Every write stores the value
// (the bitmap by copying) and repaints the grid.
class TBackGround : public TPersistent
{
public:
    explicit TBackGround(TComponent *AGrid = nullptr);
    ~TBackGround() override;
    LW_CLASSNAME(TBackGround)
    void Assign(TPersistent *Source) override;

    TBitmap *Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap *Value);
    int Top() const { return FTop; }
    void SetTop(int Value);
    int Left() const { return FLeft; }
    void SetLeft(int Value);
    TBackGroundDisplay Display() const { return FDisplay; }
    void SetDisplay(TBackGroundDisplay Value);
    TBackGroundCells Cells() const { return FCells; }
    void SetCells(TBackGroundCells Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);

private:
    void Changed();
    TComponent *FGrid;
    std::unique_ptr<TBitmap> FBitmap;
    int FTop = 0;
    int FLeft = 0;
    TBackGroundDisplay FDisplay = bdTile;
    TBackGroundCells FCells = bcNormal;
    TColor FColor = clWindow;
    TColor FColorTo = clBtnFace;
};

// A component told of every change of cells a grid reports, after the
// grid's OnCellsChanged (see TLoomStringGrid::RegisterNotifier).
class TGridChangeNotifier : public TComponent
{
public:
    explicit TGridChangeNotifier(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TGridChangeNotifier)
    virtual void CellsChanged(const TRect &R) { (void)R; }
};

// ---- Drag settings -----------------------------------------------------------------

class TDragDropSettings : public TPersistent
{
public:
    explicit TDragDropSettings(TComponent *AGrid = nullptr) : FGrid(AGrid) {}
    LW_CLASSNAME(TDragDropSettings)
    // Copies all fifteen settings, without the effects of the writers.
    void Assign(TPersistent *Source) override;
    TComponent *Grid() const { return FGrid; }

    // Registers the grid's window as a drop target (true) or takes the
    // registration back (stringgrid_dragdrop.cpp).
    bool OleDropTarget() const { return FOleDropTarget; }
    void SetOleDropTarget(bool Value);
    // Sets the rich-text switch of every grid's drag and drop too.
    bool OleDropRTF() const { return FOleDropRTF; }
    void SetOleDropRTF(bool Value);
    // Told when the drop target switch is set (the grid registers its window).
    std::function<void(bool On)> OnDropTargetSwitch;

    bool OleAcceptText = true;
    bool OleAcceptFiles = true;
    bool OleAcceptURLs = true;
    bool OleDropSource = false;
    bool OleCopyAlways = false;
    bool OleEntireRows = false;
    bool OleAppendRows = false;
    bool OleInsertRows = false;
    bool OleRemoveRows = false;
    bool OleColumnDragDrop = false;
    bool OleColumnReorder = false;
    bool OleColumnsOnly = false;
    bool ShowCells = true;

private:
    TComponent *FGrid;
    bool FOleDropTarget = false;
    bool FOleDropRTF = false;
};

struct TDragScrollMargins
{
    int TopMargin = 50;
    int BottomMargin = 50;
    int LeftMargin = 50;
    int RightMargin = 50;
};

struct TDragScrollDelays
{
    int InitialDelay = 1000; // milliseconds
    int RepeatDelay = 250;
};

class TDragScrollOptions : public TPersistent
{
public:
    TDragScrollOptions() = default;
    LW_CLASSNAME(TDragScrollOptions)
    void Assign(TPersistent *Source) override;

    bool Active = false;
    TDragScrollMargins Margins;
    TDragScrollDelays Delays;
};

// ---- Hidden-row store -----------------------------------------------------------------

// One row taken out of the grid: its real index, height, filter level and its
// cells (texts with their properties as objects, owned by the record until
// the row comes back).
class TGridItem : public TCollectionItem
{
public:
    explicit TGridItem(TCollection *ACollection = nullptr);
    ~TGridItem() override;
    LW_CLASSNAME(TGridItem)

    int Idx() const { return FIdx; }
    void SetIdx(int Value) { FIdx = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    int Level() const { return FLevel; }
    void SetLevel(int Value) { FLevel = Value; }
    TStringList *Items() const { return FItems.get(); }
    // Copies the texts of the given list (objects stay with it).
    void SetItems(TStrings *Value);

private:
    int FIdx = 0;
    int FHeight = 0;
    int FLevel = -1; // the filter level; -1 for a row hidden otherwise
    std::unique_ptr<TStringList> FItems;
};

class TGridItems : public TCollection
{
public:
    TGridItems();
    LW_CLASSNAME(TGridItems)
    TGridItem *Items(int Index) const;
    TGridItem *Insert(int Index);
    TGridItem *Add();
};

// ---- Helper windows: gridwindows.h
