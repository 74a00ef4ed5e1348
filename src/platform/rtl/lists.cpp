#include "platform/rtl/lists.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/rtl_helpers_p.h"

#include <algorithm>

static void ListError(const char *Msg, int Data)
{
    throw EListError(QString::fromLatin1(Msg).arg(Data));
}

// ---- TList -------------------------------------------------------------------

TList::~TList() = default;

void TList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListError("List index out of bounds (%1)", Index);
}

void TList::Notify(void *, TListNotification) {}

void TList::SetCount(int NewCount)
{
    if (NewCount < 0)
        ListError("List count out of bounds (%1)", NewCount);
    while (Count() > NewCount)
        Delete(Count() - 1);
    if (NewCount > Count())
        m_items.resize(size_t(NewCount), nullptr);
}

void TList::SetCapacity(int NewCapacity)
{
    if (NewCapacity < Count())
        ListError("List capacity out of bounds (%1)", NewCapacity);
    m_items.reserve(size_t(NewCapacity));
}

void *TList::Items(int Index) const
{
    CheckIndex(Index);
    return m_items[size_t(Index)];
}

void TList::SetItems(int Index, void *Item)
{
    CheckIndex(Index);
    void *old = m_items[size_t(Index)];
    if (old == Item)
        return;
    m_items[size_t(Index)] = Item;
    if (old)
        Notify(old, lnDeleted);
    if (Item)
        Notify(Item, lnAdded);
}

int TList::Add(void *Item)
{
    m_items.push_back(Item);
    if (Item)
        Notify(Item, lnAdded);
    return Count() - 1;
}

void TList::Insert(int Index, void *Item)
{
    if (Index < 0 || Index > Count())
        ListError("List index out of bounds (%1)", Index);
    m_items.insert(m_items.begin() + Index, Item);
    if (Item)
        Notify(Item, lnAdded);
}

void TList::Delete(int Index)
{
    CheckIndex(Index);
    void *item = m_items[size_t(Index)];
    m_items.erase(m_items.begin() + Index);
    if (item)
        Notify(item, lnDeleted);
}

int TList::Remove(void *Item)
{
    const int i = IndexOf(Item);
    if (i >= 0)
        Delete(i);
    return i;
}

void *TList::Extract(void *Item)
{
    const int i = IndexOf(Item);
    if (i < 0)
        return nullptr;
    m_items.erase(m_items.begin() + i);
    Notify(Item, lnExtracted);
    return Item;
}

void TList::Clear()
{
    SetCount(0);
    m_items.shrink_to_fit();
}

int TList::IndexOf(const void *Item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), Item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(m_items[size_t(Index1)], m_items[size_t(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void *item = m_items[size_t(CurIndex)];
    m_items.erase(m_items.begin() + CurIndex);
    m_items.insert(m_items.begin() + NewIndex, item);
}

void TList::Pack()
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
}

void TList::Sort(const std::function<int(void *, void *)> &Compare)
{
    std::stable_sort(m_items.begin(), m_items.end(), [&](void *a, void *b) { return Compare(a, b) < 0; });
}

// ---- TObjectList -------------------------------------------------------------

TObjectList::~TObjectList()
{
    Clear();
}

void TObjectList::Notify(void *Ptr, TListNotification Action)
{
    if (OwnsObjects && Action == lnDeleted)
        delete static_cast<TObject *>(Ptr);
    TList::Notify(Ptr, Action);
}

// ---- TCollectionItem ---------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection *Collection)
{
    if (Collection)
        Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (m_collection)
        m_collection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection *Value)
{
    if (Value == m_collection)
        return;
    if (m_collection)
        m_collection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this);
}

TPersistent *TCollectionItem::GetOwner() const
{
    return m_collection;
}

int TCollectionItem::Index() const
{
    if (!m_collection)
        return -1;
    const auto &items = m_collection->m_items;
    const auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : int(it - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int cur = Index();
    if (cur < 0 || cur == Value)
        return;
    auto &items = m_collection->m_items;
    if (Value < 0 || Value >= int(items.size()))
        ListError("List index out of bounds (%1)", Value);
    items.erase(items.begin() + cur);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

void TCollectionItem::Changed(bool AllItems)
{
    if (m_collection && m_collection->m_updateCount == 0)
        m_collection->Update(AllItems ? nullptr : this);
}

// ---- TCollection -------------------------------------------------------------

TCollection::TCollection(TItemFactory ItemFactory) : m_factory(std::move(ItemFactory)) {}

TCollection::~TCollection()
{
    OnUpdate = nullptr;
    m_updateCount = 1;
    while (!m_items.empty())
        delete m_items.back();
}

void TCollection::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListError("List index out of bounds (%1)", Index);
}

void TCollection::InsertItem(TCollectionItem *Item)
{
    m_items.push_back(Item);
    Item->m_collection = this;
    Item->m_id = m_nextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    Notify(Item, cnExtracting);
    // From the back: clearing deletes the last item first, so a large
    // collection empties in linear time.
    const auto it = std::find(m_items.rbegin(), m_items.rend(), Item);
    if (it != m_items.rend())
        m_items.erase(std::next(it).base());
    Item->m_collection = nullptr;
    Changed();
}

TCollectionItem *TCollection::Add()
{
    // The item is made inside an update so that Update sees it whole.
    BeginUpdate();
    TCollectionItem *item = nullptr;
    try {
        item = m_factory(this);
        if (item && item->Collection() != this)
            item->SetCollection(this);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

TCollectionItem *TCollection::Insert(int Index)
{
    if (Index < 0 || Index > Count())
        ListError("List index out of bounds (%1)", Index);
    BeginUpdate();
    TCollectionItem *item = nullptr;
    try {
        item = Add();
        item->SetIndex(Index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TCollection::Delete(int Index)
{
    CheckIndex(Index);
    TCollectionItem *item = m_items[size_t(Index)];
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear()
{
    if (m_items.empty())
        return;
    BeginUpdate();
    while (!m_items.empty())
        delete m_items.back();
    EndUpdate();
}

TCollectionItem *TCollection::Items(int Index) const
{
    CheckIndex(Index);
    return m_items[size_t(Index)];
}

void TCollection::SetItems(int Index, TCollectionItem *Value)
{
    Items(Index)->Assign(Value);
}

TCollectionItem *TCollection::FindItemID(int ID) const
{
    for (TCollectionItem *item : m_items)
        if (item->ID() == ID)
            return item;
    return nullptr;
}

void TCollection::Assign(TPersistent *Source)
{
    if (auto *src = dynamic_cast<TCollection *>(Source)) {
        if (src == this)
            return;
        With_Update(*this, [&] {
            Clear();
            for (TCollectionItem *item : src->m_items)
                Add()->Assign(item);
        });
        return;
    }
    TPersistent::Assign(Source);
}

void TCollection::BeginUpdate()
{
    ++m_updateCount;
}

void TCollection::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    Changed();
}

void TCollection::Changed()
{
    if (m_updateCount == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem *Item)
{
    if (OnUpdate)
        OnUpdate(this, Item);
}

void TCollection::Notify(TCollectionItem *, TCollectionNotification) {}
