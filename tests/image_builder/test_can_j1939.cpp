// The CAN-based images: CAN (type 7), CANopen (8) and J1939 (15).
#include "types_test_util.h"

#include "image_builder/can.h"
#include "image_builder/canopen.h"
#include "image_builder/j1939.h"

namespace {
constexpr int J1939_Base = 0x18800;
constexpr int Frames = 0x10800;

QByteArray Frame(const QByteArray &B, int I) { return B.mid(Frames + 32 * I, 32); }
QByteArray Co(const QByteArray &B, int At, int I) { return B.mid(At + 32 * I, 32); }
} // namespace

// ---- CAN ----

TEST(CANImage, FramesAndInfoRows)
{
    TType_Project p;
    p.Put(QStringLiteral("CAN_Rec_Frames.xml"),
          Root(List("Receive_Frames",
                    Row({{"Cob_Id", "256"}, {"Type", "2.0B (29 bits)"}, {"Dimension", "3"}, {"TimeOut", "100"}}) +
                        Row({{"Cob_Id", "256"}, {"Type", "2.0A (11 bits)"}, {"Dimension", "8"}, {"TimeOut", "0"}}))));
    p.Put(QStringLiteral("CAN_Rec_Info.xml"),
          Root(Row({{"B1", "10"}, {"B2", "11"}, {"B3", "65535"}, {"B4", "99"}, {"B5", "99"}, {"B6", "99"}, {"B7", "99"}, {"B8", "99"}})));
    p.Put(QStringLiteral("CAN_Send_Frames.xml"),
          Root(List("Send_Frames",
                    Row({{"Cob_Id", "5"}, {"Dimension", "1"}, {"Timer_Send", "500"}, {"Send_Type", "On Data Change"}}) +
                        Row({{"Cob_Id", "6"}, {"Dimension", "2"}, {"Timer_Send", "500"}, {"Send_Type", "On Timer"}}))));
    p.Put(QStringLiteral("CAN_Send_Info.xml"),
          Root(Row({{"B1", "20"}}) + Row({{"B1", "21"}, {"B2", "22"}}) + Row({{"B1", "23"}})));
    p.Par_Gen({{"CAN_BAUDRATE", "10"}});
    Update(7);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 0x19078);
    EXPECT_EQ(Frame(b, 0), Hex_Bytes("00010080 00000000 64000000 00 00 03 00 0A00 0B00 FFFF FFFF FFFF FFFF FFFF FFFF"));
    EXPECT_EQ(Frame(b, 1).left(16), Hex_Bytes("00010000 00000000 00000000 00 00 08 00"));
    EXPECT_EQ(Frame(b, 1).mid(16), QByteArray(16, char(0xFF))); // one info row for two frames
    EXPECT_EQ(Frame(b, 2), Hex_Bytes("05000000 00000000 00000000 00 01 01 00 1400 FFFF FFFF FFFF FFFF FFFF FFFF FFFF"));
    EXPECT_EQ(Frame(b, 3).left(20), Hex_Bytes("06000000 F4010000 00000000 00 01 02 00 1500 1600"));
    EXPECT_EQ(Frame(b, 4), Hex_Bytes("00000000 00000000 00000000 00000000") + QByteArray(16, char(0xFF)));
    const QByteArray a = b.mid(J1939_Base, 2048);
    EXPECT_EQ(Get_U32(a, 0), 90909u);
    EXPECT_EQ(Get_U32(a, 112), 4u);
    EXPECT_EQ(Get_U32(a, 240), 0x60000u);
    EXPECT_EQ(Get_U32(a, 608), 0x68800u);
    EXPECT_EQ(Get_U8(a, 96), 0x24u);
    EXPECT_EQ(Get_U8(a, 99), 1u);
    Python_Check_Bank(7, p);
}

