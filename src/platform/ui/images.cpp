#include "platform/ui/images.h"

#include "platform/rtl/atomic_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <map>

// ---------------------------------------------------------------------------
// Resource table.

namespace {

QMutex &ResMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, std::function<QImage()>> &ResTable()
{
    static QHash<QString, std::function<QImage()>> t;
    return t;
}

} // namespace

void RegisterResourceBitmap(const QString &name, std::function<QImage()> maker)
{
    QMutexLocker lock(&ResMutex());
    ResTable().insert(name.toUpper(), std::move(maker));
}

void UnregisterResourceBitmap(const QString &name)
{
    QMutexLocker lock(&ResMutex());
    ResTable().remove(name.toUpper());
}

QImage FindResourceBitmap(const QString &name)
{
    std::function<QImage()> maker;
    {
        QMutexLocker lock(&ResMutex());
        auto it = ResTable().constFind(name.toUpper());
        if (it == ResTable().constEnd())
            return QImage();
        maker = *it;
    }
    return maker ? maker() : QImage();
}

bool ResourceBitmapExists(const QString &name)
{
    QMutexLocker lock(&ResMutex());
    return ResTable().contains(name.toUpper());
}

// ---------------------------------------------------------------------------
// TGraphic.

void TGraphic::SetTransparent(bool v)
{
    if (v == m_transparent)
        return;
    m_transparent = v;
    Changed();
}

void TGraphic::Changed()
{
    Modified = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::LoadFromFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    LoadFromStream(f);
}

void TGraphic::SaveToFile(const QString &fileName) { AtomicWriteFile(fileName, SaveToBytes()); }

void TGraphic::LoadFromBytes(const QByteArray &data)
{
    QBuffer b;
    b.setData(data);
    b.open(QIODevice::ReadOnly);
    LoadFromStream(b);
}

QByteArray TGraphic::SaveToBytes()
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    SaveToStream(b);
    return b.data();
}

namespace {

// Bytes of a graphic read from a stream's position; a BMP ends where its
// header says, so data after it stays in the stream.
QByteArray TakeGraphicBytes(TStream *stream)
{
    const int64_t pos = stream->Position();
    QByteArray data = stream->ReadAll();
    if (data.size() >= 6 && data.startsWith("BM")) {
        const auto *d = reinterpret_cast<const uchar *>(data.constData());
        const qint64 size = qint64(d[2]) | (qint64(d[3]) << 8) | (qint64(d[4]) << 16) | (qint64(d[5]) << 24);
        if (size >= 26 && size < data.size()) {
            data.truncate(size);
            stream->SetPosition(pos + size);
        }
    }
    return data;
}

} // namespace

void TGraphic::LoadFromStream(TStream *stream)
{
    if (!stream)
        return;
    LoadFromBytes(TakeGraphicBytes(stream));
}

void TGraphic::SaveToStream(TStream *stream)
{
    if (stream)
        stream->WriteBuffer(SaveToBytes());
}

// ---------------------------------------------------------------------------
// TBitmap.

namespace {

QImage::Format StorageFormat(TPixelFormat f) { return f == pf32bit ? QImage::Format_ARGB32 : QImage::Format_BGR888; }

QImage ReadImage(QIODevice &stream, const char *what)
{
    const QByteArray data = stream.readAll();
    QBuffer buf;
    buf.setData(data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    reader.setDecideFormatFromContent(true);
    QImage best;
    // Icon files hold several images: take the largest.
    int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage img = reader.read();
        if (img.isNull())
            break;
        if (best.isNull() || img.width() * img.height() > best.width() * best.height())
            best = img;
        if (reader.format() != "ico")
            break;
    }
    if (best.isNull())
        throw EInvalidGraphic(QStringLiteral("%1 image is not valid").arg(QLatin1String(what)));
    return best;
}

inline bool IsOpaqueFormat(const QImage &img) { return !img.hasAlphaChannel(); }

} // namespace

