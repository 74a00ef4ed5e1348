#include "controls/gridoptions.h"

// ---- TSearchFooter ------------------------------------------------------------------

TSearchFooter::TSearchFooter(TComponent *AOwner, bool DesignTimeInit)
    : FOwner(AOwner), FFont(std::make_unique<TFont>())
{
    if (DesignTimeInit) {
        FFindNextCaption = QStringLiteral("Find &next");
        FFindPrevCaption = QStringLiteral("Find &previous");
        FHighLightCaption = QStringLiteral("Highlight");
        FMatchCaseCaption = QStringLiteral("Match case");
        FHintClose = QStringLiteral("Close");
        FHintFindNext = QStringLiteral("Find next occurrence");
        FHintFindPrev = QStringLiteral("Find previous occurrence");
        FHintHighLight = QStringLiteral("Highlight occurrences");
    }
}

TSearchFooter::~TSearchFooter() = default;

void TSearchFooter::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TSearchFooter::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TSearchFooter *>(Source);
    if (!s)
        return;
    AlwaysHighLight = s->AlwaysHighLight;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    FFindNextCaption = s->FFindNextCaption;
    FFindPrevCaption = s->FFindPrevCaption;
    FHighLightCaption = s->FHighLightCaption;
    FMatchCaseCaption = s->FMatchCaseCaption;
    FHintClose = s->FHintClose;
    FHintFindNext = s->FHintFindNext;
    FHintFindPrev = s->FHintFindPrev;
    FHintHighLight = s->FHintHighLight;
    FShowClose = s->FShowClose;
    FShowFindNext = s->FShowFindNext;
    FShowFindPrev = s->FShowFindPrev;
    FShowHighLight = s->FShowHighLight;
    FShowMatchCase = s->FShowMatchCase;
    SearchActiveColumnOnly = s->SearchActiveColumnOnly;
    SearchMatchStart = s->SearchMatchStart;
    SearchColumn = s->SearchColumn;
    SearchDirection = s->SearchDirection;
    SearchHiddenRows = s->SearchHiddenRows;
    FVisible = s->FVisible;
    // The font's own change event is not the footer's: copy without it.
    const TNotifyEvent fontChange = FFont->OnChange;
    FFont->OnChange = nullptr;
    FFont->Assign(s->FFont.get());
    FFont->OnChange = fontChange;
}

#define LW_FIRE_SETTER(Class, Name, Type, Field)   \
    void Class::Set##Name(Type Value)              \
    {                                              \
        Field = Value;                             \
        Changed();                                 \
    }
#define LW_FIRE_ON_CHANGE_SETTER(Class, Name, Type, Field) \
    void Class::Set##Name(Type Value)                      \
    {                                                      \
        if (Field == Value)                                \
            return;                                        \
        Field = Value;                                     \
        Changed();                                         \
    }

LW_FIRE_SETTER(TSearchFooter, Color, TColor, FColor)
LW_FIRE_SETTER(TSearchFooter, ColorTo, TColor, FColorTo)
LW_FIRE_SETTER(TSearchFooter, FindNextCaption, const QString &, FFindNextCaption)
LW_FIRE_SETTER(TSearchFooter, FindPrevCaption, const QString &, FFindPrevCaption)
LW_FIRE_SETTER(TSearchFooter, HighLightCaption, const QString &, FHighLightCaption)
LW_FIRE_SETTER(TSearchFooter, MatchCaseCaption, const QString &, FMatchCaseCaption)
LW_FIRE_SETTER(TSearchFooter, HintClose, const QString &, FHintClose)
LW_FIRE_SETTER(TSearchFooter, HintFindNext, const QString &, FHintFindNext)
LW_FIRE_SETTER(TSearchFooter, HintFindPrev, const QString &, FHintFindPrev)
LW_FIRE_SETTER(TSearchFooter, HintHighlight, const QString &, FHintHighLight)
LW_FIRE_SETTER(TSearchFooter, ShowClose, bool, FShowClose)
LW_FIRE_SETTER(TSearchFooter, AutoThemeAdapt, bool, FAutoThemeAdapt)
LW_FIRE_ON_CHANGE_SETTER(TSearchFooter, ShowFindNext, bool, FShowFindNext)
LW_FIRE_ON_CHANGE_SETTER(TSearchFooter, ShowFindPrev, bool, FShowFindPrev)
LW_FIRE_ON_CHANGE_SETTER(TSearchFooter, ShowHighLight, bool, FShowHighLight)
LW_FIRE_ON_CHANGE_SETTER(TSearchFooter, ShowMatchCase, bool, FShowMatchCase)
LW_FIRE_ON_CHANGE_SETTER(TSearchFooter, Visible, bool, FVisible)

