// The M-Bus images: block D, the new-generation image (types 21, and bank3 and
// the ESP32 images of 1 and 20), the first-generation bank1/bank2/bank3 and the
// MS/TP bank1, from hand-written networks.
#include "builder_test_util.h"

#include "image_builder/build_error.h"
#include "image_builder/gen_par_d.h"
#include "image_builder/mbus_new.h"
#include "image_builder/mstp.h"

namespace {

class TMBus_Project : public TTest_Project
{
public:
    TMBus_Project()
    {
        Build_Files.File_MBus = Path(QStringLiteral("M_Bus.xml"));
    }
    QByteArray Bank(const char *Name) const { return TTest_Project::Bank(QLatin1String(Name)); }
};

// Text of a network with one node per entry; each node a list of variables.
QByteArray Network(const QList<QPair<QByteArray, QList<QByteArray>>> &Nodes)
{
    QByteArray s = "<M-Bus_Network>";
    for (const auto &n : Nodes) {
        s += "<Nodo " + n.first + ">";
        for (const QByteArray &v : n.second)
            s += "<Variabile Enable=\"1\" " + v + "/>";
        s += "</Nodo>";
    }
    return s + "</M-Bus_Network>";
}

QByteArray Repeat(const QByteArray &Item, int Count)
{
    QList<QByteArray> out;
    for (int i = 0; i < Count; ++i)
        out << Item;
    return out.join(QByteArray());
}

const char *const Meter_Settings =
    "<Meter_Baud>3</Meter_Baud><Meter_Par>2</Meter_Par><Meter_Req_Delay>30</Meter_Req_Delay>";

QByteArray Pool_Text(const QByteArray &Image, qsizetype At)
{
    return QByteArray(Image.constData() + At);
}

} // namespace