// The CAN tables accept the hexadecimal spellings of the shared integer
// reading, so what the forms take builds; anything else stops the build.
TEST(CANImage, IdentifiersInEverySpellingTheFormsTake)
{
    TType_Project p;
    for (const char *Id : {"256", "0x100", "0X100", "$100", "x100", " 256", "+256"}) {
        p.Put(QStringLiteral("CAN_Rec_Frames.xml"),
              Root(List("Receive_Frames", Row({{"Cob_Id", Id}, {"Dimension", "1"}, {"TimeOut", "$10"}}))));
        p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", "0x0A"}})));
        Update(7);
        EXPECT_EQ(Frame(p.Bank(), 0).left(18), Hex_Bytes("00010000 00000000 10000000 00 00 01 00 0A00")) << Id;
    }
    for (const char *Id : {"256 ", "0x", "1.0", "0x1FFFFFFFF"}) {
        p.Put(QStringLiteral("CAN_Rec_Frames.xml"),
              Root(List("Receive_Frames", Row({{"Cob_Id", Id}, {"Dimension", "1"}, {"TimeOut", "0"}}))));
        EXPECT_TRUE(Build_Error_Of(7).contains(QStringLiteral("\"Cob_Id\" is not a number"))) << Id;
    }
}

TEST(CANImage, SettingsAndMissingFiles)
{
    const struct { const char *Baud; uint32_t Rate; } bauds[] = {{"3", 62500}, {"4", 100000}, {"9", 1000000}, {"11", 1000000}, {nullptr, 1000000}};
    for (const auto &c : bauds) {
        TType_Project p;
        if (c.Baud)
            p.Par_Gen({{"CAN_BAUDRATE", c.Baud}});
        else
            p.Par_Gen({});
        Update(7);
        EXPECT_EQ(Get_U32(p.Bank(), J1939_Base), c.Rate) << (c.Baud ? c.Baud : "none");
    }
    // Sent frames without a receive file start at entry 0; MS/TP takes no BBMD flag.
    TType_Project p;
    p.Par_Gen({{"BACnet_Type", "1"}, {"BACnet_EN_BBMD", "1"}});
    p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", "1"}})));
    p.Put(QStringLiteral("CAN_Send_Frames.xml"), Root(List("Send_Frames", Row({{"Cob_Id", "7"}, {"Dimension", "1"}, {"Timer_Send", "0"}}))));
    p.Put(QStringLiteral("BACnet_BDT.xml"), Root(Row({{"Enable", "Y"}, {"IP_Address", "10.0.0.1"}})));
    Update(7);
    const QByteArray b = p.Bank();
    EXPECT_EQ(Get_U32(b, Frames), 7u);
    EXPECT_EQ(Get_U8(b, Frames + 13), 1u);
    EXPECT_EQ(Get_U16(b, Frames + 16), 0xFFFFu);
    EXPECT_TRUE(All_Zero(b, 0x19000, 120));
    EXPECT_EQ(Get_U32(b, J1939_Base + 608), 0x68800u);
    // Without ParGen.xml the fixed values are still there and the rate is the default.
    TType_Project q;
    Update(7);
    EXPECT_EQ(Get_U32(q.Bank(), J1939_Base), 250000u);
    EXPECT_EQ(Get_U32(q.Bank(), J1939_Base + 240), 0x60000u);
}

TEST(CANImage, BadFrameFiles)
{
    TType_Project p;
    p.Put(QStringLiteral("CAN_Rec_Frames.xml"), Root(List("Receive_Frames", Row({{"Cob_Id", "1"}, {"Dimension", "2"}}))));
    EXPECT_TRUE(Error_Of(7).contains(QStringLiteral("TimeOut")));
    p.Put(QStringLiteral("CAN_Rec_Frames.xml"), Root(List("Receive_Frames", Row({{"Cob_Id", "1"}, {"Dimension", "9"}, {"TimeOut", "0"}}))));
    EXPECT_TRUE(Error_Of(7).contains(QStringLiteral("Dimension")));
    p.Put(QStringLiteral("CAN_Rec_Frames.xml"), Root(List("Receive_Frames", Row({{"Cob_Id", "1"}, {"Dimension", "2"}, {"TimeOut", "0"}}))));
    p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", "1"}})));
    EXPECT_TRUE(Error_Of(7).contains(QStringLiteral("B2")));
    p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", "1"}, {"B2", "2"}})));
    QByteArray rows;
    for (int i = 0; i < 1024; ++i)
        rows += Row({{"Cob_Id", "1"}, {"Dimension", "0"}, {"Timer_Send", "0"}});
    p.Put(QStringLiteral("CAN_Send_Frames.xml"), Root(List("Send_Frames", rows.left(rows.size() / 1024 * 1023))));
    EXPECT_EQ(Error_Of(7), QString());
    p.Put(QStringLiteral("CAN_Send_Frames.xml"), Root(List("Send_Frames", rows)));
    const QString e = Error_Of(7);
    EXPECT_TRUE(e.contains(QStringLiteral("row 1024")) && e.contains(QStringLiteral("1024 frames"))) << e.toStdString();
}

