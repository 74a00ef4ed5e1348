#include "controls/htmlpicture.h"

#include "platform/ui/images.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray BitmapBytes(int w, int h, TColor colour)
{
    TBitmap b(w, h);
    b.Canvas()->Brush()->SetColor(colour);
    b.Canvas()->FillRect(TRect(0, 0, w, h));
    return b.SaveToBytes();
}

QByteArray JpegBytes(int w, int h)
{
    TJPEGImage j;
    j.SetSize(w, h);
    j.Canvas()->Brush()->SetColor(clGreen);
    j.Canvas()->FillRect(TRect(0, 0, w, h));
    return j.SaveToBytes();
}

struct GifFrame
{
    int X, Y, Delay, ColourIndex;
};

// A GIF89a with a 4-colour table (red, green, blue, white) and one 1x1 frame
// per entry, each behind its graphic control extension.
QByteArray MakeGif(int screenW, int screenH, const std::vector<GifFrame> &frames)
{
    QByteArray g("GIF89a");
    auto word = [&](int v) {
        g.append(char(v & 0xFF));
        g.append(char((v >> 8) & 0xFF));
    };
    word(screenW);
    word(screenH);
    g.append(char(0x81)); // global table of 4 colours
    g.append(char(0));
    g.append(char(0));
    const unsigned char table[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    g.append(reinterpret_cast<const char *>(table), sizeof table);
    for (const GifFrame &f : frames) {
        g.append("\x21\xF9\x04\x00", 4);
        word(f.Delay);
        g.append("\x00\x00", 2);
        g.append(char(0x2C));
        word(f.X);
        word(f.Y);
        word(1);
        word(1);
        g.append(char(0));
        // LZW, minimum code size 2: clear, the pixel, end (3-bit codes).
        const int codes = 4 | (f.ColourIndex << 3) | (5 << 6);
        g.append(char(2));
        g.append(char(2));
        g.append(char(codes & 0xFF));
        g.append(char(codes >> 8));
        g.append(char(0));
    }
    g.append(char(0x3B));
    return g;
}

void LoadBytes(THTMLPicture &p, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    p.LoadFromStream(b);
}

QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(HtmlPicture, NewPictureIsEmptyAndDrawsNothing)
{
    THTMLPicture p;
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
    EXPECT_EQ(p.MaxWidth(), 0);
    EXPECT_EQ(p.MaxHeight(), 0);
    EXPECT_EQ(p.Frame(), 1);
    EXPECT_EQ(p.FrameCount(), -1);
    EXPECT_TRUE(p.Asynch());
    EXPECT_FALSE(p.IsDB());
    TBitmap target(8, 8);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 8, 8));
    p.Draw(target.Canvas(), TRect(0, 0, 8, 8));
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clWhite);
    EXPECT_FALSE(p.Step());
}

TEST(HtmlPicture, BitmapAndJpegDecodeAtTheirSize)
{
    THTMLPicture bmp;
    int changes = 0;
    bmp.OnChange = [&](TObject *) { ++changes; };
    LoadBytes(bmp, BitmapBytes(16, 16, clRed));
    EXPECT_FALSE(bmp.Empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bmp.Width(), 16);
    EXPECT_EQ(bmp.Height(), 16);
    EXPECT_EQ(bmp.MaxWidth(), 16);
    EXPECT_EQ(bmp.FrameCount(), -1);
    EXPECT_EQ(bmp.FrameTime(1), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(bmp.Step());

    // Drawn 16 x 16 at the rectangle's top-left on a 96-dpi canvas.
    TBitmap target(40, 40);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 40, 40));
    bmp.Draw(target.Canvas(), TRect(4, 4, 40, 40));
    EXPECT_EQ(target.Canvas()->Pixels(4, 4), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(19, 19), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(20, 20), clWhite);
    // Stretched: the whole rectangle.
    bmp.SetStretch(true);
    bmp.Draw(target.Canvas(), TRect(4, 4, 40, 40));
    EXPECT_EQ(target.Canvas()->Pixels(38, 38), clRed);

    THTMLPicture jpg;
    LoadBytes(jpg, JpegBytes(10, 6));
    EXPECT_EQ(jpg.Width(), 10);
    EXPECT_EQ(jpg.Height(), 6);
    EXPECT_EQ(jpg.FrameCount(), -1);
    EXPECT_FALSE(jpg.IsGIF());
    EXPECT_FALSE(jpg.Step());
    EXPECT_EQ(jpg.Frame(), 1);

    // The encoded bytes are kept exactly as loaded.
    EXPECT_EQ(jpg.Data(), JpegBytes(10, 6));
    TMemoryStream out;
    jpg.SaveToStream(&out);
    EXPECT_EQ(out.Bytes(), JpegBytes(10, 6));
}

