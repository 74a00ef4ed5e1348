// The grid's special editors through keys, clicks and the wheel: the combo
// of the forms' list and edit columns, and each other editor kind opening on
// its cell and writing back its value (or nothing when nothing changed).

#include "editors/editor_test.h"
#include "grid/columngrid.h"
#include "grid/editlink.h"
#include "grid/grideditors.h"
#include "grid/loominplaceedit.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace lwtest;

namespace {

class GridEditorsTest : public EditorTest
{
protected:
    // A shown form with an editable column grid of 5 columns and 4 rows (one
    // fixed of each); column 1 is a list combo, column 2 an edit combo, both
    // with the items "READ", "WRITE", "BOTH"; the grid has the focus at (1, 1).
    ZAzoRadoroDero *NewGrid()
    {
        Form = NewForm(460, 200);
        auto *g = new ZAzoRadoroDero(Form);
        g->SetParent(Form);
        g->SetBounds(5, 5, 440, 150);
        g->SetColCount(5);
        g->SetRowCount(4);
        g->SetOptions(g->Options() | goEditing);
        for (int c = 1; c <= 2; ++c) {
            TGridColumnItem *col = g->Columns()->Items(c);
            col->SetEditor(c == 1 ? edComboList : edComboEdit);
            for (const char *s : {"READ", "WRITE", "BOTH"})
                col->ComboItems()->Add(QString::fromLatin1(s));
        }
        Form->Show();
        g->SetFocus();
        g->FocusCell(1, 1);
        ProcessMessages();
        return g;
    }
    static bool ComboOpen(TLoomStringGrid *g) { return g->Combobox()->Visible() && g->EditMode(); }
    TForm *Form = nullptr;
};

} // namespace

TEST_F(GridEditorsTest, ListComboKeysAndWheel)
{
    ZAzoRadoroDero *g = NewGrid();
    g->SetCells(1, 1, QStringLiteral("WRITE"));

    // Up and Down change the item without opening the list.
    PressKey(VK_F2);
    ASSERT_TRUE(ComboOpen(g));
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("WRITE"));
    PressKey(VK_DOWN);
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("BOTH"));
    EXPECT_FALSE(g->Combobox()->DroppedDown());
    EXPECT_TRUE(ComboOpen(g));
    // Esc after choosing another item keeps the cell's text.
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("WRITE"));
    EXPECT_TRUE(g->Focused());

    // Right closes, writes the chosen item and moves to the cell beside.
    PressKey(VK_F2);
    PressKey(VK_UP);
    PressKey(VK_RIGHT);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("READ"));
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->Row(), 1);
    // Left the same way.
    g->SetCells(1, 2, QStringLiteral("BOTH"));
    g->FocusCell(1, 2);
    PressKey(VK_F2);
    PressKey(VK_UP);
    PressKey(VK_LEFT);
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("WRITE"));
    EXPECT_EQ(g->Col(), 1); // the first data column: no move further left
    EXPECT_FALSE(ComboOpen(g));

    // The wheel steps through the items and stops at either end.
    g->FocusCell(1, 1);
    PressKey(VK_F2);
    ASSERT_TRUE(ComboOpen(g));
    for (int i = 0; i < 4; ++i)
        Wheel(g->Combobox(), -120);
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("BOTH"));
    for (int i = 0; i < 5; ++i)
        Wheel(g->Combobox(), 120);
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("READ"));
    Wheel(g->Combobox(), -120);
    PressKey(VK_RETURN);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("WRITE"));
}

TEST_F(GridEditorsTest, ListComboTypedDownAColumnPicksByEachCellsOwnLetter)
{
    // Quick typing, well inside the list's type-ahead time: each cell's
    // letter is a search of its own.
    ZAzoRadoroDero *g = NewGrid();
    const char *letters[] = {"W", "R", "B"};
    const char *want[] = {"WRITE", "READ", "BOTH"};
    for (int r = 1; r <= 3; ++r) {
        g->FocusCell(1, r);
        TypeText(QString::fromLatin1(letters[r - 1]));
        ASSERT_TRUE(ComboOpen(g)) << r;
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(1, r), QString::fromLatin1(want[r - 1])) << r;
    }
}

