// Pasting a TAB/CR text block into the grid, at a cell or at the selection,
// and the smart clipboard (Navigation.AllowSmartClipboard): a paste over a
// larger selection fills it. One pasted value fills every cell; two values
// in a one-column or one-row selection continue as a series of dates,
// times, numbers or integers (or repeat as a pattern when they are none of
// these); a pasted row or column repeats over every further selected row or
// column. The selection's resize handle fills through it.

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "grid/gridclipboard.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"
#include "grid/stringgrid_private_p.h"

#include <utility>
#include <vector>

using namespace lwgrid;

void TLoomStringGrid::ImportNotification(TGridImportState, int) {}
void TLoomStringGrid::BeginClipboardPaste() {}
void TLoomStringGrid::EndClipboardPaste() {}

void TLoomStringGrid::ClipboardPasted(const TPoint &, const TGridRect &Target, TClipOperation)
{
    if (!d->FShowModified->Enabled())
        return;
    for (int r = std::max(Target.Top, 0); r <= Target.Bottom && r < RowCount(); ++r)
        SetRowModified(r, true);
}

void TLoomStringGrid::PasteCellText(int ACol, int ARow, const QString &Text)
{
    const int rc = RealColIndex(ACol);
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo());
    if (HasCheckBox(rc, ARow)) {
        bool was = false;
        GetCheckBoxState(rc, RealRowIndex(ARow), was);
        const bool now = Text == CheckTrue;
        if (undo)
            undo->RegisterChange(rc, ARow, was ? CheckTrue : CheckFalse, now ? CheckTrue : CheckFalse);
        SetCheckBoxState(rc, RealRowIndex(ARow), now);
    } else {
        if (undo)
            undo->RegisterChange(rc, ARow, Cells(rc, ARow), Text);
        SetCells(rc, ARow, Text);
    }
    if (rc != ACol)
        RepaintCell(ACol, ARow);
}

int lwgrid::QuotedFieldEnd(const QString &Text, int From)
{
    const int n = int(Text.size());
    if (From >= n || Text[From] != u'"')
        return -1;
    for (int j = From + 1; j < n; ++j) {
        if (Text[j] != u'"')
            continue;
        if (j + 1 < n && Text[j + 1] == u'"') {
            ++j;
            continue;
        }
        const int k = j + 1;
        return k == n || Text[k] == u'\t' || Text[k] == u'\r' ? k : -1;
    }
    return -1;
}

QString lwgrid::TabTextField(const QString &Cell)
{
    if (!Cell.contains(u'\t') && !Cell.contains(u'\r') && !Cell.contains(u'\n') && !Cell.contains(u'"'))
        return Cell;
    // A line break (CR LF, or a lone CR) is one LF, as spreadsheets write
    // it; a bare LF of the cell, no line break of the grid, is CR LF, which
    // the paste gives back as the LF it was.
    QString inner;
    inner.reserve(Cell.size() + 2);
    for (qsizetype i = 0; i < Cell.size(); ++i) {
        const QChar ch = Cell[i];
        if (ch == u'\r') {
            if (i + 1 < Cell.size() && Cell[i + 1] == u'\n')
                ++i;
            inner += u'\n';
        } else if (ch == u'\n') {
            inner += QLatin1String("\r\n");
        } else if (ch == u'"') {
            inner += QLatin1String("\"\"");
        } else {
            inner += ch;
        }
    }
    return u'"' + inner + u'"';
}

namespace {
// The columns a grid file may give a grid: a pasted text grows it no wider.
constexpr int MaxPastedCols = 65536;
} // namespace

int TLoomStringGrid::PasteTextAt(int ACol, int ARow, int &Cols, int &Rows, const QString &Text)
{
    int fields = 0, stored = 0;
    return d->PasteTextCounted(ACol, ARow, Cols, Rows, Text, fields, stored);
}

