// Cell store services of the string grid: cells addressed by real row (the
// hidden-row store included), ranges of rows inserted and removed with every
// real column, rectangles cleared, and the grid text stream.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "controls/htmltext.h"
#include "platform/rtl/sysutils.h"
#include "grid/input/selection_p.h"

using namespace lwgrid;

// ===========================================================================
// Cells by real row

TGridItem *lwgrid::StoredRow(TGridItems *Items, int RealRow)
{
    for (int i = 0; i < Items->Count(); ++i)
        if (Items->Items(i)->Idx() == RealRow)
            return Items->Items(i);
    return nullptr;
}

QString TLoomStringGrid::AllCells(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        return QString();
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow)) {
        QString s = ACol < item->Items()->Count() ? item->Items()->Get(ACol) : QString();
        DoGetDisplText(ACol, ARow, s);
        return s;
    }
    return Cells(ACol, DisplRowIndex(ARow));
}

void TLoomStringGrid::SetAllCells(int ACol, int ARow, const QString &Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow)) {
        while (item->Items()->Count() <= ACol)
            item->Items()->Add(QString());
        item->Items()->Put(ACol, Value);
        return;
    }
    const int d = DisplRowIndex(ARow);
    SetCells(ACol, d, Value);
    if (MapRealColToDisplay(ACol) != ACol)
        RepaintCell(MapRealColToDisplay(ACol), d);
}

TObject *TLoomStringGrid::RealRowCellObject(int ACol, int ARow)
{
    if (TGridItem *item = StoredRow(d->FGridItems.get(), ARow))
        return ACol >= 0 && ACol < item->Items()->Count() ? item->Items()->GetObject(ACol) : nullptr;
    return GridObjects(ACol, DisplRowIndex(ARow));
}

// ===========================================================================
// Row ranges of the displayed grid, every real column

void TLoomStringGrid::InsertRowRange(int ARow, int Count, bool)
{
    if (Count <= 0 || ARow < 0)
        return;
    ARow = std::min(ARow, RowCount());
    const int old = RowCount();
    std::vector<int> heights(static_cast<size_t>(old));
    for (int r = 0; r < old; ++r)
        heights[size_t(r)] = RowHeights(r);
    SetRowCount(old + Count);
    const int cols = TotalColCount();
    for (int r = old - 1; r >= ARow; --r) {
        MoveRowCells(r, r + Count, cols);
        SetRowHeights(r + Count, heights[size_t(r)]);
    }
    for (int r = ARow; r < ARow + Count; ++r) {
        for (int c = 0; c < cols; ++c)
            SetGridCell(c, r, QString());
        SetRowHeights(r, DefaultRowHeight());
    }
}

void TLoomStringGrid::RemoveRowRange(int ARow, int Count, bool DeleteControls)
{
    (void)DeleteControls; // no cell controls are registered yet
    if (ARow < 0 || ARow >= RowCount() || Count <= 0)
        return;
    Count = std::min(Count, RowCount() - ARow);
    const int cols = TotalColCount();
    for (int r = ARow; r + Count < RowCount(); ++r) {
        MoveRowCells(r + Count, r, cols);
        SetRowHeights(r, RowHeights(r + Count));
    }
    for (int r = RowCount() - Count; r < RowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            SetGridCell(c, r, QString());
            FreeCellProperties(c, r);
        }
    SetRowCount(std::max(1, RowCount() - Count));
}

void TLoomStringGrid::RemoveRowsEx(int RowIndex, int RCount)
{
    d->EndEditFirst();
    d->FSelState->UnmarkRows(RowIndex, RCount);
    RemoveRowRange(RowIndex, RCount, false);
}

void TLoomStringGrid::CellsChanged(const TRect &R)
{
    Fire(OnCellsChanged, this, R);
    for (int i = 0; i < d->FNotifierList->Count(); ++i)
        static_cast<TGridChangeNotifier *>(static_cast<TComponent *>(d->FNotifierList->Items(i)))->CellsChanged(R);
    RowsChanged();
}

// ===========================================================================
// The grid text stream: UTF-16 little-endian lines ended by CR LF

