#include "list_test_util.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"

#include <gtest/gtest.h>

namespace {

class TColumn : public TCollectionItem
{
public:
    LW_CLASSNAME(TColumn)
    using TCollectionItem::TCollectionItem;
    void Assign(TPersistent *Source) override
    {
        if (auto *c = dynamic_cast<TColumn *>(Source)) {
            Width = c->Width;
            Title = c->Title;
            return;
        }
        TCollectionItem::Assign(Source);
    }
    void SetWidth(int w)
    {
        Width = w;
        Changed(false);
    }
    int Width = 64;
    QString Title;
};

// Records each Update call: the item, or nullptr for "any".
class TColumns : public TOwnedCollection
{
public:
    explicit TColumns(TPersistent *Owner = nullptr) : TOwnedCollection(Owner, FactoryOf<TColumn>()) {}
    std::vector<TCollectionItem *> updates;
    std::vector<std::pair<int, TCollectionNotification>> notes;

protected:
    void Update(TCollectionItem *Item) override
    {
        updates.push_back(Item);
        TOwnedCollection::Update(Item);
    }
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override
    {
        notes.emplace_back(Item->ID(), Action);
    }
};

} // namespace

TEST(List, PointerListOperationsAndErrors)
{
    int a = 1, b = 2, c = 3;
    TList l;
    EXPECT_EQ(l.Add(&a), 0);
    l.Add(&b);
    l.Insert(0, &c);  // c a b
    EXPECT_EQ(l.Items(0), &c);
    EXPECT_EQ(l.IndexOf(&b), 2);
    l.Move(0, 2);      // a b c
    l.Exchange(0, 1);  // b a c
    EXPECT_EQ(l.List(), (std::vector<void *>{&b, &a, &c}));
    l.Sort([](void *x, void *y) { return *static_cast<int *>(x) - *static_cast<int *>(y); });
    EXPECT_EQ(l.List(), (std::vector<void *>{&a, &b, &c}));
    EXPECT_EQ(l.Remove(&b), 1);
    EXPECT_EQ(l.Remove(&b), -1);
    l.SetCount(4);
    EXPECT_EQ(l.Last(), nullptr);
    l.Pack();
    EXPECT_EQ(l.Count(), 2);

    for (int bad : {-1, 2}) {
        const QString msg = QStringLiteral("List index out of bounds (%1)").arg(bad);
        EXPECT_EQ(ListErrorOf([&] { l.Items(bad); }), msg);
        EXPECT_EQ(ListErrorOf([&] { l.Delete(bad); }), msg);
        EXPECT_EQ(ListErrorOf([&] { l.Move(0, bad); }), msg);
    }
    EXPECT_EQ(ListErrorOf([&] { l.Insert(3, nullptr); }), QStringLiteral("List index out of bounds (3)"));
    EXPECT_EQ(ListErrorOf([&] { l.SetCount(-1); }), QStringLiteral("List count out of bounds (-1)"));
    EXPECT_EQ(ListErrorOf([&] { l.SetCapacity(1); }), QStringLiteral("List capacity out of bounds (1)"));
}

TEST(List, ObjectListOwnsWhatItHolds)
{
    int live = 0;
    {
        TObjectList l;
        auto *x = new Counted(&live);
        l.Add(x);
        l.Add(new Counted(&live));
        l.Add(new Counted(&live));
        l.Delete(2);
        EXPECT_EQ(live, 2);
        l.SetItems(1, new Counted(&live));  // the replaced object is freed
        EXPECT_EQ(live, 2);
        EXPECT_EQ(l.Extract(x), x);          // extracted: the caller has it now
        EXPECT_EQ(live, 2);
        delete x;
        l.Move(0, 0);
    }
    EXPECT_EQ(live, 0);
    Counted kept(&live);
    {
        TObjectList l(false);
        l.Add(&kept);
        l.Clear();
    }
    EXPECT_EQ(live, 1);
}

TEST(Collection, UpdateCountingAndNotifications)
{
    TPersistent owner;
    TColumns cols(&owner);
    EXPECT_EQ(cols.Owner(), &owner);

    auto *c0 = static_cast<TColumn *>(cols.Add());
    // The item is whole when Update runs: one Update(nullptr) per Add.
    EXPECT_EQ(cols.updates, (std::vector<TCollectionItem *>{nullptr}));
    cols.updates.clear();

    c0->SetWidth(80);  // an item change names the item
    EXPECT_EQ(cols.updates, (std::vector<TCollectionItem *>{c0}));
    cols.updates.clear();

    cols.BeginUpdate();
    cols.BeginUpdate();
    cols.Add();
    c0->SetWidth(90);
    cols.Add();
    cols.EndUpdate();
    EXPECT_TRUE(cols.updates.empty());
    cols.EndUpdate();
    EXPECT_EQ(cols.updates, (std::vector<TCollectionItem *>{nullptr}));
    EXPECT_EQ(cols.UpdateCount(), 0);
    cols.updates.clear();

    int fromEvent = 0;
    cols.OnUpdate = [&](TCollection *s, TCollectionItem *) { EXPECT_EQ(s, &cols); ++fromEvent; };
    cols.Clear();  // one update for the whole clear
    EXPECT_EQ(cols.updates, (std::vector<TCollectionItem *>{nullptr}));
    EXPECT_EQ(fromEvent, 1);
    EXPECT_EQ(cols.Count(), 0);

    cols.notes.clear();
    cols.Add();
    cols.Delete(0);
    ASSERT_EQ(cols.notes.size(), 3u);
    EXPECT_EQ(cols.notes[0].second, cnAdded);
    EXPECT_EQ(cols.notes[1].second, cnDeleting);
    EXPECT_EQ(cols.notes[2].second, cnExtracting);
}

TEST(Collection, IndexIdInsertAssignAndErrors)
{
    TColumns cols;
    auto *a = cols.Add();
    auto *b = cols.Add();
    auto *c = cols.Insert(0);
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(cols.FindItemID(b->ID()), b);
    EXPECT_NE(a->ID(), b->ID());

    // IDs are never reused after a delete.
    const int cId = c->ID();
    cols.Delete(0);
    EXPECT_EQ(cols.FindItemID(cId), nullptr);
    auto *d = cols.Add();
    EXPECT_GT(d->ID(), cId);

    d->SetIndex(0);
    EXPECT_EQ(cols.Items(0), d);
    delete a;  // an item destroyed alone leaves its collection
    EXPECT_EQ(cols.Count(), 2);

    static_cast<TColumn *>(cols.Items(0))->Title = QStringLiteral("Addr");
    TColumns copy;
    copy.Add();
    copy.Assign(&cols);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.ItemsAs<TColumn>(0)->Title, QStringLiteral("Addr"));
    EXPECT_EQ(copy.Items(0)->Collection(), &copy);

    // Moving an item between collections.
    d->SetCollection(&copy);
    EXPECT_EQ(cols.Count(), 1);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(d->Index(), 2);

    EXPECT_EQ(ListErrorOf([&] { cols.Items(1); }), QStringLiteral("List index out of bounds (1)"));
    EXPECT_EQ(ListErrorOf([&] { cols.Delete(-1); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(ListErrorOf([&] { cols.Insert(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(cols.Count(), 1);
    TPersistent other;
    EXPECT_THROW(cols.Assign(&other), EConvertError);
}
