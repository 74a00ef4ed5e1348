#include "dropdown/griddropdown.h"

#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"

#include <cstdint>

namespace {

TObject *ItemTag(int Item) { return reinterpret_cast<TObject *>(intptr_t(Item)); }
int TagItem(TObject *Tag) { return int(reinterpret_cast<intptr_t>(Tag)); }

} // namespace

namespace griddropdown {

// ===========================================================================
// The grid of the pop-up

TLoomColGrid::TLoomColGrid(TComponent *AOwner)
    : TColumnListGrid<TLoomStringGrid>(AOwner), FColumns(std::make_unique<TDropDownColumns>(this))
{
    FixedRowAlways = true;
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions((Options() | goHorzLine | goRowSelect) & ~TGridOptions(goRangeSelect));
    SetBorderStyle(bsNone);
    FOldRow = Row();
}

void TLoomColGrid::LoadFromDropDown()
{
    TCustomLoomGridDropDown *dd = FLoomDropDown;
    if (!dd)
        return;
    FColumns->Assign(dd->Columns());
    if (ColCount() < FColumns->Count())
        SetColCount(FColumns->Count());
    if (dd->UseItems)
        SetRowCount(dd->Items()->Count() + 1);
    TakeDropDownLook(dd, FColumns.get());
    SetHoverRow(dd->HoverRow);
    SetHoverRowColor(dd->HoverRowColor);
    SetHoverRowColorTo(dd->HoverRowColorTo);
    TGridOptions o = Options() & ~TGridOptions(goColSizing | goColMoving | goRowSizing | goRowMoving);
    if (dd->ColumnSizing)
        o |= goColSizing;
    if (dd->ColumnMoving)
        o |= goColMoving;
    if (dd->RowSizing)
        o |= goRowSizing;
    if (dd->RowMoving)
        o |= goRowMoving;
    SetOptions(o);
    if (dd->AutoSizeColumns) {
        if (dd->UseItems)
            AutoSizeFlaggedColumns();
        else
            TLoomStringGrid::AutoSizeColumns(true, 4);
    }
    AutoSizeRowHeights();
}

void TLoomColGrid::AutoSizeFlaggedColumns()
{
    if (!FLoomDropDown)
        return;
    for (int c = 0; c < FColumns->Count(); ++c) {
        TDropDownColumn *col = FColumns->Items(c);
        if (!col->AutoSize)
            continue;
        col->Width = ColumnContentWidth(Canvas(), col, c, FLoomDropDown->Items(), Images);
        SetColWidths(c, col->Width);
    }
}

void TLoomColGrid::AutoSizeRowHeights()
{
    TCustomLoomGridDropDown *dd = FLoomDropDown;
    bool wraps = false;
    for (int c = 0; c < FColumns->Count(); ++c)
        wraps = wraps || FColumns->Items(c)->Wordwrap;
    if (!wraps || !dd)
        return;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        // Grid mode measures the grid's own cells: its rows need not be items.
        const TDropDownItem *item = dd->UseItems && r - 1 < dd->Items()->Count() ? dd->Items()->Items(r - 1) : nullptr;
        auto text = [&](int c, bool &image) {
            image = item && FColumns->Items(c)->ColumnType == ctImage && item->ImageIndex >= 0;
            return dd->UseItems ? (item ? item->TextOf(c) : QString()) : Cells(c, r);
        };
        SetRowHeights(r, WrappedRowHeight(Canvas(), FColumns.get(), [this](int c) { return ColWidths(c); }, text, Images));
    }
}

void TLoomColGrid::KeyDown(WORD &Key, TShiftState Shift)
{
    if (KeyToDropDown(Key, Shift, FLoomDropDown))
        return;
    if (Key == VK_RETURN && !EditMode()) {
        WORD none = 0;
        TLoomStringGrid::KeyDown(none, Shift);
        DoSelect();
        return;
    }
    TLoomStringGrid::KeyDown(Key, Shift);
}

void TLoomColGrid::WndProc(TMessage &m)
{
    // Enter picks the row (the string grid never sees it) unless a cell is
    // being edited.
    if (m.Msg == WM_KEYDOWN && m.WParam == VK_RETURN && !EditMode()) {
        FConfirmSelection = true;
        DoSelect();
        return;
    }
    if (m.Msg == WM_CHAR && m.WParam == VK_RETURN)
        return;
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
        return;
    }
    TColumnListGrid::WndProc(m);
}

} // namespace griddropdown

// ===========================================================================
// The drop-down

TCustomLoomGridDropDown::TBlockActivate::TBlockActivate(TCustomLoomGridDropDown *DD) : FDD(DD)
{
    if (FDD->DropDownForm())
        FDD->DropDownForm()->BlockActivate = true;
}

TCustomLoomGridDropDown::TBlockActivate::~TBlockActivate()
{
    if (FDD->DropDownForm())
        FDD->DropDownForm()->BlockActivate = false;
}

