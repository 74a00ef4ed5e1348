#pragma once

// The platform's standard buttons: push button, check box, radio button and
// the windowless speed button. Each paints itself through its canvas.
//
// A user's click on a push button, check box or radio button goes the way the
// platform sends it: the button sends WM_COMMAND with BN_CLICKED to its parent,
// the parent reflects it back as CN_COMMAND, and the button then toggles or
// clicks. A parent that watches WM_COMMAND therefore sees every user click.

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <memory>

class TBitmap;

// Common ground of the windowed buttons: focus on mouse-down, the space bar,
// "&" accelerators (CM_DIALOGCHAR) and the BN_CLICKED round trip.
class TButtonControl : public TCustomControl
{
public:
    explicit TButtonControl(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TButtonControl)

    // While above 0, setting the checked state does not fire OnClick.
    int ClicksDisabled = 0;
    bool WordWrap = false;

protected:
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    LRESULT DialogCode() override { return DLGC_BUTTON; }
    // The platform's click of the button (the reflected BN_CLICKED).
    virtual void ButtonClicked() = 0;
    // Sends BN_CLICKED to the parent (which reflects it back).
    void NotifyClicked();
    // The caption's accelerator character, 0 when it has none.
    QChar Accelerator() const;
    // Pressed look while the mouse or space bar holds the button.
    bool m_pressed = false;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
};

// A push button. A click sets the ModalResult of its form (which closes a
// modal form) and fires OnClick. Enter clicks the Default button, or the
// focused button; Escape clicks the Cancel button.
class TButton : public TButtonControl
{
public:
    explicit TButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TButton)

    bool Default() const { return m_default; }
    void SetDefault(bool v);
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    void Click() override;

protected:
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    void ButtonClicked() override { Click(); }
    LRESULT DialogCode() override;

private:
    bool m_default = false;
    bool m_active = false; // the button Enter reaches now
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A check box. Setting Checked or State fires OnClick once when the state
// changes, whether the user or the program changed it.
class TCheckBox : public TButtonControl
{
public:
    explicit TCheckBox(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCheckBox)

    bool Checked() const { return m_state == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return m_state; }
    void SetState(TCheckBoxState v);
    bool AllowGrayed = false;
    // The side the caption stands on: taRightJustify (default) puts the box left.
    TLeftRight Alignment() const { return m_alignment; }
    void SetAlignment(TLeftRight v);
    bool Transparent = false;

protected:
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    void ButtonClicked() override { Toggle(); }
    virtual void Toggle();

private:
    TCheckBoxState m_state = cbUnchecked;
    TLeftRight m_alignment = taRightJustify;
};

// A radio button. Checking one unchecks the other radio buttons of the same
// parent; OnClick fires when it becomes checked.
class TRadioButton : public TButtonControl
{
public:
    explicit TRadioButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TRadioButton)

    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    TLeftRight Alignment() const { return m_alignment; }
    void SetAlignment(TLeftRight v);

protected:
    void Dispatch(TMessage &Message) override;
    void Paint() override;
    void ButtonClicked() override { SetChecked(true); }

private:
    bool m_checked = false;
    TLeftRight m_alignment = taRightJustify;
};

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A windowless button with a glyph. With a GroupIndex it stays down when
// clicked, and pressing one button of the group raises the others (the
// CM_BUTTONPRESSED message to the parent's controls); AllowAllUp lets the last
// down button of a group come up again.
class TSpeedButton : public TGraphicControl
{
public:
    explicit TSpeedButton(TComponent *AOwner = nullptr);
    ~TSpeedButton() override;
    LW_CLASSNAME(TSpeedButton)

    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int v);
    bool Down() const { return m_down; }
    void SetDown(bool v);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool v);
    bool Flat() const { return m_flat; }
    void SetFlat(bool v);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    // The glyph strip: NumGlyphs frames side by side (up, disabled, clicked,
    // down). The bottom-left pixel's colour is transparent.
    TBitmap *Glyph() { return m_glyph.get(); }
    void SetGlyph(TBitmap *v);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int v); // 1..4
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;  // -1: glyph and caption centred as a block
    int Spacing = 4;
    // The painted state (bsUp, bsDisabled, bsDown while pressed, bsExclusive when down).
    TButtonState State() const { return m_state; }
    // Whether the mouse is over the button (flat buttons show their frame then).
    bool MouseInControl() const { return m_mouseIn; }

    void Click() override;
    void Paint() override;

protected:
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Paints the glyph frame for the state at (x, y).
    void DrawGlyph(TCanvas *Canvas, int X, int Y, TButtonState State);

private:
    void UpdateExclusive();

    std::unique_ptr<TBitmap> m_glyph;
    int m_groupIndex = 0;
    bool m_down = false;
    bool m_allowAllUp = false;
    bool m_flat = false;
    bool m_transparent = true;
    int m_numGlyphs = 1;
    TButtonState m_state = bsUp;
    bool m_dragging = false;
    bool m_mouseIn = false;
};
