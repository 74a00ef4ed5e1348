#pragma once

// The MIB module of the SNMP agent (converter type 17): SMIv2 text that
// describes the agent's objects to SNMP management tools. A fixed tree under
// the maker's enterprise number, one object per enabled row of the read and
// write tables of "SNMP_Trap.xml" and one notification per enabled read row.
// Windows-1252, CR LF after every line, the last one too.
//
// The object with index n is the n-th enabled row of its table: the number
// the table form shows in its column N and the agent's own index.

#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The Descriptions of the enabled rows of "SNMP_Trap_Read" and
// "SNMP_Trap_Write", in file order (possibly empty texts).
extern QStringList MIB_Read_Desc_List;
extern QStringList MIB_Write_Desc_List;
// 0 .. 255 the read rows, 256 .. 511 the write rows: 1 when the row's Type
// is "INT" (any letter case).
extern std::array<uint8_t, 512> MIB_Int_Flags;

// Fills the lists and flags from the SNMP trap file of Files; empty lists
// when there is no such file. A file that is not XML, lacks one of the two
// lists, or holds a Description that cannot name a MIB object (one the
// table form refuses: not a name, a name the module already uses, or the
// same name twice) raises an Exception naming the file and the row.
void Collect_MIB_Objects(const TProject_Files &Files = Project_Files);

// The MIB text of the lists and flags.
QString SNMP_MIB_Text();

// Writes SNMP_MIB_Text to File_Name in one step, replacing any file there;
// a failure raises and leaves the old file whole.
void Write_SNMP_MIB(const QString &File_Name);
