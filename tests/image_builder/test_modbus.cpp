// The Modbus images (types 0, 2, 3, 4) and the K64/ESP32 second images of the
// master types, built end to end from hand-written project files.
#include "types_test_util.h"

#include "image_builder/modbus_master.h"

#include <cstring>

namespace {
constexpr int Modbus_Req = 0x10800;
constexpr int A = 0x18800;

QByteArray Read_Row(TAttrs Over = {}, bool TCP = false)
{
    std::vector<std::pair<const char *, const char *>> a = {
        {"Slave_ID", "7"}, {"Type", "Holding Register"}, {"Address", "100"}, {"NPoint", "2"}, {"PollTime", "500"},
        {"MaxError", "3"}, {"Position", "10"}, {"Bit", "0"}, {"Float_Conv", "N"}, {"Endian", "Big"},
        {"Operation", "None"}, {"Signed", "N"}, {"Swap_W", "N"}};
    if (TCP)
        a.push_back({"IP_Address", "192.168.1.20"});
    for (const auto &o : Over) {
        bool found = false;
        for (auto &x : a)
            if (QByteArray(x.first) == o.first)
                x.second = o.second, found = true;
        if (!found)
            a.push_back(o);
    }
    QByteArray s = "<row";
    for (const auto &x : a)
        if (*x.second != '-')
            s += QByteArray(" ") + x.first + "=\"" + x.second + "\"";
    return s + "/>";
}

QByteArray Write_Row(TAttrs Over = {}, bool TCP = false)
{
    QByteArray r = Read_Row(Over, TCP);
    if (!r.contains("OnChange="))
        r.replace("/>", " OnChange=\"N\"/>");
    return r;
}

QByteArray Access(const QByteArray &Reads, const QByteArray &Writes)
{
    return Root(List("Modbus_Read", Reads) + List("Modbus_Write", Writes), "Modbus_Access");
}

QByteArray Rec(const QByteArray &B, int I, int Base = Modbus_Req) { return B.mid(Base + 32 * I, 32); }
} // namespace

TEST(ModbusImage, FileSetsAndSizesWithoutProjectFiles)
{
    const struct { int Type; std::vector<std::pair<const char *, int>> Files; } cases[] = {
        {0, {{"bank1.bin", 102520}, {"bank1_K64.bin", 2048}, {"bank2_K64.bin", 100472}, {"bank1_ESP32.bin", 2048}, {"bank2_ESP32.bin", 100472}}},
        {3, {{"bank1.bin", 102400}, {"bank1_K64.bin", 2048}, {"bank2_K64.bin", 100352}, {"bank1_ESP32.bin", 2048}, {"bank2_ESP32.bin", 100352}}},
        {2, {{"bank1.bin", 102520}}},
        {4, {{"bank1.bin", 102400}}},
    };
    for (const auto &c : cases) {
        TType_Project p;
        Update(c.Type);
        for (const auto &f : c.Files)
            EXPECT_EQ(p.Bank(QString::fromLatin1(f.first)).size(), f.second) << c.Type << " " << f.first;
        EXPECT_EQ(p.Has_Bank(QStringLiteral("bank1_K64.bin")), c.Type == 0 || c.Type == 3);
        const QByteArray b = p.Bank();
        EXPECT_EQ(Get_U32(b, A + 2044), Block_Sum(b, A)) << c.Type;
        EXPECT_TRUE(All_Zero(b, Modbus_Req, 32768)) << c.Type;
        EXPECT_EQ(Get_U32(b, A + 608), c.Type == 0 || c.Type == 2 ? 0x68800u : 0u) << c.Type;
        EXPECT_EQ(Get_U8(b, A + 96), c.Type == 3 ? 0x25u : c.Type == 4 ? 0x64u : 0x24u);
        EXPECT_EQ(Get_U8(b, A + 97), c.Type == 0 ? 0x10u : c.Type == 2 ? 0x40u : 0u);
        Python_Check_Bank(c.Type, p);
    }
}

