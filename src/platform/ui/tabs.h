#pragma once

// The platform's tab strip (TCustomTabControl) and the page control built on
// it (TPageControl with TTabSheet). The strip lays the tabs out (one row with
// scroll buttons, or rows when MultiLine; tabs on the left or right always
// wrap), hit-tests them, keeps the tab index and asks its parent before a
// change (TCN_SELCHANGING through WM_NOTIFY, reflected back as CN_NOTIFY).
// Painting goes through Paint and the virtual DrawTab, so a derived control
// may paint its own tabs, or paint over the strip after WM_PAINT.

#include "platform/ui/commctrl.h"
#include "platform/ui/controls.h"
#include "platform/ui/pagelist.h"
#include "platform/rtl/strings.h"

#include <functional>
#include <vector>

class TImageList;
class TCustomTabControl;
class TPageControl;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
// The strip's own look: plain tabs or buttons.
enum TTabControlStyle { tsTabs, tsButtons, tsFlatButtons };

using TDrawTabEvent = std::function<void(TCustomTabControl *Control, int TabIndex, const TRect &Rect, bool Active)>;
using TTabChangingEvent = std::function<void(TObject *Sender, bool &AllowChange)>;
using TTabGetImageEvent = std::function<void(TObject *Sender, int TabIndex, int &ImageIndex)>;

// The tab list: texts with objects. Every change lays the strip out again and
// keeps the selected tab where an insertion or deletion moved it.
class TTabStrings : public TStrings
{
public:
    explicit TTabStrings(TCustomTabControl *Control) : m_control(Control) {}
    LW_CLASSNAME(TTabStrings)
    int Count() const override { return int(m_items.size()); }
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    void Insert(int Index, const QString &S) override;
    void InsertObject(int Index, const QString &S, TObject *AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Move(int CurIndex, int NewIndex) override;

private:
    friend class TCustomTabControl;
    struct Item
    {
        QString Text;
        TObject *Object = nullptr;
        bool Highlighted = false;
    };
    void Check(int Index) const;
    TCustomTabControl *m_control;
    std::vector<Item> m_items;
};

class TCustomTabControl : public TCustomControl
{
public:
    explicit TCustomTabControl(TComponent *AOwner = nullptr);
    ~TCustomTabControl() override;
    LW_CLASSNAME(TCustomTabControl)

    TStrings *Tabs() { return &m_tabs; }
    void SetTabs(TStrings *Value) { m_tabs.Assign(Value); }
    // The selected tab, -1 for none. Setting it fires no events (as
    // TCM_SETCURSEL); an index outside the list is ignored.
    int TabIndex() const { return m_tabIndex; }
    void SetTabIndex(int Value);

    TTabPosition TabPosition() const { return m_tabPosition; }
    virtual void SetTabPosition(TTabPosition Value);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool Value);
    // 0: from the font (and image) size.
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int Value);
    // 0: from each tab's text.
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int Value);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool Value);
    // Rows of a multi-line strip are stretched to the full width unless set.
    bool RaggedRight() const { return m_raggedRight; }
    void SetRaggedRight(bool Value);
    bool ScrollOpposite() const { return m_scrollOpposite; }
    void SetScrollOpposite(bool Value);
    TTabControlStyle Style() const { return m_style; }
    void SetStyle(TTabControlStyle Value);
    // On: every tab is painted through DrawTab (OnDrawTab) after the control
    // filled it with the brush.
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool Value);
    // The image list whose image size widens every tab (images themselves are
    // drawn only when an index is in the list).
    TImageList *Images() const { return m_images; }
    virtual void SetImages(TImageList *Value);

    // Tab rectangles in client coordinates (a tab scrolled out of a one-row
    // strip lies outside the client area); an empty rectangle outside the list.
    TRect TabRect(int Index);
    // The tab at a client point, -1 for none.
    int IndexOfTabAt(int X, int Y);
    // The area left for the pages inside the frame.
    TRect DisplayRect();
    int RowCount();
    bool Highlighted(int Index) const;
    // The first tab of a one-row strip scrolled into view.
    int FirstVisibleTab() const { return m_firstTab; }
    void ScrollTabs(int Delta);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;
    TTabGetImageEvent OnGetImageIndex;

    // Selects a tab as a user would: the parent is asked (TCN_SELCHANGING),
    // then told (TCN_SELCHANGE). Returns whether the selection moved.
    bool SelectTab(int Index);
    // While the parent is asked about a change: the tab it would select;
    // -1 otherwise.
    int PendingTabIndex() const { return m_pendingTab; }

