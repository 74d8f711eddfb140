#include "ads/HintForInAppOrAdsManager.h"

namespace quillmoor::ads {

namespace {
bool s_rewardedHintGranted = false;
} // namespace

void HintForInAppOrAdsManager::OnNewLevelStarted() {
    s_rewardedHintGranted = false;
}

void HintForInAppOrAdsManager::AutoShowPopups(IAdPreloader* /*adPreloader*/, std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

void HintForInAppOrAdsManager::ShowPopups(IAdPreloader* /*adPreloader*/, bool /*autoShow*/,
                                          std::function<void()> complete) {
    // The pause flag would be set for the chain and restored at its end: an empty chain leaves it as it is.
    if (complete) {
        complete();
    }
}

bool HintForInAppOrAdsManager::RewardedHintGrantedInThisLevel() {
    return s_rewardedHintGranted;
}

} // namespace quillmoor::ads
