// Check boxes and radio buttons in cells: adding and removing them, reading
// and setting their state (a data or virtual box keeps it in the cell text,
// a row check box in the row selection), the toggle that Space and a click
// start with its group propagation and undo entry, the hit test of a click,
// radio columns and the radio-group step.

#include "grid/stringgrid_p.h"

#include "controls/gridundo.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

bool IsTwoStateTextKind(TCellType Kind) { return Kind == ctDataCheckBox || Kind == ctVirtCheckBox; }

TCellVAlign BoxVAlign(TVAlignment VA)
{
    switch (VA) {
    case vtaCenter:
        return vaCenter;
    case vtaBottom:
        return vaBottom;
    default:
        return vaTop;
    }
}

} // namespace

// The graphic of a real row's cell, hidden rows included; a row without a
// graphic of its own is asked of the displayed grid (the column grid's
// virtual box, the row check box).
static TCellGraphic *GraphicAtRealRow(TLoomStringGrid *G, int ACol, int ARow)
{
    if (G->NumHiddenRows() == 0)
        return G->GetCellGraphic(ACol, ARow);
    auto *props = dynamic_cast<TCellProperties *>(G->RealRowCellObject(ACol, ARow));
    if (auto *g = dynamic_cast<TCellGraphic *>(TBaseGrid::CellPropertiesGraphic(props)))
        return g;
    const int d = G->DisplRowIndex(ARow);
    if (d >= 0 && d < G->RowCount() && G->RealRowIndex(d) == ARow)
        return G->GetCellGraphic(ACol, d);
    return G->GetCellGraphic(ACol, ARow);
}

// ===========================================================================
// Adding and removing

// A new box of the kind, flat, before the text, placed as the grid aligns
// vertically; a cell outside the grid is refused and nothing changes.
TCellGraphic *TLoomStringGrid::Private::NewBoxGraphic(int ACol, int ARow, TCellType Kind)
{
    if (ACol >= q->ColCount() + q->NumHiddenColumns() || ARow >= q->RowCount() + q->NumHiddenRows())
        throw Exception(QStringLiteral("Invalid cell"));
    TCellGraphic *g = NewCellGraphic(ACol, ARow, Kind, haBeforeText, BoxVAlign(q->VAlignment));
    g->CellTransparent = true;
    return g;
}

void TLoomStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    TCellGraphic *g = d->NewBoxGraphic(ACol, ARow, Data ? ctDataCheckBox : ctCheckBox);
    g->CellBoolean = State;
    if (Data) {
        const QString s = Cells(ACol, ARow);
        if (s != CheckTrue && s != CheckFalse)
            SetCells(ACol, ARow, State ? CheckTrue : CheckFalse);
    }
}

void TLoomStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    d->NewBoxGraphic(ACol, ARow, ctTriStateCheckBox)->CellCheckBoxState = State;
}

void TLoomStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox)
{
    for (int r = d->FMouseActions->CheckAllCheck ? 0 : FixedRows(); r < RowCount(); ++r) {
        if (IsSummary(r))
            continue;
        if (IsNode(r))
            AddCheckBox(ACol, r, cbUnchecked);
        else
            AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    }
}

void TLoomStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State)
{
    for (int r = d->FMouseActions->CheckAllCheck ? 0 : FixedRows(); r < RowCount(); ++r)
        AddCheckBox(ACol, r, State);
}

void TLoomStringGrid::RemoveCheckBox(int ACol, int ARow)
{
    const TCellType k = GetCellType(ACol, ARow);
    if (k != ctCheckBox && k != ctDataCheckBox && k != ctTriStateCheckBox)
        return;
    // An attached balloon goes with the graphic that owns it.
    RemoveCellGraphic(ACol, ARow);
}

void TLoomStringGrid::RemoveCheckBoxColumn(int ACol)
{
    for (int r = d->FMouseActions->CheckAllCheck ? 0 : FixedRows(); r < RowCount(); ++r)
        if (HasCheckBox(ACol, r))
            RemoveCheckBox(ACol, r);
}

void TLoomStringGrid::AddRadioButton(int ACol, int ARow, bool State)
{
    d->NewBoxGraphic(ACol, ARow, ctRadioButton)->CellBoolean = State;
}

