// The wireless scan against the fake converter: both radio modules' set-up,
// telegrams decoded while listening, key programming, refusals and closing.

#include "scanner_harness.h"

#include <QFile>

#include <map>

namespace {

using namespace scanner_test;

// The fixture telegrams by name and module ("mode5_ell telit" ...).
std::map<QString, QByteArray> Telegrams()
{
    std::map<QString, QByteArray> T;
    QFile F(QStringLiteral(LW_TEST_DATA_DIR "/mbus/wmbus_fixtures.txt"));
    if (!F.open(QIODevice::ReadOnly))
        return T;
    for (const QByteArray &Line : F.readAll().split('\n')) {
        const QList<QByteArray> P = Line.trimmed().split(' ');
        if (P.size() == 3 && !P[0].startsWith('#'))
            T[QString::fromLatin1(P[0] + ' ' + P[1])] = P[2];
    }
    return T;
}

std::atomic<int> Wireless_Calls{0};
void Record_Wireless(int32_t, TSlave_wMBus *)
{
    Wireless_Calls += 1;
}

const std::array<uint8_t, 16> Meter_Key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

class TWirelessScan : public TMBusTest
{
protected:
    void TearDown() override
    {
        Finish();
        TMBusTest::TearDown();
    }
    void Finish()
    {
        Scanner.reset();
        Fake.reset();
    }

    // The fake on 127.0.0.2:P, the scanner bound to 127.0.0.1:P.
    void Start(const QStringList &Fake_Args, int Mode, int Channel = 3)
    {
        const uint16_t P = Free_Port();
        // The fake counts its datagrams from 1 again.
        Clock.Sends = 0;
        Clock.Pending = false;
        Fake = std::make_unique<TFakeConverter>(QStringLiteral("127.0.0.2:%1").arg(P), Clock.Control_Port, Fake_Args);
        ASSERT_EQ(Fake->Port, P) << Fake->Process.readAllStandardError().toStdString();
        Scanner = std::make_unique<TMBusScanDecode>(&Clock);
        Scanner->UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
        Scanner->Start();
        Scanner->Event_Run.SetEvent();
        Wireless_Calls = 0;
        ASSERT_TRUE(Scanner->Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.2"), P, Mode, Channel, false,
                                                 &Record_Wireless, false));
    }

    bool Listening(int Step)
    {
        return Wait_Until([&] { return Scanner->Step() == Step || !Scanner->InScan(); }) && Scanner->InScan();
    }

    void Telegram(const QByteArray &Hex) { Fake->Command(Clock.Control, "telegram " + Hex); }

    bool Stop_And_Wait()
    {
        Scanner->Stop_Scan();
        return Wait_Until([&] { return !Scanner->InScan(); });
    }

    // What the fake received, as text where it is text and as hexadecimal
    // bytes otherwise.
    QStringList Sent(size_t From = 0) const
    {
        QStringList L;
        const std::vector<TReceived> R = Fake->Received();
        for (size_t I = From; I < R.size(); ++I) {
            const QByteArray &B = R[I].Bytes;
            const bool Text = B.size() > 1 && std::all_of(B.begin(), B.end(), [](char C) { return C >= 0x20 || C == '\r'; })
                              && (B.startsWith("AT") || B.startsWith("+++") || B.startsWith("Morvik"));
            L << (Text ? QString::fromLatin1(B).replace('\r', "\\r") : QString::fromLatin1(B.toHex(' ').toUpper()));
        }
        return L;
    }

    TLockstepClock Clock;
    std::unique_ptr<TFakeConverter> Fake;
    std::unique_ptr<TMBusScanDecode> Scanner;
};

QStringList Telit_Setup(int Mode, int Channel)
{
    const bool N = Mode == 15 || Mode == 17;
    QStringList L{"Morvik_Enable_Configuration_Mode", "Morvik_Type_Radio_Module", "+++", "ATR\\r",
                  QStringLiteral("ATS400=%1\\r").arg(Mode), "ATS401=0\\r", "ATS402=191\\r",
                  QStringLiteral("ATS420=%1\\r").arg(Channel)};
    if (!N)
        L << "ATS421=0\\r";
    L << "ATS422=3\\r" << "ATS430=5\\r" << "ATS431=5\\r" << "ATS440=0\\r" << "ATS441=0\\r";
    if (!N)
        L << "ATS442=0\\r";
    L << "ATS452=0\\r" << "ATS453=0\\r";
    if (!N)
        L << "ATS454=0\\r";
    L << "ATO\\r";
    return L;
}

