#pragma once

#include <QByteArray>
#include <QString>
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
void AtomicWriteFile(const QString &FileName, const QByteArray &Data);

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

    void Add(const QString &FileName, const QByteArray &Data);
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
