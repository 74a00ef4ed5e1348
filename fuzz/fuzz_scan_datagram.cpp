// fuzz-lib: lw_mbus
// Any bytes as a datagram from the converter: as the answer of a wired step
// (the answer checks and, for a valid long frame, its decoding), as a
// forwarded telegram while listening to either radio module, and as bytes
// from a serial line cut into frames. Nothing is read or written beyond the
// answer buffer.
#include "mbus/scan_decode.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static TMBusScanDecode *Scanner = new TMBusScanDecode;
    static TMBusScanDecode *Listener = [] {
        auto *L = new TMBusScanDecode;
        L->Listen_Telegrams(rmTelit);
        return L;
    }();
    if (Size < 1)
        return 0;
    Scanner->UDP_Read(Data + 1, Size - 1);
    (void)Scanner->Is_E5();
    (void)Scanner->Is_No_Slave();
    (void)Scanner->Answer_Is("\n\rDone!");
    if (Scanner->Is_Valid_Long_Frame()) {
        // Decoding runs through the dialogue's step; the frame checks above
        // are what let it in, so the decoder sees what they pass.
        TMBusDecoder D;
        D.Set_Answer(Data + 1, Size - 1);
        bool Complete = false;
        D.Read_RSP_UD_Header(-1, Complete);
    }
    Listener->Listen_Telegrams((Data[0] & 1) ? rmRadioCrafts : rmTelit);
    Listener->UDP_Read(Data + 1, Size - 1);

    std::vector<uint8_t> Line(Data, Data + Size);
    size_t Total = 0;
    while (size_t Len = Take_Serial_Frame(Line)) {
        if (Len > Line.size())
            std::abort();
        Total += Len;
        Line.erase(Line.begin(), Line.begin() + ptrdiff_t(Len));
    }
    if (Total > Size)
        std::abort();
    Wired_Slave_List.Clear();
    Wireless_Slave_List.Clear();
    return 0;
}