TEST(GenParD, DefaultBlock)
{
    Default_Gen_Par_D();
    Bank_Buf_3.Bytes();
    std::fill(Bank_Buf_3.Bytes(), Bank_Buf_3.Bytes() + 4096, 0xEE); // stale bytes must not survive
    ASSERT_EQ(Write_Gen_Par_D(0, Bank_Buf_3), 2048);
    const QByteArray b = Buffer_Bytes(Bank_Buf_3, 0, 2048);
    EXPECT_EQ(Get_U32(b, 0), 125000u);
    EXPECT_EQ(Get_U32(b, 4), 125000u);
    EXPECT_EQ(Get_U32(b, 8), 9600u);
    EXPECT_EQ(b.mid(40, 12), Hex_Bytes("C0A802CD FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(Get_U32(b, 508), 2400u);
    EXPECT_EQ(Get_U8(b, 529), 1u);
    EXPECT_EQ(b.mid(532, 8), QByteArray(8, 8));
    EXPECT_EQ(b.mid(559, 4), QByteArray(4, 1));
    EXPECT_EQ(Get_U8(b, 570), 191u);
    EXPECT_EQ(Get_U8(b, 590), 1u);
    EXPECT_EQ(Get_U32(b, 596), 0x67C00u);
    EXPECT_EQ(b.mid(1748, 296), QByteArray(296, 0));
    EXPECT_EQ(Get_U32(b, 2044), Gen_Par_Checksum(reinterpret_cast<const uint8_t *>(b.constData())));
}

TEST(GenParD, ReadingByConverterType)
{
    TMBus_Project p;
    struct Case
    {
        int type;
        const char *par_gen;
        int offset;
        const char *bytes;
    } cases[] = {
        // Without "BACnet_EN_GAT" 1 the gateway is 255.255.255.255.
        {21, "<BACnet_GAT1>10</BACnet_GAT1>", 48, "FFFFFFFF"},
        {21, "<BACnet_EN_GAT>1</BACnet_EN_GAT><BACnet_GAT1>10</BACnet_GAT1><BACnet_GAT4>1</BACnet_GAT4>", 48, "0AA80001"},
        {21, "<Enable_Use_Fix_C_Field>1</Enable_Use_Fix_C_Field><Use_Fix_C_Field_Value>1</Use_Fix_C_Field_Value>", 728, "FB000000"},
        {21, "<Enable_Use_Fix_C_Field>0</Enable_Use_Fix_C_Field><Use_Fix_C_Field_Value>1</Use_Fix_C_Field_Value>", 728, "7B000000"},
        {21, "", 728, "5B000000"},
        // Type 1 has an MS/TP bit-rate table of its own.
        {1, "<BACnet_Type>1</BACnet_Type><BACnet_Ser_Baudrate>8</BACnet_Ser_Baudrate>", 8, "002C0100"},
        {1, "<BACnet_Type>1</BACnet_Type><BACnet_Ser_Baudrate>8</BACnet_Ser_Baudrate>", 496, "002C0100"},
        {20, "<BACnet_Type>1</BACnet_Type><BACnet_Ser_Baudrate>8</BACnet_Ser_Baudrate>", 8, "80250000"},
        // On MS/TP the wired models take the second port's address; type 21 keeps its own.
        {20, "<BACnet_Type>1</BACnet_Type><BACnet_IP1>10</BACnet_IP1><Eth2_IP1>172</Eth2_IP1>", 40, "ACA80005"},
        {21, "<BACnet_Type>1</BACnet_Type><BACnet_IP1>10</BACnet_IP1><Eth2_IP1>172</Eth2_IP1>", 40, "0AA80005"},
        {21, "<BACnet_Type>1</BACnet_Type><BACnet_Ser_Parity>1</BACnet_Ser_Parity>", 520, "01"},
        // The radio module of type 21.
        {21, "<wMBus_Mode>4</wMBus_Mode><wMBus_Radio_Channel>6</wMBus_Radio_Channel>", 568, "0B"},
        {21, "", 582, "00"},
        {21, "", 584, "030505"},
        {21, "", 504, "004B0000"},
        {21, "", 59, "20"},
        {20, "", 59, "00"},
        {1, "<BACnet_NAME_STA>0123456789abcdefXYZ</BACnet_NAME_STA>", 344, "30313233343536373839616263646566 00000000"},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + c.par_gen + "</Par_Gen>");
        Build_Converter_Type = c.type;
        Default_Gen_Par_D();
        Read_Gen_Par_MBus_NG(false);
        Write_Gen_Par_D(0, Bank_Buf_3);
        const QByteArray want = Hex_Bytes(c.bytes);
        EXPECT_EQ(Buffer_Bytes(Bank_Buf_3, c.offset, int32_t(want.size())).toHex(), want.toHex())
            << c.type << " " << c.par_gen;
    }
}

TEST(MBusNG, WiredNetworkGoldenBank3AndEsp32)
{
    TMBus_Project p;
    p.Copy_Fixture(QStringLiteral("mbus_wired"));
    Update(1);
    const QByteArray b3 = p.Bank("bank3.bin");
    ASSERT_EQ(b3.size(), 102400 + 195);
    const QByteArray a = b3.mid(102400);
    const uint32_t B = 0x8800;
    EXPECT_EQ(Get_U8(a, 0), 0x20u);
    EXPECT_EQ(Get_U32(a, 1), B + 13);
    EXPECT_EQ(Get_U32(a, 5), B + 185); // the tail
    EXPECT_EQ(Get_U32(a, 9), 0u);
    // Node M1: node state as analog input at 0, its variable at 4; Cut_After 3 + 1.
    EXPECT_EQ(a.mid(13, 23), Hex_Bytes("00 00000005 0200") + QByteArray::fromRawData("\x3B\x88\x00\x00", 4) +
                                 Hex_Bytes("01 00 81 0000 00 0400 00 00 00 04"));
    EXPECT_EQ(Get_U32(a, 13 + 7), B + 13 + 23 * 2); // the first variable record
    // Node M4: secondary address 258, most significant byte first; Cut_After missing gives 250.
    EXPECT_EQ(a.mid(36, 5), Hex_Bytes("01 00000102"));
    EXPECT_EQ(Get_U32(a, 36 + 7), B + 107);
    EXPECT_EQ(Get_U16(a, 36 + 14), 12u); // Add_NS
    EXPECT_EQ(Get_U16(a, 36 + 17), 12u); // Add_IN
    EXPECT_EQ(Get_U8(a, 36 + 22), 250u);
    // Variable "Mass": minimum (1) becomes 2, dimension 32 bits gives code 4,
    // exchange offset 4; the VIF text of a type other than 21 is dropped.
    EXPECT_EQ(a.mid(59, 24), Hex_Bytes("03 02 04 0400 00 FFFFFFFF 02000000 00 00 00 00") +
                                 QByteArray::fromRawData("\xB3\x88\x00\x00", 4) + Hex_Bytes("01 00"));
    // Variable "Custom": maximum (2) becomes 1, its text "abc" at the start of the texts.
    EXPECT_EQ(Get_U8(a, 83 + 1), 1u);
    EXPECT_EQ(Get_U16(a, 83 + 3), 8u);
    EXPECT_EQ(Get_U8(a, 83 + 17), 3u);
    EXPECT_EQ(Get_U32(a, 83 + 18), B + 179);
    EXPECT_EQ(Get_U16(a, 107 + 3), 16u);                     // time point
    EXPECT_EQ(a.mid(131, 3), Hex_Bytes("17 00 0D"));         // variable length
    EXPECT_EQ(Get_U16(a, 131 + 3), 24u);
    EXPECT_EQ(Get_U8(a, 131 + 16), 12u);
    EXPECT_EQ(Get_U16(a, 155 + 3), 36u);
    EXPECT_EQ(Get_U32(a, 155 + 18), B + 182);
    EXPECT_EQ(a.mid(179, 6), QByteArray("cbahWk"));          // reversed texts
    EXPECT_EQ(a.mid(185, 10), Hex_Bytes("03 01 1E00 07 02 1E000000"));

    // Block D: device instance and the object counters.
    const QByteArray d = b3.mid(100352, 2048);
    EXPECT_EQ(Get_U32(d, 636), 5u);
    EXPECT_EQ(Get_U32(d, 640), 2u);
    EXPECT_EQ(Get_U32(d, 660), 1u);
    EXPECT_EQ(Get_U32(d, 664), 3u);
    EXPECT_EQ(Get_U32(d, 668), 1u);
    EXPECT_EQ(Get_U32(d, 684), 4u);
    // Objects: analog inputs first, the node state at its Add_NS.
    EXPECT_EQ(b3.mid(0, 16), Hex_Bytes("00000000 5F00 04 00") + QByteArray::fromRawData("\x01\x78\x05\x00", 4) + QByteArray(4, 0));
    const qsizetype pool = 2048 * 16;
    EXPECT_EQ(Pool_Text(b3, pool + 1), QByteArray("NS_M1"));
    struct Obj { int rec; uint32_t pos; int len; const char *name; } objs[] = {
        {1, 4, 4, "Mass"}, {2, 16, 8, "Time"}, {3, 8, 4, "Custom"}, {4, 12, 4, "IN_M4"},
        {5, 36, 4, "Energy"}, {6, 24, 12, "Serial"}, {7, 0, 4, "Dev5_ApReS"}, {10, 0, 4, "Dev5_ResCo"}};
    for (const Obj &o : objs) {
        const QByteArray r = b3.mid(o.rec * 16, 16);
        EXPECT_EQ(Get_U32(r, 0), o.pos) << o.name;
        EXPECT_EQ(Get_U8(r, 6), uint32_t(o.len)) << o.name;
        EXPECT_EQ(Get_U8(r, 7), o.rec >= 7 ? 1u : 0u) << o.name;
        EXPECT_EQ(Pool_Text(b3, pool + (Get_U32(r, 8) - 0x57800)), QByteArray(o.name)) << o.name;
    }
    EXPECT_EQ(b3.mid(11 * 16, 16), QByteArray(16, 0));

    // The ESP32 pass: the same objects and wired area at the processor's addresses.
    const QByteArray e1 = p.Bank("bank1_ESP32.bin"), e2 = p.Bank("bank2_ESP32.bin");
    ASSERT_EQ(e1.size(), 2048);
    EXPECT_EQ(Get_U32(e1, 1392), 0x310000u);
    EXPECT_EQ(Get_U32(e1, 1396), 0x320800u);
    EXPECT_EQ(e1.mid(1628, 12), Hex_Bytes("0A010203 FFFFFF00 FFFFFFFF"));
    ASSERT_EQ(e2.size(), 67584 + 195);
    EXPECT_EQ(Get_U32(e2, 8), 0x310000u + 0x8000 + 1);
    EXPECT_EQ(Get_U32(e2, 67584 + 1), 0x320800u + 13);
}

TEST(MBusNG, WirelessNetworkWithKeys)
{
    TMBus_Project p;
    p.Copy_Fixture(QStringLiteral("mbus_wireless"));
    Update(21);
    EXPECT_EQ(p.Bank("bank_T.bin"), Hex_Bytes("01000000"));
    const QByteArray b = p.Bank("bank1.bin");
    // No wired line selected: the wired node is ignored; the area is its header and tail.
    ASSERT_EQ(b.size(), 102400 + 13 + 10);
    EXPECT_EQ(Get_U8(b, 102400 + 13 + 5), 0u); // node count of the tail
    const QByteArray w = b.mid(67584, 0x7C00);
    // Node records from 0, variable records after both, addresses counted from 0.
    EXPECT_EQ(w.mid(0, 5), Hex_Bytes("00 FFFFFFFF"));
    EXPECT_EQ(Get_U32(w, 7), 46u);
    EXPECT_EQ(Get_U8(w, 11), 0u);  // no SND_NKE for wireless meters
    EXPECT_EQ(Get_U8(w, 22), 0u);  // nor Cut_After
    EXPECT_EQ(Get_U32(w, 23 + 7), 70u);
    EXPECT_EQ(Get_U16(w, 46 + 3), 4u);   // after the node state
    EXPECT_EQ(Get_U16(w, 94 + 3), 12u);  // the second meter's second variable
    EXPECT_EQ(w.mid(118), QByteArray(0x7C00 - 118, 0));
    // The meter table: the key only where it is enabled.
    const QByteArray k = b.mid(99328, 1024);
    EXPECT_EQ(k.mid(0, 32), Hex_Bytes("2D2C FFFFFFFF 02 07 0102030405060708090A0B0C0D0E0FFF 01 00000000000000"));
    EXPECT_EQ(k.mid(32, 32), Hex_Bytes("0500 78563412 01 04 00000000000000000000000000000000 00 00000000000000"));
    EXPECT_EQ(k.mid(64), QByteArray(1024 - 64, 0));
    EXPECT_EQ(Get_U8(b, 100352 + 564), 2u);
    EXPECT_EQ(Get_U8(b, 100352 + 568), 17u); // mode N2
    EXPECT_EQ(Get_U8(b, 100352 + 582), 6u);
    EXPECT_EQ(Get_U32(b, 100352 + 660), 1u); // the battery change date

    // With the wired line selected, the meters are numbered after the wired values
    // but their addresses still start at 0.
    QByteArray par = p.Bank("../ParGen.xml");
    par.replace("<Sel_Dev_MBus_Present>0", "<Sel_Dev_MBus_Present>1");
    p.Put(QStringLiteral("ParGen.xml"), par);
    Update(21);
    const QByteArray b2 = p.Bank("bank1.bin");
    const QByteArray w2 = b2.mid(67584, 200);
    EXPECT_EQ(Get_U32(w2, 7), 46u);
    EXPECT_EQ(Get_U16(w2, 14), 8u);      // Add_NS after the wired node's 8 bytes
    EXPECT_EQ(Get_U16(w2, 46 + 3), 12u);
    EXPECT_EQ(Get_U8(b2, 102400 + 13 + 23 + 24 + 5), 1u);
}

TEST(MBusNG, CommandObjectsAndTheLongNameVariant)
{
    TMBus_Project p;
    Update(21); // no "ParGen.xml", no "M_Bus.xml"
    QByteArray b = p.Bank("bank1.bin");
    ASSERT_EQ(b.size(), 102400 + 13);
    EXPECT_EQ(b.mid(100352 + 640, 44), QByteArray(44, 0));
    EXPECT_EQ(Get_U32(b, 100352 + 684), 4u);
    const char *short_names[] = {"Dev1_ApReS", "Dev1_Addr", "Dev1_ExCom", "Dev1_ResCo"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.mid(i * 16, 8), Hex_Bytes("00000000 5F00 04 01"));
        EXPECT_EQ(Pool_Text(b, 32768 + (Get_U32(b, i * 16 + 8) - 0x57800)), QByteArray(short_names[i]));
    }

    p.Put(QStringLiteral("ParGen.xml"), "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    Update(21);
    b = p.Bank("bank1.bin");
    const char *long_names[] = {"Device1_AppReset_SUBCODE", "Device1_Address", "Device1_Execute_Command",
                                "Device1_Reset_Converter"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pool_Text(b, 16384 + (Get_U32(b, i * 16 + 8) - 0x53800)), QByteArray(long_names[i]));
    EXPECT_EQ(Get_U32(b, 8), 0x4F800u + 0x4000 + 1);
    EXPECT_EQ(b.mid(16384 + 0x8800, 67584 - 51200), QByteArray(67584 - 51200, 0));
}

TEST(MBusNG, NamesAreCutAtTheirLimit)
{
    TMBus_Project p;
    p.Put(QStringLiteral("M_Bus.xml"), Network({{"MBus_Type=\"0\" Descrizione=\"n\"", {"Type=\"0\" Dim=\"2\" Desc=\"ABCDEFGHIJKLMNOPQRST\""}}}));
    Update(21);
    EXPECT_EQ(Pool_Text(p.Bank("bank1.bin"), 32768 + 1), QByteArray("ABCDEFGHIJKLMNOP"));
}

TEST(MBusFirst, WiredNetworkGoldenBank1Bank2)
{
    TMBus_Project p;
    p.Copy_Fixture(QStringLiteral("mbus_wired"));
    Update(1);
    const QByteArray b1 = p.Bank("bank1.bin");
    ASSERT_EQ(b1.size(), 2235);
    const QByteArray a = b1.left(2048);
    EXPECT_EQ(Get_U8(a, 96), 0x20u);
    EXPECT_EQ(Get_U16(a, 58), 32u);
    EXPECT_EQ(Get_U16(a, 54), 10001u);
    EXPECT_EQ(Get_U32(a, 60), 2400u);
    EXPECT_EQ(Get_U16(a, 66), 3u); // odd parity
    EXPECT_EQ(a.mid(40, 12), Hex_Bytes("0A010203 FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(Get_U16(a, 104), 47809u);
    EXPECT_EQ(Get_U32(a, 132), 2u);
    EXPECT_EQ(Get_U32(a, 152), 1u);
    EXPECT_EQ(Get_U32(a, 156), 3u);
    EXPECT_EQ(Get_U32(a, 160), 1u);
    EXPECT_EQ(Get_U32(a, 296), 4u);
    EXPECT_EQ(Get_U32(a, 2044), Gen_Par_Checksum(reinterpret_cast<const uint8_t *>(a.constData())));

    EXPECT_EQ(Get_U8(b1, 2048), 0x20u);
    EXPECT_EQ(Get_U32(b1, 2049), 2057u);
    EXPECT_EQ(Get_U32(b1, 2053), 2229u);
    EXPECT_EQ(Get_U32(b1, 2057 + 7), 2103u);         // file offsets
    EXPECT_EQ(b1.mid(2080 + 1, 4), Hex_Bytes("00000102"));
    EXPECT_EQ(Get_U32(b1, 2199 + 18), 2226u);
    EXPECT_EQ(b1.mid(2226, 3), Hex_Bytes("68576B"));   // "kWh" reversed
    EXPECT_EQ(b1.mid(2229, 6), Hex_Bytes("03 01 1E00 07 02"));

    const QByteArray b2 = p.Bank("bank2.bin");
    ASSERT_EQ(b2.size(), 67584);
    EXPECT_EQ(Get_U32(b2, 8), 0x68000u + 1);
    EXPECT_EQ(Pool_Text(b2, 32768 + 1), QByteArray("NS_M1"));
    EXPECT_EQ(Pool_Text(b2, 32768 + (Get_U32(b2, 7 * 16 + 8) - 0x68000)), QByteArray("AppReset_SUBCODE"));
    EXPECT_EQ(Get_U8(b2, 7 * 16 + 7), 1u);
    EXPECT_TRUE(p.Has_Bank(QStringLiteral("bank3.bin")));

    // Type 20 joins them in bank3, bank2 at 0xF800.
    Update(20);
    const QByteArray b3 = p.Bank("bank3.bin");
    ASSERT_EQ(b3.size(), 0xF800 + 67584);
    EXPECT_EQ(b3.left(2235), p.Bank("bank1.bin"));
    EXPECT_EQ(b3.mid(2235, 0xF800 - 2235), QByteArray(0xF800 - 2235, 0));
    EXPECT_EQ(b3.mid(0xF800), p.Bank("bank2.bin"));
}

TEST(MBusFirst, NoNetworkAndDisabledNodes)
{
    TMBus_Project p;
    p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + Meter_Settings + "</Par_Gen>");
    Update(1);
    QByteArray b1 = p.Bank("bank1.bin");
    ASSERT_EQ(b1.size(), 2057 + 6);
    EXPECT_EQ(Get_U32(b1, 2049), 2057u);
    EXPECT_EQ(Get_U32(b1, 2053), 2057u);
    EXPECT_EQ(b1.mid(2057), Hex_Bytes("03 02 1E00 FF 00"));
    EXPECT_EQ(Get_U32(b1, 296), 4u);
    EXPECT_EQ(Get_U32(b1, 132), 0u);

    // A disabled node and a node without enabled variables change nothing.
    const QByteArray one = Network({{"Descrizione=\"a\"", {"Type=\"0\" Dim=\"2\" Desc=\"x\""}}});
    p.Put(QStringLiteral("M_Bus.xml"), one);
    Update(1);
    b1 = p.Bank("bank1.bin");
    const QByteArray b2 = p.Bank("bank2.bin");
    QByteArray more = one;
    more.replace("</M-Bus_Network>", "<Nodo Enable_Node=\"0\" Descrizione=\"b\"><Variabile Enable=\"1\" Type=\"0\" Dim=\"2\"/></Nodo>"
                                     "<Nodo Descrizione=\"c\" Node_State=\"1\"><Variabile Enable=\"0\" Type=\"0\" Dim=\"2\"/></Nodo></M-Bus_Network>");
    p.Put(QStringLiteral("M_Bus.xml"), more);
    Update(1);
    EXPECT_EQ(p.Bank("bank1.bin"), b1);
    EXPECT_EQ(p.Bank("bank2.bin"), b2);
    EXPECT_EQ(p.Bank("bank3.bin").size(), 102400 + 13 + 23 + 24 + 10);
}

TEST(MBusMSTP, T1ExampleAndTail)
{
    TMBus_Project p;
    p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Ser_Baudrate>5</BACnet_Ser_Baudrate>"
                                                   "<BACnet_Ser_Parity>2</BACnet_Ser_Parity><BACnet_Ser_NAME_STA>0123456789abcdef</BACnet_Ser_NAME_STA>")
                                            + Meter_Settings + "<Meter_NS_Error_Code>9</Meter_NS_Error_Code></Par_Gen>");
    p.Put(QStringLiteral("M_Bus.xml"), Network({{"Descrizione=\"n\"", {"Type=\"0\" Dim=\"2\" Desc=\"T1\""}}}));
    Bank_Buf.Bytes();
    std::fill(Bank_Buf.Bytes(), Bank_Buf.Bytes() + 4096, 0xEE); // the filler must not keep old bytes
    Update(1);
    EXPECT_FALSE(p.Has_Bank(QStringLiteral("bank2.bin")));
    const QByteArray b = p.Bank("bank1.bin");
    const uint32_t R = 60; // 12 + 23 + 24 = 59, raised to a multiple of 4
    ASSERT_EQ(b.size(), int(R + 16 + 0x8800 + 66));
    EXPECT_EQ(Get_U32(b, 0), 12u);
    EXPECT_EQ(Get_U32(b, 4), R);
    EXPECT_EQ(Get_U8(b, 59), 0u);
    EXPECT_EQ(Get_U32(b, 12 + 7), 35u);
    EXPECT_EQ(Get_U32(b, R + 8), MSTP_Object_Base + R + 16 + 1);
    EXPECT_EQ(b.mid(R + 16, 4), Hex_Bytes("00 5431 00"));
    const uint32_t T = R + 16 + 0x8800;
    EXPECT_EQ(Get_U32(b, 8), T);
    const QByteArray t = b.mid(T);
    // Node count before the error code, unlike the BACnet/IP tail.
    EXPECT_EQ(t.left(10), Hex_Bytes("00 05 02 00 03 02 1E00 01 09"));
    EXPECT_EQ(t.mid(10, 32), Hex_Bytes("01000000") + QByteArray(28, 0));
    EXPECT_EQ(t.mid(42, 16), QByteArray("0123456789abcdef"));
    EXPECT_EQ(Get_U32(t, 58), 1u); // no "BACnet_Ser_ID": 0 at 3, 1 here
    EXPECT_EQ(Get_U32(t, 62), 1u);
}

