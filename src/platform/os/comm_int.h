#pragma once

// TComm: the serial-port component the scanner owns, over a POSIX terminal
// device (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, a pseudo-terminal).
//
// Settings are stored while the port is closed and applied when it opens; a
// line setting changed while open is applied at once. Write and Read wait up
// to their time-outs and return -1 when nothing completed (a timed-out write
// is flushed, so nothing of it goes out later). Line events are watched by an
// event thread and handed to the user-interface thread; the handlers run
// there. Every failure raises ECommError with the text and the code, and a
// failed Open leaves the port closed.
//
// Breaks and receive errors (framing, parity, overrun) come from the
// driver's interrupt counters (TIOCGICOUNT): a driver that keeps none (a
// pseudo-terminal, some USB adapters) reports neither. Of the hold states
// the terminal layer tells only what CtsHold derives from (hardware flow
// control, CTS low, output waiting); it reports no output held by XOFF, no
// XOFF sent and has no DSR or carrier handshake, so XoffHold, XOffSent,
// DsrHold and RlsdHold are false.

#include "platform/rtl/exceptions.h"
#include "platform/rtl/threads.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ECommError : public Exception
{
public:
    ECommError(const QString &Text, int32_t Code);
    QString ClassName() const override { return QStringLiteral("ECommError"); }
    int32_t ErrorCode;
};

enum TBaudrate {
    br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000, br57600, br115200,
    br128000, br256000, br1500000, br3000000
};
enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopbits { sb10, sb15, sb20 };
enum TDatabits { da4, da5, da6, da7, da8 };
enum TFlowControl { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };
enum TCommOption { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };
enum TCommEventType { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };

using TCommOptions = uint32_t;    // bits 1 << TCommOption
using TCommEventTypes = uint32_t; // bits 1 << TCommEventType
constexpr TCommEventTypes All_Comm_Events = 0x1FF;

// The Windows event bits a status carries.
constexpr uint32_t EV_RXCHAR = 0x01, EV_RXFLAG = 0x02, EV_TXEMPTY = 0x04, EV_CTS = 0x08, EV_DSR = 0x10,
                   EV_RLSD = 0x20, EV_BREAK = 0x40, EV_ERR = 0x80, EV_RING = 0x100;
// The Windows error bits OnError receives.
constexpr int CE_RXOVER = 0x01, CE_OVERRUN = 0x02, CE_RXPARITY = 0x04, CE_FRAME = 0x08, CE_BREAK = 0x10;

// A driver's interrupt counters: modem-line changes, breaks and receive errors.
struct TLineCounters
{
    int Cts = 0, Dsr = 0, Ring = 0, Dcd = 0;
    int Frame = 0, Overrun = 0, Parity = 0, Break = 0, Buf_Overrun = 0;
};
// The counters of an open terminal device; false when its driver keeps none.
bool Driver_Line_Counters(int Handle, TLineCounters &Counters);
// The events and error bits (CE_*) between two readings of the counters.
uint32_t Counter_Events(const TLineCounters &Before, const TLineCounters &Now, int &Errors);

int32_t Baudrate_Value(TBaudrate B);

class TCustomComm;

class TCommEventChars
{
public:
    explicit TCommEventChars(TCustomComm *Owner) : FOwner(Owner) {}
    void Assign(const TCommEventChars &Source);
    uint8_t XonChar() const { return FXonChar; }
    uint8_t XoffChar() const { return FXoffChar; }
    uint8_t ErrorChar() const { return FErrorChar; }
    uint8_t EofChar() const { return FEofChar; }
    uint8_t EvtChar() const { return FEvtChar; }
    void SetXonChar(uint8_t V);
    void SetXoffChar(uint8_t V);
    void SetErrorChar(uint8_t V);
    void SetEofChar(uint8_t V);
    void SetEvtChar(uint8_t V);

private:
    void Changed();
    TCustomComm *FOwner;
    uint8_t FXonChar = 17, FXoffChar = 19, FErrorChar = 0, FEofChar = 0, FEvtChar = 0;
};

