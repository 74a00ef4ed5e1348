#pragma once

// A pseudo-terminal pair for the serial-port tests: the test holds the
// master side, the component under test opens the slave.

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace pty_test {

struct TPty
{
    TPty()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(Master);
        unlockpt(Master);
        Slave_Name = QString::fromLocal8Bit(ptsname(Master));
        // Raw on the master's side too, so bytes pass unchanged.
        termios T{};
        tcgetattr(Master, &T);
        cfmakeraw(&T);
        tcsetattr(Master, TCSANOW, &T);
    }
    ~TPty() { close(Master); }
    QByteArray Read_Master(int Count, int TimeoutMs = 2000) const
    {
        QByteArray B;
        const auto Limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        while (B.size() < Count && std::chrono::steady_clock::now() < Limit) {
            pollfd P{Master, POLLIN, 0};
            if (poll(&P, 1, 20) > 0) {
                char Buf[256];
                const ssize_t N = read(Master, Buf, size_t(std::min<qsizetype>(256, Count - B.size())));
                if (N > 0)
                    B.append(Buf, N);
            }
        }
        return B;
    }
    int Master = -1;
    QString Slave_Name;
};

} // namespace pty_test
