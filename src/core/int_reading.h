#pragma once

#include <QString>
#include <cstdint>

// How the integer texts of the project files and of the table cells are read.
// Every attribute of the project-file schema names its reading, so that a
// form's check and the image builder take the same text for the same number.

enum class TInt_Reading : uint8_t
{
    // An optional sign and decimal digits: no blanks, no hexadecimal; 32 bits.
    Decimal,
    // Leading blanks and one sign, then decimal digits, or hexadecimal digits
    // after "$", "x", "X", "0x" or "0X"; nothing may follow, trailing blanks
    // included. Hexadecimal covers the unsigned range of the width
    // ("$FFFFFFFF" is -1 as a 32-bit value).
    Val,
};

// False when Text is not a number under Reading; Value is then unchanged.
bool Read_Int(const QString &Text, TInt_Reading Reading, int32_t &Value);
// The same over 64 bits, for fields whose range is the unsigned 32-bit one.
bool Read_Int64(const QString &Text, TInt_Reading Reading, int64_t &Value);
// The number, or Default when the text is not one.
int32_t Int_Or(const QString &Text, TInt_Reading Reading, int32_t Default);
