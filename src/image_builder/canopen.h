#pragma once

// The CANopen image (converter type 8): object area, the SDO server tables,
// block A, the SDO client and PDO tables and the broadcast distribution table.

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct TCANopen_Rec
{
    uint32_t COB_ID = 0;      // 0
    uint16_t Index = 0;       // 4
    uint8_t Sub_Index = 0;    // 6
    uint8_t Device_ID = 0;    // 7
    uint32_t Time = 0;        // 8: poll time, time-out or send time
    std::array<uint16_t, 8> Addr; // 12: exchange-area address of data byte 1..8
    uint8_t NByte = 0;        // 28
    uint8_t Mode = 0;         // 29
    TCANopen_Rec() { Addr.fill(0xFFFF); }
};

// The six tables in image order of their counts (block A 204..224) and
// addresses (264..284).
enum TCANopen_Table { coSDO_Server_Read, coSDO_Server_Write, coSDO_Client_Read, coSDO_Client_Write,
                      coReceive_PDO, coTransmit_PDO, coTable_Count };
extern std::array<std::vector<TCANopen_Rec>, coTable_Count> CANopen_Tables;
int CANopen_Table_Size(int Table);
uint32_t CANopen_Table_Addr(int Table);

void Clear_CANopen_Tables();
void Read_Gen_Par_CANopen();
// More rows than a table holds is a build error.
void Read_CANopen_Access();
int32_t Write_CANopen_Table(int Table, int32_t Pos);
void Write_Bank_CANopen();
void Build_Bin_CANopen();
