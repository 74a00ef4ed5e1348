// The end of a left release on a cell: the check box or radio group under it
// reports the release, the release of an auto-size double click ends there,
// a release on a header border or on a header's drop-down or filter button
// never sorts, and a click on the sort row sorts by the column.

#include "grid/stringgrid_p.h"
#include "grid/input/pointer_p.h"

using namespace lwgrid;

namespace {

// A release this close to a header border (in pixels) belongs to sizing.
constexpr int BorderTolerance = 3;
// The width of a header's drop-down or filter button at its right edge.
constexpr int HeaderButtonWidth = 16;

} // namespace

bool TLoomStringGrid::ReleaseOnCellButton(int X, int Y, int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || GridState() != gsNormal)
        return false;
    const TPoint b = BaseCell(RealColIndex(ACol), ARow);
    const int bc = DisplColIndex(b.X);
    const TPoint p(X, Y);
    return (HasButton(b.X, b.Y) && CellButtonRect(bc, b.Y).Contains(p)) ||
           (HasExpand(b.X, b.Y) && ExpandButtonRect(bc, b.Y).Contains(p));
}

bool TLoomStringGrid::ShowsFixedDropDown(int ARealCol)
{
    bool show = FControlLook->FixedDropDownButton;
    if (show)
        Fire(OnCanShowFixedDropDown, this, ARealCol, show);
    return show;
}

void TLoomStringGrid::ReleaseCellClick(WPARAM Keys, int X, int Y, int ACol, int ARow, bool ColumnMoved)
{
    // The release of an auto-size double click is the last one it swallows.
    const bool autoSized = FPointer->TakeDoubleClick();
    // A finished move fires no cell events.
    if (ACol < 0 || ARow < 0 || ColMoveFlg || FPointer->SizedOnPress())
        return;
    if (ACol < FixedCols() && !FSortSettings->FixedCols)
        return;
    const int rc = RealColIndex(ACol);
    if (HasCheckBox(rc, ARow)) {
        bool state = false;
        GetCheckBoxState(rc, RealRowIndex(ARow), state);
        Fire(OnCheckBoxMouseUp, this, rc, ARow, state);
    } else if (GetCellType(rc, ARow) == ctRadio) {
        const TCellGraphic *g = GetCellGraphic(rc, ARow);
        Fire(OnRadioMouseUp, this, rc, ARow, g ? g->CellVar.toInt() : -1);
    }
    // Only a click on the sort row goes on.
    if (autoSized || ARow != FSortSettings->Row)
        return;
    const TRect cr = CellRect(ACol, ARow);
    if (ARow == 0 && (Options() & goColSizing) &&
        (std::abs(X - cr.Left) <= BorderTolerance || std::abs(X - cr.Right) <= BorderTolerance))
        return;
    if (X > cr.Right - HeaderButtonWidth && (ShowsFixedDropDown(rc) || GetColumnFilter(rc)))
        return;

    // It sorts when the press was there too; not after a column move or on a
    // check box.
    int pc = -1, pr = -1;
    MouseToCell(FPointer->ClickPosX(), FPointer->ClickPosY(), pc, pr);
    if (pr == FSortSettings->Row && FixedRows() > 0 && !IsInCheckBox(rc, ARow, X, Y) &&
        FSortSettings->Show && !ColumnMoved && RowCount() > 2) {
        TShiftState shift = 0;
        if (Keys & MK_SHIFT)
            shift |= ssShift;
        if (Keys & MK_CONTROL)
            shift |= ssCtrl;
        ClickSort(ACol, shift);
    }
}
