#include "platform/ui/tabs.h"

#include "platform/ui/forms.h"
#include "platform/ui/images.h"

#include <algorithm>

namespace {

// Room around a tab's text, and the strip's distance from the control edge.
constexpr int kTextPad = 6;
constexpr int kEdge = 2;
constexpr int kFrameInset = 4;
constexpr int kScrollButton = 16;
constexpr int kScrollArea = 2 * kScrollButton + 4;

bool IsVertical(TTabPosition p) { return p == tpLeft || p == tpRight; }

} // namespace

// ---------------------------------------------------------------------------
// TTabStrings

void TTabStrings::Check(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

QString TTabStrings::Get(int Index) const
{
    Check(Index);
    return m_items[size_t(Index)].Text;
}

void TTabStrings::Put(int Index, const QString &S)
{
    Check(Index);
    m_items[size_t(Index)].Text = S;
    m_control->TabsChanged(Index, 0);
}

TObject *TTabStrings::GetObject(int Index) const
{
    Check(Index);
    return m_items[size_t(Index)].Object;
}

void TTabStrings::PutObject(int Index, TObject *AObject)
{
    Check(Index);
    m_items[size_t(Index)].Object = AObject;
}

void TTabStrings::Insert(int Index, const QString &S) { InsertObject(Index, S, nullptr); }

void TTabStrings::InsertObject(int Index, const QString &S, TObject *AObject)
{
    if (Index < 0 || Index > Count())
        IndexError(Index);
    m_items.insert(m_items.begin() + Index, Item{S, AObject, false});
    m_control->TabsChanged(Index, 1);
}

void TTabStrings::Delete(int Index)
{
    Check(Index);
    m_items.erase(m_items.begin() + Index);
    m_control->TabsChanged(Index, -1);
}

void TTabStrings::Clear()
{
    m_items.clear();
    m_control->TabsChanged(-1, 0);
}

void TTabStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    Check(CurIndex);
    Check(NewIndex);
    const int sel = m_control->m_tabIndex;
    Item it = m_items[size_t(CurIndex)];
    m_items.erase(m_items.begin() + CurIndex);
    m_items.insert(m_items.begin() + NewIndex, it);
    // The selection stays on the same tab text, wherever it went.
    if (sel == CurIndex)
        m_control->m_tabIndex = NewIndex;
    else if (sel > CurIndex && sel <= NewIndex)
        --m_control->m_tabIndex;
    else if (sel < CurIndex && sel >= NewIndex)
        ++m_control->m_tabIndex;
    m_control->TabsChanged(-1, 0);
}

// ---------------------------------------------------------------------------
// TCustomTabControl

TCustomTabControl::TCustomTabControl(TComponent *AOwner) : TCustomControl(AOwner), m_tabs(this)
{
    ControlStyle = csDoubleClicks | csOpaque | csCaptureMouse | csClickEvents;
    SetTabStop(true);
    SetBounds(Left(), Top(), 289, 193);
}

TCustomTabControl::~TCustomTabControl() = default;

void TCustomTabControl::LayoutChanged()
{
    m_layoutValid = false;
    if (m_firstTab >= m_tabs.Count())
        m_firstTab = std::max(0, m_tabs.Count() - 1);
    Realign();
    Invalidate();
}

void TCustomTabControl::TabsChanged(int Index, int Delta)
{
    const int count = m_tabs.Count();
    if (Index < 0) {
        if (m_tabIndex >= count)
            m_tabIndex = count - 1;
    } else if (Delta > 0) {
        if (m_tabIndex >= Index)
            ++m_tabIndex;
        else if (m_tabIndex < 0 && count == 1)
            m_tabIndex = 0; // the first tab of an empty strip is selected
    } else if (Delta < 0) {
        // A deleted tab before the selection moves it along; deleting the
        // selected tab keeps its position, or the last tab when past the end.
        if (m_tabIndex > Index)
            --m_tabIndex;
        if (m_tabIndex >= count)
            m_tabIndex = count - 1;
    }
    LayoutChanged();
}

void TCustomTabControl::SetTabIndex(int Value)
{
    if (Value < -1 || Value >= m_tabs.Count() || Value == m_tabIndex)
        return;
    m_tabIndex = Value;
    MakeTabVisible(Value);
    Invalidate();
}

