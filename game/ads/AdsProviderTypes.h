#pragma once
// The kinds of ad provider the factory knows; it builds Fake and ApplovinMax, and none for the others.
namespace quillmoor::ads {
enum class AdsProviderTypes : int { Fake = 0, Appodeal = 1, ApplovinMax = 2, Huawei = 3 };
const char* ToString(AdsProviderTypes type);
} // namespace quillmoor::ads
