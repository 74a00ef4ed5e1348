// Parameter block layout B and the three images that use it: KNX (types 16
// and 2016), DMX (18) and the DeviceNet slave (11).
#include "types_test_util.h"

#include "image_builder/dmx.h"
#include "image_builder/gen_par_b.h"
#include "image_builder/knx.h"

namespace {
constexpr int B_At = 67584;      // block B in the images based at 0x57800
constexpr int B_DNet = 100352;   // block B of the DeviceNet slave
constexpr int KNX_At = 69632;

QByteArray Knx_Row(TAttrs Over = {})
{
    TRow_Attrs a = {
        {"Enable", "Y"}, {"APCI", "Write"}, {"Priority", "Low"}, {"Extended", "N"}, {"ReTest", "N"},
        {"Source_Address", "1.1.5"}, {"Destination_Address", "1/2/3"}, {"On_Command", "N"}, {"On_Change", "N"},
        {"On_Timer", "N"}, {"Poll_Time", "2000"}, {"Format", "None"}, {"MultiplicationFactor", "1"},
        {"Bit_Mode", "No"}, {"Position", "10"}, {"Length", "2"}, {"TimeOut", "0"}, {"Mnemonic", "x"}};
    return Row_Over(std::move(a), Over);
}

QByteArray Knx_File(const QByteArray &Rows)
{
    return Root(List("KNX_in_Read", "") + List("KNX_in_Write", Rows), "KNX_Access");
}

QByteArray Entry(const QByteArray &B, int I) { return B.mid(KNX_At + 24 * I, 24); }
} // namespace

TEST(LayoutB, DefaultBlockAndItsChecksum)
{
    Default_Gen_Par_B();
    Bank_Buf.Len = 0;
    EXPECT_EQ(Write_Gen_Par_B(67584), 69628);
    const QByteArray b = Buffer_Bytes(Bank_Buf, 67584, 2048);
    EXPECT_EQ(b.mid(2044, 4), Hex_Bytes("42 0C 00 00"));
    QList<int> nonzero;
    for (int i = 0; i < 2044; ++i)
        if (b.at(i))
            nonzero.append(i);
    QList<int> expected;
    for (auto [from, to] : std::initializer_list<std::pair<int, int>>{
             {0, 2}, {12, 13}, {16, 16}, {40, 41}, {43, 46}, {48, 57}, {60, 61}, {64, 64}, {436, 443}, {460, 461}})
        for (int i = from; i <= to; ++i)
            expected.append(i);
    EXPECT_EQ(nonzero, expected);
}

TEST(KNXImage, AddressConverters)
{
    const struct { const char *Text; bool Group; uint16_t Value; } table[] = {
        {"1/2/3", true, 2563}, {"31/2047", true, 65535}, {" 1 / 2 / 3 ", true, 2563}, {"100", true, 100},
        {"33/9/300", true, 1 * 2048 + 1 * 256 + 44}, {"x/2/3", true, 2 * 256 + 3},
        {"1.1.5", false, 4357}, {"15.15.255", false, 65535}, {"2.3", false, 2 * 4096 + 3}, {"17.1.5", false, 4357},
        {"", true, 0}, {"", false, 0},
    };
    for (const auto &t : table)
        EXPECT_EQ(KNX_Table_Address(QString::fromLatin1(t.Text), t.Group), t.Value) << t.Text;
    const struct { const char *Text; int32_t Value; } dev[] = {
        {"1.1.200", 4552}, {"1.1.5", 4357}, {"2.3", 8451}, {"", 4372}, {"4660", 4660}, {"15.15.255", 65535},
        {"a.b.c", 4372}, {"16.0.0", 65536},
    };
    for (const auto &d : dev)
        EXPECT_EQ(KNX_Device_Address(QString::fromLatin1(d.Text)), d.Value) << d.Text;
}