TCustomLoomGridDropDown::TCustomLoomGridDropDown(TComponent *AOwner)
    : TColumnListDropDown(AOwner), FBands(std::make_unique<TBands>()),
      FMouseActions(std::make_unique<TMouseActions>()), FNavigation(std::make_unique<TNavigation>()),
      FSearchFooter(std::make_unique<TSearchFooter>())
{
    FItems.reset(CreateItems(this));
    FNavigation->HomeEndKey = heFirstLastRow;
    if (HasState(csDesigning) && Owner() && !(Owner()->ComponentState() & (csReading | csLoading))) {
        FColumns->Clear();
        for (int i = 0; i < 3; ++i)
            FColumns->Add();
    }
    if (!HasState(csDesigning))
        BuildPopup();
}

TCustomLoomGridDropDown::~TCustomLoomGridDropDown() = default;

TDropDownItems *TCustomLoomGridDropDown::CreateItems(TPersistent *AOwner) { return new TDropDownItems(AOwner); }

void TCustomLoomGridDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TColumnListDropDown::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FGrid)
        FGrid = nullptr;
    if (AComponent == FGridImages) {
        FGridImages = nullptr;
        if (FGrid)
            FGrid->GridImages = nullptr;
    }
}

void TCustomLoomGridDropDown::SetGridImages(TImageList *Value)
{
    FGridImages = Value;
    if (Value)
        Value->FreeNotification(this);
    if (FGrid)
        FGrid->GridImages = Value;
}

void TCustomLoomGridDropDown::SetStyle(TDropDownStyle Value)
{
    FStyle = Value;
    SetEditorEnabled(Value == dsDropDown);
}

void TCustomLoomGridDropDown::Loaded()
{
    TColumnListDropDown::Loaded();
    if (FGrid && UseItems)
        FillGridFromItems();
}

int TCustomLoomGridDropDown::GetItemCount() const
{
    if (UseItems)
        return FItems->Count();
    return FGrid ? FGrid->RowCount() - FGrid->FixedRows() : 0;
}

int TCustomLoomGridDropDown::RowToItem(int Row) const
{
    if (FGrid && Row >= 0 && Row < FGrid->RowCount())
        return TagItem(FGrid->Objects(0, Row));
    return Row;
}

int TCustomLoomGridDropDown::ItemToRow(int Item) const
{
    if (Item < 0 || !FGrid)
        return FItemIndex;
    for (int r = FGrid->FixedRows(); r < FGrid->RowCount(); ++r)
        if (TagItem(FGrid->Objects(0, r)) == Item)
            return r;
    return FItemIndex;
}

void TCustomLoomGridDropDown::SetItemIndex(int Value)
{
    if (UseItems) {
        if (Value >= FItems->Count())
            return;
        FItemIndex = Value;
        const bool shows = Value >= 0 && LookupColumn >= 0 && LookupColumn < FItems->Items(Value)->Text()->Count();
        ShowEntryText(shows ? FItems->Items(Value)->Text()->Strings(LookupColumn) : QString());
        return;
    }
    if (!FGrid) {
        FItemIndex = Value;
        return;
    }
    if (Value == FItemIndex || Value + 1 >= FGrid->RowCount())
        return;
    FItemIndex = Value;
    ShowEntryText(Value < 0 ? QString() : FGrid->Cells(LookupColumn, Value + 1));
}

void TCustomLoomGridDropDown::FillGridFromItems()
{
    griddropdown::TLoomColGrid *g = FGrid;
    if (g->ColCount() != FColumns->Count() && FColumns->Count() > 0)
        g->SetColCount(FColumns->Count());
    for (int c = 0; c < FColumns->Count(); ++c) {
        g->SetCells(c, 0, FColumns->Items(c)->Header);
        g->SetObjects(c, 0, ItemTag(-1));
    }
    if (FItems->Count() == 0)
        return;
    g->SetRowCount(g->FixedRows() + FItems->Count());
    for (int k = 0; k < FItems->Count(); ++k) {
        const TDropDownItem *item = FItems->Items(k);
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, k + 1, item->TextOf(c));
        g->SetObjects(0, k + 1, ItemTag(k));
    }
}

int TCustomLoomGridDropDown::FindLookupRow(const QString &Text, QString &Full) const
{
    const QString key = UpperUnless(Text, CaseSensitive);
    if (key.isEmpty())
        return -1;
    if (UseItems) {
        for (int i = 0; i < FItems->Count(); ++i) {
            const QString t = LookupTextOf(i);
            if (UpperUnless(t, CaseSensitive).startsWith(key)) {
                Full = t;
                return i;
            }
        }
        return -1;
    }
    if (!FGrid)
        return -1;
    for (int r = FGrid->FixedRows(); r < FGrid->RowCount(); ++r) {
        const QString t = FGrid->Cells(LookupColumn, r);
        if (UpperUnless(t, CaseSensitive).startsWith(key)) {
            Full = t;
            return r;
        }
    }
    return -1;
}

