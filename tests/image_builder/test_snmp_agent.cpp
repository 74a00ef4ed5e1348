// The image of converter type 17 (BACnet / SNMP agent): block C and the two
// trap tables, from hand-written project files.
#include "types_test_util.h"

#include "image_builder/snmp_agent.h"

namespace {
constexpr int C_At = 67584;
constexpr int Read_At = 69632;
constexpr int Write_At = 81920;

QByteArray Trap_Row(TAttrs Over = {})
{
    TRow_Attrs a = {
        {"Enable", "Y"}, {"Community_Name", "public"}, {"Type", "Int"}, {"On_Change", "N"}, {"On_Command", "N"},
        {"On_Timer", "N"}, {"Time", "1000"}, {"Position", "4"}, {"Bit", "0"}, {"NumBits", "16"},
        {"Description", "temp"}, {"IP_Address", "192.168.0.1"}, {"Conversion", "None"}};
    return Row_Over(std::move(a), Over);
}

QByteArray Trap_File(const QByteArray &Reads, const QByteArray &Writes)
{
    return Root(List("SNMP_Trap_Read", Reads) + List("SNMP_Trap_Write", Writes), "SNMP_Trap");
}
} // namespace

TEST(SNMPAgentImage, TrapTables)
{
    TType_Project p;
    p.Put(QStringLiteral("SNMP_Trap.xml"),
          Trap_File(Trap_Row({{"Enable", "n"}}) +
                        Trap_Row({{"On_Timer", "Y"}, {"Time", "5000"}, {"Type", "String"}, {"NumBits", "4"},
                                  {"Conversion", " float * 10 "}, {"Community_Name", "a-community-name-longer"}}) +
                        Trap_Row({{"IP_Address", ""}, {"On_Change", "y"}, {"On_Command", "Y"}, {"Conversion", "FLOAT*10"},
                                  {"NumBits", "x"}, {"Time", "-"}}),
                    Trap_Row({{"On_Change", "Y"}, {"On_Timer", "Y"}, {"Type", "Int"}, {"NumBits", "4"}, {"Conversion", "Float / 100"}})));
    Update(17);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 94208);
    const QByteArray c = b.mid(C_At, 2048);
    EXPECT_EQ(c.mid(416, 16), Hex_Bytes("02000000 01000000 00880600 00B80600"));
    EXPECT_EQ(b.mid(Read_At, 48),
              Hex_Bytes("0400 0000 2000 02 04 88130000") + QByteArray("a-community-name") + QByteArray("temp").leftJustified(16, '\0') +
                  Hex_Bytes("0100A8C0"));
    const QByteArray r1 = b.mid(Read_At + 48, 48);
    EXPECT_EQ(r1.left(12), Hex_Bytes("0400 0000 0100 00 0B 00000000")); // "x" bits: 1, not multiplied for Int
    EXPECT_EQ(Get_U32(r1, 44), 0u); // an empty destination is 0.0.0.0
    const QByteArray w0 = b.mid(Write_At, 48);
    EXPECT_EQ(w0.left(12), Hex_Bytes("0400 0000 0400 05 08 00000000"));
    EXPECT_EQ(Get_U32(w0, 44), 0u);
    EXPECT_TRUE(All_Zero(b, Read_At + 96, 12288 - 96));
    EXPECT_TRUE(All_Zero(b, Write_At + 48, 12288 - 48));
    Python_Check_Bank(17, p);
}

