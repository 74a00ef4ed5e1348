#pragma once

// bank1 of the M-Bus model on BACnet MS/TP: node area, object records with
// their mnemonic pool, and the MS/TP and meter-line settings, at device
// address MSTP_Object_Base + file offset.

#include <cstdint>

constexpr uint32_t MSTP_Object_Base = 0x124000;

void Build_Bin_MBus_MSTP();
// Records 0 to Count-1 and the whole pool into Bank_Buf at Pos; returns the
// position after them.
int32_t Write_BACnet_Objects_MBus(int Count, int32_t Pos);
