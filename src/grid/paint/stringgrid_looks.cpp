// Per-cell appearance of the string grid: the indexed colour, font,
// alignment, read-only and word-wrap values of single cells (kept in the
// cell's properties, created on the first write), the row-wide colour
// setters, the fixed cells' gradient colours, HTML hints, integral height,
// zooming and the sizing check that lets a program refuse sizing.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"
#include "grid/panels/panels_p.h"

using namespace lwgrid;

namespace {

const TCellProperties *PropsIfAny(TLoomStringGrid *g, int ACol, int ARow)
{
    return g->HasCellProperties(ACol, ARow) ? g->CellProperties(ACol, ARow) : nullptr;
}

// A negative place has no slot: properties made for it would belong to no
// cell, so a write there makes none and changes nothing.
bool NoPlace(int ACol, int ARow) { return ACol < 0 || ARow < 0; }

} // namespace

// Reads of a cell without properties give the default and create nothing;
// a write creates them (seeded from the grid's per-cell look) and repaints
// the cell at its displayed column.
#define LW_CELL_LOOK(Type, Name, Getter, Setter, Default)                                                              \
    Type TLoomStringGrid::Name(int ACol, int ARow)                                                                     \
    {                                                                                                                  \
        const TCellProperties *p = PropsIfAny(this, ACol, ARow);                                                      \
        return p ? p->Getter() : Default;                                                                              \
    }                                                                                                                  \
    void TLoomStringGrid::Set##Name(int ACol, int ARow, Type Value)                                                    \
    {                                                                                                                  \
        if (NoPlace(ACol, ARow))                                                                                       \
            return;                                                                                                    \
        CellProperties(ACol, ARow)->Setter(Value);                                                                     \
        RepaintCell(MapRealColToDisplay(ACol), ARow);                                                                  \
    }

LW_CELL_LOOK(TColor, Colors, BrushColor, SetBrushColor, clNone)
LW_CELL_LOOK(TColor, ColorsTo, BrushColorTo, SetBrushColorTo, clNone)
LW_CELL_LOOK(TCellGradientDirection, Gradients, GradientDirection, SetGradientDirection, GradientVertical)
LW_CELL_LOOK(TColor, FontColors, FontColor, SetFontColor, clNone)
LW_CELL_LOOK(TFontStyles, FontStyles, FontStyle, SetFontStyle, TFontStyles(0))
LW_CELL_LOOK(int, FontSizes, FontSize, SetFontSize, 0)
LW_CELL_LOOK(TAlignment, Alignments, Alignment, SetAlignment, taLeftJustify)
LW_CELL_LOOK(bool, ReadOnly, ReadOnly, SetReadOnly, false)
#undef LW_CELL_LOOK

QString TLoomStringGrid::FontNames(int ACol, int ARow)
{
    const TCellProperties *p = PropsIfAny(this, ACol, ARow);
    return p ? p->FontName() : QString();
}

void TLoomStringGrid::SetFontNames(int ACol, int ARow, const QString &Value)
{
    if (NoPlace(ACol, ARow))
        return;
    CellProperties(ACol, ARow)->SetFontName(Value);
    RepaintCell(MapRealColToDisplay(ACol), ARow);
}

void TLoomStringGrid::SetFonts(int ACol, int ARow, TFont *Value)
{
    if (NoPlace(ACol, ARow) || !Value)
        return;
    TCellProperties *p = CellProperties(ACol, ARow);
    p->SetFontName(Value->Name());
    p->SetFontSize(Value->Size());
    p->SetFontStyle(Value->Style());
    p->SetFontColor(Value->Color());
    RepaintCell(MapRealColToDisplay(ACol), ARow);
}

bool TLoomStringGrid::WordWraps(int ACol, int ARow)
{
    // This read creates the properties: their seed decides the answer.
    if (NoPlace(ACol, ARow))
        return WordWrap();
    return CellProperties(ACol, ARow)->WordWrap();
}

void TLoomStringGrid::SetWordWraps(int ACol, int ARow, bool Value)
{
    if (NoPlace(ACol, ARow))
        return;
    CellProperties(ACol, ARow)->SetWordWrap(Value);
    RepaintCell(MapRealColToDisplay(ACol), ARow);
}

// ===========================================================================
// Whole rows

