#pragma once

// The pointer's state over a string grid: the press and what it started (sizing,
// a selection drag, a pushed fixed cell or cell button, a form control in a cell),
// and what the pointer hovers.

#include "grid/stringgrid.h"
#include "grid/stringgrid_p.h"

#include <utility>

// Where a cell's HTML was laid out (for the press on its links and controls).
struct THtmlPlace
{
    TRect T;
    std::shared_ptr<TFont> Font;
    bool WordWrap = false;
};

// The two axes of a grid, for the code that is the same on both.
enum TGridAxis : unsigned char { gaCols, gaRows };

// A fixed column's (row's) border dragged to size it.
struct TFixedSizing
{
    bool Armed = false;  // the pointer is on a border that sizes
    bool Active = false; // the border is being dragged
    int Index = -1;      // the column (row) whose border it is; -1 none
    int Pos = 0;         // where the dotted line stands
};

// The pointer's state with its operations; its fields are written here and
// in pointer.cpp only.
struct TGridPointerState
{
public:
    using TMouseSelectMode = TLoomStringGrid::TMouseSelectMode;

    // ---- The press: its place, what its release does
    bool MouseDown() const { return FMouseDown; }
    void SetMouseDown(bool Value) { FMouseDown = Value; }
    bool MouseDownMove() const { return FMouseDownMove; }
    bool MouseKeepDown() const { return FMouseKeepDown; }
    bool DoOnClick() const { return FDoOnClick; }
    // A press starts: its release clicks, a move may drag.
    void BeginPress()
    {
        FDoOnClick = true;
        FMouseDownMove = true;
        FMouseKeepDown = true;
    }
    // The button came up.
    void EndPress()
    {
        FMouseDown = false;
        FMouseKeepDown = false;
        FMouseDownMove = false;
    }
    // A drag took the press over.
    void EndDownMove()
    {
        FMouseDownMove = false;
        FMouseKeepDown = false;
    }
    // A pop-up took the press: no move drags any more.
    void StopDownMove() { FMouseDownMove = false; }
    // The release clicks no cell.
    void CancelClick() { FDoOnClick = false; }
    int ClickPosX() const { return Clickposx; }
    int ClickPosY() const { return Clickposy; }
    void NoteClickPos(int X, int Y)
    {
        Clickposx = X;
        Clickposy = Y;
    }
    bool DoubleClicked() const { return FDblClk; }
    void NoteDoubleClick() { FDblClk = true; }
    bool TakeDoubleClick() { return std::exchange(FDblClk, false); }
    bool StandardMouse() const { return FStandardMouse; }
    // Step runs with the standard grid's mouse operations only (a simulated
    // click), also when it raises.
    template <typename F> void WithStandardMouse(F &&Step) { lwgrid::WithFlagSet(FStandardMouse, Step); }
    bool SelectionClick() const { return FSelectionClick; }
    void SetSelectionClick(bool Value) { FSelectionClick = Value; }
    bool TakeSelectionClick() { return std::exchange(FSelectionClick, false); }
    int OldKeepLeftCol() const { return FOldKeepLeftCol; }
    // What every press starts from: the spin halves, a selected-cell press
    // and a held button belong to an earlier press; the left column noted.
    void StartPress(int LeftCol)
    {
        ClearSpinClicks();
        FSelectionClick = false;
        ClearPushedCellButton();
        FOldKeepLeftCol = LeftCol;
    }

    // ---- Selecting with the mouse
    TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
    void SetMouseSelectMode(TMouseSelectMode Value) { FMouseSelectMode = Value; }
    int MouseSelectStart() const { return FMouseSelectStart; }
    void SetMouseSelectStart(int Value) { FMouseSelectStart = Value; }
    bool CellSelectorMode() const { return FCellSelectorMode; }
    void SetCellSelectorMode(bool Value) { FCellSelectorMode = Value; }
    bool SelectScrolledUp() const { return FSelectScrolledUp; }
    void NoteScrolledUp() { FSelectScrolledUp = true; }
    // The release ends what the press selected or sized.
    void EndSelectionPress()
    {
        ColSizeFlg = false;
        FMouseSelectMode = TLoomStringGrid::msNormal;
        FMouseSelectStart = -1;
        FSelectScrolledUp = false;
    }
    // The selection's resize handle
    bool MouseResize() const { return FMouseResize; }
    TPoint ResizeCell() const { return FResizeCell; }
    void NoteResizeCell(TPoint Cell) { FResizeCell = Cell; }
    void BeginResize() { FMouseResize = true; }
    void EndResize() { FMouseResize = false; }

