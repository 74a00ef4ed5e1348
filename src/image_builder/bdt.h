#pragma once

// Broadcast distribution table: ten peer BBMDs, 120 bytes in the image.

#include "image_builder/bin_writer.h"

#include <QString>
#include <array>
#include <cstdint>

class TRow_Reader;

struct TBDT_Entry
{
    uint8_t Enable = 0;
    uint16_t Port = 0;
    uint32_t IP_Address = 0;  // first octet in the most significant byte
    uint32_t SubNet_Mask = 0; // likewise
};

constexpr int BDT_Entries = 10;
extern std::array<TBDT_Entry, BDT_Entries> BDT_Table;

void Clear_BDT();
// Sets layout A's table address (offset 608) to 0x68800, then reads
// "BACnet_BDT.xml" (Build_Files.File_BDT) into the entries. More than ten rows
// is a build error.
void Read_BDT();
// One row of a BDT file: Enable "Y", Port, and IP_Address and SubNet_Mask
// when valid (otherwise those keep what they hold).
void Read_BDT_Entry(const TRow_Reader &R, TBDT_Entry &E);
// One entry as the image holds it: 12 bytes.
void Write_BDT_Entry(TBinWriter &W, const TBDT_Entry &E);
// Writes the ten entries at Pos; returns Pos + 120.
int32_t Write_BDT(int32_t Pos, TBankBuffer &Buf);

// The shell's IP_To_Bytes into an array: the four bytes of a dotted text (a
// part that is not 0-255 gives 0; an empty text 0.0.0.0); true when the text is
// not a valid address.
bool Build_IP_To_Bytes(const QString &S, uint8_t Out[4]);
// The bytes as a 32-bit number whose most significant byte is the first octet.
uint32_t IP_Bytes_To_U32(const uint8_t B[4]);
