#pragma once

// Files of the tests: whole-file reads and writes, and readable failures for
// the texts and bytes compared.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QByteArray &B, std::ostream *Os) { *Os << '"' << B.toStdString() << '"'; }
inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

namespace lwtest {

// The bytes of the file; empty when it cannot be read.
QByteArray Read_File(const QString &Path);
// Replaces the file with Data; a file that cannot be written fails the test.
void Write_File(const QString &Path, const QByteArray &Data);
// Compares Bytes with the file Name of tests/data/golden, byte for byte
// (LW_UPDATE_GOLDEN=1 rewrites the golden file first).
void Expect_Golden_Bytes(const QByteArray &Bytes, const QString &Name);

} // namespace lwtest
