// A string grid of 100,000 rows x 20 columns: fill every cell, paint one
// screen, scroll to the last row and paint again. The same work with a
// QTableWidget runs in the same program as the yardstick (the grids must take
// at most its time). Each benchmark also reports the resident memory one
// filled cell takes (bytes_per_cell: the growth of the process's resident
// size over the fill of its first run, divided by the cells).
#include "bench_app.h"
#include "grid/columngrid.h"
#include "grid/stringgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "platform/qt/native_widget.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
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

void StartOnce() { StartBenchApplication("bench_grid"); }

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
        benchmark::DoNotOptimize(lw::BackingImage(g)->pixel(ScreenW / 2, ScreenH / 2));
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

// Sorting 100,000 rows x 20 columns by a text column and then by a numeric
// column; the cells are filled outside the timing. The same texts in a
// QTableWidget sorted with sortItems are the yardstick.
constexpr int SortTextCol = 3;
constexpr int SortNumberCol = 5;

QString SortCellText(int c, int r)
{
    // A fixed pseudo-random sequence per cell, the same for both grids.
    uint32_t x = uint32_t(r) * 2654435761u ^ uint32_t(c) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    if (c == SortNumberCol)
        return QString::number(x % 1000000000u);
    if (c == SortTextCol) {
        QString s;
        for (int i = 0; i < 8; ++i, x = x * 1103515245u + 12345u)
            s += QChar(u'a' + (x >> 16) % 26);
        return s;
    }
    return CellText(c, r);
}

void BM_LoomStringGrid_Sort(benchmark::State &state)
{
    StartOnce();
    for (auto _ : state) {
        state.PauseTiming();
        auto *g = new TLoomStringGrid(nullptr);
        g->SetColCount(Cols);
        g->SetRowCount(Rows + 1);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                g->SetCells(c, r + 1, SortCellText(c, r));
        state.ResumeTiming();
        g->Sort(SortTextCol, sdAscending);
        g->Sort(SortNumberCol, sdAscending);
        state.PauseTiming();
        for (int r = 2; r <= Rows; ++r)
            if (g->Cells(SortNumberCol, r).toLongLong() < g->Cells(SortNumberCol, r - 1).toLongLong()) {
                state.SkipWithError("the grid is not in order");
                break;
            }
        delete g;
        state.ResumeTiming();
    }
}

void BM_QTableWidget_Sort(benchmark::State &state)
{
    StartOnce();
    for (auto _ : state) {
        state.PauseTiming();
        auto *t = new QTableWidget(Rows, Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                t->setItem(r, c, new QTableWidgetItem(SortCellText(c, r)));
        state.ResumeTiming();
        t->sortItems(SortTextCol);
        t->sortItems(SortNumberCol);
        state.PauseTiming();
        benchmark::DoNotOptimize(t->item(0, SortNumberCol));
        delete t;
        state.ResumeTiming();
    }
}

// ---- editing by keys --------------------------------------------------------
// A column grid of 2,000 rows x 8 columns laid out as the BACnet object table
// (row numbers, object-type, position and start-bit lists, unit, length, a
// swap check box, mnemonic): a value typed into 500 cells of the mnemonic
// column, each ended with Enter and left with Down. The same keystrokes go
// to a QTableWidget with its default editors.

constexpr int EditRows = 2000;
constexpr int EditCols = 8;
constexpr int EditedCells = 500;

QWidget *FocusTarget(QWidget *fallback)
{
    if (TWinControl *c = FindControl(GetFocus()))
        return lw::NativeWidget(c);
    if (QWidget *w = QApplication::focusWidget())
        return w;
    return fallback;
}

void SendKey(QWidget *fallback, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(FocusTarget(fallback), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(FocusTarget(fallback), &release);
    QCoreApplication::processEvents();
}

// Types "v<n>", Enter, Down.
void EditCell(QWidget *fallback, int n)
{
    const QString value = QStringLiteral("v%1").arg(n);
    for (QChar ch : value)
        SendKey(fallback, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_V, QString(ch));
    SendKey(fallback, Qt::Key_Return, QStringLiteral("\r"));
    SendKey(fallback, Qt::Key_Down, QString());
}

void BM_ColumnGrid_Edit(benchmark::State &state)
{
    StartOnce();
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new TForm(nullptr);
        form->SetClientSize(ScreenW, ScreenH);
        auto *g = new ZAzoRadoroDero(form);
        g->SetParent(form);
        g->SetBounds(0, 0, ScreenW, ScreenH);
        g->SetColCount(EditCols);
        g->SetRowCount(EditRows + 1);
        TStringList types, positions, bits;
        for (const char *t : {"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Multi State Input"})
            types.Add(QString::fromLatin1(t));
        for (int i = 0; i < 1440; ++i)
            positions.Add(QString::number(i));
        for (int i = 0; i < 8; ++i)
            bits.Add(QString::number(i));
        const TEditorType editors[EditCols] = {edNormal, edComboList, edNormal, edComboList,
                                               edComboList, edNormal, edDataCheckBox, edNormal};
        for (int c = 0; c < EditCols; ++c)
            g->Columns()->Items(c)->SetEditor(editors[c]);
        g->Columns()->Items(1)->SetComboItems(&types);
        g->Columns()->Items(3)->SetComboItems(&positions);
        g->Columns()->Items(4)->SetComboItems(&bits);
        for (int r = 1; r <= EditRows; ++r) {
            g->SetCells(0, r, QString::number(r));
            g->SetCells(6, r, QStringLiteral("N"));
        }
        form->Show();
        g->SetFocus();
        g->FocusCell(7, 1);
        QCoreApplication::processEvents();
        QWidget *w = lw::NativeWidget(g);
        state.ResumeTiming();
        for (int i = 0; i < EditedCells; ++i)
            EditCell(w, i);
        state.PauseTiming();
        if (g->Cells(7, EditedCells) != QStringLiteral("v%1").arg(EditedCells - 1))
            state.SkipWithError("the grid did not take the typed values");
        delete form;
        state.ResumeTiming();
    }
}

void BM_QTableWidget_Edit(benchmark::State &state)
{
    StartOnce();
    for (auto _ : state) {
        state.PauseTiming();
        auto *t = new QTableWidget(EditRows, EditCols);
        t->resize(ScreenW, ScreenH);
        for (int r = 0; r < EditRows; ++r) {
            t->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            t->setItem(r, 6, new QTableWidgetItem(QStringLiteral("N")));
        }
        t->show();
        t->activateWindow();
        t->setFocus();
        t->setCurrentCell(0, 7);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < EditedCells; ++i)
            EditCell(t, i);
        state.PauseTiming();
        const QTableWidgetItem *last = t->item(EditedCells - 1, 7);
        if (!last || last->text() != QStringLiteral("v%1").arg(EditedCells - 1))
            state.SkipWithError("the table did not take the typed values");
        delete t;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoomStringGrid_Filter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QSortFilterProxyModel_Filter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoomStringGrid_Sort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget_Sort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColumnGrid_Edit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget_Edit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StringGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoomStringGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget)->Unit(benchmark::kMillisecond)->Iterations(3);
