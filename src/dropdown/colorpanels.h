#pragma once

// The panels the colour picker shows in its pop-up besides the named list:
// the colour cube (a honeycomb of 127 hexagonal cells), the spectrum (a
// 128 x 128 picture of every hue, light at the top and dark at the bottom,
// with previews of the hot and the selected colour) and the palette (a grid
// of small boxes, by default ten theme colours with five tints and shades).
// Each reports a choice through its own event; the picker then reads the
// panel's SelectedColor.

#include "dropdown/cellchoice.h"
#include "dropdown/dropdowntypes.h"
#include "dropdown/shownitems.h"
#include "platform/rtl/lists.h"
#include "platform/ui/controls.h"

#include <array>
#include <memory>

class TBitmap;
class TImage;

// The number of the spectrum's pointer in the screen's cursor table.
constexpr TCursor crSpectrumPointer = 54;

class TLoomCustomColorSelectorPanel : public TCustomControl
{
public:
    explicit TLoomCustomColorSelectorPanel(TComponent *AOwner = nullptr) : TCustomControl(AOwner) {}
    LW_CLASSNAME(TLoomCustomColorSelectorPanel)
    // A mouse button was released over the cube or the spectrum.
    TNotifyEvent OnShouldHide;

protected:
    void ShouldHide()
    {
        if (OnShouldHide)
            OnShouldHide(this);
    }
};

// ---- the cube --------------------------------------------------------------------------

class TLoomColorCubePanel : public TLoomCustomColorSelectorPanel
{
public:
    struct Cell
    {
        TPoint Center;
        TColor Color = clNone;
    };
    static constexpr int CellCount = 127;

    explicit TLoomColorCubePanel(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLoomColorCubePanel)

    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first cell of exactly that colour (none when no cell has
    // it); repaints nothing.
    void SetSelectedColor(TColor Value);
    bool ShowRGBHint() const { return FShowRGBHint; }
    void SetShowRGBHint(bool Value);
    TNotifyEvent OnSelect;

    void BuildCells();
    // No hot cell, the panel's own size.
    void ResetCube();
    // Cells 1 to 127 (index 0 unused).
    const Cell &CubeCells(int Index) const { return FCells[size_t(Index)]; }
    int SelectedIndex() const { return FSelectedIndex; }
    int HotIndex() const { return FHotIndex; }
    // The first cell whose centre is within 6 pixels of the point, -1 when none.
    int CellAt(int X, int Y) const;
    const TPoint CubeSize{6, 3};

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void DrawCell(TCanvas *Canvas, int Index);
    std::array<Cell, CellCount + 1> FCells{};
    TColor FSelectedColor = clNone;
    bool FShowRGBHint = true;
    int FSelectedIndex = -1;
    int FHotIndex = -1;
};

// ---- the spectrum ----------------------------------------------------------------------

class TLoomColorSpectrumPanel : public TLoomCustomColorSelectorPanel
{
public:
    explicit TLoomColorSpectrumPanel(TComponent *AOwner = nullptr);
    ~TLoomColorSpectrumPanel() override;
    LW_CLASSNAME(TLoomColorSpectrumPanel)

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
    TColor HotColor() const { return FHotColor; }
    TNotifyEvent OnSelect;

