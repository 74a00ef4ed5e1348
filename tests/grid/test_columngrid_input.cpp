// A column grid edited as a user edits an access table, through keys and
// clicks: typing and Enter/F2 open the editor, Space and clicks toggle data
// check boxes, the validation protocol and its events, the Enter advance and
// the Tab walk, Home and End, the double click on a header border that
// sizes a column, double and right clicks on cells, and cell links.

#include "editors/editor_test.h"
#include "grid/columngrid.h"
#include "grid/grideditors.h"
#include "grid/loominplaceedit.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lwtest;

namespace {

// Columns of the table: 0 the row number (fixed), 1 a text, 2 a data check
// box, 3 a read-only text, 4 a text.
class ColumnGridInput : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Form = NewForm(520, 220);
        G = new ZAzoRadoroDero(Form);
        G->SetParent(Form);
        G->SetBounds(5, 5, 500, 180);
        G->SetColCount(5);
        G->SetRowCount(6);
        G->SetOptions(G->Options() | goColSizing); // as the forms store them: no goEditing
        G->Columns()->Items(2)->SetEditor(edDataCheckBox);
        G->Columns()->Items(3)->ReadOnly = true;
        for (int r = 1; r < 6; ++r) {
            G->SetCells(0, r, QString::number(r));
            G->SetCells(2, r, QStringLiteral("N"));
            G->SetCells(3, r, QStringLiteral("ro%1").arg(r));
        }
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(5, 190, 80, 21);
        Form->Show();
        G->SetFocus();
        ProcessMessages();
    }
    TPoint Centre(int c, int r)
    {
        const TRect rc = G->CellRect(c, r);
        return TPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    void ClickCell(int c, int r)
    {
        const TPoint p = Centre(c, r);
        Click(G, p.X, p.Y);
    }
    bool Editing() { return G->NormalEdit() && G->NormalEdit()->Visible(); }
    QString EditorText() { return G->NormalEdit() ? G->NormalEdit()->Text() : QString(); }
    TPoint Current() const { return TPoint(G->Col(), G->Row()); }

    TForm *Form = nullptr;
    ZAzoRadoroDero *G = nullptr;
    TEdit *Other = nullptr;
};

} // namespace

// Typing a character opens the editor with it, and with the character an
// OnKeyPress handler turns it into, in the column grid (which switches
// editing on for its editable columns) and in a string grid that edits by
// RangeSelectAndEdit.
TEST_F(ColumnGridInput, TypingOpensTheEditorWithTheTypedOrChangedCharacter)
{
    auto *plain = new TLoomStringGrid(Form);
    plain->SetParent(Form);
    plain->SetBounds(100, 190, 300, 25);
    plain->SetColCount(3);
    plain->SetRowCount(2);
    plain->SetFixedCols(0);
    plain->SetDefaultRowHeight(12);
    plain->MouseActions()->RangeSelectAndEdit = true;
    for (TLoomStringGrid *g : {static_cast<TLoomStringGrid *>(G), plain}) {
        SCOPED_TRACE(g == G ? "column grid" : "RangeSelectAndEdit");
        const TRect cell = g->CellRect(1, 1);
        Click(g, cell.Left + 5, cell.Top + 3);
        std::vector<char16_t> seen;
        g->OnKeyPress = [&](TObject *, TKeyChar &k) {
            seen.push_back(k);
            if (k == u'b')
                k = u'B';
        };
        TypeText(QStringLiteral("a"));
        ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->Visible());
        EXPECT_EQ(g->NormalEdit()->Text(), "a");
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(g->NormalEdit()->Visible());
        TypeText(QStringLiteral("bc"));
        EXPECT_EQ(g->NormalEdit()->Text(), "Bc");
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(1, 1), "Bc");
        EXPECT_EQ(seen.front(), u'a');
        g->OnKeyPress = nullptr;
    }
}

