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

#include "controls/basegrid.h"
#include "controls/controllist.h"
#include "controls/drawing.h"
#include "controls/filepicture.h"
#include "controls/gridoptions.h"
#include "controls/htmlpicture.h"
#include "controls/intlist.h"
#include "controls/theme.h"
#include "grid/cellgraphics.h"
#include "grid/cellnode.h"
#include "grid/gridevents.h"
#include "grid/gridobjects.h"
#include "grid/gridstreamio.h"
#include "grid/grid_settings.h"
#include "platform/ui/images.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/lists.h"
#include "platform/ui/scrollbar.h"
#include "platform/rtl/streams.h"

#include <QHash>
#include <QString>
#include <array>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <vector>

LW_EXCEPTION_CLASS(ELoomGridError, Exception);

class TCustomForm;
class TLoomInplaceEdit;
class TLoomRichEdit;
class TCustomRichEdit;
struct TGridCellPaint;
class TEditLink;
class TGridButton;
class TControlCombo;
class TControlEdit;
class TGridCheckBox;
class TGridCombo;
class TGridDatePicker;
class TGridDateTimePicker;
class TGridEditBtn;
class TGridSpin;
class TGridUnitEditBtn;
class TArrowWindow;
class TGridFocusWindow;
struct THtmlCellParams;
struct THtmlCellResult;
class TTimer;
class TNoActiveForm; // the selection picture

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

enum TXPColorScheme : unsigned char { xpNone, xpBlue, xpGreen, xpGray, vistaAero };

// A component told of the grid's selection changes (one per grid).
class ITLoomStringGridSelect
{
public:
    virtual ~ITLoomStringGridSelect() = default;
    virtual void SelectionChanged(TObject *Grid, int ALeft, int ATop, int ARight, int ABottom) = 0;
};

// What the grid hands its balloon tool tip when the tip asks for its text.
struct TBalloonTip
{
    QString Text;
    QString Title = QStringLiteral(" ");
    int Icon = 1; // 0 none, 1 information, 2 warning, 3 error
    int MaxTipWidth = 300;
    TColor TextColor = clNone;
    TColor BackgroundColor = clNone;
};

class TGridEditSession;
class TGridSelectionState;
struct TGridPointerState;
struct TGridPanelsState;
class TGridDragState;
struct TGridOrderState;

class TGridDropDownEditor;
class TLoomStringGrid : public TBaseGrid
{
public:
    // ==== Life cycle, copying, loading and bounds
    explicit TLoomStringGrid(TComponent *AOwner = nullptr);
    ~TLoomStringGrid() override;
    LW_CLASSNAME(TLoomStringGrid)

    // ---- life cycle and copying
    // From another string grid only: its settings, sizes and cells.
    void Assign(TPersistent *Source) override;
    // The cell texts of another string grid, through the grid text stream.
    virtual void AssignCells(TPersistent *Source);
    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    bool IsLoaded() const;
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
    int WheelScrollLines() const;
    // Every normal column (all with DoFixedCols) sized to its contents, then
    // Padding added within the width limits.
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    // The owner form's resize, as the grid handles it (part of the hook the
    // grid installs on its owner form).
    void FormResizeHandler(TObject *Sender);

    // ==== Cells: storage, access across hidden rows, typed access, graphics, check boxes
    // ---- Cell text by real row, row ranges, clearing, the text stream and
    // change notices
    bool IsFixed(int ACol, int ARow) override;
    virtual TCellType GetCellType(int ACol, int ARow);
    virtual TCellGraphic *GetCellGraphic(int ACol, int ARow);
    // Node rows (outline) and summary rows; none without nodes.
    virtual bool IsNode(int ARow);
    virtual bool IsSummary(int ARow);
    // The editor: closed, with its cell's state brought back.
    void HideInplaceEdit();
    void ShowInplaceEdit();
    bool EditMode() const;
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
    int FixedRightCols() const;
    void SetFixedRightCols(int Value);
    int FixedFooters() const;
    void SetFixedFooters(int Value);
    bool UseAppStyles() override;
    void HiddenLastRowChanged() override;

    // ---- Cell access across hidden rows, sorting and column order
    // real column, real row unless said otherwise
    QString AllGridCells(int ACol, int ARow);
    void SetAllGridCells(int ACol, int ARow, const QString &Value);
    QString AllWideCells(int ACol, int ARow) { return AllCells(ACol, ARow); }
    void SetAllWideCells(int ACol, int ARow, const QString &Value) { SetAllCells(ACol, ARow, Value); }
    // The user object of a cell (held by its properties when it has some).
    TObject *AllObjects(int ACol, int ARow);
    void SetAllObjects(int ACol, int ARow, TObject *Value);
    TObject *GetGridObjectsEx(int ACol, int ARow) { return RealRowCellObject(ACol, ARow); }
    // By the column's recorded position; displayed row.
    QString OriginalCells(int ACol, int ARow);
    void SetOriginalCells(int ACol, int ARow, const QString &Value);
    // By the row's position before the last sort.
    QString UnSortedCells(int ACol, int ARow);
    void SetUnSortedCells(int ACol, int ARow, const QString &Value);
    int SortedRowIndex(int ARow) const;
    int UnSortedRowIndex(int ARow) const;
    // The current cell (the base cell of its merged block): raw text, and
    // the text through the hooks and the edit-text write.
    QString CurrentCell();
    void SetCurrentCell(const QString &Value);
    virtual QString GetCurrentCellText();
    virtual void SetCurrentCellText(const QString &Value);
    TEditorType CurrentEditor() const;
    QString StrippedCells(int ACol, int ARow) { return GetStrippedCell(ACol, ARow); }
    int LinesInCell(int ACol, int ARow);
    // Remembers a real column's width; a shown column changes on screen.
    void SetAllColWidths(int ACol, int Value);
    // A control shown inside a cell (not owned by the grid).
    TControl *CellControls(int ACol, int ARow);
    void SetCellControls(int ACol, int ARow, TControl *Value);
    int NumCellControls() const;
    bool NoEditChange() const;
    // The column order: entry p is the index the column now at position p
    // had when the order was recorded.
    void SetColumnOrder();
    int ColumnPosition(int ACol) const;
    int ColumnAtPosition(int APosition);
    void ResetColumnOrder();
    // The first real column whose header cell holds exactly the text, or -1.
    int ColumnByHeader(const QString &Value);
    QString WideCells(int ACol, int ARow) { return Cells(ACol, ARow); }
    void SetWideCells(int ACol, int ARow, const QString &Value) { SetCells(ACol, ARow, Value); }
    // Notifiers called after OnCellsChanged, in registration order (each once).
    void RegisterNotifier(TGridChangeNotifier *Notifier);
    void UnRegisterNotifier(TGridChangeNotifier *Notifier);

    // ---- What the column grid builds on: column formats, sizing, filters,
    // inserted and removed columns, check boxes
    virtual QString GetColFloatFormat(int ACol) { (void)ACol; return FloatFormat; }
    // After the user or auto-sizing sized a column; the caller applies AWidth.
    virtual void DoUpdateColumnSize(int ACol, int &AWidth);
    virtual void DoUpdateAutoColumnSize(int ACol, int &AWidth);
    virtual void RecalcFooters() { CalcFooter(-1); }
    // A filter drop-down entry was picked.
    virtual void FilterListSelect(int ItemIndex);
    int FilterColumn() const;
    void SetFilterColumn(int Value);
    bool FilterActive() const;
    void SetFilterActive(bool Value);
    // Columns inserted and removed over every row;
    // real indexes, hidden columns included.
    virtual void InsertCols(int ColIndex, int CCount);
    virtual void RemoveCols(int ColIndex, int CCount);
    // Check boxes.
    // Whether a check box paints in its normal (not disabled) look.
    bool CheckBoxLooksEnabled(int ACol, int ARow);

