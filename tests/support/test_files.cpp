#include "support/test_files.h"

#include <QFile>

namespace lwtest {

QByteArray Read_File(const QString &Path)
{
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void Write_File(const QString &Path, const QByteArray &Data)
{
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    ASSERT_EQ(F.write(Data), Data.size()) << Path.toStdString();
}

void Expect_Golden_Bytes(const QByteArray &Bytes, const QString &Name)
{
    const QString Golden = QStringLiteral(LW_TEST_DATA_DIR "/golden/") + Name;
    if (qEnvironmentVariableIntValue("LW_UPDATE_GOLDEN"))
        Write_File(Golden, Bytes);
    EXPECT_EQ(Bytes, Read_File(Golden)) << Name.toStdString();
}

} // namespace lwtest