// Every mode's Telit set-up; N1 and N2 leave out ATS421, ATS442 and ATS454.
TEST_F(TWirelessScan, TelitSetUpForEachMode)
{
    for (int Mode : {1, 5, 11, 15, 17}) {
        Start({QStringLiteral("--mode"), QStringLiteral("telit")}, Mode, Mode % 9);
        ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening)) << Mode;
        EXPECT_EQ(Scanner->Radio_Module(), rmTelit);
        EXPECT_TRUE(Scanner->Receiving_Telegrams());
        ASSERT_TRUE(Stop_And_Wait());
        EXPECT_EQ(Sent(), Telit_Setup(Mode, Mode % 9) << "Morvik_Disable_Configuration_Mode") << Mode;
        EXPECT_EQ(Scanner->Result(), 1);
        EXPECT_FALSE(Scanner->UDP().Active());
        Finish();
    }
}

// Listening on a Telit module: a new meter's encrypted telegram shows the
// meter as encrypted; its key is programmed into the module and the next
// telegram decrypts; a datagram of the wrong length is not decoded.
TEST_F(TWirelessScan, TelitTelegramsAndKeyProgramming)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls > 0; }));
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        ASSERT_EQ(Wireless_Slave_List.Count(), 1);
        EXPECT_TRUE(Wireless_Slave_List[0]->Cripted);
        EXPECT_EQ(Wireless_Slave_List[0]->RSSI, -82);
    }
    // One byte too many: dropped.
    const int Heard = Clock.Datagrams;
    Telegram(T.at("plain_short_tpl telit") + "00");
    ASSERT_TRUE(Wait_Until([&] { return Clock.Datagrams > Heard; }));
    EXPECT_EQ(Wireless_Slave_List.Count(), 1);
    const size_t Before = Fake->Received().size();
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    ASSERT_TRUE(Wait_Until([&] { return Sent(Before).contains("ATO\\r"); }));
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    QStringList Key{"+++", "ATS461=67\\r", "ATS462=4\\r", "ATS463=120\\r", "ATS464=86\\r", "ATS465=52\\r",
                    "ATS466=18\\r", "ATS467=1\\r", "ATS468=7\\r"};
    for (int K = 0; K < 16; ++K)
        Key << QStringLiteral("ATS%1=%2\\r").arg(470 + K).arg(K);
    Key << "ATS460=5\\r" << "ATO\\r";
    EXPECT_EQ(Sent(Before), Key);

    const int Calls = Wireless_Calls;
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([&] { return Wireless_Calls > Calls; }));
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        ASSERT_EQ(Wireless_Slave_List.Count(), 1);
        EXPECT_FALSE(Wireless_Slave_List[0]->Cripted);
        EXPECT_TRUE(Wireless_Slave_List[0]->Enable_Key);
        EXPECT_GE(Wireless_Slave_List[0]->List_Var.Count(), 2);
    }
    ASSERT_TRUE(Stop_And_Wait());
    EXPECT_EQ(Scanner->Result(), 1);
    // Outside listening a key is refused.
    EXPECT_FALSE(Scanner->Insert_Wireless_Key(0, Meter_Key));
}

