// The custom editor link's protocol driven by keys: which keys leave the
// control and where the grid goes then, Escape, a refused value, the grid's
// dialog-code answer while the control is focused; and the fixed-cell text
// box that a refused value keeps open.

#include "grid/editlink.h"
#include "grid/gridwindows.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/combobox.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace lwtest;

namespace {

// A custom editor: an edit box over the cell that hands its keys to the link.
class TBoxLink : public TEditLink
{
public:
    using TEditLink::TEditLink;
    TEdit *Edit = nullptr;
    QStringList ValuesSet;
    TWinControl *GetEditControl() override { return Edit; }
    void CreateEditor(TWinControl *AParent) override
    {
        if (Edit)
            return;
        Edit = new TEdit(this);
        Edit->SetParent(AParent);
        Edit->OnKeyDown = [this](TObject *Sender, WORD &Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
    }
    void SetEditorValue(const QString &S) override
    {
        ValuesSet << S;
        Edit->SetText(S);
    }
    QString GetEditorValue() override { return Edit->Text(); }
};

class EditLinkTest : public StringGridOnForm
{
protected:
    TLoomStringGrid *Grid = nullptr;
    TBoxLink *Link = nullptr;
    void Open(int col = 2, int row = 2)
    {
        Grid = NewGrid(5, 6);
        Grid->SetOptions(Grid->Options() | goEditing);
        Link = new TBoxLink(Grid);
        Grid->SetEditLink(Link);
        Grid->OnGetEditorType = [](TObject *, int, int, TEditorType &e) { e = edCustom; };
        for (int c = 1; c < 5; ++c)
            for (int r = 1; r < 6; ++r)
                Grid->SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
        Grid->FocusCell(col, row);
        PressKey(VK_F2);
    }
    bool EditorOpen() const { return Link->Edit && Link->Edit->Visible(); }
};

} // namespace

TEST_F(EditLinkTest, NavigationKeysLeaveTheControlUnlessItWantsThem)
{
    struct Case
    {
        const char *name;
        WORD key;
        TShiftState shift;
        bool TEditLink::*want;
        TPoint cellAfterLeaving; // from (2, 2)
    };
    const Case cases[] = {
        {"Up", VK_UP, 0, &TEditLink::WantKeyUpDown, TPoint(2, 1)},
        {"Down", VK_DOWN, 0, &TEditLink::WantKeyUpDown, TPoint(2, 3)},
        {"Left", VK_LEFT, 0, &TEditLink::WantKeyLeftRight, TPoint(1, 2)},
        {"Right", VK_RIGHT, 0, &TEditLink::WantKeyLeftRight, TPoint(3, 2)},
        {"Home", VK_HOME, 0, &TEditLink::WantKeyHomeEnd, TPoint(2, 2)},
        {"Page down", VK_NEXT, 0, &TEditLink::WantKeyPriorNext, TPoint(2, 2)},
        {"Escape", VK_ESCAPE, 0, &TEditLink::WantKeyEscape, TPoint(2, 2)},
        {"Tab", VK_TAB, 0, &TEditLink::WantTabs, TPoint(3, 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // Tab reaches a control in the grid only while the grid takes it.
        Grid->SetOptions(Grid->Options() | goTabs);
        ASSERT_TRUE(EditorOpen());
        Link->*(c.want) = true;
        PressKey(c.key, c.shift);
        EXPECT_TRUE(EditorOpen()) << "a wanted key stays in the control";
        EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(2, 2));
        Link->*(c.want) = false;
        PressKey(c.key, c.shift);
        if (c.key != VK_HOME && c.key != VK_NEXT)
            EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), c.cellAfterLeaving);
        if (c.key == VK_TAB) {
            // With goTabs the editor opens again on the cell Tab reached.
            EXPECT_TRUE(EditorOpen());
            EXPECT_EQ(Link->EditCell(), TPoint(3, 2));
        } else {
            EXPECT_FALSE(EditorOpen());
            EXPECT_FALSE(Link->SubClassed()) << "the control has its own handling back";
        }
        delete Forms.back();
        Forms.pop_back();
    }
    // A plain key stays; any key with Alt leaves.
    Open();
    PressKey('A');
    EXPECT_TRUE(EditorOpen());
    PressKey('A', ssAlt);
    EXPECT_FALSE(EditorOpen());
}

