#pragma once

// The SNMP agent image (converter type 17): object area, block C and the two
// 256-record trap tables (read and write).

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TSNMP_Trap_Rec
{
    uint16_t Position = 0;   // 0
    uint16_t Bit = 0;        // 2
    uint16_t Size_Bits = 0;  // 4
    uint8_t Conversion = 0;  // 6
    uint8_t Flags = 0;       // 7
    uint32_t Time = 0;       // 8
    QString Community;       // 12, 16 bytes
    QString Description;     // 28, 16 bytes
    uint32_t IP_Address = 0; // 44: first dotted number most significant
};

constexpr int SNMP_Trap_Records = 256;
constexpr int SNMP_Trap_Rec_Size = 48;
extern std::array<TSNMP_Trap_Rec, SNMP_Trap_Records> SNMP_Trap_Read;
extern std::array<TSNMP_Trap_Rec, SNMP_Trap_Records> SNMP_Trap_Write;

uint8_t SNMP_Trap_Conversion(const QString &Text);
void Clear_SNMP_Traps();
void Read_Gen_Par_SNMP_Agent();
// More enabled rows in a list than its table holds is a build error.
void Read_SNMP_Traps();
int32_t Write_SNMP_Traps(int32_t Pos, TBankBuffer &Buf);
void Build_Bin_SNMP_Agent();
