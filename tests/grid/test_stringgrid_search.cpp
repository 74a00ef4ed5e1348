// Search, find and replace of the string grid, and the search panel: its
// layout, its buttons' states, and Enter and Ctrl+Enter in its edit.

#include "grid/gridsearchpanel.h"
#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lwtest;

namespace {

// 4 x 4 with one fixed row and column:
//        0     1      2      3
//   0    h0    h1     h2     h3
//   1    r1    abc    xa     foot?
//   2    r2    A      ""     <b>ab</b>
//   3    r3    zz     abc    q
void SearchLoad(TLoomStringGrid &g)
{
    g.SetColCount(4);
    g.SetRowCount(4);
    const char *cells[4][4] = {{"h0", "h1", "h2", "h3"},
                               {"r1", "abc", "xa", "ab"},
                               {"r2", "A", "", "<b>ab</b>"},
                               {"r3", "zz", "abc", "q"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QString::fromUtf8(cells[r][c]));
}

TFindParams Bits(std::initializer_list<TFindParameters> List)
{
    TFindParams p = 0;
    for (TFindParameters b : List)
        p |= FindBit(b);
    return p;
}

} // namespace

TEST(StringGridFind, OptionsDecideTheFirstMatch)
{
    struct Case
    {
        const char *Text;
        TFindParams Params;
        TPoint Expected;
    } cases[] = {
        {"ab", 0, TPoint(1, 1)},                                           // down column 1 first
        {"AB", 0, TPoint(1, 1)},                                           // case ignored
        {"AB", Bits({fnMatchCase}), TPoint(-1, -1)},
        {"a", Bits({fnMatchCase, fnMatchFull}), TPoint(-1, -1)},
        {"A", Bits({fnMatchCase, fnMatchFull}), TPoint(1, 2)},
        {"a", Bits({fnDirectionLeftRight}), TPoint(1, 1)},
        {"xa", Bits({fnMatchStart}), TPoint(2, 1)},
        {"a", Bits({fnMatchStart, fnDirectionLeftRight}), TPoint(1, 1)},
        {"b", Bits({fnBackward}), TPoint(3, 2)},                            // from the bottom right
        {"\"\"", 0, TPoint(2, 2)},                                          // the empty cell
        {"h1", 0, TPoint(-1, -1)},                                          // fixed cells left out
        {"h1", Bits({fnIncludeFixed}), TPoint(1, 0)},
        {"<B>", 0, TPoint(3, 2)},
        {"<B>", Bits({fnIgnoreHTMLTags}), TPoint(-1, -1)},
        {"a?c", Bits({fnMatchRegular}), TPoint(1, 1)},
        {"z*", Bits({fnMatchRegular}), TPoint(1, 3)},
        {"x*|z*", Bits({fnMatchRegular}), TPoint(1, 3)},            // the filter language
        {"!*a*", Bits({fnMatchRegular, fnDirectionLeftRight}), TPoint(2, 2)},
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        SearchLoad(g);
        EXPECT_EQ(g.Find(TPoint(-1, -1), QString::fromUtf8(c.Text), c.Params), c.Expected)
            << c.Text << " " << c.Params;
        EXPECT_FALSE(g.FindBusy());
    }
}

TEST(StringGridFind, RestrictionsAndIgnoredColumns)
{
    TLoomStringGrid g;
    SearchLoad(g);
    g.SetCol(2);
    g.SetRow(3);
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("abc"), Bits({fnFindInCurrentRow})), TPoint(2, 3));
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("a"), Bits({fnFindInCurrentCol})), TPoint(2, 1));
    g.FindCol = 3;
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("a"), Bits({fnFindInPresetCol})), TPoint(3, 1));
    g.SetSelection(TGridRect(2, 2, 3, 3));
    // Backwards from the selection's bottom-right corner, which is tested first.
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("q"), Bits({fnSelectedCells, fnBackward})), TPoint(3, 3));
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("abc"), Bits({fnSelectedCells})), TPoint(2, 3));

    // A row-wise find skips ignored columns, a column-wise one does not.
    g.IgnoreColumns()->Add(1);
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("abc"), Bits({fnDirectionLeftRight})), TPoint(2, 3));
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("abc"), 0), TPoint(1, 1));

    // Footer rows and fixed right columns are never matched without fnIncludeFixed.
    g.SetFixedFooters(1);
    g.SetFixedRightCols(1);
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("q"), 0), TPoint(-1, -1));
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("zz"), 0), TPoint(-1, -1));
}

