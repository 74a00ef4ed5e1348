#include "platform/ui/trackbar.h"

#include "platform/ui/colors.h"

#include <algorithm>

namespace {

// The thumb's size and the channel's inset from the left and right edges.
constexpr int kThumbWidth = 11;
constexpr int kThumbHeight = 21;
constexpr int kInset = 13;
constexpr int kTop = 8;

} // namespace

TTrackBar::TTrackBar(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetMin(int Value)
{
    m_min = Value;
    if (m_max < m_min)
        m_max = m_min;
    SetPosition(m_position);
    Invalidate();
}

void TTrackBar::SetMax(int Value)
{
    m_max = Value;
    if (m_min > m_max)
        m_min = m_max;
    SetPosition(m_position);
    Invalidate();
}

void TTrackBar::SetFrequency(int Value)
{
    m_frequency = Value;
    Invalidate();
}

void TTrackBar::SetPosition(int Value)
{
    const int v = std::clamp(Value, m_min, m_max);
    if (v == m_position)
        return;
    m_position = v;
    Invalidate();
    if (OnChange)
        OnChange(this);
}

TRect TTrackBar::ChannelRect() const
{
    return TRect(kInset, kTop + kThumbHeight / 2 - 2, std::max(kInset, Width() - kInset), kTop + kThumbHeight / 2 + 2);
}

int TTrackBar::XOf(int Position) const
{
    const TRect c = ChannelRect();
    if (m_max == m_min)
        return c.Left;
    return c.Left + int((int64_t(Position - m_min) * (c.Width() - 1)) / (m_max - m_min));
}

TRect TTrackBar::ThumbRect() const
{
    const int x = XOf(m_position);
    return TRect(x - kThumbWidth / 2, kTop, x - kThumbWidth / 2 + kThumbWidth, kTop + kThumbHeight);
}

int TTrackBar::PositionAt(int X) const
{
    const TRect c = ChannelRect();
    if (c.Width() <= 1 || m_max == m_min)
        return m_min;
    const double f = double(X - c.Left) / (c.Width() - 1);
    return std::clamp(m_min + int(f * (m_max - m_min) + (f >= 0 ? 0.5 : -0.5)), m_min, m_max);
}

void TTrackBar::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    // The sunken channel.
    const TRect ch = ChannelRect();
    c->Brush()->SetColor(clWindow);
    c->FillRect(ch);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(ch.Left, ch.Bottom - 1);
    c->LineTo(ch.Left, ch.Top);
    c->LineTo(ch.Right, ch.Top);
    c->Pen()->SetColor(clBtnHighlight);
    c->LineTo(ch.Right, ch.Bottom);
    c->LineTo(ch.Left - 1, ch.Bottom);
    // Ticks below the thumb, the ends always.
    c->Pen()->SetColor(clWindowText);
    const int tickTop = kTop + kThumbHeight + 2;
    auto tick = [&](int p, int len) {
        const int x = XOf(p);
        c->MoveTo(x, tickTop);
        c->LineTo(x, tickTop + len);
    };
    if (m_frequency > 0)
        for (int p = m_min; p <= m_max; p += m_frequency)
            tick(p, 3);
    tick(m_min, 4);
    tick(m_max, 4);
    // The thumb, pointing down.
    const TRect t = ThumbRect();
    c->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
    c->Pen()->SetColor(clWindowText);
    const int mid = (t.Left + t.Right - 1) / 2;
    c->Polygon({TPoint(t.Left, t.Top), TPoint(t.Right - 1, t.Top), TPoint(t.Right - 1, t.Bottom - 6),
                TPoint(mid, t.Bottom - 1), TPoint(t.Left, t.Bottom - 6)});
}

void TTrackBar::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // Alt with an arrow is the drop-down's toggle (a system key), never a step.
    if (Shift & ssAlt)
        return;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        SetPosition(m_position - m_lineSize);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SetPosition(m_position + m_lineSize);
        break;
    case VK_PRIOR:
        SetPosition(m_position - m_pageSize);
        break;
    case VK_NEXT:
        SetPosition(m_position + m_pageSize);
        break;
    case VK_HOME:
        SetPosition(m_min);
        break;
    case VK_END:
        SetPosition(m_max);
        break;
    default:
        break;
    }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (CanFocus() && !Focused())
        SetFocus();
    const TRect t = ThumbRect();
    if (X >= t.Left && X < t.Right && Y >= t.Top && Y < t.Bottom) {
        m_dragging = true;
        m_dragOffset = X - XOf(m_position);
        return;
    }
    SetPosition(X < t.Left ? m_position - m_pageSize : m_position + m_pageSize);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (m_dragging)
        SetPosition(PositionAt(X - m_dragOffset));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    m_dragging = false;
}
