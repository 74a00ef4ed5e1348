#pragma once

// The combo box: a selection field (an edit field for csDropDown) with a
// button that drops a list of items below it.
//
// Notifications go to the parent as WM_COMMAND (code in the high word of
// WParam, the combo's window in LParam) and come back reflected (CN_COMMAND):
//   CBN_SELCHANGE  a user picked an item (list click, arrow keys, wheel):
//                  OnClick, then OnSelect (OnChange when OnSelect is unset);
//   CBN_EDITCHANGE a user edited the text: OnChange;
//   CBN_DROPDOWN   the list is about to show: OnDropDown;
//   CBN_CLOSEUP    the list closed: OnCloseUp.
// Changes made by code (ItemIndex, Text, Items) send nothing and fire nothing.
//
// The edit field lives in the combo's own window: EditHandle() is the combo's
// handle, and it answers EM_GETSEL, EM_SETSEL, EM_CHARFROMPOS and
// EM_POSFROMCHAR as the inner edit does.
//
// As on the platform, the combo has no non-client border: it paints its
// sunken edge in its client area, so its client rectangle is the whole
// window.

#include "platform/ui/listbox.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// Width of the sunken edge a combo paints around itself.
constexpr int kComboEdge = 2;

class TCustomComboBox;

// The drop-down list: a pop-up list box that draws its items through the combo.
class TComboDropList : public TCustomListBox
{
public:
    explicit TComboDropList(TCustomComboBox *Combo);
    LW_CLASSNAME(TComboDropList)
    TCustomComboBox *Combo() const { return m_combo; }
    // Marks the pop-up shown or hidden (the combo shows it as a window of its own).
    void SetShown(bool v) { SetVisibleValue(v); }

protected:
    void CreateParams(TCreateParams &Params) override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int &Height) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TCustomComboBox *m_combo;
};

// What GetComboBoxInfo reports.
struct TComboBoxInfo
{
    TRect rcItem;    // the selection field, client coordinates
    TRect rcButton;  // the drop-down button, client coordinates
    bool ButtonPressed = false;
    HWND hwndCombo = nullptr;
    HWND hwndItem = nullptr; // the edit field's window (the combo's own)
    HWND hwndList = nullptr;
};
bool GetComboBoxInfo(HWND Combo, TComboBoxInfo *Info);

class TCustomComboBox : public TCustomControl
{
public:
    explicit TCustomComboBox(TComponent *AOwner = nullptr);
    ~TCustomComboBox() override;
    LW_CLASSNAME(TCustomComboBox)

    TStrings *Items() { return m_items.get(); }
    void SetItems(TStrings *v) { m_items->Assign(v); }
    // The selected item, -1 for none; a value out of range gives -1.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int v);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle v);
    // The selection field is an edit field (csDropDown, csSimple).
    bool HasEdit() const { return m_style == csDropDown || m_style == csSimple; }
    bool Sorted() const { return m_items->Sorted(); }
    void SetSorted(bool v) { m_items->SetSorted(v); }
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int v) { m_dropDownCount = v < 1 ? 1 : v; }
    bool DroppedDown() const { return m_droppedDown; }
    void SetDroppedDown(bool v);
    // Height of a list item: the font's for standard styles, the property's for owner-draw.
    int ItemHeight() const;
    void SetItemHeight(int v);
    // The list's width: the largest of this, the combo's and its longest item's.
    int DroppedWidth() const { return m_droppedWidth; }
    void SetDroppedWidth(int v) { m_droppedWidth = v < 0 ? 0 : v; }
    // A list wider than the combo opens to the left: its right edge on the combo's.
    bool DropDownRightAligned = false;
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int v);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase v);
    // Typing completes the text from the first item that starts with it.
    bool AutoComplete = true;
    bool AutoDropDown = false;

    // The edit field.
    HWND EditHandle() { return Handle(); }
    // The last balloon tip asked of the edit field (EM_SHOWBALLOONTIP).
    QString BalloonTitle, BalloonText;
    int SelStart() const { return std::min(m_anchor, m_caret); }
    int SelLength() const { return std::abs(m_caret - m_anchor); }
    void SetSelStart(int v);
    void SetSelLength(int v);
    QString SelText() const { return Text().mid(SelStart(), SelLength()); }
    void SelectAll();
    TRect FieldRect() const;
    TRect ButtonRect() const;
    // The client area inside the sunken edge.
    TRect InnerRect() const;
    // The drop-down list's window (created on first use).
    TComboDropList *DropList();

    // Opens or closes the list as the user would (notifications included).
    void DropDownList();
    void CloseUpList(bool Accept);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Paints one list item on Canvas (used by the drop-down list).
    void DrawListItem(TCanvas *Canvas, int Index, TRect Rect, TOwnerDrawState State);
    void MeasureListItem(int Index, int &Height) { MeasureItem(Index, Height); }
    // A user's pick of an item: selects it and sends CBN_SELCHANGE.
    void UserSelect(int Index);
    // The height follows the selection field (except csSimple), whatever is asked.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    QString GetText() const override;
    void SetTextValue(const QString &Value) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    LRESULT DialogCode() override;

    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Paints an item (owner-draw styles run OnDrawItem) on the combo's Canvas.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int &Height);
    void ItemsChanged(TControlItems::Change Kind, int Index, int Index2);

private:
    void Notify(int Code);
    int FieldHeight() const;
    void AdjustHeight();
    int TextX() const;
    int CharFromPos(int X);
    int PosFromChar(int Index);
    void SetEditText(const QString &Text, bool User);
    void ReplaceSelection(const QString &Text);
    void EditChanged(bool Completed);
    void MakeCaretVisible();
    void CopyToClipboard();
    void PasteFromClipboard();
    QString ApplyCase(const QString &s) const;
    int FindPrefix(const QString &Prefix, int After) const;
    int FindExact(const QString &Text) const;

    std::unique_ptr<TControlItems> m_items;
    TComboDropList *m_list = nullptr;
    TComboBoxStyle m_style = csDropDown;
    int m_itemIndex = -1;
    QString m_text; // the edit field's text (edit styles)
    int m_anchor = 0, m_caret = 0;
    int m_scrollX = 0;
    int m_dropDownCount = 8;
    bool m_droppedDown = false;
    int m_itemHeight = 16;
    int m_fieldHeight = 0; // 0: from the font
    int m_droppedWidth = 0;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    bool m_selecting = false;
    bool m_buttonDown = false;
    QString m_search;
    unsigned m_searchTime = 0;
};

class TComboBox : public TCustomComboBox
{
public:
    explicit TComboBox(TComponent *AOwner = nullptr) : TCustomComboBox(AOwner) {}
    LW_CLASSNAME(TComboBox)
};
