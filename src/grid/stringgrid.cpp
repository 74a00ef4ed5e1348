// The string grid as a whole: its owned objects and their wiring, the values
// after construction, construction and destruction, copying, loading, window
// creation, bounds, the owner form's resize hook, the column visibility table
// and the used-cell and save ranges.

#include "grid/stringgrid_p.h"
#include "grid/grideditors.h"

#include "controls/celltext.h"
#include "grid/gridunit.h"
#include "platform/ui/forms.h"
#include "grid/panels/panels_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/input/pointer_p.h"
#include "grid/order/order_p.h"
#include "grid/input/selection_p.h"
#include "grid/edit/editsession_p.h"

#include <map>

using namespace lwgrid;

void lwgrid::GrowIntList(TIntList &List, int Index)
{
    while (List.Count() <= Index)
        List.Insert(List.Count(), 0);
}

// ===========================================================================
// The owner form's resize hook
//
// Each grid owned by a form takes part in one chain per form: the form's
// OnResize is pointed at the chain once, the handler it had is kept, and
// every grid of the chain gets the resize. A grid leaves the chain when it is
// destroyed, whatever the order; the last one to leave gives the form its own
// handler back. No handler ever reaches a destroyed grid.

namespace {

struct TResizeChain
{
    TNotifyEvent FormHandler;         // the form's own handler
    std::vector<TLoomStringGrid *> Grids; // in the order they hooked the form
};

std::map<TCustomForm *, TResizeChain> &ResizeChains()
{
    static std::map<TCustomForm *, TResizeChain> chains;
    return chains;
}

void RunResizeChain(TCustomForm *Form, TObject *Sender)
{
    auto &chains = ResizeChains();
    auto it = chains.find(Form);
    if (it == chains.end())
        return;
    // The latest grid's handler runs first and calls the handler it found,
    // so the form's own handler runs once, inside the first grid's. A grid a
    // handler destroys meanwhile has left the list and is skipped.
    const std::vector<TLoomStringGrid *> grids = it->second.Grids;
    for (auto g = grids.rbegin(); g != grids.rend(); ++g) {
        auto live = chains.find(Form);
        if (live == chains.end())
            return;
        const auto &now = live->second.Grids;
        if (std::find(now.begin(), now.end(), *g) != now.end())
            (*g)->FormResizeHandler(Sender);
    }
    auto live = chains.find(Form);
    if (live == chains.end() || !live->second.FormHandler)
        return;
    // The form's own handler: an exception raised in it is swallowed.
    try {
        live->second.FormHandler(Sender);
    } catch (...) {
    }
}

} // namespace

void TLoomStringGrid::HookOwnerForm()
{
    auto *form = dynamic_cast<TCustomForm *>(Owner());
    if (!form || (ComponentState() & csDesigning))
        return;
    auto &chains = ResizeChains();
    auto it = chains.find(form);
    if (it == chains.end()) {
        it = chains.emplace(form, TResizeChain{form->OnResize, {}}).first;
        form->OnResize = [form](TObject *Sender) { RunResizeChain(form, Sender); };
    }
    it->second.Grids.push_back(this);
    FHookedForm = form;
    FPrevSizeX = form->Width();
    FPrevSizeY = form->Height();
}

void TLoomStringGrid::UnhookOwnerForm()
{
    if (!FHookedForm)
        return;
    auto &chains = ResizeChains();
    auto it = chains.find(FHookedForm);
    if (it != chains.end()) {
        auto &grids = it->second.Grids;
        grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
        if (grids.empty()) {
            FHookedForm->OnResize = it->second.FormHandler;
            chains.erase(it);
        }
    }
    FHookedForm = nullptr;
}

void TLoomStringGrid::FormResizeHandler(TObject *)
{
    if (ComponentState() & (csDesigning | csDestroying))
        return;
    TCustomForm *form = FHookedForm;
    if (!form)
        return;
    if (SizeWithForm) {
        const int w = Width() + form->Width() - FPrevSizeX;
        const int h = Height() + form->Height() - FPrevSizeY;
        if (w > 0 && h > 0) {
            SetBounds(Left(), Top(), w, h);
            FPrevSizeX = form->Width();
            FPrevSizeY = form->Height();
        }
    }
    ApplyStretch();
}

