// Start-up time: from creating the application objects to the main window
// shown, with every window this build creates (program order, settings,
// language, layout), against a bare Qt application showing one empty window
// of the same size. Both run in one process, so both share the one Qt
// application object that the platform creates on first use.
#include "platform/application.h"
#include "shell/form_registry.h"
#include "shell/shared_state.h"
#include "shell/forms/main_form.h"
#include "shell/forms/register_forms.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

int Argc = 1;
char Arg0[] = "bench_startup";
char *Argv[] = {Arg0, nullptr};

void Ensure_Qt()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    if (!qApp) {
        new QApplication(Argc, Argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
}

void BM_Loomwright_Startup(benchmark::State &State)
{
    Ensure_Qt();
    QTemporaryDir Dir;
    TFLoomwrightFirmWare::Config = {Dir.path(), Converter_Type};
    for (auto _ : State) {
        TApplication::Start(Argc, Argv);
        Reset_Shared_State();
        Clear_Form_Registry();
        Register_Shell_Forms();
        Create_Registered_Forms();
        Application->MainForm()->Show();
        Application->ProcessMessages();
        State.PauseTiming();
        TApplication::Shutdown();
        QCoreApplication::processEvents();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_Loomwright_Startup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Bare_Qt_Window(benchmark::State &State)
{
    Ensure_Qt();
    for (auto _ : State) {
        auto *W = new QWidget;
        W->resize(694, 484);
        W->show();
        // The same event processing the platform's ProcessMessages does.
        for (int I = 0; I < 2; ++I) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        State.PauseTiming();
        delete W;
        QCoreApplication::processEvents();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_Bare_Qt_Window)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
