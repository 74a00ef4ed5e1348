// The mouse on fixed cells and on the selection, through real presses, moves
// and releases: fixed columns and rows sized by their borders, fixed cells
// pushed as buttons, radio groups and ratings clicked, the corner selecting
// everything, whole rows and columns selected from the fixed cells and
// widened by Shift and by dragging, and the selection's resize handle.

#include "grid/gridwindows.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"
#include "platform/qt/native_widget.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace lwtest;

namespace {

class StringGridFixedMouse : public StringGridLettered
{
protected:
    // Which of the grid's own pointers shows (0 for another one).
    TCursor ShownPointer()
    {
        const QImage shown = lw::NativeWidget(G)->cursor().pixmap().toImage();
        for (TCursor c : {TLoomStringGrid::crGridRow, TLoomStringGrid::crGridColumn, TLoomStringGrid::crGridAll})
            if (!shown.isNull() && shown == CursorToQCursor(c).pixmap().toImage())
                return c;
        return 0;
    }
    QImage CellShot(int c, int r)
    {
        const TRect nc = G->NonClientInsets(), cr = G->CellRect(c, r);
        return Screenshot(G).copy(nc.Left + cr.Left, nc.Top + cr.Top, cr.Width(), cr.Height());
    }
    // Whether the XOR overlay holds the dotted sizing line at x (on an even y).
    bool ColLineAt(int x)
    {
        const TRect nc = G->NonClientInsets();
        return lw::OverlayImage(G) && (lw::OverlayImage(G)->pixel(nc.Left + x, nc.Top + 2) & 0xFFFFFF) != 0;
    }
    bool RowLineAt(int y)
    {
        const TRect nc = G->NonClientInsets();
        return lw::OverlayImage(G) && (lw::OverlayImage(G)->pixel(nc.Left + 2, nc.Top + y) & 0xFFFFFF) != 0;
    }
};

} // namespace

TEST_F(StringGridFixedMouse, AFixedColumnIsSizedByDraggingItsBorderInAnyRow)
{
    G->MouseActions()->SizeFixedCol = true;
    std::vector<std::pair<int, int>> sizing;
    std::vector<int> ended;
    G->OnColumnSizing = [&](TObject *, int c, int size) { sizing.push_back({c, size}); };
    G->OnEndColumnSize = [&](TObject *, int c) { ended.push_back(c); };
    const int border = G->ColWidths(0); // the grid line right of column 0
    const int y = Mid(2, 3).Y;
    // Pressed within 2 pixels of the border the column sizes to the release;
    // 3 pixels away the press is an ordinary one.
    for (int offset : {-2, 0, 2, 3, -3}) {
        SCOPED_TRACE(offset);
        G->SetColWidths(0, border);
        sizing.clear();
        ended.clear();
        const bool sizes = std::abs(offset) < 3;
        const int x = border + offset;
        Hover(x, y);
        EXPECT_EQ(lw::NativeWidget(G)->cursor().shape() == Qt::SplitHCursor, sizes);
        MouseDown(G, x, y);
        MouseMove(G, x + 20, y, Qt::LeftButton);
        EXPECT_EQ(ColLineAt(x + 20), sizes);
        EXPECT_EQ(G->SizingFixed(), sizes);
        MouseUp(G, x + 20, y);
        EXPECT_FALSE(ColLineAt(x + 20)) << "the release takes the line away";
        if (sizes) {
            EXPECT_EQ(G->ColWidths(0), x + 20);
            EXPECT_EQ(sizing, (std::vector<std::pair<int, int>>{{0, x + 20}}));
            EXPECT_EQ(ended, std::vector<int>{0});
        } else {
            EXPECT_EQ(G->ColWidths(0), border);
            EXPECT_TRUE(ended.empty());
        }
    }
}