    // 150 x 174, the picture centred at the top, the previews below it.
    void LayoutSpectrum();
    TImage *SpectrumImage() const { return FImage; }
    TRect SelectedRect() const { return FSelectedRect; }
    TRect HotRect() const { return FHotRect; }
    // The picture: hues across, from light at the top to dark at the bottom.
    static std::unique_ptr<TBitmap> MakeSpectrum();

protected:
    void Paint() override;

private:
    // The colour under a point of the picture.
    TColor ColorAt(int X, int Y) const;
    void PaintPreview(TCanvas *Canvas, const TRect &R, TColor Color);
    TImage *FImage = nullptr;
    TColor FSelectedColor = clWhite;
    TColor FHotColor = clNone;
    TRect FHotRect;
    TRect FSelectedRect;
};

// ---- the palette -----------------------------------------------------------------------

// Where a box sits in a column group of the palette.
enum TItemPos : unsigned char { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxAppearance : public TPersistent
{
public:
    LW_CLASSNAME(TColorBoxAppearance)
    // From another box appearance: the five colours.
    void Assign(TPersistent *Source) override;

    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;
    TColor InnerBorderColorHot = 0x94E2FF;
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = 0x94E2FF;
    TNotifyEvent OnChange;
};

class TColorBoxItem : public TShownItem
{
public:
    using TShownItem::TShownItem;
    LW_CLASSNAME(TColorBoxItem)
    // From another box: Color and Enabled.
    void Assign(TPersistent *Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetShown(FColor, Value); }
    TItemPos ColorBoxPos = ipStandAlone;
    TRect Rect; // from the last layout

private:
    TColor FColor = clNone;
};

class TColorBoxItems : public TShownItems
{
public:
    explicit TColorBoxItems(TPersistent *AOwner) : TShownItems(AOwner, FactoryOf<TColorBoxItem>()) {}
    LW_CLASSNAME(TColorBoxItems)
    TColorBoxItem *Add() { return static_cast<TColorBoxItem *>(TCollection::Add()); }
    TColorBoxItem *Insert(int Index) { return static_cast<TColorBoxItem *>(TCollection::Insert(Index)); }
    TColorBoxItem *Items(int Index) const { return ItemsAs<TColorBoxItem>(Index); }
};

class TCustomColorSelector : public TLoomCustomColorSelectorPanel
{
public:
    explicit TCustomColorSelector(TComponent *AOwner = nullptr);
    ~TCustomColorSelector() override;
    LW_CLASSNAME(TCustomColorSelector)

    TColorBoxAppearance *ColorBoxAppearance() const { return FAppearance.get(); }
    void SetColorBoxAppearance(TColorBoxAppearance *Value) { FAppearance->Assign(Value); }
    TColorBoxItems *Items() const { return FItems.get(); }
    void SetItems(TColorBoxItems *Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FChoice.Index(); }
    void SetItemIndex(int Value);
    int ItemHot() const { return FChoice.Hot(); }
    void SetItemHot(int Value);
    int ColumnGap() const { return FColumnGap; }
    void SetColumnGap(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int Value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int Value);
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    // A named style gives the box appearance its hot and selected colours.
    void SetItemColorStyle(TSelectionColorStyle Value);
    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first box of exactly that colour, or clears the selection.
    void SetSelectedColor(TColor Value);
    TNotifyEvent OnItemSelect;

    // The 60 theme colours (the list is cleared first).
    void AddThemeColors();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Page Up to Down (33 to 40); the rest is ignored.
    void HandleKey(WORD Key, bool EditorEnabled, bool DroppedDown);
    int BoxAtPos(int X, int Y) const;

    int OffSetX = 4, OffSetY = 4;

    // ---- the virtual operations, in slot order
    virtual void DrawBox(int Index, TCanvas *Canvas);
    virtual void GetContentRect(TRect &R) const;
    virtual void GetBoxSize(TSize &Size) const;
    virtual void UpdateLayout();
    virtual void InvalidateBox(int Index);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;

private:
    bool IsDisabledBox(int Index) const;
    // Up and Down with the pop-up open: a whole row.
    void SelectRow(int Delta);
    std::unique_ptr<TColorBoxAppearance> FAppearance;
    std::unique_ptr<TColorBoxItems> FItems;
    TCellChoice FChoice;
    int FColumnGap = 4;
    int FColumns = 10;
    int FColorBoxHeight = 12;
    int FColorBoxWidth = 12;
    TSelectionColorStyle FItemColorStyle = scCustom;
    TColor FSelectedColor = clNone;
};
