#include "controls/basegrid.h"
#include "controls/gridundo.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct UndoFixture
{
    std::unique_ptr<TBaseGrid> grid = std::make_unique<TBaseGrid>(nullptr);
    TLoomGridUndoRedo undo{nullptr};
    UndoFixture()
    {
        grid->SetColCount(5);
        grid->SetRowCount(6);
        grid->SetUndoRedo(&undo);
    }
    // A user edit: the cell changes and the change is registered.
    void Edit(int c, int r, const QString &v)
    {
        undo.RegisterChange(c, r, grid->Cells(c, r), v);
        grid->SetCells(c, r, v);
    }
};

} // namespace

TEST(GridUndoRedo, SingleChangesAndAppendAfterUndo)
{
    UndoFixture f;
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_FALSE(f.undo.CanRedo());
    f.grid->SetCells(1, 1, "a0");
    f.grid->SetCells(2, 2, "b0");
    f.Edit(1, 1, "a1");
    f.Edit(2, 2, "b1");
    EXPECT_EQ(f.undo.Level(), 2);

    std::vector<QString> seen;
    f.undo.OnUndo = [&](TObject *, TBaseGrid *g, int c, int r, const QString &orig, const QString &now) {
        EXPECT_EQ(g, f.grid.get());
        seen.push_back(QStringLiteral("%1,%2:%3>%4").arg(c).arg(r).arg(orig, now));
    };
    f.undo.Undo();
    EXPECT_TRUE(f.undo.CanRedo());
    f.undo.Undo();
    EXPECT_EQ(f.grid->Cells(1, 1), "a0");
    EXPECT_EQ(f.grid->Cells(2, 2), "b0");
    EXPECT_EQ(f.undo.Level(), 0);
    EXPECT_EQ(seen, (std::vector<QString>{"2,2:b1>b0", "1,1:a1>a0"}));
    // The current cell follows the change.
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->Row(), 1);
    f.undo.Undo(); // nothing left
    EXPECT_EQ(f.undo.Level(), 0);

    f.undo.Redo();
    EXPECT_EQ(f.grid->Cells(1, 1), "a1");
    EXPECT_EQ(f.grid->Cells(2, 2), "b0");
    EXPECT_EQ(f.undo.Level(), 1);

    // A new change after an undo goes after the undone one.
    f.Edit(3, 3, "c1");
    EXPECT_EQ(f.undo.Items()->Count(), 3);
    EXPECT_EQ(f.undo.Level(), 3);
    f.undo.Undo();
    EXPECT_EQ(f.grid->Cells(3, 3), "");
    f.grid->SetCells(2, 2, "other");
    f.undo.Undo(); // B's cell receives its original text again
    EXPECT_EQ(f.grid->Cells(2, 2), "b0");
}

TEST(GridUndoRedo, SequenceInOneStepAndMarkersNeverWritten)
{
    UndoFixture f;
    f.grid->SetCells(0, 0, "corner");
    f.Edit(4, 4, "x");
    f.undo.StartSequence();
    f.Edit(1, 2, "A");
    f.Edit(2, 3, "B");
    f.undo.StopSequence();
    EXPECT_EQ(f.undo.Items()->Count(), 5);
    EXPECT_EQ(f.undo.Level(), 5);

    std::vector<QString> order;
    f.undo.OnUndo = [&](TObject *, TBaseGrid *, int c, int r, const QString &, const QString &) {
        order.push_back(QStringLiteral("%1,%2").arg(c).arg(r));
    };
    f.undo.OnRedo = f.undo.OnUndo;
    f.undo.Undo();
    EXPECT_EQ(f.grid->Cells(1, 2), "");
    EXPECT_EQ(f.grid->Cells(2, 3), "");
    EXPECT_EQ(f.grid->Cells(4, 4), "x");
    EXPECT_EQ(f.undo.Level(), 1); // at the start marker
    EXPECT_EQ(order, (std::vector<QString>{"2,3", "1,2"}));

    order.clear();
    f.undo.Redo();
    EXPECT_EQ(f.grid->Cells(1, 2), "A");
    EXPECT_EQ(f.grid->Cells(2, 3), "B");
    EXPECT_EQ(f.undo.Level(), 5); // past the stop marker
    EXPECT_EQ(order, (std::vector<QString>{"1,2", "2,3"}));

    // Markers on their own (an open sequence, a lone stop) are stepped over
    // and never reach a cell: no write at (-1,-1) and no event for them.
    UndoFixture g;
    g.grid->SetCells(0, 0, "keep");
    int events = 0;
    g.undo.OnUndo = [&](TObject *, TBaseGrid *, int c, int r, const QString &, const QString &) {
        ++events;
        EXPECT_GE(c, 0);
        EXPECT_GE(r, 0);
    };
    g.undo.OnRedo = g.undo.OnUndo;
    g.undo.StartSequence();
    g.Edit(1, 1, "p");
    g.undo.Undo();
    g.undo.Undo();
    EXPECT_EQ(g.undo.Level(), 0);
    EXPECT_EQ(events, 1);
    g.undo.Redo(); // an open sequence is redone to the end of the history
    EXPECT_EQ(g.grid->Cells(1, 1), "p");
    EXPECT_EQ(g.undo.Level(), 2);
    g.undo.StopSequence();
    g.undo.Reset();
    EXPECT_EQ(g.undo.Level(), 0);
    EXPECT_FALSE(g.undo.CanUndo());
    g.undo.StopSequence();
    g.undo.Undo();
    g.undo.Redo();
    EXPECT_EQ(g.grid->Cells(-1, -1), "");
    EXPECT_EQ(g.grid->Cells(0, 0), "keep");
}

