#pragma once

#include <QString>
#include <cstdint>

// Integer reading of cell and attribute texts in the M-Bus, CAN, CANopen,
// DeviceNet and J1939 tables: leading blanks and one sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing may
// follow, trailing blanks included. Hexadecimal covers the unsigned range of
// the width ("$FFFFFFFF" is -1 as a 32-bit value).

// False when the text is not a 32-bit number; Value is then unchanged.
bool Read_Table_Int(const QString &Text, int32_t &Value);
// The same over 64 bits, for fields whose range is the unsigned 32-bit one.
bool Read_Table_Int64(const QString &Text, int64_t &Value);
// The number, or Default when the text is not one.
int32_t Table_Int(const QString &Text, int32_t Default);
