#include "controls/basegrid.h"

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

TRect UnionOf(const TRect &a, const TRect &b)
{
    return TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom));
}

} // namespace

// ===========================================================================
// TCellProperties

TCellProperties::TCellProperties(TBaseGrid *AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow)
{
    if (FOwnerGrid) {
        FWordWrap = FOwnerGrid->WordWrap();
        FOwnerGrid->SetHasCellProps(true);
    }
}

namespace {

// A graphic the holding cell owns (shared ones never get into a cell).
TCellGraphicObject *OwnedGraphic(TObject *o)
{
    auto *g = dynamic_cast<TCellGraphicObject *>(o);
    return g && !g->IsShared() ? g : nullptr;
}

void RefuseShared(TObject *o)
{
    if (auto *g = dynamic_cast<TCellGraphicObject *>(o); g && g->IsShared())
        throw EInvalidOperation(QStringLiteral("A shared cell graphic cannot be held by a cell"));
}

} // namespace

TCellProperties::~TCellProperties()
{
    // A cell graphic belongs to its cell; other graphic objects to their owner.
    delete OwnedGraphic(FGraphicObject);
}

void TCellProperties::SetGraphicObject(TObject *v)
{
    if (v == FGraphicObject)
        return;
    RefuseShared(v);
    delete OwnedGraphic(FGraphicObject);
    FGraphicObject = v;
}

TObject *TCellProperties::TakeGraphicObject()
{
    TObject *g = FGraphicObject;
    FGraphicObject = nullptr;
    return g;
}

void TCellProperties::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TCellProperties *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FIsBaseCell = s->FIsBaseCell;
    FCellSpanX = s->FCellSpanX;
    FCellSpanY = s->FCellSpanY;
    FOwnerRow = s->FOwnerRow;
    FOwnerCol = s->FOwnerCol;
    FObject = s->FObject;
    FAlignment = s->FAlignment;
    FBorderColor = s->FBorderColor;
    FBorderWidth = s->FBorderWidth;
    FBrushColor = s->FBrushColor;
    FBrushStyle = s->FBrushStyle;
    FFontColor = s->FFontColor;
    FFontStyle = s->FFontStyle;
    FFontName = s->FFontName;
    FFontSize = s->FFontSize;
    FReadOnly = s->FReadOnly;
    FEditor = s->FEditor;
    FVAlignment = s->FVAlignment;
    FWordWrap = s->FWordWrap;
    FNodeLevel = s->FNodeLevel;
    FControl = s->FControl;
}

TPoint TCellProperties::GetBaseCell(int ACol, int ARow) const
{
    if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1)
        return TPoint(ACol - FCellSpanX, ARow - FCellSpanY);
    return TPoint(ACol, ARow);
}

