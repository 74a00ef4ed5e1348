// The pointer over the grid: cell hints shown after the hint pause (text,
// window class, place) and taken away on leaving the cell, the read-out of
// a column width or row height being sized, the hover row, the hovered cell
// button, the list-view look's hot fixed cell and the links under the
// pointer with their events.

#include "grid/gridwindows.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/tooltips.h"
#include "platform/qt/native_widget.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <vector>

using namespace lwtest;

namespace {

bool HintShowing()
{
    THintWindow *w = Application->CurrentHintWindow();
    return w && lw::NativeWidgetIfMade(w) && lw::NativeWidgetIfMade(w)->isVisible();
}

class HoverTest : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        SetManualTimerClock(true);
    }
    void TearDown() override
    {
        Application->CancelHint();
        SetManualTimerClock(false);
        StringGridOnForm::TearDown();
    }
    // Rests the pointer at (x, y) of the grid until the hint pause is over:
    // the first move leaves the last cell, the second one arms the hint.
    void RestAt(TLoomStringGrid *g, int x, int y)
    {
        MouseMove(g, x, y);
        MouseMove(g, x + 1, y);
        AdvanceTimerClock(Application->HintPause + 1);
    }
    TPoint ScreenAt(TLoomStringGrid *g, int x, int y) { return g->ClientToScreen(TPoint(x, y)); }
};

} // namespace

TEST_F(HoverTest, CellHintsShowTheirTextInTheirWindowAtTheirPlace)
{
    enum Place { BelowPointer, CellTopAtPointer, CellTopLeft, CellTopRight };
    struct Case
    {
        const char *Name;
        std::function<void(TLoomStringGrid *)> Setup;
        int Col, Row;
        QString Text;
        QString Hint;
        bool HtmlWindow;
        Place At;
    } Cases[] = {
        {"cell text, tags stripped", [](TLoomStringGrid *g) { g->HintShowCells = true; }, 2, 2,
         QStringLiteral("<b>Bold</b> text"), QStringLiteral("Bold text"), false, CellTopAtPointer},
        {"cell text as HTML", [](TLoomStringGrid *g) { g->HintShowCells = g->HTMLHint = true; }, 2, 2,
         QStringLiteral("<b>Bold</b> text"), QStringLiteral("<b>Bold</b> text"), true, CellTopAtPointer},
        {"user data stays text", [](TLoomStringGrid *g) { g->HintShowCells = true; g->EnableHTML = false; }, 2, 2,
         QStringLiteral("<b>Bold</b> text"), QStringLiteral("<b>Bold</b> text"), false, CellTopAtPointer},
        {"text too large for its cell", [](TLoomStringGrid *g) { g->HintShowLargeText = true; }, 1, 3,
         QStringLiteral("a text far too long for this narrow cell"),
         QStringLiteral("a text far too long for this narrow cell"), false, CellTopLeft},
        {"comment", [](TLoomStringGrid *g) { g->AddComment(3, 1, QStringLiteral("A note")); }, 3, 1, QString(),
         QStringLiteral("A note"), false, CellTopRight},
        {"header hint of the application",
         [](TLoomStringGrid *g) {
             g->OnGridHint = [](TObject *, int ARow, int ACol, QString &H) {
                 if (ARow == 0)
                     H = QStringLiteral("Column %1").arg(ACol);
             };
         },
         2, 0, QStringLiteral("Header"), QStringLiteral("Column 2"), false, BelowPointer},
        {"wide hint of the application",
         [](TLoomStringGrid *g) {
             g->OnGridWideHint = [](TObject *, int, int, QString &H) { H = QStringLiteral("\u03a9mega"); };
         },
         1, 1, QString(), QStringLiteral("|\\"), true, BelowPointer},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        TLoomStringGrid *g = NewGrid(5, 6);
        g->SetShowHint(true);
        g->SetColWidths(1, 40);
        c.Setup(g);
        g->SetCells(c.Col, c.Row, c.Text);
        ProcessMessages();
        const TRect cr = g->CellRect(c.Col, c.Row);
        const int x = cr.Left + 10, y = cr.Top + 5;
        RestAt(g, x, y);
        ASSERT_TRUE(HintShowing());
        THintWindow *w = Application->CurrentHintWindow();
        EXPECT_TRUE(w->Caption().startsWith(c.Hint)) << w->Caption().toStdString();
        EXPECT_EQ(dynamic_cast<THTMLHintWindow *>(w) != nullptr, c.HtmlWindow);
        if (auto *html = dynamic_cast<THTMLHintWindow *>(w); html && c.Hint == QStringLiteral("|\\")) {
            EXPECT_EQ(html->WideCaption(), QStringLiteral("\u03a9mega"));
        }
        const TPoint at = c.At == BelowPointer       ? ScreenAt(g, x + 1, cr.Bottom + 6)
                          : c.At == CellTopAtPointer ? ScreenAt(g, x + 1, cr.Top)
                          : c.At == CellTopLeft      ? ScreenAt(g, cr.Left, cr.Top)
                                                     : ScreenAt(g, cr.Right, cr.Top);
        EXPECT_EQ(TPoint(w->Left(), w->Top()), at);
        EXPECT_EQ(g->LastHintCell(), TPoint(c.Col, c.Row));

        // Another cell takes the hint away.
        MouseMove(g, g->CellRect(4, 4).Left + 5, g->CellRect(4, 4).Top + 5);
        EXPECT_FALSE(HintShowing());
        Application->CancelHint();
    }
}

