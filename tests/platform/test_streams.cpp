#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/test_files.h"

TEST(Streams, MemoryStreamReadWriteSeek)
{
    TMemoryStream ms;
    ms.WriteBuffer("hello", 5);
    EXPECT_EQ(ms.Position(), 5);
    EXPECT_EQ(ms.Size(), 5);
    EXPECT_EQ(ms.Seek(-2, soEnd), 3);
    ms.WriteBuffer("LO!", 3);  // overwrites and grows
    EXPECT_EQ(ms.Bytes(), QByteArray("helLO!"));
    ms.Seek(10, soBeginning);  // a write past the end leaves zero bytes between
    ms.WriteBuffer("x", 1);
    EXPECT_EQ(ms.Bytes(), QByteArray("helLO!\0\0\0\0x", 11));

    ms.SetPosition(1);
    char buf[4] = {};
    EXPECT_EQ(ms.Read(buf, 3), 3);
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("elL"));
    ms.SetPosition(9);
    EXPECT_EQ(ms.Read(buf, 4), 2);  // short read at the end
    ms.SetPosition(9);
    try {
        ms.ReadBuffer(buf, 4);
        FAIL();
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Stream read error"));
    }
    EXPECT_EQ(ms.Seek(-100, soCurrent), 0);  // never before the start
    ms.SetSize(3);
    EXPECT_EQ(ms.Bytes(), QByteArray("hel"));
    ms.SetPosition(3);
    ms.SetSize(5);
    EXPECT_EQ(ms.Bytes(), QByteArray("hel\0\0", 5));

    TMemoryStream dst;
    ms.SetPosition(2);
    EXPECT_EQ(dst.CopyFrom(&ms, 0), 5);  // 0 copies everything from the start
    EXPECT_EQ(dst.Bytes(), ms.Bytes());
    ms.SetPosition(1);
    EXPECT_THROW(dst.CopyFrom(&ms, 10), EReadError);
}

TEST(Streams, FileStreamModesAndErrors)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("bank1.bin"));
    {
        TFileStream fs(f, fmCreate);
        fs.WriteBuffer("\x01\x02\x03", 3);
        EXPECT_FALSE(QFile::exists(f));  // nothing on disk until committed
        fs.Commit();
        EXPECT_EQ(lwtest::Read_File(f), QByteArray("\x01\x02\x03"));
        fs.WriteBuffer("\x04", 1);
    }  // the destructor commits what is left
    EXPECT_EQ(lwtest::Read_File(f), QByteArray("\x01\x02\x03\x04"));

    {
        TFileStream rw(f, fmOpenReadWrite | fmShareDenyWrite);
        EXPECT_EQ(rw.Size(), 4);
        rw.Seek(1, soBeginning);
        rw.WriteBuffer("X", 1);
    }
    EXPECT_EQ(lwtest::Read_File(f), QByteArray("\x01X\x03\x04"));

    {
        TFileStream rd(f, fmOpenRead | fmShareDenyWrite);
        char c;
        rd.ReadBuffer(&c, 1);
        EXPECT_EQ(c, '\x01');
        EXPECT_THROW(rd.WriteBuffer("y", 1), EWriteError);
    }

    // A writer that fails part-way leaves the old file whole.
    try {
        TFileStream fs(f, fmCreate);
        fs.WriteBuffer("half", 4);
        throw Exception(QStringLiteral("build failed"));
    } catch (const Exception &) {
    }
    EXPECT_EQ(lwtest::Read_File(f), QByteArray("\x01X\x03\x04"));

    const QString missing = dir.filePath(QStringLiteral("no/such/file.bin"));
    try {
        TFileStream fs(missing, fmCreate);
        FAIL();
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(missing))) << e.what();
        EXPECT_GT(e.Message.size(), QStringLiteral("Cannot create file \"%1\". ").arg(missing).size());
    }
    for (unsigned mode : {unsigned(fmOpenRead), unsigned(fmOpenWrite), unsigned(fmOpenReadWrite)}) {
        try {
            TFileStream fs(missing, mode);
            FAIL();
        } catch (const EFOpenError &e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing))) << e.what();
        }
    }
    EXPECT_THROW(TFileStream(dir.path(), fmCreate), EFCreateError);  // a folder
}

TEST(Streams, StringStreamAndMemoryFiles)
{
    TStringStream ss(QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(ss.Size(), 4);  // UTF-8
    ss.Seek(0, soEnd);
    ss.WriteString(QStringLiteral("!"));
    EXPECT_EQ(ss.DataString(), QStringLiteral("Zo\u00EB!"));
    ss.SetPosition(0);
    EXPECT_EQ(ss.ReadString(2), QStringLiteral("Zo"));
    TStringStream ansi(QStringLiteral("\u20AC"), TEncoding::ANSI);
    EXPECT_EQ(ansi.Bytes(), QByteArray("\x80"));

    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("pic.bin"));
    ss.SaveToFile(f);
    TMemoryStream ms;
    ms.LoadFromFile(f);
    EXPECT_EQ(ms.Bytes(), ss.Bytes());
    EXPECT_EQ(ms.Position(), 0);
    EXPECT_THROW(ms.LoadFromFile(dir.filePath(QStringLiteral("none"))), EFOpenError);
    EXPECT_THROW(ms.SaveToFile(dir.filePath(QStringLiteral("no/dir"))), EFCreateError);
}
