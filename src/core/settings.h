#pragma once

#include "core/shared_state.h"

#include <QString>

class TXMLDocument;

// The configurator's own files beside the executable: the program folders and
// the settings file "Loomwright.xml" (last project, last device address,
// language, the four option flags and the version service's address, element
// "versionservice"/"address", empty when none is configured).

inline constexpr char Settings_File_Name[] = "Loomwright.xml";
inline constexpr char Default_Last_IP_Address[] = "192.168.2.205";
inline constexpr char Default_Language_Name[] = "English";

// Program_Dir + separator + "Loomwright.xml".
QString Settings_File_Path();

// Sets Program_Dir and the folder variables (Set_Program_Dirs), then creates
// each folder that is missing, one level each; a folder that cannot be made is
// passed over, the program goes on without it. The LANGUAGE folder gets the
// English language file when it has none (Ensure_English_Language_File).
void Create_Program_Folders(const QString &ProgramDir, int Type = Converter_Type);

// What reading the settings file found.
struct TSettings_Read
{
    bool Found = false;  // the file exists
    QString Error;       // the file exists but is not XML: the reason (then every setting has its default)
};

// Reads the settings file into Project_Name, Last_IP_Address, Language_Name,
// the four flags and Version_Service, loading it into Doc (the main window's XML1). A missing
// file or element gives that setting's default; an element that is there but
// empty gives an empty setting (a language name that Language_Name_Allowed
// refuses gives the default language). A flag is on only for the text "1". A file
// that is not XML is treated as a missing one, and the reason is returned.
TSettings_Read Read_Settings(TXMLDocument &Doc);

// Writes the current settings into Doc (emptied first) and saves it over the
// settings file. Raises EFCreateError when the file cannot be written; the
// old file is then left whole.
void Write_Settings(TXMLDocument &Doc);
