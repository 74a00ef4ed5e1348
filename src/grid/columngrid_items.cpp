// The column definitions of the column grid and their collection: values
// after creation, what each write pushes into the grid, copying, and the
// collection update that keeps the grid's column count equal to the number
// of definitions.

#include "grid/columngrid.h"

#include <algorithm>
#include <vector>


// ===========================================================================
// TGridColumnItem

TGridColumnItem::TGridColumnItem(TCollection *ACollection)
    : TCollectionItem(nullptr), FBorderPen(std::make_unique<TPen>()), FPrintBorderPen(std::make_unique<TPen>()),
      FFont(std::make_unique<TFont>()), FHeaderFont(std::make_unique<TFont>()), FPrintFont(std::make_unique<TFont>()),
      FComboItems(std::make_unique<TStringList>()), FFilter(std::make_unique<TStringList>())
{
    FBorderPen->SetWidth(1);
    FBorderPen->SetColor(clSilver);
    FPrintBorderPen->SetWidth(1);
    FPrintBorderPen->SetColor(clBlack);
    auto *columns = dynamic_cast<TGridColumnCollection *>(ACollection);
    if (columns && columns->Grid()) {
        ZAzoRadoroDero *grid = columns->Grid();
        FFont->Assign(grid->Font());
        FHeaderFont->Assign(grid->Font());
        FPrintFont->Assign(grid->Font());
        FColor = grid->Color();
        FFont->OnChange = [this](TObject *) { CollectionUpdate(); };
        FHeaderFont->OnChange = [this](TObject *) { CollectionUpdate(); };
        FBorderPen->OnChange = [this](TObject *) { CollectionUpdate(); };
        FFilter->OnChange = [this](TObject *) { RepaintGrid(); };
    }
    // Joined last: the collection update may look at every definition.
    if (ACollection)
        SetCollection(ACollection);
}

TGridColumnItem::~TGridColumnItem()
{
    // Leave the collection (and run its update) while the item is whole.
    SetCollection(nullptr);
}

TGridColumnCollection *TGridColumnItem::Columns() const { return dynamic_cast<TGridColumnCollection *>(Collection()); }

ZAzoRadoroDero *TGridColumnItem::Grid() const
{
    TGridColumnCollection *c = Columns();
    return c ? c->Grid() : nullptr;
}

void TGridColumnItem::CollectionUpdate()
{
    if (FAssigning)
        return;
    if (TGridColumnCollection *c = Columns())
        c->Update(this);
}

void TGridColumnItem::RepaintGrid() const
{
    if (FAssigning)
        return;
    if (ZAzoRadoroDero *g = Grid())
        g->Invalidate();
}

void TGridColumnItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TGridColumnItem *>(Source);
    if (!s || s == this)
        return;
    // Stored as they are: the owned fonts' and lists' change hooks stay quiet.
    const bool assigning = FAssigning;
    FAssigning = true;
    FAlignment = s->FAlignment;
    FHeaderAlignment = s->FHeaderAlignment;
    FBorderPen->Assign(s->FBorderPen.get());
    FBorders = s->FBorders;
    CheckFalse = s->CheckFalse;
    CheckTrue = s->CheckTrue;
    FColor = s->FColor;
    FComboItems->Assign(s->FComboItems.get());
    DropDownCount = s->DropDownCount;
    EditLength = s->EditLength;
    EditLink = s->EditLink;
    EditMask = s->EditMask;
    FEditor = s->FEditor;
    FFixed = s->FFixed;
    FFont->Assign(s->FFont.get());
    FHeaderFont->Assign(s->FHeaderFont.get());
    FHeader = s->FHeader;
    Name = s->Name;
    FPassword = s->FPassword;
    FPrintBorderPen->Assign(s->FPrintBorderPen.get());
    PrintBorders = s->PrintBorders;
    PrintColor = s->PrintColor;
    FPrintFont->Assign(s->FPrintFont.get());
    ReadOnly = s->ReadOnly;
    SortPrefix = s->SortPrefix;
    SortStyle = s->SortStyle;
    SortSuffix = s->SortSuffix;
    SpinMax = s->SpinMax;
    SpinMin = s->SpinMin;
    SpinStep = s->SpinStep;
    ColumnPopup = s->ColumnPopup;
    Tag = s->Tag;
    FShowBands = s->FShowBands;
    MinSize = s->MinSize;
    MaxSize = s->MaxSize;
    AutoMinSize = s->AutoMinSize;
    AutoMaxSize = s->AutoMaxSize;
    FFilter->Assign(s->FFilter.get());
    FilterCaseSensitive = s->FilterCaseSensitive;
    DefIdx = s->DefIdx;
    FFloatFormat = s->FFloatFormat;
    FAssigning = assigning;
}

