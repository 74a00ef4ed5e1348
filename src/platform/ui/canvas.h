#pragma once

#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QPainter;
class QPaintDevice;
class TCanvas;
class TGraphic;

// A device context is the canvas itself: Canvas->Handle() gives an HDC that
// the free GDI-style functions below take.
using HDC = TCanvas *;
using DWORD = std::uint32_t;
using UINT = unsigned int;

// ---------------------------------------------------------------------------
// GDI objects: brushes, pens and regions, created by the Create* functions and
// freed with DeleteObject. Stock objects (GetStockObject, GetSysColorBrush)
// are never freed; DeleteObject ignores them.
struct TGdiObject
{
    enum Kind { Brush, Pen, Region };
    Kind kind = Brush;
    TColor color = clBlack;
    int width = 1;
    int style = 0; // PS_* for pens, BS_* for brushes
    QRegion region;
    bool stock = false;
};
using HGDIOBJ = TGdiObject *;
using HBRUSH = TGdiObject *;
using HPEN = TGdiObject *;
using HRGN = TGdiObject *;

// ---------------------------------------------------------------------------
// Constants.

// Background mode of text and hatched/dotted lines.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// DrawText / DrawTextEx.
enum : UINT {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
    DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
    DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
    DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000, DT_WORD_ELLIPSIS = 0x40000,
    DT_NOFULLWIDTHCHARBREAK = 0x80000, DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000,
};
struct TDrawTextParams
{
    int iTabLength = 8; // in average character widths
    int iLeftMargin = 0;
    int iRightMargin = 0;
    UINT uiLengthDrawn = 0; // out: characters processed
};

// TextOut alignment (SetTextAlign).
enum : UINT {
    TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256,
};
// ExtTextOut options.
enum : UINT { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4 };

// DrawEdge.
enum : UINT {
    BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
    BDR_OUTER = 0x3, BDR_INNER = 0xC, BDR_RAISED = 0x5, BDR_SUNKEN = 0xA,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
    BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
    BF_TOPLEFT = BF_TOP | BF_LEFT, BF_TOPRIGHT = BF_TOP | BF_RIGHT, BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT,
    BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT, BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_DIAGONAL = 0x10, BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
    BF_MONO = 0x8000,
};

// DrawFrameControl.
enum : UINT {
    DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4,
    DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1, DFCS_CAPTIONMAX = 0x2, DFCS_CAPTIONRESTORE = 0x3,
    DFCS_CAPTIONHELP = 0x4,
    DFCS_MENUARROW = 0x0, DFCS_MENUCHECK = 0x1, DFCS_MENUBULLET = 0x2,
    DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
    DFCS_SCROLLCOMBOBOX = 0x5, DFCS_SCROLLSIZEGRIP = 0x8,
    DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIOIMAGE = 0x1, DFCS_BUTTONRADIOMASK = 0x2,
    DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8, DFCS_BUTTONPUSH = 0x10,
    DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_TRANSPARENT = 0x800,
    DFCS_HOT = 0x1000, DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000,
};

// Ternary raster operations (BitBlt, StretchBlt, PatBlt, CopyMode). Any of
// the 256 codes works: bits 16..23 hold the truth table over pattern, source
// and destination.
enum : DWORD {
    SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
};
using TCopyMode = DWORD;

// Regions.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { ALTERNATE = 1, WINDING = 2 };

// Pens and brushes for the handle functions.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6 };
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };
enum : int {
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
};

// GetDeviceCaps.
enum : int {
    HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
    LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
};
// Mapping modes.
enum : int { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6 };

enum TFillStyle { fsSurface, fsBorder };

// Text formats of TextRect; the bits are the DT_* flags of DrawText.
using TTextFormat = UINT;

struct TTextMetric
{
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 400;
    int tmOverhang = 0;
    bool tmItalic = false;
    bool tmUnderlined = false;
    bool tmStruckOut = false;
};

