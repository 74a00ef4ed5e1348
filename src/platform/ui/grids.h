#pragma once

// The platform's grids: TCustomGrid (layout, scrolling, current cell and
// selection, keyboard and mouse, sizing and moving, the in-place editor host),
// TDrawGrid (the owner-drawn grid) and TStringGrid (texts and objects per
// cell), plus TInplaceEdit, the editor a grid shows over its current cell.
//
// Conventions the grid keeps:
// - Cell rectangles exclude the grid line that follows each cell; line i of
//   GridLineWidth pixels lies right of column i and below row i.
// - The scroll bars are the window's own (non-client) bars. Their thumb moves
//   on the scale 0..127 whatever the number of rows or columns, so a position
//   p means row MulDiv(p, MaxTopRow - FixedRows, 127) + FixedRows.
// - The editor writes its text back through SetEditText whenever it is
//   hidden while showing a cell (Enter, a move of the current cell, the loss
//   of EditorMode); Escape first puts back the text it was loaded with.
// - TStringGrid keeps every cell ever written, also outside ColCount and
//   RowCount (and negative writes are dropped): cells left behind when the
//   grid shrinks come back when it grows. Reads of unwritten cells give "".

#include "platform/ui/controls.h"
#include "platform/ui/maskedit.h"
#include "platform/rtl/strings.h"

#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TCustomGrid;
class TInplaceEdit;

struct TGridCoord
{
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TGridCoord &, const TGridCoord &) = default;
};

// A rectangle of cells, both corners inclusive.
struct TGridRect
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr TGridRect() = default;
    constexpr TGridRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool Contains(int c, int r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
    friend constexpr bool operator==(const TGridRect &, const TGridRect &) = default;
};

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
using TGridOptions = unsigned;

enum TGridDrawStateItem : unsigned {
    gdSelected = 1u << 0,
    gdFocused = 1u << 1,
    gdFixed = 1u << 2,
    gdRowSelected = 1u << 3,
    gdHotTrack = 1u << 4,
    gdPressed = 1u << 5,
};
using TGridDrawState = unsigned;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The window scroll bars (GetScrollInfo/SetScrollInfo).
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
enum : UINT { SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8, SIF_TRACKPOS = 0x10,
              SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS };
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_BOTH = 3 };
struct TScrollInfo
{
    UINT fMask = SIF_ALL;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// One axis of the grid's current layout (columns across, rows down).
struct TGridAxisDrawInfo
{
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;       // pixels taken by the fixed cells and their lines
    int GridBoundary = 0;        // end of the last cell shown (at most GridExtent)
    int GridExtent = 0;          // client size along the axis
    int LastFullVisibleCell = 0; // last cell shown whole
    int FullVisBoundary = 0;     // end of that cell and its line
    int FixedCellCount = 0;
    int FirstGridCell = 0;       // LeftCol or TopRow
    int GridCellCount = 0;       // ColCount or RowCount
    const std::vector<int> *Sizes = nullptr;
    int Extent(int Index) const;  // size of a cell plus its line (0 for a hidden one)
};

struct TGridDrawInfo
{
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

using TDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, const TRect &Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &CanSelect)>;
using TGetEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)>;
using TSetEditEvent = std::function<void(TObject *Sender, int ACol, int ARow, const QString &Value)>;
using TMovedEvent = std::function<void(TObject *Sender, int FromIndex, int ToIndex)>;
using TDragOverEvent = std::function<void(TObject *Sender, TObject *Source, int X, int Y, TDragState State, bool &Accept)>;

class TCustomGrid : public TCustomControl
{
public:
    explicit TCustomGrid(TComponent *AOwner = nullptr);
    ~TCustomGrid() override;
    LW_CLASSNAME(TCustomGrid)