    // ---- Sizing columns and rows
    int ColClicked() const { return Colclicked; }
    int RowClicked() const { return Rowclicked; }
    // The cell whose border a sizing press took (-1: none on that axis).
    void SetSizingCell(int ACol, int ARow)
    {
        Colclicked = ACol;
        Rowclicked = ARow;
    }
    void ClearSizingCell() { SetSizingCell(-1, -1); }
    // A column or row was sized: the release fires no cell events.
    bool SizedOnPress() const { return ColSizeFlg; }
    void NoteSized() { ColSizeFlg = true; }
    int SizingOffsetX() const { return Clickposdx; }
    int SizingOffsetY() const { return Clickposdy; }
    void SetSizingOffset(int DX, int DY)
    {
        Clickposdx = DX;
        Clickposdy = DY;
    }
    void SetSizingOffset(TGridAxis Axis, int Value) { (Axis == gaCols ? Clickposdx : Clickposdy) = Value; }
    // Fixed columns and rows sized by their borders, on either axis
    const TFixedSizing &FixedSizing(TGridAxis Axis) const { return FFixedSizing[Axis]; }
    void ArmFixedSizing(TGridAxis Axis, bool Value) { FFixedSizing[Axis].Armed = Value; }
    void DisarmFixedSizing() { FFixedSizing[gaCols].Armed = FFixedSizing[gaRows].Armed = false; }
    void StartFixedSizing(TGridAxis Axis, int Pos)
    {
        FFixedSizing[Axis].Active = true;
        FFixedSizing[Axis].Pos = Pos;
        FFixedSizing[Axis].Index = -1;
    }
    void SetFixedSizingIndex(TGridAxis Axis, int Index) { FFixedSizing[Axis].Index = Index; }
    void MoveFixedSizing(TGridAxis Axis, int Pos) { FFixedSizing[Axis].Pos = Pos; }
    // Ends an active sizing; gives the column (row) it sized, -1 none.
    int EndFixedSizing(TGridAxis Axis)
    {
        FFixedSizing[Axis].Active = false;
        return std::exchange(FFixedSizing[Axis].Index, -1);
    }

    // ---- Pushed fixed cells and cell buttons, spin buttons, drop-down buttons
    TPoint PushedCellButton() const { return FPushedCellButton; }
    void SetPushedCellButton(TPoint Value) { FPushedCellButton = Value; }
    void ClearPushedCellButton() { FPushedCellButton = TPoint(-1, -1); }
    bool FixedCellPushed() const { return FFixedCellPushed; }
    const TRect &PushedFixedCell() const { return FPushedFixedCell; }
    void PushFixedCell(const TRect &R, TPoint Cell)
    {
        FPushedFixedCell = R;
        FPushedCellButton = Cell;
        FFixedCellPushed = true;
    }
    void ReleaseFixedCell() { FFixedCellPushed = false; }
    bool SpinUpClick() const { return FSpinUpClick; }
    bool SpinDnClick() const { return FSpinDnClick; }
    void ClearSpinClicks() { FSpinUpClick = FSpinDnClick = false; }
    void NoteSpinClick(bool Up) { (Up ? FSpinUpClick : FSpinDnClick) = true; }
    bool DropDownDown() const { return FDropDownDown; }
    // A fixed cell's drop-down button pressed: it and the cell look pressed.
    void PressDropDownButton()
    {
        FDropDownDown = true;
        FMouseDown = true;
    }
    // The drop-down button comes up; true when it was down.
    bool ReleaseDropDownButton() { return std::exchange(FDropDownDown, false); }
    bool NoMouseLeave() const { return FNoMouseLeave; }
    void SetNoMouseLeave(bool Value) { FNoMouseLeave = Value; }

    // ---- Hover
    int HoverFixedX() const { return FHoverFixedX; }
    int HoverFixedY() const { return FHoverFixedY; }
    void SetHoverFixed(int ACol, int ARow)
    {
        FHoverFixedX = ACol;
        FHoverFixedY = ARow;
    }
    // The hot fixed cell and the cell or expand button under the pointer
    // ((-1, -1): none); each change gives the one before, to repaint.
    TPoint HotFixedCell() const { return FHotFixedCell; }
    TPoint ChangeHotFixedCell(TPoint Value) { return std::exchange(FHotFixedCell, Value); }
    TPoint HoverButton() const { return FHoverButton; }
    TPoint ChangeHoverButton(TPoint Value) { return std::exchange(FHoverButton, Value); }
    TPoint HoverLinkCell() const { return FHoverLinkCell; }
    int HoverLink() const { return FHoverLink; }
    void SetHoverLink(TPoint Cell, int Link)
    {
        FHoverLinkCell = Cell;
        FHoverLink = Link;
    }
    // No link hovered any more; gives the cell of the one that was.
    TPoint ClearHoverLink()
    {
        const TPoint was = FHoverLinkCell;
        SetHoverLink(TPoint(-1, -1), -1);
        return was;
    }
    const QString &Anchor() const { return FAnchor; }
    void SetAnchor(const QString &Value) { FAnchor = Value; }

