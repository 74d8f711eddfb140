#include "ads/AdsManager.h"

#include "core/saves/Saves.h"
#include "engine/base/Log.h"

namespace quillmoor::ads {

void AdsManager::Awake() {
    if (!s_instance) {
        s_instance = this;
    }
}

void AdsManager::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

engine::Task<void> AdsManager::InitService(engine::CancellationToken /*token*/) {
    engine::Log::Info("[AdsManager::InitService] no ad provider on this platform");
    co_return;
}

int AdsManager::AdsViewsCount() {
    if (s_adsViewsCount < 0) {
        s_adsViewsCount = Saves::GetInt(kAdsViewsCountKey, 0);
    }
    return s_adsViewsCount;
}

void AdsManager::SetAdsViewsCount(int count) {
    s_adsViewsCount = count;
    Saves::SetInt(kAdsViewsCountKey, count);
    Saves::Save();
}

void AdsManager::CheckInterstitialIntervalAtStartSession() {}

void AdsManager::ShowBannerAd() {}

void AdsManager::HideBannerAd() {}

bool AdsManager::AdIsReady(PlacementId /*needPlacement*/, bool /*dontShowWarning*/) {
    return false; // no provider
}

void AdsManager::ShowAd(PlacementId /*needPlacement*/,
                        std::function<void(AdShowResTypes)> completeShowCallback) {
    if (completeShowCallback) {
        completeShowCallback(AdShowResTypes::Canceled);
    }
}

void AdsManager::ShowDebug() {}

void AdsManager::ResetForTests() {
    s_adsViewsCount = -1;
    NowShow = false;
}

} // namespace quillmoor::ads
