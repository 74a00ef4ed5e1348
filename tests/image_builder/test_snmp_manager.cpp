// The image of converter type 19 (BACnet / SNMP manager), built end to end
// from hand-written project files, and the frame's dispatcher and writers.
#include "builder_test_util.h"
#include "support/file_limit.h"

#include "image_builder/build_error.h"
#include "image_builder/gen_par_c.h"
#include "image_builder/snmp_manager.h"

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/rtl/atomic_file.h"
#include "support/python.h"

namespace {
constexpr int Block_C = 0x10800;
constexpr int SNMP_Table = 0x11000;
constexpr int Empty_Text = 0x155C0;

// One SNMP manager row with every attribute the form writes; Over replaces or
// (with an empty value after "-") removes attributes: {"Version", "3"}, {"-OID", ""}.
QByteArray Manager_Row(std::initializer_list<std::pair<const char *, const char *>> Over = {})
{
    std::vector<std::pair<QString, QString>> a = {
        {"Enable", "Y"}, {"IP_Address", "192.168.0.10"}, {"Version", "2"}, {"Community_String", "public"},
        {"OID", "1.3.6.1.2.1.1.3.0"}, {"Type", "Int"}, {"Mode", "Get"}, {"On_Change", "N"}, {"On_Command", "N"},
        {"On_Timer", "Y"}, {"Time", "5000"}, {"Position", "10"}, {"Number_Bytes", "4"}, {"ConvertFrom", "None"},
        {"Cancel", "N"}, {"User", "u"}, {"Auth_Pass", "ap"}, {"Priv_Pass", "pp"}, {"Security_Level", "NoAuth NoPriv"},
        {"Auth_Mode", "MD5"}, {"Priv_Mode", "DES"}, {"Mnemonic", "m"}};
    for (const auto &o : Over) {
        const QString key = QString::fromLatin1(o.first);
        if (key.startsWith(u'-')) {
            std::erase_if(a, [&](const auto &x) { return x.first == key.mid(1); });
            continue;
        }
        bool found = false;
        for (auto &x : a)
            if (x.first == key)
                x.second = QString::fromLatin1(o.second), found = true;
        if (!found)
            a.emplace_back(key, QString::fromLatin1(o.second));
    }
    QString s = QStringLiteral("<row");
    for (const auto &x : a)
        s += QStringLiteral(" %1=\"%2\"").arg(x.first, x.second);
    return (s + QStringLiteral("/>")).toUtf8();
}

QByteArray Manager_File(const QByteArray &Rows)
{
    return "<SNMP_Agent_Access><!--SW_VERSION = 1.207-->" + Rows + "</SNMP_Agent_Access>";
}

struct TReq { uint32_t Time, IP, Flags, Community, Auth, Priv, Position, Pad, ConvertFrom, Mode, Number_Bytes, Pad2, OID; };
TReq Req(const QByteArray &B, int I)
{
    const int o = SNMP_Table + I * 36;
    return {Get_U32(B, o), Get_U32(B, o + 4), Get_U32(B, o + 8), Get_U32(B, o + 12), Get_U32(B, o + 16),
            Get_U32(B, o + 20), Get_U16(B, o + 24), Get_U16(B, o + 26), Get_U8(B, o + 28), Get_U8(B, o + 29),
            Get_U8(B, o + 30), Get_U8(B, o + 31), Get_U32(B, o + 32)};
}

QString Build_Error_Text(int Type = 19)
{
    try {
        Build_Bin_Config(Type);
    } catch (const EBuildError &e) {
        return e.Message;
    }
    return QString();
}

// Runs the independent reader of tests/image_builder/check_bank19.py.
void Python_Check(const QString &Bank, bool Sound = true)
{
    QProcess py;
    py.start(lwtest::Python3(), {QStringLiteral(LW_TEST_DATA_DIR "/../image_builder/check_bank19.py"), Bank});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode() == 0, Sound) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
}
} // namespace

TEST(SNMPManagerImage, NoProjectFilesGivesTheEmptyImage)
{
    TTest_Project p;
    Update();
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 87489);
    QByteArray expect(87489, '\0');
    auto put = [&](int at, const char *hex) { expect.replace(at, int(Hex_Bytes(hex).size()), Hex_Bytes(hex)); };
    put(Block_C + 0, "48E80100");
    put(Block_C + 12, "80250000 0800");
    put(Block_C + 40, "C0A802CD FFFFFF00 FFFFFFFF 1027 1127 1127");
    put(Block_C + 60, "80250000 0800");
    put(Block_C + 96, "26");          // the settings reader still sets the model code
    put(Block_C + 248, "00780500");   // object area 0x57800
    put(Block_C + 368, "00880600");   // request table 0x68800
    put(Block_C + 2044, "930D0000");  // 3170 + 0x26 + 0x7D + 0x8E
    for (int i = 0; i < 496; ++i)
        for (int f : {12, 16, 20, 32})
            put(SNMP_Table + i * 36 + f, "C0CD0600");
    EXPECT_EQ(b, expect);
    Python_Check(p.Path(QStringLiteral("bin/bank1.bin")));
}

