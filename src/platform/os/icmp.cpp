#include "platform/os/icmp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint8_t Echo_Reply = 0;
constexpr uint8_t Dest_Unreachable = 3;
constexpr uint8_t Echo_Request = 8;
constexpr uint8_t Time_Exceeded = 11;

QString Errno_Text(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

struct TSocket
{
    int Fd = -1;
    bool Raw = false;
    ~TSocket()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

uint16_t Checksum(const uint8_t *p, size_t n)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2)
        sum += uint32_t(p[i]) << 8 | p[i + 1];
    if (n & 1)
        sum += uint32_t(p[n - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

in_addr Resolve(const QString &Host)
{
    const QByteArray h = Host.trimmed().toUtf8();
    if (h.isEmpty())
        throw EIcmpError(QStringLiteral("No host address given"));
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *res = nullptr;
    const int rc = ::getaddrinfo(h.constData(), nullptr, &hints, &res);
    if (rc != 0 || !res)
        throw EIcmpError(QStringLiteral("The host \"%1\" cannot be resolved: %2")
                             .arg(Host, QString::fromLocal8Bit(::gai_strerror(rc))));
    const in_addr a = reinterpret_cast<const sockaddr_in *>(res->ai_addr)->sin_addr;
    ::freeaddrinfo(res);
    return a;
}

// The datagram socket when the system allows unprivileged echo; a raw socket
// otherwise (root only).
void Open_Socket(TSocket &S)
{
    S.Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (S.Fd >= 0)
        return;
    const int dgram_errno = errno;
    S.Fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (S.Fd >= 0) {
        S.Raw = true;
        return;
    }
    throw EIcmpError(QStringLiteral("No ICMP socket can be opened (%1); allow this user's group in "
                                    "net.ipv4.ping_group_range")
                         .arg(Errno_Text(dgram_errno)));
}

uint16_t Next_Identifier()
{
    static uint16_t counter = 0;
    return uint16_t((::getpid() & 0xFFFF) ^ ++counter);
}

} // namespace

TEchoReply Icmp_Echo(const QString &Host, int TimeoutMs, int PacketSize, const std::function<void()> &Idle)
{
    const in_addr addr = Resolve(Host);
    TSocket S;
    Open_Socket(S);

    if (PacketSize < 0)
        PacketSize = 0;
    if (PacketSize > 65000)
        PacketSize = 65000;
    const uint16_t id = Next_Identifier();
    std::vector<uint8_t> pkt(8 + size_t(PacketSize));
    pkt[0] = Echo_Request;
    pkt[1] = 0;
    pkt[4] = uint8_t(id >> 8);
    pkt[5] = uint8_t(id);
    pkt[6] = 0; // sequence number 0
    pkt[7] = 0;
    for (int i = 0; i < PacketSize; ++i)
        pkt[8 + size_t(i)] = uint8_t('a' + i % 23);
    const uint16_t ck = Checksum(pkt.data(), pkt.size());
    pkt[2] = uint8_t(ck >> 8);
    pkt[3] = uint8_t(ck);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = addr;
    if (::sendto(S.Fd, pkt.data(), pkt.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) {
        const int e = errno;
        // Unreachable networks are an answer of the network, not a fault of the call.
        if (e == ENETUNREACH || e == EHOSTUNREACH || e == EHOSTDOWN)
            return {TEchoStatus::Error, 0, Errno_Text(e)};
        throw EIcmpError(QStringLiteral("The echo request to %1 cannot be sent: %2").arg(Host, Errno_Text(e)));
    }

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs < 0 ? 0 : TimeoutMs);
    std::vector<uint8_t> buf(pkt.size() + 128);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return {TEchoStatus::Timeout, 0, {}};
        pollfd pfd{S.Fd, POLLIN, 0};
        const int slice = Idle ? int(std::min<long long>(left, 10)) : int(left);
        const int pr = ::poll(&pfd, 1, slice);
        if (pr < 0 && errno != EINTR)
            return {TEchoStatus::Error, 0, Errno_Text(errno)};
        if (pr <= 0) {
            if (Idle)
                Idle();
            continue;
        }
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n = ::recvfrom(S.Fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr *>(&from), &fl);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return {TEchoStatus::Error, 0, Errno_Text(errno)};
        }
        size_t off = 0;
        if (S.Raw) {
            if (n < 20)
                continue;
            off = size_t(buf[0] & 0x0F) * 4;
        }
        if (size_t(n) < off + 8)
            continue;
        const uint8_t *icmp = buf.data() + off;
        const size_t icmp_len = size_t(n) - off;
        if (icmp[0] == Echo_Reply) {
            // The datagram socket only hands over replies to its own requests
            // (the system rewrites the identifier); the raw one sees them all.
            if (S.Raw && (from.sin_addr.s_addr != addr.s_addr || (uint16_t(icmp[4] << 8 | icmp[5]) != id)))
                continue;
            if (icmp[6] != 0 || icmp[7] != 0)
                continue;
            return {TEchoStatus::Replied, int(icmp_len - 8), {}};
        }
        if (S.Raw && (icmp[0] == Dest_Unreachable || icmp[0] == Time_Exceeded) && icmp_len >= 8 + 20 + 8) {
            // The error quotes our request: its IP header, then the ICMP header.
            const uint8_t *inner_ip = icmp + 8;
            const size_t inner_off = size_t(inner_ip[0] & 0x0F) * 4;
            if (icmp_len >= 8 + inner_off + 8) {
                const uint8_t *inner = inner_ip + inner_off;
                if (inner[0] == Echo_Request && uint16_t(inner[4] << 8 | inner[5]) == id)
                    return {TEchoStatus::Error, 0,
                            icmp[0] == Dest_Unreachable ? QStringLiteral("Destination unreachable")
                                                        : QStringLiteral("Time to live exceeded")};
            }
        }
        // Anything else (our own request seen on loopback, other traffic) is passed over.
    }
}
