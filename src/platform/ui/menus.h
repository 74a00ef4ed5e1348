#pragma once

// Pop-up menus: TMenuItem trees shown by TPopupMenu::Popup, and the
// platform's raw menu calls (CreatePopupMenu, AppendMenu, TrackPopupMenu).
//
// Popup and TrackPopupMenu return once the menu has closed, as on the
// platform: while the menu is open it takes the keyboard (arrows, Enter,
// Escape, accelerators) and a press outside it closes it. The chosen item's
// OnClick (or, for raw menus, WM_COMMAND with the item's id to the owner
// window) is delivered from the message queue right after the call returns.
// Tests reach the open menu through TPopupMenu::ActivePopupWindow().

#include "platform/ui/controls.h"

#include <memory>
#include <vector>

LW_EXCEPTION_CLASS(EMenuError, Exception);

// A key and its modifiers: virtual key in the low byte, scShift/scCtrl/scAlt above.
using TShortCut = WORD;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0 };
TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD &Key, TShiftState &Shift);
// "Ctrl+S", "Shift+Del", "F5" ...; "" for scNone.
QString ShortCutToText(TShortCut ShortCut);
TShortCut TextToShortCut(const QString &Text);

class TMenu;
class TCustomForm;

class TMenuItem : public TComponent
{
public:
    explicit TMenuItem(TComponent *AOwner = nullptr);
    ~TMenuItem() override;
    LW_CLASSNAME(TMenuItem)

    // Sub-items, owned by this item.
    int Count() const { return int(m_items.size()); }
    TMenuItem *Items(int Index) const;
    void Add(TMenuItem *Item);
    void Insert(int Index, TMenuItem *Item);
    void Delete(int Index);   // frees the item
    void Remove(TMenuItem *Item); // takes the item out without freeing it
    void Clear();
    int IndexOf(const TMenuItem *Item) const;
    TMenuItem *Find(const QString &Caption) const; // ignores "&"
    TMenuItem *Parent() const { return m_parent; }
    int MenuIndex() const { return m_parent ? m_parent->IndexOf(this) : -1; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v) { m_caption = v; }
    bool IsLine() const { return m_caption == QStringLiteral("-"); }
    bool Checked() const { return m_checked; }
    // A checked radio item unchecks the radio items of its GroupIndex beside it.
    void SetChecked(bool v);
    bool RadioItem = false;
    int GroupIndex = 0;
    bool AutoCheck = false;
    bool Enabled = true;
    bool Visible = true;
    bool Default = false;
    TShortCut ShortCut = scNone;
    QString Hint;
    int ImageIndex = -1;
    // The id WM_COMMAND carries for items of raw menus.
    UINT Command = 0;
    TNotifyEvent OnClick;

    // AutoCheck toggles Checked; then OnClick.
    virtual void Click();

private:
    std::vector<TMenuItem *> m_items;
    TMenuItem *m_parent = nullptr;
    QString m_caption;
    bool m_checked = false;
};

class TMenu : public TComponent
{
public:
    explicit TMenu(TComponent *AOwner = nullptr);
    ~TMenu() override;
    LW_CLASSNAME(TMenu)
    TMenuItem *Items() { return m_items.get(); }
    // The item with this command id (depth first), or nullptr.
    TMenuItem *FindItem(UINT Command) const;
    // Runs the enabled, visible item with this shortcut; true when one ran.
    bool IsShortCut(WORD Key, TShiftState Shift);

private:
    std::unique_ptr<TMenuItem> m_items;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenuWindow;

class TPopupMenu : public TMenu
{
public:
    explicit TPopupMenu(TComponent *AOwner = nullptr);
    ~TPopupMenu() override;
    LW_CLASSNAME(TPopupMenu)

    // Shows the menu at the screen point and returns when it has closed.
    void Popup(int X, int Y);
    TPopupAlignment Alignment = paLeft;
    bool AutoPopup = true;
    // The control whose right click opened the menu.
    TComponent *PopupComponent = nullptr;
    TPoint PopupPoint() const { return m_popupPoint; }
    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;

    // The open menu's top window while a Popup call runs (tests pick items through it).
    static TPopupMenuWindow *ActivePopupWindow();
    // The item the last Popup chose (nullptr when the menu was cancelled).
    TMenuItem *ChosenItem() const { return m_chosen; }

    // Raw menus (TrackPopupMenu): the owner window gets WM_COMMAND with the
    // chosen item's Command; with returnCommand the id is returned instead.
    UINT Track(int X, int Y, HWND Owner, bool ReturnCommand);

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TPopupMenuWindow;
    UINT Run(int X, int Y, TCustomForm *OwnerForm);
    void Choose(TMenuItem *Item);
    void CloseAll();

    TPoint m_popupPoint;
    TCustomForm *m_ownerForm = nullptr; // owns the menu's windows while open
    TMenuItem *m_chosen = nullptr;
    void *m_loop = nullptr; // QEventLoop while open
    bool m_closing = false;
    std::vector<TPopupMenuWindow *> m_windows;
};

// One level of an open menu: its items, one of them hot.
class TPopupMenuWindow : public TCustomControl
{
public:
    TPopupMenuWindow(TPopupMenu *Menu, TMenuItem *Parent, int Level);
    LW_CLASSNAME(TPopupMenuWindow)

    TMenuItem *MenuItems() const { return m_parent; }
    int HotIndex() const { return m_hot; }
    void SetHotIndex(int Index);
    // Client rectangle of the parent's item Index (empty when hidden).
    TRect ItemRect(int Index) const;
    int ItemAtPos(const TPoint &p) const;
    // What a key does inside the open menu.
    void MenuKey(WORD Key);
    void MenuChar(QChar Ch);
    TPopupMenuWindow *SubMenu() const { return m_sub; }
    void OpenSubMenu();
    void CloseSubMenu();
    TSize Measure();
    void SetShown(bool v) { SetVisibleValue(v); }

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void Activate(int Index);
    TPopupMenu *m_menu;
    TMenuItem *m_parent;
    int m_level;
    int m_hot = -1;
    TPopupMenuWindow *m_sub = nullptr;
};

// Raw menu calls.
using HMENU = TPopupMenu *;
enum : UINT {
    MF_STRING = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010, MF_SEPARATOR = 0x0800,
    TPM_LEFTALIGN = 0x0000, TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008, TPM_RETURNCMD = 0x0100,
};
HMENU CreatePopupMenu();
bool AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IdNewItem, const QString &Text);
// Returns the chosen id with TPM_RETURNCMD (0 when cancelled), else true.
UINT TrackPopupMenu(HMENU Menu, UINT Flags, int X, int Y, int Reserved, HWND Owner, const TRect *NotUsed);
bool DestroyMenu(HMENU Menu);
