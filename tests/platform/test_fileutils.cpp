#include "platform/rtl/fileutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
void Touch(const QString &path, const QByteArray &data = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}
} // namespace

TEST(FileUtils, PathPartsTable)
{
    struct Case {
        const char *in, *path, *dir, *name, *ext, *stem;
    };
    const Case cases[] = {
        {"/opt/lw/PROJECTS/Plant.xml", "/opt/lw/PROJECTS/", "/opt/lw/PROJECTS", "Plant.xml", ".xml", "Plant"},
        {"Plant.tar.gz", "", "", "Plant.tar.gz", ".gz", "Plant.tar"},
        {"dir.v2/README", "dir.v2/", "dir.v2", "README", "", "README"},
        {"/name", "/", "/", "name", "", "name"},
        {"dir/", "dir/", "dir", "", "", ""},
        {"", "", "", "", "", ""},
        {"a/.hidden", "a/", "a", ".hidden", ".hidden", ""},
    };
    for (const Case &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(ExtractFilePath(in), QString::fromUtf8(c.path)) << c.in;
        EXPECT_EQ(ExtractFileDir(in), QString::fromUtf8(c.dir)) << c.in;
        EXPECT_EQ(ExtractFileName(in), QString::fromUtf8(c.name)) << c.in;
        EXPECT_EQ(ExtractFileExt(in), QString::fromUtf8(c.ext)) << c.in;
        EXPECT_EQ(ExtractFileNameWithoutExt(in), QString::fromUtf8(c.stem)) << c.in;
    }
    EXPECT_EQ(ChangeFileExt(QStringLiteral("a/b.xml"), QStringLiteral(".bak")), QStringLiteral("a/b.bak"));
    EXPECT_EQ(ChangeFileExt(QStringLiteral("a.d/b"), QStringLiteral(".xml")), QStringLiteral("a.d/b.xml"));
    EXPECT_EQ(ChangeFileExt(QStringLiteral("b.xml"), QString()), QStringLiteral("b"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("a")), QStringLiteral("a/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("a/")), QStringLiteral("a/"));
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("a/")), QStringLiteral("a"));
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(FileUtils, ExistenceAndFolders)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QString f = root + QStringLiteral("/file.txt");
    Touch(f);
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(FileExists(root));  // a folder is not a file
    EXPECT_TRUE(DirectoryExists(root));
    EXPECT_FALSE(DirectoryExists(f));
    EXPECT_FALSE(FileExists(QString()));

    EXPECT_FALSE(CreateDir(root + QStringLiteral("/a/b")));  // one level only
    EXPECT_TRUE(CreateDir(root + QStringLiteral("/a")));
    EXPECT_FALSE(CreateDir(root + QStringLiteral("/a")));    // already there
    EXPECT_TRUE(ForceDirectories(root + QStringLiteral("/x/y/z/")));
    EXPECT_TRUE(DirectoryExists(root + QStringLiteral("/x/y/z")));
    EXPECT_TRUE(ForceDirectories(root + QStringLiteral("/x/y")));
    EXPECT_FALSE(ForceDirectories(f + QStringLiteral("/sub")));  // a file in the way

    const QString g = root + QStringLiteral("/other.txt");
    Touch(g, "keep");
    EXPECT_FALSE(RenameFile(f, g));  // never replaces
    EXPECT_TRUE(FileExists(f));
    EXPECT_TRUE(RenameFile(f, root + QStringLiteral("/x/moved.txt")));
    EXPECT_FALSE(FileExists(f));
    EXPECT_FALSE(CopyFile(g, root + QStringLiteral("/x/moved.txt"), true));
    EXPECT_TRUE(CopyFile(g, root + QStringLiteral("/x/moved.txt"), false));
    EXPECT_EQ(FileSizeOf(root + QStringLiteral("/x/moved.txt")), 4);
    EXPECT_EQ(FileSizeOf(root + QStringLiteral("/none")), -1);
    EXPECT_FALSE(DeleteFile(root + QStringLiteral("/x")));  // not a folder
    EXPECT_TRUE(DeleteFile(g));
    EXPECT_FALSE(DeleteFile(g));
}

TEST(FileUtils, ListingsAreCaseInsensitivelySortedAndFiltered)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    for (const char *d : {"beta", "Alpha", "gamma", "ALPHA2"})
        ASSERT_TRUE(CreateDir(root + QLatin1Char('/') + QLatin1String(d)));
    for (const char *f : {"english.lng", "Deutsch.LNG", "Italiano.lng", "notes.txt", "zz.lng.bak"})
        Touch(root + QLatin1Char('/') + QLatin1String(f));
    ASSERT_EQ(::symlink("english.lng", QFile::encodeName(root + QStringLiteral("/Link.lng")).constData()), 0);
    ASSERT_EQ(::symlink("missing", QFile::encodeName(root + QStringLiteral("/dangling.lng")).constData()), 0);
    ASSERT_TRUE(CreateDir(root + QStringLiteral("/folder.lng")));
    Touch(root + QStringLiteral("/readonly.lng"));
    QFile::setPermissions(root + QStringLiteral("/readonly.lng"), QFile::ReadOwner);

    EXPECT_EQ(ListSubFolders(root),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("ALPHA2"), QStringLiteral("beta"), QStringLiteral("folder.lng"),
                           QStringLiteral("gamma")}));
    EXPECT_EQ(ListSubFolders(root, QStringLiteral("al*")), (QStringList{QStringLiteral("Alpha"), QStringLiteral("ALPHA2")}));

    EXPECT_EQ(ListFiles(root, QStringLiteral("*.lng")),
              (QStringList{QStringLiteral("Deutsch.LNG"), QStringLiteral("english.lng"), QStringLiteral("Italiano.lng"),
                           QStringLiteral("Link.lng"), QStringLiteral("readonly.lng")}));
    EXPECT_EQ(ListFiles(root, QStringLiteral("*.lng"), flPlainFilesOnly | flExcludeReadOnly),
              (QStringList{QStringLiteral("Deutsch.LNG"), QStringLiteral("english.lng"), QStringLiteral("Italiano.lng")}));
    EXPECT_EQ(ListFiles(root, QStringLiteral("*.*")).size(), 7);
    EXPECT_TRUE(ListFiles(root + QStringLiteral("/missing"), QStringLiteral("*")).isEmpty());

    struct Mask {
        const char *name, *mask;
        bool match;
    };
    for (const Mask &m : {Mask{"Bank1.BIN", "bank?.bin", true}, Mask{"bank12.bin", "bank?.bin", false},
                          Mask{"a.xml", "*.xml", true}, Mask{"a.xml.bak", "*.xml", false}, Mask{"noext", "*.*", true},
                          Mask{"abc", "a*c*", true}, Mask{"abd", "a*c", false}})
        EXPECT_EQ(MatchesMask(QLatin1String(m.name), QLatin1String(m.mask)), m.match) << m.name << " " << m.mask;
}

TEST(FileUtils, ExecutableFolderHoldsTheRunningProgram)
{
    const QString exe = ExecutablePath();
    EXPECT_TRUE(FileExists(exe));
    EXPECT_EQ(ExecutableDir(), ExtractFileDir(exe));
    EXPECT_TRUE(DirectoryExists(ExecutableDir()));
    EXPECT_FALSE(ExecutableDir().endsWith(PathDelim));
}
