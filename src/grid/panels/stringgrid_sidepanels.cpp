// Services beside the grid's cells: the search panel kept in step with the
// SearchFooter settings, the repaints that follow the ShowModified and Bands
// settings, the picture of a cell selection that follows the mouse while
// cells are dragged, and a column dragged in from a list box.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/gridauxwindows.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "grid/panels/panels_p.h"
#include "grid/dnd/dragdrop_p.h"

using namespace lwgrid;

// ===========================================================================
// Search footer synchronisation

void TLoomStringGrid::SearchFooterChanged()
{
    if ((ComponentState() & csLoading) || !d->FPanels->SearchPanel())
        return;
    TSearchFooter *f = d->FSearchFooter.get();
    TSearchPanel *p = d->FPanels->SearchPanel();
    const bool highlighting = p->HiliteButton->Down() && p->Visible() && !f->Visible();
    if (highlighting || f->AlwaysHighLight)
        UnHilightInGrid(false);

    p->SetColor(f->Color());
    p->SetColorTo(f->ColorTo());
    p->SetVisible(f->Visible());
    p->FindNextCaption = f->FindNextCaption();
    p->FindPrevCaption = f->FindPrevCaption();
    p->MatchCaseCaption = f->MatchCaseCaption();
    p->HighLightCaption = f->HighLightCaption();
    p->ForwardButton->SetCaption(f->FindNextCaption());
    p->BackwardButton->SetCaption(f->FindPrevCaption());
    p->HiliteButton->SetCaption(f->HighLightCaption());
    p->MatchCase->SetCaption(f->MatchCaseCaption());
    p->HintFindNext = f->HintFindNext();
    p->HintFindPrev = f->HintFindPrev();
    p->HintClose = f->HintClose();
    p->HintHighlight = f->HintHighlight();
    p->Font()->Assign(f->Font());

    TLoomGridButton *buttons[] = {p->ForwardButton, p->BackwardButton, p->HiliteButton};
    switch (d->FControlLook->ControlStyle()) {
    case csFlat:
        for (TLoomGridButton *b : buttons)
            b->SetFlat(true);
        break;
    case csWinXP:
    case csTheme:
        if (!f->AutoThemeAdapt())
            for (TLoomGridButton *b : buttons) {
                b->SetAutoXPStyle(true);
                b->SetFlat(false);
            }
        break;
    case csClassic:
        for (TLoomGridButton *b : buttons) {
            b->SetAutoXPStyle(false);
            b->SetFlat(false);
        }
        break;
    default:
        break;
    }
    if (f->AutoThemeAdapt())
        for (TLoomGridButton *b : buttons) {
            b->SetAutoThemeAdapt(true);
            b->SetFlat(true);
        }

    p->HiliteButton->SetVisible(f->ShowHighLight());
    p->ExitButton->SetVisible(f->ShowClose());
    p->MatchCase->SetVisible(f->ShowMatchCase());
    p->MatchCase->SetTransparent(true);
    p->BackwardButton->SetVisible(f->ShowFindPrev());
    p->ForwardButton->SetVisible(f->ShowFindNext());
    auto hint = [](TControl *c, const QString &Text) {
        c->SetHint(Text);
        c->SetShowHint(!Text.isEmpty());
    };
    hint(p->ExitButton, f->HintClose());
    hint(p->ForwardButton, f->HintFindNext());
    hint(p->BackwardButton, f->HintFindPrev());
    hint(p->HiliteButton, f->HintHighlight());
    p->MatchCase->SetLeft(p->HiliteButton->Visible() ? 425 : 330);
    for (TLoomGridButton *b : buttons)
        b->SetHeight(b->Visible() ? 23 : 0);
    p->MatchCase->SetHeight(p->MatchCase->Visible() ? 18 : 0);

    if (f->Visible()) {
        p->SetBounds(p->Left(), Height() - 32, p->Width(), 32);
        ScrollAboveSearchPanel();
    } else {
        p->SetHeight(0);
    }
}

void TLoomStringGrid::ShowModifiedChanged() { InvalidateCol(0); }

void TLoomStringGrid::BandsChanged() { Invalidate(); }

// ===========================================================================
// Selection picture

