// The GDI-style functions over a device context (a TCanvas), regions, and the
// drawn frames: DrawEdge and DrawFrameControl in the classic 3-D look.
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_p.h"

#include <QBitmap>
#include <QPainterPath>
#include <array>

// ---------------------------------------------------------------------------
// Objects.

namespace {

TGdiObject *StockObject(int index)
{
    static std::array<TGdiObject, 9> stock = [] {
        std::array<TGdiObject, 9> a{};
        const TColor brushColors[] = {clWhite, RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), clBlack};
        for (int i = 0; i < 5; ++i) {
            a[size_t(i)].kind = TGdiObject::Brush;
            a[size_t(i)].color = brushColors[i];
        }
        a[NULL_BRUSH].kind = TGdiObject::Brush;
        a[NULL_BRUSH].style = BS_NULL;
        a[WHITE_PEN].kind = TGdiObject::Pen;
        a[WHITE_PEN].color = clWhite;
        a[BLACK_PEN].kind = TGdiObject::Pen;
        a[BLACK_PEN].color = clBlack;
        a[NULL_PEN].kind = TGdiObject::Pen;
        a[NULL_PEN].style = PS_NULL;
        for (auto &o : a)
            o.stock = true;
        return a;
    }();
    if (index < 0 || index >= int(stock.size()))
        return nullptr;
    return &stock[size_t(index)];
}

} // namespace

HBRUSH CreateSolidBrush(TColor c)
{
    auto *o = new TGdiObject;
    o->kind = TGdiObject::Brush;
    o->color = c;
    return o;
}

HBRUSH GetSysColorBrush(int index)
{
    static std::array<TGdiObject, COLOR_ENDCOLORS + 1> brushes = [] {
        std::array<TGdiObject, COLOR_ENDCOLORS + 1> a{};
        for (int i = 0; i <= COLOR_ENDCOLORS; ++i) {
            a[size_t(i)].kind = TGdiObject::Brush;
            a[size_t(i)].color = clSystemColor | TColor(i);
            a[size_t(i)].stock = true;
        }
        return a;
    }();
    if (index < 0 || index > COLOR_ENDCOLORS)
        return nullptr;
    return &brushes[size_t(index)];
}

HPEN CreatePen(int style, int width, TColor c)
{
    auto *o = new TGdiObject;
    o->kind = TGdiObject::Pen;
    o->style = style;
    o->width = std::max(1, width);
    o->color = c;
    return o;
}

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj)
{
    if (!dc || !obj)
        return nullptr;
    switch (obj->kind) {
    case TGdiObject::Brush:
        if (obj->style == BS_NULL) {
            dc->Brush()->SetStyle(bsClear);
        } else {
            dc->Brush()->SetColor(obj->color);
            dc->Brush()->SetStyle(bsSolid);
        }
        break;
    case TGdiObject::Pen: {
        static const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
        dc->Pen()->SetColor(obj->color);
        dc->Pen()->SetWidth(obj->width);
        dc->Pen()->SetStyle(obj->style >= 0 && obj->style <= 6 ? styles[obj->style] : psSolid);
        break;
    }
    case TGdiObject::Region: SelectClipRgn(dc, obj); break;
    }
    return nullptr;
}

bool DeleteObject(HGDIOBJ obj)
{
    if (!obj)
        return false;
    if (!obj->stock)
        delete obj;
    return true;
}

// ---------------------------------------------------------------------------
// Regions.

int RegionKind(const QRegion &r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRegion RegionOf(HRGN rgn) { return rgn ? rgn->region : QRegion(); }

HRGN CreateRegion(const QRegion &r)
{
    auto *o = new TGdiObject;
    o->kind = TGdiObject::Region;
    o->region = r;
    return o;
}

HRGN CreateRectRgn(int l, int t, int r, int b)
{
    return CreateRegion(QRegion(QRect(QPoint(std::min(l, r), std::min(t, b)), QSize(std::abs(r - l), std::abs(b - t)))));
}

HRGN CreateRectRgnIndirect(const TRect *r) { return r ? CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr; }

QRegion RegionFromMask(const QImage &mask)
{
    const bool alpha = mask.hasAlphaChannel();
    const QImage m = mask.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QList<QRect> rects;
    for (int y = 0; y < m.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(m.constScanLine(y));
        int x = 0;
        while (x < m.width()) {
            auto set = [&](int i) { return alpha ? qAlpha(line[i]) > 0 : (line[i] & 0xFFFFFF) != 0; };
            if (!set(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m.width() && set(x))
                ++x;
            rects << QRect(start, y, x - start, 1);
        }
    }
    QRegion r;
    r.setRects(rects.constData(), int(rects.size()));
    return r;
}

namespace {

// Rasterises a filled path (device pixels, aliased) into a region.
QRegion RegionFromPath(const QPainterPath &path)
{
    const QRect box = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.isEmpty())
        return QRegion();
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-box.left(), -box.top());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(path);
    }
    return RegionFromMask(mask).translated(box.topLeft());
}

} // namespace

