#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Every file the program writes goes through here: the bytes go to a temporary
// file ".<name>.XXXXXX" in the same folder, are flushed to disk and then
// renamed over the old file, and the folder is flushed after the rename, so a
// failed write or a power loss leaves the old file whole. A new file takes
// the old file's permission bits (those of a symbolic link's target), or
// 0666 less the umask the program started with; setuid, setgid and sticky
// bits are never copied. Each save first removes the temporary files of its
// own name that a killed earlier run left behind (those older than this
// program). Raises EFCreateError with the file name and the system's reason
// when any step fails.
//
// A file that holds credentials is written with waOwnerOnly: its temporary
// file and the file are readable and writable by their owner only, whatever
// the old file allowed.
//
// Inside the write root (the open project folder), no write follows a
// symbolic link: a link as the file or as any folder between the root and
// the file refuses the write with EFCreateError naming the link.
enum TWriteAccess { waKeep, waOwnerOnly };
void AtomicWriteFile(const QString &FileName, const QByteArray &Data, TWriteAccess Access = waKeep);

// Where the write root comes from; the project core sets it to the open
// project's folder. Without one, or for a file outside it, links are followed.
// Returns the source it replaces.
QString (*SetWriteRootSource(QString (*Source)()))();
// Raises EFCreateError when Path lies inside the write root and it, or a
// folder between the root and it, is a symbolic link.
void CheckNoLinkInWriteRoot(const QString &Path, const QString &Root);

// One file written piece by piece, so that a large export need not stand in
// memory whole: the pieces go to the temporary file, Commit flushes it and
// renames it over the file. Destroyed without Commit (a failed export), the
// temporary file is removed and the old file stays. Raises EFCreateError as
// AtomicWriteFile does.
class TAtomicFileWriter
{
public:
    explicit TAtomicFileWriter(const QString &FileName);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter &) = delete;
    TAtomicFileWriter &operator=(const TAtomicFileWriter &) = delete;

    void Write(const char *Data, qsizetype Size);
    void Write(const QByteArray &Bytes) { Write(Bytes.constData(), Bytes.size()); }
    void Commit();

private:
    [[noreturn]] void Fail(int Err);
    QString m_name;
    QByteArray m_dir, m_target, m_temp;
    int m_fd = -1;
};

// Several files replaced as one set: Add writes each file to its temporary
// file, Commit renames them all. When Add fails, or the set is destroyed
// without Commit, every temporary file of the set is removed and no file is
// touched. When a rename fails, the files already renamed get their old
// contents back (a file that did not exist is removed again) before
// EFCreateError is raised.
class TAtomicFileSet
{
public:
    TAtomicFileSet() = default;
    ~TAtomicFileSet();
    TAtomicFileSet(const TAtomicFileSet &) = delete;
    TAtomicFileSet &operator=(const TAtomicFileSet &) = delete;

    void Add(const QString &FileName, const QByteArray &Data, TWriteAccess Access = waKeep);
    void Commit();
    // The file whose step failed last; empty before any failure.
    const QString &FailedFile() const { return m_failed; }

private:
    struct TEntry
    {
        QString Name;
        QByteArray Target, Temp, Backup;
    };
    [[noreturn]] void Fail(const QString &FileName, int Err);
    void Discard();

    std::vector<TEntry> m_entries;
    QString m_failed;
};

// The files of one folder replaced as one set, so that no kill or failure
// can leave new files beside old ones: a new folder ".<name>.XXXXXX" beside
// Dir gets hard links to every entry of Dir that the set neither writes nor
// removes (sub-folders are rebuilt the same way), then the new files, and is
// flushed; then it and Dir change places in one atomic exchange and the old
// tree is removed. A failure before the exchange removes the new folder and
// leaves Dir as it was; a kill leaves Dir whole, old or new, and a folder
// that the next update of Dir removes. Dir must exist; Dir itself
// and every folder between Root and it must not be a symbolic link, and a
// folder in Dir under a name the set writes refuses the update. Raises
// EFCreateError naming the file (or folder) whose step failed.
class TAtomicFolderUpdate
{
public:
    TAtomicFolderUpdate(const QString &Dir, const QString &Root);
    ~TAtomicFolderUpdate();
    TAtomicFolderUpdate(const TAtomicFolderUpdate &) = delete;
    TAtomicFolderUpdate &operator=(const TAtomicFolderUpdate &) = delete;

    void Add(const QString &Name, const QByteArray &Data, TWriteAccess Access = waKeep);
    // A file of the old set that the new one leaves out (a folder stays).
    void Remove(const QString &Name);
    void Commit();
    // The file whose step failed; empty before any failure.
    const QString &FailedFile() const { return m_failed; }

    // Tests: called after each step of Commit with its name ("staged",
    // "linked", "written", "synced", "exchanged", "removed").
    static inline void (*StepHook)(const char *Step) = nullptr;

private:
    struct TFile
    {
        QString Name;
        QByteArray Data;
        TWriteAccess Access;
    };
    [[noreturn]] void Fail(const QString &What, int Err);
    QString m_dir, m_root;
    std::vector<TFile> m_files;
    QStringList m_removed;
    QByteArray m_stage;
    QString m_failed;
};
