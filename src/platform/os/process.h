#pragma once

#include "platform/rtl/exceptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <sys/types.h>

// Starting other programs, and the clock.
//
// Programs start with an argument vector through posix_spawn, never through a
// shell. A Windows-style command line is split into arguments first by the
// rules of the Microsoft C runtime (SplitCommandLine). A start that fails is
// reported at once. A started program is never killed: the handle only reads
// its state, and a program still running when its handle goes is reaped in
// the background when it ends.

// The exit code GetExitCodeProcess reports while the program runs.
constexpr uint32_t STILL_ACTIVE = 259;

// Splits a command line into arguments by the rules of the Microsoft C
// runtime (the rules CommandLineToArgvW documents, with the handling of ""
// of the runtime since 2008):
//  - blanks (space, tab) outside quotes separate arguments;
//  - a double quote starts or ends a quoted part, which may hold blanks;
//  - backslashes are literal unless a double quote follows them: then 2n
//    backslashes give n backslashes and the quote starts or ends quoting,
//    and 2n+1 backslashes give n backslashes and a literal quote;
//  - inside a quoted part, "" gives a literal quote and quoting goes on.
// Every argument is taken by these rules, the first one too.
QStringList SplitCommandLine(const QString &CommandLine);

class TProcess
{
public:
    // Takes over a started child.
    explicit TProcess(pid_t pid) : m_pid(pid) {}
    ~TProcess();
    TProcess(const TProcess &) = delete;
    TProcess &operator=(const TProcess &) = delete;

    pid_t Pid() const { return m_pid; }
    // STILL_ACTIVE while the program runs; then its exit status, or 128 + the
    // signal number when a signal ended it. Never blocks.
    uint32_t ExitCode();
    bool Running();
    // Waits until the program ends or TimeoutMs pass (INFINITE: 0xFFFFFFFF);
    // true when it has ended. Polls every few milliseconds; never kills.
    bool WaitFor(uint32_t TimeoutMs);

private:
    void Poll();

    pid_t m_pid;
    bool m_ended = false;
    uint32_t m_exitCode = STILL_ACTIVE;
};

// Starts Program with the arguments. Program is a path (absolute or relative
// to the current folder); a name without '/' is looked up in PATH. Hidden
// asks for no window, which a program started here never gets anyway. Raises
// EOSError naming the program and the system's reason when it cannot start
// (missing, not executable, not a program).
std::unique_ptr<TProcess> StartProgram(const QString &Program, const QStringList &Arguments,
                                       bool Hidden = false);
// The same with a Windows-style command line, split by SplitCommandLine.
std::unique_ptr<TProcess> StartProgramCmd(const QString &Program, const QString &CommandLine,
                                          bool Hidden = false);

// False while the handle is empty; otherwise ExitCode holds STILL_ACTIVE or
// the exit code.
bool GetExitCodeProcess(TProcess *Process, uint32_t &ExitCode);

// Milliseconds of a steady clock as an unsigned 32-bit count that wraps
// after 49.7 days. Measure spans with TicksSince or an unsigned difference,
// never by comparing two counts.
uint32_t GetTickCount();
inline uint32_t TicksBetween(uint32_t Start, uint32_t Now) { return Now - Start; }
inline uint32_t TicksSince(uint32_t Start) { return TicksBetween(Start, GetTickCount()); }
// Replaces the clock behind GetTickCount (tests); an empty function restores it.
void SetTickCountSource(std::function<uint32_t()> Source);

void Sleep(uint32_t Milliseconds);

// "Opens" an http, https or mailto address, or an existing file, with the
// desktop's handler (xdg-open), started apart from the program. Anything
// else is refused. Returns whether the handler started.
bool ShellOpen(const QString &Target);
// The handler program (tests put a stand-in here); returns the one before.
QString SetShellOpenProgram(const QString &Program);
