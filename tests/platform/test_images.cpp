#include "graphics_test_util.h"
#include "platform/ui/images.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A 6x4 picture: magenta border column on the left, red/green/blue stripes.
QImage Sample()
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            img.setPixel(x, y, x < 3 ? qRgb(255, 0, 0) : x < 5 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    return img;
}

// A minimal GIF writer: 8-bit codes sent as literals with a clear code often
// enough that the code width stays at 9 bits.
void WriteGif(const QString &file, const QImage &img)
{
    std::vector<QRgb> palette;
    std::vector<int> indexes;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb v = img.pixel(x, y) | 0xFF000000u;
            auto it = std::find(palette.begin(), palette.end(), v);
            if (it == palette.end())
                it = palette.insert(palette.end(), v);
            indexes.push_back(int(it - palette.begin()));
        }
    QByteArray out("GIF89a");
    auto u16 = [&](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(img.width());
    u16(img.height());
    out.append(char(0xF7)).append(char(0)).append(char(0)); // global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    out.append(',');
    u16(0);
    u16(0);
    u16(img.width());
    u16(img.height());
    out.append(char(0)).append(char(8)); // no local table; minimum code size 8
    QByteArray bits;
    unsigned acc = 0;
    int n = 0;
    auto code = [&](unsigned c) {
        acc |= c << n;
        n += 9;
        while (n >= 8) {
            bits.append(char(acc & 0xFF));
            acc >>= 8;
            n -= 8;
        }
    };
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 200 == 0)
            code(256);
        code(unsigned(indexes[i]));
    }
    code(257);
    if (n > 0)
        bits.append(char(acc & 0xFF));
    for (qsizetype i = 0; i < bits.size(); i += 255) {
        const QByteArray block = bits.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(';');
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
}

} // namespace

TEST_F(ImagesTest, LoadsEveryFormatTheProgramReads)
{
    struct Case
    {
        const char *ext;
        const char *fmt;
        bool exact; // lossless
    };
    const Case cases[] = {{"bmp", "bmp", true}, {"png", "png", true}, {"jpg", "jpeg", false}, {"gif", "gif", true},
                          {"ico", "ico", true}};
    const QImage sample = Sample();
    for (const Case &c : cases) {
        const QString file = Path(QStringLiteral("sample.") + QLatin1String(c.ext));
        if (QByteArray(c.fmt) == "gif") {
            WriteGif(file, sample); // Qt reads GIF but does not write it
        } else {
            QImageWriter w(file, c.fmt);
            if (QByteArray(c.fmt) == "jpeg")
                w.setQuality(100);
            ASSERT_TRUE(w.write(sample)) << c.ext << ": " << w.errorString().toStdString();
        }

        TBitmap bmp;
        bmp.LoadFromFile(file);
        EXPECT_EQ(bmp.Width(), 6) << c.ext;
        EXPECT_EQ(bmp.Height(), 4) << c.ext;
        const TColor px = bmp.Canvas()->Pixels(1, 1);
        if (c.exact) {
            EXPECT_EQ(px, clRed) << c.ext;
            EXPECT_EQ(bmp.Canvas()->Pixels(5, 3), clBlue) << c.ext;
        } else {
            EXPECT_GT(GetRValue(px), 200) << c.ext;
        }

        // TPicture picks the graphic class from the extension.
        TPicture pic;
        pic.LoadFromFile(file);
        ASSERT_NE(pic.Graphic(), nullptr);
        EXPECT_EQ(pic.Width(), 6);
        if (QByteArray(c.ext) == "ico") {
            EXPECT_EQ(pic.Graphic()->ClassName(), QStringLiteral("TIcon"));
        }
        if (QByteArray(c.ext) == "jpg") {
            EXPECT_EQ(pic.Graphic()->ClassName(), QStringLiteral("TJPEGImage"));
        }

        // And from the data when reading a stream.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TPicture fromStream;
        fromStream.LoadFromStream(f);
        EXPECT_EQ(fromStream.Height(), 4) << c.ext;
    }
}