    // ---- Links and form controls in cell HTML
    // Where the painter laid a cell's HTML out; null when not painted.
    const THtmlPlace *HtmlPlace(quint64 Key) const
    {
        const auto it = FHtmlPlaces.constFind(Key);
        return it == FHtmlPlaces.constEnd() ? nullptr : &*it;
    }
    void RecordHtmlPlace(quint64 Key, const TRect &T, TFont *Font, bool WordWrap);
    // The held HTML button (CtrlDown) and where it was pressed
    bool CtrlDown() const { return FCtrlDown; }
    TPoint CtrlXY() const { return FCtrlXY; }
    TPoint HtmlDownPoint() const { return FHtmlDownPoint; }
    void PressCellControl(TPoint Cell, TPoint At)
    {
        FCtrlXY = Cell;
        FCtrlDown = true;
        FHtmlDownPoint = At;
    }
    void ReleaseCellControl() { FCtrlDown = false; }
    // The editor over an embedded control
    const QString &CtrlID() const { return FCtrlID; }
    const QString &CtrlType() const { return FCtrlType; }
    bool CtrlEditing() const { return FCtrlEditing; }
    void BeginControlEdit(TPoint Cell, const QString &ID, const QString &Type)
    {
        FCtrlXY = Cell;
        FCtrlID = ID;
        FCtrlType = Type;
        FCtrlEditing = true;
    }
    void EndControlEdit() { FCtrlEditing = false; }
    void ForgetControlType() { FCtrlType.clear(); }
    // The control editors (null: not made yet), each made by Make on first
    // use; a freed component is forgotten.
    TControlEdit *ControlEdit() const { return FControlEdit; }
    TControlCombo *ControlCombo() const { return FControlCombo; }
    template <typename Make> TControlEdit *ControlEditOr(Make &&MakeEdit)
    {
        if (!FControlEdit)
            FControlEdit = MakeEdit();
        return FControlEdit;
    }
    template <typename Make> TControlCombo *ControlComboOr(Make &&MakeCombo)
    {
        if (!FControlCombo)
            FControlCombo = MakeCombo();
        return FControlCombo;
    }
    void ForgetControlEditor(TComponent *Freed);

private:
    int FHoverFixedX = -1;
    int FHoverFixedY = -1;
    int FMouseSelectStart = -1;
    int Colclicked = -1;
    int Rowclicked = -1;
    TPoint FPushedCellButton = TPoint(-1, -1);
    bool FMouseDown = false;
    int Clickposx = 0;
    int Clickposy = 0;
    bool FDoOnClick = false;
    bool FDblClk = false;
    bool FMouseDownMove = false;
    bool FMouseKeepDown = false;
    // The standard grid's mouse operations only (the simulated click).
    bool FStandardMouse = false;
    TMouseSelectMode FMouseSelectMode = TLoomStringGrid::msNormal;
    bool FCellSelectorMode = false;
    // Fixed columns and fixed rows sized by dragging their borders: the
    // same steps on either axis.
    TFixedSizing FFixedSizing[2];
    TRect FPushedFixedCell;
    bool FFixedCellPushed = false;
    bool FMouseResize = false;
    // A fixed column or row was sized: the release fires no cell events.
    bool ColSizeFlg = false;
    // A row range drag scrolled the rows up.
    bool FSelectScrolledUp = false;
    int FOldKeepLeftCol = 0;
    // The current cell when the resize handle was pressed.
    TPoint FResizeCell{-1, -1};
    bool FSelectionClick = false;
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    bool FDropDownDown = false;
    bool FNoMouseLeave = false;
    TPoint FHoverLinkCell = TPoint(-1, -1);
    int FHoverLink = -1;
    TPoint FHtmlDownPoint;
    // where the held HTML button (FCtrlDown) was pressed
    QHash<quint64, THtmlPlace> FHtmlPlaces;
    TPoint FHotFixedCell = TPoint(-1, -1);
    TPoint FHoverButton = TPoint(-1, -1);
    QString FAnchor;
    // How far from the border a sizing press lay: the new size is the
    // pointer's position less the cell's left (top) and this.
    int Clickposdx = 0;
    int Clickposdy = 0;
    bool FCtrlDown = false;
    // an embedded BUTTON is held down
    TPoint FCtrlXY = TPoint(-1, -1);
    QString FCtrlID;
    QString FCtrlType;
    bool FCtrlEditing = false;
    // an embedded control's editor is open
    TControlEdit *FControlEdit = nullptr;
    TControlCombo *FControlCombo = nullptr;
};

// The steps of sizing fixed columns and rows by their borders, once for both
// axes (stringgrid_fixedmouse.cpp).
namespace lwgrid {
// The grid line after fixed column (row) Index: the sizes and lines before it.
int FixedBorder(TLoomStringGrid *Grid, TGridAxis Axis, int Index);
// The dotted line that follows the pointer across (down) the grid, drawn by
// exclusive or: drawing it twice at the same place removes it.
void DrawFixedSizingLine(TLoomStringGrid *Grid, TGridAxis Axis, int At);
// The fixed border under the pointer arms the sizing of its axis; an active
// sizing's line follows the pointer.
void HoverFixedSizing(TLoomStringGrid *Grid, TGridPointerState &State, int X, int Y, bool OnCell);
} // namespace lwgrid
