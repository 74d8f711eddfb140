/*
 * Hands pings to the PingWorker singleton and records how each one ends. Send returns the shared
 * operation as soon as it is queued; the worker later posts Complete to the main thread, which
 * stores the result and time and then runs the callback. Only the first Complete takes effect.
 */
#include "engine/net/Ping.h"

#include "PingWorker.h"

namespace engine {

const char* PingResultName(PingResult result) {
    switch (result) {
    case PingResult::InProgress:
        return "InProgress";
    case PingResult::Success:
        return "Success";
    case PingResult::Timeout:
        return "Timeout";
    case PingResult::Unreachable:
        return "Unreachable";
    case PingResult::HostNotFound:
        return "HostNotFound";
    case PingResult::Unavailable:
        return "Unavailable";
    case PingResult::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

PingOperation::PingOperation(std::string host, int timeoutMs, PingCallback callback)
    : m_host(std::move(host)), m_timeoutMs(timeoutMs), m_callback(std::move(callback)) {}

void PingOperation::Complete(PingResult result, int timeMs) {
    if (IsDone()) {
        return;
    }
    // A cancel overrides even a reply that arrived: Success with 12 ms becomes Cancelled with -1.
    if (IsCancelRequested()) {
        result = PingResult::Cancelled;
    }
    m_result = result;
    m_timeMs = result == PingResult::Success ? std::max(timeMs, 0) : -1;
    // Set after the result and time, so an acquire load that sees it also sees them.
    m_done.store(true, std::memory_order_release);
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) {
        callback(m_result, m_timeMs);
    }
}

std::shared_ptr<PingOperation> Ping::Send(std::string host, int timeoutMs, PingCallback callback) {
    std::shared_ptr<PingOperation> op(new PingOperation(std::move(host), timeoutMs, std::move(callback)));
    PingWorker::Instance().Submit(op);
    return op;
}

void Ping::Shutdown() {
    PingWorker::Instance().Shutdown();
}

} // namespace engine
