#pragma once

// The PROFIBUS GSD file (GSD revision 5) of the PROFIBUS slave model (6): a
// fixed text whose module list, slot list and data lengths follow the byte
// counts of the general parameters. Windows-1252, CR LF after every line.
//
// Modules of 64 bytes at most: the input modules ("DI", identifier 0x42)
// carry the bytes the converter sends, the output modules ("DO", 0x82) the
// bytes it receives; slot s holds module s.

#include <QString>
#include <QStringList>

// Bytes the master sends to the converter, and bytes the converter sends.
extern int GSD_NB_IN;
extern int GSD_NB_OUT;

// The bytes a PROFIBUS slave exchanges each way.
inline constexpr int GSD_Max_Bytes = 244;

// Sets GSD_NB_IN and GSD_NB_OUT from "PROFIBUS_SLAVE_NB_IN" and
// "PROFIBUS_SLAVE_NB_OUT" of the settings file (0 when missing or not a
// number). False when the file does not exist; raises when it is not XML or
// a count is outside 0 .. 244 (naming the file and the setting).
bool Read_GSD_Counts(const QString &ParGen_File);

// The number of modules of Bytes bytes.
int GSD_Module_Count(int Bytes);

// The lines of the file for the given counts, without line ends.
QStringList GSD_Lines(int NB_IN, int NB_OUT);

// Writes the file for the current counts to Path, replacing any file there; a
// count outside 0 .. 244 raises and writes nothing.
void Save_GSD_File(const QString &Path);
