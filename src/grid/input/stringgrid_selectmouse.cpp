// The mouse on the selection: what a press at the pointer would do (whole
// rows from a fixed column, whole columns from a fixed row, everything from
// the top-left corner, the selection's resize handle) with the pointer that
// shows it, those selections made by the press and widened by dragging over
// the fixed cells, the resize handle's drag that fills the enlarged selection
// with the copied cells, the cell-selector hook, and the clicks on radio
// groups and ratings.

#include "grid/stringgrid_p.h"

#include "platform/ui/forms.h"
#include "platform/ui/images.h"
#include "grid/input/selection_p.h"
#include "grid/input/pointer_p.h"
#include "grid/edit/editsession_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/stringgrid_private_p.h"

#include <QImage>
#include <QPolygon>

using namespace lwgrid;

namespace {

// The grid's pointers: a black shape with a white rim on a 32 x 32 image,
// or the reverse.
std::unique_ptr<TIcon> PointerImage(const QPolygon &Shape, bool Light)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(0);
    const QRgb body = Light ? 0xFFFFFFFF : 0xFF000000, rim = Light ? 0xFF000000 : 0xFFFFFFFF;
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && Shape.containsPoint(QPoint(x, y), Qt::OddEvenFill);
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (inside(x, y))
                img.setPixel(x, y, body);
            else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1))
                img.setPixel(x, y, rim);
        }
    auto icon = std::make_unique<TIcon>();
    icon->SetImage(img);
    return icon;
}

} // namespace

void TLoomStringGrid::RegisterGridCursors()
{
    if (!Screen || Screen->HasCursor(crGridRow))
        return;
    // Right, down, down-right arrows (the tip is the hot spot) and a cross.
    const QPolygon right({{1, 6}, {8, 6}, {8, 2}, {15, 8}, {8, 14}, {8, 10}, {1, 10}});
    const QPolygon down({{6, 1}, {6, 8}, {2, 8}, {8, 15}, {14, 8}, {10, 8}, {10, 1}});
    const QPolygon diagonal({{2, 4}, {4, 2}, {11, 9}, {14, 6}, {14, 14}, {6, 14}, {9, 11}});
    const QPolygon cross(
        {{6, 1}, {10, 1}, {10, 6}, {15, 6}, {15, 10}, {10, 10}, {10, 15}, {6, 15}, {6, 10}, {1, 10}, {1, 6}, {6, 6}});
    Screen->SetCursorImage(crGridRow, *PointerImage(right, false), 15, 8);
    Screen->SetCursorImage(crGridColumn, *PointerImage(down, false), 8, 15);
    Screen->SetCursorImage(crGridAll, *PointerImage(diagonal, false), 14, 14);
    Screen->SetCursorImage(crGridCellSelector, *PointerImage(cross, true), 8, 8);
}

bool TLoomStringGrid::Private::ShowSelectModeCursor()
{
    const bool sizing = q->GridState() == gsColSizing || q->GridState() == gsRowSizing;
    TCursor cursor = crDefault;
    bool own = false;
    if (FPointer->MouseSelectMode() != msNormal && !sizing) {
        if (FPointer->MouseSelectMode() == msURL)
            return true;
        cursor = FPointer->MouseSelectMode() == msColumn ? crGridColumn : FPointer->MouseSelectMode() == msRow ? crGridRow : crGridAll;
        own = true;
    } else if (FPointer->CellSelectorMode()) {
        cursor = crGridCellSelector;
        own = true;
    }
    const TFixedSizing fixedSizing[2] = {FPointer->FixedSizing(gaCols), FPointer->FixedSizing(gaRows)};
    if (fixedSizing[gaCols].Armed || fixedSizing[gaCols].Active) {
        cursor = crHSplit;
        own = true;
    } else if (fixedSizing[gaRows].Armed || fixedSizing[gaRows].Active) {
        cursor = crVSplit;
        own = true;
    }
    if (!own)
        return false;
    RegisterGridCursors();
    q->ShowCursorShape(cursor);
    return true;
}

