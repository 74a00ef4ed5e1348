// Filtering the string grid: the row match of the filter items, filter
// levels, incremental filtering, and the filter drop-down a user opens on a
// header cell (picking one entry, or ticking several in the check list).

#include "editors/editor_test.h"
#include "grid/stringgrid.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

// One fixed row; column 1 names, column 2 numbers.
void FilterFill(TLoomStringGrid &g)
{
    g.SetColCount(3);
    g.SetRowCount(7);
    const char *names[] = {"Name", "apple", "banana", "cherry", "apricot", "blueberry", "avocado"};
    const char *numbers[] = {"Qty", "5", "15", "25", "3", "50", "7"};
    for (int r = 0; r < 7; ++r) {
        g.SetCells(1, r, QString::fromUtf8(names[r]));
        g.SetCells(2, r, QString::fromUtf8(numbers[r]));
    }
}

QStringList Names(TLoomStringGrid &g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        out << g.Cells(1, r);
    return out;
}

QStringList FilterList(std::initializer_list<const char *> Items)
{
    QStringList out;
    for (const char *s : Items)
        out << QString::fromUtf8(s);
    return out;
}

struct Item
{
    int column;
    const char *condition;
    TFilterOperation operation;
    TFilterCells data = fcVirtual;
    TFilterMethod method = fmExpression;
    const char *prefix = "";
    const char *suffix = "";
};

} // namespace

TEST(StringGridFilter, RowMatchCombinations)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(2);
    g.SetCells(1, 1, QStringLiteral("Pump 12 kW"));
    g.SetCells(2, 1, QStringLiteral("EUR 40"));
    struct Case
    {
        std::vector<Item> items;
        bool match;
    } cases[] = {
        {{}, true},
        {{{1, "Pump*", foSHORT}}, true},
        {{{1, "Fan*", foSHORT}}, false},
        // A failing foSHORT item ends the evaluation: the foOR cannot save it.
        {{{1, "Fan*", foSHORT}, {2, "*40", foOR}}, false},
        {{{1, "Fan*", foNONE}, {2, "*40", foOR}}, true},
        {{{1, "Pump*", foNONE}, {2, "*41", foAND}}, false},
        {{{1, "Pump*", foNONE}, {2, "*40", foXOR}}, false},
        {{{1, "Fan*", foNONE}, {2, "*40", foXOR}}, true},
        {{{1, "", foSHORT}}, true}, // an empty condition matches
        {{{1, "pump*", foSHORT}}, false},
        {{{1, "Pump 12 kW", foSHORT, fcVirtual, fmLiteral}}, true},
        {{{1, "Pump*", foSHORT, fcVirtual, fmLiteral}}, false},
        // Prefix and suffix come off before matching.
        {{{2, ">39", foSHORT, fcNormal, fmExpression, "EUR "}}, true},
        {{{1, "Pump 12", foSHORT, fcNormal, fmLiteral, "", " kW"}}, true},
        // The whole row, upper-cased, as a plain substring.
        {{{0, "12 KW\nEUR", foSHORT, fcRow}}, true},
        {{{0, "*", foSHORT, fcRow}}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        g.Filter()->Clear();
        for (const Item &it : cases[i].items) {
            TFilterData *f = g.Filter()->Add();
            f->Column = it.column;
            f->Condition = QString::fromUtf8(it.condition);
            f->Operation = it.operation;
            f->Data = it.data;
            f->Method = it.method;
            f->Prefix = QString::fromUtf8(it.prefix);
            f->Suffix = QString::fromUtf8(it.suffix);
        }
        EXPECT_EQ(g.MatchFilter(1), cases[i].match) << "case " << i;
    }
    // A suffix that also occurs earlier stays (only its first occurrence counts).
    g.SetCells(1, 1, QStringLiteral("kW 12 kW"));
    g.Filter()->Clear();
    TFilterData *f = g.Filter()->Add();
    f->Column = 1;
    f->Method = fmLiteral;
    f->Suffix = QStringLiteral("kW");
    f->Condition = QStringLiteral("kW 12 kW");
    EXPECT_TRUE(g.MatchFilter(1));
    // OnCustomFilter decides last.
    g.OnCustomFilter = [](TObject *, int, bool &Accept) { Accept = !Accept; };
    EXPECT_FALSE(g.MatchFilter(1));
}

