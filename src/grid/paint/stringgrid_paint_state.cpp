// What the cell painter shows of the pointer, the timer and the editor: the
// glowing frame around an open editor, the hovered fixed cell with its
// drop-down button and that button's pressed state, the hovered HTML link
// and the pressed HTML button; what a press notes for later.

#include "grid/stringgrid_p.h"

#include "controls/celltext.h"
#include "controls/gridauxwindows.h"
#include "controls/htmlengine.h"
#include "grid/gridunit.h"
#include "platform/ui/layered.h"
#include "platform/ui/menus.h"
#include "grid/input/pointer_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

namespace {

// The glow's colour around the editor and how opaque it is.
constexpr TColor kFocusGlowColor = 0xFDD397;
constexpr unsigned char kFocusGlowOpacity = 230;
// The ring stands this far outside the cell on every side.
constexpr int kFocusGlowMargin = 4;

} // namespace

int TLoomStringGrid::StoredColIndex(int ACol)
{
    if (IsUnmappedDisplayCol(ACol, d->FNumHidden))
        return -1;
    return RealColIndex(ACol);
}

// ===========================================================================
// The focus frame

void TLoomStringGrid::ShowFocusWindow()
{
    if (!d->FFocusHelper->Enabled || !HandleAllocated())
        return;
    const TRect cell = CellRect(Col(), Row());
    if (cell.IsEmpty())
        return;
    if (!d->FFocusWindow) {
        d->FFocusWindow = new TGridFocusWindow(this);
        d->FFocusWindow->HandleNeeded();
        d->FFocusWindow->SetWindowLong(GWL_EXSTYLE, d->FFocusWindow->GetWindowLong(GWL_EXSTYLE) | WS_EX_LAYERED);
    }
    SetActiveGrid(this);
    d->FFocusWindow->ShowWindow(SW_HIDE);
    d->FFocusShown = false;
    const int w = cell.Width() + 2 * kFocusGlowMargin + 1, h = cell.Height() + 2 * kFocusGlowMargin + 1;
    const TPoint at = ClientToScreen(TPoint(cell.Left - kFocusGlowMargin, cell.Top - kFocusGlowMargin));
    d->FFocusWindow->SetBounds(at.X, at.Y, w, h);

    // The glow: a flat colour seen through a soft ring.
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(w, h);
    picture.Canvas()->Brush()->SetColor(kFocusGlowColor);
    picture.Canvas()->FillRect(TRect(0, 0, w, h));
    TBitmap ring;
    MakeRoundRectMask(&ring, w, h, 4, 5, 3);
    TGridAlphaMask glow;
    glow.SetOpacity(kFocusGlowOpacity);
    glow.MergeMask(&ring, &picture, kFocusGlowColor);
    d->FFocusWindow->SetWindowRgn(nullptr, false);
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = glow.Opacity();
    blend.AlphaFormat = AC_SRC_ALPHA;
    const TSize size{w, h};
    const TPoint origin;
    UpdateLayeredWindow(d->FFocusWindow->Handle(), nullptr, &at, &size, glow.Canvas()->Handle(), &origin, clNone, &blend,
                        ULW_ALPHA);
    // Only the ring shows: the cell itself stays clear.
    HRGN frame = CreateRectRgn(0, 0, w, h);
    HRGN inner = CreateRectRgn(kFocusGlowMargin, kFocusGlowMargin, kFocusGlowMargin + cell.Width(),
                               kFocusGlowMargin + cell.Height());
    CombineRgn(frame, frame, inner, RGN_DIFF);
    DeleteObject(inner);
    d->FFocusWindow->SetWindowRgn(frame, true);
    d->FFocusWindow->ShowWindow(SW_SHOWNOACTIVATE);
    d->FFocusShown = true;
}

void TLoomStringGrid::MoveFocusWindow()
{
    if (!d->FFocusWindow || !d->FFocusShown)
        return;
    const TRect cell = CellRect(Col(), Row());
    const TPoint at = ClientToScreen(TPoint(cell.Left - kFocusGlowMargin, cell.Top - kFocusGlowMargin));
    if (at.X != d->FFocusWindow->Left() || at.Y != d->FFocusWindow->Top())
        d->FFocusWindow->SetBounds(at.X, at.Y, d->FFocusWindow->Width(), d->FFocusWindow->Height());
}

void TLoomStringGrid::HideFocusWindow()
{
    if (d->FFocusWindow && d->FFocusShown)
        d->FFocusWindow->ShowWindow(SW_HIDE);
    d->FFocusShown = false;
    if (ActiveGrid() == this)
        SetActiveGrid(nullptr);
}

