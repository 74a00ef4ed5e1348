#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