void TLoomStringGrid::RemoveRadioButton(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadioButton); }

void TLoomStringGrid::AddRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        AddRadioButton(ACol, r, false);
}

void TLoomStringGrid::RemoveRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        RemoveRadioButton(ACol, r);
}

// ===========================================================================
// Queries

bool TLoomStringGrid::HasCheckBox(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && IsCheckBoxKind(g->CellType);
}

bool TLoomStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && (IsTwoStateTextKind(g->CellType) || g->CellType == ctRowCheckBox);
}

bool TLoomStringGrid::HasRadioButton(int ACol, int ARow)
{
    return d->GraphicOfKind(ACol, ARow, ctRadioButton, true) != nullptr;
}

bool TLoomStringGrid::HasControlGraphic(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && (IsCheckBoxKind(g->CellType) || g->CellType == ctRadio || g->CellType == ctButton ||
                 g->CellType == ctRadioButton);
}

bool IsDataGraphicCell(TLoomStringGrid *Grid, int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return false;
    const TPoint b = Grid->BaseCell(ACol, ARow);
    TCellGraphic *g = Grid->GetCellGraphic(b.X, b.Y);
    return g && (IsTwoStateTextKind(g->CellType) || g->CellType == ctRowCheckBox || g->CellType == ctDataImage);
}

bool TLoomStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState &State)
{
    TCellGraphic *g = GraphicAtRealRow(this, ACol, ARow);
    if (!g)
        return false;
    if (g->CellType == ctTriStateCheckBox) {
        State = g->CellCheckBoxState;
        return true;
    }
    bool b = false;
    if (!GetCheckBoxState(ACol, ARow, b))
        return false;
    State = BoolToCheckBoxState(b);
    return true;
}

bool TLoomStringGrid::GetCheckBoxState(int ACol, int ARow, bool &State)
{
    TCellGraphic *g = GraphicAtRealRow(this, ACol, ARow);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox:
        State = g->CellBoolean;
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString t;
        GetCheckTrue(ACol, ARow, t);
        State = AllCells(ACol, ARow) == t;
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        State = RowSelect(ARow);
        return true;
    default:
        return false;
    }
}

bool TLoomStringGrid::IsChecked(int ACol, int ARow)
{
    bool b = false;
    return GetCheckBoxState(ACol, ARow, b) && b;
}

bool TLoomStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphic *g = GraphicAtRealRow(this, ACol, ARow);
    if (!g || g->CellType != ctTriStateCheckBox)
        return false;
    g->CellCheckBoxState = State;
    const int d = DisplRowIndex(ARow);
    if (d >= 0 && d < RowCount())
        this->d->RepaintDisplayedCell(ACol, d);
    return true;
}

bool TLoomStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphic *g = GraphicAtRealRow(this, ACol, ARow);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox:
        g->CellBoolean = State;
        if (const int d = DisplRowIndex(ARow); d >= 0 && d < RowCount())
            this->d->RepaintDisplayedCell(ACol, d);
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString t, f;
        GetCheckTrue(ACol, ARow, t);
        GetCheckFalse(ACol, ARow, f);
        SetAllCells(ACol, ARow, State ? t : f);
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        SetRowSelect(ARow, State);
        return true;
    default:
        return false;
    }
}

bool TLoomStringGrid::SetCheckBoxStateNotify(int ACol, int ARow, bool Value)
{
    const int real = RealRowIndex(ARow);
    TCellGraphic *g = GraphicAtRealRow(this, ACol, real);
    if (!g)
        return false;
    switch (g->CellType) {
    case ctCheckBox:
        if (Value != g->CellBoolean) {
            g->CellBoolean = Value;
            CheckBoxChange(ACol, ARow, Value);
            d->RepaintDisplayedCell(ACol, ARow);
        }
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        QString t, f;
        GetCheckTrue(ACol, ARow, t);
        GetCheckFalse(ACol, ARow, f);
        const bool was = Cells(ACol, ARow) == t;
        SetCells(ACol, ARow, Value ? t : f);
        if (Value != was)
            CheckBoxChange(ACol, ARow, Value);
        return true;
    }
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        if (Value != RowSelect(ARow)) {
            SetRowSelect(ARow, Value);
            CheckBoxChange(ACol, ARow, Value);
        }
        return true;
    default:
        return false;
    }
}

