// A serial scan against a fake meter on the other side of a pseudo-terminal pair.

#include "scanner_harness.h"

#include "platform/pty_test_util.h"

namespace {

using namespace scanner_test;
using pty_test::TPty;

// A serial primary scan: the frames go to the line and a fake meter at
// address 2 answers with a captured RSP_UD frame, which is decoded.
TEST(TSerialScan, FakeMeterOnAPseudoTerminal)
{
    SetUSFormatSettings();
    Wired_Slave_List.Clear();
    TPty Pty;
    TScaledClock Clock(10);
    std::atomic<bool> Stop{false};
    std::vector<QByteArray> Heard;
    std::mutex Heard_Lock;
    // The documentation's example answer of a meter at address 2.
    const QByteArray Answer = Hex_Bytes("68 1F 1F 68 08 02 72 78 56 34 12 24 40 01 07 55 00 00 00 03 13 15 31 00"
                                        " DA 02 3B 13 01 8B 60 04 37 18 02 18 16");
    std::thread Meter([&] {
        QByteArray Line;
        while (!Stop) {
            Line += Pty.Read_Master(1, 20);
            if (Line.size() < 5)
                continue;
            const QByteArray Frame = Line.left(5);
            Line.remove(0, 5);
            {
                std::lock_guard G(Heard_Lock);
                Heard.push_back(Frame);
            }
            if (uint8_t(Frame[2]) != 2)
                continue;
            if (uint8_t(Frame[1]) == 0x40)
                (void)!write(Pty.Master, "\xE5", 1);
            else
                (void)!write(Pty.Master, Answer.constData(), size_t(Answer.size()));
        }
    });
    TProgress Calls;
    Progress = &Calls;
    {
        TMBusScanDecode S(&Clock);
        Calls.Then = [&](int Phase, int Address, int, int) {
            if (Phase == 2 && Address == 2)
                S.Stop_Scan();
        };
        S.Start();
        S.Event_Run.SetEvent();
        ASSERT_TRUE(S.Start_Scan(saPrimaryAddress, shSerial, Pty.Slave_Name, 2400, 1, false, true, 1, false, 0, false,
                                 &Record_Progress));
        EXPECT_TRUE(S.Serial().Enabled());
        ASSERT_TRUE(Wait_Until([&] { return !S.InScan(); }, 20));
        EXPECT_FALSE(S.Serial().Enabled());
        EXPECT_EQ(S.Result(), 1);
    }
    Stop = true;
    Meter.join();
    Progress = nullptr;
    {
        std::lock_guard G(Calls.Lock);
        ASSERT_EQ(Calls.Calls.size(), 5u);
        EXPECT_EQ(Calls.Calls[1], std::make_tuple(2, 0, 0, 1));
        EXPECT_EQ(Calls.Calls[3], std::make_tuple(2, 2, 1, 1));
        EXPECT_EQ(Calls.Calls[4], std::make_tuple(3, 0, 0, 1));
    }
    ASSERT_EQ(Heard.size(), 7u);
    EXPECT_EQ(Heard[0].toHex(' '), "10 40 ff 3f 16");
    EXPECT_EQ(Heard[5].toHex(' '), "10 40 02 42 16");
    EXPECT_EQ(Heard[6].toHex(' '), "10 7b 02 7d 16");
    ASSERT_EQ(Wired_Slave_List.Count(), 1);
    EXPECT_EQ(Wired_Slave_List[0]->Secondary_Addresss, "12345678");
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 3);
    Wired_Slave_List.Clear();
    ResetFormatSettings();
}

} // namespace