TEST(ModbusImage, FunctionCodesAndResponseBytes)
{
    const struct { bool Write; const char *Type, *NPoint, *Force; int Code, Resp; } cases[] = {
        {false, "Coil Status", "10", "-", 1, 2},
        {false, "INPUT STATUS", "9", "-", 2, 2},
        {false, "Holding Register", "125", "-", 3, 250},
        {false, "input register", "1", "-", 4, 2},
        {false, "Analog", "1", "-", 0, 2},
        {true, "Coil Status", "1", "N", 5, 0},
        {true, "Coil Status", "1", "Y", 15, 0},
        {true, "Coil Status", "3", "N", 15, 0},
        {true, "Holding Register", "1", "N", 6, 0},
        {true, "Holding Register", "1", "y", 16, 0},
        {true, "Holding Register", "2", "N", 16, 0},
        {true, "Input Register", "1", "Y", 0, 0},
    };
    for (const auto &c : cases) {
        TType_Project p;
        const QByteArray row = c.Write ? Write_Row({{"Type", c.Type}, {"NPoint", c.NPoint}, {"Force_F16", c.Force}})
                                       : Read_Row({{"Type", c.Type}, {"NPoint", c.NPoint}, {"Force_F16", c.Force}});
        p.Put(QStringLiteral("ModbusM_SetAccess.xml"), c.Write ? Access("", row) : Access(row, ""));
        Update(0);
        const QByteArray r = Rec(p.Bank(), 0);
        EXPECT_EQ(Get_U8(r, 9), uint32_t(c.Code)) << c.Type << " " << c.NPoint << " " << c.Force;
        EXPECT_EQ(Get_U8(r, 30), uint32_t(c.Resp)) << c.Type << " " << c.NPoint;
        // The second table keeps the final code too.
        EXPECT_EQ(Get_U8(Rec(p.Bank(QStringLiteral("bank2_K64.bin")), 0), 9), uint32_t(c.Code));
    }
}

TEST(ModbusImage, RequestRecordFieldsAndOrder)
{
    TType_Project p;
    p.Put(QStringLiteral("ModbusM_SetAccess.xml"),
          Access(Read_Row({{"Slave_ID", "1"}, {"Float_Conv", "Y"}, {"Operation", "x 0.02"}, {"Endian", "Little"},
                           {"Signed", "y"}, {"Swap_W", "Y"}}) +
                     Read_Row({{"Float_Conv", "N"}, {"Operation", ": 10"}}) + Read_Row({{"Position", "77"}}),
                 Write_Row({{"OnChange", "Y"}, {"Float_Conv", "Y"}, {"Operation", "X 10"}, {"Endian", "-"}}) +
                     Write_Row({{"Position", "99"}})));
    Update(0);
    const QByteArray b = p.Bank();
    EXPECT_EQ(Get_U32(b, A + 72), 5u);
    const QByteArray r0 = Rec(b, 0);
    EXPECT_EQ(r0, Hex_Bytes("0A00 0000 F4010000 01 03 6400 0200 0000 00000000 00000000 03000000 10 07 04 08"));
    // The second table swaps bytes 28 and 29.
    const QByteArray k0 = Rec(p.Bank(QStringLiteral("bank2_K64.bin")), 0, 0x10800);
    EXPECT_EQ(Get_U8(k0, 28), 7u);
    EXPECT_EQ(Get_U8(k0, 29), 16u);
    EXPECT_EQ(k0.left(28), r0.left(28));
    EXPECT_EQ(Get_U16(Rec(b, 1), 28), 0u);     // no float conversion: neither byte
    EXPECT_EQ(Get_U16(Rec(b, 2), 0), 77u);
    // Write rows follow the read rows; no "Endian" keeps the operation but clears the flags.
    EXPECT_EQ(Get_U8(Rec(b, 3), 28), 5u);
    EXPECT_EQ(Get_U8(Rec(b, 3), 29), 0u);
    EXPECT_EQ(Get_U8(Rec(b, 3), 31), 1u);
    EXPECT_EQ(Get_U8(Rec(b, 3), 30), 0u);
    EXPECT_EQ(Get_U16(Rec(b, 4), 0), 99u);
    EXPECT_TRUE(All_Zero(b, Modbus_Req + 5 * 32, (1024 - 5) * 32));
    EXPECT_TRUE(All_Zero(Rec(b, 0), 14, 10)); // no port or address for RTU
    Python_Check_Bank(0, p);
}