TEST_F(GridEditorsTest, EditComboKeepsTypedTextUpToTheLimit)
{
    ZAzoRadoroDero *g = NewGrid();
    g->MaxComboLength = 6;
    g->FocusCell(2, 1);
    PressKey(VK_F2);
    ASSERT_TRUE(ComboOpen(g));
    EXPECT_EQ(g->Combobox()->Style(), csDropDown);
    TypeText(QStringLiteral("CUSTOM-VALUE"));
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("CUSTOM"));
    PressKey(VK_RETURN);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("CUSTOM"));

    // Without a limit the whole text stays; Down ends the edit and moves.
    g->MaxComboLength = 0;
    PressKey(VK_F2);
    PressKey(VK_END);
    TypeText(QStringLiteral("-VALUE"));
    PressKey(VK_DOWN);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("CUSTOM-VALUE"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_FALSE(ComboOpen(g));
}

TEST_F(GridEditorsTest, ComboEventsNameTheRealColumn)
{
    ZAzoRadoroDero *g = NewGrid();
    // With column 1 hidden, the edit combo of real column 2 shows as column 1.
    g->HideColumn(1);
    g->FocusCell(1, 1);
    struct Change
    {
        int col, row, index;
        QString text;
    };
    std::vector<Change> changes;
    std::vector<QString> objects;
    g->OnComboChange = [&](TObject *, int c, int r, int i, const QString &s) { changes.push_back({c, r, i, s}); };
    g->OnComboObjectChange = [&](TObject *, int, int, int, const QString &s, TObject *) { objects.push_back(s); };
    PressKey(VK_F2);
    ASSERT_TRUE(ComboOpen(g));
    Wheel(g->Combobox(), -120);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().col, 2);
    EXPECT_EQ(changes.back().row, 1);
    EXPECT_EQ(changes.back().index, 0);
    EXPECT_EQ(changes.back().text, QStringLiteral("READ"));
    EXPECT_EQ(objects.back(), QStringLiteral("READ"));
    PressKey(VK_ESCAPE);

    // A choice in the list reaches the event through the combo's notification.
    g->UnHideColumn(1);
    g->FocusCell(1, 1);
    changes.clear();
    PressKey(VK_F2);
    PressKey(VK_DOWN);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().col, 1);
    EXPECT_EQ(changes.back().text, QStringLiteral("READ"));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("READ"));
}

TEST_F(GridEditorsTest, AnUnknownValueOpenedAndClosedStaysAsItWas)
{
    ZAzoRadoroDero *g = NewGrid();
    int edits = 0, combos = 0, done = 0;
    g->OnEditChange = [&](TObject *, int, int, const QString &) { ++edits; };
    g->OnComboChange = [&](TObject *, int, int, int, const QString &) { ++combos; };
    g->OnEditingDone = [&](TObject *) { ++done; };
    struct Case
    {
        const char *name;
        int preferred; // the application's preferred item, -1 none
        WORD close;    // the key that ends the edit; 0: the focus leaves
    } cases[] = {
        {"enter", -1, VK_RETURN}, {"escape", -1, VK_ESCAPE}, {"right", -1, VK_RIGHT},
        {"focus", -1, 0},         {"preferred item", 2, VK_RETURN},
    };
    for (const Case &k : cases) {
        g->SetComboSelection(k.preferred);
        g->FocusCell(1, 1);
        g->SetFocus();
        g->SetCells(1, 1, QStringLiteral("read-write"));
        edits = combos = done = 0;
        PressKey(VK_F2);
        ASSERT_TRUE(ComboOpen(g)) << k.name;
        if (k.close)
            PressKey(k.close);
        else
            g->SetFocus();
        EXPECT_FALSE(ComboOpen(g)) << k.name;
        EXPECT_EQ(g->Cells(1, 1), QStringLiteral("read-write")) << k.name;
        EXPECT_EQ(edits, 0) << k.name;
        EXPECT_EQ(combos, 0) << k.name;
        EXPECT_EQ(done, 1) << k.name;
    }
    // A choice replaces it.
    g->SetComboSelection(-1);
    g->FocusCell(1, 1);
    PressKey(VK_F2);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("READ"));
}

namespace {

struct KindCase
{
    const char *name;
    TEditorType kind;
    QString start;
    std::function<void(TLoomStringGrid *)> edit; // through keys and clicks
    QString expected;
};

} // namespace