#define LW_TAB_SETTER(Name, Member, Type)      \
    void TCustomTabControl::Set##Name(Type v) \
    {                                         \
        if (Member == v)                      \
            return;                           \
        Member = v;                           \
        LayoutChanged();                      \
    }
LW_TAB_SETTER(TabPosition, m_tabPosition, TTabPosition)
LW_TAB_SETTER(MultiLine, m_multiLine, bool)
LW_TAB_SETTER(TabHeight, m_tabHeight, int)
LW_TAB_SETTER(TabWidth, m_tabWidth, int)
LW_TAB_SETTER(RaggedRight, m_raggedRight, bool)
LW_TAB_SETTER(ScrollOpposite, m_scrollOpposite, bool)
LW_TAB_SETTER(Style, m_style, TTabControlStyle)
LW_TAB_SETTER(OwnerDraw, m_ownerDraw, bool)
LW_TAB_SETTER(Images, m_images, TImageList *)
#undef LW_TAB_SETTER

void TCustomTabControl::SetHotTrack(bool Value)
{
    m_hotTrack = Value;
    m_hotTab = -1;
    Invalidate();
}

bool TCustomTabControl::Highlighted(int Index) const
{
    return Index >= 0 && Index < m_tabs.Count() && m_tabs.m_items[size_t(Index)].Highlighted;
}

void TCustomTabControl::Resize()
{
    m_layoutValid = false;
    TCustomControl::Resize();
}

void TCustomTabControl::FontChanged()
{
    TCustomControl::FontChanged();
    LayoutChanged();
}

int TCustomTabControl::TabTextWidth(int TabIndex, TCanvas *Measure)
{
    TRect r(0, 0, 0, 0);
    Measure->DrawText(m_tabs.Get(TabIndex), r, DT_CALCRECT | DT_SINGLELINE);
    return r.Width();
}

int TCustomTabControl::TabLength(int Index, TCanvas *Measure)
{
    if (m_tabWidth > 0)
        return m_tabWidth;
    int len = TabTextWidth(Index, Measure) + 2 * kTextPad;
    if (m_images) {
        const int extent = IsVertical(m_tabPosition) ? m_images->Height() : m_images->Width();
        if (extent > 0)
            len += extent + 3;
    }
    return len;
}

