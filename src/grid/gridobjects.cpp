#include "grid/gridobjects.h"

#include "controls/basegrid.h"

// ===========================================================================
// TControlLook

TControlLook::TControlLook(TComponent *AGrid)
    : FGrid(AGrid), FCheckedGlyph(std::make_unique<TBitmap>()), FUnCheckedGlyph(std::make_unique<TBitmap>()),
      FRadioOnGlyph(std::make_unique<TBitmap>()), FRadioOffGlyph(std::make_unique<TBitmap>())
{
    for (auto &state : FGradient)
        for (TColor &c : state)
            c = clNone;
    Init();
    // The drop-down looks belong to the grid, as a drop-down's own do to it.
    FDropDownHeader = std::make_unique<THeaderAppearance>(AGrid);
    FDropDownFooter = std::make_unique<TFooterAppearance>(AGrid);
}

TControlLook::~TControlLook() = default;

void TControlLook::Init()
{
    Color = clBlack;
    CommentColor = clRed;
    ProgressBorderColor = clGray;
    for (TFixedGradientPart p : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo})
        FGradient[fgNormal][p] = clNone;
    FGradient[fgHover][fgTo] = clWhite;
    FGradient[fgHover][fgFrom] = clGray;
    SetFixedGradient(fgHover, fgMirrorFrom, clNone);
    SetFixedGradient(fgHover, fgMirrorTo, clNone);
    FGradient[fgHover][fgBorder] = clSilver;
    FGradient[fgDown][fgTo] = clSilver;
    FGradient[fgDown][fgFrom] = clGray;
    SetFixedGradient(fgDown, fgMirrorFrom, clNone);
    SetFixedGradient(fgDown, fgMirrorTo, clNone);
    FGradient[fgDown][fgBorder] = clGray;
}

TColor TControlLook::FixedGradient(TFixedGradientState State, TFixedGradientPart Part) const
{
    return FGradient[State][Part];
}

void TControlLook::SetFixedGradient(TFixedGradientState State, TFixedGradientPart Part, TColor Value)
{
    FGradient[State][Part] = Value;
    const bool mirror = Part == fgMirrorFrom || Part == fgMirrorTo;
    if ((mirror || Value != clNone) && OnFixedGradient)
        OnFixedGradient(State, Part, Value);
}

void TControlLook::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TControlLook::SetControlStyle(TGridControlStyle Value)
{
    FControlStyle = Value;
    Changed();
}

void TControlLook::SetFlatButton(bool Value)
{
    FFlatButton = Value;
    Changed();
}

void TControlLook::Assign(TPersistent *Source)
{
    // FlatButton, ProgressXP, FixedDropDownButton and the two disabled-look
    // switches stay the target's; nothing reaches the grid.
    auto *s = dynamic_cast<TControlLook *>(Source);
    if (!s)
        return;
    Color = s->Color;
    CommentColor = s->CommentColor;
    ProgressBorderColor = s->ProgressBorderColor;
    ProgressMarginX = s->ProgressMarginX;
    ProgressMarginY = s->ProgressMarginY;
    CheckSize = s->CheckSize;
    RadioSize = s->RadioSize;
    DropDownCount = s->DropDownCount;
    HintMaxWidth = s->HintMaxWidth;
    DropDownAlwaysVisible = s->DropDownAlwaysVisible;
    SpinButtonsAlwaysVisible = s->SpinButtonsAlwaysVisible;
    CheckAlwaysActive = s->CheckAlwaysActive;
    RadioAlwaysActive = s->RadioAlwaysActive;
    FControlStyle = s->FControlStyle;
    for (int st = 0; st < 3; ++st)
        for (int p = 0; p < 5; ++p)
            FGradient[st][p] = s->FGradient[st][p];
    FCheckedGlyph->Assign(s->FCheckedGlyph.get());
    FUnCheckedGlyph->Assign(s->FUnCheckedGlyph.get());
    FRadioOnGlyph->Assign(s->FRadioOnGlyph.get());
    FRadioOffGlyph->Assign(s->FRadioOffGlyph.get());
    // The drop-down looks: their settings only.
    FDropDownFooter->Assign(s->FDropDownFooter.get());
    FDropDownHeader->Assign(s->FDropDownHeader.get());
}

// ===========================================================================
// TSortSettings

