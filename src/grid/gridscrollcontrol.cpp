// The slim scroll indicator of ssMetro grids, and the header drag button.

#include "grid/gridwindows.h"

#include "controls/htmlengine.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_private_p.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Set while an indicator paints the grid under it.
bool PaintingUnder = false;

// The smallest thumb, in pixels.
constexpr int MinThumb = 20;

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

// What an indicator measures along its track: rows (vertical) or columns.
struct TrackAxis
{
    int Length;    // the indicator's height (width)
    int Fixed;     // FixedRows (FixedCols)
    int Count;     // RowCount (ColCount)
    int Visible;   // visible rows (columns)
    int First;     // TopRow (LeftCol)
    int FirstSize; // height of row 0 (width of column 0)
    int Start;     // the fixed rows' heights (columns' widths)
    int Track;     // the length left for the thumb
};

TrackAxis AxisOf(TLoomStringGrid *g, TScrollDirection d, int Length)
{
    TrackAxis a{};
    const bool v = d == sdVertical;
    a.Length = Length;
    a.Fixed = v ? g->FixedRows() : g->FixedCols();
    a.Count = v ? g->RowCount() : g->ColCount();
    a.Visible = v ? g->VisibleRowCount() : g->VisibleColCount();
    a.First = v ? g->TopRow() : g->LeftCol();
    a.FirstSize = a.Count > 0 ? (v ? g->RowHeights(0) : g->ColWidths(0)) : 0;
    auto size = [&](int i) { return v ? g->RowHeights(i) : g->ColWidths(i); };
    for (int i = 0; i < a.Fixed && i < a.Count; ++i)
        a.Start += size(i);
    const int trailing = v ? g->FixedFooters() : g->FixedRightCols();
    int tail = 0;
    for (int i = std::max(a.Fixed, a.Count - trailing); i < a.Count; ++i)
        tail += size(i);
    a.Track = Length - a.Start - tail;
    return a;
}

} // namespace

// ===========================================================================
// TScrollControl

TScrollControl::TScrollControl(TComponent *AOwner, TScrollDirection ADirection)
    : TCustomControl(AOwner), FDirection(ADirection)
{
    TCustomControl::SetColor(clSilver);
}

TLoomStringGrid *TScrollControl::Grid() const { return dynamic_cast<TLoomStringGrid *>(Parent()); }

bool TScrollControl::ThumbRect(int &Pos, int &Size)
{
    Pos = Size = 0;
    TLoomStringGrid *g = Grid();
    if (!g)
        return false;
    const int length = FDirection == sdVertical ? Height() : Width();
    const TrackAxis a = AxisOf(g, FDirection, length);
    // Nothing to scroll, or everything in view: no thumb.
    if (a.Count <= a.Fixed || a.Visible >= a.Count - a.Fixed)
        return false;
    const double sizeFrac = double(a.Visible) / double(a.Count);
    const double posFrac = double(a.First - a.Fixed) / double(a.Count - a.Fixed);
    Pos = a.Start + RoundHalfEven(a.Track * posFrac);
    Size = std::max(MinThumb, RoundHalfEven(a.Track * sizeFrac));
    if (Pos + Size > length)
        Pos = length - Size;
    return true;
}

void TScrollControl::Paint()
{
    TCanvas *c = Canvas();
    // The grid's cells show through; the thumb lies on top of them.
    PaintingUnder = true;
    PaintParentBackground(this, c);
    PaintingUnder = false;
    int pos = 0, size = 0;
    if (!ThumbRect(pos, size))
        return;
    c->Pen()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    if (FDirection == sdVertical)
        c->Rectangle(0, pos, ScrollWidth, pos + size);
    else
        c->Rectangle(pos, 0, pos + size, ScrollWidth);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    TLoomStringGrid *g = Grid();
    if (!g)
        return;
    int pos = 0, size = 0;
    if (!ThumbRect(pos, size))
        return;
    const bool v = FDirection == sdVertical;
    const TrackAxis a = AxisOf(g, FDirection, v ? Height() : Width());
    const int at = v ? Y : X;
    int first = a.First;
    if (at < pos)
        first = std::max(a.Fixed, a.First - a.Visible);
    else if (at >= pos + size)
        first = std::min(a.First + a.Visible, a.Count - a.Visible);
    else {
        FDownOnScroller = true;
        FDownPos = at;
        FDownRow = a.First;
        return;
    }
    ScrollTo(g, first);
}

void TScrollControl::ScrollTo(TLoomStringGrid *g, int First)
{
    if (FDirection == sdVertical)
        g->SetTopRow(First);
    else
        g->SetLeftCol(First);
    Invalidate();
}

void TScrollControl::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    TLoomStringGrid *g = Grid();
    if (!FDownOnScroller || !g)
        return;
    const bool v = FDirection == sdVertical;
    const TrackAxis a = AxisOf(g, FDirection, v ? Height() : Width());
    const int range = a.Length - a.FirstSize;
    if (range <= 0 || a.Count <= a.Fixed)
        return;
    const int moved = (v ? Y : X) - FDownPos;
    const int wanted = RoundHalfEven(double(moved) / double(range) * a.Count) + FDownRow;
    const int first = std::max(a.Fixed, std::min(a.Count - a.Visible, wanted));
    if (first != a.First)
        ScrollTo(g, first);
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FDownOnScroller = false;
}

void TLoomStringGrid::InvalidateScrollControls()
{
    if (PaintingUnder)
        return;
    if (d->vscrlctrl)
        d->vscrlctrl->Invalidate();
    if (d->hscrlctrl)
        d->hscrlctrl->Invalidate();
}

// ===========================================================================
// THeaderDragButton

THeaderDragButton::THeaderDragButton(TComponent *AOwner) : TCustomControl(AOwner) { SetColor(clBtnFace); }

void THeaderDragButton::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void THeaderDragButton::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if (Grid)
        Grid->PaintCellExt(c, 0, 0, r, gdFixed);
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    c->SetBkMode(TRANSPARENT);
    QString caption = Caption();
    if (!caption.contains(QLatin1String("</"))) {
        c->DrawTextEx(caption, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        return;
    }
    THtmlCellParams p;
    p.Images = Grid ? Grid->GridImages : nullptr;
    THtmlCellResult res;
    DrawHtmlCell(c, caption, r, p, res);
}
