// The SNMP agent's MIB: the exact bytes of the module for the fixed tree
// alone and for a project's trap tables, read back by smilint and smidump
// (Debian smitools) over small base modules of the tests' own; and the
// Descriptions a hand-edited file may not bring in.

#include "exports/snmp_mib.h"

#include "core/shared_state.h"
#include "platform/rtl/exceptions.h"
#include "support/table_form.h"
#include "support/test_files.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lwtest;

namespace {

const QString Golden = QStringLiteral(LW_TEST_DATA_DIR "/golden/");

QString Rd(const char *Enable, const char *Type, const char *Desc)
{
    return Table_Row(TProjectFileRole::SNMP_Trap, 0,
                     {Enable, "pub", Type, "N", "N", "N", "", "0", "0", "8", Desc, "1.2.3.4", "None", "m"});
}

QString Wr(const char *Enable, const char *Type, const char *Desc)
{
    return Table_Row(TProjectFileRole::SNMP_Trap, 1, {Enable, "pub", Type, "0", "0", "8", Desc, "None", "m"});
}

class SNMPMib : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Fill_Project_Files(Files, Dir.path(), 17);
    }
    void TearDown() override
    {
        MIB_Read_Desc_List.clear();
        MIB_Write_Desc_List.clear();
    }
    void Trap_File(const QStringList &Read, const QStringList &Write) const
    {
        Write_File(Files.File_SNMP_Trap, Table_File(TProjectFileRole::SNMP_Trap, {Read, Write}, "1.303"));
    }
    // The MIB of the project, written to GATEWAY.mib.
    QByteArray Mib()
    {
        Collect_MIB_Objects(Files);
        Write_SNMP_MIB(Out());
        return Read_File(Out());
    }
    QString Out() const { return Dir.path() + "/GATEWAY.mib"; }
    // smilint's report at level 3 over the tests' base modules.
    QStringList Lint() const
    {
        QProcess P;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert("SMIPATH", QStringLiteral(LW_TEST_DATA_DIR "/smi"));
        P.setProcessEnvironment(Env);
        P.start("smilint", {"-s", "-m", "-l", "3", Out()});
        EXPECT_TRUE(P.waitForFinished(30000)) << "smilint (Debian smitools) must be installed";
        return QString::fromUtf8(P.readAllStandardOutput() + P.readAllStandardError())
            .split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir Dir;
    TProject_Files Files;
};

} // namespace

TEST_F(SNMPMib, TheFixedTreeAloneWithoutATrapFileOrWithEmptyTables)
{
    const QByteArray Fixed = Read_File(Golden + "SNMP_fixed.mib");
    ASSERT_FALSE(Fixed.isEmpty());
    EXPECT_EQ(Mib(), Fixed);
    EXPECT_TRUE(Fixed.endsWith("END\r\n"));
    EXPECT_EQ(Fixed.count("\r\n"), 56);
    EXPECT_EQ(Fixed.count('\n'), 56);
    Trap_File({Rd("N", "Int", "temp1")}, {Wr("n", "Int", "setp")});
    EXPECT_EQ(Mib(), Fixed);
    EXPECT_TRUE(Lint().isEmpty()) << qPrintable(Lint().join('\n'));
}

