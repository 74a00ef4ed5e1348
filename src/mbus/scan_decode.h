#pragma once

// The M-Bus scanner: a worker thread that talks to one converter over UDP
// (or a serial line) while the engineer scans the meters behind it. It runs
// one of two step machines at a time, one step per pass of its loop:
//  - the wired scan: analyzer mode, line settings, then a primary search over
//    the addresses 0-250 or a secondary search digit by digit, the answers
//    decoded into Wired_Slave_List;
//  - the wireless scan: the converter's radio module is configured and then
//    listens; every forwarded telegram is decoded into Wireless_Slave_List on
//    the UDP listener thread, and keys can be programmed into the module.
// The owner starts, stops and aborts scans and polls InScan and Result.
//
// A step runs under Step_Lock, which the UDP read handler and the key
// insertion also take, so an answer, a telegram and a key never meet a step
// half-way. An error inside a step ends the scan through its closing steps.
//
// Only datagrams from the converter's address and port count, and of those
// only one that answers the request waited for (Answer_Rule): a stray or
// late datagram is dropped and the step keeps waiting until its time-out.
// The first datagram that counts is the answer until the next request.

#include "platform/os/comm_int.h"
#include "mbus/decoder.h"

#include "platform/os/udp.h"
#include "platform/rtl/threads.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

enum TScanType { saPrimaryAddress = 0, saSecondaryAddress = 1 };
enum TSelectHard { shEthernet = 0, shSerial = 1 };

// Wired progress: Phase 1 search started, 2 an address polled or a meter
// found, 3 the scan ended; ScanType 1 primary, 2 secondary.
using TUpdate_Slave_List = void (*)(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType);

// What the scanner waits with: the system's wrapping millisecond counter and
// sleep. Tests put a clock of their own in its place; Sent and Received tell
// it when a request leaves and a datagram arrives.
class TScanClock
{
public:
    virtual ~TScanClock() = default;
    virtual uint32_t GetTickCount() = 0;
    virtual void Sleep(uint32_t Ms) = 0;
    virtual void Sent() {}
    // Every datagram from the converter, and each one taken as the answer.
    virtual void Received() {}
    virtual void Answered() {}
};

// The real clock: a monotonic millisecond counter cut to 32 bits.
class TSystemScanClock : public TScanClock
{
public:
    uint32_t GetTickCount() override;
    void Sleep(uint32_t Ms) override;
};

namespace mbus_scan {
// UDP port of the converter's analyzer mode.
constexpr uint16_t Converter_Port = 10000;
constexpr int First_Primary = 0;
constexpr int Last_Primary = 250;
constexpr int Disable_Tries = 3;
constexpr uint32_t Primary_Pause = 500;
constexpr uint32_t Secondary_Pause = 800;
constexpr uint32_t Loop_Scanning = 40;
constexpr uint32_t Loop_Idle = 10;
// Key-table positions of a RadioCrafts module handed out to meters.
constexpr int RadioCrafts_Key_Positions = 64;
// The kernel receive buffer of the listening socket: a burst of telegrams
// waits there while the listener decodes.
constexpr int Socket_Buffer_Bytes = 4 * 1024 * 1024;
// The listening steps of the wireless dialogue.
constexpr int Step_Telit_Listening = 134;
constexpr int Step_RadioCrafts_Listening = 320;
constexpr int Step_Wired_Closing = 200;
constexpr int Step_Wired_End = 203;
constexpr int Step_Wireless_Closing = 500;
constexpr int Step_Wireless_End = 503;
// The steps that program a key (Telit, RadioCrafts), and the Telit's way
// back to listening after a programming that failed.
constexpr int First_Telit_Key_Step = 200;
constexpr int Last_Telit_Key_Step = 221;
constexpr int First_RadioCrafts_Key_Step = 400;
constexpr int Last_RadioCrafts_Key_Step = 419;
constexpr int Step_Telit_Resume = 230;
} // namespace mbus_scan

