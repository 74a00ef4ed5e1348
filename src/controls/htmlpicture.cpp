#include "controls/htmlpicture.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"

#include <QBuffer>
#include <algorithm>

namespace {

// A frame starts where a graphic control extension stands directly before an
// image descriptor: 0x21 0xF9 0x04, five bytes, then the separator 0x2C.
bool IsFrameStart(const QByteArray &d, qsizetype i)
{
    return uchar(d[i]) == 0x21 && i + 9 < d.size() && uchar(d[i + 1]) == 0xF9 && uchar(d[i + 2]) == 0x04 &&
           uchar(d[i + 8]) == 0x2C;
}

// Little-endian 16-bit word; 0 past the end (a cut-off file has no more).
uint16_t Word(const QByteArray &d, qsizetype i)
{
    if (i < 0 || i + 1 >= d.size())
        return 0;
    return uint16_t(uchar(d[i]) | (uchar(d[i + 1]) << 8));
}

} // namespace

// ---------------------------------------------------------------------------
// THTMLPicture

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::ResetAnimation()
{
    FFrameCount = -1;
    FNextCount = -1;
    FTimerCount = -1;
    FFrame = 1;
}

void THTMLPicture::SetData(const QByteArray &Bytes)
{
    FDatastream.SetBytes(Bytes);
    FDatastream.SetPosition(0);
    FFrameCount = -1;
}

void THTMLPicture::Decode()
{
    FFrameXPos = 0;
    FFrameYPos = 0;
    FAnimMaxX = 0;
    FAnimMaxY = 0;
    const QByteArray &data = FDatastream.Bytes();
    QByteArray bytes = data;
    if (IsGIF() && FrameCount() >= 1) {
        FAnimMaxX = Word(data, 6);
        FAnimMaxY = Word(data, 8);
        // The header and global tables, then the chosen frame and every later
        // one: the reader shows the chosen frame as its first image.
        bytes.clear();
        bytes.reserve(data.size());
        int frame = 0;
        bool copy = true;
        int64_t canvas_w = FAnimMaxX, canvas_h = FAnimMaxY;
        for (qsizetype i = 0; i < data.size(); ++i) {
            if (IsFrameStart(data, i)) {
                ++frame;
                if (frame == FFrame) {
                    copy = true;
                    FFrameXPos = Word(data, i + 9);
                    FFrameYPos = Word(data, i + 11);
                    FFrameXSize = Word(data, i + 13);
                    FFrameYSize = Word(data, i + 15);
                    canvas_w = std::max<int64_t>(canvas_w, int64_t(FFrameXPos) + FFrameXSize);
                    canvas_h = std::max<int64_t>(canvas_h, int64_t(FFrameYPos) + FFrameYSize);
                } else if (frame == 1) {
                    copy = false;
                }
            }
            if (copy)
                bytes.append(data[i]);
        }
        // The reader draws the frame on a canvas that holds the screen and the
        // frame: a small file whose frame lies far outside its screen would
        // cost a second on every step of the animation.
        if (canvas_w * canvas_h > MaxFramePixels) {
            gpPicture.reset();
            throw EInvalidGraphic(QStringLiteral("Could not load image. The frame is larger than %1 pixels").arg(MaxFramePixels));
        }
    }
    auto decoded = std::make_unique<TBitmap>();
    // The reader is the judge of where frames start: its canvas is bounded
    // too, not only the frame found above.
    switch (DecodePictureBytes(bytes, *decoded, int(MaxFramePixels * 4 / (1024 * 1024)))) {
    case pdOk:
        gpPicture = std::move(decoded);
        return;
    case pdNoData:
        gpPicture.reset();
        throw EInvalidGraphic(QStringLiteral("Empty image stream created"));
    case pdUnknownFormat:
        gpPicture.reset();
        throw EInvalidGraphic(QStringLiteral("Could not load image. Invalid format"));
    case pdFailed:
        break;
    }
    gpPicture.reset();
    throw EInvalidGraphic(QStringLiteral("Could not load image"));
}

void THTMLPicture::Assign(TPersistent *Source)
{
    FIsEmpty = true;
    gpPicture.reset();
    ResetAnimation();
    auto *src = dynamic_cast<THTMLPicture *>(Source);
    if (!src) {
        SetData(QByteArray());
        return;
    }
    SetData(src->FDatastream.Bytes());
    if (FDatastream.Bytes().isEmpty())
        return;
    DecodeNewData();
    Changed();
}

int THTMLPicture::Width() const { return gpPicture ? MulDiv(gpPicture->Width(), FLogPixX, 96) : 0; }
int THTMLPicture::Height() const { return gpPicture ? MulDiv(gpPicture->Height(), FLogPixY, 96) : 0; }

