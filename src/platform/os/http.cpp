#include "platform/os/http.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

void Init_Curl_Once()
{
    static std::once_flag Once;
    std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TSink
{
    QByteArray Data;
    bool Too_Large = false;
};

size_t Write_Body(char *Ptr, size_t Size, size_t Count, void *User)
{
    auto *Sink = static_cast<TSink *>(User);
    const size_t N = Size * Count;
    if (qint64(Sink->Data.size()) + qint64(N) > THTTP::Max_Body_Bytes) {
        Sink->Too_Large = true;
        return 0; // makes curl stop with a write error
    }
    Sink->Data.append(Ptr, qsizetype(N));
    return N;
}

QString Decode_Body(const QByteArray &Data, const char *Content_Type)
{
    const QByteArray Type = QByteArray(Content_Type ? Content_Type : "").toLower();
    const qsizetype At = Type.indexOf("charset=");
    if (At >= 0) {
        QByteArray Charset = Type.mid(At + 8).trimmed();
        if (Charset.startsWith('"'))
            Charset = Charset.mid(1);
        if (Charset.startsWith("utf-8") || Charset.startsWith("utf8"))
            return QString::fromUtf8(Data);
    }
    return QString::fromLatin1(Data);
}

struct TCurlDeleter
{
    void operator()(CURL *C) const { curl_easy_cleanup(C); }
};
struct TSlistDeleter
{
    void operator()(curl_slist *L) const { curl_slist_free_all(L); }
};

} // namespace

THTTPResult THTTP::Request(const QString &Url) const
{
    THTTPResult R;
    const QUrl Parsed(Url, QUrl::StrictMode);
    if (!Parsed.isValid() || Parsed.scheme().toLower() != u"http" || Parsed.host().isEmpty()) {
        R.Error = QStringLiteral("Not an http address: %1").arg(Url);
        return R;
    }

    Init_Curl_Once();
    std::unique_ptr<CURL, TCurlDeleter> C(curl_easy_init());
    if (!C) {
        R.Error = QStringLiteral("The HTTP client could not be created");
        return R;
    }
    const QByteArray Url8 = Parsed.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray Agent8 = UserAgent.toUtf8();
    const QByteArray Accept8 = "Accept: " + Accept.toUtf8();
    std::unique_ptr<curl_slist, TSlistDeleter> Headers(curl_slist_append(nullptr, Accept8.constData()));
    TSink Sink;
    char Error_Buffer[CURL_ERROR_SIZE] = {};
    const long Timeout = TimeoutMs > 0 ? long(TimeoutMs) : 1L;

    CURL *H = C.get();
    curl_easy_setopt(H, CURLOPT_URL, Url8.constData());
    curl_easy_setopt(H, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(H, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(H, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(H, CURLOPT_USERAGENT, Agent8.constData());
    curl_easy_setopt(H, CURLOPT_HTTPHEADER, Headers.get());
    curl_easy_setopt(H, CURLOPT_PROXY, "");
    curl_easy_setopt(H, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(H, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(H, CURLOPT_TIMEOUT_MS, Timeout);
    curl_easy_setopt(H, CURLOPT_CONNECTTIMEOUT_MS, Timeout);
    curl_easy_setopt(H, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Max_Body_Bytes));
    curl_easy_setopt(H, CURLOPT_WRITEFUNCTION, Write_Body);
    curl_easy_setopt(H, CURLOPT_WRITEDATA, &Sink);
    curl_easy_setopt(H, CURLOPT_ERRORBUFFER, Error_Buffer);

    const CURLcode Code = curl_easy_perform(H);
    long Status = 0;
    curl_easy_getinfo(H, CURLINFO_RESPONSE_CODE, &Status);
    R.Status = int(Status);
    if (Code != CURLE_OK) {
        R.TimedOut = Code == CURLE_OPERATION_TIMEDOUT;
        if (Sink.Too_Large || Code == CURLE_FILESIZE_EXCEEDED)
            R.Error = QStringLiteral("The answer of %1 is longer than %2 bytes").arg(Url).arg(Max_Body_Bytes);
        else
            R.Error = QStringLiteral("HTTP request to %1 failed: %2")
                          .arg(Url, QString::fromUtf8(Error_Buffer[0] ? Error_Buffer : curl_easy_strerror(Code)));
        return R;
    }
    char *Content_Type = nullptr;
    curl_easy_getinfo(H, CURLINFO_CONTENT_TYPE, &Content_Type);
    R.Body = Decode_Body(Sink.Data, Content_Type);
    if (Status < 200 || Status > 299) {
        R.Error = QStringLiteral("HTTP request to %1 answered with status %2").arg(Url).arg(Status);
        return R;
    }
    R.Ok = true;
    return R;
}

QString THTTP::Get(const QString &Url) const
{
    THTTPResult R = Request(Url);
    if (!R.Ok)
        throw EHTTPError(R.Error);
    return R.Body;
}

QString HTTPEncodeQueryValue(const QString &Value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(Value));
}