TEST_F(StringGridFixedMouse, AFixedRowIsSizedByDraggingItsBottomBorder)
{
    G->MouseActions()->SizeFixedRow = true;
    G->HintShowSizing = true;
    int ended = -1;
    std::vector<std::pair<int, int>> sizing;
    G->OnEndRowSize = [&](TObject *, int r) { ended = r; };
    G->OnRowSizing = [&](TObject *, int r, int size) { sizing.push_back({r, size}); };
    const int border = G->RowHeights(0);
    const int x = Mid(3, 0).X;
    Hover(x, border);
    EXPECT_EQ(lw::NativeWidget(G)->cursor().shape(), Qt::SplitVCursor);
    MouseDown(G, x, border);
    MouseMove(G, x, border + 15, Qt::LeftButton);
    EXPECT_TRUE(RowLineAt(border + 15));
    // The read-out gives the pointer's place, at the grid's corner.
    EXPECT_EQ(sizing, (std::vector<std::pair<int, int>>{{0, border + 15}}));
    ASSERT_TRUE(G->ScrollHintShowing());
    EXPECT_EQ(G->ScrollHintWindow()->Caption(), QStringLiteral("rh=<b>%1</b>").arg(border + 15));
    EXPECT_EQ(TPoint(G->ScrollHintWindow()->Left(), G->ScrollHintWindow()->Top()), G->ClientToScreen(TPoint(0, 0)));
    MouseUp(G, x, border + 15);
    EXPECT_FALSE(G->ScrollHintShowing());
    EXPECT_FALSE(RowLineAt(border + 15));
    EXPECT_EQ(G->RowHeights(0), border + 15);
    EXPECT_EQ(ended, 0);
    // Without the setting the border is an ordinary place.
    G->MouseActions()->SizeFixedRow = false;
    Hover(x, G->RowHeights(0));
    MouseDown(G, x, G->RowHeights(0));
    MouseUp(G, x, G->RowHeights(0) + 10);
    EXPECT_EQ(G->RowHeights(0), border + 15);
}

