// A string grid of 100,000 rows x 20 columns: fill every cell, paint one
// screen, scroll to the last row and paint again. The same work with a
// QTableWidget runs in the same program as the yardstick (the grids must take
// at most its time). Each benchmark also reports the resident memory one
// filled cell takes (bytes_per_cell: the growth of the process's resident
// size over the fill of its first run, divided by the cells).
#include "grid/stringgrid.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 20;
constexpr int ScreenW = 1000;
constexpr int ScreenH = 700;

void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static char arg0[] = "bench_grid";
    static char *argv[] = {arg0, nullptr};
    TApplication::Start(argc, argv);
}

QString CellText(int c, int r) { return QStringLiteral("R%1 C%2").arg(r).arg(c); }

// The process's resident size in bytes, after freed memory went back.
double ResidentBytes()
{
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Records the memory a filled cell takes, from the first run only (later
// runs reuse what the first one left to the allocator).
struct CellMemory
{
    double Before = 0;
    double PerCell = -1;
    void Start() { Before = ResidentBytes(); }
    void Stop()
    {
        if (PerCell < 0)
            PerCell = (ResidentBytes() - Before) / (double(Rows) * Cols);
    }
};

// The string grid's work on any grid class with its look.
template <class Grid> void RunStringGrid(benchmark::State &state)
{
    StartOnce();
    CellMemory memory;
    for (auto _ : state) {
        auto *form = new TForm(nullptr);
        form->SetClientSize(ScreenW, ScreenH);
        auto *g = new Grid(form);
        g->SetParent(form);
        g->SetBounds(0, 0, ScreenW, ScreenH);
        g->SetColCount(Cols);
        g->SetRowCount(Rows);
        form->Show();
        memory.Start();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r, CellText(c, r));
        memory.Stop();
        g->Repaint();
        g->Perform(WM_VSCROLL, MakeWParam(SB_BOTTOM, 0), 0);
        g->Repaint();
        benchmark::DoNotOptimize(g->BackingImage()->pixel(ScreenW / 2, ScreenH / 2));
        if (g->TopRow() + g->VisibleRowCount() != Rows)
            state.SkipWithError("the grid did not scroll to its end");
        delete form;
    }
    state.counters["bytes_per_cell"] = memory.PerCell;
}

void BM_StringGrid(benchmark::State &state) { RunStringGrid<TStringGrid>(state); }

void BM_LoomStringGrid(benchmark::State &state) { RunStringGrid<TLoomStringGrid>(state); }

void BM_QTableWidget(benchmark::State &state)
{
    StartOnce();
    QImage screen(ScreenW, ScreenH, QImage::Format_RGB32);
    CellMemory memory;
    for (auto _ : state) {
        auto *t = new QTableWidget(Rows, Cols);
        t->resize(ScreenW, ScreenH);
        t->show();
        memory.Start();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                t->setItem(r, c, new QTableWidgetItem(CellText(c, r)));
        memory.Stop();
        t->render(&screen);
        t->scrollToBottom();
        t->render(&screen);
        benchmark::DoNotOptimize(screen.pixel(ScreenW / 2, ScreenH / 2));
        if (t->verticalScrollBar()->value() != t->verticalScrollBar()->maximum())
            state.SkipWithError("the table did not scroll to its end");
        delete t;
    }
    state.counters["bytes_per_cell"] = memory.PerCell;
}

// Filtering the same 100,000 x 20 cells by "*5*" on one column: the string
// grid's filter (rows that fail leave the grid and come back) against a
// QSortFilterProxyModel with the same wildcard over a QStandardItemModel.
// Only the filtering is timed; both report the rows that pass.
constexpr int FilterCol = 1;

void BM_LoomStringGrid_Filter(benchmark::State &state)
{
    StartOnce();
    TLoomStringGrid g;
    g.SetColCount(Cols);
    g.SetRowCount(Rows + 1); // one fixed row
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g.SetCells(c, r + 1, CellText(c, r));
    TFilterData *f = g.Filter()->Add();
    f->Column = FilterCol;
    f->Condition = QStringLiteral("*5*");
    int passed = 0;
    for (auto _ : state) {
        g.SetFilterActive(true);
        passed = g.RowCount() - 1;
        state.PauseTiming();
        g.SetFilterActive(false);
        state.ResumeTiming();
    }
    state.counters["rows_passed"] = passed;
}

void BM_QSortFilterProxyModel_Filter(benchmark::State &state)
{
    StartOnce();
    QStandardItemModel model(Rows, Cols);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            model.setItem(r, c, new QStandardItem(CellText(c, r)));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(FilterCol);
    int passed = 0;
    for (auto _ : state) {
        proxy.setFilterWildcard(QStringLiteral("*5*"));
        passed = proxy.rowCount();
        state.PauseTiming();
        proxy.setFilterWildcard(QString());
        benchmark::DoNotOptimize(proxy.rowCount());
        state.ResumeTiming();
    }
    state.counters["rows_passed"] = passed;
}

} // namespace

BENCHMARK(BM_LoomStringGrid_Filter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QSortFilterProxyModel_Filter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StringGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoomStringGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget)->Unit(benchmark::kMillisecond)->Iterations(3);
