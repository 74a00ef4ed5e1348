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
    ExpandSelectionToMergedCells();
    if (CopySelection(this, OnClipboardCopy))
        ClipLastOp = coCopy;
}

void TLoomStringGrid::CutSelectionToClipboard()
{
    const TGridRect entry = Selection();
    ExpandSelectionToMergedCells();
    if (!CopySelection(this, OnClipboardCut))
        return;
    const TGridRect s = Selection();
    const bool always = FNavigation->AllowClipboardAlways;
    const bool modified = FShowModified->Enabled();
    if (FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelect(RowSelectIndex(r))) {
                ClearRows(r, 1);
                if (modified)
                    SetRowModified(r, true);
            }
    } else if (FMouseActions->DisjunctColSelect()) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (ColSelect(c))
                ClearCols(c, 1);
    } else if (always || (Options() & goEditing) || FMouseActions->RangeSelectAndEdit) {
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
        if (FNavigation->AllowFmtClipboard)
            FreeCellPropertiesRange(s.Left, s.Top, s.Right, s.Bottom);
    }
    ClipLastOp = coCut;
    CellsChanged(TRect(entry.Left, entry.Top, entry.Right, entry.Bottom));
    if (NumHiddenColumns() > 0)
        Invalidate();
}

bool TLoomStringGrid::ClipboardShortcut(WORD Key, bool Ctrl, bool Shift)
{
    if (!FNavigation->AllowClipboardShortCuts)
        return false;
    auto paste = [&] {
        bool allow = true;
        Fire(OnClipboardPaste, this, allow);
        if (allow)
            PasteSelectionFromClipboard();
    };
    if (Ctrl && Key == 'X')
        CutSelectionToClipboard();
    else if (Ctrl && Key == 'V')
        paste();
    else if (Ctrl && (Key == VK_INSERT || Key == 'C'))
        CopySelectionToClipboard();
    else if (Shift && !Ctrl && Key == VK_INSERT)
        paste();
    else if (Shift && !Ctrl && Key == VK_DELETE)
        CutSelectionToClipboard();
    else
        return false;
    return true;
}

// ===========================================================================
// The grid timer

void TLoomStringGrid::GridTimerTick()
{
    ++FTimerTicks;
    // The lookup text typed into a sorted grid expires at the fourth tick
    // after the last key.
    if (FNavigation->AutoGotoIncremental) {
        if (FPanels->SearchTick())
            FLookupKey.clear();
    }
    // Hovering: the data cell under the resting mouse becomes current.
    if (Hovering && !(ComponentState() & csDesigning) && Showing()) {
        const TPoint p = ScreenToClient(GetCursorPos());
        TControl *over = ControlAtPos(p, false, true);
        if (p.X >= 0 && p.Y >= 0 && p.X < ClientWidth() && p.Y < ClientHeight() && !over) {
            int c = -1, r = -1;
            MouseToCell(p.X, p.Y, c, r);
            if (c >= FixedCols() && r >= FixedRows() && c < ColCount() && r < RowCount()) {
                if (CanFocus() && !Focused())
                    SetFocus();
                if (r != Row())
                    SetRow(r);
                if (c != Col())
                    SetCol(c);
            }
        }
    }
    // Blinking text: the cells whose text asks for it repaint in the new
    // phase.
    if (EnableBlink) {
        BlinkPhase = !BlinkPhase;
        auto blinks = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= ColCount() || r >= RowCount())
                return;
            if (Cells(c, r).toUpper().contains(QStringLiteral("<BLI")))
                RepaintCell(c, r);
        };
        const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
        const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
        for (int r = TopRow(); r <= lastRow; ++r)
            for (int c = LeftCol(); c <= lastCol; ++c)
                blinks(c, r);
        for (int r = 0; r < FixedRows(); ++r)
            for (int c = LeftCol(); c <= lastCol; ++c)
                blinks(c, r);
        for (int c = 0; c < FixedCols(); ++c) {
            for (int r = 0; r < FixedRows(); ++r)
                blinks(c, r);
            for (int r = TopRow(); r <= lastRow; ++r)
                blinks(c, r);
        }
    }
}
