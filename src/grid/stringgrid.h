#pragma once

// TLoomStringGrid: the editable table control of the program, over the base
// grid. It owns the settings objects of the grid (look, navigation, mouse,
// sorting, filters, footer and search panels, printing ...), keeps hidden
// columns and rows, disjunct row and column selections and row states, and
// asks a fixed set of per-cell hooks how each cell looks and behaves; a
// derived grid (the column grid) answers those from its column definitions.
//
// Indexes. Cells, Objects and every per-cell operation take the real column
// (hidden columns keep their cells and their numbers) and the displayed row.
// Columns 0 .. 511 take part in hiding; from 512 on real and displayed
// indexes are equal. Hidden and filtered rows leave the grid for the
// hidden-row store and come back with their cells, objects and heights.
//
// The grid's files, by concern (each later concern adds files of its own):
//   stringgrid.cpp           construction, life cycle, copying, bounds, the
//                            owner form's resize hook, the visibility table
//   stringgrid_cells.cpp     cell storage and access by real row, row ranges,
//                            cleared rectangles, the grid text stream
//   stringgrid_hooks.cpp     the per-cell hooks (looks and behaviour)
//   stringgrid_nav.cpp       hidden columns and rows, filter levels, mapping,
//                            the current and top row, dimensions, the Enter
//                            advance, key press and repaint operations
//   stringgrid_select.cpp    selections and row states
//   stringgrid_edit.cpp      editing: fixed cells, activation, validation,
//                            the current cell's selection
//   loominplaceedit.cpp      the text editor (TLoomInplaceEdit)
//   stringgrid_paint.cpp     painting
//   cellgraphics.cpp         cell graphics
//   gridunit.cpp             module services; gridobjects.cpp settings objects
//   stringgrid_p.h           what these files share

#include "controls/basegrid.h"
#include "controls/controllist.h"
#include "controls/gridoptions.h"
#include "controls/htmlpicture.h"
#include "controls/intlist.h"
#include "controls/theme.h"
#include "grid/cellgraphics.h"
#include "grid/cellnode.h"
#include "grid/gridevents.h"
#include "grid/gridobjects.h"
#include "grid/grid_settings.h"
#include "platform/ui/images.h"
#include "platform/rtl/lists.h"
#include "platform/ui/scrollbar.h"
#include "platform/rtl/streams.h"

#include <QString>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

LW_EXCEPTION_CLASS(ELoomGridError, Exception);

class TCustomForm;
class TLoomInplaceEdit;

enum TScrollType : unsigned char { ssNormal, ssFlat, ssEncarta, ssMetro };
enum TScrollHintType : unsigned char { shNone, shVertical, shHorizontal, shBoth };
enum TScrollBarAlways : unsigned char { saNone, saVert, saHorz, saBoth };
enum TGridLook : unsigned char {
    glStandard, glSoft, glClassic, glRAZ, glXP, glListView, glVista, glWin7, glOffice2007, glCustom
};
enum TFilterDropDownColumns : unsigned char { fdNormal, fdAll };
enum THintShowLargeTextPos : unsigned char { hpCell, hpCursor };
enum TInvalidEntryIcon : unsigned char { ieNone, ieInfo, ieWarning, ieError };
enum THoverFixedCells : unsigned char { hfNone, hfAll, hfFixedRows, hfFixedColumns };

class TLoomStringGrid : public TBaseGrid
{
public:
    explicit TLoomStringGrid(TComponent *AOwner = nullptr);
    ~TLoomStringGrid() override;
    LW_CLASSNAME(TLoomStringGrid)

    // ---- life cycle and copying (stringgrid.cpp)
    // From another string grid only: its settings, sizes and cells.
    void Assign(TPersistent *Source) override;
    // The cell texts of another string grid, through the grid text stream.
    virtual void AssignCells(TPersistent *Source);
    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    bool IsLoaded() const { return FLoaded; }
    // The smallest rectangle of columns and rows holding every non-empty
    // cell (display texts); (0, 0, 0, 0) when every cell is empty.
    TGridRect UsedCells();
    // The range the save, export and copy operations write.
    int SaveStartCol() const;
    int SaveStartRow() const;
    int SaveEndCol() const;
    int SaveEndRow() const;
    int SaveColCount() const;
    int SaveRowCount() const;
    // Screen point to the column and row under it (-1 outside any cell).
    void ScreenToCell(const TPoint &pt, int &ACol, int &ARow);
    // Rows one wheel notch scrolls, from the desktop when the window was
    // created (a page of visible rows when the desktop says a page).
    int WheelScrollLines() const { return FWheelScrollLines; }
    // Every column (the fixed ones with DoFixedCols) as wide as its widest
    // line of text plus Padding (stringgrid_size.cpp).
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    // The owner form's resize, as the grid handles it (Part of the hook the
    // grid installs on its owner form; see stringgrid.cpp).
    void FormResizeHandler(TObject *Sender);

