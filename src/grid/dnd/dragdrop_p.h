#pragma once

// Drag and drop over a string grid, its drag scrolling, column and row moves and
// panning with the wheel button.

#include "grid/stringgrid.h"
#include "grid/stringgrid_p.h"

#include <utility>

class TLSGDropTarget;

// The drag state with its operations; its fields are written here and in
// the operations that stringgrid_colmove.cpp, stringgrid_dragdrop.cpp and
// grid/stringgrid_scroll.cpp define.
class TGridDragState
{
public:
    // ---- the drop target and what a drop leaves
    // The drop target made for the grid (null: none yet), and whether it is
    // registered for the grid's window.
    TLSGDropTarget *DropTarget() const { return FGridDropTarget; }
    void KeepDropTarget(TLSGDropTarget *Target) { FGridDropTarget = Target; }
    bool DropTargetRegistered() const { return FOleDropTargetAssigned; }
    void NoteDropTargetRegistered(bool Registered) { FOleDropTargetAssigned = Registered; }
    // Whether the last drop stored only part of what it carried; cleared.
    bool TakeDropPart() { return std::exchange(FDropPart, false); }
    void NoteDropPart(bool Part) { FDropPart = Part; }

    // ---- what the grid's other concerns ask and set
    // The cells a drag of the grid's own takes along.
    const TGridRect &DragSource() const { return FDropSelection; }
    void NoteDragSource(const TGridRect &Cells) { FDropSelection = Cells; }
    void ForgetDragSource() { FDropSelection = TGridRect(-1, -1, -1, -1); }
    // Rows inserted above the dragged cells move them down.
    void ShiftDragSource(int Rows)
    {
        FDropSelection.Top += Rows;
        FDropSelection.Bottom += Rows;
    }
    // What a drop of the grid's own drag stored in the grid: a move clears
    // only the dragged cells outside it.
    const TGridRect &SelfDropped() const { return FSelfDropped; }
    void NoteSelfDropped(const TGridRect &Cells) { FSelfDropped = Cells; }
    void ForgetSelfDropped() { FSelfDropped = TGridRect(-1, -1, -1, -1); }
    // A column dragged out of the column list panel.
    void ColumnDragStarted(int Col, int Index, TListBox *List)
    {
        FOleDragCol = Col;
        FOleDragIndex = Index;
        FOleDragList = List;
    }
    // The column dragged out of the list (-1: none), its item in the list.
    int ListColumnDragged() const { return FOleDragCol; }
    int ListColumnIndex() const { return FOleDragIndex; }
    TListBox *ListColumnList() const { return FOleDragList; }
    void ListColumnDropped() { FOleDragCol = -1; }

    // ---- moving a column or a row with the mouse
    // The column or row a move would put the moved one at (-1: no move
    // under way; the other index is 0 during a move).
    int MoveTargetCol() const { return FMoveColInd; }
    int MoveTargetRow() const { return FMoveRowInd; }
    void ClearMoveTarget() { FMoveColInd = FMoveRowInd = -1; }
    void AimColumnMove(int Col)
    {
        FMoveColInd = Col;
        FMoveRowInd = 0;
    }
    void AimRowMove(int Row)
    {
        FMoveRowInd = Row;
        FMoveColInd = 0;
    }
    // A move repeated from a synchronised grid is not sent back to it: the
    // step runs with the mark set.
    bool RepeatingMove() const { return FSyncedMove; }
    template <typename F> void RepeatMove(F &&Step) { lwgrid::WithFlagSet(FSyncedMove, Step); }

    // ---- scrolling while something is dragged over the grid
    // The arrow window of a direction, made by MakeArrow on first use.
    template <typename Make> TArrowWindow *Arrow(int Direction, Make &&MakeArrow)
    {
        TArrowWindow *&a = FArrows[Direction];
        if (!a)
            a = MakeArrow();
        return a;
    }
    // The arrow windows made so far (null: not made).
    const auto &Arrows() const { return FArrows; }
    // Every arrow hidden (stringgrid_colmove.cpp); the drop's feedback, the
    // up, down and left arrows, hidden (stringgrid_dragdrop.cpp).
    void HideArrows();
    void HideDropArrows();
    // The directions the drag scrolls in (0: none).
    TDragScrollDirections DragScrollDirections() const { return FDragScrollDirection; }
    void AimDragScroll(TDragScrollDirections Directions) { FDragScrollDirection = Directions; }
    // The timer that scrolls while the drag stays near an edge (null: none
    // runs); the state holds the one started until it is stopped and freed
    // (stringgrid_scroll.cpp).
    TTimer *DragTimer() const { return FDragTmr; }
    void StartDragTimer(TTimer *Timer) { FDragTmr = Timer; }
    void FreeDragTimer();

    // ---- panning with the wheel button
    bool WheelPanning() const { return FWheelPan; }
    // Panning starts at Pos with Cursor shown; the cursor and the hint
    // settings it replaces come back when it ends.
    void BeginWheelPan(const TPoint &Pos, TCursor Cursor, TCursor PrevCursor, bool ShowHint, bool ParentShowHint)
    {
        FWheelPan = true;
        FWheelPanPos = Pos;
        FWheelPanCursor = Cursor;
        FWheelPanPrevCursor = PrevCursor;
        FWheelPanShowHint = ShowHint;
        FWheelPanParentShowHint = ParentShowHint;
    }
    struct TWheelPanRestore
    {
        TCursor Cursor;
        bool ShowHint;
        bool ParentShowHint;
    };
    TWheelPanRestore EndWheelPan()
    {
        FWheelPan = false;
        FWheelPanCursor = crDefault;
        return {FWheelPanPrevCursor, FWheelPanShowHint, FWheelPanParentShowHint};
    }
    // Where the panning started (its marker's place) and the cursor it shows.
    const TPoint &WheelPanOrigin() const { return FWheelPanPos; }
    TCursor WheelPanCursor() const { return FWheelPanCursor; }
    void ShowWheelPanCursor(TCursor Cursor) { FWheelPanCursor = Cursor; }


private:
    TLSGDropTarget *FGridDropTarget = nullptr;
    bool FOleDropTargetAssigned = false;
    int FOleDragCol = -1;
    int FOleDragIndex = -1;
    TListBox *FOleDragList = nullptr;
    TGridRect FDropSelection = TGridRect(-1, -1, -1, -1);
    TGridRect FSelfDropped = TGridRect(-1, -1, -1, -1);
    int FMoveColInd = -1;
    int FMoveRowInd = -1;
    bool FSyncedMove = false;
    TArrowWindow *FArrows[4] = {nullptr, nullptr, nullptr, nullptr};
    TTimer *FDragTmr = nullptr;
    TDragScrollDirections FDragScrollDirection = 0;
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    TCursor FWheelPanCursor = crDefault;
    TCursor FWheelPanPrevCursor = crDefault;
    bool FWheelPanShowHint = false;
    bool FWheelPanParentShowHint = true;
    // The last drop stored only part of what it carried (cells the user may
    // not paste into, a refusing handler, cells beyond the grid).
    bool FDropPart = false;
};
