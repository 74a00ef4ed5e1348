// Scroll bars and column sizing of the string grid: the scroll-bar styles
// (flat bars of the common controls, which this platform does not offer, and
// the thin overlay indicators), bars that stay visible, proportional thumbs,
// scroll hints while a thumb is dragged, synchronous scrolling, scrolling
// while something is dragged over the grid, the stretch column, scaling all
// columns or rows with the one the mouse sized, and the sizing hit test.

#include "grid/stringgrid_p.h"

#include "controls/gridauxwindows.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "grid/panels/panels_p.h"
#include "grid/input/pointer_p.h"
#include "grid/dnd/dragdrop_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>

using namespace lwgrid;

namespace {

// Rounds halves to the even neighbour.
int RoundEven(double v) { return int(std::nearbyint(v)); }

bool Includes(TScrollStyle Bars, int Bar)
{
    if (Bar == SB_HORZ)
        return Bars == ssHorizontal || Bars == ssBoth;
    return Bars == ssVertical || Bars == ssBoth;
}

bool AppTerminating() { return Application && Application->Terminated(); }

} // namespace

// ===========================================================================
// Scroll-bar settings

void TLoomStringGrid::SetScrollType(TScrollType Value)
{
    if (Value != ScrollType) {
        ScrollType = Value;
        if (Value == ssFlat || Value == ssEncarta) {
            InitFlatScrollBars();
            ApplyFlatScrollBars();
        } else {
            DoneFlatScrollBars();
        }
        if (HandleAllocated()) {
            if (Value == ssMetro) {
                CreateScrollControls();
                SetScrollBars(ssNone);
            } else if (d->vscrlctrl || d->hscrlctrl) {
                FreeMetroScrollBars();
                SetScrollBars(ssBoth);
            }
        }
    }
    ApplyFlatScrollStyle();
}

void TLoomStringGrid::SetScrollColor(TColor Value)
{
    ScrollColor = Value;
    ApplyFlatScrollColor();
}

void TLoomStringGrid::SetScrollWidth(int Value)
{
    ScrollWidth = Value;
    ApplyFlatScrollWidth();
}

void TLoomStringGrid::SetScrollBarAlways(TScrollBarAlways Value)
{
    ScrollBarAlways = Value;
    UpdateScrollBarsAlways(true);
}

void TLoomStringGrid::SetScrollProportional(bool Value)
{
    ScrollProportional = Value;
    if (Value) {
        UpdateVertProportional();
        UpdateHorzProportional();
    } else if (d->FIsFlat && ScrollType == ssNormal) {
        DoneFlatScrollBars();
        for (int b : {SB_HORZ, SB_VERT}) {
            TScrollInfo si;
            si.fMask = SIF_PAGE;
            si.nPage = 0;
            SetScrollInfo(b, si, true);
        }
    }
}

TArrowWindow *TLoomStringGrid::ArrowWindow(int Direction)
{
    if (Direction < 0 || Direction > 3)
        return nullptr;
    return d->FDragState->Arrow(Direction, [this, Direction] {
        auto *a = new TArrowWindow(this);
        a->Init(this, TArrowDirection(Direction));
        return a;
    });
}

TColor TLoomStringGrid::ArrowColor() { return ArrowWindow(arrUp)->Color(); }

void TLoomStringGrid::SetArrowColor(TColor Value)
{
    for (int d = 0; d < 4; ++d)
        ArrowWindow(d)->SetColor(Value);
}

// ===========================================================================
// The flat scroll-bar interface. The common controls of this platform have
// none: initialising it fails, so FIsFlat stays false and every later call
// is skipped, as when the functions are missing.

void TLoomStringGrid::InitFlatScrollBars() { d->FIsFlat = false; }

void TLoomStringGrid::DoneFlatScrollBars() { d->FIsFlat = false; }

void TLoomStringGrid::SetFlatScrollProp(int, int) {}

void TLoomStringGrid::SetFlatScrollInfo(int, const TScrollInfo &) {}