    // ---- the column visibility table (real = storage, displayed = screen)
    int MapRealColToDisplay(int ACol) const;
    // A displayed index that no shown column has raises ELoomGridError.
    int MapDisplayColToReal(int ACol) const;
    void SetColVisible(int ACol, bool Visible);
    bool IsColVisible(int ACol) const;
    int DisplColIndex(int ACol) override;
    int TotalColCount() override;

    // ---- hidden columns and rows, index mapping (stringgrid_nav.cpp)
    void HideColumn(int ColIndex);
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ColIndex);
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll();
    bool IsHiddenColumn(int ColIndex) const;
    int NumHiddenColumns() const { return FNumHidden; }
    int RealColIndex(int ACol) const { return MapDisplayColToReal(ACol); }
    int RealCol() const { return RealColIndex(Col()); }
    bool IsIgnoredColumn(int ACol) const;
    int AllColWidths(int ACol) const;

    void HideRow(int RowIndex);
    void HideRows(int FromRow, int ToRow);
    void HideRowsEx(int FromRow, int ToRow);
    void HideRowList(TIntList *RowList);
    void UnHideRow(int RowIndex);
    void UnHideRows(int FromRow, int ToRow);
    void UnHideRowsAll();
    void UnHideRowList();
    bool IsHiddenRow(int RowIndex) const;
    // The same, through a list of the hidden indexes built on the first call
    // (ListHidden nullptr) and reused; the caller owns the list.
    bool IsHiddenRow(int RowIndex, std::unique_ptr<TIntList> &ListHidden) const;
    int NumHiddenRows() const { return FGridItems->Count(); }
    int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
    int RealRowIndex(int ARow) const { return MapDisplayRowToReal(ARow); }
    int DisplRowIndex(int ARow) const;
    int MapDisplayRowToReal(int ARow) const;
    int RealRow() const { return RealRowIndex(Row()); }
    int FilterLevel() const { return FFilterLevel; }
    void SetFilterLevel(int Value) { FFilterLevel = Value; }
    TGridItems *GridItems() const { return FGridItems.get(); }

    // The current and top row (displayed indexes).
    int Row() const { return TBaseGrid::Row(); }
    void SetRow(int Value);
    int TopRow() const { return TBaseGrid::TopRow(); }
    void SetTopRow(int Value);

    // ---- selection and row states (stringgrid_select.cpp)
    bool RowSelect(int ARow);
    void SetRowSelect(int ARow, bool Value);
    bool ColSelect(int ACol);
    void SetColSelect(int ACol, bool Value);
    void SelectRows(int RowIndex, int RCount);
    void UnSelectRows(int RowIndex, int RCount);
    void SelectCols(int ColIndex, int CCount);
    void UnSelectCols(int ColIndex, int CCount);
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    using TBaseGrid::FocusCell;
    void FocusCell(int ACol, int ARow);
    void ClearRowSelect();
    void ClearColSelect();
    void SelectionToRowSelect(bool All);
    void SelectionToColSelect(bool All);
    int RowSelectCount();
    int ColSelectCount();
    int ModifiedRowCount() const;
    bool RowModified(int ARow) const;
    void SetRowModified(int ARow, bool Value);
    bool RowEnabled(int ARow) const;
    void SetRowEnabled(int ARow, bool Value);
    bool EnabledRowTracking() const { return FEnabledRowTracking; }
    TIntList *SelectedRows() const { return FSelectedRows.get(); }
    virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    bool SelectionChangedFlag() const { return FSelectionChangedFlag; }

    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor Value);
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor Value);
    TColor SelectionMirrorColor() const { return FSelectionMirrorColor; }
    void SetSelectionMirrorColor(TColor Value);
    TColor SelectionMirrorColorTo() const { return FSelectionMirrorColorTo; }
    void SetSelectionMirrorColorTo(TColor Value);
    TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(TColor Value);
    bool SelectionColorMixer() const { return FSelectionColorMixer; }
    void SetSelectionColorMixer(bool Value);
    int SelectionColorMixerFactor() const { return FSelectionColorMixerFactor; }
    void SetSelectionColorMixerFactor(int Value); // limited to 0..100
    bool SelectionRectangle() const { return FSelectionRectangle; }
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const { return FSelectionResizer; }
    void SetSelectionResizer(bool Value);
    bool ShowSelection() const { return FShowSelection; }
    void SetShowSelection(bool Value);
    bool SpreadSheet() const { return FSpreadSheet; }
    void SetSpreadSheet(bool Value);
    TColor SelectionRectangleColor = clBlack;

    // ---- per-cell hooks (stringgrid_hooks.cpp), in the order of the
    // grid's virtual operations
    virtual void CanEditCell(int ACol, int ARow, bool &CanEdit);
    virtual void SearchFooterAction(const QString &Value, int ACol, int ARow, TSearchAction SearchAction);
    virtual void ButtonClick(int ACol, int ARow);
    virtual void ExpandClick(int ACol, int ARow, bool Expanded);
    virtual void ComboCloseUp(int ARow, int ACol);
    virtual void ComboDropDown(int ARow, int ACol);
    virtual void GetCellCursor(int ACol, int ARow, int X, int Y);
    virtual void GetCellHint(int ACol, int ARow, QString &HintStr, QString &WideHintStr);
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont);
    virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont);
    virtual void GetCellBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders);
    virtual void GetCellPrintBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders);
    virtual void GetCellAlign(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign);
    virtual void GetColFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix);
    virtual void GetCellEditorType(int ACol, int ARow, TEditorType &AEditor);
    virtual void GetCellEditorEx(int ACol, int ARow, TEditorType &AEditor);
    virtual bool IsNoEditorCell(int ACol, int ARow);
    virtual void IsFixedCell(int ACol, int ARow, bool &IsFixed);
    virtual void CanEditCellEx(int ACol, int ARow, bool &CanEdit);
    virtual void IsPasswordCell(int ACol, int ARow, bool &IsPassword);
    virtual void GetCellWordWrap(int ACol, int ARow, bool &WordWrap);
    virtual bool HasComboBox(int ACol, int ARow);
    virtual bool HasSpinEdit(int ACol, int ARow);
    virtual void GetCheckTrue(int ACol, int ARow, QString &Value);
    virtual void GetCheckFalse(int ACol, int ARow, QString &Value);
    virtual bool GetColumnFilter(int ACol);
    // The font of a cell: the grid's own without cell properties, else the
    // scratch font holding the cell's font (the same object every call).
    TFont *GetCellFont(int ACol, int ARow);
    void GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo, TColor &MirrorColor,
                               TColor &MirrorColorTo, TAlignment &HAlign, TVAlignment &VAlign, bool &WordWrap,
                               TCellGradientDirection &GD) override;
    // Notifications of the owned date pickers and cell button (current cell).
    void DateTimeChanged(double ADateTime);
    void DatePickerChanged(bool TimeKind, double Value);
    void DatePickerCloseUp();
    void DatePickerDropDown();
    void GridButtonClicked();

    // ---- services of the rest of the grid, in their smallest form until the
    // Parts that build them replace them
    bool IsFixed(int ACol, int ARow) override;
    virtual TCellType GetCellType(int ACol, int ARow);
    virtual TCellGraphic *GetCellGraphic(int ACol, int ARow);
    // Node rows (outline) and summary rows; none without nodes.
    virtual bool IsNode(int ARow);
    virtual bool IsSummary(int ARow);
    // The editor: closed, with its cell's state brought back.
    void HideInplaceEdit();
    void ShowInplaceEdit();
    bool EditMode() const { return FEditMode; }
    // The focus frame window follows the current cell (no frame yet).
    virtual void MoveFocusWindow();
    // A cell's text by real row (hidden rows from the store).
    QString AllCells(int ACol, int ARow);
    void SetAllCells(int ACol, int ARow, const QString &Value);
    QString GetCellsEx(int ACol, int ARow) { return AllCells(ACol, ARow); }
    TObject *RealRowCellObject(int ACol, int ARow);
    // Row ranges of the displayed grid, hidden columns included.
    void InsertRowRange(int ARow, int Count, bool Flag);
    void RemoveRowRange(int ARow, int Count, bool DeleteControls);
    virtual void RemoveRowsEx(int RowIndex, int RCount);
    // Clears a cell rectangle and frees its cell properties and graphics.
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void CellControlsUpdate(bool RebuildList);
    // The grid text stream (used by AssignCells).
    void SaveToStream(TStream *Stream);
    void LoadFromStream(TStream *Stream);
    virtual void CellsChanged(const TRect &R);
    virtual void RowsChanged();
    virtual void ColumnHeadersChanged() {}
    virtual void F2EditStarted() {}
    virtual void BeforeSelectAll(TGridRect &) {}
    virtual void EditorCaretMoved(const QString &, TPoint &, int) {}
    int FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(int Value) { FFixedRightCols = Value; }
    int FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(int Value) { FFixedFooters = Value; }
    bool UseAppStyles() override { return FUseVCLStyles; }
    void HiddenLastRowChanged() override;

    // ---- editing (stringgrid_edit.cpp)
    // Whether the cell can be edited now (goEditing, or the grid switched it
    // off for a read-only current cell).
    bool IsEditable(int ACol, int ARow);
    bool IsEditableCell(int ACol, int ARow);
    // Closes the open special editor of the current cell.
    void HideCellEdit();
    // Starts editing the current cell as F2 does.
    void ShowCellEdit();
    // The editors claim Tab when the grid tabs between cells or validates.
    bool EditorWantsTab();
    void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol);
    bool CellIsPassword(int ACol, int ARow);
    // A cell holding a check box, radio or button: never edited in place.
    virtual bool HasControlGraphic(int ACol, int ARow);
    // Writes an editor's value into the cell.
    virtual void StoreEditorText(int ACol, int ARow, const QString &Value);
    // Puts back the current cell's text from when editing began.
    virtual void RestoreCellText();
    virtual void GetEditorProp(int ACol, int ARow, TObject *AEditLink);
    virtual void CanChangeCell(int ACol, int ARow, bool &Allow);
    virtual void InvalidateGrid() { Invalidate(); }
    virtual void EditingOff() { SetOptions(Options() & ~TGridOptions(goEditing)); }
    // Remembers the current cell's text and modified state before an edit.
    virtual void RememberCellText(int ACol, int ARow);
    // Checks an edited value (OnCellValidate) and stores it; false refuses.
    virtual bool ValidateCell(const QString &NewValue);
    bool ValidateCellWide(const QString &NewValue) { return ValidateCell(NewValue); }
    // The end of an edit: OnEditingDone, then "GridEditDone" is posted.
    void NotifyEditingDone(int ACol, int ARow);
    // Ends an edit after a navigation key and lets the key move on.
    void DoneInplaceEdit(WORD Key, TShiftState Shift);
    // Tab from an editor: to the next (previous) cell.
    void HandleTabKey(bool Backward);
    // The display text of the current cell (of its block's base cell).
    QString CurrentCell();
    void SetCurrentCell(const QString &Value);
    void SetCurrentCellEditText(const QString &Value);
    // The special editors (spin, combo, pickers ...).
    virtual void ActivateCellEditor(int ACol, int ARow);
    virtual void CloseSpecialEditor(int ACol, int ARow);
    TLoomInplaceEdit *NormalEdit() const;
    int MaxComboLength = 0;
    void SetMaxEditLength(int Value);
    TEditorType EditControl = edNormal;
    bool LButFlg = false;

    // ---- dimensions and moves of the current cell (stringgrid_nav.cpp)
    int RowCount() const { return TBaseGrid::RowCount(); }
    void SetRowCount(int Value);
    int ColCount() const { return TBaseGrid::ColCount(); }
    void SetColCount(int Value);
    int FixedRows() const;
    void SetFixedRows(int Value);
    int FixedCols() const;
    void SetFixedCols(int Value);
    int Col() const { return TBaseGrid::Col(); }
    void SetCol(int Value);
    int FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(int Value);
    int DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(int Value);
    int LastRowCount() const { return FLastRowCount; }
    // First and last normal column and row.
    int FirstNormalCol();
    int LastNormalCol();
    int FirstNormalRow() const { return FixedRows(); }
    int LastNormalRow() const { return RowCount() - FFixedFooters - 1; }
    void GotoCell(int ACol, int ARow);
    void EditCell(int ACol, int ARow);
    void MoveToCell(int ACol, int ARow);
    // The move after Enter (and Tab from the editors), along the navigation
    // settings; a walk that finds no editable cell stops after one pass.
    void AdvanceToNextCell(int ACol, int ARow, bool ShowEditor = true, bool Repeat = false, bool Forward = true,
                           bool AutoEdit = true, bool Force = false);
    // Repaint operations, in cells.
    void RepaintRect(const TRect &R);
    void RepaintCol(int ACol);
    void SwapCells(const TPoint &FromCell, const TPoint &ToCell);
    virtual void InsertRowAt(int ARow);
    virtual void DeleteRowAt(int ARow);
    virtual void FixedEdit(int ACol, int ARow, TGridFixedCellEditor &AEditor, TStrings *Values);
    bool LastRowAboveSearchPanel();
    void ScrollAboveSearchPanel();
    // Rows appended at the end (with OnCanAddRow asked first).
    void AddRow();
    bool CanAddRow();
    TRowChangedEvent OnRowChanged;
    // Typing in the text editor.
    bool Lookup = false;
    bool LookupCaseSensitive = false;
    bool LookupHistory = false;
    bool ExcelStyleDecimalSeparator = false;
    QString ValidChars;
    // The characters an edValidChars cell takes when ValidChars is empty.
    std::bitset<256> ValidCharSet;

    // ---- owned objects
    TFooterPanel *FooterPanel() const { return FFooterPanel; }
    TSearchPanel *SearchPanel() const { return FSearchPanel; }
    TFocusHelper *FocusHelper() const { return FFocusHelper.get(); }
    TSearchFooter *SearchFooter() const { return FSearchFooter.get(); }
    TFloatingFooter *FloatingFooter() const { return FFloatingFooter.get(); }
    TPrintSettings *PrintSettings() const { return FPrintSettings.get(); }
    THTMLSettings *HTMLSettings() const { return FHTMLSettings.get(); }
    TSortSettings *SortSettings() const { return FSortSettings.get(); }
    TDragDropSettings *DragDropSettings() const { return FDragDropSettings.get(); }
    TDragScrollOptions *DragScrollOptions() const { return FDragScrollOptions.get(); }
    TControlLook *ControlLook() const { return FControlLook.get(); }
    TNavigation *Navigation() const { return FNavigation.get(); }
    TColumnSize *ColumnSize() const { return FColumnSize.get(); }
    TCellNode *CellNode() const { return FCellNode.get(); }
    TBands *Bands() const { return FBands.get(); }
    TSizeWhileTyping *SizeWhileTyping() const { return FSizeWhileTyping.get(); }
    TMouseActions *MouseActions() const { return FMouseActions.get(); }
    TGrouping *Grouping() const { return FGrouping.get(); }
    TStringList *ColumnHeaders() const { return FColumnHeaders.get(); }
    THTMLPictureCache *ImageCache() const { return FImageCache.get(); }
    TFont *FixedFont() const { return FFixedFont.get(); }
    TFont *ActiveCellFont() const { return FActiveCellFont.get(); }
    TStringList *RowHeaders() const { return FRowHeaders.get(); }
    TStringList *LookupItems() const { return FLookupItems.get(); }
    TSortIndexList *SortIndexes() const { return FSortIndexes.get(); }
    TIntList *MergedColumns() const { return FMergedColumns.get(); }
    TBitmap *RowIndicator() const { return FRowIndicator.get(); }
    TBackGround *BackGround() const { return FBackGround.get(); }
    TGridProgressAppearance *ProgressAppearance() const { return FProgressAppearance.get(); }
    TSyncGrid *SyncGrid() const { return FSyncGrid.get(); }
    TFilter *Filter() const { return FFilter.get(); }
    TBalloonSettings *Balloon() const { return FBalloonSettings.get(); }
    TShowModified *ShowModified() const { return FShowModified.get(); }
    TIntList *IgnoreColumns() const { return FIgnoreColumns.get(); }
    TFilterDropDown *FilterDropDown() const { return FFilterDropDown.get(); }
    TStringList *FilterList() const { return FFilterList.get(); }
    TIntList *ColumnOrder() const { return FColumnOrder.get(); }
    TControlList *ControlList() const { return FControlList.get(); }
    TDropList *DropList() const { return FDropList; }
    TDropCheckList *DropCheckList() const { return FDropCheckList; }
    THTMLHintWindow *ScrollHintWindow() const { return FScrollHintWnd; }
    TCellGraphic *RowCheckGraphic() const { return FCellGraphic.get(); }
    TGridTransEdit *EditTrans() const { return FEditTrans; }
    TGridTransCombo *ComboTrans() const { return FComboTrans; }
    TScrollBar *CellScrollBar() const { return FScrollBar; }
    TScrollBar *PaintScrollBar() const { return FPaintScrollBar; }

    // ---- settings with effects
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TGridLook Look() const { return FLook; }
    void SetLook(TGridLook Value);
    bool WordWrapEx() const { return FWordWrapEx; }
    void SetWordWrapEx(bool Value);
    TRAZStyle Style() const { return FStyle; }

    // ---- plain settings (values after construction)
    TScrollType ScrollType = ssNormal;
    TColor ScrollColor = clNone;
    int ScrollWidth = 0;
    bool ScrollProportional = false;
    bool ScrollSynch = false;
    TScrollHintType ScrollHints = shNone;
    TScrollBarAlways ScrollBarAlways = saNone;
    TColor HintColor = clInfoBk;
    TColor HighlightColor = clHighlight;
    TColor HighlightTextColor = clHighlightText;
    bool ActiveCellShow = false;
    TColor ActiveCellColor = clGray;
    TColor ActiveCellColorTo = clNone;
    TColor DisabledFontColor = clSilver;
    bool UseDisabledFont = true;
    TColor URLColor = clBlue;
    TColor RAZGradientFrom = clWhite;
    TColor RAZGradientTo = clNone;
    TColor RAZGradientMirrorFrom = clNone;
    TColor RAZGradientMirrorTo = clNone;
    QString FloatFormat = QStringLiteral("%.2f");
    QString CheckTrue = QStringLiteral("Y");
    QString CheckFalse = QStringLiteral("N");
    QChar PasswordChar = u'*';
    QChar Delimiter = QChar(0);
    QString XMLEncoding = QStringLiteral("ISO-8859-1");
    QString FilterDropDownClear = QStringLiteral("(All)");
    TFilterDropDownColumns FilterDropDownColumns = fdNormal;
    bool FilterDropDownAuto = false;
    bool FilterIncremental = false;
    bool FilterNormalCellsOnly = true;
    bool AutoFilterUpdate = true;
    TEditorType DefaultEditor = edNormal;
    TAlignment DefaultAlignment = taLeftJustify;
    TVAlignment VAlignment = vtaTop;
    bool EnableHTML = true;
    bool EnableWheel = true;
    bool EnhRowColMove = true;
    bool IntelliZoom = true;
    bool ShowDesignHelper = true;
    THintShowLargeTextPos HintShowLargeTextPos = hpCell;
    bool UseInternalHintClass = true;
    TInvalidEntryIcon InvalidEntryIcon = ieWarning;
    QString InvalidEntryTitle;
    QString InvalidEntryText;
    THoverFixedCells HoverFixedCells = hfNone;
    TPoint XYOffset = TPoint(2, 2);
    bool SaveFixedCells = true;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    bool SaveVirtCells = true;
    bool SaveWithHTML = true;
    bool SaveWithRTF = false;
    bool LoadFirstRow = true;
    bool QuoteEmptyCells = true;
    bool AlwaysQuotes = false;
    bool JavaCSV = false;
    bool ShowNullDates = true;
    int GroupColumn = -1;
    int MinRowHeight = 0;
    int MaxRowHeight = 0;
    int MinColWidth = 0;
    int MaxColWidth = 0;
    bool SizeGrowOnly = false;
    int ZoomFactor = 0;
    bool FitCellsInGrid = true;
    bool FixedRowAlways = false;
    bool FixedColAlways = false;
    bool MultilineCells = false;
    bool EditWithTags = false;
    bool AutoSize = false;
    bool AutoThemeAdapt = false;
    bool AutoNumAlign = false;
    bool AnchorHint = false;
    bool SizeWithForm = false;
    bool IntegralHeight = false;
    bool ClearTextOnly = false;
    bool URLShow = false;
    bool URLEdit = false;
    bool AlwaysValidate = false;
    int MaxEditLength = 0;
    int PrintPageFrom = 1;
    int PrintPageTo = 1;
    TImageList *GridImages = nullptr;
    TComponent *PictureContainer = nullptr;
    TComponent *CellChecker = nullptr;
    TComponent *FixedDropDownMenu = nullptr;

    // ---- events (row-first ones pass ARow before ACol)
    TAutoAdvanceEvent OnAutoAdvance;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TCustomCellDrawEvent OnCustomCellDraw;
    TCustomCellSizeEvent OnCustomCellSize;
    TCustomFilterEvent OnCustomFilter;
    TGridColorEvent OnGetCellColor;
    TGridCursorEvent OnGetCellCursor;
    TGridGradientEvent OnGetCellGradient;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderPropEvent OnGetCellBorderProp;
    TGridAlignEvent OnGetAlignment;
    std::function<void(TObject *Sender, int ACol, int ARow, bool &WordWrap)> OnGetWordWrap;
    TColumnFilterEvent OnGetColumnFilter;
    TNotifyEvent OnFilterDone;
    TFilterSelectEvent OnFilterSelect;
    TFilterCheckEvent OnFilterCheck;
    TGetFormatEvent OnGetFormat;
    TCellTextEvent OnGetCheckTrue;
    TCellTextEvent OnGetCheckFalse;
    TGridHintEvent OnGridHint;
    TGridHintEvent OnGridWideHint;
    TColumnCalcEvent OnColumnCalc;
    TColumnCalcEvent OnGroupCalc;
    TRowChangedEvent OnRowUpdate; // fired when the current row changes
    TIndexChangeEvent OnRowChanging;
    TIndexChangeEvent OnColChanging;
    TCellChangingEvent OnCellChanging;
    TCellBalloonEvent OnCellBalloon;
    TCustomStrToDateEvent OnCustomStrToDate;
    TPrintPageEvent OnPrintPage;
    TPrintPageNumEvent OnPrintGetPageNum;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintStartEvent OnPrintStart;
    TPrintCancelEvent OnPrintCancel;
    TAllowEvent OnFitToPage;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TCanAddRowEvent OnCanAddRow;
    TRowEvent OnAutoAddRow;
    TRowAllowEvent OnCanInsertRow;
    TRowEvent OnAutoInsertRow;
    TColEvent OnAutoInsertCol;
    TRowAllowEvent OnCanDeleteRow;
    TRowEvent OnAutoDeleteRow;
    TColEvent OnClickSort;
    TColAllowEvent OnCanSort;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    TSearchEditChangeEvent OnSearchEditChange;
    TSearchFooterActionEvent OnSearchFooterAction;
    TNotifyEvent OnSearchFooterClose;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    TFixedDropDownClickEvent OnFixedDropDownClick;
    TCellRowColEvent OnClickCell;
    TCellRowColEvent OnRightClickCell;
    TCellRowColEvent OnDblClickCell;
    TCellRowColAllowEvent OnCanClickCell;
    TCellRowColAllowEvent OnCanEditCell;
    TFixedEditEvent OnFixedEdit;
    TCellRowColAllowEvent OnIsFixedCell;
    TCellRowColAllowEvent OnIsPasswordCell;
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    TControlEvent OnControlClick;
    TControlEvent OnControlEditDone;
    TControlComboListEvent OnControlComboList;
    TControlComboSelectEvent OnControlComboSelect;
    TAllowEvent OnClipboardPaste;
    TClipboardTextEvent OnClipboardCopy;
    TClipboardTextEvent OnClipboardCut;
    TClipboardAfterPasteEvent OnClipboardAfterPasteCell;
    TClipboardAfterPasteEvent OnClipboardAfterPasteWideCell;
    TClipboardBeforePasteEvent OnClipboardBeforePasteCell;
    TClipboardBeforePasteEvent OnClipboardBeforePasteWideCell;
    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    TCellsChangedEvent OnCellsChanged;
    TProgressEvent OnFileProgress;
    TProgressEvent OnFilterProgress;
    TCellAllowEvent OnHasComboBox;
    TCellAllowEvent OnHasSpinEdit;
    TGetEditorTypeEvent OnGetEditorType;
    TGetEditorPropEvent OnGetEditorProp;
    TFloatFormatEvent OnGetFloatFormat;
    TEllipsClickEvent OnEllipsClick;
    TCellEvent OnButtonClick;
    TCellBoolEvent OnCheckBoxChange;
    TCellBoolEvent OnCheckBoxClick;
    TCellBoolEvent OnCheckBoxMouseUp;
    TColorSelectedEvent OnColorSelected;
    TColorSelectEvent OnColorSelect;
    TCellBoolEvent OnExpandClick;
    TImageSelectedEvent OnImageSelected;
    TImageSelectEvent OnImageSelect;
    TCellIndexEvent OnRadioClick;
    TCellIndexEvent OnRadioMouseUp;
    TCellEvent OnRadioButtonClick;
    TCellRowColEvent OnDatePickerCloseUp;
    TCellRowColEvent OnDatePickerDropDown;
    TComboChangeEvent OnComboChange;
    TCellRowColEvent OnComboCloseUp;
    TCellRowColEvent OnComboDropDown;
    TComboObjectChangeEvent OnComboObjectChange;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TNotifyEvent OnRichEditSelectionChange;
    TDragScrollEvent OnDragScroll;
    TNotifyEvent OnEditingDone;
    TCellEvent OnEditCellDone;
    TCellValueEvent OnEditChange;
    TDateTimeChangeEvent OnDateTimeChange;
    TFooterPaintEvent OnFooterPaint;
    TFooterCalcEvent OnFooterCalc;
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowEvent OnRowDisjunctSelected;
    TSelectionChangedEvent OnSelectionChanged;
    TUnitChangedEvent OnUnitChanged;
    TOleDropEvent OnOleDrop;
    TOleDropEvent OnOleDropped;
    TOleDragEvent OnOleDrag;
    TOleDragOverEvent OnOleDragOver;
    TCellRowColEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;
    TOleDropColEvent OnOleDropCol;
    TOleDropFileEvent OnOleDropFile;
    TOleDropFileEvent OnOleDropURL;
    TRatingChangeEvent OnRatingChange;
    TScrollHintEvent OnScrollHint;
    TColAllowEvent OnColumnSize;
    TColSizingEvent OnColumnSizing;
    TColAllowEvent OnColumnMove;
    TColAllowEvent OnColumnMoving;
    TRowAllowEvent OnRowSize;
    TRowSizingEvent OnRowSizing;
    TRowAllowEvent OnRowMove;
    TRowAllowEvent OnRowMoving;
    TColEvent OnEndColumnSize;
    TColSizeEvent OnUpdateColumnSize;
    TRowEvent OnEndRowSize;
    TScrollCellEvent OnScrollCell;
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizedEvent OnSelectionResized;
    TNotifyEvent OnCreatedFloatingFooter;
    TNotifyEvent OnCreatedSearchFooter;
    TCellTextEvent OnSaveCell;
    TCellTextEvent OnLoadCell;
    TNotifyEvent OnPainted;
    TCellEvent OnGetEditorPropInt;

    // The plain cell painter: the text of the cell's real column.
    void DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;

