#include "platform/ui/scrollbar.h"

#include "platform/ui/images.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Layout and painting

int TScrollBarLayout::MaxPos() const
{
    return std::max(Min, Page > 0 ? Max - Page + 1 : Max);
}

TScrollBarLayout LayoutScrollBar(const TRect &r, bool vertical, int min, int max, int page, int pos)
{
    TScrollBarLayout l;
    l.Vertical = vertical;
    l.Bar = r;
    l.Min = min;
    l.Max = std::max(min, max);
    l.Page = std::max(0, page);
    l.Pos = std::clamp(pos, l.Min, l.MaxPos());
    const int len = vertical ? r.Height() : r.Width();
    const int thick = vertical ? r.Width() : r.Height();
    // Arrows are square, shrinking when the bar is too short for both.
    const int arrow = std::min(thick, len / 2);
    if (vertical) {
        l.LineUp = TRect(r.Left, r.Top, r.Right, r.Top + arrow);
        l.LineDown = TRect(r.Left, r.Bottom - arrow, r.Right, r.Bottom);
        l.Track = TRect(r.Left, r.Top + arrow, r.Right, r.Bottom - arrow);
    } else {
        l.LineUp = TRect(r.Left, r.Top, r.Left + arrow, r.Bottom);
        l.LineDown = TRect(r.Right - arrow, r.Top, r.Right, r.Bottom);
        l.Track = TRect(r.Left + arrow, r.Top, r.Right - arrow, r.Bottom);
    }
    const int track = vertical ? l.Track.Height() : l.Track.Width();
    const int range = l.Max - l.Min + 1;
    if (track < 8 || range <= 0 || (l.Page > 0 && l.Page >= range)) {
        l.Thumb = TRect();
        return l;
    }
    int size = l.Page > 0 ? int(qint64(track) * l.Page / range) : thick;
    size = std::clamp(size, 8, track);
    const int span = l.MaxPos() - l.Min;
    const int offset = span > 0 ? int(qint64(track - size) * (l.Pos - l.Min) / span) : 0;
    if (vertical)
        l.Thumb = TRect(r.Left, l.Track.Top + offset, r.Right, l.Track.Top + offset + size);
    else
        l.Thumb = TRect(l.Track.Left + offset, r.Top, l.Track.Left + offset + size, r.Bottom);
    return l;
}

TScrollPart TScrollBarLayout::HitTest(const TPoint &p) const
{
    if (!Bar.Contains(p))
        return spNone;
    if (LineUp.Contains(p))
        return spLineUp;
    if (LineDown.Contains(p))
        return spLineDown;
    if (Thumb.IsEmpty())
        return spNone;
    if (Thumb.Contains(p))
        return spThumb;
    const bool before = Vertical ? p.Y < Thumb.Top : p.X < Thumb.Left;
    return before ? spPageUp : spPageDown;
}

int TScrollBarLayout::PosFromThumbOffset(int offset) const
{
    const int track = Vertical ? Track.Height() : Track.Width();
    const int size = Vertical ? Thumb.Height() : Thumb.Width();
    const int room = track - size;
    const int span = MaxPos() - Min;
    if (room <= 0 || span <= 0)
        return Min;
    offset = std::clamp(offset, 0, room);
    // Rounded to the nearest position.
    return Min + int((qint64(offset) * span + room / 2) / room);
}

void PaintScrollTrack(TCanvas *c, const TRect &r)
{
    if (r.IsEmpty())
        return;
    TBitmap checker(2, 2);
    TCanvas *pc = checker.Canvas();
    pc->SetPixels(0, 0, clBtnHighlight);
    pc->SetPixels(1, 1, clBtnHighlight);
    pc->SetPixels(1, 0, clBtnFace);
    pc->SetPixels(0, 1, clBtnFace);
    TBitmap *const previous = c->Brush()->Bitmap();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetBitmap(&checker);
    c->FillRect(r);
    c->Brush()->SetBitmap(previous);
}

