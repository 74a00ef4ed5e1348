// Links and form controls in the HTML of cells, driven by clicks and keys:
// links open only as web or mail addresses, "CELL://" links move the current
// cell, check boxes and radio buttons change their VALUE in the cell text,
// edits and combos open over their control and write the value back, Tab
// walks the controls of a cell; and controls placed in cells follow the
// scroll.

#include "editors/editor_test.h"
#include "grid/grideditors.h"
#include "grid/stringgrid.h"
#include "platform/ui/extctrls.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lwtest;

namespace {

QString Ctrl(const char *Type, const char *ID, const char *Value, int Width = 60)
{
    return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"%2\" VALUE=\"%3\" WIDTH=\"%4\">")
        .arg(QLatin1String(Type), QLatin1String(ID), QLatin1String(Value))
        .arg(Width);
}

class CellControls : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Form = NewForm(520, 260);
        G = new TLoomStringGrid(Form);
        G->SetParent(Form);
        G->SetBounds(5, 5, 500, 240);
        G->SetColCount(4);
        G->SetRowCount(6);
        G->SetDefaultRowHeight(32);
        G->SetColWidths(1, 220);
        G->SetOptions(G->Options() | goEditing);
        Form->Show();
        G->SetFocus();
        ProcessMessages();
        m_opener = TLoomStringGrid::CellLinkOpener;
        TLoomStringGrid::CellLinkOpener = [this](const QString &a) {
            Opened.push_back(a);
            return true;
        };
    }
    void TearDown() override
    {
        TLoomStringGrid::CellLinkOpener = m_opener;
        EditorTest::TearDown();
    }
    // A press DX pixels into the cell's text, on its first line.
    void ClickText(int c, int r, int DX = 6)
    {
        const TRect rc = G->CellRect(c, r);
        Click(G, rc.Left + DX, rc.Top + 8);
    }
    QString Value(int c, int r, const char *ID) { return G->CtrlVal(c, r, QLatin1String(ID)); }
    bool EditShown() { return G->ControlEdit()->Visible(); }

    TForm *Form = nullptr;
    TLoomStringGrid *G = nullptr;
    std::vector<QString> Opened;

private:
    std::function<bool(const QString &)> m_opener;
};

} // namespace

// A click on a link runs OnAnchorClick; unless the handler keeps it, a web or
// mail address opens, a "CELL://" link moves to its cell, and a file, a
// program or any other scheme opens nothing.
TEST_F(CellControls, LinksOpenWebAndMailAddressesOnlyAndCellLinksMove)
{
    struct Case
    {
        const char *Href;
        bool Opens;
    };
    const Case cases[] = {{"http://example.com/a", true}, {"https://example.com/b", true},
                          {"mailto:someone@example.com", true}, {"file:///etc/passwd", false},
                          {"/usr/bin/xterm", false}, {"smb://host/run.exe", false}};
    std::vector<QString> anchors;
    bool autoHandle = true;
    G->OnAnchorClick = [&](TObject *, int, int, const QString &a, bool &handle) {
        anchors.push_back(a);
        handle = autoHandle;
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Href);
        Opened.clear();
        G->SetCells(1, 1, QStringLiteral("<A href=\"%1\">the link</A>").arg(QLatin1String(k.Href)));
        ClickText(1, 1);
        ASSERT_EQ(anchors.back(), QLatin1String(k.Href));
        EXPECT_EQ(Opened.size(), k.Opens ? 1u : 0u);
    }

    // "CELL://R3C2" makes row 3, column 2 current; a handler that keeps the
    // click stops both the move and the opening.
    G->SetCells(1, 2, QStringLiteral("go <A href=\"cell://R3C2\">there</A>"));
    G->SetCells(1, 1, QStringLiteral("<A href=\"http://example.com\">web</A>"));
    autoHandle = false;
    Opened.clear();
    const TRect r2 = G->CellRect(1, 2);
    const int linkX = r2.Left + 4 + G->Canvas()->TextWidth(QStringLiteral("go "));
    Click(G, linkX, r2.Top + 8);
    ClickText(1, 1);
    EXPECT_EQ(G->Row(), 1);
    EXPECT_TRUE(Opened.empty());
    autoHandle = true;
    Click(G, linkX, r2.Top + 8);
    EXPECT_EQ(G->Col(), 2);
    EXPECT_EQ(G->Row(), 3);
    // The text beside a link is no link.
    anchors.clear();
    Click(G, r2.Left + 4, r2.Top + 8);
    EXPECT_TRUE(anchors.empty());
}

