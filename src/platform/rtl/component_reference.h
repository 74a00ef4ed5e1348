#pragma once

#include "platform/rtl/classes.h"

// Points Field at Value and moves Holder's removal notification from the old
// component to the new one, so Holder hears when the one it refers to goes.
// False when Field held Value already.
template <class T> bool SetComponentReference(TComponent *Holder, T *&Field, T *Value)
{
    if (Field == Value)
        return false;
    if (Field)
        Field->RemoveFreeNotification(Holder);
    Field = Value;
    if (Value)
        Value->FreeNotification(Holder);
    return true;
}
