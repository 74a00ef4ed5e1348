#pragma once

// An empty LANGUAGE folder in a temporary folder, set as Language_Dir with
// the built-in texts; the shared state is reset on the way in and out.

#include "core/language.h"
#include "core/shared_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Writes a file (by default a language file that decodes).
inline void Put_File(const QString &Path, const QByteArray &Bytes = "STR1 = \xB6x\xB6\r\n")
{
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write(Bytes);
}

class LanguageDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Reset_Shared_State();
        Language_Dir = Dir.path();
        Fill_Default_Language();
        Fill_Default_Language_2();
    }
    void TearDown() override
    {
        Reset_Shared_State();
        Fill_Default_Language();
        Fill_Default_Language_2();
    }

    QTemporaryDir Dir;
};