HRGN CreateEllipticRgn(int l, int t, int r, int b)
{
    QPainterPath path;
    path.addEllipse(QRectF(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)));
    return CreateRegion(RegionFromPath(path));
}

HRGN CreateEllipticRgnIndirect(const TRect *r) { return r ? CreateEllipticRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr; }

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)), w / 2.0, h / 2.0);
    return CreateRegion(RegionFromPath(path));
}

HRGN CreatePolygonRgn(const TPoint *points, int count, int fillMode)
{
    QPolygon poly;
    for (int i = 0; i < count && points; ++i)
        poly << QPoint(points[i].X, points[i].Y);
    QPainterPath path;
    path.addPolygon(QPolygonF(poly));
    path.closeSubpath();
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return CreateRegion(RegionFromPath(path));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    if (!dest || !src1)
        return RGN_ERROR;
    if (mode != RGN_COPY && !src2)
        return RGN_ERROR;
    QRegion r;
    switch (mode) {
    case RGN_AND: r = src1->region.intersected(src2->region); break;
    case RGN_OR: r = src1->region.united(src2->region); break;
    case RGN_XOR: r = src1->region.xored(src2->region); break;
    case RGN_DIFF: r = src1->region.subtracted(src2->region); break;
    case RGN_COPY: r = src1->region; break;
    default: return RGN_ERROR;
    }
    dest->region = r;
    return RegionKind(r);
}

bool PtInRegion(HRGN rgn, int x, int y) { return rgn && rgn->region.contains(QPoint(x, y)); }

bool RectInRegion(HRGN rgn, const TRect *r) { return rgn && r && rgn->region.intersects(r->ToQRect()); }

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    if (!rgn)
        return RGN_ERROR;
    rgn->region.translate(dx, dy);
    return RegionKind(rgn->region);
}

int GetRgnBox(HRGN rgn, TRect *r)
{
    if (!rgn)
        return RGN_ERROR;
    if (r)
        *r = rgn->region.isEmpty() ? TRect() : TRect::FromQRect(rgn->region.boundingRect());
    return RegionKind(rgn->region);
}

bool EqualRgn(HRGN a, HRGN b) { return a && b && a->region == b->region; }

bool SetRectRgn(HRGN rgn, int l, int t, int r, int b)
{
    if (!rgn)
        return false;
    rgn->region = QRegion(QRect(l, t, r - l, b - t));
    return true;
}

bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush)
{
    if (!dc || !rgn || !brush)
        return false;
    if (TCanvasPainter p{dc, false}) {
        for (const QRect &r : rgn->region)
            p->fillRect(r, ColorToQColor(brush->color));
    }
    return true;
}

