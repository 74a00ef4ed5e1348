#include "platform/ui/splitter.h"

#include <algorithm>

TSplitter::TSplitter(TComponent *AOwner) : TGraphicControl(AOwner)
{
    ControlStyle &= ~unsigned(csClickEvents | csDoubleClicks | csSetCaption);
    // Not aligned yet: the bounds the maker gives hold until it aligns the
    // bar, as they do for a panel.
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

void TSplitter::SetAlign(TAlign v)
{
    TControl::SetAlign(v);
    SetCursor(v == alTop || v == alBottom ? crVSplit : crHSplit);
}

TControl *TSplitter::ResizedControl() const
{
    TWinControl *p = Parent();
    if (!p)
        return nullptr;
    // The control whose edge touches the bar's near edge, on the bar's side.
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl *c = p->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        bool touches = false;
        switch (Align()) {
        case alLeft: touches = c->Left() + c->Width() == Left(); break;
        case alRight: touches = c->Left() == Left() + Width(); break;
        case alTop: touches = c->Top() + c->Height() == Top(); break;
        case alBottom: touches = c->Top() == Top() + Height(); break;
        default: break;
        }
        if (touches)
            return c;
    }
    return nullptr;
}

void TSplitter::Bounds(TControl *c, int &low, int &high) const
{
    TWinControl *p = Parent();
    const bool h = Horizontal();
    // The room of the resized control and of the controls after the bar:
    // the parent's extent less every other control aligned along this axis.
    int room = h ? p->ClientWidth() : p->ClientHeight();
    int restMin = m_minSize;
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl *o = p->Controls(i);
        if (o == c || !o->Visible())
            continue;
        const TAlign a = o->Align();
        if (h ? (a == alLeft || a == alRight) : (a == alTop || a == alBottom))
            room -= h ? o->Width() : o->Height();
        else if (a == alClient)
            restMin = std::max(restMin, h ? o->Constraints.MinWidth : o->Constraints.MinHeight);
    }
    low = std::max(m_minSize, h ? c->Constraints.MinWidth : c->Constraints.MinHeight);
    high = room - restMin;
    const int max = h ? c->Constraints.MaxWidth : c->Constraints.MaxHeight;
    if (max > 0)
        high = std::min(high, max);
    if (high < low)
        high = low;
}

void TSplitter::Paint()
{
    TCanvas *cv = Canvas();
    cv->Brush()->SetColor(clBtnFace);
    cv->FillRect(ClientRect());
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    m_control = ResizedControl();
    if (!m_control)
        return;
    const TPoint s = ClientToScreen(TPoint(X, Y));
    m_downPos = Horizontal() ? s.X : s.Y;
    m_downSize = Horizontal() ? m_control->Width() : m_control->Height();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!m_control || !MouseCapture())
        return;
    const TPoint s = ClientToScreen(TPoint(X, Y));
    int delta = (Horizontal() ? s.X : s.Y) - m_downPos;
    if (Align() == alRight || Align() == alBottom)
        delta = -delta;
    int low = 0, high = 0;
    Bounds(m_control, low, high);
    const int size = std::clamp(m_downSize + delta, low, high);
    const int old = Horizontal() ? m_control->Width() : m_control->Height();
    if (size == old)
        return;
    // The parent aligns again: the bar follows the control's new edge.
    const int moved = size - old;
    if (Horizontal())
        m_control->SetBounds(Align() == alRight ? m_control->Left() - moved : m_control->Left(), m_control->Top(), size,
                             m_control->Height());
    else
        m_control->SetBounds(m_control->Left(), Align() == alBottom ? m_control->Top() - moved : m_control->Top(),
                             m_control->Width(), size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !m_control)
        return;
    m_control = nullptr;
    if (OnMoved)
        OnMoved(this);
}
