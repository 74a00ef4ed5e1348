#include "support/xserver.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lwtest {

namespace {

pid_t g_server = 0;
pid_t g_wm = 0;
QString g_missing = QStringLiteral("the test program was not started for an X server");

bool OnPath(const char *program)
{
    const char *path = std::getenv("PATH");
    const QStringList dirs = QString::fromLocal8Bit(path ? path : "/usr/bin:/bin").split(QLatin1Char(':'));
    for (const QString &d : dirs)
        if (!d.isEmpty() && access(QStringLiteral("%1/%2").arg(d, QLatin1String(program)).toLocal8Bit().constData(), X_OK) == 0)
            return true;
    return false;
}

// Starts Xvfb on a display it picks itself (-displayfd), so parallel test
// programs never race for a number; the display number, or -1.
int SpawnXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        // The server goes with the test program, even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        char fd[16];
        std::snprintf(fd, sizeof fd, "%d", fds[1]);
        // The tests' desktop, or the screen the environment names ("1024x768").
        const char *size = std::getenv("LW_TEST_XSERVER_SIZE");
        char screen[32];
        std::snprintf(screen, sizeof screen, "%sx24", size && *size ? size : "1280x1024");
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-dpi", "96", "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    g_server = pid;
    QByteArray number;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        number.append(buf, int(n));
        if (number.contains('\n'))
            break;
    }
    close(fds[0]);
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    return ok ? display : -1;
}

// Whether a window manager manages the display's screen: it names its check
// window on the root window.
bool Managed(const QString &display)
{
    const QByteArray command =
        QStringLiteral("xprop -display %1 -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").arg(display).toLocal8Bit();
    FILE *out = popen(command.constData(), "r");
    if (!out)
        return false;
    QByteArray text;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, out)) > 0)
        text.append(buf, qsizetype(n));
    pclose(out);
    return text.contains("window id");
}

void Stop(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = 0;
}

} // namespace

pid_t StartWindowManager(const QString &display, QString *why)
{
    for (const char *tool : {"openbox", "xprop"})
        if (!OnPath(tool)) {
            if (why)
                *why = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(QLatin1String(tool));
            return -1;
        }
    const QByteArray displayName = display.toLocal8Bit();
    const pid_t pid = fork();
    if (pid < 0) {
        if (why)
            *why = QStringLiteral("openbox could not be started: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    if (pid == 0) {
        // The window manager goes with the test program, as its server does.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        setenv("DISPLAY", displayName.constData(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
        _exit(127);
    }
    // Windows mapped before it manages would stay unmanaged: wait for it.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        if (Managed(display))
            return pid;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (why)
                *why = QStringLiteral("openbox ended at its start");
            return -1;
        }
        usleep(50000);
    }
    pid_t late = pid;
    Stop(late);
    if (why)
        *why = QStringLiteral("openbox did not manage the screen within 15 s");
    return -1;
}

void StopWindowManager(pid_t pid)
{
    Stop(pid);
}

void StartXServerIfAsked()
{
    const char *asked = std::getenv("LW_TEST_XSERVER");
    if (!asked || std::strcmp(asked, "1") != 0)
        return;
    if (!OnPath("Xvfb")) {
        g_missing = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return;
    }
    if (!OnPath("xdotool")) {
        g_missing = QStringLiteral("xdotool is not installed (Debian package xdotool)");
        return;
    }
    const int display = SpawnXvfb();
    if (display < 0) {
        StopXServer();
        g_missing = QStringLiteral("Xvfb did not start");
        return;
    }
    const QString name = QStringLiteral(":%1").arg(display);
    QString why;
    g_wm = StartWindowManager(name, &why);
    if (g_wm <= 0) {
        g_wm = 0;
        StopXServer();
        g_missing = why;
        return;
    }
    setenv("DISPLAY", name.toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    g_missing.clear();
}

void StopXServer()
{
    Stop(g_wm);
    Stop(g_server);
}

bool XServerRunning()
{
    return g_server > 0 && g_missing.isEmpty();
}

QString XServerMissingReason()
{
    return g_missing;
}

bool RunXdotool(const QString &script, int timeoutMs)
{
    QTemporaryFile file;
    if (!file.open())
        return false;
    file.write(script.toUtf8());
    file.flush();
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {file.fileName()});
    if (!xdo.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    while (xdo.state() != QProcess::NotRunning && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (xdo.state() != QProcess::NotRunning) {
        xdo.kill();
        xdo.waitForFinished(5000);
        ADD_FAILURE() << "xdotool took longer than " << timeoutMs << " ms";
        return false;
    }
    // What the server sent last reaches the program shortly after.
    QElapsedTimer drain;
    drain.start();
    while (drain.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (xdo.exitStatus() != QProcess::NormalExit || xdo.exitCode() != 0) {
        ADD_FAILURE() << "xdotool failed: " << xdo.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QString ScreenPointOf(TControl *c, int x, int y)
{
    TControl *top = c;
    while (top->Parent())
        top = top->Parent();
    auto *form = dynamic_cast<TWinControl *>(top);
    const TPoint s = c->ClientToScreen(TPoint(x, y));
    const TPoint o = form->ClientOrigin();
    const QPoint g = lw::NativeWidget(form)->mapToGlobal(QPoint(s.X - o.X, s.Y - o.Y));
    return QStringLiteral("%1 %2").arg(g.x()).arg(g.y());
}

} // namespace lwtest