// What a waiting step takes as its answer; any other datagram is dropped.
enum TAnswer_Kind {
    akAny,    // every datagram from the converter
    akE5,     // the acknowledgement alone
    akText,   // one converter text
    akRSP_UD, // a valid long frame of the meter polled
    akReply,  // the radio module's own reply: no datagram shaped as a telegram
};

// Why a key was not taken.
enum TKey_Refusal {
    kfNone,
    kfNot_Listening, // no scan listens (stopped, ended, still setting up)
    kfBusy,          // another key is asked for or being programmed
    kfNo_Position,   // the RadioCrafts module's key table is full
};

// The meter a key is being programmed for, as it was when the programming
// started.
struct TKey_Target
{
    uint16_t Manufacturer = 0;
    int32_t Address = 0;
    uint8_t Version = 0;
    uint8_t Device_Type = 0;
    int32_t Position = 0; // RadioCrafts key-table position
    std::array<uint8_t, 16> Key{};
};

// A valid RSP_UD long frame: more than 21 bytes, both starts, equal
// lengths, the stop byte and the checksum.
bool Valid_Long_Frame(const uint8_t *A, size_t L);

// The length of the whole M-Bus frame (E5, short or long frame) at the front
// of bytes read from a serial line, after dropping bytes that cannot start
// one; 0 while the frame is not complete.
size_t Take_Serial_Frame(std::vector<uint8_t> &Buffer);

class TMBusScanDecode : public TThread
{
public:
    // Made suspended; Start() runs the loop, which then waits for Event_Run.
    explicit TMBusScanDecode(TScanClock *Clock = nullptr);
    // Ends the loop and waits for it.
    ~TMBusScanDecode() override;
    LW_CLASSNAME(TMBusScanDecode)