void TSearchFooter::SetFont(TFont *Value)
{
    if (Value && Value != FFont.get())
        FFont->Assign(Value);
    Changed();
}

// ---- TNavigation ------------------------------------------------------------------------

void TNavigation::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TNavigation *>(Source);
    if (!s)
        return;
    AllowInsertRow = s->AllowInsertRow;
    AllowDeleteRow = s->AllowDeleteRow;
    AdvanceOnEnter = s->AdvanceOnEnter;
    FAdvanceInsert = s->FAdvanceInsert;
    FAutoGotoWhenSorted = s->FAutoGotoWhenSorted;
    AutoGotoIncremental = s->AutoGotoIncremental;
    AutoComboDropSize = s->AutoComboDropSize;
    AllowClipboardShortCuts = s->AllowClipboardShortCuts;
    AllowRTFClipboard = s->AllowRTFClipboard;
    AllowSmartClipboard = s->AllowSmartClipboard;
    AllowClipboardAlways = s->AllowClipboardAlways;
    AllowClipboardColGrow = s->AllowClipboardColGrow;
    AllowClipboardRowGrow = s->AllowClipboardRowGrow;
    ClipboardPasteAction = s->ClipboardPasteAction;
    CopyHTMLTagsToClipboard = s->CopyHTMLTagsToClipboard;
    FAdvanceDirection = s->FAdvanceDirection;
    FAdvanceAuto = s->FAdvanceAuto;
    AdvanceAutoEdit = s->AdvanceAutoEdit;
    CursorWalkEditor = s->CursorWalkEditor;
    CursorWalkAlwaysEdit = s->CursorWalkAlwaysEdit;
    MoveRowOnSort = s->MoveRowOnSort;
    ImproveMaskSel = s->ImproveMaskSel;
    AlwaysEdit = s->AlwaysEdit;
    InsertPosition = s->InsertPosition;
    LineFeedOnEnter = s->LineFeedOnEnter;
    HomeEndKey = s->HomeEndKey;
    KeepHorizScroll = s->KeepHorizScroll;
    AllowFmtClipboard = s->AllowFmtClipboard;
    TabToNextAtEnd = s->TabToNextAtEnd;
    EditSelectAll = s->EditSelectAll;
    TabAdvanceDirection = s->TabAdvanceDirection;
    SkipFixedCells = s->SkipFixedCells;
    SkipDisabledRows = s->SkipDisabledRows;
    AllowCtrlEnter = s->AllowCtrlEnter;
    AppendOnArrowDown = s->AppendOnArrowDown;
    LeftRightRowSelect = s->LeftRightRowSelect;
    MoveScrollOnly = s->MoveScrollOnly;
    ComboGetUpDown = s->ComboGetUpDown;
    AdvanceOnEnterLoop = s->AdvanceOnEnterLoop;
    CursorAdvance = s->CursorAdvance;
    AdvanceSkipReadOnlyCells = s->AdvanceSkipReadOnlyCells;
    CursorMoveRows = s->CursorMoveRows;
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection Value)
{
    if (FAdvanceDirection == Value)
        return;
    FAdvanceDirection = Value;
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool Value)
{
    if (FAdvanceInsert == Value)
        return;
    FAdvanceInsert = Value;
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceAuto(bool Value)
{
    if (Value && !FAdvanceAuto)
        AdvanceOnEnter = true;
    FAdvanceAuto = Value;
}

// ---- TMouseActions ------------------------------------------------------------------------

TMouseActions::TMouseActions(TComponent *AOwner)
    : FOwner(AOwner), FFixedComboValues(std::make_unique<TStringList>())
{
}

TMouseActions::~TMouseActions() = default;

bool TMouseActions::IsDesigning()
{
    bool designing = false;
    if (OnIsDesigning)
        OnIsDesigning(this, designing);
    return designing;
}

void TMouseActions::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TMouseActions *>(Source);
    if (!s)
        return;
    ColSelect = s->ColSelect;
    RowSelect = s->RowSelect;
    AllSelect = s->AllSelect;
    DirectEdit = s->DirectEdit;
    DirectComboDrop = s->DirectComboDrop;
    DirectComboClose = s->DirectComboClose;
    DirectDateClose = s->DirectDateClose;
    DirectDateDrop = s->DirectDateDrop;
    FDisjunctRowSelect = s->FDisjunctRowSelect;
    FDisjunctColSelect = s->FDisjunctColSelect;
    FDisjunctCellSelect = s->FDisjunctCellSelect;
    AllColumnSize = s->AllColumnSize;
    AllRowSize = s->AllRowSize;
    CaretPositioning = s->CaretPositioning;
    SizeFixedCol = s->SizeFixedCol;
    FixedRowsEdit = s->FixedRowsEdit;
    FixedColsEdit = s->FixedColsEdit;
    FixedRowsEditor = s->FixedRowsEditor;
    FixedColsEditor = s->FixedColsEditor;
    RangeSelectAndEdit = s->RangeSelectAndEdit;
    NoAutoRangeScroll = s->NoAutoRangeScroll;
    PreciseCheckBoxCheck = s->PreciseCheckBoxCheck;
    PreciseNodeClick = s->PreciseNodeClick;
    CheckAllCheck = s->CheckAllCheck;
    NodeAllExpandContract = s->NodeAllExpandContract;
    MoveRowOnNodeClick = s->MoveRowOnNodeClick;
    RowSelectPersistent = s->RowSelectPersistent;
    SelectOnRightClick = s->SelectOnRightClick;
    NoScrollOnPartialRow = s->NoScrollOnPartialRow;
    WheelIncrement = s->WheelIncrement;
    FWheelAction = s->FWheelAction;
    AutoSizeColOnDblClick = s->AutoSizeColOnDblClick;
    DisjunctRowSelectNoCtrl = s->DisjunctRowSelectNoCtrl;
}