TSortSettings::TSortSettings(TComponent *AGrid)
    : FGrid(AGrid), FUpGlyph(std::make_unique<TBitmap>()), FDownGlyph(std::make_unique<TBitmap>()),
      FIndexUpGlyph(std::make_unique<TBitmap>()), FIndexDownGlyph(std::make_unique<TBitmap>())
{
}

TSortSettings::~TSortSettings() = default;

void TSortSettings::HeaderChanged()
{
    if (OnHeaderChange)
        OnHeaderChange(this);
}

void TSortSettings::SetHeaderColor(TColor Value)
{
    if (FHeaderColor == Value)
        return;
    FHeaderColor = Value;
    HeaderChanged();
}

void TSortSettings::SetHeaderColorTo(TColor Value)
{
    if (FHeaderColorTo == Value)
        return;
    FHeaderColorTo = Value;
    HeaderChanged();
}

void TSortSettings::SetHeaderMirrorColor(TColor Value)
{
    if (FHeaderMirrorColor == Value)
        return;
    FHeaderMirrorColor = Value;
    HeaderChanged();
}

void TSortSettings::SetHeaderMirrorColorTo(TColor Value)
{
    if (FHeaderMirrorColorTo == Value)
        return;
    FHeaderMirrorColorTo = Value;
    HeaderChanged();
}

void TSortSettings::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TSortSettings *>(Source);
    if (!s)
        return;
    AutoSortForGrouping = s->AutoSortForGrouping;
    Show = s->Show;
    Row = s->Row;
    Column = s->Column;
    FixedCols = s->FixedCols;
    IndexShow = s->IndexShow;
    IndexColor = s->IndexColor;
    Direction = s->Direction;
    // IgnoreCase and SortOnVirtualCells stay as they are.
    InitSortDirection = s->InitSortDirection;
    UndoSort = s->UndoSort;
    Full = s->Full;
    SingleColumn = s->SingleColumn;
    IgnoreBlanks = s->IgnoreBlanks;
    BlankPos = s->BlankPos;
    AutoFormat = s->AutoFormat;
    NormalCellsOnly = s->NormalCellsOnly;
    AutoColumnMerge = s->AutoColumnMerge;
    IndexSortKey = s->IndexSortKey;
    FHeaderColor = s->FHeaderColor;
    FHeaderColorTo = s->FHeaderColorTo;
    FHeaderMirrorColor = s->FHeaderMirrorColor;
    FHeaderMirrorColorTo = s->FHeaderMirrorColorTo;
    FUpGlyph->Assign(s->FUpGlyph.get());
    FDownGlyph->Assign(s->FDownGlyph.get());
    FIndexUpGlyph->Assign(s->FIndexUpGlyph.get());
    FIndexDownGlyph->Assign(s->FIndexDownGlyph.get());
}

// ===========================================================================
// Filters

void TFilterData::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TFilterData *>(Source);
    if (!s)
        return;
    Column = s->Column;
    Condition = s->Condition;
    CaseSensitive = s->CaseSensitive;
    Data = s->Data;
    Prefix = s->Prefix;
    Suffix = s->Suffix;
    Operation = s->Operation;
}

TFilter::TFilter(TPersistent *AGrid) : TOwnedCollection(AGrid, FactoryOf<TFilterData>()) {}

TFilterData *TFilter::Add()
{
    auto *d = static_cast<TFilterData *>(TOwnedCollection::Add());
    d->Operation = Count() == 1 ? foNONE : foAND;
    return d;
}

TFilterData *TFilter::Insert(int) { return static_cast<TFilterData *>(TOwnedCollection::Add()); }

TFilterData *TFilter::Items(int Index) const { return ItemsAs<TFilterData>(Index); }

TFilterData *TFilter::GetColFilter(int Col)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col)
            return Items(i);
    TFilterData *d = Add();
    d->Column = Col;
    return d;
}

void TFilter::RemoveColumnFilter(int Col)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Column == Col)
            Delete(i);
    if (OnColumnRemoved)
        OnColumnRemoved(Col);
}

bool TFilter::HasFilter(int Col) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Column == Col)
            return true;
    return false;
}

TFilterDropDown::TFilterDropDown()
    : FGlyph(std::make_unique<TBitmap>()), FGlyphActive(std::make_unique<TBitmap>()),
      FFont(std::make_unique<TFont>())
{
}

