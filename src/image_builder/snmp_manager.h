#pragma once

// Image of converter type 19 (BACnet / SNMP manager): object area, layout-C
// block, 496 request records of 36 bytes and the string pool they point into.

#include "image_builder/bin_writer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct TSNMP_Manager_Req
{
    uint32_t Time = 0;
    uint32_t IP_Address = 0;     // first octet in the most significant byte
    uint32_t Req_Flags = 0;
    int Community_Idx = 0;       // 1-based index into SNMP_Strings; 0 = the empty text
    int Auth_Pass_Idx = 0;
    int Priv_Pass_Idx = 0;
    int OID_Idx = 0;
    uint16_t Position = 0;
    uint8_t ConvertFrom = 0;
    uint8_t Mode = 0;
    uint8_t Number_Bytes = 0;
};

constexpr int SNMP_Manager_Requests = 496;
constexpr int SNMP_Manager_Req_Size = 36;
constexpr uint32_t SNMP_Manager_Table_Addr = 0x68800;

extern std::array<TSNMP_Manager_Req, SNMP_Manager_Requests> SNMP_Manager_Reqs;
// Texts of the pool, case-sensitive, in the order of their first use.
extern QStringList SNMP_Strings;

void Build_Bin_SNMP_Manager();
void Read_Gen_Par_SNMP_Manager();
void Clear_SNMP_Manager();
// Reads "SNMP_Manager.xml" (Build_Files.File_SNMP_Manager); sets layout-C
// fields 364 and 368. More than 496 enabled rows, a "Number_Bytes" outside
// 0-255 and a string pool beyond the room left in Bank_Buf are build errors.
void Read_SNMP_Manager();
int Add_SNMP_String(const QString &S);
int SNMP_Manager_Conversion(const QString &S);
// Writes the 496 records, the 0 byte and the pool; returns the position after
// the pool.
int32_t Write_SNMP_Manager(uint32_t Table_Addr, int32_t Pos, TBankBuffer &Buf);
