#include "controls/drawing.h"

#include "platform/ui/forms.h"
#include "platform/ui/images.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr TColor kBack = 0xFFFFFF;

// A white image with a canvas over it.
struct Paper
{
    QImage img;
    TCanvas canvas;
    Paper(int w, int h) : img(w, h, QImage::Format_RGB32), canvas(&img) { img.fill(Qt::white); }
    TColor At(int x, int y) const { return canvas.Pixels(x, y); }
    // The bounding box of the pixels that differ from white (empty when none).
    TRect Painted() const
    {
        TRect r(img.width(), img.height(), 0, 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (At(x, y) != kBack) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r.IsEmpty() ? TRect() : r;
    }
    int Count(TColor c) const
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += At(x, y) == c;
        return n;
    }
};

} // namespace

TEST(DrawingColours, Arithmetic)
{
    EXPECT_EQ(DarkenColorByHalf(RGB(0xFF, 0x80, 0x41)), RGB(0x7F, 0x40, 0x20));
    // System colours are resolved first.
    EXPECT_EQ(DarkenColorByHalf(clWindow), DarkenColorByHalf(ColorToRGB(clWindow)));
    // 7 % lighter: 100 -> 107, 200 -> 214, 250 -> 267.5 kept at 255.
    EXPECT_EQ(ScaleColorPercent(RGB(100, 200, 250), 7), RGB(107, 214, 255));
    // 20 % darker, halves to even: 10 -> 8, 25 -> 20, 0 -> 0.
    EXPECT_EQ(ScaleColorPercent(RGB(10, 25, 0), -20), RGB(8, 20, 0));
    EXPECT_EQ(BlendColorInRange(RGB(0, 100, 200), RGB(100, 0, 200), 0, 10, 5), RGB(50, 50, 200));
    EXPECT_EQ(BlendColorInRange(RGB(1, 2, 3), clNone, 0, 10, 5), RGB(1, 2, 3));
    // An empty range (a zero-height control) keeps the start colour.
    EXPECT_EQ(BlendColorInRange(RGB(1, 2, 3), clRed, 4, 4, 5), RGB(1, 2, 3));
}

TEST(DrawingGradients, StepsAndSolidFills)
{
    // Ten columns span nine steps: asking for more gives the same bands.
    Paper a(10, 4), b(10, 4);
    DrawGradientSteps(&a.canvas, RGB(0, 0, 0), RGB(90, 0, 0), 9, TRect(0, 0, 10, 4), true);
    DrawGradientSteps(&b.canvas, RGB(0, 0, 0), RGB(90, 0, 0), 1000, TRect(0, 0, 10, 4), true);
    EXPECT_EQ(a.img, b.img);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y)
            ASSERT_EQ(b.At(x, y), RGB(10 * x, 0, 0)) << x << "," << y;

    // Vertical, with the rectangle given upside down.
    Paper v(3, 5);
    DrawGradientSteps(&v.canvas, RGB(0, 0, 0), RGB(0, 0, 200), 4, TRect(0, 5, 3, 0), false);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(v.At(1, y), RGB(0, 0, 50 * y));

    // A one-pixel-high band still draws; clNone on either side fills solid.
    Paper line(8, 3);
    DrawGradientSteps(&line.canvas, clBlack, clBlack, 64, TRect(0, 1, 8, 2), true);
    EXPECT_EQ(line.Painted(), TRect(0, 1, 8, 2));
    Paper solid(6, 6);
    DrawGradientSteps(&solid.canvas, clNone, clRed, 64, TRect(1, 1, 5, 5), true);
    EXPECT_EQ(solid.Count(clRed), 16);
    EXPECT_EQ(solid.Painted(), TRect(1, 1, 5, 5));
    Paper empty(6, 6);
    DrawGradientSteps(&empty.canvas, clRed, clBlue, 64, TRect(1, 3, 5, 3), true);
    EXPECT_TRUE(empty.Painted().IsEmpty());
}

