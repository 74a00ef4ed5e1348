// Editing the string grid through keys and clicks: the text editor's
// character filters and length limit, paste, Esc, Enter and focus loss with
// their events, read-only cells, the cursor walk and the Enter advance.

#include "editors/editor_test.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

class GridEditTest : public EditorTest
{
protected:
    // A shown form with an editable grid of 4 columns and 4 rows (one fixed
    // of each) and an edit box beside it; the grid has the focus at (1, 1).
    TLoomStringGrid *NewGrid()
    {
        Form = NewForm(420, 200);
        auto *g = new TLoomStringGrid(Form);
        g->SetParent(Form);
        g->SetBounds(5, 5, 300, 150);
        g->SetColCount(4);
        g->SetRowCount(4);
        g->SetOptions(g->Options() | goEditing);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(320, 5, 80, 21);
        Form->Show();
        g->SetFocus();
        ProcessMessages();
        return g;
    }
    // Centre of a cell in the grid's client coordinates.
    static TPoint CellCentre(TLoomStringGrid *g, int c, int r)
    {
        const TRect rc = g->CellRect(c, r);
        return TPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    static bool Editing(TLoomStringGrid *g) { return g->NormalEdit() && g->NormalEdit()->Visible(); }
    TForm *Form = nullptr;
    TEdit *Other = nullptr;
};

} // namespace

TEST_F(GridEditTest, CharacterFiltersByEditorKind)
{
    TLoomStringGrid *g = NewGrid();
    TEditorType kind = edNormal;
    g->OnGetEditorType = [&](TObject *, int, int, TEditorType &e) { e = kind; };
    g->ValidChars = QStringLiteral("ABC");
    struct Case
    {
        TEditorType kind;
        const char *start, *typed, *expected;
        unsigned beeps;
    } cases[] = {
        {edNormal, "", "a-b 1", "a-b 1", 0},
        {edNumeric, "", "-12-a3", "-123", 2},
        {edNumeric, "5", "-", "5", 1}, // "-" only at the start
        {edPositiveNumeric, "", "-1x2", "12", 2},
        {edFloat, "", "-1.5.2,3", "-1.523", 0}, // a second "." and the thousand separator drop silently
        {edFloat, "", "1-a", "1", 2},
        {edPositiveFloat, "", "-2.5", "2.5", 0},
        {edUpperCase, "", "abC", "ABC", 0},
        {edCapital, "", "xy", "XY", 0},
        {edLowerCase, "", "AbC", "abc", 0},
        {edMixedCase, "", "hello world", "Hello World", 0},
        {edValidChars, "", "AxBc", "AB", 2},
    };
    for (const Case &k : cases) {
        kind = k.kind;
        g->SetCells(1, 1, QString::fromLatin1(k.start));
        Beeps();
        PressKey(VK_F2);
        ASSERT_TRUE(Editing(g)) << k.typed;
        TypeText(QString::fromLatin1(k.typed));
        EXPECT_EQ(g->NormalEdit()->Text(), QString::fromLatin1(k.expected)) << int(k.kind) << " " << k.typed;
        EXPECT_EQ(Beeps(), k.beeps) << int(k.kind) << " " << k.typed;
        PressKey(VK_RETURN);
        EXPECT_FALSE(Editing(g));
        EXPECT_EQ(g->Cells(1, 1), QString::fromLatin1(k.expected));
    }
}

TEST_F(GridEditTest, FloatSeparatorsFollowTheLocaleAndTheKeypadRule)
{
    TLoomStringGrid *g = NewGrid();
    g->OnGetEditorType = [&](TObject *, int, int, TEditorType &e) { e = edFloat; };
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u' ';
    struct Case
    {
        bool excel;
        QString typed;
        bool keypadDot;
        QString expected;
    } cases[] = {
        {false, "1,5,3", false, "1,53"}, // the second comma drops silently
        {false, "1", true, "1."},        // the keypad "." stays "." ...
        {true, "1", true, "1,"},         // ... and becomes the separator in Excel style
        {true, "1,5", true, "1,5"},      // which then counts as a second one
        {false, "2 000", false, "2000"}, // the thousand separator never enters
    };
    for (const Case &k : cases) {
        g->ExcelStyleDecimalSeparator = k.excel;
        g->SetCells(1, 1, QString());
        PressKey(VK_F2);
        ASSERT_TRUE(Editing(g));
        TypeText(k.typed);
        if (k.keypadDot)
            PressKey(VK_DECIMAL);
        EXPECT_EQ(g->NormalEdit()->Text(), k.expected) << k.typed.toStdString() << " excel " << k.excel;
        PressKey(VK_ESCAPE);
    }
}

