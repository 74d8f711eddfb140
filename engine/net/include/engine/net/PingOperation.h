#pragma once
// One ICMP echo in flight. Shared between the caller and the ping worker; meant to be read on the main
// thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class PingResult : uint8_t {
    InProgress,
    Success,      // an echo reply arrived
    Timeout,      // no reply within the time limit
    Unreachable,  // the network refused to send to that address
    HostNotFound, // the name did not resolve
    Unavailable,  // the OS does not let this process send ICMP echoes (net.ipv4.ping_group_range)
    Cancelled,    // cancelled by the caller or by Ping::Shutdown
};

const char* PingResultName(PingResult result);

// Round-trip time in milliseconds on Success, -1 otherwise.
using PingCallback = std::function<void(PingResult result, int timeMs)>;

class PingOperation {
public:
    PingOperation(const PingOperation&) = delete;
    PingOperation& operator=(const PingOperation&) = delete;

    const std::string& Host() const { return m_host; }
    // Becomes true on the main thread, in the drain that runs the callback.
    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    // Valid once IsDone(): InProgress before.
    PingResult Result() const { return m_result; }
    // Round trip in milliseconds once done with Success (0 or more), else -1.
    int TimeMs() const { return m_timeMs; }
    // Any thread. Called before IsDone() on the main thread, the result is Cancelled; the callback still
    // runs exactly once.
    void Cancel() { m_cancelRequested.store(true, std::memory_order_release); }
    bool IsCancelRequested() const { return m_cancelRequested.load(std::memory_order_acquire); }

private:
    friend class Ping;
    friend class PingWorker;

    PingOperation(std::string host, int timeoutMs, PingCallback callback);
    void Complete(PingResult result, int timeMs); // main thread

    const std::string m_host;
    const int m_timeoutMs;
    PingCallback m_callback;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_cancelRequested{false};
    PingResult m_result = PingResult::InProgress; // written on the main thread before m_done
    int m_timeMs = -1;
};

} // namespace engine
