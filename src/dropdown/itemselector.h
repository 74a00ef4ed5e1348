#pragma once

// The item selector: the scrolling grid of selectable items in the pop-ups
// of the colour, detail and image drop-downs. Every item is a cell of one
// size with an HTML caption and, beside, above or below it, a colour box or
// an image; one item can be hot (under the mouse, or moved to by keys) and
// one selected, both painted with the gradients of the item appearance.
//
// TLoomCustomItemSelector is the scrolling container that owns the data;
// TCustomItemSelector, its only child, lays the cells out, sizes itself to
// them, paints, hit-tests and keeps the hot and selected indexes. The owning
// drop-down forwards keys to the container's navigation; the selector reads
// no keys itself.

#include "dropdown/cellchoice.h"
#include "dropdown/itemappearance.h"
#include "dropdown/shownitems.h"
#include "platform/rtl/lists.h"
#include "platform/ui/controls.h"
#include "platform/ui/images.h"
#include "platform/ui/scrollbox.h"

#include <QString>
#include <functional>
#include <memory>

class TLoomCustomItemSelector;
class TTimer;

// Ordinals are stored with forms: the orders are fixed.
enum TSelectorType : unsigned char { stImage, stColor };
enum TItemLayout : unsigned char { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };

using TItemSelectorDrawItemEvent = std::function<void(TObject *Sender, TCanvas *Canvas, TRect R, int Index)>;
using TItemSizeEvent = std::function<void(TObject *Sender, TSize &ASize)>;

class TSelectorItem : public TCaptionItem
{
public:
    explicit TSelectorItem(TCollection *ACollection);
    ~TSelectorItem() override;
    LW_CLASSNAME(TSelectorItem)
    // From another item: Caption, Color, ImageIndex (notifying), Image,
    // Enabled and Hint.
    void Assign(TPersistent *Source) override;

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { SetShown(FImageIndex, Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetShown(FColor, Value); }
    // Drawn in place of the image-list image when it holds a graphic.
    TPicture *Image() const { return FImage.get(); }
    void SetImage(TPicture *Value) { FImage->Assign(Value); }
    bool HasImage() const;

    QString Hint;
    TRect Rect; // the cell in panel coordinates, from the last layout pass

private:
    int FImageIndex = -1;
    TColor FColor = clNone;
    std::unique_ptr<TPicture> FImage;
};

class TSelectorItems : public TShownItems
{
public:
    explicit TSelectorItems(TPersistent *AOwner) : TShownItems(AOwner, FactoryOf<TSelectorItem>()) {}
    LW_CLASSNAME(TSelectorItems)
    TSelectorItem *Add() { return static_cast<TSelectorItem *>(TCollection::Add()); }
    TSelectorItem *Insert(int Index) { return static_cast<TSelectorItem *>(TCollection::Insert(Index)); }
    TSelectorItem *Items(int Index) const { return ItemsAs<TSelectorItem>(Index); }
};

// The text typed into an open item list to look an item up, forgotten when
// the 500 ms timer a key starts runs out. The timer is a component of the
// owner, which hands its removal notices on (Removed).
class TTypeAhead
{
public:
    explicit TTypeAhead(TComponent *AOwner);
    ~TTypeAhead();
    TTypeAhead(const TTypeAhead &) = delete;
    TTypeAhead &operator=(const TTypeAhead &) = delete;

    const QString &Text() const { return FText; }
    TTimer *Timer() const { return FTimer; }
    // The text with C added; the timer runs.
    const QString &Add(QChar C);
    void Removed(TComponent *AComponent);

private:
    TTimer *FTimer = nullptr;
    QString FText;
};

// The inner panel.
class TCustomItemSelector : public TCustomControl
{
public:
    // Raises "Invalid parent" unless AOwner is a TLoomCustomItemSelector.
    explicit TCustomItemSelector(TComponent *AOwner);
    ~TCustomItemSelector() override;
    LW_CLASSNAME(TCustomItemSelector)

    TLoomCustomItemSelector *LoomItemSelector() const { return FOwner; }
    int ItemIndex() const { return FChoice.Index(); }
    void SetItemIndex(int Value);
    int ItemHot() const { return FChoice.Hot(); }
    void SetItemHot(int Index);

    // The owner's settings.
    int Columns() const;
    TSelectorItems *Items() const;
    TSelectorType SelectorType() const;
    TItemLayout ItemLayout() const;
    TImageList *Images() const;
    TSelectionColorStyle ItemColorStyle() const;
    TColor ItemColorHot() const;
    TColor ItemColorHotTo() const;
    TColor ItemColorSelected() const;
    TColor ItemColorSelectedTo() const;
    int ColorBoxHeight() const;
    int ColorBoxWidth() const;

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Selects the first enabled-or-not item whose plain, trimmed, upper-cased
    // caption begins with S (S is compared as given).
    bool LookupItem(const QString &S);
    // The first item containing the point, -1 when none.
    int ItemAtPos(int X, int Y) const;
    TRect GetItemRect(int Index) const;
    void DrawAllItems(TCanvas *Canvas);

    int OffSetX = 2, OffSetY = 2;         // outer margin
    int ItemOffSetX = 4, ItemOffSetY = 4; // cell inset
    int CaptionGap = 4;                   // between a caption and its box or image
    TNotifyEvent OnItemSelect;

    // ---- the virtual operations, in slot order
    virtual void DrawItem(int Index, TCanvas *Canvas);
    virtual void GetContentRect(TRect &R) const;
    virtual void GetItemSize(TSize &Size);
    virtual void InvalidateItem(int Index);
    virtual void UpdateItemRects();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;

private:
    bool IsDisabledItem(int Index) const;
    TLoomCustomItemSelector *FOwner;
    TCellChoice FChoice;
};

class TLoomCustomItemSelector : public TScrollingWinControl
{
public:
    explicit TLoomCustomItemSelector(TComponent *AOwner = nullptr);
    ~TLoomCustomItemSelector() override;
    LW_CLASSNAME(TLoomCustomItemSelector)

    TCustomItemSelector *Panel() const { return FPanel; }

    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    TSelectorItems *Items() const { return FItems.get(); }
    void SetItems(TSelectorItems *Value) { FItems->Assign(Value); }
    int ItemIndex() const;
    void SetItemIndex(int Value);
    int ItemHot() const;
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType Value);
    // Takes effect at the next layout pass.
    TItemLayout ItemLayout = ilCaptionRight;
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value);
    TItemAppearance *ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance *Value) { FItemAppearance->Assign(Value); }
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int Value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int Value);

    TNotifyEvent OnItemSelect;
    TItemSelectorDrawItemEvent OnDrawItem;
    TItemSizeEvent OnItemSize;

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const QString &S);
    void UpdateSelectorPanel();
    // Scrolls vertically until the item is in view.
    void ScrollItemInView(int Index);
    int GetVisibleItemCount() const;
    // The panel's size, 100 x 50 without one.
    TSize GetPanelSize() const;

protected:
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TCustomItemSelector *FPanel = nullptr;
    std::unique_ptr<TSelectorItems> FItems;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    int FColumns = 1;
    TSelectorType FSelectorType = stImage;
    TImageList *FImages = nullptr;
    int FColorBoxHeight = 14;
    int FColorBoxWidth = 14;
};
