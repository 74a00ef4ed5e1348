#pragma once

// "Save MIB" of the SNMP agent's steps: asks the main window's MIB dialog for
// the file (in the project folder), asks before replacing a file there, then
// writes the MIB of the project's trap tables. Cancel or No write nothing.
void Build_SNMP_MIB_File();