TBitmap::TBitmap() : m_canvas(&m_image) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : m_canvas(&m_image)
{
    m_format = format;
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(TPersistent *Source)
{
    if (auto *b = dynamic_cast<TBitmap *>(Source)) {
        if (b == this)
            return;
        m_image = b->m_image;
        m_format = b->m_format;
        m_alphaFormat = b->m_alphaFormat;
        m_transparentMode = b->m_transparentMode;
        m_transparentColor = b->m_transparentColor;
        m_transparent = b->m_transparent;
        m_canvas.Monochrome = b->m_canvas.Monochrome;
        Changed();
        return;
    }
    if (auto *g = dynamic_cast<TGraphic *>(Source)) {
        LoadFromImage(g->ToImage());
        return;
    }
    if (!Source) {
        m_image = QImage();
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::SetSize(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == Width() && h == Height() && !m_image.isNull())
        return;
    if (w == 0 || h == 0) {
        m_image = QImage();
        Changed();
        return;
    }
    QImage n(w, h, StorageFormat(m_format));
    if (m_format == pf32bit)
        n.fill(0);
    else
        n.fill(Qt::white);
    if (!m_image.isNull()) {
        const QImage old = m_image.convertToFormat(n.format());
        const int cw = std::min(w, old.width()), ch = std::min(h, old.height());
        const int bpp = n.depth() / 8;
        for (int y = 0; y < ch; ++y)
            memcpy(n.scanLine(y), old.constScanLine(y), size_t(cw) * size_t(bpp));
    }
    m_image = n;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat f)
{
    if (f == m_format)
        return;
    m_format = f;
    m_canvas.Monochrome = f == pf1bit;
    if (!m_image.isNull()) {
        if (f == pf1bit) {
            QImage n(m_image.size(), QImage::Format_BGR888);
            for (int y = 0; y < n.height(); ++y) {
                uchar *d = n.scanLine(y);
                for (int x = 0; x < n.width(); ++x) {
                    const QRgb v = m_image.pixel(x, y);
                    const uchar c = qGray(v) >= 128 ? 0xFF : 0;
                    d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = c;
                }
            }
            m_image = n;
        } else {
            m_image = m_image.convertToFormat(StorageFormat(f));
        }
    }
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (m_transparentMode == tmFixed && m_transparentColor != clDefault)
        return m_transparentColor;
    if (m_image.isNull())
        return clDefault;
    const QRgb v = m_image.pixel(0, 0);
    return RGB(qRed(v), qGreen(v), qBlue(v));
}

void TBitmap::SetTransparentColor(TColor c)
{
    m_transparentColor = c;
    m_transparentMode = c == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m)
{
    if (m == m_transparentMode)
        return;
    m_transparentMode = m;
    if (m == tmAuto)
        m_transparentColor = clDefault;
    else if (m_transparentColor == clDefault)
        m_transparentColor = TransparentColor();
    Changed();
}

unsigned char *TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation(QStringLiteral("Scan line index out of range"));
    return m_image.scanLine(y);
}

const unsigned char *TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= Height())
        throw EInvalidGraphicOperation(QStringLiteral("Scan line index out of range"));
    return m_image.constScanLine(y);
}

void TBitmap::LoadFromResourceName(const QString &name)
{
    const QImage img = FindResourceBitmap(name);
    if (img.isNull())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    LoadFromImage(img);
}

void TBitmap::LoadFromImage(const QImage &image)
{
    if (image.isNull()) {
        m_image = QImage();
        Changed();
        return;
    }
    if (IsOpaqueFormat(image)) {
        m_format = pf24bit;
        m_alphaFormat = afIgnored;
    } else {
        m_format = pf32bit;
        m_alphaFormat = afDefined;
    }
    m_canvas.Monochrome = false;
    m_image = image.convertToFormat(StorageFormat(m_format));
    Changed();
}

void TBitmap::LoadFromStream(QIODevice &stream) { LoadFromImage(ReadImage(stream, "Bitmap")); }