TEST(DrawingGradients, BackgroundMirrorBorderAndSolid)
{
    // The mirror gradient takes the lower half, the first one the upper half.
    Paper p(10, 20);
    DrawGradientBackground(&p.canvas, TRect(0, 0, 10, 20), clRed, clRed, clBlue, clBlue, true, clNone, false, true);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(p.At(5, y), y < 10 ? clRed : clBlue) << y;
    // Horizontal: left and right halves.
    Paper h(20, 4);
    DrawGradientBackground(&h.canvas, TRect(0, 0, 20, 4), clRed, clRed, clLime, clNone, false, clNone, false, true);
    EXPECT_EQ(h.At(9, 2), clRed);
    EXPECT_EQ(h.At(10, 2), clLime);

    // Color clNone fills nothing but still frames the rectangle.
    Paper f(10, 10);
    DrawGradientBackground(&f.canvas, TRect(1, 1, 9, 9), clNone, clNone, clNone, clNone, true, clBlack, false, true);
    EXPECT_EQ(f.Count(clBlack), 28);
    EXPECT_EQ(f.At(4, 4), kBack);
    // Side lines only.
    Paper s(10, 10);
    DrawGradientBackground(&s.canvas, TRect(1, 1, 9, 9), clNone, clNone, clNone, clNone, true, clBlack, true, true);
    EXPECT_EQ(s.Count(clBlack), 16);
    EXPECT_EQ(s.At(1, 5), clBlack);
    EXPECT_EQ(s.At(8, 5), clBlack);
    // A plain colour covers the rectangle and one more pixel row.
    Paper c(10, 10);
    DrawGradientBackground(&c.canvas, TRect(1, 1, 9, 8), clRed, clNone, clNone, clNone, true, clNone, false, true);
    EXPECT_EQ(c.Painted(), TRect(1, 1, 9, 9));
}