// ===========================================================================
// Construction

TLoomStringGrid::TLoomStringGrid(TComponent *AOwner)
    : TBaseGrid(AOwner), FSession(std::make_unique<TGridEditSession>(this)),
      FSelState(std::make_unique<TGridSelectionState>()), FPointer(std::make_unique<TGridPointerState>()),
      FPanels(std::make_unique<TGridPanelsState>()), FDragState(std::make_unique<TGridDragState>()),
      FOrder(std::make_unique<TGridOrderState>())
{
    GridUnitStartUp();
    FSession->SetHost({
        [this](WORD &Key, TShiftState Shift) { KeyDown(Key, Shift); },
        [this](TKeyChar &Key) { KeyPress(Key); },
        [this] { return GetEditLimit(); },
        [this](int ACol, int ARow) { return CanSelectCell(ACol, ARow); },
        [this](int ACol, int ARow) { return CanvasToCellLook(ACol, ARow, true); },
        [this](bool Active) { FormulaEditing(Active); },
        [this](TWinControl *Control, TMessage &Message) { EditLinkControlWndProc(Control, Message); },
        [this] { return FRichEdit; },
        [this] { return EditCtrl; },
        [this] { return SpecialEditorText(); },
    });
    const bool designing = (ComponentState() & csDesigning) != 0;
    const bool designInit =
        designing && !(AOwner && (AOwner->ComponentState() & (csReading | csLoading)));
    ControlStyle |= csAcceptsControls;
    // Clicks and double clicks are the grid's own: its mouse handling fires
    // OnClick and OnDblClick once each.
    ControlStyle &= ~unsigned(csClickEvents);
    FVisibleCol.fill(true);

    // Step 3: panels and settings objects, in order, with their wiring.
    TFooterPaintSources footerSources;
    footerSources.HtmlCellSources = [this] { return HtmlCellSources(); };
    footerSources.WithoutSelectionText = [sel = FSelState.get()](const std::function<void()> &Paint) {
        const TColor keep = sel->TextColor();
        sel->SetTextColor(0);
        Paint();
        sel->SetTextColor(keep);
    };
    FPanels->SetFooterSources(std::move(footerSources));
    FPanels->SetPanels(new TFooterPanel(this, FPanels->FooterSources()), new TSearchPanel(this));
    FPanels->SearchPanel()->OnEditChange = [this](TObject *) { SearchFooterEditChange(); };
    FPanels->SearchPanel()->OnBackwardClick = [this](TObject *) { SearchFooterFindPrevious(); };
    FPanels->SearchPanel()->OnForwardClick = [this](TObject *) { SearchFooterFindNext(); };
    FPanels->SearchPanel()->OnExitClick = [this](TObject *) { SearchFooterClose(); };
    FPanels->SearchPanel()->OnHighlightClick = [this](TObject *) { SearchFooterHighlight(); };
    cf = std::make_unique<TFont>();
    FFocusHelper = std::make_unique<TFocusHelper>(this);
    FSearchFooter = std::make_unique<TSearchFooter>(this, designInit);
    FSearchFooter->OnChange = [this](TObject *) { SearchFooterChanged(); };
    FFloatingFooter = std::make_unique<TFloatingFooter>(this);
    FPrintSettings = std::make_unique<TPrintSettings>(this);
    FHTMLSettings = std::make_unique<THTMLSettings>();
    FSortSettings = std::make_unique<TSortSettings>(this);
    FSortSettings->OnHeaderChange = [this](TObject *) {
        if (FixedRows() > 0)
            InvalidateRow(FixedRows() - 1);
    };
    FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    FDragDropSettings->OnDropTargetSwitch = [this](bool On) { ApplyOleDropTarget(On); };
    FDragScrollOptions = std::make_unique<TDragScrollOptions>();
    FControlLook = std::make_unique<TControlLook>(this);
    FControlLook->OnChange = [this](TObject *) { Invalidate(); };
    FControlLook->OnFixedGradient = [this](TFixedGradientState State, TFixedGradientPart Part, TColor Value) {
        // The normal colours are converted and repaint; hover and pressed
        // ones are only kept for the header effects.
        if (State == fgNormal)
            SetRAZGradient(Part, Value);
        else
            FRAZGrad[State][Part] = Value;
    };
    FNavigation = std::make_unique<TNavigation>();
    FNavigation->OnChange = [](TObject *) {};
    FColumnSize = std::make_unique<TColumnSize>(this);
    FColumnSize->OnStretch = [this](TObject *) { ApplyStretch(); };
    FCellNode = std::make_unique<TCellNode>(this);
    FCellNode->OnChange = [this](TObject *) { Invalidate(); };
    FBands = std::make_unique<TBands>();
    FBands->OnChange = [this](TObject *) { BandsChanged(); };
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    FMouseActions = std::make_unique<TMouseActions>(this);
    FMouseActions->OnChange = [](TObject *) {};
    FMouseActions->OnIsDesigning = [this](TObject *, bool &Designing) {
        Designing = (ComponentState() & csDesigning) != 0;
    };
    FMouseActions->OnInvalidate = [this](TObject *) { Invalidate(); };
    FGrouping = std::make_unique<TGrouping>();
    FColumnHeaders = std::make_unique<TStringList>();
    FColumnHeaders->OnChange = [this](TObject *) {
        WriteHeaders();
        ColumnHeadersChanged();
    };
    FImageCache = std::make_unique<THTMLPictureCache>();

    // Step 4.
    FOrigColSizes = std::make_unique<TIntList>(-1, -1);
    FFixedFont = std::make_unique<TFont>();
    FFixedFont->SetName(QStringLiteral("Tahoma"));
    FFixedFont->SetStyle(fsBold);
    FFixedFont->OnChange = [this](TObject *) { Invalidate(); };
    FActiveCellFont = std::make_unique<TFont>();
    FActiveCellFont->SetStyle(fsBold);
    if (designing)
        FActiveCellFont->SetName(QStringLiteral("Tahoma"));
    FActiveCellFont->OnChange = [this](TObject *) { Invalidate(); };

    // Step 5.
    FRowHeaders = std::make_unique<TStringList>();
    FRowHeaders->OnChange = [this](TObject *) { WriteHeaders(); };
    FLookupItems = std::make_unique<TStringList>();
    FSortIndexes = std::make_unique<TSortIndexList>();
    FMergedColumns = std::make_unique<TIntList>(0, 0);
    FMergedColumns->OnChange = [this](TObject *, int, int) {
        // Every column's blocks are split, then the listed columns merge
        // again in order: the first as the main column, the others nested.
        for (int c = 0; c < ColCount(); ++c)
            SplitColumnCells(c);
        for (int i = 0; i < FMergedColumns->Count(); ++i)
            MergeColumnCells(FMergedColumns->Items(i), i == 0);
    };
    FRowIndicator = std::make_unique<TBitmap>();
    FBackGround = std::make_unique<TBackGround>(this);
    FPanels->SetScrollHintWnd(new THTMLHintWindow(this));
    SetScrollBars(ssBoth);
    FControlList = std::make_unique<TControlList>();
    FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    FProgressAppearance->OnChange = [this](TObject *) { Invalidate(); };
    FSyncGrid = std::make_unique<TSyncGrid>(this);

    // Step 6.
    SetRowCount(10);
    TBaseGrid::SetBounds(Left(), Top(), 400, 250);
    FGridItems = std::make_unique<TGridItems>();
    FFilter = std::make_unique<TFilter>(this);
    FFilter->OnColumnRemoved = [this](int Col) { RepaintCell(Col, 0); };

    // Step 7: notifications of the balloon and modified-row settings.
    FBalloonSettings = std::make_unique<TBalloonSettings>();
    FBalloonSettings->OnEnableChange = [this](TObject *) { BalloonEnableChanged(); };
    FShowModified = std::make_unique<TShowModified>();
    FShowModified->OnChange = [this](TObject *) { ShowModifiedChanged(); };

    // Step 8.
    HookOwnerForm();

    // Step 9.
    SetDefaultRowHeight(22);
    FFixedRowHeight = DefaultRowHeight();
    RAZGradientFrom = clWhite;
    RAZGradientTo = ColorToRGB(clBtnFace);

    // Step 10.
    // The platform stands for a current desktop: XP, Vista and 7 all hold.
    FIsWinXP = IsWinXPOrLater();
    FIsWin7 = IsWinXPOrLater();
    FIsComCtl6 = IsComCtlVersion6();
    FIsWinVista = IsGetLocaleInfoExAvailable();
    FBorderColor = FIsWinXP ? TColor(0xB99D7F) : clGray;
    ScrollWidth = GetSystemMetrics(SM_CXVSCROLL);

    // Step 11.
    FNotifierList = std::make_unique<TList>();
    FColumnOrder = std::make_unique<TIntList>(0, 0);
    FCellGraphic = std::make_unique<TCellGraphic>(true);
    FIgnoreColumns = std::make_unique<TIntList>(-1, -1);
    FFilterDropDown = std::make_unique<TFilterDropDown>();
    FFilterDropDown->OnChange = [this](TObject *) { Invalidate(); };
    FOrder->SetDropLists(new TDropList(this), new TDropCheckList(this));
    FOrder->DropList()->SetParent(this);
    FOrder->DropList()->SetBounds(0, 0, 0, 0);
    FOrder->DropList()->SetVisible(false);
    FOrder->DropCheckList()->SetParent(this);
    FOrder->DropCheckList()->SetBounds(0, 0, 0, 0);
    FOrder->DropCheckList()->SetVisible(false);
    FOrder->DropList()->OnSelect = [this](TObject *, int Index) { FilterListSelect(Index); };
    FOrder->DropCheckList()->OnSelect = [this](TObject *, int) { FilterCheck(); };
    FOrder->DropList()->OnCancel = FOrder->DropCheckList()->OnCancel = [this](TObject *) { FOrder->SetFilterCol(-1); };
    FFilterList = std::make_unique<TStringList>();
    FFilterList->SetSorted(true);
    FFilterList->Duplicates = dupIgnore;
    FOldLeftCol = LeftCol();
    FOldTopRow = TBaseGrid::TopRow();

    // Step 12: at run time the editor controls.
    if (!designing)
        CreateRunTimeObjects();

    // Step 13: every grid shows links in cells with the hand.
    SetGridLinkCursor(crHandPoint);
}