TEST(SNMPAgentImage, SettingsAndFlags)
{
    TType_Project p;
    p.Par_Gen({{"SNMP_VERSION1", "1"}, {"SNMP_VERSION3", "1"}, {"SNMP_VER3_USER", "operator"},
               {"SNMP_VER3_SECURITY_LEVEL", "Auth Priv"}, {"SNMP_VER3_AUTHORITY", "authpass"},
               {"SNMP_VER3_AUTHORITY_MODE", "SHA"}, {"SNMP_VER3_PRIVACY", "privpass"}, {"SNMP_VER3_PRIVACY_MODE", "AES"},
               {"SNMP_Name_of_Station", "abcdefghijklmnopqrst"}, {"SNMP_Contact", "ABCDEFGHIJKLMNOPQRST"},
               {"BACnet_DEV_IDE", "321"}});
    Update(17);
    const QByteArray c = p.Bank().mid(C_At, 2048);
    EXPECT_EQ(Get_U32(c, 432), 0x2B4u | 0x001u);
    EXPECT_EQ(c.mid(440, 16), QByteArray("abcdefghijklmno\0", 16));
    EXPECT_EQ(c.mid(456, 16), QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(All_Zero(c, 472, 16));
    EXPECT_EQ(c.mid(488, 8), QByteArray("operator"));
    EXPECT_EQ(c.mid(508, 8), QByteArray("authpass"));
    EXPECT_EQ(c.mid(524, 8), QByteArray("privpass"));
    EXPECT_EQ(Get_U8(c, 96), 38u);
    EXPECT_EQ(Get_U32(c, 116), 1024u);
    EXPECT_EQ(Get_U32(c, 120), 1024u);
    EXPECT_EQ(Get_U32(c, 248), 0x57800u);
    EXPECT_EQ(Get_U32(c, 352), 321u);
    EXPECT_EQ(Get_U16(c, 56), 47808u);
    EXPECT_EQ(c.mid(40, 12), Hex_Bytes("C0A80005 FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(Get_U32(c, 2044), Block_Sum(c, 0));

    // Without SNMPv3 its texts stay out; MD5/DES are the other codes.
    p.Par_Gen({{"SNMP_VERSION2", "1"}, {"SNMP_VER3_USER", "operator"}, {"BACnet_Type", "2"}, {"BACnet_Ser_Baudrate", "1"},
               {"BACnet_Ser_DEV_IDE", "55"}});
    Update(17);
    const QByteArray c2 = p.Bank().mid(C_At, 2048);
    EXPECT_EQ(Get_U32(c2, 432), 0x002u);
    EXPECT_TRUE(All_Zero(c2, 488, 52));
    EXPECT_EQ(Get_U32(c2, 60), 19200u);
    EXPECT_EQ(Get_U32(c2, 12), 9600u);
    EXPECT_EQ(Get_U32(c2, 412), 55u);
    EXPECT_EQ(c2.mid(440, 16), QByteArray("SNMPdevice1\0\0\0\0\0", 16));
    p.Par_Gen({{"SNMP_VERSION3", "1"}, {"SNMP_VER3_SECURITY_LEVEL", "Auth NoPriv"}, {"SNMP_VER3_AUTHORITY_MODE", "MD5"},
               {"SNMP_VER3_PRIVACY", "privpass"}});
    Update(17);
    const QByteArray c3 = p.Bank().mid(C_At, 2048);
    EXPECT_EQ(Get_U32(c3, 432), 0x004u | 0x010u | 0x040u);
    EXPECT_TRUE(All_Zero(c3, 524, 16));

    // No ParGen.xml: block C's reset values, trap addresses still set.
    TType_Project q;
    Update(17);
    const QByteArray c4 = q.Bank().mid(C_At, 2048);
    EXPECT_EQ(Get_U32(c4, 116), 0u);
    EXPECT_EQ(c4.mid(424, 8), Hex_Bytes("00880600 00B80600"));
    EXPECT_EQ(Get_U8(c4, 96), 38u);
}

TEST(SNMPAgentImage, BadTrapFiles)
{
    TType_Project p;
    p.Put(QStringLiteral("SNMP_Trap.xml"), Root(List("SNMP_Trap_Read", ""), "SNMP_Trap"));
    EXPECT_TRUE(Error_Of(17).contains(QStringLiteral("SNMP_Trap_Write")));
    QByteArray rows;
    for (int i = 0; i < 257; ++i)
        rows += Trap_Row();
    p.Put(QStringLiteral("SNMP_Trap.xml"), Trap_File("", rows));
    const QString e = Error_Of(17);
    EXPECT_TRUE(e.contains(QStringLiteral("row 257")) && e.contains(QStringLiteral("256"))) << e.toStdString();
}
