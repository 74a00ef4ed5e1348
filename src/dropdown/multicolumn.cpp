#include "dropdown/multicolumn.h"

#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"

#include <cmath>

// ===========================================================================
// Columns and items

TDropDownColumn::TDropDownColumn(TCollection *ACollection)
    : TCollectionItem(ACollection), FFont(std::make_unique<TFont>())
{
}

TDropDownColumn::~TDropDownColumn() = default;

void TDropDownColumn::Assign(TPersistent *Source)
{
    auto *c = dynamic_cast<TDropDownColumn *>(Source);
    if (!c) {
        TCollectionItem::Assign(Source);
        return;
    }
    Wordwrap = c->Wordwrap;
    Width = c->Width;
    Header = c->Header;
    Alignment = c->Alignment;
    Color = c->Color;
    ColumnType = c->ColumnType;
    FFont->Assign(c->Font());
    Ellipsis = c->Ellipsis;
    AutoSize = c->AutoSize;
}

TDropDownItem::TDropDownItem(TCollection *ACollection)
    : TCollectionItem(ACollection), FText(std::make_unique<TStringList>())
{
}

TDropDownItem::~TDropDownItem() = default;

void TDropDownItem::Assign(TPersistent *Source)
{
    auto *i = dynamic_cast<TDropDownItem *>(Source);
    if (!i) {
        TCollectionItem::Assign(Source);
        return;
    }
    ImageIndex = i->ImageIndex;
    FText->Assign(i->Text());
}

QString TDropDownItem::TextOf(int Column) const
{
    return Column >= 0 && Column < FText->Count() ? FText->Strings(Column) : QString();
}

int TDropDownItems::IndexInColumn(int Column, const QString &Value) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDropDownItem *item = Items(i);
        if (Column >= 0 && Column < item->Text()->Count() && item->Text()->Strings(Column) == Value)
            return i;
    }
    return -1;
}

QString CompletedText(const QString &Text, int KeyLength, const QString &Entry)
{
    return Text.left(KeyLength) + Entry.mid(KeyLength, 255);
}

std::vector<int> ScaleColumnWidths(const std::vector<int> &Widths, int W)
{
    std::vector<int> out;
    int total = 1;
    for (int w : Widths)
        total += w;
    const double f = double(W) / double(total);
    double carry = 0.0;
    for (int w : Widths) {
        const double exact = w * f;
        const int n = int(std::nearbyint(exact)); // ties to even
        carry += exact - n;
        if (carry > 1.0) {
            out.push_back(n + 1);
            carry -= 1.0;
        } else {
            out.push_back(n);
        }
    }
    return out;
}

// ===========================================================================
// The list

TLoomColGrid::TLoomColGrid(TComponent *AOwner)
    : TColumnListGrid<TStringGrid>(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    SetDefaultDrawing(false);
    SetBorderStyle(bsNone);
    SetGridLineWidth(0);
    FOldRow = Row();
}

TLoomColGrid::~TLoomColGrid() = default;

void TLoomColGrid::SetLineWidth(int Value)
{
    FGridLineWidth = Value;
    Invalidate();
}

void TLoomColGrid::LoadFromDropDown()
{
    TLoomMultiColumnDropDown *dd = FLoomDropDown;
    if (!dd)
        return;
    FColumns->Assign(dd->Columns());
    SetColCount(std::max(1, FColumns->Count()));
    const int items = dd->Items()->Count();
    SetRowCount(items + 1);
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(items + 1);
    }
    TakeDropDownLook(dd, FColumns.get());
    FHeaderFont->Assign(dd->HeaderFont());
    TGridOptions o = Options();
    o = dd->ColumnSizing ? (o | goColSizing) : (o & ~TGridOptions(goColSizing));
    SetOptions(o);
    AutoSizeFlaggedColumns();
    AutoSizeRowHeights();
}

namespace {

// The text an item shows in a column of a column list (empty when missing).
QString ListItemText(TDropDownItems *Items, int Row, int Column)
{
    if (!Items || Row < 1 || Row - 1 >= Items->Count())
        return QString();
    return Items->Items(Row - 1)->TextOf(Column);
}

bool ListItemHasImage(TDropDownItems *Items, TDropDownColumn *Column, int Row)
{
    return Items && Column->ColumnType == ctImage && Row >= 1 && Row - 1 < Items->Count() &&
           Items->Items(Row - 1)->ImageIndex >= 0;
}

} // namespace

