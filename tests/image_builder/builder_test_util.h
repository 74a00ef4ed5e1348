#pragma once

#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A project folder of converter type 19 in a temporary folder, with its "bin"
// folder, set as the builder's input.
class TTest_Project
{
public:
    explicit TTest_Project(bool With_Bin = true)
    {
        Reset_Build_File_Source();
        if (With_Bin)
            QDir(Dir.path()).mkdir(QStringLiteral("bin"));
        Build_Project_Dir = Dir.path();
        Build_Files = TProject_Files();
        Build_Files.File_ParGen = Path(QStringLiteral("ParGen.xml"));
        Build_Files.File_BACnet_1 = Build_Files.File_BACnet_2 = Path(QStringLiteral("SNMP_BACnet_SetAccess.xml"));
        Build_Files.File_SNMP_Manager = Path(QStringLiteral("SNMP_Manager.xml"));
        Build_Files.File_BDT = Path(QStringLiteral("BACnet_BDT.xml"));
    }

    QString Path(const QString &Name) const { return QDir(Dir.path()).filePath(Name); }

    void Put(const QString &Name, const QByteArray &Text) const
    {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }

    // Copies every file of tests/data/image_builder/<Fixture>.
    void Copy_Fixture(const QString &Fixture) const
    {
        const QDir src(QStringLiteral(LW_TEST_DATA_DIR "/image_builder/") + Fixture);
        const QStringList files = src.entryList(QDir::Files);
        ASSERT_FALSE(files.isEmpty()) << Fixture.toStdString();
        for (const QString &f : files)
            ASSERT_TRUE(QFile::copy(src.filePath(f), Path(f)));
    }

    QByteArray Bank(const QString &Name = QStringLiteral("bank1.bin")) const
    {
        QFile f(Path(QStringLiteral("bin/") + Name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }
    bool Has_Bank(const QString &Name = QStringLiteral("bank1.bin")) const
    {
        return QFile::exists(Path(QStringLiteral("bin/") + Name));
    }

    QTemporaryDir Dir;
};

// Runs "Update Device"'s two steps.
inline void Update(int Type = 19)
{
    Build_Bin_Config(Type);
    Save_Bin_Files(Type);
}

// The message of the build error those steps raise; empty when they succeed.
inline QString Build_Error_Of(int Type)
{
    try {
        Update(Type);
    } catch (const EBuildError &e) {
        return e.Message;
    }
    return QString();
}

inline uint32_t Get_U32(const QByteArray &B, qsizetype At)
{
    const auto *p = reinterpret_cast<const uint8_t *>(B.constData()) + At;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint32_t Get_U16(const QByteArray &B, qsizetype At)
{
    const auto *p = reinterpret_cast<const uint8_t *>(B.constData()) + At;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
inline uint32_t Get_U8(const QByteArray &B, qsizetype At)
{
    return uint8_t(B.at(At));
}
inline QByteArray Buffer_Bytes(const TBankBuffer &Buf, int32_t From, int32_t Count)
{
    return QByteArray(reinterpret_cast<const char *>(Buf.Bytes()) + From, Count);
}
inline QByteArray Hex_Bytes(const char *Hex)
{
    return QByteArray::fromHex(QByteArray(Hex).replace(' ', ""));
}
