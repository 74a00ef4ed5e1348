// The wired scan against the fake converter: the frames it sends in order,
// the meters it finds, the progress it reports, stop, abort and pacing.

#include "scanner_harness.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace scanner_test;

class TWiredScan : public TMBusTest
{
protected:
    void TearDown() override
    {
        Scanner.reset();
        Fake.reset();
        Progress = nullptr;
        TMBusTest::TearDown();
    }

    // Starts the fake and the scanner (running, gate open) on a clock.
    void Start(TScanClock *Clock, uint16_t Control_Port, const QStringList &Fake_Args, bool Run = true)
    {
        Fake = std::make_unique<TFakeConverter>(QStringLiteral("127.0.0.1:0"), Control_Port, Fake_Args);
        ASSERT_NE(Fake->Port, 0) << Fake->Process.readAllStandardError().toStdString();
        Scanner = std::make_unique<TMBusScanDecode>(Clock);
        Scanner->Converter_Port = Fake->Port;
        Scanner->UDP().DefaultBindIP = QStringLiteral("127.0.0.1");
        Progress = &Calls;
        if (Run)
            Run_Thread();
    }

    void Run_Thread()
    {
        Scanner->Start();
        Scanner->Event_Run.SetEvent();
    }

    bool Scan(TScanType Type, int Baud = 38400, bool AppReset = false, bool SndNke = false, int CutAfter = 0,
              bool FixC = false, uint8_t FixValue = 0)
    {
        return Scanner->Start_Scan(Type, shEthernet, QStringLiteral("127.0.0.1"), Baud, 1, AppReset, SndNke, CutAfter,
                                   FixC, FixValue, false, &Record_Progress);
    }

    bool Wait_End(int Seconds = 60)
    {
        return Wait_Until([&] { return !Scanner->InScan(); }, Seconds);
    }

    // The fake's datagrams as hexadecimal texts.
    QStringList Sent() const
    {
        QStringList L;
        for (const TReceived &R : Fake->Received())
            L << QString::fromLatin1(R.Bytes.toHex(' ').toUpper());
        return L;
    }

    std::vector<std::tuple<int, int, int, int>> Progress_Calls()
    {
        std::lock_guard G(Calls.Lock);
        return Calls.Calls;
    }

    TProgress Calls;
    // The clocks outlive the scanner that uses them.
    TLockstepClock Lockstep;
    TScaledClock Scaled{10};
    std::unique_ptr<TFakeConverter> Fake;
    std::unique_ptr<TMBusScanDecode> Scanner;
};

const QString Enable = QStringLiteral("Morvik_Enable_Analyzer_Mode");
const QString Disable = QStringLiteral("Morvik_Disable_Analyzer_Mode");

QString HexText(const char *Text)
{
    return QString::fromLatin1(QByteArray(Text).toHex(' ').toUpper());
}

// A converter that never answers: after the configuration wait Result is 2,
// the closing command goes out three times, about a second apart (measured
// at the fake, at ten times the pace), and no progress is reported.
TEST_F(TWiredScan, SilentConverter)
{
    Start(&Scaled, Lockstep.Control_Port, {QStringLiteral("--mode"), QStringLiteral("silent")});
    ASSERT_TRUE(Scan(saPrimaryAddress));
    ASSERT_TRUE(Wait_End(20));
    EXPECT_EQ(Scanner->Result(), 2);
    EXPECT_FALSE(Scanner->UDP().Active());
    EXPECT_TRUE(Progress_Calls().empty());
    const std::vector<TReceived> R = Fake->Received();
    ASSERT_EQ(R.size(), 4u);
    EXPECT_EQ(R[0].Bytes, Enable.toLatin1());
    for (size_t I = 1; I < 4; ++I) {
        EXPECT_EQ(R[I].Bytes, Disable.toLatin1());
        // Milliseconds at the real pace, from the kernel's receive stamps;
        // a loaded machine may still send one request late.
        const double Gap = (R[I].Time - R[I - 1].Time) * 10 * 1000;
        EXPECT_GE(Gap, 1000 - 300) << I;
        EXPECT_LE(Gap, 1000 + 1000) << I;
    }
}

