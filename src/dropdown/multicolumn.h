#pragma once

// TLoomMultiColumnDropDown: a drop-down edit whose pop-up lists items in
// several columns under a header row. One column (LookupColumn) gives the
// text the edit shows for the chosen item and the text typing is completed
// and searched against. The pop-up content is TLoomColGrid, a read-only list
// on the platform's string grid that paints every cell itself.
//
// The column and item collections (TDropDownColumn(s), TDropDownItem(s)) are
// shared with the grid drop-down (griddropdown.h). An item with fewer texts
// than a column needs reads as an empty text in that column everywhere:
// painting, completion, the searches.

#include "dropdown/customdropdown.h"
#include "dropdown/lookuplist.h"
#include "platform/rtl/lists.h"
#include "platform/ui/grids.h"

#include <QString>
#include <functional>
#include <memory>

class TLoomMultiColumnDropDown;

// Ordinals are stored with forms: the orders are fixed.
enum TColumnType : unsigned char { ctText, ctImage };

using TGetCellTextEvent = std::function<void(TObject *Sender, int Column, int Row, QString &Text)>;
using TDropDownDrawCellEvent = std::function<void(TObject *Sender, int Column, int Row, TCanvas *ACanvas, TRect &ARect)>;
using TGetCellPropEvent =
    std::function<void(TObject *Sender, int Column, int Row, TFont *Font, TColor &AColor, TColor &AColorTo)>;

class TDropDownColumn : public TCollectionItem
{
public:
    explicit TDropDownColumn(TCollection *ACollection);
    ~TDropDownColumn() override;
    LW_CLASSNAME(TDropDownColumn)
    void Assign(TPersistent *Source) override;

    int Width = 80;
    TColor Color = clWhite;
    TAlignment Alignment = taLeftJustify;
    bool Ellipsis = false;
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TColumnType ColumnType = ctText;
    QString Header;
    bool Wordwrap = false;
    bool AutoSize = false;

private:
    std::unique_ptr<TFont> FFont;
};

class TDropDownColumns : public TOwnedCollection
{
public:
    explicit TDropDownColumns(TPersistent *AOwner) : TOwnedCollection(AOwner, FactoryOf<TDropDownColumn>()) {}
    LW_CLASSNAME(TDropDownColumns)
    TDropDownColumn *Add() { return static_cast<TDropDownColumn *>(TCollection::Add()); }
    TDropDownColumn *Insert(int Index) { return static_cast<TDropDownColumn *>(TCollection::Insert(Index)); }
    TDropDownColumn *Items(int Index) const { return ItemsAs<TDropDownColumn>(Index); }
    void SetItems(int Index, TDropDownColumn *Value) { Items(Index)->Assign(Value); }
    TNotifyEvent OnChange; // declared for forms; nothing fires it
};

class TDropDownItem : public TCollectionItem
{
public:
    explicit TDropDownItem(TCollection *ACollection);
    ~TDropDownItem() override;
    LW_CLASSNAME(TDropDownItem)
    // Copies ImageIndex and the texts: a copied list keeps its contents.
    void Assign(TPersistent *Source) override;

    int ImageIndex = -1;
    TStringList *Text() const { return FText.get(); }
    void SetText(TStrings *Value) { FText->Assign(Value); }
    // The text of column Column, empty when the item has none.
    QString TextOf(int Column) const;

private:
    std::unique_ptr<TStringList> FText;
};

class TDropDownItems : public TOwnedCollection
{
public:
    explicit TDropDownItems(TPersistent *AOwner) : TOwnedCollection(AOwner, FactoryOf<TDropDownItem>()) {}
    LW_CLASSNAME(TDropDownItems)
    TDropDownItem *Add() { return static_cast<TDropDownItem *>(TCollection::Add()); }
    TDropDownItem *Insert(int Index) { return static_cast<TDropDownItem *>(TCollection::Insert(Index)); }
    TDropDownItem *Items(int Index) const { return ItemsAs<TDropDownItem>(Index); }
    void SetItems(int Index, TDropDownItem *Value) { Items(Index)->Assign(Value); }
    // The first item with exactly Value as its text of Column, -1 when none.
    int IndexInColumn(int Column, const QString &Value) const;
    TNotifyEvent OnChange; // declared for forms; nothing fires it
};

// Column widths scaled to a width W: every width times W / (1 + the sum of
// the widths), rounded half to even, a positive carry adding a pixel once it
// passes 1.
std::vector<int> ScaleColumnWidths(const std::vector<int> &Widths, int W);

