#include "platform/qt/glyphs_p.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace lw {

namespace {

std::atomic<quint64> Next_Face_Serial{1};

} // namespace

// The toolkit keeps a thread's FreeType faces with that thread and frees them
// when the thread ends, so a raw font made in one thread must not be used once
// that thread is gone. Each thread therefore reaches a face's glyphs through a
// raw font of its own, made on its first use there (by serial, never by
// address: an address may come back for another face).
const QRawFont &GlyphFace::Raw() const
{
    thread_local std::unordered_map<quint64, QRawFont> Of_This_Thread;
    auto it = Of_This_Thread.find(m_serial);
    if (it == Of_This_Thread.end())
        it = Of_This_Thread.emplace(m_serial, QRawFont::fromFont(m_font)).first;
    return it->second;
}

GlyphFace::GlyphFace(const QFont &font) : m_serial(Next_Face_Serial.fetch_add(1)), m_font(font)
{
    // Latin-1 mapped at once: nearly every text of the program is in it.
    // Glyph indexes belong to the face's file, so any thread's raw font gives them.
    const QRawFont &raw = Raw();
    std::array<QChar, 256> chars;
    for (int i = 0; i < 256; ++i)
        chars[size_t(i)] = QChar(char16_t(i));
    int n = 256;
    if (!raw.isValid() || !raw.glyphIndexesForChars(chars.data(), 256, m_latinIndex.data(), &n) || n != 256)
        m_latinIndex.fill(0);
    for (auto &a : m_latinAdvance)
        a.store(-1, std::memory_order_relaxed);
}

GlyphFace::~GlyphFace() = default;

bool GlyphFace::Placeable(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x300) // Latin: no marks, nothing right-to-left
            continue;
        if (c.isMark())
            return false;
        const auto d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO || d == QChar::DirRLI)
            return false;
    }
    return true;
}

char32_t GlyphFace::At(QStringView s, qsizetype i, int &units)
{
    const QChar c = s[i];
    units = 1;
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    return c.unicode();
}

// A character the face has no glyph for.
GlyphFace::Glyph GlyphFace::Measure(char32_t c) const
{
    if (QChar::category(c) == QChar::Other_Control)
        return {};
    return {0, QFontMetrics(m_font).horizontalAdvance(QString::fromUcs4(&c, 1))};
}

GlyphFace::Glyph GlyphFace::Load(char32_t c, quint32 index) const
{
    if (index == 0)
        return Measure(c);
    QPointF adv;
    Raw().advancesForGlyphIndexes(&index, &adv, 1, QRawFont::UseDesignMetrics);
    return {index, std::max(0, int(std::lround(adv.x())))};
}

GlyphFace::Glyph GlyphFace::Lookup(char32_t c) const
{
    if (c < 256) {
        const quint32 index = m_latinIndex[c];
        int a = m_latinAdvance[c].load(std::memory_order_acquire);
        if (a < 0) {
            // Two threads may load the same glyph: both find the same advance.
            std::lock_guard lock(m_lock);
            a = Load(c, index).Advance;
            m_latinAdvance[c].store(a, std::memory_order_release);
        }
        return {index, a};
    }
    std::lock_guard lock(m_lock);
    if (auto it = m_others.find(c); it != m_others.end())
        return it->second;
    quint32 index = 0;
    int n = 1;
    QChar units[2];
    const int count = QChar::requiresSurrogates(c) ? 2 : 1;
    if (count == 2) {
        units[0] = QChar(QChar::highSurrogate(c));
        units[1] = QChar(QChar::lowSurrogate(c));
    } else {
        units[0] = QChar(char16_t(c));
    }
    const QRawFont &raw = Raw();
    if (!raw.isValid() || !raw.glyphIndexesForChars(units, count, &index, &n) || n != 1)
        index = 0;
    const Glyph g = Load(c, index);
    if (m_others.size() < 65536)
        m_others.emplace(c, g);
    return g;
}

int GlyphFace::Advance(char32_t c) const { return Lookup(c).Advance; }

int GlyphFace::Width(QStringView s) const
{
    int w = 0;
    for (qsizetype i = 0; i < s.size();) {
        int units;
        w += Lookup(At(s, i, units)).Advance;
        i += units;
    }
    return w;
}

void GlyphFace::Draw(QPainter &p, int x, int y, QStringView s) const
{
    QList<quint32> indexes;
    QList<QPointF> places;
    indexes.reserve(s.size());
    places.reserve(s.size());
    int at = x;
    for (qsizetype i = 0; i < s.size();) {
        int units;
        const char32_t c = At(s, i, units);
        const Glyph g = Lookup(c);
        if (g.Index != 0) {
            indexes.append(g.Index);
            places.append(QPointF(at, 0));
        } else if (g.Advance > 0) {
            // The fallback face draws it alone, at its place.
            p.drawText(QPoint(at, y), s.mid(i, units).toString());
        }
        at += g.Advance;
        i += units;
    }
    if (!indexes.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(Raw());
        run.setGlyphIndexes(indexes);
        run.setPositions(places);
        p.drawGlyphRun(QPointF(0, y), run);
    }
    if ((m_font.underline() || m_font.strikeOut()) && at > x) {
        // As the toolkit places them, over the measured width.
        const QFontMetricsF fm(m_font);
        const int thick = std::max(1, int(std::lround(fm.lineWidth())));
        const QColor color = p.pen().color();
        if (m_font.underline())
            p.fillRect(QRect(x, y + int(std::ceil(fm.underlinePos())), at - x, thick), color);
        if (m_font.strikeOut())
            p.fillRect(QRect(x, y - int(std::lround(fm.ascent() / 3)) - thick / 2, at - x, thick), color);
    }
}

} // namespace lw
