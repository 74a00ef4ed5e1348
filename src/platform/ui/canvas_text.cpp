// Text output of TCanvas: TextOut, TextRect, measuring and the DrawText layout.
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_p.h"
#include "platform/ui/fonts.h"
#include "platform/qt/glyphs_p.h"

#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QtEndian>
#include <QtMath>
#include <cmath>
#include <memory>
#include <array>
#include <atomic>
#include <unordered_map>

namespace {

// Metrics of a font as the platform reports them: cell height from the
// font's Windows ascent and descent, rounded at the pixel size.
struct FontInfo
{
    QFont font;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    // Pixels a bold text is drawn again to the right (BoldOverstrike). Found
    // when the font first draws: finding it loads the family's bold and
    // regular faces once more, and most fonts of a start are only measured.
    int Overstrike() const
    {
        int o = overstrike.load(std::memory_order_relaxed);
        if (o < 0) {
            o = BoldOverstrike(font);
            overstrike.store(o, std::memory_order_relaxed);
        }
        return o;
    }
    mutable std::atomic<int> overstrike{-1};
    int height() const { return ascent + descent; }

    // Texts of the face's glyphs are measured and drawn glyph by glyph at
    // whole-pixel advances, so pieces add up to the whole; a text that needs
    // shaping goes to the toolkit's layout.
    std::unique_ptr<lw::GlyphFace> glyphs;

    int Width(const QFontMetrics &fm, const QString &s) const
    {
        if (lw::GlyphFace::Placeable(s))
            return glyphs->Width(s);
        // Shaped texts measured so far: forms measure the same captions
        // again and again (on each change of text, font or parent).
        if (s.size() > 256)
            return fm.horizontalAdvance(s);
        QMutexLocker lock(&widthLock);
        auto it = widths.find(s);
        if (it != widths.end())
            return it->second;
        if (widths.size() > 8192)
            widths.clear();
        const int w = fm.horizontalAdvance(s);
        widths.emplace(s, w);
        return w;
    }
    mutable QMutex widthLock;
    mutable std::unordered_map<QString, int> widths;

    // Advances of single characters in 1/64 pixels (whole pixels here): an
    // edit lays out a long text by adding them up once instead of measuring
    // every prefix.
    void Advances(QStringView s, std::vector<int> &out) const
    {
        out.resize(size_t(s.size()));
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out[size_t(i)] = glyphs->Advance(QChar::surrogateToUcs4(c, s[i + 1])) * 64;
                out[size_t(++i)] = 0;
            } else {
                out[size_t(i)] = glyphs->Advance(c.unicode()) * 64;
            }
        }
    }
};

void ComputeInfo(const QFont &font, FontInfo &fi)
{
    fi.font = font;
    const QFontMetrics fm(font);
    const int ppem = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96 / 72));
    fi.aveCharWidth = fm.averageCharWidth();
    fi.maxCharWidth = fm.maxWidth();
    FontWinMetrics(font, fi.ascent, fi.descent);
    const TFaceTables &t = FontFaceTables(font);
    if (t.Valid) {
        if (t.AvgCharWidth > 0)
            fi.aveCharWidth = int(std::lround(t.AvgCharWidth * ppem / t.UnitsPerEm));
        if (t.HasHhea) {
            const int ext = t.LineGap - ((t.WinAscent + t.WinDescent) - (t.Ascender - t.Descender));
            fi.externalLeading = ext > 0 ? int(std::lround(ext * ppem / t.UnitsPerEm)) : 0;
        }
    }
    fi.internalLeading = std::max(0, fi.height() - ppem);
    fi.glyphs = std::make_unique<lw::GlyphFace>(font);
}

// What tells two of the platform's fonts apart (QFont::key formats a long
// string, too slow for every text call).
struct FontKey
{
    QString Family;
    int PixelSize;
    int Flags;
    bool operator==(const FontKey &) const = default;
};

