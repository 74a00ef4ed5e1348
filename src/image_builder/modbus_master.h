#pragma once

// The Modbus images: bank1 of converter types 0 (RTU master), 2 (RTU slave),
// 3 (TCP master) and 4 (TCP slave), the request tables of the master types and
// their K64 and ESP32 second images.

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TModbus_Req
{
    uint16_t Position = 0;     // 0
    uint16_t Bit = 0;          // 2
    uint32_t Poll_Time = 0;    // 4
    uint8_t Slave_ID = 0;      // 8
    uint8_t Function = 0;      // 9
    uint16_t Address = 0;      // 10
    uint16_t NPoint = 0;       // 12
    uint16_t Port = 0;         // 14
    uint32_t IP_Address = 0;   // 16: first dotted part most significant
    uint32_t Max_Error = 0;    // 24
    uint8_t Operation = 0;     // 28 (conversion flags in the second table)
    uint8_t Conv_Flags = 0;    // 29 (operation code in the second table)
    uint8_t Resp_Bytes = 0;    // 30
    uint8_t Options = 0;       // 31
};

constexpr int Modbus_Requests_Max = 1024;
constexpr int Modbus_Req_Size = 32;
extern std::array<TModbus_Req, Modbus_Requests_Max> Modbus_Requests;
extern std::array<TModbus_Req, Modbus_Requests_Max> Modbus_Requests_2;

// Function code of a "Type" text; Write selects the write column.
int Modbus_Function_Code(const QString &Type, bool Write, int NPoint);
int Modbus_Operation_Code(const QString &Text);

void Clear_Modbus_Requests();
void Clear_Modbus_Requests_2();
// Read "ModbusM_SetAccess.xml" / "ModbusTCPM_SetAccess.xml" into both tables;
// return the number of requests. More than 1024 in all is a build error.
int Read_Modbus_Master_Access();
int Read_Modbus_TCP_Master_Access();

void Read_Gen_Par_ModbusM();
void Read_Gen_Par_ModbusS();
void Read_Gen_Par_ModbusTCPM();
void Read_Gen_Par_ModbusTCPS();

// Emits the 1024 records of a table at Pos; returns Pos + 32768.
int32_t Write_Modbus_Table(const std::array<TModbus_Req, Modbus_Requests_Max> &Table, int32_t Pos, TBankBuffer &Buf);
int32_t Write_Modbus_Requests_2(int32_t Pos, TBankBuffer &Buf);
// bank1 of the four types: object area, request area, block A.
void Write_Modbus_Requests();

void Build_Bin_ModbusM();
void Build_Bin_ModbusS();
void Build_Bin_ModbusTCPM();
void Build_Bin_ModbusTCPS();