TEST(ModbusImage, TCPAddressAndPort)
{
    TType_Project p;
    p.Put(QStringLiteral("ModbusTCPM_SetAccess.xml"),
          Access(Read_Row({}, true) + Read_Row({{"IP_Address", " 10 . 0.0.1"}, {"Port", "1502"}}, true), ""));
    Update(3);
    const QByteArray b = p.Bank();
    EXPECT_EQ(Rec(b, 0).mid(14, 6), Hex_Bytes("F6 01 14 01 A8 C0"));
    EXPECT_EQ(Rec(b, 1).mid(14, 6), Hex_Bytes("DE 05 01 00 00 0A"));
    EXPECT_EQ(Get_U32(b, A + 72), 2u);
    // bank2_K64 of type 3 holds the requests first, then the objects.
    EXPECT_EQ(Rec(p.Bank(QStringLiteral("bank2_K64.bin")), 0, 0).mid(14, 6), Hex_Bytes("F6 01 14 01 A8 C0"));
    Python_Check_Bank(3, p);
}

TEST(ModbusImage, BadRowsStopTheBuild)
{
    const struct { const char *Case; QByteArray Reads; const char *Expect; } cases[] = {
        {"no slave", Read_Row({{"Slave_ID", "-"}}, true), "Slave_ID"},
        {"not a number", Read_Row({{"NPoint", "two"}}, true), "NPoint"},
        {"bad address", Read_Row({{"IP_Address", "192.168.1"}}, true), "IP_Address"},
        {"bad part", Read_Row({{"IP_Address", "192.168.x.1"}}, true), "IP_Address"},
    };
    for (const auto &c : cases) {
        TType_Project p;
        p.Put(QStringLiteral("ModbusTCPM_SetAccess.xml"), Access(c.Reads, ""));
        const QString e = Error_Of(3);
        EXPECT_TRUE(e.contains(QLatin1String(c.Expect))) << c.Case << ": " << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("row 1"))) << e.toStdString();
    }
}

