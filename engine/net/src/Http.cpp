/*
 * Passes requests to the single HttpWorker; Get and Head fill in an HttpRequest and go through
 * Send, which returns the shared operation while the worker carries it out.
 */
#include "engine/net/Http.h"

#include "HttpWorker.h"

namespace engine {

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request, HttpCompleteCallback onComplete,
                                          HttpProgressCallback onProgress) {
    // The constructor is private and Http is a friend, so make_shared could not reach it.
    std::shared_ptr<HttpOperation> op(
        new HttpOperation(std::move(request), std::move(onComplete), std::move(onProgress)));
    HttpWorker::Instance().Submit(op);
    return op;
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, HttpCompleteCallback onComplete,
                                         HttpProgressCallback onProgress) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(onComplete), std::move(onProgress));
}

std::shared_ptr<HttpOperation> Http::Head(std::string url, HttpCompleteCallback onComplete) {
    HttpRequest request;
    request.url = std::move(url);
    request.method = "HEAD";
    return Send(std::move(request), std::move(onComplete));
}

// Does nothing when no worker is running.
void Http::Shutdown() {
    HttpWorker::Instance().Shutdown();
}

} // namespace engine
