#include "platform/os/http.h"
#include "support/http_stub.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

QString Url(const THttpStub &S, const char *Path = "/x")
{
    return QString::fromLatin1(S.Base_Url() + Path);
}

} // namespace

TEST(Http, GetSendsHttp10WithTheHeadersAndReturnsTheBody)
{
    THttpStub Server(THttpStub::Answer("VER. 1.208"));
    THTTP Http;
    const THTTPResult R = Http.Request(Url(Server, "/home/download/GetversionSW.asp?nomesw=TK52307"));
    ASSERT_TRUE(R.Ok) << R.Error.toStdString();
    EXPECT_EQ(R.Status, 200);
    EXPECT_EQ(R.Body, "VER. 1.208");

    const QByteArray Req = Server.Last_Request();
    EXPECT_TRUE(Req.startsWith("GET /home/download/GetversionSW.asp?nomesw=TK52307 HTTP/1.0\r\n")) << Req.data();
    EXPECT_TRUE(Req.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n")) << Req.data();
    EXPECT_TRUE(Req.contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"))
        << Req.data();
    EXPECT_FALSE(Req.toLower().contains("cookie"));
}

TEST(Http, BodyIsDecodedByTheAnswersCharset)
{
    const QByteArray Bytes("\xC3\xA9");
    {
        THttpStub Server(THttpStub::Answer(Bytes, 200, "text/html; charset=UTF-8"));
        EXPECT_EQ(THTTP().Get(Url(Server)), QString(QChar(0x00E9)));
    }
    {
        THttpStub Server(THttpStub::Answer(Bytes, 200, "text/html"));
        EXPECT_EQ(THTTP().Get(Url(Server)), QString::fromLatin1(Bytes));
    }
}

TEST(Http, FailuresAreReportedNotPassedAsSuccess)
{
    {
        THttpStub Server(THttpStub::Answer("not here", 404));
        const THTTPResult R = THTTP().Request(Url(Server));
        EXPECT_FALSE(R.Ok);
        EXPECT_EQ(R.Status, 404);
        EXPECT_FALSE(R.Error.isEmpty());
        EXPECT_THROW(THTTP().Get(Url(Server)), EHTTPError);
    }
    {
        const QString Closed = QStringLiteral("http://127.0.0.1:%1/x").arg(THttpStub::Closed_Port());
        const THTTPResult R = THTTP().Request(Closed);
        EXPECT_FALSE(R.Ok);
        EXPECT_FALSE(R.TimedOut);
        EXPECT_EQ(R.Status, 0);
    }
    {
        // A broken answer: the connection closes before the promised body.
        THttpStub Server("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nVER. 1");
        EXPECT_FALSE(THTTP().Request(Url(Server)).Ok);
    }
}

TEST(Http, OnlyPlainHttpAddressesAreRequested)
{
    for (const char *Address : {"https://127.0.0.1/x", "file:///etc/passwd", "ftp://127.0.0.1/", "", "http://"}) {
        const THTTPResult R = THTTP().Request(QString::fromLatin1(Address));
        EXPECT_FALSE(R.Ok) << Address;
        EXPECT_FALSE(R.Error.isEmpty()) << Address;
    }
}

TEST(Http, SilentServerEndsAtTheTimeOut)
{
    THttpStub Server(QByteArray(), /*Silent=*/true);
    THTTP Http;
    Http.TimeoutMs = 300;
    const auto Start = std::chrono::steady_clock::now();
    const THTTPResult R = Http.Request(Url(Server));
    const auto Elapsed = std::chrono::steady_clock::now() - Start;
    EXPECT_FALSE(R.Ok);
    EXPECT_TRUE(R.TimedOut);
    EXPECT_EQ(Server.Request_Count(), 1);
    EXPECT_GE(Elapsed, std::chrono::milliseconds(250));
    EXPECT_LT(Elapsed, std::chrono::seconds(5));
}

TEST(Http, OversizedBodyIsRefused)
{
    THttpStub Server(THttpStub::Answer(QByteArray(THTTP::Max_Body_Bytes + 1, 'x')));
    const THTTPResult R = THTTP().Request(Url(Server));
    EXPECT_FALSE(R.Ok);
    EXPECT_TRUE(R.Body.isEmpty());
}
