#pragma once

// The BACnet EDE file (engineering data exchange, layout 2) that BACnet
// engineering tools import: seven header lines, then one line per BACnet
// object with its key name, device instance, object name, object type,
// instance, description and unit code, each field followed by ";". Windows-1252,
// CR LF after every line, nothing quoted (the forms refuse ";" in the texts
// that become fields).
//
// The objects come from one of three sources, by converter type:
//   1, 21      the meters of "M_Bus.xml"
//   1001       the template device list "M_Bus_Custom_SL.xml" and its templates
//   any other  the first BACnet object table (20, 1002 and 1003 have none:
//              their file holds the header alone)

#include "core/shared_state.h"
#include "platform/rtl/dateutils.h"

#include <QString>
#include <QStringList>

// What an export reads: the open project unless a caller says otherwise.
struct TEDE_Project
{
    int Type = Converter_Type;
    TProject_Files Files = Project_Files;
    QString Name = Project_Name;
    QString Template_Dir = ::Template_Dir;
    TDateTime Stamp = Now(); // the time of header line 3
};

// The model code of line 1 ("QR52307" for 19); empty for a type without one.
QString EDE_Model_Code(int Type);
// "hh:mm:ss dd/mm/yyyy".
QString EDE_Time_Stamp(TDateTime Stamp);

// The lines of the file, without line ends. Reads the project's files and
// never changes them; a file that exists but is not XML raises an Exception
// naming it.
QStringList BACnet_EDE_Lines(const TEDE_Project &P);

// Writes the file to Path, replacing any file there; nothing is written when
// a source cannot be read or the file cannot be written (an Exception says why).
void Create_BACnet_EDE_File(const QString &Path, const TEDE_Project &P = TEDE_Project());