TEST(MBusMSTP, VariantsOfTheSettingsAndNodeState)
{
    TMBus_Project p;
    p.Put(QStringLiteral("M_Bus.xml"),
          Network({{"Descrizione=\"n\" Node_State=\"1\" NS_VarType=\"1\"", {"Type=\"0\" Dim=\"2\" Desc=\"A\" VIF_ASCII=\"x\""}}}));
    struct Case { const char *par; int at; const char *bytes; } cases[] = {
        {"<BACnet_Type>2</BACnet_Type>", 0, "01"},
        {"<BACnet_Type>1</BACnet_Type>", 0, "00"},
        {"<BACnet_Type>1</BACnet_Type><BACnet_Ser_ID>4</BACnet_Ser_ID>", 3, "04"},
        {"<BACnet_Type>1</BACnet_Type><BACnet_Ser_ID>4</BACnet_Ser_ID>", 58, "04000000"},
        {"<BACnet_Type>1</BACnet_Type><BACnet_Ser_NAME_STA>0123456789abcdefg</BACnet_Ser_NAME_STA>", 42,
         "00000000000000000000000000000000"},
        // Node state 1 stays a positive integer on this path whatever "NS_VarType" says.
        {"<BACnet_Type>1</BACnet_Type>", 10, "01000000 00000000 00000000 00000000 00000000 00000000 01000000"},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + c.par + Meter_Settings + "</Par_Gen>");
        Update(1);
        const QByteArray b = p.Bank("bank1.bin");
        const QByteArray want = Hex_Bytes(c.bytes);
        EXPECT_EQ(b.mid(Get_U32(b, 8) + c.at, want.size()).toHex(), want.toHex()) << c.par;
        EXPECT_EQ(Get_U16(b, 12 + 14), 0u) << c.par;  // Add_NS
        EXPECT_EQ(Get_U16(b, 12 + 17), 4u) << c.par;  // reserved 4 bytes
    }
}