// ---- CANopen ----

TEST(CANopenImage, TablesFromHandWrittenFiles)
{
    TType_Project p;
    p.Put(QStringLiteral("SDO_Server_CANopen.xml"),
          Root(List("SDO_Read", Row({{"Index", "0x2000"}, {"SubIndex", "1"}, {"NByte", "1"}, {"Address_B1", "10"}}) +
                                    Row({{"Index", "0X2001"}, {"SubIndex", "0x0a"}, {"NByte", "3"}, {"Address_B1", "1"},
                                         {"Address_B2", "2"}, {"Address_B3", "3"}, {"Address_B4", "4"}})) +
               List("SDO_Write", Row({{"Index", "8192"}, {"SubIndex", "2"}, {"NByte", "4"}, {"Address_B1", "1"},
                                      {"Address_B2", "2"}, {"Address_B3", "3"}, {"Address_B4", "4"}}))));
    p.Put(QStringLiteral("SDO_Client_CANopen.xml"),
          Root(List("SDO_Read", "") +
               List("SDO_Write", Row({{"Index", "0x6000"}, {"SubIndex", "0"}, {"Device_ID", "5"}, {"Poll_Time", "0x3E8"},
                                      {"NByte", "2"}, {"Address_B1", "7"}, {"Address_B2", "8"}, {"On_Change", "Y"}}))));
    p.Put(QStringLiteral("PDO_CANopen.xml"),
          Root(List("Receive_PDO", Row({{"COB-ID", "0x181"}, {"TimeOut", "100"}, {"Dimension", "3"}, {"Address_B1", "1"},
                                        {"Address_B2", "2"}, {"Address_B3", "3"}, {"Address_B4", "4"}})) +
               List("Transmit_PDO", Row({{"COB-ID", "0x201"}, {"Send_Time", "50"}, {"Dimension", "1"}, {"Address_B1", "9"},
                                         {"On_Change", "N"}}) +
                                        Row({{"COB-ID", "0x202"}, {"Send_Time", "50"}, {"Dimension", "1"}, {"Address_B1", "9"}}))));
    p.Par_Gen({{"CANopen_Delay", "5"}, {"CANopen_BAUDRATE", "3"}, {"CANopen_Set_Operational", "1"}, {"CANopen_IDDev", "0x10"}});
    Update(8);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 127096);
    EXPECT_EQ(Co(b, 0x10800, 0), Hex_Bytes("00000000 0020 01 00 00000000 0000 0000 0000 0000 0A00 0000 0000 0000 01 00 0000"));
    EXPECT_EQ(Co(b, 0x10800, 1).mid(4, 3), Hex_Bytes("0120 0A"));
    EXPECT_EQ(Co(b, 0x10800, 1).mid(20, 10), Hex_Bytes("0100 0200 0000 0000 03 00"));
    EXPECT_EQ(Co(b, 0x14800, 0).mid(20, 10), Hex_Bytes("0100 0200 0300 0400 04 01"));
    EXPECT_EQ(Co(b, 0x1B000, 0), Hex_Bytes("00000000 0060 00 05 E8030000 0000 0000 0000 0000 0700 0800 0000 0000 02 03 0000"));
    EXPECT_EQ(Co(b, 0x1D000, 0), Hex_Bytes("81010000 0000 00 00 64000000 0100 0200 0300 0000 0000 0000 0000 0000 03 00 0000"));
    EXPECT_EQ(Get_U8(Co(b, 0x1E000, 0), 29), 1u);
    EXPECT_EQ(Get_U8(Co(b, 0x1E000, 1), 29), 1u);
    EXPECT_EQ(Co(b, 0x19000, 0), Hex_Bytes("00000000 0000 00 00 00000000") + QByteArray(16, char(0xFF)) + Hex_Bytes("00000000"));
    const QByteArray a = b.mid(J1939_Base, 2048);
    EXPECT_EQ(a.mid(204, 24), Hex_Bytes("02000000 01000000 00000000 01000000 01000000 02000000"));
    EXPECT_EQ(a.mid(264, 24), Hex_Bytes("00000600 00400600 00880600 00A80600 00C80600 00D80600"));
    EXPECT_EQ(Get_U32(a, 324), 5000u);
    EXPECT_EQ(Get_U32(a, 0), 100000u);
    EXPECT_EQ(Get_U32(a, 232), 1u);
    EXPECT_EQ(Get_U32(a, 228), 1u); // settings are decimal: "0x10" is not a number there
    EXPECT_EQ(Get_U32(a, 172), 10000u);
    EXPECT_EQ(Get_U32(a, 608), 0x6E800u);
    EXPECT_EQ(Get_U8(a, 99), 2u);
    Python_Check_Bank(8, p);
}

