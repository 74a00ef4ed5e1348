#pragma once

// The canvas's text output glyph by glyph: each glyph of a face advances by
// its design width rounded to whole pixels, as the platform's text output
// advances, so a text measures the sum of its pieces' widths and is drawn
// exactly that wide. (The toolkit's own layout keeps fractional advances and
// rounds a whole string once, so a word measured alone and the same word in
// its line could differ by a pixel.)

#include <QFont>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QPainter;
class QRawFont;

// Pixels by which the canvas draws a bold text again, shifted right, so that
// its strokes look bold: 0 unless the bold face the font resolves to has the
// strokes of its regular face (the metric-compatible Tahoma Bold keeps bold
// advance widths but regular outlines), then 1 and more with the size.
int BoldOverstrike(const QFont &font);

namespace lw {

class GlyphFace
{
public:
    explicit GlyphFace(const QFont &font);
    ~GlyphFace();
    GlyphFace(const GlyphFace &) = delete;
    GlyphFace &operator=(const GlyphFace &) = delete;

    // Whether a text is drawn glyph by glyph: false for texts that need
    // shaping (combining marks, right-to-left scripts), which go to the
    // toolkit's layout whole.
    static bool Placeable(QStringView s);
    // The whole-pixel advance of one character: the face's glyph, else the
    // fallback face's rounded advance; 0 for a control character the face
    // does not map.
    int Advance(char32_t c) const;
    // The width of a placeable text: the sum of its advances.
    int Width(QStringView s) const;
    // Draws a placeable text with its baseline at y, starting at x, in the
    // painter's pen; underline and strike-out as wide as the text measures.
    void Draw(QPainter &p, int x, int y, QStringView s) const;

private:
    struct Glyph
    {
        quint32 Index = 0; // 0: drawn by the fallback face (or not at all)
        int Advance = 0;
    };
    Glyph Lookup(char32_t c) const;
    // The advance of a mapped glyph, or Measure's for an unmapped character.
    Glyph Load(char32_t c, quint32 index) const;
    Glyph Measure(char32_t c) const;
    // The character at s[i] and the UTF-16 units it takes.
    static char32_t At(QStringView s, qsizetype i, int &units);

    // This thread's raw font of the face (see glyphs.cpp).
    const QRawFont &Raw() const;

    quint64 m_serial;
    QFont m_font;
    // Latin-1 glyphs are mapped at once (cheap); each one's advance is loaded
    // from the face on its first use, since loading a glyph is the costly
    // part and a face sees few of its characters. Read without a lock.
    std::array<quint32, 256> m_latinIndex{};
    mutable std::array<std::atomic<int>, 256> m_latinAdvance; // -1: not loaded yet
    mutable std::mutex m_lock;
    mutable std::unordered_map<char32_t, Glyph> m_others;
};

} // namespace lw
