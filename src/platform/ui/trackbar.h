#pragma once

// The platform's horizontal track bar: a channel with tick marks and a
// thumb that marks Position between Min and Max. Position is always kept
// inside Min..Max. Keys: Left/Up and Right/Down move by LineSize, PageUp and
// PageDown by PageSize, Home and End to the ends. A click in the channel
// beside the thumb pages toward the click; dragging the thumb follows the
// mouse. Every change of Position, the program's too, fires OnChange.

#include "platform/ui/controls.h"

class TTrackBar : public TCustomControl
{
public:
    explicit TTrackBar(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TTrackBar)

    int Min() const { return m_min; }
    void SetMin(int Value);
    int Max() const { return m_max; }
    void SetMax(int Value);
    int Position() const { return m_position; }
    void SetPosition(int Value);
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int Value) { m_pageSize = Value; }
    int LineSize() const { return m_lineSize; }
    void SetLineSize(int Value) { m_lineSize = Value; }
    // Tick spacing; 0 or less draws only the ends.
    int Frequency() const { return m_frequency; }
    void SetFrequency(int Value);
    TNotifyEvent OnChange;

    // The thumb's rectangle and the channel's, in client coordinates.
    TRect ThumbRect() const;
    TRect ChannelRect() const;
    // The position a client x stands for.
    int PositionAt(int X) const;

protected:
    void Paint() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }

private:
    int XOf(int Position) const;
    int m_min = 0;
    int m_max = 10;
    int m_position = 0;
    int m_pageSize = 2;
    int m_lineSize = 1;
    int m_frequency = 1;
    bool m_dragging = false;
    int m_dragOffset = 0;
};