int TLoomStringGrid::Private::PasteTextCounted(int ACol, int ARow, int &Cols, int &Rows, const QString &Text, int &Fields,
                                      int &Stored)
{
    Cols = Rows = Fields = Stored = 0;
    if (ACol < 0 || ARow < 0)
        return 0;
    const bool always = FNavigation->AllowClipboardAlways;
    if (!(q->Options() & goEditing) && !always && !FMouseActions->RangeSelectAndEdit)
        return 0;
    if (Text.isEmpty())
        return 0;
    const bool insert = FNavigation->ClipboardPasteAction == paInsert;
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(q->UndoRedo());
    if (undo)
        undo->StartSequence();

    // A text that ends with a line break leaves an empty remainder, which
    // counts as a field but is not stored.
    bool remainder = false;
    const std::vector<QStringList> lines = SplitPastedFields(Text, remainder);
    int counted = remainder ? 1 : 0;
    int r = ARow, right = ACol;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringList &fields = lines[i];
        q->ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
        if (insert && !(fields.size() == 1 && fields[0].isEmpty()))
            q->InsertRows(r, 1);
        int c = ACol;
        for (QString field : fields) {
            ++counted;
            ++Fields;
            // The grid grows before a field beyond it is stored, never after,
            // and no wider than a grid file may make it.
            if (c >= q->ColCount() && c < MaxPastedCols && FNavigation->AllowClipboardColGrow)
                q->SetColCount(c + 1);
            if (c < q->ColCount() && r < q->RowCount() && (always || q->IsEditable(q->RealColIndex(c), r))) {
                bool allow = true;
                const bool wide = field.startsWith(QLatin1String("|\\"));
                if (wide) {
                    QString w = DecodeWideCellText(field);
                    Fire(q->OnClipboardBeforePasteWideCell, q, c, r, w, allow);
                    field = EncodeWideCellText(w);
                } else {
                    Fire(q->OnClipboardBeforePasteCell, q, c, r, field, allow);
                }
                if (allow) {
                    ++Stored;
                    q->PasteCellText(c, r, field);
                    if (wide)
                        Fire(q->OnClipboardAfterPasteWideCell, q, c, r, DecodeWideCellText(field));
                    else
                        Fire(q->OnClipboardAfterPasteCell, q, c, r, field);
                }
            }
            right = std::max(right, c);
            ++c;
        }
        Cols = int(fields.size());
        if (i + 1 < lines.size()) {
            ++r;
            // A shown floating footer stays the last row.
            const bool footer = FFloatingFooter->Visible();
            const int end = q->RowCount() - (footer ? 1 : 0);
            if (r >= end && !insert && FNavigation->AllowClipboardRowGrow) {
                if (footer)
                    q->InsertRows(end, 1);
                else
                    q->SetRowCount(q->RowCount() + 1);
            }
        }
    }
    Rows = int(lines.size());

    if (undo)
        undo->StopSequence();
    const TGridRect pasted(ACol, ARow, right, ARow + int(lines.size()) - 1);
    q->ClipboardPasted(q->ClipTopLeft, pasted, q->ClipLastOp);
    q->CellsChanged(TRect(q->RealColIndex(pasted.Left), pasted.Top, q->RealColIndex(pasted.Right), pasted.Bottom));
    return counted;
}

// ===========================================================================
// The paste at the selection

void TLoomStringGrid::Private::ExpandSelectionToMergedCells()
{
    const TGridRect s = q->Selection();
    TGridRect n = s;
    if (q->IsMergedCell(s.Left, s.Top)) {
        const TPoint b = q->BaseCell(s.Left, s.Top);
        n.Left = b.X;
        n.Top = b.Y;
    }
    if (q->IsMergedCell(s.Right, s.Bottom)) {
        const TRect f = q->FullCell(s.Right, s.Bottom);
        n.Right = f.Right;
        n.Bottom = f.Bottom;
    }
    if (!(n == s))
        q->SetSelection(n);
}

void TLoomStringGrid::Private::SmartPasteCell(const TGridRect &S, int ACol, int ARow, QString Value, bool Report)
{
    if (ACol >= q->ColCount() || ARow >= q->RowCount())
        return;
    if (!FNavigation->AllowClipboardAlways && !q->IsEditable(q->RealColIndex(ACol), ARow))
        return;
    // The top-left cell holds what was pasted: it is written again quietly.
    const bool topLeft = ACol == S.Left && ARow == S.Top;
    bool allow = true;
    if (!topLeft)
        Fire(q->OnClipboardBeforePasteCell, q, ACol, ARow, Value, allow);
    if (!allow)
        return;
    q->PasteCellText(ACol, ARow, Value);
    if (Report)
        q->ClipboardPasted(TPoint(S.Left, S.Top), TGridRect(ACol, ARow, ACol, ARow), coCopy);
    if (!topLeft)
        Fire(q->OnClipboardAfterPasteCell, q, ACol, ARow, Value);
}

void TLoomStringGrid::Private::SmartFillOneValue(const TGridRect &S)
{
    const int lc = q->RealColIndex(S.Left);
    QString v = q->Cells(lc, S.Top);
    if (q->HasCheckBox(lc, S.Top)) {
        bool checked = false;
        q->GetCheckBoxState(lc, q->RealRowIndex(S.Top), checked);
        v = checked ? q->CheckTrue : q->CheckFalse;
    }
    for (int c = S.Left; c <= S.Right; ++c)
        for (int r = S.Top; r <= S.Bottom; ++r)
            SmartPasteCell(S, c, r, v, true);
}