TEST_F(TWiredScan, RefusedEnableEndsWithResultTwo)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--refuse-enable")});
    ASSERT_TRUE(Scan(saPrimaryAddress));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 2);
    EXPECT_EQ(Sent(), QStringList({HexText("Morvik_Enable_Analyzer_Mode"), HexText("Morvik_Disable_Analyzer_Mode")}));
    EXPECT_TRUE(Progress_Calls().empty());
}

// An empty line: one "not found" per address 0-250, then the end report.
TEST_F(TWiredScan, PrimarySearchOverAnEmptyLine)
{
    Start(&Lockstep, Lockstep.Control_Port, {});
    ASSERT_TRUE(Scan(saPrimaryAddress, 2400));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 1);
    const auto C = Progress_Calls();
    ASSERT_EQ(C.size(), 253u);
    EXPECT_EQ(C.front(), std::make_tuple(1, 0, 0, 1));
    for (int A = 0; A <= 250; ++A)
        EXPECT_EQ(C[size_t(A) + 1], std::make_tuple(2, A, 0, 1));
    EXPECT_EQ(C.back(), std::make_tuple(3, 0, 0, 1));
    const QStringList S = Sent();
    ASSERT_EQ(S.size(), 2 + 1 + 251 + 1);
    EXPECT_EQ(S[0], HexText("Morvik_Enable_Analyzer_Mode"));
    EXPECT_EQ(S[1], HexText("Morvik_S_M:") + " 00 00 09 60 2C 02");
    EXPECT_EQ(S[2], "10 40 FF 3F 16");
    EXPECT_EQ(S[3], "10 7B 00 7B 16");
    EXPECT_EQ(S[253], "10 7B FA 75 16");
    EXPECT_EQ(S.last(), HexText("Morvik_Disable_Analyzer_Mode"));
    EXPECT_EQ(Wired_Slave_List.Count(), 0);
}

// Meters at 1 and 5, the second answering two frames: REQ_UD2 goes to 5
// with C 7B, then 5B; both meters are in the list with all their records.
TEST_F(TWiredScan, MetersAtTwoAddressesOneWithTwoFrames)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678"),
                                       QStringLiteral("--meter"), QStringLiteral("5:87654321:2")});
    QTemporaryDir Dir;
    Scanner->SaveXMLFile = Dir.filePath(QStringLiteral("report.xml"));
    Calls.Then = [&](int Phase, int Address, int, int) {
        if (Phase == 2 && Address == 6)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saPrimaryAddress, 38400, false, false, 5));
    ASSERT_TRUE(Wait_End());
    const QStringList S = Sent();
    const QStringList Polls = S.filter(QRegularExpression("^10 [57]B 0[1-6] "));
    EXPECT_EQ(Polls, QStringList({"10 7B 01 7C 16", "10 7B 02 7D 16", "10 7B 03 7E 16", "10 7B 04 7F 16",
                                  "10 7B 05 80 16", "10 5B 05 60 16", "10 7B 06 81 16"}));
    const auto C = Progress_Calls();
    ASSERT_GE(C.size(), 8u);
    EXPECT_EQ(C[1], std::make_tuple(2, 0, 0, 1));
    EXPECT_EQ(C[2], std::make_tuple(2, 1, 1, 1));
    EXPECT_EQ(C[6], std::make_tuple(2, 5, 1, 1));
    EXPECT_EQ(C.back(), std::make_tuple(3, 0, 0, 1));
    ASSERT_EQ(Wired_Slave_List.Count(), 2);
    EXPECT_EQ(Wired_Slave_List[0]->Primary_Addresss, 1);
    EXPECT_EQ(Wired_Slave_List[0]->Secondary_Addresss, "12345678");
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 2);
    EXPECT_EQ(Wired_Slave_List[1]->Primary_Addresss, 5);
    EXPECT_EQ(Wired_Slave_List[1]->Secondary_Addresss, "87654321");
    ASSERT_EQ(Wired_Slave_List[1]->List_Var.Count(), 4);
    EXPECT_EQ(Wired_Slave_List[1]->List_Var[0]->ValueStr, "15.271");
    EXPECT_EQ(Wired_Slave_List[1]->List_Var[2]->ValueStr, "15.272");

    // The end-of-scan report, asked for by a path.
    QFile Report(Scanner->SaveXMLFile);
    ASSERT_TRUE(Report.open(QIODevice::ReadOnly));
    const QString X = QString::fromUtf8(Report.readAll());
    EXPECT_TRUE(X.startsWith("<SCAN_M-Bus_Wired><Node Primary_Address=\"1\" Secondary_Address=\"12345678\" "
                             "Manufacturer=\"ABC (1091)\" Version=\"1\" Type=\"7\"><Variable Value=\"15.271\""));
    EXPECT_EQ(X.count("<Node "), 2);
    EXPECT_EQ(X.count("<Variable "), 6);
    EXPECT_TRUE(X.contains("<VIF>$13</VIF>"));
}