TEST(CANopenImage, DefaultsAndErrors)
{
    TType_Project p;
    p.Par_Gen({{"CANopen_Delay", "soon"}, {"CANopen_BAUDRATE", "9"}});
    Update(8);
    const QByteArray b = p.Bank();
    EXPECT_EQ(Get_U32(b, J1939_Base + 324), 10000u);
    EXPECT_EQ(Get_U32(b, J1939_Base + 0), 1000000u);
    EXPECT_TRUE(All_Zero(b, 0x1F000, 120));
    EXPECT_EQ(Get_U32(b, J1939_Base + 268), 0x64000u);
    Python_Check_Bank(8, p);

    const struct { QByteArray File; const char *Expect; } bad[] = {
        {Root(List("SDO_Read", Row({{"Index", "0x20G0"}, {"SubIndex", "1"}, {"NByte", "1"}, {"Address_B1", "1"}})) + List("SDO_Write", "")), "0x20G0"},
        {Root(List("SDO_Read", Row({{"Index", "1"}, {"NByte", "1"}, {"Address_B1", "1"}})) + List("SDO_Write", "")), "SubIndex"},
        {Root(List("SDO_Read", "")), "SDO_Write"},
        {Root(List("SDO_Read", Row({{"Index", "1"}, {"SubIndex", "1"}, {"NByte", "2"}, {"Address_B1", "1"}})) + List("SDO_Write", "")), "Address_B2"},
    };
    for (const auto &c : bad) {
        p.Put(QStringLiteral("SDO_Server_CANopen.xml"), c.File);
        const QString e = Error_Of(8);
        EXPECT_TRUE(e.contains(QLatin1String(c.Expect))) << c.Expect << ": " << e.toStdString();
    }
    QByteArray rows;
    for (int i = 0; i < 129; ++i)
        rows += Row({{"COB-ID", "1"}, {"TimeOut", "0"}, {"Dimension", "1"}, {"Address_B1", "1"}});
    p.Put(QStringLiteral("SDO_Server_CANopen.xml"), Root(List("SDO_Read", "") + List("SDO_Write", "")));
    p.Put(QStringLiteral("PDO_CANopen.xml"), Root(List("Receive_PDO", rows) + List("Transmit_PDO", "")));
    EXPECT_TRUE(Error_Of(8).contains(QStringLiteral("limit 128")));
}

// ---- J1939 ----