TEST(StringGridFind, FindNextMovesOnUnderARowOrColumnRestriction)
{
    struct Case
    {
        const char *name;
        TFindParams params;
        std::vector<TPoint> walk;
    };
    const Case cases[] = {
        {"row, down", Bits({fnFindInCurrentRow}), {{1, 1}, {2, 1}, {3, 1}}},
        {"row, across", Bits({fnFindInCurrentRow, fnDirectionLeftRight}), {{1, 1}, {2, 1}, {3, 1}}},
        {"row, backward", Bits({fnFindInCurrentRow, fnBackward}), {{3, 1}, {2, 1}, {1, 1}}},
        {"column, down", Bits({fnFindInCurrentCol}), {{2, 1}, {2, 3}}},
        {"column, across", Bits({fnFindInCurrentCol, fnDirectionLeftRight}), {{2, 1}, {2, 3}}},
        {"column, backward across", Bits({fnFindInCurrentCol, fnBackward, fnDirectionLeftRight}), {{2, 3}, {2, 1}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TLoomStringGrid g;
        SearchLoad(g);
        g.SetCol(2);
        g.SetRow(1);
        std::vector<TPoint> walk;
        for (TPoint p = g.FindFirst(QStringLiteral("a"), k.params); p.X >= 0 && walk.size() < 10; p = g.FindNext())
            walk.push_back(p);
        EXPECT_EQ(walk, k.walk);
    }
}

TEST(StringGridFind, FindNextWalksTheMatchesAndStartsOver)
{
    int starts = 0, rows = 0, done = 0, fail = 0;
    struct Probe : TLoomStringGrid
    {
        int *S, *R, *D, *F;
        void ExportNotification(TGridExportState State, int) override
        {
            (State == esExportStart ? *S : State == esExportNewRow ? *R : State == esExportDone ? *D : *F) += 1;
        }
    } p;
    p.S = &starts, p.R = &rows, p.D = &done, p.F = &fail;
    SearchLoad(p);
    EXPECT_EQ(p.FindFirst(QStringLiteral("abc"), Bits({fnAutoGoto})), TPoint(1, 1));
    EXPECT_EQ(p.FindNext(), TPoint(2, 3));
    EXPECT_EQ(p.Row(), 3); // fnAutoGoto moved the current cell
    EXPECT_EQ(p.Col(), 2);
    EXPECT_EQ(p.FindNext(), TPoint(-1, -1));
    EXPECT_EQ(p.FindNext(), TPoint(1, 1));
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(fail, 3); // a match reports esExportFail ...
    EXPECT_EQ(done, 1); // ... a miss esExportDone
    EXPECT_GT(rows, 4);
    EXPECT_EQ(p.SearchCache, "ABC");
}

TEST(StringGridFind, ReplaceCountsCellsAndMarksRows)
{
    TLoomStringGrid g;
    SearchLoad(g);
    g.SetCells(1, 1, QStringLiteral("A"));
    g.ShowModified()->SetEnabled(true);
    // "a" in "A", "A", "xa", "<b>ab</b>", "abc", "ab": case ignored on both sides.
    EXPECT_EQ(g.Replace(QStringLiteral("a"), QStringLiteral("b"), 0), 6);
    EXPECT_EQ(g.Cells(1, 1), "b");
    EXPECT_EQ(g.Cells(2, 1), "xb");
    EXPECT_EQ(g.Cells(3, 2), "<b>bb</b>");
    EXPECT_TRUE(g.RowModified(3));

    TLoomStringGrid h;
    SearchLoad(h);
    h.SetCells(1, 1, QStringLiteral("aA"));
    EXPECT_EQ(h.Replace(QStringLiteral("a"), QStringLiteral("b"), Bits({fnMatchCase, fnFindInCurrentRow})), 3);
    EXPECT_EQ(h.Cells(1, 1), "bb"); // found by "a", both replaced
    EXPECT_EQ(h.Cells(3, 1), "bb");
    EXPECT_EQ(h.Cells(1, 2), "A"); // other rows untouched

    // A replacement that still matches is made once per cell.
    TLoomStringGrid k;
    SearchLoad(k);
    EXPECT_EQ(k.Replace(QStringLiteral("q"), QStringLiteral("qq"), 0), 1);
    EXPECT_EQ(k.Cells(3, 3), "qq");
}

TEST(StringGridFind, SearchLooksUpAPrefixInTheSortColumn)
{
    TLoomStringGrid g;
    SearchLoad(g);
    EXPECT_EQ(g.Search(QStringLiteral("AB")), 1);
    EXPECT_EQ(g.Search(QStringLiteral("ab")), -1); // the caller upper-cases
    g.SortSettings()->Show = true;
    g.SortSettings()->Column = 2;
    EXPECT_EQ(g.Search(QStringLiteral("AB")), 3);
    g.SortSettings()->Column = -1;
    EXPECT_EQ(g.Search(QStringLiteral("AB")), -1);
    TLoomStringGrid one;
    one.SetRowCount(1);
    EXPECT_EQ(one.Search(QStringLiteral("A")), -1);
}

// ---- the search panel

class SearchPanelTest : public GuiTest
{
protected:
    // A shown grid filling its form, with the search footer visible.
    TLoomStringGrid *GridWithFooter()
    {
        TForm *f = NewForm(600, 300);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(0, 0, 600, 300);
        g->SearchFooter()->SetVisible(true);
        f->Show();
        ProcessMessages();
        return g;
    }
};

TEST_F(SearchPanelTest, LayoutAndButtonStates)
{
    TLoomStringGrid *g = GridWithFooter();
    TSearchPanel *p = g->SearchPanel();
    EXPECT_EQ(p->Height(), 32);
    EXPECT_EQ(p->Top() + p->Height(), g->ClientHeight());
    p->HintFindNext = QStringLiteral("Find next occurrence");
    p->PlaceControls();
    struct Place
    {
        TControl *Control;
        int Left, Top, Width, Height;
    } places[] = {{p->ExitButton, 5, 7, 14, 14},
                  {p->ForwardButton, 140, 5, 90, 23},
                  {p->BackwardButton, 235, 5, 90, 23},
                  {p->HiliteButton, 330, 5, 90, 23}};
    for (const Place &pl : places) {
        EXPECT_EQ(pl.Control->Left(), pl.Left);
        EXPECT_EQ(pl.Control->Top(), pl.Top);
        EXPECT_EQ(pl.Control->Width(), pl.Width);
        EXPECT_EQ(pl.Control->Height(), pl.Height);
    }
    EXPECT_EQ(p->EditControl->Left(), 25);
    EXPECT_EQ(p->EditControl->Top(), 6);
    EXPECT_EQ(p->EditControl->Width(), 110);
    EXPECT_EQ(p->MatchCase->Left(), 425);
    EXPECT_EQ(p->MatchCase->Top(), 8);
    EXPECT_TRUE(p->ForwardButton->ShowHint());
    EXPECT_FALSE(p->BackwardButton->ShowHint()); // an empty hint shows none
    p->HiliteButton->SetVisible(false);
    p->PlaceControls();
    EXPECT_EQ(p->MatchCase->Left(), 330);

    EXPECT_FALSE(p->ForwardButton->Enabled());
    p->EditControl->SetText(QStringLiteral("a"));
    EXPECT_TRUE(p->ForwardButton->Enabled());
    EXPECT_TRUE(p->BackwardButton->Enabled());
    EXPECT_TRUE(p->HiliteButton->Enabled());
    p->EditControl->SetText(QString());
    EXPECT_FALSE(p->BackwardButton->Enabled());

    p->SetBiDiMode(bdRightToLeft);
    p->PlaceControls();
    EXPECT_GT(p->Width(), 300);
    EXPECT_EQ(p->EditControl->Left(), p->Width() - 135);
}

// Alt and a letter of a footer button's caption, pressed in the grid, runs
// that button's action.
TEST_F(SearchPanelTest, AcceleratorsOfTheFooterButtonsWorkFromTheGrid)
{
    TForm *f = NewForm(600, 300);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 600, 300);
    SearchLoad(*g);
    g->SearchFooter()->SetFindNextCaption(QStringLiteral("Find &next"));
    g->SearchFooter()->SetFindPrevCaption(QStringLiteral("Find &previous"));
    g->SearchFooter()->SetVisible(true);
    f->Show();
    ProcessMessages();
    TSearchPanel *p = g->SearchPanel();
    p->EditControl->SetFocus();
    TypeText(QStringLiteral("ab"));
    ASSERT_EQ(g->SearchCell, TPoint(1, 1));
    g->SetFocus();
    PressKey('N', ssAlt);
    EXPECT_EQ(g->SearchCell, TPoint(2, 3));
    PressKey('P', ssAlt);
    EXPECT_EQ(g->SearchCell, TPoint(1, 1));
    PressKey('Q', ssAlt); // no button has it
    EXPECT_EQ(g->SearchCell, TPoint(1, 1));
}

// Typing searches from the top; Enter finds the next match and Ctrl+Enter
// the previous one, and neither goes into the edit.
TEST_F(SearchPanelTest, TypingEnterAndCtrlEnter)
{
    TForm *f = NewForm(600, 300);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 600, 300);
    SearchLoad(*g);
    g->SearchFooter()->SetVisible(true);
    std::vector<TSearchAction> actions;
    g->OnSearchFooterAction = [&](TObject *, const QString &, int, int, TSearchAction A) { actions.push_back(A); };
    f->Show();
    ProcessMessages();
    TSearchPanel *p = g->SearchPanel();
    p->EditControl->SetFocus();
    TypeText(QStringLiteral("ab"));
    EXPECT_EQ(p->EditControl->Text(), "ab");
    EXPECT_EQ(g->SearchCell, TPoint(1, 1));
    EXPECT_EQ(p->EditControl->Color(), clWindow);
    PressKey(VK_RETURN);
    EXPECT_EQ(p->EditControl->Text(), "ab");
    EXPECT_EQ(g->SearchCell, TPoint(2, 3));
    PressKey(VK_RETURN, ssCtrl);
    EXPECT_EQ(g->SearchCell, TPoint(1, 1));
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[actions.size() - 2], saFindNext);
    EXPECT_EQ(actions.back(), saFindPrevious);
    TypeText(QStringLiteral("zzz"));
    EXPECT_EQ(g->SearchCell, TPoint(-1, -1));
    EXPECT_EQ(p->EditControl->Color(), clRed);

    bool closed = false;
    g->OnSearchFooterClose = [&](TObject *) { closed = true; };
    Click(p->ExitButton);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(g->SearchFooter()->Visible());
}

