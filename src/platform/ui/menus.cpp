#include "platform/ui/menus.h"

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <set>

namespace {

// Items alive now: a click queued for an item that was freed meanwhile is dropped.
std::set<const TMenuItem *> &LiveItems()
{
    static std::set<const TMenuItem *> s;
    return s;
}

std::vector<TPopupMenu *> &OpenMenus()
{
    static std::vector<TPopupMenu *> s;
    return s;
}

QChar AccelOf(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return QChar();
}

QString StripAmp(QString s)
{
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

bool ContextPopup(TControl *control, TComponent *menu, const TPoint &screen)
{
    auto *pm = dynamic_cast<TPopupMenu *>(menu);
    if (!pm || !pm->AutoPopup)
        return false;
    pm->PopupComponent = control;
    control->FreeNotification(pm);
    pm->Popup(screen.X, screen.Y);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Shortcuts

TShortCut ShortCut(WORD key, TShiftState shift)
{
    if (key & 0xFF00)
        return scNone;
    TShortCut s = TShortCut(key);
    if (shift & ssShift)
        s |= scShift;
    if (shift & ssCtrl)
        s |= scCtrl;
    if (shift & ssAlt)
        s |= scAlt;
    return s;
}

void ShortCutToKey(TShortCut sc, WORD &key, TShiftState &shift)
{
    key = WORD(sc & 0xFF);
    shift = 0;
    if (sc & scShift)
        shift |= ssShift;
    if (sc & scCtrl)
        shift |= ssCtrl;
    if (sc & scAlt)
        shift |= ssAlt;
}

namespace {

struct KeyName
{
    WORD vk;
    const char *name;
};
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
    {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

QString KeyText(WORD vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return QString(QChar(vk));
    if (vk >= VK_F1 && vk <= VK_F12)
        return QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    for (const KeyName &k : kKeyNames)
        if (k.vk == vk)
            return QString::fromLatin1(k.name);
    return QString();
}

} // namespace

QString ShortCutToText(TShortCut sc)
{
    const QString key = KeyText(WORD(sc & 0xFF));
    if (key.isEmpty())
        return QString();
    QString s;
    if (sc & scShift)
        s += QStringLiteral("Shift+");
    if (sc & scCtrl)
        s += QStringLiteral("Ctrl+");
    if (sc & scAlt)
        s += QStringLiteral("Alt+");
    return s + key;
}

TShortCut TextToShortCut(const QString &text)
{
    QString t = text.trimmed();
    TShortCut mods = 0;
    for (;;) {
        if (t.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) {
            mods |= scShift;
            t = t.mid(6);
        } else if (t.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) {
            mods |= scCtrl;
            t = t.mid(5);
        } else if (t.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) {
            mods |= scAlt;
            t = t.mid(4);
        } else {
            break;
        }
    }
    for (int vk = 1; vk < 256; ++vk)
        if (!KeyText(WORD(vk)).isEmpty() && KeyText(WORD(vk)).compare(t, Qt::CaseInsensitive) == 0)
            return TShortCut(vk) | mods;
    return scNone;
}

// ---------------------------------------------------------------------------
// TMenuItem

TMenuItem::TMenuItem(TComponent *AOwner) : TComponent(AOwner)
{
    LiveItems().insert(this);
}

TMenuItem::~TMenuItem()
{
    LiveItems().erase(this);
    Clear();
    if (m_parent)
        m_parent->Remove(this);
}

TMenuItem *TMenuItem::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EMenuError(QStringLiteral("Menu index out of range"));
    return m_items[size_t(i)];
}

void TMenuItem::Add(TMenuItem *item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int i, TMenuItem *item)
{
    if (!item)
        return;
    if (item->m_parent)
        throw EMenuError(QStringLiteral("Menu inserted twice"));
    i = std::clamp(i, 0, Count());
    m_items.insert(m_items.begin() + i, item);
    item->m_parent = this;
}

void TMenuItem::Delete(int i)
{
    TMenuItem *item = Items(i);
    Remove(item);
    delete item;
}

void TMenuItem::Remove(TMenuItem *item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    item->m_parent = nullptr;
}

void TMenuItem::Clear()
{
    while (!m_items.empty()) {
        TMenuItem *item = m_items.back();
        m_items.pop_back();
        item->m_parent = nullptr;
        // An item owned elsewhere as a component is freed by its owner.
        if (!item->Owner())
            delete item;
    }
}

int TMenuItem::IndexOf(const TMenuItem *item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TMenuItem *TMenuItem::Find(const QString &caption) const
{
    const QString want = StripAmp(caption);
    for (TMenuItem *i : m_items)
        if (StripAmp(i->Caption()).compare(want, Qt::CaseInsensitive) == 0)
            return i;
    return nullptr;
}

void TMenuItem::SetChecked(bool v)
{
    if (m_checked == v)
        return;
    m_checked = v;
    if (v && RadioItem && m_parent)
        for (TMenuItem *s : m_parent->m_items)
            if (s != this && s->RadioItem && s->GroupIndex == GroupIndex)
                s->m_checked = false;
}

void TMenuItem::Click()
{
    if (!Enabled)
        return;
    if (AutoCheck)
        SetChecked(RadioItem ? true : !m_checked);
    if (OnClick)
        OnClick(this);
}

// ---------------------------------------------------------------------------
// TMenu

TMenu::TMenu(TComponent *AOwner) : TComponent(AOwner), m_items(std::make_unique<TMenuItem>(nullptr)) {}

TMenu::~TMenu()
{
    // Items owned as components of this menu leave the tree as they go.
    DestroyComponents();
}

namespace {
TMenuItem *FindCommand(TMenuItem *root, UINT cmd)
{
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem *it = root->Items(i);
        if (it->Command == cmd)
            return it;
        if (TMenuItem *f = FindCommand(it, cmd))
            return f;
    }
    return nullptr;
}

TMenuItem *FindShortCut(TMenuItem *root, TShortCut sc)
{
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem *it = root->Items(i);
        if (!it->Visible || !it->Enabled)
            continue;
        if (it->ShortCut == sc && it->Count() == 0)
            return it;
        if (TMenuItem *f = FindShortCut(it, sc))
            return f;
    }
    return nullptr;
}
} // namespace

TMenuItem *TMenu::FindItem(UINT cmd) const
{
    return FindCommand(m_items.get(), cmd);
}

bool TMenu::IsShortCut(WORD key, TShiftState shift)
{
    const TShortCut sc = ::ShortCut(key, shift);
    if (sc == scNone)
        return false;
    TMenuItem *it = FindShortCut(m_items.get(), sc);
    if (!it)
        return false;
    it->Click();
    return true;
}

// ---------------------------------------------------------------------------
// TPopupMenu

namespace {

// While a menu is open it takes the keyboard and closes on a press elsewhere.
class MenuInputFilter : public QObject
{
public:
    explicit MenuInputFilter(TPopupMenu *m) : Menu(m) {}
    TPopupMenu *Menu;
    std::function<bool(QWidget *)> IsMenuWidget;
    std::function<void(QKeyEvent *)> OnKey;
    std::function<void()> OnOutside;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (OnKey)
                OnKey(static_cast<QKeyEvent *>(e));
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w)
                return false;
            if (IsMenuWidget && IsMenuWidget(w))
                return false;
            if (OnOutside)
                OnOutside();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

TPopupMenu::TPopupMenu(TComponent *AOwner) : TMenu(AOwner)
{
    SetContextPopupHandler(&ContextPopup);
}

TPopupMenu::~TPopupMenu()
{
    CloseAll();
    auto &open = OpenMenus();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void TPopupMenu::Notification(TComponent *c, TOperation op)
{
    TMenu::Notification(c, op);
    if (op == opRemove && c == PopupComponent)
        PopupComponent = nullptr;
}

TPopupMenuWindow *TPopupMenu::ActivePopupWindow()
{
    auto &open = OpenMenus();
    if (open.empty() || open.back()->m_windows.empty() || open.back()->m_closing)
        return nullptr;
    return open.back()->m_windows.front();
}

void TPopupMenu::Choose(TMenuItem *item)
{
    m_chosen = item;
    CloseAll();
}

void TPopupMenu::CloseAll()
{
    if (m_loop)
        m_closing = true;
    for (TPopupMenuWindow *w : m_windows)
        if (w->HandleAllocated())
            w->ShowWindow(SW_HIDE);
    if (m_loop)
        static_cast<QEventLoop *>(m_loop)->exit(0);
}

UINT TPopupMenu::Run(int x, int y, TCustomForm *ownerForm)
{
    if (m_loop)
        return 0;
    m_chosen = nullptr;
    m_closing = false;
    bool any = false;
    for (int i = 0; i < Items()->Count(); ++i)
        any = any || Items()->Items(i)->Visible;
    if (!any)
        return 0;
    if (GetCaptureControl())
        ReleaseCapture();
    if (Application)
        Application->CancelHint();
    m_ownerForm = ownerForm ? ownerForm : (Screen ? Screen->ActiveForm() : nullptr);

    auto *w = new TPopupMenuWindow(this, Items(), 0);
    const TSize sz = w->Measure();
    int left = x;
    if (Alignment == paRight)
        left -= sz.cx;
    else if (Alignment == paCenter)
        left -= sz.cx / 2;
    int top = y;
    if (Screen) {
        if (left + sz.cx > Screen->Width())
            left = Screen->Width() - sz.cx;
        if (top + sz.cy > Screen->Height())
            top = std::max(0, y - sz.cy);
        left = std::max(0, left);
    }
    w->SetBounds(left, top, sz.cx, sz.cy);
    m_windows.push_back(w);
    w->SetShown(true);
    w->ShowWindow(SW_SHOWNOACTIVATE);
    w->Invalidate();

    MenuInputFilter filter(this);
    filter.OnKey = [this](QKeyEvent *e) {
        if (m_windows.empty())
            return;
        TPopupMenuWindow *deepest = m_windows.back();
        const WORD vk = QtKeyToVirtualKey(e->key(), unsigned(e->modifiers()), e->text());
        switch (vk) {
        case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_RETURN: case VK_ESCAPE:
        case VK_HOME: case VK_END:
            deepest->MenuKey(vk);
            return;
        default:
            if (!e->text().isEmpty() && e->text().at(0).isPrint())
                deepest->MenuChar(e->text().at(0));
            return;
        }
    };
    filter.OnOutside = [this] { CloseAll(); };
    filter.IsMenuWidget = [this](QWidget *target) {
        for (TPopupMenuWindow *mw : m_windows)
            if (QWidget *mwid = lw::NativeWidgetIfMade(mw))
                if (mwid == target || mwid->isAncestorOf(target))
                    return true;
        return false;
    };
    QCoreApplication::instance()->installEventFilter(&filter);
    OpenMenus().push_back(this);

    QEventLoop loop;
    m_loop = &loop;
    if (!(Application && Application->Terminated()))
        loop.exec();
    m_loop = nullptr;
    m_closing = false;
    QCoreApplication::instance()->removeEventFilter(&filter);
    auto &open = OpenMenus();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    while (!m_windows.empty()) {
        TPopupMenuWindow *mw = m_windows.back();
        m_windows.pop_back();
        delete mw;
    }
    m_ownerForm = nullptr;
    if (OnClose)
        OnClose(this);
    return m_chosen ? m_chosen->Command : 0;
}

void TPopupMenu::Popup(int x, int y)
{
    m_popupPoint = TPoint(x, y);
    if (OnPopup)
        OnPopup(this);
    auto *control = dynamic_cast<TControl *>(PopupComponent);
    Run(x, y, control ? GetParentForm(control) : nullptr);
    if (TMenuItem *item = m_chosen) {
        // Delivered from the queue, as the platform posts the menu's command.
        const TMenuItem *key = item;
        auto click = [item, key] {
            if (LiveItems().count(key))
                item->Click();
        };
        if (Application)
            Application->QueueCall(click);
        else
            click();
    }
}

UINT TPopupMenu::Track(int x, int y, HWND owner, bool returnCommand)
{
    m_popupPoint = TPoint(x, y);
    TWinControl *ownerControl = owner ? FindControl(owner) : nullptr;
    const UINT id = Run(x, y, ownerControl ? GetParentForm(ownerControl) : nullptr);
    if (returnCommand)
        return m_chosen ? id : 0;
    if (m_chosen && owner)
        PostMessage(owner, WM_COMMAND, MakeWParam(int(id), 0), 0);
    return 1;
}

// ---------------------------------------------------------------------------
// TPopupMenuWindow

namespace {
constexpr int kPad = 2;
constexpr int kCheckCol = 20;
constexpr int kArrowCol = 16;
constexpr int kLineHeight = 9;
} // namespace

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu *menu, TMenuItem *parent, int level)
    : TCustomControl(nullptr), m_menu(menu), m_parent(parent), m_level(level)
{
    SetVisibleValue(false);
    SetColor(clMenu);
    ControlStyle = csCaptureMouse | csOpaque;
}

void TPopupMenuWindow::CreateParams(TCreateParams &p)
{
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // Owned by a form, so the menu takes input while that form is modal.
    p.WndParent = m_menu->m_ownerForm;
}

namespace {
int TextHeightOf(TCanvas *c)
{
    return c->TextHeight(QStringLiteral("Wg"));
}
} // namespace

TSize TPopupMenuWindow::Measure()
{
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(Font());
    const int th = TextHeightOf(c);
    int w = 0, sw = 0, h = 0;
    bool sub = false;
    for (int i = 0; i < m_parent->Count(); ++i) {
        TMenuItem *it = m_parent->Items(i);
        if (!it->Visible)
            continue;
        if (it->IsLine()) {
            h += kLineHeight;
            continue;
        }
        h += th + 6;
        TRect r(0, 0, 1000, th);
        c->DrawText(it->Caption(), r, DT_CALCRECT | DT_SINGLELINE);
        w = std::max(w, r.Width());
        if (it->ShortCut != scNone)
            sw = std::max(sw, c->TextWidth(ShortCutToText(it->ShortCut)));
        sub = sub || it->Count() > 0;
    }
    const int width = 2 * kPad + kCheckCol + w + (sw > 0 ? 24 + sw : 0) + kArrowCol + (sub ? 0 : 0) + 2;
    return TSize(width, h + 2 * kPad + 2);
}

TRect TPopupMenuWindow::ItemRect(int index) const
{
    if (index < 0 || index >= m_parent->Count() || !m_parent->Items(index)->Visible)
        return TRect();
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(const_cast<TPopupMenuWindow *>(this)->Font());
    const int th = TextHeightOf(c);
    int y = kPad;
    for (int i = 0; i < m_parent->Count(); ++i) {
        TMenuItem *it = m_parent->Items(i);
        if (!it->Visible)
            continue;
        const int h = it->IsLine() ? kLineHeight : th + 6;
        if (i == index)
            return TRect(kPad, y, ClientWidth() - kPad, y + h);
        y += h;
    }
    return TRect();
}

int TPopupMenuWindow::ItemAtPos(const TPoint &p) const
{
    for (int i = 0; i < m_parent->Count(); ++i)
        if (ItemRect(i).Contains(p))
            return i;
    return -1;
}

void TPopupMenuWindow::SetHotIndex(int i)
{
    if (i == m_hot)
        return;
    m_hot = i;
    Invalidate();
}

void TPopupMenuWindow::Paint()
{
    TCanvas *c = Canvas();
    const TRect cr = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clMenu);
    c->FillRect(cr);
    c->Font()->Assign(Font());
    for (int i = 0; i < m_parent->Count(); ++i) {
        TMenuItem *it = m_parent->Items(i);
        if (!it->Visible)
            continue;
        const TRect r = ItemRect(i);
        if (it->IsLine()) {
            const int y = r.Top + r.Height() / 2 - 1;
            c->Pen()->SetColor(clBtnShadow);
            c->MoveTo(r.Left + 1, y);
            c->LineTo(r.Right - 1, y);
            c->Pen()->SetColor(clBtnHighlight);
            c->MoveTo(r.Left + 1, y + 1);
            c->LineTo(r.Right - 1, y + 1);
            continue;
        }
        const bool hot = i == m_hot;
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(hot ? clHighlight : clMenu);
        c->FillRect(r);
        c->Font()->Assign(Font());
        c->Font()->SetStyle(it->Default ? TFontStyles(fsBold) : TFontStyles(0));
        const TColor textColor = !it->Enabled ? clGrayText : hot ? clHighlightText : clMenuText;
        c->Font()->SetColor(textColor);
        if (it->Checked()) {
            TRect box(r.Left, r.Top, r.Left + kCheckCol, r.Bottom);
            DrawFrameControl(c->Handle(), &box, DFC_MENU,
                             (it->RadioItem ? DFCS_MENUBULLET : DFCS_MENUCHECK) | (it->Enabled ? 0u : UINT(DFCS_INACTIVE)));
        }
        c->Brush()->SetStyle(bsClear);
        TRect tr(r.Left + kCheckCol, r.Top, r.Right - kArrowCol, r.Bottom);
        c->DrawText(it->Caption(), tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (it->ShortCut != scNone) {
            TRect sr = tr;
            c->DrawText(ShortCutToText(it->ShortCut), sr, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (it->Count() > 0) {
            TRect ar(r.Right - kArrowCol, r.Top, r.Right, r.Bottom);
            DrawFrameControl(c->Handle(), &ar, DFC_MENU, DFCS_MENUARROW | (it->Enabled ? 0u : UINT(DFCS_INACTIVE)));
        }
    }
}

void TPopupMenuWindow::OpenSubMenu()
{
    if (m_hot < 0 || m_hot >= m_parent->Count())
        return;
    TMenuItem *it = m_parent->Items(m_hot);
    if (it->Count() == 0 || !it->Enabled) {
        CloseSubMenu();
        return;
    }
    if (m_sub && m_sub->MenuItems() == it)
        return;
    CloseSubMenu();
    auto *w = new TPopupMenuWindow(m_menu, it, m_level + 1);
    const TSize sz = w->Measure();
    const TRect r = ItemRect(m_hot);
    int x = Left() + Width() - 3, y = Top() + r.Top;
    if (Screen && x + sz.cx > Screen->Width())
        x = std::max(0, Left() - sz.cx + 3);
    if (Screen && y + sz.cy > Screen->Height())
        y = std::max(0, Screen->Height() - sz.cy);
    w->SetBounds(x, y, sz.cx, sz.cy);
    m_sub = w;
    m_menu->m_windows.push_back(w);
    w->SetVisibleValue(true);
    w->ShowWindow(SW_SHOWNOACTIVATE);
    w->Invalidate();
}

void TPopupMenuWindow::CloseSubMenu()
{
    if (!m_sub)
        return;
    m_sub->CloseSubMenu();
    auto &ws = m_menu->m_windows;
    ws.erase(std::remove(ws.begin(), ws.end(), m_sub), ws.end());
    TPopupMenuWindow *s = m_sub;
    m_sub = nullptr;
    s->ShowWindow(SW_HIDE);
    // Freed once the current event is done with it.
    if (Application)
        Application->QueueCall([s] { delete s; });
    else
        delete s;
}

void TPopupMenuWindow::Activate(int i)
{
    if (i < 0 || i >= m_parent->Count())
        return;
    TMenuItem *it = m_parent->Items(i);
    if (!it->Visible || it->IsLine() || !it->Enabled)
        return;
    if (it->Count() > 0) {
        SetHotIndex(i);
        OpenSubMenu();
        if (m_sub)
            m_sub->MenuKey(VK_HOME);
        return;
    }
    m_menu->Choose(it);
}

void TPopupMenuWindow::MenuKey(WORD key)
{
    const int n = m_parent->Count();
    auto selectable = [&](int i) {
        TMenuItem *it = m_parent->Items(i);
        return it->Visible && !it->IsLine();
    };
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        if (n == 0)
            return;
        const int step = key == VK_DOWN ? 1 : -1;
        int i = m_hot < 0 ? (step > 0 ? -1 : n) : m_hot;
        for (int k = 0; k < n; ++k) {
            i = (i + step + n) % n;
            if (selectable(i)) {
                SetHotIndex(i);
                return;
            }
        }
        return;
    }
    case VK_HOME:
        m_hot = -1;
        MenuKey(VK_DOWN);
        return;
    case VK_END:
        m_hot = -1;
        MenuKey(VK_UP);
        return;
    case VK_RIGHT:
        if (m_hot >= 0 && m_parent->Items(m_hot)->Count() > 0)
            Activate(m_hot);
        return;
    case VK_LEFT:
    case VK_ESCAPE: {
        if (m_level == 0) {
            if (key == VK_ESCAPE)
                m_menu->CloseAll();
            return;
        }
        // Back to the parent level.
        for (TPopupMenuWindow *w : m_menu->m_windows)
            if (w->SubMenu() == this) {
                w->CloseSubMenu();
                return;
            }
        return;
    }
    case VK_RETURN:
        Activate(m_hot);
        return;
    default:
        return;
    }
}

void TPopupMenuWindow::MenuChar(QChar ch)
{
    const QChar up = ch.toUpper();
    std::vector<int> hits;
    for (int i = 0; i < m_parent->Count(); ++i) {
        TMenuItem *it = m_parent->Items(i);
        if (it->Visible && !it->IsLine() && AccelOf(it->Caption()) == up)
            hits.push_back(i);
    }
    if (hits.size() == 1) {
        Activate(hits.front());
    } else if (!hits.empty()) {
        auto next = std::upper_bound(hits.begin(), hits.end(), m_hot);
        SetHotIndex(next == hits.end() ? hits.front() : *next);
    }
}

void TPopupMenuWindow::MouseMove(TShiftState s, int x, int y)
{
    TCustomControl::MouseMove(s, x, y);
    const int i = ItemAtPos(TPoint(x, y));
    if (i < 0)
        return;
    SetHotIndex(i);
    if (m_parent->Items(i)->Count() > 0)
        OpenSubMenu();
    else
        CloseSubMenu();
}

void TPopupMenuWindow::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    TCustomControl::MouseUp(b, s, x, y);
    const int i = ItemAtPos(TPoint(x, y));
    if (i < 0)
        return;
    TMenuItem *it = m_parent->Items(i);
    if (it->Count() > 0) {
        SetHotIndex(i);
        OpenSubMenu();
        return;
    }
    Activate(i);
}

// ---------------------------------------------------------------------------
// Raw menus

HMENU CreatePopupMenu()
{
    return new TPopupMenu(nullptr);
}

bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const QString &text)
{
    if (!menu)
        return false;
    auto *it = new TMenuItem(nullptr);
    it->SetCaption((flags & MF_SEPARATOR) ? QStringLiteral("-") : text);
    it->Command = UINT(id);
    it->Enabled = !(flags & (MF_GRAYED | MF_DISABLED));
    it->SetChecked((flags & MF_CHECKED) != 0);
    menu->Items()->Add(it);
    return true;
}

UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const TRect *)
{
    if (!menu)
        return 0;
    menu->Alignment = (flags & TPM_RIGHTALIGN) ? paRight : (flags & TPM_CENTERALIGN) ? paCenter : paLeft;
    return menu->Track(x, y, owner, (flags & TPM_RETURNCMD) != 0);
}

bool DestroyMenu(HMENU menu)
{
    delete menu;
    return menu != nullptr;
}
