// TWinControl, its toolkit-free part: geometry, children and alignment, focus
// and the tab order, keys, message dispatch and timers. Window creation, the
// translation of the toolkit's events and the backing image are the native
// part, in platform/qt/wincontrol.cpp.

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/qt/handles_p.h"
#include "platform/qt/wincontrol_p.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Life cycle, the handle, the window styles asked for

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner)
{
    m_windowed = true;
}

TWinControl::~TWinControl()
{
    // Owned components first, while this object is still a whole window;
    // then children that belong to other owners, as the platform does.
    DestroyComponents();
    while (!m_controls.empty()) {
        TControl *c = m_controls.back();
        RemoveControl(c);
        delete c;
    }
    for (auto &t : m_timers)
        lw::StopLoopTimer(t.second);
    m_timers.clear();
    if (TCustomForm *f = GetParentForm(this))
        if (f != this)
            f->DefocusControl(this, true);
    lw::ForgetControl(this);
    // Leave the parent while this is still a whole window.
    if (Parent())
        Parent()->RemoveControl(this);
    DestroyHandle();
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return LwHandleOf(this);
}

void TWinControl::CreateParams(TCreateParams &p)
{
    p.Caption = Text();
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (TabStop())
        p.Style |= WS_TABSTOP;
    if (Visible())
        p.Style |= WS_VISIBLE;
    if (!Enabled())
        p.Style |= WS_DISABLED;
    p.X = Left();
    p.Y = Top();
    p.Width = Width();
    p.Height = Height();
    p.WndParent = Parent();
    if (ControlStyle & csDoubleClicks)
        p.WindowClassStyle |= CS_DBLCLKS;
}

void TWinControl::DestroyChildHandles()
{
    for (TControl *c : m_controls)
        if (c->IsWindowed())
            static_cast<TWinControl *>(c)->DestroyHandle();
}

DWORD TWinControl::GetWindowLong(int index) const
{
    if (index == GWL_STYLE)
        return m_style;
    if (index == GWL_EXSTYLE)
        return m_exStyle;
    return 0;
}

