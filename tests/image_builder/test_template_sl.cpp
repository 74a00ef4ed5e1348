// The template-based M-Bus masters (types 1001-1003): the settings block,
// "bank3.bin" and "bank4.bin" from a device list and the device templates.
#include "builder_test_util.h"

#include "image_builder/build_error.h"
#include "image_builder/template_sl.h"
#include "core/shared_state.h"

namespace {

class TSL_Project : public TTest_Project
{
public:
    TSL_Project()
    {
        Build_Files.File_MBus_Custom_SL = Path(QStringLiteral("M_Bus_Custom_SL.xml"));
        QDir(Dir.path()).mkdir(QStringLiteral("TEMPLATE"));
        Template_Dir = Path(QStringLiteral("TEMPLATE"));
    }
    ~TSL_Project() { Template_Dir.clear(); }

    void Copy_Templates() const
    {
        const QDir src(QStringLiteral(LW_TEST_DATA_DIR "/image_builder/template_sl/TEMPLATE"));
        for (const QString &f : src.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(src.filePath(f), Path(QStringLiteral("TEMPLATE/") + f)));
    }
    void Setup() const
    {
        Copy_Fixture(QStringLiteral("template_sl"));
        Copy_Templates();
    }
    QByteArray Bank(const char *Name) const { return TTest_Project::Bank(QLatin1String(Name)); }
};

QByteArray Device_List(const QByteArray &Devices)
{
    return "<Configuration_MBus_BACnet><Type_Converter><Index>0</Index></Type_Converter><List_Devices>" + Devices +
           "</List_Devices></Configuration_MBus_BACnet>";
}

QByteArray Device(const char *Template, const char *Enables, int Node_State = 1, int Ident = 1)
{
    QByteArray vars;
    for (const char *e = Enables; *e; ++e)
        vars += QByteArray("<Var><Enable>") + *e + "</Enable></Var>";
    return QByteArray("<Device><Template>") + Template + "</Template><ID_Type>0</ID_Type><ID_MBus>17</ID_MBus><Node_State>" +
           QByteArray::number(Node_State) + "</Node_State><Identification_Number>" + QByteArray::number(Ident) +
           "</Identification_Number><MSB>7</MSB><SST>12</SST><Third_Field>5</Third_Field><List_Vars>" + vars +
           "</List_Vars></Device>";
}

} // namespace

TEST(ParSL, DefaultsAndReading)
{
    TSL_Project p;
    Update(1001); // no "ParGen.xml"
    QByteArray b = p.Bank("bank3.bin");
    ASSERT_GE(b.size(), 2048);
    EXPECT_EQ(b.mid(40, 12), Hex_Bytes("C0A802CD FFFFFF00 FFFFFFFF"));
    EXPECT_EQ(b.mid(52, 16), Hex_Bytes("1027 1127 1127 2000 60090000 0800 0200"));
    EXPECT_EQ(Get_U8(b, 96), 32u);
    EXPECT_EQ(Get_U16(b, 104), 47808u);
    EXPECT_EQ(Get_U32(b, 192), 0u);
    EXPECT_EQ(Get_U32(b, 248), 0x51000u);
    EXPECT_EQ(Get_U32(b, 256), 60u);
    EXPECT_EQ(Get_U32(b, 260), 5u);
    EXPECT_EQ(b.mid(284, 1760), QByteArray(1760, 0));
    EXPECT_EQ(Get_U32(b, 2044), Gen_Par_Checksum(reinterpret_cast<const uint8_t *>(b.constData())));

    struct Case { int type; const char *par; int at; const char *bytes; } cases[] = {
        // Only the address given: the read defaults of the rest.
        {1001, "<BACnet_IP1>10</BACnet_IP1><BACnet_IP2>1</BACnet_IP2><BACnet_IP3>2</BACnet_IP3><BACnet_IP4>3</BACnet_IP4>", 40,
         "0A010203 FFFFFF00 FFFFFFFF"},
        {1001, "", 60, "2C010000"},          // no "Meter_Baud": code 0, 300 bit/s
        {1001, "", 66, "0200"},
        {1001, "", 80, "64657669636500000000000000000000"}, // cut below; "devicename1" checked next
        {1001, "", 104, "C0BA"},
        {1001, "", 192, "01000000"},
        {1001, "", 256, "3C000000"},
        {1001, "<Meter_Baud>5</Meter_Baud><Meter_Par>1</Meter_Par>", 60, "80250000 0800 0300"},
        {1001, "<Meter_Par>0</Meter_Par>", 66, "0000"},
        {1001, "<BACnet_EN_GAT>1</BACnet_EN_GAT><BACnet_GAT1>10</BACnet_GAT1><BACnet_GAT2>0</BACnet_GAT2><BACnet_GAT3>0</BACnet_GAT3><BACnet_GAT4>1</BACnet_GAT4>",
         48, "0A000001"},
        {1001, "<Enable_Wait_Answer>0</Enable_Wait_Answer><Wait_Answer>500</Wait_Answer>", 268, "00000000"},
        {1001, "<Enable_Idle_Time>1</Enable_Idle_Time><Idle_Time>40</Idle_Time>", 272, "28000000"},
        {1001, "<BACnet_EN_BBMD>1</BACnet_EN_BBMD><BACnet_EN_FDR>1</BACnet_EN_FDR>", 276, "03000000"},
        {1003, "<ModbusTCPS_PORT>1502</ModbusTCPS_PORT>", 54, "DE05DE05"},
        {1003, "<ModbusTCPS_PORT>1502</ModbusTCPS_PORT>", 104, "C0BA"},
        {1003, "", 40, "C0A8000A"},
        {1003, "", 80, "00000000000000000000000000000000"},
        {1002, "", 116, "9F0500009F050000"},
        {1002, "<PROFINET_NAME_STA></PROFINET_NAME_STA>", 80, "00"},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("ParGen.xml"), QByteArray("<Par_Gen>") + c.par + "</Par_Gen>");
        Update(c.type);
        b = p.Bank("bank3.bin");
        QByteArray want = Hex_Bytes(c.bytes);
        if (c.at == 80 && c.type == 1001)
            want = QByteArray("devicename1").leftJustified(16, '\0');
        EXPECT_EQ(b.mid(c.at, want.size()).toHex(), want.toHex()) << c.type << " " << c.par;
        EXPECT_EQ(Get_U32(b, 2044), Gen_Par_Checksum(reinterpret_cast<const uint8_t *>(b.constData())));
    }
}

