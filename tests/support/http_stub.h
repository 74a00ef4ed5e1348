#pragma once

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

// A stand-in HTTP server on 127.0.0.1 for tests. It listens on a port the
// system picks, serves each connection in turn with one fixed answer (or,
// when Silent, reads the request and then never answers) and records the
// requests it read.
class THttpStub
{
public:
    explicit THttpStub(QByteArray Response, bool Silent = false);
    ~THttpStub();
    THttpStub(const THttpStub &) = delete;
    THttpStub &operator=(const THttpStub &) = delete;

    int Port() const { return m_port; }
    QByteArray Base_Url() const; // "http://127.0.0.1:<port>"
    QByteArray Last_Request() const;
    int Request_Count() const;

    // A raw HTTP/1.0 answer with a Content-Length.
    static QByteArray Answer(const QByteArray &Body, int Status = 200,
                             const QByteArray &Content_Type = "text/html");
    // A loopback port with nothing listening on it.
    static int Closed_Port();

private:
    void Run();

    QByteArray m_response;
    bool m_silent;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QByteArray m_lastRequest;
    int m_requests = 0;
    std::thread m_thread;
};