void TCellProperties::SetBrushColor(TColor v)
{
    FBrushColor = v;
    if (FOwnerGrid)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetBrushColorTo(TColor v)
{
    FBrushColorTo = v;
    if (FOwnerGrid)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetVAlignment(TVAlignment v)
{
    FVAlignment = v;
    if (FOwnerGrid)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetWordWrap(bool v)
{
    FWordWrap = v;
    if (FOwnerGrid)
        FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

// ===========================================================================
// TBaseGrid: construction

TBaseGrid::TBaseGrid(TComponent *AOwner) : TObjStringGrid(AOwner)
{
    // This grid draws its own lines and cells; the base draws neither.
    TCustomGrid::SetGridLineWidth(0);
    TCustomGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid()
{
    // Every grid class marks the grid destroying first thing in its
    // destructor; the most derived one runs first, so its whole teardown sees it.
    Include(csDestroying);
    // Every cell's properties go, also those of cells outside the counts.
    for (const TGridCoord &c : ObjectCells()) {
        TObject *o = TStringGrid::Objects(c.X, c.Y);
        if (auto *p = dynamic_cast<TCellProperties *>(o)) {
            TStringGrid::SetObjects(c.X, c.Y, nullptr);
            delete p;
        }
    }
}

void TBaseGrid::Notification(TComponent *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FUndoRedo)
        FUndoRedo = nullptr;
    TObjStringGrid::Notification(AComponent, Operation);
}

void TBaseGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    if (RowCount() != OldRowCount)
        FNormalRowCount = RowCount();
    TObjStringGrid::SizeChanged(OldColCount, OldRowCount);
}

void TBaseGrid::ClearColumnData(int ACol)
{
    for (const TGridCoord &c : ObjectCells())
        if (c.X == ACol)
            FreeCellProperties(c.X, c.Y);
    TObjStringGrid::ClearColumnData(ACol);
}

void TBaseGrid::ClearRowData(int ARow)
{
    for (const TGridCoord &c : ObjectCells())
        if (c.Y == ARow)
            FreeCellProperties(c.X, c.Y);
    TObjStringGrid::ClearRowData(ARow);
}

// ===========================================================================
// Cell access

TCellProperties *TBaseGrid::PropsOf(int ACol, int ARow) const
{
    return dynamic_cast<TCellProperties *>(TStringGrid::Objects(ACol, ARow));
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ARow >= RowCount())
        return false;
    if (ACol >= const_cast<TBaseGrid *>(this)->TotalColCount())
        return false;
    return PropsOf(ACol, ARow) != nullptr;
}

QString TBaseGrid::GetCellEx(int ACol, int ARow)
{
    // Text and properties in one look-up; a covered cell of a merged block
    // reads its base cell's text.
    int bc = ACol, br = ARow;
    TObject *object = nullptr;
    QString result = CellAndObject(ACol, ARow, object);
    const auto *props = dynamic_cast<const TCellProperties *>(object);
    if (props && ARow < RowCount() && ACol < TotalColCount()) {
        const TPoint b = props->GetBaseCell(ACol, ARow);
        if (b.X != ACol || b.Y != ARow) {
            bc = b.X;
            br = b.Y;
            result = GetGridCell(bc, br);
        }
    }
    // The display hooks see only cells of the grid's normal rows.
    const bool inside = bc >= 0 && br >= 0 && bc < TotalColCount();
    if (inside && br < FNormalRowCount) {
        DoGetDisplText(bc, br, result);
        if (OnGetDisplWideText) {
            QString wide = DecodeWideCellText(result);
            DoGetDisplWideText(bc, br, wide);
            result = EncodeWideCellText(wide);
        }
    }
    return result;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const QString &Value)
{
    if (HasCellProperties(ACol, ARow)) {
        const TPoint b = PropsOf(ACol, ARow)->GetBaseCell(ACol, ARow);
        SetGridCell(b.X, b.Y, Value);
        CellValueChanged(b.X, b.Y);
        if (Parent())
            RepaintCell(ACol, ARow);
    } else {
        SetGridCell(ACol, ARow, Value);
    }
    if (FHideLastRow && ARow == RowCount() - 1)
        HiddenLastRowChanged();
}

TObject *TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    return p ? p->CellObject() : nullptr;
}

TObject *TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    return p ? p->GraphicObject() : nullptr;
}

TCellProperties *TBaseGrid::CreateProps(int ACol, int ARow, bool SetCalcType)
{
    auto *p = new TCellProperties(this, ACol, ARow);
    if (TObject *old = TStringGrid::Objects(ACol, ARow); old && old != p)
        delete dynamic_cast<TCellProperties *>(old);
    SetGridObject(ACol, ARow, p);
    TFont font;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = GradientVertical;
    GetCellDrawProperties(ACol, ARow, &font, &brush, colorTo, mirror, mirrorTo, ha, va, ww, gd);
    if (SetCalcType)
        p->FCalcType = acNONE;
    p->FAlignment = ha;
    p->FVAlignment = va;
    p->FWordWrap = ww;
    p->FFontName = font.Name();
    p->FFontSize = font.Size();
    p->FFontStyle = font.Style();
    p->FFontColor = font.Color();
    p->FBrushColor = brush.Color();
    p->FBrushColorTo = colorTo;
    p->FGradientDirection = gd;
    return p;
}

