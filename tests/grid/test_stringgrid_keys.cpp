// The keyboard front end of the string grid beyond typing and editing,
// driven through keys as a user presses them: the keys at the foot of a grid
// that shows its search footer (painting locked while the grid moves, the
// last row kept clear of the panel), scroll-only paging, rows inserted,
// deleted and appended by keys, select-all, the Home and End settings,
// fixed cells stepped over and disabled rows skipped; and what the window
// side adds: the footer's sums after keys, the editor opened when the focus
// arrives, the proportional thumbs after a size.

#include "editors/editor_test.h"
#include "grid/grideditors.h"
#include "grid/gridobjects.h"
#include "grid/gridsearchpanel.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include <functional>
#include <string>
#include <vector>

using namespace lwtest;

namespace {

class GridKeys : public EditorTest
{
protected:
    TLoomStringGrid *NewGrid(int cols, int rows, int w = 400, int h = 200)
    {
        Form = NewForm(w + 10, h + 10);
        G = new TLoomStringGrid(Form);
        G->SetParent(Form);
        G->SetBounds(5, 5, w, h);
        G->SetColCount(cols);
        G->SetRowCount(rows);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                G->SetCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
        Form->Show();
        G->SetFocus();
        ProcessMessages();
        return G;
    }
    TPoint Current() const { return TPoint(G->Col(), G->Row()); }

    TForm *Form = nullptr;
    TLoomStringGrid *G = nullptr;
};

} // namespace

// At the end of a grid with its search footer, a key that may scroll runs
// with painting locked (OnKeyDown fires from inside the standard handling),
// the lock is given back after the grid is put back, and the last row stays
// clear of the search panel.
TEST_F(GridKeys, KeysAtTheFootOfTheSearchFooterLockPaintingUntilTheGridIsPutBack)
{
    NewGrid(4, 30);
    G->SearchFooter()->SetVisible(true);
    ProcessMessages();
    ASSERT_TRUE(G->SearchPanel());
    std::vector<bool> locked;
    G->OnKeyDown = [&](TObject *, WORD &, TShiftState) { locked.push_back(G->LockUpdate()); };
    auto lastRowClear = [&] {
        return G->CellRect(G->Col(), G->RowCount() - 1).Bottom <= G->ClientHeight() - G->SearchPanel()->Height() + 2;
    };
    auto toLastRow = [&](int col) {
        PressKey(VK_END, ssCtrl);
        G->SetCol(col);
        ProcessMessages();
        locked.clear();
    };
    struct Case
    {
        WORD Key;
        int Col;
        bool Locks;
        TPoint After;
    };
    const Case cases[] = {
        {VK_LEFT, 2, true, TPoint(1, 29)},    {VK_RIGHT, 2, true, TPoint(3, 29)},
        {VK_NEXT, 2, true, TPoint(2, 29)},    {VK_END, 2, false, TPoint(3, 29)},
        {'X', 2, true, TPoint(2, 29)},        {VK_UP, 2, false, TPoint(2, 28)},
        {VK_PRIOR, 2, false, TPoint(2, 29)},  {VK_HOME, 2, false, TPoint(2, 29)},
        // The cursor stays at the edges, and Down on the last row only scrolls.
        {VK_DOWN, 2, false, TPoint(2, 29)},   {VK_LEFT, 1, false, TPoint(1, 29)},
        {VK_RIGHT, 3, false, TPoint(3, 29)},
    };
    for (const Case &k : cases) {
        toLastRow(k.Col);
        PressKey(k.Key);
        ProcessMessages();
        const std::string what = "key " + std::to_string(k.Key) + " in column " + std::to_string(k.Col);
        ASSERT_EQ(locked.size(), 1u) << what;
        EXPECT_EQ(locked[0], k.Locks) << what;
        EXPECT_FALSE(G->LockUpdate()) << what;
        if (k.Key != VK_PRIOR && k.Key != VK_UP && k.Key != VK_HOME)
            EXPECT_TRUE(lastRowClear()) << what;
        if (k.Key != VK_PRIOR && k.Key != VK_HOME)
            EXPECT_EQ(Current(), k.After) << what;
    }
    // A key that is not meant to scroll leaves the grid where it was.
    toLastRow(2);
    const int top = G->TopRow();
    PressKey('X');
    EXPECT_EQ(G->TopRow(), top);
    // Away from the end no key locks painting.
    G->SetRow(3);
    G->SetTopRow(1);
    ProcessMessages();
    locked.clear();
    for (WORD k : {WORD(VK_DOWN), WORD(VK_RIGHT), WORD('X')})
        PressKey(k);
    EXPECT_EQ(locked, std::vector<bool>({false, false, false}));
    // While locked the grid paints nothing; the whole grid paints after.
    int paints = 0;
    G->OnPainted = [&](TObject *) { ++paints; };
    toLastRow(2);
    G->OnKeyDown = [&](TObject *, WORD &, TShiftState) {
        paints = 0;
        G->Repaint();
        EXPECT_EQ(paints, 0);
    };
    PressKey(VK_LEFT);
    ProcessMessages();
    EXPECT_GE(paints, 1);
    // The panel hidden, the keys go their usual way.
    G->SearchFooter()->SetVisible(false);
    G->OnKeyDown = [&](TObject *, WORD &, TShiftState) { locked.push_back(G->LockUpdate()); };
    toLastRow(2);
    PressKey(VK_LEFT);
    EXPECT_EQ(locked, std::vector<bool>({false}));
}

