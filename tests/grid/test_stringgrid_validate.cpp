// An edit ended with Enter passes the cell checker, the form's validation
// and the undo history; the grid's modified flag and the row mark follow
// what was accepted, and a handler that raises leaves no validation behind.

#include "controls/gridundo.h"
#include "editors/editor_test.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

// Corrects to upper case and marks a text holding "?" as an error.
class UpperChecker : public TLoomStringGridCheck
{
public:
    using TLoomStringGridCheck::TLoomStringGridCheck;
    QString Correct(int, int, const QString &s) override { return s.toUpper(); }
    QString MarkError(int, int, const QString &s) override
    {
        return s.contains(u'?') ? QStringLiteral("<e>") + s + QStringLiteral("</e>") : s;
    }
};

class GridValidate : public EditorTest
{
protected:
    TLoomStringGrid *NewGrid(int fixedCols)
    {
        TForm *f = NewForm(420, 220);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(5, 5, 400, 200);
        g->SetColCount(4);
        g->SetRowCount(5);
        g->SetFixedCols(fixedCols);
        g->SetOptions(g->Options() | goEditing);
        g->SetCells(2, 2, QStringLiteral("old"));
        f->Show();
        g->SetFocus();
        ProcessMessages();
        return g;
    }
    // Types over the cell's text and ends the edit with Enter.
    static void Edit(TLoomStringGrid *g, int c, int r, const QString &text)
    {
        g->SetCol(c);
        g->SetRow(r);
        PressKey(VK_F2);
        ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->Visible());
        g->NormalEdit()->SelectAll();
        TypeText(text);
        PressKey(VK_RETURN);
    }
};

} // namespace

TEST_F(GridValidate, TheCheckerCorrectsBeforeTheEventAndMarksAfterIt)
{
    TLoomStringGrid *g = NewGrid(1);
    UpperChecker checker;
    checker.SetAutoCorrect(true);
    g->CellChecker = &checker;
    QString seen;
    g->OnCellValidate = [&](TObject *, int, int, QString &v, bool &) { seen = v; };
    Edit(g, 2, 2, QStringLiteral("new"));
    EXPECT_EQ(seen, "NEW") << "the event sees the corrected value";
    EXPECT_EQ(g->Cells(2, 2), "NEW");

    checker.SetAutoMarkError(true);
    Edit(g, 2, 3, QStringLiteral("what?"));
    EXPECT_EQ(seen, "WHAT?") << "marks come after the event";
    EXPECT_EQ(g->Cells(2, 3), "<e>WHAT?</e>");
    g->CellChecker = nullptr;
}

TEST_F(GridValidate, AnAcceptedChangeIsUndoneAndMarksTheGridAndItsRow)
{
    struct Case
    {
        int FixedCols;
        bool Refuse;
        bool Modified, RowMarked, Undoable;
    };
    const Case cases[] = {
        {1, false, true, true, true},
        {0, false, true, false, true}, // no fixed column holds a row mark
        {1, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "fixed cols " << c.FixedCols << " refuse " << c.Refuse);
        TLoomStringGrid *g = NewGrid(c.FixedCols);
        TLoomGridUndoRedo undo;
        g->SetUndoRedo(&undo);
        g->OnCellValidate = [&](TObject *, int, int, QString &, bool &valid) { valid = !c.Refuse; };
        Edit(g, 2, 2, QStringLiteral("new"));
        EXPECT_EQ(g->Modified, c.Modified);
        EXPECT_EQ(g->RowModified(2), c.RowMarked);
        EXPECT_EQ(undo.CanUndo(), c.Undoable);
        if (c.Undoable) {
            undo.Undo();
            EXPECT_EQ(g->Cells(2, 2), "old");
        }
        g->OnCellValidate = nullptr;
        if (c.Refuse)
            PressKey(VK_ESCAPE);
        g->SetUndoRedo(nullptr);
    }
}

TEST_F(GridValidate, AHandlerThatRaisesLeavesTheNextEditValidated)
{
    ScopedMessageBoxes boxes;
    TLoomStringGrid *g = NewGrid(1);
    int calls = 0;
    bool raise = true;
    g->OnCellValidate = [&](TObject *, int, int, QString &, bool &) {
        ++calls;
        if (raise)
            throw Exception(QStringLiteral("handler failed"));
    };
    Edit(g, 2, 2, QStringLiteral("one"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes->Count(), 1) << "the failure reaches the user";
    raise = false;
    if (g->NormalEdit()->Visible())
        PressKey(VK_ESCAPE);
    Edit(g, 2, 3, QStringLiteral("two"));
    EXPECT_EQ(calls, 2) << "no validation was left running";
    EXPECT_EQ(g->Cells(2, 3), "two");
}
