// The CANopen EDS: the exact text for an empty and a typical project, read
// back by Python's configparser (strict) with a consistency check of the
// object dictionary written from CiA 306; the clock texts; and the tables an
// EDS cannot describe, refused with nothing written.

#include "export_reader.h"
#include "exports/canopen_eds.h"

#include "core/shared_state.h"
#include "platform/rtl/exceptions.h"
#include "support/table_form.h"
#include "support/test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/python.h"

using namespace lwtest;

namespace {

using R = TProjectFileRole;
const QString EDS_Golden = QStringLiteral(LW_TEST_DATA_DIR "/golden/");
const QDateTime Export_Time(QDate(2024, 3, 7), QTime(9, 5));

QString Obj(int List, const char *Index, const char *Sub, const char *NByte)
{
    return Table_Row(R::SDO_Server, List, {Index, Sub, NByte, "0", "1", "2", "3", "m"});
}
QString Rx(const char *Cob, const char *Dim)
{
    return Table_Row(R::PDO, 0, {Cob, Dim, "0", "1", "2", "3", "4", "5", "6", "7", "0", "m"});
}
QString Tx(const char *Cob, const char *Dim)
{
    return Table_Row(R::PDO, 1, {Cob, Dim, "0", "1", "2", "3", "4", "5", "6", "7", "1", "Y", "m"});
}

class CANopenEDS : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Fill_Project_Files(Files, Dir.path(), 8);
    }
    void TearDown() override { SDO_Indexes.clear(); }
    void PDO_File(const QStringList &Rx_Rows, const QStringList &Tx_Rows) const
    {
        Write_File(Files.File_PDO, Table_File(R::PDO, {Rx_Rows, Tx_Rows}));
    }
    void Server_File(const QStringList &Read, const QStringList &Write) const
    {
        Write_File(Files.File_SDO_Server, Table_File(R::SDO_Server, {Read, Write}));
    }
    QString Out() const { return Dir.path() + "/BACnet_CANopen.eds"; }
    // The EDS of the project, and what the independent reader says of it.
    QByteArray EDS(const QDateTime &At = Export_Time)
    {
        Write_EDS_File(Out(), Files, At);
        QProcess P;
        P.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../exports/check_eds.py"), Out()});
        EXPECT_TRUE(P.waitForFinished(60000));
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardOutput().toStdString() << P.readAllStandardError().toStdString();
        return Read_File(Out());
    }
    static void Expect_EDS_Golden(const QByteArray &Text, const QString &Name)
    {
        if (qEnvironmentVariableIntValue("LW_UPDATE_GOLDEN"))
            Write_File(EDS_Golden + Name, Text);
        EXPECT_EQ(QString::fromLatin1(Text), QString::fromLatin1(Read_File(EDS_Golden + Name)));
    }
    // The lines of section Name, up to its empty line.
    static QString Section(const QByteArray &Text, const QString &Name)
    {
        const QString T = QString::fromLatin1(Text);
        const qsizetype At = T.indexOf("\r\n[" + Name + "]\r\n");
        if (At < 0)
            return {};
        return T.mid(At + 2, T.indexOf("\r\n\r\n", At + 2) - At - 2);
    }

    QTemporaryDir Dir;
    TProject_Files Files;
};

} // namespace

TEST_F(CANopenEDS, AProjectWithoutTablesGivesTheFixedObjects)
{
    const QByteArray Text = EDS();
    Expect_EDS_Golden(Text, "CANopen_empty.eds");
    EXPECT_TRUE(Text.contains("\r\nNrOfRXPDO=0\r\nNrOfTXPDO=0\r\n"));
    EXPECT_TRUE(Text.contains("[OptionalObjects]\r\nSupportedObjects=8\r\n"));
    EXPECT_TRUE(Text.contains("[ManufacturerObjects]\r\nSupportedObjects=0\r\n\r\n"));
    EXPECT_TRUE(Text.endsWith("[1280sub3]\r\nParameterName=Node ID of the SDO Server\r\nObjectType=0x07\r\n"
                              "DataType=0x0005\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n\r\n"));
    // Empty lists give the same text as no files.
    PDO_File({}, {});
    Server_File({}, {});
    EXPECT_EQ(EDS(), Text);
}

