#pragma once

// The project files' schema: per file its root element, its lists, the row
// elements and their attributes, each attribute with what a row without it
// holds and how its integer text is read; and the "SW_VERSION" comment a
// model writes after the root. The table forms take their column attributes
// from here and the image builder reads by the same constants, so a name
// spelt once is spelt alike on both sides and a number a form accepts is the
// number the builder reads.
//
// Attributes are constants of a namespace per file (Schema::Modbus::PollTime);
// a list names the attributes its rows carry, in the order a form writes them.

#include "core/int_reading.h"
#include "core/shared_state.h"

#include <QString>
#include <vector>

enum class TAttr_Kind : uint8_t
{
    Text,   // any text
    Number, // an integer under the attribute's reading
    Flag,   // a check box: "Y" ticked, "N" not
};

struct TSchema_Attr
{
    const char *Name = nullptr;
    TAttr_Kind Kind = TAttr_Kind::Text;
    TInt_Reading Reading = TInt_Reading::Decimal; // how a Number is read
    // A row without it cannot be read: the builder stops, the form reports
    // the file as read in part.
    bool Required = false;
    // What a row without it holds, on screen and in the image.
    const char *Default = "";
    // What a Number that is not one (an empty cell too) builds as, where the
    // builder takes such a text rather than stopping.
    int32_t Fallback = 0;
    // The image builder reads it; false for what the file keeps for the user
    // and the exports only (mnemonics, descriptions of the maps).
    bool Built = true;

    QString Key() const { return QString::fromLatin1(Name); }
    bool Is_Number() const { return Kind == TAttr_Kind::Number; }
};

// Rows of one element kind: in a list element under the root (or under the
// enclosing row), or directly under it.
struct TSchema_Rows
{
    const char *List = nullptr; // nullptr: the rows stand directly under their parent
    const char *Row = "row";    // the row element
    std::vector<const TSchema_Attr *> Attrs{};
    std::vector<TSchema_Rows> Children{}; // rows nested in each row (M-Bus variables, DeviceNet bytes)

    // The attribute of that name, or nullptr.
    const TSchema_Attr *Find(const QString &Name) const;
};

enum class TVersion_Comment : uint8_t
{
    Model,   // "SW_VERSION = " + the model's device software version
    None,    // no comment (the CANopen files)
    Type_13, // only converter type 13 writes it (the NMEA 2000 files)
    Network, // "M_Bus.xml": "1.005" for type 21, "1.600" for every other type
};

struct TFile_Schema
{
    TProjectFileRole Role{};
    const char *File = nullptr; // the usual file name, for messages
    const char *Root = nullptr;
    TVersion_Comment Version = TVersion_Comment::Model;
    std::vector<TSchema_Rows> Lists{}; // in file order
    // Holds credentials (SNMPv3 pass phrases): written for its owner's eyes only.
    bool Private = false;

    // The rows of list List (nullptr: the rows under the root).
    const TSchema_Rows *Rows(const char *List) const;
    const TSchema_Rows &Only_Rows() const { return Lists.front(); }
};

// Every table file of the project, one entry each ("BACnet_2" names the same
// file as "BACnet_1" and shares its entry).
const std::vector<TFile_Schema> &Project_Schema();
// The file of a role; nullptr for a role whose file is not a table file
// ("ParGen.xml", "M_Bus_Custom_SL.xml": one element per setting).
const TFile_Schema *File_Schema(TProjectFileRole Role);
// The text after "SW_VERSION = " that model Type writes into the file; empty
// when it writes no comment.
QString Schema_Version(const TFile_Schema &File, int Type = Converter_Type);

// A check box's text read as ticked: "Y" in either letter case, blanks around
// it ignored. The forms that check only ticked rows and the builder that takes
// only ticked rows read it alike, so no row is built unchecked.
bool Flag_Ticked(const QString &Text);
// The trigger an older J1939 transmit row names in "T_Type" (any letter
// case): 1 "ON DATA CHANGE", 2 "ON TIMER", 0 any other text, which leaves the
// frame without a trigger.
int J1939_T_Type_Trigger(const QString &Text);
// The KNX priority a row holds: one of "System", "Urgent", "Normal", "Low" in
// any letter case, spelt so; any other text, an empty one too, is "Normal", as
// the table shows it.
QString KNX_Priority_Text(const QString &Text);

// ---- the attributes, file by file ---------------------------------------------------

