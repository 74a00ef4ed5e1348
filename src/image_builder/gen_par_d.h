#pragma once

// General-parameter block layout D: the 2048-byte block of the new-generation
// M-Bus images (bank3 and bank1_ESP32 of types 1 and 20, bank1 of type 21).

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

struct TGen_Par_D
{
    uint32_t Fixed_0 = 125000;               // 0
    uint32_t Fixed_4 = 125000;               // 4
    uint32_t MSTP_Baud = 9600;               // 8
    uint32_t MSTP_Parity = 0;                // 12
    uint8_t IP[4] = {192, 168, 2, 205};      // 40
    uint8_t SM[4] = {255, 255, 255, 0};      // 44
    uint8_t GAT[4] = {255, 255, 255, 255};   // 48
    uint16_t Port_52 = 10000;                // 52
    uint16_t Port_54 = 10001;                // 54
    uint16_t Port_56 = 10001;                // 56
    uint8_t Field_58 = 10;                   // 58
    uint8_t Field_59 = 0;                    // 59
    uint32_t Field_60 = 9600;                // 60
    uint16_t BACnet_Port = 0;                // 76
    QString Name_Sta;                        // 344, 16 bytes
    uint32_t MSTP_Baud_2 = 0;                // 496
    uint32_t Radio_Baud = 0;                 // 504
    uint32_t Meter_Baud = 2400;              // 508
    uint8_t MSTP_Parity_2 = 0;               // 520
    uint8_t Radio_Parity = 0;                // 522
    uint8_t Meter_Parity = 0;                // 523
    uint8_t Line_524[4] = {};                // 524
    uint8_t Radio_Line = 0;                  // 528
    uint8_t Meter_Line = 1;                  // 529
    uint8_t Data_Bits[8] = {8, 8, 8, 8, 8, 8, 8, 8}; // 532
    uint8_t Wireless_Meter_Count = 0;        // 564
    uint8_t Radio_Mode = 0;                  // 568
    uint8_t Field_570 = 191;                 // 570
    uint8_t Radio_Channel = 0;               // 582
    uint8_t Radio_584[3] = {};               // 584
    uint8_t Field_590 = 1;                   // 590
    uint32_t WMBus_Table_Addr = 0x67C00;     // 596
    uint32_t Dev_Instance = 0;               // 636
    std::array<uint32_t, 18> Obj_Count = {}; // 640, by index of BACnet_Obj_Types
    uint32_t MSTP_Dev_Instance = 0;          // 712
    uint8_t MSTP_MAC = 0;                    // 716
    uint8_t MSTP_Max_Master = 0;             // 717
    uint8_t MSTP_Max_Info_Frames = 0;        // 718
    uint16_t MSTP_Network = 0;               // 720
    uint32_t Fixed_C_Field = 0;              // 728
    uint32_t Meter_Ext_TimeOut = 0;          // 872
    uint32_t Obj_Area_Addr = 0;              // 1392 (ESP32 image)
    uint32_t Wired_Area_Addr = 0;            // 1396 (ESP32 image)
    uint8_t IP_Copy[4] = {};                 // 1628 (ESP32 image)
    uint8_t SM_Copy[4] = {};                 // 1632
    uint8_t GAT_Copy[4] = {};                // 1636
};

extern TGen_Par_D Gen_Par_D;
// BACnet device instance of the build, named in the command objects.
extern uint32_t Device_Instance;

void Default_Gen_Par_D();
// Reads "ParGen.xml" (Build_Files.File_ParGen) for Build_Converter_Type into
// Gen_Par_D, Desc_Chars_32 and Device_Instance. Copy also puts the BACnet/IP
// address, mask and gateway into the ESP32 copies at 1628-1639.
void Read_Gen_Par_MBus_NG(bool Copy);
// Packs the block at Pos; returns Pos + 2048.
int32_t Write_Gen_Par_D(int32_t Pos, TBankBuffer &Buf);

// Bit rate of a "BACnet_Ser_Baudrate" code for the converter type (1 has a
// table of its own).
uint32_t MSTP_Baud_Rate_D(int Converter_Type, int32_t Code);
// Bit rate of a "Meter_Baud" code: 0 300 ... 7 38400, any other 2400.
uint32_t Meter_Baud_Rate(int32_t Code);
