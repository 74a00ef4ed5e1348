// Outline nodes of the string grid: a row in column 0 owning the rows below
// it (its span) that contracts (its rows go to the hidden-row store) and
// expands again; nodes nest by level. Operations that change the outline take
// real rows, the queries displayed rows.
//
// Every walk here ends: a span of 0 or less reaches to the next node row and
// the walks move on by at least one row, and an upward walk over parents
// stops when a parent is not above the row it started from, so an outline an
// application made inconsistent (SetNodeSpan, UpdateNodeSpan) cannot loop.

#include "grid/stringgrid_p.h"
#include "grid/order/order_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

TCellGraphic *NodeGraphic(TLoomStringGrid *g, int ARow)
{
    TCellGraphic *n = ARow >= 0 && ARow < g->RowCount() ? g->GetCellGraphic(0, ARow) : nullptr;
    return n && n->CellType == ctNode ? n : nullptr;
}

} // namespace

// ===========================================================================
// Queries (displayed rows)

bool TLoomStringGrid::GetNodeState(int ARow)
{
    TCellGraphic *g = NodeGraphic(this, ARow);
    return g && g->CellBoolean;
}

void TLoomStringGrid::SetNodeState(int ARow, bool Value)
{
    if (!NodeGraphic(this, ARow) || GetNodeState(ARow) == Value)
        return;
    if (Value)
        ContractNode(RealRowIndex(ARow));
    else
        ExpandNode(RealRowIndex(ARow));
}

int TLoomStringGrid::GetNodeSpan(int ARow)
{
    TCellGraphic *g = NodeGraphic(this, ARow);
    return g ? g->CellIndex : -1;
}

void TLoomStringGrid::SetNodeSpan(int ARow, int Span)
{
    if (TCellGraphic *g = NodeGraphic(this, ARow))
        g->CellIndex = Span;
}

void TLoomStringGrid::UpdateNodeSpan(int ARow, int Delta)
{
    if (TCellGraphic *g = NodeGraphic(this, ARow))
        g->CellIndex += Delta;
}

int TLoomStringGrid::GetNodeLevel(int ARow)
{
    if (!NodeGraphic(this, ARow))
        return -1;
    return HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel() : 0;
}

int TLoomStringGrid::GetSubNodeCount(int ARow)
{
    TCellGraphic *g = NodeGraphic(this, ARow);
    return g ? g->CellErrFrom : 0;
}

void TLoomStringGrid::UpdateSubNodeCount(int ARow, int Delta)
{
    if (TCellGraphic *g = NodeGraphic(this, ARow))
        g->CellErrFrom += Delta;
}

int TLoomStringGrid::GetParentRow(int ARow)
{
    if (!HasNodes())
        return -1;
    // A node row looks for a node of a lower level; a normal row for any.
    const bool node = IsNode(ARow);
    const int reference = node ? GetNodeLevel(ARow) : 0xFFFF;
    int hidden = 0;
    for (int n = std::min(ARow, RowCount() - 1); n >= FixedRows(); --n) {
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

int TLoomStringGrid::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow))
        return 0;
    const int next = ARow + 1;
    if (ARow >= RowCount() - d->FFixedFooters - 1 || !HasCellProperties(0, next))
        return 1;
    const int own = HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel() : 0;
    return CellProperties(0, next)->NodeLevel() < own ? 1 : 2;
}

bool TLoomStringGrid::IsNodeButtonHit(int ARow, int X)
{
    if (!d->FMouseActions->PreciseNodeClick)
        return true;
    const int level = HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel() : 0;
    const int indent = d->FCellNode->NodeIndent();
    const bool glyph = !d->FCellNode->ExpandGlyph()->Empty();
    int extent = 4, inset = 4;
    switch (d->FCellNode->NodeType()) {
    case cn3D:
        extent = 6;
        inset = 0;
        break;
    case cnGlyph:
        extent = glyph ? d->FCellNode->ExpandGlyph()->Width() / 2 : 0;
        inset = glyph ? 2 : 0;
        break;
    case cnLeaf:
        extent = 8;
        inset = 2;
        break;
    case cnFlat:
    case cnXP:
        break;
    }
    if (BiDiMode() == bdRightToLeft) {
        const int v = VisibleRowCount() < RowCount() - FixedRows() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        return Width() - level * indent - extent - 2 <= X + v && X + v < Width() - (level - 1) * indent;
    }
    return inset + (level - 1) * indent < X && X < extent + level * indent;
}