// What the lists of both column-list drop-downs do with the pointer: a
// press or a key confirms the row it reaches, a release on a data row picks
// it (DoSelect), a wheel step moves the row without confirming it. Skip
// tells the cells a release does not pick.
template <class Grid>
class TColumnListGrid : public Grid
{
public:
    using Grid::Grid;
    TNotifyEvent OnSelect;
    TImageList *Images = nullptr;
    TColor HeaderColor = clWhite, HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    TColor LineColor = 0x808080;
    TColor FixedLineColor = 0;
    bool ConfirmSelection() const { return FConfirmSelection; }
    void SetConfirmSelection(bool Value) { FConfirmSelection = Value; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }
    int GetTotalWidth() { return ListTotalWidth(this); }
    virtual void DoSelect()
    {
        if (OnSelect)
            OnSelect(this);
    }
    // What the list takes from its drop-down Dd when it opens: the column
    // widths, the header and line looks, the images and the row heights.
    template <class D> void TakeDropDownLook(const D *Dd, TDropDownColumns *Columns)
    {
        for (int c = 0; c < Columns->Count(); ++c)
            this->SetColWidths(c, Columns->Items(c)->Width);
        LineColor = Dd->LineColor;
        FixedLineColor = Dd->FixedLineColor;
        HeaderColor = Dd->HeaderColor;
        HeaderColorTo = Dd->HeaderColorTo;
        HeaderHeight = Dd->HeaderHeight;
        Images = Dd->Images();
        this->SetDefaultRowHeight(Dd->DropDownRowHeight);
        this->SetRowHeights(0, Dd->HeaderHeight);
    }

protected:
    // A key reaching the list confirms the row it moves to; Alt+Up and
    // Alt+Down go to the drop-down's edit, which closes the pop-up (true:
    // the key is done).
    bool KeyToDropDown(WORD Key, TShiftState Shift, TWinControl *DropDown)
    {
        FConfirmSelection = true;
        if (!(Shift & ssAlt) || (Key != VK_UP && Key != VK_DOWN))
            return false;
        if (DropDown)
            SendMessage(DropDown->Handle(), WM_KEYDOWN, Key, 0);
        return true;
    }
    // Tab is not the list's: it leaves through the drop-down.
    void WndProc(TMessage &Message) override
    {
        if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_TAB)
            return;
        Grid::WndProc(Message);
    }
    virtual bool Unpicked(int ACol, int ARow) { return ACol < 0 || ARow < 0; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        FConfirmSelection = true;
        FOldRow = this->Row();
        Grid::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        Grid::MouseUp(Button, Shift, X, Y);
        int c = 0, r = 0;
        this->MouseToCell(X, Y, c, r);
        if (r >= this->FixedRows() && r < this->RowCount() && !Unpicked(c, r))
            DoSelect();
    }
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override
    {
        return Wheel([&] { return Grid::DoMouseWheelDown(Shift, MousePos); });
    }
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override
    {
        return Wheel([&] { return Grid::DoMouseWheelUp(Shift, MousePos); });
    }
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        Grid::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Images)
            Images = nullptr;
    }
    int FOldRow = 0;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;

private:
    bool Wheel(const std::function<bool()> &Step)
    {
        FMouseWheelSelection = true;
        FConfirmSelection = false;
        const bool handled = Step();
        FMouseWheelSelection = false;
        return handled;
    }
};

// The pop-up list of the multi-column drop-down.
class TLoomColGrid : public TColumnListGrid<TStringGrid>
{
public:
    explicit TLoomColGrid(TComponent *AOwner = nullptr);
    ~TLoomColGrid() override;
    LW_CLASSNAME(TLoomColGrid)

    void SetDropDown(TLoomMultiColumnDropDown *Value) { FLoomDropDown = Value; }
    TLoomMultiColumnDropDown *DropDown() const { return FLoomDropDown; }
    void LoadFromDropDown();
    void AutoSizeColumn(int Column);
    void AutoSizeFlaggedColumns();
    void AutoSizeRowHeights();

    TDropDownColumns *Columns() const { return FColumns.get(); }
    TFont *HeaderFont() const { return FHeaderFont.get(); }
    int LineWidth() const { return FGridLineWidth; }
    void SetLineWidth(int Value);
    TGetCellTextEvent OnGetCellText; // published, never fired
    TGetCellPropEvent OnGetCellProp; // published, never fired

protected:
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    // Arrows, Tab, Enter and Escape are the list's own.
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; }

