#pragma once

#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A UDP server: one IPv4 socket per local-port binding (or one on a port of
// the system's choice when there is none), read by a listener thread of its
// own. The read handler runs on that thread, directly, with the datagram's
// bytes; a datagram longer than the receive buffer is cut to it.
//
// Datagrams that arrive faster than the handler takes them wait in the
// kernel's socket buffer (SetSocketBufferSize); what overflows it is lost,
// and DroppedDatagrams counts every such loss over the server's life.
//
// Bindings are changed while the server is inactive; SetActive(false) stops
// the listener and closes the sockets before it returns, so no read handler
// runs after it (unless it is called from the handler itself).

LW_EXCEPTION_CLASS(EUDPError, Exception);

struct TUDPBinding
{
    QString IP;        // local address; empty = DefaultBindIP
    uint16_t Port = 0; // 0 = a port of the system's choice
};

class TUDPServer
{
public:
    using TReadHandler = std::function<void(const uint8_t *Data, size_t Count, const QString &PeerIP, uint16_t PeerPort)>;

    TUDPServer() = default;
    ~TUDPServer();
    TUDPServer(const TUDPServer &) = delete;
    TUDPServer &operator=(const TUDPServer &) = delete;

    int BufferSize() const { return m_bufferSize; }
    void SetBufferSize(int Size);

    // The kernel receive buffer asked for each socket at activation (0: the
    // system's default). The system may grant less (net.core.rmem_max caps
    // it for a user without CAP_NET_ADMIN); SocketBufferGranted tells what
    // the first socket got while active.
    int SocketBufferSize() const { return m_socketBufferSize; }
    void SetSocketBufferSize(int Bytes) { m_socketBufferSize = Bytes; }
    int SocketBufferGranted() const;
    // Datagrams the kernel dropped because a socket buffer was full, since
    // the server was made.
    uint64_t DroppedDatagrams() const;

    // Local address of a binding that names none, and of the socket made when
    // there is no binding: "0.0.0.0" (every interface) unless set.
    QString DefaultBindIP = QStringLiteral("0.0.0.0");

    const std::vector<TUDPBinding> &Bindings() const { return m_bindings; }
    void AddBinding(uint16_t Port, const QString &IP = QString());
    void ClearBindings();

    bool Active() const { return m_active; }
    // Opens and binds the sockets and starts the listener; raises EUDPError
    // (and stays inactive) when a socket cannot be bound.
    void SetActive(bool Value);
    // The local port of the first socket while active, else 0.
    uint16_t LocalPort() const;

    // Sends from the first socket; raises EUDPError when the server is
    // inactive, the host is not a dotted IPv4 address or the send fails.
    void SendBuffer(const QString &Host, uint16_t Port, const uint8_t *Data, size_t Count);
    void SendBuffer(const QString &Host, uint16_t Port, const QByteArray &Data);
    // The text's characters as ASCII bytes.
    void Send(const QString &Host, uint16_t Port, const QString &Text);

    TReadHandler OnUDPRead;

private:
    void Listen();
    void Close_Sockets();

    uint64_t Socket_Drops() const;

    int m_bufferSize = 8192;
    int m_socketBufferSize = 0;
    // Drops of the sockets already closed.
    std::atomic<uint64_t> m_droppedBefore{0};
    mutable std::mutex m_socketsLock;
    std::vector<TUDPBinding> m_bindings;
    std::vector<int> m_sockets;
    int m_wake[2] = {-1, -1};
    std::thread m_listener;
    bool m_active = false;
};
