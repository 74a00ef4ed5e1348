#pragma once

#include "platform/ui/canvas.h"
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"
#include "platform/rtl/streams.h"

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

LW_EXCEPTION_CLASS(EInvalidGraphic, Exception);
LW_EXCEPTION_CLASS(EInvalidGraphicOperation, Exception);
LW_EXCEPTION_CLASS(EResNotFound, Exception);

// ---------------------------------------------------------------------------
// Resource table: the bitmaps the program refers to by name. The program draws
// its own glyphs; a maker returns the image at the size its user needs.
void RegisterResourceBitmap(const QString &name, std::function<QImage()> maker);
void UnregisterResourceBitmap(const QString &name);
// A null image when the name is not registered. Names compare case-insensitively.
QImage FindResourceBitmap(const QString &name);
bool ResourceBitmapExists(const QString &name);

// ---------------------------------------------------------------------------
// TGraphic: the abstract image. Subclasses (the program's own picture types
// too) implement Draw, the size and the stream form.
class TGraphic : public TPersistent
{
public:
    LW_CLASSNAME(TGraphic)

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int w) = 0;
    virtual void SetHeight(int h) = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    virtual bool Transparent() const { return m_transparent; }
    virtual void SetTransparent(bool v);
    bool Modified = false;

    // Paints the graphic into r (scaled when the sizes differ).
    virtual void Draw(TCanvas *canvas, const TRect &r) = 0;
    // The image as 32-bit ARGB, transparency applied (alpha 0 where transparent).
    virtual QImage ToImage() const = 0;

    virtual void LoadFromFile(const QString &fileName);   // EFOpenError, EInvalidGraphic
    virtual void SaveToFile(const QString &fileName);     // through AtomicWriteFile
    virtual void LoadFromStream(QIODevice &stream) = 0;   // EInvalidGraphic on bad data
    virtual void SaveToStream(QIODevice &stream) = 0;
    void LoadFromBytes(const QByteArray &data);
    QByteArray SaveToBytes();
    // The platform's stream forms: reading takes the bytes from the position
    // (a BMP only its own length); writing appends at the position.
    void LoadFromStream(TStream *stream);
    void SaveToStream(TStream *stream);

    TNotifyEvent OnChange;

protected:
    void Changed();
    bool m_transparent = false;
};

// ---------------------------------------------------------------------------
// TBitmap: pixels in memory with a canvas. pf24bit keeps 3 bytes per pixel
// (blue, green, red: what ScanLine users expect), pf32bit 4 (blue, green, red,
// alpha); pf1bit is a black-and-white mask (kept as 24-bit pixels whose canvas
// maps colours in BitBlt). Loads BMP, PNG, JPEG, GIF and ICO; saves BMP.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };

class TBitmap : public TGraphic
{
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = pf24bit);
    ~TBitmap() override;
    LW_CLASSNAME(TBitmap)

    void Assign(TPersistent *Source) override;

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void SetWidth(int w) override { SetSize(w, Height()); }
    void SetHeight(int h) override { SetSize(Width(), h); }
    // Keeps the pixels of the overlapping part; new pixels are white for
    // 24-bit and zero (transparent black) for 32-bit bitmaps.
    void SetSize(int w, int h);

    TPixelFormat PixelFormat() const { return m_format; }
    void SetPixelFormat(TPixelFormat f);
    TAlphaFormat AlphaFormat() const { return m_alphaFormat; }
    void SetAlphaFormat(TAlphaFormat f) { m_alphaFormat = f; Changed(); }
    bool Monochrome() const { return m_format == pf1bit; }
    void SetMonochrome(bool v) { SetPixelFormat(v ? pf1bit : pf24bit); }

    // Automatic (tmAuto): the top-left pixel; fixed: the colour set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c); // switches to tmFixed
    TTransparentMode TransparentMode() const { return m_transparentMode; }
    void SetTransparentMode(TTransparentMode m);

    TCanvas *Canvas() { return &m_canvas; }
    // Row y: 3 bytes per pixel (B,G,R) for pf24bit/pf1bit, 4 (B,G,R,A) for pf32bit.
    // Throws EInvalidGraphicOperation outside 0..Height-1.
    unsigned char *ScanLine(int y);
    const unsigned char *ScanLine(int y) const;
    int BytesPerScanLine() const { return int(m_image.bytesPerLine()); }

    // Loads a bitmap of the resource table; EResNotFound when missing.
    void LoadFromResourceName(const QString &name);
    using TGraphic::LoadFromStream;
    using TGraphic::SaveToStream;
    void LoadFromStream(QIODevice &stream) override;
    void SaveToStream(QIODevice &stream) override; // BMP
    void LoadFromImage(const QImage &image);       // pf32bit when it has alpha, else pf24bit
    void Draw(TCanvas *canvas, const TRect &r) override;
    QImage ToImage() const override;

    // The pixel store; after changing it directly call Changed().
    QImage &Image() { return m_image; }
    const QImage &Image() const { return m_image; }
    void Dormant() {}
    void FreeImage() {}
    void Changed() { TGraphic::Changed(); }
    void Mask(TColor transparentColor); // turns into a pf1bit mask: that colour white, others black

