#pragma once

// The items of the pop-up lists (colour boxes, selector items, the pickers'
// items): a change of what an item shows tells its collection's OnChange,
// so that the list lays itself out again. Adding and deleting items fire
// nothing.

#include "platform/rtl/classes.h"

#include <QString>

class TShownItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    LW_CLASSNAME(TShownItem)
    bool Enabled = true; // a disabled item is never hot nor selected

protected:
    void Changed();
    template <class T>
    void SetShown(T &Field, const T &Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
};

class TShownItems : public TOwnedCollection
{
public:
    using TOwnedCollection::TOwnedCollection;
    LW_CLASSNAME(TShownItems)
    TNotifyEvent OnChange;
};

inline void TShownItem::Changed()
{
    if (auto *items = dynamic_cast<TShownItems *>(Collection()); items && items->OnChange)
        items->OnChange(items);
}

// An item with a caption.
class TCaptionItem : public TShownItem
{
public:
    using TShownItem::TShownItem;
    LW_CLASSNAME(TCaptionItem)
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value) { SetShown(FCaption, Value); }

protected:
    // The caption (notifying) and the enabled flag of Source.
    void AssignCaption(const TCaptionItem &Source)
    {
        SetCaption(Source.FCaption);
        Enabled = Source.Enabled;
    }

private:
    QString FCaption;
};
