#pragma once

#include "platform/rtl/classes.h"

#include <QString>
#include <functional>
#include <vector>

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// A list of untyped pointers. Index errors raise EListError
// "List index out of bounds (%d)".
class TList : public TObject
{
public:
    LW_CLASSNAME(TList)
    TList() = default;
    ~TList() override;

    int Count() const { return int(m_items.size()); }
    void SetCount(int NewCount);  // new places hold nullptr
    int Capacity() const { return int(m_items.capacity()); }
    void SetCapacity(int NewCapacity);

    void *Items(int Index) const;
    void SetItems(int Index, void *Item);
    void *operator[](int Index) const { return Items(Index); }
    void *First() const { return Items(0); }
    void *Last() const { return Items(Count() - 1); }

    int Add(void *Item);
    void Insert(int Index, void *Item);
    void Delete(int Index);
    int Remove(void *Item);        // the index it had, or -1
    void *Extract(void *Item);     // removed without lnDeleted; nullptr when absent
    void Clear();
    int IndexOf(const void *Item) const;
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void Pack();                   // drops the nullptr items
    // Compare < 0 when the first goes before the second; equal items keep their order.
    void Sort(const std::function<int(void *, void *)> &Compare);

    const std::vector<void *> &List() const { return m_items; }

protected:
    virtual void Notify(void *Ptr, TListNotification Action);
    void CheckIndex(int Index) const;

private:
    std::vector<void *> m_items;
};

// A list of objects; while OwnsObjects (the default) the list frees an object
// when it is deleted, removed, replaced or cleared, and on destruction.
class TObjectList : public TList
{
public:
    LW_CLASSNAME(TObjectList)
    explicit TObjectList(bool AOwnsObjects = true) : OwnsObjects(AOwnsObjects) {}
    ~TObjectList() override;

    TObject *Items(int Index) const { return static_cast<TObject *>(TList::Items(Index)); }
    void SetItems(int Index, TObject *Item) { TList::SetItems(Index, Item); }
    TObject *operator[](int Index) const { return Items(Index); }
    int Add(TObject *Item) { return TList::Add(Item); }
    void Insert(int Index, TObject *Item) { TList::Insert(Index, Item); }
    int Remove(TObject *Item) { return TList::Remove(Item); }
    TObject *Extract(TObject *Item) { return static_cast<TObject *>(TList::Extract(Item)); }
    int IndexOf(const TObject *Item) const { return TList::IndexOf(Item); }

    bool OwnsObjects;

protected:
    void Notify(void *Ptr, TListNotification Action) override;
};

class TCollection;

// One item of a TCollection. Creating an item with a collection adds it there;
// destroying it takes it out.
class TCollectionItem : public TPersistent
{
public:
    LW_CLASSNAME(TCollectionItem)
    explicit TCollectionItem(TCollection *Collection);
    ~TCollectionItem() override;

    TCollection *Collection() const { return m_collection; }
    TPersistent *GetOwner() const;  // the collection
    // Moves the item to another collection (or none).
    virtual void SetCollection(TCollection *Value);
    int Index() const;
    virtual void SetIndex(int Value);
    // Unique within the collection for its lifetime; never reused.
    int ID() const { return m_id; }
    virtual QString DisplayName() const { return ClassName(); }
    virtual void SetDisplayName(const QString &) {}

protected:
    // Tells the collection that this item (AllItems false) or every item
    // changed; nothing happens while the collection is updating.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection *m_collection = nullptr;
    int m_id = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// An owned, ordered set of items of one kind, made by the factory given at
// construction. BeginUpdate/EndUpdate nest; Update(nullptr) runs when the
// counter returns to 0 and after each change made outside an update.
class TCollection : public TPersistent
{
public:
    LW_CLASSNAME(TCollection)
    using TItemFactory = std::function<TCollectionItem *(TCollection *)>;

    explicit TCollection(TItemFactory ItemFactory);
    template <class T> static TItemFactory FactoryOf()
    {
        return [](TCollection *c) -> TCollectionItem * { return new T(c); };
    }
    ~TCollection() override;

    TCollectionItem *Add();
    TCollectionItem *Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return int(m_items.size()); }
    TCollectionItem *Items(int Index) const;
    // Copies Value into the item at Index.
    void SetItems(int Index, TCollectionItem *Value);
    TCollectionItem *FindItemID(int ID) const;
    template <class T> T *ItemsAs(int Index) const { return static_cast<T *>(Items(Index)); }

    // Clears the collection and adds one copy of each of Source's items.
    void Assign(TPersistent *Source) override;

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    virtual TPersistent *Owner() const { return nullptr; }
    TPersistent *GetOwner() const { return Owner(); }

    // Runs after a change: Item is the one changed, nullptr when it may be any.
    std::function<void(TCollection *Sender, TCollectionItem *Item)> OnUpdate;

protected:
    virtual void Update(TCollectionItem *Item);
    virtual void Notify(TCollectionItem *Item, TCollectionNotification Action);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *Item);
    void RemoveItem(TCollectionItem *Item);
    void CheckIndex(int Index) const;

    TItemFactory m_factory;
    std::vector<TCollectionItem *> m_items;
    int m_updateCount = 0;
    int m_nextID = 0;
};

// A collection with an owner (the component or object that holds it).
class TOwnedCollection : public TCollection
{
public:
    LW_CLASSNAME(TOwnedCollection)
    TOwnedCollection(TPersistent *AOwner, TItemFactory ItemFactory)
        : TCollection(std::move(ItemFactory)), m_owner(AOwner) {}
    TPersistent *Owner() const override { return m_owner; }

private:
    TPersistent *m_owner;
};
