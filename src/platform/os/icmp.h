#pragma once

#include "platform/rtl/exceptions.h"

#include <QString>
#include <functional>

// ICMP echo (ping) over IPv4.
//
// The request goes through an unprivileged ICMP datagram socket when the
// system allows it (net.ipv4.ping_group_range holds the caller's group), and
// through a raw socket otherwise, which needs root. One request per call, with
// sequence number 0 and a payload of PacketSize bytes.

LW_EXCEPTION_CLASS(EIcmpError, Exception);

enum class TEchoStatus
{
    Replied, // an echo reply arrived
    Timeout, // nothing within the time-out
    Error    // the network answered with an error (unreachable ...) or the reply was unreadable
};

struct TEchoReply
{
    TEchoStatus Status = TEchoStatus::Timeout;
    int BytesReceived = 0; // payload bytes of the reply; 0 unless Replied
    QString Reason;        // for Error: what went wrong
};

inline constexpr int Icmp_Default_Timeout_Ms = 400;
inline constexpr int Icmp_Default_Packet_Size = 1024;

// Sends one echo request to Host (a dotted address or a name) and waits up to
// TimeoutMs for its reply. Idle, when given, is called about every 10 ms while
// waiting (the caller's windows stay responsive). Raises EIcmpError when the
// host cannot be resolved or no ICMP socket can be opened or written.
TEchoReply Icmp_Echo(const QString &Host, int TimeoutMs = Icmp_Default_Timeout_Ms,
                     int PacketSize = Icmp_Default_Packet_Size, const std::function<void()> &Idle = {});