// A match in a row hidden by a collapsed node: the node opens and the
// current cell goes to the match; Clear takes the nodes away with the cells.
TEST(StringGridFind, AutoGotoOpensTheCollapsedNode)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(10);
    for (int r = 1; r < 10; ++r)
        g.SetCells(1, r, QStringLiteral("row %1").arg(r));
    g.SetCells(2, 7, QStringLiteral("needle"));
    g.AddNode(2, 3); // rows 2..4
    g.AddNode(5, 4); // rows 5..8
    g.ContractNode(5);
    g.ContractNode(2);
    ASSERT_EQ(g.NumHiddenRows(), 5);
    const TPoint hit = g.Find(TPoint(-1, -1), QStringLiteral("needle"),
                              Bits({fnAutoGoto, fnIncludeHiddenRows}));
    EXPECT_EQ(hit, TPoint(2, 7));
    EXPECT_FALSE(g.GetNodeState(g.DisplRowIndex(5))) << "its node is open";
    EXPECT_TRUE(g.GetNodeState(2)) << "the other node stays closed";
    EXPECT_EQ(g.Cells(2, g.Row()), QStringLiteral("needle"));
    EXPECT_EQ(g.Col(), 2);

    // Without the hidden rows the search does not reach into the node.
    g.ContractNode(g.DisplRowIndex(5));
    g.SetRow(1);
    EXPECT_EQ(g.Find(TPoint(-1, -1), QStringLiteral("needle"), Bits({fnAutoGoto})), TPoint(-1, -1));
    EXPECT_EQ(g.Row(), 1);

    g.Clear();
    EXPECT_EQ(g.NodeCount(), 0);
    EXPECT_EQ(g.NumHiddenRows(), 0);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_FALSE(g.IsNode(2));
    EXPECT_EQ(g.Cells(1, 9), QString());
}

