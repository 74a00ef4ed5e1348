#pragma once

// The KNX image (converter types 16 and 2016): object area, block B, the
// 512-entry KNX table and the broadcast distribution table.

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TKNX_Req
{
    uint32_t Poll_Time = 0;   // 0
    uint32_t Time_Out = 0;    // 4
    uint8_t Priority = 0;     // 8
    uint8_t Length = 0;       // 9
    uint16_t Flags = 0;       // 10
    uint16_t APCI = 0;        // 12
    uint16_t Source = 0;      // 14
    uint16_t Destination = 0; // 16
    uint16_t Position = 0;    // 18
    float Factor = 0;         // 20
};

constexpr int KNX_Table_Entries = 512;
constexpr int KNX_Req_Size = 24;
extern std::array<TKNX_Req, KNX_Table_Entries> KNX_Table;

// area x 4096 + line x 256 + device of an individual address, unmasked.
int32_t KNX_Device_Address(const QString &Text);
// The 16-bit table value of a group (Group) or individual address.
uint16_t KNX_Table_Address(const QString &Text, bool Group);

void Clear_KNX_Table();
void Read_Gen_Par_KNX();
// More enabled rows than the table holds is a build error.
void Read_KNX_Access();
int32_t Write_KNX_Table(int32_t Pos, TBankBuffer &Buf);
void Build_Bin_KNX();
