#pragma once

// What the string grid's own files share and nothing else uses.

#include "grid/stringgrid.h"

#include <algorithm>

namespace lwgrid {

// Real columns 0 .. MappedCols-1 take part in hiding and index mapping.
constexpr int MappedCols = 512;

// In a grid wider than the mapped columns, the displayed places that hidden
// columns left just before the unmapped ones show no column at all: nothing
// is painted or saved there.
inline bool IsUnmappedDisplayCol(int ACol, int NumHidden)
{
    return NumHidden > 0 && ACol < MappedCols && ACol >= MappedCols - NumHidden;
}

// The key of a displayed cell in the painter's record of HTML cell places.
inline quint64 HtmlPlaceKey(int ACol, int ARow) { return (quint64(quint32(ACol)) << 32) | quint32(ARow); }

// Runs an event when it is assigned.
template <class E, class... A> void Fire(const E &Event, A &&...Args)
{
    if (Event)
        Event(std::forward<A>(Args)...);
}

// Runs Step with Flag set; the flag is cleared afterwards, also when Step
// raises.
template <class F> void WithFlagSet(bool &Flag, F &&Step)
{
    Flag = true;
    struct TEnd
    {
        bool &Flag;
        ~TEnd() { Flag = false; }
    } end{Flag};
    Step();
}

// Grows a flag list with zeros so that Index is inside it.
template <class V> void GrowTo(V &List, int Index)
{
    if (Index >= 0 && int(List.size()) <= Index)
        List.resize(size_t(Index) + 1, 0);
}

// Grows an integer list with zeros so that Index is inside it.
void GrowIntList(TIntList &List, int Index);

// TAB/CR cell text: a field that starts with a quote and ends with one just
// before a TAB, a CR or the end is quoted ("" inside is one quote). Gives the
// index after its closing quote, or -1 when the field at From is not quoted.
int QuotedFieldEnd(const QString &Text, int From);
// A cell as a field of TAB/CR text: quoted when it holds a TAB, a line break
// or a quote, so that a paste gives the cell back whole (a line break as LF,
// a bare LF of the cell as CR LF).
QString TabTextField(const QString &Cell);

// The hidden-row store's record of a real row, or none.
TGridItem *StoredRow(TGridItems *Items, int RealRow);

// The outline level of any row (node or not): the level its column-0 cell
// records, 0 without one. GetNodeLevel answers only for node rows.
inline int RowNodeLevel(TLoomStringGrid *Grid, int ARow)
{
    if (ARow < 0 || ARow >= Grid->RowCount() || !Grid->HasCellProperties(0, ARow))
        return 0;
    return Grid->CellProperties(0, ARow)->NodeLevel();
}

// A 1-pixel line with the canvas pen (the end point left out, as LineTo does).
inline void PenLine(TCanvas *C, int x1, int y1, int x2, int y2)
{
    C->MoveTo(x1, y1);
    C->LineTo(x2, y2);
}

} // namespace lwgrid

// What the steps of one cell's painting share: the canvas, the cell, its
// rectangle and draw state, the colours it started with, and what the text
// step leaves for the graphic step.
struct TGridCellPaint
{
    TCanvas *Canvas = nullptr;
    int Col = 0;     // displayed column
    int RCol = 0;    // real column
    int Row = 0;
    int SelRow = 0;  // the row the selection lists are asked with
    TRect R;         // the working rectangle
    TGridDrawState State = 0;
    bool Fixed = false;     // the cell has the fixed look
    bool FilterGlyph = false;
    int ScrollPos = 0;      // in-cell scroll bar position
    TColor CellBrush = clNone, CellFont = clNone, LinkColor = clBlue;
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = true;
    TCellGradientDirection GD = GradientVertical;
    // The graphic and its layout.
    TCellGraphic *Graphic = nullptr;
    int GW = 0, GH = 0;
    bool TextShown = true;
    TCellHAlign GHA = haLeft;
    TCellVAlign GVA = vaTop;
    // Left by the text step.
    int TextWidth = 0;
    int SortGlyphOffset = 0;
    bool GraphicDone = false;
};