int TCustomLoomGridDropDown::LookupChar(QChar C)
{
    if (LookupMethod == lmNone)
        return -1;
    if (C.unicode() == 8) {
        FLookup.Backspace();
        return -1;
    }
    if (C.unicode() != 9)
        FLookup.Entry += C;
    const QString key = FLookup.Entry.trimmed();
    const int fixed = FGrid ? FGrid->FixedRows() : 1;
    if (LookupMethod == lmNarrowDown) {
        if (!FGrid)
            return -1;
        if (key.isEmpty()) {
            FGrid->RemoveAllFilters();
        } else {
            FGrid->FixedRowAlways = true;
            FGrid->NarrowDown(key, LookupColumn);
            if (FStyle == dsDropDown && FGrid->RowCount() > FGrid->FixedRows()) {
                const QString t = FGrid->Cells(LookupColumn, FGrid->FixedRows());
                AssignEditText(t);
                SetSelStart(FLookup.Entry.size());
                SetSelLength(t.size() - FLookup.Entry.size());
            }
        }
        return fixed;
    }
    auto take = [&](int found, const QString &full) {
        FItemIndex = UseItems ? found : found - fixed;
        AssignEditText(full);
        if (FStyle == dsDropDown) {
            SetSelStart(FLookup.Entry.size());
            SetSelLength(full.size() - FLookup.Entry.size());
        }
    };
    QString full;
    int found = FindLookupRow(key, full);
    if (found >= 0) {
        take(found, full);
        return found;
    }
    if (FStyle == dsDropDown)
        return -1;
    found = FindLookupRow(QString(C), full);
    if (found >= 0) {
        FLookup.Entry = QString(C);
        take(found, full);
        return found;
    }
    FLookup.Entry.clear();
    return -1;
}

// ---- the pop-up -------------------------------------------------------------------

void TCustomLoomGridDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm() || FGrid)
        return;
    FGrid = new griddropdown::TLoomColGrid(this);
    FGrid->SetParent(DropDownForm());
    FGrid->SetDropDown(this);
    FGrid->SetBounds(0, 0, FGrid->Width(), 180);
    FGrid->SetColor(DropDownColor());
    FGrid->DoubleBuffered = true;
    FGrid->Navigation()->HomeEndKey = heFirstLastRow;
}

void TCustomLoomGridDropDown::RearmBalloon()
{
    if (FBalloonInit || !FGrid)
        return;
    FBalloonInit = true;
    if (FGrid->Balloon()->Enable()) {
        FGrid->Balloon()->SetEnable(false);
        FGrid->Balloon()->SetEnable(true);
    }
}