TEST_F(CANopenEDS, PDOsAndServerObjectsOfATypicalProject)
{
    PDO_File({Rx("0x201", "2"), Rx("$181", "8")},
             // A COB-ID that is not a number is 0, a Dimension 8.
             {Tx("0x7FF", "1"), Tx("zz", "abc")});
    Server_File({Obj(0, "0x2000", "3", "4"), Obj(0, "$2000", "1", "2"), Obj(0, "x2100", "10", "1"),
                 Obj(0, "0x3000", "0", "1")},
                // The same index in both lists; a hand-edited NByte 3 is four bytes.
                {Obj(1, "8192", "2", "3"), Obj(1, "0X3100", "5", "2")});
    const QByteArray Text = EDS();
    Expect_EDS_Golden(Text, "CANopen_typical.eds");

    EXPECT_EQ(Section(Text, "1400sub1"), "[1400sub1]\r\nParameterName=COB-ID\r\nObjectType=0x07\r\nDataType=0x0007\r\n"
                                         "AccessType=rw\r\nDefaultValue=0x00000201\r\nPDOMapping=0");
    EXPECT_EQ(Section(Text, "1600"), "[1600]\r\nSubNumber=3\r\nParameterName=Receive PDO Mapping Parameter\r\nObjectType=0x09");
    EXPECT_TRUE(Section(Text, "1600sub2").contains("\r\nDefaultValue=0x70000208\r\n"));
    EXPECT_TRUE(Section(Text, "1601sub8").contains("\r\nDefaultValue=0x70010808\r\n"));
    EXPECT_TRUE(Section(Text, "1A01").contains("ParameterName=Transmit PDO Mapping Parameter 2\r\n"));
    EXPECT_TRUE(Section(Text, "1801sub1").contains("DefaultValue=0x00000000"));
    EXPECT_TRUE(Section(Text, "7000sub1").startsWith("[7000sub1]\r\nParameterName=b1\r\n"));
    EXPECT_TRUE(Section(Text, "7000sub1").contains("AccessType=rww\r\nDefaultValue=0x00\r\nPDOMapping=1"));
    EXPECT_TRUE(Section(Text, "7051sub8").contains("ParameterName=m8\r\n"));
    EXPECT_TRUE(Section(Text, "7051sub0").contains("AccessType=rw\r\n"));
    // The server's indexes in the order they first occur, their entries sorted
    // and a sub-index 0 made for a record that has none.
    EXPECT_TRUE(Text.contains(
        "[ManufacturerObjects]\r\nSupportedObjects=4\r\n1=0x2000\r\n2=0x2100\r\n3=0x3000\r\n4=0x3100\r\n"));
    EXPECT_EQ(Section(Text, "2000"), "[2000]\r\nSubNumber=4\r\nParameterName=App Vars\r\nObjectType=0x9");
    EXPECT_TRUE(Section(Text, "2000sub0").contains("ParameterName=Largest Sub-Index supported\r\n"));
    EXPECT_TRUE(Section(Text, "2000sub0").contains("DefaultValue=0x03\r\n"));
    EXPECT_EQ(Section(Text, "2000sub1"), "[2000sub1]\r\nParameterName=Application Variable\r\nObjectType=0x7\r\n"
                                         "DataType=0x0006\r\nLowLimit=0x0000\r\nHighLimit=0xFFFF\r\nDefaultValue=0x0000\r\n"
                                         "AccessType=ro\r\nPDOMapping=0");
    EXPECT_TRUE(Section(Text, "2000sub2").contains("HighLimit=0xFFFFFFFF\r\nDefaultValue=0x00000000\r\nAccessType=rw\r\n"));
    EXPECT_LT(Text.indexOf("[2000sub1]"), Text.indexOf("[2000sub2]"));
    EXPECT_LT(Text.indexOf("[2000sub2]"), Text.indexOf("[2000sub3]"));
    EXPECT_FALSE(Section(Text, "2100subA").isEmpty());
    // An index that holds sub-index 0 alone is a VAR, not a record whose
    // entry count would be a writable UNSIGNED32.
    EXPECT_EQ(Section(Text, "3000"), "[3000]\r\nParameterName=Application Variable\r\nObjectType=0x7\r\n"
                                     "DataType=0x0005\r\nLowLimit=0x00\r\nHighLimit=0xFF\r\nDefaultValue=0x00\r\n"
                                     "AccessType=ro\r\nPDOMapping=0");
    EXPECT_FALSE(Text.contains("[3000sub"));
    EXPECT_TRUE(Section(Text, "3100").startsWith("[3100]\r\nSubNumber=2\r\n"));

    // configparser with the CANopen rules reads it as a VAR: ObjectType 7,
    // a DataType of its own, no SubNumber and no sub-objects.
    const TReader_Run R = Run_Python(
        "import configparser,sys\n"
        "c=configparser.ConfigParser(strict=True,interpolation=None); c.optionxform=str\n"
        "c.read_string(open(sys.argv[1],'rb').read().decode('cp1252'))\n"
        "s=c['3000']\n"
        "print(int(s['ObjectType'],16), s['DataType'], s['AccessType'], 'SubNumber' in s,\n"
        "      [n for n in c.sections() if n.startswith('3000sub')])\n",
        Out());
    EXPECT_EQ(R.Out.trimmed(), "7 0x0005 ro False []") << R.Err.toStdString();
}

