// Hints of the string grid: the hint of the cell under the pointer (its
// comment, its link's title, its text, the text of a cell too small for
// it, the application's hook), taken away when the pointer leaves the
// cell, and the read-out of the width or height being sized.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/htmlengine.h"
#include "grid/gridwindows.h"
#include "platform/ui/tooltips.h"
#include "grid/panels/panels_p.h"
#include "grid/input/pointer_p.h"

using namespace lwgrid;

void TLoomStringGrid::Private::HandleHintShow(TMessage &Message)
{
    auto *info = reinterpret_cast<THintInfo *>(Message.LParam);
    if (info)
        q->PrepareCellHint(info->HintStr, *info);
    Message.Result = 0;
}

void TLoomStringGrid::PrepareCellHint(QString &HintStr, THintInfo &HintInfo)
{
    const TPoint cp = HintInfo.CursorPos;
    int c = -1, r = -1;
    MouseToCell(cp.X, cp.Y, c, r);
    if (d->FControlLook->HintMaxWidth > 0)
        HintInfo.HintMaxWidth = d->FControlLook->HintMaxWidth;
    SetGridHintFontName(Font()->Name());

    const int sc = c >= 0 && r >= 0 && c < ColCount() && r < RowCount() ? StoredColIndex(c) : -1;
    if (sc >= 0) {
        const TPoint b = BaseCell(sc, r);
        const int bc = DisplColIndex(b.X), br = b.Y;
        d->FPanels->NoteHintPos(TPoint(bc, br));
        const TRect cr = CellRect(bc, br);
        HintInfo.CursorRect = cr;
        TPoint at(cp.X, cr.Bottom + 6);
        QString comment;
        if (IsComment(b.X, br, comment)) {
            HintStr = comment;
            at = TPoint(cr.Right, cr.Top);
        }
        const QString text = Cells(b.X, br);
        const int kind = ClassifyCellText(text, EnableHTML);

        // The title of the link under the pointer.
        THtmlCellResult link;
        if (kind == ctkHtml && AnchorHint && d->HtmlLinkAt(bc, br, cp.X, cp.Y, link)) {
            QString anchor = link.AnchorTitle.isEmpty() ? link.AnchorValue : link.AnchorTitle;
            Fire(OnAnchorHint, this, br, bc, anchor);
            HintStr = anchor;
            d->FPanels->NoteAnchorHint(anchor);
            at = TPoint(cp.X + 8, cp.Y - 16);
        }

        // The cell's text, on data cells.
        const bool data = bc >= FixedCols() && br >= FixedRows() && bc < ColCount() - FixedRightCols() &&
                          br < RowCount() - FixedFooters();
        if (HintShowCells && data) {
            at.Y = cr.Top;
            HintStr = kind == ctkWide || HTMLHint ? text : GetStrippedCell(b.X, br);
        }

        // The text of a cell too small to show it whole.
        if (HintShowLargeText) {
            const bool enhanced = EnhTextSize;
            EnhTextSize = false;
            const TPoint size = GetCellTextSize(b.X, br);
            EnhTextSize = enhanced;
            if (size.X > cr.Width() || size.Y > cr.Height()) {
                HintStr = kind == ctkHtml && !HTMLHint ? GetStrippedCell(b.X, br) : text;
                if (HintShowLargeTextPos == hpCell)
                    at = TPoint(cr.Left, cr.Top);
            }
        }

        // The application's hint; the last row belongs to a shown floating
        // footer, which asks for its own.
        if (!(d->FFloatingFooter->Visible() && br == RowCount() - 1)) {
            QString wide;
            GetCellHint(bc, br, HintStr, wide);
        }
        HintInfo.HintPos = ClientToScreen(at);
    }

    const int hintKind = ClassifyCellText(HintStr, EnableHTML);
    if ((hintKind == ctkHtml || hintKind == ctkWide) && UseInternalHintClass) {
        HintInfo.HintWindowClass = [] { return new THTMLHintWindow(nullptr); };
        HintInfo.HintData = static_cast<TObject *>(this);
    }
    HintInfo.HintColor = HintColor;
}