void TGridColumnItem::AssignVisuals(TPersistent *Source)
{
    ZAzoRadoroDero *grid = Grid();
    if (!grid)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    auto *s = dynamic_cast<TGridColumnItem *>(Source);
    if (!s || s == this)
        return;
    // What a definition keeps of its own: list, header, name and tag.
    const QStringList items = FComboItems->ToStringList();
    const int dropDownCount = DropDownCount;
    const QString header = FHeader, name = Name;
    const int tag = Tag;
    TFont headerFont;
    headerFont.Assign(FHeaderFont.get());
    FAssigning = true;
    Assign(s);
    FColor = grid->Color();
    FFont->Assign(grid->Font());
    FComboItems->Clear();
    FComboItems->AddStrings(items);
    DropDownCount = dropDownCount;
    FHeader = header;
    Name = name;
    Tag = tag;
    FHeaderFont->Assign(&headerFont);
    FAssigning = false;
}

QString TGridColumnItem::GetDisplayName() const
{
    if (!Name.isEmpty())
        return QStringLiteral("Col %1: %2").arg(Index()).arg(Name);
    return QStringLiteral("Column %1").arg(Index());
}

void TGridColumnItem::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    RepaintGrid();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value)
{
    FHeaderAlignment = Value;
    RepaintGrid();
}

void TGridColumnItem::SetBorders(TCellBorders Value)
{
    FBorders = Value;
    CollectionUpdate();
}

void TGridColumnItem::SetBorderPen(TPen *Value)
{
    FBorderPen->Assign(Value);
    CollectionUpdate();
}

void TGridColumnItem::SetPrintBorderPen(TPen *Value) { FPrintBorderPen->Assign(Value); }

void TGridColumnItem::SetColor(TColor Value)
{
    FColor = Value;
    CollectionUpdate();
}

void TGridColumnItem::SetComboItems(TStrings *Value) { FComboItems->Assign(Value); }

void TGridColumnItem::SetFilter(TStrings *Value) { FFilter->Assign(Value); }

void TGridColumnItem::SetEditor(TEditorType Value)
{
    if (FEditor == Value)
        return;
    // Only a data check-box column looks different from a text column.
    const bool repaint = FEditor == edDataCheckBox || Value == edDataCheckBox;
    FEditor = Value;
    if (repaint)
        RepaintGrid();
}

void TGridColumnItem::SetFixed(bool Value)
{
    FFixed = Value;
    CollectionUpdate();
}

void TGridColumnItem::SetPassword(bool Value)
{
    FPassword = Value;
    CollectionUpdate();
}

void TGridColumnItem::SetShowBands(bool Value)
{
    FShowBands = Value;
    CollectionUpdate();
}

void TGridColumnItem::SetFloatFormat(const QString &Value)
{
    FFloatFormat = Value;
    RepaintGrid();
}

void TGridColumnItem::SetFont(TFont *Value)
{
    FFont->Assign(Value);
    CollectionUpdate();
}

void TGridColumnItem::SetHeaderFont(TFont *Value)
{
    // Copied without the hook: a header font given whole repaints only.
    auto hook = std::move(FHeaderFont->OnChange);
    FHeaderFont->OnChange = nullptr;
    FHeaderFont->Assign(Value);
    FHeaderFont->OnChange = std::move(hook);
    RepaintGrid();
}

void TGridColumnItem::SetPrintFont(TFont *Value) { FPrintFont->Assign(Value); }

void TGridColumnItem::SetHeader(const QString &Value)
{
    FHeader = Value;
    ZAzoRadoroDero *grid = Grid();
    if (!grid)
        return;
    if (grid->FixedRows() > 0 && !grid->ColMoving()) {
        grid->SetCells(Index(), 0, Value);
        CollectionUpdate();
    }
    TStringList *headers = grid->ColumnHeaders();
    TGridColumnCollection *columns = Columns();
    headers->BeginUpdate();
    headers->Clear();
    for (int i = 0; i < columns->Count(); ++i)
        headers->Add(columns->Items(i)->Header());
    headers->EndUpdate();
}

int TGridColumnItem::Width() const
{
    ZAzoRadoroDero *grid = Grid();
    return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int Value)
{
    if (ZAzoRadoroDero *grid = Grid())
        grid->SetAllColWidths(Index(), Value);
}

QString TGridColumnItem::Rows(int ARow) const
{
    ZAzoRadoroDero *grid = Grid();
    return grid ? grid->Cells(Index(), ARow) : QString();
}

void TGridColumnItem::SetRows(int ARow, const QString &Value)
{
    if (ZAzoRadoroDero *grid = Grid())
        grid->SetCells(Index(), ARow, Value);
}

