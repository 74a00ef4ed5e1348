#pragma once

// The register map of the template-based M-Bus masters that serve PROFINET
// (1002) or Modbus TCP (1003): where each value of the configured meters lies
// in the exchange area, as the image builder places it (core/exchange_layout.h).
// One line per item ("0-3;Primary;5;Node State;Read Only;"): its first and
// last register (byte addresses, or 16-bit registers for 1003), the meter's
// address and the value's description and access. Windows-1252, CR LF after
// every line; the forms refuse the texts that would need quoting.

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

// The lines, without line ends, from the device list and its templates.
// A file that exists but is not XML raises, naming it.
QStringList Register_Map_Lines(int Type, const QString &Device_List, const QString &Template_Dir);

// Writes the map of the open project to Path, replacing any file there;
// nothing is written when a source cannot be read.
void Create_PROFINET_Map_File(const QString &Path, int Type = Converter_Type,
                              const QString &Device_List = Project_Files.File_MBus_Custom_SL,
                              const QString &Template_Dir = ::Template_Dir);
