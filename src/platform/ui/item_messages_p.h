#pragma once

// Internal to the list box and the combo box: both keep their items in a
// TStrings and answer the item messages alike, only the codes differ.
#include "platform/ui/messages.h"
#include "platform/rtl/strings.h"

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
