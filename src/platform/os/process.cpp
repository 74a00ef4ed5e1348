#include "platform/os/process.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

QString SystemMessage(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Reaps a child that nobody waits for any more, without ever signalling it.
void ReapInBackground(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

// posix_spawn with an argument vector: the child gets the default signal
// handling and an empty signal mask, and none of the program's open files.
// Returns 0 or the error number.
int Spawn(pid_t &pid, const std::string &program, const std::vector<std::string> &args, bool searchPath,
          bool newSession)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    if (newSession)
        flags |= POSIX_SPAWN_SETSID;
#else
    (void)newSession;
#endif
    posix_spawnattr_setflags(&attr, flags);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    const int rc = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                              : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc;
}

std::mutex g_clockMutex;
std::function<uint32_t()> g_tickSource;

std::mutex g_openerMutex;
QString g_opener = QStringLiteral("xdg-open");

} // namespace

// ---------------------------------------------------------------- command line

QStringList SplitCommandLine(const QString &CommandLine)
{
    QStringList args;
    QString cur;
    bool inArg = false;
    bool quoted = false;
    const qsizetype n = CommandLine.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = CommandLine[i];
        if ((c == u' ' || c == u'\t') && !quoted) {
            if (inArg) {
                args.append(cur);
                cur.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        inArg = true;
        if (c == u'\\') {
            qsizetype k = 0;
            while (i + k < n && CommandLine[i + k] == u'\\')
                ++k;
            if (i + k < n && CommandLine[i + k] == u'"') {
                cur += QString(k / 2, u'\\');
                if (k % 2) {
                    cur += u'"';
                    i += k + 1;
                } else {
                    i += k; // the quote toggles quoting in the next round
                }
            } else {
                cur += QString(k, u'\\');
                i += k;
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && i + 1 < n && CommandLine[i + 1] == u'"') {
                cur += u'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        cur += c;
        ++i;
    }
    if (inArg)
        args.append(cur);
    return args;
}

// ---------------------------------------------------------------- processes

TProcess::~TProcess()
{
    Poll();
    if (!m_ended)
        ReapInBackground(m_pid);
}

void TProcess::Poll()
{
    if (m_ended)
        return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(m_pid, &status, WNOHANG);
    } while (r == -1 && errno == EINTR);
    if (r == 0)
        return;
    m_ended = true;
    if (r == m_pid && WIFEXITED(status))
        m_exitCode = uint32_t(WEXITSTATUS(status));
    else if (r == m_pid && WIFSIGNALED(status))
        m_exitCode = 128u + uint32_t(WTERMSIG(status));
    else
        m_exitCode = 0xFFFFFFFFu; // reaped elsewhere: ended, code unknown
}

uint32_t TProcess::ExitCode()
{
    Poll();
    return m_ended ? m_exitCode : STILL_ACTIVE;
}

bool TProcess::Running()
{
    Poll();
    return !m_ended;
}

bool TProcess::WaitFor(uint32_t TimeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        Poll();
        if (m_ended)
            return true;
        if (TimeoutMs != 0xFFFFFFFFu
            && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(TimeoutMs))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::unique_ptr<TProcess> StartProgram(const QString &Program, const QStringList &Arguments, bool Hidden)
{
    (void)Hidden; // a program started here opens no console of ours
    if (Program.isEmpty())
        throw EOSError(QStringLiteral("Cannot start a program without a name"));
    const std::string program = QFile::encodeName(Program).toStdString();
    const bool searchPath = !Program.contains(u'/');
    if (!searchPath) {
        // Said at once and in plain words, before any process exists.
        struct stat st {};
        if (stat(program.c_str(), &st) != 0)
            throw EOSError(QStringLiteral("Cannot start \"%1\": %2").arg(Program, SystemMessage(errno)));
        if (S_ISDIR(st.st_mode))
            throw EOSError(QStringLiteral("Cannot start \"%1\": it is a folder").arg(Program));
        if (access(program.c_str(), X_OK) != 0)
            throw EOSError(QStringLiteral("Cannot start \"%1\": %2").arg(Program, SystemMessage(errno)));
    }
    std::vector<std::string> args{program};
    for (const QString &a : Arguments)
        args.push_back(a.toStdString());
    pid_t pid = 0;
    const int rc = Spawn(pid, program, args, searchPath, false);
    if (rc != 0)
        throw EOSError(QStringLiteral("Cannot start \"%1\": %2").arg(Program, SystemMessage(rc)));
    return std::unique_ptr<TProcess>(new TProcess(pid));
}

std::unique_ptr<TProcess> StartProgramCmd(const QString &Program, const QString &CommandLine, bool Hidden)
{
    return StartProgram(Program, SplitCommandLine(CommandLine), Hidden);
}

bool GetExitCodeProcess(TProcess *Process, uint32_t &ExitCode)
{
    if (!Process)
        return false;
    ExitCode = Process->ExitCode();
    return true;
}

// ---------------------------------------------------------------- time

uint32_t GetTickCount()
{
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        if (g_tickSource)
            return g_tickSource();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return uint32_t(uint64_t(ms.count()));
}

void SetTickCountSource(std::function<uint32_t()> Source)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_tickSource = std::move(Source);
}

void Sleep(uint32_t Milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

// ---------------------------------------------------------------- shell open

QString SetShellOpenProgram(const QString &Program)
{
    std::lock_guard<std::mutex> lock(g_openerMutex);
    QString before = g_opener;
    g_opener = Program;
    return before;
}

bool ShellOpen(const QString &Target)
{
    if (Target.isEmpty())
        return false;
    QString arg;
    const QUrl url(Target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        arg = url.toString(QUrl::FullyEncoded);
    else if (url.isValid() && scheme == u"mailto" && !url.path().isEmpty())
        arg = url.toString(QUrl::FullyEncoded);
    else {
        // A document: only a file that exists, passed by its full path so
        // that it can never read as an option of the handler.
        const QFileInfo fi(url.isValid() && url.isLocalFile() ? url.toLocalFile() : Target);
        if (!fi.isFile())
            return false;
        arg = fi.absoluteFilePath();
    }
    QString opener;
    {
        std::lock_guard<std::mutex> lock(g_openerMutex);
        opener = g_opener;
    }
    const std::string program = QFile::encodeName(opener).toStdString();
    pid_t pid = 0;
    if (Spawn(pid, program, {program, arg.toStdString()}, !opener.contains(u'/'), true) != 0)
        return false;
    ReapInBackground(pid);
    return true;
}