struct FontKeyHash
{
    size_t operator()(const FontKey &k) const { return qHashMulti(0, k.Family, k.PixelSize, k.Flags); }
};

FontKey KeyOf(const QFont &font)
{
    const int flags = int(font.bold()) | int(font.italic()) << 1 | int(font.underline()) << 2 |
                      int(font.strikeOut()) << 3 | int(font.fixedPitch()) << 4 | int(font.kerning()) << 5 |
                      int(font.styleStrategy()) << 8 | int(font.hintingPreference()) << 24;
    return FontKey{font.family(), font.pixelSize() > 0 ? font.pixelSize() : -int(font.pointSizeF() * 64), flags};
}

const FontInfo &InfoFor(const QFont &font)
{
    // The fonts a thread asked for last: a control measures text after text in
    // the same font, which is the same shared font data each time (a TFont
    // hands out its kept font), and a copy of the same data is the same font.
    struct Recent
    {
        QFont Font;
        const FontInfo *Info = nullptr;
    };
    thread_local std::array<Recent, 4> recent;
    thread_local size_t next = 0;
    for (const Recent &r : recent)
        if (r.Info && font.isCopyOf(r.Font))
            return *r.Info;
    // Entries are never removed, so references stay valid. The cache outlives
    // the exit: its font engines cannot be released after the toolkit's
    // per-thread font data is gone.
    static QMutex mutex;
    static auto &cache = *new std::unordered_map<FontKey, std::unique_ptr<FontInfo>, FontKeyHash>;
    QMutexLocker lock(&mutex);
    FontKey key = KeyOf(font);
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto fi = std::make_unique<FontInfo>();
        ComputeInfo(font, *fi);
        it = cache.emplace(std::move(key), std::move(fi)).first;
    }
    recent[next] = {font, it->second.get()};
    next = (next + 1) % recent.size();
    return *it->second;
}

// The font as the device draws it under a mapping mode: the font's height
// counts in logical units there (a page in tenths of a millimetre asks for
// its text in tenths of a millimetre), so it is scaled to device pixels.
QFont DeviceFont(const TFont &font, double scaleY)
{
    if (scaleY == 1.0)
        return font.ToQFont();
    thread_local TFont scaled;
    scaled.Assign(const_cast<TFont *>(&font));
    int h = int(std::lround(font.Height() * scaleY));
    if (h == 0)
        h = font.Height() < 0 ? -1 : 1;
    scaled.SetHeight(h);
    return scaled.ToQFont();
}

int Unscale(int v, double scale) { return scale == 1.0 ? v : int(std::lround(v / scale)); }

// Text after "&" prefix processing: the shown text and the index of the
// character to underline (-1 for none).
struct Prefixed
{
    QString text;
    int underline = -1;
};

Prefixed ProcessPrefix(const QString &s, UINT fmt)
{
    Prefixed r;
    if (fmt & DT_NOPREFIX) {
        r.text = s;
        return r;
    }
    r.text.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('&')) {
            if (i + 1 < s.size()) {
                ++i;
                if (s[i] != QLatin1Char('&'))
                    r.underline = int(r.text.size());
                r.text += s[i];
            }
            // A lone "&" at the end is dropped.
            continue;
        }
        r.text += c;
    }
    if (fmt & DT_HIDEPREFIX)
        r.underline = -1;
    return r;
}

struct Line
{
    QString text;
    int underline = -1;
    int width = 0;
};

