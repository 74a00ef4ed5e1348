#pragma once

// The scan savers: what a scan found, as the project's "M_Bus.xml". They
// build the nodes of the network model from the slave lists and save them
// through the network file's one writer, so a scanned file is byte for byte
// what the network editor writes for the same network. They run on the
// caller's thread and read the slave lists under their locks.

#include "mbus/network_model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct TVirtualNode;

// What the scan form hands to the savers.
struct TSaveConfXML
{
    int32_t Append = 0;
    int32_t XML_Code_Dev = 0;
    int32_t Mod_Start = 0;
    int32_t Index_Baud = 0;
    int32_t Index_Par = 0;
    int32_t Node_ID_Type = 0;
    int32_t SND_NKE = 0;
    int32_t Reset_App = 0;
    int32_t Cut_After = 0;
    int32_t StartModnode = 0;
    std::vector<int32_t> SMN_Array;
    bool En_NodeState = false;
    bool En_IdeNum = false;
    QString File_Name;
    // Whether a line of the scan form's result tree (the Node of a slave or
    // a record) is checked: the form reads its tree. Without it, and for a
    // slave or record without a line, the line counts as checked.
    std::function<bool(const TVirtualNode *Line)> Line_Checked;
    // Appending: scanned meters the file already holds (Scan_Duplicates)
    // are left out.
    bool Skip_Duplicates = false;
};

// The converter type whose file the savers write: the wireless converter's
// (21) for device code 12 and for wireless scans, else a wired one's.
int Scan_Network_Type(const TSaveConfXML &DataIn, bool Wireless);

// The nodes of the wired or the wireless slave list, as the savers write them.
std::vector<TNodo> Scan_Network(const TSaveConfXML &DataIn, bool Check_BCD, bool Wireless);

// Both return false and write nothing when their slave list is empty;
// otherwise they write File_Name (with Append 1 after the nodes the file
// holds) and return true. A file to append to that cannot be read in full
// raises an error and stays as it was; so does a failed write.
bool Save_XML_Conf_Wired(const TSaveConfXML &DataIn, bool Check_BCD);
bool Save_XML_Conf_Wireless(const TSaveConfXML &DataIn, bool Check_BCD);

// The scanned meters that File_Name already holds: a wired node polled by
// the same address, a wireless one of the same identity (manufacturer,
// address, version, device type); the tree texts of the scanned meters.
// Empty when the file is missing or cannot be read (the save reports that).
QStringList Scan_Duplicates(const TSaveConfXML &DataIn, bool Wireless);
