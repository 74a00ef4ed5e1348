#pragma once

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace lwtest {

// Reads Bytes with Python's expat, a strict XML 1.0 parser independent of
// ours: a control character, a reference to one, a byte that is not UTF-8
// or a broken structure fails with expat's message. What names the text in it.
::testing::AssertionResult Strict_Xml(const QByteArray &Bytes, const QString &What);
// The same for a file.
::testing::AssertionResult Strict_Xml_File(const QString &Path);

} // namespace lwtest
