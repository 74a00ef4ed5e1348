// An open cell editor while a program or a timer moves rows and columns
// under it (removes, inserts, sorts, hides, moves, filters, swaps): the
// typed value lands in the cell it was typed into, a refused value nowhere,
// for the text editor and the date-and-time editor.

#include "editors/editor_test.h"
#include "grid/edit_layout_test.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

class GridEditLayoutTest : public EditorTest
{
protected:
    TLoomStringGrid *TextGrid()
    {
        return edit_layout::LayoutGrid(NewForm(450, 200), [](int c, int r) {
            return QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r);
        });
    }
    // Columns 1 and 2 edit with the date-and-time editor; each cell holds
    // a date of its own.
    TLoomStringGrid *DateTimeGrid()
    {
        TLoomStringGrid *g = edit_layout::LayoutGrid(NewForm(450, 200), [](int c, int r) {
            return QStringLiteral("%1/%2/2024 10:30").arg(r * 3, 2, 10, QChar(u'0')).arg(c, 2, 10, QChar(u'0'));
        });
        g->OnGetEditorType = [](TObject *, int ACol, int, TEditorType &e) {
            if (ACol == 1 || ACol == 2)
                e = edDateTimeEdit;
        };
        return g;
    }
};

} // namespace

TEST_F(GridEditLayoutTest, TheTextEditorsValueLandsInItsCell)
{
    edit_layout::ExpectTheValueLandsInItsCellOrNowhere(
        [this] { return TextGrid(); },
        [] {
            PressKey(VK_END);
            TypeText(QStringLiteral("X"));
        },
        QStringLiteral("b4X"), true);
}

// A value the validation refuses is written nowhere: the cell keeps its text.
TEST_F(GridEditLayoutTest, ARefusedValueLandsNowhere)
{
    edit_layout::ExpectTheValueLandsInItsCellOrNowhere(
        [this] {
            TLoomStringGrid *g = TextGrid();
            g->OnCellValidate = [](TObject *, int, int, QString &Value, bool &Valid) { Valid = !Value.endsWith(u'X'); };
            return g;
        },
        [] {
            PressKey(VK_END);
            TypeText(QStringLiteral("X"));
        },
        QString(), false);
}

TEST_F(GridEditLayoutTest, TheDateAndTimeEditorsValueLandsInItsCell)
{
    edit_layout::ExpectTheValueLandsInItsCellOrNowhere([this] { return DateTimeGrid(); }, [] { PressKey(VK_UP); },
                                                       QStringLiteral("13/02/2024 10:30"), true);
}
