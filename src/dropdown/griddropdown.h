#pragma once

// TCustomLoomGridDropDown: a drop-down edit whose pop-up holds a whole
// string grid. With UseItems it shows its own Items under its Columns
// (item mode), otherwise the rows its owner put into the grid (grid mode).
// LookupColumn names the column the edit shows and typing searches;
// LookupMethod searches incrementally or narrows the rows down; Style
// makes the edit typed or pick-only. Every notification of the inner grid
// is passed on as an OnGrid event, each fired by a virtual DoGrid operation
// (bound again at every opening, so events set on the control take effect
// then).

#include "dropdown/multicolumn.h"
#include "grid/stringgrid.h"

class TCustomLoomGridDropDown;

enum TLookupMethod : unsigned char { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle : unsigned char { dsDropDown, dsDropDownList };
enum TGridSorting : unsigned char { gsNone, gsSingleColumn, gsMultiColumn };

namespace griddropdown {

// The grid of the pop-up: one fixed row; data row r holds item r - 1 (item
// mode; column 0's object holds the item index) or entry r - 1 (grid mode).
class TLoomColGrid : public TColumnListGrid<TLoomStringGrid>
{
public:
    explicit TLoomColGrid(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLoomColGrid)

    void SetDropDown(TCustomLoomGridDropDown *Value) { FLoomDropDown = Value; }
    void LoadFromDropDown();
    // Sizes the columns flagged AutoSize (item mode) to their texts.
    void AutoSizeFlaggedColumns();
    // Rows grown to wrapped texts: the items' texts in item mode, the
    // grid's own cells in grid mode.
    void AutoSizeRowHeights();

    TDropDownColumns *DropDownColumns() const { return FColumns.get(); }

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void WndProc(TMessage &Message) override;
    // A release on a check box does not pick its row.
    bool Unpicked(int ACol, int ARow) override { return HasCheckBox(ACol, ARow); }

private:
    TCustomLoomGridDropDown *FLoomDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
};

} // namespace griddropdown

class TCustomLoomGridDropDown : public TColumnListDropDown
{
public:
    explicit TCustomLoomGridDropDown(TComponent *AOwner = nullptr);
    ~TCustomLoomGridDropDown() override;
    LW_CLASSNAME(TCustomLoomGridDropDown)

    uint32_t VersionNumber() const override { return 0x06000101; }

    bool UseItems = true;
    void SetItemIndex(int Value) override;
    TLookupMethod LookupMethod = lmLookup;
    TDropDownStyle Style() const { return FStyle; }
    void SetStyle(TDropDownStyle Value);
    bool AutoShowDropDown = false;
    bool AutoSizeColumns = true;
    bool ColumnMoving = false, RowSizing = false, RowMoving = false;
    bool RowSelect = true;
    bool GridEditable = false;
    TGridSorting Sorting = gsNone;
    TImageList *GridImages() const { return FGridImages; }
    void SetGridImages(TImageList *Value);
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk, HoverRowColorTo = clNone;
    TBands *Bands() const { return FBands.get(); }
    TMouseActions *MouseActions() const { return FMouseActions.get(); }
    TNavigation *Navigation() const { return FNavigation.get(); }
    TSearchFooter *SearchFooter() const { return FSearchFooter.get(); }

    // Entries the step keys count: items, or the grid's data rows.
    int GetItemCount() const;
    int RowToItem(int Row) const;
    int ItemToRow(int Item) const;
    // The first entry whose lookup text starts with Text: its index (item
    // mode) or row (grid mode), -1 when none; Full gets its whole text.
    int FindLookupRow(const QString &Text, QString &Full) const;
    // The typed lookup of one character; the item or row found, or -1.
    int LookupChar(QChar C);
    griddropdown::TLoomColGrid *Grid() const { return FGrid; }

