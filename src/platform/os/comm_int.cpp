#include "platform/os/comm_int.h"

// The kernel's termios2 carries any bit rate (BOTHER), which the rates of
// the component need (14400, 56000, 128000, 256000); <termios.h> cannot be
// included beside it.
#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Event_Period_Ms = 20;

[[noreturn]] void Raise(const char *Text, int32_t Code)
{
    throw ECommError(QString::fromLatin1(Text), Code);
}

// Holds the critical section for the rest of the scope.
struct TSectionGuard
{
    explicit TSectionGuard(TCriticalSection &S) : Section(S) { Section.Enter(); }
    ~TSectionGuard() { Section.Leave(); }
    TCriticalSection &Section;
};

bool Wait_Fd(int Fd, short Events, int TimeoutMs)
{
    pollfd P{Fd, Events, 0};
    for (;;) {
        const int R = poll(&P, 1, TimeoutMs);
        if (R < 0 && errno == EINTR)
            continue;
        return R > 0 && (P.revents & Events);
    }
}

} // namespace

ECommError::ECommError(const QString &Text, int32_t Code)
    : Exception(Text + QStringLiteral(" (Error: %1) ").arg(Code)), ErrorCode(Code)
{
}

bool Driver_Line_Counters(int Handle, TLineCounters &C)
{
    serial_icounter_struct I{};
    if (ioctl(Handle, TIOCGICOUNT, &I) != 0)
        return false;
    C = {I.cts, I.dsr, I.rng, I.dcd, I.frame, I.overrun, I.parity, I.brk, I.buf_overrun};
    return true;
}

uint32_t Counter_Events(const TLineCounters &B, const TLineCounters &N, int &Errors)
{
    // Each counter, the event its change is and the error bit it sets.
    static const struct
    {
        int TLineCounters::*Count;
        uint32_t Event;
        int Error;
    } Counters[] = {{&TLineCounters::Cts, EV_CTS, 0},          {&TLineCounters::Dsr, EV_DSR, 0},
                    {&TLineCounters::Ring, EV_RING, 0},        {&TLineCounters::Dcd, EV_RLSD, 0},
                    {&TLineCounters::Break, EV_BREAK, CE_BREAK}, {&TLineCounters::Frame, 0, CE_FRAME},
                    {&TLineCounters::Parity, 0, CE_RXPARITY},  {&TLineCounters::Overrun, 0, CE_OVERRUN},
                    {&TLineCounters::Buf_Overrun, 0, CE_RXOVER}};
    uint32_t Status = 0;
    Errors = 0;
    for (const auto &C : Counters) {
        if (N.*C.Count != B.*C.Count) {
            Status |= C.Event;
            Errors |= C.Error;
        }
    }
    // A receive error is an error event; a break is its own.
    if (Errors & ~CE_BREAK)
        Status |= EV_ERR;
    return Status;
}

int32_t Baudrate_Value(TBaudrate B)
{
    static const int32_t Rates[] = {110,   300,   600,    1200,   2400,   4800,    9600,    14400,  19200,
                                    38400, 56000, 57600, 115200, 128000, 256000, 1500000, 3000000};
    return Rates[int(B)];
}

// ---- the event thread -------------------------------------------------------