TEST_F(ImagesTest, BadFilesGiveClearErrorsAndKeepThePicture)
{
    TPicture pic;
    pic.Bitmap()->SetSize(3, 3);
    EXPECT_THROW(pic.LoadFromFile(Path(QStringLiteral("missing.bmp"))), EFOpenError);
    QFile junk(Path(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image at all");
    junk.close();
    EXPECT_THROW(pic.LoadFromFile(junk.fileName()), EInvalidGraphic);
    EXPECT_THROW(pic.LoadFromFile(Path(QStringLiteral("x.xyz"))), EInvalidGraphic);
    EXPECT_EQ(pic.Width(), 3); // the old picture stays

    TBitmap bmp;
    // A truncated PNG header.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    Sample().save(&buf, "PNG");
    EXPECT_THROW(bmp.LoadFromBytes(png.left(20)), EInvalidGraphic);
    EXPECT_THROW(bmp.LoadFromResourceName(QStringLiteral("NO_SUCH_RESOURCE")), EResNotFound);
}

TEST_F(ImagesTest, BitmapSaveRoundTripAndPixelFormats)
{
    TBitmap bmp;
    bmp.SetSize(5, 3);
    EXPECT_EQ(bmp.PixelFormat(), pf24bit);
    EXPECT_EQ(bmp.Canvas()->Pixels(4, 2), clWhite); // new pixels are white
    bmp.Canvas()->SetPixels(1, 2, RGB(10, 20, 30));
    // pf24bit scan lines hold blue, green, red.
    const unsigned char *line = bmp.ScanLine(2);
    EXPECT_EQ(line[3], 30);
    EXPECT_EQ(line[4], 20);
    EXPECT_EQ(line[5], 10);
    EXPECT_THROW(bmp.ScanLine(3), EInvalidGraphicOperation);

    const QString file = Path(QStringLiteral("out.bmp"));
    bmp.SaveToFile(file);
    TBitmap back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.Canvas()->Pixels(1, 2), RGB(10, 20, 30));

    // Growing keeps the old pixels.
    bmp.SetSize(8, 8);
    EXPECT_EQ(bmp.Canvas()->Pixels(1, 2), RGB(10, 20, 30));
    // 32-bit: four bytes per pixel, alpha last.
    bmp.SetPixelFormat(pf32bit);
    EXPECT_EQ(bmp.BytesPerScanLine(), 32);
    EXPECT_EQ(bmp.ScanLine(2)[4 + 0], 30);
    EXPECT_EQ(bmp.ScanLine(2)[4 + 3], 255);
}

// The transparent colour is taken from the top-left pixel, and Draw leaves
// those pixels of the target alone.
TEST_F(ImagesTest, TransparentColourFromTheTopLeftPixel)
{
    TBitmap bmp;
    bmp.LoadFromImage(Sample());
    EXPECT_EQ(bmp.TransparentColor(), clFuchsia);
    bmp.Canvas()->SetPixels(0, 0, clLime);
    EXPECT_EQ(bmp.TransparentColor(), clLime); // follows the pixel in automatic mode
    bmp.Canvas()->SetPixels(0, 0, clFuchsia);
    bmp.SetTransparent(true);

    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    TCanvas cv(&target);
    cv.Draw(2, 2, &bmp);
    EXPECT_EQ(target.pixel(2, 2), qRgb(1, 2, 3));     // transparent
    EXPECT_EQ(target.pixel(3, 2), qRgb(255, 0, 0));   // drawn
    EXPECT_EQ(target.pixel(7, 5), qRgb(0, 0, 255));

    // A fixed colour wins over the pixel.
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentMode(), tmFixed);
    target.fill(qRgb(1, 2, 3));
    cv.Draw(0, 0, &bmp);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(target.pixel(1, 0), qRgb(1, 2, 3));

    // Opaque drawing copies all, and StretchDraw scales.
    bmp.SetTransparent(false);
    target.fill(qRgb(1, 2, 3));
    cv.StretchDraw(TRect(0, 0, 12, 8), &bmp);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(target.pixel(9, 7), qRgb(0, 255, 0));
}

TEST_F(ImagesTest, ResourceTableByName)
{
    int calls = 0;
    RegisterResourceBitmap(QStringLiteral("TEST_GLYPH"), [&] {
        ++calls;
        QImage img(7, 5, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 128));
        return img;
    });
    EXPECT_TRUE(ResourceBitmapExists(QStringLiteral("test_glyph")));
    TBitmap bmp;
    bmp.LoadFromResourceName(QStringLiteral("Test_Glyph"));
    EXPECT_EQ(bmp.Width(), 7);
    EXPECT_EQ(bmp.Canvas()->Pixels(3, 3), clNavy);
    EXPECT_EQ(calls, 1);
    UnregisterResourceBitmap(QStringLiteral("TEST_GLYPH"));
    EXPECT_TRUE(FindResourceBitmap(QStringLiteral("TEST_GLYPH")).isNull());
}

