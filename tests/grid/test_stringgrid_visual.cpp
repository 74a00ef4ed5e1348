// Cell visual properties of the string grid: the selection colour mixer,
// bands, fixed cells and their looks, alignment of numbers, the display text
// with its float format, and the looks of disjunct row selection.

#include "grid/stringgrid.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Look
{
    TColor brush = clNone, colorTo = clNone, mirror = clNone, mirrorTo = clNone, font = clNone;
    TGridDrawState state = 0;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
};

// The look of a displayed cell as the base grid's painter asks it.
Look LookOf(TLoomStringGrid &g, int c, int r, TGridDrawState state = 0, bool print = false)
{
    TBrush brush;
    TFont font;
    Look l;
    bool ww = false;
    TCellGradientDirection gd = GradientVertical;
    l.state = state;
    g.GetVisualProperties(c, r, l.state, print, true, true, &brush, l.colorTo, l.mirror, l.mirrorTo, &font, l.ha,
                          l.va, ww, gd);
    l.brush = brush.Color();
    l.font = font.Color();
    return l;
}

} // namespace

TEST(StringGridVisual, MixColors)
{
    struct Case
    {
        TColor a, b;
        int p;
        TColor out;
    } cases[] = {
        {0x0000FF, 0xFF0000, 50, 0x800080}, {0x0000FF, 0xFF0000, 100, 0x0000FF}, {0x0000FF, 0xFF0000, 0, 0xFF0000},
        {0x0000FF, 0xFF0000, 150, 0x0000FF}, {clNone, 0x123456, 50, 0x123456},    {0x123456, clNone, 50, 0x123456},
        {0xFFFFFF, 0x000000, 25, 0x404040},
    };
    for (const Case &k : cases)
        EXPECT_EQ(TLoomStringGrid::MixColors(k.a, k.b, k.p), k.out) << k.p;
}

TEST(StringGridVisual, SelectedCellsAndTheMixer)
{
    TLoomStringGrid g;
    g.SetSelectionColor(0x0000FF);
    g.SetSelectionColorMixer(true);
    g.CellProperties(2, 2)->SetBrushColor(0xFF0000);
    g.SetSelection(TGridRect(1, 1, 3, 3));
    for (auto [factor, out] : {std::pair{50, TColor(0x800080)}, {100, TColor(0x0000FF)}, {0, TColor(0xFF0000)}}) {
        g.SetSelectionColorMixerFactor(factor);
        const Look l = LookOf(g, 2, 2);
        EXPECT_EQ(l.brush, out) << factor;
        EXPECT_TRUE(l.state & gdSelected);
    }
    // A selected cell on the grid colour gets the selection colour unmixed.
    g.SetSelectionColorMixerFactor(50);
    EXPECT_EQ(LookOf(g, 3, 3).brush, 0x0000FF);
    // Outside the selection, and with the selection hidden: its own colours.
    EXPECT_EQ(LookOf(g, 4, 4).brush, g.Color());
    g.SetShowSelection(false);
    EXPECT_EQ(LookOf(g, 2, 2).brush, 0xFF0000);
    EXPECT_FALSE(LookOf(g, 2, 2).state & gdSelected);
}

TEST(StringGridVisual, BandsFixedFootersAndFixedRightColumns)
{
    TLoomStringGrid g;
    g.SetSelection(TGridRect(-1, -1, -1, -1));
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    g.Bands()->SetActive(true);
    g.Bands()->SetPrimaryLength(2);
    g.Bands()->SetSecondaryLength(1);
    g.Bands()->SetPrimaryColor(0x111111);
    g.Bands()->SetSecondaryColor(0x222222);
    const TColor rows[] = {0x111111, 0x111111, 0x222222, 0x111111, 0x111111, 0x222222};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(LookOf(g, 2, 1 + i).brush, rows[i]) << 1 + i;
    // The footer row and the fixed right column are fixed cells: the fixed
    // colour, or the fixed gradient's start from the RAZ look on.
    const TColor fixedLook = g.Look() >= glRAZ ? g.RAZGradientFrom : g.FixedColor();
    EXPECT_EQ(LookOf(g, 2, g.RowCount() - 1).brush, fixedLook);
    EXPECT_EQ(LookOf(g, g.ColCount() - 1, 3).brush, fixedLook);
    g.SetLook(glStandard);
    EXPECT_EQ(LookOf(g, 2, g.RowCount() - 1).brush, g.FixedColor());
    EXPECT_EQ(LookOf(g, g.ColCount() - 1, 3).brush, g.FixedColor());
    // Printing shows bands only with Bands.Print.
    EXPECT_EQ(LookOf(g, 2, 3, 0, true).brush, g.Color());
    g.Bands()->Print = true;
    EXPECT_EQ(LookOf(g, 2, 3, 0, true).brush, 0x222222);
}

