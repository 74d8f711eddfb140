#pragma once
// The one thread that drives every HTTP transfer through a libcurl multi handle.
#include "engine/net/HttpOperation.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpWorker {
public:
    static constexpr const char* kCancelledText = "Request cancelled";

    static HttpWorker& Instance();

    // Any thread. Starts the worker thread when it is not running.
    void Submit(std::shared_ptr<HttpOperation> op);
    // Any thread: ends the worker's wait so it notices cancellations at once.
    void Wake();
    // Joins the worker; transfers in flight end Cancelled.
    void Shutdown();

private:
    struct Transfer;

    HttpWorker() = default;
    void Run();
    void StartTransfer(std::vector<std::unique_ptr<Transfer>>& active, std::shared_ptr<HttpOperation> op);
    void FinishTransfer(std::unique_ptr<Transfer> transfer, CURLcode code);
    static void PostCompletion(const std::shared_ptr<HttpOperation>& op, HttpResponse response);
    static void PostCancelled(const std::shared_ptr<HttpOperation>& op);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<HttpOperation>> m_incoming; // guarded by m_mutex
    bool m_stopping = false;                                // guarded by m_mutex
    CURLM* m_multi = nullptr; // created under m_mutex before the thread starts, freed after it is joined
    std::thread m_thread;
};

} // namespace engine