int TGridColumnItem::Ints(int ARow) const { return Grid() ? Grid()->Ints(Index(), ARow) : 0; }
void TGridColumnItem::SetInts(int ARow, int Value)
{
    if (ZAzoRadoroDero *g = Grid())
        g->SetInts(Index(), ARow, Value);
}
double TGridColumnItem::Floats(int ARow) const { return Grid() ? Grid()->Floats(Index(), ARow) : 0; }
void TGridColumnItem::SetFloats(int ARow, double Value)
{
    if (ZAzoRadoroDero *g = Grid())
        g->SetFloats(Index(), ARow, Value);
}
TDateTime TGridColumnItem::Dates(int ARow) const { return Grid() ? Grid()->Dates(Index(), ARow) : 0; }
void TGridColumnItem::SetDates(int ARow, TDateTime Value)
{
    if (ZAzoRadoroDero *g = Grid())
        g->SetDates(Index(), ARow, Value);
}
TDateTime TGridColumnItem::Times(int ARow) const { return Grid() ? Grid()->Times(Index(), ARow) : 0; }
void TGridColumnItem::SetTimes(int ARow, TDateTime Value)
{
    if (ZAzoRadoroDero *g = Grid())
        g->SetTimes(Index(), ARow, Value);
}

// ===========================================================================
// TGridColumnCollection

TGridColumnCollection::TGridColumnCollection(ZAzoRadoroDero *AOwner)
    : TCollection(FactoryOf<TGridColumnItem>()), FOwner(AOwner)
{
}

TPersistent *TGridColumnCollection::Owner() const { return FOwner; }

TGridColumnItem *TGridColumnCollection::Add()
{
    auto *item = static_cast<TGridColumnItem *>(TCollection::Add());
    if (Count() > 1)
        item->AssignVisuals(Items(Count() - 2));
    GiveDefIdx(item);
    return item;
}

void TGridColumnCollection::GiveDefIdx(TGridColumnItem *Item)
{
    // The new definition takes the place it stands at in the organization and
    // those from there on move up one, so every DefIdx stays unique (a copied
    // neighbour's would make the reset undo and redo the same move).
    if (!FOrganized)
        return;
    const int d = Item->Index();
    for (int i = 0; i < Count(); ++i)
        if (Items(i) != Item && Items(i)->DefIdx >= d)
            ++Items(i)->DefIdx;
    Item->DefIdx = d;
}

void TGridColumnCollection::CompactDefIdx()
{
    // After definitions went, the rest keep their order as 0..Count-1, the
    // arrangement a saved column order is read back as.
    if (!FOrganized)
        return;
    std::vector<int> byDef(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        byDef[size_t(i)] = i;
    std::stable_sort(byDef.begin(), byDef.end(),
                     [this](int a, int b) { return Items(a)->DefIdx < Items(b)->DefIdx; });
    for (int r = 0; r < Count(); ++r)
        Items(byDef[size_t(r)])->DefIdx = r;
}

TGridColumnItem *TGridColumnCollection::Insert(int Index)
{
    // A plain new definition, moved into place (no look is copied).
    if (Index < 0 || Index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    BeginUpdate();
    TGridColumnItem *item = nullptr;
    try {
        item = static_cast<TGridColumnItem *>(TCollection::Add());
        item->SetIndex(Index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TGridColumnCollection::Update(TCollectionItem *Item)
{
    TCollection::Update(Item);
    if (UpdateCount() > 0 || FNoRecursiveUpdate || !FOwner || (FOwner->ComponentState() & csLoading) ||
        (FOwner->ComponentState() & csDestroying))
        return;
    const int n = Count() - FOwner->NumHiddenColumns();
    if (n != FOwner->ColCount() && n > FOwner->FixedCols())
        FOwner->SetColCount(n);
    FOwner->UpdateColumnHeaders();
    FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization()
{
    if (!FOwner)
        return;
    FNoRecursiveUpdate = true;
    FOwner->SyncColumns();
    FNoRecursiveUpdate = false;
    for (int i = 0; i < Count(); ++i)
        Items(i)->DefIdx = i;
    FOrganized = true;
}

void TGridColumnCollection::ResetOrganization()
{
    if (!FOwner)
        return;
    // Each place in turn takes the remaining definition with the smallest
    // DefIdx: at most one move per place, whatever the numbers hold.
    for (int t = 0; t < Count(); ++t) {
        int best = t;
        for (int p = t + 1; p < Count(); ++p)
            if (Items(p)->DefIdx < Items(best)->DefIdx)
                best = p;
        if (best != t)
            FOwner->MoveColumn(best, t);
    }
}