// The forms leave the Start Bit of register requests empty: such a file builds
// with the bytes of "0"; a Start Bit that is missing or not a number does not.
TEST(ModbusImage, AnEmptyStartBitReadsAsZero)
{
    for (const int Type : {0, 3}) {
        const bool TCP = Type == 3;
        const QString File = QLatin1String(TCP ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml");
        QByteArray With_Zero;
        {
            TType_Project p;
            p.Put(File, Access(Read_Row({}, TCP) + Read_Row({{"Type", "Coil Status"}, {"Bit", "3"}}, TCP),
                               Write_Row({}, TCP)));
            Update(Type);
            With_Zero = p.Bank();
        }
        TType_Project p;
        p.Put(File, Access(Read_Row({{"Bit", ""}}, TCP) + Read_Row({{"Type", "Coil Status"}, {"Bit", "3"}}, TCP),
                           Write_Row({{"Bit", ""}}, TCP)));
        Update(Type);
        EXPECT_EQ(p.Bank(), With_Zero) << Type;
        EXPECT_EQ(Get_U16(Rec(With_Zero, 1), 2), 3u);
        Python_Check_Bank(Type, p);
        for (const char *Bad : {" ", "x", "-"}) {
            p.Put(File, Access(Read_Row({{"Bit", Bad}}, TCP), ""));
            const QString e = Error_Of(Type);
            EXPECT_TRUE(e.contains(QStringLiteral("\"Bit\"")) && e.contains(QStringLiteral("row 1")))
                << Type << " \"" << Bad << "\": " << e.toStdString();
        }
    }
}

TEST(ModbusImage, MoreThan1024RequestsInAllIsABuildError)
{
    TType_Project p;
    QByteArray reads, writes;
    for (int i = 0; i < 600; ++i)
        reads += Read_Row();
    for (int i = 0; i < 424; ++i)
        writes += Write_Row();
    p.Put(QStringLiteral("ModbusM_SetAccess.xml"), Access(reads, writes));
    EXPECT_EQ(Error_Of(0), QString());
    EXPECT_EQ(Get_U32(Buffer_Bytes(Bank_Buf, A, 2048), 72), 1024u);
    p.Put(QStringLiteral("ModbusM_SetAccess.xml"), Access(reads, writes + Write_Row()));
    const QString e = Error_Of(0);
    EXPECT_TRUE(e.contains(QStringLiteral("row 425")) && e.contains(QStringLiteral("1024"))) << e.toStdString();
    EXPECT_THROW(Update(0), EBuildError);
    EXPECT_FALSE(p.Has_Bank());
}

TEST(ModbusImage, SerialSettingsOfTheRTUMaster)
{
    const struct { const char *Baud, *Stop; const char *BACnet_Type; uint32_t At60, At12, At68; } cases[] = {
        {"3", "1", "0", 9600, 9600, 2},
        {"9", "0", "0", 9600, 9600, 0},
        {nullptr, "1", "0", 115200, 115200, 2},
        {"0", "1", "1", 1200, 57600, 2}, // MS/TP keeps its own rate at 12
    };
    for (const auto &c : cases) {
        TType_Project p;
        if (c.Baud)
            p.Par_Gen({{"BACnet_Type", c.BACnet_Type}, {"BACnet_Ser_Baudrate", "3"}, {"ModbusM_BAUDRATE", c.Baud},
                       {"ModbusM_STOPBITS", c.Stop}, {"ModbusM_SERIAL", "0"}});
        else
            p.Par_Gen({{"BACnet_Type", c.BACnet_Type}, {"ModbusM_STOPBITS", c.Stop}});
        Update(0);
        const QByteArray a = p.Bank().mid(A, 2048);
        EXPECT_EQ(Get_U32(a, 60), c.At60) << (c.Baud ? c.Baud : "none");
        EXPECT_EQ(Get_U32(a, 12), c.At12);
        EXPECT_EQ(Get_U32(a, 68), c.At68);
        EXPECT_EQ(Get_U32(a, 20), std::strcmp(c.BACnet_Type, "0") == 0 ? c.At68 : 0u);
        EXPECT_EQ(Get_U8(a, 97), c.Baud ? 0x11u : 0x10u);
        EXPECT_EQ(Get_U32(a, 32), 1000u);
        EXPECT_EQ(Get_U32(a, 36), 100u);
        EXPECT_EQ(Get_U32(a, 616), 0xFFFFFFFFu);
        // The K64 block takes block A's offset 12 for both serial rates.
        const QByteArray k = p.Bank(QStringLiteral("bank1_K64.bin"));
        EXPECT_EQ(Get_U32(k, 412), c.At12);
        EXPECT_EQ(Get_U32(k, 416), c.At12);
        EXPECT_EQ(Get_U8(k, 97), 0x10u);
        EXPECT_EQ(Get_U32(k, 1520), c.Baud ? 1u : 0u);
        EXPECT_EQ(Get_U8(k, 433), c.At68);
    }
}

TEST(ModbusImage, SlaveAndTCPSettings)
{
    {
        // Type 2: the broadcast table is written, all zero, without BBMD.
        TType_Project p;
        p.Par_Gen({{"BACnet_EN_BBMD", "0"}, {"MODBUS_SLAVE_SERIAL", "0"}, {"MODBUS_SLAVE_PARITY", "2"}});
        Update(2);
        const QByteArray b = p.Bank();
        EXPECT_TRUE(All_Zero(b, 0x19000, 120));
        EXPECT_EQ(Get_U32(b, A + 608), 0x68800u);
        EXPECT_EQ(Get_U8(b, A + 97), 0x41u);
        EXPECT_EQ(Get_U32(b, A + 24), 10u);
        EXPECT_EQ(Get_U16(b, A + 66), 2u);
        EXPECT_EQ(Get_U16(b, A + 18), 2u);
    }
    for (const char *type : {"0", "1"}) {
        // Type 4: the slave address goes to 40 under MS/TP, else to 372.
        TType_Project p;
        p.Par_Gen({{"BACnet_Type", type}, {"Modbus_TCP_Slave_IP1", "10"}, {"Modbus_TCP_Slave_IP4", "9"},
                   {"ModbusTCPS_PORT", "1502"}, {"BACnet_EN_BBMD", "1"}});
        Update(4);
        const QByteArray a = p.Bank().mid(A, 2048);
        const bool mstp = *type == '1';
        EXPECT_EQ(a.mid(mstp ? 40 : 372, 12), Hex_Bytes("0AA80009 FFFFFF00 FFFFFFFF")) << type;
        EXPECT_EQ(a.mid(40, 4), mstp ? Hex_Bytes("0AA80009") : Hex_Bytes("C0A80005"));
        if (mstp) {
            EXPECT_TRUE(All_Zero(a, 372, 12));
        }
        EXPECT_EQ(Get_U16(a, 54), 1502u);
        EXPECT_EQ(Get_U16(a, 56), 1502u);
        EXPECT_EQ(Get_U32(a, 604), 0u); // no broadcast table on this type
    }
    {
        // Type 3: the master's own address, port and times.
        TType_Project p;
        p.Par_Gen({{"Modbus_TCP_Master_IP4", "60"}, {"Modbus_TCP_Master_EN_GAT", "1"}, {"ModbusTCPM_PORT", "503"},
                   {"ModbusTCPM_TIMEOUT", "2000"}, {"BACnet_EN_BBMD", "1"}, {"BACnet_PORT", "47809"}});
        Update(3);
        const QByteArray a = p.Bank().mid(A, 2048);
        EXPECT_EQ(a.mid(372, 12), Hex_Bytes("C0A8003C FFFFFF00 C0A80001"));
        EXPECT_EQ(Get_U16(a, 54), 503u);
        EXPECT_EQ(Get_U32(a, 32), 2000u);
        EXPECT_EQ(Get_U32(a, 604), 0u);
        const QByteArray k = p.Bank(QStringLiteral("bank1_K64.bin"));
        EXPECT_EQ(k.mid(388, 12), Hex_Bytes("C0A8003C FFFFFF00 C0A80001"));
        EXPECT_EQ(Get_U16(k, 54), 503u);
        EXPECT_EQ(Get_U16(k, 56), 503u);
        EXPECT_EQ(Get_U16(k, 58), 47809u);
        EXPECT_EQ(Get_U32(k, 32), 2000u);
        EXPECT_EQ(Get_U8(k, 96), 0x25u);
        EXPECT_EQ(Get_U8(k, 97), 0u);
    }
}

TEST(K64Image, DefaultsOffsetsAndTwoChecksums)
{
    TType_Project p;
    Update(0);
    const QByteArray k = p.Bank(QStringLiteral("bank1_K64.bin")), e = p.Bank(QStringLiteral("bank1_ESP32.bin"));
    EXPECT_EQ(k.mid(0, 20), Hex_Bytes("48E80100 48E80100 00000000 80250000 0800 0000"));
    EXPECT_EQ(k.mid(40, 20), Hex_Bytes("C0A802CD FFFFFF00 FFFFFFFF 1027 1127 1127 0000"));
    EXPECT_EQ(k.mid(436, 8), Hex_Bytes("0808080808080808"));
    EXPECT_EQ(Get_U8(k, 96), 0x24u);
    EXPECT_EQ(Get_U8(k, 97), 0x10u);
    const struct { int Off; uint32_t K64, ESP32; } offs[] = {
        {196, 0x90800, 0x320800}, {248, 0x80000, 0x310000}, {1384, 0x98800, 0x328800}, {72, 0, 0}, {1392, 0, 0}};
    for (const auto &o : offs) {
        EXPECT_EQ(Get_U32(k, o.Off), o.K64) << o.Off;
        EXPECT_EQ(Get_U32(e, o.Off), o.ESP32) << o.Off;
    }
    EXPECT_EQ(Get_U32(k, 2044), Block_Sum(k, 0));
    EXPECT_EQ(Get_U32(e, 2044), Block_Sum(e, 0));
    EXPECT_NE(Get_U32(k, 2044), Get_U32(e, 2044));
    // Apart from the addresses and the checksum the two blocks agree.
    QByteArray k2 = k, e2 = e;
    for (int off : {196, 248, 1384, 2044})
        for (int i = 0; i < 4; ++i)
            k2[off + i] = e2[off + i] = 0;
    EXPECT_EQ(k2, e2);
}

TEST(K64Image, ObjectsCountsAndPlacesInTheSecondImages)
{
    TType_Project p;
    p.Put(QStringLiteral("Objects.xml"), Objects({"Analog Input", "ANALOG INPUT", "Binary Input"}, {"Octet String"}));
    p.Put(QStringLiteral("ModbusTCPM_SetAccess.xml"), Access(Read_Row({}, true), ""));
    Update(3);
    for (const char *name : {"bank1_K64.bin", "bank1_ESP32.bin"}) {
        const QByteArray k = p.Bank(QString::fromLatin1(name));
        EXPECT_EQ(Get_U32(k, 312), 2u) << name;
        EXPECT_EQ(Get_U32(k, 324), 1u) << name;
        EXPECT_EQ(Get_U32(k, 1792), 1u) << name;
        EXPECT_EQ(Get_U32(k, 316), 0u) << name;
        EXPECT_EQ(Get_U32(k, 72), 1u) << name;
    }
    // bank2_K64 of type 3: requests at 0, objects at 0x8000 with mnemonics based at 0x88000.
    const QByteArray k2 = p.Bank(QStringLiteral("bank2_K64.bin"));
    EXPECT_EQ(Get_U8(k2, 9), 3u);
    EXPECT_EQ(Get_U32(k2, 0x8000 + 8), 0x88000u + 0x7FF0 + 1);
    const QByteArray e2 = p.Bank(QStringLiteral("bank2_ESP32.bin"));
    EXPECT_EQ(Get_U32(e2, 8), 0x310000u + 0x7FF0 + 1);
    EXPECT_EQ(Get_U8(e2, 0x10800 + 9), 3u);
    EXPECT_EQ(Get_U32(p.Bank(), 8), 0x4F800u + 0x7FF0 + 1);
    Python_Check_Bank(3, p);
}

TEST(K64Image, MSTPSettingsOfTheRTUMaster)
{
    TType_Project p;
    p.Par_Gen({{"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", "3"}, {"BACnet_Ser_Parity", "1"}, {"BACnet_Ser_ID", "9"},
               {"BACnet_Ser_Max_Master", "64"}, {"BACnet_Ser_Network", "300"}, {"BACnet_Ser_DEV_IDE", "4711"},
               {"BACnet_Ser_NAME_STA", "mstp-station"}, {"ModbusM_BAUDRATE", "7"}, {"ModbusM_PARITY", "2"},
               {"ModbusM_Slaves_Present", "1"}, {"ModbusM_Slaves_Present_Array_Position", "40"}, {"BACnet_EN_BBMD", "1"}});
    Update(0);
    const QByteArray k = p.Bank(QStringLiteral("bank1_K64.bin"));
    EXPECT_EQ(Get_U32(p.Bank(), A + 60), 115200u);
    EXPECT_EQ(Get_U32(k, 408), 57600u);
    EXPECT_EQ(Get_U32(k, 412), 57600u);
    EXPECT_EQ(Get_U8(k, 426), 2u); // odd parity stored as 2, as block A does
    EXPECT_EQ(Get_U8(k, 427), 2u);
    EXPECT_EQ(Get_U8(k, 256), 9u);
    EXPECT_EQ(Get_U8(k, 257), 64u);
    EXPECT_EQ(Get_U8(k, 258), 1u);
    EXPECT_EQ(Get_U16(k, 270), 300u);
    EXPECT_EQ(Get_U32(k, 300), 4711u);
    EXPECT_EQ(Get_U32(k, 308), 0u);
    EXPECT_EQ(Get_U16(k, 58), 0u);
    EXPECT_EQ(Get_U32(k, 1380), 0u);
    EXPECT_EQ(Get_U32(k, 1392), 40u);
    EXPECT_EQ(k.mid(1604, 16), QByteArray("mstp-station\0\0\0\0", 16));
}
