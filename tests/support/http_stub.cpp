#include "support/http_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

int Listen_Loopback(int &Port)
{
    const int Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = 0;
    socklen_t Len = sizeof A;
    if (::bind(Fd, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0 || ::listen(Fd, 8) != 0
        || ::getsockname(Fd, reinterpret_cast<sockaddr *>(&A), &Len) != 0) {
        ::close(Fd);
        throw std::runtime_error("bind/listen failed");
    }
    Port = ntohs(A.sin_port);
    return Fd;
}

bool Readable(int Fd, int Ms)
{
    pollfd P{Fd, POLLIN, 0};
    return ::poll(&P, 1, Ms) > 0;
}

} // namespace

THttpStub::THttpStub(QByteArray Response, bool Silent) : m_response(std::move(Response)), m_silent(Silent)
{
    m_listen = Listen_Loopback(m_port);
    m_thread = std::thread([this] { Run(); });
}

THttpStub::~THttpStub()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QByteArray THttpStub::Base_Url() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port);
}

QByteArray THttpStub::Last_Request() const
{
    std::lock_guard<std::mutex> L(m_mutex);
    return m_lastRequest;
}

int THttpStub::Request_Count() const
{
    std::lock_guard<std::mutex> L(m_mutex);
    return m_requests;
}

QByteArray THttpStub::Answer(const QByteArray &Body, int Status, const QByteArray &Content_Type)
{
    return "HTTP/1.0 " + QByteArray::number(Status) + (Status == 200 ? " OK" : " Error") + "\r\nContent-Type: "
           + Content_Type + "\r\nContent-Length: " + QByteArray::number(Body.size()) + "\r\n\r\n" + Body;
}

int THttpStub::Closed_Port()
{
    int Port = 0;
    const int Fd = Listen_Loopback(Port);
    ::close(Fd);
    return Port;
}

void THttpStub::Run()
{
    while (!m_stop) {
        if (!Readable(m_listen, 20))
            continue;
        const int C = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (C < 0)
            continue;
        QByteArray Request;
        while (!m_stop && !Request.contains("\r\n\r\n")) {
            if (!Readable(C, 20))
                continue;
            char Buf[4096];
            const ssize_t N = ::recv(C, Buf, sizeof Buf, 0);
            if (N <= 0)
                break;
            Request.append(Buf, N);
        }
        {
            std::lock_guard<std::mutex> L(m_mutex);
            m_lastRequest = Request;
            ++m_requests;
        }
        if (m_silent) {
            // Hold the connection open without a word until the client gives up.
            while (!m_stop) {
                if (Readable(C, 20)) {
                    char Buf[256];
                    if (::recv(C, Buf, sizeof Buf, 0) <= 0)
                        break;
                }
            }
        } else {
            qsizetype Sent = 0;
            while (Sent < m_response.size()) {
                const ssize_t N = ::send(C, m_response.constData() + Sent, size_t(m_response.size() - Sent), MSG_NOSIGNAL);
                if (N <= 0)
                    break;
                Sent += N;
            }
        }
        ::close(C);
    }
}
