// The multi-column drop-down as a user meets it: completion while typing
// (the item's own letter case, MatchCase), the page and arrow keys on the
// closed edit, the open list's typed lookup and its restart, a row picked by
// a click, Escape restoring the item and text of before the opening; the
// list's column scaling; items with fewer texts than the lookup column.

#include "dropdown/dropdown_kit.h"
#include "dropdown/multicolumn.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

void AddItem(TLoomMultiColumnDropDown *d, const QStringList &texts)
{
    TDropDownItem *item = d->Items()->Add();
    for (const QString &t : texts)
        item->Text()->Add(t);
}

struct ListOnForm : ddtest::ControlOnForm<TLoomMultiColumnDropDown>
{
    explicit ListOnForm(const QList<QStringList> &items, int columns = 2)
    {
        for (int c = 0; c < columns; ++c)
            Control->Columns()->Add()->Header = QStringLiteral("H%1").arg(c);
        for (const QStringList &i : items)
            AddItem(Control, i);
        Control->EndUpdate();
        Control->OnSelect = [this](TObject *) { ++Selects; };
        Control->OnDropUp = [this](TObject *, bool) { UpIndexes << Control->ItemIndex(); };
    }
    int Selects = 0;
    QList<int> UpIndexes;
};

} // namespace

TEST(MultiColumnDropDown, TypingCompletesFromTheLookupColumn)
{
    struct Row
    {
        bool MatchCase;
        QString Text, Selected;
        int Index;
    };
    for (const Row &r : {Row{false, "Abacus", "acus", 0}, Row{true, "abc", "c", 1}}) {
        ListOnForm f({{"Abacus", "first"}, {"abc", "second"}});
        f.Control->MatchCase = r.MatchCase;
        TypeText(QStringLiteral("ab"));
        EXPECT_EQ(f.Control->Text(), r.Text) << r.MatchCase;
        EXPECT_EQ(f.Control->SelText(), r.Selected) << r.MatchCase;
        EXPECT_EQ(f.Control->ItemIndex(), r.Index) << r.MatchCase;
    }
}

TEST(MultiColumnDropDown, TypingWithoutAMatchCutsAtTheCaret)
{
    ListOnForm f({{"Abacus"}, {"abc"}});
    // Each key's release shows the item's own letter case.
    TypeText(QStringLiteral("abx"));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("Abx"));
    // Backspace switches completion off: the typed text stays short.
    PressKey(VK_BACK);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("Ab"));
    EXPECT_EQ(f.Control->SelLength(), 0);
}

TEST(MultiColumnDropDown, CompletionAddsAtMost255Characters)
{
    const QString lng = QStringLiteral("a") + QString(300, u'z');
    ListOnForm f({{lng}});
    // While the key is down the completion adds 255 characters; its release
    // shows the item's own text.
    KeyDown('A');
    EXPECT_EQ(f.Control->Text().size(), 1 + 255);
    KeyUp('A');
    EXPECT_EQ(f.Control->Text(), lng);
    EXPECT_EQ(f.Control->ItemIndex(), 0);
}

TEST(MultiColumnDropDown, ItemIndexWritesShowTheLookupText)
{
    ListOnForm f({{"one", "1"}, {"two", "2"}, {"three"}});
    f.Control->LookupColumn = 1;
    f.Control->SetItemIndex(1);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("2"));
    // An item without the lookup column's text shows nothing; a write past
    // the items is ignored; -1 empties the text.
    f.Control->SetItemIndex(2);
    EXPECT_EQ(f.Control->Text(), QString());
    f.Control->SetItemIndex(3);
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    f.Control->SetItemIndex(0);
    f.Control->SetItemIndex(-1);
    EXPECT_EQ(f.Control->Text(), QString());
}

TEST(MultiColumnDropDown, PageAndArrowKeysStepTheClosedEdit)
{
    QList<QStringList> items;
    for (int i = 0; i < 100; ++i)
        items << QStringList{QStringLiteral("item %1").arg(i)};
    ListOnForm f(items, 1);
    struct Row
    {
        int From;
        WORD Key;
        int To;
    };
    for (const Row &r : {Row{95, VK_NEXT, 99}, Row{5, VK_PRIOR, 0}, Row{50, VK_NEXT, 60}, Row{50, VK_PRIOR, 40},
                        Row{-1, VK_DOWN, 0}, Row{7, VK_DOWN, 8}, Row{7, VK_UP, 6}, Row{99, VK_DOWN, 99},
                        Row{0, VK_UP, 0}}) {
        f.Control->SetItemIndex(r.From);
        PressKey(r.Key);
        EXPECT_EQ(f.Control->ItemIndex(), r.To) << r.From << " " << r.Key;
        EXPECT_EQ(f.Control->Text(), QStringLiteral("item %1").arg(r.To));
    }
}

