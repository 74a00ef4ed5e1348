// Typed access to string grid cells, the save and load cell-text hooks,
// headers, highlight and error marks, the cell checker's pass and fills.

#include "controls/gridundo.h"
#include "grid/stringgrid.h"
#include "platform/rtl/dateutils.h"

#include <gtest/gtest.h>

TEST(StringGridTyped, IntsAndFloats)
{
    TLoomStringGrid g;
    struct IntCase
    {
        const char *text;
        int value;
        bool fails;
    } ints[] = {{" 12 ", 12, false},       {"", 0, false},   {"-", 0, false}, {"12a", 0, true},
                {"<b>42</b>", 42, false},  {"-7", -7, false}, {"1.5", 0, true},
                // "<" and ">" in a text that is no HTML are data, not tags
                {"<5>", 0, true}};
    for (const IntCase &k : ints) {
        g.SetCells(1, 1, QString::fromLatin1(k.text));
        if (k.fails) {
            try {
                g.Ints(1, 1);
                ADD_FAILURE() << k.text;
            } catch (const ELoomGridError &e) {
                EXPECT_EQ(e.Message, QStringLiteral("Cell does not contain integer value"));
            }
        } else {
            EXPECT_EQ(g.Ints(1, 1), k.value) << k.text;
        }
    }
    struct FloatCase
    {
        const char *text;
        double value;
        bool fails;
    } floats[] = {{"(5)", -5, false}, {"", 0, false}, {"-", 0, false}, {" 2.5 ", 2.5, false},
                  {"<i>-1.25</i>", -1.25, false}, {"abc", 0, false}, {"12 kg", 12, false},
                  {"1.2.3", 0, true}};
    for (const FloatCase &k : floats) {
        g.SetCells(1, 1, QString::fromLatin1(k.text));
        if (k.fails) {
            try {
                g.Floats(1, 1);
                ADD_FAILURE() << k.text;
            } catch (const ELoomGridError &e) {
                EXPECT_EQ(e.Message, QStringLiteral("Cell does not contain a float value"));
            }
        } else {
            EXPECT_DOUBLE_EQ(g.Floats(1, 1), k.value) << k.text;
        }
    }
    g.SetInts(2, 2, -31);
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("-31"));
    g.FloatFormat = QStringLiteral("%.2f");
    g.SetFloats(2, 3, 3.14159);
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("3.14"));

    // The All variants address real rows, hidden ones included.
    g.SetCells(3, 4, QStringLiteral("8"));
    g.HideRow(4);
    EXPECT_EQ(g.AllInts(3, 4), 8);
    g.SetAllInts(3, 4, 9);
    g.SetAllFloats(3, 4, 1.5);
    EXPECT_DOUBLE_EQ(g.AllFloats(3, 4), 1.5);
    g.UnHideRow(4);
    EXPECT_EQ(g.Cells(3, 4), QStringLiteral("1.50"));
}