TEST_F(ColumnGridInput, EnterAndF2OnAReadOnlyCellFireOnKeyDownOnceAndDoNothingElse)
{
    ClickCell(3, 2);
    ASSERT_EQ(Current(), TPoint(3, 2));
    for (WORD key : {WORD(VK_RETURN), WORD(VK_F2)}) {
        int downs = 0;
        G->OnKeyDown = [&](TObject *, WORD &k, TShiftState) { downs += k == key; };
        PressKey(key);
        EXPECT_EQ(downs, 1) << key;
        EXPECT_FALSE(Editing()) << key;
        EXPECT_EQ(Current(), TPoint(3, 2)) << key;
        EXPECT_EQ(G->Cells(3, 2), "ro2");
        G->OnKeyDown = nullptr;
    }
    // On an editable cell both open the editor.
    ClickCell(1, 2);
    PressKey(VK_F2);
    EXPECT_TRUE(Editing());
    PressKey(VK_ESCAPE);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Editing());
}

TEST_F(ColumnGridInput, SpaceTogglesADataCheckBoxUnlessTheColumnIsReadOnly)
{
    std::vector<std::pair<int, bool>> clicks;
    G->OnCheckBoxClick = [&](TObject *, int c, int r, bool s) {
        EXPECT_EQ(r, G->Row());
        clicks.push_back({c, s});
    };
    // The grid is stored without goEditing; the cell is reached by key.
    ClickCell(1, 3);
    PressKey(VK_RIGHT);
    ASSERT_EQ(Current(), TPoint(2, 3));
    PressKey(VK_SPACE);
    EXPECT_EQ(G->Cells(2, 3), "Y");
    PressKey(VK_SPACE);
    EXPECT_EQ(G->Cells(2, 3), "N");
    EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));
    EXPECT_FALSE(Editing());

    // A read-only check-box column: only with CheckAlwaysActive.
    G->Columns()->Items(2)->ReadOnly = true;
    clicks.clear();
    PressKey(VK_SPACE);
    EXPECT_EQ(G->Cells(2, 3), "N");
    EXPECT_TRUE(clicks.empty());
    G->ControlLook()->CheckAlwaysActive = true;
    PressKey(VK_SPACE);
    EXPECT_EQ(G->Cells(2, 3), "Y");
}

TEST_F(ColumnGridInput, AClickOnADataCheckBoxTogglesItAndFiresItsEventsInOrder)
{
    std::vector<std::string> events;
    G->OnCheckBoxChange = [&](TObject *, int c, int r, bool s) {
        events.push_back("change " + std::to_string(c) + "," + std::to_string(r) + (s ? " Y" : " N"));
    };
    G->OnCheckBoxClick = [&](TObject *, int, int, bool s) { events.push_back(s ? "click Y" : "click N"); };
    G->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { events.push_back("mousedown"); };
    G->OnClick = [&](TObject *) { events.push_back("onclick"); };
    G->OnClickCell = [&](TObject *, int r, int c) {
        events.push_back("clickcell " + std::to_string(r) + "," + std::to_string(c));
    };
    G->SetCells(2, 4, QString()); // empty counts as unchecked
    ClickCell(2, 4);
    EXPECT_EQ(G->Cells(2, 4), "Y");
    EXPECT_EQ(events, (std::vector<std::string>{"change 2,4 Y", "click Y", "mousedown", "onclick"}));
    EXPECT_EQ(Current(), TPoint(2, 4));
    events.clear();
    ClickCell(2, 4);
    EXPECT_EQ(G->Cells(2, 4), "N");
    EXPECT_EQ(events, (std::vector<std::string>{"change 2,4 N", "click N", "mousedown", "onclick"}));

    // A read-only column: the click only selects the cell.
    G->Columns()->Items(2)->ReadOnly = true;
    events.clear();
    ClickCell(2, 5);
    EXPECT_EQ(G->Cells(2, 5), "N");
    EXPECT_EQ(Current(), TPoint(2, 5));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "clickcell 5,2"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("change 2,5 Y")), 0);
}