void TLoomStringGrid::CreateRunTimeObjects()
{
    FStyle = tsWindowsXP;
    FSession->LeaveEditMode();
    FSession->MakeFixedEditors();
    FScrollBar = new TScrollBar(this);
    FPaintScrollBar = new TScrollBar(this);
}

TLoomStringGrid::~TLoomStringGrid()
{
    Include(csDestroying);
    FreeDragTimer(); // owned by the parent
    // Step 2: the owner form no longer calls this grid.
    if (!(ComponentState() & csDesigning))
        UnhookOwnerForm();
    if (ActiveGrid() == this)
        SetActiveGrid(nullptr);
    BalloonDone();
    // Step 3: the widths, before hidden columns are shown again.
    AutoSaveColSizes();

    // Step 4: every cell's properties and graphics go.
    ClearTextOnly = false;
    SaveHiddenCells = false;
    int r = RowCount(), c = ColCount();
    UnHideColumnsAll();
    if (NumHiddenRows() == 0) {
        r = std::max(r, FMaxRowCount);
        c = std::max(c, FMaxColCount);
    }
    if (r > 0 && c > 0 && HasCellProps())
        ClearRect(0, 0, c - 1, r - 1);

    // Step 5: the owned objects, in order.
    cf.reset();
    FFocusHelper.reset();
    FIgnoreColumns.reset();
    FProgressAppearance.reset();
    FFloatingFooter.reset();
    FCellGraphic.reset();
    FControlList.reset();
    FMergedColumns.reset();
    FNotifierList.reset();
    FPrintSettings.reset();
    FHTMLSettings.reset();
    FSortSettings.reset();
    FDragDropSettings.reset();
    FDragScrollOptions.reset();
    FControlLook.reset();
    FNavigation.reset();
    FColumnSize.reset();
    FColumnOrder.reset();
    FCellNode.reset();
    FBands.reset();
    FSizeWhileTyping.reset();
    FImageCache.reset();
    FMouseActions.reset();
    FColumnHeaders.reset();
    FGrouping.reset();
    FFixedFont.reset();
    FActiveCellFont.reset();
    FRowHeaders.reset();
    FLookupItems.reset();
    FSortIndexes.reset();
    FRowIndicator.reset();
    FBackGround.reset();
    FPanels->ReleasePanels();
    FSearchFooter.reset();
    FBalloonSettings.reset();
    FShowModified.reset();
    FOrigColSizes.reset();
    FFilterDropDown.reset();
    FOrder->ReleaseDropLists();
    FFilterList.reset();
    FSyncGrid.reset();
    FGridItems.reset();
    FFilter.reset();

    // Step 6.
    SetCursor(FLoadedCursor);

    // Step 7: the run-time controls, each field cleared before its object goes.
    FSession->DropFixedEditors();
    delete FPanels->TakeScrollHintWnd();
    delete std::exchange(FScrollBar, nullptr);
    delete std::exchange(FPaintScrollBar, nullptr);
}

