#include "grid_io/grid_csv.h"

#include "controls/celltext.h"
#include "grid/gridobjects.h"
#include "grid_io/grid_io_p.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/streams.h"

#include <array>
#include <climits>

using namespace lwgridio;

namespace {

constexpr QChar Quote = u'"';

QString Quoted(const QString &Text) { return Quote + Text + Quote; }

// The delimiters a reader with the default settings looks for.
constexpr char16_t Candidates[] = {u',', u';', u'\t', u'|'};

bool IsCandidate(char16_t C) { return C == u',' || C == u';' || C == u'\t' || C == u'|'; }

// A cell holding a delimiter other than the file's, unquoted, could make a
// reader that looks for the delimiter take that one.
bool HoldsOtherCandidate(const QString &Text, QChar D)
{
    for (QChar c : Text) {
        if (c != D && IsCandidate(c.unicode()))
            return true;
    }
    return false;
}

// One cell as it is written.
QString CsvField(const TLoomStringGrid *Grid, const QString &Cell, QChar D)
{
    QString t = EscapeDoubleQuotes(Cell);
    bool quoted = false;
    if (Grid->AlwaysQuotes) {
        t = Quoted(t);
        quoted = true;
    } else if (!t.contains(D) && (t.contains(Quote) || t.startsWith(u' ') || HoldsOtherCandidate(t, D))) {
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

// Characters that send a cell through the rules: quotes, line ends and the
// delimiters a reader looks for; in an 8-bit file every character past ASCII
// too, so that one the page cannot hold is found.
struct TSpecialChars
{
    bool Ascii[128] = {};
    explicit TSpecialChars(QChar D)
    {
        for (char16_t c : {u'"', u'\r', u'\n', u',', u';', u'\t', u'|'})
            Ascii[c] = true;
        if (D.unicode() < 128)
            Ascii[D.unicode()] = true;
    }
};

// Most cells need none of the rules: an ASCII cell free of the characters of
// Special is copied as bytes while it is checked, where the file's encoding
// writes ASCII as itself. False when the cell is not such a cell (nothing
// is written then).
bool AppendAsciiField(TTextSink &Out, const TLoomStringGrid *Grid, const QString &Cell, const TSpecialChars &Special)
{
    const qsizetype n = Cell.size();
    if (n == 0 || !Out.AsciiAsBytes() || Grid->AlwaysQuotes || Cell[0] == u' ')
        return false;
    const char16_t *p = reinterpret_cast<const char16_t *>(Cell.constData());
    char *o = Out.AsciiRoom(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 128 || Special.Ascii[c]) {
            Out.Unused(n);
            return false;
        }
        o[i] = char(c);
    }
    return true;
}

// Any cell: as it is when it needs none of the rules, else by the rules.
// False when the cell went through the rules.
bool AppendCsvField(TTextSink &Out, const TLoomStringGrid *Grid, const QString &Cell, QChar D,
                    const TSpecialChars &Special, bool EightBit)
{
    bool plain = !Cell.isEmpty() && !Grid->AlwaysQuotes && Cell[0] != u' ';
    const char16_t d = D.unicode();
    const QChar *p = Cell.constData();
    for (qsizetype i = 0, n = Cell.size(); plain && i < n; ++i) {
        const char16_t c = p[i].unicode();
        plain = c < 128 ? !Special.Ascii[c] : !EightBit && c != d;
    }
    if (plain)
        Out.Text() += Cell;
    else
        Out.Text() += CsvField(Grid, Cell, D);
    return plain;
}

TEncoding CsvEncoding(const TLoomStringGrid *Grid, bool Unicode)
{
    return Unicode ? TEncoding::UTF8 : Grid->OemConvert ? TEncoding::OEM : TEncoding::ANSI;
}

QString DecodeCsv(const TLoomStringGrid *Grid, const QByteArray &Bytes, TEncoding *Used = nullptr,
                  bool *Bom = nullptr)
{
    return DecodeGridText(Bytes, Grid->OemConvert ? TEncoding::OEM : TEncoding::ANSI, Used, Bom);
}

void WriteCsv(TLoomStringGrid *Grid, const QString &FileName, TEncoding Encoding, bool WithBOM,
              const QStringList &Before)
{
    const QChar d = Grid->Delimiter.isNull() ? QChar(u',') : Grid->Delimiter;
    const std::vector<int> cols = SavedColumns(Grid, Grid->SaveStartCol(), Grid->SaveEndCol(), Grid->SaveHiddenCells);
    const bool eightBit = Encoding == TEncoding::ANSI || Encoding == TEncoding::OEM;
    const TSpecialChars special(d);
    TSpecialChars specialOrMarkup(d);
    specialOrMarkup.Ascii[u'<'] = true;
    TTextSink out(FileName, Encoding, WithBOM);
    out.Lines(Before);
    // Past the lines before, the cells are checked one by one below: a plain
    // cell of an 8-bit file is ASCII, any other goes through the check.
    if (eightBit && FirstUnencodable(QString(d), Encoding) >= 0)
        throw ELoomGridError(QStringLiteral("Cannot save %1 in %2: it cannot hold the delimiter \"%3\"; save it as "
                                            "Unicode")
                                 .arg(FileName, CodePageName(Encoding), QString(d)));
    out.CharactersChecked();
    TFileProgress progress(Grid);
    Grid->ExportNotification(esExportStart, Grid->SaveStartRow());
    TSaveTextReader cells(Grid);
    const bool asciiDelimiter = d.unicode() < 128 && out.AsciiAsBytes();
    for (int r = Grid->SaveStartRow(); r <= Grid->SaveEndRow(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k > 0) {
                if (asciiDelimiter)
                    *out.AsciiRoom(1) = char(d.unicode());
                else
                    out.Text() += d;
            }
            QString cell;
            // A stored text is checked for markup only when it holds a "<":
            // the copy below stops at one.
            const bool stored = cols[k] >= 0 && cells.Stored(cols[k], r, cell);
            if (!stored && cols[k] >= 0)
                cell = cells.Text(cols[k], r);
            if (AppendAsciiField(out, Grid, cell, stored ? specialOrMarkup : special))
                continue;
            if (stored && !cells.StoredTextSaved(cell))
                cell = Grid->GetCellTextForSave(cols[k], r);
            if (!AppendCsvField(out, Grid, cell, d, special, eightBit) && eightBit)
                CheckCellEncodable(cell, Encoding, FileName, cols[k], r);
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
    // even length ending the text. -1 when the file ends first: then the
    // record is its first line again, and the quote is text.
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
    // No line after this one holds a closing quote: a later quote that is
    // not closed on its own line is not looked for to the end again.
    int m_noCloseAfter = INT_MAX;
};

int TCsvRecords::Closing(int From)
{
    const int first = m_next;
    const qsizetype firstSize = m_rec.size();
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
        if (m_next - 1 >= m_noCloseAfter || !More()) {
            m_noCloseAfter = std::min(m_noCloseAfter, first - 1);
            m_next = first;
            m_rec.truncate(firstSize);
            return -1;
        }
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
                    // No closing quote: the field is its text to the next
                    // delimiter, the quote with it.
                    const int d = int(m_rec.indexOf(m_d, pos + 1));
                    Fields << m_rec.mid(pos, d < 0 ? -1 : d - pos);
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
            if (q < 0) {
                Fields << m_rec.mid(pos); // not closed: the rest of its line, the quote with it
                break;
            }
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

// The delimiter of a file's first records: quoted text is passed over, and
// the candidate found the same number of times in every record (the most
// times, the earlier candidate on a tie) wins; when none is that steady, the
// one found most often in a record; character 0 when none is found.
QChar DetectDelimiter(const QStringList &Lines)
{
    constexpr int MaxRecords = 20;
    std::vector<std::array<int, 4>> counts;
    std::array<int, 4> cur{};
    bool inQuote = false;
    for (int l = 0; l < Lines.size() && int(counts.size()) < MaxRecords; ++l) {
        for (QChar ch : Lines[l]) {
            const char16_t c = ch.unicode();
            if (c == u'"')
                inQuote = !inQuote;
            else if (!inQuote)
                for (int k = 0; k < 4; ++k)
                    cur[size_t(k)] += c == Candidates[k];
        }
        if (inQuote && l + 1 < Lines.size())
            continue; // the record goes on in the next line
        if (!Lines[l].isEmpty() || inQuote)
            counts.push_back(cur);
        cur = {};
        inQuote = false;
    }
    int best = -1, bestCount = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = counts.empty() ? 0 : counts.front()[size_t(k)];
        const bool steady = std::all_of(counts.begin(), counts.end(), [&](const auto &c) { return c[size_t(k)] == n; });
        if (steady && n > bestCount) {
            best = k;
            bestCount = n;
        }
    }
    if (best < 0) {
        for (int k = 0; k < 4; ++k) {
            for (const auto &c : counts) {
                if (c[size_t(k)] > bestCount) {
                    best = k;
                    bestCount = c[size_t(k)];
                }
            }
        }
    }
    return best < 0 ? QChar() : QChar(Candidates[best]);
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
        d = DetectDelimiter(lines);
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
    return DetectDelimiter(Line2.isEmpty() ? QStringList{Line1} : QStringList{Line1, Line2});
}

void SaveToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    WriteCsv(Grid, FileName, CsvEncoding(Grid, Unicode), Unicode, QStringList());
}

void AppendToCSV(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    // The file keeps its encoding: its lines are written back as they were.
    TEncoding used = TEncoding::ANSI;
    bool bom = false;
    const QByteArray bytes = ReadFileBytes(FileName);
    const QStringList before = SplitLines(DecodeCsv(Grid, bytes, &used, &bom));
    TEncoding encoding = CsvEncoding(Grid, Unicode);
    bool withBom = Unicode;
    if (bom || used == TEncoding::UTF8) {
        encoding = used;
        withBom = bom;
    }
    WriteCsv(Grid, FileName, encoding, withBom, before);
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
