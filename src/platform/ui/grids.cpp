#include "platform/ui/grids.h"

#include "platform/ui/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/forms.h"
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int ScrollScale = 127;     // thumb positions run 0..127
constexpr UINT_PTR ScrollTimerId = 1; // drag selection / moving auto-scroll
constexpr int ScrollTimerMs = 60;
constexpr UINT_PTR BarTimerId = 0x4C57; // held arrow or page area of a scroll bar
constexpr int SizingTolerance = 3;
constexpr TColor FixedLineColor = clBlack;
constexpr TColor NormalLineColor = clSilver;

TGridRect NormalRect(const TGridCoord &a, const TGridCoord &b)
{
    return TGridRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// Moves index i the way a move of From to To moves the items between.
void MoveAdjust(int &i, int from, int to)
{
    if (i == from)
        i = to;
    else if (from < to && i > from && i <= to)
        --i;
    else if (from > to && i >= to && i < from)
        ++i;
}

template <class V> void MoveItem(V &v, int from, int to)
{
    if (from < 0 || to < 0 || from >= int(v.size()) || to >= int(v.size()) || from == to)
        return;
    auto item = std::move(v[size_t(from)]);
    if (from < to)
        std::move(v.begin() + from + 1, v.begin() + to + 1, v.begin() + from);
    else
        std::move_backward(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    v[size_t(to)] = std::move(item);
}

} // namespace

int TGridAxisDrawInfo::Extent(int Index) const
{
    const int s = (*Sizes)[size_t(Index)];
    return s < 0 ? 0 : s + EffectiveLineWidth;
}

// ===========================================================================
// TCustomGrid: construction and dimensions

TCustomGrid::TCustomGrid(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csCaptureMouse | csOpaque | csDoubleClicks | csClickEvents;
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    m_colWidths.assign(size_t(m_colCount), m_defaultColWidth);
    m_rowHeights.assign(size_t(m_rowCount), m_defaultRowHeight);
    SetBounds(0, 0, m_colCount * (m_defaultColWidth + m_gridLineWidth),
              m_rowCount * (m_defaultRowHeight + m_gridLineWidth));
}

TCustomGrid::~TCustomGrid()
{
    if (m_inplaceEdit)
        m_inplaceEdit->m_grid = nullptr;
}

void TCustomGrid::SetColCount(int Value)
{
    if (Value < 1)
        Value = 1;
    if (Value <= m_fixedCols)
        m_fixedCols = Value - 1;
    if (Value != m_colCount)
        ChangeSize(Value, m_rowCount);
}

void TCustomGrid::SetRowCount(int Value)
{
    if (Value < 1)
        Value = 1;
    if (Value <= m_fixedRows)
        m_fixedRows = Value - 1;
    if (Value != m_rowCount)
        ChangeSize(m_colCount, Value);
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount)
{
    const int oldCols = m_colCount, oldRows = m_rowCount;
    const TGridRect oldSel = Selection();
    if (m_editorMode && ((m_inplaceCol >= NewColCount) || (m_inplaceRow >= NewRowCount)))
        HideEditor();
    m_colCount = NewColCount;
    m_rowCount = NewRowCount;
    m_colWidths.resize(size_t(NewColCount), m_defaultColWidth);
    m_rowHeights.resize(size_t(NewRowCount), m_defaultRowHeight);
    // Keep the current cell, the anchor and the scroll origin inside the grid.
    auto clampCoord = [&](TGridCoord &c) {
        c.X = std::clamp(c.X, std::min(m_fixedCols, m_colCount - 1), m_colCount - 1);
        c.Y = std::clamp(c.Y, std::min(m_fixedRows, m_rowCount - 1), m_rowCount - 1);
    };
    clampCoord(m_current);
    clampCoord(m_anchor);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, m_colCount - 1));
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, m_rowCount - 1));
    SizeChanged(oldCols, oldRows);
    (void)oldSel;
    UpdateScrollRange();
    InvalidateGrid();
    if (m_editorMode)
        InvalidateEditor();
}

void TCustomGrid::SetFixedCols(int Value)
{
    if (Value < 0)
        Value = 0;
    if (Value >= m_colCount)
        throw EInvalidOperation(QStringLiteral("Fixed column count must be less than column count"));
    if (Value == m_fixedCols)
        return;
    m_fixedCols = Value;
    m_leftCol = std::max(m_leftCol, m_fixedCols);
    if (m_current.X < m_fixedCols)
        m_current.X = m_fixedCols;
    if (m_anchor.X < m_fixedCols)
        m_anchor.X = m_fixedCols;
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value)
{
    if (Value < 0)
        Value = 0;
    if (Value >= m_rowCount)
        throw EInvalidOperation(QStringLiteral("Fixed row count must be less than row count"));
    if (Value == m_fixedRows)
        return;
    m_fixedRows = Value;
    m_topRow = std::max(m_topRow, m_fixedRows);
    if (m_current.Y < m_fixedRows)
        m_current.Y = m_fixedRows;
    if (m_anchor.Y < m_fixedRows)
        m_anchor.Y = m_fixedRows;
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int Value)
{
    // A new default replaces every width, as sized columns are a change from it.
    m_defaultColWidth = Value;
    std::fill(m_colWidths.begin(), m_colWidths.end(), Value);
    ColWidthsChanged();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    m_defaultRowHeight = Value;
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), Value);
    RowHeightsChanged();
    InvalidateGrid();
}

int TCustomGrid::ColWidths(int Index) const
{
    if (Index < 0 || Index >= int(m_colWidths.size()))
        return m_defaultColWidth;
    return m_colWidths[size_t(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value)
{
    if (Index < 0 || Index >= m_colCount)
        return;
    if (m_colWidths[size_t(Index)] == Value)
        return;
    m_colWidths[size_t(Index)] = Value;
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int Index) const
{
    if (Index < 0 || Index >= int(m_rowHeights.size()))
        return m_defaultRowHeight;
    return m_rowHeights[size_t(Index)];
}

void TCustomGrid::SetRowHeights(int Index, int Value)
{
    if (Index < 0 || Index >= m_rowCount)
        return;
    if (m_rowHeights[size_t(Index)] == Value)
        return;
    m_rowHeights[size_t(Index)] = Value;
    RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    if (Value < 0)
        Value = 0;
    if (Value == m_gridLineWidth)
        return;
    m_gridLineWidth = Value;
    UpdateScrollRange();
    InvalidateGrid();
    InvalidateEditor();
}

int TCustomGrid::GridWidth()
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Horz.GridBoundary;
}

int TCustomGrid::GridHeight()
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    return di.Vert.GridBoundary;
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (m_fixedColor == Value)
        return;
    m_fixedColor = Value;
    InvalidateGrid();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    if (m_borderStyle == Value)
        return;
    m_borderStyle = Value;
    ResetWindowCanvas();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (m_defaultDrawing == Value)
        return;
    m_defaultDrawing = Value;
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (m_options == Value)
        return;
    const TGridOptions old = m_options;
    m_options = Value;
    if (Value & goRowSelect) {
        // A whole row is selected; the current column stays where it was,
        // so code that asks which column was clicked still learns it.
        m_anchor.X = m_colCount - 1;
    } else if (old & goRowSelect) {
        m_anchor = m_current;
    }
    if (!(Value & goEditing) || (Value & goRowSelect)) {
        if (m_editorMode)
            HideEditor();
    } else if ((Value & goAlwaysShowEditor) && !(old & goAlwaysShowEditor)) {
        // Switched on while the current cell is moving (from SelectCell): the
        // editor opens on the cell the move ends on, not the one it leaves.
        if (m_selectingCell)
            m_editorMode = true;
        else
            ShowEditor();
    }
    UpdateScrollRange();
    InvalidateGrid();
}

// ===========================================================================
// Layout

void TCustomGrid::CalcDrawInfo(TGridDrawInfo &di)
{
    const TRect cr = ClientRect();
    auto calcAxis = [](TGridAxisDrawInfo &a, int extent, int lineW, int fixed, int first, int count,
                       const std::vector<int> &sizes) {
        a.EffectiveLineWidth = lineW;
        a.GridExtent = extent;
        a.FixedCellCount = fixed;
        a.FirstGridCell = first;
        a.GridCellCount = count;
        a.Sizes = &sizes;
        int pos = 0;
        for (int i = 0; i < fixed; ++i)
            pos += a.Extent(i);
        a.FixedBoundary = pos;
        a.FullVisBoundary = pos;
        a.LastFullVisibleCell = first;
        int i = first;
        bool any = false;
        while (i < count && pos < extent) {
            pos += a.Extent(i);
            if (pos <= extent) {
                a.FullVisBoundary = pos;
                a.LastFullVisibleCell = i;
                any = true;
            }
            ++i;
        }
        if (!any && first < count) {
            a.LastFullVisibleCell = first;
        }
        a.GridBoundary = std::min(pos, extent);
    };
    const int hLine = (m_options & (goFixedVertLine | goVertLine)) ? m_gridLineWidth : 0;
    const int vLine = (m_options & (goFixedHorzLine | goHorzLine)) ? m_gridLineWidth : 0;
    calcAxis(di.Horz, cr.Width(), hLine, m_fixedCols, m_leftCol, m_colCount, m_colWidths);
    calcAxis(di.Vert, cr.Height(), vLine, m_fixedRows, m_topRow, m_rowCount, m_rowHeights);
}

TGridCoord TCustomGrid::CalcMaxTopLeft(const TGridCoord &coord, const TGridDrawInfo &di)
{
    // The first cell from which everything up to coord fits after the fixed ones.
    auto calcMaxCell = [](const TGridAxisDrawInfo &a, int start) {
        int result = start;
        const int line = a.GridExtent - a.FixedBoundary;
        int sum = 0;
        for (int i = start; i >= a.FixedCellCount; --i) {
            sum += a.Extent(i);
            if (sum > line)
                break;
            result = i;
        }
        return std::max(result, a.FixedCellCount);
    };
    return TGridCoord{calcMaxCell(di.Horz, coord.X), calcMaxCell(di.Vert, coord.Y)};
}

int TCustomGrid::VisibleColCount()
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    if (m_leftCol >= m_colCount)
        return 0;
    return di.Horz.LastFullVisibleCell - m_leftCol + 1;
}

int TCustomGrid::VisibleRowCount()
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    if (m_topRow >= m_rowCount)
        return 0;
    return di.Vert.LastFullVisibleCell - m_topRow + 1;
}

// Start of cell `index` along one axis: fixed cells always show; a scrolling
// cell only from `first` on and only while it starts inside the client area.
static int AxisCellStart(const TGridAxisDrawInfo &a, int index, int count, int fixed, int first)
{
    if (index < 0 || index >= count)
        return -1;
    int pos = 0;
    if (index < fixed) {
        for (int i = 0; i < index; ++i)
            pos += a.Extent(i);
        return pos;
    }
    if (index < first)
        return -1;
    pos = a.FixedBoundary;
    for (int i = first; i < index; ++i) {
        pos += a.Extent(i);
        if (pos >= a.GridExtent)
            return -1;
    }
    return pos < a.GridExtent ? pos : -1;
}

int TCustomGrid::ColumnLeft(int c, const TGridDrawInfo &di) const
{
    return AxisCellStart(di.Horz, c, m_colCount, m_fixedCols, m_leftCol);
}

int TCustomGrid::RowTop(int r, const TGridDrawInfo &di) const
{
    return AxisCellStart(di.Vert, r, m_rowCount, m_fixedRows, m_topRow);
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const int l = ColumnLeft(ALeft, di), t = RowTop(ATop, di);
    const int r0 = ColumnLeft(ARight, di), b0 = RowTop(ABottom, di);
    if (l < 0 || t < 0 || r0 < 0 || b0 < 0)
        return TRect();
    const int w = std::max(0, ColWidths(ARight)), h = std::max(0, RowHeights(ABottom));
    return TRect(l, t, r0 + w, b0 + h);
}

TRect TCustomGrid::CellRect(int ACol, int ARow)
{
    return BoxRect(ACol, ARow, ACol, ARow);
}

