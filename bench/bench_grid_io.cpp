// CSV of a string grid of 100,000 rows x 20 columns: SaveToCSV and
// LoadFromCSV, beside the same cells written from and read into a
// QTableWidget with QTextStream in the same program (the yardstick: the grid
// must take at most its time). Both sides write as the program must: to a
// temporary file flushed to disk and renamed over the old one (QSaveFile on
// the yardstick's side).
//
// The paste of a whole grid copied as the grid's cell stream (about 20 MB on
// the clipboard) into an empty grid, as Ctrl+V pastes it; its yardstick is
// the paste of the same cells copied as tab-separated text.
#include "bench_app.h"
#include "grid/gridclipboard.h"
#include "grid/gridunit.h"
#include "grid/stringgrid.h"
#include "grid_io/grid_binstream.h"
#include "grid_io/grid_csv.h"
#include "grid_io/gridio_hooks.h"
#include "platform/rtl/streams.h"
#include "platform/ui/clipboard.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 20;

void StartOnce() { StartBenchApplication("bench_grid_io"); }

QString CellText(int c, int r) { return QStringLiteral("R%1 C%2").arg(r).arg(c); }

const QString &Folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// The file both readers read: the cells as SaveToCSV writes them (no cell
// needs quotes), so each side reads the same bytes.
// The cells as comma-separated lines, each cell's text from Text(c, r).
template <class F> void WriteRows(QTextStream &s, F Text)
{
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            if (c)
                s << ',';
            s << Text(c, r);
        }
        s << "\r\n";
    }
}

const QString &CsvFile()
{
    static const QString file = [] {
        const QString f = Folder() + QStringLiteral("/cells.csv");
        QFile out(f);
        out.open(QIODevice::WriteOnly);
        QTextStream s(&out);
        WriteRows(s, [](int c, int r) { return CellText(c, r); });
        return f;
    }();
    return file;
}

std::unique_ptr<TLoomStringGrid> FilledGrid()
{
    auto g = std::make_unique<TLoomStringGrid>();
    g->SetColCount(Cols);
    g->SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g->SetCells(c, r, CellText(c, r));
    return g;
}

std::unique_ptr<QTableWidget> FilledTable()
{
    auto t = std::make_unique<QTableWidget>(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            t->setItem(r, c, new QTableWidgetItem(CellText(c, r)));
    return t;
}

void BM_LoomSaveToCSV(benchmark::State &state)
{
    StartOnce();
    auto g = FilledGrid();
    const QString file = Folder() + QStringLiteral("/grid_out.csv");
    for (auto _ : state)
        SaveToCSV(g.get(), file);
}
BENCHMARK(BM_LoomSaveToCSV)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QTableWidgetWriteQTextStream(benchmark::State &state)
{
    StartOnce();
    auto t = FilledTable();
    const QString file = Folder() + QStringLiteral("/table_out.csv");
    for (auto _ : state) {
        QSaveFile out(file);
        out.open(QIODevice::WriteOnly);
        QTextStream s(&out);
        WriteRows(s, [&](int c, int r) { return t->item(r, c)->text(); });
        s.flush();
        out.commit();
    }
}
BENCHMARK(BM_QTableWidgetWriteQTextStream)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoomLoadFromCSV(benchmark::State &state)
{
    StartOnce();
    const QString file = CsvFile();
    for (auto _ : state) {
        TLoomStringGrid g;
        LoadFromCSV(&g, file);
        benchmark::DoNotOptimize(g.RowCount());
    }
}
BENCHMARK(BM_LoomLoadFromCSV)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QTableWidgetReadQTextStream(benchmark::State &state)
{
    StartOnce();
    const QString file = CsvFile();
    for (auto _ : state) {
        QTableWidget t(0, Cols);
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        QTextStream s(&in);
        QString line;
        int r = 0;
        t.setRowCount(Rows);
        while (s.readLineInto(&line)) {
            const QStringList fields = line.split(u',');
            for (int c = 0; c < fields.size(); ++c)
                t.setItem(r, c, new QTableWidgetItem(fields[c]));
            ++r;
        }
        benchmark::DoNotOptimize(t.rowCount());
    }
}
BENCHMARK(BM_QTableWidgetReadQTextStream)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int Paste_Cols = 10;
constexpr int Paste_Rows = 60000;

QString Paste_Text(int c, int r) { return QString::number(r * Paste_Cols + c); }

// The whole grid copied, as its cell stream and as text.
struct TCopiedGrid
{
    explicit TCopiedGrid(bool Coloured)
    {
        TLoomStringGrid g;
        g.SetColCount(Paste_Cols);
        g.SetRowCount(Paste_Rows);
        for (int r = 0; r < Paste_Rows; ++r)
            for (int c = 0; c < Paste_Cols; ++c) {
                g.SetCells(c, r, Paste_Text(c, r));
                if (Coloured)
                    g.SetColors(c, r, TColor(0x40 + c));
            }
        TMemoryStream s;
        SaveRectToBinStream(&g, TGridRect(0, 0, Paste_Cols - 1, Paste_Rows - 1), &s);
        Stream = s.Bytes();
        for (int r = 0; r < Paste_Rows; ++r) {
            for (int c = 0; c < Paste_Cols; ++c)
                Text += (c ? QStringLiteral("\t") : QString()) + g.Cells(c, r);
            Text += QStringLiteral("\r\n");
        }
    }
    QByteArray Stream;
    QString Text;
};

const TCopiedGrid &Copied(bool Coloured)
{
    static const TCopiedGrid plain(false), coloured(true);
    return Coloured ? coloured : plain;
}

// Ctrl+V into an empty grid that grows for the block.
template <bool As_Stream, bool Insert, bool Coloured = false> void BM_PasteWholeGrid(benchmark::State &state)
{
    StartOnce();
    static const bool hooked = [] {
        InstallGridIOHooks();
        return true;
    }();
    (void)hooked;
    const TCopiedGrid &C = Copied(Coloured);
    TClipboard *cb = Clipboard();
    cb->Open();
    if (As_Stream)
        cb->SetAsHandle(GridCellsClipboardFormat(), C.Stream);
    else
        cb->SetAsText(C.Text);
    cb->Close();
    for (auto _ : state) {
        TLoomStringGrid g;
        g.SetColCount(5);
        g.SetRowCount(5);
        g.SetOptions(g.Options() | goEditing);
        TNavigation *n = g.Navigation();
        n->AllowFmtClipboard = true;
        n->AllowClipboardRowGrow = n->AllowClipboardColGrow = true;
        n->ClipboardPasteAction = Insert ? paInsert : paReplace;
        int cols = 0, rows = 0;
        PasteClipboardAt(&g, 0, 0, cols, rows);
        if (g.Cells(Paste_Cols - 1, Paste_Rows - 1) != Paste_Text(Paste_Cols - 1, Paste_Rows - 1))
            std::abort();
    }
    state.counters["Clipboard_MB"] = double(As_Stream ? C.Stream.size() : C.Text.size() * 2) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PasteWholeGrid<true, false>)->Name("BM_PasteWholeGrid_CellStream")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteWholeGrid<true, true>)->Name("BM_PasteWholeGrid_CellStream_Insert")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteWholeGrid<true, false, true>)->Name("BM_PasteWholeGrid_CellStream_Coloured")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteWholeGrid<false, false>)->Name("BM_PasteWholeGrid_Text")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