// ===========================================================================
// Copying

void TLoomStringGrid::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TLoomStringGrid *>(Source);
    if (!s)
        return;
    Font()->Assign(s->Font());
    ActiveCellColor = s->ActiveCellColor;
    ActiveCellColorTo = s->ActiveCellColorTo;
    FActiveCellFont->Assign(s->FActiveCellFont.get());
    ActiveCellShow = s->ActiveCellShow;
    SetActiveRowShow(s->ActiveRowShow());
    SetAlign(s->Align());
    FFilterDropDown->Assign(s->FFilterDropDown.get());
    AnchorHint = s->AnchorHint;
    AutoNumAlign = s->AutoNumAlign;
    AutoSize = s->AutoSize;
    AutoThemeAdapt = s->AutoThemeAdapt;
    AutoFilterUpdate = s->AutoFilterUpdate;
    FMouseActions->Assign(s->FMouseActions.get());
    FNavigation->Assign(s->FNavigation.get());
    FGrouping->Assign(s->FGrouping.get());
    FSearchFooter->Assign(s->FSearchFooter.get());
    FPrintSettings->Assign(s->FPrintSettings.get());
    FFilter->Assign(s->FFilter.get());
    FHTMLSettings->Assign(s->FHTMLSettings.get());
    FBands->Assign(s->FBands.get());
    FCellNode->Assign(s->FCellNode.get());
    FSortSettings->Assign(s->FSortSettings.get());
    FDragScrollOptions->Assign(s->FDragScrollOptions.get());
    FDragDropSettings->Assign(s->FDragDropSettings.get());
    FProgressAppearance->Assign(s->FProgressAppearance.get());
    FColumnSize->Assign(s->FColumnSize.get());
    FSyncGrid->Assign(s->FSyncGrid.get());
    FFocusHelper->Assign(s->FFocusHelper.get());
    FixedRowAlways = s->FixedRowAlways;
    SetColCount(s->ColCount());
    SetRowCount(s->RowCount());
    SetFixedRows(s->FixedRows());
    SetFixedCols(s->FixedCols());
    SetDefaultColWidth(s->DefaultColWidth());
    SetDefaultRowHeight(s->DefaultRowHeight());
    SetFixedRowHeight(s->FixedRowHeight());
    InvalidEntryTitle = s->InvalidEntryTitle;
    InvalidEntryIcon = s->InvalidEntryIcon;
    InvalidEntryText = s->InvalidEntryText;
    SetOptions(s->Options());
    for (int c = 0; c < s->ColCount(); ++c)
        SetColWidths(c, s->ColWidths(c));
    FColumnHeaders->Assign(s->FColumnHeaders.get());
    for (int r = 0; r < s->RowCount(); ++r)
        SetRowHeights(r, s->RowHeights(r));
    ScrollProportional = s->ScrollProportional;
    ScrollSynch = s->ScrollSynch;
    ScrollWidth = s->ScrollWidth;
    ScrollHints = s->ScrollHints;
    ScrollBarAlways = s->ScrollBarAlways;
    SetScrollBars(s->ScrollBars());
    ScrollColor = s->ScrollColor;
    ScrollType = s->ScrollType;
    ScrollWidth = s->ScrollWidth;
    AssignCells(Source);
}

