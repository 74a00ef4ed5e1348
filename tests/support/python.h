#pragma once

#include <QFile>
#include <QString>

namespace lwtest {

// The system's Python runs the independent readers: the install script adds
// their modules to it, and a version manager's shim found first on PATH costs
// seconds per start.
inline QString Python3() {
  return QFile::exists(QStringLiteral("/usr/bin/python3"))
             ? QStringLiteral("/usr/bin/python3")
             : QStringLiteral("python3");
}

} // namespace lwtest