TRect TCustomGrid::EditorRect(int ACol, int ARow)
{
    // A cell out of view hides the editor; one in view gets the rectangle a
    // descendant gives it (a merged block's, say).
    if (BoxRect(ACol, ARow, ACol, ARow).IsEmpty())
        return TRect();
    return CellRect(ACol, ARow);
}

TGridCoord TCustomGrid::CalcCoordFromPoint(int X, int Y, const TGridDrawInfo &di)
{
    auto calcAxis = [](const TGridAxisDrawInfo &a, int n) {
        if (n < 0 || n >= a.GridBoundary)
            return -1;
        int pos = 0;
        if (n < a.FixedBoundary) {
            for (int i = 0; i < a.FixedCellCount; ++i) {
                pos += a.Extent(i);
                if (n < pos)
                    return i;
            }
            return -1;
        }
        pos = a.FixedBoundary;
        for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
            pos += a.Extent(i);
            if (n < pos)
                return i;
        }
        return -1;
    };
    return TGridCoord{calcAxis(di.Horz, X), calcAxis(di.Vert, Y)};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    TGridCoord c = CalcCoordFromPoint(X, Y, di);
    if (c.X < 0)
        c.Y = -1;
    else if (c.Y < 0)
        c.X = -1;
    return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int &ACol, int &ARow)
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

// ===========================================================================
// Scrolling

void TCustomGrid::SetLeftCol(int Value)
{
    if (Value != m_leftCol)
        MoveTopLeft(Value, m_topRow);
}

void TCustomGrid::SetTopRow(int Value)
{
    if (Value != m_topRow)
        MoveTopLeft(m_leftCol, Value);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
    ALeft = std::clamp(ALeft, m_fixedCols, std::max(m_fixedCols, maxTL.X));
    ATop = std::clamp(ATop, m_fixedRows, std::max(m_fixedRows, maxTL.Y));
    if (ALeft == m_leftCol && ATop == m_topRow)
        return;
    const int oldLeft = m_leftCol, oldTop = m_topRow;
    m_leftCol = ALeft;
    m_topRow = ATop;
    UpdateScrollPos();
    ScrollData(di, oldLeft, oldTop);
    TopLeftChanged();
}

void TCustomGrid::ScrollData(const TGridDrawInfo &Before, int OldLeft, int OldTop)
{
    // As a window grid scrolls: the cells that stay in view move as pixels,
    // only the ones that come into view are painted.
    if ((OldLeft != m_leftCol && OldTop != m_topRow) || !ScrollsByCopy()) {
        InvalidateGrid();
        return;
    }
    auto distance = [](const TGridAxisDrawInfo &a, int from, int to) {
        int d = 0;
        for (int i = std::min(from, to); i < std::max(from, to) && d < a.GridExtent; ++i)
            d += a.Extent(i);
        return to > from ? -d : d;
    };
    const TRect cr = ClientRect();
    if (OldTop != m_topRow)
        ScrollClient(0, distance(Before.Vert, OldTop, m_topRow), TRect(0, Before.Vert.FixedBoundary, cr.Right, cr.Bottom));
    else
        ScrollClient(distance(Before.Horz, OldLeft, m_leftCol), 0, TRect(Before.Horz.FixedBoundary, 0, cr.Right, cr.Bottom));
}

void TCustomGrid::ClampInView(const TGridCoord &coord)
{
    if (!HandleAllocated() && ClientWidth() <= 0)
        return;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int left = m_leftCol, top = m_topRow;
    if (coord.X >= m_fixedCols) {
        if (coord.X < m_leftCol)
            left = coord.X;
        else if (coord.X > di.Horz.LastFullVisibleCell)
            left = CalcMaxTopLeft(coord, di).X;
    }
    if (coord.Y >= m_fixedRows) {
        if (coord.Y < m_topRow)
            top = coord.Y;
        else if (coord.Y > di.Vert.LastFullVisibleCell)
            top = CalcMaxTopLeft(coord, di).Y;
    }
    MoveTopLeft(left, top);
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (m_scrollBars == Value)
        return;
    m_scrollBars = Value;
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::UpdateBars()
{
    // Which bars the content needs; showing one narrows the client, so settle
    // in a few rounds.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    for (int round = 0; round < 3; ++round) {
        TGridDrawInfo di;
        CalcDrawInfo(di);
        const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
        const bool needH = (m_scrollBars == ssHorizontal || m_scrollBars == ssBoth) &&
                           (maxTL.X > m_fixedCols || m_leftCol > m_fixedCols);
        const bool needV = (m_scrollBars == ssVertical || m_scrollBars == ssBoth) &&
                           (maxTL.Y > m_fixedRows || m_topRow > m_fixedRows);
        if (needH == m_bars[SB_HORZ].Shown && needV == m_bars[SB_VERT].Shown)
            break;
        m_bars[SB_HORZ].Shown = needH;
        m_bars[SB_VERT].Shown = needV;
        ResetWindowCanvas();
        Invalidate();
    }
    m_updatingBars = false;
}

void TCustomGrid::UpdateScrollRange()
{
    UpdateBars();
    // The grid may now show more than before: pull the scroll origin back.
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
    const int left = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, maxTL.X));
    const int top = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, maxTL.Y));
    if (left != m_leftCol || top != m_topRow) {
        m_leftCol = left;
        m_topRow = top;
        InvalidateGrid();
        TopLeftChanged();
    }
    UpdateScrollPos();
}

void TCustomGrid::ScrollOrigin(int b, int &First, int &MaxFirst)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
    // Counted from the first scrollable column or row.
    const int fixed = b == SB_HORZ ? m_fixedCols : m_fixedRows;
    First = (b == SB_HORZ ? m_leftCol : m_topRow) - fixed;
    MaxFirst = (b == SB_HORZ ? maxTL.X : maxTL.Y) - fixed;
}

void TCustomGrid::UpdateScrollPos()
{
    auto pos = [](int first, int maxFirst) {
        if (maxFirst <= 0)
            return 0;
        return std::clamp(MulDiv(first, ScrollScale, maxFirst), 0, ScrollScale);
    };
    for (int b = 0; b < 2; ++b) {
        Bar &bar = m_bars[b];
        if (bar.Info.nPage == 0) {
            bar.Info.nMin = 0;
            bar.Info.nMax = ScrollScale;
        }
        // A position stands until the grid scrolls or its range changes, so
        // one a descendant set (a proportional thumb) is not overwritten.
        int first = 0, maxFirst = 0;
        ScrollOrigin(b, first, maxFirst);
        if (first == bar.PosFirst && maxFirst == bar.PosMaxFirst)
            continue;
        bar.PosFirst = first;
        bar.PosMaxFirst = maxFirst;
        const int p = pos(first, maxFirst);
        if (bar.Info.nPos != p) {
            bar.Info.nPos = p;
            if (m_barDrag != b)
                bar.Info.nTrackPos = p;
            InvalidateFrame();
        }
    }
}

bool TCustomGrid::ScrollBarVisible(int b) const
{
    if (b != SB_HORZ && b != SB_VERT)
        return false;
    const Bar &bar = m_bars[b];
    return bar.Forced ? bar.ForcedShow : bar.Shown;
}

bool TCustomGrid::GetScrollInfo(int b, TScrollInfo &info) const
{
    if (b != SB_HORZ && b != SB_VERT)
        return false;
    const TScrollInfo &s = m_bars[b].Info;
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.nMin;
        info.nMax = s.nMax;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = s.nPage;
    if (info.fMask & SIF_POS)
        info.nPos = s.nPos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = s.nTrackPos;
    return true;
}

