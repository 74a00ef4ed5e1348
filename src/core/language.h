#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The user-interface text table. Every caption, header, hint and message is
// read from Language_List by number (0-2599): first the built-in English
// texts, then the entries that the chosen language's ".lng" file names.

inline constexpr int Language_Text_Count = 2600;

// Index = text number. Empty until the first fill; 2600 entries afterwards.
extern QStringList Language_List;
// Number of valid text numbers: 0 until the first fill, 2600 afterwards.
extern int Language_Count;

// Text n of the table; an empty text for a number outside the table, so a
// caller never reads past it.
QString Lang(int N);

// The built-in English text of number N (" " for a free number; empty outside 0-2599).
QString Default_Language_Text(int N);

// Clears the table and appends the built-in texts 0-1399 ...
void Fill_Default_Language();
// ... and 1400-2599, then sets Language_Count to 2600.
void Fill_Default_Language_2();

// Applies the lines of a language file to the table (see language.cpp for the
// syntax). Lines that do not follow it are skipped one by one.
void Apply_Language_Lines(const QStringList &Lines);
// Decodes a language file's bytes (BOM: UTF-8 / UTF-16; none: Windows-1252),
// splits its lines and applies them.
void Apply_Language_Bytes(const QByteArray &Bytes);
// Reads one language file and overwrites the entries it names. Raises
// EFOpenError when the file cannot be read.
void Read_Language_File(const QString &Path);

// The path of a language's file in Language_Dir: "<Name>.lng", or the file of
// that name whose extension is ".lng" in another case ("Italiano.LNG"), as
// the language list offers it. The ".lng" path when neither exists.
QString Language_File_Path(const QString &Name);
// False for a name that would leave Language_Dir: one that Is_Safe_Entry_Name
// refuses, as project names are refused (the empty name, which stays in the
// folder, is allowed).
bool Language_Name_Allowed(const QString &Name);

// The built-in English texts as a language file (UTF-8 with its BOM, one
// "STR<n> = ¶text¶" line per text that is not free), which reads back as the
// built-in table.
QByteArray English_Language_File();
// Writes English_Language_File() as "English.lng" in Language_Dir when the
// folder holds no English file, so English is always offered beside the
// languages the user adds. A file that cannot be written is passed over.
void Ensure_English_Language_File();

// Rebuilds the table for Language_Name: the built-in texts, then the
// language's file; when that file is missing (or Language_Name_Allowed
// refuses the name), Language_Name becomes "English"
// and "English.lng" is used if present. Returns false when a language file
// exists but cannot be read; the built-in texts are then in place and
// Failure (when given) holds the file's path, a line break and the reason.
bool Load_Language(QString *Failure = nullptr);

// "Error! The language file cannot be read: ", followed by Load_Language's Failure.
inline constexpr int Text_Language_Unreadable = 2597;