private:
    TLoomMultiColumnDropDown *FLoomDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    int FGridLineWidth = 1;
};

// What the multi-column and the grid drop-down share: the columns and items,
// the lookup column the edit shows and typing completes from, the header and
// line looks, and the keys of the edit.
class TColumnListDropDown : public TLoomCustomDropDown
{
public:
    explicit TColumnListDropDown(TComponent *AOwner);
    ~TColumnListDropDown() override;
    LW_CLASSNAME(TColumnListDropDown)

    TDropDownColumns *Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns *Value) { FColumns->Assign(Value); }
    TDropDownItems *Items() const { return FItems.get(); }
    void SetItems(TDropDownItems *Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value) = 0;
    int LookupColumn = 0;
    bool CaseSensitive = false;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    TColor HeaderColor = clWhite, HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    TFont *HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont *Value) { FHeaderFont->Assign(Value); }
    TColor LineColor = 0xC0C0C0;
    TColor FixedLineColor = 0;
    TColor SelectionTextColor = 0;
    bool MatchCase = false;
    bool MatchStart = true; // stored only
    // Enter acts as Tab (this control's own switch).
    bool ItemReturnIsTab = false;

    // The number of items.
    int RowCount() const { return FItems->Count(); }
    void BeginUpdate() {}
    // Rebuilds the lookup list from Items; call it after filling Items.
    void EndUpdate() { FLookup.Rebuild(FItems.get(), LookupColumn); }
    const QString &LookupEntry() const { return FLookup.Entry; }

    TNotifyEvent OnSelect;

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TRAZStyle AStyle) override;

protected:
    void Loaded() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void Change() override;
    QString LookupTextOf(int Item) const;
    // The item's own text shown as it is (not completed to another item).
    void ShowEntryText(const QString &S);

    // The list of the pop-up, null until it is built.
    virtual TCustomGrid *PopupList() const = 0;
    void SizeColumnsToDropDown();
    void PlaceDropDownControl() override;
    void SizePopup() override;
    void PopupSizing(TObject *Sender) override;

    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    TLookupList FLookup{this};
    int FItemIndex = -1;
    int FOldItemIndex = -1;
};

class TLoomMultiColumnDropDown : public TColumnListDropDown
{
public:
    explicit TLoomMultiColumnDropDown(TComponent *AOwner = nullptr);
    ~TLoomMultiColumnDropDown() override;
    LW_CLASSNAME(TLoomMultiColumnDropDown)
    void Assign(TPersistent *Source) override;

    void SetItemIndex(int Value) override;
    // The first item whose lookup text equals Value exactly, -1 when none.
    int GetItemIndex(const QString &Value) const;
    TLoomColGrid *List() const { return FList; }

    TGetCellTextEvent OnDropDownGetItemText;
    TDropDownDrawCellEvent OnDropDownDrawItem;
    TGetCellPropEvent OnDropDownGetItemProp; // published, never fired

    void ClosePopup(bool Cancel) override;
    // The list's notifications.
    void ListSelectCell(int Row);
    void ListSelect();

protected:
    void BuildPopup() override;
    void PrepareDropDown() override;
    void AdjustDropDownHeight(int &Height) override;
    void OpenPopup() override;
    void ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyPress(TObject *Sender, TKeyChar &Key) override;
    void WheelDown() override;
    void WheelUp() override;
    void WndProc(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    TCustomGrid *PopupList() const override { return FList; }

private:
    friend class TLoomColGrid;
    // The first item whose lookup text starts with Key (case by CaseSensitive).
    int FindItem(const QString &Key) const;
    void StepTo(int Index);

    TLoomColGrid *FList = nullptr;
    bool FShowing = false;
    bool FListClosing = false;
};

// The header, line and selection colours of a column list for a style (the
// multi-column and grid drop-downs share them); SetStyle writes the
// selection colour style.
void ApplyColumnListStyle(TRAZStyle AStyle, TLoomCustomDropDown *DD, TColor &Header, TColor &HeaderTo,
                          TFont *HeaderFont, TColor &Line, TColor &FixedLine, TColor &SelectionText,
                          const std::function<void(TSelectionColorStyle)> &SetStyle);

// Completion shared by the list drop-downs: Text's first KeyLength characters
// followed by at most 255 characters of Entry after that length.
QString CompletedText(const QString &Text, int KeyLength, const QString &Entry);
