#include "graphics_test_util.h"
#include "platform/ui/canvas.h"
#include "platform/ui/images.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr QRgb kBack = 0xFFFFFFFF;

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        img = QImage(20, 20, QImage::Format_RGB32);
        img.fill(kBack);
    }
    // The set of pixels that differ from the background, as "x,y" strings.
    std::set<std::pair<int, int>> Changed() const
    {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != kBack)
                    s.insert({x, y});
        return s;
    }
    static std::set<std::pair<int, int>> Box(int l, int t, int r, int b) // pixels l..r-1, t..b-1
    {
        std::set<std::pair<int, int>> s;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                s.insert({x, y});
        return s;
    }
    static std::set<std::pair<int, int>> Frame(int l, int t, int r, int b)
    {
        std::set<std::pair<int, int>> s = Box(l, t, r, b);
        for (auto p : Box(l + 1, t + 1, r - 1, b - 1))
            s.erase(p);
        return s;
    }
    QImage img;
};

// A test image with varied pixels, so that bitwise operations show.
QImage Gradient(int w, int h)
{
    QImage im(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixel(x, y, qRgb(x * 12 % 256, y * 12 % 256, (x * y) % 256));
    return im;
}

} // namespace

// The end point of a line is left out, in every direction.
TEST_F(CanvasTest, LineToLeavesOutTheEndPoint)
{
    struct Case
    {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {5, 0, 0, 0, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 3, 3, 3, {}},
    };
    for (const Case &c : cases) {
        img.fill(kBack);
        TCanvas cv(&img);
        cv.MoveTo(c.x1, c.y1);
        cv.LineTo(c.x2, c.y2);
        EXPECT_EQ(Changed(), c.pixels) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(cv.PenPos(), TPoint(c.x2, c.y2));
    }
}

// Polylines share the rule: each segment leaves out its end, which the next
// segment then starts on; the last point stays out.
TEST_F(CanvasTest, PolylineLeavesOutOnlyTheLastPoint)
{
    TCanvas cv(&img);
    cv.Polyline({{0, 0}, {3, 0}, {3, 3}});
    EXPECT_EQ(Changed(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}));
}

// Rectangle, FillRect and FrameRect cover Left..Right-1 and Top..Bottom-1.
TEST_F(CanvasTest, ShapesLeaveOutRightAndBottomEdges)
{
    {
        TCanvas cv(&img);
        cv.Brush()->SetColor(clRed);
        cv.Rectangle(0, 0, 5, 5);
        EXPECT_EQ(Changed(), Box(0, 0, 5, 5));
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));     // pen
        EXPECT_EQ(img.pixel(4, 4), qRgb(0, 0, 0));     // pen on the last column/row
        EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));   // brush inside
    }
    img.fill(kBack);
    {
        TCanvas cv(&img);
        cv.Brush()->SetColor(clBlue);
        cv.FillRect(TRect(2, 3, 6, 5));
        EXPECT_EQ(Changed(), Box(2, 3, 6, 5));
    }
    img.fill(kBack);
    {
        TCanvas cv(&img);
        cv.Brush()->SetColor(clBlack);
        cv.FrameRect(TRect(1, 1, 6, 5));
        EXPECT_EQ(Changed(), Frame(1, 1, 6, 5));
    }
    img.fill(kBack);
    {
        // Without a pen the filled area is one pixel smaller at the right and bottom.
        TCanvas cv(&img);
        cv.Pen()->SetStyle(psClear);
        cv.Brush()->SetColor(clBlack);
        cv.Rectangle(0, 0, 5, 5);
        EXPECT_EQ(Changed(), Box(0, 0, 4, 4));
    }
    img.fill(kBack);
    {
        // A clear brush leaves the inside alone.
        TCanvas cv(&img);
        cv.Brush()->SetStyle(bsClear);
        cv.Rectangle(TRect(2, 2, 7, 6));
        EXPECT_EQ(Changed(), Frame(2, 2, 7, 6));
    }
    img.fill(kBack);
    {
        // Ellipses and rounded rectangles stay inside the same box.
        TCanvas cv(&img);
        cv.Brush()->SetColor(clBlack);
        cv.Ellipse(2, 2, 12, 10);
        cv.RoundRect(2, 11, 12, 19, 4, 4);
        for (auto p : Changed()) {
            EXPECT_GE(p.first, 2);
            EXPECT_LT(p.first, 12);
        }
        EXPECT_TRUE(Changed().count({2, 6}) && Changed().count({11, 6}));
    }
}

// Drawing in XOR (and NOT XOR) mode twice gives back the original pixels;
// the focus rectangle is its own inverse too.
TEST_F(CanvasTest, XorModeTwiceRestoresTheImage)
{
    img = Gradient(40, 30);
    const QImage original = img.copy();
    for (TPenMode mode : {pmXor, pmNotXor, pmNot}) {
        TCanvas cv(&img);
        cv.Pen()->SetMode(mode);
        cv.Pen()->SetColor(RGB(0x35, 0xA0, 0x5F));
        cv.Brush()->SetColor(RGB(0x11, 0x22, 0x33));
        for (int pass = 0; pass < 2; ++pass) {
            cv.MoveTo(1, 1);
            cv.LineTo(38, 25);
            cv.Rectangle(5, 5, 20, 15);
            cv.Ellipse(10, 8, 30, 28);
            cv.Polygon({{2, 20}, {12, 28}, {20, 18}});
            if (pass == 0) {
                EXPECT_NE(img, original) << "mode " << mode;
            }
        }
        EXPECT_EQ(img, original) << "mode " << mode;
    }
    TCanvas cv(&img);
    cv.DrawFocusRect(TRect(3, 3, 20, 12));
    EXPECT_NE(img, original);
    cv.DrawFocusRect(TRect(3, 3, 20, 12));
    EXPECT_EQ(img, original);
}