TEST(StringGridVisual, FixedCellsAndTheirLooks)
{
    TLoomStringGrid g;
    // Plain text with its own colour keeps it; a bitmap's cell gets the fixed look.
    g.CellProperties(1, 0)->SetBrushColor(clYellow);
    g.CellProperties(2, 0)->SetBrushColor(clYellow);
    g.CreateBitmap(2, 0, false, haLeft, vaTop);
    g.SetLook(glStandard);
    EXPECT_EQ(LookOf(g, 1, 0).brush, clYellow);
    Look l = LookOf(g, 2, 0);
    EXPECT_EQ(l.brush, g.FixedColor());
    EXPECT_TRUE(l.state & gdFixed);
    g.SetLook(glXP);
    l = LookOf(g, 2, 0);
    EXPECT_EQ(l.brush, g.RAZGradientFrom);
    EXPECT_EQ(l.colorTo, g.RAZGradientTo);
    // A cell made fixed by the event looks fixed; fixed cells are never selected.
    g.OnIsFixedCell = [](TObject *, int r, int c, bool &f) { f = c == 3 && r == 3; };
    g.SetSelection(TGridRect(3, 3, 3, 3));
    l = LookOf(g, 3, 3);
    EXPECT_TRUE(l.state & gdFixed);
    EXPECT_FALSE(l.state & gdSelected);
    // The gradient event has the last word on the colours.
    g.OnGetCellGradient = [](TObject *, int, int, TColor &c, TColor &to, TColor &, TColor &,
                             TCellGradientDirection &) {
        c = 0x010203;
        to = 0x040506;
    };
    l = LookOf(g, 4, 4);
    EXPECT_EQ(l.brush, 0x010203);
    EXPECT_EQ(l.colorTo, 0x040506);
}

TEST(StringGridVisual, AlignmentOfNumbersAndTheDisplayText)
{
    TLoomStringGrid g;
    g.AutoNumAlign = true;
    struct Case
    {
        const char *text;
        TAlignment ha;
    } cases[] = {{"12", taRightJustify},  {"-3.5", taRightJustify}, {"1e5", taRightJustify},
                 {" 7 ", taRightJustify}, {"12a", taLeftJustify},   {"", taLeftJustify}};
    for (const Case &k : cases) {
        g.SetCells(1, 1, QString::fromLatin1(k.text));
        TAlignment ha = taCenter;
        TVAlignment va = vtaCenter;
        g.ResolveCellAlignment(1, 1, ha, va);
        EXPECT_EQ(ha, k.ha) << k.text;
        EXPECT_EQ(va, vtaTop);
    }
    // A cell's own alignment wins, unless its text is a formula.
    g.SetCells(2, 1, QStringLiteral("12"));
    g.CellProperties(2, 1)->SetAlignment(taCenter);
    TAlignment ha;
    TVAlignment va;
    g.ResolveCellAlignment(2, 1, ha, va);
    EXPECT_EQ(ha, taCenter);
    g.SetCells(2, 1, QStringLiteral("=5"));
    g.ResolveCellAlignment(2, 1, ha, va);
    EXPECT_EQ(ha, taLeftJustify); // the formula's text "=5" is no number
    // The alignment event changes both.
    g.OnGetAlignment = [](TObject *, int, int, TAlignment &h, TVAlignment &v) {
        h = taCenter;
        v = vtaBottom;
    };
    g.ResolveCellAlignment(1, 1, ha, va);
    EXPECT_EQ(ha, taCenter);
    EXPECT_EQ(va, vtaBottom);

    // Display text: as stored unless the float format event asks for a format.
    g.SetCells(3, 1, QStringLiteral("3.14159"));
    g.SetCells(3, 2, QStringLiteral("42"));
    g.SetCells(3, 3, QStringLiteral("abc"));
    g.FloatFormat = QStringLiteral("%.4f");
    EXPECT_EQ(g.GetFormattedCell(3, 1), QStringLiteral("3.14159"));
    g.OnGetFloatFormat = [](TObject *, int, int, bool &isFloat, QString &fmt) {
        isFloat = true;
        fmt = QStringLiteral("%.2f");
    };
    EXPECT_EQ(g.GetFormattedCell(3, 1), QStringLiteral("3.14"));
    EXPECT_EQ(g.GetFormattedCell(3, 3), QStringLiteral("abc"));
    g.OnGetFloatFormat = [](TObject *, int, int, bool &isFloat, QString &fmt) {
        isFloat = true;
        fmt = QStringLiteral("%.3d");
    };
    EXPECT_EQ(g.GetFormattedCell(3, 2), QStringLiteral("042"));
    g.OnGetFloatFormat = [](TObject *, int, int, bool &isFloat, QString &) { isFloat = false; };
    EXPECT_EQ(g.GetFormattedCell(3, 1), QStringLiteral("3.14159"));
}

