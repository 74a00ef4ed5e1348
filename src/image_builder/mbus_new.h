#pragma once

// The new-generation M-Bus image: bank1 of the wireless M-Bus model (type 21),
// bank3 and the two ESP32 images of the M-Bus models (types 1 and 20).
//
// Image in Bank_Buf_3 (device address 0x4F800 + file offset): object area,
// wireless area (0x7C00 bytes), wireless meter table (32 x 32 bytes), block D,
// wired area (at most 0xF800 bytes).

#include "image_builder/bin_writer.h"

#include <array>
#include <cstdint>

struct TWMBus_Key_Rec
{
    uint16_t ManID = 0;
    uint32_t Address = 0;
    uint8_t Version = 0;
    uint8_t Dev_Type = 0;
    uint8_t Key[16] = {};
    uint8_t Key_Enable = 0;
};

constexpr int WMBus_Key_Entries = 32;
extern std::array<TWMBus_Key_Rec, WMBus_Key_Entries> WMBus_Key_Table;
extern int Wireless_Meter_Count;

// The messages of an M-Bus area that does not fit its room; the build stops
// with them and writes no bank file.
extern const char *const MBus_Area_Too_Large;
extern const char *const WMBus_Area_Too_Large;

void Build_Bin_WMBus();   // type 21
void Build_Bin_MBus_All(); // types 1 and 20: new generation, then first generation
void Build_Bin_MBus_NG();

void Clear_WMBus_Keys();
// Reads "M_Bus.xml" and builds the wired area (base B) in Bank_Buf and the
// wireless area in Bank_Buf_2, the meter table and the meter count.
void Read_MBus_Nodes_NG(uint32_t B);
int32_t Write_WMBus_Area(int32_t Pos, TBankBuffer &Buf);
int32_t Write_WMBus_Keys(int32_t Pos, TBankBuffer &Buf);
int32_t Write_MBus_Area(int32_t Pos, TBankBuffer &Buf);