void TCustomLoomGridDropDown::BindGrid()
{
    griddropdown::TLoomColGrid *g = FGrid;
    g->OnAnchorClick = [this](auto &&...a) { DoGridAnchorClick(a...); };
    g->OnAnchorEnter = [this](auto &&...a) { DoGridAnchorEnter(a...); };
    g->OnAnchorExit = [this](auto &&...a) { DoGridAnchorExit(a...); };
    g->OnAnchorHint = [this](auto &&...a) { DoGridAnchorHint(a...); };
    g->OnButtonClick = [this](auto &&...a) { DoGridButtonClick(a...); };
    g->OnColumnSize = [this](auto &&...a) { DoGridColumnSize(a...); };
    g->OnColumnSizing = [this](auto &&...a) { DoGridColumnSizing(a...); };
    g->OnEndColumnSize = [this](auto &&...a) { DoGridEndColumnSize(a...); };
    g->OnRowSize = [this](auto &&...a) { DoGridRowSize(a...); };
    g->OnRowSizing = [this](auto &&...a) { DoGridRowSizing(a...); };
    g->OnEndRowSize = [this](auto &&...a) { DoGridEndRowSize(a...); };
    g->OnRowMove = [this](auto &&...a) { DoGridRowMove(a...); };
    g->OnRowMoving = [this](auto &&...a) { DoGridRowMoving(a...); };
    g->OnRowMoved = [this](auto &&...a) { DoGridRowMoved(a...); };
    g->OnColumnMove = [this](auto &&...a) { DoGridColumnMove(a...); };
    g->OnColumnMoving = [this](auto &&...a) { DoGridColumnMoving(a...); };
    g->OnColumnMoved = [this](auto &&...a) { DoGridColumnMoved(a...); };
    g->OnCustomCellDraw = nullptr;
    if (OnGridCustomCellDraw)
        g->OnCustomCellDraw = [this](auto &&...a) { DoGridCustomCellDraw(a...); };
    g->OnCustomCellBkgDraw = nullptr;
    if (OnGridCustomCellBkgDraw)
        g->OnCustomCellBkgDraw = [this](auto &&...a) { DoGridCustomCellBkgDraw(a...); };
    g->OnCellBalloon = [this](auto &&...a) { DoGridCellBalloon(a...); };
    g->OnGetAlignment = [this](auto &&...a) { DoGridGetAlignment(a...); };
    g->OnGetCellColor = [this](auto &&...a) { DoGridGetCellColor(a...); };
    g->OnGetCellGradient = [this](auto &&...a) { DoGridGetCellGradient(a...); };
    g->OnGetFloatFormat = [this](auto &&...a) { DoGridGetFloatFormat(a...); };
    g->OnGetEditorType = [this](auto &&...a) { DoGridGetEditorType(a...); };
    g->OnGetEditorProp = [this](auto &&...a) { DoGridGetEditorProp(a...); };
    g->OnCanEditCell = [this](auto &&...a) { DoGridCanEditCell(a...); };
    g->OnEllipsClick = [this](auto &&...a) { DoGridEllipsClick(a...); };
    g->OnGetDisplText = [this](auto &&...a) { DoGridGetDisplText(a...); };
    g->OnGetFormat = [this](auto &&...a) { DoGridGetFormat(a...); };
    g->OnGridHint = [this](auto &&...a) { DoGridHint(a...); };
    g->OnMouseMove = [this](auto &&...a) { DoGridMouseMove(a...); };
    g->OnMouseDown = [this](auto &&...a) { DoGridMouseDown(a...); };
    g->OnMouseUp = [this](auto &&...a) { DoGridMouseUp(a...); };
    g->OnRightClickCell = [this](auto &&...a) { DoGridRightClickCell(a...); };
    g->OnScrollHint = [this](auto &&...a) { DoGridScrollHint(a...); };
    g->OnTopLeftChanged = [this](auto &&...a) { DoGridTopLeftChanged(a...); };
    g->OnSearchEditChange = [this](auto &&...a) { DoGridSearchEditChange(a...); };
    g->OnAutoAddRow = [this](auto &&...a) { DoGridAutoAddRow(a...); };
    g->OnAutoInsertRow = [this](auto &&...a) { DoGridInsertRow(a...); };
    g->OnAutoInsertCol = [this](auto &&...a) { DoGridInsertCol(a...); };
    g->OnAutoDeleteRow = [this](auto &&...a) { DoGridDeleteRow(a...); };
    g->OnCanAddRow = [this](auto &&...a) { DoGridCanAddRow(a...); };
    g->OnCanInsertRow = [this](auto &&...a) { DoGridCanInsertRow(a...); };
    g->OnCanDeleteRow = [this](auto &&...a) { DoGridCanDeleteRow(a...); };
    g->OnCheckBoxClick = [this](TObject *s, int c, int r, bool st) {
        if (OnGridCheckBoxClick)
            OnGridCheckBoxClick(s, c, r, st);
    };
}

void TCustomLoomGridDropDown::PrepareDropDown()
{
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    griddropdown::TLoomColGrid *g = FGrid;
    if (g) {
        g->LoadFromDropDown();
        g->SetColor(DropDownColor());
        g->SortSettings()->Show = false;
        g->SortSettings()->IndexShow = false;
        if (Sorting == gsSingleColumn)
            g->SortSettings()->Show = true;
        else if (Sorting == gsMultiColumn)
            g->SortSettings()->Show = g->SortSettings()->IndexShow = true;
        FBalloonInit = false;
        g->GridImages = Images();
        g->OnSelectCell = nullptr;
        g->OnSelect = [this](TObject *) { GridSelect(); };
        BindGrid();
        g->SearchFooter()->Assign(FSearchFooter.get());
        g->MouseActions()->Assign(FMouseActions.get());
        g->Navigation()->Assign(FNavigation.get());
        g->Bands()->Assign(FBands.get());
        TGridOptions o = g->Options() | goThumbTracking;
        o = RowSelect ? (o | goRowSelect) : (o & ~TGridOptions(goRowSelect));
        o = GridEditable ? (o | goEditing) : (o & ~TGridOptions(goEditing));
        g->SetOptions(o);
        g->GridImages = FGridImages;
        g->OnCanSort = [this](TObject *s, int c, bool &allow) {
            FTempItemIndex = FItemIndex;
            DoGridCanSort(s, c, allow);
        };
        g->OnClickSort = [this](TObject *s, int c) {
            if (FTempItemIndex >= 0 && UseItems) {
                const int r = ItemToRow(FTempItemIndex);
                if (r >= FGrid->FixedRows() && r < FGrid->RowCount())
                    FGrid->SetRow(r);
            }
            DoGridClickSort(s, c);
        };
        g->OnSelectCell = [this](TObject *, int, int r, bool &) { GridSelectCell(r); };
        g->SetComponentStyle(GetComponentStyle());
    }
    if (UseItems) {
        TLoomCustomDropDown::PrepareDropDown();
        if (g) {
            g->SetRowCount(FItems->Count() + 1);
            if (g->RowCount() > 1)
                g->SetFixedRows(1);
            FillGridFromItems();
            const int r = ItemToRow(FItemIndex);
            if (r >= g->FixedRows() && r < g->RowCount())
                g->SetRow(r);
        }
    } else if (g) {
        QString full;
        const int r = FindLookupRow(Text(), full);
        g->SetRow(r >= 0 ? r : g->FixedRows());
    }
    if (g && g->SortSettings()->Column >= 0 && g->SortSettings()->Show)
        g->QSort();
    FOldItemIndex = FItemIndex;
    if (!UseItems)
        TLoomCustomDropDown::PrepareDropDown();
}