TEST_F(CanvasTest, XorLineFlipsExactlyThePenBits)
{
    img.fill(qRgb(0x10, 0x20, 0x30));
    TCanvas cv(&img);
    cv.Pen()->SetMode(pmXor);
    cv.Pen()->SetColor(RGB(0xFF, 0x0F, 0x01));
    cv.MoveTo(0, 0);
    cv.LineTo(3, 0);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0x10 ^ 0xFF, 0x20 ^ 0x0F, 0x30 ^ 0x01));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0x10, 0x20, 0x30));
}

// Styled 1-pixel pens: the dot pattern is 3 on, 3 off; the gaps take the
// background colour only in opaque mode.
TEST_F(CanvasTest, DottedPenPattern)
{
    TCanvas cv(&img);
    cv.Pen()->SetStyle(psDot);
    cv.SetBkMode(TRANSPARENT);
    cv.MoveTo(0, 0);
    cv.LineTo(12, 0);
    std::string row;
    for (int x = 0; x < 13; ++x)
        row += img.pixel(x, 0) == kBack ? '.' : '#';
    EXPECT_EQ(row, "###...###....");

    img.fill(kBack);
    cv.SetBkMode(OPAQUE);
    cv.SetBkColor(clRed);
    cv.MoveTo(0, 1);
    cv.LineTo(6, 1);
    EXPECT_EQ(img.pixel(4, 1), qRgb(255, 0, 0));
}

TEST_F(CanvasTest, ClipRectanglesAndRegionsWithSaveAndRestore)
{
    TCanvas cv(&img);
    cv.Brush()->SetColor(clBlack);
    EXPECT_EQ(cv.ClipRect(), TRect(0, 0, 20, 20));

    const int saved = cv.SaveDC();
    cv.IntersectClipRect(2, 2, 8, 8);
    cv.ExcludeClipRect(4, 4, 6, 6);
    EXPECT_EQ(cv.ClipRect(), TRect(2, 2, 8, 8));
    cv.FillRect(TRect(0, 0, 20, 20));
    std::set<std::pair<int, int>> expect = Box(2, 2, 8, 8);
    for (auto p : Box(4, 4, 6, 6))
        expect.erase(p);
    EXPECT_EQ(Changed(), expect);

    // Restoring brings back the unclipped device.
    EXPECT_TRUE(cv.RestoreDC(saved));
    EXPECT_FALSE(cv.HasClip());
    cv.FillRect(TRect(0, 0, 20, 20));
    EXPECT_EQ(Changed(), Box(0, 0, 20, 20));

    // A selected region is copied: deleting the handle keeps the clip.
    img.fill(kBack);
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN c = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(c, a, b, RGN_XOR), COMPLEXREGION);
    const int s2 = SaveDC(cv.Handle());
    SelectClipRgn(cv.Handle(), c);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(c);
    cv.MoveTo(0, 7);
    cv.LineTo(20, 7);
    std::set<std::pair<int, int>> line;
    for (int x = 0; x < 15; ++x)
        if (x < 5 || x >= 10)
            line.insert({x, 7});
    EXPECT_EQ(Changed(), line);
    RestoreDC(cv.Handle(), s2);
    EXPECT_EQ(GetClipRgn(cv.Handle(), nullptr), -1);
    HRGN probe = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(cv.Handle(), probe), 0);
    DeleteObject(probe);
}

TEST(Regions, CombineAndHitTest)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 0, 15, 10);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    struct Case
    {
        int mode;
        int kind;
        std::vector<std::pair<int, int>> in, out;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {{5, 0}, {9, 9}}, {{4, 0}, {10, 0}}},
        {RGN_OR, SIMPLEREGION, {{0, 0}, {14, 9}}, {{15, 0}, {0, 10}}},
        {RGN_XOR, COMPLEXREGION, {{0, 0}, {14, 0}}, {{5, 5}, {9, 9}}},
        {RGN_DIFF, SIMPLEREGION, {{0, 0}, {4, 9}}, {{5, 0}}},
        {RGN_COPY, SIMPLEREGION, {{0, 0}, {9, 9}}, {{10, 10}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
        for (auto p : c.in)
            EXPECT_TRUE(PtInRegion(d, p.first, p.second)) << c.mode << ": " << p.first << "," << p.second;
        for (auto p : c.out)
            EXPECT_FALSE(PtInRegion(d, p.first, p.second)) << c.mode << ": " << p.first << "," << p.second;
    }
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_AND), RGN_ERROR);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);

    EnsureGuiApplication();
    HRGN e = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(PtInRegion(e, 10, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 19, 9));
    TRect box;
    GetRgnBox(e, &box);
    EXPECT_EQ(box.Left, 0);
    EXPECT_LE(box.Right, 20);
    EXPECT_GE(box.Right, 19);
    DeleteObject(e);
    const TPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(PtInRegion(t, 2, 2));
    EXPECT_FALSE(PtInRegion(t, 8, 8));
    DeleteObject(t);
    HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
    EXPECT_TRUE(PtInRegion(rr, 10, 0));
    EXPECT_FALSE(PtInRegion(rr, 0, 0));
    DeleteObject(rr);
}

