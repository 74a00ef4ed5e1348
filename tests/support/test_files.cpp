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

} // namespace lwtest
