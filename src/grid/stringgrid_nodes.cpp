// Outline nodes of the string grid: the queries the check boxes and the
// painter ask, in their smallest form until the node operations (adding,
// contracting, expanding) are built here.

#include "grid/stringgrid_p.h"

using namespace lwgrid;

bool TLoomStringGrid::GetNodeState(int ARow)
{
    TCellGraphic *g = ARow >= 0 ? GetCellGraphic(0, ARow) : nullptr;
    return g && g->CellType == ctNode && g->CellBoolean;
}

int TLoomStringGrid::GetNodeSpan(int ARow)
{
    TCellGraphic *g = ARow >= 0 ? GetCellGraphic(0, ARow) : nullptr;
    return g && g->CellType == ctNode ? g->CellIndex : -1;
}

int TLoomStringGrid::GetNodeLevel(int ARow)
{
    return ARow >= 0 && HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel() : 0;
}

int TLoomStringGrid::GetParentRow(int ARow)
{
    if (!HasNodes())
        return -1;
    // A node row looks for a node of a lower level; a normal row for any.
    const bool node = IsNode(ARow);
    const int reference = node ? GetNodeLevel(ARow) : 0xFFFF;
    int hidden = 0;
    for (int n = ARow; n >= FixedRows(); --n) {
        if (!IsNode(n) || GetNodeLevel(n) >= reference)
            continue;
        const int span = GetNodeSpan(n);
        if (GetNodeState(n))
            hidden += span - 1;
        if (ARow < n + span - hidden)
            return n;
    }
    return node ? ARow : -1;
}
