// The drop-down protocol on a real X server: starts Xvfb with a window
// manager (openbox) and runs the protocol suite and the desktop suite again
// in a child process on it, where the keys and clicks are real X input and
// the window system's activation, focus, placement and late configure
// events take part. The screen is 800 pixels high, as the desktop suite's
// test at the screen's bottom expects.
// Skips with a message only where no X server can be started.

#include "dropdown/user_input.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

TEST(DropDownOnX11, ProtocolOnARealXServer)
{
    if (ddtest::OnX11())
        GTEST_SKIP() << "this is the run on the X server";
    for (const char *tool : {"Xvfb", "xdotool", "xmessage"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";

    QProcess xvfb;
    // The server picks a free display and writes its number to stdout.
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1024x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    QString display;
    QElapsedTimer t;
    t.start();
    while (display.isEmpty() && t.elapsed() < 15000 && xvfb.state() != QProcess::NotRunning) {
        xvfb.waitForReadyRead(200);
        display = QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed();
    }
    if (display.isEmpty()) {
        xvfb.kill();
        xvfb.waitForFinished(2000);
        GTEST_SKIP() << "Xvfb could not be started: " << xvfb.readAllStandardError().toStdString();
    }
    // Under a window manager, as on a user's desktop.
    QString why;
    const pid_t wm = lwtest::StartWindowManager(QStringLiteral(":") + display, &why);
    if (wm <= 0) {
        xvfb.kill();
        xvfb.waitForFinished(2000);
        GTEST_SKIP() << why.toStdString();
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    // The X libraries keep caches to the end of the process; the headless run
    // of the same tests checks for leaks.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DropDownProtocol.*:DropDownOnDesktop.*")});
    const bool finished = child.waitForFinished(240000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (!finished)
        child.kill();
    lwtest::StopWindowManager(wm);
    xvfb.terminate();
    if (!xvfb.waitForFinished(5000))
        xvfb.kill();
    ASSERT_TRUE(finished) << "the run on the X server did not end:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
}