// A meter whose last record runs past its frame (with a right checksum):
// what can be read is kept and the scan goes on to its end.
TEST_F(TWiredScan, MalformedAnswerDoesNotStopTheScan)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678:1:bad"),
                                             QStringLiteral("--meter"), QStringLiteral("2:12345679")});
    Calls.Then = [&](int Phase, int Address, int, int) {
        if (Phase == 2 && Address == 2)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saPrimaryAddress));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 1);
    ASSERT_EQ(Wired_Slave_List.Count(), 2);
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 2);
    EXPECT_EQ(Progress_Calls().back(), std::make_tuple(3, 0, 0, 1));
}

// An error inside a step (here: a converter address the endpoint cannot
// send to) ends the scan through its closing steps instead of leaving it
// running for ever.
TEST_F(TWiredScan, ErrorInAStepEndsTheScan)
{
    Start(&Lockstep, Lockstep.Control_Port, {});
    ASSERT_TRUE(Scanner->Start_Scan(saPrimaryAddress, shEthernet, QStringLiteral("converter"), 2400, 1, false, false,
                                    0, false, 0, false, &Record_Progress));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 2);
    EXPECT_FALSE(Scanner->UDP().Active());
    EXPECT_TRUE(Fake->Received().empty());
}

// The options: an application reset and SND_NKE before each request (an
// answer or silence both go on), the fixed "0x5X" C field, and Cut_After 1
// reading one frame of a meter that has two.
TEST_F(TWiredScan, OptionsAndFixedCField)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678:2")});
    Calls.Then = [&](int Phase, int Address, int, int) {
        if (Phase == 2 && Address == 1)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saPrimaryAddress, 38400, true, true, 1, true, 0));
    ASSERT_TRUE(Wait_End());
    const QStringList S = Sent();
    ASSERT_GE(S.size(), 10);
    EXPECT_EQ(S.mid(2, 7), QStringList({"10 40 FF 3F 16", "68 03 03 68 53 00 50 A3 16", "10 40 00 40 16",
                                        "10 5B 00 5B 16", "68 03 03 68 53 01 50 A4 16", "10 40 01 41 16",
                                        "10 5B 01 5C 16"}));
    EXPECT_EQ(S[9], HexText("Morvik_Disable_Analyzer_Mode"));
    ASSERT_EQ(Wired_Slave_List.Count(), 1);
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 2);
}