void TCustomGrid::SetScrollInfo(int b, const TScrollInfo &info, bool redraw)
{
    if (b != SB_HORZ && b != SB_VERT)
        return;
    TScrollInfo &s = m_bars[b].Info;
    if (info.fMask & SIF_RANGE) {
        s.nMin = info.nMin;
        s.nMax = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        s.nPage = info.nPage;
    if (info.fMask & SIF_POS) {
        s.nPos = std::clamp(info.nPos, s.nMin, std::max(s.nMin, s.nMax - std::max(0, int(s.nPage) - 1)));
        ScrollOrigin(b, m_bars[b].PosFirst, m_bars[b].PosMaxFirst);
    }
    s.nTrackPos = s.nPos;
    if (redraw)
        Invalidate();
}

int TCustomGrid::GetScrollPos(int b) const
{
    if (b != SB_HORZ && b != SB_VERT)
        return 0;
    return m_bars[b].Info.nPos;
}

void TCustomGrid::ShowScrollBar(int b, bool show) { SetScrollBarForce(b, true, show); }

void TCustomGrid::ReleaseScrollBar(int b) { SetScrollBarForce(b, false, false); }

void TCustomGrid::SetScrollBarForce(int b, bool forced, bool show)
{
    if (b != SB_BOTH && b != SB_HORZ && b != SB_VERT)
        return;
    for (int i : {SB_HORZ, SB_VERT})
        if (b == SB_BOTH || b == i) {
            m_bars[i].Forced = forced;
            if (forced)
                m_bars[i].ForcedShow = show;
        }
    ResetWindowCanvas();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::EnableScrollBar(int b, UINT arrows)
{
    auto one = [&](int i) { m_bars[i].Enabled = arrows != ESB_DISABLE_BOTH; };
    if (b == SB_BOTH) {
        one(SB_HORZ);
        one(SB_VERT);
    } else if (b == SB_HORZ || b == SB_VERT) {
        one(b);
    }
    Invalidate();
}

TRect TCustomGrid::NonClientInsets() const
{
    TRect r;
    if (m_borderStyle == bsSingle) {
        const int n = Ctl3D() ? 2 : 1;
        r = TRect(n, n, n, n);
    }
    if (ScrollBarVisible(SB_VERT))
        r.Right += GetSystemMetrics(SM_CXVSCROLL);
    if (ScrollBarVisible(SB_HORZ))
        r.Bottom += GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

void TCustomGrid::ScrollMessage(int b, int code, int pos)
{
    if (!m_bars[b].Enabled && code != SB_ENDSCROLL)
        return;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
    const bool horz = b == SB_HORZ;
    const int fixed = horz ? m_fixedCols : m_fixedRows;
    const int first = horz ? m_leftCol : m_topRow;
    const int maxFirst = horz ? maxTL.X : maxTL.Y;
    const int page = std::max(1, horz ? VisibleColCount() : VisibleRowCount());
    int target = first;
    switch (code) {
    case SB_LINEUP: target = first - 1; break;
    case SB_LINEDOWN: target = first + 1; break;
    case SB_PAGEUP: target = first - page; break;
    case SB_PAGEDOWN: target = first + page; break;
    case SB_THUMBTRACK:
        m_bars[b].Info.nTrackPos = std::clamp(pos, 0, ScrollScale);
        Invalidate();
        if (!(m_options & goThumbTracking))
            return;
        [[fallthrough]];
    case SB_THUMBPOSITION:
        if (maxFirst > fixed)
            target = MulDiv(std::clamp(pos, 0, ScrollScale), maxFirst - fixed, ScrollScale) + fixed;
        else
            target = fixed;
        break;
    case SB_TOP: target = fixed; break;
    case SB_BOTTOM: target = maxFirst; break;
    default: return;
    }
    if (horz)
        MoveTopLeft(target, m_topRow);
    else
        MoveTopLeft(m_leftCol, target);
    if (code == SB_THUMBPOSITION) {
        m_bars[b].Info.nTrackPos = m_bars[b].Info.nPos;
        Invalidate();
    }
}

// ---- the painted scroll bars (window coordinates)

TRect TCustomGrid::BarRect(int b) const
{
    if (!ScrollBarVisible(b))
        return TRect();
    const int border = m_borderStyle == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    const bool other = ScrollBarVisible(b == SB_HORZ ? SB_VERT : SB_HORZ);
    if (b == SB_VERT)
        return TRect(Width() - border - cx, border, Width() - border, Height() - border - (other ? cy : 0));
    return TRect(border, Height() - border - cy, Width() - border - (other ? cx : 0), Height() - border);
}

TRect TCustomGrid::ThumbRect(int b) const
{
    const TRect r = BarRect(b);
    if (r.IsEmpty())
        return TRect();
    const bool vert = b == SB_VERT;
    const int arrow = vert ? r.Width() : r.Height();
    const int track = (vert ? r.Height() : r.Width()) - 2 * arrow;
    const TScrollInfo &s = m_bars[b].Info;
    const int range = s.nMax - s.nMin + 1;
    int thumb = arrow;
    if (s.nPage > 0 && range > 0)
        thumb = std::max(8, MulDiv(track, int(s.nPage), range));
    if (track < thumb)
        return TRect();
    const int span = std::max(1, range - std::max(1, int(s.nPage)));
    const int p = std::clamp(s.nTrackPos - s.nMin, 0, span);
    const int off = arrow + MulDiv(track - thumb, p, span);
    return vert ? TRect(r.Left, r.Top + off, r.Right, r.Top + off + thumb)
                : TRect(r.Left + off, r.Top, r.Left + off + thumb, r.Bottom);
}

int TCustomGrid::BarHit(int b, const TPoint &p) const
{
    const TRect r = BarRect(b);
    if (r.IsEmpty() || !r.Contains(p))
        return 0;
    const bool vert = b == SB_VERT;
    const int arrow = vert ? r.Width() : r.Height();
    const int n = vert ? p.Y - r.Top : p.X - r.Left;
    const int len = vert ? r.Height() : r.Width();
    if (n < arrow)
        return 1;
    if (n >= len - arrow)
        return 5;
    const TRect t = ThumbRect(b);
    if (t.IsEmpty())
        return 0;
    const int ts = vert ? t.Top - r.Top : t.Left - r.Left;
    const int te = vert ? t.Bottom - r.Top : t.Right - r.Left;
    if (n < ts)
        return 2;
    if (n >= te)
        return 4;
    return 3;
}

void TCustomGrid::PaintNonClient(TCanvas *c)
{
    TRect r(0, 0, Width(), Height());
    if (m_borderStyle == bsSingle) {
        if (Ctl3D()) {
            DrawEdge(c->Handle(), &r, EDGE_SUNKEN, BF_RECT);
        } else {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clWindowFrame);
            c->FrameRect(r);
        }
    }
    for (int b = 0; b < 2; ++b) {
        const TRect br = BarRect(b);
        if (br.IsEmpty())
            continue;
        const bool vert = b == SB_VERT;
        const bool enabled = m_bars[b].Enabled && IsEnabledInTree();
        PaintScrollTrack(c, br);
        const int arrow = vert ? br.Width() : br.Height();
        TRect a1 = vert ? TRect(br.Left, br.Top, br.Right, br.Top + arrow) : TRect(br.Left, br.Top, br.Left + arrow, br.Bottom);
        TRect a2 = vert ? TRect(br.Left, br.Bottom - arrow, br.Right, br.Bottom)
                        : TRect(br.Right - arrow, br.Top, br.Right, br.Bottom);
        const UINT dis = enabled ? 0u : UINT(DFCS_INACTIVE);
        const UINT p1 = (m_barPress == b && m_barPressPart == 1) ? UINT(DFCS_PUSHED | DFCS_FLAT) : 0u;
        const UINT p2 = (m_barPress == b && m_barPressPart == 5) ? UINT(DFCS_PUSHED | DFCS_FLAT) : 0u;
        DrawFrameControl(c->Handle(), &a1, DFC_SCROLL, (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | dis | p1);
        DrawFrameControl(c->Handle(), &a2, DFC_SCROLL, (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | dis | p2);
        if (enabled) {
            TRect t = ThumbRect(b);
            if (!t.IsEmpty()) {
                c->Brush()->SetColor(clBtnFace);
                c->FillRect(t);
                DrawEdge(c->Handle(), &t, EDGE_RAISED, BF_RECT);
            }
        }
    }
    if (ScrollBarVisible(SB_HORZ) && ScrollBarVisible(SB_VERT)) {
        const TRect v = BarRect(SB_VERT), h = BarRect(SB_HORZ);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(TRect(v.Left, h.Top, v.Right, h.Bottom));
    }
}

bool TCustomGrid::HandleBarMouse(TMessage &m)
{
    const TRect nc = NonClientInsets();
    const TPoint wp(GetXLParam(m.LParam) + nc.Left, GetYLParam(m.LParam) + nc.Top);
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        for (int b = 0; b < 2; ++b) {
            const int part = BarHit(b, wp);
            if (part == 0) {
                if (BarRect(b).Contains(wp))
                    return true;
                continue;
            }
            if (!m_bars[b].Enabled)
                return true;
            SetMouseCapture(true);
            if (part == 3) {
                const TRect t = ThumbRect(b);
                m_barDrag = b;
                m_barDragOffset = b == SB_VERT ? wp.Y - t.Top : wp.X - t.Left;
                Invalidate();
                return true;
            }
            m_barPress = b;
            m_barPressPart = part;
            BarRepeat();
            SetTimer(BarTimerId, 300);
            return true;
        }
        return false;
    }
    case WM_MOUSEMOVE:
        if (m_barDrag >= 0) {
            const int b = m_barDrag;
            const TRect r = BarRect(b);
            const TRect t = ThumbRect(b);
            if (r.IsEmpty() || t.IsEmpty())
                return true;
            const bool vert = b == SB_VERT;
            const int arrow = vert ? r.Width() : r.Height();
            const int thumb = vert ? t.Height() : t.Width();
            const int track = (vert ? r.Height() : r.Width()) - 2 * arrow - thumb;
            const int off = (vert ? wp.Y - r.Top : wp.X - r.Left) - arrow - m_barDragOffset;
            const TScrollInfo &s = m_bars[b].Info;
            const int span = std::max(1, s.nMax - s.nMin + 1 - std::max(1, int(s.nPage)));
            const int pos = s.nMin + (track > 0 ? MulDiv(std::clamp(off, 0, track), span, track) : 0);
            Perform(vert ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_THUMBTRACK, pos), 0);
            return true;
        }
        return m_barPress >= 0;
    case WM_LBUTTONUP:
        if (m_barDrag >= 0) {
            const int b = m_barDrag;
            const int pos = m_bars[b].Info.nTrackPos;
            m_barDrag = -1;
            SetMouseCapture(false);
            Perform(b == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_THUMBPOSITION, pos), 0);
            Perform(b == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
            Invalidate();
            return true;
        }
        if (m_barPress >= 0) {
            const int b = m_barPress;
            m_barPress = -1;
            KillTimer(BarTimerId);
            SetMouseCapture(false);
            Perform(b == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
            Invalidate();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TCustomGrid::BarRepeat()
{
    if (m_barPress < 0)
        return;
    int code = SB_ENDSCROLL;
    switch (m_barPressPart) {
    case 1: code = SB_LINEUP; break;
    case 2: code = SB_PAGEUP; break;
    case 4: code = SB_PAGEDOWN; break;
    case 5: code = SB_LINEDOWN; break;
    default: return;
    }
    if (m_barPressPart == 2 || m_barPressPart == 4) {
        // The page area repeats only while the thumb has not reached the pointer.
        const TRect nc = NonClientInsets();
        const TPoint cp = ScreenToClient(GetCursorPos());
        const TPoint wp(cp.X + nc.Left, cp.Y + nc.Top);
        if (BarHit(m_barPress, wp) != m_barPressPart)
            return;
    }
    Perform(m_barPress == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(code, 0), 0);
}

// ===========================================================================
// Current cell and selection

TGridRect TCustomGrid::Selection() const
{
    TGridRect r = NormalRect(m_current, m_anchor);
    if (m_options & goRowSelect) {
        r.Left = m_fixedCols;
        r.Right = m_colCount - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect &Value)
{
    const TGridRect oldSel = Selection();
    const TGridCoord oldCur = m_current;
    auto clampC = [&](int c) { return std::clamp(c, std::min(m_fixedCols, m_colCount - 1), m_colCount - 1); };
    auto clampR = [&](int r) { return std::clamp(r, std::min(m_fixedRows, m_rowCount - 1), m_rowCount - 1); };
    m_current = TGridCoord{clampC(Value.Left), clampR(Value.Top)};
    m_anchor = TGridCoord{clampC(Value.Right), clampR(Value.Bottom)};
    SelectionMoved(oldSel);
    if (!(oldCur == m_current) && m_editorMode)
        UpdateEdit();
}

void TCustomGrid::SetSelectionAt(const TGridRect &Value, int ACol, int ARow)
{
    const bool rowSelect = (m_options & goRowSelect) != 0;
    const bool cornerCol = rowSelect || ACol == Value.Left || ACol == Value.Right;
    const bool cornerRow = ARow == Value.Top || ARow == Value.Bottom;
    if (!cornerCol || !cornerRow || ACol < 0 || ACol >= m_colCount || ARow < 0 || ARow >= m_rowCount) {
        SetSelection(Value);
        return;
    }
    const TGridRect oldSel = Selection();
    const TGridCoord oldCur = m_current;
    m_current = TGridCoord{ACol, ARow};
    m_anchor = TGridCoord{ACol == Value.Left ? Value.Right : Value.Left, ARow == Value.Top ? Value.Bottom : Value.Top};
    if (rowSelect)
        m_anchor.X = m_colCount - 1;
    SelectionMoved(oldSel);
    if (!(oldCur == m_current) && m_editorMode)
        UpdateEdit();
}

void TCustomGrid::SetCol(int Value)
{
    if (Value != m_current.X)
        FocusCell(Value, m_current.Y, true);
}

void TCustomGrid::SetRow(int Value)
{
    if (Value != m_current.Y)
        FocusCell(m_current.X, Value, true);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool moveAnchor)
{
    MoveCurrent(ACol, ARow, moveAnchor, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool moveAnchor, bool show)
{
    // A cell outside the grid is no place to go: the call is ignored.
    if (ACol < 0 || ARow < 0 || ACol >= m_colCount || ARow >= m_rowCount)
        return;
    // SelectCell may change Options (a grid that edits some cells only
    // switches goEditing per cell); what follows reads them afterwards.
    bool allowed = false;
    {
        const bool outer = m_selectingCell;
        m_selectingCell = true;
        try {
            allowed = SelectCell(ACol, ARow);
        } catch (...) {
            m_selectingCell = outer;
            throw;
        }
        m_selectingCell = outer;
    }
    if (!allowed)
        return;
    if (ACol >= m_colCount || ARow >= m_rowCount)
        return;
    const TGridRect oldSel = Selection();
    if (!(m_options & goAlwaysShowEditor) && m_editorMode)
        HideEditor();
    m_current = TGridCoord{ACol, ARow};
    if (moveAnchor || !(m_options & goRangeSelect)) {
        m_anchor = m_current;
        if (m_options & goRowSelect)
            m_anchor.X = m_colCount - 1;
    }
    if (show)
        ClampInView(m_current);
    SelectionMoved(oldSel);
}

void TCustomGrid::MoveAnchor(const TGridCoord &newAnchor)
{
    if (!(m_options & goRangeSelect)) {
        MoveCurrent(newAnchor.X, newAnchor.Y, true, true);
        return;
    }
    const TGridRect oldSel = Selection();
    m_anchor = newAnchor;
    if (m_options & goRowSelect)
        m_anchor.X = m_colCount - 1;
    ClampInView(newAnchor);
    SelectionMoved(oldSel);
}

void TCustomGrid::SelectionMoved(const TGridRect &oldSel)
{
    // What the old and the new selection cover, the focused cell in both.
    const TGridRect now = Selection();
    InvalidateRect(oldSel);
    if (!(oldSel == now))
        InvalidateRect(now);
    InvalidateCell(m_current.X, m_current.Y);
}

bool TCustomGrid::IsActiveControl() const
{
    if (Focused())
        return true;
    return m_inplaceEdit && m_inplaceEdit->Focused();
}

// ===========================================================================
// Repainting

// The pixels [Lo, Hi) that the cells First..Last take on one axis, as far as
// they are shown; Lo >= Hi when none is.
static void AxisSpan(const TGridAxisDrawInfo &a, int First, int Last, int &Lo, int &Hi)
{
    Lo = INT_MAX;
    Hi = INT_MIN;
    auto take = [&](int from, int to) {
        Lo = std::min(Lo, from);
        Hi = std::max(Hi, to);
    };
    int pos = 0;
    for (int i = 0; i < a.FixedCellCount && i < a.GridCellCount; ++i) {
        const int e = a.Extent(i);
        if (i >= First && i <= Last && e > 0)
            take(pos, pos + e);
        pos += e;
    }
    pos = a.FixedBoundary;
    for (int i = a.FirstGridCell; i < a.GridCellCount && pos < a.GridExtent && i <= Last; ++i) {
        const int e = a.Extent(i);
        if (i >= First && e > 0)
            take(pos, std::min(pos + e, a.GridExtent));
        pos += e;
    }
}

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    // A fill of many cells while everything waits for a paint costs nothing.
    if (!HandleAllocated() || (m_needsPaint && m_paintAll))
        return;
    if (ACol < 0 || ARow < 0 || ACol >= m_colCount || ARow >= m_rowCount)
        return;
    const TRect box = BoxRect(ACol, ARow, ACol, ARow);
    if (box.IsEmpty())
        return;
    // CellRect covers what a descendant paints as one (a merged block).
    TRect r = CellRect(ACol, ARow);
    if (r.IsEmpty())
        r = box;
    // The lines around the cell, and frames drawn just outside it, with it.
    InflateRect(r, std::max(1, m_gridLineWidth), std::max(1, m_gridLineWidth));
    TWinControl::InvalidateRect(&r);
}

void TCustomGrid::InvalidateRow(int ARow)
{
    if (ARow < 0 || ARow >= m_rowCount)
        return;
    InvalidateRect(TGridRect{0, ARow, m_colCount - 1, ARow});
}

void TCustomGrid::InvalidateCol(int ACol)
{
    if (ACol < 0 || ACol >= m_colCount)
        return;
    InvalidateRect(TGridRect{ACol, 0, ACol, m_rowCount - 1});
}

void TCustomGrid::InvalidateRect(const TGridRect &R)
{
    if (!HandleAllocated() || (m_needsPaint && m_paintAll))
        return;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int l, r, t, b;
    AxisSpan(di.Horz, std::min(R.Left, R.Right), std::max(R.Left, R.Right), l, r);
    AxisSpan(di.Vert, std::min(R.Top, R.Bottom), std::max(R.Top, R.Bottom), t, b);
    if (l >= r || t >= b)
        return;
    const int line = std::max(1, m_gridLineWidth);
    TRect area(l - line, t - line, r + line, b + line);
    // A block a descendant paints as one (a merged block) and that crosses
    // the edge of the range is painted whole: the shown cells on the edge
    // bring their CellRect.
    auto shown = [](const TGridAxisDrawInfo &a, int i) {
        return i < a.FixedCellCount || (i >= a.FirstGridCell && i <= a.LastFullVisibleCell + 1);
    };
    const int left = std::max(0, std::min(R.Left, R.Right)), right = std::min(m_colCount - 1, std::max(R.Left, R.Right));
    const int top = std::max(0, std::min(R.Top, R.Bottom)), bottom = std::min(m_rowCount - 1, std::max(R.Top, R.Bottom));
    auto widen = [&](int c, int row) {
        if (!shown(di.Horz, c) || !shown(di.Vert, row))
            return;
        const TRect cr = CellRect(c, row);
        if (!cr.IsEmpty())
            area = TRect(std::min(area.Left, cr.Left - line), std::min(area.Top, cr.Top - line),
                         std::max(area.Right, cr.Right + line), std::max(area.Bottom, cr.Bottom + line));
    };
    for (int c = left; c <= right; ++c) {
        if (!shown(di.Horz, c))
            continue;
        widen(c, top);
        widen(c, bottom);
    }
    for (int row = top; row <= bottom; ++row) {
        if (!shown(di.Vert, row))
            continue;
        widen(left, row);
        widen(right, row);
    }
    TWinControl::InvalidateRect(&area);
}

void TCustomGrid::InvalidateGrid()
{
    if (!m_needsPaint || !m_paintAll || !HandleAllocated())
        Invalidate();
}

// ===========================================================================
// Painting

void TCustomGrid::Paint()
{
    TCanvas *c = Canvas();
    c->BeginBatch();
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const TRect cr = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(cr);
    if (di.Horz.FixedBoundary > 0 || di.Vert.FixedBoundary > 0) {
        c->Brush()->SetColor(m_fixedColor);
        c->FillRect(TRect(0, 0, di.Horz.GridBoundary, std::min(di.Vert.FixedBoundary, di.Vert.GridBoundary)));
        c->FillRect(TRect(0, 0, std::min(di.Horz.FixedBoundary, di.Horz.GridBoundary), di.Vert.GridBoundary));
    }
    const int hFix = std::min(di.Horz.FixedBoundary, di.Horz.GridExtent);
    const int vFix = std::min(di.Vert.FixedBoundary, di.Vert.GridExtent);
    DrawCellsOf(c, di, 0, 0, hFix, vFix, 0, 0, m_fixedColor, gdFixed);
    DrawCellsOf(c, di, hFix, 0, di.Horz.GridBoundary, vFix, m_leftCol, 0, m_fixedColor, gdFixed);
    DrawCellsOf(c, di, 0, vFix, hFix, di.Vert.GridBoundary, 0, m_topRow, m_fixedColor, gdFixed);
    DrawCellsOf(c, di, hFix, vFix, di.Horz.GridBoundary, di.Vert.GridBoundary, m_leftCol, m_topRow, Color(), 0);
    PaintGridLines(c, di);
    c->EndBatch();
}

void TCustomGrid::DrawCellsOf(TCanvas *c, const TGridDrawInfo &di, int startX, int startY, int stopX, int stopY,
                              int firstCol, int firstRow, TColor background, TGridDrawState include)
{
    if (startX >= stopX || startY >= stopY)
        return;
    const bool fixedArea = (include & gdFixed) != 0;
    const bool active = IsActiveControl();
    const TGridRect sel = Selection();
    const bool editorShown = m_inplaceEdit && m_inplaceEdit->Visible() && m_editorMode;
    const bool edges3D = Ctl3D() && (m_options & (goFixedVertLine | goFixedHorzLine)) == (goFixedVertLine | goFixedHorzLine);
    // A paint of a part skips the cells outside it (with a margin for what a
    // cell draws over its edge).
    const bool clipped = c->HasClip();
    const QRegion clip = clipped ? c->ClipRegion() : QRegion();
    const TPoint org = c->LPtoDP(TPoint(0, 0));
    int y = startY;
    for (int r = firstRow; r < m_rowCount && y < stopY; ++r) {
        const int h = m_rowHeights[size_t(r)];
        const int ey = di.Vert.Extent(r);
        if (h < 0) {
            continue;
        }
        int x = startX;
        for (int col = firstCol; col < m_colCount && x < stopX; ++col) {
            const int w = m_colWidths[size_t(col)];
            const int ex = di.Horz.Extent(col);
            if (w < 0)
                continue;
            const bool fixedCell = fixedArea || col < m_fixedCols || r < m_fixedRows;
            TGridDrawState st = fixedCell ? TGridDrawState(gdFixed) : 0;
            if (!fixedCell) {
                if (active && col == m_current.X && r == m_current.Y)
                    st |= gdFocused;
                if (sel.Contains(col, r))
                    st |= gdSelected;
                if ((m_options & goRowSelect) && r >= sel.Top && r <= sel.Bottom)
                    st |= gdRowSelected;
            }
            const TRect where(x, y, x + w, y + h);
            const bool underEditor = editorShown && col == m_inplaceCol && r == m_inplaceRow;
            const bool outside =
                clipped && !clip.intersects(QRect(org.X + x - 2, org.Y + y - 2, w + 4, h + 4));
            if (!underEditor && !outside) {
                if (m_defaultDrawing) {
                    c->Font()->Assign(Font());
                    c->Brush()->SetStyle(bsSolid);
                    if (fixedCell) {
                        c->Brush()->SetColor(m_fixedColor);
                    } else if ((st & gdSelected) &&
                               (!(st & gdFocused) || (m_options & (goDrawFocusSelected | goRowSelect)))) {
                        c->Brush()->SetColor(clHighlight);
                        c->Font()->SetColor(clHighlightText);
                    } else {
                        c->Brush()->SetColor(background);
                    }
                    c->FillRect(where);
                }
                DrawCell(col, r, where, st);
                if (m_defaultDrawing && fixedCell && edges3D) {
                    TRect e = where;
                    DrawEdge(c->Handle(), &e, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
                    DrawEdge(c->Handle(), &e, BDR_RAISEDINNER, BF_TOPLEFT);
                }
                if (m_defaultDrawing && (st & gdFocused) && !(m_options & goRowSelect) &&
                    (m_options & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor)) {
                    c->Brush()->SetStyle(bsSolid);
                    c->DrawFocusRect(where);
                }
            }
            x += ex;
        }
        y += ey;
    }
}

void TCustomGrid::PaintGridLines(TCanvas *c, const TGridDrawInfo &di)
{
    const int lw = m_gridLineWidth;
    if (lw <= 0)
        return;
    c->Brush()->SetStyle(bsSolid);
    const int gbX = di.Horz.GridBoundary, gbY = di.Vert.GridBoundary;
    const int fbX = std::min(di.Horz.FixedBoundary, gbX), fbY = std::min(di.Vert.FixedBoundary, gbY);
    auto fill = [&](TColor col, const TRect &r) {
        if (r.IsEmpty())
            return;
        c->Brush()->SetColor(col);
        c->FillRect(r);
    };
    // Vertical lines: right of every column shown.
    auto vertLines = [&](int firstCol, int lastColExclusive, int x, int stopX, bool fixedCols) {
        for (int col = firstCol; col < lastColExclusive && x < stopX; ++col) {
            const int w = m_colWidths[size_t(col)];
            if (w < 0)
                continue;
            const int lx = x + w;
            if (di.Horz.EffectiveLineWidth > 0) {
                if (fixedCols) {
                    if (m_options & goFixedVertLine)
                        fill(FixedLineColor, TRect(lx, 0, lx + lw, gbY));
                } else {
                    if (m_options & goFixedVertLine)
                        fill(FixedLineColor, TRect(lx, 0, lx + lw, fbY));
                    if (m_options & goVertLine)
                        fill(NormalLineColor, TRect(lx, fbY, lx + lw, gbY));
                }
            }
            x = lx + di.Horz.EffectiveLineWidth;
        }
    };
    vertLines(0, m_fixedCols, 0, fbX, true);
    vertLines(m_leftCol, m_colCount, di.Horz.FixedBoundary, gbX, false);
    auto horzLines = [&](int firstRow, int lastRowExclusive, int y, int stopY, bool fixedRows) {
        for (int r = firstRow; r < lastRowExclusive && y < stopY; ++r) {
            const int h = m_rowHeights[size_t(r)];
            if (h < 0)
                continue;
            const int ly = y + h;
            if (di.Vert.EffectiveLineWidth > 0) {
                if (fixedRows) {
                    if (m_options & goFixedHorzLine)
                        fill(FixedLineColor, TRect(0, ly, gbX, ly + lw));
                } else {
                    if (m_options & goFixedHorzLine)
                        fill(FixedLineColor, TRect(0, ly, fbX, ly + lw));
                    if (m_options & goHorzLine)
                        fill(NormalLineColor, TRect(fbX, ly, gbX, ly + lw));
                }
            }
            y = ly + di.Vert.EffectiveLineWidth;
        }
    };
    horzLines(0, m_fixedRows, 0, fbY, true);
    horzLines(m_topRow, m_rowCount, di.Vert.FixedBoundary, gbY, false);
}

void TCustomGrid::DrawCell(int, int, const TRect &, TGridDrawState) {}

// ===========================================================================
// Virtual operations with their standard processing

bool TCustomGrid::SelectCell(int, int) { return true; }
void TCustomGrid::TopLeftChanged()
{
    if (m_editorMode && m_inplaceEdit)
        InvalidateEditor();
}
void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColWidthsChanged()
{
    UpdateScrollRange();
    InvalidateGrid();
    InvalidateEditor();
}
void TCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    InvalidateGrid();
    InvalidateEditor();
}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}
bool TCustomGrid::BeginColumnDrag(int &, int &, const TPoint &) { return true; }
bool TCustomGrid::BeginRowDrag(int &, int &, const TPoint &) { return true; }
bool TCustomGrid::CheckColumnDrag(int &, int &, const TPoint &) { return true; }
bool TCustomGrid::CheckRowDrag(int &, int &, const TPoint &) { return true; }
bool TCustomGrid::EndColumnDrag(int &, int &, const TPoint &) { return true; }
bool TCustomGrid::EndRowDrag(int &, int &, const TPoint &) { return true; }

void TCustomGrid::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TCustomGrid::ChangeScale(int M, int D)
{
    if (M == D || D == 0)
        return;
    m_defaultColWidth = MulDiv(m_defaultColWidth, M, D);
    m_defaultRowHeight = MulDiv(m_defaultRowHeight, M, D);
    for (int &w : m_colWidths)
        if (w > 0)
            w = MulDiv(w, M, D);
    for (int &h : m_rowHeights)
        if (h > 0)
            h = MulDiv(h, M, D);
    Font()->SetHeight(MulDiv(Font()->Height(), M, D));
    SetBounds(MulDiv(Left(), M, D), MulDiv(Top(), M, D), MulDiv(Width(), M, D), MulDiv(Height(), M, D));
    UpdateScrollRange();
    InvalidateGrid();
}

void TCustomGrid::Loaded()
{
    TCustomControl::Loaded();
    UpdateScrollRange();
}

void TCustomGrid::Resize()
{
    UpdateScrollRange();
    TCustomControl::Resize();
}

void TCustomGrid::SetBounds(int l, int t, int w, int h)
{
    TCustomControl::SetBounds(l, t, w, h);
    UpdateScrollRange();
    InvalidateEditor();
}

void TCustomGrid::FontChanged()
{
    TCustomControl::FontChanged();
    if (m_inplaceEdit)
        m_inplaceEdit->Font()->Assign(Font());
    InvalidateGrid();
}

void TCustomGrid::DoExit()
{
    TCustomControl::DoExit();
    if (!(m_options & goAlwaysShowEditor))
        HideEditor();
}

LRESULT TCustomGrid::DialogCode()
{
    LRESULT r = DLGC_WANTARROWS;
    if (m_options & goTabs)
        r |= DLGC_WANTTAB;
    if ((m_options & goEditing) && !(m_options & goRowSelect))
        r |= DLGC_WANTCHARS;
    return r;
}

// ===========================================================================
// Keyboard

bool TCustomGrid::CanGridAcceptKey(WORD, TShiftState) { return true; }

void TCustomGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (!CanGridAcceptKey(Key, Shift)) {
        Key = 0;
        return;
    }
    const bool rowSel = (m_options & goRowSelect) != 0;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const int pageW = std::max(1, di.Horz.LastFullVisibleCell - m_leftCol);
    const int pageH = std::max(1, di.Vert.LastFullVisibleCell - m_topRow);
    TGridCoord cur = m_current;
    if (rowSel && (m_options & goRangeSelect) && (Shift & ssShift))
        cur = TGridCoord{m_current.X, m_anchor.Y};
    else if ((Shift & ssShift) && (m_options & goRangeSelect))
        cur = m_anchor;
    TGridCoord newCur = cur;
    int newLeft = m_leftCol, newTop = m_topRow;
    bool handled = true;
    bool tabMove = false;

    if (Shift & ssCtrl) {
        switch (Key) {
        case VK_UP: --newTop; break;
        case VK_DOWN: ++newTop; break;
        case VK_LEFT:
            if (!rowSel) {
                newCur.X -= pageW;
                newLeft -= pageW;
            }
            break;
        case VK_RIGHT:
            if (!rowSel) {
                newCur.X += pageW;
                newLeft += pageW;
            }
            break;
        case VK_PRIOR: newCur.Y = m_topRow; break;
        case VK_NEXT: newCur.Y = di.Vert.LastFullVisibleCell; break;
        case VK_HOME:
            newCur.X = m_fixedCols;
            newCur.Y = m_fixedRows;
            break;
        case VK_END:
            newCur.X = m_colCount - 1;
            newCur.Y = m_rowCount - 1;
            break;
        default: handled = false; break;
        }
    } else {
        switch (Key) {
        case VK_UP: --newCur.Y; break;
        case VK_DOWN: ++newCur.Y; break;
        case VK_LEFT:
            if (rowSel)
                --newLeft;
            else
                --newCur.X;
            break;
        case VK_RIGHT:
            if (rowSel)
                ++newLeft;
            else
                ++newCur.X;
            break;
        case VK_NEXT:
            newCur.Y += pageH;
            newTop += pageH;
            break;
        case VK_PRIOR:
            newCur.Y -= pageH;
            newTop -= pageH;
            break;
        case VK_HOME:
            if (rowSel)
                newCur.Y = m_fixedRows;
            else
                newCur.X = m_fixedCols;
            break;
        case VK_END:
            if (rowSel)
                newCur.Y = m_rowCount - 1;
            else
                newCur.X = m_colCount - 1;
            break;
        case VK_TAB:
            if (!(Shift & ssAlt) && (m_options & goTabs)) {
                tabMove = true;
                // To the next (previous) cell with a tab stop, wrapping to the
                // next (previous) row; the last cell wraps to the first.
                const int cols = m_colCount - m_fixedCols, rows = m_rowCount - m_fixedRows;
                if (cols > 0 && rows > 0) {
                    TGridCoord t = m_current;
                    for (int n = 0; n < cols * rows; ++n) {
                        if (Shift & ssShift) {
                            if (--t.X < m_fixedCols) {
                                t.X = m_colCount - 1;
                                if (--t.Y < m_fixedRows)
                                    t.Y = m_rowCount - 1;
                            }
                        } else {
                            if (++t.X >= m_colCount) {
                                t.X = m_fixedCols;
                                if (++t.Y >= m_rowCount)
                                    t.Y = m_fixedRows;
                            }
                        }
                        if (rowSel || TabStops(t.X))
                            break;
                    }
                    newCur = t;
                }
            } else {
                handled = false;
            }
            break;
        case VK_F2:
            SetEditorMode(true);
            break;
        case VK_ESCAPE:
            if (m_editorMode && m_inplaceEdit) {
                // Escape gives up the edit: the cell gets back the text it had.
                m_inplaceEdit->SetText(m_editStartText);
                HideEditor();
            } else {
                handled = false;
            }
            break;
        default: handled = false; break;
        }
    }
    if (!handled)
        return;

    // Keep the new place and scroll origin inside the grid.
    const TGridCoord maxTL = CalcMaxTopLeft(TGridCoord{m_colCount - 1, m_rowCount - 1}, di);
    newCur.X = std::clamp(newCur.X, m_fixedCols, m_colCount - 1);
    newCur.Y = std::clamp(newCur.Y, m_fixedRows, m_rowCount - 1);
    newLeft = std::clamp(newLeft, m_fixedCols, std::max(m_fixedCols, maxTL.X));
    newTop = std::clamp(newTop, m_fixedRows, std::max(m_fixedRows, maxTL.Y));
    if (newLeft != m_leftCol || newTop != m_topRow)
        MoveTopLeft(newLeft, newTop);
    if (!(newCur == cur)) {
        if (tabMove || !(Shift & ssShift) || !(m_options & goRangeSelect)) {
            FocusCell(newCur.X, newCur.Y, true);
        } else {
            MoveAnchor(newCur);
            Click();
        }
    }
    if (tabMove)
        Key = 0;
}

void TCustomGrid::KeyPress(TKeyChar &Key)
{
    TCustomControl::KeyPress(Key);
    if (!(m_options & goAlwaysShowEditor) && Key == u'\r') {
        if (m_editorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
    }
}

// ===========================================================================
// Mouse

void TCustomGrid::CalcSizingState(int X, int Y, TGridState &State, int &Index, int &SizingPos, int &SizingOfs,
                                   TGridDrawInfo &di)
{
    State = gsNormal;
    Index = -1;
    CalcDrawInfo(di);
    // Columns are sized at their right divider in the fixed rows (anywhere
    // when there are none); rows at their lower divider in the fixed columns.
    auto findDivider = [](const TGridAxisDrawInfo &a, const std::vector<int> &sizes, int n, int &idx, int &pos) {
        auto scan = [&](int from, int to, int start) {
            int p = start;
            for (int i = from; i < to && p < a.GridBoundary; ++i) {
                if (sizes[size_t(i)] < 0)
                    continue;
                const int divider = p + sizes[size_t(i)]; // the line after the cell starts here
                const int lineEnd = divider + a.EffectiveLineWidth;
                if (n >= divider - SizingTolerance && n < lineEnd + SizingTolerance) {
                    idx = i;
                    pos = divider;
                    return true;
                }
                p = lineEnd;
            }
            return false;
        };
        if (scan(0, a.FixedCellCount, 0))
            return true;
        return scan(a.FirstGridCell, a.GridCellCount, a.FixedBoundary);
    };
    const bool inFixedRows = m_fixedRows == 0 || Y < di.Vert.FixedBoundary;
    const bool inFixedCols = m_fixedCols == 0 || X < di.Horz.FixedBoundary;
    int idx = -1, pos = 0;
    if ((m_options & goColSizing) && inFixedRows && Y >= 0 && Y < di.Vert.GridBoundary &&
        findDivider(di.Horz, m_colWidths, X, idx, pos)) {
        State = gsColSizing;
        Index = idx;
        SizingPos = pos;
        SizingOfs = pos - X;
        return;
    }
    if ((m_options & goRowSizing) && inFixedCols && X >= 0 && X < di.Horz.GridBoundary &&
        findDivider(di.Vert, m_rowHeights, Y, idx, pos)) {
        State = gsRowSizing;
        Index = idx;
        SizingPos = pos;
        SizingOfs = pos - Y;
    }
}

void TCustomGrid::DrawSizingLine(const TGridDrawInfo &di)
{
    TCanvas *c = OverlayCanvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    if (m_gridState == gsColSizing) {
        c->MoveTo(m_sizingPos, 0);
        c->LineTo(m_sizingPos, di.Vert.GridBoundary);
    } else if (m_gridState == gsRowSizing) {
        c->MoveTo(0, m_sizingPos);
        c->LineTo(di.Horz.GridBoundary, m_sizingPos);
    }
    c->Pen()->SetMode(pmCopy);
}

void TCustomGrid::DrawMove()
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    TCanvas *c = OverlayCanvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(1);
    if (m_gridState == gsColMoving) {
        const TRect r = CellRect(m_movePos, 0);
        if (r.IsEmpty())
            return;
        const int x = m_movePos > m_moveIndex ? r.Right : r.Left;
        for (int i = -1; i <= 0; ++i) {
            c->MoveTo(x + i, 0);
            c->LineTo(x + i, di.Vert.GridBoundary);
        }
    } else if (m_gridState == gsRowMoving) {
        const TRect r = CellRect(0, m_movePos);
        if (r.IsEmpty())
            return;
        const int y = m_movePos > m_moveIndex ? r.Bottom : r.Top;
        for (int i = -1; i <= 0; ++i) {
            c->MoveTo(0, y + i);
            c->LineTo(di.Horz.GridBoundary, y + i);
        }
    }
    c->Pen()->SetMode(pmCopy);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!(ComponentState() & csDesigning) && CanFocus() && !IsActiveControl()) {
        SetFocus();
        if (!IsActiveControl()) {
            SetMouseCapture(false);
            return;
        }
    }
    if (Button == mbLeft && (Shift & ssDouble)) {
        DblClick();
    } else if (Button == mbLeft) {
        TGridDrawInfo di;
        CalcSizingState(X, Y, m_gridState, m_sizingIndex, m_sizingPos, m_sizingOfs, di);
        if (m_gridState != gsNormal) {
            HideEditor();
            DrawSizingLine(di);
            m_sizingLineDrawn = true;
        } else {
            const TGridCoord cell = CalcCoordFromPoint(X, Y, di);
            if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows && cell.X >= 0 && cell.Y >= 0) {
                // An editing grid's press only moves the current cell or opens
                // the editor on it: no drag selection, no Shift range.
                auto editing = [this] { return (m_options & goEditing) && !(m_options & goRowSelect); };
                if (editing() && cell.X == m_current.X && cell.Y == m_current.Y) {
                    ShowEditor();
                    Click();
                } else {
                    if (!editing() && (Shift & ssShift) && (m_options & goRangeSelect))
                        MoveAnchor(cell);
                    else
                        MoveCurrent(cell.X, cell.Y, true, true);
                    // The move's SelectCell may have switched editing: the
                    // press goes on as the cell it landed on edits.
                    if (editing()) {
                        UpdateEdit();
                        Click();
                    } else {
                        m_gridState = gsSelecting;
                        SetTimer(ScrollTimerId, ScrollTimerMs);
                    }
                }
            } else if (cell.X >= 0 && cell.Y >= 0) {
                if ((m_options & goColMoving) && cell.X >= m_fixedCols && cell.Y < m_fixedRows) {
                    m_moveIndex = cell.X;
                    m_movePos = cell.X;
                    if (BeginColumnDrag(m_moveIndex, m_movePos, TPoint(X, Y))) {
                        m_gridState = gsColMoving;
                        HideEditor();
                        DrawMove();
                        m_moveDrawn = true;
                        SetTimer(ScrollTimerId, ScrollTimerMs);
                    }
                } else if ((m_options & goRowMoving) && cell.Y >= m_fixedRows && cell.X < m_fixedCols) {
                    m_moveIndex = cell.Y;
                    m_movePos = cell.Y;
                    if (BeginRowDrag(m_moveIndex, m_movePos, TPoint(X, Y))) {
                        m_gridState = gsRowMoving;
                        HideEditor();
                        DrawMove();
                        m_moveDrawn = true;
                        SetTimer(ScrollTimerId, ScrollTimerMs);
                    }
                }
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::StartSelecting()
{
    m_gridState = gsSelecting;
    SetTimer(ScrollTimerId, ScrollTimerMs);
}

void TCustomGrid::StopSelecting()
{
    if (m_gridState != gsSelecting)
        return;
    m_gridState = gsNormal;
    KillTimer(ScrollTimerId);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    switch (m_gridState) {
    case gsSelecting: {
        const TGridCoord cell = CalcCoordFromPoint(X, Y, di);
        if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows && cell.X >= 0 && cell.Y >= 0) {
            if (m_options & goRangeSelect)
                MoveAnchor(cell);
            else
                MoveCurrent(cell.X, cell.Y, true, true);
        }
        break;
    }
    case gsColSizing:
    case gsRowSizing: {
        if (m_sizingLineDrawn)
            DrawSizingLine(di); // erase
        SetSizingPosAt(X, Y, di);
        DrawSizingLine(di);
        m_sizingLineDrawn = true;
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        const TGridCoord cell = CalcCoordFromPoint(X, Y, di);
        int target = m_gridState == gsColMoving ? cell.X : cell.Y;
        const int fixed = m_gridState == gsColMoving ? m_fixedCols : m_fixedRows;
        if (target >= fixed && target != m_movePos) {
            int origin = m_moveIndex;
            const bool ok = m_gridState == gsColMoving ? CheckColumnDrag(origin, target, TPoint(X, Y))
                                                        : CheckRowDrag(origin, target, TPoint(X, Y));
            if (ok) {
                if (m_moveDrawn)
                    DrawMove();
                m_movePos = target;
                DrawMove();
                m_moveDrawn = true;
            }
        }
        break;
    }
    default:
        break;
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::SetSizingPosAt(int X, int Y, const TGridDrawInfo &di)
{
    const bool cols = m_gridState == gsColSizing;
    const int extent = cols ? di.Horz.GridExtent : di.Vert.GridExtent;
    m_sizingPos = std::clamp((cols ? X : Y) + m_sizingOfs, 0, std::max(0, extent - 1));
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGridDrawInfo di;
    CalcDrawInfo(di);
    switch (m_gridState) {
    case gsSelecting:
        MouseMove(Shift, X, Y);
        KillTimer(ScrollTimerId);
        UpdateEdit();
        Click();
        break;
    case gsColSizing:
    case gsRowSizing: {
        if (m_sizingLineDrawn)
            DrawSizingLine(di);
        m_sizingLineDrawn = false;
        // The size is where the button goes up, also when the moves before
        // did not reach the grid.
        SetSizingPosAt(X, Y, di);
        const TGridState st = m_gridState;
        m_gridState = gsNormal;
        if (st == gsColSizing) {
            const int left = ColumnLeft(m_sizingIndex, di);
            const int newSize = m_sizingPos - std::max(0, left);
            if (left >= 0 && newSize > 1)
                SetColWidths(m_sizingIndex, newSize);
        } else {
            const int top = RowTop(m_sizingIndex, di);
            const int newSize = m_sizingPos - std::max(0, top);
            if (top >= 0 && newSize > 1)
                SetRowHeights(m_sizingIndex, newSize);
        }
        UpdateEdit();
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        if (m_moveDrawn)
            DrawMove();
        m_moveDrawn = false;
        KillTimer(ScrollTimerId);
        const TGridState st = m_gridState;
        m_gridState = gsNormal;
        int from = m_moveIndex, to = m_movePos;
        if (st == gsColMoving) {
            if (EndColumnDrag(from, to, TPoint(X, Y)) && from != to)
                MoveColumn(from, to);
        } else {
            if (EndRowDrag(from, to, TPoint(X, Y)) && from != to)
                MoveRow(from, to);
        }
        UpdateEdit();
        break;
    }
    default:
        UpdateEdit();
        break;
    }
    m_gridState = gsNormal;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::TimedScroll()
{
    const TPoint p = ScreenToClient(GetCursorPos());
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int dx = 0, dy = 0;
    if (p.X < di.Horz.FixedBoundary)
        dx = -1;
    else if (p.X >= di.Horz.FullVisBoundary && p.X >= di.Horz.GridBoundary)
        dx = 1;
    if (p.Y < di.Vert.FixedBoundary)
        dy = -1;
    else if (p.Y >= di.Vert.FullVisBoundary && p.Y >= di.Vert.GridBoundary)
        dy = 1;
    if (m_gridState == gsColMoving)
        dy = 0;
    if (m_gridState == gsRowMoving)
        dx = 0;
    if (dx == 0 && dy == 0)
        return;
    if (m_moveDrawn)
        DrawMove();
    MoveTopLeft(m_leftCol + dx, m_topRow + dy);
    CalcDrawInfo(di);
    if (m_gridState == gsSelecting) {
        TGridCoord cell = m_anchor;
        if (!(m_options & goRangeSelect))
            cell = m_current;
        if (dx < 0)
            cell.X = m_leftCol;
        else if (dx > 0)
            cell.X = di.Horz.LastFullVisibleCell;
        if (dy < 0)
            cell.Y = m_topRow;
        else if (dy > 0)
            cell.Y = di.Vert.LastFullVisibleCell;
        cell.X = std::clamp(cell.X, m_fixedCols, m_colCount - 1);
        cell.Y = std::clamp(cell.Y, m_fixedRows, m_rowCount - 1);
        if (m_options & goRangeSelect)
            MoveAnchor(cell);
        else
            MoveCurrent(cell.X, cell.Y, true, true);
    } else if (m_gridState == gsColMoving) {
        m_movePos = dx < 0 ? m_leftCol : di.Horz.LastFullVisibleCell;
    } else if (m_gridState == gsRowMoving) {
        m_movePos = dy < 0 ? m_topRow : di.Vert.LastFullVisibleCell;
    }
    if (m_gridState == gsColMoving || m_gridState == gsRowMoving) {
        Update();
        DrawMove();
        m_moveDrawn = true;
    }
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = TCustomControl::DoMouseWheelDown(Shift, MousePos);
    if (!handled) {
        if (m_current.Y < m_rowCount - 1)
            SetRow(m_current.Y + 1);
        handled = true;
    }
    return handled;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = TCustomControl::DoMouseWheelUp(Shift, MousePos);
    if (!handled) {
        if (m_current.Y > m_fixedRows)
            SetRow(m_current.Y - 1);
        handled = true;
    }
    return handled;
}

// ===========================================================================
// Messages

void TCustomGrid::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // Presses on the window's scroll bars never reach the cells.
        const int x = GetXLParam(m.LParam), y = GetYLParam(m.LParam);
        const bool outside = x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight();
        if ((m_barDrag >= 0 || m_barPress >= 0 || (outside && m.Msg != WM_MOUSEMOVE && m.Msg != WM_LBUTTONUP &&
                                                   m_gridState == gsNormal)) &&
            HandleBarMouse(m))
            return;
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m.LParam == 0) {
            ScrollMessage(m.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LoWord(m.WParam), short(HiWord(m.WParam)));
            return;
        }
        break;
    case WM_TIMER:
        if (m.WParam == ScrollTimerId && m_gridState != gsNormal) {
            TimedScroll();
            return;
        }
        if (m.WParam == BarTimerId) {
            if (m_barPress < 0) {
                KillTimer(BarTimerId);
            } else {
                SetTimer(BarTimerId, 50);
                BarRepeat();
            }
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focused cell and the selection look differently with the focus.
        TCustomControl::WndProc(m);
        InvalidateRect(Selection());
        InvalidateCell(m_current.X, m_current.Y);
        return;
    case WM_CHAR:
        // A typed character opens the editor with it (the grid's own key press
        // sees only characters that open no editor).
        if ((m_options & goEditing) && !(m_options & goRowSelect)) {
            const QChar ch(char16_t(m.WParam));
            if (ch == QChar(8) || ch.unicode() >= 32) {
                ShowEditorChar(ch);
                return;
            }
        }
        break;
    case WM_SETCURSOR:
        if (m_gridState == gsNormal && LoWord(WPARAM(m.LParam)) == HTCLIENT) {
            const TPoint p = ScreenToClient(GetCursorPos());
            TGridState st;
            int idx, pos, ofs;
            TGridDrawInfo di;
            CalcSizingState(p.X, p.Y, st, idx, pos, ofs, di);
            if (st == gsColSizing || st == gsRowSizing) {
                ShowCursorShape(st == gsColSizing ? crHSplit : crVSplit);
                m.Result = 1;
                return;
            }
        }
        break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        if (m_gridState != gsNormal && m.Msg == WM_CANCELMODE) {
            KillTimer(ScrollTimerId);
            if (m_moveDrawn)
                DrawMove();
            if (m_sizingLineDrawn) {
                TGridDrawInfo di;
                CalcDrawInfo(di);
                DrawSizingLine(di);
            }
            m_moveDrawn = m_sizingLineDrawn = false;
            m_gridState = gsNormal;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(m);
}

// ===========================================================================
// Rows and columns

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= m_colCount || ToIndex >= m_colCount)
        return;
    MoveItem(m_colWidths, FromIndex, ToIndex);
    MoveAdjust(m_current.X, FromIndex, ToIndex);
    MoveAdjust(m_anchor.X, FromIndex, ToIndex);
    if (m_inplaceCol >= 0)
        MoveAdjust(m_inplaceCol, FromIndex, ToIndex);
    InvalidateGrid();
    ColumnMoved(FromIndex, ToIndex);
    ColWidthsChanged();
    UpdateEdit();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= m_rowCount || ToIndex >= m_rowCount)
        return;
    MoveItem(m_rowHeights, FromIndex, ToIndex);
    MoveAdjust(m_current.Y, FromIndex, ToIndex);
    MoveAdjust(m_anchor.Y, FromIndex, ToIndex);
    if (m_inplaceRow >= 0)
        MoveAdjust(m_inplaceRow, FromIndex, ToIndex);
    InvalidateGrid();
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
    UpdateEdit();
}

void TCustomGrid::DeleteColumn(int ACol)
{
    if (ACol < 0 || ACol >= m_colCount)
        return;
    MoveColumn(ACol, m_colCount - 1);
    // The deleted column's cells go with it; they must not come back when
    // the grid grows again.
    ClearColumnData(m_colCount - 1);
    SetColCount(m_colCount - 1);
}

void TCustomGrid::DeleteRow(int ARow)
{
    if (ARow < 0 || ARow >= m_rowCount)
        return;
    MoveRow(ARow, m_rowCount - 1);
    ClearRowData(m_rowCount - 1);
    SetRowCount(m_rowCount - 1);
}

// ===========================================================================
// Editor host

bool TCustomGrid::CanEditShow()
{
    return (m_options & (goRowSelect | goEditing)) == goEditing && m_editorMode &&
           !(ComponentState() & csDesigning) && HandleAllocated() &&
           ((m_options & goAlwaysShowEditor) || IsActiveControl());
}

bool TCustomGrid::CanEditModify() { return m_canEditModify; }
bool TCustomGrid::CanEditAcceptKey(QChar) { return true; }
QString TCustomGrid::GetEditText(int, int) { return QString(); }
void TCustomGrid::SetEditText(int, int, const QString &) {}
QString TCustomGrid::GetEditMask(int, int) { return QString(); }
int TCustomGrid::GetEditLimit() { return 0; }

TInplaceEdit *TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::SetEditorMode(bool Value)
{
    if (!Value) {
        HideEditor();
    } else {
        ShowEditor();
        if (m_inplaceEdit && m_inplaceEdit->Visible())
            m_inplaceEdit->Deselect();
    }
}

void TCustomGrid::ShowEditor()
{
    m_editorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor()
{
    m_editorMode = false;
    HideEdit();
}

void TCustomGrid::ShowEditorChar(QChar Ch)
{
    ShowEditor();
    if (m_inplaceEdit && m_inplaceEdit->Visible() && m_inplaceEdit->HandleAllocated())
        PostMessage(m_inplaceEdit->Handle(), WM_CHAR, WPARAM(Ch.unicode()), 0);
}

void TCustomGrid::UpdateText()
{
    if (m_inplaceEdit && m_inplaceCol != -1 && m_inplaceRow != -1)
        SetEditText(m_inplaceCol, m_inplaceRow, m_inplaceEdit->Text());
}

void TCustomGrid::HideEdit()
{
    if (!m_inplaceEdit)
        return;
    const bool wasShown = m_inplaceCol != -1;
    const int col = m_inplaceCol, row = m_inplaceRow;
    try {
        UpdateText();
    } catch (...) {
        m_inplaceCol = m_inplaceRow = -1;
        m_inplaceEdit->HideEditor();
        throw;
    }
    m_inplaceCol = m_inplaceRow = -1;
    const bool hadFocus = m_inplaceEdit->Focused();
    // The cell the editor covered (and the frame around it) shows again.
    const TRect under(m_inplaceEdit->Left() - 1, m_inplaceEdit->Top() - 1,
                      m_inplaceEdit->Left() + m_inplaceEdit->Width() + 1, m_inplaceEdit->Top() + m_inplaceEdit->Height() + 1);
    m_inplaceEdit->HideEditor();
    if (wasShown) {
        TWinControl::InvalidateRect(&under);
        InvalidateCell(col, row);
        if (hadFocus && CanFocus())
            SetFocus();
    }
}

void TCustomGrid::UpdateEdit()
{
    if (!CanEditShow())
        return;
    auto loadEditor = [&] {
        m_inplaceCol = m_current.X;
        m_inplaceRow = m_current.Y;
        m_inplaceEdit->UpdateContents();
        m_editStartText = m_inplaceEdit->Text();
        m_canEditModify = m_inplaceEdit->MaxLength() != -1;
        m_inplaceEdit->SelectAll();
    };
    if (!m_inplaceEdit) {
        m_inplaceEdit = CreateEditor();
        m_inplaceEdit->SetGrid(this);
        m_inplaceEdit->SetParent(this);
        loadEditor();
    } else if (m_current.X != m_inplaceCol || m_current.Y != m_inplaceRow) {
        HideEdit();
        loadEditor();
    }
    if (CanEditShow()) {
        m_inplaceEdit->Move(EditorRect(m_current.X, m_current.Y));
        // A descendant may frame the cell being edited.
        InvalidateCell(m_current.X, m_current.Y);
    }
}

void TCustomGrid::InvalidateEditor()
{
    if (m_inplaceEdit && m_editorMode && m_inplaceCol != -1)
        m_inplaceEdit->UpdateLoc(EditorRect(m_inplaceCol, m_inplaceRow));
}

// ===========================================================================
// TDrawGrid

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

QString TDrawGrid::GetEditMask(int ACol, int ARow)
{
    QString v;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, v);
    return v;
}

QString TDrawGrid::GetEditText(int ACol, int ARow)
{
    QString v;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const QString &Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

bool TDrawGrid::SelectCell(int ACol, int ARow)
{
    bool ok = TCustomGrid::SelectCell(ACol, ARow);
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, ok);
    return ok;
}

// ===========================================================================
// TStringGrid: sparse storage

TStringGrid::TStringGrid(TComponent *AOwner) : TDrawGrid(AOwner) {}

TStringGrid::~TStringGrid() = default;

const TStringGrid::Cell *TStringGrid::FindCell(int c, int r) const
{
    if (c < 0 || r < 0)
        return nullptr;
    auto col = m_columns.find(c);
    if (col == m_columns.end())
        return nullptr;
    auto page = col->second.find(r >> PageBits);
    if (page == col->second.end())
        return nullptr;
    return &page->second->Cells[r & (PageSize - 1)];
}

TStringGrid::Cell &TStringGrid::OccupyCell(int c, int r)
{
    // The caller is about to store something here: count the cell once.
    std::unique_ptr<Page> &page = m_columns[c][r >> PageBits];
    if (!page)
        page = std::make_unique<Page>();
    Cell &cell = page->Cells[r & (PageSize - 1)];
    if (IsEmptyCell(cell)) {
        ++m_storedCells;
        ++page->Used;
    }
    return cell;
}

QString TStringGrid::Cells(int ACol, int ARow) const
{
    const Cell *cell = FindCell(ACol, ARow);
    return cell ? cell->Text : QString();
}

QString TStringGrid::CellAndObject(int ACol, int ARow, TObject *&Object) const
{
    const Cell *cell = FindCell(ACol, ARow);
    Object = cell ? cell->Object : nullptr;
    return cell ? cell->Text : QString();
}

TObject *TStringGrid::Objects(int ACol, int ARow) const
{
    const Cell *cell = FindCell(ACol, ARow);
    return cell ? cell->Object : nullptr;
}

void TStringGrid::SetCells(int ACol, int ARow, const QString &Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (Value.isEmpty()) {
        Cell *cell = const_cast<Cell *>(FindCell(ACol, ARow));
        if (!cell || cell->Text.isEmpty())
            return;
        cell->Text.clear();
        if (!cell->Object) {
            --m_storedCells;
            ReleaseCell(ACol, ARow);
        }
    } else {
        OccupyCell(ACol, ARow).Text = Value;
    }
    CellChanged(ACol, ARow);
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject *Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (!Value) {
        Cell *cell = const_cast<Cell *>(FindCell(ACol, ARow));
        if (!cell || !cell->Object)
            return;
        cell->Object = nullptr;
        if (cell->Text.isEmpty()) {
            --m_storedCells;
            ReleaseCell(ACol, ARow);
        }
        return;
    }
    OccupyCell(ACol, ARow).Object = Value;
}

void TStringGrid::ReleaseCell(int c, int r)
{
    // The cell became empty: give its page back when nothing else lives there.
    auto col = m_columns.find(c);
    if (col == m_columns.end())
        return;
    auto page = col->second.find(r >> PageBits);
    if (page == col->second.end())
        return;
    if (--page->second->Used <= 0) {
        col->second.erase(page);
        if (col->second.empty())
            m_columns.erase(col);
    }
}

void TStringGrid::CellChanged(int ACol, int ARow)
{
    if (m_updating == 0 && ACol < ColCount() && ARow < RowCount())
        InvalidateCell(ACol, ARow);
}

void TStringGrid::ClearCells()
{
    m_columns.clear();
    m_storedCells = 0;
    InvalidateGrid();
}

std::size_t TStringGrid::StoredCellCount() const { return m_storedCells; }

void TStringGrid::TransferLine(bool Rows, int From, int To, int Count, bool Exchange)
{
    if (From == To || From < 0 || To < 0)
        return;
    for (int i = 0; i < Count; ++i) {
        const int fc = Rows ? i : From, fr = Rows ? From : i;
        const int tc = Rows ? i : To, tr = Rows ? To : i;
        const QString fromText = Cells(fc, fr), toText = Cells(tc, tr);
        TObject *fromObj = Objects(fc, fr), *toObj = Objects(tc, tr);
        SetObjects(fc, fr, Exchange ? toObj : nullptr);
        if (Exchange)
            SetCells(fc, fr, toText);
        SetCells(tc, tr, fromText);
        SetObjects(tc, tr, fromObj);
    }
}

void TStringGrid::TransferRow(int FromRow, int ToRow, int ColumnCount)
{
    TransferLine(true, FromRow, ToRow, ColumnCount, false);
}

void TStringGrid::ExchangeRows(int Row1, int Row2, int ColumnCount)
{
    TransferLine(true, Row1, Row2, ColumnCount, true);
}

void TStringGrid::TransferCol(int FromCol, int ToCol, int RowCount)
{
    TransferLine(false, FromCol, ToCol, RowCount, false);
}

void TStringGrid::ExchangeCols(int Col1, int Col2, int RowCount)
{
    TransferLine(false, Col1, Col2, RowCount, true);
}

void TStringGrid::PermuteRows(int First, const std::vector<int> &Order, int FirstCol, int ColumnCount)
{
    const int n = int(Order.size());
    if (First < 0 || n < 2)
        return;
    std::vector<Cell> moved(static_cast<size_t>(n));
    std::vector<int> emptied;
    for (auto &entry : m_columns) {
        const int c = entry.first;
        Column &column = entry.second;
        if (c < FirstCol || c >= ColumnCount)
            continue;
        // Take the rows out, a page at a time.
        Page *page = nullptr;
        int pageIndex = -1;
        auto pageOf = [&](int r, bool create) -> Page * {
            const int p = r >> PageBits;
            if (p != pageIndex) {
                pageIndex = p;
                auto it = column.find(p);
                if (it != column.end())
                    page = it->second.get();
                else if (create)
                    page = (column[p] = std::make_unique<Page>()).get();
                else
                    page = nullptr;
            } else if (!page && create) {
                page = (column[p] = std::make_unique<Page>()).get();
            }
            return page;
        };
        bool any = false;
        for (int k = 0; k < n; ++k) {
            Cell &to = moved[size_t(k)];
            to = Cell();
            if (Page *pg = pageOf(First + k, false)) {
                Cell &cell = pg->Cells[(First + k) & (PageSize - 1)];
                if (!IsEmptyCell(cell)) {
                    to = std::move(cell);
                    cell = Cell();
                    --pg->Used;
                    any = true;
                }
            }
        }
        if (!any)
            continue;
        pageIndex = -1;
        for (int k = 0; k < n; ++k) {
            Cell &from = moved[size_t(Order[size_t(k)])];
            if (IsEmptyCell(from))
                continue;
            Page *pg = pageOf(First + k, true);
            pg->Cells[(First + k) & (PageSize - 1)] = std::move(from);
            ++pg->Used;
        }
        for (auto it = column.begin(); it != column.end();)
            it = it->second->Used <= 0 ? column.erase(it) : std::next(it);
        if (column.empty())
            emptied.push_back(c);
    }
    for (int c : emptied)
        m_columns.erase(c);
    if (m_updating == 0)
        InvalidateGrid();
}

std::vector<TGridCoord> TStringGrid::ObjectCells() const
{
    std::vector<TGridCoord> out;
    for (const auto &col : m_columns)
        for (const auto &page : col.second)
            for (int i = 0; i < PageSize; ++i)
                if (page.second->Cells[i].Object)
                    out.push_back(TGridCoord{col.first, (page.first << PageBits) + i});
    return out;
}

TStrings *TStringGrid::Cols(int Index)
{
    auto &slot = m_colLists[Index];
    if (!slot)
        slot = std::make_unique<TStringGridStrings>(this, Index, true);
    return slot.get();
}

TStrings *TStringGrid::Rows(int Index)
{
    auto &slot = m_rowLists[Index];
    if (!slot)
        slot = std::make_unique<TStringGridStrings>(this, Index, false);
    return slot.get();
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) {
        const Cell *cell = FindCell(ACol, ARow);
        if (cell && !cell->Text.isEmpty()) {
            TCanvas *c = Canvas();
            c->Brush()->SetStyle(bsClear);
            c->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, cell->Text);
            c->Brush()->SetStyle(bsSolid);
        }
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

QString TStringGrid::GetEditText(int ACol, int ARow)
{
    QString v = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, v);
    return v;
}

void TStringGrid::SetEditText(int ACol, int ARow, const QString &Value)
{
    ++m_updating;
    try {
        SetCells(ACol, ARow, Value);
    } catch (...) {
        --m_updating;
        throw;
    }
    --m_updating;
    if (!EditorMode() || Value != Cells(ACol, ARow))
        InvalidateCell(ACol, ARow);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Column storage is keyed by index: re-key the columns between.
    auto take = [&](int c) {
        Column col;
        auto it = m_columns.find(c);
        if (it != m_columns.end()) {
            col = std::move(it->second);
            m_columns.erase(it);
        }
        return col;
    };
    auto put = [&](int c, Column &&col) {
        if (!col.empty())
            m_columns[c] = std::move(col);
    };
    Column moving = take(FromIndex);
    if (FromIndex < ToIndex) {
        for (int c = FromIndex + 1; c <= ToIndex; ++c)
            put(c - 1, take(c));
    } else {
        for (int c = FromIndex - 1; c >= ToIndex; --c)
            put(c + 1, take(c));
    }
    put(ToIndex, std::move(moving));
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    for (auto &entry : m_columns) {
        const int col = entry.first;
        // Read the rows between, then write them back moved (through the
        // accessors, so page bookkeeping stays right).
        const int lo = std::min(FromIndex, ToIndex), hi = std::max(FromIndex, ToIndex);
        std::vector<Cell> rows(size_t(hi - lo + 1));
        bool any = false;
        for (int r = lo; r <= hi; ++r) {
            if (const Cell *c = FindCell(col, r)) {
                rows[size_t(r - lo)] = *c;
                any = any || !IsEmptyCell(*c);
            }
        }
        if (!any)
            continue;
        MoveItem(rows, FromIndex - lo, ToIndex - lo);
        Column &column = entry.second;
        for (int r = lo; r <= hi; ++r) {
            const Cell &src = rows[size_t(r - lo)];
            auto pageIt = column.find(r >> PageBits);
            Cell *dst = pageIt != column.end() ? &pageIt->second->Cells[r & (PageSize - 1)] : nullptr;
            const bool dstEmpty = !dst || IsEmptyCell(*dst);
            if (IsEmptyCell(src)) {
                if (!dstEmpty) {
                    dst->Text.clear();
                    dst->Object = nullptr;
                    --pageIt->second->Used;
                    --m_storedCells;
                }
                continue;
            }
            if (!dst) {
                auto &page = column[r >> PageBits];
                page = std::make_unique<Page>();
                dst = &page->Cells[r & (PageSize - 1)];
                ++page->Used;
                ++m_storedCells;
            } else if (dstEmpty) {
                ++pageIt->second->Used;
                ++m_storedCells;
            }
            *dst = src;
        }
        // Drop pages left empty.
        for (auto it = column.begin(); it != column.end();)
            it = it->second->Used <= 0 ? column.erase(it) : std::next(it);
    }
    for (auto it = m_columns.begin(); it != m_columns.end();)
        it = it->second.empty() ? m_columns.erase(it) : std::next(it);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::ClearColumnData(int ACol)
{
    auto it = m_columns.find(ACol);
    if (it == m_columns.end())
        return;
    for (auto &page : it->second)
        m_storedCells -= size_t(std::max(0, page.second->Used));
    m_columns.erase(it);
}

void TStringGrid::ClearRowData(int ARow)
{
    for (auto &entry : m_columns) {
        if (FindCell(entry.first, ARow)) {
            SetCells(entry.first, ARow, QString());
            SetObjects(entry.first, ARow, nullptr);
        }
    }
}

// ===========================================================================
// TStringGridStrings

int TStringGridStrings::Count() const { return m_isColumn ? m_grid->RowCount() : m_grid->ColCount(); }

QString TStringGridStrings::Get(int Index) const
{
    return m_isColumn ? m_grid->Cells(m_index, Index) : m_grid->Cells(Index, m_index);
}

void TStringGridStrings::Put(int Index, const QString &S)
{
    if (m_isColumn)
        m_grid->SetCells(m_index, Index, S);
    else
        m_grid->SetCells(Index, m_index, S);
}

TObject *TStringGridStrings::GetObject(int Index) const
{
    return m_isColumn ? m_grid->Objects(m_index, Index) : m_grid->Objects(Index, m_index);
}

void TStringGridStrings::PutObject(int Index, TObject *AObject)
{
    if (m_isColumn)
        m_grid->SetObjects(m_index, Index, AObject);
    else
        m_grid->SetObjects(Index, m_index, AObject);
}

int TStringGridStrings::Add(const QString &S)
{
    for (int i = 0; i < Count(); ++i) {
        if (Get(i).isEmpty() && !GetObject(i)) {
            Put(i, S);
            return i;
        }
    }
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Count()));
}

void TStringGridStrings::Insert(int, const QString &)
{
    throw EInvalidOperation(QStringLiteral("Cannot insert into a grid row or column"));
}

void TStringGridStrings::Delete(int)
{
    throw EInvalidOperation(QStringLiteral("Cannot delete from a grid row or column"));
}

void TStringGridStrings::Clear()
{
    for (int i = 0; i < Count(); ++i) {
        Put(i, QString());
        PutObject(i, nullptr);
    }
}

void TStringGridStrings::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TStrings *>(Source);
    if (!src) {
        TStrings::Assign(Source);
        return;
    }
    Clear();
    const int n = std::min(src->Count(), Count());
    for (int i = 0; i < n; ++i) {
        Put(i, src->Get(i));
        PutObject(i, src->GetObject(i));
    }
}

// ===========================================================================
// TInplaceEdit

TInplaceEdit::TInplaceEdit(TComponent *AOwner) : TCustomMaskEdit(AOwner)
{
    ParentCtl3D = false;
    SetCtl3D(false);
    SetTabStop(false);
    SetBorderStyle(bsNone);
    SetAutoSize(false);
    SetVisible(false);
    if (auto *g = dynamic_cast<TCustomGrid *>(AOwner))
        m_grid = g;
}

TInplaceEdit::~TInplaceEdit()
{
    if (m_grid && m_grid->m_inplaceEdit == this)
        m_grid->m_inplaceEdit = nullptr;
}

void TInplaceEdit::CreateParams(TCreateParams &Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Multi-line so that the formatting rectangle can be set; Enter never
    // reaches the text (the key press drops it).
    Params.Style |= ES_MULTILINE | ES_AUTOHSCROLL;
}

void TInplaceEdit::UpdateContents()
{
    if (!m_grid)
        return;
    m_loading = true;
    try {
        SetText(QString());
        SetEditMask(m_grid->GetEditMask(m_grid->Col(), m_grid->Row()));
        SetText(m_grid->GetEditText(m_grid->Col(), m_grid->Row()));
        SetMaxLength(m_grid->GetEditLimit());
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    SetModified(false);
}

void TInplaceEdit::Change()
{
    TCustomMaskEdit::Change();
    // The grid's cell follows the editor while the user types.
    if (!m_loading && m_grid && m_grid->m_inplaceCol != -1 && Visible())
        m_grid->UpdateText();
}

void TInplaceEdit::BoundsChanged()
{
    if (!HandleAllocated())
        return;
    TRect r(2, 2, std::max(2, Width() - 2), Height());
    SendMessage(Handle(), EM_SETRECTNP, 0, LPARAM(&r));
}

void TInplaceEdit::InternalMove(const TRect &Loc, bool Redraw)
{
    if (Loc.IsEmpty()) {
        HideEditor();
        return;
    }
    HandleNeeded();
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
    if (Redraw)
        Invalidate();
    BoundsChanged();
}

void TInplaceEdit::Move(const TRect &Loc)
{
    InternalMove(Loc, true);
    if (Loc.IsEmpty())
        return;
    if (!Visible())
        SetVisible(true);
    if (m_grid && m_grid->Focused() && CanFocus())
        SetFocus();
}

void TInplaceEdit::UpdateLoc(const TRect &Loc) { InternalMove(Loc, false); }

void TInplaceEdit::HideEditor()
{
    if (!Visible())
        return;
    const bool hadFocus = Focused();
    SetVisible(false);
    if (hadFocus && m_grid && m_grid->CanFocus())
        m_grid->SetFocus();
}

void TInplaceEdit::Deselect()
{
    SetSelStart(GetTextLen());
    SetSelLength(0);
}

LRESULT TInplaceEdit::DialogCode()
{
    LRESULT r = TCustomMaskEdit::DialogCode() | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    if (m_grid && (m_grid->Options() & goTabs))
        r |= DLGC_WANTTAB;
    return r;
}

void TInplaceEdit::KeyDown(WORD &Key, TShiftState Shift)
{
    if (!m_grid) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    auto sendToParent = [&] {
        m_grid->KeyDown(Key, Shift);
        Key = 0;
    };
    auto parentEvent = [&] {
        if (m_grid->OnKeyDown)
            m_grid->OnKeyDown(m_grid, Key, Shift);
    };
    const bool forwardMovement = (m_grid->Options() & goAlwaysShowEditor) != 0;
    const int len = GetTextLen();
    const bool caretAtStart = SelStart() == 0 && (SelLength() == 0 || SelLength() == len);
    const bool caretAtEnd = (SelStart() + SelLength() >= len) && (SelLength() == 0 || SelLength() == len);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
        sendToParent();
        break;
    case VK_INSERT:
        if (Shift == 0)
            sendToParent();
        else if (Shift == ssShift && !m_grid->CanEditModify())
            Key = 0;
        break;
    case VK_LEFT:
    case VK_HOME:
        if (forwardMovement && caretAtStart)
            sendToParent();
        break;
    case VK_RIGHT:
    case VK_END:
        if (forwardMovement && caretAtEnd)
            sendToParent();
        break;
    case VK_F2:
        parentEvent();
        if (Key == VK_F2) {
            Deselect();
            Key = 0;
        }
        break;
    case VK_TAB:
        if (!(Shift & ssAlt))
            sendToParent();
        break;
    case VK_DELETE:
        if (!m_grid->CanEditModify())
            Key = 0;
        break;
    default:
        break;
    }
    if (Key != 0) {
        parentEvent();
        if (Key != 0)
            TCustomMaskEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::KeyPress(TKeyChar &Key)
{
    if (m_grid) {
        m_grid->KeyPress(Key);
        if (Key >= 32 && !m_grid->CanEditAcceptKey(QChar(Key))) {
            Key = 0;
            MessageBeep(0);
        }
        switch (Key) {
        case u'\t':
        case 27:
            Key = 0;
            break;
        case u'\r':
            if (SelStart() == 0 && SelLength() == GetTextLen())
                Deselect();
            else
                SelectAll();
            Key = 0;
            break;
        case 8:
        case 22:
        case 24:
            if (!m_grid->CanEditModify())
                Key = 0;
            break;
        default:
            if (Key >= 32 && !m_grid->CanEditModify())
                Key = 0;
            break;
        }
    }
    if (Key != 0)
        TCustomMaskEdit::KeyPress(Key);
}

void TInplaceEdit::KeyUp(WORD &Key, TShiftState Shift)
{
    if (m_grid && m_grid->OnKeyUp)
        m_grid->OnKeyUp(m_grid, Key, Shift);
    if (Key != 0)
        TCustomMaskEdit::KeyUp(Key, Shift);
}

void TInplaceEdit::DblClick()
{
    if (m_grid)
        m_grid->DblClick();
    else
        TCustomMaskEdit::DblClick();
}

void TInplaceEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_SETFOCUS:
        // Focus given to a hidden editor goes to the grid instead.
        if (!Visible() && m_grid) {
            m_grid->SetFocus();
            return;
        }
        break;
    default:
        break;
    }
    TCustomMaskEdit::WndProc(m);
}
