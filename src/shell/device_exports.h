#pragma once

// The export steps that do their own dialog work: the PROFIBUS GSD file and
// the PROFINET GSDML file. Cancel or No write nothing; a file that cannot be
// read or written, or a station name the GSDML refuses, is shown in an
// error box.

#include <QString>

// Needs the project's "ParGen.xml" (text 535 without it); asks for a ".gsd"
// file in the project folder and before replacing one (text 534).
void Build_GSD_File();

// Asks for the folder (the dialog shows File_Name, which the file takes
// whatever name is typed) and before replacing a file (text 790), then
// writes the GSDML file of Type (1002 the M-Bus master's, else the BACnet one).
void Build_PROFINET_XML(const QString &File_Name, int Type);
