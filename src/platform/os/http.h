#pragma once

#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>

// A small HTTP client for plain "http://" addresses, on libcurl.
//
// It speaks HTTP/1.0, keeps no cookies, follows no redirects and uses no
// proxy (not even one named by the environment). The whole exchange, connect
// included, is bounded by TimeoutMs, so a server that accepts and never
// answers cannot block the caller for longer than that.

LW_EXCEPTION_CLASS(EHTTPError, Exception);

struct THTTPResult
{
    bool Ok = false;        // a 2xx answer arrived whole
    bool TimedOut = false;  // the time-out ended the exchange
    int Status = 0;         // HTTP status code; 0 when no answer arrived
    QString Body;           // the body as text (UTF-8 when the answer says so, else Latin-1)
    QString Error;          // why the request failed; empty when Ok
};

class THTTP
{
public:
    // The headers the version service has always been sent.
    static inline const QString Default_User_Agent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    static inline const QString Default_Accept =
        QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    static constexpr int Default_Timeout_Ms = 10000;
    // Bodies longer than this are refused rather than held in memory.
    static constexpr qint64 Max_Body_Bytes = 1 << 20;

    QString UserAgent = Default_User_Agent;
    QString Accept = Default_Accept;
    int TimeoutMs = Default_Timeout_Ms;

    // Sends a GET for Url and waits for the answer. Never throws.
    THTTPResult Request(const QString &Url) const;
    // The same, returning the body; raises EHTTPError with the reason on any
    // failure (no connection, time-out, error status, broken answer).
    QString Get(const QString &Url) const;
};

// Percent-encodes a query value (RFC 3986 unreserved characters kept).
QString HTTPEncodeQueryValue(const QString &Value);
