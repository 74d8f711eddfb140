#pragma once
// Bidding pre-requests: the bidding partner takes part in an ad unit's auction only when it is asked for a
// bid first and its answer is attached to the unit in the mediation SDK. Banner bids are asked for on every
// call; interstitial and rewarded bids once per process, on the first load of the unit (later loads go on at
// once). Each request calls `complete` exactly once: when the answer (a response or an error) has been
// attached, at once when no request is made, or when the partner has not answered within the settings'
// bid time limit, so that loading always goes on. Main thread only.
#include <functional>
#include <string>

namespace quillmoor::ads {

class AmazonAds {
public:
    static constexpr int kBannerWidth = 320, kBannerHeight = 50;
    static constexpr int kVideoWidth = 320, kVideoHeight = 480;

    // Initialises the partner's SDK; the mediation provider calls it before the mediation SDK starts.
    static void Init();
    static void RequestBanner(const std::string& maxBannerAdId, std::function<void()> complete);
    static void RequestInterstitial(const std::string& maxInterstitialAdId, std::function<void()> complete);
    static void RequestRewardedVideo(const std::string& maxRewardedAdId, std::function<void()> complete);

    static void ResetForTests();
};

} // namespace quillmoor::ads
