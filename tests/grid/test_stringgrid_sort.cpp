// Sorting of the string grid and its sort settings: the comparison styles,
// the automatic style's choice, blanks, following columns, the sort index,
// undoing, and the sort state as text.

#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

namespace {

// Fixed settings so that separators do not depend on the machine.
struct USFormat
{
    USFormat() { SetUSFormatSettings(); }
    ~USFormat() { ResetFormatSettings(); }
};

// One fixed row (header), then the given texts in column 1; column 0 holds
// each row's original number, column 2 is empty unless given.
void Load(TLoomStringGrid &g, const QStringList &Col1, const QStringList &Col2 = {})
{
    g.SetColCount(3);
    g.SetRowCount(int(Col1.size()) + 1);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    g.SetCells(1, 0, QStringLiteral("head"));
    for (int i = 0; i < Col1.size(); ++i) {
        g.SetCells(0, i + 1, QString::number(i));
        g.SetCells(1, i + 1, Col1[i]);
        if (i < Col2.size())
            g.SetCells(2, i + 1, Col2[i]);
    }
}

QStringList Column(TLoomStringGrid &g, int c)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
        out << g.Cells(c, r);
    return out;
}

} // namespace

// Each style on a pair of texts: the sign of the comparison (first, second).
TEST(StringGridSort, ComparisonStyles)
{
    USFormat us;
    struct Case
    {
        TSortStyle Style;
        const char *A, *B;
        int Expected;
    } cases[] = {
        {ssAlphabetic, "b", "a", 1},
        {ssAlphabetic, "B", "a", -1}, // code units: capitals first
        {ssAlphaCase, "a", "a", 0},
        {ssAlphaNoCase, "B", "a", 1},
        {ssAlphaNoCase, "abc", "ABC", 0},
        {ssNumeric, "9", "10", -1},
        {ssNumeric, "-2.5", "1e1", -1},
        {ssNumeric, "", "0", -1},    // a blank goes by BlankPos (first by default)
        {ssNumeric, "x", "y", 0},    // two failures are equal
        {ssFinancial, "1,200", "300", 1},
        {ssDate, "1/2/2020", "12/1/2019", 1},
        {ssDate, "junk", "1/1/1900", -1}, // unconvertible counts as 0
        {ssShortDateEU, "02/01/20", "01/02/20", -1},
        {ssShortDateUS, "02/01/20", "01/02/20", 1},
        {ssShortDateEU, "bad", "01/01/01", -1},
        {ssTime, "10:00", "9:30", 1},
        {ssAlphaNumeric, "10", "9", 1},
        {ssAlphaNumeric, "10", "9x", -1}, // not both numbers: alphabetic
        {ssAlphaNumericNoCase, "b", "A", 1},
        {ssAnsiAlphaNoCase, "a", "A", 0},
        {ssHTML, "<b>b</b>", "a", 1},
        {ssCustom, "a", "b", 0}, // no handler: equal
        {ssRaw, "a", "b", 0},
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        Load(g, {QString::fromUtf8(c.A), QString::fromUtf8(c.B)});
        const TSortStyle style = c.Style;
        g.OnGetFormat = [style](TObject *, int, TSortStyle &S, QString &, QString &) { S = style; };
        EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), c.Expected) << int(c.Style) << " " << c.A << " " << c.B;
    }
}

TEST(StringGridSort, HooksDecideTheCustomAndRawStyles)
{
    TLoomStringGrid g;
    Load(g, {QStringLiteral("a"), QStringLiteral("b")});
    TSortStyle style = ssCustom;
    g.OnGetFormat = [&](TObject *, int, TSortStyle &S, QString &, QString &) { S = style; };
    g.OnCustomCompare = [](TObject *, const QString &A, const QString &B, int &Res) { Res = A < B ? 1 : -1; };
    g.OnRawCompare = [](TObject *, int ACol, int Row1, int Row2, int &Res) { Res = ACol * 100 + Row1 * 10 + Row2; };
    EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), 1);
    style = ssRaw;
    EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), 112);
}