int THTMLPicture::MaxWidth() const
{
    if (!gpPicture)
        return 0;
    return FAnimMaxX > 0 ? int(FAnimMaxX) : Width();
}

int THTMLPicture::MaxHeight() const
{
    if (!gpPicture)
        return 0;
    return FAnimMaxY > 0 ? int(FAnimMaxY) : Height();
}

void THTMLPicture::Draw(TCanvas *Canvas, const TRect &Rect)
{
    if (!Canvas || FIsEmpty || !gpPicture)
        return;
    if (FStretched) {
        gpPicture->Draw(Canvas, Rect);
        return;
    }
    const int w = MulDiv(gpPicture->Width(), Canvas->LogPixelsX(), 96);
    const int h = MulDiv(gpPicture->Height(), Canvas->LogPixelsY(), 96);
    gpPicture->Draw(Canvas, Bounds(Rect.Left, Rect.Top, w, h));
}

QImage THTMLPicture::ToImage() const
{
    if (FIsEmpty || !gpPicture)
        return QImage();
    return gpPicture->ToImage();
}

void THTMLPicture::LoadFromFile(const QString &FileName)
{
    try {
        // Only regular files of sane size: a device or pipe named in a cell's
        // markup must not hang the painting.
        const QByteArray bytes = ReadFileBytes(FileName, MaxFileSize);
        gpPicture.reset();
        ResetAnimation();
        SetData(bytes);
        FIsEmpty = false;
        Decode();
        Changed();
    } catch (const Exception &) {
        FIsEmpty = true;
        gpPicture.reset();
    }
}

void THTMLPicture::DecodeNewData()
{
    FIsEmpty = false;
    try {
        Decode();
    } catch (...) {
        FIsEmpty = true;
        throw;
    }
}

void THTMLPicture::LoadFromStream(QIODevice &Stream)
{
    gpPicture.reset();
    ResetAnimation();
    SetData(Stream.readAll());
    DecodeNewData();
    Changed();
}

void THTMLPicture::LoadFromStream(TStream *Stream)
{
    if (!Stream)
        return;
    Stream->SetPosition(0);
    QByteArray bytes = Stream->ReadAll();
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    LoadFromStream(buf);
}

void THTMLPicture::SaveToStream(QIODevice &Stream) { Stream.write(FDatastream.Bytes()); }

void THTMLPicture::SaveToStream(TStream *Stream)
{
    if (Stream)
        Stream->WriteBuffer(FDatastream.Bytes());
}

void THTMLPicture::ReadData(TStream *Stream)
{
    if (!Stream)
        return;
    gpPicture.reset();
    ResetAnimation();
    SetData(Stream->ReadAll());
    DecodeNewData();
}

void THTMLPicture::WriteData(TStream *Stream) const
{
    if (Stream)
        Stream->WriteBuffer(FDatastream.Bytes());
}

void THTMLPicture::LoadFromResourceName(uintptr_t, const QString &ResName)
{
    QByteArray data = FindResourceData(ResName);
    if (data.isNull())
        return;
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    LoadFromStream(buf);
}

void THTMLPicture::LoadFromResourceID(uintptr_t Instance, int ResID)
{
    LoadFromResourceName(Instance, QString::number(ResID));
}

void THTMLPicture::LoadFromURL(const QString &url)
{
    const QString up = UpperCase(url);
    if (up.startsWith(QLatin1String("RES://"))) {
        FID = url;
        const QString rest = url.mid(6);
        if (!rest.isEmpty())
            LoadFromResourceName(0, rest);
    } else if (up.startsWith(QLatin1String("FILE://"))) {
        FID = url;
        const QString rest = url.mid(7);
        if (!rest.isEmpty())
            LoadFromFile(rest);
    } else if (!FAsynch) {
        FURL = url;
        FID = url;
    } else if (!FThreadBusy) {
        // The download is started in name only: the program fetches nothing,
        // so the picture stays empty and Busy stays set.
        FURL = url;
        FThreadBusy = true;
    }
}

bool THTMLPicture::IsGIF() const
{
    const QByteArray &d = FDatastream.Bytes();
    return d.size() >= 5 && d.startsWith("GIF8");
}

int THTMLPicture::FrameCount()
{
    if (FFrameCount != -1)
        return FFrameCount;
    if (!IsGIF())
        return -1;
    const QByteArray &d = FDatastream.Bytes();
    int n = 0;
    for (qsizetype i = 0; i < d.size(); ++i)
        if (IsFrameStart(d, i))
            ++n;
    FFrameCount = n;
    return n;
}