TEST_F(HoverTest, NoHintForAShortTextAndTheNextCellGetsItsOwn)
{
    TLoomStringGrid *g = NewGrid(5, 6);
    g->SetShowHint(true);
    g->HintShowLargeText = true;
    g->SetCells(1, 1, QStringLiteral("ok"));
    g->SetColWidths(2, 30);
    g->SetCells(2, 1, QStringLiteral("much longer than thirty pixels"));
    ProcessMessages();
    const TRect a = g->CellRect(1, 1), b = g->CellRect(2, 1);
    RestAt(g, a.Left + 5, a.Top + 5);
    EXPECT_FALSE(HintShowing());
    RestAt(g, b.Left + 5, b.Top + 5);
    ASSERT_TRUE(HintShowing());
    EXPECT_EQ(Application->CurrentHintWindow()->Caption(), QStringLiteral("much longer than thirty pixels"));
}

TEST_F(HoverTest, AnHtmlCellHintNearTheScreenEdgeStaysTwoPixelsInside)
{
    TLoomStringGrid *g = NewGrid(3, 4, 220, 120);
    TCustomForm *f = Forms.back();
    const TMonitor m = Screen->MonitorFromPoint(TPoint(0, 0));
    f->SetBounds(m.Left() + m.Width() - f->Width(), m.Top() + m.Height() - f->Height(), f->Width(), f->Height());
    ProcessMessages();
    g->SetShowHint(true);
    g->HintShowCells = g->HTMLHint = true;
    g->SetCells(2, 3, QStringLiteral("<b>A hint much wider than what is left of the screen</b>"));
    const TRect cr = g->CellRect(2, 3);
    RestAt(g, cr.Left + 5, cr.Top + 5);
    ASSERT_TRUE(HintShowing());
    THintWindow *w = Application->CurrentHintWindow();
    ASSERT_TRUE(dynamic_cast<THTMLHintWindow *>(w));
    EXPECT_EQ(w->BoundsRect().Right, m.Left() + m.Width() - 2);
    EXPECT_EQ(w->Top(), ScreenAt(g, 0, cr.Top).Y);
}