// Raster operations combine source, destination and pattern bitwise.
TEST_F(CanvasTest, BitBltRasterOperations)
{
    const QRgb S = 0x00F0CC55, D = 0x003C5AA0, P = 0x00123456;
    struct Case
    {
        DWORD rop;
        QRgb expected;
    };
    const Case cases[] = {
        {SRCCOPY, S},           {SRCAND, S & D},        {SRCPAINT, S | D},
        {SRCINVERT, S ^ D},     {NOTSRCCOPY, ~S & 0xFFFFFF}, {DSTINVERT, ~D & 0xFFFFFF},
        {PATCOPY, P},           {MERGECOPY, S & P},     {SRCERASE, S & ~D & 0xFFFFFF},
        {BLACKNESS, 0},         {WHITENESS, 0xFFFFFF},  {PATINVERT, P ^ D},
        {MERGEPAINT, (~S | D) & 0xFFFFFF}, {NOTSRCERASE, ~(S | D) & 0xFFFFFF},
    };
    QImage srcImg(4, 4, QImage::Format_RGB32);
    srcImg.fill(0xFF000000 | S);
    TCanvas src(&srcImg);
    for (const Case &c : cases) {
        img.fill(0xFF000000 | D);
        TCanvas dst(&img);
        dst.Brush()->SetColor(RGB(qRed(P), qGreen(P), qBlue(P)));
        EXPECT_TRUE(BitBlt(dst.Handle(), 2, 2, 3, 3, src.Handle(), 0, 0, c.rop));
        EXPECT_EQ(img.pixel(3, 3) & 0xFFFFFF, c.expected) << std::hex << c.rop;
        EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, D) << "outside " << std::hex << c.rop;
    }
    // An operation that needs a source fails without one.
    TCanvas dst(&img);
    EXPECT_FALSE(dst.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    // Copies respect the clip, whichever way they are carried out.
    for (DWORD rop : {SRCCOPY, SRCINVERT}) {
        img.fill(0xFF000000 | D);
        TCanvas clipped(&img);
        clipped.IntersectClipRect(0, 0, 3, 20);
        clipped.BitBlt(2, 2, 3, 3, &src, 0, 0, rop);
        EXPECT_NE(img.pixel(2, 2) & 0xFFFFFF, D) << std::hex << rop;
        EXPECT_EQ(img.pixel(3, 2) & 0xFFFFFF, D) << std::hex << rop;
    }
}

TEST_F(CanvasTest, StretchAndCopyRect)
{
    QImage srcImg(2, 2, QImage::Format_RGB32);
    srcImg.setPixel(0, 0, qRgb(255, 0, 0));
    srcImg.setPixel(1, 0, qRgb(0, 255, 0));
    srcImg.setPixel(0, 1, qRgb(0, 0, 255));
    srcImg.setPixel(1, 1, qRgb(0, 0, 0));
    TCanvas src(&srcImg);
    TCanvas cv(&img);
    cv.CopyRect(TRect(0, 0, 4, 4), &src, TRect(0, 0, 2, 2));
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(0, 3), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(4, 4), kBack);
}

TEST_F(CanvasTest, PixelsReadAndWrite)
{
    TCanvas cv(&img);
    cv.SetPixels(3, 4, clRed);
    EXPECT_EQ(cv.Pixels(3, 4), clRed);
    EXPECT_EQ(cv.Pixels(0, 0), clWhite);
    EXPECT_EQ(cv.Pixels(-1, 0), CLR_INVALID);
    EXPECT_EQ(cv.Pixels(20, 0), CLR_INVALID);
    cv.SetPixels(25, 25, clRed); // outside: ignored
    cv.SetPixels(5, 5, clBtnFace);
    EXPECT_EQ(cv.Pixels(5, 5), ColorToRGB(clBtnFace));
    // Window origin moves logical coordinates.
    SetWindowOrgEx(cv.Handle(), 2, 2, nullptr);
    EXPECT_EQ(cv.Pixels(5, 6), clRed);
}

// ---------------------------------------------------------------------------
// Text.

namespace {

struct TahomaFileMetrics
{
    int ascent = 0, descent = 0;
};

// The cell height the platform reports for a TrueType face: the font's
// Windows ascent and descent (OS/2 table) scaled to the pixel size.
TahomaFileMetrics ReadWinMetrics(const QString &file, int ppem)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = f.readAll();
    auto u16 = [&](int off) { return int(qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(d.constData()) + off)); };
    auto u32 = [&](int off) { return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(d.constData()) + off); };
    const int n = u16(4);
    int os2 = -1, head = -1;
    for (int i = 0; i < n; ++i) {
        const QByteArray tag = d.mid(12 + 16 * i, 4);
        if (tag == "OS/2")
            os2 = int(u32(12 + 16 * i + 8));
        if (tag == "head")
            head = int(u32(12 + 16 * i + 8));
    }
    if (os2 < 0 || head < 0)
        return {};
    const double upem = u16(head + 18);
    return {int(std::lround(u16(os2 + 74) * ppem / upem)), int(std::lround(u16(os2 + 76) * ppem / upem))};
}