void TBitmap::SaveToStream(QIODevice &stream)
{
    QImageWriter w(&stream, "bmp");
    const QImage out = m_format == pf32bit ? m_image : m_image.convertToFormat(QImage::Format_RGB32);
    if (!w.write(out))
        throw EWriteError(QStringLiteral("Cannot write bitmap: %1").arg(w.errorString()));
}

QImage TBitmap::ToImage() const
{
    if (m_image.isNull())
        return QImage();
    QImage img;
    if (m_format == pf32bit && m_alphaFormat == afPremultiplied) {
        img = m_image.convertToFormat(QImage::Format_ARGB32);
        img.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        img = img.convertToFormat(QImage::Format_ARGB32);
    } else if (m_format == pf32bit && m_alphaFormat == afDefined) {
        img = m_image.convertToFormat(QImage::Format_ARGB32);
    } else {
        img = m_image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    }
    if (m_transparent) {
        const TColor tc = ColorToRGB(TransparentColor());
        const QRgb key = (QRgb(GetRValue(tc)) << 16) | (QRgb(GetGValue(tc)) << 8) | QRgb(GetBValue(tc));
        for (int y = 0; y < img.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    return img;
}

void TBitmap::Draw(TCanvas *canvas, const TRect &r)
{
    if (!canvas || Empty())
        return;
    const bool blend = m_transparent || (m_format == pf32bit && m_alphaFormat != afIgnored);
    if (!blend && canvas->CopyMode != SRCCOPY) {
        canvas->StretchBlt(r.Left, r.Top, r.Width(), r.Height(), &m_canvas, 0, 0, Width(), Height(), canvas->CopyMode);
        return;
    }
    const QImage img = ToImage();
    canvas->DrawImage(r, img, img.rect());
}

void TBitmap::Mask(TColor transparentColor)
{
    if (m_image.isNull())
        return;
    const TColor tc = ColorToRGB(transparentColor);
    QImage n(m_image.size(), QImage::Format_BGR888);
    for (int y = 0; y < n.height(); ++y) {
        uchar *d = n.scanLine(y);
        for (int x = 0; x < n.width(); ++x) {
            const QRgb v = m_image.pixel(x, y);
            const uchar c = RGB(qRed(v), qGreen(v), qBlue(v)) == tc ? 0xFF : 0;
            d[3 * x] = d[3 * x + 1] = d[3 * x + 2] = c;
        }
    }
    m_image = n;
    m_format = pf1bit;
    m_canvas.Monochrome = true;
    Changed();
}

void TJPEGImage::SaveToStream(QIODevice &stream)
{
    QImageWriter w(&stream, "jpeg");
    w.setQuality(std::clamp(CompressionQuality, 1, 100));
    QImage out = Image().convertToFormat(QImage::Format_RGB32);
    if (Grayscale)
        out = out.convertToFormat(QImage::Format_Grayscale8);
    if (!w.write(out))
        throw EWriteError(QStringLiteral("Cannot write JPEG image: %1").arg(w.errorString()));
}

void TPngImage::SaveToStream(QIODevice &stream)
{
    QImageWriter w(&stream, "png");
    if (!w.write(ToImage()))
        throw EWriteError(QStringLiteral("Cannot write PNG image: %1").arg(w.errorString()));
}

// ---------------------------------------------------------------------------
// TIcon.

TIcon::TIcon() { m_transparent = true; }

void TIcon::Assign(TPersistent *Source)
{
    if (auto *i = dynamic_cast<TIcon *>(Source)) {
        if (i != this)
            SetImage(i->m_image);
        return;
    }
    if (auto *g = dynamic_cast<TGraphic *>(Source)) {
        SetImage(g->ToImage());
        return;
    }
    if (!Source) {
        SetImage(QImage());
        return;
    }
    TGraphic::Assign(Source);
}

void TIcon::SetImage(const QImage &image)
{
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TIcon::SetWidth(int w)
{
    if (w == Width())
        return;
    SetImage(m_image.isNull() ? QImage() : m_image.scaled(std::max(1, w), Height()));
}

void TIcon::SetHeight(int h)
{
    if (h == Height())
        return;
    SetImage(m_image.isNull() ? QImage() : m_image.scaled(Width(), std::max(1, h)));
}

void TIcon::Draw(TCanvas *canvas, const TRect &r)
{
    if (canvas && !Empty())
        canvas->DrawImage(r, m_image, m_image.rect());
}

void TIcon::LoadFromStream(QIODevice &stream) { SetImage(ReadImage(stream, "Icon")); }

void TIcon::SaveToStream(QIODevice &stream)
{
    QImageWriter w(&stream, "ico");
    if (!w.write(m_image))
        throw EWriteError(QStringLiteral("Cannot write icon: %1").arg(w.errorString()));
}

void TIcon::LoadFromResourceName(const QString &name)
{
    const QImage img = FindResourceBitmap(name);
    if (img.isNull())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    SetImage(img);
}

// ---------------------------------------------------------------------------
// TPicture.

namespace {

struct FileFormat
{
    QString ext;
    QString description;
    TPicture::TGraphicFactory factory;
};

QMutex &FormatMutex()
{
    static QMutex m;
    return m;
}

std::vector<FileFormat> &Formats()
{
    static std::vector<FileFormat> f = {
        {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), [] { return new TBitmap; }},
        {QStringLiteral("png"), QStringLiteral("Portable Network Graphics"), [] { return new TPngImage; }},
        {QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), [] { return new TJPEGImage; }},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), [] { return new TJPEGImage; }},
        {QStringLiteral("gif"), QStringLiteral("GIF Image"), [] { return new TBitmap; }},
        {QStringLiteral("ico"), QStringLiteral("Icons"), [] { return new TIcon; }},
    };
    return f;
}