TEST_F(GridEditTest, LengthLimitHoldsForTypingAndPaste)
{
    TLoomStringGrid *g = NewGrid();
    g->SetMaxEditLength(15);
    QStringList pasted;
    g->OnClipboardAfterPasteCell = [&](TObject *, int, int, const QString &v) { pasted << v; };
    PressKey(VK_F2);
    TypeText(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("0123456789ABCDE"));
    // A paste that would pass the limit changes nothing but is reported.
    Clipboard()->SetAsText(QStringLiteral("xy"));
    PressKey(VK_HOME);
    PressKey('V', ssCtrl);
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("0123456789ABCDE"));
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0], QStringLiteral("0123456789ABCDE"));
    // With the text selected the paste replaces it; a trailing line break goes.
    Clipboard()->SetAsText(QStringLiteral("thirteen char\r\n"));
    PressKey('A', ssCtrl);
    PressKey('V', ssCtrl);
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("thirteen char"));
    // A selection makes room for a typed character.
    PressKey('A', ssCtrl);
    TypeText(QStringLiteral("z"));
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("z"));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("z"));
}

TEST_F(GridEditTest, PasteFollowsTheEditorKind)
{
    TLoomStringGrid *g = NewGrid();
    TEditorType kind = edNumeric;
    g->OnGetEditorType = [&](TObject *, int, int, TEditorType &e) { e = kind; };
    int after = 0;
    g->OnClipboardAfterPasteCell = [&](TObject *, int, int, const QString &) { ++after; };
    struct Case
    {
        TEditorType kind;
        const char *start, *clip, *expected;
    } cases[] = {
        {edNumeric, "1", "2a", "1"}, {edNumeric, "1", "-2", "1"}, {edNumeric, "", "-2", "-2"},
        {edPositiveNumeric, "", "-2", ""}, {edFloat, "1", ".5", "1.5"}, {edPositiveFloat, "", "-1.5", ""},
        {edUpperCase, "a", "bc", "ABC"}, {edMixedCase, "", "big cat", "Big Cat"}, {edNormal, "", "<x>", "<x>"},
    };
    for (const Case &k : cases) {
        kind = k.kind;
        g->SetCells(1, 1, QString::fromLatin1(k.start));
        PressKey(VK_F2);
        Clipboard()->SetAsText(QString::fromLatin1(k.clip));
        after = 0;
        PressKey('V', ssCtrl);
        EXPECT_EQ(g->NormalEdit()->Text(), QString::fromLatin1(k.expected)) << k.clip;
        EXPECT_EQ(after, 1) << k.clip;
        PressKey(VK_ESCAPE);
    }
}

