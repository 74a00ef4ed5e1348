// The drop-down family's free routines and presets: gradients and colour
// mixing by pixel probes and values, the number-text routines, the style
// presets of the pop-up, its bars and bar buttons, the item colours, and the
// selection styles.

#include "dropdown/buttonappearance.h"
#include "dropdown/customdropdown.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdowndraw.h"
#include "dropdown/itemappearance.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/images.h"
#include "dropdown/dropdown_kit.h"
#include "support/gui_kit.h"

namespace {

TColor PixelAt(TBitmap &b, int x, int y)
{
    return b.Canvas()->Pixels(x, y);
}

// A white canvas of the given size.
std::unique_ptr<TBitmap> Canvas(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(TRect(0, 0, w, h));
    return b;
}

} // namespace

TEST(DropDownRoutines, GradientBandsByPixelProbes)
{
    // Four bands left to right over 99 pixels (the rectangle less its last
    // column), each 24.75 wide plus one, rounded: black, 0x40, 0x80, 0xBF.
    auto b = Canvas(100, 10);
    DrawGradient(b->Canvas(), clBlack, clWhite, true, TRect(0, 0, 100, 10), 4);
    EXPECT_EQ(PixelAt(*b, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(*b, 30, 5), RGB(0x40, 0x40, 0x40));
    EXPECT_EQ(PixelAt(*b, 60, 5), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(PixelAt(*b, 73, 5), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(PixelAt(*b, 74, 5), RGB(0xBF, 0xBF, 0xBF));
    EXPECT_EQ(PixelAt(*b, 99, 5), RGB(0xBF, 0xBF, 0xBF));

    // Top to bottom, steps 0 paints one band; from = to is solid.
    auto v = Canvas(10, 40);
    DrawGradient(v->Canvas(), clRed, clBlue, false, TRect(0, 0, 10, 40), 0);
    EXPECT_EQ(PixelAt(*v, 5, 0), clRed);
    EXPECT_EQ(PixelAt(*v, 5, 39), clRed);
    auto s = Canvas(20, 20);
    DrawGradient(s->Canvas(), 0x123456, 0x123456, true, TRect(0, 0, 20, 20), 80);
    EXPECT_EQ(PixelAt(*s, 3, 3), TColor(0x123456));
    EXPECT_EQ(PixelAt(*s, 18, 17), TColor(0x123456));
}

TEST(DropDownRoutines, RectangleFillsAndOutlines)
{
    auto b = Canvas(40, 30);
    DrawRectangle(b->Canvas(), TRect(0, 0, 40, 30), clYellow, false, 2, clBlue, clNone);
    EXPECT_EQ(PixelAt(*b, 0, 0), clBlue);
    EXPECT_EQ(PixelAt(*b, 1, 1), clBlue);
    EXPECT_EQ(PixelAt(*b, 20, 15), clYellow);
    // A gradient top to bottom when vertical.
    auto g = Canvas(10, 80);
    DrawRectangle(g->Canvas(), TRect(0, 0, 10, 80), clBlack, true, 0, clNone, clWhite);
    EXPECT_EQ(PixelAt(*g, 5, 0), clBlack);
    EXPECT_GT(GetRValue(PixelAt(*g, 5, 70)), 200);
    DrawRectangle(nullptr, TRect(0, 0, 1, 1), clRed, false, 1, clRed, clNone); // no canvas: nothing
}

TEST(DropDownRoutines, ColourMixing)
{
    EXPECT_EQ(BlendColor(0x102030, 0xFFFFFF, 100), TColor(0x102030));
    EXPECT_EQ(BlendColor(0x102030, 0xFFFFFF, 0), TColor(0xFFFFFF));
    EXPECT_EQ(BlendColor(0x102030, 0xFFFFFF, 150), TColor(0x102030));
    // 20 % of 0x64 and 80 % of 0xFF per channel: 20 + 204 = 224.
    EXPECT_EQ(BlendColor(0x646464, clWhite, 20), TColor(0xE0E0E0));
    // System colours mix as their RGB values.
    EXPECT_EQ(BlendColor(clBtnFace, clBtnFace, 50), ColorToRGB(clBtnFace));

    // Only darkening takes effect; a zero channel becomes max(0, delta).
    EXPECT_EQ(ShadeColor(RGB(100, 200, 50), -10, -50, 20), RGB(90, 100, 50));
    EXPECT_EQ(ShadeColor(RGB(0, 0, 0), 10, -10, 0), RGB(10, 0, 0));
}

TEST(DropDownRoutines, NumberTextClassesAndHex)
{
    ddtest::FormatGuard f(u'.', u',');
    struct Case
    {
        const char *Text;
        int Code;
    };
    const Case cases[] = {
        {"12", 0}, {"1A", 5}, {"1.5", 1}, {"1-2-3", 2}, {"", 2}, {"-", 0}, {"ff", 5}, {"1.2.3", 2},
        {"1,234.5", 1}, {",12", 2}, {"abc!", 2}, {"-12", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyNumberText(QString::fromLatin1(c.Text)), c.Code) << c.Text;
    EXPECT_EQ(StripThousandSeparators(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
    EXPECT_EQ(HexToInt(QStringLiteral("FF")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("1a2")), 0x1A2);
    EXPECT_EQ(HexDigitValue(u'g'), 0);
    EXPECT_EQ(HexToInt(QStringLiteral("FFFFFFFF")), -1);
    EXPECT_TRUE(IsRangeSeparator(u';'));
    EXPECT_FALSE(IsRangeSeparator(u'.'));
    EXPECT_EQ(UpperUnless(QStringLiteral("abc"), true), QStringLiteral("abc"));
    EXPECT_EQ(UpperUnless(QStringLiteral("abc"), false), QStringLiteral("ABC"));
}

TEST(DropDownRoutines, TextMeasuringAndFitting)
{
    auto b = Canvas(10, 10);
    TCanvas *c = b->Canvas();
    EXPECT_EQ(GetTextSize(c, QString()).cx, 0);
    const TSize full = GetTextSize(c, QStringLiteral("Loomwright"));
    EXPECT_GT(full.cx, 20);
    EXPECT_GT(full.cy, 5);
    EXPECT_EQ(FitTextToWidth(c, QStringLiteral("Loomwright"), full.cx, true), QStringLiteral("Loomwright"));
    const QString cut = FitTextToWidth(c, QStringLiteral("Loomwright"), full.cx - 1, true);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    EXPECT_LT(GetTextSize(c, cut).cx, full.cx - 1);
    // Narrower than "..." alone: the whole text.
    EXPECT_EQ(FitTextToWidth(c, QStringLiteral("Loomwright"), 2, true), QStringLiteral("Loomwright"));
}

TEST(DropDownStyles, PresetsOfThePopupBarsAndButtons)
{
    TLoomCustomDropDown dd;
    // A new drop-down wears the Office 2007 Luna look.
    EXPECT_EQ(dd.GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(dd.DropDownColor(), TColor(0xF3E5DA));
    EXPECT_EQ(dd.DropDownColorTo(), TColor(0xF0DED0));
    EXPECT_EQ(dd.DropDownBorderColor(), clNone);
    EXPECT_EQ(dd.DropDownHeader()->Color, TColor(0xFFEFE3));
    EXPECT_EQ(dd.DropDownHeader()->Font()->Color(), TColor(0x723708));
    EXPECT_EQ(dd.ButtonAppearance()->ColorTo(), TColor(0xFFDDC4));

    struct Row
    {
        TRAZStyle Style;
        TColor Color, ColorTo, Border, Header, HeaderTo, HeaderBorder, FooterColor, FooterBorder, ButtonColor,
            ButtonHot, ButtonChecked;
    };
    const Row rows[] = {
        {tsOffice2003Blue, 0xFFFFFF, clNone, clNone, 0xFCE1CB, 0xE0A57D, 0x000000, 0xFCE1CB, 0x962D00, 0xFCE1CB,
         0xEBFDFF, 0x76AFF1},
        {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFFFAF0, 0xFCF2DA, 0xFFFDF9,
         0xFEF9F0, 0xFEF9F0},
        {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xBFBFBF, 0x919191, 0x6D6D6D, 0xBFBFBF, 0x6D6D6D, 0xBFBFBF,
         0x8AE3FD, 0x45E1FE},
        {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080, clBtnFace, clBtnFace, clNone, clBtnFace, clNone, clBtnFace,
         0xC0C0C0, clBtnFace},
    };
    for (const Row &r : rows) {
        dd.SetDropDownBorderColor(clNone);
        dd.SetComponentStyle(r.Style);
        SCOPED_TRACE(int(r.Style));
        EXPECT_EQ(dd.DropDownColor(), r.Color);
        EXPECT_EQ(dd.DropDownColorTo(), r.ColorTo);
        EXPECT_EQ(dd.DropDownBorderColor(), r.Border);
        EXPECT_EQ(dd.DropDownHeader()->Color, r.Header);
        EXPECT_EQ(dd.DropDownHeader()->ColorTo, r.HeaderTo);
        EXPECT_EQ(dd.DropDownHeader()->BorderColor, r.HeaderBorder);
        EXPECT_EQ(dd.DropDownFooter()->Color, r.FooterColor);
        EXPECT_EQ(dd.DropDownFooter()->BorderColor, r.FooterBorder);
        EXPECT_EQ(dd.ButtonAppearance()->Color(), r.ButtonColor);
        EXPECT_EQ(dd.ButtonAppearance()->ColorHot(), r.ButtonHot);
        EXPECT_EQ(dd.ButtonAppearance()->ColorChecked(), r.ButtonChecked);
    }
    // The 2003 blue look leaves the pop-up's border colour as it was.
    dd.SetDropDownBorderColor(0x123456);
    dd.SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(dd.DropDownBorderColor(), TColor(0x123456));
    // tsCustom changes nothing.
    dd.SetDropDownColor(0x010203);
    dd.SetComponentStyle(tsCustom);
    EXPECT_EQ(dd.GetComponentStyle(), tsCustom);
    EXPECT_EQ(dd.DropDownColor(), TColor(0x010203));
    EXPECT_EQ(dd.DropDownHeader()->Color, TColor(0xFCE1CB));
}

TEST(DropDownStyles, SelectionStylesAndItemColours)
{
    TLoomCustomDropDown dd;
    EXPECT_EQ(dd.SelectionColorStyle(), scOffice2007);
    EXPECT_EQ(dd.SelectionColor(), TColor(0xD7FFFD));
    dd.SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(dd.SelectionColorTo(), TColor(0xFCDBC1));
    dd.SetSelectionColor(0x0000FF);
    dd.SetSelectionColorStyle(scCustom);
    EXPECT_EQ(dd.SelectionColor(), TColor(0x0000FF));
    // The custom style fills the rectangle; the others draw a rounded frame.
    auto b = Canvas(40, 20);
    dd.DrawSelection(b->Canvas(), TRect(0, 0, 40, 20), 0, clWhite);
    EXPECT_EQ(PixelAt(*b, 20, 10), clRed);
    dd.SetSelectionColorStyle(scWindowsVista);
    auto f = Canvas(40, 20);
    dd.DrawSelection(f->Canvas(), TRect(0, 0, 40, 20), 0, clWhite);
    EXPECT_EQ(PixelAt(*f, 20, 0), TColor(0xFDDE99)) << "the outer line";

    TItemAppearance a;
    EXPECT_EQ(a.ColorStyle(), scOffice2007);
    EXPECT_EQ(a.ColorSelected, TColor(0xA6FFFB));
    a.BorderColorHot = clRed;
    StyleItemAppearance(&a, tsWindows7);
    EXPECT_EQ(a.ColorHot, TColor(0xFDFBFA));
    EXPECT_EQ(a.EdgeColor, TColor(0xE0C5AE));
    EXPECT_EQ(a.BorderColorHot, clNone);
    StyleItemAppearance(&a, tsWindowsXP);
    EXPECT_EQ(a.ColorSelected, clHighlight);
    EXPECT_EQ(a.ColorSelectedText, clHighlightText);
    EXPECT_EQ(a.ColorMirrorHot, clNone);
    StyleItemAppearance(&a, tsOffice2010Silver);
    EXPECT_EQ(a.ColorMirrorSelectedTo, TColor(0x7BEEFF));
    a.ColorHot = 0x111111;
    StyleItemAppearance(&a, tsCustom);
    EXPECT_EQ(a.ColorHot, TColor(0x111111));
    StyleItemAppearance(nullptr, tsWindows7); // nothing without an appearance

    // A copied appearance keeps a different style's presets.
    TItemAppearance b2;
    b2.SetColorStyle(scWindowsVista);
    TItemAppearance c;
    c.Assign(&b2);
    EXPECT_EQ(c.ColorStyle(), scWindowsVista);
    EXPECT_EQ(c.BorderColor, TColor(0xFDDE99));
}

TEST(DropDownStyles, ColourTonesColourTheButtonAndBorder)
{
    TLoomCustomDropDown dd;
    TColorTones t;
    t.Background.BrushColor = 0x0000AA;
    t.Background.BorderColor = 0x00AA00;
    t.Hover.BrushColor = 0xAA0000;
    t.Selected.BrushColor = 0x00AAAA;
    dd.SetColorTones(t);
    EXPECT_EQ(dd.BorderColor(), TColor(0x00AA00));
    ASSERT_NE(dd.Button(), nullptr);
    EXPECT_EQ(dd.Button()->ButtonColor, TColor(0x0000AA));
    EXPECT_EQ(dd.Button()->ButtonColorHot, TColor(0xAA0000));
    EXPECT_EQ(dd.Button()->ButtonColorDown, TColor(0x00AAAA));
    EXPECT_EQ(dd.Button()->ButtonBorderColor, TColor(0x00AA00));
}
