// The grid's reactions to its window: resizing the form scales proportional
// columns from the widths the grid was loaded with, a colour change repaints
// the floating footer, and a held button in a cell comes up when the focus
// leaves the grid.

#include "editors/editor_test.h"
#include "grid/gridobjects.h"
#include "grid/stringgrid.h"
#include "platform/ui/colors.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lwtest;

namespace {

class GridWindowReactions : public EditorTest
{
protected:
    // A 400-pixel grid with a flat single border that follows the form's
    // right edge, loaded with columns 64, 50, 33 and 80 wide.
    TLoomStringGrid *LoadedGrid(bool Synch, bool NormalOnly)
    {
        Form = NewForm(420, 200);
        auto *g = new TLoomStringGrid(Form);
        g->SetParent(Form);
        g->SetBounds(10, 10, 400, 180);
        g->SetAnchors(akLeft | akTop | akRight);
        g->SetCtl3D(false);
        g->SetColCount(4);
        g->SetRowCount(5);
        g->SetFixedCols(1);
        const int widths[] = {64, 50, 33, 80};
        for (int c = 0; c < 4; ++c)
            g->SetColWidths(c, widths[c]);
        g->ColumnSize()->SynchWithGrid = Synch;
        g->ColumnSize()->SynchNormalCellsOnly = NormalOnly;
        g->Loaded();
        Form->Show();
        ProcessMessages();
        return g;
    }
    static std::vector<int> Widths(TLoomStringGrid *g)
    {
        std::vector<int> w;
        for (int c = 0; c < g->ColCount(); ++c)
            w.push_back(g->ColWidths(c));
        return w;
    }
    TForm *Form = nullptr;
};

} // namespace

// Widening or narrowing the form scales every recorded column by the grid's
// new width over its loaded width, truncated; fixed columns keep theirs with
// SynchNormalCellsOnly, a column added after loading keeps its own, and
// without SynchWithGrid nothing scales.
TEST_F(GridWindowReactions, ProportionalColumnsFollowTheFormsWidth)
{
    struct Case
    {
        const char *Name;
        bool Synch, NormalOnly, AddColumn;
        int FormWidth;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {"wider", true, false, false, 620, {96, 75, 49, 120}},
        {"narrower", true, false, false, 220, {32, 25, 16, 40}},
        {"normal cells only", true, true, false, 620, {64, 75, 49, 120}},
        {"column added later", true, false, true, 620, {96, 75, 49, 120, 64}},
        {"not synchronised", false, false, false, 620, {64, 50, 33, 80}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        TLoomStringGrid *g = LoadedGrid(k.Synch, k.NormalOnly);
        if (k.AddColumn)
            g->SetColCount(5);
        const int before = g->ColWidths(g->ColCount() - 1);
        Form->SetClientSize(k.FormWidth, 200);
        ProcessMessages();
        ASSERT_EQ(g->Width(), k.FormWidth - 20);
        std::vector<int> expected = k.Expected;
        if (k.AddColumn)
            expected.back() = before;
        EXPECT_EQ(Widths(g), expected);
    }
}

// Resizing closes an open editor before the columns move under it.
TEST_F(GridWindowReactions, ResizingProportionalColumnsClosesTheEditor)
{
    TLoomStringGrid *g = LoadedGrid(true, false);
    g->SetOptions(g->Options() | goEditing);
    g->SetFocus();
    Click(g, g->CellRect(2, 1).Left + 5, g->CellRect(2, 1).Top + 5);
    PressKey(VK_F2);
    ASSERT_TRUE(g->EditorMode());
    Form->SetClientSize(620, 200);
    ProcessMessages();
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->ColWidths(2), 49);
}

// A colour change shows at once in the floating footer beside its cells.
TEST_F(GridWindowReactions, AColourChangeRepaintsTheFloatingFooter)
{
    TLoomStringGrid *g = LoadedGrid(false, false);
    g->FloatingFooter()->SetHeight(24);
    g->FloatingFooter()->SetVisible(true);
    ProcessMessages();
    TWinControl *footer = g->FooterPanel();
    ASSERT_TRUE(footer->Visible());
    const int x = footer->ClientWidth() - 3, y = footer->ClientHeight() / 2;
    for (TColor c : {clRed, clLime}) {
        g->SetColor(c);
        const QImage shown = Screenshot(footer);
        EXPECT_EQ(shown.pixelColor(x, y), ColorToQColor(c));
    }
}

// A button in a cell drawn pressed by a press comes up when the focus moves
// to another control before the release.
TEST_F(GridWindowReactions, AHeldCellButtonComesUpWhenTheFocusLeaves)
{
    TLoomStringGrid *g = LoadedGrid(false, false);
    g->SetOptions(g->Options() | goEditing);
    g->SetColWidths(1, 120);
    g->SetDefaultRowHeight(30);
    g->SetCells(1, 1, QStringLiteral("<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"80\">"));
    auto *other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(10, 192, 100, 6);
    g->SetFocus();
    ProcessMessages();
    const TRect rc = g->CellRect(1, 1);
    // The button's face and frame; the cell around it changes with the focus.
    const QRect cell(rc.Left + 4, rc.Top + 2, 76, rc.Bottom - rc.Top - 4);
    const QImage up = Screenshot(g).copy(cell);
    MouseDown(g, rc.Left + 20, rc.Top + 8);
    ASSERT_NE(Screenshot(g).copy(cell), up) << "the press shows the button down";
    Click(other, 5, 3);
    ASSERT_TRUE(other->Focused());
    EXPECT_EQ(Screenshot(g).copy(cell), up);
}