void TMouseActions::SetWheelAction(TWheelAction Value)
{
    if (FWheelAction == Value)
        return;
    FWheelAction = Value;
    if (OnChange)
        OnChange(this);
}

void TMouseActions::SetHotmailRowSelect(bool Value)
{
    FHotmailRowSelect = Value;
    if (Value) {
        FDisjunctRowSelect = true;
        CheckAllCheck = true;
    }
    if (OnInvalidate)
        OnInvalidate(this);
}

void TMouseActions::SetEditOnDblClickOnly(bool Value)
{
    FEditOnDblClickOnly = Value;
    if (Value && OnDisableEdit)
        OnDisableEdit(this);
}

void TMouseActions::SetDisjunctRowSelect(bool Value)
{
    FDisjunctRowSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctColSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctColSelect(bool Value)
{
    FDisjunctColSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctRowSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctCellSelect(bool Value)
{
    FDisjunctCellSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctRowSelect = false;
        FDisjunctColSelect = false;
    }
}

void TMouseActions::SetFixedComboValues(TStrings *Value)
{
    if (Value == FFixedComboValues.get())
        return;
    if (Value)
        FFixedComboValues->Assign(Value);
    else
        FFixedComboValues->Clear();
}

// ---- TSyncGrid -----------------------------------------------------------------------------

void TSyncGrid::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TSyncGrid *>(Source);
    if (!s)
        return;
    SetGrid(s->FGrid);
    ScrollHorizontal = s->ScrollHorizontal;
    ScrollVertical = s->ScrollVertical;
    SelectionRow = s->SelectionRow;
    SelectionColumn = s->SelectionColumn;
    MoveRow = s->MoveRow;
    MoveColumn = s->MoveColumn;
}

void TSyncGrid::SetGrid(TComponent *Value)
{
    if (Value && Value == FOwner)
        return;
    // The owner hears when the grid goes (its Notification forgets it), so
    // a grid freed first is never followed.
    if (FGrid && FOwner && FGrid != Value)
        FGrid->RemoveFreeNotification(FOwner);
    FGrid = Value;
    if (FGrid && FOwner)
        FGrid->FreeNotification(FOwner);
}

// ---- TBands ------------------------------------------------------------------------------------

void TBands::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TBands::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TBands *>(Source);
    if (!s)
        return;
    FActive = s->FActive;
    FPrimaryColor = s->FPrimaryColor;
    FSecondaryColor = s->FSecondaryColor;
    FPrimaryLength = s->FPrimaryLength;
    FSecondaryLength = s->FSecondaryLength;
    FTotalLength = FPrimaryLength + FSecondaryLength;
    Print = s->Print;
}

void TBands::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    Changed();
}

void TBands::SetPrimaryColor(TColor Value)
{
    if (FPrimaryColor == Value)
        return;
    FPrimaryColor = Value;
    if (FActive)
        Changed();
}

void TBands::SetSecondaryColor(TColor Value)
{
    if (FSecondaryColor == Value)
        return;
    FSecondaryColor = Value;
    if (FActive)
        Changed();
}

void TBands::SetPrimaryLength(int Value)
{
    if (FPrimaryLength == Value)
        return;
    FPrimaryLength = Value;
    FTotalLength = FPrimaryLength + FSecondaryLength;
    if (FActive)
        Changed();
}

void TBands::SetSecondaryLength(int Value)
{
    if (FSecondaryLength == Value)
        return;
    FSecondaryLength = Value;
    FTotalLength = FPrimaryLength + FSecondaryLength;
    if (FActive)
        Changed();
}

// ---- TFocusHelper ---------------------------------------------------------------------------

void TFocusHelper::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TFocusHelper *>(Source))
        Enabled = s->Enabled;
}
