#pragma once
// The result of an ad show; the first two count as success.
#include <cstdint>

namespace quillmoor::ads {
enum class AdShowResTypes : int32_t {
    ClickAndWatch = 0,
    Watched = 1,
    Canceled = 2,
    Clicked = 3,
    NotReady = 4
};
const char* ToString(AdShowResTypes result);
inline bool IsWatched(AdShowResTypes result) {
    return result == AdShowResTypes::ClickAndWatch || result == AdShowResTypes::Watched;
}
} // namespace quillmoor::ads
