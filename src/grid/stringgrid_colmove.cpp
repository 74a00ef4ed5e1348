// Moving columns and rows: what follows every move, whoever started it (the
// column order, the visibility and width tables of hidden columns, the cells
// of hidden rows, the sort column and sort indexes, the footer, a grid that
// repeats the moves), and the mouse drag of a header or a fixed row cell with
// its feedback (the drop arrows, the cursor, the scrolling, the floating
// picture or header button of stringgrid_movefeedback.cpp) and its drop.

#include "grid/stringgrid_p.h"

#include "controls/gridauxwindows.h"
#include "platform/ui/forms.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"

using namespace lwgrid;

namespace {

// Where index I ends when the element at From is taken out and inserted at
// To: the ones between shift one place towards From.
int MovedIndex(int I, int From, int To)
{
    if (I == From)
        return To;
    if (From < To && I > From && I <= To)
        return I - 1;
    if (From > To && I >= To && I < From)
        return I + 1;
    return I;
}

template <class A> void MoveEntry(A &Array, int From, int To)
{
    if (From < 0 || To < 0 || From >= int(Array.size()) || To >= int(Array.size()) || From == To)
        return;
    const auto v = Array[size_t(From)];
    if (From < To)
        std::copy(Array.begin() + From + 1, Array.begin() + To + 1, Array.begin() + From);
    else
        std::copy_backward(Array.begin() + To, Array.begin() + From, Array.begin() + From + 1);
    Array[size_t(To)] = v;
}

// The standard grid's scroll timer, run while the mouse selects or drags.
constexpr UINT_PTR MoveScrollTimer = 1;

} // namespace

// ===========================================================================
// After a column move

void TLoomStringGrid::ColumnMoved(int FromIndex, int ToIndex) { HandleColumnMoved(FromIndex, ToIndex); }

void TLoomStringGrid::HandleColumnMoved(int FromIndex, int ToIndex)
{
    // The same positions among all columns, hidden ones included.
    const int F = RealColIndex(FromIndex), T = RealColIndex(ToIndex);

    // Every move is recorded, so moved columns can be found and put back.
    if (FColumnOrder->Count() == 0)
        SetColumnOrder();
    if (F < FColumnOrder->Count() && T < FColumnOrder->Count()) {
        const int v = FColumnOrder->Items(F);
        FColumnOrder->Delete(F);
        FColumnOrder->Insert(T, v);
    }
    // The standard grid moved the shown widths and the current column. The
    // tables of hidden columns move with the cells, so a hidden column stays
    // hidden and keeps its width whichever way the move was made.
    if (FNumHidden > 0) {
        MoveEntry(FVisibleCol, F, T);
        MoveEntry(FAllColWidths, F, T);
    }
    if (EnhRowColMove)
        ColMoveFlg = true;
    TBaseGrid::ColumnMoved(F, T);

    if (NumHiddenRows() > 0) {
        const int cols = TotalColCount();
        for (int i = 0; i < FGridItems->Count(); ++i) {
            TStringList *cells = FGridItems->Items(i)->Items();
            while (cells->Count() < std::max({F, T, cols - 1}) + 1)
                cells->Add(QString());
            cells->Move(F, T);
        }
    }
    if (FSortSettings->Column >= 0)
        FSortSettings->Column = MovedIndex(FSortSettings->Column, F, T);
    if (FSortSettings->IndexShow)
        for (int i = 0; i < FSortIndexes->Count(); ++i)
            FSortIndexes->SetSortColumns(i, MovedIndex(FSortIndexes->SortColumns(i), F, T));
    if (FFloatingFooter->Visible())
        UpdateFooter();

    auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid());
    if (sync && FSyncGrid->MoveColumn && !FDragState->RepeatingMove()) {
        // The other grid repeats the move without sending it back.
        sync->FDragState->RepeatMove([&] { sync->MoveColumn(FromIndex, ToIndex); });
    }
}

// ===========================================================================
// After a row move

