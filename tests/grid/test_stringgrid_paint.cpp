// Painting and measuring of the string grid, read back from the screen: the
// look the table forms use, check boxes in each control style, value bars and
// ratings, the focus rectangle, HTML against plain cell text, the sort glyph,
// line breaks, and the text sizes the measuring and auto-sizing take.

#include "controls/gridauxwindows.h"
#include "controls/theme.h"
#include "grid/columngrid.h"
#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"
#include "platform/qt/native_widget.h"
#include "platform/ui/menus.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>

#include <climits>

using namespace lwtest;

namespace {

constexpr TColor kOff = 0xA0A000; // a colour no grid line has

TColor Px(const QImage &img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Columns of the rectangle that hold a pixel darker than Limit (the ink of
// black text on a light cell): first and last, -1 when none.
struct Ink
{
    int left = -1, right = -1, top = -1, bottom = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};
Ink InkIn(const QImage &img, const TRect &r, int Limit = 110)
{
    Ink k;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qGray(p) >= Limit)
                continue;
            if (k.left < 0 || x < k.left)
                k.left = x;
            k.right = std::max(k.right, x);
            if (k.top < 0)
                k.top = y;
            k.bottom = y;
        }
    return k;
}

int CountColor(const QImage &img, const TRect &r, TColor c)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += Px(img, x, y) == c;
    return n;
}

// Restores the desktop's themes after a test switched them off.
struct ThemesOff
{
    ThemesOff() { FreeUxTheme(); }
    ~ThemesOff() { LoadUxThemeEntries(); }
};

class GridPaint : public GuiTest
{
protected:
    // A shown, borderless grid with 24 pixel high cells, 70 (or cw) wide.
    template <class G = TLoomStringGrid> G *NewGrid(int cols = 6, int rows = 6, int cw = 70)
    {
        TForm *f = NewForm(cols * (cw + 1) + 20, rows * 25 + 20);
        auto *g = new G(f);
        g->SetParent(f);
        g->SetBorderStyle(bsNone);
        g->SetScrollBars(ssNone);
        g->SetColCount(cols);
        g->SetRowCount(rows);
        g->SetDefaultRowHeight(24);
        for (int c = 0; c < cols; ++c)
            g->SetColWidths(c, cw);
        g->SetBounds(10, 10, cols * (cw + 1), rows * 25);
        f->Show();
        ProcessMessages();
        return g;
    }
    QImage Shot(TLoomStringGrid *g)
    {
        g->Invalidate();
        ProcessMessages();
        return Screenshot(g);
    }
    // The cell's rectangle inside its grid lines.
    static TRect Inner(TLoomStringGrid *g, int c, int r)
    {
        TRect x = g->CellRect(g->DisplColIndex(c), r);
        InflateRect(x, -2, -2);
        return x;
    }
    static int TextWidthIn(TLoomStringGrid *g, const QString &s, bool bold = false)
    {
        TCanvas *c = ScreenCanvas();
        c->Font()->Assign(g->Font());
        if (bold)
            c->Font()->SetStyle(fsBold);
        return c->TextWidth(s);
    }
};

} // namespace

// The look of the access-table forms: fixed cells with their gradient, grid
// lines, a selected range, the focus rectangle, data check boxes checked and
// unchecked, a hidden column and a merged block; cell texts drawn as they stand.
TEST_F(GridPaint, FormsLookGolden)
{
    TLoomStringGrid *g = NewGrid(6, 6);
    g->EnableHTML = false;
    g->RAZGradientTo = clBtnFace;
    g->SetOptions(g->Options() | goRangeSelect | goEditing);
    const char *heads[] = {"", "Name", "Enabled", "Description", "Unit", "Hidden"};
    for (int c = 0; c < 6; ++c)
        g->SetCells(c, 0, QString::fromLatin1(heads[c]));
    for (int r = 1; r < 6; ++r) {
        g->SetCells(0, r, QString::number(r));
        g->SetCells(1, r, QStringLiteral("AI_%1").arg(r));
        g->AddCheckBox(2, r, r % 2 == 1, true);
        g->SetCells(5, r, QStringLiteral("secret"));
    }
    g->SetColWidths(3, 110);
    g->SetCells(3, 1, QStringLiteral("Valve <Bypass>"));
    g->SetCells(3, 2, QStringLiteral("R&D"));
    g->SetCells(4, 1, QStringLiteral("l/s"));
    g->MergeCells(3, 4, 2, 2);
    g->SetCells(3, 4, QStringLiteral("merged"));
    g->HideColumn(5);
    g->SetFocus();
    g->SetSelection(TGridRect(1, 2, 2, 3));
    g->SetCol(1);
    g->SetRow(2);
    ProcessMessages();
    EXPECT_TRUE(MatchesGolden(Shot(g), QStringLiteral("stringgrid_forms_look")));
}

