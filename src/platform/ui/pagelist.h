#pragma once

// The page bookkeeping both page controls share (TPageControl with TTabSheet,
// TLoomPageControl with TLoomTabSheet): the pages in order, and their tabs.
// The strip holds one tab per page whose tab is showing, in page order, with
// the sheet as the tab's object, so a page index and a tab index differ by
// the hidden tabs before the page.
//
// A Sheet keeps a TPageSlot<Control> named PageSlot. The list and the
// control call each other: the control owns a TPageList, and the list hands
// a reparented sheet to the control's InsertPage and RemovePage. Both the
// Sheet and the Control befriend TPageList.

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/messages.h"

#include <QString>
#include <algorithm>
#include <vector>

class TWinControl;

// The page after (or before) CurPage in Pages, wrapping, that Accept takes;
// a CurPage not in the list starts from the end (forward) or the start
// (backward). Null when no page qualifies. Page controls walk their pages so.
template <class Page, class Pred>
Page *NextPageOf(const std::vector<Page *> &Pages, const Page *CurPage, bool GoForward, Pred Accept)
{
    const int n = int(Pages.size());
    int i = GoForward ? n - 1 : 0;
    for (int k = 0; k < n; ++k)
        if (Pages[size_t(k)] == CurPage)
            i = k;
    for (int k = 0; k < n; ++k) {
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        if (Accept(Pages[size_t(i)]))
            return Pages[size_t(i)];
    }
    return nullptr;
}

// What the page list keeps on a sheet.
template <class Control>
struct TPageSlot
{
    Control *Owner = nullptr; // the control whose page the sheet is
    bool TabVisible = true;   // the sheet asks for a tab
    bool TabShowing = false;  // the strip holds its tab
    bool Highlighted = false; // put back on the tab whenever it is shown again
};

template <class Sheet, class Control>
class TPageList
{
public:
    explicit TPageList(Control *Owner) : m_owner(Owner) {}
    TPageList(const TPageList &) = delete;
    TPageList &operator=(const TPageList &) = delete;

    int Count() const { return int(m_pages.size()); }
    Sheet *operator[](size_t Index) const { return m_pages[Index]; }
    typename std::vector<Sheet *>::const_iterator begin() const { return m_pages.begin(); }
    typename std::vector<Sheet *>::const_iterator end() const { return m_pages.end(); }

    // Raises EListError outside the list.
    Sheet *At(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return m_pages[size_t(Index)];
    }
    // Null outside the list.
    Sheet *Find(int Index) const { return Index >= 0 && Index < Count() ? m_pages[size_t(Index)] : nullptr; }
    // -1 for a sheet of no or another control.
    int IndexOf(const Sheet *S) const
    {
        const auto it = std::find(m_pages.begin(), m_pages.end(), S);
        return it == m_pages.end() ? -1 : int(it - m_pages.begin());
    }
    // The place of the sheet's tab in the strip, -1 while it has none.
    int TabIndexOf(const Sheet *S) const { return S->PageSlot.TabShowing ? TabsBefore(S) : -1; }
    // The sheet of a tab, null for none.
    Sheet *OfTab(int TabIndex) const
    {
        TStrings *tabs = m_owner->Tabs();
        if (TabIndex < 0 || TabIndex >= tabs->Count())
            return nullptr;
        return dynamic_cast<Sheet *>(tabs->Objects(TabIndex));
    }
    // See NextPageOf; CheckTabVisible passes over sheets that ask for no tab.
    Sheet *Next(const Sheet *CurPage, bool GoForward, bool CheckTabVisible) const
    {
        return NextPageOf(m_pages, CurPage, GoForward,
                          [CheckTabVisible](const Sheet *p) { return !CheckTabVisible || p->PageSlot.TabVisible; });
    }
    // The page that takes over when S goes: the next one, wrapping; null when
    // no other qualifies.
    Sheet *Successor(const Sheet *S, bool CheckTabVisible) const
    {
        Sheet *next = Next(S, true, CheckTabVisible);
        return next == S ? nullptr : next;
    }

    // Appends the sheet as a page of the control; its tab is the control's
    // to show.
    void Add(Sheet *S)
    {
        m_pages.push_back(S);
        S->PageSlot.Owner = m_owner;
    }
    // Takes the sheet out of the pages; its tab must be gone already.
    void Remove(Sheet *S)
    {
        S->PageSlot.Owner = nullptr;
        m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), S), m_pages.end());
    }
    // The control goes before its sheets: they forget it, keeping their tab
    // state.
    void ForgetAll()
    {
        for (Sheet *s : m_pages)
            s->PageSlot.Owner = nullptr;
        m_pages.clear();
    }

    // Puts the sheet's tab into the strip (with Text and its highlight) or
    // takes it out, as its TabVisible asks. False when it already was so.
    bool UpdateTab(Sheet *S, const QString &Text)
    {
        const bool show = S->PageSlot.Owner == m_owner && S->PageSlot.TabVisible;
        if (show == S->PageSlot.TabShowing)
            return false;
        if (!show)
            return HideTab(S);
        const int t = TabsBefore(S);
        m_owner->Tabs()->InsertObject(t, Text, S);
        S->PageSlot.TabShowing = true;
        if (S->PageSlot.Highlighted)
            m_owner->Perform(TCM_HIGHLIGHTITEM, WPARAM(t), MakeLParam(1, 0));
        return true;
    }
    // Takes the sheet's tab out of the strip; false when it had none. The
    // strip keeps its selection at the same place (or on its last tab).
    bool HideTab(Sheet *S)
    {
        if (!S->PageSlot.TabShowing)
            return false;
        const int t = TabsBefore(S);
        S->PageSlot.TabShowing = false;
        m_owner->Tabs()->Delete(t);
        return true;
    }
    // Moves the sheet to NewIndex, its tab along with it. Raises EListError
    // for an index outside the pages; false when the sheet is there already.
    bool Move(Sheet *S, int NewIndex)
    {
        const int max = Count() - 1;
        if (NewIndex < 0 || NewIndex > max)
            throw EListError(QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2")
                                 .arg(NewIndex)
                                 .arg(max));
        const int old = IndexOf(S);
        if (old == NewIndex)
            return false;
        const int oldTab = TabIndexOf(S);
        m_pages.erase(m_pages.begin() + old);
        m_pages.insert(m_pages.begin() + NewIndex, S);
        const int newTab = TabIndexOf(S);
        if (oldTab >= 0 && newTab >= 0 && oldTab != newTab)
            m_owner->Tabs()->Move(oldTab, newTab);
        return true;
    }

    // A sheet's SetParent: parenting it to a page control makes it one of its
    // pages, parenting it elsewhere takes it out of its control's.
    // InheritedSetParent does the sheet's inherited SetParent.
    template <class Inherited>
    static void HandOver(Sheet *S, TWinControl *AParent, Inherited &&InheritedSetParent)
    {
        auto *pc = dynamic_cast<Control *>(AParent);
        if (S->PageSlot.Owner && S->PageSlot.Owner != pc)
            S->PageSlot.Owner->RemovePage(S);
        InheritedSetParent();
        if (pc && S->PageSlot.Owner != pc)
            pc->InsertPage(S);
    }

private:
    // The showing tabs of the pages before the sheet: its tab's place.
    int TabsBefore(const Sheet *S) const
    {
        int n = 0;
        for (const Sheet *p : m_pages) {
            if (p == S)
                break;
            if (p->PageSlot.TabShowing)
                ++n;
        }
        return n;
    }

    Control *m_owner;
    std::vector<Sheet *> m_pages;
};
