#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lwtest {

// A file's bytes as the test reads them back; "<missing>" when it cannot be
// opened, so a comparison names the cause instead of matching an empty file.
inline QByteArray File_Bytes(const QString &Path)
{
    QFile in(Path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

} // namespace lwtest
