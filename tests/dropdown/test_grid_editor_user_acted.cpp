// Whether the user acted decides whether an edit writes, the same for every
// cell editor kind: an editor opened by keys and closed with Enter or Tab writes
// exactly when the user acted in it, also where the value the user entered
// equals what the editor made of a cell it cannot read ("abc" shows as 0,
// an unreadable date as today), and never where the user only looked.

#include "dropdown/dropdown_kit.h"
#include "dropdown/gridcelleditors.h"
#include "editors/editor_test.h"
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/rtl/dateutils.h"

using namespace lwtest;

namespace {

class GridEditorUserActed : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        InstallGridDropDownEditors();
    }
    ddtest::SteppingClock Clock;
};

std::function<void()> Keys(std::initializer_list<WORD> List)
{
    return [ks = std::vector<WORD>(List)] {
        for (WORD k : ks)
            PressKey(k);
    };
}

std::function<void()> Typed(const char *Text)
{
    return [t = QString::fromLatin1(Text)] { TypeText(t); };
}

} // namespace

TEST_F(GridEditorUserActed, EveryEditorKindWritesExactlyWhenTheUserActed)
{
    TForm *form = NewForm(460, 220);
    auto *g = new TLoomStringGrid(form);
    g->SetParent(form);
    g->SetBounds(5, 5, 440, 180);
    g->SetColCount(3);
    g->SetRowCount(4);
    g->SetDefaultColWidth(150);
    g->SetOptions(g->Options() | goEditing);
    TEditorType kind = edNormal;
    g->OnGetEditorType = [&](TObject *, int ACol, int, TEditorType &e) {
        if (ACol == 1)
            e = kind;
    };
    g->OnGetEditorProp = [&](TObject *, int, int, TObject *) {
        if (kind == edComboList || kind == edComboEdit) {
            g->ClearComboString();
            for (const char *s : {"READ", "WRITE", "BOTH"})
                g->AddComboString(QString::fromLatin1(s));
        }
    };
    form->Show();
    g->SetFocus();
    const QString today = DateToStr(Date());

    struct Case
    {
        const char *what;
        TEditorType kind;
        const char *start;
        // The user's action; the value it leaves (for the date and time
        // editor only the date part is known).
        std::function<void()> act;
        QString acted;
        bool datePart = false;
    } cases[] = {
        {"text", edNormal, "ab", [] { PressKey(VK_END); TypeText(QStringLiteral("c")); }, "abc"},
        {"spin: 0 typed over abc", edSpinEdit, "abc", Typed("0"), "0"},
        {"float spin: stepped up and back", edFloatSpinEdit, "abc", Keys({VK_UP, VK_DOWN}), "0.00"},
        {"date spin: stepped up and back", edDateSpinEdit, "no date", Keys({VK_UP, VK_DOWN}), today},
        {"list combo: stepped", edComboList, "READ", Keys({VK_DOWN}), "WRITE"},
        {"edit combo: typed", edComboEdit, "READ", [] { PressKey(VK_END); TypeText(QStringLiteral("X")); }, "READX"},
        {"edit button: typed", edEditBtn, "ab", [] { PressKey(VK_END); TypeText(QStringLiteral("c")); }, "abc"},
        {"numeric edit button: typed", edNumericEditBtn, "12", [] { PressKey(VK_END); TypeText(QStringLiteral("3")); },
         "123"},
        {"unit edit button: typed", edUnitEditBtn, "10", [] { PressKey(VK_END); TypeText(QStringLiteral("5")); }, "105"},
        {"time spin: stepped up and back", edTimeSpinEdit, "10:30", Keys({VK_UP, VK_DOWN}), "10:30:00"},
        {"time: stepped up and back", edTimeEdit, "10:30", Keys({VK_UP, VK_DOWN}), "10:30:00"},
        {"time picker drop-down: typed", edTimePickerDropDown, "abc", Typed("0"), "00:00:00"},
        {"date: today picked over a bad date", edDateEdit, "not a date", Keys({VK_F4, VK_F4}), today},
        {"date and time: stepped up and back", edDateTimeEdit, "not a date", Keys({VK_UP, VK_DOWN}), today, true},
        {"trackbar drop-down: typed back to its reading of abc", edTrackbarDropDown, "abc",
         Typed("0"), "0"},
        {"memo drop-down: typed", edMemoDropDown, "ab", Typed("c"), "cab"},
        {"calculator drop-down: a number typed", edCalculatorDropDown, "12", Typed("3"), "3.00"},
    };
    // Enter, and Tab with the grid's Tab option on, end the edit.
    g->SetOptions(g->Options() | goTabs);
    for (const auto &[closing, close] : {std::pair{"Enter", VK_RETURN}, std::pair{"Tab", VK_TAB}}) {
        for (const Case &k : cases) {
            for (const bool act : {false, true}) {
                SCOPED_TRACE(std::string(k.what) + (act ? ", acted, " : ", not acted, ") + closing);
                kind = k.kind;
                g->FocusCell(1, 1, true);
                g->SetFocus();
                g->SetCells(1, 1, QString::fromLatin1(k.start));
                PressKey(VK_F2);
                ASSERT_TRUE(g->EditMode() || (g->NormalEdit() && g->NormalEdit()->Visible()));
                if (act)
                    k.act();
                PressKey(WORD(close));
                if (g->EditMode())
                    g->HideInplaceEdit();
                const QString cell = g->Cells(1, 1);
                if (!act)
                    EXPECT_EQ(cell, QString::fromLatin1(k.start));
                else if (k.datePart)
                    EXPECT_EQ(cell.section(u' ', 0, 0), k.acted) << cell.toStdString();
                else
                    EXPECT_EQ(cell, k.acted);
            }
        }
    }
}