// With MoveScrollOnly the paging and vertical keys only scroll: the current
// cell stays, the grid never scrolls past its last page; Left and Right still
// move the cursor.
TEST_F(GridKeys, ScrollOnlyKeysMoveTheViewAndNotTheCursor)
{
    NewGrid(4, 40);
    G->Navigation()->MoveScrollOnly = true;
    const int vis = G->VisibleRowCount();
    const int lastTop = G->RowCount() - vis;
    ASSERT_GT(lastTop, vis);
    struct Step
    {
        WORD Key;
        int Top;
    };
    const Step steps[] = {{VK_DOWN, 2},         {VK_NEXT, 2 + vis},         {VK_END, lastTop},
                          {VK_NEXT, lastTop},   {VK_DOWN, lastTop},         {VK_UP, lastTop - 1},
                          {VK_PRIOR, lastTop - 1 - vis}, {VK_HOME, 1},      {VK_UP, 1},
                          {VK_PRIOR, 1}};
    int fired = 0;
    G->OnKeyDown = [&](TObject *, WORD &, TShiftState) { ++fired; };
    for (const Step &s : steps) {
        PressKey(s.Key);
        EXPECT_EQ(G->TopRow(), s.Top) << s.Key;
        EXPECT_EQ(Current(), TPoint(1, 1)) << s.Key;
    }
    EXPECT_EQ(fired, 0);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Current(), TPoint(2, 1));
}

