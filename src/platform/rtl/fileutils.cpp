#include "platform/rtl/fileutils.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

QString ExecutablePath()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0)
        return QFile::decodeName(QByteArray(buf, n));
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QString();
}

QString ExecutableDir()
{
    return ExtractFileDir(ExecutablePath());
}

bool FileExists(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(FileName).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const QString &Dir)
{
    if (Dir.isEmpty())
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(Dir).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const QString &Dir)
{
    return !Dir.isEmpty() && ::mkdir(QFile::encodeName(Dir).constData(), 0777) == 0;
}

bool ForceDirectories(const QString &Dir)
{
    if (Dir.isEmpty())
        return false;
    const QString d = ExcludeTrailingPathDelimiter(Dir);
    if (DirectoryExists(d))
        return true;
    const QString parent = ExtractFileDir(d);
    if (!parent.isEmpty() && parent != d && !ForceDirectories(parent))
        return false;
    return CreateDir(d) || DirectoryExists(d);
}

bool RemoveDir(const QString &Dir)
{
    return !Dir.isEmpty() && ::rmdir(QFile::encodeName(Dir).constData()) == 0;
}

bool DeleteFile(const QString &FileName)
{
    if (FileName.isEmpty() || DirectoryExists(FileName))
        return false;
    return ::unlink(QFile::encodeName(FileName).constData()) == 0;
}

bool RenameFile(const QString &OldName, const QString &NewName)
{
    if (OldName.isEmpty() || NewName.isEmpty())
        return false;
    struct stat st;
    // Never replaces: a rename onto an existing name fails, so no file is lost.
    if (::lstat(QFile::encodeName(NewName).constData(), &st) == 0)
        return false;
    return ::rename(QFile::encodeName(OldName).constData(), QFile::encodeName(NewName).constData()) == 0;
}

bool CopyFile(const QString &ExistingName, const QString &NewName, bool FailIfExists)
{
    if (!FileExists(ExistingName) || (FailIfExists && FileExists(NewName)))
        return false;
    QFile in(ExistingName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    try {
        AtomicWriteFile(NewName, data);
    } catch (const Exception &) {
        return false;
    }
    return true;
}

int64_t FileSizeOf(const QString &FileName)
{
    struct stat st;
    if (FileName.isEmpty() || ::stat(QFile::encodeName(FileName).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    return int64_t(st.st_size);
}

QString GetCurrentDir() { return QDir::currentPath(); }

bool SetCurrentDir(const QString &Dir) { return QDir::setCurrent(Dir); }

QString ExpandFileName(const QString &FileName)
{
    if (FileName.isEmpty())
        return QString();
    return QDir::cleanPath(QDir::current().absoluteFilePath(FileName));
}

// '*' any run, '?' one character; compared case-folded.
static bool WildMatch(const QChar *s, const QChar *se, const QChar *m, const QChar *me)
{
    const QChar *starM = nullptr, *starS = nullptr;
    while (s < se) {
        if (m < me && *m == u'*') {
            starM = ++m;
            starS = s;
        } else if (m < me && (*m == u'?' || m->toCaseFolded() == s->toCaseFolded())) {
            ++m;
            ++s;
        } else if (starM) {
            m = starM;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (m < me && *m == u'*')
        ++m;
    return m == me;
}

bool MatchesMask(const QString &FileName, const QString &Mask)
{
    if (Mask == QLatin1String("*.*") || Mask == QLatin1String("*"))
        return true;
    return WildMatch(FileName.constData(), FileName.constData() + FileName.size(), Mask.constData(),
                     Mask.constData() + Mask.size());
}

static void SortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;  // names that differ only in case keep a fixed order
    });
}

QStringList ListSubFolders(const QString &Dir, const QString &Pattern)
{
    QStringList out;
    const QFileInfoList entries =
        QDir(Dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &fi : entries)
        if (fi.isDir() && MatchesMask(fi.fileName(), Pattern))
            out.append(fi.fileName());
    SortNames(out);
    return out;
}

QStringList ListFiles(const QString &Dir, const QString &Pattern, unsigned Filter)
{
    QStringList out;
    const QFileInfoList entries = QDir(Dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &fi : entries) {
        if (!fi.isFile())
            continue;  // folders and dangling links
        if ((Filter & flPlainFilesOnly) && fi.isSymLink())
            continue;
        // Read-only is the owner's missing write bit, as the attribute is on
        // the platform the data comes from; being root does not change it.
        if ((Filter & flExcludeReadOnly) && !(fi.permissions() & QFileDevice::WriteOwner))
            continue;
        if (MatchesMask(fi.fileName(), Pattern))
            out.append(fi.fileName());
    }
    SortNames(out);
    return out;
}

static qsizetype LastDelim(const QString &FileName) { return FileName.lastIndexOf(PathDelim); }

QString ExtractFilePath(const QString &FileName)
{
    return FileName.left(LastDelim(FileName) + 1);
}

QString ExtractFileDir(const QString &FileName)
{
    qsizetype i = LastDelim(FileName);
    if (i < 0)
        return QString();
    if (i == 0)
        return QString(PathDelim);  // the root stays the root
    return FileName.left(i);
}

QString ExtractFileName(const QString &FileName)
{
    return FileName.mid(LastDelim(FileName) + 1);
}

QString ExtractFileExt(const QString &FileName)
{
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot < 0 || dot < LastDelim(FileName))
        return QString();
    return FileName.mid(dot);
}

QString ChangeFileExt(const QString &FileName, const QString &Extension)
{
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot < 0 || dot < LastDelim(FileName))
        return FileName + Extension;
    return FileName.left(dot) + Extension;
}

QString ExtractFileNameWithoutExt(const QString &FileName)
{
    return ChangeFileExt(ExtractFileName(FileName), QString());
}

QString IncludeTrailingPathDelimiter(const QString &S)
{
    return S.endsWith(PathDelim) ? S : S + PathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString &S)
{
    if (S.size() > 1 && S.endsWith(PathDelim))
        return S.left(S.size() - 1);
    return S;
}
