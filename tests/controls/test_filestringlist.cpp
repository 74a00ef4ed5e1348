#include "controls/filestringlist.h"

#include <gtest/gtest.h>

TEST(FileStringList, WriteThenReadLineByLine)
{
    TFileStringList f;
    f.Write(QStringLiteral("a"));
    f.Write(QStringLiteral("b"));
    EXPECT_EQ(f.Count(), 0); // nothing ended yet
    f.WriteLn(QStringLiteral("c"));
    f.WriteLn(QStringLiteral("second"));
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Strings(0), QStringLiteral("abc"));

    f.Write(QStringLiteral("pending"));
    f.Reset(); // drops the pending text
    f.WriteLn(QString());
    EXPECT_EQ(f.Strings(2), QString());

    f.Reset();
    QString s;
    EXPECT_FALSE(f.Eof());
    f.ReadLn(s);
    EXPECT_EQ(s, QStringLiteral("abc"));
    f.ReadLn(s);
    EXPECT_EQ(s, QStringLiteral("second"));
    f.ReadLn(s);
    EXPECT_TRUE(f.Eof());
    EXPECT_THROW(f.ReadLn(s), EListError);
    EXPECT_EQ(f.Cursor(), 3);

    TFileStringList empty;
    EXPECT_TRUE(empty.Eof());
}