TEST_F(HoverTest, SizingShowsTheNewSizeAndTheReleaseTakesItAway)
{
    struct Case
    {
        bool Columns;
        bool ReadOut;
    } Cases[] = {{true, true}, {false, true}, {true, false}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Columns ? "column" : "row");
        TLoomStringGrid *g = NewGrid(5, 6);
        g->SetOptions(g->Options() | goColSizing | goRowSizing);
        g->HintShowSizing = c.ReadOut;
        std::vector<std::pair<int, int>> sizing;
        g->OnColumnSizing = [&](TObject *, int i, int s) { if (c.Columns) sizing.push_back({i, s}); };
        g->OnRowSizing = [&](TObject *, int i, int s) { if (!c.Columns) sizing.push_back({i, s}); };
        const TRect cell = c.Columns ? g->CellRect(1, 0) : g->CellRect(0, 2);
        const int before = c.Columns ? g->ColWidths(1) : g->RowHeights(2);
        // One pixel inside the border, then 30 pixels on.
        const int px = c.Columns ? cell.Right - 1 : cell.Left + 10, py = c.Columns ? cell.Top + 5 : cell.Bottom - 1;
        MouseMove(g, px, py);
        MouseDown(g, px, py);
        const int dx = c.Columns ? 30 : 0, dy = c.Columns ? 0 : 30;
        MouseMove(g, px + dx, py + dy, Qt::LeftButton);
        ASSERT_FALSE(sizing.empty());
        EXPECT_EQ(sizing.back(), std::make_pair(c.Columns ? 1 : 2, before + 30));
        THTMLHintWindow *w = g->ScrollHintWindow();
        EXPECT_EQ(g->ScrollHintShowing(), c.ReadOut);
        if (c.ReadOut) {
            const QString text = (c.Columns ? QStringLiteral("cw=<b>") : QStringLiteral("rh=<b>")) +
                                 QString::number(before + 30) + QStringLiteral("</b>");
            EXPECT_EQ(w->Caption(), text);
            EXPECT_TRUE(w->Visible());
            EXPECT_EQ(TPoint(w->Left(), w->Top()), g->ClientToScreen(TPoint(cell.Left, cell.Top)));
        }
        MouseUp(g, px + dx, py + dy);
        EXPECT_FALSE(g->ScrollHintShowing());
        EXPECT_FALSE(w->Visible());
        EXPECT_EQ(c.Columns ? g->ColWidths(1) : g->RowHeights(2), before + 30);
    }
}

TEST_F(HoverTest, TheHoverRowFollowsThePointerAndLeavesWithIt)
{
    TLoomStringGrid *g = NewGrid(4, 8);
    g->SetHoverRow(true);
    g->SetHoverRowColor(clRed);
    ProcessMessages();
    auto red = [&](int row) {
        const TRect r = g->CellRect(2, row);
        const TRect nc = g->NonClientInsets();
        return Screenshot(g).pixel(nc.Left + r.Left + r.Width() / 2, nc.Top + r.Top + r.Height() - 3) ==
               qRgb(255, 0, 0);
    };
    const TRect a = g->CellRect(1, 3), b = g->CellRect(1, 5);
    MouseMove(g, a.Left + 3, a.Top + 3);
    EXPECT_TRUE(red(3));
    MouseMove(g, b.Left + 3, b.Top + 3);
    EXPECT_FALSE(red(3));
    EXPECT_TRUE(red(5));
    MouseMove(Forms.back(), 2, 2);
    EXPECT_EQ(g->HoverRowIdx(), -1);
    EXPECT_FALSE(red(5));
}

TEST_F(HoverTest, ButtonsAndListViewHeadersKnowThePointer)
{
    TLoomStringGrid *g = NewGrid(4, 6);
    g->SetLook(glListView);
    g->AddButton(2, 2, 40, 18, QStringLiteral("Go"), haLeft, vaTop);
    ProcessMessages();
    const TRect btn = g->CellButtonRect(2, 2);
    MouseMove(g, btn.Left + 3, btn.Top + 3);
    EXPECT_EQ(g->HoverButtonCell(), TPoint(2, 2));
    const TRect head = g->CellRect(1, 0);
    MouseMove(g, head.Left + 5, head.Top + 5);
    EXPECT_EQ(g->HoverButtonCell(), TPoint(-1, -1));
    EXPECT_EQ(g->HotFixedCell(), TPoint(1, 0));
    MouseMove(Forms.back(), 2, 2);
    EXPECT_EQ(g->HotFixedCell(), TPoint(-1, -1));
}