TEST_F(StringGridFixedMouse, AFixedCellPushedAsAButtonLooksSunkenAndClicksWhenReleasedOnIt)
{
    G->FixedAsButtons = true;
    std::vector<std::pair<int, int>> buttons;
    int clicks = 0;
    G->OnButtonClick = [&](TObject *, int c, int r) { buttons.push_back({c, r}); };
    G->OnClick = [&](TObject *) { ++clicks; };
    const QImage up = CellShot(2, 0);
    const TPoint p = Mid(2, 0);
    Hover(p.X, p.Y);
    MouseDown(G, p.X, p.Y);
    EXPECT_TRUE(G->FixedCellPushed());
    EXPECT_NE(CellShot(2, 0), up) << "the header looks pressed while held";
    MouseUp(G, p.X, p.Y);
    EXPECT_FALSE(G->FixedCellPushed());
    EXPECT_EQ(CellShot(2, 0), up) << "and raised again after the release";
    EXPECT_EQ(buttons, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(clicks, 1);

    // Released over a data cell: raised again, nothing clicked.
    buttons.clear();
    clicks = 0;
    MouseDown(G, p.X, p.Y);
    const TPoint away = Mid(2, 3);
    MouseMove(G, away.X, away.Y, Qt::LeftButton);
    MouseUp(G, away.X, away.Y);
    EXPECT_EQ(CellShot(2, 0), up);
    EXPECT_TRUE(buttons.empty());
    EXPECT_EQ(clicks, 0);

    // Without the setting a header does not look pressed.
    G->FixedAsButtons = false;
    MouseDown(G, p.X, p.Y);
    EXPECT_EQ(CellShot(2, 0), up);
    MouseUp(G, p.X, p.Y);
    EXPECT_TRUE(buttons.empty());
}

TEST_F(StringGridFixedMouse, ARadioGroupClickSelectsTheItemUnderThePointerAndNoneOnABoundary)
{
    G->SetOptions(G->Options() | goEditing);
    G->SetColWidths(2, 200);
    G->SetRowHeights(4, 60);
    TStringList horizontal, vertical;
    horizontal.Add(QStringLiteral("A"));
    horizontal.Add(QStringLiteral("BB"));
    horizontal.Add(QStringLiteral("CCC"));
    vertical.Assign(&horizontal);
    G->AddRadio(2, 2, 1, 2, &horizontal);
    G->AddRadio(2, 4, 0, 2, &vertical);
    std::vector<int> clicked;
    G->OnRadioClick = [&](TObject *, int c, int r, int idx) {
        EXPECT_EQ(c, 2);
        clicked.push_back(idx);
        (void)r;
    };
    // Items span their caption and 16 pixels (the themed look); rows are
    // 16 pixels or a line high.
    TBitmap measure;
    measure.Canvas()->Font()->Assign(G->Font());
    const int b0 = measure.Canvas()->TextWidth(QStringLiteral("A")) + 16;
    const int b1 = b0 + measure.Canvas()->TextWidth(QStringLiteral("BB")) + 16;
    const int h = std::max(16, measure.Canvas()->TextHeight(QStringLiteral("gh")));
    struct Case
    {
        int row, dx, dy, expected; // -1: the boundary, nothing changes
    };
    const Case cases[] = {
        {2, 1, 10, 0}, {2, b0 - 1, 10, 0}, {2, b0, 10, -1}, {2, b0 + 1, 10, 1}, {2, b1 + 1, 10, 2},
        {4, 5, 1, 0},  {4, 5, h, -1},      {4, 5, h + 1, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "row " << k.row << " at " << k.dx << "," << k.dy);
        G->SetRadioIdx(2, k.row, 2);
        clicked.clear();
        const TRect cr = G->CellRect(2, k.row);
        ClickAt(TPoint(cr.Left + k.dx, cr.Top + k.dy));
        int idx = -1;
        G->GetRadioIdx(2, k.row, idx);
        if (k.expected < 0) {
            EXPECT_EQ(idx, 2);
            EXPECT_TRUE(clicked.empty());
        } else {
            EXPECT_EQ(idx, k.expected);
            EXPECT_EQ(clicked, std::vector<int>{k.expected});
        }
        EXPECT_EQ(G->Row(), k.row) << "the group's cell becomes current";
    }
    // Where the cell cannot be edited the click only selects it.
    G->SetOptions(G->Options() & ~TGridOptions(goEditing));
    G->SetRadioIdx(2, 2, 2);
    ClickAt(TPoint(G->CellRect(2, 2).Left + 1, Mid(2, 2).Y));
    int idx = -1;
    G->GetRadioIdx(2, 2, idx);
    EXPECT_EQ(idx, 2);
}

TEST_F(StringGridFixedMouse, ARatingClickSetsHalfPointsUnlessTheChangeIsRefused)
{
    G->SetOptions(G->Options() | goEditing);
    G->SetColWidths(3, 100);
    G->AddRating(3, 2, 5, clYellow, clGray);
    bool allow = true;
    double asked = -1;
    G->OnRatingChange = [&](TObject *, int c, int r, double &rate, bool &a) {
        EXPECT_EQ(c, 3);
        EXPECT_EQ(r, 2);
        asked = rate;
        a = allow;
    };
    struct Case
    {
        int dx;
        double rate;
        bool allowed;
    };
    // Every 9 pixels from the left edge is half a point.
    const Case cases[] = {{2, 0.0, true}, {9, 0.5, true}, {20, 1.0, true}, {44, 2.0, true}, {80, 4.0, false}};
    double value = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.dx);
        allow = k.allowed;
        const TRect cr = G->CellRect(3, 2);
        ClickAt(TPoint(cr.Left + k.dx, Mid(3, 2).Y));
        EXPECT_DOUBLE_EQ(asked, k.rate);
        if (k.allowed)
            value = k.rate;
        EXPECT_DOUBLE_EQ(G->Floats(3, 2), value);
    }
    EXPECT_FALSE(G->EditorMode()) << "the click opens no editor";
}

