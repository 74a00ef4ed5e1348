#include "shell/about_info.h"
#include "core/language.h"
#include "shell/version_check.h"
#include "support/http_stub.h"

#include "platform/os/process.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace {

// Configures a stand-in as the version service for one test.
class TBaseUrl
{
public:
    explicit TBaseUrl(const QString &Base) : m_before(Version_Service) { Version_Service = Base; }
    ~TBaseUrl() { Version_Service = m_before; }

private:
    QString m_before;
};

bool Check_Against(const QByteArray &Body, int Type = 19)
{
    THttpStub Server(THttpStub::Answer(Body));
    TBaseUrl Base(QString::fromLatin1(Server.Base_Url()));
    return Check_Version(Type);
}

} // namespace

TEST(ConvVersion, TakesCharacters1345AfterTheFirstBlank)
{
    const struct {
        const char *Text;
        int Number;
    } Cases[] = {
        {"1.207", 1207},      {"VER. 1.208", 1208}, {"VER. 2.1", 21},    {"ver. 1.300", 1300},
        {"VER.   1.207  ", 1207}, // trimmed after the first blank
        {" VER. 1.207", -1},      // a leading blank is the first blank
        {"1x207", 1207},      // character 2 is skipped whatever it is
        {"VER. 0.000", 0},    {"1.2075", 1207},     {"7", 7},
        {"", -1},             {"VER. ", -1},        {"VER. a.bcd", -1},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Conv_Version(QString::fromLatin1(C.Text)), C.Number) << C.Text;
}

TEST(CheckVersion, AsksTheServiceWithTheModelsCodeAndComparesTheAnswer)
{
    THttpStub Server(THttpStub::Answer("ver. 1.300"));
    TBaseUrl Base(QString::fromLatin1(Server.Base_Url()));
    // Lower case in the answer still counts: only the "VER. 0.000" test upper-cases.
    EXPECT_TRUE(Check_Version(19));
    EXPECT_TRUE(Server.Last_Request().startsWith("GET /home/download/GetversionSW.asp?nomesw=TK52307 HTTP/1.0\r\n"))
        << Server.Last_Request().data();
}

TEST(CheckVersion, EqualOlderUnknownOrMalformedAnswersAreNotNewer)
{
    for (const char *Body : {"VER. 1.207", "VER. 1.206", "VER. 0.000", "ver. 0.000", "", "  \r\n", "VER. 2.1",
                             "<html>Server error</html>"})
        EXPECT_FALSE(Check_Against(Body)) << '"' << Body << '"';
    // The built-in version of each model is what counts: type 20 compares with 1.102.
    EXPECT_TRUE(Check_Against("VER. 1.103", 20));
    EXPECT_FALSE(Check_Against("VER. 1.102", 20));
}

TEST(CheckVersion, ErrorStatusAndUnreachableServiceMeanNoUpdate)
{
    {
        THttpStub Server(THttpStub::Answer("VER. 9.999", 500));
        TBaseUrl Base(QString::fromLatin1(Server.Base_Url()));
        EXPECT_FALSE(Check_Version(19));
    }
    TBaseUrl Base(QStringLiteral("http://127.0.0.1:%1").arg(THttpStub::Closed_Port()));
    const TVersionLink Link = Manual_Check_Link(Check_Version(19));
    EXPECT_TRUE(Link.Visible);
    EXPECT_EQ(Link.Text, 53);
    EXPECT_TRUE(Link.Url.isEmpty());
}

TEST(CheckVersion, SilentServiceGivesUpAfterTheTimeOut)
{
    THttpStub Server(QByteArray(), /*Silent=*/true);
    TBaseUrl Base(QString::fromLatin1(Server.Base_Url()));
    THTTP Http;
    Http.TimeoutMs = 300;
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Check_Version(Http, 19));
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    EXPECT_EQ(Server.Request_Count(), 1);
}

TEST(CheckVersion, ModelWithoutABuiltInVersionNeverAsks)
{
    THttpStub Server(THttpStub::Answer("VER. 9.999"));
    TBaseUrl Base(QString::fromLatin1(Server.Base_Url()));
    EXPECT_FALSE(Check_Version(2016));
    EXPECT_FALSE(Check_Version(5)); // no such model
    EXPECT_EQ(Server.Request_Count(), 0);
}