TEST(SNMPManagerImage, ParGenWithoutKnownElementsTakesTheFallbacks)
{
    TTest_Project p;
    p.Copy_Fixture(QStringLiteral("no_known"));
    Update();
    const QByteArray c = p.Bank().mid(Block_C, 2048);
    EXPECT_EQ(c.mid(40, 12), Hex_Bytes("C0A8000A FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(Get_U16(c, 56), 47808u);
    EXPECT_EQ(c.mid(80, 16), QByteArray("devicename1").leftJustified(16, '\0'));
    EXPECT_EQ(Get_U32(c, 116), 1440u);
    EXPECT_EQ(Get_U32(c, 120), 1440u);
    EXPECT_EQ(c.mid(304, 12), Hex_Bytes("C0A80005 FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(Get_U32(c, 352), 1u);
    EXPECT_EQ(Get_U32(c, 2044), 7171u);
}

TEST(SNMPManagerImage, TypicalProjectGolden)
{
    TTest_Project p;
    p.Copy_Fixture(QStringLiteral("typical"));
    Update();
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 87489 + 75);

    // Object records: AI T1, AI (empty mnemonic, swapped, Bit "x" = 0), AO
    // (write, swapped, mnemonic cut at 16), BI, OCTET STRING, BIT STRING.
    EXPECT_EQ(b.left(6 * 16), Hex_Bytes("00000000 3E00 04 00 F1F70500 0100 00 00"
                                        "08000000 3E00 04 02 F0F70500 0300 00 00"
                                        "0C000000 6200 02 03 F4F70500 0400 00 00"
                                        "04000000 5F00 01 00 05F80500 0200 03 00"
                                        "14000000 5F00 08 01 0AF80500 0500 00 00"
                                        "1E000000 5F00 02 01 0EF80500 0600 00 00"));
    EXPECT_EQ(b.mid(0x7FF0, 36), QByteArray("\0T1\0Setpoint_Tempera\0Door\0Raw\0Bits\0\0", 36));

    const QByteArray c = b.mid(Block_C, 2048);
    EXPECT_EQ(c.mid(40, 12), Hex_Bytes("AC100009 FFFF0000 FFFFFFFF"));
    EXPECT_EQ(Get_U16(c, 56), 47809u);
    EXPECT_EQ(c.mid(80, 16), QByteArray("SNMP-GW-01").leftJustified(16, '\0'));
    EXPECT_EQ(c.mid(304, 12), Hex_Bytes("0A010203 FFFFFF00 0A0102FE"));
    EXPECT_EQ(Get_U32(c, 352), 1234u);
    EXPECT_EQ(Get_U8(c, 256), 0u); // the MS/TP branch is not read on BACnet/IP
    EXPECT_EQ(Get_U32(c, 268), 2u);
    EXPECT_EQ(Get_U32(c, 272), 1u);
    EXPECT_EQ(Get_U32(c, 276), 1u);
    EXPECT_EQ(Get_U32(c, 576), 1u);
    EXPECT_EQ(Get_U32(c, 364), 3u);
    uint32_t sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += uint8_t(c[i]);
    EXPECT_EQ(Get_U32(c, 2044), sum);

    // Requests: the disabled row takes no record; "Public" differs from
    // "public"; the SNMPv3 row interns user and both pass phrases.
    EXPECT_EQ(b.mid(SNMP_Table, 3 * 36), Hex_Bytes("88130000 0A00A8C0 2C000000 D3CD0600 C0CD0600 C0CD0600 0A00 0000 00 00 04 00 C1CD0600"
                                              "E8030000 0700000A 93000000 DACD0600 C0CD0600 C0CD0600 1400 0000 02 01 08 00 C1CD0600"
                                              "00000000 00000000 48B00200 F2CD0600 F6CD0600 01CE0600 1E00 0000 0A 02 02 00 E1CD0600"));
    EXPECT_EQ(b.mid(SNMP_Table + 3 * 36, 36), Hex_Bytes("00000000 00000000 00000000 C0CD0600 C0CD0600 C0CD0600 00000000 00000000 C0CD0600"));
    EXPECT_EQ(b.mid(Empty_Text), QByteArray("\0" "1.3.6.1.2.1.1.3.0\0public\0Public\0" "1.3.6.1.4.1.99.1\0ops\0authsecret\0privsecret\0", 76));
    Python_Check(p.Path(QStringLiteral("bin/bank1.bin")));
    // The reader is not a rubber stamp: a damaged checksum, a pointer past the
    // pool and a count beyond the records each fail it.
    for (const auto &[at, value] : std::vector<std::pair<int, char>>{{Block_C + 2044, 1}, {SNMP_Table + 34, 0x10}, {Block_C + 364, 9}}) {
        QByteArray bad = b;
        bad[at] = char(bad[at] ^ value);
        p.Put(QStringLiteral("bad.bin"), bad);
        Python_Check(p.Path(QStringLiteral("bad.bin")), false);
    }
}

TEST(SNMPManagerImage, SingleRowExample)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(Manager_Row({{"Community_String", "c"}})));
    Update();
    const QByteArray b = p.Bank();
    const TReq r = Req(b, 0);
    EXPECT_EQ(r.Time, 5000u);
    EXPECT_EQ(b.mid(SNMP_Table + 4, 4), Hex_Bytes("0A00A8C0"));
    EXPECT_EQ(r.Flags, 0x2Cu);
    EXPECT_EQ(r.Community, 0x6CDD3u);
    EXPECT_EQ(r.Auth, 0x6CDC0u);
    EXPECT_EQ(r.Priv, 0x6CDC0u);
    EXPECT_EQ(r.Position, 10u);
    EXPECT_EQ(r.ConvertFrom, 0u);
    EXPECT_EQ(r.Mode, 0u);
    EXPECT_EQ(r.Number_Bytes, 4u);
    EXPECT_EQ(r.OID, 0x6CDC1u);
    EXPECT_EQ(Get_U32(b, Block_C + 364), 1u);
    EXPECT_EQ(b.size(), 87489 + 18 + 2);
}

TEST(SNMPManagerImage, RowFieldsAndDefaults)
{
    TTest_Project p;
    struct Case
    {
        std::initializer_list<std::pair<const char *, const char *>> over;
        uint32_t flags, time, mode, convert, number_bytes, ip;
    } cases[] = {
        {{{"Mode", "Trap"}}, 0x2C, 5000, 2, 0, 4, 0xC0A8000A},
        {{{"Mode", "set"}, {"Type", "String"}, {"Cancel", "y"}}, 0xA4, 5000, 1, 0, 4, 0xC0A8000A},
        {{{"Time", ""}, {"-Number_Bytes", ""}, {"-Position", ""}}, 0x2C, 1000, 0, 0, 1, 0xC0A8000A},
        {{{"Time", "100000000"}, {"Number_Bytes", "0"}}, 0x2C, 100000000, 0, 0, 0, 0xC0A8000A},
        {{{"-Time", ""}, {"-Version", ""}}, 0x1C, 1000, 0, 0, 4, 0xC0A8000A},
        {{{"IP_Address", ""}}, 0x2C, 5000, 0, 0, 4, 0},                 // an empty address is 0.0.0.0
        {{{"-IP_Address", ""}}, 0x2C, 5000, 0, 0, 4, 0},
        {{{"IP_Address", "10.0.7"}}, 0x2C, 5000, 0, 0, 4, 0x0A000007},    // parts as the shell splits them
        {{{"Number_Bytes", "255"}, {"ConvertFrom", " float / 1000 "}}, 0x2C, 5000, 0, 7, 255, 0xC0A8000A},
        {{{"ConvertFrom", "INT * 100"}, {"On_Change", "Y"}, {"On_Command", "Y"}}, 0x2F, 5000, 0, 9, 4, 0xC0A8000A},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(Manager_Row(c.over)));
        Update();
        const TReq r = Req(p.Bank(), 0);
        const std::string what = Manager_Row(c.over).toStdString();
        EXPECT_EQ(r.Flags, c.flags) << what;
        EXPECT_EQ(r.Time, c.time) << what;
        EXPECT_EQ(r.Mode, c.mode) << what;
        EXPECT_EQ(r.ConvertFrom, c.convert) << what;
        EXPECT_EQ(r.Number_Bytes, c.number_bytes) << what;
        EXPECT_EQ(r.IP, c.ip) << what;
    }
}