class TCommEventThread : public TThread
{
public:
    TCommEventThread(int Handle, TCommEventTypes Events, std::weak_ptr<TCustomComm *> Owner,
                     std::function<void(TCustomComm *, uint32_t, int)> Signal,
                     std::function<bool(int, TLineCounters &)> Counters)
        : FCommHandle(Handle), FEvents(Events), FOwner(std::move(Owner)), FSignal(std::move(Signal)),
          FCounters(std::move(Counters))
    {
        SetPriority(tpHigher);
        if (pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
            FWake[0] = FWake[1] = -1;
    }
    ~TCommEventThread() override
    {
        Stop();
        WaitFor();
        for (int F : FWake)
            if (F >= 0)
                close(F);
    }
    void Stop()
    {
        Terminate();
        if (FWake[1] >= 0) {
            const char B = 0;
            (void)!write(FWake[1], &B, 1);
        }
    }

protected:
    void Execute() override
    {
        int In_Last = 0, Out_Last = 0, Modem_Last = -1;
        TLineCounters Counters_Last;
        bool Have_Counters = FCounters && FCounters(FCommHandle, Counters_Last);
        while (!Terminated()) {
            pollfd P[2] = {{FWake[0], POLLIN, 0}, {FCommHandle, POLLIN, 0}};
            (void)poll(P, FWake[0] >= 0 ? 2 : 0, Event_Period_Ms);
            if (Terminated())
                break;
            uint32_t Status = 0;
            int In = 0, Out = 0, Modem = 0;
            if (ioctl(FCommHandle, FIONREAD, &In) == 0) {
                // A character event for every arrival, not for bytes nobody read yet.
                if (In > In_Last)
                    Status |= EV_RXCHAR;
                In_Last = In;
            }
            if (ioctl(FCommHandle, TIOCOUTQ, &Out) == 0) {
                if (Out == 0 && Out_Last > 0)
                    Status |= EV_TXEMPTY;
                Out_Last = Out;
            }
            if (ioctl(FCommHandle, TIOCMGET, &Modem) == 0) {
                if (Modem_Last >= 0) {
                    const int Changed = Modem ^ Modem_Last;
                    if (Changed & TIOCM_CTS)
                        Status |= EV_CTS;
                    if (Changed & TIOCM_DSR)
                        Status |= EV_DSR;
                    if (Changed & TIOCM_RNG)
                        Status |= EV_RING;
                    if (Changed & TIOCM_CD)
                        Status |= EV_RLSD;
                }
                Modem_Last = Modem;
            }
            // Breaks and receive errors, and the line changes a poll may
            // have missed between two looks.
            int Errors = 0;
            TLineCounters Counters;
            if (FCounters && FCounters(FCommHandle, Counters)) {
                if (Have_Counters)
                    Status |= Counter_Events(Counters_Last, Counters, Errors);
                Counters_Last = Counters;
                Have_Counters = true;
            }
            Status &= Event_Mask();
            if (Status)
                DoOnSignal(Status, Errors);
        }
        ioctl(FCommHandle, TCFLSH, TCIOFLUSH);
    }

private:
    uint32_t Event_Mask() const
    {
        static const uint32_t Bits[] = {EV_BREAK, EV_CTS, EV_DSR, EV_ERR, EV_RING, EV_RLSD, EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};
        uint32_t M = 0;
        for (int I = 0; I < 9; ++I)
            if (FEvents & (1u << I))
                M |= Bits[I];
        return M;
    }
    // Hands the status to the user-interface thread; the port may be closed
    // by the time it runs there.
    void DoOnSignal(uint32_t Status, int Errors)
    {
        auto Owner = FOwner;
        auto Signal = FSignal;
        Queue([Owner, Signal, Status, Errors] {
            if (auto P = Owner.lock(); P && *P)
                Signal(*P, Status, Errors);
        });
    }

    int FCommHandle;
    TCommEventTypes FEvents;
    std::weak_ptr<TCustomComm *> FOwner;
    std::function<void(TCustomComm *, uint32_t, int)> FSignal;
    std::function<bool(int, TLineCounters &)> FCounters;
    int FWake[2] = {-1, -1};
};

// ---- special characters -----------------------------------------------------

void TCommEventChars::Assign(const TCommEventChars &Source)
{
    FXonChar = Source.FXonChar;
    FXoffChar = Source.FXoffChar;
    FErrorChar = Source.FErrorChar;
    FEofChar = Source.FEofChar;
    FEvtChar = Source.FEvtChar;
    Changed();
}

void TCommEventChars::Changed()
{
    if (FOwner)
        FOwner->UpdateDataControlBlock();
}

void TCommEventChars::SetXonChar(uint8_t V) { FXonChar = V; Changed(); }
void TCommEventChars::SetXoffChar(uint8_t V) { FXoffChar = V; Changed(); }
void TCommEventChars::SetErrorChar(uint8_t V) { FErrorChar = V; Changed(); }
void TCommEventChars::SetEofChar(uint8_t V) { FEofChar = V; Changed(); }
void TCommEventChars::SetEvtChar(uint8_t V) { FEvtChar = V; Changed(); }

// ---- the port -----------------------------------------------------------------

TCustomComm::TCustomComm() = default;

TCustomComm::~TCustomComm()
{
    Close();
}

void TCustomComm::CheckClosed() const
{
    if (Enabled())
        Raise("Port already assigned (open)", -1);
}

void TCustomComm::SetDeviceName(const QString &V)
{
    if (V != FDeviceName) {
        CheckClosed();
        FDeviceName = V;
    }
}

void TCustomComm::SetReadBufSize(int V)
{
    if (V != FReadBufSize) {
        CheckClosed();
        FReadBufSize = V;
    }
}

void TCustomComm::SetWriteBufSize(int V)
{
    if (V != FWriteBufSize) {
        CheckClosed();
        FWriteBufSize = V;
    }
}

void TCustomComm::SetMonitorEvents(TCommEventTypes V)
{
    if (V != FMonitorEvents) {
        CheckClosed();
        FMonitorEvents = V;
    }
}

void TCustomComm::SetBaudRate(TBaudrate V) { FBaudRate = V; UpdateDataControlBlock(); }
void TCustomComm::SetParity(TParity V) { FParity = V; UpdateDataControlBlock(); }
void TCustomComm::SetStopbits(TStopbits V) { FStopbits = V; UpdateDataControlBlock(); }
void TCustomComm::SetDatabits(TDatabits V) { FDatabits = V; UpdateDataControlBlock(); }
void TCustomComm::SetOptions(TCommOptions V) { FOptions = V; UpdateDataControlBlock(); }
void TCustomComm::SetFlowControl(TFlowControl V) { FFlowControl = V; UpdateDataControlBlock(); }

void TCustomComm::CreateHandle()
{
    const QByteArray Path = FDeviceName.toLocal8Bit();
    const int Fd = open(Path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        Raise("Error accessing specified device", errno);
    struct stat St{};
    termios2 T{};
    if (fstat(Fd, &St) != 0 || !S_ISCHR(St.st_mode) || ioctl(Fd, TCGETS2, &T) != 0) {
        close(Fd);
        Raise("Invalid device handle, access denied", -1);
    }
    // No sharing: a second opener gets EBUSY.
    if (ioctl(Fd, TIOCEXCL) != 0) {
        const int E = errno;
        close(Fd);
        Raise("Error accessing specified device", E);
    }
    FHandle = Fd;
}

void TCustomComm::Open()
{
    if (Enabled())
        Raise("Port already assigned (open)", -1);
    CreateHandle();
    try {
        // The read and write waits are ours (poll), so the device is left
        // non-blocking: a read returns at once with what is there.
        UpdateDataControlBlock();
        if (FReadBufSize <= 0 || FWriteBufSize <= 0)
            Raise("Error initializing Read/Write Buffers", EINVAL);
        FSelf = std::make_shared<TCustomComm *>(this);
        FEventThread = new TCommEventThread(FHandle, FMonitorEvents, FSelf,
                                            [](TCustomComm *C, uint32_t S, int E) { C->HandleCommEvent(S, E); },
                                            ReadLineCounters);
        FEventThread->Start();
    } catch (...) {
        // Nothing half-open stays behind.
        delete FEventThread;
        FEventThread = nullptr;
        FSelf.reset();
        close(FHandle);
        FHandle = -1;
        throw;
    }
}

void TCustomComm::Close()
{
    if (!Enabled())
        return;
    if (FSelf)
        *FSelf = nullptr;
    FSelf.reset();
    // The thread watches the handle, so it ends before the handle closes.
    delete FEventThread;
    FEventThread = nullptr;
    close(FHandle);
    FHandle = -1;
}

void TCustomComm::UpdateDataControlBlock()
{
    if (!Enabled())
        return;
    termios2 T{};
    if (ioctl(FHandle, TCGETS2, &T) != 0)
        Raise("Error updating DataControlBlock", errno);
    // Raw bytes: no line editing, echo, translation or signals.
    T.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | INPCK);
    T.c_oflag &= ~tcflag_t(OPOST);
    T.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    T.c_cflag |= CLOCAL | CREAD;
    T.c_cc[VMIN] = 0;
    T.c_cc[VTIME] = 0;

    // A rate of the terminal's own table by its code, any other one as a
    // number (BOTHER).
    static const tcflag_t Codes[] = {B110,   B300,   B600,    B1200,   B2400,  B4800,   B9600,   BOTHER, B19200,
                                     B38400, BOTHER, B57600, B115200, BOTHER, BOTHER, B1500000, B3000000};
    const tcflag_t Code = Codes[int(FBaudRate)];
    T.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    T.c_cflag |= Code | (Code << IBSHIFT);
    T.c_ispeed = T.c_ospeed = speed_t(Baudrate_Value(FBaudRate));

    T.c_cflag &= ~tcflag_t(PARENB | PARODD | CMSPAR);
    switch (FParity) {
    case paNone: break;
    case paOdd: T.c_cflag |= PARENB | PARODD; break;
    case paEven: T.c_cflag |= PARENB; break;
    case paMark: T.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case paSpace: T.c_cflag |= PARENB | CMSPAR; break;
    }
    // 1.5 stop bits exist only beside 5 data bits, where the line takes 2.
    if (FStopbits == sb10)
        T.c_cflag &= ~tcflag_t(CSTOPB);
    else
        T.c_cflag |= CSTOPB;
    T.c_cflag &= ~tcflag_t(CSIZE);
    switch (FDatabits) {
    case da4: Raise("Error updating DataControlBlock", EINVAL);
    case da5: T.c_cflag |= CS5; break;
    case da6: T.c_cflag |= CS6; break;
    case da7: T.c_cflag |= CS7; break;
    case da8: T.c_cflag |= CS8; break;
    }
    T.c_cc[VSTART] = FEventChars.XonChar();
    T.c_cc[VSTOP] = FEventChars.XoffChar();

    switch (FFlowControl) {
    case fcNone:
        T.c_cflag &= ~tcflag_t(CRTSCTS);
        T.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        break;
    case fcCTS: T.c_cflag |= CRTSCTS; break;
    case fcDTR: break; // the terminal layer has no DSR/DTR handshake
    case fcSoftware: T.c_iflag |= IXON | IXOFF; break;
    case fcDefault: break;
    }
    if (FOptions & (1u << coParityCheck))
        T.c_iflag |= INPCK;
    if (ioctl(FHandle, TCSETS2, &T) != 0)
        Raise("Error updating DataControlBlock", errno);
}

int TCustomComm::Write(const void *Buf, int Count)
{
    TSectionGuard Guard(FCriticalSection);
    if (!Enabled())
        Raise("Write error", EBADF);
    const auto *P = static_cast<const uint8_t *>(Buf);
    int Done = 0;
    while (Done < Count) {
        const ssize_t N = write(FHandle, P + Done, size_t(Count - Done));
        if (N > 0) {
            Done += int(N);
            continue;
        }
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 && errno != EAGAIN)
            Raise("Write error", errno);
        if (!Wait_Fd(FHandle, POLLOUT, FWriteTimeout)) {
            // Cancelled: nothing of it is sent later.
            ioctl(FHandle, TCFLSH, TCOFLUSH);
            return -1;
        }
    }
    return Done;
}