TEST_F(GridEditTest, EscapeEnterAndFocusLossEndTheEdit)
{
    TLoomStringGrid *g = NewGrid();
    QStringList log;
    g->OnGetEditorType = [&](TObject *, int, int, TEditorType &) { log << "type"; };
    g->OnGetEditorProp = [&](TObject *, int, int, TObject *) { log << "prop"; };
    g->OnGetEditorPropInt = [&](TObject *, int, int) { log << "propint"; };
    g->OnEditChange = [&](TObject *, int, int, const QString &v) { log << "change " + v; };
    g->OnCellValidate = [&](TObject *, int c, int r, QString &v, bool &) {
        log << QStringLiteral("validate %1,%2 %3").arg(c).arg(r).arg(v);
    };
    g->OnEditingDone = [&](TObject *) { log << "done"; };
    g->OnEditCellDone = [&](TObject *, int c, int r) { log << QStringLiteral("celldone %1,%2").arg(c).arg(r); };

    // Esc puts back the text the cell had.
    g->SetCells(1, 1, QStringLiteral("old"));
    PressKey(VK_F2);
    TypeText(QStringLiteral("X"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Editing(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("old"));
    EXPECT_FALSE(log.contains("validate 1,1 oldX"));

    // Enter writes the text; the events come in their order.
    ProcessMessages();
    log.clear();
    PressKey(VK_F2);
    TypeText(QStringLiteral("Y"));
    PressKey(VK_RETURN);
    ProcessMessages();
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("oldY"));
    EXPECT_EQ(log, (QStringList{"type", "prop", "propint", "change oldY", "validate 1,1 oldY", "done",
                                "celldone 1,1"}));

    // Losing the focus to another window validates and ends the edit.
    log.clear();
    PressKey(VK_F2);
    TypeText(QStringLiteral("Z"));
    Click(Other);
    ProcessMessages();
    EXPECT_FALSE(Editing(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("oldYZ"));
    EXPECT_TRUE(log.contains("validate 1,1 oldYZ"));
    EXPECT_TRUE(log.contains("done"));

    // A click on another cell validates too.
    g->SetFocus();
    ProcessMessages();
    log.clear();
    PressKey(VK_F2);
    TypeText(QStringLiteral("W"));
    const TPoint p = CellCentre(g, 2, 2);
    Click(g, p.X, p.Y);
    ProcessMessages();
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("oldYZW"));
    EXPECT_TRUE(log.contains("validate 1,1 oldYZW"));
    g->FocusCell(1, 1, true);

    // A refused value keeps the editor open and the cell as it was.
    g->SetFocus();
    ProcessMessages();
    g->OnCellValidate = [&](TObject *, int, int, QString &v, bool &valid) { valid = !v.endsWith(u'!'); };
    PressKey(VK_F2);
    TypeText(QStringLiteral("!"));
    PressKey(VK_RETURN);
    EXPECT_TRUE(Editing(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("oldYZW"));
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("oldYZW!")); // to be corrected in place
    PressKey(VK_END);
    PressKey(VK_BACK);
    PressKey(VK_RETURN);
    EXPECT_FALSE(Editing(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("oldYZW"));
}

TEST_F(GridEditTest, OpeningAndClosingWithoutAChangeKeepsTheText)
{
    TLoomStringGrid *g = NewGrid();
    int validations = 0;
    g->OnCellValidate = [&](TObject *, int, int, QString &, bool &) { ++validations; };
    for (const char *text : {"Flow <l/s>", "<b>bold</b> & more", "  padded  ", "=1+2"}) {
        g->SetCells(1, 1, QString::fromLatin1(text));
        PressKey(VK_F2);
        ASSERT_TRUE(Editing(g));
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(1, 1), QString::fromLatin1(text));
        PressKey(VK_F2);
        Click(Other);
        EXPECT_EQ(g->Cells(1, 1), QString::fromLatin1(text));
        g->SetFocus();
        ProcessMessages();
    }
    EXPECT_EQ(validations, 0);
}

TEST_F(GridEditTest, ReadOnlyCellsNeverOpenAnEditor)
{
    TLoomStringGrid *g = NewGrid();
    // Column 2 is read-only; cell (3, 2) answers no editor at all.
    g->OnCanEditCell = [&](TObject *, int, int ACol, bool &can) { can = can && ACol != 2; };
    g->OnGetEditorType = [&](TObject *, int c, int r, TEditorType &e) {
        if (c == 3 && r == 2)
            e = edNone;
    };
    PressKey(VK_RIGHT);
    ASSERT_EQ(g->Col(), 2);
    EXPECT_FALSE(g->Options() & goEditing);
    EXPECT_TRUE(g->IsEditable(3, 1));
    EXPECT_FALSE(g->IsEditable(2, 1));
    PressKey(VK_F2);
    TypeText(QStringLiteral("x"));
    EXPECT_FALSE(Editing(g));
    EXPECT_EQ(g->Cells(2, 1), QString());

    // An editable cell puts goEditing back; typing opens the editor with the key.
    PressKey(VK_RIGHT);
    EXPECT_TRUE(g->Options() & goEditing);
    TypeText(QStringLiteral("x"));
    ProcessMessages();
    EXPECT_TRUE(Editing(g));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("x"));

    // A click on a read-only cell, and a cell without an editor, stay closed.
    const TPoint p = CellCentre(g, 2, 2);
    Click(g, p.X, p.Y);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_FALSE(g->Options() & goEditing);
    PressKey(VK_F2);
    EXPECT_FALSE(Editing(g));
    PressKey(VK_RIGHT);
    PressKey(VK_F2);
    EXPECT_FALSE(Editing(g));
    EXPECT_FALSE(g->EditMode());
}