    // ---- dimensions
    int ColCount() const { return m_colCount; }
    void SetColCount(int Value);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    // Out-of-range indexes read the default size; writes to them are dropped.
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int Value);
    int GridWidth();  // pixels the cells take across, at most the client width
    int GridHeight();

    // ---- scrolling
    int LeftCol() const { return m_leftCol; }
    void SetLeftCol(int Value);
    int TopRow() const { return m_topRow; }
    void SetTopRow(int Value);
    // Scrollable columns/rows shown whole from LeftCol/TopRow.
    int VisibleColCount();
    int VisibleRowCount();
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool GetScrollInfo(int Bar, TScrollInfo &Info) const;
    void SetScrollInfo(int Bar, const TScrollInfo &Info, bool Redraw = true);
    int GetScrollPos(int Bar) const;
    void ShowScrollBar(int Bar, bool Show);
    void EnableScrollBar(int Bar, UINT Arrows);
    // Undoes ShowScrollBar: the bar shows again exactly when its content
    // does not fit.
    void ReleaseScrollBar(int Bar);
    bool ScrollBarVisible(int Bar) const;

    // ---- current cell and selection
    int Col() const { return m_current.X; }
    void SetCol(int Value);
    int Row() const { return m_current.Y; }
    void SetRow(int Value);
    TGridRect Selection() const;
    void SetSelection(const TGridRect &Value);
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions Value);
    TGridState GridState() const { return m_gridState; }
    // Moves the current cell (and, with MoveAnchor, the selection's anchor)
    // and scrolls it into view; SelectCell may refuse.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);

    // ---- look
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor Value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool Value);

    // ---- geometry queries (client coordinates)
    // The cell's rectangle; empty for a cell scrolled out of view. A
    // descendant may widen it (a merged block); the in-place editor is placed
    // over this rectangle of a cell that is in view.
    virtual TRect CellRect(int ACol, int ARow);
    TGridCoord MouseCoord(int X, int Y);
    void MouseToCell(int X, int Y, int &ACol, int &ARow);
    void CalcDrawInfo(TGridDrawInfo &DrawInfo);

    // ---- repainting
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateCol(int ACol);
    void InvalidateGrid();

    // ---- editor
    bool EditorMode() const { return m_editorMode; }
    void SetEditorMode(bool Value);
    TInplaceEdit *InplaceEditor() const { return m_inplaceEdit; }
    void ShowEditor();
    void HideEditor();
    // Opens the editor with Ch as its first typed character.
    void ShowEditorChar(QChar Ch);
    // Writes the editor's text back to its cell (SetEditText).
    void UpdateText();
    // Places the editor over the current cell again (after layout changes).
    void InvalidateEditor();

    // ---- rows and columns
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    void DeleteColumn(int ACol);
    void DeleteRow(int ARow);

    // ---- events
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TGetEditEvent OnGetEditMask;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TDragOverEvent OnDragOver;

    // Drag protocol: the platform's DragOver (class-library drag and drop).
    virtual void DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept);
    virtual void ChangeScale(int M, int D);
    TRect NonClientInsets() const override;

protected:
    // ---- the operations a descendant overrides
    virtual void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState);
    virtual bool SelectCell(int ACol, int ARow);
    virtual void TopLeftChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void CalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs,
                                 TGridDrawInfo &FixedInfo);
    virtual bool BeginColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool BeginRowDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool CheckColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool CheckRowDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool EndColumnDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool EndRowDrag(int &Origin, int &Destination, const TPoint &MousePt);
    virtual bool CanEditShow();
    virtual bool CanEditModify();
    virtual bool CanEditAcceptKey(QChar Key);
    virtual bool CanGridAcceptKey(WORD Key, TShiftState Shift);
    virtual QString GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const QString &Value);
    virtual QString GetEditMask(int ACol, int ARow);
    virtual int GetEditLimit();
    virtual TInplaceEdit *CreateEditor();
    virtual void DrawSizingLine(const TGridDrawInfo &DrawInfo);
    // The sizing line's place for the pointer at (X, Y).
    void SetSizingPosAt(int X, int Y, const TGridDrawInfo &DrawInfo);
    virtual void DrawMove();
    // Column/row stops of Tab (all true here).
    virtual bool TabStops(int ACol) { return ACol >= 0; }

    void Paint() override;
    void Loaded() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void Resize() override;
    void DoExit() override;
    void FontChanged() override;
    LRESULT DialogCode() override;
    void PaintNonClient(TCanvas *Canvas) override;

