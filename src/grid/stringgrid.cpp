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
#include "grid/stringgrid_private_p.h"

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

void TLoomStringGrid::Private::HookOwnerForm()
{
    auto *form = dynamic_cast<TCustomForm *>(q->Owner());
    if (!form || (q->ComponentState() & csDesigning))
        return;
    auto &chains = ResizeChains();
    auto it = chains.find(form);
    if (it == chains.end()) {
        it = chains.emplace(form, TResizeChain{form->OnResize, {}}).first;
        form->OnResize = [form](TObject *Sender) { RunResizeChain(form, Sender); };
    }
    it->second.Grids.push_back(q);
    FHookedForm = form;
    FPrevSizeX = form->Width();
    FPrevSizeY = form->Height();
}

void TLoomStringGrid::Private::UnhookOwnerForm()
{
    if (!FHookedForm)
        return;
    auto &chains = ResizeChains();
    auto it = chains.find(FHookedForm);
    if (it != chains.end()) {
        auto &grids = it->second.Grids;
        grids.erase(std::remove(grids.begin(), grids.end(), q), grids.end());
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
    TCustomForm *form = d->FHookedForm;
    if (!form)
        return;
    if (SizeWithForm) {
        const int w = Width() + form->Width() - d->FPrevSizeX;
        const int h = Height() + form->Height() - d->FPrevSizeY;
        if (w > 0 && h > 0) {
            SetBounds(Left(), Top(), w, h);
            d->FPrevSizeX = form->Width();
            d->FPrevSizeY = form->Height();
        }
    }
    d->ApplyStretch();
}

// ===========================================================================
// Construction

TLoomStringGrid::Private::Private(TLoomStringGrid *Grid)
    : q(Grid),
      FSelState(std::make_unique<TGridSelectionState>()),
      FPointer(std::make_unique<TGridPointerState>()),
      FPanels(std::make_unique<TGridPanelsState>()),
      FDragState(std::make_unique<TGridDragState>()),
      FOrder(std::make_unique<TGridOrderState>())
{
}

TLoomStringGrid::Private::~Private() = default;

TLoomStringGrid::TLoomStringGrid(TComponent *AOwner)
    : TBaseGrid(AOwner), d(std::make_unique<Private>(this))
{
    GridUnitStartUp();
    d->EditForConstruction();
    const bool designing = (ComponentState() & csDesigning) != 0;
    const bool designInit =
        designing && !(AOwner && (AOwner->ComponentState() & (csReading | csLoading)));
    ControlStyle |= csAcceptsControls;
    // Clicks and double clicks are the grid's own: its mouse handling fires
    // OnClick and OnDblClick once each.
    ControlStyle &= ~unsigned(csClickEvents);
    d->FVisibleCol.fill(true);

    // Step 3: panels and settings objects, in order, with their wiring.
    TFooterPaintSources footerSources;
    footerSources.HtmlCellSources = [this] { return d->HtmlCellSources(); };
    footerSources.WithoutSelectionText = [sel = d->FSelState.get()](const std::function<void()> &Paint) {
        const TColor keep = sel->TextColor();
        sel->SetTextColor(0);
        Paint();
        sel->SetTextColor(keep);
    };
    d->FPanels->SetFooterSources(std::move(footerSources));
    d->FPanels->SetPanels(new TFooterPanel(this, d->FPanels->FooterSources()), new TSearchPanel(this));
    d->FPanels->SearchPanel()->OnEditChange = [this](TObject *) { SearchFooterEditChange(); };
    d->FPanels->SearchPanel()->OnBackwardClick = [this](TObject *) { SearchFooterFindPrevious(); };
    d->FPanels->SearchPanel()->OnForwardClick = [this](TObject *) { SearchFooterFindNext(); };
    d->FPanels->SearchPanel()->OnExitClick = [this](TObject *) { SearchFooterClose(); };
    d->FPanels->SearchPanel()->OnHighlightClick = [this](TObject *) { SearchFooterHighlight(); };
    d->cf = std::make_unique<TFont>();
    d->FFocusHelper = std::make_unique<TFocusHelper>(this);
    d->FSearchFooter = std::make_unique<TSearchFooter>(this, designInit);
    d->FSearchFooter->OnChange = [this](TObject *) { SearchFooterChanged(); };
    d->FFloatingFooter = std::make_unique<TFloatingFooter>(this);
    d->FPrintSettings = std::make_unique<TPrintSettings>(this);
    d->FHTMLSettings = std::make_unique<THTMLSettings>();
    d->FSortSettings = std::make_unique<TSortSettings>(this);
    d->FSortSettings->OnHeaderChange = [this](TObject *) {
        if (FixedRows() > 0)
            InvalidateRow(FixedRows() - 1);
    };
    d->FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    d->FDragDropSettings->OnDropTargetSwitch = [this](bool On) { d->ApplyOleDropTarget(On); };
    d->FDragScrollOptions = std::make_unique<TDragScrollOptions>();
    d->FControlLook = std::make_unique<TControlLook>(this);
    d->FControlLook->OnChange = [this](TObject *) { Invalidate(); };
    d->FControlLook->OnFixedGradient = [this](TFixedGradientState State, TFixedGradientPart Part, TColor Value) {
        // The normal colours are converted and repaint; hover and pressed
        // ones are only kept for the header effects.
        if (State == fgNormal)
            SetRAZGradient(Part, Value);
        else
            d->FRAZGrad[State][Part] = Value;
    };
    d->FNavigation = std::make_unique<TNavigation>();
    d->FNavigation->OnChange = [](TObject *) {};
    d->FColumnSize = std::make_unique<TColumnSize>(this);
    d->FColumnSize->OnStretch = [this](TObject *) { d->ApplyStretch(); };
    d->FCellNode = std::make_unique<TCellNode>(this);
    d->FCellNode->OnChange = [this](TObject *) { Invalidate(); };
    d->FBands = std::make_unique<TBands>();
    d->FBands->OnChange = [this](TObject *) { BandsChanged(); };
    d->FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    d->FMouseActions = std::make_unique<TMouseActions>(this);
    d->FMouseActions->OnChange = [](TObject *) {};
    d->FMouseActions->OnIsDesigning = [this](TObject *, bool &Designing) {
        Designing = (ComponentState() & csDesigning) != 0;
    };
    d->FMouseActions->OnInvalidate = [this](TObject *) { Invalidate(); };
    d->FGrouping = std::make_unique<TGrouping>();
    d->FColumnHeaders = std::make_unique<TStringList>();
    d->FColumnHeaders->OnChange = [this](TObject *) {
        d->WriteHeaders();
        ColumnHeadersChanged();
    };
    d->FImageCache = std::make_unique<THTMLPictureCache>();

    // Step 4.
    d->FOrigColSizes = std::make_unique<TIntList>(-1, -1);
    d->FFixedFont = std::make_unique<TFont>();
    d->FFixedFont->SetName(QStringLiteral("Tahoma"));
    d->FFixedFont->SetStyle(fsBold);
    d->FFixedFont->OnChange = [this](TObject *) { Invalidate(); };
    d->FActiveCellFont = std::make_unique<TFont>();
    d->FActiveCellFont->SetStyle(fsBold);
    if (designing)
        d->FActiveCellFont->SetName(QStringLiteral("Tahoma"));
    d->FActiveCellFont->OnChange = [this](TObject *) { Invalidate(); };

    // Step 5.
    d->FRowHeaders = std::make_unique<TStringList>();
    d->FRowHeaders->OnChange = [this](TObject *) { d->WriteHeaders(); };
    d->FLookupItems = std::make_unique<TStringList>();
    d->FSortIndexes = std::make_unique<TSortIndexList>();
    d->FMergedColumns = std::make_unique<TIntList>(0, 0);
    d->FMergedColumns->OnChange = [this](TObject *, int, int) {
        // Every column's blocks are split, then the listed columns merge
        // again in order: the first as the main column, the others nested.
        for (int c = 0; c < ColCount(); ++c)
            SplitColumnCells(c);
        for (int i = 0; i < d->FMergedColumns->Count(); ++i)
            MergeColumnCells(d->FMergedColumns->Items(i), i == 0);
    };
    d->FRowIndicator = std::make_unique<TBitmap>();
    d->FBackGround = std::make_unique<TBackGround>(this);
    d->FPanels->SetScrollHintWnd(new THTMLHintWindow(this));
    SetScrollBars(ssBoth);
    d->FControlList = std::make_unique<TControlList>();
    d->FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    d->FProgressAppearance->OnChange = [this](TObject *) { Invalidate(); };
    d->FSyncGrid = std::make_unique<TSyncGrid>(this);

    // Step 6.
    SetRowCount(10);
    TBaseGrid::SetBounds(Left(), Top(), 400, 250);
    d->FGridItems = std::make_unique<TGridItems>();
    d->FFilter = std::make_unique<TFilter>(this);
    d->FFilter->OnColumnRemoved = [this](int Col) { RepaintCell(Col, 0); };

    // Step 7: notifications of the balloon and modified-row settings.
    d->FBalloonSettings = std::make_unique<TBalloonSettings>();
    d->FBalloonSettings->OnEnableChange = [this](TObject *) { BalloonEnableChanged(); };
    d->FShowModified = std::make_unique<TShowModified>();
    d->FShowModified->OnChange = [this](TObject *) { ShowModifiedChanged(); };

    // Step 8.
    d->HookOwnerForm();

    // Step 9.
    SetDefaultRowHeight(22);
    d->FFixedRowHeight = DefaultRowHeight();
    RAZGradientFrom = clWhite;
    RAZGradientTo = ColorToRGB(clBtnFace);

    // Step 10.
    // The platform stands for a current desktop: XP, Vista and 7 all hold.
    d->FIsWinXP = IsWinXPOrLater();
    d->FIsWin7 = IsWinXPOrLater();
    d->FIsComCtl6 = IsComCtlVersion6();
    d->FIsWinVista = IsGetLocaleInfoExAvailable();
    d->FBorderColor = d->FIsWinXP ? TColor(0xB99D7F) : clGray;
    ScrollWidth = GetSystemMetrics(SM_CXVSCROLL);

    // Step 11.
    d->FNotifierList = std::make_unique<TList>();
    d->FColumnOrder = std::make_unique<TIntList>(0, 0);
    d->FCellGraphic = std::make_unique<TCellGraphic>(true);
    d->FIgnoreColumns = std::make_unique<TIntList>(-1, -1);
    d->FFilterDropDown = std::make_unique<TFilterDropDown>();
    d->FFilterDropDown->OnChange = [this](TObject *) { Invalidate(); };
    d->FOrder->SetDropLists(new TDropList(this), new TDropCheckList(this));
    d->FOrder->DropList()->SetParent(this);
    d->FOrder->DropList()->SetBounds(0, 0, 0, 0);
    d->FOrder->DropList()->SetVisible(false);
    d->FOrder->DropCheckList()->SetParent(this);
    d->FOrder->DropCheckList()->SetBounds(0, 0, 0, 0);
    d->FOrder->DropCheckList()->SetVisible(false);
    d->FOrder->DropList()->OnSelect = [this](TObject *, int Index) { FilterListSelect(Index); };
    d->FOrder->DropCheckList()->OnSelect = [this](TObject *, int) { FilterCheck(); };
    d->FOrder->DropList()->OnCancel = d->FOrder->DropCheckList()->OnCancel = [this](TObject *) { d->FOrder->SetFilterCol(-1); };
    d->FFilterList = std::make_unique<TStringList>();
    d->FFilterList->SetSorted(true);
    d->FFilterList->Duplicates = dupIgnore;
    d->FOldLeftCol = LeftCol();
    d->FOldTopRow = TBaseGrid::TopRow();

    // Step 12: at run time the editor controls.
    if (!designing)
        d->CreateRunTimeObjects();

    // Step 13: every grid shows links in cells with the hand.
    SetGridLinkCursor(crHandPoint);
}

void TLoomStringGrid::Private::CreateRunTimeObjects()
{
    FStyle = tsWindowsXP;
    EditForRunTimeObjects(true);
    FScrollBar = new TScrollBar(q);
    FPaintScrollBar = new TScrollBar(q);
}

TLoomStringGrid::~TLoomStringGrid()
{
    Include(csDestroying);
    d->FDragState->FreeDragTimer(); // owned by the parent
    // Step 2: the owner form no longer calls this grid.
    if (!(ComponentState() & csDesigning))
        d->UnhookOwnerForm();
    if (ActiveGrid() == this)
        SetActiveGrid(nullptr);
    BalloonDone();
    // Step 3: the widths, before hidden columns are shown again.
    d->AutoSaveColSizes();

    // Step 4: every cell's properties and graphics go.
    ClearTextOnly = false;
    SaveHiddenCells = false;
    int r = RowCount(), c = ColCount();
    UnHideColumnsAll();
    if (NumHiddenRows() == 0) {
        r = std::max(r, d->FMaxRowCount);
        c = std::max(c, d->FMaxColCount);
    }
    if (r > 0 && c > 0 && HasCellProps())
        ClearRect(0, 0, c - 1, r - 1);

    // Step 5: the owned objects, in order.
    d->cf.reset();
    d->FFocusHelper.reset();
    d->FIgnoreColumns.reset();
    d->FProgressAppearance.reset();
    d->FFloatingFooter.reset();
    d->FCellGraphic.reset();
    d->FControlList.reset();
    d->FMergedColumns.reset();
    d->FNotifierList.reset();
    d->FPrintSettings.reset();
    d->FHTMLSettings.reset();
    d->FSortSettings.reset();
    d->FDragDropSettings.reset();
    d->FDragScrollOptions.reset();
    d->FControlLook.reset();
    d->FNavigation.reset();
    d->FColumnSize.reset();
    d->FColumnOrder.reset();
    d->FCellNode.reset();
    d->FBands.reset();
    d->FSizeWhileTyping.reset();
    d->FImageCache.reset();
    d->FMouseActions.reset();
    d->FColumnHeaders.reset();
    d->FGrouping.reset();
    d->FFixedFont.reset();
    d->FActiveCellFont.reset();
    d->FRowHeaders.reset();
    d->FLookupItems.reset();
    d->FSortIndexes.reset();
    d->FRowIndicator.reset();
    d->FBackGround.reset();
    d->FPanels->ReleasePanels();
    d->FSearchFooter.reset();
    d->FBalloonSettings.reset();
    d->FShowModified.reset();
    d->FOrigColSizes.reset();
    d->FFilterDropDown.reset();
    d->FOrder->ReleaseDropLists();
    d->FFilterList.reset();
    d->FSyncGrid.reset();
    d->FGridItems.reset();
    d->FFilter.reset();

    // Step 6.
    SetCursor(d->FLoadedCursor);

    // Step 7: the run-time controls, each field cleared before its object goes.
    d->EditForRunTimeObjects(false);
    delete d->FPanels->TakeScrollHintWnd();
    delete std::exchange(d->FScrollBar, nullptr);
    delete std::exchange(d->FPaintScrollBar, nullptr);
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
    d->FActiveCellFont->Assign(s->d->FActiveCellFont.get());
    ActiveCellShow = s->ActiveCellShow;
    SetActiveRowShow(s->ActiveRowShow());
    SetAlign(s->Align());
    d->FFilterDropDown->Assign(s->d->FFilterDropDown.get());
    AnchorHint = s->AnchorHint;
    AutoNumAlign = s->AutoNumAlign;
    AutoSize = s->AutoSize;
    AutoThemeAdapt = s->AutoThemeAdapt;
    AutoFilterUpdate = s->AutoFilterUpdate;
    d->FMouseActions->Assign(s->d->FMouseActions.get());
    d->FNavigation->Assign(s->d->FNavigation.get());
    d->FGrouping->Assign(s->d->FGrouping.get());
    d->FSearchFooter->Assign(s->d->FSearchFooter.get());
    d->FPrintSettings->Assign(s->d->FPrintSettings.get());
    d->FFilter->Assign(s->d->FFilter.get());
    d->FHTMLSettings->Assign(s->d->FHTMLSettings.get());
    d->FBands->Assign(s->d->FBands.get());
    d->FCellNode->Assign(s->d->FCellNode.get());
    d->FSortSettings->Assign(s->d->FSortSettings.get());
    d->FDragScrollOptions->Assign(s->d->FDragScrollOptions.get());
    d->FDragDropSettings->Assign(s->d->FDragDropSettings.get());
    d->FProgressAppearance->Assign(s->d->FProgressAppearance.get());
    d->FColumnSize->Assign(s->d->FColumnSize.get());
    d->FSyncGrid->Assign(s->d->FSyncGrid.get());
    d->FFocusHelper->Assign(s->d->FFocusHelper.get());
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
    d->FColumnHeaders->Assign(s->d->FColumnHeaders.get());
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

void TLoomStringGrid::Private::WriteHeaders()
{
    q->ShowColumnHeaders();
    q->ShowRowHeaders();
}

void TLoomStringGrid::Loaded()
{
    TBaseGrid::Loaded();
    d->FLoadedCursor = Cursor();
    d->CopyOleAcceptSwitches();
    d->WriteHeaders();
    if (d->FLook == glRAZ) {
        d->FLook = glCustom;
        SetLook(glRAZ);
    }
    if (AutoSize)
        AutoSizeColumns(false, 4);
    d->AutoLoadColSizes();
    d->FMinFixedRows = FixedRows();
    d->FMinFixedCols = FixedCols();
    MinRowHeight = DefaultRowHeight();
    MinColWidth = 10;
    d->FMaxRowCount = std::max(d->FMaxRowCount, RowCount());
    d->FLoaded = true;
    if (Options() & goAlwaysShowEditor) {
        SetOptions(Options() & ~TGridOptions(goAlwaysShowEditor));
        d->FNavigation->AlwaysEdit = true;
    }
    if (!IsWinXPOrLater() && d->FControlLook->ControlStyle() == csTheme && !(ComponentState() & csDesigning))
        d->FControlLook->SetControlStyle(csClassic);
    d->FSearchFooter->SetAutoThemeAdapt(AutoThemeAdapt);
    // The widths and grid width proportional columns scale from.
    d->FOrigColSizes->Clear();
    for (int c = 0; c < ColCount(); ++c)
        d->FOrigColSizes->Add(ColWidths(c));
    d->FOldSize = Width();
    SetColumnOrder();
    if (d->FBalloonSettings->Enable())
        BalloonInit();
    SearchFooterChanged();
    d->FUseVCLStyles = false; // no application style is ever active here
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
        for (TScrollBar *b : {d->FScrollBar, d->FPaintScrollBar}) {
            if (!b)
                continue;
            b->SetVisible(false);
            b->SetParent(this);
            b->SetTabStop(false);
            b->SetCtl3D(false);
        }
        if (d->FBalloonSettings->Enable())
            BalloonInit();
    }
    d->FPanels->FooterPanel()->SetParent(this);
    d->FPanels->FooterPanel()->SetVisible(d->FFloatingFooter->Visible());
    d->FPanels->SearchPanel()->SetParent(this);
    d->FPanels->SearchPanel()->SetVisible(d->FSearchFooter->Visible());
    d->FPanels->SearchPanel()->SetHeight(d->FSearchFooter->Visible() ? 32 : 0);
    d->AutoLoadColSizes();
    d->FGridTimerID = 111;
    SetTimer(d->FGridTimerID, 500);
    if (ScrollType == ssMetro)
        CreateScrollControls();
    if (designing && !d->FLoaded && !(ComponentState() & csLoading))
        Font()->SetName(QStringLiteral("Tahoma"));
    d->FIsWinXP = d->FIsWinXP && IsThemeActive();
    // The wheel: lines per notch from the desktop, a page for -1.
    d->FWheelMessage = WM_MOUSEWHEEL;
    if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &d->FWheelScrollLines, 0))
        d->FWheelScrollLines = 3;
    if (d->FWheelScrollLines == -1)
        d->FWheelScrollLines = VisibleRowCount();
}