// Insert and Delete add and remove rows where the settings say, after the
// application agreed; the cursor follows.
TEST_F(GridKeys, InsertAndDeleteRowsByKey)
{
    NewGrid(3, 4);
    G->Navigation()->AllowInsertRow = true;
    G->Navigation()->AllowDeleteRow = true;
    std::vector<int> inserted, asked;
    G->OnAutoInsertRow = [&](TObject *, int r) { inserted.push_back(r); };
    bool allow = true;
    G->OnCanInsertRow = [&](TObject *, int r, bool &a) {
        asked.push_back(r);
        a = allow;
    };
    // After the last row: the new row follows it and becomes current.
    G->Navigation()->InsertPosition = pInsertAfter;
    G->SetRow(3);
    PressKey(VK_INSERT);
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(G->Cells(1, 3), "1:3");
    EXPECT_EQ(G->Cells(1, 4), "");
    EXPECT_EQ(G->Row(), 4);
    EXPECT_TRUE(G->Modified);
    // Before: the new row takes the current row's place; the cursor stays.
    G->Navigation()->InsertPosition = pInsertBefore;
    G->SetRow(2);
    PressKey(VK_INSERT);
    EXPECT_EQ(G->RowCount(), 6);
    EXPECT_EQ(G->Cells(1, 2), "");
    EXPECT_EQ(G->Cells(1, 3), "1:2");
    EXPECT_EQ(G->Row(), 2);
    EXPECT_EQ(inserted, std::vector<int>({4, 2}));
    // Refused, or with a modifier key: nothing.
    allow = false;
    PressKey(VK_INSERT);
    allow = true;
    PressKey(VK_INSERT, ssAlt);
    EXPECT_EQ(G->RowCount(), 6);
    EXPECT_EQ(asked, std::vector<int>({3, 2, 2}));

    // Delete asks with the real row; refused it keeps the row.
    std::vector<int> deleting;
    G->OnCanDeleteRow = [&](TObject *, int r, bool &a) {
        deleting.push_back(r);
        a = allow;
    };
    allow = false;
    PressKey(VK_DELETE);
    EXPECT_EQ(G->RowCount(), 6);
    allow = true;
    PressKey(VK_DELETE);
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(G->Cells(1, 2), "1:2");
    EXPECT_EQ(deleting, std::vector<int>({2, 2}));
    // The only data row is cleared, not removed; without a data row nothing.
    G->SetRowCount(2);
    G->SetCells(1, 1, QStringLiteral("only"));
    G->SetRow(1);
    PressKey(VK_DELETE);
    EXPECT_EQ(G->RowCount(), 2);
    EXPECT_EQ(G->Cells(1, 1), "");
}

// Insert and Delete act on the row the cursor is on, whatever is hidden
// above it: the full grid shows the change next to that row.
TEST_F(GridKeys, InsertAndDeleteActOnTheShownRowWithRowsHiddenAbove)
{
    struct Setup
    {
        const char *name;
        std::function<void()> hide, show;
    };
    const Setup setups[] = {
        {"nothing hidden", [] {}, [] {}},
        {"hidden row above", [this] { G->HideRow(2); }, [this] { G->UnHideRowsAll(); }},
        {"collapsed node above",
         [this] {
             G->AddNode(1, 2);
             G->ContractNode(1);
         },
         [this] { G->ExpandAll(); }},
        {"filter active",
         [this] {
             TFilterData *f = G->Filter()->Add();
             f->Column = 2;
             f->Condition = QStringLiteral("keep");
             G->SetFilterActive(true);
         },
         [this] { G->SetFilterActive(false); }},
    };
    for (const Setup &s : setups) {
        for (WORD key : {WORD(VK_INSERT), WORD(VK_DELETE)}) {
            SCOPED_TRACE(std::string(s.name) + (key == VK_INSERT ? ", Insert" : ", Delete"));
            NewGrid(3, 8);
            for (int r = 1; r < 8; ++r) {
                G->SetCells(1, r, QStringLiteral("r%1").arg(r));
                G->SetCells(2, r, r == 2 ? QStringLiteral("drop") : QStringLiteral("keep"));
            }
            G->Navigation()->AllowInsertRow = true;
            G->Navigation()->AllowDeleteRow = true;
            G->Navigation()->InsertPosition = pInsertBefore;
            s.hide();
            int shown = -1;
            for (int r = 1; r < G->RowCount(); ++r)
                if (G->Cells(1, r) == "r4")
                    shown = r;
            ASSERT_GT(shown, 0);
            G->FocusCell(1, shown);
            PressKey(key);
            s.show();
            QStringList col;
            for (int r = 1; r < G->RowCount(); ++r)
                col << G->Cells(1, r);
            const QStringList want = key == VK_INSERT ? QStringList{"r1", "r2", "r3", "", "r4", "r5", "r6", "r7"}
                                                      : QStringList{"r1", "r2", "r3", "r5", "r6", "r7"};
            EXPECT_EQ(col, want);
            Form->Hide();
        }
    }
}

