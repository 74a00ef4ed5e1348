#include "platform/rtl/atomic_file.h"

#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SysReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The umask the program started with. Read once while the program starts,
// before any thread exists: changing the umask to read it would race with
// every other thread that creates a file.
mode_t StartUmask()
{
    if (FILE *f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned v = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::strncmp(line, "Umask:", 6) == 0 && std::sscanf(line + 6, "%o", &v) == 1;
        std::fclose(f);
        if (found)
            return mode_t(v & 0777);
    }
    const mode_t um = ::umask(0);
    ::umask(um);
    return um;
}

timespec StartTime()
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

const mode_t g_umask = StartUmask();
// A temporary file last written before this moment was left by an earlier run.
const timespec g_start = StartTime();

// ".<name>." followed by the six characters mkstemp puts in place of XXXXXX.
bool IsTempOf(const char *Entry, const QByteArray &Prefix)
{
    const size_t n = std::strlen(Entry);
    if (n != size_t(Prefix.size()) + 6 || std::strncmp(Entry, Prefix.constData(), size_t(Prefix.size())) != 0)
        return false;
    for (size_t i = size_t(Prefix.size()); i < n; ++i) {
        const char c = Entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporary files of Name in Dir that a killed save left behind.
// Only regular files older than this program go: a save in progress in
// another running copy of the program writes its file now.
void RemoveLeftovers(const QByteArray &Dir, const QByteArray &Name)
{
    DIR *d = ::opendir(Dir.constData());
    if (!d)
        return;
    const QByteArray prefix = '.' + Name + '.';
    while (const dirent *e = ::readdir(d)) {
        if (!IsTempOf(e->d_name, prefix))
            continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool older = st.st_mtim.tv_sec < g_start.tv_sec
                           || (st.st_mtim.tv_sec == g_start.tv_sec && st.st_mtim.tv_nsec < g_start.tv_nsec);
        if (older)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// The steps of a temporary file beside Target: opened (Temp takes its name
// as soon as it exists), written, then closed with the old file's permission
// bits (or the owner's alone) and flushed to disk. Each returns 0 or the error
// number; a failed write or close leaves the descriptor closed.
int OpenTemp(const QByteArray &Dir, const QByteArray &Name, QByteArray &Temp, int &Fd)
{
    QByteArray tmpl = Dir + "/." + Name + ".XXXXXX";
    Fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (Fd < 0)
        return errno;
    Temp = tmpl;
    return 0;
}

int WriteAll(int Fd, const char *P, qsizetype Left)
{
    while (Left > 0) {
        const ssize_t n = ::write(Fd, P, size_t(Left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(Fd);
            return err;
        }
        P += n;
        Left -= n;
    }
    return 0;
}

int CloseTemp(int Fd, const QByteArray &Target, TWriteAccess Access)
{
    // The old file's permission bits (a link's target's), without setuid,
    // setgid or sticky; a new file gets 0666 less the umask.
    struct stat st;
    const mode_t mode = Access == waOwnerOnly                        ? mode_t(0600)
                        : ::stat(Target.constData(), &st) == 0 ? (st.st_mode & 0777)
                                                               : (0666 & ~g_umask);
    ::fchmod(Fd, mode);
    if (::fsync(Fd) != 0) {
        const int err = errno;
        ::close(Fd);
        return err;
    }
    if (::close(Fd) != 0)
        return errno;
    return 0;
}

// Writes Data to a new temporary file beside Target. Returns 0 or the error
// number.
int WriteTemp(const QByteArray &Dir, const QByteArray &Name, const QByteArray &Target, const QByteArray &Data,
              QByteArray &Temp, TWriteAccess Access)
{
    int fd = -1;
    if (const int err = OpenTemp(Dir, Name, Temp, fd))
        return err;
    if (const int err = WriteAll(fd, Data.constData(), Data.size()))
        return err;
    return CloseTemp(fd, Target, Access);
}

// A new name of the temporary pattern for a hard link to the old file.
int LinkBackup(const QByteArray &Dir, const QByteArray &Name, const QByteArray &Target, QByteArray &Backup)
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = Dir + "/." + Name + '.';
        for (int i = 0; i < 6; ++i)
            name += chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))];
        if (::link(Target.constData(), name.constData()) == 0) {
            Backup = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Makes the renames in Dir last through a power loss.
void SyncDir(const QByteArray &Dir)
{
    const int fd = ::open(Dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::atomic<QString (*)()> g_rootSource{nullptr};

QString CleanAbsolute(const QString &Path)
{
    return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

} // namespace

QString (*SetWriteRootSource(QString (*Source)()))()
{
    return g_rootSource.exchange(Source);
}

void CheckNoLinkInWriteRoot(const QString &Path, const QString &Root)
{
    if (Root.isEmpty())
        return;
    const QString root = CleanAbsolute(Root);
    const QString path = CleanAbsolute(Path);
    if (!path.startsWith(root + u'/'))
        return;
    // Each step below the root, the file itself included; the root may be reached through links.
    for (qsizetype i = root.size() + 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/')
            continue;
        const QString step = path.left(i);
        struct stat st;
        if (::lstat(QFile::encodeName(step).constData(), &st) != 0)
            return; // what is missing the write itself reports
        if (S_ISLNK(st.st_mode))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". \"%2\" is a symbolic link, which writes in the project do not follow.")
                                    .arg(QDir::toNativeSeparators(Path), QDir::toNativeSeparators(step)));
    }
}

TAtomicFileSet::~TAtomicFileSet()
{
    Discard();
}

void TAtomicFileSet::Discard()
{
    for (const TEntry &e : m_entries) {
        if (!e.Temp.isEmpty())
            ::unlink(e.Temp.constData());
        if (!e.Backup.isEmpty())
            ::unlink(e.Backup.constData());
    }
    m_entries.clear();
}

void TAtomicFileSet::Fail(const QString &FileName, int Err)
{
    m_failed = FileName;
    Discard();
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, SysReason(Err)));
}

void TAtomicFileSet::Add(const QString &FileName, const QByteArray &Data, TWriteAccess Access)
{
    if (QString (*source)() = g_rootSource.load()) {
        try {
            CheckNoLinkInWriteRoot(FileName, source());
        } catch (const EFCreateError &) {
            m_failed = FileName;
            Discard();
            throw;
        }
    }
    const QFileInfo info(FileName);
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    TEntry &e = m_entries.emplace_back();
    e.Name = FileName;
    e.Target = QFile::encodeName(info.absoluteFilePath());
    RemoveLeftovers(dir, name);
    if (const int err = WriteTemp(dir, name, e.Target, Data, e.Temp, Access))
        Fail(FileName, err);
}

void TAtomicFileSet::Commit()
{
    // With several files, the old ones stay reachable through hard links
    // until every rename has succeeded, so a failed rename can undo the others.
    if (m_entries.size() > 1)
        for (TEntry &e : m_entries) {
            struct stat st;
            // Nothing to keep where no file is; a folder in the way fails its rename.
            if (::lstat(e.Target.constData(), &st) != 0 || S_ISDIR(st.st_mode))
                continue;
            const QFileInfo info(e.Name);
            if (const int err = LinkBackup(QFile::encodeName(info.absolutePath()), QFile::encodeName(info.fileName()),
                                           e.Target, e.Backup))
                Fail(e.Name, err);
        }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        TEntry &e = m_entries[i];
        if (::rename(e.Temp.constData(), e.Target.constData()) == 0) {
            e.Temp.clear();
            continue;
        }
        const int err = errno;
        for (size_t j = 0; j < i; ++j) {
            TEntry &done = m_entries[j];
            if (done.Backup.isEmpty())
                ::unlink(done.Target.constData());
            else if (::rename(done.Backup.constData(), done.Target.constData()) == 0)
                done.Backup.clear();
        }
        Fail(e.Name, err);
    }
    std::set<QByteArray> dirs;
    for (const TEntry &e : m_entries)
        dirs.insert(QFile::encodeName(QFileInfo(e.Name).absolutePath()));
    Discard(); // the backups
    for (const QByteArray &d : dirs)
        SyncDir(d);
}