TPicture::TGraphicFactory FactoryFor(const QString &ext)
{
    QMutexLocker lock(&FormatMutex());
    for (const FileFormat &f : Formats())
        if (f.ext.compare(ext, Qt::CaseInsensitive) == 0)
            return f.factory;
    return {};
}

// A new graphic of the same class as g, for copying.
TGraphic *SameClass(const TGraphic *g)
{
    std::vector<TPicture::TGraphicFactory> factories;
    {
        QMutexLocker lock(&FormatMutex());
        for (const FileFormat &f : Formats())
            factories.push_back(f.factory);
    }
    for (const auto &make : factories) {
        std::unique_ptr<TGraphic> n(make());
        if (n && n->ClassName() == g->ClassName())
            return n.release();
    }
    if (dynamic_cast<const TIcon *>(g))
        return new TIcon;
    return new TBitmap;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TPicture::Assign(TPersistent *Source)
{
    if (!Source) {
        m_graphic.reset();
        Changed();
        return;
    }
    if (auto *p = dynamic_cast<TPicture *>(Source)) {
        if (p != this)
            SetGraphic(p->Graphic());
        return;
    }
    if (auto *g = dynamic_cast<TGraphic *>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::SetGraphic(TGraphic *g)
{
    if (!g) {
        m_graphic.reset();
        Changed();
        return;
    }
    if (g == m_graphic.get())
        return;
    std::unique_ptr<TGraphic> n(SameClass(g));
    n->Assign(g);
    n->SetTransparent(g->Transparent());
    TakeGraphic(n.release());
}

void TPicture::TakeGraphic(TGraphic *g)
{
    m_graphic.reset(g);
    if (m_graphic)
        m_graphic->OnChange = [this](TObject *) { Changed(); };
    Changed();
}

TBitmap *TPicture::Bitmap()
{
    if (auto *b = dynamic_cast<TBitmap *>(m_graphic.get()))
        return b;
    TakeGraphic(new TBitmap);
    return static_cast<TBitmap *>(m_graphic.get());
}

TIcon *TPicture::Icon()
{
    if (auto *i = dynamic_cast<TIcon *>(m_graphic.get()))
        return i;
    TakeGraphic(new TIcon);
    return static_cast<TIcon *>(m_graphic.get());
}

void TPicture::LoadFromFile(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix();
    TGraphicFactory make = FactoryFor(ext);
    if (!make)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    // The old picture stays when the file cannot be read.
    std::unique_ptr<TGraphic> g(make());
    g->LoadFromFile(fileName);
    TakeGraphic(g.release());
}

void TPicture::SaveToFile(const QString &fileName)
{
    if (m_graphic)
        m_graphic->SaveToFile(fileName);
}

void TPicture::LoadFromStream(QIODevice &stream)
{
    const QByteArray data = stream.readAll();
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    const QByteArray fmt = QImageReader::imageFormat(&probe);
    TGraphicFactory make = FactoryFor(QString::fromLatin1(fmt.isEmpty() ? QByteArray("bmp") : fmt));
    if (!make)
        make = [] { return new TBitmap; };
    std::unique_ptr<TGraphic> g(make());
    g->LoadFromBytes(data);
    TakeGraphic(g.release());
}

void TPicture::SaveToStream(QIODevice &stream)
{
    if (m_graphic)
        m_graphic->SaveToStream(stream);
}

void TPicture::LoadFromStream(TStream *stream)
{
    if (!stream)
        return;
    QBuffer b;
    b.setData(TakeGraphicBytes(stream));
    b.open(QIODevice::ReadOnly);
    LoadFromStream(b);
}

void TPicture::SaveToStream(TStream *stream)
{
    if (stream && m_graphic)
        m_graphic->SaveToStream(stream);
}

void TPicture::RegisterFileFormat(const QString &ext, const QString &description, TGraphicFactory factory)
{
    QMutexLocker lock(&FormatMutex());
    auto &f = Formats();
    for (FileFormat &ff : f) {
        if (ff.ext.compare(ext, Qt::CaseInsensitive) == 0) {
            ff.description = description;
            ff.factory = std::move(factory);
            return;
        }
    }
    f.push_back(FileFormat{ext.toLower(), description, std::move(factory)});
}

void TPicture::UnregisterFileFormat(const QString &ext)
{
    QMutexLocker lock(&FormatMutex());
    auto &f = Formats();
    f.erase(std::remove_if(f.begin(), f.end(),
                           [&](const FileFormat &ff) { return ff.ext.compare(ext, Qt::CaseInsensitive) == 0; }),
            f.end());
}

QString TPicture::GraphicFilter()
{
    QMutexLocker lock(&FormatMutex());
    QStringList all, parts;
    for (const FileFormat &f : Formats()) {
        const QString mask = QStringLiteral("*.") + f.ext;
        all << mask;
        parts << QStringLiteral("%1 (%2)|%2").arg(f.description, mask);
    }
    const QString joined = all.join(QLatin1Char(';'));
    return QStringLiteral("All (%1)|%1|").arg(joined) + parts.join(QLatin1Char('|'));
}

// ---------------------------------------------------------------------------
// TImageList.

TImageList::TImageList(TComponent *AOwner) : TComponent(AOwner) {}

void TImageList::Assign(TPersistent *Source)
{
    if (auto *l = dynamic_cast<TImageList *>(Source)) {
        if (l == this)
            return;
        m_width = l->m_width;
        m_height = l->m_height;
        m_images = l->m_images;
        BkColor = l->BkColor;
        BlendColor = l->BlendColor;
        DrawingStyle = l->DrawingStyle;
        ImageType = l->ImageType;
        Masked = l->Masked;
        Changed();
        return;
    }
    TComponent::Assign(Source);
}

void TImageList::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TImageList::SetWidth(int w) { SetSize(w, m_height); }
void TImageList::SetHeight(int h) { SetSize(m_width, h); }

void TImageList::SetSize(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    m_images.clear();
    Changed();
}

QImage TImageList::Prepared(const QImage &image) const
{
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (img.size() != QSize(m_width, m_height)) {
        // A smaller image sits at the top-left of a transparent cell.
        QImage cell(m_width, m_height, QImage::Format_ARGB32);
        cell.fill(0);
        for (int y = 0; y < std::min(m_height, img.height()); ++y)
            memcpy(cell.scanLine(y), img.constScanLine(y), size_t(std::min(m_width, img.width())) * 4);
        img = cell;
    }
    return img;
}

namespace {

// Splits a bitmap into cells of the list's width (one per column).
std::vector<QImage> Cells(const QImage &src, int w, int h)
{
    std::vector<QImage> out;
    if (src.isNull())
        return out;
    const int n = std::max(1, src.width() / w);
    for (int i = 0; i < n; ++i)
        out.push_back(src.copy(i * w, 0, std::min(w, src.width()), std::min(h, src.height())));
    return out;
}

QImage OpaqueOf(TBitmap *b)
{
    if (b->PixelFormat() == pf32bit && b->AlphaFormat() != afIgnored)
        return b->ToImage();
    return b->Image().convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int TImageList::Add(TBitmap *image, TBitmap *mask)
{
    if (!image || image->Empty() || Sizeless())
        return -1;
    const int first = Count();
    const std::vector<QImage> cells = Cells(OpaqueOf(image), m_width, m_height);
    const std::vector<QImage> masks =
        mask && !mask->Empty() ? Cells(mask->Image().convertToFormat(QImage::Format_RGB32), m_width, m_height)
                               : std::vector<QImage>();
    for (size_t i = 0; i < cells.size(); ++i) {
        QImage c = Prepared(cells[i]);
        if (i < masks.size()) {
            const QImage &m = masks[i];
            for (int y = 0; y < std::min(c.height(), m.height()); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(c.scanLine(y));
                const QRgb *ml = reinterpret_cast<const QRgb *>(m.constScanLine(y));
                for (int x = 0; x < std::min(c.width(), m.width()); ++x)
                    if (qGray(ml[x]) >= 128)
                        line[x] = 0; // white in the mask: transparent
            }
        }
        m_images.push_back(c);
    }
    Changed();
    return first;
}

int TImageList::AddMasked(TBitmap *image, TColor maskColor)
{
    if (!image || image->Empty() || Sizeless())
        return -1;
    const int first = Count();
    for (const QImage &cell : Cells(OpaqueOf(image), m_width, m_height)) {
        QImage c = Prepared(cell);
        TColor key = maskColor;
        if (key == clDefault) {
            const QRgb v = cell.pixel(0, 0);
            key = RGB(qRed(v), qGreen(v), qBlue(v));
        }
        key = ColorToRGB(key);
        const QRgb k = (QRgb(GetRValue(key)) << 16) | (QRgb(GetGValue(key)) << 8) | QRgb(GetBValue(key));
        for (int y = 0; y < c.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(c.scanLine(y));
            for (int x = 0; x < c.width(); ++x)
                if ((line[x] & 0xFFFFFF) == k)
                    line[x] = 0;
        }
        m_images.push_back(c);
    }
    Changed();
    return first;
}

int TImageList::AddIcon(TIcon *icon)
{
    if (!icon || icon->Empty())
        return -1;
    return AddImage(icon->Image());
}

int TImageList::AddImage(const QImage &image)
{
    if (image.isNull() || Sizeless())
        return -1;
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (img.size() != QSize(m_width, m_height))
        img = img.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(img);
    Changed();
    return Count() - 1;
}

void TImageList::Insert(int index, TBitmap *image, TBitmap *mask)
{
    if (index < 0 || index > Count())
        throw EInvalidOperation(QStringLiteral("Invalid image list index %1").arg(index));
    TImageList tmp;
    tmp.SetSize(m_width, m_height);
    tmp.Add(image, mask);
    m_images.insert(m_images.begin() + index, tmp.m_images.begin(), tmp.m_images.end());
    Changed();
}

void TImageList::Replace(int index, TBitmap *image, TBitmap *mask)
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation(QStringLiteral("Invalid image list index %1").arg(index));
    TImageList tmp;
    tmp.SetSize(m_width, m_height);
    if (tmp.Add(image, mask) < 0)
        return;
    m_images[size_t(index)] = tmp.m_images[0];
    Changed();
}

void TImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation(QStringLiteral("Invalid image list index %1").arg(index));
    m_images.erase(m_images.begin() + index);
    Changed();
}

void TImageList::Clear()
{
    if (m_images.empty())
        return;
    m_images.clear();
    Changed();
}

void TImageList::Move(int curIndex, int newIndex)
{
    if (curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count())
        throw EInvalidOperation(QStringLiteral("Invalid image list index"));
    QImage img = m_images[size_t(curIndex)];
    m_images.erase(m_images.begin() + curIndex);
    m_images.insert(m_images.begin() + newIndex, img);
    Changed();
}

QImage TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    return m_images[size_t(index)];
}

void TImageList::Draw(TCanvas *canvas, int x, int y, int index, bool enabled)
{
    Draw(canvas, x, y, index, DrawingStyle, ImageType, enabled);
}

void TImageList::Draw(TCanvas *canvas, int x, int y, int index, TDrawingStyle style, TImageType type, bool enabled)
{
    if (!canvas || index < 0 || index >= Count())
        return;
    const QImage &src = m_images[size_t(index)];
    const TRect r = Bounds(x, y, m_width, m_height);
    if (type == itMask) {
        QImage m(src.size(), QImage::Format_ARGB32);
        for (int yy = 0; yy < src.height(); ++yy)
            for (int xx = 0; xx < src.width(); ++xx)
                m.setPixel(xx, yy, qAlpha(src.pixel(xx, yy)) ? 0xFF000000u : 0xFFFFFFFFu);
        canvas->DrawImage(r, m, m.rect());
        return;
    }
    if (style != dsTransparent && BkColor != clNone) {
        QImage bk(src.size(), QImage::Format_ARGB32);
        bk.fill(ColorToQColor(BkColor));
        canvas->DrawImage(r, bk, bk.rect());
    }
    if (!enabled) {
        // The greyed look: the shape in the highlight colour, offset by one
        // pixel, under the shape in the shadow colour.
        auto shape = [&](TColor c) {
            QImage s(src.size(), QImage::Format_ARGB32);
            const QRgb v = ColorToQColor(c).rgb();
            for (int yy = 0; yy < src.height(); ++yy)
                for (int xx = 0; xx < src.width(); ++xx) {
                    const QRgb p = src.pixel(xx, yy);
                    s.setPixel(xx, yy, (qAlpha(p) >= 128 && qGray(p) < 192) ? v : 0u);
                }
            return s;
        };
        const QImage hi = shape(clBtnHighlight), sh = shape(clBtnShadow);
        canvas->DrawImage(Bounds(x + 1, y + 1, m_width, m_height), hi, hi.rect());
        canvas->DrawImage(r, sh, sh.rect());
        return;
    }
    QImage img = src;
    if (style == dsFocus || style == dsSelected) {
        const TColor blend = BlendColor == clNone ? clHighlight : BlendColor;
        const QColor bc = ColorToQColor(blend);
        const int pct = style == dsSelected ? 50 : 25;
        for (int yy = 0; yy < img.height(); ++yy) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx) {
                const QRgb p = line[xx];
                if (!qAlpha(p))
                    continue;
                line[xx] = qRgba((qRed(p) * (100 - pct) + bc.red() * pct) / 100,
                                 (qGreen(p) * (100 - pct) + bc.green() * pct) / 100,
                                 (qBlue(p) * (100 - pct) + bc.blue() * pct) / 100, qAlpha(p));
            }
        }
    }
    canvas->DrawImage(r, img, img.rect());
}

bool TImageList::GetBitmap(int index, TBitmap *image)
{
    if (!image || index < 0 || index >= Count())
        return false;
    image->LoadFromImage(m_images[size_t(index)]);
    image->SetPixelFormat(pf32bit);
    image->SetAlphaFormat(afDefined);
    return true;
}

bool TImageList::GetIcon(int index, TIcon *icon)
{
    if (!icon || index < 0 || index >= Count())
        return false;
    icon->SetImage(m_images[size_t(index)]);
    return true;
}
