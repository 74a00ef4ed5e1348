#pragma once

// The base of every table grid of the program: per-cell properties kept in
// the cell's object slot, merged cells, the Cells accessors with their
// display-text hooks, and the virtual hook table the string grid plugs its
// painting, fixed-cell and column-mapping rules into.
//
// Cell indexes. Cells[c, r] (and Objects, CellProperties and every merge
// query) take the column as the real (storage) column and the row as the
// displayed row. Hiding or moving columns never renumbers what Cells
// addresses; a painter or hit test that starts from a displayed column
// position maps it to storage first (the string grid's column mapping).
// Rows are addressed as shown; the string grid keeps rows that are hidden
// away from the displayed rows.
//
// The raw object slot of each cell (GridObjects) holds that cell's
// TCellProperties and nothing else; user objects live inside the properties
// (Objects). Only a merged block's base cell text is shown and returned: the
// texts stored under its covered cells stay and come back when it is split.
//
// Ownership. A cell's slot owns the properties in it, and the properties own
// the cell graphic they hold. A pointer is in one place at a time: every
// operation here that carries a cell to another cell or out of the grid
// (MoveCell, MoveRowCells, SwapRowCells, MoveColCells, SwapColCells,
// TakeRowCells, PutRowCells, TakeCellProperties) moves the properties and
// empties the slot they left in the same step. The clears (ClearRowCells,
// ClearColumnCells, ClearCellAndObject, FreeCellProperties*) free what the
// slot holds at that moment, so a clear after a copy frees nothing the copy
// took. GridObjects/SetGridObjects and the platform's Rows/Cols views are the
// raw slot: they change no ownership and never carry properties between
// cells. A graphic shared by many cells is refused by every slot.

#include "controls/gridtypes.h"
#include "platform/ui/grids.h"

#include <QString>
#include <memory>

class TBaseGrid;
class TStrings;

// Footer calculation of a column (the string grid's floating footer).
enum TColumnCalcType : unsigned char { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM, acDISTINCT, acSTDDEV };

// How selected cells are filled.
enum TGridSelectionStyle : unsigned char { ssDefault, ssVista, ssWin7, ssOffice2007 };

// Which cells of the row under the mouse are coloured (a set: bit masks).
enum THoverRowCell : unsigned { hcNormal = 1u << 0, hcFixed = 1u << 1, hcSelected = 1u << 2 };
using THoverRowCells = unsigned;

using TGetDisplTextEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)>;
using TGetDisplWideTextEvent = std::function<void(TObject *Sender, int ACol, int ARow, QString &Value)>;

// The platform string grid the base grid sits on (adds nothing).
class TObjStringGrid : public TStringGrid
{
public:
    explicit TObjStringGrid(TComponent *AOwner = nullptr) : TStringGrid(AOwner) {}
    LW_CLASSNAME(TObjStringGrid)
};

// The base of a cell graphic. The properties of the cell that holds one own
// it. A shared graphic (one object the grid answers for many cells, made
// with Shared true) is never held by a cell: storing it raises
// EInvalidOperation, so freeing a cell can never free it.
class TCellGraphicObject : public TPersistent
{
public:
    LW_CLASSNAME(TCellGraphicObject)
    bool IsShared() const { return FShared; }

protected:
    explicit TCellGraphicObject(bool Shared) : FShared(Shared) {}

private:
    const bool FShared;
};

// The properties of one cell, owned by its grid through the cell's slot.
class TCellProperties : public TPersistent
{
public:
    TCellProperties(TBaseGrid *AOwner, int ACol, int ARow);
    ~TCellProperties() override;
    LW_CLASSNAME(TCellProperties)

    // Copies the merge values, owner cell, user object and the appearance and
    // editing fields; not the grid, graphic, gradient end colour, paint id or
    // footer calculation.
    void Assign(TPersistent *Source) override;
    // The block's base cell for a covered cell; (ACol, ARow) otherwise.
    TPoint GetBaseCell(int ACol, int ARow) const;