void TLoomStringGrid::AssignCells(TPersistent *Source)
{
    auto *s = dynamic_cast<TLoomStringGrid *>(Source);
    if (!s)
        return;
    TMemoryStream stream;
    s->SaveToStream(&stream);
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

// ===========================================================================
// Loading, window creation, bounds

void TLoomStringGrid::WriteHeaders()
{
    ShowColumnHeaders();
    ShowRowHeaders();
}

void TLoomStringGrid::Loaded()
{
    TBaseGrid::Loaded();
    FLoadedCursor = Cursor();
    CopyOleAcceptSwitches();
    WriteHeaders();
    if (FLook == glRAZ) {
        FLook = glCustom;
        SetLook(glRAZ);
    }
    if (AutoSize)
        AutoSizeColumns(false, 4);
    AutoLoadColSizes();
    FMinFixedRows = FixedRows();
    FMinFixedCols = FixedCols();
    MinRowHeight = DefaultRowHeight();
    MinColWidth = 10;
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    FLoaded = true;
    if (Options() & goAlwaysShowEditor) {
        SetOptions(Options() & ~TGridOptions(goAlwaysShowEditor));
        FNavigation->AlwaysEdit = true;
    }
    if (!IsWinXPOrLater() && FControlLook->ControlStyle() == csTheme && !(ComponentState() & csDesigning))
        FControlLook->SetControlStyle(csClassic);
    FSearchFooter->SetAutoThemeAdapt(AutoThemeAdapt);
    // The widths and grid width proportional columns scale from.
    FOrigColSizes->Clear();
    for (int c = 0; c < ColCount(); ++c)
        FOrigColSizes->Add(ColWidths(c));
    FOldSize = Width();
    SetColumnOrder();
    if (FBalloonSettings->Enable())
        BalloonInit();
    SearchFooterChanged();
    FUseVCLStyles = false; // no application style is ever active here
    UpdateScrollBarsAlways(false);
    if (AutoThemeAdapt)
        AdaptToOfficeTheme();
}

void TLoomStringGrid::CreateWnd()
{
    if (ComponentState() & csDestroying)
        return;
    TBaseGrid::CreateWnd();
    if (!Parent())
        return;
    const bool designing = (ComponentState() & csDesigning) != 0;
    if (!designing) {
        for (TScrollBar *b : {FScrollBar, FPaintScrollBar}) {
            if (!b)
                continue;
            b->SetVisible(false);
            b->SetParent(this);
            b->SetTabStop(false);
            b->SetCtl3D(false);
        }
        if (FBalloonSettings->Enable())
            BalloonInit();
    }
    FPanels->FooterPanel()->SetParent(this);
    FPanels->FooterPanel()->SetVisible(FFloatingFooter->Visible());
    FPanels->SearchPanel()->SetParent(this);
    FPanels->SearchPanel()->SetVisible(FSearchFooter->Visible());
    FPanels->SearchPanel()->SetHeight(FSearchFooter->Visible() ? 32 : 0);
    AutoLoadColSizes();
    FGridTimerID = 111;
    SetTimer(FGridTimerID, 500);
    if (ScrollType == ssMetro)
        CreateScrollControls();
    if (designing && !FLoaded && !(ComponentState() & csLoading))
        Font()->SetName(QStringLiteral("Tahoma"));
    FIsWinXP = FIsWinXP && IsThemeActive();
    // The wheel: lines per notch from the desktop, a page for -1.
    FWheelMessage = WM_MOUSEWHEEL;
    if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &FWheelScrollLines, 0))
        FWheelScrollLines = 3;
    if (FWheelScrollLines == -1)
        FWheelScrollLines = VisibleRowCount();
}

