// The scanner's frames, answer checks, time-outs, start rules and its
// answer buffer, without a converter.

#include "scanner_harness.h"

namespace {

using namespace scanner_test;
using TScannerFrames = TMBusTest;

TEST_F(TScannerFrames, LinkFramesHaveTheirBytes)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    struct Case { const char *Name; std::function<void()> Build; QByteArray Expected; };
    const Case Cases[] = {
        {"SND_NKE FF", [&] { S.Build_SND_NKE(0xFF); }, Bytes({0x10, 0x40, 0xFF, 0x3F, 0x16})},
        {"SND_NKE 5", [&] { S.Build_SND_NKE(5); }, Bytes({0x10, 0x40, 0x05, 0x45, 0x16})},
        {"REQ_UD2 first", [&] { S.Build_REQ_UD2(1, 0); }, Bytes({0x10, 0x7B, 0x01, 0x7C, 0x16})},
        {"REQ_UD2 second", [&] { S.Build_REQ_UD2(1, 1); }, Bytes({0x10, 0x5B, 0x01, 0x5C, 0x16})},
        {"REQ_UD2 third", [&] { S.Build_REQ_UD2(1, 2); }, Bytes({0x10, 0x7B, 0x01, 0x7C, 0x16})},
        {"REQ_UD2 fixed 5X", [&] { S.Fix_C_Field = true; S.Fix_C_Field_Value = 0; S.Build_REQ_UD2(1, 0); },
         Bytes({0x10, 0x5B, 0x01, 0x5C, 0x16})},
        {"REQ_UD2 fixed 7X", [&] { S.Fix_C_Field = true; S.Fix_C_Field_Value = 1; S.Build_REQ_UD2(1, 1); },
         Bytes({0x10, 0x7B, 0x01, 0x7C, 0x16})},
        {"App reset fixed 5X", [&] { S.Fix_C_Field = true; S.Fix_C_Field_Value = 0; S.Build_App_Reset(0xFF); },
         Bytes({0x68, 0x03, 0x03, 0x68, 0x53, 0xFF, 0x50, 0xA2, 0x16})},
        {"App reset 73", [&] { S.Fix_C_Field = false; S.Build_App_Reset(0xFF); },
         Bytes({0x68, 0x03, 0x03, 0x68, 0x73, 0xFF, 0x50, 0xC2, 0x16})},
        {"Selection 1FFFFFFF", [&] { S.Index_A = 1; S.Build_Select_Secondary(); },
         Bytes({0x68, 0x0B, 0x0B, 0x68, 0x73, 0xFD, 0x52, 0xFF, 0xFF, 0xFF, 0x1F, 0xFF, 0xFF, 0xFF, 0xFF,
                (0x73 + 0xFD + 0x52 + 0xFF * 7 + 0x1F) & 0xFF, 0x16})},
        {"Selection 1234567F", [&] { S.Index_A = 1; S.Index_B = 2; S.Index_C = 3; S.Index_D = 4; S.Index_E = 5;
                                     S.Index_F = 6; S.Index_G = 7; S.Build_Select_Secondary(); },
         Bytes({0x68, 0x0B, 0x0B, 0x68, 0x73, 0xFD, 0x52, 0x7F, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF,
                (0x73 + 0xFD + 0x52 + 0x7F + 0x56 + 0x34 + 0x12 + 0xFF * 4) & 0xFF, 0x16})},
        {"Line 2400 even", [&] { S.Baudrate = 2400; S.Parity = 1; S.Build_Set_MBus_Line(); },
         QByteArray("Morvik_S_M:") + Bytes({0x00, 0x00, 0x09, 0x60, 0x2C, 0x02})},
        {"Line 38400 odd", [&] { S.Baudrate = 38400; S.Parity = 2; S.Build_Set_MBus_Line(); },
         QByteArray("Morvik_S_M:") + Bytes({0x00, 0x00, 0x96, 0x00, 0x2C, 0x01})},
        {"Line 300 none", [&] { S.Baudrate = 300; S.Parity = 0; S.Build_Set_MBus_Line(); },
         QByteArray("Morvik_S_M:") + Bytes({0x00, 0x00, 0x01, 0x2C, 0x2C, 0x00})},
        // An unknown parity keeps the byte the buffer held (the odd code above).
        {"Line unknown parity", [&] { S.Parity = 2; S.Build_Set_MBus_Line(); S.Parity = 7; S.Build_Set_MBus_Line(); },
         QByteArray("Morvik_S_M:") + Bytes({0x00, 0x00, 0x01, 0x2C, 0x2C, 0x01})},
        {"RC config S", [&] { S.wMBusMode = 1; S.Build_RC_Config(); },
         Bytes({0x03, 0x03, 0x04, 0x00, 0x05, 0x01, 0x12, 0x01, 0x16, 0x17, 0x3A, 0x01, 0x3D, 0x02, 0x37, 0x01})},
        {"RC config C", [&] { S.wMBusMode = 11; S.Build_RC_Config(); },
         Bytes({0x03, 0x0A, 0x04, 0x00, 0x05, 0x01, 0x12, 0x01, 0x16, 0x17, 0x3A, 0x01, 0x3D, 0x02, 0x37, 0x01})},
        {"RC clear key", [&] { S.Build_RC_Clear_Key(); }, QByteArray(8, '\0')},
    };
    for (const Case &C : Cases) {
        C.Build();
        EXPECT_EQ(Bytes(S.Request()).toHex(' '), C.Expected.toHex(' ')) << C.Name;
    }
    const std::pair<int, int> Modes[] = {{5, 0x01}, {11, 0x0A}, {15, 0x11}, {17, 0x10}, {1, 0x03}, {99, 0x03}};
    for (auto [Mode, Byte] : Modes) {
        S.wMBusMode = Mode;
        S.Build_RC_Config();
        EXPECT_EQ(S.Request()[1], Byte) << Mode;
    }
}

