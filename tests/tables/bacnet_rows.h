#pragma once

// The object-table tests over the shared table-form fixture: rows and files
// of the BACnet object file.

#include "support/table_form.h"

#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "grid/loominplaceedit.h"
#include "tables/bacnet_access_form.h"

namespace bacnet_test {

using BACnetAccess = lwtest::TableFormTest;

// One row of an object file; Swap is left out when null.
inline QString Obj(const char *Type, const char *Unit, const char *Pos, const char *Bit, const char *Len,
                   const char *Swap, const char *Mnemonic)
{
    return lwtest::Table_Row(TProjectFileRole::BACnet_1, 0,
                             {Type, Unit, Pos, Bit, Len, Swap ? QString::fromUtf8(Swap) : QString(), Mnemonic});
}

inline QByteArray Objects_File(const QStringList &Read, const QStringList &Write, const char *Version = "1.207")
{
    return lwtest::Table_File(TProjectFileRole::BACnet_1, {Read, Write}, QString::fromLatin1(Version));
}

} // namespace bacnet_test
