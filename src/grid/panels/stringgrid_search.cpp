// Search, find and replace of the string grid: the prefix lookup in the sort
// column, the cell-by-cell find with its options (one pass from a start
// cell, never wrapping), replace over every match, and the actions of the
// search panel under the grid.

#include "grid/stringgrid_p.h"

#include "grid/gridsearchpanel.h"
#include "controls/filter_match.h"
#include "controls/htmltext.h"
#include "platform/rtl/sysutils.h"
#include "grid/panels/panels_p.h"
#include "grid/stringgrid_private_p.h"

#include <climits>
#include <set>

using namespace lwgrid;

namespace {

bool Has(TFindParams Params, TFindParameters Bit) { return (Params & FindBit(Bit)) != 0; }

// Scrolls the grid so that the cell is in view.
void BringIntoView(TLoomStringGrid *g, int ACol, int ARow)
{
    if (ARow >= g->FixedRows() && ARow < g->RowCount()) {
        const int visible = std::max(1, g->VisibleRowCount());
        if (ARow < g->TopRow())
            g->SetTopRow(ARow);
        else if (ARow >= g->TopRow() + visible)
            g->SetTopRow(ARow - visible + 1);
    }
    if (ACol >= g->FixedCols() && ACol < g->ColCount()) {
        const int visible = std::max(1, g->VisibleColCount());
        if (ACol < g->LeftCol())
            g->SetLeftCol(ACol);
        else if (ACol >= g->LeftCol() + visible)
            g->SetLeftCol(ACol - visible + 1);
    }
}

} // namespace

// ===========================================================================
// The prefix lookup

int TLoomStringGrid::Search(const QString &s)
{
    if (RowCount() < 2)
        return -1;
    int col = FixedCols();
    if (d->FSortSettings->Show) {
        if (d->FSortSettings->IndexShow)
            col = d->FSortIndexes->Count() > 0 ? d->FSortIndexes->SortColumns(0) : FixedCols();
        else
            col = d->FSortSettings->Column;
    }
    if (col < 0)
        return -1;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (AnsiUpperCase(StrippedCells(col, r).left(s.size())) == s)
            return r;
    return -1;
}

// ===========================================================================
// Find

void TLoomStringGrid::ExportNotification(TGridExportState, int) {}

namespace {

// Expands the collapsed node whose rows hold real row Real (a nested node
// collapsed with its parent opens with it).
void ExpandNodeAround(TLoomStringGrid *g, int Real)
{
    for (int d = g->FixedRows(); d < g->RowCount(); ++d) {
        if (!g->IsNode(d) || !g->GetNodeState(d))
            continue;
        const int node = g->RealRowIndex(d);
        const int span = g->GetNodeSpan(d);
        const int end = span > 0 ? node + span : d + 1 < g->RowCount() ? g->RealRowIndex(d + 1) : INT_MAX;
        if (Real > node && Real < end) {
            g->ExpandNode(node);
            return;
        }
    }
}

} // namespace

TPoint TLoomStringGrid::Find(TPoint StartCell, const QString &s, TFindParams FindParams)
{
    const TPoint res = d->FindCell(StartCell, s, FindParams, false);
    if (res.X >= 0 && Has(FindParams, fnAutoGoto)) {
        // Keep the match above a floating footer.
        const int a = d->FFloatingFooter->Visible() ? 2 : 0;
        if (TopRow() + VisibleRowCount() - a - 2 < Row() && VisibleRowCount() + FixedRows() + a < RowCount())
            SetTopRow(TopRow() + a + 1);
    }
    return res;
}

TPoint TLoomStringGrid::FindWide(TPoint StartCell, const QString &s, TFindParams FindParams)
{
    return d->FindCell(StartCell, s, FindParams, true);
}

TPoint TLoomStringGrid::FindFirst(const QString &s, TFindParams FindParams)
{
    SearchCell = Find(TPoint(-1, -1), s, FindParams);
    return SearchCell;
}

TPoint TLoomStringGrid::FindNext()
{
    SearchCell = Find(SearchCell, SearchCache, d->FPanels->FindParams());
    return SearchCell;
}

