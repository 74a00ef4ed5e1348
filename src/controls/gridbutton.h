#pragma once

// The controls of the grid's search panel: a flat, colour-styled windowless
// button (find next, find previous, close) that groups like a speed button,
// can toggle and can carry a drop-down part, and an owner-drawn check box
// (match case, highlight). Both follow the desktop: themed parts while visual
// styles are active, classic frame controls otherwise.

#include "platform/ui/controls.h"
#include "platform/ui/images.h"
#include "platform/ui/stdbuttons.h"

#include <memory>

class TPopupMenu;

// Ordinals are stored in form values: the order is fixed.
enum TLoomGridButtonStyle : unsigned char { tasButton, tasCheck };

// Visual styles are active and the common controls are of version 6 or later.
bool IsThemedComCtl6();
// The desktop's colour scheme as the grid button sees it: 0 none or another,
// 1 "NormalColor", 2 "HomeStead", 3 "Metallic" (names compared for equality).
int GridButtonColorScheme();
// Steps bands from FromColor towards ToColor (the band gradient of the tab
// painter), then, unless BorderColor is clNone, a frame in BorderColor.
void DrawButtonGradient(TCanvas *Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect &R, int Steps,
                        TColor BorderColor);

// ---------------------------------------------------------------------------
class TLoomGridButton : public TGraphicControl
{
public:
    explicit TLoomGridButton(TComponent *AOwner = nullptr);
    ~TLoomGridButton() override;
    LW_CLASSNAME(TLoomGridButton)

    // ---- state
    // Buttons of one parent with the same non-zero index are exclusive.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return FDown; }
    // A plain button without a group never stays down; a tasCheck button
    // takes any value.
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    TLoomGridButtonStyle Style() const { return FStyle; }
    void SetStyle(TLoomGridButtonStyle Value);
    // The painted state.
    TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // ---- look
    // Copies the bitmap (nullptr empties it); an empty GlyphDisabled gets a
    // grey copy and, with Shaded, the shadow is made.
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    TBitmap *GlyphDisabled() const { return FGlyphDisabled.get(); }
    void SetGlyphDisabled(TBitmap *Value);
    TBitmap *GlyphHot() const { return FGlyphHot.get(); }
    void SetGlyphHot(TBitmap *Value);
    TBitmap *GlyphDown() const { return FGlyphDown.get(); }
    void SetGlyphDown(TBitmap *Value);
    // The grey silhouette drawn under a hot glyph.
    TBitmap *GlyphShade() const { return FGlyphShade.get(); }
    bool Shaded() const { return FShaded; }
    void SetShaded(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // -1: computed (centred).
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Rounded() const { return FRounded; }
    void SetRounded(bool Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    // The right 12 pixels form a drop-down part with an arrow.
    bool DropDownButton() const { return FDropDownButton; }
    void SetDropDownButton(bool Value);
    TPopupMenu *DropDownMenu = nullptr;
    bool AutoXPStyle() const { return FAutoXPStyle; }
    void SetAutoXPStyle(bool Value);
    // Follows the desktop's colour scheme (Look 2, 3, 4, else 1).
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor Value);
    TColor ColorHotTo() const { return FColorHotTo; }
    void SetColorHotTo(TColor Value);
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor Value);
    TColor ColorDownTo() const { return FColorDownTo; }
    void SetColorDownTo(TColor Value);
    TColor ColorChecked() const { return FColorChecked; }
    void SetColorChecked(TColor Value);
    TColor ColorCheckedTo() const { return FColorCheckedTo; }
    void SetColorCheckedTo(TColor Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BorderDownColor() const { return FBorderDownColor; }
    void SetBorderDownColor(TColor Value);
    TColor BorderHotColor() const { return FBorderHotColor; }
    void SetBorderHotColor(TColor Value);
    // Writing 0..6 applies a colour preset; other values change nothing.
    // Always reads 0.
    int Look() const { return FLook; }
    void SetLook(int Value);

    TNotifyEvent OnDropDown;

    void Click() override;
    void Paint() override;

protected:
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Loaded() override;

private:
    void UpdateExclusive();
    void UpdateTracking();
    void ThemeAdapt();
    void MakeShade();
    void FillFace(TCanvas *C, const TRect &R, TColor From, TColor To, TColor Border);

    bool FIsComCtl6 = false;
    int FGroupIndex = 0;
    std::unique_ptr<TBitmap> FGlyph;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FFlat = true;
    bool FMouseInControl = false;
    TColor FColorTo = clNone;
    TColor FColorHot = 0xCAC7C7;
    TColor FColorHotTo = clNone;
    TColor FColorDown = 0xD8D3D2;
    TColor FColorDownTo = clNone;
    TColor FBorderColor = clNone;
    TColor FBorderDownColor = clNone;
    TColor FBorderHotColor = clNone;
    std::unique_ptr<TBitmap> FGlyphDisabled;
    std::unique_ptr<TBitmap> FGlyphHot;
    std::unique_ptr<TBitmap> FGlyphDown;
    std::unique_ptr<TBitmap> FGlyphShade;
    bool FShaded = true;
    TColor FColorChecked = clGray;
    TColor FColorCheckedTo = clNone;
    TLoomGridButtonStyle FStyle = tasButton;
    int FLook = 0;
    bool FRounded = false;
    bool FDropDownButton = false;
    bool FAutoThemeAdapt = false;
    bool FAutoXPStyle = false;
    bool FShowCaption = true;
    TButtonState FState = bsUp;
    // Cleared by the destructor: a click handler may free the button.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// ---------------------------------------------------------------------------
// The check box raises Click itself. A change of State fires OnClick unless
// clicks are held back (as during a user's toggle, which clicks once after).
class TLoomCheckBox : public TCustomControl
{
public:
    explicit TLoomCheckBox(TComponent *AOwner = nullptr);
    ~TLoomCheckBox() override;
    LW_CLASSNAME(TLoomCheckBox)

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value);
    // Unless ReadOnly: Checked := not Checked (a grayed box becomes checked).
    virtual void Toggle();
    // The box is being pressed.
    bool Down() const { return FDown; }
    // The state cannot be changed by the user; clicks still reach OnClick.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Enter moves on as Tab does.
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
    TTextLayout ButtonVertAlign() const { return FBtnVAlign; }
    void SetButtonVertAlign(TTextLayout Value);
    // The side the caption stands on: taRightJustify (default) puts the box
    // on the left.
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool Value);
    // The parent shows through (not erased); with TransparentCaching the
    // parent's picture is taken once and reused until size or transparency
    // change.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool TransparentCaching() const { return FTransparentCaching; }
    void SetTransparentCaching(bool Value) { FTransparentCaching = Value; }
    bool Hot() const { return FHot; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;

private:
    void InvalidateBox();
    void UserToggle();
    TRect BoxRect() const;

    bool FDown = false;
    TCheckBoxState FState = cbUnchecked;
    bool FFocused = false;
    bool FReturnIsTab = false;
    TTextLayout FBtnVAlign = tlTop;
    TLeftRight FAlignment = taRightJustify;
    bool FEllipsis = false;
    bool FHot = false;
    int FClicksDisabled = 0;
    bool FReadOnly = false;
    bool FMouseDown = false;
    std::unique_ptr<TBitmap> FBkgBmp;
    bool FBkgCache = false;
    bool FTransparentCaching = false;
    bool FTransparent = false;
    // Cleared by the destructor: a click handler may free the box.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