public:
    void WndProc(TMessage &Message) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // A deleted column or row is cleared by a descendant that stores cells.
    virtual void ClearColumnData(int ACol) { (void)ACol; }
    virtual void ClearRowData(int ARow) { (void)ARow; }

    void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
    // Enters the drag-selection state (as a press on a cell does): moves
    // extend the selection and the pointer beyond the cells scrolls.
    void StartSelecting();
    // Leaves the drag-selection state without a release: no further
    // widening, no automatic scrolling.
    void StopSelecting();
    // Makes Value the selection with (ACol, ARow) as its current cell when
    // that cell is one of its corners (any column of its rows in row-select
    // mode); the opposite corner becomes the anchor. Otherwise as
    // SetSelection.
    void SetSelectionAt(const TGridRect &Value, int ACol, int ARow);
    void MoveAnchor(const TGridCoord &NewAnchor);
    void MoveTopLeft(int ALeft, int ATop);
    // Brings the image in step with a scroll from OldLeft, OldTop.
    void ScrollData(const TGridDrawInfo &Before, int OldLeft, int OldTop);
    // Whether a scroll may move the painted cells as pixels: false for a
    // look drawn over the client area as a whole (a background picture).
    virtual bool ScrollsByCopy() { return true; }
    void ClampInView(const TGridCoord &Coord);
    // The top-left cell from which everything up to Coord shows; a grid
    // that covers part of its client area with a bar of its own may keep
    // the cells clear of it.
    virtual TGridCoord CalcMaxTopLeft(const TGridCoord &Coord, const TGridDrawInfo &DrawInfo);
    TGridCoord CalcCoordFromPoint(int X, int Y, const TGridDrawInfo &DrawInfo);
    TRect BoxRect(int ALeft, int ATop, int ARight, int ABottom);
    TRect EditorRect(int ACol, int ARow);
    void UpdateEdit();
    void HideEdit();
    void UpdateScrollRange();
    void UpdateScrollPos();
    bool IsActiveControl() const;
    int ColumnLeft(int ACol, const TGridDrawInfo &DrawInfo) const; // -1 when not shown
    int RowTop(int ARow, const TGridDrawInfo &DrawInfo) const;

    TGridState m_gridState = gsNormal;
    int m_sizingIndex = 0, m_sizingPos = 0, m_sizingOfs = 0;
    int m_moveIndex = 0, m_movePos = 0;
    bool m_moveDrawn = false;
    TPoint m_moveDownPoint;
    bool m_sizingLineDrawn = false;

private:
    // Forces a bar shown or hidden, or gives it back to its content.
    void SetScrollBarForce(int Bar, bool Forced, bool Show);
    void ChangeSize(int NewColCount, int NewRowCount);
    void ScrollMessage(int Bar, int Code, int Pos);
    void SelectionMoved(const TGridRect &OldSel);
    void InvalidateRect(const TGridRect &R);
    void PaintGridLines(TCanvas *C, const TGridDrawInfo &DI);
    void DrawCellsOf(TCanvas *C, const TGridDrawInfo &DI, int StartX, int StartY, int StopX, int StopY, int FirstCol,
                     int FirstRow, TColor Background, TGridDrawState IncludeDrawState);
    void TimedScroll();
    // The non-client scroll bars.
    struct Bar
    {
        TScrollInfo Info{SIF_ALL, 0, 127, 0, 0, 0};
        bool Shown = false;     // the grid's content needs it
        bool Forced = false;    // ShowScrollBar decided
        bool ForcedShow = false;
        bool Enabled = true;
        int PosFirst = -1;    // the scroll origin and largest origin the
        int PosMaxFirst = -1; // position was last set for
    };
    void ScrollOrigin(int BarIndex, int &First, int &MaxFirst);
    Bar m_bars[2];
    TRect BarRect(int BarIndex) const;      // window coordinates of a shown bar
    TRect ThumbRect(int BarIndex) const;
    int BarHit(int BarIndex, const TPoint &WindowPt) const; // 0 none, 1 up arrow, 2 page up, 3 thumb, 4 page down, 5 down arrow
    bool HandleBarMouse(TMessage &Message);
    void BarRepeat();
    void UpdateBars();
    int m_barDrag = -1;        // bar whose thumb is dragged
    int m_barDragOffset = 0;
    int m_barPress = -1;       // bar whose arrow or page area is held
    int m_barPressPart = 0;

    int m_colCount = 5, m_rowCount = 5;
    int m_fixedCols = 1, m_fixedRows = 1;
    int m_defaultColWidth = 64, m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    std::vector<int> m_colWidths, m_rowHeights;
    int m_leftCol = 1, m_topRow = 1;
    TGridCoord m_current{1, 1};
    TGridCoord m_anchor{1, 1};
    TGridOptions m_options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TScrollStyle m_scrollBars = ssBoth;
    TColor m_fixedColor = clBtnFace;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_defaultDrawing = true;
    bool m_editorMode = false;
    TInplaceEdit *m_inplaceEdit = nullptr;
    int m_inplaceCol = -1, m_inplaceRow = -1;
    QString m_editStartText;
    bool m_canEditModify = true;
    bool m_updatingBars = false;
    bool m_selectingCell = false; // SelectCell of a move is running
    bool m_layoutDirty = false;

    friend class TInplaceEdit;
};