int TCustomComm::Read(void *Buf, int Count)
{
    TSectionGuard Guard(FCriticalSection);
    if (!Enabled())
        Raise("Read error", EBADF);
    if (Count <= 0)
        return 0;
    for (;;) {
        const ssize_t N = read(FHandle, Buf, size_t(Count));
        if (N > 0)
            return int(N);
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0 && errno != EAGAIN && errno != EIO)
            Raise("Read error", errno);
        if (!Wait_Fd(FHandle, POLLIN, FReadTimeout))
            return -1;
        // A peer that hung up reads as nothing forever; do not spin on it.
        if (N < 0 && errno == EIO)
            return -1;
    }
}

int TCustomComm::InQueCount() const
{
    int N = 0;
    if (!Enabled() || ioctl(FHandle, FIONREAD, &N) != 0)
        return -1;
    return N;
}

int TCustomComm::OutQueCount() const
{
    int N = 0;
    if (!Enabled() || ioctl(FHandle, TIOCOUTQ, &N) != 0)
        return -1;
    return N;
}

void TCustomComm::PurgeIn()
{
    if (Enabled())
        ioctl(FHandle, TCFLSH, TCIFLUSH);
}

void TCustomComm::PurgeOut()
{
    if (Enabled())
        ioctl(FHandle, TCFLSH, TCOFLUSH);
}