    TBaseGrid *OwnerGrid() const { return FOwnerGrid; }
    int OwnerCol() const { return FOwnerCol; }
    void SetOwnerCol(int v) { FOwnerCol = v; }
    int OwnerRow() const { return FOwnerRow; }
    void SetOwnerRow(int v) { FOwnerRow = v; }
    TObject *CellObject() const { return FObject; }
    void SetCellObject(TObject *v) { FObject = v; }
    TObject *GraphicObject() const { return FGraphicObject; }
    // Holds v; an owned graphic held before is freed (a cell graphic belongs
    // to its cell). A shared graphic raises EInvalidOperation.
    void SetGraphicObject(TObject *v);
    // Lets go of the graphic without freeing it: the caller owns it now.
    TObject *TakeGraphicObject();
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle v) { FBrushStyle = v; }
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor v);
    TColor BrushColorTo() const { return FBrushColorTo; }
    void SetBrushColorTo(TColor v);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int v) { FFontSize = v; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor v) { FFontColor = v; }
    TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TFontStyles v) { FFontStyle = v; }
    int CellSpanY() const { return FCellSpanY; }
    void SetCellSpanY(int v) { FCellSpanY = v; }
    int CellSpanX() const { return FCellSpanX; }
    void SetCellSpanX(int v) { FCellSpanX = v; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v) { FBorderWidth = v; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor v) { FBorderColor = v; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { FAlignment = v; }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment v);
    int PaintID() const { return FPaintID; }
    void SetPaintID(int v) { FPaintID = v; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool IsBaseCell() const { return FIsBaseCell; }
    void SetIsBaseCell(bool v) { FIsBaseCell = v; }
    TColumnCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TColumnCalcType v) { FCalcType = v; }
    TObject *CalcObject() const { return FCalcObject; }
    void SetCalcObject(TObject *v) { FCalcObject = v; }
    int NodeLevel() const { return FNodeLevel; }
    void SetNodeLevel(int v) { FNodeLevel = v; }
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType v) { FEditor = v; }
    QString FontName() const { return FFontName; }
    void SetFontName(const QString &v) { FFontName = v; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    TCellGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TCellGradientDirection v) { FGradientDirection = v; }
    TControl *Control() const { return FControl; }
    void SetControl(TControl *v) { FControl = v; }

private:
    friend class TBaseGrid;
    TBaseGrid *FOwnerGrid;
    int FOwnerCol;
    int FOwnerRow;
    TObject *FObject = nullptr;
    TObject *FGraphicObject = nullptr;
    TBrushStyle FBrushStyle = bsSolid;
    TColor FBrushColor = clNone;
    TColor FBrushColorTo = clNone;
    int FFontSize = 0;
    TColor FFontColor = clNone;
    TFontStyles FFontStyle = 0;
    int FCellSpanY = -1;
    int FCellSpanX = -1;
    int FBorderWidth = 0;
    TColor FBorderColor = 0;
    TAlignment FAlignment = taLeftJustify;
    TVAlignment FVAlignment = vtaTop;
    int FPaintID = 0;
    bool FWordWrap = true;
    bool FIsBaseCell = true;
    TColumnCalcType FCalcType = acNONE;
    TObject *FCalcObject = nullptr;
    int FNodeLevel = 0;
    TEditorType FEditor = edNormal;
    QString FFontName;
    bool FReadOnly = false;
    TCellGradientDirection FGradientDirection = GradientVertical;
    TControl *FControl = nullptr;
};

class TBaseGrid : public TObjStringGrid
{
public:
    explicit TBaseGrid(TComponent *AOwner = nullptr);
    ~TBaseGrid() override;
    LW_CLASSNAME(TBaseGrid)

    // ---- cell access (real column, displayed row)
    QString Cells(int ACol, int ARow) { return GetCellEx(ACol, ARow); }
    void SetCells(int ACol, int ARow, const QString &Value) { SetCellEx(ACol, ARow, Value); }
    QString GridCells(int ACol, int ARow) const { return GetGridCell(ACol, ARow); }
    void SetGridCells(int ACol, int ARow, const QString &Value) { SetGridCell(ACol, ARow, Value); }
    TObject *Objects(int ACol, int ARow) const { return GetObjectEx(ACol, ARow); }
    void SetObjects(int ACol, int ARow, TObject *Value) { SetObjectEx(ACol, ARow, Value); }
    TObject *GridObjects(int ACol, int ARow) const { return GetGridObject(ACol, ARow); }
    void SetGridObjects(int ACol, int ARow, TObject *Value) { SetGridObject(ACol, ARow, Value); }
    TCellProperties *CellProperties(int ACol, int ARow) { return GetCellProperties(ACol, ARow); }
    void SetCellProperties(int ACol, int ARow, TCellProperties *Value);
    TObject *GraphicObjects(int ACol, int ARow) const { return GetGraphicObjectEx(ACol, ARow); }
    void SetGraphicObjects(int ACol, int ARow, TObject *Value) { SetGraphicObjectEx(ACol, ARow, Value); }
    bool HasCellProperties(int ACol, int ARow) const;