// A plain text link counts only with URLShow, and opens under the same rule.
TEST_F(CellControls, PlainTextLinksNeedURLShow)
{
    G->SetCells(2, 1, QStringLiteral("http://example.com"));
    G->SetCells(2, 2, QStringLiteral("file:///bin/sh"));
    ClickText(2, 1);
    EXPECT_TRUE(Opened.empty());
    G->SetURLShow(true);
    ClickText(2, 1);
    ClickText(2, 2);
    EXPECT_EQ(Opened, std::vector<QString>{QStringLiteral("http://example.com")});
}

// CHECK flips its VALUE, RADIO becomes the one TRUE radio of the text, BUTTON
// only reports the click; each through OnControlClick. Without goEditing, or
// in a read-only cell, or when OnCanEditCell refuses, nothing changes.
TEST_F(CellControls, CheckRadioAndButtonControlsChangeTheCellText)
{
    G->SetCells(1, 1, Ctrl("CHECK", "c", "FALSE", 16));
    G->SetCells(1, 2, Ctrl("RADIO", "r1", "TRUE", 16) + QStringLiteral(" one ") + Ctrl("RADIO", "r2", "FALSE", 16));
    G->SetCells(1, 3, Ctrl("BUTTON", "b", "Go", 60));
    struct Click
    {
        QString ID, Type, Value;
        bool operator==(const Click &) const = default;
    };
    std::vector<Click> clicks;
    G->OnControlClick = [&](TObject *, int, int, const QString &id, const QString &t, const QString &v) {
        clicks.push_back({id, t, v});
    };
    ClickText(1, 1);
    EXPECT_EQ(Value(1, 1, "c"), "TRUE");
    ClickText(1, 1);
    EXPECT_EQ(Value(1, 1, "c"), "FALSE");
    const int secondRadio = 4 + 16 + G->Canvas()->TextWidth(QStringLiteral(" one ")) + 6;
    ClickText(1, 2, secondRadio);
    EXPECT_EQ(Value(1, 2, "r1"), "FALSE");
    EXPECT_EQ(Value(1, 2, "r2"), "TRUE");
    ClickText(1, 3, 20);
    EXPECT_EQ(clicks, (std::vector<Click>{{"c", "CHECK", "TRUE"},
                                          {"c", "CHECK", "FALSE"},
                                          {"r2", "RADIO", "TRUE"},
                                          {"b", "BUTTON", "Go"}}));
    EXPECT_FALSE(G->ControlEdit()->Visible());

    const QString checkText = G->Cells(1, 1);
    auto refused = [&](const char *why) {
        SCOPED_TRACE(why);
        clicks.clear();
        ClickText(1, 1);
        EXPECT_EQ(G->Cells(1, 1), checkText);
        EXPECT_TRUE(clicks.empty());
    };
    G->SetOptions(G->Options() & ~TGridOptions(goEditing));
    refused("no goEditing");
    G->SetOptions(G->Options() | goEditing);
    G->SetReadOnly(1, 1, true);
    refused("read-only cell");
    G->SetReadOnly(1, 1, false);
    G->OnCanEditCell = [](TObject *, int, int, bool &can) { can = false; };
    refused("OnCanEditCell");
}