    TCellBoolEvent OnGridCheckBoxClick;
    TAnchorClickEvent OnGridAnchorClick;
    virtual void DoGridAnchorClick(TObject *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle);
    TAnchorEvent OnGridAnchorEnter;
    virtual void DoGridAnchorEnter(TObject *Sender, int ARow, int ACol, const QString &Anchor);
    TAnchorEvent OnGridAnchorExit;
    virtual void DoGridAnchorExit(TObject *Sender, int ARow, int ACol, const QString &Anchor);
    TAnchorHintEvent OnGridAnchorHint;
    virtual void DoGridAnchorHint(TObject *Sender, int ARow, int ACol, QString &Anchor);
    TCellEvent OnGridButtonClick;
    virtual void DoGridButtonClick(TObject *Sender, int ACol, int ARow);
    TColAllowEvent OnGridCanSort;
    virtual void DoGridCanSort(TObject *Sender, int ACol, bool &Allow);
    TColEvent OnGridClickSort;
    virtual void DoGridClickSort(TObject *Sender, int ACol);
    TCustomCompareEvent OnGridCustomCompare;
    virtual void DoGridCustomCompare(TObject *Sender, const QString &Str1, const QString &Str2, int &Res);
    TRawCompareEvent OnGridRawCompare;
    virtual void DoGridRawCompare(TObject *Sender, int ACol, int Row1, int Row2, int &Res);
    TColAllowEvent OnGridColumnSize;
    virtual void DoGridColumnSize(TObject *Sender, int ACol, bool &Allow);
    TColSizingEvent OnGridColumnSizing;
    virtual void DoGridColumnSizing(TObject *Sender, int ACol, int ColumnSize);
    TColEvent OnGridEndColumnSize;
    virtual void DoGridEndColumnSize(TObject *Sender, int ACol);
    TRowAllowEvent OnGridRowSize;
    virtual void DoGridRowSize(TObject *Sender, int ARow, bool &Allow);
    TRowSizingEvent OnGridRowSizing;
    virtual void DoGridRowSizing(TObject *Sender, int ARow, int RowSize);
    TRowEvent OnGridEndRowSize;
    virtual void DoGridEndRowSize(TObject *Sender, int ARow);
    TRowAllowEvent OnGridRowMove;
    virtual void DoGridRowMove(TObject *Sender, int ARow, bool &Allow);
    TRowAllowEvent OnGridRowMoving;
    virtual void DoGridRowMoving(TObject *Sender, int ARow, bool &Allow);
    TMovedEvent OnGridRowMoved;
    virtual void DoGridRowMoved(TObject *Sender, int FromIndex, int ToIndex);
    TColAllowEvent OnGridColumnMove;
    virtual void DoGridColumnMove(TObject *Sender, int ACol, bool &Allow);
    TColAllowEvent OnGridColumnMoving;
    virtual void DoGridColumnMoving(TObject *Sender, int ACol, bool &Allow);
    TMovedEvent OnGridColumnMoved;
    virtual void DoGridColumnMoved(TObject *Sender, int FromIndex, int ToIndex);
    TCustomCellDrawEvent OnGridCustomCellDraw;
    virtual void DoGridCustomCellDraw(TObject *Sender, TCanvas *Canvas, int ACol, int ARow, TGridDrawState AState, const TRect &ARect, bool Printing);
    TCustomCellDrawEvent OnGridCustomCellBkgDraw;
    virtual void DoGridCustomCellBkgDraw(TObject *Sender, TCanvas *Canvas, int ACol, int ARow, TGridDrawState AState, const TRect &ARect, bool Printing);
    TCellBalloonEvent OnGridCellBalloon;
    virtual void DoGridCellBalloon(TObject *Sender, int ACol, int ARow, QString &ATitle, QString &AText, TBalloonIcon &AIcon);
    TGridAlignEvent OnGridGetAlignment;
    virtual void DoGridGetAlignment(TObject *Sender, int ARow, int ACol, TAlignment &HAlign, TVAlignment &VAlign);
    TGridColorEvent OnGridGetCellColor;
    virtual void DoGridGetCellColor(TObject *Sender, int ARow, int ACol, TGridDrawState AState, TBrush *ABrush, TFont *AFont);
    TGridGradientEvent OnGridGetCellGradient;
    virtual void DoGridGetCellGradient(TObject *Sender, int ARow, int ACol, TColor &Color, TColor &ColorTo, TColor &ColorMirror, TColor &ColorMirrorTo, TCellGradientDirection &GD);
    TFloatFormatEvent OnGridGetFloatFormat;
    virtual void DoGridGetFloatFormat(TObject *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat);
    TGetEditorTypeEvent OnGridGetEditorType;
    virtual void DoGridGetEditorType(TObject *Sender, int ACol, int ARow, TEditorType &AEditor);
    TGetEditorPropEvent OnGridGetEditorProp;
    virtual void DoGridGetEditorProp(TObject *Sender, int ACol, int ARow, TObject *AEditLink);
    TCellRowColAllowEvent OnGridCanEditCell;
    virtual void DoGridCanEditCell(TObject *Sender, int ARow, int ACol, bool &Allow);
    TEllipsClickEvent OnGridEllipsClick;
    virtual void DoGridEllipsClick(TObject *Sender, int ACol, int ARow, QString &S);
    TGetDisplTextEvent OnGridGetDiplText;
    virtual void DoGridGetDisplText(TObject *Sender, int ACol, int ARow, QString &Value);
    TGetFormatEvent OnGridGetFormat;
    virtual void DoGridGetFormat(TObject *Sender, int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix);
    TGridHintEvent OnGridHint;
    virtual void DoGridHint(TObject *Sender, int ARow, int ACol, QString &HintStr);
    TMouseMoveEvent OnGridMouseMove;
    virtual void DoGridMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    TMouseEvent OnGridMouseDown;
    virtual void DoGridMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    TMouseEvent OnGridMouseUp;
    virtual void DoGridMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    TKeyEvent OnGridKeyDown;
    virtual void DoGridKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    TKeyEvent OnGridKeyUp;
    virtual void DoGridKeyUp(TObject *Sender, WORD &Key, TShiftState Shift);
    TKeyPressEvent OnGridKeyPress;
    virtual void DoGridKeyPress(TObject *Sender, TKeyChar &Key);
    TCellRowColEvent OnGridRightClickCell;
    virtual void DoGridRightClickCell(TObject *Sender, int ARow, int ACol);
    TScrollHintEvent OnGridScrollHint;
    virtual void DoGridScrollHint(TObject *Sender, int ARow, QString &Hint);
    TNotifyEvent OnGridTopLeftChanged;
    virtual void DoGridTopLeftChanged(TObject *Sender);
    TSearchEditChangeEvent OnGridSearchEditChange;
    virtual void DoGridSearchEditChange(TObject *Sender, const QString &Value, bool &DefaultSearch);
    TSpinClickEvent OnGridSpinClick;
    virtual void DoGridSpinClick(TObject *Sender, int ACol, int ARow, int AValue, bool UpDown);
    TRowEvent OnGridAutoAddRow;
    virtual void DoGridAutoAddRow(TObject *Sender, int ARow);
    TRowEvent OnGridInsertRow;
    virtual void DoGridInsertRow(TObject *Sender, int ARow);
    TColEvent OnGridInsertCol;
    virtual void DoGridInsertCol(TObject *Sender, int ACol);
    TRowEvent OnGridDeleteRow;
    virtual void DoGridDeleteRow(TObject *Sender, int ARow);
    TCanAddRowEvent OnGridCanAddRow;
    virtual void DoGridCanAddRow(TObject *Sender, bool &CanAdd);
    TRowAllowEvent OnGridCanInsertRow;
    virtual void DoGridCanInsertRow(TObject *Sender, int ARow, bool &Allow);
    TRowAllowEvent OnGridCanDeleteRow;
    virtual void DoGridCanDeleteRow(TObject *Sender, int ARow, bool &Allow);