void TLoomStringGrid::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_DESTROY)
        OleWindowDestroyed();
    if (Message.Msg == WM_DESTROY && FGridTimerID != 0) {
        KillTimer(FGridTimerID);
        FGridTimerID = 0;
    }
    if (Message.Msg == WM_DESTROY && AutoThemeAdapt && !(ComponentState() & csDesigning) && HandleAllocated())
        SharedThemeNotifier(this)->UnRegisterWindow(Handle());
    if (Message.Msg == GridEditDoneMessage() && Message.Msg != 0) {
        Fire(OnEditCellDone, this, int(Message.WParam), int(Message.LParam));
        if (FMouseActions->EditOnDblClickOnly()) {
            HideInplaceEdit();
            FSession->LeaveEditMode();
            SetOptions(Options() & ~TGridOptions(goEditing));
        }
        return;
    }
    ProportionalBarsBefore(Message);
    if (WheelPanMessageHandled(Message) || ScrollMessageHandled(Message) || NotifyMessageHandled(Message) ||
        HandleInputMessage(Message))
        return;
    TBaseGrid::WndProc(Message);
    ProportionalBarsAfter(Message);
}

void TLoomStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (IntegralHeight && DefaultRowHeight() > 0) {
        const int s = VisibleColCount() + FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const int f = BorderStyle() == bsSingle ? 2 : 0;
        AHeight = AHeight - ((AHeight - s - f) % DefaultRowHeight()) + f;
    }
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (Parent() && Parent()->HandleAllocated())
        Invalidate(); // the border is repainted in BorderColor
}