bool FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int w, int h)
{
    if (!dc || !rgn || !brush)
        return false;
    // The frame is the region minus itself shrunk by w and h on each side.
    QRegion inner = rgn->region;
    for (int dx = -w; dx <= w; ++dx)
        inner = inner.intersected(rgn->region.translated(dx, 0));
    for (int dy = -h; dy <= h; ++dy)
        inner = inner.intersected(rgn->region.translated(0, dy));
    const QRegion frame = rgn->region.subtracted(inner);
    if (TCanvasPainter p{dc, false}) {
        for (const QRect &r : frame)
            p->fillRect(r, ColorToQColor(brush->color));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Device-context functions.

int DrawText(HDC dc, const QString &text, int count, TRect *r, UINT format)
{
    if (!dc || !r)
        return 0;
    return dc->DrawText(count < 0 ? text : text.left(count), *r, format);
}

int DrawTextEx(HDC dc, QString &text, TRect *r, UINT format, TDrawTextParams *params)
{
    if (!dc || !r)
        return 0;
    return dc->DrawTextEx(text, *r, format, params);
}

bool DrawFocusRect(HDC dc, const TRect *r)
{
    if (!dc || !r)
        return false;
    dc->DrawFocusRect(*r);
    return true;
}

namespace {

// Fills a logical rectangle with a colour, ignoring the brush and pen.
void Solid(HDC dc, const TRect &r, TColor c)
{
    if (dc->MapMode() == MM_TEXT && r.IsEmpty())
        return;
    const TPoint a = dc->LPtoDP(r.TopLeft()), b = dc->LPtoDP(r.BottomRight());
    const QRect q(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)), QPoint(std::max(a.X, b.X) - 1, std::max(a.Y, b.Y) - 1));
    if (q.isEmpty())
        return;
    if (TCanvasPainter p{dc, false})
        p->fillRect(q, ColorToQColor(c));
}

} // namespace

int FillRect(HDC dc, const TRect *r, HBRUSH brush)
{
    if (!dc || !r || !brush)
        return 0;
    if (brush->style != BS_NULL)
        Solid(dc, *r, brush->color);
    return 1;
}

int FrameRect(HDC dc, const TRect *r, HBRUSH brush)
{
    if (!dc || !r || !brush || r->IsEmpty())
        return 0;
    Solid(dc, TRect(r->Left, r->Top, r->Right, r->Top + 1), brush->color);
    Solid(dc, TRect(r->Left, r->Bottom - 1, r->Right, r->Bottom), brush->color);
    Solid(dc, TRect(r->Left, r->Top, r->Left + 1, r->Bottom), brush->color);
    Solid(dc, TRect(r->Right - 1, r->Top, r->Right, r->Bottom), brush->color);
    return 1;
}

bool InvertRect(HDC dc, const TRect *r)
{
    if (!dc || !r)
        return false;
    return dc->PatBlt(r->Left, r->Top, r->Width(), r->Height(), DSTINVERT);
}

bool TextOut(HDC dc, int x, int y, const QString &text)
{
    if (!dc)
        return false;
    dc->TextOut(x, y, text);
    return true;
}

bool ExtTextOut(HDC dc, int x, int y, UINT options, const TRect *r, const QString &text)
{
    if (!dc)
        return false;
    if (r && (options & ETO_OPAQUE))
        Solid(dc, *r, dc->BkColor());
    const int saved = dc->SaveDC();
    if (r && (options & ETO_CLIPPED))
        dc->IntersectClipRect(r->Left, r->Top, r->Right, r->Bottom);
    const int mode = dc->SetBkMode(r && (options & ETO_OPAQUE) ? TRANSPARENT : dc->BkMode());
    dc->TextOut(x, y, text);
    dc->SetBkMode(mode);
    const TPoint pen = dc->PenPos();
    dc->RestoreDC(saved);
    dc->SetPenPos(pen);
    return true;
}

bool GetTextExtentPoint32(HDC dc, const QString &text, TSize *size)
{
    if (!dc || !size)
        return false;
    *size = dc->TextExtent(text);
    return true;
}

bool GetTextMetrics(HDC dc, TTextMetric *tm)
{
    if (!dc || !tm)
        return false;
    *tm = dc->TextMetrics();
    return true;
}

UINT SetTextAlign(HDC dc, UINT align) { return dc ? dc->SetTextAlign(align) : 0; }
int SetBkMode(HDC dc, int mode) { return dc ? dc->SetBkMode(mode) : 0; }
int GetBkMode(HDC dc) { return dc ? dc->BkMode() : 0; }
TColor SetBkColor(HDC dc, TColor c) { return dc ? dc->SetBkColor(c) : CLR_INVALID; }
TColor GetBkColor(HDC dc) { return dc ? dc->BkColor() : CLR_INVALID; }
TColor SetTextColor(HDC dc, TColor c) { return dc ? dc->SetTextColor(c) : CLR_INVALID; }
TColor GetTextColor(HDC dc) { return dc ? dc->TextColor() : CLR_INVALID; }
TColor GetPixel(HDC dc, int x, int y) { return dc ? dc->Pixels(x, y) : CLR_INVALID; }