// ---------------------------------------------------------------------------
// TCanvas: GDI-style drawing on a QImage (the backing image of a control or
// the pixels of a TBitmap), or through a caller's QPainter on any paint device
// (printing).
//
// Pixel rules on images follow the platform, not Qt: LineTo leaves out its end
// point; Rectangle, FillRect and FrameRect cover Left..Right-1 and
// Top..Bottom-1, with the pen drawn inside; pen modes other than pmCopy (pmXor,
// pmNotXor, pmNot ...) combine bitwise with the pixels, so drawing an XOR line
// twice restores the image. Clip regions are in device pixels, as on the
// platform; IntersectClipRect and ExcludeClipRect take logical coordinates.
//
// On an image, every call opens and closes its own QPainter, so the image may
// be read, copied or resized between calls (a control paints outside its paint
// cycle; the next update shows the result).
class TCanvas : public TPersistent
{
public:
    // Draws on *image (may be null: nothing is drawn until SetImage).
    explicit TCanvas(QImage *image = nullptr);
    // Draws through an active painter owned by the caller; pixel reads and
    // raster operations other than SRCCOPY are then approximated.
    explicit TCanvas(QPainter *painter);
    ~TCanvas() override;
    LW_CLASSNAME(TCanvas)

    void SetImage(QImage *image);
    QImage *Image() const { return m_image; }
    void SetPainter(QPainter *painter);
    QPainter *ExternalPainter() const { return m_external; }
    QPaintDevice *Device() const;
    // The device size in pixels (0x0 without a device).
    QSize DeviceSize() const;
    // A 1-bit bitmap's canvas: BitBlt maps colours to and from black/white.
    bool Monochrome = false;

    HDC Handle() { return this; }
    bool HandleAllocated() const { return m_image != nullptr || m_external != nullptr; }

    TFont *Font() { return &m_font; }
    TPen *Pen() { return &m_pen; }
    TBrush *Brush() { return &m_brush; }
    void SetFont(TFont *f) { m_font.Assign(f); }
    void SetPen(TPen *p) { m_pen.Assign(p); }
    void SetBrush(TBrush *b) { m_brush.Assign(b); }