TEST_F(GridEditorsTest, EachEditorKindOpensOnItsCellAndWritesBack)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SpinMin = 0;
    col->SpinMax = 100;
    g->BtnUnitEdit()->Units()->Add(QStringLiteral("ms"));
    g->BtnUnitEdit()->Units()->Add(QStringLiteral("s"));
    g->OnEllipsClick = [](TObject *, int, int, QString &S) { S += QStringLiteral("!"); };
    auto keys = [](std::initializer_list<WORD> list) {
        return [ks = std::vector<WORD>(list)](TLoomStringGrid *) {
            for (WORD k : ks)
                PressKey(k);
        };
    };
    const KindCase cases[] = {
        {"spin", edSpinEdit, "5", keys({VK_UP, VK_UP, VK_RETURN}), "7"},
        {"spin end", edSpinEdit, "5", keys({VK_END, VK_RETURN}), "0"},
        {"float spin", edFloatSpinEdit, "1.5", keys({VK_DOWN, VK_RETURN}), "1.40"}, // in the float format
        {"edit button", edEditBtn, "ab", [](TLoomStringGrid *) { PressKey(VK_END); TypeText("cd"); PressKey(VK_RETURN); },
         "abcd"},
        {"edit button click", edEditBtn, "ab",
         [](TLoomStringGrid *g) {
             Click(g->BtnEdit()->Button()->Button());
             PressKey(VK_RETURN);
         },
         "ab!"},
        {"numeric edit button", edNumericEditBtn, "",
         [](TLoomStringGrid *) { TypeText("-12-a3"); PressKey(VK_RETURN); }, "-123"},
        {"unit", edUnitEditBtn, "10ms", [](TLoomStringGrid *) { PressKey(VK_END); TypeText("0"); PressKey(VK_RETURN); },
         "100ms"},
        {"date", edDateEdit, "15/03/2024", keys({VK_UP, VK_RETURN}), "16/03/2024"},
        {"time", edTimeEdit, "10:30:00", keys({VK_UP, VK_RETURN}), "11:30:00"},
        {"date and time", edDateTimeEdit, "15/03/2024 10:30", keys({VK_UP, VK_RETURN, VK_DOWN}), "16/03/2024 10:30"},
        {"check box", edCheckBox, "abc", keys({VK_SPACE, VK_DOWN}), "abc"},
        {"button", edButton, "abc", [](TLoomStringGrid *g) { Click(g->Btn()); }, "abc!"},
    };
    for (const KindCase &k : cases) {
        col->SetEditor(k.kind);
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, k.start);
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode()) << k.name;
        k.edit(g);
        if (g->EditMode())
            g->HideInplaceEdit();
        EXPECT_EQ(g->Cells(3, 1), k.expected) << k.name;
    }
}

// The time editor writes its value back in the picker's own format, which
// the application may set when the editor opens; without one, the locale's.
TEST_F(GridEditorsTest, TheTimeEditorWritesInItsPickersFormat)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edTimeEdit);
    QString format = QStringLiteral("HH:mm");
    g->OnGetEditorProp = [&](TObject *, int, int, TObject *) { g->DateTimePicker()->SetFormat(format); };
    for (const char *expected : {"11:30", "11:30:00"}) {
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, QStringLiteral("10:30:00"));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        PressKey(VK_UP);
        PressKey(VK_RETURN);
        if (g->EditMode())
            g->HideInplaceEdit();
        EXPECT_EQ(g->Cells(3, 1), QString::fromLatin1(expected));
        format.clear();
    }
}

TEST_F(GridEditorsTest, EditorsClosedWithoutAChangeWriteNothing)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SpinMax = 100;
    g->DateTimePicker()->SetMinDate(EncodeDate(2020, 1, 1));
    struct Case
    {
        TEditorType kind;
        const char *start;
    } cases[] = {
        {edSpinEdit, "abc"},          {edFloatSpinEdit, "1,5"},  {edDateSpinEdit, "no date"},
        {edUnitEditBtn, "10"},        {edDateEdit, "01/01/2020"}, {edDateEdit, "not a date"},
        {edTimeEdit, "25:99"},        {edEditBtn, "x"},          {edComboEdit, "typed"},
    };
    int done = 0;
    g->OnEditingDone = [&](TObject *) { ++done; };
    g->SetOptions(g->Options() | goTabs);
    // Each way of leaving an editor the user did not touch.
    const std::pair<const char *, std::function<void()>> closings[] = {
        {"Escape", [] { PressKey(VK_ESCAPE); }},
        {"Enter", [] { PressKey(VK_RETURN); }},
        {"Tab", [] { PressKey(VK_TAB); }},
        {"click elsewhere",
         [g] {
             const TRect r = g->CellRect(1, 2);
             Click(g, r.Left + 5, r.Top + 5);
         }},
    };
    for (const auto &[how, close] : closings) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(how) + " on kind " + std::to_string(int(k.kind)) + " over " + k.start);
            col->SetEditor(k.kind);
            g->FocusCell(3, 1);
            g->SetFocus();
            g->SetCells(3, 1, QString::fromLatin1(k.start));
            done = 0;
            PressKey(VK_F2);
            ASSERT_TRUE(g->EditMode());
            close();
            if (g->EditMode())
                g->HideInplaceEdit();
            EXPECT_EQ(g->Cells(3, 1), QString::fromLatin1(k.start));
            if (std::string(how) == "Escape")
                EXPECT_EQ(done, 1);
        }
    }
    // Closing with no edit open changes nothing and tells nobody.
    g->HideCellEdit();
    EXPECT_EQ(done, 1);
}

