// Input beside the key and mouse front ends: the clipboard shortcuts and the
// copy and cut they run (gridclipboard.h), and the grid timer's hover
// selection and blinking text.

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "grid/gridclipboard.h"
#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/ui/clipboard.h"
#include "grid/panels/panels_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

// ===========================================================================
// Clipboard

// The selection (spread over its merged blocks) to the clipboard after Event
// allowed it. Disjunct rows or
// columns travel as text; the cell stream carries the rectangle.
static bool CopySelection(TLoomStringGrid *G, const TClipboardTextEvent &Event)
{
    TGridRect r = G->Selection();
    bool disjunct = false;
    if (!G->Navigation()->AllowFmtClipboard) {
        if (G->MouseActions()->DisjunctRowSelect()) {
            r = TGridRect(G->FixedCols(), G->SaveStartRow(), G->ColCount() - G->FixedRightCols() - 1, G->SaveEndRow());
            disjunct = true;
        } else if (G->MouseActions()->DisjunctColSelect()) {
            r = TGridRect(G->SaveStartCol(), G->SaveStartRow(), G->SaveEndCol(), G->SaveEndRow());
            disjunct = true;
        }
    }
    QString text = RectToClipboardText(G, r, disjunct);
    bool allow = true;
    Fire(Event, G, text, allow);
    if (!allow)
        return false;
    CopyRectToClipboard(G, r, text);
    return true;
}

void TLoomStringGrid::CopySelectionToClipboard()
{
    d->ExpandSelectionToMergedCells();
    if (CopySelection(this, OnClipboardCopy))
        ClipLastOp = coCopy;
}

void TLoomStringGrid::CutSelectionToClipboard()
{
    const TGridRect entry = Selection();
    d->ExpandSelectionToMergedCells();
    if (!CopySelection(this, OnClipboardCut))
        return;
    const TGridRect s = Selection();
    const bool always = d->FNavigation->AllowClipboardAlways;
    const bool modified = d->FShowModified->Enabled();
    if (d->FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelect(d->RowSelectIndex(r))) {
                ClearRows(r, 1);
                if (modified)
                    SetRowModified(r, true);
            }
    } else if (d->FMouseActions->DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (ColSelect(c))
                ClearCols(c, 1);
    } else if (always || (Options() & goEditing) || d->FMouseActions->RangeSelectAndEdit) {
        // Only cells the user may change lose their text, in one undo step.
        auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo());
        if (undo)
            undo->StartSequence();
        for (int r = s.Top; r <= s.Bottom; ++r) {
            for (int c = s.Left; c <= s.Right; ++c) {
                const int rc = RealColIndex(c);
                if (!always && !IsEditable(rc, r))
                    continue;
                if (undo)
                    undo->RegisterChange(rc, r, Cells(rc, r), QString());
                SetCells(rc, r, QString());
            }
            if (modified)
                SetRowModified(r, true);
        }
        if (undo)
            undo->StopSequence();
        if (d->FNavigation->AllowFmtClipboard)
            FreeCellPropertiesRange(s.Left, s.Top, s.Right, s.Bottom);
    }
    ClipLastOp = coCut;
    CellsChanged(TRect(entry.Left, entry.Top, entry.Right, entry.Bottom));
    if (NumHiddenColumns() > 0)
        Invalidate();
}

bool TLoomStringGrid::Private::ClipboardShortcut(WORD Key, bool Ctrl, bool Shift)
{
    if (!FNavigation->AllowClipboardShortCuts)
        return false;
    auto paste = [&] {
        bool allow = true;
        Fire(q->OnClipboardPaste, q, allow);
        if (allow)
            q->PasteSelectionFromClipboard();
    };
    if (Ctrl && Key == 'X')
        q->CutSelectionToClipboard();
    else if (Ctrl && Key == 'V')
        paste();
    else if (Ctrl && (Key == VK_INSERT || Key == 'C'))
        q->CopySelectionToClipboard();
    else if (Shift && !Ctrl && Key == VK_INSERT)
        paste();
    else if (Shift && !Ctrl && Key == VK_DELETE)
        q->CutSelectionToClipboard();
    else
        return false;
    return true;
}

// ===========================================================================
// The grid timer

void TLoomStringGrid::Private::GridTimerTick()
{
    ++FTimerTicks;
    // The lookup text typed into a sorted grid expires at the fourth tick
    // after the last key.
    if (FNavigation->AutoGotoIncremental) {
        if (FPanels->SearchTick())
            FLookupKey.clear();
    }
    // Hovering: the data cell under the resting mouse becomes current.
    if (q->Hovering && !(q->ComponentState() & csDesigning) && q->Showing()) {
        const TPoint p = q->ScreenToClient(GetCursorPos());
        TControl *over = q->ControlAtPos(p, false, true);
        if (p.X >= 0 && p.Y >= 0 && p.X < q->ClientWidth() && p.Y < q->ClientHeight() && !over) {
            int c = -1, r = -1;
            q->MouseToCell(p.X, p.Y, c, r);
            if (c >= q->FixedCols() && r >= q->FixedRows() && c < q->ColCount() && r < q->RowCount()) {
                if (q->CanFocus() && !q->Focused())
                    q->SetFocus();
                if (r != q->Row())
                    q->SetRow(r);
                if (c != q->Col())
                    q->SetCol(c);
            }
        }
    }
    // Blinking text: the cells whose text asks for it repaint in the new
    // phase.
    if (q->EnableBlink) {
        q->BlinkPhase = !q->BlinkPhase;
        auto blinks = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= q->ColCount() || r >= q->RowCount())
                return;
            if (q->Cells(c, r).toUpper().contains(QStringLiteral("<BLI")))
                q->RepaintCell(c, r);
        };
        const int lastCol = std::min(q->ColCount() - 1, q->LeftCol() + q->VisibleColCount());
        const int lastRow = std::min(q->RowCount() - 1, q->TopRow() + q->VisibleRowCount());
        for (int r = q->TopRow(); r <= lastRow; ++r)
            for (int c = q->LeftCol(); c <= lastCol; ++c)
                blinks(c, r);
        for (int r = 0; r < q->FixedRows(); ++r)
            for (int c = q->LeftCol(); c <= lastCol; ++c)
                blinks(c, r);
        for (int c = 0; c < q->FixedCols(); ++c) {
            for (int r = 0; r < q->FixedRows(); ++r)
                blinks(c, r);
            for (int r = q->TopRow(); r <= lastRow; ++r)
                blinks(c, r);
        }
    }
}
