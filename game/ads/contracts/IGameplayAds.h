#pragma once
// What a level session asks of the ads and offers: whether an advertisement is on screen, the rewarded-ad
// attempt of a hint, the hint offers, the idle-player panel, the exit-level popup and how a level was
// opened. Ads sit above gameplay, so the gameplay controller reaches them through this interface, which the
// start-up wiring installs (forwarding to AdsManager, TryWatchRewardAd, HintForInAppOrAdsManager,
// PlayerStupidPanel, the exit-level screen and the unlocked-levels stores).
//
// Every completion is called exactly once, on the main thread, possibly during the call.
#include <functional>
#include <memory>

#include "ads/contracts/IAdPreloader.h"
#include "ads/contracts/PlacementId.h"

namespace engine {
class Sprite;
}
enum class LevelTypes : int;

namespace quillmoor::ads {

class IGameplayAds {
public:
    virtual ~IGameplayAds() = default;

    // True while an advertisement is being shown.
    virtual bool NowShow() = 0;

    // A rewarded-ad attempt without the screen blocker; `complete(true)` only when it was watched.
    virtual void TryWatchRewardAd(IAdPreloader* preloader, PlacementId placement,
                                  std::function<void(bool)> complete) = 0;
    // Ends a running attempt (its completion gets false); nothing without one.
    virtual void StopWatch() = 0;

    // [Hint offers]
    virtual void HintOffersOnNewLevelStarted() = 0;
    virtual void HintOffersAutoShowPopups(IAdPreloader* preloader, std::function<void()> complete) = 0;
    // `complete` may be empty.
    virtual void HintOffersShowPopups(IAdPreloader* preloader, bool autoShow,
                                      std::function<void()> complete) = 0;

    // [Idle-player panel] `onShow` each time the panel shows.
    virtual void StupidPanelOnNewLevelStarted(std::function<void()> onShow) = 0;
    virtual void StupidPanelOnSuccessMove(std::function<void()> onShow) = 0;
    virtual void StupidPanelOnLevelEnded() = 0;

    // The exit-level popup with the level's preview: `native` is the plain exit confirmation.
    // `complete(true)` to leave (or after a skip the popup took), false when it was closed.
    virtual void ShowExitLevelPopup(std::shared_ptr<engine::Sprite> preview, bool native,
                                    std::function<void(bool)> complete) = 0;

    // Whether a Regular or Rare level was opened by a rewarded advertisement (false for every other type).
    virtual bool IsLevelUnlockedByAd(LevelTypes levelType, int level) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IGameplayAds* ads) { s_installed = ads; }
    static IGameplayAds* Current() { return s_installed; }

private:
    static inline IGameplayAds* s_installed = nullptr;
};

} // namespace quillmoor::ads
