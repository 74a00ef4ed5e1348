// Golden values of whole images built from the hand-written projects in
// tests/data/image_builder/<type>.
#include "types_test_util.h"

TEST(TypeFixtures, ModbusRTUMaster)
{
    TType_Project p;
    p.Copy_Fixture(QStringLiteral("modbus_master"));
    Update(0);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 102520);
    const QByteArray a = b.mid(0x18800, 2048);
    EXPECT_EQ(a.mid(0, 28), Hex_Bytes("90D00300 00000000 00000000 004B0000 0800 0200 02000000 00000000"));
    EXPECT_EQ(a.mid(32, 28), Hex_Bytes("20030000 32000000 0A010203 FFFF0000 0A010001 1027 0000 0000 0000"));
    EXPECT_EQ(a.mid(60, 20), Hex_Bytes("004B0000 0800 0200 02000000 03000000 00000000"));
    EXPECT_EQ(a.mid(80, 18), QByteArray("RTU-GW\0\0\0\0\0\0\0\0\0\0", 16) + Hex_Bytes("24 10"));
    EXPECT_EQ(Get_U16(a, 104), 47809u);
    EXPECT_EQ(a.mid(132, 16), Hex_Bytes("01000000 01000000 01000000 00000000")); // AI, AO, BI, BO
    EXPECT_EQ(Get_U32(a, 168), 2001u);
    EXPECT_EQ(a.mid(604, 16), Hex_Bytes("03000000 00880600 00000000 C8000000"));
    EXPECT_EQ(Get_U32(a, 2044), Block_Sum(a, 0));
    EXPECT_EQ(b.mid(0x10800, 96),
              Hex_Bytes("0000 0000 E8030000 01 03 2800 0200 0000 00000000 00000000 03000000 05 03 04 08"
                        "0400 0000 F4010000 02 02 0000 0C00 0000 00000000 00000000 05000000 00 00 02 00"
                        "0000 0000 00000000 01 10 6400 0100 0000 00000000 00000000 03000000 00 04 00 01"));
    EXPECT_EQ(b.mid(0x19000, 12), Hex_Bytes("01 00 C0BA 0105010A 00FFFFFF"));

    const QByteArray k = p.Bank(QStringLiteral("bank1_K64.bin"));
    EXPECT_EQ(k.mid(32, 28), Hex_Bytes("20030000 32000000 0A010203 FFFF0000 0A010001 1027 1127 1127 C1BA"));
    EXPECT_EQ(Get_U32(k, 72), 3u);
    EXPECT_EQ(Get_U32(k, 308), 2001u);
    EXPECT_EQ(k.mid(312, 16), Hex_Bytes("01000000 01000000 00000000 01000000"));
    EXPECT_EQ(k.mid(412, 8), Hex_Bytes("004B0000 004B0000"));
    EXPECT_EQ(k.mid(426, 9), Hex_Bytes("00 02 02 00 00 00 00 02 02"));
    EXPECT_EQ(Get_U32(k, 1380), 3u);
    EXPECT_EQ(Get_U32(k, 1392), 200u);
    EXPECT_EQ(Get_U32(k, 1520), 0u);
    EXPECT_EQ(k.mid(1604, 7), QByteArray("RTU-GW\0", 7));
    const QByteArray k2 = p.Bank(QStringLiteral("bank2_K64.bin"));
    EXPECT_EQ(k2.mid(0x10800 + 28, 4), Hex_Bytes("03 05 04 08"));
    EXPECT_EQ(k2.mid(0x18800, 12), b.mid(0x19000, 12));
    Python_Check_Bank(0, p);
}

TEST(TypeFixtures, KNX)
{
    for (int type : {16, 2016}) {
        TType_Project p;
        p.Copy_Fixture(QStringLiteral("knx"));
        Update(type);
        const QByteArray b = p.Bank();
        ASSERT_EQ(b.size(), 82040);
        const QByteArray blk = b.mid(67584, 2048);
        EXPECT_EQ(blk.mid(40, 20), Hex_Bytes("C0A80A14 FFFFFF00 FFFFFFFF 1027 1127 1127 C0BA"));
        EXPECT_EQ(blk.mid(80, 7), QByteArray("KNX-GW\0", 7));
        EXPECT_EQ(Get_U32(blk, 308), 16001u);
        EXPECT_EQ(Get_U32(blk, 332), 1u);
        EXPECT_EQ(Get_U32(blk, 1792), 1u);
        EXPECT_EQ(blk.mid(444, 20), Hex_Bytes("00880600 00880600 00000000 02000000 570E C811"));
        EXPECT_EQ(blk.mid(1380, 8), Hex_Bytes("02000000 00B80600"));
        EXPECT_EQ(Get_U32(blk, 2044), Block_Sum(blk, 0));
        EXPECT_EQ(b.mid(69632, 48), Hex_Bytes("00000000 00000000 03 01 6100 8000 0511 030A 0000 0000803F"
                                              "60EA0000 88130000 01 02 2260 0000 0511 0A10 0200 0000003F"));
        EXPECT_TRUE(All_Zero(b, 69632 + 48, 12288 - 48 + 120));
        // The objects' "Swap" counts for type 16 only.
        EXPECT_EQ(Get_U8(b, 16 + 7), type == 16 ? 2u : 0u) << type;
        Python_Check_Bank(type, p);
    }
}

TEST(TypeFixtures, J1939OnMSTP)
{
    TType_Project p;
    p.Copy_Fixture(QStringLiteral("j1939"));
    Update(15);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 102520);
    EXPECT_EQ(b.mid(0x10800, 64), Hex_Bytes("00EEFE00 00000000 D0070000 0000 0000 0800 0000 00000000 00000000 0000 00 00"
                                            "00CAFE00 00000000 00000000 0800 0000 1400 0000 E8030000 00000000 0100 80 00"));
    EXPECT_EQ(b.mid(0x14800, 32), Hex_Bytes("0503F00C 32000000 00000000 0000 0000 0800 0000 00000000 00000000 0000 11 00"));
    EXPECT_TRUE(All_Zero(b, 0x10800 + 64, 16384 - 64));
    const QByteArray a = b.mid(0x18800, 2048);
    EXPECT_EQ(a.mid(0, 28), Hex_Bytes("90D00300 00000000 00000000 00960000 0800 0000 00000000 01000000"));
    EXPECT_EQ(a.mid(40, 20), Hex_Bytes("C0A80005 FFFFFF00 FFFFFFFF 1027 0000 9388 0000"));
    EXPECT_EQ(a.mid(80, 17), QByteArray("engine\0\0\0\0\0\0\0\0\0\0", 16) + Hex_Bytes("26"));
    EXPECT_EQ(a.mid(116, 8), Hex_Bytes("1C000000 08000000"));
    EXPECT_EQ(a.mid(192, 12), Hex_Bytes("02000000 01000000 00000000"));
    EXPECT_EQ(a.mid(328, 10), Hex_Bytes("993A0000 0C 7F 03 00 0400"));
    EXPECT_EQ(a.mid(604, 8), Hex_Bytes("00000000 00880600"));
    EXPECT_TRUE(All_Zero(b, 0x19000, 120));
    Python_Check_Bank(15, p);
}