class Measurer
{
public:
    Measurer(const FontInfo &fi, UINT fmt, int tabChars) : m_fi(fi), m_fm(fi.font), m_fmt(fmt)
    {
        m_tab = std::max(1, tabChars) * std::max(1, fi.aveCharWidth);
    }
    int Width(const QString &s) const
    {
        if (!(m_fmt & DT_EXPANDTABS) || !s.contains(QLatin1Char('\t')))
            return m_fi.Width(m_fm, s);
        int x = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == QLatin1Char('\t')) {
                x += m_fi.Width(m_fm, s.mid(start, i - start));
                if (i < s.size())
                    x = (x / m_tab + 1) * m_tab;
                start = i + 1;
            }
        }
        return x;
    }
    // The pen position after the UTF-16 unit s[i], starting from x (a
    // surrogate pair advances at its first unit).
    int Advance(int x, const QString &s, qsizetype i) const
    {
        const QChar c = s[i];
        if (c == QLatin1Char('\t') && (m_fmt & DT_EXPANDTABS))
            return (x / m_tab + 1) * m_tab;
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            return x + m_fi.glyphs->Advance(QChar::surrogateToUcs4(c, s[i + 1]));
        if (c.isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate())
            return x;
        return x + m_fi.glyphs->Advance(c.unicode());
    }
    int Tab() const { return m_tab; }

private:
    const FontInfo &m_fi;
    QFontMetrics m_fm;
    UINT m_fmt;
    int m_tab;
};

// Breaks one paragraph into lines no wider than `width` at blanks; a word
// wider than the line is broken between characters only for edit-control
// layout.
void WrapParagraph(const Prefixed &para, int width, UINT fmt, const Measurer &m, std::vector<Line> &out)
{
    const QString &s = para.text;
    qsizetype start = 0;
    if (s.isEmpty()) {
        out.push_back(Line{QString(), -1, 0});
        return;
    }
    while (start < s.size()) {
        // Find the longest run from `start` that fits, ending at a break.
        qsizetype lastBreak = -1; // index after which the line may end
        qsizetype i = start;
        qsizetype end = s.size();
        bool overflow = false;
        int w = 0; // widths add up glyph by glyph (no kerning), so one pass suffices
        for (; i < s.size(); ++i) {
            if (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))
                lastBreak = i;
            w = m.Advance(w, s, i);
            if (w > width && !(s[i] == QLatin1Char(' '))) {
                overflow = true;
                break;
            }
        }
        if (!overflow) {
            end = s.size();
        } else if (lastBreak >= start) {
            end = lastBreak; // the blank itself is dropped
        } else if (fmt & DT_EDITCONTROL) {
            end = std::max(i, start + 1); // break inside the word
        } else {
            // The word is too long: it stays whole on its own line.
            end = i;
            while (end < s.size() && s[end] != QLatin1Char(' ') && s[end] != QLatin1Char('\t'))
                ++end;
        }
        QString text = s.mid(start, end - start);
        // Blanks at the end of a line take no room.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        Line l{text, -1, 0};
        if (para.underline >= start && para.underline < start + text.size())
            l.underline = int(para.underline - start);
        l.width = m.Width(l.text);
        out.push_back(l);
        start = end;
        while (start < s.size() && (s[start] == QLatin1Char(' ') || s[start] == QLatin1Char('\t')))
            ++start;
    }
}