void TLoomStringGrid::SetRowColor(int ARow, TColor Value)
{
    if (ARow < 0)
        return;
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone) {
            if (!HasCellProperties(c, ARow))
                continue;
            // A cell that only carried a colour loses its properties.
            if (GetCellType(c, ARow) == ctNone || GetCellType(c, ARow) == ctEmpty)
                FreeCellProperties(c, ARow);
            else
                CellProperties(c, ARow)->SetBrushColor(clNone);
        } else {
            CellProperties(c, ARow)->SetBrushColor(Value);
        }
    }
    d->RepaintRow(ARow);
}

void TLoomStringGrid::SetRowColorTo(int ARow, TColor Value)
{
    if (ARow < 0)
        return;
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone)
            FreeCellProperties(c, ARow);
        else
            CellProperties(c, ARow)->SetBrushColorTo(Value);
    }
    d->RepaintRow(ARow);
}

void TLoomStringGrid::SetRowFontColor(int ARow, TColor Value)
{
    if (ARow < 0)
        return;
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone) {
            if (Colors(c, ARow) == clNone)
                FreeCellProperties(c, ARow);
        } else {
            CellProperties(c, ARow)->SetFontColor(Value);
        }
    }
    d->RepaintRow(ARow);
}

// ===========================================================================
// Grid-level look

TColor TLoomStringGrid::FixedGradientColor(TFixedGradientState State, TFixedGradientPart Part) const
{
    if (State == fgNormal) {
        switch (Part) {
        case fgFrom: return RAZGradientFrom;
        case fgTo: return RAZGradientTo;
        case fgMirrorFrom: return RAZGradientMirrorFrom;
        case fgMirrorTo: return RAZGradientMirrorTo;
        default: return clNone;
        }
    }
    return d->FRAZGrad[State][Part];
}

void TLoomStringGrid::SetRAZGradient(TFixedGradientPart Part, TColor Value)
{
    const TColor rgb = Value == clNone ? clNone : ColorToRGB(Value);
    switch (Part) {
    case fgFrom: RAZGradientFrom = rgb; break;
    case fgTo: RAZGradientTo = rgb; break;
    case fgMirrorFrom: RAZGradientMirrorFrom = rgb; break;
    case fgMirrorTo: RAZGradientMirrorTo = rgb; break;
    default: return;
    }
    Invalidate();
}

void TLoomStringGrid::SetUseHTMLHints(bool Value)
{
    // One hint window class serves the whole application.
    d->FPanels->SetUseHTMLHints(Value);
    if (!Application)
        return;
    if (Value)
        Application->HintWindowClass = [] { return static_cast<THintWindow *>(new THTMLHintWindow(nullptr)); };
    else
        Application->HintWindowClass = nullptr;
}

void TLoomStringGrid::SetIntegralHeight(bool Value)
{
    IntegralHeight = Value;
    SetBounds(Left(), Top(), Width(), Height());
}

void TLoomStringGrid::Zoom(int x)
{
    const int z = ZoomFactor + x;
    if (z > 10 || z < -10)
        return;
    d->FScrollLock = true;
    ZoomFactor = z;
    for (int c = 0; c < ColCount(); ++c) {
        const int w = ColWidths(c);
        if (w > 0 && w + x > 0)
            SetColWidths(c, w + x);
    }
    for (int r = 0; r < RowCount(); ++r) {
        const int h = RowHeights(r);
        if (h > 0 && h + x > 0)
            SetRowHeights(r, h + x);
    }
    d->FScrollLock = false;
    // The sizes changed under the lock: the proportional thumbs catch up now.
    if (ScrollProportional) {
        UpdateVertProportional();
        UpdateHorzProportional();
    }
}

void TLoomStringGrid::CalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs,
                                      TGridDrawInfo &FixedInfo)
{
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
    int c = -1, r = -1;
    MouseToCell(X - 6, Y, c, r);
    if (r < FixedRows() && c >= 0 && OnColumnSize) {
        bool allow = true;
        OnColumnSize(this, c, allow);
        if (!allow)
            State = gsNormal;
    }
    MouseToCell(X, Y - 6, c, r);
    if (c < FixedCols() && OnRowSize) {
        bool allow = true;
        OnRowSize(this, r, allow);
        if (!allow)
            State = gsNormal;
    }
}