// Every overrun stops the build before any bank file is written, with a
// message that names the file and the row where the room ran out.
TEST(MBusErrors, OverrunsStopTheBuild)
{
    TMBus_Project p;
    const QByteArray var = "<Variabile Enable=\"1\" Type=\"0\" Dim=\"2\" Desc=\"v\"/>";
    const QByteArray wide = "<Variabile Enable=\"1\" Type=\"0\" Dim=\"7\" Length=\"255\" Desc=\"v\"/>";
    const QByteArray no_object = "<Variabile Enable=\"1\" Type=\"26\" Dim=\"2\" Desc=\"v\"/>";
    const QByteArray wired_node = "<Nodo Descrizione=\"n\">" + var + "</Nodo>";
    const QByteArray wireless_node = "<Nodo MBus_Type=\"0\" Descrizione=\"w\">" + var + "</Nodo>";
    const QByteArray big_node = "<Nodo Descrizione=\"n\">" + Repeat(var, 1000) + "</Nodo>";
    struct Case
    {
        int type;
        QByteArray network;
        int row;
        const char *message;
    } cases[] = {
        {1, "<M-Bus_Network><Nodo Descrizione=\"n\">" + Repeat(var, 2700) + "</Nodo></M-Bus_Network>", 1,
         "Error!!! Too many varaibles selected for M-Bus"},
        // The third node of 1000 variables no longer fits the wired area.
        {1, "<M-Bus_Network>" + Repeat(big_node, 3) + "</M-Bus_Network>", 3,
         "Error!!! Too many varaibles selected for M-Bus"},
        {21, "<M-Bus_Network><Nodo MBus_Type=\"0\" Descrizione=\"n\">" + Repeat(var, 1400) + "</Nodo></M-Bus_Network>", 1,
         "Error!!! Too many varaibles selected for wM-Bus"},
        {21, "<M-Bus_Network>" + Repeat(wireless_node, 33) + "</M-Bus_Network>", 33, "limit 32 meters"},
        {1, "<M-Bus_Network>" + Repeat(wired_node, 256) + "</M-Bus_Network>", 256, "limit 255 nodes"},
        {20, "<M-Bus_Network><Nodo Descrizione=\"n\">" + Repeat(wide, 260) + "</Nodo></M-Bus_Network>", 1, "limit 65535"},
        // Fits the new-generation area, but bank1 would run into bank2 in bank3.
        {20, "<M-Bus_Network><Nodo Descrizione=\"n\">" + Repeat(no_object, 2600) + "</Nodo></M-Bus_Network>", 1,
         "overlap bank2.bin"},
    };
    p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + Meter_Settings + "</Par_Gen>");
    for (const Case &c : cases) {
        QDir(p.Path(QStringLiteral("bin"))).removeRecursively();
        QDir(p.Dir.path()).mkdir(QStringLiteral("bin"));
        p.Put(QStringLiteral("M_Bus.xml"), c.network);
        const QString msg = Build_Error_Of(c.type);
        EXPECT_TRUE(msg.startsWith(QStringLiteral("M_Bus.xml, row %1: ").arg(c.row)) && msg.contains(QLatin1String(c.message)))
            << c.message << " got: " << msg.toStdString();
        EXPECT_TRUE(QDir(p.Path(QStringLiteral("bin"))).isEmpty()) << c.message;
    }
    // The area messages keep their text after the file and the row.
    p.Put(QStringLiteral("M_Bus.xml"), cases[0].network);
    EXPECT_EQ(Build_Error_Of(1), QStringLiteral("M_Bus.xml, row 1: Error!!! Too many varaibles selected for M-Bus"));

    // The wired models' meter-line settings are mandatory.
    p.Put(QStringLiteral("M_Bus.xml"), Network({{"Descrizione=\"n\"", {"Type=\"0\" Dim=\"2\""}}}));
    for (const char *par : {"<Meter_Par>2</Meter_Par><Meter_Req_Delay>3</Meter_Req_Delay>",
                            "<BACnet_Type>1</BACnet_Type><Meter_Baud>3</Meter_Baud><Meter_Par>x</Meter_Par><Meter_Req_Delay>3</Meter_Req_Delay>"}) {
        p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + par + "</Par_Gen>");
        EXPECT_TRUE(Build_Error_Of(1).contains(QStringLiteral("ParGen.xml"))) << par;
        EXPECT_TRUE(QDir(p.Path(QStringLiteral("bin"))).isEmpty()) << par;
    }
}