TEST_F(GridPaint, DataCheckBoxesInEachStyle)
{
    TLoomStringGrid *g = NewGrid(4, 3);
    g->SetOptions(g->Options() | goEditing); // boxes of editable cells look enabled
    g->AddCheckBox(1, 1, true, true);
    g->AddCheckBox(2, 1, false, true);
    g->SetCells(3, 1, QStringLiteral("Y"));
    g->AddCheckBox(3, 1, false, true);
    g->SetCells(3, 1, QStringLiteral("y")); // not the check-true text: unchecked
    auto box = [&](int c) { return Shot(g).copy(Inner(g, c, 1).ToQRect()); };
    struct Case
    {
        TGridControlStyle style;
        const char *name;
    } cases[] = {{csClassic, "classic"}, {csFlat, "flat"}, {csTheme, "themed"}, {csBorland, "borland"},
                 {csWinXP, "xp"},        {csRAZ, "raz"}};
    for (const Case &k : cases) {
        g->ControlLook()->SetControlStyle(k.style);
        const QImage on = box(1), off = box(2), lower = box(3);
        EXPECT_NE(on, off) << k.name;
        EXPECT_EQ(off, lower) << k.name;
        // The box has a frame: ink in the unchecked box, more in the checked one.
        const TRect all(0, 0, on.width(), on.height());
        EXPECT_GT(InkIn(off, all, 200).Width(), 8) << k.name;
    }
    // Themes off: the themed style paints exactly as the classic one.
    g->ControlLook()->SetControlStyle(csClassic);
    const QImage classicOn = box(1), classicOff = box(2);
    {
        ThemesOff off;
        g->ControlLook()->SetControlStyle(csTheme);
        EXPECT_EQ(box(1), classicOn);
        EXPECT_EQ(box(2), classicOff);
    }
    // A read-only cell shows a disabled box, unless check boxes stay active.
    g->ControlLook()->SetControlStyle(csClassic);
    g->SetReadOnly(1, 1, true);
    EXPECT_NE(box(1), classicOn);
    g->ControlLook()->CheckAlwaysActive = true;
    EXPECT_EQ(box(1), classicOn);
}

