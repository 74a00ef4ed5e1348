#include "platform/ui/canvas.h"

#include "platform/ui/canvas_p.h"
#include "platform/ui/images.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QtMath>
#include <cmath>
#include <optional>

// ---------------------------------------------------------------------------
// Pixel helpers.
namespace {

inline QRgb ToRgb(TColor c)
{
    const TColor v = ColorToRGB(c);
    return (QRgb(GetRValue(v)) << 16) | (QRgb(GetGValue(v)) << 8) | QRgb(GetBValue(v));
}

inline TColor FromRgb(QRgb v) { return RGB(qRed(v), qGreen(v), qBlue(v)); }

inline bool Direct32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

inline QRgb GetPx(const QImage &img, int x, int y)
{
    const QImage::Format f = img.format();
    if (Direct32(f))
        return reinterpret_cast<const QRgb *>(img.constScanLine(y))[x] & 0xFFFFFF;
    if (f == QImage::Format_BGR888) {
        const uchar *p = img.constScanLine(y) + 3 * x;
        return (QRgb(p[2]) << 16) | (QRgb(p[1]) << 8) | p[0];
    }
    return img.pixel(x, y) & 0xFFFFFF;
}

inline void SetPx(QImage &img, int x, int y, QRgb v)
{
    const QImage::Format f = img.format();
    if (Direct32(f)) {
        reinterpret_cast<QRgb *>(img.scanLine(y))[x] = 0xFF000000u | (v & 0xFFFFFF);
        return;
    }
    if (f == QImage::Format_BGR888) {
        uchar *p = img.scanLine(y) + 3 * x;
        p[0] = uchar(v);
        p[1] = uchar(v >> 8);
        p[2] = uchar(v >> 16);
        return;
    }
    img.setPixel(x, y, 0xFF000000u | (v & 0xFFFFFF));
}

// Binary raster operation of a pen mode: P is the pen colour, D the pixel.
inline QRgb Rop2(int mode, QRgb P, QRgb D)
{
    QRgb r;
    switch (mode) {
    case pmBlack: r = 0; break;
    case pmWhite: r = 0xFFFFFF; break;
    case pmNop: r = D; break;
    case pmNot: r = ~D; break;
    case pmCopy: r = P; break;
    case pmNotCopy: r = ~P; break;
    case pmMergePenNot: r = P | ~D; break;
    case pmMaskPenNot: r = P & ~D; break;
    case pmMergeNotPen: r = ~P | D; break;
    case pmMaskNotPen: r = ~P & D; break;
    case pmMerge: r = P | D; break;
    case pmNotMerge: r = ~(P | D); break;
    case pmMask: r = P & D; break;
    case pmNotMask: r = ~(P & D); break;
    case pmXor: r = P ^ D; break;
    case pmNotXor: r = ~(P ^ D); break;
    default: r = P; break;
    }
    return r & 0xFFFFFF;
}

// Ternary raster operation: the code's bit (P<<2 | S<<1 | D) gives each result bit.
inline QRgb Rop3(unsigned code, QRgb P, QRgb S, QRgb D)
{
    switch (code) {
    case 0xCC: return S;
    case 0x88: return S & D;
    case 0xEE: return S | D;
    case 0x66: return (S ^ D) & 0xFFFFFF;
    case 0x33: return ~S & 0xFFFFFF;
    case 0x55: return ~D & 0xFFFFFF;
    case 0xF0: return P;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xC0: return P & S;
    case 0x5A: return (P ^ D) & 0xFFFFFF;
    default: break;
    }
    QRgb r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if ((code >> i) & 1u)
            r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
    }
    return r & 0xFFFFFF;
}

inline bool RopUsesSource(DWORD rop) { return ((rop >> 2) ^ rop) & 0x00330000u; }

// Dash patterns of cosmetic styled pens, in pixels: on, off, on, off ...
const std::vector<int> &DashPattern(TPenStyle s)
{
    static const std::vector<int> none;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> alternate{1, 1};
    switch (s) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    case psAlternate: return alternate;
    default: return none;
    }
}

