#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

// Projects: a project is a folder of Projects_Dir named by the user, holding
// the project's XML files and a "bin" folder for the bank files. These are the
// rules behind the new-project, new-template and open-project dialogs and the
// main window's reopening of the remembered project; the dialogs show what
// these return.

// Texts of the project and template errors.
inline constexpr int Text_Name_Not_Valid = 30;       // also names that would leave PROJECTS
inline constexpr int Text_Folder_Exists = 31;
inline constexpr int Text_Name_Empty = 32;
inline constexpr int Text_Template_Exists = 1605;
inline constexpr int Text_Template_Extension = 1606;
inline constexpr int Text_Template_Not_Valid = 1607; // also names that would leave TEMPLATE

// A name that stays inside its folder: not "." or "..", no path separator,
// no control character and none of < > : " / \ | ? *. The empty name is
// refused too.
bool Is_Safe_Entry_Name(const QString &Name);

// Fills the project's file paths (Project_Files) for the model: Project_Dir +
// separator + file name. With no project open the paths are the bare file
// names (they hold no folder). Fields the model does not use keep their value.
void Set_Files(int Type = Converter_Type);

// A project is open when Project_Dir is not empty.
inline bool Project_Is_Open() { return !Project_Dir.isEmpty(); }

// New project from the name exactly as typed (not trimmed). Returns 0 when the
// folder and its "bin" folder were made; Project_Name, Project_Dir and the
// file paths then name the new project. Otherwise the text number of the
// error (32 empty, 30 not valid or not creatable, 31 folder exists) and
// nothing is made or changed.
int Create_Project(const QString &Typed, int Type = Converter_Type);

// New template name (the template editor's mode of the new-project dialog):
// the typed text trimmed; ".xml" appended when it has no extension. Returns 0
// with the full path in Template_Name, or the text number of the error
// (1607 empty or not valid, 1606 another extension, 1605 file exists).
int Check_Template_Name(const QString &Typed, QString &Template_Name);

// The project folders of Projects_Dir, for the open dialog.
QStringList Load_Existing_Configuration();
// Index of the first entry equal to Name regardless of case, or -1.
int Search_Open_Conf(const QStringList &SL, const QString &Name);
// The open project's folder name (Project_Dir without Projects_Dir and the
// separator); empty when no project is open.
QString Open_Project_Folder_Name();
// The entry the open dialog selects when shown: the open project's folder,
// else the first entry; -1 for an empty list.
int Open_Conf_Selection(const QStringList &SL);

// Opens the named project of Projects_Dir: Project_Name takes the name; when
// the name is not empty, stays inside PROJECTS and its folder exists,
// Project_Dir names that folder, otherwise no project is open. The file paths
// are set either way. Returns whether a project is open.
bool Open_Project_Named(const QString &Name, int Type = Converter_Type);

// Start-up: reopens the remembered Project_Name when its folder still exists
// (and the name stays inside PROJECTS); otherwise no project is open and
// Project_Name keeps the remembered name. Returns whether a project is open.
bool Reopen_Remembered_Project();