// Whether the user acted decides the write, the same for every editor kind:
// what the user enters is written also when it equals what the editor made
// of a cell it cannot read ("abc" shows as 0, an unreadable date as today);
// a close without an action, Escape, and keys the editor refuses leave the
// cell alone. A number beyond the int range opens at the range's end.
TEST_F(GridEditorsTest, AValueTheUserEntersIsWrittenEvenWhenItEqualsTheEditorsReading)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    for (const char *s : {"READ", "WRITE", "BOTH"})
        col->ComboItems()->Add(QString::fromLatin1(s));
    const QString today = DateToStr(Date());
    auto type = [](const char *s) {
        return [t = QString::fromLatin1(s)] {
            TypeText(t);
            PressKey(VK_RETURN);
        };
    };
    auto keys = [](std::initializer_list<WORD> list) {
        return [ks = std::vector<WORD>(list)] {
            for (WORD k : ks)
                PressKey(k);
        };
    };
    struct Case
    {
        const char *what;
        TEditorType kind;
        const char *start;
        std::function<void()> edit;
        QString expected;
        // The date and time editor writes the time too: only the date is known.
        bool datePart = false;
    } cases[] = {
        {"0 typed over abc", edSpinEdit, "abc", [] { TypeText("0"); PressKey(VK_RETURN); }, "0"},
        {"stepped up and back", edSpinEdit, "abc", [] { PressKey(VK_UP); PressKey(VK_DOWN); PressKey(VK_RETURN); },
         "0"},
        {"typed, then Escape", edSpinEdit, "abc", [] { TypeText("0"); PressKey(VK_ESCAPE); }, "abc"},
        {"today picked over a bad date", edDateEdit, "not a date",
         [] { PressKey(VK_F4); PressKey(VK_F4); PressKey(VK_RETURN); }, today},
        {"today picked, then Escape", edDateEdit, "not a date",
         [] { PressKey(VK_F4); PressKey(VK_F4); PressKey(VK_ESCAPE); }, "not a date"},
        {"today picked in the date and time editor", edDateTimeEdit, "not a date",
         [] { PressKey(VK_F4); PressKey(VK_F4); PressKey(VK_RETURN); }, today, true},
        {"day stepped up and back in the date and time editor", edDateTimeEdit, "not a date",
         [] { PressKey(VK_UP); PressKey(VK_DOWN); PressKey(VK_RETURN); }, today, true},
        {"date and time stepped, then Escape", edDateTimeEdit, "not a date",
         [] { PressKey(VK_UP); PressKey(VK_DOWN); PressKey(VK_ESCAPE); }, "not a date"},
        {"date and time opened and closed", edDateTimeEdit, "not a date", [] { PressKey(VK_RETURN); }, "not a date"},
        {"text: refused keys", edNumeric, "abc", type("xyz"), "abc"},
        {"text: typed back to the same", edNormal, "ab",
         [] {
             PressKey(VK_END);
             TypeText(QStringLiteral("c"));
             PressKey(VK_BACK);
             PressKey(VK_RETURN);
         },
         "ab"},
        {"spin: refused keys", edSpinEdit, "abc", type("xyz"), "abc"},
        {"spin: 0 typed", edSpinEdit, "abc", type("0"), "0"},
        {"float spin: refused keys", edFloatSpinEdit, "abc", type("xyz"), "abc"},
        {"float spin: stepped up and back", edFloatSpinEdit, "abc", keys({VK_UP, VK_DOWN, VK_RETURN}), "0.00"},
        {"date spin: refused keys", edDateSpinEdit, "no date", type("xyz"), "no date"},
        {"date spin: stepped up and back", edDateSpinEdit, "no date", keys({VK_UP, VK_DOWN, VK_RETURN}), today},
        {"time spin: refused keys", edTimeSpinEdit, "10:30", type("xyz"), "10:30"},
        {"numeric edit button: refused keys", edNumericEditBtn, "abc", type("xyz"), "abc"},
        {"edit button: typed", edEditBtn, "ab",
         [type] {
             PressKey(VK_END);
             type("c")();
         },
         "abc"},
        {"edit combo: opened and closed", edComboEdit, "typed", keys({VK_RETURN}), "typed"},
        {"list combo: stepped", edComboList, "READ", keys({VK_DOWN, VK_RETURN}), "WRITE"},
        {"date: stepped, then Escape", edDateEdit, "not a date", keys({VK_UP, VK_ESCAPE}), "not a date"},
        {"time: opened and closed", edTimeEdit, "25:99", keys({VK_RETURN}), "25:99"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        col->SetEditor(k.kind);
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, QString::fromLatin1(k.start));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        k.edit();
        if (g->EditMode())
            g->HideInplaceEdit();
        if (k.datePart)
            EXPECT_EQ(g->Cells(3, 1).section(u' ', 0, 0), k.expected) << g->Cells(3, 1).toStdString();
        else
            EXPECT_EQ(g->Cells(3, 1), k.expected);
    }

    col->SetEditor(edSpinEdit);
    for (const auto &[start, shown] : {std::pair{"99999999999", "2147483647"}, std::pair{"-99999999999", "-2147483648"}}) {
        g->FocusCell(3, 1);
        g->SetCells(3, 1, QString::fromLatin1(start));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        EXPECT_EQ(g->SpinEdit()->Text(), QString::fromLatin1(shown));
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(3, 1), QString::fromLatin1(start)) << "opened and closed untouched";
    }
}

