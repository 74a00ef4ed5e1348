#pragma once

// General-parameter block layout B (2048 bytes at 0x68000 of the DeviceNet
// slave, KNX and DMX images).

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

class TParGen_Reader;

struct TGen_Par_B
{
    uint32_t Baud_Fieldbus = 125000;    // 0
    uint32_t Baud_Ser = 9600;           // 12
    uint16_t Data_Bits = 8;             // 16
    uint16_t Parity = 0;                // 18
    uint32_t DNet_Address = 0;          // 28
    uint8_t IP[4] = {192, 168, 0, 10};  // 40
    uint8_t SM[4] = {255, 255, 255, 0}; // 44
    uint8_t GAT[4] = {255, 255, 255, 255}; // 48
    uint16_t Port_10000 = 10000;        // 52
    uint16_t Port_10001 = 10001;        // 54
    uint16_t Port_10001_2 = 10001;      // 56
    uint16_t BACnet_Port = 0;           // 58
    uint32_t Baud_9600 = 9600;          // 60
    uint16_t Data_Bits_2 = 8;           // 64
    QString Name_Sta;                   // 80, 16 bytes
    uint8_t Model_Code = 0;             // 96
    uint32_t NB_In = 0;                 // 116
    uint32_t NB_Out = 0;                // 120
    uint32_t Obj_Area_Addr = 0;         // 248
    uint8_t MSTP_MAC = 0;               // 256
    uint8_t MSTP_Max_Master = 0;        // 257
    uint8_t MSTP_Max_Info_Frames = 0;   // 258
    uint16_t MSTP_Network = 0;          // 270
    uint32_t Dev_Instance = 0;          // 308
    // By index of BACnet_Obj_Types; the first 18 at 312..380 in the block's
    // order, OCTET STRING (18) at 1792.
    std::array<uint32_t, 19> Obj_Count = {};
    uint32_t MSTP_Baud = 0;             // 400
    uint8_t MSTP_Parity = 0;            // 424
    uint32_t KNX_Table_Addr = 0;        // 444
    uint32_t KNX_Table_Addr_2 = 0;      // 448
    uint32_t Field_452 = 0;             // 452
    uint32_t KNX_Entries = 0;           // 456
    uint16_t KNX_Port = 3671;           // 460
    uint16_t KNX_Address = 0;           // 462
    uint16_t DMX_In_Channels = 0;       // 476
    uint16_t DMX_Out_Channels = 0;      // 478
    uint32_t DMX_Defaults_Addr = 0;     // 480
    uint32_t BDT_Flags = 0;             // 1380
    uint32_t BDT_Addr = 0;              // 1384
};

extern TGen_Par_B Gen_Par_B;

void Default_Gen_Par_B();
// Copies the object reader's counters (the layout-A record's) into the block:
// the 18 counts at 312..380, and the OCTET STRING count when With_Octet.
void Set_Object_Counts_B(bool With_Octet);
// Packs the block into Bank_Buf at Pos; returns Pos + 2044, the position of
// its checksum. The caller advances its length by 2048.
int32_t Write_Gen_Par_B(int32_t Pos);

// The BACnet settings shared by the layout-B readers: type, mnemonic length,
// address, mask and gateway (the defaults given), and the BACnet/IP branch
// (port at 58, name, instance at 308). Returns the BACnet type read.
int32_t Read_Gen_Par_B_BACnet(const TParGen_Reader &P, const uint8_t Ip[4], const uint8_t Gat[4]);
