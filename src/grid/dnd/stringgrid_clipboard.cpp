#include "grid/gridclipboard.h"

#include "controls/celltext.h"
#include "controls/gridundo.h"
#include "grid/gridstreamio.h"
#include "grid/gridunit.h"
#include "grid/stringgrid_p.h"
#include "platform/rtl/streams.h"
#include "platform/ui/clipboard.h"

#include <algorithm>
#include <utility>

namespace {

UINT RtfFormat() { return RegisterClipboardFormat(QStringLiteral("Rich Text Format")); }

} // namespace

QString RectToClipboardText(TLoomStringGrid *G, const TGridRect &R, bool Disjunct)
{
    TMouseActions *ma = G->MouseActions();
    G->ClipTopLeft = TPoint(R.Left, R.Top);
    G->ExportNotification(esExportStart, -1);
    const bool rowsDisjunct = Disjunct && ma->DisjunctRowSelect() && !ma->DisjunctColSelect();
    const bool colsDisjunct = Disjunct && ma->DisjunctColSelect();
    QString out;
    for (int r = R.Top; r <= R.Bottom; ++r) {
        G->ExportNotification(esExportNewRow, r);
        if (rowsDisjunct && !G->RowSelect(ma->RowSelectPersistent ? G->RealRowIndex(r) : r))
            continue;
        for (int c = R.Left; c <= R.Right; ++c) {
            if (colsDisjunct && !G->ColSelect(c))
                continue;
            const int rc = G->RealColIndex(c);
            QString t = G->GetCellTextForSave(rc, r);
            if (t.startsWith(QLatin1String("|\\")))
                t = DecodeWideCellText(t);
            // An empty check-box cell copies its state as the check texts,
            // which a paste turns back into the state.
            bool checked = false;
            if (t.isEmpty() && G->HasCheckBox(rc, r) && G->GetCheckBoxState(rc, G->RealRowIndex(r), checked))
                t = checked ? G->CheckTrue : G->CheckFalse;
            if (!G->Navigation()->CopyHTMLTagsToClipboard) {
                if (t.contains(QLatin1String("</")))
                    t = G->GetStrippedCell(rc, r);
            } else if (t.contains(QLatin1String("{\\"))) {
                t = G->RichCellPlainText(t);
            }
            // A cell holding a TAB, a quote or several lines is quoted (each
            // line break one LF, a quote doubled), so that a paste keeps it
            // in one cell.
            if (G->ExcelClipboardFormat && CountTextLines(t, G->MultilineCells) > 1)
                t = QuoteMultilineText(t);
            else
                t = lwgrid::TabTextField(t);
            out += t;
            if (c != R.Right)
                out += u'\t';
        }
        if (R.Bottom > R.Top)
            out += QLatin1String("\r\n");
    }
    G->ExportNotification(esExportDone, -1);
    return out;
}

void CopyRectToClipboard(TLoomStringGrid *G, const TGridRect &R, const QString &Text)
{
    TClipboard *cb = Clipboard();
    cb->Open();
    cb->SetAsText(Text);
    if (G->Navigation()->AllowRTFClipboard) {
        const QString rtf = G->Cells(G->RealColIndex(R.Left), R.Top);
        if (rtf.contains(QLatin1String("{\\")))
            cb->SetAsHandle(RtfFormat(), rtf.toLatin1() + '\0');
    }
    if (G->Navigation()->AllowFmtClipboard && GridIOHooks().SaveRectToBinStream) {
        TMemoryStream s;
        GridIOHooks().SaveRectToBinStream(G, R, &s);
        cb->SetAsHandle(GridCellsClipboardFormat(), s.Bytes());
    }
    cb->Close();
}

void CopyToClipBoard(TLoomStringGrid *G)
{
    const TGridRect r(G->SaveStartCol(), G->SaveStartRow(), G->SaveEndCol(), G->SaveEndRow());
    CopyRectToClipboard(G, r, RectToClipboardText(G, r, false));
    G->ClipLastOp = coCopy;
}

void CutToClipboard(TLoomStringGrid *G)
{
    CopyToClipBoard(G);
    const bool always = G->Navigation()->AllowClipboardAlways;
    for (int r = G->SaveStartRow(); r <= G->SaveEndRow(); ++r) {
        for (int c = G->SaveStartCol(); c <= G->SaveEndCol(); ++c)
            if (always || G->IsEditable(G->RealColIndex(c), r))
                G->SetCells(G->RealColIndex(c), r, QString());
        if (G->ShowModified()->Enabled())
            G->SetRowModified(r, true);
    }
    G->ClipLastOp = coCut;
}