TColor SetPixel(HDC dc, int x, int y, TColor c)
{
    if (!dc)
        return CLR_INVALID;
    dc->SetPixels(x, y, c);
    return ColorToRGB(c);
}

bool MoveToEx(HDC dc, int x, int y, TPoint *old)
{
    if (!dc)
        return false;
    if (old)
        *old = dc->PenPos();
    dc->MoveTo(x, y);
    return true;
}

bool LineTo(HDC dc, int x, int y)
{
    if (!dc)
        return false;
    dc->LineTo(x, y);
    return true;
}

bool Rectangle(HDC dc, int l, int t, int r, int b)
{
    if (!dc)
        return false;
    dc->Rectangle(l, t, r, b);
    return true;
}

bool Ellipse(HDC dc, int l, int t, int r, int b)
{
    if (!dc)
        return false;
    dc->Ellipse(l, t, r, b);
    return true;
}

bool RoundRect(HDC dc, int l, int t, int r, int b, int w, int h)
{
    if (!dc)
        return false;
    dc->RoundRect(l, t, r, b, w, h);
    return true;
}

bool Polygon(HDC dc, const TPoint *points, int count)
{
    if (!dc || !points || count < 2)
        return false;
    dc->Polygon(std::vector<TPoint>(points, points + count));
    return true;
}

bool Polyline(HDC dc, const TPoint *points, int count)
{
    if (!dc || !points || count < 2)
        return false;
    dc->Polyline(std::vector<TPoint>(points, points + count));
    return true;
}

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    return dst && dst->BitBlt(x, y, w, h, src, sx, sy, rop);
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    return dst && dst->StretchBlt(x, y, w, h, src, sx, sy, sw, sh, rop);
}

bool PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) { return dc && dc->PatBlt(x, y, w, h, rop); }

bool StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const QImage &bits, DWORD rop)
{
    if (!dc || bits.isNull())
        return false;
    QImage copy = bits.convertToFormat(QImage::Format_RGB32);
    TCanvas src(&copy);
    return dc->StretchBlt(x, y, w, h, &src, sx, sy, sw, sh, rop);
}
int SaveDC(HDC dc) { return dc ? dc->SaveDC() : 0; }
bool RestoreDC(HDC dc, int level) { return dc && dc->RestoreDC(level); }
int IntersectClipRect(HDC dc, int l, int t, int r, int b) { return dc ? dc->IntersectClipRect(l, t, r, b) : RGN_ERROR; }
int ExcludeClipRect(HDC dc, int l, int t, int r, int b) { return dc ? dc->ExcludeClipRect(l, t, r, b) : RGN_ERROR; }

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode)
{
    if (!dc)
        return RGN_ERROR;
    if (!rgn)
        return dc->SelectClipRgn(nullptr, mode);
    return dc->SelectClipRgn(&rgn->region, mode);
}

int GetClipRgn(HDC dc, HRGN rgn)
{
    if (!dc || !rgn)
        return -1;
    if (!dc->HasClip())
        return 0;
    rgn->region = dc->ClipRegion();
    return 1;
}

int GetClipBox(HDC dc, TRect *r)
{
    if (!dc || !r)
        return RGN_ERROR;
    *r = dc->ClipRect();
    return RegionKind(dc->ClipRegion());
}

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint *old)
{
    if (!dc)
        return false;
    const TPoint o = dc->SetWindowOrg(x, y);
    if (old)
        *old = o;
    return true;
}

bool SetViewportOrgEx(HDC dc, int x, int y, TPoint *old)
{
    if (!dc)
        return false;
    const TPoint o = dc->SetViewportOrg(x, y);
    if (old)
        *old = o;
    return true;
}

bool GetWindowOrgEx(HDC dc, TPoint *p)
{
    if (!dc || !p)
        return false;
    *p = dc->WindowOrg();
    return true;
}

bool GetViewportOrgEx(HDC dc, TPoint *p)
{
    if (!dc || !p)
        return false;
    *p = dc->ViewportOrg();
    return true;
}

int SetMapMode(HDC dc, int mode) { return dc ? dc->SetMapMode(mode) : 0; }
int GetMapMode(HDC dc) { return dc ? dc->MapMode() : 0; }

