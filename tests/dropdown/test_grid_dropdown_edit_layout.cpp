// A grid's drop-down cell editor open while a program or a timer moves rows
// and columns under it: the typed value lands in the cell it was typed into.

#include "dropdown/dropdown_kit.h"
#include "dropdown/gridcelleditors.h"
#include "editors/editor_test.h"
#include "grid/edit_layout_test.h"

using namespace lwtest;

namespace {

class GridDropDownEditLayout : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        InstallGridDropDownEditors();
    }
    ddtest::SteppingClock Clock;
};

} // namespace

TEST_F(GridDropDownEditLayout, TheMemoEditorsValueLandsInItsCell)
{
    edit_layout::ExpectTheValueLandsInItsCellOrNowhere(
        [this] {
            TLoomStringGrid *g = edit_layout::LayoutGrid(NewForm(450, 200), [](int c, int r) {
                return QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r);
            });
            g->OnGetEditorType = [](TObject *, int ACol, int, TEditorType &e) {
                if (ACol == 1 || ACol == 2)
                    e = edMemoDropDown;
            };
            return g;
        },
        // The memo's caret starts at the front.
        [] { TypeText(QStringLiteral("two ")); }, QStringLiteral("two b4"), true);
}
