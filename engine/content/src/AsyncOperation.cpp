/*
 * Holds the progress, error and finished state of one operation and tells callbacks and coroutines
 * when it ends.
 */
#include "engine/content/AsyncOperation.h"

#include <algorithm>

namespace engine {

namespace {
Task<void> WaitForOperation(std::shared_ptr<AsyncOperation> op, CancellationToken token) {
    auto done = [op] { return op->IsDone(); };
    auto wait = WaitUntil(std::move(done), std::move(token));
    co_await wait;
}
} // namespace

AsyncOperation::~AsyncOperation() = default;

// Needs the operation to be owned by a shared_ptr; the coroutine keeps a reference, so the
// operation outlives the wait.
Task<void> AsyncOperation::Wait(CancellationToken token) {
    return WaitForOperation(shared_from_this(), std::move(token));
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (m_done) {
        callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    m_progress = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Finish(std::string error) {
    if (m_done) {
        return;
    }
    m_error = std::move(error);
    m_progress = 1;
    m_done = true;
    // The state is final and the list detached before the callbacks run, so one that calls
    // OnCompleted again is served at once.
    std::vector<std::function<void()>> callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

} // namespace engine
