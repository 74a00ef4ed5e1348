#pragma once

// TLoomCustomDropDown: the base of every drop-down edit. A single-line
// masked edit with a drop-down button inside its right edge and a borderless
// pop-up window (TDropDownForm) below or above it, showing an optional
// header bar, a content control a descendant supplies and an optional footer
// bar. The base owns the drop-down protocol (when the pop-up may open, where
// it goes, how big it is, how it closes and whether the text is restored),
// the keys and mouse of the edit, the forwarding of keys typed in the pop-up
// back to the edit, the border and label painting, the colour presets, and
// the typed input (edit types, Prefix and Suffix, number formats).
//
// Descendants build their content in BuildPopup (the base first, then the
// content with the pop-up as parent, handed over with SetDropDownControl),
// fill it in PrepareDropDown, react to closing in ClosePopup and PopupHidden
// (calling the base) and colour it in SetComponentStyle after the base.
//
// The files: customdropdown.cpp (construction, the protocol, keys, mouse,
// layout), customdropdown_input.cpp (typed input), customdropdown_look.cpp
// (border, focused value, label), customdropdown_style.cpp (style presets,
// selection colours, colour tones).

#include "controls/colortones.h"
#include "controls/dropdown_appearance.h"
#include "controls/theme.h"
#include "dropdown/dropdowntypes.h"
#include "platform/ui/images.h"
#include "platform/ui/labels.h"
#include "platform/ui/maskedit.h"

#include <QString>
#include <cstdint>
#include <memory>

class TDropDownEditButton;
class TDropDownForm;
class TLoomButtonAppearance;

class TLoomCustomDropDown : public TCustomMaskEdit, public IRAZStyle, public IRAZTones
{
public:
    explicit TLoomCustomDropDown(TComponent *AOwner = nullptr);
    ~TLoomCustomDropDown() override;
    LW_CLASSNAME(TLoomCustomDropDown)

    // Only from another drop-down; anything else is ignored.
    void Assign(TPersistent *Source) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void ShowDropDown() { OpenPopup(); }
    void HideDropDown(bool CancelChanges) { ClosePopup(CancelChanges); }
    // The value alone selected (Prefix and Suffix stay out).
    void SelectAll();
    // The caret behind (after) or in front of (before) the value's decimal
    // separator; at the value's start without one.
    void SelectAfterDecimal();
    void SelectBeforeDecimal();

    TDropDownEditButton *Button() const { return FButton; }
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownForm *DropDownForm() const { return FDropDownForm; }

