#pragma once

// Two drop-downs over the item selector:
// TLoomDetailDropDown lists detail items (caption, image and a note of
// formatted text under the caption) in one column of fixed-height rows; the
// edit can be typed into and completes to the first matching caption.
// TLoomImagePickerDropDown shows the selected image in its edit area and
// opens a grid of images (from the designer, an image list or the picture
// files of a folder) with a settable number of columns.
//
// Both keep the index selected when the pop-up opened (a cancelled close
// restores it), a type-ahead text cleared 500 ms after the last key, and an
// internal-call flag so that selections made by keys or the wheel do not
// close the pop-up.

#include "dropdown/customdropdown.h"
#include "dropdown/itemselector.h"

class TTimer;

using TDrawSelectedImageEvent = std::function<void(TObject *Sender, TCanvas *Canvas, TRect R)>;

// What an item of both pickers has besides its caption: an image of the
// image list (a change tells the collection) or a picture of its own.
class TSelectableItem : public TCaptionItem
{
public:
    explicit TSelectableItem(TCollection *ACollection);
    ~TSelectableItem() override;
    LW_CLASSNAME(TSelectableItem)
    void Assign(TPersistent *Source) override;

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { SetShown(FImageIndex, Value); }
    TPicture *Image() const { return FImage.get(); }
    void SetImage(TPicture *Value) { FImage->Assign(Value); }

private:
    int FImageIndex = -1;
    std::unique_ptr<TPicture> FImage;
};

class TSelectableItems : public TShownItems
{
public:
    using TShownItems::TShownItems;
    LW_CLASSNAME(TSelectableItems)
};

class TDetailItem : public TSelectableItem
{
public:
    using TSelectableItem::TSelectableItem;
    LW_CLASSNAME(TDetailItem)
    void Assign(TPersistent *Source) override;

    QString Notes;
    int Tag = 0;
    TObject *ItemObject = nullptr; // not owned
};

class TDetailItems : public TSelectableItems
{
public:
    explicit TDetailItems(TPersistent *AOwner) : TSelectableItems(AOwner, FactoryOf<TDetailItem>()) {}
    LW_CLASSNAME(TDetailItems)
    TDetailItem *Add() { return static_cast<TDetailItem *>(TCollection::Add()); }
    TDetailItem *Insert(int Index) { return static_cast<TDetailItem *>(TCollection::Insert(Index)); }
    TDetailItem *Items(int Index) const { return ItemsAs<TDetailItem>(Index); }
    // The first item whose caption equals Text exactly, -1 when none.
    int IndexOf(const QString &Text) const;
};

// What the two pickers share: the selector in the pop-up, the remembered
// index, the type-ahead and the keys that step the selection.
class TSelectorDropDown : public TLoomCustomDropDown
{
public:
    explicit TSelectorDropDown(TComponent *AOwner);
    ~TSelectorDropDown() override;
    LW_CLASSNAME(TSelectorDropDown)

    TItemLayout Layout = ilCaptionRight;
    TItemAppearance *ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance *Value) { FItemAppearance->Assign(Value); }
    TLoomCustomItemSelector *Selector() const { return FSelector; }
    const QString &TypeAhead() const { return FTypeAhead.Text(); }
    TTimer *KeyTimer() const { return FTypeAhead.Timer(); }

    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value) = 0;
    TNotifyEvent OnSelect;
    TDrawSelectedImageEvent OnDrawSelectedImage;

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TRAZStyle AStyle) override;
    void ClosePopup(bool Cancel) override;

protected:
    virtual TSelectableItems *SelectableItems() const = 0;
    int Count() const { return SelectableItems()->Count(); }
    // The selector filled from the items.
    virtual void FillSelector() = 0;
    // A selection the user made in the selector (click or Enter).
    virtual void SelectorSelected() = 0;
    // A step of the mouse wheel, down or up.
    virtual void Wheel(bool Down) = 0;

    void BuildPopup() override;
    void PrepareDropDown() override;
    void PopupSizing(TObject *Sender) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void PopupDestroyed(TObject *Sender) override;
    void WheelDown() override;
    void WheelUp() override;

    // The selector filled with Items, Columns to a row, Index selected.
    void FillFrom(TSelectableItems *Items, int Columns, int Index);
    // Selects Index in the selector as an internal call and scrolls it in.
    void SelectInList(int Index);
    // Runs Step on the selector as an internal call.
    void Internal(const std::function<void()> &Step);
    // The selector's steps of the navigation keys; Down and Up move by Rows.
    void NavigationKey(WORD Key, int Rows);

    TLoomCustomItemSelector *FSelector = nullptr;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TTypeAhead FTypeAhead{this};
    int FItemIndex = -1;
    int FOpenIndex = -1;
    bool FInternalCall = false;
    bool FPickerClosing = false;
};