// Advance widths of the bundled file at a pixel size, glyph by glyph: each
// glyph's design width rounded to whole pixels (no hinter's widening).
int FileWidth(const QString &file, int ppem, const QString &text)
{
    QRawFont raw(file, ppem, QFont::PreferNoHinting);
    int sum = 0;
    for (const QPointF &a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text), QRawFont::UseDesignMetrics))
        sum += int(std::lround(a.x()));
    return sum;
}

const QString kTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

} // namespace

TEST_F(CanvasTest, DrawTextCalcRectGivesTheBundledFontsSizes)
{
    ASSERT_TRUE(QFile::exists(kTahoma)) << "fonts-wine is not installed";
    TCanvas cv(&img);
    cv.Font()->SetName(QStringLiteral("Tahoma"));
    cv.Font()->SetSize(8);
    EXPECT_EQ(cv.Font()->Height(), -11);
    const TahomaFileMetrics m = ReadWinMetrics(kTahoma, 11);
    ASSERT_GT(m.ascent, 0);
    const int width = FileWidth(kTahoma, 11, QStringLiteral("Hello"));
    ASSERT_GT(width, 15);

    TRect r(10, 20, 10, 20);
    const int h = cv.DrawText(QStringLiteral("Hello"), r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r, TRect(10, 20, 10 + width, 20 + m.ascent + m.descent));
    EXPECT_EQ(h, m.ascent + m.descent);
    EXPECT_EQ(cv.TextWidth(QStringLiteral("Hello")), width);
    EXPECT_EQ(cv.TextHeight(QStringLiteral("gh")), m.ascent + m.descent);
    EXPECT_EQ(cv.TextMetrics().tmAscent, m.ascent);
    // Measuring draws nothing.
    EXPECT_TRUE(Changed().empty());

    // Two lines measure twice the line height and the wider line.
    TRect r2(0, 0, 0, 0);
    cv.DrawText(QStringLiteral("Hello\nHello Hello"), r2, DT_CALCRECT);
    EXPECT_EQ(r2.Height(), 2 * (m.ascent + m.descent));
    EXPECT_EQ(r2.Width(), cv.TextWidth(QStringLiteral("Hello Hello")));
}

// Small text keeps the face's design width, and the ink ends inside it
// (full hinting made this string 177 and 203 pixels wide).
TEST_F(CanvasTest, SmallTahomaKeepsItsDesignWidth)
{
    ASSERT_TRUE(QFile::exists(kTahoma)) << "fonts-wine is not installed";
    const QString text = QStringLiteral("Parameters of the communication");
    const struct
    {
        int Pixels, Width;
    } cases[] = {{11, 164}, {13, 193}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pixels);
        EXPECT_EQ(FileWidth(kTahoma, c.Pixels, text), c.Width);
        img = QImage(260, 30, QImage::Format_RGB32);
        img.fill(kBack);
        TCanvas cv(&img);
        cv.Font()->SetName(QStringLiteral("Tahoma"));
        cv.Font()->SetHeight(-c.Pixels);
        EXPECT_EQ(cv.TextWidth(text), c.Width);
        cv.Brush()->SetStyle(bsClear);
        cv.TextOut(10, 5, text);
        int right = -1;
        for (auto [x, y] : Changed())
            right = std::max(right, x);
        EXPECT_GT(right, 10 + c.Width - 6);
        EXPECT_LT(right, 10 + c.Width);
    }
}

// A face loads each glyph's width on the glyph's first use; canvases of
// several threads asking for the same new face's characters at once all find
// the file's design widths (a size no other test uses, so every glyph is new).
// The face is first made by a thread that has ended before they start: the
// toolkit frees a thread's font files with the thread.
TEST_F(CanvasTest, GlyphWidthsLoadedOnFirstUseAgreeAcrossThreads)
{
    ASSERT_TRUE(QFile::exists(kTahoma)) << "fonts-wine is not installed";
    constexpr int Pixels = 23;
    QString chars;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0)
            chars += QChar(c);
    std::vector<int> expected;
    for (QChar c : chars)
        expected.push_back(FileWidth(kTahoma, Pixels, QString(c)));
    const auto measure = [&chars](std::vector<int> &widths, qsizetype count) {
        QImage im(8, 8, QImage::Format_RGB32);
        TCanvas cv(&im);
        cv.Font()->SetName(QStringLiteral("Tahoma"));
        cv.Font()->SetHeight(-Pixels);
        for (QChar c : chars.first(count))
            widths.push_back(cv.TextWidth(QString(c)));
    };
    std::vector<int> first;
    std::thread(measure, std::ref(first), 1).join();
    ASSERT_EQ(first, std::vector<int>(expected.begin(), expected.begin() + 1));
    std::vector<std::vector<int>> found(4);
    std::vector<std::thread> threads;
    for (auto &widths : found)
        threads.emplace_back(measure, std::ref(widths), chars.size());
    for (auto &t : threads)
        t.join();
    for (const auto &widths : found)
        EXPECT_EQ(widths, expected);
    // And the face draws on this thread, which did not make it.
    QImage im(200, 40, QImage::Format_RGB32);
    im.fill(Qt::white);
    TCanvas cv(&im);
    cv.Font()->SetName(QStringLiteral("Tahoma"));
    cv.Font()->SetHeight(-Pixels);
    cv.TextOut(2, 2, QStringLiteral("Wg"));
    EXPECT_NE(im.pixel(2 + expected[size_t(chars.indexOf(QChar(u'W')))] / 2, 2 + Pixels / 2), QColor(Qt::white).rgb());
}

