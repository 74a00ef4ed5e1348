#pragma once

#include "platform/ui/canvas.h"
#include "platform/rtl/classes.h"
#include "platform/ui/graphics.h"
#include "platform/ui/images.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/streams.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Pictures shown by the HTML text engine's image tags. A THTMLPicture keeps
// the encoded bytes exactly as loaded and has the platform's image readers
// decode them; for an animated GIF it picks one frame by handing the reader a
// copy of the data that starts at that frame.

// Download notifications: kept for callers that set them; no transfer is
// ever started, so they never fire.
using TDownloadProgressEvent = std::function<void(TObject *Sender, int64_t Pos, int64_t Size)>;
using TDownloadCancelEvent = std::function<void(TObject *Sender, bool &Cancel)>;
using TDownloadErrorEvent = std::function<void(TObject *Sender, const QString &Err)>;

class THTMLPicture : public TGraphic
{
public:
    THTMLPicture();
    ~THTMLPicture() override;
    LW_CLASSNAME(THTMLPicture)

    // Copies the encoded bytes of another THTMLPicture (decoded, OnChange);
    // nullptr or any other source leaves the picture empty.
    void Assign(TPersistent *Source) override;
    // Nothing without a picture. Stretched: the whole picture into Rect;
    // otherwise at Rect's top-left, at its size for the canvas's density.
    void Draw(TCanvas *Canvas, const TRect &Rect) override;
    QImage ToImage() const override;

    bool Empty() const override { return FIsEmpty; }
    int Width() const override;
    int Height() const override;
    // The size is the picture's own.
    void SetWidth(int) override {}
    void SetHeight(int) override {}

    // Loads the file's bytes and decodes them (OnChange). A missing, unreadable,
    // over-large or undecodable file leaves the picture empty; nothing is raised.
    void LoadFromFile(const QString &FileName) override;
    // All bytes of the stream; decoding errors are raised (EInvalidGraphic).
    void LoadFromStream(QIODevice &Stream) override;
    void SaveToStream(QIODevice &Stream) override;
    void LoadFromStream(TStream *Stream); // nothing for nullptr
    void SaveToStream(TStream *Stream);
    // Form streaming of the encoded bytes; ReadData fires no OnChange.
    void ReadData(TStream *Stream);
    void WriteData(TStream *Stream) const;
    void LoadFromClipboardFormat(unsigned short, uintptr_t, uintptr_t) {}
    void SaveToClipboardFormat(unsigned short &, uintptr_t &, uintptr_t &) const {}

    // Data resources of the program (RegisterResourceData); nothing when absent.
    void LoadFromResourceName(uintptr_t Instance, const QString &ResName);
    void LoadFromResourceID(uintptr_t Instance, int ResID);
    // "RES://name", "FILE://path" (prefixes in any case) load; any other
    // address is only remembered: no transfer is ever started.
    void LoadFromURL(const QString &url);

    // 0 without a picture; the animation's logical screen when known, else
    // the picture's size.
    int MaxWidth() const;
    int MaxHeight() const;

    bool IsGIF() const;
    // Frames of a GIF (graphic control extension directly before an image
    // descriptor); -1 for other data.
    int FrameCount();
    // Delay of frame i (1-based) in hundredths of a second; -1 when none.
    int FrameTime(int i) const;
    int Frame() const { return FFrame; }
    // Stores the frame; with data, decodes again (errors raised) and fires
    // OnFrameChange.
    void SetFrame(int Value);
    // Next/previous frame, wrapping; neither decodes.
    void FrameNext();
    void FramePrev();
    // One animation tick (100 ms): true when the shown frame changed.
    bool Step();

    bool Stretch() const { return FStretched; }
    void SetStretch(bool Value) { FStretched = Value; }
    const QString &ID() const { return FID; }
    void SetID(const QString &Value) { FID = Value; }
    const QString &URL() const { return FURL; }
    bool IsDB() const { return FIsDB; }
    void SetIsDB(bool Value) { FIsDB = Value; }
    bool Asynch() const { return FAsynch; }
    void SetAsynch(bool Value) { FAsynch = Value; }
    bool Busy() const { return FThreadBusy; }
    int FrameXPos() const { return FFrameXPos; }
    int FrameYPos() const { return FFrameYPos; }
    int FrameXSize() const { return FFrameXSize; }
    int FrameYSize() const { return FFrameYSize; }
    // The encoded bytes as loaded.
    const QByteArray &Data() const { return FDatastream.Bytes(); }