void TCustomComm::EscapeComm(int Function, bool State)
{
    if (!Enabled())
        Raise("Port not open, unable to complete operation", -1);
    int R = 0;
    switch (Function) {
    case 0: { // DTR
        int Bit = TIOCM_DTR;
        R = ioctl(FHandle, State ? TIOCMBIS : TIOCMBIC, &Bit);
        break;
    }
    case 1: { // RTS
        int Bit = TIOCM_RTS;
        R = ioctl(FHandle, State ? TIOCMBIS : TIOCMBIC, &Bit);
        break;
    }
    case 2: // BREAK
        R = ioctl(FHandle, State ? TIOCSBRK : TIOCCBRK);
        break;
    case 3: // XON / XOFF
        R = ioctl(FHandle, TCXONC, State ? TCION : TCIOFF);
        break;
    }
    if (R != 0)
        Raise("EscapeCommFunction failure", errno);
}

void TCustomComm::SetDTRState(bool State) { EscapeComm(0, State); }
void TCustomComm::SetRTSState(bool State) { EscapeComm(1, State); }
void TCustomComm::SetXONState(bool State) { EscapeComm(3, State); }

void TCustomComm::SetBREAKState(bool State)
{
    EscapeComm(2, State);
    if (Enabled())
        ioctl(FHandle, TCFLSH, TCIOFLUSH);
}

