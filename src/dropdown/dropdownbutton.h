#pragma once

// The drop-down button inside the right edge of a drop-down edit: a small
// window (TDropDownEditButton) holding a painted button
// (TLoomDropDownSpeedButton) that draws a combo-box arrow or a push button.
// The holder reports a left-button release over the button as its click.

#include "controls/editors/editcommon.h"
#include "dropdown/dropdowntypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/stdbuttons.h"

class TDropDownEditButton;
class TLoomCustomDropDown;

class TLoomDropDownSpeedButton : public TSpeedButton
{
public:
    explicit TLoomDropDownSpeedButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLoomDropDownSpeedButton)

    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    // Stored and repainted only; the look does not show it.
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    bool Hot() const { return FHot; }
    // From now on the pressed look is never drawn.
    void SetUp() { FUp = true; }

    void Paint() override;

protected:
    void Dispatch(TMessage &Message) override;

private:
    TDropDownEditButton *Holder() const;
    TLoomCustomDropDown *Edit() const;
    // 1 normal, 2 hot, 3 pressed, 4 disabled (the theme part states).
    int ThemeState() const;
    bool PressedLook() const;
    void PaintDropDown();
    void PaintButton();

    TButtonStyle FButtonStyle = bsDropDown;
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP = false;
};

// The edit it belongs to is its FocusControl. Its colours (all clNone by
// default, for the themed or classic look) are TEditButtonColors'.
class TDropDownEditButton : public TEmbeddedButtons, public TEditButtonColors
{
public:
    explicit TDropDownEditButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TDropDownEditButton)

    TLoomDropDownSpeedButton *SpeedButton() const { return FButton; }
    TNotifyEvent OnClick;

    TBitmap *Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap *Value) { FButton->SetGlyph(Value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
    QString ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const QString &Value) { FButton->SetCaption(Value); }
    int ButtonWidth() const { return FBWidth; }
    void SetButtonWidth(int Value) { FBWidth = Value; }

    // The width is always the button width.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;

protected:
    void WndProc(TMessage &Message) override;
    void Loaded() override;

private:
    void ButtonMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ApplySize();

    TLoomDropDownSpeedButton *FButton = nullptr;
    int FBWidth = 16;
};