TEST(StringGridFilter, FilterItemsAndDropDownSettings)
{
    TFilter filter;
    TFilterData *a = filter.Add();
    EXPECT_EQ(a->Operation, foNONE);
    EXPECT_EQ(a->Data, fcVirtual);
    EXPECT_TRUE(a->CaseSensitive);
    a->Column = 2;
    filter.Add()->Column = 1;
    EXPECT_EQ(filter.Items(1)->Operation, foAND);
    filter.Add()->Column = 2;
    EXPECT_EQ(filter.Insert(0)->Operation, foSHORT);
    EXPECT_EQ(filter.Count(), 4);
    // GetColFilter adds exactly one item for a new column.
    TFilterData *c5 = filter.GetColFilter(5);
    EXPECT_EQ(filter.GetColFilter(5), c5);
    EXPECT_EQ(filter.Count(), 5);
    EXPECT_EQ(filter.GetColFilter(2), a);
    // Every item of the column goes, the others keep their order.
    filter.RemoveColumnFilter(2);
    ASSERT_EQ(filter.Count(), 3);
    EXPECT_EQ(filter.Items(0)->Column, 1);
    EXPECT_EQ(filter.Items(2)->Column, 5);
    EXPECT_FALSE(filter.HasFilter(2));
    // Assign copies all but the method.
    TFilterData copy;
    a = filter.Items(0);
    a->Method = fmLiteral;
    a->Prefix = QStringLiteral("p");
    copy.Assign(a);
    EXPECT_EQ(copy.Method, fmExpression);
    EXPECT_EQ(copy.Prefix, "p");

    TFilterDropDown d;
    EXPECT_EQ(d.Width, 150);
    EXPECT_EQ(d.Height, 150);
    EXPECT_EQ(d.Color, clWindow);
    int changes = 0;
    d.OnChange = [&](TObject *) { ++changes; };
    TBitmap b;
    b.SetSize(4, 4);
    d.SetGlyph(&b);
    EXPECT_EQ(changes, 1);
    TFilterDropDown e;
    e.AutoSize = true;
    e.Width = 200;
    d.Assign(&e);
    EXPECT_EQ(d.Width, 200);
    EXPECT_FALSE(d.AutoSize);
}

