#pragma once

// The BACnet objects map: a semicolon-separated text file, one line per BACnet
// object the converter publishes (name, instance, object type, unit and
// direction), for whoever integrates the converter into the building
// management system. Windows-1252, CR LF after every line, nothing quoted.
//
// Three kinds of map, by converter type:
//   1, 20, 21                       the meters of "M_Bus.xml"
//   2, 4                            the slave's BACnet object table (first slot)
//   0, 3, 6-9, 12, 16-19, 2016      the BACnet object table (second slot), with
//                                   the options of "ParGen.xml"
// Every other type has no map.

#include "core/shared_state.h"

#include <QString>
#include <optional>

// True when the converter type has a map.
bool Has_BACnet_Objects_Map(int Type);

// The text of the map of the project whose files are given; nothing for a
// type without a map. Reads the project's files and never changes them.
// Raises an Exception naming the file (and, for XML, the line) when a file
// that exists cannot be read.
std::optional<QString> BACnet_Objects_Map_Text(int Type, const TProject_Files &Files);

// Writes the map of the open project to Path, replacing any file there. A type
// without a map writes nothing, not even an empty file. A project file that
// cannot be read, or a file that cannot be written, raises an Exception and
// leaves whatever was at Path as it was.
void Build_BACnet_Objects_Map(const QString &Path, int Type = Converter_Type,
                              const TProject_Files &Files = Project_Files);