TEST(VersionLinks, TextsAndDownloadAnchors)
{
    TBaseUrl Base(QStringLiteral("http://maker.test"));
    const TVersionLink Newer = Manual_Check_Link(true, 19);
    EXPECT_TRUE(Newer.Visible);
    EXPECT_EQ(Newer.Text, 52);
    EXPECT_EQ(Newer.Url, "http://maker.test/home/download/download.asp#QR52307");

    const TVersionLink Timer_Newer = Timer_Check_Link(true, 19);
    EXPECT_TRUE(Timer_Newer.Visible);
    EXPECT_EQ(Timer_Newer.Text, 19);
    EXPECT_EQ(Timer_Newer.Url, Newer.Url);
    EXPECT_FALSE(Timer_Check_Link(false, 19).Visible);

    const struct {
        int Type;
        const char *Anchor;
    } Anchors[] = {{0, "QR52313"}, {16, "QR52332"}, {20, "QR52313"}, {1003, "QR52329"}, {2016, "QR52313"}};
    for (const auto &A : Anchors)
        EXPECT_EQ(Download_Anchor(A.Type), A.Anchor) << A.Type;
}

// --- The update timer ---

TEST(UpdateTimer, FirstCheckAfterAMinuteThenEveryTwoHours)
{
    uint32_t Now = 0xFFFFF000u; // the clock wraps during the test
    int Checks = 0;
    bool Answer = false;
    TUpdateTimer Timer([&] { return Now; }, [&] { ++Checks; return Answer; });
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 60000u);

    Timer.Apply_Options(true, true);
    ASSERT_TRUE(Timer.Enabled());
    Now += 59999;
    EXPECT_FALSE(Timer.Poll());
    Now += 1;
    EXPECT_TRUE(Timer.Poll());
    EXPECT_EQ(Checks, 1);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 7200000u);
    EXPECT_FALSE(Timer.Link().Visible);

    Answer = true;
    Now += 7199999;
    EXPECT_FALSE(Timer.Poll());
    Now += 1;
    EXPECT_TRUE(Timer.Poll());
    EXPECT_EQ(Checks, 2);
    EXPECT_TRUE(Timer.Link().Visible);
    EXPECT_EQ(Timer.Link().Text, 19);

    // A later check without a newer version hides the link again.
    Answer = false;
    Now += 7200000;
    EXPECT_TRUE(Timer.Poll());
    EXPECT_FALSE(Timer.Link().Visible);
}

TEST(UpdateTimer, RunsOnlyWithBothInternetOptions)
{
    uint32_t Now = 0;
    int Checks = 0;
    TUpdateTimer Timer([&] { return Now; }, [&] { ++Checks; return false; });
    for (const auto &[Internet, Update] : {std::pair{false, false}, {true, false}, {false, true}}) {
        Timer.Apply_Options(Internet, Update);
        EXPECT_FALSE(Timer.Enabled());
        Now += 10000000;
        EXPECT_FALSE(Timer.Poll());
    }
    EXPECT_EQ(Checks, 0);

    // Switching on starts the wait from now; switching on again keeps it.
    Timer.Apply_Options(true, true);
    Now += 30000;
    Timer.Apply_Options(true, true);
    Now += 30000;
    EXPECT_TRUE(Timer.Poll());
    // Off after OK in the options dialog: no more checks; the interval stays.
    Timer.Apply_Options(true, false);
    Now += 100000000;
    EXPECT_FALSE(Timer.Poll());
    EXPECT_EQ(Timer.Interval(), 7200000u);
    EXPECT_EQ(Checks, 1);
}

