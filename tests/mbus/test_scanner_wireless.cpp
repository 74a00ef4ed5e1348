// The wireless scan against the fake converter: both radio modules' set-up,
// telegrams decoded while listening, key programming, refusals and closing.

#include "scanner_harness.h"

#include <QFile>

#include <map>
#include <thread>

namespace {

using namespace scanner_test;


std::atomic<int> Wireless_Calls{0};
// A view that takes its time with every telegram.
std::atomic<int> View_Delay_Us{0};
void Record_Wireless(int32_t, TSlave_wMBus *)
{
    Wireless_Calls += 1;
    if (View_Delay_Us)
        std::this_thread::sleep_for(std::chrono::microseconds(View_Delay_Us.load()));
}

const std::array<uint8_t, 16> Meter_Key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

class TWirelessScan : public TMBusTest
{
protected:
    void TearDown() override
    {
        Finish();
        View_Delay_Us = 0;
        TMBusTest::TearDown();
    }
    void Finish()
    {
        Scanner.reset();
        Fake.reset();
    }

    // The fake on 127.0.0.2:P, the scanner bound to 127.0.0.1:P; a socket
    // buffer size of the test's own in place of the scanner's.
    void Start(const QStringList &Fake_Args, int Mode, int Channel = 3, int Socket_Buffer = 0)
    {
        const uint16_t P = Free_Port();
        // The fake counts its datagrams from 1 again.
        Clock.Sends = 0;
        Clock.Pending = false;
        Fake = std::make_unique<TFakeConverter>(QStringLiteral("127.0.0.2:%1").arg(P), Clock.Control_Port, Fake_Args);
        ASSERT_EQ(Fake->Port, P) << Fake->Process.readAllStandardError().toStdString();
        Scanner = std::make_unique<TMBusScanDecode>(&Clock);
        Scanner->UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
        if (Socket_Buffer)
            Scanner->UDP().SetSocketBufferSize(Socket_Buffer);
        Scanner->Start();
        Scanner->Event_Run.SetEvent();
        Wireless_Calls = 0;
        ASSERT_TRUE(Scanner->Start_Scan_Wireless(shEthernet, QStringLiteral("127.0.0.2"), P, Mode, Channel, false,
                                                 &Record_Wireless, false));
    }

    bool Listening(int Step)
    {
        return Wait_Until([&] { return Scanner->Listening_Without_Key() || !Scanner->InScan(); }) &&
               Scanner->InScan() && Scanner->Step() == Step;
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

int Rmem_Max()
{
    QFile F(QStringLiteral("/proc/sys/net/core/rmem_max"));
    return F.open(QIODevice::ReadOnly) ? F.readAll().trimmed().toInt() : 0;
}

// The Telit key commands for a meter's identity and key.
QStringList Telit_Key(int Man, uint32_t Address, int Version, int Type, const std::array<uint8_t, 16> &Key)
{
    QStringList L{"+++", QStringLiteral("ATS461=%1\\r").arg(Man & 0xFF), QStringLiteral("ATS462=%1\\r").arg(Man >> 8)};
    for (int B = 0; B < 4; ++B)
        L << QStringLiteral("ATS%1=%2\\r").arg(463 + B).arg((Address >> (8 * B)) & 0xFF);
    L << QStringLiteral("ATS467=%1\\r").arg(Version) << QStringLiteral("ATS468=%1\\r").arg(Type);
    for (int K = 0; K < 16; ++K)
        L << QStringLiteral("ATS%1=%2\\r").arg(470 + K).arg(Key[size_t(K)]);
    return L << "ATS460=5\\r" << "ATO\\r";
}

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
        // The socket buffer was asked for: the system grants it doubled, up
        // to its cap for a user without CAP_NET_ADMIN.
        EXPECT_GE(Scanner->UDP().SocketBufferGranted(), 2 * std::min(mbus_scan::Socket_Buffer_Bytes, Rmem_Max()));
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
    EXPECT_EQ(Sent(Before), Telit_Key(0x0443, 0x12345678, 1, 7, Meter_Key));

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

// A key is a request the scanner thread takes while it listens: a stop asked
// for after the key and before the scanner took it still ends the scan (the
// module gets no key), and a key after a stop is refused.
TEST_F(TWirelessScan, StopWinsOverAKeyRequest)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls >= 1; }));

    Scanner->Event_Run.ResetEvent();
    const size_t Before = Fake->Received().size();
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    EXPECT_TRUE(Scanner->Key_Pending());
    EXPECT_EQ(Scanner->Step(), mbus_scan::Step_Telit_Listening);
    Scanner->Stop_Scan();
    EXPECT_FALSE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    Scanner->Event_Run.SetEvent();
    ASSERT_TRUE(Wait_Until([&] { return !Scanner->InScan(); }));
    EXPECT_FALSE(Scanner->Key_Pending());
    EXPECT_EQ(Sent(Before), QStringList({"Morvik_Disable_Configuration_Mode"}));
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

    // Positions 1-64 are handed out by the keys programmed; the 65th meter
    // gets none and its key is refused; a meter that has a position keeps
    // it.
    for (int I = 1; I <= 64; ++I) {
        auto *M = new TSlave_wMBus;
        M->ALA_Address = I;
        std::lock_guard G(Wireless_Slave_List.Lock);
        Wireless_Slave_List.Add(M);
    }
    for (int I = 1; I <= 63; ++I) {
        ASSERT_TRUE(Scanner->Insert_Wireless_Key(I, Meter_Key)) << I;
        ASSERT_TRUE(Listening(mbus_scan::Step_RadioCrafts_Listening)) << I;
    }
    EXPECT_EQ(Wireless_Slave_List[63]->RadioCrafts_Ind_Tab_Decript, 64);
    TKey_Refusal Why = kfNone;
    EXPECT_FALSE(Scanner->Insert_Wireless_Key(64, Meter_Key, &Why));
    EXPECT_EQ(Why, kfNo_Position);
    EXPECT_EQ(Wireless_Slave_List[64]->RadioCrafts_Ind_Tab_Decript, 0);
    const size_t Again = Fake->Received().size();
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    ASSERT_TRUE(Listening(mbus_scan::Step_RadioCrafts_Listening));
    EXPECT_EQ(Wireless_Slave_List[0]->RadioCrafts_Ind_Tab_Decript, 1);
    EXPECT_EQ(Sent(Again).mid(1, 2), QStringList({"42", "01"}));
    ASSERT_TRUE(Stop_And_Wait());
    // Outside listening a key is refused and takes no position.
    EXPECT_FALSE(Scanner->Insert_Wireless_Key(64, Meter_Key, &Why));
    EXPECT_EQ(Why, kfNot_Listening);
    EXPECT_EQ(Wireless_Slave_List[64]->RadioCrafts_Ind_Tab_Decript, 0);
}

