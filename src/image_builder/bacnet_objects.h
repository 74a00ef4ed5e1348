#pragma once

// The BACnet object table and its mnemonic pool: the 67584-byte object area at
// the start of bank1 (and of the second images of the Modbus master types).

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

constexpr int BACnet_Obj_Type_Count = 20;
// The 20 object-type names of the access-table files, in the order of reading
// and of the records; the index is the counter's index.
extern const std::array<const char *, BACnet_Obj_Type_Count> BACnet_Obj_Types;

struct TBACnet_Obj_Rec
{
    uint32_t Position = 0;
    uint16_t Eng_Unit = 0;
    uint8_t Length = 0;
    uint8_t Flags = 0;      // bit 0 write list, bit 1 swap
    uint32_t Mnemonic_Addr = 0;
    uint16_t Instance = 0;
    uint8_t Bit = 0;
};

constexpr int BACnet_Obj_Records = 2048;   // in memory
constexpr int BACnet_Pool_Size = 0x8800;   // 34816 bytes
constexpr int BACnet_Obj_Area_Size = 67584;

struct TBACnet_Obj_Table
{
    std::array<TBACnet_Obj_Rec, BACnet_Obj_Records> Recs;
    std::array<uint8_t, BACnet_Pool_Size> Pool;
    int Count = 0;     // records filled
    int Pool_Len = 1;  // pool bytes in use (byte 0 is the empty mnemonic)
};

extern TBACnet_Obj_Table BACnet_Objects;   // bank1
extern TBACnet_Obj_Table BACnet_Objects_2; // second images of types 0 and 3

// Which lists of the file the reader takes; type 18 reads only one by its
// direction ("DMX_DMX"), which its builder sets before reading.
enum TObj_Lists { olBoth, olRead_Only, olWrite_Only };
extern TObj_Lists BACnet_Obj_Lists;
void BACnet_Obj_Lists_Reset(); // both lists; Build_Bin_Config calls it

// Records emitted by the current mnemonic mode: 1023 with 32-character
// mnemonics (Desc_Chars_32), else 2047.
int BACnet_Obj_Emitted();

void Clear_BACnet_Objects();
void Clear_BACnet_Objects_2();

// Sets Obj_Area_Base from Build_Converter_Type and reads the object table file
// (Build_Files.File_BACnet_1) into BACnet_Objects, adding 1 to the layout-A
// counter (Gen_Par.Obj_Count) of each record's type. A row without a mandatory
// attribute, more records than the area emits, or a full pool is a build error.
// The layout-B builders copy Obj_Area_Base into their block themselves.
void Read_BACnet_Objects();
// The same into BACnet_Objects_2 with the given base, for the first 19 types
// only; counts into Counters (the K64 block's counters, by the same index).
// The caller stores Base into its block.
void Read_BACnet_Objects_2(uint32_t Base, std::array<uint32_t, BACnet_Obj_Type_Count> &Counters);

// Write the object area at Pos; return Pos + 67584.
int32_t Write_BACnet_Objects(int32_t Pos);
int32_t Write_BACnet_Objects_2(int32_t Pos, TBankBuffer &Buf);
// One record as the image holds it: 16 bytes.
void Write_BACnet_Obj_Rec(TBinWriter &W, const TBACnet_Obj_Rec &R);
// Shared emitter of a table (also used by the M-Bus builders).
int32_t Write_BACnet_Object_Area(const TBACnet_Obj_Table &Table, int32_t Pos, TBankBuffer &Buf);