// Insert after a row under a filter: the new row follows the current row
// itself, not the rows the filter hides below it.
TEST_F(GridKeys, InsertAfterUnderAFilterFollowsTheCurrentRow)
{
    NewGrid(3, 8);
    for (int r = 1; r < 8; ++r) {
        G->SetCells(1, r, QStringLiteral("r%1").arg(r));
        G->SetCells(2, r, r == 5 || r == 6 ? QStringLiteral("drop") : QStringLiteral("keep"));
    }
    G->Navigation()->AllowInsertRow = true;
    G->Navigation()->InsertPosition = pInsertAfter;
    TFilterData *f = G->Filter()->Add();
    f->Column = 2;
    f->Condition = QStringLiteral("keep");
    G->SetFilterActive(true);
    ASSERT_EQ(G->Cells(1, 4), "r4");
    ASSERT_EQ(G->Cells(1, 5), "r7");
    G->FocusCell(1, 4);
    PressKey(VK_INSERT);
    G->SetFilterActive(false);
    QStringList col;
    for (int r = 1; r < G->RowCount(); ++r)
        col << G->Cells(1, r);
    EXPECT_EQ(col, QStringList({"r1", "r2", "r3", "r4", "", "r5", "r6", "r7"}));
}

// Insert and Delete on a child row of an expanded node insert and remove
// one of its children: contracting the node then hides exactly its children.
TEST_F(GridKeys, InsertAndDeleteOnAChildRowKeepTheNodeWhole)
{
    struct Case
    {
        const char *what;
        WORD key;
        TInsertPosition position;
        int row;
        QStringList shown; // column 1 of the shown rows after ContractNode
        QStringList all;   // column 1 of every row after ExpandAll
    } cases[] = {
        {"Insert before a child", VK_INSERT, pInsertBefore, 4, {"", "1:1", "1:2", "1:6", "1:7"},
         {"", "1:1", "1:2", "1:3", "", "1:4", "1:5", "1:6", "1:7"}},
        {"Insert after the last child", VK_INSERT, pInsertAfter, 5, {"", "1:1", "1:2", "1:6", "1:7"},
         {"", "1:1", "1:2", "1:3", "1:4", "1:5", "", "1:6", "1:7"}},
        {"Delete a child", VK_DELETE, pInsertBefore, 4, {"", "1:1", "1:2", "1:6", "1:7"},
         {"", "1:1", "1:2", "1:3", "1:5", "1:6", "1:7"}},
        {"Delete the last child", VK_DELETE, pInsertBefore, 5, {"", "1:1", "1:2", "1:6", "1:7"},
         {"", "1:1", "1:2", "1:3", "1:4", "1:6", "1:7"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        NewGrid(3, 8);
        G->Navigation()->AllowInsertRow = true;
        G->Navigation()->AllowDeleteRow = true;
        G->Navigation()->InsertPosition = k.position;
        G->AddNode(2, 4); // rows 3..5 are its children
        G->FocusCell(1, k.row);
        PressKey(k.key);
        G->ContractNode(2);
        QStringList shown;
        for (int r = 0; r < G->RowCount(); ++r)
            shown << G->Cells(1, r);
        EXPECT_EQ(shown, k.shown);
        G->ExpandAll();
        QStringList all;
        for (int r = 0; r < G->RowCount(); ++r)
            all << G->Cells(1, r);
        EXPECT_EQ(all, k.all);
        Form->Hide();
    }
}

// The same keys on a child row that a filter shows without its node: the
// node's span counts the new row, or no longer the deleted one.
TEST_F(GridKeys, InsertAndDeleteOnAFilteredChildRowKeepTheNodeWhole)
{
    struct Case
    {
        const char *what;
        WORD key;
        TInsertPosition position;
        QStringList all; // column 1 of every row after the filter is off
    } cases[] = {
        {"Insert before", VK_INSERT, pInsertBefore, {"", "1:1", "1:2", "1:3", "", "1:4", "1:5", "1:6", "1:7"}},
        {"Insert after", VK_INSERT, pInsertAfter, {"", "1:1", "1:2", "1:3", "1:4", "", "1:5", "1:6", "1:7"}},
        {"Delete", VK_DELETE, pInsertBefore, {"", "1:1", "1:2", "1:3", "1:5", "1:6", "1:7"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        NewGrid(3, 8);
        G->Navigation()->AllowInsertRow = true;
        G->Navigation()->AllowDeleteRow = true;
        G->Navigation()->InsertPosition = k.position;
        G->AddNode(2, 4); // rows 3..5 are its children
        G->SetCells(2, 4, "keep");
        TFilterData *f = G->Filter()->Add();
        f->Column = 2;
        f->Condition = QStringLiteral("keep");
        G->SetFilterActive(true);
        QStringList filtered;
        for (int r = 0; r < G->RowCount(); ++r)
            filtered << G->Cells(1, r);
        const int at = int(filtered.indexOf("1:4"));
        ASSERT_GT(at, 0) << filtered.join(',').toStdString();
        G->FocusCell(1, at);
        PressKey(k.key);
        G->SetFilterActive(false);
        QStringList all;
        for (int r = 0; r < G->RowCount(); ++r)
            all << G->Cells(1, r);
        EXPECT_EQ(all, k.all);
        // Contracted, the node hides exactly its children.
        G->ContractNode(2);
        QStringList shown;
        for (int r = 0; r < G->RowCount(); ++r)
            shown << G->Cells(1, r);
        EXPECT_EQ(shown, (QStringList{"", "1:1", "1:2", "1:6", "1:7"}));
        Form->Hide();
    }
}

// Down on the last data row with AppendOnArrowDown appends a row when the
// application agrees.
TEST_F(GridKeys, DownOnTheLastRowAppendsARow)
{
    NewGrid(3, 3);
    G->Navigation()->AppendOnArrowDown = true;
    bool can = false;
    std::vector<int> added;
    G->OnCanAddRow = [&](TObject *, bool &c) { c = can; };
    G->OnAutoAddRow = [&](TObject *, int r) { added.push_back(r); };
    G->SetRow(2);
    PressKey(VK_DOWN);
    EXPECT_EQ(G->RowCount(), 3);
    EXPECT_EQ(G->Row(), 2);
    can = true;
    PressKey(VK_DOWN);
    EXPECT_EQ(G->RowCount(), 4);
    EXPECT_EQ(G->Row(), 3);
    EXPECT_EQ(G->Cells(1, 3), "");
    EXPECT_EQ(added, std::vector<int>({3}));

    // Also when Down leaves the text editor on the last row.
    G->SetOptions(G->Options() | goEditing);
    G->FocusCell(1, 3);
    PressKey(VK_F2);
    ASSERT_TRUE(G->EditMode());
    TypeText(QStringLiteral("x"));
    PressKey(VK_DOWN);
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(G->Row(), 4);
    EXPECT_EQ(G->Cells(1, 3), "x");
}

// Ctrl+A selects every data cell only in a grid that selects ranges or rows;
// the standard grid's anchor agrees, so Shift+Up then shrinks it from below.
TEST_F(GridKeys, CtrlASelectsAllDataCells)
{
    NewGrid(4, 5);
    G->SetOptions(G->Options() & ~TGridOptions(goRangeSelect));
    PressKey('A', ssCtrl);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 1, 1));
    G->SetOptions(G->Options() | goRangeSelect);
    std::vector<TGridRect> changes;
    G->OnSelectionChanged = [&](TObject *, int l, int t, int r, int b) { changes.push_back(TGridRect(l, t, r, b)); };
    PressKey('A', ssCtrl);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 3, 4));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), TGridRect(1, 1, 3, 4));
    PressKey(VK_UP, ssShift);
    EXPECT_EQ(G->Selection(), TGridRect(1, 1, 3, 3));
}

