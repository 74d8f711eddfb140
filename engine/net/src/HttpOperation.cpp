#include "engine/net/HttpOperation.h"

#include "HttpWorker.h"

namespace engine {

HttpOperation::HttpOperation(HttpRequest request, HttpCompleteCallback onComplete,
                             HttpProgressCallback onProgress)
    : m_request(std::move(request)), m_onComplete(std::move(onComplete)), m_onProgress(std::move(onProgress)),
      m_wantsProgress(static_cast<bool>(m_onProgress)) {}

void HttpOperation::Cancel() {
    if (m_cancelRequested.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    HttpWorker::Instance().Wake();
}

bool HttpOperation::RaiseProgress(float fraction, uint64_t bytesReceived) {
    if (bytesReceived > m_bytesReceived.load(std::memory_order_relaxed)) {
        m_bytesReceived.store(bytesReceived, std::memory_order_relaxed);
    }
    float current = m_progress.load(std::memory_order_relaxed);
    bool raised = false;
    while (fraction > current) {
        if (m_progress.compare_exchange_weak(current, fraction, std::memory_order_relaxed)) {
            raised = true;
            break;
        }
    }
    // One report in the queue at a time keeps the callback to at most once a drain.
    return raised && m_wantsProgress && !m_progressPosted.exchange(true, std::memory_order_acq_rel);
}

void HttpOperation::DeliverProgress() {
    m_progressPosted.store(false, std::memory_order_release);
    if (IsDone() || !m_onProgress) {
        return;
    }
    const float progress = Progress();
    if (progress > m_lastReportedProgress) {
        m_lastReportedProgress = progress;
        m_onProgress(progress);
    }
}

void HttpOperation::Complete(HttpResponse response) {
    if (IsDone()) {
        return;
    }
    if (IsCancelRequested() && response.result != HttpResult::Cancelled) {
        // The caller cancelled before seeing the result: honour that, even if the transfer got through.
        response = HttpResponse{};
        response.result = HttpResult::Cancelled;
        response.error = HttpWorker::kCancelledText;
    }
    const bool success = response.Ok();
    m_response = std::move(response);
    m_progress.store(1.0f, std::memory_order_relaxed);
    m_done.store(true, std::memory_order_release);

    // Moving the callbacks out releases whatever they captured (often this operation) once they ran.
    auto onProgress = std::move(m_onProgress);
    auto onComplete = std::move(m_onComplete);
    m_onProgress = nullptr;
    m_onComplete = nullptr;
    if (success && onProgress && m_lastReportedProgress < 1.0f) {
        m_lastReportedProgress = 1.0f;
        onProgress(1.0f);
    }
    if (onComplete) {
        onComplete(m_response);
    }
}

} // namespace engine
