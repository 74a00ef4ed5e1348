#include "image_builder/k64_esp32.h"

#include "image_builder/bacnet_objects.h"

TGen_Par_K64 Gen_Par_K64;

void TGen_Par_K64::Set_U16(int Off, uint32_t V)
{
    Bytes[size_t(Off)] = uint8_t(V);
    Bytes[size_t(Off) + 1] = uint8_t(V >> 8);
}

void TGen_Par_K64::Set_U32(int Off, uint32_t V)
{
    for (int i = 0; i < 4; ++i)
        Bytes[size_t(Off + i)] = uint8_t(V >> (8 * i));
}

void TGen_Par_K64::Set_IP(int Off, const uint8_t B[4])
{
    for (int i = 0; i < 4; ++i)
        Bytes[size_t(Off + i)] = B[i];
}

uint32_t TGen_Par_K64::U32(int Off) const
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | Bytes[size_t(Off + i)];
    return v;
}

int Block_B_Count_Offset(int T)
{
    // Index of BACnet_Obj_Types -> offset: AI, AO, BI, BO, LAV, DTV, PIV, CSV,
    // IV, MSI, MSO, MSV, AV, BV, LSP, LSZ, AD, ACC.
    static const int off[18] = {312, 316, 324, 328, 336, 340, 344, 348, 352,
                                356, 360, 364, 320, 332, 368, 372, 376, 380};
    return T >= 0 && T < 18 ? off[T] : -1;
}

void Default_Gen_Par_K64()
{
    TGen_Par_K64 &k = Gen_Par_K64;
    k = TGen_Par_K64();
    k.Set_U32(0, 125000);
    k.Set_U32(4, 125000);
    k.Set_U32(12, 9600);
    k.Set_U16(16, 8);
    static const uint8_t ip[4] = {192, 168, 2, 205}, sm[4] = {255, 255, 255, 0}, gat[4] = {255, 255, 255, 255};
    k.Set_IP(40, ip);
    k.Set_IP(44, sm);
    k.Set_IP(48, gat);
    k.Set_U16(52, 10000);
    k.Set_U16(54, 10001);
    k.Set_U16(56, 10001);
    for (int i = 436; i < 444; ++i)
        k.Set_U8(i, 8);
}

void Store_K64_Counts()
{
    TGen_Par_K64 &k = Gen_Par_K64;
    for (int t = 0; t < 18; ++t)
        k.Set_U32(Block_B_Count_Offset(t), k.Obj_Count[size_t(t)]);
    k.Set_U32(1792, k.Obj_Count[18]);
}

int32_t Write_Gen_Par_K64(int32_t Pos, TBankBuffer &Buf)
{
    TGen_Par_K64 &k = Gen_Par_K64;
    k.Set_U32(2044, Gen_Par_Checksum(k.Bytes.data()));
    TBinWriter w(Buf, Pos, QStringLiteral("K64 parameter block"));
    w.Bytes(k.Bytes.data(), 2048);
    return w.Pos();
}