void TLoomStringGrid::CheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCheckBoxStateNotify(ACol, r, true);
    if (NumHiddenColumns() > 0)
        if (const int d = DisplColIndex(ACol); d >= 0 && d < ColCount())
            InvalidateCol(d);
}

void TLoomStringGrid::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCheckBoxStateNotify(ACol, r, false);
    if (NumHiddenColumns() > 0)
        if (const int d = DisplColIndex(ACol); d >= 0 && d < ColCount())
            InvalidateCol(d);
}

void TLoomStringGrid::CheckBoxChange(int ACol, int ARow, bool State) { Fire(OnCheckBoxChange, this, ACol, ARow, State); }
void TLoomStringGrid::CheckBoxClick(int ACol, int ARow, bool State) { Fire(OnCheckBoxClick, this, ACol, ARow, State); }

// ===========================================================================
// Toggling

bool TLoomStringGrid::ToggleCellCheckBox(int ACol, int ARow, bool UserAction)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckBoxKind(g->CellType))
        return false;

    // What the group propagation needs, taken before anything changes.
    const bool group = d->FGrouping->AutoCheckGroup;
    bool nodeRow = false, collapsed = false;
    int span = 0, parent = -1, parentSpan = 0;
    if (group) {
        nodeRow = IsNode(ARow);
        if (nodeRow) {
            span = GetNodeSpan(ARow);
            collapsed = GetNodeState(ARow);
        } else {
            parent = GetParentRow(ARow);
            parentSpan = parent >= 0 ? GetNodeSpan(parent) : 0;
        }
    }

    if (UserAction && !d->FControlLook->CheckAlwaysActive) {
        bool canEdit = true;
        CanEditCellEx(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }

    QString t, f;
    GetCheckTrue(ACol, ARow, t);
    GetCheckFalse(ACol, ARow, f);
    const QString before = Cells(ACol, ARow);
    bool s = false;
    switch (g->CellType) {
    case ctCheckBox:
        g->CellBoolean = !g->CellBoolean;
        s = g->CellBoolean;
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        // Any text but the check-true text counts as unchecked.
        s = before != t;
        SetCells(ACol, ARow, s ? t : f);
        break;
    case ctTriStateCheckBox:
        if (nodeRow) {
            g->CellCheckBoxState = g->CellCheckBoxState == cbChecked ? cbUnchecked : cbChecked;
            s = g->CellCheckBoxState == cbChecked;
        } else {
            g->CellCheckBoxState = g->CellCheckBoxState == cbUnchecked ? cbGrayed
                                   : g->CellCheckBoxState == cbChecked ? cbUnchecked
                                                                       : cbChecked;
        }
        break;
    default:
        break;
    }
    const TCellType kind = g->CellType;
    const bool boxValue = g->CellBoolean;
    d->RepaintDisplayedCell(ACol, ARow);
    CheckBoxChange(ACol, ARow, s);

    if (group) {
        if (nodeRow) {
            for (int e = 1; e < span; ++e)
                SetCheckBoxState(ACol, collapsed ? RealRowIndex(ARow) + e : RealRowIndex(ARow + e), s);
        } else if (parent >= 0 && parentSpan > 1) {
            bool first = false, all = true;
            GetCheckBoxState(ACol, RealRowIndex(parent + 1), first);
            for (int e = 1; e < parentSpan; ++e) {
                bool v = false;
                GetCheckBoxState(ACol, RealRowIndex(parent + e), v);
                all = all && v == first;
            }
            SetCheckBoxState(ACol, RealRowIndex(parent), all ? BoolToCheckBoxState(first) : cbGrayed);
        }
    }

    if (auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo())) {
        if (IsTwoStateTextKind(kind) || kind == ctRowCheckBox) {
            // The box's state is its text: the entry holds the texts as they
            // were and are, never the graphic's default state.
            undo->RegisterChange(ACol, ARow, before, Cells(ACol, ARow));
        } else if (kind == ctCheckBox) {
            undo->RegisterChange(ACol, ARow, boxValue ? f : t, boxValue ? t : f);
        }
    }
    return true;
}