void PaintScrollBar(TCanvas *c, const TScrollBarLayout &l, bool enabled, TScrollPart pressed)
{
    const bool active = enabled && !l.Thumb.IsEmpty();
    // The track, darker where pressed.
    PaintScrollTrack(c, l.Track);
    if (pressed == spPageUp || pressed == spPageDown) {
        TRect pr = l.Track;
        if (l.Vertical) {
            if (pressed == spPageUp)
                pr.Bottom = l.Thumb.Top;
            else
                pr.Top = l.Thumb.Bottom;
        } else {
            if (pressed == spPageUp)
                pr.Right = l.Thumb.Left;
            else
                pr.Left = l.Thumb.Right;
        }
        c->Brush()->SetColor(clBtnShadow);
        c->FillRect(pr);
    }
    const UINT inactive = active ? 0u : UINT(DFCS_INACTIVE);
    TRect up = l.LineUp, down = l.LineDown;
    if (!up.IsEmpty())
        DrawFrameControl(c->Handle(), &up, DFC_SCROLL,
                         (l.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | (pressed == spLineUp ? DFCS_PUSHED | DFCS_FLAT : 0u));
    if (!down.IsEmpty())
        DrawFrameControl(c->Handle(), &down, DFC_SCROLL,
                         (l.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive | (pressed == spLineDown ? DFCS_PUSHED | DFCS_FLAT : 0u));
    if (active) {
        TRect th = l.Thumb;
        DrawFrameControl(c->Handle(), &th, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

// ---------------------------------------------------------------------------
// TScrollBarTracker

bool TScrollBarTracker::MouseDown(const TScrollBarLayout &l, const TPoint &p, TWinControl *timerWindow, UINT_PTR timerId)
{
    m_part = l.HitTest(p);
    if (m_part == spNone)
        return false;
    m_inside = true;
    m_last = p;
    m_timerWindow = timerWindow;
    m_timerId = timerId;
    if (m_part == spThumb) {
        m_grabOffset = l.Vertical ? p.Y - l.Thumb.Top : p.X - l.Thumb.Left;
        m_dragPos = l.Pos;
        return true;
    }
    Step();
    m_repeating = false;
    if (m_timerWindow)
        m_timerWindow->SetTimer(m_timerId, 400);
    return true;
}

void TScrollBarTracker::Step()
{
    if (!OnScroll)
        return;
    switch (m_part) {
    case spLineUp: OnScroll(SB_LINEUP, 0); break;
    case spLineDown: OnScroll(SB_LINEDOWN, 0); break;
    case spPageUp: OnScroll(SB_PAGEUP, 0); break;
    case spPageDown: OnScroll(SB_PAGEDOWN, 0); break;
    default: break;
    }
}

void TScrollBarTracker::Timer(const TScrollBarLayout &l)
{
    if (m_part == spNone || m_part == spThumb) {
        if (m_timerWindow)
            m_timerWindow->KillTimer(m_timerId);
        return;
    }
    if (!m_repeating && m_timerWindow) {
        m_repeating = true;
        m_timerWindow->SetTimer(m_timerId, 100);
    }
    // A page step stops once the thumb has reached the pointer.
    const TScrollPart now = l.HitTest(m_last);
    m_inside = now == m_part || ((m_part == spLineUp || m_part == spLineDown) && now == m_part);
    if (m_inside)
        Step();
}

void TScrollBarTracker::MouseMove(const TScrollBarLayout &l, const TPoint &p)
{
    m_last = p;
    if (m_part == spThumb) {
        const int offset = (l.Vertical ? p.Y - l.Track.Top : p.X - l.Track.Left) - m_grabOffset;
        const int pos = l.PosFromThumbOffset(offset);
        if (pos != m_dragPos) {
            m_dragPos = pos;
            if (OnScroll)
                OnScroll(SB_THUMBTRACK, pos);
        }
        return;
    }
    if (m_part != spNone)
        m_inside = l.HitTest(p) == m_part;
}

void TScrollBarTracker::MouseUp(const TScrollBarLayout &, const TPoint &)
{
    if (m_part == spNone)
        return;
    if (m_timerWindow)
        m_timerWindow->KillTimer(m_timerId);
    const TScrollPart part = m_part;
    m_part = spNone;
    m_inside = false;
    if (!OnScroll)
        return;
    if (part == spThumb)
        OnScroll(SB_THUMBPOSITION, m_dragPos);
    OnScroll(SB_ENDSCROLL, 0);
}

// ---------------------------------------------------------------------------
// TScrollBar

namespace {
constexpr UINT_PTR kRepeatTimer = 1;
}

TScrollBar::TScrollBar(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
    ControlStyle &= ~unsigned(csClickEvents | csDoubleClicks | csSetCaption);
    m_tracker.OnScroll = [this](int code, int pos) { NotifyParent(code, pos); };
}

void TScrollBar::SetKind(TScrollBarKind v)
{
    if (m_kind == v)
        return;
    m_kind = v;
    if (!HasState(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TScrollBar::SetParams(int pos, int min, int max)
{
    if (max < min)
        throw EInvalidOperation(QStringLiteral("Scroll bar property out of range"));
    pos = std::clamp(pos, min, max);
    const bool changed = pos != m_position;
    m_min = min;
    m_max = max;
    if (m_pageSize > m_max - m_min + 1)
        m_pageSize = m_max - m_min + 1;
    m_position = pos;
    Invalidate();
    if (changed)
        Change();
}

void TScrollBar::SetPageSize(int v)
{
    v = std::clamp(v, 0, m_max - m_min + 1);
    if (v == m_pageSize)
        return;
    m_pageSize = v;
    Invalidate();
}

TScrollBarLayout TScrollBar::Layout() const
{
    return LayoutScrollBar(ClientRect(), m_kind == sbVertical, m_min, m_max, m_pageSize, m_position);
}

void TScrollBar::Change()
{
    if (OnChange)
        OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int &pos)
{
    if (OnScroll)
        OnScroll(this, code, pos);
}

void TScrollBar::NotifyParent(int code, int pos)
{
    const UINT msg = m_kind == sbVertical ? WM_VSCROLL : WM_HSCROLL;
    HWND self = Handle();
    if (Parent())
        SendMessage(Parent()->Handle(), msg, MakeWParam(code, pos), LPARAM(self));
    else
        Perform(CN_BASE + msg, MakeWParam(code, pos), LPARAM(self));
}

void TScrollBar::DoScroll(int code, int thumbPos)
{
    const int maxPos = Layout().MaxPos();
    int pos = m_position;
    TScrollCode sc = scEndScroll;
    switch (code) {
    case SB_LINEUP: sc = scLineUp; pos -= SmallChange; break;
    case SB_LINEDOWN: sc = scLineDown; pos += SmallChange; break;
    case SB_PAGEUP: sc = scPageUp; pos -= LargeChange; break;
    case SB_PAGEDOWN: sc = scPageDown; pos += LargeChange; break;
    case SB_THUMBPOSITION: sc = scPosition; pos = thumbPos; break;
    case SB_THUMBTRACK: sc = scTrack; pos = thumbPos; break;
    case SB_TOP: sc = scTop; pos = m_min; break;
    case SB_BOTTOM: sc = scBottom; pos = maxPos; break;
    case SB_ENDSCROLL: sc = scEndScroll; break;
    default: return;
    }
    pos = std::clamp(pos, m_min, std::max(m_min, maxPos));
    Scroll(sc, pos);
    SetPosition(pos);
}

void TScrollBar::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL:
        DoScroll(LoWord(m.WParam), int(std::int16_t(HiWord(m.WParam))));
        m.Result = 0;
        return;
    case SBM_SETPOS:
        m.Result = m_position;
        SetPosition(int(m.WParam));
        return;
    case SBM_GETPOS:
        m.Result = m_position;
        return;
    case SBM_SETRANGE:
        SetParams(m_position, int(m.WParam), int(m.LParam));
        return;
    case WM_TIMER:
        if (m.WParam == kRepeatTimer) {
            m_tracker.Timer(Layout());
            Invalidate();
            return;
        }
        TCustomControl::Dispatch(m);
        return;
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        if (m_tracker.Active())
            m_tracker.MouseUp(Layout(), TPoint());
        Invalidate();
        TCustomControl::Dispatch(m);
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

void TScrollBar::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    if (b == mbLeft && IsEnabledInTree()) {
        if (CanFocus() && !Focused())
            SetFocus();
        HWND self = Handle();
        m_tracker.MouseDown(Layout(), TPoint(x, y), this, kRepeatTimer);
        if (FindControl(self) != this)
            return;
        Invalidate();
    }
    TCustomControl::MouseDown(b, s, x, y);
}

void TScrollBar::MouseMove(TShiftState s, int x, int y)
{
    if (m_tracker.Active()) {
        m_tracker.MouseMove(Layout(), TPoint(x, y));
        Invalidate();
    }
    TCustomControl::MouseMove(s, x, y);
}

void TScrollBar::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    HWND self = Handle();
    if (b == mbLeft && m_tracker.Active()) {
        m_tracker.MouseUp(Layout(), TPoint(x, y));
        if (FindControl(self) != this)
            return;
        Invalidate();
    }
    TCustomControl::MouseUp(b, s, x, y);
}

void TScrollBar::KeyDown(WORD &key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    int code = -1;
    const bool vert = m_kind == sbVertical;
    switch (key) {
    case VK_UP: code = vert ? SB_LINEUP : -1; break;
    case VK_LEFT: code = vert ? -1 : SB_LINEUP; break;
    case VK_DOWN: code = vert ? SB_LINEDOWN : -1; break;
    case VK_RIGHT: code = vert ? -1 : SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: break;
    }
    if (code < 0)
        return;
    NotifyParent(code, 0);
    NotifyParent(SB_ENDSCROLL, 0);
}

void TScrollBar::Paint()
{
    PaintScrollBar(Canvas(), Layout(), IsEnabledInTree(), m_tracker.Pressed());
    if (Focused() && !Layout().Thumb.IsEmpty()) {
        TRect fr = Layout().Thumb;
        InflateRect(fr, -3, -3);
        Canvas()->DrawFocusRect(fr);
    }
}