TPoint TLoomStringGrid::Private::FindCell(TPoint StartCell, const QString &s, TFindParams P, bool Wide)
{
    TPoint result(-1, -1);
    FPanels->BeginFind(P);
    const bool matchCase = Has(P, fnMatchCase);
    const QString search = matchCase ? s : AnsiUpperCase(s);
    if (Wide)
        q->SearchCacheWide = search;
    else
        q->SearchCache = search;
    struct BusyReset
    {
        TGridPanelsState &Panels;
        ~BusyReset() { Panels.EndFind(); }
    } busy{*FPanels};

    if (q->ColCount() == q->FixedCols() || q->ColCount() == 0 || q->RowCount() + q->NumHiddenRows() == q->FixedRows() ||
        q->RowCount() == 0)
        return result;

    // Bounds.
    int c0, c1, r0, r1;
    if (Has(P, fnIncludeFixed)) {
        c0 = 0;
        c1 = q->ColCount() - 1;
        r0 = 0;
        r1 = q->RowCount() - 1;
    } else {
        c0 = q->FixedCols();
        c1 = q->ColCount() - FFixedRightCols - 1;
        r0 = q->FixedRows();
        r1 = q->RowCount() - FFixedFooters - 1;
    }
    if (Has(P, fnSelectedCells)) {
        const TGridRect sel = q->Selection();
        c0 = std::min(sel.Left, sel.Right);
        c1 = std::max(sel.Left, sel.Right);
        r0 = std::min(sel.Top, sel.Bottom);
        r1 = std::max(sel.Top, sel.Bottom);
    }
    const bool hiddenCols = Has(P, fnIncludeHiddenColumns);
    const bool hiddenRows = Has(P, fnIncludeHiddenRows);
    if (hiddenCols)
        c1 += q->NumHiddenColumns();
    if (hiddenRows)
        r1 += q->NumHiddenRows();

    // Restrictions narrow the bounds before the start is stepped, so that a
    // next find moves on along the row or column.
    if (Has(P, fnFindInCurrentRow))
        r0 = r1 = q->Row();
    if (Has(P, fnFindInPresetRow))
        r0 = r1 = q->FindRow;
    if (Has(P, fnFindInCurrentCol))
        c0 = c1 = q->Col();
    if (Has(P, fnFindInPresetCol))
        c0 = c1 = q->FindCol;

    // The start cell: the first (last) cell, or one step after the previous match.
    const bool backward = Has(P, fnBackward);
    const bool leftRight = Has(P, fnDirectionLeftRight);
    const int step = backward ? -1 : 1;
    int c, r;
    bool ended = false;
    if (StartCell.X == -1 && StartCell.Y == -1) {
        c = backward ? c1 : c0;
        r = backward ? r1 : r0;
    } else {
        c = StartCell.X;
        r = StartCell.Y;
        int &inner = leftRight ? c : r;
        int &outer = leftRight ? r : c;
        const int innerLo = leftRight ? c0 : r0, innerHi = leftRight ? c1 : r1;
        const int outerLo = leftRight ? r0 : c0, outerHi = leftRight ? r1 : c1;
        inner += step;
        if (inner < innerLo || inner > innerHi) {
            inner = backward ? innerHi : innerLo;
            outer += step;
            // The previous match was the last cell: the pass is over (the
            // next find starts again from the first cell).
            ended = outer < outerLo || outer > outerHi;
        }
    }

    // A start outside the restricted bounds begins at their first cell.
    if (!ended && (c < c0 || c > c1 || r < r0 || r > r1)) {
        c = backward ? c1 : c0;
        r = backward ? r1 : r0;
    }

    const bool stripTags = Has(P, fnIgnoreHTMLTags);
    const bool regular = Has(P, fnMatchRegular);
    const bool matchStart = Has(P, fnMatchStart);
    const bool matchFull = Has(P, fnMatchFull);
    const bool emptyCells = s == QLatin1String("\"\"");

    auto test = [&](int tc, int tr) -> bool {
        q->ExportNotification(esExportNewRow, tr);
        int rc = tc;
        if (!hiddenCols) {
            if (IsUnmappedDisplayCol(tc, FNumHidden))
                return false;
            rc = q->RealColIndex(tc);
        }
        QString text = hiddenRows && !Wide ? q->AllCells(rc, tr) : q->Cells(rc, tr);
        if (!matchCase)
            text = AnsiUpperCase(text);
        if (stripTags && !Wide)
            text = HtmlToPlainText(text);
        if (emptyCells)
            return text.isEmpty();
        if (regular)
            return MatchFilterExpression(search, text, matchCase);
        const int p = int(text.indexOf(search)) + 1;
        const bool posOk = matchStart ? p == 1 : p > 0;
        return posOk && (!matchFull || text == search);
    };

    q->ExportNotification(esExportStart, -1);
    bool found = false;
    if (ended) {
        // nothing left to walk
    } else if (leftRight) {
        for (; !found && r >= r0 && r <= r1; r += step) {
            for (; c >= c0 && c <= c1; c += step) {
                if (q->IsIgnoredColumn(c))
                    continue;
                if (test(c, r)) {
                    found = true;
                    break;
                }
            }
            if (found)
                break;
            c = backward ? c1 : c0;
        }
    } else {
        for (; !found && c >= c0 && c <= c1; c += step) {
            for (; r >= r0 && r <= r1; r += step)
                if (test(c, r)) {
                    found = true;
                    break;
                }
            if (found)
                break;
            r = backward ? r1 : r0;
        }
    }
    if (found) {
        result = TPoint(c, r);
        q->SearchCell = result;
        if (Has(P, fnAutoGoto)) {
            // A match inside a collapsed node is shown by expanding it.
            if (hiddenRows && q->NumHiddenRows() > 0 && q->HasNodes() && q->IsHiddenRow(r))
                ExpandNodeAround(q, r);
            const int row = hiddenRows ? q->DisplRowIndex(r) : r;
            int col = c;
            if (hiddenCols)
                col = q->IsHiddenColumn(c) ? -1 : q->MapRealColToDisplay(c);
            if (row >= 0 && row < q->RowCount()) {
                if (FMouseActions->DisjunctRowSelect()) {
                    q->ClearRowSelect();
                    q->SetRowSelect(RowSelectIndex(row), true);
                    q->SetRow(row);
                } else {
                    q->SetRow(row);
                    if (col >= 0 && col < q->ColCount())
                        q->SetCol(col);
                }
            }
        }
    }
    q->ExportNotification(found ? esExportFail : esExportDone, -1);
    return result;
}