TEST_F(EditLinkTest, EnterWritesTheValueAndEscapePutsTheOldTextBack)
{
    Open();
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(Link->Edit->Focused());
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(Link->Edit->Text(), QStringLiteral("x"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Link->ValuesSet.last(), QStringLiteral("2.2")) << "the text from before the edit went back";
    EXPECT_EQ(Grid->Cells(2, 2), QStringLiteral("2.2"));
    EXPECT_TRUE(Grid->Focused());

    PressKey(VK_F2);
    ASSERT_TRUE(EditorOpen());
    TypeText(QStringLiteral("y"));
    PressKey(VK_RETURN);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Grid->Cells(2, 2), QStringLiteral("y"));
}

TEST_F(EditLinkTest, ARefusedValueOpensTheEditorAgainOnTheSameCell)
{
    Open();
    int validations = 0;
    Grid->OnCellValidate = [&](TObject *, int, int, QString &Value, bool &Valid) {
        ++validations;
        Valid = Value != QStringLiteral("bad");
    };
    Grid->Navigation()->TabToNextAtEnd = true;
    Grid->SetOptions(Grid->Options() | goTabs);
    Link->Edit->SetText(QStringLiteral("bad"));
    PressKey(VK_TAB);
    EXPECT_GE(validations, 1);
    EXPECT_TRUE(EditorOpen()) << "the editor is open again";
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(2, 2));
    EXPECT_EQ(Grid->Cells(2, 2), QStringLiteral("2.2"));

    Link->Edit->SetText(QStringLiteral("good"));
    PressKey(VK_TAB);
    EXPECT_EQ(Grid->Cells(2, 2), QStringLiteral("good"));
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(3, 2));
    ProcessMessages();
    EXPECT_TRUE(EditorOpen()) << "F2 opened the editor on the next cell";
}

TEST_F(EditLinkTest, WithGoTabsTheGridClaimsTabAndArrowsForTheControl)
{
    Open();
    ASSERT_TRUE(Link->SubClassed());
    EXPECT_EQ(Link->Edit->Perform(WM_GETDLGCODE) & DLGC_WANTTAB, 0);
    Grid->SetOptions(Grid->Options() | goTabs);
    const LRESULT code = Link->Edit->Perform(WM_GETDLGCODE);
    EXPECT_EQ(code & (DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTCHARS),
              LRESULT(DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTCHARS));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Link->SubClassed());
    EXPECT_EQ(Link->Edit->Perform(WM_GETDLGCODE) & DLGC_WANTTAB, 0);
}

TEST_F(EditLinkTest, APlacedControlLeavesTheGridLine)
{
    Open();
    const TRect r = Grid->CellRect(2, 2);
    const int lw = Grid->GridLineWidth();
    EXPECT_EQ(Link->Edit->BoundsRect(), TRect(r.Left, r.Top, r.Right - lw, r.Bottom - lw));
}

// ---- fixed-cell editors --------------------------------------------------------------------

TEST_F(EditLinkTest, AFixedCellBoxKeepsEnterAndStaysOpenWhileValidationRefuses)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->SetCells(2, 0, QStringLiteral("Head"));
    bool accept = false;
    QStringList changes;
    g->OnCellValidate = [&](TObject *, int ACol, int ARow, QString &Value, bool &Valid) {
        EXPECT_EQ(ACol, 2);
        EXPECT_EQ(ARow, 0);
        Valid = accept;
        Value = Value.toUpper();
    };
    g->OnEditChange = [&](TObject *, int, int, const QString &Value) { changes << Value; };
    g->StartFixedCellEdit(2, 0);
    TGridTransEdit *box = g->EditTrans();
    ASSERT_TRUE(box->Visible());
    EXPECT_TRUE(box->Focused());
    TRect r = g->CellRect(2, 0);
    InflateRect(r, -1, -1);
    EXPECT_EQ(box->BoundsRect(), r);
    EXPECT_EQ(box->Text(), QStringLiteral("Head"));
    PressKey(VK_END);
    TypeText(QStringLiteral("er"));
    EXPECT_EQ(changes.last(), QStringLiteral("Header"));
    PressKey(VK_RETURN);
    EXPECT_TRUE(box->Visible()) << "Enter does not close the box";

    // Refused: leaving keeps it open and focused; the cell is unchanged.
    const TRect cell = g->CellRect(1, 2);
    Click(g, cell.Left + 4, cell.Top + 4);
    ProcessMessages();
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Head"));
    // A new fixed-cell edit cannot start while the open one is refused.
    g->StartFixedCellEdit(3, 0);
    EXPECT_EQ(box->Col, 2);

    accept = true;
    Click(g, cell.Left + 4, cell.Top + 4);
    ProcessMessages();
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("HEADER")) << "the value the handler gave";
}

