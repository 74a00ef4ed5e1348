#pragma once

// The search footer bar of a string grid: an edit box, a close button,
// find-next and find-previous buttons, a toggle button that highlights every
// occurrence and a match-case box. The panel lays out its controls, enables
// the search buttons while the edit holds text and reports what the user
// does through five events; the grid acts on them.

#include "controls/gridbutton.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"

#include <QString>

// An edit that reports Enter and Ctrl+Enter as events instead of taking them.
class TRetEdit : public TEdit
{
public:
    explicit TRetEdit(TComponent *AOwner = nullptr) : TEdit(AOwner) {}
    LW_CLASSNAME(TRetEdit)

    TNotifyEvent OnReturn;
    TNotifyEvent OnCtrlReturn;

protected:
    void CreateParams(TCreateParams &Params) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
};

class TSearchPanel : public TCustomPanel
{
public:
    // The owner is the grid.
    explicit TSearchPanel(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TSearchPanel)

    TComponent *Grid() const { return FGrid; }
    // The bottom colour of a vertical gradient; clNone paints plain Color.
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);

    QString FindNextCaption, FindPrevCaption, HighLightCaption, MatchCaseCaption;
    QString HintFindNext, HintFindPrev, HintHighlight, HintClose;

    TRetEdit *EditControl;
    TLoomGridButton *ExitButton;
    TLoomGridButton *ForwardButton;
    TLoomGridButton *BackwardButton;
    TLoomGridButton *HiliteButton;
    TLoomCheckBox *MatchCase;

    TNotifyEvent OnEditChange;
    TNotifyEvent OnBackwardClick;
    TNotifyEvent OnForwardClick;
    TNotifyEvent OnExitClick;
    TNotifyEvent OnHighlightClick;

    // Places the controls as CreateWnd does (also for a panel without a window).
    void PlaceControls();
    // The buttons' pictures (gridsearchpanel_glyphs.cpp).
    void LoadGlyphs();

protected:
    void CreateWnd() override;
    void Paint() override;

private:
    void EditChanged();
    TComponent *FGrid;
    TColor FColorTo = clNone;
};