TEST(SNMPManagerImage, SNMPv3FlagMatrix)
{
    TTest_Project p;
    struct Case
    {
        const char *version, *level, *auth, *priv;
        uint32_t flags;
    } cases[] = {
        {"3", "NoAuth NoPriv", "MD5", "DES", 0x40},
        {"3", "Auth NoPriv", "SHA", "DES", 0x40 | 0x1000 | 0x8000},
        {"3", "Auth NoPriv", "MD5", "AES", 0x40 | 0x1000 | 0x4000},
        {"3", "Auth Priv", "MD5", "DES", 0x40 | 0x1000 | 0x2000 | 0x4000 | 0x10000},
        {"3", " auth priv ", "sha", "aes", 0x40 | 0x1000 | 0x2000 | 0x8000 | 0x20000},
        {"3", "Auth Priv", nullptr, "xyz", 0x40 | 0x1000 | 0x2000 | 0x8000 | 0x20000},
        {"3", "", "MD5", "DES", 0x40},
        {"3", nullptr, "MD5", "DES", 0x40},
        {"7", "Auth NoPriv", "MD5", "DES", 0x40 | 0x1000 | 0x4000},
        {"2", "Auth Priv", "MD5", "DES", 0x20},
        {"abc", "Auth Priv", "MD5", "DES", 0x10},
    };
    for (const Case &c : cases) {
        const QByteArray row = Manager_Row({{"Version", c.version}, {"On_Timer", "N"}, {"Type", "String"},
                                            {c.level ? "Security_Level" : "-Security_Level", c.level ? c.level : ""},
                                            {c.auth ? "Auth_Mode" : "-Auth_Mode", c.auth ? c.auth : ""},
                                            {"Priv_Mode", c.priv}});
        p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(row));
        Update();
        const QByteArray b = p.Bank();
        const TReq r = Req(b, 0);
        EXPECT_EQ(r.Flags, c.flags) << row.toStdString();
        if (c.flags & 0x40) {
            // OID first, then user, authentication and privacy pass phrases,
            // whatever the security level.
            EXPECT_EQ(r.Community, 0x6CDC1u + 18);
            EXPECT_EQ(r.Auth, 0x6CDC1u + 20);
            EXPECT_EQ(r.Priv, 0x6CDC1u + 23);
            EXPECT_EQ(b.mid(0x155C1 + 18), QByteArray("u\0ap\0pp\0", 8));
        } else {
            EXPECT_EQ(r.Community, 0x6CDC1u + 18);
            EXPECT_EQ(r.Auth, 0x6CDC0u);
            EXPECT_EQ(r.Priv, 0x6CDC0u);
        }
    }
}