    // ---- the pop-up
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int Value);
    TDropPosition DropPosition() const { return FDropPosition; }
    void SetDropPosition(TDropPosition Value) { FDropPosition = Value; }
    TColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(TColor Value) { FDropDownColor = Value; }
    TColor DropDownColorTo() const { return FDropDownColorTo; }
    void SetDropDownColorTo(TColor Value) { FDropDownColorTo = Value; }
    TGradientDirection DropDownGradient() const { return FDropDownGradient; }
    void SetDropDownGradient(TGradientDirection Value) { FDropDownGradient = Value; }
    TColor DropDownBorderColor() const { return FDropDownBorderColor; }
    void SetDropDownBorderColor(TColor Value) { FDropDownBorderColor = Value; }
    int DropDownBorderWidth() const { return FDropDownBorderWidth; }
    void SetDropDownBorderWidth(int Value) { FDropDownBorderWidth = Value; }
    bool DropDownShadow() const { return FDropDownShadow; }
    void SetDropDownShadow(bool Value) { FDropDownShadow = Value; }
    bool DropDownSizeable() const { return FDropDownSizeable; }
    void SetDropDownSizeable(bool Value) { FDropDownSizeable = Value; }
    bool DropDownEnabled() const { return FDropDownEnabled; }
    void SetDropDownEnabled(bool Value) { FDropDownEnabled = Value; }
    int DropDownButtonWidth() const { return FButtonWidth; }
    void SetDropDownButtonWidth(int Value);
    const QString &DropDownButtonHint() const { return FButtonHint; }
    void SetDropDownButtonHint(const QString &Value);
    TBitmap *DropDownButtonGlyph() const;
    void SetDropDownButtonGlyph(TBitmap *Value);
    THeaderAppearance *DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(THeaderAppearance *Value) { FDropDownHeader->Assign(Value); }
    TFooterAppearance *DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(TFooterAppearance *Value) { FDropDownFooter->Assign(Value); }
    TLoomButtonAppearance *ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(TLoomButtonAppearance *Value);
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    bool ForceShadow() const { return FForceShadow; }
    void SetForceShadow(bool Value) { FForceShadow = Value; }

    // ---- the edit's look (border, focused value, label)
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    bool FocusDraw() const { return FFocusDraw; }
    void SetFocusDraw(bool Value) { FFocusDraw = Value; }
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor Value) { FSelectionColor = Value; }
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor Value) { FSelectionColorTo = Value; }
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    // Writes the style's selection colours (scCustom leaves them).
    virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
    QString LabelCaption() const;
    void SetLabelCaption(const QString &Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value) { FLabelAlwaysEnabled = Value; }
    TFont *LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(TFont *Value);
    TLabel *EditLabel() const { return FLabel; }
    QString Version() const;
    void SetVersion(const QString &) {}

    // ---- typed input
    TDropDownEditType EditType() const { return FEditType; }
    void SetEditType(TDropDownEditType Value);
    const QString &Prefix() const { return FPrefix; }
    void SetPrefix(const QString &Value);
    const QString &Suffix() const { return FSuffix; }
    void SetSuffix(const QString &Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    bool Signed() const { return FSigned; }
    void SetSigned(bool Value) { FSigned = Value; }
    int LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int Value) { FLengthLimit = Value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
    bool DefaultHandling() const { return FDefaultHandling; }
    void SetDefaultHandling(bool Value) { FDefaultHandling = Value; }
    // Whether Escape takes part in the filter and the special keys (not the
    // edit's undo state, which the platform edit names alike).
    bool CanUndo() const { return FCanUndo; }
    void SetCanUndo(bool Value) { FCanUndo = Value; }
    bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
    void SetAllowNumericNullValue(bool Value) { FAllowNumericNullValue = Value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
    const QString &ValidChars() const { return FValidChars; }
    void SetValidChars(const QString &Value) { FValidChars = Value; }
    bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
    void SetAutoThousandSeparator(bool Value) { FAutoThousandSeparator = Value; }

    // ---- numbers
    double GetFloatValue() const;
    void SetFloatText(double Value);
    // A number never in exponent form: a large value keeps its digits (15
    // significant ones, then zeros).
    static QString PlainNumber(double V);
    void SetIntText(int Value);
    // The text read as a number in the program's format (0 when it is none).
    static double TextToFloat(const QString &S);
    bool GetModifiedState() const { return FIsModified; }
    void SetModifiedState(bool Flag);
    // Sets the whole edit text unprocessed.
    void AssignEditText(const QString &S);

    // ---- styles (IRAZStyle, IRAZTones)
    void SetComponentStyle(TRAZStyle AStyle) override;
    TRAZStyle GetComponentStyle() const { return FRAZStyle; }
    void SetColorTones(const TColorTones &ATones) override;
    // The stored integers of the two styles, read back without presets.
    void LoadStoredStyles(int SelectionColorStyle, int RAZStyle);

    // Called by the header and footer looks when they change.
    void HeaderChanged(TObject *Sender);
    void FooterChanged(TObject *Sender);
    // The button's click.
    void DropDownClick(TObject *Sender);

    // ---- events
    TNotifyEvent OnBeforeDropDown;
    TDropDownEvent OnDropDown;
    TDropUpEvent OnDropUp;
    TNotifyEvent OnBeforeDropUp;
    TDropDownButtonItemClick OnDropDownHeaderButtonClick;
    TDropDownButtonItemClick OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;

    // The pop-up's window calls these (its event handlers).
    virtual void ClosePopup(bool Cancel);
    // The button's look asks whether the mouse is over the control.
    bool IsHot() const;

    // ---- the virtual operations descendants override, in slot order
protected:
    virtual void LabelClick(TObject *Sender);
    virtual void LabelDblClick(TObject *Sender);
public:
    virtual uint32_t VersionNumber() const { return 0x01020104; }
protected:
    virtual void BuildPopup();
    virtual void BuildDropButton();
    virtual void SizeDropButton();
    virtual void PrepareDropDown();
    virtual void AdjustDropDownHeight(int &Height);
    virtual void FocusPopupControl();
    virtual void OpenPopup();
    virtual void PlaceDropDownControl();
    virtual void SizePopup();
    // ClosePopup is public above: the pop-up's deactivation calls it.
    virtual void PopupHidden(TObject *Sender);
    virtual void PopupDestroyed(TObject *Sender);
    virtual void PopupWheelDown(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled);
    virtual void PopupWheelUp(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled);
    virtual void PopupKeyPress(TObject *Sender, TKeyChar &Key);
    virtual void PopupKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void PopupKeyUp(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void ControlKeyPress(TObject *Sender, TKeyChar &Key);
    virtual void PopupSizing(TObject *Sender);
    virtual void WheelDown();
    virtual void WheelUp();
    virtual void DrawFocusedValue();
    virtual void UpdateEditRect();
    virtual void ArrangeButton();
    // The Text writer (slot 30) is SetTextValue; the selection style writer
    // (slot 31) is public above.
    void SetTextValue(const QString &Value) override;
public:
    virtual void DrawSelection(TCanvas *Canvas, const TRect &R, int PartKind, TColor OuterCornerColor);
    virtual void DrawBackGradient(TCanvas *Canvas, TColor From, TColor To, int Steps, const TRect &R, bool Vertical);
    // SetComponentStyle and SetColorTones (slots 34 and 35) are public above.

    // ---- services for descendants
protected:
    // The key's state now (held down).
    static bool KeyIsDown(int VirtualKey);
    void SetDropDownControl(TWinControl *Control);
    TWinControl *DropDownControl() const { return FControl; }
    // What FocusPopupControl focuses.
    TWinControl *FFocusControl = nullptr;
public:
    QString DropButtonCaption() const;
    void SetDropButtonCaption(const QString &Value);
    void RedrawBorder();
    bool ButtonFocusState() const;

protected:
    QString GetText() const override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void FontChanged() override;

    // ---- the look
    void DrawBorder();
    void MakeLabel();
    void PlaceLabel();
    void LabelFontChanged(TObject *Sender);

    // ---- state
    TDropDownEditButton *FButton = nullptr;
    TDropDownForm *FDropDownForm = nullptr;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    std::unique_ptr<TLoomButtonAppearance> FButtonAppearance;
    std::unique_ptr<TFont> FLabelFont;
    TLabel *FLabel = nullptr;
    TWinControl *FControl = nullptr;
    TImageList *FImages = nullptr;

    int FDropDownWidth = 0;
    int FDropDownHeight = 0;
    TDropPosition FDropPosition = dpAuto;
    TColor FDropDownColor = clWhite;
    TColor FDropDownColorTo = clNone;
    TGradientDirection FDropDownGradient = gdHorizontal;
    TColor FDropDownBorderColor = clBlack;
    int FDropDownBorderWidth = 1;
    bool FDropDownShadow = true;
    bool FDropDownSizeable = true;
    bool FDropDownEnabled = false;
    int FButtonWidth = 17;
    QString FButtonHint;
    bool FEditorEnabled = true;
    TColor FBorderColor = clNone;
    TColor FFocusBorderColor = clNone;
    bool FDisabledBorder = true;
    bool FFlat = false;
    bool FFocusDraw = true;
    bool FForceShadow = false;
    TColor FSelectionColor = clNone;
    TColor FSelectionColorTo = clNone;
    TSelectionColorStyle FSelectionColorStyle = scCustom;
    TRAZStyle FRAZStyle = tsCustom;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;

    TDropDownEditType FEditType = etString;
    QString FPrefix;
    QString FSuffix;
    int16_t FPrecision = 0;
    bool FSigned = false;
    int16_t FLengthLimit = 0;
    bool FReturnIsTab = false;
    bool FDefaultHandling = true;
    bool FCanUndo = true;
    bool FAllowNumericNullValue = false;
    bool FExcelStyleDecimalSeparator = false;
    QString FValidChars;
    bool FAutoThousandSeparator = true;

    bool FDroppedDown = false;
    int FUserDropDownWidth = -1;
    int FUserDropDownHeight = -1;
    QString FOldText;
    bool FMouseInControl = false;
    bool FButtonDown = false;
    TRect FEditRect;
    bool FIsWinXP = false;
    bool FIsThemed = false;
    bool FParentFnt = false;
    bool FBlockChange = false;
    bool FBlockCopy = false;
    bool FIsModified = false;

private:
    // ---- messages
    void WMKeyDown(TMessage &Message);
    void WMChar(TMessage &Message);
    void CMWantSpecialKey(TMessage &Message);
    void WMLButtonDown(TMessage &Message);
    void WMLButtonUp(TMessage &Message);
    void WMCut(TMessage &Message);
    void WMCopy(TMessage &Message);
    void WMPaste(TMessage &Message);
    void BorderOnPaint(TMessage &Message);
    void PostKeyToParent(WORD Key, bool Down, bool Up);

    // ---- typed input (customdropdown_input.cpp)
    // False when the character is dropped; Key may be replaced.
    bool FilterChar(TMessage &Message);
    // The rules decimal and money values share; false when Ch is dropped.
    bool FilterFloatChar(QChar Ch);
    // The sign toggled at the value's front; always drops the character.
    bool ToggleSign(bool ModifiedBothWays);
    // The caret and deletion keys around Prefix and Suffix; false when the
    // key goes no further.
    bool CaretKey(WORD &Key, TShiftState Shift);
    void ClampSelectionToValue();
    void FormatMoneyText();
    // Replaces the edit text as typing does: Prefix + Value + Suffix, the
    // caret at Caret (edit-text position).
    void TypeValue(const QString &Value, int Caret);
    int IntegerPartLength(const QString &Value) const;
    int DecimalPosition() const;
    bool DecimalsFull(const QString &Value, int SelStart) const;
    bool ThousandSeparatorBlocked(const QString &Value, int SelStart) const;
    bool IsSignKey(QChar Ch) const;
    QString SelectedValuePart() const;
    int CharIndexAt(int X, int Y) const;
    void InheritedChar(TMessage &Message);

    int FKeyAfterHandlers = 0;   // the key the key-down events left (0: taken)
    bool FInKeyDownMessage = false; // a WM_KEYDOWN (not a system key) is running
    LPARAM FKeyData = 0;
    bool FClosing = false;
};