TEST_F(GridEditTest, CursorWalkValidatesInBothDirections)
{
    TLoomStringGrid *g = NewGrid();
    g->Navigation()->CursorWalkEditor = true;
    QStringList validated;
    bool refuse = false;
    g->OnCellValidate = [&](TObject *, int c, int r, QString &v, bool &valid) {
        validated << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(v);
        valid = !refuse;
    };
    g->SetCells(2, 1, QStringLiteral("b"));
    PressKey(VK_F2);
    TypeText(QStringLiteral("a"));
    PressKey(VK_RIGHT); // at the end: on to the next cell
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(validated, QStringList{"1,1 a"});
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("a"));
    EXPECT_TRUE(Editing(g)); // the walk opens the next cell's editor
    PressKey(VK_HOME);
    PressKey(VK_LEFT); // at the start: back
    EXPECT_EQ(g->Col(), 1);

    // A refused value keeps the editor where it is, in both directions.
    refuse = true;
    validated.clear();
    TypeText(QStringLiteral("q"));
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(Editing(g));
    EXPECT_EQ(validated.size(), 1);
}

TEST_F(GridEditTest, EnterAdvancesAlongTheNavigationSettings)
{
    struct Case
    {
        const char *name;
        TAdvanceDirection dir;
        bool loop, insert, canAdd, readOnlyCol2;
        int startCol, startRow;
        int col, row, rowCount;
    } cases[] = {
        {"next column", adLeftRight, true, false, true, false, 1, 1, 2, 1, 4},
        {"next row", adLeftRight, true, false, true, false, 3, 1, 1, 2, 4},
        {"loop", adLeftRight, true, false, true, false, 3, 3, 1, 1, 4},
        {"no loop", adLeftRight, false, false, true, false, 3, 3, 3, 3, 4},
        {"skip read-only", adLeftRight, true, false, true, true, 1, 1, 3, 1, 4},
        {"insert", adLeftRight, true, true, true, false, 3, 3, 1, 4, 5},
        {"insert refused", adLeftRight, true, true, false, false, 3, 3, 1, 3, 4},
        {"top to bottom", adTopBottom, true, false, true, false, 1, 3, 2, 1, 4},
        {"in the row", adLeftRightInRow, true, false, true, false, 3, 2, 1, 2, 4},
    };
    for (const Case &k : cases) {
        TLoomStringGrid *g = NewGrid();
        TNavigation *n = g->Navigation();
        n->AdvanceOnEnter = true;
        n->SetAdvanceDirection(k.dir);
        n->AdvanceOnEnterLoop = k.loop;
        n->SetAdvanceInsert(k.insert);
        g->OnCanAddRow = [&](TObject *, bool &can) { can = k.canAdd; };
        if (k.readOnlyCol2)
            g->OnCanEditCell = [&](TObject *, int, int c, bool &can) { can = can && c != 2; };
        g->FocusCell(k.startCol, k.startRow, true);
        PressKey(VK_F2);
        ASSERT_TRUE(Editing(g)) << k.name;
        TypeText(QStringLiteral("v"));
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(k.startCol, k.startRow), QStringLiteral("v")) << k.name;
        EXPECT_EQ(g->Col(), k.col) << k.name;
        EXPECT_EQ(g->Row(), k.row) << k.name;
        EXPECT_EQ(g->RowCount(), k.rowCount) << k.name;
        EXPECT_TRUE(Editing(g)) << k.name; // the next cell opens at once
        PressKey(VK_ESCAPE);
    }
}

TEST_F(GridEditTest, AnAdvanceWithoutAnEnterableCellEnds)
{
    TLoomStringGrid *g = NewGrid();
    g->Navigation()->AdvanceOnEnter = true;
    // Only (1, 1) can be edited: the walk comes round to it after one pass.
    g->OnCanEditCell = [&](TObject *, int r, int c, bool &can) { can = can && c == 1 && r == 1; };
    PressKey(VK_F2);
    TypeText(QStringLiteral("v"));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("v"));
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);
    PressKey(VK_ESCAPE);

    // No cell at all: Enter on a check box cell walks once and stays.
    auto *box = new TCellGraphic;
    box->CellType = ctCheckBox;
    g->SetGraphicObjects(1, 1, box);
    g->OnCanEditCell = [&](TObject *, int, int, bool &can) { can = false; };
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(Editing(g));
}

