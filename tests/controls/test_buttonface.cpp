// The button face painter: hot-track blend, gradient bands, glyph frames,
// caption fitting and one golden image per face style (every layout, state).

#include "controls/buttonface.h"
#include "support/gui_kit.h"

#include <QImage>

namespace {

// A strip of square frames, each a solid colour on an olive see-through
// ground (its bottom-left pixel stays olive).
TBitmap *MakeStrip(TBitmap &bmp, std::initializer_list<TColor> frames, int size = 12)
{
    const int n = int(frames.size());
    bmp.SetSize(size * n, size);
    TCanvas *c = bmp.Canvas();
    c->Brush()->SetColor(clOlive);
    c->FillRect(Rect(0, 0, size * n, size));
    int i = 0;
    for (TColor col : frames) {
        c->Brush()->SetColor(col);
        c->FillRect(Rect(i * size + 2, 2, i * size + size - 2, size - 2));
        ++i;
    }
    return &bmp;
}

struct FaceState
{
    bool Enabled = true;
    bool Hot = false;
    bool Down = false;
    bool Flat = false;
    int Step = 0;
};

// Paints a face on a white bitmap and returns it.
QImage Face(int w, int h, TLbButtonStyle style, TLbButtonLayout layout, const QString &caption, TBitmap *glyph,
            int numGlyphs, const FaceState &s, TColor color = 0xEDF7F8, TColor hot = clYellow,
            TColor down = 0x0080FF, TAlignment align = taCenter, bool popup = false)
{
    TBitmap bmp(w, h);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(Rect(0, 0, w, h));
    TFont font;
    DrawButtonFace(bmp.Canvas(), w, h, align, caption, layout, &font, clGray, clWhite, hot, down, color, style,
                   popup, false, s.Flat, s.Enabled, s.Hot, s.Down, glyph, numGlyphs, s.Step);
    return bmp.Image().convertToFormat(QImage::Format_RGB32);
}

TColor At(const QImage &img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

bool IsDark(TColor c)
{
    return GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60;
}

// Whether a pixel inside the edges (one pixel in) satisfies pred.
template <class Pred> bool AnyInside(const QImage &img, Pred pred)
{
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (pred(At(img, x, y)))
                return true;
    return false;
}

} // namespace

TEST(ButtonFace, HotTrackBlendMixesChannelsAndDropsFractions)
{
    struct Case
    {
        TColor color, hot;
        int step;
        TColor expected;
    } cases[] = {
        {0x000000, 0xFFFFFF, 4, 0x7F7F7F},
        {0x000000, 0xFFFFFF, 0, 0x000000},
        {0x000000, 0xFFFFFF, 8, 0xFFFFFF},
        {0x000000, 0xFFFFFF, 1, 0x1F1F1F}, // 255/8 = 31.875
        {0x302010, 0x605040, 3, 0x423222},  // 0x10*5/8 + 0x40*3/8 = 10 + 24 = 34 ...
        {clBtnFace, clBtnFace, 5, ColorToRGB(clBtnFace)},
        {0xFFFFFF, 0x000000, 7, 0x1F1F1F}, // 255/8 = 31.875
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlendHotTrackColor(c.color, c.hot, c.step), c.expected)
            << std::hex << c.color << " -> " << c.hot << " step " << std::dec << c.step;
}

TEST(ButtonFace, GradientHas32BandsEvenWhenShorter)
{
    // 62 rows: two rows per band, each band 8 brighter than the last (248 / 31).
    TBitmap tall(4, 62);
    DrawGradientBands(tall.Canvas(), 0x000000, 0xF8F8F8, 0, 0, 4, 62);
    for (int y = 0; y < 62; ++y) {
        const int v = 8 * (y / 2);
        ASSERT_EQ(tall.Canvas()->Pixels(1, y), RGB(v, v, v)) << "row " << y;
    }
    // 10 rows: 32 one-row bands overlap; later bands win. Row 0 is band 3,
    // row 9 band 30, and the last band (31) is empty.
    TBitmap low(4, 10);
    low.Canvas()->Pen()->SetStyle(psDash);
    DrawGradientBands(low.Canvas(), 0x000000, 0xF8F8F8, 0, 0, 4, 10);
    EXPECT_EQ(low.Canvas()->Pixels(1, 0), RGB(24, 24, 24));
    EXPECT_EQ(low.Canvas()->Pixels(1, 9), RGB(240, 240, 240));
    EXPECT_EQ(low.Canvas()->Pen()->Style(), psDash) << "the pen style is restored";
}

TEST(ButtonFace, GlyphFrameFollowsStateAndFrameCount)
{
    TBitmap four, two, one;
    MakeStrip(four, {clBlue, clGray, clRed, clLime});
    MakeStrip(two, {clBlue, clGray});
    MakeStrip(one, {clBlue});
    struct Case
    {
        const char *name;
        TBitmap *glyph;
        int frames;
        FaceState state;
        TColor expected;
    } cases[] = {
        {"normal", &four, 4, {}, clBlue},
        {"hot", &four, 4, {true, true}, clLime},
        {"pressed wins over hot", &four, 4, {true, true, true}, clRed},
        {"disabled", &four, 4, {false, true, true}, clGray},
        {"hot needs four frames", &two, 2, {true, true}, clBlue},
        {"pressed needs three frames", &two, 2, {true, false, true}, clBlue},
        {"disabled single frame shows it", &one, 1, {false}, clBlue},
    };
    for (const Case &c : cases) {
        // Glyph-left, left-aligned, no caption: the glyph sits at (4 + d, centred).
        const QImage img = Face(40, 20, bsNormal, blGlyphLeft, QString(), c.glyph, c.frames, c.state, 0xEDF7F8,
                                clNone, clNone, taLeftJustify);
        const int d = c.state.Down && c.state.Enabled ? 1 : 0;
        EXPECT_EQ(At(img, 4 + d + 6, 4 + d + 6), c.expected) << c.name;
        EXPECT_EQ(At(img, 4 + d + 0, 4 + d + 0), 0xEDF7F8u) << c.name << ": the frame's ground is see-through";
    }
}

TEST(ButtonFace, EdgesFollowFlatHotAndEnabled)
{
    struct Case
    {
        const char *name;
        FaceState state;
        bool edges;
    } cases[] = {
        {"raised", {}, true},
        {"flat idle", {true, false, false, true}, false},
        {"flat hot", {true, true, false, true}, true},
        {"flat pressed", {true, false, true, true}, true},
        {"flat disabled", {false, true, true, true}, false},
        {"disabled", {false}, true},
    };
    for (const Case &c : cases) {
        const QImage img = Face(30, 20, bsNormal, blGlyphLeft, QString(), nullptr, 0, c.state, 0xEDF7F8, clNone);
        const bool pressed = c.state.Down && c.state.Enabled;
        EXPECT_EQ(At(img, 29, 19), c.edges ? (pressed ? clWhite : clGray) : 0xEDF7F8u) << c.name;
        EXPECT_EQ(At(img, 0, 0), c.edges ? (pressed ? clGray : clWhite) : 0xEDF7F8u) << c.name;
    }
}

TEST(ButtonFace, CaptionIsCutToTheTextBoxAndGreyWhenDisabled)
{
    // Under 9 pixels wide the text box is empty: no caption at all.
    const QImage narrow = Face(8, 20, bsNormal, blGlyphLeft, QStringLiteral("OK"), nullptr, 0, {}, clWhite);
    for (int y = 2; y < 18; ++y)
        for (int x = 1; x < 7; ++x)
            ASSERT_EQ(At(narrow, x, y), clWhite) << x << "," << y;

    FaceState off;
    off.Enabled = false;
    const QImage grey = Face(60, 20, bsNormal, blGlyphLeft, QStringLiteral("Wide"), nullptr, 0, off, clWhite);
    EXPECT_TRUE(AnyInside(grey, [](TColor c) {
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) >= 0x70 &&
               GetRValue(c) <= 0x90;
    }));
    EXPECT_FALSE(AnyInside(grey, IsDark));
    // bsShape keeps the caption colour when disabled.
    const QImage shape = Face(60, 20, bsShape, blGlyphLeft, QStringLiteral("Wide"), nullptr, 0, off, clWhite);
    EXPECT_TRUE(AnyInside(shape, IsDark));
    EXPECT_EQ(At(shape, 0, 0), LbTransparentKey);
}