TAtomicFileWriter::TAtomicFileWriter(const QString &FileName) : m_name(FileName)
{
    if (QString (*source)() = g_rootSource.load())
        CheckNoLinkInWriteRoot(FileName, source());
    const QFileInfo info(FileName);
    m_dir = QFile::encodeName(info.absolutePath());
    m_target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    RemoveLeftovers(m_dir, name);
    if (const int err = OpenTemp(m_dir, name, m_temp, m_fd))
        Fail(err);
}

TAtomicFileWriter::~TAtomicFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
}

void TAtomicFileWriter::Fail(int Err)
{
    m_fd = -1; // the step that failed closed it
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_name, SysReason(Err)));
}

void TAtomicFileWriter::Write(const char *Data, qsizetype Size)
{
    if (m_fd < 0)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". It is already closed").arg(m_name));
    if (const int err = WriteAll(m_fd, Data, Size))
        Fail(err);
}

void TAtomicFileWriter::Commit()
{
    if (m_fd < 0)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". It is already closed").arg(m_name));
    const int fd = m_fd;
    m_fd = -1;
    if (const int err = CloseTemp(fd, m_target, waKeep))
        Fail(err);
    if (::rename(m_temp.constData(), m_target.constData()) != 0)
        Fail(errno);
    m_temp.clear();
    SyncDir(m_dir);
}

