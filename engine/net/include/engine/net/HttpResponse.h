#pragma once
// The outcome of one HTTP request, as delivered to the main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult : uint8_t {
    InProgress,          // not finished yet
    Success,             // a complete response with a status below 400
    ConnectionError,     // no connection, or it broke before the response was complete
    ProtocolError,       // the server answered with a status of 400 or more
    DataProcessingError, // the response could not be taken in (too large, bad encoding)
    Timeout,             // a time limit of the request ran out
    Cancelled,           // cancelled by the caller or by Http::Shutdown
};

const char* HttpResultName(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long statusCode = 0;                                      // 0 when no status line arrived (or file://)
    std::string error;                                        // empty on success
    std::vector<uint8_t> body;                                // also kept for error statuses
    std::vector<std::pair<std::string, std::string>> headers; // of the final response, in arrival order

    std::string Text() const { return std::string(body.begin(), body.end()); }
    bool Ok() const { return result == HttpResult::Success; }
    // Value of the first header with that name (case-insensitive), or "".
    std::string Header(std::string_view name) const;
};

} // namespace engine
