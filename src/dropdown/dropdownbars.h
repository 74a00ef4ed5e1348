#pragma once

// The header and footer bars of a drop-down's pop-up: a gradient or solid
// background with a border, an optional image and an HTML caption from the
// drop-down's header or footer look; the footer offers a size grip that
// sizes the pop-up. The bars' gradient buttons are rebuilt from the
// drop-down's look each time the pop-up prepares itself.

#include "controls/dropdown_appearance.h"
#include "dropdown/dropdowntypes.h"
#include "platform/ui/controls.h"

#include <memory>
#include <vector>

class TImageList;
class TLoomButton;
class TLoomCustomDropDown;

// The list a bar keeps its created buttons in. Reading or writing at or
// past the end raises an error instead of reaching outside the list.
class TDbgList
{
public:
    int Count() const { return int(FItems.size()); }
    void Add(void *Item) { FItems.push_back(Item); }
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    void *Items(int Index) const;
    void SetItems(int Index, void *Item);
    // Cleared, then every entry of Source in order.
    void AssignList(const TDbgList &Source) { FItems = Source.FItems; }

private:
    std::vector<void *> FItems;
};

class TLoomDropDownBar : public TCustomControl
{
public:
    ~TLoomDropDownBar() override;
    LW_CLASSNAME(TLoomDropDownBar)

    // Links the bar to a drop-down: its images and its look copied in.
    void SetLoomDropDown(TLoomCustomDropDown *Value);
    TLoomCustomDropDown *LoomDropDown() const { return FLoomDropDown; }
    void UpdateButtons();
    // The button collection of the linked drop-down's look (none without one).
    TDropDownButtons *Buttons() const;
    // The created buttons, in collection order.
    int ButtonCount() const { return FButtonList.Count(); }
    TLoomButton *CreatedButton(int Index) const { return static_cast<TLoomButton *>(FButtonList.Items(Index)); }
    const TDbgList &ButtonList() const { return FButtonList; }
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    TDropDownBarAppearance *BarAppearance() const { return FAppearance.get(); }

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

protected:
    TLoomDropDownBar(TComponent *AOwner, std::unique_ptr<TDropDownBarAppearance> Look, bool Footer);
    virtual void BuildButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    virtual void RefreshButtons();
    // Where the buttons go (client coordinates).
    virtual TRect ButtonArea() const;
    // The click of a created button, reported with its item index.
    virtual void ButtonClicked(int Index) = 0;
    void Paint() override;
    void Resize() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // The look the bar copies from the drop-down.
    virtual TDropDownBarAppearance *SourceLook() const = 0;
    virtual void PaintGrip(TCanvas *) {}

    std::unique_ptr<TDropDownBarAppearance> FAppearance;
    TLoomCustomDropDown *FLoomDropDown = nullptr;
    TImageList *FImages = nullptr;
    bool FFooter = false;
    TDbgList FButtonList;
};

class TLoomHeader : public TLoomDropDownBar
{
public:
    explicit TLoomHeader(TComponent *AOwner);
    LW_CLASSNAME(TLoomHeader)
    THeaderAppearance *Appearance() const { return static_cast<THeaderAppearance *>(FAppearance.get()); }
    void SetAppearance(THeaderAppearance *Value) { FAppearance->Assign(Value); }

protected:
    TDropDownBarAppearance *SourceLook() const override;
    void ButtonClicked(int Index) override;
};

class TLoomFooter : public TLoomDropDownBar
{
public:
    explicit TLoomFooter(TComponent *AOwner);
    LW_CLASSNAME(TLoomFooter)
    TFooterAppearance *Appearance() const { return static_cast<TFooterAppearance *>(FAppearance.get()); }
    void SetAppearance(TFooterAppearance *Value) { FAppearance->Assign(Value); }
    // The look's SizeGrip on, a drop-down linked and its DropDownSizeable on.
    bool SizeGripShown() const;

protected:
    TDropDownBarAppearance *SourceLook() const override;
    TRect ButtonArea() const override;
    void ButtonClicked(int Index) override;
    void PaintGrip(TCanvas *Canvas) override;
    void WndProc(TMessage &Message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool InGrip(int X, int Y) const { return X > Width() - 12 && Y > Height() - 15; }
    void RestoreCursor();
    TCursor FOldCursor = 0;
};
