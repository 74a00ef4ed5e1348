#pragma once

// The parameter block of the second images of the Modbus master types (0 and
// 3): one 2048-byte block for the K64 processor and again for the ESP32, each
// followed in its own bank file by a second object area and request table.

#include "image_builder/bin_writer.h"

#include <array>
#include <cstdint>

// Kept in memory exactly in file layout; fields are set by offset.
struct TGen_Par_K64
{
    std::array<uint8_t, 2048> Bytes = {};

    void Set_U8(int Off, uint32_t V) { Bytes[size_t(Off)] = uint8_t(V); }
    void Set_U16(int Off, uint32_t V);
    void Set_U32(int Off, uint32_t V);
    void Set_IP(int Off, const uint8_t B[4]);
    uint32_t U32(int Off) const;
    // Object counters by index of BACnet_Obj_Types, counted by the second
    // object reader; the first 18 go to 312..380 in the block's own order and
    // OCTET STRING to 1792 by Store_Counts.
    std::array<uint32_t, 20> Obj_Count = {};
};

extern TGen_Par_K64 Gen_Par_K64;

void Default_Gen_Par_K64();
// Copies Obj_Count into the block's count fields.
void Store_K64_Counts();
// Stores the checksum into the record and the 2048 bytes into Buf at Pos;
// returns Pos + 2048.
int32_t Write_Gen_Par_K64(int32_t Pos, TBankBuffer &Buf);

// The offsets of the 18 object counts of the layout-B and K64 blocks (312..380)
// by index of BACnet_Obj_Types; -1 for OCTET STRING and BIT STRING VALUE.
int Block_B_Count_Offset(int Type_Index);
