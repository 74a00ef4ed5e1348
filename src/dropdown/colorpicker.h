#pragma once

// TLoomColorPickerDropDown: the drop-down whose value is a colour. The edit
// shows a box in the selected colour and a text for it (the item caption,
// or a hex, web-name, RGB or HTML form); the text cannot be typed. The
// pop-up offers the colour as a list of named colours, a palette of theme
// colours, a honeycomb colour cube or a hue spectrum. Choosing a colour
// closes the pop-up as accepted and fires OnSelect.

#include "dropdown/colorpanels.h"
#include "dropdown/customdropdown.h"
#include "dropdown/itemselector.h"

class TTimer;

enum TColorSelectionStyle : unsigned char { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText : unsigned char { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

using TDrawSelectedColorEvent = std::function<void(TObject *Sender, TCanvas *Canvas, TRect R)>;

class TColorItem : public TCaptionItem
{
public:
    using TCaptionItem::TCaptionItem;
    LW_CLASSNAME(TColorItem)
    // From another colour item: Caption, Color (notifying), Enabled, Hint.
    void Assign(TPersistent *Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetShown(FColor, Value); }
    QString Hint;

private:
    TColor FColor = clNone;
};

class TColorItems : public TShownItems
{
public:
    explicit TColorItems(TPersistent *AOwner) : TShownItems(AOwner, FactoryOf<TColorItem>()) {}
    LW_CLASSNAME(TColorItems)
    TColorItem *Add() { return static_cast<TColorItem *>(TCollection::Add()); }
    TColorItem *Insert(int Index) { return static_cast<TColorItem *>(TCollection::Insert(Index)); }
    TColorItem *Items(int Index) const { return ItemsAs<TColorItem>(Index); }
};

// The web name of a colour (system colours resolved first): a name of the
// table of named web colours, else "#RRGGBB".
QString ColorToWebName(TColor Color);

class TLoomColorPickerDropDown : public TLoomCustomDropDown
{
public:
    explicit TLoomColorPickerDropDown(TComponent *AOwner = nullptr);
    ~TLoomColorPickerDropDown() override;
    LW_CLASSNAME(TLoomColorPickerDropDown)

    int Columns = 1;
    TColorItems *Colors() const { return FColors.get(); }
    void SetColors(TColorItems *Value) { FColors->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int ColorBoxHeight = 14;
    int ColorBoxWidth = 14;
    TItemLayout Layout = ilCaptionRight;
    TItemAppearance *ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance *Value) { FItemAppearance->Assign(Value); }
    TColorValueText ColorValueText = cvtNone;
    TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first colour item of exactly that colour, when there is one.
    void SetSelectedColor(TColor Value);
    QString SelectedColorText() const;
    // Appends the sixteen standard colours (the list is not cleared).
    void AddDefaultColors();

    TNotifyEvent OnSelect;
    TDrawSelectedColorEvent OnDrawSelectedColor;
    TItemSelectorDrawItemEvent OnDrawColor;

    // The panels, once made (null before their style first needs them).
    TLoomCustomItemSelector *ItemSelector() const { return FItemSelector; }
    TCustomColorSelector *ColorSelector() const { return FColorSelector; }
    TLoomColorCubePanel *ColorCubePanel() const { return FCubePanel; }
    TLoomColorSpectrumPanel *SpectrumPanel() const { return FSpectrumPanel; }
    const QString &CurSearch() const { return FCurSearch.Text(); }
    TTimer *KeyTimer() const { return FCurSearch.Timer(); }

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TRAZStyle AStyle) override;
    void ClosePopup(bool Cancel) override;

protected:
    void BuildPopup() override;
    void PrepareDropDown() override;
    void PlaceDropDownControl() override;
    void SizePopup() override;
    void PopupDestroyed(TObject *Sender) override;
    void WheelDown() override;
    void WheelUp() override;
    void DrawFocusedValue() override;
    void CreateWnd() override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void DrawSelectedColor();
    // Makes the current style's panel (first time) and makes it the content.
    void PlacePanel();
    void PreparePanel();
    void RefreshList();
    void SizeFixedPopup();
    void SizeListPopup();
    void ListSelected();
    void PaletteSelected();
    void PanelSelected(TColor Color);
    // Keys with the list: step 3 of the key handling.
    void ListKey(WORD Key, bool EnterHandled);
    // Selects an index of the list with the pop-up kept open.
    void SelectInList(int Index);
    void Wheel(bool Down);
    void KeyDownMessage(TMessage &Message);

    std::unique_ptr<TColorItems> FColors;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TLoomCustomItemSelector *FItemSelector = nullptr;
    TCustomColorSelector *FColorSelector = nullptr;
    TLoomColorCubePanel *FCubePanel = nullptr;
    TLoomColorSpectrumPanel *FSpectrumPanel = nullptr;
    int FItemIndex = -1;
    int FOldItemIndex = -1;
    TColor FSelectedColor = clNone;
    TColor FOldSelectedColor = clNone;
    TColorSelectionStyle FColorSelectionStyle = csList;
    bool FShowText = true;
    bool FInternalCall = false;
    bool FPickerClosing = false;
    bool FDefaultsAdded = false;
    TTypeAhead FCurSearch{this};
};
