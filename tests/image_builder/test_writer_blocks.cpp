// The bounds-checked writer, the block checksum and the two parameter-block
// layouts A and C.
#include "builder_test_util.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"
#include "image_builder/gen_par_c.h"

TEST(BinWriter, LittleEndianFieldsAndTexts)
{
    TBankBuffer buf("Test_Buf", 64);
    TBinWriter w(buf, 0, QStringLiteral("test area"));
    w.U8(0x1FF);
    w.U16(0x12345);
    w.U32(0xA1B2C3D4);
    const uint8_t ip[4] = {192, 168, 0, 5};
    w.IP_Dotted(ip);
    w.Text_Field(QStringLiteral("devicename_longer_than_16"), 16); // cut at the field
    w.Text_Field(QStringLiteral("ab"), 4);                         // zero-filled
    w.Text_Z(QString(QChar(0x263A)) + QStringLiteral("x"));        // low byte of each unit
    EXPECT_EQ(w.Pos(), 1 + 2 + 4 + 4 + 16 + 4 + 3);
    EXPECT_EQ(Buffer_Bytes(buf, 0, w.Pos()),
              Hex_Bytes("FF 4523 D4C3B2A1 C0A80005") + QByteArray("devicename_longe") + Hex_Bytes("61620000 3A7800"));
}

TEST(BinWriter, OverrunRaisesNamingAreaAndLimitAndWritesNothing)
{
    TBankBuffer buf("Test_Buf", 8);
    TBinWriter w(buf, 6, QStringLiteral("SNMP manager string pool"));
    w.U8(0xAA);
    try {
        w.U16(0xBBBB);
        FAIL() << "no error";
    } catch (const EBuildError &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("SNMP manager string pool")));
        EXPECT_TRUE(e.Message.contains(QStringLiteral("limit 8 bytes")));
    }
    EXPECT_EQ(w.Pos(), 7);
    EXPECT_EQ(buf.Bytes()[7], 0); // the failed write left the last byte alone
    EXPECT_THROW(w.Text_Field(QStringLiteral("x"), 2), EBuildError);
    EXPECT_THROW(TBinWriter(buf, 9, QStringLiteral("x")), EBuildError);
}

TEST(GenParChecksum, SumOfTheFirst2044Bytes)
{
    std::vector<uint8_t> block(2048, 0);
    EXPECT_EQ(Gen_Par_Checksum(block.data()), 0u);
    block[0] = 0xFF;
    EXPECT_EQ(Gen_Par_Checksum(block.data()), 0xFFu);
    block[2044] = 0x77; // the checksum field itself is not summed
    std::fill(block.begin(), block.begin() + 2044, 0xFF);
    EXPECT_EQ(Gen_Par_Checksum(block.data()), 2044u * 255u);
}

TEST(GenParA, DefaultBlockChecksumByConverterType)
{
    struct Case { int type; const char *checksum; } cases[] = {
        {2, "4F060000"}, {0, "4E060000"}, {1, "4E060000"}, {20, "4E060000"}, {7, "4F060000"}};
    for (const Case &c : cases) {
        Default_Gen_Par(c.type);
        Bank_Buf.Len = 0;
        EXPECT_EQ(Write_Gen_Par(Bank_Buf, 0x18800), 0x18800 + 2044);
        EXPECT_EQ(Buffer_Bytes(Bank_Buf, 0x18800 + 2044, 4), Hex_Bytes(c.checksum)) << c.type;
        EXPECT_EQ(Get_U32(Buffer_Bytes(Bank_Buf, 0x18800, 28), 24), c.type == 0 || c.type == 1 || c.type == 20 ? 0u : 1u);
    }
}

TEST(GenParA, FieldsLandAtTheirOffsets)
{
    Default_Gen_Par(2);
    TGen_Par &g = Gen_Par;
    for (int i = 0; i < 20; ++i)
        g.Obj_Count[size_t(i)] = uint32_t(100 + i);
    g.Name_Sta = QStringLiteral("gw");
    g.Dev_Instance = 0x01020304;
    g.MSTP_MAC = 7;
    g.MSTP_Network = 0x1234;
    g.IP_2[0] = 10;
    g.PROFINET_Name = QStringLiteral("pn");
    g.BDT_Flags = 3;
    g.BDT_Addr = 0x68800;
    g.PROFIBUS_Addr = 0x55;
    g.CANopen_Addr[5] = 0x6D800;
    Write_Gen_Par(Bank_Buf, 0);
    const QByteArray b = Buffer_Bytes(Bank_Buf, 0, 2048);
    const struct { int at; uint32_t v; } u32s[] = {
        {132, 100}, {164, 108}, {288, 109}, {320, 117}, {612, 118}, {640, 119}, {168, 0x01020304},
        {604, 3}, {608, 0x68800}, {616, 0xFFFFFFFF}, {284, 0x6D800}, {0, 250000}, {12, 9600}, {52, 10000}};
    for (const auto &c : u32s)
        EXPECT_EQ(c.at == 52 ? Get_U16(b, 52) : Get_U32(b, c.at), c.v) << "offset " << c.at;
    EXPECT_EQ(b.mid(80, 16), QByteArray("gw").leftJustified(16, '\0'));
    EXPECT_EQ(b.mid(588, 16), QByteArray("pn").leftJustified(16, '\0'));
    EXPECT_EQ(Get_U8(b, 332), 7u);
    EXPECT_EQ(Get_U8(b, 333), 1u);
    EXPECT_EQ(Get_U16(b, 336), 0x1234u);
    EXPECT_EQ(Get_U8(b, 372), 10u);
    EXPECT_EQ(Get_U8(b, 620), 0x55u);
    EXPECT_EQ(b.mid(644, 1400), QByteArray(1400, '\0'));
    EXPECT_EQ(Get_U32(b, 2044), Gen_Par_Checksum(reinterpret_cast<const uint8_t *>(b.constData())));
}