TEST(MultiColumnDropDown, AClickOnARowPicksIt)
{
    ListOnForm f({{"red", "1"}, {"green", "2"}, {"blue", "3"}});
    ASSERT_TRUE(f.Open());
    TLoomColGrid *list = f.Control->List();
    ASSERT_TRUE(list && list->Showing());
    EXPECT_EQ(list->RowCount(), 4);
    Click(list, ddtest::Centre(list->CellRect(1, 3)).X, ddtest::Centre(list->CellRect(1, 3)).Y);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("blue"));
    EXPECT_EQ(f.Selects, 1);
}

TEST(MultiColumnDropDown, EscapeRestoresTheItemAndTextOfBeforeTheOpening)
{
    ListOnForm f({{"red"}, {"green"}, {"blue"}});
    f.Control->SetItemIndex(0);
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("blue"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 0);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("red"));
    // Enter keeps the row moved to.
    ASSERT_TRUE(f.Open());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(f.Control->DroppedDown());
    EXPECT_EQ(f.Control->ItemIndex(), 1);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("green"));
}

TEST(MultiColumnDropDown, TypingInTheOpenListSearchesAndRestarts)
{
    ListOnForm f({{"apple"}, {"banana"}, {"blueberry"}, {"cherry"}});
    ASSERT_TRUE(f.Open());
    TypeText(QStringLiteral("bl"));
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("blueberry"));
    EXPECT_EQ(f.Control->List()->Row(), 3);
    // "blc" starts nothing, "c" alone does: the entry restarts at "c".
    TypeText(QStringLiteral("c"));
    EXPECT_EQ(f.Control->ItemIndex(), 3);
    EXPECT_EQ(f.Control->LookupEntry(), QStringLiteral("c"));
    EXPECT_EQ(f.Control->List()->Row(), 4);
    PressKey(VK_RETURN);
    EXPECT_EQ(f.Control->Text(), QStringLiteral("cherry"));
}

TEST(MultiColumnDropDown, ItemsWithFewerTextsThanTheLookupColumnReadAsEmpty)
{
    // The second item has no text in column 1: completion, Enter, the open
    // list's search and the lookup by value pass it by without failing.
    ListOnForm f({{"a", "alpha"}, {"b"}, {"c", "beta"}});
    f.Control->LookupColumn = 1;
    f.Control->EndUpdate();
    EXPECT_NO_THROW(TypeText(QStringLiteral("be")));
    EXPECT_EQ(f.Control->Text(), QStringLiteral("beta"));
    EXPECT_EQ(f.Control->ItemIndex(), 2);
    EXPECT_EQ(f.Control->GetItemIndex(QStringLiteral("beta")), 2);
    // The missing text reads as empty, here as everywhere.
    EXPECT_EQ(f.Control->GetItemIndex(QString()), 1);
    EXPECT_EQ(f.Control->Items()->IndexInColumn(1, QStringLiteral("beta")), 2);
    ASSERT_TRUE(f.Open());
    EXPECT_NO_THROW(TypeText(QStringLiteral("al")));
    EXPECT_EQ(f.Control->ItemIndex(), 0);
    PressKey(VK_ESCAPE);
}

TEST(MultiColumnList, ColumnsScaleToThePopupWidth)
{
    struct Row
    {
        int Width;
        std::vector<int> Widths, Scaled;
    };
    for (const Row &r : {Row{482, {80, 80, 80}, {160, 160, 160}}, Row{242, {80, 80, 80}, {80, 80, 80}},
                         Row{300, {50, 100}, {99, 199}}, Row{0, {}, {}}})
        EXPECT_EQ(ScaleColumnWidths(r.Widths, r.Width), r.Scaled) << r.Width;
}

TEST(MultiColumnList, WrappedColumnsGrowTheRows)
{
    ListOnForm f({{"short"}, {"a long text that wraps over several lines in a narrow column"}}, 1);
    f.Control->Columns()->Items(0)->Wordwrap = true;
    f.Control->Columns()->Items(0)->Width = 60;
    f.Control->DropDownRowHeight = 16;
    ASSERT_TRUE(f.Open());
    TLoomColGrid *list = f.Control->List();
    EXPECT_EQ(list->RowHeights(1), 24);
    EXPECT_GT(list->RowHeights(2), 24);
    EXPECT_EQ(list->RowHeights(0), f.Control->HeaderHeight);
    PressKey(VK_ESCAPE);
}