namespace {

// Where a column (or row) starts in the client area, from the sizes: fixed
// ones from 0, the others from the first scrolled one, also when they lie
// out of view.
int StartOf(int Index, int Fixed, int First, const std::function<int(int)> &Extent)
{
    int pos = 0;
    if (Index < Fixed) {
        for (int i = 0; i < Index; ++i)
            pos += Extent(i);
        return pos;
    }
    for (int i = 0; i < Fixed; ++i)
        pos += Extent(i);
    for (int i = First; i < Index; ++i)
        pos += Extent(i);
    for (int i = Index; i < First; ++i)
        pos -= Extent(i);
    return pos;
}

} // namespace

TNoActiveForm *TLoomStringGrid::SelectionToForm(const TRect &ARect)
{
    HandleNeeded();
    TBitmap whole(std::max(1, Width()), std::max(1, Height()));
    PaintTo(whole.Canvas(), 0, 0);

    const int line = GridLineWidth();
    auto colExt = [&](int c) { return c >= 0 && c < ColCount() && ColWidths(c) > 0 ? ColWidths(c) + line : 0; };
    auto rowExt = [&](int r) { return r >= 0 && r < RowCount() && RowHeights(r) > 0 ? RowHeights(r) + line : 0; };
    auto cellRect = [&](int c, int r) {
        const int x = StartOf(c, FixedCols(), LeftCol(), colExt);
        const int y = StartOf(r, FixedRows(), TopRow(), rowExt);
        const int w = c >= 0 && c < ColCount() ? ColWidths(c) : 0;
        const int h = r >= 0 && r < RowCount() ? RowHeights(r) : 0;
        return TRect(x, y, x + w, y + h);
    };
    TRect r1 = cellRect(ARect.Left, ARect.Top);
    TRect r2 = cellRect(ARect.Right, ARect.Bottom);
    if (r2.Left < r1.Left)
        std::swap(r1, r2);
    if (r2.Top < r1.Top) {
        std::swap(r1.Top, r2.Top);
        std::swap(r1.Bottom, r2.Bottom);
    }
    const int w = std::max(1, r2.Right - r1.Left + 1);
    const int h = std::max(1, r2.Bottom - r1.Top + 1);
    auto *picture = new TBitmap(w, h);
    picture->Canvas()->CopyRect(TRect(0, 0, w, h), whole.Canvas(), TRect(r1.Left + 1, r1.Top + 1, r1.Left + 1 + w, r1.Top + 1 + h));
    TCanvas *pc = picture->Canvas();
    pc->Pen()->SetColor(GridFixedLineColor());
    if (ARect.Left == 0 && FixedCols() > 0 && (Options() & goFixedHorzLine))
        PenLine(pc, 0, 0, 0, h);
    if (ARect.Top == 0 && FixedRows() > 0 && (Options() & goFixedVertLine))
        PenLine(pc, 0, 0, w, 0);

    auto *form = new TNoActiveForm(this);
    form->SetBorderStyle(bsNone);
    form->SetFormStyle(fsStayOnTop);
    form->SetClientSize(w, h);
    auto *image = new TImage(form);
    image->SetParent(form);
    image->SetAlign(alClient);
    image->Picture()->TakeGraphic(picture);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(192);
    return form;
}

void TLoomStringGrid::OleColumnDragStart(int ACol, int AIndex, TListBox *AList)
{
    d->FDragState->ColumnDragStarted(ACol, AIndex, AList);
}

// ===========================================================================
// One-line forwarders to the search, footer and hint panels

TFooterPanel *TLoomStringGrid::FooterPanel() const { return d->FPanels->FooterPanel(); }
TSearchPanel *TLoomStringGrid::SearchPanel() const { return d->FPanels->SearchPanel(); }
THTMLHintWindow *TLoomStringGrid::ScrollHintWindow() const { return d->FPanels->ScrollHintWnd(); }
bool TLoomStringGrid::UseHTMLHints() const { return d->FPanels->UseHTMLHints(); }
bool TLoomStringGrid::FindBusy() const { return d->FPanels->FindBusy(); }
TFindParams TLoomStringGrid::FindParams() const { return d->FPanels->FindParams(); }
bool TLoomStringGrid::ScrollHintShowing() const { return d->FPanels->ScrollHintShow(); }
const TBalloonTip &TLoomStringGrid::BalloonTip() const { return d->FPanels->BalloonTip(); }
TPoint TLoomStringGrid::LastBalloonCell() const { return d->FPanels->LastBalloonCell(); }
bool TLoomStringGrid::ShowColumnNumbers() const { return d->FPanels->ShowColNrs(); }
HWND TLoomStringGrid::ToolTipHandle() const { return d->FPanels->ToolTip(); }
TPoint TLoomStringGrid::LastHintCell() const { return d->FPanels->LastHintPos(); }