// ===========================================================================
// The pointer moving

bool TLoomStringGrid::Private::OnResizeHandle(int X, int Y)
{
    if (!FSelState->Resizer() || !FSelState->Rectangle())
        return false;
    const TGridRect s = q->Selection();
    const TRect r = q->CellRect(s.Right, s.Bottom);
    if (r.IsEmpty())
        return false;
    // The painted handle's corner with the grid line beside it.
    const int left = q->BiDiMode() == bdRightToLeft ? r.Left - 1 : r.Right - 5;
    return TRect(left, r.Bottom - 5, left + 6, r.Bottom + 1).Contains(TPoint(X, Y));
}

void TLoomStringGrid::Private::TrackSelectMouse(int X, int Y)
{
    if (q->ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);

    // Whole rows or columns widened from the press on a fixed cell.
    if (FPointer->MouseSelectStart() >= 0 && FMouseActions->RowSelect && FPointer->MouseSelectMode() == msRow) {
        const int last = q->RowCount() - FFixedFooters - 1;
        if (Y > q->Height() - 4 && q->TopRow() + q->VisibleRowCount() < q->RowCount()) {
            q->SetTopRow(q->TopRow() + 1);
            q->MouseToCell(X, Y, c, r);
        } else if (Y < q->CellRect(0, 0).Bottom && q->TopRow() > q->FixedRows()) {
            q->SetTopRow(q->TopRow() - 1);
            FPointer->NoteScrolledUp();
            r = q->TopRow();
        }
        if (r >= q->FixedRows() && r <= last)
            q->SetSelection(TGridRect(q->FixedCols(), FPointer->MouseSelectStart(), q->ColCount() - 1, r));
    }
    // Over the fixed columns the columns reach the first one that is not fixed.
    if (FPointer->MouseSelectStart() >= 0 && FMouseActions->ColSelect && FPointer->MouseSelectMode() == msColumn && c >= 0)
        q->SetSelection(TGridRect(FPointer->MouseSelectStart(), q->FixedRows(), std::max(c, q->FixedCols()), q->RowCount() - 1));

    // Fixed borders under the pointer, the sizing line following it.
    const bool onCell = c >= 0 && r >= 0;
    HoverFixedSizing(q, *FPointer, X, Y, onCell);

    // What a press here would do.
    FPointer->SetMouseSelectMode(msNormal);
    const bool border = q->IsSizingBorder(X, Y);
    const bool footerRow = FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow &&
                           r == q->RowCount() - 1;
    if (OnResizeHandle(X, Y))
        FPointer->SetMouseSelectMode(msResize);
    else if (onCell && c < q->FixedCols() && r < q->FixedRows() && FMouseActions->AllSelect)
        FPointer->SetMouseSelectMode(msAll);
    else if (onCell && r < q->FixedRows() && c >= q->FixedCols() && FMouseActions->ColSelect && !border)
        FPointer->SetMouseSelectMode(msColumn);
    else if (onCell && c < q->FixedCols() && (r >= q->FixedRows() || FPointer->SelectScrolledUp()) && !footerRow &&
             FMouseActions->RowSelect && !border && !q->IsNodeButtonHit(r, X))
        FPointer->SetMouseSelectMode(msRow);
}

void TLoomStringGrid::Private::LeaveSelectMouse()
{
    FPointer->SetMouseSelectMode(msNormal);
    FPointer->DisarmFixedSizing();
}

// ===========================================================================
// The press

