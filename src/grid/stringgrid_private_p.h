#pragma once

// The string grid's private part: its private helpers and the state behind
// its public surface. Only the grid's own files, its friends and the tests'
// access include this header.

#include "grid/stringgrid.h"

struct TLoomStringGrid::Private
{
    explicit Private(TLoomStringGrid *Grid);
    ~Private();
    Private(const Private &) = delete;
    Private &operator=(const Private &) = delete;

    TLoomStringGrid *q = nullptr;

    // Contents: the helpers by concern, each part headed with the files that
    // define them, then the state.
    //   1. Life cycle
    //   2. Cells
    //   3. Rows and columns
    //   4. Editing
    //   5. Keys
    //   6. The press
    //   7. Selecting and sizing with the mouse
    //   8. The release
    //   9. Hover and hints
    //  10. Links and form controls in cells
    //  11. What the painter shows of the pointer, and the looks
    //  12. The wheel
    //  13. Find and the search footer's keys
    //  14. Order
    //  15. Drag and drop
    //  16. Column and row moves, the smart paste
    //  17. Scrolling and window steps
    //  18. Persistence
    //  19. State, in the order of construction

    // ==== 1. Life cycle: the run-time objects, the owner form, the headers
    //      (stringgrid.cpp)
    void CreateRunTimeObjects();
    void HookOwnerForm();
    void UnhookOwnerForm();
    void WriteHeaders();
    // Stores a look setting; a change repaints (not while loading).
    template <class T> void SetAndRepaint(T &Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        if (!(q->ComponentState() & csLoading))
            q->Invalidate();
    }

    // ==== 2. Cells: graphics, check boxes, tags
    //      (paint/cellgraphics.cpp, stringgrid_checks.cpp, stringgrid_typed.cpp)
    // Tags and highlights over a range of cells.
    void TagRange(int Col1, int Row1, int Col2, int Row2, const QString &Tag, bool DoCase, const QString &HiText);
    void UntagRange(int Col1, int Row1, int Col2, int Row2, const QString &Tag);
    void RepaintDisplayedCell(int ACol, int ARow);
    TCellGraphic *BaseCellGraphic(int ACol, int ARow);
    // A new graphic of the kind in the cell (replacing the one it held).
    TCellGraphic *NewCellGraphic(int ACol, int ARow, TCellType Kind, TCellHAlign hal = haLeft, TCellVAlign val = vaTop);
    TCellGraphic *NewBoxGraphic(int ACol, int ARow, TCellType Kind);
    // The cell's graphic (its block's base cell's with Base) when of the kind.
    TCellGraphic *GraphicOfKind(int ACol, int ARow, TCellType Kind, bool Base = false);

    // ==== 3. Rows and columns: repaints, hidden rows coming back, the column layout
    //      (input/stringgrid_select.cpp, stringgrid_nav.cpp, stringgrid_rowops.cpp, stringgrid_cells.cpp,
    //      stringgrid_scroll.cpp)
    // Repaints the rows a row list entry belongs to; repaints a column; the
    // index the row selection lists know a row by.
    void RepaintRow(int ARow);
    void RepaintColumn(int ACol);
    int RowSelectIndex(int ARow) const;
    // Stored rows coming back, all in one pass over the cells: the records at
    // these GridItems indexes; the places made distinct, ascending and inside
    // a grid of NewCount rows; the grid grown with the heights placed.
    void ShowStoredRows(std::vector<int> ItemIndexes);
    static void PlaceReturningRows(std::vector<int> &At, int NewCount);
    void OpenRowsFor(const std::vector<int> &At, const std::vector<int> &Heights);
    // Hiding every row or every data column: the platform keeps one row and
    // one column and lowers the fixed counts; the first rows or columns shown
    // again take the stand-in row's place and the fixed counts back.
    void NoteRowsLeaving(int Count);
    void RowsReturned(int OldCount);
    // The column count, the visibility table and the widths set from a list of
    // real columns.
    void ApplyColumnLayout(const std::vector<char> &Visible, const std::vector<int> &Width);
    // Applies ColumnSize's stretch column when it names one the grid has.
    void ApplyStretch();

