#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Tables that turn the names in table cells into the codes of the images, the
// checks of address and OID texts, number conversion with either decimal
// separator, the serial-port list and the per-type BACnet object counters.

// --- Name-to-code tables (compared in upper case; blanks are not removed) ---

// "WRITE" 128, "READ" 0; any other text its integer value, or 0.
int Read_Write_Code(const QString &Text);
// "SYSTEM" 0, "NORMAL" 1, "URGENT" 2, "LOW" 3; anything else 2.
int KNX_Priority_Code(const QString &Text);

// A PROFINET station name (NameOfStation): labels of lower-case letters,
// digits and "-", neither beginning nor ending with "-", of 1 to 63
// characters, joined by "."; 240 characters in all; the first label not of
// the form "port-xyz" or "port-xyz-abcde", and the whole not of the form
// "n.n.n.n" (x .. e and n digits, n up to three). The general parameters and
// the GSDML export share it.
bool Is_PROFINET_Station_Name(const QString &Name);
// Post-operation of a table row in steps of 0x1000 ("NONE" 0 ... "FLOAT16 TO INT * 100" 0x9000).
int Post_Operation_Code(const QString &Text);

// SNMPv3: item indexes of the general-parameters form's lists (trimmed first).
int SNMPv3_Level_Index(const QString &Text); // "AUTH NOPRIV" 1, "AUTH PRIV" 2, other 0
int SNMPv3_Auth_Index(const QString &Text);  // "SHA" 1, other 0
int SNMPv3_Priv_Index(const QString &Text);  // "AES" 1, other 0
// SNMPv3: values written into the SNMP manager image.
int SNMPv3_Level_Code(const QString &Text); // "AUTH NOPRIV" 1, "AUTH PRIV" 3, empty -1, other 0
int SNMPv3_Auth_Code(const QString &Text);  // "MD5" 1, "SHA" 2, other 0
int SNMPv3_Priv_Code(const QString &Text);  // "DES" 1, "AES" 2, other 0

// --- Text checks and conversions ---

// True when the text holds no "." (a KNX group address rather than an individual one).
bool Is_Group_Address(const QString &Text);
// 0 when Text is a valid KNX group (Group_Mode) or individual address, else 1.
// A two-part individual address ("1.2") is refused: the messages ask for area.line.device.
int Check_KNX_Address(const QString &Text, bool Group_Mode, bool Allow_Zero);
// 0 for a valid dotted OID, else the number (1-6) of the first rule it breaks.
// An empty text gives 2: it holds no number.
int Check_OID(const QString &Text);
// Splits a dotted quad into B1..B4 in text order; true when the text is not a
// valid address. The bytes are always written: an empty text gives 0.0.0.0,
// and a piece that is missing, not a number or outside 0-255 gives 0 for its
// byte while the others keep their values ("10.0.7" is 10.0.0.7, true).
bool IP_To_Bytes(const QString &Text, uint8_t &B1, uint8_t &B2, uint8_t &B3, uint8_t &B4);
// With Separator "." every "," becomes "."; otherwise every "." becomes ",".
// The text is then converted with the program's number format. On failure
// Value is 1.0 and the result false.
bool Str_To_Float_Dec(const QString &Text, QChar Separator, float &Value);
// The system's decimal separator when it is "," or "."; "," otherwise.
QChar Get_Decimal_Separator();

// Serial ports that exist: /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM* that open
// for reading and writing, or are in use (busy or access denied). Sorted by
// name, case-insensitively with numbers in numeric order.
QStringList List_COM_Ports();
// The same probe over device paths chosen by the caller (tests).
QStringList List_COM_Ports_In(const QStringList &Candidates);

// Configuration code the scan form stores: 6 for type 1, 12 for type 21, else 0.
int Get_XML_Code_Dev(int Type = Converter_Type);
// Scan-form layout: 1 (wireless M-Bus) for type 21, else 0.
int Is_Wireless_Form(int Type = Converter_Type);

// Default BACnet engineering unit for an M-Bus type of data and its extension.
// The M-Bus network form provides it and registers itself here at start-up;
// 0 until it does.
extern std::function<int(int Type_Of_Data, int Extension)> BACnet_EngUnit_Provider;
int Get_BACnet_EngUnit(int Type_Of_Data, int Extension);
