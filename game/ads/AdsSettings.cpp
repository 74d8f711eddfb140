/*
 * Loads the advertising settings on the first Get() and keeps them until a test replaces or clears
 * them. The load starts from the struct's defaults, lays the shipped resource over them and then
 * the file from the persistent data folder, both through Apply, so a member missing from one layer
 * keeps the value of the layer below. A layer that is missing or not an object is passed over.
 */
#include "ads/AdsSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace quillmoor::ads {

namespace {

std::optional<AdsSettings> s_settings;

void Apply(const nlohmann::json& doc, AdsSettings& s) {
    auto take = [&doc](const char* key, std::string& field) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) {
            field = it->get<std::string>();
        }
    };
    if (auto it = doc.find("providerKind"); it != doc.end() && it->is_string()) {
        const std::string kind = it->get<std::string>();
        // Ads are switched on again before the kind is judged, so an override of "Fake" also
        // undoes a "None" in the resource. For "None" and unknown texts providerKind keeps its old
        // value, and adsEnabled alone tells that no provider is wanted.
        s.adsEnabled = true;
        if (kind == "ApplovinMax") {
            s.providerKind = AdsProviderTypes::ApplovinMax;
        } else if (kind == "Fake") {
            s.providerKind = AdsProviderTypes::Fake;
        } else {
            if (kind != "None") {
                engine::Log::Error("[AdsSettings] unknown provider kind " + kind + "; running without ads");
            }
            s.adsEnabled = false;
        }
    }
    take("sdkKey", s.sdkKey);
    take("interstitialUnitId", s.interstitialUnitId);
    take("rewardedUnitId", s.rewardedUnitId);
    take("bannerUnitId", s.bannerUnitId);
    take("biddingAppKey", s.biddingAppKey);
    take("biddingBannerSlot", s.biddingBannerSlot);
    take("biddingInterstitialSlot", s.biddingInterstitialSlot);
    take("biddingRewardedSlot", s.biddingRewardedSlot);
    // Zero, a negative number or a text leaves the earlier limit in place; a limit of zero would
    // leave a bidder no time to answer.
    if (auto it = doc.find("bidTimeoutSeconds");
        it != doc.end() && it->is_number() && it->get<double>() > 0) {
        s.bidTimeoutSeconds = it->get<double>();
    }
}

} // namespace

const char* ToString(AdsProviderTypes type) {
    switch (type) {
    case AdsProviderTypes::Fake:
        return "Fake";
    case AdsProviderTypes::Appodeal:
        return "Appodeal";
    case AdsProviderTypes::ApplovinMax:
        return "ApplovinMax";
    case AdsProviderTypes::Huawei:
        return "Huawei";
    }
    return "";
}

const AdsSettings& AdsSettings::Get() {
    if (s_settings) {
        return *s_settings;
    }
    AdsSettings s;
    if (std::optional<nlohmann::ordered_json> doc = engine::Resources::LoadJson(kResourcePath);
        doc && doc->is_object()) {
        Apply(nlohmann::json(*doc), s);
    } else {
        engine::Log::Error("[AdsSettings::Get] the resource " + std::string(kResourcePath) + " is missing");
    }
    const std::string overridePath =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kOverrideFile);
    if (engine::FileSystem::FileExists(overridePath)) {
        const std::optional<std::string> text = engine::FileSystem::ReadAllText(overridePath);
        // Parsing with exceptions off turns broken text into a discarded value, which, like the
        // null of an unreadable file, fails the is_object test below.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (doc.is_object()) {
            Apply(doc, s);
        } else {
            engine::Log::Error("[AdsSettings::Get] " + overridePath + " is not a JSON object; ignored");
        }
    }
    s_settings = std::move(s);
    return *s_settings;
}

void AdsSettings::SetForTests(const AdsSettings& settings) {
    s_settings = settings;
}

void AdsSettings::ResetForTests() {
    s_settings.reset();
}

} // namespace quillmoor::ads
