#pragma once

#include "tables/pargen_file.h"

#include <QString>
#include <optional>

// The checks the general-parameters dialog runs before it saves. The first
// failing check gives its text number and the whole message; nothing else is
// looked at after it.
struct TParGen_Error
{
    int Text_No;     // the number of the message's (first) text
    QString Message; // as shown, numbers appended where the message takes one
};

std::optional<TParGen_Error> Check_ParGen(int Type, const TParGen_Controls &C);

// True when the text holds a character other than "0".."9", "A".."Z" and
// "a".."z" (the name is then refused); an empty text gives false.
bool Check_Device_Name(const QString &Text);

// M-Bus answer timing for the baud list position of "Meter_Baud" (a position
// outside the list counts as 2400 baud): the least Wait Answer and Idle Time
// in milliseconds.
double MBus_Min_Wait_Answer(int Baud_Index);
double MBus_Min_Idle_Time(int Baud_Index);

// The octet edits of the address chains, in chain order (IP 1-4, mask 1-4,
// gateway 1-4) for the "." key, and whether the chain is live for a type.
struct TParGen_Address_Chain
{
    QString Controls[12];
    bool Active;
};
std::vector<TParGen_Address_Chain> ParGen_Address_Chains(int Type);
