// What the release and the double click finish on a cell: a held cell button
// fires only when released over it, a click on the sort row sorts unless it
// lands on a header border or a header button or there is nothing to sort,
// and a double click right of the last column acts on that column's header.

#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace lwtest;

namespace {

class GridReleaseClicks : public StringGridOnForm
{
};

} // namespace

TEST_F(GridReleaseClicks, AHeldCellButtonFiresOnlyWhenReleasedOverIt)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetOptions(g->Options() | goEditing);
    g->AddButton(2, 2, 40, 18, QStringLiteral("Go"), haLeft, vaTop);
    QStringList log;
    g->OnClickCell = [&](TObject *, int ARow, int ACol) { log << QStringLiteral("click %1,%2").arg(ACol).arg(ARow); };
    g->OnButtonClick = [&](TObject *, int ACol, int ARow) {
        log << QStringLiteral("button %1,%2").arg(ACol).arg(ARow);
    };
    ProcessMessages();
    const TRect b = g->CellButtonRect(2, 2);
    ASSERT_FALSE(b.IsEmpty());
    const int x = b.Left + 5, y = b.Top + 5;

    MouseDown(g, x, y);
    EXPECT_EQ(log, QStringList{"click 2,2"}) << "the press reports the cell";
    MouseUp(g, x, y);
    EXPECT_EQ(log, (QStringList{"click 2,2", "button 2,2"}));

    // Pressed, then released beside the button: no button click.
    log.clear();
    const int outside = g->CellRect(3, 2).Left + 10;
    MouseDown(g, x, y);
    MouseMove(g, outside, y, Qt::LeftButton);
    MouseUp(g, outside, y);
    EXPECT_EQ(log, QStringList{"click 2,2"});

    // A cell the application does not let edit: its button does not fire.
    log.clear();
    g->OnCanEditCell = [](TObject *, int, int, bool &CanEdit) { CanEdit = false; };
    Click(g, x, y);
    EXPECT_FALSE(log.contains(QStringLiteral("button 2,2"))) << log.join(u',').toStdString();
}

TEST_F(GridReleaseClicks, AClickOnTheSortRowSortsUnlessItLandsOnABorderOrAHeaderButton)
{
    struct Case
    {
        const char *Name;
        std::function<void(TLoomStringGrid *)> Setup;
        int Rows;
        int FromRight; // the click's distance from the header's right edge; 0: its middle
        bool Sorts;
    } Cases[] = {
        {"the header's middle", {}, 4, 0, true},
        {"its right part without buttons", {}, 4, 8, true},
        {"two pixels from the border", {}, 4, 2, false},
        {"a header and one row: nothing to sort", {}, 2, 0, false},
        {"a header and two rows", {}, 3, 0, true},
        {"the header's drop-down button", [](TLoomStringGrid *g) { g->ControlLook()->FixedDropDownButton = true; },
         4, 8, false},
        {"a drop-down button the column does not show",
         [](TLoomStringGrid *g) {
             g->ControlLook()->FixedDropDownButton = true;
             g->OnCanShowFixedDropDown = [](TObject *, int, bool &Show) { Show = false; };
         },
         4, 8, true},
        {"the filter button", [](TLoomStringGrid *g) { g->FilterDropDownAuto = true; }, 4, 8, false},
    };
    for (const Case &k : Cases) {
        SCOPED_TRACE(k.Name);
        TLoomStringGrid *g = NewGrid(3, k.Rows);
        g->SetOptions(g->Options() | goColSizing);
        const char *texts[] = {"c", "a", "b"};
        for (int r = 1; r < k.Rows; ++r)
            g->SetCells(1, r, QLatin1String(texts[r - 1]));
        g->SortSettings()->SetShow(true);
        if (k.Setup)
            k.Setup(g);
        int sorts = 0;
        g->OnClickSort = [&](TObject *, int) { ++sorts; };
        ProcessMessages();
        const TRect h = g->CellRect(1, 0);
        const int x = k.FromRight ? h.Right - k.FromRight : (h.Left + h.Right) / 2;
        MouseMove(g, x, h.Top + 5);
        Click(g, x, h.Top + 5);
        ProcessMessages();
        EXPECT_EQ(sorts, k.Sorts ? 1 : 0);
        if (k.Sorts)
            EXPECT_EQ(g->Cells(1, 1), QStringLiteral("a"));
        else
            EXPECT_EQ(g->Cells(1, 1), QStringLiteral("c"));
    }
}

TEST_F(GridReleaseClicks, AHeaderBorderDraggedAwayFromItDoesNotSort)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->SetOptions(g->Options() | goColSizing);
    g->SortSettings()->SetShow(true);
    const char *texts[] = {"c", "a", "b", "d"};
    for (int r = 1; r < 5; ++r)
        g->SetCells(1, r, QLatin1String(texts[r - 1]));
    int sorts = 0;
    g->OnClickSort = [&](TObject *, int) { ++sorts; };
    ProcessMessages();
    // Column 2's right border dragged over column 1's header: too narrow a
    // width is refused, and the release in column 1 is no click on it.
    const TRect h2 = g->CellRect(2, 0), h1 = g->CellRect(1, 0);
    const int y = h2.Top + 5;
    MouseMove(g, h2.Right, y);
    MouseDown(g, h2.Right, y);
    MouseMove(g, (h1.Left + h1.Right) / 2, y, Qt::LeftButton);
    MouseUp(g, (h1.Left + h1.Right) / 2, y);
    ProcessMessages();
    EXPECT_EQ(sorts, 0);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("c"));
    EXPECT_EQ(g->CellRect(2, 0), h2);
}