// The longest n in [lo, hi] for which fits(n) holds (fits is monotonic:
// true up to some n); lo - 1 when none does.
template <class F> qsizetype LongestFitting(qsizetype lo, qsizetype hi, F fits)
{
    qsizetype best = lo - 1;
    while (lo <= hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

QString Ellipsize(const QString &s, int width, UINT fmt, const Measurer &m)
{
    const QString dots = QStringLiteral("...");
    if (m.Width(s) <= width)
        return s;
    if (fmt & DT_PATH_ELLIPSIS) {
        const qsizetype sep = std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
        if (sep > 0) {
            // Keep the last element whole; shorten what comes before it.
            const QString tail = s.mid(sep);
            const qsizetype n = LongestFitting(0, sep - 1, [&](qsizetype k) { return m.Width(s.left(k) + dots + tail) <= width; });
            if (n >= 0)
                return s.left(n) + dots + tail;
        }
    }
    if (fmt & DT_WORD_ELLIPSIS) {
        for (qsizetype n = s.lastIndexOf(QLatin1Char(' ')); n > 0; n = s.lastIndexOf(QLatin1Char(' '), n - 1)) {
            const QString t = s.left(n) + dots;
            if (m.Width(t) <= width)
                return t;
        }
    }
    const qsizetype n = LongestFitting(0, s.size() - 1, [&](qsizetype k) { return m.Width(s.left(k) + dots) <= width; });
    return n >= 0 ? s.left(n) + dots : dots;
}

} // namespace

// ---------------------------------------------------------------------------

TTextMetric TCanvas::TextMetrics()
{
    const QTransform t = IsPlainMapping() ? QTransform() : LogicalToDevice();
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    const FontInfo &fi = InfoFor(DeviceFont(m_font, sy));
    TTextMetric tm;
    tm.tmAscent = Unscale(fi.ascent, sy);
    tm.tmDescent = Unscale(fi.descent, sy);
    tm.tmHeight = Unscale(fi.height(), sy);
    tm.tmInternalLeading = Unscale(fi.internalLeading, sy);
    tm.tmExternalLeading = Unscale(fi.externalLeading, sy);
    tm.tmAveCharWidth = Unscale(fi.aveCharWidth, sx);
    tm.tmMaxCharWidth = Unscale(fi.maxCharWidth, sx);
    tm.tmWeight = (m_font.Style() & fsBold) ? 700 : 400;
    tm.tmItalic = m_font.Style() & fsItalic;
    tm.tmUnderlined = m_font.Style() & fsUnderline;
    tm.tmStruckOut = m_font.Style() & fsStrikeOut;
    return tm;
}

int TCanvas::TextWidth(const QString &text) { return TextExtent(text).cx; }

int TCanvas::TextHeight(const QString &text) { return TextExtent(text).cy; }

void TCanvas::TextAdvances(QStringView text, std::vector<int> &advances64)
{
    InfoFor(m_font.ToQFont()).Advances(text, advances64);
}

TSize TCanvas::TextExtent(const QString &text)
{
    if (!IsPlainMapping()) {
        const QTransform t = LogicalToDevice();
        const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
        const FontInfo &fi = InfoFor(DeviceFont(m_font, sy));
        return TSize(Unscale(fi.Width(QFontMetrics(fi.font), text), sx), Unscale(fi.height(), sy));
    }
    const FontInfo &fi = InfoFor(m_font.ToQFont());
    return TSize(fi.Width(QFontMetrics(fi.font), text), fi.height());
}

namespace {

void DrawLine(QPainter &p, const FontInfo &fi, int x, int yTop, const QString &s, int underline,
              const Measurer *m, QColor color)
{
    p.setPen(color);
    p.setFont(fi.font);
    const int baseline = yTop + fi.ascent;
    // A bold face with regular strokes is drawn again a pixel or more to the right.
    const bool placeable = lw::GlyphFace::Placeable(s);
    const int overstrike = fi.Overstrike();
    const auto drawAt = [&](int px, const QString &text) {
        for (int k = 0; k <= overstrike; ++k) {
            if (placeable)
                fi.glyphs->Draw(p, px + k, baseline, text);
            else
                p.drawText(QPoint(px + k, baseline), text);
        }
    };
    if (m && s.contains(QLatin1Char('\t'))) {
        // Expanded tabs: draw the pieces at their stops.
        int cx = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == QLatin1Char('\t')) {
                const QString piece = s.mid(start, i - start);
                drawAt(x + cx, piece);
                cx += m->Width(piece);
                if (i < s.size())
                    cx = (cx / m->Tab() + 1) * m->Tab();
                start = i + 1;
            }
        }
    } else {
        drawAt(x, s);
    }
    if (underline >= 0 && underline < s.size()) {
        const QFontMetrics fm(fi.font);
        const int ux = x + (m ? m->Width(s.left(underline)) : fi.Width(fm, s.left(underline)));
        const int uw = fi.Width(fm, QString(s.at(underline)));
        const int thick = std::max(1, fm.lineWidth());
        p.fillRect(QRect(ux, baseline + 1, uw, thick), color);
    }
}

} // namespace