// Each search panel button shows its picture, the arrows and the marker a
// grey one while disabled.
TEST_F(SearchPanelTest, ButtonPictures)
{
    TSearchPanel *p = GridWithFooter()->SearchPanel();
    for (TLoomGridButton *b : {p->ExitButton, p->ForwardButton, p->BackwardButton, p->HiliteButton}) {
        EXPECT_FALSE(b->Glyph()->Empty());
        EXPECT_FALSE(b->GlyphDisabled()->Empty());
    }
    EXPECT_FALSE(p->ExitButton->GlyphHot()->Empty());
    EXPECT_FALSE(p->ExitButton->GlyphDown()->Empty());
    EXPECT_NE(p->ForwardButton->Glyph()->ToImage(), p->BackwardButton->Glyph()->ToImage());
    // Drawn on the panel: the disabled forward arrow is grey, the enabled
    // one green.
    auto greenIn = [&](TLoomGridButton *b) {
        const QImage img = Screenshot(p);
        int n = 0;
        for (int y = b->Top(); y < b->Top() + b->Height(); ++y)
            for (int x = b->Left(); x < b->Left() + b->Width(); ++x) {
                const QRgb c = img.pixel(x, y);
                n += qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60;
            }
        return n;
    };
    EXPECT_EQ(greenIn(p->ForwardButton), 0);
    p->EditControl->SetText(QStringLiteral("a"));
    ProcessMessages();
    EXPECT_GT(greenIn(p->ForwardButton), 20);
}