int TCustomComm::Modem_Bits() const
{
    int Bits = 0;
    if (!Enabled() || ioctl(FHandle, TIOCMGET, &Bits) != 0)
        return 0;
    return Bits;
}

bool TCustomComm::CTS() const { return Modem_Bits() & TIOCM_CTS; }
bool TCustomComm::DSR() const { return Modem_Bits() & TIOCM_DSR; }
bool TCustomComm::RING() const { return Modem_Bits() & TIOCM_RNG; }
bool TCustomComm::RLSD() const { return Modem_Bits() & TIOCM_CD; }

bool TCustomComm::CtsHold() const
{
    termios2 T{};
    if (!Enabled() || ioctl(FHandle, TCGETS2, &T) != 0 || !(T.c_cflag & CRTSCTS))
        return false;
    int Bits = 0;
    if (ioctl(FHandle, TIOCMGET, &Bits) != 0 || (Bits & TIOCM_CTS))
        return false;
    return OutQueCount() > 0;
}

void TCustomComm::HandleCommEvent(uint32_t Status, int Errors)
{
    if ((Status & EV_BREAK) && OnBreak)
        OnBreak(this);
    if ((Status & EV_CTS) && OnCts)
        OnCts(this);
    if ((Status & EV_DSR) && OnDsr)
        OnDsr(this);
    if ((Status & EV_ERR) && OnError)
        OnError(this, Errors);
    if ((Status & EV_RING) && OnRing)
        OnRing(this);
    if ((Status & EV_RLSD) && OnRlsd)
        OnRlsd(this);
    if ((Status & EV_RXCHAR) && OnRxChar) {
        const int N = InQueCount();
        if (N > 0)
            OnRxChar(this, N);
    }
    if ((Status & EV_RXFLAG) && OnRxFlag)
        OnRxFlag(this);
    if ((Status & EV_TXEMPTY) && OnTxEmpty)
        OnTxEmpty(this);
}
