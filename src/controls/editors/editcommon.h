#pragma once

// What the in-cell editors share: the custom colours of their buttons and
// the layout of a button that sits inside an edit's right edge.

#include "platform/ui/edits.h"

// Custom colours of an editor's button; clNone leaves the look to the theme
// or the platform. Each editor says which of them it paints.
struct TEditButtonColors
{
    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonTextColorDown = clNone;
};

// The window of an edit's embedded buttons: after a click it hands the focus
// to FocusControl (the edit) or takes it itself.
class TEmbeddedButtons : public TWinControl
{
public:
    explicit TEmbeddedButtons(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TEmbeddedButtons)

    TWinControl *FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl *Value);

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // To FocusControl when it is a tab stop, can take the focus and has not;
    // otherwise to this window when it is a tab stop and can.
    void FocusAfterClick();

private:
    TWinControl *FFocusControl = nullptr;
};

// The least height of an edit with an embedded button, without its border:
// the font's text height and a quarter of the smaller of that and the system
// font's, both measured on the screen.
int EmbeddedEditMinHeight(TFont *Font);

// Places Button, keeping its width, inside the right edge of Edit.
void PlaceEmbeddedButton(TCustomEdit *Edit, TWinControl *Button);

// After a resize: keeps Edit at least MinHeight high (false: it grew, and
// resizes again) and Button, when there is one, inside its right edge.
bool FitEmbeddedButton(TCustomEdit *Edit, TWinControl *Button, int MinHeight);

// The formatting rectangle of an edit with a button inside its right edge:
// Inset in from the left and top, Gap left free beside the button.
void SetButtonEditRect(TCustomEdit *Edit, TWinControl *Button, int Inset, int Gap);

// A paste or a cut, refused while typing is off or the edit is read-only:
// the message goes nowhere (true).
bool RefusedTextChange(const TMessage &Message, bool EditorEnabled, bool ReadOnly);

// The left mouse button is down (a click is bringing the focus).
bool LeftMouseButtonDown();