TEST_F(SNMPMib, ObjectsAndNotificationsOfTheEnabledRows)
{
    // Read: temp1 (Int), a disabled row that takes no index, an unnamed
    // string. Write: setp, lvl without a Type, an unnamed string at index 3.
    Trap_File({Rd("Y", "Int", "temp1"), Rd("N", "Int", "off"), Rd("y", "String", "")},
              {Wr("Y", "INT", "setp"),
               Table_Row({{&Schema::SNMP_Trap::Enable, "Y"}, {&Schema::SNMP_Trap::Description, "lvl"}}),
               Wr("Y", "String", ""), Wr("N", "Int", "gone")});
    const QByteArray Text = Mib();
    EXPECT_EQ(Text, Read_File(Golden + "SNMP_edge.mib"));
    EXPECT_EQ(MIB_Read_Desc_List, QStringList({"temp1", ""}));
    EXPECT_EQ(MIB_Write_Desc_List, QStringList({"setp", "lvl", ""}));
    EXPECT_TRUE(Text.contains("\r\nbufferoutval3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                              "DESCRIPTION \"\" ::= { bufferoutval 3 }\r\n"));

    // smilint finds nothing but the clauses the notifications keep: each of
    // their lines, and only those, has the two reports.
    const QStringList Lines = QString::fromLatin1(Text).split("\r\n");
    QStringList Report = Lint();
    ASSERT_EQ(Report.size(), 4) << qPrintable(Report.join('\n'));
    const QRegularExpression Line(":(\\d+): \\[(\\d)\\] ");
    for (const QString &R : Report) {
        const QRegularExpressionMatch M = Line.match(R);
        ASSERT_TRUE(M.hasMatch()) << qPrintable(R);
        EXPECT_TRUE(Lines[M.captured(1).toInt() - 1].startsWith("trapval")) << qPrintable(R);
        EXPECT_TRUE(R.contains("macro `NOTIFICATION-TYPE' has not been imported") ||
                    R.contains("syntax error, unexpected SYNTAX, expecting STATUS"))
            << qPrintable(R);
    }
}

TEST_F(SNMPMib, WriteObjectsOnlyPassSmilintAndSitUnderTheEnterprise)
{
    Trap_File({}, {Wr("Y", "Int", "setp"), Wr("Y", "String", "")});
    EXPECT_EQ(Mib(), Read_File(Golden + "SNMP_write_only.mib"));
    EXPECT_TRUE(Lint().isEmpty()) << qPrintable(Lint().join('\n'));

    QProcess P;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("SMIPATH", QStringLiteral(LW_TEST_DATA_DIR "/smi"));
    P.setProcessEnvironment(Env);
    P.start("smidump", {"-k", "-f", "identifiers", Out()});
    ASSERT_TRUE(P.waitForFinished(30000));
    const QString Ids = QString::fromUtf8(P.readAllStandardOutput());
    EXPECT_TRUE(Ids.contains(QRegularExpression("setp\\s+scalar\\s+1\\.3\\.6\\.1\\.4\\.1\\.58213\\.1\\.1\\.1\\.5\\.9\\.1\\b")))
        << qPrintable(Ids);
    EXPECT_TRUE(Ids.contains(QRegularExpression("bufferoutval2\\s+scalar\\s+1\\.3\\.6\\.1\\.4\\.1\\.58213\\.1\\.1\\.1\\.5\\.9\\.2\\b")))
        << qPrintable(Ids);
}

TEST_F(SNMPMib, ATrapFileTheMibCannotDescribeWritesNothing)
{
    const struct
    {
        QStringList Read, Write;
        const char *Why;
    } Cases[] = {
        {{Rd("Y", "Int", "data")}, {}, "row 1: the Description \"data\" cannot name a MIB object"},
        {{Rd("Y", "Int", "a")}, {Wr("Y", "Int", "trapval1")}, "row 1: the Description \"trapval1\""},
        {{Rd("Y", "Int", "a b")}, {}, "\"a b\" cannot name"},
        {{Rd("Y", "Int", "x")}, {Wr("Y", "Int", "x")}, "SNMP_Trap_Write), row 1: the Description \"x\""},
    };
    for (const auto &C : Cases) {
        Write_File(Out(), "old");
        Trap_File(C.Read, C.Write);
        try {
            Mib();
            ADD_FAILURE() << C.Why;
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QString::fromUtf8(C.Why))) << qPrintable(E.Message);
        }
        EXPECT_EQ(Read_File(Out()), "old");
    }
    Write_File(Files.File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read>");
    EXPECT_THROW(Collect_MIB_Objects(Files), Exception);
    Write_File(Files.File_SNMP_Trap, "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
    EXPECT_THROW(Collect_MIB_Objects(Files), Exception);
}
