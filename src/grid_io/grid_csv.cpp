#include "grid_io/grid_csv.h"

#include "controls/celltext.h"
#include "grid/gridobjects.h"
#include "grid_io/grid_io_p.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/streams.h"

using namespace lwgridio;

namespace {

constexpr QChar Quote = u'"';

QString Quoted(const QString &Text) { return Quote + Text + Quote; }

// One cell as it is written.
QString CsvField(const TLoomStringGrid *Grid, const QString &Cell, QChar D)
{
    QString t = EscapeDoubleQuotes(Cell);
    bool quoted = false;
    if (Grid->AlwaysQuotes) {
        t = Quoted(t);
        quoted = true;
    } else if (!t.contains(D) && (t.contains(Quote) || t.startsWith(u' '))) {
        // A reader drops the blanks before a field: only quotes keep them.
        t = Quoted(t);
        quoted = true;
    }
    if (t.isEmpty()) {
        if (Grid->JavaCSV)
            t = QStringLiteral("^");
        else if (Grid->QuoteEmptyCells)
            t = QStringLiteral("\"\"");
    }
    if (t.contains(D) || t.contains(u'\r') || t.contains(u'\n')) {
        if (Grid->JavaCSV) {
            t = LineBreaksToTilde(t);
            // Unquoted, a delimiter in the text would split the cell in two.
            if (!quoted && t.contains(D))
                t = Quoted(t);
        } else if (!quoted) {
            t = QuoteMultilineText(t);
        } else {
            t = CrLfToLf(t);
        }
    }
    return t;
}

// Most cells need none of the rules: they are appended as they are.
void AppendCsvField(QString &Out, const TLoomStringGrid *Grid, const QString &Cell, QChar D)
{
    bool plain = !Cell.isEmpty() && !Grid->AlwaysQuotes && Cell[0] != u' ';
    const char16_t d = D.unicode();
    const QChar *p = Cell.constData();
    for (qsizetype i = 0; plain && i < Cell.size(); ++i) {
        const char16_t c = p[i].unicode();
        plain = c != u'"' && c != d && c != u'\r' && c != u'\n';
    }
    if (plain)
        Out += Cell;
    else
        Out += CsvField(Grid, Cell, D);
}

TEncoding CsvEncoding(const TLoomStringGrid *Grid, bool Unicode)
{
    return Unicode ? TEncoding::UTF8 : Grid->OemConvert ? TEncoding::OEM : TEncoding::ANSI;
}

QString DecodeCsv(const TLoomStringGrid *Grid, const QByteArray &Bytes)
{
    if (DetectBOM(Bytes) == TBomKind::None && Grid->OemConvert)
        return DecodeBytes(Bytes, TEncoding::OEM);
    return DecodeText(Bytes);
}

void WriteCsv(TLoomStringGrid *Grid, const QString &FileName, bool Unicode, const QStringList &Before)
{
    const QChar d = Grid->Delimiter.isNull() ? QChar(u',') : Grid->Delimiter;
    const std::vector<int> cols = SavedColumns(Grid, Grid->SaveStartCol(), Grid->SaveEndCol(), Grid->SaveHiddenCells);
    TTextSink out(FileName, CsvEncoding(Grid, Unicode), Unicode);
    out.Lines(Before);
    TFileProgress progress(Grid);
    Grid->ExportNotification(esExportStart, Grid->SaveStartRow());
    for (int r = Grid->SaveStartRow(); r <= Grid->SaveEndRow(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k > 0)
                out.Text() += d;
            AppendCsvField(out.Text(), Grid, cols[k] < 0 ? QString() : Grid->GetCellTextForSave(cols[k], r), d);
        }
        out.EndLine();
        progress.Report(r, Grid->RowCount() - 1);
    }
    Grid->ExportNotification(esExportDone, -1);
    out.Commit();
}

// ---- reading