    // ---- Cell graphics; columns are real, rows displayed
    virtual TCellGraphic *CreateCellGraphic(int ACol, int ARow);
    virtual bool RemoveCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind);
    virtual TPoint GetCellGraphicSize(int ACol, int ARow);
    virtual TPoint CalcCellGraphicSize(int ACol, int ARow, int Extra);
    virtual TPoint CalcPrintGraphicSize(int ACol, int ARow, int W, int H, double Factor);
    virtual TImageList *GetCellImageList(int ACol, int ARow);
    TIntList *GetCellImages(int ACol, int ARow);
    // Identifies the graphic for sorting by image (object identity, or the
    // image index); -1 for other kinds.
    intptr_t CellGraphicHandle(int ACol, int ARow);

    void AddBitmap(int ACol, int ARow, TBitmap *ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap *CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    bool HasBitmap(int ACol, int ARow);
    TBitmap *GetBitmap(int ACol, int ARow);
    bool RemoveBitmap(int ACol, int ARow);
    void AddPicture(int ACol, int ARow, TPicture *APicture, bool Transparent, TStretchMode StretchMode,
                    int Padding, TCellHAlign hal, TCellVAlign val);
    TPicture *CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                            TCellHAlign hal, TCellVAlign val);
    bool HasPicture(int ACol, int ARow);
    TPicture *GetPicture(int ACol, int ARow);
    bool RemovePicture(int ACol, int ARow);
    void AddFilePicture(int ACol, int ARow, TFilePicture *AFilePicture, bool Transparent, TStretchMode StretchMode,
                        int Padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture *CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                    TCellHAlign hal, TCellVAlign val);
    TFilePicture *GetFilePicture(int ACol, int ARow);
    bool RemoveFilePicture(int ACol, int ARow);
    void AddIcon(int ACol, int ARow, TIcon *AIcon, TCellHAlign hal, TCellVAlign val);
    TIcon *CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
    bool RemoveIcon(int ACol, int ARow);
    void AddInterfacedCell(int ACol, int ARow, TPersistent *AObject);
    TPersistent *GetInterfacedCell(int ACol, int ARow);
    bool RemoveInterfacedCell(int ACol, int ARow);
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    void SetProgressPie(int ACol, int ARow, int Value);
    bool RemoveProgressPie(int ACol, int ARow);
    void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor, TColor BKTextColor);
    void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const QString &Fmt, int Min, int Max);
    bool HasProgress(int ACol, int ARow);
    bool RemoveProgress(int ACol, int ARow);
    void AddLoomProgress(int ACol, int ARow, int Min, int Max);
    bool RemoveLoomProgress(int ACol, int ARow);
    void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
    bool RemoveRangeIndicator(int ACol, int ARow);
    void AddComment(int ACol, int ARow, const QString &Comment);
    void AddColorComment(int ACol, int ARow, const QString &Comment, TColor Color);
    bool IsComment(int ACol, int ARow, QString &Comment);
    QString GetComment(int ACol, int ARow);
    void SetComment(int ACol, int ARow, const QString &Comment);
    bool RemoveComment(int ACol, int ARow);
    void RemoveAllComments();
    void AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    void SetShapeColor(int ACol, int ARow, TColor FillColor);
    TColor GetShapeColor(int ACol, int ARow);
    bool RemoveShape(int ACol, int ARow);
    void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    bool HasRating(int ACol, int ARow);
    bool RemoveRating(int ACol, int ARow);
    // Asks OnRatingChange before a click changes a rating; the answer is Allow.
    virtual bool RatingChange(int ACol, int ARow, double &NewRate);
    void AddScrollBar(int ACol, int ARow, bool AutoRange);
    bool HasScrollBar(int ACol, int ARow);
    bool HasAutoRangeScrollBar(int ACol, int ARow);
    void SetScrollPosition(int ACol, int ARow, int Position);
    int GetScrollPosition(int ACol, int ARow);
    void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
    TScrollProp GetScrollProp(int ACol, int ARow);
    bool RemoveScrollBar(int ACol, int ARow);
    void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void GetMarker(int ACol, int ARow, int &ErrPos, int &ErrLen);
    void RemoveMarker(int ACol, int ARow);
    void RemoveAllMarkers();
    void AddButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TCellHAlign hal, TCellVAlign val);
    void AddBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TBitmap *Glyph, TCellHAlign hal,
                      TCellVAlign val);
    TBitmap *CreateBitButton(int ACol, int ARow, int bw, int bh, const QString &Caption, TCellHAlign hal,
                             TCellVAlign val);
    // ACol is a displayed column for these three.
    void SetButtonText(int ACol, int ARow, const QString &Caption);
    QString GetButtonText(int ACol, int ARow);
    void PushButton(int ACol, int ARow, bool Push);
    bool HasButton(int ACol, int ARow);
    bool RemoveBitButton(int ACol, int ARow);
    bool RemoveButton(int ACol, int ARow);
    void RemoveAllButtons();
    void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int ACol, int ARow, int &Idx);
    void SetImageIdx(int ACol, int ARow, int Idx);
    bool RemoveImageIdx(int ACol, int ARow);
    void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(int ACol, int ARow);
    void RemoveDataImage(int ACol, int ARow);
    void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
    bool RemoveMultiImage(int ACol, int ARow);
    void AddRotated(int ACol, int ARow, int AAngle, const QString &s);
    void SetRotated(int ACol, int ARow, int AAngle);
    bool IsRotated(int ACol, int ARow, int &aAngle);
    bool RemoveRotated(int ACol, int ARow);
    // Hit rectangles for the mouse handlers (ACol displayed); empty when none.
    TRect CellButtonRect(int ACol, int ARow);
    TRect ExpandButtonRect(int ACol, int ARow);
    int GetNodeIndent(int ARow) override;
    bool HasNodes() override;
    virtual bool IsSortIndicatorRow(int ACol, int ARow);
    // Outline nodes counted by the node operations (0 until they come).
    int NodeCount() const;
    // Recounted by the readers that put node cells in place.
    void SetNodeCount(int Value);

    // ---- Check boxes and radio buttons in cells
    void AddCheckBox(int ACol, int ARow, bool State, bool Data);
    void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
    void AddCheckBoxColumn(int ACol, bool DefaultState = false, bool DataCheckBox = false);
    void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
    void RemoveCheckBox(int ACol, int ARow);
    void RemoveCheckBoxColumn(int ACol);
    void AddRadioButton(int ACol, int ARow, bool State = false);
    void RemoveRadioButton(int ACol, int ARow);
    void AddRadioButtonColumn(int ACol);
    void RemoveRadioButtonColumn(int ACol);
    bool HasCheckBox(int ACol, int ARow);
    bool HasDataCheckBox(int ACol, int ARow);
    bool HasRadioButton(int ACol, int ARow);
    virtual bool HasControlGraphic(int ACol, int ARow);
    // Rows of GetCheckBoxState / SetCheckBoxState are real rows.
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState &State);
    bool GetCheckBoxState(int ACol, int ARow, bool &State);
    bool IsChecked(int ACol, int ARow);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    virtual bool SetCheckBoxStateNotify(int ACol, int ARow, bool Value);
    void CheckAll(int ACol);
    void UnCheckAll(int ACol);
    bool ToggleCheckBox(int ACol, int ARow) { return ToggleCellCheckBox(ACol, ARow, false); }
    virtual bool ToggleCellCheckBox(int ACol, int ARow, bool UserAction);
    bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
    bool IsRadioButtonChecked(int ACol, int ARow);
    bool SetRadioButtonState(int ACol, int ARow, bool State);
    void SetRadioButtonColumnIndex(int ACol, int Index);
    int GetRadioButtonColumnIndex(int ACol);
    virtual bool SetRadioButtonChecked(int ACol, int ARow, bool UserAction);
    virtual void CheckBoxChange(int ACol, int ARow, bool State);
    virtual void CheckBoxClick(int ACol, int ARow, bool State);
    // Width and height of a cell's text as painted.
    virtual TPoint GetCellTextSize(int ACol, int ARow);

    // ---- Typed access, headers, marking, checking and fills
    int Ints(int ACol, int ARow);
    void SetInts(int ACol, int ARow, int Value);
    int AllInts(int ACol, int ARow);
    void SetAllInts(int ACol, int ARow, int Value);
    double Floats(int ACol, int ARow);
    void SetFloats(int ACol, int ARow, double Value);
    double AllFloats(int ACol, int ARow);
    void SetAllFloats(int ACol, int ARow, double Value);
    TDateTime Dates(int ACol, int ARow);
    void SetDates(int ACol, int ARow, TDateTime Value);
    TDateTime AllDates(int ACol, int ARow);
    void SetAllDates(int ACol, int ARow, TDateTime Value);
    TDateTime Times(int ACol, int ARow);
    void SetTimes(int ACol, int ARow, TDateTime Value);
    TDateTime AllTimes(int ACol, int ARow);
    void SetAllTimes(int ACol, int ARow, TDateTime Value);
    QString CtrlVal(int ACol, int ARow, const QString &ID);
    void SetCtrlVal(int ACol, int ARow, const QString &ID, const QString &Value);
    int PrintColWidth(int ACol) const;
    int PrintColOffset(int ACol) const;
    void SetPrintColWidth(int ACol, int Value);
    void SetPrintColOffset(int ACol, int Value);
    // The grid's cell text without HTML tags.
    QString GetStrippedCell(int ACol, int ARow);
    virtual QString GetCellFloatFormat(int ACol, int ARow);
    virtual QString GetCellTextForFilter(int ACol, int ARow);
    virtual QString GetCellTextForSave(int ACol, int ARow);
    virtual void SetCellTextFromLoad(int ACol, int ARow, const QString &Value);
    void SetColumnHeaders(TStrings *Value);
    void ShowColumnHeaders();
    void ClearColumnHeaders();
    void SetRowHeaders(TStrings *Value);
    void ShowRowHeaders();
    void ClearRowHeaders();
    void SetLookupItems(TStrings *Value);
    void SetFixedFont(TFont *Value);
    virtual int GetVersionNr();
    QString Version();
    void SetVersion(const QString &) {}
    QString HilightText(bool DoCase, const QString &S, const QString &Text);
    QString UnHilightText(const QString &S);
    QString MarkText(bool DoCase, const QString &S, const QString &Text);
    QString UnMarkText(const QString &S);
    void HilightInCell(bool DoCase, int Col, int Row, const QString &HiText);
    void HilightInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText);
    void HilightInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText);
    void HilightInGrid(bool DoFixed, bool DoCase, const QString &HiText);
    void UnHilightInCell(int Col, int Row);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnHilightInRow(bool DoFixed, int Row);
    void UnHilightInGrid(bool DoFixed);
    void MarkInCell(bool DoCase, int Col, int Row, const QString &HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, const QString &HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, const QString &HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const QString &HiText);
    void UnMarkInCell(int Col, int Row);
    void UnMarkInCol(bool DoFixed, int Col);
    void UnMarkInRow(bool DoFixed, int Row);
    void UnMarkInGrid(bool DoFixed);
    bool CheckCell(int Col, int Row);
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool CheckCol(bool DoFixed, int Col);
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);
    void TextFill(bool DoFixed, const QString &Txt);
    void FormatFill(bool DoFixed, const QString &Fmt);
    void RandomFill(bool DoFixed, int Rnd);
    void LinearFill(bool DoFixed);

    // The cell painter; ACol is the displayed column.
    void DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;

    // ==== Per-cell hooks, appearance, visual properties and looks
    // ---- Per-cell hooks, in the order of the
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

    // ---- Per-cell appearance: a read of a cell
    // without properties gives the default, a write creates them
    TColor Colors(int ACol, int ARow);
    void SetColors(int ACol, int ARow, TColor Value);
    TColor ColorsTo(int ACol, int ARow);
    void SetColorsTo(int ACol, int ARow, TColor Value);
    TCellGradientDirection Gradients(int ACol, int ARow);
    void SetGradients(int ACol, int ARow, TCellGradientDirection Value);
    TFont *Fonts(int ACol, int ARow) { return GetCellFont(ACol, ARow); }
    void SetFonts(int ACol, int ARow, TFont *Value);
    TColor FontColors(int ACol, int ARow);
    void SetFontColors(int ACol, int ARow, TColor Value);
    TFontStyles FontStyles(int ACol, int ARow);
    void SetFontStyles(int ACol, int ARow, TFontStyles Value);
    int FontSizes(int ACol, int ARow);
    void SetFontSizes(int ACol, int ARow, int Value);
    QString FontNames(int ACol, int ARow);
    void SetFontNames(int ACol, int ARow, const QString &Value);
    TAlignment Alignments(int ACol, int ARow);
    void SetAlignments(int ACol, int ARow, TAlignment Value);
    bool ReadOnly(int ACol, int ARow);
    void SetReadOnly(int ACol, int ARow, bool Value);
    bool WordWraps(int ACol, int ARow);
    void SetWordWraps(int ACol, int ARow, bool Value);
    void SetRowColor(int ARow, TColor Value);
    void SetRowColorTo(int ARow, TColor Value);
    void SetRowFontColor(int ARow, TColor Value);
    // The fixed cells' gradient as the look settings left it (normal state:
    // the RAZGradient fields).
    TColor FixedGradientColor(TFixedGradientState State, TFixedGradientPart Part) const;
    void SetRAZGradient(TFixedGradientPart Part, TColor Value);
    bool UseHTMLHints() const;
    void SetUseHTMLHints(bool Value);
    void SetIntegralHeight(bool Value);
    int AllColCount() const { return ColCount() + NumHiddenColumns(); }
    int AllRowCount() const { return RowCount() + NumHiddenRows(); }
    // Every width and height grows by x pixels, 10 steps at most each way.
    void Zoom(int x);

    // ---- Cell visual properties
    void GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select, bool Remap,
                             TBrush *ABrush, TColor &AColorTo, TColor &AMirrorColor, TColor &AMirrorColorTo,
                             TFont *AFont, TAlignment &HA, TVAlignment &VA, bool &WW,
                             TCellGradientDirection &GD) override;
    void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState &AState, TFont *AFont, TBrush *ABrush,
                           bool Remap);
    virtual QString GetFormattedCell(int ACol, int ARow);
    void ResolveCellAlignment(int ACol, int ARow, TAlignment &HA, TVAlignment &VA);
    static TColor MixColors(TColor A, TColor B, int P);
    TColor MixSelectionColor(TColor CellColor) const;
    // Whether the cell is in the disjunct cell selection.
    bool CellSelected(int ACol, int ARow) const;
    void SetCellSelected(int ACol, int ARow, bool Value);
    // The mouse button is down on the grid (the mouse handler keeps it).
    bool MouseButtonDown() const;
    void SetMouseButtonDown(bool Value);

    // ---- Looks, styles, tones and themes
    static QString LookIdentifier(TGridLook Value);
    static QString LookCaption(TGridLook Value);
    virtual void SetStyle(TRAZStyle AStyle);
    void SetComponentStyle(TRAZStyle AStyle);
    void PassStyleToDropDowns(TRAZStyle AStyle);
    void SetColorTones(const TColorTones &ATones);
    const TColorTones &ColorTones() const;
    void SetTheme(TXPColorScheme Scheme);
    void AdaptToOfficeTheme();
    TOfficeTheme AdaptedOfficeTheme() const;
    void SetSyncGrid(TSyncGrid *Value);

    // ==== Columns and rows: dimensions, hiding and mapping, the current cell, operations and moves
    // ---- The column visibility table (real = storage, displayed = screen)
    int MapRealColToDisplay(int ACol) const;
    // A displayed index that no shown column has raises ELoomGridError.
    int MapDisplayColToReal(int ACol) const;
    void SetColVisible(int ACol, bool Visible);
    bool IsColVisible(int ACol) const;
    int DisplColIndex(int ACol) override;
    int TotalColCount() override;

    // ---- Hidden columns and rows, index mapping
    void HideColumn(int ColIndex);
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ColIndex);
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll();
    bool IsHiddenColumn(int ColIndex) const;
    int NumHiddenColumns() const;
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
    int NumHiddenRows() const;
    int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
    int RealRowIndex(int ARow) const { return MapDisplayRowToReal(ARow); }
    int DisplRowIndex(int ARow) const;
    int MapDisplayRowToReal(int ARow) const;
    int RealRow() const { return RealRowIndex(Row()); }
    int FilterLevel() const;
    void SetFilterLevel(int Value);
    TGridItems *GridItems() const;

    // The current and top row (displayed indexes).
    int Row() const { return TBaseGrid::Row(); }
    void SetRow(int Value);
    int TopRow() const { return TBaseGrid::TopRow(); }
    void SetTopRow(int Value);

    // ---- Dimensions and moves of the current cell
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
    int LastRowCount() const;
    // First and last normal column and row.
    int FirstNormalCol();
    int LastNormalCol();
    int FirstNormalRow() const { return FixedRows(); }
    int LastNormalRow() const;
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

    // ---- Operations: rows and columns, selection queries, sorting, find
    //. Columns are real, rows displayed, unless said.
    // -- rows and columns; each keeps the row side
    // lists in step (properties, heights, modified and enabled marks, the
    // disjunct row selection, the hidden-row store, in-cell controls)
    virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
    // RCount is limited to the rows from RowIndex to the end.
    virtual void RemoveRows(int RowIndex, int RCount);
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
    // The first row of each value stays; the lookup ignores case.
    void RemoveDuplicates(int ACol, bool DoCase);
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void HideSelectedRows();
    void HideUnSelectedRows();
    void SwapRows(int ARow1, int ARow2);
    void AddColumn() { InsertCols(ColCount(), 1); }
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void SwapColumns(int ACol1, int ACol2);
    void MergeCols(int ColIndex1, int ColIndex2, const QString &Separator);
    void ClearRows(int RowIndex, int RCount);
    void ClearCols(int ColIndex, int CCount);
    void ClearNormalRows(int RowIndex, int RCount);
    void ClearNormalCols(int ColIndex, int CCount);
    void ClearNormalCells();
    void Clear();
    void ClearAll();
    void ClearSelection();
    virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
    void TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
    void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
    void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    // The first cell (rows outer) whose stored text equals SubStr exactly.
    bool IsCell(const QString &SubStr, int &ACol, int &ARow);
    bool IsWideCell(int ACol, int ARow);

    // -- selection queries; a disjunct cell is
    // packed as row * 65536 + column
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    // Rows joined by CR LF, the cells of a row by TAB.
    QString SelectedText();
    bool IsSelected(int ACol, int ARow);
    bool SelectedCells(int ACol, int ARow);
    void SetSelectedCells(int ACol, int ARow, bool Value) { SetCellSelected(ACol, ARow, Value); }
    TGridCoord SelectedCell(int i) const;
    int SelectedRow(int i);
    int SelectedCellsCount();
    int SelectedRowCount();
    int SelectedColCount();
    void ClearSelectedCells();
    void ClearModifiedRows();

    // -- sorting; SortSettings holds column, direction
    // and switches
    void Sort(int Column, TSortDirection Direction);
    void SortByColumn(int ACol);
    virtual void QSort();
    // By SortIndexes; an empty list raises "No indexes specified for indexed sort".
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    // Puts back the order from before the sorts since the row count changed.
    virtual void QUnSort();
    void QuickSort(int ACol, int Left, int Right);
    void QuickSortIndexed(int Left, int Right);
    // Puts two rows into order by ACol (then the columns after it); true
    // when they were swapped.
    bool SortLine(int ACol, int ARow1, int ARow2);
    void InitSortXRef();
    virtual void SortSwapRows(int ARow1, int ARow2);
    // A click on the sort row of displayed column ACol: sorts by it (or
    // adds it to the sort index with the index key), flips the direction
    // on the sort column, or undoes the sort with UndoSort.
    void ClickSort(int ACol, TShiftState Shift);
    // The comparison of two cells: 1 (ARow1 after ARow2 ascending), -1 or 0.
    int CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction);
    // 1 ascending, -1 descending: the comparison result that means "out of order".
    int SortDir = 1;
    int SortRow = 0;
    int Compares = 0;
    int Swaps = 0;

    // -- find, replace and the search footer
    int Search(const QString &s);
    TPoint Find(TPoint StartCell, const QString &s, TFindParams FindParams);
    TPoint FindWide(TPoint StartCell, const QString &s, TFindParams FindParams);
    TPoint FindFirst(const QString &s, TFindParams FindParams);
    TPoint FindNext();
    int Replace(const QString &OrigStr, const QString &NewStr, TFindParams FindParams);
    // Called by find with its progress; does nothing here.
    virtual void ExportNotification(TGridExportState AState, int ARow);
    bool FindBusy() const;
    int FindCol = 0;
    int FindRow = 0;
    TFindParams FindParams() const;
    TPoint SearchCell = TPoint(-1, -1);
    QString SearchCache;
    QString SearchCacheWide;
    // The search panel's actions (bound when the grid is created).
    void SearchFooterEditChange();
    void SearchFooterFindNext();
    void SearchFooterFindPrevious();
    void SearchFooterClose();
    void SearchFooterHighlight();
    // Selected text for spreadsheets: a multi-line cell is quoted.
    bool ExcelClipboardFormat = false;

    // ---- Moves, scrolling into view, selection hiding, URLs
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    void MoveRows(int FromIndex, int ToIndex, int Count);
    void ScrollInView(int ColIndex, int RowIndex);
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const;
    void UpdateEditMode();
    bool URLShowInText = false;
    bool URLFull = false;
    QString EditMask;
    void SetURLShow(bool Value);
    void SetURLShowInText(bool Value);
    void SetURLColor(TColor Value);
    void SetURLFull(bool Value);
    static TCustomForm *FindParentForm(TControl *Control);
    virtual void CanInsertRow(int ARow, bool &CanInsert);
    void DoGetDisplText(int ACol, int ARow, QString &Value) override;

    // ---- Column and row moving, merging and
    // splitting by content, column and row
    // calculations
    // Column calculations over rows FromRow..ToRow of real column ACol; -1 for
    // either stands for the data rows FixedRows .. RowCount - FixedFooters - 1.
    // A ToRow past the shown rows makes the range real rows (hidden ones too).
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    double ColumnMin(int ACol, int FromRow, int ToRow);
    double ColumnMax(int ACol, int FromRow, int ToRow);
    double ColumnStdDev(int ACol, int FromRow, int ToRow);
    double ColumnDistinct(int ACol, int FromRow, int ToRow);
    double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
    double RowSum(int ARow, int FromCol, int ToCol);
    double RowAvg(int ARow, int FromCol, int ToCol);
    double RowMin(int ARow, int FromCol, int ToCol);
    double RowMax(int ARow, int FromCol, int ToCol);
    // Runs of equal texts become merged blocks; MainMerge false merges only
    // inside the blocks other columns (rows) already form.
    void MergeColumnCells(int ColIndex, bool MainMerge);
    void MergeRowCells(int RowIndex, bool MainMerge);
    void SplitColumnCells(int ColIndex);
    void SplitRowCells(int RowIndex);
    void SplitAllCells();
    // Moving by the mouse: the column or row a press on a fixed cell picked
    // (-1 none) and the pointer's offset in it; the drop target the last drag
    // step marked (-1 after a press).
    int Movecell = -1;
    int MoveOfsX = 0, MoveOfsY = 0;
    int MoveColInd() const;
    int MoveRowInd() const;
    // Set by a finished move; the release then fires no click events.
    bool ColMoveFlg = false;
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;

    // ==== Selection and row states
    // ---- Selection and row states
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
    bool EnabledRowTracking() const;
    TIntList *SelectedRows() const;
    virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    bool SelectionChangedFlag() const;

    TColor SelectionColor() const;
    void SetSelectionColor(TColor Value);
    TColor SelectionColorTo() const;
    void SetSelectionColorTo(TColor Value);
    TColor SelectionMirrorColor() const;
    void SetSelectionMirrorColor(TColor Value);
    TColor SelectionMirrorColorTo() const;
    void SetSelectionMirrorColorTo(TColor Value);
    TColor SelectionTextColor() const;
    void SetSelectionTextColor(TColor Value);
    bool SelectionColorMixer() const;
    void SetSelectionColorMixer(bool Value);
    int SelectionColorMixerFactor() const;
    void SetSelectionColorMixerFactor(int Value); // limited to 0..100
    bool SelectionRectangle() const;
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const;
    void SetSelectionResizer(bool Value);
    bool ShowSelection() const;
    void SetShowSelection(bool Value);
    bool SpreadSheet() const;
    void SetSpreadSheet(bool Value);
    TColor SelectionRectangleColor = clBlack;

    // ==== Editing: the in-place editor, the special editors, the edit link, rich text
    // ---- Editing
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
    // Writes an editor's value into the cell.
    virtual void StoreEditorText(int ACol, int ARow, const QString &Value);
    // Puts back the current cell's text from when editing began.
    virtual void RestoreCellText();
    virtual void GetEditorProp(int ACol, int ARow, TObject *AEditLink);
    virtual void CanChangeCell(int ACol, int ARow, bool &Allow);
    virtual void InvalidateGrid() { Invalidate(); }
    virtual void EditingOff() { SetOptions(Options() & ~TGridOptions(goEditing)); }
    // Remembers a cell, its text and the grid's modified flag as the start
    // of an edit.
    virtual void SaveEditStartCell(int ACol, int ARow);
    // Checks an edited value (OnCellValidate) and stores it; false refuses.
    virtual bool ValidateCell(const QString &NewValue);
    // The same protocol for wide-text cells (OnCellValidateWide): no cell
    // checker, undo record or balloon.
    virtual bool ValidateCellWide(const QString &NewValue);
    // The end of an edit: OnEditingDone, then "GridEditDone" is posted.
    void EditingDone(int ACol, int ARow);
    // Ends an edit after a navigation key and lets the key move on.
    void DoneInplaceEdit(WORD Key, TShiftState Shift);
    // One Tab (Backward: Shift+Tab) move from the current cell, from the
    // grid or an editor; false when the focus was
    // handed to the next control of the form.
    bool HandleTabKey(bool Backward);
    void SetCurrentCellEditText(const QString &Value);
    // The special editors (spin, combo, pickers ...).
    virtual void ActivateCellEditor(int ACol, int ARow);
    virtual void CloseSpecialEditor(int ACol, int ARow);
    TLoomInplaceEdit *NormalEdit() const;
    // The edit session the grid's editors work through (grid/edit/editsession_p.h).
    TGridEditSession *EditSession() const;
    int MaxComboLength = 0;
    void SetMaxEditLength(int Value);
    TEditorType EditControl = edNormal;
    bool LButFlg = false;

    // ---- Special editor controls and their dispatch
    // One control of each kind, owned by the grid, made on first use, shown
    // and enabled only while it edits a cell.
    TGridCombo *Combobox();
    TGridCheckBox *EditCheck();
    TGridEditBtn *BtnEdit();
    TGridUnitEditBtn *BtnUnitEdit();
    TGridButton *Btn();
    TGridSpin *SpinEdit();
    TGridDatePicker *DateTimePicker();
    TGridDateTimePicker *DateAndTimePicker();
    // The control of the open special editor (none for the text editor).
    TWinControl *EditCtrl = nullptr;
    // The application's custom editor of edCustom cells (a TEditLink).
    TComponent *EditLink() const;
    void SetEditLink(TComponent *Value);
    // The value the date-time editor opened with (Esc puts it back).
    TDateTime OriginalDateTime() const;
    // The items of the shared combo editor, filled per cell by the
    // application (or by the column grid from its columns).
    void ClearComboString();
    void AddComboString(const QString &S);
    void AddComboStringObject(const QString &S, TObject *AObject);
    bool RemoveComboString(const QString &S);
    // The item the list combo shows when it opens on a cell whose text is
    // none of the items; false (nothing changes) when S is no item.
    bool SetComboSelectionString(const QString &S);
    void SetComboSelection(int Idx);
    int GetComboCount();
    // The value an editor button gives for the current cell (OnEllipsClick).
    virtual QString EllipsClick(const QString &S);

    // ---- The editors' hooks and relays
    // Empty hooks of the text editor: every key-down message as it arrives,
    // then the key in the editor's key-down processing (a Key set to 0 ends
    // that processing).
    virtual void InplaceKeyMessage(TMessage &Message) { (void)Message; }
    virtual void InplaceKeyDown(WORD &Key, TShiftState Shift)
    {
        (void)Key;
        (void)Shift;
    }
    // The memo drop-down's text, written into the current cell at every
    // change.
    void MemoDropDownChange(const QString &Text);
    // The drop-down editor of a kind (made on first use; null without the
    // drop-down family's factory).
    TGridDropDownEditor *DropDownEditor(TEditorType Kind);
    // The colour or image picked in an open picker editor.
    void ColorSelectedInEditor(TColor Color, const QString &Text);
    void ImageSelectedInEditor(int ImageIndex);
    // A drop-down editor's header or footer button, and the unit picked in
    // the unit editor: the grid's events for the current cell.
    void DropDownHeaderButtonClick(int ButtonIndex);
    void DropDownFooterButtonClick(int ButtonIndex);
    void UnitChanged(TObject *Sender, const QString &NewUnit);
    // The combo's notification of a changed selection or edited text
    // (CBN_SELCHANGE, CBN_EDITCHANGE): OnComboChange and OnComboObjectChange
    // for the current cell while an edit is open.
    void ComboNotification(int Code);

    // ---- Custom editor link, fixed-cell editors and drag and drop
    //.
    // Opens the text box or combo (MouseActions.FixedColsEditor for column
    // 0, FixedRowsEditor else; OnFixedEdit decides) over a fixed cell. An
    // open one is stopped first; a refused stop opens nothing.
    void StartFixedCellEdit(int ACol, int ARow);
    // Whether a press or double click of this kind (fceLeftClick,
    // fceRightClick, fceDblClick) at x, y over fixed cell c, r opens the
    // fixed-cell editor; opens it when it does.
    bool FixedCellEditBy(TGridFixedCellEdit How, int c, int r, int x, int y);
    int FixedEditCol() const;
    int FixedEditRow() const;
    bool InvokedFocusChange() const;
    // The ssMetro indicators show the cells under them: they paint again
    // after the grid (not while they paint the grid themselves).
    void InvalidateScrollControls();

    // The largest count of TAB-separated fields of a line, and the count of
    // non-empty lines less one (lines end at CR; an LF after it is skipped).
    static void MeasureTabText(const QString &Text, int &Cols, int &Lines);
    // Pastes a TAB/CR block with its top-left cell at (ACol, ARow): nothing
    // (0) outside the grid or unless goEditing, AllowClipboardAlways or
    // RangeSelectAndEdit; cells that cannot be edited are passed over unless
    // AllowClipboardAlways; rows are inserted first with the insert paste
    // action. Every stored cell passes OnClipboardBeforePasteCell and
    // PasteCellText, in one undo sequence.
    // Returns the count of fields, the empty remainder after a final line
    // break included; Cols and Rows the block.
    int PasteTextAt(int ACol, int ARow, int &Cols, int &Rows, const QString &Text);
    // Drags the selection (or, from a header row with OleColumnDragDrop, the
    // column) out of the grid from cell (ACol, ARow), as the mouse does when
    // it leaves a pressed selected cell: OnOleDrag may veto; a move that the
    // target took clears or removes the dragged cells. Returns the drag's
    // result (DRAGDROP_S_CANCEL when vetoed or cancelled).
    int OleDragStart(int ACol, int ARow);
    bool OleDropTargetAssigned() const;
    // The floating picture of dragged cells and the header drag button.
    TNoActiveForm *MoveForm = nullptr;
    THeaderDragButton *MoveButton = nullptr;

    // ---- Rich text: a cell whose
    // text begins with "{\\" holds RTF, one byte a character. The hidden
    // rich edit converts, measures and paints such cells; the in-place rich
    // edit edits edRichEdit cells. Both are made on first use.
    TLoomRichEdit *RichEdit();
    TLoomRichEdit *InplaceRichEdit();
    // The cell's bytes loaded into the rich edit; an empty cell clears it.
    void CellToRich(int ACol, int ARow, TCustomRichEdit *ARichEdit);
    void RichToCell(int ACol, int ARow, TCustomRichEdit *ARichEdit);
    // The rich edit's content as RTF, one character a byte (empty while the
    // grid is destroyed).
    QString RichToString(TCustomRichEdit *ARichEdit);
    // The plain text of a rich-text cell text (paragraphs end in CR LF).
    QString RichCellPlainText(const QString &Text);

    // ==== Input: keys, mouse, hover, hints, cell controls, the window steps
    // ---- Keyboard, mouse, window messages, the Tab walk and column
    // auto-sizing: the grid's input front end
    // The key messages, before the standard grid handling sees them.
    void HandleKeyDownMessage(TMessage &Message);
    void HandleCharMessage(TMessage &Message);
    // Accelerators of the search panel's buttons.
    void HandleDialogChar(TMessage &Message);
    // The current row is the last data row.
    bool IsLastDataRow();
    // Down on the last data row: a row appended (OnCanAddRow asked first).
    void AutoAppendRow();
    // The mouse button messages, before the standard grid handling.
    void HandleLeftButtonDownMessage(TMessage &Message);
    void HandleLeftButtonUpMessage(TMessage &Message);
    void HandleDoubleClickMessage(TMessage &Message);
    void HandleRightButtonDownMessage(TMessage &Message);
    void HandleRightButtonUpMessage(TMessage &Message);
    // Notifications of the editors: combo selection and edit changes,
    // closing and dropping down, the text editor's changes.
    void HandleCommandMessage(TMessage &Message);
    bool CanTabToCell(int ACol, int ARow);
    // The first (last) column of a row Tab may enter, -1 when none.
    int FirstTabColumn(int ARow);
    int LastTabColumn(int ARow);
    int FirstNavigableColumn();
    int VisibleFixedRightCols();
    virtual void GotoFirstRow();
    // A left press and release 2 pixels inside the cell through the standard
    // grid's own mouse handling (no check box, button or sort action).
    void SimulateCellClick(int ACol, int ARow);
    // The paint lock: BeginUpdate/EndUpdate nest and repaint once at the end;
    // StartUpdate/ResetUpdate serve short internal corrections.
    void BeginUpdate();
    void EndUpdate();
    void StartUpdate();
    void ResetUpdate();
    bool LockUpdate() const;
    void SetLockUpdate(bool Value) { Value ? BeginUpdate() : EndUpdate(); }
    // Column auto-sizing: to the widest content of the column (Padding added
    // within MinColWidth..MaxColWidth when not 0).
    void AutoSizeCol(int ACol, int Padding = 0);
    int XYOffsetTotalX() const { return XYOffsetTopLeftOnly ? XYOffset.X : 2 * XYOffset.X; }
    int XYOffsetTotalY() const { return XYOffsetTopLeftOnly ? XYOffset.Y : 2 * XYOffset.Y; }
    // Characters of the longest text line of a column (saved texts).
    int MaxColumnTextLength(int ACol);
    // The most text lines of a cell of the row (1 without MultilineCells).
    int MaxLinesInRow(int ARow);
    // Running numbers down a column (across a row) of the data cells.
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    int AutoNumberStart = 0;
    int AutoNumberOffset = 0;
    TSortDirection AutoNumberDirection = sdAscending;
    // The control's client area as large as all columns (rows, both).
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    // Where text rotated by Angle degrees starts in R (HAlign 0 left, 1
    // right, 2 centre; VAlign 0 top, 1 centre, 2 bottom), from the rotated
    // extents a, b, c, d.
    static void RotatedTextBounds(TRect &R, int HAlign, int VAlign, int a, int b, int c, int d, int Angle);
    // The grid's modified flag: set when a key inserts or deletes a row.
    bool Modified = false;
    // Footer and listeners after one cell changed.
    virtual void CellChanged(int ACol, int ARow)
    {
        (void)ARow;
        CalcFooter(ACol);
    }
    // Links open only for http, https and mailto addresses (through the
    // desktop), never a program or a file.
    static bool OpenCellLink(const QString &Anchor);
    // Opens a web or mail address with the desktop's handler (tests put a
    // stand-in here).
    static std::function<bool(const QString &)> CellLinkOpener;
    // The cell's text holds markup with form controls (only when the grid
    // shows HTML).
    bool HasCellControlMarkup(int ACol, int ARow);

    // ---- Input: partial repaints, clipboard and search keys, the grid
    // timer's hover and blink
    // The selection as text (TAB between cells, CR LF after the rows of a
    // block of several rows) to the clipboard; the cut clears the editable
    // cells it copied; the paste writes a TAB/CR text block from the
    // selection's top-left cell on and, with the smart clipboard, fills the
    // rest of the selection.
    void CopySelectionToClipboard();
    void CutSelectionToClipboard();
    void PasteSelectionFromClipboard();
    // The grid timer makes the data cell under the resting mouse current.
    bool Hovering = false;
    // Rows sized to their contents: every
    // cell, the rows, one row; the normal columns stretched to the width;
    // where a rotated text starts in its cell.
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    void AutoSizeRows(bool DoFixedRows, int Padding);
    void AutoSizeRow(int ARow, int Padding);
    void AutoFitColumns(bool DoFixedCells);
    void CalcRotatedTextRect(TRect &R, int Angle, int VAlign, int HAlign, const QString &Text);

    // ---- The mouse on fixed cells and on the selection: fixed columns and rows sized by their
    // borders, fixed cells pushed as buttons, whole rows, whole columns and
    // the whole grid selected from the fixed cells, the selection's resize
    // handle, radio groups and ratings, the cell-selector hook, and what a
    // press at the pointer would do (FMouseSelectMode) with its cursor.
    enum TMouseSelectMode : unsigned char { msNormal, msColumn, msRow, msAll, msURL, msResize };
    // The pointers the grid draws itself: whole row, whole column, all
    // cells (and the resize handle), cell selector.
    static constexpr TCursor crGridRow = 8010, crGridColumn = 8011, crGridAll = 8012, crGridCellSelector = 8014;
    // Fixed cells look pressed while the mouse holds them and fire
    // OnButtonClick when released on them.
    bool FixedAsButtons = false;
    TMouseSelectMode MouseSelectMode() const;
    bool CellSelectorMode() const;
    void SetCellSelectorMode(bool Value);
    bool SizingFixed() const;
    bool FixedCellPushed() const;
    bool MouseResize() const;
    // Selects the item of a radio group cell (ctRadio) under the point X, Y
    // given from the cell's top-left corner; a point on no item changes
    // nothing.
    void ClickRadioGroup(int ACol, int ARow, int X, int Y);
    // The dotted XOR line of a fixed column or row being sized; drawing it
    // twice at the same place removes it.
    void DrawFixedColSizingLine(int X);
    void DrawFixedRowSizingLine(int Y);
    // Registers the grid's own pointers with the screen (once).
    static void RegisterGridCursors();

    // ---- What the painter shows of the pointer, the timer and the editor
    //: the focus frame around an open editor,
    // the hovered fixed cell and its drop-down button, the hovered HTML link,
    // the pressed HTML button. What a press notes for later:
    // a spin button's click, the column or row a sizing starts on.
    int StoredColIndex(int ACol) override;
    // The glowing frame around the current cell while an editor is open
    // (with FocusHelper.Enabled).
    void ShowFocusWindow();
    void HideFocusWindow();
    TGridFocusWindow *FocusWindow() const;
    bool FocusWindowShown() const;
    bool IsHoverFixedCell(int ACol, int ARow) const;
    TPoint HoverFixedCell() const;
    bool FixedDropDownDown() const;
    // The hovered HTML link: its displayed cell and 1-based number.
    TPoint HoverLinkCell() const;
    int HoverLink() const;

    // ---- Hover effects and cell hints: the hover row, the hot fixed cell of the
    // list-view look, the hovered cell button, the link under the pointer,
    // the sizing read-out and the hint of the cell under the pointer.
    // What a cell hint shows: the cell's text, the text of a cell too small
    // for it, the width or height being sized; HTML markup kept in the hint.
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    bool HintShowSizing = false;
    bool HTMLHint = false;
    TPoint HotFixedCell() const;
    TPoint HoverButtonCell() const;
    TPoint LastHintCell() const;
    // Fills the hint of the cell under HintInfo.CursorPos (CM_HINTSHOW).
    virtual void PrepareCellHint(QString &HintStr, THintInfo &HintInfo);
    bool HintsWithoutText() const override { return true; }

    // ---- Links and form controls in cell texts:
    // a press on a link or on a form control written in a cell's HTML
    // (<CONTROL TYPE=... ID=... VALUE=...>), the editors of those controls
    // and the controls placed in cells (CellControls) following the scroll.
    // Only grids that show HTML (EnableHTML) or links (URLShow) take part.
    // Shows the editor of an EDIT, PASSWORD or MASK control (the edit) or
    // of a COMBO control (the combo) over CtrlRect; other types open none.
    void StartCellControlEdit(const QString &CellText, const QString &CtrlType, int ARow, int ARealCol, int ACol,
                              const TRect &CtrlRect, const QString &CtrlValue, const QString &CtrlID);
    // The open control editor's text becomes its control's VALUE in the
    // cell; the editor hides and OnControlEditDone fires.
    void EndCellControlEdit();
    // The combo's pick: OnControlComboSelect.
    void ControlComboSelected(TObject *Sender);
    // Opens the editor of the cell's next editable control after the one
    // with id AfterID (the first when empty); without one the grid takes
    // the focus. ACol is the displayed column.
    void FocusNextCellControl(int ACol, int ARow, const QString &AfterID);
    // The two editors, created on first use (owned and parented by the grid).
    TControlEdit *ControlEdit();
    TControlCombo *ControlCombo();
    QString CellControlID() const;
    // The displayed cell of the control pressed or edited last.
    TPoint CellControlCell() const;

    // ---- Mouse release, double click, right button, in-cell scroll bar
    // How long the last sort by a click on the sort row took, in ms.
    int SortTime = 0;

    // ==== Painting and measuring
    // ---- Painting and measuring
    // No 3D decoration of fixed cells.
    bool Flat() const;
    void SetFlat(bool Value);
    bool HideFocusRect = false;
    // With OnDrawCell or OnCustomCellDraw assigned, the grid draws no text.
    bool NoDefaultDraw = false;
    // A cell with a graphic shows no text.
    bool NoImageAndText = false;
    // Text that does not fit ends in an ellipsis.
    bool EnhTextSize = false;
    bool URLUnderlineOnHover = false;
    bool EnableBlink = false;
    bool BlinkPhase = true;
    // Rich-text cells keep their own colours when selected.
    bool SelectionRTFKeep = false;
    // The inverted dotted lines shown while a column or row is sized;
    // drawing the same line twice removes it.
    void DrawSizingLineVert(int X);
    void DrawSizingLineHorz(int Y);
    // A cell's graphic with its size, alignment and whether the cell text shows
    // beside it (real column).
    TCellGraphic *GetCellGraphicLayout(int ACol, int ARow, int &W, int &H, bool &TextShown, TCellHAlign &HAlign,
                                       TCellVAlign &VAlign);
    // TriStateValue: 0 unchecked, 1 checked, 2 grayed (with TriState).
    void DrawCheckBox(TCanvas *ACanvas, const TRect &R, bool Checked, int TriStateValue, bool TriState,
                      TGridControlStyle Style, bool Grayed, bool Enabled);
    void DrawRadioGroup(TCanvas *ACanvas, const TRect &R, bool Horizontal, double Scale, TGridControlStyle Style,
                        int ARow, int ACol, bool Selected, TStrings *Items, bool Disabled, int CheckedIndex,
                        int Count);
    void DrawSortGlyph(TCanvas *ACanvas, int ACol, int Y, int X);
    void DrawRichTextCell(int ACol, int ARow, const TRect &R, TCanvas *ACanvas);
    // The size a cell's text needs (real column; VS leaves room for a
    // vertical scroll bar, SB measures word-wrapped in the cell's width).
    TSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
    TSize CalcCellTextSize(int ACol, int DCol, bool VS, bool SB, int ARow);
    static int ClampPercent(double X);

    // ==== Scroll bars, sizing and property setters
    // ---- Scroll bars
    void SetScrollType(TScrollType Value);
    void SetScrollColor(TColor Value);
    void SetScrollWidth(int Value);
    void SetScrollBarAlways(TScrollBarAlways Value);
    void SetScrollProportional(bool Value);
    // The colour of the four column-move arrows.
    TColor ArrowColor();
    void SetArrowColor(TColor Value);
    TArrowWindow *ArrowWindow(int Direction);
    // The flat scroll-bar interface of the common controls; absent here, so
    // every call leaves the bars as they are.
    void InitFlatScrollBars();
    void DoneFlatScrollBars();
    void SetFlatScrollProp(int Index, int Value);
    void SetFlatScrollInfo(int Bar, const TScrollInfo &Info);
    void ShowFlatScrollBar(int Bar, bool Show);
    void ApplyFlatScrollStyle();
    void ApplyFlatScrollColor();
    void ApplyFlatScrollWidth();
    void ApplyFlatScrollBars();
    void UpdateFlatVertBar();
    void UpdateFlatHorzBar();
    bool IsFlatScrollBars() const;
    void UpdateScrollBarsAlways(bool Force);
    void UpdateHorzProportional();
    void UpdateVertProportional();
    // The thin overlay scroll indicators of ssMetro (nullptr when none).
    void CreateScrollControls();
    void FreeMetroScrollBars();
    TScrollControl *VertScrollControl() const;
    TScrollControl *HorzScrollControl() const;
    bool ScrollHintShowing() const;
    // Column Index (-1 the last) fills what the other columns leave of the
    // client width.
    void StretchColumn(int Index);
    void StretchRightColumn() { StretchColumn(-1); }
    void UpdateColumnSize(int ACol, int &AWidth) { DoUpdateColumnSize(ACol, AWidth); }
    void UpdateAutoColumnSize(int ACol, int &AWidth) { DoUpdateAutoColumnSize(ACol, AWidth); }
    // Whether the point lies on a border the mouse may size.
    bool IsSizingBorder(int X, int Y);
    TTimer *DragScrollTimer() const;
    TDragScrollDirections DragScrollDirection() const;
    void DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept) override;
    // The sizing the mouse handler records: the sized column or row and its
    // size when sizing began.
    bool ColSized = false;
    bool RowSized = false;
    int Colclickedsize = -1;
    int Rowclickedsize = -1;
    int SizingCol() const;
    int SizingRow() const;
    void SetSizingCol(int Value);
    void SetSizingRow(int Value);

    // ---- Property setters and listeners
    void SetShowDesignHelper(bool Value);
    void SetShowModified(TShowModified *Value);
    void SetBalloon(TBalloonSettings *Value);
    void SetProgressAppearance(TGridProgressAppearance *Value);
    void SetBackGround(TBackGround *Value);
    void SetActiveCellFont(TFont *Value);
    void SetRowIndicator(TBitmap *Value);
    using TBaseGrid::Selection;
    void SetSelection(const TGridRect &Value);
    void SetHighlightColor(TColor Value);
    void SetHighlightTextColor(TColor Value);
    void SetAutoThemeAdapt(bool Value);
    void SetActiveCellShow(bool Value);
    void SetActiveCellColor(TColor Value);
    void SetActiveCellColorTo(TColor Value);
    void SetXYOffset(const TPoint &Value);
    void UpdateXYOffset(int X, int Y) { XYOffset = TPoint(X, Y); }
    void RegisterSelListener(ITLoomStringGridSelect *AListener);
    void UnRegisterSelListener(ITLoomStringGridSelect *);
    ITLoomStringGridSelect *SelListener() const;
    // The shared combo editor's item shown for a cell it opens on.
    int ComboSelection() const;
    void SetComboIndex(int ACol, int ARow, int Value);
    int GetComboIndex(int ACol, int ARow);
    // The footer row.
    void UpdateFooter();
    void CalcFooter(int ACol);
    void CalcFooterCells(int ACol);

    // ==== Sorting, filtering, grouping and the outline
    // ---- Outline nodes, expand cells, balloons and radio groups
    //, grouping
    // and filtering.
    // Nodes. The operations that change the outline take real rows (hidden
    // ones counted); the queries take displayed rows. A node's span counts
    // its own row; span 0 reaches up to the next node row.
    void AddNode(int ARow, int Span);
    void RemoveNode(int ARow);
    void RemoveAllNodes();
    bool GetNodeState(int ARow); // true: contracted
    void SetNodeState(int ARow, bool Value);
    int GetNodeSpan(int ARow);  // -1 for a row that is not a node
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    int GetNodeLevel(int ARow); // -1 for a row that is not a node
    int GetSubNodeCount(int ARow);
    void UpdateSubNodeCount(int ARow, int Delta);
    void ExpandNode(int ARow);
    void ContractNode(int ARow);
    void ExpandAll();
    void ContractAll();
    int GetParentRow(int ARow);
    // 0 a node row, 1 a row that ends a branch, 2 a row the next continues.
    int GetNodeSpanType(int ARow);
    void InsertNormalRow(int ARow);
    void RemoveNormalRow(int ARow);
    void InsertChildRow(int ARow, int InsertAt);
    void RemoveChildRow(int ARow);
    // Expands the collapsed nodes that hide a real row; false when it stays hidden.
    bool ShowRowInNodes(int ARow);
    void MarkSummaryRow(int ARow);
    bool IsNodeButtonHit(int ARow, int X);
    // Whether the cell's base cell holds a graphic of one of the kinds.
    bool HasCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> Types);
    // Expand cells: a button toggling the row between two heights.
    void AddExpand(int ACol, int ARow, int ExpandedHeight);
    void RemoveExpand(int ACol, int ARow);
    bool HasExpand(int ACol, int ARow);
    bool ToggleExpand(int ACol, int ARow);
    bool GetExpandState(int ACol, int ARow);
    int GetExpandHeight(int ACol, int ARow, bool Expanded);
    // Balloons: a title, a text and an icon on a cell, or on its check box
    // or radio button.
    void AddBalloon(int ACol, int ARow, const QString &Title, const QString &Text, TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool HasBalloon(int ACol, int ARow);
    bool IsBalloon(int ACol, int ARow, QString &Title, QString &Text, TBalloonIcon &Icon);
    // Radio groups: one button per item of a list, one item selected.
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings *sl);
    TStrings *CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    void RemoveRadio(int ACol, int ARow);
    bool IsRadio(int ACol, int ARow);
    bool GetRadioIdx(int ACol, int ARow, int &IdxRadio);
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
    TStrings *GetRadioStrings(int ACol, int ARow);

    // Grouping: the rows sorted by a column, a node header per run of equal
    // values (and a summary row on request), the column taken out.
    virtual void Group(int Colindex);
    virtual void UnGroup();
    virtual void SubGroup(int Colindex);
    virtual void SubUnGroup(int Colindex);
    int GroupColumn() const;
    // -1 ungroups, a value above 0 groups, 0 does nothing.
    void SetGroupColumn(int Value);
    bool IsGrouping() const;
    // Methods 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 custom,
    // 7 distinct, 8 standard deviation, written into every expanded group.
    void GroupCalc(int Colindex, int Method);
    void GroupSum(int Colindex);
    void GroupAvg(int Colindex);
    void GroupMin(int Colindex);
    void GroupMax(int Colindex);
    void GroupCount(int Colindex);
    void GroupCustomCalc(int Colindex) { GroupCalc(Colindex, 6); }
    void GroupDistinct(int Colindex) { GroupCalc(Colindex, 7); }
    void GroupStdDev(int Colindex) { GroupCalc(Colindex, 8); }
    double CustomGroupCalc(int ACol, int FromRow, int ToRow);

    // Filtering: the rows failing the Filter items leave the grid as one
    // filter level of the hidden-row store.
    virtual bool MatchFilter(int ARow);
    void FilterRow(int ARow);
    void ApplyFilter();
    // False when no level was in force; true when two or more still are.
    bool RemoveLastFilter();
    // Every filter level; without levels, the filter items.
    void RemoveAllFilters();
    // Incremental filtering while the user types (AColumn -1: whole rows).
    void NarrowDown(const QString &ACondition, int AColumn);
    int FilterDropDownRow() const;
    void SetFilterDropDownRow(int Value);
    bool FilterDropDownCheck = false;
    // A list entry of the open filter drop-down was picked, or its check
    // list confirmed.
    virtual void FilterSelect(int ItemIndex);
    virtual void FilterCheck();
    virtual void FilterDone();
    // Fills, sizes, places and shows the filter drop-down of a header cell
    // (displayed column); false when the column offers no filter list.
    bool ShowFilterDropDown(int ACol, int ARow);
    // Whether a point lies on the filter button of a header cell (displayed
    // column) of the filter drop-down row whose column has a filter list.
    bool IsOnFilterButton(int ACol, int ARow, int X, int Y);
    // A mouse release: on the filter button of a column other than the
    // open one it opens that column's list; any other closes an open list.
    void FilterButtonMouseUp(int X, int Y);

    // ==== Search, footer and hint panels, balloons
    // ---- Balloon tips and the design-time quick configuration
    // What the grid last handed its tool tip (text request answered).
    const TBalloonTip &BalloonTip() const;
    TPoint LastBalloonCell() const;
    int DesignHelperHitTest(int X, int Y);
    virtual void PaintDesignHelper();
    virtual void DesignHelperClick(int X, int Y);
    bool ShowColumnNumbers() const;

    // ---- Floating footer, scaling, balloon tool tip, version, search footer
    // synchronisation and selection picture
    // The extra fonts follow the form's scaling (M / D).
    void ChangeScale(int M, int D) override;
    // The balloon tool tip window: made once while Balloon.Enable is on.
    void BalloonInit();
    void BalloonDone();
    void BalloonEnableChanged();
    HWND ToolTipHandle() const;
    // "1.0.0.0 Dec, 2026" for this grid; a descendant's number is used.
    virtual QString GetVersionString();
    // The search panel takes the SearchFooter settings.
    void SearchFooterChanged();
    void ShowModifiedChanged();
    void BandsChanged();
    // A new, hidden, never-active form picturing the cells of ARect (columns
    // Left..Right, rows Top..Bottom); the caller shows and frees it.
    TNoActiveForm *SelectionToForm(const TRect &ARect);
    // A column dragged from a list box, for the drop target.
    void OleColumnDragStart(int ACol, int AIndex, TListBox *AList);
    int OleDragIndex() const;
    TListBox *OleDragList() const;

    // ==== Clipboard: copy, cut and the paste at the selection
    // ---- Paste at the selection and the smart clipboard
    // Called with the progress of a paste; does nothing here.
    virtual void ImportNotification(TGridImportState AState, int ARow);
    // Bracket the fill of a smart paste; empty here.
    virtual void BeginClipboardPaste();
    virtual void EndClipboardPaste();
    // Cells were pasted into Target from the block whose top-left cell was
    // Source ((-1, -1) when unknown): marks the target rows modified when
    // ShowModified is enabled.
    virtual void ClipboardPasted(const TPoint &Source, const TGridRect &Target, TClipOperation Op);
    // Stores one pasted text at displayed column ACol: the old text goes to
    // an attached undo object, a check box takes the state CheckTrue means.
    virtual void PasteCellText(int ACol, int ARow, const QString &Text);
    // The top-left cell of the last block copied or cut, and which it was.
    TPoint ClipTopLeft = TPoint(-1, -1);
    TClipOperation ClipLastOp = coCopy;

    // ==== Drag and drop, moves by dragging, wheel panning
    // ---- The wheel button's panning with its origin mark and cursors
    // the floating picture of the cells and the
    // header button that follow a column or row move drag
    // a drag of the selection started by the
    // mouse, and the click on a selected cell when no drag starts
    //.
    // The directions the wheel button pans in; ipNone: it does not pan.
    TIntelliPan IntelliPan = ipVertical;
    bool WheelPanning() const;
    // Where the panning started (client), and the cursor it shows now.
    TPoint WheelPanPos() const;
    TCursor WheelPanCursor() const;
    // The origin mark of the panning: painted at WheelPanPos, and its 32 x 32
    // square given back to the cells.
    void DrawWheelPanMarker();
    void EraseWheelPanMarker();
    // The press waits for a move to decide between a drag of the selection
    // and a click on it.
    bool SelectionClick() const;

    // ==== Persistence
    // ---- Persistence
    // The column state string "N#widths#order#shown": N real columns, their
    // widths by real column (hidden ones too), the recorded column order and
    // a 1 or 0 per real column. A string that is not whole and consistent is
    // refused with ELoomGridError before the grid changes.
    QString ColumnStatesToString();
    void StringToColumnStates(const QString &Value);
    // Widths ("Col"+i) and the recorded order ("Pos"+i) in the INI file or the
    // per-user store key ColumnSize names (Key, Section, Location); nothing
    // while Key or Section is empty. With ColumnSize.Save the widths are
    // loaded in Loaded and CreateWnd and saved when the grid is destroyed.
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    // Colours, fonts and looks as "name=value" lines; a file with a value
    // that is no number or colour is refused whole (EConvertError).
    void SaveVisualProps(const QString &FileName);
    void LoadVisualProps(const QString &FileName);
    // PrintSettings in Section of the INI file Key (other sections kept).
    void SavePrintSettings(const QString &Key, const QString &Section);
    void LoadPrintSettings(const QString &Key, const QString &Section);

    // ==== Owned objects and settings
    // ---- Owned objects
    TFooterPanel *FooterPanel() const;
    TSearchPanel *SearchPanel() const;
    TFocusHelper *FocusHelper() const;
    TSearchFooter *SearchFooter() const;
    TFloatingFooter *FloatingFooter() const;
    TPrintSettings *PrintSettings() const;
    THTMLSettings *HTMLSettings() const;
    TSortSettings *SortSettings() const;
    TDragDropSettings *DragDropSettings() const;
    TDragScrollOptions *DragScrollOptions() const;
    TControlLook *ControlLook() const;
    TNavigation *Navigation() const;
    TColumnSize *ColumnSize() const;
    TCellNode *CellNode() const;
    TBands *Bands() const;
    TSizeWhileTyping *SizeWhileTyping() const;
    TMouseActions *MouseActions() const;
    TGrouping *Grouping() const;
    TStringList *ColumnHeaders() const;
    THTMLPictureCache *ImageCache() const;
    TFont *FixedFont() const;
    TFont *ActiveCellFont() const;
    TStringList *RowHeaders() const;
    TStringList *LookupItems() const;
    TSortIndexList *SortIndexes() const;
    TIntList *MergedColumns() const;
    TBitmap *RowIndicator() const;
    TBackGround *BackGround() const;
    TGridProgressAppearance *ProgressAppearance() const;
    TSyncGrid *SyncGrid() const;
    TFilter *Filter() const;
    TBalloonSettings *Balloon() const;
    TShowModified *ShowModified() const;
    TIntList *IgnoreColumns() const;
    TFilterDropDown *FilterDropDown() const;
    TStringList *FilterList() const;
    TIntList *ColumnOrder() const;
    TControlList *ControlList() const;
    TDropList *DropList() const;
    TDropCheckList *DropCheckList() const;
    THTMLHintWindow *ScrollHintWindow() const;
    TCellGraphic *RowCheckGraphic() const;
    TGridTransEdit *EditTrans() const;
    TGridTransCombo *ComboTrans() const;
    TScrollBar *CellScrollBar() const;
    TScrollBar *PaintScrollBar() const;

    // ---- Settings with effects
    TScrollStyle ScrollBars() const;
    void SetScrollBars(TScrollStyle Value);
    int FixedRowHeight() const;
    void SetFixedRowHeight(int Value);
    TColor BorderColor() const;
    void SetBorderColor(TColor Value);
    TGridLook Look() const;
    void SetLook(TGridLook Value);
    void SetWordWrapEx(bool Value);
    TRAZStyle Style() const;

    // ---- Plain settings (values after construction)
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
    bool XYOffsetTopLeftOnly = false;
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
    // Delimited text files in the OEM code page (850) instead of the ANSI one.
    bool OemConvert = false;
    bool ShowNullDates = true;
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
    int PrintPageFrom = 1; // the first and last page a print job draws
    int PrintPageTo = 1;
    // State of the last print or preview job, kept after it (the page layout
    // of the grid I/O library writes it).
    TGridRect PrintRect{};  // the cells printed
    TRect PrevRect;         // the preview's rectangle or the printer's page (0.1 mm)
    TRect PrintPageRect;    // the page: (0, 0, width, bottom), 0.1 mm, y upwards
    int PrintPageWidth = 0; // width of the current strip
    int PrintColStart = 0;  // first and last column of the current strip
    int PrintColEnd = 0;
    int PrintNrOfPages = 0; // the pages counted
    bool FastPrint = false; // print without counting the pages first
    bool IsPrintPreview = false;
    bool PrinterDriverFix = false; // rotated text turns the other way on the printer
    double Fontscalefactor = 1.0;  // the column-width scale of the job, 1 outside one
    // A font's height on the page (0.1 mm) for a point size, and back.
    int MapFontHeight(int PointSize) const { return -int(PointSize * 254.0 / 72.0 * Fontscalefactor); }
    static int MapFontSize(int Height) { return int(Height * 72.0 / 254.0); }
    void PrintGetPageNum(int PageNum, int PageColNum, QString &PageNumString)
    {
        if (OnPrintGetPageNum)
            OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
    }
    TImageList *GridImages = nullptr;
    TComponent *PictureContainer = nullptr;
    TComponent *CellChecker = nullptr;
    TComponent *FixedDropDownMenu = nullptr;

    // ==== Events
    // ---- Events (row-first ones pass ARow before ACol)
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
    // The same event as OnRowChanged under its published name: one handler,
    // one remembered row.
    TRowChangedEvent &OnRowUpdate = OnRowChanged;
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
    TFitToPageEvent OnFitToPage;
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
    TOleDroppedEvent OnOleDropped;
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
protected:
    // ==== Columns and rows: dimensions, hiding and mapping, the current cell, operations and moves
    // ---- Column and row moving, merging and
    // The bookkeeping after every column or row move, display positions.
    virtual void HandleColumnMoved(int FromIndex, int ToIndex);
    virtual void HandleRowMoved(int FromIndex, int ToIndex);
    void RowMoved(int FromIndex, int ToIndex) override;
    bool EndRowDrag(int &Origin, int &Destination, const TPoint &MousePt) override;
    // The drag feedback of a mouse move and the drop of a release.
    void MoveDragStep(int X, int Y);
    bool MoveDragDrop(int X, int Y);

    // ==== Input: keys, mouse, hover, hints, cell controls, the window steps
    bool ScrollsByCopy() override;

    // ---- The mouse on fixed cells and on the selection: fixed columns and rows sized by their
    // The rectangle a click on the top-left corner selects, just before it
    // does so.
    virtual void AdjustSelectAll(TGridRect &Rect) { (void)Rect; }
    // A press in cell-selector mode hands its cell here.
    virtual void FormulaCellSelected(int ACol, int ARow)
    {
        (void)ACol;
        (void)ARow;
    }
    // The text editor after every key release: Active when its text starts
    // with "=" (a formula being typed).
    virtual void FormulaEditing(bool Active) { (void)Active; }

    void TopLeftChanged() override;

    // ---- The wheel, validation steps, key and release helpers
    // The standard wheel steps (reached when the grid's own wheel handling
    // passed the notch on, e.g. from an open editor).
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // Called after the grid's own wheel handling with the rows the current
    // row moved; Handled comes in true.
    virtual void WheelMoved(int Delta, bool &Handled);

    // ==== Painting and measuring
    // ---- Painting and measuring
    void Paint() override;
    void PaintNonClient(TCanvas *ACanvas) override;
    void DrawCellText(TGridCellPaint &P);
    void DrawCellBorders(TGridCellPaint &P, TRect R);
    // Paints the graphic into R; R becomes the rectangle the graphic took.
    void DrawCellGraphic(TGridCellPaint &P, TRect &R, TCellGraphic *G, TVAlignment TextVAlign);
    void DrawNodeGlyph(TGridCellPaint &P, const TRect &R, TCellGraphic *G);
    void DrawTreeLines(TGridCellPaint &P, TRect R);
    void DrawCellBackgroundBitmap(TCanvas *ACanvas, const TRect &R);
    void DrawCellBackgroundTile(TCanvas *ACanvas, int ACol, int ARow, const TRect &R);
    void DrawCellBackgroundGradient(TCanvas *ACanvas, const TRect &R);
    void DrawGridBackgroundArea();
    void DrawBackgroundBitmapAt(TCanvas *ACanvas, const TRect &R);
    void DrawBackgroundTiled(TCanvas *ACanvas, const TRect &R);
    bool IsSortHeaderCell(int ACol, int RCol, int ARow);

    // ---- Protected overrides
    // The editor's text, by displayed column, from and to the real base cell.
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString &Value) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void Resize() override;
    void WndProc(TMessage &Message) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;
    // Runs the move's bookkeeping (HandleColumnMoved), which moves the cells.
    void ColumnMoved(int FromIndex, int ToIndex) override;
    // A refusing OnColumnSize (header row) or OnRowSize (fixed columns) stops
    // the sizing the mouse would start.
    void CalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs,
                         TGridDrawInfo &FixedInfo) override;
    // Editing: the text editor, its limit, and the moves between cells.
    TInplaceEdit *CreateEditor() override;
    int GetEditLimit() override;
    bool CanEditShow() override;
    bool SelectCell(int ACol, int ARow) override;
    virtual bool CanSelectCell(int ACol, int ARow);
    void KeyPress(TKeyChar &Key) override;
    // Input front end: the routing of the input messages, the
    // key-down follow-up and the dynamic mouse operations.
    bool HandleInputMessage(TMessage &Message);
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    void Click() override;

    // ==== Drag and drop, moves by dragging, wheel panning
    // ---- The wheel button's panning with its origin mark and cursors
    // Mouse steps, each called from its handler: a press on a selected cell
    // of a drag source (true: the press ends), the drag it starts on a move
    // (true: the move is over), the click its release makes (true: the
    // release ends).
    bool PressOnSelectedCell(int X, int Y, int ACol, int ARow, TShiftState Shift);
    bool StartDragFromMouse(TShiftState Shift, int X, int Y);
    bool ReleaseSelectionClick();
    // The floating feedback of a move drag: shown and moved by a drag step,
    // taken away by the drop or a cancel.
    void ShowMoveFeedback(int X, int Y, int ACol, int ARow);
    void EndMoveFeedback();

    // ==== Persistence
    // ---- Persistence
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    QString GetEditMask(int ACol, int ARow) override;
    LRESULT DialogCode() override;
    // The messages of scrolling, notifications and the design hit test;
    // true when the message was handled.
    bool ScrollMessageHandled(TMessage &Message);
    bool NotifyMessageHandled(TMessage &Message);
    // While the search footer shows, the rows scroll no further than to
    // keep the last one clear of its panel.
    TGridCoord CalcMaxTopLeft(const TGridCoord &Coord, const TGridDrawInfo &DrawInfo) override;