TCellProperties *TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    if (TCellProperties *p = PropsOf(ACol, ARow))
        return p;
    return CreateProps(ACol, ARow, true);
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, TCellProperties *Value)
{
    TCellProperties *old = PropsOf(ACol, ARow);
    if (old == Value)
        return;
    SetGridObject(ACol, ARow, Value);
    delete old;
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, TObject *Value)
{
    // The blank keeps the cell alive while its properties are made.
    const bool wasEmpty = GetCellEx(ACol, ARow).isEmpty();
    if (wasEmpty)
        SetCellEx(ACol, ARow, QStringLiteral(" "));
    GetCellProperties(ACol, ARow)->FObject = Value;
    if (wasEmpty)
        SetCellEx(ACol, ARow, QString());
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, TObject *Value)
{
    // A negative place has no slot: nothing is stored, and no properties are
    // made that no slot would own.
    if ((ComponentState() & csDestroying) || ACol < 0 || ARow < 0)
        return;
    RefuseShared(Value);
    const bool wasEmpty = GetCellEx(ACol, ARow).isEmpty();
    if (wasEmpty)
        SetCellEx(ACol, ARow, QStringLiteral(" "));
    TCellProperties *p = PropsOf(ACol, ARow);
    if (!p)
        p = CreateProps(ACol, ARow, false);
    p->SetGraphicObject(Value);
    if (wasEmpty)
        SetCellEx(ACol, ARow, QString());
}

// ===========================================================================
// Merged cells

void TBaseGrid::MergeCells(int c, int r, int spanx, int spany)
{
    ++FMergeCount;
    for (int i = c; i <= c + spanx - 1; ++i) {
        for (int j = r; j <= r + spany - 1; ++j) {
            TCellProperties *p = GetCellProperties(i, j);
            p->FIsBaseCell = i == c && j == r;
            if (p->FIsBaseCell) {
                p->FCellSpanX = spanx - 1;
                p->FCellSpanY = spany - 1;
            } else {
                p->FCellSpanX = i - c;
                p->FCellSpanY = j - r;
            }
        }
    }
    for (int i = c; i <= c + spanx - 1; ++i)
        for (int j = r; j <= r + spany - 1; ++j)
            RepaintCell(i, j);
}

