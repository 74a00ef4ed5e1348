// Input beside the key and mouse front ends: the clipboard shortcuts and the
// clipboard operations they run (the selection as TAB/CR text), and the
// grid timer's hover selection and blinking text.

#include "controls/celltext.h"
#include "grid/gridsearchpanel.h"
#include "grid/stringgrid_p.h"
#include "platform/ui/clipboard.h"
#include "grid/panels/panels_p.h"

using namespace lwgrid;

// ===========================================================================
// Clipboard

// The cells of the selection, TAB between cells; with more than one row
// CR LF after each row (a single row has no line end, so that its paste
// counts only its cells). An empty check-box cell copies its state as the
// check texts, which a paste turns back into the state. A cell of several
// lines is quoted, each line break one LF, so that a paste keeps it in one
// cell.
static QString SelectionText(TLoomStringGrid *G, const TGridRect &S)
{
    QString text;
    for (int r = S.Top; r <= S.Bottom; ++r) {
        for (int c = S.Left; c <= S.Right; ++c) {
            if (c > S.Left)
                text += u'\t';
            QString cell = G->Cells(c, r);
            bool checked = false;
            if (cell.isEmpty() && G->HasCheckBox(c, r) && G->GetCheckBoxState(c, G->RealRowIndex(r), checked))
                cell = checked ? G->CheckTrue : G->CheckFalse;
            if (cell.contains(u'\r'))
                cell = u'"' + CrToLf(CrLfToLf(cell)) + u'"';
            text += cell;
        }
        if (S.Bottom > S.Top)
            text += QStringLiteral("\r\n");
    }
    return text;
}

void TLoomStringGrid::CopySelectionToClipboard()
{
    QString text = SelectionText(this, Selection());
    bool allow = true;
    Fire(OnClipboardCopy, this, text, allow);
    if (!allow)
        return;
    Clipboard()->SetAsText(text);
    ClipTopLeft = TPoint(Selection().Left, Selection().Top);
    ClipLastOp = coCopy;
}

void TLoomStringGrid::CutSelectionToClipboard()
{
    const TGridRect s = Selection();
    QString text = SelectionText(this, s);
    bool allow = true;
    Fire(OnClipboardCut, this, text, allow);
    if (!allow)
        return;
    Clipboard()->SetAsText(text);
    ClipTopLeft = TPoint(s.Left, s.Top);
    ClipLastOp = coCut;
    // Only cells the user may change lose their text.
    const bool always = FNavigation->AllowClipboardAlways;
    if (!always && !(Options() & goEditing) && !FMouseActions->RangeSelectAndEdit)
        return;
    for (int r = s.Top; r <= s.Bottom; ++r)
        for (int c = s.Left; c <= s.Right; ++c)
            if (always || IsEditable(RealColIndex(c), r))
                SetCells(c, r, QString());
    CellsChanged(TRect(s.Left, s.Top, s.Right, s.Bottom));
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
        if (FPanels->FSearchTics == 3) {
            FLookupKey.clear();
            FPanels->FSearchTics = 0;
        } else {
            ++FPanels->FSearchTics;
        }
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