TEST(TemplateSL, WorkedExampleOfOneDevice)
{
    TSL_Project p;
    p.Copy_Templates();
    p.Put(QStringLiteral("M_Bus_Custom_SL.xml"), Device_List(Device("Meter_A.xml", "111")));
    Update(1001);
    const QByteArray b = p.Bank("bank3.bin");
    const QByteArray d = b.mid(2048, 34);
    EXPECT_EQ(Get_U16(d, 0), 3u);          // the template's device type
    EXPECT_EQ(Get_U32(d, 3), 17u);
    EXPECT_EQ(Get_U16(d, 7), 3u);          // Num_Vars
    EXPECT_EQ(Get_U32(d, 9), 0x51000u + 34);
    EXPECT_EQ(Get_U16(d, 13), 0u);
    EXPECT_EQ(Get_U8(d, 19), 2u);          // Num_Reqs
    EXPECT_EQ(Get_U32(d, 20), 0x51000u + 34 + 30);
    EXPECT_EQ(Get_U8(d, 24), 1u);
    EXPECT_EQ(Get_U32(d, 25), 0u);         // Add_NS
    EXPECT_EQ(Get_U32(d, 30), 4u);         // Add_IN
    EXPECT_EQ(Get_U32(b, 252), 0x51000u + 34 + 30 + 66);
    EXPECT_EQ(Get_U32(b, 264), 1u);
    // Variable records: frame, position, size and the exchange position.
    EXPECT_EQ(b.mid(2048 + 34, 30), Hex_Bytes("01 0A 04 00 08000000 00 01  01 0E 04 00 0C000000 00 00  02 03 06 00 10000000 2C 00"));
    // Request records: step, frame, length, the 26 frame bytes, then the rest.
    EXPECT_EQ(b.mid(2048 + 64, 33), Hex_Bytes("01 01 05 105BFE5916") + QByteArray(21, 0) + Hex_Bytes("02 E5 02 02"));
    // Objects in creation order: the reset object and the node state both at 0.
    struct Obj { const char *name; uint32_t pos; int type; } objs[] = {
        {"Device_0_MVK_Reset_Converter", 0, 5}, {"NS_0712005", 0, 48}, {"IN_0712005", 4, 48},
        {"Meter_07_12_005", 8, 0}, {"Vol_07_12_005", 12, 0}, {"Date_07_12_005", 16, 44}};
    ASSERT_EQ(Obj_List_SL.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Obj_List_SL[i].ObjectName, QLatin1String(objs[i].name));
        EXPECT_EQ(Obj_List_SL[i].Pos_Array, objs[i].pos) << objs[i].name;
        EXPECT_EQ(Obj_List_SL[i].NoBank_ObjType, objs[i].type) << objs[i].name;
    }
}