void AtomicWriteFile(const QString &FileName, const QByteArray &Data, TWriteAccess Access)
{
    TAtomicFileSet set;
    set.Add(FileName, Data, Access);
    set.Commit();
}

// ---------------------------------------------------------------- folder update

namespace {

// Removes the tree at Name in the folder Dir without following links.
void RemoveTree(int Dir, const char *Name)
{
    struct stat st;
    if (::fstatat(Dir, Name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(Dir, Name, 0);
        return;
    }
    const int fd = ::openat(Dir, Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR *d = ::fdopendir(fd)) {
            std::vector<QByteArray> names;
            while (const dirent *e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    names.emplace_back(e->d_name);
            for (const QByteArray &n : names)
                RemoveTree(::dirfd(d), n.constData());
            ::closedir(d);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(Dir, Name, AT_REMOVEDIR);
}

// Gives the folder To (open) a hard link to every entry of From except the
// names in Skip; folders are made anew and filled the same way. Returns 0 or
// the error number, with the failing name in Failed.
int LinkTree(int From, int To, const std::set<QByteArray> &Skip, QByteArray &Failed)
{
    const int fd = ::openat(From, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR *d = ::fdopendir(fd);
    if (!d) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    int err = 0;
    while (const dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0 || Skip.count(e->d_name))
            continue;
        struct stat st;
        if (::fstatat(From, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            err = errno;
        } else if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(From, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || ::mkdirat(To, e->d_name, st.st_mode & 07777) != 0) {
                err = errno;
            } else {
                const int to = ::openat(To, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                err = to < 0 ? errno : LinkTree(sub, to, {}, Failed);
                if (to >= 0)
                    ::close(to);
            }
            if (sub >= 0)
                ::close(sub);
        } else if (::linkat(From, e->d_name, To, e->d_name, 0) != 0) {
            err = errno;
        }
        if (err) {
            if (Failed.isEmpty())
                Failed = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return err;
}

int WriteAt(int Dir, const QByteArray &Name, const QByteArray &Data, mode_t Mode)
{
    const int fd = ::openat(Dir, Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Mode);
    if (fd < 0)
        return errno;
    const char *p = Data.constData();
    qsizetype left = Data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return err;
        }
        p += n;
        left -= n;
    }
    ::fchmod(fd, Mode); // the umask narrowed the mode openat gave
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    return ::close(fd) != 0 ? errno : 0;
}

void Step(const char *Name)
{
    if (TAtomicFolderUpdate::StepHook)
        TAtomicFolderUpdate::StepHook(Name);
}

} // namespace

TAtomicFolderUpdate::TAtomicFolderUpdate(const QString &Dir, const QString &Root)
    : m_dir(CleanAbsolute(Dir)), m_root(Root)
{
}

TAtomicFolderUpdate::~TAtomicFolderUpdate()
{
    if (!m_stage.isEmpty())
        RemoveTree(AT_FDCWD, m_stage.constData());
}

void TAtomicFolderUpdate::Fail(const QString &What, int Err)
{
    m_failed = What;
    if (!m_stage.isEmpty()) {
        RemoveTree(AT_FDCWD, m_stage.constData());
        m_stage.clear();
    }
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(What, SysReason(Err)));
}

void TAtomicFolderUpdate::Add(const QString &Name, const QByteArray &Data, TWriteAccess Access)
{
    m_files.push_back({Name, Data, Access});
}

void TAtomicFolderUpdate::Remove(const QString &Name)
{
    m_removed << Name;
}

void TAtomicFolderUpdate::Commit()
{
    const QFileInfo info(m_dir);
    const QByteArray dir = QFile::encodeName(m_dir);
    const QByteArray parent = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    try {
        CheckNoLinkInWriteRoot(m_dir, m_root);
    } catch (const EFCreateError &) {
        m_failed = m_dir;
        throw;
    }
    // Folders a killed update left behind (older than this program).
    if (DIR *d = ::opendir(parent.constData())) {
        const QByteArray prefix = '.' + name + '.';
        std::vector<QByteArray> stale;
        while (const dirent *e = ::readdir(d)) {
            struct stat st;
            if (IsTempOf(e->d_name, prefix) && ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(st.st_mode)
                && (st.st_mtim.tv_sec < g_start.tv_sec
                    || (st.st_mtim.tv_sec == g_start.tv_sec && st.st_mtim.tv_nsec < g_start.tv_nsec)))
                stale.push_back(parent + '/' + e->d_name);
        }
        ::closedir(d);
        for (const QByteArray &p : stale)
            RemoveTree(AT_FDCWD, p.constData());
    }

    struct stat old;
    if (const int err = ::lstat(dir.constData(), &old) != 0 ? errno : S_ISDIR(old.st_mode) ? 0 : ENOTDIR)
        Fail(m_files.empty() ? m_dir : QDir(m_dir).filePath(m_files.front().Name), err);
    std::set<QByteArray> skip;
    for (const TFile &f : m_files) {
        const QByteArray n = QFile::encodeName(f.Name);
        struct stat st;
        if (::fstatat(AT_FDCWD, (dir + '/' + n).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(st.st_mode))
            Fail(f.Name, EISDIR);
        skip.insert(n);
    }
    for (const QString &r : m_removed) {
        const QByteArray n = QFile::encodeName(r);
        struct stat st;
        if (!(::fstatat(AT_FDCWD, (dir + '/' + n).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
              && S_ISDIR(st.st_mode)))
            skip.insert(n);
    }

    QByteArray stage = parent + "/." + name + ".XXXXXX";
    if (!::mkdtemp(stage.data()))
        Fail(m_dir, errno);
    m_stage = stage;
    Step("staged");
    const int to = ::open(stage.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (to < 0)
        Fail(m_dir, errno);
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closeTo{to};
    {
        const int from = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0)
            Fail(m_dir, errno);
        QByteArray failed;
        const int err = LinkTree(from, to, skip, failed);
        ::close(from);
        if (err)
            Fail(QFile::decodeName(dir + '/' + failed), err);
    }
    Step("linked");
    for (const TFile &f : m_files) {
        const QByteArray n = QFile::encodeName(f.Name);
        struct stat st;
        const mode_t mode = f.Access == waOwnerOnly ? mode_t(0600)
                            : ::fstatat(AT_FDCWD, (dir + '/' + n).constData(), &st, 0) == 0
                                ? (st.st_mode & 0777)
                                : (0666 & ~g_umask);
        if (const int err = WriteAt(to, n, f.Data, mode))
            Fail(QDir(m_dir).filePath(f.Name), err);
        Step("written");
    }
    ::fchmod(to, old.st_mode & 07777);
    if (::fsync(to) != 0)
        Fail(m_dir, errno);
    Step("synced");
    if (::renameat2(AT_FDCWD, stage.constData(), AT_FDCWD, dir.constData(), RENAME_EXCHANGE) != 0)
        Fail(m_dir, errno);
    SyncDir(parent);
    Step("exchanged");
    // The old tree now has the temporary name.
    if (!m_stage.isEmpty()) {
        RemoveTree(AT_FDCWD, m_stage.constData());
        m_stage.clear();
    }
    Step("removed");
}
