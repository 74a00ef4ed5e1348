// fuzz-lib: lw_mbus
// Any bytes as a datagram from the converter: as the answer of a wired step
// under each kind of wait (the answer rules, the answer checks and, for a
// valid long frame, its decoding), as a forwarded telegram while listening to
// either radio module, and as bytes from a serial line cut into frames.
// Nothing is read or written beyond the answer buffer.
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
    // The first byte chooses the wait: any datagram, E5, a text, the frame of
    // a primary address, or of the meter a selection with wildcards chose.
    switch (Data[0] % 5) {
    case 0: Scanner->Expect(akAny); break;
    case 1: Scanner->Expect(akE5); break;
    case 2: Scanner->Expect(akText, "\n\rDone!"); break;
    case 3: Scanner->Expect_RSP_UD(uint8_t(Data[0] >> 3)); break;
    default:
        for (int K = 0; K < 8; ++K) {
            int32_t *Digit[8] = {&Scanner->Index_A, &Scanner->Index_B, &Scanner->Index_C, &Scanner->Index_D,
                                 &Scanner->Index_E, &Scanner->Index_F, &Scanner->Index_G, &Scanner->Index_H};
            *Digit[K] = (Data[0] >> 3) > K ? K : -1;
        }
        Scanner->Expect_RSP_UD(0xFD);
        break;
    }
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
