#pragma once

// The Electronic Data Sheet of the BACnet / CANopen converter (converter type
// 8), EDS version 4.0: the fixed communication objects, one communication,
// mapping and application-variable object per receive and transmit PDO of
// "PDO_CANopen.xml", and one object per index of the SDO server objects of
// "SDO_Server_CANopen.xml". Windows-1252 text, CR LF after every line, the
// last one too, written in one step.
//
// What the EDS could not describe soundly stops the export with an error that
// names the file and the row, before anything is written: more than 30 PDOs
// in a list, a Dimension outside 1 .. 8, an index and sub-index pair given
// twice (the sections would repeat), a missing list or attribute, an SDO
// object number that is not a number, an SDO index outside 0x2000 .. 0x5FFF,
// or a sub-index 0 beside other sub-indexes of its index. An index that holds
// sub-index 0 alone is a VAR.

#include "core/shared_state.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One PDO of the PDO file.
struct PDO_Entry
{
    int32_t COB_ID = 0;
    int32_t Dimension = 0; // data bytes, 1 .. 8
};

inline constexpr int EDS_PDO_Max = 30; // the PDO form's rows per list

extern std::array<PDO_Entry, EDS_PDO_Max> Rx_PDO_List;
extern std::array<PDO_Entry, EDS_PDO_Max> Tx_PDO_List;
extern int Rx_PDO_Count;
extern int Tx_PDO_Count;

struct SDO_Sub_Type
{
    uint8_t Sub = 0;
    uint8_t Quantity = 0; // bytes: 1, 2, anything else four
    bool Readonly = false; // an object of "SDO_Read"
    QString Mnemonic;      // never written
};

struct SDO_Index
{
    uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

// One record per distinct index, in the order the indexes first occur (the
// read objects first, then the write objects).
extern std::vector<SDO_Index> SDO_Indexes;

// The PDO lists of Files' PDO file; none when there is no such file.
void Read_PDO_List(const TProject_Files &Files = Project_Files);
// SDO_Indexes from Files' SDO server file; none when there is no such file.
void Read_SDO_Server_List(const TProject_Files &Files = Project_Files);
// The position of Index in SDO_Indexes, or -1.
int Find_SDO_Index(int Index);
// Every record's entries in ascending sub-index order.
void Sort_Sub_Indexs();

// "MM-DD-YYYY" and "hh:mmAM" / "hh:mmPM" (12-hour clock; the midnight hour
// reads 00, the noon hour 12).
QString EDS_Date_Text(const QDate &Date);
QString EDS_Time_Text(const QTime &Time);

// The EDS text of the lists read, stamped At.
QString EDS_Text(const QDateTime &At);

// Reads the project's PDO and SDO server files and writes the EDS to
// File_Name, replacing it; a failure raises and leaves the old file whole.
void Write_EDS_File(const QString &File_Name, const TProject_Files &Files = Project_Files,
                    const QDateTime &At = QDateTime::currentDateTime());