private:
    friend struct TLoomStringGridAccess;
    // The private helpers and state (grid/stringgrid_private_p.h).
    struct Private;
    std::unique_ptr<Private> d;
};

// Services of the grid import and export layer that drag and drop uses; that
// layer sets them (until then a dropped file or cell stream loads nothing
// and a drag offers no cell stream).
struct TGridIOHooks
{
    std::function<void(TLoomStringGrid *Grid, const QString &FileName, int MaxRows)> LoadFromCSV;
    std::function<void(TLoomStringGrid *Grid, const QString &FileName)> LoadFromXLS;
    std::function<TCellStreamPaste(TLoomStringGrid *Grid, const TPoint &Cell, TStream *Stream)>
        PasteAtPointFromBinStream;
    std::function<void(TLoomStringGrid *Grid, const TGridRect &Rect, TStream *Stream)> SaveRectToBinStream;
    // Reads and checks a whole cell stream from its position (which it keeps)
    // and gives its block's size and grid ID; a broken stream, or a header
    // whose block the cells do not fill, raises EReadError.
    std::function<void(TStream *Stream, int &Cols, int &Rows, int32_t &ID)> CheckBinStream;
};
TGridIOHooks &GridIOHooks();

// Whether the cell's graphic keeps its value in the cell text or the row
// selection (data and virtual check boxes, row check boxes, data images).
bool IsDataGraphicCell(TLoomStringGrid *Grid, int ACol, int ARow);
// Steps a radio group cell to its next item (Space on a radio group).
void CycleRadioGroup(TLoomStringGrid *Grid, int ACol, int ARow, bool UserAction);