    TNotifyEvent OnFrameChange;
    TDownloadProgressEvent OnDownLoadProgress;
    TDownloadCancelEvent OnDownLoadCancel;
    TNotifyEvent OnDownLoadComplete;
    TDownloadErrorEvent OnDownLoadError;

    // Files larger than this are not read (a cell's markup may name anything).
    static constexpr int64_t MaxFileSize = 64 * 1024 * 1024;

private:
    // Decodes the data (the chosen frame for a GIF); raises EInvalidGraphic.
    void Decode();
    // Decodes data just set; data that does not decode leaves the picture empty.
    void DecodeNewData();
    void ResetAnimation();
    void SetData(const QByteArray &Bytes);

    TMemoryStream FDatastream;
    bool FIsEmpty = true;
    bool FStretched = false;
    std::unique_ptr<TBitmap> gpPicture;
    int32_t FLogPixX = 96;
    int32_t FLogPixY = 96;
    QString FURL;
    QString FID;
    bool FIsDB = false;
    bool FAsynch = true;
    bool FThreadBusy = false;
    int32_t FFrame = 1;
    int32_t FFrameCount = -1;
    uint16_t FFrameXPos = 0;
    uint16_t FFrameYPos = 0;
    uint16_t FFrameXSize = 0;
    uint16_t FFrameYSize = 0;
    uint16_t FAnimMaxX = 0;
    uint16_t FAnimMaxY = 0;
    int32_t FNextCount = -1;
    int32_t FTimerCount = -1;
};

// Pictures the engine loaded by address, found again by their exact ID.
// Owns what it lists.
class THTMLPictureCache : public TObjectList
{
public:
    LW_CLASSNAME(THTMLPictureCache)
    THTMLPictureCache() : TObjectList(true) {}
    ~THTMLPictureCache() override;

    THTMLPicture *AddPicture();
    // First picture whose ID equals ID exactly (case-sensitive); nullptr if none.
    THTMLPicture *FindPicture(const QString &ID) const;
    THTMLPicture *GetPicture(int Index) const;
    // Replaces (and frees) the picture at Index.
    void SetPicture(int Index, THTMLPicture *Value);
    void ClearPictures();
    // One tick for every picture; true when any frame changed.
    bool Animate();
};

class TPictureCollection;
class TPictureContainer;

class TPictureItem : public TCollectionItem
{
public:
    explicit TPictureItem(TCollection *Collection);
    ~TPictureItem() override;
    LW_CLASSNAME(TPictureItem)

    // Name, tag and a copy of the picture of another TPictureItem.
    void Assign(TPersistent *Source) override;
    QString DisplayName() const override { return FName; }

    THTMLPicture *Picture() const { return FPicture.get(); }
    void SetPicture(THTMLPicture *Value); // copies
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }

private:
    std::unique_ptr<THTMLPicture> FPicture;
    int32_t FTag = 0;
    QString FName;
};

class TPictureCollection : public TCollection
{
public:
    explicit TPictureCollection(TPictureContainer *AOwner);
    LW_CLASSNAME(TPictureCollection)

    TPictureItem *Add();
    TPictureItem *Insert(int Index);
    TPictureItem *GetItem(int Index) const;
    void SetItem(int Index, TPictureItem *Value);
    TPersistent *Owner() const override;
    bool Animate();

private:
    TPictureContainer *FOwner;
};

// Named pictures for the engine's IMG tags.
class TPictureContainer : public TComponent
{
public:
    explicit TPictureContainer(TComponent *AOwner = nullptr);
    ~TPictureContainer() override;
    LW_CLASSNAME(TPictureContainer)

    TPictureCollection *Items() const { return FItems.get(); }
    // Picture of the first item whose Name equals Name, A-Z case ignored.
    THTMLPicture *FindPicture(const QString &Name) const;

private:
    std::unique_ptr<TPictureCollection> FItems;
};