Qt::BrushStyle HatchOf(TBrushStyle s)
{
    switch (s) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::BDiagPattern; // rising to the right, as the platform's
    case bsBDiagonal: return Qt::FDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Saved device state.
struct TCanvas::State
{
    bool hasClip;
    QRegion clip;
    TPoint windowOrg, viewportOrg;
    int mapMode;
    int bkMode;
    TColor bkColor, textColor;
    UINT textAlign;
    TPoint penPos;
    TCopyMode copyMode;
    std::unique_ptr<TFont> font = std::make_unique<TFont>();
    std::unique_ptr<TPen> pen = std::make_unique<TPen>();
    std::unique_ptr<TBrush> brush = std::make_unique<TBrush>();
};

// ---------------------------------------------------------------------------

TCanvas::TCanvas(QImage *image) : m_image(image) { Init(); }

TCanvas::TCanvas(QPainter *painter) : m_external(painter) { Init(); }

TCanvas::~TCanvas()
{
    while (m_batchDepth > 0)
        EndBatch();
}

void TCanvas::Init()
{
    m_font.OnChange = [this](TObject *) { FontChanged(); };
    m_brush.OnChange = [this](TObject *) { BrushChanged(); };
    FontChanged();
    BrushChanged();
}

void TCanvas::SetImage(QImage *image)
{
    while (m_batchDepth > 0)
        EndBatch();
    m_image = image;
}

void TCanvas::SetPainter(QPainter *painter)
{
    while (m_batchDepth > 0)
        EndBatch();
    m_external = painter;
}

QPaintDevice *TCanvas::Device() const
{
    if (m_external)
        return m_external->device();
    return m_image;
}

QSize TCanvas::DeviceSize() const
{
    if (m_external && m_external->device())
        return QSize(m_external->device()->width(), m_external->device()->height());
    if (m_image)
        return m_image->size();
    return QSize();
}

QRect TCanvas::DeviceBounds() const { return QRect(QPoint(0, 0), DeviceSize()); }

void TCanvas::FontChanged() { m_textColor = m_font.Color(); }

void TCanvas::BrushChanged()
{
    m_bkColor = m_brush.Color();
    m_bkMode = m_brush.Style() == bsClear ? TRANSPARENT : OPAQUE;
}

void TCanvas::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------
// Coordinates.

bool TCanvas::IsPlainMapping() const { return m_mapMode == MM_TEXT; }

QTransform TCanvas::LogicalToDevice() const
{
    double sx = 1, sy = 1;
    const double dpiX = LogPixelsX(), dpiY = LogPixelsY();
    switch (m_mapMode) {
    case MM_LOMETRIC: sx = dpiX / 254.0; sy = -dpiY / 254.0; break;
    case MM_HIMETRIC: sx = dpiX / 2540.0; sy = -dpiY / 2540.0; break;
    case MM_LOENGLISH: sx = dpiX / 100.0; sy = -dpiY / 100.0; break;
    case MM_HIENGLISH: sx = dpiX / 1000.0; sy = -dpiY / 1000.0; break;
    case MM_TWIPS: sx = dpiX / 1440.0; sy = -dpiY / 1440.0; break;
    default: break;
    }
    QTransform t;
    t.translate(m_viewportOrg.X, m_viewportOrg.Y);
    t.scale(sx, sy);
    t.translate(-m_windowOrg.X, -m_windowOrg.Y);
    return t;
}

TPoint TCanvas::Map(int x, int y) const
{
    if (IsPlainMapping())
        return TPoint(x - m_windowOrg.X + m_viewportOrg.X, y - m_windowOrg.Y + m_viewportOrg.Y);
    const QPointF p = LogicalToDevice().map(QPointF(x, y));
    return TPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

TRect TCanvas::MapRect(const TRect &r) const
{
    const TPoint a = Map(r.Left, r.Top), b = Map(r.Right, r.Bottom);
    return TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

TPoint TCanvas::LPtoDP(const TPoint &p) const { return Map(p.X, p.Y); }

TPoint TCanvas::DPtoLP(const TPoint &p) const
{
    const QPointF q = LogicalToDevice().inverted().map(QPointF(p.X, p.Y));
    return TPoint(int(std::lround(q.x())), int(std::lround(q.y())));
}

TPoint TCanvas::SetWindowOrg(int x, int y)
{
    const TPoint old = m_windowOrg;
    m_windowOrg = TPoint(x, y);
    return old;
}

TPoint TCanvas::SetViewportOrg(int x, int y)
{
    const TPoint old = m_viewportOrg;
    m_viewportOrg = TPoint(x, y);
    return old;
}

int TCanvas::SetMapMode(int mode)
{
    const int old = m_mapMode;
    if (mode >= MM_TEXT && mode <= MM_TWIPS)
        m_mapMode = mode;
    return old;
}

int TCanvas::LogPixelsX() const
{
    if (m_external && m_external->device())
        return m_external->device()->logicalDpiX();
    return ScreenPixelsPerInch;
}

int TCanvas::LogPixelsY() const
{
    if (m_external && m_external->device())
        return m_external->device()->logicalDpiY();
    return ScreenPixelsPerInch;
}

// ---------------------------------------------------------------------------
// State.

int TCanvas::SetBkMode(int mode)
{
    const int old = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return old;
}

TColor TCanvas::SetBkColor(TColor c)
{
    const TColor old = m_bkColor;
    m_bkColor = c;
    return old;
}

TColor TCanvas::SetTextColor(TColor c)
{
    const TColor old = m_textColor;
    m_textColor = c;
    return old;
}

UINT TCanvas::SetTextAlign(UINT align)
{
    const UINT old = m_textAlign;
    m_textAlign = align;
    return old;
}

QRegion TCanvas::ClipRegion() const
{
    if (m_hasClip)
        return m_clip;
    return QRegion(DeviceBounds());
}

TRect TCanvas::ClipRect() const
{
    QRect box = m_hasClip ? m_clip.boundingRect() : DeviceBounds();
    if (box.isEmpty())
        return TRect();
    // Back to logical coordinates, corner by corner as the platform does: where
    // y points up (the metric modes) the bottom lies below the top, negative.
    const TPoint a = DPtoLP(TPoint(box.left(), box.top()));
    const TPoint b = DPtoLP(TPoint(box.left() + box.width(), box.top() + box.height()));
    return TRect(std::min(a.X, b.X), a.Y, std::max(a.X, b.X), b.Y);
}

int TCanvas::IntersectClipRect(int l, int t, int r, int b)
{
    const QRegion area(MapRect(TRect(l, t, r, b)).ToQRect());
    m_clip = m_hasClip ? m_clip.intersected(area) : area.intersected(DeviceBounds());
    m_hasClip = true;
    return RegionKind(m_clip);
}

int TCanvas::ExcludeClipRect(int l, int t, int r, int b)
{
    const QRegion area(MapRect(TRect(l, t, r, b)).ToQRect());
    m_clip = (m_hasClip ? m_clip : QRegion(DeviceBounds())).subtracted(area);
    m_hasClip = true;
    return RegionKind(m_clip);
}

int TCanvas::SelectClipRgn(const QRegion *region, int mode)
{
    if (mode == RGN_COPY) {
        if (!region) {
            m_hasClip = false;
            m_clip = QRegion();
            return SIMPLEREGION;
        }
        m_clip = *region;
        m_hasClip = true;
        return RegionKind(m_clip);
    }
    if (!region)
        return RGN_ERROR;
    const QRegion cur = ClipRegion();
    switch (mode) {
    case RGN_AND: m_clip = cur.intersected(*region); break;
    case RGN_OR: m_clip = cur.united(*region); break;
    case RGN_XOR: m_clip = cur.xored(*region); break;
    case RGN_DIFF: m_clip = cur.subtracted(*region); break;
    default: return RGN_ERROR;
    }
    m_hasClip = true;
    return RegionKind(m_clip);
}

int TCanvas::SaveDC()
{
    auto s = std::make_unique<State>();
    s->hasClip = m_hasClip;
    s->clip = m_clip;
    s->windowOrg = m_windowOrg;
    s->viewportOrg = m_viewportOrg;
    s->mapMode = m_mapMode;
    s->bkMode = m_bkMode;
    s->bkColor = m_bkColor;
    s->textColor = m_textColor;
    s->textAlign = m_textAlign;
    s->penPos = m_penPos;
    s->copyMode = CopyMode;
    s->font->Assign(&m_font);
    s->pen->Assign(&m_pen);
    s->brush->Assign(&m_brush);
    m_saved.push_back(std::move(s));
    return int(m_saved.size());
}

bool TCanvas::RestoreDC(int level)
{
    const int n = int(m_saved.size());
    int target = level < 0 ? n + level + 1 : level; // the SaveDC result to return to
    if (target < 1 || target > n)
        return false;
    std::unique_ptr<State> s = std::move(m_saved[size_t(target - 1)]);
    m_saved.resize(size_t(target - 1));
    m_font.Assign(s->font.get());
    m_pen.Assign(s->pen.get());
    m_brush.Assign(s->brush.get());
    m_hasClip = s->hasClip;
    m_clip = s->clip;
    m_windowOrg = s->windowOrg;
    m_viewportOrg = s->viewportOrg;
    m_mapMode = s->mapMode;
    m_bkMode = s->bkMode;
    m_bkColor = s->bkColor;
    m_textColor = s->textColor;
    m_textAlign = s->textAlign;
    m_penPos = s->penPos;
    CopyMode = s->copyMode;
    return true;
}

void TCanvas::Lock()
{
    m_mutex.lock();
    ++m_lockCount;
}

void TCanvas::Unlock()
{
    --m_lockCount;
    m_mutex.unlock();
}

bool TCanvas::TryLock()
{
    if (!m_mutex.try_lock())
        return false;
    ++m_lockCount;
    return true;
}

// Batches only count for now: every call keeps its own painter, so pixel
// operations and painter operations can mix freely.
void TCanvas::BeginBatch() { ++m_batchDepth; }

void TCanvas::EndBatch()
{
    if (m_batchDepth > 0)
        --m_batchDepth;
}

// ---------------------------------------------------------------------------
// Pixel-level drawing on images (MM_TEXT only).

void TCanvas::PlotPixel(int x, int y, TColor color, int rop2)
{
    if (!m_image || x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return;
    if (m_hasClip && !m_clip.contains(QPoint(x, y)))
        return;
    const QRgb d = GetPx(*m_image, x, y);
    SetPx(*m_image, x, y, Rop2(rop2, ToRgb(color), d));
}

void TCanvas::FillPixels(const QRegion &area, TColor color, int rop2)
{
    if (!m_image)
        return;
    QRegion r = area.intersected(DeviceBounds());
    if (m_hasClip)
        r = r.intersected(m_clip);
    const QRgb p = ToRgb(color);
    if (Direct32(m_image->format())) {
        // One scan line at a time: the per-pixel accessors would check the
        // image's sharing on every pixel.
        for (const QRect &rc : r) {
            for (int y = rc.top(); y <= rc.bottom(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(m_image->scanLine(y));
                for (int x = rc.left(); x <= rc.right(); ++x)
                    line[x] = 0xFF000000u | Rop2(rop2, p, line[x] & 0xFFFFFF);
            }
        }
        return;
    }
    for (const QRect &rc : r) {
        for (int y = rc.top(); y <= rc.bottom(); ++y)
            for (int x = rc.left(); x <= rc.right(); ++x)
                SetPx(*m_image, x, y, Rop2(rop2, p, GetPx(*m_image, x, y)));
    }
}

void TCanvas::FramePixels(const QRect &r, TColor color, int rop2)
{
    if (r.isEmpty())
        return;
    QRegion frame(r);
    if (r.width() > 2 && r.height() > 2)
        frame = frame.subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
    FillPixels(frame, color, rop2);
}

// A 1-pixel line in device coordinates with the pen's style and mode. The end
// point is left out unless lastPixel.
void TCanvas::StrokeLine(int x1, int y1, int x2, int y2, bool lastPixel)
{
    if (!m_image || m_pen.Style() == psClear)
        return;
    const std::vector<int> &dash = DashPattern(m_pen.Style());
    const QRgb pen = ToRgb(m_pen.Color());
    const QRgb bk = ToRgb(m_bkColor);
    const int mode = m_pen.Mode();
    const int w = m_image->width(), h = m_image->height();
    const bool clip = m_hasClip;
    // A clip of one rectangle (the usual case) is tested without the region.
    const bool boxClip = clip && m_clip.rectCount() <= 1;
    const QRect box = boxClip ? m_clip.boundingRect() : QRect();
    auto plot = [&](int x, int y, bool on) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        if (clip && (boxClip ? !box.contains(x, y) : !m_clip.contains(QPoint(x, y))))
            return;
        if (!on && m_bkMode != OPAQUE)
            return;
        SetPx(*m_image, x, y, Rop2(mode, on ? pen : bk, GetPx(*m_image, x, y)));
    };
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int steps = std::max(dx, dy);
    if (lastPixel)
        ++steps;
    int err = dx - dy;
    int x = x1, y = y1;
    size_t seg = 0;
    int left = dash.empty() ? 0 : dash[0];
    for (int i = 0; i < steps; ++i) {
        bool on = true;
        if (!dash.empty()) {
            on = (seg % 2) == 0;
            if (--left == 0) {
                seg = (seg + 1) % dash.size();
                left = dash[seg];
            }
        }
        plot(x, y, on);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

namespace {

// Renders a shape's coverage into a mask of the device bounds box, then
// combines the colour into the image with the pen mode.
template <class F>
void RopShape(QImage &img, const QRegion &clipArea, const QRect &box, const QTransform &map, QRgb color, int mode,
              F draw)
{
    const QRect area = box.intersected(QRect(QPoint(0, 0), img.size()));
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-area.left(), -area.top());
        p.setWorldTransform(map, true);
        draw(p);
    }
    const QRegion r = clipArea.intersected(area);
    for (const QRect &rc : r) {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            const QRgb *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y - area.top()));
            for (int x = rc.left(); x <= rc.right(); ++x) {
                if (qAlpha(m[x - area.left()]) == 0)
                    continue;
                SetPx(img, x, y, Rop2(mode, color, GetPx(img, x, y)));
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Lines and shapes.

void TCanvas::MoveTo(int x, int y) { m_penPos = TPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    Changing();
    const TPoint from = m_penPos;
    m_penPos = TPoint(x, y);
    if (m_pen.Style() == psClear)
        return;
    if (m_image && !m_external && IsPlainMapping() && m_pen.Width() <= 1) {
        const TPoint a = Map(from.X, from.Y), b = Map(x, y);
        StrokeLine(a.X, a.Y, b.X, b.Y, false);
        Changed();
        return;
    }
    std::vector<TPoint> pts{from, TPoint(x, y)};
    Polyline(pts);
    m_penPos = TPoint(x, y);
}

namespace {

QPen MakePen(const TPen &pen, bool styled)
{
    if (pen.Style() == psClear)
        return QPen(Qt::NoPen);
    QPen p(ColorToQColor(pen.Color()));
    p.setWidth(pen.Width());
    p.setCapStyle(pen.Width() > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(pen.Width() > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    if (styled && pen.Width() <= 1) {
        switch (pen.Style()) {
        case psDash: p.setDashPattern({18, 6}); break;
        case psDot: p.setDashPattern({3, 3}); break;
        case psDashDot: p.setDashPattern({9, 6, 3, 6}); break;
        case psDashDotDot: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        case psAlternate: p.setDashPattern({1, 1}); break;
        default: break;
        }
    }
    return p;
}

// A pen thinner than a device pixel under a mapping mode still draws one
// pixel, as the platform's lines never vanish on a coarse device.
QPen AtLeastOnePixel(QPen pen, const QTransform &map)
{
    const double scale = std::min(std::abs(map.m11()), std::abs(map.m22()));
    if (pen.style() != Qt::NoPen && pen.widthF() * scale < 1.0)
        pen.setWidth(0);
    return pen;
}

QPolygon ToPolygon(const std::vector<TPoint> &pts)
{
    QPolygon poly;
    poly.reserve(int(pts.size()));
    for (const TPoint &p : pts)
        poly << QPoint(p.X, p.Y);
    return poly;
}

} // namespace

void TCanvas::Polyline(const std::vector<TPoint> &points)
{
    if (points.size() < 2 || m_pen.Style() == psClear)
        return;
    Changing();
    if (m_image && !m_external && IsPlainMapping() && m_pen.Width() <= 1) {
        for (size_t i = 1; i < points.size(); ++i) {
            const TPoint a = Map(points[i - 1].X, points[i - 1].Y), b = Map(points[i].X, points[i].Y);
            StrokeLine(a.X, a.Y, b.X, b.Y, false);
        }
        Changed();
        return;
    }
    const QPolygon poly = ToPolygon(points);
    if (m_pen.Mode() != pmCopy && m_image && !m_external) {
        const int pw = m_pen.Width();
        const QRect box = LogicalToDevice().mapRect(poly.boundingRect()).adjusted(-pw, -pw, pw + 1, pw + 1);
        QPen pen = MakePen(m_pen, true);
        pen.setColor(Qt::black);
        RopShape(*m_image, ClipRegion(), box, LogicalToDevice(), ToRgb(m_pen.Color()), m_pen.Mode(),
                 [&](QPainter &p) { p.setPen(pen); p.drawPolyline(poly); });
    } else if (TCanvasPainter p{this}) {
        p->setPen(IsPlainMapping() ? MakePen(m_pen, true) : AtLeastOnePixel(MakePen(m_pen, true), LogicalToDevice()));
        p->setBackgroundMode(m_bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(ColorToQColor(m_bkColor));
        p->drawPolyline(poly);
    }
    Changed();
}

void TCanvas::PolyBezier(const std::vector<TPoint> &points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(QPointF(points[0].X, points[0].Y));
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
    Changing();
    if (TCanvasPainter p{this}) {
        p->setPen(MakePen(m_pen, true));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
    }
    Changed();
}

namespace {

// Draws a filled shape and its outline, each with the pen mode on images.
// `fill` gives the interior path (device logical), `outline` strokes it.
struct ShapeJob
{
    QPainterPath fillPath;
    std::function<void(QPainter &)> outline;
    QRect box; // logical bounds
};

} // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 == x1 || y2 == y1)
        return;
    Changing();
    const bool penOn = m_pen.Style() != psClear;
    const int pw = penOn ? m_pen.Width() : 0;
    // Without a pen the platform fills one pixel less to the right and bottom.
    TRect inner = penOn ? TRect(x1, y1, x2, y2) : TRect(x1, y1, x2 - 1, y2 - 1);
    if (m_brush.Style() != bsClear) {
        TRect fill = inner;
        if (penOn && pw == 1)
            InflateRect(fill, -1, -1);
        if (!fill.IsEmpty()) {
            if (m_pen.Mode() != pmCopy && m_image && !m_external && IsPlainMapping() && m_brush.Style() == bsSolid)
                FillPixels(QRegion(MapRect(fill).ToQRect()), m_brush.Color(), m_pen.Mode());
            else
                FillRect(fill);
        }
    }
    if (penOn) {
        if (pw == 1 && m_image && !m_external && IsPlainMapping()) {
            if (m_pen.Style() == psSolid || m_pen.Style() == psInsideFrame) {
                FramePixels(MapRect(TRect(x1, y1, x2, y2)).ToQRect(), m_pen.Color(), m_pen.Mode());
            } else {
                const TRect d = MapRect(TRect(x1, y1, x2, y2));
                StrokeLine(d.Left, d.Top, d.Right - 1, d.Top, false);
                StrokeLine(d.Right - 1, d.Top, d.Right - 1, d.Bottom - 1, false);
                StrokeLine(d.Right - 1, d.Bottom - 1, d.Left, d.Bottom - 1, false);
                StrokeLine(d.Left, d.Bottom - 1, d.Left, d.Top, false);
            }
        } else if (TCanvasPainter p{this}) {
            // A wide pen lies inside the rectangle.
            QPen pen = MakePen(m_pen, true);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setCapStyle(Qt::SquareCap);
            p->setPen(IsPlainMapping() ? pen : AtLeastOnePixel(pen, LogicalToDevice()));
            p->setBrush(Qt::NoBrush);
            const double h = pw / 2.0;
            p->drawRect(QRectF(x1 + h, y1 + h, (x2 - x1) - pw, (y2 - y1) - pw));
        }
    }
    Changed();
}

// Rectangles are filled in device pixels. In MM_TEXT an inverted rectangle is
// empty; in the metric modes (y upwards) it is the normal case and is turned
// round after mapping.
void TCanvas::FillRect(const TRect &r)
{
    if (m_brush.Style() == bsClear || (IsPlainMapping() && r.IsEmpty()))
        return;
    const TRect d = MapRect(r);
    if (d.IsEmpty())
        return;
    Changing();
    if (TCanvasPainter p{this, false}) {
        const QRect q = d.ToQRect();
        if (m_brush.Bitmap() && !m_brush.Bitmap()->Empty()) {
            QBrush b(m_brush.Bitmap()->ToImage());
            p->setBrushOrigin(0, 0);
            p->fillRect(q, b);
        } else if (m_brush.Style() == bsSolid) {
            p->fillRect(q, ColorToQColor(m_brush.Color()));
        } else {
            if (m_bkMode == OPAQUE)
                p->fillRect(q, ColorToQColor(m_bkColor));
            p->fillRect(q, QBrush(ColorToQColor(m_brush.Color()), HatchOf(m_brush.Style())));
        }
    }
    Changed();
}

void TCanvas::FrameRect(const TRect &r)
{
    if (IsPlainMapping() && r.IsEmpty())
        return;
    const TRect d = MapRect(r);
    if (d.IsEmpty())
        return;
    Changing();
    if (TCanvasPainter p{this, false}) {
        const QColor c = ColorToQColor(m_brush.Color());
        const QRect q = d.ToQRect();
        p->fillRect(QRect(q.left(), q.top(), q.width(), 1), c);
        p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), c);
        p->fillRect(QRect(q.left(), q.top(), 1, q.height()), c);
        p->fillRect(QRect(q.right(), q.top(), 1, q.height()), c);
    }
    Changed();
}

namespace {

// Fills and strokes a closed path the platform way: on images with a pen mode
// other than copy, the colours combine bitwise with the pixels.
void ShapeImpl(QImage *img, bool direct, const QRegion &clip, const QTransform &map,
               const QPainterPath &fillPath, const QPainterPath &strokePath, const QRect &box, TPen &pen,
               TBrush &brush, int bkMode, TColor bkColor, std::function<void(const std::function<void(QPainter &)> &)> withPainter)
{
    const bool fillOn = brush.Style() != bsClear && !fillPath.isEmpty();
    const bool penOn = pen.Style() != psClear;
    if (pen.Mode() != pmCopy && direct && img) {
        const int pw = pen.Width();
        const QRect dbox = map.mapRect(box).adjusted(-pw - 1, -pw - 1, pw + 2, pw + 2);
        if (fillOn) {
            RopShape(*img, clip, dbox, map, ToRgb(brush.Color()), pen.Mode(), [&](QPainter &p) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawPath(fillPath);
            });
        }
        if (penOn) {
            QPen qp = MakePen(pen, true);
            qp.setColor(Qt::black);
            RopShape(*img, clip, dbox, map, ToRgb(pen.Color()), pen.Mode(), [&](QPainter &p) {
                p.setPen(qp);
                p.setBrush(Qt::NoBrush);
                p.drawPath(strokePath);
            });
        }
        return;
    }
    withPainter([&](QPainter &p) {
        if (fillOn) {
            p.setPen(Qt::NoPen);
            if (brush.Style() == bsSolid) {
                p.setBrush(ColorToQColor(brush.Color()));
            } else {
                if (bkMode == OPAQUE) {
                    p.setBrush(ColorToQColor(bkColor));
                    p.drawPath(fillPath);
                }
                p.setBrush(QBrush(ColorToQColor(brush.Color()), HatchOf(brush.Style())));
            }
            p.drawPath(fillPath);
        }
        if (penOn) {
            p.setPen(MakePen(pen, true));
            p.setBrush(Qt::NoBrush);
            p.drawPath(strokePath);
        }
    });
}

} // namespace

#define LW_SHAPE(fillPath, strokePath, box)                                                                  \
    ShapeImpl(m_image, m_image && !m_external, ClipRegion(), LogicalToDevice(), fillPath,   \
              strokePath, box, m_pen, m_brush, m_bkMode, m_bkColor,                                          \
              [this](const std::function<void(QPainter &)> &f) {                                             \
                  if (TCanvasPainter p{this})                                                                \
                      f(*p);                                                                                 \
              })

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    Changing();
    // Outline through pixel centres so that it covers Left..Right-1.
    const QRectF outline(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
    QPainterPath stroke;
    stroke.addRoundedRect(outline, cornerW / 2.0, cornerH / 2.0);
    const QPainterPath &fill = stroke;
    LW_SHAPE(fill, stroke, QRect(x1, y1, x2 - x1, y2 - y1));
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    Changing();
    QPainterPath stroke;
    stroke.addEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
    LW_SHAPE(stroke, stroke, QRect(x1, y1, x2 - x1, y2 - y1));
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint> &points)
{
    if (points.size() < 2)
        return;
    Changing();
    QPainterPath path;
    path.addPolygon(QPolygonF(ToPolygon(points)).translated(0.5, 0.5)); // vertices are pixel centres
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    LW_SHAPE(path, path, ToPolygon(points).boundingRect());
    Changed();
}

namespace {

// The parametric angle (degrees, counter-clockwise) on the ellipse of `r` of
// the ray from its centre towards (x, y).
double RayAngle(const QRectF &r, int x, int y)
{
    const double cx = r.center().x(), cy = r.center().y();
    const double a = std::max(r.width() / 2, 0.5), b = std::max(r.height() / 2, 0.5);
    return qRadiansToDegrees(std::atan2(-(y - cy) / b, (x - cx) / a));
}

void ArcAngles(const QRectF &r, int x3, int y3, int x4, int y4, double &start, double &sweep)
{
    start = RayAngle(r, x3, y3);
    const double end = RayAngle(r, x4, y4);
    sweep = end - start;
    while (sweep <= 0)
        sweep += 360;
    while (sweep > 360)
        sweep -= 360;
}

} // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (m_pen.Style() == psClear)
        return;
    const QRectF r(std::min(x1, x2) + 0.5, std::min(y1, y2) + 0.5, std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    double start, sweep;
    ArcAngles(r, x3, y3, x4, y4, start, sweep);
    QPainterPath path;
    path.arcMoveTo(r, start);
    path.arcTo(r, start, sweep);
    Changing();
    TBrush none;
    none.SetStyle(bsClear);
    ShapeImpl(m_image, m_image && !m_external, ClipRegion(), LogicalToDevice(), QPainterPath(),
              path, r.toAlignedRect(), m_pen, none, m_bkMode, m_bkColor,
              [this](const std::function<void(QPainter &)> &f) {
                  if (TCanvasPainter p{this})
                      f(*p);
              });
    Changed();
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRectF r(std::min(x1, x2) + 0.5, std::min(y1, y2) + 0.5, std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    double start, sweep;
    ArcAngles(r, x3, y3, x4, y4, start, sweep);
    QPainterPath path(r.center());
    path.arcTo(r, start, sweep);
    path.closeSubpath();
    Changing();
    LW_SHAPE(path, path, r.toAlignedRect());
    Changed();
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRectF r(std::min(x1, x2) + 0.5, std::min(y1, y2) + 0.5, std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    double start, sweep;
    ArcAngles(r, x3, y3, x4, y4, start, sweep);
    QPainterPath path;
    path.arcMoveTo(r, start);
    path.arcTo(r, start, sweep);
    path.closeSubpath();
    Changing();
    LW_SHAPE(path, path, r.toAlignedRect());
    Changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    if (!m_image || m_brush.Style() == bsClear)
        return;
    const TPoint d = Map(x, y);
    const QRect bounds = DeviceBounds();
    if (!bounds.contains(d.X, d.Y))
        return;
    const QRgb ref = ToRgb(color);
    const QRgb fill = ToRgb(m_brush.Color());
    const QRegion clip = ClipRegion();
    auto inside = [&](int px, int py) {
        const QRgb v = GetPx(*m_image, px, py);
        return style == fsBorder ? v != ref : v == ref;
    };
    if (!inside(d.X, d.Y))
        return;
    Changing();
    // Scan-line fill; a visited map keeps it from looping when the brush
    // colour itself counts as inside.
    std::vector<bool> seen(size_t(bounds.width()) * size_t(bounds.height()), false);
    std::vector<QPoint> stack{QPoint(d.X, d.Y)};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        int lx = p.x();
        while (lx > 0 && !seen[size_t(p.y()) * bounds.width() + lx - 1] && inside(lx - 1, p.y()))
            --lx;
        int rx = p.x();
        while (rx + 1 < bounds.width() && !seen[size_t(p.y()) * bounds.width() + rx + 1] && inside(rx + 1, p.y()))
            ++rx;
        for (int xx = lx; xx <= rx; ++xx) {
            seen[size_t(p.y()) * bounds.width() + xx] = true;
            for (int ny : {p.y() - 1, p.y() + 1}) {
                if (ny < 0 || ny >= bounds.height())
                    continue;
                if (!seen[size_t(ny) * bounds.width() + xx] && inside(xx, ny))
                    stack.emplace_back(xx, ny);
            }
        }
    }
    for (int py = 0; py < bounds.height(); ++py)
        for (int px = 0; px < bounds.width(); ++px)
            if (seen[size_t(py) * bounds.width() + px] && clip.contains(QPoint(px, py)))
                SetPx(*m_image, px, py, fill);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect &r)
{
    if (r.IsEmpty())
        return;
    Changing();
    const TRect d = MapRect(r);
    if (m_image && !m_external) {
        // Every other pixel of the 1-pixel frame is inverted, in a checker
        // pattern fixed to the device, so a second call removes it.
        QRegion frame(d.ToQRect());
        if (d.Width() > 2 && d.Height() > 2)
            frame = frame.subtracted(QRegion(d.ToQRect().adjusted(1, 1, -1, -1)));
        frame = frame.intersected(ClipRegion());
        for (const QRect &rc : frame)
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                for (int x = rc.left(); x <= rc.right(); ++x)
                    if (((x + y) & 1) == 0)
                        SetPx(*m_image, x, y, ~GetPx(*m_image, x, y) & 0xFFFFFF);
    } else if (TCanvasPainter p{this, false}) {
        QPen pen(Qt::black);
        pen.setDashPattern({1, 1});
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(d.ToQRect().adjusted(0, 0, -1, -1));
    }
    Changed();
}

// ---------------------------------------------------------------------------
// Pixels.

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage *img = m_image;
    if (!img && m_external && m_external->device() && m_external->device()->devType() == QInternal::Image)
        img = static_cast<const QImage *>(m_external->device());
    if (!img)
        return CLR_INVALID;
    const TPoint d = Map(x, y);
    if (d.X < 0 || d.Y < 0 || d.X >= img->width() || d.Y >= img->height())
        return CLR_INVALID;
    if (m_hasClip && !m_clip.contains(QPoint(d.X, d.Y)))
        return CLR_INVALID;
    return FromRgb(GetPx(*img, d.X, d.Y));
}

void TCanvas::SetPixels(int x, int y, TColor c)
{
    Changing();
    const TPoint d = Map(x, y);
    if (m_image && !m_external) {
        PlotPixel(d.X, d.Y, c, pmCopy);
    } else if (TCanvasPainter p{this, false}) {
        p->fillRect(QRect(d.X, d.Y, 1, 1), ColorToQColor(c));
    }
    Changed();
}

// ---------------------------------------------------------------------------
// Images and raster copies.

void TCanvas::DrawImage(const TRect &dest, const QImage &image, const QRect &src, int opacity)
{
    if (image.isNull() || dest.IsEmpty())
        return;
    Changing();
    if (TCanvasPainter p{this}) {
        p->setOpacity(std::clamp(opacity, 0, 255) / 255.0);
        p->drawImage(dest.ToQRect(), image, src);
    }
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic *graphic)
{
    if (!graphic || graphic->Empty())
        return;
    graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::Draw(int x, int y, TGraphic *graphic, int opacity)
{
    if (!graphic || graphic->Empty())
        return;
    const QImage img = graphic->ToImage();
    DrawImage(Bounds(x, y, img.width(), img.height()), img, img.rect(), opacity);
}

void TCanvas::StretchDraw(const TRect &r, TGraphic *graphic)
{
    if (!graphic || graphic->Empty())
        return;
    graphic->Draw(this, r);
}

void TCanvas::CopyRect(const TRect &dest, TCanvas *source, const TRect &src)
{
    StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), source, src.Left, src.Top, src.Width(),
               src.Height(), CopyMode);
}

void TCanvas::BrushCopy(const TRect &dest, TGraphic *bitmap, const TRect &src, TColor color)
{
    if (!bitmap || bitmap->Empty())
        return;
    QImage img = bitmap->ToImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToRgb(color);
    const QRgb brush = 0xFF000000u | ToRgb(m_brush.Color());
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = brush;
            else
                line[x] |= 0xFF000000u;
        }
    }
    DrawImage(dest, img, src.ToQRect());
}

bool TCanvas::BitBlt(int x, int y, int w, int h, TCanvas *src, int sx, int sy, DWORD rop)
{
    return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

bool TCanvas::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    return StretchBlt(x, y, w, h, nullptr, 0, 0, w, h, rop);
}

bool TCanvas::StretchBlt(int x, int y, int w, int h, TCanvas *src, int sx, int sy, int sw, int sh, DWORD rop)
{
    const bool usesSrc = RopUsesSource(rop);
    if (w == 0 || h == 0)
        return true;
    QImage piece;
    if (usesSrc) {
        if (!src)
            return false;
        const QImage *simg = src->m_image;
        if (!simg && src->m_external && src->m_external->device() &&
            src->m_external->device()->devType() == QInternal::Image)
            simg = static_cast<const QImage *>(src->m_external->device());
        if (!simg || simg->isNull())
            return false;
        const TRect sr = src->MapRect(Bounds(sx, sy, sw, sh));
        piece = simg->copy(sr.ToQRect()).convertToFormat(QImage::Format_RGB32);
        // Negative sizes mirror.
        piece = piece.mirrored(sw < 0 ? w > 0 : w < 0, sh < 0 ? h > 0 : h < 0);
        const int aw = std::abs(w), ah = std::abs(h);
        if (piece.size() != QSize(aw, ah))
            piece = piece.scaled(aw, ah, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Colour conversion between monochrome and colour devices.
        if (src->Monochrome != Monochrome) {
            const QRgb fg = ToRgb(m_textColor), bg = ToRgb(m_bkColor), srcBk = ToRgb(src->m_bkColor);
            for (int yy = 0; yy < piece.height(); ++yy) {
                QRgb *line = reinterpret_cast<QRgb *>(piece.scanLine(yy));
                for (int xx = 0; xx < piece.width(); ++xx) {
                    const QRgb v = line[xx] & 0xFFFFFF;
                    if (src->Monochrome)
                        line[xx] = 0xFF000000u | (v == 0 ? fg : bg);
                    else
                        line[xx] = v == srcBk ? 0xFFFFFFFFu : 0xFF000000u;
                }
            }
        }
    }
    TRect dr = MapRect(TRect(x, y, x + w, y + h));
    if (dr.IsEmpty())
        return true;
    if (usesSrc) {
        if (piece.isNull())
            return false;
        // A scaled mapping mode changes the device size of the target.
        if (piece.size() != QSize(dr.Width(), dr.Height()))
            piece = piece.scaled(dr.Width(), dr.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const unsigned code = (rop >> 16) & 0xFF;
    Changing();
    if (m_image && !m_external && code == 0xCC) {
        // Plain copies go through the painter: much faster than per pixel.
        if (TCanvasPainter p{this, false}) {
            p->setCompositionMode(QPainter::CompositionMode_Source);
            p->drawImage(QPoint(dr.Left, dr.Top), piece);
        }
    } else if (m_image && !m_external) {
        QRegion area = QRegion(dr.ToQRect()).intersected(ClipRegion());
        const QRgb pat = ToRgb(m_brush.Color());
        for (const QRect &rc : area) {
            for (int yy = rc.top(); yy <= rc.bottom(); ++yy) {
                const QRgb *sline = usesSrc ? reinterpret_cast<const QRgb *>(piece.constScanLine(yy - dr.Top)) : nullptr;
                for (int xx = rc.left(); xx <= rc.right(); ++xx) {
                    const QRgb s = sline ? (sline[xx - dr.Left] & 0xFFFFFF) : 0;
                    SetPx(*m_image, xx, yy, Rop3(code, pat, s, GetPx(*m_image, xx, yy)));
                }
            }
        }
    } else if (TCanvasPainter p{this, false}) {
        // Painter devices (printers) take copies; other operations are approximated.
        if (usesSrc) {
            if (code == 0x33)
                piece.invertPixels();
            p->drawImage(dr.ToQRect(), piece);
        } else if (code == 0x00) {
            p->fillRect(dr.ToQRect(), Qt::black);
        } else if (code == 0xFF) {
            p->fillRect(dr.ToQRect(), Qt::white);
        } else if (code == 0xF0) {
            p->fillRect(dr.ToQRect(), ColorToQColor(m_brush.Color()));
        }
    }
    Changed();
    return true;
}

TCanvas *ScreenCanvas()
{
    struct Screen
    {
        QImage image{1, 1, QImage::Format_RGB32};
        TCanvas canvas{&image};
    };
    thread_local Screen screen;
    return &screen.canvas;
}

TCanvas *ScreenCanvas(TFont *Font)
{
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(Font);
    return c;
}