TEST_F(GridEditTest, TabFromTheEditorWrapsBothWays)
{
    TLoomStringGrid *g = NewGrid();
    g->SetOptions(g->Options() | goTabs);
    PressKey(VK_F2);
    PressKey(VK_TAB, ssShift);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 3);
    g->FocusCell(3, 3, true);
    PressKey(VK_F2);
    PressKey(VK_TAB);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1);
}

TEST_F(GridEditTest, DimensionsKeepTheirMinimumFixedRowsAndColumns)
{
    TLoomStringGrid g;
    g.FixedRowAlways = true;
    g.SetRowCount(10);
    g.SetFixedRows(3);
    g.SetRowCount(2);
    EXPECT_LT(g.FixedRows(), 3);
    g.SetRowCount(10);
    EXPECT_EQ(g.FixedRows(), 3);
    EXPECT_EQ(g.LastRowCount(), 10);
    g.SetFixedRows(20); // at most RowCount - 1
    EXPECT_EQ(g.FixedRows(), 9);

    g.FixedColAlways = true;
    g.SetFixedCols(0);
    EXPECT_EQ(g.FixedCols(), 1);

    // The only normal row of a grid is cleared, not removed.
    TLoomStringGrid h;
    h.SetRowCount(2);
    h.SetCells(1, 1, QStringLiteral("x"));
    int deleted = -1;
    h.OnAutoDeleteRow = [&](TObject *, int r) { deleted = r; };
    h.DeleteRowAt(1);
    EXPECT_EQ(h.RowCount(), 2);
    EXPECT_EQ(h.Cells(1, 1), QString());
    EXPECT_EQ(deleted, 1);
}

TEST_F(GridEditTest, UpDownPasswordAndLookup)
{
    TLoomStringGrid *g = NewGrid();
    // Up in a single-line text validates and leaves the cell.
    g->FocusCell(1, 2, true);
    PressKey(VK_F2);
    TypeText(QStringLiteral("u"));
    PressKey(VK_UP);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("u"));
    EXPECT_FALSE(Editing(g));

    // In a text of two lines Up first moves the caret to the upper line.
    g->SetCells(1, 2, QStringLiteral("a\r\nb"));
    g->FocusCell(1, 2, true);
    PressKey(VK_F2);
    PressKey(VK_UP);
    EXPECT_TRUE(Editing(g));
    EXPECT_EQ(g->Row(), 2);
    PressKey(VK_UP);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("a\r\nb"));

    // A password cell shows the grid's password character.
    g->OnGetEditorType = [&](TObject *, int c, int, TEditorType &e) {
        if (c == 2)
            e = edPassword;
    };
    g->FocusCell(2, 1, true);
    PressKey(VK_F2);
    TypeText(QStringLiteral("pw"));
    EXPECT_EQ(g->NormalEdit()->PasswordChar(), QChar(u'*'));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("pw"));

    // Typed text completes from the lookup list, the rest selected.
    g->Lookup = true;
    g->LookupItems()->Add(QStringLiteral("Apple"));
    g->LookupItems()->Add(QStringLiteral("Banana"));
    g->FocusCell(3, 1, true);
    PressKey(VK_F2);
    TypeText(QStringLiteral("ba"));
    EXPECT_EQ(g->NormalEdit()->Text(), QStringLiteral("Banana"));
    EXPECT_EQ(g->NormalEdit()->SelStart(), 2);
    EXPECT_EQ(g->NormalEdit()->SelLength(), 4);
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("Banana"));
}

namespace {

// A grid that notes the text editor's key hooks.
class HookedGrid : public TLoomStringGrid
{
public:
    using TLoomStringGrid::TLoomStringGrid;
    std::vector<std::pair<char, WORD>> Calls; // 'm' message, 'k' key-down
    void InplaceKeyMessage(TMessage &Message) override
    {
        if (Message.Msg == WM_KEYDOWN)
            Calls.emplace_back('m', WORD(Message.WParam));
    }
    void InplaceKeyDown(WORD &Key, TShiftState) override { Calls.emplace_back('k', Key); }
};

} // namespace

