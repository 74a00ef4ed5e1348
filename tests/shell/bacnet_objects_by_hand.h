#pragma once

// Fills the BACnet object form of type 19 as a user does on the main road.
// (Apart from the tests that include the XML document: the grid headers and
// the document both name a TNodeType.)

#include "tables/bacnet_access_form.h"

// Three objects: two read (an analog and a binary input), one write.
void Enter_Three_Objects(TFBACnetSetAccess_ModSlave *O);