namespace {

void WriteStreamLine(TStream *Stream, const QString &Line)
{
    QByteArray b;
    b.reserve((Line.size() + 2) * 2);
    auto unit = [&](char16_t u) {
        b.append(char(u & 0xFF));
        b.append(char(u >> 8));
    };
    for (QChar ch : Line)
        unit(ch.unicode());
    unit(u'\r');
    unit(u'\n');
    Stream->WriteBuffer(b);
}

// Reads up to CR and skips the unit after it; false at the end.
bool ReadStreamLine(TStream *Stream, QString &Line)
{
    Line.clear();
    char16_t u = 0;
    bool any = false;
    while (Stream->Read(&u, 2) == 2) {
        any = true;
        if (u == u'\r') {
            char16_t skip;
            Stream->Read(&skip, 2);
            return true;
        }
        Line += QChar(u);
    }
    return any;
}

// A cell line normally holds the text with its line breaks as characters 9
// and 8, which files of other writers use too. A text that this would not
// give back as it was (a TAB beside a line break, a lone CR, a character 8
// or 1) goes on a "ce" line instead: every control character and the
// backslash as a backslash escape.
bool PlainCellLineKeeps(const QString &Text)
{
    return DecodeLineBreakChars(EncodeLineBreakChars(Text), true) == Text;
}

QString EscapeCellText(const QString &Text)
{
    QString out;
    out.reserve(Text.size() + 8);
    for (QChar ch : Text) {
        if (ch == u'\\')
            out += QStringLiteral("\\\\");
        else if (ch.unicode() < 32)
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

QString UnescapeCellText(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (int i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\\') {
            out += Text[i];
            continue;
        }
        if (i + 1 < Text.size() && Text[i + 1] == u'\\') {
            out += u'\\';
            ++i;
            continue;
        }
        bool ok = false;
        const uint code = i + 3 < Text.size() && Text[i + 1] == u'x' ? Text.mid(i + 2, 2).toUInt(&ok, 16) : 0;
        if (!ok || code >= 32)
            throw ELoomGridError(QStringLiteral("Grid text: bad escape in a cell"));
        out += QChar(char16_t(code));
        i += 3;
    }
    return out;
}

} // namespace

void TLoomStringGrid::SaveToStream(TStream *Stream)
{
    WriteStreamLine(Stream, QStringLiteral("%1,%2").arg(SaveColCount()).arg(SaveRowCount()));
    for (int c = 0; c < ColCount(); ++c)
        WriteStreamLine(Stream, QStringLiteral("cw %1,%2").arg(c).arg(ColWidths(c)));
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (int c = SaveStartCol(); c <= SaveEndCol(); ++c) {
            if (IsUnmappedDisplayCol(c, d->FNumHidden))
                continue;
            const QString s = GetCellTextForSave(RealColIndex(c), r);
            if (s.isEmpty())
                continue;
            const QString place = QStringLiteral("%1,%2,").arg(c - SaveStartCol()).arg(r - SaveStartRow());
            if (PlainCellLineKeeps(s))
                WriteStreamLine(Stream, place + EncodeLineBreakChars(s));
            else
                WriteStreamLine(Stream, QStringLiteral("ce ") + place + EscapeCellText(s));
        }
    }
    ExportNotification(esExportDone, -1);
}

// Grid text is outside input: counts, widths and cell places are checked
// before the grid takes them, so that a damaged stream raises a clear error
// instead of asking for gigabytes or writing outside the grid. The column
// limit keeps a column in the 16 bits the selected-cells list packs it in;
// widths fit the 16-bit store of hidden columns' widths.
namespace {

constexpr int MaxTextCols = 65536;
constexpr int MaxTextRows = 10000000;
constexpr int MaxTextWidth = 32767;

// The text before the first "," and the text after it; a line without one
// has nothing after it (which then fails the number conversion).
void SplitAtComma(const QString &Line, QString &Before, QString &After)
{
    const int comma = int(Line.indexOf(u','));
    Before = comma < 0 ? Line : Line.left(comma);
    After = comma < 0 ? QString() : Line.mid(comma + 1);
}

int TextNumber(const QString &Text, int Low, int High, const char *What)
{
    const int v = StrToInt(Text);
    if (v < Low || v > High)
        throw ELoomGridError(QStringLiteral("Grid text: %1 %2 out of range %3..%4")
                                 .arg(QLatin1String(What))
                                 .arg(v)
                                 .arg(Low)
                                 .arg(High));
    return v;
}

} // namespace

void TLoomStringGrid::LoadFromStream(TStream *Stream)
{
    QString line, left, right;
    if (Stream->Position() < Stream->Size() && ReadStreamLine(Stream, line)) {
        SplitAtComma(line, left, right);
        const int cols = TextNumber(left, 0, MaxTextCols - SaveStartCol(), "column count");
        const int rows = TextNumber(right, 0, MaxTextRows - SaveStartRow(), "row count");
        SetColCount(cols + SaveStartCol());
        SetRowCount(rows + SaveStartRow());
    }
    while (Stream->Position() < Stream->Size()) {
        const int64_t at = Stream->Position();
        if (!ReadStreamLine(Stream, line))
            break;
        if (line.startsWith(QLatin1String("cw"))) {
            SplitAtComma(line.mid(3), left, right);
            const int index = StrToInt(left);
            const int width = TextNumber(right, 0, MaxTextWidth, "column width");
            SetColWidths(index, width); // a column the grid does not have is passed over
            continue;
        }
        const bool escaped = line.startsWith(QLatin1String("ce "));
        if (escaped)
            line.remove(0, 3);
        const int c1 = int(line.indexOf(u','));
        const int c2 = c1 > 0 ? int(line.indexOf(u',', c1 + 1)) : -1;
        if (c1 <= 0 || c2 <= c1 + 1) {
            Stream->SetPosition(at);
            break;
        }
        const int col = TextNumber(line.left(c1), 0, ColCount() - 1 - SaveStartCol(), "cell column") + SaveStartCol();
        const int row =
            TextNumber(line.mid(c1 + 1, c2 - c1 - 1), 0, RowCount() - 1 - SaveStartRow(), "cell row") + SaveStartRow();
        const QString text = line.mid(c2 + 1);
        SetCellTextFromLoad(RealColIndex(col), row,
                            escaped ? UnescapeCellText(text) : DecodeLineBreakChars(text, MultilineCells));
    }
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
}