TEST(DrawingFrames, RoundedFrameCornersPerSegmentKind)
{
    constexpr TColor fill = 0x111111, top = 0x222222, bottom = 0x333333, border = 0x444444, edge = 0x555555,
                     back = 0x666666;
    // Rect (0,0,20,12): R = 19, B = 10, mid = 5.
    struct Case { int kind; bool left, right; } cases[] = {
        {0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}, {4, false, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        Paper p(22, 14);
        DrawRoundedFrame(&p.canvas, fill, clNone, clNone, clNone, top, bottom, border, edge, back,
                         TRect(0, 0, 20, 12), k.kind);
        if (k.left) {
            EXPECT_EQ(p.At(0, 0), back);
            EXPECT_EQ(p.At(0, 10), back);
            for (auto [x, y] : {std::pair{1, 0}, {1, 1}, {0, 1}, {1, 10}, {1, 9}, {0, 9}})
                EXPECT_EQ(p.At(x, y), edge) << x << "," << y;
            EXPECT_EQ(p.At(0, 5), border);
            EXPECT_EQ(p.At(1, 3), top);
            EXPECT_EQ(p.At(1, 7), bottom);
        } else {
            EXPECT_EQ(p.At(1, 5), k.kind == 4 ? kBack : fill); // kind 4 keeps its insets
        }
        if (k.right) {
            EXPECT_EQ(p.At(18, 0), back);
            EXPECT_EQ(p.At(18, 10), back);
            for (auto [x, y] : {std::pair{17, 0}, {17, 1}, {18, 1}, {17, 10}, {17, 9}, {18, 9}})
                EXPECT_EQ(p.At(x, y), edge) << x << "," << y;
            EXPECT_EQ(p.At(18, 5), border);
            EXPECT_EQ(p.At(17, 3), top);
        }
        // Border lines start two pixels in for kinds 0, 1 and 4.
        const bool leftInset = k.kind == 0 || k.kind == 1 || k.kind == 4;
        if (!k.left) {
            EXPECT_EQ(p.At(0, 0), leftInset ? kBack : border);
        }
        EXPECT_EQ(p.At(2, 0), border);
        EXPECT_EQ(p.At(2, 10), border);
        EXPECT_EQ(p.At(5, 1), top);
        EXPECT_EQ(p.At(5, 9), bottom);
        EXPECT_EQ(p.At(9, 5), fill);
        // The last column and the last row of the rectangle stay untouched.
        EXPECT_EQ(p.At(19, 5), kBack);
        EXPECT_EQ(p.At(9, 11), kBack);
    }
    // Mirror: the interior's upper half in the first pair, the lower in the mirror.
    Paper m(22, 14);
    DrawRoundedFrame(&m.canvas, clRed, clRed, clBlue, clBlue, top, bottom, border, edge, back, TRect(0, 0, 20, 12), 3);
    EXPECT_EQ(m.At(9, 2), clRed);
    EXPECT_EQ(m.At(9, 4), clRed);
    EXPECT_EQ(m.At(9, 5), clBlue);
    EXPECT_EQ(m.At(9, 8), clBlue);
}

TEST(DrawingValues, ProgressBar)
{
    // At 100 % the done colour covers the whole bar inside the frames.
    Paper p(60, 20);
    p.canvas.Brush()->SetColor(clWhite);
    DrawProgressBar(&p.canvas, TRect(2, 2, 58, 18), clBlue, clWhite, clRed, clBlack, 100, 0, 0, 0, 100, "",
                    clBlack, false);
    EXPECT_EQ(p.Count(clRed), 0);
    EXPECT_GT(p.Count(clBlue), 500);
    EXPECT_EQ(p.At(1, 1), clBlack);   // the border one pixel out
    EXPECT_EQ(p.At(2, 2), clBlue);
    EXPECT_EQ(p.At(57, 17), clBlue);

    // A "%d" format shows the rounded value and measures over Min..Max; a
    // position beyond Max is a full bar.
    struct Case { double pos; int min, max; const char *fmt; int doneRight; } cases[] = {
        {30, 0, 60, "%d", 50},      // half of 100 px
        {250, 0, 200, "%d units", 100},
        {75, 50, 100, "%.1f", 50},
        {40, 0, 100, "", 40},
        {5, 5, 5, "%d", 0},         // empty range: nothing done
        {5, 0, 10, "%s", 50},       // a format that does not fit its value still paints
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fmt);
        Paper q(104, 24);
        DrawProgressBar(&q.canvas, TRect(2, 2, 102, 22), clBlue, clBlue, clRed, clRed, c.pos, 0, 0, c.min, c.max,
                        QString::fromLatin1(c.fmt), clNone, false);
        EXPECT_EQ(q.Count(clBlue), c.doneRight * 20);
        EXPECT_EQ(q.Count(clRed), (100 - c.doneRight) * 20);
    }
}

TEST(DrawingValues, StyledProgressBar)
{
    ProgressBarLook look;
    look.Level0Color = clLime;
    look.Level1Color = clYellow;
    look.Level2Color = clAqua;
    look.Level3Color = clRed;
    look.Level1Perc = 50;
    look.Level2Perc = 80;
    look.ShowGradient = false;
    look.ShowPercentage = false;
    look.ShowBorder = false;
    look.UnCompleteColor = clWhite;
    look.Stacked = true;
    // 102 px: the completion runs over 100 px inside the frame.
    Paper p(102, 12);
    DrawStyledProgressBar(&p.canvas, TRect(0, 0, 102, 12), 100, look);
    for (int x = 1; x <= 100; ++x)
        ASSERT_EQ(p.At(x, 5), x <= 50 ? clLime : x <= 80 ? clYellow : clRed) << x;
    EXPECT_EQ(p.At(101, 5), kBack);

    // Block mode: 7-pixel blocks every 9 pixels, from two pixels in.
    look.Stacked = false;
    look.CompletionSmooth = false;
    struct Case { int percent; int lime; } cases[] = {
        {1, 0},       // T = 1: no block
        {5, 4 * 8},   // T = 5: one block of 4
        {9, 8 * 8},   // T = 9: one block of 8
        {22, (2 * 7 + 3) * 8}, // T = 22: two blocks and a last one of 3
        {20, 2 * 7 * 8},       // T = 20: remainder 2, no last block
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        Paper q(102, 12);
        DrawStyledProgressBar(&q.canvas, TRect(0, 0, 102, 12), c.percent, look);
        EXPECT_EQ(q.Count(clLime), c.lime);
    }
    // The gradient halves of a block: edges in ColorTo, the middle in Color.
    look.CompletionSmooth = true;
    look.ShowGradient = true;
    look.Level3ColorTo = clBlack;
    Paper g(102, 22);
    DrawStyledProgressBar(&g.canvas, TRect(0, 0, 102, 22), 100, look);
    EXPECT_EQ(g.At(50, 1), clBlack);
    EXPECT_EQ(g.At(50, 20), clBlack);
    EXPECT_EQ(g.At(50, 10), clRed);
}