TEST(TemplateSL, TwoTemplateProject)
{
    TSL_Project p;
    p.Setup();
    Update(1001);
    const QByteArray b = p.Bank("bank3.bin"), names = p.Bank("bank4.bin");
    const uint32_t vars = 0x51000 + 34 * 3, wvars = vars + 70, reqs = wvars + 24, objs = reqs + 99;
    // The device of the missing template is left out; the two devices of
    // Meter_A share one request list.
    EXPECT_EQ(Get_U32(b, 264), 3u);
    const QByteArray d1 = b.mid(2048, 34), d2 = b.mid(2048 + 34, 34), d4 = b.mid(2048 + 68, 34);
    EXPECT_EQ(Get_U32(d1, 9), vars);
    EXPECT_EQ(Get_U32(d2, 9), vars + 30);
    EXPECT_EQ(Get_U32(d4, 9), vars + 50);
    EXPECT_EQ(Get_U32(d1, 20), reqs);
    EXPECT_EQ(Get_U32(d2, 20), reqs);
    EXPECT_EQ(Get_U32(d4, 20), reqs + 66);
    EXPECT_EQ(Get_U32(d2, 3), 12345678u);
    // A disabled variable still takes its entry: device 2 keeps its third
    // variable (frame 2), and its exchange position does not move.
    EXPECT_EQ(Get_U16(d2, 7), 2u);
    EXPECT_EQ(b.mid(int(vars - 0x50800) + 30, 20), Hex_Bytes("01 0A 04 00 14000000 00 01  02 03 06 00 18000000 2C 00"));
    // The valve: identification number at 28, a binary object takes one byte,
    // two objects of one frame position make one variable record.
    EXPECT_EQ(Get_U32(d4, 30), 28u);
    EXPECT_EQ(Get_U16(d4, 7), 2u);
    EXPECT_EQ(Get_U16(d4, 13), 1u);
    EXPECT_EQ(Get_U32(d4, 15), wvars);
    EXPECT_EQ(b.mid(int(wvars - 0x50800), 24), Hex_Bytes("01 00 03 04 010203 00000000000000 00000000 20000000 00 01"));
    EXPECT_EQ(Get_U32(b, 252), objs);
    // Objects by type in the block's order; the type-6 object is not among them.
    const int counted = 11;
    EXPECT_EQ(Get_U32(b, 280), objs + 24 * counted);
    EXPECT_EQ(Get_U32(b, 132), 4u);      // ANALOG INPUT
    EXPECT_EQ(Get_U32(b, 132 + 12), 1u); // BINARY OUTPUT
    EXPECT_EQ(Get_U32(b, 132 + 20), 2u); // DATETIME VALUE
    EXPECT_EQ(Get_U32(b, 132 + 24), 3u); // POSITIVE INTEGER VALUE
    EXPECT_EQ(Get_U32(b, 132 + 52), 1u); // BINARY VALUE
    EXPECT_EQ(Get_U32(b, 192), 12u);
    const int o = int(objs - 0x50800);
    const uint32_t first_positions[] = {8, 12, 20, 33, 32, 16, 24, 0, 4, 28, 0};
    for (int i = 0; i < counted; ++i)
        EXPECT_EQ(Get_U32(b, o + 24 * i + 4), first_positions[i]) << i;
    EXPECT_EQ(b.mid(o, 24), Hex_Bytes("01 0A 0000 08000000 1200 04 00") + Hex_Bytes("80050000 C0050000 00000000"));
    EXPECT_EQ(b.mid(o + 24 * 3, 12), Hex_Bytes("01 00 0000 21000000 5F00 04 00")); // the position beside the command
    EXPECT_EQ(b.mid(o + 24 * 4, 12), Hex_Bytes("01 00 0000 20000000 5F00 01 03")); // binary output, one byte
    EXPECT_EQ(b.mid(o + 24 * 10, 24), Hex_Bytes("00 00 0000 00000000 5F00 01 03 00040000 40040000 00000000"));
    // The broadcast distribution table follows, read whatever BBMD says.
    EXPECT_EQ(b.mid(o + 24 * counted, 24), Hex_Bytes("01 00 C0BA 0200000A FFFFFFFF 00 00 C1BA 0201000A 0000FFFF"));
    EXPECT_EQ(b.size(), o + 24 * counted + 120);

    // "bank4.bin": 128 bytes per object, pointers 1024 + 128 i and 1088 + 128 i.
    ASSERT_EQ(names.size(), 12 * 128);
    EXPECT_EQ(names.left(64), QByteArray("Device_12_MVK_Reset_Converter").leftJustified(64, '\0'));
    EXPECT_EQ(names.mid(64, 64), QByteArray("MVK_Reset_Converter").leftJustified(64, '\0'));
    EXPECT_EQ(names.mid(3 * 128, 64), QByteArray("Meter_07_12_005").leftJustified(64, '\0'));
    EXPECT_EQ(names.mid(11 * 128, 64), QByteArray(64, 'L')); // 70 characters, cut with no terminator
    EXPECT_EQ(names.mid(11 * 128 + 64, 64), QByteArray("Outside").leftJustified(64, '\0'));
    for (size_t i = 0; i < Obj_List_SL.size(); ++i) {
        EXPECT_EQ(Obj_List_SL[i].PointerObjName, 1024 + 128 * uint32_t(i));
        EXPECT_EQ(Obj_List_SL[i].PointerDesc, 1088 + 128 * uint32_t(i));
    }
    EXPECT_EQ(Obj_List_SL[7].ObjectName, QStringLiteral("Date_10_01_020"));
    EXPECT_EQ(Obj_List_SL[10].Pos_Array, 33u);

    // The other two models end after the request records and write no names.
    QDir(p.Path(QStringLiteral("bin"))).removeRecursively();
    QDir(p.Dir.path()).mkdir(QStringLiteral("bin"));
    Update(1002);
    EXPECT_EQ(p.Bank("bank3.bin").size(), int(reqs - 0x50800) + 99);
    EXPECT_FALSE(p.Has_Bank(QStringLiteral("bank4.bin")));
}