TEST_F(HoverTest, ALinkUnderThePointerEntersLeavesAndHintsItsTitle)
{
    TLoomStringGrid *g = NewGrid(4, 6);
    g->SetShowHint(true);
    g->AnchorHint = true;
    g->SetColWidths(1, 200);
    g->SetCells(1, 1, QStringLiteral("<a href=\"http://example.invalid\" title=\"Open it\">link text</a>"));
    QStringList events;
    g->OnAnchorEnter = [&](TObject *, int r, int c, const QString &a) {
        events << QStringLiteral("enter %1,%2 %3").arg(c).arg(r).arg(a);
    };
    g->OnAnchorExit = [&](TObject *, int r, int c, const QString &a) {
        events << QStringLiteral("exit %1,%2 %3").arg(c).arg(r).arg(a);
    };
    ProcessMessages();
    const TRect cr = g->CellRect(1, 1);
    const int x = cr.Left + 8, y = cr.Top + 8;
    RestAt(g, x, y);
    EXPECT_EQ(events, QStringList{QStringLiteral("enter 1,1 http://example.invalid")});
    EXPECT_EQ(lw::NativeWidget(g)->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(HintShowing());
    THintWindow *w = Application->CurrentHintWindow();
    EXPECT_EQ(w->Caption(), QStringLiteral("Open it"));
    EXPECT_EQ(TPoint(w->Left(), w->Top()), ScreenAt(g, x + 1 + 8, y - 16));

    MouseMove(g, cr.Right - 5, cr.Bottom - 3);
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(events.value(1), QStringLiteral("exit 1,1 "));
    EXPECT_NE(lw::NativeWidget(g)->cursor().shape(), Qt::PointingHandCursor);

    // A plain web address is a link only with URLShow.
    g->SetCells(2, 3, QStringLiteral("http://example.invalid"));
    const TRect plain = g->CellRect(2, 3);
    for (bool show : {false, true}) {
        g->URLShow = show;
        MouseMove(g, plain.Left + 5, plain.Top + 5);
        MouseMove(g, plain.Left + 6, plain.Top + 5);
        EXPECT_EQ(lw::NativeWidget(g)->cursor().shape() == Qt::PointingHandCursor, show);
    }
}

// The hover hit test lays a cell out with the grid's images, as the painter
// does: a link after a picture is found where it is drawn.
TEST_F(HoverTest, ALinkAfterAPictureIsHoveredWhereItIsDrawn)
{
    TLoomStringGrid *g = NewGrid(4, 6);
    TImageList images;
    images.SetSize(64, 16);
    TBitmap pic(64, 16);
    images.Add(&pic, nullptr);
    g->GridImages = &images;
    g->SetColWidths(1, 200);
    g->SetCells(1, 1, QStringLiteral("<IMG src=\"idx:0\"><a href=\"http://example.invalid\">ln</a>"));
    int entered = 0;
    g->OnAnchorEnter = [&](TObject *, int, int, const QString &) { ++entered; };
    ProcessMessages();
    const TRect cr = g->CellRect(1, 1);
    MouseMove(g, cr.Left + 10, cr.Top + 8);
    EXPECT_EQ(entered, 0);
    MouseMove(g, cr.Left + 70, cr.Top + 8);
    EXPECT_EQ(entered, 1);
    g->GridImages = nullptr;
}

// A selection rectangle dragged wider and back shows what a paint of the
// whole grid shows: no border left inside the block or outside it.
TEST_F(HoverTest, ADraggedSelectionRectangleLeavesNoStaleBorder)
{
    TLoomStringGrid *g = NewGrid(6, 8);
    g->SetOptions(g->Options() | goRangeSelect);
    g->SetSelectionRectangle(true);
    ProcessMessages();
    auto at = [&](int c, int r) {
        const TRect rc = g->CellRect(c, r);
        return TPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    };
    const TPoint start = at(1, 1);
    MouseMove(g, start.X, start.Y);
    MouseDown(g, start.X, start.Y);
    for (const TPoint &cell : {TPoint(2, 2), TPoint(3, 4), TPoint(4, 5), TPoint(2, 3)}) {
        SCOPED_TRACE(testing::Message() << cell.X << "," << cell.Y);
        const TPoint p = at(cell.X, cell.Y);
        MouseMove(g, p.X, p.Y, Qt::LeftButton);
        EXPECT_EQ(g->Selection().Right, cell.X);
        const QImage shown = Screenshot(g);
        g->Invalidate();
        EXPECT_EQ(CompareImages(shown, Screenshot(g), 0).DifferentPixels, 0);
    }
    MouseUp(g, at(2, 3).X, at(2, 3).Y);
}

// The balloon of one cell goes when the pointer reaches another cell.
TEST_F(HoverTest, TheBalloonOfACellPopsInTheNextCell)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetCells(2, 2, QStringLiteral("cell text"));
    g->Balloon()->SetEnable(true);
    auto *tip = dynamic_cast<TToolTipWindow *>(FindControl(g->ToolTipHandle()));
    ASSERT_NE(tip, nullptr);
    const TRect a = g->CellRect(2, 2), b = g->CellRect(3, 3);
    MouseMove(g, a.Left + 5, a.Top + 5);
    tip->ShowTimer()->Tick();
    ASSERT_TRUE(tip->TipShowing());
    MouseMove(g, a.Left + 9, a.Top + 5);
    EXPECT_TRUE(tip->TipShowing()) << "the same cell keeps it";
    MouseMove(g, b.Left + 5, b.Top + 5);
    EXPECT_FALSE(tip->TipShowing());
}

