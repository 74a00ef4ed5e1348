// fuzz-lib: lw_mbus
// Any bytes as a meter's RSP_UD answer, as the first frame of a slave and as
// a follow-up frame, and as a data area of a wired line and of a telegram:
// decoding stays inside the bytes received and every record it keeps lies
// within them.
#include "mbus/decoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static TMBusDecoder Decoder;
    Decoder.Set_Answer(Data, Size);
    bool Complete = false;
    Decoder.MBusType = mtWired;
    const int Index = Decoder.Read_RSP_UD_Header(-1, Complete);
    if (Index >= 0)
        Decoder.Read_RSP_UD_Header(Index, Complete);

    for (const TMBusType Type : {mtWired, mtWireless}) {
        Decoder.MBusType = Type;
        TVariableList List;
        Decoder.Decode_Data_Records(List, Decoder.Ans_Len - 1, 0);
        // Each record takes at least its DIF (and a value byte for each nbyte).
        if (List.Count() > Decoder.Ans_Len)
            std::abort();
        for (int I = 0; I < List.Count(); ++I)
            if (List[I]->nbyte < 0 || List[I]->nbyte > Decoder.Ans_Len || List[I]->numdife > TMBusDecoder::Max_DIFE)
                std::abort();
    }
    Wired_Slave_List.Clear();
    return 0;
}