protected:
    virtual bool CanChange();
    virtual void Change();
    // Whether the user may select the tab (others are drawn greyed).
    virtual bool CanShowTab(int TabIndex);
    // Whether the arrow keys, Home and End may land on the tab; by default
    // CanShowTab. A control whose tabs can refuse to activate passes them over.
    virtual bool CanSelectTabByKey(int TabIndex) { return CanShowTab(TabIndex); }
    virtual int GetImageIndex(int TabIndex);
    virtual void DrawTab(int TabIndex, const TRect &Rect, bool Active);
    // The room a tab's text takes along the strip; by default the width of
    // the tab's text in Measure's font (the control's Font). Pads and the
    // image room are added by the layout.
    virtual int TabTextWidth(int TabIndex, TCanvas *Measure);
    virtual void ShowControl(TControl *) {}
    // The tab list changed: Index was inserted (Delta 1) or removed (-1), or
    // the whole list changed (Index -1).
    virtual void TabsChanged(int Index, int Delta);

    void Paint() override;
    // Paints one tab in the platform's look (used when not OwnerDraw).
    void PaintTab(TCanvas *Canvas, int TabIndex, const TRect &Rect, bool Active);
    // The scroll buttons of a one-row strip, which lie over the tabs (a
    // control painting over the strip after WM_PAINT puts them back on top).
    void PaintScrollButtons(TCanvas *Canvas);
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void AdjustClientRect(TRect &Rect) override;
    void Resize() override;
    void FontChanged() override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }
    // Sends a notification to the parent (or straight to the control when it
    // has none); answers the result.
    LRESULT SendNotify(UINT Code);
    // The page switch: Ctrl+Tab offered as a dialog key while the focus is
    // on the control or inside it calls SelectNext (Forward false with Shift
    // held) and answers the message. False for any other message.
    bool TakePageSwitchKey(TMessage &Message, const std::function<void(bool Forward)> &SelectNext);
    void LayoutChanged();

private:
    friend class TTabStrings;
    struct Layout
    {
        std::vector<TRect> Rects; // per tab, before scrolling
        int Rows = 0;
        int Thickness = 0;     // one row's height (width for left/right tabs)
        bool Scrollers = false; // one-row strip wider than the control
        int StripExtent = 0;   // from the edge to the page frame
    };
    const Layout &CurrentLayout();
    int TabLength(int Index, TCanvas *Measure);
    TRect ScrollButtonRect(bool Right);
    TRect PageRect();
    void MakeTabVisible(int Index);
    int NextSelectable(int From, int Step);

    TTabStrings m_tabs;
    int m_tabIndex = -1;
    TTabPosition m_tabPosition = tpTop;
    bool m_multiLine = false;
    int m_tabHeight = 0;
    int m_tabWidth = 0;
    bool m_hotTrack = false;
    bool m_raggedRight = false;
    bool m_scrollOpposite = false;
    TTabControlStyle m_style = tsTabs;
    bool m_ownerDraw = false;
    TImageList *m_images = nullptr;
    int m_firstTab = 0;
    int m_hotTab = -1;
    int m_pendingTab = -1;
    Layout m_layout;
    bool m_layoutValid = false;
    int m_layoutW = -1, m_layoutH = -1, m_layoutSel = -2;
};

class TTabControl : public TCustomTabControl
{
public:
    using TCustomTabControl::TCustomTabControl;
    LW_CLASSNAME(TTabControl)
};

// A page of a TPageControl. It fills the control's display area and is shown
// only while it is the active page.
class TTabSheet : public TWinControl
{
public:
    explicit TTabSheet(TComponent *AOwner = nullptr);
    ~TTabSheet() override;
    LW_CLASSNAME(TTabSheet)

    TPageControl *PageControl() const { return PageSlot.Owner; }
    void SetPageControl(TPageControl *Value);
    // Parenting a sheet to a page control makes it one of its pages.
    void SetParent(TWinControl *AParent) override;
    bool TabVisible() const { return PageSlot.TabVisible; }
    void SetTabVisible(bool Value);
    // Place in the page list, -1 without a page control. Raises EListError
    // for an index outside the list.
    int PageIndex() const;
    void SetPageIndex(int Value);
    // Place of its tab in the strip, -1 when it has none.
    int TabIndex() const;
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int Value);
    bool Highlighted() const { return PageSlot.Highlighted; }
    void SetHighlighted(bool Value);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void Dispatch(TMessage &Message) override;

private:
    friend class TPageControl;
    template <class, class> friend class TPageList;
    TPageSlot<TPageControl> PageSlot;
    int m_imageIndex = 0;
};

class TPageControl : public TCustomTabControl
{
public:
    explicit TPageControl(TComponent *AOwner = nullptr);
    ~TPageControl() override;
    LW_CLASSNAME(TPageControl)

    int PageCount() const { return m_pages.Count(); }
    TTabSheet *Pages(int Index) const;
    TTabSheet *ActivePage() const { return m_activePage; }
    // A sheet of another control is ignored; none hides the shown sheet.
    void SetActivePage(TTabSheet *Page);
    int ActivePageIndex() const;
    // An index outside the pages activates none.
    void SetActivePageIndex(int Value);
    // The page after (or before) CurPage, wrapping; CurPage not in the list
    // starts from the end (forward) or the start (backward). Null when none
    // qualifies.
    TTabSheet *FindNextPage(TTabSheet *CurPage, bool GoForward, bool CheckTabVisible);
    // Moves to the next page with a tab, asking first as a tab click does.
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

protected:
    bool CanShowTab(int TabIndex) override;
    int GetImageIndex(int TabIndex) override;
    void Change() override;
    void ShowControl(TControl *AControl) override;
    void Dispatch(TMessage &Message) override;

private:
    friend class TTabSheet;
    template <class, class> friend class TPageList;
    void InsertPage(TTabSheet *Page);
    void RemovePage(TTabSheet *Page);
    void UpdateTab(TTabSheet *Page);
    void ChangeActivePage(TTabSheet *Page);

    TPageList<TTabSheet, TPageControl> m_pages{this};
    TTabSheet *m_activePage = nullptr;
};
