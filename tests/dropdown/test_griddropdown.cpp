// The grid drop-down as a user meets it: item mode (typed lookup in the
// open grid, narrowing the rows down while typing, sorting by a click on the
// header that keeps the chosen item), grid mode (rows the owner filled, the
// ItemIndex edges, wrapped columns measured from the grid's own cells),
// Escape restoring what the opening found, and the grid's notifications
// passed on as OnGrid events.

#include "dropdown/dropdown_kit.h"
#include "dropdown/griddropdown.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

struct GridOnForm : ddtest::ControlOnForm<TCustomLoomGridDropDown>
{
    explicit GridOnForm(const QList<QStringList> &items = {})
    {
        Control->Columns()->Add()->Header = QStringLiteral("Name");
        Control->Columns()->Add()->Header = QStringLiteral("Code");
        for (const QStringList &i : items) {
            TDropDownItem *item = Control->Items()->Add();
            for (const QString &t : i)
                item->Text()->Add(t);
        }
        Control->EndUpdate();
        Control->OnSelect = [this](TObject *) { ++Selects; };
        Control->OnDropUp = [this](TObject *, bool) { UpIndexes << Control->ItemIndex(); };
    }
    griddropdown::TLoomColGrid *Grid() const { return Control->Grid(); }
    int Selects = 0;
    QList<int> UpIndexes;
};

const QList<QStringList> kFruit = {{"cherry", "3"}, {"apple", "1"}, {"banana", "2"}, {"date", "4"},
                                   {"blackberry", "5"}};

} // namespace

TEST(GridDropDown, ItemModeFillsTheGridAndAClickPicks)
{
    GridOnForm f(kFruit);
    ASSERT_TRUE(f.Open());
    griddropdown::TLoomColGrid *g = f.Grid();
    ASSERT_TRUE(g && g->Showing());
    EXPECT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("4"));
    EXPECT_EQ(f.Control->RowToItem(4), 3);
    const TPoint at = ddtest::Centre(g->CellRect(0, 3));
    Click(g, at.X, at.Y);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("banana"));
    EXPECT_EQ(f.Selects, 1);
    EXPECT_EQ(f.UpIndexes, QList<int>{2});
}

TEST(GridDropDown, EscapeRestoresWhatTheOpeningFound)
{
    GridOnForm f(kFruit);
    f.Control->SetItemIndex(1);
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(f.Control->ItemIndex(), 3);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("apple"));
    // OnDropUp already sees the restored item.
    EXPECT_EQ(f.UpIndexes, QList<int>{1});
}

TEST(GridDropDown, TypedLookupInTheOpenGrid)
{
    struct Row
    {
        TDropDownStyle Style;
        QString Typed;
        int Index;
        QString Entry;
    };
    // dsDropDown keeps the entry growing without a match; dsDropDownList
    // restarts it with the character when that alone matches.
    for (const Row &r : {Row{dsDropDown, "bl", 4, "bl"}, Row{dsDropDown, "bx", 2, QString()},
                         Row{dsDropDownList, "bd", 3, "d"}}) {
        GridOnForm f(kFruit);
        f.Control->SetStyle(r.Style);
        ASSERT_TRUE(f.Open());
        TypeText(r.Typed);
        EXPECT_EQ(f.Control->ItemIndex(), r.Index) << r.Typed.toStdString();
        EXPECT_EQ(f.Control->LookupEntry(), r.Entry) << r.Typed.toStdString();
        EXPECT_EQ(f.Control->Text(), kFruit[r.Index][0]) << r.Typed.toStdString();
        PressKey(VK_ESCAPE);
    }
}

TEST(GridDropDown, NarrowDownFiltersTheRowsWhileTyping)
{
    GridOnForm f(kFruit);
    f.Control->LookupMethod = lmNarrowDown;
    ASSERT_TRUE(f.Open());
    griddropdown::TLoomColGrid *g = f.Grid();
    TypeText(QStringLiteral("an"));
    // "banana" alone contains "an".
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("banana"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("banana"));
    PressKey(VK_BACK);
    // An entry of blanks only removes the filters.
    TypeText(QStringLiteral(" "));
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    TypeText(QStringLiteral(" "));
    EXPECT_EQ(g->RowCount(), 6);
    PressKey(VK_ESCAPE);
}

TEST(GridDropDown, SortingKeepsTheChosenItem)
{
    GridOnForm f(kFruit);
    f.Control->Sorting = gsSingleColumn;
    f.Control->SetItemIndex(3); // date
    ASSERT_TRUE(f.Open());
    griddropdown::TLoomColGrid *g = f.Grid();
    EXPECT_EQ(g->Row(), 4);
    const TPoint at = ddtest::Centre(g->CellRect(0, 0));
    Click(g, at.X, at.Y);
    // Sorted by name: apple, banana, blackberry, cherry, date.
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("apple"));
    EXPECT_EQ(g->Cells(0, 5), QStringLiteral("date"));
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(f.Control->RowToItem(5), 3);
    PressKey(VK_RETURN);
    EXPECT_EQ(f.Control->ItemIndex(), 3);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("date"));
}