bool DPtoLP(HDC dc, TPoint *points, int count)
{
    if (!dc || !points)
        return false;
    for (int i = 0; i < count; ++i)
        points[i] = dc->DPtoLP(points[i]);
    return true;
}

bool LPtoDP(HDC dc, TPoint *points, int count)
{
    if (!dc || !points)
        return false;
    for (int i = 0; i < count; ++i)
        points[i] = dc->LPtoDP(points[i]);
    return true;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc)
        return 0;
    const QSize size = dc->DeviceSize();
    const QPaintDevice *dev = dc->Device();
    switch (index) {
    case LOGPIXELSX: return dc->LogPixelsX();
    case LOGPIXELSY: return dc->LogPixelsY();
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case HORZSIZE: return MulDiv(size.width(), 254, dc->LogPixelsX() * 10);
    case VERTSIZE: return MulDiv(size.height(), 254, dc->LogPixelsY() * 10);
    case BITSPIXEL: return dev ? std::max(1, dev->depth()) : 32;
    case PLANES: return 1;
    case PHYSICALWIDTH: return size.width();
    case PHYSICALHEIGHT: return size.height();
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// DrawEdge: up to two 1-pixel borders (outer, inner); the top-left and
// bottom-right lines take different colours to look raised or sunken.

namespace {

void EdgeLines(HDC dc, TRect &r, TColor tl, TColor br, UINT flags)
{
    // The top and left lines stop one pixel short of the far corner, which
    // the bottom and right lines then cover.
    if (flags & BF_TOP)
        Solid(dc, TRect(r.Left, r.Top, r.Right - ((flags & BF_RIGHT) ? 1 : 0), r.Top + 1), tl);
    if (flags & BF_LEFT)
        Solid(dc, TRect(r.Left, r.Top, r.Left + 1, r.Bottom - ((flags & BF_BOTTOM) ? 1 : 0)), tl);
    if (flags & BF_BOTTOM)
        Solid(dc, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), br);
    if (flags & BF_RIGHT)
        Solid(dc, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), br);
    if (flags & BF_LEFT)
        ++r.Left;
    if (flags & BF_TOP)
        ++r.Top;
    if (flags & BF_RIGHT)
        --r.Right;
    if (flags & BF_BOTTOM)
        --r.Bottom;
}

} // namespace

bool DrawEdge(HDC dc, TRect *rect, UINT edge, UINT flags)
{
    if (!dc || !rect)
        return false;
    TRect r = *rect;
    const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (flags & BF_DIAGONAL) {
        // Diagonal edges: a line in the outer colour from corner to corner.
        const TColor c = (outer & BDR_RAISEDOUTER) ? clBtnHighlight : clBtnShadow;
        TPen saved;
        saved.Assign(dc->Pen());
        dc->Pen()->SetColor(c);
        dc->Pen()->SetWidth(1);
        dc->Pen()->SetStyle(psSolid);
        dc->Pen()->SetMode(pmCopy);
        const TPoint pos = dc->PenPos();
        dc->MoveTo(r.Left, r.Bottom - 1);
        dc->LineTo(r.Right, r.Top - 1);
        dc->SetPenPos(pos);
        dc->Pen()->Assign(&saved);
        return true;
    }
    if (flags & BF_MONO) {
        if (outer)
            EdgeLines(dc, r, clWindowFrame, clWindowFrame, flags);
        if (inner)
            EdgeLines(dc, r, clWindowFrame, clWindowFrame, flags);
    } else if (flags & BF_FLAT) {
        if (outer)
            EdgeLines(dc, r, clBtnShadow, clBtnShadow, flags);
        if (inner)
            EdgeLines(dc, r, clBtnFace, clBtnFace, flags);
    } else {
        const bool soft = flags & BF_SOFT;
        if (outer & BDR_RAISEDOUTER)
            EdgeLines(dc, r, soft ? clBtnHighlight : cl3DLight, cl3DDkShadow, flags);
        else if (outer & BDR_SUNKENOUTER)
            EdgeLines(dc, r, soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight, flags);
        if (inner & BDR_RAISEDINNER)
            EdgeLines(dc, r, soft ? cl3DLight : clBtnHighlight, clBtnShadow, flags);
        else if (inner & BDR_SUNKENINNER)
            EdgeLines(dc, r, soft ? clBtnShadow : cl3DDkShadow, cl3DLight, flags);
    }
    if (flags & BF_MIDDLE)
        Solid(dc, r, (flags & BF_MONO) ? clWindow : clBtnFace);
    if (flags & BF_ADJUST)
        *rect = r;
    return true;
}

