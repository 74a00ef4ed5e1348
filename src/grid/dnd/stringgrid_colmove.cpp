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
#include "grid/stringgrid_private_p.h"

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
    if (d->FColumnOrder->Count() == 0)
        SetColumnOrder();
    if (F < d->FColumnOrder->Count() && T < d->FColumnOrder->Count()) {
        const int v = d->FColumnOrder->Items(F);
        d->FColumnOrder->Delete(F);
        d->FColumnOrder->Insert(T, v);
    }
    // The standard grid moved the shown widths and the current column. The
    // tables of hidden columns move with the cells, so a hidden column stays
    // hidden and keeps its width whichever way the move was made.
    if (d->FNumHidden > 0) {
        MoveEntry(d->FVisibleCol, F, T);
        MoveEntry(d->FAllColWidths, F, T);
    }
    if (EnhRowColMove)
        ColMoveFlg = true;
    TBaseGrid::ColumnMoved(F, T);

    if (NumHiddenRows() > 0) {
        const int cols = TotalColCount();
        for (int i = 0; i < d->FGridItems->Count(); ++i) {
            TStringList *cells = d->FGridItems->Items(i)->Items();
            while (cells->Count() < std::max({F, T, cols - 1}) + 1)
                cells->Add(QString());
            cells->Move(F, T);
        }
    }
    if (d->FSortSettings->Column >= 0)
        d->FSortSettings->Column = MovedIndex(d->FSortSettings->Column, F, T);
    if (d->FSortSettings->IndexShow)
        for (int i = 0; i < d->FSortIndexes->Count(); ++i)
            d->FSortIndexes->SetSortColumns(i, MovedIndex(d->FSortIndexes->SortColumns(i), F, T));
    if (d->FFloatingFooter->Visible())
        UpdateFooter();

    auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid());
    if (sync && d->FSyncGrid->MoveColumn && !d->FDragState->RepeatingMove()) {
        // The other grid repeats the move without sending it back.
        sync->d->FDragState->RepeatMove([&] { sync->MoveColumn(FromIndex, ToIndex); });
    }
}

// ===========================================================================
// After a row move

bool TLoomStringGrid::Private::FooterTakesLastRow() const
{
    return FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
}

void TLoomStringGrid::RowMoved(int FromIndex, int ToIndex) { HandleRowMoved(FromIndex, ToIndex); }

void TLoomStringGrid::HandleRowMoved(int FromIndex, int ToIndex)
{
    // The footer row is no move target.
    if (d->FooterTakesLastRow() && ToIndex == RowCount() - 1)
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

    auto *sync = dynamic_cast<TLoomStringGrid *>(d->FSyncGrid->Grid());
    if (sync && d->FSyncGrid->MoveRow && !d->FDragState->RepeatingMove()) {
        sync->d->FDragState->RepeatMove([&] { sync->MoveRow(FromIndex, ToIndex); });
    }
}

bool TLoomStringGrid::EndRowDrag(int &Origin, int &Destination, const TPoint &MousePt)
{
    if (d->FooterTakesLastRow() && Destination == RowCount() - 1)
        return false;
    return TBaseGrid::EndRowDrag(Origin, Destination, MousePt);
}

// ===========================================================================
// The drag: the press, the feedback of each mouse move, the drop

void TLoomStringGrid::Private::NoteMovePress(int X, int Y, int ACol, int ARow)
{
    FDragState->ClearMoveTarget();
    q->Movecell = -1;
    if (ACol < 0 || ARow < 0)
        return;
    if (ARow < q->FixedRows() && ACol >= q->FixedCols())
        q->Movecell = ACol;
    else if (ACol < q->FixedCols() && ARow >= q->FixedRows())
        q->Movecell = ARow;
    const TRect r = q->CellRect(ACol, ARow);
    q->MoveOfsX = X - r.Left;
    q->MoveOfsY = Y - r.Top;
}

void TGridDragState::HideArrows()
{
    for (TArrowWindow *a : FArrows)
        if (a)
            a->SetVisible(false);
}

void TLoomStringGrid::Private::PlaceColumnArrows()
{
    TArrowWindow *up = q->ArrowWindow(arrUp), *down = q->ArrowWindow(arrDown);
    const int t = FDragState->MoveTargetCol();
    const bool shown = t >= q->FixedCols() && t >= q->LeftCol() && t < q->LeftCol() + q->VisibleColCount() && t < q->ColCount();
    if (!shown) {
        up->SetVisible(false);
        down->SetVisible(false);
        return;
    }
    const TRect cr = q->CellRect(t, 0);
    const int border = t < q->Movecell ? cr.Left : cr.Left + q->ColWidths(t);
    const TPoint bottom = q->ClientToScreen(TPoint(border - 5, cr.Bottom));
    const TPoint top = q->ClientToScreen(TPoint(border - 5, cr.Top - 8));
    up->SetBounds(bottom.X, bottom.Y, 11, 10);
    down->SetBounds(top.X, top.Y, 10, 9);
    up->SetVisible(true);
    down->SetVisible(true);
}

void TLoomStringGrid::Private::PlaceRowArrows()
{
    TArrowWindow *left = q->ArrowWindow(arrLeft), *right = q->ArrowWindow(arrRight);
    const int t = FDragState->MoveTargetRow();
    const bool shown = t >= q->FixedRows() && t >= q->TopRow() && t < q->TopRow() + q->VisibleRowCount() && t < q->RowCount();
    if (!shown) {
        left->SetVisible(false);
        right->SetVisible(false);
        return;
    }
    const TRect cr = q->CellRect(0, t);
    const int border = t < q->Movecell ? cr.Top : cr.Top + q->RowHeights(t);
    const TPoint l = q->ClientToScreen(TPoint(cr.Left - 10, border - 5));
    const TPoint r = q->ClientToScreen(TPoint(cr.Right, border - 5));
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
    if ((!columns && GridState() != gsRowMoving) || RowCount() <= 1 || (X == d->FPointer->ClickPosX() && Y == d->FPointer->ClickPosY()) ||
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
        d->PlaceColumnArrows();
        d->FDragState->AimColumnMove(c);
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
        const bool footerTarget = d->FooterTakesLastRow() && d->FDragState->MoveTargetRow() == RowCount() - 1;
        if (!footerTarget && c >= 0)
            d->PlaceRowArrows();
        d->FDragState->AimRowMove(r);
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
                d->RepaintRow(0);
            else
                d->RepaintColumn(0);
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
