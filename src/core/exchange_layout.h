#pragma once

// The exchange area of the template-based M-Bus masters (1001-1003): where
// each value of the configured meters lies. The image builder places the
// values by it, and the register map, the byte count of the configurator and
// the automatic PROFINET output size all read it, so the engineer of the
// PROFINET or Modbus side is told the addresses the device uses.
//
// A device's items follow its template's variables in order: the first
// variable whose "FrameNumber" is "0" is the node state (an item only when the
// device's switch is on), every later one an identification number (likewise),
// every other variable an item when its "Enable" mark is on. Binary objects
// (types 3, 4, 5) take one byte, every other object four. For the Modbus
// master (1003) every item starts on a 16-bit register: a one-byte item fills
// its register.

#include <QString>
#include <cstdint>
#include <vector>

struct TLayout_Var
{
    QString Frame_Number; // the text of "FrameNumber"
    int Object_Type = 0;  // "ObjectType" as read (default 0)
    bool Enabled = true;  // the device's "Enable" mark; header variables have none
};

enum class TLayout_Kind : uint8_t
{
    Node_State,
    Ident_Number,
    Variable,
};

struct TLayout_Item
{
    TLayout_Kind Kind = TLayout_Kind::Variable;
    int Var = 0;       // index in the device's variables
    uint32_t Pos = 0;  // first byte in the exchange area
    int Size = 4;      // bytes of the value
    int Span = 4;      // bytes the item takes: Size, rounded up to a register for 1003
};

// The bytes of an object type's value.
int Exchange_Size(int Object_Type);

// The object type of a template "ObjectType" text, and whether a device
// switch ("Node_State", "Identification_Number") or "Enable" text is on, as
// every reader of the layout takes them.
int Layout_Object_Type(const QString &Text);
bool Layout_Switch_On(const QString &Text);

// One device's items from Position on; Position ends after the last.
std::vector<TLayout_Item> Exchange_Layout(int Type, bool Node_State, bool Ide_Number,
                                          const std::vector<TLayout_Var> &Vars, uint32_t &Position);