// ---------------------------------------------------------------------------
// DrawFrameControl.

namespace {

void Arrow(HDC dc, const TRect &r, UINT dir, TColor c)
{
    const int size = std::max(2, std::min(r.Width(), r.Height()) / 4 + 1); // rows of the triangle
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    for (int i = 0; i < size; ++i) {
        const int half = size - 1 - i; // half-width of this row
        switch (dir) {
        case DFCS_SCROLLUP: {
            const int y = cy - size / 2 + i;
            Solid(dc, TRect(cx - i, y, cx + i + 1, y + 1), c);
            break;
        }
        case DFCS_SCROLLLEFT: {
            const int x = cx - size / 2 + i;
            Solid(dc, TRect(x, cy - i, x + 1, cy + i + 1), c);
            break;
        }
        case DFCS_SCROLLRIGHT: {
            const int x = cx - size / 2 + i;
            Solid(dc, TRect(x, cy - half, x + 1, cy + half + 1), c);
            break;
        }
        default: { // down and combo box
            const int y = cy - size / 2 + i;
            Solid(dc, TRect(cx - half, y, cx + half + 1, y + 1), c);
            break;
        }
        }
    }
}

void CheckMark(HDC dc, int x, int y, TColor c)
{
    // A 7x7 tick, 3 pixels thick, its top-left corner at (x, y).
    for (int i = 0; i < 7; ++i) {
        const int top = i < 3 ? y + 2 + i : y + 4 - (i - 2);
        Solid(dc, TRect(x + i, top, x + i + 1, top + 3), c);
    }
}

void Ellipse1(HDC dc, const QRectF &r, const QColor &c, int start, int span, bool fill)
{
    if (TCanvasPainter p{dc}) {
        p->setRenderHint(QPainter::Antialiasing, false);
        if (fill) {
            p->setPen(Qt::NoPen);
            p->setBrush(c);
            p->drawEllipse(r);
        } else {
            p->setPen(QPen(c, 1));
            p->setBrush(Qt::NoBrush);
            p->drawArc(r, start * 16, span * 16);
        }
    }
}

} // namespace

