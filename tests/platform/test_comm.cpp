// The serial-port component on a pseudo-terminal pair.

#include "pty_test_util.h"

#include "platform/os/comm_int.h"
#include "platform/rtl/threads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using pty_test::TPty;
using Real_Clock = std::chrono::steady_clock;

bool Wait_Until(const std::function<bool()> &Ready, int Seconds)
{
    const auto Limit = Real_Clock::now() + std::chrono::seconds(Seconds);
    while (!Ready()) {
        if (Real_Clock::now() > Limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int Open_Files()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

TEST(TCommPort, OpenWriteReadClose)
{
    TPty Pty;
    TComm C;
    EXPECT_EQ(C.DeviceName(), "Com2");
    EXPECT_EQ(C.InQueCount(), -1);
    EXPECT_EQ(C.OutQueCount(), -1);
    C.SetDeviceName(Pty.Slave_Name);
    C.Open();
    EXPECT_TRUE(C.Enabled());
    EXPECT_EQ(C.Write("\x10\x40\xFF\x3F\x16", 5), 5);
    EXPECT_EQ(Pty.Read_Master(5).toHex(' '), "10 40 ff 3f 16");
    ASSERT_EQ(write(Pty.Master, "\xE5\x01\x02", 3), 3);
    ASSERT_TRUE(Wait_Until([&] { return C.InQueCount() == 3; }, 5));
    char Buf[8] = {};
    EXPECT_EQ(C.Read(Buf, 8), 3);
    EXPECT_EQ(QByteArray(Buf, 3).toHex(), "e50102");
    // Nothing more comes: the read ends after its time-out with -1.
    C.SetReadTimeout(30);
    const auto T0 = Real_Clock::now();
    EXPECT_EQ(C.Read(Buf, 8), -1);
    EXPECT_GE(Real_Clock::now() - T0, std::chrono::milliseconds(25));
    C.Close();
    EXPECT_FALSE(C.Enabled());
    EXPECT_EQ(C.InQueCount(), -1);
    C.Close(); // twice is harmless
}

// The errors, each with its text, its code and the port left as it was.
TEST(TCommPort, Errors)
{
    TPty Pty;
    TComm C;
    C.SetDeviceName(Pty.Slave_Name);
    C.Open();
    try {
        C.Open();
        ADD_FAILURE() << "second Open";
    } catch (const ECommError &E) {
        EXPECT_EQ(E.Message, "Port already assigned (open) (Error: -1) ");
        EXPECT_EQ(E.ErrorCode, -1);
    }
    EXPECT_TRUE(C.Enabled());
    for (auto Change : std::initializer_list<std::function<void()>>{
             [&] { C.SetDeviceName(QStringLiteral("/dev/null")); }, [&] { C.SetReadBufSize(1); },
             [&] { C.SetWriteBufSize(1); }, [&] { C.SetMonitorEvents(0); }}) {
        EXPECT_THROW(Change(), ECommError);
    }
    EXPECT_EQ(C.DeviceName(), Pty.Slave_Name);
    C.SetDeviceName(Pty.Slave_Name); // the same value is no change
    C.Close();

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("not_a_port"));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.close();
    for (const QString &Path : {File, QStringLiteral("/dev/null")}) {
        C.SetDeviceName(Path);
        try {
            C.Open();
            ADD_FAILURE() << Path.toStdString();
        } catch (const ECommError &E) {
            EXPECT_EQ(E.Message, "Invalid device handle, access denied (Error: -1) ");
            EXPECT_EQ(E.ErrorCode, -1);
        }
        EXPECT_FALSE(C.Enabled());
    }
    C.SetDeviceName(Dir.filePath(QStringLiteral("missing")));
    try {
        C.Open();
        ADD_FAILURE();
    } catch (const ECommError &E) {
        EXPECT_EQ(E.Message, QStringLiteral("Error accessing specified device (Error: %1) ").arg(ENOENT));
        EXPECT_EQ(E.ErrorCode, ENOENT);
    }
    EXPECT_FALSE(C.Enabled());
    EXPECT_THROW(C.SetDTRState(true), ECommError);
    try {
        C.SetRTSState(true);
    } catch (const ECommError &E) {
        EXPECT_EQ(E.Message, "Port not open, unable to complete operation (Error: -1) ");
    }
}

// A setting that cannot be applied fails the Open and leaves the port
// closed, so that the next Open with a good setting works.
TEST(TCommPort, FailedOpenLeavesNothingOpen)
{
    TPty Pty;
    TComm C;
    const int Files = Open_Files();
    C.SetDeviceName(Pty.Slave_Name);
    C.SetDatabits(da4);
    try {
        C.Open();
        ADD_FAILURE();
    } catch (const ECommError &E) {
        EXPECT_TRUE(E.Message.startsWith("Error updating DataControlBlock (Error: "));
    }
    EXPECT_FALSE(C.Enabled());
    EXPECT_EQ(Open_Files(), Files);
    C.SetDatabits(da8);
    C.Open();
    EXPECT_TRUE(C.Enabled());
    C.Close();
    EXPECT_EQ(Open_Files(), Files);
}

// Settings changed while closed are stored and applied on Open; changed
// while open they apply at once.
TEST(TCommPort, SettingsStoredWhileClosedAppliedOnOpen)
{
    TPty Pty;
    TComm C;
    C.SetDeviceName(Pty.Slave_Name);
    C.SetBaudRate(br2400);
    C.SetParity(paEven);
    C.SetDatabits(da7);
    C.SetStopbits(sb20);
    C.SetFlowControl(fcNone);
    EXPECT_EQ(C.BaudRate(), br2400);
    C.Open();
    termios T{};
    ASSERT_EQ(tcgetattr(C.Handle(), &T), 0);
    // A pseudo-terminal keeps 8 data bits without parity whatever it is
    // told; the rate, the stop bits and the parity kind stay.
    EXPECT_EQ(cfgetospeed(&T), B2400);
    EXPECT_FALSE(T.c_cflag & PARODD);
    EXPECT_TRUE(T.c_cflag & CSTOPB);
    EXPECT_FALSE(T.c_lflag & ICANON);
    EXPECT_FALSE(T.c_cflag & CRTSCTS);

    C.SetBaudRate(br115200);
    C.SetParity(paOdd);
    C.EventChars().SetXonChar(0x11);
    ASSERT_EQ(tcgetattr(C.Handle(), &T), 0);
    EXPECT_EQ(cfgetospeed(&T), B115200);
    EXPECT_TRUE(T.c_cflag & PARODD);
    C.Close();
    C.SetBaudRate(br9600);
    EXPECT_EQ(C.BaudRate(), br9600);
}

// Arriving bytes reach OnRxChar on the user-interface thread.
TEST(TCommPort, RxCharOnTheUserInterfaceThread)
{
    TPty Pty;
    TComm C;
    C.SetDeviceName(Pty.Slave_Name);
    int Count = 0;
    bool On_Main = false;
    C.OnRxChar = [&](TCustomComm *, int N) {
        Count = N;
        On_Main = IsMainThread();
    };
    C.Open();
    ASSERT_EQ(write(Pty.Master, "abcd", 4), 4);
    const auto Limit = Real_Clock::now() + std::chrono::seconds(5);
    while (Count == 0 && Real_Clock::now() < Limit)
        CheckSynchronize(10);
    EXPECT_EQ(Count, 4);
    EXPECT_TRUE(On_Main);
    C.Close();
    // Events already queued for a closed port are dropped.
    CheckSynchronize(30);
}

// Breaks and receive errors come from the driver's interrupt counters. A
// pseudo-terminal keeps none, so a scripted source stands in for the
// driver: each change reaches its handler on the user-interface thread,
// with the error bits of what changed.
TEST(TCommPort, BreakAndErrorEventsFromTheDriverCounters)
{
    TPty Pty;
    {
        TComm Probe;
        Probe.SetDeviceName(Pty.Slave_Name);
        Probe.Open();
        TLineCounters C;
        EXPECT_FALSE(Driver_Line_Counters(Probe.Handle(), C));
        // Nothing holds the output of a port without hardware flow control.
        for (bool Hold : {Probe.CtsHold(), Probe.DsrHold(), Probe.RlsdHold(), Probe.XoffHold(), Probe.XOffSent()})
            EXPECT_FALSE(Hold);
        Probe.Close();
        EXPECT_FALSE(Probe.CtsHold());
    }

    std::mutex Lock;
    TLineCounters Driver;
    TComm C;
    C.SetDeviceName(Pty.Slave_Name);
    C.ReadLineCounters = [&](int, TLineCounters &Out) {
        std::lock_guard G(Lock);
        Out = Driver;
        return true;
    };
    std::vector<std::string> Seen;
    bool Off_Main = false;
    C.OnBreak = [&](TCustomComm *) {
        Seen.push_back("break");
        Off_Main = Off_Main || !IsMainThread();
    };
    C.OnError = [&](TCustomComm *, int Errors) {
        Seen.push_back("error " + std::to_string(Errors));
        Off_Main = Off_Main || !IsMainThread();
    };
    C.OnCts = [&](TCustomComm *) { Seen.push_back("cts"); };
    C.Open();
    auto Step = [&](const std::function<void(TLineCounters &)> &Change, size_t Count) {
        {
            std::lock_guard G(Lock);
            Change(Driver);
        }
        const auto Limit = Real_Clock::now() + std::chrono::seconds(5);
        while (Seen.size() < Count && Real_Clock::now() < Limit)
            CheckSynchronize(10);
    };
    CheckSynchronize(60); // the first reading is the starting point, not an event
    EXPECT_TRUE(Seen.empty());
    Step([](TLineCounters &D) { D.Break += 1; }, 1);
    Step([](TLineCounters &D) { D.Frame += 2, D.Parity += 1; }, 2);
    Step([](TLineCounters &D) { D.Overrun += 1, D.Buf_Overrun += 1, D.Cts += 1; }, 4);
    C.Close();
    EXPECT_EQ(Seen, (std::vector<std::string>{"break", "error " + std::to_string(CE_FRAME | CE_RXPARITY), "cts",
                                              "error " + std::to_string(CE_OVERRUN | CE_RXOVER)}));
    EXPECT_FALSE(Off_Main);
}

} // namespace
