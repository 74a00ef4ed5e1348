// Cell graphics of the string grid, in the smallest form the grid relies on
// until the cell graphics are built: a cell's graphic and kind, the shared
// row check box of the row-selection column, node and summary rows.

#include "grid/stringgrid_p.h"

using namespace lwgrid;

TCellGraphic *TLoomStringGrid::GetCellGraphic(int ACol, int ARow)
{
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) {
        FCellGraphic->CellType = ctRowCheckBox;
        return FCellGraphic.get();
    }
    if (ACol < 0 || ARow < 0)
        return nullptr;
    return dynamic_cast<TCellGraphic *>(GraphicObjects(ACol, ARow));
}

TCellType TLoomStringGrid::GetCellType(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return ctEmpty;
    if (ACol == 0 && FMouseActions->HotmailRowSelect())
        return ctRowCheckBox;
    if (auto *g = dynamic_cast<TCellGraphic *>(GraphicObjects(ACol, ARow)))
        return g->CellType;
    return ctEmpty;
}

bool TLoomStringGrid::IsNode(int ARow) { return GetCellType(0, ARow) == ctNode; }
bool TLoomStringGrid::IsSummary(int ARow) { return GetCellType(0, ARow) == ctSummary; }

bool TLoomStringGrid::HasControlGraphic(int ACol, int ARow)
{
    const TPoint b = BaseCell(ACol, ARow);
    const TCellGraphic *g = GetCellGraphic(b.X, b.Y);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
    case ctRadio: case ctButton: case ctBitButton: case ctRadioButton:
        return true;
    default:
        return false;
    }
}