// ===========================================================================
// The pointer over fixed cells, links and HTML buttons

bool TLoomStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const bool inFixedCols = ACol >= 0 && ACol < FixedCols();
    const bool inFixedRows = ARow >= 0 && ARow < FixedRows();
    switch (HoverFixedCells) {
    case hfAll: return inFixedCols || inFixedRows;
    case hfFixedColumns: return inFixedCols;
    case hfFixedRows: return inFixedRows;
    default: return false;
    }
}

void TLoomStringGrid::Private::SetHoverFixedCell(int ACol, int ARow)
{
    if (ACol == FPointer->HoverFixedX() && ARow == FPointer->HoverFixedY())
        return;
    if (FPointer->HoverFixedX() >= 0 && FPointer->HoverFixedY() >= 0)
        q->RepaintCell(FPointer->HoverFixedX(), FPointer->HoverFixedY());
    FPointer->SetHoverFixed(ACol, ARow);
    if (ACol >= 0 && ARow >= 0)
        q->RepaintCell(ACol, ARow);
}

bool TLoomStringGrid::Private::InFixedDropDownButton(int ACol, int ARow, int X) const
{
    if (!FControlLook->FixedDropDownButton || ACol != FPointer->HoverFixedX() || ARow != FPointer->HoverFixedY() || ACol < 0)
        return false;
    auto *self = const_cast<TLoomStringGrid *>(q);
    bool show = true;
    Fire(q->OnCanShowFixedDropDown, self, self->StoredColIndex(ACol), show);
    if (!show)
        return false;
    const TRect r = self->CellRect(ACol, ARow);
    const int right = (q->Options() & goColSizing) ? r.Right - 2 : r.Right;
    return X >= r.Right - 16 && X < right;
}

void TLoomStringGrid::Private::TrackPaintStates(int X, int Y)
{
    // A standard sizing in progress: the release scales the other columns
    // or rows with AllColumnSize or AllRowSize.
    if (q->GridState() == gsColSizing)
        q->ColSized = true;
    if (q->GridState() == gsRowSizing)
        q->RowSized = true;
    if (q->ComponentState() & csDesigning)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const bool inside = c >= 0 && r >= 0 && c < q->ColCount() && r < q->RowCount();
    if (!FPointer->DropDownDown() && !FPointer->NoMouseLeave())
        SetHoverFixedCell(inside && q->IsHoverFixedCell(c, r) ? c : -1, inside && q->IsHoverFixedCell(c, r) ? r : -1);

    // The HTML link under the pointer, as the painter laid its cell out.
    TPoint cell(-1, -1);
    int link = -1;
    THtmlCellResult res;
    if (inside && HtmlLinkAt(c, r, X, Y, res)) {
        cell = TPoint(c, r);
        link = res.MouseLink;
    }
    if (cell != FPointer->HoverLinkCell() || link != FPointer->HoverLink()) {
        if (FPointer->HoverLinkCell().X >= 0)
            q->RepaintCell(FPointer->HoverLinkCell().X, FPointer->HoverLinkCell().Y);
        FPointer->SetHoverLink(cell, link);
        if (cell.X >= 0)
            q->RepaintCell(cell.X, cell.Y);
    }
}

bool TLoomStringGrid::Private::HtmlLinkAt(int ACol, int ARow, int X, int Y, THtmlCellResult &Res)
{
    // The cell is hit-tested where and in the font the painter laid it out.
    const THtmlPlace *it = FPointer->HtmlPlace(HtmlPlaceKey(ACol, ARow));
    const int sc = q->StoredColIndex(ACol);
    if (!q->EnableHTML || !it || sc < 0 || ClassifyCellText(q->Cells(sc, ARow), true) != ctkHtml)
        return false;
    TCanvas *cv = q->Canvas();
    cv->Font()->Assign(it->Font.get());
    THtmlCellParams hp = HtmlCellSources();
    hp.XPos = X;
    hp.YPos = Y;
    hp.HitTestOnly = true;
    hp.WordWrap = it->WordWrap;
    DrawHtmlCell(cv, q->GetFormattedCell(sc, ARow), it->T, hp, Res);
    return Res.MouseLink > 0;
}