TEST_F(EditLinkTest, AFixedCellComboTakesTheFixedComboValues)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->MouseActions()->FixedRowsEditor = fceComboList;
    g->MouseActions()->FixedComboValues()->Add(QStringLiteral("one"));
    g->MouseActions()->FixedComboValues()->Add(QStringLiteral("two"));
    bool refuse = false;
    g->OnCanEditCell = [&](TObject *, int, int, bool &Allow) { Allow = !refuse; };
    refuse = true;
    g->StartFixedCellEdit(1, 0);
    EXPECT_FALSE(g->ComboTrans()->Visible());
    refuse = false;
    g->OnFixedEdit = [](TObject *, int, int, TGridFixedCellEditor &, TStrings *Values) {
        Values->Add(QStringLiteral("three"));
    };
    g->StartFixedCellEdit(1, 0);
    TGridTransCombo *combo = g->ComboTrans();
    ASSERT_TRUE(combo->Visible());
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->Items()->Count(), 3);
    EXPECT_FALSE(g->EditTrans()->Visible());
}

TEST_F(EditLinkTest, TheMouseOpensTheFixedCellEditorByItsSetting)
{
    TLoomStringGrid *g = NewGrid(4, 4);
    g->SetOptions(g->Options() | goColSizing);
    g->MouseActions()->FixedRowsEdit = fceLeftClick;
    const TRect h = g->CellRect(2, 0);
    const int midY = (h.Top + h.Bottom) / 2;
    Click(g, h.Left + 2, midY);
    ProcessMessages();
    EXPECT_FALSE(g->EditTrans()->Visible()) << "a press 2 px from a sizing border only sizes";
    Click(g, h.Left + 5, midY);
    ProcessMessages();
    EXPECT_TRUE(g->EditTrans()->Visible()) << "5 px inside opens the editor";
    g->EditTrans()->StopEdit();

    // The fixed column by a double click, with a combo as its editor.
    g->MouseActions()->FixedColsEdit = fceDblClick;
    g->MouseActions()->FixedColsEditor = fceComboList;
    const TRect fc = g->CellRect(0, 2);
    Click(g, (fc.Left + fc.Right) / 2, (fc.Top + fc.Bottom) / 2);
    ProcessMessages();
    EXPECT_FALSE(g->ComboTrans()->Visible()) << "a single click does not open it";
    DoubleClick(g, (fc.Left + fc.Right) / 2, (fc.Top + fc.Bottom) / 2);
    ProcessMessages();
    EXPECT_TRUE(g->ComboTrans()->Visible());
    g->ComboTrans()->StopEdit();

    // A right press in the fixed row; the right click is reported as well.
    g->MouseActions()->FixedRowsEdit = fceRightClick;
    std::vector<TPoint> rightClicks;
    g->OnRightClickCell = [&](TObject *, int ARow, int ACol) { rightClicks.push_back(TPoint(ACol, ARow)); };
    const TRect h3 = g->CellRect(3, 0);
    Click(g, (h3.Left + h3.Right) / 2, midY, Qt::RightButton);
    ProcessMessages();
    EXPECT_TRUE(g->EditTrans()->Visible());
    EXPECT_EQ(g->EditTrans()->Col, 3);
    EXPECT_EQ(rightClicks, std::vector<TPoint>{TPoint(3, 0)});
}

