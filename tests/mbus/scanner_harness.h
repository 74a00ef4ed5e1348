#pragma once

// What the scanner tests run against: test clocks, the fake converter (a
// separate Python program on loopback UDP) and a recorder of the wired
// progress callback.

#include "mbus_test_util.h"

#include "mbus/scan_decode.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>
#include "support/python.h"

namespace scanner_test {

using Real_Clock = std::chrono::steady_clock;

// A UDP socket bound to 127.0.0.1 on a port of the system's choice.
inline int Loopback_Socket(uint16_t &Port)
{
    const int S = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(S, reinterpret_cast<sockaddr *>(&A), sizeof A);
    socklen_t L = sizeof A;
    getsockname(S, reinterpret_cast<sockaddr *>(&A), &L);
    Port = ntohs(A.sin_port);
    return S;
}

// Virtual time in step with the fake: a sleep first waits (in real time)
// until the last request has been answered (the scanner took a datagram as
// its answer) or the fake has said that it will not answer, then moves the
// virtual time on at once. Scans that would
// take minutes at the real pace run in a fraction of a second, and a wait
// never ends before its answer could arrive.
class TLockstepClock : public TScanClock
{
public:
    explicit TLockstepClock(uint32_t Start = 1000) : Now(Start)
    {
        Control = Loopback_Socket(Control_Port);
        timeval T{0, 1000};
        setsockopt(Control, SOL_SOCKET, SO_RCVTIMEO, &T, sizeof T);
    }
    ~TLockstepClock() override { close(Control); }

    uint32_t GetTickCount() override { return Now.load(); }
    void Sleep(uint32_t Ms) override
    {
        const auto Limit = Real_Clock::now() + std::chrono::seconds(5);
        while (Pending.load() && Real_Clock::now() < Limit) {
            char Buf[64] = {};
            const ssize_t N = recv(Control, Buf, sizeof Buf - 1, 0);
            if (N > 0 && std::strncmp(Buf, "silent ", 7) == 0 && std::atoi(Buf + 7) == Sends.load())
                Pending = false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        Now += Ms;
    }
    void Sent() override
    {
        Sends += 1;
        Pending = true;
        if (Sends == Fail_At)
            throw EUDPError(QStringLiteral("Cannot send: Network is unreachable"));
    }
    void Received() override { Datagrams += 1; }
    void Answered() override { Pending = false; }

    std::atomic<uint32_t> Now;
    std::atomic<int> Sends{0};
    std::atomic<bool> Pending{false};
    std::atomic<int> Datagrams{0};
    // The send (from 1) that fails as a send error would; 0: none.
    int Fail_At = 0;
    int Control = -1;
    uint16_t Control_Port = 0;
};

// Real time, sped up: a sleep takes 1/Scale of its time and the tick count
// runs Scale times faster, so the pauses and waits keep their proportions
// and can be measured at the fake.
class TScaledClock : public TScanClock
{
public:
    explicit TScaledClock(int Scale_) : Scale(Scale_), Origin(Real_Clock::now()) {}
    uint32_t GetTickCount() override
    {
        return uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(Real_Clock::now() - Origin).count() *
                         Scale / 1000);
    }
    void Sleep(uint32_t Ms) override { std::this_thread::sleep_for(std::chrono::microseconds(int64_t(Ms) * 1000 / Scale)); }
    int Scale;
    Real_Clock::time_point Origin;
};

// One datagram the fake received.
struct TReceived
{
    double Time = 0; // seconds, the kernel's receive stamp at the fake
    QByteArray Bytes;
};

// The fake converter, started for one scenario and stopped with the test.
class TFakeConverter
{
public:
    // Arguments after the bind, control and log arguments (mode, meters ...).
    TFakeConverter(const QString &Bind, uint16_t Control_Port, const QStringList &Args)
    {
        Log = Dir.filePath(QStringLiteral("fake.log"));
        QStringList All{QStringLiteral(LW_TEST_DATA_DIR "/../mbus/fake_converter.py"), QStringLiteral("--bind"), Bind,
                        QStringLiteral("--control"), QStringLiteral("127.0.0.1:%1").arg(Control_Port),
                        QStringLiteral("--log"), Log};
        All += Args;
        // The system's interpreter starts at once; a wrapper on the path may not.
        const QString Python = lwtest::Python3();
        Process.start(Python, All);
        if (!Process.waitForStarted(10000) || !Process.waitForReadyRead(10000))
            return;
        const QByteArray Line = Process.readLine().trimmed();
        if (Line.startsWith("PORT "))
            Port = uint16_t(Line.mid(5).toUInt());
        Host = Bind.section(QLatin1Char(':'), 0, 0);
        Control_From = Control_Port;
    }
    ~TFakeConverter() { Stop(); }

