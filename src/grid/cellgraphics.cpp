// Cell graphics of the string grid, in the smallest form the grid relies on
// until the cell graphics are built: a cell's graphic and kind, the shared
// row check box of the row-selection column, node and summary rows, and the
// check boxes: their state, the toggle and whether they look enabled.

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

// ---- Check boxes ------------------------------------------------------------------

bool TLoomStringGrid::GetCheckBoxState(int ACol, int ARow, bool &State)
{
    switch (GetCellType(ACol, ARow)) {
    case ctCheckBox:
        State = GetCellGraphic(ACol, ARow)->CellBoolean;
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString checkTrue;
        GetCheckTrue(ACol, ARow, checkTrue);
        State = Cells(ACol, ARow) == checkTrue;
        return true;
    }
    default:
        return false;
    }
}

void TLoomStringGrid::ToggleCheckBox(int ACol, int ARow, bool ByUser)
{
    if (ByUser && !FControlLook->CheckAlwaysActive) {
        bool canEdit = true;
        CanEditCellEx(ACol, ARow, canEdit);
        if (!canEdit)
            return;
    }
    bool state = false;
    switch (GetCellType(ACol, ARow)) {
    case ctCheckBox: {
        TCellGraphic *g = GetCellGraphic(ACol, ARow);
        g->CellBoolean = !g->CellBoolean;
        state = g->CellBoolean;
        break;
    }
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString checkTrue, checkFalse;
        GetCheckTrue(ACol, ARow, checkTrue);
        GetCheckFalse(ACol, ARow, checkFalse);
        state = Cells(ACol, ARow) != checkTrue;
        SetCells(ACol, ARow, state ? checkTrue : checkFalse);
        break;
    }
    default:
        return;
    }
    RepaintCell(MapRealColToDisplay(ACol), ARow);
    Fire(OnCheckBoxChange, this, ACol, ARow, state);
}

bool TLoomStringGrid::CheckBoxLooksEnabled(int ACol, int ARow)
{
    if (FControlLook->NoDisabledCheckRadioLook || FControlLook->CheckAlwaysActive)
        return true;
    bool canEdit = true;
    CanEditCellEx(ACol, ARow, canEdit);
    return canEdit;
}
