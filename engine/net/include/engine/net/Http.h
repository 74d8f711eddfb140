#pragma once
// HTTP client: libcurl's multi interface driven by one worker thread. Requests are sent from any thread;
// completion and progress callbacks run on the main thread (MainThread::Post), at most one progress
// report per drain. Status 400 and above is a ProtocolError whose error text is the status line
// ("HTTP/1.1 404 Not Found"). TLS peers are always verified. Nothing is written to disk here: callers
// take the body from the response.
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <memory>
#include <string>

namespace engine {

class Http {
public:
    static std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpCompleteCallback onComplete = {},
                                               HttpProgressCallback onProgress = {});
    static std::shared_ptr<HttpOperation> Get(std::string url, HttpCompleteCallback onComplete = {},
                                              HttpProgressCallback onProgress = {});
    static std::shared_ptr<HttpOperation> Head(std::string url, HttpCompleteCallback onComplete = {});
    // Stops and joins the worker; every request still in flight ends Cancelled (delivered at the next
    // drain). The next Send starts a fresh worker. The application calls this before it exits.
    static void Shutdown();
};

} // namespace engine