TEST_F(ColumnGridInput, ValidationAndTheEndOfEditEvents)
{
    // Column 1 hidden: the events carry real columns.
    G->HideColumn(1);
    ASSERT_EQ(G->RealColIndex(3), 4);
    std::vector<std::string> events;
    int validations = 0;
    bool refuse = false;
    G->OnCellValidate = [&](TObject *, int c, int r, QString &v, bool &valid) {
        ++validations;
        events.push_back("validate " + std::to_string(c) + "," + std::to_string(r) + " " + v.toStdString());
        valid = !refuse;
    };
    G->OnEditingDone = [&](TObject *) { events.push_back("editingdone"); };
    G->OnEditCellDone = [&](TObject *, int c, int r) {
        events.push_back("editcelldone " + std::to_string(c) + "," + std::to_string(r));
    };
    G->SetCells(4, 2, QStringLiteral("old"));
    ClickCell(3, 2); // displayed column 3 is real column 4
    PressKey(VK_F2);
    ASSERT_TRUE(Editing());
    PressKey(VK_RETURN); // unchanged: nothing validated
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(G->Cells(4, 2), "old");

    // A refused value: the editor is open again on it, validated once.
    refuse = true;
    PressKey(VK_F2);
    TypeText(QStringLiteral("bad"));
    PressKey(VK_RETURN);
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Current(), TPoint(3, 2));
    EXPECT_EQ(EditorText(), "oldbad");
    EXPECT_EQ(G->Cells(4, 2), "old");

    refuse = false;
    events.clear();
    G->NormalEdit()->SelectAll();
    TypeText(QStringLiteral("good"));
    Other->SetFocus(); // leaving the grid ends the edit
    ProcessMessages();
    EXPECT_EQ(G->Cells(4, 2), "good");
    EXPECT_EQ(events, (std::vector<std::string>{"validate 4,2 good", "editingdone", "editcelldone 4,2"}));
}

// With the advance option on, Enter in an open editor ends the edit and
// moves exactly one cell; the next cell's editor opens.
TEST_F(ColumnGridInput, EnterInAnOpenEditorWithTheAdvanceOptionMovesExactlyOneCell)
{
    G->Navigation()->AdvanceOnEnter = true;
    int presses = 0;
    G->OnKeyPress = [&](TObject *, TKeyChar &k) { presses += k == u'\r'; };
    ClickCell(1, 1);
    TypeText(QStringLiteral("x"));
    ASSERT_TRUE(Editing());
    PressKey(VK_RETURN);
    EXPECT_EQ(G->Cells(1, 1), "x");
    EXPECT_EQ(Current(), TPoint(2, 1));
    EXPECT_EQ(presses, 1);
    // From the last editable column the advance passes the read-only one and
    // wraps to the next row.
    ClickCell(4, 1);
    TypeText(QStringLiteral("y"));
    PressKey(VK_RETURN);
    EXPECT_EQ(Current(), TPoint(1, 2));
}

TEST_F(ColumnGridInput, TabWalksThroughTheEditableCells)
{
    G->SetOptions(G->Options() | goTabs);
    ClickCell(1, 1);
    std::vector<TPoint> visited;
    for (int i = 0; i < 4; ++i) {
        PressKey(VK_TAB);
        visited.push_back(Current());
    }
    // The read-only column 3 is passed over; the walk wraps to the next row.
    EXPECT_EQ(visited, (std::vector<TPoint>{{2, 1}, {4, 1}, {1, 2}, {2, 2}}));
    // A text cell reached by Tab has its editor open; Shift+Tab walks back.
    PressKey(VK_TAB, ssShift);
    EXPECT_EQ(Current(), TPoint(1, 2));
    EXPECT_TRUE(Editing());
    PressKey(VK_TAB, ssShift);
    EXPECT_EQ(Current(), TPoint(4, 1));
    // The last cell of the last row wraps to the first row.
    G->FocusCell(4, 5);
    ProcessMessages();
    PressKey(VK_TAB);
    EXPECT_EQ(Current(), TPoint(1, 1));
}