// A key entered for a second meter while the first meter's key is being
// programmed is refused before it changes anything: the module gets the
// first meter's identity and key, the second meter is neither keyed nor
// given a key-table position, and its key goes in once listening resumes.
TEST_F(TWirelessScan, KeyEnteredDuringAnotherKeysProgramming)
{
    const auto T = Telegrams();
    const std::array<uint8_t, 16> Other_Key = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                                               0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
    struct Case { const char *Mode; int Listen; };
    for (const Case &C : {Case{"telit", mbus_scan::Step_Telit_Listening},
                          Case{"radiocrafts", mbus_scan::Step_RadioCrafts_Listening}}) {
        SCOPED_TRACE(C.Mode);
        Wireless_Slave_List.Clear();
        Start({QStringLiteral("--mode"), QString::fromLatin1(C.Mode)}, 5);
        ASSERT_TRUE(Listening(C.Listen));
        // Meter 0 (12345678, "ABC") and meter 1 (87654321 behind a long header).
        Telegram(T.at(QStringLiteral("mode5_ell ") + C.Mode));
        ASSERT_TRUE(Wait_Until([] { return Wireless_Calls >= 1; }));
        Telegram(T.at(QStringLiteral("plain_long_tpl ") + C.Mode));
        ASSERT_TRUE(Wait_Until([] { return Wireless_Calls >= 2; }));
        ASSERT_EQ(Wireless_Slave_List.Count(), 2);

        // The loop waits after its pass, so the programming cannot end
        // between the two keys.
        Scanner->Event_Run.ResetEvent();
        const size_t Before = Fake->Received().size();
        ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
        TKey_Refusal Why = kfNone;
        EXPECT_FALSE(Scanner->Insert_Wireless_Key(1, Other_Key, &Why));
        EXPECT_EQ(Why, kfBusy);
        {
            std::lock_guard G(Wireless_Slave_List.Lock);
            EXPECT_FALSE(Wireless_Slave_List[1]->Enable_Key);
            EXPECT_EQ(Wireless_Slave_List[1]->Key, (std::array<uint8_t, 16>{}));
            EXPECT_LE(Wireless_Slave_List[1]->RadioCrafts_Ind_Tab_Decript, 0);
        }
        // The programming sends what the meter was when its key went in,
        // whatever becomes of the list meanwhile.
        std::vector<std::unique_ptr<TSlave_wMBus>> Kept;
        {
            std::lock_guard G(Wireless_Slave_List.Lock);
            while (Wireless_Slave_List.Count() > 0)
                Kept.emplace_back(static_cast<TSlave_wMBus *>(Wireless_Slave_List.Extract(Wireless_Slave_List[0])));
        }
        Scanner->Event_Run.SetEvent();
        ASSERT_TRUE(Wait_Until([&] {
            return (Scanner->Step() == C.Listen && !Scanner->Key_Pending()) || !Scanner->InScan();
        }));
        ASSERT_TRUE(Scanner->InScan());
        {
            std::lock_guard G(Wireless_Slave_List.Lock);
            for (auto &M : Kept)
                Wireless_Slave_List.Add(M.release());
        }
        const QStringList First = Sent(Before);
        if (C.Listen == mbus_scan::Step_Telit_Listening) {
            EXPECT_EQ(First, Telit_Key(0x0443, 0x12345678, 1, 7, Meter_Key));
        } else {
            EXPECT_EQ(First, QStringList({"00", "42", "01", "78 56 34 12 43 04 01 07", "4B", "01",
                                          "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", "41", "01", "00 40",
                                          "58"}));
        }

        // Listening again: the second meter's key goes in, at the next
        // key-table position.
        const size_t Second = Fake->Received().size();
        ASSERT_TRUE(Scanner->Insert_Wireless_Key(1, Other_Key));
        ASSERT_TRUE(Wait_Until([&] { return Sent(Second).contains(C.Listen == 134 ? "ATO\\r" : "58"); }));
        ASSERT_TRUE(Listening(C.Listen));
        if (C.Listen == mbus_scan::Step_Telit_Listening) {
            EXPECT_EQ(Sent(Second), Telit_Key(0x0444, 0x87654321, 2, 4, Other_Key));
        } else {
            EXPECT_EQ(Sent(Second).mid(0, 4), QStringList({"00", "42", "02", "21 43 65 87 44 04 02 04"}));
            EXPECT_EQ(Wireless_Slave_List[1]->RadioCrafts_Ind_Tab_Decript, 2);
        }
        EXPECT_TRUE(Wireless_Slave_List[1]->Enable_Key);
        ASSERT_TRUE(Stop_And_Wait());
        Finish();
    }
}

