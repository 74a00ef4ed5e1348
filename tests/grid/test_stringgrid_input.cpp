// Input beside typing and clicking: the clipboard shortcuts, Ctrl+F into the
// search footer, and the grid timer's hover selection and blinking text,
// driven through keys, mouse moves and the timer clock.

#include "editors/editor_test.h"
#include "grid/gridsearchpanel.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/ui/clipboard.h"
#include "platform/qt/native_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lwtest;

namespace {

class StringGridInput : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Form = NewForm(420, 220);
        G = new TLoomStringGrid(Form);
        G->SetParent(Form);
        G->SetBounds(5, 5, 400, 200);
        G->SetColCount(4);
        G->SetRowCount(6);
        for (int r = 1; r < 6; ++r)
            for (int c = 1; c < 4; ++c)
                G->SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r));
        G->Navigation()->AllowClipboardShortCuts = true;
        G->SetOptions(G->Options() | goEditing | goRangeSelect);
        Form->Show();
        G->SetFocus();
        ProcessMessages();
    }
    void ClickCell(int c, int r)
    {
        const TRect rc = G->CellRect(c, r);
        Click(G, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
    }
    // Selects from (1,1) to (2,2) by keys.
    void SelectTwoByTwo()
    {
        // A click on the current cell of an editing grid would open the editor.
        ClickCell(3, 5);
        ClickCell(1, 1);
        PressKey(VK_RIGHT, ssShift);
        PressKey(VK_DOWN, ssShift);
        ASSERT_EQ(G->Selection(), TGridRect(1, 1, 2, 2));
    }
    bool Editing() { return G->NormalEdit() && G->NormalEdit()->Visible(); }

    TForm *Form = nullptr;
    TLoomStringGrid *G = nullptr;
};

} // namespace

TEST_F(StringGridInput, CopyShortcutsPutTheSelectionOnTheClipboardAsTabText)
{
    for (auto [key, shift] : {std::pair<WORD, TShiftState>{'C', ssCtrl}, {VK_INSERT, ssCtrl}}) {
        Clipboard()->SetAsText(QStringLiteral("before"));
        SelectTwoByTwo();
        PressKey(key, shift);
        EXPECT_EQ(Clipboard()->AsText(), "a1\tb1\r\na2\tb2\r\n") << key;
        // The character Ctrl+C also types opens no editor.
        EXPECT_FALSE(Editing()) << key;
        EXPECT_EQ(G->Cells(1, 1), "a1");
    }
    // OnClipboardCopy may change the text or refuse.
    G->OnClipboardCopy = [](TObject *, QString &v, bool &allow) {
        allow = v.startsWith(u'a');
        v = v.toUpper();
    };
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "A1\tB1\r\nA2\tB2\r\n");
    ClickCell(2, 3);
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "A1\tB1\r\nA2\tB2\r\n");
    // Without AllowClipboardShortCuts the keys copy nothing.
    G->OnClipboardCopy = nullptr;
    G->Navigation()->AllowClipboardShortCuts = false;
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "A1\tB1\r\nA2\tB2\r\n");
}

TEST_F(StringGridInput, CutShortcutsClearTheEditableCellsTheyCopyAndNotTheRow)
{
    G->Navigation()->AllowDeleteRow = true;
    G->OnCanEditCell = [](TObject *, int r, int, bool &can) { can = r != 2; };
    for (auto [key, shift] : {std::pair<WORD, TShiftState>{'X', ssCtrl}, {VK_DELETE, ssShift}}) {
        SelectTwoByTwo();
        PressKey(key, shift);
        EXPECT_EQ(Clipboard()->AsText(), key == 'X' ? "a1\tb1\r\na2\tb2\r\n" : "\t\r\na2\tb2\r\n");
        EXPECT_EQ(G->Cells(1, 1), "");
        EXPECT_EQ(G->Cells(2, 1), "");
        EXPECT_EQ(G->Cells(1, 2), "a2") << "a cell that may not be edited keeps its text";
        EXPECT_EQ(G->RowCount(), 6);
    }
    // A refused cut changes nothing.
    G->OnClipboardCut = [](TObject *, QString &, bool &allow) { allow = false; };
    Clipboard()->SetAsText(QStringLiteral("kept"));
    ClickCell(3, 4);
    PressKey('X', ssCtrl);
    EXPECT_EQ(G->Cells(3, 4), "c4");
    EXPECT_EQ(Clipboard()->AsText(), "kept");
}