bool DrawFrameControl(HDC dc, TRect *rect, UINT type, UINT state)
{
    if (!dc || !rect)
        return false;
    TRect r = *rect;
    const bool inactive = state & DFCS_INACTIVE;
    const bool pushed = state & DFCS_PUSHED;
    const bool flat = state & (DFCS_FLAT | DFCS_MONO);
    switch (type) {
    case DFC_BUTTON: {
        if (state & DFCS_BUTTONPUSH) {
            TRect b = r;
            if (flat) {
                FrameRect(dc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
                InflateRect(b, -1, -1);
                Solid(dc, b, clBtnFace);
            } else {
                DrawEdge(dc, &b, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
            }
            if (state & DFCS_ADJUSTRECT)
                *rect = TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
            return true;
        }
        // Check box or radio button: a square box of the smaller side, centred.
        const int s = std::min(r.Width(), r.Height());
        TRect box = Bounds(r.Left + (r.Width() - s) / 2, r.Top + (r.Height() - s) / 2, s, s);
        const bool grayed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
        const TColor face = (inactive || pushed || grayed) ? clBtnFace : clWindow;
        const TColor mark = inactive ? clGrayText : clWindowText;
        if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
            const QRectF e(box.Left, box.Top, s - 1, s - 1);
            if (flat) {
                Ellipse1(dc, e, ColorToQColor(face), 0, 0, true);
                Ellipse1(dc, e, ColorToQColor(clBtnShadow), 0, 360, false);
            } else {
                Ellipse1(dc, e, ColorToQColor(face), 0, 0, true);
                Ellipse1(dc, e, ColorToQColor(clBtnShadow), 45, 180, false);
                Ellipse1(dc, e, ColorToQColor(clBtnHighlight), 225, 180, false);
                const QRectF in = e.adjusted(1, 1, -1, -1);
                Ellipse1(dc, in, ColorToQColor(cl3DDkShadow), 45, 180, false);
                Ellipse1(dc, in, ColorToQColor(cl3DLight), 225, 180, false);
            }
            if (state & DFCS_CHECKED) {
                const double d = std::max(2.0, s / 3.0);
                Ellipse1(dc, QRectF(e.center().x() - d / 2, e.center().y() - d / 2, d, d), ColorToQColor(mark), 0, 0,
                         true);
            }
            return true;
        }
        if (flat) {
            FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(box, -1, -1);
            Solid(dc, box, face);
            InflateRect(box, 1, 1);
        } else {
            TRect b = box;
            DrawEdge(dc, &b, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            Solid(dc, b, face);
        }
        if (state & DFCS_CHECKED) {
            // A grayed (three-state) check is drawn in the grey text colour.
            CheckMark(dc, box.Left + (s - 7) / 2, box.Top + (s - 7) / 2 - 1, grayed ? clGrayText : mark);
        }
        return true;
    }
    case DFC_SCROLL: {
        TRect b = r;
        if (flat) {
            FrameRect(dc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(b, -1, -1);
            Solid(dc, b, clBtnFace);
        } else if (pushed) {
            FrameRect(dc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(b, -1, -1);
            Solid(dc, b, clBtnFace);
        } else {
            DrawEdge(dc, &b, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        }
        const UINT kind = state & 0xFF;
        if (kind == DFCS_SCROLLSIZEGRIP)
            return true;
        TRect a = r;
        if (pushed)
            OffsetRect(a, 1, 1);
        if (inactive) {
            TRect sh = a;
            OffsetRect(sh, 1, 1);
            Arrow(dc, sh, kind, clBtnHighlight);
            Arrow(dc, a, kind, clBtnShadow);
        } else {
            Arrow(dc, a, kind, clBtnText);
        }
        return true;
    }
    case DFC_CAPTION: {
        TRect b = r;
        DrawEdge(dc, &b, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        const TColor c = inactive ? clGrayText : clBtnText;
        const int s = std::max(4, std::min(r.Width(), r.Height()) / 2 - 1);
        const int x0 = r.Left + (r.Width() - s) / 2 + (pushed ? 1 : 0);
        const int y0 = r.Top + (r.Height() - s) / 2 + (pushed ? 1 : 0);
        switch (state & 0xFF) {
        case DFCS_CAPTIONCLOSE:
            for (int i = 0; i < s; ++i) {
                Solid(dc, TRect(x0 + i, y0 + i, x0 + i + 2, y0 + i + 1), c);
                Solid(dc, TRect(x0 + s - 1 - i, y0 + i, x0 + s + 1 - i, y0 + i + 1), c);
            }
            break;
        case DFCS_CAPTIONMIN: Solid(dc, TRect(x0, y0 + s - 2, x0 + s, y0 + s), c); break;
        case DFCS_CAPTIONMAX:
        case DFCS_CAPTIONRESTORE: {
            TRect f(x0, y0, x0 + s, y0 + s);
            Solid(dc, TRect(f.Left, f.Top, f.Right, f.Top + 2), c);
            FrameRect(dc, &f, c == clGrayText ? GetSysColorBrush(COLOR_GRAYTEXT) : GetSysColorBrush(COLOR_BTNTEXT));
            break;
        }
        default: {
            QString t = QStringLiteral("?");
            TRect tr = r;
            dc->DrawText(t, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        }
        return true;
    }
    case DFC_MENU: {
        const TColor c = inactive ? clGrayText : clMenuText;
        if ((state & 0xFF) == DFCS_MENUCHECK)
            CheckMark(dc, r.Left + (r.Width() - 7) / 2, r.Top + (r.Height() - 7) / 2 - 1, c);
        else if ((state & 0xFF) == DFCS_MENUBULLET)
            Ellipse1(dc, QRectF(r.Left + r.Width() / 2 - 2, r.Top + r.Height() / 2 - 2, 4, 4), ColorToQColor(c), 0, 0,
                     true);
        else
            Arrow(dc, r, DFCS_SCROLLRIGHT, c);
        return true;
    }
    default: return false;
    }
}