// Each state of a box reads apart from the others: an unchecked box is
// empty, a checked one holds a tick (not a filled square), a grayed one a
// mark of its own (in the bitmap styles, whose pictures have no mixed look,
// the checked one), a disabled checked one a lighter mark.
TEST_F(GridPaint, CheckBoxStatesInEachStyle)
{
    TLoomStringGrid *g = NewGrid(7, 3);
    g->SetOptions(g->Options() | goEditing);
    g->SetRow(2); // the current cell's look stays out of the boxes' row
    g->AddCheckBox(1, 1, cbUnchecked);
    g->AddCheckBox(2, 1, cbChecked);
    g->AddCheckBox(3, 1, cbGrayed);
    g->AddCheckBox(4, 1, cbChecked);
    g->SetReadOnly(4, 1, true); // a box the user cannot change looks disabled
    g->AddCheckBox(5, 1, cbUnchecked);
    g->SetReadOnly(5, 1, true);
    const TRect cell(0, 0, Inner(g, 1, 1).Width(), Inner(g, 1, 1).Height());

    // The pixels of Img that differ from Base inside R, their bounds, and
    // the grey levels of Grey (Img unless given) over them.
    struct Mask
    {
        int count = 0;
        TRect bounds{INT_MAX, INT_MAX, -1, -1};
        long grey = 0; // the sum of Img's grey levels over them
    };
    auto diff = [](const QImage &Img, const QImage &Base, const TRect &R, const QImage *Grey = nullptr) {
        Mask m;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (Img.pixel(x, y) != Base.pixel(x, y)) {
                    ++m.count;
                    m.grey += qGray((Grey ? *Grey : Img).pixel(x, y));
                    m.bounds = TRect(std::min<int>(m.bounds.Left, x), std::min<int>(m.bounds.Top, y),
                                     std::max<int>(m.bounds.Right, x + 1), std::max<int>(m.bounds.Bottom, y + 1));
                }
        return m;
    };
    auto uniform = [](const QImage &Img, const TRect &R) {
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (Img.pixel(x, y) != Img.pixel(R.Left, R.Top))
                    return false;
        return true;
    };
    struct Case
    {
        TGridControlStyle style;
        const char *name;
        bool mixedOwnMark;
    } cases[] = {{csClassic, "classic", true}, {csFlat, "flat", true},  {csTheme, "themed", true},
                 {csWinXP, "xp", false},       {csRAZ, "raz", false},   {csBorland, "borland", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        g->ControlLook()->SetControlStyle(k.style);
        const QImage shot = Shot(g);
        auto box = [&](int c) { return shot.copy(Inner(g, c, 1).ToQRect()); };
        const QImage un = box(1), on = box(2), grayed = box(3), dis = box(4), disUn = box(5), plain = box(6);
        // The box: where the unchecked box differs from an empty cell.
        const Mask frame = diff(un, plain, cell);
        ASSERT_GT(frame.count, 0);
        TRect inside = frame.bounds;
        InflateRect(inside, -2, -2);
        ASSERT_FALSE(inside.IsEmpty());
        EXPECT_TRUE(uniform(un, inside)) << "an unchecked box shows a mark";
        EXPECT_TRUE(uniform(disUn, inside)) << "a disabled unchecked box shows a mark";
        EXPECT_NE(un, disUn) << "the disabled look is missing";

        const Mask tick = diff(on, un, inside);
        ASSERT_GT(tick.count, 4) << "a checked box shows no mark";
        const int area = tick.bounds.Width() * tick.bounds.Height();
        EXPECT_LT(tick.count * 10, area * 7) << "the checked mark fills its bounds: a square, not a tick";

        if (k.mixedOwnMark) {
            EXPECT_FALSE(uniform(grayed, inside)) << "a grayed box shows no mark";
            EXPECT_NE(grayed, on) << "a grayed box looks checked";
        } else if (k.style != csBorland) {
            EXPECT_EQ(grayed, on);
        }

        EXPECT_FALSE(uniform(dis, inside)) << "a disabled checked box shows no mark";
        EXPECT_NE(dis, on);
        // Over the enabled tick's pixels the disabled box is lighter.
        const Mask atTick = diff(on, un, inside, &dis);
        EXPECT_GT(atTick.grey, tick.grey) << "the disabled mark is as dark as the enabled one";
    }
}

// Tree lines of an outline: node 1 holds rows 1-4, node 2 (nested) rows 2-3.
// A child row joins its node's line and ends it on the last row of a branch;
// the ancestor's line runs on past a nested branch; a collapsed node whose
// next shown row lies shallower draws no stub down.
TEST_F(GridPaint, TreeLinesOnNestedCollapsedAndLastRows)
{
    TLoomStringGrid *g = NewGrid(3, 8);
    constexpr TColor kTree = 0x00C000;
    g->CellNode()->SetTreeColor(kTree);
    for (int r = 1; r < 8; ++r)
        g->SetCells(1, r, QString::number(r));
    g->AddNode(1, 4);
    g->AddNode(2, 2);
    // Lines at x = level * 12 - 4: 8 for level 1, 20 for level 2.
    auto probe = [&](const QImage &img, int x, int row, bool top) {
        const TRect r = g->CellRect(0, row);
        return Px(img, x, top ? r.Top + 2 : r.Bottom - 3) == kTree;
    };
    QImage img = Shot(g);
    // Row 3, the last row of the nested branch: its line ends at its middle,
    // the outer node's line passes by on to row 4.
    EXPECT_TRUE(probe(img, 20, 3, true));
    EXPECT_FALSE(probe(img, 20, 3, false));
    EXPECT_TRUE(probe(img, 8, 3, true));
    EXPECT_TRUE(probe(img, 8, 3, false));
    const TRect r3 = g->CellRect(0, 3);
    const int mid3 = (r3.Top + r3.Bottom) / 2;
    EXPECT_TRUE(Px(img, 40, mid3 - 1) == kTree || Px(img, 40, mid3) == kTree || Px(img, 40, mid3 + 1) == kTree)
        << "no branch line";
    // Row 4 ends the outer branch.
    EXPECT_TRUE(probe(img, 8, 4, true));
    EXPECT_FALSE(probe(img, 8, 4, false));
    // The nested node's stub runs down to its first child.
    EXPECT_TRUE(probe(img, 20, 2, false));
    // Row 5 is outside the outline: nothing in the node area.
    EXPECT_FALSE(probe(img, 8, 5, true));

    // Collapsed, node 2 is followed by row 4 (level 1): no stub down, while
    // the outer line still runs on.
    g->ContractNode(2);
    img = Shot(g);
    EXPECT_EQ(g->Cells(1, 3), "4");
    EXPECT_FALSE(probe(img, 20, 2, false));
    EXPECT_TRUE(probe(img, 8, 2, false));
    EXPECT_TRUE(probe(img, 8, 3, true));
    EXPECT_FALSE(probe(img, 8, 3, false));
}

TEST_F(GridPaint, RatingAndValueBars)
{
    TLoomStringGrid *g = NewGrid(3, 5, 120);
    // A rating of 3.7 of 5: three full stars, a half star over the fourth, one empty.
    g->AddRating(1, 1, 5, clRed, kOff);
    g->SetFloats(1, 1, 3.7);
    QImage img = Shot(g);
    const TRect cell = g->CellRect(1, 1);
    int first = -1;
    for (int x = cell.Left; x < cell.Right && first < 0; ++x)
        for (int y = cell.Top; y < cell.Bottom; ++y)
            if (Px(img, x, y) == clRed || Px(img, x, y) == kOff) {
                first = x;
                break;
            }
    ASSERT_GE(first, 0);
    for (int star = 0; star < 5; ++star) {
        const TRect band(first + star * 18, cell.Top, first + star * 18 + 16, cell.Bottom);
        const int red = CountColor(img, band, clRed), grey = CountColor(img, band, kOff);
        SCOPED_TRACE(star + 1);
        if (star < 3) {
            EXPECT_GT(red, 40);
            EXPECT_EQ(grey, 0);
        } else if (star == 3) {
            EXPECT_GT(red, 10);
            EXPECT_GT(grey, 10);
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_GT(grey, 40);
        }
    }

    // A progress bar at 25 %: a quarter of the bar is done.
    g->AddProgress(1, 2, clBlue, clWhite);
    g->SetFloats(1, 2, 25);
    img = Shot(g);
    const TRect pr = g->CellRect(1, 2);
    int done = 0, rest = 0;
    const int y = pr.Top + 5; // above the centred percentage text
    for (int x = pr.Left; x < pr.Right; ++x) {
        done += Px(img, x, y) == clBlue;
        rest += Px(img, x, y) == clWhite;
    }
    ASSERT_GT(done + rest, 60);
    EXPECT_NEAR(double(done) / (done + rest), 0.25, 0.04);

    // Empty ranges draw the empty state: a formatted bar with Min = Max and a
    // styled bar with Min = Max show nothing done; a centred bar of range 0 nothing.
    g->AddProgressFormatted(1, 3, clBlue, clBlack, clWhite, clBlack, QStringLiteral("%d"), 5, 5);
    g->SetInts(1, 3, 5);
    g->AddLoomProgress(2, 3, 7, 7);
    g->SetInts(2, 3, 9);
    g->AddRangeIndicator(1, 4, 0, clRed, clGreen, false);
    g->SetInts(1, 4, 3);
    img = Shot(g);
    EXPECT_EQ(CountColor(img, g->CellRect(1, 3), clBlue), 0);
    EXPECT_EQ(CountColor(img, g->CellRect(1, 4), clRed) + CountColor(img, g->CellRect(1, 4), clGreen), 0);
    const TRect xp = g->CellRect(2, 3);
    EXPECT_EQ(CountColor(img, xp, g->ProgressAppearance()->Level0Color()), 0);
}

TEST_F(GridPaint, PaintingNeverRaises)
{
    // Bars and data images over text that is no integer draw as 0, and a
    // disjunct column selection with a hidden column asks only shown places.
    TLoomStringGrid *g = NewGrid(6, 4, 60);
    TImageList images;
    g->GridImages = &images;
    g->AddRangeIndicator(1, 1, 10, clRed, clGreen, true);
    g->AddLoomProgress(2, 1, 0, 100);
    g->AddDataImage(3, 1, 0, haLeft, vaTop);
    for (int c = 1; c <= 3; ++c)
        g->SetCells(c, 1, QStringLiteral("12a"));
    Shot(g);
    EXPECT_EQ(Boxes->Count(), 0) << (Boxes->Count() ? Boxes->Last().Text.toStdString() : "");
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("12a"));

    g->MouseActions()->SetDisjunctColSelect(true);
    g->SetColSelect(4, true);
    g->HideColumn(2);
    const QImage img = Shot(g);
    EXPECT_EQ(Boxes->Count(), 0) << (Boxes->Count() ? Boxes->Last().Text.toStdString() : "");
    g->GridImages = nullptr;
}