// ===========================================================================
// Adding and removing

void TLoomStringGrid::AddNode(int ARow, int Span)
{
    const int r = DisplRowIndex(ARow);
    if (r < 0 || r >= RowCount())
        return;
    TCellGraphic *g = d->NewCellGraphic(0, r, ctNode, haBeforeText, vaCenter);
    g->CellBoolean = false;
    g->CellIndex = Span;
    g->CellErrFrom = 0;
    g->CellAngle = r;
    g->CellVar = -1;
    for (int k = r; k < r + Span && k < RowCount(); ++k)
        CellProperties(0, k)->SetNodeLevel(CellProperties(0, k)->NodeLevel() + 1);
    if (d->FOrder->NodeCount() == 0)
        RepaintCol(0);
    d->FOrder->NodeAdded();
    if (Col() == 0 && ColCount() > 1)
        SetCol(1);
}

// The levels of a node's rows (its own included) go down by one.
static void LowerNodeLevels(TLoomStringGrid *g, int r, int Span)
{
    for (int k = r; k < r + Span && k < g->RowCount(); ++k)
        if (g->HasCellProperties(0, k))
            g->CellProperties(0, k)->SetNodeLevel(std::max(0, g->CellProperties(0, k)->NodeLevel() - 1));
}

void TLoomStringGrid::RemoveNode(int ARow)
{
    d->ContractRows(ARow, false);
    const int r = DisplRowIndex(ARow);
    if (!NodeGraphic(this, r))
        return;
    LowerNodeLevels(this, r, GetNodeSpan(r));
    RemoveCellGraphicOfType(0, r, ctNode);
    d->FOrder->NodeRemoved();
}

void TLoomStringGrid::RemoveAllNodes()
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!NodeGraphic(this, r))
            continue;
        d->ContractRows(RealRowIndex(r), false);
        LowerNodeLevels(this, r, GetNodeSpan(r));
        RemoveCellGraphicOfType(0, r, ctNode);
        d->FOrder->NodeRemoved();
    }
    Invalidate();
}

void TLoomStringGrid::MarkSummaryRow(int ARow)
{
    const int r = DisplRowIndex(ARow);
    if (r >= 0 && r < RowCount())
        d->NewCellGraphic(0, r, ctSummary);
}

// ===========================================================================
// Contracting and expanding

namespace {

// The displayed end (exclusive) of a span of 0 or less: the next node row.
int NextNodeRow(TLoomStringGrid *g, int r)
{
    for (int n = r + 1; n < g->RowCount(); ++n)
        if (g->IsNode(n))
            return n;
    return g->RowCount();
}

// The rows a contracted node keeps out of view besides its own: its span,
// or for a span of 0 the run of hidden rows right after it.
int HiddenUnder(TLoomStringGrid *g, int n)
{
    const int span = g->GetNodeSpan(n);
    if (span > 0)
        return span - 1;
    int run = 0;
    for (int real = g->RealRowIndex(n) + 1; g->IsHiddenRow(real); ++real)
        ++run;
    return run;
}

} // namespace

void TLoomStringGrid::ContractNode(int ARow)
{
    HideInplaceEdit();
    d->FForceSel = true;
    d->ContractRows(ARow, true);
    d->FForceSel = false;
}

void TLoomStringGrid::ExpandNode(int ARow)
{
    if (d->FCellNode->ExpandOne)
        for (int d = FixedRows(); d < RowCount(); ++d)
            if (NodeGraphic(this, d) && !GetNodeState(d) && RealRowIndex(d) != ARow)
                ContractNode(RealRowIndex(d));
    d->ContractRows(ARow, false);
}