// The records of a file: a physical line each, except that a quoted field
// runs on over line ends until its closing quote (the line end read as
// CR LF), so cells of several lines written by other programs, and cells
// holding a quote and a line break, come back whole.
class TCsvRecords
{
public:
    TCsvRecords(const QStringList &Lines, QChar Delimiter) : m_lines(Lines), m_d(Delimiter) {}
    bool AtEnd() const { return m_next >= m_lines.size(); }
    int LinesRead() const { return m_next; }
    // The fields of the next record; false at the end of the file.
    bool Next(QStringList &Fields);

private:
    bool More()
    {
        if (AtEnd())
            return false;
        m_rec += QLatin1String("\r\n");
        m_rec += m_lines[m_next++];
        return true;
    }
    // The closing quote of a field whose text starts at From: the last quote
    // of the first run of odd length; at the end of the file also a run of
    // even length ending the text. -1 when the file ends first.
    int Closing(int From);
    void SkipBlanks(int &Pos) const
    {
        while (Pos < m_rec.size() - 1 && m_rec[Pos] == u' ')
            ++Pos;
    }

    const QStringList &m_lines;
    QChar m_d;
    int m_next = 0;
    QString m_rec;
};

int TCsvRecords::Closing(int From)
{
    int run = 0;
    int i = From;
    for (;;) {
        const int n = int(m_rec.size());
        for (; i < n; ++i) {
            if (m_rec[i] != Quote) {
                run = 0;
                continue;
            }
            ++run;
            const bool last = i == n - 1;
            if (last || m_rec[i + 1] != Quote) {
                if (run % 2 == 1 || (last && AtEnd()))
                    return i;
            }
        }
        if (!More())
            return -1;
    }
}

bool TCsvRecords::Next(QStringList &Fields)
{
    Fields.clear();
    if (AtEnd())
        return false;
    m_rec = m_lines[m_next++];
    int pos = 0;
    for (;;) {
        if (!m_d.isNull() && m_rec.indexOf(m_d, pos) >= 0) {
            SkipBlanks(pos);
            if (m_rec[pos] == Quote) {
                const int q = Closing(pos + 1);
                if (q < 0) {
                    Fields << QString(); // no closing quote
                    const int d = int(m_rec.indexOf(m_d, pos + 1));
                    pos = d < 0 ? int(m_rec.size()) : d + 1;
                } else {
                    Fields << UndoubleChar(Quote, m_rec.mid(pos + 1, q - pos - 1));
                    const int d = int(m_rec.indexOf(m_d, q + 1));
                    pos = d < 0 ? q + 1 : d + 1;
                }
            } else {
                const int d = int(m_rec.indexOf(m_d, pos));
                Fields << m_rec.mid(pos, d - pos);
                pos = d + 1;
            }
            continue;
        }
        // The last field.
        if (pos >= m_rec.size())
            break;
        SkipBlanks(pos);
        if (m_rec[pos] == Quote) {
            const qsizetype before = m_rec.size();
            const int q = Closing(pos + 1);
            // The lines its quote ran over may hold further fields.
            if (m_rec.size() != before && q >= 0 && !m_d.isNull() && m_rec.indexOf(m_d, q + 1) >= 0)
                continue;
            QString t = m_rec.mid(pos + 1);
            if (t.endsWith(Quote))
                t.chop(1);
            Fields << UndoubleChar(Quote, t);
        } else {
            Fields << m_rec.mid(pos);
        }
        break;
    }
    return true;
}

int CountDetected(QChar C, const QString &Line, bool Undoubled)
{
    return Undoubled ? CountUndoubledChars(C, Line) : CountCharOccurrences(C, Line);
}