// Progress bars and ratings over a malformed number draw as empty: no error
// box, nothing of the bar done, no star filled.
TEST_F(GridPaint, MalformedNumbersInBarsAndRatingsDrawAsEmpty)
{
    for (const char *text : {"1.2.3", "1e5e"}) {
        SCOPED_TRACE(text);
        TLoomStringGrid *g = NewGrid(3, 4, 120);
        g->AddProgress(1, 1, clBlue, clWhite);
        g->AddRating(1, 2, 5, clRed, kOff);
        g->SetCells(1, 1, QString::fromLatin1(text));
        g->SetCells(1, 2, QString::fromLatin1(text));
        const QImage img = Shot(g);
        EXPECT_EQ(Boxes->Count(), 0) << (Boxes->Count() ? Boxes->Last().Text.toStdString() : "");
        EXPECT_EQ(CountColor(img, g->CellRect(1, 1), clBlue), 0);
        EXPECT_EQ(CountColor(img, g->CellRect(1, 2), clRed), 0);
        EXPECT_GT(CountColor(img, g->CellRect(1, 2), kOff), 40) << "the empty stars are drawn";
        g->Parent()->Hide();
    }
}

TEST_F(GridPaint, FocusRectangleAndUnfocusedSelection)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->SetFocus();
    g->SetCol(2);
    g->SetRow(2);
    ProcessMessages();
    ASSERT_TRUE(g->Focused());
    auto edgeMarks = [&] {
        const QImage img = Shot(g);
        const TRect r = g->CellRect(2, 2);
        const TColor bg = Px(img, r.Left + r.Width() / 2, r.Top + r.Height() / 2 + 8);
        int n = 0;
        for (int x = r.Left + 2; x < r.Right - 3; ++x)
            n += Px(img, x, r.Top) != bg;
        return n;
    };
    EXPECT_GT(edgeMarks(), 10);
    g->HideFocusRect = true;
    EXPECT_EQ(edgeMarks(), 0);

    // A selected cell that is not the focused one, with no selection colour,
    // takes the highlight colour.
    g->SetSelectionColor(clNone);
    g->SetSelection(TGridRect(1, 1, 3, 3));
    g->SetCol(1);
    g->SetRow(1);
    const QImage img = Shot(g);
    const TRect r = g->CellRect(3, 3);
    EXPECT_EQ(Px(img, r.Left + 30, r.Top + 12), ColorToRGB(clHighlight));
}

TEST_F(GridPaint, HtmlOnlyWhereTheGridSaysSo)
{
    TLoomStringGrid *g = NewGrid(3, 5, 200);
    g->SetCells(1, 1, QStringLiteral("Valve <Bypass>"));
    g->SetCells(1, 2, QStringLiteral("<B>Bold</B>"));
    g->SetCells(1, 3, QStringLiteral("R&D"));
    auto inkWidth = [&](int r) { return InkIn(Shot(g), Inner(g, 1, r)).Width(); };
    struct Case
    {
        bool html;
        int row;
        QString shown;
        bool bold;
    } cases[] = {
        // Data cells of the forms: drawn as they stand.
        {false, 1, QStringLiteral("Valve <Bypass>"), false},
        {false, 2, QStringLiteral("<B>Bold</B>"), false},
        {false, 3, QStringLiteral("R&D"), false},
        // With HTML on the engine lays out what classifies as HTML.
        {true, 1, QStringLiteral("Valve"), false},
        {true, 2, QStringLiteral("Bold"), true},
        {true, 3, QStringLiteral("R&D"), false},
    };
    for (const Case &k : cases) {
        g->EnableHTML = k.html;
        EXPECT_NEAR(inkWidth(k.row), TextWidthIn(g, k.shown, k.bold), 3) << k.html << " " << k.row;
    }
    EXPECT_GT(TextWidthIn(g, QStringLiteral("R&D")), TextWidthIn(g, QStringLiteral("RD")) + 3);
}

