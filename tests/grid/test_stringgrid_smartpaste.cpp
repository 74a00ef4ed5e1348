// The smart clipboard through the selection's resize handle: the handle
// copies the selection when it is pressed and the release pastes it over the
// enlarged selection, which fills it with one value, a series of integers,
// numbers, dates or times, a repeated pattern, or a repeated row or column.
// Every case is a real press, move and release of the mouse.

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lwtest;

namespace {

// Records the paste's notifications and virtual calls in order.
class RecordingGrid : public TLoomStringGrid
{
public:
    using TLoomStringGrid::TLoomStringGrid;
    std::vector<std::string> Log;

    void ImportNotification(TGridImportState AState, int ARow) override
    {
        static const char *names[] = {"start", "newrow", "done", "selrow"};
        Log.push_back(std::string("import ") + names[AState] + " " + std::to_string(ARow));
    }
    void BeginClipboardPaste() override { Log.push_back("begin"); }
    void EndClipboardPaste() override { Log.push_back("end"); }
    void ClipboardPasted(const TPoint &Source, const TGridRect &Target, TClipOperation Op) override
    {
        Log.push_back("pasted " + Str(Source.X, Source.Y) + " > " + Rect(Target) + (Op == coCopy ? " copy" : " cut"));
        TLoomStringGrid::ClipboardPasted(Source, Target, Op);
    }
    void RecalcFooters() override { Log.push_back("footers"); }