TEST(GridDropDown, GridModeUsesTheOwnersRows)
{
    GridOnForm f;
    f.Control->UseItems = false;
    griddropdown::TLoomColGrid *g = f.Grid();
    g->SetColCount(2);
    g->SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        g->SetCells(0, r, QStringLiteral("row %1").arg(r));
        g->SetCells(1, r, QStringLiteral("a text that is long enough to wrap in a narrow column %1").arg(r));
    }
    // No entry behind the last row; 0 is row 1.
    f.Control->SetItemIndex(3);
    EXPECT_EQ(f.Control->ItemIndex(), -1);
    f.Control->SetItemIndex(0);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("row 1"));
    EXPECT_EQ(f.Control->GetItemCount(), 3);
    // A wrapped column is measured from the grid's cells: there are no items.
    f.Control->Columns()->Items(1)->Wordwrap = true;
    f.Control->Columns()->Items(1)->Width = 60;
    f.Control->AutoSizeColumns = false;
    ASSERT_TRUE(f.Open());
    EXPECT_GT(g->RowHeights(1), 24);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("row 2"));
}

TEST(GridDropDown, TheGridsNotificationsArePassedOn)
{
    GridOnForm f(kFruit);
    f.Control->Columns()->Items(1)->Color = 0x00FF00;
    QList<TColor> brushColours;
    QStringList floatFormats;
    f.Control->OnGridGetCellColor = [&](TObject *, int, int ACol, TGridDrawState, TBrush *B, TFont *) {
        if (ACol == 1)
            brushColours << B->Color();
    };
    f.Control->OnGridGetFloatFormat = [&](TObject *, int, int, bool &, QString &Format) { floatFormats << Format; };
    int draws = 0;
    ASSERT_TRUE(f.Open());
    Screenshot(f.Grid());
    ASSERT_FALSE(brushColours.isEmpty());
    EXPECT_EQ(brushColours.first(), TColor(0x00FF00));
    for (const QString &s : floatFormats)
        EXPECT_TRUE(s.isEmpty());
    // A custom draw handler set while open takes effect at the next opening.
    f.Control->OnGridCustomCellDraw = [&](TObject *, TCanvas *, int, int, TGridDrawState, const TRect &, bool) {
        ++draws;
    };
    Screenshot(f.Grid());
    EXPECT_EQ(draws, 0);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(f.Open());
    Screenshot(f.Grid());
    EXPECT_GT(draws, 0);
    // Keys in the grid reach OnGridKeyDown with the control as Sender.
    TObject *sender = nullptr;
    f.Control->OnGridKeyDown = [&](TObject *s, WORD &, TShiftState) { sender = s; };
    PressKey(VK_DOWN);
    EXPECT_EQ(sender, f.Control);
    PressKey(VK_ESCAPE);
}

TEST(GridDropDown, GridEditableKeepsThePopupOpenOnEnter)
{
    GridOnForm f(kFruit);
    f.Control->GridEditable = true;
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_TRUE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    EXPECT_EQ(f.Selects, 1);
    PressKey(VK_ESCAPE);
}

// The pop-up opens on the current row: F4 and Enter right away keep it, in
// item mode and with the owner's rows.
TEST(GridDropDown, EnterRightAfterOpeningKeepsTheCurrentRow)
{
    for (const bool items : {true, false}) {
        SCOPED_TRACE(items ? "items" : "rows");
        QList<QStringList> rows;
        for (int i = 0; i < 5; ++i)
            rows << QStringList{QStringLiteral("Row %1").arg(i), QString::number(i)};
        GridOnForm f(items ? rows : QList<QStringList>{});
        if (!items) {
            f.Control->UseItems = false;
            griddropdown::TLoomColGrid *g = f.Grid();
            g->SetColCount(2);
            g->SetRowCount(6);
            for (int r = 1; r < 6; ++r)
                for (int c = 0; c < 2; ++c)
                    g->SetCells(c, r, rows[r - 1][c]);
        }
        f.Control->SetItemIndex(3);
        ASSERT_EQ(f.Control->Text(), QStringLiteral("Row 3"));
        PressKey(VK_F4);
        ASSERT_TRUE(f.Control->DroppedDown());
        EXPECT_EQ(f.Grid()->Row(), 4);
        PressKey(VK_RETURN);
        EXPECT_FALSE(f.Control->DroppedDown());
        EXPECT_EQ(f.Control->ItemIndex(), 3);
        EXPECT_EQ(f.Control->Text(), QStringLiteral("Row 3"));
        // Alt+Down opens it too; a row moved to is the one Enter keeps.
        PressKey(VK_DOWN, ssAlt);
        ASSERT_TRUE(f.Control->DroppedDown());
        PressKey(VK_UP);
        PressKey(VK_RETURN);
        EXPECT_EQ(f.Control->Text(), QStringLiteral("Row 2"));
    }
}