protected:
    // The editor's text, by displayed column, from and to the real base cell.
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString &Value) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void Resize() override;
    void WndProc(TMessage &Message) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;
    // Editing: the text editor, its limit, and the moves between cells.
    TInplaceEdit *CreateEditor() override;
    int GetEditLimit() override;
    bool CanEditShow() override;
    bool SelectCell(int ACol, int ARow) override;
    virtual bool CanSelectCell(int ACol, int ARow);
    void KeyPress(TKeyChar &Key) override;

private:
    friend struct TLoomStringGridAccess;
    void CreateOwnedObjects();
    void CreateRunTimeObjects();
    void HookOwnerForm();
    void UnhookOwnerForm();
    void WriteHeaders();
    // Repaints the rows a row list entry belongs to.
    void RepaintRow(int ARow);
    void RepaintColumn(int ACol);
    int RowSelectIndex(int ARow) const;
    // Stores a look setting; a change repaints (not while loading).
    template <class T> void SetAndRepaint(T &Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        if (!(ComponentState() & csLoading))
            Invalidate();
    }

    // Owned objects.
    TFooterPanel *FFooterPanel = nullptr;
    TSearchPanel *FSearchPanel = nullptr;
    std::unique_ptr<TFont> cf;
    std::unique_ptr<TFocusHelper> FFocusHelper;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TDragScrollOptions> FDragScrollOptions;
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TColumnSize> FColumnSize;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TGrouping> FGrouping;
    std::unique_ptr<TStringList> FColumnHeaders;
    std::unique_ptr<THTMLPictureCache> FImageCache;
    std::unique_ptr<TIntList> FOrigColSizes;
    std::unique_ptr<TFont> FFixedFont;
    std::unique_ptr<TFont> FActiveCellFont;
    std::unique_ptr<TStringList> FRowHeaders;
    std::unique_ptr<TStringList> Sortlist;
    std::unique_ptr<TStringList> FLookupItems;
    std::vector<char> FRowSelect;
    std::vector<char> FColSelect;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::unique_ptr<TIntList> FSortRowXRef, FUnSortRowXRef, FMergedColumns, FSelectedCells, FSelectedRows,
        FModifiedRows, FEnabledRows;
    std::unique_ptr<TBitmap> FRowIndicator;
    std::unique_ptr<TBackGround> FBackGround;
    THTMLHintWindow *FScrollHintWnd = nullptr;
    std::unique_ptr<TControlList> FControlList;
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<TGridItems> FGridItems;
    std::unique_ptr<TFilter> FFilter;
    std::unique_ptr<TBalloonSettings> FBalloonSettings;
    std::unique_ptr<TShowModified> FShowModified;
    std::unique_ptr<TList> FNotifierList;
    std::unique_ptr<TIntList> FColumnOrder;
    std::unique_ptr<TCellGraphic> FCellGraphic;
    std::unique_ptr<TIntList> FIgnoreColumns;
    std::unique_ptr<TFilterDropDown> FFilterDropDown;
    TDropList *FDropList = nullptr;
    TDropCheckList *FDropCheckList = nullptr;
    std::unique_ptr<TStringList> FFilterList;
    // Run time only.
    TGridTransEdit *FEditTrans = nullptr;
    TGridTransCombo *FComboTrans = nullptr;
    TScrollBar *FScrollBar = nullptr;
    TScrollBar *FPaintScrollBar = nullptr;

    // The column visibility table.
    std::array<bool, 513> FVisibleCol;
    std::array<short, 513> FAllColWidths{};
    int FNumHidden = 0;
    int FFilterLevel = 0;

    // Settings with effects.
    TScrollStyle FScrollBars = ssBoth;
    int FFixedRowHeight = 22;
    TColor FBorderColor = clGray;
    TGridLook FLook = glXP;
    bool FWordWrapEx = true;
    TRAZStyle FStyle = tsOffice2003Blue;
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

    // State.
    bool FLoaded = false;
    bool FUseVCLStyles = false;
    bool FEditMode = false;
    bool FEditDisable = false;
    bool FEditChange = false;
    bool FIsWinXP = false, FIsWinVista = false, FIsWin7 = false, FIsComCtl6 = false;
    bool FIsFlat = false;
    bool FColchgFlg = true;
    int FFixedRightCols = 0;
    int FFixedFooters = 0;
    int FMinFixedRows = 0;
    int FMinFixedCols = 0;
    int FMaxRowCount = 0;
    int FMaxColCount = 0;
    int FLastReportedRow = -1;
    int FOldLeftCol = 0, FOldTopRow = 0;
    TCursor FLoadedCursor = crDefault;
    int FGridTimerID = 0;
    int FWheelScrollLines = 3;
    UINT FWheelMessage = 0;
    TCustomForm *FHookedForm = nullptr;
    int FPrevSizeX = 0, FPrevSizeY = 0;
    // -1 for each of these until a value is known.
    int FLastTabCol = -1, FLastTabRow = -1, FHoverlink = -1, FOleDragCol = -1, FLastDesignChoice = -1;
    int FFilterCol = -1, FHoverFixedX = -1, FHoverFixedY = -1, FOldSize = -1, FMouseSelectStart = -1;
    int FOldRowSel = -1, FComboIdx = -1, Colclicked = -1, Rowclicked = -1;
    TPoint FPushedCellButton = TPoint(-1, -1), FLastHintPos = TPoint(-1, -1), FClipTopLeft = TPoint(-1, -1);
    bool FShowColNrs = true;
    TOfficeTheme FOldOfficeTheme = otUnknown;
    bool FLastValidation = true;
    TColorTones FTones;

    // Editing state.
    friend class TLoomInplaceEdit;
    QString FOldCellText, FNewCellText, FEditText, FCellCache;
    // The text the editor was loaded with: an edit that leaves it as it was
    // writes nothing back.
    QString FEditLoadText;
    QChar FStartEditChar;
    int FOldCol = -1, FOldRow = -1;
    int FLastRowCount = 0;
    bool FOldModifiedValue = false;
    bool FBlockKill = false;
    bool FEntered = false;
    bool FEditing = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    bool FValidating = false;
    bool FShowEditProcess = false;
    bool FNoEditChange = false;
    bool FNoAutoAdvance = false;
    bool FForceSel = false;
    bool FBlockFocus = false;
    bool FDisableChange = false;
    QString FLookupKey;
};