    TPoint PenPos() const { return m_penPos; }
    void SetPenPos(const TPoint &p) { m_penPos = p; }
    TCopyMode CopyMode = SRCCOPY;
    // Text layout direction of TextOut/TextRect (TA_* bits).
    UINT TextFlags = 0;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // Lines and shapes.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint> &points);
    void Polygon(const std::vector<TPoint> &points); // filled with the brush (alternate fill)
    void PolyBezier(const std::vector<TPoint> &points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH);
    void RoundRect(const TRect &r, int cornerW, int cornerH) { RoundRect(r.Left, r.Top, r.Right, r.Bottom, cornerW, cornerH); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect &r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Counter-clockwise from the ray towards (x3,y3) to the ray towards (x4,y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(const TRect &r);                  // with the brush, no pen
    void FrameRect(const TRect &r);                 // 1-pixel frame in the brush colour
    void FloodFill(int x, int y, TColor color, TFillStyle style);
    void DrawFocusRect(const TRect &r);             // dotted, inverting; twice removes it

    // Text. TextOut and TextRect draw the background with the brush unless it
    // is bsClear (or SetBkMode(TRANSPARENT) was called after the brush was set).
    void TextOut(int x, int y, const QString &text);
    void TextRect(const TRect &r, int x, int y, const QString &text); // clipped to r
    void TextRect(TRect &r, QString &text, TTextFormat format);        // DrawText flags
    int TextWidth(const QString &text);
    int TextHeight(const QString &text);
    TSize TextExtent(const QString &text);
    // The advance of each UTF-16 unit in 1/64 pixels (0 for the second unit of
    // a surrogate pair). Glyph advances are whole pixels and add up (no
    // kerning), so a prefix's width is the sum of its advances.
    void TextAdvances(QStringView text, std::vector<int> &advances64);
    TTextMetric TextMetrics();
    // Returns the height of the text. DT_CALCRECT only measures and widens or
    // narrows r to the text. Without DT_NOPREFIX "&x" underlines x and "&&" is "&".
    int DrawText(const QString &text, TRect &r, UINT format);
    int DrawTextEx(QString &text, TRect &r, UINT format, TDrawTextParams *params = nullptr);

    // Pixels. Reads outside the device give CLR_INVALID.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor c);

    // Images. Draw honours the graphic's transparency.
    void Draw(int x, int y, TGraphic *graphic);
    void Draw(int x, int y, TGraphic *graphic, int opacity); // 0..255
    void StretchDraw(const TRect &r, TGraphic *graphic);
    void CopyRect(const TRect &dest, TCanvas *source, const TRect &src); // with CopyMode
    // Copies src from the bitmap, painting its pixels of colour `color` with the brush.
    void BrushCopy(const TRect &dest, TGraphic *bitmap, const TRect &src, TColor color);

    // Background and text colours of DrawText/TextOut (the GDI state).
    int BkMode() const { return m_bkMode; }
    int SetBkMode(int mode);
    TColor BkColor() const { return m_bkColor; }
    TColor SetBkColor(TColor c);
    TColor TextColor() const { return m_textColor; }
    TColor SetTextColor(TColor c);
    UINT TextAlign() const { return m_textAlign; }
    UINT SetTextAlign(UINT align);

    // Clipping. ClipRect is the clip box in logical coordinates (the device
    // when no clip is set).
    TRect ClipRect() const;
    bool HasClip() const { return m_hasClip; }
    QRegion ClipRegion() const; // device pixels; the whole device without a clip
    int IntersectClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(int l, int t, int r, int b);
    int SelectClipRgn(const QRegion *region, int mode = RGN_COPY); // nullptr removes the clip
    // State stack: clip, origins, mapping, colours, text alignment, pen
    // position, pen, brush and font. RestoreDC(-1) pops one; a positive level
    // returns to that SaveDC result.
    int SaveDC();
    bool RestoreDC(int level);

    // Coordinates: device = (logical - window origin) * scale + viewport origin.
    TPoint SetWindowOrg(int x, int y);
    TPoint WindowOrg() const { return m_windowOrg; }
    TPoint SetViewportOrg(int x, int y);
    TPoint ViewportOrg() const { return m_viewportOrg; }
    int SetMapMode(int mode);
    int MapMode() const { return m_mapMode; }
    TPoint LPtoDP(const TPoint &p) const;
    TPoint DPtoLP(const TPoint &p) const;
    int LogPixelsX() const;
    int LogPixelsY() const;

    // Raster copies between canvases (device coordinates after mapping).
    bool BitBlt(int x, int y, int w, int h, TCanvas *src, int sx, int sy, DWORD rop);
    bool StretchBlt(int x, int y, int w, int h, TCanvas *src, int sx, int sy, int sw, int sh, DWORD rop);
    bool PatBlt(int x, int y, int w, int h, DWORD rop);
    // Paints a QImage's area into a rectangle (logical coordinates, mapped
    // like every drawing call), scaled, with alpha blending.
    void DrawImage(const TRect &dest, const QImage &image, const QRect &src, int opacity = 255);

    // Exclusive access for painting from other threads.
    void Lock();
    void Unlock();
    bool TryLock();
    int LockCount() const { return m_lockCount; }

    // Marks the start and end of a batch of drawing (nests).
    void BeginBatch();
    void EndBatch();

    void Refresh() {}

private:
    friend class TCanvasPainter;
    struct State;
    void Init();
    void BrushChanged();
    void FontChanged();
    void Changing();
    void Changed();
    QTransform LogicalToDevice() const;
    bool IsPlainMapping() const;
    TPoint Map(int x, int y) const;
    TRect MapRect(const TRect &r) const;
    QRect DeviceBounds() const;
    void StrokeLine(int x1, int y1, int x2, int y2, bool lastPixel);
    void FramePixels(const QRect &r, TColor color, int rop2);
    void FillPixels(const QRegion &area, TColor color, int rop2);
    void PlotPixel(int x, int y, TColor color, int rop2);
    int DrawTextImpl(QString &text, TRect &r, UINT format, TDrawTextParams *params);

    QImage *m_image = nullptr;
    QPainter *m_external = nullptr;
    int m_batchDepth = 0;
    TFont m_font;
    TPen m_pen;
    TBrush m_brush;
    TPoint m_penPos;
    int m_bkMode = OPAQUE;
    TColor m_bkColor = clWhite;
    TColor m_textColor = clBlack;
    UINT m_textAlign = 0;
    bool m_hasClip = false;
    QRegion m_clip; // device pixels
    TPoint m_windowOrg;
    TPoint m_viewportOrg;
    int m_mapMode = MM_TEXT;
    std::vector<std::unique_ptr<State>> m_saved;
    std::recursive_mutex m_mutex;
    int m_lockCount = 0;
};

// A canvas for measuring text where no control is at hand (what the screen's
// device context serves for): 96 dpi, a one-pixel image. One per thread; its
// font may be changed freely.
TCanvas *ScreenCanvas();
// The same canvas with Font's settings, to measure a control's text.
TCanvas *ScreenCanvas(TFont *Font);

// ---------------------------------------------------------------------------
// GDI-style functions on a device context.

int DrawText(HDC dc, const QString &text, int count, TRect *r, UINT format); // count -1: whole text
int DrawTextEx(HDC dc, QString &text, TRect *r, UINT format, TDrawTextParams *params = nullptr);
bool DrawEdge(HDC dc, TRect *r, UINT edge, UINT flags);
bool DrawFrameControl(HDC dc, TRect *r, UINT type, UINT state);
bool DrawFocusRect(HDC dc, const TRect *r);
int FillRect(HDC dc, const TRect *r, HBRUSH brush);
int FrameRect(HDC dc, const TRect *r, HBRUSH brush);
bool InvertRect(HDC dc, const TRect *r);
bool TextOut(HDC dc, int x, int y, const QString &text);
bool ExtTextOut(HDC dc, int x, int y, UINT options, const TRect *r, const QString &text);
bool GetTextExtentPoint32(HDC dc, const QString &text, TSize *size);
bool GetTextMetrics(HDC dc, TTextMetric *tm);
UINT SetTextAlign(HDC dc, UINT align);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
TColor SetBkColor(HDC dc, TColor c);
TColor GetBkColor(HDC dc);
TColor SetTextColor(HDC dc, TColor c);
TColor GetTextColor(HDC dc);
TColor GetPixel(HDC dc, int x, int y);
TColor SetPixel(HDC dc, int x, int y, TColor c);
bool MoveToEx(HDC dc, int x, int y, TPoint *old);
bool LineTo(HDC dc, int x, int y);
bool Rectangle(HDC dc, int l, int t, int r, int b);
bool Ellipse(HDC dc, int l, int t, int r, int b);
bool RoundRect(HDC dc, int l, int t, int r, int b, int w, int h);
bool Polygon(HDC dc, const TPoint *points, int count);
bool Polyline(HDC dc, const TPoint *points, int count);
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
bool PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
// Copies (stretched) an area of an image's pixels onto the device.
bool StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const QImage &bits, DWORD rop);
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int level);
int IntersectClipRect(HDC dc, int l, int t, int r, int b);
int ExcludeClipRect(HDC dc, int l, int t, int r, int b);
int SelectClipRgn(HDC dc, HRGN rgn);             // nullptr removes the clip; the region is copied
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int GetClipRgn(HDC dc, HRGN rgn);                // 1 and a copy when a clip is set, else 0
int GetClipBox(HDC dc, TRect *r);
bool SetWindowOrgEx(HDC dc, int x, int y, TPoint *old);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint *old);
bool GetWindowOrgEx(HDC dc, TPoint *p);
bool GetViewportOrgEx(HDC dc, TPoint *p);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
bool DPtoLP(HDC dc, TPoint *points, int count);
bool LPtoDP(HDC dc, TPoint *points, int count);
int GetDeviceCaps(HDC dc, int index);