TEST(StringGridFilter, LevelsComeAndGo)
{
    TLoomStringGrid g;
    FilterFill(g);
    TFilterData *f = g.Filter()->Add();
    f->Column = 1;
    f->Condition = QStringLiteral("a*");
    std::vector<int> progress;
    g.OnFilterProgress = [&](TObject *, short p) { progress.push_back(p); };
    g.SetFilterActive(true);
    EXPECT_EQ(Names(g), FilterList({"apple", "apricot", "avocado"}));
    EXPECT_EQ(g.FilterLevel(), 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // A second level over the first: numbers above 5.
    g.Filter()->Clear();
    f = g.Filter()->Add();
    f->Column = 2;
    f->Condition = QStringLiteral(">5");
    g.ApplyFilter();
    EXPECT_EQ(Names(g), FilterList({"avocado"}));
    EXPECT_EQ(g.FilterLevel(), 2);
    // Removing every filter removes every level, not just the last but one.
    g.RemoveAllFilters();
    EXPECT_EQ(g.FilterLevel(), 0);
    EXPECT_EQ(Names(g), FilterList({"apple", "banana", "cherry", "apricot", "blueberry", "avocado"}));
    EXPECT_EQ(g.Filter()->Count(), 1); // the items stay ...
    g.RemoveAllFilters();
    EXPECT_EQ(g.Filter()->Count(), 0); // ... until no level is left
    EXPECT_FALSE(g.RemoveLastFilter());

    // Switching off brings the rows back; rows hidden otherwise stay hidden.
    f = g.Filter()->Add();
    f->Column = 1;
    f->Condition = QStringLiteral("b*");
    g.HideRow(3); // cherry
    g.SetFilterActive(true);
    EXPECT_EQ(Names(g), FilterList({"banana", "blueberry"}));
    g.SetFilterActive(false);
    EXPECT_EQ(Names(g), FilterList({"apple", "banana", "apricot", "blueberry", "avocado"}));
    g.UnHideRow(3);
    EXPECT_EQ(Names(g), FilterList({"apple", "banana", "cherry", "apricot", "blueberry", "avocado"}));

    // FilterRow hides one failing row at once.
    g.FilterRow(1);
    EXPECT_EQ(Names(g), FilterList({"banana", "cherry", "apricot", "blueberry", "avocado"}));
}

TEST(StringGridFilter, NarrowDownWhileTyping)
{
    TLoomStringGrid g;
    FilterFill(g);
    g.NarrowDown(QStringLiteral("a"), 1);
    EXPECT_EQ(Names(g), FilterList({"apple", "banana", "apricot", "avocado"}));
    g.NarrowDown(QStringLiteral("ap"), 1);
    EXPECT_EQ(Names(g), FilterList({"apple", "apricot"}));
    EXPECT_EQ(g.FilterLevel(), 2);
    g.NarrowDown(QStringLiteral("apr"), 1);
    EXPECT_EQ(Names(g), FilterList({"apricot"}));
    g.NarrowDown(QStringLiteral("ap"), 1); // back one character: one level off
    EXPECT_EQ(Names(g), FilterList({"apple", "apricot"}));
    g.NarrowDown(QString(), 1);
    EXPECT_EQ(g.FilterLevel(), 0);
    EXPECT_EQ(Names(g).size(), 6);

    // Typed character by character, a blank quotes the condition; given at
    // once, it does not.
    g.SetCells(1, 1, QStringLiteral("red apple"));
    g.NarrowDown(QStringLiteral("d"), 1);
    g.NarrowDown(QStringLiteral("d "), 1);
    EXPECT_EQ(g.Filter()->Items(0)->Condition, "\"*d *\"");
    EXPECT_EQ(Names(g), FilterList({"red apple"}));
    g.NarrowDown(QStringLiteral("d a"), -1);
    EXPECT_EQ(g.Filter()->Items(0)->Data, fcRow);
    g.NarrowDown(QStringLiteral("xd a"), 1);
    EXPECT_EQ(g.Filter()->Items(0)->Condition, "*xd a*");
}

TEST(StringGridFilter, HundredThousandRows)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(100001);
    for (int r = 1; r <= 100000; ++r)
        g.SetCells(1, r, QString::number(r));
    TFilterData *f = g.Filter()->Add();
    f->Column = 1;
    f->Condition = QStringLiteral("*5*");
    g.SetFilterActive(true);
    // Numbers 1..100000 holding a 5: 100000 - 9^5 + 1 (for 100000 itself, which has none).
    EXPECT_EQ(g.RowCount() - 1, 100000 - 59049);
    EXPECT_EQ(g.Cells(1, 1), "5");
    EXPECT_EQ(g.Cells(1, 2), "15");
    g.SetFilterActive(false);
    EXPECT_EQ(g.RowCount(), 100001);
    EXPECT_EQ(g.Cells(1, 100000), "100000");
}

// ---- the filter drop-down, as a user works it ---------------------------------------------

namespace {

class FilterDropDownTest : public EditorTest
{
protected:
    TLoomStringGrid *NewGrid()
    {
        Form = NewForm(420, 260);
        auto *g = new TLoomStringGrid(Form);
        g->SetParent(Form);
        g->SetBounds(5, 5, 400, 240);
        FilterFill(*g);
        g->OnGetColumnFilter = [](TObject *, int Col, TStrings *List) {
            if (Col != 1)
                return;
            List->Clear();
            List->Add(QStringLiteral("(All)"));
            List->Add(QStringLiteral("Starts with a=a*"));
            List->Add(QStringLiteral("Starts with b=b*"));
            List->Add(QStringLiteral("cherry"));
        };
        Form->Show();
        g->SetFocus();
        ProcessMessages();
        return g;
    }
    TForm *Form = nullptr;
};

} // namespace