int THTMLPicture::FrameTime(int i) const
{
    if (!IsGIF())
        return -1;
    const QByteArray &d = FDatastream.Bytes();
    int n = 0;
    for (qsizetype p = 0; p < d.size(); ++p) {
        if (IsFrameStart(d, p) && ++n == i)
            return Word(d, p + 4);
    }
    return -1;
}

void THTMLPicture::SetFrame(int Value)
{
    FFrame = Value;
    if (FDatastream.Bytes().isEmpty())
        return;
    Decode();
    if (OnFrameChange)
        OnFrameChange(this);
}

void THTMLPicture::FrameNext()
{
    ++FFrame;
    if (FFrame > FrameCount())
        FFrame = 1;
}

void THTMLPicture::FramePrev()
{
    --FFrame;
    if (FFrame < 1)
        FFrame = std::max(1, FrameCount());
}

bool THTMLPicture::Step()
{
    if (FIsEmpty || FDatastream.Bytes().isEmpty() || FrameCount() < 2)
        return false;
    bool changed = false;
    if (FNextCount == -1)
        FNextCount = FrameTime(FFrame);
    if (int64_t(FTimerCount) * 10 >= FNextCount) {
        FrameNext();
        try {
            Decode();
        } catch (const Exception &) {
            // A frame the reader cannot show leaves the picture without an
            // image until the next frame; the animation goes on.
        }
        FNextCount += std::max(0, FrameTime(FFrame));
        changed = true;
    }
    ++FTimerCount;
    return changed;
}

// ---------------------------------------------------------------------------
// THTMLPictureCache

THTMLPictureCache::~THTMLPictureCache() { ClearPictures(); }

THTMLPicture *THTMLPictureCache::AddPicture()
{
    auto *p = new THTMLPicture();
    Add(p);
    return p;
}

THTMLPicture *THTMLPictureCache::FindPicture(const QString &ID) const
{
    for (int i = 0; i < Count(); ++i) {
        auto *p = static_cast<THTMLPicture *>(Items(i));
        if (p && p->ID() == ID)
            return p;
    }
    return nullptr;
}

THTMLPicture *THTMLPictureCache::GetPicture(int Index) const { return static_cast<THTMLPicture *>(Items(Index)); }

void THTMLPictureCache::SetPicture(int Index, THTMLPicture *Value) { SetItems(Index, Value); }

void THTMLPictureCache::ClearPictures() { Clear(); }

bool THTMLPictureCache::Animate()
{
    bool any = false;
    for (int i = 0; i < Count(); ++i)
        if (auto *p = GetPicture(i); p && p->Step())
            any = true;
    return any;
}

// ---------------------------------------------------------------------------
// TPictureItem, TPictureCollection, TPictureContainer

TPictureItem::TPictureItem(TCollection *Collection)
    : TCollectionItem(Collection), FPicture(std::make_unique<THTMLPicture>())
{
}

TPictureItem::~TPictureItem() = default;

void TPictureItem::Assign(TPersistent *Source)
{
    auto *src = dynamic_cast<TPictureItem *>(Source);
    if (!src) {
        TCollectionItem::Assign(Source);
        return;
    }
    FName = src->FName;
    FTag = src->FTag;
    FPicture->Assign(src->FPicture.get());
}

void TPictureItem::SetPicture(THTMLPicture *Value) { FPicture->Assign(Value); }

TPictureCollection::TPictureCollection(TPictureContainer *AOwner)
    : TCollection(TCollection::FactoryOf<TPictureItem>()), FOwner(AOwner)
{
}

TPictureItem *TPictureCollection::Add() { return static_cast<TPictureItem *>(TCollection::Add()); }

TPictureItem *TPictureCollection::Insert(int Index)
{
    return static_cast<TPictureItem *>(TCollection::Insert(Index));
}

TPictureItem *TPictureCollection::GetItem(int Index) const { return static_cast<TPictureItem *>(Items(Index)); }

void TPictureCollection::SetItem(int Index, TPictureItem *Value) { SetItems(Index, Value); }

TPersistent *TPictureCollection::Owner() const { return FOwner; }

bool TPictureCollection::Animate()
{
    bool any = false;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Picture()->Step())
            any = true;
    return any;
}

TPictureContainer::TPictureContainer(TComponent *AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TPictureCollection>(this))
{
}

TPictureContainer::~TPictureContainer() = default;

THTMLPicture *TPictureContainer::FindPicture(const QString &Name) const
{
    const QString want = UpperCase(Name);
    for (int i = 0; i < FItems->Count(); ++i) {
        TPictureItem *it = FItems->GetItem(i);
        if (UpperCase(it->Name()) == want)
            return it->Picture();
    }
    return nullptr;
}
