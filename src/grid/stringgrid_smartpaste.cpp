// Pasting a TAB/CR text block into the grid, at a cell or at the selection,
// and the smart clipboard (Navigation.AllowSmartClipboard): a paste over a
// larger selection fills it. One pasted value fills every cell; two values
// in a one-column or one-row selection continue as a series of dates,
// times, numbers or integers (or repeat as a pattern when they are none of
// these); a pasted row or column repeats over every further selected row or
// column. The selection's resize handle fills through it.

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/clipboard.h"

#include <utility>
#include <vector>

using namespace lwgrid;

void TLoomStringGrid::ImportNotification(TGridImportState, int) {}
void TLoomStringGrid::BeginClipboardPaste() {}
void TLoomStringGrid::EndClipboardPaste() {}

void TLoomStringGrid::ClipboardPasted(const TPoint &, const TGridRect &Target, TClipOperation)
{
    if (!FShowModified->Enabled())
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
    QString inner = CrToLf(CrLfToLf(Cell));
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

int TLoomStringGrid::PasteTextAt(int ACol, int ARow, int &Cols, int &Rows, const QString &Text)
{
    Cols = Rows = 0;
    if (ACol < 0 || ARow < 0)
        return 0;
    const bool always = FNavigation->AllowClipboardAlways;
    if (!(Options() & goEditing) && !always && !FMouseActions->RangeSelectAndEdit)
        return 0;
    if (Text.isEmpty())
        return 0;
    int lines = 0;
    MeasureTabText(Text, Cols, lines);
    Rows = lines + 1;
    if (FNavigation->ClipboardPasteAction == paInsert)
        InsertRows(ARow, Rows);
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(UndoRedo());
    if (undo)
        undo->StartSequence();

    // The lines end at CR; an LF right after it belongs to the break. A text
    // that ends with a break leaves an empty remainder, which counts as a
    // field but is not stored. A quoted field keeps its TABs, breaks and
    // quotes.
    struct Field
    {
        QString Text;
        bool Quoted = false;
    };
    std::vector<std::vector<Field>> textLines(1);
    Field field;
    bool atStart = true, lineEnded = false;
    for (int i = 0; i < Text.size();) {
        lineEnded = false;
        if (atStart) {
            atStart = false;
            const int end = QuotedFieldEnd(Text, i);
            if (end >= 0) {
                field.Text = Text.mid(i + 1, end - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                field.Quoted = true;
                i = end;
                continue;
            }
        }
        const QChar ch = Text[i++];
        if (ch == u'\t' || ch == u'\r') {
            textLines.back().push_back(std::exchange(field, Field()));
            atStart = true;
            if (ch == u'\r') {
                if (i < Text.size() && Text[i] == u'\n')
                    ++i;
                textLines.emplace_back();
                lineEnded = true;
            }
        } else {
            field.Text += ch;
        }
    }
    const bool remainder = lineEnded;
    if (remainder)
        textLines.pop_back();
    else
        textLines.back().push_back(field);

    int counted = remainder ? 1 : 0;
    int r = ARow;
    for (const std::vector<Field> &l : textLines) {
        ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
        int c = ACol;
        for (const Field &f : l) {
            QString field = f.Text;
            ++counted;
            // A multi-line cell comes quoted, its line breaks as LF (or as
            // vertical tabs); the cell gets the grid's CR LF breaks.
            if (f.Quoted) {
                if (field.contains(u'\n') || field.contains(u'\r')) {
                    field = CrLfToLf(field).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
                    field = VerticalTabsToLineBreaks(field);
                }
            } else if (field.contains(u'\n')) {
                if (field.startsWith(u'"'))
                    field.remove(0, 1);
                if (field.endsWith(u'"') && field.indexOf(u'"') == field.size() - 1)
                    field.chop(1);
                field.replace(u'\n', QStringLiteral("\r\n"));
                field = VerticalTabsToLineBreaks(field);
            }
            if (c < ColCount() && r < RowCount() && (always || IsEditable(RealColIndex(c), r))) {
                bool allow = true;
                Fire(OnClipboardBeforePasteCell, this, c, r, field, allow);
                if (allow) {
                    PasteCellText(c, r, field);
                    Fire(OnClipboardAfterPasteCell, this, c, r, field);
                }
            }
            ++c;
        }
        ++r;
    }

    if (undo)
        undo->StopSequence();
    const TGridRect pasted(ACol, ARow, ACol + Cols - 1, ARow + Rows - 1);
    ClipboardPasted(ClipTopLeft, pasted, ClipLastOp);
    CellsChanged(TRect(pasted.Left, pasted.Top, pasted.Right, pasted.Bottom));
    return counted;
}

// ===========================================================================
// The paste at the selection

void TLoomStringGrid::ExpandSelectionToMergedCells()
{
    const TGridRect s = Selection();
    TGridRect n = s;
    if (IsMergedCell(s.Left, s.Top)) {
        const TPoint b = BaseCell(s.Left, s.Top);
        n.Left = b.X;
        n.Top = b.Y;
    }
    if (IsMergedCell(s.Right, s.Bottom)) {
        const TRect f = FullCell(s.Right, s.Bottom);
        n.Right = f.Right;
        n.Bottom = f.Bottom;
    }
    if (!(n == s))
        SetSelection(n);
}

void TLoomStringGrid::SmartPasteCell(const TGridRect &S, int ACol, int ARow, QString Value, bool Report)
{
    if (ACol >= ColCount() || ARow >= RowCount())
        return;
    if (!FNavigation->AllowClipboardAlways && !IsEditable(RealColIndex(ACol), ARow))
        return;
    // The top-left cell holds what was pasted: it is written again quietly.
    const bool topLeft = ACol == S.Left && ARow == S.Top;
    bool allow = true;
    if (!topLeft)
        Fire(OnClipboardBeforePasteCell, this, ACol, ARow, Value, allow);
    if (!allow)
        return;
    PasteCellText(ACol, ARow, Value);
    if (Report)
        ClipboardPasted(TPoint(S.Left, S.Top), TGridRect(ACol, ARow, ACol, ARow), coCopy);
    if (!topLeft)
        Fire(OnClipboardAfterPasteCell, this, ACol, ARow, Value);
}

void TLoomStringGrid::SmartFillOneValue(const TGridRect &S)
{
    const int lc = RealColIndex(S.Left);
    QString v = Cells(lc, S.Top);
    if (HasCheckBox(lc, S.Top)) {
        bool checked = false;
        GetCheckBoxState(lc, RealRowIndex(S.Top), checked);
        v = checked ? CheckTrue : CheckFalse;
    }
    for (int c = S.Left; c <= S.Right; ++c)
        for (int r = S.Top; r <= S.Bottom; ++r)
            SmartPasteCell(S, c, r, v, true);
}

bool TLoomStringGrid::SmartSeries(const TGridRect &S, int Period)
{
    const bool column = S.Left == S.Right;
    std::vector<TPoint> line;
    for (int c = S.Left; c <= S.Right; ++c)
        for (int r = S.Top; r <= S.Bottom; ++r)
            line.push_back(TPoint(c, r));
    auto text = [&](int c, int r) {
        return c < ColCount() && r < RowCount() ? Cells(RealColIndex(c), r) : QString();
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
                SmartPasteCell(S, p.X, p.Y, Format(FloatFormat, {v}), true);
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
        ClipboardPasted(TPoint(S.Left, S.Top), TGridRect(first.X, first.Y, S.Right, S.Bottom), coCopy);
        return false;
    }
    CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
    return true;
}

void TLoomStringGrid::SmartRepeatBlock(const TGridRect &S, int ACol, int Rows, int Cols, const QString &Text)
{
    if (S.Left == S.Right || S.Top == S.Bottom)
        return;
    int pc = 0, pr = 0;
    if (Rows == 1) {
        for (int r = S.Top + 1; r <= S.Bottom; ++r) {
            SetRow(r);
            PasteTextAt(ACol, r, pc, pr, Text);
        }
    } else if (Cols == 1) {
        for (int c = S.Left + 1; c <= S.Right; ++c) {
            SetCol(c);
            PasteTextAt(c, S.Top, pc, pr, Text);
        }
    } else {
        return;
    }
    SetSelection(S);
}

void TLoomStringGrid::PasteSelectionFromClipboard()
{
    ImportNotification(isImportStart, -1);
    FPasteAll = false;
    ExpandSelectionToMergedCells();
    const TGridRect s = Selection();
    const int col = (Options() & goRowSelect) ? FixedCols() : s.Left;
    const QString text = Clipboard()->AsText();
    int cols = 0, rows = 0;
    const int n = PasteTextAt(col, s.Top, cols, rows, text);
    // A block that fits the selection exactly (its count includes the empty
    // remainder after the last line break) leaves nothing to fill.
    const int cells = (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
    if (!FNavigation->AllowSmartClipboard || n == cells + 1)
        return;

    BeginClipboardPaste();
    if (n == 1 && cells > 1) {
        SmartFillOneValue(s);
    } else if (n > 1 && (s.Left == s.Right || s.Top == s.Bottom)) {
        // The pattern's length along the line: the block's lines down a
        // column, its fields along a row.
        if (SmartSeries(s, s.Left == s.Right ? rows : cols)) {
            EndClipboardPaste();
            return;
        }
    } else if (n > 1) {
        SmartRepeatBlock(s, col, rows, cols, text);
    }
    EndClipboardPaste();
    ImportNotification(isImportDone, -1);
    CellsChanged(TRect(s.Left, s.Top, s.Right, s.Bottom));
    RecalcFooters();
}
