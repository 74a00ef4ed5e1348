#pragma once

// The combo editor: the platform's combo box with a look of its own (flat,
// a border colour, a focus border colour, a custom drop-down button, a
// background colour while focused) and a label attached beside it that
// follows its position, visibility and enabled state. Also the border and
// button-area painting and the label placement the date-time pickers share.

#include "controls/editors/editcommon.h"
#include "controls/theme.h"
#include "platform/ui/combobox.h"
#include "platform/ui/labels.h"

#include <QString>
#include <memory>

// Where an attached label stands (lpRighBottom is spelled so). The combo
// boxes use the first thirteen, the drop-down edits all of them.
enum TLabelPosition {
    lpLeftTop, lpLeftCenter, lpLeftBottom, lpTopLeft, lpBottomLeft, lpLeftTopLeft, lpLeftCenterLeft,
    lpLeftBottomLeft, lpTopCenter, lpBottomCenter, lpRightTop, lpRightCenter, lpRighBottom, lpTopRight,
    lpBottomRight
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
// The frame fields a control's state gives (size, enabled, colours).
TEditFrame EditFrameOf(TWinControl *Control, int ButtonWidth);
// The border and, with ButtonArea, the button area, on Control's whole window.
void PaintEditFrame(TWinControl *Control, const TEditFrame &F, bool ButtonArea, bool Hot, bool RaiseWhenHot,
                    bool Dropped);
// The pointer (client X) is over the button area of a control Width wide.
inline bool OverButtonArea(int X, int Width, int ButtonWidth) { return Width - ButtonWidth < X && X < Width; }
// The theme's drop-down button of Control in R, in the state its mouse and list give.
void DrawThemedDropDownButton(TWinControl *Control, HDC DC, const TRect &R, bool Hover, bool Dropped);
// A drop-down button in the custom colours: the face from FaceLeft, a border
// line at R's left edge, the arrow ArrowX pixels in.
void DrawColouredDropDownButton(HDC DC, const TRect &R, int FaceLeft, int ArrowX, const TEditButtonColors &Colors,
                                bool Hover);

// A label for Editor, owned by it, beside it on its parent, focusing it, in Font.
TLabel *NewAttachedLabel(TWinControl *Editor, TFont *Font);
void SetLabelBold(TLabel *Label, bool Bold);

// What the combo editor and the date-time pickers share: the custom button
// colours, the state of the mouse and the focus, and the handling that keeps
// it and paints the frame (DrawFrame) when it changes.
template <class Base>
class TFramedEdit : public Base, public TEditButtonColors
{
public:
    explicit TFramedEdit(TComponent *AOwner = nullptr) : Base(AOwner) {}

    bool HasFocus() const { return FHasFocus; }
    bool MouseInControl() const { return FMouseInControl; }
    bool ButtonHover() const { return FButtonHover; }

protected:
    // Paints the border and the button area on the whole window.
    virtual void DrawFrame() = 0;
    // The mouse handling is off.
    virtual bool MouseIgnored() const { return false; }
    // After the pointer came in and the frame was painted.
    virtual void MouseEntered() {}

    // Common controls of the newer kind and the desktop theme active.
    bool ThemedActive() const { return FIsThemed && IsThemeActive(); }
    // The pointer is over the control or it is the active control.
    bool Hot() const
    {
        if (this->HasState(csDesigning))
            return this->Enabled();
        return FMouseInControl || (Screen && Screen->ActiveControl() == this);
    }

    void DoEnter() override
    {
        Base::DoEnter();
        if (this->HasState(csDesigning))
            return;
        FHasFocus = true;
        DrawFrame();
    }
    void DoExit() override
    {
        Base::DoExit();
        if (this->HasState(csDesigning))
            return;
        FHasFocus = false;
        DrawFrame();
    }
    void MouseMove(TShiftState Shift, int X, int Y) override
    {
        Base::MouseMove(Shift, X, Y);
        if (MouseIgnored())
            return;
        const bool over = OverButtonArea(X, this->Width(), FButtonWidth);
        if (over != FButtonHover) {
            FButtonHover = over;
            this->Invalidate();
        }
    }
    void WndProc(TMessage &Message) override
    {
        if ((Message.Msg != CM_MOUSEENTER && Message.Msg != CM_MOUSELEAVE) || MouseIgnored()) {
            Base::WndProc(Message);
            return;
        }
        Base::WndProc(Message);
        const bool enter = Message.Msg == CM_MOUSEENTER;
        if (FMouseInControl != enter && this->Enabled()) {
            FMouseInControl = enter;
            DrawFrame();
        }
        if (enter)
            MouseEntered();
        else
            FButtonHover = false;
        if (FIsWinXP)
            this->Invalidate();
    }

    int FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    bool FButtonHover = false;
    bool FMouseInControl = false;
    bool FHasFocus = false;
    // Repaints on the mouse coming and going; the theme paints the button area.
    bool FIsWinXP = false;
    bool FIsThemed = IsComCtlVersion6();
};

// ButtonColor and the others are the custom drop-down button's colours.
class TLsgCustomCombo : public TFramedEdit<TCustomComboBox>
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

    // The list has closed.
    TNotifyEvent OnDropUp;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void WndProc(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseEntered() override;
    void DrawFrame() override;

private:
    bool CustomPaint() const;
    void PaintCombo(TCanvas *DC);
    void PaintButton(TCanvas *DC);
    void PlaceLabel();
    void LabelFontChanged();
    void SetColorQuietly(TColor Value); // bypasses the loading note

    bool FAutoFocus = false;
    bool FFlat = false;
    bool FEtched = false;
    TColor FOldColor = clWindow;
    TColor FLoadedColor = clWindow;
    bool FOldParentColor = false;
    bool FFocusBorder = false;
    int FDropWidth = 0;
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
    bool FFocusLabel = false;
    bool FIsVista = false;
};

class TLsgComboBox : public TLsgCustomCombo
{
public:
    explicit TLsgComboBox(TComponent *AOwner = nullptr) : TLsgCustomCombo(AOwner) {}
    LW_CLASSNAME(TLsgComboBox)
};