TEST_F(StringGridInput, CopyAndCutTakeTheShownColumnsWhenOneIsHidden)
{
    G->HideColumn(1); // shown: a fixed column, then b and c at places 1 and 2
    ClickCell(2, 5);
    ClickCell(1, 1);
    PressKey(VK_RIGHT, ssShift);
    PressKey('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "b1\tc1");
    ClickCell(2, 2);
    PressKey('X', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "c2");
    EXPECT_EQ(G->Cells(3, 2), "");
    EXPECT_EQ(G->Cells(1, 2), "a2") << "the hidden column keeps its text";
    EXPECT_EQ(G->Cells(2, 2), "b2");
}

TEST_F(StringGridInput, CellsHoldingTabsQuotesAndBreaksSurviveCopyAndPaste)
{
    const QString texts[] = {QStringLiteral("x\ty"), QStringLiteral("5\" pipe"), QStringLiteral("\"quoted\""),
                             QStringLiteral("two\r\nlines\tand tab"), QStringLiteral("bare\nfeed"),
                             QStringLiteral("break\r\nand\nfeed")};
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        G->SetCells(1, 1, t);
        G->SetCells(2, 1, QStringLiteral("next"));
        ClickCell(3, 5);
        ClickCell(1, 1);
        PressKey(VK_RIGHT, ssShift);
        PressKey('C', ssCtrl);
        ClickCell(1, 3);
        PressKey('V', ssCtrl);
        EXPECT_EQ(G->Cells(1, 3), t);
        EXPECT_EQ(G->Cells(2, 3), "next");
        EXPECT_EQ(G->Cells(3, 3), "c3");
        G->SetCells(2, 3, QStringLiteral("b3"));
    }
}

TEST_F(StringGridInput, PasteShortcutsWriteATabBlockFromTheCurrentCell)
{
    std::vector<std::string> pasted;
    G->OnClipboardBeforePasteCell = [](TObject *, int c, int, QString &v, bool &allow) {
        allow = c != 3;
        v = v.trimmed();
    };
    G->OnClipboardAfterPasteCell = [&](TObject *, int c, int r, const QString &v) {
        pasted.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v.toStdString());
    };
    for (auto [key, shift] : {std::pair<WORD, TShiftState>{'V', ssCtrl}, {VK_INSERT, ssShift}}) {
        pasted.clear();
        Clipboard()->SetAsText(QStringLiteral("x \ty\tz\r\nu\r\n"));
        ClickCell(3, 5); // not the current cell: a click there would open the editor
        ClickCell(2, 4);
        PressKey(key, shift);
        EXPECT_EQ(G->Cells(2, 4), "x");
        EXPECT_EQ(G->Cells(3, 4), "c4") << "refused by OnClipboardBeforePasteCell";
        EXPECT_EQ(G->Cells(2, 5), "u");
        // The grid grew a column for "z".
        EXPECT_EQ(pasted, (std::vector<std::string>{"2,4=x", "4,4=z", "2,5=u"}));
        EXPECT_FALSE(Editing());
        G->SetCells(2, 4, QStringLiteral("b4"));
        G->SetCells(2, 5, QStringLiteral("b5"));
    }
    // Rows past the end are added, then filled; without row growth they are
    // left out. A grid without editing takes nothing.
    Clipboard()->SetAsText(QStringLiteral("p\r\nq\r\nr"));
    ClickCell(1, 5);
    PressKey('V', ssCtrl);
    EXPECT_EQ(G->Cells(1, 5), "p");
    EXPECT_EQ(G->Cells(1, 7), "r");
    EXPECT_EQ(G->RowCount(), 8);
    G->Navigation()->AllowClipboardRowGrow = false;
    ClickCell(1, 6);
    PressKey('V', ssCtrl);
    EXPECT_EQ(G->Cells(1, 7), "q");
    EXPECT_EQ(G->RowCount(), 8);
    // Text from another program ends its lines with LF alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("s\tt\nw\n"));
    ClickCell(1, 4);
    PressKey('V', ssCtrl);
    EXPECT_EQ(G->Cells(1, 4), "s");
    EXPECT_EQ(G->Cells(2, 4), "t");
    EXPECT_EQ(G->Cells(1, 5), "w");
    G->SetCells(1, 4, QStringLiteral("a4"));
    G->SetOptions(G->Options() & ~TGridOptions(goEditing));
    ClickCell(1, 4);
    PressKey('V', ssCtrl);
    EXPECT_EQ(G->Cells(1, 4), "a4");
}

