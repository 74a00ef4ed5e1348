// The EN 13757-2 link frames the scanner sends, the radio-module byte
// strings, the recognition of answers and the answer time-outs.

#include "mbus/scan_decode.h"

#include <cstring>
#include <numeric>

namespace {

uint8_t Sum(const std::vector<uint8_t> &V, size_t From, size_t To)
{
    uint8_t S = 0;
    for (size_t I = From; I < To; ++I)
        S = uint8_t(S + V[I]);
    return S;
}

} // namespace

// Long frames addressing a meter: SND_UD with the frame-count bit, or 0x53
// for a fixed "0x5X" C field.
uint8_t TMBusScanDecode::C_Field_SND_UD() const
{
    return Fix_C_Field && Fix_C_Field_Value == 0 ? 0x53 : 0x73;
}

void TMBusScanDecode::Build_SND_NKE(uint8_t A)
{
    Req_Array = {0x10, 0x40, A, uint8_t(0x40 + A), 0x16};
}

void TMBusScanDecode::Build_REQ_UD2(uint8_t A, int32_t N)
{
    uint8_t C;
    if (Fix_C_Field)
        C = Fix_C_Field_Value != 0 ? 0x7B : 0x5B;
    else
        C = N % 2 == 0 ? 0x7B : 0x5B;
    Req_Array = {0x10, C, A, uint8_t(C + A), 0x16};
}

void TMBusScanDecode::Build_App_Reset(uint8_t A)
{
    const uint8_t C = C_Field_SND_UD();
    Req_Array = {0x68, 0x03, 0x03, 0x68, C, A, 0x50, uint8_t(C + A + 0x50), 0x16};
}

int32_t &TMBusScanDecode::Digit(int K)
{
    int32_t *D[8] = {&Index_A, &Index_B, &Index_C, &Index_D, &Index_E, &Index_F, &Index_G, &Index_H};
    return *D[K];
}

void TMBusScanDecode::Build_Select_Secondary()
{
    auto Nibble = [](int32_t D) { return uint8_t(D < 0 ? 0x0F : D & 0x0F); };
    auto Pair = [&](int32_t High, int32_t Low) { return uint8_t(Nibble(High) << 4 | Nibble(Low)); };
    Req_Array = {0x68, 0x0B, 0x0B, 0x68, C_Field_SND_UD(), 0xFD, 0x52,
                 Pair(Index_G, Index_H), Pair(Index_E, Index_F), Pair(Index_C, Index_D), Pair(Index_A, Index_B),
                 0xFF, 0xFF, 0xFF, 0xFF};
    Req_Array.push_back(Sum(Req_Array, 4, Req_Array.size()));
    Req_Array.push_back(0x16);
}

void TMBusScanDecode::Build_Set_MBus_Line()
{
    // The parity byte of an unknown choice keeps what the buffer held.
    const uint8_t Old_Parity = Req_Array.size() > 16 ? Req_Array[16] : 0;
    const char *Head = "Morvik_S_M:";
    Req_Array.assign(Head, Head + 11);
    const uint32_t B = uint32_t(Baudrate);
    Req_Array.insert(Req_Array.end(), {uint8_t(B >> 24), uint8_t(B >> 16), uint8_t(B >> 8), uint8_t(B), 0x2C});
    switch (Parity) {
    case 0: Req_Array.push_back(0); break;
    case 1: Req_Array.push_back(2); break;
    case 2: Req_Array.push_back(1); break;
    default: Req_Array.push_back(Old_Parity); break;
    }
}

void TMBusScanDecode::Build_RC_Config()
{
    uint8_t M;
    switch (wMBusMode) {
    case 5: M = 0x01; break;
    case 11: M = 0x0A; break;
    case 15: M = 0x11; break;
    case 17: M = 0x10; break;
    default: M = 0x03; break;
    }
    Req_Array = {0x03, M, 0x04, 0x00, 0x05, 0x01, 0x12, 0x01, 0x16, 0x17, 0x3A, 0x01, 0x3D, 0x02, 0x37, 0x01};
}

void TMBusScanDecode::Build_RC_Clear_Key()
{
    Req_Array.assign(8, 0x00);
}

// The identity and key of the meter as they were when its programming
// started (the list may change meanwhile).
void TMBusScanDecode::Build_RC_Meter_Ident()
{
    const TKey_Target &M = Key_Target;
    const uint32_t A = uint32_t(M.Address);
    Req_Array = {uint8_t(A), uint8_t(A >> 8), uint8_t(A >> 16), uint8_t(A >> 24), uint8_t(M.Manufacturer),
                 uint8_t(M.Manufacturer >> 8), M.Version, M.Device_Type};
}

void TMBusScanDecode::Build_RC_Key()
{
    Req_Array.assign(Key_Target.Key.begin(), Key_Target.Key.end());
}

void TMBusScanDecode::Build_Byte(uint8_t B)
{
    Req_Array = {B};
}

int32_t TMBusScanDecode::Short_TimeOut() const
{
    return 330000 / (Baudrate > 0 ? Baudrate : 1) + 50 + 400 + Add_TimeOut;
}

int32_t TMBusScanDecode::Long_TimeOut() const
{
    return 3245000 / (Baudrate > 0 ? Baudrate : 1) + 50 + 400 + Add_TimeOut;
}

bool TMBusScanDecode::TimeOut_Elapsed()
{
    const uint64_t S = Start_Send;
    const uint64_t T = uint32_t(TimeOut_Calc);
    const uint64_t N = Clock->GetTickCount();
    return N < S || N > S + T;
}

bool TMBusScanDecode::Is_E5() const
{
    return Answer_Arrived && Decoder.Ans_Len == 1 && Decoder.Ans_Array[0] == 0xE5;
}

bool Valid_Long_Frame(const uint8_t *A, size_t L)
{
    if (L <= 21 || A[0] != 0x68 || A[3] != 0x68 || A[1] != A[2] || A[L - 1] != 0x16)
        return false;
    uint8_t S = 0;
    for (size_t I = 4; I <= L - 3; ++I)
        S = uint8_t(S + A[I]);
    return A[L - 2] == S;
}

bool TMBusScanDecode::Is_Valid_Long_Frame() const
{
    return Valid_Long_Frame(Decoder.Ans_Array, size_t(Decoder.Ans_Len));
}

bool TMBusScanDecode::Is_No_Slave() const
{
    static const uint8_t No_Slave[10] = {0x4E, 0x4F, 0x5F, 0x53, 0x4C, 0x41, 0x56, 0x45, 0x0A, 0x0D};
    return Decoder.Ans_Len == 10 && std::memcmp(Decoder.Ans_Array, No_Slave, 10) == 0;
}

bool TMBusScanDecode::Answer_Is(const char *Text) const
{
    const size_t N = std::strlen(Text);
    return size_t(Decoder.Ans_Len) == N && std::memcmp(Decoder.Ans_Array, Text, N) == 0;
}