void TWinControl::SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags)
{
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        int nx = (flags & SWP_NOMOVE) ? Left() : x;
        int ny = (flags & SWP_NOMOVE) ? Top() : y;
        int nw = (flags & SWP_NOSIZE) ? Width() : w;
        int nh = (flags & SWP_NOSIZE) ? Height() : h;
        SetBounds(nx, ny, nw, nh);
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            SetWindowLong(GWL_EXSTYLE, m_exStyle | WS_EX_TOPMOST);
        else if (insertAfter == HWND_NOTOPMOST)
            SetWindowLong(GWL_EXSTYLE, m_exStyle & ~DWORD(WS_EX_TOPMOST));
        else if (insertAfter == HWND_TOP)
            BringToFront();
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------------------
// Geometry

TRect TWinControl::NonClientInsets() const
{
    int n = 0;
    if (m_exStyle & WS_EX_CLIENTEDGE)
        n += 2;
    if (m_style & WS_BORDER)
        n += 1;
    if (m_exStyle & WS_EX_STATICEDGE)
        n += 1;
    if (BevelKind != bkNone) {
        if (BevelInner != bvNone)
            n += 1;
        if (BevelOuter != bvNone)
            n += 1;
    }
    return TRect(n, n, n, n);
}

TRect TWinControl::WidgetClientInsets() const
{
    return dynamic_cast<const TCustomForm *>(this) ? TRect() : NonClientInsets();
}

TRect TWinControl::ClientRect() const
{
    TRect nc = NonClientInsets();
    return TRect(0, 0, std::max(0, Width() - nc.Left - nc.Right), std::max(0, Height() - nc.Top - nc.Bottom));
}

TPoint TWinControl::ClientOrigin() const
{
    TRect nc = NonClientInsets();
    if (!Parent())
        return TPoint(Left() + nc.Left, Top() + nc.Top);
    TPoint p = Parent()->ClientOrigin();
    return TPoint(p.X + Left() + nc.Left, p.Y + Top() + nc.Top);
}

void TWinControl::AdjustClientRect(TRect &r)
{
    InflateRect(r, -m_borderWidth, -m_borderWidth);
}

void TWinControl::SetBorderWidth(int v)
{
    if (m_borderWidth == v)
        return;
    m_borderWidth = v;
    Realign();
    Invalidate();
}

void TWinControl::SetCtl3D(bool v)
{
    if (m_ctl3D == v)
        return;
    m_ctl3D = v;
    ParentCtl3D = false;
    Perform(CM_CTL3DCHANGED, 0, 0);
    Invalidate();
}

void TWinControl::EnableAlign()
{
    if (m_alignDisabled > 0)
        --m_alignDisabled;
    if (m_alignDisabled == 0)
        Realign();
}

void TWinControl::Realign()
{
    if (m_alignDisabled > 0 || m_aligning || HasState(csLoading) || HasState(csDestroying))
        return;
    m_aligning = true;
    try {
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(nullptr, r);
    } catch (...) {
        m_aligning = false;
        throw;
    }
    m_aligning = false;
}

void TWinControl::AlignControls(TControl *, TRect &r)
{
    auto place = [](TControl *c, int l, int t, int w, int h) {
        const int ar = c->m_anchorRight, ab = c->m_anchorBottom;
        c->SetBounds(l, t, w, h);
        c->m_anchorRight = ar;
        c->m_anchorBottom = ab;
    };
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl *> list;
        for (TControl *c : m_controls)
            if (c->Align() == a && c->Visible())
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(), [a](TControl *x, TControl *y) {
            switch (a) {
            case alTop: return x->Top() < y->Top();
            case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
            case alLeft: return x->Left() < y->Left();
            case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
            default: return false;
            }
        });
        for (TControl *c : list) {
            switch (a) {
            case alTop:
                place(c, r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case alBottom:
                place(c, r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                place(c, r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                place(c, r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            case alClient:
                place(c, r.Left, r.Top, r.Width(), r.Height());
                break;
            default:
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Children

bool TWinControl::ContainsControl(TControl *c) const
{
    while (c && c != this)
        c = c->Parent();
    return c == this;
}

void TWinControl::RemoveControl(TControl *c)
{
    if (c->m_parent != this)
        return;
    if (TCustomForm *f = GetParentForm(this))
        if (c->IsWindowed())
            f->DefocusControl(static_cast<TWinControl *>(c), true);
    if (m_mouseControl == c)
        m_mouseControl = nullptr;
    if (m_captureChild == c)
        m_captureChild = nullptr;
    if (c->IsWindowed()) {
        auto *wc = static_cast<TWinControl *>(c);
        m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), wc), m_tabList.end());
        wc->DestroyHandle();
    }
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), c), m_controls.end());
    c->m_parent = nullptr;
    if (!HasState(csDestroying)) {
        Perform(CM_CONTROLCHANGE, WPARAM(c), 0);
        Realign();
        InvalidateRect(nullptr);
    }
}

TControl *TWinControl::ControlAtPos(const TPoint &pos, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        TControl *c = *it;
        if (!allowWinControls && c->IsWindowed())
            continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        if (c->BoundsRect().Contains(pos)) {
            TPoint lp(pos.X - c->Left(), pos.Y - c->Top());
            if (c->Perform(CM_HITTEST, 0, MakeLParam(lp.X, lp.Y)) != 0)
                return c;
        }
    }
    return nullptr;
}

void TWinControl::SetEnabled(bool v)
{
    if (Enabled() == v)
        return;
    if (!v) {
        if (TCustomForm *f = GetParentForm(this))
            if (f != this)
                f->DefocusControl(this, false);
    }
    TControl::SetEnabled(v);
}

// ---------------------------------------------------------------------------
// Focus

bool TWinControl::Focused() const
{
    return lw::FocusedWindow() == this;
}