// Home and End by the HomeEndKey setting; OnKeyDown gets the pressed key.
TEST_F(GridKeys, HomeAndEndFollowTheirSetting)
{
    NewGrid(5, 8);
    std::vector<WORD> keys;
    G->OnKeyDown = [&](TObject *, WORD &k, TShiftState) { keys.push_back(k); };
    struct Case
    {
        THomeEndAction How;
        WORD Key;
        TShiftState Shift;
        TPoint From, To;
    };
    const Case cases[] = {
        {heFirstLastCell, VK_END, 0, TPoint(2, 3), TPoint(4, 7)},
        {heFirstLastCell, VK_HOME, 0, TPoint(2, 3), TPoint(1, 1)},
        {heFirstLastRow, VK_END, 0, TPoint(2, 3), TPoint(2, 7)},
        {heFirstLastRow, VK_HOME, 0, TPoint(2, 3), TPoint(2, 1)},
        {heFirstLastColumn, VK_END, 0, TPoint(2, 3), TPoint(4, 3)},
        {heFirstLastColumn, VK_HOME, 0, TPoint(3, 3), TPoint(1, 3)},
        {heFirstLastColumn, VK_HOME, ssCtrl, TPoint(3, 3), TPoint(1, 1)},
    };
    for (const Case &k : cases) {
        G->Navigation()->HomeEndKey = k.How;
        G->SetCol(k.From.X);
        G->SetRow(k.From.Y);
        keys.clear();
        PressKey(k.Key, k.Shift);
        EXPECT_EQ(Current(), k.To) << int(k.How) << " " << k.Key;
        EXPECT_EQ(keys, std::vector<WORD>({k.Key})) << int(k.How) << " " << k.Key;
    }
    // Shift+End under heFirstLastRow selects whole rows down to the last.
    G->Navigation()->HomeEndKey = heFirstLastRow;
    G->SetRow(3);
    PressKey(VK_END, ssShift);
    EXPECT_EQ(G->Selection(), TGridRect(G->FixedCols(), 3, 4, 7));
}