private:
    QImage m_image;
    TCanvas m_canvas;
    TPixelFormat m_format = pf24bit;
    TAlphaFormat m_alphaFormat = afIgnored;
    TTransparentMode m_transparentMode = tmAuto;
    TColor m_transparentColor = clDefault;
};

// TJPEGImage: a bitmap saved as JPEG (through libjpeg's Qt reader/writer).
class TJPEGImage : public TBitmap
{
public:
    LW_CLASSNAME(TJPEGImage)
    int CompressionQuality = 90;
    bool Grayscale = false;
    using TBitmap::SaveToStream;
    void SaveToStream(QIODevice &stream) override;
};

// TPngImage: a bitmap that keeps its alpha and saves as PNG.
class TPngImage : public TBitmap
{
public:
    LW_CLASSNAME(TPngImage)
    using TBitmap::SaveToStream;
    void SaveToStream(QIODevice &stream) override;
};

// ---------------------------------------------------------------------------
// TIcon: a colour image with a mask (kept as alpha). Loads ICO (the largest
// image of the file) and any format a bitmap loads; saves ICO.
class TIcon : public TGraphic
{
public:
    TIcon();
    LW_CLASSNAME(TIcon)
    void Assign(TPersistent *Source) override;

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    bool Transparent() const override { return true; }
    void Draw(TCanvas *canvas, const TRect &r) override;
    QImage ToImage() const override { return m_image; }
    using TGraphic::LoadFromStream;
    using TGraphic::SaveToStream;
    void LoadFromStream(QIODevice &stream) override;
    void SaveToStream(QIODevice &stream) override;
    void LoadFromResourceName(const QString &name);
    void SetImage(const QImage &image);
    const QImage &Image() const { return m_image; }

private:
    QImage m_image; // ARGB32
};

// ---------------------------------------------------------------------------
// TPicture: holds one graphic of any registered class, chosen by the file
// extension on load.
class TPicture : public TPersistent
{
public:
    TPicture();
    ~TPicture() override;
    LW_CLASSNAME(TPicture)

    void Assign(TPersistent *Source) override; // TPicture or TGraphic (copied), nullptr clears

    TGraphic *Graphic() const { return m_graphic.get(); }
    void SetGraphic(TGraphic *g);    // copies g (g stays the caller's)
    void TakeGraphic(TGraphic *g);   // takes ownership
    // The graphic as a bitmap; replaces another class with an empty bitmap.
    TBitmap *Bitmap();
    TIcon *Icon();
    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }
    void LoadFromFile(const QString &fileName); // EInvalidGraphic for an unknown extension
    void SaveToFile(const QString &fileName);
    void LoadFromStream(QIODevice &stream);     // format found from the data
    void SaveToStream(QIODevice &stream);
    void LoadFromStream(TStream *stream);
    void SaveToStream(TStream *stream);

    TNotifyEvent OnChange;

    // Extension without the dot, compared case-insensitively.
    using TGraphicFactory = std::function<TGraphic *()>;
    static void RegisterFileFormat(const QString &ext, const QString &description, TGraphicFactory factory);
    static void UnregisterFileFormat(const QString &ext);
    // "All (*.bmp;*.png...)|*.bmp;*.png...|Bitmaps (*.bmp)|*.bmp|..." for file dialogs.
    static QString GraphicFilter();