TEST(UpdateTimer, IsStoppedWhileTheCheckRuns)
{
    uint32_t Now = 0;
    int Checks = 0;
    TUpdateTimer *Self = nullptr;
    bool Enabled_During_Check = true;
    TUpdateTimer Timer([&] { return Now; },
                       [&] {
                           ++Checks;
                           Enabled_During_Check = Self->Enabled();
                           // Window messages pumped during a slow query may fire the timer again.
                           Now += 100000000;
                           EXPECT_FALSE(Self->Poll());
                           Self->Tick();
                           return false;
                       });
    Self = &Timer;
    int Changes = 0;
    Timer.OnChange = [&] { ++Changes; };
    Timer.Apply_Options(true, true);
    Now += 60000;
    EXPECT_TRUE(Timer.Poll());
    EXPECT_EQ(Checks, 1);
    EXPECT_FALSE(Enabled_During_Check);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_GE(Changes, 3); // on, off for the tick, on again
}

TEST(UpdateTimer, ExceptionInTheCheckCountsAsNoUpdate)
{
    uint32_t Now = 0;
    TUpdateTimer Timer([&] { return Now; }, []() -> bool { throw std::runtime_error("boom"); });
    Timer.Apply_Options(true, true);
    Now += 60000;
    EXPECT_NO_THROW(Timer.Poll());
    EXPECT_FALSE(Timer.Link().Visible);
    EXPECT_TRUE(Timer.Enabled());
}

// --- About ---

TEST(About, TextsPerType)
{
    TAboutInfo Info;
    ASSERT_TRUE(About_Info(19, Info));
    EXPECT_EQ(Info.Title, "BACnet / SNMP Manager - Converter");
    EXPECT_EQ(Info.Software_Code, "TK52307");
    EXPECT_EQ(Info.Version, "1.207");
    EXPECT_EQ(Info.Document_Code, "DC52307");
    EXPECT_FALSE(Info.Partner_Logo);

    ASSERT_TRUE(About_Info(2016, Info));
    EXPECT_EQ(Info.Title, "Gateway BACnet IP/MS TP server - KNX TP");
    EXPECT_EQ(Info.Software_Code, "RX-TV-QP7-LM");
    EXPECT_EQ(Info.Version, "1.012");
    EXPECT_EQ(Info.Document_Code, "DCTVQP7LM");
    EXPECT_TRUE(Info.Partner_Logo);

    // The About box and the version check keep separate versions for type 20.
    ASSERT_TRUE(About_Info(20, Info));
    EXPECT_EQ(Info.Version, "2.001");
    EXPECT_EQ(Info.Document_Code, "DCZQR001");

    // A type without a row leaves the labels as they were, with the maker's logo.
    TAboutInfo Kept = Info;
    EXPECT_FALSE(About_Info(5, Kept));
    EXPECT_EQ(Kept.Title, Info.Title);
    EXPECT_FALSE(Kept.Partner_Logo);
}

TEST(About, ProductPageOpensForMakerModelsOnly)
{
    // The page lies at the address the web labels show, whatever version
    // service is configured.
    TBaseUrl Base(QStringLiteral("http://maker.test"));
    const QString Site = QStringLiteral("http://") + Maker_Web_Address();
    EXPECT_EQ(Product_Page_Link(19), Site + "/home/product.asp?frompg=TK52307");
    EXPECT_EQ(Product_Page_Link(1001), Site + "/home/product.asp?frompg=TK52328");
    EXPECT_TRUE(Product_Page_Link(2016).isEmpty());
    EXPECT_TRUE(Product_Page_Link(5).isEmpty());

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Log = Dir.filePath(QStringLiteral("opened.txt"));
    const QString Opener = Dir.filePath(QStringLiteral("fake-open"));
    {
        QFile F(Opener);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"%1\"\n").arg(Log).toUtf8());
        F.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString Before = SetShellOpenProgram(Opener);
    EXPECT_FALSE(About_Link_Click(2016));
    EXPECT_TRUE(About_Link_Click(19));
    QByteArray Opened;
    for (int I = 0; I < 500 && Opened.isEmpty(); ++I) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QFile F(Log);
        if (F.open(QIODevice::ReadOnly))
            Opened = F.readAll();
    }
    SetShellOpenProgram(Before);
    EXPECT_EQ(Opened, (Site + "/home/product.asp?frompg=TK52307\n").toUtf8());
}
