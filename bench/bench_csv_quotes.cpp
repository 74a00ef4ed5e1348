// Long runs of quotes: a 40 MB CSV file whose one field holds 20 M doubled
// quotes, read by LoadFromCSV, and a pasted field of 20 M doubled quotes
// split by the paste; each beside the same reading of a field of as many
// plain letters (the yardstick: a run of quotes must cost no more than
// text of its length), in the same run.
#include "bench_app.h"
#include "grid/gridclipboard.h"
#include "grid/stringgrid.h"
#include "grid_io/grid_csv.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype Doubled = 20'000'000;

void StartOnce() { StartBenchApplication("bench_csv_quotes"); }

// A quoted field of Doubled pairs of Ch: the cell is Doubled quotes when Ch
// is a quote, else twice as many letters.
QByteArray Field(char Ch) { return '"' + QByteArray(2 * Doubled, Ch) + '"'; }

const QString &File(char Ch)
{
    static QTemporaryDir dir;
    static QString files[2];
    QString &f = files[Ch == '"' ? 0 : 1];
    if (f.isEmpty()) {
        f = dir.filePath(Ch == '"' ? QStringLiteral("quotes.csv") : QStringLiteral("letters.csv"));
        QFile out(f);
        out.open(QIODevice::WriteOnly);
        out.write(Field(Ch) + "\r\n");
    }
    return f;
}

void Load(benchmark::State &state, char Ch)
{
    StartOnce();
    const QString file = File(Ch);
    for (auto _ : state) {
        TLoomStringGrid g;
        LoadFromCSV(&g, file);
        benchmark::DoNotOptimize(g.Cells(0, 0).size());
    }
}

void Paste(benchmark::State &state, char Ch)
{
    StartOnce();
    const QString text = QString::fromLatin1(Field(Ch));
    for (auto _ : state) {
        bool remainder = false;
        const std::vector<QStringList> fields = SplitPastedFields(text, remainder);
        benchmark::DoNotOptimize(fields.front().front().size());
    }
}

void BM_LoadFromCSVQuotes(benchmark::State &state) { Load(state, '"'); }
void BM_LoadFromCSVLetters(benchmark::State &state) { Load(state, 'a'); }
void BM_PasteFieldQuotes(benchmark::State &state) { Paste(state, '"'); }
void BM_PasteFieldLetters(benchmark::State &state) { Paste(state, 'a'); }

BENCHMARK(BM_LoadFromCSVQuotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadFromCSVLetters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteFieldQuotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteFieldLetters)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