const TCustomTabControl::Layout &TCustomTabControl::CurrentLayout()
{
    const int W = ClientWidth(), H = ClientHeight();
    // Rows of a multi-line strip rotate so the selected tab's row touches the page.
    if (m_layoutValid && m_layoutW == W && m_layoutH == H && m_layoutSel == m_tabIndex)
        return m_layout;
    m_layoutValid = true;
    m_layoutW = W;
    m_layoutH = H;
    m_layoutSel = m_tabIndex;
    Layout &L = m_layout;
    L = Layout();
    const int n = m_tabs.Count();
    const bool vertical = IsVertical(m_tabPosition);

    TCanvas *measure = ScreenCanvas();
    measure->Font()->Assign(Font());
    int cross = 0;
    if (m_images)
        cross = vertical ? m_images->Width() : m_images->Height();
    L.Thickness = m_tabHeight > 0 ? m_tabHeight : std::max(measure->TextHeight(QStringLiteral("Wg")), cross) + 7;
    L.Rects.resize(size_t(n));
    if (n == 0) {
        L.StripExtent = kEdge;
        return L;
    }
    std::vector<int> len(static_cast<size_t>(n));
    int total = 0;
    for (int i = 0; i < n; ++i) {
        len[size_t(i)] = TabLength(i, measure);
        total += len[size_t(i)];
    }
    const int avail = std::max(1, (vertical ? H : W) - 2 * kEdge);
    std::vector<std::vector<int>> rows;
    if (m_multiLine || vertical) {
        rows.emplace_back();
        int used = 0;
        for (int i = 0; i < n; ++i) {
            if (!rows.back().empty() && used + len[size_t(i)] > avail) {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(i);
            used += len[size_t(i)];
        }
        if (rows.size() > 1 && !m_raggedRight) {
            for (auto &row : rows) {
                int used2 = 0;
                for (int i : row)
                    used2 += len[size_t(i)];
                const int extra = avail - used2;
                if (extra <= 0)
                    continue;
                const int each = extra / int(row.size());
                for (int i : row)
                    len[size_t(i)] += each;
                len[size_t(row.back())] += extra - each * int(row.size());
            }
        }
        int selRow = -1;
        for (size_t r = 0; r < rows.size(); ++r)
            if (std::find(rows[r].begin(), rows[r].end(), m_tabIndex) != rows[r].end())
                selRow = int(r);
        if (selRow >= 0 && selRow != int(rows.size()) - 1)
            std::rotate(rows.begin(), rows.begin() + selRow + 1, rows.end());
    } else {
        rows.emplace_back();
        for (int i = 0; i < n; ++i)
            rows.back().push_back(i);
        L.Scrollers = total > avail;
    }
    L.Rows = int(rows.size());
    L.StripExtent = kEdge + L.Rows * L.Thickness;
    const int T = L.Thickness;
    for (int slot = 0; slot < L.Rows; ++slot) {
        int along = kEdge;
        for (int i : rows[size_t(slot)]) {
            const int l = len[size_t(i)];
            TRect r;
            switch (m_tabPosition) {
            case tpTop: r = TRect(along, kEdge + slot * T, along + l, kEdge + (slot + 1) * T); break;
            case tpBottom: r = TRect(along, H - kEdge - (slot + 1) * T, along + l, H - kEdge - slot * T); break;
            case tpLeft: r = TRect(kEdge + slot * T, along, kEdge + (slot + 1) * T, along + l); break;
            case tpRight: r = TRect(W - kEdge - (slot + 1) * T, along, W - kEdge - slot * T, along + l); break;
            }
            L.Rects[size_t(i)] = r;
            along += l;
        }
    }
    return L;
}

int TCustomTabControl::RowCount() { return CurrentLayout().Rows; }

TRect TCustomTabControl::TabRect(int Index)
{
    const Layout &L = CurrentLayout();
    if (Index < 0 || Index >= int(L.Rects.size()))
        return TRect(0, 0, 0, 0);
    TRect r = L.Rects[size_t(Index)];
    if (L.Scrollers && m_firstTab > 0) {
        const int shift = L.Rects[size_t(m_firstTab)].Left - kEdge;
        r.Left -= shift;
        r.Right -= shift;
    }
    return r;
}

TRect TCustomTabControl::ScrollButtonRect(bool Right)
{
    const Layout &L = CurrentLayout();
    const int W = ClientWidth(), H = ClientHeight();
    const int y = m_tabPosition == tpBottom ? H - L.StripExtent + (L.Thickness - kScrollButton) / 2
                                            : kEdge + (L.Thickness - kScrollButton) / 2;
    const int x = W - kEdge - (Right ? 1 : 2) * kScrollButton;
    return TRect(x, y, x + kScrollButton, y + kScrollButton);
}

int TCustomTabControl::IndexOfTabAt(int X, int Y)
{
    const Layout &L = CurrentLayout();
    const TPoint p(X, Y);
    if (L.Scrollers && X >= ClientWidth() - kScrollArea)
        return -1;
    for (int i = 0; i < int(L.Rects.size()); ++i)
        if (PtInRect(TabRect(i), p))
            return i;
    return -1;
}

TRect TCustomTabControl::PageRect()
{
    const int W = ClientWidth(), H = ClientHeight();
    const int ext = CurrentLayout().StripExtent;
    switch (m_tabPosition) {
    case tpTop: return TRect(0, ext, W, H);
    case tpBottom: return TRect(0, 0, W, H - ext);
    case tpLeft: return TRect(ext, 0, W, H);
    case tpRight: return TRect(0, 0, W - ext, H);
    }
    return TRect(0, 0, W, H);
}

TRect TCustomTabControl::DisplayRect()
{
    TRect r = PageRect();
    InflateRect(r, -kFrameInset, -kFrameInset);
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

void TCustomTabControl::AdjustClientRect(TRect &Rect)
{
    Rect = DisplayRect();
    TCustomControl::AdjustClientRect(Rect);
}

void TCustomTabControl::MakeTabVisible(int Index)
{
    const Layout &L = CurrentLayout();
    if (!L.Scrollers || Index < 0 || Index >= int(L.Rects.size()))
        return;
    const int old = m_firstTab;
    if (Index < m_firstTab)
        m_firstTab = Index;
    const int limit = ClientWidth() - kScrollArea;
    while (m_firstTab < Index && TabRect(Index).Right > limit)
        ++m_firstTab;
    if (old != m_firstTab)
        Invalidate();
}

void TCustomTabControl::ScrollTabs(int Delta)
{
    const int n = m_tabs.Count();
    const int v = std::clamp(m_firstTab + Delta, 0, std::max(0, n - 1));
    if (v != m_firstTab) {
        m_firstTab = v;
        Invalidate();
    }
}

LRESULT TCustomTabControl::SendNotify(UINT Code)
{
    NMHDR h;
    h.hwndFrom = Handle();
    h.idFrom = 0;
    h.code = Code;
    if (Parent())
        return Parent()->Perform(WM_NOTIFY, 0, LPARAM(&h));
    return Perform(CN_NOTIFY, 0, LPARAM(&h));
}

bool TCustomTabControl::TakePageSwitchKey(TMessage &m, const std::function<void(bool Forward)> &SelectNext)
{
    if (m.Msg != CM_DIALOGKEY || WORD(m.WParam) != VK_TAB || !(KeyboardStateToShiftState() & ssCtrl))
        return false;
    if (!ContainsControl(FindControl(GetFocus())))
        return false;
    SelectNext(!(KeyboardStateToShiftState() & ssShift));
    m.Result = 1;
    return true;
}

bool TCustomTabControl::SelectTab(int Index)
{
    if (Index < 0 || Index >= m_tabs.Count() || Index == m_tabIndex)
        return false;
    m_pendingTab = Index;
    const bool refused = SendNotify(TCN_SELCHANGING) != 0;
    m_pendingTab = -1;
    if (refused)
        return false;
    m_tabIndex = Index;
    MakeTabVisible(Index);
    Invalidate();
    SendNotify(TCN_SELCHANGE);
    return true;
}

bool TCustomTabControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TCustomTabControl::CanShowTab(int) { return true; }

int TCustomTabControl::GetImageIndex(int TabIndex)
{
    int index = TabIndex;
    if (OnGetImageIndex)
        OnGetImageIndex(this, TabIndex, index);
    return index;
}

void TCustomTabControl::DrawTab(int TabIndex, const TRect &Rect, bool Active)
{
    if (OnDrawTab)
        OnDrawTab(this, TabIndex, Rect, Active);
}

int TCustomTabControl::NextSelectable(int From, int Step)
{
    for (int i = From + Step; i >= 0 && i < m_tabs.Count(); i += Step)
        if (CanSelectTabByKey(i))
            return i;
    return -1;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The strip acts first, so the mouse events see the new selection.
    if (Button == mbLeft) {
        const Layout &L = CurrentLayout();
        if (L.Scrollers && PtInRect(ScrollButtonRect(false), TPoint(X, Y))) {
            ScrollTabs(-1);
        } else if (L.Scrollers && PtInRect(ScrollButtonRect(true), TPoint(X, Y))) {
            if (TabRect(m_tabs.Count() - 1).Right > ClientWidth() - kScrollArea)
                ScrollTabs(1);
        } else {
            const int i = IndexOfTabAt(X, Y);
            if (i >= 0) {
                if (TabStop() && CanFocus() && !Focused())
                    SetFocus();
                if (CanShowTab(i))
                    SelectTab(i);
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (m_hotTrack) {
        const int i = IndexOfTabAt(X, Y);
        if (i != m_hotTab) {
            m_hotTab = i;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTabControl::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0 || (Shift & (ssCtrl | ssAlt)))
        return;
    int target = -1;
    switch (Key) {
    case VK_LEFT:
    case VK_UP: target = NextSelectable(m_tabIndex, -1); break;
    case VK_RIGHT:
    case VK_DOWN: target = NextSelectable(m_tabIndex < 0 ? -1 : m_tabIndex, 1); break;
    case VK_HOME: target = NextSelectable(-1, 1); break;
    case VK_END: target = NextSelectable(m_tabs.Count(), -1); break;
    default: return;
    }
    if (target >= 0)
        SelectTab(target);
    Key = 0;
}

void TCustomTabControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CN_NOTIFY: {
        const auto *h = reinterpret_cast<const NMHDR *>(m.LParam);
        if (h && h->code == TCN_SELCHANGING) {
            m.Result = CanChange() ? 0 : 1;
            return;
        }
        if (h && h->code == TCN_SELCHANGE) {
            Change();
            m.Result = 0;
            return;
        }
        break;
    }
    case TCM_GETITEMCOUNT: m.Result = m_tabs.Count(); return;
    case TCM_GETCURSEL: m.Result = m_tabIndex; return;
    case TCM_SETCURSEL: {
        const int v = int(m.WParam);
        if (v < -1 || v >= m_tabs.Count()) {
            m.Result = -1;
            return;
        }
        m.Result = m_tabIndex;
        SetTabIndex(v);
        return;
    }
    case TCM_GETCURFOCUS: m.Result = m_tabIndex; return;
    case TCM_SETCURFOCUS: SelectTab(int(m.WParam)); m.Result = 0; return;
    case TCM_GETITEMRECT: {
        const int i = int(m.WParam);
        if (i < 0 || i >= m_tabs.Count() || !m.LParam) {
            m.Result = 0;
            return;
        }
        *reinterpret_cast<TRect *>(m.LParam) = TabRect(i);
        m.Result = 1;
        return;
    }
    case TCM_HITTEST: {
        auto *info = reinterpret_cast<TTCHitTestInfo *>(m.LParam);
        if (!info) {
            m.Result = -1;
            return;
        }
        m.Result = IndexOfTabAt(info->pt.X, info->pt.Y);
        info->flags = m.Result < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
        return;
    }
    case TCM_ADJUSTRECT: {
        auto *r = reinterpret_cast<TRect *>(m.LParam);
        if (r) {
            // The same insets the display area has inside the client area.
            const TRect d = DisplayRect();
            const int l = d.Left, t = d.Top, rr = ClientWidth() - d.Right, b = ClientHeight() - d.Bottom;
            const int s = m.WParam ? -1 : 1;
            r->Left += s * l;
            r->Top += s * t;
            r->Right -= s * rr;
            r->Bottom -= s * b;
        }
        m.Result = 0;
        return;
    }
    case TCM_SETITEMSIZE: {
        const int old = m_tabWidth | (CurrentLayout().Thickness << 16);
        m_tabWidth = LoWord(WPARAM(m.LParam));
        m_tabHeight = HiWord(WPARAM(m.LParam));
        LayoutChanged();
        m.Result = old;
        return;
    }
    case TCM_GETROWCOUNT: m.Result = RowCount(); return;
    case TCM_DELETEITEM:
        if (int(m.WParam) >= 0 && int(m.WParam) < m_tabs.Count()) {
            m_tabs.Delete(int(m.WParam));
            m.Result = 1;
        } else {
            m.Result = 0;
        }
        return;
    case TCM_DELETEALLITEMS: m_tabs.Clear(); m.Result = 1; return;
    case TCM_HIGHLIGHTITEM: {
        const int i = int(m.WParam);
        if (i < 0 || i >= m_tabs.Count()) {
            m.Result = 0;
            return;
        }
        m_tabs.m_items[size_t(i)].Highlighted = LoWord(WPARAM(m.LParam)) != 0;
        Invalidate();
        m.Result = 1;
        return;
    }
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        m_layoutValid = false;
        break;
    case CM_MOUSELEAVE:
        if (m_hotTab >= 0) {
            m_hotTab = -1;
            Invalidate();
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}

void TCustomTabControl::Paint()
{
    TCanvas *c = Canvas();
    const Layout &L = CurrentLayout();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    TRect page = PageRect();
    if (m_style == tsTabs)
        DrawEdge(c->Handle(), &page, EDGE_RAISED, BF_RECT);

    const int n = m_tabs.Count();
    const int limit = L.Scrollers ? ClientWidth() - kScrollArea : ClientWidth();
    auto drawOne = [&](int i) {
        const bool active = i == m_tabIndex;
        TRect r = TabRect(i);
        if (r.Right <= 0 || r.Left >= limit)
            return;
        if (active && m_style == tsTabs) {
            // The selected tab stands out by two pixels and opens into the
            // page: it covers the page's two edge lines along the strip, so
            // no line stays between the tab and its page (also where the
            // owner paints the tabs over this).
            InflateRect(r, 2, 2);
        }
        const int saved = c->SaveDC();
        if (L.Scrollers)
            c->IntersectClipRect(0, 0, limit, ClientHeight());
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        if (m_ownerDraw) {
            c->FillRect(r);
            DrawTab(i, r, active);
        } else {
            PaintTab(c, i, r, active);
        }
        c->RestoreDC(saved);
        c->Font()->Assign(Font());
    };
    for (int i = n - 1; i >= 0; --i)
        if (i != m_tabIndex)
            drawOne(i);
    if (m_tabIndex >= 0)
        drawOne(m_tabIndex);

    PaintScrollButtons(c);
    if (Focused() && m_tabIndex >= 0 && !m_ownerDraw) {
        TRect f = TabRect(m_tabIndex);
        InflateRect(f, -3, -3);
        if (f.Right > limit)
            f.Right = limit;
        if (f.Width() > 0 && f.Height() > 0) {
            c->Brush()->SetStyle(bsSolid);
            c->DrawFocusRect(f);
        }
    }
}

void TCustomTabControl::PaintScrollButtons(TCanvas *c)
{
    const Layout &L = CurrentLayout();
    if (!L.Scrollers)
        return;
    const int n = m_tabs.Count();
    TRect lb = ScrollButtonRect(false), rb = ScrollButtonRect(true);
    DrawFrameControl(c->Handle(), &lb, DFC_SCROLL, UINT(DFCS_SCROLLLEFT) | (m_firstTab == 0 ? UINT(DFCS_INACTIVE) : 0u));
    const bool more = n > 0 && TabRect(n - 1).Right > ClientWidth() - kScrollArea;
    DrawFrameControl(c->Handle(), &rb, DFC_SCROLL, UINT(DFCS_SCROLLRIGHT) | (more ? 0u : UINT(DFCS_INACTIVE)));
}

void TCustomTabControl::PaintTab(TCanvas *c, int i, const TRect &Rect, bool Active)
{
    TRect r = Rect;
    const bool hi = Highlighted(i);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(hi ? clHighlight : (m_hotTrack && i == m_hotTab && !Active ? cl3DLight : Color()));
    c->FillRect(r);
    if (m_style == tsTabs) {
        UINT sides = BF_RECT;
        switch (m_tabPosition) {
        case tpTop: sides = BF_LEFT | BF_TOP | BF_RIGHT; break;
        case tpBottom: sides = BF_LEFT | BF_BOTTOM | BF_RIGHT; break;
        case tpLeft: sides = BF_LEFT | BF_TOP | BF_BOTTOM; break;
        case tpRight: sides = BF_RIGHT | BF_TOP | BF_BOTTOM; break;
        }
        DrawEdge(c->Handle(), &r, EDGE_RAISED, sides);
    } else {
        TRect e = r;
        if (Active)
            DrawEdge(c->Handle(), &e, EDGE_SUNKEN, BF_RECT);
        else if (m_style == tsButtons)
            DrawEdge(c->Handle(), &e, EDGE_RAISED, BF_RECT);
    }

    const bool vertical = IsVertical(m_tabPosition);
    TRect inner = Rect;
    // Image first along the reading direction.
    if (m_images && m_images->Width() > 0 && m_images->Height() > 0) {
        const int img = GetImageIndex(i);
        const int extent = vertical ? m_images->Height() : m_images->Width();
        if (img >= 0 && img < m_images->Count()) {
            if (!vertical)
                m_images->Draw(c, inner.Left + kTextPad, inner.Top + (inner.Height() - m_images->Height()) / 2, img,
                               CanShowTab(i));
            else
                m_images->Draw(c, inner.Left + (inner.Width() - m_images->Width()) / 2,
                               m_tabPosition == tpLeft ? inner.Bottom - kTextPad - extent : inner.Top + kTextPad,
                               img, CanShowTab(i));
        }
        if (!vertical)
            inner.Left += extent + 3;
        else if (m_tabPosition == tpLeft)
            inner.Bottom -= extent + 3;
        else
            inner.Top += extent + 3;
    }

    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(!CanShowTab(i) ? clGrayText : (hi ? clHighlightText : Font()->Color()));
    const QString text = m_tabs.Get(i);
    if (!vertical) {
        TRect tr = inner;
        c->DrawText(text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Left tabs read upward, right tabs downward.
        TRect m(0, 0, 0, 0);
        c->DrawText(text, m, DT_CALCRECT | DT_SINGLELINE);
        const int tw = m.Width(), th = m.Height();
        if (m_tabPosition == tpLeft) {
            c->Font()->SetOrientation(900);
            c->TextOut(inner.Left + (inner.Width() - th) / 2, inner.Bottom - (inner.Height() - tw) / 2, text);
        } else {
            c->Font()->SetOrientation(2700);
            c->TextOut(inner.Right - (inner.Width() - th) / 2, inner.Top + (inner.Height() - tw) / 2, text);
        }
        c->Font()->SetOrientation(0);
    }
}

// ---------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TComponent *AOwner) : TWinControl(AOwner)
{
    ControlStyle = ControlStyle | csAcceptsControls | csNoDesignVisible;
    SetAlign(alClient);
    SetVisibleValue(false);
}

TTabSheet::~TTabSheet()
{
    if (PageSlot.Owner)
        PageSlot.Owner->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl *Value)
{
    if (PageSlot.Owner == Value)
        return;
    SetParent(Value);
}

void TTabSheet::SetParent(TWinControl *AParent)
{
    TPageList<TTabSheet, TPageControl>::HandOver(this, AParent, [&] { TWinControl::SetParent(AParent); });
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (PageSlot.TabVisible == Value)
        return;
    PageSlot.TabVisible = Value;
    if (PageSlot.Owner)
        PageSlot.Owner->UpdateTab(this);
}

int TTabSheet::PageIndex() const { return PageSlot.Owner ? PageSlot.Owner->m_pages.IndexOf(this) : -1; }

void TTabSheet::SetPageIndex(int Value)
{
    if (PageSlot.Owner && PageSlot.Owner->m_pages.Move(this, Value))
        PageSlot.Owner->Invalidate();
}

int TTabSheet::TabIndex() const { return PageSlot.Owner ? PageSlot.Owner->m_pages.TabIndexOf(this) : -1; }

void TTabSheet::SetImageIndex(int Value)
{
    m_imageIndex = Value;
    if (PageSlot.Owner)
        PageSlot.Owner->Invalidate();
}

void TTabSheet::SetHighlighted(bool Value)
{
    PageSlot.Highlighted = Value;
    if (PageSlot.Owner && PageSlot.TabShowing)
        PageSlot.Owner->Perform(TCM_HIGHLIGHTITEM, WPARAM(TabIndex()), MakeLParam(Value ? 1 : 0, 0));
}

void TTabSheet::Dispatch(TMessage &m)
{
    TWinControl::Dispatch(m);
    if (m.Msg == CM_TEXTCHANGED && PageSlot.Owner && PageSlot.TabShowing) {
        const int i = TabIndex();
        if (i >= 0)
            PageSlot.Owner->Tabs()->Put(i, Caption());
    } else if (m.Msg == CM_SHOWINGCHANGED) {
        if (Visible()) {
            if (OnShow)
                OnShow(this);
        } else if (OnHide) {
            OnHide(this);
        }
    }
}

// ---------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(TComponent *AOwner) : TCustomTabControl(AOwner)
{
    ControlStyle = ControlStyle | csAcceptsControls;
}

TPageControl::~TPageControl()
{
    // The sheets outlive this part of the control (the window destroys its
    // children later), so they forget it now.
    m_pages.ForgetAll();
    m_activePage = nullptr;
}

TTabSheet *TPageControl::Pages(int Index) const { return m_pages.At(Index); }

void TPageControl::InsertPage(TTabSheet *Page)
{
    m_pages.Add(Page);
    UpdateTab(Page);
}

void TPageControl::RemovePage(TTabSheet *Page)
{
    TTabSheet *next = m_pages.Successor(Page, !HasState(csDesigning));
    const bool wasActive = Page == m_activePage;
    m_pages.HideTab(Page);
    m_pages.Remove(Page);
    if (wasActive) {
        m_activePage = nullptr;
        SetActivePage(next);
    } else if (m_activePage) {
        SetTabIndex(m_activePage->TabIndex());
    }
}

void TPageControl::UpdateTab(TTabSheet *Page)
{
    if (!m_pages.UpdateTab(Page, Page->Caption()))
        return;
    // The strip's selection follows the active page (none when it lost its
    // tab); a strip that selected its first tab activates that page.
    if (m_activePage)
        TCustomTabControl::SetTabIndex(m_activePage->TabIndex());
    else if (TabIndex() >= 0)
        ChangeActivePage(m_pages.OfTab(TabIndex()));
}

void TPageControl::ChangeActivePage(TTabSheet *Page)
{
    if (m_activePage == Page)
        return;
    TCustomForm *form = GetParentForm(this);
    TWinControl *focus = FindControl(GetFocus());
    bool focusInOld = false;
    for (TControl *c = focus; c && m_activePage; c = c->Parent())
        if (c == m_activePage)
            focusInOld = true;
    TTabSheet *old = m_activePage;
    if (Page) {
        Page->BringToFront();
        Page->SetVisible(true);
    }
    m_activePage = Page;
    if (focusInOld) {
        // The focus must not stay on a hidden page.
        if (Page && Page->CanFocus())
            Page->SelectNext(nullptr, true, true);
        if (form && (!Page || !Page->ContainsControl(FindControl(GetFocus()))) && CanFocus())
            SetFocus();
    }
    if (old)
        old->SetVisible(false);
}

void TPageControl::SetActivePage(TTabSheet *Page)
{
    if (Page && Page->PageSlot.Owner != this)
        return;
    ChangeActivePage(Page);
    if (!Page)
        TCustomTabControl::SetTabIndex(-1);
    else if (m_activePage == Page)
        TCustomTabControl::SetTabIndex(Page->TabIndex());
}

int TPageControl::ActivePageIndex() const { return m_activePage ? m_activePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value)
{
    SetActivePage(m_pages.Find(Value));
}

TTabSheet *TPageControl::FindNextPage(TTabSheet *CurPage, bool GoForward, bool CheckTabVisible)
{
    return m_pages.Next(CurPage, GoForward, CheckTabVisible);
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible)
{
    TTabSheet *p = FindNextPage(m_activePage, GoForward, CheckTabVisible);
    if (!p || p == m_activePage)
        return;
    const int t = p->TabIndex();
    if (t >= 0) {
        SelectTab(t);
        return;
    }
    if (CanChange()) {
        SetActivePage(p);
        TCustomTabControl::Change();
    }
}

bool TPageControl::CanShowTab(int TabIndex)
{
    TTabSheet *p = m_pages.OfTab(TabIndex);
    return p ? p->Enabled() : true;
}

int TPageControl::GetImageIndex(int TabIndex)
{
    if (OnGetImageIndex)
        return TCustomTabControl::GetImageIndex(TabIndex);
    TTabSheet *p = m_pages.OfTab(TabIndex);
    return p ? p->ImageIndex() : TabIndex;
}

void TPageControl::Change()
{
    TTabSheet *p = m_pages.OfTab(TabIndex());
    ChangeActivePage(p);
    TCustomTabControl::Change();
}

void TPageControl::ShowControl(TControl *AControl)
{
    if (auto *p = dynamic_cast<TTabSheet *>(AControl))
        if (p->PageSlot.Owner == this)
            SetActivePage(p);
}

void TPageControl::Dispatch(TMessage &m)
{
    if (!TakePageSwitchKey(m, [this](bool Forward) { SelectNextPage(Forward); }))
        TCustomTabControl::Dispatch(m);
}