void TCustomLoomGridDropDown::AdjustDropDownHeight(int &H)
{
    H = WholeRowsHeight(this, H, HeaderHeight, DropDownRowHeight, 6);
}

void TCustomLoomGridDropDown::OpenPopup()
{
    TLoomCustomDropDown::OpenPopup();
    if (!FGrid)
        return;
    if (!UseItems)
        while (FColumns->Count() < FGrid->ColCount())
            FColumns->Add();
    if (DroppedDown())
        SizeColumnsToDropDown();
    griddropdown::TLoomColGrid *g = FGrid;
    if (g->VisibleRowCount() + g->FixedRows() < g->RowCount()) {
        if (g->Row() > g->TopRow() + g->VisibleRowCount() || g->Row() < g->TopRow())
            g->SetTopRow(std::max(g->FixedRows(), g->Row()));
    }
    // The pop-up opens on the current row: Enter right away keeps it.
    FSelRow = g->Row();
    g->SetTabStop(true);
    if (DroppedDown() && g->CanFocus())
        g->SetFocus();
}

void TCustomLoomGridDropDown::GridSelectCell(int Row)
{
    FSelRow = Row;
    if (!FGrid || FGrid->MouseWheelSelection())
        return;
    if (UseItems) {
        SetItemIndex(RowToItem(Row));
    } else {
        ShowEntryText(FGrid->Cells(LookupColumn, Row));
        FItemIndex = Row - FGrid->FixedRows();
    }
}

void TCustomLoomGridDropDown::GridSelect()
{
    if (FGrid && FGrid->ConfirmSelection()) {
        if (UseItems)
            SetItemIndex(RowToItem(FGrid->Row()));
        else
            SetItemIndex(FGrid->Row() - 1);
    }
    if (!GridEditable)
        ClosePopup(false);
    if (OnSelect)
        OnSelect(this);
}

void TCustomLoomGridDropDown::ClosePopup(bool Cancel)
{
    // Hiding the pop-up deactivates it, which asks again: one close at a time.
    if (FGridClosing)
        return;
    if (DropDownForm() && DropDownForm()->Visible() && FGrid) {
        if (Cancel)
            SetItemIndex(FOldItemIndex);
        else if (FGrid->ConfirmSelection())
            SetItemIndex(UseItems ? RowToItem(FSelRow) : FSelRow - FGrid->FixedRows());
        FOldItemIndex = FItemIndex;
        FGrid->SetConfirmSelection(false);
    }
    FGridClosing = true;
    TLoomCustomDropDown::ClosePopup(Cancel);
    FGridClosing = false;
}

// ---- keys -------------------------------------------------------------------------

namespace {

bool IsNavigationKey(WORD Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN;
}

} // namespace

void TCustomLoomGridDropDown::ControlKeyPress(TObject *, TKeyChar &Key)
{
    const char16_t c = char16_t(Key);
    if (c == 13 || c == 27 || (FGrid && (FGrid->Options() & goEditing))) {
        FLookup.Entry.clear();
    } else {
        int r = LookupChar(QChar(c));
        if (UseItems && r >= 0 && LookupMethod == lmLookup)
            r = ItemToRow(r);
        if (FGrid && r >= FGrid->FixedRows() && r < FGrid->RowCount()) {
            if (FGrid->VisibleRowCount() + FGrid->FixedRows() < FGrid->RowCount())
                FGrid->SetTopRow(r);
            FGrid->SetRow(r);
            FGrid->SetCol(0);
            FGrid->InvalidateRow(r);
        } else if (r < 0) {
            FLookup.Entry.clear();
        }
    }
    DoGridKeyPress(this, Key);
}

void TCustomLoomGridDropDown::ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (!(IsNavigationKey(Key) && !(Shift & ssAlt)))
        TLoomCustomDropDown::ControlKeyDown(Sender, Key, Shift);
    DoGridKeyDown(this, Key, Shift);
}

