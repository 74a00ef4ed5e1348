#include "platform/ui/scrollbox.h"

#include "platform/ui/canvas.h"

#include <algorithm>

namespace {
constexpr UINT_PTR ScrollBoxBarTimerId = 0x5C01;
}

// ===========================================================================
// TControlScrollBar

int TControlScrollBar::MaxPosition() const
{
    return std::max(0, m_range - m_page);
}

void TControlScrollBar::SetPosition(int Value)
{
    m_owner->ScrollTo(*this, Value);
}

void TControlScrollBar::SetVisible(bool Value)
{
    if (m_visible == Value)
        return;
    m_visible = Value;
    m_owner->UpdateScrollBars();
}

// ===========================================================================
// TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent *AOwner) : TWinControl(AOwner)
{
    for (TControlScrollBar *b : {&m_horz, &m_vert})
        b->m_tracker.OnScroll = [this, b](int Code, int Pos) { ScrollMessage(*b, Code, Pos); };
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value)
{
    if (m_autoScroll == Value)
        return;
    m_autoScroll = Value;
    UpdateScrollBars();
}

TRect TScrollingWinControl::NonClientInsets() const
{
    TRect r = TWinControl::NonClientInsets();
    if (m_vert.m_shown)
        r.Right += GetSystemMetrics(SM_CXVSCROLL);
    if (m_horz.m_shown)
        r.Bottom += GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

void TScrollingWinControl::AlignControls(TControl *AControl, TRect &Rect)
{
    TWinControl::AlignControls(AControl, Rect);
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    if (m_updating)
        return;
    m_updating = true;
    // The content's extent in content coordinates (scrolled back to 0).
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl *c = Controls(i);
        if (!c->Visible())
            continue;
        right = std::max(right, c->Left() + c->Width() + m_horz.m_position);
        bottom = std::max(bottom, c->Top() + c->Height() + m_vert.m_position);
    }
    m_horz.m_range = right;
    m_vert.m_range = bottom;
    const bool oldH = m_horz.m_shown, oldV = m_vert.m_shown;
    // A bar that shows narrows the other axis: settle in two rounds.
    const TRect base = TWinControl::NonClientInsets();
    const int w = Width() - base.Left - base.Right, h = Height() - base.Top - base.Bottom;
    bool showH = false, showV = false;
    for (int round = 0; round < 2; ++round) {
        const int cw = w - (showV ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        const int ch = h - (showH ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        showH = m_autoScroll && m_horz.m_visible && right > cw;
        showV = m_autoScroll && m_vert.m_visible && bottom > ch;
    }
    m_horz.m_shown = showH;
    m_vert.m_shown = showV;
    m_horz.m_page = std::max(0, ClientWidth());
    m_vert.m_page = std::max(0, ClientHeight());
    if (oldH != showH || oldV != showV) {
        // The client area changed: the widgets follow it.
        ApplyGeometry();
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i)->IsWindowed())
                static_cast<TWinControl *>(Controls(i))->ApplyGeometry();
        Invalidate();
    }
    m_updating = false;
    for (TControlScrollBar *b : {&m_horz, &m_vert})
        ScrollTo(*b, b->m_shown ? b->m_position : 0);
    InvalidateFrame();
}

void TScrollingWinControl::ScrollTo(TControlScrollBar &Bar, int Pos)
{
    Pos = std::clamp(Pos, 0, Bar.MaxPosition());
    const int delta = Bar.m_position - Pos;
    if (delta == 0)
        return;
    Bar.m_position = Pos;
    const bool horz = Bar.m_kind == sbHorizontal;
    const bool was = m_updating;
    m_updating = true;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl *c = Controls(i);
        c->SetBounds(c->Left() + (horz ? delta : 0), c->Top() + (horz ? 0 : delta), c->Width(), c->Height());
    }
    m_updating = was;
    InvalidateFrame();
}

void TScrollingWinControl::ScrollInView(TControl *AControl)
{
    if (!AControl)
        return;
    const TPoint tl = ScreenToClient(AControl->ClientToScreen(TPoint(0, 0)));
    const TRect r(tl.X, tl.Y, tl.X + AControl->Width(), tl.Y + AControl->Height());
    auto bring = [this](TControlScrollBar &b, int lo, int hi, int extent) {
        if (lo < 0)
            ScrollTo(b, b.m_position + lo - b.Margin);
        else if (hi > extent)
            ScrollTo(b, b.m_position + std::min(lo, hi - extent + b.Margin));
    };
    bring(m_horz, r.Left, r.Right, ClientWidth());
    bring(m_vert, r.Top, r.Bottom, ClientHeight());
}