TEST(HtmlPicture, GifFramesSelectWrapAndAnimate)
{
    const QByteArray gif = MakeGif(4, 4, {{0, 0, 10, 0}, {2, 1, 20, 1}, {3, 3, 30, 2}});
    THTMLPicture p;
    LoadBytes(p, gif);
    EXPECT_TRUE(p.IsGIF());
    EXPECT_EQ(p.FrameCount(), 3);
    EXPECT_EQ(p.MaxWidth(), 4);
    EXPECT_EQ(p.MaxHeight(), 4);
    EXPECT_EQ(p.FrameTime(1), 10);
    EXPECT_EQ(p.FrameTime(3), 30);
    EXPECT_EQ(p.FrameTime(4), -1);

    int frameChanges = 0;
    p.OnFrameChange = [&](TObject *) { ++frameChanges; };
    p.SetFrame(2);
    EXPECT_EQ(frameChanges, 1);
    EXPECT_EQ(p.FrameXPos(), 2);
    EXPECT_EQ(p.FrameYPos(), 1);
    EXPECT_EQ(p.FrameXSize(), 1);
    // The second frame (green) is what the picture shows now.
    const QImage shown = p.ToImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(qGreen(shown.pixel(2, 1)), 255);
    EXPECT_EQ(qRed(shown.pixel(2, 1)), 0);

    // Next from the last frame gives 1; Prev from 1 gives the last.
    p.SetFrame(3);
    p.FrameNext();
    EXPECT_EQ(p.Frame(), 1);
    p.FramePrev();
    EXPECT_EQ(p.Frame(), 3);
    p.FramePrev();
    EXPECT_EQ(p.Frame(), 2);

    // One tick stands for 100 ms: frame 1 (10/100 s) shows for the first
    // ticks, then the clock moves on by each frame's delay.
    THTMLPicture a;
    LoadBytes(a, gif);
    std::vector<int> changedAt;
    for (int tick = 0; tick < 12; ++tick)
        if (a.Step())
            changedAt.push_back(tick);
    EXPECT_EQ(changedAt, (std::vector<int>{2, 4, 7, 8, 10}));

    // A picture that is not a GIF keeps its single frame.
    EXPECT_FALSE(THTMLPicture().IsGIF());

    // Cut off inside the last image descriptor: the frame still counts, its
    // placement reads as 0 past the end, and the cut frame fails to decode.
    const QByteArray cut = gif.left(gif.lastIndexOf("\x21\xF9\x04") + 12);
    THTMLPicture t;
    LoadBytes(t, gif);
    QByteArray copy = cut;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    EXPECT_NO_THROW(t.LoadFromStream(b)); // frame 1 is whole
    EXPECT_EQ(t.FrameCount(), 3);
    try {
        t.SetFrame(3);
    } catch (const EInvalidGraphic &) {
    }
    EXPECT_EQ(t.FrameXPos(), 3);
    EXPECT_EQ(t.FrameYPos(), 0);
}

TEST(HtmlPicture, FailuresLeaveThePictureEmpty)
{
    THTMLPicture p;
    try {
        LoadBytes(p, QByteArray("not a picture at all"));
        FAIL() << "no error";
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Could not load image. Invalid format"));
    }
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.Width(), 0);

    QTemporaryDir dir;
    const QString bad = WriteFile(dir, "bad.bmp", "BM garbage");
    THTMLPicture f;
    f.LoadFromFile(bad); // not raised
    EXPECT_TRUE(f.Empty());
    f.LoadFromFile(dir.filePath("missing.bmp"));
    EXPECT_TRUE(f.Empty());

    // A device named in markup is not read: no hang, nothing loaded.
    QElapsedTimer t;
    t.start();
    THTMLPicture z;
    z.LoadFromURL(QStringLiteral("FILE:///dev/zero"));
    EXPECT_TRUE(z.Empty());
    EXPECT_LT(t.elapsed(), 2000);

    // A GIF frame far outside its screen is refused before the reader makes
    // a canvas for it; a frame that fits still decodes.
    THTMLPicture far;
    try {
        LoadBytes(far, MakeGif(4, 4, {{60000, 60000, 10, 0}, {1, 1, 10, 1}}));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("larger than"))) << e.what();
    }
    EXPECT_TRUE(far.Empty());
    EXPECT_NO_THROW(far.SetFrame(2));
    EXPECT_EQ(far.FrameXPos(), 1);

    // The reader, not only the frame splitter, is bounded: a screen without
    // a height makes the reader size its canvas by frames of its own
    // finding, which the splitter does not count.
    THTMLPicture odd;
    EXPECT_ANY_THROW(LoadBytes(odd, QByteArray::fromBase64(
        "R0lGODlhAgIAAID/U0NBUEUy/yH/C05FVFNDQVBFMi4wAwEAAAAhODlhAgIAAID/U0NBUEUy/yH/C05FVFNDQVBFMi4wAwEAAAAh+QQECgAAACwAAAAAAQABACICRAEAIfkEBAUAAAAsAAABAgAaAPkEBAoAAAAsAAAAAAEAAQAiAkQBACH5BAQFAAAALAAAAQIAGgAAAAECRAEAOw==")));
    EXPECT_TRUE(odd.Empty());

    // Assign copies the bytes and decodes; no source empties.
    THTMLPicture src;
    LoadBytes(src, BitmapBytes(3, 5, clBlue));
    THTMLPicture copy;
    copy.Assign(&src);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Data(), src.Data());
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.Data().isEmpty());
}