// The automatic style looks at the first text only: a column of numbers and
// words has no consistent order.
TEST(StringGridSort, AutomaticStyleIsChosenByTheFirstText)
{
    USFormat us;
    struct Case
    {
        const char *A, *B;
        int Expected;
    } cases[] = {
        {"9", "10", -1},              // numeric
        {"10", "abc", 1},             // numeric: "abc" counts as 0
        {"abc", "10", 1},             // alphabetic: "a" after "1"
        {"1/2/2020", "5/3/2021", -1}, // dates
        {"5/3/2021", "1/2/2020", 1},
        {"2020/1/2", "2019/5/3", 1},  // separator at position 5: alphabetic
        {"2019/5/3", "2020/1/2", -1},
        {"12/1/2020", "5/3/2021", -1}, // as dates; alphabetically it would be 1
        {"1/2/2020", "3", -1},        // no separator in the second: alphabetic
        {"10:30", "9:15", 1},         // times
        {"B", "a", -1},               // alphabetic, case counts
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        Load(g, {QString::fromUtf8(c.A), QString::fromUtf8(c.B)});
        EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), c.Expected) << c.A << " vs " << c.B;
    }
    TLoomStringGrid g;
    Load(g, {QStringLiteral("B"), QStringLiteral("a")});
    g.SortSettings()->IgnoreCase = true;
    EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), 1);
    g.SortSettings()->AutoFormat = false;
    g.SortSettings()->IgnoreCase = false;
    Load(g, {QStringLiteral("9"), QStringLiteral("10")});
    EXPECT_EQ(g.CompareCells(1, 1, 2, sdAscending), 1); // plain text without AutoFormat
}

// A check box in the first cell of a pair makes the automatic style compare
// the boxes: ticked after unticked.
TEST(StringGridSort, CheckBoxesSortByTheirState)
{
    TLoomStringGrid g;
    Load(g, {"a", "z", "m"});
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(1, 2, false, false);
    g.AddCheckBox(1, 3, true, false);
    g.Sort(1, sdAscending);
    EXPECT_EQ(g.Cells(1, 1), "z");
    EXPECT_FALSE(g.IsChecked(1, 1));
    EXPECT_TRUE(g.IsChecked(1, 2));
    EXPECT_TRUE(g.IsChecked(1, 3));
}

TEST(StringGridSort, SortsDataRowsAndKeepsFixedAndFooterRows)
{
    TLoomStringGrid g;
    Load(g, {"30", "4", "100", "-1", "footer"});
    g.SetFixedFooters(1);
    g.Sort(1, sdAscending);
    EXPECT_EQ(Column(g, 1), QStringList({"-1", "4", "30", "100", "footer"}));
    EXPECT_EQ(Column(g, 0), QStringList({"3", "1", "0", "2", "4"})); // whole rows move
    EXPECT_EQ(g.Cells(1, 0), "head");
    g.Sort(1, sdDescending);
    EXPECT_EQ(Column(g, 1), QStringList({"100", "30", "4", "-1", "footer"}));
    EXPECT_EQ(g.SortSettings()->Column, 1);
    EXPECT_EQ(g.SortSettings()->Direction, sdDescending);
}

TEST(StringGridSort, BlanksFirstOrLastInBothDirections)
{
    for (TSortBlankPosition pos : {blFirst, blLast})
        for (TSortDirection dir : {sdAscending, sdDescending}) {
            TLoomStringGrid g;
            Load(g, {"b", "", "c", "a", ""});
            g.SortSettings()->IgnoreBlanks = true;
            g.SortSettings()->BlankPos = pos;
            g.Sort(1, dir);
            const QStringList col = Column(g, 1);
            const QStringList filled = dir == sdAscending ? QStringList{"a", "b", "c"} : QStringList{"c", "b", "a"};
            EXPECT_EQ(col, pos == blFirst ? QStringList({"", ""}) + filled : filled + QStringList({"", ""}))
                << int(pos) << int(dir);
        }
}

