// An edit ended with Enter passes the cell checker, the form's validation
// and the undo history; the grid's modified flag and the row mark follow
// what was accepted, and a handler that raises leaves no validation behind.

#include "controls/gridundo.h"
#include "editors/editor_test.h"
#include "grid/grideditors.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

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
        g->ShowModified()->SetEnabled(true); // the mark needs a fixed column all the same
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

// With rows hidden above it, the edited row's mark goes to its real row,
// where the painter looks for it.
TEST_F(GridValidate, TheRowMarkGoesToTheRealRow)
{
    TLoomStringGrid *g = NewGrid(1);
    g->SetCells(2, 3, QStringLiteral("old"));
    g->HideRow(1);
    ASSERT_EQ(g->RealRowIndex(2), 3);
    Edit(g, 2, 2, QStringLiteral("new"));
    EXPECT_EQ(g->Cells(2, 2), "new");
    EXPECT_TRUE(g->RowModified(3));
    EXPECT_FALSE(g->RowModified(2));
}

// What the cell holds after the event: the accepted value as the handler
// left it, also when it turned the value back to the old text after an
// editor had written its text into the cell; the old text whenever the
// value is refused. The editor stays open on the value the validation left.
TEST_F(GridValidate, TheCellHoldsTheAcceptedValueOrItsOldText)
{
    struct Case
    {
        const char *Name;
        TEditorType Kind;
        bool Valid;
        const char *HandlerValue; // nullptr: the handler keeps the value
        const char *Cell;
        const char *Editor; // what the open editor shows; nullptr: closed
    };
    const Case cases[] = {
        {"text accepted back to old", edNormal, true, "old", "old", nullptr},
        {"button editor accepted back to old", edEditBtn, true, "old", "old", nullptr},
        {"text refused", edNormal, false, nullptr, "old", "oldX"},
        {"text refused and changed", edNormal, false, "fixed", "old", "fixed"},
        {"button editor refused and changed", edEditBtn, false, "fixed", "old", "fixed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TLoomStringGrid *g = NewGrid(1);
        g->OnGetEditorType = [&](TObject *, int, int, TEditorType &e) { e = c.Kind; };
        g->OnCellValidate = [&](TObject *, int, int, QString &v, bool &valid) {
            if (c.HandlerValue)
                v = QString::fromLatin1(c.HandlerValue);
            valid = c.Valid;
        };
        g->FocusCell(2, 2);
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        PressKey(VK_END);
        TypeText(QStringLiteral("X"));
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(2, 2), c.Cell);
        if (c.Editor) {
            ASSERT_TRUE(g->EditMode());
            const QString shown = c.Kind == edNormal ? g->NormalEdit()->Text() : g->BtnEdit()->Text();
            EXPECT_EQ(shown, c.Editor);
            g->OnCellValidate = nullptr;
            PressKey(VK_ESCAPE);
        } else {
            EXPECT_FALSE(g->EditMode());
        }
        EXPECT_FALSE(g->Modified && !c.Valid);
    }
}

TEST_F(GridValidate, ARefusedValueKeepsTheCellOnEveryRouteOut)
{
    // Keys and a click on another cell: the move is refused and the editor
    // stays open on the refused text.
    const std::pair<const char *, std::function<void(TLoomStringGrid *)>> routes[] = {
        {"Enter", [](TLoomStringGrid *) { PressKey(VK_RETURN); }},
        {"Down", [](TLoomStringGrid *) { PressKey(VK_DOWN); }},
        {"click",
         [](TLoomStringGrid *g) {
             const TRect r = g->CellRect(3, 3);
             Click(g, r.Left + 5, r.Top + 5);
         }},
    };
    for (TEditorType kind : {edNormal, edEditBtn}) {
        for (const auto &[name, leave] : routes) {
            SCOPED_TRACE(std::string(name) + " from kind " + std::to_string(int(kind)));
            TLoomStringGrid *g = NewGrid(1);
            g->OnGetEditorType = [kind](TObject *, int, int, TEditorType &e) { e = kind; };
            g->OnCellValidate = [](TObject *, int, int, QString &v, bool &valid) { valid = v != "oldX"; };
            g->FocusCell(2, 2);
            PressKey(VK_F2);
            ASSERT_TRUE(g->EditMode());
            PressKey(VK_END);
            TypeText(QStringLiteral("X"));
            leave(g);
            ProcessMessages();
            EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(2, 2));
            EXPECT_EQ(g->Cells(2, 2), "old");
            ASSERT_TRUE(g->EditMode());
            EXPECT_EQ(kind == edNormal ? g->NormalEdit()->Text() : g->BtnEdit()->Text(), "oldX");
            g->OnCellValidate = nullptr;
            PressKey(VK_ESCAPE);
        }
    }
}

