// The end of a left release on a cell: the check box or radio group under it
// reports the release, the release of an auto-size double click ends there,
// a release on a header border or on a header's drop-down or filter button
// never sorts, and a click on the sort row sorts by the column.

#include "grid/stringgrid_p.h"
#include "grid/input/pointer_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// A release this close to a header border (in pixels) belongs to sizing.
constexpr int BorderTolerance = 3;
// The width of a header's drop-down or filter button at its right edge.
constexpr int HeaderButtonWidth = 16;

} // namespace

bool TLoomStringGrid::Private::ReleaseOnCellButton(int X, int Y, int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || q->GridState() != gsNormal)
        return false;
    const TPoint b = q->BaseCell(q->RealColIndex(ACol), ARow);
    const int bc = q->DisplColIndex(b.X);
    const TPoint p(X, Y);
    return (q->HasButton(b.X, b.Y) && q->CellButtonRect(bc, b.Y).Contains(p)) ||
           (q->HasExpand(b.X, b.Y) && q->ExpandButtonRect(bc, b.Y).Contains(p));
}

bool TLoomStringGrid::Private::ShowsFixedDropDown(int ARealCol)
{
    bool show = FControlLook->FixedDropDownButton;
    if (show)
        Fire(q->OnCanShowFixedDropDown, q, ARealCol, show);
    return show;
}

void TLoomStringGrid::Private::ReleaseCellClick(WPARAM Keys, int X, int Y, int ACol, int ARow, bool ColumnMoved)
{
    // The release of an auto-size double click is the last one it swallows.
    const bool autoSized = FPointer->TakeDoubleClick();
    // A finished move fires no cell events.
    if (ACol < 0 || ARow < 0 || q->ColMoveFlg || FPointer->SizedOnPress())
        return;
    if (ACol < q->FixedCols() && !FSortSettings->FixedCols)
        return;
    const int rc = q->RealColIndex(ACol);
    if (q->HasCheckBox(rc, ARow)) {
        bool state = false;
        q->GetCheckBoxState(rc, q->RealRowIndex(ARow), state);
        Fire(q->OnCheckBoxMouseUp, q, rc, ARow, state);
    } else if (q->GetCellType(rc, ARow) == ctRadio) {
        const TCellGraphic *g = q->GetCellGraphic(rc, ARow);
        Fire(q->OnRadioMouseUp, q, rc, ARow, g ? g->CellVar.toInt() : -1);
    }
    // Only a click on the sort row goes on.
    if (autoSized || ARow != FSortSettings->Row)
        return;
    const TRect cr = q->CellRect(ACol, ARow);
    if (ARow == 0 && (q->Options() & goColSizing) &&
        (std::abs(X - cr.Left) <= BorderTolerance || std::abs(X - cr.Right) <= BorderTolerance))
        return;
    if (X > cr.Right - HeaderButtonWidth && (ShowsFixedDropDown(rc) || q->GetColumnFilter(rc)))
        return;

    // It sorts when the press was there too; not after a column move or on a
    // check box.
    int pc = -1, pr = -1;
    q->MouseToCell(FPointer->ClickPosX(), FPointer->ClickPosY(), pc, pr);
    if (pr == FSortSettings->Row && q->FixedRows() > 0 && !q->IsInCheckBox(rc, ARow, X, Y) &&
        FSortSettings->Show && !ColumnMoved && q->RowCount() > 2) {
        TShiftState shift = 0;
        if (Keys & MK_SHIFT)
            shift |= ssShift;
        if (Keys & MK_CONTROL)
            shift |= ssCtrl;
        q->ClickSort(ACol, shift);
    }
}