TEST_F(CANopenEDS, FullTablesPassTheIndependentReader)
{
    QStringList Rx_Rows, Tx_Rows, Read, Write;
    for (int n = 0; n < 30; ++n) {
        Rx_Rows << Rx(qPrintable(QString::number(0x180 + n)), "8");
        Tx_Rows << Tx(qPrintable(QString::number(0x200 + n)), qPrintable(QString::number(n % 8 + 1)));
    }
    for (int s = 0; s < 255; ++s) {
        Read << Obj(0, "0x2000", qPrintable(QString::number(255 - s)), "1");
        Write << Obj(1, qPrintable(QString::number(0x5FFF - s % 3)), qPrintable(QString::number(s + 1)), "2");
    }
    Read << Obj(0, "0x4000", "0", "4");
    PDO_File(Rx_Rows, Tx_Rows);
    Server_File(Read, Write);
    const QByteArray Text = EDS();
    EXPECT_TRUE(Text.contains("[OptionalObjects]\r\nSupportedObjects=188\r\n"));
    EXPECT_TRUE(Text.contains("\r\n188=0x706D\r\n"));
    EXPECT_TRUE(Section(Text, "701D").contains("ParameterName=RPDO30\r\n"));
    EXPECT_TRUE(Section(Text, "701Dsub8").contains("ParameterName=av8\r\n"));
    EXPECT_TRUE(Section(Text, "706Dsub1").contains("ParameterName=cv1\r\n"));
    EXPECT_TRUE(Section(Text, "2000sub0").contains("ParameterName=Largest Sub-Index supported\r\n"));
    EXPECT_TRUE(Section(Text, "2000").contains("SubNumber=256\r\n"));
    EXPECT_TRUE(Section(Text, "4000").contains("ObjectType=0x7\r\nDataType=0x0007\r\n"));
}

TEST_F(CANopenEDS, TheClockTexts)
{
    const struct
    {
        QTime Time;
        const char *Text;
    } Cases[] = {{QTime(0, 30), "00:30AM"},  {QTime(9, 5), "09:05AM"},  {QTime(11, 59), "11:59AM"},
                 {QTime(12, 0), "12:00PM"},  {QTime(12, 30), "12:30PM"}, {QTime(15, 4), "03:04PM"},
                 {QTime(23, 59), "11:59PM"}};
    for (const auto &C : Cases)
        EXPECT_EQ(EDS_Time_Text(C.Time), C.Text) << C.Text;
    EXPECT_EQ(EDS_Date_Text(QDate(2025, 1, 9)), "01-09-2025");
    EXPECT_EQ(EDS_Date_Text(QDate(2024, 12, 31)), "12-31-2024");
    const QByteArray Text = EDS(QDateTime(QDate(2025, 1, 9), QTime(12, 30)));
    EXPECT_TRUE(Text.contains("CreationTime=12:30PM\r\nCreationDate=01-09-2025\r\n"));
    EXPECT_TRUE(Text.contains("ModificationTime=12:30PM\r\nModificationDate=01-09-2025\r\n"));
}