TEST(StringGridVisual, DisjunctRowSelectionLooks)
{
    TLoomStringGrid g;
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.SetSelection(TGridRect(-1, -1, -1, -1));
    g.SetRowSelect(3, true);
    g.SetRow(5);
    // Mouse up: the row selection alone decides.
    EXPECT_TRUE(LookOf(g, 2, 3).state & gdSelected);
    EXPECT_EQ(LookOf(g, 2, 3).brush, g.SelectionColor());
    EXPECT_FALSE(LookOf(g, 2, 4, gdSelected).state & gdSelected);
    // Mouse down: the current row looks unselected while it is in the selection.
    g.SetMouseButtonDown(true);
    g.SetRowSelect(5, true);
    EXPECT_FALSE(LookOf(g, 2, 5, gdSelected).state & gdSelected);
    EXPECT_TRUE(LookOf(g, 2, 4, gdSelected).state & gdSelected);
    EXPECT_TRUE(LookOf(g, 2, 3).state & gdSelected);
    g.SetMouseButtonDown(false);
    // Disabled rows take the disabled font colour.
    g.UseDisabledFont = true;
    g.SetRowEnabled(6, false);
    if (g.EnabledRowTracking())
        EXPECT_EQ(LookOf(g, 2, 6).font, g.DisabledFontColor);
    g.SetEnabled(false);
    EXPECT_EQ(LookOf(g, 2, 7).font, g.DisabledFontColor);
}

// The per-cell look setters at a negative place change nothing and make no
// properties that no cell would own (the leak checker watches the process);
// the same writes at a real place land there.
TEST(StringGridVisual, LookSettersAtANegativePlaceMakeNothing)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    TFont font;
    font.SetName(QStringLiteral("Courier"));
    const std::function<void(int, int)> setters[] = {
        [&](int c, int r) { g.SetReadOnly(c, r, true); },
        [&](int c, int r) { g.SetColors(c, r, clRed); },
        [&](int c, int r) { g.SetFontColors(c, r, clBlue); },
        [&](int c, int r) { g.SetAlignments(c, r, taCenter); },
        [&](int c, int r) { g.SetFontNames(c, r, QStringLiteral("Tahoma")); },
        [&](int c, int r) { g.SetFonts(c, r, &font); },
        [&](int c, int r) { g.SetWordWraps(c, r, true); },
    };
    for (const auto &set : setters) {
        set(-1, 1);
        set(1, -1);
        set(-1, -1);
    }
    // The whole-row setters too.
    g.SetRowColor(-1, clRed);
    g.SetRowColorTo(-1, clRed);
    g.SetRowFontColor(-1, clBlue);
    EXPECT_EQ(g.WordWraps(-1, 1), g.WordWrap());
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_FALSE(g.HasCellProperties(c, r)) << c << "," << r;
    for (const auto &set : setters)
        set(1, 1);
    EXPECT_TRUE(g.ReadOnly(1, 1));
    EXPECT_EQ(g.Colors(1, 1), clRed);
    EXPECT_EQ(g.FontNames(1, 1), QStringLiteral("Courier"));
}