bool TWinControl::CanFocus() const
{
    // Visible and enabled up to the form; the form itself may still be hidden
    // (ActiveControl is set before a form is shown).
    TCustomForm *f = GetParentForm(const_cast<TWinControl *>(this));
    if (!f)
        return false;
    for (const TControl *c = this; c && c != f; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (TCustomForm *f = GetParentForm(this)) {
        f->FocusControl(this);
    } else if (m_isTopLevel) {
        lw::SetFocusedWindow(this);
    } else {
        throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
    }
}

void TWinControl::SetTabStop(bool v)
{
    if (m_tabStop == v)
        return;
    m_tabStop = v;
    if (v)
        m_style |= WS_TABSTOP;
    else
        m_style &= ~DWORD(WS_TABSTOP);
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    auto &l = Parent()->m_tabList;
    auto it = std::find(l.begin(), l.end(), this);
    return it == l.end() ? -1 : int(it - l.begin());
}

void TWinControl::SetTabOrder(int v)
{
    if (!Parent())
        return;
    auto &l = Parent()->m_tabList;
    auto it = std::find(l.begin(), l.end(), this);
    if (it == l.end())
        return;
    l.erase(it);
    if (v < 0 || v > int(l.size()))
        v = int(l.size());
    l.insert(l.begin() + v, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl *> &list)
{
    for (TWinControl *c : m_tabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

void TWinControl::SortTabOrderByPlace()
{
    std::vector<TWinControl *> byTop(m_tabList);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const TWinControl *a, const TWinControl *b) { return a->Top() < b->Top(); });
    std::vector<TWinControl *> order;
    order.reserve(byTop.size());
    for (size_t first = 0; first < byTop.size();) {
        const TWinControl *head = byTop[first];
        size_t end = first + 1;
        while (end < byTop.size() && byTop[end]->Top() + byTop[end]->Height() / 2 < head->Top() + head->Height())
            ++end;
        std::stable_sort(byTop.begin() + long(first), byTop.begin() + long(end),
                         [](const TWinControl *a, const TWinControl *b) { return a->Left() < b->Left(); });
        order.insert(order.end(), byTop.begin() + long(first), byTop.begin() + long(end));
        first = end;
    }
    m_tabList = order;
    for (TWinControl *c : order)
        c->SortTabOrderByPlace();
}

TWinControl *TWinControl::FindNextControl(TWinControl *cur, bool forward, bool checkTabStop, bool checkParent)
{
    std::vector<TWinControl *> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    int start = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == cur)
            start = int(i);
    const int n = int(list.size());
    if (start < 0)
        start = forward ? n - 1 : 0;
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = forward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl *c = list[size_t(i)];
        if (c == cur)
            break;
        if (!c->CanFocus())
            continue;
        if (checkTabStop && !c->TabStop())
            continue;
        if (checkParent && c->Parent() != this)
            continue;
        // A control that holds focusable children passes the focus on to them.
        bool hasFocusableChild = false;
        for (TWinControl *ch : c->m_tabList)
            if (ch->CanFocus() && (!checkTabStop || ch->TabStop()))
                hasFocusableChild = true;
        if (hasFocusableChild && !c->TabStop())
            continue;
        return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl *cur, bool forward, bool checkTabStop)
{
    TWinControl *c = FindNextControl(cur, forward, checkTabStop, !checkTabStop);
    if (c)
        c->SetFocus();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(WORD &key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD &key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(TKeyChar &key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

// Form preview first (KeyPreview), then the control; true when the key was
// taken (set to 0).
bool TWinControl::DoKeyDown(TMessage &m)
{
    WORD key = WORD(m.WParam);
    TShiftState shift = KeyboardStateToShiftState() & (ssShift | ssCtrl | ssAlt);
    if (m.LParam & KF_ALTDOWN_BIT29)
        shift |= ssAlt;
    TCustomForm *f = GetParentForm(this);
    if (f && f != this && f->KeyPreview) {
        f->KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    if (!(ControlStyle & csNoStdEvents)) {
        KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    m.WParam = key;
    return false;
}

bool TWinControl::DoKeyUp(TMessage &m)
{
    WORD key = WORD(m.WParam);
    TShiftState shift = KeyboardStateToShiftState() & (ssShift | ssCtrl | ssAlt);
    TCustomForm *f = GetParentForm(this);
    if (f && f != this && f->KeyPreview) {
        f->KeyUp(key, shift);
        if (key == 0)
            return true;
    }
    if (!(ControlStyle & csNoStdEvents)) {
        KeyUp(key, shift);
        if (key == 0)
            return true;
    }
    m.WParam = key;
    return false;
}

bool TWinControl::DoKeyPress(TMessage &m)
{
    TKeyChar ch = TKeyChar(m.WParam);
    TCustomForm *f = GetParentForm(this);
    if (f && f != this && f->KeyPreview) {
        f->KeyPress(ch);
        if (ch == 0)
            return true;
    }
    if (!(ControlStyle & csNoStdEvents)) {
        KeyPress(ch);
        if (ch == 0)
            return true;
    }
    m.WParam = ch;
    return false;
}

// ---------------------------------------------------------------------------
// Messages

void TWinControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!DoKeyDown(m))
            DefaultHandler(m);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(m))
            DefaultHandler(m);
        return;
    case WM_CHAR:
        if (!DoKeyPress(m))
            DefaultHandler(m);
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
        m.Result = 1;
        UINT mask = 0;
        switch (WORD(m.WParam)) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        if (mask != 0 && Perform(CM_CHILDKEY, m.WParam, LPARAM(this)) != 0)
            return;
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, m.WParam, m.LParam) == 0 &&
            (Perform(WM_GETDLGCODE, 0, 0) & LRESULT(mask)) == 0) {
            if (TCustomForm *f = GetParentForm(this))
                if (f->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0)
                    return;
        }
        m.Result = 0;
        return;
    }
    case CN_CHAR:
        m.Result = 0;
        if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
            if (TCustomForm *f = GetParentForm(this))
                if (f->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0)
                    m.Result = 1;
        }
        return;
    case CN_SYSCHAR:
        m.Result = 0;
        if (TCustomForm *f = GetParentForm(this))
            if (f->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0)
                m.Result = 1;
        return;
    case CN_KEYUP:
        m.Result = 0;
        return;
    case WM_GETDLGCODE:
        m.Result = DialogCode();
        return;
    case CM_WANTSPECIALKEY:
    case CM_CHILDKEY:
        m.Result = 0;
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        // Offered to every child until one takes it. A dialog key reaches
        // hidden and disabled controls too (each decides whether it can act:
        // a Default button uses up Enter even then); a dialog character
        // (an accelerator) only reaches controls that can act.
        for (TControl *c : std::vector<TControl *>(m_controls)) {
            if (m.Msg == CM_DIALOGCHAR && (!c->Visible() || !c->Enabled()))
                continue;
            m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
            if (m.Result != 0)
                return;
        }
        m.Result = 0;
        return;
    case CM_FOCUSCHANGED:
        for (TControl *c : std::vector<TControl *>(m_controls))
            c->Perform(m.Msg, m.WParam, m.LParam);
        return;
    case WM_SETFOCUS:
        if (TCustomForm *f = GetParentForm(this))
            if (f != this)
                f->SetFocusedControl(this);
        DefaultHandler(m);
        return;
    case WM_KILLFOCUS:
        DefaultHandler(m);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case WM_SIZE:
        Realign();
        Resize();
        lw::UpdateNativeWindow(this);
        return;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A child's notification is reflected back to the child (CN_*), so a
        // control handles its own notifications after the parent has seen them.
        if (m.LParam != 0) {
            TWinControl *child = FindControl(reinterpret_cast<HWND>(m.LParam));
            if (child && child != this && child->Parent() == this) {
                m.Result = child->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
                return;
            }
        }
        DefaultHandler(m);
        return;
    case WM_SETREDRAW:
        m_redraw = m.WParam != 0;
        if (m_redraw)
            Invalidate();
        return;
    case WM_ERASEBKGND: {
        auto *dc = reinterpret_cast<TCanvas *>(m.WParam);
        if (dc) {
            dc->Brush()->SetColor(Color());
            dc->Brush()->SetStyle(bsSolid);
            dc->FillRect(ClientRect());
        }
        m.Result = 1;
        return;
    }
    case WM_PAINT: {
        auto *dc = reinterpret_cast<TCanvas *>(m.WParam);
        if (dc) {
            PaintWindow(dc);
            PaintControls(dc, nullptr);
        } else {
            PaintToBacking();
        }
        return;
    }
    case WM_NCPAINT: {
        auto *dc = reinterpret_cast<TCanvas *>(m.WParam);
        if (dc)
            PaintNonClient(dc);
        return;
    }
    case WM_NOTIFY:
        // A child's notification goes back to the child as CN_NOTIFY, so a
        // control handles its own events unless the parent took them.
        if (auto *h = reinterpret_cast<const NMHDR *>(m.LParam)) {
            TWinControl *from = h->hwndFrom ? FindControl(h->hwndFrom) : nullptr;
            if (from && from != this) {
                m.Result = from->Perform(CN_NOTIFY, m.WParam, m.LParam);
                return;
            }
        }
        DefaultHandler(m);
        return;
    case WM_TIMER:
    case WM_DESTROY:
    case WM_CREATE:
        DefaultHandler(m);
        return;
    case CM_ENABLEDCHANGED: {
        // The controls inside draw themselves disabled with it (an edit on a
        // disabled panel greys out), so they are drawn afresh too.
        Invalidate();
        std::vector<TWinControl *> Parents{this};
        while (!Parents.empty()) {
            TWinControl *p = Parents.back();
            Parents.pop_back();
            for (TControl *c : p->m_controls) {
                c->Invalidate();
                if (c->IsWindowed())
                    Parents.push_back(static_cast<TWinControl *>(c));
            }
        }
        return;
    }
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_CTL3DCHANGED:
        for (TControl *c : m_controls)
            if (c->IsWindowed()) {
                auto *wc = static_cast<TWinControl *>(c);
                if (wc->ParentCtl3D) {
                    wc->m_ctl3D = m_ctl3D;
                    wc->Perform(CM_CTL3DCHANGED, 0, 0);
                }
            }
        return;
    case WM_NCHITTEST:
        m.Result = HTCLIENT;
        return;
    case WM_NCLBUTTONDOWN:
        // A resize that the window's hit test or a grip inside it starts.
        lw::StartNativeWindowSizing(this, int(m.WParam), TPoint(short(LoWord(m.LParam)), short(HiWord(m.LParam))));
        DefaultHandler(m);
        return;
    case WM_SETCURSOR: {
        TCursor cur = Screen ? Screen->Cursor() : crDefault;
        if (cur == crDefault) {
            TControl *under = m_mouseControl ? m_mouseControl : this;
            cur = under->Cursor();
            for (TControl *c = under; cur == crDefault && c && !c->IsWindowed(); c = c->Parent())
                cur = c->Cursor();
        }
        ShowCursorShape(cur);
        m.Result = 1;
        return;
    }
    default:
        TControl::Dispatch(m);
        return;
    }
}

