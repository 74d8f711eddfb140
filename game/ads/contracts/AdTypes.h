#pragma once
// The ad formats.
#include <cstdint>

namespace quillmoor::ads {
enum class AdTypes : uint8_t { Rewarded = 0, Interstitial = 1, Banner = 2 };
const char* ToString(AdTypes type);
} // namespace quillmoor::ads