TEST(GridUndoRedo, MaxLevelDropsTheOldest)
{
    UndoFixture f;
    f.undo.SetMaxLevel(2);
    f.Edit(1, 1, "a");
    f.Edit(2, 2, "b");
    f.Edit(3, 3, "c");
    EXPECT_EQ(f.undo.Items()->Count(), 2);
    EXPECT_EQ(f.undo.Level(), 2);
    EXPECT_EQ(f.undo.Items()->Items(0)->Col(), 2);
    f.undo.Undo();
    f.undo.Undo();
    f.undo.Undo();
    EXPECT_EQ(f.grid->Cells(1, 1), "a"); // beyond the history
    EXPECT_EQ(f.grid->Cells(2, 2), "");

    // A full history loses one oldest item per change, not several: here the
    // sequence's start marker goes. The sequence then undoes down to the
    // first item and no further, and a redo stays inside the history.
    UndoFixture g;
    g.undo.SetMaxLevel(3);
    g.undo.StartSequence();
    g.Edit(1, 1, "a");
    g.Edit(2, 2, "b");
    g.undo.StopSequence(); // markers count as items but do not trim
    EXPECT_EQ(g.undo.Items()->Count(), 4);
    g.Edit(3, 3, "c");
    ASSERT_EQ(g.undo.Items()->Count(), 4);
    EXPECT_EQ(g.undo.Items()->Items(0)->Col(), 1);
    EXPECT_TRUE(g.undo.Items()->Items(2)->SequenceStop());
    g.undo.Undo();
    g.undo.Undo();
    EXPECT_EQ(g.undo.Level(), 0);
    EXPECT_EQ(g.grid->Cells(1, 1), "");
    EXPECT_EQ(g.grid->Cells(2, 2), "");
    EXPECT_EQ(g.grid->Cells(3, 3), "");
    for (int i = 0; i < 5; ++i)
        g.undo.Redo();
    EXPECT_EQ(g.undo.Level(), 4);
    EXPECT_EQ(g.grid->Cells(1, 1), "a");
    EXPECT_EQ(g.grid->Cells(2, 2), "b");
    EXPECT_EQ(g.grid->Cells(3, 3), "c");
}

TEST(GridUndoRedo, LinkAndNeutralChecker)
{
    auto undo = std::make_unique<TLoomGridUndoRedo>(nullptr);
    {
        TBaseGrid grid(nullptr);
        grid.SetUndoRedo(undo.get());
        EXPECT_EQ(undo->Grid(), &grid);
        undo->RegisterChange(1, 1, "", "x");
    }
    // The grid is gone: the link is cleared and undo does nothing.
    EXPECT_EQ(undo->Grid(), nullptr);
    undo->Undo();
    EXPECT_EQ(undo->Level(), 1);

    TLoomStringGridCheck check(nullptr);
    for (const char *s : {"", "abc", " 12,5 ", "<b>x</b>"}) {
        EXPECT_EQ(check.Correct(1, 2, s), s);
        EXPECT_EQ(check.MarkError(1, 2, s), s);
    }
    EXPECT_FALSE(check.GotoCell() || check.AutoCorrect() || check.AutoMarkError() || check.UseCorrect() ||
                 check.UseMarkError());
}