    // ==== 4. Editing: the special editors, the edit link, validation
    //      (edit/)
    // Places, shows and focuses an editor control over the cell.
    void OpenEditorControl(TWinControl *Ctrl, const TRect &R, int W, int H, TColor Color, bool StartChar);
    void ActivateComboEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color, const QString &Text);
    void ActivateDateEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color, const QString &Text);
    bool ActivateCustomEditor(int RC, int ARow, const TRect &R, TColor Color, const QString &Text);
    // The text of a special editor control (what its close would write).
    QString SpecialEditorText();
    void ActivateRichEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color);
    void ActivateDropDownEditor(int RC, int ARow, const TRect &R, int W, int H, TColor Color, const QString &Text);
    void EditLinkControlWndProc(TWinControl *Control, TMessage &Message);
    // Validation around the event: the checker's correction before it; the
    // modified flags, the footer, the error marks and the undo record after.
    QString ValidationCorrect(int ACol, int ARow, const QString &Value);
    void ValidationNoteChange(int ACol, int ARow, QString &Value, bool Valid);
    // The frame of every validation: nothing when no edit is pending or one
    // is running (true), else Body with the edited cell (real column, row)
    // and the edit start remembered afterwards, also when Body raises. The
    // edited cell, its old text put back after a refusal, and the window
    // that shows the invalid-entry balloon (the text editor, the special
    // editor, a combo's edit field).
    bool RunValidation(const QString &NewValue, const std::function<bool(int ACol, int ARow)> &Body);
    TPoint EditStartCell();
    void RefuseEditedValue(int ACol, int ARow);
    void EndValidation(bool Valid, const QString &TextBefore);
    HWND InvalidEntryWindow();
    void ShowInvalidEntryBalloon();
    // Before rows or columns move under it, an open edit ends on its cell.
    void EndEditFirst();

    // ==== 5. Keys
    //      (input/stringgrid_keys.cpp, stringgrid_keyhelpers.cpp, stringgrid_input.cpp)
    // The standard handling of a key and what follows the selection it moved;
    // Home and End; the keys that insert, delete and select rows.
    void StandardKeyDown(TMessage &Message);
    void AfterKeySelection();
    void HomeEndKey(TMessage &Message, WORD Key, bool Ctrl, bool Shift, TShiftState KeyShift, bool &Done);
    void KeyInsertRow();
    // The current row is a child row of a node (no filter on).
    bool KeyOnChildRow();
    // The real row is a child row of a node, with no filter on.
    bool RealChildRow(int RealRow);
    void KeyDeleteRow();
    void KeySelectAll();
    // Keys: the first visible column kept after Home/End in row-select mode;
    // the other cells of a selection joining the disjunct cells after Space;
    // the search panel's button accelerators.
    void KeepHorizScrollAfterKey(int KeepLeft);
    void AddSpanToSelectedCells(const TPoint &Base);
    bool SearchPanelAccelerator(TKeyChar Key);
    // The clipboard's keys; a tick of the grid's timer.
    bool ClipboardShortcut(WORD Key, bool Ctrl, bool Shift);
    void GridTimerTick();

    // ==== 6. The press: its first steps, the standard press, selecting by dragging
    //      (input/stringgrid_presssteps.cpp, stringgrid_setters.cpp)
    // What every press notes first: the spin halves, the selection click and
    // the held button forgotten, the left column and top row at the press.
    void NotePressStart();
    void PressHeaderNode(int ACol, int ARow, int X);
    // The pointer's distance from the right and bottom edges of the cell
    // whose border the press may drag.
    void NoteClickBorderOffsets();
    // The standard press on a cell: not while the selection is hidden, with
    // Navigation.AlwaysEdit off; then the scroll limits of the mouse actions.
    void PressStandardCell(TMessage &Message, int ACol, int ARow);
    // The resize handle's drag: the selection and the current cell as the
    // press found them while the pointer stays on the handle's cell, else
    // widened from the selection's top-left cell. The grid's drag-selection
    // move runs unless it would undo that.
    bool HoldResizeSelection(int X, int Y);
    void SelectingMouseMove(TShiftState Shift, int X, int Y);
    // A selection set with its current cell; the headers and rows that show
    // where the current cell is repainted (RepaintSelectionLooks).
    void SetSelectionWithCell(const TGridRect &Value, int ACol, int ARow);
    void RepaintSelectionLooks(const TGridRect &Value);

    // ==== 7. Selecting and sizing with the mouse
    //      (input/stringgrid_selectmouse.cpp, stringgrid_fixedmouse.cpp, stringgrid_mouse.cpp)
    // The steps of the press, the move, the release and the pointer leaving
    // that these files own; a press step that returns true ends the press.
    bool PressResizeHandle(TMessage &Message, int X, int Y);
    bool PressSelectorOrResize(TMessage &Message, int ACol, int ARow, int X, int Y);
    bool PressFixedSizing(int X, int Y);
    void PressFixedAsButton(int ACol, int ARow, int X);
    bool PressRadioGroup(int ACol, int ARow, int X, int Y);
    bool PressRating(int ACol, int ARow, int X);
    void PressFixedSelection(int ACol, int ARow, WPARAM Keys);
    void TrackSelectMouse(int X, int Y);
    void ReleaseFixedMouse(int X, int Y);
    void ReleaseSelectionResize();
    void LeaveSelectMouse();
    // WM_SETCURSOR: true when the pointer shows a cursor of the modes above.
    bool ShowSelectModeCursor();
    // The painter's part: a pushed fixed cell's sunken edges over R.
    void PaintPushedFixedCell(TCanvas *C, int ACol, int ARow, const TRect &R);
    bool OnResizeHandle(int X, int Y);
    void StartResizeDrag(TMessage &Message, int X, int Y, bool Standard);
    // A double click on a fixed row's column border sizes the column to its
    // texts (Done: it did).
    void AutoSizeMouse(int X, int ACol, int ARow, bool &Done);

    // ==== 8. The release
    //      (input/stringgrid_release_select.cpp, stringgrid_release_click.cpp)
    // The release of a click: the disjunct cell selection it builds.
    void ReleaseDisjunctCells(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Release: the disjunct rows and columns the selection covers (a Ctrl
    // press on a selected row or column takes it out).
    void NoteDisjunctDeselect(int ACol, int ARow, TShiftState Shift);
    void ReleaseDisjunctSelection(int ACol, int ARow);
    // The release on a cell or expand button ends there; the end of a
    // release on a cell (check box events, click-to-sort).
    bool ReleaseOnCellButton(int X, int Y, int ACol, int ARow);
    bool ShowsFixedDropDown(int ARealCol);
    void ReleaseCellClick(WPARAM Keys, int X, int Y, int ACol, int ARow, bool ColumnMoved);

    // ==== 9. Hover and hints
    //      (input/stringgrid_hover.cpp, panels/stringgrid_cellhints.cpp)
    // Calls from the mouse handlers, one per step of a move; the pointer
    // leaving the grid; the release.
    void HoverMoveStep(int X, int Y);
    void LinkHoverStep(int X, int Y);
    void CellHintMoveStep(int X, int Y);
    void SizingMoveStep(int X, int Y);
    void HoverLeaveStep();
    void SizingReleaseStep();
    void HandleHintShow(TMessage &Message);

    // ==== 10. Links and form controls in cells
    //      (input/stringgrid_cellcontrols.cpp)
    // The press on a link or a form control of the pressed cell (base cell
    // Base, real column); true when the press ends there.
    bool PressCellLinkOrControl(int X, int Y, int ACol, int ARow, const TPoint &Base);
    // A press on an embedded control the grid lets the user change.
    void PressCellControl(int X, int Y, int ACol, int ARow, const TPoint &Base, const THtmlCellResult &Hit);
    // A link's own action: a "CELL://RxCy" link moves to the cell, any
    // other opens as a web or mail address only.
    void FollowCellLink(const QString &Anchor);
    // The embedded controls of the cell (displayed column) may change.
    bool CellControlsEditable(int ARealCol, int ARow, const QString &CtrlID);
    // The mini-HTML hit test of a cell's text at (X, Y) as the cell is laid
    // out; with CtrlID the rectangle of that control instead.
    void CellHtmlHitTest(int ACol, int ARow, int X, int Y, const QString &CtrlID, THtmlCellResult &Result);
    // A component being freed: a control placed in a cell leaves it, and
    // the control editors are forgotten.
    void ForgetCellControl(TComponent *AComponent);

    // ==== 11. What the painter shows of the pointer, and the looks
    //      (paint/stringgrid_paint_state.cpp, stringgrid_visual.cpp, stringgrid_styles.cpp)
    void SetHoverFixedCell(int ACol, int ARow);
    bool InFixedDropDownButton(int ACol, int ARow, int X) const;
    // From the mouse handlers: the pointer moved, a left press (true when
    // it was a fixed drop-down button's), the release, the pointer left.
    void TrackPaintStates(int X, int Y);
    bool PressPaintStates(int X, int Y);
    void ReleasePaintStates();
    void LeavePaintStates();
    // Where the painter laid out an HTML cell's text, for the link hit test.
    void RecordHtmlCell(int ACol, int ARow, const TRect &T, TFont *Font, bool WordWrap);
    void HtmlPaintParams(int ACol, int ARow, THtmlCellParams &hp);
    // The grid's images and picture sources, shared by painting, measuring
    // and the hit test of HTML cells.
    THtmlCellParams HtmlCellSources();
    // The link of an HTML cell under the point, as the painter laid it out.
    bool HtmlLinkAt(int ACol, int ARow, int X, int Y, THtmlCellResult &Res);
    // From the press: a press on an always-visible spin button (stepped once
    // when the spin editor opens), the column and row a sizing would size.
    void NoteSpinButtonPress(int X, int Y);
    void NoteSizingPress(int X, int Y);
    // Sets the canvas to the colours and font of the displayed cell (with
    // the selection's look when Select); returns the cell's brush colour.
    TColor CanvasToCellLook(int ACol, int ARow, bool Select);
    // The colours of a look setting.
    void ApplyLookColors(TGridLook Value);

    // ==== 12. The wheel
    //      (input/stringgrid_wheel.cpp, stringgrid_wheelpan.cpp)
    // The wheel message: zoom with Ctrl, scroll or move the current row.
    bool HandleWheelMessage(TMessage &Message);
    bool WheelStandardStep(bool Down, TShiftState Shift, TPoint MousePos);
    // Panning with the wheel button: its messages, start, end and each step.
    bool WheelPanMessageHandled(TMessage &Message);
    void StartWheelPan(int X, int Y);
    void EndWheelPan();
    void WheelPanStep();

    // ==== 13. Find and the search footer's keys
    //      (panels/stringgrid_search.cpp, stringgrid_searchkeys.cpp)
    // The find: the next cell after StartCell whose text matches s as the
    // parameters say; (-1, -1) when none.
    TPoint FindCell(TPoint StartCell, const QString &s, TFindParams FindParams, bool Wide);
    bool LockPaintForFooterKey(WORD Key);
    // After the standard handling: the scroll put back or the last row kept
    // clear of the search panel, then the lock given back.
    void FooterKeyDone(WORD Key, int TopBefore, bool Locked);

    // ==== 14. Order: the outline, group colours, sorting
    //      (order/stringgrid_nodes.cpp, stringgrid_grouping.cpp, stringgrid_sort.cpp)
    // A node contracted or expanded again; the stored rows at or after a real
    // row shifted by Delta (rows inserted or removed under nodes).
    void ContractRows(int NodeRow, bool Contract);
    void ShiftHiddenRowsAbove(int RealRow, int Delta);
    // A group's header (Header) or summary row coloured, the whole row or one
    // cell.
    void ColourGroupRow(int ARow, bool Header, bool Rgb);
    void ColourGroupCell(int ACol, int ARow, bool Header, bool Rgb);
    // A sort run, indexed or not, by group or not; a row order applied from
    // First with the sort column's indicator.
    void RunSort(bool Indexed, bool Group);
    void ApplyRowOrder(int First, const std::vector<int> &Order, int SortColumn);

    // ==== 15. Drag and drop
    //      (dnd/stringgrid_dragdrop.cpp)
    // The grid's drop target: it holds this part and calls the drop steps
    // below itself.
    class DropTarget;
    // The drop target switched on or off, its accepted kinds copied from the
    // settings, its registration ended with the window.
    void ApplyOleDropTarget(bool Value);
    void CopyOleAcceptSwitches();
    void OleWindowDestroyed();
    // The drop steps: feedback while a drag moves over the grid, and the drops
    // of text, a cell stream, a column, a cell's text or an address, files.
    bool OleAppendPoint(const TPoint &Pt, int ARow, unsigned Formats);
    void OleDragMouseMove(const TPoint &Pt, bool &Allow, unsigned Formats);
    bool OleDropText(const TPoint &Pt, const QString &Text, unsigned Formats);
    bool OleDropStream(const TPoint &Pt, TMemoryStream *Stream);
    bool OleDropCol(const TPoint &Pt, int DragCol, unsigned Formats);
    bool OleDropCellText(const TPoint &Pt, const QString &Text, bool IsURL);
    bool OleDropFiles(const TPoint &Pt, const QStringList &Files);
    // PasteTextAt, telling also the fields the text carried (the remainder
    // after a final line break left out) and those stored.
    int PasteTextCounted(int ACol, int ARow, int &Cols, int &Rows, const QString &Text, int &Fields, int &Stored);
    // The text a drag of the selection carries: the clipboard's.
    QString DragText();
    void ClearMovedCells(int ACol1, int ARow1, int ACol2, int ARow2);

    // ==== 16. Column and row moves, the smart paste
    //      (dnd/stringgrid_colmove.cpp, stringgrid_movefeedback.cpp, stringgrid_smartpaste.cpp)
    // The press: the column or row a drag would move, the targets reset; the
    // arrows that show where a moved column or row would land.
    void NoteMovePress(int X, int Y, int ACol, int ARow);
    bool FooterTakesLastRow() const;
    void PlaceColumnArrows();
    void PlaceRowArrows();
    // The button that follows the pointer while a column or row is moved, made
    // on first use.
    THeaderDragButton *NeededMoveButton();
    // The selection grown to whole merged blocks at its corners.
    void ExpandSelectionToMergedCells();
    // One target cell of a smart fill: events (not for the top-left cell),
    // the text, and with Report ClipboardPasted for the cell.
    void SmartPasteCell(const TGridRect &S, int ACol, int ARow, QString Value, bool Report);
    // One pasted value over the whole selection.
    void SmartFillOneValue(const TGridRect &S);
    // A series down one column or along one row; true when it ran as a
    // series of dates, numbers or integers (which ends the paste).
    bool SmartSeries(const TGridRect &S, int Period);
    // A pasted row (column) again on every further selected row (column).
    void SmartRepeatBlock(const TGridRect &S, int ACol, int Rows, int Cols, const QString &Text);

    // ==== 17. Scrolling and window steps
    //      (stringgrid_scroll.cpp, stringgrid_cellscroll.cpp, stringgrid_windowsteps.cpp)
    // The hint that tells the row or column a thumb drag reaches.
    void ScrollHintMessage(bool Vertical, int Code, int Pos);
    // One step of the scrolling while a drag stays near an edge.
    void DragScrollTick();
    // The in-cell scroll bar over the cell under the pointer, and its scroll.
    void CellScrollBarMoveStep(int ACol, int ARow);
    void CellScrollBarScrolled(int Pos);
    // After the standard focus arrival: the always-shown editor, the merged
    // current cell repainted.
    void FocusArrived(TMessage &Message);
    // The proportional thumbs brought up to date around the messages after
    // which the standard grid may have set its own.
    void ProportionalBarsBefore(const TMessage &Message);
    void ProportionalBarsAfter(const TMessage &Message);

    // ==== 18. Persistence
    //      (stringgrid_persist.cpp)
    // The column widths loaded and saved by themselves while ColumnSize.Save
    // is on.
    void AutoLoadColSizes();
    void AutoSaveColSizes();

    // ==== 19. State, in the order of construction
    int FGroupColumn = -1;

    // Owned objects.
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
    std::unique_ptr<TStringList> FLookupItems;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::unique_ptr<TIntList> FMergedColumns;
    std::unique_ptr<TBitmap> FRowIndicator;
    std::unique_ptr<TBackGround> FBackGround;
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
    std::unique_ptr<TStringList> FFilterList;
    // Run time only.
    TScrollBar *FScrollBar = nullptr;
    TScrollBar *FPaintScrollBar = nullptr;

    // The column visibility table.
    std::array<bool, 513> FVisibleCol;
    std::array<int, 513> FAllColWidths{};
    int FNumHidden = 0;
    int FFixedColsHidden = -1;
    int FFixedRowsHidden = -1;
    bool FStandInRow = false;

    // Settings with effects.
    TScrollStyle FScrollBars = ssBoth;
    int FFixedRowHeight = 22;
    TColor FBorderColor = clGray;
    TGridLook FLook = glXP;
    bool FWordWrapEx = true;
    TRAZStyle FStyle = tsOffice2003Blue;

    // State.
    bool FLoaded = false;
    bool FUseVCLStyles = false;
    bool FIsWinXP = false, FIsWinVista = false, FIsWin7 = false, FIsComCtl6 = false;
    bool FIsFlat = false; // the flat scroll-bar interface is there
    bool FFlat = false;   // no 3D fixed cells
    bool FColchgFlg = true;
    int FFixedRightCols = 0;
    int FFixedFooters = 0;
    int FMinFixedRows = 0;
    int FMinFixedCols = 0;
    int FMaxRowCount = 0;
    int FMaxColCount = 0;
    int FOldLeftCol = 0, FOldTopRow = 0;
    TCursor FLoadedCursor = crDefault;
    int FGridTimerID = 0;
    int FWheelScrollLines = 3;
    UINT FWheelMessage = 0;
    TCustomForm *FHookedForm = nullptr;
    int FPrevSizeX = 0, FPrevSizeY = 0;
    // -1 for each of these until a value is known.
    int FLastTabCol = -1, FLastTabRow = -1;
    int FOldSize = -1;
    TPoint FClipTopLeft = TPoint(-1, -1);
    TOfficeTheme FOldOfficeTheme = otUnknown;
    TColorTones FTones;
    int FNumCellControls = 0;
    bool FScrollLock = false;
    TColor FRAZGrad[3][5] = {{clNone, clNone, clNone, clNone, clNone},
                             {clNone, clNone, clNone, clNone, clNone},
                             {clNone, clNone, clNone, clNone, clNone}};
    std::unique_ptr<TCellGraphic> FSpareGraphic;
    std::array<int, 512> FPrintColWidth{};
    std::array<int, 512> FPrintColOffset{};
    // Editing state.
    int FLastRowCount = 0;
    bool FEntered = false;
    bool FForceSel = false;
    QString FLookupKey;
    TScrollControl *vscrlctrl = nullptr;
    TScrollControl *hscrlctrl = nullptr;
    bool FIsColChanging = false;
    TGridRect FMoveSelection;
    TPoint FLastKeyCell;
    int FUpdateCount = 0;
    int FTimerTicks = 0;

    // A paint the paint lock ate: the lock's end paints everything.
    bool FPaintSkipped = false;
    // PasteFromClipboard pastes the whole block at the saved start cell; the
    // selection paste reports its lines as selected rows.
    bool FPasteAll = false;

    TGridFocusWindow *FFocusWindow = nullptr;
    bool FFocusShown = false;
    TLoomRichEdit *FRichEdit = nullptr;
    // 1 once the first paint updated the proportional thumbs.
    int FPaintCount = 0;
    int FScrollCol = -1, FScrollRow = -1;
    // The state of the grid's concerns, each in its own private header.
    std::unique_ptr<TGridEditSession> FSession; // grid/edit/editsession_p.h
    std::unique_ptr<TGridSelectionState> FSelState; // grid/input/selection_p.h
    std::unique_ptr<TGridPointerState> FPointer; // grid/input/pointer_p.h
    std::unique_ptr<TGridPanelsState> FPanels; // grid/panels/panels_p.h
    std::unique_ptr<TGridDragState> FDragState; // grid/dnd/dragdrop_p.h
    std::unique_ptr<TGridOrderState> FOrder; // grid/order/order_p.h

    // The edit session's part in the grid's other concerns
    // (grid/edit/stringgrid_editfor.cpp): made with the grid, its controls
    // made and dropped with the run-time objects, a component going away.
    void EditForConstruction();
    void EditForRunTimeObjects(bool Make);
    void EditForNotification(TComponent *AComponent);
    // The editing option switched for a cell asks no repaint of its own.
    bool EditForInvalidate();
    // Editing on a double click only: the edit ends once it is done.
    void EditForDoubleClickOnlyDone();
    // Editing was switched off for a cell the user may not edit.
    bool EditingSwitchedOff() const;
    // The advance opens no editor with the key typed before it.
    void EditForAdvance();
    // The grid's own move of the current cell: no edit starts on the way.
    void MoveCellQuietly(const std::function<void()> &Move);
    // A typed key that opens the editor (OpensOnCell: on the current cell's text).
    void EditForTypedKey(QChar Ch, bool OpensOnCell);
    // A press on another cell with an edit open: true when the edit refused
    // its value (the press is then refused).
    bool EditForPressElsewhere();
    // A press that only drops a list down opens no edit.
    void EditForDropDownPress();
    // A press being handled: an edit it opens starts with it.
    void EditForPress(const std::function<void()> &Press);
    // The focus step (WM_KILLFOCUS, WM_SETFOCUS, CM_ENTER, CM_EXIT) an edit
    // moving the focus keeps the grid's own handling out of.
    bool EditHoldsFocusStep(UINT Msg) const;
    // The focus arrived: the in-place rich edit is no longer shown.
    void EditForFocusArrival();
    bool IsEditCombo(const TWinControl *Control) const;
    // The combo closed its list with direct closing: the edit ends.
    void EditForComboClosed();
};