void TLoomStringGrid::ShowFlatScrollBar(int Bar, bool)
{
    if (!d->FIsFlat || !Includes(d->FScrollBars, Bar))
        return;
}

void TLoomStringGrid::ApplyFlatScrollStyle()
{
    enum { WSB_PROP_VSTYLE = 0x100, WSB_PROP_HSTYLE = 0x200 };
    enum { FSB_REGULAR_MODE = 0, FSB_ENCARTA_MODE = 1, FSB_FLAT_MODE = 2 };
    int mode = FSB_REGULAR_MODE;
    switch (ScrollType) {
    case ssFlat: mode = FSB_FLAT_MODE; break;
    case ssEncarta: mode = FSB_ENCARTA_MODE; break;
    case ssMetro: return;
    default: break;
    }
    SetFlatScrollProp(WSB_PROP_VSTYLE, mode);
    SetFlatScrollProp(WSB_PROP_HSTYLE, mode);
}

void TLoomStringGrid::ApplyFlatScrollColor()
{
    enum { WSB_PROP_VBKGCOLOR = 0x40, WSB_PROP_HBKGCOLOR = 0x80 };
    if (ScrollColor == clNone)
        return;
    SetFlatScrollProp(WSB_PROP_VBKGCOLOR, int(ScrollColor));
    SetFlatScrollProp(WSB_PROP_HBKGCOLOR, int(ScrollColor));
}

void TLoomStringGrid::ApplyFlatScrollWidth()
{
    enum { WSB_PROP_CYHSCROLL = 0x4, WSB_PROP_CXVSCROLL = 0x8 };
    SetFlatScrollProp(WSB_PROP_CXVSCROLL, ScrollWidth);
    SetFlatScrollProp(WSB_PROP_CYHSCROLL, ScrollWidth);
}

void TLoomStringGrid::UpdateFlatVertBar()
{
    if (!d->FIsFlat || !Includes(d->FScrollBars, SB_VERT))
        return;
    TScrollInfo si;
    GetScrollInfo(SB_VERT, si);
    SetFlatScrollInfo(SB_VERT, si);
}

void TLoomStringGrid::UpdateFlatHorzBar()
{
    if (!d->FIsFlat || !Includes(d->FScrollBars, SB_HORZ))
        return;
    TScrollInfo si;
    GetScrollInfo(SB_HORZ, si);
    SetFlatScrollInfo(SB_HORZ, si);
}

void TLoomStringGrid::ApplyFlatScrollBars()
{
    ApplyFlatScrollStyle();
    ApplyFlatScrollColor();
    ApplyFlatScrollWidth();
    const bool rowsFit = VisibleRowCount() + FixedRows() >= RowCount();
    const bool colsFit = VisibleColCount() + FixedCols() >= ColCount();
    ShowFlatScrollBar(SB_VERT, !rowsFit);
    if (!rowsFit)
        UpdateFlatVertBar();
    ShowFlatScrollBar(SB_HORZ, !colsFit);
    if (!colsFit)
        UpdateFlatHorzBar();
}

// ===========================================================================
// Bars that stay visible, proportional thumbs, overlay indicators

