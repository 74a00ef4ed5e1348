#include "platform/ui/listbox.h"

#include "platform/ui/item_messages_p.h"

#include <QDateTime>
#include <algorithm>

// Per-item accessors refuse an index outside the list, as TStrings does.
static void CheckListIndex(int i, int count)
{
    if (i < 0 || i >= count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// ---------------------------------------------------------------------------
// TControlItems

void TControlItems::Notify(Change kind, int index, int index2)
{
    m_known = Count();
    if (m_hook)
        m_hook(kind, index, index2);
}

int TControlItems::AddObject(const QString &s, TObject *o)
{
    const int before = Count();
    ++m_busy;
    int i;
    try {
        i = TStringList::AddObject(s, o);
    } catch (...) {
        --m_busy;
        throw;
    }
    --m_busy;
    if (Count() != before)
        Notify(Inserted, i);
    return i;
}

void TControlItems::InsertObject(int index, const QString &s, TObject *o)
{
    ++m_busy;
    try {
        TStringList::InsertObject(index, s, o);
    } catch (...) {
        --m_busy;
        throw;
    }
    --m_busy;
    Notify(Inserted, index);
}

void TControlItems::Delete(int index)
{
    ++m_busy;
    try {
        TStringList::Delete(index);
    } catch (...) {
        --m_busy;
        throw;
    }
    --m_busy;
    Notify(Deleted, index);
}

void TControlItems::Clear()
{
    ++m_busy;
    TStringList::Clear();
    --m_busy;
    Notify(Cleared, -1);
}

void TControlItems::Exchange(int a, int b)
{
    ++m_busy;
    try {
        TStringList::Exchange(a, b);
    } catch (...) {
        --m_busy;
        throw;
    }
    --m_busy;
    Notify(Exchanged, a, b);
}

void TControlItems::Assign(TPersistent *source)
{
    ++m_busy;
    try {
        TStringList::Assign(source);
    } catch (...) {
        --m_busy;
        Notify(Reset, -1);
        throw;
    }
    --m_busy;
    Notify(Reset, -1);
}

void TControlItems::Changed()
{
    TStringList::Changed();
    // Changes the overrides did not see (sorting, setting Sorted): start over.
    if (m_busy == 0 && Count() != m_known)
        Notify(Reset, -1);
}

// ---------------------------------------------------------------------------
// TCustomListBox

namespace {
constexpr UINT_PTR kBarTimer = 7;
}

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TCustomControl(AOwner),
      m_items(std::make_unique<TControlItems>([this](TControlItems::Change k, int i, int j) { ItemsChanged(k, i, j); }))
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle = csCaptureMouse | csSetCaption | csOpaque | csDoubleClicks;
    m_bar.OnScroll = [this](int code, int pos) {
        const int page = std::max(1, VisibleItemCount());
        switch (code) {
        case SB_LINEUP: SetTopIndex(m_topIndex - 1); break;
        case SB_LINEDOWN: SetTopIndex(m_topIndex + 1); break;
        case SB_PAGEUP: SetTopIndex(m_topIndex - page); break;
        case SB_PAGEDOWN: SetTopIndex(m_topIndex + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopIndex(pos); break;
        default: break;
        }
    };
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams &p)
{
    TCustomControl::CreateParams(p);
    if (m_borderStyle == bsSingle)
        p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::SetBorderStyle(TBorderStyle v)
{
    if (m_borderStyle == v)
        return;
    m_borderStyle = v;
    RecreateWnd();
}

void TCustomListBox::ItemsChanged(TControlItems::Change kind, int i, int j)
{
    const int n = m_items->Count();
    switch (kind) {
    case TControlItems::Inserted:
        m_selected.insert(m_selected.begin() + std::clamp(i, 0, int(m_selected.size())), char(0));
        m_heights.insert(m_heights.begin() + std::clamp(i, 0, int(m_heights.size())), 0);
        if (m_style == lbOwnerDrawVariable) {
            int h = m_itemHeight;
            MeasureItem(i, h);
            m_heights[size_t(i)] = h;
        }
        if (m_itemIndex >= i)
            ++m_itemIndex;
        if (m_anchor >= i)
            ++m_anchor;
        break;
    case TControlItems::Deleted:
        if (i >= 0 && i < int(m_selected.size()))
            m_selected.erase(m_selected.begin() + i);
        if (i >= 0 && i < int(m_heights.size()))
            m_heights.erase(m_heights.begin() + i);
        if (m_itemIndex == i)
            m_itemIndex = -1;
        else if (m_itemIndex > i)
            --m_itemIndex;
        if (m_anchor >= i)
            m_anchor = std::max(-1, m_anchor - 1);
        break;
    case TControlItems::Exchanged:
        if (i >= 0 && j >= 0 && i < int(m_selected.size()) && j < int(m_selected.size())) {
            std::swap(m_selected[size_t(i)], m_selected[size_t(j)]);
            std::swap(m_heights[size_t(i)], m_heights[size_t(j)]);
        }
        break;
    case TControlItems::Cleared:
    case TControlItems::Reset:
        m_selected.assign(size_t(n), char(0));
        m_heights.assign(size_t(n), 0);
        if (m_style == lbOwnerDrawVariable)
            for (int k = 0; k < n; ++k) {
                int h = m_itemHeight;
                MeasureItem(k, h);
                m_heights[size_t(k)] = h;
            }
        if (kind == TControlItems::Cleared || m_itemIndex >= n)
            m_itemIndex = -1;
        m_anchor = -1;
        if (kind == TControlItems::Cleared)
            m_topIndex = 0;
        break;
    }
    m_selected.resize(size_t(n), char(0));
    m_heights.resize(size_t(n), m_itemHeight);
    if (!m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        if (m_itemIndex >= 0)
            m_selected[size_t(m_itemIndex)] = 1;
    }
    SetTopIndex(m_topIndex);
    Invalidate();
}

void TCustomListBox::SetItemIndex(int v)
{
    if (v < 0 || v >= Count())
        v = -1;
    if (!m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        if (v >= 0)
            m_selected[size_t(v)] = 1;
    }
    m_itemIndex = v;
    m_anchor = v;
    if (v >= 0)
        MakeVisible(v);
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool v)
{
    if (m_multiSelect == v)
        return;
    m_multiSelect = v;
    std::fill(m_selected.begin(), m_selected.end(), char(0));
    if (!v && m_itemIndex >= 0)
        m_selected[size_t(m_itemIndex)] = 1;
    Invalidate();
}

bool TCustomListBox::Selected(int i) const
{
    CheckListIndex(i, Count());
    return m_selected[size_t(i)] != 0;
}

void TCustomListBox::SetSelected(int i, bool v)
{
    CheckListIndex(i, Count());
    if (!m_multiSelect) {
        if (v)
            SetItemIndex(i);
        else if (m_itemIndex == i)
            SetItemIndex(-1);
        return;
    }
    m_selected[size_t(i)] = v ? 1 : 0;
    Invalidate();
}

int TCustomListBox::SelCount() const
{
    if (!m_multiSelect)
        return -1; // as the platform answers a single-selection list
    return int(std::count(m_selected.begin(), m_selected.end(), char(1)));
}

void TCustomListBox::ClearSelection()
{
    if (m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        Invalidate();
    } else {
        SetItemIndex(-1);
    }
}

void TCustomListBox::SelectAll()
{
    if (!m_multiSelect)
        return;
    std::fill(m_selected.begin(), m_selected.end(), char(1));
    Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle v)
{
    if (m_style == v)
        return;
    m_style = v;
    ItemsChanged(TControlItems::Reset, -1, -1);
}

int TCustomListBox::ItemHeight() const
{
    if (m_style != lbStandard)
        return m_itemHeight;
    TFont f;
    f.Assign(const_cast<TCustomListBox *>(this)->Font());
    TCanvas *c = ScreenCanvas();
    c->Font()->Assign(&f);
    return std::max(1, c->TextHeight(QStringLiteral("Wg")));
}

void TCustomListBox::SetItemHeight(int v)
{
    if (v < 1)
        return;
    m_itemHeight = v;
    Invalidate();
}

int TCustomListBox::HeightOf(int i) const
{
    if (m_style == lbOwnerDrawVariable && i >= 0 && i < int(m_heights.size()))
        return std::max(1, m_heights[size_t(i)]);
    return ItemHeight();
}

void TCustomListBox::MeasureItem(int index, int &h)
{
    if (OnMeasureItem)
        OnMeasureItem(this, index, h);
}

bool TCustomListBox::ScrollBarShown() const
{
    const TRect cr = ClientRect();
    int total = 0;
    for (int i = 0; i < Count() && total <= cr.Height(); ++i)
        total += HeightOf(i);
    return total > cr.Height();
}

TRect TCustomListBox::ItemsArea() const
{
    TRect r = ClientRect();
    if (ScrollBarShown())
        r.Right = std::max(r.Left, r.Right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

TScrollBarLayout TCustomListBox::BarLayout() const
{
    const TRect cr = ClientRect();
    const TRect area = ItemsArea();
    return LayoutScrollBar(TRect(area.Right, cr.Top, cr.Right, cr.Bottom), true, 0, std::max(0, Count() - 1),
                           std::max(1, VisibleItemCount()), m_topIndex);
}

int TCustomListBox::VisibleItemCount() const
{
    const int h = ClientRect().Height();
    if (m_style != lbOwnerDrawVariable)
        return std::max(1, h / ItemHeight());
    int n = 0, y = 0;
    for (int i = m_topIndex; i < Count(); ++i) {
        y += HeightOf(i);
        if (y > h)
            break;
        ++n;
    }
    return std::max(1, n);
}

void TCustomListBox::SetTopIndex(int v)
{
    // The highest top that still fills the list.
    const int h = ClientRect().Height();
    int maxTop = Count();
    int y = 0;
    while (maxTop > 0 && y + HeightOf(maxTop - 1) <= h) {
        y += HeightOf(maxTop - 1);
        --maxTop;
    }
    v = std::clamp(v, 0, std::max(0, maxTop));
    if (v == m_topIndex)
        return;
    m_topIndex = v;
    Invalidate();
}

void TCustomListBox::MakeVisible(int i)
{
    if (i < 0 || i >= Count())
        return;
    if (i < m_topIndex) {
        SetTopIndex(i);
        return;
    }
    const int h = ClientRect().Height();
    int top = m_topIndex;
    auto bottomOf = [&](int t) {
        int y = 0;
        for (int k = t; k <= i; ++k)
            y += HeightOf(k);
        return y;
    };
    while (top < i && bottomOf(top) > h)
        ++top;
    SetTopIndex(top);
}

TRect TCustomListBox::ItemRect(int i) const
{
    if (i < 0 || i >= Count())
        return TRect();
    const TRect area = ItemsArea();
    int y = area.Top;
    if (i >= m_topIndex) {
        for (int k = m_topIndex; k < i; ++k)
            y += HeightOf(k);
    } else {
        for (int k = i; k < m_topIndex; ++k)
            y -= HeightOf(k);
    }
    return TRect(area.Left, y, area.Right, y + HeightOf(i));
}

int TCustomListBox::ItemAtPos(const TPoint &p, bool existing) const
{
    const TRect area = ItemsArea();
    if (p.X >= area.Left && p.X < area.Right && p.Y >= area.Top) {
        int y = area.Top;
        for (int i = m_topIndex; i < Count(); ++i) {
            const int h = HeightOf(i);
            if (p.Y < y + h)
                return i;
            y += h;
            if (y >= area.Bottom)
                break;
        }
    }
    return existing ? -1 : Count();
}

void TCustomListBox::NotifyParent(int code)
{
    HWND self = Handle();
    if (Parent())
        SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, code), LPARAM(self));
    else
        Perform(CN_COMMAND, MakeWParam(0, code), LPARAM(self));
}

void TCustomListBox::UserSelect(int idx, TShiftState shift, bool fromMouse)
{
    if (idx < 0 || idx >= Count())
        return;
    const int old = m_itemIndex;
    const std::vector<char> oldSel = m_selected;
    if (!m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        m_selected[size_t(idx)] = 1;
        m_anchor = idx;
    } else if (!ExtendedSelect) {
        if (fromMouse)
            m_selected[size_t(idx)] = m_selected[size_t(idx)] ? 0 : 1;
    } else if ((shift & ssShift) && m_anchor >= 0) {
        if (!(shift & ssCtrl))
            std::fill(m_selected.begin(), m_selected.end(), char(0));
        for (int k = std::min(m_anchor, idx); k <= std::max(m_anchor, idx); ++k)
            m_selected[size_t(k)] = 1;
    } else if (shift & ssCtrl) {
        if (fromMouse)
            m_selected[size_t(idx)] = m_selected[size_t(idx)] ? 0 : 1;
        m_anchor = idx;
    } else {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        m_selected[size_t(idx)] = 1;
        m_anchor = idx;
    }
    m_itemIndex = idx;
    MakeVisible(idx);
    Invalidate();
    // A click always reports; keys only when something changed.
    if (fromMouse || old != idx || oldSel != m_selected)
        NotifyParent(LBN_SELCHANGE);
}

void TCustomListBox::Dispatch(TMessage &m)
{
    static constexpr TItemMessageCodes itemCodes{LB_GETTEXT,      LB_GETTEXTLEN,   LB_ADDSTRING,
                                                 LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT};
    if (HandleItemMessage(m, m_items.get(), itemCodes))
        return;
    switch (m.Msg) {
    case CN_COMMAND:
        switch (HiWord(m.WParam)) {
        case LBN_SELCHANGE: Click(); break;
        case LBN_DBLCLK: DblClick(); break;
        default: break;
        }
        m.Result = 0;
        return;
    case LB_GETCURSEL:
        m.Result = m_multiSelect ? LRESULT(LB_ERR) : LRESULT(m_itemIndex);
        return;
    case LB_SETCURSEL:
        SetItemIndex(int(m.WParam));
        m.Result = m_itemIndex;
        return;
    case LB_GETCOUNT:
        m.Result = Count();
        return;
    case LB_GETTOPINDEX:
        m.Result = m_topIndex;
        return;
    case LB_SETTOPINDEX:
        SetTopIndex(int(m.WParam));
        return;
    case LB_GETITEMRECT: {
        const int i = int(m.WParam);
        if (i < 0 || i >= Count()) {
            m.Result = LB_ERR;
            return;
        }
        if (m.LParam)
            *reinterpret_cast<TRect *>(m.LParam) = ItemRect(i);
        m.Result = 1;
        return;
    }
    case LB_ITEMFROMPOINT: {
        const int i = ItemAtPos(TPoint(GetXLParam(m.LParam), GetYLParam(m.LParam)), true);
        m.Result = i < 0 ? MakeLParam(std::max(0, Count() - 1), 1) : MakeLParam(i, 0);
        return;
    }
    case LB_GETSEL: {
        const int i = int(m.WParam);
        m.Result = i < 0 || i >= Count() ? LRESULT(LB_ERR) : LRESULT(m_selected[size_t(i)] ? 1 : 0);
        return;
    }
    case LB_SETSEL: {
        const int i = int(std::intptr_t(m.LParam));
        if (!m_multiSelect) {
            m.Result = LB_ERR;
            return;
        }
        if (i == -1)
            std::fill(m_selected.begin(), m_selected.end(), char(m.WParam ? 1 : 0));
        else if (i >= 0 && i < Count())
            m_selected[size_t(i)] = m.WParam ? 1 : 0;
        Invalidate();
        return;
    }
    case LB_GETSELCOUNT:
        m.Result = m_multiSelect ? LRESULT(SelCount()) : LRESULT(LB_ERR);
        return;
    case WM_TIMER:
        if (m.WParam == kBarTimer) {
            m_bar.Timer(BarLayout());
            return;
        }
        TCustomControl::Dispatch(m);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        TCustomControl::Dispatch(m);
        return;
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        SetTopIndex(m_topIndex);
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        m_tracking = false;
        if (m_bar.Active())
            m_bar.MouseUp(BarLayout(), TPoint());
        TCustomControl::Dispatch(m);
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(m);
        SetTopIndex(m_topIndex);
        Invalidate();
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    if (OnDrawItem && m_style != lbStandard) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas *c = Canvas();
    c->FillRect(rect);
    if (index >= 0 && index < Count()) {
        TRect r = rect;
        r.Left += 2;
        QString s = m_items->Strings(index);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(s, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DrawTextBiDiModeFlagsReadingOnly());
    }
}

void TCustomListBox::Paint()
{
    TCanvas *c = Canvas();
    const TRect cr = ClientRect();
    const TRect area = ItemsArea();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(cr);
    const bool enabled = IsEnabledInTree();
    const bool focused = Focused();
    int y = area.Top;
    for (int i = m_topIndex; i < Count() && y < area.Bottom; ++i) {
        const int h = HeightOf(i);
        const TRect r(area.Left, y, area.Right, y + h);
        TOwnerDrawState st = 0;
        if (m_selected[size_t(i)])
            st |= odSelected;
        if (focused && i == m_itemIndex)
            st |= odFocused;
        if (!enabled)
            st |= odDisabled | odGrayed;
        c->Font()->Assign(Font());
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        if (!enabled)
            c->Font()->SetColor(clGrayText);
        if (st & odSelected) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        }
        const int save = c->SaveDC();
        c->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
        DrawItem(i, r, st);
        c->RestoreDC(save);
        if (st & odFocused) {
            TRect fr = r;
            fr.Left += ItemIndent();
            c->Brush()->SetColor(clWindow);
            c->Font()->SetColor(clWindowText);
            c->DrawFocusRect(fr);
        }
        y += h;
    }
    if (ScrollBarShown())
        PaintScrollBar(c, BarLayout(), enabled, m_bar.Pressed());
}

void TCustomListBox::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    HWND self = Handle();
    if (b == mbLeft && IsEnabledInTree()) {
        if (CanFocus() && !Focused())
            SetFocus();
        if (ScrollBarShown() && BarLayout().Bar.Contains(TPoint(x, y))) {
            m_bar.MouseDown(BarLayout(), TPoint(x, y), this, kBarTimer);
        } else {
            const int i = ItemAtPos(TPoint(x, y), true);
            if (s & ssDouble) {
                if (i >= 0)
                    NotifyParent(LBN_DBLCLK);
            } else if (i >= 0) {
                m_tracking = true;
                UserSelect(i, s, true);
            }
        }
    }
    if (FindControl(self) == this)
        TCustomControl::MouseDown(b, s, x, y);
}

void TCustomListBox::MouseMove(TShiftState s, int x, int y)
{
    if (m_bar.Active()) {
        m_bar.MouseMove(BarLayout(), TPoint(x, y));
        Invalidate();
    } else if (m_tracking && !m_multiSelect) {
        const int i = ItemAtPos(TPoint(x, y), true);
        if (i >= 0 && i != m_itemIndex)
            UserSelect(i, 0, true);
    }
    TCustomControl::MouseMove(s, x, y);
}

void TCustomListBox::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    if (b == mbLeft) {
        m_tracking = false;
        if (m_bar.Active()) {
            m_bar.MouseUp(BarLayout(), TPoint(x, y));
            Invalidate();
        }
    }
    TCustomControl::MouseUp(b, s, x, y);
}

bool TCustomListBox::DoMouseWheel(TShiftState s, int delta, TPoint pos)
{
    if (TCustomControl::DoMouseWheel(s, delta, pos))
        return true;
    SetTopIndex(m_topIndex - delta / 120 * 3);
    return true;
}

void TCustomListBox::KeyDown(WORD &key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    const int n = Count();
    if (key == 0 || n == 0)
        return;
    const int page = std::max(1, VisibleItemCount() - 1);
    const int cur = m_itemIndex;
    int idx = cur;
    switch (key) {
    case VK_UP: idx = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: idx = cur + 1; break;
    case VK_HOME: idx = 0; break;
    case VK_END: idx = n - 1; break;
    case VK_PRIOR: idx = cur - page; break;
    case VK_NEXT: idx = cur + page; break;
    default: return;
    }
    idx = std::clamp(idx, 0, n - 1);
    if (m_multiSelect && !ExtendedSelect) {
        m_itemIndex = idx; // the caret moves; space toggles
        MakeVisible(idx);
        Invalidate();
        return;
    }
    if (m_multiSelect && (shift & ssCtrl) && !(shift & ssShift)) {
        m_itemIndex = idx;
        MakeVisible(idx);
        Invalidate();
        return;
    }
    UserSelect(idx, shift & ssShift, false);
}

void TCustomListBox::KeyPress(TKeyChar &key)
{
    TCustomControl::KeyPress(key);
    if (key == 0)
        return;
    if (key == u' ' && m_multiSelect && m_itemIndex >= 0) {
        m_selected[size_t(m_itemIndex)] = m_selected[size_t(m_itemIndex)] ? 0 : 1;
        Invalidate();
        NotifyParent(LBN_SELCHANGE);
        return;
    }
    if (key < 32 || Count() == 0)
        return;
    const unsigned now = unsigned(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
    const int i = TypedItemSearch(m_search, m_searchTime, m_items.get(), QChar(key), m_itemIndex, now);
    if (i >= 0)
        UserSelect(i, 0, false);
}

// ---------------------------------------------------------------------------
// TCheckListBox

TCheckListBox::TCheckListBox(TComponent *AOwner) : TCustomListBox(AOwner) {}

void TCheckListBox::ItemsChanged(TControlItems::Change kind, int i, int j)
{
    const int n = m_items->Count();
    switch (kind) {
    case TControlItems::Inserted:
        m_states.insert(m_states.begin() + std::clamp(i, 0, int(m_states.size())), ItemState());
        break;
    case TControlItems::Deleted:
        if (i >= 0 && i < int(m_states.size()))
            m_states.erase(m_states.begin() + i);
        break;
    case TControlItems::Exchanged:
        if (i >= 0 && j >= 0 && i < int(m_states.size()) && j < int(m_states.size()))
            std::swap(m_states[size_t(i)], m_states[size_t(j)]);
        break;
    case TControlItems::Cleared:
    case TControlItems::Reset:
        m_states.assign(size_t(n), ItemState());
        break;
    }
    m_states.resize(size_t(n));
    TCustomListBox::ItemsChanged(kind, i, j);
}

TCheckBoxState TCheckListBox::State(int i) const
{
    CheckListIndex(i, int(m_states.size()));
    return m_states[size_t(i)].State;
}

void TCheckListBox::SetState(int i, TCheckBoxState v)
{
    CheckListIndex(i, int(m_states.size()));
    if (m_states[size_t(i)].State == v)
        return;
    m_states[size_t(i)].State = v;
    Invalidate();
}

bool TCheckListBox::ItemEnabled(int i) const
{
    CheckListIndex(i, int(m_states.size()));
    return m_states[size_t(i)].Enabled;
}

void TCheckListBox::SetItemEnabled(int i, bool v)
{
    CheckListIndex(i, int(m_states.size()));
    m_states[size_t(i)].Enabled = v;
    Invalidate();
}

void TCheckListBox::CheckAll(TCheckBoxState state, bool allowGrayed, bool allowDisabled)
{
    for (ItemState &s : m_states) {
        if (!allowDisabled && !s.Enabled)
            continue;
        if (!allowGrayed && s.State == cbGrayed)
            continue;
        s.State = state;
    }
    Invalidate();
}

void TCheckListBox::ClickCheck()
{
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckListBox::Toggle(int i)
{
    if (i < 0 || i >= int(m_states.size()) || !m_states[size_t(i)].Enabled)
        return;
    TCheckBoxState &s = m_states[size_t(i)].State;
    switch (s) {
    case cbUnchecked: s = AllowGrayed ? cbGrayed : cbChecked; break;
    case cbChecked: s = cbUnchecked; break;
    case cbGrayed: s = cbChecked; break;
    }
    Invalidate();
    ClickCheck();
}

void TCheckListBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas *c = Canvas();
    const TColor brush = c->Brush()->Color();
    c->Brush()->SetColor(Color());
    c->FillRect(TRect(rect.Left, rect.Top, rect.Left + ItemIndent(), rect.Bottom));
    if (index >= 0 && index < int(m_states.size())) {
        const ItemState &s = m_states[size_t(index)];
        UINT fs = DFCS_BUTTONCHECK | DFCS_FLAT;
        if (s.State == cbChecked)
            fs |= DFCS_CHECKED;
        else if (s.State == cbGrayed)
            fs |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (!s.Enabled || (state & odDisabled))
            fs |= DFCS_INACTIVE;
        const int top = rect.Top + (rect.Height() - 13) / 2;
        TRect box = Bounds(rect.Left + 1, top, 13, 13);
        DrawFrameControl(c->Handle(), &box, DFC_BUTTON, fs);
        if (!s.Enabled && !(state & odSelected))
            c->Font()->SetColor(clGrayText);
    }
    c->Brush()->SetColor(brush);
    rect.Left += ItemIndent();
    TCustomListBox::DrawItem(index, rect, state);
}

void TCheckListBox::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    const int i = ItemAtPos(TPoint(x, y), true);
    HWND self = Handle();
    TCustomListBox::MouseDown(b, s, x, y);
    if (FindControl(self) != this)
        return;
    if (b == mbLeft && i >= 0 && IsEnabledInTree() && x - ItemsArea().Left < ItemIndent())
        Toggle(i);
}

void TCheckListBox::KeyPress(TKeyChar &key)
{
    if (key == u' ' && !m_multiSelect) {
        if (OnKeyPress)
            OnKeyPress(this, key);
        if (key == u' ' && m_itemIndex >= 0)
            Toggle(m_itemIndex);
        return;
    }
    TCustomListBox::KeyPress(key);
}
