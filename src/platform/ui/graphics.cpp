#include "platform/ui/graphics.h"

#include "platform/ui/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMutex>
#include <QRawFont>
#include <QtEndian>
#include <cmath>
#include <map>
#include <tuple>
#include <cstdlib>

bool PtInRect(const TRect &r, const TPoint &p) { return r.Contains(p); }
bool IsRectEmpty(const TRect &r) { return r.IsEmpty(); }
bool EqualRect(const TRect &a, const TRect &b) { return a == b; }

bool IntersectRect(TRect &dst, const TRect &a, const TRect &b)
{
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom));
    if (r.IsEmpty()) {
        dst = TRect();
        return false;
    }
    dst = r;
    return true;
}

bool UnionRect(TRect &dst, const TRect &a, const TRect &b)
{
    if (a.IsEmpty()) {
        dst = b.IsEmpty() ? TRect() : b;
    } else if (b.IsEmpty()) {
        dst = a;
    } else {
        dst = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom));
    }
    return !dst.IsEmpty();
}

void InflateRect(TRect &r, int dx, int dy)
{
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

void OffsetRect(TRect &r, int dx, int dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void SetRect(TRect &r, int l, int t, int rr, int b) { r = TRect(l, t, rr, b); }
void SetRectEmpty(TRect &r) { r = TRect(); }

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long n = (long long)a * b;
    long long q = n / c;
    const long long rem = n % c;
    // Round half away from zero.
    if (2 * std::llabs(rem) >= std::llabs((long long)c))
        q += ((n < 0) != (c < 0)) ? -1 : 1;
    return int(q);
}

// ---------------------------------------------------------------------------

void TGraphicsObject::Changed()
{
    if (OnChange)
        OnChange(this);
}

TFont::TFont() = default;

void TFont::Assign(TPersistent *Source)
{
    if (auto *f = dynamic_cast<TFont *>(Source)) {
        if (f == this)
            return;
        m_name = f->m_name;
        m_height = f->m_height;
        m_style = f->m_style;
        m_color = f->m_color;
        m_orientation = f->m_orientation;
        m_charset = f->m_charset;
        m_pitch = f->m_pitch;
        m_quality = f->m_quality;
        // A font from another resolution keeps its point size.
        if (f->PixelsPerInch != PixelsPerInch && m_height < 0)
            m_height = -MulDiv(f->Size(), PixelsPerInch, 72);
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::SetName(const QString &v)
{
    if (v.isEmpty() || v == m_name)
        return;
    m_name = v;
    Changed();
}

int TFont::Size() const { return -MulDiv(m_height, 72, PixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }

void TFont::SetHeight(int v)
{
    if (v == m_height)
        return;
    m_height = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v)
{
    v &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (v == m_style)
        return;
    m_style = v;
    Changed();
}

void TFont::SetColor(TColor v)
{
    if (v == m_color)
        return;
    m_color = v;
    Changed();
}

void TFont::SetOrientation(int v)
{
    if (v == m_orientation)
        return;
    m_orientation = v;
    Changed();
}

void TFont::SetCharset(TFontCharset v)
{
    if (v == m_charset)
        return;
    m_charset = v;
    Changed();
}

void TFont::SetPitch(TFontPitch v)
{
    if (v == m_pitch)
        return;
    m_pitch = v;
    Changed();
}

void TFont::SetQuality(TFontQuality v)
{
    if (v == m_quality)
        return;
    m_quality = v;
    Changed();
}

namespace {

QFont BaseFont(const QString &name, int pixelSize, TFontStyles style, TFontPitch pitch, TFontQuality quality)
{
    QFont f(ResolveFontFamily(name));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    f.setKerning(false); // glyph advances add up, as the platform's text output does
    // Hinting only the vertical keeps every advance at the face's design
    // width rounded per glyph; full hinting widens small text by up to a
    // tenth and moves every layout that measures it.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    int strategy = QFont::NoSubpixelAntialias | QFont::PreferMatch;
    if (quality == fqNonAntialiased || quality == fqDraft)
        strategy |= QFont::NoAntialias;
    f.setStyleStrategy(QFont::StyleStrategy(strategy));
    if (pitch == fpFixed)
        f.setFixedPitch(true);
    return f;
}

} // namespace

const TFaceTables &FontFaceTables(const QFont &font)
{
    // The tables belong to the face, not to its size: read once per face,
    // since opening a raw font costs as much as loading the face again.
    static QMutex mutex;
    static std::map<std::tuple<QString, bool, bool>, TFaceTables> cache;
    QMutexLocker lock(&mutex);
    const auto key = std::make_tuple(font.family(), font.bold(), font.italic());
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    TFaceTables t;
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray hhea = raw.fontTable("hhea");
        const QByteArray head = raw.fontTable("head");
        const auto u16 = [](const QByteArray &b, int off) {
            return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(b.constData()) + off);
        };
        if (os2.size() >= 78) {
            t.Valid = true;
            // The tables are in the face's design units; a face made of
            // bitmap strikes (MS Sans Serif) reports its strike size instead.
            t.UnitsPerEm = head.size() >= 20 && u16(head, 18) > 0 ? u16(head, 18) : raw.unitsPerEm();
            t.WinAscent = u16(os2, 74);
            t.WinDescent = u16(os2, 76);
            t.AvgCharWidth = qint16(u16(os2, 2));
            if (hhea.size() >= 10) {
                t.HasHhea = true;
                t.Ascender = qint16(u16(hhea, 4));
                t.Descender = qint16(u16(hhea, 6));
                t.LineGap = qint16(u16(hhea, 8));
            }
        }
    }
    return cache.emplace(key, t).first->second;
}

bool FontWinMetrics(const QFont &font, int &ascent, int &descent)
{
    const TFaceTables &t = FontFaceTables(font);
    if (!t.Valid) {
        const QFontMetrics fm(font);
        ascent = fm.ascent();
        descent = fm.descent();
        return false;
    }
    const double ppem = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * ScreenPixelsPerInch / 72;
    ascent = int(std::lround(t.WinAscent * ppem / t.UnitsPerEm));
    descent = int(std::lround(t.WinDescent * ppem / t.UnitsPerEm));
    return true;
}

int TFont::PixelSize() const
{
    if (m_height < 0)
        return -m_height;
    if (m_height == 0)
        return 11; // the default height
    // A positive height is the cell height (ascent + descent): find the em
    // size that gives it.
    QFont f = BaseFont(m_name, m_height, m_style, m_pitch, m_quality);
    int a = 0, d = 0;
    FontWinMetrics(f, a, d);
    const int cell = a + d;
    if (cell <= 0)
        return m_height;
    int px = std::max(1, int(std::lround(double(m_height) * m_height / cell)));
    // Adjust to the largest em size whose cell fits the height.
    for (int i = 0; i < 4; ++i) {
        f.setPixelSize(px);
        FontWinMetrics(f, a, d);
        if (a + d > m_height && px > 1)
            --px;
        else
            break;
    }
    return px;
}

QFont TFont::ToQFont() const
{
    QFontCache &C = m_qfont;
    if (!C.Valid || C.Height != m_height || C.Style != m_style || C.Pitch != m_pitch || C.Quality != m_quality ||
        C.PixelsPerInch != PixelsPerInch || C.Name != m_name) {
        C.Font = BaseFont(m_name, PixelSize(), m_style, m_pitch, m_quality);
        C.Name = m_name;
        C.Height = m_height;
        C.Style = m_style;
        C.Pitch = m_pitch;
        C.Quality = m_quality;
        C.PixelsPerInch = PixelsPerInch;
        C.Valid = QGuiApplication::instance() != nullptr;
    }
    return C.Font;
}

// ---------------------------------------------------------------------------

void TPen::Assign(TPersistent *Source)
{
    if (auto *p = dynamic_cast<TPen *>(Source)) {
        if (p == this)
            return;
        m_color = p->m_color;
        m_width = p->m_width;
        m_style = p->m_style;
        m_mode = p->m_mode;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor v)
{
    if (v == m_color)
        return;
    m_color = v;
    Changed();
}

void TPen::SetWidth(int v)
{
    v = std::max(1, v);
    if (v == m_width)
        return;
    m_width = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v)
{
    if (v == m_style)
        return;
    m_style = v;
    Changed();
}

void TPen::SetMode(TPenMode v)
{
    if (v == m_mode)
        return;
    m_mode = v;
    Changed();
}

// ---------------------------------------------------------------------------

void TBrush::Assign(TPersistent *Source)
{
    if (auto *b = dynamic_cast<TBrush *>(Source)) {
        if (b == this)
            return;
        m_color = b->m_color;
        m_style = b->m_style;
        m_bitmap = b->m_bitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor v)
{
    if (v == m_color && m_style != bsClear)
        return;
    m_color = v;
    if (m_style == bsClear)
        m_style = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v)
{
    if (v == m_style)
        return;
    m_style = v;
    Changed();
}

void TBrush::SetBitmap(TBitmap *v)
{
    if (v == m_bitmap)
        return;
    m_bitmap = v;
    Changed();
}