// When no cell qualifies, the Tab walk, the Enter advance and Home end after
// one pass and leave the current cell where it was.
TEST_F(ColumnGridInput, WalksThatFindNoCellLeaveTheCurrentCell)
{
    G->SetOptions(G->Options() | goTabs);
    ClickCell(2, 2);
    ASSERT_EQ(Current(), TPoint(2, 2));
    G->OnSelectCell = [](TObject *, int, int, bool &can) { can = false; };
    PressKey(VK_HOME); // no column to go to: the column stays
    EXPECT_EQ(Current(), TPoint(2, 2));
    PressKey(VK_TAB);
    EXPECT_EQ(Current(), TPoint(2, 2));
    G->OnSelectCell = nullptr;

    // The Enter advance from an open editor when no cell may be edited.
    G->Navigation()->AdvanceOnEnter = true;
    ClickCell(1, 2);
    TypeText(QStringLiteral("z"));
    ASSERT_TRUE(Editing());
    G->OnCanEditCell = [](TObject *, int, int, bool &can) { can = false; };
    PressKey(VK_RETURN);
    EXPECT_EQ(Current(), TPoint(1, 2));
    EXPECT_EQ(G->Cells(1, 2), "z");
}

TEST_F(ColumnGridInput, HomeAndEndGoToTheFirstEnterableAndTheLastColumn)
{
    ClickCell(2, 3);
    PressKey(VK_END);
    EXPECT_EQ(Current(), TPoint(4, 3));
    PressKey(VK_HOME);
    EXPECT_EQ(Current(), TPoint(1, 3));
    PressKey(VK_HOME, ssCtrl);
    EXPECT_EQ(Current(), TPoint(1, 1));
    G->Navigation()->HomeEndKey = heFirstLastRow;
    PressKey(VK_END);
    EXPECT_EQ(Current(), TPoint(1, 5));
}

TEST_F(ColumnGridInput, CursorWrapAndRowsMovedByCtrlArrows)
{
    G->Navigation()->CursorAdvance = caSnake;
    ClickCell(4, 2);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Current(), TPoint(1, 3));
    PressKey(VK_LEFT);
    EXPECT_EQ(Current(), TPoint(4, 2));
    G->Navigation()->CursorAdvance = caLoop;
    G->FocusCell(1, 5);
    ProcessMessages();
    PressKey(VK_DOWN);
    EXPECT_EQ(Current(), TPoint(1, 1));

    G->Navigation()->CursorAdvance = caDefault;
    G->Navigation()->CursorMoveRows = true;
    G->SetCells(1, 1, QStringLiteral("first"));
    PressKey(VK_DOWN, ssCtrl);
    EXPECT_EQ(G->Cells(1, 2), "first");
    EXPECT_EQ(Current().Y, 2);
    G->FocusCell(1, 5);
    ProcessMessages();
    const QString last = G->Cells(1, 5);
    PressKey(VK_DOWN, ssCtrl); // the last row stays
    EXPECT_EQ(G->Cells(1, 5), last);
}

TEST_F(ColumnGridInput, ADoubleClickOnAHeaderBorderSizesTheColumnToItsContents)
{
    G->SetCells(1, 3, QStringLiteral("a rather long text in column one"));
    G->SetCells(1, 0, QStringLiteral("Name"));
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(G->Font());
    const int widest = measure.Canvas()->TextWidth(QStringLiteral("a rather long text in column one"));
    const int expected = widest + 4 + 2 * G->GridLineWidth() + 2;
    std::vector<int> ended;
    G->OnEndColumnSize = [&](TObject *, int c) { ended.push_back(c); };
    int dbl = 0;
    G->OnDblClickCell = [&](TObject *, int, int) { ++dbl; };

    // The right border of column 1's header.
    const TRect h = G->CellRect(1, 0);
    DoubleClick(G, h.Right - 1, (h.Top + h.Bottom) / 2);
    EXPECT_EQ(G->ColWidths(1), expected);
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(dbl, 0);

    // The left border of column 2's header sizes column 1 as well; a
    // refusing OnColumnSize keeps the width.
    G->SetColWidths(1, 30);
    const TRect h2 = G->CellRect(2, 0);
    DoubleClick(G, h2.Left + 1, (h2.Top + h2.Bottom) / 2);
    EXPECT_EQ(G->ColWidths(1), expected);
    G->SetColWidths(1, 30);
    G->OnColumnSize = [](TObject *, int, bool &allow) { allow = false; };
    DoubleClick(G, h.Left + 30 - 1 + 1, (h.Top + h.Bottom) / 2);
    EXPECT_EQ(G->ColWidths(1), 30);
}