// A text measures the sum of its pieces and is drawn exactly that wide: a
// line drawn whole and drawn piece by piece, each piece where the widths
// before it end, gives the same pixels. Word wrap, carets and the HTML
// engine lay out lines that way.
TEST_F(CanvasTest, TextIsDrawnAsWideAsItsPiecesMeasure)
{
    const QString text = QStringLiteral("Parameters of the communication: 0x1F, W\u00e4lder & \u0416\u20ac\u6f22 fjord");
    const struct
    {
        const char *Name;
        int Pixels;
        TFontStyles Style;
    } fonts[] = {{"Tahoma", 11, 0}, {"Tahoma", 13, 0}, {"Tahoma", 11, fsBold}, {"Tahoma", 11, fsUnderline | fsStrikeOut},
                 {"MS Sans Serif", 11, 0}, {"Courier New", 13, fsItalic}};
    // Where the line is cut: at its blanks, and inside words.
    const std::vector<int> cuts = {3, 10, 11, 14, 18, 31, 40, 47, 49, 52};
    for (const auto &f : fonts) {
        SCOPED_TRACE(std::string(f.Name) + " " + std::to_string(f.Pixels) + " " + std::to_string(f.Style));
        const auto setUp = [&](TCanvas &cv) {
            cv.Font()->SetName(QString::fromLatin1(f.Name));
            cv.Font()->SetHeight(-f.Pixels);
            cv.Font()->SetStyle(f.Style);
            cv.Brush()->SetStyle(bsClear);
        };
        QImage whole(420, 30, QImage::Format_RGB32), pieces(420, 30, QImage::Format_RGB32);
        whole.fill(kBack);
        pieces.fill(kBack);
        TCanvas w(&whole), p(&pieces);
        setUp(w);
        setUp(p);
        const int width = w.TextWidth(text);
        int sum = 0;
        for (QChar c : text)
            sum += w.TextWidth(QString(c));
        EXPECT_EQ(width, sum);
        TRect calc(0, 0, 0, 0);
        w.DrawText(text, calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.Width(), width);
        // An edit's caret stands where the advances before it add up to.
        std::vector<int> adv;
        w.TextAdvances(text, adv);
        int at = 0;
        for (int k = 0; k < text.size(); ++k) {
            ASSERT_EQ(at % 64, 0) << k;
            ASSERT_EQ(at / 64, w.TextWidth(text.left(k))) << k;
            at += adv[size_t(k)];
        }
        EXPECT_EQ(at / 64, width);

        w.TextOut(4, 4, text);
        int from = 0;
        for (size_t i = 0; i <= cuts.size(); ++i) {
            const int to = i < cuts.size() ? cuts[i] : int(text.size());
            p.TextOut(4 + p.TextWidth(text.left(from)), 4, text.mid(from, to - from));
            from = to;
        }
        EXPECT_EQ(pieces, whole);
        EXPECT_EQ(p.PenPos().X, 4 + width);
    }
}

// The width must come from the font, not from the screen's logical DPI: run
// this test program again with another QT_FONT_DPI and compare.
TEST_F(CanvasTest, TextSizesDoNotFollowQtFontDpi)
{
    TCanvas cv(&img);
    const TSize here = cv.TextExtent(QStringLiteral("Hello"));
    if (qEnvironmentVariableIsSet("LW_PRINT_TEXT_EXTENT")) {
        printf("EXTENT %d %d\n", here.cx, here.cy);
        return;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LW_PRINT_TEXT_EXTENT"), QStringLiteral("1"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=CanvasTest.TextSizesDoNotFollowQtFontDpi")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("EXTENT "));
    ASSERT_GE(at, 0) << out.toStdString();
    const QStringList parts = out.mid(at + 7).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toInt(), here.cx);
    EXPECT_EQ(parts[1].toInt(), here.cy);
}