TEST(HtmlPicture, LoadFromUrlSchemes)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "pic.bmp", BitmapBytes(16, 16, clRed));
    for (const char *prefix : {"FILE://", "file://", "FiLe://"}) {
        THTMLPicture p;
        const QString url = QString::fromLatin1(prefix) + path;
        p.LoadFromURL(url);
        EXPECT_FALSE(p.Empty()) << prefix;
        EXPECT_EQ(p.Width(), 16) << prefix;
        EXPECT_EQ(p.ID(), url);
    }

    // Other schemes fetch nothing.
    THTMLPicture web;
    web.LoadFromURL(QStringLiteral("http://example.invalid/a.png"));
    EXPECT_TRUE(web.Empty());
    EXPECT_TRUE(web.Busy());
    EXPECT_EQ(web.URL(), QStringLiteral("http://example.invalid/a.png"));
    THTMLPicture sync;
    sync.SetAsynch(false);
    sync.LoadFromURL(QStringLiteral("https://example.invalid/b.png"));
    EXPECT_TRUE(sync.Empty());
    EXPECT_FALSE(sync.Busy());
    EXPECT_EQ(sync.ID(), QStringLiteral("https://example.invalid/b.png"));

    // RES:// reads the program's data resources.
    RegisterResourceData(QStringLiteral("LOGO16"), BitmapBytes(16, 16, clGreen));
    THTMLPicture res;
    res.LoadFromURL(QStringLiteral("res://logo16"));
    EXPECT_EQ(res.Width(), 16);
    THTMLPicture none;
    none.LoadFromURL(QStringLiteral("RES://nothing"));
    EXPECT_TRUE(none.Empty());
    UnregisterResourceData(QStringLiteral("LOGO16"));
}

TEST(HtmlPicture, ContainerIgnoresCaseCacheDoesNot)
{
    TPictureContainer container;
    TPictureItem *item = container.Items()->Add();
    item->SetName(QStringLiteral("Logo"));
    item->SetTag(7);
    THTMLPicture src;
    LoadBytes(src, BitmapBytes(5, 4, clRed));
    item->SetPicture(&src);
    EXPECT_EQ(item->Picture()->Width(), 5);
    for (const char *name : {"Logo", "LOGO", "logo"})
        EXPECT_EQ(container.FindPicture(QString::fromLatin1(name)), item->Picture()) << name;
    EXPECT_EQ(container.FindPicture(QStringLiteral("Logo2")), nullptr);
    EXPECT_EQ(container.Items()->Owner(), &container);

    TPictureItem *second = container.Items()->Insert(0);
    second->Assign(item);
    EXPECT_EQ(second->Name(), QStringLiteral("Logo"));
    EXPECT_EQ(second->Tag(), 7);
    EXPECT_EQ(second->Picture()->Width(), 5);
    EXPECT_NE(second->Picture(), item->Picture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("logo")), second->Picture()); // the first item

    THTMLPictureCache cache;
    THTMLPicture *a = cache.AddPicture();
    a->SetID(QStringLiteral("FILE://A.PNG"));
    THTMLPicture *b = cache.AddPicture();
    b->SetID(QStringLiteral("file://a.png"));
    EXPECT_EQ(cache.FindPicture(QStringLiteral("FILE://A.PNG")), a);
    EXPECT_EQ(cache.FindPicture(QStringLiteral("file://a.png")), b);
    EXPECT_EQ(cache.FindPicture(QStringLiteral("File://A.png")), nullptr);
    EXPECT_EQ(cache.GetPicture(1), b);
    EXPECT_FALSE(cache.Animate());
    cache.ClearPictures(); // frees both (the leak checker would tell)
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.FindPicture(QStringLiteral("FILE://A.PNG")), nullptr);
}