void TLoomStringGrid::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_DESTROY)
        d->OleWindowDestroyed();
    if (Message.Msg == WM_DESTROY && d->FGridTimerID != 0) {
        KillTimer(d->FGridTimerID);
        d->FGridTimerID = 0;
    }
    if (Message.Msg == WM_DESTROY && AutoThemeAdapt && !(ComponentState() & csDesigning) && HandleAllocated())
        SharedThemeNotifier(this)->UnRegisterWindow(Handle());
    if (Message.Msg == GridEditDoneMessage() && Message.Msg != 0) {
        Fire(OnEditCellDone, this, int(Message.WParam), int(Message.LParam));
        if (d->FMouseActions->EditOnDblClickOnly()) {
            d->EditForDoubleClickOnlyDone();
        }
        return;
    }
    d->ProportionalBarsBefore(Message);
    if (d->WheelPanMessageHandled(Message) || ScrollMessageHandled(Message) || NotifyMessageHandled(Message) ||
        HandleInputMessage(Message))
        return;
    TBaseGrid::WndProc(Message);
    d->ProportionalBarsAfter(Message);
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
    if ((d->FBackGround->Display() == bdGradientHorz || d->FBackGround->Display() == bdGradientVert) &&
        d->FBackGround->ColorTo() != clNone)
        Invalidate();
    CellControlsUpdate(false);
    d->ApplyStretch();
    UpdateScrollBarsAlways(false);
    if (ComponentState() & csDesigning)
        Invalidate();
}

