#pragma once

// BACnet objects of the M-Bus images: one object per value the converter
// reads from its meters, then the converter's four command objects, in the
// shared object table BACnet_Objects and its mnemonic pool.

#include "image_builder/bin_writer.h"
#include "image_builder/mbus_nodes.h"

#include <array>
#include <cstdint>

// Objects of the new-generation image from Wired_Nodes and Wireless_Nodes
// (offsets from Wired_Node_Adds and Wireless_Node_Adds), with the object area
// at Base; sets the five counters of Gen_Par_D. Returns the number of objects.
int Add_MBus_Objects_NG(uint32_t Base);
// The object area of the new-generation image: 2048 records (1024 with
// Desc_Chars_32), the pool, zeros up to 67584 bytes. Returns the position after.
int32_t Write_BACnet_Objects_NG(int32_t Pos, TBankBuffer &Buf);

// Objects of the first-generation images from Wired_Nodes. Records_Offset 0 is
// the bank2 of BACnet/IP (pool at 0x68000, or 0x64000 with Desc_Chars_32);
// otherwise the file offset of the records in the MS/TP image. Sets the five
// counters of the layout-A record Gen_Par.
void Add_MBus_Special_Objects(uint32_t Records_Offset);
// Objects of the four value passes (command objects not counted), capped at
// 1024 (Flag) or 2048.
int Count_MBus_Objects(bool Flag);

// Records 0 to Count-1 of BACnet_Objects, 16 bytes each.
void Write_MBus_Object_Records(TBinWriter &W, int Count);