bool TLoomStringGrid::Private::SmartSeries(const TGridRect &S, int Period)
{
    const bool column = S.Left == S.Right;
    std::vector<TPoint> line;
    for (int c = S.Left; c <= S.Right; ++c)
        for (int r = S.Top; r <= S.Bottom; ++r)
            line.push_back(TPoint(c, r));
    auto text = [&](int c, int r) {
        return c < q->ColCount() && r < q->RowCount() ? q->Cells(q->RealColIndex(c), r) : QString();
    };
    const QString a = text(S.Left, S.Top);
    const QString b = column ? text(S.Left, S.Top + 1) : text(S.Left + 1, S.Top);
    const TFormatSettings &fs = FormatSettings;
    auto dateOrTime = [&](const QString &t) { return HasTwoSeparators(t) || t.contains(fs.TimeSeparator); };

    // A conversion error ends a series where it happens, without a message.
    if (dateOrTime(a) && dateOrTime(b)) {
        TDateTime va = 0, vb = 0;
        if (TryStrToDateTime(a, va) && TryStrToDateTime(b, vb)) {
            int ya = 0, ma = 0, da = 0, yb = 0, mb = 0, db = 0;
            DecodeDate(va, ya, ma, da);
            DecodeDate(vb, yb, mb, db);
            const bool asDate = a.contains(fs.DateSeparator);
            TDateTime v = va;
            try {
                for (const TPoint &p : line) {
                    SmartPasteCell(S, p.X, p.Y, asDate ? DateToStr(v) : TimeToStr(v), true);
                    v = IncrementDate(int16_t(yb - ya), int16_t(mb - ma), int16_t(db - da), v, vb - va);
                }
            } catch (const EConvertError &) {
            }
        }
    } else if (a.contains(fs.DecimalSeparator) || b.contains(fs.DecimalSeparator)) {
        double fa = 0, fb = 0;
        if (TryStrToFloat(a, fa) && TryStrToFloat(b, fb)) {
            double v = fa;
            for (const TPoint &p : line) {
                SmartPasteCell(S, p.X, p.Y, Format(q->FloatFormat, {v}), true);
                v += fb - fa;
            }
        }
    } else if (int ia = 0, ib = 0; TryStrToInt(a, ia) && TryStrToInt(b, ib)) {
        // Counted wide: a series may run past the integer range.
        int64_t v = ia;
        const int64_t step = int64_t(ib) - ia;
        for (const TPoint &p : line) {
            SmartPasteCell(S, p.X, p.Y, QString::number(v), true);
            v += step;
        }
    } else {
        // Neither: the pasted cells repeat as a pattern along the line.
        if (Period < 1 || size_t(Period) >= line.size())
            return false;
        for (size_t k = size_t(Period); k < line.size(); ++k) {
            const TPoint &from = line[k - size_t(Period)];
            SmartPasteCell(S, line[k].X, line[k].Y, text(from.X, from.Y), false);
        }
        const TPoint first = line[size_t(Period)];
        q->ClipboardPasted(TPoint(S.Left, S.Top), TGridRect(first.X, first.Y, S.Right, S.Bottom), coCopy);
        return false;
    }
    q->CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
    return true;
}

void TLoomStringGrid::Private::SmartRepeatBlock(const TGridRect &S, int ACol, int Rows, int Cols, const QString &)
{
    if (S.Left == S.Right || S.Top == S.Bottom)
        return;
    int pc = 0, pr = 0;
    if (Rows == 1) {
        for (int r = S.Top + 1; r <= S.Bottom; ++r) {
            q->SetRow(r);
            PasteClipboardAt(q, ACol, r, pc, pr);
        }
    } else if (Cols == 1) {
        for (int c = S.Left + 1; c <= S.Right; ++c) {
            q->SetCol(c);
            PasteClipboardAt(q, c, S.Top, pc, pr);
        }
    } else {
        return;
    }
    q->SetSelection(S);
}

void TLoomStringGrid::PasteSelectionFromClipboard()
{
    ImportNotification(isImportStart, -1);
    d->FPasteAll = false;
    d->ExpandSelectionToMergedCells();
    const TGridRect s = Selection();
    const int col = (Options() & goRowSelect) ? FixedCols() : s.Left;
    int cols = 0, rows = 0;
    const int n = PasteClipboardAt(this, col, s.Top, cols, rows);
    // A block that fits the selection exactly (its count includes the empty
    // remainder after the last line break) leaves nothing to fill.
    const int cells = (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
    if (!d->FNavigation->AllowSmartClipboard || n == cells + 1)
        return;

    BeginClipboardPaste();
    if (n == 1 && cells > 1) {
        d->SmartFillOneValue(s);
    } else if (n > 1 && (s.Left == s.Right || s.Top == s.Bottom)) {
        // The pattern's length along the line: the block's lines down a
        // column, its fields along a row.
        if (d->SmartSeries(s, s.Left == s.Right ? rows : cols)) {
            EndClipboardPaste();
            return;
        }
    } else if (n > 1) {
        d->SmartRepeatBlock(s, col, rows, cols, QString());
    }
    EndClipboardPaste();
    ImportNotification(isImportDone, -1);
    CellsChanged(TRect(s.Left, s.Top, s.Right, s.Bottom));
    RecalcFooters();
}