TEST_F(GridPaint, SortGlyphAndLineBreaks)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->SetCells(1, 0, QStringLiteral("Name"));
    g->SetCells(2, 0, QStringLiteral("Name"));
    g->SortSettings()->Show = true;
    g->SortSettings()->Column = 1;
    auto greyIn = [&](const QImage &img, int c) {
        TRect r = Inner(g, c, 0);
        return CountColor(img, r, 0x808080);
    };
    QImage img = Shot(g);
    EXPECT_GT(greyIn(img, 1), 4);
    EXPECT_EQ(greyIn(img, 2), 0);
    // The glyph follows the text and sits 8 pixels below the top (vtaTop).
    const TRect h = Inner(g, 1, 0);
    const QImage up = img.copy(h.ToQRect());
    g->SortSettings()->Direction = sdDescending;
    const QImage down = Shot(g).copy(h.ToQRect());
    EXPECT_NE(up, down);
    Ink glyph;
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x)
            if (Px(up, x, y) == 0x808080) {
                glyph.left = glyph.left < 0 ? x : std::min(glyph.left, x);
                glyph.right = std::max(glyph.right, x);
                glyph.top = glyph.top < 0 ? y : glyph.top;
                glyph.bottom = y;
            }
    EXPECT_GT(glyph.left, TextWidthIn(g, QStringLiteral("Name")));
    EXPECT_NEAR((glyph.top + glyph.bottom) / 2.0 + 2, 8 + 2, 4);

    // A text with a line break stays on its first line in a single-line cell.
    g->SetRowHeights(2, 50);
    g->SetCells(1, 2, QStringLiteral("Top\r\nBottom"));
    g->SetWordWraps(1, 2, false);
    const int line = ScreenCanvas()->TextHeight(QStringLiteral("gh"));
    Ink ink = InkIn(Shot(g), Inner(g, 1, 2));
    EXPECT_LE(ink.Height(), line);
    EXPECT_NEAR(ink.Width(), TextWidthIn(g, QStringLiteral("Top")), 3);
    g->MultilineCells = true;
    ink = InkIn(Shot(g), Inner(g, 1, 2));
    EXPECT_GT(ink.Height(), line + 4);
}

TEST_F(GridPaint, CellTextSizes)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(g->Font());
    const int h = c->TextHeight(QStringLiteral("gh"));
    struct Case
    {
        QString text;
        bool multi, wrap;
        TSize size;
    } cases[] = {
        {QStringLiteral("Hello"), false, false, TSize(c->TextWidth(QStringLiteral("Hello")), h)},
        {QStringLiteral("ab\r\nlonger line"), true, false, TSize(c->TextWidth(QStringLiteral("longer line")), 2 * h)},
        {QStringLiteral("ab\r\nlonger line"), false, true, TSize(c->TextWidth(QStringLiteral("longer line")), 2 * h)},
        // A single-line cell shows its first line only.
        {QStringLiteral("ab\r\nlonger line"), false, false, TSize(c->TextWidth(QStringLiteral("ab")), h)},
        {QStringLiteral("Valve <Bypass>"), false, false, TSize(c->TextWidth(QStringLiteral("Valve <Bypass>")), h)},
    };
    g->EnableHTML = false;
    for (const Case &k : cases) {
        g->SetCells(1, 1, k.text);
        g->MultilineCells = k.multi;
        g->SetWordWraps(1, 1, k.wrap);
        EXPECT_EQ(g->GetCellTextSize(1, 1, false, false), k.size) << k.text.toStdString() << k.multi << k.wrap;
    }
    // HTML: the engine's extent plus 2 each way.
    g->EnableHTML = true;
    g->SetCells(1, 1, QStringLiteral("<B>Hello</B>"));
    c->Font()->SetStyle(fsBold);
    const int bold = c->TextWidth(QStringLiteral("Hello"));
    c->Font()->SetStyle(0);
    const TSize hs = g->GetCellTextSize(1, 1, false, false);
    EXPECT_NEAR(hs.cx, bold + 2, 2);
    EXPECT_NEAR(hs.cy, h + 2, 3);
    // A text rotated by 90 degrees measures (text height + 12) by (text width + 12).
    g->AddRotated(2, 2, 90, QStringLiteral("Rotated"));
    const TSize rs = g->GetCellTextSize(2, 2, false, false);
    EXPECT_EQ(rs, TSize(h + 12, c->TextWidth(QStringLiteral("Rotated")) + 12));
}

TEST_F(GridPaint, AutoSizeColFromMeasuredText)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(g->Font());
    const int extra = 2 * g->XYOffset.X + 2 * g->GridLineWidth() + 2;
    // Plain.
    g->SetCells(1, 2, QStringLiteral("A plain text"));
    g->AutoSizeCol(1, 0);
    EXPECT_EQ(g->ColWidths(1), c->TextWidth(QStringLiteral("A plain text")) + extra);
    // Bold (the cell's font).
    g->SetCells(2, 2, QStringLiteral("A plain text"));
    g->SetFontStyles(2, 2, fsBold);
    g->AutoSizeCol(2, 0);
    c->Font()->SetStyle(fsBold);
    EXPECT_EQ(g->ColWidths(2), c->TextWidth(QStringLiteral("A plain text")) + extra);
    EXPECT_GT(g->ColWidths(2), g->ColWidths(1));
    c->Font()->SetStyle(0);
    // Multi-line: the widest line.
    g->SetCells(3, 2, QStringLiteral("short\r\na much longer line\r\nmid"));
    g->AutoSizeCol(3, 4);
    EXPECT_EQ(g->ColWidths(3), c->TextWidth(QStringLiteral("a much longer line")) + extra + 4);
}