TEST_F(CanvasTest, PrefixProcessing)
{
    TCanvas cv(&img);
    const int file = cv.TextWidth(QStringLiteral("File"));
    struct Case
    {
        const char *text;
        UINT flags;
        const char *shown;
    };
    const Case cases[] = {
        {"&File", 0, "File"},
        {"A&&B", 0, "A&B"},
        {"A&&B", DT_NOPREFIX, "A&&B"},
        {"&File", DT_NOPREFIX, "&File"},
        {"&File", DT_HIDEPREFIX, "File"},
        {"End&", 0, "End"},
    };
    for (const Case &c : cases) {
        TRect r(0, 0, 0, 0);
        cv.DrawText(QString::fromLatin1(c.text), r, DT_CALCRECT | DT_SINGLELINE | c.flags);
        EXPECT_EQ(r.Width(), cv.TextWidth(QString::fromLatin1(c.shown))) << c.text << " " << c.flags;
    }
    // "&F" underlines the F: a row of text-coloured pixels under its glyph and
    // nowhere under the rest.
    cv.Font()->SetColor(clBlack);
    cv.Brush()->SetStyle(bsClear);
    TRect r(0, 0, 60, 20);
    cv.DrawText(QStringLiteral("&File"), r, DT_SINGLELINE | DT_NOCLIP);
    const int ul = cv.TextMetrics().tmAscent + 1;
    const int fw = cv.TextWidth(QStringLiteral("F"));
    EXPECT_EQ(img.pixel(1, ul), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(file - 1, ul), kBack);
    (void)fw;
}