TEST(KNXImage, TableEntriesFromAHandWrittenFile)
{
    TType_Project p;
    p.Par_Gen({{"KNX_ID_DEV", "15.15.255"}, {"BACnet_EN_BBMD", "1"}});
    p.Put(QStringLiteral("KNX_SetAccess.xml"),
          Knx_File(Knx_Row({{"Enable", "N"}}) +
                   Knx_Row({{"Format", "Swap16"}, {"Extended", "y"}, {"Destination_Address", "1.1.7"},
                            {"MultiplicationFactor", "0,5"}, {"On_Timer", "Y"}, {"TimeOut", "30"}}) +
                   Knx_Row({{"Bit_Mode", "3"}, {"On_Change", "Y"}, {"On_Command", "Y"}, {"ReTest", "Y"},
                            {"MultiplicationFactor", " "}, {"Priority", "sYSTEM"}, {"APCI", "Read"}}) +
                   Knx_Row({{"Enable", " y "}, {"APCI", "-"}, {"Priority", "-"}, {"Format", "-"}, {"Destination_Address", "-"},
                            {"Length", "-"}, {"On_Timer", "Y"}, {"Poll_Time", "-"}, {"MultiplicationFactor", "-"}})));
    p.Put(QStringLiteral("BACnet_BDT.xml"), Root(Row({{"Enable", "Y"}, {"IP_Address", "10.0.0.1"}, {"SubNet_Mask", "255.0.0.0"}, {"Port", "47808"}})));
    Update(16);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 82040);
    const QByteArray blk = b.mid(B_At, 2048);
    EXPECT_EQ(Get_U32(blk, 456), 3u);
    EXPECT_EQ(Get_U16(blk, 462), 65535u);
    EXPECT_EQ(Get_U16(blk, 460), 3671u);
    EXPECT_EQ(Get_U32(blk, 444), 0x68800u);
    EXPECT_EQ(Get_U32(blk, 448), 0x68800u);
    EXPECT_EQ(Get_U32(blk, 1380), 1u);
    EXPECT_EQ(Get_U32(blk, 1384), 0x6B800u);
    EXPECT_EQ(Get_U16(blk, 58), 47808u);
    // Poll 2000, time-out 30, priority LOW, length 2, flags 0x1010, WRITE,
    // source 1.1.5, destination 1.1.7, position 10, factor 0.5.
    EXPECT_EQ(Entry(b, 0), Hex_Bytes("D0070000 1E000000 03 02 1010 8000 0511 0711 0A00 0000003F"));
    // Bit mode: 10 x 8 + 3 = 83 with 0x40; the group flag; factor 1.0; the
    // priority System in any letter case.
    EXPECT_EQ(Entry(b, 1), Hex_Bytes("00000000 00000000 00 02 6B00 0000 0511 030A 5300 0000803F"));
    // Missing attributes: APCI 0, priority "Normal" (1) as the table shows it, length 1, poll 1000,
    // empty destination as group 0.
    EXPECT_EQ(Entry(b, 2), Hex_Bytes("E8030000 00000000 01 01 2000 0000 0511 0000 0A00 0000803F"));
    EXPECT_TRUE(All_Zero(b, KNX_At + 3 * 24, (512 - 3) * 24));
    EXPECT_EQ(b.mid(81920, 12), Hex_Bytes("01 00 C0BA 0100000A 000000FF"));
    Python_Check_Bank(16, p);
}