void TLoomStringGrid::Private::StartResizeDrag(TMessage &Message, int X, int Y, bool Standard)
{
    const TGridRect sel = q->Selection();
    FPointer->NoteResizeCell(TPoint(q->Col(), q->Row()));
    FDragState->NoteDragSource(sel);
    q->CopySelectionToClipboard();
    FPointer->BeginResize();
    if (Standard)
        q->TBaseGrid::WndProc(Message);
    // The selection and its current cell as they were; the drag then widens
    // the selection from its top-left cell (SelectingMouseMove).
    SetSelectionWithCell(sel, FPointer->ResizeCell().X, FPointer->ResizeCell().Y);
    q->StartSelecting();
    q->MouseMove(0, X, Y);
    Message.Result = 1;
}

bool TLoomStringGrid::Private::PressResizeHandle(TMessage &Message, int X, int Y)
{
    if (!OnResizeHandle(X, Y))
        return false;
    StartResizeDrag(Message, X, Y, !(q->Options() & goEditing) && !FMouseActions->RangeSelectAndEdit);
    return true;
}

bool TLoomStringGrid::Private::PressSelectorOrResize(TMessage &Message, int ACol, int ARow, int X, int Y)
{
    if (FPointer->CellSelectorMode()) {
        q->FormulaCellSelected(ACol, ARow);
        return true;
    }
    if (FPointer->MouseSelectMode() == msResize) {
        StartResizeDrag(Message, X, Y, !(q->Options() & goEditing));
        return true;
    }
    return false;
}

void TLoomStringGrid::Private::PressFixedSelection(int ACol, int ARow, WPARAM Keys)
{
    const bool shift = (Keys & MK_SHIFT) != 0;
    const TGridRect sel = q->Selection();
    auto select = [&](const TGridRect &R) {
        q->HideSelection();
        if (FMouseActions->DisjunctCellSelect())
            FSelState->ClearCells();
        q->SetSelection(R);
        FSelState->Reveal();
        q->SetShowSel(FSelState->ShowSelection());
        // What the grid does when it loses the focus, without losing it:
        // a changed selection joins the disjunct rows.
        if (FSelState->ChangedFlag() && FMouseActions->DisjunctRowSelect())
            for (int r = q->Selection().Top; r <= q->Selection().Bottom; ++r)
                q->SetRowSelect(r, true);
        FSelState->SetChangedFlag(false);
    };
    auto focus = [&] {
        if (q->CanFocus() && !q->Focused())
            q->SetFocus();
    };
    if (ACol < q->FixedCols() && ARow < q->FixedRows() && FMouseActions->AllSelect && (q->Options() & goRangeSelect) &&
        FPointer->MouseSelectMode() == msAll) {
        focus();
        q->ExportNotification(esExportStart, -1);
        q->ExportNotification(esExportNewRow, q->RowCount() - 1);
        q->ExportNotification(esExportFail, -1);
        TGridRect all(q->FixedCols(), q->FixedRows(), q->ColCount() - 1, q->RowCount() - 1);
        q->AdjustSelectAll(all);
        select(all);
    } else if (ACol < q->FixedCols() && ARow >= q->FixedRows() && FMouseActions->RowSelect && FPointer->MouseSelectMode() == msRow) {
        if (q->EditMode())
            focus();
        // Shift keeps the current row and widens to the pressed one.
        select(TGridRect(q->FixedCols(), shift ? sel.Top : ARow, q->ColCount() - 1, ARow));
        FPointer->SetMouseSelectStart(ARow);
        if (!FRowIndicator->Empty())
            q->RepaintCol(0);
    } else if (ARow < q->FixedRows() && ACol >= q->FixedCols() && FMouseActions->ColSelect &&
               (q->Options() & goRangeSelect) && FPointer->MouseSelectMode() == msColumn) {
        focus();
        int left = ACol, right = ACol;
        if (shift) {
            if (ACol < sel.Left)
                right = sel.Right;
            else
                left = sel.Left;
        }
        select(TGridRect(left, q->FixedRows(), right, q->RowCount() - 1));
        FPointer->SetMouseSelectStart(ACol);
    }
}

// ===========================================================================
// Radio groups and ratings

void TLoomStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y)
{
    if (ACol < 0 || ARow < 0)
        return;
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    TCellGraphic *g = GetCellGraphic(b.X, b.Y);
    if (!g || g->CellType != ctRadio)
        return;
    const int bc = DisplColIndex(b.X);
    // The items are measured in the cell's font.
    d->CanvasToCellLook(bc, b.Y, false);
    if (!IsFixed(b.X, b.Y) && bc >= FixedCols() && b.Y >= FixedRows() && (bc != Col() || b.Y != Row()))
        TBaseGrid::FocusCell(bc, b.Y, true);

    auto *items = dynamic_cast<TStrings *>(g->CellBitmap());
    const int count = items ? items->Count() : 0;
    const int spacing = d->FControlLook->ControlStyle() >= csWinXP ? 16 : d->FControlLook->RadioSize;
    const int itemHeight = std::max(spacing, Canvas()->TextHeight(QStringLiteral("gh")));
    // An item spans from the end of the one before it; a point on the
    // boundary between two belongs to neither.
    int idx = -1, from = 0;
    for (int i = 0; i < count && idx < 0; ++i) {
        const int to = from + (g->CellBoolean ? Canvas()->TextWidth(items->Get(i)) + spacing : itemHeight);
        const int p = g->CellBoolean ? X : Y;
        if (p > from && p < to)
            idx = i;
        from = to;
    }
    if (idx < 0)
        return;
    // A group that keeps no index (below -1) follows its cell text.
    if (g->CellIndex >= -1)
        SetRadioIdx(b.X, b.Y, idx);
    else
        SetCells(b.X, b.Y, items->Get(idx));
    g->CellVar = idx;
    SetCells(b.X, b.Y, Cells(b.X, b.Y));
    RepaintCell(bc, b.Y);
    Fire(OnRadioClick, this, b.X, b.Y, idx);
}

bool TLoomStringGrid::Private::PressRadioGroup(int ACol, int ARow, int X, int Y)
{
    const TPoint b = q->BaseCell(q->RealColIndex(ACol), ARow);
    if (!q->IsRadio(b.X, b.Y) || (!q->IsEditable(b.X, b.Y) && !FControlLook->RadioAlwaysActive))
        return false;
    q->HideInplaceEdit();
    const TRect cr = q->CellRect(q->DisplColIndex(b.X), b.Y);
    q->ClickRadioGroup(ACol, ARow, X - cr.Left, Y - cr.Top);
    if (q->CanFocus() && !q->Focused())
        q->SetFocus();
    return true;
}

bool TLoomStringGrid::Private::PressRating(int ACol, int ARow, int X)
{
    const TPoint b = q->BaseCell(q->RealColIndex(ACol), ARow);
    if (!q->HasRating(b.X, b.Y) || !q->IsEditable(b.X, b.Y))
        return false;
    q->HideInplaceEdit();
    const int bc = q->DisplColIndex(b.X);
    // Every 9 pixels from the cell's left edge is half a point.
    double rate = ((X - q->CellRect(bc, b.Y).Left) / 9) / 2.0;
    if (q->RatingChange(b.X, b.Y, rate)) {
        q->SetFloats(b.X, b.Y, rate);
        q->RepaintCell(bc, b.Y);
    }
    return true;
}

// ===========================================================================
// The release

void TLoomStringGrid::Private::ReleaseSelectionResize()
{
    if (!FPointer->MouseResize())
        return;
    FPointer->EndResize();
    const TGridRect orig = FDragState->DragSource();
    TGridRect now = q->Selection();
    // The handler may change what the paste fills.
    Fire(q->OnSelectionResize, q, orig, now);
    if (!(now == q->Selection()))
        q->SetSelection(now);
    // No editor opens over the cells the paste writes.
    q->HideInplaceEdit();
    q->PasteSelectionFromClipboard();
    Fire(q->OnSelectionResized, q, orig, now);
}
