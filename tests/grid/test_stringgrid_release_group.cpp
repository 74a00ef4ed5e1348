// What a left-button release finishes besides the selection: a click on a
// collapsed group's header row selects the group, and headers drawn pressed
// come up again.

#include "editors/editor_test.h"
#include "grid/gridobjects.h"
#include "grid/stringgrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace lwtest;

namespace {

class GridRelease : public EditorTest
{
protected:
    TLoomStringGrid *NewGrid()
    {
        TForm *f = NewForm(420, 260);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(5, 5, 400, 240);
        g->SetColCount(5);
        g->SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c)
                g->SetCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
        f->Show();
        g->SetFocus();
        ProcessMessages();
        return g;
    }
    static void ClickCell(TLoomStringGrid *g, int c, int r)
    {
        const TRect rc = g->CellRect(c, r);
        Click(g, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    static std::vector<int> SelectedRows(TLoomStringGrid *g)
    {
        std::vector<int> v;
        for (int r = 0; r < g->AllRowCount(); ++r)
            if (g->RowSelect(r))
                v.push_back(r);
        return v;
    }
};

} // namespace

TEST_F(GridRelease, AClickOnACollapsedGroupHeaderSelectsTheGroup)
{
    enum Mode { Disjunct, DisjunctPersistent, Rectangle };
    struct Case
    {
        const char *Name;
        Mode Selecting;
        bool AutoSelect;
        bool Collapsed;
        int ClickCol;
        std::vector<int> Rows;  // with a disjunct selection: the rows selected
        TGridRect Selection;    // without one: the selection rectangle
    };
    // Rows 2..5 form a group headed by row 2; collapsed, display row 3 shows real row 6.
    const std::vector<Case> cases = {
        {"persistent rows take the hidden ones", DisjunctPersistent, true, true, 2, {2, 3, 4, 5}, {}},
        {"display rows: only the header is shown", Disjunct, true, true, 2, {2}, {}},
        {"no disjunct selection: the header row", Rectangle, true, true, 2, {}, TGridRect(1, 2, 4, 2)},
        {"option off", DisjunctPersistent, false, true, 2, {2}, {}},
        {"an expanded group", DisjunctPersistent, true, false, 2, {2}, {}},
        {"option off, rectangle", Rectangle, false, true, 2, {}, TGridRect(2, 2, 2, 2)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        TLoomStringGrid *g = NewGrid();
        g->AddNode(2, 4);
        if (k.Collapsed)
            g->ContractNode(2);
        g->Grouping()->AutoSelectGroup = k.AutoSelect;
        if (k.Selecting != Rectangle)
            g->MouseActions()->SetDisjunctRowSelect(true);
        g->MouseActions()->RowSelectPersistent = k.Selecting == DisjunctPersistent;
        ProcessMessages();
        ClickCell(g, k.ClickCol, 2);
        if (k.Selecting != Rectangle) {
            EXPECT_EQ(SelectedRows(g), k.Rows);
        } else {
            const TGridRect s = g->Selection();
            EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}),
                      std::vector<int>({k.Selection.Left, k.Selection.Top, k.Selection.Right, k.Selection.Bottom}));
        }
        EXPECT_EQ(g->Cells(1, 3), k.Collapsed ? QStringLiteral("1:6") : QStringLiteral("1:3"));
    }
}

TEST_F(GridRelease, HeadersDrawnPressedComeUpOnTheRelease)
{
    struct Case
    {
        const char *Name;
        std::function<void(TLoomStringGrid *)> Setup;
        int Drag; // pixels the pointer moves while the button is held
    } Cases[] = {
        {"list-view header",
         [](TLoomStringGrid *g) {
             g->SetLook(glListView);
             g->MouseActions()->SetDisjunctColSelect(true); // a press that holds the header down
         },
         1},
        {"hovered header of a gradient look",
         [](TLoomStringGrid *g) {
             g->SetLook(glVista);
             g->HoverFixedCells = hfAll;
         },
         0},
    };
    for (const Case &k : Cases) {
        SCOPED_TRACE(k.Name);
        TLoomStringGrid *g = NewGrid();
        k.Setup(g);
        ProcessMessages();
        // Pressed and released on a header: it must show its hot look, not
        // the pressed one.
        const TRect head = g->CellRect(2, 0);
        const int x = head.Left + 5, y = head.Top + 5;
        MouseMove(g, x, y);
        MouseDown(g, x, y);
        if (k.Drag)
            MouseMove(g, x + k.Drag, y, Qt::LeftButton);
        g->Invalidate(); // the whole grid drawn while the button is held
        ProcessMessages();
        const QImage pressed = Screenshot(g);
        MouseUp(g, x + k.Drag, y);
        ProcessMessages();
        const QImage shown = Screenshot(g);
        g->Invalidate();
        const QImage full = Screenshot(g);
        const ImageDiff d = CompareImages(shown, full, 0);
        EXPECT_TRUE(d.SizeMatches && d.DifferentPixels == 0) << d.DifferentPixels << " pixels differ";
        EXPECT_NE(CompareImages(pressed, full, 0).DifferentPixels, 0) << "the press showed nothing";
    }
}
