#pragma once

// General-parameter block layout A (2048 bytes at 0x68000 of the layout-A types).
// The record also holds the 20 object counters that the object reader counts
// into, so every builder resets it, even those that emit another layout.

#include "image_builder/bin_writer.h"
#include "image_builder/project_xml.h"

#include <QString>
#include <array>
#include <cstdint>

class TParGen_Reader;

struct TGen_Par
{
    uint32_t Baud_Fieldbus = 250000;    // 0
    uint32_t Baud_Ser = 9600;           // 12
    uint16_t Data_Bits = 8;             // 16
    uint16_t Parity = 0;                // 18
    uint32_t Stop_Bits = 0;             // 20
    uint32_t Dev_Address = 1;           // 24
    uint32_t J1939_Address = 0;         // 28
    uint32_t ModbusM_TimeOut = 0;       // 32
    uint32_t ModbusM_Cycle = 0;         // 36
    uint8_t IP[4] = {}, SM[4] = {}, GAT[4] = {}; // 40, 44, 48
    uint16_t Port_10000 = 10000;        // 52
    uint16_t Port_Prot_1 = 0;           // 54
    uint16_t Port_Prot_2 = 0;           // 56
    uint16_t Field_58 = 0;              // 58
    uint32_t Baud_Ser_2 = 0;            // 60
    uint16_t Data_Bits_2 = 8;           // 64
    uint16_t Parity_2 = 0;              // 66
    uint32_t Stop_Bits_2 = 0;           // 68
    uint32_t N_Modbus_Req = 0;          // 72
    QString Name_Sta;                   // 80, 16 bytes
    uint8_t Model_Code = 0;             // 96
    uint8_t Modbus_Line = 0;            // 97
    uint8_t CAN_Kind = 0;               // 99
    uint16_t BACnet_Port = 0;           // 104
    uint32_t N_CAN_Frames = 0;          // 112
    uint32_t NB_In = 0;                 // 116
    uint32_t NB_Out = 0;                // 120
    // Object counters by index of BACnet_Obj_Types: 0-8 at 132, 9-17 at 288,
    // 18 at 612, 19 at 640.
    std::array<uint32_t, 20> Obj_Count = {};
    uint32_t Dev_Instance = 0;          // 168
    uint32_t SDO_TimeOut = 0;           // 172
    uint32_t J1939_N_Rec = 0;           // 192
    uint32_t J1939_N_Send = 0;          // 196
    uint32_t J1939_Flags = 0;           // 200
    std::array<uint32_t, 6> CANopen_Counts = {}; // 204
    uint32_t CANopen_Node = 0;          // 228
    uint32_t CANopen_Flags = 0;         // 232
    uint32_t CAN_Table_Addr = 0;        // 240
    uint32_t J1939_Rec_Addr = 0;        // 244
    uint32_t J1939_Send_Addr = 0;       // 248
    std::array<uint32_t, 6> CANopen_Addr = {}; // 264
    uint32_t CANopen_Delay = 0;         // 324
    uint32_t MSTP_Dev_Instance = 0;     // 328
    uint8_t MSTP_MAC = 0;               // 332
    uint8_t MSTP_Max_Master = 1;        // 333
    uint8_t MSTP_Max_Info_Frames = 1;   // 334
    uint16_t MSTP_Network = 1;          // 336
    uint8_t IP_2[4] = {}, SM_2[4] = {}, GAT_2[4] = {}; // 372, 376, 380
    QString PROFINET_Name;              // 588, 16 bytes
    uint32_t BDT_Flags = 0;             // 604: bit 0 BBMD, bit 1 foreign-device registration
    uint32_t BDT_Addr = 0;              // 608
    uint32_t Slaves_Present_Pos = 0xFFFFFFFF; // 616
    uint8_t PROFIBUS_Addr = 0;          // 620
};

extern TGen_Par Gen_Par;

// Resets the record; offset 24 is 0 for converter types 0, 1 and 20, else 1.
void Default_Gen_Par(int Converter_Type);

// Packs the block into Buf at Pos; returns the position of the checksum
// (Pos + 2044); the caller advances its length by 2048 from Pos.
int32_t Write_Gen_Par(TBankBuffer &Buf, int32_t Pos);

// MS/TP bit-rate code of "BACnet_Ser_Baudrate": 1 19200, 2 38400, 3 57600,
// 4 76800, 5 115200, anything else 9600.
uint32_t MSTP_Baud_Rate(int32_t Code);
// Parity code as stored for BACnet MS/TP: 1 is stored as 2.
uint16_t MSTP_Parity(int32_t Code);

// Reads the four parts Prefix+"1".."4" (each its low 8 bits) with defaults.
void Read_IP_Parts(const TParGen_Reader &P, const QString &Prefix, const uint8_t Default[4], uint8_t Out[4]);
// One interface: Prefix+"IP", "SM" and "GAT" with their defaults; the gateway
// is all 255 unless Prefix+"EN_GAT" is 1.
void Read_Address_Group(const TParGen_Reader &P, const QString &Prefix, const uint8_t Ip[4], const uint8_t Sm[4],
                        const uint8_t Gat[4], uint8_t Out_Ip[4], uint8_t Out_Sm[4], uint8_t Out_Gat[4]);
// The same with mask 255.255.255.0 and gateway 192.168.0.1 as defaults.
void Read_Address_Group(const TParGen_Reader &P, const QString &Prefix, const uint8_t Ip[4], uint8_t Out_Ip[4],
                        uint8_t Out_Sm[4], uint8_t Out_Gat[4]);

// The MS/TP settings (BACnet type 1) of the blocks that hold them alike
// (layout A and the SNMP manager's block).
template <class Block> void Read_MSTP_Settings(const TParGen_Reader &P, Block &B)
{
    B.Baud_Ser = MSTP_Baud_Rate(P.Int(QStringLiteral("BACnet_Ser_Baudrate"), 0));
    B.Parity = MSTP_Parity(P.Int(QStringLiteral("BACnet_Ser_Parity"), 0));
    B.MSTP_MAC = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_ID"), 0);
    B.MSTP_Max_Master = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Master"), 1);
    B.MSTP_Max_Info_Frames = P.Int_As<uint8_t>(QStringLiteral("BACnet_Ser_Max_Info_Frames"), 1);
    B.MSTP_Dev_Instance = uint32_t(P.Int(QStringLiteral("BACnet_Ser_DEV_IDE"), 0));
    B.MSTP_Network = P.Int_As<uint16_t>(QStringLiteral("BACnet_Ser_Network"), 1);
    B.Name_Sta = P.Text(QStringLiteral("BACnet_Ser_NAME_STA"), QStringLiteral("devicename1"));
}

// The common BACnet settings of every layout-A settings reader, in their order
// (BACnet_Type, Desc_Chars, address/mask/gateway, then the BACnet/IP or MS/TP
// branch). Returns the BACnet type read (0 when missing).
int32_t Read_Gen_Par_BACnet(const TParGen_Reader &P);