// Arrow keys step over cells the application reports fixed; Up and Down
// skip disabled rows.
TEST_F(GridKeys, FixedCellsAndDisabledRowsAreSteppedOver)
{
    NewGrid(6, 8);
    G->OnIsFixedCell = [](TObject *, int r, int c, bool &fixed) { fixed = c == 2 || c == 3 || r == 4; };
    G->SetCol(1);
    G->SetRow(2);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Current(), TPoint(4, 2));
    PressKey(VK_LEFT);
    EXPECT_EQ(Current(), TPoint(1, 2));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(Current(), TPoint(1, 5));
    PressKey(VK_UP);
    EXPECT_EQ(Current(), TPoint(1, 3));
    // Behind a hidden column the cells are asked by their shown place.
    G->HideColumn(2);
    G->OnIsFixedCell = [](TObject *, int, int c, bool &fixed) { fixed = c == 3; };
    G->SetCol(2);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Current(), TPoint(4, 3));
    PressKey(VK_LEFT);
    EXPECT_EQ(Current(), TPoint(2, 3));
    G->UnHideColumn(2);
    G->OnIsFixedCell = nullptr;

    G->SetRowEnabled(4, false);
    G->SetRowEnabled(5, false);
    G->SetRow(3);
    PressKey(VK_DOWN);
    EXPECT_EQ(G->Row(), 6);
    PressKey(VK_UP);
    EXPECT_EQ(G->Row(), 3);
    // No enabled row below: the row stays.
    G->SetRowEnabled(7, false);
    G->SetRow(6);
    PressKey(VK_DOWN);
    EXPECT_EQ(G->Row(), 6);
}

// A grid that sums a column in its floating footer keeps the sum in step
// with rows deleted by key and a cell edited by key.
TEST_F(GridKeys, TheFooterFollowsRowsAndCellsChangedByKey)
{
    NewGrid(3, 6);
    for (int r = 1; r <= 4; ++r)
        G->SetCells(1, r, QString::number(r));
    G->SetCells(1, 5, QString());
    G->FloatingFooter()->SetColumnCalc(1, acSUM);
    G->FloatingFooter()->SetVisible(true);
    G->Navigation()->AllowDeleteRow = true;
    G->SetOptions(G->Options() | goEditing);
    ProcessMessages();
    G->SetCol(1);
    G->SetRow(2);
    PressKey(VK_DELETE);
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(G->Cells(1, G->RowCount() - 1), "8.00");
    G->SetRow(1);
    TypeText(QStringLiteral("10"));
    PressKey(VK_RETURN);
    EXPECT_EQ(G->Cells(1, 1), "10");
    EXPECT_EQ(G->Cells(1, G->RowCount() - 1), "17.00");
}

