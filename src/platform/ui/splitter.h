#pragma once

#include "platform/ui/controls.h"

// A bar between aligned controls that the user drags to share the room
// between them. Aligned to a side (alLeft, alTop, alRight, alBottom), it
// resizes the control aligned to the same side just before it; the controls
// after it (an alClient one) take what is left. The resized control keeps at
// least MinSize and its own Constraints; what is left keeps at least MinSize
// as well, and at least the minimum the client control's Constraints give.
// The size changes while the bar moves; OnMoved follows the release.
class TSplitter : public TGraphicControl
{
public:
    explicit TSplitter(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TSplitter)

    // Sets the bar's cursor with the side (the method hides TControl's). A
    // new bar is not aligned: place it, then align it.
    void SetAlign(TAlign v);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int v) { m_minSize = v < 1 ? 1 : v; }
    // The control the bar resizes (nullptr when none lies next to it).
    TControl *ResizedControl() const;
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The size the resized control may take: [low, high].
    void Bounds(TControl *c, int &low, int &high) const;

    int m_minSize = 30;
    TControl *m_control = nullptr; // while dragging
    int m_downPos = 0;             // screen coordinate along the drag axis
    int m_downSize = 0;
};
