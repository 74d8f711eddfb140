#pragma once
// ICMP echo through an unprivileged datagram ICMP socket (SOCK_DGRAM, IPPROTO_ICMP), where the OS allows
// it (net.ipv4.ping_group_range); otherwise the result is Unavailable. Pings run one after another on a
// worker thread; each one's time limit counts from Send, so a queued ping never outlives it by much (host
// name resolution is the exception: getaddrinfo cannot be interrupted). Callbacks run on the main thread.
#include "engine/net/PingOperation.h"

#include <memory>
#include <string>

namespace engine {

class Ping {
public:
    static constexpr int kDefaultTimeoutMs = 3000;

    static std::shared_ptr<PingOperation> Send(std::string host, int timeoutMs = kDefaultTimeoutMs,
                                               PingCallback callback = {});
    // Stops and joins the worker; pings still queued or in flight end Cancelled (delivered at the next
    // drain). The next Send starts a fresh worker.
    static void Shutdown();
};

} // namespace engine