// In a numeric column a blank never decides the comparison style, and blanks
// go by BlankPos whichever the direction, with or without IgnoreBlanks.
TEST(StringGridSort, BlanksInANumericColumn)
{
    USFormat us;
    const QStringList data{"-3", "", "5", "-1", "", "2"};
    struct Case
    {
        TSortBlankPosition Pos;
        TSortDirection Dir;
        TSortStyle Style; // through the format hook; ssAutomatic leaves the default
        QStringList Expected;
    } cases[] = {
        {blFirst, sdAscending, ssAutomatic, {"", "", "-3", "-1", "2", "5"}},
        {blFirst, sdDescending, ssAutomatic, {"", "", "5", "2", "-1", "-3"}},
        {blLast, sdAscending, ssAutomatic, {"-3", "-1", "2", "5", "", ""}},
        {blLast, sdDescending, ssAutomatic, {"5", "2", "-1", "-3", "", ""}},
        {blFirst, sdAscending, ssNumeric, {"", "", "-3", "-1", "2", "5"}},
        {blLast, sdDescending, ssFinancial, {"5", "2", "-1", "-3", "", ""}},
    };
    for (const Case &k : cases) {
        TLoomStringGrid g;
        Load(g, data);
        g.SortSettings()->BlankPos = k.Pos;
        if (k.Style != ssAutomatic)
            g.OnGetFormat = [&](TObject *, int, TSortStyle &Style, QString &, QString &) { Style = k.Style; };
        g.Sort(1, k.Dir);
        EXPECT_EQ(Column(g, 1), k.Expected) << int(k.Pos) << " " << int(k.Dir) << " " << int(k.Style);
        // Sorting again gives the same order.
        g.Sort(1, k.Dir);
        EXPECT_EQ(Column(g, 1), k.Expected);
    }
}

// Rows whose keys tie are never exchanged: sorting again, by the column or
// by the sort index, leaves every row where it is.
TEST(StringGridSort, RepeatedSortsKeepTiedRowsInPlace)
{
    const QStringList keys{"b", "a", "b", "a", "b", "c", "a", "b"};
    for (bool indexed : {false, true}) {
        TLoomStringGrid g;
        Load(g, keys);
        auto sort = [&] {
            if (indexed)
                g.QSortIndexed();
            else
                g.Sort(1, sdAscending);
        };
        if (indexed)
            g.SortIndexes()->AddIndex(1, true);
        sort();
        EXPECT_EQ(Column(g, 1), QStringList({"a", "a", "a", "b", "b", "b", "b", "c"}));
        const QStringList first = Column(g, 0);
        sort();
        EXPECT_EQ(Column(g, 0), first) << (indexed ? "indexed" : "by column");
        sort();
        EXPECT_EQ(Column(g, 0), first) << (indexed ? "indexed" : "by column");
    }
}

TEST(StringGridSort, FullOrdersTiesByTheFollowingColumnsAndIgnoredColumnsAreEqual)
{
    TLoomStringGrid g;
    Load(g, {"b", "a", "b", "a"}, {"2", "9", "1", "3"});
    g.Sort(1, sdAscending);
    EXPECT_EQ(Column(g, 2), QStringList({"3", "9", "1", "2"}));

    // An ignored sort column compares equal: the next column decides alone.
    g.IgnoreColumns()->Add(1);
    g.Sort(1, sdAscending);
    EXPECT_EQ(Column(g, 2), QStringList({"1", "2", "3", "9"}));
}

TEST(StringGridSort, IndexedSortEachColumnInItsDirection)
{
    TLoomStringGrid g;
    Load(g, {"x", "y", "x", "y"}, {"1", "1", "2", "2"});
    EXPECT_THROW(g.QSortIndexed(), ELoomGridError);
    g.SortIndexes()->AddIndex(2, false); // column 2 descending
    g.SortIndexes()->AddIndex(1, true);  // then column 1 ascending
    g.QSortIndexed();
    EXPECT_EQ(Column(g, 2), QStringList({"2", "2", "1", "1"}));
    EXPECT_EQ(Column(g, 1), QStringList({"x", "y", "x", "y"}));
    EXPECT_EQ(g.SortIndexes()->Count(), 2); // kept
    g.Sort(1, sdAscending);
    EXPECT_EQ(g.SortIndexes()->Count(), 0); // a column sort clears it
}