TEST(DrawingValues, PieAndCentredBar)
{
    // At 0 % only the grey circle and the twelve o'clock radius.
    Paper p(40, 40);
    DrawProgressPie(&p.canvas, TRect(0, 0, 40, 40), clBlue, 0, false);
    EXPECT_EQ(p.Count(clBlue), 0);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(p.At(20, y), 0x808080u) << y;
    EXPECT_EQ(p.At(30, 20), kBack);
    // At 50 % the right half of the circle is filled.
    Paper h(40, 40);
    DrawProgressPie(&h.canvas, TRect(0, 0, 40, 40), clBlue, 50, false);
    EXPECT_EQ(h.At(30, 20), clBlue);
    EXPECT_EQ(h.At(10, 20), kBack);

    Paper v(44, 10);
    DrawCenteredValueBar(&v.canvas, TRect(0, 0, 44, 10), -5, 10, false, clRed, clLime);
    // Inside (2,2,42,8): half 20, centre 22; -5 of 10 is 10 px to the left.
    EXPECT_EQ(v.Painted(), TRect(12, 2, 22, 8));
    EXPECT_EQ(v.At(15, 4), clRed);
    Paper w(44, 10);
    DrawCenteredValueBar(&w.canvas, TRect(0, 0, 44, 10), 99, 10, false, clRed, clLime);
    EXPECT_EQ(w.Painted(), TRect(22, 2, 42, 8)); // clamped to Max
    Paper z(44, 10);
    DrawCenteredValueBar(&z.canvas, TRect(0, 0, 44, 10), 3, 0, false, clRed, clLime);
    EXPECT_TRUE(z.Painted().IsEmpty());
}