// With AlwaysEdit the focus arriving by Tab opens the list editor of a
// combo cell even before the text editor was ever made.
TEST_F(GridKeys, TheFocusArrivingOpensTheComboOfAnAlwaysEditedCell)
{
    NewGrid(3, 4);
    auto *other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(0, 0, 40, 20);
    other->SetTabOrder(0);
    G->SetOptions(G->Options() | goEditing);
    G->Navigation()->AlwaysEdit = true;
    G->OnGetEditorType = [](TObject *, int c, int, TEditorType &e) {
        if (c == 1)
            e = edComboList;
    };
    G->OnHasComboBox = [](TObject *, int c, int, bool &has) { has = c == 1; };
    other->SetFocus();
    ProcessMessages();
    ASSERT_EQ(G->NormalEdit(), nullptr);
    PressKey(VK_TAB);
    ProcessMessages();
    ASSERT_TRUE(G->Combobox());
    EXPECT_TRUE(G->Combobox()->Visible());
    EXPECT_EQ(G->NormalEdit(), nullptr);
}

// The proportional thumbs show what fits after the grid was resized.
TEST_F(GridKeys, ProportionalThumbsFollowASize)
{
    NewGrid(4, 60, 300, 200);
    G->SetScrollProportional(true);
    auto share = [&] {
        TScrollInfo si;
        si.fMask = SIF_ALL;
        G->GetScrollInfo(SB_VERT, si);
        return double(si.nPage) / (si.nMax + 1);
    };
    const double before = share();
    G->SetBounds(5, 5, 300, 400);
    ProcessMessages();
    EXPECT_GT(share(), before + 0.1);
}

// A followed grid scrolls with the grid the user pages through, row-wise
// and column-wise as the settings say; the two may follow each other.
TEST_F(GridKeys, AFollowedGridScrollsWithTheGrid)
{
    NewGrid(12, 40, 300, 200);
    auto *other = new TLoomStringGrid(Form);
    other->SetParent(Form);
    other->SetBounds(5, 5, 300, 200);
    other->SetColCount(12);
    other->SetRowCount(40);
    other->SetVisible(false);
    G->SetFocus();
    ProcessMessages();
    G->SyncGrid()->SetGrid(other);
    G->SyncGrid()->ScrollVertical = true;
    PressKey(VK_NEXT);
    PressKey(VK_NEXT);
    ASSERT_GT(G->TopRow(), 1);
    EXPECT_EQ(other->TopRow(), G->TopRow());
    EXPECT_EQ(other->LeftCol(), 1);
    G->SyncGrid()->ScrollHorizontal = true;
    other->SyncGrid()->SetGrid(G);
    other->SyncGrid()->ScrollVertical = true;
    PressKey(VK_END);
    ASSERT_GT(G->LeftCol(), 1);
    EXPECT_EQ(other->LeftCol(), G->LeftCol());
    PressKey(VK_HOME, ssCtrl);
    EXPECT_EQ(G->TopRow(), 1);
    EXPECT_EQ(other->TopRow(), 1);
}

// Typing into a current cell the user scrolled out of view brings it back
// and opens the editor with the typed character, both when the grid edits
// and when it edits by RangeSelectAndEdit.
TEST_F(GridKeys, TypingIntoACellScrolledAwayBringsItBack)
{
    NewGrid(4, 60);
    for (bool range : {false, true}) {
        SCOPED_TRACE(range ? "RangeSelectAndEdit" : "goEditing");
        G->MouseActions()->RangeSelectAndEdit = range;
        for (int row : {2, 55}) {
            // RangeSelectAndEdit leaves editing on after the first edit.
            G->SetOptions(range ? G->Options() & ~TGridOptions(goEditing) : G->Options() | goEditing);
            G->SetRow(row);
            G->SetTopRow(row < 30 ? 40 : 1);
            ProcessMessages();
            TypeText(QStringLiteral("z"));
            ASSERT_TRUE(G->NormalEdit()) << row;
            EXPECT_TRUE(G->NormalEdit()->Visible()) << row;
            EXPECT_EQ(G->NormalEdit()->Text(), "z") << row;
            EXPECT_GE(row, G->TopRow()) << row;
            EXPECT_LT(row, G->TopRow() + G->VisibleRowCount()) << row;
            PressKey(VK_ESCAPE);
        }
    }
}

