#pragma once

// What the two column-list drop-downs (multi-column and grid) share: the
// typing concern (the lookup texts of the items, the completion of the edit
// text while typing, the item a key release shows, the entry typed into the
// open list) in TLookupList, which each drop-down owns and forwards to; and
// the routines that size their lists and pop-ups.

#include "dropdown/customdropdown.h"

#include <QString>
#include <QStringList>
#include <functional>

class TCustomGrid;
class TDropDownColumn;
class TDropDownColumns;
class TDropDownItems;

class TLookupList
{
public:
    explicit TLookupList(TLoomCustomDropDown *Edit) : FEdit(Edit) {}

    // The lookup texts, one per item (empty for an item without the column);
    // nothing changes with a negative column or no items.
    void Rebuild(TDropDownItems *Items, int LookupColumn);
    const QStringList &Texts() const { return FTexts; }

    // ---- completion while typing
    bool WorkMode = true;
    bool Completing() const { return FCompleting; }
    // The text-change step: the edit's text completed from the first
    // lookup text its typed part starts with (ItemIndex set to that item),
    // or cut at the caret when none does.
    void Complete(bool MatchCase, const QString &OldText, int &ItemIndex);
    // Writes a text that is shown as it is, never completed.
    void ShowText(const std::function<void()> &Write);
    // Key-down: Backspace, Escape and Delete stop the completion; Enter on
    // a text equal to a lookup text (any letter case) takes that item
    // through SetItemIndex and returns true.
    bool KeyDown(WORD Key, const std::function<void(int)> &SetItemIndex);
    // The index of the lookup text equal to Text in any letter case, -1.
    int IndexOfText(const QString &Text) const;
    // Key release after a completion: the item's own text, its tail selected.
    void KeyUp(const std::function<void(int)> &SetItemIndex);
    void ForgetCompletion()
    {
        if (!FCompleting)
            FItemChange = false;
    }

    // ---- the entry typed into the open list
    QString Entry;
    // Backspace in the open list: the edit's selection goes, else the
    // entry's last character (the edit shows the entry).
    void Backspace();

    // The item a step key reaches from Index among Count items (-1: none);
    // EndHome allows End and Home.
    static int StepKey(WORD Key, int Index, int Count, bool EndHome);

private:
    TLoomCustomDropDown *FEdit;
    QStringList FTexts;
    bool FCompleting = false;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
};

// ---- sizing a column list and its pop-up

// The widest need of a column among the items: an image and the text on one line.
int ColumnContentWidth(TCanvas *Canvas, TDropDownColumn *Column, int ColumnIndex, TDropDownItems *Items,
                       TImageList *Images);
// A row's height for its wrapped texts (at least 24); Text gives a column's
// text and whether an image is shown there.
int WrappedRowHeight(TCanvas *Canvas, TDropDownColumns *Columns, const std::function<int(int Column)> &ColWidth,
                     const std::function<QString(int Column, bool &Image)> &Text, TImageList *Images);
// The list's width for the pop-up: its columns and, when rows are hidden,
// the vertical scroll bar.
int ListTotalWidth(TCustomGrid *Grid);
// The list's columns scaled to the pop-up's width.
void ScaleListColumns(TLoomCustomDropDown *DD, TCustomGrid *Grid, TDropDownColumns *Columns);
// The pop-up as wide as the list.
void FitPopupToList(TLoomCustomDropDown *DD, TWinControl *List, int ListWidth);
// A pop-up height of whole rows under the header row and the bars.
int WholeRowsHeight(TLoomCustomDropDown *DD, int H, int HeaderHeight, int RowHeight, int Extra);
// The line and selection colours of a selection colour style.
void ColumnListSelectionStyle(TLoomCustomDropDown *DD, TSelectionColorStyle Value, TColor &Line, TColor &FixedLine);
