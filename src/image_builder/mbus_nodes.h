#pragma once

// The meters (nodes) and values (variables) of "M_Bus.xml" as the M-Bus images
// see them, shared by the new-generation, first-generation and MS/TP images:
// the records, the reader, the exchange-area sizes and the node area writer.

#include "image_builder/bin_writer.h"
#include "image_builder/project_xml.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TMBus_Variabile
{
    uint8_t Type_Of_Data = 0;
    uint8_t Function_Field = 0; // EN 13757-3 order: 0 instantaneous, 1 maximum, 2 minimum, 3 error
    uint8_t Dimension = 0;      // editor's size index; 7 is variable length
    uint8_t Unita = 0;
    uint32_t Storage_Num = 0;
    uint32_t Tarif = 0;
    uint8_t VIFE = 0;
    uint8_t BCDtoINT = 0;
    uint8_t Length = 0;         // only for Dimension 7
    uint8_t Len_VIF_ASCII = 0;  // only for Type_Of_Data 21
    uint32_t Address_VIF_ASCII = 0;
    QString VIF_ASCII;
    uint8_t Position = 1;
    uint16_t BACnet_EngUnit = 95;
    uint16_t BACnet_DataType = 0;
    uint8_t Post_Ope = 0;
    QString Desc;
};

struct TMBus_Nodo
{
    uint32_t ID = 0;
    uint8_t SND_NKE = 0;
    uint8_t Reset_App = 0;
    uint32_t Add = 0;        // address of the node's first variable record
    uint8_t Node_State = 0;  // 0 none, 1 positive integer, 129 analog input
    uint8_t Ident_Num = 0;
    uint8_t BCDtoINT_IN = 0;
    uint8_t Swap_IN = 0;
    uint8_t ID_Type = 0;
    uint8_t Var_Type = 0;    // 0 by type of data, otherwise by position
    uint8_t Cut_After = 0;
    std::vector<TMBus_Variabile> Vars;
    QString Desc;
    int Row = 0;             // place of the node in the file (1-based), for messages
    // Wireless meters only.
    uint16_t WM_ManID = 0;
    uint8_t WM_Ver = 0;
    uint8_t WM_DevType = 0;
    uint8_t WM_En_Key = 0;
    uint8_t WM_Key[16] = {};
};

// Exchange-area offsets of a node's state value, identification number and
// first variable.
struct TMBus_Add_Nodo
{
    uint32_t Add_NS = 0;
    uint32_t Add_IN = 0;
    uint32_t Add_Start_Var = 0;
};

extern std::vector<TMBus_Nodo> Wired_Nodes;
extern std::vector<TMBus_Nodo> Wireless_Nodes;
extern std::vector<TMBus_Add_Nodo> Wired_Node_Adds;
extern std::vector<TMBus_Add_Nodo> Wireless_Node_Adds;

// The two generations differ in a few rules of reading and sizing.
enum class TMBus_Gen
{
    New,   // bank3 / ESP32 images and type 21
    First, // bank1 and bank2 of types 1 and 20 on BACnet/IP
    MSTP   // bank1 of type 1 on BACnet MS/TP
};

// Reads "M_Bus.xml" (Build_Files.File_MBus) into Wired_Nodes and, for the new
// generation, Wireless_Nodes. Take_Wired false drops the wired nodes (type 21
// without a wired line). Nodes without an enabled variable are left out.
void Read_MBus_File(TMBus_Gen Gen, bool Take_Wired);
// The same from the file's root element into lists of the caller's (the
// objects map reads the network this way). Only the first generation reads
// every node as wired.
void Read_MBus_Root(const TXml_Node &Root, TMBus_Gen Gen, bool Take_Wired,
                    std::vector<TMBus_Nodo> &Wired, std::vector<TMBus_Nodo> &Wireless);

// Exchange-area bytes a variable takes.
uint32_t MBus_Var_Size(TMBus_Gen Gen, const TMBus_Nodo &Node, const TMBus_Variabile &Var);

// Hands out the exchange offsets of Nodes from Start on; returns the offset
// after the last value.
uint32_t Assign_Exchange_Offsets(TMBus_Gen Gen, const std::vector<TMBus_Nodo> &Nodes,
                                 std::vector<TMBus_Add_Nodo> &Adds, uint32_t Start);

// Bytes the node records, variable records and VIF texts of Nodes take.
int64_t MBus_Node_Area_Size(const std::vector<TMBus_Nodo> &Nodes);

// Writes the node records, the variable records and the reversed VIF texts at
// W's position; the device address of buffer position p is Base + p. Sets the
// nodes' Add and the variables' Address_VIF_ASCII on the way. An exchange
// offset or a count that does not fit its 16-bit field is a build error.
void Write_MBus_Node_Area(TBinWriter &W, TMBus_Gen Gen, std::vector<TMBus_Nodo> &Nodes,
                          const std::vector<TMBus_Add_Nodo> &Adds, uint32_t Base);

// A node count that must fit the one-byte field of a tail.
void Check_Node_Count(size_t Count);
// The file name of "M_Bus.xml" for messages.
QString MBus_File_Name();
