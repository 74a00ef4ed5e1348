#pragma once

// The calculator's keypad: a double-buffered panel of push-button keys, each
// with a caption, an optional picture and a numeric tag. In its calculator
// form it makes the 28 calculator keys itself and places them in a fixed
// grid; the panel knows no arithmetic: its owner binds OnButtonClick and
// reads the key's Tag. Keys are painted with the visual style's push-button
// face, with hot and pressed tracking; a press counts only when it is
// released over the same key.

#include "dropdown/itemselector.h" // TItemLayout
#include "dropdown/dropdowntypes.h"
#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/images.h"

#include <QString>
#include <functional>
#include <memory>

class TLoomCustomDropDown;

enum TButtonPanelType : unsigned char { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(TObject *Sender, int Index)>;

class TButtonItem : public TCollectionItem
{
public:
    explicit TButtonItem(TCollection *ACollection);
    ~TButtonItem() override;
    LW_CLASSNAME(TButtonItem)
    // Caption, caption colour, tag, image index, picture, enabled state and
    // name; not the special flag nor the rectangle.
    void Assign(TPersistent *Source) override;

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    TColor CaptionColor = clWhite;
    int ImageIndex = -1;
    TPicture *Image() const { return FImage.get(); }
    void SetImage(TPicture *Value) { FImage->Assign(Value); }
    int Tag = 0;

    bool FEnabled = true;
    QString FName;
    bool FSpecial = false;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TRect Rect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }

private:
    QString FCaption;
    std::unique_ptr<TPicture> FImage;
};

class TButtonItems : public TOwnedCollection
{
public:
    explicit TButtonItems(TPersistent *AOwner) : TOwnedCollection(AOwner, FactoryOf<TButtonItem>()) {}
    LW_CLASSNAME(TButtonItems)
    TButtonItem *Add() { return static_cast<TButtonItem *>(TCollection::Add()); }
    TButtonItem *Insert(int Index) { return static_cast<TButtonItem *>(TCollection::Insert(Index)); }
    TButtonItem *Items(int Index) const { return ItemsAs<TButtonItem>(Index); }
    void SetItem(int Index, TButtonItem *Value) { Items(Index)->Assign(Value); }
};

#define LW_KEY_COLOR(Name, Initial, Notify)                                   \
public:                                                                       \
    TColor Name() const { return F##Name; }                                   \
    void Set##Name(TColor Value) { SetColorField(F##Name, Value, Notify); }   \
                                                                              \
private:                                                                      \
    TColor F##Name = Initial;

// The keys' colours and font. Only Font, TextColor and SpecialTextColor take
// part in painting (the faces are the visual style's); the rest is kept,
// copied and stored for those who read it.
class TButtonAppearance : public TPersistent
{
public:
    TButtonAppearance();
    ~TButtonAppearance() override;
    LW_CLASSNAME(TButtonAppearance)
    // Every colour through its writer, and the font.
    void Assign(TPersistent *Source) override;

    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TNotifyEvent OnChange;

    LW_KEY_COLOR(BorderColor, clBlack, true)
    LW_KEY_COLOR(BorderColorHot, clBlack, true)
    LW_KEY_COLOR(BorderColorDown, clBlack, true)
    LW_KEY_COLOR(Color, 0x9A915F, true)
    LW_KEY_COLOR(ColorTo, 0xB0A170, true)
    LW_KEY_COLOR(ColorDown, 0x4B2F08, true)
    LW_KEY_COLOR(ColorDownTo, 0xADB514, true)
    LW_KEY_COLOR(ColorHot, 0x9F6F1C, true)
    LW_KEY_COLOR(ColorHotTo, 0xD5C244, true)
    LW_KEY_COLOR(GlowColorHot, 0xD5C244, false)
    LW_KEY_COLOR(GlowColorDown, 0xD5C244, false)
    LW_KEY_COLOR(ShineColor, clWhite, false)
    LW_KEY_COLOR(TextColor, clBlack, true)
    LW_KEY_COLOR(SpecialTextColor, 0x000080, true)

private:
    void SetColorField(TColor &Field, TColor Value, bool Notify);
    std::unique_ptr<TFont> FFont;
};

#undef LW_KEY_COLOR

class TCustomButtonPanel : public TCustomControl
{
public:
    explicit TCustomButtonPanel(TComponent *AOwner);
    ~TCustomButtonPanel() override;
    LW_CLASSNAME(TCustomButtonPanel)

    TButtonItems *Buttons() const { return FButtons.get(); }
    void SetButtons(TButtonItems *Value) { FButtons->Assign(Value); }
    TButtonAppearance *ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(TButtonAppearance *Value) { FButtonAppearance->Assign(Value); }
    TItemLayout ButtonLayout = ilCaptionRight;
    TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
    void SetButtonPanelType(TButtonPanelType Value);
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    TSelectionColorStyle ItemColorStyle = scCustom;
    TWinControl *Edit() const { return FEdit; }
    void SetEdit(TWinControl *Value);
    TCalculatorButtonClickEvent OnButtonClick;

    // The hosting drop-down: set once by its owner.
    TLoomCustomDropDown *DropDown = nullptr;
    int HotButton() const { return FHotButton; }
    int DownButton() const { return FDownButton; }
    // The first key containing the point (right and bottom edges out), -1.
    int ButtonAt(int X, int Y) const;

    // ---- the virtual operations the panel adds, in slot order
    virtual void DrawButton(int Index, TCanvas *ACanvas);
    virtual void GetButtonsRect(TRect &R) const;
    virtual void GetMaxButtonSize(int &W, int &H);
    virtual void ClearButtons();
    virtual void ResetButtons();
    virtual void InitButtons();
    virtual void UpdateButtons();
    virtual void InvalidateButton(int Index);
    virtual void ButtonClick(int Index);

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;

private:
    void SetHotButton(int Index);
    void SetDownButton(int Index);
    // Shared by the two trackers: refuses a disabled key, clears the old.
    bool TrackButton(int &Field, int Index);
    // The key's own picture, else the list's entry; null for none.
    TGraphic *ButtonPicture(TButtonItem *Item) const;
    TSize PictureSize(TButtonItem *Item) const;
    void DrawPicture(TCanvas *ACanvas, TButtonItem *Item, int X, int Y);

    std::unique_ptr<TButtonItems> FButtons;
    std::unique_ptr<TButtonAppearance> FButtonAppearance;
    TButtonPanelType FButtonPanelType = plCalculator;
    TImageList *FImages = nullptr;
    TWinControl *FEdit = nullptr;
    int FHotButton = -1;
    int FDownButton = -1;
    int FOffsetX = 8, FOffsetY = 8;
    int FItemOffsetX = 4, FItemOffsetY = 4;
    int FCaptionGap = 0;
};