TEST_F(TScannerFrames, TimeOutsFollowTheBaudRate)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    struct Row { int Baud, Short, Long; };
    const Row Table[] = {{300, 1550, 11266}, {600, 1000, 5858}, {1200, 725, 3154}, {2400, 587, 1802},
                         {4800, 518, 1126},  {9600, 484, 788},  {19200, 467, 619}, {38400, 458, 534}};
    for (const Row &R : Table) {
        S.Baudrate = R.Baud;
        S.Add_TimeOut = 0;
        EXPECT_EQ(S.Short_TimeOut(), R.Short) << R.Baud;
        EXPECT_EQ(S.Long_TimeOut(), R.Long) << R.Baud;
        S.Add_TimeOut = 10000;
        EXPECT_EQ(S.Short_TimeOut(), R.Short + 10000) << R.Baud;
        EXPECT_EQ(S.Long_TimeOut(), R.Long + 10000) << R.Baud;
    }
    EXPECT_EQ(S.Config_TimeOut(), 11000);
}

// The wait ends when the tick passes the send by more than the time-out, or
// at once when the counter wrapped since; near the top of the counter the
// sum does not overflow.
TEST_F(TScannerFrames, TimeOutElapsedAndTheWrappingTick)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    struct Case { uint32_t Start, Now; int32_t Wait; bool Elapsed; };
    const Case Cases[] = {
        {1000, 1000, 587, false}, {1000, 1587, 587, false}, {1000, 1588, 587, true},
        {0xFFFFFF00u, 0xFFFFFFF0u, 587, false}, // the sum passes 2^32 and must not wrap
        {0xFFFFFF00u, 0xFFFFFFFFu, 587, false},
        {0xFFFFFF00u, 5, 587, true},             // wrapped: ends at once, long before its time
        {0xFFFFFFFFu, 0, 100000, true},
    };
    for (const Case &C : Cases) {
        S.Start_Send = C.Start;
        S.TimeOut_Calc = C.Wait;
        Clock.Now = C.Now;
        EXPECT_EQ(S.TimeOut_Elapsed(), C.Elapsed) << C.Start << " " << C.Now;
    }
}

TEST_F(TScannerFrames, AnswerRecognition)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    // Each datagram answers a wait of its own.
    auto Feed = [&](const QByteArray &B) {
        S.Expect(akAny);
        S.UDP_Read(reinterpret_cast<const uint8_t *>(B.constData()), size_t(B.size()));
    };
    const QByteArray Good = RSP_UD_Frame(Hex_Bytes("0413 15270000"));
    Feed(Good);
    EXPECT_TRUE(S.Is_Valid_Long_Frame());
    EXPECT_FALSE(S.Is_E5());
    QByteArray Bad_Sum = Good;
    Bad_Sum[Bad_Sum.size() - 2] = char(Bad_Sum[Bad_Sum.size() - 2] + 1);
    Feed(Bad_Sum);
    EXPECT_FALSE(S.Is_Valid_Long_Frame());
    QByteArray Bad_Length = Good;
    Bad_Length[2] = char(Good[1] + 1);
    Feed(Bad_Length);
    EXPECT_FALSE(S.Is_Valid_Long_Frame());
    // 21 bytes or fewer is never valid, even with a right checksum.
    const QByteArray Body = Hex_Bytes("08 01 72 78563412 4304 01 07 55 00 0000");
    uint8_t Sum = 0;
    for (char C : Body)
        Sum = uint8_t(Sum + uint8_t(C));
    const QByteArray Short = Bytes({0x68, int(Body.size()), int(Body.size()), 0x68}) + Body + char(Sum) + char(0x16);
    ASSERT_EQ(Short.size(), 21);
    Feed(Short);
    EXPECT_FALSE(S.Is_Valid_Long_Frame());
    Feed(Bytes({0xE5}));
    EXPECT_TRUE(S.Is_E5());
    Feed(Bytes({0xE5, 0xE5}));
    EXPECT_FALSE(S.Is_E5());
    Feed(QByteArray("NO_SLAVE\n\r"));
    EXPECT_TRUE(S.Is_No_Slave());
    Feed(QByteArray("NO_SLAVE\n"));
    EXPECT_FALSE(S.Is_No_Slave());
    Feed(QByteArray("\n\rDone!"));
    EXPECT_TRUE(S.Answer_Is("\n\rDone!"));
    EXPECT_FALSE(S.Answer_Is("\n\rDone"));
}

