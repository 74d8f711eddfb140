#pragma once
// The deployment's advertising settings: which provider the ads manager runs, the mediation SDK's key, the
// three ad-unit ids, the bidding partner's application key and slot ids, and the bid time limit. They ship
// as the resource "AdsSettings" with placeholder values; a deployment puts its real values there or, without
// rebuilding, in <data>/ads_settings.json, whose members take the place of the resource's. The key and the
// ids are secrets of the deployment: they are never logged and never committed with real values.
#include <string>

#include "ads/AdsProviderTypes.h"

namespace quillmoor::ads {

struct AdsSettings {
    static constexpr const char* kResourcePath = "AdsSettings";
    static constexpr const char* kOverrideFile = "ads_settings.json";
    static constexpr double kDefaultBidTimeoutSeconds = 5.0;

    // "ApplovinMax" (the mediation provider, the default), "Fake" (the test provider) or "None" (no ads).
    // Unknown texts give None, logged.
    AdsProviderTypes providerKind = AdsProviderTypes::ApplovinMax;
    bool adsEnabled = true; // false for "None": the manager runs without a provider

    std::string sdkKey;             // the mediation SDK's key (86 letters, digits, "-" and "_")
    std::string interstitialUnitId; // 16 hexadecimal digits each
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::string biddingAppKey;     // the bidding partner's application key (a UUID)
    std::string biddingBannerSlot; // the partner's slot ids (UUIDs)
    std::string biddingInterstitialSlot;
    std::string biddingRewardedSlot;
    double bidTimeoutSeconds = kDefaultBidTimeoutSeconds; // a bidder that never answers is given up on

    // Loaded on first use (main thread) and kept.
    static const AdsSettings& Get();
    // Replaces the loaded settings (tests).
    static void SetForTests(const AdsSettings& settings);
    static void ResetForTests();
};

} // namespace quillmoor::ads