    static std::string Str(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    static std::string Rect(const TGridRect &R) { return Str(R.Left, R.Top) + "-" + Str(R.Right, R.Bottom); }
};

class StringGridSmartPaste : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        SavedFormat = FormatSettings;
        FormatSettings = TFormatSettings::USDefaults();
        FormatSettings.LongTimeFormat = QStringLiteral("hh:nn");
    }
    void TearDown() override
    {
        FormatSettings = SavedFormat;
        StringGridOnForm::TearDown();
    }
    // A shown 6 x 8 grid with the resize handle and the smart clipboard.
    RecordingGrid *MakeGrid()
    {
        TForm *f = NewForm(420, 270);
        G = new RecordingGrid(f);
        G->SetParent(f);
        G->SetColCount(6);
        G->SetRowCount(8);
        G->SetBounds(10, 10, 400, 250);
        G->SetSelectionRectangle(true);
        G->SetSelectionResizer(true);
        G->SetOptions(G->Options() | goEditing);
        G->Navigation()->AllowSmartClipboard = true;
        G->OnCellsChanged = [this](TObject *, const TRect &R) {
            G->Log.push_back("cells " + RecordingGrid::Rect(TGridRect(R.Left, R.Top, R.Right, R.Bottom)));
        };
        f->Show();
        G->SetFocus();
        ProcessMessages();
        return G;
    }
    TPoint Mid(int c, int r)
    {
        const TRect cr = G->CellRect(c, r);
        return TPoint((cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
    }
    void Hover(int x, int y)
    {
        MouseMove(G, x, y);
        MouseMove(G, x, y);
    }
    void ClickAt(const TPoint &p)
    {
        Hover(p.X, p.Y);
        Click(G, p.X, p.Y);
    }
    // Selects From by keys from the bottom-right cell (a click could toggle
    // a check box), then drags the handle at its bottom-right corner to the
    // middle of cell To. The log holds what the drag did.
    void DragHandle(const TGridRect &From, TPoint To)
    {
        ClickAt(Mid(5, 7));
        for (int c = 5; c > From.Left; --c)
            PressKey(VK_LEFT);
        for (int r = 7; r > From.Top; --r)
            PressKey(VK_UP);
        for (int r = From.Top; r < From.Bottom; ++r)
            PressKey(VK_DOWN, ssShift);
        for (int c = From.Left; c < From.Right; ++c)
            PressKey(VK_RIGHT, ssShift);
        ASSERT_EQ(G->Selection(), From);
        const TRect cr = G->CellRect(From.Right, From.Bottom);
        Hover(cr.Right - 2, cr.Bottom - 2);
        ASSERT_EQ(G->MouseSelectMode(), TLoomStringGrid::msResize);
        G->Log.clear();
        MouseDown(G, cr.Right - 2, cr.Bottom - 2);
        const TPoint p = Mid(To.X, To.Y);
        MouseMove(G, p.X, p.Y, Qt::LeftButton);
        MouseUp(G, p.X, p.Y);
        ASSERT_EQ(G->Selection(), TGridRect(From.Left, From.Top, To.X, To.Y));
    }

    struct Cell
    {
        int c, r;
        const char *text;
    };
    TFormatSettings SavedFormat;
    RecordingGrid *G = nullptr;
};

} // namespace

TEST_F(StringGridSmartPaste, TheHandleFillsTheEnlargedSelection)
{
    struct Case
    {
        const char *what;
        std::vector<Cell> given;
        TGridRect from;
        TPoint to;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"one value down a column", {{1, 1, "7"}, {1, 3, "x"}}, {1, 1, 1, 1}, {1, 4},
         {{1, 1, "7"}, {1, 2, "7"}, {1, 3, "7"}, {1, 4, "7"}, {1, 5, ""}}},
        {"a value of two lines stays in its cells", {{1, 1, "l1\r\nl2"}, {1, 2, "x"}}, {1, 1, 1, 1}, {1, 3},
         {{1, 1, "l1\r\nl2"}, {1, 2, "l1\r\nl2"}, {1, 3, "l1\r\nl2"}, {1, 4, ""}}},
        {"one value over a block", {{2, 2, "q"}}, {2, 2, 2, 2}, {4, 3},
         {{2, 2, "q"}, {3, 2, "q"}, {4, 2, "q"}, {2, 3, "q"}, {3, 3, "q"}, {4, 3, "q"}, {5, 3, ""}}},
        {"integers down a column", {{1, 1, "1"}, {1, 2, "3"}}, {1, 1, 1, 2}, {1, 5},
         {{1, 3, "5"}, {1, 4, "7"}, {1, 5, "9"}, {1, 6, ""}}},
        {"integers along a row", {{1, 1, "10"}, {2, 1, "5"}}, {1, 1, 2, 1}, {4, 1},
         {{3, 1, "0"}, {4, 1, "-5"}, {5, 1, ""}}},
        {"integers past the integer range", {{1, 1, "-2147483648"}, {1, 2, "2147483647"}}, {1, 1, 1, 2}, {1, 3},
         {{1, 3, "6442450942"}}},
        {"numbers in the float format", {{1, 1, "1.5"}, {1, 2, "2.0"}}, {1, 1, 1, 2}, {1, 4},
         {{1, 1, "1.50"}, {1, 2, "2.00"}, {1, 3, "2.50"}, {1, 4, "3.00"}}},
        {"dates month by month", {{1, 1, "1/15/2024"}, {1, 2, "2/15/2024"}}, {1, 1, 1, 2}, {1, 4},
         {{1, 3, "3/15/2024"}, {1, 4, "4/15/2024"}}},
        {"dates day by day", {{1, 1, "2/28/2024"}, {1, 2, "2/29/2024"}}, {1, 1, 1, 2}, {1, 3},
         {{1, 3, "3/1/2024"}}},
        // December 30 plus two months has no day 30: the series stops there.
        {"a date that does not exist ends the series", {{1, 1, "10/30/2024"}, {1, 2, "12/30/2024"}, {1, 3, "old"}},
         {1, 1, 1, 2}, {1, 4}, {{1, 2, "12/30/2024"}, {1, 3, "old"}, {1, 4, ""}}},
        {"times", {{1, 1, "10:00"}, {1, 2, "10:30"}}, {1, 1, 1, 2}, {1, 4}, {{1, 3, "11:00"}, {1, 4, "11:30"}}},
        {"a number that does not convert ends the series", {{1, 1, "1.5"}, {1, 2, "abc"}, {1, 3, "keep"}},
         {1, 1, 1, 2}, {1, 4}, {{1, 1, "1.5"}, {1, 2, "abc"}, {1, 3, "keep"}, {1, 4, ""}}},
        {"a pattern down a column", {{1, 1, "x"}, {1, 2, "y"}}, {1, 1, 1, 2}, {1, 5},
         {{1, 3, "x"}, {1, 4, "y"}, {1, 5, "x"}, {1, 6, ""}}},
        {"a pattern along a row", {{1, 1, "x"}, {2, 1, "y"}}, {1, 1, 2, 1}, {5, 1},
         {{1, 1, "x"}, {2, 1, "y"}, {3, 1, "x"}, {4, 1, "y"}, {5, 1, "x"}}},
        {"a row on every further row", {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}}, {1, 1, 3, 1}, {3, 3},
         {{1, 2, "a"}, {2, 2, "b"}, {3, 2, "c"}, {1, 3, "a"}, {3, 3, "c"}, {1, 4, ""}, {4, 2, ""}}},
        {"a column on every further column", {{1, 1, "x"}, {1, 2, "y"}}, {1, 1, 1, 2}, {3, 2},
         {{2, 1, "x"}, {2, 2, "y"}, {3, 1, "x"}, {3, 2, "y"}, {1, 3, ""}, {4, 1, ""}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MakeGrid();
        for (const Cell &c : k.given)
            G->SetCells(c.c, c.r, QString::fromUtf8(c.text));
        DragHandle(k.from, k.to);
        for (const Cell &c : k.expected)
            EXPECT_EQ(G->Cells(c.c, c.r), QString::fromUtf8(c.text)) << c.c << "," << c.r;
        EXPECT_FALSE(G->EditorMode());
    }
}

// What the paste reports and in which order; a block that fits the
// selection exactly, and a paste without the smart clipboard, end after the
// plain paste without the closing notification and footers.
TEST_F(StringGridSmartPaste, ThePasteReportsItsStepsInOrder)
{
    struct Case
    {
        const char *what;
        std::vector<Cell> given;
        TGridRect from;
        TPoint to;
        bool smart;
        std::vector<std::string> log;
    };
    const std::vector<std::string> plainOne = {"import start -1", "import selrow 1", "pasted 1,1 > 1,1-1,1 copy",
                                               "cells 1,1-1,1"};
    const std::vector<std::string> plainTwo = {"import start -1", "import selrow 1", "import selrow 2",
                                               "pasted 1,1 > 1,1-1,2 copy", "cells 1,1-1,2"};
    auto with = [](std::vector<std::string> head, std::initializer_list<std::string> tail) {
        head.insert(head.end(), tail);
        return head;
    };
    const Case cases[] = {
        {"one value", {{1, 1, "7"}}, {1, 1, 1, 1}, {1, 3}, true,
         with(plainOne, {"begin", "pasted 1,1 > 1,1-1,1 copy", "pasted 1,1 > 1,2-1,2 copy", "pasted 1,1 > 1,3-1,3 copy",
                         "end", "import done -1", "cells 1,1-1,3", "footers"})},
        {"a series ends without the closing steps", {{1, 1, "1"}, {1, 2, "3"}}, {1, 1, 1, 2}, {1, 3}, true,
         with(plainTwo, {"begin", "pasted 1,1 > 1,1-1,1 copy", "pasted 1,1 > 1,2-1,2 copy", "pasted 1,1 > 1,3-1,3 copy",
                         "cells 1,1-1,3", "end"})},
        {"a pattern reports the cells it repeated", {{1, 1, "x"}, {1, 2, "y"}}, {1, 1, 1, 2}, {1, 4}, true,
         with(plainTwo, {"begin", "pasted 1,1 > 1,3-1,4 copy", "end", "import done -1", "cells 1,1-1,4", "footers"})},
        {"a row pasted again on the next row", {{1, 1, "a"}, {2, 1, "b"}}, {1, 1, 2, 1}, {2, 2}, true,
         {"import start -1", "import selrow 1", "pasted 1,1 > 1,1-2,1 copy", "cells 1,1-2,1", "begin",
          "import selrow 2", "pasted 1,1 > 1,2-2,2 copy", "cells 1,2-2,2", "end", "import done -1", "cells 1,1-2,2",
          "footers"}},
        {"a block that fits the selection", {{1, 1, "1"}, {1, 2, "3"}}, {1, 1, 1, 2}, {1, 2}, true, plainTwo},
        {"no smart clipboard", {{1, 1, "7"}}, {1, 1, 1, 1}, {1, 3}, false, plainOne},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MakeGrid();
        G->Navigation()->AllowSmartClipboard = k.smart;
        for (const Cell &c : k.given)
            G->SetCells(c.c, c.r, QString::fromUtf8(c.text));
        DragHandle(k.from, k.to);
        EXPECT_EQ(G->Log, k.log);
    }
    EXPECT_EQ(G->Cells(1, 3), "") << "without the smart clipboard only the copied cell is pasted";
}

TEST_F(StringGridSmartPaste, FilledCellsPassTheEventsTheUndoAndTheModifiedMarks)
{
    MakeGrid();
    // The top-left box's state fills the boxes below it.
    G->AddCheckBox(1, 1, true, false);
    for (int r = 2; r <= 4; ++r)
        G->AddCheckBox(1, r, false, false);
    DragHandle(TGridRect(1, 1, 1, 1), TPoint(1, 4));
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(G->IsChecked(1, r)) << r;
    G->SetCheckBoxState(1, 4, false);
    DragHandle(TGridRect(1, 4, 1, 4), TPoint(1, 5));
    EXPECT_FALSE(G->IsChecked(1, 4)) << "an unchecked box copies as unchecked";

    // A series passes over a cell that may not be edited but counts it; the
    // events see every other filled cell, may change its value or refuse it.
    G->OnCanEditCell = [](TObject *, int r, int c, bool &can) { can = !(c == 2 && r == 3); };
    std::vector<std::string> after;
    G->OnClipboardBeforePasteCell = [](TObject *, int, int r, QString &v, bool &allow) {
        allow = r != 5;
        if (r == 4)
            v += u'!';
    };
    G->OnClipboardAfterPasteCell = [&](TObject *, int c, int r, const QString &v) {
        after.push_back(RecordingGrid::Str(c, r) + "=" + v.toStdString());
    };
    auto *undo = new TLoomGridUndoRedo(G);
    G->SetUndoRedo(undo);
    G->ShowModified()->SetEnabled(true);
    const std::vector<Cell> before = {{2, 1, "1"}, {2, 2, "3"}, {2, 3, "ro"}, {2, 4, ""}, {2, 5, "five"}, {2, 6, ""}};
    for (const Cell &c : before)
        G->SetCells(c.c, c.r, QString::fromUtf8(c.text));
    DragHandle(TGridRect(2, 1, 2, 2), TPoint(2, 6));
    const std::vector<Cell> filled = {{2, 1, "1"}, {2, 2, "3"}, {2, 3, "ro"}, {2, 4, "7!"}, {2, 5, "five"}, {2, 6, "11"}};
    for (const Cell &c : filled)
        EXPECT_EQ(G->Cells(c.c, c.r), QString::fromUtf8(c.text)) << c.r;
    // The plain paste's two cells, then the series without its top-left cell.
    EXPECT_EQ(after, (std::vector<std::string>{"2,1=1", "2,2=3", "2,2=3", "2,4=7!", "2,6=11"}));
    std::vector<bool> modified;
    for (int r = 1; r <= 6; ++r)
        modified.push_back(G->RowModified(r));
    EXPECT_EQ(modified, (std::vector<bool>{true, true, false, true, false, true}));
    // Every written cell can be undone.
    while (undo->CanUndo())
        undo->Undo();
    for (const Cell &c : before)
        EXPECT_EQ(G->Cells(c.c, c.r), QString::fromUtf8(c.text)) << c.r;
}

// The same fill through Ctrl+C and Ctrl+V: a block copied by keys and pasted
// over a larger selection, the insert paste action, and a grid that takes
// no edits.
TEST_F(StringGridSmartPaste, CopyAndPasteKeysFillTheSelection)
{
    struct Case
    {
        const char *what;
        std::vector<Cell> given;
        TGridRect copy, paste;
        std::vector<Cell> expected;
        bool insert = false, readOnly = false;
    };
    const Case cases[] = {
        {"a row repeats on every selected row", {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}}, {1, 1, 3, 1}, {1, 3, 3, 6},
         {{1, 3, "a"}, {2, 4, "b"}, {3, 5, "c"}, {1, 6, "a"}, {4, 6, ""}, {1, 7, ""}}},
        {"1 and 3 continue 5, 7, 9", {{1, 1, "1"}, {1, 2, "3"}}, {1, 1, 1, 2}, {3, 1, 3, 5},
         {{3, 1, "1"}, {3, 2, "3"}, {3, 3, "5"}, {3, 4, "7"}, {3, 5, "9"}, {3, 6, ""}}},
        {"dates a month apart go on by months", {{1, 1, "1/15/2026"}, {1, 2, "2/15/2026"}}, {1, 1, 1, 2},
         {2, 1, 2, 4}, {{2, 3, "3/15/2026"}, {2, 4, "4/15/2026"}}},
        {"the insert action inserts a row per line",
         {{1, 1, "x"}, {1, 2, "y"}, {1, 3, "z"}, {1, 5, "kept"}},
         {1, 1, 1, 3},
         {1, 5, 1, 5},
         {{1, 5, "x"}, {1, 6, "y"}, {1, 7, "z"}, {1, 8, "kept"}},
         true},
        {"a grid without edits keeps its cells", {{1, 1, "new"}, {2, 2, "old"}}, {1, 1, 1, 1}, {2, 2, 2, 3},
         {{2, 2, "old"}, {2, 3, ""}}, false, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        MakeGrid();
        G->Navigation()->AllowClipboardShortCuts = true;
        if (k.insert)
            G->Navigation()->ClipboardPasteAction = paInsert;
        for (const Cell &c : k.given)
            G->SetCells(c.c, c.r, QString::fromUtf8(c.text));
        // A click on the current cell of an editing grid would open its
        // editor: another cell first.
        auto select = [&](const TGridRect &R) {
            ClickAt(Mid(R.Left == 5 ? 4 : 5, 7));
            ClickAt(Mid(R.Left, R.Top));
            for (int c = R.Left; c < R.Right; ++c)
                PressKey(VK_RIGHT, ssShift);
            for (int r = R.Top; r < R.Bottom; ++r)
                PressKey(VK_DOWN, ssShift);
            ASSERT_EQ(G->Selection(), R);
        };
        select(k.copy);
        PressKey('C', ssCtrl);
        if (k.readOnly)
            G->SetOptions(G->Options() & ~goEditing);
        select(k.paste);
        PressKey('V', ssCtrl);
        for (const Cell &c : k.expected)
            EXPECT_EQ(G->Cells(c.c, c.r), QString::fromUtf8(c.text)) << c.c << "," << c.r;
        if (k.insert)
            EXPECT_EQ(G->RowCount(), 11);
    }
}

// Pasted markup is cell text: a form's grid (no HTML) keeps it as typed and
// draws it as plain text, neither link nor rich text.
TEST_F(StringGridSmartPaste, PastedMarkupStaysText)
{
    MakeGrid();
    G->EnableHTML = false;
    G->Navigation()->AllowClipboardShortCuts = true;
    G->Navigation()->AllowRTFClipboard = true;
    const QString html = QStringLiteral("<a href=\"http://example.org\">x</a>");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b bold}}");
    Clipboard()->SetAsText(html + QStringLiteral("\t") + rtf);
    ClickAt(Mid(3, 3));
    ClickAt(Mid(1, 1));
    PressKey('V', ssCtrl);
    EXPECT_EQ(G->Cells(1, 1), html);
    EXPECT_EQ(G->Cells(2, 1), rtf);
    for (int c : {1, 2})
        EXPECT_EQ(ClassifyCellText(G->Cells(c, 1), G->EnableHTML), ctkPlain) << c;
}