TEST_F(GridPaint, SizingLinesVanishWhenDrawnTwice)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    const QImage before = Screenshot(g);
    g->DrawSizingLineVert(100);
    g->DrawSizingLineHorz(40);
    ProcessMessages();
    EXPECT_NE(Screenshot(g), before);
    g->DrawSizingLineVert(100);
    g->DrawSizingLineHorz(40);
    ProcessMessages();
    EXPECT_EQ(Screenshot(g), before);
}

TEST_F(GridPaint, CellButtonsAreHitWhereTheyArePainted)
{
    TLoomStringGrid *g = NewGrid(4, 4, 90);
    g->SetOptions(g->Options() | goEditing);
    g->AddButton(1, 1, 40, 18, QStringLiteral("Go"), haRight, vaCenter);
    g->HideFocusRect = true;
    const QImage img = Shot(g);
    const TRect b = g->CellButtonRect(1, 1);
    const TRect cell = g->CellRect(1, 1);
    ASSERT_FALSE(b.IsEmpty());
    // Right-aligned inside the cell, vertically centred.
    EXPECT_LE(b.Right, cell.Right);
    EXPECT_GT(b.Left, cell.Left + 30);
    EXPECT_NEAR(b.Top + b.Height() / 2.0, cell.Top + cell.Height() / 2.0, 2);
    // The face is painted there: its caption's ink lies inside the button.
    const Ink ink = InkIn(img, cell);
    ASSERT_GT(ink.Width(), 0);
    EXPECT_GE(ink.left, b.Left);
    EXPECT_LT(ink.right, b.Right);
}

TEST_F(GridPaint, BorderAndBackgroundOutsideTheCells)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    TCustomForm *f = Forms.back();
    // The border in BorderColor, inside a ring in the parent's colour.
    g->SetBorderStyle(bsSingle);
    g->SetBorderColor(0x2040C0);
    g->SetLook(glXP);
    g->SetBounds(10, 10, 3 * 71, 3 * 25);
    ProcessMessages();
    QImage shot = Screenshot(f);
    EXPECT_EQ(Px(shot, 10 + 1, 10 + 20), 0x2040C0);
    EXPECT_EQ(Px(shot, 10 + g->Width() - 2, 10 + 20), 0x2040C0);
    EXPECT_EQ(Px(shot, 10, 10 + 20), ColorToRGB(f->Color()));
    // A vertical background gradient fills the room below and right of the cells.
    g->BackGround()->SetDisplay(bdGradientVert);
    g->BackGround()->SetColor(0xFF0000);
    g->BackGround()->SetColorTo(0x0000FF);
    for (int c = 0; c < 3; ++c)
        g->SetColWidths(c, 50);
    const QImage img = Shot(g);
    const TRect last = g->CellRect(2, 2);
    const int x = last.Right + 20;
    ASSERT_LT(x, img.width());
    const TColor top = Px(img, x, 2), bottom = Px(img, x, img.height() - 3);
    EXPECT_GT(GetBValue(top), GetRValue(top));
    EXPECT_GT(GetRValue(bottom), GetBValue(bottom));
}

// The access-table forms' check columns: the column grid's data check box
// shows checked exactly for the column's check-true text, and no text.
TEST_F(GridPaint, ColumnGridDataCheckColumn)
{
    auto *g = NewGrid<ZAzoRadoroDero>(4, 5);
    g->SetOptions(g->Options() | goEditing);
    TGridColumnItem *c = g->Columns()->Items(2);
    c->SetEditor(edDataCheckBox);
    c->CheckTrue = QStringLiteral("1");
    c->CheckFalse = QStringLiteral("0");
    g->SetCells(2, 1, QStringLiteral("1"));
    g->SetCells(2, 2, QStringLiteral("0"));
    g->SetCells(2, 3, QString());
    g->SetCells(2, 4, QStringLiteral("Y"));
    const QImage img = Shot(g);
    auto box = [&](int r) { return img.copy(Inner(g, 2, r).ToQRect()); };
    EXPECT_NE(box(1), box(2));
    EXPECT_EQ(box(2), box(3));
    EXPECT_EQ(box(2), box(4));
    // Only the box is drawn: its ink is no wider than the box.
    EXPECT_LE(InkIn(img, Inner(g, 2, 1), 200).Width(), g->ControlLook()->CheckSize + 1);
}

TEST_F(GridPaint, RotatedTextIsDrawnTurned)
{
    TLoomStringGrid *g = NewGrid(3, 4);
    g->SetRowHeights(1, 70);
    g->HideFocusRect = true;
    g->AddRotated(1, 1, 90, QStringLiteral("Rotated"));
    const QImage img = Shot(g);
    const Ink ink = InkIn(img, Inner(g, 1, 1));
    const int w = TextWidthIn(g, QStringLiteral("Rotated"));
    EXPECT_NEAR(ink.Height(), w, 3);
    EXPECT_LT(ink.Width(), ScreenCanvas()->TextHeight(QStringLiteral("Rotated")) + 1);
}