// Contract: hides the node's rows, marking contracted inner nodes expanded
// so that expanding this node later shows all of them. Expand: shows the
// hidden rows between the node and the next shown row (for span 0 the next
// node row).
void TLoomStringGrid::Private::ContractRows(int ARow, bool Contract)
{
    const int r = q->DisplRowIndex(ARow);
    TCellGraphic *g = NodeGraphic(q, r);
    if (!g || g->CellBoolean == Contract)
        return;
    g->CellBoolean = Contract;
    const int span = g->CellIndex;
    if (Contract) {
        const int b = r + 1;
        int e = std::min(span > 0 ? r + span : NextNodeRow(q, r), q->RowCount());
        int n = b;
        while (n < e) {
            if (NodeGraphic(q, n) && q->GetNodeState(n)) {
                const int under = HiddenUnder(q, n);
                q->GetCellGraphic(0, n)->CellBoolean = false;
                q->HideRows(q->RealRowIndex(b), q->RealRowIndex(n));
                e = std::min(e - (n - b + 1) - under, q->RowCount());
                n = b;
                continue;
            }
            ++n;
        }
        if (n > b)
            q->HideRows(q->RealRowIndex(b), q->RealRowIndex(n - 1));
    } else {
        const int n = span == 0 ? NextNodeRow(q, r) : r + 1;
        const int c = q->RealRowIndex(n);
        const int d = q->RealRowIndex(r);
        const int oldRow = q->Row(), oldTop = q->TopRow();
        const bool rowSelect = q->Options() & goRowSelect;
        if (rowSelect)
            q->SetOptions(q->Options() & ~TGridOptions(goRowSelect));
        const bool disjunct = FMouseActions->DisjunctRowSelect();
        FMouseActions->SetDisjunctRowSelectDirect(false);
        const bool locked = q->NumCellControls() == 0;
        if (locked)
            q->BeginUpdate();
        q->UnHideRows(d + 1, c - 1);
        if (locked)
            q->EndUpdate();
        FMouseActions->SetDisjunctRowSelectDirect(disjunct);
        if (rowSelect) {
            q->SetOptions(q->Options() | goRowSelect);
            if (oldRow < q->RowCount())
                q->SetRow(oldRow);
            q->SetTopRow(oldTop);
        }
    }
    q->RowsChanged();
}

void TLoomStringGrid::ExpandAll()
{
    BeginUpdate();
    const int total = TotalRowCount();
    for (int d = FixedRows(); d < total && d < RowCount(); ++d)
        if (NodeGraphic(this, d) && GetNodeState(d))
            ExpandNode(RealRowIndex(d));
    EndUpdate();
    RowsChanged();
}

void TLoomStringGrid::ContractAll()
{
    BeginUpdate();
    ExpandAll();
    std::vector<int> rows; // real indexes, ascending
    int r = FixedRows();
    while (r < RowCount()) {
        TCellGraphic *g = NodeGraphic(this, r);
        if (!g) {
            ++r;
            continue;
        }
        g->CellBoolean = true;
        // A span of 0 reaches to the next node row; the walk always moves on.
        const int end = std::min(g->CellIndex > 0 ? r + g->CellIndex : NextNodeRow(this, r), RowCount());
        for (int k = r + 1; k < end; ++k)
            rows.push_back(RealRowIndex(k));
        r = std::max(end, r + 1);
    }
    // Hidden together, from the last run up, each run by its real indexes.
    for (size_t i = rows.size(); i > 0;) {
        size_t j = i - 1;
        while (j > 0 && rows[j - 1] + 1 == rows[j])
            --j;
        HideRows(rows[j], rows[i - 1]);
        i = j;
    }
    EndUpdate();
    CellControlsUpdate(false);
    RowsChanged();
}

// ===========================================================================
// Rows inserted and removed under nodes