TEST_F(GridEditorsTest, EscapeAfterAPastePutsTheCellBack)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    for (TEditorType kind : {edNormal, edEditBtn}) {
        SCOPED_TRACE(int(kind));
        col->SetEditor(kind);
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, QStringLiteral("before"));
        Clipboard()->SetAsText(QStringLiteral("pasted"));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        PressKey('V', ssCtrl);
        PressKey(VK_ESCAPE);
        if (g->EditMode())
            g->HideInplaceEdit();
        EXPECT_EQ(g->Cells(3, 1), QStringLiteral("before"));
        // A paste kept with Enter stays.
        PressKey(VK_F2);
        PressKey(VK_END);
        PressKey('V', ssCtrl);
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(3, 1), QStringLiteral("beforepasted"));
    }
}

TEST_F(GridEditorsTest, DropDownKindsEditAsText)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    for (TEditorType kind : {edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown,
                             edDetailDropDown, edGridDropDown, edColorPickerDropDown, edImagePickerDropDown,
                             edLoomGridDropDown}) {
        col->SetEditor(kind);
        g->FocusCell(3, 1);
        g->SetCells(3, 1, QStringLiteral("v"));
        PressKey(VK_F2);
        ASSERT_TRUE(g->NormalEdit() && g->NormalEdit()->Visible()) << int(kind);
        PressKey(VK_END);
        TypeText(QStringLiteral("1"));
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(3, 1), QStringLiteral("v1")) << int(kind);
    }
}

TEST_F(GridEditorsTest, RefusedValidationKeepsTheComboOpen)
{
    ZAzoRadoroDero *g = NewGrid();
    // Only "BOTH" passes.
    g->OnCellValidate = [](TObject *, int, int, QString &Value, bool &Valid) { Valid = Value == QStringLiteral("BOTH"); };
    g->FocusCell(2, 1);
    g->SetCells(2, 1, QStringLiteral("BOTH"));
    PressKey(VK_F2);
    PressKey(VK_END);
    TypeText(QStringLiteral("X"));
    PressKey(VK_RETURN);
    EXPECT_TRUE(ComboOpen(g));
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("BOTHX"));
    EXPECT_EQ(g->Combobox()->SelLength(), 5); // the edit style selects it
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("BOTH"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("BOTH"));

    // The list style keeps its item; an accepted choice is written.
    g->FocusCell(1, 1);
    g->SetCells(1, 1, QStringLiteral("BOTH"));
    PressKey(VK_F2);
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    EXPECT_TRUE(ComboOpen(g));
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("WRITE"));
    // Leaving the refused item by the focus writes nothing.
    g->SetFocus();
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("BOTH"));
    PressKey(VK_F2);
    PressKey(VK_UP);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("BOTH"));
}

