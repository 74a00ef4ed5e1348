#pragma once

// Fills the BACnet object form of type 19 as a user does on the main road.

#include "tables/bacnet_access_form.h"

// Three objects: two read (an analog and a binary input), one write.
void Enter_Three_Objects(TFBACnetSetAccess_ModSlave *O);
