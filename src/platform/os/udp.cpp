#include "platform/os/udp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString Error_Text(const char *What, int Code)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(What), QString::fromLocal8Bit(strerror(Code)));
}

bool Parse_IPv4(const QString &Host, in_addr &Addr)
{
    return inet_pton(AF_INET, Host.trimmed().toLatin1().constData(), &Addr) == 1;
}

} // namespace

TUDPServer::~TUDPServer()
{
    SetActive(false);
}

void TUDPServer::SetBufferSize(int Size)
{
    m_bufferSize = Size > 0 ? Size : 1;
}

void TUDPServer::AddBinding(uint16_t Port, const QString &IP)
{
    m_bindings.push_back({IP, Port});
}

void TUDPServer::ClearBindings()
{
    m_bindings.clear();
}

void TUDPServer::SetActive(bool Value)
{
    if (Value == m_active)
        return;
    if (!Value) {
        if (m_wake[1] >= 0) {
            const char B = 0;
            (void)!write(m_wake[1], &B, 1);
        }
        if (m_listener.joinable()) {
            if (m_listener.get_id() == std::this_thread::get_id())
                m_listener.detach();
            else
                m_listener.join();
        }
        Close_Sockets();
        m_active = false;
        return;
    }
    std::vector<TUDPBinding> Binds = m_bindings;
    if (Binds.empty())
        Binds.push_back({});
    try {
        for (const TUDPBinding &B : Binds) {
            const int S = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (S < 0)
                throw EUDPError(Error_Text("Cannot open a UDP socket", errno));
            {
                std::lock_guard Guard(m_socketsLock);
                m_sockets.push_back(S);
            }
            sockaddr_in A{};
            A.sin_family = AF_INET;
            A.sin_port = htons(B.Port);
            const QString IP = B.IP.isEmpty() ? DefaultBindIP : B.IP;
            if (!Parse_IPv4(IP, A.sin_addr))
                throw EUDPError(QStringLiteral("Not an IPv4 address: %1").arg(IP));
            if (m_socketBufferSize > 0) {
                // Past the system's cap only with CAP_NET_ADMIN; otherwise
                // the capped size.
                const int Size = m_socketBufferSize;
                if (setsockopt(S, SOL_SOCKET, SO_RCVBUFFORCE, &Size, sizeof Size) != 0)
                    setsockopt(S, SOL_SOCKET, SO_RCVBUF, &Size, sizeof Size);
            }
            if (bind(S, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0)
                throw EUDPError(Error_Text(QStringLiteral("Cannot bind %1:%2").arg(IP).arg(B.Port).toLatin1().constData(), errno));
        }
        if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            throw EUDPError(Error_Text("Cannot start the UDP listener", errno));
    } catch (...) {
        Close_Sockets();
        throw;
    }
    m_active = true;
    m_listener = std::thread([this] { Listen(); });
}

void TUDPServer::Close_Sockets()
{
    std::lock_guard Guard(m_socketsLock);
    m_droppedBefore += Socket_Drops();
    for (int S : m_sockets)
        close(S);
    m_sockets.clear();
    for (int &F : m_wake) {
        if (F >= 0)
            close(F);
        F = -1;
    }
}

// The kernel's count of datagrams each open socket dropped (SO_MEMINFO).
uint64_t TUDPServer::Socket_Drops() const
{
    uint64_t N = 0;
    for (int S : m_sockets) {
        uint32_t Info[SK_MEMINFO_VARS] = {};
        socklen_t L = sizeof Info;
        if (getsockopt(S, SOL_SOCKET, SO_MEMINFO, Info, &L) == 0 && L > SK_MEMINFO_DROPS * sizeof(uint32_t))
            N += Info[SK_MEMINFO_DROPS];
    }
    return N;
}

uint64_t TUDPServer::DroppedDatagrams() const
{
    std::lock_guard Guard(m_socketsLock);
    return m_droppedBefore + Socket_Drops();
}

int TUDPServer::SocketBufferGranted() const
{
    std::lock_guard Guard(m_socketsLock);
    int Size = 0;
    socklen_t L = sizeof Size;
    if (m_sockets.empty() || getsockopt(m_sockets.front(), SOL_SOCKET, SO_RCVBUF, &Size, &L) != 0)
        return 0;
    return Size;
}

uint16_t TUDPServer::LocalPort() const
{
    if (!m_active || m_sockets.empty())
        return 0;
    sockaddr_in A{};
    socklen_t L = sizeof A;
    if (getsockname(m_sockets.front(), reinterpret_cast<sockaddr *>(&A), &L) != 0)
        return 0;
    return ntohs(A.sin_port);
}

void TUDPServer::Listen()
{
    std::vector<pollfd> Fds;
    Fds.push_back({m_wake[0], POLLIN, 0});
    for (int S : m_sockets)
        Fds.push_back({S, POLLIN, 0});
    std::vector<uint8_t> Buf(static_cast<size_t>(m_bufferSize));
    for (;;) {
        if (poll(Fds.data(), Fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (Fds[0].revents)
            return;
        for (size_t I = 1; I < Fds.size(); ++I) {
            if (!(Fds[I].revents & POLLIN))
                continue;
            sockaddr_in Peer{};
            socklen_t L = sizeof Peer;
            const ssize_t N = recvfrom(Fds[I].fd, Buf.data(), Buf.size(), 0, reinterpret_cast<sockaddr *>(&Peer), &L);
            if (N < 0)
                continue;
            if (OnUDPRead) {
                char Text[INET_ADDRSTRLEN] = {};
                inet_ntop(AF_INET, &Peer.sin_addr, Text, sizeof Text);
                OnUDPRead(Buf.data(), size_t(N), QString::fromLatin1(Text), ntohs(Peer.sin_port));
            }
        }
    }
}

void TUDPServer::SendBuffer(const QString &Host, uint16_t Port, const uint8_t *Data, size_t Count)
{
    if (!m_active || m_sockets.empty())
        throw EUDPError(QStringLiteral("The UDP server is not active"));
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_port = htons(Port);
    if (!Parse_IPv4(Host, A.sin_addr))
        throw EUDPError(QStringLiteral("Not an IPv4 address: %1").arg(Host));
    if (sendto(m_sockets.front(), Data, Count, 0, reinterpret_cast<sockaddr *>(&A), sizeof A) < 0)
        throw EUDPError(Error_Text(QStringLiteral("Cannot send to %1:%2").arg(Host).arg(Port).toLatin1().constData(), errno));
}

void TUDPServer::SendBuffer(const QString &Host, uint16_t Port, const QByteArray &Data)
{
    SendBuffer(Host, Port, reinterpret_cast<const uint8_t *>(Data.constData()), size_t(Data.size()));
}

void TUDPServer::Send(const QString &Host, uint16_t Port, const QString &Text)
{
    SendBuffer(Host, Port, Text.toLatin1());
}