void TWinControl::DefaultHandler(TMessage &m)
{
    m_passToNative = true;
    if (m_nativeWindow && m.Msg == WM_LBUTTONDOWN && CanFocus() && !Focused())
        SetFocus();
}

// ---------------------------------------------------------------------------
// Timers

bool TWinControl::SetTimer(UINT_PTR id, int elapse)
{
    KillTimer(id);
    HWND h = Handle();
    int qtId = lw::StartLoopTimer(std::max(1, elapse), [h, id] {
        if (TWinControl *c = FindControl(h))
            c->Perform(WM_TIMER, id, 0);
    });
    m_timers[id] = qtId;
    return qtId != 0;
}

bool TWinControl::KillTimer(UINT_PTR id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    lw::StopLoopTimer(it->second);
    m_timers.erase(it);
    return true;
}

void TWinControl::Broadcast(TMessage &m)
{
    for (TControl *c : std::vector<TControl *>(m_controls)) {
        c->WndProc(m);
        if (m.Result != 0)
            return;
    }
}

void TWinControl::PaintWindow(TCanvas *) {}

void TWinControl::PaintNonClient(TCanvas *c)
{
    TRect r(0, 0, Width(), Height());
    if (m_exStyle & WS_EX_CLIENTEDGE) {
        DrawEdge(c->Handle(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if (m_style & WS_BORDER) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    if (m_exStyle & WS_EX_STATICEDGE)
        DrawEdge(c->Handle(), &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (BevelKind != bkNone) {
        UINT edge = 0;
        if (BevelInner == bvLowered) edge |= BDR_SUNKENINNER;
        if (BevelInner == bvRaised) edge |= BDR_RAISEDINNER;
        if (BevelOuter == bvLowered) edge |= BDR_SUNKENOUTER;
        if (BevelOuter == bvRaised) edge |= BDR_RAISEDOUTER;
        UINT flags = BF_RECT | BF_ADJUST;
        if (BevelKind == bkFlat) flags |= BF_FLAT;
        if (BevelKind == bkSoft) flags |= BF_SOFT;
        DrawEdge(c->Handle(), &r, edge, flags);
    }
}

void TWinControl::PaintControls(TCanvas *c, TControl *first)
{
    bool started = first == nullptr;
    for (TControl *ctl : std::vector<TControl *>(m_controls)) {
        if (!started) {
            started = ctl == first;
            if (!started)
                continue;
        }
        if (ctl->IsWindowed() || !ctl->Visible())
            continue;
        if (ctl->Width() <= 0 || ctl->Height() <= 0)
            continue;
        if (auto *g = dynamic_cast<TGraphicControl *>(ctl))
            g->PaintOn(c);
    }
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::ChildBoundsChanged() { Invalidate(); }

// ---------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow(TCanvas *dc)
{
    TCanvas *own = WindowCanvas();
    if (dc == own) {
        Paint();
        return;
    }
    // Painting into another canvas: the control's canvas points there for the call.
    QImage *img = dc->Image();
    QImage *mine = own->Image();
    TPoint org = own->ViewportOrg();
    own->SetImage(img);
    own->SetViewportOrg(dc->ViewportOrg().X, dc->ViewportOrg().Y);
    try {
        Paint();
    } catch (...) {
        own->SetImage(mine);
        own->SetViewportOrg(org.X, org.Y);
        throw;
    }
    own->SetImage(mine);
    own->SetViewportOrg(org.X, org.Y);
}
