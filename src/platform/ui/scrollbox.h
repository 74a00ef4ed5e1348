#pragma once

// TScrollingWinControl: a windowed container that scrolls its children.
// With AutoScroll the scroll bars show exactly when the children reach past
// the client area; scrolling moves the children. The bars are drawn in the
// window's frame (the client area shrinks by them) and a child is clipped
// to the client area, so a tall child never covers a bar.

#include "platform/ui/controls.h"
#include "platform/ui/scrollbar.h"

class TScrollingWinControl;

// One of the container's two bars.
class TControlScrollBar
{
public:
    TScrollBarKind Kind() const { return m_kind; }
    // The extent of the content along the bar's axis (pixels).
    int Range() const { return m_range; }
    int Position() const { return m_position; }
    void SetPosition(int Value);
    // Extra room a control brought into view keeps from the edge.
    int Margin = 0;
    // Pixels one arrow click scrolls.
    int Increment = 8;
    bool Visible() const { return m_visible; }
    void SetVisible(bool Value);
    // The bar is on screen now.
    bool IsScrollBarVisible() const { return m_shown; }

private:
    friend class TScrollingWinControl;
    TControlScrollBar(TScrollingWinControl *Owner, TScrollBarKind Kind) : m_owner(Owner), m_kind(Kind) {}
    int MaxPosition() const;
    TScrollingWinControl *m_owner;
    TScrollBarKind m_kind;
    int m_range = 0;
    int m_position = 0;
    int m_page = 0;
    bool m_visible = true;
    bool m_shown = false;
    TScrollBarTracker m_tracker;
};

class TScrollingWinControl : public TWinControl
{
public:
    explicit TScrollingWinControl(TComponent *AOwner = nullptr);
    ~TScrollingWinControl() override;
    LW_CLASSNAME(TScrollingWinControl)

    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool Value);
    TControlScrollBar &HorzScrollBar() { return m_horz; }
    TControlScrollBar &VertScrollBar() { return m_vert; }
    const TControlScrollBar &HorzScrollBar() const { return m_horz; }
    const TControlScrollBar &VertScrollBar() const { return m_vert; }
    // Scrolls until the control (a child or deeper) is inside the client area.
    void ScrollInView(TControl *AControl);
    // Ranges from the children, bars shown or hidden, positions kept in range.
    void UpdateScrollBars();

protected:
    TRect NonClientInsets() const override;
    void PaintNonClient(TCanvas *Canvas) override;
    void AlignControls(TControl *AControl, TRect &Rect) override;
    void Dispatch(TMessage &Message) override;

private:
    friend class TControlScrollBar;
    TScrollBarLayout BarLayout(const TControlScrollBar &Bar) const;
    // Moves the content to Pos along the bar's axis.
    void ScrollTo(TControlScrollBar &Bar, int Pos);
    void ScrollMessage(TControlScrollBar &Bar, int Code, int Pos);
    // A mouse message in the frame's bars; true when a bar took it.
    bool BarMouse(TMessage &Message);

    TControlScrollBar m_horz{this, sbHorizontal};
    TControlScrollBar m_vert{this, sbVertical};
    bool m_autoScroll = true;
    bool m_updating = false;
    TControlScrollBar *m_pressed = nullptr;
};