TEST_F(GridEditorsTest, EditComboWalksAndCompletes)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Navigation()->CursorWalkEditor = true;
    g->Navigation()->CursorWalkAlwaysEdit = false;
    g->Lookup = true;
    g->FocusCell(2, 1);
    std::vector<TObject *> senders;
    g->OnKeyPress = [&](TObject *Sender, TKeyChar &) { senders.push_back(Sender); };
    PressKey(VK_F2);
    TypeText(QStringLiteral("wr"));
    // Typed text is completed from the items; the completion is selected.
    EXPECT_EQ(g->Combobox()->Text(), QStringLiteral("wrITE"));
    EXPECT_EQ(g->Combobox()->SelStart(), 2);
    EXPECT_EQ(g->Combobox()->SelLength(), 3);
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.back(), g->Combobox()); // the combo is the sender while it edits
    // Right at the end of the text leaves the cell with the text.
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    EXPECT_FALSE(ComboOpen(g));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("wrITE"));
    EXPECT_EQ(g->Col(), 3);
    EXPECT_TRUE(g->Focused());
}

TEST_F(GridEditorsTest, SpinKeysAndButtons)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SetEditor(edSpinEdit);
    col->SpinMin = 2;
    col->SpinMax = 9;
    int validations = 0;
    std::vector<std::pair<int, bool>> clicks;
    g->OnCellValidate = [&](TObject *, int, int, QString &, bool &) { ++validations; };
    g->OnSpinClick = [&](TObject *, int, int, int v, bool up) { clicks.push_back({v, up}); };
    g->FocusCell(3, 1);
    g->SetCells(3, 1, QStringLiteral("5"));
    PressKey(VK_F2);
    // Up and Down step the value and stay in the cell without validating.
    PressKey(VK_UP);
    PressKey(VK_UP);
    PressKey(VK_DOWN);
    EXPECT_EQ(g->SpinEdit()->Text(), QStringLiteral("6"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(validations, 0);
    EXPECT_TRUE(clicks.empty());
    // End gives the minimum and Home the maximum, each reported as not up.
    PressKey(VK_END);
    EXPECT_EQ(g->SpinEdit()->Text(), QStringLiteral("2"));
    PressKey(VK_HOME);
    EXPECT_EQ(g->SpinEdit()->Text(), QStringLiteral("9"));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_pair(2, false));
    EXPECT_EQ(clicks[1], std::make_pair(9, false));
    // The buttons report up and down.
    clicks.clear();
    Click(g->SpinEdit()->Button()->DownButton());
    Click(g->SpinEdit()->Button()->UpButton());
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_pair(8, false));
    EXPECT_EQ(clicks[1], std::make_pair(9, true));
    PressKey(VK_RETURN);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("9"));
}

TEST_F(GridEditorsTest, SpinWithoutLimitsStopsAtTheEndsOfInt)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edSpinEdit); // no limits by default
    const struct
    {
        const char *start;
        WORD key;
        const char *expected;
    } cases[] = {
        {"2147483647", VK_UP, "2147483647"},
        {"2147483646", VK_UP, "2147483647"},
        {"-2147483648", VK_DOWN, "-2147483648"},
    };
    for (const auto &k : cases) {
        g->FocusCell(3, 1);
        g->SetCells(3, 1, QString::fromLatin1(k.start));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode()) << k.start;
        PressKey(k.key);
        PressKey(k.key);
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(3, 1), QString::fromLatin1(k.expected)) << k.start;
    }
}

TEST_F(GridEditorsTest, ButtonEditorFiltersAndPaste)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SetEditor(edFloatEditBtn);
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    g->FocusCell(3, 1);
    std::vector<TObject *> senders;
    g->OnKeyPress = [&](TObject *Sender, TKeyChar &) { senders.push_back(Sender); };
    PressKey(VK_F2);
    Beeps();
    // One decimal separator; the thousand separator drops silently; "-" only first.
    TypeText(QStringLiteral("-1,5,2.3-"));
    EXPECT_EQ(g->BtnEdit()->Text(), QStringLiteral("-1,523"));
    EXPECT_EQ(Beeps(), 1u);
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.back(), g); // the grid is the sender for the button editor
    // A paste replaces the selection; a line break at its end goes.
    Clipboard()->SetAsText(QStringLiteral("42\r\n"));
    PressKey('A', ssCtrl);
    PressKey('V', ssCtrl);
    EXPECT_EQ(g->BtnEdit()->Text(), QStringLiteral("42"));
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("42"));
}