// A grid whose cells the program draws (OnDrawCell), with the edit-text and
// mask events passed through.
class TDrawGrid : public TCustomGrid
{
public:
    explicit TDrawGrid(TComponent *AOwner = nullptr) : TCustomGrid(AOwner) {}
    LW_CLASSNAME(TDrawGrid)
    using TCustomGrid::CellRect;
    using TCustomGrid::MouseToCell;

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    QString GetEditMask(int ACol, int ARow) override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString &Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void TopLeftChanged() override;
    bool SelectCell(int ACol, int ARow) override;
};

class TStringGrid;

// A row or column of a string grid seen as a string list (Cols[], Rows[]).
// Count is the grid's RowCount (for a column) or ColCount (for a row).
class TStringGridStrings : public TStrings
{
public:
    TStringGridStrings(TStringGrid *Grid, int Index, bool IsColumn)
        : m_grid(Grid), m_index(Index), m_isColumn(IsColumn) {}
    LW_CLASSNAME(TStringGridStrings)
    int Count() const override;
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    // Fills the first empty place; raises EListError when none is left.
    int Add(const QString &S) override;
    // A grid line has a fixed length: inserting or deleting raises EInvalidOperation.
    void Insert(int Index, const QString &S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Assign(TPersistent *Source) override;

private:
    TStringGrid *m_grid;
    int m_index;
    bool m_isColumn;
};

class TStringGrid : public TDrawGrid
{
public:
    explicit TStringGrid(TComponent *AOwner = nullptr);
    ~TStringGrid() override;
    LW_CLASSNAME(TStringGrid)

    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString &Value);
    TObject *Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject *Value);
    // Text and object of a cell in one look-up (for walks over many cells).
    QString CellAndObject(int ACol, int ARow, TObject *&Object) const;
    // The list view of a column or a row (owned by the grid).
    TStrings *Cols(int Index);
    TStrings *Rows(int Index);
    void SetCols(int Index, TStrings *Value) { Cols(Index)->Assign(Value); }
    void SetRows(int Index, TStrings *Value) { Rows(Index)->Assign(Value); }
    // Forgets every stored cell (inside and outside the counts).
    void ClearCells();
    // Number of cells holding a text or an object.
    std::size_t StoredCellCount() const;
    // Every stored cell that holds an object, inside the counts or not.
    std::vector<TGridCoord> ObjectCells() const;

    // Row and column transfers over an explicit number of columns (rows):
    // cells stored beyond ColCount (RowCount), such as a descendant's hidden
    // columns, travel too, and the counts never change for them. Texts are
    // copied; objects move, so the source's object slots end empty and no
    // object is ever held by two cells.
    void TransferRow(int FromRow, int ToRow, int ColumnCount);
    void ExchangeRows(int Row1, int Row2, int ColumnCount);
    void TransferCol(int FromCol, int ToCol, int RowCount);
    void ExchangeCols(int Col1, int Col2, int RowCount);
    // Reorders rows First .. First + Order.size() - 1 in one pass: the row at
    // First + k takes the cells the row at First + Order[k] held (Order is a
    // permutation of 0 .. size - 1), in columns FirstCol .. ColumnCount - 1.
    // Texts and objects move together; a sort calls it once instead of
    // exchanging rows pair by pair.
    void PermuteRows(int First, const std::vector<int> &Order, int FirstCol, int ColumnCount);
    // Row blocks, in one pass over each column's pages instead of cell by
    // cell. ExtractRows takes the rows listed in Rows (ascending, distinct,
    // below RowCount) out of columns 0 .. ColumnCount - 1: row Rows[k]'s
    // cells are appended to Into[k], one line per column (text and object;
    // the object moves), and the rows below move up over the gaps, so the
    // last Rows.size() rows below RowCount end empty. InsertRows is the
    // reverse: the rows below RowCount - At.size() move down, and row At[k]
    // (ascending final indexes) takes the first ColumnCount lines of From[k]
    // (the texts are copied, the objects move: From[k]'s object slots end
    // empty); what the last At.size() rows held is dropped, their objects
    // handed to the caller in Dropped. RowCount never changes; both return
    // the cells whose objects now sit at a new place.
    std::vector<TGridCoord> ExtractRows(const std::vector<int> &Rows, int ColumnCount,
                                        const std::vector<TStrings *> &Into);
    std::vector<TGridCoord> InsertRows(const std::vector<int> &At, int ColumnCount,
                                       const std::vector<TStrings *> &From, std::vector<TObject *> &Dropped);

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString &Value) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void ClearColumnData(int ACol) override;
    void ClearRowData(int ARow) override;