// The rows move with their properties, heights and modified marks, and
// QUnSort brings back the order of before the first sort.
TEST(StringGridSort, UnSortRestoresOrderHeightsAndProperties)
{
    TLoomStringGrid g;
    Load(g, {"c", "a", "d", "b"});
    g.ShowModified()->SetEnabled(true);
    g.SetRowModified(1, true); // "c"
    g.SetRowHeights(3, 40);    // "d"
    g.CellProperties(1, 2)->SetFontSize(17); // "a"
    TCellProperties *props = g.CellProperties(1, 2);
    g.Sort(1, sdAscending);
    EXPECT_EQ(Column(g, 1), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(g.CellProperties(1, 1), props);
    EXPECT_TRUE(g.RowModified(3));
    EXPECT_FALSE(g.RowModified(1));
    EXPECT_EQ(g.RowHeights(4), 40);
    EXPECT_EQ(g.UnSortedRowIndex(2), 1); // "a" was row 2
    EXPECT_EQ(g.UnSortedCells(1, 1), "c");
    g.Sort(1, sdDescending); // a second sort keeps the first reference
    g.QUnSort();
    EXPECT_EQ(Column(g, 1), QStringList({"c", "a", "d", "b"}));
    EXPECT_EQ(Column(g, 0), QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(g.CellProperties(1, 2), props);
    EXPECT_EQ(props->FontSize(), 17);
    EXPECT_TRUE(g.RowModified(1));
    EXPECT_EQ(g.RowHeights(3), 40);
    EXPECT_GT(g.Swaps, 0);
}

TEST(StringGridSort, SingleColumnAndNormalCellsOnly)
{
    TLoomStringGrid g;
    Load(g, {"b", "c", "a"}, {"x", "y", "z"});
    g.SortSettings()->SingleColumn = true;
    g.Sort(1, sdAscending);
    EXPECT_EQ(Column(g, 1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Column(g, 2), QStringList({"x", "y", "z"}));

    TLoomStringGrid h;
    Load(h, {"b", "c", "a"}, {"2", "3", "1"});
    h.SetFixedCols(1);
    h.SortSettings()->NormalCellsOnly = true;
    h.Sort(1, sdAscending);
    EXPECT_EQ(Column(h, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(Column(h, 2), QStringList({"1", "2", "3"}));
}

TEST(StringGridSort, HiddenColumnsTravelWithTheirRows)
{
    TLoomStringGrid g;
    Load(g, {"b", "a"}, {"of b", "of a"});
    g.HideColumn(2);
    g.Sort(1, sdAscending);
    EXPECT_EQ(g.Cells(2, 1), "of a");
    EXPECT_EQ(g.Cells(2, 2), "of b");
}

TEST(StringGridSort, SortLineSwapsTwoRowsOutOfOrder)
{
    TLoomStringGrid g;
    Load(g, {"a", "a"}, {"2", "1"});
    EXPECT_TRUE(g.SortLine(1, 1, 2)); // equal in column 1, column 2 decides
    EXPECT_EQ(Column(g, 2), QStringList({"1", "2"}));
    EXPECT_FALSE(g.SortLine(1, 1, 2));
}

// ---- sort settings

TEST(SortSettings, LoadFromStringSortsAndSaveToStringGivesItBack)
{
    struct Case
    {
        const char *Text;
        int Column;
        TSortDirection Direction;
        const char *Column1; // column 1 afterwards
    } cases[] = {
        {"u1", 1, sdAscending, "a,b,c"},
        {"d1", 1, sdDescending, "c,b,a"},
        {"x1", 1, sdDescending, "c,b,a"},  // any other letter without "u": descending
        {"ux", -1, sdAscending, "b,c,a"},  // not a number: sets Show and direction only
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        Load(g, {"b", "c", "a"});
        g.SortSettings()->LoadFromString(QString::fromUtf8(c.Text));
        EXPECT_TRUE(g.SortSettings()->Show) << c.Text;
        EXPECT_EQ(g.SortSettings()->Column, c.Column) << c.Text;
        EXPECT_EQ(g.SortSettings()->Direction, c.Direction) << c.Text;
        EXPECT_EQ(Column(g, 1).join(u','), QString::fromUtf8(c.Column1)) << c.Text;
    }
    TLoomStringGrid g;
    Load(g, {"b", "c", "a"});
    EXPECT_EQ(g.SortSettings()->SaveToString(), "u-1");
    g.SortSettings()->LoadFromString(QStringLiteral("d5"));
    EXPECT_EQ(g.SortSettings()->SaveToString(), "d5");
    g.SortSettings()->LoadFromString(QStringLiteral("i;d1;u0"));
    EXPECT_TRUE(g.SortSettings()->IndexShow);
    EXPECT_EQ(Column(g, 1), QStringList({"c", "b", "a"}));
    EXPECT_EQ(g.SortSettings()->SaveToString(), "i;d1;u0");
    g.SortSettings()->LoadFromString(QStringLiteral("i;"));
    EXPECT_TRUE(g.SortSettings()->IndexShow);
}

TEST(SortSettings, ErrorsAndWriters)
{
    TLoomStringGrid g;
    Load(g, {"b", "a"});
    g.SortSettings()->LoadFromString(QString()); // nothing
    EXPECT_FALSE(g.SortSettings()->Show);
    try {
        g.SortSettings()->LoadFromString(QStringLiteral("u"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "Invalid sort settings specifier");
    }
    EXPECT_TRUE(g.SortSettings()->Show); // set before the check

    g.SortSettings()->SetRow(1); // equal to FixedRows: accepted
    EXPECT_EQ(g.SortSettings()->Row, 1);
    try {
        g.SortSettings()->SetRow(2);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "Sort row should be smaller than number of fixed rows");
    }
    EXPECT_EQ(g.SortSettings()->Row, 1);

    int repaints = 0;
    g.SortSettings()->OnHeaderChange = [&](TObject *) { ++repaints; };
    g.SortSettings()->SetHeaderColor(clRed);
    g.SortSettings()->SetHeaderColor(clRed);
    EXPECT_EQ(repaints, 1);

    TSortSettings other(nullptr);
    other.IgnoreCase = true;
    other.SortOnVirtualCells = false;
    g.SortSettings()->Full = false;
    other.Assign(g.SortSettings());
    EXPECT_TRUE(other.IgnoreCase);
    EXPECT_FALSE(other.SortOnVirtualCells);
    EXPECT_FALSE(other.Full);
    EXPECT_EQ(other.HeaderColor(), clRed);

    g.SortSettings()->Remove();
    EXPECT_EQ(g.SortSettings()->Column, -1);
}

// ---- sorting by a click on the sort row

class StringGridClickSort : public GuiTest
{
};

TEST_F(StringGridClickSort, ClicksSortFlipAndUndo)
{
    TForm *f = NewForm(400, 300);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 400, 300);
    Load(*g, {"b", "c", "a"});
    g->SortSettings()->SetShow(true);
    g->SortSettings()->UndoSort = true;
    std::vector<int> clicked;
    g->OnClickSort = [&](TObject *, int ACol) { clicked.push_back(ACol); };
    f->Show();
    lwtest::ProcessMessages();
    const TRect header = g->CellRect(1, 0);
    auto click = [&] {
        lwtest::Click(g, (header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2);
        lwtest::ProcessMessages();
    };
    click();
    EXPECT_EQ(Column(*g, 1), QStringList({"a", "b", "c"}));
    click();
    EXPECT_EQ(Column(*g, 1), QStringList({"c", "b", "a"}));
    click(); // the third click undoes the sort
    EXPECT_EQ(Column(*g, 1), QStringList({"b", "c", "a"}));
    EXPECT_EQ(g->SortSettings()->Column, -1);
    EXPECT_EQ(clicked, std::vector<int>({1, 1, -1}));

    // Refused by OnCanSort: nothing moves.
    g->OnCanSort = [](TObject *, int, bool &Allow) { Allow = false; };
    click();
    EXPECT_EQ(Column(*g, 1), QStringList({"b", "c", "a"}));

    // With Show off a click never sorts.
    g->OnCanSort = nullptr;
    g->SortSettings()->SetShow(false);
    click();
    EXPECT_EQ(Column(*g, 1), QStringList({"b", "c", "a"}));
}

TEST_F(StringGridClickSort, AutoColumnMergeSortsSingleCellsAndMergesTheNewRuns)
{
    TForm *f = NewForm(400, 300);
    auto *g = new TLoomStringGrid(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 400, 300);
    Load(*g, {"b", "a", "b"}, {"1", "2", "3"});
    g->SortSettings()->SetShow(true);
    g->SortSettings()->AutoColumnMerge = true;
    g->MergedColumns()->Add(1);
    ASSERT_FALSE(g->IsMergedCell(1, 1)) << "no run to merge yet";
    f->Show();
    lwtest::ProcessMessages();
    const TRect header = g->CellRect(1, 0);
    lwtest::Click(g, (header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2);
    lwtest::ProcessMessages();
    EXPECT_EQ(Column(*g, 1), QStringList({"a", "b", "b"}));
    EXPECT_EQ(Column(*g, 2), QStringList({"2", "1", "3"}));
    EXPECT_FALSE(g->IsMergedCell(1, 1));
    EXPECT_EQ(g->CellSpan(1, 2).Y, 1) << "the run the sort made is merged";
}
