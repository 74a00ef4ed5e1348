#pragma once

// The scroll bar control, and the scroll-bar drawing and hit testing that the
// list controls share with it.

#include "platform/ui/controls.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos)>;

// Parts of a scroll bar.
enum TScrollPart { spNone, spLineUp, spLineDown, spPageUp, spPageDown, spThumb };

// Where the parts of a scroll bar lie inside r. The thumb spans the page
// (at least 8 pixels); with no room for it, Thumb is empty.
struct TScrollBarLayout
{
    bool Vertical = true;
    TRect Bar, LineUp, LineDown, Track, Thumb;
    int Min = 0, Max = 0, Page = 0, Pos = 0;
    // The highest position a user can scroll to (Max - Page + 1 with a page).
    int MaxPos() const;
    TScrollPart HitTest(const TPoint &p) const;
    // The position whose thumb starts offset pixels into the track.
    int PosFromThumbOffset(int offset) const;
};
TScrollBarLayout LayoutScrollBar(const TRect &r, bool vertical, int min, int max, int page, int pos);
// Paints the bar; pressed is the part held down (drawn pushed).
void PaintScrollBar(TCanvas *Canvas, const TScrollBarLayout &Layout, bool Enabled, TScrollPart Pressed = spNone);
// Fills the track of a scroll bar (every control that draws its own bars
// uses it): a fine checker of the face and highlight colours, so that the
// thumb, in the face colour, stands out from it.
void PaintScrollTrack(TCanvas *Canvas, const TRect &Track);

// Mouse handling of a scroll bar drawn inside a control: arrows and track
// repeat while held (first after 400 ms, then every 100 ms), the thumb drags.
// The owner gives the layout and receives scroll codes and positions.
class TScrollBarTracker
{
public:
    // Code (SB_*) and position (for SB_THUMBTRACK/SB_THUMBPOSITION).
    std::function<void(int Code, int Pos)> OnScroll;
    // Starts a press at p; false when p is on no part.
    bool MouseDown(const TScrollBarLayout &Layout, const TPoint &p, TWinControl *TimerWindow, UINT_PTR TimerId);
    void MouseMove(const TScrollBarLayout &Layout, const TPoint &p);
    // Ends the press (SB_THUMBPOSITION after a drag, then SB_ENDSCROLL).
    void MouseUp(const TScrollBarLayout &Layout, const TPoint &p);
    // Runs one repeat step; call from WM_TIMER with the id given.
    void Timer(const TScrollBarLayout &Layout);
    bool Active() const { return m_part != spNone; }
    TScrollPart Pressed() const { return m_inside ? m_part : spNone; }

private:
    void Step();
    TScrollPart m_part = spNone;
    bool m_inside = false;
    int m_grabOffset = 0;
    int m_dragPos = 0;
    TPoint m_last;
    TWinControl *m_timerWindow = nullptr;
    UINT_PTR m_timerId = 0;
    bool m_repeating = false;
};

// A stand-alone scroll bar. A user's scrolling reaches the parent as
// WM_HSCROLL/WM_VSCROLL (code, position, the bar's window), which the parent
// reflects to the bar (CN_HSCROLL/CN_VSCROLL); the bar then fires OnScroll,
// moves and fires OnChange. Setting Position from code fires OnChange only.
class TScrollBar : public TCustomControl
{
public:
    explicit TScrollBar(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TScrollBar)

    TScrollBarKind Kind() const { return m_kind; }
    void SetKind(TScrollBarKind v);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void SetMin(int v) { SetParams(m_position, v, m_max); }
    void SetMax(int v) { SetParams(m_position, m_min, v); }
    void SetPosition(int v) { SetParams(v, m_min, m_max); }
    // Raises EInvalidOperation when Max < Min; clamps the position.
    void SetParams(int APosition, int AMin, int AMax);
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int v);
    int SmallChange = 1;
    int LargeChange = 1;
    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

    TScrollBarLayout Layout() const;

protected:
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int &ScrollPos);

private:
    void NotifyParent(int Code, int Pos);
    void DoScroll(int Code, int Pos);

    TScrollBarKind m_kind = sbHorizontal;
    int m_min = 0, m_max = 100, m_position = 0, m_pageSize = 0;
    TScrollBarTracker m_tracker;
};