TEST(StringGridTyped, DatesTimesAndControlValues)
{
    TLoomStringGrid g;
    const TDateTime d = EncodeDate(2024, 3, 15);
    g.SetDates(1, 1, d);
    EXPECT_EQ(g.Cells(1, 1), DateToStr(d));
    EXPECT_DOUBLE_EQ(g.Dates(1, 1), d);
    g.SetDates(1, 2, 0);
    EXPECT_EQ(g.Cells(1, 2), DateToStr(0)); // ShowNullDates is on after creation
    g.ShowNullDates = false;
    g.SetDates(1, 2, 0);
    EXPECT_EQ(g.Cells(1, 2), QString());
    g.SetCells(1, 3, QStringLiteral("no date"));
    EXPECT_THROW(g.Dates(1, 3), EConvertError);
    const TDateTime t = EncodeTime(13, 45, 30, 0);
    g.SetTimes(2, 1, t);
    EXPECT_NEAR(g.Times(2, 1), t, 1e-8);

    g.SetCells(3, 1, QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"old\" WIDTH=\"40\">"));
    EXPECT_EQ(g.CtrlVal(3, 1, QStringLiteral("e1")), QStringLiteral("old"));
    EXPECT_EQ(g.CtrlVal(3, 1, QStringLiteral("nope")), QString());
    g.SetCtrlVal(3, 1, QStringLiteral("e1"), QStringLiteral("new"));
    EXPECT_EQ(g.CtrlVal(3, 1, QStringLiteral("e1")), QStringLiteral("new"));
    EXPECT_TRUE(g.Cells(3, 1).contains(QStringLiteral("WIDTH=\"40\"")));
    const QString before = g.Cells(3, 1);
    g.SetCtrlVal(3, 1, QStringLiteral("nope"), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(3, 1), before);

    EXPECT_EQ(g.PrintColWidth(0), 0);
    EXPECT_THROW(g.PrintColWidth(512), ELoomGridError);
    EXPECT_THROW(g.PrintColOffset(-1), ELoomGridError);
}

TEST(StringGridTyped, SaveAndLoadTexts)
{
    TLoomStringGrid g;
    g.AddCheckBox(1, 1, true, false);
    g.AddCheckBox(1, 2, false, false);
    g.AddCheckBox(1, 3, cbChecked);
    g.AddCheckBox(1, 4, cbGrayed);
    EXPECT_EQ(g.GetCellTextForSave(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(g.GetCellTextForSave(1, 2), QStringLiteral("N"));
    EXPECT_EQ(g.GetCellTextForSave(1, 3), QStringLiteral("Y"));
    EXPECT_EQ(g.GetCellTextForSave(1, 4), QStringLiteral("N"));
    g.SetCells(2, 1, QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(g.GetCellTextForSave(2, 1), QStringLiteral("<b>bold</b>"));
    g.SaveWithHTML = false;
    EXPECT_EQ(g.GetCellTextForSave(2, 1), QStringLiteral("bold"));
    g.OnSaveCell = [](TObject *, int c, int, QString &v) {
        if (c == 2)
            v += QStringLiteral("!");
    };
    EXPECT_EQ(g.GetCellTextForSave(2, 1), QStringLiteral("bold!"));

    QString seen;
    g.OnLoadCell = [&](TObject *, int, int, QString &v) {
        seen = v;
        v = v.toUpper();
    };
    g.SetCellTextFromLoad(3, 1, QStringLiteral("abc"));
    EXPECT_EQ(seen, QStringLiteral("abc"));
    EXPECT_EQ(g.Cells(3, 1), QStringLiteral("ABC"));
}

TEST(StringGridTyped, HeadersLookupItemsAndVersion)
{
    TLoomStringGrid g;
    TStringList heads;
    heads.Add(QStringLiteral("Name"));
    heads.Add(QStringLiteral("Two\\nlines"));
    g.SetCells(3, 0, QStringLiteral("old"));
    g.SetColumnHeaders(&heads);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("Two\rlines"));
    EXPECT_EQ(g.Cells(3, 0), QString()); // cleared first
    TStringList rows;
    rows.Add(QString());
    rows.Add(QStringLiteral("r1"));
    g.SetRowHeaders(&rows);
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("r1"));
    g.ClearRowHeaders();
    EXPECT_EQ(g.Cells(0, 1), QString());
    g.SetLookupItems(nullptr);
    g.SetLookupItems(&rows);
    EXPECT_EQ(g.LookupItems()->Count(), 2);
    EXPECT_EQ(g.Version().count(u'.'), 3);
    g.SetVersion(QStringLiteral("9.9.9.9"));
    EXPECT_NE(g.Version(), QStringLiteral("9.9.9.9"));
}

TEST(StringGridTyped, HighlightAndMarkRoundTrip)
{
    TLoomStringGrid g;
    g.SetCells(1, 1, QStringLiteral("Abc abc"));
    g.HilightInCell(false, 1, 1, QStringLiteral("a"));
    EXPECT_EQ(g.Cells(1, 1).count(QStringLiteral("<hi>")), 2);
    g.UnHilightInCell(1, 1);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Abc abc"));
    g.HilightInCell(true, 1, 1, QStringLiteral("a"));
    EXPECT_EQ(g.Cells(1, 1).count(QStringLiteral("<hi>")), 1);
    g.UnHilightInCell(1, 1);

    // Marks come off again with the texts as they were, markup characters
    // and a text that spells a tag included.
    const QString texts[] = {QStringLiteral("a<b & c>d"), QStringLiteral("x <e>y</e> &amp;"), QStringLiteral("plain"),
                             QStringLiteral("b")};
    for (int i = 0; i < 4; ++i)
        g.SetCells(1 + i, 2, texts[i]);
    g.SetCells(2, 0, QStringLiteral("b header"));
    g.MarkInGrid(false, false, QStringLiteral("b"));
    EXPECT_TRUE(g.Cells(1, 2).contains(QStringLiteral("<e>b</e>")));
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("b header")); // fixed row left alone
    g.UnMarkInGrid(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.Cells(1 + i, 2), texts[i]) << i;
    g.MarkInRow(true, false, 2, QStringLiteral("b"));
    g.UnMarkInRow(true, 2);
    EXPECT_EQ(g.Cells(1, 2), texts[0]);
    EXPECT_EQ(g.MarkText(false, QStringLiteral("xyx"), QStringLiteral("y")), QStringLiteral("x<e>y</e>x"));
    EXPECT_EQ(g.UnMarkText(QStringLiteral("x<e>y</e>x")), QStringLiteral("xyx"));
}

