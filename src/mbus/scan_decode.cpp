#include "mbus/scan_decode.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace mbus_scan;

namespace {

// The dotted form the listener reports a peer in; empty when Text is no
// IPv4 address (nothing then comes from it).
QString Dotted_IPv4(const QString &Text)
{
    in_addr A{};
    if (inet_pton(AF_INET, Text.trimmed().toLatin1().constData(), &A) != 1)
        return QString();
    char Out[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &A, Out, sizeof Out);
    return QString::fromLatin1(Out);
}

} // namespace

uint32_t TSystemScanClock::GetTickCount()
{
    const auto Now = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Now).count());
}

void TSystemScanClock::Sleep(uint32_t Ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

TMBusScanDecode::TMBusScanDecode(TScanClock *Clock_)
{
    if (!Clock_) {
        Own_Clock = std::make_unique<TSystemScanClock>();
        Clock_ = Own_Clock.get();
    }
    Clock = Clock_;
    // The endpoint and the port exist from the start, so that a start
    // operation never finds them missing.
    UDP_Server.SetBufferSize(8192);
    UDP_Server.SetSocketBufferSize(Socket_Buffer_Bytes);
    UDP_Server.OnUDPRead = [this](const uint8_t *Data, size_t Count, const QString &IP, uint16_t Port) {
        Read_Datagram(Data, Count, &IP, Port);
    };
    Comm = std::make_unique<TComm>();
    Comm->SetBaudRate(br115200);
    Comm->SetDatabits(da8);
    Comm->SetFlowControl(fcNone);
    Comm->SetParity(paNone);
    Comm->SetStopbits(sb10);
    Comm->SetReadBufSize(4096);
    Comm->SetWriteBufSize(4096);
    // Answers on a serial line are read by the steps themselves.
    Comm->SetMonitorEvents(0);
}

TMBusScanDecode::~TMBusScanDecode()
{
    FExit = true;
    Event_Run.SetEvent();
    if (Started())
        WaitFor();
    Shut_Down();
}

// The endpoint inactive and the port closed, each even when the other fails.
void TMBusScanDecode::Shut_Down()
{
    try {
        UDP_Server.SetActive(false);
    } catch (...) {
    }
    try {
        Comm->Close();
    } catch (...) {
    }
}

void TMBusScanDecode::Execute()
{
    while (!FExit) {
        if (FInScan) {
            Run_Step();
            Clock->Sleep(Loop_Scanning);
        } else {
            Clock->Sleep(Loop_Idle);
        }
        Event_Run.WaitFor(INFINITE);
    }
    Shut_Down();
}

// One step under the step lock. An error inside it ends the scan through its
// closing steps, so the converter is released and InScan clears; an error in
// the closing steps ends the scan at once.
void TMBusScanDecode::Run_Step()
{
    std::unique_lock Guard(Step_Lock);
    Step_Locked = true;
    const bool Wireless = MBusType == mtWireless;
    const int Closing = Wireless ? Step_Wireless_Closing : Step_Wired_Closing;
    const int End = Wireless ? Step_Wireless_End : Step_Wired_End;
    // Only an error in the closing steps themselves ends the scan at once;
    // any other step (the line settings 300 and 301 too) goes through them,
    // so the converter leaves its analyzer mode.
    auto Close = [&](const QString &Why) {
        Fail(Step_Scan, Why);
        if (Step_Scan >= Closing && Step_Scan <= End) {
            try {
                End_Link();
            } catch (...) {
            }
            FInScan = false;
        } else {
            Step_Scan = Closing;
        }
    };
    try {
        if (Select_Hardware == shSerial)
            Poll_Serial_Answer();
        if (Wireless)
            Scan_Decode_Wireless();
        else
            Scan_Decode();
    } catch (const std::exception &E) {
        const auto *Own = dynamic_cast<const Exception *>(&E);
        Close(Own ? Own->Message : QString::fromLocal8Bit(E.what()));
    } catch (...) {
        Close(QString());
    }
    Step_Locked = false;
}

void TMBusScanDecode::Pause(uint32_t Ms)
{
    // The listener may deliver while the step waits.
    if (Step_Locked)
        Step_Lock.unlock();
    Clock->Sleep(Ms);
    if (Step_Locked)
        Step_Lock.lock();
}

void TMBusScanDecode::Request_After(uint32_t Pause_Ms, int Next)
{
    Pause(Pause_Ms);
    Send_Command(Converter_Port);
    Step_Scan = Next;
}

void TMBusScanDecode::Await_Answer(bool Expected, int Next, int Closing)
{
    const int Step = Step_Scan;
    if (Answer_Arrived) {
        if (Expected) {
            Step_Scan = Next;
        } else {
            Fail(Step, QString());
            Step_Scan = Closing;
        }
    }
    if (TimeOut_Elapsed()) {
        Fail(Step, QString());
        Step_Scan = Closing;
    }
}

// Result 2, and what failed where; the first failure of a scan is kept (the
// closing steps may fail after it).
void TMBusScanDecode::Fail(int Step, const QString &Why)
{
    if (FFailed_Step < 0) {
        FFailed_Step = Step;
        FFailure = Why;
    }
    FResult = 2;
}

int32_t TMBusScanDecode::Failed_Step() const
{
    std::lock_guard Guard(Step_Lock);
    return FResult == 2 ? FFailed_Step : -1;
}

QString TMBusScanDecode::Failure() const
{
    std::lock_guard Guard(Step_Lock);
    return FResult == 2 ? FFailure : QString();
}

void TMBusScanDecode::Expect(TAnswer_Kind Kind, const char *Text)
{
    Answer_Arrived = false;
    Answer_Rule = Kind;
    Answer_Text = Text ? QByteArray(Text) : QByteArray();
}

void TMBusScanDecode::Expect_RSP_UD(uint8_t Address)
{
    Expect(akRSP_UD);
    Polled_Address = Address;
}

bool TMBusScanDecode::From_Converter(const QString &IP, uint16_t Port) const
{
    if (MBusType == mtWireless)
        return Port == Port_Wireless && IP == Converter_IP;
    return Port == Converter_Port && IP == Converter_IP;
}

// After a secondary selection only the selected meter may answer: its
// identification holds every digit the selection fixed. A frame without the
// long header has no identification and counts when it is addressed 0xFD.
bool TMBusScanDecode::Selection_Matches(const uint8_t *Frame) const
{
    const uint8_t CI = Frame[6];
    if (CI != 0x72 && CI != 0x76)
        return Frame[5] == 0xFD;
    // Eight BCD digits, least significant byte first (most significant
    // first behind CI 0x76).
    uint8_t Id[4];
    for (int I = 0; I < 4; ++I)
        Id[I] = CI == 0x76 ? Frame[10 - I] : Frame[7 + I];
    const int32_t Digits[8] = {Index_A, Index_B, Index_C, Index_D, Index_E, Index_F, Index_G, Index_H};
    for (int K = 0; K < 8; ++K) {
        if (Digits[K] < 0)
            continue;
        const uint8_t Byte = Id[3 - K / 2];
        const int Digit = K % 2 == 0 ? Byte >> 4 : Byte & 0x0F;
        if (Digit != Digits[K])
            return false;
    }
    return true;
}

bool TMBusScanDecode::Answer_Counts(const uint8_t *Data, size_t Count) const
{
    switch (Answer_Rule) {
    case akAny:
        return true;
    case akE5:
        return Count == 1 && Data[0] == 0xE5;
    case akText:
        return size_t(Answer_Text.size()) == Count && std::memcmp(Answer_Text.constData(), Data, Count) == 0;
    case akRSP_UD:
        if (!Valid_Long_Frame(Data, Count))
            return false;
        // 0xFD: the meter of the last secondary selection.
        return Polled_Address == 0xFD ? Selection_Matches(Data) : Data[5] == Polled_Address;
    case akReply:
        // A forwarded telegram starts with its length byte (and the Telit
        // adds two bytes after it); the module's texts and prompts do not
        // have that shape.
        return Count >= 1 && Count != size_t(Data[0]) + (RadioModule == rmTelit ? 3 : 1);
    }
    return false;
}

// The first datagram that counts is the answer; later ones wait for the
// next request.
void TMBusScanDecode::Take_Answer(const uint8_t *Data, size_t Count)
{
    if (Answer_Arrived || !Answer_Counts(Data, Count))
        return;
    Decoder.Set_Answer(Data, Count);
    Answer_Arrived = true;
    Clock->Answered();
}

void TMBusScanDecode::Call_Slave_List(int32_t Phase, int32_t Address, int32_t Found, int32_t Type)
{
    if (!Update_Slave_List)
        return;
    try {
        Update_Slave_List(Phase, Address, Found, Type);
    } catch (...) {
    }
}

bool TMBusScanDecode::Start_Scan(TScanType ScanT, TSelectHard SelHard, const QString &IP_COM, int32_t Baud,
                                 int32_t Par, bool AppReset, bool SNDNKE, int32_t CutAfter, bool FixCField,
                                 uint8_t FixCFieldValue, bool RemoteTimeout, TUpdate_Slave_List Proc_Slave_List)
{
    if (FInScan)
        return false;
    Update_Slave_List = Proc_Slave_List;
    {
        // The listener of a wireless scan before may still deliver.
        std::lock_guard Guard(Step_Lock);
        MBusType = mtWired;
        Decoder.MBusType = mtWired;
        Wireless_Receive_Message = false;
    }
    ScanType = ScanT;
    Select_Hardware = SelHard;
    ComPort.clear();
    IP_Address.clear();
    if (SelHard == shSerial)
        ComPort = IP_COM;
    else
        IP_Address = IP_COM;
    Baudrate = Baud;
    Parity = Par;
    App_Reset = AppReset;
    SND_NKE = SNDNKE;
    Cut_After = CutAfter;
    Fix_C_Field = FixCField;
    Fix_C_Field_Value = FixCFieldValue;
    Add_TimeOut = RemoteTimeout ? 10000 : 0;
    {
        std::lock_guard Guard(Step_Lock);
        Begin_Result();
    }
    if (SelHard == shSerial) {
        Comm->SetDeviceName(ComPort);
        Comm->Open();
        Serial_Buffer.clear();
    } else {
        UDP_Server.SetActive(true);
    }
    Step_Scan = 0;
    FStopScan = false;
    FAbortScan = false;
    FInScan = true;
    return true;
}

bool TMBusScanDecode::Start_Scan_Wireless(TSelectHard SelHard, const QString &IP_COM, uint16_t Port,
                                          int32_t wMBus_Mode, int32_t wMBus_Radio_Channel, bool RemoteTimeout,
                                          TUpdateListWirelessSlave Proc_Wireless, bool FromDLL)
{
    if (FInScan)
        return false;
    UpdateListWirelessSlave = Proc_Wireless;
    {
        std::lock_guard Guard(Step_Lock);
        Decoder.UpdateListWirelessSlave = Proc_Wireless;
        Wireless_Receive_Message = false;
        MBusType = mtWireless;
        Decoder.MBusType = mtWireless;
    }
    Select_Hardware = SelHard;
    IP_Address = IP_COM;
    wMBusMode = wMBus_Mode;
    wMBusRadioChannel = wMBus_Radio_Channel;
    Port_Wireless = Port;
    Add_TimeOut = RemoteTimeout ? 10000 : 0;
    From_DLL = FromDLL;
    Decoder.From_DLL = FromDLL;
    {
        std::lock_guard Guard(Step_Lock);
        Begin_Result();
    }
    if (SelHard == shEthernet) {
        bool Bound = false;
        for (const TUDPBinding &B : UDP_Server.Bindings())
            Bound = Bound || B.Port == Port;
        if (!Bound) {
            UDP_Server.SetActive(false);
            UDP_Server.ClearBindings();
            UDP_Server.AddBinding(Port);
        }
        UDP_Server.SetActive(true);
    } else {
        Comm->SetDeviceName(ComPort);
        Comm->Open();
        Serial_Buffer.clear();
    }
    Step_Scan = 0;
    FStopScan = false;
    FAbortScan = false;
    FInScan = true;
    return true;
}

// The converter's address and the counters of the scan result start afresh.
void TMBusScanDecode::Begin_Result()
{
    Converter_IP = Dotted_IPv4(IP_Address);
    FReceived = 0;
    FTelegrams = 0;
    FFailed_Step = -1;
    FFailure.clear();
    Lost_Base = UDP_Server.DroppedDatagrams();
    Answer_Arrived = false;
    Answer_Rule = akAny;
    Key_Asked = false;
    FKey_Failures = 0;
    FListened = false;
}

uint64_t TMBusScanDecode::Lost_Datagrams() const
{
    return UDP_Server.DroppedDatagrams() - Lost_Base;
}

bool TMBusScanDecode::Listening_Without_Key() const
{
    std::lock_guard Guard(Step_Lock);
    const int Step = Step_Scan;
    return (Step == Step_Telit_Listening || Step == Step_RadioCrafts_Listening) && !Key_Asked;
}

TKey_Target TMBusScanDecode::Key_Programming() const
{
    std::lock_guard Guard(Step_Lock);
    return Key_Target;
}

void TMBusScanDecode::UDP_Read(const uint8_t *Data, size_t Count)
{
    Read_Datagram(Data, Count, nullptr, 0);
}

void TMBusScanDecode::Read_Datagram(const uint8_t *Data, size_t Count, const QString *IP, uint16_t Port)
{
    {
        std::lock_guard Guard(Step_Lock);
        if (IP && !From_Converter(*IP, Port))
            return;
        FReceived += 1;
        if (MBusType == mtWireless && Wireless_Receive_Message) {
            // A forwarded telegram; a datagram longer than the answer
            // buffer is cut to it.
            const int32_t Expected = Count == 0 ? -1 : RadioModule == rmTelit ? Data[0] + 3 : Data[0] + 1;
            if (size_t(Expected) == Count) {
                FTelegrams += 1;
                Decoder.Set_Answer(Data, Count);
                try {
                    Decoder.Decode_Wireless_Telegram(RadioModule);
                } catch (...) {
                }
            }
        } else {
            // A telegram forwarded while the module is being set after
            // listening began is a telegram too, though not taken.
            if (MBusType == mtWireless && FListened && Count >= 1 &&
                Count == size_t(Data[0]) + (RadioModule == rmTelit ? 3 : 1))
                FTelegrams += 1;
            Take_Answer(Data, Count);
        }
    }
    Clock->Received();
}

size_t Take_Serial_Frame(std::vector<uint8_t> &Buffer)
{
    // Bytes that cannot start a frame are line noise.
    size_t Skip = 0;
    while (Skip < Buffer.size() && Buffer[Skip] != 0xE5 && Buffer[Skip] != 0x10 && Buffer[Skip] != 0x68)
        ++Skip;
    Buffer.erase(Buffer.begin(), Buffer.begin() + ptrdiff_t(Skip));
    if (Buffer.empty())
        return 0;
    size_t Len = 0;
    if (Buffer[0] == 0xE5)
        Len = 1;
    else if (Buffer[0] == 0x10)
        Len = 5;
    else if (Buffer.size() >= 2)
        Len = size_t(Buffer[1]) + 6;
    return Len != 0 && Buffer.size() >= Len ? Len : 0;
}

void TMBusScanDecode::Listen_Telegrams(TRadioModule Module)
{
    std::lock_guard Guard(Step_Lock);
    MBusType = mtWireless;
    Decoder.MBusType = mtWireless;
    RadioModule = Module;
    Wireless_Receive_Message = true;
}

// Serial answers: the bytes gathered from the port are one answer once they
// form a whole M-Bus frame (E5, a short frame or a long frame).
void TMBusScanDecode::Poll_Serial_Answer()
{
    if (!Comm->Enabled())
        return;
    while (Comm->InQueCount() > 0) {
        uint8_t Buf[512];
        const int N = Comm->Read(Buf, int(sizeof Buf));
        if (N <= 0)
            break;
        Serial_Buffer.insert(Serial_Buffer.end(), Buf, Buf + N);
    }
    // Frames that are not the answer waited for are dropped, as on UDP.
    while (const size_t Len = Take_Serial_Frame(Serial_Buffer)) {
        FReceived += 1;
        Take_Answer(Serial_Buffer.data(), Len);
        Serial_Buffer.erase(Serial_Buffer.begin(), Serial_Buffer.begin() + ptrdiff_t(Len));
        Clock->Received();
    }
}

void TMBusScanDecode::Send_Command(const QString &Cmd, uint16_t Port)
{
    Answer_Arrived = false;
    Answer_Rule = akAny;
    UDP_Server.Send(IP_Address, Port, Cmd);
    Start_Send = Clock->GetTickCount();
    Clock->Sent();
}

void TMBusScanDecode::Send_Command(const char *Cmd, uint16_t Port)
{
    Send_Command(QString::fromLatin1(Cmd), Port);
}

void TMBusScanDecode::Send_Command(uint16_t Port)
{
    Answer_Arrived = false;
    Answer_Rule = akAny;
    if (Select_Hardware == shEthernet)
        UDP_Server.SendBuffer(IP_Address, Port, Req_Array.data(), Req_Array.size());
    else
        Comm->Write(Req_Array.data(), int(Req_Array.size()));
    Start_Send = Clock->GetTickCount();
    Clock->Sent();
}

// The end of either dialogue: the endpoint goes inactive or the port closes.
void TMBusScanDecode::End_Link()
{
    // The listener may be waiting for the step lock; it must be able to
    // finish before it is stopped.
    if (Step_Locked)
        Step_Lock.unlock();
    try {
        if (Select_Hardware == shEthernet)
            UDP_Server.SetActive(false);
        else
            Comm->Close();
    } catch (...) {
        if (Step_Locked)
            Step_Lock.lock();
        throw;
    }
    if (Step_Locked)
        Step_Lock.lock();
}
