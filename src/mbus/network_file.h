#pragma once

// "M_Bus.xml", the M-Bus network of a project, as the network editor reads
// and writes it. The image builders, the EDE export and the objects map read
// the same file with readers of their own.
//
// Layout: the root "M-Bus_Network" with one "Nodo" per node and, inside it,
// one "Variabile" per variable; every value an attribute, numbers in decimal,
// flags "1" or "0"; the comment "SW_VERSION = x.yyy" after the root, as the
// document's last node; no XML declaration.

#include "mbus/network_model.h"

#include <QString>
#include <vector>

class IXMLNode;
class TXMLDocument;

// Appends the nodes under Root to Nodes, in file order. Optional attributes
// that are missing or not numbers take their defaults. A node without
// "Descrizione", or a variable without "Desc" or with a "Type", "Fun_Field" or
// "Dim" that is missing or not a number, stops the reading with EConvertError
// naming the file (File_Name), the node and the variable; what was read before
// it stays in Nodes. The wireless attributes are read only for type 21.
void Read_MBus_Network(const IXMLNode &Root, int Type, std::vector<TNodo> &Nodes, const QString &File_Name);

// The outcome of loading the file.
struct TMBus_Load
{
    bool Exists = false; // the file was there
    QString Error;       // why the network is incomplete; empty when all was read

    bool Complete() const { return Error.isEmpty(); }
};

// Loads the network file into Nodes (cleared first). A missing file is an
// empty network. A file that is not XML leaves Nodes empty, and a reading
// that stops keeps what was read before it; either way Error says where, so
// the editor does not replace the file with a shorter network unasked.
TMBus_Load Load_MBus_Network(const QString &Path, int Type, std::vector<TNodo> &Nodes);

// Rebuilds Doc as the network file of the converter type: the wireless
// attributes only for type 21.
void Write_MBus_Network(TXMLDocument &Doc, const std::vector<TNodo> &Nodes, int Type);
// Writes the file, replacing it; raises EFCreateError when it cannot be written
// (the old file then stays as it was). The file of type 21 holds the meters'
// keys and is readable by its owner only. This is the one writer of the
// file: the scan savers build their nodes and save them here too.
void Save_MBus_Network(const QString &Path, const std::vector<TNodo> &Nodes, int Type);