void TLoomStringGrid::Invalidate()
{
    if (d->EditForInvalidate())
        return;
    TBaseGrid::Invalidate();
    if (!(ComponentState() & csLoading) && d->FFloatingFooter && d->FFloatingFooter->Visible() && d->FPanels->FooterPanel())
        d->FPanels->FooterPanel()->Invalidate();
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
        d->EditForNotification(AComponent);
        d->ForgetCellControl(AComponent);
        if (d->FNotifierList)
            d->FNotifierList->Remove(AComponent);
        if (!(ComponentState() & csDestroying) && d->FSyncGrid && AComponent == d->FSyncGrid->Grid())
            d->FSyncGrid->SetGrid(nullptr);
    }
    TBaseGrid::Notification(AComponent, Operation);
}

void TLoomStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    if (!(ComponentState() & (csLoading | csReading)))
        d->ApplyStretch();
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    d->FMaxRowCount = std::max(d->FMaxRowCount, RowCount());
    d->FMaxColCount = std::max(d->FMaxColCount, ColCount());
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
    d->FScrollBars = Value;
    TBaseGrid::SetScrollBars(Value);
}

void TLoomStringGrid::SetFixedRowHeight(int Value)
{
    d->FFixedRowHeight = Value;
    for (int r = 0; r < FixedRows(); ++r)
        SetRowHeights(r, Value);
}