void TCustomLoomGridDropDown::ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (IsNavigationKey(Key) && !(Shift & ssAlt))
        FLookup.Entry.clear();
    else
        TLoomCustomDropDown::ControlKeyUp(Sender, Key, Shift);
    DoGridKeyUp(this, Key, Shift);
}

void TCustomLoomGridDropDown::DoEnter()
{
    TLoomCustomDropDown::DoEnter();
    if (FGrid)
        FGrid->RemoveAllFilters();
    FLookup.Entry.clear();
}

void TCustomLoomGridDropDown::KeyDown(WORD &Key, TShiftState Shift)
{
    if (FGrid && (FGrid->Options() & goEditing) && FGrid->EditMode() && Key == VK_RETURN && !(Shift & ssShift)) {
        FGrid->HideInplaceEdit();
        ShowEntryText(FGrid->Cells(LookupColumn, FGrid->Row()));
        FItemIndex = FGrid->Row() - FGrid->FixedRows();
        Key = 0;
        return;
    }
    if (IsNavigationKey(Key) || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT)
        FLookup.Entry.clear();
    TColumnListDropDown::KeyDown(Key, Shift);
}

void TCustomLoomGridDropDown::KeyUp(WORD &Key, TShiftState Shift)
{
    if (FGrid && FGrid->EditMode() && Key == VK_RETURN && !(Shift & ssShift)) {
        if (FGrid->Col() == LookupColumn)
            HideDropDown(false);
        else
            FGrid->HideInplaceEdit();
    }
    TColumnListDropDown::KeyUp(Key, Shift);
}

void TCustomLoomGridDropDown::StepTo(int Entry)
{
    if (Entry >= 0 && Entry < GetItemCount())
        SetItemIndex(Entry);
}

void TCustomLoomGridDropDown::WndProc(TMessage &m)
{
    if (m.Msg == WM_KEYDOWN && m.WParam == VK_RETURN && FGrid)
        FGrid->SetConfirmSelection(true);
    if (m.Msg == WM_CHAR) {
        TLoomCustomDropDown::WndProc(m);
        if (!DroppedDown() && EditorEnabled())
            LookupChar(QChar(char16_t(m.WParam)));
        if (AutoShowDropDown && !DroppedDown())
            ShowDropDown();
        return;
    }
    TLoomCustomDropDown::WndProc(m);
    if (m.Msg != WM_KEYDOWN || !Enabled() || KeyIsDown(VK_MENU))
        return;
    const int n = GetItemCount();
    const WORD key = WORD(m.WParam);
    if (IsNavigationKey(key))
        FLookup.Entry.clear();
    StepTo(TLookupList::StepKey(key, FItemIndex, n, FStyle == dsDropDownList && !KeyIsDown(VK_SHIFT)));
}