void TCanvas::TextOut(int x, int y, const QString &text)
{
    Changing();
    // Under a mapping mode the text is laid out in device pixels from the
    // mapped start point, so it stays upright where the y axis points up.
    const bool mapped = !IsPlainMapping();
    const QTransform t = mapped ? LogicalToDevice() : QTransform();
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    const FontInfo &fi = InfoFor(DeviceFont(m_font, sy));
    const int w = fi.Width(QFontMetrics(fi.font), text);
    const int h = fi.height();
    if (m_textAlign & TA_UPDATECP) {
        x = m_penPos.X;
        y = m_penPos.Y;
    }
    const TPoint at = mapped ? Map(x, y) : TPoint(x, y);
    // Alignment of the reference point.
    int dx = 0, dy = 0;
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        dx = -w / 2;
    else if (m_textAlign & TA_RIGHT)
        dx = -w;
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        dy = -fi.ascent;
    else if (m_textAlign & TA_BOTTOM)
        dy = -h;
    if (TCanvasPainter p{this, !mapped}) {
        const int esc = m_font.Orientation();
        p->translate(at.X, at.Y);
        if (esc != 0)
            p->rotate(-esc / 10.0);
        if (m_bkMode == OPAQUE)
            p->fillRect(QRect(dx, dy, w, h), ColorToQColor(m_bkColor));
        DrawLine(*p, fi, dx, dy, text, -1, nullptr, ColorToQColor(m_textColor));
    }
    // The pen position moves to the end of the text, as the platform's canvas does.
    m_penPos = TPoint(x + Unscale(w, sx), y);
    Changed();
}

void TCanvas::TextRect(const TRect &r, int x, int y, const QString &text)
{
    Changing();
    const bool mapped = !IsPlainMapping();
    const double sy = mapped ? std::abs(LogicalToDevice().m22()) : 1.0;
    const FontInfo &fi = InfoFor(DeviceFont(m_font, sy));
    const TRect box = mapped ? MapRect(r) : r;
    const TPoint at = mapped ? Map(x, y) : TPoint(x, y);
    if (TCanvasPainter p{this, !mapped}) {
        p->setClipRect(box.ToQRect(), Qt::IntersectClip);
        if (m_bkMode == OPAQUE)
            p->fillRect(box.ToQRect(), ColorToQColor(m_bkColor));
        DrawLine(*p, fi, at.X, at.Y, text, -1, nullptr, ColorToQColor(m_textColor));
    }
    Changed();
}

void TCanvas::TextRect(TRect &r, QString &text, TTextFormat format)
{
    DrawTextImpl(text, r, format, nullptr);
}

int TCanvas::DrawText(const QString &text, TRect &r, UINT format)
{
    QString t = text;
    return DrawTextImpl(t, r, format & ~UINT(DT_MODIFYSTRING), nullptr);
}

int TCanvas::DrawTextEx(QString &text, TRect &r, UINT format, TDrawTextParams *params)
{
    return DrawTextImpl(text, r, format, params);
}

