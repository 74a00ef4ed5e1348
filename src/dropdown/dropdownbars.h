#pragma once

// The header and footer bars of a drop-down's pop-up: a gradient or solid
// background with a border, an optional image and an HTML caption from the
// drop-down's header or footer look; the footer offers a size grip that
// sizes the pop-up. The bars' buttons (the look's button collection) come
// with the gradient button; until then a bar shows none.

#include "controls/dropdown_appearance.h"
#include "dropdown/dropdowntypes.h"
#include "platform/ui/controls.h"

#include <memory>

class TImageList;
class TLoomCustomDropDown;

class TLoomDropDownBar : public TCustomControl
{
public:
    ~TLoomDropDownBar() override;
    LW_CLASSNAME(TLoomDropDownBar)

    // Links the bar to a drop-down: its images and its look copied in.
    void SetLoomDropDown(TLoomCustomDropDown *Value);
    TLoomCustomDropDown *LoomDropDown() const { return FLoomDropDown; }
    void UpdateButtons();
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    TDropDownBarAppearance *BarAppearance() const { return FAppearance.get(); }

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

protected:
    TLoomDropDownBar(TComponent *AOwner, std::unique_ptr<TDropDownBarAppearance> Look, bool Footer);
    virtual void BuildButtons() {}
    virtual void ClearButtons() {}
    virtual void ArrangeButtons() {}
    virtual void RefreshButtons() {}
    void Paint() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // The look the bar copies from the drop-down.
    virtual TDropDownBarAppearance *SourceLook() const = 0;
    virtual void PaintGrip(TCanvas *) {}

    std::unique_ptr<TDropDownBarAppearance> FAppearance;
    TLoomCustomDropDown *FLoomDropDown = nullptr;
    TImageList *FImages = nullptr;
    bool FFooter = false;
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
