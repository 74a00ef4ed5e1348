#pragma once

#include <QString>
#include <vector>

// BACnet engineering units (the standard's enumeration codes 0-236) in the
// 23 categories the unit picker offers. The names are not translated.
struct TEng_Unit
{
    const char16_t *Name;
    int Code;
};

int Eng_Unit_Category_Count(); // 23
QString Eng_Unit_Category(int Index);
// The units of a category in list order; empty outside 0..22.
std::vector<TEng_Unit> Eng_Units(int Category_Index);
// The name of a code; "unknown" for any code outside 0..236.
QString Desc_Unit(int Num_Unit);