TEST(KNXImage, DefaultsMSTPAndErrors)
{
    {
        TType_Project p;
        Update(2016);
        const QByteArray b = p.Bank();
        ASSERT_EQ(b.size(), 82040);
        EXPECT_TRUE(All_Zero(b, KNX_At, 12288 + 120));
        EXPECT_EQ(Get_U16(b, B_At + 462), 0u); // no ParGen.xml: the reset value
        EXPECT_EQ(Get_U32(b, B_At + 248), 0x57800u);
        EXPECT_EQ(b.mid(B_At + 40, 4), Hex_Bytes("C0A8000A"));
    }
    {
        TType_Project p;
        p.Par_Gen({{"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", "2"}, {"BACnet_Ser_Parity", "1"}, {"BACnet_Ser_ID", "5"},
                   {"BACnet_Ser_Max_Master", "99"}, {"BACnet_EN_BBMD", "1"}, {"BACnet_PORT", "1"}});
        Update(16);
        const QByteArray blk = p.Bank().mid(B_At, 2048);
        EXPECT_EQ(Get_U32(blk, 12), 38400u);
        EXPECT_EQ(Get_U32(blk, 400), 38400u);
        EXPECT_EQ(Get_U16(blk, 18), 2u);
        EXPECT_EQ(Get_U8(blk, 424), 2u);
        EXPECT_EQ(Get_U8(blk, 256), 5u);
        EXPECT_EQ(Get_U8(blk, 257), 0u);
        EXPECT_EQ(Get_U32(blk, 1380), 0u);
        EXPECT_EQ(Get_U16(blk, 58), 0u);
        EXPECT_EQ(Get_U16(blk, 462), 4552u); // element missing: 1.1.200
        EXPECT_EQ(blk.mid(80, 16), QByteArray("devicename1\0\0\0\0\0", 16));
    }
    {
        TType_Project p;
        p.Put(QStringLiteral("KNX_SetAccess.xml"), Root(List("KNX_in_Read", ""), "KNX_Access"));
        EXPECT_TRUE(Error_Of(16).contains(QStringLiteral("KNX_in_Write")));
        QByteArray rows;
        for (int i = 0; i < 513; ++i)
            rows += Knx_Row();
        p.Put(QStringLiteral("KNX_SetAccess.xml"), Knx_File(rows));
        const QString e = Error_Of(16);
        EXPECT_TRUE(e.contains(QStringLiteral("row 513")) && e.contains(QStringLiteral("512"))) << e.toStdString();
        p.Put(QStringLiteral("KNX_SetAccess.xml"), Knx_File(rows.left(rows.size() / 513 * 512) + Knx_Row({{"Enable", "N"}})));
        EXPECT_EQ(Error_Of(16), QString());
    }
}

// The entry keeps the Length in one byte: 255 bits of an extended frame
// build, more are refused, never cut to their low byte.
TEST(KNXImage, LengthKeepsToItsByte)
{
    TType_Project p;
    p.Put(QStringLiteral("KNX_SetAccess.xml"),
          Knx_File(Knx_Row({{"Extended", "Y"}, {"Bit_Mode", "7"}, {"Length", "255"}, {"Position", "1406"}})));
    Update(16);
    EXPECT_EQ(Entry(p.Bank(), 0).mid(8, 4), Hex_Bytes("03 FF 7000"));
    for (const char *Length : {"256", "2040", "99999"}) {
        p.Put(QStringLiteral("KNX_SetAccess.xml"),
              Knx_File(Knx_Row() + Knx_Row({{"Extended", "Y"}, {"Bit_Mode", "0"}, {"Length", Length}})));
        const QString e = Error_Of(16);
        EXPECT_TRUE(e.contains(QStringLiteral("KNX_SetAccess.xml, row 2: \"Length\" is %1 (limit 0 to 255)").arg(QLatin1String(Length))))
            << e.toStdString() << " / " << Length;
    }
}

TEST(DMXImage, DirectionChannelCountsAndObjects)
{
    const struct { const char *Dir, *Channels; uint32_t In, Out; int Objects; } cases[] = {
        {"0", "24", 24, 0, 2}, {"1", "24", 0, 24, 1}, {"1", nullptr, 0, 512, 1}, {"7", "3", 0, 3, 1},
    };
    for (const auto &c : cases) {
        TType_Project p;
        if (c.Channels)
            p.Par_Gen({{"DMX_DMX", c.Dir}, {"DMX_Num_Channels", c.Channels}});
        else
            p.Par_Gen({{"DMX_DMX", c.Dir}});
        p.Put(QStringLiteral("Objects.xml"), Objects({"Analog Input", "Octet String"}, {"Analog Value"}));
        Update(18);
        const QByteArray b = p.Bank();
        ASSERT_EQ(b.size(), 70144);
        const QByteArray blk = b.mid(B_At, 2048);
        EXPECT_EQ(Get_U16(blk, 476), c.In) << c.Dir;
        EXPECT_EQ(Get_U16(blk, 478), c.Out) << c.Dir;
        EXPECT_EQ(Get_U32(blk, 480), 0x68800u);
        EXPECT_EQ(Get_U32(blk, 1792), 0u); // OCTET STRING is not counted here
        EXPECT_EQ(Get_U32(blk, 312), *c.Dir == '0' ? 1u : 0u);
        EXPECT_EQ(Get_U32(blk, 320), *c.Dir == '0' ? 0u : 1u);
        EXPECT_EQ(Get_U32(b, 8) != 0, true);
        EXPECT_EQ(Get_U32(b, c.Objects * 16 + 8), 0u) << c.Dir; // records past the list's rows
        EXPECT_EQ(b.mid(B_At + 40, 4), Hex_Bytes("C0A802CD"));
        Python_Check_Bank(18, p);
    }
}