// ===========================================================================
// Replace

int TLoomStringGrid::Replace(const QString &OrigStr, const QString &NewStr, TFindParams FindParams)
{
    // Each cell is replaced once: a walk that comes round to a cell it has
    // already replaced (a replacement that still matches, found again after
    // the walk restarted at the first cell) ends.
    std::set<std::pair<int, int>> done;
    int count = 0;
    TPoint at(-1, -1);
    for (;;) {
        at = Find(at, OrigStr, FindParams);
        if (at.X < 0 || !done.insert({at.X, at.Y}).second)
            break;
        const bool hiddenRows = Has(FindParams, fnIncludeHiddenRows);
        const int col = Has(FindParams, fnIncludeHiddenColumns) ? at.X : RealColIndex(at.X);
        QString text = hiddenRows ? AllCells(col, at.Y) : Cells(col, at.Y);
        text.replace(OrigStr, NewStr, Qt::CaseInsensitive);
        if (hiddenRows)
            SetAllCells(col, at.Y, text);
        else
            SetCells(col, at.Y, text);
        if (d->FShowModified->Enabled())
            SetRowModified(hiddenRows ? DisplRowIndex(at.Y) : at.Y, true);
        ++count;
    }
    return count;
}

// ===========================================================================
// The search panel's actions

namespace {

TFindParams FooterParams(TLoomStringGrid *g, TSearchPanel *panel)
{
    TSearchFooter *f = g->SearchFooter();
    TFindParams p = FindBit(fnAutoGoto);
    if (panel->HiliteButton->Down())
        p |= FindBit(fnIgnoreHTMLTags);
    if (panel->MatchCase->Checked())
        p |= FindBit(fnMatchCase);
    if (f->SearchActiveColumnOnly)
        p |= FindBit(fnFindInCurrentCol);
    if (f->SearchMatchStart)
        p |= FindBit(fnMatchStart);
    if (f->SearchDirection == sdLeftRight)
        p |= FindBit(fnDirectionLeftRight);
    if (f->SearchColumn >= 0 && f->SearchColumn < g->ColCount()) {
        g->FindCol = f->SearchColumn;
        p |= FindBit(fnFindInPresetCol);
    }
    return p;
}

void Highlight(TLoomStringGrid *g, TSearchPanel *panel, bool On)
{
    TSearchFooter *f = g->SearchFooter();
    const bool doCase = panel->MatchCase->Checked();
    const QString text = panel->EditControl->Text();
    if (f->SearchColumn != -1) {
        if (On)
            g->HilightInCol(false, doCase, f->SearchColumn, text);
        else
            g->UnHilightInCol(false, f->SearchColumn);
    } else if (On) {
        g->HilightInGrid(false, doCase, text);
    } else {
        g->UnHilightInGrid(false);
    }
}

} // namespace