TEST(SNMPManagerImage, InterningIsCaseSensitiveAndShared)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_Manager.xml"),
          Manager_File(Manager_Row() + Manager_Row({{"Enable", "N"}, {"OID", "1.1"}}) + Manager_Row() +
                       Manager_Row({{"Community_String", "PUBLIC"}, {"OID", "1.3.6.1.2.1.1.3.0"}})));
    Update();
    const QByteArray b = p.Bank();
    EXPECT_EQ(Get_U32(b, Block_C + 364), 3u);
    EXPECT_EQ(Req(b, 0).OID, Req(b, 1).OID);
    EXPECT_EQ(Req(b, 0).Community, Req(b, 1).Community);
    EXPECT_EQ(Req(b, 2).OID, Req(b, 0).OID);
    EXPECT_NE(Req(b, 2).Community, Req(b, 0).Community);
    EXPECT_EQ(b.mid(0x155C1), QByteArray("1.3.6.1.2.1.1.3.0\0public\0PUBLIC\0", 32));
}

TEST(SNMPManagerImage, OverrunsAreBuildErrorsAndNoBankFileIsWritten)
{
    TTest_Project p;
    QByteArray rows497;
    for (int i = 0; i < 497; ++i)
        rows497 += Manager_Row();
    // Distinct 128-character OIDs: 496 x 129 bytes fit; long communities push
    // the pool past the 109119 bytes left in the buffer.
    QByteArray pool_rows;
    for (int i = 0; i < 496; ++i) {
        const QByteArray oid = (QByteArray::number(i) + ".").leftJustified(128, '1');
        const QByteArray community = QByteArray::number(i).leftJustified(120, 'c');
        pool_rows += Manager_Row({{"OID", oid.constData()}, {"Community_String", community.constData()}});
    }
    QByteArray disabled;
    for (int i = 0; i < 600; ++i)
        disabled += Manager_Row({{"Enable", "N"}});
    struct Case { QByteArray file; const char *expect; } cases[] = {
        {Manager_File(Manager_Row() + Manager_Row({{"Number_Bytes", "300"}})),
         "SNMP_Manager.xml, row 2: \"Number_Bytes\" is 300 (limit 0 to 255)"},
        {Manager_File(Manager_Row({{"Number_Bytes", "-1"}})), "row 1: \"Number_Bytes\" is -1 (limit 0 to 255)"},
        {Manager_File(rows497), "SNMP_Manager.xml, row 497: more than 496 enabled requests (limit 496 requests)"},
        {Manager_File(pool_rows), "the string pool is full (limit 109119 bytes)"},
        {Manager_File(Manager_Row()).left(60), "SNMP_Manager.xml: the file is not valid XML"},
        {QByteArray(), "SNMP_Manager.xml"},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("SNMP_Manager.xml"), c.file);
        QFile::remove(p.Path(QStringLiteral("bin/bank1.bin")));
        const QString msg = Build_Error_Text();
        EXPECT_TRUE(msg.contains(QLatin1String(c.expect))) << msg.toStdString() << " / " << c.expect;
        EXPECT_FALSE(p.Has_Bank());
    }
    // A bad object table stops the whole update the same way.
    p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(Manager_Row()));
    for (const QByteArray &objects :
         {QByteArray("<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/></BACnet_in_Read>"
                     "<BACnet_in_Write/></BACnet_to_Modbus>"),
          QByteArray("<BACnet_to_Modbus><BACnet_in_Read></BACnet_to_Modbus>")}) {
        p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), objects);
        EXPECT_TRUE(Build_Error_Text().startsWith(QStringLiteral("SNMP_BACnet_SetAccess.xml")));
        EXPECT_FALSE(p.Has_Bank());
    }
    QFile::remove(p.Path(QStringLiteral("SNMP_BACnet_SetAccess.xml")));
    // 600 disabled rows take no record and are no error.
    p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(disabled + Manager_Row()));
    Update();
    EXPECT_EQ(Get_U32(p.Bank(), Block_C + 364), 1u);
}

