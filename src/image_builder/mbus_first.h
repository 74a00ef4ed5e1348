#pragma once

// The first-generation M-Bus images of types 1 and 20: on BACnet/IP, bank1 is
// block A followed by the node area, bank2 the object area (device 0x60000),
// and type 20 also gets bank3 = bank1, zeros up to 0xF800, bank2. On BACnet
// MS/TP bank1 has a layout of its own (mstp.h) and bank2 is not built.

#include <cstdint>

void Build_Bin_MBus();
// Block A settings of the M-Bus models from "ParGen.xml".
void Read_Gen_Par_MBus();
// Reads "M_Bus.xml" and writes the node area into Bank_Buf from offset 2048.
void Read_MBus_Nodes();
void Write_BACnet_Objects_2nd_Buf();
void Build_Bank3_MBus();

// The meter-line settings that the general-parameters form always writes:
// a missing one, or one that is not a number, stops the build.
int32_t Must_Meter_Setting(const char *Key);
