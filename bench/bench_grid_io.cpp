// CSV of a string grid of 100,000 rows x 20 columns: SaveToCSV and
// LoadFromCSV, beside the same cells written from and read into a
// QTableWidget with QTextStream in the same program (the yardstick: the grid
// must take at most its time). Both sides write as the program must: to a
// temporary file flushed to disk and renamed over the old one (QSaveFile on
// the yardstick's side).
#include "bench_app.h"
#include "grid/stringgrid.h"
#include "grid_io/grid_csv.h"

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

} // namespace