void ReadCsv(TLoomStringGrid *Grid, const QByteArray &Bytes, int MaxRows, bool Insert, const QString &Source)
{
    const QStringList lines = SplitLines(DecodeCsv(Grid, Bytes));
    if (lines.isEmpty())
        throw Exception(QStringLiteral("File is empty"));
    const int startCol = Grid->SaveStartCol();
    int row = Insert ? Grid->RowCount() : Grid->SaveStartRow();
    // A visible floating footer stays the last row: its texts are set aside
    // and the new rows start in its place.
    const bool keepFooter = Insert && Grid->FloatingFooter()->Visible();
    QStringList footer;
    if (keepFooter) {
        row = Grid->RowCount() - 1;
        for (int c = 0; c < Grid->TotalColCount(); ++c)
            footer << Grid->GridCells(c, row);
        Grid->ClearRowCells(row);
    }
    QChar d = Grid->Delimiter;
    if (d.isNull())
        d = DetectCSVDelimiter(lines[0], lines.size() > 1 ? lines[1] : QString());
    const int hidden = Grid->SaveHiddenCells ? Grid->NumHiddenColumns() : 0;
    const int footers = keepFooter ? 0 : Grid->FixedFooters();

    // The rows are read first, then stored: a grid never grows row by row.
    TCsvRecords records(lines, d);
    QStringList fields;
    if (!Grid->LoadFirstRow)
        records.Next(fields);
    std::vector<QStringList> rows;
    while ((MaxRows <= 0 || int(rows.size()) < MaxRows) && records.Next(fields)) {
        if (fields.size() > MaxFileCols)
            throw ELoomGridError(AtLine(Source, records.LinesRead(), QStringLiteral("more fields than a grid takes")));
        rows.push_back(fields);
    }

    int widest = 0;
    for (const QStringList &f : rows)
        widest = std::max(widest, int(f.size()));
    if (int64_t(row) + int64_t(rows.size()) + footers + (keepFooter ? 1 : 0) > MaxFileRows ||
        startCol + widest - hidden > MaxFileCols)
        throw ELoomGridError(Source + QStringLiteral(" holds more rows or columns than a grid takes"));
    if (widest > 0 && Grid->ColCount() < startCol + widest - hidden)
        Grid->SetColCount(startCol + widest - hidden);
    Grid->SetRowCount(std::max(1, row + int(rows.size()) + footers));

    TFileProgress progress(Grid);
    TLoadPump pump;
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i, ++row) {
        const QStringList &f = rows[size_t(i)];
        for (int k = 0; k < f.size(); ++k)
            Grid->SetCellTextFromLoad(startCol + k, row,
                                      Grid->JavaCSV ? TildeToLineBreaks(f[k]) : VerticalTabsToLineBreaks(f[k]));
        if (progress.Wanted())
            progress.Report(i + 1, total);
        pump.Step();
    }
    if (keepFooter) {
        Grid->SetRowCount(row + 1);
        for (int c = 0; c < footer.size(); ++c)
            Grid->SetGridCells(c, row, footer[c]);
    }
    ReaderDone(Grid);
}

} // namespace

QChar DetectCSVDelimiter(const QString &Line1, const QString &Line2)
{
    static const QChar candidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};
    for (bool undoubled : {true, false}) {
        QChar found;
        int best = 0;
        for (QChar c : candidates) {
            const int n = CountDetected(c, Line1, undoubled);
            if (n == CountDetected(c, Line2, undoubled) && n > best) {
                found = c;
                best = n;
            }
        }
        if (!found.isNull())
            return found;
    }
    QChar found;
    int best = 0;
    for (QChar c : candidates) {
        const int n = std::max(CountCharOccurrences(c, Line1), CountCharOccurrences(c, Line2));
        if (n > best) {
            found = c;
            best = n;
        }
    }
    return found;
}

void SaveToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    WriteCsv(Grid, FileName, Unicode, QStringList());
}

void AppendToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    WriteCsv(Grid, FileName, Unicode, SplitLines(DecodeCsv(Grid, ReadFileBytes(FileName))));
}

void LoadFromCSV(TLoomStringGrid *Grid, const QString &FileName, int MaxRows)
{
    const QByteArray bytes = ReadFileBytes(FileName);
    if (!bytes.isEmpty())
        ReadCsv(Grid, bytes, MaxRows, false, FileName);
}

void InsertFromCSV(TLoomStringGrid *Grid, const QString &FileName, int MaxRows)
{
    const QByteArray bytes = ReadFileBytes(FileName);
    if (!bytes.isEmpty())
        ReadCsv(Grid, bytes, MaxRows, true, FileName);
}

void LoadFromCSVStream(TLoomStringGrid *Grid, TStream *Stream, int MaxRows)
{
    ReadCsv(Grid, Stream->ReadAll(), MaxRows, false, QStringLiteral("The CSV stream"));
}
