// Moving columns and rows: what follows a move (column order, hidden columns
// and rows, sort column and indexes, current column, footer row, a
// synchronised grid) and the mouse drag of a header or a fixed cell.

#include "controls/gridauxwindows.h"
#include "grid/gridobjects.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using ColMoveTest = StringGridOnForm;

void Name(TLoomStringGrid *g)
{
    for (int c = 0; c < g->TotalColCount(); ++c)
        for (int r = 0; r < g->RowCount(); ++r)
            g->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

TPoint Centre(TLoomStringGrid *g, int c, int r)
{
    const TRect cr = g->CellRect(c, r);
    return TPoint((cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
}

// Presses on one cell, drags over Via (each a pointer position) and releases
// on the last one, as the mouse does.
void Drag(TLoomStringGrid *g, TPoint From, std::initializer_list<TPoint> Via)
{
    MouseDown(g, From.X, From.Y);
    TPoint last = From;
    for (const TPoint &p : Via) {
        MouseMove(g, p.X, p.Y, Qt::LeftButton);
        last = p;
    }
    MouseUp(g, last.X, last.Y);
    ProcessMessages();
}

} // namespace

TEST_F(ColMoveTest, ColumnMoveMapsSortColumnIndexesAndCurrentColumn)
{
    // A move takes the column out at From and puts it in at To: the ones
    // between shift one place towards From.
    struct Case
    {
        int from, to, before, after;
    } cases[] = {{1, 3, 3, 2}, {1, 3, 2, 1}, {1, 3, 1, 3}, {1, 3, 4, 4},
                 {3, 1, 1, 2}, {3, 1, 2, 3}, {3, 1, 3, 1}, {3, 1, 4, 4}};
    for (const Case &k : cases) {
        TLoomStringGrid *g = NewGrid(5, 4);
        Name(g);
        g->SortSettings()->Column = k.before;
        g->SortSettings()->IndexShow = true;
        g->SortIndexes()->AddIndex(k.before, false);
        g->SetCol(k.before);
        g->MoveColumn(k.from, k.to);
        EXPECT_EQ(g->SortSettings()->Column, k.after) << k.from << "->" << k.to << " " << k.before;
        EXPECT_EQ(g->SortIndexes()->SortColumns(0), k.after);
        EXPECT_FALSE(g->SortIndexes()->SortDirections(0)) << "the direction stays";
        EXPECT_EQ(g->Col(), k.after);
        EXPECT_EQ(g->Cells(k.to, 1), QStringLiteral("%1,1").arg(k.from));
        EXPECT_EQ(g->ColumnOrder()->Items(k.to), k.from);
        delete g->Owner();
        Forms.clear();
    }
}

TEST_F(ColMoveTest, HiddenColumnsAndRowsMoveByRealPosition)
{
    TLoomStringGrid *g = NewGrid(6, 5);
    Name(g);
    g->SetColWidths(2, 33);
    g->HideColumn(2);
    g->HideRow(3);
    // Displayed 1 -> 3 is real 1 -> 4, across the hidden column 2.
    g->MoveColumn(1, 3);
    EXPECT_EQ(g->AllCells(4, 1), "1,1");
    EXPECT_EQ(g->AllCells(1, 1), "2,1") << "the hidden column shifted with the others";
    EXPECT_TRUE(g->IsHiddenColumn(1));
    EXPECT_FALSE(g->IsHiddenColumn(2));
    EXPECT_EQ(g->AllColWidths(1), 33);
    EXPECT_EQ(g->Cells(g->RealColIndex(3), 1), "1,1") << "shown where it was dropped";
    // The hidden row's cells moved the same way.
    EXPECT_EQ(g->AllCells(4, 3), "1,3");
    EXPECT_EQ(g->AllCells(1, 3), "2,3");
    g->UnHideRowsAll();
    g->UnHideColumnsAll();
    const char *row3[] = {"0,3", "2,3", "3,3", "4,3", "1,3", "5,3"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g->Cells(c, 3), QString::fromLatin1(row3[c])) << c;
}

TEST_F(ColMoveTest, RowMoveFiresOnceAndNeverIntoTheFooterRow)
{
    TLoomStringGrid *g = NewGrid(3, 6);
    Name(g);
    g->SetRowHeights(1, 40);
    std::vector<std::pair<int, int>> moved;
    int heightSeen = 0;
    g->OnRowMoved = [&](TObject *, int f, int t) {
        moved.emplace_back(f, t);
        heightSeen = g->RowHeights(t);
    };
    g->MoveRow(1, 3);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
    EXPECT_EQ(heightSeen, 40) << "fired after the height moved";
    EXPECT_EQ(g->Cells(1, 3), "1,1");
    EXPECT_TRUE(g->ColMoveFlg);

    g->FloatingFooter()->SetVisible(true);
    g->MoveRow(2, 5);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(g->Cells(1, 5), "1,5");
    EXPECT_EQ(g->Cells(1, 2), "1,3");
    g->MoveRow(2, 4);
    EXPECT_EQ(moved.size(), 2u);
}

TEST_F(ColMoveTest, SynchronisedGridsMoveOnce)
{
    TLoomStringGrid *a = NewGrid(5, 4);
    TLoomStringGrid *b = NewGrid(5, 4);
    Name(a);
    Name(b);
    a->SyncGrid()->SetGrid(b);
    b->SyncGrid()->SetGrid(a);
    for (TLoomStringGrid *g : {a, b}) {
        g->SyncGrid()->MoveColumn = true;
        g->SyncGrid()->MoveRow = true;
    }
    int colsA = 0, colsB = 0, rowsA = 0, rowsB = 0;
    a->OnColumnMoved = [&](TObject *, int, int) { ++colsA; };
    b->OnColumnMoved = [&](TObject *, int, int) { ++colsB; };
    a->OnRowMoved = [&](TObject *, int, int) { ++rowsA; };
    b->OnRowMoved = [&](TObject *, int, int) { ++rowsB; };
    a->MoveColumn(1, 3);
    EXPECT_EQ(colsA, 1);
    EXPECT_EQ(colsB, 1);
    EXPECT_EQ(b->Cells(3, 0), "1,0");
    EXPECT_EQ(b->Cells(1, 0), "2,0");
    b->MoveRow(3, 1);
    EXPECT_EQ(rowsA, 1);
    EXPECT_EQ(rowsB, 1);
    EXPECT_EQ(a->Cells(0, 1), "0,3");
}

TEST_F(ColMoveTest, DraggingAHeaderMovesItsColumn)
{
    TLoomStringGrid *g = NewGrid(6, 5);
    Name(g);
    g->SetOptions(g->Options() | goColMoving);
    std::vector<int> moving;
    int started = 0, ended = 0, asked = 0;
    g->OnColumnMove = [&](TObject *, int ACol, bool &) { asked = ACol; };
    g->OnColumnMoving = [&](TObject *, int ACol, bool &) { moving.push_back(ACol); };
    g->OnStartBlockFocus = [&](TObject *) { ++started; };
    g->OnEndBlockFocus = [&](TObject *) { ++ended; };
    const TPoint from = Centre(g, 1, 0), over = Centre(g, 3, 0);
    MouseDown(g, from.X, from.Y);
    EXPECT_EQ(g->Movecell, 1);
    EXPECT_EQ(g->MoveOfsX, from.X - g->CellRect(1, 0).Left);
    MouseMove(g, over.X, over.Y, Qt::LeftButton);
    MouseMove(g, over.X + 1, over.Y, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g->MoveColInd(), 3);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    // The arrows mark the right border of the target (right of the source).
    TArrowWindow *up = g->ArrowWindow(arrUp);
    EXPECT_TRUE(up->Visible());
    const int border = g->CellRect(3, 0).Left + g->ColWidths(3);
    EXPECT_EQ(up->Left(), g->ClientToScreen(TPoint(border - 5, 0)).X);
    MouseUp(g, over.X + 1, over.Y);
    ProcessMessages();
    EXPECT_EQ(g->Cells(3, 2), "1,2");
    EXPECT_EQ(g->Cells(1, 2), "2,2");
    EXPECT_EQ(moving, (std::vector<int>{3, 3}));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(up->Visible());
    EXPECT_EQ(g->GridState(), gsNormal);
}

TEST_F(ColMoveTest, DropsThatMoveNothing)
{
    TLoomStringGrid *g = NewGrid(6, 5);
    Name(g);
    g->SetOptions(g->Options() | goColMoving | goRowMoving);
    g->SortSettings()->SetShow(true);
    int sorts = 0;
    g->OnClickSort = [&](TObject *, int) { ++sorts; };
    auto unchanged = [&] {
        for (int c = 0; c < 6; ++c)
            if (g->Cells(c, 1) != QStringLiteral("%1,1").arg(c))
                return false;
        return true;
    };
    // On its own column: nothing moves and the release sorts nothing.
    const TPoint own = Centre(g, 2, 0);
    Drag(g, own, {TPoint(own.X + 4, own.Y), TPoint(own.X + 6, own.Y)});
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(sorts, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // On the fixed column.
    Drag(g, own, {Centre(g, 0, 0), Centre(g, 0, 0)});
    EXPECT_TRUE(unchanged());
    // A target refused while dragging: the no-drop cursor, no move.
    g->OnColumnMoving = [](TObject *, int, bool &Allow) { Allow = false; };
    MouseDown(g, own.X, own.Y);
    MouseMove(g, Centre(g, 4, 0).X, own.Y, Qt::LeftButton);
    EXPECT_EQ(Screen->Cursor(), crNoDrop);
    MouseUp(g, Centre(g, 4, 0).X, own.Y);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // A cancelled drag gives the cursor back and drops nothing.
    g->OnColumnMoving = nullptr;
    MouseDown(g, own.X, own.Y);
    MouseMove(g, Centre(g, 4, 0).X, own.Y, Qt::LeftButton);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    g->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(g->GridState(), gsNormal);
    EXPECT_FALSE(g->ArrowWindow(arrUp)->Visible());
    MouseUp(g, Centre(g, 4, 0).X, own.Y);
    EXPECT_TRUE(unchanged());
    // A drag refused at its start ends at once.
    g->OnColumnMoving = nullptr;
    g->OnColumnMove = [](TObject *, int, bool &Allow) { Allow = false; };
    MouseDown(g, own.X, own.Y);
    MouseMove(g, Centre(g, 4, 0).X, own.Y, Qt::LeftButton);
    EXPECT_EQ(g->GridState(), gsNormal);
    MouseUp(g, Centre(g, 4, 0).X, own.Y);
    EXPECT_TRUE(unchanged());
}

TEST_F(ColMoveTest, DraggingAFixedCellMovesItsRow)
{
    TLoomStringGrid *g = NewGrid(4, 8);
    Name(g);
    g->SetOptions(g->Options() | goRowMoving);
    std::vector<std::pair<int, int>> moved;
    g->OnRowMoved = [&](TObject *, int f, int t) { moved.emplace_back(f, t); };
    const TPoint from = Centre(g, 0, 2), to = Centre(g, 0, 5);
    Drag(g, from, {to, TPoint(to.X, to.Y + 1)});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(2, 5));
    EXPECT_EQ(g->Cells(1, 5), "1,2");
    EXPECT_EQ(g->Cells(1, 2), "1,3");
    EXPECT_EQ(g->MoveRowInd(), 5);
}

TEST_F(ColMoveTest, TheDraggedCellsOrTheHeaderButtonFollowThePointerUntilTheDrop)
{
    struct Case
    {
        bool Columns, ShowCells, RightToLeft = false;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}, {true, true, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << (k.Columns ? "column" : "row") << (k.ShowCells ? " cells" : " button")
                                        << (k.RightToLeft ? " right to left" : ""));
        TLoomStringGrid *g = NewGrid(6, 8);
        if (k.RightToLeft)
            g->SetBiDiMode(bdRightToLeft);
        Name(g);
        g->SetOptions(g->Options() | goColMoving | goRowMoving);
        g->DragDropSettings()->ShowCells = k.ShowCells;
        const TPoint from = k.Columns ? Centre(g, 2, 0) : Centre(g, 0, 2);
        const TPoint over = k.Columns ? Centre(g, 4, 0) : Centre(g, 0, 5);
        MouseDown(g, from.X, from.Y);
        const TPoint press(g->MoveOfsX, g->MoveOfsY);
        MouseMove(g, over.X, over.Y, Qt::LeftButton);
        for (const TPoint p : {TPoint(over.X + 3, over.Y + 1), TPoint(over.X + 9, over.Y + 2)}) {
            MouseMove(g, p.X, p.Y, Qt::LeftButton);
            TPoint at = g->ClientToScreen(TPoint(p.X - press.X, p.Y - press.Y));
            if (k.ShowCells) {
                ASSERT_NE(g->MoveForm, nullptr);
                // Right to left the picture's right edge lies a column 0 width past the pointer.
                if (k.RightToLeft)
                    at.X = g->ClientToScreen(p).X + g->ColWidths(0) - g->MoveForm->Width();
                EXPECT_TRUE(g->MoveForm->Visible());
                EXPECT_EQ(TPoint(g->MoveForm->Left(), g->MoveForm->Top()), at);
                EXPECT_FALSE(g->MoveButton && g->MoveButton->Visible());
            } else {
                EXPECT_EQ(g->MoveForm, nullptr);
                ASSERT_NE(g->MoveButton, nullptr);
                EXPECT_TRUE(g->MoveButton->Visible());
                EXPECT_EQ(TPoint(g->MoveButton->Left(), g->MoveButton->Top()), at);
            }
        }
        if (k.ShowCells) {
            // The picture of the dragged column (row) from the header cell
            // to its last cell in view, text included: each cell with its
            // grid line.
            int w = 0, h = 0;
            if (k.Columns) {
                w = g->ColWidths(2) + 1;
                for (int r = 0; r <= g->TopRow() + g->VisibleRowCount() - 1; ++r)
                    h += g->RowHeights(r) + 1;
            } else {
                h = g->RowHeights(2) + 1;
                for (int c = 0; c <= g->LeftCol() + g->VisibleColCount() - 1; ++c)
                    w += g->ColWidths(c) + 1;
            }
            EXPECT_EQ(g->MoveForm->ClientWidth(), w);
            EXPECT_EQ(g->MoveForm->ClientHeight(), h);
            const QImage picture = Screenshot(g->MoveForm);
            int ink = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ink += qGray(picture.pixel(x, y)) < 110;
            EXPECT_GT(ink, 20);
        } else {
            EXPECT_EQ(g->MoveButton->Caption(), k.Columns ? "2,0" : "0,2");
            EXPECT_EQ(g->MoveButton->Width(), g->ColWidths(k.Columns ? 2 : 0));
            EXPECT_EQ(g->MoveButton->Height(), g->RowHeights(k.Columns ? 0 : 2));
        }
        MouseUp(g, over.X + 9, over.Y + 2);
        ProcessMessages();
        EXPECT_EQ(g->MoveForm, nullptr);
        EXPECT_FALSE(g->MoveButton && g->MoveButton->Visible());
        EXPECT_EQ(k.Columns ? g->Cells(4, 1) : g->Cells(1, 5), k.Columns ? "2,1" : "1,2") << "and it moved";
    }
}