void TLoomColGrid::AutoSizeColumn(int Column)
{
    if (!FLoomDropDown || Column < 0 || Column >= FColumns->Count())
        return;
    TDropDownColumn *col = FColumns->Items(Column);
    if (!col->AutoSize)
        return;
    col->Width = ColumnContentWidth(Canvas(), col, Column, FLoomDropDown->Items(), Images);
    SetColWidths(Column, col->Width);
}

void TLoomColGrid::AutoSizeFlaggedColumns()
{
    for (int c = 0; c < FColumns->Count(); ++c)
        if (FColumns->Items(c)->AutoSize)
            AutoSizeColumn(c);
}

void TLoomColGrid::AutoSizeRowHeights()
{
    bool wraps = false;
    for (int c = 0; c < FColumns->Count(); ++c)
        wraps = wraps || FColumns->Items(c)->Wordwrap;
    if (!wraps || !FLoomDropDown)
        return;
    for (int r = 1; r < RowCount(); ++r) {
        auto text = [&](int c, bool &image) {
            image = ListItemHasImage(FLoomDropDown->Items(), FColumns->Items(c), r);
            return ListItemText(FLoomDropDown->Items(), r, c);
        };
        SetRowHeights(r, WrappedRowHeight(Canvas(), FColumns.get(), [this](int c) { return ColWidths(c); }, text, Images));
    }
}

void TLoomColGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    TLoomMultiColumnDropDown *dd = FLoomDropDown;
    TCanvas *cv = Canvas();
    TRect cell = ARect;
    if (dd && dd->OnDropDownDrawItem) {
        dd->OnDropDownDrawItem(dd, ACol, ARow, cv, cell);
        return;
    }
    const int position = ColCount() == 1 ? 0 : ACol == FixedCols() ? 1 : ACol == ColCount() - 1 ? 2 : 3;
    TRect r(ARect.Left, ARect.Top, ARect.Left + ColWidths(ACol), ARect.Top + RowHeights(ARow));
    int image = -1;
    QString text = ARow >= 0 ? Cells(ACol, ARow) : QString();
    TColor background;
    TAlignment alignment = taLeftJustify;
    bool wrap = false, ellipsis = false;
    const bool defined = ACol < FColumns->Count() && ACol >= FixedCols();
    if (defined) {
        TDropDownColumn *col = FColumns->Items(ACol);
        background = col->Color;
        alignment = col->Alignment;
        wrap = col->Wordwrap;
        ellipsis = col->Ellipsis;
        cv->Font()->Assign(col->Font());
        if (dd && ARow > 0 && ARow - 1 < dd->Items()->Count()) {
            TDropDownItem *item = dd->Items()->Items(ARow - 1);
            if (col->ColumnType == ctImage)
                image = item->ImageIndex;
            if (ACol < item->Text()->Count())
                text = item->Text()->Strings(ACol);
        }
    } else {
        background = Color();
        cv->Font()->Assign(FHeaderFont.get());
    }
    if (dd && dd->OnDropDownGetItemText)
        dd->OnDropDownGetItemText(dd, ACol, ARow, text);

    const bool header = AState & gdFixed;
    const bool selected = !header && (AState & gdSelected);
    if (header) {
        text = defined ? FColumns->Items(ACol)->Header : QString();
        image = -1;
        cv->Font()->Assign(FHeaderFont.get());
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            cv->Brush()->SetColor(HeaderColor);
            cv->FillRect(r);
        } else if (dd) {
            dd->DrawBackGradient(cv, HeaderColor, HeaderColorTo, 80, r, true);
        } else {
            DrawGradient(cv, HeaderColor, HeaderColorTo, false, r, 80);
        }
    } else if (selected) {
        if (dd) {
            dd->DrawSelection(cv, r, position, background);
        } else {
            cv->Brush()->SetColor(clActiveCaption);
            cv->FillRect(r);
        }
    } else {
        cv->Pen()->SetColor(background);
        cv->Pen()->SetWidth(1);
        cv->Brush()->SetColor(background);
        cv->Rectangle(r);
    }

    // Grid lines.
    int k = 1;
    bool horz, vert;
    if (header) {
        cv->Pen()->SetColor(FixedLineColor);
        cv->Pen()->SetWidth(1);
        horz = Options() & goFixedHorzLine;
        vert = Options() & goFixedVertLine;
    } else {
        if (FGridLineWidth > 0)
            cv->Pen()->SetColor(LineColor);
        cv->Pen()->SetWidth(std::max(1, FGridLineWidth));
        k = (FGridLineWidth + 1) / 2;
        horz = Options() & goHorzLine;
        vert = Options() & goVertLine;
    }
    if (header || FGridLineWidth > 0) {
        if (horz) {
            cv->MoveTo(r.Left - k + 1, r.Bottom - k);
            cv->LineTo(r.Right - k + 1, r.Bottom - k);
        }
        if (vert) {
            const int x = BiDiMode() == bdRightToLeft ? r.Right - k + 1 : r.Right - k;
            cv->MoveTo(x, r.Bottom - k);
            cv->LineTo(x, r.Top - k);
        }
    }

    r = TRect(r.Left + FGridLineWidth, r.Top + FGridLineWidth, r.Right - FGridLineWidth, r.Bottom - FGridLineWidth);
    int textLeft = r.Left + 2;
    TImageList *images = dd ? dd->Images() : nullptr;
    if (images && image >= 0) {
        const int h = r.Bottom - r.Top;
        const int y = images->Height() < h ? r.Top + (h - images->Height()) / 2 : r.Top;
        images->Draw(cv, r.Left + 2, y, image);
        textLeft = r.Left + images->Width() + 4;
    }
    if (text.isEmpty())
        return;
    UINT flags = wrap ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    flags |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    flags |= DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    if (ellipsis)
        flags |= DT_END_ELLIPSIS;
    if (selected && dd)
        cv->Font()->SetColor(dd->SelectionTextColor);
    cv->Brush()->SetStyle(bsClear);
    TRect tr(textLeft, r.Top, r.Right, r.Bottom);
    cv->DrawText(text, tr, flags);
    cv->Brush()->SetStyle(bsSolid);
}

void TLoomColGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    if (KeyToDropDown(Key, Shift, FLoomDropDown))
        return;
    const WORD key = Key;
    TStringGrid::KeyDown(Key, Shift);
    if (key == VK_RETURN)
        DoSelect();
}

// ===========================================================================
// The drop-down

TColumnListDropDown::TColumnListDropDown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)), FItems(std::make_unique<TDropDownItems>(this))
{
    SetDropDownColor(clWhite);
    SetDropDownHeight(200);
    AutoSelect = true;
    SetSelectionColorStyle(scOffice2007);
}

TColumnListDropDown::~TColumnListDropDown() = default;

void TColumnListDropDown::Loaded()
{
    TLoomCustomDropDown::Loaded();
    EndUpdate();
}

QString TColumnListDropDown::LookupTextOf(int Item) const
{
    return Item >= 0 && Item < FItems->Count() ? FItems->Items(Item)->TextOf(LookupColumn) : QString();
}

void TColumnListDropDown::ShowEntryText(const QString &S)
{
    FLookup.ShowText([&] { SetTextValue(S); });
}

void TColumnListDropDown::SizeColumnsToDropDown()
{
    if (ColumnSizeWithDropDown)
        ScaleListColumns(this, PopupList(), FColumns.get());
}

void TColumnListDropDown::PlaceDropDownControl()
{
    TWinControl *list = PopupList();
    if (list)
        SetDropDownControl(list);
    FFocusControl = list;
    TLoomCustomDropDown::PlaceDropDownControl();
}

void TColumnListDropDown::SizePopup()
{
    TLoomCustomDropDown::SizePopup();
    if (DropDownAutoWidth && DropDownForm() && PopupList())
        FitPopupToList(this, PopupList(), ListTotalWidth(PopupList()));
}

void TColumnListDropDown::PopupSizing(TObject *Sender)
{
    TLoomCustomDropDown::PopupSizing(Sender);
    SizeColumnsToDropDown();
}