TEST_F(FilterDropDownTest, PickingAnEntryFiltersAndClearShowsAll)
{
    TLoomStringGrid *g = NewGrid();
    EXPECT_FALSE(g->ShowFilterDropDown(2, 0)); // no list for column 2
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    TDropList *list = g->DropList();
    ASSERT_TRUE(list->Visible());
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Items()->Get(1), "Starts with a");
    // Placed under the filter button at the cell's right edge.
    const TRect cell = g->CellRect(1, 0);
    EXPECT_EQ(list->Left(), cell.Right - 16);
    EXPECT_EQ(list->Top(), cell.Top + 16);
    EXPECT_EQ(list->Width(), 150);
    int done = 0;
    g->OnFilterDone = [&](TObject *) { ++done; };
    QString picked;
    g->OnFilterSelect = [&](TObject *, int, int, const QString &Name, QString &) { picked = Name; };
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(picked, "Starts with a");
    EXPECT_EQ(Names(*g), FilterList({"apple", "apricot", "avocado"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g->FilterColumn(), -1);
    EXPECT_TRUE(g->Filter()->HasFilter(1));

    // A plain entry is its own condition; "(All)" removes the column's item.
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    PressKey(VK_END);
    PressKey(VK_RETURN);
    EXPECT_EQ(Names(*g), FilterList({"cherry"}));
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    PressKey(VK_HOME);
    PressKey(VK_RETURN);
    EXPECT_FALSE(g->Filter()->HasFilter(1));
    EXPECT_EQ(Names(*g).size(), 6);
}

TEST_F(FilterDropDownTest, CheckListJoinsTheTickedEntriesWithOr)
{
    TLoomStringGrid *g = NewGrid();
    g->FilterDropDownCheck = true;
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    TDropCheckList *list = g->DropCheckList();
    ASSERT_TRUE(list->Visible());
    // Each tick rebuilds the filter from the ticked entries.
    for (int i : {1, 2, 3}) {
        const TRect item = list->ItemRect(i);
        Click(list, item.Left + 6, (item.Top + item.Bottom) / 2);
    }
    EXPECT_TRUE(list->Visible()); // the check list stays open
    ASSERT_EQ(g->Filter()->Count(), 3);
    EXPECT_EQ(g->Filter()->Items(0)->Operation, foNONE);
    EXPECT_EQ(g->Filter()->Items(1)->Operation, foOR);
    EXPECT_EQ(g->Filter()->Items(2)->Operation, foOR);
    EXPECT_EQ(g->Filter()->Items(2)->Condition, "cherry");
    EXPECT_EQ(Names(*g).size(), 6); // a, b or cherry: every row
    const TRect second = list->ItemRect(2);
    Click(list, second.Left + 6, (second.Top + second.Bottom) / 2); // untick "b*"
    EXPECT_EQ(Names(*g), FilterList({"apple", "cherry", "apricot", "avocado"}));
    EXPECT_EQ(g->FilterLevel(), 1);

    // Opened again, the boxes of the column's conditions are ticked.
    list->SetVisible(false);
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    EXPECT_TRUE(list->Checked(3));
    EXPECT_FALSE(list->Checked(2));
}

TEST_F(FilterDropDownTest, CancelModeOutsideClosesWithoutAChange)
{
    TLoomStringGrid *g = NewGrid();
    ASSERT_TRUE(g->ShowFilterDropDown(1, 0));
    // The cancel notice of a press elsewhere, with the cursor off the list.
    const TRect cell = g->CellRect(1, 5);
    MouseMove(g, cell.Left + 3, cell.Top + 3);
    g->DropList()->Perform(CM_CANCELMODE, 0, 0);
    EXPECT_FALSE(g->DropList()->Visible());
    EXPECT_EQ(g->FilterColumn(), -1);
    EXPECT_EQ(g->Filter()->Count(), 0);
    EXPECT_EQ(Names(*g).size(), 6);
}

TEST_F(FilterDropDownTest, TheFilterButtonOpensTheListAndAClickElsewhereClosesIt)
{
    TLoomStringGrid *g = NewGrid();
    g->SortSettings()->Show = true;
    const QStringList all = Names(*g);
    const TRect header = g->CellRect(1, 0);
    auto clickButton = [&] { Click(g, header.Right - 8, header.Top + 8); };

    // The button opens the list (and does not sort the column).
    clickButton();
    TDropList *list = g->DropList();
    ASSERT_TRUE(list->Visible());
    EXPECT_TRUE(list->Focused());
    EXPECT_EQ(g->FilterColumn(), 1);
    EXPECT_EQ(Names(*g), all);

    // A click on a cell closes it and changes nothing.
    const TRect cell = g->CellRect(2, 3);
    Click(g, cell.Left + 5, cell.Top + 5);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(g->FilterColumn(), -1);
    EXPECT_EQ(g->Filter()->Count(), 0);
    EXPECT_EQ(Names(*g), all);

    // The rest of the header cell still sorts.
    Click(g, header.Left + 10, header.Top + 8);
    EXPECT_EQ(Names(*g), FilterList({"apple", "apricot", "avocado", "banana", "blueberry", "cherry"}));
    EXPECT_FALSE(list->Visible());

    // Opened again, a click on an entry picks it.
    clickButton();
    ASSERT_TRUE(list->Visible());
    const TRect entry = list->ItemRect(2);
    Click(list, entry.Left + 5, (entry.Top + entry.Bottom) / 2);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(Names(*g), FilterList({"banana", "blueberry"}));
}
