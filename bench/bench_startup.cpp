// Start-up time: from creating the application to the main window shown, with
// every window this build creates (program order, settings, language, layout),
// against a bare Qt application showing one empty window of the same size.
// Each start runs in a fresh child process, as a real start does: a Qt
// application object cannot be made anew in one process, and its creation
// (platform plugin, fonts) belongs to both figures. The time is the parent's
// wall clock from the fork to the child's exit, which the child takes as soon
// as its window has been shown and painted; child_cpu_ms is the child's own
// processor time (user and system) per start, which the load of other
// processes on the machine does not inflate as it does the wall clock.
#include "platform/ui/application.h"
#include "shell/form_registry.h"
#include "core/shared_state.h"
#include "shell/main_form.h"
#include "shell/register_forms.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Argc = 1;
char Arg0[] = "bench_startup";
char *Argv[] = {Arg0, nullptr};

void Headless_If_No_Display()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
}

// The program's folder: made once, so every start after the first finds its
// folders and settings as a user's start does.
const std::string &Program_Folder()
{
    static std::string Dir = [] {
        char Pattern[] = "/tmp/lw_bench_startupXXXXXX";
        const char *D = mkdtemp(Pattern);
        return std::string(D ? D : "/tmp");
    }();
    return Dir;
}

void Loomwright_Start()
{
    TApplication::Start(Argc, Argv);
    Application->Initialize();
    TFLoomwrightFirmWare::Config = {QString::fromStdString(Program_Folder()), Converter_Type};
    Register_Shell_Forms();
    Create_Registered_Forms();
    Application->MainForm()->Show();
    Application->ProcessMessages();
}

// A bare Qt application showing one empty window of the main window's size;
// with Text, the same window with one line of text: what the first text costs
// (font configuration, loading a face, shaping, rasterising glyphs), which
// the empty window never pays and every real window does.
void Bare_Start(bool Text)
{
    auto *A = new QApplication(Argc, Argv);
    auto *W = new QWidget;
    W->resize(694, 484);
    if (Text)
        (new QLabel(QStringLiteral("None Configuration Opened"), W))->move(87, 75);
    W->show();
    // The same event processing the platform's ProcessMessages does.
    for (int I = 0; I < 2; ++I) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    (void)A;
}

void Bare_Qt_Start() { Bare_Start(false); }
void Bare_Qt_Text_Start() { Bare_Start(true); }

// One start in a fresh child: its wall clock in seconds (-1 when the child
// failed), and the child's processor time added to Cpu_Ms.
double Start_Once(void (*Start)(), double &Cpu_Ms)
{
    const auto T0 = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        Start();
        _exit(0); // the start ends once the window is up
    }
    int Status = 0;
    rusage Usage{};
    if (Child < 0 || wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return -1;
    Cpu_Ms += (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1e3 +
              (Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e3;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
}

void Time_Starts(benchmark::State &State, void (*Start)())
{
    Headless_If_No_Display();
    Program_Folder();
    double Cpu_Ms = 0;
    for (auto _ : State) {
        const double Seconds = Start_Once(Start, Cpu_Ms);
        if (Seconds < 0) {
            State.SkipWithError("the child start failed");
            break;
        }
        State.SetIterationTime(Seconds);
    }
    State.counters["child_cpu_ms"] = benchmark::Counter(Cpu_Ms, benchmark::Counter::kAvgIterations);
}

void BM_Loomwright_Startup(benchmark::State &State) { Time_Starts(State, Loomwright_Start); }
BENCHMARK(BM_Loomwright_Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void BM_Bare_Qt_Window(benchmark::State &State) { Time_Starts(State, Bare_Qt_Start); }
BENCHMARK(BM_Bare_Qt_Window)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void BM_Bare_Qt_Window_With_Text(benchmark::State &State) { Time_Starts(State, Bare_Qt_Text_Start); }
BENCHMARK(BM_Bare_Qt_Window_With_Text)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// The program's start and the bare window's, one after the other in each
// iteration: a change of the machine's load during the run falls on both
// alike, which three benchmarks taken one after another cannot promise. The
// iteration's time is the pair's; the counters give each start's mean wall
// clock and processor time, and ratio is the program's time over the bare
// window's.
void BM_Startup_Against_Bare_Window(benchmark::State &State)
{
    Headless_If_No_Display();
    Program_Folder();
    double Ours = 0, Bare = 0, Ours_Cpu = 0, Bare_Cpu = 0;
    for (auto _ : State) {
        const double A = Start_Once(Loomwright_Start, Ours_Cpu);
        const double B = Start_Once(Bare_Qt_Start, Bare_Cpu);
        if (A < 0 || B < 0) {
            State.SkipWithError("the child start failed");
            break;
        }
        Ours += A;
        Bare += B;
        State.SetIterationTime(A + B);
    }
    const double N = double(std::max<benchmark::IterationCount>(1, State.iterations()));
    State.counters["startup_ms"] = Ours / N * 1e3;
    State.counters["bare_ms"] = Bare / N * 1e3;
    State.counters["startup_cpu_ms"] = Ours_Cpu / N;
    State.counters["bare_cpu_ms"] = Bare_Cpu / N;
    State.counters["ratio"] = Bare > 0 ? Ours / Bare : 0;
}
BENCHMARK(BM_Startup_Against_Bare_Window)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);

} // namespace