// An EDIT control opens the grid's edit over it; typing and Enter write the
// value into the control's VALUE, close the edit and give the grid the
// focus. PASSWORD masks its text, MASK takes its PROP as edit mask.
TEST_F(CellControls, EditControlsOpenAnEditorAndEnterWritesTheValueBack)
{
    G->SetCells(1, 1, QStringLiteral("Name: ") + Ctrl("EDIT", "name", "old", 100) + QStringLiteral(" end"));
    std::vector<QString> done;
    G->OnControlEditDone = [&](TObject *, int r, int c, const QString &id, const QString &t, const QString &v) {
        done.push_back(QStringLiteral("%1,%2 %3 %4 %5").arg(c).arg(r).arg(id, t, v));
    };
    const TRect cell = G->CellRect(1, 1);
    const int at = G->Canvas()->TextWidth(QStringLiteral("Name: ")) + 10;
    ClickText(1, 1, at);
    TControlEdit *e = G->ControlEdit();
    ASSERT_TRUE(e->Visible());
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->Text(), "old");
    EXPECT_EQ(e->Height(), 14);
    EXPECT_GT(e->Left(), cell.Left + at - 20);
    EXPECT_LT(e->Left(), cell.Left + at);
    EXPECT_GT(e->Top(), cell.Top + 8);
    EXPECT_LE(e->Top() + e->Height(), cell.Bottom);
    e->SelectAll();
    TypeText(QStringLiteral("new"));
    PressKey(VK_RETURN);
    EXPECT_FALSE(e->Visible());
    EXPECT_TRUE(G->Focused());
    EXPECT_EQ(Value(1, 1, "name"), "new");
    EXPECT_TRUE(G->Cells(1, 1).endsWith(QStringLiteral(" end")));
    EXPECT_EQ(done, std::vector<QString>{QStringLiteral("1,1 name EDIT new")});

    // An edit closed without a change leaves the cell text as it was.
    const QString before = G->Cells(1, 1);
    ClickText(1, 1, at);
    PressKey(VK_RETURN);
    EXPECT_EQ(G->Cells(1, 1), before);

    G->SetCells(1, 2, Ctrl("PASSWORD", "pw", "secret", 100));
    ClickText(1, 2, 10);
    EXPECT_EQ(e->PasswordChar(), u'*');
    EXPECT_EQ(e->EditMask(), "");
    PressKey(VK_RETURN);
    G->SetCells(1, 3, QStringLiteral("<CONTROL TYPE=\"MASK\" ID=\"m\" VALUE=\"\" WIDTH=\"100\" PROP=\"99-99\" MAXLEN=\"5\">"));
    ClickText(1, 3, 10);
    EXPECT_EQ(e->PasswordChar(), QChar());
    EXPECT_EQ(e->EditMask(), "99-99");
    EXPECT_EQ(e->MaxLength(), 5);
    PressKey(VK_ESCAPE);
}

// Tab in a control editor goes to the next edit or combo of the cell
// (skipping buttons, check boxes and radios), after the last one back to the
// grid; with Navigation.AdvanceAuto it moves to the next cell instead. F2 on
// such a cell opens its first control.
TEST_F(CellControls, TabWalksTheControlsOfTheCellOrAdvancesWithAdvanceAuto)
{
    G->SetCells(1, 1, Ctrl("EDIT", "a", "1", 50) + Ctrl("CHECK", "c", "FALSE", 16) + Ctrl("EDIT", "b", "2", 50));
    G->SetCells(2, 1, QStringLiteral("x"));
    ClickText(1, 1, 10);
    TControlEdit *e = G->ControlEdit();
    ASSERT_TRUE(e->Visible());
    EXPECT_EQ(G->CellControlID(), "a");
    const int firstLeft = e->Left();
    e->SelectAll();
    TypeText(QStringLiteral("9"));
    PressKey(VK_TAB);
    EXPECT_EQ(Value(1, 1, "a"), "9");
    ASSERT_TRUE(e->Visible());
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(G->CellControlID(), "b");
    EXPECT_EQ(e->Text(), "2");
    EXPECT_EQ(e->Left(), firstLeft + 50 + 16);
    PressKey(VK_TAB);
    EXPECT_FALSE(e->Visible());
    EXPECT_TRUE(G->Focused());
    EXPECT_EQ(Value(1, 1, "c"), "FALSE");

    // F2 on the current cell opens its first control.
    G->SetCol(1);
    G->SetRow(1);
    PressKey(VK_F2);
    ASSERT_TRUE(e->Visible());
    EXPECT_EQ(G->CellControlID(), "a");

    G->Navigation()->SetAdvanceAuto(true);
    PressKey(VK_TAB);
    EXPECT_FALSE(e->Visible());
    EXPECT_EQ(G->Col(), 2);
    EXPECT_EQ(G->Row(), 1);
}

