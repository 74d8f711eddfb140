#pragma once
// The hint offer chains: when the player runs out of hints in a level (or is about to), the configured
// chain (GlobalGameData::HintForInAppOrAdsLogic) shows the hint-for-ad popups one after another, each next
// one only when the ad of the one before was watched, and keeps the game paused while it runs. A chain runs
// on the shared routine host, so it outlives the screen that started it; at most one runs at a time.
//
//   1 HintForInApp              no popup
//   2 HintForInApp_Ads_AdsX3    single-hint popup -> follow-up popup -> thank-you popup
//   3 HintForInApp_AdsLimited   single-hint popup (with the daily allowance)
//   4 Standard_AdsX3            a rewarded ad at once (+1 hint) -> follow-up popup -> thank-you popup
//   5 AdsLimited_HintForInApp   single-hint popup (with the daily allowance)
//   6 AdsLimited_AdsX3          single-hint popup (with the daily allowance) -> follow-up -> thank-you
//   7 HintForInApp_Ads          single-hint popup
//
// A logic outside 1 to 7 runs no chain and calls the completion at once, so that a hint the caller has
// already taken is still shown.
#include <functional>

#include "ads/contracts/HintForInAppOrAdsLogicTypes.h"
#include "ads/contracts/IAdPreloader.h"
#include "engine/core/Routine.h"

namespace quillmoor::ads {

class HintForInAppOrAdsManager {
public:
    // Forgets that a rewarded hint was granted in the previous level.
    static void OnNewLevelStarted();
    // A hint is about to be used: starts the chain when the automatic offer applies (logic neither 0 nor
    // 4, the automatic offer on, the achieved level high enough, exactly one hint left and no chain ad
    // watched in this level), else calls `complete` (may be empty) at once.
    static void AutoShowPopups(IAdPreloader* adPreloader, std::function<void()> complete);
    // Starts the configured chain; `complete` (may be empty) once at its end, after the pause flag has been
    // given back the value it had when the chain started. `adPreloader` shows the wait state of the
    // rewarded attempt of chain 4 only.
    static void ShowPopups(IAdPreloader* adPreloader, bool autoShow, std::function<void()> complete);

    // Whether an ad watched in a chain has already given hints in this level.
    static bool RewardedHintGrantedInThisLevel() { return sHintForRewardedAdded; }
    static bool IsChainRunning() { return s_chainRunning; }

    // Forgets the per-level flag and a chain's completion (tests).
    static void ResetForTests();

private:
    static engine::Routine Chain(HintForInAppOrAdsLogicTypes logic, IAdPreloader* adPreloader);
    static void OnComplete();

    static inline bool sHintForRewardedAdded = false;
    static inline std::function<void()> mCompleteCallback;
    static inline bool mWasPause = false;
    static inline bool s_chainRunning = false;
};

} // namespace quillmoor::ads