// RadioCrafts: memory read, mode C, the 63 key-table positions cleared,
// listening, then a key programmed at the meter's position.
TEST_F(TWirelessScan, RadioCraftsSetUpAndKeyProgramming)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("radiocrafts")}, 11);
    ASSERT_TRUE(Listening(mbus_scan::Step_RadioCrafts_Listening));
    EXPECT_EQ(Scanner->Radio_Module(), rmRadioCrafts);
    QStringList Setup{"Morvik_Enable_Configuration_Mode", "Morvik_Type_Radio_Module", "00", "30", "4D",
                      "03 0A 04 00 05 01 12 01 16 17 3A 01 3D 02 37 01", "FF"};
    for (int P = 1; P <= 63; ++P)
        Setup << "42" << QStringLiteral("%1").arg(P, 2, 16, QLatin1Char('0')).toUpper() << "00 00 00 00 00 00 00 00";
    Setup << "58";
    EXPECT_EQ(Sent(), Setup);

    Telegram(T.at("mode5_ell radiocrafts"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls > 0; }));
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        ASSERT_EQ(Wireless_Slave_List.Count(), 1);
        EXPECT_EQ(Wireless_Slave_List[0]->RSSI, -47);
    }
    const size_t Before = Fake->Received().size();
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    ASSERT_TRUE(Wait_Until([&] { return Sent(Before).contains("58"); }));
    ASSERT_TRUE(Listening(mbus_scan::Step_RadioCrafts_Listening));
    EXPECT_EQ(Sent(Before), QStringList({"00", "42", "01", "78 56 34 12 43 04 01 07", "4B", "01",
                                         "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", "41", "01", "00 40",
                                         "58"}));
    const int Calls = Wireless_Calls;
    Telegram(T.at("mode5_ell radiocrafts"));
    ASSERT_TRUE(Wait_Until([&] { return Wireless_Calls > Calls; }));
    {
        std::lock_guard G(Wireless_Slave_List.Lock);
        EXPECT_FALSE(Wireless_Slave_List[0]->Cripted);
    }
    ASSERT_TRUE(Stop_And_Wait());

    // Positions 1-64 are handed out; the 65th meter gets none and its key is
    // refused; a meter that has a position keeps it.
    for (int I = 1; I <= 64; ++I) {
        auto *M = new TSlave_wMBus;
        M->ALA_Address = I;
        std::lock_guard G(Wireless_Slave_List.Lock);
        Wireless_Slave_List.Add(M);
    }
    for (int I = 1; I <= 63; ++I)
        Scanner->Insert_Wireless_Key(I, Meter_Key);
    EXPECT_EQ(Wireless_Slave_List[63]->RadioCrafts_Ind_Tab_Decript, 64);
    EXPECT_FALSE(Scanner->Insert_Wireless_Key(64, Meter_Key));
    EXPECT_EQ(Wireless_Slave_List[64]->RadioCrafts_Ind_Tab_Decript, 0);
    Scanner->Insert_Wireless_Key(0, Meter_Key);
    EXPECT_EQ(Wireless_Slave_List[0]->RadioCrafts_Ind_Tab_Decript, 1);
}

// Refusals: a memory read that is not 257 bytes ending with ">" and a wrong
// Telit answer both end the scan with Result 2 through the closing command.
TEST_F(TWirelessScan, WrongAnswersEndTheScan)
{
    struct Case { QStringList Args; int Mode; };
    const Case Cases[] = {
        {{QStringLiteral("--mode"), QStringLiteral("radiocrafts"), QStringLiteral("--memory-len"), QStringLiteral("256")}, 5},
        {{QStringLiteral("--mode"), QStringLiteral("telit"), QStringLiteral("--wrong"), QStringLiteral("6")}, 5},
    };
    for (const Case &C : Cases) {
        Start(C.Args, C.Mode);
        ASSERT_TRUE(Wait_Until([&] { return !Scanner->InScan(); }));
        EXPECT_EQ(Scanner->Result(), 2);
        EXPECT_EQ(Sent().last(), "Morvik_Disable_Configuration_Mode");
        EXPECT_EQ(Sent().filter("Morvik_Disable").size(), 1);
        Finish();
    }
}

// A stop during the set-up closes at the next pass.
TEST_F(TWirelessScan, StopDuringSetUp)
{
    Start({QStringLiteral("--mode"), QStringLiteral("radiocrafts")}, 5);
    ASSERT_TRUE(Wait_Until([&] { return Scanner->Step() >= 310; }));
    ASSERT_TRUE(Stop_And_Wait());
    EXPECT_EQ(Sent().last(), "Morvik_Disable_Configuration_Mode");
    EXPECT_EQ(Scanner->Result(), 1);
}

} // namespace
