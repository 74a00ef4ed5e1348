// fuzz-lib: lw_os
// fuzz-seconds: 5
// Datagrams on the echo socket come from the network: any bytes, as the
// datagram socket hands them over or with their IP header as the raw socket
// does, are a reply to our request, an error that quotes it, or nothing; a
// reply never counts more payload than arrived. Input: one byte of flags
// (bit 0: raw socket, bit 1: sent from another address), two bytes of the
// request's identifier, then the datagram.
#include "platform/os/icmp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 3)
        return 0;
    const bool raw = Data[0] & 1;
    const uint32_t to = 0x0100007F;
    const uint32_t from = (Data[0] & 2) ? 0x0200007F : to;
    const uint16_t id = uint16_t(Data[1] << 8 | Data[2]);
    const uint8_t *pkt = Data + 3;
    const size_t len = Size - 3;
    const std::optional<TEchoReply> r = Icmp_Parse_Reply(pkt, len, raw, from, to, id);
    if (!r)
        return 0;
    switch (r->Status) {
    case TEchoStatus::Replied:
        if (r->BytesReceived < 0 || size_t(r->BytesReceived) + 8 > len)
            std::abort();
        if (raw && from != to)
            std::abort(); // a raw socket sees every reply: only ours counts
        break;
    case TEchoStatus::Error:
        if (!raw || r->BytesReceived != 0 || r->Reason.isEmpty())
            std::abort();
        break;
    case TEchoStatus::Timeout:
        std::abort(); // only the clock gives a time-out
    }
    return 0;
}