// A merged block right of a hidden column is one rectangle: its cells are
// found under their real columns, not under the displayed ones.
TEST_F(GridPaint, MergedBlockRightOfAHiddenColumn)
{
    TLoomStringGrid *g = NewGrid(6, 4);
    constexpr TColor block = 0x40C0F0;
    g->MergeCells(3, 1, 2, 2);
    g->SetCells(3, 1, QStringLiteral("merged"));
    g->SetColors(3, 1, block);
    g->HideColumn(1);
    const TRect r = g->CellRect(g->DisplColIndex(3), 1);
    EXPECT_EQ(r, g->CellRect(g->DisplColIndex(4), 2));
    // From the left of displayed column 2 to the right of 3, over rows 1 and 2.
    EXPECT_EQ(r.Left, g->CellRect(2, 3).Left);
    EXPECT_EQ(r.Right, g->CellRect(3, 3).Right);
    EXPECT_EQ(r.Top, g->CellRect(0, 1).Top);
    EXPECT_EQ(r.Bottom, g->CellRect(0, 2).Bottom);
    const QImage img = Shot(g);
    // Where the line between the block's two columns would run, and inside
    // its lower right cell: the block's colour.
    const int seam = g->CellRect(2, 3).Right - 1;
    EXPECT_EQ(Px(img, seam, r.Top + 10), block);
    EXPECT_EQ(Px(img, seam, r.Bottom - 10), block);
    EXPECT_EQ(Px(img, r.Right - 20, r.Bottom - 8), block);
    EXPECT_NE(Px(img, seam, g->CellRect(2, 3).Top + 10), Px(img, seam - 5, g->CellRect(2, 3).Top + 10))
        << "below the block the grid line is there";
    // The text is drawn once, from the block's left.
    const Ink ink = InkIn(img, TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    EXPECT_NEAR(ink.Width(), TextWidthIn(g, QStringLiteral("merged")), 3);
}

// The glow around an open editor: a ring window 4 pixels outside the cell,
// gone with the editor.
TEST_F(GridPaint, FocusFrameAroundTheOpenEditor)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->FocusHelper()->Enabled = true;
    g->SetOptions(g->Options() | goEditing);
    g->SetFocus();
    g->SetCol(2);
    g->SetRow(2);
    ProcessMessages();
    PressKey(VK_F2);
    ProcessMessages();
    ASSERT_TRUE(g->EditorMode());
    ASSERT_TRUE(g->FocusWindowShown());
    TGridFocusWindow *w = g->FocusWindow();
    const TRect cell = g->CellRect(2, 2);
    const TPoint at = g->ClientToScreen(TPoint(cell.Left, cell.Top));
    EXPECT_EQ(TRect(w->Left(), w->Top(), w->Left() + w->Width(), w->Top() + w->Height()),
              TRect(at.X - 4, at.Y - 4, at.X + cell.Width() + 5, at.Y + cell.Height() + 5));
    EXPECT_TRUE(lw::WindowRegion(w).contains(QPoint(2, cell.Height() / 2)));
    EXPECT_FALSE(lw::WindowRegion(w).contains(QPoint(4 + cell.Width() / 2, 4 + cell.Height() / 2)));
    // The ring glows in the frame colour and fades to nothing at the corner.
    const QImage glow = *w->WindowDC()->Image();
    const TColor ring = Px(glow, 4, w->Height() / 2), corner = Px(glow, 0, 0);
    EXPECT_GT(GetBValue(ring), 100);
    EXPECT_GT(GetBValue(ring), GetRValue(ring));
    EXPECT_LT(GetBValue(corner), 40);
    EXPECT_EQ(w->LayeredAlpha(), 230);

    PressKey(VK_ESCAPE);
    Shot(g);
    EXPECT_FALSE(g->FocusWindowShown());
}

// A hovered header with a drop-down button: pressing the button shows it
// pressed and the rest hovered; the release gives the hovered look back.
TEST_F(GridPaint, HeaderDropDownButtonPressed)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->SetLook(glXP);
    g->HoverFixedCells = hfAll;
    g->ControlLook()->FixedDropDownButton = true;
    constexpr TColor hover = 0x20C020, down = 0x2020C0;
    for (TFixedGradientPart p : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo}) {
        g->ControlLook()->SetFixedGradient(fgHover, p, hover);
        g->ControlLook()->SetFixedGradient(fgDown, p, down);
    }
    int clicks = 0, clickedCol = -1;
    g->OnFixedDropDownClick = [&](TObject *, int ACol, int, TPopupMenu *&, bool &) {
        ++clicks;
        clickedCol = ACol;
    };
    const TRect h = g->CellRect(2, 0);
    const TPoint rest(h.Left + 20, h.Top + 6), button(h.Right - 10, h.Top + 6);
    MouseMove(g, h.Left + 10, h.Top + 10);
    EXPECT_EQ(g->HoverFixedCell(), TPoint(2, 0));
    QImage img = Shot(g);
    EXPECT_EQ(Px(img, rest.X, rest.Y), hover);

    MouseDown(g, h.Right - 6, h.Top + 10);
    EXPECT_TRUE(g->FixedDropDownDown());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickedCol, 2);
    img = Shot(g);
    EXPECT_EQ(Px(img, button.X, button.Y), down);
    EXPECT_EQ(Px(img, rest.X, rest.Y), hover);

    MouseUp(g, h.Right - 6, h.Top + 10);
    EXPECT_FALSE(g->FixedDropDownDown());
    img = Shot(g);
    EXPECT_EQ(Px(img, button.X, button.Y), hover);
    // Leaving the grid ends the hover.
    g->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(g->HoverFixedCell(), TPoint(-1, -1));
}