TFilterDropDown::~TFilterDropDown() = default;

void TFilterDropDown::SetGlyph(TBitmap *Value)
{
    FGlyph->Assign(Value);
    if (OnChange)
        OnChange(this);
}

void TFilterDropDown::SetGlyphActive(TBitmap *Value)
{
    FGlyphActive->Assign(Value);
    if (OnChange)
        OnChange(this);
}

void TFilterDropDown::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TFilterDropDown *>(Source);
    if (!s)
        return;
    Color = s->Color;
    ColumnWidth = s->ColumnWidth;
    FFont->Assign(s->FFont.get());
    Height = s->Height;
    Width = s->Width;
    SetGlyph(s->FGlyph.get());
    SetGlyphActive(s->FGlyphActive.get());
}

namespace {

// A press on another control: the list closes without a choice when the
// cursor is outside it.
void CancelDropDown(TCustomListBox *List, const TNotifyEvent &OnCancel)
{
    const TPoint p = List->ScreenToClient(GetCursorPos());
    if (List->ClientRect().Contains(p))
        return;
    if (OnCancel)
        OnCancel(List);
    List->SetVisible(false);
}

} // namespace

void TDropList::KeyDown(WORD &Key, TShiftState Shift)
{
    TListBox::KeyDown(Key, Shift);
    if (Key == VK_RETURN) {
        SetVisible(false);
        if (OnSelect)
            OnSelect(this, ItemIndex());
    }
}

void TDropList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TListBox::MouseUp(Button, Shift, X, Y);
    SetVisible(false);
    if (OnSelect)
        OnSelect(this, ItemIndex());
}

void TDropList::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_CANCELMODE)
        CancelDropDown(this, OnCancel);
    TListBox::Dispatch(Message);
}

void TDropCheckList::ClickCheck()
{
    TCheckListBox::ClickCheck();
    if (OnSelect)
        OnSelect(this, -1);
}

void TDropCheckList::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_CANCELMODE)
        CancelDropDown(this, OnCancel);
    TCheckListBox::Dispatch(Message);
}

// ===========================================================================
// Footer and search panel

// The floating footer and its panel are in stringgrid_footer.cpp.

// ===========================================================================
// Grouping, balloons, modified rows, progress, background, drag settings

void TGrouping::Assign(TPersistent *Source)
{
    // Summary and the line colours and widths stay the target's own.
    auto *s = dynamic_cast<TGrouping *>(Source);
    if (!s)
        return;
    GroupCountFormat = s->GroupCountFormat;
    HeaderColor = s->HeaderColor;
    HeaderColorTo = s->HeaderColorTo;
    HeaderTextColor = s->HeaderTextColor;
    HeaderUnderline = s->HeaderUnderline;
    MergeHeader = s->MergeHeader;
    MergeSummary = s->MergeSummary;
    ShowGroupCount = s->ShowGroupCount;
    SummaryColor = s->SummaryColor;
    SummaryColorTo = s->SummaryColorTo;
    SummaryTextColor = s->SummaryTextColor;
    SummaryLine = s->SummaryLine;
    AutoCheckGroup = s->AutoCheckGroup;
    AutoSelectGroup = s->AutoSelectGroup;
}

void TBalloonSettings::SetEnable(bool Value)
{
    FEnable = Value;
    if (OnEnableChange)
        OnEnableChange(this);
}

void TBalloonSettings::Assign(TPersistent *Source)
{
    // Enable is copied without its event; Transparency stays.
    auto *s = dynamic_cast<TBalloonSettings *>(Source);
    if (!s)
        return;
    TextColor = s->TextColor;
    BackgroundColor = s->BackgroundColor;
    InitialDelay = s->InitialDelay;
    AutoHideDelay = s->AutoHideDelay;
    ReshowDelay = s->ReshowDelay;
    FEnable = s->FEnable;
}

void TShowModified::SetColor(TColor Value)
{
    FColor = Value;
    if (OnChange)
        OnChange(this);
}

void TShowModified::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TShowModified *>(Source);
    if (!s)
        return;
    FColor = s->FColor;
    FEnabled = s->FEnabled;
}

void TGridProgressAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGridProgressAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TGridProgressAppearance *>(Source);
    if (!s)
        return;
    FCompleteColor = s->FCompleteColor;
    FCompleteFontColor = s->FCompleteFontColor;
    FUnCompleteColor = s->FUnCompleteColor;
    FUnCompleteFontColor = s->FUnCompleteFontColor;
    FLevel0Color = s->FLevel0Color;
    FLevel0ColorTo = s->FLevel0ColorTo;
    FLevel1Color = s->FLevel1Color;
    FLevel1ColorTo = s->FLevel1ColorTo;
    FLevel2Color = s->FLevel2Color;
    FLevel2ColorTo = s->FLevel2ColorTo;
    FLevel3Color = s->FLevel3Color;
    FLevel3ColorTo = s->FLevel3ColorTo;
    FLevel1Perc = s->FLevel1Perc;
    FLevel2Perc = s->FLevel2Perc;
    FBorderColor = s->FBorderColor;
    FShowBorder = s->FShowBorder;
    FStacked = s->FStacked;
    FShowPercentage = s->FShowPercentage;
    FCompletionSmooth = s->FCompletionSmooth;
    FShowGradient = s->FShowGradient;
    FSteps = s->FSteps;
    FStyle = s->FStyle;
    Changed();
}

TBackGround::TBackGround(TComponent *AGrid) : FGrid(AGrid), FBitmap(std::make_unique<TBitmap>()) {}

TBackGround::~TBackGround() = default;

void TBackGround::Changed()
{
    if (auto *grid = dynamic_cast<TControl *>(FGrid))
        grid->Invalidate();
}

void TBackGround::SetBitmap(TBitmap *Value)
{
    FBitmap->Assign(Value);
    Changed();
}

void TBackGround::SetTop(int Value)
{
    FTop = Value;
    Changed();
}

void TBackGround::SetLeft(int Value)
{
    FLeft = Value;
    Changed();
}

void TBackGround::SetDisplay(TBackGroundDisplay Value)
{
    FDisplay = Value;
    Changed();
}

void TBackGround::SetCells(TBackGroundCells Value)
{
    FCells = Value;
    Changed();
}

void TBackGround::SetColor(TColor Value)
{
    FColor = Value;
    Changed();
}

void TBackGround::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Changed();
}

void TBackGround::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TBackGround *>(Source);
    if (!s)
        return;
    FTop = s->FTop;
    FLeft = s->FLeft;
    FDisplay = s->FDisplay;
    FCells = s->FCells;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    FBitmap->Assign(s->FBitmap.get());
}

void TDragDropSettings::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TDragDropSettings *>(Source);
    if (!s)
        return;
    OleAcceptText = s->OleAcceptText;
    OleAcceptFiles = s->OleAcceptFiles;
    OleAcceptURLs = s->OleAcceptURLs;
    FOleDropTarget = s->FOleDropTarget;
    OleDropSource = s->OleDropSource;
    FOleDropRTF = s->FOleDropRTF;
    OleCopyAlways = s->OleCopyAlways;
    OleEntireRows = s->OleEntireRows;
    OleInsertRows = s->OleInsertRows;
    OleRemoveRows = s->OleRemoveRows;
    OleColumnDragDrop = s->OleColumnDragDrop;
    OleColumnReorder = s->OleColumnReorder;
    OleColumnsOnly = s->OleColumnsOnly;
    OleAppendRows = s->OleAppendRows;
    ShowCells = s->ShowCells;
}

void TDragScrollOptions::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TDragScrollOptions *>(Source)) {
        Active = s->Active;
        Margins = s->Margins;
        Delays = s->Delays;
    }
}

// ===========================================================================
// Hidden-row store

TGridItem::TGridItem(TCollection *ACollection)
    : TCollectionItem(ACollection), FItems(std::make_unique<TStringList>(true))
{
}

TGridItem::~TGridItem() = default;

void TGridItem::SetItems(TStrings *Value)
{
    FItems->Clear();
    if (Value)
        for (int i = 0; i < Value->Count(); ++i)
            FItems->Add(Value->Get(i));
}

TGridItems::TGridItems() : TCollection(FactoryOf<TGridItem>()) {}

TGridItem *TGridItems::Items(int Index) const { return ItemsAs<TGridItem>(Index); }

TGridItem *TGridItems::Insert(int Index) { return static_cast<TGridItem *>(TCollection::Insert(Index)); }

TGridItem *TGridItems::Add() { return static_cast<TGridItem *>(TCollection::Add()); }