// A COMBO control opens the grid's combo with the items OnControlComboList
// gives (a list when it clears Edit), dropped down on its value; a pick fires
// OnControlComboSelect and Enter writes the picked item back.
TEST_F(CellControls, ComboControlPicksAnItemAndWritesItBack)
{
    G->SetCells(1, 1, Ctrl("COMBO", "speed", "fast", 120));
    G->OnControlComboList = [](TObject *, int, int, const QString &id, const QString &, const QString &,
                               TStrings *values, bool &edit, int &drop) {
        EXPECT_EQ(id, "speed");
        values->Add(QStringLiteral("slow"));
        values->Add(QStringLiteral("fast"));
        values->Add(QStringLiteral("faster"));
        edit = false;
        drop = 3;
    };
    std::vector<int> picks;
    G->OnControlComboSelect = [&](TObject *, int, int, int index, const QString &id, const QString &) {
        EXPECT_EQ(id, "speed");
        picks.push_back(index);
    };
    ClickText(1, 1, 10);
    TControlCombo *cb = G->ControlCombo();
    ASSERT_TRUE(cb->Visible());
    EXPECT_EQ(cb->Style(), csDropDownList);
    EXPECT_EQ(cb->ItemIndex(), 1);
    EXPECT_TRUE(cb->DroppedDown());
    EXPECT_EQ(cb->DropDownCount(), 3);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(cb->DroppedDown());
    EXPECT_EQ(picks, std::vector<int>{2});
    if (cb->Visible())
        PressKey(VK_RETURN);
    EXPECT_FALSE(cb->Visible());
    EXPECT_EQ(Value(1, 1, "speed"), "faster");
}

// Controls placed in cells cover their cell, follow the scroll and hide while
// their cell is out of view or its column is hidden.
TEST_F(CellControls, PlacedControlsFollowTheScrollAndHideOutOfView)
{
    G->SetRowCount(40);
    auto *p = new TPanel(Form);
    G->SetCellControls(2, 3, p);
    auto covers = [&](int c, int r) {
        const TRect rc = G->CellRect(c, r);
        return p->Visible() && p->Left() == rc.Left - 1 && p->Top() == rc.Top - 1 && p->Width() == rc.Width() + 1 &&
               p->Height() == rc.Height() + 1;
    };
    EXPECT_EQ(p->Parent(), G);
    EXPECT_TRUE(covers(2, 3));
    G->SetTopRow(10);
    ProcessMessages();
    EXPECT_FALSE(p->Visible());
    G->SetTopRow(2);
    ProcessMessages();
    EXPECT_TRUE(covers(2, 3));
    // Scrolled by the user: the wheel and the keys.
    G->SetRow(2);
    for (int i = 0; i < 12; ++i)
        PressKey(VK_DOWN);
    EXPECT_GT(G->TopRow(), 3);
    EXPECT_FALSE(p->Visible());
    for (int i = 0; i < 14; ++i)
        PressKey(VK_UP);
    EXPECT_TRUE(covers(2, 3));
    G->HideColumn(2);
    EXPECT_FALSE(p->Visible());
    G->UnHideColumn(2);
    EXPECT_TRUE(covers(2, 3));
    // The in-cell scroll bar, while shown, stands at the right edge of the
    // current cell in view and shrinks to nothing when the cell scrolls away.
    TScrollBar *bar = G->CellScrollBar();
    bar->SetVisible(true);
    G->SetCol(2);
    G->SetRow(4);
    G->CellControlsUpdate(false);
    const TRect cur = G->CellRect(2, 4);
    EXPECT_EQ(bar->Left() + bar->Width(), cur.Right);
    EXPECT_EQ(bar->Top(), cur.Top);
    EXPECT_EQ(bar->Height(), cur.Height());
    G->SetTopRow(20);
    EXPECT_EQ(bar->Height(), 0);
    bar->SetVisible(false);
    // A control freed by its owner leaves its cell.
    delete p;
    EXPECT_EQ(G->NumCellControls(), 0);
    EXPECT_EQ(G->CellControls(2, 3), nullptr);
    EXPECT_EQ(G->ControlList()->Count(), 0);
    G->SetTopRow(5);
}