void TScrollingWinControl::ScrollMessage(TControlScrollBar &Bar, int Code, int Pos)
{
    int p = Bar.m_position;
    switch (Code) {
    case SB_LINEUP: p -= Bar.Increment; break;
    case SB_LINEDOWN: p += Bar.Increment; break;
    case SB_PAGEUP: p -= Bar.m_page; break;
    case SB_PAGEDOWN: p += Bar.m_page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: p = Pos; break;
    case SB_TOP: p = 0; break;
    case SB_BOTTOM: p = Bar.MaxPosition(); break;
    default: return;
    }
    ScrollTo(Bar, p);
}

TScrollBarLayout TScrollingWinControl::BarLayout(const TControlScrollBar &Bar) const
{
    const TRect b = TWinControl::NonClientInsets();
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    TRect r;
    if (Bar.m_kind == sbVertical)
        r = TRect(Width() - b.Right - cx, b.Top, Width() - b.Right,
                  Height() - b.Bottom - (m_horz.m_shown ? cy : 0));
    else
        r = TRect(b.Left, Height() - b.Bottom - cy, Width() - b.Right - (m_vert.m_shown ? cx : 0),
                  Height() - b.Bottom);
    return LayoutScrollBar(r, Bar.m_kind == sbVertical, 0, std::max(0, Bar.m_range - 1), std::max(1, Bar.m_page),
                           Bar.m_position);
}

void TScrollingWinControl::PaintNonClient(TCanvas *Canvas)
{
    TWinControl::PaintNonClient(Canvas);
    const bool enabled = IsEnabledInTree();
    for (const TControlScrollBar *b : {&m_horz, &m_vert})
        if (b->m_shown)
            PaintScrollBar(Canvas, BarLayout(*b), enabled, b->m_tracker.Pressed());
    if (m_horz.m_shown && m_vert.m_shown) {
        const TRect v = BarLayout(m_vert).Bar, h = BarLayout(m_horz).Bar;
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect(TRect(v.Left, h.Top, v.Right, h.Bottom));
    }
}

bool TScrollingWinControl::BarMouse(TMessage &m)
{
    const TRect nc = NonClientInsets();
    const TPoint p(GetXLParam(m.LParam) + nc.Left, GetYLParam(m.LParam) + nc.Top);
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        for (TControlScrollBar *b : {&m_vert, &m_horz}) {
            if (!b->m_shown)
                continue;
            const TScrollBarLayout l = BarLayout(*b);
            if (!l.Bar.Contains(p))
                continue;
            if (IsEnabledInTree() && b->m_tracker.MouseDown(l, p, this, ScrollBoxBarTimerId)) {
                m_pressed = b;
                SetMouseCapture(true);
            }
            InvalidateFrame();
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        if (!m_pressed)
            return false;
        m_pressed->m_tracker.MouseMove(BarLayout(*m_pressed), p);
        InvalidateFrame();
        return true;
    case WM_LBUTTONUP:
        if (!m_pressed)
            return false;
        m_pressed->m_tracker.MouseUp(BarLayout(*m_pressed), p);
        m_pressed = nullptr;
        SetMouseCapture(false);
        InvalidateFrame();
        return true;
    default:
        return false;
    }
}

void TScrollingWinControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollMessage(m.Msg == WM_VSCROLL ? m_vert : m_horz, int(LoWord(DWORD(m.WParam))),
                      short(HiWord(DWORD(m.WParam))));
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (BarMouse(m))
            return;
        break;
    case WM_TIMER:
        if (m.WParam == ScrollBoxBarTimerId) {
            if (m_pressed)
                m_pressed->m_tracker.Timer(BarLayout(*m_pressed));
            return;
        }
        break;
    case WM_SIZE:
        TWinControl::Dispatch(m);
        UpdateScrollBars();
        return;
    default:
        break;
    }
    TWinControl::Dispatch(m);
}
