#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>

class TBitmap;

// ---------------------------------------------------------------------------
// Geometry. TRect holds edges: Right and Bottom lie outside the rectangle, as
// on the platform, so Width() is Right - Left.
struct TPoint
{
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    QPoint ToQPoint() const { return QPoint(X, Y); }
    static TPoint FromQPoint(const QPoint &p) { return TPoint(p.x(), p.y()); }
    friend constexpr bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize
{
    int cx = 0;
    int cy = 0;
    constexpr TSize() = default;
    constexpr TSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const TSize &, const TSize &) = default;
};

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(const TPoint &tl, const TPoint &br) : Left(tl.X), Top(tl.Y), Right(br.X), Bottom(br.Y) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
    constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(const TPoint &p) const
    {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    // Empty rectangles map to an empty QRect.
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect &r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint(x, y); }
constexpr TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }
constexpr TRect Bounds(int l, int t, int w, int h) { return TRect(l, t, l + w, t + h); }

bool PtInRect(const TRect &r, const TPoint &p);
bool IsRectEmpty(const TRect &r);
bool EqualRect(const TRect &a, const TRect &b);
// Each returns false and leaves an empty (zero) rectangle when the result is empty.
bool IntersectRect(TRect &dst, const TRect &a, const TRect &b);
bool UnionRect(TRect &dst, const TRect &a, const TRect &b);
void InflateRect(TRect &r, int dx, int dy);
void OffsetRect(TRect &r, int dx, int dy);
void SetRect(TRect &r, int l, int t, int rr, int b);
void SetRectEmpty(TRect &r);

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// The platform's ascent and descent of a font in pixels: the face's Windows
// ascent and descent (its OS/2 table) at the font's pixel size, rounded. False
// (and Qt's metrics) when the face has no such table.
bool FontWinMetrics(const QFont &font, int &ascent, int &descent);
// The metric tables of a font's face (OS/2 and hhea), in font units.
struct TFaceTables
{
    bool Valid = false, HasHhea = false;
    double UnitsPerEm = 0;
    int WinAscent = 0, WinDescent = 0, AvgCharWidth = 0, Ascender = 0, Descender = 0, LineGap = 0;
};
const TFaceTables &FontFaceTables(const QFont &font);

// ---------------------------------------------------------------------------
// Fonts, pens and brushes. Each fires OnChange after a setter changes it; the
// canvas listens to realise the change.

enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
using TFontCharset = unsigned char;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

class TGraphicsObject : public TPersistent
{
public:
    LW_CLASSNAME(TGraphicsObject)
    TNotifyEvent OnChange;

protected:
    void Changed();
};

// Screen resolution the platform works in; point sizes convert with it.
constexpr int ScreenPixelsPerInch = 96;

class TFont : public TGraphicsObject
{
public:
    TFont();
    LW_CLASSNAME(TFont)

    void Assign(TPersistent *Source) override;

    const QString &Name() const { return m_name; }
    void SetName(const QString &v);
    // Size in points; a negative Height gives Size = -MulDiv(Height, 72, PixelsPerInch).
    int Size() const;
    void SetSize(int points); // Height = -MulDiv(points, PixelsPerInch, 72)
    // Negative: the character height in pixels (em size); positive: the cell
    // height (ascent + descent) in pixels.
    int Height() const { return m_height; }
    void SetHeight(int v);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles v);
    TColor Color() const { return m_color; }
    void SetColor(TColor v);
    // Escapement and orientation of the text line in tenths of a degree,
    // counter-clockwise. Rotated text turns around its start point.
    int Orientation() const { return m_orientation; }
    void SetOrientation(int v);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset v);
    TFontPitch Pitch() const { return m_pitch; }
    void SetPitch(TFontPitch v);
    TFontQuality Quality() const { return m_quality; }
    void SetQuality(TFontQuality v);
    int PixelsPerInch = ScreenPixelsPerInch;

    // The Qt font with a pixel size, so metrics do not follow the logical
    // DPI of the screen; hinted vertically only (the canvas advances each
    // glyph by its design width in whole pixels).
    QFont ToQFont() const;
    // The em size in pixels the font is drawn at (from Height).
    int PixelSize() const;

private:
    QString m_name = QStringLiteral("Tahoma");
    int m_height = -11; // 8 pt at 96 dpi
    TFontStyles m_style = 0;
    TColor m_color = clWindowText;
    int m_orientation = 0;
    TFontCharset m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
    TFontQuality m_quality = fqDefault;
    // ToQFont is asked for on every text call; the font it gave last is kept
    // with the values it was made from.
    struct QFontCache
    {
        QString Name;
        int Height = 0, PixelsPerInch = 0;
        TFontStyles Style = 0;
        TFontPitch Pitch = fpDefault;
        TFontQuality Quality = fqDefault;
        QFont Font;
        bool Valid = false; // false also while no application resolves family names
    };
    mutable QFontCache m_qfont;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject
{
public:
    LW_CLASSNAME(TPen)
    void Assign(TPersistent *Source) override;

    TColor Color() const { return m_color; }
    void SetColor(TColor v);
    int Width() const { return m_width; }
    void SetWidth(int v); // below 1 counts as 1
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle v);
    TPenMode Mode() const { return m_mode; }
    void SetMode(TPenMode v);

private:
    TColor m_color = clBlack;
    int m_width = 1;
    TPenStyle m_style = psSolid;
    TPenMode m_mode = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject
{
public:
    LW_CLASSNAME(TBrush)
    void Assign(TPersistent *Source) override;

    TColor Color() const { return m_color; }
    void SetColor(TColor v); // a colour set on a clear brush makes it solid
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle v);
    // A pattern bitmap tiled from the device origin. Not owned: the caller
    // keeps it alive while the brush uses it. nullptr removes it.
    TBitmap *Bitmap() const { return m_bitmap; }
    void SetBitmap(TBitmap *v);

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
    TBitmap *m_bitmap = nullptr;
};