void TColumnListDropDown::Change()
{
    FLookup.ForgetCompletion();
    TLoomCustomDropDown::Change();
    if (!HasState(csDesigning))
        FLookup.Complete(MatchCase, FOldText, FItemIndex);
}

void TColumnListDropDown::KeyDown(WORD &Key, TShiftState Shift)
{
    if (LookupColumn < 0 || FItems->Count() == 0) {
        TLoomCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    if (FLookup.KeyDown(Key, [this](int i) { SetItemIndex(i); }))
        Change();
    if (Key == VK_RETURN && ItemReturnIsTab) {
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
        Key = 0;
    }
    const WORD key = Key;
    TLoomCustomDropDown::KeyDown(Key, Shift);
    if (key == VK_ESCAPE)
        FItemIndex = FLookup.IndexOfText(Text());
}

void TColumnListDropDown::KeyPress(TKeyChar &Key)
{
    if (Key == 13 && ItemReturnIsTab) {
        Key = 0;
        return;
    }
    TLoomCustomDropDown::KeyPress(Key);
}

void TColumnListDropDown::KeyUp(WORD &Key, TShiftState Shift)
{
    if (!(Key == VK_RETURN && ItemReturnIsTab))
        TLoomCustomDropDown::KeyUp(Key, Shift);
    FLookup.KeyUp([this](int i) { SetItemIndex(i); });
}

void TColumnListDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    ColumnListSelectionStyle(this, Value, LineColor, FixedLineColor);
    TLoomCustomDropDown::SetSelectionColorStyle(Value);
}

void TColumnListDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    TLoomCustomDropDown::SetComponentStyle(AStyle);
    ApplyColumnListStyle(AStyle, this, HeaderColor, HeaderColorTo, FHeaderFont.get(), LineColor, FixedLineColor,
                         SelectionTextColor, [this](TSelectionColorStyle s) { SetSelectionColorStyle(s); });
}

TLoomMultiColumnDropDown::TLoomMultiColumnDropDown(TComponent *AOwner) : TColumnListDropDown(AOwner)
{
    SelectionTextColor = 0;
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomMultiColumnDropDown::~TLoomMultiColumnDropDown() = default;

void TLoomMultiColumnDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TColumnListDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FList)
        FList = nullptr;
}

void TLoomMultiColumnDropDown::Assign(TPersistent *Source)
{
    TLoomCustomDropDown::Assign(Source);
    auto *s = dynamic_cast<TLoomMultiColumnDropDown *>(Source);
    if (!s)
        return;
    CaseSensitive = s->CaseSensitive;
    DropDownAutoWidth = s->DropDownAutoWidth;
    DropDownRowHeight = s->DropDownRowHeight;
    LineColor = s->LineColor;
    FixedLineColor = s->FixedLineColor;
    ColumnSizing = s->ColumnSizing;
    ColumnSizeWithDropDown = s->ColumnSizeWithDropDown;
    FColumns->Assign(s->Columns());
    HeaderColor = s->HeaderColor;
    HeaderColorTo = s->HeaderColorTo;
    HeaderHeight = s->HeaderHeight;
    FHeaderFont->Assign(s->HeaderFont());
    LookupColumn = s->LookupColumn;
    SelectionTextColor = s->SelectionTextColor;
    FItems->Assign(s->Items());
    FItemIndex = s->FItemIndex;
}

int TLoomMultiColumnDropDown::GetItemIndex(const QString &Value) const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (LookupColumn >= 0 && LookupTextOf(i) == Value)
            return i;
    return -1;
}

int TLoomMultiColumnDropDown::FindItem(const QString &Key) const
{
    if (Key.isEmpty() || LookupColumn < 0)
        return -1;
    const QString key = UpperUnless(Key, CaseSensitive);
    for (int i = 0; i < FItems->Count(); ++i)
        if (UpperUnless(LookupTextOf(i), CaseSensitive).startsWith(key))
            return i;
    return -1;
}

void TLoomMultiColumnDropDown::SetItemIndex(int Value)
{
    if (Value >= FItems->Count())
        return;
    FItemIndex = Value;
    const bool shows = Value >= 0 && LookupColumn >= 0 && LookupColumn < FItems->Items(Value)->Text()->Count();
    ShowEntryText(shows ? FItems->Items(Value)->Text()->Strings(LookupColumn) : QString());
}