void TLoomStringGrid::Resize()
{
    TBaseGrid::Resize(); // fires OnResize
    if ((FBackGround->Display() == bdGradientHorz || FBackGround->Display() == bdGradientVert) &&
        FBackGround->ColorTo() != clNone)
        Invalidate();
    CellControlsUpdate(false);
    ApplyStretch();
    UpdateScrollBarsAlways(false);
    if (ComponentState() & csDesigning)
        Invalidate();
}

void TLoomStringGrid::Invalidate()
{
    if (FSession->TakeOptionsSwitch())
        return;
    TBaseGrid::Invalidate();
    if (!(ComponentState() & csLoading) && FFloatingFooter && FFloatingFooter->Visible() && FPanels->FooterPanel())
        FPanels->FooterPanel()->Invalidate();
}

void TLoomStringGrid::Notification(TComponent *AComponent, TOperation Operation)
{
    if (Operation == opRemove) {
        if (AComponent == reinterpret_cast<TComponent *>(GridImages))
            GridImages = nullptr;
        if (AComponent == PictureContainer)
            PictureContainer = nullptr;
        if (AComponent == CellChecker)
            CellChecker = nullptr;
        if (AComponent == FixedDropDownMenu)
            FixedDropDownMenu = nullptr;
        // The special editors and the custom editor link.
        FSession->Forget(AComponent);
        ForgetCellControl(AComponent);
        if (FNotifierList)
            FNotifierList->Remove(AComponent);
        if (!(ComponentState() & csDestroying) && FSyncGrid && AComponent == FSyncGrid->Grid())
            FSyncGrid->SetGrid(nullptr);
    }
    TBaseGrid::Notification(AComponent, Operation);
}

void TLoomStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    if (!(ComponentState() & (csLoading | csReading)))
        ApplyStretch();
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    FMaxColCount = std::max(FMaxColCount, ColCount());
}

void TLoomStringGrid::ScreenToCell(const TPoint &pt, int &ACol, int &ARow)
{
    const TPoint p = ScreenToClient(pt);
    MouseToCell(p.X, p.Y, ACol, ARow);
}

// ===========================================================================
// Settings with effects

void TLoomStringGrid::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    TBaseGrid::SetScrollBars(Value);
}

void TLoomStringGrid::SetFixedRowHeight(int Value)
{
    FFixedRowHeight = Value;
    for (int r = 0; r < FixedRows(); ++r)
        SetRowHeights(r, Value);
}

void TLoomStringGrid::SetBorderColor(TColor Value) { SetAndRepaint(FBorderColor, Value); }

void TLoomStringGrid::SetWordWrapEx(bool Value)
{
    FWordWrapEx = Value;
    SetWordWrap(Value);
    Invalidate();
}

// ===========================================================================
// The column visibility table

int TLoomStringGrid::MapRealColToDisplay(int ACol) const
{
    if (ACol >= MappedCols || FNumHidden == 0 || ACol < 0)
        return ACol;
    int hidden = 0;
    for (int c = 0; c < ACol; ++c)
        if (!FVisibleCol[size_t(c)])
            ++hidden;
    return ACol - hidden;
}

int TLoomStringGrid::MapDisplayColToReal(int ACol) const
{
    if (ACol >= MappedCols || FNumHidden == 0 || ACol < 0)
        return ACol;
    int shown = 0;
    for (int j = 0; j < MappedCols; ++j) {
        if (!FVisibleCol[size_t(j)])
            continue;
        if (shown == ACol)
            return j;
        ++shown;
    }
    // No shown column stands there: never answer column 0 for it.
    throw ELoomGridError(QStringLiteral("Invalid column accessed"));
}

void TLoomStringGrid::SetColVisible(int ACol, bool Visible)
{
    if (ACol >= 0 && ACol <= MappedCols)
        FVisibleCol[size_t(ACol)] = Visible;
}

bool TLoomStringGrid::IsColVisible(int ACol) const
{
    if (ACol < 0 || ACol > MappedCols)
        return true;
    return FVisibleCol[size_t(ACol)];
}

int TLoomStringGrid::DisplColIndex(int ACol) { return MapRealColToDisplay(ACol); }

int TLoomStringGrid::TotalColCount() { return ColCount() + FNumHidden; }

// ===========================================================================
// Used cells and the save range

TGridRect TLoomStringGrid::UsedCells()
{
    int minC = -1, minR = -1, maxC = -1, maxR = -1;
    for (int c = 0; c < TotalColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r) {
            if (Cells(c, r).isEmpty())
                continue;
            if (minC < 0) {
                minC = maxC = c;
                minR = maxR = r;
            }
            minC = std::min(minC, c);
            maxC = std::max(maxC, c);
            minR = std::min(minR, r);
            maxR = std::max(maxR, r);
        }
    if (minC < 0)
        return TGridRect(0, 0, 0, 0);
    return TGridRect(minC, minR, maxC, maxR);
}

int TLoomStringGrid::SaveStartCol() const { return SaveFixedCells || SaveFixedCols ? 0 : FixedCols(); }
int TLoomStringGrid::SaveStartRow() const { return SaveFixedCells || SaveFixedRows ? 0 : FixedRows(); }

int TLoomStringGrid::SaveEndCol() const
{
    return SaveFixedCells || SaveFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
}

int TLoomStringGrid::SaveEndRow() const
{
    return SaveFixedCells || SaveFixedRows ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}

int TLoomStringGrid::SaveColCount() const
{
    return SaveFixedCells || SaveFixedCols ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}

int TLoomStringGrid::SaveRowCount() const
{
    return SaveFixedCells || SaveFixedRows ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}
