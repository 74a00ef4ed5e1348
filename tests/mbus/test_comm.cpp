// The serial-port component on a pseudo-terminal pair, and a serial scan
// against a fake meter on the other side of the pair.

#include "scanner_harness.h"

#include "mbus/comm_int.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>

namespace {

using namespace scanner_test;

// A pseudo-terminal: the test holds the master side, the component opens the slave.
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
        const auto Limit = Real_Clock::now() + std::chrono::milliseconds(TimeoutMs);
        while (B.size() < Count && Real_Clock::now() < Limit) {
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

// A serial primary scan: the frames go to the line and a fake meter at
// address 2 answers with a captured RSP_UD frame, which is decoded.
TEST(TSerialScan, FakeMeterOnAPseudoTerminal)
{
    SetUSFormatSettings();
    Wired_Slave_List.Clear();
    TPty Pty;
    TScaledClock Clock(10);
    std::atomic<bool> Stop{false};
    std::vector<QByteArray> Heard;
    std::mutex Heard_Lock;
    // The documentation's example answer of a meter at address 2.
    const QByteArray Answer = Hex_Bytes("68 1F 1F 68 08 02 72 78 56 34 12 24 40 01 07 55 00 00 00 03 13 15 31 00"
                                        " DA 02 3B 13 01 8B 60 04 37 18 02 18 16");
    std::thread Meter([&] {
        QByteArray Line;
        while (!Stop) {
            Line += Pty.Read_Master(1, 20);
            if (Line.size() < 5)
                continue;
            const QByteArray Frame = Line.left(5);
            Line.remove(0, 5);
            {
                std::lock_guard G(Heard_Lock);
                Heard.push_back(Frame);
            }
            if (uint8_t(Frame[2]) != 2)
                continue;
            if (uint8_t(Frame[1]) == 0x40)
                (void)!write(Pty.Master, "\xE5", 1);
            else
                (void)!write(Pty.Master, Answer.constData(), size_t(Answer.size()));
        }
    });
    TProgress Calls;
    Progress = &Calls;
    {
        TMBusScanDecode S(&Clock);
        Calls.Then = [&](int Phase, int Address, int, int) {
            if (Phase == 2 && Address == 2)
                S.Stop_Scan();
        };
        S.Start();
        S.Event_Run.SetEvent();
        ASSERT_TRUE(S.Start_Scan(saPrimaryAddress, shSerial, Pty.Slave_Name, 2400, 1, false, true, 1, false, 0, false,
                                 &Record_Progress));
        EXPECT_TRUE(S.Serial().Enabled());
        ASSERT_TRUE(Wait_Until([&] { return !S.InScan(); }, 20));
        EXPECT_FALSE(S.Serial().Enabled());
        EXPECT_EQ(S.Result(), 1);
    }
    Stop = true;
    Meter.join();
    Progress = nullptr;
    {
        std::lock_guard G(Calls.Lock);
        ASSERT_EQ(Calls.Calls.size(), 5u);
        EXPECT_EQ(Calls.Calls[1], std::make_tuple(2, 0, 0, 1));
        EXPECT_EQ(Calls.Calls[3], std::make_tuple(2, 2, 1, 1));
        EXPECT_EQ(Calls.Calls[4], std::make_tuple(3, 0, 0, 1));
    }
    ASSERT_EQ(Heard.size(), 7u);
    EXPECT_EQ(Heard[0].toHex(' '), "10 40 ff 3f 16");
    EXPECT_EQ(Heard[5].toHex(' '), "10 40 02 42 16");
    EXPECT_EQ(Heard[6].toHex(' '), "10 7b 02 7d 16");
    ASSERT_EQ(Wired_Slave_List.Count(), 1);
    EXPECT_EQ(Wired_Slave_List[0]->Secondary_Addresss, "12345678");
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 3);
    Wired_Slave_List.Clear();
    ResetFormatSettings();
}

} // namespace
