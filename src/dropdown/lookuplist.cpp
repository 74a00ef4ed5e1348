#include "dropdown/lookuplist.h"

#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"
#include "dropdown/multicolumn.h"
#include "platform/ui/grids.h"

// ===========================================================================
// Typing

void TLookupList::Rebuild(TDropDownItems *Items, int LookupColumn)
{
    if (LookupColumn < 0 || Items->Count() == 0)
        return;
    FTexts.clear();
    for (int i = 0; i < Items->Count(); ++i)
        FTexts.append(Items->Items(i)->TextOf(LookupColumn));
}

void TLookupList::Complete(bool MatchCase, const QString &OldText, int &ItemIndex)
{
    // The completion's own rewrite of the text completes nothing further.
    if (!WorkMode || FCompleting)
        return;
    FCompleting = true;
    const QString text = FEdit->Text();
    FEdit->SetModifiedState(text != OldText);
    const QString typed = text.left(FEdit->SelStart());
    const QString key = UpperUnless(typed, MatchCase);
    int found = -1;
    for (int i = 0; i < FTexts.size() && !key.isEmpty() && found < 0; ++i)
        if (UpperUnless(FTexts.at(i), MatchCase).startsWith(key))
            found = i;
    if (found >= 0) {
        const QString completed = CompletedText(text, key.size(), FTexts.at(found));
        ItemIndex = found;
        FItemIdx = found;
        FItemSel = key.size();
        FItemChange = true;
        FEdit->AssignEditText(completed);
        FEdit->SetSelStart(key.size());
        FEdit->SetSelLength(completed.size() - key.size());
    } else if (!typed.isEmpty() && typed != text) {
        FEdit->AssignEditText(typed);
        FEdit->SetSelStart(typed.size());
    }
    FCompleting = false;
}

void TLookupList::ShowText(const std::function<void()> &Write)
{
    const bool completing = FCompleting;
    FCompleting = true;
    Write();
    FCompleting = completing;
}

int TLookupList::IndexOfText(const QString &Text) const
{
    const QString t = Text.toUpper();
    for (int i = 0; i < FTexts.size(); ++i)
        if (FTexts.at(i).toUpper() == t)
            return i;
    return -1;
}

bool TLookupList::KeyDown(WORD Key, const std::function<void(int)> &SetItemIndex)
{
    WorkMode = !(Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE);
    if (Key != VK_RETURN)
        return false;
    const int i = IndexOfText(FEdit->Text());
    if (i < 0)
        return false;
    ShowText([&] { FEdit->AssignEditText(FTexts.at(i)); });
    SetItemIndex(i);
    return true;
}

void TLookupList::KeyUp(const std::function<void(int)> &SetItemIndex)
{
    if (!FItemChange)
        return;
    SetItemIndex(FItemIdx);
    FEdit->SetSelStart(FItemSel);
    FEdit->SetSelLength(FEdit->Text().size() - FItemSel);
    FItemChange = false;
}

void TLookupList::Backspace()
{
    // The selection alone goes (the character before it stays).
    if (FEdit->SelLength() > 0) {
        const QString t = FEdit->Text().remove(FEdit->SelStart(), FEdit->SelLength());
        FEdit->AssignEditText(t);
        FEdit->SetSelStart(t.size());
    } else {
        Entry.chop(1);
        FEdit->AssignEditText(Entry);
        FEdit->SetSelStart(Entry.size());
    }
}

int TLookupList::StepKey(WORD Key, int Index, int Count, bool EndHome)
{
    if (Count == 0)
        return -1;
    switch (Key) {
    case VK_PRIOR:
        return Index >= 0 && Index - 10 >= 0 ? Index - 10 : 0;
    case VK_NEXT:
        return Index < 0 ? 0 : std::min(Index + 10, Count - 1);
    case VK_END:
        return EndHome ? Count - 1 : -1;
    case VK_HOME:
        return EndHome ? 0 : -1;
    case VK_UP:
        return Index < 0 ? 0 : Index - 1;
    case VK_DOWN:
        return Index < 0 ? 0 : (Index + 1 < Count ? Index + 1 : -1);
    default:
        return -1;
    }
}

// ===========================================================================
// Sizing