// ===========================================================================
// Column ranges over every row (texts copied, properties moved). The indexes
// are real: hidden columns move with the others and keep their place in the
// visibility table, their remembered widths and their hidden state.

namespace {

// Each real column's visibility and width, to be rebuilt after a shift.
struct TColumnLayout
{
    std::vector<char> Visible;
    std::vector<int> Width;
};

} // namespace

void TLoomStringGrid::InsertCols(int ColIndex, int CCount)
{
    if (CCount <= 0 || ColIndex < 0)
        return;
    d->EndEditFirst();
    const int total = TotalColCount();
    ColIndex = std::min(ColIndex, total);
    TColumnLayout layout;
    for (int c = 0; c < total; ++c) {
        layout.Visible.push_back(IsHiddenColumn(c) ? 0 : 1);
        layout.Width.push_back(AllColWidths(c));
    }
    layout.Visible.insert(layout.Visible.begin() + ColIndex, size_t(CCount), char(1));
    layout.Width.insert(layout.Width.begin() + ColIndex, size_t(CCount), DefaultColWidth());
    const int rows = RowCount();
    for (int c = total - 1; c >= ColIndex; --c)
        MoveColCells(c, c + CCount, rows);
    for (int c = ColIndex; c < ColIndex + CCount; ++c)
        ClearColumnCells(c);
    d->ApplyColumnLayout(layout.Visible, layout.Width);
    CellsChanged(TRect(ColIndex, 0, ColCount() - 1, RowCount() - 1));
}

void TLoomStringGrid::RemoveCols(int ColIndex, int CCount)
{
    const int total = TotalColCount();
    if (CCount <= 0 || ColIndex < 0 || ColIndex >= total)
        return;
    d->EndEditFirst();
    CCount = std::min(CCount, total - ColIndex);
    // A grid keeps one shown column beyond its fixed ones.
    TColumnLayout layout;
    for (int c = 0; c < total; ++c) {
        layout.Visible.push_back(IsHiddenColumn(c) ? 0 : 1);
        layout.Width.push_back(AllColWidths(c));
    }
    int shownLeft = 0;
    for (int c = 0; c < total; ++c)
        if (layout.Visible[size_t(c)] && (c < ColIndex || c >= ColIndex + CCount))
            ++shownLeft;
    if (shownLeft < FixedCols() + 1)
        return;
    const int rows = RowCount();
    for (int c = ColIndex; c < ColIndex + CCount; ++c)
        ClearColumnCells(c);
    for (int c = ColIndex + CCount; c < total; ++c)
        MoveColCells(c, c - CCount, rows);
    layout.Visible.erase(layout.Visible.begin() + ColIndex, layout.Visible.begin() + ColIndex + CCount);
    layout.Width.erase(layout.Width.begin() + ColIndex, layout.Width.begin() + ColIndex + CCount);
    d->ApplyColumnLayout(layout.Visible, layout.Width);
    CellsChanged(TRect(ColIndex, 0, ColIndex + CCount, RowCount() - 1));
}

// Sets the column count, the visibility table and the widths from a list of
// real columns.
void TLoomStringGrid::Private::ApplyColumnLayout(const std::vector<char> &Visible, const std::vector<int> &Width)
{
    int shown = 0, hidden = 0;
    for (size_t c = 0; c < Visible.size(); ++c) {
        const bool mapped = c < size_t(MappedCols);
        const bool visible = Visible[c] || !mapped;
        if (mapped)
            FVisibleCol[c] = visible;
        visible ? ++shown : ++hidden;
    }
    for (size_t c = Visible.size(); c < size_t(MappedCols); ++c)
        FVisibleCol[c] = true;
    FNumHidden = hidden;
    q->SetColCount(shown);
    for (size_t c = 0; c < Visible.size(); ++c) {
        if (c < size_t(MappedCols) && !FVisibleCol[c])
            FAllColWidths[c] = Width[c];
        else
            q->SetColWidths(q->MapRealColToDisplay(int(c)), Width[c]);
    }
}