    void SetComponentStyle(TRAZStyle AStyle) override;
    void ClosePopup(bool Cancel) override;
    void GridSelectCell(int Row);
    void GridSelect();
    virtual TDropDownItems *CreateItems(TPersistent *AOwner);

protected:
    void Loaded() override;
    void BuildPopup() override;
    void PrepareDropDown() override;
    void AdjustDropDownHeight(int &Height) override;
    void OpenPopup() override;
    void ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyPress(TObject *Sender, TKeyChar &Key) override;
    TCustomGrid *PopupList() const override { return FGrid; }
    void WheelDown() override;
    void WheelUp() override;
    void DoEnter() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class griddropdown::TLoomColGrid;
    // Sets the pop-up's BlockActivate while it lives.
    struct TBlockActivate
    {
        explicit TBlockActivate(TCustomLoomGridDropDown *DD);
        ~TBlockActivate();
        TCustomLoomGridDropDown *FDD;
    };
    void FillGridFromItems();
    void BindGrid();
    void RearmBalloon();
    void StepTo(int Entry);

    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    griddropdown::TLoomColGrid *FGrid = nullptr;
    TImageList *FGridImages = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    int FSelRow = 0;
    int FTempItemIndex = -1;
    bool FBalloonInit = false;
    bool FGridClosing = false;
};
