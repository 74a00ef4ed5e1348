// Text output of the canvas: a screen of grid cells in the program's small
// Tahoma, each cell measured and drawn as the grids do (single line,
// vertically centred, shortened with an ellipsis), against Qt's own
// QPainter::drawText of the same cells in the same font as the yardstick.
#include "bench_app.h"
#include "platform/ui/canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Cols = 10, Rows = 40, CellW = 96, CellH = 18;

void StartOnce() { StartBenchApplication("bench_text"); }

QString CellText(int c, int r)
{
    static const char *const words[] = {"Analog Value", "Present_Value", "Room temperature setpoint", "0x1F4",
                                        "Binary Output 12", "degrees-Celsius", "Holding register", "Wälder"};
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(words[(r * 7 + c) % 8])).arg(r * Cols + c);
}

std::vector<QString> Cells()
{
    std::vector<QString> cells;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            cells.push_back(CellText(c, r));
    return cells;
}

void BM_CanvasCellText(benchmark::State &state)
{
    StartOnce();
    const std::vector<QString> cells = Cells();
    QImage screen(Cols * CellW, Rows * CellH, QImage::Format_RGB32);
    TCanvas cv(&screen);
    cv.Font()->SetName(QStringLiteral("Tahoma"));
    cv.Font()->SetSize(8);
    cv.Brush()->SetStyle(bsClear);
    int widths = 0;
    for (auto _ : state) {
        screen.fill(Qt::white);
        for (int i = 0; i < int(cells.size()); ++i) {
            TRect r((i % Cols) * CellW, (i / Cols) * CellH, (i % Cols + 1) * CellW, (i / Cols + 1) * CellH);
            widths += cv.TextWidth(cells[size_t(i)]);
            cv.DrawText(cells[size_t(i)], r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        benchmark::DoNotOptimize(screen.pixel(CellW / 2, CellH / 2));
    }
    benchmark::DoNotOptimize(widths);
    state.SetItemsProcessed(state.iterations() * int64_t(cells.size()));
}

void BM_QPainterCellText(benchmark::State &state)
{
    StartOnce();
    const std::vector<QString> cells = Cells();
    QImage screen(Cols * CellW, Rows * CellH, QImage::Format_RGB32);
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetSize(8);
    const QFont qf = font.ToQFont();
    int widths = 0;
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter p(&screen);
        p.setFont(qf);
        const QFontMetrics fm(qf);
        for (int i = 0; i < int(cells.size()); ++i) {
            const QRect r((i % Cols) * CellW, (i / Cols) * CellH, CellW, CellH);
            widths += fm.horizontalAdvance(cells[size_t(i)]);
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(cells[size_t(i)], Qt::ElideRight, CellW));
        }
        p.end();
        benchmark::DoNotOptimize(screen.pixel(CellW / 2, CellH / 2));
    }
    benchmark::DoNotOptimize(widths);
    state.SetItemsProcessed(state.iterations() * int64_t(cells.size()));
}

} // namespace

BENCHMARK(BM_CanvasCellText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterCellText)->Unit(benchmark::kMillisecond);