    QString GetCellEx(int ACol, int ARow);
    void SetCellEx(int ACol, int ARow, const QString &Value);
    QString GetGridCell(int ACol, int ARow) const { return TStringGrid::Cells(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const QString &Value) { TStringGrid::SetCells(ACol, ARow, Value); }
    TObject *GetObjectEx(int ACol, int ARow) const;
    void SetObjectEx(int ACol, int ARow, TObject *Value);
    TObject *GetGridObject(int ACol, int ARow) const { return TStringGrid::Objects(ACol, ARow); }
    void SetGridObject(int ACol, int ARow, TObject *Value) { TStringGrid::SetObjects(ACol, ARow, Value); }
    TCellProperties *GetCellProperties(int ACol, int ARow);
    TObject *GetGraphicObjectEx(int ACol, int ARow) const;
    void SetGraphicObjectEx(int ACol, int ARow, TObject *Value);

    // ---- merged cells
    virtual void MergeCells(int c, int r, int spanx, int spany);
    virtual void SplitCells(int c, int r);
    TPoint BaseCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    TPoint CellSpan(int ACol, int ARow) const;
    TPoint CellExt(int ACol, int ARow) const;
    TRect FullCell(int c, int r) const;
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    // Writes (c, r) into the out values; for a covered cell the base cell and
    // false, otherwise true.
    bool ResolveBaseCell(int c, int r, int &bc, int &br) const;
    // Makes the base cell of the current cell's block current.
    void GotoBaseCell();
    int MergeCount() const { return FMergeCount; }

    // ---- rectangles (client pixels)
    // A cell of a merged block answers the block's rectangle; the platform
    // places the in-place editor through this too.
    // Both take the displayed column.
    TRect CellRect(int c, int r) override;
    TPoint CellSize(int c, int r);
    virtual TRect CalcCellRect(int c, int r);
    void RepaintCell(int c, int r);

    // ---- bulk operations
    void FreeCellPropertiesRange(int c1, int r1, int c2, int r2);
    void FreeCellProperties(int c, int r);
    void FreeAllCellProperties();
    void ClearColumnCells(int c);
    void ClearRowCells(int r);
    void ClearCellAndObject(int c, int r);
    static TObject *CellPropertiesGraphic(const TCellProperties *Props);

    // ---- carrying cells (texts are copied, properties move; see Ownership)
    // Unlinks the cell's properties: the slot ends empty, the caller owns them.
    std::unique_ptr<TCellProperties> TakeCellProperties(int c, int r);
    // Stores properties in the cell (freeing those it held) and makes the
    // cell their owner cell.
    void PutCellProperties(int c, int r, std::unique_ptr<TCellProperties> Props);
    void MoveCell(int FromCol, int FromRow, int ToCol, int ToRow);
    // Columns 0 .. ColumnCount-1 of a row (ColumnCount may pass ColCount:
    // hidden columns travel too, ColCount never changes for it).
    void MoveRowCells(int FromRow, int ToRow, int ColumnCount);
    void SwapRowCells(int Row1, int Row2, int ColumnCount);
    // Rows 0 .. RowCount-1 of a column.
    void MoveColCells(int FromCol, int ToCol, int RowCount);
    void SwapColCells(int Col1, int Col2, int RowCount);
    // Reorders rows First .. First + Order.size() - 1 (the row at First + k
    // takes row First + Order[k]) in columns FirstCol .. ColumnCount - 1;
    // properties move with their cells.
    void PermuteRowCells(int First, const std::vector<int> &Order, int FirstCol, int ColumnCount);
    // Appends columns 0 .. ColumnCount-1 of a row to Into (texts with their
    // properties as objects); the row's slots end empty. Into should own its
    // objects (a TStringList made with OwnsObjects) until PutRowCells.
    void TakeRowCells(int Row, int ColumnCount, TStrings *Into);
    // Writes From's texts into the row from column 0 and moves its
    // properties back into the slots (From keeps the texts, not the objects).
    void PutRowCells(int Row, TStrings *From);

    // ---- settings
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor Value);
    int PaintID() const { return FPaintID; }
    bool HideLastRow() const { return FHideLastRow; }
    void SetHideLastRow(bool Value) { FHideLastRow = Value; }
    int NormalRowCount() const { return FNormalRowCount; }
    void SetNormalRowCount(int Value) { FNormalRowCount = Value; }
    // The linked undo/redo component (forgotten when it is destroyed).
    TComponent *UndoRedo() const { return FUndoRedo; }
    void SetUndoRedo(TComponent *Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool Value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor Value);
    TColor ActiveRowColorTo() const { return FActiveRowColorTo; }
    void SetActiveRowColorTo(TColor Value);
    TColor ActiveRowMirrorColor() const { return FActiveRowMirrorColor; }
    void SetActiveRowMirrorColor(TColor Value);
    TColor ActiveRowMirrorColorTo() const { return FActiveRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(TColor Value);
    TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle Value);
    int HoverRowIdx() const { return FHoverRowIdx; }
    void SetHoverRowIdx(int Value) { FHoverRowIdx = Value; }
    bool HoverRow() const { return FHoverRow; }
    void SetHoverRow(bool Value) { FHoverRow = Value; }
    THoverRowCells HoverRowCells() const { return FHoverRowCells; }
    void SetHoverRowCells(THoverRowCells Value) { FHoverRowCells = Value; }
    TColor HoverRowColor() const { return FHoverRowColor; }
    void SetHoverRowColor(TColor Value) { FHoverRowColor = Value; }
    TColor HoverRowColorTo() const { return FHoverRowColorTo; }
    void SetHoverRowColorTo(TColor Value) { FHoverRowColorTo = Value; }
    bool ShowSel() const { return FShowSel; }
    void SetShowSel(bool Value) { FShowSel = Value; }
    bool HasCellProps() const { return FHasCellProps; }
    void SetHasCellProps(bool Value) { FHasCellProps = Value; }

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // ---- the virtual hook table, with the base behaviour
    virtual bool IsFixed(int ACol, int ARow);
    virtual int GetNodeIndent(int ARow);
    virtual bool HasNodes();
    virtual void DrawCellContents(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState);
    virtual void HiddenLastRowChanged();
    virtual void DoGetDisplText(int ACol, int ARow, QString &Value);
    virtual void DoGetDisplWideText(int ACol, int ARow, QString &Value);
    virtual void GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo,
                                       TColor &MirrorColor, TColor &MirrorColorTo, TAlignment &HAlign,
                                       TVAlignment &VAlign, bool &WordWrap, TCellGradientDirection &GD);
    virtual void CellValueChanged(int ACol, int ARow);
    virtual bool HasCellBorderEvent();
    virtual bool UseAppStyles();
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState &AState, bool Print, bool Select, bool Remap,
                                     TBrush *ABrush, TColor &AColorTo, TColor &AMirrorColor, TColor &AMirrorColorTo,
                                     TFont *AFont, TAlignment &HA, TVAlignment &VA, bool &WW,
                                     TCellGradientDirection &GD);
    virtual int DisplColIndex(int ACol);
    virtual int TotalColCount();
    // The column a displayed column's cells are stored under (the grid
    // base shows every column); -1 where no stored column is shown.
    virtual int StoredColIndex(int ACol);

    // ---- painting and navigation (basegrid_paint.cpp)
    // Paints a cell through the grid's frame on any canvas, as on the grid.
    void PaintCell(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState);
    // The same not as on the grid: the rectangle as given, no contents.
    void PaintCellExt(TCanvas *ACanvas, int ACol, int ARow, const TRect &ARect, TGridDrawState AState);
    int FixedColsWidth();
    int FixedRowsHeight();
    void RepaintMergedFixedRows();
    void RepaintMergedFixedCols();

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // Every change of the row count makes all rows normal rows.
    void SizeChanged(int OldColCount, int OldRowCount) override;
    // A deleted row or column frees its cells' properties.
    void ClearColumnData(int ACol) override;
    void ClearRowData(int ARow) override;
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    void Paint() override;
    void DoPaintCell(TCanvas *ACanvas, int ACol, int ARow, TRect R, TGridDrawState S, bool OnGrid);
    bool SelectCell(int ACol, int ARow) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void TopLeftChanged() override;