// A refusal with an invalid-entry title or text shows the balloon on the
// window being edited: the text editor, a special editor's own edit, or the
// edit field of an edit-style combo.
TEST_F(GridValidate, TheInvalidEntryBalloonShowsOnTheEditedWindow)
{
    struct Case
    {
        const char *Name;
        TEditorType Kind;
        std::function<QString(TLoomStringGrid *)> Balloon;
    };
    const Case cases[] = {
        {"text", edNormal, [](TLoomStringGrid *g) { return g->NormalEdit()->BalloonTitle; }},
        {"button editor", edEditBtn, [](TLoomStringGrid *g) { return g->BtnEdit()->BalloonTitle; }},
        {"edit combo", edComboEdit, [](TLoomStringGrid *g) { return g->Combobox()->BalloonTitle; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TLoomStringGrid *g = NewGrid(1);
        g->InvalidEntryTitle = QStringLiteral("Not a number");
        g->InvalidEntryText = QStringLiteral("Type digits only");
        g->OnGetEditorType = [&](TObject *, int, int, TEditorType &e) { e = c.Kind; };
        bool refuse = false;
        g->OnCellValidate = [&](TObject *, int, int, QString &, bool &valid) { valid = !refuse; };
        g->FocusCell(2, 2);
        PressKey(VK_F2);
        PressKey(VK_END);
        TypeText(QStringLiteral("1"));
        PressKey(VK_RETURN);
        EXPECT_EQ(c.Balloon(g), "") << "an accepted value shows none";
        g->FocusCell(2, 3);
        refuse = true;
        PressKey(VK_F2);
        TypeText(QStringLiteral("x"));
        PressKey(VK_RETURN);
        ASSERT_TRUE(g->EditMode());
        EXPECT_EQ(c.Balloon(g), "Not a number");
        g->OnCellValidate = nullptr;
        PressKey(VK_ESCAPE);
    }
}

// The wide-text validation an editor of a wide cell runs: nothing pending
// passes at once; a refusal keeps the cell and the editor; an accepted value
// is written and marks its row only with the modified marks shown.
TEST_F(GridValidate, TheWideValidationKeepsItsOwnProtocol)
{
    TLoomStringGrid *g = NewGrid(1);
    int calls = 0;
    bool refuse = true;
    g->OnCellValidateWide = [&](TObject *, int c, int r, QString &, bool &valid) {
        ++calls;
        EXPECT_EQ(c, 2);
        EXPECT_EQ(r, 2);
        valid = !refuse;
    };
    EXPECT_TRUE(g->ValidateCellWide(QStringLiteral("idle")));
    EXPECT_EQ(calls, 0);
    g->FocusCell(2, 2);
    PressKey(VK_F2);
    ASSERT_TRUE(g->EditMode());
    EXPECT_FALSE(g->ValidateCellWide(QStringLiteral("\u0416")));
    EXPECT_EQ(g->Cells(2, 2), "old");
    EXPECT_TRUE(g->EditMode());
    EXPECT_FALSE(g->Modified);
    refuse = false;
    EXPECT_TRUE(g->ValidateCellWide(QStringLiteral("\u0416")));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(g->Cells(2, 2), QStringLiteral("\u0416"));
    EXPECT_TRUE(g->Modified);
    EXPECT_FALSE(g->RowModified(2)) << "no mark while the marks are not shown";
}