TEST_F(GridEditorsTest, DatePickerMovesOnAfterATypedField)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edDateEdit);
    g->DateTimePicker()->SetFormat(QStringLiteral("dd/MM/yyyy"));
    g->FocusCell(3, 1);
    g->SetCells(3, 1, QStringLiteral("15/03/2024"));
    PressKey(VK_F2);
    ASSERT_TRUE(g->DateTimePicker()->Visible());
    // The two digits of the day move on to the month, the month's to the
    // year; the year, the last field, keeps the caret.
    TypeText(QStringLiteral("20"));
    ProcessMessages();
    EXPECT_EQ(g->DateTimePicker()->CurrentField(), 1);
    TypeText(QStringLiteral("05"));
    ProcessMessages();
    EXPECT_EQ(g->DateTimePicker()->CurrentField(), 2);
    TypeText(QStringLiteral("2023"));
    ProcessMessages();
    EXPECT_EQ(g->DateTimePicker()->CurrentField(), 2);
    PressKey(VK_RETURN);
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("20/05/2023"));
}

namespace {

// A custom editor: a plain edit box over the cell.
class TEditBoxLink : public TEditLink
{
public:
    using TEditLink::TEditLink;
    TEdit *Edit = nullptr;
    TWinControl *GetEditControl() override { return Edit; }
    void CreateEditor(TWinControl *AParent) override
    {
        if (!Edit) {
            Edit = new TEdit(this);
            Edit->SetParent(AParent);
        }
    }
    void SetEditorValue(const QString &S) override { Edit->SetText(S); }
    QString GetEditorValue() override { return Edit->Text(); }
};

} // namespace

TEST_F(GridEditorsTest, CustomEditorLinkEditsTheCell)
{
    ZAzoRadoroDero *g = NewGrid();
    auto *link = new TEditBoxLink(Form);
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SetEditor(edCustom);
    col->EditLink = link;
    g->FocusCell(3, 1);
    g->SetCells(3, 1, QStringLiteral("abc"));
    PressKey(VK_F2);
    ASSERT_TRUE(link->Edit && link->Edit->Visible());
    EXPECT_EQ(link->Edit->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(link->Edit->Focused());
    EXPECT_EQ(link->EditCell(), TPoint(3, 1));
    PressKey(VK_END);
    TypeText(QStringLiteral("d"));
    // A click on another cell ends the edit with the link's value.
    const TRect r = g->CellRect(1, 2);
    Click(g, r.Left + 5, r.Top + 5);
    EXPECT_FALSE(link->Edit->Visible());
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("abcd"));
}

// The date picker in a cell sits flat: two lines in the window colour
// over its border.
TEST_F(GridEditorsTest, DatePickerBorderIsTwoWindowColouredLines)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edDateEdit);
    g->SetColor(0x80FF80);
    g->FocusCell(3, 1);
    g->SetCells(3, 1, QStringLiteral("15/03/2024"));
    PressKey(VK_F2);
    TGridDatePicker *p = g->DateTimePicker();
    ASSERT_TRUE(p->Visible());
    ProcessMessages();
    const QImage img = *p->WindowDC()->Image();
    const TColor window = ColorToRGB(clWindow);
    for (const QPoint &at : {QPoint(0, 5), QPoint(1, 5), QPoint(p->Width() / 2, 0), QPoint(p->Width() / 2, 1),
                             QPoint(p->Width() - 1, 5), QPoint(p->Width() - 2, 5),
                             QPoint(p->Width() / 2, p->Height() - 1), QPoint(p->Width() / 2, p->Height() - 2)}) {
        const QRgb px = img.pixel(at);
        EXPECT_EQ(RGB(qRed(px), qGreen(px), qBlue(px)), window) << at.x() << "," << at.y();
    }
    PressKey(VK_ESCAPE);
}