bool TLoomStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || !(IsCheckBoxKind(g->CellType) || g->CellType == ctRadioButton))
        return false;
    if (!d->FMouseActions->PreciseCheckBoxCheck)
        return true;
    const int c = d->FControlLook->CheckSize;
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    int top = 0;
    switch (g->CellVAlign) {
    case vaTop:
        top = r.Top + 2;
        break;
    case vaBottom:
        top = r.Bottom - c - 2;
        break;
    case vaCenter:
        top = r.Top + (r.Bottom - r.Top - c) / 2;
        break;
    default:
        break;
    }
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    ResolveCellAlignment(ACol, ARow, ha, va);
    int left = r.Left + 2;
    if (ha == taRightJustify) {
        left = r.Right - c - 2;
        if (!Cells(ACol, ARow).isEmpty())
            left -= GetCellTextSize(ACol, ARow).X;
    } else if (ha == taCenter) {
        left = r.Left + (r.Right - r.Left - c) / 2;
    }
    return XPos >= left && XPos < left + c && YPos >= top && YPos < top + c;
}

// ===========================================================================
// Radio buttons and radio groups

bool TLoomStringGrid::IsRadioButtonChecked(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && g->CellType == ctRadioButton && g->CellBoolean;
}

bool TLoomStringGrid::SetRadioButtonState(int ACol, int ARow, bool State)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctRadioButton, true);
    if (!g)
        return false;
    if (g->CellBoolean != State) {
        g->CellBoolean = State;
        d->RepaintDisplayedCell(ACol, ARow);
    }
    return true;
}

void TLoomStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetRadioButtonState(ACol, r, r == Index);
}

int TLoomStringGrid::GetRadioButtonColumnIndex(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r))
            return r;
    return -1;
}

bool TLoomStringGrid::SetRadioButtonChecked(int ACol, int ARow, bool UserAction)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctRadioButton);
    if (!g)
        return false;
    if (UserAction && !d->FControlLook->CheckAlwaysActive) {
        bool canEdit = true;
        CanEditCellEx(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    if (!g->CellBoolean) {
        g->CellBoolean = true;
        d->RepaintDisplayedCell(ACol, ARow);
        for (int r = 0; r < RowCount(); ++r) {
            if (r == ARow)
                continue;
            TCellGraphic *o = GetCellGraphic(ACol, r);
            if (o && o->CellType == ctRadioButton && o->CellBoolean) {
                o->CellBoolean = false;
                d->RepaintDisplayedCell(ACol, r);
            }
        }
    }
    return true;
}

void CycleRadioGroup(TLoomStringGrid *Grid, int ACol, int ARow, bool UserAction)
{
    TCellGraphic *g = Grid->GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctRadio)
        return;
    if (UserAction && !Grid->ControlLook()->RadioAlwaysActive) {
        bool canEdit = true;
        Grid->CanEditCellEx(ACol, ARow, canEdit);
        if (!canEdit)
            return;
    }
    auto *items = dynamic_cast<TStrings *>(g->CellBitmap());
    if (!items || items->Count() == 0)
        return;
    int next = g->CellIndex >= 0 ? g->CellIndex + 1 : items->IndexOf(Grid->Cells(ACol, ARow)) + 1;
    if (next >= items->Count())
        next = 0;
    // An index of -2 or below keeps the cell following its text.
    if (g->CellIndex >= -1)
        g->CellIndex = next;
    g->CellVar = next;
    Grid->SetCells(ACol, ARow, items->Get(next));
}

// Whether a check box paints in its normal look: where the cell may be
// edited, or when the look keeps check boxes active or never disabled.
bool TLoomStringGrid::CheckBoxLooksEnabled(int ACol, int ARow)
{
    if (d->FControlLook->NoDisabledCheckRadioLook || d->FControlLook->CheckAlwaysActive)
        return true;
    bool canEdit = true;
    CanEditCellEx(ACol, ARow, canEdit);
    return canEdit;
}