TEST_F(ColumnGridInput, DoubleAndRightClicksReportTheirCell)
{
    std::vector<std::pair<int, int>> dbl, right;
    G->OnDblClickCell = [&](TObject *, int r, int c) { dbl.push_back({c, r}); };
    G->OnRightClickCell = [&](TObject *, int r, int c) { right.push_back({c, r}); };
    const TPoint p = Centre(3, 4);
    DoubleClick(G, p.X, p.Y);
    const TPoint q = Centre(1, 2);
    Click(G, q.X, q.Y, Qt::RightButton);
    EXPECT_EQ(dbl, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(right, (std::vector<std::pair<int, int>>{{1, 2}}));
    // A right click selects the cell only with SelectOnRightClick.
    EXPECT_EQ(Current(), TPoint(3, 4));
    G->MouseActions()->SelectOnRightClick = true;
    Click(G, q.X, q.Y, Qt::RightButton);
    EXPECT_EQ(Current(), TPoint(1, 2));
}

// Links in cell texts open only as web or mail addresses; a file or program
// named in project data is never started, and markup never makes controls.
TEST_F(ColumnGridInput, CellLinksOpenOnlyWebAndMailAddresses)
{
    std::vector<QString> opened;
    const auto desktop = TLoomStringGrid::CellLinkOpener;
    TLoomStringGrid::CellLinkOpener = [&](const QString &a) {
        opened.push_back(a);
        return true;
    };
    G->URLShow = true;
    const QString texts[] = {QStringLiteral("https://example.com/x"), QStringLiteral("file:///bin/sh"),
                             QStringLiteral("mailto:a@b.c"), QStringLiteral("smb://host/share/run.exe")};
    for (int i = 0; i < 4; ++i)
        G->SetCells(1, i + 1, texts[i]);
    for (int i = 0; i < 4; ++i)
        ClickCell(1, i + 1);
    EXPECT_EQ(opened, (std::vector<QString>{texts[0], texts[2]}));
    // Without URLShow a link text is a plain cell.
    G->URLShow = false;
    opened.clear();
    ClickCell(1, 1);
    EXPECT_TRUE(opened.empty());
    // A grid that keeps its texts plain, as the table forms do, makes no
    // control of markup.
    G->EnableHTML = false;
    G->SetCells(4, 1, QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"v\">"));
    const int children = G->ControlCount();
    ClickCell(4, 1);
    EXPECT_EQ(G->ControlCount(), children);
    TLoomStringGrid::CellLinkOpener = desktop;
}

// A combo column of the table: typing, Enter and F2 open its list editor
// without goEditing stored; an edit change of an edit combo reaches
// OnComboChange twice, first with the item index and the real column, then
// with -1 and the displayed column.
TEST_F(ColumnGridInput, CombosOpenByKeyAndReportEditChangesTwice)
{
    TGridColumnItem *list = G->Columns()->Items(4);
    list->SetEditor(edComboList);
    for (const char *s : {"READ", "WRITE", "BOTH"})
        list->ComboItems()->Add(QString::fromLatin1(s));
    ClickCell(4, 2);
    for (WORD key : {WORD(VK_RETURN), WORD(VK_F2)}) {
        PressKey(key);
        EXPECT_TRUE(G->Combobox()->Visible() && G->EditMode()) << key;
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(G->Combobox()->Visible()) << key;
    }

    TGridColumnItem *edit = G->Columns()->Items(1);
    edit->SetEditor(edComboEdit);
    for (const char *s : {"READ", "WRITE"})
        edit->ComboItems()->Add(QString::fromLatin1(s));
    G->HideColumn(3); // displayed column 3 is now real column 4
    ClickCell(1, 3);
    std::vector<std::string> changes;
    G->OnComboChange = [&](TObject *, int c, int r, int i, const QString &t) {
        changes.push_back(std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(i) + " " +
                          t.toStdString());
    };
    PressKey(VK_F2);
    ASSERT_TRUE(G->Combobox()->Visible());
    changes.clear();
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(changes, (std::vector<std::string>{"1,3 -1 x", "1,3 -1 x"}));
    PressKey(VK_ESCAPE);

    // The same from the real column 4, shown as column 3.
    G->Columns()->Items(4)->SetEditor(edComboEdit);
    ClickCell(3, 3);
    PressKey(VK_F2);
    ASSERT_TRUE(G->Combobox()->Visible());
    changes.clear();
    TypeText(QStringLiteral("y"));
    EXPECT_EQ(changes, (std::vector<std::string>{"4,3 -1 y", "3,3 -1 y"}));
}

