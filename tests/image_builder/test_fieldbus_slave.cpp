// The fieldbus slave images: PROFIBUS (type 6), PROFINET (9), EtherNet/IP (12).
#include "types_test_util.h"

namespace {
constexpr int Slave_Base = 0x18800;
}

TEST(FieldbusSlaveImage, SizesAndZeroArea)
{
    for (int t : {6, 9, 12}) {
        TType_Project p;
        p.Par_Gen({{"BACnet_EN_BBMD", "1"}});
        p.Put(QStringLiteral("BACnet_BDT.xml"), Root(Row({{"Enable", "Y"}, {"IP_Address", "10.0.0.1"}, {"Port", "1"}})));
        Update(t);
        const QByteArray b = p.Bank();
        ASSERT_EQ(b.size(), t == 9 ? 102520 : 102400) << t;
        EXPECT_TRUE(All_Zero(b, 67584, 32768));
        EXPECT_EQ(Get_U32(b, Slave_Base + 604), t == 9 ? 1u : 0u) << t;
        EXPECT_EQ(Get_U32(b, Slave_Base + 608), t == 9 ? 0x68800u : 0u) << t;
        if (t == 9) {
            EXPECT_EQ(Get_U8(b, 102400), 1u);
        }
        Python_Check_Bank(t, p);
    }
}

TEST(FieldbusSlaveImage, PROFIBUSSizesAndGatewayQuirk)
{
    TType_Project p;
    p.Par_Gen({{"PROFIBUS_SLAVE_NB_IN", "32"}, {"PROFIBUS_SLAVE_NB_OUT", "16"}, {"PROFIBUS_SLAVE_ID_DEV", "44"},
               {"BACnet_EN_GAT", "1"}, {"BACnet_GAT1", "10"}, {"BACnet_GAT2", "x"}});
    Update(6);
    const QByteArray a = p.Bank().mid(Slave_Base, 2048);
    EXPECT_EQ(Get_U32(a, 116), 16u);
    EXPECT_EQ(Get_U32(a, 120), 32u);
    EXPECT_EQ(Get_U8(a, 620), 44u);
    // GAT3 and GAT4 missing give 255; GAT2 not a number gives its fallback 168.
    EXPECT_EQ(a.mid(48, 4), Hex_Bytes("0A A8 FF FF"));
    EXPECT_EQ(Get_U8(a, 96), 0u);
    EXPECT_EQ(Get_U16(a, 56), 0u);
    p.Par_Gen({});
    Update(6);
    const QByteArray d = p.Bank().mid(Slave_Base, 2048);
    EXPECT_EQ(Get_U32(d, 116), 244u);
    EXPECT_EQ(Get_U32(d, 120), 244u);
    EXPECT_EQ(Get_U8(d, 620), 10u);
    EXPECT_EQ(d.mid(40, 12), Hex_Bytes("C0A80005 FFFFFF00 FFFFFFFF"));
}

TEST(FieldbusSlaveImage, PROFINETDefaultsAndSettings)
{
    TType_Project p;
    p.Par_Gen({});
    Update(9);
    const QByteArray a = p.Bank().mid(Slave_Base, 2048);
    EXPECT_EQ(Get_U32(a, 116), 1439u);
    EXPECT_EQ(Get_U32(a, 120), 1439u);
    EXPECT_EQ(a.mid(372, 12), Hex_Bytes("C0A8000A FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(a.mid(588, 16), QByteArray("devicename2\0\0\0\0\0", 16));
    EXPECT_EQ(Get_U16(a, 56), 34963u);
    EXPECT_EQ(Get_U8(a, 96), 0x26u);
    TType_Project q;
    Update(9);
    const QByteArray d = q.Bank().mid(Slave_Base, 2048);
    EXPECT_EQ(Get_U32(d, 116), 0u);
    EXPECT_TRUE(All_Zero(d, 372, 12));
    EXPECT_EQ(Get_U16(d, 56), 34963u);
    EXPECT_EQ(Get_U8(d, 96), 0x26u);
    EXPECT_TRUE(All_Zero(q.Bank(), 102400, 120));
}

TEST(FieldbusSlaveImage, EtherNetIPAddressPlacesByBACnetType)
{
    const struct { const char *Type; int Eip_At; } cases[] = {{"0", 372}, {"1", 40}, {"2", 40}};
    for (const auto &c : cases) {
        TType_Project p;
        p.Par_Gen({{"BACnet_Type", c.Type}, {"EtherNetIP_IP4", "77"}, {"BACnet_Ser_Baudrate", "5"}, {"BACnet_Ser_ID", "12"},
                   {"BACnet_EN_BBMD", "1"}});
        Update(12);
        const QByteArray a = p.Bank().mid(Slave_Base, 2048);
        EXPECT_EQ(a.mid(c.Eip_At, 12), Hex_Bytes("C0A8004D FFFFFF00 FFFFFFFF")) << c.Type;
        if (c.Eip_At == 372) {
            EXPECT_EQ(a.mid(40, 4), Hex_Bytes("C0A80005"));
        } else {
            EXPECT_TRUE(All_Zero(a, 372, 12)) << c.Type;
        }
        EXPECT_EQ(Get_U16(a, 54), 44818u);
        EXPECT_EQ(Get_U16(a, 56), 44818u);
        EXPECT_EQ(Get_U8(a, 96), 0xA4u);
        EXPECT_EQ(Get_U32(a, 116), 496u);
        EXPECT_EQ(Get_U32(a, 120), 500u);
        EXPECT_EQ(Get_U32(a, 604), 0u);
        EXPECT_EQ(Get_U32(a, 60), *c.Type == '2' ? 115200u : 0u) << c.Type;
        EXPECT_EQ(Get_U32(a, 12), *c.Type == '1' ? 115200u : 9600u) << c.Type;
        EXPECT_EQ(Get_U32(a, 168), *c.Type == '2' ? 12u : *c.Type == '0' ? 1u : 0u) << c.Type;
    }
}