TEST(DrawingShapes, ShapeTable)
{
    struct Case { int shape; int w, h; TRect box; } cases[] = {
        {csCircle, 20, 10, TRect(0, 0, 10, 10)},      // the smaller side for both
        {csEllips, 20, 10, TRect(0, 0, 20, 10)},
        {csSquare, 20, 10, TRect(1, 1, 9, 9)},
        {csRectangle, 20, 10, TRect(1, 1, 19, 9)},
        {csRoundSquare, 10, 20, TRect(0, 0, 10, 10)},
        {csLineVert, 10, 8, TRect(5, 0, 6, 8)},
        {csLineHorz, 10, 8, TRect(0, 4, 10, 5)},
        {csTriangleDown, 10, 10, TRect(0, 0, 11, 11)},
        {csStar, 20, 20, TRect(0, 0, 20, 20)},
        {19, 20, 20, TRect()},                        // beyond the table: nothing
        {-1, 20, 20, TRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        Paper p(30, 30);
        DrawCellShape(&p.canvas, 0, 0, c.w, c.h, c.shape, clRed, clBlack);
        TRect got = p.Painted();
        // Polygon outlines may fall one pixel either way at their vertices.
        if (c.shape == csTriangleDown || c.shape == csStar) {
            EXPECT_NEAR(got.Left, c.box.Left, 1);
            EXPECT_NEAR(got.Top, c.box.Top, 1);
            EXPECT_NEAR(got.Right, c.box.Right, 1);
            EXPECT_NEAR(got.Bottom, c.box.Bottom, 1);
        } else {
            EXPECT_EQ(got, c.box);
        }
    }
    // The half star is the star's left half.
    Paper half(30, 30);
    DrawCellShape(&half.canvas, 0, 0, 20, 20, csHalfStar, clRed, clBlack);
    EXPECT_LE(half.Painted().Right, 11);
    Paper tri(12, 8);
    DrawSmallTriangle(&tri.canvas, 5, 2, clBlue);
    const TRect t = tri.Painted();
    EXPECT_NEAR(t.Left, 2, 1);
    EXPECT_EQ(t.Top, 2);
    EXPECT_NEAR(t.Right, 9, 1);
    EXPECT_NEAR(t.Bottom, 6, 1);
}

TEST(DrawingGlyphs, LooksAndStates)
{
    TColorTones tones;
    tones.Background = {0x010101, 0x020202, 0x030303};
    tones.Hover = {0x040404, 0x050505, 0x060606};
    tones.Selected = {0x070707, 0x080808, 0x090909};
    tones.Disabled = {0x0A0A0A, 0x0B0B0B, 0x0C0C0C};

    // Tones: the combo button fills with the state's brush colour.
    Paper c(40, 20);
    DrawComboButtonGlyph(&c.canvas, nullptr, TRect(0, 0, 40, 20), blTones, bstDisabled, tones);
    // Right 17 px moved 2 left: 21..38, then the left edge 3 px in: 24..38.
    EXPECT_EQ(c.Painted(), TRect(24, 1, 38, 19));
    EXPECT_EQ(c.At(30, 4), 0x0A0A0Au);
    EXPECT_EQ(c.At(25, 10), 0x020202u); // the separator line
    EXPECT_EQ(c.At(32, 10), 0x030303u); // the arrow in Background.TextColor

    Paper b(20, 20);
    DrawPushButtonGlyph(&b.canvas, nullptr, TRect(2, 2, 18, 18), blTones, bstHot, tones);
    EXPECT_EQ(b.At(2, 2), 0x050505u);
    EXPECT_EQ(b.At(9, 9), 0x040404u);

    Paper s(30, 22);
    DrawSpinButtonGlyphs(&s.canvas, nullptr, TRect(0, 1, 30, 21), blTones, bstPressed, tones);
    // Right 15 px moved 1 left and up: (14,0)-(29,20), mid 10.
    EXPECT_EQ(s.At(15, 1), 0x070707u);
    EXPECT_EQ(s.At(15, 12), 0x070707u);
    EXPECT_EQ(s.At(21, 4), clBlack);   // the up arrow
    EXPECT_EQ(s.At(21, 13), clBlack);  // the down arrow
    EXPECT_EQ(s.At(15, 10), kBack);    // the gap between the halves

    // Themed, classic and flat looks draw inside the glyph rectangle, and a
    // disabled glyph differs from a normal one.
    for (int look : {blThemed, blClassic, blFlat}) {
        SCOPED_TRACE(look);
        Paper n(40, 20), d(40, 20);
        DrawComboButtonGlyph(&n.canvas, nullptr, TRect(0, 0, 40, 20), look, bstNormal, tones);
        DrawComboButtonGlyph(&d.canvas, nullptr, TRect(0, 0, 40, 20), look, bstDisabled, tones);
        EXPECT_FALSE(n.Painted().IsEmpty());
        EXPECT_GE(n.Painted().Left, 21);
        EXPECT_LE(n.Painted().Right, 38);
        EXPECT_NE(n.img, d.img);
        Paper pn(20, 20), pp(20, 20);
        DrawPushButtonGlyph(&pn.canvas, nullptr, TRect(0, 0, 20, 20), look, bstNormal, tones);
        DrawPushButtonGlyph(&pp.canvas, nullptr, TRect(0, 0, 20, 20), look, bstPressed, tones);
        if (look != blFlat) { // a flat push button looks the same pressed
            EXPECT_NE(pn.img, pp.img);
        }
        Paper sp(30, 22);
        DrawSpinButtonGlyphs(&sp.canvas, nullptr, TRect(0, 1, 30, 21), look, bstNormal, tones);
        EXPECT_GE(sp.Painted().Left, 14);
    }
}

TEST(DrawingBitmaps, TransparentAndResource)
{
    TBitmap bmp(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bmp.Canvas()->SetPixels(x, y, clFuchsia);
    bmp.Canvas()->SetPixels(1, 1, clBlue);
    Paper p(10, 10);
    // Drawn at the rectangle's corner in the bitmap's own size.
    DrawTransparentBitmap(&p.canvas, &bmp, clLime, TRect(4, 4, 10, 10));
    EXPECT_EQ(p.Painted(), TRect(4, 4, 7, 6));
    EXPECT_EQ(p.Count(clLime), 5);
    EXPECT_EQ(p.At(5, 5), clBlue);
    // The bitmap itself is left as it was.
    EXPECT_EQ(bmp.Canvas()->Pixels(0, 0), clFuchsia);

    Paper r(20, 20);
    DrawResourceBitmap(&r.canvas, clLime, TRect(2, 2, 20, 20), "XPNODEC");
    EXPECT_EQ(r.Painted(), TRect(2, 2, 11, 11));
    Paper none(20, 20);
    DrawResourceBitmap(&none.canvas, clLime, TRect(2, 2, 20, 20), "NoSuchBitmap");
    EXPECT_TRUE(none.Painted().IsEmpty());
}

TEST(DrawingGlyphs, ErrorZigzag)
{
    TForm form(nullptr);
    form.Font()->SetName("Tahoma");
    Paper p(200, 30);
    const QString text = QStringLiteral("Hello wrold again");
    TCanvas *m = ScreenCanvas();
    m->Font()->Assign(form.Font());
    const int x6 = m->TextWidth(text.left(6));
    const int x10 = m->TextWidth(text.left(10));
    DrawErrorZigzag(&form, &p.canvas, text, TRect(10, 5, 200, 25), 10, 6, 5);
    const TRect got = p.Painted();
    // Every mark is red.
    EXPECT_EQ(p.Count(clRed), p.img.width() * p.img.height() - p.Count(kBack));
    EXPECT_NEAR(got.Left, 10 + x6, 1);
    EXPECT_GE(got.Right, 10 + x10 + 3);
    EXPECT_LE(got.Right, 10 + x10 + 3 + 3 + 2);
    EXPECT_GE(got.Top, 5 + 10 - 1);
    EXPECT_LE(got.Bottom, 5 + 10 + 3 + 2);
    // Past the end of the text the mark sits 4 pixels right of the last character.
    Paper q(200, 30);
    DrawErrorZigzag(&form, &q.canvas, text, TRect(0, 0, 200, 25), 0, 40, 2);
    EXPECT_NEAR(q.Painted().Left, m->TextWidth(text.left(text.size() - 1)) + 4, 1);
}

TEST(DrawingLayered, WrappersReportTheOutcome)
{
    // No window, or a window that is not layered: the call fails and says so.
    EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, clNone, 128, LWA_ALPHA));
    TForm plain(nullptr);
    EXPECT_FALSE(CallSetLayeredWindowAttributes(plain.Handle(), clNone, 128, LWA_ALPHA));

    TForm form(nullptr);
    form.SetAlphaBlend(true);
    form.HandleNeeded();
    EXPECT_TRUE(CallSetLayeredWindowAttributes(form.Handle(), clNone, 128, LWA_ALPHA));
    EXPECT_EQ(form.LayeredAlpha(), 128);

    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = 200;
    const TPoint at(30, 40);
    const TSize size(50, 20);
    EXPECT_TRUE(CallUpdateLayeredWindow(form.Handle(), nullptr, &at, &size, nullptr, nullptr, clNone, &blend,
                                        ULW_ALPHA));
    EXPECT_EQ(form.LayeredAlpha(), 200);
    EXPECT_EQ(form.Width(), 50);
    EXPECT_FALSE(CallUpdateLayeredWindow(plain.Handle(), nullptr, &at, &size, nullptr, nullptr, clNone, &blend,
                                         ULW_ALPHA));
}