TEST_F(StringGridFixedMouse, TheCornerSelectsEverything)
{
    G->MouseActions()->AllSelect = true;
    ClickAt(Mid(2, 2));
    ASSERT_EQ(G->Selection(), TGridRect(2, 2, 2, 2));
    Hover(5, 5);
    EXPECT_EQ(G->MouseSelectMode(), TLoomStringGrid::msAll);
    EXPECT_EQ(ShownPointer(), TLoomStringGrid::crGridAll);
    Click(G, 5, 5);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 4, 5));
    EXPECT_EQ(G->MouseSelectMode(), TLoomStringGrid::msNormal) << "the release ends the mode";

    // Without the setting the corner is an ordinary fixed cell.
    G->MouseActions()->AllSelect = false;
    ClickAt(Mid(2, 2));
    ClickAt(TPoint(5, 5));
    EXPECT_EQ(G->Selection(), TGridRect(2, 2, 2, 2));
    EXPECT_NE(ShownPointer(), TLoomStringGrid::crGridAll);
}

TEST_F(StringGridFixedMouse, FixedColumnsSelectWholeRowsWidenedByShiftAndByDragging)
{
    G->MouseActions()->RowSelect = true;
    Hover(Mid(0, 3).X, Mid(0, 3).Y);
    EXPECT_EQ(ShownPointer(), TLoomStringGrid::crGridRow);
    ClickAt(Mid(0, 3));
    EXPECT_EQ(G->Selection(), TGridRect(1, 3, 4, 3));
    ClickAt(Mid(0, 5), Qt::ShiftModifier);
    EXPECT_EQ(G->Selection(), TGridRect(1, 3, 4, 5));

    // A drag down the fixed column widens the rows as it goes.
    const TPoint from = Mid(0, 2), to = Mid(0, 4);
    Hover(from.X, from.Y);
    MouseDown(G, from.X, from.Y);
    EXPECT_EQ(G->Selection(), TGridRect(1, 2, 4, 2));
    MouseMove(G, to.X, to.Y, Qt::LeftButton);
    EXPECT_EQ(G->Selection(), TGridRect(1, 2, 4, 4));
    MouseUp(G, to.X, to.Y);
    EXPECT_EQ(G->Selection(), TGridRect(1, 2, 4, 4));
    // The next move over data cells selects nothing more.
    MouseMove(G, Mid(2, 5).X, Mid(2, 5).Y);
    EXPECT_EQ(G->Selection(), TGridRect(1, 2, 4, 4));
}

TEST_F(StringGridFixedMouse, FixedRowsSelectWholeColumnsWidenedByShiftAndByDragging)
{
    G->MouseActions()->ColSelect = true;
    Hover(Mid(2, 0).X, Mid(2, 0).Y);
    EXPECT_EQ(ShownPointer(), TLoomStringGrid::crGridColumn);
    ClickAt(Mid(2, 0));
    EXPECT_EQ(G->Selection(), TGridRect(2, 1, 2, 5));
    ClickAt(Mid(4, 0), Qt::ShiftModifier);
    EXPECT_EQ(G->Selection(), TGridRect(2, 1, 4, 5));
    ClickAt(Mid(1, 0), Qt::ShiftModifier);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 4, 5)) << "left of the selection: to its right edge";

    const TPoint from = Mid(3, 0), to = Mid(1, 0);
    Hover(from.X, from.Y);
    MouseDown(G, from.X, from.Y);
    // Over the fixed column: as far as the first column that is not fixed.
    MouseMove(G, Mid(0, 0).X, Mid(0, 0).Y, Qt::LeftButton);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 3, 5));
    MouseMove(G, to.X, to.Y, Qt::LeftButton);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 3, 5));
    MouseUp(G, to.X, to.Y);
    // On a column border the pointer sizes instead.
    G->SetOptions(G->Options() | goColSizing);
    Hover(G->CellRect(2, 0).Right, 5);
    EXPECT_EQ(G->MouseSelectMode(), TLoomStringGrid::msNormal);
}

