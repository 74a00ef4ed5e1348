// The grid's feedback windows and the glow image, probed pixel by pixel: the
// ring mask and its blur, the alpha mask, the arrow windows' outlines.

#include "controls/gridauxwindows.h"
#include "platform/gui_test_controls.h"
#include "platform/qt/native_widget.h"

#include <QRegion>
#include <gtest/gtest.h>

using namespace lwtest;

namespace {

int Red(TBitmap &b, int x, int y) { return b.ScanLine(y)[x * 3 + 2]; }

} // namespace

TEST(GridGlowMask, TheRingMaskIsBlackInsideWhiteOnTheRingAndShadesBetween)
{
    TBitmap b;
    MakeRoundRectMask(&b, 100, 60, 4, 5, 3);
    ASSERT_EQ(b.PixelFormat(), pf24bit);
    ASSERT_EQ(b.Width(), 100);
    ASSERT_EQ(b.Height(), 60);
    EXPECT_EQ(Red(b, 50, 30), 0) << "centre";
    // Across the left side of row 30: darker at the edge, brightest on the
    // ring (x = 4 .. 5; the blur spreads its 4 pixels), dark again inside,
    // every step a smooth one.
    int peak = 0, peakX = 0;
    for (int x = 0; x < 20; ++x)
        if (Red(b, x, 30) > peak) {
            peak = Red(b, x, 30);
            peakX = x;
        }
    EXPECT_GE(peak, 100);
    EXPECT_GE(peakX, 3);
    EXPECT_LE(peakX, 6);
    for (int x = peakX; x < 14; ++x)
        EXPECT_GE(Red(b, x, 30), Red(b, x + 1, 30)) << "x " << x;
    EXPECT_LT(Red(b, 0, 30), peak);
    EXPECT_EQ(Red(b, 14, 30), 0);
    // The uniform inside repeats row 15 and column 15.
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(Red(b, x, 30), Red(b, x, 15)) << "x " << x;
    for (int y = 0; y < 60; ++y)
        EXPECT_EQ(Red(b, 50, y), Red(b, 15, y)) << "y " << y;
    // Without a pen a filled white rounded rectangle.
    TBitmap filled;
    MakeRoundRectMask(&filled, 40, 40, 0, 5, 0);
    EXPECT_EQ(Red(filled, 20, 20), 255);
    EXPECT_EQ(Red(filled, 0, 0), 0);
}

TEST(GridGlowMask, BlurTakesOnly24BitBitmapsAndKeepsAUniformWhite)
{
    TBitmap wide(30, 30, pf32bit);
    try {
        BlurBitmap(&wide, 3);
        FAIL() << "no error";
    } catch (const EInvalidGraphicOperation &e) {
        EXPECT_EQ(e.Message, "Blur only works for 24-bit bitmaps");
    }
    TBitmap white(50, 50, pf24bit);
    white.Canvas()->Brush()->SetColor(clWhite);
    white.Canvas()->FillRect(TRect(0, 0, 50, 50));
    BlurBitmap(&white, 2.5);
    int darker = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50 * 3; ++x)
            darker += white.ScanLine(y)[x] != 255;
    EXPECT_EQ(darker, 0);
}

TEST(GridGlowMask, TheAlphaMaskPremultipliesByTheMasksRed)
{
    TBitmap mask(3, 1, pf24bit), colour(3, 1, pf24bit);
    const TColor greys[] = {0xFFFFFF, 0x000000, 0x808080};
    for (int x = 0; x < 3; ++x) {
        mask.Canvas()->SetPixels(x, 0, greys[x]);
        colour.Canvas()->SetPixels(x, 0, 0x3264C8); // blue 50, green 100, red 200
    }
    TGridAlphaMask a;
    a.MergeMask(&mask, &colour, clNone);
    ASSERT_EQ(a.PixelFormat(), pf32bit);
    ASSERT_EQ(a.Width(), 3);
    const unsigned char *p = a.ScanLine(0);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{50, 100, 200, 255}));
    EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{0, 0, 0, 0}));
    // 128 / 255 of 50, 100, 200: 25.1, 50.2, 100.4.
    EXPECT_EQ((std::vector<int>{p[8], p[9], p[10], p[11]}), (std::vector<int>{25, 50, 100, 128}));

    // A bitmap that is not 24-bit leaves the mask alone.
    TBitmap rgba(5, 5, pf32bit);
    a.MergeMask(&mask, &rgba, clNone);
    EXPECT_EQ(a.Width(), 3);

    TGridAlphaMask copy;
    copy.SetSize(3, 1);
    a.SetOpacity(90);
    copy.Assign(&a);
    EXPECT_EQ(copy.Opacity(), 90);
    EXPECT_EQ(copy.ScanLine(0)[10], 100);
}

namespace {

class ArrowTest : public GuiTest
{
};

} // namespace

TEST_F(ArrowTest, ArrowWindowsTakeTheShapeOfTheirDirection)
{
    const auto left = TArrowWindow::Outline(arrLeft);
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const TPoint &p : left) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    EXPECT_EQ(QStringLiteral("%1..%2 x %3..%4").arg(minX).arg(maxX).arg(minY).arg(maxY), "0..8 x 0..10");
    EXPECT_TRUE(std::find(left.begin(), left.end(), TPoint(8, 5)) != left.end()) << "the tip";

    TForm *f = NewForm(200, 100);
    f->Show();
    ProcessMessages();
    auto *w = new TArrowWindow(f);
    w->Init(f, arrLeft);
    w->SetBounds(20, 20, 11, 11);
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(w->Color(), 0x00FF00u);
    w->HandleNeeded();
    ASSERT_TRUE(w->HasWindowRegion());
    const QRegion rgn = lw::WindowRegion(w);
    // Probes: inside the shaft and the head, outside the corners.
    EXPECT_TRUE(rgn.contains(QPoint(2, 5)));
    EXPECT_TRUE(rgn.contains(QPoint(6, 5)));
    EXPECT_FALSE(rgn.contains(QPoint(1, 1)));
    EXPECT_FALSE(rgn.contains(QPoint(1, 9)));
    EXPECT_FALSE(rgn.contains(QPoint(9, 1)));

    auto *up = new TArrowWindow(f);
    up->Init(f, arrUp);
    up->HandleNeeded();
    EXPECT_TRUE(lw::WindowRegion(up).contains(QPoint(5, 2)));
    EXPECT_FALSE(lw::WindowRegion(up).contains(QPoint(1, 8)));
}