// ---- completion and keys ----------------------------------------------------------

void TLoomMultiColumnDropDown::StepTo(int Index)
{
    if (Index >= 0 && Index < FItems->Count())
        SetItemIndex(Index);
}

void TLoomMultiColumnDropDown::WndProc(TMessage &m)
{
    TLoomCustomDropDown::WndProc(m);
    if (m.Msg == WM_KEYDOWN && Enabled() && !KeyIsDown(VK_MENU))
        StepTo(TLookupList::StepKey(WORD(m.WParam), FItemIndex, FItems->Count(), !EditorEnabled()));
}

void TLoomMultiColumnDropDown::WheelDown()
{
    TLoomCustomDropDown::WheelDown();
    if (FItems->Count() > 0)
        StepTo(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TLoomMultiColumnDropDown::WheelUp()
{
    TLoomCustomDropDown::WheelUp();
    if (FItems->Count() > 0)
        StepTo(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

namespace {

bool IsListKey(WORD Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

} // namespace

void TLoomMultiColumnDropDown::ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (IsListKey(Key) && !(Shift & ssAlt))
        return;
    TLoomCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TLoomMultiColumnDropDown::ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (IsListKey(Key) && !(Shift & ssAlt))
        return;
    TLoomCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TLoomMultiColumnDropDown::ControlKeyPress(TObject *, TKeyChar &Key)
{
    const char16_t c = char16_t(Key);
    QString &entry = FLookup.Entry;
    if (c == 13 || c == 27) {
        entry.clear();
        return;
    }
    if (c == 8) {
        FLookup.Backspace();
        return;
    }
    if (c != 9)
        entry += QChar(c);
    int found = FindItem(entry);
    if (found < 0) {
        found = FindItem(QString(QChar(c)));
        entry = found >= 0 ? QString(QChar(c)) : QString();
    }
    if (found < 0)
        return;
    FItemIndex = found;
    const QString full = LookupTextOf(found);
    AssignEditText(full);
    SetSelStart(entry.size());
    SetSelLength(full.size() - entry.size());
    if (FList) {
        const int row = found + 1;
        if (row >= FList->TopRow() + FList->VisibleRowCount() || row < FList->TopRow())
            FList->SetTopRow(row);
        FShowing = true; // the row follows the text, not the other way round
        FList->SetRow(row);
        FList->SetCol(0);
        FShowing = false;
    }
}

// ---- the pop-up -------------------------------------------------------------------

void TLoomMultiColumnDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm() || FList)
        return;
    FList = new TLoomColGrid(this);
    FList->SetParent(DropDownForm());
    FList->SetDropDown(this);
    FList->SetBounds(0, 0, FList->Width(), 180);
    FList->SetColor(DropDownColor());
    FList->DoubleBuffered = true;
}

void TLoomMultiColumnDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    FShowing = true;
    if (FList) {
        FList->LoadFromDropDown();
        FList->SetOptions(FList->Options() | goThumbTracking);
        FList->SetColor(DropDownColor());
        FList->OnSelectCell = [this](TObject *, int, int ARow, bool &) { ListSelectCell(ARow); };
        FList->OnSelect = [this](TObject *) { ListSelect(); };
        const int row = FItemIndex + 1;
        if (FList->RowCount() > 1)
            FList->SetRow(row < FList->FixedRows() ? 1 : row);
    }
    FOldItemIndex = FItemIndex;
}

void TLoomMultiColumnDropDown::AdjustDropDownHeight(int &H)
{
    H = WholeRowsHeight(this, H, HeaderHeight, DropDownRowHeight, 2);
}

void TLoomMultiColumnDropDown::OpenPopup()
{
    TLoomCustomDropDown::OpenPopup();
    if (FList && DroppedDown()) {
        SizeColumnsToDropDown();
        if (FList->RowCount() > 1)
            FList->SetRow(FItemIndex + 1 > 0 ? FItemIndex + 1 : 1);
        const TRect first = FList->CellRect(0, FList->Row());
        if (first.Left <= 0 && first.Top <= 0)
            FList->SetTopRow(std::max(FList->FixedRows(), FList->Row() - FList->VisibleRowCount() + 1));
    }
    FShowing = false;
}

void TLoomMultiColumnDropDown::ListSelectCell(int Row)
{
    if (FShowing || !FList || FList->MouseWheelSelection())
        return;
    SetItemIndex(Row - 1);
}

void TLoomMultiColumnDropDown::ListSelect()
{
    if (FList && FList->ConfirmSelection())
        SetItemIndex(FList->Row() - 1);
    ClosePopup(false);
    if (OnSelect)
        OnSelect(this);
}

void TLoomMultiColumnDropDown::ClosePopup(bool Cancel)
{
    // Hiding the pop-up deactivates it, which asks again: one close at a time.
    if (FListClosing)
        return;
    if (!DropDownForm() || !DropDownForm()->Visible()) {
        TLoomCustomDropDown::ClosePopup(Cancel);
        return;
    }
    FListClosing = true;
    TLoomCustomDropDown::ClosePopup(Cancel);
    FListClosing = false;
    if (Cancel)
        SetItemIndex(FOldItemIndex);
    else if (FList && FList->ConfirmSelection())
        SetItemIndex(FList->Row() - 1);
    FOldItemIndex = FItemIndex;
}

// ---- colours ----------------------------------------------------------------------

namespace {

struct TColumnLook
{
    TRAZStyle Style;
    TColor Header, HeaderTo, HeaderFont; // clNone: the header font stays
    TSelectionColorStyle Selection;
    TColor Line;
};

// Line -1: the style sets the two lines apart (see below).
const TColumnLook kColumnLooks[] = {
    {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, scOffice2007, 0x962D00},
    {tsOffice2003Silver, 0xBDA4A5, 0x957475, clNone, scOffice2007, 0x947C7C},
    {tsOffice2003Olive, 0x82C0AF, 0x447A63, clNone, scOffice2007, 0x588060},
    {tsOffice2003Classic, 0x808080, 0x808080, clNone, scOffice2007, 0x808080},
    {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, 0xFFD2AF},
    {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, 0x5C534C},
    {tsWindowsXP, clBtnFace, clBtnFace, clBlack, scCustom, TColor(-1)},
    {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, scOffice2007, 0x962D00},
    {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, 0x74706F},
    {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, clBlack, scWindowsVista, 0xFCF2DA},
    {tsWindows7, 0xFDFBFA, 0xFDF3EB, clBlack, scWindows7, 0xFBD6B8},
    {tsTerminal, clBtnFace, clBtnFace, clBlack, scCustom, 0x808080},
    {tsOffice2010Blue, 0xEDDBCD, clNone, 0x5B391E, scCustom, 0xEEDDCF},
    {tsOffice2010Silver, 0xEDE9E5, clNone, 0x5B391E, scCustom, 0xEEDDCF},
    {tsOffice2010Black, 0x828282, clNone, 0xD7D7D6, scCustom, 0xEEDDCF},
};

} // namespace

// The header, line and selection colours of a column list for a style; the
// grid drop-down shares them.
void ApplyColumnListStyle(TRAZStyle AStyle, TLoomCustomDropDown *DD, TColor &Header, TColor &HeaderTo,
                          TFont *HeaderFont, TColor &Line, TColor &FixedLine, TColor &SelectionText,
                          const std::function<void(TSelectionColorStyle)> &SetStyle)
{
    for (const TColumnLook &l : kColumnLooks) {
        if (l.Style != AStyle)
            continue;
        Header = l.Header;
        HeaderTo = l.HeaderTo;
        if (l.HeaderFont != clNone)
            HeaderFont->SetColor(l.HeaderFont);
        SetStyle(l.Selection);
        SelectionText = clBlack;
        if (l.Line == TColor(-1)) {
            FixedLine = 0;
            Line = 0xC0C0C0;
        } else {
            Line = FixedLine = l.Line;
        }
        if (AStyle == tsWindowsXP || AStyle == tsTerminal) {
            DD->SetSelectionColor(clHighlight);
            DD->SetSelectionColorTo(clHighlight);
            SelectionText = clHighlightText;
        } else if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
            DD->SetSelectionColor(0x6CD0FF);
            DD->SetSelectionColorTo(0x6CD0FF);
        }
        return;
    }
}