// HTML cells follow the pointer: the hovered link is underlined (with
// URLUnderlineOnHover) and a held HTML button is drawn pressed.
TEST_F(GridPaint, HoveredLinkAndPressedHtmlButton)
{
    TLoomStringGrid *g = NewGrid(3, 4, 160);
    g->URLUnderlineOnHover = true;
    g->HideFocusRect = true;
    g->SetCells(2, 1, QStringLiteral("<A href=\"http://example.com\">a link here</A>"));
    g->SetCells(1, 2, QStringLiteral("<CONTROL TYPE=\"BUTTON\" ID=\"go\" VALUE=\"Go\" WIDTH=\"60\">"));
    g->SetCells(1, 3, QStringLiteral("other"));
    const TRect link = Inner(g, 2, 1);
    auto linkInk = [&] { return CountColor(Shot(g), link, g->URLColor); };
    const int plain = linkInk();
    MouseMove(g, link.Left + 8, link.Top + 8);
    EXPECT_EQ(g->HoverLinkCell(), TPoint(2, 1));
    EXPECT_EQ(g->HoverLink(), 1);
    EXPECT_GT(linkInk(), plain + 20) << "underlined while hovered";
    MouseMove(g, link.Left + 8, Inner(g, 1, 3).Top + 4);
    EXPECT_EQ(g->HoverLink(), -1);
    EXPECT_EQ(linkInk(), plain);

    const TRect btn = Inner(g, 1, 2);
    g->SetOptions(g->Options() | goEditing); // only a button the user may press goes down
    g->SetRow(2);
    const QImage up = Shot(g).copy(btn.ToQRect());
    MouseDown(g, btn.Left + 20, btn.Top + 8);
    const QImage held = Shot(g).copy(btn.ToQRect());
    EXPECT_NE(held, up);
    MouseUp(g, btn.Left + 20, btn.Top + 8);
    EXPECT_EQ(Shot(g).copy(btn.ToQRect()), up);
}

// At design time the grid paints its quick configuration panel at the
// bottom right, unless ShowDesignHelper is off.
TEST_F(GridPaint, DesignTimePanelIsPainted)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    auto panelPixel = [&] {
        const QImage img = Shot(g);
        return Px(img, g->ClientWidth() - 100, g->ClientHeight() - 10);
    };
    EXPECT_NE(panelPixel(), ColorToRGB(clInfoBk));
    g->SetDesigning(true);
    EXPECT_EQ(panelPixel(), ColorToRGB(clInfoBk));
    g->ShowDesignHelper = false;
    EXPECT_NE(panelPixel(), ColorToRGB(clInfoBk));
    g->SetDesigning(false);
}

// While designing with "Column numbers" on, each header cell shows its real
// column number in grey at its bottom right; never in other rows, never at
// run time, and a click on the helper's switch takes them away and back.
TEST_F(GridPaint, DesignTimeColumnNumbersInTheHeader)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->ShowDesignHelper = false; // the panel would cover the last cells
    g->SetLook(glClassic);
    g->HideFocusRect = true;
    // The number's corner: the right half of the cell's lower half. The
    // number is smoothed grey: its ink is the pixels darker than the face.
    auto corner = [&](int c, int r) {
        const TRect in = Inner(g, c, r);
        return TRect(in.Left + in.Width() / 2, in.Top + in.Height() / 2, in.Right, in.Bottom);
    };
    auto ink = [&](const QImage &img, int c, int r) { return InkIn(img, corner(c, r), 0xC0); };
    QImage img = Shot(g);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(ink(img, c, 0).Width(), 0) << "run time, column " << c;

    g->SetDesigning(true);
    img = Shot(g);
    for (int c = 0; c < 4; ++c) {
        const TRect in = corner(c, 0);
        // All the header's ink lies in its lower right quarter.
        const Ink all = InkIn(img, Inner(g, c, 0), 0xC0);
        EXPECT_GT(all.Width(), 2) << "header of column " << c;
        EXPECT_GE(all.left, in.Left) << c;
        EXPECT_GE(all.top, in.Top) << c;
        EXPECT_EQ(ink(img, c, 2).Width(), 0) << "row 2, column " << c;
        // Grey, not the black of cell text.
        int darkest = 255;
        for (int y = in.Top; y < in.Bottom; ++y)
            for (int x = in.Left; x < in.Right; ++x)
                darkest = std::min(darkest, qGray(img.pixel(x, y)));
        EXPECT_GE(darkest, 0x70) << c;
        EXPECT_LE(darkest, 0x98) << c;
    }
    // Each header shows its own number.
    EXPECT_NE(img.copy(corner(1, 0).ToQRect()), img.copy(corner(3, 0).ToQRect()));

    // The real column's number: with column 1 hidden, column 2 keeps its "2".
    const TRect was = corner(2, 0);
    g->HideColumn(1);
    ASSERT_NE(corner(2, 0).Left, was.Left);
    EXPECT_EQ(Shot(g).copy(corner(2, 0).ToQRect()), img.copy(was.ToQRect()));
    g->UnHideColumn(1);

    // A click on the helper's "Column numbers" switches them off and on.
    g->ShowDesignHelper = true;
    TCanvas *sc = ScreenCanvas();
    sc->Font()->SetName(QStringLiteral("Tahoma"));
    sc->Font()->SetSize(8);
    const int t = sc->TextHeight(QStringLiteral("gh")), L = t + 2;
    const int top = g->ClientHeight() - (4 * t + 18);
    const int x = g->ClientWidth() - 140, y = top + 2 * L + 4 + L / 2;
    ASSERT_GT(ink(Shot(g), 0, 0).Width(), 2);
    Click(g, x, y);
    EXPECT_FALSE(g->ShowColumnNumbers());
    EXPECT_EQ(ink(Shot(g), 0, 0).Width(), 0);
    Click(g, x, y);
    EXPECT_TRUE(g->ShowColumnNumbers());
    EXPECT_GT(ink(Shot(g), 0, 0).Width(), 2);
    g->SetDesigning(false);
}