private:
    // The rectangle of the merged block over stored cell (sc, r).
    TRect MergedBlockRect(int sc, int r, const TCellProperties *p);
    TCellProperties *PropsOf(int ACol, int ARow) const;
    // Frees the properties of the cell, unless they are Keep.
    void FreePropsExcept(int ACol, int ARow, const TCellProperties *Keep);
    void SetOwnerCell(int ACol, int ARow);
    // Carries line From to line To (rows, or columns) over Count cells:
    // texts copied and properties moved, or both exchanged.
    void CarryLine(bool Rows, int From, int To, int Count, bool Exchange);
    // The base cell's properties of the merged block holding the cell (its
    // position in Base); null outside a merged block.
    const TCellProperties *MergeBaseOf(int ACol, int ARow, TPoint &Base) const;
    // Repaints the merged cells among the given columns and rows (inclusive).
    void RepaintMergedIn(int FirstCol, int LastCol, int FirstRow, int LastRow);
    TCellProperties *CreateProps(int ACol, int ARow, bool SetCalcType);

    bool FDefaultDrawing = false;
    int FGridLineWidth = 1;
    TColor FGridLineColor = clSilver;
    TColor FGridFixedLineColor = clGray;
    int FPaintID = 1;
    bool FHideLastRow = false;
    int FNormalRowCount = 0;
    TComponent *FUndoRedo = nullptr;
    bool FWordWrap = true;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle FSelectionStyle = ssDefault;
    int FHoverRowIdx = -1;
    bool FHoverRow = false;
    THoverRowCells FHoverRowCells = hcNormal | hcSelected;
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    bool FShowSel = true;
    bool FHasCellProps = false;
    int FMergeCount = 0;
};
