// Printing a string grid of 10,000 rows x 10 columns to a PDF file (the page
// layout counts the pages, then draws them), beside the yardstick in the same
// program: QTextDocument::print of an HTML table with the same cells into a
// PDF through QPrinter. The grid must take at most the yardstick's time.
#include "grid/stringgrid.h"
#include "grid_io/gridprint.h"
#include "platform/ui/application.h"
#include "platform/ui/printers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int Rows = 10000;
constexpr int Cols = 10;

void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static char arg0[] = "bench_print";
    static char *argv[] = {arg0, nullptr};
    TApplication::Start(argc, argv);
}

QString CellText(int c, int r) { return QStringLiteral("R%1 C%2").arg(r).arg(c); }

QString OutFile(const char *Name) { return QDir::temp().filePath(QString::fromLatin1(Name)); }

void BM_GridPrintPdf(benchmark::State &state)
{
    StartOnce();
    TLoomStringGrid grid;
    grid.SetColCount(Cols);
    grid.SetRowCount(Rows + 1);
    for (int r = 0; r <= Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.SetCells(c, r, CellText(c, r));
    grid.PrintSettings()->PageNr = ppBottomRight;
    Printer()->OutputFileName = OutFile("bench_grid_print.pdf");
    Printer()->Resolution = 1200;
    for (auto _ : state)
        Print(&grid);
    state.counters["pages"] = grid.PrintNrOfPages;
    QFile::remove(Printer()->OutputFileName);
}
BENCHMARK(BM_GridPrintPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QTextDocumentPrintPdf(benchmark::State &state)
{
    StartOnce();
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    for (int r = 0; r <= Rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < Cols; ++c)
            html += QStringLiteral("<td>") + CellText(c, r) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    const QString file = OutFile("bench_qt_print.pdf");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(&printer);
    }
    QFile::remove(file);
}
BENCHMARK(BM_QTextDocumentPrintPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
