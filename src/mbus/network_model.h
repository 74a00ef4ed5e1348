#pragma once

// The M-Bus network of a project as the network editor holds it: the meters
// (nodes) the converter polls or hears, each with the values (variables) it
// publishes as BACnet objects; the fixed lists the editor offers for a
// variable; and the default BACnet unit of a value.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TVariabile
{
public:
    bool Enable = false;
    QString Description;
    int32_t Type_Of_Data = 0;     // index into MBus_Type_Of_Data_Names()
    int32_t Function_Field = 0;   // 0 instantaneous, 1 minimum, 2 maximum, 3 during error
    int32_t Dimension = 0;        // size index: 0 "8" ... 6 "32 Real", 7 variable length
    int32_t Unita = 0;            // M-Bus sub-unit 0..10
    uint32_t Storage_Number = 0;
    int32_t Tariff = 0;
    uint8_t VIFE = 0;             // index into MBus_VIFE_Names(); 0 "Not Selected"
    bool BCDtoINT = false;
    int32_t Length = 0;           // bytes of a variable-length value
    QString VIF_ASCII;            // unit text of type of data 21
    uint8_t Position = 1;         // record number in the answer ("By Position")
    uint16_t BACnet_EngUnit = 95;
    uint8_t BACnet_DataType = 0;  // 0 analog input, 1 date-time, 2 positive integer, 3 string
    uint8_t Post_Operation = 0;   // index into MBus_Post_Operation_Names()
    // The Modbus register a scan gave the value; kept for the converters
    // that publish registers, written back only when the file had one.
    std::optional<int32_t> ModReg;

    bool operator==(const TVariabile &) const = default;
};

class TNodo
{
public:
    bool Enable = true;
    QString Description;
    int32_t Node_ID_Primary = 1;
    int32_t Node_ID_Secondary = 1;
    uint8_t Send_SNK = 0;
    uint8_t Reset_App = 0;
    std::vector<TVariabile> Var_List; // in file order; the node owns them
    // 0 or 1 once edited; a scan with its own start registers stores the
    // register numbers here, which may exceed a byte.
    int32_t Node_State = 0;
    int32_t Ident_Num = 0;
    uint8_t BCDtoINT_IN = 0;
    int32_t Swap_Ident = 0;
    uint8_t Node_ID_Type = 0;     // 0 addressed by the primary, 1 by the secondary address
    uint8_t Var_List_Type = 0;    // 0 "By Type", 1 "By Position"
    uint8_t Cut_After = 0;        // frames per poll minus one
    int32_t NS_VarType = 0;       // 0 positive integer, 1 analog input
    int32_t IN_VarType = 0;       // always 0
    uint8_t MBus_Type = 1;        // 0 wireless node, 1 wired node; 1 unless the type is 21
    // Wireless meters (type 21): decimal texts as the user typed them.
    QString wMBus_ManID;
    QString wMBus_Add;
    QString wMBus_Ver;
    QString wMBus_DevType;
    uint8_t wMBus_En_Key = 0;
    std::array<QString, 16> wMBus_Key; // key byte 1 first

    bool operator==(const TNodo &) const = default;
};

// A node of a model without wireless meters: wired, without radio identity or key.
void MBus_Clear_Wireless(TNodo &Node);

// The editor's lists, by index; their texts are not translated.
const QStringList &MBus_Type_Of_Data_Names();  // 26 entries, 0 "Energy (Wh)" .. 25 "Bus Address"
const QStringList &MBus_Post_Operation_Names(); // 19 entries, 0 "None" .. 18 " : 1000000000"
const QStringList &MBus_VIFE_Names();           // 126 entries, 0 "Not Selected" .. 125
const QStringList &MBus_Function_Field_Names(); // 4 entries
const QStringList &MBus_Dimension_Names();      // 8 entries
const QStringList &MBus_BACnet_DataType_Names(); // 4 entries

// The default BACnet engineering unit of a value from its type of data and,
// for type 19 ("Type of  Data in VIFE"), its VIFE index; 95 "no-units" for
// everything without a unit of its own.
int Found_BACnet_EngUnits(int Type_Of_Data, int VIFE);

// The version comment of the network file: "SW_VERSION = 1.005" for the
// wireless converter (type 21), "SW_VERSION = 1.600" for every other type.
QString MBus_Version_Comment(int Type);

// The tree lines of the editor: "ID " + the address the node is polled by +
// " - " + description; a wireless node of type 21 shows its radio address
// as printed on the meter (eight hexadecimal digits).
QString MBus_Node_Tree_Text(const TNodo &Node, int Type);
QString MBus_Var_Tree_Text(const TVariabile &Var);

// A wireless meter's address as printed on it: exactly eight hexadecimal
// digits. Gives the file's text (the signed decimal of the 32-bit number)
// or nothing for any other text.
std::optional<QString> MBus_Wireless_Address_From_Hex(const QString &Text);
// The file's address text as eight hexadecimal digits; a text that is no
// 32-bit number is given back as it is, so the user sees what to mend.
QString MBus_Wireless_Address_Hex(const QString &Stored);
// The file's address text as the 32-bit number the converter matches;
// nothing for a text that is missing, no number or outside 32 bits.
std::optional<uint32_t> MBus_Wireless_Address_Value(const QString &Stored);

// A key byte as typed: hexadecimal digits, with or without a "0x", "x" or
// "$" in front, 0x00 to 0xFF; the file's text ("0x" and two digits), or
// nothing for any other text.
std::optional<QString> MBus_Key_Byte_From_Typed(const QString &Text);
// The file's key byte as shown: read as the image builder reads it (decimal
// unless prefixed), then "0x" and two digits; a text that is no byte is
// given back as it is.
QString MBus_Key_Byte_Shown(const QString &Stored);