// A cell whose text is taller than its page shows a real scroll bar over its
// painted one while the pointer is on it; the bar scrolls the cell's text.
TEST_F(HoverTest, TheInCellScrollBarCoversItsCellUnderThePointerAndScrollsIt)
{
    TLoomStringGrid *g = NewGrid(4, 12);
    g->SetRowHeights(2, 80);
    g->AddScrollBar(2, 2, false);
    g->SetScrollProp(2, 2, TScrollProp{20, 100});
    std::vector<std::vector<int>> scrolled;
    g->OnScrollCell = [&](TObject *, int ACol, int ARow, int Pos, int Min, int Max) {
        scrolled.push_back({ACol, ARow, Pos, Min, Max});
    };
    TScrollBar *bar = g->CellScrollBar();
    const TRect cr = g->CellRect(2, 2), other = g->CellRect(1, 3);
    const int lw = g->GridLineWidth();
    MouseMove(g, cr.Left + 5, cr.Top + 5);
    ASSERT_TRUE(bar->Visible());
    EXPECT_EQ(TRect(bar->Left(), bar->Top(), bar->Left() + bar->Width(), bar->Top() + bar->Height()),
              TRect(cr.Right - 17 - lw, cr.Top + lw, cr.Right - lw, cr.Bottom - lw));

    // Its down arrow scrolls by a line; the end of the press changes nothing.
    Click(bar, bar->Width() / 2, bar->Height() - 4);
    EXPECT_EQ(g->GetScrollPosition(2, 2), 10);
    EXPECT_EQ(scrolled, (std::vector<std::vector<int>>{{2, 2, 10, 0, 100}}));

    // Scrolled, it stays on its cell, not on the current one.
    g->SetRow(4);
    g->SetTopRow(2);
    ProcessMessages();
    const TRect moved = g->CellRect(2, 2);
    EXPECT_EQ(bar->Top() + bar->Height(), moved.Bottom);
    EXPECT_EQ(bar->Left() + bar->Width(), moved.Right);
    g->SetTopRow(1);
    ProcessMessages();

    // Another cell takes it away; a text that fits its page shows none.
    MouseMove(g, other.Left + 5, other.Top + 5);
    EXPECT_FALSE(bar->Visible());
    g->SetScrollProp(2, 2, TScrollProp{100, 100});
    MouseMove(g, cr.Left + 5, cr.Top + 5);
    EXPECT_FALSE(bar->Visible());
}

// A header whose drop-down asks to stay highlighted keeps its hover when the
// pointer moves on or leaves the grid.
TEST_F(HoverTest, AHeaderDropDownKeptHighlightedKeepsItsHover)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetLook(glXP);
    g->HoverFixedCells = hfAll;
    g->ControlLook()->FixedDropDownButton = true;
    g->OnFixedDropDownClick = [](TObject *, int, int, TPopupMenu *&, bool &Keep) { Keep = true; };
    const TRect h = g->CellRect(2, 0), other = g->CellRect(1, 0);
    MouseMove(g, h.Left + 10, h.Top + 10);
    MouseDown(g, h.Right - 6, h.Top + 10);
    MouseUp(g, h.Right - 6, h.Top + 10);
    MouseMove(g, other.Left + 10, other.Top + 10);
    EXPECT_EQ(g->HoverFixedCell(), TPoint(2, 0));
    g->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(g->HoverFixedCell(), TPoint(2, 0));
}