class TLoomDetailDropDown : public TSelectorDropDown
{
public:
    explicit TLoomDetailDropDown(TComponent *AOwner = nullptr);
    ~TLoomDetailDropDown() override;
    LW_CLASSNAME(TLoomDetailDropDown)

    TDetailItems *Items() const { return FItems.get(); }
    void SetItems(TDetailItems *Value) { FItems->Assign(Value); }
    void SetItemIndex(int Value) override;
    int ItemHeight = 22;
    TFont *CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(TFont *Value) { FCaptionFont->Assign(Value); }
    TFont *NotesFont() const { return FNotesFont.get(); }
    void SetNotesFont(TFont *Value) { FNotesFont->Assign(Value); }

protected:
    TSelectableItems *SelectableItems() const override { return FItems.get(); }
    void FillSelector() override;
    void SelectorSelected() override;
    void Wheel(bool Down) override;
    void BuildPopup() override;
    void OpenPopup() override;
    void SizePopup() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void Change() override;
    void WndProc(TMessage &Message) override;

private:
    void DrawRow(TCanvas *Canvas, TRect R, int Index);
    // Shows an item's caption as it is, not completed to another one.
    void ShowCaption(const QString &S);

    std::unique_ptr<TDetailItems> FItems;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TFont> FNotesFont;
    bool FAutoComplete = true;
    bool FCompleting = false;
};

class TImageItem : public TSelectableItem
{
public:
    using TSelectableItem::TSelectableItem;
    LW_CLASSNAME(TImageItem)
    void Assign(TPersistent *Source) override;

    QString Hint;
};

class TImageItems : public TSelectableItems
{
public:
    explicit TImageItems(TPersistent *AOwner) : TSelectableItems(AOwner, FactoryOf<TImageItem>()) {}
    LW_CLASSNAME(TImageItems)
    TImageItem *Add() { return static_cast<TImageItem *>(TCollection::Add()); }
    TImageItem *Insert(int Index) { return static_cast<TImageItem *>(TCollection::Insert(Index)); }
    TImageItem *Items(int Index) const { return ItemsAs<TImageItem>(Index); }
};

class TLoomImagePickerDropDown : public TSelectorDropDown
{
public:
    explicit TLoomImagePickerDropDown(TComponent *AOwner = nullptr);
    ~TLoomImagePickerDropDown() override;
    LW_CLASSNAME(TLoomImagePickerDropDown)

    int Columns = 1;
    TImageItems *Items() const { return FItems.get(); }
    void SetItems(TImageItems *Value) { FItems->Assign(Value); }
    void SetItemIndex(int Value) override;
    // The selected item's image index (-1 without one); writing selects the
    // first item with that image index, or nothing.
    int ImageIndex() const;
    void SetImageIndex(int Value);
    // One item per file matching the mask (a folder and a file pattern);
    // a file that is no picture leaves an item with an empty picture.
    void AddImagesFromFolder(const QString &AFolder, bool SetImageCaption);
    // One item per image of Images.
    void AddImagesFromImageList();

    TItemSelectorDrawItemEvent OnDrawItem;

protected:
    TSelectableItems *SelectableItems() const override { return FItems.get(); }
    void FillSelector() override;
    void SelectorSelected() override;
    void Wheel(bool Down) override;
    void PrepareDropDown() override;
    void SizePopup() override;
    void DrawFocusedValue() override;
    void WndProc(TMessage &Message) override;

private:
    void DrawSelectedImage();

    std::unique_ptr<TImageItems> FItems;
};