void TLoomStringGrid::UpdateScrollBarsAlways(bool Force)
{
    const bool rowsFit = VisibleRowCount() + FixedRows() >= RowCount();
    const bool colsFit = VisibleColCount() + FixedCols() >= ColCount();
    if (ScrollBarAlways != saNone) {
        if (rowsFit)
            ShowScrollBar(SB_VERT, ScrollBarAlways == saVert || ScrollBarAlways == saBoth);
        if (colsFit)
            ShowScrollBar(SB_HORZ, ScrollBarAlways == saHorz || ScrollBarAlways == saBoth);
        EnableScrollBar(SB_VERT, rowsFit ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
        EnableScrollBar(SB_HORZ, colsFit ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    } else if (Force) {
        // The bars follow their content again: one whose content fits goes.
        ReleaseScrollBar(SB_VERT);
        ReleaseScrollBar(SB_HORZ);
        EnableScrollBar(SB_BOTH, ESB_ENABLE_BOTH);
    }
}

void TLoomStringGrid::UpdateHorzProportional()
{
    if ((ComponentState() & (csLoading | csDesigning)) || !ScrollProportional || d->FScrollLock)
        return;
    const int w = GridLineWidth();
    int F = w, T = w, L = w, S = 0;
    for (int c = 0; c < ColCount(); ++c) {
        S += ColWidths(c);
        if (c < FixedCols()) {
            F += w + ColWidths(c);
        } else {
            T += w + ColWidths(c);
            if (c < LeftCol())
                L += w + ColWidths(c);
        }
    }
    if (T == 0)
        return;
    const float e = float(Width() - F) / float(T);
    if (e >= 0.9999f || F + T - Width() < 5)
        return;
    TScrollInfo si;
    GetScrollInfo(SB_HORZ, si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = int((e + 127) / (1 - e));
    si.nPage = UINT(std::max(0, si.nMax - 126));
    if (Width() < T)
        si.nPos = int(double(L) / double(T - Width()) * 128);
    SetScrollInfo(SB_HORZ, si, true);
    UpdateFlatHorzBar();
    if (ScrollBarAlways == saHorz || ScrollBarAlways == saBoth)
        return;
    if (S >= Width() && Includes(d->FScrollBars, SB_HORZ))
        return;
    ShowScrollBar(SB_HORZ, false);
}

void TLoomStringGrid::UpdateVertProportional()
{
    if ((ComponentState() & (csLoading | csDesigning)) || !ScrollProportional || d->FScrollLock)
        return;
    if (VisibleRowCount() + FixedRows() >= RowCount())
        return;
    const int w = GridLineWidth();
    int F = w, T = w, L = w;
    for (int r = 0; r < RowCount(); ++r) {
        if (r < FixedRows()) {
            F += w + RowHeights(r);
        } else {
            T += w + RowHeights(r);
            if (r < TopRow())
                L += w + RowHeights(r);
        }
    }
    if (T == 0)
        return;
    const float e = float(Height() - F) / float(T);
    if (e >= 0.9999f)
        return;
    TScrollInfo si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = int((e + 127) / (1 - e));
    si.nPage = UINT(std::max(0, si.nMax - 126));
    si.nPos = Height() < T ? int(double(L) / double(T - Height()) * 128) : 127;
    SetScrollInfo(SB_VERT, si, true);
    UpdateFlatVertBar();
}

void TLoomStringGrid::CreateScrollControls()
{
    if (!d->vscrlctrl) {
        d->vscrlctrl = new TScrollControl(this, sdVertical);
        d->vscrlctrl->DoubleBuffered = true;
        d->vscrlctrl->SetWidth(6);
        d->vscrlctrl->SetAlign(alRight);
        d->vscrlctrl->SetParent(this);
        d->vscrlctrl->SetVisible(true);
    }
    if (!d->hscrlctrl) {
        d->hscrlctrl = new TScrollControl(this, sdHorizontal);
        d->hscrlctrl->SetHeight(6);
        d->hscrlctrl->SetAlign(alBottom);
        d->hscrlctrl->SetParent(this);
        d->hscrlctrl->SetVisible(true);
    }
}

void TLoomStringGrid::FreeMetroScrollBars()
{
    delete std::exchange(d->vscrlctrl, nullptr);
    delete std::exchange(d->hscrlctrl, nullptr);
}

// ===========================================================================
// Scroll messages

void TLoomStringGrid::Private::ScrollHintMessage(bool Vertical, int Code, int Pos)
{
    const bool wanted = q->ScrollHints == shBoth || (Vertical ? q->ScrollHints == shVertical : q->ScrollHints == shHorizontal);
    if (!wanted || !FPanels->ScrollHintWnd())
        return;
    if (Code == SB_ENDSCROLL) {
        FPanels->HideScrollHint();
        return;
    }
    if (Code != SB_THUMBTRACK)
        return;
    const int n = Vertical ? MulDiv(Pos, q->RowCount() - q->VisibleRowCount() - q->FixedRows(), 127) + q->FixedRows()
                           : MulDiv(Pos, q->ColCount() - q->VisibleColCount() - q->FixedCols(), 127) + q->FixedCols();
    QString hint = (Vertical ? QStringLiteral("Row : ") : QStringLiteral("Col : ")) + QString::number(n);
    Fire(q->OnScrollHint, q, n, hint);
    FPanels->ScrollHintWnd()->SetColor(q->HintColor);
    TRect r = FPanels->ScrollHintWnd()->CalcHintRect(100, hint, nullptr);
    const TPoint p = GetCursorPos();
    r = TRect(p.X + 10, p.Y, p.X + 10 + r.Width(), p.Y + r.Height());
    FPanels->ShowScrollHint(r, hint);
}

bool TLoomStringGrid::ScrollMessageHandled(TMessage &Message)
{
    if (Message.Msg != WM_HSCROLL && Message.Msg != WM_VSCROLL)
        return false;
    // Messages of a scroll bar control go to that control.
    if (Message.LParam != 0)
        return false;
    const bool vert = Message.Msg == WM_VSCROLL;
    if (vert && (ComponentState() & csDesigning))
        return false;
    const int code = LoWord(Message.WParam);
    int pos = short(HiWord(Message.WParam));
    const bool fixedPicture = d->FBackGround->Display() == bdFixed && !d->FBackGround->Bitmap()->Empty();
    d->ScrollHintMessage(vert, code, pos);
    if (!vert) {
        if (code == SB_THUMBPOSITION && d->FIsFlat) {
            const int v = RoundEven(double(VisibleColCount()) * 128 / std::max(1, ColCount()));
            if (v != 128)
                pos = RoundEven(double(pos) * 127 / (128 - v));
            Message.WParam = MakeWParam(code, pos);
        }
        const int t = MulDiv(pos, ColCount() - VisibleColCount() - FixedCols(), 127) + FixedCols();
        if (code == SB_THUMBTRACK && ScrollSynch)
            SetLeftCol(std::clamp(t, FixedCols(), std::max(FixedCols(), ColCount() - 1)));
        if (FixedCols() == 0 && t >= Col())
            HideInplaceEdit();
        TBaseGrid::WndProc(Message);
        if (code == SB_ENDSCROLL && ColCount() == 1)
            Invalidate();
        UpdateFlatHorzBar();
        UpdateFlatVertBar();
    } else {
        const int r = MulDiv(pos, RowCount() - VisibleRowCount() - FixedRows(), 127) + FixedRows();
        if (code == SB_THUMBTRACK && ScrollSynch)
            SetTopRow(std::clamp(r, FixedRows(), std::max(FixedRows(), RowCount() - 1)));
        const bool footer = d->FSearchFooter->Visible();
        if (footer && (code == SB_ENDSCROLL || code == SB_LINEDOWN) && LastRowAboveSearchPanel()) {
            Message.Result = 1;
            return true;
        }
        TBaseGrid::WndProc(Message);
        if (footer) {
            if (code == SB_LINEUP && TopRow() == RowCount() - VisibleRowCount())
                SetTopRow(TopRow() - 1);
            else if ((code == SB_ENDSCROLL || code == SB_LINEDOWN) &&
                     TopRow() + VisibleRowCount() >= RowCount() - 1)
                ScrollAboveSearchPanel();
        }
        UpdateFlatVertBar();
        UpdateFlatHorzBar();
    }
    if (fixedPicture && code != SB_THUMBTRACK)
        Invalidate();
    if (HasCheckBox(RealCol(), Row()))
        HideInplaceEdit();
    if (d->FFloatingFooter->Visible())
        d->FPanels->FooterPanel()->Invalidate();
    return true;
}

LRESULT TLoomStringGrid::DialogCode()
{
    LRESULT code = TBaseGrid::DialogCode();
    // Typed characters reach the lookup and search also without editing.
    if (d->FNavigation->AutoGotoWhenSorted() || !(Options() & goEditing))
        code |= DLGC_WANTCHARS;
    return code;
}

// ===========================================================================
// Scrolling while something is dragged over the grid

void TGridDragState::FreeDragTimer()
{
    TTimer *t = std::exchange(FDragTmr, nullptr);
    if (!t)
        return;
    t->SetEnabled(false);
    delete t;
}

void TLoomStringGrid::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    const TDragScrollOptions *o = d->FDragScrollOptions.get();
    if (!o->Active) {
        d->FDragState->FreeDragTimer();
    } else {
        const TDragScrollDirections previous = d->FDragState->DragScrollDirections();
        d->FDragState->AimDragScroll(0);
        if (State == dsDragLeave)
            d->FDragState->FreeDragTimer();
        if (State == dsDragEnter || State == dsDragMove) {
            TDragScrollDirections dirs = 0;
            if (Y < o->Margins.TopMargin)
                dirs |= dsdUp;
            else if (Y > Height() - o->Margins.BottomMargin)
                dirs |= dsdDown;
            if (X < o->Margins.LeftMargin)
                dirs |= dsdLeft;
            else if (X > Width() - o->Margins.RightMargin)
                dirs |= dsdRight;
            d->FDragState->AimDragScroll(dirs);
            if (dirs != 0) {
                if (TTimer *t = d->FDragState->DragTimer(); !t) {
                    t = new TTimer(Parent() ? static_cast<TComponent *>(Parent()) : this);
                    d->FDragState->StartDragTimer(t);
                    t->SetInterval(o->Delays.InitialDelay);
                    t->SetOnTimer([this](TObject *) { d->DragScrollTick(); });
                    t->SetEnabled(true);
                } else if (previous != 0) {
                    t->SetInterval(o->Delays.InitialDelay);
                }
            } else {
                d->FDragState->FreeDragTimer();
            }
        }
    }
    TBaseGrid::DragOver(Source, X, Y, State, Accept);
}

void TLoomStringGrid::Private::DragScrollTick()
{
    if (!FDragScrollOptions->Active) {
        FDragState->FreeDragTimer();
        return;
    }
    FDragState->DragTimer()->SetInterval(FDragScrollOptions->Delays.RepeatDelay);
    TDragScrollDirections dir = FDragState->DragScrollDirections();
    bool canScroll = true;
    Fire(q->OnDragScroll, q, q->TopRow(), q->LeftCol(), dir, canScroll);
    if (!canScroll)
        return;
    if ((dir & dsdUp) && q->TopRow() > q->FixedRows())
        q->SetTopRow(q->TopRow() - 1);
    if ((dir & dsdDown) && q->TopRow() + q->VisibleRowCount() < q->RowCount())
        q->SetTopRow(q->TopRow() + 1);
    if ((dir & dsdLeft) && q->LeftCol() > q->FixedCols())
        q->SetLeftCol(q->LeftCol() - 1);
    if ((dir & dsdRight) && q->VisibleColCount() + q->LeftCol() < q->ColCount())
        q->SetLeftCol(q->LeftCol() + 1);
}

// ===========================================================================
// The stretch column and sizing

void TLoomStringGrid::StretchColumn(int Index)
{
    if ((ComponentState() & (csLoading | csDestroying)) || AppTerminating())
        return;
    if (Index == -1)
        Index = ColCount() - 1;
    if (Index >= ColCount())
        throw Exception(QStringLiteral("Stretch column index out of range"));
    if (Index < 0 || ColCount() == 0 || !d->FColumnSize->Stretch() || d->FIsColChanging)
        return;
    d->FIsColChanging = true;
    const bool oldFlag = d->FColchgFlg;
    d->FColchgFlg = false;
    const int cw = ClientWidth();
    if (ColCount() == 1) {
        SetColWidths(0, cw);
    } else {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != Index)
                others += ColWidths(c);
        if (others < cw)
            SetColWidths(Index, cw - others - 1);
        else if (LeftCol() == FixedCols())
            SetColWidths(Index, DefaultColWidth());
    }
    d->FColchgFlg = oldFlag;
    d->FIsColChanging = false;
    if (d->FFloatingFooter->Visible())
        d->FPanels->FooterPanel()->SetAlign(alBottom);
}

void TLoomStringGrid::Private::ApplyStretch()
{
    if (!FColumnSize || !FColumnSize->Stretch() || !q->Parent())
        return;
    const int i = FColumnSize->StretchColumn;
    if (i == -1 || (i >= 0 && i < q->ColCount()))
        q->StretchColumn(i);
}

void TLoomStringGrid::ColWidthsChanged()
{
    if (!d->FNotifierList) { // still being built
        TBaseGrid::ColWidthsChanged();
        return;
    }
    if (d->FColchgFlg)
        d->ApplyStretch();
    if ((ComponentState() & csDesigning) && d->FPanels->ScrollHintShow())
        d->FPanels->HideScrollHint();
    TBaseGrid::ColWidthsChanged();
    const int sized = d->FPointer->ColClicked();
    if (ColSized && d->FMouseActions->AllColumnSize && Colclickedsize > 0 && sized >= 0 && sized < ColCount()) {
        const double ratio = double(ColWidths(sized)) / Colclickedsize;
        ColSized = false;
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (c != sized)
                SetColWidths(c, RoundEven(ColWidths(c) * ratio));
        ColSized = true;
    }
    if (ColSized && sized >= 0) {
        ColSized = false;
        Fire(OnEndColumnSize, this, sized);
        int w = ColWidths(sized);
        const int before = w;
        UpdateColumnSize(sized, w);
        if (w != before)
            SetColWidths(sized, w);
        else
            d->FPointer->ClearSizingCell();
    }
    if (EditorMode())
        InvalidateEditor();
    ColSized = false;
    if (HasCheckBox(RealCol(), Row()))
        HideInplaceEdit();
    if (d->FFloatingFooter->Visible())
        d->FPanels->FooterPanel()->Invalidate();
    CellControlsUpdate(false);
    if (d->FColumnSize->Stretch() && ScrollProportional)
        UpdateVertProportional();
}

void TLoomStringGrid::RowHeightsChanged()
{
    if (!d->FNotifierList) { // still being built
        TBaseGrid::RowHeightsChanged();
        return;
    }
    if ((ComponentState() & csDesigning) && d->FPanels->ScrollHintShow())
        d->FPanels->HideScrollHint();
    TBaseGrid::RowHeightsChanged();
    const int sized = d->FPointer->RowClicked();
    if (RowSized && d->FMouseActions->AllRowSize && Rowclickedsize > 0 && sized >= 0 && sized < RowCount()) {
        const double ratio = double(RowHeights(sized)) / Rowclickedsize;
        RowSized = false;
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != sized)
                SetRowHeights(r, RoundEven(RowHeights(r) * ratio));
        RowSized = true;
    }
    if (RowSized && sized >= 0) {
        RowSized = false;
        Fire(OnEndRowSize, this, sized);
        d->FPointer->ClearSizingCell();
    }
    RowSized = false;
    if (HasCheckBox(RealCol(), Row()))
        HideInplaceEdit();
    CellControlsUpdate(false);
}

bool TLoomStringGrid::IsSizingBorder(int X, int Y)
{
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return false;
    const TRect rc = CellRect(c, r);
    bool result = false;
    if (r <= FixedRows() && (Options() & goColSizing))
        result = std::abs(X - rc.Left) < 4 || std::abs(X - rc.Right) < 4;
    if (c <= FixedCols() && (Options() & goRowSizing))
        result = std::abs(Y - rc.Top) < 4 || std::abs(Y - rc.Bottom) < 4;
    return result;
}