TEST(J1939Image, IdentifiersOffsetsAndFlags)
{
    TType_Project p;
    p.Par_Gen({{"J1939_TIMEOUT", "3"}, {"J1939_PEER_TO_PEER", "1"}});
    p.Put(QStringLiteral("J1939_Rec_Frames.xml"),
          Root(Row({{"DP", "0"}, {"PGN", "65265"}, {"SA", "0"}, {"TP_NByte", "8"}, {"Delete", "Y"}, {"OnRequest", "y"}, {"OnReq_Time", "250"}}, "Frame") +
               Row({{"DP", "0"}, {"PGN", "65265"}, {"SA", "3"}, {"TP_NByte", "20"}, {"TP", "Y"}, {"TP_Start", "2"}}, "Frame") +
               Row({{"DP", "1"}, {"PGN", "65265"}, {"SA", "3"}}, "Frame")));
    p.Put(QStringLiteral("J1939_Send_Frames.xml"),
          Root(Row({{"Priority", "6"}, {"DP", "0"}, {"PGN", "65265"}, {"SA", "128"}, {"TP_NByte", "8"}, {"On_Timer", "N"}, {"SendTimer", "100"}}) +
               Row({{"Priority", "3"}, {"PGN", "61444"}, {"SA", "0"}, {"TP_NByte", "9"}, {"On_Timer", "Y"}, {"SendTimer", "100"},
                    {"On_Data_Change", "Y"}, {"On_Request", "Y"}})));
    Update(15);
    const QByteArray b = p.Bank();
    ASSERT_EQ(b.size(), 102520);
    EXPECT_EQ(b.mid(0x10800, 32), Hex_Bytes("00F1FE00 00000000 B80B0000 0000 0000 0800 0000 FA000000 00000000 0000 80 00"));
    EXPECT_EQ(b.mid(0x10800 + 32, 32), Hex_Bytes("03F1FE00 00000000 00000000 0800 0200 1400 0000 00000000 00000000 0100 00 00"));
    EXPECT_EQ(Get_U32(b, 0x10800 + 64), 0x01FEF103u);
    EXPECT_EQ(Get_U16(b, 0x10800 + 64 + 12), 28u);
    EXPECT_EQ(b.mid(0x14800, 32), Hex_Bytes("80F1FE18 00000000 00000000 0000 0000 0800 0000 00000000 00000000 0000 01 00"));
    EXPECT_EQ(b.mid(0x14800 + 32, 32), Hex_Bytes("0004F00C 64000000 00000000 0800 0000 0900 0000 00000000 00000000 0100 71 00"));
    const QByteArray a = b.mid(J1939_Base, 2048);
    EXPECT_EQ(Get_U32(a, 116), 36u);
    EXPECT_EQ(Get_U32(a, 120), 17u);
    EXPECT_EQ(Get_U32(a, 192), 3u);
    EXPECT_EQ(Get_U32(a, 196), 2u);
    EXPECT_EQ(Get_U32(a, 200), 1u);
    EXPECT_EQ(Get_U32(a, 0), 500000u); // element missing: code 6
    EXPECT_EQ(Get_U16(a, 56), 34963u);
    EXPECT_EQ(Get_U8(a, 96), 38u);
    EXPECT_EQ(Get_U32(a, 244), 0x60000u);
    EXPECT_EQ(Get_U32(a, 248), 0x64000u);
    EXPECT_EQ(Get_U32(a, 608), 0x68800u);
    Python_Check_Bank(15, p);

    TType_Project q;
    Update(15);
    EXPECT_EQ(Get_U32(q.Bank(), J1939_Base), 250000u);
    EXPECT_EQ(Get_U16(q.Bank(), J1939_Base + 56), 34963u);
    QByteArray rows;
    for (int i = 0; i < 513; ++i)
        rows += Row({{"PGN", "1"}});
    q.Put(QStringLiteral("J1939_Send_Frames.xml"), Root(rows));
    EXPECT_TRUE(Error_Of(15).contains(QStringLiteral("limit 512")));
}

