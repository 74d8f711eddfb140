#pragma once
// Base of the content module's asynchronous operations (bundle opens and asset loads): work runs on the
// worker pool, results land on the main thread, and a step routine or an awaitable task can wait for them.
// Everything here is main-thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Task.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const { return m_done; }
    // 0 to 1; 1 once done, whatever the outcome.
    float Progress() const { return m_progress; }
    bool Succeeded() const { return m_done && m_error.empty(); }
    // Why it failed; "" while running and on success.
    const std::string& Error() const { return m_error; }

    // Ends once the operation is done (checked at once, then once a frame). It never throws for a failed
    // operation: look at Succeeded() and Error() afterwards.
    Task<void> Wait(CancellationToken token = {});
    // Runs `callback` on the main thread once done; at once when already done.
    void OnCompleted(std::function<void()> callback);

protected:
    AsyncOperation() = default;
    void SetProgress(float progress);
    // Marks the operation done ("" for success) and runs the completion callbacks.
    void Finish(std::string error);

private:
    bool m_done = false;
    float m_progress = 0;
    std::string m_error;
    std::vector<std::function<void()>> m_callbacks;
};

} // namespace engine
