// Input repaints only what it changed (the cells, rows and the scrolled strip
// a key or click touches); what the grid then shows must be what a paint of
// the whole grid shows. Each case drives a grid with keys and clicks and
// compares the screen with a full repaint after every step.

#include "editors/editor_test.h"
#include "grid/columngrid.h"
#include "grid/loominplaceedit.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace lwtest;

namespace {

class GridRepaint : public EditorTest
{
protected:
    // The grid as the partial repaints left it against a paint of all of it.
    void ExpectLikeFullPaint(TLoomStringGrid *g, const std::string &step)
    {
        const QImage shown = Screenshot(g);
        g->Invalidate();
        const QImage full = Screenshot(g);
        const ImageDiff d = CompareImages(shown, full, 0);
        EXPECT_TRUE(d.SizeMatches && d.DifferentPixels == 0)
            << step << ": " << d.DifferentPixels << " pixels differ " << d.Message.toStdString();
    }
    void ClickCell(TLoomStringGrid *g, int c, int r)
    {
        const TRect rc = g->CellRect(c, r);
        Click(g, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    struct Step
    {
        std::string Name;
        std::function<void()> Do;
    };
    void Run(TLoomStringGrid *g, const std::vector<Step> &steps)
    {
        ExpectLikeFullPaint(g, "start");
        for (const Step &s : steps) {
            s.Do();
            ExpectLikeFullPaint(g, s.Name);
        }
    }
    static Step Key(const std::string &name, WORD vk, int times = 1, TShiftState shift = 0)
    {
        return {name, [=] {
                    for (int i = 0; i < times; ++i)
                        PressKey(vk, shift);
                }};
    }
    static Step Type(const QString &text) { return {"type " + text.toStdString(), [=] { TypeText(text); }}; }
};

} // namespace

// The access table as the BACnet object form lays it out: typing, Enter,
// the arrows past the last shown row and back (the grid scrolls), a check
// box toggled by Space, a list opened and closed, a click elsewhere.
TEST_F(GridRepaint, EditingAColumnGridByKeysAndClicks)
{
    TForm *f = NewForm(520, 222);
    auto *g = new ZAzoRadoroDero(f);
    g->SetParent(f);
    g->SetBounds(5, 5, 500, 200);
    g->SetColCount(8);
    g->SetRowCount(60);
    TStringList types;
    types.Add(QStringLiteral("Analog Input"));
    types.Add(QStringLiteral("Binary Value"));
    const TEditorType editors[8] = {edNormal, edComboList, edNormal, edComboList,
                                    edComboList, edNormal, edDataCheckBox, edNormal};
    for (int c = 0; c < 8; ++c)
        g->Columns()->Items(c)->SetEditor(editors[c]);
    g->Columns()->Items(1)->SetComboItems(&types);
    for (int r = 1; r < 60; ++r) {
        g->SetCells(0, r, QString::number(r));
        g->SetCells(6, r, QStringLiteral("N"));
    }
    g->ActiveCellShow = true;
    auto *other = new TEdit(f);
    other->SetParent(f);
    other->SetBounds(5, 206, 60, 12);
    f->Show();
    g->SetFocus();
    ProcessMessages();
    ClickCell(g, 7, 1);
    std::vector<Step> steps;
    for (int i = 0; i < 9; ++i) {
        steps.push_back(Type(QStringLiteral("v%1").arg(i)));
        steps.push_back(Key("enter", VK_RETURN));
        steps.push_back(Key("down", VK_DOWN));
    }
    steps.push_back(Key("page down", VK_NEXT));
    steps.push_back(Key("up past the top", VK_UP, 12));
    steps.push_back(Key("left", VK_LEFT));
    steps.push_back(Key("space on a check box", VK_SPACE));
    steps.push_back(Key("left to the list", VK_LEFT, 5));
    steps.push_back(Key("F2 opens the list", VK_F2));
    steps.push_back(Key("escape", VK_ESCAPE));
    steps.push_back({"a click on another row", [&] { ClickCell(g, 2, g->TopRow() + 2); }});
    steps.push_back(Type(QStringLiteral("x")));
    steps.push_back({"the focus leaves", [&] { other->SetFocus(); }});
    steps.push_back({"the focus comes back", [&] { g->SetFocus(); }});
    Run(g, steps);
}

// Grids wider and taller than their window: horizontal scrolls by key, row
// selection, range selection with Shift and merged cells crossing the edge.
TEST_F(GridRepaint, ScrollingAndSelectingInTheLooksOfTheStringGrid)
{
    struct Case
    {
        const char *Name;
        std::function<void(TLoomStringGrid *)> Setup;
    };
    const std::vector<Case> cases = {
        {"plain", [](TLoomStringGrid *) {}},
        {"row select", [](TLoomStringGrid *g) { g->SetOptions(g->Options() | goRowSelect); }},
        {"range select", [](TLoomStringGrid *g) { g->SetOptions(g->Options() | goRangeSelect); }},
        {"merged cells", [](TLoomStringGrid *g) {
             g->MergeCells(2, 3, 2, 3);
             g->MergeCells(1, 14, 3, 2);
         }},
        {"active headers", [](TLoomStringGrid *g) { g->ActiveCellShow = true; }},
        {"floating footer", [](TLoomStringGrid *g) { g->FloatingFooter()->SetVisible(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TForm *f = NewForm(340, 200);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(5, 5, 320, 180);
        g->SetColCount(12);
        g->SetRowCount(40);
        for (int r = 0; r < 40; ++r)
            for (int k = 0; k < 12; ++k)
                g->SetCells(k, r, QStringLiteral("%1:%2").arg(k).arg(r));
        c.Setup(g);
        f->Show();
        g->SetFocus();
        ProcessMessages();
        ClickCell(g, 1, 1);
        Run(g, {Key("right", VK_RIGHT, 7), Key("down", VK_DOWN, 9), Key("shift down", VK_DOWN, 3, ssShift),
                Key("shift right", VK_RIGHT, 2, ssShift), Key("left", VK_LEFT, 8), Key("page down", VK_NEXT),
                Key("up", VK_UP, 4), Key("home", VK_HOME), Key("end", VK_END), Key("page up", VK_PRIOR, 2),
                {"a click", [&] { ClickCell(g, 3, 4); }}});
    }
}

// The resize handle's drag with the active headers shown: the press keeps the
// current cell where it was, the drag widens from the top-left cell.
TEST_F(GridRepaint, TheResizeHandleDraggedWithTheActiveHeaders)
{
    TForm *f = NewForm(340, 200);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(5, 5, 320, 180);
    g->SetColCount(6);
    g->SetRowCount(8);
    // Every cell the drag reaches wholly in view: nothing scrolls.
    g->SetDefaultColWidth(48);
    g->ActiveCellShow = true;
    g->SetSelectionRectangle(true);
    g->SetSelectionResizer(true);
    f->Show();
    g->SetFocus();
    ProcessMessages();
    ClickCell(g, 3, 4);
    PressKey(VK_UP, ssShift);
    PressKey(VK_UP, ssShift);
    const TRect hr = g->CellRect(3, 4);
    const TPoint handle(hr.Right - 2, hr.Bottom - 2);
    const TRect to = g->CellRect(4, 5);
    Run(g, {{"hover the handle",
             [&] {
                 MouseMove(g, handle.X, handle.Y);
                 MouseMove(g, handle.X, handle.Y);
             }},
            {"press the handle", [&] { MouseDown(g, handle.X, handle.Y); }},
            {"drag", [&] { MouseMove(g, to.Left + 5, to.Top + 5, Qt::LeftButton); }},
            {"back on the handle", [&] { MouseMove(g, handle.X, handle.Y, Qt::LeftButton); }},
            {"release", [&] { MouseUp(g, handle.X, handle.Y); }}});
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 4);
}
