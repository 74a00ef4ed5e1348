// The UDP server: datagrams reach the read handler on the listener thread,
// cut to the receive buffer; bindings, activation and send errors.

#include "platform/os/udp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

bool Wait_For(const std::function<bool()> &Ready)
{
    const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Ready()) {
        if (std::chrono::steady_clock::now() > Limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(TUDPServer, DatagramsReachTheHandlerOnTheListenerThread)
{
    TUDPServer Receiver, Sender;
    Receiver.DefaultBindIP = Sender.DefaultBindIP = QStringLiteral("127.0.0.1");
    Receiver.SetBufferSize(16);
    std::mutex Lock;
    std::vector<QByteArray> Got;
    std::thread::id Thread;
    uint16_t From = 0;
    Receiver.OnUDPRead = [&](const uint8_t *Data, size_t Count, const QString &IP, uint16_t Port) {
        std::lock_guard G(Lock);
        Got.emplace_back(reinterpret_cast<const char *>(Data), qsizetype(Count));
        Thread = std::this_thread::get_id();
        From = IP == "127.0.0.1" ? Port : 0;
    };
    EXPECT_EQ(Receiver.LocalPort(), 0);
    Receiver.SetActive(true);
    Sender.SetActive(true);
    ASSERT_NE(Receiver.LocalPort(), 0);
    Sender.Send(QStringLiteral("127.0.0.1"), Receiver.LocalPort(), QStringLiteral("Morvik"));
    Sender.SendBuffer(QStringLiteral("127.0.0.1"), Receiver.LocalPort(), QByteArray(40, 'x'));
    ASSERT_TRUE(Wait_For([&] { std::lock_guard G(Lock); return Got.size() == 2; }));
    std::lock_guard G(Lock);
    EXPECT_EQ(Got[0], "Morvik");
    EXPECT_EQ(Got[1], QByteArray(16, 'x')); // cut to the buffer
    EXPECT_NE(Thread, std::this_thread::get_id());
    EXPECT_EQ(From, Sender.LocalPort());
}

TEST(TUDPServer, BindingsActivationAndErrors)
{
    TUDPServer S;
    S.DefaultBindIP = QStringLiteral("127.0.0.1");
    EXPECT_THROW(S.Send(QStringLiteral("127.0.0.1"), 9, QStringLiteral("x")), EUDPError); // inactive
    TUDPServer Probe;
    Probe.DefaultBindIP = QStringLiteral("127.0.0.1");
    Probe.SetActive(true);
    const uint16_t Taken = Probe.LocalPort();
    S.AddBinding(Taken);
    EXPECT_THROW(S.SetActive(true), EUDPError); // the port is in use
    EXPECT_FALSE(S.Active());
    Probe.SetActive(false);
    S.SetActive(true);
    EXPECT_EQ(S.LocalPort(), Taken);
    EXPECT_THROW(S.Send(QStringLiteral("converter"), 9, QStringLiteral("x")), EUDPError);
    S.SetActive(false);
    S.ClearBindings();
    EXPECT_TRUE(S.Bindings().empty());
    S.AddBinding(0, QStringLiteral("not an address"));
    EXPECT_THROW(S.SetActive(true), EUDPError);
}

} // namespace