class TCommEventThread;

class TCustomComm
{
public:
    TCustomComm();
    virtual ~TCustomComm();
    TCustomComm(const TCustomComm &) = delete;
    TCustomComm &operator=(const TCustomComm &) = delete;

    void Open();
    void Close();
    bool Enabled() const { return FHandle >= 0; }
    int Handle() const { return FHandle; }

    int Write(const void *Buf, int Count);
    int Read(void *Buf, int Count);
    int InQueCount() const;
    int OutQueCount() const;
    void PurgeIn();
    void PurgeOut();
    void SetDTRState(bool State);
    void SetRTSState(bool State);
    void SetBREAKState(bool State);
    void SetXONState(bool State);
    bool CTS() const;
    bool DSR() const;
    bool RING() const;
    bool RLSD() const;
    // Output held back: by CTS under hardware flow control; the others are
    // never reported here (see above).
    bool CtsHold() const;
    bool DsrHold() const { return false; }
    bool RlsdHold() const { return false; }
    bool XoffHold() const { return false; }
    bool XOffSent() const { return false; }

    QString DeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString &V);
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int V) { FReadTimeout = V; }
    int WriteTimeout() const { return FWriteTimeout; }
    void SetWriteTimeout(int V) { FWriteTimeout = V; }
    int ReadBufSize() const { return FReadBufSize; }
    void SetReadBufSize(int V);
    int WriteBufSize() const { return FWriteBufSize; }
    void SetWriteBufSize(int V);
    TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
    void SetMonitorEvents(TCommEventTypes V);
    TBaudrate BaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudrate V);
    TParity Parity() const { return FParity; }
    void SetParity(TParity V);
    TStopbits Stopbits() const { return FStopbits; }
    void SetStopbits(TStopbits V);
    TDatabits Databits() const { return FDatabits; }
    void SetDatabits(TDatabits V);
    TCommOptions Options() const { return FOptions; }
    void SetOptions(TCommOptions V);
    TFlowControl FlowControl() const { return FFlowControl; }
    void SetFlowControl(TFlowControl V);
    TCommEventChars &EventChars() { return FEventChars; }

    std::function<void(TCustomComm *)> OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
    std::function<void(TCustomComm *, int Errors)> OnError;
    std::function<void(TCustomComm *, int Count)> OnRxChar;

    // Where the event thread reads the interrupt counters; taken at Open.
    std::function<bool(int Handle, TLineCounters &Counters)> ReadLineCounters = Driver_Line_Counters;

    // Applies the line settings to the open port (nothing when closed).
    void UpdateDataControlBlock();

protected:
    // Opens the device; raises when it cannot be opened or is not a terminal.
    virtual void CreateHandle();
    // Errors: the CE_* bits seen with the status.
    void HandleCommEvent(uint32_t Status, int Errors);

private:
    friend class TCommEventChars;
    void CheckClosed() const;
    void EscapeComm(int Function, bool State);
    int Modem_Bits() const;

    int FHandle = -1;
    QString FDeviceName = QStringLiteral("Com2");
    TCriticalSection FCriticalSection;
    int FReadTimeout = 1000;
    int FWriteTimeout = 1000;
    int FReadBufSize = 4096;
    int FWriteBufSize = 2048;
    TCommEventTypes FMonitorEvents = All_Comm_Events;
    TBaudrate FBaudRate = br9600;
    TParity FParity = paNone;
    TStopbits FStopbits = sb10;
    TDatabits FDatabits = da8;
    TCommEventThread *FEventThread = nullptr;
    TCommEventChars FEventChars{this};
    TCommOptions FOptions = 0;
    TFlowControl FFlowControl = fcDefault;
    // Lets events already queued for the user-interface thread find out that
    // the port they came from is gone.
    std::shared_ptr<TCustomComm *> FSelf;
};

class TComm : public TCustomComm
{
};