TEST(TemplateSL, DamagedTemplatesStopTheBuild)
{
    TSL_Project p;
    p.Copy_Templates();
    auto put_template = [&](const QByteArray &Text) {
        QFile f(p.Path(QStringLiteral("TEMPLATE/Bad.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    };
    QByteArray tpl = p.Bank("../TEMPLATE/Valve_B.xml");
    struct Case { QByteArray from, to; const char *message; } cases[] = {
        {"<LengthWriteFrame>3</LengthWriteFrame>", "<LengthWriteFrame>11</LengthWriteFrame>", "exceeds 10 bytes"},
        {"<Frame><Byte_Frame>1</Byte_Frame>", "<Frame><Byte_Frame>1</Byte_Frame>" + QByteArray("<Byte_Frame>0</Byte_Frame>").repeated(10), "limit 10 bytes"},
        {"<FrameLength>5</FrameLength>", "<FrameLength>27</FrameLength>", "exceeds 26 bytes"},
        {"<Frame><Byte_Frame>16</Byte_Frame>", "<Frame>" + QByteArray("<Byte_Frame>0</Byte_Frame>").repeated(26) + "<Byte_Frame>16</Byte_Frame>", "limit 26 bytes"},
    };
    for (const Case &c : cases) {
        QByteArray t = tpl;
        t.replace(c.from, c.to);
        put_template(t);
        p.Put(QStringLiteral("M_Bus_Custom_SL.xml"), Device_List(Device("Bad.xml", "111")));
        const QString msg = Build_Error_Of(1001);
        EXPECT_TRUE(msg.contains(QLatin1String(c.message))) << c.message << " got: " << msg.toStdString();
        EXPECT_FALSE(p.Has_Bank(QStringLiteral("bank3.bin"))) << c.message;
    }
    // A device list that lists fewer variables than its template has.
    p.Put(QStringLiteral("M_Bus_Custom_SL.xml"), Device_List(Device("Meter_A.xml", "11")));
    EXPECT_TRUE(Build_Error_Of(1001).contains(QStringLiteral("fewer variables")));
    // A template name that is a path.
    p.Put(QStringLiteral("M_Bus_Custom_SL.xml"), Device_List(Device("../M_Bus_Custom_SL.xml", "1")));
    EXPECT_TRUE(Build_Error_Of(1001).contains(QStringLiteral("not a file name")));
    EXPECT_FALSE(p.Has_Bank(QStringLiteral("bank3.bin")));
}