// What the EDS could not describe soundly stops the export with the file and
// the row named, and the file chosen keeps what it held.
TEST_F(CANopenEDS, TablesTheEDSCannotDescribeWriteNothing)
{
    QStringList Long;
    for (int n = 0; n <= 30; ++n)
        Long << Rx(qPrintable(QString::number(n)), "1");
    const struct
    {
        QByteArray PDO, Server;
        const char *Why;
    } Cases[] = {
        {Table_File(R::PDO, {Long, {}}), {}, "PDO_CANopen.xml (Receive_PDO), row 31: more than 30 PDOs"},
        {Table_File(R::PDO, {{}, {Tx("1", "0")}}), {}, "(Transmit_PDO), row 1: the Dimension 0 is not between 1 and 8"},
        {Table_File(R::PDO, {{Rx("1", "9")}, {}}), {}, "(Receive_PDO), row 1: the Dimension 9"},
        {Table_File(R::PDO, {{Rx("1", "-1")}, {}}), {}, "the Dimension -1"},
        {"<EtherNetIP_to_SDO_CANopen><Receive_PDO/></EtherNetIP_to_SDO_CANopen>", {}, "Transmit_PDO"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x2000", "1", "1")}, {Obj(1, "$2000", "1", "2")}}),
         "SDO_Server_CANopen.xml (SDO_Write), row 1: the object 0x2000 sub-index 1 is given twice"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x2000 ", "1", "1")}, {}}), "row 1: the attribute \"Index\" is not a number"},
        {{}, Table_File(R::SDO_Server, {{Table_Row({{&Schema::CANopen::Index, "0x2000"}})}, {}}),
         "the attribute \"SubIndex\" is missing"},
        {{}, "<EtherNetIP_to_SDO_CANopen><SDO_Read>", "SDO_Server_CANopen.xml"},
        // Hand-edited values the form refuses: an index outside the
        // manufacturer area would repeat a fixed or PDO section.
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x7000", "1", "1")}, {}}),
         "(SDO_Read), row 1: the index 0x7000 is outside 0x2000 .. 0x5FFF"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x1018", "1", "1")}, {}}), "row 1: the index 0x1018 is outside"},
        {{}, Table_File(R::SDO_Server, {{}, {Obj(1, "2147483647", "1", "1")}}), "(SDO_Write), row 1: the index 0x7FFFFFFF"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "-1", "1", "1")}, {}}), "the index 0xFFFFFFFF is outside"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x2000", "256", "1")}, {}}), "row 1: the sub-index 256 is outside 0 .. 255"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x2000", "0", "1")}, {Obj(1, "0x2000", "1", "1")}}),
         "(SDO_Write), row 1: the object 0x2000 has sub-index 0 beside other sub-indexes"},
        {{}, Table_File(R::SDO_Server, {{Obj(0, "0x2000", "3", "1"), Obj(0, "0x2000", "0", "1")}, {}}),
         "(SDO_Read), row 2: the object 0x2000 has sub-index 0"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Why);
        QFile::remove(Files.File_PDO);
        QFile::remove(Files.File_SDO_Server);
        if (!C.PDO.isEmpty())
            Write_File(Files.File_PDO, C.PDO);
        if (!C.Server.isEmpty())
            Write_File(Files.File_SDO_Server, C.Server);
        Write_File(Out(), "old");
        try {
            Write_EDS_File(Out(), Files, Export_Time);
            ADD_FAILURE() << C.Why;
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QString::fromUtf8(C.Why))) << qPrintable(E.Message);
        }
        EXPECT_EQ(Read_File(Out()), "old");
    }
}