void TBaseGrid::SplitCells(int c, int r)
{
    TCellProperties *p = GetCellProperties(c, r);
    const TPoint b = p->GetBaseCell(c, r);
    TCellProperties *bp = GetCellProperties(b.X, b.Y);
    const int sx = bp->FCellSpanX, sy = bp->FCellSpanY;
    for (int i = b.X; i <= b.X + sx; ++i) {
        for (int j = b.Y; j <= b.Y + sy; ++j) {
            TCellProperties *q = GetCellProperties(i, j);
            q->FIsBaseCell = true;
            q->FCellSpanX = -1;
            q->FCellSpanY = -1;
            RepaintCell(i, j);
        }
    }
    --FMergeCount;
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const
{
    if (const TCellProperties *p = PropsOf(ACol, ARow))
        return p->GetBaseCell(ACol, ARow);
    return TPoint(ACol, ARow);
}

bool TBaseGrid::ResolveBaseCell(int c, int r, int &bc, int &br) const
{
    bc = c;
    br = r;
    const TCellProperties *p = PropsOf(c, r);
    if (!p || p->FIsBaseCell)
        return true;
    const TPoint b = p->GetBaseCell(c, r);
    bc = b.X;
    br = b.Y;
    return false;
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    return !p || p->FIsBaseCell;
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    return p && (p->FCellSpanX > 0 || p->FCellSpanY > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    return p && (p->FCellSpanX > 0 || p->FCellSpanY > 0) && !p->FIsBaseCell;
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    if (!PropsOf(ACol, ARow))
        return false;
    const TPoint b = BaseCell(ACol, ARow);
    const TCellProperties *bp = PropsOf(b.X, b.Y);
    return bp && bp->FCellSpanX > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    if (!PropsOf(ACol, ARow))
        return false;
    const TPoint b = BaseCell(ACol, ARow);
    const TCellProperties *bp = PropsOf(b.X, b.Y);
    return bp && bp->FCellSpanY > 0;
}

const TCellProperties *TBaseGrid::MergeBaseOf(int ACol, int ARow, TPoint &Base) const
{
    const TCellProperties *p = PropsOf(ACol, ARow);
    if (!p || p->FCellSpanX == -1 || p->FCellSpanY == -1)
        return nullptr;
    Base = p->GetBaseCell(ACol, ARow);
    return PropsOf(Base.X, Base.Y);
}

TPoint TBaseGrid::CellSpan(int ACol, int ARow) const
{
    TPoint b;
    const TCellProperties *bp = MergeBaseOf(ACol, ARow, b);
    return bp ? TPoint(bp->FCellSpanX, bp->FCellSpanY) : TPoint(0, 0);
}

TPoint TBaseGrid::CellExt(int ACol, int ARow) const
{
    TPoint b;
    const TCellProperties *bp = MergeBaseOf(ACol, ARow, b);
    return bp ? TPoint(b.X + bp->FCellSpanX - ACol, b.Y + bp->FCellSpanY - ARow) : TPoint(0, 0);
}

TRect TBaseGrid::FullCell(int c, int r) const
{
    const TPoint b = BaseCell(c, r);
    const TPoint s = CellSpan(c, r);
    return TRect(b.X, b.Y, b.X + s.X, b.Y + s.Y);
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    int result = RowCount();
    for (int col = 0; col < ColCount(); ++col) {
        const int s = CellSpan(col, ARow).Y;
        if (s > 0 && s < result)
            result = s;
    }
    return result;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int result = 0;
    for (int col = 0; col < ColCount(); ++col)
        result = std::max(result, CellSpan(col, ARow).Y);
    return result;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool found = false;
    for (int col = 0; col < ColCount(); ++col) {
        if (CellSpan(col, ARow1).Y > 0 && CellSpan(col, ARow2).Y > 0) {
            found = true;
            if (BaseCell(col, ARow1).Y != BaseCell(col, ARow2).Y)
                return false;
        }
    }
    return found;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool found = false;
    for (int row = 0; row < RowCount(); ++row) {
        const int s1 = CellSpan(ACol1, row).X, s2 = CellSpan(ACol2, row).X;
        if (s1 > 0 && s2 > 0) {
            found = true;
            if (BaseCell(ACol1, row).X != BaseCell(ACol2, row).X)
                return false;
        } else if (s1 != s2) {
            return false;
        }
    }
    return found;
}

void TBaseGrid::GotoBaseCell()
{
    const TPoint b = BaseCell(Col(), Row());
    if (b.X != Col() || b.Y != Row())
        FocusCell(b.X, b.Y, true);
}

// ===========================================================================
// Rectangles

TRect TBaseGrid::CalcCellRect(int c, int r)
{
    auto span = [](int from, int to, auto size) {
        int s = 0;
        for (int i = from; i < to; ++i)
            s += size(i);
        return s;
    };
    auto w = [this](int i) { return ColWidths(i); };
    auto h = [this](int i) { return RowHeights(i); };
    int x, y;
    // Where the base grid places the first scrolled cell; an unshown grid
    // places it right after the fixed cells.
    const TRect first = TCustomGrid::CellRect(LeftCol(), TopRow());
    const int firstX = first.IsEmpty() ? span(0, FixedCols(), w) : first.Left;
    const int firstY = first.IsEmpty() ? span(0, FixedRows(), h) : first.Top;
    if (c < FixedCols())
        x = span(0, c, w);
    else if (c >= LeftCol())
        x = firstX + span(LeftCol(), c, w);
    else
        x = firstX - span(c, LeftCol(), w);
    if (r < FixedRows())
        y = span(0, r, h);
    else if (r >= TopRow())
        y = firstY + span(TopRow(), r, h);
    else
        y = firstY - span(r, TopRow(), h);
    return TRect(x, y, x + ColWidths(c), y + RowHeights(r));
}

TRect TBaseGrid::CellRect(int c, int r)
{
    // c is displayed; a merged block is stored under the real columns, and
    // its rectangle runs from its first to its last shown column.
    const int sc = StoredColIndex(c);
    const TCellProperties *p = sc >= 0 && HasCellProperties(sc, r) ? PropsOf(sc, r) : nullptr;
    if (p && (p->FCellSpanX != -1 || p->FCellSpanY != -1)) {
        return MergedBlockRect(sc, r, p);
    }
    if (p && p->FControl)
        return CalcCellRect(c, r);
    const TRect base = TCustomGrid::CellRect(c, r);
    return TRect(base.Left, base.Top, base.Left + ColWidths(c), base.Top + RowHeights(r));
}

TRect TBaseGrid::MergedBlockRect(int sc, int r, const TCellProperties *p)
{
    const TPoint b = p->GetBaseCell(sc, r);
    const TCellProperties *bp = PropsOf(b.X, b.Y);
    const int sx = bp ? std::max(0, bp->FCellSpanX) : 0, sy = bp ? std::max(0, bp->FCellSpanY) : 0;
    const int first = DisplColIndex(b.X);
    const int last = std::max(first, DisplColIndex(b.X + sx + 1) - 1);
    TRect r1 = CalcCellRect(first, b.Y);
    if (r1.IsEmpty())
        r1.Right = r1.Left + 1;
    TRect r2 = CalcCellRect(last, b.Y + sy);
    if (r2.IsEmpty())
        r2.Left -= 1;
    return UnionOf(r1, r2);
}

TPoint TBaseGrid::CellSize(int c, int r)
{
    const int sc = StoredColIndex(c);
    const TCellProperties *p = sc >= 0 && HasCellProperties(sc, r) ? PropsOf(sc, r) : nullptr;
    if (p && (p->FCellSpanX != -1 || p->FCellSpanY != -1)) {
        const TPoint b = p->GetBaseCell(sc, r);
        const TCellProperties *bp = PropsOf(b.X, b.Y);
        const int sx = bp ? std::max(0, bp->FCellSpanX) : 0, sy = bp ? std::max(0, bp->FCellSpanY) : 0;
        const int first = DisplColIndex(b.X);
        const int last = std::max(first, DisplColIndex(b.X + sx + 1) - 1);
        const TRect u = UnionOf(CalcCellRect(first, b.Y), CalcCellRect(last, b.Y + sy));
        return TPoint(u.Width(), u.Height());
    }
    const TRect one = CalcCellRect(c, r);
    return TPoint(one.Width(), one.Height());
}

void TBaseGrid::RepaintCell(int c, int r)
{
    if (!HandleAllocated())
        return;
    // A merged block repaints whole, also when its changed cell is out of view.
    if (IsMergedCell(c, r)) {
        TRect block = CellRect(c, r);
        InflateRect(block, std::max(1, GridLineWidth()), std::max(1, GridLineWidth()));
        TWinControl::InvalidateRect(&block);
        return;
    }
    InvalidateCell(c, r);
}

// ===========================================================================
// Bulk operations

TObject *TBaseGrid::CellPropertiesGraphic(const TCellProperties *Props)
{
    return Props ? Props->GraphicObject() : nullptr;
}

void TBaseGrid::FreeCellProperties(int c, int r)
{
    TCellProperties *p = PropsOf(c, r);
    SetGridObject(c, r, nullptr);
    delete p;
}

void TBaseGrid::FreePropsExcept(int ACol, int ARow, const TCellProperties *Keep)
{
    if (TCellProperties *p = PropsOf(ACol, ARow); p && p != Keep)
        FreeCellProperties(ACol, ARow);
}

void TBaseGrid::SetOwnerCell(int ACol, int ARow)
{
    if (TCellProperties *p = PropsOf(ACol, ARow)) {
        p->FOwnerCol = ACol;
        p->FOwnerRow = ARow;
    }
}

// ===========================================================================
// Carrying cells: texts are copied, properties move

std::unique_ptr<TCellProperties> TBaseGrid::TakeCellProperties(int c, int r)
{
    TCellProperties *p = PropsOf(c, r);
    if (p)
        SetGridObject(c, r, nullptr);
    return std::unique_ptr<TCellProperties>(p);
}

void TBaseGrid::PutCellProperties(int c, int r, std::unique_ptr<TCellProperties> Props)
{
    FreePropsExcept(c, r, Props.get());
    if (!Props) {
        SetGridObject(c, r, nullptr);
        return;
    }
    SetGridObject(c, r, Props.release());
    SetOwnerCell(c, r);
}

void TBaseGrid::MoveCell(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (FromCol == ToCol && FromRow == ToRow)
        return;
    SetGridCell(ToCol, ToRow, GetGridCell(FromCol, FromRow));
    PutCellProperties(ToCol, ToRow, TakeCellProperties(FromCol, FromRow));
}

void TBaseGrid::CarryLine(bool Rows, int From, int To, int Count, bool Exchange)
{
    if (From == To || From < 0 || To < 0)
        return;
    auto col = [Rows](int Line, int i) { return Rows ? i : Line; };
    auto row = [Rows](int Line, int i) { return Rows ? Line : i; };
    // A copy replaces the target's properties; an exchange keeps both.
    if (!Exchange)
        for (int i = 0; i < Count; ++i)
            FreePropsExcept(col(To, i), row(To, i), nullptr);
    if (Rows)
        Exchange ? ExchangeRows(From, To, Count) : TransferRow(From, To, Count);
    else
        Exchange ? ExchangeCols(From, To, Count) : TransferCol(From, To, Count);
    for (int i = 0; i < Count; ++i) {
        SetOwnerCell(col(To, i), row(To, i));
        SetOwnerCell(col(From, i), row(From, i));
    }
}

void TBaseGrid::MoveRowCells(int FromRow, int ToRow, int ColumnCount)
{
    CarryLine(true, FromRow, ToRow, ColumnCount, false);
}

void TBaseGrid::SwapRowCells(int Row1, int Row2, int ColumnCount) { CarryLine(true, Row1, Row2, ColumnCount, true); }

void TBaseGrid::MoveColCells(int FromCol, int ToCol, int RowCount)
{
    CarryLine(false, FromCol, ToCol, RowCount, false);
}

void TBaseGrid::SwapColCells(int Col1, int Col2, int RowCount) { CarryLine(false, Col1, Col2, RowCount, true); }

void TBaseGrid::PermuteRowCells(int First, const std::vector<int> &Order, int FirstCol, int ColumnCount)
{
    PermuteRows(First, Order, FirstCol, ColumnCount);
    const int last = First + int(Order.size()) - 1;
    for (const TGridCoord &cell : ObjectCells())
        if (cell.Y >= First && cell.Y <= last && cell.X >= FirstCol && cell.X < ColumnCount)
            SetOwnerCell(cell.X, cell.Y);
}

void TBaseGrid::TakeRowCells(int Row, int ColumnCount, TStrings *Into)
{
    for (int c = 0; c < ColumnCount; ++c)
        Into->AddObject(GetGridCell(c, Row), TakeCellProperties(c, Row).release());
}

void TBaseGrid::PutRowCells(int Row, TStrings *From)
{
    for (int c = 0; c < From->Count(); ++c) {
        SetGridCell(c, Row, From->Get(c));
        auto *p = dynamic_cast<TCellProperties *>(From->GetObject(c));
        if (p)
            From->PutObject(c, nullptr);
        PutCellProperties(c, Row, std::unique_ptr<TCellProperties>(p));
    }
}

void TBaseGrid::TakeRowList(const std::vector<int> &Rows, int ColumnCount, const std::vector<TStrings *> &Into)
{
    for (const TGridCoord &cell : ExtractRows(Rows, ColumnCount, Into))
        SetOwnerCell(cell.X, cell.Y);
}

void TBaseGrid::PutRowList(const std::vector<int> &At, int ColumnCount, const std::vector<TStrings *> &From)
{
    // A slot holds properties only: an object stored bare in a list (a
    // user object given to a row while it was away) comes back inside the
    // properties of its cell.
    struct Bare
    {
        int Col, Row;
        TObject *Object;
    };
    std::vector<Bare> bare;
    for (size_t k = 0; k < At.size() && k < From.size(); ++k)
        for (int c = 0; c < From[k]->Count(); ++c)
            if (TObject *o = From[k]->GetObject(c); o && !dynamic_cast<TCellProperties *>(o)) {
                From[k]->PutObject(c, nullptr);
                bare.push_back(Bare{c, At[k], o});
            }
    std::vector<TObject *> dropped;
    const std::vector<TGridCoord> moved = InsertRows(At, ColumnCount, From, dropped);
    for (TObject *o : dropped)
        delete dynamic_cast<TCellProperties *>(o);
    for (const TGridCoord &cell : moved)
        SetOwnerCell(cell.X, cell.Y);
    // Lines past the carried columns go in one by one, as PutRowCells does.
    for (size_t k = 0; k < At.size(); ++k) {
        TStrings *list = From[k];
        for (int c = ColumnCount; c < list->Count(); ++c) {
            SetGridCell(c, At[k], list->Get(c));
            auto *p = dynamic_cast<TCellProperties *>(list->GetObject(c));
            if (p)
                list->PutObject(c, nullptr);
            PutCellProperties(c, At[k], std::unique_ptr<TCellProperties>(p));
        }
    }
    for (const Bare &b : bare)
        SetObjectEx(b.Col, b.Row, b.Object);
}

void TBaseGrid::FreeCellPropertiesRange(int c1, int r1, int c2, int r2)
{
    if (!FHasCellProps)
        return;
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r)
            if (PropsOf(c, r))
                FreeCellProperties(c, r);
}

void TBaseGrid::FreeAllCellProperties() { FreeCellPropertiesRange(0, 0, ColCount() - 1, RowCount() - 1); }

void TBaseGrid::ClearColumnCells(int c)
{
    for (int r = 0; r < RowCount(); ++r) {
        FreeCellProperties(c, r);
        SetCellEx(c, r, QString());
    }
}

void TBaseGrid::ClearRowCells(int r)
{
    const int n = TotalColCount();
    for (int c = 0; c < n; ++c) {
        FreeCellProperties(c, r);
        SetCellEx(c, r, QString());
    }
}

void TBaseGrid::ClearCellAndObject(int c, int r)
{
    SetCellEx(c, r, QString());
    FreeCellProperties(c, r);
}

// ===========================================================================
// Settings

void TBaseGrid::SetDefaultDrawing(bool Value)
{
    FDefaultDrawing = Value;
    TCustomGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(int Value)
{
    FGridLineWidth = Value;
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
    FGridLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value)
{
    FGridFixedLineColor = Value;
    Invalidate();
}

void TBaseGrid::SetUndoRedo(TComponent *Value)
{
    if (FUndoRedo == Value)
        return;
    if (FUndoRedo)
        FUndoRedo->RemoveFreeNotification(this);
    FUndoRedo = Value;
    if (FUndoRedo)
        FUndoRedo->FreeNotification(this);
    if (auto *undo = dynamic_cast<TLoomGridUndoRedo *>(Value))
        undo->SetGrid(this);
}

// A look setting: a change repaints, the same value does nothing.
template <class T> static void SetAndRepaint(TBaseGrid *Grid, T &Field, T Value)
{
    if (Field != Value) {
        Field = Value;
        Grid->Invalidate();
    }
}

void TBaseGrid::SetActiveRowShow(bool Value) { SetAndRepaint(this, FActiveRowShow, Value); }

void TBaseGrid::SetActiveRowColor(TColor Value) { SetAndRepaint(this, FActiveRowColor, Value); }

void TBaseGrid::SetActiveRowColorTo(TColor Value) { SetAndRepaint(this, FActiveRowColorTo, Value); }

void TBaseGrid::SetActiveRowMirrorColor(TColor Value) { SetAndRepaint(this, FActiveRowMirrorColor, Value); }

void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value) { SetAndRepaint(this, FActiveRowMirrorColorTo, Value); }

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value) { SetAndRepaint(this, FSelectionStyle, Value); }