TEST(ButtonFace, EncartaPressedIsBoldWithoutOffset)
{
    FaceState down;
    down.Down = true;
    auto face = [](TLbButtonStyle style, const FaceState &s) {
        return Face(90, 20, style, blGlyphLeft, QStringLiteral("Wide caption"), nullptr, 0, s, clWhite, clNone,
                    clNone, taLeftJustify);
    };
    // First and last columns with ink, inside the edges.
    auto inkSpan = [](const QImage &img) {
        int first = -1, last = -1;
        for (int x = 1; x < img.width() - 1; ++x)
            for (int y = 1; y < img.height() - 1; ++y)
                if (IsDark(At(img, x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::make_pair(first, last);
    };
    const auto normal = inkSpan(face(bsEncarta, {})), pressed = inkSpan(face(bsEncarta, down));
    EXPECT_EQ(pressed.first, normal.first) << "no offset";
    EXPECT_GT(pressed.second, normal.second) << "the bold caption is wider";
    // Other styles move the caption one pixel instead.
    const auto plain = inkSpan(face(bsNormal, {})), plainDown = inkSpan(face(bsNormal, down));
    EXPECT_EQ(plainDown.first, plain.first + 1);
    EXPECT_EQ(plainDown.second, plain.second + 1);
}

TEST(ButtonFace, ResourceBitmapsHaveTheirSizes)
{
    RegisterLbButtonBitmaps();
    for (const char *name : {"LBOK", "LBCANCEL", "LBHELP", "LBYES", "LBNO", "LBCLOSE", "LBABORT", "LBRETRY",
                             "LBIGNORE", "LBALL", "LBARROW"}) {
        TBitmap b;
        b.LoadFromResourceName(QString::fromLatin1(name));
        const QString n = QString::fromLatin1(name);
        const int w = n == QLatin1String("LBARROW") ? 5 : 36;
        const int h = n == QLatin1String("LBARROW") ? 3 : n == QLatin1String("LBALL") ? 19 : 18;
        EXPECT_EQ(b.Width(), w) << name;
        EXPECT_EQ(b.Height(), h) << name;
    }
    TBitmap arrow;
    arrow.LoadFromResourceName(QStringLiteral("LBARROW"));
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(arrow.Canvas()->Pixels(x, 0), clBlack);
        EXPECT_EQ(arrow.Canvas()->Pixels(x, 1) == clBlack, x >= 1 && x <= 3);
        EXPECT_EQ(arrow.Canvas()->Pixels(x, 2) == clBlack, x == 2);
    }
}

// One golden image per style: rows are the four layouts; columns are normal,
// hot, half-faded hot, pressed, disabled and a standard-kind glyph with the
// pop-up arrow.
TEST(ButtonFace, GoldenFacesPerStyleAndLayout)
{
    RegisterLbButtonBitmaps();
    TBitmap strip;
    MakeStrip(strip, {clBlue, clGray, clRed, clLime}, 16);
    TBitmap kind;
    kind.LoadFromResourceName(QStringLiteral("LBOK"));

    struct StyleCase
    {
        TLbButtonStyle style;
        const char *name;
        TColor color, light, shadow, hot, down, font;
    } styles[] = {
        {bsNormal, "normal", 0xEDF7F8, clWhite, clGray, clYellow, 0x0080FF, clBlack},
        {bsEncarta, "encarta", 0xEDF7F8, clGray, clGray, clSkyBlue, clYellow, clBlack},
        {bsModern, "modern", 0x00C0C0, 0x00FFFF, 0x008080, 0x00DFDF, clNone, clBlack},
        {bsOld, "old", clBtnFace, clWhite, clGray, clNone, clNone, clBlack},
        {bsShape, "shape", clBtnFace, clWhite, clGray, clNone, clNone, clBlack},
        {bsQuicken, "quicken", 0x603000, 0xC0C0C0, 0xC0C0C0, 0xCEAE9C, 0xAD6529, clWhite},
    };
    const TLbButtonLayout layouts[] = {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom};
    const int cw = 92, chs[] = {26, 26, 44, 44}, cols = 6, gap = 4;

    for (const StyleCase &sc : styles) {
        int totalH = gap;
        for (int h : chs)
            totalH += h + gap;
        TBitmap sheet(gap + cols * (cw + gap), totalH);
        sheet.Canvas()->Brush()->SetColor(0xE0E0E0);
        sheet.Canvas()->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
        int y = gap;
        for (int li = 0; li < 4; ++li) {
            const int ch = chs[li];
            for (int col = 0; col < cols; ++col) {
                FaceState s;
                if (col == 1)
                    s = {true, true, false, false, 8};
                if (col == 2)
                    s = {true, true, false, false, 4};
                if (col == 3)
                    s = {true, true, true, false, 8};
                if (col == 4)
                    s.Enabled = false;
                TBitmap face(cw, ch);
                face.Canvas()->Brush()->SetColor(LbTransparentKey);
                face.Canvas()->FillRect(Rect(0, 0, cw, ch));
                face.SetTransparentColor(LbTransparentKey);
                face.SetTransparent(true);
                TFont font;
                font.SetColor(sc.font);
                const bool kindCol = col == 5;
                DrawButtonFace(face.Canvas(), cw, ch, li == 2 ? taLeftJustify : taCenter,
                               kindCol ? QStringLiteral("&OK") : QStringLiteral("&Apply"), layouts[li], &font,
                               sc.shadow, sc.light, sc.hot, sc.down, sc.color, sc.style, kindCol, false, false,
                               s.Enabled, s.Hot, s.Down, kindCol ? &kind : &strip, kindCol ? 2 : 4, s.Step);
                sheet.Canvas()->Draw(gap + col * (cw + gap), y, &face);
            }
            y += ch + gap;
        }
        EXPECT_TRUE(lwtest::MatchesGolden(sheet.Image().convertToFormat(QImage::Format_RGB32),
                                          QStringLiteral("lbbutton_face_") + QString::fromLatin1(sc.name)));
    }
}

// The ten kind strips (normal and disabled frame) and the arrow, on white.
TEST(ButtonFace, GoldenKindGlyphs)
{
    RegisterLbButtonBitmaps();
    const char *names[] = {"LBOK", "LBCANCEL", "LBHELP", "LBYES", "LBNO", "LBCLOSE", "LBABORT", "LBRETRY",
                           "LBIGNORE", "LBALL", "LBARROW"};
    TBitmap sheet(11 * 40 + 4, 24);
    sheet.Canvas()->Brush()->SetColor(clWhite);
    sheet.Canvas()->FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    int x = 4;
    for (const char *name : names) {
        TBitmap b;
        b.LoadFromResourceName(QString::fromLatin1(name));
        DrawGlyphTransparent(sheet.Canvas(), &b, x, 2, 0, b.Height(), b.Width(), 0);
        x += 40;
    }
    EXPECT_TRUE(lwtest::MatchesGolden(sheet.Image().convertToFormat(QImage::Format_RGB32),
                                      QStringLiteral("lbbutton_glyphs")));
}