TEST(DMXImage, DefaultValues)
{
    TType_Project p;
    QByteArray rows;
    for (int i = 0; i < 600; ++i)
        rows += Row({{"Default_Value", QByteArray::number(i % 7 == 0 ? 44 : i % 256).constData()}, {"Mnemonic", "c"}}, "Channel");
    p.Put(QStringLiteral("DMX_Default_Values.xml"), Root(rows));
    Update(18);
    QByteArray b = p.Bank();
    EXPECT_EQ(Get_U8(b, 69632 + 0), 44u);
    EXPECT_EQ(Get_U8(b, 69632 + 1), 1u);
    EXPECT_EQ(Get_U8(b, 69632 + 510), 254u);
    EXPECT_EQ(Get_U8(b, 69632 + 511), 44u);
    // No ParGen.xml: direction OUT, both channel counts 0.
    EXPECT_EQ(Get_U16(b, B_At + 476), 0u);
    EXPECT_EQ(Get_U16(b, B_At + 478), 0u);

    p.Put(QStringLiteral("DMX_Default_Values.xml"),
          Root(Row({{"Default_Value", "255"}}) + Row({{"Default_Value", "x"}}) + Row({{"Mnemonic", "m"}}) + Row({{"Default_Value", "9"}})));
    Update(18);
    b = p.Bank();
    EXPECT_EQ(b.mid(69632, 5), Hex_Bytes("FF 00 00 09 00"));
    EXPECT_TRUE(All_Zero(b, 69632 + 4, 508));
}

TEST(DeviceNetImage, SettingsAndLayout)
{
    const struct { const char *Baud; uint32_t Rate; } bauds[] = {{"0", 125000}, {"1", 250000}, {"2", 500000}, {"5", 500000}};
    for (const auto &c : bauds) {
        TType_Project p;
        p.Par_Gen({{"DNETS_BAUDRATE", c.Baud}, {"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", "5"}, {"BACnet_Ser_Parity", "1"},
                   {"BACnet_Ser_Max_Master", "64"}, {"BACnet_Ser_Network", "7"}, {"BACnet_EN_BBMD", "1"}});
        p.Put(QStringLiteral("Objects.xml"), Objects({"Octet String", "Binary Value"}));
        Update(11);
        const QByteArray b = p.Bank();
        ASSERT_EQ(b.size(), 102400);
        const QByteArray blk = b.mid(B_DNet, 2048);
        EXPECT_EQ(Get_U32(blk, 0), c.Rate) << c.Baud;
        EXPECT_EQ(Get_U32(blk, 400), 115200u);
        EXPECT_EQ(Get_U32(blk, 12), 9600u);
        EXPECT_EQ(Get_U16(blk, 18), 0u);
        EXPECT_EQ(Get_U8(blk, 424), 2u);
        EXPECT_EQ(Get_U8(blk, 257), 64u);
        EXPECT_EQ(Get_U16(blk, 270), 7u);
        EXPECT_EQ(Get_U32(blk, 28), 10u);
        EXPECT_EQ(Get_U32(blk, 116), 455u);
        EXPECT_EQ(Get_U32(blk, 120), 455u);
        EXPECT_EQ(Get_U32(blk, 1792), 1u);
        EXPECT_EQ(Get_U32(blk, 332), 1u);
        EXPECT_EQ(Get_U32(blk, 1380), 0u);
        Python_Check_Bank(11, p);
    }
    TType_Project p;
    Update(11);
    const QByteArray b = p.Bank();
    EXPECT_EQ(b.mid(B_DNet, 4), Hex_Bytes("48E80100"));
    EXPECT_EQ(Get_U32(b, B_DNet + 248), 0x4F800u);
    EXPECT_EQ(Get_U8(b, B_DNet + 96), 164u);
    EXPECT_EQ(Get_U32(b, B_DNet + 116), 0u);
    EXPECT_TRUE(All_Zero(b, 67584, 32768));
}
