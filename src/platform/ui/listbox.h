#pragma once

// List boxes: the plain and owner-drawn list box, the check-list box, and the
// item list and owner-draw types the combo box shares with them.

#include "platform/ui/controls.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/stdbuttons.h"
#include "platform/rtl/strings.h"

#include <vector>

// Owner-draw state of an item.
enum TOwnerDrawStateItem : unsigned {
    odSelected = 1u << 0,
    odGrayed = 1u << 1,
    odDisabled = 1u << 2,
    odChecked = 1u << 3,
    odFocused = 1u << 4,
    odDefault = 1u << 5,
    odHotLight = 1u << 6,
    odInactive = 1u << 7,
    odNoAccel = 1u << 8,
    odNoFocusRect = 1u << 9,
    odReserved1 = 1u << 10,
    odReserved2 = 1u << 11,
    odComboBoxEdit = 1u << 12, // the selection field of a combo box
};
using TOwnerDrawState = unsigned;
using TDrawItemEvent = std::function<void(TWinControl *Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl *Control, int Index, int &Height)>;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// The items of a list control: a string list that tells its control where
// lines came and went, so selection and per-item state follow the lines.
class TControlItems : public TStringList
{
public:
    enum Change { Inserted, Deleted, Cleared, Exchanged, Reset };
    using TChangeHook = std::function<void(Change Kind, int Index, int Index2)>;
    explicit TControlItems(TChangeHook Hook) : m_hook(std::move(Hook)) {}
    LW_CLASSNAME(TControlItems)

    int AddObject(const QString &S, TObject *AObject) override;
    void InsertObject(int Index, const QString &S, TObject *AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    void Assign(TPersistent *Source) override;

protected:
    void Changed() override;

private:
    void Notify(Change Kind, int Index, int Index2 = -1);
    TChangeHook m_hook;
    int m_busy = 0;
    int m_known = 0;
};

// A list box. A user's choice sends LBN_SELCHANGE to the parent (reflected
// back, it fires OnClick); a double click sends LBN_DBLCLK (OnDblClick).
// Setting ItemIndex from code fires nothing; a value out of range gives -1.
class TCustomListBox : public TCustomControl
{
public:
    explicit TCustomListBox(TComponent *AOwner = nullptr);
    ~TCustomListBox() override;
    LW_CLASSNAME(TCustomListBox)

    TStrings *Items() { return m_items.get(); }
    void SetItems(TStrings *v) { m_items->Assign(v); }
    // The selected item; with MultiSelect the item with the focus rectangle.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int v);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool v);
    bool ExtendedSelect = true;
    bool Selected(int Index) const;
    void SetSelected(int Index, bool v);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    bool Sorted() const { return m_items->Sorted(); }
    void SetSorted(bool v) { m_items->SetSorted(v); }
    TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle v);
    // Height of a line: the font's for lbStandard, the property's for owner-draw.
    int ItemHeight() const;
    void SetItemHeight(int v);
    int TopIndex() const { return m_topIndex; }
    void SetTopIndex(int v);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    int Count() const { return m_items->Count(); }
    // The item at p (client coordinates): with Existing, -1 below the last
    // item; otherwise the index one past the last.
    int ItemAtPos(const TPoint &Pos, bool Existing) const;
    // The item's rectangle in client coordinates (empty when not shown).
    TRect ItemRect(int Index) const;
    // Lines that fit in the list (whole lines).
    int VisibleItemCount() const;
    void Clear() { m_items->Clear(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    TKeyPressEvent OnIncrementalSearch; // unused hook kept for form code

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    // Paints one item: runs OnDrawItem for owner-draw styles (with the canvas
    // prepared: font, and highlight colours when selected), else the text.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int &Height);
    // Extra room left of the item (the check boxes of a check-list box).
    virtual int ItemIndent() const { return 0; }
    virtual void ItemsChanged(TControlItems::Change Kind, int Index, int Index2);
    // A user's selection: notes it and sends LBN_SELCHANGE.
    void UserSelect(int Index, TShiftState Shift, bool FromMouse);
    void NotifyParent(int Code);
    TRect ItemsArea() const;
    bool ScrollBarShown() const;
    int HeightOf(int Index) const;
    void MakeVisible(int Index);
    TScrollBarLayout BarLayout() const;

    std::unique_ptr<TControlItems> m_items;
    std::vector<char> m_selected;
    std::vector<int> m_heights; // lbOwnerDrawVariable
    int m_itemIndex = -1;
    int m_anchor = -1;
    int m_topIndex = 0;
    bool m_multiSelect = false;
    TListBoxStyle m_style = lbStandard;
    int m_itemHeight = 16;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_tracking = false;
    bool m_selChangedByMouse = false;
    TScrollBarTracker m_bar;
    QString m_search;
    unsigned m_searchTime = 0;
};

class TListBox : public TCustomListBox
{
public:
    explicit TListBox(TComponent *AOwner = nullptr) : TCustomListBox(AOwner) {}
    LW_CLASSNAME(TListBox)
};

// A list box with a check box in front of each item. A click on a box or the
// space bar toggles it and fires OnClickCheck; setting Checked from code
// fires nothing.
class TCheckListBox : public TCustomListBox
{
public:
    explicit TCheckListBox(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCheckListBox)

    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool v) { SetState(Index, v ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState v);
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool v);
    bool AllowGrayed = false;
    void CheckAll(TCheckBoxState State, bool AllowGrayed = true, bool AllowDisabled = true);
    TNotifyEvent OnClickCheck;

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(TKeyChar &Key) override;
    int ItemIndent() const override { return 16; }
    void ItemsChanged(TControlItems::Change Kind, int Index, int Index2) override;
    virtual void ClickCheck();

private:
    void Toggle(int Index);
    struct ItemState
    {
        TCheckBoxState State = cbUnchecked;
        bool Enabled = true;
    };
    std::vector<ItemState> m_states;
};