bool TLoomStringGrid::FooterTakesLastRow() const
{
    return FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
}

void TLoomStringGrid::RowMoved(int FromIndex, int ToIndex) { HandleRowMoved(FromIndex, ToIndex); }

void TLoomStringGrid::HandleRowMoved(int FromIndex, int ToIndex)
{
    // The footer row is no move target.
    if (FooterTakesLastRow() && ToIndex == RowCount() - 1)
        return;
    // The standard data move would fire OnRowMoved before the heights moved.
    TMovedEvent held = std::move(OnRowMoved);
    OnRowMoved = nullptr;
    try {
        TBaseGrid::RowMoved(FromIndex, ToIndex);
    } catch (...) {
        OnRowMoved = std::move(held);
        throw;
    }
    OnRowMoved = std::move(held);
    if (EnhRowColMove)
        ColMoveFlg = true;
    Fire(OnRowMoved, this, FromIndex, ToIndex);

    auto *sync = dynamic_cast<TLoomStringGrid *>(FSyncGrid->Grid());
    if (sync && FSyncGrid->MoveRow && !FDragState->RepeatingMove()) {
        sync->FDragState->RepeatMove([&] { sync->MoveRow(FromIndex, ToIndex); });
    }
}

bool TLoomStringGrid::EndRowDrag(int &Origin, int &Destination, const TPoint &MousePt)
{
    if (FooterTakesLastRow() && Destination == RowCount() - 1)
        return false;
    return TBaseGrid::EndRowDrag(Origin, Destination, MousePt);
}

// ===========================================================================
// The drag: the press, the feedback of each mouse move, the drop

void TLoomStringGrid::NoteMovePress(int X, int Y, int ACol, int ARow)
{
    FDragState->ClearMoveTarget();
    Movecell = -1;
    if (ACol < 0 || ARow < 0)
        return;
    if (ARow < FixedRows() && ACol >= FixedCols())
        Movecell = ACol;
    else if (ACol < FixedCols() && ARow >= FixedRows())
        Movecell = ARow;
    const TRect r = CellRect(ACol, ARow);
    MoveOfsX = X - r.Left;
    MoveOfsY = Y - r.Top;
}

void TLoomStringGrid::HideMoveArrows()
{
    for (TArrowWindow *a : FDragState->Arrows())
        if (a)
            a->SetVisible(false);
}

void TLoomStringGrid::PlaceColumnArrows()
{
    TArrowWindow *up = ArrowWindow(arrUp), *down = ArrowWindow(arrDown);
    const int t = FDragState->MoveTargetCol();
    const bool shown = t >= FixedCols() && t >= LeftCol() && t < LeftCol() + VisibleColCount() && t < ColCount();
    if (!shown) {
        up->SetVisible(false);
        down->SetVisible(false);
        return;
    }
    const TRect cr = CellRect(t, 0);
    const int border = t < Movecell ? cr.Left : cr.Left + ColWidths(t);
    const TPoint bottom = ClientToScreen(TPoint(border - 5, cr.Bottom));
    const TPoint top = ClientToScreen(TPoint(border - 5, cr.Top - 8));
    up->SetBounds(bottom.X, bottom.Y, 11, 10);
    down->SetBounds(top.X, top.Y, 10, 9);
    up->SetVisible(true);
    down->SetVisible(true);
}

void TLoomStringGrid::PlaceRowArrows()
{
    TArrowWindow *left = ArrowWindow(arrLeft), *right = ArrowWindow(arrRight);
    const int t = FDragState->MoveTargetRow();
    const bool shown = t >= FixedRows() && t >= TopRow() && t < TopRow() + VisibleRowCount() && t < RowCount();
    if (!shown) {
        left->SetVisible(false);
        right->SetVisible(false);
        return;
    }
    const TRect cr = CellRect(0, t);
    const int border = t < Movecell ? cr.Top : cr.Top + RowHeights(t);
    const TPoint l = ClientToScreen(TPoint(cr.Left - 10, border - 5));
    const TPoint r = ClientToScreen(TPoint(cr.Right, border - 5));
    left->SetBounds(l.X, l.Y, 9, 11);
    right->SetBounds(r.X, r.Y, 9, 11);
    left->SetVisible(true);
    right->SetVisible(true);
}

