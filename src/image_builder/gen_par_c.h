#pragma once

// General-parameter block layout C (2048 bytes at 0x68000 of the SNMP models,
// converter types 17 and 19).

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TGen_Par_C
{
    uint32_t Fixed_125000 = 125000;     // 0
    uint32_t Baud_Ser = 9600;           // 12
    uint16_t Data_Bits = 8;             // 16
    uint16_t Parity = 0;                // 18
    uint8_t IP[4] = {192, 168, 2, 205}; // 40: the SNMP-side interface
    uint8_t SM[4] = {255, 255, 255, 0}; // 44
    uint8_t GAT[4] = {255, 255, 255, 255}; // 48
    uint16_t Port_10000 = 10000;        // 52
    uint16_t Port_10001 = 10001;        // 54
    uint16_t BACnet_Port = 10001;       // 56
    uint16_t Field_58 = 0;              // 58
    uint32_t Baud_Ser_2 = 9600;         // 60
    uint16_t Data_Bits_2 = 8;           // 64
    uint16_t Parity_2 = 0;              // 66
    QString Name_Sta;                   // 80, 16 bytes
    uint8_t Model_Code = 0;             // 96
    uint32_t Exch_In = 0;               // 116
    uint32_t Exch_Out = 0;              // 120
    uint32_t Obj_Area_Addr = 0;         // 248
    uint8_t MSTP_MAC = 0;               // 256
    uint8_t MSTP_Max_Master = 0;        // 257
    uint8_t MSTP_Max_Info_Frames = 0;   // 258
    // 268: AI, AO, BI, BO, CHARACTERSTRING, POSITIVE INTEGER, LARGE ANALOG, DATETIME
    std::array<uint32_t, 8> Counts_268 = {};
    uint32_t Field_300 = 0;             // 300
    uint8_t BACnet_IP[4] = {}, BACnet_SM[4] = {}, BACnet_GAT[4] = {}; // 304, 308, 312
    uint16_t MSTP_Network = 0;          // 318
    uint32_t Dev_Instance = 0;          // 352
    uint32_t Field_356 = 0;             // 356
    uint32_t N_Requests = 0;            // 364
    uint32_t Req_Table_Addr = 0;        // 368
    // 372: AV, BV, INTEGER, MSI, MSO, MSV, LSP, LSZ, ACCESS DOOR, ACCUMULATOR
    std::array<uint32_t, 10> Counts_372 = {};
    uint32_t MSTP_Dev_Instance = 0;     // 412
    std::array<uint32_t, 4> Trap_Tables = {}; // 416: counts and addresses (type 17)
    uint32_t SNMP_Flags = 0;            // 432 (type 17)
    QString Agent_Name, Contact, Location; // 440, 456, 472: 16 bytes each
    QString V3_User;                    // 488: 20 bytes
    QString V3_Auth_Pass, V3_Priv_Pass; // 508, 524: 16 bytes each
    uint32_t Octet_String_Count = 0;    // 576
};

extern TGen_Par_C Gen_Par_C;

void Default_Gen_Par_C();
// Copies the 19 counters of the layout-A record into the block (no field for
// BIT STRING VALUE).
void Set_Object_Counts_C();
// Packs the block at Pos of Bank_Buf; returns Pos + 2048.
int32_t Write_Gen_Par_C(int32_t Pos);
