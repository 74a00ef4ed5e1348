#include "core/codes.h"

#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

TEST(NameCodes, ReadWriteAndKnxPriority)
{
    struct Case { const char *Text; int Code; };
    const Case Rw[] = {{"WRITE", 128}, {"write", 128}, {"READ", 0}, {"Read", 0}, {"17", 17},
                       {"-3", -3},     {" WRITE", 0},  {"abc", 0},  {"", 0},     {"0x10", 0}};
    for (const Case &C : Rw)
        EXPECT_EQ(Read_Write_Code(QString::fromUtf8(C.Text)), C.Code) << C.Text;
    const Case Prio[] = {{"SYSTEM", 0}, {"Normal", 1}, {"urgent", 2}, {"Low", 3}, {"", 2}, {" LOW", 2}, {"HIGH", 2}};
    for (const Case &C : Prio)
        EXPECT_EQ(KNX_Priority_Code(QString::fromUtf8(C.Text)), C.Code) << C.Text;
}

TEST(NameCodes, PostOperation)
{
    struct Case { const char *Text; int Code; };
    const Case Cases[] = {{"NONE", 0x0000},
                          {"Swap16", 0x1000},
                          {"SWAP32", 0x2000},
                          {"swap all", 0x3000},
                          {"Int to Float", 0x4000},
                          {"Float to Int", 0x5000},
                          {"Float16 to Float32", 0x6000},
                          {"Float16 to Int", 0x7000},
                          {"FLOAT16 TO INT * 10", 0x8000},
                          {"float16 to int * 100", 0x9000},
                          {" SWAP16", 0x0000},
                          {"SWAP16 ", 0x0000},
                          {"", 0x0000},
                          {"Float16 to Int * 1000", 0x0000}};
    for (const Case &C : Cases)
        EXPECT_EQ(Post_Operation_Code(QString::fromUtf8(C.Text)), C.Code) << C.Text;
}

TEST(NameCodes, SnmpV3)
{
    struct Case { const char *Text; int Level_Index, Level_Code; };
    const Case Levels[] = {{"NoAuth NoPriv", 0, 0}, {"Auth NoPriv", 1, 1}, {"auth priv", 2, 3},
                           {" Auth Priv ", 2, 3},  {"", 0, -1},          {"   ", 0, -1},
                           {"Auth  Priv", 0, 0}};
    for (const Case &C : Levels) {
        EXPECT_EQ(SNMPv3_Level_Index(QString::fromUtf8(C.Text)), C.Level_Index) << C.Text;
        EXPECT_EQ(SNMPv3_Level_Code(QString::fromUtf8(C.Text)), C.Level_Code) << C.Text;
    }
    struct Pair { const char *Text; int Index, Code; };
    const Pair Auth[] = {{"MD5", 0, 1}, {"SHA", 1, 2}, {" sha", 1, 2}, {"SHA1", 0, 0}, {"", 0, 0}};
    for (const Pair &C : Auth) {
        EXPECT_EQ(SNMPv3_Auth_Index(QString::fromUtf8(C.Text)), C.Index) << C.Text;
        EXPECT_EQ(SNMPv3_Auth_Code(QString::fromUtf8(C.Text)), C.Code) << C.Text;
    }
    const Pair Priv[] = {{"DES", 0, 1}, {"aes", 1, 2}, {"AES ", 1, 2}, {"3DES", 0, 0}};
    for (const Pair &C : Priv) {
        EXPECT_EQ(SNMPv3_Priv_Index(QString::fromUtf8(C.Text)), C.Index) << C.Text;
        EXPECT_EQ(SNMPv3_Priv_Code(QString::fromUtf8(C.Text)), C.Code) << C.Text;
    }
}

TEST(TextChecks, KnxGroupAddresses)
{
    struct Case { const char *Text; int Result; };
    const Case Cases[] = {{"1/2/3", 0},   {"31/7/255", 0}, {"32/0/0", 1},  {"0/0/0", 1},  {"0/0", 1},
                          {"0/2047", 0},  {"0/2048", 1},  {"31/2047", 0}, {"5", 0},      {"0", 1},
                          {"65535", 0},   {"65536", 1},   {"1.1.1", 1},   {"1/8/0", 1},  {"1/2/256", 1},
                          {"1/2/3/4", 1}, {"1 / 2 / 3", 0}, {"a/1", 1},   {"", 1},       {"1//3", 1},
                          {"-1/2", 1}};
    for (const Case &C : Cases) {
        EXPECT_EQ(Check_KNX_Address(QString::fromUtf8(C.Text), true, false), C.Result) << C.Text;
        EXPECT_EQ(Check_KNX_Address(QString::fromUtf8(C.Text), true, true), C.Result) << C.Text;
    }
}

TEST(TextChecks, KnxIndividualAddresses)
{
    struct Case { const char *Text; int Result, With_Zero; };
    const Case Cases[] = {{"15.15.255", 0, 0}, {"0.0.0", 1, 0},   {"16.0.1", 1, 1},  {"1.2.3.4", 1, 1},
                          {"1/2", 1, 1},       {"1234", 0, 0},    {"0", 1, 1},       {"1.16.0", 1, 1},
                          {"1.1.256", 1, 1},   {"1.2", 1, 1},     {"1.", 1, 1},      {"0.0.1", 0, 0},
                          {"1.x.3", 1, 1},     {" 1 . 1 . 5 ", 0, 0}};
    for (const Case &C : Cases) {
        EXPECT_EQ(Check_KNX_Address(QString::fromUtf8(C.Text), false, false), C.Result) << C.Text;
        EXPECT_EQ(Check_KNX_Address(QString::fromUtf8(C.Text), false, true), C.With_Zero) << C.Text;
    }
    EXPECT_TRUE(Is_Group_Address(QStringLiteral("1/2/3")));
    EXPECT_TRUE(Is_Group_Address(QStringLiteral("")));
    EXPECT_FALSE(Is_Group_Address(QStringLiteral("1.1.5")));
}

