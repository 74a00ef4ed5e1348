#pragma once

// The J1939 image (converter type 15): object area, the receive and transmit
// parameter-group tables, block A and the broadcast distribution table.

#include "image_builder/bin_writer.h"

#include <array>
#include <cstdint>

struct TJ1939_Frame_Rec
{
    uint32_t Identifier = 0; // 0
    uint32_t Send_Timer = 0; // 4
    uint32_t Delete_Time = 0; // 8
    uint16_t Exch_Offset = 0; // 12
    uint16_t TP_Start = 0;   // 14
    uint16_t TP_NByte = 0;   // 16
    uint32_t OnReq_Time = 0; // 20
    uint16_t TP = 0;         // 28
    uint8_t Flags = 0;       // 30
};

constexpr int J1939_Table_Entries = 512;
extern std::array<TJ1939_Frame_Rec, J1939_Table_Entries> J1939_Rx_Table;
extern std::array<TJ1939_Frame_Rec, J1939_Table_Entries> J1939_Tx_Table;
extern uint32_t J1939_Delete_Time;

// The 29-bit identifiers: receive (DP x 65536 + PGN) x 256 + SA; send with the
// priority above the data page.
uint32_t J1939_Rx_Identifier(uint32_t DP, uint32_t PGN, uint32_t SA);
uint32_t J1939_Tx_Identifier(uint32_t Priority, uint32_t DP, uint32_t PGN, uint32_t SA);

void Clear_J1939_Frames();
void Read_Gen_Par_J1939();
// More rows in a file than its table holds is a build error.
void Read_J1939_Frames();
int32_t Write_J1939_Frames(int32_t Pos, TBankBuffer &Buf);
void Build_Bin_J1939();