    // ---- owner's side -------------------------------------------------
    bool Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString &IP_COM, int32_t Baud, int32_t Par,
                    bool AppReset, bool SNDNKE, int32_t CutAfter, bool FixCField, uint8_t FixCFieldValue,
                    bool RemoteTimeout, TUpdate_Slave_List Proc_Slave_List);
    bool Start_Scan_Wireless(TSelectHard SelHard, const QString &IP_COM, uint16_t Port, int32_t wMBus_Mode,
                             int32_t wMBus_Radio_Channel, bool RemoteTimeout, TUpdateListWirelessSlave Proc_Wireless,
                             bool FromDLL);
    void Stop_Scan() { FStopScan = true; }
    void Abort_Scan() { FAbortScan = true; }
    // Refused (false, nothing changed) unless the dialogue is listening, no
    // stop and no other key is asked for, and, on a RadioCrafts module, a
    // key-table position is left for a meter that has none. An accepted key
    // is a request: the scanner thread starts its programming in its next
    // listening step unless a stop came first. Why gets the reason of a
    // refusal.
    bool Insert_Wireless_Key(int32_t Index, const std::array<uint8_t, 16> &Key, TKey_Refusal *Why = nullptr);

    bool Exit() const { return FExit; }
    bool InScan() const { return FInScan; }
    void SetInScan(bool V) { FInScan = V; }
    int32_t Result() const { return FResult; }
    bool StopScan() const { return FStopScan; }
    bool AbortScan() const { return FAbortScan; }
    void SetAbortScan(bool V) { FAbortScan = V; }
    int32_t Step() const { return Step_Scan; }
    TRadioModule Radio_Module() const { return RadioModule; }
    bool Receiving_Telegrams() const { return Wireless_Receive_Message; }
    // The scan result beside Result: datagrams from the converter taken in
    // since the scan started, and datagrams the system dropped meanwhile
    // because they came faster than they were taken.
    uint64_t Received_Datagrams() const { return FReceived; }
    // Wireless: the meters' telegrams among them (the radio module's own
    // replies left out).
    uint64_t Received_Telegrams() const { return FTelegrams; }
    uint64_t Lost_Datagrams() const;
    // The meter whose key is being programmed (or was last).
    TKey_Target Key_Programming() const;
    // Key programmings that failed since the scan started. A failure goes
    // back to listening: the session keeps its meters.
    int32_t Key_Failures() const { return FKey_Failures; }
    // The wireless scan reached listening (so its meters are worth keeping
    // whatever ends it).
    bool Listened() const { return FListened; }
    // The step at which the last scan failed (Result 2), -1 when none, and
    // the error's text (empty when the step's wait found no right answer).
    int32_t Failed_Step() const;
    QString Failure() const;
    // A key was accepted and the scanner thread has not yet taken it.
    bool Key_Pending() const { return Key_Asked; }
    // Listening with no key waiting, read as one state under the step lock:
    // read apart, a key the thread takes between the two reads looks like
    // listening with none waiting.
    bool Listening_Without_Key() const;

    // Run gate of the loop: manual reset, initially not signalled.
    TEvent Event_Run{true, false, QStringLiteral("EVENT_SCAN_DECODE_MBUS")};
    std::atomic<TMBusType> MBusType{mtWired};
    TUpdate_Slave_List Update_Slave_List = nullptr;
    TUpdateListWirelessSlave UpdateListWirelessSlave = nullptr;
    QString SaveXMLFile;

    // The converter's analyzer-mode port (a test puts its fake elsewhere).
    uint16_t Converter_Port = mbus_scan::Converter_Port;
    TUDPServer &UDP() { return UDP_Server; }
    TComm &Serial() { return *Comm; }

    // ---- frames and time-outs -----------------------------------------
    void Build_SND_NKE(uint8_t A);
    void Build_REQ_UD2(uint8_t A, int32_t N);
    void Build_App_Reset(uint8_t A);
    void Build_Select_Secondary();
    void Build_Set_MBus_Line();
    void Build_RC_Config();
    void Build_RC_Clear_Key();
    void Build_RC_Meter_Ident();
    void Build_RC_Key();
    void Build_Byte(uint8_t B);
    int32_t Short_TimeOut() const;
    int32_t Long_TimeOut() const;
    int32_t Config_TimeOut() const { return Add_TimeOut + 1000; }
    bool TimeOut_Elapsed();
    const std::vector<uint8_t> &Request() const { return Req_Array; }

    // Answer recognition on the last datagram.
    bool Is_E5() const;
    bool Is_Valid_Long_Frame() const;
    bool Is_No_Slave() const;
    bool Answer_Is(const char *Text) const;

    // A new wait, set by a step after its request: what the next datagrams
    // must be to count as the answer (a send alone waits for akAny).
    void Expect(TAnswer_Kind Kind, const char *Text = nullptr);
    // A valid long frame from this primary address (0xFD: from the meter
    // of the last secondary selection, Index_A .. Index_H).
    void Expect_RSP_UD(uint8_t Address);

    // The UDP read handler (the listener thread, or a test) for a datagram
    // from the converter.
    void UDP_Read(const uint8_t *Data, size_t Count);
    // What the radio module's set-up ends in: datagrams are telegrams.
    void Listen_Telegrams(TRadioModule Module);

    // Fields the frames and steps use; public so that the owner's tests can
    // set up a step as the loop would find it.
    TScanType ScanType = saPrimaryAddress;
    TSelectHard Select_Hardware = shEthernet;
    QString IP_Address;
    QString ComPort;
    int32_t Baudrate = 2400;
    int32_t Parity = 1;
    bool App_Reset = false;
    bool SND_NKE = false;
    int32_t Cut_After = 0;
    bool Fix_C_Field = false;
    uint8_t Fix_C_Field_Value = 0;
    int32_t wMBusMode = 1;
    int32_t wMBusRadioChannel = 0;
    int32_t Add_TimeOut = 0;
    int32_t TimeOut_Calc = 0;
    uint32_t Start_Send = 0;
    int32_t Num_Frame_Read = 0;
    int32_t Index_A = -1, Index_B = -1, Index_C = -1, Index_D = -1, Index_E = -1, Index_F = -1, Index_G = -1,
            Index_H = -1;
    int32_t Wireless_Key_Index = 0;
    uint16_t Port_Wireless = 0;

protected:
    void Execute() override;