TEST(TextChecks, Oid)
{
    struct Case { QString Text; int Result; };
    const Case Cases[] = {{"1.3.6.1.2.1.1.1.0", 0},
                          {".1.3", 3},
                          {"1.3.", 4},
                          {"1..3", 5},
                          {"1.3.a", 2},
                          {"1.3 .6", 2},
                          {QString(129, u'1'), 1},
                          {QString(128, u'1'), 6},
                          {"1.4294967296", 6},
                          {"1.4294967295", 0},
                          {"0", 0},
                          {".", 3},
                          {"", 2},
                          {"1.-3", 2}};
    for (const Case &C : Cases)
        EXPECT_EQ(Check_OID(C.Text), C.Result) << C.Text.toStdString();
}

TEST(TextChecks, IpToBytes)
{
    struct Case { const char *Text; bool Bad; uint8_t B[4]; };
    const Case Cases[] = {{"192.168.1.10", false, {192, 168, 1, 10}},
                          {"10.0.7", true, {10, 0, 0, 7}},
                          {"256.1.1.1", true, {0, 1, 1, 1}},
                          {"1.2.3.4.5", true, {1, 2, 3, 0}},
                          {"", true, {0, 0, 0, 0}},
                          {"0.0.0.0", false, {0, 0, 0, 0}},
                          {"255.255.255.255", false, {255, 255, 255, 255}},
                          {" 1.2.3.4", true, {0, 2, 3, 4}},
                          {"a.b.c.d", true, {0, 0, 0, 0}},
                          {"1.2.3.-4", true, {1, 2, 3, 0}},
                          {"1", true, {0, 0, 0, 1}}};
    for (const Case &C : Cases) {
        uint8_t B1 = 9, B2 = 9, B3 = 9, B4 = 9; // stale values must never leak through
        EXPECT_EQ(IP_To_Bytes(QString::fromUtf8(C.Text), B1, B2, B3, B4), C.Bad) << C.Text;
        EXPECT_EQ(B1, C.B[0]) << C.Text;
        EXPECT_EQ(B2, C.B[1]) << C.Text;
        EXPECT_EQ(B3, C.B[2]) << C.Text;
        EXPECT_EQ(B4, C.B[3]) << C.Text;
    }
}

TEST(TextChecks, ModelCodesForTheScanForm)
{
    EXPECT_EQ(Get_XML_Code_Dev(1), 6);
    EXPECT_EQ(Get_XML_Code_Dev(21), 12);
    EXPECT_EQ(Get_XML_Code_Dev(20), 0);
    EXPECT_EQ(Get_XML_Code_Dev(), 0);
    EXPECT_EQ(Is_Wireless_Form(21), 1);
    EXPECT_EQ(Is_Wireless_Form(1), 0);
    EXPECT_EQ(Is_Wireless_Form(), 0);
}

TEST(TextChecks, EngineeringUnitComesFromTheRegisteredProvider)
{
    BACnet_EngUnit_Provider = nullptr;
    EXPECT_EQ(Get_BACnet_EngUnit(3, 1), 0);
    BACnet_EngUnit_Provider = [](int T, int E) { return T * 100 + E; };
    EXPECT_EQ(Get_BACnet_EngUnit(3, 1), 301);
    BACnet_EngUnit_Provider = nullptr;
}

TEST(SerialPorts, ProbeListsOpenableAndMissesAbsentDevices)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // Plain files stand in for devices that open; a missing path is an absent port.
    const QString A = Dir.filePath(QStringLiteral("ttyUSB10"));
    const QString B = Dir.filePath(QStringLiteral("ttyUSB2"));
    for (const QString &P : {A, B}) {
        QFile F(P);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    const QStringList Found =
        List_COM_Ports_In({A, Dir.filePath(QStringLiteral("ttyS0")), B});
    EXPECT_EQ(Found, (QStringList{B, A}));
    // The real probe never fails, whatever the machine has.
    (void)List_COM_Ports();
}

TEST(TextChecks, StrToFloatDecFollowsTheProgramSeparator)
{
    const TFormatSettings Saved = FormatSettings;
    struct Case { QChar System; const char *Text; QChar Sep; bool Ok; float Value; };
    const Case Cases[] = {{u'.', "1,5", u'.', true, 1.5f},  {u'.', "1.5", u'.', true, 1.5f},
                          {u',', "1.5", u',', true, 1.5f},  {u',', "0,25", u',', true, 0.25f},
                          {u',', "2,5", u'.', false, 1.0f}, // the text becomes 2.5, which a ',' system refuses
                          {u'.', "abc", u'.', false, 1.0f}, {u'.', "", u'.', false, 1.0f},
                          {u'.', "-3", u',', true, -3.0f},  {u'.', "1,2,3", u'.', false, 1.0f}};
    for (const Case &C : Cases) {
        FormatSettings.DecimalSeparator = C.System;
        float V = 42.0f;
        EXPECT_EQ(Str_To_Float_Dec(QString::fromUtf8(C.Text), C.Sep, V), C.Ok) << C.Text;
        EXPECT_FLOAT_EQ(V, C.Value) << C.Text;
    }
    FormatSettings = Saved;
    const QChar D = Get_Decimal_Separator();
    EXPECT_TRUE(D == u',' || D == u'.');
}
