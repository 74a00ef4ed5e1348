#pragma once

// Fills the tables of the Modbus master models as a user does on the main
// road.

#include "tables/bacnet_access_form.h"
#include "tables/bdt_form.h"
#include "tables/modbus_access_form.h"

// One object on each side.
void Enter_Master_Objects(TFBACnetSetAccess *O);
// Two read requests (a holding register with no Start Bit, a coil with Start
// Bit 3) and a register write request; the TCP form's to 127.0.0.1:502.
void Enter_Three_Requests(TModbus_Access_Base *Q);
// One peer in row 1.
void Enter_BDT_Peer(TFBACnet_BDT *B);
// The text of a header of the table.
QString BDT_Header(TFBACnet_BDT *B, int Col);