void TLoomStringGrid::Private::CellHintMoveStep(int X, int Y)
{
    int c = -1, r = -1;
    q->MouseToCell(X, Y, c, r);
    TPoint cell(-1, -1), balloonCell(-1, -1);
    const int sc = c >= 0 && r >= 0 && c < q->ColCount() && r < q->RowCount() ? q->StoredColIndex(c) : -1;
    if (sc >= 0) {
        const TPoint b = q->BaseCell(sc, r);
        cell = TPoint(q->DisplColIndex(b.X), b.Y);
        balloonCell = TPoint(b.X, b.Y);
    }
    // The hint of another cell: the next rest of the pointer asks again.
    if (FPanels->LastHintPos().X >= 0 && cell != FPanels->LastHintPos()) {
        FPanels->NoteHintPos(TPoint(-1, -1));
        if (Application)
            Application->CancelHint();
    }
    if (FBalloonSettings->Enable() && FPanels->ToolTip() && FPanels->LastBalloonCell().X >= 0 && balloonCell != FPanels->LastBalloonCell())
        SendMessage(FPanels->ToolTip(), TTM_POP, 0, 0);
}

// ===========================================================================
// Sizing

void TLoomStringGrid::Private::SizingMoveStep(int X, int Y)
{
    const TGridState state = q->GridState();
    // A fixed column or row sized by its border reads the pointer's place.
    const bool fixed = FPointer->FixedSizing(gaCols).Active || FPointer->FixedSizing(gaRows).Active;
    if (state != gsColSizing && state != gsRowSizing && !fixed)
        return;
    const bool cols = fixed ? FPointer->FixedSizing(gaCols).Active : state == gsColSizing;
    const int index = q->m_sizingIndex;
    TGridDrawInfo di;
    q->CalcDrawInfo(di);
    int size = 0;
    if (fixed) {
        size = cols ? X : Y;
        if (cols)
            Fire(q->OnColumnSizing, q, 0, size);
        else
            Fire(q->OnRowSizing, q, 0, size);
    } else if (cols) {
        FPointer->SetSizingOffset(gaCols, -q->m_sizingOfs);
        size = X - std::max(0, q->ColumnLeft(index, di)) - FPointer->SizingOffsetX();
        Fire(q->OnColumnSizing, q, index, size);
    } else {
        FPointer->SetSizingOffset(gaRows, -q->m_sizingOfs);
        size = Y - std::max(0, q->RowTop(index, di)) - FPointer->SizingOffsetY();
        Fire(q->OnRowSizing, q, index, size);
    }
    if (!q->HintShowSizing && !(q->ComponentState() & csDesigning))
        return;
    if (!FPanels->ScrollHintWnd())
        return;

    // The read-out stands on the sized cell's top-left corner.
    const QString text = (cols ? QStringLiteral("cw=<b>") : QStringLiteral("rh=<b>")) + QString::number(size) +
                         QStringLiteral("</b>");
    const TRect cell = fixed  ? q->CellRect(0, 0)
                       : cols ? q->CellRect(index, std::max(0, FPointer->RowClicked()))
                              : q->CellRect(std::max(0, FPointer->ColClicked()), index);
    FPanels->ScrollHintWnd()->SetColor(q->HintColor);
    const TRect need = FPanels->ScrollHintWnd()->CalcHintRect(200, text, nullptr);
    const TPoint at = q->ClientToScreen(TPoint(cell.Left, cell.Top));
    FPanels->ShowScrollHint(TRect(at.X, at.Y, at.X + need.Width(), at.Y + need.Height()), text);
}

void TLoomStringGrid::Private::SizingReleaseStep()
{
    if (FPanels->ScrollHintShow() && FPanels->ScrollHintWnd())
        FPanels->HideScrollHint();
}

void TGridPanelsState::ShowScrollHint(const TRect &R, const QString &Text)
{
    FScrollHintWnd->ActivateHint(R, Text);
    FScrollHintShow = true;
}

void TGridPanelsState::HideScrollHint()
{
    FScrollHintShow = false;
    FScrollHintWnd->ReleaseHandle();
}