// Hand-edited numbers beyond what their field holds are refused with the
// file, the row and the limit, never written wrapped.
TEST(SNMPManagerImage, NumbersBeyondTheirFieldAreRefused)
{
    struct Case
    {
        const char *File;
        QByteArray Text;
        const char *Expect;
    };
    const QByteArray objects = "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"%1\" "
                               "Position=\"0\" Bit=\"0\" Length=\"%2\" Mnemonic=\"m\"/></BACnet_in_Read>"
                               "<BACnet_in_Write/></BACnet_to_Modbus>";
    const Case cases[] = {
        {"ParGen.xml", "<Par_Gen><BACnet_PORT>65536</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is 65536 (limit 0 to 65535)"},
        {"ParGen.xml", "<Par_Gen><BACnet_PORT>-1</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is -1 (limit 0 to 65535)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Position", "70000"}})),
         "SNMP_Manager.xml, row 1: \"Position\" is 70000 (limit 0 to 1436)"},
        // The request's bytes end within the 1440-byte exchange area, as the form requires.
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Position", "1441"}, {"Number_Bytes", "0"}})),
         "SNMP_Manager.xml, row 1: \"Position\" is 1441 (limit 0 to 1440)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row() + Manager_Row({{"Position", "1437"}})),
         "SNMP_Manager.xml, row 2: \"Position\" is 1437 (limit 0 to 1436)"},
        // Hand-edited numbers the forms refuse: never a default, never wrapped.
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Time", "-1"}})),
         "SNMP_Manager.xml, row 1: \"Time\" is -1 (limit 0 to 100000000)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"On_Timer", "N"}, {"Time", "abc"}})),
         "SNMP_Manager.xml, row 1: the attribute \"Time\" is not a number: \"abc\" (limit 0 to 100000000)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Time", "4294967296"}})),
         "SNMP_Manager.xml, row 1: \"Time\" is 4294967296 (limit 0 to 100000000)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Number_Bytes", "99999999999"}})),
         "SNMP_Manager.xml, row 1: \"Number_Bytes\" is 99999999999 (limit 0 to 255)"},
        {"SNMP_Manager.xml", Manager_File(Manager_Row({{"Number_Bytes", ""}})),
         "SNMP_Manager.xml, row 1: the attribute \"Number_Bytes\" is not a number: \"\" (limit 0 to 255)"},
        {"ParGen.xml", "<Par_Gen><BACnet_PORT>99999999999</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is 99999999999 (limit 0 to 65535)"},
        // The settings form reads the port as plain decimal and shows an
        // empty element empty, which it refuses: so does the builder.
        {"ParGen.xml", "<Par_Gen><BACnet_PORT>0x10</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is not a number: \"0x10\" (limit 0 to 65535)"},
        {"ParGen.xml", "<Par_Gen><BACnet_PORT> 5</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is not a number: \" 5\" (limit 0 to 65535)"},
        {"ParGen.xml", "<Par_Gen><BACnet_PORT></BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is not a number: \"\" (limit 0 to 65535)"},
        {"ParGen.xml", "<Par_Gen><BACnet_PORT>1e3</BACnet_PORT></Par_Gen>",
         "ParGen.xml: \"BACnet_PORT\" is not a number: \"1e3\" (limit 0 to 65535)"},
        {"SNMP_BACnet_SetAccess.xml", QString::fromLatin1(objects).arg(65536).arg(2).toLatin1(),
         "SNMP_BACnet_SetAccess.xml (BACnet_in_Read), row 1: \"Eng_Unit\" is 65536 (limit 0 to 65535)"},
        {"SNMP_BACnet_SetAccess.xml", QString::fromLatin1(objects).arg(5).arg(256).toLatin1(),
         "SNMP_BACnet_SetAccess.xml (BACnet_in_Read), row 1: \"Length\" is 256 (limit 0 to 255)"},
    };
    for (const Case &c : cases) {
        TTest_Project p;
        p.Put(QString::fromLatin1(c.File), c.Text);
        const QString msg = Build_Error_Text();
        EXPECT_TRUE(msg.contains(QLatin1String(c.Expect))) << msg.toStdString() << " / " << c.Expect;
        EXPECT_FALSE(p.Has_Bank());
    }
}

TEST(SNMPManagerImage, ProjectAtTheLimits)
{
    TTest_Project p;
    p.Put(QStringLiteral("ParGen.xml"),
          "<Par_Gen><BACnet_Type>2</BACnet_Type><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"
          "<BACnet_Ser_Baudrate>4</BACnet_Ser_Baudrate><BACnet_Ser_Parity>1</BACnet_Ser_Parity><BACnet_Ser_ID>127</BACnet_Ser_ID>"
          "<BACnet_Ser_DEV_IDE>4194302</BACnet_Ser_DEV_IDE><BACnet_Ser_NAME_STA>ABCDEFGHIJKLMNOPQRS</BACnet_Ser_NAME_STA>"
          "<BACnet_Ser_Max_Master>127</BACnet_Ser_Max_Master></Par_Gen>");
    QByteArray objects = "<BACnet_to_Modbus><BACnet_in_Read>";
    for (int i = 0; i < 1023; ++i)
        objects += QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"65535\" Position=\"%2\" Bit=\"7\" Length=\"255\" Mnemonic=\"%3\"/>")
                       .arg(i % 2 ? QStringLiteral("Multi State Value") : QStringLiteral("Accumulator"))
                       .arg(i)
                       .arg(QString::number(i).leftJustified(40, u'm'))
                       .toUtf8();
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), objects + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    QByteArray rows;
    for (int i = 0; i < 496; ++i) {
        const QByteArray oid = (QByteArray::number(i) + ".").leftJustified(128, '1');
        rows += Manager_Row({{"OID", oid.constData()}, {"Version", "3"}, {"Security_Level", "Auth Priv"},
                             {"Position", "1185"}, {"Number_Bytes", "255"}, {"Time", "100000000"}});
    }
    p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(rows));
    Update();
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 87489 + 496 * 129 + 8);
    const QByteArray c = b.mid(Block_C, 2048);
    EXPECT_EQ(Get_U32(c, 60), 76800u);
    EXPECT_EQ(Get_U16(c, 66), 2u);
    EXPECT_EQ(Get_U32(c, 12), 9600u); // the first MS/TP variant keeps its default
    EXPECT_EQ(Get_U8(c, 256), 127u);
    EXPECT_EQ(Get_U8(c, 257), 0u);   // not read for the second variant
    EXPECT_EQ(Get_U32(c, 412), 4194302u);
    EXPECT_EQ(c.mid(80, 16), QByteArray("ABCDEFGHIJKLMNOP")); // cut at the field
    EXPECT_EQ(Get_U32(c, 392), 511u);
    EXPECT_EQ(Get_U32(c, 408), 512u);
    EXPECT_EQ(Get_U32(c, 364), 496u);
    EXPECT_EQ(Get_U32(b, 1022 * 16 + 8), 0x57800u + 0x3FF0 + 1 + 1022 * 33);
    EXPECT_EQ(Req(b, 495).Number_Bytes, 255u);
    EXPECT_EQ(Req(b, 495).Time, 100000000u);
    EXPECT_EQ(Req(b, 495).Position, 1185u);
    Python_Check(p.Path(QStringLiteral("bin/bank1.bin")));
}