// A press on an always-visible spin button opens the spin editor with the
// value stepped once, up in the button's upper half and down in its lower.
TEST_F(GridEditorsTest, SpinButtonPressOpensAndSteps)
{
    ZAzoRadoroDero *g = NewGrid();
    TGridColumnItem *col = g->Columns()->Items(3);
    col->SetEditor(edSpinEdit);
    col->SpinMin = 0;
    col->SpinMax = 100;
    g->ControlLook()->SpinButtonsAlwaysVisible = true;
    g->MouseActions()->DirectEdit = true;
    std::vector<std::pair<int, bool>> clicks;
    g->OnSpinClick = [&](TObject *, int, int, int v, bool up) { clicks.push_back({v, up}); };
    struct Case
    {
        int row;
        bool lower;
        const char *shown;
    } cases[] = {{1, false, "6"}, {2, true, "4"}};
    for (const Case &k : cases) {
        g->SetCells(3, k.row, QStringLiteral("5"));
        const TRect r = g->CellRect(3, k.row);
        Click(g, r.Right - 6, k.lower ? r.Bottom - 4 : r.Top + 4);
        ASSERT_TRUE(g->SpinEdit()->Visible()) << k.row;
        EXPECT_EQ(g->SpinEdit()->Text(), QString::fromLatin1(k.shown)) << k.row;
        PressKey(VK_RETURN);
        EXPECT_EQ(g->Cells(3, k.row), QString::fromLatin1(k.shown)) << k.row;
    }
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(clicks[0].second);
    EXPECT_FALSE(clicks[1].second);
    // A press left of the buttons opens the editor unstepped.
    g->SetCells(3, 3, QStringLiteral("5"));
    const TRect r = g->CellRect(3, 3);
    Click(g, r.Left + 10, r.Top + 4);
    ASSERT_TRUE(g->SpinEdit()->Visible());
    EXPECT_EQ(g->SpinEdit()->Text(), QStringLiteral("5"));
    PressKey(VK_ESCAPE);
}

// The button editor leaves on an arrow key or Esc by hiding: the grid moves
// (or stays on Esc with the cell's text back), and no end-of-edit
// notification is sent.
TEST_F(GridEditorsTest, ButtonEditorArrowsAndEscOnlyHide)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edButton);
    int done = 0;
    g->OnEditingDone = [&](TObject *) { ++done; };
    struct Case
    {
        WORD key;
        int col, row;
    } cases[] = {{VK_DOWN, 3, 2}, {VK_RIGHT, 4, 1}, {VK_ESCAPE, 3, 1}};
    for (const Case &k : cases) {
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, QStringLiteral("abc"));
        PressKey(VK_F2);
        ASSERT_TRUE(g->Btn()->Visible()) << k.key;
        PressKey(k.key);
        ProcessMessages();
        EXPECT_FALSE(g->Btn()->Visible()) << k.key;
        EXPECT_FALSE(g->Btn()->Enabled()) << k.key;
        EXPECT_FALSE(g->EditMode()) << k.key;
        EXPECT_TRUE(g->Focused()) << k.key;
        EXPECT_EQ(TPoint(g->Col(), g->Row()), TPoint(k.col, k.row)) << k.key;
        EXPECT_EQ(g->Cells(3, 1), QStringLiteral("abc")) << k.key;
    }
    EXPECT_EQ(done, 0);
}

TEST_F(GridEditorsTest, AUnitPickedFromTheUnitMenuReachesOnUnitChanged)
{
    ZAzoRadoroDero *g = NewGrid();
    g->Columns()->Items(3)->SetEditor(edUnitEditBtn);
    g->BtnUnitEdit()->Units()->Add(QStringLiteral("ms"));
    g->BtnUnitEdit()->Units()->Add(QStringLiteral("s"));
    struct Case
    {
        const char *name;
        std::vector<WORD> menuKeys;
        QStringList events;
        QString cell;
    };
    const Case cases[] = {
        {"another unit", {VK_DOWN, VK_DOWN, VK_RETURN}, {QStringLiteral("3,1 s")}, QStringLiteral("10s")},
        {"the same unit", {VK_DOWN, VK_RETURN}, {}, QStringLiteral("10ms")},
        {"menu closed", {VK_ESCAPE}, {}, QStringLiteral("10ms")},
    };
    QStringList events;
    g->OnUnitChanged = [&](TObject *, int c, int r, const QString &u) {
        events << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(u);
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        g->FocusCell(3, 1);
        g->SetFocus();
        g->SetCells(3, 1, QStringLiteral("10ms"));
        PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        // The unit menu holds the keyboard while it is open.
        Application->QueueCall([keys = k.menuKeys] {
            for (WORD key : keys)
                PressKey(key);
        });
        Click(g->BtnUnitEdit()->Button()->Button());
        ProcessMessages();
        PressKey(VK_RETURN);
        EXPECT_EQ(events, k.events);
        EXPECT_EQ(g->Cells(3, 1), k.cell);
    }
}