private:
    void Run_Step();
    void Scan_Decode();
    void Scan_Decode_Wireless();
    void Call_Slave_List(int32_t Phase, int32_t Address, int32_t Found, int32_t ScanType);
    void Send_Command(const char *Cmd, uint16_t Port);
    void Send_Command(const QString &Cmd, uint16_t Port);
    void Send_Command(uint16_t Port);
    void Pause(uint32_t Ms);
    // Pauses, sends Req_Array to the converter and goes to Next.
    void Request_After(uint32_t Pause_Ms, int Next);
    // A waiting step: the expected answer leads to Next; another answer or
    // the end of the wait sets Result 2 and leads to Closing (the later
    // check decides when both apply in one pass).
    void Await_Answer(bool Expected, int Next, int Closing);
    void Begin_Result();
    // A datagram from IP:Port (nullptr: from the converter).
    void Read_Datagram(const uint8_t *Data, size_t Count, const QString *IP, uint16_t Port);
    // Whether a datagram from the converter counts as the answer now.
    bool Answer_Counts(const uint8_t *Data, size_t Count) const;
    bool From_Converter(const QString &IP, uint16_t Port) const;
    bool Selection_Matches(const uint8_t *Frame) const;
    void Take_Answer(const uint8_t *Data, size_t Count);
    void Shut_Down();
    void End_Link();
    void Poll_Serial_Answer();
    int32_t &Digit(int K);
    bool Wired_Decode_Answer(bool &Last);
    void Save_XML_File_DLL();
    void Save_Wireless_XML_File_DLL();
    uint8_t C_Field_SND_UD() const;

    std::unique_ptr<TSystemScanClock> Own_Clock;
    TScanClock *Clock;
    TMBusDecoder Decoder;
    TUDPServer UDP_Server;
    std::unique_ptr<TComm> Comm;
    std::vector<uint8_t> Serial_Buffer;

    std::atomic<bool> FExit{false};
    std::atomic<bool> FInScan{false};
    std::atomic<int32_t> FResult{-1};
    std::atomic<bool> FStopScan{false};
    std::atomic<bool> FAbortScan{false};
    std::atomic<TRadioModule> RadioModule{rmTelit};
    std::atomic<int32_t> Step_Scan{0};
    std::atomic<bool> Answer_Arrived{false};
    std::atomic<bool> Wireless_Receive_Message{false};
    // Held by a step, the read handler and the key insertion.
    mutable std::mutex Step_Lock;
    bool Step_Locked = false;

    std::vector<uint8_t> Req_Array;
    TAnswer_Kind Answer_Rule = akAny;
    int32_t Polled_Address = -1;
    QByteArray Answer_Text;
    // The converter's address in dotted form, as the listener reports peers.
    QString Converter_IP;
    std::atomic<uint64_t> FReceived{0};
    std::atomic<uint64_t> FTelegrams{0};
    int32_t FFailed_Step = -1;
    QString FFailure;
    void Fail(int Step, const QString &Why);
    std::atomic<uint64_t> Lost_Base{0};
    TKey_Target Key_Target;
    // Set by Insert_Wireless_Key, taken (cleared) by the listening step or
    // dropped by a stop.
    std::atomic<bool> Key_Asked{false};
    std::atomic<int32_t> FKey_Failures{0};
    std::atomic<bool> FListened{false};
    // A programming step's wait: the module's expected reply leads to
    // Next; another reply or the end of the wait gives up the key and
    // goes back to listening.
    void Await_Key_Answer(bool Expected, int Next);
    static bool Programming_Key(int Step);
    int32_t ID_Dev_Primary = 0;
    bool ID_Dev_Found = false;
    int32_t Index_Device = -1;
    int32_t Sec_Add_Next_Step = 0;
    int32_t Phase_Scan_Sec_Add = 0;
    int32_t Count_Disable_Analyzer = 0;
    std::array<uint8_t, 16> Wireless_Key{};
    int32_t Index_Key_Send = 0;
    bool From_DLL = false;
    bool Enable_Send_In_Last_Step = false;
    uint32_t Type_To_Send_In_Last_Step = 0;
    int32_t Index_RadioCrafts_Erase_Position = 0;
    int32_t Index_RadioCrafts_Position_Used = 1;
};