void TLoomStringGrid::Private::ShiftHiddenRowsAbove(int RealRow, int Delta)
{
    for (int i = 0; i < FGridItems->Count(); ++i) {
        TGridItem *item = FGridItems->Items(i);
        if (item->Idx() >= RealRow)
            item->SetIdx(item->Idx() + Delta);
    }
}

void TLoomStringGrid::InsertNormalRow(int ARow)
{
    InsertRowRange(DisplRowIndex(ARow), 1, false);
    d->ShiftHiddenRowsAbove(ARow + 1, 1);
}

void TLoomStringGrid::RemoveNormalRow(int ARow)
{
    const int real = RealRowIndex(ARow);
    RemoveRowRange(ARow, 1, true);
    d->FMaxRowCount = std::max(0, d->FMaxRowCount - 1);
    d->ShiftHiddenRowsAbove(real + 1, -1);
}

bool TLoomStringGrid::ShowRowInNodes(int ARow)
{
    // A row in a collapsed node is shown by expanding the node that hides
    // it; a row hidden otherwise stays hidden and is not edited.
    for (int pass = 0; IsHiddenRow(ARow) && pass < TotalRowCount(); ++pass) {
        const int above = DisplRowIndex(ARow) - 1;
        if (above < FixedRows() || !NodeGraphic(this, above) || !GetNodeState(above))
            return false;
        ExpandNode(RealRowIndex(above));
    }
    return !IsHiddenRow(ARow);
}

void TLoomStringGrid::InsertChildRow(int ARow, int InsertAt)
{
    if (!ShowRowInNodes(ARow))
        return;
    int r = DisplRowIndex(ARow);
    if (r < 0 || r >= RowCount())
        return;
    const int p = GetParentRow(r);
    int level = 1;
    auto grow = [this](int Node) {
        UpdateNodeSpan(Node, 1);
        UpdateSubNodeCount(Node, 1);
        d->ContractRows(RealRowIndex(Node), false);
    };
    if (p != -1) {
        grow(p);
        level = GetNodeLevel(p);
        int running = level;
        for (int a = p; running > 1 && a >= FixedRows();) {
            const int up = GetParentRow(a);
            if (up == -1 || up >= a)
                break;
            a = up;
            if (GetNodeLevel(a) < running) {
                grow(a);
                running = GetNodeLevel(a);
            }
        }
    }
    // Expanding the parents may have shown rows above the row.
    r = DisplRowIndex(ARow);
    const bool intoNode = IsNode(r) && InsertAt == 0;
    const int at = std::min(intoNode ? r + 1 : r + InsertAt, RowCount());
    const int real = RealRowIndex(at);
    InsertRowRange(at, 1, false);
    d->ShiftHiddenRowsAbove(real, 1);
    if (intoNode) {
        // The node row's texts move down into its first child; the objects of
        // column 0 (the node) stay.
        for (int c = 0; c < TotalColCount(); ++c) {
            if (c > 0)
                MoveCell(c, r, c, at);
            SetGridCells(c, at, GridCells(c, r));
            SetGridCells(c, r, QString());
        }
    }
    if (p != -1)
        CellProperties(0, at)->SetNodeLevel(level);
}

void TLoomStringGrid::RemoveChildRow(int ARow)
{
    if (!ShowRowInNodes(ARow))
        return;
    const int r = DisplRowIndex(ARow);
    if (r < 0 || r >= RowCount())
        return;
    int p = GetParentRow(r);
    if (p != -1) {
        const int first = GetNodeLevel(p);
        auto shrink = [this](int Node) {
            if (GetNodeSpan(Node) > 1) {
                UpdateNodeSpan(Node, -1);
                UpdateSubNodeCount(Node, -1);
            }
        };
        shrink(p);
        for (;;) {
            d->ContractRows(RealRowIndex(p), false);
            if (GetNodeLevel(p) <= 1)
                break;
            const int up = GetParentRow(p);
            if (up == -1 || up >= p || GetNodeLevel(up) >= first)
                break;
            p = up;
            shrink(p);
        }
    }
    RemoveNormalRow(DisplRowIndex(ARow));
}
