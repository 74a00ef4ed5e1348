#pragma once

// A private X server for the tests whose fault lies in real input timing,
// focus or pointer grabs, which the headless platform cannot show. The test
// program of tests/xserver starts Xvfb on a free display before the
// application starts (the launcher sets LW_TEST_XSERVER=1) and runs on it;
// the server goes when the program ends. Where no X server can be started
// the program runs headless and XServerTest skips with the reason.
//
// Its screen is 1280x1024, or the size LW_TEST_XSERVER_SIZE names
// ("1024x768", the smallest screen the program supports).
//
// The server runs under a window manager (openbox), as a user's desktop
// does: windows are reparented, placed and focused by it, and their configure
// events come late. Input goes in through xdotool, as a user's keyboard and
// mouse would.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <sys/types.h>

class TControl;

namespace lwtest {

// Called by the shared main before the application starts: starts Xvfb when
// the environment asks for it, and points the application at it.
void StartXServerIfAsked();
void StopXServer();

// Starts openbox on the display (":N") and waits until it manages the
// screen; its process id, or -1 with the reason in why. It ends with the
// test program at the latest.
pid_t StartWindowManager(const QString &display, QString *why);
void StopWindowManager(pid_t pid);

bool XServerRunning();
// Why there is no X server (empty while one runs).
QString XServerMissingReason();

// Runs one xdotool script (commands one a line, as "xdotool -" reads them)
// while the event loop runs, and then lets the program take what the script
// sent. False when xdotool failed or took longer than timeoutMs.
bool RunXdotool(const QString &script, int timeoutMs = 120000);

// The screen point of a control's client point, for xdotool's mousemove.
QString ScreenPointOf(TControl *c, int x, int y);

// A test on the X server; skipped, with the reason, where there is none.
class XServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!XServerRunning())
            GTEST_SKIP() << "no X server: " << XServerMissingReason().toStdString();
    }
};

} // namespace lwtest
