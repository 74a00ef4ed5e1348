#pragma once

// A tool tip in the balloon style: a top-most pop-up with a rounded body,
// a stem pointing up at the pointer, an icon, a bold title and a wrapped
// text. It serves one window, the tool: when it is about to show it asks
// the tool for the text with WM_NOTIFY TTN_GETDISPINFOW and tells it
// TTN_SHOW; when it goes, TTN_POP.

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QString>
#include <functional>

class TBalloonToolTip : public TCustomControl
{
public:
    explicit TBalloonToolTip(TComponent *AOwner = nullptr);
    ~TBalloonToolTip() override;
    LW_CLASSNAME(TBalloonToolTip)

    void SetTool(TWinControl *Tool);
    TWinControl *Tool() const { return FTool; }
    // Milliseconds before the tip shows, before it shows again after
    // another one went, and before it goes by itself; -1 takes 500, 100
    // and 5000.
    void SetDelays(int Initial, int Reshow, int AutoHide);
    // Icon: TTI_NONE, TTI_INFO, TTI_WARNING or TTI_ERROR.
    void SetTitle(int Icon, const QString &Title);
    // clNone takes the tool tip colours of the desktop.
    void SetTipColors(TColor Text, TColor Back);
    void SetMaxTipWidth(int Width);
    // 0 is opaque.
    void SetTransparency(unsigned char Value);

    // The pointer moved over the tool to a screen point. NewPlace: it left
    // the place the tip was shown for, so a showing tip goes and the
    // initial delay starts again.
    void RelayMove(const TPoint &Screen, bool NewPlace);
    // The pointer left the tool, or the tool wants the tip gone.
    void Pop();

    bool Showing() const { return FShowing; }
    const QString &Text() const { return FText; }
    const QString &Title() const { return FTitle; }
    int Icon() const { return FIcon; }
    // The delay timers (tests step them with Tick).
    TTimer *ShowTimer() const { return FShowTimer; }
    TTimer *HideTimer() const { return FHideTimer; }
    // Where the stem points, in the tip's client coordinates.
    TPoint StemTip() const { return TPoint(StemLeft + StemWidth / 2, 0); }
    // Runs after the tool gave the text and before the tip is laid out, so
    // the tool can set the title, icon and colours of this showing.
    std::function<void(TBalloonToolTip *)> OnShowing;

    static constexpr int StemLeft = 10;
    static constexpr int StemWidth = 16;
    static constexpr int StemHeight = 12;

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;

private:
    void Appear();
    void Notify(UINT Code);
    // The body's rectangle inside the window.
    TRect Body() const { return TRect(0, StemHeight, Width(), Height()); }
    TColor TextColor() const;
    TColor BackColor() const;

    TWinControl *FTool = nullptr;
    TTimer *FShowTimer = nullptr;
    TTimer *FHideTimer = nullptr;
    int FInitial = 500, FReshow = 100, FAutoHide = 5000;
    int FIcon = 0;
    QString FTitle, FText;
    TColor FTextColor = clNone, FBackColor = clNone;
    int FMaxWidth = 300;
    unsigned char FTransparency = 0;
    bool FShowing = false;
    bool FShownBefore = false;
    TPoint FAt;
};
