// The grid's balloon tool tip window, its version, the search panel kept in
// step with the SearchFooter settings, and the picture of dragged cells.

#include "controls/gridauxwindows.h"
#include "grid/columngrid.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tooltips.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using TipTest = StringGridOnForm;

TToolTipWindow *TipOf(TLoomStringGrid *g)
{
    return dynamic_cast<TToolTipWindow *>(g->ToolTipHandle() ? FindControl(g->ToolTipHandle()) : nullptr);
}

} // namespace

TEST(GridVersion, NumberAndText)
{
    TLoomStringGrid g;
    EXPECT_EQ(g.GetVersionNr(), 16777216);
    EXPECT_EQ(g.GetVersionString(), "1.0.0.0 Dec, 2026");
    ZAzoRadoroDero cg;
    EXPECT_EQ(cg.GetVersionString(), "1.0.0.0 Dec, 2026");
}

TEST_F(TipTest, BalloonsMakeOneToolTipWindowAndTakeItAway)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    EXPECT_EQ(g->ToolTipHandle(), nullptr);
    g->Balloon()->InitialDelay = 50;
    g->Balloon()->SetEnable(true);
    TToolTipWindow *tip = TipOf(g);
    ASSERT_NE(tip, nullptr);
    const HWND first = g->ToolTipHandle();
    g->BalloonInit();
    g->Balloon()->SetEnable(true);
    EXPECT_EQ(g->ToolTipHandle(), first) << "one window only";
    EXPECT_EQ(tip->TipStyle(), DWORD(TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON));
    EXPECT_EQ(tip->ToolCount(), 1);
    EXPECT_EQ(tip->Title(), "ToolTipText");
    EXPECT_EQ(tip->TitleIcon(), TTI_ERROR);
    EXPECT_EQ(tip->Delay(TTDT_INITIAL), 50);
    EXPECT_EQ(tip->Delay(TTDT_AUTOPOP), 5000) << "-1 leaves the tip's own delay";
    EXPECT_TRUE(tip->ExStyle() & WS_EX_TOPMOST);
    EXPECT_FALSE(tip->ExStyle() & WS_EX_LAYERED) << "a transparency of 0 stays opaque";

    g->Balloon()->SetEnable(false);
    EXPECT_EQ(g->ToolTipHandle(), nullptr);
    EXPECT_EQ(FindControl(first), nullptr) << "the window is destroyed";
    EXPECT_FALSE(g->Balloon()->Initialized);

    g->Balloon()->Transparency = 100;
    g->Balloon()->SetEnable(true);
    tip = TipOf(g);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(tip->LayeredAlpha(), 155);
}

// The tip follows the grid's mouse: resting on a cell shows the cell's text
// under the grid's title and icon; a press hides it.
TEST_F(TipTest, RestingOnACellShowsItsTextInTheBalloon)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetCells(2, 2, QStringLiteral("cell text"));
    g->Balloon()->SetEnable(true);
    TToolTipWindow *tip = TipOf(g);
    ASSERT_NE(tip, nullptr);
    g->OnCellBalloon = [](TObject *, int ACol, int ARow, QString &ATitle, QString &, TBalloonIcon &AIcon) {
        ATitle = QStringLiteral("Cell %1,%2").arg(ACol).arg(ARow);
        AIcon = biWarning;
    };
    const TRect r = g->CellRect(2, 2);
    MouseMove(g, r.Left + 5, r.Top + 5);
    ASSERT_TRUE(tip->ShowTimer()->Enabled()) << "the initial delay runs";
    tip->ShowTimer()->Tick();
    EXPECT_TRUE(tip->TipShowing());
    EXPECT_EQ(tip->TipText(), "cell text");
    EXPECT_EQ(tip->Title(), "Cell 2,2");
    EXPECT_EQ(tip->TitleIcon(), TTI_WARNING);
    EXPECT_GT(tip->Width(), 0);
    MouseDown(g, r.Left + 5, r.Top + 5);
    MouseUp(g, r.Left + 5, r.Top + 5);
    EXPECT_FALSE(tip->TipShowing());
}

TEST_F(TipTest, TheSearchPanelFollowsTheSearchFooter)
{
    TLoomStringGrid *g = NewGrid(4, 30);
    TSearchFooter *f = g->SearchFooter();
    TSearchPanel *p = g->SearchPanel();
    f->SetFindNextCaption(QStringLiteral("Next"));
    f->SetHintFindNext(QStringLiteral("Find the next"));
    f->SetMatchCaseCaption(QStringLiteral("Case"));
    f->SetVisible(true);
    EXPECT_TRUE(p->Visible());
    EXPECT_EQ(p->Height(), 32);
    EXPECT_EQ(p->Top(), g->ClientHeight() - 32);
    EXPECT_EQ(p->ForwardButton->Caption(), "Next");
    EXPECT_EQ(p->FindNextCaption, "Next");
    EXPECT_EQ(p->MatchCase->Caption(), "Case");
    EXPECT_EQ(p->ForwardButton->Hint(), "Find the next");
    EXPECT_TRUE(p->ForwardButton->ShowHint());
    EXPECT_FALSE(p->BackwardButton->ShowHint()) << "no hint text, no hint";
    EXPECT_EQ(p->MatchCase->Left(), 425);
    EXPECT_EQ(p->HiliteButton->Height(), 23);

    f->SetShowHighLight(false);
    EXPECT_FALSE(p->HiliteButton->Visible());
    EXPECT_EQ(p->HiliteButton->Height(), 0);
    EXPECT_EQ(p->MatchCase->Left(), 330);
    f->SetShowMatchCase(false);
    EXPECT_EQ(p->MatchCase->Height(), 0);

    g->ControlLook()->SetControlStyle(csFlat);
    f->SetColor(clRed);
    EXPECT_TRUE(p->ForwardButton->Flat());
    EXPECT_EQ(p->Color(), clRed);

    f->SetVisible(false);
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->Height(), 0);
}

TEST_F(TipTest, TheSelectionPictureIsANeverActiveFormOfTheCells)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetColWidths(1, 70);
    g->SetRowHeights(2, 30);
    g->SetColors(1, 2, clRed);
    ProcessMessages();
    std::unique_ptr<TNoActiveForm> one(g->SelectionToForm(TRect(1, 2, 1, 2)));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Owner(), g);
    EXPECT_EQ(one->ClientWidth(), 71);
    EXPECT_EQ(one->ClientHeight(), 31);
    EXPECT_TRUE(one->AlphaBlend());
    EXPECT_EQ(one->AlphaBlendValue(), 192);
    EXPECT_EQ(one->FormStyle(), fsStayOnTop);
    EXPECT_EQ(one->BorderStyle(), bsNone);
    EXPECT_FALSE(one->Visible());
    ASSERT_EQ(one->ComponentCount(), 1);
    auto *image = dynamic_cast<TImage *>(one->Components(0));
    ASSERT_NE(image, nullptr);
    const QImage pic = image->Picture()->Bitmap()->Image();
    EXPECT_EQ(pic.pixelColor(30, 15), QColor(255, 0, 0)) << "the cell's own picture";

    // Corners given the other way round picture the same block.
    std::unique_ptr<TNoActiveForm> block(g->SelectionToForm(TRect(2, 3, 1, 1)));
    const int w = g->ColWidths(1) + g->GridLineWidth() + g->ColWidths(2) + 1;
    const int h = g->RowHeights(1) + g->GridLineWidth() + g->RowHeights(2) + g->GridLineWidth() + g->RowHeights(3) + 1;
    EXPECT_EQ(block->ClientWidth(), w);
    EXPECT_EQ(block->ClientHeight(), h);
}