// Secondary search over 12345678, 12345679 and 87654321: the collision at
// "1" leads down digit by digit; both 1234567x answer alone at the last
// digit; 87654321 is found at the first digit.
TEST_F(TWiredScan, SecondarySearchOverThreeIdentifiers)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678"),
                                       QStringLiteral("--meter"), QStringLiteral("2:12345679"),
                                       QStringLiteral("--meter"), QStringLiteral("3:87654321")});
    ASSERT_TRUE(Scan(saSecondaryAddress));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 1);
    const auto C = Progress_Calls();
    const std::vector<std::tuple<int, int, int, int>> Expected = {
        {1, 0, 0, 2}, {2, 0x12345678, 1, 2}, {2, 0x12345679, 1, 2}, {2, int32_t(0x87654321u), 1, 2}, {3, 0, 0, 2}};
    EXPECT_EQ(C, Expected);
    ASSERT_EQ(Wired_Slave_List.Count(), 3);
    EXPECT_EQ(Wired_Slave_List[2]->Secondary_Addresss, "87654321");

    // The selections, as the identification digits they ask for.
    // The four identification bytes come least significant first.
    QStringList Digits;
    for (const TReceived &R : Fake->Received()) {
        if (R.Bytes.size() == 17 && uint8_t(R.Bytes[6]) == 0x52) {
            QByteArray Id = R.Bytes.mid(7, 4);
            std::reverse(Id.begin(), Id.end());
            Digits << QString::fromLatin1(Id.toHex().toUpper());
        }
    }
    ASSERT_GE(Digits.size(), 20);
    EXPECT_EQ(Digits.mid(0, 3), QStringList({"0FFFFFFF", "1FFFFFFF", "10FFFFFF"}));
    EXPECT_TRUE(Digits.contains("12345678"));
    EXPECT_TRUE(Digits.contains("12345679"));
    EXPECT_TRUE(Digits.contains("8FFFFFFF"));
    EXPECT_FALSE(Digits.contains("87FFFFFF")); // found alone at the first digit
    EXPECT_EQ(Digits.last(), "9FFFFFFF");
    // Every meter read after its selection with REQ_UD2 to FD.
    EXPECT_EQ(Sent().filter("10 7B FD 78 16").size(), 3);
}

TEST_F(TWiredScan, StopDuringSecondarySearchGivesNoEndReport)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678")});
    Calls.Then = [&](int Phase, int, int, int) {
        if (Phase == 2)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saSecondaryAddress));
    ASSERT_TRUE(Wait_End());
    const auto C = Progress_Calls();
    ASSERT_EQ(C.size(), 2u);
    EXPECT_EQ(C[1], std::make_tuple(2, 0x12345678, 1, 2));
    EXPECT_EQ(Sent().last(), HexText("Morvik_Disable_Analyzer_Mode"));
}

// An abort during the opening goes to the closing command at once.
TEST_F(TWiredScan, AbortDuringOpening)
{
    Start(&Lockstep, Lockstep.Control_Port, {QStringLiteral("--mode"), QStringLiteral("silent")}, false);
    ASSERT_TRUE(Scan(saPrimaryAddress));
    Scanner->Abort_Scan();
    Run_Thread();
    ASSERT_TRUE(Wait_End());
    const QStringList S = Sent();
    EXPECT_EQ(S, QStringList(3, HexText("Morvik_Disable_Analyzer_Mode")));
    EXPECT_TRUE(Progress_Calls().empty());
}

// The pauses and waits, measured at the fake at ten times the real pace.
TEST_F(TWiredScan, PausesBeforeEveryRequestAtTheRealPace)
{
    Start(&Scaled, Lockstep.Control_Port, {QStringLiteral("--meter"), QStringLiteral("1:12345678")});
    Calls.Then = [&](int Phase, int Address, int, int) {
        if (Phase == 2 && Address == 1)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saPrimaryAddress, 38400, false, true));
    ASSERT_TRUE(Wait_End(30));
    const std::vector<TReceived> R = Fake->Received();
    // Enable, line, SND_NKE FF, then SND_NKE and REQ_UD2 for 0 and 1, disable.
    ASSERT_EQ(R.size(), 8u);
    // The slack allows 15 ms of real delivery jitter on a loaded machine
    // (150 ms at this pace): still far less than any pause or wait, so a
    // missing one fails.
    const double Slack = 150;
    for (size_t I = 3; I < 7; ++I) {
        const double Gap = (R[I].Time - R[I - 1].Time) * 10 * 1000;
        EXPECT_GE(Gap, 500 - Slack) << I; // the 500 ms pause before every request
    }
    // Address 0 is silent: its SND_NKE waits the short time-out (458 ms at
    // 38400 baud) and its REQ_UD2 the long one (534 ms) before the next pause.
    EXPECT_GE((R[4].Time - R[3].Time) * 10000, 458 + 500 - Slack);
    EXPECT_GE((R[5].Time - R[4].Time) * 10000, 534 + 500 - Slack);
    ASSERT_EQ(Wired_Slave_List.Count(), 1);
}

