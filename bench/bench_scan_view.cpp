// Wireless telegrams reaching the open scan window: 2,000 telegrams of 200
// meters decoded on a listener thread, each meter's row posted to the
// user-interface thread and written into the wireless grid, which is then
// painted. The figure is the user-interface thread's own time (its CPU
// clock) per telegram. The yardstick, in the same program and on the same
// thread, does the work the window does: the 2,000 telegrams written into
// the rows of their 200 meters of a QTableWidget (a meter's first telegram
// adds its row, each later one rewrites its texts and background colours),
// painted once. Ours must take at most the yardstick's time.
#include "core/language.h"
#include "grid/stringgrid.h"
#include "mbus/decoder.h"
#include "mbus/forms/scan_decode_form.h"
#include "platform/rtl/threads.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include "bench_app.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int Meters = 200;
constexpr int Telegrams = 2000;

double Thread_Seconds()
{
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

// A readable telegram (no transport header) of meter N as a Telit module
// forwards it: the frame without CRCs, then two bytes, the last the signal.
std::vector<uint8_t> Telegram(int N, int Reading)
{
    const uint32_t Id = 10000000 + uint32_t(N);
    std::vector<uint8_t> T{0x14, 0x44, 0x43, 0x04};
    uint32_t Bcd = 0;
    for (int D = 0, V = int(Id); D < 8; ++D, V /= 10)
        Bcd |= uint32_t(V % 10) << (4 * D);
    for (int B = 0; B < 4; ++B)
        T.push_back(uint8_t(Bcd >> (8 * B)));
    T.insert(T.end(), {0x01, 0x07, 0x78, 0x04, 0x13});
    for (int B = 0; B < 4; ++B)
        T.push_back(uint8_t(uint32_t(Reading) >> (8 * B)));
    T.insert(T.end(), {0x02, 0x5A, 0xE7, 0xFF, 0x00, 0xC4});
    return T;
}

const std::vector<std::vector<uint8_t>> &All_Telegrams()
{
    static std::vector<std::vector<uint8_t>> All;
    if (All.empty())
        for (int I = 0; I < Telegrams; ++I)
            All.push_back(Telegram(I % Meters, 15000 + I));
    return All;
}

// The user-interface thread's time per telegram, in microseconds.
void Per_Telegram(benchmark::State &state, double Total)
{
    if (state.iterations() > 0)
        state.counters["us_per_telegram"] = Total / double(state.iterations()) / Telegrams * 1e6;
}

TFScanDecode &Window()
{
    static TFScanDecode *F = nullptr;
    if (F)
        return *F;
    StartBenchApplication("bench_scan_view");
    Fill_Default_Language();
    F = new TFScanDecode(nullptr);
    F->Form_Type = 1;
    F->Show();
    F->Form_Style(4);
    return *F;
}

void BM_ScanView_Wireless(benchmark::State &state)
{
    TFScanDecode &F = Window();
    const auto &All = All_Telegrams();
    double Total = 0;
    for (auto _ : state) {
        F.Cancel_Device_List_Wireless();
        Application->ProcessMessages();
        std::atomic<bool> Done{false};
        const double Start = Thread_Seconds();
        // The listener: decodes each telegram and calls the window's callback.
        std::thread Listener([&] {
            TMBusDecoder D;
            D.MBusType = mtWireless;
            D.UpdateListWirelessSlave = &TFScanDecode::Show_Wireless_Slave_Row;
            for (const auto &T : All) {
                D.Set_Answer(T.data(), T.size());
                D.Decode_Wireless_Telegram(rmTelit);
            }
            Done = true;
        });
        while (!Done) {
            CheckSynchronize(1);
            Application->ProcessMessages();
        }
        Listener.join();
        // The last rows wait a moment before they are shown.
        CheckSynchronize();
        Application->ProcessMessages();
        while (F.T_Rows->Enabled()) {
            CheckSynchronize(1);
            Application->ProcessMessages();
        }
        F.LSG_Wireless->Repaint();
        benchmark::DoNotOptimize(F.LSG_Wireless->Cells(8, Meters));
        const double Took = Thread_Seconds() - Start;
        Total += Took;
        state.SetIterationTime(Took);
        if (F.LSG_Wireless->RowCount() != Meters + 1 || F.LSG_Wireless->Cells(8, Meters) != "10000199")
            state.SkipWithError("not every meter reached the grid");
    }
    Per_Telegram(state, Total);
}
BENCHMARK(BM_ScanView_Wireless)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScanView_QTableWidget(benchmark::State &state)
{
    Window();
    QTableWidget Table(0, 13);
    Table.resize(922, 200);
    const QColor Plain(168, 255, 168);
    QImage Image(922, 200, QImage::Format_ARGB32);
    double Total = 0;
    for (auto _ : state) {
        Table.setRowCount(0);
        const double Start = Thread_Seconds();
        for (int I = 0; I < Telegrams; ++I) {
            const int R = I % Meters;
            if (R == Table.rowCount()) {
                Table.insertRow(R);
                Table.setItem(R, 0, new QTableWidgetItem(QString::number(R + 1)));
            }
            for (int C = 1; C < 13; ++C) {
                const QString Text = C == 12 ? QString() : QStringLiteral("%1").arg(10000000 + R);
                QTableWidgetItem *Item = Table.item(R, C);
                if (!Item) {
                    Item = new QTableWidgetItem;
                    Table.setItem(R, C, Item);
                }
                Item->setText(Text);
                Item->setBackground(Plain);
            }
        }
        if (Table.rowCount() != Meters)
            state.SkipWithError("not every meter has its row");
        Table.render(&Image);
        benchmark::DoNotOptimize(Image.pixel(10, 10));
        const double Took = Thread_Seconds() - Start;
        Total += Took;
        state.SetIterationTime(Took);
    }
    Per_Telegram(state, Total);
}
BENCHMARK(BM_ScanView_QTableWidget)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