TEST_F(StringGridFixedMouse, TheResizeHandleDraggedFillsTheEnlargedSelection)
{
    G->SetSelectionRectangle(true);
    G->SetSelectionResizer(true);
    G->SetOptions(G->Options() | goEditing);
    G->Navigation()->AllowSmartClipboard = true;
    G->SetCells(1, 1, QStringLiteral("7"));
    std::vector<std::pair<TGridRect, TGridRect>> resize, resized;
    G->OnSelectionResize = [&](TObject *, const TGridRect &o, TGridRect &n) { resize.push_back({o, n}); };
    G->OnSelectionResized = [&](TObject *, const TGridRect &o, const TGridRect &n) { resized.push_back({o, n}); };
    // Selects From by keys, then drags the handle to the cell To.
    auto dragHandle = [&](const TGridRect &From, TPoint To) {
        ClickAt(Mid(4, 5));
        ClickAt(Mid(From.Left, From.Top));
        for (int r = From.Top; r < From.Bottom; ++r)
            PressKey(VK_DOWN, ssShift);
        ASSERT_EQ(G->Selection(), From);
        resize.clear();
        resized.clear();
        const TRect cr = G->CellRect(From.Right, From.Bottom);
        const TPoint handle(cr.Right - 2, cr.Bottom - 2);
        Hover(handle.X, handle.Y);
        EXPECT_EQ(G->MouseSelectMode(), TLoomStringGrid::msResize);
        EXPECT_EQ(ShownPointer(), TLoomStringGrid::crGridAll);
        MouseDown(G, handle.X, handle.Y);
        EXPECT_TRUE(G->MouseResize());
        EXPECT_FALSE(G->EditorMode()) << "the handle opens no editor";
        const TPoint p = Mid(To.X, To.Y);
        MouseMove(G, p.X, p.Y, Qt::LeftButton);
        MouseUp(G, p.X, p.Y);
        EXPECT_FALSE(G->MouseResize());
        EXPECT_FALSE(G->EditorMode());
        const TGridRect grown(From.Left, From.Top, To.X, To.Y);
        EXPECT_EQ(G->Selection(), grown);
        const auto expected = std::vector<std::pair<TGridRect, TGridRect>>{{From, grown}};
        EXPECT_EQ(resize, expected);
        EXPECT_EQ(resized, expected);
    };

    // One cell: copied, and its value fills the enlarged selection.
    dragHandle(TGridRect(1, 1, 1, 1), TPoint(1, 3));
    EXPECT_EQ(Clipboard()->AsText().trimmed(), QStringLiteral("7")) << "the handle copies the selection";
    EXPECT_EQ(G->Cols(1)->Get(2) + G->Cols(1)->Get(3), QStringLiteral("77"));
    // Two numbers continue as a series.
    G->SetCells(3, 1, QStringLiteral("1"));
    G->SetCells(3, 2, QStringLiteral("3"));
    dragHandle(TGridRect(3, 1, 3, 2), TPoint(3, 5));
    QStringList column;
    for (int r = 1; r <= 5; ++r)
        column << G->Cells(3, r);
    EXPECT_EQ(column, QStringList({"1", "3", "5", "7", "9"}));
    // Without the smart clipboard the copy is pasted once, at the top-left.
    G->Navigation()->AllowSmartClipboard = false;
    dragHandle(TGridRect(2, 1, 2, 1), TPoint(2, 2));
    EXPECT_EQ(G->Cells(2, 2), QStringLiteral("b2"));

    // Without the resizer the corner is an ordinary place.
    G->SetSelectionResizer(false);
    const TRect cr = G->CellRect(2, 2);
    Hover(cr.Right - 2, cr.Bottom - 2);
    EXPECT_EQ(G->MouseSelectMode(), TLoomStringGrid::msNormal);
}
