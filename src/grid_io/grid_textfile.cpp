#include "grid_io/grid_textfile.h"

#include "controls/celltext.h"
#include "grid_io/grid_io_p.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"

using namespace lwgridio;

void SaveToFile(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    const int hidden = Grid->SaveHiddenCells ? Grid->NumHiddenColumns() : 0;
    const int first = Grid->SaveStartCol();
    const std::vector<int> cols = SavedColumns(Grid, first, Grid->SaveEndCol(), Grid->SaveHiddenCells);
    TTextSink out(FileName, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode);
    out.Line(QStringLiteral("%1,%2").arg(Grid->SaveColCount() + hidden).arg(Grid->SaveRowCount()));
    for (int k = 0; k < int(cols.size()); ++k) {
        const int width = Grid->SaveHiddenCells ? Grid->AllColWidths(cols[size_t(k)]) : Grid->ColWidths(first + k);
        out.Line(QStringLiteral("cw %1,%2").arg(first + k).arg(width));
    }
    TFileProgress progress(Grid);
    Grid->ExportNotification(esExportStart, Grid->SaveStartRow());
    for (int r = Grid->SaveStartRow(); r <= Grid->SaveEndRow(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        for (int k = 0; k < int(cols.size()); ++k) {
            if (cols[size_t(k)] < 0)
                continue;
            const QString t = Grid->GetCellTextForSave(cols[size_t(k)], r);
            if (!Unicode)
                CheckCellEncodable(t, TEncoding::ANSI, FileName, cols[size_t(k)], r);
            if (!t.isEmpty())
                // The file's lines end at a line feed alone too: it is encoded.
                out.Line(QStringLiteral("%1,%2,").arg(first + k).arg(r) + EncodeLineBreakChars(t, true));
        }
        progress.Report(r, Grid->SaveRowCount() - 1);
    }
    Grid->ExportNotification(esExportDone, -1);
    out.Commit();
}

namespace {

// A count or coordinate as the file reader takes it: leading blanks and a
// sign allowed, then decimal digits only.
bool ReadLenient(const QString &Text, int64_t &Value)
{
    int i = 0;
    while (i < Text.size() && Text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == u'-' || Text[i] == u'+'))
        negative = Text[i++] == u'-';
    if (i >= Text.size())
        return false;
    Value = 0;
    for (; i < Text.size(); ++i) {
        if (!Text[i].isDigit() || Text[i].unicode() > u'9')
            return false;
        Value = Value * 10 + (Text[i].unicode() - u'0');
        if (Value > INT32_MAX)
            return false;
    }
    if (negative)
        Value = -Value;
    return true;
}

struct TCellLine
{
    int Col, Row;
    QString Text;
};

} // namespace

void LoadFromFile(TLoomStringGrid *Grid, const QString &FileName)
{
    const QStringList lines = SplitLines(DecodeGridText(ReadFileBytes(FileName), TEncoding::ANSI));
    const int a = Grid->SaveFixedCells || Grid->SaveFixedCols ? 0 : Grid->FixedCols();
    const int b = Grid->SaveFixedCells || Grid->SaveFixedRows ? 0 : Grid->FixedRows();
    int cols = Grid->ColCount(), rows = Grid->RowCount();
    if (!lines.isEmpty() && !lines.front().isEmpty()) {
        const QString &size = lines.front();
        const int comma = int(size.indexOf(u','));
        int64_t c = 0, r = 0;
        if (comma < 0 || !ReadLenient(size.left(comma), c) || !ReadLenient(size.mid(comma + 1), r))
            c = r = 0;
        cols = int(std::clamp<int64_t>(a + c, 0, MaxFileCols + 1));
        rows = int(std::clamp<int64_t>(b + r, 0, MaxFileRows + 1));
    }
    if (cols <= 0 || rows <= 0 || cols > MaxFileCols || rows > MaxFileRows)
        throw ELoomGridError(QStringLiteral("File contains no data or corrupt file ") + FileName);

    // Everything is read and checked before the grid changes.
    std::vector<std::pair<int, int>> widths;
    std::vector<TCellLine> cells;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(QLatin1String("cw"))) {
            const int comma = int(line.indexOf(u','));
            try {
                const int index = StrToInt(comma < 0 ? line.mid(3) : line.mid(3, comma - 3));
                const int width = StrToInt(comma < 0 ? QString() : line.mid(comma + 1, 255));
                if (width < 0 || width > 32767)
                    throw EConvertError(QStringLiteral("column width %1 out of range 0..32767").arg(width));
                if (index >= 0 && index < cols)
                    widths.emplace_back(index, width);
            } catch (const EConvertError &E) {
                throw EConvertError(AtLine(FileName, i + 1, E.Message));
            }
            continue;
        }
        const int c1 = int(line.indexOf(u','));
        const int c2 = c1 < 0 ? -1 : int(line.indexOf(u',', c1 + 1));
        int64_t c = 0, r = 0;
        if (c2 < 0 || !ReadLenient(line.left(c1), c) || !ReadLenient(line.mid(c1 + 1, c2 - c1 - 1), r))
            continue;
        if (c < 0 || r < 0 || c >= cols || r >= rows)
            continue; // outside the grid
        cells.push_back({int(c), int(r), line.mid(c2 + 1)});
    }

    Grid->SetColCount(cols);
    Grid->SetRowCount(rows);
    for (const auto &w : widths)
        Grid->SetColWidths(w.first, w.second);
    TFileProgress progress(Grid);
    TLoadPump pump;
    const bool mapped = !Grid->SaveHiddenCells && Grid->NumHiddenColumns() > 0;
    for (const TCellLine &cell : cells) {
        int col = cell.Col;
        if (mapped) {
            try {
                col = Grid->MapDisplayColToReal(col);
            } catch (const ELoomGridError &) {
                continue;
            }
        }
        Grid->SetCellTextFromLoad(col, cell.Row, DecodeLineBreakChars(cell.Text, Grid->MultilineCells));
        progress.Report(cell.Row, Grid->RowCount() - 1);
        pump.Step();
    }
    ReaderDone(Grid);
}
