// The floating footer: what showing it does to the grid's rows, the panel's
// height, the calculation types kept in the last row, the template filled
// from the current row, and the strip as the screen shows it, with its hints
// and clicks.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using FooterTest = StringGridOnForm;

QColor Pixel(const QImage &img, int x, int y) { return img.pixelColor(x, y); }
QColor Rgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Pixels dark enough to be text, inside [x1, x2) x [y1, y2).
int DarkPixels(const QImage &img, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = std::max(0, y1); y < std::min(img.height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(img.width(), x2); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

TEST_F(FooterTest, ShowingTheFooterKeepsTheLastRowOutOfTheScrolledCells)
{
    TLoomStringGrid *g = NewGrid(4, 6);
    TFloatingFooter *ff = g->FloatingFooter();
    ff->SetHeight(24);
    struct Step
    {
        const char *What;
        std::function<void()> Do;
        int FixedFooters;
        bool HideLastRow;
        int PanelHeight;
    } steps[] = {
        {"shown", [&] { ff->SetVisible(true); }, 1, true, 23},
        {"another style keeps FixedFooters", [&] { ff->SetFooterStyle(fsColumnPreview); }, 1, false, 23},
        {"Visible written again", [&] { ff->SetVisible(true); }, 0, false, 23},
        {"back to the last row", [&] { ff->SetFooterStyle(fsFixedLastRow); }, 0, true, 23},
        {"a height of 0 never shrinks the panel", [&] { ff->SetHeight(0); }, 0, true, 23},
        {"a new height", [&] { ff->SetHeight(31); }, 0, true, 30},
        {"hidden", [&] { ff->SetVisible(false); }, 0, false, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.What);
        s.Do();
        EXPECT_EQ(g->FixedFooters(), s.FixedFooters);
        EXPECT_EQ(g->HideLastRow(), s.HideLastRow);
        EXPECT_EQ(g->FooterPanel()->Height(), s.PanelHeight);
    }
    EXPECT_FALSE(g->FooterPanel()->Visible());
}

TEST(FooterTemplate, TokensTakeTheColumnsOfTheRowAndTheRestStays)
{
    const auto column = [](int c) { return c >= 0 && c < 3 ? QStringLiteral("c%1").arg(c) : QString(); };
    const struct
    {
        const char *Template, *Expanded;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"<#2>", "c2"},
        {"Total: <#1> of <#2>!", "Total: c1 of c2!"},
        {"<#0><#1>", "c0c1"},
        {"a<#x>b", "ab"},      // no decimal number: the token is dropped
        {"a<#>b", "ab"},
        {"a<# 1>b", "ab"},
        {"a<#7>b", "ab"},      // no such column
        {"a<#-1>b", "ab"},
        {"<b><#1></b>", "<b>c1</b>"},
        {"a<#1", "a<#1"},      // no ">" at all: the rest stays plain text
        {"<#1> and <#2", "c1 and <#2"},
        {"x <# y", "x <# y"},
        {"<#1>>", "c1>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandFooterTemplate(QString::fromLatin1(c.Template), column), QString::fromLatin1(c.Expanded))
            << c.Template;
    // For the HTML painter the unclosed rest is written out as text.
    EXPECT_EQ(ExpandFooterTemplate(QStringLiteral("<b><#1></b> <#2 & more"), column, true),
              QStringLiteral("<b>c1</b> &lt;#2 &amp; more"));
}

TEST_F(FooterTest, ColumnCalcLivesInTheLastRowsCellProperties)
{
    TLoomStringGrid *g = NewGrid(4, 6);
    TFloatingFooter *ff = g->FloatingFooter();
    EXPECT_EQ(ff->GetColumnCalc(2), acNONE);
    EXPECT_FALSE(g->HasCellProperties(2, 5)) << "reading creates nothing";
    for (int r = 1; r <= 4; ++r)
        g->SetCells(1, r, QString::number(r));
    ff->SetVisible(true);
    ff->SetColumnCalc(1, acSUM);
    EXPECT_TRUE(g->HasCellProperties(1, 5));
    EXPECT_EQ(g->CellProperties(1, 5)->CalcType(), acSUM);
    EXPECT_EQ(ff->GetColumnCalc(1), acSUM);
    EXPECT_EQ(g->Cells(1, 5), "10.00") << "setting the type recalculates the column";
    // A new last row has no calculation of its own.
    g->SetRowCount(7);
    EXPECT_EQ(ff->GetColumnCalc(1), acNONE);
}

TEST_F(FooterTest, AssignCopiesTheLookButNotTheHeightOrBorder)
{
    TLoomStringGrid *a = NewGrid(3, 4);
    TLoomStringGrid *b = NewGrid(3, 4);
    TFloatingFooter *src = a->FloatingFooter();
    TFloatingFooter *dst = b->FloatingFooter();
    src->SetColor(clRed);
    src->SetCustomTemplate(QStringLiteral("<#1>"));
    src->SetColumn(2);
    src->SetFooterStyle(fsCustomPreview);
    src->SetShowHint(true);
    src->CalculateHiddenRows = false;
    src->SetHeight(30);
    src->SetBorderColor(clBlue);
    src->EnableCalculation = false;
    src->SetVisible(true);
    dst->SetHeight(20);
    dst->Assign(src);
    EXPECT_EQ(dst->Color(), clRed);
    EXPECT_EQ(dst->CustomTemplate(), "<#1>");
    EXPECT_EQ(dst->Column(), 2);
    EXPECT_EQ(dst->FooterStyle(), fsCustomPreview);
    EXPECT_TRUE(dst->ShowHint());
    EXPECT_FALSE(dst->CalculateHiddenRows);
    EXPECT_TRUE(dst->Visible());
    EXPECT_EQ(b->FooterPanel()->Height(), 19) << "shown at the target's own height";
    EXPECT_EQ(dst->Height(), 20);
    EXPECT_EQ(dst->BorderColor(), clNone);
    EXPECT_TRUE(dst->EnableCalculation);
}

// The strip under the cells: the last row's cells in its columns, the
// grid's colour beyond them, the border line, and the mirror image in a
// right-to-left grid.
TEST_F(FooterTest, TheStripShowsTheLastRowAndMirrorsRightToLeft)
{
    TLoomStringGrid *g = NewGrid(3, 6);
    g->SetColor(clWhite);
    g->SetColWidths(0, 40);
    g->SetColWidths(1, 60);
    g->SetColWidths(2, 60);
    g->SetColors(2, 5, clRed);
    g->SetCells(1, 5, QStringLiteral("123"));
    TFloatingFooter *ff = g->FloatingFooter();
    ff->SetHeight(24);
    ff->SetColor(clYellow);
    ff->SetBorderColor(clBlue);
    ff->SetVisible(true);
    ProcessMessages();
    TFooterPanel *p = g->FooterPanel();
    ASSERT_EQ(p->Height(), 23);
    const int line = g->GridLineWidth();
    const int width = 40 + 60 + 60 + 3 * line;
    QImage img = Screenshot(p);
    ASSERT_GE(img.width(), width + 20);
    EXPECT_EQ(Pixel(img, 5, 0), Rgb(clBlue)) << "the border line along the top";
    EXPECT_EQ(Pixel(img, 40 + line + 60 + line + 30, 12), Rgb(clRed)) << "the last row's cell colour";
    EXPECT_GT(DarkPixels(img, 40 + line + 2, 3, 40 + line + 58, 20), 10) << "the last row's text";
    EXPECT_EQ(Pixel(img, width + 10, 12), Rgb(clWhite)) << "the grid's colour beyond the columns";
    EXPECT_EQ(Pixel(img, width + 10, 0), Rgb(clWhite)) << "the border only over the columns";

    g->SetBiDiMode(bdRightToLeft);
    p->Invalidate();
    ProcessMessages();
    img = Screenshot(p);
    const int cw = img.width();
    EXPECT_EQ(Pixel(img, cw - 1 - (40 + line + 60 + line + 30), 12), Rgb(clRed));
    EXPECT_EQ(Pixel(img, cw - 1 - (width + 10), 12), Rgb(clWhite));
    EXPECT_EQ(Pixel(img, 5, 12), Rgb(clWhite)) << "the left side is outside the strip";
    EXPECT_EQ(Pixel(img, cw - 5, 0), Rgb(clBlue));
}

// The template and the preview are painted from the current row; a token
// without its ">" stays on the strip as text.
TEST_F(FooterTest, PreviewStylesPaintFromTheCurrentRow)
{
    TLoomStringGrid *g = NewGrid(3, 6);
    g->SetCells(1, 2, QStringLiteral("abc"));
    g->SetRow(2);
    TFloatingFooter *ff = g->FloatingFooter();
    ff->SetHeight(24);
    ff->SetFooterStyle(fsCustomPreview);
    ff->SetVisible(true);
    EXPECT_EQ(g->FixedFooters(), 0);
    TFooterPanel *p = g->FooterPanel();
    const struct
    {
        TFooterStyle Style;
        const char *Template;
        bool Text;
    } cases[] = {
        {fsCustomPreview, "", false},
        {fsCustomPreview, "<#1>", true},
        {fsCustomPreview, "<#2>", false}, // an empty cell
        {fsCustomPreview, "<#1", true},
        {fsColumnPreview, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Template);
        ff->SetFooterStyle(c.Style);
        ff->SetColumn(1);
        ff->SetCustomTemplate(QString::fromLatin1(c.Template));
        ProcessMessages();
        const QImage img = Screenshot(p);
        EXPECT_EQ(DarkPixels(img, 3, 3, 150, img.height() - 2) > 10, c.Text);
    }

    int painted = 0;
    g->OnFooterPaint = [&](TObject *Sender, int AColumn, TCanvas *, const TRect &R) {
        ++painted;
        EXPECT_EQ(Sender, p);
        EXPECT_EQ(AColumn, 1);
        EXPECT_GT(R.Width(), 0);
    };
    ff->SetFooterStyle(fsCustomPaint);
    ProcessMessages();
    EXPECT_GE(painted, 1);
}

TEST_F(FooterTest, ClicksAndHintsNameTheLastRowsColumnUnderTheMouse)
{
    TLoomStringGrid *g = NewGrid(3, 6);
    g->SetColWidths(0, 40);
    g->SetColWidths(1, 60);
    g->SetColWidths(2, 60);
    TFloatingFooter *ff = g->FloatingFooter();
    ff->SetHeight(24);
    ff->SetVisible(true);
    ProcessMessages();
    TFooterPanel *p = g->FooterPanel();
    int clicks = 0;
    std::vector<std::pair<int, int>> cells;
    g->OnClick = [&](TObject *) { ++clicks; };
    g->OnClickCell = [&](TObject *, int ARow, int ACol) { cells.emplace_back(ARow, ACol); };
    Click(p, 130, 10);
    Click(p, 10, 10);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], std::make_pair(5, 2));
    EXPECT_EQ(cells[1], std::make_pair(5, 0));
    EXPECT_EQ(p->ColumnAt(300), -1) << "past the last column";

    g->OnGridHint = [](TObject *, int ARow, int ACol, QString &Hint) { Hint = QStringLiteral("r%1c%2").arg(ARow).arg(ACol); };
    auto ask = [&](int x) {
        THintInfo info;
        info.HintControl = p;
        info.CursorPos = TPoint(x, 5);
        const LRESULT refused = p->Perform(CM_HINTSHOW, 0, LPARAM(&info));
        return std::make_pair(refused == 0, info.HintStr);
    };
    EXPECT_FALSE(ask(70).first) << "no hints unless ShowHint";
    EXPECT_EQ(p->LastHintX(), -1);
    ff->SetShowHint(true);
    EXPECT_TRUE(p->ShowHint());
    EXPECT_EQ(ask(70), std::make_pair(true, QStringLiteral("r5c1")));
    EXPECT_EQ(p->LastHintX(), 1);
    EXPECT_FALSE(ask(400).first) << "no column under the mouse";
    EXPECT_EQ(p->LastHintX(), -1);
}

// Walking down under a floating footer taller than a row, the current row
// stays above the footer's panel; every move is told to the selection
// interface with the current column and the new row.
TEST_F(FooterTest, KeysKeepTheCurrentRowAboveATallFooterAndTellTheSelectionInterface)
{
    TLoomStringGrid *g = NewGrid(4, 30, 300, 220);
    TFloatingFooter *ff = g->FloatingFooter();
    ff->SetFooterStyle(fsColumnPreview);
    ff->SetHeight(70);
    ff->SetVisible(true);
    struct Listener : ITLoomStringGridSelect
    {
        QStringList Told;
        void SelectionChanged(TObject *, int L, int T, int R, int B) override
        {
            Told << QStringLiteral("%1,%2-%3,%4").arg(L).arg(T).arg(R).arg(B);
        }
    } listener;
    g->RegisterSelListener(&listener);
    g->SetCol(2);
    g->SetFocus();
    lwtest::ProcessMessages();
    for (int i = 0; i < 14; ++i) {
        listener.Told.clear();
        const int from = g->Row();
        lwtest::PressKey(VK_DOWN);
        ASSERT_EQ(g->Row(), from + 1);
        EXPECT_TRUE(listener.Told.contains(QStringLiteral("2,%1-2,%1").arg(from + 1))) << listener.Told.join(' ').toStdString();
        const TRect cell = g->CellRect(g->Col(), g->Row());
        EXPECT_LE(cell.Bottom, g->ClientHeight() - 70 + 2) << "row " << g->Row() << " under the footer";
    }
    g->UnRegisterSelListener(&listener);
}