void TLoomStringGrid::SearchFooterEditChange()
{
    TSearchPanel *panel = d->FPanels->SearchPanel();
    const QString text = panel->EditControl->Text();
    bool defaultSearch = true;
    Fire(OnSearchEditChange, this, text, defaultSearch);
    if (!defaultSearch || !d->FSearchFooter->AutoSearch)
        return;
    TFindParams p = FooterParams(this, panel);
    if (d->FSearchFooter->SearchFixedCells)
        p |= FindBit(fnIncludeFixed);
    if (d->FSearchFooter->SearchHiddenRows)
        p |= FindBit(fnIncludeHiddenRows);
    d->FPanels->SetFindParams(p);
    const bool highlight = panel->HiliteButton->Down() || d->FSearchFooter->AlwaysHighLight;
    if (highlight)
        Highlight(this, panel, false);
    if (!text.isEmpty()) {
        SearchCell = Find(TPoint(-1, -1), text, p);
        SearchFooterAction(text, SearchCell.X, SearchCell.Y, saFindFirst);
        if (SearchCell.X < 0) {
            panel->EditControl->SetColor(clRed);
        } else {
            panel->EditControl->SetColor(clWindow);
            BringIntoView(this, SearchCell.X, SearchCell.Y);
            if (highlight)
                Highlight(this, panel, true);
        }
    } else {
        panel->EditControl->SetColor(clWindow);
        if (panel->HiliteButton->Down())
            Highlight(this, panel, false);
    }
    panel->EditControl->Invalidate();
}

namespace {

// Find next or previous from the panel: from the last match (from the top
// after the text changed while searching does not follow typing).
void FooterStep(TLoomStringGrid *g, TSearchPanel *panel, bool Backward)
{
    TSearchFooter *f = g->SearchFooter();
    const QString text = panel->EditControl->Text();
    if (!f->AutoSearch && text != f->LastSearch)
        g->SearchCell = TPoint(-1, -1);
    f->LastSearch = text;
    TFindParams p = FooterParams(g, panel);
    if (Backward)
        p |= FindBit(fnBackward);
    g->SearchCell = g->Find(g->SearchCell, text, p);
    auto keepAboveFooter = [g] {
        const int b = g->FloatingFooter()->Visible() ? 1 : 0;
        if (g->TopRow() + g->VisibleRowCount() - 2 - b < g->Row() &&
            g->VisibleRowCount() + g->FixedRows() + b < g->RowCount())
            g->SetTopRow(g->TopRow() + 2);
    };
    if (Backward)
        keepAboveFooter();
    if (g->SearchCell.X >= 0)
        BringIntoView(g, g->SearchCell.X, g->SearchCell.Y);
    if (!Backward)
        keepAboveFooter();
    g->SearchFooterAction(text, g->SearchCell.X, g->SearchCell.Y, Backward ? saFindPrevious : saFindNext);
    panel->Invalidate();
}

} // namespace

void TLoomStringGrid::SearchFooterFindNext() { FooterStep(this, d->FPanels->SearchPanel(), false); }

void TLoomStringGrid::SearchFooterFindPrevious() { FooterStep(this, d->FPanels->SearchPanel(), true); }

void TLoomStringGrid::SearchFooterClose()
{
    Fire(OnSearchFooterClose, this);
    d->FSearchFooter->SetVisible(false);
}

void TLoomStringGrid::SearchFooterHighlight()
{
    Highlight(this, d->FPanels->SearchPanel(), d->FPanels->SearchPanel()->HiliteButton->Down());
}
