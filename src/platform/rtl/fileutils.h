#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

// File names and folders. Paths use '/', the platform's separator; the
// Extract* helpers treat only '/' as a separator.

inline constexpr QChar PathDelim = u'/';

// The running program: its full file name and its folder (no trailing '/').
QString ExecutablePath();
QString ExecutableDir();

// FileExists is false for folders; both follow symbolic links.
bool FileExists(const QString &FileName);
bool DirectoryExists(const QString &Dir);
// Creates one folder whose parent exists; false when it cannot.
bool CreateDir(const QString &Dir);
// Creates Dir with every missing parent; true when the folder exists after.
bool ForceDirectories(const QString &Dir);
bool RemoveDir(const QString &Dir);  // an empty folder
bool DeleteFile(const QString &FileName);
// Renames or moves a file; false when NewName already exists.
bool RenameFile(const QString &OldName, const QString &NewName);
// Copies a file through the atomic writer; false when the source cannot be
// read, when FailIfExists and the target exists, or when writing fails.
bool CopyFile(const QString &ExistingName, const QString &NewName, bool FailIfExists);
// Size in bytes, or -1 when the file is missing.
int64_t FileSizeOf(const QString &FileName);

QString GetCurrentDir();
bool SetCurrentDir(const QString &Dir);
QString ExpandFileName(const QString &FileName);

// What a file listing keeps.
enum TFileListFilter : unsigned {
    flAnyFile = 0,            // files and links to files
    flPlainFilesOnly = 1,     // regular files only: no symbolic links
    flExcludeReadOnly = 2,    // and none without the owner's write permission
};

// Names (not paths) of the sub-folders of Dir that match Pattern, without "."
// and "..", sorted case-insensitively.
QStringList ListSubFolders(const QString &Dir, const QString &Pattern = QStringLiteral("*"));
// Names of the files of Dir (never folders) that match Pattern, sorted
// case-insensitively. Patterns take '*' and '?' and match without regard to
// case, as on the platform the data files come from; "*.*" matches every name.
QStringList ListFiles(const QString &Dir, const QString &Pattern = QStringLiteral("*"), unsigned Filter = flAnyFile);
bool MatchesMask(const QString &FileName, const QString &Mask);

// "dir/name.ext": ExtractFilePath "dir/", ExtractFileDir "dir",
// ExtractFileName "name.ext", ExtractFileExt ".ext" (with the dot; empty when
// the name has none), ExtractFileNameWithoutExt "name".
QString ExtractFilePath(const QString &FileName);
QString ExtractFileDir(const QString &FileName);
QString ExtractFileName(const QString &FileName);
QString ExtractFileExt(const QString &FileName);
QString ExtractFileNameWithoutExt(const QString &FileName);
// Replaces the extension (Extension with its dot; empty removes it).
QString ChangeFileExt(const QString &FileName, const QString &Extension);
QString IncludeTrailingPathDelimiter(const QString &S);
QString ExcludeTrailingPathDelimiter(const QString &S);