private:
    struct Cell
    {
        QString Text;
        TObject *Object = nullptr;
    };
    // Small pages: most columns of a form's grids hold only their header
    // when the form is made, and a page is allocated whole.
    static constexpr int PageBits = 6;
    static constexpr int PageSize = 1 << PageBits;
    struct Page
    {
        Cell Cells[PageSize];
        int Used = 0; // cells holding something
    };
    using Column = std::unordered_map<int, std::unique_ptr<Page>>;
    struct PageCursor; // walks one column's rows, a page lookup per page
    void DropEmptyPages(int ColumnCount); // of columns 0 .. ColumnCount - 1
    const Cell *FindCell(int ACol, int ARow) const;
    Cell &OccupyCell(int ACol, int ARow);
    void ReleaseCell(int ACol, int ARow);
    static bool IsEmptyCell(const Cell &c) { return c.Text.isEmpty() && !c.Object; }
    // Carries line From to line To (rows, or columns) over Count cells: the
    // text is copied and the object moves, or both are exchanged.
    void TransferLine(bool Rows, int From, int To, int Count, bool Exchange);
    void CellChanged(int ACol, int ARow);

    std::unordered_map<int, Column> m_columns;
    std::unordered_map<int, std::unique_ptr<TStringGridStrings>> m_colLists, m_rowLists;
    std::size_t m_storedCells = 0;
    int m_updating = 0;

    friend class TStringGridStrings;
};

// The editor a grid shows over its current cell: a borderless masked edit
// that loads the cell's text through the grid's GetEditText (mask from
// GetEditMask, length limit from GetEditLimit), hands the navigation keys to
// the grid's KeyDown and its typed characters to the grid's KeyPress first,
// and writes every change back through the grid's SetEditText.
class TInplaceEdit : public TCustomMaskEdit
{
public:
    explicit TInplaceEdit(TComponent *AOwner = nullptr);
    ~TInplaceEdit() override;
    LW_CLASSNAME(TInplaceEdit)

    TCustomGrid *Grid() const { return m_grid; }
    void SetGrid(TCustomGrid *Value) { m_grid = Value; }
    // Caret after the last character, nothing selected.
    void Deselect();
    // Hides the window; the grid gets the focus back when the editor had it.
    void HideEditor();
    // Places the editor over Loc and shows it (focused when the grid is).
    void Move(const TRect &Loc);
    // Places the editor over Loc without showing it; an empty Loc hides it.
    void UpdateLoc(const TRect &Loc);
    // Loads text, mask and length limit of the grid's current cell.
    virtual void UpdateContents();

protected:
    // Sets the formatting rectangle for the new size.
    virtual void BoundsChanged();
    void CreateParams(TCreateParams &Params) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void DblClick() override;
    void Change() override;
    LRESULT DialogCode() override;
    void WndProc(TMessage &Message) override;

private:
    void InternalMove(const TRect &Loc, bool Redraw);
    TCustomGrid *m_grid = nullptr;
    bool m_loading = false;
    friend class TCustomGrid;
};
