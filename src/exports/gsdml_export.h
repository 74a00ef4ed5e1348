#pragma once

// The PROFINET GSDML file (GSDML V2.31) of the BACnet / PROFINET converter (9)
// and of the template-based M-Bus master with PROFINET (1002): fixed text per
// model, apart from the data lengths and the station name of the general
// parameters. UTF-8 with a byte-order mark, declared as UTF-8, CR LF after
// every line.

#include "core/codes.h"
#include "core/shared_state.h"
#include "platform/rtl/dateutils.h"

#include <QString>
#include <QStringList>

struct TGSDML_Settings
{
    int Input_Length = 1439;  // bytes the device sends ("PROFINET_NB_OUT")
    int Output_Length = 1439; // bytes it receives ("PROFINET_NB_IN"; 1002: the input length)
    QString Station_Name;
    bool Station_Given = false; // the name is the file's, not the model's default
};

// The settings of type 9 and of type 1002; a missing file or element, or a
// length that is not a number, gives the defaults; a length outside 1 .. 1439
// raises, naming the file and the setting.
TGSDML_Settings Read_Gen_Par_GSDML(const QString &ParGen_File);
TGSDML_Settings Read_Gen_Par_GSDML_M_Bus(const QString &ParGen_File);

// The lines of the file, without line ends.
QStringList GSDML_Lines(bool M_Bus, const TGSDML_Settings &S);

// Read the settings and write the file to Path, replacing any file there. A
// station name of the settings file that breaks Is_PROFINET_Station_Name (an
// empty one too) or a length out of range raises an Exception with the reason, and
// nothing is written.
void Write_GSDML_File(const QString &Path, const QString &ParGen_File = Project_Files.File_ParGen);
void Write_GSDML_File_M_Bus(const QString &Path, const QString &ParGen_File = Project_Files.File_ParGen);

// The parts of the file name the engineer completes: the model's fixed part
// ("GSDML-V2.31-Morvik-QR52320"), the date part ("-20240305.xml"), and the
// name they compose with the user's part.
QString GSDML_Fixed_Part_1(int Type);
QString GSDML_Fixed_Part_2(TDateTime Day);
QString GSDML_File_Name(const QString &Fix1, const QString &User_Part, const QString &Fix2);