// Every key-down in the text editor reaches the grid's hooks: the message
// first, then the key in the editor's own key-down processing.
TEST_F(GridEditTest, TheTextEditorCallsTheGridsKeyHooks)
{
    Form = NewForm(320, 160);
    auto *g = new HookedGrid(Form);
    g->SetParent(Form);
    g->SetBounds(5, 5, 300, 150);
    g->SetOptions(g->Options() | goEditing);
    Form->Show();
    g->SetFocus();
    ProcessMessages();
    PressKey(VK_F2);
    ASSERT_TRUE(Editing(g));
    EXPECT_TRUE(g->Calls.empty()) << "the key that opened the editor was the grid's";
    PressKey('A');
    PressKey(VK_LEFT);
    using C = std::vector<std::pair<char, WORD>>;
    EXPECT_EQ(g->Calls, (C{{'m', 'A'}, {'k', 'A'}, {'m', VK_LEFT}, {'k', VK_LEFT}}));
}

// Keys that end an edit-button editor move on from its cell: Down on the
// last data row appends a row under AppendOnArrowDown and moves into it;
// Enter with the advance and AlwaysEdit moves one cell and opens no editor
// on the cell it left.
TEST_F(GridEditTest, KeysThatEndASpecialEditorMoveOn)
{
    TLoomStringGrid *g = NewGrid();
    g->OnGetEditorType = [](TObject *, int, int, TEditorType &e) { e = edEditBtn; };
    std::vector<TPoint> loaded;
    g->OnGetEditorProp = [&](TObject *, int c, int r, TObject *) { loaded.emplace_back(c, r); };

    g->Navigation()->AppendOnArrowDown = true;
    g->FocusCell(1, 3);
    PressKey(VK_F2);
    ASSERT_TRUE(g->EditMode());
    TypeText(QStringLiteral("x"));
    PressKey(VK_DOWN);
    EXPECT_EQ(g->Cells(1, 3), "x");
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(1, 4));

    g->Navigation()->AdvanceOnEnter = true;
    g->Navigation()->AlwaysEdit = true;
    g->FocusCell(1, 1);
    PressKey(VK_F2);
    ASSERT_TRUE(g->EditMode());
    TypeText(QStringLiteral("y"));
    loaded.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), "y");
    EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(2, 1));
    for (const TPoint &p : loaded)
        EXPECT_NE(p, TPoint(1, 1)) << "no editor opened again on the cell left";
}

// The text editor opens in its cell's own look, as the special editors do:
// the cell's colour and font, or the selection's look the current cell is
// painted with while the selection shows; the next cell's editor takes
// that cell's look.
TEST_F(GridEditTest, TheTextEditorTakesItsCellsColourAndFont)
{
    TLoomStringGrid *g = NewGrid();
    g->SetColors(1, 1, clYellow);
    g->SetFontColors(1, 1, clRed);
    g->SetFontStyles(1, 1, TFontStyles(fsBold));
    PressKey(VK_F2);
    ASSERT_TRUE(Editing(g));
    EXPECT_EQ(g->NormalEdit()->Color(), g->SelectionColor());
    EXPECT_TRUE(g->NormalEdit()->Font()->Style() & fsBold);
    PressKey(VK_RETURN);

    g->SetShowSelection(false);
    g->SetCol(1);
    g->SetRow(1);
    PressKey(VK_F2);
    ASSERT_TRUE(Editing(g));
    EXPECT_EQ(g->NormalEdit()->Color(), clYellow);
    EXPECT_EQ(g->NormalEdit()->Font()->Color(), clRed);
    EXPECT_TRUE(g->NormalEdit()->Font()->Style() & fsBold);
    PressKey(VK_ESCAPE);
    g->SetCol(2);
    PressKey(VK_F2);
    ASSERT_TRUE(Editing(g));
    EXPECT_NE(g->NormalEdit()->Color(), clYellow);
    EXPECT_NE(g->NormalEdit()->Font()->Color(), clRed);
    EXPECT_FALSE(g->NormalEdit()->Font()->Style() & fsBold);
}
