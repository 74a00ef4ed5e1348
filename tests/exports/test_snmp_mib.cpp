// The SNMP agent's MIB: the exact bytes of the module for the fixed tree
// alone and for a project's trap tables, read back by smilint and smidump
// (Debian smitools), Net-SNMP's snmptranslate (Debian snmp) and pysmi
// (Debian python3-pysmi) over small base modules of the tests' own; and the
// Descriptions a hand-edited file may not bring in.

#include "exports/snmp_mib.h"

#include "core/shared_state.h"
#include "platform/rtl/exceptions.h"
#include "support/table_form.h"
#include "support/python.h"
#include "support/test_files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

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

    // Net-SNMP's name for an object of the module: its numeric OID, or the
    // error it reports.
    QString Translate(const QString &Name) const
    {
        QProcess P;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert("HOME", Dir.path());
        Env.insert("SNMPCONFPATH", Dir.path());
        Env.insert("SNMP_PERSISTENT_DIR", Dir.path());
        P.setProcessEnvironment(Env);
        P.start("snmptranslate", {"-M", QStringLiteral(LW_TEST_DATA_DIR "/smi:") + Dir.path(), "-m", "GATEWAY", "-On",
                                  "GATEWAY::" + Name});
        EXPECT_TRUE(P.waitForFinished(30000)) << "snmptranslate (Debian snmp) must be installed";
        const QString Out = QString::fromUtf8(P.readAllStandardOutput()).trimmed();
        return P.exitCode() == 0 ? Out : Out + QString::fromUtf8(P.readAllStandardError());
    }
    // pysmi's compilation of the module: each symbol's OID and kind
    // ("objecttype", "notificationtype", ...).
    std::map<QString, std::pair<QString, QString>> Pysmi() const
    {
        QProcess P;
        P.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../exports/compile_mib.py"),
                                    QStringLiteral(LW_TEST_DATA_DIR "/smi"), Out()});
        EXPECT_TRUE(P.waitForFinished(60000));
        const QByteArray Err = P.readAllStandardError();
        EXPECT_NE(P.exitCode(), 2) << "pysmi (Debian python3-pysmi, scripts/install-deps.sh) must be installed";
        EXPECT_EQ(P.exitCode(), 0) << Err.toStdString();
        std::map<QString, std::pair<QString, QString>> Symbols;
        const QJsonObject O = QJsonDocument::fromJson(P.readAllStandardOutput()).object();
        for (auto It = O.begin(); It != O.end(); ++It)
            Symbols[It.key()] = {It->toObject()["oid"].toString(), It->toObject()["class"].toString()};
        return Symbols;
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

    // smilint finds nothing: the notifications are SMIv2's, without SYNTAX
    // or MAX-ACCESS and with NOTIFICATION-TYPE imported.
    EXPECT_TRUE(Lint().isEmpty()) << qPrintable(Lint().join('\n'));
    EXPECT_TRUE(Text.contains("\r\ntrapval1 NOTIFICATION-TYPE STATUS current DESCRIPTION \"temp1\" ::= { trapsval 1 }\r\n"));

    // Net-SNMP and pysmi load every object and notification at its place.
    const QString Base = "1.3.6.1.4.1.58213.1.1.";
    const std::pair<const char *, const char *> Oids[] = {
        {"temp1", "1.4.9.1"},         {"bufferinval2", "1.4.9.2"}, {"setp", "1.5.9.1"}, {"lvl", "1.5.9.2"},
        {"bufferoutval3", "1.5.9.3"}, {"trapval1", "2.1.1"},       {"trapval2", "2.1.2"}};
    const auto Symbols = Pysmi();
    for (const auto &[Name, Oid] : Oids) {
        EXPECT_EQ(Translate(Name), "." + Base + Oid) << Name;
        ASSERT_TRUE(Symbols.count(Name)) << Name;
        EXPECT_EQ(Symbols.at(Name).first, Base + Oid) << Name;
        EXPECT_EQ(Symbols.at(Name).second,
                  QString::fromLatin1(QByteArray(Name).startsWith("trapval") ? "notificationtype" : "objecttype"))
            << Name;
    }
}

// A read row without an Enable attribute counts as enabled, as the image
// builder takes it: listed, with its notification, so that index n stays
// the agent's object n.
TEST_F(SNMPMib, AReadRowWithoutEnableKeepsTheAgentsNumbering)
{
    Trap_File({Table_Row({{&Schema::SNMP_Trap::Type, "Int"}, {&Schema::SNMP_Trap::Description, "flow"}}),
               Rd("Y", "String", "state")},
              {});
    const QByteArray Text = Mib();
    EXPECT_EQ(MIB_Read_Desc_List, QStringList({"flow", "state"}));
    EXPECT_TRUE(Text.contains("\r\nflow OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                              "DESCRIPTION \"flow\" ::= { bufferinval 1 }\r\n"));
    EXPECT_TRUE(Text.contains("\r\ntrapval2 NOTIFICATION-TYPE STATUS current DESCRIPTION \"state\" ::= { trapsval 2 }\r\n"));
    EXPECT_TRUE(Lint().isEmpty()) << qPrintable(Lint().join('\n'));
    EXPECT_EQ(Translate("state"), ".1.3.6.1.4.1.58213.1.1.1.4.9.2");
    EXPECT_EQ(Pysmi().at("trapval2").first, "1.3.6.1.4.1.58213.1.1.2.1.2");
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
        {{Rd("Y", "Int", "a"), Rd("Y", "Int", "current")}, {}, "row 2: the Description \"current\" cannot name"},
        {{}, {Wr("Y", "Int", "deprecated")}, "row 1: the Description \"deprecated\" cannot name"},
        {{Rd("Y", "Int", "obsolete")}, {Wr("Y", "Int", "mandatory")}, "\"obsolete\" cannot name"},
        {{}, {Wr("Y", "Int", "optional")}, "\"optional\" cannot name"},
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

// The words Net-SNMP reserves never reach the module: with the row that held
// one renamed, Net-SNMP resolves every name of the MIB.
TEST_F(SNMPMib, NetSnmpResolvesEveryNameBesideAReservedWord)
{
    Trap_File({Rd("Y", "Int", "currentTemp"), Rd("Y", "Int", "current")}, {Wr("Y", "Int", "setpoint")});
    EXPECT_THROW(Mib(), Exception);
    Trap_File({Rd("Y", "Int", "currentTemp"), Rd("Y", "Int", "status")}, {Wr("Y", "Int", "setpoint")});
    const QString Text = QString::fromLatin1(Mib());
    QStringList Names;
    for (const QRegularExpressionMatch &M :
         QRegularExpression(QStringLiteral("(?:^|\r\n)([a-z][A-Za-z0-9]*)\\s+(?:OBJECT|NOTIFICATION-TYPE|MODULE-IDENTITY)")).globalMatch(Text))
        Names << M.captured(1);
    EXPECT_TRUE(Names.contains("currentTemp") && Names.contains("status") && Names.contains("setpoint"));
    EXPECT_GT(Names.size(), 10);
    for (const QString &Name : Names)
        EXPECT_TRUE(Translate(Name).startsWith(".1.3.6.1.4.1.")) << qPrintable(Name + ": " + Translate(Name));
}