namespace Schema {

using K = TAttr_Kind;
using R = TInt_Reading;

// Eight numbered attributes Id1 .. Id8 named Text "1" .. Text "8", alike but
// for their names, and Array, the eight in order.
#define LW_SCHEMA_EIGHT(Array, Id, Text, ...)                                                                     \
    inline constexpr TSchema_Attr Id##1{.Name = Text "1", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##2{.Name = Text "2", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##3{.Name = Text "3", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##4{.Name = Text "4", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##5{.Name = Text "5", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##6{.Name = Text "6", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##7{.Name = Text "7", __VA_ARGS__};                                            \
    inline constexpr TSchema_Attr Id##8{.Name = Text "8", __VA_ARGS__};                                            \
    inline constexpr const TSchema_Attr *Array[8] = {&Id##1, &Id##2, &Id##3, &Id##4, &Id##5, &Id##6, &Id##7, &Id##8};

// The BACnet object file (every model with objects): root "BACnet_to_Modbus",
// lists "BACnet_in_Read" and "BACnet_in_Write".
namespace BACnet_Objects {
inline constexpr TSchema_Attr Data_Type{.Name = "Data_Type", .Required = true};
inline constexpr TSchema_Attr Eng_Unit{.Name = "Eng_Unit", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number, .Required = true};
// Required, but a text that is not a number builds as bit 0.
inline constexpr TSchema_Attr Bit{.Name = "Bit", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr Length{.Name = "Length", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr Swap{.Name = "Swap", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Required = true};
} // namespace BACnet_Objects

// The Modbus master request files (RTU "ModbusM_SetAccess.xml", TCP
// "ModbusTCPM_SetAccess.xml"): root "BACnet_to_Modbus", lists "Modbus_Read"
// and "Modbus_Write".
namespace Modbus {
inline constexpr TSchema_Attr IP_Address{.Name = "IP_Address", .Required = true};
inline constexpr TSchema_Attr Port{.Name = "Port", .Kind = K::Number, .Default = "502", .Fallback = 502};
inline constexpr TSchema_Attr Slave_ID{.Name = "Slave_ID", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr Type{.Name = "Type", .Required = true};
inline constexpr TSchema_Attr Address{.Name = "Address", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr NPoint{.Name = "NPoint", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr PollTime{.Name = "PollTime", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr OnChange{.Name = "OnChange", .Kind = K::Flag, .Required = true};
inline constexpr TSchema_Attr MaxError{.Name = "MaxError", .Kind = K::Number, .Required = true};
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number, .Required = true};
// Required; an empty text builds as bit 0 (register requests leave it empty).
inline constexpr TSchema_Attr Bit{.Name = "Bit", .Kind = K::Number, .Required = true};
// Float_Conv and Endian: a row without them builds without the conversion
// flags (the builder asks whether they are there).
inline constexpr TSchema_Attr Float_Conv{.Name = "Float_Conv", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Endian{.Name = "Endian", .Default = "Little"};
inline constexpr TSchema_Attr Operation{.Name = "Operation", .Default = "None"};
inline constexpr TSchema_Attr Signed{.Name = "Signed", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Swap_W{.Name = "Swap_W", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Force_F16{.Name = "Force_F16", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Required = true, .Built = false};
} // namespace Modbus

// "BACnet_BDT.xml": root "BACnet_BDT", rows under the root.
namespace BDT {
// A peer without "Enable" is enabled: the form shows it ticked and the image takes it.
inline constexpr TSchema_Attr Enable{.Name = "Enable", .Kind = K::Flag, .Default = "Y"};
inline constexpr TSchema_Attr IP_Address{.Name = "IP_Address"};
inline constexpr TSchema_Attr SubNet_Mask{.Name = "SubNet_Mask"};
inline constexpr TSchema_Attr Port{.Name = "Port", .Kind = K::Number};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace BDT

// "SNMP_Manager.xml": root "SNMP_Agent_Access", rows under the root.
namespace SNMP_Manager {
inline constexpr TSchema_Attr Enable{.Name = "Enable", .Kind = K::Flag, .Default = "Y"};
inline constexpr TSchema_Attr IP_Address{.Name = "IP_Address"};
inline constexpr TSchema_Attr Version{.Name = "Version", .Kind = K::Number, .Fallback = 1};
inline constexpr TSchema_Attr Community_String{.Name = "Community_String", .Default = "tulpen"};
inline constexpr TSchema_Attr OID{.Name = "OID"};
inline constexpr TSchema_Attr Type{.Name = "Type"};
inline constexpr TSchema_Attr Mode{.Name = "Mode"};
inline constexpr TSchema_Attr On_Change{.Name = "On_Change", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Command{.Name = "On_Command", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Timer{.Name = "On_Timer", .Kind = K::Flag, .Default = "N"};
// Milliseconds, 0 .. Time_Max; an empty text is one second.
inline constexpr TSchema_Attr Time{.Name = "Time", .Kind = K::Number, .Fallback = 1000};
inline constexpr int Time_Max = 100000000;
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number};
// 0 .. 255: the image keeps it in one byte.
inline constexpr TSchema_Attr Number_Bytes{.Name = "Number_Bytes", .Kind = K::Number, .Fallback = 1};
inline constexpr TSchema_Attr ConvertFrom{.Name = "ConvertFrom", .Default = "None"};
inline constexpr TSchema_Attr Cancel{.Name = "Cancel", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr User{.Name = "User", .Default = "admin"};
inline constexpr TSchema_Attr Auth_Pass{.Name = "Auth_Pass", .Default = "Kelvorintash"};
inline constexpr TSchema_Attr Priv_Pass{.Name = "Priv_Pass", .Default = "Drumelfaxton"};
inline constexpr TSchema_Attr Security_Level{.Name = "Security_Level"};
inline constexpr TSchema_Attr Auth_Mode{.Name = "Auth_Mode"};
inline constexpr TSchema_Attr Priv_Mode{.Name = "Priv_Mode"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace SNMP_Manager

// "SNMP_Trap.xml": root "SNMP_Trap", lists "SNMP_Trap_Read" and "SNMP_Trap_Write".
namespace SNMP_Trap {
inline constexpr TSchema_Attr Enable{.Name = "Enable", .Kind = K::Flag, .Default = "Y"};
inline constexpr TSchema_Attr Community_Name{.Name = "Community_Name"};
inline constexpr TSchema_Attr Type{.Name = "Type"};
inline constexpr TSchema_Attr On_Change{.Name = "On_Change", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Command{.Name = "On_Command", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Timer{.Name = "On_Timer", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Time{.Name = "Time", .Kind = K::Number};
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number};
inline constexpr TSchema_Attr Bit{.Name = "Bit", .Kind = K::Number};
inline constexpr TSchema_Attr NumBits{.Name = "NumBits", .Kind = K::Number, .Fallback = 1};
inline constexpr TSchema_Attr Description{.Name = "Description"};
inline constexpr TSchema_Attr IP_Address{.Name = "IP_Address"};
inline constexpr TSchema_Attr Conversion{.Name = "Conversion", .Default = "None"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace SNMP_Trap

// "KNX_SetAccess.xml": root "BACnet_to_KNX", lists "KNX_in_Read" (always
// empty) and "KNX_in_Write".
namespace KNX {
inline constexpr TSchema_Attr Enable{.Name = "Enable", .Kind = K::Flag, .Default = "Y"};
inline constexpr TSchema_Attr Source_Address{.Name = "Source_Address"};
inline constexpr TSchema_Attr Destination_Address{.Name = "Destination_Address"};
inline constexpr TSchema_Attr APCI{.Name = "APCI"};
// A row without it shows and builds "Normal", as does any text the list does
// not hold (KNX_Priority_Text).
inline constexpr TSchema_Attr Priority{.Name = "Priority"};
inline constexpr TSchema_Attr Format{.Name = "Format", .Default = "None"};
inline constexpr TSchema_Attr MultiplicationFactor{.Name = "MultiplicationFactor"};
inline constexpr TSchema_Attr Extended{.Name = "Extended", .Kind = K::Flag};
inline constexpr TSchema_Attr ReTest{.Name = "ReTest", .Kind = K::Flag};
inline constexpr TSchema_Attr On_Command{.Name = "On_Command", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Change{.Name = "On_Change", .Kind = K::Flag};
inline constexpr TSchema_Attr On_Timer{.Name = "On_Timer", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr Poll_Time{.Name = "Poll_Time", .Kind = K::Number, .Fallback = 1000};
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number};
// "NO" or the start bit.
inline constexpr TSchema_Attr Bit_Mode{.Name = "Bit_Mode"};
// Bytes, or bits in bit mode; the image keeps it in one byte.
inline constexpr TSchema_Attr Length{.Name = "Length", .Kind = K::Number, .Fallback = 1};
inline constexpr TSchema_Attr TimeOut{.Name = "TimeOut", .Kind = K::Number, .Default = "0"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
// The longest Length the image holds.
inline constexpr int Length_Max = 255;
} // namespace KNX

// "DMX_Default_Values.xml": root "DMX_Default_Values", "Row" elements under the root.
namespace DMX {
inline constexpr TSchema_Attr Default_Value{.Name = "Default_Value", .Kind = K::Number, .Default = "0"};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace DMX

// The CAN frame files: "CAN_Rec_Frames.xml" (root "PROFINET_to_Receive_CAN",
// list "Receive_Frames") and "CAN_Send_Frames.xml" (root
// "PROFINET_to_Send_CAN", list "Send_Frames").
namespace CAN_Frames {
inline constexpr TSchema_Attr Cob_Id{.Name = "Cob_Id", .Kind = K::Number, .Reading = R::Val, .Required = true};
// "2.0A (11 bits)" or "2.0B (29 bits)".
inline constexpr TSchema_Attr Type{.Name = "Type"};
inline constexpr TSchema_Attr Dimension{.Name = "Dimension", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr TimeOut{.Name = "TimeOut", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Send_Type{.Name = "Send_Type"};
inline constexpr TSchema_Attr Timer_Send{.Name = "Timer_Send", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace CAN_Frames

// The CAN byte maps "CAN_Rec_Info.xml" (root "Receive_Frames_Info") and
// "CAN_Send_Info.xml" (root "Send_Frames_Info"): one row per frame under the
// root, the exchange-area byte of each data byte ("65535" for none).
namespace CAN_Info {
LW_SCHEMA_EIGHT(Bytes, B, "B", .Kind = K::Number, .Reading = R::Val, .Required = true)
} // namespace CAN_Info

// "DNETM_Net.xml": root "DNET_Net", one row per slave under the root.
// The offset form keys its slaves and their byte counts on the numbers: a
// row without them cannot be read.
namespace DNET_Net {
inline constexpr TSchema_Attr ID{.Name = "ID", .Kind = K::Number, .Reading = R::Val, .Required = true, .Built = false};
inline constexpr TSchema_Attr NB_IN{.Name = "NB_IN", .Kind = K::Number, .Reading = R::Val, .Required = true, .Built = false};
inline constexpr TSchema_Attr NB_OUT{.Name = "NB_OUT", .Kind = K::Number, .Reading = R::Val, .Required = true, .Built = false};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace DNET_Net

// "DNETM_DefOff.xml": root "Define_Offset", one "Nodo_DNET" per slave, in it
// the lists "ByteIN" and "ByteOUT" with one row per byte of the slave.
namespace DNET_DefOff {
// "None" or the exchange-area byte, read with the forms' integer reading.
inline constexpr TSchema_Attr Offset{.Name = "Offset", .Reading = R::Val, .Built = false};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace DNET_DefOff

// "J1939_Rec_Frames.xml": root "Receive_J1939", rows under the root.
namespace J1939_Rec {
inline constexpr TSchema_Attr DP{.Name = "DP", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr PGN{.Name = "PGN", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr SA{.Name = "SA", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr TP{.Name = "TP", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr TP_Start{.Name = "TP_Start", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr TP_NByte{.Name = "TP_NByte", .Kind = K::Number, .Reading = R::Val, .Fallback = 8};
inline constexpr TSchema_Attr Delete{.Name = "Delete", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr OnRequest{.Name = "OnRequest", .Kind = K::Flag, .Default = "N"};
// The form shows "1000" for a row without it; the image takes 0.
inline constexpr TSchema_Attr OnReq_Time{.Name = "OnReq_Time", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace J1939_Rec

// "J1939_Send_Frames.xml": root "Transmit_J1939", rows under the root.
namespace J1939_Send {
inline constexpr TSchema_Attr Priority{.Name = "Priority", .Kind = K::Number};
inline constexpr TSchema_Attr DP{.Name = "DP", .Kind = K::Number};
// Hexadecimal spellings too, as its message gives the range ("0x0000").
inline constexpr TSchema_Attr PGN{.Name = "PGN", .Kind = K::Number, .Reading = R::Val};
// Hexadecimal spellings too, as the receive table's source address.
inline constexpr TSchema_Attr SA{.Name = "SA", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr TP_NByte{.Name = "TP_NByte", .Kind = K::Number, .Default = "8", .Fallback = 8};
inline constexpr TSchema_Attr On_Request{.Name = "On_Request", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Data_Change{.Name = "On_Data_Change", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr On_Timer{.Name = "On_Timer", .Kind = K::Flag, .Default = "N"};
inline constexpr TSchema_Attr SendTimer{.Name = "SendTimer", .Kind = K::Number};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
// Written by older versions only: "ON DATA CHANGE" or "ON TIMER" (any letter
// case) in place of the three trigger flags, which it then overrides; the form
// shows it as those flags and the builder builds it so.
inline constexpr TSchema_Attr T_Type{.Name = "T_Type"};
} // namespace J1939_Send

// The NMEA 2000 files "NMEA_Rec_Frames.xml" and "NMEA_Send_Frames.xml", both
// with root "Receive_NMEA_2000", rows under the root. No image reads them.
namespace NMEA {
inline constexpr TSchema_Attr Priority{.Name = "Priority", .Kind = K::Number, .Built = false};
// Hexadecimal spellings too, as its messages give the range ("0x00000").
inline constexpr TSchema_Attr PGN{.Name = "PGN", .Kind = K::Number, .Reading = R::Val, .Built = false};
inline constexpr TSchema_Attr SA{.Name = "SA", .Kind = K::Number, .Built = false};
inline constexpr TSchema_Attr TP{.Name = "TP", .Kind = K::Flag, .Default = "N", .Built = false};
inline constexpr TSchema_Attr FP{.Name = "FP", .Kind = K::Flag, .Default = "N", .Built = false};
inline constexpr TSchema_Attr TP_Start{.Name = "TP_Start", .Kind = K::Number, .Built = false};
inline constexpr TSchema_Attr TP_NByte{.Name = "TP_NByte", .Kind = K::Number, .Built = false};
inline constexpr TSchema_Attr Delete{.Name = "Delete", .Kind = K::Flag, .Default = "N", .Built = false};
inline constexpr TSchema_Attr T_Type{.Name = "T_Type", .Built = false};
inline constexpr TSchema_Attr SendTimer{.Name = "SendTimer", .Kind = K::Number, .Built = false};
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace NMEA

// The CANopen files "SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml" (lists
// "SDO_Read", "SDO_Write") and "PDO_CANopen.xml" (lists "Receive_PDO",
// "Transmit_PDO"), all with root "EtherNetIP_to_SDO_CANopen" and no version
// comment. Every number is required.
namespace CANopen {
inline constexpr TSchema_Attr Device_ID{.Name = "Device_ID", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Index{.Name = "Index", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr SubIndex{.Name = "SubIndex", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr NByte{.Name = "NByte", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Poll_Time{.Name = "Poll_Time", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr On_Change{.Name = "On_Change", .Kind = K::Flag};
inline constexpr TSchema_Attr COB_ID{.Name = "COB-ID", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Dimension{.Name = "Dimension", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr TimeOut{.Name = "TimeOut", .Kind = K::Number, .Reading = R::Val, .Required = true};
inline constexpr TSchema_Attr Send_Time{.Name = "Send_Time", .Kind = K::Number, .Reading = R::Val, .Required = true};
LW_SCHEMA_EIGHT(Address, Address_B, "Address_B", .Kind = K::Number, .Reading = R::Val, .Required = true)
inline constexpr TSchema_Attr Mnemonic{.Name = "Mnemonic", .Built = false};
} // namespace CANopen

// "M_Bus.xml": root "M-Bus_Network", one "Nodo" per node under the root
// (any element name is taken), one "Variabile" per variable in its node.
// Flags are "1" or "0".
namespace MBus_Node {
inline constexpr TSchema_Attr Enable_Node{.Name = "Enable_Node", .Kind = K::Number, .Reading = R::Val, .Fallback = 1};
inline constexpr TSchema_Attr ID_Primary{.Name = "ID_Primary", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr ID_Secondary{.Name = "ID_Secondary", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Descrizione{.Name = "Descrizione"};
inline constexpr TSchema_Attr Send_SND_NKE{.Name = "Send_SND_NKE", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Reset_App{.Name = "Reset_App", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Node_State{.Name = "Node_State", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Ident_Num{.Name = "Ident_Num", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr BCDtoINT_IN{.Name = "BCDtoINT_IN", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Swap_IN{.Name = "Swap_IN", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Node_ID_Type{.Name = "Node_ID_Type", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Var_List_Type{.Name = "Var_List_Type", .Kind = K::Number, .Reading = R::Val};
// The number of frames minus one; a node without it reads 250 frames.
inline constexpr TSchema_Attr Cut_After{.Name = "Cut_After", .Kind = K::Number, .Reading = R::Val, .Fallback = 249};
inline constexpr TSchema_Attr NS_VarType{.Name = "NS_VarType", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr IN_VarType{.Name = "IN_VarType", .Kind = K::Number, .Reading = R::Val, .Built = false};
inline constexpr TSchema_Attr MBus_Type{.Name = "MBus_Type", .Kind = K::Number, .Reading = R::Val, .Fallback = 1};
inline constexpr TSchema_Attr wMBus_ManID{.Name = "wMBus_ManID", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr wMBus_Add{.Name = "wMBus_Add", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr wMBus_Ver{.Name = "wMBus_Ver", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr wMBus_DevType{.Name = "wMBus_DevType", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr wMBus_En_Key{.Name = "wMBus_En_Key", .Kind = K::Number, .Reading = R::Val};
#define LW_MBUS_KEY(N)                                                                                               \
    inline constexpr TSchema_Attr wMBus_Key_##N{                                                                     \
        .Name = "wMBus_Key_" #N, .Kind = K::Number, .Reading = R::Val};
LW_MBUS_KEY(1) LW_MBUS_KEY(2) LW_MBUS_KEY(3) LW_MBUS_KEY(4) LW_MBUS_KEY(5) LW_MBUS_KEY(6) LW_MBUS_KEY(7)
LW_MBUS_KEY(8) LW_MBUS_KEY(9) LW_MBUS_KEY(10) LW_MBUS_KEY(11) LW_MBUS_KEY(12) LW_MBUS_KEY(13) LW_MBUS_KEY(14)
LW_MBUS_KEY(15) LW_MBUS_KEY(16)
#undef LW_MBUS_KEY
inline constexpr const TSchema_Attr *wMBus_Key[16] = {
    &wMBus_Key_1,  &wMBus_Key_2,  &wMBus_Key_3,  &wMBus_Key_4,  &wMBus_Key_5,  &wMBus_Key_6,
    &wMBus_Key_7,  &wMBus_Key_8,  &wMBus_Key_9,  &wMBus_Key_10, &wMBus_Key_11, &wMBus_Key_12,
    &wMBus_Key_13, &wMBus_Key_14, &wMBus_Key_15, &wMBus_Key_16};
// Files of earlier scans carry it beside "Enable_Node", with the same value;
// the network file neither writes nor reads it.
inline constexpr TSchema_Attr Node_Enable{.Name = "Node_Enable", .Built = false};
// The address the node is polled by, in files of earlier scans for the device
// codes that had it: the network file reads it in place of the two above and
// writes those.
inline constexpr TSchema_Attr ID{.Name = "ID", .Kind = K::Number, .Reading = R::Val, .Built = false};
// The secondary address of a node in a "Group" element (device codes with line
// groups), in files of earlier scans; nothing reads or writes it.
inline constexpr TSchema_Attr Secondary_address{.Name = "Secondary_address", .Built = false};
} // namespace MBus_Node

namespace MBus_Var {
inline constexpr TSchema_Attr Enable{.Name = "Enable", .Default = "0"};
inline constexpr TSchema_Attr Desc{.Name = "Desc"};
inline constexpr TSchema_Attr Type{.Name = "Type", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Fun_Field{.Name = "Fun_Field", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Dim{.Name = "Dim", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Unit{.Name = "Unit", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr StoNumber{.Name = "StoNumber", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Tariff{.Name = "Tariff", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr VIFE{.Name = "VIFE", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr BCDtoINT{.Name = "BCDtoINT", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr VIF_ASCII{.Name = "VIF_ASCII"};
inline constexpr TSchema_Attr Length{.Name = "Length", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Position{.Name = "Position", .Kind = K::Number, .Reading = R::Val, .Fallback = 1};
inline constexpr TSchema_Attr BACnet_EngUnits{.Name = "BACnet_EngUnits", .Kind = K::Number, .Reading = R::Val, .Fallback = 95};
inline constexpr TSchema_Attr BACnet_DataType{.Name = "BACnet_DataType", .Kind = K::Number, .Reading = R::Val};
inline constexpr TSchema_Attr Post_Operation{.Name = "Post_Operation", .Kind = K::Number, .Reading = R::Val};
// The register a scanned record was read from: the scan sets it and the
// network file keeps it through an open and a save; the build does not use it.
inline constexpr TSchema_Attr ModReg{.Name = "ModReg", .Built = false};
// In files of earlier scans; nothing reads or writes them.
inline constexpr TSchema_Attr ModScale{.Name = "ModScale", .Built = false};
inline constexpr TSchema_Attr SWAP{.Name = "SWAP", .Built = false};
} // namespace MBus_Var

#undef LW_SCHEMA_EIGHT

} // namespace Schema