// ===========================================================================
// The hook table's base behaviour

bool TBaseGrid::IsFixed(int, int) { return false; }
int TBaseGrid::GetNodeIndent(int) { return 0; }
bool TBaseGrid::HasNodes() { return false; }
void TBaseGrid::HiddenLastRowChanged() {}

void TBaseGrid::DoGetDisplText(int ACol, int ARow, QString &Value)
{
    if (OnGetDisplText)
        OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(int ACol, int ARow, QString &Value)
{
    if (OnGetDisplWideText)
        OnGetDisplWideText(this, ACol, ARow, Value);
}

void TBaseGrid::GetCellDrawProperties(int, int, TFont *AFont, TBrush *ABrush, TColor &ColorTo, TColor &MirrorColor,
                                      TColor &MirrorColorTo, TAlignment &HAlign, TVAlignment &VAlign, bool &WordWrap,
                                      TCellGradientDirection &GD)
{
    if (AFont)
        AFont->Assign(Font());
    if (ABrush)
        ABrush->SetColor(Color());
    ColorTo = clNone;
    MirrorColor = clNone;
    MirrorColorTo = clNone;
    HAlign = taLeftJustify;
    VAlign = vtaTop;
    WordWrap = FWordWrap;
    GD = GradientVertical;
}

void TBaseGrid::CellValueChanged(int, int) {}
bool TBaseGrid::HasCellBorderEvent() { return false; }
bool TBaseGrid::UseAppStyles() { return false; }

void TBaseGrid::GetVisualProperties(int, int, TGridDrawState &, bool, bool, bool, TBrush *, TColor &, TColor &,
                                    TColor &, TFont *, TAlignment &, TVAlignment &, bool &, TCellGradientDirection &)
{
}

int TBaseGrid::DisplColIndex(int ACol) { return ACol; }
int TBaseGrid::TotalColCount() { return ColCount(); }
int TBaseGrid::StoredColIndex(int ACol) { return ACol; }