TEST(BuildFrame, DispatchAndWriterTable)
{
    TTest_Project p;
    // Types without a builder build and write nothing.
    for (int t : {10, 13, 14, 5, 99}) {
        Update(t);
        EXPECT_TRUE(QDir(p.Path(QStringLiteral("bin"))).isEmpty()) << t;
    }
    // Types whose image is not part of the program yet say so.
    for (int t : {0, 1, 2, 17, 21, 1001}) {
        if (!Is_Builder_Built(t)) {
            EXPECT_TRUE(Build_Error_Text(t).contains(QStringLiteral("is not built"))) << t;
        }
    }
    EXPECT_TRUE(Is_Builder_Built(19));

    // The writer table: the files of each type, from the buffer lengths.
    Bank_Buf.Len = 3;
    Bank_Buf_2.Len = 4;
    Bank_Buf_3.Len = 5;
    Bank_Buf_ESP32_1.Len = 6;
    Bank_Buf_ESP32_2.Len = 7;
    Bank_Buf_SL.Len = 8;
    Name_Buf_SL.Len = 9;
    struct Case { int type; const char *par_gen; QStringList files; } cases[] = {
        {0, nullptr, {"bank1.bin:3", "bank1_K64.bin:4", "bank1_ESP32.bin:6", "bank2_ESP32.bin:7", "bank2_K64.bin:5"}},
        {1, "<Par_Gen><BACnet_Type>0</BACnet_Type></Par_Gen>",
         {"bank1.bin:3", "bank1_ESP32.bin:6", "bank2.bin:4", "bank2_ESP32.bin:7", "bank3.bin:5"}},
        {1, "<Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>", {"bank1.bin:3", "bank1_ESP32.bin:6", "bank2_ESP32.bin:7", "bank3.bin:5"}},
        {20, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", {"bank1.bin:3", "bank2.bin:4", "bank3.bin:5"}},
        {21, nullptr, {"bank1.bin:5", "bank_T.bin:4"}},
        {16, nullptr, {"bank1.bin:3"}},
        {1001, nullptr, {"bank3.bin:8", "bank4.bin:9"}},
        {1002, nullptr, {"bank3.bin:8"}},
    };
    for (const Case &c : cases) {
        QDir(p.Path(QStringLiteral("bin"))).removeRecursively();
        QDir(p.Dir.path()).mkdir(QStringLiteral("bin"));
        QFile::remove(p.Path(QStringLiteral("ParGen.xml")));
        if (c.par_gen)
            p.Put(QStringLiteral("ParGen.xml"), c.par_gen);
        Save_Bin_Files(c.type);
        QStringList got;
        for (const QFileInfo &f : QDir(p.Path(QStringLiteral("bin"))).entryInfoList(QDir::Files, QDir::Name))
            got << QStringLiteral("%1:%2").arg(f.fileName()).arg(f.size());
        QStringList want = c.files;
        want.sort();
        got.sort();
        EXPECT_EQ(got, want) << c.type;
    }
    Save_Bin_Files(21);
    EXPECT_EQ(p.Bank(QStringLiteral("bank_T.bin")), Hex_Bytes("01000000"));
}

TEST(BuildFrame, BankFileThatCannotBeWrittenIsReported)
{
    TTest_Project p(false); // no "bin" folder
    Build_Bin_Config(19);
    try {
        Save_Bin_Files(19);
        FAIL() << "no error";
    } catch (const EBuildError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("The bank file \"bank1.bin\" cannot be written."))) << e.Message.toStdString();
    }
    EXPECT_FALSE(p.Has_Bank());
}