// Answers belong to their requests. Address 3 floods stray datagrams
// (noise, acknowledgements, texts, frames of other meters and a broken
// frame) before its meter answers; address 5's meter answers only after
// its time-out, during the poll of 6; a stranger on another port sends a
// frame "from" address 6; address 7 floods strays with no meter behind it.
// Each meter is found at its own address or not at all, nothing is found
// where no meter is, and the progress agrees with the slave list.
TEST_F(TWiredScan, AnswersMatchedToTheirRequests)
{
    Start(&Lockstep, Lockstep.Control_Port,
          {"--meter", "3:12345603", "--junk", "3:40", "--meter", "5:12345605", "--late", "5", "--stranger", "6",
           "--junk", "7:25", "--meter", "8:12345608"});
    Calls.Then = [&](int Phase, int Address, int, int) {
        if (Phase == 2 && Address == 9)
            Scanner->Stop_Scan();
    };
    ASSERT_TRUE(Scan(saPrimaryAddress, 38400));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 1);
    std::vector<std::tuple<int, int, int, int>> Expected = {{1, 0, 0, 1}};
    for (int A = 0; A <= 9; ++A)
        Expected.emplace_back(2, A, A == 3 || A == 8 ? 1 : 0, 1);
    Expected.emplace_back(3, 0, 0, 1);
    EXPECT_EQ(Progress_Calls(), Expected);
    ASSERT_EQ(Wired_Slave_List.Count(), 2);
    EXPECT_EQ(Wired_Slave_List[0]->Primary_Addresss, 3);
    EXPECT_EQ(Wired_Slave_List[0]->Secondary_Addresss, "12345603");
    EXPECT_EQ(Wired_Slave_List[0]->List_Var.Count(), 2);
    EXPECT_EQ(Wired_Slave_List[1]->Primary_Addresss, 8);
    EXPECT_EQ(Wired_Slave_List[1]->Secondary_Addresss, "12345608");
    // Every stray and the late answer came in, and none was taken.
    EXPECT_GE(Scanner->Received_Datagrams(), 40u + 25u + 1u);
}

// A converter that answers everything with a wrong text: the opening is
// refused, and its chatter during the closing uses up no try: the three
// closing commands stay a second apart (at ten times the pace).
TEST_F(TWiredScan, StrayDatagramsUseUpNoClosingTry)
{
    Start(&Scaled, Lockstep.Control_Port, {QStringLiteral("--mode"), QStringLiteral("chatter")});
    ASSERT_TRUE(Scan(saPrimaryAddress));
    ASSERT_TRUE(Wait_End(20));
    EXPECT_EQ(Scanner->Result(), 2);
    const std::vector<TReceived> R = Fake->Received();
    ASSERT_EQ(R.size(), 4u);
    for (size_t I = 2; I < 4; ++I) {
        EXPECT_EQ(R[I].Bytes, Disable.toLatin1());
        // At once (one loop pass) would be 40 ms; a loaded machine may
        // shorten a gap measured at the fake.
        const double Gap = (R[I].Time - R[I - 1].Time) * 10 * 1000;
        EXPECT_GE(Gap, 1000 - 300) << I;
    }
}

// A send error in the line settings (step 300) still closes the analyzer
// mode: the converter is never left in it.
TEST_F(TWiredScan, SendErrorInTheLineSettingsStillCloses)
{
    // The second send (the line settings) fails.
    Lockstep.Fail_At = 2;
    Start(&Lockstep, Lockstep.Control_Port, {});
    ASSERT_TRUE(Scan(saPrimaryAddress));
    ASSERT_TRUE(Wait_End());
    EXPECT_EQ(Scanner->Result(), 2);
    EXPECT_FALSE(Scanner->UDP().Active());
    const QStringList S = Sent();
    ASSERT_EQ(S.size(), 3);
    EXPECT_TRUE(S[1].startsWith(HexText("Morvik_S_M:")));
    EXPECT_EQ(S[2], HexText("Morvik_Disable_Analyzer_Mode"));
    EXPECT_TRUE(Progress_Calls().empty());
}

} // namespace
