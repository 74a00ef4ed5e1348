#include "exports/mbus_objects_p.h"

std::optional<TMBus_Kind> MBus_Variable_Kind(const TMBus_Nodo &Node, const TMBus_Variabile &Var, TVIFE_Kind VIFE_Kind)
{
    using K = TMBus_Kind;
    if (Var.Dimension == 7)
        return K::Character_String;
    if (Node.Var_Type != 0) {
        switch (Var.BACnet_DataType) {
        case 0: return K::Analog_Input;
        case 1: return K::Date_Time;
        case 2: return K::Positive_Integer;
        default: return std::nullopt;
        }
    }
    const int T = Var.Type_Of_Data;
    if (T <= 18)
        return K::Analog_Input;
    if (T == 19)
        return VIFE_Kind(Var.VIFE);
    if (T == 20)
        return K::Date_Time;
    if (T <= 25)
        return K::Positive_Integer;
    return std::nullopt;
}