// An older transmit file names one trigger in "T_Type" in place of the three
// flags; the table shows it as those flags and the image sends the frame so.
// Its PGN keeps to 16 bits beside the Data Page, in any spelling the table takes.
TEST(J1939Image, OlderTriggerAndThePGNBesideTheDataPage)
{
    TType_Project p;
    p.Put(QStringLiteral("J1939_Send_Frames.xml"),
          Root(Row({{"Priority", "6"}, {"DP", "1"}, {"PGN", "0xFFFF"}, {"SA", "255"}, {"TP_NByte", "8"}, {"T_Type", "on timer"},
                    {"SendTimer", "250"}}) +
               Row({{"Priority", "7"}, {"DP", "0"}, {"PGN", "$FEF1"}, {"SA", "0"}, {"TP_NByte", "8"},
                    {"T_Type", "On Data Change"}, {"On_Timer", "Y"}, {"On_Request", "Y"}, {"SendTimer", "250"}}) +
               Row({{"Priority", "0"}, {"DP", "0"}, {"PGN", "0"}, {"SA", "0"}, {"TP_NByte", "8"}, {"T_Type", "never"},
                    {"On_Timer", "Y"}, {"SendTimer", "250"}})));
    Update(15);
    const QByteArray b = p.Bank();
    // Priority 6, page 1, PGN 0xFFFF, address 255; sent every 250 ms.
    EXPECT_EQ(b.mid(0x14800, 32), Hex_Bytes("FFFFFF19 FA000000 00000000 0000 0000 0800 0000 00000000 00000000 0000 11 00"));
    // The older trigger rules over the flags the row also holds.
    EXPECT_EQ(b.mid(0x14800 + 32, 32), Hex_Bytes("00F1FE1C 00000000 00000000 0800 0000 0800 0000 00000000 00000000 0000 21 00"));
    EXPECT_EQ(Get_U8(b, 0x14800 + 64 + 30), 0x01u);
    Python_Check_Bank(15, p);

    const struct
    {
        QByteArray Row;
        const char *Expect;
    } Refused[] = {
        {Row({{"Priority", "0"}, {"DP", "0"}, {"PGN", "65536"}, {"SA", "0"}}), "row 1: \"PGN\" is 65536 (limit 0 to 65535)"},
        {Row({{"Priority", "0"}, {"DP", "0"}, {"PGN", "0x1FFFF"}, {"SA", "0"}}), "row 1: \"PGN\" is 131071 (limit 0 to 65535)"},
        {Row({{"Priority", "0"}, {"DP", "2"}, {"PGN", "1"}, {"SA", "0"}}), "row 1: \"DP\" is 2 (limit 0 to 1)"},
        {Row({{"Priority", "8"}, {"DP", "0"}, {"PGN", "1"}, {"SA", "0"}}), "row 1: \"Priority\" is 8 (limit 0 to 7)"},
        {Row({{"Priority", "0"}, {"DP", "0"}, {"PGN", "1"}, {"SA", "256"}}), "row 1: \"SA\" is 256 (limit 0 to 255)"},
        {Row({{"Priority", "0"}, {"DP", "0"}, {"PGN", "abc"}, {"SA", "0"}}), "row 1: the attribute \"PGN\" is not a number"},
    };
    for (const auto &c : Refused) {
        p.Put(QStringLiteral("J1939_Send_Frames.xml"), Root(c.Row));
        const QString e = Error_Of(15);
        EXPECT_TRUE(e.startsWith(QStringLiteral("J1939_Send_Frames.xml, ")) && e.contains(QLatin1String(c.Expect)))
            << e.toStdString() << " / " << c.Expect;
    }
}

// "-1" in a byte map is none, as the map form reads it: slot FFFF.
TEST(CANImage, MapMinusOneIsNone)
{
    TType_Project p;
    p.Put(QStringLiteral("CAN_Rec_Frames.xml"),
          Root(List("Receive_Frames", Row({{"Cob_Id", "0x7FF"}, {"Type", "2.0A (11 bits)"}, {"Dimension", "3"}, {"TimeOut", "0"}}))));
    p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", "-1"}, {"B2", "5999"}, {"B3", "$FFFF"}})));
    Update(7);
    EXPECT_EQ(Frame(p.Bank(), 0).mid(16, 6), Hex_Bytes("FFFF 6F17 FFFF"));
    for (const char *Bad : {"-2", "65536"}) {
        p.Put(QStringLiteral("CAN_Rec_Info.xml"), Root(Row({{"B1", Bad}, {"B2", "1"}, {"B3", "1"}})));
        const QString e = Error_Of(7);
        EXPECT_TRUE(e.contains(QStringLiteral("CAN_Rec_Info.xml, row 1: \"B1\" is %1").arg(QLatin1String(Bad)))) << e.toStdString();
    }
}