TEST_F(GridReleaseClicks, ADoubleClickRightOfTheLastColumnActsOnItsHeader)
{
    TLoomStringGrid *g = NewGrid(3, 4, 400);
    std::vector<std::pair<int, int>> cells;
    g->OnDblClickCell = [&](TObject *, int ARow, int ACol) { cells.push_back({ACol, ARow}); };
    const TRect last = g->CellRect(2, 2);
    ASSERT_LT(last.Right + 50, g->ClientWidth());
    DoubleClick(g, last.Right + 40, (last.Top + last.Bottom) / 2);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{2, 0}}));
    // With FixedRowAlways the room right of the columns is no header.
    cells.clear();
    g->FixedRowAlways = true;
    DoubleClick(g, last.Right + 40, (last.Top + last.Bottom) / 2);
    EXPECT_TRUE(cells.empty());
}

TEST_F(GridReleaseClicks, RangeSelectAndEditOpensTheEditorOnASecondClickOrADoubleClick)
{
    struct Case
    {
        const char *Name;
        bool DblClickOnly;
        bool SecondClickEdits;
    } Cases[] = {
        {"a second click on the current cell", false, true},
        {"only a double click", true, false},
    };
    for (const Case &k : Cases) {
        SCOPED_TRACE(k.Name);
        TLoomStringGrid *g = NewGrid(4, 5);
        g->MouseActions()->RangeSelectAndEdit = true;
        g->MouseActions()->SetEditOnDblClickOnly(k.DblClickOnly);
        g->SetCells(2, 2, QStringLiteral("text"));
        ProcessMessages();
        const TRect cr = g->CellRect(2, 2);
        const int x = (cr.Left + cr.Right) / 2, y = (cr.Top + cr.Bottom) / 2;
        Click(g, x, y);
        EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(2, 2));
        EXPECT_FALSE(g->EditMode()) << "the first click selects";
        Click(g, x, y);
        EXPECT_EQ(g->EditMode(), k.SecondClickEdits);
        // A double click on another cell edits it either way.
        g->HideInplaceEdit();
        const TRect other = g->CellRect(3, 3);
        DoubleClick(g, (other.Left + other.Right) / 2, (other.Top + other.Bottom) / 2);
        EXPECT_TRUE(g->EditMode());
        EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(3, 3));
    }
}

TEST_F(GridReleaseClicks, AClickReportsTheSelectionItLeavesOnce)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    QStringList log;
    g->OnSelectionChanged = [&](TObject *, int l, int t, int r, int b) {
        log << QStringLiteral("%1,%2,%3,%4").arg(l).arg(t).arg(r).arg(b);
    };
    auto at = [g](int c, int r) {
        const TRect cr = g->CellRect(c, r);
        return TPoint((cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
    };
    Click(g, at(2, 2).X, at(2, 2).Y);
    EXPECT_EQ(log, QStringList{"2,2,2,2"});
    // A right click reports only when it selects.
    log.clear();
    Click(g, at(3, 3).X, at(3, 3).Y, Qt::RightButton);
    EXPECT_TRUE(log.isEmpty()) << log.join(u' ').toStdString();
    g->MouseActions()->SelectOnRightClick = true;
    Click(g, at(3, 3).X, at(3, 3).Y, Qt::RightButton);
    EXPECT_TRUE(log.contains(QStringLiteral("3,3,3,3"))) << log.join(u' ').toStdString();
}

TEST_F(GridReleaseClicks, ARightClickThatSelectsActsAsALeftClickUnlessTheApplicationTakesIt)
{
    TLoomStringGrid *g = NewGrid(4, 5);
    g->MouseActions()->SelectOnRightClick = true;
    QStringList log;
    g->OnClickCell = [&](TObject *, int ARow, int ACol) { log << QStringLiteral("click %1,%2").arg(ACol).arg(ARow); };
    auto rightClick = [g](int c, int r) {
        const TRect cr = g->CellRect(c, r);
        Click(g, (cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2, Qt::RightButton);
    };
    rightClick(3, 3);
    EXPECT_EQ(log, QStringList{"click 3,3"});
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(3, 3));
    // With OnRightClickCell the cell is only focused, then reported.
    log.clear();
    g->OnRightClickCell = [&](TObject *, int ARow, int ACol) { log << QStringLiteral("right %1,%2").arg(ACol).arg(ARow); };
    rightClick(2, 1);
    EXPECT_EQ(log, QStringList{"right 2,1"});
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(2, 1));
}
