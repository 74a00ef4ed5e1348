#pragma once

// Internal to the list box and the combo box: both keep their items in a
// TStrings and answer the item messages alike, only the codes differ.
#include "platform/ui/messages.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdint>

// The string a message carries in LParam (none gives an empty one).
inline QString ItemMessageString(const TMessage &m)
{
    return m.LParam ? *reinterpret_cast<const QString *>(m.LParam) : QString();
}

struct TItemMessageCodes
{
    UINT GetText, GetTextLen, AddString, InsertString, DeleteString, ResetContent;
};

// Answers an item-text message for Items; false when m is none of them.
// Both controls report errors as -1 (LB_ERR, CB_ERR).
inline bool HandleItemMessage(TMessage &m, TStrings *Items, const TItemMessageCodes &Codes)
{
    const int count = Items->Count();
    if (m.Msg == Codes.GetText || m.Msg == Codes.GetTextLen) {
        const int i = int(std::intptr_t(m.WParam));
        if (i < 0 || i >= count) {
            m.Result = LB_ERR;
            return true;
        }
        const QString s = Items->Strings(i);
        if (m.Msg == Codes.GetText && m.LParam)
            *reinterpret_cast<QString *>(m.LParam) = s;
        m.Result = s.size();
    } else if (m.Msg == Codes.AddString) {
        m.Result = Items->Add(ItemMessageString(m));
    } else if (m.Msg == Codes.InsertString) {
        int i = int(std::intptr_t(m.WParam));
        if (i < 0 || i > count)
            i = count;
        Items->Insert(i, ItemMessageString(m));
        m.Result = i;
    } else if (m.Msg == Codes.DeleteString) {
        const int i = int(std::intptr_t(m.WParam));
        if (i < 0 || i >= count) {
            m.Result = LB_ERR;
            return true;
        }
        Items->Delete(i);
        m.Result = Items->Count();
    } else if (m.Msg == Codes.ResetContent) {
        Items->Clear();
    } else {
        return false;
    }
    return true;
}

inline int FindItemPrefix(const TStrings *Items, const QString &Prefix, int From)
{
    const int n = Items->Count();
    const int start = ((From % n) + n) % n;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (Items->Strings(i).startsWith(Prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// Typing in a list picks an item: letters typed within a second of each other
// build a search text (Text, last typed at Time). An item that is the text
// itself is picked; else the first item from the current one on that starts
// with it (a first letter steps on past the current item). Only when no item
// starts with the text and it is one character repeated ("aa") does the
// repetition step to the next item starting with that character. So typed
// numbers pick themselves in a list of numbers: "11" is 11, not the item
// after 1, and "1" is 1 wherever the choice stood. Current is the picked item
// (-1 for none). Gives the item to pick, or -1 to keep the choice.
inline int TypedItemSearch(QString &Text, unsigned &Time, const TStrings *Items, QChar Key, int Current, unsigned Now)
{
    if (Now - Time > 1000)
        Text.clear();
    Time = Now;
    Text += Key;
    const int n = Items->Count();
    if (n == 0)
        return -1;
    for (int i = 0; i < n; ++i)
        if (Items->Strings(i).compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    const int i = FindItemPrefix(Items, Text, Text.size() == 1 ? Current + 1 : std::max(0, Current));
    if (i >= 0 || Text.size() == 1)
        return i;
    if (Text.count(Text.at(0)) != Text.size())
        return -1;
    return FindItemPrefix(Items, Text.left(1), Current + 1);
}