void TLoomStringGrid::SetBorderColor(TColor Value) { d->SetAndRepaint(d->FBorderColor, Value); }

void TLoomStringGrid::SetWordWrapEx(bool Value)
{
    d->FWordWrapEx = Value;
    SetWordWrap(Value);
    Invalidate();
}

// ===========================================================================
// The column visibility table

int TLoomStringGrid::MapRealColToDisplay(int ACol) const
{
    if (ACol >= MappedCols || d->FNumHidden == 0 || ACol < 0)
        return ACol;
    int hidden = 0;
    for (int c = 0; c < ACol; ++c)
        if (!d->FVisibleCol[size_t(c)])
            ++hidden;
    return ACol - hidden;
}

int TLoomStringGrid::MapDisplayColToReal(int ACol) const
{
    if (ACol >= MappedCols || d->FNumHidden == 0 || ACol < 0)
        return ACol;
    int shown = 0;
    for (int j = 0; j < MappedCols; ++j) {
        if (!d->FVisibleCol[size_t(j)])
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
        d->FVisibleCol[size_t(ACol)] = Visible;
}

bool TLoomStringGrid::IsColVisible(int ACol) const
{
    if (ACol < 0 || ACol > MappedCols)
        return true;
    return d->FVisibleCol[size_t(ACol)];
}

int TLoomStringGrid::DisplColIndex(int ACol) { return MapRealColToDisplay(ACol); }

int TLoomStringGrid::TotalColCount() { return ColCount() + d->FNumHidden; }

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
    return SaveFixedCells || SaveFixedCols ? ColCount() - 1 : ColCount() - d->FFixedRightCols - 1;
}

int TLoomStringGrid::SaveEndRow() const
{
    return SaveFixedCells || SaveFixedRows ? RowCount() - 1 : RowCount() - d->FFixedFooters - 1;
}

int TLoomStringGrid::SaveColCount() const
{
    return SaveFixedCells || SaveFixedCols ? ColCount() : ColCount() - FixedCols() - d->FFixedRightCols;
}

int TLoomStringGrid::SaveRowCount() const
{
    return SaveFixedCells || SaveFixedRows ? RowCount() : RowCount() - FixedRows() - d->FFixedFooters;
}
