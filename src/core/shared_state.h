#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Program-wide state of the configurator: the converter model this build is
// made for, the program and project folders, the open project's file paths and
// the option flags. Everything here is used from the user-interface thread only.

// The converter model this build configures. Fixed when the program is built
// (the CMake option LW_MODEL, 19 by default): only the program's entry defines
// it (src/app/converter_model.cpp), so a program for another model relinks and
// recompiles no library. Nothing changes it at run time. Routines that branch
// on the model take the type as a parameter defaulting to this value, so tests
// can exercise others; the test programs are built for 19.
extern const int Converter_Type;

// The project-file roles, in one list: the role enum, the fields of
// TProject_Files, the role table and the count all come from it, so a role
// cannot be added in one of them and forgotten in another. A new role is one
// line here; which models use it, and under which file name, is the table in
// models.cpp.
#define LW_PROJECT_FILE_ROLES(X)                                                                                  \
    X(ParGen)                                                                                                      \
    X(MBus)                                                                                                        \
    X(ModbusM)                                                                                                     \
    X(BACnet_1)                                                                                                    \
    X(BACnet_2)                                                                                                    \
    X(ModbusTCPM)                                                                                                  \
    X(CAN_Rec_Frames)                                                                                              \
    X(CAN_Send_Frames)                                                                                             \
    X(CAN_Rec_Info)                                                                                                \
    X(CAN_Send_Info)                                                                                               \
    X(SDO_Server)                                                                                                  \
    X(SDO_Client)                                                                                                  \
    X(PDO)                                                                                                         \
    X(DNETM_Net)                                                                                                   \
    X(DNETM_DefOff)                                                                                                \
    X(J1939_Rec)                                                                                                   \
    X(J1939_Send)                                                                                                  \
    X(NMEA_Rec)                                                                                                    \
    X(NMEA_Send)                                                                                                   \
    X(KNX)                                                                                                         \
    X(DMX)                                                                                                         \
    X(MBus_Custom_SL)                                                                                              \
    X(SNMP_Manager)                                                                                                \
    X(SNMP_Trap)                                                                                                   \
    X(BDT)

// Full paths of the active project's files, one per role. Which roles a model
// fills, and with which file name, is the table in models.h.
struct TProject_Files
{
#define LW_ROLE_FIELD(N) QString File_##N;
    LW_PROJECT_FILE_ROLES(LW_ROLE_FIELD)
#undef LW_ROLE_FIELD
};

// The roles of TProject_Files, in field order.
enum class TProjectFileRole
{
#define LW_ROLE_ENUM(N) N,
    LW_PROJECT_FILE_ROLES(LW_ROLE_ENUM)
#undef LW_ROLE_ENUM
};
#define LW_ROLE_ONE(N) +1
inline constexpr int Project_File_Role_Count = 0 LW_PROJECT_FILE_ROLES(LW_ROLE_ONE);
#undef LW_ROLE_ONE

// The field of a role, for table-driven filling.
QString &Project_File(TProject_Files &Files, TProjectFileRole Role);
const QString &Project_File(const TProject_Files &Files, TProjectFileRole Role);
// The field's name as the code spells it ("File_ParGen" ...), for messages and tests.
QString Project_File_Field_Name(TProjectFileRole Role);

// Folders (no trailing separator). Empty until start-up sets them.
extern QString Program_Dir;
extern QString Master_Dir;
extern QString Projects_Dir;
extern QString Language_Dir;
extern QString Template_Dir; // only for the template-based models 1001-1003, else empty

// The active (or remembered) project. An empty Project_Dir means no project is open.
extern QString Project_Name;
extern QString Project_Dir;

// Caption, software code and description of the model, set once at start-up.
extern QString SW_Title;
extern QString SW_Code;
extern QString SW_Desc;

extern QString Last_IP_Address; // default "192.168.2.205"
extern QString Language_Name;   // default "English"

// Option flags of the settings file.
extern bool enable_internet;
extern bool enable_update;
extern bool enable_jump_field_tables;
extern bool Double_Click_Auto_Size;

// Base address of the maker's version service ("http://host:port"), from the
// settings file; empty (the default) when none is configured, and the
// version check then asks nothing.
extern QString Version_Service;

extern TProject_Files Project_Files;

// Cells of the last row copied with the row routines.
extern QStringList Row_Clipboard;
// Working lists of the SNMP MIB export.
extern QStringList MIB_Read_List;
extern QStringList MIB_Write_List;

// Joins a folder and a name with the platform's path separator.
QString Join_Path(const QString &Dir, const QString &Name);

// Sets Program_Dir and the folders beside it (MASTER, PROJECTS, LANGUAGE and,
// for the template-based models, TEMPLATE). ProgramDir has no trailing separator.
void Set_Program_Dirs(const QString &ProgramDir, int Type = Converter_Type);

// Fills the roles the model uses with Dir + separator + file name. Roles the
// model does not use keep their previous value.
void Fill_Project_Files(TProject_Files &Files, const QString &Dir, int Type = Converter_Type);

// Puts every variable back to its start value (program start, and tests).
void Reset_Shared_State();

// --- BACnet object counters (object-type numbers of the BACnet standard) ---
// Counted: 0, 1, 2, 3, 4, 5, 13, 14, 19, 23, 40, 44, 45, 46, 48.

void Reset_Object_Counters();
void Count_Object_Type(int Object_Type); // other types are ignored
int Get_Object_Count(int Object_Type);   // 0 for other types
bool Is_Counted_Object_Type(int Object_Type);
