#include "platform/os/icmp.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

TEST(IcmpEcho, LoopbackAnswersWithThePayload)
{
    for (int Size : {1024, 0, 56}) {
        const TEchoReply R = Icmp_Echo(QStringLiteral("127.0.0.1"), 400, Size);
        EXPECT_EQ(R.Status, TEchoStatus::Replied) << Size << " " << R.Reason.toStdString();
        EXPECT_EQ(R.BytesReceived, Size);
    }
    // Names resolve too.
    EXPECT_EQ(Icmp_Echo(QStringLiteral("localhost")).Status, TEchoStatus::Replied);
}

TEST(IcmpEcho, AnAddressThatCannotBeResolvedRaises)
{
    EXPECT_THROW(Icmp_Echo(QString()), EIcmpError);
    EXPECT_THROW(Icmp_Echo(QStringLiteral("   ")), EIcmpError);
}

// What arrives on the socket is read as a reply to our request, an error that
// quotes it, or passed over; a raw socket's datagrams start with their IP header.
TEST(IcmpEcho, DatagramsAreReadAsReplyErrorOrNothing)
{
    const uint32_t Us = 0x0100007F, Other = 0x0200007F;
    const uint16_t Id = 0x1234;
    auto Icmp = [](uint8_t Type, uint16_t Ident, int Payload) {
        std::vector<uint8_t> p = {Type, 0, 0, 0, uint8_t(Ident >> 8), uint8_t(Ident), 0, 0};
        p.resize(8 + size_t(Payload), 'a');
        return p;
    };
    auto With_Ip = [](std::vector<uint8_t> Inner) {
        std::vector<uint8_t> p(20, 0);
        p[0] = 0x45;
        p.insert(p.end(), Inner.begin(), Inner.end());
        return p;
    };
    std::vector<uint8_t> unreachable = Icmp(3, 0, 0);
    const std::vector<uint8_t> quoted = With_Ip(Icmp(8, Id, 0));
    unreachable.insert(unreachable.end(), quoted.begin(), quoted.end());
    struct Case
    {
        const char *What;
        std::vector<uint8_t> Bytes;
        bool Raw;
        uint32_t From;
        std::optional<TEchoStatus> Status;
        int Bytes_Received;
    } Cases[] = {
        {"datagram reply", Icmp(0, 0, 56), false, Us, TEchoStatus::Replied, 56},
        {"raw reply", With_Ip(Icmp(0, Id, 10)), true, Us, TEchoStatus::Replied, 10},
        {"raw reply to another request", With_Ip(Icmp(0, Id + 1, 10)), true, Us, std::nullopt, 0},
        {"raw reply from another host", With_Ip(Icmp(0, Id, 10)), true, Other, std::nullopt, 0},
        {"our request seen on loopback", With_Ip(Icmp(8, Id, 10)), true, Us, std::nullopt, 0},
        {"unreachable quoting our request", With_Ip(unreachable), true, Us, TEchoStatus::Error, 0},
        {"cut-off header", std::vector<uint8_t>(7, 0), false, Us, std::nullopt, 0},
        {"IP header longer than the datagram", std::vector<uint8_t>{0x4F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true, Us, std::nullopt, 0},
    };
    for (const Case &C : Cases) {
        const std::optional<TEchoReply> R = Icmp_Parse_Reply(C.Bytes.data(), C.Bytes.size(), C.Raw, C.From, Us, Id);
        ASSERT_EQ(R.has_value(), C.Status.has_value()) << C.What;
        if (R) {
            EXPECT_EQ(R->Status, *C.Status) << C.What;
            EXPECT_EQ(R->BytesReceived, C.Bytes_Received) << C.What;
        }
    }
}
