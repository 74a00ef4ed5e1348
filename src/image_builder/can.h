#pragma once

// The CAN image (converter type 7): object area, the 1024-entry frame table,
// block A and the broadcast distribution table.

#include "image_builder/bin_writer.h"

#include <array>
#include <cstdint>

struct TCAN_Frame_Rec
{
    uint32_t Identifier = 0;  // 0: bit 31 for a 29-bit frame
    uint32_t Send_Period = 0; // 4
    uint32_t Time_Out = 0;    // 8
    uint8_t Direction = 0;    // 13: 0 received, 1 sent
    uint8_t Length = 0;       // 14
    std::array<uint16_t, 8> Slots; // 16: exchange byte of each data byte, 0xFFFF none
    TCAN_Frame_Rec() { Slots.fill(0xFFFF); }
};

constexpr int CAN_Frame_Entries = 1024;
extern std::array<TCAN_Frame_Rec, CAN_Frame_Entries> CAN_Frames;

// CAN bit rate of a "CAN_BAUDRATE" list index.
uint32_t CAN_Baud_Rate(int32_t Index);

void Clear_CAN_Frames();
void Read_Gen_Par_CAN();
// More than 1024 frames in all is a build error.
void Read_CAN_Frames();
void Write_Bank_CAN();
void Build_Bin_CAN();
