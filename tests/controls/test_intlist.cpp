#include "controls/intlist.h"

#include <gtest/gtest.h>

namespace {
struct ChangeLog {
    std::vector<std::tuple<TObject *, int, int>> calls;
    void bind(TIntList &l)
    {
        l.OnChange = [this](TObject *s, int c, int r) { calls.emplace_back(s, c, r); };
    }
};
} // namespace

TEST(IntList, ChangeEventsFollowTheListOperations)
{
    TIntList l(3, 7);
    ChangeLog log;
    log.bind(l);
    l.Add(3);
    l.Add(-1);
    l.Add(12);
    EXPECT_EQ(l.StrValue(), QStringLiteral("3,-1,12"));
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_EQ(log.calls[0], std::make_tuple(static_cast<TObject *>(&l), 3, 7));

    l.Insert(0, 9); // no event
    EXPECT_EQ(log.calls.size(), 3u);
    l.SetItems(0, 8); // event
    EXPECT_EQ(log.calls.size(), 4u);
    l.DeleteValue(42); // absent: nothing, no event
    EXPECT_EQ(log.calls.size(), 4u);
    l.DeleteValue(-1);
    EXPECT_EQ(log.calls.size(), 5u);
    EXPECT_EQ(l.StrValue(), QStringLiteral("8,3,12"));
    EXPECT_TRUE(l.HasValue(12));
    EXPECT_FALSE(l.HasValue(-1));
    l.Clear(); // no event
    EXPECT_EQ(log.calls.size(), 5u);
    EXPECT_EQ(l.StrValue(), QString());
}

TEST(IntList, StrValueParsesCommaText)
{
    TIntList l(1, 2);
    ChangeLog log;
    log.bind(l);
    l.SetStrValue(QStringLiteral("4, 5"));
    EXPECT_EQ(l.StrValue(), QStringLiteral("4,5"));
    EXPECT_EQ(log.calls.size(), 2u); // one event per value added, none for the clearing
    l.SetStrValue(QStringLiteral("\"7\",-8 9"));
    EXPECT_EQ(l.StrValue(), QStringLiteral("7,-8,9"));
    l.SetStrValue(QString());
    EXPECT_EQ(l.Count(), 0);

    // A bad item raises; the values before it stay.
    for (const char *bad : {"1,x,3", "1,0x10", "1,2.5", "1,99999999999"}) {
        EXPECT_THROW(l.SetStrValue(QString::fromLatin1(bad)), EConvertError) << bad;
        EXPECT_EQ(l.StrValue(), QStringLiteral("1")) << bad;
    }
}

TEST(IntList, IndexErrors)
{
    TIntList l;
    l.Add(1);
    EXPECT_THROW(l.Items(1), EListError);
    EXPECT_THROW(l.Items(-1), EListError);
    EXPECT_THROW(l.SetItems(1, 0), EListError);
    EXPECT_THROW(l.Delete(1), EListError);
    EXPECT_THROW(l.Insert(2, 0), EListError);
    l.Insert(1, 5); // inserting at Count appends
    EXPECT_EQ(l.Items(1), 5);
    try {
        l.Items(7);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("List index out of bounds (7)"));
    }
}

TEST(SortIndexList, EntriesAndTextForm)
{
    TSortIndexList l;
    l.AddIndex(2, true);
    l.AddIndex(5, false);
    EXPECT_EQ(l.SaveToString(), QStringLiteral("u2;d5"));
    EXPECT_EQ(l.FindIndex(5), 1);
    EXPECT_EQ(l.FindIndex(7), -1);
    EXPECT_EQ(l.SortColumns(1), 5);
    EXPECT_FALSE(l.SortDirections(1));
    l.ToggleIndex(5);
    EXPECT_EQ(l.SaveToString(), QStringLiteral("u2;u5"));
    l.ToggleIndex(9); // absent: nothing
    EXPECT_EQ(l.SaveToString(), QStringLiteral("u2;u5"));

    l.SetSortDirections(0, false);
    l.SetSortColumns(0, 4); // keeps the direction
    EXPECT_EQ(l.SaveToString(), QStringLiteral("d4;u5"));
    EXPECT_EQ(l.Items(0), int(0x80000004u));

    TSortIndexList big;
    big.AddIndex(70000, true); // low 16 bits in the text form
    EXPECT_EQ(big.SaveToString(), QStringLiteral("u4464"));
    EXPECT_EQ(TSortIndexList().SaveToString(), QString());
}

TEST(SortIndexList, LoadFromStringTable)
{
    struct Case {
        const char *in, *saved;
    } cases[] = {
        {"u3;x;d10;u", "u3;d10"}, // pieces shorter than two characters are skipped
        {"a7", "d7"},             // any first letter but "u" is descending
        {"u12abc;dx", "u12;d0"},  // reading stops at a non-digit; no number is 0
        {"", ""},
        {";;", ""},
        {"u99999999999", "u65535"},
        {"u-5", "u0"},
    };
    for (const Case &c : cases) {
        TSortIndexList l;
        l.AddIndex(1, true); // cleared by the load
        l.LoadFromString(QString::fromLatin1(c.in));
        EXPECT_EQ(l.SaveToString(), QString::fromLatin1(c.saved)) << c.in;
    }
    TSortIndexList l;
    l.LoadFromString(QStringLiteral("u3;d10"));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.SortColumns(1), 10);
    EXPECT_TRUE(l.SortDirections(0));
    EXPECT_FALSE(l.SortDirections(1));
}