int TCanvas::DrawTextImpl(QString &text, TRect &r, UINT fmt, TDrawTextParams *params)
{
    // An empty text has no lines at all: nothing is drawn and it measures
    // 0 x 0 (callers that want a line's height measure a blank).
    if (text.isEmpty()) {
        if (fmt & DT_CALCRECT) {
            r.Right = r.Left;
            r.Bottom = r.Top;
        }
        return 0;
    }
    // Under a mapping mode the layout runs in device pixels inside the mapped
    // rectangle (text upright also where y points up); measures go back in
    // logical units.
    const bool mapped = !IsPlainMapping();
    const QTransform t = mapped ? LogicalToDevice() : QTransform();
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    const TRect R = mapped ? MapRect(r) : r;
    const FontInfo &fi = InfoFor(DeviceFont(m_font, sy));
    const Measurer m(fi, fmt, params ? params->iTabLength : 8);
    const int lineH = fi.height() + ((fmt & DT_EXTERNALLEADING) ? fi.externalLeading : 0);
    const int leftMargin = params ? int(std::lround(params->iLeftMargin * sx)) : 0;
    const int rightMargin = params ? int(std::lround(params->iRightMargin * sx)) : 0;
    const int left = R.Left + leftMargin;
    const int right = R.Right - rightMargin;
    const int avail = right - left;

    // Paragraphs.
    QStringList paras;
    if (fmt & DT_SINGLELINE) {
        QString t = text;
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
        paras << t;
    } else {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paras = t.split(QLatin1Char('\n'));
    }
    std::vector<Line> lines;
    for (const QString &para : paras) {
        const Prefixed pp = ProcessPrefix(para, fmt);
        if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE)) {
            WrapParagraph(pp, std::max(avail, 0), fmt, m, lines);
        } else {
            lines.push_back(Line{pp.text, pp.underline, m.Width(pp.text)});
        }
    }
    if (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (Line &l : lines) {
            if (l.width > avail) {
                const QString e = Ellipsize(l.text, avail, fmt, m);
                if (l.underline >= e.size() - 3)
                    l.underline = -1;
                l.text = e;
                l.width = m.Width(e);
            }
        }
        if ((fmt & DT_MODIFYSTRING) && lines.size() == 1)
            text = lines[0].text;
    }
    int maxW = 0;
    for (const Line &l : lines)
        maxW = std::max(maxW, l.width);
    const int totalH = int(lines.size()) * lineH;

    if (fmt & DT_CALCRECT) {
        r.Right = r.Left + Unscale(leftMargin + maxW + rightMargin, sx);
        r.Bottom = r.Top + (t.m22() < 0 ? -1 : 1) * Unscale(totalH, sy);
        if (params)
            params->uiLengthDrawn = UINT(text.size());
        return Unscale(totalH, sy);
    }

    int y = R.Top;
    if (fmt & DT_SINGLELINE) {
        if (fmt & DT_VCENTER)
            y = (R.Top + R.Bottom - lineH) / 2;
        else if (fmt & DT_BOTTOM)
            y = R.Bottom - lineH;
    }
    Changing();
    if (TCanvasPainter p{this, !mapped}) {
        if (!(fmt & DT_NOCLIP))
            p->setClipRect(R.ToQRect(), Qt::IntersectClip);
        if (fmt & DT_RTLREADING)
            p->setLayoutDirection(Qt::RightToLeft);
        const QColor textColor = ColorToQColor(m_textColor);
        int ly = y;
        for (const Line &l : lines) {
            // Edit-control layout shows no partly visible last line.
            if ((fmt & DT_EDITCONTROL) && ly + lineH > R.Bottom && ly > R.Top)
                break;
            int x = left;
            if (fmt & DT_CENTER)
                x = left + (avail - l.width) / 2;
            else if (fmt & DT_RIGHT)
                x = right - l.width;
            if (m_bkMode == OPAQUE && l.width > 0)
                p->fillRect(QRect(x, ly, l.width, lineH), ColorToQColor(m_bkColor));
            DrawLine(*p, fi, x, ly, l.text, l.underline, (fmt & DT_EXPANDTABS) ? &m : nullptr, textColor);
            ly += lineH;
        }
    }
    Changed();
    if (params)
        params->uiLengthDrawn = UINT(text.size());
    if ((fmt & DT_SINGLELINE) && (fmt & (DT_VCENTER | DT_BOTTOM)))
        return Unscale(y - R.Top + totalH, sy);
    return Unscale(totalH, sy);
}