namespace {

// Upper-cases every text it corrects, and counts its passes.
class TypedUpperChecker : public TLoomStringGridCheck
{
public:
    using TLoomStringGridCheck::TLoomStringGridCheck;
    QString Correct(int, int, const QString &s) override { return s.toUpper(); }
    void StartCheck() override { ++starts; }
    void StopCheck() override { ++stops; }
    int starts = 0, stops = 0;
};

} // namespace

TEST(StringGridTyped, CellCheckerPassAndFills)
{
    TLoomStringGrid g;
    g.SetCells(1, 1, QStringLiteral("abc"));
    EXPECT_TRUE(g.CheckGrid(false)); // no checker: true, nothing changes
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("abc"));
    auto *checker = new TypedUpperChecker(&g);
    checker->SetUseCorrect(true);
    checker->SetGotoCell(true);
    g.CellChecker = checker;
    g.SetCells(2, 2, QStringLiteral("DONE"));
    g.SetRow(3);
    g.SetCol(3);
    EXPECT_FALSE(g.CheckGrid(false));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("ABC"));
    EXPECT_EQ(checker->starts, 1);
    EXPECT_EQ(checker->stops, 1);
    EXPECT_EQ(g.Row(), 3); // back where it started
    EXPECT_EQ(g.Col(), 3);
    EXPECT_TRUE(g.CheckCell(2, 2));
    g.CellChecker = nullptr;

    g.LinearFill(false);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("1:1"));
    EXPECT_EQ(g.Cells(0, 0), QString());
    g.FormatFill(true, QStringLiteral("%d-%d"));
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("0-0"));
    EXPECT_EQ(g.Cells(4, 2), QStringLiteral("4-2"));
    g.TextFill(false, QStringLiteral("t"));
    EXPECT_EQ(g.Cells(3, 3), QStringLiteral("t"));
    EXPECT_EQ(g.Cells(0, 3), QStringLiteral("0-3"));
    g.RandomFill(false, 5);
    for (int r = 1; r < g.RowCount(); ++r) {
        const int v = g.Ints(2, r);
        EXPECT_TRUE(v >= 0 && v < 5) << v;
    }
}
