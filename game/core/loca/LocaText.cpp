/*
 * Copies text without its '\n' characters; a '\r' stays in the result.
 */
#include "core/loca/LocaText.h"

namespace locatext {

std::string RemoveLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\n') {
            out += c;
        }
    }
    return out;
}

} // namespace locatext