bool TLoomStringGrid::Private::PressPaintStates(int X, int Y)
{
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0)
        return false;
    if (InFixedDropDownButton(c, r, X)) {
        FPointer->PressDropDownButton();
        q->RepaintCell(c, r);
        if (q->FixedDropDownMenu || q->OnFixedDropDownClick) {
            FPointer->SetNoMouseLeave(true);
            TPopupMenu *menu = dynamic_cast<TPopupMenu *>(q->FixedDropDownMenu);
            const int sc = q->StoredColIndex(c);
            if (menu)
                menu->Tag = sc;
            bool keep = false;
            Fire(q->OnFixedDropDownClick, q, sc, r, menu, keep);
            if (menu) {
                FPointer->StopDownMove();
                const TRect cr = q->CellRect(c, r);
                const TPoint at = q->ClientToScreen(TPoint(cr.Right - 16, cr.Bottom));
                menu->Popup(at.X, at.Y);
            }
            FPointer->SetNoMouseLeave(keep);
        }
        return true;
    }
    if (c == FPointer->HoverFixedX() && r == FPointer->HoverFixedY()) {
        // The pressed look of a hovered fixed cell.
        FPointer->SetMouseDown(true);
        q->RepaintCell(c, r);
    }
    return false;
}

void TLoomStringGrid::Private::ReleasePaintStates()
{
    if (FPointer->ReleaseDropDownButton()) {
        if (FPointer->HoverFixedX() >= 0 && FPointer->HoverFixedY() >= 0)
            q->RepaintCell(FPointer->HoverFixedX(), FPointer->HoverFixedY());
    }
    // A held HTML button comes up.
    if (FPointer->CtrlDown()) {
        FPointer->ReleaseCellControl();
        q->RepaintCell(FPointer->CtrlXY().X, FPointer->CtrlXY().Y);
    }
}

void TLoomStringGrid::Private::LeavePaintStates()
{
    if (!FPointer->NoMouseLeave())
        SetHoverFixedCell(-1, -1);
    if (FPointer->HoverLinkCell().X >= 0) {
        const TPoint was = FPointer->ClearHoverLink();
        q->RepaintCell(was.X, was.Y);
    }
}

void TLoomStringGrid::Private::RecordHtmlCell(int ACol, int ARow, const TRect &T, TFont *Font, bool WordWrap)
{
    FPointer->RecordHtmlPlace(HtmlPlaceKey(ACol, ARow), T, Font, WordWrap);
}

THtmlCellParams TLoomStringGrid::Private::HtmlCellSources()
{
    THtmlCellParams hp;
    hp.Images = q->GridImages;
    hp.PictureCache = FImageCache.get();
    hp.PictureContainer = dynamic_cast<TPictureContainer *>(q->PictureContainer);
    return hp;
}

void TLoomStringGrid::Private::HtmlPaintParams(int ACol, int ARow, THtmlCellParams &hp)
{
    if (ACol == FPointer->HoverLinkCell().X && ARow == FPointer->HoverLinkCell().Y)
        hp.HoverLink = FPointer->HoverLink();
    if (FPointer->CtrlDown() && ACol == FPointer->CtrlXY().X && ARow == FPointer->CtrlXY().Y) {
        hp.XPos = FPointer->HtmlDownPoint().X;
        hp.YPos = FPointer->HtmlDownPoint().Y;
        hp.MouseDown = true;
    }
}

// ===========================================================================
// What a press notes for later

void TLoomStringGrid::Private::NoteSpinButtonPress(int X, int Y)
{
    FPointer->ClearSpinClicks();
    if ((q->ComponentState() & csDesigning) || !FControlLook->SpinButtonsAlwaysVisible)
        return;
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const int sc = c >= 0 ? q->StoredColIndex(c) : -1;
    if (sc < 0 || r < 0 || !q->HasSpinEdit(sc, r))
        return;
    const TRect cr = q->CellRect(c, r);
    if (X < cr.Right - 18)
        return;
    if (Y > cr.Top + cr.Height() / 2)
        FPointer->NoteSpinClick(false);
    else
        FPointer->NoteSpinClick(true);
}

void TLoomStringGrid::Private::NoteSizingPress(int X, int Y)
{
    // A press on a border belongs to the column left of it and the row
    // above it.
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    const int px = c == 0 ? X : X - 5, py = r == 0 ? Y : Y - 4;
    int sc = -1, sr = -1;
    q->MouseToCell(px, py, sc, sr);
    FPointer->SetSizingCell(sc, sr);
    if (FPointer->ColClicked() >= 0 && FPointer->RowClicked() >= 0) {
        q->Colclickedsize = q->ColWidths(FPointer->ColClicked());
        q->Rowclickedsize = q->RowHeights(FPointer->RowClicked());
    }
}
