// fuzz-lib: lw_mbus
// Any bytes as a datagram forwarded by either radio module: the meter is
// found or added, then the same telegram is decoded again with a key entered,
// so the decryption of modes 5 and 7 runs on garbage too. Nothing is read
// beyond the datagram and the list keeps one entry per meter.
#include "mbus/decoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    // The first byte picks the radio module and the key.
    const TRadioModule Module = (Data[0] & 1) ? rmRadioCrafts : rmTelit;
    static TMBusDecoder Decoder;
    Decoder.MBusType = mtWireless;
    const std::vector<uint8_t> Datagram(Data + 1, Data + Size);

    Decoder.Set_Answer(Datagram.data(), Datagram.size());
    Decoder.Decode_Wireless_Telegram(Module);
    for (int I = 0; I < Wireless_Slave_List.Count(); ++I) {
        TSlave_wMBus *M = Wireless_Slave_List[I];
        for (int K = 0; K < 16; ++K)
            M->Key[size_t(K)] = (Data[0] & 2) ? uint8_t(K) : uint8_t(0xA5 ^ K);
        M->Enable_Key = true;
    }
    Decoder.Set_Answer(Datagram.data(), Datagram.size());
    Decoder.Decode_Wireless_Telegram(Module);
    if (Wireless_Slave_List.Count() > 1)
        std::abort();
    Wireless_Slave_List.Clear();
    return 0;
}