// OnRowUpdate and OnRowChanged are one event with one remembered row: a move
// to another row fires it once, whatever made the move; a move within the
// row, a move to the row it has and a refused move fire nothing.
TEST_F(GridKeys, RowEventOncePerRowChange)
{
    NewGrid(4, 12);
    QStringList seen;
    G->OnRowUpdate = [&](TObject *, int OldRow, int NewRow) { seen << QStringLiteral("%1>%2").arg(OldRow).arg(NewRow); };
    ASSERT_TRUE(bool(G->OnRowChanged)); // the same event under its other name
    bool refuse = false;
    G->OnSelectCell = [&](TObject *, int, int, bool &CanSelect) { CanSelect = !refuse; };
    auto click = [&](int c, int r) {
        const TRect cr = G->CellRect(c, r);
        Click(G, (cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
    };
    struct Step
    {
        const char *Name;
        std::function<void()> Act;
        QStringList Expected;
    } steps[] = {
        // Nothing was reported before the handler came: the remembered row is -1.
        {"Down key", [] { PressKey(VK_DOWN); }, {"-1>2"}},
        {"Right key", [] { PressKey(VK_RIGHT); }, {}},
        {"click", [&] { click(2, 5); }, {"2>5"}},
        {"click in the row", [&] { click(3, 5); }, {}},
        {"Row write", [&] { G->SetRow(8); }, {"5>8"}},
        {"Row write, same row", [&] { G->SetRow(8); }, {}},
        {"program move", [&] { G->GotoCell(1, 3); }, {"8>3"}},
        {"Up key", [] { PressKey(VK_UP); }, {"3>2"}},
        {"refused key", [&] { refuse = true; PressKey(VK_UP); refuse = false; }, {}},
        {"refused Row write", [&] { refuse = true; G->SetRow(1); refuse = false; }, {}},
    };
    for (Step &k : steps) {
        seen.clear();
        k.Act();
        ProcessMessages();
        EXPECT_EQ(seen, k.Expected) << k.Name;
    }
}

// SizeWhileTyping: the column widens to the typed text and never narrows
// while the user types; a word-wrapped row grows with its lines.
TEST_F(GridKeys, SizeWhileTypingGrowsTheColumnAndAWrappedRow)
{
    NewGrid(4, 6, 400, 240);
    G->SetOptions(G->Options() | goEditing);
    G->SizeWhileTyping()->Width = true;
    G->SetCol(1);
    G->SetRow(1);
    const int narrow = G->ColWidths(1);
    PressKey(VK_F2);
    TypeText(QStringLiteral(" and a longer text"));
    const int wide = G->ColWidths(1);
    EXPECT_GT(wide, narrow + 40);
    ASSERT_TRUE(G->NormalEdit());
    EXPECT_GE(G->NormalEdit()->Width(), wide - 8) << "the editor keeps covering its cell";
    for (int i = 0; i < 10; ++i)
        PressKey(VK_BACK);
    EXPECT_EQ(G->ColWidths(1), wide);
    PressKey(VK_RETURN);

    G->SizeWhileTyping()->Width = false;
    G->SizeWhileTyping()->Height = true;
    G->SetWordWrap(true);
    int ended = 0;
    G->OnEndRowSize = [&](TObject *, int ARow) { ended += ARow == 2; };
    G->SetCol(2);
    G->SetRow(2);
    const int low = G->RowHeights(2);
    PressKey(VK_F2);
    TypeText(QStringLiteral(" one two three four five six"));
    EXPECT_GT(G->RowHeights(2), low + 10);
    EXPECT_EQ(G->ColWidths(2), narrow);
    EXPECT_GT(ended, 0);
}