void TCustomLoomGridDropDown::WheelDown()
{
    TLoomCustomDropDown::WheelDown();
    if (GetItemCount() > 0)
        StepTo(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TCustomLoomGridDropDown::WheelUp()
{
    TLoomCustomDropDown::WheelUp();
    if (GetItemCount() > 0)
        StepTo(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

// ---- colours ----------------------------------------------------------------------

void TCustomLoomGridDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    // The Office 2010 styles leave this control's own colours.
    if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black)
        TLoomCustomDropDown::SetComponentStyle(AStyle);
    else
        TColumnListDropDown::SetComponentStyle(AStyle);
}

// ===========================================================================
// The grid's notifications passed on

void TCustomLoomGridDropDown::DoGridAnchorClick(TObject *Sender, int ARow, int ACol, const QString &Anchor, bool &AutoHandle)
{
    TBlockActivate block(this);
    if (OnGridAnchorClick)
        OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle);
}

void TCustomLoomGridDropDown::DoGridAnchorEnter(TObject *Sender, int ARow, int ACol, const QString &Anchor)
{
    if (OnGridAnchorEnter)
        OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomLoomGridDropDown::DoGridAnchorExit(TObject *Sender, int ARow, int ACol, const QString &Anchor)
{
    if (OnGridAnchorExit)
        OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

void TCustomLoomGridDropDown::DoGridAnchorHint(TObject *Sender, int ARow, int ACol, QString &Anchor)
{
    if (OnGridAnchorHint)
        OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

void TCustomLoomGridDropDown::DoGridButtonClick(TObject *Sender, int ACol, int ARow)
{
    TBlockActivate block(this);
    if (OnGridButtonClick)
        OnGridButtonClick(Sender, ACol, ARow);
}

void TCustomLoomGridDropDown::DoGridCanSort(TObject *Sender, int ACol, bool &Allow)
{
    if (OnGridCanSort)
        OnGridCanSort(Sender, ACol, Allow);
}

void TCustomLoomGridDropDown::DoGridClickSort(TObject *Sender, int ACol)
{
    if (OnGridClickSort)
        OnGridClickSort(Sender, ACol);
}

void TCustomLoomGridDropDown::DoGridCustomCompare(TObject *Sender, const QString &Str1, const QString &Str2, int &Res)
{
    if (OnGridCustomCompare)
        OnGridCustomCompare(Sender, Str1, Str2, Res);
}

void TCustomLoomGridDropDown::DoGridRawCompare(TObject *Sender, int ACol, int Row1, int Row2, int &Res)
{
    if (OnGridRawCompare)
        OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

void TCustomLoomGridDropDown::DoGridColumnSize(TObject *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnSize)
        OnGridColumnSize(Sender, ACol, Allow);
}

void TCustomLoomGridDropDown::DoGridColumnSizing(TObject *Sender, int ACol, int ColumnSize)
{
    if (OnGridColumnSizing)
        OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomLoomGridDropDown::DoGridEndColumnSize(TObject *Sender, int ACol)
{
    if (OnGridEndColumnSize)
        OnGridEndColumnSize(Sender, ACol);
}

void TCustomLoomGridDropDown::DoGridRowSize(TObject *Sender, int ARow, bool &Allow)
{
    if (OnGridRowSize)
        OnGridRowSize(Sender, ARow, Allow);
}

void TCustomLoomGridDropDown::DoGridRowSizing(TObject *Sender, int ARow, int RowSize)
{
    if (OnGridRowSizing)
        OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomLoomGridDropDown::DoGridEndRowSize(TObject *Sender, int ARow)
{
    if (OnGridEndRowSize)
        OnGridEndRowSize(Sender, ARow);
}

void TCustomLoomGridDropDown::DoGridRowMove(TObject *Sender, int ARow, bool &Allow)
{
    if (OnGridRowMove)
        OnGridRowMove(Sender, ARow, Allow);
}

void TCustomLoomGridDropDown::DoGridRowMoving(TObject *Sender, int ARow, bool &Allow)
{
    if (OnGridRowMoving)
        OnGridRowMoving(Sender, ARow, Allow);
}

void TCustomLoomGridDropDown::DoGridRowMoved(TObject *Sender, int FromIndex, int ToIndex)
{
    if (OnGridRowMoved)
        OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomLoomGridDropDown::DoGridColumnMove(TObject *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnMove)
        OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomLoomGridDropDown::DoGridColumnMoving(TObject *Sender, int ACol, bool &Allow)
{
    if (OnGridColumnMoving)
        OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomLoomGridDropDown::DoGridColumnMoved(TObject *Sender, int FromIndex, int ToIndex)
{
    if (OnGridColumnMoved)
        OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

void TCustomLoomGridDropDown::DoGridCustomCellDraw(TObject *Sender, TCanvas *Canvas, int ACol, int ARow, TGridDrawState AState, const TRect &ARect, bool Printing)
{
    if (OnGridCustomCellDraw)
        OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomLoomGridDropDown::DoGridCustomCellBkgDraw(TObject *Sender, TCanvas *Canvas, int ACol, int ARow, TGridDrawState AState, const TRect &ARect, bool Printing)
{
    if (OnGridCustomCellBkgDraw)
        OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomLoomGridDropDown::DoGridCellBalloon(TObject *Sender, int ACol, int ARow, QString &ATitle, QString &AText, TBalloonIcon &AIcon)
{
    if (OnGridCellBalloon)
        OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomLoomGridDropDown::DoGridGetAlignment(TObject *Sender, int ARow, int ACol, TAlignment &HAlign, TVAlignment &VAlign)
{
    if (ACol < FColumns->Count())
        HAlign = FColumns->Items(ACol)->Alignment;
    if (OnGridGetAlignment)
        OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomLoomGridDropDown::DoGridGetCellColor(TObject *Sender, int ARow, int ACol, TGridDrawState AState, TBrush *ABrush, TFont *AFont)
{
    if (ACol < FColumns->Count())
        ABrush->SetColor(FColumns->Items(ACol)->Color);
    if (OnGridGetCellColor)
        OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
}

void TCustomLoomGridDropDown::DoGridGetCellGradient(TObject *Sender, int ARow, int ACol, TColor &Color, TColor &ColorTo, TColor &ColorMirror, TColor &ColorMirrorTo, TCellGradientDirection &GD)
{
    if (OnGridGetCellGradient)
        OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomLoomGridDropDown::DoGridGetFloatFormat(TObject *Sender, int ACol, int ARow, bool &IsFloat, QString &FloatFormat)
{
    FloatFormat.clear();
    if (OnGridGetFloatFormat)
        OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomLoomGridDropDown::DoGridGetEditorType(TObject *Sender, int ACol, int ARow, TEditorType &AEditor)
{
    if (OnGridGetEditorType)
        OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

void TCustomLoomGridDropDown::DoGridGetEditorProp(TObject *Sender, int ACol, int ARow, TObject *AEditLink)
{
    if (OnGridGetEditorProp)
        OnGridGetEditorProp(Sender, ACol, ARow, AEditLink);
}

void TCustomLoomGridDropDown::DoGridCanEditCell(TObject *Sender, int ARow, int ACol, bool &Allow)
{
    if (OnGridCanEditCell)
        OnGridCanEditCell(Sender, ARow, ACol, Allow);
}

void TCustomLoomGridDropDown::DoGridEllipsClick(TObject *Sender, int ACol, int ARow, QString &S)
{
    TBlockActivate block(this);
    if (OnGridEllipsClick)
        OnGridEllipsClick(Sender, ACol, ARow, S);
}

void TCustomLoomGridDropDown::DoGridGetDisplText(TObject *Sender, int ACol, int ARow, QString &Value)
{
    if (OnGridGetDiplText)
        OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomLoomGridDropDown::DoGridGetFormat(TObject *Sender, int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)
{
    if (OnGridGetFormat)
        OnGridGetFormat(Sender, ACol, AStyle, APrefix, ASuffix);
}

void TCustomLoomGridDropDown::DoGridHint(TObject *Sender, int ARow, int ACol, QString &HintStr)
{
    if (OnGridHint)
        OnGridHint(Sender, ARow, ACol, HintStr);
}

void TCustomLoomGridDropDown::DoGridMouseMove(TObject *Sender, TShiftState Shift, int X, int Y)
{
    RearmBalloon();
    if (OnGridMouseMove)
        OnGridMouseMove(Sender, Shift, X, Y);
}

void TCustomLoomGridDropDown::DoGridMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnGridMouseDown)
        OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomLoomGridDropDown::DoGridMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnGridMouseUp)
        OnGridMouseUp(Sender, Button, Shift, X, Y);
}

void TCustomLoomGridDropDown::DoGridKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (OnGridKeyDown)
        OnGridKeyDown(Sender, Key, Shift);
}

void TCustomLoomGridDropDown::DoGridKeyUp(TObject *Sender, WORD &Key, TShiftState Shift)
{
    if (OnGridKeyUp)
        OnGridKeyUp(Sender, Key, Shift);
}

void TCustomLoomGridDropDown::DoGridKeyPress(TObject *Sender, TKeyChar &Key)
{
    if (OnGridKeyPress)
        OnGridKeyPress(Sender, Key);
}

void TCustomLoomGridDropDown::DoGridRightClickCell(TObject *Sender, int ARow, int ACol)
{
    if (OnGridRightClickCell)
        OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomLoomGridDropDown::DoGridScrollHint(TObject *Sender, int ARow, QString &Hint)
{
    if (OnGridScrollHint)
        OnGridScrollHint(Sender, ARow, Hint);
}

void TCustomLoomGridDropDown::DoGridTopLeftChanged(TObject *Sender)
{
    (void)Sender; // the control reports itself
    if (OnGridTopLeftChanged)
        OnGridTopLeftChanged(this);
}

void TCustomLoomGridDropDown::DoGridSearchEditChange(TObject *Sender, const QString &Value, bool &DefaultSearch)
{
    if (OnGridSearchEditChange)
        OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomLoomGridDropDown::DoGridSpinClick(TObject *Sender, int ACol, int ARow, int AValue, bool UpDown)
{
    if (OnGridSpinClick)
        OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

void TCustomLoomGridDropDown::DoGridAutoAddRow(TObject *Sender, int ARow)
{
    if (OnGridAutoAddRow)
        OnGridAutoAddRow(Sender, ARow);
}

void TCustomLoomGridDropDown::DoGridInsertRow(TObject *Sender, int ARow)
{
    if (OnGridInsertRow)
        OnGridInsertRow(Sender, ARow);
}

void TCustomLoomGridDropDown::DoGridInsertCol(TObject *Sender, int ACol)
{
    if (OnGridInsertCol)
        OnGridInsertCol(Sender, ACol);
}

void TCustomLoomGridDropDown::DoGridDeleteRow(TObject *Sender, int ARow)
{
    if (OnGridDeleteRow)
        OnGridDeleteRow(Sender, ARow);
}

void TCustomLoomGridDropDown::DoGridCanAddRow(TObject *Sender, bool &CanAdd)
{
    if (OnGridCanAddRow)
        OnGridCanAddRow(Sender, CanAdd);
}

void TCustomLoomGridDropDown::DoGridCanInsertRow(TObject *Sender, int ARow, bool &Allow)
{
    if (OnGridCanInsertRow)
        OnGridCanInsertRow(Sender, ARow, Allow);
}

void TCustomLoomGridDropDown::DoGridCanDeleteRow(TObject *Sender, int ARow, bool &Allow)
{
    if (OnGridCanDeleteRow)
        OnGridCanDeleteRow(Sender, ARow, Allow);
}