TEST(GenParA, CommonBACnetSettings)
{
    TTest_Project p;
    struct Case
    {
        const char *xml;   // nullptr: no ParGen.xml
        const char *ip_sm_gat; // bytes 40-51
        uint16_t port;
        const char *name;
        uint32_t instance;
        uint16_t parity;
        uint32_t bdt_flags;
    } cases[] = {
        // No file: only the table defaults.
        {nullptr, "00000000 00000000 00000000", 0, "", 0, 0, 0},
        // No known element: the per-element fallbacks, gateway replaced.
        {"<Par_Gen><Other>1</Other></Par_Gen>", "C0A80005 FFFFFF00 FFFFFFFF", 47808, "devicename1", 1, 0, 0},
        {"<Par_Gen><BACnet_EN_GAT>1</BACnet_EN_GAT><BACnet_GAT1>10</BACnet_GAT1><BACnet_GAT2>0</BACnet_GAT2>"
         "<BACnet_GAT3>0</BACnet_GAT3><BACnet_GAT4>254</BACnet_GAT4><BACnet_IP1>x</BACnet_IP1><BACnet_IP4>5</BACnet_IP4>"
         "<BACnet_EN_BBMD>1</BACnet_EN_BBMD><BACnet_EN_FDR>1</BACnet_EN_FDR></Par_Gen>",
         "C0A80005 FFFFFF00 0A0000FE", 47808, "devicename1", 1, 0, 3},
        {"<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Ser_Parity>1</BACnet_Ser_Parity>"
         "<BACnet_Ser_NAME_STA>mstp</BACnet_Ser_NAME_STA><BACnet_EN_BBMD>1</BACnet_EN_BBMD></Par_Gen>",
         "C0A80005 FFFFFF00 FFFFFFFF", 0, "mstp", 0, 2, 0},
        {"<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Ser_Parity>2</BACnet_Ser_Parity></Par_Gen>",
         "C0A80005 FFFFFF00 FFFFFFFF", 0, "devicename1", 0, 2, 0},
    };
    for (const Case &c : cases) {
        QFile::remove(p.Path(QStringLiteral("ParGen.xml")));
        if (c.xml)
            p.Put(QStringLiteral("ParGen.xml"), c.xml);
        Default_Gen_Par(0);
        TParGen_Reader r;
        if (r.Load(Build_Files.File_ParGen))
            Read_Gen_Par_BACnet(r);
        Write_Gen_Par(Bank_Buf, 0);
        const QByteArray b = Buffer_Bytes(Bank_Buf, 0, 2048);
        const std::string what = c.xml ? c.xml : "no file";
        EXPECT_EQ(b.mid(40, 12), Hex_Bytes(c.ip_sm_gat)) << what;
        EXPECT_EQ(Get_U16(b, 104), c.port) << what;
        EXPECT_EQ(b.mid(80, 16), QByteArray(c.name).leftJustified(16, '\0')) << what;
        EXPECT_EQ(Get_U32(b, 168), c.instance) << what;
        EXPECT_EQ(Get_U16(b, 18), c.parity) << what;
        EXPECT_EQ(Get_U32(b, 604), c.bdt_flags) << what;
    }
}

TEST(GenParC, DefaultBlockAndChecksum3170)
{
    Default_Gen_Par_C();
    EXPECT_EQ(Write_Gen_Par_C(0x10800), 0x10800 + 2048);
    const QByteArray b = Buffer_Bytes(Bank_Buf, 0x10800, 2048);
    QByteArray expect(2048, '\0');
    auto put = [&](int at, const char *hex) { expect.replace(at, int(Hex_Bytes(hex).size()), Hex_Bytes(hex)); };
    put(0, "48E80100");
    put(12, "80250000 0800");
    put(40, "C0A802CD FFFFFF00 FFFFFFFF 1027 1127 1127");
    put(60, "80250000 0800");
    put(2044, "620C0000");
    EXPECT_EQ(b, expect);
}

TEST(GenParC, ObjectCountersCopiedFromLayoutA)
{
    Default_Gen_Par(19);
    Default_Gen_Par_C();
    for (int i = 0; i < 20; ++i)
        Gen_Par.Obj_Count[size_t(i)] = uint32_t(i + 1);
    Set_Object_Counts_C();
    Write_Gen_Par_C(0);
    const QByteArray b = Buffer_Bytes(Bank_Buf, 0, 2048);
    // Offset in block C of each type of BACnet_Obj_Types; BIT STRING VALUE has none.
    const int at[19] = {268, 272, 276, 280, 292, 296, 288, 284, 380, 384, 388, 392, 372, 376, 396, 400, 404, 408, 576};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(Get_U32(b, at[i]), uint32_t(i + 1)) << BACnet_Obj_Types[size_t(i)];
    for (int off = 580; off < 2044; off += 4)
        ASSERT_EQ(Get_U32(b, off), 0u) << off; // 20 is nowhere
}
