#pragma once

// The BACnet object a meter's value becomes in the exports that list the
// M-Bus network (the objects map, the EDE file): the same rules, except for
// how far each reads the VIF extensions of type 19.

#include "image_builder/mbus_nodes.h"

#include <optional>

enum class TMBus_Kind { Analog_Input, Positive_Integer, Date_Time, Character_String };

// The kind of a type-19 value by its VIF extension; nothing for no object.
using TVIFE_Kind = std::optional<TMBus_Kind> (*)(int VIFE);

// Variable length: a character string; by position: by its BACnet data type
// (0, 1, 2); by type: by its type of data, type 19 by VIFE_Kind. Nothing
// when the value gives no object.
std::optional<TMBus_Kind> MBus_Variable_Kind(const TMBus_Nodo &Node, const TMBus_Variabile &Var, TVIFE_Kind VIFE_Kind);