TEST_F(CanvasTest, DrawTextAlignmentAndClipping)
{
    img = QImage(100, 40, QImage::Format_RGB32);
    img.fill(kBack);
    TCanvas cv(&img);
    cv.Brush()->SetStyle(bsClear);
    const int w = cv.TextWidth(QStringLiteral("Hi"));
    const int lh = cv.TextHeight(QStringLiteral("Hi"));
    auto inkBox = [&]() {
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != kBack)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    struct Case
    {
        UINT flags;
        int minX, maxX; // where the ink must lie
    };
    const Case cases[] = {
        {DT_LEFT, 0, w},
        {DT_CENTER, (100 - w) / 2, (100 - w) / 2 + w},
        {DT_RIGHT, 100 - w, 100},
    };
    for (const Case &c : cases) {
        img.fill(kBack);
        TRect r(0, 0, 100, 40);
        cv.DrawText(QStringLiteral("Hi"), r, DT_SINGLELINE | c.flags);
        const QRect ink = inkBox();
        EXPECT_GE(ink.left(), c.minX) << c.flags;
        EXPECT_LE(ink.right(), c.maxX) << c.flags;
    }
    // Vertical centring and bottom alignment (single line only).
    img.fill(kBack);
    TRect r(0, 0, 100, 40);
    const int ret = cv.DrawText(QStringLiteral("Hi"), r, DT_SINGLELINE | DT_VCENTER);
    EXPECT_GE(inkBox().top(), (40 - lh) / 2);
    EXPECT_EQ(ret, (40 - lh) / 2 + lh);
    img.fill(kBack);
    cv.DrawText(QStringLiteral("Hi"), r, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_GE(inkBox().top(), 40 - lh);

    // Text is clipped to the rectangle unless DT_NOCLIP.
    img.fill(kBack);
    TRect small(0, 0, 4, 40);
    cv.DrawText(QStringLiteral("WWWW"), small, DT_SINGLELINE);
    EXPECT_LE(inkBox().right(), 3);
    img.fill(kBack);
    cv.DrawText(QStringLiteral("WWWW"), small, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(inkBox().right(), 3);
}

TEST_F(CanvasTest, DrawTextWordBreakAndEllipsis)
{
    TCanvas cv(&img);
    const int lh = cv.TextHeight(QStringLiteral("x"));
    const int one = cv.TextWidth(QStringLiteral("alpha beta"));
    // Wide enough for two words per line.
    TRect r(0, 0, one + 2, 0);
    EXPECT_EQ(cv.DrawText(QStringLiteral("alpha beta alpha beta"), r, DT_CALCRECT | DT_WORDBREAK), 2 * lh);
    EXPECT_LE(r.Width(), one + 2);
    // A word longer than the line stays whole, unless edit-control layout breaks it.
    const QString longWord = QStringLiteral("abcdefghijklmnop");
    TRect narrow(0, 0, cv.TextWidth(QStringLiteral("abcd")), 0);
    TRect n1 = narrow;
    EXPECT_EQ(cv.DrawText(longWord, n1, DT_CALCRECT | DT_WORDBREAK), lh);
    EXPECT_EQ(n1.Width(), cv.TextWidth(longWord)); // widened to the word
    TRect n2 = narrow;
    EXPECT_GE(cv.DrawText(longWord, n2, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL), 4 * lh);
    EXPECT_LE(n2.Width(), narrow.Width());
    // Edit-control layout leaves out a last line that would show only in part.
    img = QImage(60, 4 * lh, QImage::Format_RGB32);
    img.fill(kBack);
    TCanvas ec(&img);
    ec.Brush()->SetStyle(bsClear);
    TRect box(0, 0, 60, lh + lh / 2);
    ec.DrawText(QStringLiteral("one\ntwo"), box, DT_EDITCONTROL | DT_NOCLIP);
    bool inkBelow = false;
    for (int y = lh; y < 4 * lh; ++y)
        for (int x = 0; x < 60; ++x)
            inkBelow |= img.pixel(x, y) != kBack;
    EXPECT_FALSE(inkBelow);
    // An empty text measures nothing at all.
    TRect z(5, 5, 50, 50);
    EXPECT_EQ(cv.DrawText(QString(), z, DT_CALCRECT | DT_WORDBREAK), 0);
    EXPECT_EQ(z, TRect(5, 5, 5, 5));
    // Single line ignores line breaks.
    TRect s(0, 0, 0, 0);
    EXPECT_EQ(cv.DrawText(QStringLiteral("a\r\nb"), s, DT_CALCRECT | DT_SINGLELINE), lh);

    // End ellipsis fits the text into the width; the modified string is returned.
    QString t = QStringLiteral("A rather long caption text");
    const int avail = cv.TextWidth(QStringLiteral("A rather lo..."));
    TRect e(0, 0, avail, lh);
    cv.DrawTextEx(t, e, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_TRUE(t.endsWith(QStringLiteral("..."))) << t.toStdString();
    EXPECT_LE(cv.TextWidth(t), avail);
    EXPECT_TRUE(t.startsWith(QStringLiteral("A rather"))) << t.toStdString();
    // Path ellipsis keeps the last path element.
    QString path = QStringLiteral("/home/user/projects/converter/settings.xml");
    TRect pr(0, 0, cv.TextWidth(QStringLiteral("/home/...settings.xml/x")), lh);
    cv.DrawTextEx(path, pr, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/settings.xml"))) << path.toStdString();
    EXPECT_TRUE(path.contains(QStringLiteral("..."))) << path.toStdString();
    // Tabs expand to stops of eight average characters.
    TRect tr(0, 0, 0, 0);
    cv.DrawText(QStringLiteral("a\tb"), tr, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(tr.Width(), 8 * cv.TextMetrics().tmAveCharWidth + cv.TextWidth(QStringLiteral("b")));
}

// TextOut fills the text cell with the brush unless the brush is clear.
TEST_F(CanvasTest, TextOutBackground)
{
    TCanvas cv(&img);
    cv.Brush()->SetColor(clYellow);
    cv.TextOut(0, 0, QStringLiteral("i"));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(cv.PenPos(), TPoint(cv.TextWidth(QStringLiteral("i")), 0));
    img.fill(kBack);
    cv.Brush()->SetStyle(bsClear);
    cv.TextOut(0, 0, QStringLiteral("i"));
    EXPECT_EQ(img.pixel(0, 0), kBack);
    // SetBkMode after the brush wins until the brush changes.
    cv.Brush()->SetColor(clYellow);
    SetBkMode(cv.Handle(), TRANSPARENT);
    img.fill(kBack);
    cv.TextOut(0, 0, QStringLiteral("i"));
    EXPECT_EQ(img.pixel(0, 0), kBack);
}

// ---------------------------------------------------------------------------
// Frames.

TEST_F(CanvasTest, DrawEdgeColoursAndAdjust)
{
    TCanvas cv(&img);
    TRect r(0, 0, 10, 10);
    ASSERT_TRUE(DrawEdge(cv.Handle(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(r, TRect(2, 2, 8, 8));
    EXPECT_EQ(cv.Pixels(0, 0), ColorToRGB(cl3DLight));
    EXPECT_EQ(cv.Pixels(9, 9), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(cv.Pixels(9, 0), ColorToRGB(cl3DDkShadow)); // the far corner belongs to the dark side
    EXPECT_EQ(cv.Pixels(1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(cv.Pixels(8, 8), ColorToRGB(clBtnShadow));
    EXPECT_EQ(cv.Pixels(5, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(cv.Pixels(10, 10), clWhite);

    img.fill(kBack);
    TRect s(0, 0, 10, 10);
    DrawEdge(cv.Handle(), &s, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(s, TRect(0, 0, 10, 10)); // no BF_ADJUST
    EXPECT_EQ(cv.Pixels(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(cv.Pixels(1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(cv.Pixels(9, 9), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(cv.Pixels(5, 5), clWhite); // no BF_MIDDLE

    img.fill(kBack);
    TRect f(0, 0, 10, 10);
    DrawEdge(cv.Handle(), &f, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    EXPECT_EQ(f, TRect(1, 1, 9, 9));
    EXPECT_EQ(cv.Pixels(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(cv.Pixels(9, 9), ColorToRGB(clBtnShadow));

    img.fill(kBack);
    TRect e(0, 0, 10, 10);
    DrawEdge(cv.Handle(), &e, EDGE_ETCHED, BF_TOP | BF_ADJUST);
    EXPECT_EQ(e, TRect(0, 2, 10, 10));
    EXPECT_EQ(cv.Pixels(0, 2), clWhite);
}

TEST_F(CanvasTest, DrawFrameControlStates)
{
    img = QImage(16, 16, QImage::Format_RGB32);
    auto darkPixels = [&]() {
        int n = 0;
        for (int y = 3; y < 11; ++y)
            for (int x = 3; x < 11; ++x)
                if (qGray(img.pixel(x, y)) < 60)
                    ++n;
        return n;
    };
    TCanvas cv(&img);
    for (UINT kind : {UINT(DFCS_BUTTONCHECK), UINT(DFCS_BUTTONRADIO)}) {
        img.fill(kBack);
        TRect r(0, 0, 13, 13);
        DrawFrameControl(cv.Handle(), &r, DFC_BUTTON, kind);
        const int unchecked = darkPixels();
        img.fill(kBack);
        DrawFrameControl(cv.Handle(), &r, DFC_BUTTON, kind | DFCS_CHECKED);
        EXPECT_GT(darkPixels(), unchecked + 3) << kind;
        // Inactive marks are grey, not black.
        img.fill(kBack);
        DrawFrameControl(cv.Handle(), &r, DFC_BUTTON, kind | DFCS_CHECKED | DFCS_INACTIVE);
        EXPECT_EQ(darkPixels(), unchecked) << kind;
    }
    // A push button: raised, sunken when pushed; ADJUSTRECT gives the content area.
    img.fill(kBack);
    TRect b(0, 0, 16, 16);
    DrawFrameControl(cv.Handle(), &b, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(b, TRect(2, 2, 14, 14));
    EXPECT_EQ(cv.Pixels(15, 15), ColorToRGB(cl3DDkShadow));
    TRect p(0, 0, 16, 16);
    DrawFrameControl(cv.Handle(), &p, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(cv.Pixels(0, 0), ColorToRGB(clBtnShadow));
    // Scroll arrows point the right way: the down arrow is wider at the top.
    img.fill(kBack);
    TRect a(0, 0, 16, 16);
    DrawFrameControl(cv.Handle(), &a, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = 2; x < 14; ++x)
            if (img.pixel(x, y) == qRgb(0, 0, 0))
                ++n;
        return n;
    };
    int first = -1, last = -1;
    for (int y = 2; y < 14; ++y)
        if (rowInk(y) > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    ASSERT_GE(first, 0);
    EXPECT_GT(rowInk(first), rowInk(last));
}

TEST_F(CanvasTest, FloodFillStopsAtTheBorder)
{
    TCanvas cv(&img);
    cv.Brush()->SetStyle(bsClear);
    cv.Rectangle(2, 2, 10, 10);
    cv.Brush()->SetColor(clRed);
    cv.FloodFill(5, 5, clBlack, fsBorder);
    EXPECT_EQ(cv.Pixels(5, 5), clRed);
    EXPECT_EQ(cv.Pixels(3, 3), clRed);
    EXPECT_EQ(cv.Pixels(2, 2), clBlack);
    EXPECT_EQ(cv.Pixels(11, 11), clWhite);
}

// A canvas over a caller's painter (printing) draws through it.
TEST_F(CanvasTest, PainterCanvasDrawsOnAnyDevice)
{
    QPainter painter(&img);
    TCanvas cv(&painter);
    cv.Brush()->SetColor(clBlue);
    cv.FillRect(TRect(1, 1, 4, 4));
    cv.Pen()->SetColor(clRed);
    cv.MoveTo(0, 10);
    cv.LineTo(10, 10);
    EXPECT_EQ(GetDeviceCaps(cv.Handle(), HORZRES), 20);
    painter.end();
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(5, 10), qRgb(255, 0, 0));
}

// Printing works in tenths of a millimetre with y growing upwards.
TEST_F(CanvasTest, MappingModesAndOrigins)
{
    TCanvas cv(&img);
    EXPECT_EQ(SetMapMode(cv.Handle(), MM_LOMETRIC), MM_TEXT);
    TPoint p[] = {{254, -254}, {0, 0}};
    ASSERT_TRUE(LPtoDP(cv.Handle(), p, 2));
    EXPECT_EQ(p[0], TPoint(96, 96));
    EXPECT_EQ(p[1], TPoint(0, 0));
    ASSERT_TRUE(DPtoLP(cv.Handle(), p, 1));
    EXPECT_EQ(p[0], TPoint(254, -254));
    cv.Brush()->SetColor(clBlack);
    cv.FillRect(TRect(0, 0, 26, -26)); // about 10 x 10 pixels
    EXPECT_EQ(cv.Pixels(10, -10), clBlack);
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(12, 12), kBack);

    // Viewport and window origins shift MM_TEXT drawing.
    img.fill(kBack);
    SetMapMode(cv.Handle(), MM_TEXT);
    SetViewportOrgEx(cv.Handle(), 5, 5, nullptr);
    SetWindowOrgEx(cv.Handle(), 2, 0, nullptr);
    cv.FillRect(TRect(2, 0, 4, 2));
    EXPECT_EQ(Changed(), Box(5, 5, 7, 7));
    EXPECT_EQ(cv.ClipRect(), TRect(-3, -5, 17, 15));
}

// SaveDC keeps the drawing objects as well: what is changed after it is undone.
TEST_F(CanvasTest, RestoreDCBringsBackPenBrushFontAndColours)
{
    TCanvas cv(&img);
    cv.Pen()->SetColor(clRed);
    cv.Font()->SetSize(12);
    const int level = cv.SaveDC();
    cv.Pen()->SetColor(clBlue);
    cv.Pen()->SetMode(pmXor);
    cv.Brush()->SetStyle(bsClear);
    cv.Font()->SetSize(20);
    SetTextColor(cv.Handle(), clLime);
    cv.SaveDC();
    EXPECT_FALSE(cv.RestoreDC(5));
    EXPECT_TRUE(cv.RestoreDC(level)); // pops the later level too
    EXPECT_EQ(cv.Pen()->Color(), clRed);
    EXPECT_EQ(cv.Pen()->Mode(), pmCopy);
    EXPECT_EQ(cv.Brush()->Style(), bsSolid);
    EXPECT_EQ(cv.Font()->Size(), 12);
    EXPECT_EQ(cv.TextColor(), clWindowText);
    EXPECT_FALSE(cv.RestoreDC(-1)); // nothing left
}
