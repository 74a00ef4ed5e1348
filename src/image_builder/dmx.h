#pragma once

// The DMX image (converter type 18): object area, block B and the default
// values of the 512 DMX channels.

#include "image_builder/bin_writer.h"

#include <array>
#include <cstdint>

// "DMX_DMX": 0 IN (the object table's read list), any other value OUT (its
// write list).
extern int32_t DMX_Direction;
extern std::array<uint8_t, 512> DMX_Defaults;

void Clear_DMX_Defaults();
void Read_Gen_Par_DMX();
void Read_DMX_Defaults();
int32_t Write_DMX_Defaults(int32_t Pos);
void Write_Bank_DMX();
void Build_Bin_DMX();