// A FIFO or a device under a project file's name is refused with a message,
// never waited on or read without end.
TEST(BuildFrame, ProjectFileThatIsNoRegularFileIsRefused)
{
    TTest_Project p;
    ASSERT_EQ(::mkfifo(QFile::encodeName(p.Path(QStringLiteral("ParGen.xml"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p.Path(QStringLiteral("SNMP_Manager.xml"))));
    const QString fifo = Build_Error_Of(19);
    EXPECT_TRUE(fifo.startsWith(QStringLiteral("ParGen.xml: the file cannot be read")) && fifo.contains(QStringLiteral("not a regular file")))
        << fifo.toStdString();
    QFile::remove(p.Path(QStringLiteral("ParGen.xml")));
    const QString zero = Build_Error_Of(19);
    EXPECT_TRUE(zero.startsWith(QStringLiteral("SNMP_Manager.xml: the file cannot be read")) && zero.contains(QStringLiteral("not a regular file")))
        << zero.toStdString();
    EXPECT_FALSE(p.Has_Bank());
}

namespace {
// Fills the five buffers of type 0 with Fill, at the given lengths.
void Fill_Five(uint8_t Fill, int32_t Len_K64_2 = 5)
{
    TBankBuffer *const bufs[] = {&Bank_Buf, &Bank_Buf_2, &Bank_Buf_3, &Bank_Buf_ESP32_1, &Bank_Buf_ESP32_2};
    const int32_t lens[] = {3, 4, Len_K64_2, 6, 7};
    for (int i = 0; i < 5; ++i) {
        bufs[i]->Len = lens[i];
        std::fill_n(bufs[i]->Bytes(), lens[i], Fill);
    }
}

// "name:first byte" of every entry of "bin", hidden ones too.
QStringList Bin_Listing(const TTest_Project &P)
{
    QStringList out;
    const QDir bin(P.Path(QStringLiteral("bin")));
    for (const QFileInfo &f : bin.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile in(f.filePath());
        out << (f.isDir() ? f.fileName() + QStringLiteral("/")
                          : QStringLiteral("%1:%2").arg(f.fileName()).arg(in.open(QIODevice::ReadOnly) ? int(uchar(in.read(1)[0])) : -1));
    }
    out.sort();
    return out;
}
} // namespace

// A build's files are replaced as one set: when one of them cannot be written
// or renamed, every file keeps the old build and no temporary file is left.
TEST(BuildFrame, BankFilesAreReplacedAsOneSet)
{
    TTest_Project p;
    Fill_Five(0x11);
    Save_Bin_Files(0);
    const QStringList old = {"bank1.bin:17", "bank1_ESP32.bin:17", "bank1_K64.bin:17", "bank2_ESP32.bin:17", "bank2_K64.bin:17"};
    ASSERT_EQ(Bin_Listing(p), old);

    // A full disk: the third file exceeds what the process may write.
    Fill_Five(0x22, 100000);
    QString message;
    lwtest::With_File_Size_Limit(65536, [&] {
        try {
            Save_Bin_Files(0);
        } catch (const EBuildError &e) {
            message = e.Message;
        }
    });
    EXPECT_TRUE(message.startsWith(QStringLiteral("The bank file \"bank2_K64.bin\" cannot be written."))) << message.toStdString();
    EXPECT_EQ(Bin_Listing(p), old);

    // A rename that fails after others succeeded (a folder in the way of the
    // last file, which stops root too): the renamed files get the old build back.
    ASSERT_TRUE(QFile::remove(p.Path(QStringLiteral("bin/bank2_ESP32.bin"))));
    ASSERT_TRUE(QDir(p.Path(QStringLiteral("bin"))).mkpath(QStringLiteral("bank2_ESP32.bin/inside")));
    Fill_Five(0x33);
    message.clear();
    try {
        Save_Bin_Files(0);
    } catch (const EBuildError &e) {
        message = e.Message;
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("The bank file \"bank2_ESP32.bin\" cannot be written."))) << message.toStdString();
    EXPECT_EQ(Bin_Listing(p), QStringList({"bank1.bin:17", "bank1_ESP32.bin:17", "bank1_K64.bin:17", "bank2_ESP32.bin/", "bank2_K64.bin:17"}));
}

namespace {
// The hidden folders beside "bin" that an update left behind.
QStringList Leftovers(const TTest_Project &P)
{
    return QDir(P.Dir.path()).entryList({QStringLiteral(".bin.*")}, QDir::Dirs | QDir::Hidden);
}

// Sets the time of a folder back an hour: it then looks left by an earlier run.
void Age(const QString &Path)
{
    const struct timespec t[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Path).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
}

const char *g_stop_step = nullptr;
int g_stop_count = 0;
bool g_kill = false;
void Stop_At(const char *Step)
{
    if (std::strcmp(Step, g_stop_step) != 0 || --g_stop_count > 0)
        return;
    if (g_kill)
        ::raise(SIGKILL);
    throw EFCreateError(QStringLiteral("injected failure"));
}
} // namespace

// The set's commit, interrupted after each of its steps by a failure or by a
// kill: "bin" then holds the old build or the new one whole, never a mix,
// keeps the files of no build, and the next build leaves nothing behind.
TEST(BuildFrame, BankSetCommitInterruptedAfterEveryStep)
{
    struct Case
    {
        const char *Step;
        int Count; // which time the step is reached ("written" comes once a file)
        bool New;  // the new build is in place after it
    };
    const Case cases[] = {{"staged", 1, false}, {"linked", 1, false},   {"written", 1, false}, {"written", 3, false},
                          {"written", 5, false}, {"synced", 1, false},  {"exchanged", 1, true}, {"removed", 1, true}};
    const QStringList old = {"bank1.bin:17", "bank1_ESP32.bin:17", "bank1_K64.bin:17", "bank2_ESP32.bin:17",
                             "bank2_K64.bin:17", "mine/", "notes.txt:109"};
    const QStringList fresh = {"bank1.bin:34", "bank1_ESP32.bin:34", "bank1_K64.bin:34", "bank2_ESP32.bin:34",
                               "bank2_K64.bin:34", "mine/", "notes.txt:109"};
    for (const bool kill : {false, true})
        for (const Case &c : cases) {
            const std::string what = std::string(kill ? "kill after " : "failure after ") + c.Step + " #" +
                                     std::to_string(c.Count);
            TTest_Project p;
            Fill_Five(0x11);
            p.Put(QStringLiteral("bin/notes.txt"), "mine");
            ASSERT_TRUE(QDir(p.Path(QStringLiteral("bin"))).mkpath(QStringLiteral("mine/deeper")));
            p.Put(QStringLiteral("bin/mine/deeper/kept.txt"), "kept");
            Save_Bin_Files(0);
            ASSERT_EQ(Bin_Listing(p), old);
            Fill_Five(0x22);
            g_stop_step = c.Step;
            g_stop_count = c.Count;
            g_kill = kill;
            TAtomicFolderUpdate::StepHook = &Stop_At;
            if (kill) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    try {
                        Save_Bin_Files(0);
                    } catch (...) {
                    }
                    ::_exit(3); // not reached: the step kills
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
            } else {
                EXPECT_ANY_THROW(Save_Bin_Files(0)) << what;
            }
            TAtomicFolderUpdate::StepHook = nullptr;
            EXPECT_EQ(Bin_Listing(p), c.New ? fresh : old) << what;
            EXPECT_TRUE(QFile::exists(p.Path(QStringLiteral("bin/mine/deeper/kept.txt")))) << what;
            if (!kill)
                EXPECT_TRUE(Leftovers(p).isEmpty()) << what << ": " << Leftovers(p).join(' ').toStdString();
            // The next build (of a later run) replaces the set and sweeps up.
            for (const QString &l : Leftovers(p))
                Age(p.Path(l));
            Fill_Five(0x22);
            Save_Bin_Files(0);
            EXPECT_EQ(Bin_Listing(p), fresh) << what;
            EXPECT_TRUE(Leftovers(p).isEmpty()) << what;
        }
}

// SNMPv3 users and pass phrases go to the bank file: it is its owner's alone.
TEST(BuildFrame, BankFileWithPassPhrasesIsPrivate)
{
    TTest_Project p;
    const QString bank = p.Path(QStringLiteral("bin/bank1.bin"));
    struct stat st {};
    Build_Bin_Config(19);
    Save_Bin_Files(19);
    ASSERT_EQ(::stat(QFile::encodeName(bank).constData(), &st), 0);
    EXPECT_NE(st.st_mode & 0077, 0u) << "no pass phrase: the usual bits";
    p.Put(QStringLiteral("SNMP_Manager.xml"), Manager_File(Manager_Row({{"Version", "3"}, {"Auth_Pass", "s3cret"}})));
    Build_Bin_Config(19);
    Save_Bin_Files(19);
    ASSERT_EQ(::stat(QFile::encodeName(bank).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// "bin" holds exactly one build: a file of the type's set that this build does
// not write is removed; files of no set stay.
TEST(BuildFrame, BankFilesOfAnEarlierBuildAreRemoved)
{
    TTest_Project p;
    Fill_Five(0x11);
    p.Put(QStringLiteral("bin/notes.txt"), "mine");
    p.Put(QStringLiteral("ParGen.xml"), "<Par_Gen><BACnet_Type>0</BACnet_Type></Par_Gen>");
    Save_Bin_Files(1);
    Save_Bin_Files(0); // bank1_K64.bin and bank2_K64.bin are not of type 1's set
    EXPECT_TRUE(p.Has_Bank(QStringLiteral("bank2.bin")));
    p.Put(QStringLiteral("ParGen.xml"), "<Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>"); // MS/TP: no bank2
    Fill_Five(0x22);
    Save_Bin_Files(1);
    EXPECT_EQ(Bin_Listing(p), QStringList({"bank1.bin:34", "bank1_ESP32.bin:34", "bank1_K64.bin:17", "bank2_ESP32.bin:34",
                                           "bank2_K64.bin:17", "bank3.bin:34", "notes.txt:109"}));
}

TEST(BuildFrame, ProgramEntryUsesTheShellState)
{
    TTest_Project p;
    p.Copy_Fixture(QStringLiteral("typical"));
    Project_Dir = p.Dir.path();
    Fill_Project_Files(Project_Files, Project_Dir, 19);
    Build_Project_Dir.clear();
    Build_Files = TProject_Files();
    Build_Bin_Config();
    Save_Bin_Files();
    EXPECT_EQ(p.Bank().size(), 87489 + 75);
    Reset_Shared_State();
}

TEST(BuildFrame, FilesInMemory)
{
    TTest_Project p;
    std::map<QString, QByteArray> files = {
        {Build_Files.File_SNMP_Manager, Manager_File(Manager_Row())}};
    Set_Build_File_Source({[&](const QString &f) { return files.count(f) > 0; },
                           [&](const QString &f) { return files.at(f); }});
    Build_Bin_Config(19);
    Reset_Build_File_Source();
    EXPECT_EQ(Bank_Buf.Len, 87489 + 18 + 7);
    EXPECT_EQ(Gen_Par_C.N_Requests, 1u);
}

TEST(BuildFrame, ThirtyTwoCharacterMnemonicsOnlyForTheTextOne)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"),
          "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"0\" "
          "Length=\"1\" Mnemonic=\"m\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    struct Case { const char *text; uint32_t mnemonic; } cases[] = {
        {"1", 0x57800 + 0x3FF1}, {"01", 0x57800 + 0x7FF1}, {" 1", 0x57800 + 0x7FF1}, {"", 0x57800 + 0x7FF1}, {nullptr, 0x57800 + 0x7FF1}};
    for (const Case &c : cases) {
        p.Put(QStringLiteral("ParGen.xml"), c.text ? "<Par_Gen><BACnet_Desc_Chars_Limit>" + QByteArray(c.text) +
                                                         "</BACnet_Desc_Chars_Limit></Par_Gen>"
                                                   : QByteArray("<Par_Gen/>"));
        Desc_Chars_32 = true; // a build starts from false whatever the last one left
        Update();
        const QByteArray b = p.Bank();
        EXPECT_EQ(b.size(), 87489) << (c.text ? c.text : "none"); // the area is 67584 bytes either way
        EXPECT_EQ(Get_U32(b, 8), c.mnemonic) << (c.text ? c.text : "none");
    }
}

TEST(BuildFrame, DeeplyNestedFileIsReadWithoutExhaustingTheStack)
{
    TTest_Project p;
    const int depth = 200000;
    QByteArray deep = "<SNMP_Agent_Access>" + Manager_Row();
    deep += QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</SNMP_Agent_Access>";
    p.Put(QStringLiteral("SNMP_Manager.xml"), deep);
    // The nested element is one more row (every attribute missing, so enabled
    // with the defaults); its contents are of no interest.
    EXPECT_EQ(Build_Error_Text(), QString());
    EXPECT_EQ(Gen_Par_C.N_Requests, 2u);
}