QString GetSelectionAsText(TLoomStringGrid *G) { return RectToClipboardText(G, G->Selection(), false); }

namespace {

QString QuotedFieldBreaks(const QString &Field)
{
    QString out;
    out.reserve(Field.size() + 8);
    for (qsizetype i = 0; i < Field.size(); ++i) {
        const QChar ch = Field[i];
        if (ch == u'\r' && i + 1 < Field.size() && Field[i + 1] == u'\n') {
            out += u'\n';
            ++i;
        } else if (ch == u'\r' || ch == u'\n') {
            out += QLatin1String("\r\n");
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace

std::vector<QStringList> SplitPastedFields(const QString &Text, bool &Remainder)
{
    // Lines end at CR (an LF right after it belongs to the break), fields at
    // TAB; a field that opens with a quote and closes with one before a TAB,
    // a CR or the end keeps its TABs, breaks and doubled quotes.
    std::vector<QStringList> lines(1);
    QString field;
    bool atStart = true, lineEnded = false, quoted = false;
    for (int i = 0; i < Text.size();) {
        lineEnded = false;
        if (atStart) {
            atStart = false;
            const int end = lwgrid::QuotedFieldEnd(Text, i);
            if (end >= 0) {
                field = UndoubleChar(u'"', Text.mid(i + 1, end - i - 2));
                // Its line breaks come as LF, a lone CR or vertical tabs; the
                // cell gets the grid's CR LF breaks. A CR LF is a cell's own
                // LF, as the grid's copy writes it.
                if (field.contains(u'\n') || field.contains(u'\r'))
                    field = VerticalTabsToLineBreaks(QuotedFieldBreaks(field));
                quoted = true;
                i = end;
                continue;
            }
        }
        const QChar ch = Text[i++];
        if (ch == u'\t' || ch == u'\r') {
            if (!quoted && field.contains(u'\n'))
                field = UnquotePastedField(field);
            lines.back() << std::exchange(field, QString());
            quoted = false;
            atStart = true;
            if (ch == u'\r') {
                if (i < Text.size() && Text[i] == u'\n')
                    ++i;
                lines.emplace_back();
                lineEnded = true;
            }
        } else {
            field += ch;
        }
    }
    Remainder = lineEnded;
    if (Remainder) {
        lines.pop_back();
    } else {
        if (!quoted && field.contains(u'\n'))
            field = UnquotePastedField(field);
        lines.back() << field;
    }
    return lines;
}

QString UnquotePastedField(QString Field)
{
    if (Field.startsWith(u'"'))
        Field.remove(0, 1);
    if (Field.endsWith(u'"') && Field.indexOf(u'"') == Field.size() - 1)
        Field.chop(1);
    Field.replace(u'\n', QStringLiteral("\r\n"));
    return VerticalTabsToLineBreaks(Field);
}

void SetSelectionAsText(TLoomStringGrid *G, const QString &Text)
{
    const TGridRect s = G->Selection();
    bool remainder = false;
    const std::vector<QStringList> lines = SplitPastedFields(Text, remainder);
    int r = s.Top, right = s.Left;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && ++r >= G->RowCount())
            G->SetRowCount(r + 1);
        int c = s.Left;
        for (const QString &f : lines[i]) {
            if (c >= G->ColCount())
                G->SetColCount(c + 1);
            G->SetGridCell(G->RealColIndex(c), r, f);
            right = std::max(right, c++);
        }
    }
    G->CellsChanged(TRect(G->RealColIndex(s.Left), s.Top, G->RealColIndex(right), r));
}

TCellTexts CellTextsOf(TLoomStringGrid *G, const TGridRect &R)
{
    TCellTexts t;
    if (!dynamic_cast<TLoomGridUndoRedo *>(G->UndoRedo()))
        return t;
    t.Rect = TGridRect(std::max(R.Left, 0), std::max(R.Top, 0), std::min(R.Right, G->ColCount() - 1),
                       std::min(R.Bottom, G->RowCount() - 1));
    for (int r = t.Rect.Top; r <= t.Rect.Bottom; ++r)
        for (int c = t.Rect.Left; c <= t.Rect.Right; ++c)
            t.Texts.push_back(G->Cells(G->RealColIndex(c), r));
    return t;
}

void RegisterChangedCells(TLoomStringGrid *G, const TCellTexts &Before)
{
    auto *undo = dynamic_cast<TLoomGridUndoRedo *>(G->UndoRedo());
    if (!undo || Before.Texts.empty())
        return;
    undo->StartSequence();
    size_t i = 0;
    for (int r = Before.Rect.Top; r <= Before.Rect.Bottom; ++r)
        for (int c = Before.Rect.Left; c <= Before.Rect.Right; ++c, ++i) {
            if (r >= G->RowCount() || c >= G->ColCount())
                continue;
            const int rc = G->RealColIndex(c);
            const QString now = G->Cells(rc, r);
            if (now != Before.Texts[i])
                undo->RegisterChange(rc, r, Before.Texts[i], now);
        }
    undo->StopSequence();
}

int PasteClipboardAt(TLoomStringGrid *G, int ACol, int ARow, int &Cols, int &Rows)
{
    Cols = Rows = 0;
    TClipboard *cb = Clipboard();
    TNavigation *nav = G->Navigation();
    const UINT cells = GridCellsClipboardFormat();
    if (nav->AllowFmtClipboard && cb->HasFormat(cells) && GridIOHooks().PasteAtPointFromBinStream) {
        G->BeginClipboardPaste();
        struct TEnd
        {
            TLoomStringGrid *G;
            ~TEnd() { G->EndClipboardPaste(); }
        } end{G};
        TMemoryStream s;
        s.SetBytes(cb->GetAsHandle(cells));
        int32_t id = 0;
        // The whole stream is checked before the grid grows for its header.
        if (GridIOHooks().CheckBinStream)
            GridIOHooks().CheckBinStream(&s, Cols, Rows, id);
        else
            ReadGridStreamHeader(&s, Cols, Rows, id);
        const bool insert = nav->ClipboardPasteAction == paInsert;
        // What the grid would grow to is checked before it grows.
        const int64_t rowsAfter = int64_t(insert ? G->RowCount() : ARow) + Rows;
        if (int64_t(ACol) + Cols > MaxStreamGridCols || rowsAfter > MaxStreamGridRows)
            throw EReadError(QStringLiteral("The pasted block of %1 columns and %2 rows would grow the grid past "
                                            "%3 columns or %4 rows")
                                 .arg(Cols)
                                 .arg(Rows)
                                 .arg(MaxStreamGridCols)
                                 .arg(MaxStreamGridRows));
        // The grid makes room before the cells come: those beyond it would
        // be left out.
        if (nav->AllowClipboardColGrow && Cols + ACol >= G->ColCount())
            G->SetColCount(Cols + ACol);
        if (insert)
            G->InsertRows(ARow, Rows);
        else if (nav->AllowClipboardRowGrow && Rows + ARow >= G->RowCount())
            G->SetRowCount(Rows + ARow);
        const TGridRect target(ACol, ARow, ACol + Cols - 1, ARow + Rows - 1);
        const TCellTexts before = CellTextsOf(G, target);
        GridIOHooks().PasteAtPointFromBinStream(G, TPoint(ACol, ARow), &s);
        RegisterChangedCells(G, before);
        G->ClipboardPasted(id == GridStreamID(G) ? G->ClipTopLeft : TPoint(-1, -1), target, G->ClipLastOp);
        return int(std::min<int64_t>(int64_t(Cols) * Rows, INT_MAX));
    }
    if (nav->AllowRTFClipboard && cb->HasFormat(RtfFormat())) {
        QByteArray rtf = cb->GetAsHandle(RtfFormat());
        const int zero = int(rtf.indexOf('\0'));
        if (zero >= 0)
            rtf.truncate(zero);
        if (ACol < G->ColCount() && ARow < G->RowCount() && G->IsEditable(G->RealColIndex(ACol), ARow))
            G->PasteCellText(ACol, ARow, QString::fromLatin1(rtf));
        Cols = Rows = 1;
        return 0;
    }
    if (cb->HasFormat(CF_UNICODETEXT) || cb->HasFormat(CF_TEXT))
        return G->PasteTextAt(ACol, ARow, Cols, Rows, cb->AsText());
    return 0;
}

void PasteFromClipboard(TLoomStringGrid *G)
{
    G->ImportNotification(isImportStart, -1);
    int cols = 0, rows = 0;
    PasteClipboardAt(G, G->SaveStartCol(), G->SaveStartRow(), cols, rows);
    G->ImportNotification(isImportDone, -1);
    G->RecalcFooters();
}