int ColumnContentWidth(TCanvas *Canvas, TDropDownColumn *Column, int ColumnIndex, TDropDownItems *Items,
                       TImageList *Images)
{
    Canvas->Font()->Assign(Column->Font());
    int widest = 0;
    for (int i = 0; i < Items->Count(); ++i) {
        const TDropDownItem *item = Items->Items(i);
        int need = Column->ColumnType == ctImage && item->ImageIndex >= 0 && Images ? Images->Width() + 4 : 0;
        const QString text = item->TextOf(ColumnIndex);
        if (!text.isEmpty()) {
            TRect box(0, 0, 1000, 500);
            Canvas->DrawText(text, box, DT_CALCRECT | DT_SINGLELINE);
            need += box.Right - box.Left + 6;
        }
        widest = std::max(widest, need);
    }
    return widest;
}

int WrappedRowHeight(TCanvas *Canvas, TDropDownColumns *Columns, const std::function<int(int Column)> &ColWidth,
                     const std::function<QString(int Column, bool &Image)> &Text, TImageList *Images)
{
    int height = 24;
    for (int c = 0; c < Columns->Count(); ++c) {
        TDropDownColumn *col = Columns->Items(c);
        if (!col->Wordwrap)
            continue;
        bool image = false;
        const QString text = Text(c, image);
        Canvas->Font()->Assign(col->Font());
        int need = image && Images ? Images->Height() + 6 : 0;
        if (!text.isEmpty()) {
            TRect box(0, 0, ColWidth(c), 500);
            Canvas->DrawText(text, box, DT_CALCRECT | DT_WORDBREAK);
            need = std::max(need, box.Bottom - box.Top + 6);
        }
        height = std::max(height, need);
    }
    return height;
}

int ListTotalWidth(TCustomGrid *Grid)
{
    int w = 2 * (Grid->BorderStyle() == bsNone ? 0 : 1);
    for (int c = 0; c < Grid->ColCount(); ++c)
        w += Grid->ColWidths(c);
    if (Grid->VisibleRowCount() + Grid->FixedRows() != Grid->RowCount())
        w += GetSystemMetrics(SM_CXVSCROLL);
    return w;
}

void ScaleListColumns(TLoomCustomDropDown *DD, TCustomGrid *Grid, TDropDownColumns *Columns)
{
    if (!Grid || !DD->DropDownForm())
        return;
    Grid->SetScrollBars(ssVertical);
    if (Columns->Count() == 0)
        return;
    std::vector<int> widths;
    for (int c = 0; c < Columns->Count(); ++c)
        widths.push_back(Columns->Items(c)->Width);
    int W = DD->DropDownForm()->Width();
    if (Grid->VisibleRowCount() < Grid->RowCount() - Grid->FixedRows())
        W -= GetSystemMetrics(SM_CXVSCROLL);
    const std::vector<int> scaled = ScaleColumnWidths(widths, W);
    for (int c = 0; c < int(scaled.size()) && c < Grid->ColCount(); ++c)
        Grid->SetColWidths(c, scaled[c]);
}

void FitPopupToList(TLoomCustomDropDown *DD, TWinControl *List, int ListWidth)
{
    List->SetAlign(alNone);
    List->SetWidth(ListWidth);
    DD->DropDownForm()->SetWidth(ListWidth + 2 * DD->DropDownBorderWidth());
    List->SetAlign(alClient);
}

int WholeRowsHeight(TLoomCustomDropDown *DD, int H, int HeaderHeight, int RowHeight, int Extra)
{
    const int hb = DD->DropDownHeader()->Visible() ? DD->DropDownHeader()->Height : 0;
    const int fb = DD->DropDownFooter()->Visible() ? DD->DropDownFooter()->Height : 0;
    const int rows = (H - hb - fb - HeaderHeight - 2) / std::max(1, RowHeight);
    return hb + fb + HeaderHeight + Extra + rows * RowHeight;
}

void ColumnListSelectionStyle(TLoomCustomDropDown *DD, TSelectionColorStyle Value, TColor &Line, TColor &FixedLine)
{
    switch (Value) {
    case scOffice2007:
        Line = 0xF1EDEB;
        FixedLine = 0xD1BBA4;
        DD->SetSelectionColor(0x5EC1F1);
        break;
    case scWindowsVista:
    case scWindows7:
        DD->SetSelectionColor(0xEACAB6);
        Line = 0xECECF0;
        FixedLine = 0xD4D2D1;
        break;
    default:
        break;
    }
}