// What each kind of wait takes as its answer; the first datagram that
// counts stays the answer until the next wait.
TEST_F(TScannerFrames, AnswerRules)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    // A frame of the meter 12345678 at address A with CI 72, 76 or 78.
    auto Frame = [](int A, int CI, const char *Id) {
        QByteArray Body = Hex_Bytes("08") + char(A) + char(CI);
        if (CI != 0x78)
            Body += Hex_Bytes(Id) + Hex_Bytes("4304 01 07 55 00 0000");
        Body += Hex_Bytes("0413 15270000 025A E7FF 0413 15270000");
        uint8_t Sum = 0;
        for (char C : Body)
            Sum = uint8_t(Sum + uint8_t(C));
        return Bytes({0x68, int(Body.size()), int(Body.size()), 0x68}) + Body + char(Sum) + char(0x16);
    };
    const QByteArray At_5 = Frame(5, 0x72, "78563412");
    QByteArray Broken = At_5;
    Broken[Broken.size() - 2] = char(Broken[Broken.size() - 2] + 1);
    struct Case { const char *What; std::function<void()> Wait; QByteArray Datagram; bool Counts; };
    // A selection fixing the first digits.
    auto Select = [&](std::vector<int> Digits) {
        return [&S, Digits] {
            int32_t *D[8] = {&S.Index_A, &S.Index_B, &S.Index_C, &S.Index_D,
                             &S.Index_E, &S.Index_F, &S.Index_G, &S.Index_H};
            for (size_t K = 0; K < 8; ++K)
                *D[K] = K < Digits.size() ? Digits[K] : -1;
            S.Expect_RSP_UD(0xFD);
        };
    };
    const Case Cases[] = {
        {"E5", [&] { S.Expect(akE5); }, Bytes({0xE5}), true},
        {"E5 E5", [&] { S.Expect(akE5); }, Bytes({0xE5, 0xE5}), false},
        {"text", [&] { S.Expect(akText, "\n\rDone!"); }, QByteArray("\n\rDone!"), true},
        {"other text", [&] { S.Expect(akText, "\n\rDone!"); }, QByteArray("\n\rDone"), false},
        {"polled", [&] { S.Expect_RSP_UD(5); }, At_5, true},
        {"other address", [&] { S.Expect_RSP_UD(6); }, At_5, false},
        {"broken", [&] { S.Expect_RSP_UD(5); }, Broken, false},
        {"selected", Select({1, 2, 3}), At_5, true},
        {"selected, answering FD", Select({1, 2, 3, 4, 5, 6, 7, 8}), Frame(0xFD, 0x72, "78563412"), true},
        {"other meter", Select({1, 2, 9}), At_5, false},
        {"selected, MSB first", Select({1, 2, 3, 4}), Frame(5, 0x76, "12345678"), true},
        {"other meter, MSB first", Select({1, 2, 3, 4}), Frame(5, 0x76, "78563412"), false},
        {"no header, FD", Select({1}), Frame(0xFD, 0x78, ""), true},
        {"no header, own address", Select({1}), Frame(5, 0x78, ""), false},
    };
    // The clock hears of every datagram taken as the answer.
    for (const Case &C : Cases) {
        C.Wait();
        Clock.Pending = true;
        S.UDP_Read(reinterpret_cast<const uint8_t *>(C.Datagram.constData()), size_t(C.Datagram.size()));
        EXPECT_EQ(!Clock.Pending, C.Counts) << C.What;
    }
    // The first answer stays.
    S.Expect(akAny);
    S.UDP_Read(reinterpret_cast<const uint8_t *>("\xE5"), 1);
    S.UDP_Read(reinterpret_cast<const uint8_t *>("\xE5\xE5"), 2);
    EXPECT_TRUE(S.Is_E5());
}