void TLoomStringGrid::MoveDragStep(int X, int Y)
{
    if (ComponentState() & csDesigning)
        return;
    auto cancel = [this] {
        // A refused drag ends at once, its marker line taken away.
        KillTimer(MoveScrollTimer);
        if (m_moveDrawn)
            DrawMove();
        m_moveDrawn = false;
        m_gridState = gsNormal;
        EndMoveFeedback();
    };
    bool allow = true;
    if (GridState() == gsColMoving) {
        Fire(OnColumnMove, this, Movecell, allow);
        if (!allow) {
            cancel();
            return;
        }
    } else if (GridState() == gsRowMoving) {
        Fire(OnRowMove, this, Movecell, allow);
        if (!allow) {
            cancel();
            return;
        }
    }
    const bool columns = GridState() == gsColMoving;
    if ((!columns && GridState() != gsRowMoving) || RowCount() <= 1 || (X == FPointer->ClickPosX() && Y == FPointer->ClickPosY()) ||
        !EnhRowColMove)
        return;
    allow = true;
    Fire(OnStartBlockFocus, this);

    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    ShowMoveFeedback(X, Y, c, r);
    TGridDrawInfo di;
    CalcDrawInfo(di);
    if (columns) {
        PlaceColumnArrows();
        FDragState->AimColumnMove(c);
        Fire(OnColumnMoving, this, c, allow);
        // Scrolling while the pointer is beyond the shown columns.
        if (FixedCols() + VisibleColCount() < ColCount()) {
            if (X < di.Horz.FixedBoundary && LeftCol() > FixedCols()) {
                SetLeftCol(LeftCol() - 1);
                Repaint();
            } else if (X > Width() && LeftCol() + VisibleColCount() < ColCount()) {
                SetLeftCol(LeftCol() + 1);
                Repaint();
            }
        }
    } else {
        const bool footerTarget = FooterTakesLastRow() && FDragState->MoveTargetRow() == RowCount() - 1;
        if (!footerTarget && c >= 0)
            PlaceRowArrows();
        FDragState->AimRowMove(r);
        Fire(OnRowMoving, this, r, allow);
        if (FixedRows() + VisibleRowCount() < RowCount()) {
            if (Y < di.Vert.FixedBoundary && TopRow() > FixedRows()) {
                SetTopRow(TopRow() - 1);
                Repaint();
            } else if (Y > Height() && TopRow() + VisibleRowCount() < RowCount()) {
                SetTopRow(TopRow() + 1);
                Repaint();
            }
        }
    }
    Screen->SetCursor(allow ? crDrag : crNoDrop);
}

bool TLoomStringGrid::MoveDragDrop(int X, int Y)
{
    const TCursor cursor = Screen->Cursor();
    const bool columns = GridState() == gsColMoving;
    if ((cursor != crDrag && cursor != crNoDrop) || (!columns && GridState() != gsRowMoving) || !EnhRowColMove)
        return false;
    EndMoveFeedback();
    Fire(OnEndBlockFocus, this);
    Screen->SetCursor(crDefault);
    // The standard release finds the grid idle and moves nothing itself.
    KillTimer(MoveScrollTimer);
    if (m_moveDrawn)
        DrawMove();
    m_moveDrawn = false;
    m_gridState = gsNormal;
    if (cursor == crNoDrop) {
        if (Movecell >= 0) {
            if (columns)
                RepaintRow(0);
            else
                RepaintColumn(0);
        }
        return true;
    }
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (columns && Movecell >= FixedCols() && c >= FixedCols() && c != Movecell)
        MoveColumn(Movecell, c);
    else if (!columns && Movecell >= FixedRows() && r >= FixedRows() && r != Movecell)
        MoveRow(Movecell, r);
    return true;
}
