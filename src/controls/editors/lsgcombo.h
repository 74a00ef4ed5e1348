#pragma once

// The combo editor: the platform's combo box with a look of its own (flat,
// a border colour, a focus border colour, a custom drop-down button, a
// background colour while focused) and a label attached beside it that
// follows its position, visibility and enabled state. Also the border and
// button-area painting and the label placement the date-time pickers share.

#include "platform/combobox.h"
#include "platform/labels.h"

#include <QString>
#include <memory>

// Where an attached label stands (the last one spelled so).
enum TLabelPosition {
    lpLeftTop, lpLeftCenter, lpLeftBottom, lpTopLeft, lpBottomLeft, lpLeftTopLeft, lpLeftCenterLeft,
    lpLeftBottomLeft, lpTopCenter, lpBottomCenter, lpRightTop, lpRightCenter, lpRighBottom
};

// Puts Label beside Control; CaptionWidth is what the three left-of
// positions leave between the label's left edge and the control.
void PlaceAttachedLabel(TControl *Label, TControl *Control, TLabelPosition Position, int Margin, int CaptionWidth);

// The frame of a disabled control on a themed desktop without DisabledBorder.
constexpr TColor DisabledFrameColor = 0xB99D7F;

// A left or right mouse button is down.
bool EditorMouseButtonDown();

// The border of a combo-like control, drawn on its whole window (DC at the
// window's origin).
struct TEditFrame
{
    int Width = 0, Height = 0;           // window
    int ClientWidth = 0, ClientHeight = 0;
    int ButtonWidth = 0;
    bool Enabled = true;
    bool Themed = false;                 // common controls of the newer kind
    bool DisabledBorder = true;
    bool HasFocus = false;
    bool FocusLook = false;              // sunken look while hot
    bool Flat = false;
    TColor BorderColor = clNone;
    TColor FocusBorderColor = clNone;
    TColor FlatLineColor = clNone;
    TColor ParentColor = clBtnFace;
    TColor Color = clWindow;
};
void DrawEditBorder(HDC DC, const TEditFrame &F);
// The area around the drop-down button: plain button face unless Hot; with
// RaiseWhenHot a hot area gets a raised edge (flat while Dropped).
void DrawEditButtonArea(HDC DC, const TEditFrame &F, bool Hot, bool RaiseWhenHot, bool Dropped);

class TLsgCustomCombo : public TCustomComboBox
{
public:
    explicit TLsgCustomCombo(TComponent *AOwner = nullptr);
    ~TLsgCustomCombo() override;
    LW_CLASSNAME(TLsgCustomCombo)

    // Notes the colour to restore after the focus (called at the end of loading).
    void Init();
    // Selects the item with the text; nothing when there is none.
    void SelectItem(const QString &Text);

    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool Value) { FAutoFocus = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // Stored and repainted; nothing paints by it.
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    // Taken only from 14 to 32.
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool FocusBorder() const { return FFocusBorder; }
    void SetFocusBorder(bool Value) { FFocusBorder = Value; }
    int DropWidth() const { return FDropWidth; }
    void SetDropWidth(int Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool IsVista() const { return FIsVista; }
    void SetIsVista(bool Value) { FIsVista = Value; }
    TColor FlatLineColor() const { return FFlatLineColor; }
    void SetFlatLineColor(TColor Value);
    bool FlatParentColor() const { return FFlatParentColor; }
    void SetFlatParentColor(bool Value);
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value) { FFocusColor = Value; }
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool Value) { FDisabledBorder = Value; }
    bool FocusLabel() const { return FFocusLabel; }
    void SetFocusLabel(bool Value) { FFocusLabel = Value; }
    // While loading a colour is also the one the flat look restores.
    void SetColor(TColor Value);

    // ---- the attached label
    TLabel *ComboLabel() const { return FLabel; }
    QString LabelCaption() const;
    void SetLabelCaption(const QString &Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    TFont *LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(TFont *Value);

    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonTextColorDown = clNone;

    // The list has closed.
    TNotifyEvent OnDropUp;

    // State, for the look and for tests.
    bool HasFocus() const { return FHasFocus; }
    bool MouseInControl() const { return FMouseInControl; }
    bool ButtonHover() const { return FButtonHover; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void WndProc(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    // Paints the border and the button area on the whole window.
    void DrawFrame();

private:
    bool ThemedActive() const;
    bool Hot() const;
    bool CustomPaint() const;
    void PaintCombo(TCanvas *DC);
    void PaintButton(TCanvas *DC);
    void PlaceLabel();
    void LabelFontChanged();
    void SetLabelBold(bool Bold);
    void SetColorQuietly(TColor Value); // bypasses the loading note

    bool FAutoFocus = false;
    bool FFlat = false;
    bool FEtched = false;
    TColor FOldColor = clWindow;
    TColor FLoadedColor = clWindow;
    bool FOldParentColor = false;
    int FButtonWidth = 0;
    bool FFocusBorder = false;
    bool FMouseInControl = false;
    int FDropWidth = 0;
    bool FIsWinXP = false;
    bool FIsThemed = false;
    bool FButtonHover = false;
    bool FLabelAlwaysEnabled = false;
    bool FLabelTransparent = false;
    int FLabelMargin = 4;
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    TLabel *FLabel = nullptr;
    TColor FFlatLineColor = clNone;
    bool FFlatParentColor = true;
    TColor FFocusColor = clNone;
    TColor FFocusBorderColor = clNone;
    TColor FBorderColor = clNone;
    bool FDisabledBorder = true;
    TColor FNormalColor = clNone;
    bool FHasFocus = false;
    bool FFocusLabel = false;
    bool FIsVista = false;
};

class TLsgComboBox : public TLsgCustomCombo
{
public:
    explicit TLsgComboBox(TComponent *AOwner = nullptr) : TLsgCustomCombo(AOwner) {}
    LW_CLASSNAME(TLsgComboBox)
};
