#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_files.h"

TEST(AtomicWrite, ReplacesWholeAndFailureKeepsOldFile)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("ParGen.xml"));
    AtomicWriteFile(f, "old");
    AtomicWriteFile(f, "new contents");
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("new contents"));
    in.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that cannot be written: the write fails and says so.
    EXPECT_THROW(AtomicWriteFile(dir.filePath(QStringLiteral("missing/x.xml")), "x"), EFCreateError);
}

// A file written piece by piece replaces the old one only on Commit; an
// export that fails before (the writer destroyed) leaves it and no
// temporary file.
TEST(AtomicWrite, PiecesReplaceTheFileOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("cells.csv"));
    AtomicWriteFile(f, "old");
    auto contents = [&] {
        QFile in(f);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    };
    {
        TAtomicFileWriter w(f);
        w.Write("a,b\r\n");
        EXPECT_EQ(contents(), QByteArray("old"));
    }
    EXPECT_EQ(contents(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    {
        TAtomicFileWriter w(f);
        w.Write("a,b\r\n");
        w.Write(QByteArray(100000, 'x'));
        w.Commit();
        EXPECT_THROW(w.Write("late"), EFCreateError);
    }
    EXPECT_EQ(contents(), QByteArray("a,b\r\n") + QByteArray(100000, 'x'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_THROW(TAtomicFileWriter(dir.filePath(QStringLiteral("missing/x.csv"))), EFCreateError);
}

namespace {
mode_t ModeOf(const QString &f)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
    return st.st_mode;
}

void SetTime(const QString &f, time_t When)
{
    const struct timespec times[2] = {{When, 0}, {When, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

mode_t ProcessUmask()
{
    QFile f(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Umask:"))
            return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    ADD_FAILURE() << "no Umask line";
    return 022;
}
} // namespace

// A save killed after creating its temporary file leaves ".<name>.XXXXXX"
// behind: the next save of that name removes those older than the running
// program, and nothing else.
TEST(AtomicWrite, NextSaveRemovesLeftoversOfItsOwnName)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("Loomwright.xml"));
    const QString stale = dir.filePath(QStringLiteral(".Loomwright.xml.a1B2c3"));
    const QString live = dir.filePath(QStringLiteral(".Loomwright.xml.Z9y8X7"));
    const QString other = dir.filePath(QStringLiteral(".ParGen.xml.a1B2c3"));
    const QString longer = dir.filePath(QStringLiteral(".Loomwright.xml.a1B2c3d"));
    const QString folder = dir.filePath(QStringLiteral(".Loomwright.xml.Q1w2E3"));
    for (const QString &p : {stale, live, other, longer}) {
        QFile t(p);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(folder));
    const time_t hour_ago = ::time(nullptr) - 3600;
    for (const QString &p : {stale, other, longer, folder})
        SetTime(p, hour_ago);
    AtomicWriteFile(f, "x");
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(live)) << "written while this program runs: another save may own it";
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(longer));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Only the permission bits carry over (from the old file, or a link's target);
// a new file gets 0666 less the umask, which no save changes.
TEST(AtomicWrite, PermissionBitsOnlyAndTheUmaskStays)
{
    QTemporaryDir dir;
    const mode_t umask_before = ProcessUmask();
    const QString fresh = dir.filePath(QStringLiteral("new.xml"));
    AtomicWriteFile(fresh, "x");
    EXPECT_EQ(ModeOf(fresh) & 07777, 0666 & ~umask_before);
    EXPECT_EQ(ProcessUmask(), umask_before);

    const QString old = dir.filePath(QStringLiteral("old.xml"));
    AtomicWriteFile(old, "x");
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 06751 | S_ISVTX), 0);
    AtomicWriteFile(old, "y");
    EXPECT_EQ(ModeOf(old) & 07777, 0751);

    const QString target = dir.filePath(QStringLiteral("target.xml"));
    AtomicWriteFile(target, "x");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 02640), 0);
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(target, link));
    AtomicWriteFile(link, "z");
    EXPECT_EQ(ModeOf(link) & 07777, 0640);
}

namespace {
QString g_root;
QString TestRoot() { return g_root; }
} // namespace

// Inside the write root no write follows a symbolic link, as the file or as a
// folder on the way; outside it, and for the root itself, links are followed.
TEST(AtomicWrite, NoWriteFollowsALinkInsideTheRoot)
{
    QTemporaryDir project, elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkdir(outside));
    ASSERT_TRUE(QFile::link(outside, project.filePath(QStringLiteral("bin"))));
    AtomicWriteFile(elsewhere.filePath(QStringLiteral("target.xml")), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target.xml")), project.filePath(QStringLiteral("ParGen.xml"))));
    ASSERT_TRUE(QFile::link(project.path(), elsewhere.filePath(QStringLiteral("project"))));

    g_root = project.path();
    auto *const previous = SetWriteRootSource(&TestRoot);
    struct Case
    {
        QString Path;
        bool Refused;
    };
    const Case cases[] = {
        {project.filePath(QStringLiteral("bin/bank1.bin")), true},
        {project.filePath(QStringLiteral("ParGen.xml")), true},
        {project.filePath(QStringLiteral("plain.xml")), false},
        {elsewhere.filePath(QStringLiteral("project/reached-through-a-link.xml")), false},
    };
    for (const Case &c : cases) {
        std::string message;
        try {
            AtomicWriteFile(c.Path, "ours");
        } catch (const EFCreateError &e) {
            message = e.Message.toStdString();
        }
        EXPECT_EQ(!message.empty(), c.Refused) << c.Path.toStdString() << ": " << message;
        if (c.Refused)
            EXPECT_NE(message.find("is a symbolic link"), std::string::npos) << message;
    }
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/bank1.bin")));
    EXPECT_EQ(lwtest::Read_File(elsewhere.filePath(QStringLiteral("target.xml"))), QByteArray("theirs"));
    EXPECT_TRUE(QFileInfo(project.filePath(QStringLiteral("ParGen.xml"))).isSymLink());
    SetWriteRootSource(previous);
}

// Files with credentials are their owner's alone from the first byte on,
// also where an old file allowed more.
TEST(AtomicWrite, OwnerOnlyFilesStayPrivate)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("SNMP_Manager.xml"));
    AtomicWriteFile(f, "public");
    ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0644), 0);
    AtomicWriteFile(f, "secret", waOwnerOnly);
    EXPECT_EQ(ModeOf(f) & 0777, 0600u);
    const QString fresh = dir.filePath(QStringLiteral("fresh.xml"));
    AtomicWriteFile(fresh, "secret", waOwnerOnly);
    EXPECT_EQ(ModeOf(fresh) & 0777, 0600u);
}
