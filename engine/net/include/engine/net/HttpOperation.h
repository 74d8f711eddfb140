#pragma once
// One request in flight. Shared between the caller and the HTTP worker; meant to be read on the main thread.
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

using HttpCompleteCallback = std::function<void(const HttpResponse&)>;
using HttpProgressCallback = std::function<void(float)>;

class HttpOperation {
public:
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    const HttpRequest& Request() const { return m_request; }
    // Becomes true on the main thread, in the same drain that runs the completion callback, so a caller
    // polling once a frame and the callback always agree.
    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    // 0..1, never decreasing; stays 0 while the size is unknown; 1 once done.
    float Progress() const { return m_progress.load(std::memory_order_relaxed); }
    uint64_t BytesReceived() const { return m_bytesReceived.load(std::memory_order_relaxed); }
    // Valid once IsDone().
    const HttpResponse& Response() const { return m_response; }
    // Any thread. When called before IsDone() on the main thread, the result is Cancelled, even if the
    // transfer had already finished on the worker. The completion callback still runs exactly once.
    void Cancel();
    bool IsCancelRequested() const { return m_cancelRequested.load(std::memory_order_acquire); }

private:
    friend class Http;
    friend class HttpWorker;

    HttpOperation(HttpRequest request, HttpCompleteCallback onComplete, HttpProgressCallback onProgress);
    // Worker side: raises the progress (never lowers it). True when a progress report should be posted.
    bool RaiseProgress(float fraction, uint64_t bytesReceived);
    // Main thread: stores the response, marks the operation done and runs the callbacks.
    void Complete(HttpResponse response);
    void DeliverProgress();

    const HttpRequest m_request;
    HttpCompleteCallback m_onComplete;
    HttpProgressCallback m_onProgress;
    const bool m_wantsProgress; // read by the worker, which must not touch the callback itself
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_progressPosted{false};
    std::atomic<float> m_progress{0.0f};
    std::atomic<uint64_t> m_bytesReceived{0};
    float m_lastReportedProgress = 0.0f; // main thread only
    HttpResponse m_response;             // written on the main thread before m_done
};

} // namespace engine