private:
    void Changed();
    std::unique_ptr<TGraphic> m_graphic;
};

// ---------------------------------------------------------------------------
// TImageList: equal-sized images drawn by index, each with its mask.
enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

class TImageList : public TComponent
{
public:
    explicit TImageList(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TImageList)
    void Assign(TPersistent *Source) override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Changing the size clears the list. A list of width or height 0 holds
    // no images (adding to it adds nothing); it still widens the tabs of a
    // tab strip by its size.
    bool Sizeless() const { return m_width == 0 || m_height == 0; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    int Count() const { return int(m_images.size()); }
    TColor BkColor = clNone;
    TColor BlendColor = clNone;
    TDrawingStyle DrawingStyle = dsNormal;
    TImageType ImageType = itImage;
    bool Masked = true;

    // A bitmap wider than Width adds one image per Width-wide column. The
    // mask (may be null): white pixels are transparent. Returns the first
    // index added, or -1 for a null/empty bitmap.
    int Add(TBitmap *image, TBitmap *mask);
    // Pixels of the colour are transparent (clDefault: the top-left pixel of
    // each image).
    int AddMasked(TBitmap *image, TColor maskColor);
    int AddIcon(TIcon *icon);
    int AddImage(const QImage &image); // ARGB32, scaled to the list size when it differs
    void Insert(int index, TBitmap *image, TBitmap *mask);
    void Replace(int index, TBitmap *image, TBitmap *mask);
    void Delete(int index);           // EInvalidOperation outside 0..Count-1
    void Clear();
    void Move(int curIndex, int newIndex);

    // Draws image `index` with its mask; a disabled image is drawn greyed.
    // An index outside the list draws nothing.
    void Draw(TCanvas *canvas, int x, int y, int index, bool enabled = true);
    void Draw(TCanvas *canvas, int x, int y, int index, TDrawingStyle style, TImageType type, bool enabled);
    // Sets the bitmap to image `index` (pf32bit, transparent pixels with
    // alpha 0, afDefined). False outside the list.
    bool GetBitmap(int index, TBitmap *image);
    bool GetIcon(int index, TIcon *icon);
    QImage Image(int index) const; // ARGB32; null outside the list

    TNotifyEvent OnChange;

private:
    void Changed();
    QImage Prepared(const QImage &image) const;
    int m_width = 16;
    int m_height = 16;
    std::vector<QImage> m_images; // ARGB32, alpha from the mask
};

// ---------------------------------------------------------------------------
// Decoding of encoded picture bytes for pictures that keep their own data
// (the HTML engine's pictures): the first image the readers find in the data.
enum TPictureDecodeResult { pdOk, pdNoData, pdUnknownFormat, pdFailed };
// BMP, ICO, JPEG, GIF, PNG and whatever else the readers know. On success the
// target holds the image (pf32bit with alpha when the image has any, else
// pf24bit); otherwise the target is left as it was.
// Limit_MB bounds the memory the decoder may take for the image: a small
// file can declare a picture of gigabytes.
TPictureDecodeResult DecodePictureBytes(const QByteArray &Data, TBitmap &Target, int Limit_MB = 256);

// Raw data resources (what a module's RCDATA resources hold), by name,
// compared case-insensitively. A null array when the name is not registered.
void RegisterResourceData(const QString &name, const QByteArray &data);
void UnregisterResourceData(const QString &name);
QByteArray FindResourceData(const QString &name);

// The shell's icon of a file or folder (a path that does not exist is asked
// by its kind alone: folder when it ends with a separator, else file), 16 or
// 32 pixels. False when the desktop offers none.
bool SystemFileIcon(const QString &Path, bool Large, TIcon &Icon);
