#include "platform/os/icmp.h"

#include <gtest/gtest.h>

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