TEST_F(StringGridInput, CtrlFGoesToTheSearchFooterWhenItIsShown)
{
    PressKey('F', ssCtrl);
    EXPECT_TRUE(G->Focused());
    G->SearchFooter()->SetVisible(true);
    ProcessMessages();
    ASSERT_TRUE(G->SearchPanel());
    PressKey('F', ssCtrl);
    EXPECT_TRUE(G->SearchPanel()->EditControl->Focused());
}

TEST_F(StringGridInput, HoveringMakesTheDataCellUnderTheRestingMouseCurrent)
{
    SetManualTimerClock(true);
    G->Hovering = true;
    const TRect fixed = G->CellRect(0, 3);
    MouseMove(G, fixed.Left + 3, fixed.Top + 3);
    AdvanceTimerClock(500);
    EXPECT_EQ(G->Row(), 1);
    const TRect data = G->CellRect(3, 4);
    MouseMove(G, data.Left + 3, data.Top + 3);
    EXPECT_EQ(G->Row(), 1);
    AdvanceTimerClock(500);
    EXPECT_EQ(TPoint(G->Col(), G->Row()), TPoint(3, 4));
    G->Hovering = false;
    const TRect other = G->CellRect(1, 2);
    MouseMove(G, other.Left + 3, other.Top + 3);
    AdvanceTimerClock(1000);
    EXPECT_EQ(TPoint(G->Col(), G->Row()), TPoint(3, 4));
}

TEST_F(StringGridInput, BlinkingTextShowsAndHidesWithEveryTimerTick)
{
    SetManualTimerClock(true);
    G->EnableBlink = true;
    G->SetCells(2, 3, QStringLiteral("<BLINK>blinking</BLINK>"));
    ClickCell(1, 1);
    const TRect r = G->CellRect(2, 3);
    const TRect nc = G->NonClientInsets();
    auto cell = [&] {
        return Screenshot(G).copy(nc.Left + r.Left + 2, nc.Top + r.Top + 2, r.Width() - 4, r.Height() - 4);
    };
    const QImage first = cell();
    AdvanceTimerClock(500);
    const QImage second = cell();
    EXPECT_NE(first, second);
    AdvanceTimerClock(500);
    EXPECT_EQ(cell(), first);
    // What the tick repainted is what a paint of everything shows.
    G->Invalidate();
    EXPECT_EQ(cell(), first);
}

TEST_F(StringGridInput, TheApplicationPicksTheCursorOfTheCellUnderTheMouse)
{
    std::vector<std::pair<int, int>> asked;
    G->OnGetCellCursor = [&](TObject *, int c, int r, int, int, TCursor &cur) {
        asked.push_back({c, r});
        if (c == 2 && r == 3)
            cur = crHandPoint;
    };
    const TRect hand = G->CellRect(2, 3);
    MouseMove(G, hand.Left + 5, hand.Top + 5);
    EXPECT_EQ(lw::NativeWidget(G)->cursor().shape(), Qt::PointingHandCursor);
    const TRect plain = G->CellRect(1, 1);
    MouseMove(G, plain.Left + 5, plain.Top + 5);
    EXPECT_EQ(lw::NativeWidget(G)->cursor().shape(), Qt::ArrowCursor);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front(), std::make_pair(2, 3));
    EXPECT_EQ(asked.back(), std::make_pair(1, 1));
    // Over a column's sizing border the grid keeps its sizing cursor.
    G->SetOptions(G->Options() | goColSizing);
    asked.clear();
    MouseMove(G, plain.Right, 5);
    EXPECT_TRUE(asked.empty());
}