// A datagram longer than the answer buffer is cut to it: nothing is written
// past it (the sanitizer would stop the test) and it is no valid frame.
TEST_F(TScannerFrames, OversizedDatagramDoesNotOverrun)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    QByteArray Big(9000, char(0x68));
    Big[Big.size() - 1] = char(0x16);
    S.UDP_Read(reinterpret_cast<const uint8_t *>(Big.constData()), size_t(Big.size()));
    EXPECT_FALSE(S.Is_Valid_Long_Frame());

    // The same through the endpoint, whose buffer takes 8192 bytes, from the
    // converter's address and port.
    const uint16_t Converter = Free_Port();
    TUDPServer Sender;
    Sender.DefaultBindIP = QStringLiteral("127.0.0.1");
    Sender.AddBinding(Converter);
    Sender.SetActive(true);
    S.UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
    S.Converter_Port = Converter;
    ASSERT_TRUE(S.Start_Scan(saPrimaryAddress, shEthernet, QStringLiteral("127.0.0.1"), 2400, 1, false, false, 0,
                             false, 0, false, nullptr));
    Sender.SendBuffer(QStringLiteral("127.0.0.1"), S.UDP().LocalPort(), Big);
    ASSERT_TRUE(Wait_Until([&] { return S.Received_Datagrams() == 1; }, 10));
    EXPECT_FALSE(S.Is_Valid_Long_Frame());
    S.Expect(akAny);
    Sender.SendBuffer(QStringLiteral("127.0.0.1"), S.UDP().LocalPort(), Bytes({0xE5}));
    EXPECT_TRUE(Wait_Until([&] { return S.Is_E5(); }, 10));
    S.UDP().SetActive(false);
}

// A second start while a scan runs returns false and changes nothing.
TEST_F(TScannerFrames, StartDuringAScanChangesNothing)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock); // not started: the first scan stays where it is
    S.UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(S.Start_Scan(saSecondaryAddress, shEthernet, QStringLiteral("127.0.0.1"), 9600, 2, true, true, 3, true,
                             1, true, nullptr));
    EXPECT_TRUE(S.InScan());
    const uint16_t Port = S.UDP().LocalPort();
    EXPECT_NE(Port, 0);
    EXPECT_FALSE(S.Start_Scan(saPrimaryAddress, shEthernet, QStringLiteral("127.0.0.9"), 2400, 0, false, false, 0,
                              false, 0, false, &Record_Progress));
    EXPECT_FALSE(S.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.9"), 502, 5, 1, false, nullptr, false));
    EXPECT_EQ(S.ScanType, saSecondaryAddress);
    EXPECT_EQ(S.IP_Address, "127.0.0.1");
    EXPECT_EQ(S.Baudrate, 9600);
    EXPECT_EQ(S.Parity, 2);
    EXPECT_TRUE(S.App_Reset);
    EXPECT_TRUE(S.SND_NKE);
    EXPECT_EQ(S.Cut_After, 3);
    EXPECT_TRUE(S.Fix_C_Field);
    EXPECT_EQ(S.Fix_C_Field_Value, 1);
    EXPECT_EQ(S.Add_TimeOut, 10000);
    EXPECT_EQ(S.Update_Slave_List, nullptr);
    EXPECT_EQ(S.MBusType.load(), mtWired);
    EXPECT_EQ(S.UDP().LocalPort(), Port);
}

// The wireless start binds the converter's port; a start with the port
// already bound keeps the binding, another port replaces them all.
TEST_F(TScannerFrames, WirelessStartBindsItsPort)
{
    TLockstepClock Clock;
    TMBusScanDecode S(&Clock);
    S.UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
    const uint16_t P1 = Free_Port();
    ASSERT_TRUE(S.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.2"), P1, 5, 0, false, nullptr, false));
    ASSERT_EQ(S.UDP().Bindings().size(), 1u);
    EXPECT_EQ(S.UDP().LocalPort(), P1);
    S.SetInScan(false);
    ASSERT_TRUE(S.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.2"), P1, 5, 0, false, nullptr, false));
    EXPECT_EQ(S.UDP().Bindings().size(), 1u);
    EXPECT_EQ(S.UDP().LocalPort(), P1);
    S.SetInScan(false);
    const uint16_t P2 = Free_Port();
    ASSERT_TRUE(S.Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.2"), P2, 5, 0, false, nullptr, false));
    ASSERT_EQ(S.UDP().Bindings().size(), 1u);
    EXPECT_EQ(S.UDP().Bindings()[0].Port, P2);
    EXPECT_EQ(S.UDP().LocalPort(), P2);
}

} // namespace