HBRUSH CreateSolidBrush(TColor c);
HBRUSH GetSysColorBrush(int index); // stock
HPEN CreatePen(int style, int width, TColor c);
HGDIOBJ GetStockObject(int index);
// Selecting a brush or pen copies its settings into the canvas's Brush/Pen and
// returns nullptr; selecting a region sets the clip.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
bool DeleteObject(HGDIOBJ obj);

// A colour as the painting types take it.
QColor ColorToQColor(TColor c);     // through ColorToRGB; opaque
TColor QColorToColor(const QColor &c); // alpha dropped

HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(const TRect *r);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgnIndirect(const TRect *r);
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
HRGN CreatePolygonRgn(const TPoint *points, int count, int fillMode);
HRGN CreateRegion(const QRegion &r);
// dest = src1 op src2 (src2 unused for RGN_COPY); returns the region kind.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
bool PtInRegion(HRGN rgn, int x, int y);
bool RectInRegion(HRGN rgn, const TRect *r);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, TRect *r);
bool EqualRgn(HRGN a, HRGN b);
bool SetRectRgn(HRGN rgn, int l, int t, int r, int b);
bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
bool FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int w, int h);
QRegion RegionOf(HRGN rgn); // empty for nullptr
int RegionKind(const QRegion &r);

// Builds a region from the set pixels of a mask (alpha > 0 or, for images
// without alpha, non-black pixels).
QRegion RegionFromMask(const QImage &mask);