// While a key is programmed only the module's replies count: a telegram the
// module forwarded just before its "OK" is no answer, and the programming
// goes through.
TEST_F(TWirelessScan, TelegramDuringKeyProgrammingIsNoAnswer)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls > 0; }));
    Fake->Command(Clock.Control, "precede " + T.at("plain_short_tpl telit"));
    const size_t Before = Fake->Received().size();
    const int Heard = Clock.Datagrams;
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    ASSERT_TRUE(Wait_Until([&] { return Sent(Before).contains("ATO\\r"); }));
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    EXPECT_GT(Clock.Datagrams, Heard + 1) << "the telegram came";
    EXPECT_EQ(Sent(Before), Telit_Key(0x0443, 0x12345678, 1, 7, Meter_Key));
    EXPECT_EQ(Scanner->Key_Failures(), 0);
    EXPECT_TRUE(Scanner->InScan());
    ASSERT_TRUE(Stop_And_Wait());
    EXPECT_EQ(Scanner->Result(), 1);
}

// Telegrams forwarded before every reply of the module, the closing ATO's
// too: none of them is taken for the reply, the key goes in and the scan
// listens on; the count of telegrams received is theirs, not the replies'.
TEST_F(TWirelessScan, TelegramBeforeEveryReplyOfAKeyProgramming)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    EXPECT_EQ(Scanner->Received_Telegrams(), 0u) << "the set-up's replies are no telegrams";
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls > 0; }));
    Fake->Command(Clock.Control, "precede-all " + T.at("plain_short_tpl telit"));
    const size_t Before = Fake->Received().size();
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    const QStringList Expected = Telit_Key(0x0443, 0x12345678, 1, 7, Meter_Key);
    ASSERT_TRUE(Wait_Until([&] { return Sent(Before).size() == Expected.size(); }));
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    EXPECT_EQ(Sent(Before), Expected);
    EXPECT_EQ(Scanner->Key_Failures(), 0);
    EXPECT_EQ(Scanner->Result(), 1);
    EXPECT_EQ(Scanner->Received_Telegrams(), uint64_t(1 + Expected.size()));
    EXPECT_GT(Scanner->Received_Datagrams(), Scanner->Received_Telegrams());
    ASSERT_TRUE(Stop_And_Wait());
    EXPECT_EQ(Scanner->Result(), 1);
    EXPECT_EQ(Scanner->Failed_Step(), -1);
}

