#include "graphics_test_util.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Colors, SystemColoursResolveThroughTheFixedPalette)
{
    struct Case
    {
        TColor color;
        TColor rgb;
    };
    const Case cases[] = {
        {clBtnFace, RGB(212, 208, 200)},   {clWindow, RGB(255, 255, 255)},  {clWindowText, RGB(0, 0, 0)},
        {clHighlight, RGB(10, 36, 106)},   {clHighlightText, clWhite},      {clBtnShadow, RGB(128, 128, 128)},
        {clBtnHighlight, clWhite},         {cl3DDkShadow, RGB(64, 64, 64)}, {clInfoBk, RGB(255, 255, 225)},
        {clGrayText, RGB(128, 128, 128)},  {clActiveCaption, RGB(10, 36, 106)},
        // Plain colours keep their value; the high byte is dropped.
        {clRed, 0x0000FF},                 {0x00123456, 0x00123456},        {0x02123456, 0x00123456},
        // Unset colours draw as black.
        {clNone, clBlack},                 {clDefault, clBlack},
        // An index outside the palette gives black rather than reading past it.
        {TColor(0xFF0000FE), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
    EXPECT_EQ(clBtnFace, 0xFF00000Fu);
    EXPECT_EQ(cl3DDkShadow, 0xFF000015u);
    EXPECT_EQ(clNone, 0x1FFFFFFFu);
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clNone));
}

TEST(Colors, ChannelsAndQtConversion)
{
    const TColor c = RGB(1, 2, 3);
    EXPECT_EQ(c, 0x00030201u);
    EXPECT_EQ(GetRValue(c), 1);
    EXPECT_EQ(GetGValue(c), 2);
    EXPECT_EQ(GetBValue(c), 3);
    EXPECT_EQ(ColorToQColor(c), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(clBtnShadow), QColor(128, 128, 128));
    EXPECT_EQ(QColorToColor(QColor(10, 20, 30, 40)), RGB(10, 20, 30));
}

TEST(Colors, IdentifierForms)
{
    EXPECT_EQ(ColorToString(clBtnFace), QStringLiteral("clBtnFace"));
    EXPECT_EQ(ColorToString(clNone), QStringLiteral("clNone"));
    EXPECT_EQ(ColorToString(0x00123456), QStringLiteral("$00123456"));
    EXPECT_EQ(StringToColor(QStringLiteral("clbtnface")), clBtnFace);
    EXPECT_EQ(StringToColor(QStringLiteral("clLtGray")), clSilver);
    EXPECT_EQ(StringToColor(QStringLiteral("$00ABCDEF")), 0x00ABCDEFu);
    EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
    EXPECT_EQ(StringToColor(QStringLiteral("-16777201")), clBtnFace); // signed form of a system colour
    for (const char *bad : {"", "clNoSuchColour", "$XYZ", "12abc"})
        EXPECT_THROW(StringToColor(QString::fromLatin1(bad)), EConvertError) << bad;
    for (TColor c : {clBlack, clMoneyGreen, clSkyBlue, clCream, clMedGray, clInfoBk, clMenuHighlight, TColor(0x00010203)})
        EXPECT_EQ(StringToColor(ColorToString(c)), c);
}

TEST(Geometry, MulDivRoundsHalfAwayFromZero)
{
    struct Case
    {
        int a, b, c, r;
    };
    const Case cases[] = {
        {8, 96, 72, 11},  {10, 96, 72, 13}, {9, 96, 72, 12}, {-11, 72, 96, -8}, {-13, 72, 96, -10},
        {5, 1, 2, 3},     {-5, 1, 2, -3},   {7, 1, 0, -1},   {2000000000, 3, 4, 1500000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Geometry, RectangleHelpers)
{
    TRect r;
    EXPECT_TRUE(IntersectRect(r, TRect(0, 0, 10, 10), TRect(5, 5, 20, 20)));
    EXPECT_EQ(r, TRect(5, 5, 10, 10));
    EXPECT_FALSE(IntersectRect(r, TRect(0, 0, 5, 5), TRect(5, 0, 10, 5))); // touching edges do not overlap
    EXPECT_EQ(r, TRect());
    EXPECT_TRUE(UnionRect(r, TRect(), TRect(1, 1, 2, 2)));
    EXPECT_EQ(r, TRect(1, 1, 2, 2));
    EXPECT_FALSE(PtInRect(TRect(0, 0, 5, 5), TPoint(5, 0)));
    EXPECT_TRUE(PtInRect(TRect(0, 0, 5, 5), TPoint(4, 4)));
    TRect g = Bounds(10, 20, 30, 40);
    EXPECT_EQ(g, TRect(10, 20, 40, 60));
    InflateRect(g, -2, 3);
    EXPECT_EQ(g, TRect(12, 17, 38, 63));
    EXPECT_EQ(TRect::FromQRect(g.ToQRect()), g);
}

TEST(Fonts, SizeAndHeightFollowThePlatformRule)
{
    TFont f;
    EXPECT_EQ(f.Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Height(), -11);
    struct Case
    {
        int size, height;
    };
    for (const Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{32, -43}}) {
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(), c.height) << c.size;
        EXPECT_EQ(f.Size(), c.size) << c.size;
    }
    f.SetHeight(-13);
    EXPECT_EQ(f.Size(), 10);
    // Pixel sizes keep metrics independent of the screen's DPI.
    EnsureGuiApplication();
    EXPECT_EQ(f.ToQFont().pixelSize(), 13);
    // A positive height is the cell height: the em size is smaller.
    f.SetHeight(16);
    EXPECT_LT(f.PixelSize(), 16);
    EXPECT_GT(f.PixelSize(), 10);
}

TEST(Fonts, OnChangeFiresOncePerRealChangeAndAssignCopiesAll)
{
    TFont f;
    int changes = 0;
    f.OnChange = [&](TObject *) { ++changes; };
    f.SetName(QStringLiteral("Tahoma")); // same value
    f.SetSize(8);
    EXPECT_EQ(changes, 0);
    f.SetStyle(fsBold | fsItalic);
    f.SetColor(clRed);
    f.SetOrientation(900);
    EXPECT_EQ(changes, 3);

    TFont g;
    g.Assign(&f);
    EXPECT_EQ(g.Style(), fsBold | fsItalic);
    EXPECT_EQ(g.Color(), clRed);
    EXPECT_EQ(g.Orientation(), 900);
    // Assigning a pen to a font is refused.
    TPen pen;
    EXPECT_THROW(g.Assign(&pen), EConvertError);

    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(clRed); // a colour on a clear brush makes it solid
    EXPECT_EQ(b.Style(), bsSolid);
    TPen p;
    p.SetWidth(0);
    EXPECT_EQ(p.Width(), 1);
}

TEST(Fonts, BundledFacesAreRegisteredAndOthersFallBack)
{
    EnsureGuiApplication();
    const QStringList fams = RegisterPlatformFonts();
    EXPECT_TRUE(fams.contains(QStringLiteral("Tahoma"))) << fams.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(fams.contains(QStringLiteral("MS Sans Serif")));
    EXPECT_TRUE(fams.contains(QStringLiteral("Symbol")));
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("No Such Face")), QStringLiteral("DejaVu Sans"));
    TFont f;
    f.SetName(QStringLiteral("Segoe UI"));
    EXPECT_EQ(QFontInfo(f.ToQFont()).family(), QStringLiteral("DejaVu Sans"));
    f.SetName(QStringLiteral("Tahoma"));
    f.SetStyle(fsBold);
    EXPECT_EQ(QFontInfo(f.ToQFont()).family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontInfo(f.ToQFont()).bold());
}