namespace {

// A custom editor whose control is a combo box.
class TComboLink : public TEditLink
{
public:
    using TEditLink::TEditLink;
    TComboBox *Combo = nullptr;
    TComboBoxStyle Style = csDropDownList;
    TWinControl *GetEditControl() override { return Combo; }
    void CreateEditor(TWinControl *AParent) override
    {
        if (Combo)
            return;
        Combo = new TComboBox(this);
        Combo->SetParent(AParent);
        Combo->SetStyle(Style);
        Combo->Items()->Add(QStringLiteral("one"));
        Combo->Items()->Add(QStringLiteral("two"));
        Combo->OnKeyDown = [this](TObject *Sender, WORD &Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
    }
    void SetEditorValue(const QString &S) override { Combo->SetText(S); }
    QString GetEditorValue() override { return Combo->Text(); }
};

} // namespace

TEST_F(EditLinkTest, ALinkedComboReportsItsChoiceThroughOnComboChange)
{
    struct Case
    {
        const char *name;
        TComboBoxStyle style;
        std::function<void()> input;
        QStringList events; // "col,row index text"
    };
    const Case cases[] = {
        {"a list picked by key", csDropDownList, [] { PressKey(VK_DOWN); }, {QStringLiteral("3,2 0 one")}},
        {"a list picked twice", csDropDownList, [] { PressKey(VK_DOWN); PressKey(VK_DOWN); },
         {QStringLiteral("3,2 0 one"), QStringLiteral("3,2 1 two")}},
        // Typed text is no item; the edit change reaches the grid twice.
        {"typed text", csDropDown, [] { TypeText(QStringLiteral("x")); },
         {QStringLiteral("3,2 -1 "), QStringLiteral("3,2 -1 x")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoomStringGrid *g = NewGrid(5, 6);
        g->SetOptions(g->Options() | goEditing);
        auto *link = new TComboLink(g);
        link->Style = c.style;
        link->WantKeyUpDown = true;
        g->SetEditLink(link);
        g->OnGetEditorType = [](TObject *, int, int, TEditorType &e) { e = edCustom; };
        QStringList events;
        g->OnComboChange = [&](TObject *, int col, int row, int i, const QString &s) {
            events << QStringLiteral("%1,%2 %3 %4").arg(col).arg(row).arg(i).arg(s);
        };
        g->FocusCell(3, 2);
        PressKey(VK_F2);
        ASSERT_TRUE(link->Combo && link->Combo->Visible());
        if (c.style == csDropDown)
            link->Combo->SetText(QString());
        c.input();
        EXPECT_EQ(events, c.events);
        delete Forms.back();
        Forms.pop_back();
    }
}

TEST_F(EditLinkTest, TwoPopupLinksEachKeepTheirOwnForm)
{
    // Two grids, each with a link that edits in a pop-up form: using the
    // second must leave the first one's form alive for its next edit.
    TLoomStringGrid *grids[2] = {};
    TBoxLink *links[2] = {};
    for (int i = 0; i < 2; ++i) {
        grids[i] = NewGrid(4, 4);
        grids[i]->SetOptions(grids[i]->Options() | goEditing);
        links[i] = new TBoxLink(grids[i]);
        links[i]->EditStyle = esPopup;
        links[i]->PopupWidth = 80;
        links[i]->PopupHeight = 20;
        grids[i]->SetEditLink(links[i]);
        grids[i]->OnGetEditorType = [](TObject *, int, int, TEditorType &e) { e = edCustom; };
        grids[i]->SetCells(1, 1, QStringLiteral("v%1").arg(i));
    }
    const auto editOnce = [&](int i, const QString &text) {
        grids[i]->SetFocus();
        grids[i]->FocusCell(1, 1);
        PressKey(VK_F2);
        ASSERT_TRUE(links[i]->PopupForm());
        ASSERT_TRUE(links[i]->Edit && links[i]->Edit->Visible());
        links[i]->Edit->SetText(text);
        links[i]->Edit->SetFocus();
        PressKey(VK_RETURN);
        EXPECT_EQ(grids[i]->Cells(1, 1), text);
    };
    editOnce(0, QStringLiteral("a"));
    TForm *first = links[0]->PopupForm();
    editOnce(1, QStringLiteral("b"));
    EXPECT_NE(links[1]->PopupForm(), first);
    editOnce(0, QStringLiteral("c"));
    EXPECT_EQ(links[0]->PopupForm(), first);
    // A form freed elsewhere is forgotten, and the next edit makes another.
    delete first;
    EXPECT_EQ(links[0]->PopupForm(), nullptr);
}

TEST_F(EditLinkTest, APopupLinkAtTheScreensCornerStaysInsideTheWorkArea)
{
    TLoomStringGrid *g = NewGrid(4, 4, 200, 100);
    auto *link = new TBoxLink(g);
    link->EditStyle = esPopup;
    link->PopupWidth = 260;
    link->PopupHeight = 180;
    g->SetEditLink(link);
    g->SetOptions(g->Options() | goEditing);
    g->OnGetEditorType = [](TObject *, int, int, TEditorType &e) { e = edCustom; };
    // The form at the work area's bottom right: the last cell is near its corner.
    TCustomForm *form = GetParentForm(g);
    const TRect work = Screen->MonitorFromPoint(TPoint(0, 0)).WorkareaRect;
    form->SetBounds(work.Right - form->Width() - 2, work.Bottom - form->Height() - 2, form->Width(), form->Height());
    ProcessMessages();
    g->SetFocus();
    g->FocusCell(3, 3);
    PressKey(VK_F2);
    TForm *popup = link->PopupForm();
    ASSERT_TRUE(popup && popup->Visible());
    EXPECT_GE(popup->Left(), work.Left);
    EXPECT_GE(popup->Top(), work.Top);
    EXPECT_LE(popup->Left() + popup->Width(), work.Right);
    EXPECT_LE(popup->Top() + popup->Height(), work.Bottom);
    EXPECT_EQ(popup->Width(), 260);
    EXPECT_EQ(popup->Height(), 180);
    PressKey(VK_ESCAPE);
}