    // A command from the control address (a telegram to forward, quit).
    void Command(int Control_Socket, const QByteArray &Text)
    {
        sockaddr_in A{};
        A.sin_family = AF_INET;
        A.sin_port = htons(Port);
        inet_pton(AF_INET, Host.toLatin1().constData(), &A.sin_addr);
        sendto(Control_Socket, Text.constData(), size_t(Text.size()), 0, reinterpret_cast<sockaddr *>(&A), sizeof A);
    }
    void Stop()
    {
        if (Process.state() == QProcess::NotRunning)
            return;
        Process.kill();
        Process.waitForFinished(5000);
    }

    std::vector<TReceived> Received() const
    {
        std::vector<TReceived> R;
        QFile F(Log);
        if (!F.open(QIODevice::ReadOnly))
            return R;
        for (const QByteArray &Line : F.readAll().split('\n')) {
            const QList<QByteArray> Parts = Line.trimmed().split(' ');
            if (Parts.size() == 2)
                R.push_back({Parts[0].toDouble(), QByteArray::fromHex(Parts[1])});
        }
        return R;
    }

    QTemporaryDir Dir;
    QString Log;
    QProcess Process;
    QString Host;
    uint16_t Port = 0;
    uint16_t Control_From = 0;
};

// The wired progress callback, recorded; it may ask for a stop on a given call.
struct TProgress
{
    std::mutex Lock;
    std::vector<std::tuple<int, int, int, int>> Calls;
    std::function<void(int, int, int, int)> Then;
};
inline TProgress *Progress = nullptr;
inline void Record_Progress(int32_t Phase, int32_t Address, int32_t Found, int32_t Type)
{
    if (!Progress)
        return;
    {
        std::lock_guard G(Progress->Lock);
        Progress->Calls.emplace_back(Phase, Address, Found, Type);
    }
    if (Progress->Then)
        Progress->Then(Phase, Address, Found, Type);
}

// Waits (real time) for a condition; false when it did not come.
inline bool Wait_Until(const std::function<bool()> &Ready, int Seconds = 30)
{
    const auto Limit = Real_Clock::now() + std::chrono::seconds(Seconds);
    while (!Ready()) {
        if (Real_Clock::now() > Limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A free UDP port on 127.0.0.1 (for the wireless scan, which binds the
// converter's port number on its own side).
inline uint16_t Free_Port()
{
    uint16_t Port = 0;
    close(Loopback_Socket(Port));
    return Port;
}

// The fixture telegrams by name and module ("mode5_ell telit" ...).
inline std::map<QString, QByteArray> Telegrams()
{
    std::map<QString, QByteArray> T;
    QFile F(QStringLiteral(LW_TEST_DATA_DIR "/mbus/wmbus_fixtures.txt"));
    if (!F.open(QIODevice::ReadOnly))
        return T;
    for (const QByteArray &Line : F.readAll().split('\n')) {
        const QList<QByteArray> P = Line.trimmed().split(' ');
        if (P.size() == 3 && !P[0].startsWith('#'))
            T[QString::fromLatin1(P[0] + ' ' + P[1])] = P[2];
    }
    return T;
}

// An attribute of "M_Bus.xml" read by xmllint.
inline QString XPath(const QString &File, const QString &Path)
{
    QProcess P;
    P.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), "string(" + Path + ")", File});
    P.waitForFinished(10000);
    return QString::fromUtf8(P.readAllStandardOutput()).trimmed();
}

inline QByteArray Bytes(std::initializer_list<int> V)
{
    QByteArray B;
    for (int X : V)
        B += char(uint8_t(X));
    return B;
}

inline QByteArray Bytes(const std::vector<uint8_t> &V)
{
    return QByteArray(reinterpret_cast<const char *>(V.data()), qsizetype(V.size()));
}

} // namespace scanner_test