TEST_F(ImagesTest, ImageListAddsDrawsAndDeletesByIndex)
{
    TImageList list;
    list.SetSize(4, 4);
    // A strip of three 4x4 cells: red, green, blue; the first column of each
    // cell is magenta (the mask colour).
    TBitmap strip;
    strip.SetSize(12, 4);
    for (int i = 0; i < 3; ++i) {
        strip.Canvas()->Brush()->SetColor(i == 0 ? clRed : i == 1 ? clLime : clBlue);
        strip.Canvas()->FillRect(TRect(i * 4, 0, i * 4 + 4, 4));
        strip.Canvas()->Brush()->SetColor(clFuchsia);
        strip.Canvas()->FillRect(TRect(i * 4, 0, i * 4 + 1, 4));
    }
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 3);

    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(qRgb(9, 9, 9));
    TCanvas cv(&target);
    list.Draw(&cv, 2, 3, 1);
    EXPECT_EQ(target.pixel(2, 3), qRgb(9, 9, 9)); // masked
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(5, 6), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(6, 6), qRgb(9, 9, 9)); // outside the 4x4 cell
    list.Draw(&cv, 0, 0, 7); // outside the list: nothing
    list.Draw(&cv, 0, 0, -1);

    // A disabled image is drawn greyed, not in its colours.
    target.fill(qRgb(255, 255, 255));
    list.Draw(&cv, 0, 0, 2, false);
    EXPECT_NE(target.pixel(2, 2), qRgb(0, 0, 255));

    // Add with a mask bitmap: white in the mask is transparent.
    TBitmap one, mask;
    one.SetSize(4, 4);
    one.Canvas()->Brush()->SetColor(clYellow);
    one.Canvas()->FillRect(TRect(0, 0, 4, 4));
    mask.SetSize(4, 4); // white
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(TRect(0, 0, 2, 4));
    EXPECT_EQ(list.Add(&one, &mask), 3);
    target.fill(qRgb(9, 9, 9));
    list.Draw(&cv, 0, 0, 3);
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(2, 1), qRgb(9, 9, 9));

    TBitmap got;
    EXPECT_TRUE(list.GetBitmap(0, &got));
    EXPECT_EQ(got.Width(), 4);
    EXPECT_EQ(got.Canvas()->Pixels(2, 2), clRed);
    EXPECT_FALSE(list.GetBitmap(9, &got));

    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    target.fill(qRgb(9, 9, 9));
    list.Draw(&cv, 0, 0, 0);
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 255, 0)); // the green one moved to 0
    EXPECT_THROW(list.Delete(5), EInvalidOperation);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);
}

TEST_F(ImagesTest, IconAndPictureAssign)
{
    const QString file = Path(QStringLiteral("i.ico"));
    QImage argb(16, 16, QImage::Format_ARGB32);
    argb.fill(0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            argb.setPixel(x, y, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(argb.save(file, "ICO"));
    TIcon icon;
    icon.LoadFromFile(file);
    EXPECT_EQ(icon.Width(), 16);
    QImage target(16, 16, QImage::Format_RGB32);
    target.fill(qRgb(200, 200, 200));
    TCanvas cv(&target);
    cv.Draw(0, 0, &icon);
    EXPECT_EQ(target.pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(target.pixel(5, 5), qRgb(0, 0, 255));

    TPicture a, b;
    a.SetGraphic(&icon);
    b.Assign(&a);
    ASSERT_NE(b.Graphic(), nullptr);
    EXPECT_NE(b.Graphic(), a.Graphic()); // a copy
    EXPECT_EQ(b.Graphic()->ClassName(), QStringLiteral("TIcon"));
    int changes = 0;
    b.OnChange = [&](TObject *) { ++changes; };
    b.Bitmap()->SetSize(2, 2); // replaces the icon with a bitmap
    EXPECT_EQ(b.Graphic()->ClassName(), QStringLiteral("TBitmap"));
    EXPECT_GE(changes, 2);
    b.Assign(nullptr);
    EXPECT_EQ(b.Graphic(), nullptr);
    EXPECT_TRUE(TPicture::GraphicFilter().contains(QStringLiteral("*.bmp")));
}

// Reading a bitmap from a stream takes only the bitmap's bytes, so data
// written after it can still be read.
TEST_F(ImagesTest, StreamsKeepTheDataAfterABitmap)
{
    TBitmap bmp;
    bmp.LoadFromImage(Sample());
    TMemoryStream ms;
    bmp.SaveToStream(&ms);
    const int64_t bmpSize = ms.Size();
    ms.WriteBuffer(QByteArray("TAIL"));
    ms.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(&ms);
    EXPECT_EQ(back.Width(), 6);
    EXPECT_EQ(back.Canvas()->Pixels(5, 0), clBlue);
    EXPECT_EQ(ms.Position(), bmpSize);
    EXPECT_EQ(ms.ReadAll(), QByteArray("TAIL"));

    ms.SetPosition(0);
    TPicture pic;
    pic.LoadFromStream(&ms);
    EXPECT_EQ(pic.Height(), 4);
    EXPECT_EQ(ms.Position(), bmpSize);
}

TEST_F(ImagesTest, JpegAndPngSaveTheirOwnFormats)
{
    TJPEGImage jpg;
    jpg.LoadFromImage(Sample());
    jpg.CompressionQuality = 95;
    const QString jf = Path(QStringLiteral("a.jpg"));
    jpg.SaveToFile(jf);
    QFile f(jf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == QByteArray("\xFF\xD8", 2));
    TPicture pic;
    pic.LoadFromFile(jf);
    EXPECT_EQ(pic.Width(), 6);

    TPngImage png;
    QImage alpha(3, 3, QImage::Format_ARGB32);
    alpha.fill(qRgba(0, 0, 255, 0));
    alpha.setPixel(1, 1, qRgba(255, 0, 0, 255));
    png.LoadFromImage(alpha);
    EXPECT_EQ(png.PixelFormat(), pf32bit);
    const QString pf = Path(QStringLiteral("a.png"));
    png.SaveToFile(pf);
    const QImage back(pf);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(1, 1), qRgba(255, 0, 0, 255));
}
