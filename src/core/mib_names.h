#pragma once

// The names of the SNMP agent's MIB module: the Descriptions of the agent's
// trap table become object names there, so the table and the MIB writer
// share one rule of what a Description may be.

#include <QString>

// True (an error) when Text holds a character other than "0".."9", "A".."Z"
// and "a".."z"; with Check_Type 1 the first character must moreover be one
// of "a".."z". An empty text passes.
bool Check_Error_CommName_Desc(const QString &str, int Check_Type);

// True when the MIB module already defines or imports Name: its fixed tree
// (data, traps, gateway, bufferinblk1 ...) and the names it makes for rows
// without a Description (bufferinvalN, bufferoutvalN) and for notifications
// (trapvalN); and the SMI words Net-SNMP reserves ("current", "optional"
// ...). A Description equal to one would define the name twice or make the
// module unreadable.
bool MIB_Name_Taken(const QString &Name);