TEST_F(ColumnGridInput, AutoSizeLimitsAndRunningNumbers)
{
    G->SetCells(4, 2, QStringLiteral("a text long enough to pass eighty pixels"));
    G->MaxColWidth = 80;
    G->AutoSizeCol(4, 0);
    EXPECT_EQ(G->ColWidths(4), 80);
    G->MinColWidth = 80; // equal limits: no limit
    G->AutoSizeCol(4, 0);
    EXPECT_GT(G->ColWidths(4), 80);
    const int full = G->ColWidths(4);
    G->SizeGrowOnly = true;
    G->SetCells(4, 2, QStringLiteral("x"));
    G->AutoSizeCol(4, 0);
    EXPECT_EQ(G->ColWidths(4), full);

    struct Case
    {
        int start;
        TSortDirection dir;
        const char *expected[5];
    } cases[] = {
        {0, sdAscending, {"1", "2", "3", "4", "5"}},
        {1, sdAscending, {"", "2", "3", "4", "5"}},
        {0, sdDescending, {"5", "4", "3", "2", "1"}},
    };
    for (const Case &k : cases) {
        for (int r = 1; r < 6; ++r)
            G->SetCells(1, r, QString());
        G->AutoNumberStart = k.start;
        G->AutoNumberDirection = k.dir;
        G->AutoNumberCol(1);
        for (int r = 1; r < 6; ++r)
            EXPECT_EQ(G->Cells(1, r), QString::fromLatin1(k.expected[r - 1])) << k.start << " " << r;
    }
    G->SetCells(1, 1, QStringLiteral("a\rb\rc"));
    EXPECT_EQ(G->MaxLinesInRow(1), 1);
    G->MultilineCells = true;
    EXPECT_EQ(G->MaxLinesInRow(1), 3);
}

// A node row of an outline: a click on its glyph contracts and expands it
// with the events asked first; a refusing OnBeforeContractNode keeps it.
TEST_F(ColumnGridInput, AClickOnANodeGlyphContractsAndExpandsTheNode)
{
    G->SetFixedCols(0);
    G->AddNode(1, 3);
    ProcessMessages();
    std::vector<std::string> events;
    bool allow = true;
    G->OnBeforeContractNode = [&](TObject *, int r, int rr, bool &a) {
        events.push_back("before contract " + std::to_string(r) + "," + std::to_string(rr));
        a = allow;
    };
    G->OnContractNode = [&](TObject *, int r, int) { events.push_back("contract " + std::to_string(r)); };
    G->OnExpandNode = [&](TObject *, int r, int) { events.push_back("expand " + std::to_string(r)); };
    const TRect n = G->CellRect(0, 1);
    const int rows = G->RowCount();
    allow = false;
    Click(G, n.Left + 6, (n.Top + n.Bottom) / 2);
    EXPECT_EQ(G->RowCount(), rows);
    allow = true;
    Click(G, n.Left + 6, (n.Top + n.Bottom) / 2);
    EXPECT_EQ(G->RowCount(), rows - 2);
    Click(G, n.Left + 6, (n.Top + n.Bottom) / 2);
    EXPECT_EQ(G->RowCount(), rows);
    EXPECT_EQ(events, (std::vector<std::string>{"before contract 1,1", "before contract 1,1", "contract 1",
                                                "expand 1"}));
}
