/*
 * Gives result codes printable names and looks up response headers without regard to case.
 */
#include "engine/net/HttpResponse.h"

#include "engine/base/Format.h"

namespace engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress:
        return "InProgress";
    case HttpResult::Success:
        return "Success";
    case HttpResult::ConnectionError:
        return "ConnectionError";
    case HttpResult::ProtocolError:
        return "ProtocolError";
    case HttpResult::DataProcessingError:
        return "DataProcessingError";
    case HttpResult::Timeout:
        return "Timeout";
    case HttpResult::Cancelled:
        return "Cancelled";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

// Lowers both sides, so "content-type" finds "Content-Type". A missing header and one with an
// empty value both give "".
std::string HttpResponse::Header(std::string_view name) const {
    const std::string wanted = ToLower(name);
    for (const auto& [key, value] : headers) {
        if (ToLower(key) == wanted) {
            return value;
        }
    }
    return {};
}

} // namespace engine