// An error after listening began ends the scan through its closing steps;
// the step and the error are kept for the window, and so are the meters.
TEST_F(TWirelessScan, ErrorAfterListeningNamesItsStep)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    Telegram(T.at("mode5_ell telit"));
    ASSERT_TRUE(Wait_Until([] { return Wireless_Calls > 0; }));
    Clock.Fail_At = Clock.Sends + 1;
    ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
    ASSERT_TRUE(Wait_Until([&] { return !Scanner->InScan(); }));
    EXPECT_EQ(Scanner->Result(), 2);
    EXPECT_TRUE(Scanner->Listened());
    EXPECT_EQ(Scanner->Failed_Step(), mbus_scan::First_Telit_Key_Step);
    EXPECT_EQ(Scanner->Failure(), "Cannot send: Network is unreachable");
    EXPECT_EQ(Wireless_Slave_List.Count(), 1);
}

// A module that refuses the key costs the key, not the session: the Telit is
// told to leave its command mode, the RadioCrafts its configuration, the scan
// listens on with its meters, and the next key goes in.
TEST_F(TWirelessScan, FailedKeyProgrammingKeepsListening)
{
    const auto T = Telegrams();
    struct Case { const char *Mode; int Listen; const char *Back; };
    for (const Case &C : {Case{"telit", mbus_scan::Step_Telit_Listening, "ATO\\r"},
                          Case{"radiocrafts", mbus_scan::Step_RadioCrafts_Listening, "58"}}) {
        SCOPED_TRACE(C.Mode);
        Wireless_Slave_List.Clear();
        Start({QStringLiteral("--mode"), QString::fromLatin1(C.Mode)}, 5);
        ASSERT_TRUE(Listening(C.Listen));
        Telegram(T.at(QStringLiteral("mode5_ell ") + C.Mode));
        ASSERT_TRUE(Wait_Until([] { return Wireless_Calls >= 1; }));
        Fake->Command(Clock.Control, "err");
        const size_t Before = Fake->Received().size();
        ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
        ASSERT_TRUE(Wait_Until([&] { return Scanner->Key_Failures() == 1; }));
        ASSERT_TRUE(Listening(C.Listen));
        EXPECT_EQ(Sent(Before).size(), 2) << Sent(Before).join(' ').toStdString();
        EXPECT_EQ(Sent(Before).last(), C.Back);
        EXPECT_TRUE(Scanner->InScan());
        EXPECT_EQ(Scanner->Result(), 1);
        EXPECT_TRUE(Scanner->Listened());
        EXPECT_EQ(Scanner->Key_Programming().Address, 0x12345678);

        // Telegrams are heard again, and the key can be given once more.
        const int Calls = Wireless_Calls;
        Telegram(T.at(QStringLiteral("plain_long_tpl ") + C.Mode));
        ASSERT_TRUE(Wait_Until([&] { return Wireless_Calls > Calls; }));
        EXPECT_EQ(Wireless_Slave_List.Count(), 2);
        ASSERT_TRUE(Scanner->Insert_Wireless_Key(0, Meter_Key));
        ASSERT_TRUE(Wait_Until([&] { return !Scanner->Key_Pending() && Scanner->Step() == C.Listen; }));
        EXPECT_EQ(Scanner->Key_Failures(), 1);
        ASSERT_TRUE(Stop_And_Wait());
        Finish();
    }
}

// A burst of 10,000 telegrams faster than the view takes them: what the
// socket could not hold is counted, and every telegram is either taken in
// or counted as lost; the scan result keeps the count after the scan.
TEST_F(TWirelessScan, BurstOfTelegramsCountsWhatWasLost)
{
    const auto T = Telegrams();
    Start({QStringLiteral("--mode"), QStringLiteral("telit")}, 5, 3, 64 * 1024);
    ASSERT_TRUE(Listening(mbus_scan::Step_Telit_Listening));
    View_Delay_Us = 50;
    const uint64_t Received_Before = Scanner->Received_Datagrams();
    EXPECT_EQ(Scanner->Lost_Datagrams(), 0u);
    Fake->Command(Clock.Control, "burst 10000 " + T.at("plain_short_tpl telit"));
    auto Accounted = [&] { return Scanner->Received_Datagrams() - Received_Before + Scanner->Lost_Datagrams(); };
    ASSERT_TRUE(Wait_Until([&] { return Accounted() >= 10000; }, 120)) << Accounted();
    const uint64_t Lost = Scanner->Lost_Datagrams();
    EXPECT_EQ(Accounted(), 10000u);
    EXPECT_GT(Lost, 0u);
    EXPECT_EQ(Wireless_Slave_List.Count(), 1);
    View_Delay_Us = 0;
    ASSERT_TRUE(Stop_And_Wait());
    EXPECT_EQ(Scanner->Lost_Datagrams(), Lost);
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
